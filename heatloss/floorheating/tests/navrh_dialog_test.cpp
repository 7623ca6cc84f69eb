// The design dialog on real rooms tables: opening, the wet and dry designs,
// the remedies, writing the table and the report.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "cadlink/connect/cadkinds.h"
#include "heatloss/core/telesa.h"
#include "heatloss/radiators/soucinitele.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/teleso_dialogy.h"
#include "heatloss/floorheating/parametry_soustavy.h"
#include "heatloss/floorheating/resource_podlahovka.h"
#include "heatloss/floorheating/resource_soustavy.h"
#include "heatloss/floorheating/rucni_zmeny.h"
#include "navrh_dialog_support.h"
#include "platform/grid/tests/grid_sample.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "podlahovka_test_support.h"

using kelvo::testing::User;

// What opening a mixed project says.
const kelvo::testing::ExpectedBox SMISENA{.textContains = "103", .caption = "Hyko - notice"};

namespace {

// 2024-03-05 14:07:09 in the test's time zone (UTC).
std::time_t Hodiny()
{
    return 1709647629;
}

}  // namespace

// A table of a floor-heated room 101 of two circuits and one heater, a room
// 102 without floor heating with one heater, and the floor-heated room 103
// of kind S.
class Tabulky : public NavrhDialogTest {
protected:
    void SetUp() override
    {
        NavrhDialogTest::SetUp();
        // The report's first line carries a time stamp, so the zone is pinned for the expected
        // text to match on any machine; tzset makes the C library take up the changed variable.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Fields are keyed by their number, counted from 1. Room 101 has 20 m² in field 16, divided in
    // field 18 into 12 m² here and 8 m² on the record 101-2. That record stands apart from its
    // room, behind room 102, so a save in the design's order has something to move. Field 14 is NE
    // both for a room without floor heating and for a heater.
    void Smisena()
    {
        Tabulka({
            {{1, "101"}, {2, "Obývák"}, {3, "20"}, {4, "1200"}, {14, "ANO"}, {15, "1"}, {16, "20"}, {18, "12"},
             {44, "3"}, {47, "4.5"}},
            {{1, "101"}, {3, "20"}, {5, "300"}, {6, "11/600/800"}, {7, "73521002"}, {8, "1"}, {14, "NE"}},
            {{1, "102"}, {2, "Pokoj"}, {3, "20"}, {4, "600"}, {14, "NE"}, {47, "7"}},
            {{1, "102"}, {3, "20"}, {5, "600"}, {6, "22/600/1000"}, {7, "73521001"}, {8, "1"}, {14, "NE"}},
            {{1, "101-2"}, {14, "ANO"}, {18, "8"}, {44, "2"}, {48, "9"}},
            {{1, "103"}, {2, "Koupelna"}, {3, "24"}, {4, "500"}, {14, "ANO"}, {15, "4"}, {16, "6"}, {18, "6"}},
        });
    }
};

TEST_F(Tabulky, NoFloorHeatedRoomOpensNoDialog)
{
    Tabulka({{{1, "101"}, {2, "Pokoj"}, {3, "20"}, {4, "800"}, {14, "NE"}}});
    // The settings come up and are confirmed before the rooms are found wanting, so the
    // confirmation flag is set although no design dialog opened.
    uzivatel.ExpectModal<CNastaveniPodlahovky>([](CNastaveniPodlahovky&, User& u) { u.Click(IDOK); });
    uzivatel.ExpectBox("No room was select\nfor floor heating", "Hyko - error", MB_OK | MB_ICONSTOP);
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(1, theApp.NastaveniPodlahovky.m_bNastaveniPotvrzeno);
}

TEST_F(Tabulky, TheModeIsDryOnlyWhenEveryFloorHeatedRoomIsOfKindS)
{
    // An empty list counts as wet, which a bare check that all rooms are of kind 4 would get
    // wrong, being true for no rooms at all. One room of another kind is enough to make the
    // project wet, as in {4, 2}.
    struct Pripad {
        std::vector<int> druhy;
        bool suchy;
    } pripady[] = {
        {{}, false},     {{4}, true},        {{4, 4}, true},  {{1}, false},
        {{1, 4}, false}, {{4, 2}, false},    {{3, 3}, false},
    };
    for (const Pripad& p : pripady) {
        std::vector<std::unique_ptr<CMistPodlahVytap>> mistnosti;
        for (int druh : p.druhy) {
            mistnosti.push_back(std::make_unique<CMistPodlahVytap>());
            mistnosti.back()->m_nSoustava = druh;
        }
        EXPECT_EQ(p.suchy, CNavrhPodlahovky::JeSuchyRezim(mistnosti)) << p.druhy.size();
    }
}

TEST_F(Tabulky, AMixedProjectRunsWetAndSaysOnceThatItsDryRoomsAreLeftOut)
{
    Smisena();
    Navrh([](CNavrhPodlahovky& d, User& u) {
        // One grid row is the heading, so the remaining three are the circuits 101, 101-2 and 103.
        // Room 103 keeps its row although the wet design leaves it out. The drawing and By user
        // buttons are hidden until a calculation is done.
        EXPECT_EQ(3, d.m_Mrizka.GetRowCount() - 1);
        EXPECT_EQ("101-2", d.m_Mrizka.GetItemText(2, 0).str());
        EXPECT_EQ("103", d.m_Mrizka.GetItemText(3, 0).str());
        EXPECT_TRUE(u.IsEnabled(IDC_NP_EN1264));
        EXPECT_FALSE(u.IsEnabled(IDC_NP_SUCHY));
        EXPECT_TRUE(u.IsEnabled(IDC_NP_TELESO));
        EXPECT_FALSE(u.IsVisible(IDC_NP_VYKRES));
        EXPECT_FALSE(u.IsVisible(IDC_NP_UZIVATEL));
        EXPECT_EQ(1, theApp.NastaveniPodlahovky.m_nDruhSoustavy);
    }, {SMISENA});
    Ramec()->OnNavrhPodlahovky();
}

TEST_F(Tabulky, BeforeACalculationTheRightClickOnlyTellsSo)
{
    Smisena();
    // The file is compared as a whole, so a rewrite with the same rooms in another order would be
    // noticed too.
    const std::string pred = hyko_test::Obsah(CestaTabulky());
    Navrh([](CNavrhPodlahovky& d, User&) { gridtest::RightClick(d.m_Mrizka, 1, 3); }, {SMISENA});
    uzivatel.ExpectBox({.text = "Manually changes are possible after calculation."});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(pred, hyko_test::Obsah(CestaTabulky()));
}

TEST_F(Tabulky, DataSavingAnsweredNoWritesNothingAndStornoAfterACalculationNeither)
{
    Smisena();
    const std::string pred = hyko_test::Obsah(CestaTabulky());
    // The save is asked for before there is a calculation, and No brings the second box instead of
    // a write. The calculation that follows must not write by itself either, and Storno then
    // leaves the table as it was and no report behind.
    Navrh([](CNavrhPodlahovky&, User& u) {
        u.Click(IDC_NP_ULOZENI);
        u.Click(IDC_NP_EN1264);
        u.Click(IDCANCEL);
    }, {SMISENA});
    uzivatel.ExpectBox({.textContains = "Results will be save to drawing list of rooms", .answer = IDNO});
    uzivatel.ExpectBox("Saving hasn't done!", "Hyko - Save results", MB_OK);
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(pred, hyko_test::Obsah(CestaTabulky()));
    EXPECT_FALSE(std::ifstream(CestaProtokolu()).good());
}

TEST_F(Tabulky, AFailedWriteLeavesTheTableAsItWasAndSaysSo)
{
    Smisena();
    const std::string pred = hyko_test::Obsah(CestaTabulky());
    Navrh([](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error that the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit stary{};
        getrlimit(RLIMIT_FSIZE, &stary);
        rlimit maly = stary;
        // 100 bytes are fewer than the table needs, so the write breaks off partway. Only the soft
        // limit is lowered, because an ordinary process may raise that one again up to the hard
        // limit.
        maly.rlim_cur = 100;
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &maly));
        const bool zapsano = d.UlozDataOMistn();
        // Put back before the expectation, so that the report of a failure is not itself cut by
        // the limit.
        setrlimit(RLIMIT_FSIZE, &stary);
        std::signal(SIGXFSZ, SIG_DFL);
        EXPECT_FALSE(zapsano);
    }, {SMISENA});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    uzivatel.ExpectBox({.textContains = "could not be written", .caption = "Hyko - error:"});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(pred, hyko_test::Obsah(CestaTabulky()));
}

// Another program: adds a room to the rooms table named by argv[1].
KELVO_CHILD_MAIN(PridejMistnost)
{
    // Runs as a process of its own. Exit code 1 means that the table did not load, 2 that it did
    // not save.
    TabulkaMistnosti t;
    CString duvod;
    if (!t.Nacti(argv[1], duvod))
        return 1;
    const int z = t.PridejZaznam();
    t.NastavHodnotu(z, TM_CISLO, "104");
    t.NastavHodnotu(z, TM_NAZEV, "Přidaná jinde");
    t.NastavHodnotu(z, TM_PODLAHOVKA, "NE");
    return t.Uloz(argv[1], duvod) ? 0 : 2;
}

// A room another program added after the design read the table would be
// dropped by its save: the save writes nothing and says so.
TEST_F(Tabulky, DataSavingWritesNothingOverATableAnotherProgramChangedSinceTheDesignReadIt)
{
    Smisena();
    std::string jejich;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        // The other program writes between the design's reading of the table and its save. Its
        // version is kept in `jejich`, since that version, not the one from before the design,
        // must still be on disk at the end. Six records and the added one make seven, with the new
        // one at index 6.
        ASSERT_EQ(0, kelvo::testing::RunChild("PridejMistnost", {CestaTabulky()}));
        jejich = hyko_test::Obsah(CestaTabulky());
        EXPECT_FALSE(d.UlozDataOMistn());
    }, {SMISENA});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    uzivatel.ExpectBox({.textContains = "was changed by another program since the design read it",
                        .caption = "Hyko - error:", .flags = MB_OK | MB_ICONSTOP});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(jejich, hyko_test::Obsah(CestaTabulky()));
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(7, t.PocetZaznamu());
    EXPECT_EQ("104", CString(t.Hodnota(6, TM_CISLO)).Trim().str());
}

TEST_F(Tabulky, TheWetDesignIsSavedInTheDesignsOrderKeepingTheFieldsItDoesNotOwn)
{
    Smisena();
    Navrh([](CNavrhPodlahovky& d, User& u) {
        // Fixes the clock, so that the report's first line can be compared whole.
        d.m_fnCas = Hodiny;
        u.Click(IDC_NP_EN1264);
        // 15 is the state that a finished calculation leaves and 0 that of a stopped one; the
        // drawing button appears together with 15.
        EXPECT_EQ(15, d.m_nStav);
        EXPECT_TRUE(u.IsVisible(IDC_NP_VYKRES));
        EXPECT_NE("0.000", d.m_Mrizka.GetItemText(1, 16).str());
        u.Click(IDC_NP_ULOZENI);
    }, {SMISENA});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    uzivatel.ExpectBox({.textContains = "Results will be save to drawing list of rooms", .answer = IDYES});
    Ramec()->OnNavrhPodlahovky();

    // The rooms without floor heating first with their heaters, then each
    // floor-heated room with its heaters and its further circuits.
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(6, t.PocetZaznamu());
    // Index 2 is room 101, 3 its heater, 4 the circuit 101-2 and 5 room 103. The expectations
    // below address the records by these places.
    const char* poradi[] = {"102", "102", "101", "101", "101-2", "103"};
    for (int z = 0; z < 6; ++z)
        EXPECT_EQ(poradi[z], CString(t.Hodnota(z, TM_CISLO)).Trim().str()) << z;
    // The design does not own fields 47 and 48, so each value has to travel with its record when
    // the order changes: 7 goes with room 102 from index 2 to 0, 4.5 with room 101 from 0 to 2,
    // and 9 stays with 101-2 at 4.
    EXPECT_DOUBLE_EQ(7.0, CisloTextu(t.Hodnota(0, 47))) << "field 47 of room 102 as read";
    EXPECT_DOUBLE_EQ(4.5, CisloTextu(t.Hodnota(2, 47)));
    EXPECT_DOUBLE_EQ(9.0, CisloTextu(t.Hodnota(4, 48)));
    EXPECT_EQ("ANO", CString(t.Hodnota(4, TM_PODLAHOVKA)).Trim().str());
    EXPECT_EQ("NE", CString(t.Hodnota(1, TM_PODLAHOVKA)).Trim().str());
    EXPECT_EQ("NE", CString(t.Hodnota(3, TM_PODLAHOVKA)).Trim().str());
    EXPECT_DOUBLE_EQ(300.0, CisloTextu(t.Hodnota(3, TM_VYKON)));
    EXPECT_GT(CisloTextu(t.Hodnota(2, TM_ROZTEC)), 0.0);
    EXPECT_DOUBLE_EQ(1200.0, CisloTextu(t.Hodnota(2, TM_ZTRATA))) << "the room row carries the room's loss";

    // The report: five heading lines, then room 101, its second circuit and
    // its heater, and room 103; no room without floor heating.
    std::ifstream protokol(CestaProtokolu(), std::ios::binary);
    std::vector<std::string> radky;
    // The file is read as binary and the first line is matched exactly, so the report must end its
    // lines with a bare LF; a CR would stay on the line and fail the comparison.
    for (std::string r; std::getline(protokol, r);)
        radky.push_back(r);
    ASSERT_EQ(9u, radky.size());
    EXPECT_EQ("Created=>2024-03-05 14:07:09", radky[0]);
    EXPECT_EQ(0u, radky[5].rfind("101       Obývák", 0));
    EXPECT_EQ(0u, radky[6].rfind("101-2                         ", 0));
    // A heater's line leaves number and name blank: 30 spaces, the room temperature, 33 spaces for
    // the columns without a value, and then its 300 W.
    EXPECT_EQ(std::string(30, ' ') + " 20.0" + std::string(6 * 3 + 7 + 8, ' ') + "   300.0", radky[7]);
    EXPECT_EQ(0u, radky[8].rfind("103       Koupelna", 0));
}

TEST_F(Tabulky, TheVirtualHeaterTakesTheUncoveredOutputWithinTheTolerance)
{
    CNavrhPodlahovky d;
    auto m = podlahovka_test::Mistnost(1, 10.0, 60.0);
    CTopnyOkruh* o = m->m_aOkruhy[0];
    o->m_dZtrata = 800.0;
    o->m_dNepokryto = 200.0;
    m->m_dTi = 20.0;
    // The raw pointer stays valid after the move below, because a unique_ptr hands the object over
    // without relocating it.
    CMistPodlahVytap* mistnost = m.get();
    d.Podlahove().push_back(std::move(m));
    uzivatel.ExpectBox("Does  virtual heater enter -   200.0 W?", "Hyko - inquiry", MB_YESNO | MB_ICONQUESTION,
                       IDYES);
    ASSERT_EQ(IDYES, d.VirtualniTeleso(mistnost));
    ASSERT_EQ(1, mistnost->m_aTelesa.GetSize());
    const COtopneTeleso& t = *mistnost->m_aTelesa[0];
    EXPECT_EQ("", t.m_strCisloMistnosti.str());
    // The heater is entered 3 % above the uncovered output: 200 · 1.03 = 206 W.
    EXPECT_DOUBLE_EQ(206.0, t.m_dKryto);
    EXPECT_EQ("virtuální", t.m_strTyp.str());
    EXPECT_EQ("99999999", t.m_strKod.str());
    EXPECT_EQ(0, t.m_nClanky);
    EXPECT_DOUBLE_EQ(1.0, t.m_dFiT);
    EXPECT_EQ("1", o->m_strPopis.str());
    // The current circuit is circuit 0: its loss falls by the cover and rises again.
    EXPECT_DOUBLE_EQ(800.0, o->m_dZtrata);

    // With nothing uncovered the function answers No by itself, so no further box is queued for
    // this call.
    o->m_dNepokryto = 0.0;
    EXPECT_EQ(IDNO, d.VirtualniTeleso(mistnost)) << "nothing uncovered: nothing asked";
}

TEST_F(Tabulky, TheRemedyDialogOffersOnlyTheRemediesThatApply)
{
    // The marginal zone button is enabled while m_bOkrajova is 0 and the tolerance button while
    // m_bTolerance is 1. A preset choice whose button is disabled falls back to 125, the heater:
    // 121 in the second row and 129 in the third. The other presets are kept.
    struct Pripad {
        int okrajova, tolerance, volba;
        bool okrajPovolen, tolerancePovolena;
        int vysledek;
    } pripady[] = {
        {0, 1, 121, true, true, 121},  {0, 0, 121, true, false, 125}, {1, 1, 129, false, true, 125},
        {1, 0, 123, false, false, 123}, {0, 0, 129, true, false, 129}, {1, 1, 131, false, true, 131},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.volba);
        CNepokrytaZtrata d;
        d.m_bOkrajova = p.okrajova;
        d.m_bTolerance = p.tolerance;
        d.m_nVolba = p.volba;
        uzivatel.ExpectModal<CNepokrytaZtrata>([&](CNepokrytaZtrata& dd, User& u) {
            EXPECT_EQ(p.okrajPovolen, u.IsEnabled(IDC_NZ_OKRAJ));
            EXPECT_EQ(p.tolerancePovolena, u.IsEnabled(IDC_NZ_TOLERANCE));
            EXPECT_EQ(p.vysledek, dd.m_nVolba);
            // Maps the choice to its radio button, so that the number and the button checked on
            // the screen are both verified. The click below changes m_nVolba at once, before OK.
            const int id = p.vysledek == 121 ? IDC_NZ_TOLERANCE : p.vysledek == 125 ? IDC_NZ_TELESO
                         : p.vysledek == 123 ? IDC_NZ_KONEC : p.vysledek == 129 ? IDC_NZ_OKRAJ : IDC_NZ_BEZ_ZMEN;
            EXPECT_EQ(BST_CHECKED, u.Checked(id));
            u.Click(IDC_NZ_BEZ_ZMEN);
            EXPECT_EQ(131, dd.m_nVolba);
            u.Click(IDOK);
        });
        EXPECT_EQ(IDOK, d.DoModal());
    }
}

// The remedy offered for a decisive circuit that no spacing covers, with the
// figures worked by hand (tests/data/en1264_rucne.py: kind A, s_u 38 mm,
// λ_u 1.2, R_λ,B 0.08, pipe 17×2 λ 0.22, spacings 0.1 to 0.3): 12 m² at
// 100 W/m² exceed q_G 96.16619477 of the densest spacing; the offer is the
// last spacing, 0.3 m, with q_G 78.13928223: 937.7 W of the 1200 W, 262.3 W
// not covered, an area of 1200 / 78.139 = 15.4 m² would do.
TEST_F(Tabulky, AnUncoveredDecisiveCircuitIsOfferedWhatTheLastSpacingCovers)
{
    UvolniSadyRozteci(theApp.NastaveniPodlahovky.m_aSadyRozteci);
    // A new set arrives holding the default spacings, so they are cleared before the four of this
    // test go in. The settings keep the pointer, and the fixture's TearDown releases it.
    CRoztece* sada = new CRoztece;
    sada->m_aHodnoty.RemoveAll();
    for (double t : {0.1, 0.125, 0.25, 0.3})
        sada->m_aHodnoty.Add(t);
    theApp.NastaveniPodlahovky.m_aSadyRozteci.Add(sada);
    CNavrhPodlahovky d;
    auto m = podlahovka_test::Mistnost(1, 12.0, 100.0);
    m->m_dRLambdaB = 0.08;
    m->m_dSu = 38.0;
    CTopnaTrubka& p = *m->m_aOkruhy[0]->m_pTrubka;
    p.m_dDa = p.m_dDm = 0.017;
    p.m_dLambdaR = p.m_dLambdaM = 0.22;
    CMistPodlahVytap* mistnost = m.get();
    d.Podlahove().push_back(std::move(m));

    CSeznamHodnot qG, dThetaHG, roztece;
    double deltaThetaV = 0.0;
    // The minus sign says that no spacing covers the flux. The magnitude is the limit of the
    // densest spacing, 96.17 against the 100 W/m² asked. qG holds one limit for each of the four
    // spacings, and the last of them is the offer.
    EXPECT_NEAR(-96.16619477, d.m_Data.m_Norma.NavrhRozhodujicihoOkruhu(mistnost, 1, qG, dThetaHG, roztece, deltaThetaV, 1),
                1e-6);
    ASSERT_EQ(4, qG.GetSize());
    const double nabizene = qG[3];
    EXPECT_NEAR(78.13928223, nabizene, 1e-6);
    uzivatel.ExpectModal<CNepokrytaZtrata>([](CNepokrytaZtrata& n, User& u) {
        // 78.13928223 W/m² on 12 m² make 937.67 W, and 1200 − 937.67 leaves the 262.3 W named in
        // the text.
        EXPECT_NEAR(937.6713868, n.m_dPokryto, 1e-5);
        EXPECT_DOUBLE_EQ(1200.0, n.m_dZtrata);
        EXPECT_DOUBLE_EQ(100.0, n.m_dPozadovaneQ);
        EXPECT_DOUBLE_EQ(0.3, n.m_dRoztec);
        EXPECT_NE(-1, u.Text(IDC_NZ_TEXT).Find("In heating circuit: '101'  the heat loss 1200.0 W is possible to "
                                               "cover with the floor heating until the 937.7 W - pipe rising is "
                                               "0.300 [m]. Not cover 262.3 W. Problem could be also low q = 100.0 "
                                               "[W/m2]. There is a possibility to cut the floor heating surface to "
                                               "cca 15.4 [m2]."))
            << u.Text(IDC_NZ_TEXT).str();
        u.Click(IDC_NZ_BEZ_ZMEN);
        u.Click(IDOK);
    });
    // 5 is the answer for going on without changes, while the marginal zone gives 3 in the tests
    // further down. The flux asked of the circuit stays at 100.
    EXPECT_EQ(5, d.ResitNepokryti(mistnost, nabizene, 1, 0.3)) << "continue without changes: the offer stands";
    EXPECT_DOUBLE_EQ(100.0, mistnost->m_aOkruhy[0]->m_dHustotaToku);
}

TEST_F(Tabulky, TheExplanationShowsNoInfiniteAreaWhereNothingIsOffered)
{
    CNepokrytaZtrata d;
    d.m_strOznaceni = "101";
    d.m_dZtrata = 900.0;
    // The area that would do is the loss divided by the offered flux, so an offer of 0 would come
    // out as infinity. With 60 W/m² offered it is 900 / 60 = 15.0 m².
    d.m_dPokryto = 0.0;
    d.m_dNabizeneQ = 0.0;
    d.m_dPozadovaneQ = 75.0;
    d.m_dRoztec = 0.3;
    const std::string text = d.Vysvetleni().str();
    EXPECT_EQ(std::string::npos, text.find("inf")) << text;
    EXPECT_NE(std::string::npos, text.find("Not cover 900.0 W")) << text;
    d.m_dNabizeneQ = 60.0;
    d.m_dPokryto = 600.0;
    EXPECT_NE(std::string::npos, d.Vysvetleni().str().find("cca 15.0 [m2]"));
}

TEST_F(Tabulky, ASpreadAboveFiveKelvinIsAskedAndNoTakesTheDefaults)
{
    Smisena();
    // 40 − 34 = 6 K is past the limit of 5 K, so the calculation asks before it starts on the
    // circuits.
    theApp.NastaveniPodlahovky.m_dTeplotaPrivodu = 40.0;
    theApp.NastaveniPodlahovky.m_dTeplotaZpatecky = 34.0;
    double privod = 0.0;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        // Circuit 1 of the first room is 101-2, so a value above zero means that the supply
        // temperature reached a further circuit and not just the room's first.
        privod = d.Podlahove()[0]->m_aOkruhy[1]->m_dThetaV;
    }, {SMISENA});
    uzivatel.ExpectBox({.text = "Temperature difference 'sigma' couldn´t be higher 5 °K\n (actual value is 6.0 "
                                "°K)!\nAccept actual value ?",
                        .caption = "Hyko - notice",
                        .answer = IDNO});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_GT(privod, 0.0);
}

TEST(SuchySystem, PipeLengthsRoundUpToTheNextHalfMetre)
{
    // The length is the area over the spacing of 0.15 m: 12.35 / 0.15 = 82.33 goes up to 82.5 and
    // 12.4 / 0.15 = 82.67 to 83.0. In binary arithmetic 12.3 / 0.15 lands a hair above 82 and so
    // becomes 82.5, while 12.0 / 0.15 is 80 exactly and stays.
    struct Pripad {
        double plocha, delka;
    } pripady[] = {{12.0, 80.0}, {12.35, 82.5}, {12.4, 83.0}, {12.3, 82.5}, {1.5, 10.0}};
    for (const Pripad& p : pripady)
        EXPECT_DOUBLE_EQ(p.delka, DelkaSuchehoOkruhu(p.plocha / 0.15)) << p.plocha;
}

// Beside the golden report, its figures against the design's own relations,
// worked by hand from the printed values: the flux is the loss over the
// area, the areas add up, every circuit meets the one supply excess
// ΔθV = ΔθH + σ/2 (+ σ²/(12·ΔθH) when σ/ΔθH > 0.5), and the flow is
// A·q·(1 + R_o/R_u + (θi − θu)/(q·R_u))·3600/(4186.8·σ) kg/h.
void OverRadkyProtokolu(const std::string& protokol, const std::map<std::string, std::pair<double, double>>& odpory)
{
    std::istringstream radky(protokol);
    std::vector<double> prebytky;
    for (std::string radek; std::getline(radky, radek);) {
        std::istringstream slova(radek);
        std::vector<std::string> s;
        for (std::string slovo; slova >> slovo;)
            s.push_back(slovo);
        // Headings and heater lines are passed over; a line is checked when its first word is a
        // designation in `odpory`.
        if (s.empty() || !odpory.count(s[0]))
            continue;
        SCOPED_TRACE(radek);
        ASSERT_GE(s.size(), 22u);
        // Words are counted from the end of the line, because a room's name may be several words
        // long and would shift the positions counted from the start.
        auto z = [&](int odKonce) { return std::atof(s[s.size() - odKonce].c_str()); };
        const double ti = z(21), tu = z(18), ztrata = z(17), vse = z(11), okraj = z(10), pobyt = z(9), q = z(8);
        const double sigma = z(3), dThetaH = z(2), mH = z(1);
        EXPECT_NEAR(vse, okraj + pobyt, 0.011);
        EXPECT_NEAR(ztrata / vse, q, 0.006);
        // With σ = 5 and ΔθH = 8 the ratio is 0.625, so the correction applies: 8 + 2.5 + 25 / 96
        // = 10.76 K. With ΔθH = 12 the ratio is 0.42 and the sum stays at 14.5 K.
        double v = dThetaH + sigma / 2.0;
        if (sigma / dThetaH > 0.5)
            v += sigma * sigma / (12.0 * dThetaH);
        prebytky.push_back(v);
        const auto [rO, rU] = odpory.at(s[0]);
        const double prutok = vse * q * (1.0 + rO / rU + (ti - tu) / (q * rU)) * 3600.0 / (4186.8 * sigma);
        EXPECT_NEAR(prutok, mH, mH * 0.005) << "the spread is printed to 0.1 K";
    }
    // Without this count a report in which no line matched would pass with nothing checked. It
    // also stops the loop below from reading an empty vector.
    ASSERT_EQ(odpory.size(), prebytky.size()) << protokol;
    for (double v : prebytky)
        EXPECT_NEAR(prebytky[0], v, 0.05) << "one supply excess for every circuit";
}

// The sample job as a new user finds it: the rooms table of our own export of
// the sample house with two floor-heated rooms, designed by EN 1264 and saved.
TEST_F(Tabulky, TheSampleJobIsDesignedAndSavedAsTheTableAndTheReportSay)
{
    VzorovaTabulka();
    // The suite's own catalogues and lists, as the program finds them after the build.
    hyko_test::NastavHodnotuSady("PathData", std::string(KELVO_SUITE_ROOT) + "/Data");
    hyko_test::NastavHodnotuSady("PathMain", std::string(KELVO_SUITE_ROOT) + "/Main");
    const TabulkaMistnosti pred = Precti();
    // The construction of each floor-heated room as the design used it: R_o above and R_u below the pipes.
    std::map<std::string, std::pair<double, double>> odpory;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        // Collected while the dialog is open, because the rooms belong to it; the flows in the
        // report are recalculated from these figures afterwards. m_dSu is in millimetres, hence
        // the factor 0.001.
        for (const auto& m : d.Podlahove())
            odpory[m->m_strCislo.str()] = {m->m_dSu * 0.001 / m->m_dLambdaUProPrutok + m->m_dRLambdaB + 1.0 / 10.8,
                                           m->m_dRLambdaIz + m->m_dRLambdaStrop + m->m_dRLambdaOmitka +
                                               m->m_dRAlfaStrop};
        d.m_fnCas = Hodiny;
        EXPECT_NE(-1, u.Text(IDC_NP_TRUBKA).Find("[5]")) << u.Text(IDC_NP_TRUBKA).str();
        ASSERT_EQ(3, d.m_Mrizka.GetRowCount()) << "two floor-heated rooms of one circuit each";
        u.Click(IDC_NP_EN1264);
        EXPECT_EQ(15, d.m_nStav);
        for (int r = 1; r <= 2; ++r) {
            EXPECT_GT(CisloTextu(d.m_Mrizka.GetItemText(r, 16)), 0.0) << "a spacing in row " << r;
            EXPECT_GT(CisloTextu(d.m_Mrizka.GetItemText(r, 22)), CisloTextu(d.m_Mrizka.GetItemText(r, 23)));
        }
        const std::string snimek = podlahovka_test::Snimek("floorheating_design.png");
        if (!snimek.empty()) {
            EXPECT_TRUE(u.Screenshot(snimek));
        }
        u.Click(IDC_NP_ULOZENI);
    });
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    uzivatel.ExpectBox({.textContains = "Results will be save to drawing list of rooms", .answer = IDYES});
    Ramec()->OnNavrhPodlahovky();

    // The rooms without floor heating first, each with its heaters, then the
    // floor-heated rooms; as many records as before.
    const TabulkaMistnosti po = Precti();
    ASSERT_EQ(pred.PocetZaznamu(), po.PocetZaznamu());
    std::ifstream protokol(CestaProtokolu(), std::ios::binary);
    std::stringstream text;
    text << protokol.rdbuf();
    std::ifstream vzorProtokolu(std::string(PODLAHOVKA_TESTY_DIR) + "/vzorova_uloha_podlahovka.txt", std::ios::binary);
    std::stringstream ocekavanyProtokol;
    ocekavanyProtokol << vzorProtokolu.rdbuf();
    // This comparison is exact and so depends on the fixed clock and zone. The recalculation after
    // it catches what it cannot: a stored report that was itself refreshed from wrong figures
    // would still match.
    EXPECT_EQ(ocekavanyProtokol.str(), text.str());
    OverRadkyProtokolu(text.str(), odpory);
    // With the variable set, the fresh report is written out as a new expected file even when the
    // comparison above has failed, since EXPECT_EQ does not end the test. The table's expected
    // file is treated the same way below.
    if (const char* kam = std::getenv("PODLAHOVKA_NOVE_VZORY"))
        std::ofstream(std::string(kam) + "/vzorova_uloha_podlahovka.txt", std::ios::binary) << text.str();

    bool dostupny = false;
    // Reads the table with an unrelated DBF reader, so that a mistake shared by the program's own
    // writer and reader still comes to light. With strict decoding a byte that cp1250 does not
    // define is an error. Python counts from 0, so v[0], v[1], v[13] and v[16:46] are the fields
    // 1, 2, 14 and 17 to 46.
    const std::string vystup = hyko_test::SpustPython(
        "import dbfread\n"
        "t = dbfread.DBF('" + CestaTabulky() + "', encoding='cp1250', char_decode_errors='strict')\n"
        "for r in t:\n"
        "    v = list(r.values())\n"
        "    print('|'.join(str(x).strip() for x in [v[0], v[1], v[13]] + v[16:46]))\n",
        dostupny);
    // Skipped this late so that the report has been compared even on a machine without the Python
    // module.
    if (!dostupny)
        GTEST_SKIP() << "python3-dbfread is not installed";
    std::ifstream vzor(std::string(PODLAHOVKA_TESTY_DIR) + "/vzorova_uloha_tabulka.txt", std::ios::binary);
    std::stringstream ocekavany;
    ocekavany << vzor.rdbuf();
    EXPECT_EQ(ocekavany.str(), vystup);
    if (const char* kam = std::getenv("PODLAHOVKA_NOVE_VZORY"))
        std::ofstream(std::string(kam) + "/vzorova_uloha_tabulka.txt", std::ios::binary) << vystup;
}

TEST_F(Tabulky, OverrunLoopsAndFlowsOutsideTheRangeAreListedInOneMessage)
{
    // Hall 201 of 60 m² needs some 200 m of pipe even at the widest default spacing, 60 / 0.300,
    // and so passes 140 m. Room 202 of 12 m² needs about 80 m at 0.150 and stays below.
    Tabulka({
        {{1, "201"}, {2, "Hala"}, {3, "20"}, {4, "3000"}, {14, "ANO"}, {15, "1"}, {16, "60"}, {18, "60"}},
        {{1, "202"}, {2, "Pokoj"}, {3, "20"}, {4, "700"}, {14, "ANO"}, {15, "1"}, {16, "12"}, {18, "12"}},
    });
    std::string zprava;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        const CTopnyOkruh& hala = *d.Podlahove()[0]->m_aOkruhy[0];
        EXPECT_GT(hala.m_dDelkaTrubky, 140.0);
        EXPECT_LE(d.Podlahove()[1]->m_aOkruhy[0]->m_dDelkaTrubky, 140.0);
    });
    // Both lists share one box: 201 stands under the lengths, and the circuits with a wrong flow
    // follow under their own heading. The box comes before the one that reports the calculation
    // done.
    uzivatel.ExpectBox({.textContains = "Null or overrun length of circuit\n201\n\n\nFlow rate is outside tolerance "
                                        "in circuit !\n",
                        .caption = "Hyko - notice",
                        .flags = MB_OK | MB_ICONEXCLAMATION});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    Ramec()->OnNavrhPodlahovky();
}

TEST_F(Tabulky, DrawingAnsweredNoSaysWhatWasSaved)
{
    Smisena();
    // The drawing button also saves the table and the report, without the question that the save
    // button asks. Answering No therefore gives up the drawing alone, and the report is on disk at
    // the end.
    Navrh([](CNavrhPodlahovky&, User& u) {
        u.Click(IDC_NP_EN1264);
        u.Click(IDC_NP_VYKRES);
    }, {SMISENA});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    uzivatel.ExpectBox({.text = "Results will be save to drawing.\nIs drawing open?",
                        .caption = "Hyko - Save results to drawing",
                        .answer = IDNO});
    uzivatel.ExpectBox({.textContains = "The design was saved into the rooms table and into <Podlahovka.txt>",
                        .caption = "Hyko - Save results to drawing"});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_TRUE(std::ifstream(CestaProtokolu()).good());
}

TEST_F(Tabulky, WithoutAWorkingFolderTheReportIsRefused)
{
    Smisena();
    // Cleared after the program has started and before the command runs. The table lies in the
    // job's folder, so its save still succeeds; the report belongs in the working folder and is
    // refused with a message that names the setting.
    hyko_test::NastavHodnotuSady("PathWorking", "");
    Navrh([](CNavrhPodlahovky& d, User&) {
        EXPECT_TRUE(d.UlozDataOMistn());
        EXPECT_FALSE(d.UlozProtokol());
    }, {SMISENA});
    uzivatel.ExpectBox({.textContains = "\"PathWorking\"", .caption = "Hyko - error"});
    Ramec()->OnNavrhPodlahovky();
}

TEST_F(Tabulky, AnAcceptedVirtualHeaterIsWrittenAndTheDialogCloses)
{
    Tabulka({{{1, "301"}, {2, "Pokoj"}, {3, "20"}, {4, "900"}, {14, "ANO"}, {15, "1"}, {16, "10"}, {18, "10"}}});
    Navrh([](CNavrhPodlahovky& d, User& u) {
        // Puts 100 W uncovered on the circuit by hand in place of a calculation. The heater button
        // then offers the virtual heater for the focused row. Yes writes it into the table and
        // ends the dialog from inside, leaving the list of rooms empty, so the rooms must not be
        // used after the click.
        d.Podlahove()[0]->m_aOkruhy[0]->m_dNepokryto = 100.0;
        d.m_Mrizka.SetFocusCell(1, 0);
        u.Click(IDC_NP_TELESO);
        EXPECT_TRUE(d.HasEnded_());
        EXPECT_TRUE(d.Podlahove().empty());
    });
    uzivatel.ExpectBox({.textContains = "virtual heater", .answer = IDYES});
    Ramec()->OnNavrhPodlahovky();
    const TabulkaMistnosti t = Precti();
    // The room and its new heater of 100 · 1.03 = 103 W, marked NE as heater records are.
    ASSERT_EQ(2, t.PocetZaznamu());
    EXPECT_EQ("virtuální", CString(t.Hodnota(1, TM_TEXT)).Trim().str());
    EXPECT_DOUBLE_EQ(103.0, CisloTextu(t.Hodnota(1, TM_VYKON)));
    EXPECT_EQ("NE", CString(t.Hodnota(1, TM_PODLAHOVKA)).Trim().str());
}

// Rooms of kind S only: the dialog is in dry mode.
class SuchaTabulka : public Tabulky {
protected:
    // Both rooms are of kind 4. Room 401 asks 1200 / 15 = 80 W/m² and is the decisive one. `qMale`
    // is the loss of room 402 in watts, not a flux: "100" over its 10 m² gives 10 W/m².
    void Sucha(const char* qMale)
    {
        Tabulka({
            {{1, "401"}, {2, "Obývák"}, {3, "20"}, {4, "1200"}, {14, "ANO"}, {15, "4"}, {16, "15"}, {18, "15"}},
            {{1, "402"}, {2, "Komora"}, {3, "20"}, {4, qMale}, {14, "ANO"}, {15, "4"}, {16, "10"}, {18, "10"}},
        });
    }
};

TEST_F(SuchaTabulka, TheDecisiveRoomFixesTheTemperaturesAndAWeakerRoomIsHeldAboveTheReturnFloor)
{
    Sucha("100");
    Navrh([](CNavrhPodlahovky& d, User& u) {
        EXPECT_TRUE(u.IsEnabled(IDC_NP_SUCHY));
        EXPECT_FALSE(u.IsEnabled(IDC_NP_EN1264));
        EXPECT_FALSE(u.IsEnabled(IDC_NP_TELESO));
        EXPECT_EQ(4, theApp.NastaveniPodlahovky.m_nDruhSoustavy);
        u.Click(IDC_NP_SUCHY);
        EXPECT_EQ(15, d.m_nStav);
        EXPECT_TRUE(u.IsVisible(IDC_NP_VYKRES));
        const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
        // The decisive circuit gets a spread of 5 K, and its supply and return are also stored as
        // the settings' temperatures. Its pipe is 15 m² / 0.15 m = 100 m long.
        const CTopnyOkruh& a = *d.Podlahove()[0]->m_aOkruhy[0];
        EXPECT_DOUBLE_EQ(5.0, a.m_dSigma);
        EXPECT_DOUBLE_EQ(n.m_dTeplotaPrivodu, a.m_dThetaV);
        EXPECT_DOUBLE_EQ(n.m_dTeplotaZpatecky, a.m_dThetaR);
        EXPECT_NEAR(5.0, n.m_dTeplotaPrivodu - n.m_dTeplotaZpatecky, 1e-12);
        EXPECT_DOUBLE_EQ(100.0, a.m_dDelkaTrubky);
        EXPECT_DOUBLE_EQ(0.15, a.m_dRoztec);
        const CTopnyOkruh& b = *d.Podlahove()[1]->m_aOkruhy[0];
        EXPECT_DOUBLE_EQ(25.0, b.m_dThetaR) << "held at Ti + 5 K";
        // The floor on the return temperature warms the water: the room gets
        // more than the 10 W/m2 it asks, and the excess shows as negative.
        EXPECT_GT(b.m_dDeltaThetaH, 10.0);
        // In the dry design m_dDeltaThetaH carries the flux in W/m², so times 10 m² it is the heat
        // given off, which is more than the 100 W asked.
        EXPECT_DOUBLE_EQ(100.0 - b.m_dDeltaThetaH * 10.0, b.m_dNepokryto);
        EXPECT_DOUBLE_EQ(n.m_dTeplotaPrivodu - 25.0, b.m_dSigma);
    });
    // The box names the room whose flow misses the range. A dry calculation ends without the
    // "Calculation done" box of the wet one, so none is queued in the dry tests.
    uzivatel.ExpectBox({.textContains = "Průtok v místnosti<Komora - 402>"});
    Ramec()->OnNavrhPodlahovky();
}

// Figures worked apart from the program (tests/data/suchy_rucne.py) for
// three dry rooms of 20 °C with s_u 25 mm, λ_u 0.9, R_λ,B 0.05 and below the
// plate 0.02 + 0.15 + 1.25 m²K/W: K_o 5.625, K_u 0.6302521008, m 13.30366227,
// E 0.7623544797.
//   401 (decisive, 80 W/m² on 15 m², α 7.5): θF 30.66666667, θm 38.65565508,
//       θV 41.15565508, θR 36.15565508, pipe 100 m, flow 0.05747126437 kg/s
//   402 (40 W/m² on 10 m²): θR 23.5 falls below 25 and is held there:
//       θF 25.60809148, q 56.08091481, σ 16.15565508, flow 0.008312468773,
//       uncovered −160.8091481 W
//   403 (60 W/m² on 10 m²): θF 26, θR 26.82782754, σ 14.32782754, q 60,
//       flow 0.01002790971 kg/s
TEST_F(SuchaTabulka, TheFinModelGivesTheFiguresWorkedByHand)
{
    auto pokoj = [](const char* cislo, const char* ztrata, const char* plocha) {
        // Besides loss and area the record carries the room's construction: field 20 is R_λ,B, 26
        // is s_u in millimetres, 27 is λ_u, and 24, 23 and 22 are the 0.02, 0.15 and 1.25 m²K/W
        // below the plate.
        return std::map<int, std::string>{{1, cislo}, {2, "Pokoj"}, {3, "20"}, {4, ztrata}, {14, "ANO"}, {15, "4"},
                                 {16, plocha}, {18, plocha}, {20, "0.05"}, {22, "1.25"}, {23, "0.15"},
                                 {24, "0.02"}, {26, "25"}, {27, "0.9"}};
    };
    Tabulka({pokoj("401", "1200", "15"), pokoj("402", "400", "10"), pokoj("403", "600", "10")});
    Navrh([](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_SUCHY);
        ASSERT_EQ(15, d.m_nStav);
        // The tolerance is one part in a million of the expected value, within the ten digits of
        // the hand figures. Without fabs it would be negative for the excess of room 402 and no
        // value could pass.
        auto blizko = [](double ocekavano, double skutecne, const char* co) {
            EXPECT_NEAR(ocekavano, skutecne, std::fabs(ocekavano) * 1e-6) << co;
        };
        const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
        const CTopnyOkruh& a = *d.Podlahove()[0]->m_aOkruhy[0];
        blizko(41.15565508, n.m_dTeplotaPrivodu, "settings' supply");
        blizko(36.15565508, n.m_dTeplotaZpatecky, "settings' return");
        blizko(41.15565508, a.m_dThetaV, "401 theta_V");
        blizko(36.15565508, a.m_dThetaR, "401 theta_R");
        blizko(30.66666667, a.m_dTFm, "401 theta_F");
        blizko(0.05747126437, a.m_dPrutok, "401 flow");
        EXPECT_DOUBLE_EQ(100.0, a.m_dDelkaTrubky);
        // Holding the return at 25 °C sets the rest: the spread is 41.15565508 − 25 = 16.15565508
        // K, and 400 − 10 · 56.08091481 leaves −160.809 W.
        const CTopnyOkruh& b = *d.Podlahove()[1]->m_aOkruhy[0];
        EXPECT_DOUBLE_EQ(25.0, b.m_dThetaR);
        blizko(25.60809148, b.m_dTFm, "402 theta_F");
        blizko(56.08091481, b.m_dDeltaThetaH, "402 flux");
        blizko(16.15565508, b.m_dSigma, "402 sigma");
        blizko(0.008312468773, b.m_dPrutok, "402 flow");
        blizko(-160.8091481, b.m_dNepokryto, "402 excess");
        const CTopnyOkruh& c = *d.Podlahove()[2]->m_aOkruhy[0];
        blizko(26.0, c.m_dTFm, "403 theta_F");
        blizko(26.82782754, c.m_dThetaR, "403 theta_R");
        blizko(14.32782754, c.m_dSigma, "403 sigma");
        blizko(60.0, c.m_dDeltaThetaH, "403 flux");
        blizko(0.01002790971, c.m_dPrutok, "403 flow");
    });
    // 0.008312468773 kg/s is 0.4987 l/min, just under the smallest flow of 0.5 l/min, so the room
    // is reported although the text rounds to 0.50. Room 401 with 3.45 l/min and room 403 with
    // 0.60 l/min lie inside the range and bring no box.
    uzivatel.ExpectBox({.textContains = "Průtok v místnosti<Pokoj - 402> je 0.50 [l/min]"});
    Ramec()->OnNavrhPodlahovky();
}

TEST_F(SuchaTabulka, WithoutAnyHeatFluxTheDrySystemHasNothingToDesignFrom)
{
    Tabulka({{{1, "401"}, {2, "Sklad"}, {3, "20"}, {4, "0"}, {14, "ANO"}, {15, "4"}, {16, "15"}, {18, "15"}}});
    Navrh([](CNavrhPodlahovky& d, User& u) {
        // A loss of 0 W means a flux of 0, so no room can be decisive and no supply temperature
        // follows. The state stays at 0 and the drawing button stays hidden.
        u.Click(IDC_NP_SUCHY);
        EXPECT_EQ(0, d.m_nStav);
        EXPECT_FALSE(u.IsVisible(IDC_NP_VYKRES));
    });
    uzivatel.ExpectBox({.textContains = "No circuit has a heat flux above zero", .caption = "Hyko - error"});
    Ramec()->OnNavrhPodlahovky();
}

TEST_F(Tabulky, ADesignationThatWouldBreakTheDrawingsStringIsNotSent)
{
    CNavrhPodlahovky d;
    auto m = podlahovka_test::Mistnost(1, 10.0, 60.0);
    // The drawing receives the designation between double quotes, as the USERS5 line in the
    // marginal zone test has it, so a quote inside would end the string early. The circuit is
    // refused with a message, yet the answer is 3 as for a zone that was sent, and the list of
    // rooms is emptied.
    m->m_aOkruhy[0]->m_strOznaceni = "1\"2";
    CMistPodlahVytap* mistnost = m.get();
    d.Podlahove().push_back(std::move(m));
    uzivatel.ExpectModal<CNepokrytaZtrata>([](CNepokrytaZtrata& dd, User& u) {
        EXPECT_EQ("1\"2", dd.m_strOznaceni.str());
        u.Click(IDC_NZ_OKRAJ);
        u.Click(IDOK);
    });
    uzivatel.ExpectBox({.textContains = "'1\"2' holds a '\"' or a '\\'", .caption = "Hyko - error"});
    EXPECT_EQ(3, d.ResitNepokryti(mistnost, 50.0, 1, 0.3));
    EXPECT_TRUE(d.Podlahove().empty()) << "the design dialog closes as Storno does";
}

TEST_F(Tabulky, TheHeaterButtonOpensTheHeaterDesignOnTheFocusedRoom)
{
    Smisena();
    Navrh([](CNavrhPodlahovky& d, User& u) {
        // Row 2 is the further circuit 101-2, not the first row of a room. Both windows that the
        // click opens are answered by expectations queued below, before the command runs.
        d.m_Mrizka.SetFocusCell(2, 3);
        u.Click(IDC_NP_TELESO);
        EXPECT_FALSE(d.HasEnded_()) << "the heater design ended without rewriting the table";
    }, {SMISENA});
    std::string cesta;
    // The lists of the heater catalogues. The catalogue choice opens at once
    // only for a room to preselect.
    std::ofstream(m_main + "/Tp_pud/Tp_pud13.En.txt", std::ios::binary) << "Panels\r\n";
    std::ofstream(m_main + "/Tp_pud/Tp_pud12.Cz.txt", std::ios::binary) << "IQD_73521\r\n";
    // Queued ahead of the heater design, because the catalogue choice opens while that dialog is
    // starting and has to be closed before the user's part in it begins.
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) { u.End(IDCANCEL); });
    uzivatel.ExpectModal<CNavrhTeles>([&](CNavrhTeles& t, User& u) {
        cesta = t.m_strCesta.str();
        u.End(IDCANCEL);
    });
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(CestaTabulky(), cesta);
}

TEST_F(SuchaTabulka, ARoomWhoseReturnCannotStayBelowTheSupplyIsLeftOutWithAMessage)
{
    // Room 402 is at 40 °C, so its return is held at 45 °C or more. The supply follows room 401,
    // which asks a mere 300 / 15 = 20 W/m² at 20 °C, and stays too low for that.
    Tabulka({
        {{1, "401"}, {2, "Obývák"}, {3, "20"}, {4, "300"}, {14, "ANO"}, {15, "4"}, {16, "15"}, {18, "15"}},
        {{1, "402"}, {2, "Sauna"}, {3, "40"}, {4, "100"}, {14, "ANO"}, {15, "4"}, {16, "10"}, {18, "10"}},
    });
    Navrh([](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_SUCHY);
        EXPECT_EQ(15, d.m_nStav) << "the other rooms are designed";
    });
    uzivatel.ExpectBox({.textContains = "Room 402 (Sauna)", .caption = "Hyko - error"});
    Ramec()->OnNavrhPodlahovky();
}

// Where the folder's modes bind, as they do for an ordinary user.
KELVO_CHILD_MAIN(ZapisDoSlozkyJenProCteni)
{
    // Root may write into a folder whatever its mode, so the process first gives that right up;
    // otherwise the save would succeed and the test would say nothing.
    if (!kelvo::testing::GiveUpRootFileRights())
        return 1;
    std::vector<std::string> zpravy;
    // The child has no scripted user, so the boxes are collected here and answered with OK.
    // Exactly one is accepted, the one about the failed write, so loading the table has to stay
    // silent.
    SetMessageBoxService([&](const MessageBoxRequest& r) {
        zpravy.push_back(r.text.str());
        return IDOK;
    });
    CNavrhPodlahovky d;
    if (!d.NactiDataOMistn(argv[1]))
        return 2;
    if (d.UlozDataOMistn())
        return 3;
    if (zpravy.size() != 1 || zpravy[0].find("could not be written") == std::string::npos)
        return 4;
    return 0;
}

TEST_F(Tabulky, AReadOnlyFolderLeavesTheTableAsItWas)
{
    Smisena();
    const std::string pred = hyko_test::Obsah(CestaTabulky());
    const std::string slozka = m_projekty + "/RD1";
    ::chmod(slozka.c_str(), 0500);
    // Mode 0500 lets the folder be read and entered but nothing be created, renamed or removed in
    // it, while the table's own mode is unchanged. A save that wrote straight into the existing
    // file would therefore pass, and the child would answer 3. The mode is put back afterwards so
    // that the folder can be used and removed again.
    EXPECT_EQ(0, kelvo::testing::RunChild("ZapisDoSlozkyJenProCteni", {CestaTabulky()}))
        << "1: could not run as an ordinary user, 2: the table did not load, 3: the write passed, 4: not one "
           "message that it failed";
    ::chmod(slozka.c_str(), 0700);
    EXPECT_EQ(pred, hyko_test::Obsah(CestaTabulky()));
}

TEST_F(Tabulky, ByUserKeepsTheStateAndLeavesEn1264DisabledForTheNextOpening)
{
    Smisena();
    Navrh([](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        ASSERT_TRUE(u.IsVisible(IDC_NP_UZIVATEL));
        // Set back by hand to tell two cases apart: had By user marked a calculation as finished,
        // the state would be 15 again and the right click would open the manual changes instead of
        // the box expected below.
        d.m_nStav = 0;
        u.Click(IDC_NP_UZIVATEL);
        EXPECT_EQ(0, d.m_nStav) << "By user does not finish a calculation for the manual changes";
        EXPECT_FALSE(u.IsEnabled(IDC_NP_EN1264));
        gridtest::RightClick(d.m_Mrizka, 1, 2);
    }, {SMISENA});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    // By user opens the settings once more from within the design dialog, so a second confirmation
    // is queued here beside the one in the helper.
    uzivatel.ExpectModal<CNastaveniPodlahovky>([](CNastaveniPodlahovky&, User& u) { u.Click(IDOK); });
    uzivatel.ExpectBox({.text = "Manually changes are possible after calculation."});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(1, theApp.NastaveniPodlahovky.m_nRezimNavrhu);

    // m_nRezimNavrhu stays at 1 in the program's settings, outside the dialog, so a new design
    // dialog opens with the EN 1264 button disabled. The helper queues the settings and the notice
    // again for this second run.
    Navrh([](CNavrhPodlahovky&, User& u) { EXPECT_FALSE(u.IsEnabled(IDC_NP_EN1264)); }, {SMISENA});
    Ramec()->OnNavrhPodlahovky();
}

TEST_F(Tabulky, TheRightClickAfterACalculationSavesTheDesignFirst)
{
    Smisena();
    Navrh([](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        // The table and the report are written without a question before the manual changes open.
        // Cancelling those does not take the save back, so the rewritten table is found on disk
        // afterwards.
        gridtest::RightClick(d.m_Mrizka, 2, 2);
    }, {SMISENA});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    uzivatel.ExpectModal<CRucniZmeny>([](CRucniZmeny&, User& u) { u.Click(IDCANCEL); });
    Ramec()->OnNavrhPodlahovky();
    EXPECT_TRUE(std::ifstream(CestaProtokolu()).good());
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(6, t.PocetZaznamu());
    EXPECT_EQ("102", CString(t.Hodnota(0, TM_CISLO)).Trim().str()) << "rewritten in the design's order";
}

// A flux no spacing reaches: the remedies are offered for the decisive
// circuit, and closing them stops the design instead of going on with a
// supply temperature of an earlier run.
TEST_F(Tabulky, ClosingTheRemediesOfTheDecisiveCircuitStopsTheDesign)
{
    Tabulka({{{1, "501"}, {2, "Zimní zahrada"}, {3, "20"}, {4, "3000"}, {14, "ANO"}, {15, "1"}, {16, "10"},
              {18, "10"}}});
    // -1 stands for a callback that did not run, so a final 0 can come from nowhere but the
    // dialog's own state.
    int stav = -1;
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        stav = d.m_nStav;
        EXPECT_FALSE(u.IsVisible(IDC_NP_VYKRES));
    });
    // 3000 W on 10 m² are 300 W/m², so the floor temperature is questioned first. It takes Yes to
    // get as far as the remedies; with No the design stops here, as in the test of the declined
    // temperature below.
    uzivatel.ExpectBox({.textContains = "Floor temperature of circiut 501 is Tf=", .caption = "Hyko - error",
                        .answer = IDYES});
    uzivatel.ExpectModal<CNepokrytaZtrata>([](CNepokrytaZtrata& z, User& u) {
        EXPECT_EQ("501", z.m_strOznaceni.str());
        EXPECT_DOUBLE_EQ(3000.0, z.m_dZtrata);
        EXPECT_LT(z.m_dPokryto, 3000.0);
        EXPECT_NE(std::string::npos, u.Text(IDC_NZ_TEXT).str().find("Not cover")) << u.Text(IDC_NZ_TEXT).str();
        u.Click(IDCANCEL);
    });
    uzivatel.ExpectBox({.text = "Calculation didn't done !!", .caption = "Hyko - error"});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(0, stav);
}

TEST_F(Tabulky, TheMarginalZoneIsAskedOfTheDrawingWithTheCircuitsDesignation)
{
    const std::string zaznam = kelvo::testing::WorkDir() + "/cad.txt";
    // With this variable set, what is meant for the drawing program ends up in the named file,
    // where the test can read it back.
    setenv("KELVO_CAD_ZAZNAM", zaznam.c_str(), 1);
    theApp.m_nTypCAD = CAD_ACAD15;
    CNavrhPodlahovky d;
    auto m = podlahovka_test::Mistnost(1, 10.0, 60.0);
    m->m_aOkruhy[0]->m_strOznaceni = "1.05-2";
    CMistPodlahVytap* mistnost = m.get();
    d.Podlahove().push_back(std::move(m));
    uzivatel.ExpectModal<CNepokrytaZtrata>([](CNepokrytaZtrata&, User& u) {
        // This button puts the designation into USERS5 and then sends the command ending in _II.
        // Dot and dash in "1.05-2" go through unchanged, and the answer is 3.
        u.Click(IDC_NZ_OKRAJ_DALSI);
        u.Click(IDOK);
    });
    EXPECT_EQ(3, d.ResitNepokryti(mistnost, 50.0, 1, 0.3));
    // Cleared again so that later tests in the same process do not record into this file.
    unsetenv("KELVO_CAD_ZAZNAM");
    EXPECT_EQ("USERS5=\"1.05-2\"\nnacti_okraj_plochu_z_vykresu_II \n", hyko_test::Obsah(zaznam));
}

TEST_F(Tabulky, ADeclinedFloorTemperatureStopsTheDesignOnItsRow)
{
    Tabulka({{{1, "500"}, {2, "Pokoj"}, {3, "20"}, {4, "600"}, {14, "ANO"}, {15, "1"}, {16, "12"}, {18, "12"}},
             {{1, "501"}, {2, "Zimní zahrada"}, {3, "20"}, {4, "3000"}, {14, "ANO"}, {15, "1"}, {16, "10"},
              {18, "10"}}});
    Navrh([](CNavrhPodlahovky& d, User& u) {
        u.Click(IDC_NP_EN1264);
        // Room 500 asks 50 W/m² and passes; room 501 asks 300 W/m² and stops the design. Its whole
        // row, columns 0 to 24, is left selected to point the user to it, and after No the
        // remedies are not offered.
        EXPECT_EQ(CCellRange(2, 0, 2, 24), d.m_Mrizka.GetSelectedRange());
        EXPECT_EQ(0, d.m_nStav);
    });
    uzivatel.ExpectBox({.textContains = "Floor temperature of circiut 501 is Tf=", .caption = "Hyko - error",
                        .flags = MB_YESNO | MB_ICONEXCLAMATION, .answer = IDNO});
    uzivatel.ExpectBox({.text = "Calculation didn't done !!", .caption = "Hyko - error"});
    Ramec()->OnNavrhPodlahovky();
}

TEST_F(Tabulky, TheSystemButtonEditsTheFocusedRoomsConstructionAndOkShowsItInTheGrid)
{
    Smisena();
    Navrh([&](CNavrhPodlahovky& d, User& u) {
        ASSERT_EQ(CString("101"), d.m_Mrizka.GetItemText(1, 0));
        // Column 10 carries the kind of the room as a number: 1 now, and 2 once page B has been
        // set and confirmed.
        ASSERT_EQ(CString("1"), d.m_Mrizka.GetItemText(1, 10));
        // Cancel changes nothing.
        uzivatel.ExpectModal<CParametrySoustavy>([](CParametrySoustavy& p, User& pu) {
            EXPECT_EQ(1, p.m_Soustava.m_nTyp);
            pu.End(IDCANCEL);
        });
        // Each visit is expected just before the click that opens it, so the same button can be
        // answered with Cancel first and with OK afterwards.
        d.m_Mrizka.SetFocusCell(1, 3);
        u.Click(IDC_NP_SOUSTAVA);
        EXPECT_EQ(CString("1"), d.m_Mrizka.GetItemText(1, 10));
        // "Set" on page B and OK make the room one of kind B.
        uzivatel.ExpectModal<CParametrySoustavy>([](CParametrySoustavy& p, User& pu) {
            // Page B is tab 1. The page is a window of its own, so its button needs a User bound
            // to the page and not the one that acts on the dialog.
            p.m_Soustava.ClickTab_(1);
            User b(p.m_TypB);
            b.Click(IDC_B_NASTAV);
            pu.End(IDOK);
        });
        u.Click(IDC_NP_SOUSTAVA);
        EXPECT_EQ(CString("2"), d.m_Mrizka.GetItemText(1, 10));
    }, {SMISENA});
    Ramec()->OnNavrhPodlahovky();
}

// Room 601 decides the supply temperature; room 602 under a carpet cannot be
// covered by it, and "continue without changes" adopts an offer whose spread
// is negative: a return above the supply and a backward flow.
TEST_F(Tabulky, ARoomLeftWithAnImpossibleCircuitKeepsItsRowsAndTheSaveNamesIt)
{
    Tabulka({{{1, "601"}, {2, "Pokoj"}, {3, "20"}, {4, "1000"}, {14, "ANO"}, {15, "1"}, {16, "12"}, {18, "12"}},
             {{1, "602"}, {2, "Ložnice"}, {3, "20"}, {4, "1000"}, {14, "ANO"}, {15, "1"}, {16, "12"}, {18, "12"},
              {20, "0.1"}, {37, "0.15"}, {40, "37.5"}, {41, "32.5"}, {42, "5"}, {46, "0.035"}}});
    const TabulkaMistnosti pred = Precti();
    Navrh([](CNavrhPodlahovky& d, User& u) {
        d.m_fnCas = Hodiny;
        u.Click(IDC_NP_EN1264);
        // A return above the supply makes the spread negative, and the flow, which is divided by
        // the spread, turns negative with it. The calculation still ends as done, so it falls to
        // the save to hold such a room back.
        const CTopnyOkruh& o = *d.Podlahove()[1]->m_aOkruhy[0];
        EXPECT_GT(o.m_dThetaR, o.m_dThetaV) << "the offer taken is impossible";
        EXPECT_LT(o.m_dPrutok, 0.0);
        u.Click(IDC_NP_ULOZENI);
    });
    uzivatel.ExpectModal<CNepokrytaZtrata>([](CNepokrytaZtrata& z, User& u) {
        EXPECT_EQ("602", z.m_strOznaceni.str());
        u.Click(IDC_NZ_BEZ_ZMEN);
        u.Click(IDOK);
    });
    uzivatel.ExpectBox({.textContains = "Null or overrun length of circuit"});
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    uzivatel.ExpectBox({.textContains = "Results will be save to drawing list of rooms", .answer = IDYES});
    uzivatel.ExpectBox({.textContains = "These rooms are not designed", .caption = "Hyko - notice"});
    Ramec()->OnNavrhPodlahovky();
    // The notice about undesigned rooms must have come, and come last, since its text is taken
    // from the back of the list. The line breaks around 602 make sure that it is the first room
    // listed and stands on a line of its own.
    EXPECT_EQ(0u, uzivatel.Pending());
    ASSERT_FALSE(uzivatel.Boxes().empty());
    EXPECT_NE(std::string::npos, uzivatel.Boxes().back().text.str().find(":\n602\n"));

    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(2, t.PocetZaznamu());
    // Fields count from 1. Room 602 must keep the text that was read in each field, while room 601
    // gets its new temperatures and a positive flow: one impossible room does not hold up the save
    // of the other.
    for (int pole = 1; pole <= pred.PocetPoli(); ++pole)
        EXPECT_EQ(pred.Hodnota(1, pole).str(), t.Hodnota(1, pole).str()) << "room 602, field " << pole;
    EXPECT_LT(CisloTextu(t.Hodnota(0, TM_TEPLOTA_ZPATECKY)), CisloTextu(t.Hodnota(0, TM_TEPLOTA_PRIVODU)));
    EXPECT_GT(CisloTextu(t.Hodnota(0, TM_HMOTNOSTNI_TOK)), 0.0);

    std::ifstream protokol(CestaProtokolu(), std::ios::binary);
    std::stringstream text;
    text << protokol.rdbuf();
    // The report keeps a line for the room as well, with a remark in place of its figures.
    EXPECT_NE(std::string::npos, text.str().find("\n602       Ložnice              not designed\n")) << text.str();
}

namespace {

// The picture of a static beside a field, to the right of it on its row.
CRect ObrazekZa(CWnd& dlg, int pole)
{
    CRect p;
    dlg.GetDlgItem(pole)->GetWindowRect(&p);
    for (CWnd* c = dlg.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        auto* s = dynamic_cast<CStatic*>(c);
        CRect r;
        c->GetWindowRect(&r);
        if (s && s->GetBitmap() && r.left >= p.right && r.top < p.CenterPoint().y && r.bottom > p.CenterPoint().y) {
            dlg.ScreenToClient(&r);
            return r;
        }
    }
    return CRect();
}

// Both checks compare against an empty list, so a failure prints what lies off the screen or which
// texts are cut.
void NaObrazovce(CWnd& okno)
{
    EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::OffTheScreen(okno));
    std::vector<std::string> orezane;
    for (const CString& s : AfxClippedTexts_(&okno))
        orezane.push_back(s.str());
    EXPECT_EQ(std::vector<std::string>{}, orezane);
}

}  // namespace

// On the smallest screen the suite is made for, the settings, the design, the
// construction of a room and the heater design open inside it with every text
// whole; the settings show their three temperature pictures beside the fields
// and the design's grid has the room of several rows.
TEST_F(Tabulky, TheDesignsDialogsFitASmallScreen)
{
    Smisena();
    std::ofstream(m_main + "/Tp_pud/Tp_pud13.En.txt", std::ios::binary) << "Panels\r\n";
    std::ofstream(m_main + "/Tp_pud/Tp_pud12.Cz.txt", std::ios::binary) << "IQD_73521\r\n";
    // The steps are queued one by one here instead of through Navrh, because the settings dialog
    // is itself examined before it is confirmed.
    uzivatel.ExpectModal<CNastaveniPodlahovky>([](CNastaveniPodlahovky& d, User& u) {
        NaObrazovce(d);
        // Supply: a red pipe; return: a blue one; their difference: red above blue.
        const CRect privod = ObrazekZa(d, IDC_PN_PRIVOD), zpatecka = ObrazekZa(d, IDC_PN_ZPATECKA),
                    spad = ObrazekZa(d, IDC_PN_SPAD);
        ASSERT_FALSE(privod.IsRectEmpty());
        ASSERT_FALSE(zpatecka.IsRectEmpty());
        ASSERT_FALSE(spad.IsRectEmpty());
        // x and y are a point in a picture 16 pixels high. The static may be taller, with the
        // picture centred in it, so half of the spare height is added: in a static of 20 pixels, y
        // = 8 lies 2 + 8 pixels below its top.
        auto bod = [&](const CRect& r, int x, int y) {
            return u.ColourAt(0, {r.left + x, r.top + (r.Height() - 16) / 2 + y});
        };
        EXPECT_EQ(RGB(0xC0, 0x30, 0x20), bod(privod, 12, 8));
        EXPECT_EQ(RGB(0x20, 0x50, 0xB0), bod(zpatecka, 16, 8));
        EXPECT_EQ(RGB(0xC0, 0x30, 0x20), bod(spad, 10, 2));
        EXPECT_EQ(RGB(0x20, 0x50, 0xB0), bod(spad, 10, 12));
        u.Click(IDOK);
    });
    uzivatel.ExpectBox(SMISENA);
    uzivatel.ExpectModal<CNavrhPodlahovky>([&](CNavrhPodlahovky& d, User& u) {
        NaObrazovce(d);
        CRect mrizka;
        d.m_Mrizka.GetWindowRect(&mrizka);
        // The height of the heading row is the measure: heading and results together must have
        // room for more than six such rows.
        EXPECT_GT(mrizka.Height(), 6 * d.m_Mrizka.GetRowHeight(0)) << "several rows of results";
        uzivatel.ExpectModal<CParametrySoustavy>([](CParametrySoustavy& p, User& pu) {
            NaObrazovce(p);
            pu.End(IDCANCEL);
        });
        d.m_Mrizka.SetFocusCell(1, 3);
        u.Click(IDC_NP_SOUSTAVA);
        uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& vu) { vu.End(IDCANCEL); });
        uzivatel.ExpectModal<CNavrhTeles>([](CNavrhTeles& t, User& tu) {
            NaObrazovce(t);
            // The pair of temperatures is a short text: its field does not take the row.
            CRect pole, okno;
            t.GetDlgItem(IDC_TEPLOTNI_SPAD)->GetWindowRect(&pole);
            t.GetWindowRect(&okno);
            EXPECT_LT(pole.Width(), okno.Width() / 4);
            tu.End(IDCANCEL);
        });
        d.m_Mrizka.SetFocusCell(2, 3);
        u.Click(IDC_NP_TELESO);
        u.End(IDCANCEL);
    });
    Ramec()->OnNavrhPodlahovky();
}

// Every dialog of the design as the user reaches it, looked at on the screen
// (painted, within it, every text whole): the settings, the design with the
// construction of a room on each of its four pages, the heater design on a
// room with its catalogue choice, the manual changes after a calculation; the
// remedies of a circuit no spacing covers; the manual changes of the dry
// system. The boxes on the way are shown and looked at too.
TEST_F(Tabulky, EveryDialogOfTheDesignIsPaintedOnTheScreenWithEveryTextWhole)
{
    int schranek = 0;
    // Each box that comes up is looked at under a running number, and the total is compared at the
    // end of the test.
    uzivatel.ShowBoxes([&] { kelvo::testing::CheckFrontWindow("hyko-podlahovka-zprava-" + std::to_string(++schranek)); });
    Smisena();
    std::ofstream(m_main + "/Tp_pud/Tp_pud13.En.txt", std::ios::binary) << "Panels\r\n";
    std::ofstream(m_main + "/Tp_pud/Tp_pud12.Cz.txt", std::ios::binary) << "IQD_73521\r\n";
    Prohlidni<CNastaveniPodlahovky>("podlahovka-nastaveni", [](CNastaveniPodlahovky&, User& u) { u.Click(IDOK); });
    uzivatel.ExpectBox(SMISENA);
    Prohlidni<CNavrhPodlahovky>("podlahovka-navrh", [this](CNavrhPodlahovky& d, User& u) {
        Prohlidni<CParametrySoustavy>("podlahovka-soustava", [](CParametrySoustavy& p, User& pu) {
            const char* const druhy[] = {"a", "b", "c", "s"};
            for (int i = 0; i < 4; ++i) {
                p.m_Soustava.ClickTab_(i);
                kelvo::testing::CheckShownWindow(p, std::string("hyko-podlahovka-soustava-") + druhy[i]);
                // The page lies in the frame below the room and its circuits, not over them.
                CRect ramec, stranka;
                p.GetDlgItem(IDC_SOUSTAVA_RAMEC)->GetWindowRect(&ramec);
                p.m_Soustava.GetPage(i)->GetWindowRect(&stranka);
                // One pixel of slack is left at the top and at the bottom. The intersection alone
                // would also accept a page that overlaps the frame but reaches up over the rows
                // above it.
                EXPECT_TRUE(CRect().IntersectRect(ramec, stranka) && stranka.top >= ramec.top - 1 &&
                            stranka.bottom <= ramec.bottom + 1)
                    << druhy[i];
            }
            pu.End(IDCANCEL);
        });
        d.m_Mrizka.SetFocusCell(1, 3);
        u.Click(IDC_NP_SOUSTAVA);
        Prohlidni<CVyberDatabaze>("podlahovka-katalog-teles");
        Prohlidni<CNavrhTeles>("podlahovka-navrh-teles");
        d.m_Mrizka.SetFocusCell(2, 3);
        u.Click(IDC_NP_TELESO);
        uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
        u.Click(IDC_NP_EN1264);
        // The right click saves the design before it opens this dialog, so the table on disk has
        // been rewritten by now. The next part of the test puts a fresh one in its place.
        Prohlidni<CRucniZmeny>("podlahovka-rucni-zmeny");
        gridtest::RightClick(d.m_Mrizka, 2, 2);
        u.End(IDOK);
    });
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(0u, uzivatel.Pending());

    Tabulka({{{1, "501"}, {2, "Zimní zahrada"}, {3, "20"}, {4, "3000"}, {14, "ANO"}, {15, "1"}, {16, "10"},
              {18, "10"}}});
    Navrh([](CNavrhPodlahovky&, User& u) { u.Click(IDC_NP_EN1264); });
    // Yes to the floor temperature leads on to the remedies. No choice is made there, so the
    // design ends with the box that it was not done.
    uzivatel.ExpectBox({.textContains = "Floor temperature of circiut 501 is Tf=", .answer = IDYES});
    Prohlidni<CNepokrytaZtrata>("podlahovka-nepokryta-ztrata");
    uzivatel.ExpectBox({.text = "Calculation didn't done !!", .caption = "Hyko - error"});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(0u, uzivatel.Pending());

    Tabulka({
        {{1, "201"}, {2, "Koupelna"}, {3, "24"}, {4, "400"}, {14, "ANO"}, {15, "4"}, {16, "6"}, {18, "6"}},
        {{1, "202"}, {2, "Pokoj"}, {3, "20"}, {4, "900"}, {14, "ANO"}, {15, "4"}, {16, "10"}, {18, "10"}},
    });
    Navrh([](CNavrhPodlahovky& d, User& u) {
        // Two rooms of kind 4 put the dialog into dry mode, where the right click after a
        // calculation opens CRucniZmenySuchy in place of CRucniZmeny.
        u.Click(IDC_NP_SUCHY);
        gridtest::RightClick(d.m_Mrizka, 1, 2);
    });
    uzivatel.ExpectBox({.text = "Upravuji suchý systém"});
    Prohlidni<CRucniZmenySuchy>("podlahovka-rucni-zmeny-suchy");
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(0u, uzivatel.Pending());
    // The mixed project, the calculation done, the floor temperature, the calculation not done and
    // the dry system's notice: five boxes over the three runs.
    EXPECT_EQ(5, schranek);
}
