// The evaluation sheet of the frame's command through the scripted user: the
// pages of both networks, the pairing on "In all", the pump pressure, the
// report after OK and the results sent into the drawing.
#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "cadlink/connect/cadkinds.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/telesa.h"
#include "heatloss/radiators/pressure/tlak_stranky.h"
#include "platform/testing/environment.h"
#include "platform/testing/gui/screen_check.h"
#include "tlak_test_support.h"

using kelvo::testing::User;
using namespace tlak_test;

namespace {

// Stands in for the clock of the report, so that its first line is the same in every run and can
// be compared with a fixed text.
time_t PevnyCas()
{
    return 1797588000;  // 2026-12-18 10:00:00 UTC
}

// Starts the program and drives it through a scripted user. The sheet is modal and runs inside the
// command, so what is expected of it and of the boxes has to be queued before Prikaz is called.
class TlakTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        PripravUlohu();
        // The first line of the report is compared as UTC time. tzset makes the C library take the
        // changed variable at once.
        setenv("TZ", "UTC", 1);
        tzset();
        // Header lines and temperature text belong to the application object and would carry over
        // from the test before.
        for (CString& h : theApp.HlavickaTlaku)
            h.Empty();
        theApp.TextTeplot.Empty();
        // 70/55 gives the difference of 15 and the mean of 62.5 that the sheet must hand on to
        // both networks.
        theTeleso.m_dPrivod = 70.0;
        theTeleso.m_dVratka = 55.0;
        m_zaznam = kelvo::testing::WorkDir() + "/cad.txt";
        // What the program sends to the CAD is read from this file instead of a drawing.
        setenv("KELVO_CAD_ZAZNAM", m_zaznam.c_str(), 1);
        HodinyProtokoluTlaku = PevnyCas;
        Spust();
        // Set after the start, so that nothing done while starting can replace it. Without a CAD
        // the drawing buttons are disabled.
        theApp.m_nTypCAD = CAD_ACAD15;
    }
    void TearDown() override
    {
        unsetenv("KELVO_CAD_ZAZNAM");
        ProgramTest::TearDown();
    }
    // Returns once the sheet is closed and the boxes after it are answered, so the report can be
    // read on the next line.
    void Prikaz() { ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_TLAKOVEPOMERY)); }
    // An empty text stands for a report that was not written; tests that cancel rely on it.
    std::string Protokol() const { return Obsah(kelvo::testing::WorkDir() + "/prace/Tlak_Pos.txt"); }
    // The texts and commands sent, one for each line and in the order of sending. What follows the
    // last line end is dropped.
    std::vector<std::string> Poslano() const
    {
        std::vector<std::string> radky;
        std::string s = Obsah(m_zaznam), radek;
        for (char z : s) {
            if (z == '\n') {
                radky.push_back(radek);
                radek.clear();
            } else {
                radek += z;
            }
        }
        return radky;
    }
    static CString Bunka(CPropertyPage& p, int radek, int sloupec)
    {
        // The list is looked up by its control number, which serves the pages of the networks and
        // "In all" alike. The "?" for a page without a list cannot be taken for an empty cell.
        CListCtrl* l = static_cast<CListCtrl*>(p.GetDlgItem(IDC_TLAK_SEZNAM));
        return l ? l->GetItemText(radek, sloupec) : CString("?");
    }
    static int Radku(CPropertyPage& p)
    {
        // The page must have been opened before, because its list exists only from then on.
        return static_cast<CListCtrl*>(p.GetDlgItem(IDC_TLAK_SEZNAM))->GetItemCount();
    }
    // Formats a computed value as the cell shows it, so that the comparison is made on the shown
    // digits and not on the full number.
    static CString Cislo(const char* format, double hodnota)
    {
        CString s;
        s.Format(format, hodnota);
        return s;
    }
    std::string m_zaznam;
};

// A riser with two heaters; both networks carry the same heat over the same Δt.
const std::vector<std::string> PRIVOD = {"1 A 4000 3000 20x2.0 1.5 0", "1 A1 2500 1800 16x2.0 2 1 St1 T1 0",
                                         "1 A2 3000 1200 16x2.0 2.5 10 St1 T2 0"};
// Heat outputs and heater names are those of the supply, while the sections are named B, which
// shows the network a row comes from.
const std::vector<std::string> VRATKA = {"1 B 4000 3000 20x2.0 1.5 0", "1 B1 2500 1800 16x2.0 2 1 St1 T1 0",
                                         "1 B2 3000 1200 16x2.0 2.5 10 St1 T2 0"};

TEST_F(TlakTest, BothNetworksAreListedAndPairedAndOkWritesTheReport)
{
    ZapisSoubor(CestaSite('r'), Sit(PRIVOD));
    ZapisSoubor(CestaSite('z'), Sit(VRATKA));
    // This runs while Prikaz below is still in progress; the pages are examined in the order in
    // which a user would open them.
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        CString titul;
        s.GetWindowText(titul);
        EXPECT_EQ(CString("Hyko - Evaluation of Pressure Conditions in the System Properties"), titul);
        ASSERT_EQ(3, s.GetPageCount());
        const char* tituly[] = {"Heating medium", "Return medium", "In all"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(CString(tituly[i]), s.GetPage(i)->GetTitle_());
        // A page gets its window, and its network is read, only when its tab is first opened. The
        // second page must not have one yet.
        EXPECT_EQ(nullptr, s.GetPage(1)->GetSafeHwnd());

        auto& privod = dynamic_cast<CTlakPosouzeni&>(*s.GetPage(0));
        User p(privod);
        ASSERT_EQ(3, Radku(privod));
        // Column 1 holds the section name, 2 the heat output, 5 the length of the path, 6 the
        // pipe, 13 the path sum, 14 the overplus and 15 the heater. A plain section such as A
        // leaves the last two empty.
        EXPECT_EQ(CString("A1"), Bunka(privod, 1, 1));
        EXPECT_EQ(CString("1800"), Bunka(privod, 1, 2));
        EXPECT_EQ(CString("16x2.0"), Bunka(privod, 1, 6));
        EXPECT_EQ(CString(""), Bunka(privod, 0, 14));
        EXPECT_EQ(CString(""), Bunka(privod, 0, 15));
        EXPECT_EQ(CString("T2"), Bunka(privod, 2, 15));
        const CUsekPrivodu* a1 = privod.m_Privod.Usek(1);
        EXPECT_EQ(Cislo("%.2f", a1->m_dKumulace), Bunka(privod, 1, 13));
        EXPECT_EQ(Cislo("%.0f", a1->m_dDelkaCelkem), Bunka(privod, 1, 5));
        // 4000 of A and 2500 of A1.
        EXPECT_EQ(6500.0, a1->m_dDelkaCelkem);
        // The element at the end of the decisive path is selected.
        const int rozhodujici = a1->m_dPrebytek == 0.0 ? 1 : 2;
        EXPECT_EQ(0.0, privod.m_Privod.Usek(rozhodujici)->m_dPrebytek);
        EXPECT_EQ(LVIS_SELECTED, (int)privod.m_Seznam.GetItemState(rozhodujici, LVIS_SELECTED));
        EXPECT_EQ(CString("70/55"), p.Text(IDC_TLAK_TEPLOTY));
        // The pump pressure belongs to both networks together, so a page of a single network hides
        // its field and the drawing button.
        EXPECT_FALSE(p.IsVisible(IDC_TLAK_CERPADLO));
        EXPECT_FALSE(p.IsVisible(IDC_TLAK_VYKRES));
        EXPECT_EQ(15.0, privod.m_Privod.m_dRozdilTeplot);
        EXPECT_EQ(62.5, privod.m_Privod.Usek(0)->m_dStredniTeplota);

        s.ClickTab_(1);
        auto& vratka = dynamic_cast<CTlakPosouzeni&>(*s.GetPage(1));
        ASSERT_EQ(3, Radku(vratka));
        EXPECT_EQ(CString("B2"), Bunka(vratka, 2, 1));

        s.ClickTab_(2);
        auto& vse = dynamic_cast<CTlakHodnoceni&>(*s.GetPage(2));
        User h(vse);
        // Only the two heaters get a row; the common section A counts through the path sums.
        ASSERT_EQ(2, Radku(vse));
        EXPECT_TRUE(h.IsVisible(IDC_TLAK_CERPADLO));
        EXPECT_TRUE(h.IsEnabled(IDC_TLAK_CERPADLO));
        EXPECT_FALSE(h.IsEnabled(IDC_TLAK_MIN_CERPADLO));
        // The path of a heater is its supply sum and its return sum, and the pump must overcome
        // the larger of the two paths. That value fills both pressure fields while the file gives
        // none.
        const double t1 = a1->m_dKumulace + vratka.m_Privod.Usek(1)->m_dKumulace;
        const double t2 = privod.m_Privod.Usek(2)->m_dKumulace + vratka.m_Privod.Usek(2)->m_dKumulace;
        const double nutny = std::max(t1, t2);
        EXPECT_EQ(CString("T1"), Bunka(vse, 0, 0));
        EXPECT_EQ(Cislo("%.2f", t1), Bunka(vse, 0, 1));
        EXPECT_EQ(Cislo("%.2f", t2), Bunka(vse, 1, 1));
        EXPECT_EQ(CString("  Mirto "), Bunka(vse, 0, 4));
        EXPECT_EQ(CString("Danfoss RTD-N 15"), Bunka(vse, 1, 4));
        EXPECT_EQ(CString("St1"), Bunka(vse, 0, 7));
        EXPECT_EQ(Cislo("%.0f", nutny), h.Text(IDC_TLAK_CERPADLO));
        EXPECT_EQ(Cislo("%.0f", nutny), h.Text(IDC_TLAK_MIN_CERPADLO));
        EXPECT_EQ(CString("70/55"), h.Text(IDC_TLAK_TEPLOTY));
        // The decisive heater gets no presetting and nothing left over.
        const int r = t1 >= t2 ? 0 : 1;
        EXPECT_EQ(CString("N"), Bunka(vse, r, 5));
        EXPECT_EQ(CString("0"), Bunka(vse, r, 6));

        // A pump pressure of the user's, taken with Enter: the sheet stays open.
        h.Type(IDC_TLAK_CERPADLO, "20000");
        // Enter has to be taken by the page. If it reached the default button, it would close the
        // sheet with the value just typed.
        h.Key(VK_RETURN);
        EXPECT_TRUE(s.IsModalRunning_());
        EXPECT_EQ(20000.0, vse.m_dCerpadlo);
        EXPECT_EQ(Cislo("%.2f", 20000.0 - t1), Bunka(vse, 0, 2));
        double zbytek = 0;
        // The presetting expected comes from the same function, fed with the flow and the new
        // overplus of T1. The check for 0 makes sure that the row really shows a number and not N
        // again.
        const int nastaveni = DejPrednastaveni(1, a1->m_dPrutok, 20000.0 - t1, &zbytek);
        ASSERT_NE(0, nastaveni);
        EXPECT_EQ(Cislo("%.0f", (double)nastaveni).Left(1), Bunka(vse, 0, 5));
        EXPECT_EQ(Cislo("%.0f", zbytek), Bunka(vse, 0, 6));
        // The minimum comes from the paths alone and stays as it is whatever pump pressure is
        // typed.
        EXPECT_EQ(Cislo("%.0f", nutny), h.Text(IDC_TLAK_MIN_CERPADLO));
        // 0 brings back the presettings of the computed pump pressure.
        h.Type(IDC_TLAK_CERPADLO, "0");
        h.Key(VK_RETURN);
        EXPECT_EQ(CString("0"), h.Text(IDC_TLAK_CERPADLO));
        EXPECT_EQ(CString("N"), Bunka(vse, r, 5));
        EXPECT_EQ(Cislo("%.2f", nutny - t1), Bunka(vse, 0, 2));
        // The focus leaving the field takes the pressure too.
        h.Type(IDC_TLAK_CERPADLO, "20000");
        // The 20000 stays in force until OK, and the element table of the report is made for it.
        h.Focus(IDC_TLAK_SEZNAM);
        EXPECT_EQ(Cislo("%.2f", 20000.0 - t1), Bunka(vse, 0, 2));
        // Pictures are taken only when the variable names a folder; an ordinary run writes none.
        if (const char* slozka = std::getenv("KELVO_SCREENSHOTS"))
            u.Screenshot(std::string(slozka) + "/tlak_vse.png");
        s.ClickTab_(0);
        if (const char* slozka = std::getenv("KELVO_SCREENSHOTS"))
            u.Screenshot(std::string(slozka) + "/tlak_privod.png");
        u.End(IDOK);
    });
    Prikaz();
    EXPECT_EQ(0u, uzivatel.Pending());
    const std::string protokol = Protokol();
    ASSERT_FALSE(protokol.empty());
    // Position 0: nothing may stand before this line. The report has CR LF line ends, and the
    // searches below begin with them to find a row at its start and not a name inside another row.
    EXPECT_EQ(0u, protokol.find("Created=2026-12-18 10:00:00\r\n"));
    // Three tables: supply, return, then the elements for 20000 Pa.
    EXPECT_NE(std::string::npos, protokol.find("\r\n       1 A1   "));
    EXPECT_NE(std::string::npos, protokol.find("\r\n       1 B2   "));
    EXPECT_NE(std::string::npos, protokol.find("\r\nT1                  "));
    // The kind is cut to 10 characters in the report, so "Danfoss RTD-N 15" ends after "RT".
    EXPECT_NE(std::string::npos, protokol.find(" Danfoss RT"));
}

TEST_F(TlakTest, AMissingReturnFileCancelsTheSheet)
{
    ZapisSoubor(CestaSite('r'), Sit(PRIVOD));
    // The supply is in order, so the sheet opens; the missing file comes to light only when the
    // second tab reads it. The sheet then ends as cancelled, and no report is written.
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User&) {
        s.ClickTab_(1);
        EXPECT_FALSE(s.IsModalRunning_());
    });
    uzivatel.ExpectBox("\nCann't open file\n'" + CestaSite('z') + "' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    Prikaz();
    EXPECT_EQ(0u, uzivatel.Pending());
    EXPECT_EQ("", Protokol());
}

TEST_F(TlakTest, AMissingSupplyFileCancelsTheSheetAtOnce)
{
    // The first page reads its file while the sheet is being opened, so only the box is expected
    // and no sheet.
    uzivatel.ExpectBox("\nCann't open file\n'" + CestaSite('r') + "' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    Prikaz();
    EXPECT_EQ("", Protokol());
}

TEST_F(TlakTest, PumpPressureOfTheFileAndUnpairedHeaters)
{
    // T2 returns a different heat output: it has no counterpart.
    ZapisSoubor(CestaSite('r'), Sit(PRIVOD, "P", "3500"));
    // The return of T2 carries 1250 W instead of 1200. Heaters are paired by name and heat output
    // together, so the equal name is not enough.
    ZapisSoubor(CestaSite('z'), Sit({VRATKA[0], VRATKA[1], "1 B2 3000 1250 16x2.0 2.5 10 St1 T2 0"}, "P", "3500"));
    double t2 = 0;
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        s.ClickTab_(2);
        auto& privod = dynamic_cast<CTlakPosouzeni&>(*s.GetPage(0));
        auto& vse = dynamic_cast<CTlakHodnoceni&>(*s.GetPage(2));
        User h(vse);
        ASSERT_EQ(2, Radku(vse));
        t2 = privod.m_Privod.Usek(2)->m_dKumulace;
        // Without a counterpart the path of T2 is that of the supply alone.
        EXPECT_EQ(Cislo("%.2f", t2), Bunka(vse, 1, 1));
        // The 3500 of the file fills the field and is what the overplus is counted from, while
        // m_dCerpadlo still holds the computed minimum.
        EXPECT_EQ(CString("3500"), h.Text(IDC_TLAK_CERPADLO));
        EXPECT_EQ(Cislo("%.0f", vse.m_dMinCerpadlo), h.Text(IDC_TLAK_MIN_CERPADLO));
        EXPECT_LT(vse.m_dMinCerpadlo, 3500.0);
        EXPECT_EQ(vse.m_dMinCerpadlo, vse.m_dCerpadlo);
        EXPECT_EQ(Cislo("%.2f", 3500.0 - t2), Bunka(vse, 1, 2));
        // Mode "P": the note column shows the minimum disposal pressure.
        EXPECT_EQ(CString("0"), Bunka(vse, 0, 8));
        u.End(IDOK);
    });
    // The first box comes when "In all" pairs the networks, the second after OK. The report is
    // written all the same and keeps the row of T2.
    uzivatel.ExpectBox("Heater 'T2' - bad date!", "Hyko - notice", MB_OK | MB_ICONWARNING);
    uzivatel.ExpectBox("Heater 'T2' - bad date!", "Hyko - error", MB_OK | MB_ICONWARNING);
    Prikaz();
    EXPECT_EQ(0u, uzivatel.Pending());
    EXPECT_NE(std::string::npos, Protokol().find("\r\nT2                  "));
}

TEST_F(TlakTest, EveryReturnElementOfTheHeaterAddsItsLoss)
{
    // T1 returns through two elements of its heat output; T2's return carries other heat.
    ZapisSoubor(CestaSite('r'), Sit(PRIVOD));
    // B3 has the name and the heat output of T1, so B1 and B3 both belong to it. B2 has the kind
    // 0, and the parser then ignores the heater name on its line.
    ZapisSoubor(CestaSite('z'), Sit({VRATKA[0], VRATKA[1], "1 B3 1000 1800 16x2.0 2 1 St1 T1 0",
                                     "1 B2 3000 1200 16x2.0 2.5 0 St1 T2 0"}));
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        s.ClickTab_(2);
        auto& privod = dynamic_cast<CTlakPosouzeni&>(*s.GetPage(0));
        auto& vratka = dynamic_cast<CTlakPosouzeni&>(*s.GetPage(1));
        auto& vse = dynamic_cast<CTlakHodnoceni&>(*s.GetPage(2));
        const CPrivodTelesa& z = vratka.m_Privod;
        // Each return element adds its whole path sum, so the loss of the common section B is
        // contained in both.
        EXPECT_EQ(privod.m_Privod.Usek(1)->m_dKumulace + z.Usek(z.NajdiUsek("B1"))->m_dKumulace +
                      z.Usek(z.NajdiUsek("B3"))->m_dKumulace,
                  vse.m_Privod.Usek(0)->m_dKumulace);
        u.End(IDCANCEL);
    });
    // A plain return section of the heater's name is no counterpart.
    uzivatel.ExpectBox("Heater 'T2' - bad date!", "Hyko - notice", MB_OK | MB_ICONWARNING);
    Prikaz();
    EXPECT_EQ(0u, uzivatel.Pending());

    // By hand, with distributors (their loss is what they are given): the
    // heater's path is 1000 Pa out and 300 + 200 Pa back through its two elements.
    ZapisSoubor(CestaSite('r'), Sit({"1 A 1000 1000 16x2.0 1 3 St1 T1 0"}));
    // B and C are names of one character, so neither has a section before it, and the sum of 1500
    // holds nothing but the three given losses.
    ZapisSoubor(CestaSite('z'), Sit({"1 B 1000 300 16x2.0 1 3 St1 T1 0", "1 C 1000 200 16x2.0 1 3 St1 T1 0"}));
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        s.ClickTab_(2);
        auto& vse = dynamic_cast<CTlakHodnoceni&>(*s.GetPage(2));
        ASSERT_EQ(1, Radku(vse));
        EXPECT_EQ(CString("T1"), Bunka(vse, 0, 0));
        EXPECT_EQ(CString("1500.00"), Bunka(vse, 0, 1));
        EXPECT_EQ(1500.0, vse.m_Privod.Usek(0)->m_dKumulace);
        u.End(IDCANCEL);
    });
    Prikaz();
    EXPECT_EQ(0u, uzivatel.Pending());
}

TEST_F(TlakTest, TheLastColumnsOfInAllFollowTheMode)
{
    // R1: 2000 Pa paired, minimum disposal pressure 1500 Pa; R2 decides with 5000 Pa.
    const std::vector<std::string> sit = {"1 A 1000 1000 16x2.0 1 3 St1 R1 750", "1 B 1000 2500 16x2.0 1 3 St2 R2 0"};
    // The overplus of R1 is the pump pressure less 2000 Pa. In mode P the note appears above 10000
    // Pa: 12000.5 leaves 10000.5, while 12000 leaves exactly 10000 and the cell shows the minimum
    // disposal pressure. In mode S that pressure has its own column, and the next one holds 10000
    // - 750 = 9250. "P " with its blank is another mode and adds no column.
    struct {
        const char* rezim;
        const char* cerpadlo;
        std::vector<std::string> nadpisy;
        std::vector<std::string> bunky;
    } pripady[] = {
        {"P", "12000.5", {"Notice"}, {"regulační šroubení"}},
        {"P", "12000", {"Notice"}, {"750"}},
        {"S", "12000", {"Min.disposal pressure[Pa]", "Pressure +-[Pa]"}, {"750", "9250"}},
        {"P ", "12000", {}, {}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.rezim) + " " + p.cerpadlo);
        ZapisSoubor(CestaSite('r'), Sit(sit, p.rezim));
        ZapisSoubor(CestaSite('z'), Sit(sit, p.rezim));
        uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
            s.ClickTab_(2);
            auto& vse = dynamic_cast<CTlakHodnoceni&>(*s.GetPage(2));
            User h(vse);
            h.Type(IDC_TLAK_CERPADLO, p.cerpadlo);
            // The notes depend on the pump pressure, so it has to be taken before the columns are
            // read.
            h.Key(VK_RETURN);
            // Eight columns are there in every mode; those of the mode come after them, from index
            // 8 on.
            ASSERT_EQ(8 + (int)p.nadpisy.size(), vse.m_Seznam.GetColumnCount_());
            for (size_t i = 0; i < p.nadpisy.size(); ++i) {
                char nadpis[64] = {};
                LVCOLUMN sloupec{};
                // Only the fields named in the mask are filled in, and the text goes into the
                // buffer given here, up to its stated size.
                sloupec.mask = LVCF_TEXT;
                sloupec.pszText = nadpis;
                sloupec.cchTextMax = sizeof nadpis;
                vse.m_Seznam.GetColumn(8 + (int)i, &sloupec);
                std::string shown(nadpis);
                std::erase(shown, '\n');  // a heading may be shown in two lines
                EXPECT_EQ(p.nadpisy[i], shown);
                EXPECT_EQ(CString(p.bunky[i].c_str()), vse.m_Seznam.GetItemText(0, 8 + (int)i));
            }
            // R1 is a distributor and has no presettings, however large its overplus is.
            EXPECT_EQ(CString("N"), vse.m_Seznam.GetItemText(0, 5));
            u.End(IDCANCEL);
        });
        Prikaz();
        EXPECT_EQ(0u, uzivatel.Pending());
    }
}

TEST_F(TlakTest, TheDesignTemperaturesMustSuitTheDiagrams)
{
    // The first two cases fail on the difference, 0 and -5 K. The other two have a good difference
    // but a mean outside the density table, which covers 0 to 99 °C: 150/110 gives 130 and -5/-15
    // gives -10.
    struct {
        double privod, vratka;
        bool hodnoceni;
        const char* text;
    } pripady[] = {
        {55, 55, false, ""}, {50, 55, false, ""}, {150, 110, false, ""}, {-5, -15, false, ""},
        {90, 70, true, "90/70"}, {70, 55, true, "70/55"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::to_string(p.privod) + "/" + std::to_string(p.vratka));
        theTeleso.m_dPrivod = p.privod;
        theTeleso.m_dVratka = p.vratka;
        ZapisSoubor(CestaSite('r'), Sit(PRIVOD));
        if (p.hodnoceni) {
            uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
                auto& privod = dynamic_cast<CTlakPosouzeni&>(*s.GetPage(0));
                EXPECT_EQ(p.privod - p.vratka, privod.m_Privod.m_dRozdilTeplot);
                EXPECT_EQ((p.privod + p.vratka) / 2, privod.m_Privod.m_dStredniTeplota);
                EXPECT_EQ(CString(p.text), User(privod).Text(IDC_TLAK_TEPLOTY));
                u.End(IDCANCEL);
            });
        } else {
            // The temperatures are examined before the sheet is opened, so the box is all that
            // appears, although the supply file is there.
            uzivatel.ExpectBox({.textContains = "the supply must be warmer than the return", .caption = "Hyko - error",
                                .flags = MB_OK | MB_ICONWARNING});
        }
        Prikaz();
        EXPECT_EQ(0u, uzivatel.Pending());
        // Holds for both kinds of case: the sheet either did not open or was cancelled.
        EXPECT_EQ("", Protokol());
    }
}

}  // namespace

namespace {

// Distributors carry their given loss exactly, so the paired sums are round.
const std::vector<std::string> ROZDELOVACE = {"1 A 1000 1000 16x2.0 1 3 St1 Rozdelovac-podkrovi-levy 0",
                                              "1 B 1000 2500 16x2.0 1 3 St2 R2 0"};

// Adds the way through OK to the fixture, for tests that look at the report rather than at the
// pages.
class ProtokolTest : public TlakTest {
protected:
    // Runs the sheet on "In all" with the pump pressure typed, and OK.
    void Vyhodnot(const char* cerpadlo)
    {
        uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
            s.ClickTab_(2);
            User h(*s.GetPage(2));
            h.Type(IDC_TLAK_CERPADLO, cerpadlo);
            // Enter makes the typed pressure count before OK, so the report is made for it.
            h.Key(VK_RETURN);
            u.End(IDOK);
        });
        Prikaz();
        EXPECT_EQ(0u, uzivatel.Pending());
    }
};

TEST_F(ProtokolTest, ReportAgainstItsGoldenFile)
{
    std::vector<std::string> privod = ROZDELOVACE;
    // A plain section with a name of 22 characters, in the supply only. It tries the width of the
    // name column and must not appear among the elements.
    privod.push_back("1 C123456789012345678901 2000 800 16x2.0 2 0");
    ZapisSoubor(CestaSite('r'), Sit(privod));
    ZapisSoubor(CestaSite('z'), Sit(ROZDELOVACE));
    Vyhodnot("14000");
    const std::string zlaty = Obsah(kelvo::testing::SourceDir() + "/heatloss/radiators/pressure/tests/Tlak_Pos.txt");
    // A missing golden file reads as an empty text, which would equal a report that was never
    // written.
    ASSERT_FALSE(zlaty.empty());
    EXPECT_EQ(zlaty, Protokol());
}

// Beside the golden file, a report whose figures follow by hand: a
// distributor's loss is the pressure loss it is given, a heater's path sums
// its supply and return losses, and the overplus is what the pump pressure
// leaves of it (per network: what the network's largest path leaves).
//   supply R1 1200, R2 3000 Pa: network 3000, overplus 1800 and 0
//   return R1  800, R2 1700 Pa: network 1700, overplus  900 and 0
//   in all R1 2000, R2 4700 Pa; pump 10000 Pa: overplus and remainder 8000 and 5300
TEST_F(ProtokolTest, DistributorsGiveFiguresThatFollowByHand)
{
    ZapisSoubor(CestaSite('r'), Sit({"1 A 1000 1200 16x2.0 1 3 St1 R1 0", "1 B 1000 3000 16x2.0 1 3 St2 R2 0"}));
    ZapisSoubor(CestaSite('z'), Sit({"1 A 1000 800 16x2.0 1 3 St1 R1 0", "1 B 1000 1700 16x2.0 1 3 St2 R2 0"}));
    Vyhodnot("10000");
    std::vector<std::vector<std::string>> radky;
    std::istringstream protokol(Protokol());
    // The lines are split into words, so the widths of the columns do not matter here; the CR at
    // the line end counts as white space and falls away.
    for (std::string radek; std::getline(protokol, radek);) {
        std::istringstream slova(radek);
        std::vector<std::string> s;
        for (std::string slovo; slova >> slovo;)
            s.push_back(slovo);
        if (!s.empty())
            radky.push_back(s);
    }
    // Section rows: branch, name, heat, flow, lengths, pipe, v, R, R*l, ksi, Z, R*l+Z, cumulative, overplus, heater.
    std::vector<std::vector<std::string>> useky, telesa;
    for (const auto& r : radky) {
        // Only a row that ends in an element has 16 words; a plain section lacks overplus and
        // heater and would not match. Headings are left out by the first word.
        if (r.size() == 16 && r[0] == "1")
            useky.push_back({r[1], r[13], r[14], r[15]});
        if (r[0] == "R1" || r[0] == "R2")
            telesa.push_back(r);
    }
    const std::vector<std::vector<std::string>> ocekavane = {{"A", "1200.00", "1800.00", "R1"},
                                                             {"B", "3000.00", "0.00", "R2"},
                                                             {"A", "800.00", "900.00", "R1"},
                                                             {"B", "1700.00", "0.00", "R2"}};
    EXPECT_EQ(ocekavane, useky) << Protokol();
    ASSERT_EQ(2u, telesa.size()) << Protokol();
    // "bez" stands in the report where the sheet shows N. With no presetting the remainder in the
    // last column equals the overplus in the third.
    EXPECT_EQ((std::vector<std::string>{"R1", "2000.00", "8000.00", "0.00", "distributo", "bez", "8000.00"}),
              telesa[0]);
    EXPECT_EQ((std::vector<std::string>{"R2", "4700.00", "5300.00", "0.00", "distributo", "bez", "5300.00"}),
              telesa[1]);
}

TEST_F(ProtokolTest, NotesOfTheElementTableByMode)
{
    // The paths are 2000 and 5000 Pa. At 14000 Pa the first element keeps 12000, more than 10000,
    // and gets the note, but only in mode P; at 12000 Pa it keeps exactly 10000 and gets none. The
    // blank before the line end is part of the check, as it is missing in the first row of mode S.
    struct {
        const char* rezim;
        const char* cerpadlo;
        const char* prvni;
        const char* druhy;
    } pripady[] = {
        {"P", "14000", "    12000.00  control pipe union\r\n", "     9000.00 \r\n"},
        {"S", "14000", "    12000.00\r\n", "     9000.00 \r\n"},
        {"P", "12000", "    10000.00 \r\n", "     7000.00 \r\n"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.rezim) + " " + p.cerpadlo);
        ZapisSoubor(CestaSite('r'), Sit(ROZDELOVACE, p.rezim));
        ZapisSoubor(CestaSite('z'), Sit(ROZDELOVACE, p.rezim));
        Vyhodnot(p.cerpadlo);
        const std::string protokol = Protokol();
        EXPECT_NE(std::string::npos, protokol.find(std::string(" distributo bez ") + p.prvni)) << protokol;
        EXPECT_NE(std::string::npos, protokol.find(std::string(" distributo bez ") + p.druhy)) << protokol;
    }
}

TEST_F(ProtokolTest, WithoutTheInAllPageTheElementTableHasItsHeadingOnly)
{
    // Neither network has an element, and the page "In all" is not opened before OK.
    ZapisSoubor(CestaSite('r'), Sit({"1 A 2500 1000 16x2.0 4.5 0"}));
    ZapisSoubor(CestaSite('z'), Sit({"1 B 2500 1000 16x2.0 4.5 0"}));
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet&, User& u) { u.End(IDOK); });
    Prikaz();
    const std::string protokol = Protokol();
    const std::string konec = "Regulace Zbytek[Pa] Poznámka\r\n";
    // With a shorter report the start position of substr would wrap round and throw instead of
    // giving a readable failure.
    ASSERT_GE(protokol.size(), konec.size());
    EXPECT_EQ(konec, protokol.substr(protokol.size() - konec.size()));
    // The return network was read after OK, and both plain lines end in 31 spaces.
    EXPECT_NE(std::string::npos, protokol.find("       1 A   "));
    EXPECT_NE(std::string::npos, protokol.find("       1 B   "));
    // 141.43 Pa is the loss of 2.5 m of this pipe with ksi 4.5 at 1000 W; the blanks fill the
    // columns of overplus and heater.
    EXPECT_NE(std::string::npos, protokol.find("    141.43" + std::string(31, ' ') + "\r\n"));
}

TEST_F(ProtokolTest, AReportThatCannotBeWrittenIsReported)
{
    ZapisSoubor(CestaSite('r'), Sit(ROZDELOVACE));
    ZapisSoubor(CestaSite('z'), Sit(ROZDELOVACE));
    // A folder stands where the report goes.
    std::filesystem::create_directories(kelvo::testing::WorkDir() + "/prace/Tlak_Pos.txt/x");
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet&, User& u) { u.End(IDOK); });
    uzivatel.ExpectBox({.textContains = "The pressure report cannot be written to", .caption = "Hyko - error",
                        .flags = MB_OK | MB_ICONWARNING});
    Prikaz();
    EXPECT_EQ(0u, uzivatel.Pending());
    // The failed writing leaves what stood there untouched.
    EXPECT_TRUE(std::filesystem::exists(kelvo::testing::WorkDir() + "/prace/Tlak_Pos.txt/x"));
}

// ---- into the drawing

class VykresTest : public TlakTest {
protected:
    // Runs the sheet on "In all", lets `akce` click there, and cancels.
    template <class F>
    void NaStrance(F akce)
    {
        uzivatel.ExpectModal<CPropertySheet>([&, akce](CPropertySheet& s, User& u) {
            // The page has no window before its tab is opened, so this comes before the page is
            // handed on.
            s.ClickTab_(2);
            User h(*s.GetPage(2));
            akce(dynamic_cast<CTlakHodnoceni&>(*s.GetPage(2)), h);
            // Cancelled, so what the CAD receives comes from the clicks in `akce` alone.
            u.End(IDCANCEL);
        });
        Prikaz();
        EXPECT_EQ(0u, uzivatel.Pending());
    }
    // Queues the answer to the question and must be called before the click that asks it. After
    // "No" the program reports that nothing was saved, which is a second box.
    void Otazka(int odpoved)
    {
        uzivatel.ExpectBox("Results will be save to drawing.\nIs drawing open?", "Hyko - Save results to drawing",
                           MB_YESNO, odpoved);
        if (odpoved == IDNO)
            uzivatel.ExpectBox("Saving hasn't done!", "Hyko - Save results to drawing", MB_OK);
    }
};

TEST_F(VykresTest, HeatersModeSendsThePumpPressureTheRiserAndThePresettings)
{
    const std::vector<std::string> sit = {"1 A 100 2160.8 16x2.0 1 3 St1 R1 0"};
    ZapisSoubor(CestaSite('r'), Sit(sit, "P", "", "St7"));
    ZapisSoubor(CestaSite('z'), Sit(sit, "P", "", "St7"));
    NaStrance([&](CTlakHodnoceni& vse, User& h) {
        // Supply and return lose 2160.8 Pa each. The sum goes into the drawing as a whole number,
        // 4322.
        EXPECT_DOUBLE_EQ(4321.6, vse.m_dMinCerpadlo);
        Otazka(IDYES);
        h.Click(IDC_TLAK_VYKRES);
        EXPECT_EQ(CAD_ACAD15, vse.m_btnVykres.m_nCAD);
        // Each value is put into USERS5 first and followed by the command that uses it. The next
        // value overwrites the variable, so the order of the four lines is fixed. St7 is the third
        // header line of the file, not the riser St1 of the element.
        EXPECT_EQ((std::vector<std::string>{"(setvar \"USERS5\" \"4322\")", "ZapisHodnotuTlaku",
                                            "(setvar \"USERS5\" \"St7\")", "ZapisCisloStoupacky"}),
                  Poslano());
        Otazka(IDYES);
        h.Click(IDC_TLAK_REGULACE);
        // Both commands are refused here, so the list after the sheet may hold only what the two
        // accepted ones sent.
        Otazka(IDNO);
        h.Click(IDC_TLAK_VYKRES);
        Otazka(IDNO);
        h.Click(IDC_TLAK_REGULACE);
    });
    // For each heater the text holds name, kind, presetting and riser, every one ended by a
    // semicolon; the 0 says that a distributor has no presetting.
    EXPECT_EQ((std::vector<std::string>{"(setvar \"USERS5\" \"4322\")", "ZapisHodnotuTlaku",
                                        "(setvar \"USERS5\" \"St7\")", "ZapisCisloStoupacky",
                                        "(setvar \"USERS5\" \"R1;distributor;0;St1;\")", "ZapisRegulaciDoVykresu"}),
              Poslano());
}

TEST_F(VykresTest, RisersModeSendsTheRisersWithTheirRemainders)
{
    const std::vector<std::string> sit = {"1 A 100 1000 16x2.0 1 3 R1 ROZ1 0", "2 B 100 1750.2 16x2.0 1 3 R2 ROZ2 0"};
    ZapisSoubor(CestaSite('r'), Sit(sit, "S"));
    ZapisSoubor(CestaSite('z'), Sit(sit, "S"));
    NaStrance([&](CTlakHodnoceni&, User& h) {
        Otazka(IDYES);
        h.Click(IDC_TLAK_VYKRES);
        // The presettings' button does nothing here and asks nothing.
        h.Click(IDC_TLAK_REGULACE);
    });
    // R1 and R2 are the risers, not the heaters ROZ1 and ROZ2. The paths are 2000 and 3500.4 Pa,
    // so the first riser keeps 1500.4, sent as 1500, and the decisive one keeps 0. All risers go
    // in one text with one command.
    EXPECT_EQ((std::vector<std::string>{"(setvar \"USERS5\" \"R1;1500;R2;0;\")", "ZapisCisloStoupackySchema"}),
              Poslano());
}

// Without a CAD connection there is no drawing: the two commands are offered disabled.
TEST_F(VykresTest, WithoutACadTheDrawingCommandsAreDisabled)
{
    const std::vector<std::string> sit = {"1 A 100 2160.8 16x2.0 1 3 St1 R1 0"};
    ZapisSoubor(CestaSite('r'), Sit(sit, "P", "", "St7"));
    ZapisSoubor(CestaSite('z'), Sit(sit, "P", "", "St7"));
    // Set before the sheet is opened, so that the page finds it when it sets up its buttons.
    theApp.m_nTypCAD = CAD_ZADNY;
    NaStrance([&](CTlakHodnoceni&, User& h) {
        EXPECT_TRUE(h.IsVisible(IDC_TLAK_VYKRES));
        EXPECT_FALSE(h.IsEnabled(IDC_TLAK_VYKRES));
        EXPECT_FALSE(h.IsEnabled(IDC_TLAK_REGULACE));
    });
    // Nothing was clicked, so this shows that opening the page sends nothing by itself.
    EXPECT_TRUE(Poslano().empty());
    // with one chosen they are there to use
    theApp.m_nTypCAD = CAD_ACAD15;
    NaStrance([&](CTlakHodnoceni&, User& h) {
        EXPECT_TRUE(h.IsEnabled(IDC_TLAK_VYKRES));
        EXPECT_TRUE(h.IsEnabled(IDC_TLAK_REGULACE));
    });
}

TEST_F(VykresTest, OtherModesSendNothing)
{
    // The trailing blank makes a mode that is neither P nor S. No question is queued, so the
    // clicks are expected to pass without a box.
    ZapisSoubor(CestaSite('r'), Sit(ROZDELOVACE, "P "));
    ZapisSoubor(CestaSite('z'), Sit(ROZDELOVACE, "P "));
    NaStrance([&](CTlakHodnoceni&, User& h) {
        h.Click(IDC_TLAK_VYKRES);
        h.Click(IDC_TLAK_REGULACE);
    });
    EXPECT_TRUE(Poslano().empty());
}

TEST_F(VykresTest, TextsThatWouldBreakTheAutoLispStringAreNotSent)
{
    // A quotation mark would end the AutoLISP string early, a backslash would start an escape, and
    // a semicolon would shift the fields in the list of heaters. The names of the elements and the
    // riser of the header are looked at by different buttons.
    struct {
        const char* nazev;
        std::string zaznam;
        std::string stoupacka;
        int tlacitko;
        const char* zprava;
    } pripady[] = {
        {"heater name", "1 A 100 1000 16x2.0 1 3 St1 R;1 0", "St7", IDC_TLAK_REGULACE, "The heater 'R;1'"},
        {"riser of an element", "1 A 100 1000 16x2.0 1 3 St\"1 R1 0", "St7", IDC_TLAK_REGULACE,
         "The riser number 'St\"1' of the element 'R1'"},
        {"riser of the file", "1 A 100 1000 16x2.0 1 3 St1 R1 0", "St\\7", IDC_TLAK_VYKRES,
         "The riser number 'St\\7' of the network file"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazev);
        ZapisSoubor(CestaSite('r'), Sit({p.zaznam}, "P", "", p.stoupacka));
        ZapisSoubor(CestaSite('z'), Sit({p.zaznam}, "P", "", p.stoupacka));
        NaStrance([&](CTlakHodnoceni&, User& h) {
            // No question is queued: the text is examined first, and the user is not asked about a
            // drawing that would get nothing.
            uzivatel.ExpectBox({.textContains = std::string(p.zprava) + " holds a character",
                                .caption = "Hyko - Save results to drawing", .flags = MB_OK | MB_ICONWARNING});
            h.Click(p.tlacitko);
        });
        EXPECT_TRUE(Poslano().empty());
    }
}

}  // namespace

// On the smallest screen the suite is made for, the sheet opens inside it,
// centred over the program's frame, with every text whole on each page and
// every column in view without scrolling sideways, also with networks longer
// than the list and the widest columns of "In all" (risers); the buttons of
// the "In all" page keep their own widths. The box of a heater without its
// return and the one after OK are painted on the screen too.
TEST_F(TlakTest, TheSheetFitsASmallScreenCentredOverTheFrame)
{
    std::vector<std::string> privod = PRIVOD, vratka = VRATKA;
    // T40 returns another heat output: it has no counterpart.
    for (int i = 3; i <= 40; ++i) {
        privod.push_back("1 A" + std::to_string(i) + " 12500 1800 16x2.0 2 1 St" + std::to_string(i) + " T" +
                         std::to_string(i) + " 1500");
        vratka.push_back("1 B" + std::to_string(i) + " 12500" + (i == 40 ? " 1850" : " 1800") + " 16x2.0 2 1 St" +
                         std::to_string(i) + " T" + std::to_string(i) + " 1500");
    }
    // Mode S gives "In all" its largest number of columns, the 8 common ones and 2 more.
    ZapisSoubor(CestaSite('r'), Sit(privod, "S"));
    ZapisSoubor(CestaSite('z'), Sit(vratka, "S"));
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        CRect arch, ramec;
        s.GetWindowRect(&arch);
        Ramec()->GetWindowRect(&ramec);
        // Larger than the frame, it is centred on the screen instead.
        const CRect obrazovka(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        // The expected centre depends on the sizes at run time; a few pixels of tolerance cover
        // the rounding of odd widths and the window frame.
        const CPoint stred = arch.Width() <= ramec.Width() && arch.Height() <= ramec.Height()
                                 ? ramec.CenterPoint()
                                 : obrazovka.CenterPoint();
        EXPECT_NEAR(stred.x, arch.CenterPoint().x, 3);
        EXPECT_NEAR(stred.y, arch.CenterPoint().y, 3);
        for (int stranka = 0; stranka < 3; ++stranka) {
            s.ClickTab_(stranka);
            // Lets the freshly opened page be laid out and painted before the screen is examined.
            kelvo::testing::ProcessEvents(20);
            EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::OffTheScreen(s)) << "page " << stranka;
            kelvo::testing::CheckShownWindow(s, "hyko-tlak-" + std::to_string(stranka + 1));
            CListCtrl& seznam = *static_cast<CListCtrl*>(s.GetPage(stranka)->GetDlgItem(IDC_TLAK_SEZNAM));
            EXPECT_EQ(stranka < 2 ? 16 : 10, seznam.GetColumnCount_());
            EXPECT_FALSE(kelvo::testing::ScrollsSideways(seznam)) << "page " << stranka;
        }
        CRect vykres, regulace;
        s.GetPage(2)->GetDlgItem(IDC_TLAK_VYKRES)->GetWindowRect(&vykres);
        s.GetPage(2)->GetDlgItem(IDC_TLAK_REGULACE)->GetWindowRect(&regulace);
        // A button stretched to fill a row would be much wider than its neighbour; up to a quarter
        // more is allowed for the longer text.
        EXPECT_LE(regulace.Width(), vykres.Width() * 5 / 4) << "beside " << vykres.Width();
        u.End(IDOK);
    });
    int ukazano = 0;
    // Called for each box while it stands on the screen. The counter gives each picture its own
    // name and shows at the end that both boxes appeared, the notice on "In all" and the error
    // after OK.
    uzivatel.ShowBoxes([&] { kelvo::testing::CheckFrontWindow("hyko-tlak-bez-vratky-" + std::to_string(++ukazano)); });
    uzivatel.ExpectBox({.text = "Heater 'T40' - bad date!", .caption = "Hyko - notice"});
    uzivatel.ExpectBox({.text = "Heater 'T40' - bad date!", .caption = "Hyko - error"});
    Prikaz();
    EXPECT_EQ(2, ukazano);
    EXPECT_EQ(0u, uzivatel.Pending());
}
