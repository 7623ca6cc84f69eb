// The network files of a job's project: where they lie, how their lines
// become sections (the record forms, their order, the merge of a drawn
// section's segments), and the flows, losses and path sums of the sections.
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/radiators/pressure/tlak.h"
#include "platform/testing/environment.h"
#include "platform/testing/msgbox_script.h"
#include "tlak_test_support.h"

using kelvo::testing::MessageBoxScript;
using namespace tlak_test;

namespace {

// Shown for a record that cannot be read, after the numbered box if there is one. The tests
// compare the whole text, so a change of the message must be made here too.
const char* const ZAZNAM = "záznam nemá očekávaný tvar\nKončím !";

// Runs reading, parsing and merging as separate steps on one network, so that a test can stop
// between them or go through Zpracuj for the whole calculation.
class SitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The header lines live in the application object and outlast a test, so they are emptied
        // here; otherwise a line left by an earlier test could pass for one just read.
        PripravUlohu();
        for (CString& h : theApp.HlavickaTlaku)
            h.Empty();
        // The values of 70/55 °C: 70 - 55 = 15 and (70 + 55) / 2 = 62.5. The flows and losses
        // expected below hold for these two figures only.
        sit.m_dRozdilTeplot = 15.0;
        sit.m_dStredniTeplota = 62.5;
    }
    // The locale belongs to the whole process. A test that stops at a failed ASSERT while the
    // Czech one is set would leave the decimal comma to the tests after it.
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
    // Reads, parses and merges the supply file holding these bytes.
    void Nacti(const std::string& obsah)
    {
        // NactiSoubor returns true on failure. A failed ASSERT here leaves only this helper, not
        // the test that called it. The losses are not computed on this way, and tests that call it
        // repeatedly empty the sections first.
        ZapisSoubor(CestaSite('r'), obsah);
        ASSERT_FALSE(sit.NactiSoubor('r'));
        sit.RozlozZaznamy();
        sit.SlucUseky();
    }
    std::vector<std::string> Nazvy() const
    {
        // The names come in the order of the list, so one comparison checks the number of
        // sections, their sorting and the merge.
        std::vector<std::string> n;
        for (int i = 0; i < sit.PocetUseku(); ++i)
            n.push_back((LPCTSTR)sit.Usek(i)->m_strUsek);
        return n;
    }
    CPrivodTelesa sit;
};

TEST_F(SitTest, FilesLieInTheJobsFolderUnderTheWorkingFolder)
{
    EXPECT_EQ(CString(CestaSite('r').c_str()), CPrivodTelesa::CestaSouboru('r'));
    EXPECT_EQ(CString(CestaSite('z').c_str()), CPrivodTelesa::CestaSouboru('z'));
    // The tail is written out by hand, because the two lines above compare with a helper of the
    // tests and would not notice an error common to both.
    EXPECT_TRUE(CestaSite('z').ends_with("/ABC/ABC_z007.txt"));
}

TEST_F(SitTest, AJobCodeThatIsNoPlainNameReadsNothing)
{
    // With these codes the path would lead out of the job's folder or name no job. Asking for the
    // path reports it and returns an empty text; reading reports it again and returns true, hence
    // two boxes for each code.
    for (const char* kod : {"../ABC", "A/B", "..", ""}) {
        SCOPED_TRACE(kod);
        PripravUlohu(kod);
        MessageBoxScript boxes;
        boxes.Expect({.textContains = "the network files of the job cannot be found", .caption = "Hyko - error:",
                      .flags = MB_OK | MB_ICONSTOP});
        EXPECT_EQ(CString(), CPrivodTelesa::CestaSouboru('r'));
        boxes.Expect({.textContains = "the network files of the job cannot be found"});
        EXPECT_TRUE(sit.NactiSoubor('r'));
        EXPECT_EQ(2u, boxes.Shown().size());
    }
}

TEST_F(SitTest, AMissingFileIsReportedWithItsPath)
{
    MessageBoxScript boxes;
    boxes.Expect("\nCann't open file\n'" + CestaSite('z') + "' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    // True means that the evaluation must not go on, and no section is left behind.
    EXPECT_TRUE(sit.Zpracuj('z'));
    EXPECT_EQ(0, sit.PocetUseku());
}

TEST_F(SitTest, HeaderLinesGoToTheApplication)
{
    Nacti("0123456789abcdefZakazka ABC\nshort\nSt7\nline four\n0123456789abcdefX\nP \n3500\nunread\n");
    const char* ocekavano[7] = {"Zakazka ABC", "", "St7", "line four", "X", "P ", "3500"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(CString(ocekavano[i]), theApp.HlavickaTlaku[i]) << "line " << i + 1;
    EXPECT_EQ(0, sit.PocetUseku());
}

// One record line and what it must become. The defaults let a broken record end after `dobry`,
// since for such a case only the boxes and the empty list are checked.
struct Pripad {
    const char* radek;
    std::vector<std::string> boxy;  // the numbered box, if any, before the record box
    bool dobry;
    int vetev = 0;
    const char* usek = "";
    double delka = 0, teplo = 0;
    const char* trubka = "";
    int kod = 0;
    double ksi = 0;
    int druh = 0;
    const char* stoupacka = "";
    const char* teleso = "";
    double minTlak = 0;
};

TEST_F(SitTest, RecordForms)
{
    // The fields are branch, section, length, heat output, pipe, ksi and kind, parted by exactly
    // one blank; a kind other than 0 needs riser, heater and minimum pressure after it. With kind
    // 0 the rest is ignored. The numbered box follows the place of the break: 1 when the line
    // stops after ksi, 2 after the kind, 3 after the riser and 4 after the heater. A break before
    // ksi has no number.
    const Pripad pripady[] = {
        {"3 A12 2500 1200 16x2.0 4.5 0", {}, true, 3, "A12", 2500, 1200, "16x2.0", 1, 4.5, 0, "", "", 0},
        {"3 A121 800 1200 16x2.0 2 1 St1 T15 0", {}, true, 3, "A121", 800, 1200, "16x2.0", 1, 2, 1, "St1", "T15", 0},
        {"3 A12 2500 1200 16X2.0 4.5 0", {}, true, 3, "A12", 2500, 1200, "16x2.0", 1, 4.5, 0, "", "", 0},
        {"3 A12 2500 1200 16x2.0 4.5 0 St1 T15 700 more", {}, true, 3, "A12", 2500, 1200, "16x2.0", 1, 4.5, 0, "", "",
         0},
        {"3 A12 2500 1200 16x2.0 4.5 00 St1 T15 700", {}, true, 3, "A12", 2500, 1200, "16x2.0", 1, 4.5, 0, "", "", 0},
        {"1 A1 800 950 18x2 2 10 St2 T9 3500Pa", {}, true, 1, "A1", 800, 950, "18x2", 2, 2, 10, "St2", "T9", 3500},
        {"1 A1 800 950 18x2 2 4 St2 T9 3500 and a note", {}, true, 1, "A1", 800, 950, "18x2", 2, 2, 4, "St2", "T9",
         3500},
        {"2 B 1000,5 800 17x2 1,25 0", {}, true, 2, "B", 1000.5, 800, "17x2", 0, 1.25, 0, "", "", 0},
        {"3 A12 2500 1200 16x2.0 4.5 00", {"2"}, false},
        {"3 A12 2500 1200 16x2.0 4.5 1", {"2"}, false},
        {"3 A12 2500 1200 16x2.0 4.5", {"1"}, false},
        {"3 A12 2500 1200 16x2.0 4.5  0", {"1"}, false},
        {"3 A12 2500 1200 16x2.0 4.5 1 St1", {"3"}, false},
        {"3 A12 2500 1200 16x2.0 4.5 1 St1  0", {"3"}, false},
        {"3 A12 2500 1200 16x2.0 4.5 1 St1 T15", {"4"}, false},
        {"3 A12 2500 1200 16x2.0", {}, false},
        {"3  A12 2500 1200 16x2.0 4.5 0", {}, false},
        {" 3 A12 2500 1200 16x2.0 4.5 0", {}, false},
    };
    const char* chybi = nullptr;
    // The Czech locale reads a decimal comma and C a point, but a network file may hold either:
    // "1000,5" and "4.5" must give the same numbers under both locales.
    for (const char* locale : {"C", "cs_CZ.UTF-8"}) {
        if (!std::setlocale(LC_NUMERIC, locale)) {
            // The missing locale is only remembered, so that the other one is still tried; the
            // skip is declared once the loop is over.
            chybi = locale;
            continue;
        }
        for (const Pripad& p : pripady) {
            SCOPED_TRACE(std::string(locale) + ": " + p.radek);
            CPrivodTelesa s;
            // Different from the fixture's 15 and 62.5, so the checks at the end show that each
            // section takes its temperatures from the network that parsed it.
            s.m_dRozdilTeplot = 12.0;
            s.m_dStredniTeplota = 44.0;
            ZapisSoubor(CestaSite('r'), Sit({p.radek}));
            MessageBoxScript boxes;
            for (const std::string& b : p.boxy)
                boxes.Expect({.text = b, .flags = MB_OK});
            if (!p.dobry)
                boxes.Expect(ZAZNAM, "Hyko", MB_OK);
            ASSERT_FALSE(s.NactiSoubor('r'));
            s.RozlozZaznamy();
            // The raw lines are used up by the parsing, also when it ends at a broken record; what
            // was left would otherwise be parsed again on the next call.
            EXPECT_EQ(0, s.m_aZaznamy.GetSize());
            if (!p.dobry) {
                EXPECT_EQ(0, s.PocetUseku());
                continue;
            }
            ASSERT_EQ(1, s.PocetUseku());
            const CUsekPrivodu* u = s.Usek(0);
            EXPECT_EQ(p.vetev, u->m_nVetev);
            EXPECT_EQ(CString(p.usek), u->m_strUsek);
            EXPECT_EQ(p.delka, u->m_dDelka);
            EXPECT_EQ(p.teplo, u->m_dTeplo);
            EXPECT_EQ(CString(p.trubka), u->m_strTrubka);
            EXPECT_EQ(p.kod, u->m_nTrubka);
            EXPECT_EQ(p.ksi, u->m_dKsi);
            EXPECT_EQ(p.druh, u->m_nDruhPrvku);
            EXPECT_EQ(CString(p.stoupacka), u->m_strStoupacka);
            EXPECT_EQ(CString(p.teleso), u->m_strTeleso);
            EXPECT_EQ(p.minTlak, u->m_dMinTlak);
            EXPECT_EQ(12.0, u->m_dRozdilTeplot);
            EXPECT_EQ(44.0, u->m_dStredniTeplota);
        }
    }
    // Put back before the skip below, which returns from the test.
    std::setlocale(LC_NUMERIC, "C");
    if (chybi)
        GTEST_SKIP() << "locale " << chybi << " is not installed: only the other locales were tried";
}

TEST_F(SitTest, RecordsAreTakenInByteOrderAndABrokenOneEndsTheParsing)
{
    MessageBoxScript boxes;
    boxes.Expect(ZAZNAM, "Hyko", MB_OK);
    // Sorted as text, "10 A" comes before "2 B", because '1' is less than '2'. "3 C" lacks ksi and
    // ends the parsing, so the good record "4 D" behind it is not taken, while the two sections
    // before it stay.
    Nacti(Sit({"2 B 100 500 16x2.0 1 0", "10 A 100 500 16x2.0 1 0", "3 C 100 500 16x2.0", "4 D 100 500 16x2.0 1 0"}));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), Nazvy());
    EXPECT_EQ(10, sit.Usek(0)->m_nVetev);
}

TEST_F(SitTest, LinesOfAnyEndAndLengthAreRead)
{
    // Used both as section name and as heater name, so the record is over 300 characters long and
    // neither name may be cut.
    const std::string dlouhy(150, 'X');
    struct {
        const char* nazev;
        std::string obsah;
        std::vector<std::string> useky;
    } pripady[] = {
        {"last record without a line end", Sit({"1 A 100 500 16x2.0 1 0"}) + "1 A1 100 400 16x2.0 1 0",
         {"A", "A1"}},
        {"the only record without a line end",
         Sit({}) + "1 A 100 500 16x2.0 1 0", {"A"}},
        {"CR LF line ends", "h1\r\nh2\r\nSt1\r\nh4\r\nh5\r\nP\r\n\r\nx\r\n1 A 100 500 16x2.0 1 0\r\n", {"A"}},
        {"a blank line at the end", Sit({"1 A 100 500 16x2.0 1 0", "1 A1 100 400 16x2.0 1 0", ""}) + "\n  \n",
         {"A", "A1"}},
        {"a record longer than 99 characters", Sit({"1 " + dlouhy + " 100 500 16x2.0 1 1 St1 " + dlouhy + " 0"}),
         {dlouhy}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        sit.SmazUseky();
        Nacti(p.obsah);
        EXPECT_EQ(p.useky, Nazvy());
    }
    // The network still holds the sections of the last case, so the long record must stay last in
    // the table.
    EXPECT_EQ(CString(dlouhy.c_str()), sit.Usek(0)->m_strTeleso);
    sit.SmazUseky();
    // A CR left at the end would make the mode "S\r", which no longer equals "S", and would go
    // into the drawing with the riser number.
    Nacti("h1\r\nh2\r\nSt1\r\nh4\r\nh5\r\nS\r\n\r\nx\r\n");
    EXPECT_EQ(CString("S"), theApp.HlavickaTlaku[5]);
    EXPECT_EQ(CString("St1"), theApp.HlavickaTlaku[2]);
}

TEST_F(SitTest, SegmentsOfOneSectionAreMerged)
{
    // Segments are merged when branch, name, heat output and pipe are all the same. Lengths and
    // ksi add up, 1000 + 500 and 1.5 + 2, and the kind comes from the segment that has one,
    // whichever stands first. In the three-segment case A1 sorts before A12, because a blank is
    // less than '2'.
    struct {
        const char* nazev;
        std::vector<std::string> zaznamy;
        std::vector<std::string> useky;
        double delka, ksi;
        int druh;
    } pripady[] = {
        {"two plain segments", {"3 A12 1000 1200 16x2.0 1.5 0", "3 A12 500 1200 16x2.0 2 0"}, {"A12"}, 1500, 3.5, 0},
        {"the later one ends in a valve",
         {"3 A12 1000 1200 16x2.0 1.5 0", "3 A12 500 1200 16x2.0 2 1 St1 T1 0"}, {"A12"}, 1500, 3.5, 1},
        {"the earlier one ends in a valve",
         {"3 A12 1000 1200 16x2.0 1.5 1 St1 T1 0", "3 A12 500 1200 16x2.0 2 0"}, {"A12"}, 1500, 3.5, 1},
        {"three segments around a section of its own",
         {"3 A12 100 1200 16x2.0 1 0", "3 A12 200 1200 16x2.0 1 0", "3 A1 50 1500 16x2.0 1 0",
          "3 A12 300 1200 16x2.0 1 1 St1 T1 0"},
         {"A1", "A12"}, 600, 3, 1},
        {"different heat outputs stay apart", {"3 A12 1000 1200 16x2.0 1.5 0", "3 A12 500 1201 16x2.0 2 0"},
         {"A12", "A12"}, 1000, 1.5, 0},
        {"different pipes stay apart", {"3 A12 1000 1200 16x2.0 1.5 0", "3 A12 500 1200 18x2 2 0"},
         {"A12", "A12"}, 1000, 1.5, 0},
        {"different branches stay apart", {"3 A12 1000 1200 16x2.0 1.5 0", "4 A12 500 1200 16x2.0 2 0"},
         {"A12", "A12"}, 1000, 1.5, 0},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        sit.SmazUseky();
        Nacti(Sit(p.zaznamy));
        ASSERT_EQ(p.useky, Nazvy());
        // Where segments stay apart there are two sections named A12 and the first is found, so
        // the expected length and ksi are those of the first segment alone.
        const CUsekPrivodu* u = sit.Usek(sit.NajdiUsek("A12"));
        EXPECT_EQ(p.delka, u->m_dDelka);
        EXPECT_EQ(p.ksi, u->m_dKsi);
        EXPECT_EQ(p.druh, u->m_nDruhPrvku);
    }
}

// ---- losses and paths

TEST_F(SitTest, WorkedExampleOfASection)
{
    // Lengths are in millimetres and heat in watts. One network holds a plain section, one without
    // heat, a distributor and a riser, so their losses can be set against each other under the
    // same temperatures.
    ZapisSoubor(CestaSite('r'), Sit({"1 A 2500 1000 16x2.0 4.5 0", "1 B 2500 0 16x2.0 4.5 0",
                                     "2 R 900 2500 32x4.4 7 3 St1 ROZ1 0", "2 S 900 1000 16x2.0 4.5 4 St1 S1 0"}));
    ASSERT_FALSE(sit.Zpracuj('r'));
    ASSERT_EQ(4, sit.PocetUseku());
    const CUsekPrivodu* a = sit.Usek(0);
    // The flow is 1000 * 3600 / (4186.8 * 15) kg/h. Divided by 3600, by the density 981.67 and by
    // the area of a 12.4 mm bore it gives 0.1343 m/s.
    EXPECT_NEAR(57.3230, a->m_dPrutok, 5e-5);
    EXPECT_NEAR(40.632, a->m_dMernaZtrata, 5e-4);
    EXPECT_NEAR(0.13432, a->m_dRychlost, 5e-6);
    // Friction is 2.5 m * 40.632 = 101.58 Pa; the local loss is 4.5 * 981.67 * 0.13432² / 2 =
    // 39.85 Pa.
    EXPECT_NEAR(101.58, a->m_dZtrataTrenim, 5e-3);
    EXPECT_NEAR(39.85, a->m_dZtrataMistni, 5e-3);
    EXPECT_NEAR(141.43, a->m_dZtrataUseku, 5e-3);
    // A name of one character has no section before it, so its path is its own loss.
    EXPECT_EQ(a->m_dZtrataUseku, a->m_dKumulace);
    EXPECT_FALSE(a->m_bMimoDiagram);
    // No heat, no flow: the gradient of the pipe's first diagram point.
    const CUsekPrivodu* b = sit.Usek(1);
    EXPECT_EQ(0.0, b->m_dPrutok);
    EXPECT_DOUBLE_EQ(17.5, b->m_dMernaZtrata);
    EXPECT_EQ(0.0, b->m_dZtrataMistni);
    // A distributor's heat output is its given loss, whatever its pipe.
    const CUsekPrivodu* r = sit.Usek(2);
    EXPECT_EQ(0.0, r->m_dPrutok);
    EXPECT_EQ(0.0, r->m_dRychlost);
    EXPECT_EQ(0.0, r->m_dZtrataTrenim);
    EXPECT_EQ(2500.0, r->m_dZtrataMistni);
    EXPECT_EQ(2500.0, r->m_dZtrataUseku);
    // A riser is computed like a plain section.
    const CUsekPrivodu* s = sit.Usek(3);
    EXPECT_EQ(a->m_dPrutok, s->m_dPrutok);
    EXPECT_EQ(a->m_dZtrataMistni, s->m_dZtrataMistni);
    EXPECT_NEAR(0.9 * 40.632, s->m_dZtrataTrenim, 1e-3);
    // The decisive path is the distributor's: its overplus is exactly 0.
    EXPECT_EQ(0.0, r->m_dPrebytek);
    // The largest path of the network is the 2500 Pa of the distributor, which leaves section A
    // about 2358.57 Pa.
    EXPECT_EQ(2500.0 - a->m_dKumulace, a->m_dPrebytek);
}

TEST_F(SitTest, SectionsTheDiagramsCannotTakeAreReportedTogetherOnce)
{
    // A1 has a pipe with no code. B carries 25 times the heat of A, so 1433.08 kg/h, which is more
    // than the 1150 where the line of its pipe ends. A is in order and must not be named.
    ZapisSoubor(CestaSite('r'), Sit({"1 A 2500 1000 16x2.0 4.5 0", "1 A1 1000 300 17x2 1 0",
                                     "2 B 1000 25000 16x2.0 2 1 St1 T1 0"}));
    MessageBoxScript boxes;
    boxes.Expect({.caption = "Hyko - error", .flags = MB_OK | MB_ICONWARNING});
    ASSERT_FALSE(sit.Zpracuj('r'));
    // One box for both sections. It also shows that the unknown pipe never reaches the diagram
    // functions, which would put up a box of their own.
    ASSERT_EQ(1u, boxes.Shown().size());
    const std::string text = (LPCTSTR)boxes.Shown()[0].text;
    EXPECT_NE(std::string::npos, text.find("Branch Number = 1, Section Number = A1: the pipe \"17x2\""));
    EXPECT_NE(std::string::npos, text.find("Branch Number = 2, Section Number = B: the flow 1433.08 kg/h"));
    // The colon belongs to the search: without it the text would be found in the line of A1.
    EXPECT_EQ(std::string::npos, text.find("Section Number = A:"));

    const CUsekPrivodu* a1 = sit.Usek(1);
    // With no diameter there is neither velocity nor loss, so the section adds nothing to its
    // path.
    EXPECT_TRUE(a1->m_bMimoDiagram);
    EXPECT_EQ(0.0, a1->m_dMernaZtrata);
    EXPECT_EQ(0.0, a1->m_dRychlost);
    EXPECT_EQ(0.0, a1->m_dZtrataUseku);
    // Out of its diagram, a pipe still has its velocity and local loss.
    const CUsekPrivodu* b = sit.Usek(2);
    EXPECT_TRUE(b->m_bMimoDiagram);
    EXPECT_EQ(0.0, b->m_dZtrataTrenim);
    EXPECT_GT(b->m_dRychlost, 0.0);
    EXPECT_EQ(b->m_dZtrataMistni, b->m_dZtrataUseku);
    EXPECT_FALSE(sit.Usek(0)->m_bMimoDiagram);
}

// Adds a section with a given loss straight to the list, past file and diagrams, so that the path
// sums are round numbers. The length is 1000 for each one. The list takes the pointer, and nothing
// here deletes it.
CUsekPrivodu* Usek(CPrivodTelesa& s, const char* nazev, double ztrata, int druh = 0, double prutok = 0)
{
    CUsekPrivodu* u = new CUsekPrivodu;
    u->m_strUsek = nazev;
    u->m_dZtrataUseku = ztrata;
    u->m_dDelka = 1000;
    u->m_nDruhPrvku = druh;
    u->m_dPrutok = prutok;
    s.m_aUseky.Add(u);
    return u;
}

TEST_F(SitTest, PathSumsFollowTheSectionNames)
{
    // A path is walked by dropping the last character of the name: A12, A1, A gives 30 + 50 + 100
    // = 180. It stops at the first name that is missing, so without A1 section A12 counts only
    // itself. Of two sections named A the walk takes the first, hence 1 + 50 + 100 = 151. The
    // maximum starts at 0 and a negative path does not lower it.
    struct {
        const char* nazev;
        std::vector<std::pair<const char*, double>> useky;
        std::vector<double> kumulace;
        double maximum;
    } pripady[] = {
        {"A, A1, A12", {{"A", 100}, {"A1", 50}, {"A12", 30}}, {100, 150, 180}, 180},
        {"A1 missing", {{"A", 100}, {"A12", 30}}, {100, 30}, 100},
        {"a gap stops the walk", {{"A", 100}, {"A1", 50}, {"A123", 30}}, {100, 150, 30}, 150},
        {"one character", {{"B", 70}}, {70}, 70},
        {"the first of a name stands for it", {{"A", 100}, {"A1", 50}, {"A", 500}, {"A12", 1}}, {100, 150, 500, 151}, 500},
        {"no section", {}, {}, 0},
        {"nothing positive", {{"A", -5}}, {-5}, 0},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        sit.SmazUseky();
        for (const auto& [n, z] : p.useky)
            Usek(sit, n, z);
        EXPECT_EQ(p.maximum, sit.SpoctiCesty());
        for (size_t i = 0; i < p.kumulace.size(); ++i)
            EXPECT_EQ(p.kumulace[i], sit.Usek((int)i)->m_dKumulace) << i;
    }
    sit.SmazUseky();
    Usek(sit, "A", 100);
    Usek(sit, "A1", 50);
    sit.SpoctiCesty();
    // The lengths are summed along the same path as the losses: 1000 of A1 and 1000 of A.
    EXPECT_EQ(2000.0, sit.Usek(1)->m_dDelkaCelkem);
}

TEST_F(SitTest, OverplusAndPresettingsForTheAvailablePressure)
{
    Usek(sit, "A", 100);
    Usek(sit, "A1", 50);
    CUsekPrivodu* a12 = Usek(sit, "A12", 30, PRVEK_VENTIL_MIRTO, 50);
    CUsekPrivodu* a2 = Usek(sit, "A2", 30, PRVEK_VENTIL_MIRTO, 50);

    // A negative pressure means that none is given, and the largest path, 180 Pa of A12, takes its
    // place. A2 reaches 130 Pa and keeps 50, too little for any presetting at 50 kg/h, so those 50
    // Pa remain.
    EXPECT_EQ(180.0, sit.SpoctiPrednastaveni(-1.0));
    EXPECT_EQ(30.0, sit.Usek(1)->m_dPrebytek);
    EXPECT_EQ(0.0, a12->m_dPrebytek);
    EXPECT_EQ(0, a12->m_nPrednastaveni);
    EXPECT_EQ(0.0, a12->m_dZbytek);
    EXPECT_EQ(50.0, a2->m_dPrebytek);
    EXPECT_EQ(0, a2->m_nPrednastaveni);
    EXPECT_EQ(50.0, a2->m_dZbytek);

    EXPECT_EQ(30000.0, sit.SpoctiPrednastaveni(30000));
    // The overplus of 29820 Pa covers the 25000 Pa that presetting 1 loses at 50 kg/h, and 4820 Pa
    // remain.
    EXPECT_EQ(30000.0 - 180.0, a12->m_dPrebytek);
    EXPECT_EQ(1, a12->m_nPrednastaveni);
    EXPECT_NEAR(30000.0 - 180.0 - 25000.0, a12->m_dZbytek, 1e-6);
    // Plain sections take no presetting; their remainder is the overplus.
    EXPECT_EQ(0, sit.Usek(0)->m_nPrednastaveni);
    EXPECT_EQ(sit.Usek(0)->m_dPrebytek, sit.Usek(0)->m_dZbytek);

    EXPECT_EQ(5000.0, sit.SpoctiPrednastaveni(5000));
    EXPECT_EQ(4820.0, a12->m_dPrebytek);
    // Once set, the sums are not walked again.
    sit.m_bCestySpocteny = true;
    a12->m_dKumulace = 999;
    EXPECT_EQ(999.0, sit.SpoctiCesty());
}

}  // namespace
