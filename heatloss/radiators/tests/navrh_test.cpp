// The heater design: the rooms table as a list, the design temperature pair,
// double click and Delete, and the rewrite of the table on OK.
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include <gtest/gtest.h>

#include "heatloss/core/resource.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/teleso_dialogy.h"
#include "platform/testing/environment.h"
#include "teleso_test_support.h"

using kelvo::testing::User;

namespace {

// Drives the heater design through the frame's menu command with a scripted user. A test fills the
// rooms table and queues its expectations before the command runs, because the script acts only
// while the modal dialog is up. Expectations stand in the order in which the user can act on the
// windows: a box asked during opening goes before the heater design, one raised by the script goes
// after it.
class NavrhTest : public TelesaTest {
protected:
    // `skript` as the user of the heater design; the dialogs and boxes it
    // opens are expected after it, then Otevri() runs command 32794.
    void Navrh(std::function<void(CNavrhTeles&, User&)> skript)
    {
        uzivatel.ExpectModal<CNavrhTeles>(std::move(skript));
    }
    void Otevri()
    {
        // A failed assertion leaves only this method, and the test body goes on. The check after
        // it shows that every queued dialog and box really turned up.
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
        EXPECT_EQ(0, uzivatel.Pending());
    }
    static void Vyber(CNavrhTeles& d, const std::vector<int>& radky)
    {
        // Clears the earlier selection first, so that exactly the rows in `radky` end up selected.
        for (int r = 0; r < d.m_Seznam.GetItemCount(); ++r)
            d.m_Seznam.SetItemState(r, 0, LVIS_SELECTED);
        for (int r : radky)
            d.m_Seznam.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }
    static void Smaz(User& u)
    {
        // The key press needs the focus on the list, as Delete is meant for its selected rows.
        u.Focus(IDC_SEZNAM_TELES);
        u.Key(VK_DELETE);
    }
};

// Reads cells, headings, widths and helper results inside the script, while the list exists. The
// table's bytes are taken before the dialog opens and compared after Cancel, since looking at the
// list must write nothing.
TEST_F(NavrhTest, TheListShowsEveryRecordWithItsVisibleAndHiddenColumns)
{
    VychoziTabulka();
    const std::string puvodni = hyko_test::Obsah(CestaTabulky());
    Navrh([](CNavrhTeles& d, User& u) {
        CListCtrl& s = d.m_Seznam;
        ASSERT_EQ(4, s.GetItemCount());
        // Column c shows field c + 1 of the record, so the 46 fields fill columns 0 to 45. The
        // supply temperature, field 40, is thus column 39, and the floor-heating mark, field 14,
        // is the hidden column 13.
        ASSERT_EQ(46, s.GetColumnCount_());
        EXPECT_EQ(CString("101"), s.GetItemText(0, 0));
        EXPECT_EQ(CString("20"), s.GetItemText(3, 2));  // 20.5 shows as a whole degree
        EXPECT_EQ(CString("   1000.0"), s.GetItemText(0, 3));
        EXPECT_EQ(CString("    300.0"), s.GetItemText(1, 4));
        EXPECT_EQ(CString(""), s.GetItemText(1, 8));  // a factor of 0 shows empty
        EXPECT_EQ(CString("  1.000"), s.GetItemText(1, 9));  // as stored
        EXPECT_EQ(CString("ANO"), s.GetItemText(2, 13));
        struct Sloupec {
            int c;
            const char* nadpis;
            int sirka;
        } sloupce[] = {{0, "RoomNum.", 50}, {5, "Number/Type", 94}, {12, "fít", 42}, {13, "13", 0},
                       {38, "38", 0},       {39, "Přívod", 50},     {40, "Vrat", 50},  {45, "45", 0}};
        for (const Sloupec& c : sloupce) {
            LVCOLUMN sloupec{};
            char text[64] = "";
            // GetColumn copies the heading into the caller's buffer, so the mask, the pointer and
            // the size must all be set before the call.
            sloupec.mask = LVCF_TEXT;
            sloupec.pszText = text;
            sloupec.cchTextMax = sizeof text;
            ASSERT_TRUE(s.GetColumn(c.c, &sloupec));
            EXPECT_STREQ(c.nadpis, text) << c.c;
            // Hidden columns stay hidden; visible ones are at least as wide as given.
            if (c.sirka == 0)
                EXPECT_EQ(0, s.GetColumnWidth(c.c)) << c.c;
            else
                EXPECT_GE(s.GetColumnWidth(c.c), c.sirka) << c.c;
        }
        EXPECT_NE(0u, s.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
        EXPECT_EQ(CString("70/55"), u.Text(IDC_TEPLOTNI_SPAD));
        EXPECT_FALSE(u.IsEnabled(IDC_TEPLOTNI_SPAD));
        EXPECT_TRUE(d.JeTeleso(1));
        EXPECT_FALSE(d.JeTeleso(2));
        // Row 1 is a heater and its room is row 0. Above the first row there is no room, which is
        // reported as -1.
        EXPECT_EQ(0, d.MistnostNad(1));
        EXPECT_EQ(-1, d.MistnostNad(0));
        // An empty path means that no picture is taken in this run.
        const std::string snimek = telesa_test::Snimek("navrh-teles.png");
        if (!snimek.empty())
            u.Screenshot(snimek);
        u.End(IDCANCEL);
    });
    Otevri();
    EXPECT_EQ(puvodni, hyko_test::Obsah(CestaTabulky()));
}

// One stored temperature pair and what opening and OK make of it. `odpoved` counts only where
// `otazka` is true; `ulozenyPrivod` is the supply expected both in the program's heater record and
// in the table after OK.
struct PripadDvojice {
    const char* privod;
    const char* vratka;
    bool otazka;
    int odpoved;
    const char* spad;  // the edit after opening
    double ulozenyPrivod;
};

class DvojiceTest : public NavrhTest, public ::testing::WithParamInterface<PripadDvojice> {};

// The current pair is 70/55. A stored 90/70 differs from it and is asked about: Yes takes 90/70
// over, No keeps 70/55, and OK writes whichever pair was kept. A stored pair with a return of 0,
// with no values, or with the supply below the return (40/50) is passed over without a question,
// as is one equal to the current pair.
TEST_P(DvojiceTest, TheStoredPairIsOfferedAndTheCurrentOneWrittenOnOk)
{
    const PripadDvojice& p = GetParam();
    Tabulka({{{1, "101"}, {2, "Pokoj"}, {3, "20"}, {4, "1000"}, {14, "NE"}, {40, p.privod}, {41, p.vratka}}});
    if (p.otazka) {
        // Asked while the dialog opens, before the user can act in it.
        uzivatel.ExpectBox({.text = "Actual temperature difference is: 70/55.\n\nLast setting of temperature difference "
                                    "for project is: 90/70.\n\n Could you change the temperature difference?",
                            .flags = MB_YESNO | MB_ICONQUESTION,
                            .answer = p.odpoved});
        // Only Yes changes the pair, so only then does a second box confirm it; after No the
        // dialog opens at once.
        if (p.odpoved == IDYES)
            uzivatel.ExpectBox({.textContains = "Temperature difference for project was changed.", .answer = IDOK});
        uzivatel.ExpectModal<CNavrhTeles>([&p](CNavrhTeles&, User& u) {
            EXPECT_EQ(CString(p.spad), u.Text(IDC_TEPLOTNI_SPAD));
            u.End(IDOK);
        });
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    } else {
        Navrh([&p](CNavrhTeles&, User& u) {
            EXPECT_EQ(CString(p.spad), u.Text(IDC_TEPLOTNI_SPAD));
            u.End(IDOK);
        });
        Otevri();
    }
    EXPECT_EQ(0, uzivatel.Pending());
    EXPECT_DOUBLE_EQ(p.ulozenyPrivod, theTeleso.m_dPrivod);
    const TabulkaMistnosti t = Precti();
    EXPECT_DOUBLE_EQ(p.ulozenyPrivod, CisloTextu(t.Hodnota(0, TM_TEPLOTA_PRIVODU)));
    // The case carries only the supply, and the return follows from it: 70 belongs to 90, 55 to
    // 70.
    EXPECT_DOUBLE_EQ(p.ulozenyPrivod == 90.0 ? 70.0 : 55.0, CisloTextu(t.Hodnota(0, TM_TEPLOTA_ZPATECKY)));
}

INSTANTIATE_TEST_SUITE_P(Pairs, DvojiceTest,
                         ::testing::Values(PripadDvojice{"90", "70", true, IDYES, "90/70", 90.0},
                                           PripadDvojice{"90", "70", true, IDNO, "70/55", 70.0},
                                           PripadDvojice{"90", "0", false, 0, "70/55", 70.0},
                                           PripadDvojice{"", "", false, 0, "70/55", 70.0},
                                           PripadDvojice{"70", "55", false, 0, "70/55", 70.0},
                                           PripadDvojice{"40", "50", false, 0, "70/55", 70.0}));

// The first record a floor-heated room: its fields 40 and 41 are its circuit's.
TEST_F(NavrhTest, AFloorHeatedFirstRoomKeepsItsCircuitTemperatures)
{
    // 45/35 would make a valid pair that differs from the current one, yet no question is
    // expected, because field 14 is "ANO" and the values belong to the floor circuit.
    Tabulka({{{1, "102"}, {2, "Koupelna"}, {3, "24"}, {4, "800"}, {6, "okruh A"}, {14, "ANO"}, {40, "45.0"},
              {41, "35.0"}}});
    Navrh([](CNavrhTeles& d, User& u) {
        // With this false, OK must leave fields 40 and 41 of the first record alone; the table
        // read back below proves it.
        EXPECT_FALSE(d.UkladaTeploty());
        u.End(IDOK);
    });
    Otevri();
    const TabulkaMistnosti t = Precti();
    EXPECT_DOUBLE_EQ(45.0, CisloTextu(t.Hodnota(0, TM_TEPLOTA_PRIVODU)));
    EXPECT_DOUBLE_EQ(35.0, CisloTextu(t.Hodnota(0, TM_TEPLOTA_ZPATECKY)));
    EXPECT_EQ("okruh A", t.Hodnota(0, TM_TEXT).str());
}

// The two double clicks raise three windows in turn: the error box for the heater in row 1, then
// the catalogue choice and the product choice for the room in row 0. They are queued in that order
// after the heater design.
TEST_F(NavrhTest, DoubleClickOnAHeaterSaysSoAndOnARoomAsksForTheUncoveredLoss)
{
    VychoziTabulka();
    Navrh([](CNavrhTeles&, User& u) {
        u.DoubleClickItem(IDC_SEZNAM_TELES, 1);
        u.DoubleClickItem(IDC_SEZNAM_TELES, 0);
        u.End(IDCANCEL);
    });
    uzivatel.ExpectBox({.text = "This is heater", .caption = "Hyko - error", .flags = MB_OK | MB_ICONSTOP});
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) { u.End(IDOK); });
    uzivatel.ExpectModal<CVyberVyrobku>([](CVyberVyrobku& v, User& u) {
        // The room loses 1000 W and the heater below it gives 300 W, which leaves 700 W to cover.
        EXPECT_DOUBLE_EQ(700.0, v.m_dPotreba);
        EXPECT_EQ(CString("IQD_73521"), v.m_strTabulka);
        EXPECT_EQ(CString("101 Obývací pokoj"), v.m_strMistnost);
        EXPECT_DOUBLE_EQ(20.0, v.m_pTeleso->m_dTi);
        EXPECT_EQ(CString("101"), v.m_pTeleso->m_strCisloMistnosti);
        u.End(IDCANCEL);
    });
    Otevri();
}

// The factors of a room as warm as the return water have no value: no product choice.
TEST_F(NavrhTest, ARoomTheDesignTemperaturesCannotHeatIsRefused)
{
    // At 70/55 a room at 60 lies between supply and return. The logarithm in the mass-flow factor
    // would get (70 - 60) / (55 - 60) = -2 and have no value.
    Tabulka({{{1, "101"}, {2, "Sušárna"}, {3, "60"}, {4, "500"}, {14, "NE"}}});
    Navrh([](CNavrhTeles&, User& u) {
        u.DoubleClickItem(IDC_SEZNAM_TELES, 0);
        u.End(IDCANCEL);
    });
    uzivatel.ExpectBox({.textContains = "The design temperatures 70/55 cannot heat room 101 at 60.0",
                        .caption = "Hyko - error"});
    Otevri();
}

TEST_F(NavrhTest, ACatalogueOutsideTheScopeIsNamedInANotice)
{
    VychoziTabulka();
    // The index is set here for the catalogue dialog and again in the heater design, so that both
    // start from the same entry.
    VyberDatabaze().m_nIndex = 2;
    Navrh([](CNavrhTeles& d, User& u) {
        d.m_nKatalog = 2;
        u.DoubleClickItem(IDC_SEZNAM_TELES, 3);
        // The refusal must leave the chosen index as it was.
        EXPECT_EQ(2, d.m_nKatalog);
        u.End(IDCANCEL);
    });
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) {
        EXPECT_EQ(CString("Outside"), u.Text(IDC_KATALOG));
        u.End(IDOK);
    });
    // 73528 is not among the eleven numbers that OverKatalog accepts, so the notice takes the
    // place of the product choice.
    uzivatel.ExpectBox({.textContains = "'IQD_73528' is not one of the heater catalogues", .answer = IDOK});
    Otevri();
}

// One selection of rows, the box that Delete raises for it and the list that is left. With an
// empty `otazka` the refusal is expected and `odpoved` has no effect.
struct PripadMazani {
    const char* nazev;
    std::vector<int> vybrane;
    const char* otazka;      // "" when refused
    int odpoved;
    std::vector<const char*> zbyva;  // column 0 + column 6 of the rows left
    const char* pocet101;            // heater count of room 101 afterwards
};

class MazaniTest : public NavrhTest, public ::testing::WithParamInterface<PripadMazani> {};

// Runs each selection against the same seven rows. The box is queued after the dialog because the
// Delete key inside the script raises it; the list is read once it has been answered.
TEST_P(MazaniTest, DeleteAsksRefusesAndLowersTheCounts)
{
    const PripadMazani& p = GetParam();
    // 101 with two heaters, 103 with none, 104 with none, 105 with none.
    Tabulka({{{7, "73521099"}, {5, "50"}},
             {{1, "101"}, {2, "Pokoj"}, {4, "1000"}, {6, "2"}, {14, "NE"}},
             {{5, "300"}, {7, "73521001"}},
             {{5, "200"}, {7, "73521002"}},
             {{1, "103"}, {2, "Kuchyně"}, {14, "NE"}},
             {{1, "104"}, {2, "Chodba"}, {14, "NE"}},
             {{1, "105"}, {2, "WC"}, {14, "NE"}}});
    uzivatel.ExpectModal<CNavrhTeles>([&p](CNavrhTeles& d, User& u) {
        Vyber(d, p.vybrane);
        Smaz(u);
        std::vector<std::string> zbyva;
        for (int r = 0; r < d.m_Seznam.GetItemCount(); ++r)
            zbyva.push_back((d.m_Seznam.GetItemText(r, 0) + d.m_Seznam.GetItemText(r, 6)).str());
        EXPECT_EQ(std::vector<std::string>(p.zbyva.begin(), p.zbyva.end()), zbyva);
        for (int r = 0; r < d.m_Seznam.GetItemCount(); ++r) {
            // Column 5 of a room holds its heater count. If room 101 itself was deleted, no row
            // matches and `pocet101` is not compared.
            if (d.m_Seznam.GetItemText(r, 0) == "101") {
                EXPECT_EQ(CString(p.pocet101), d.m_Seznam.GetItemText(r, 5));
            }
        }
        u.End(IDCANCEL);
    });
    // The first character decides: an empty question means that the deletion is refused with an
    // error box.
    if (*p.otazka)
        uzivatel.ExpectBox({.text = p.otazka, .caption = "Hyko", .flags = MB_YESNO | MB_ICONQUESTION,
                            .answer = p.odpoved});
    else
        uzivatel.ExpectBox({.text = "Nelze smazat položku s rozpisem!!", .caption = "Hyko - error",
                            .flags = MB_OK | MB_ICONSTOP});
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    EXPECT_EQ(0, uzivatel.Pending());
}

// The full list in row order, expected wherever nothing is removed. The positions are the indexes
// used in `vybrane`: 0 is a heater above the first room, 1 is room 101, 2 and 3 are its heaters, 4
// to 6 are rooms without any.
const std::vector<const char*> VSECHNY = {"73521099", "101", "73521001", "73521002", "103", "104", "105"};

// A room can go only together with all its heaters: {1, 2, 4} leaves heater 3 behind, so the whole
// selection is refused, room 103 included, while {1, 2, 3} is allowed. Each deleted heater lowers
// its room's count, so {3, 5} takes 101 from 2 to 1 and {2, 3, 4, 5, 6} to "0". The heater in row
// 0 belongs to no room and stays even after Yes. The question's wording changes with the number,
// hence cases with 2, 3 and 5 rows.
INSTANTIATE_TEST_SUITE_P(
    Rows, MazaniTest,
    ::testing::Values(
        PripadMazani{"heater", {2}, "Opravdu smazat položku :\n'73521001' ?", IDYES,
                     {"73521099", "101", "73521002", "103", "104", "105"}, "1"},
        PripadMazani{"heaterNo", {2}, "Opravdu smazat položku :\n'73521001' ?", IDNO, VSECHNY, "2"},
        PripadMazani{"roomWithHeaters", {1}, "", 0, VSECHNY, "2"},
        PripadMazani{"room", {4}, "Opravdu smazat položku :\n'103' ?", IDYES,
                     {"73521099", "101", "73521001", "73521002", "104", "105"}, "2"},
        PripadMazani{"two", {3, 5}, "Smazat všechny 2 vybrané položky ?", IDYES,
                     {"73521099", "101", "73521001", "103", "105"}, "1"},
        PripadMazani{"roomWithOneHeaterLeft", {1, 2, 4}, "", 0, VSECHNY, "2"},
        PripadMazani{"roomWithAllItsHeaters", {1, 2, 3}, "Smazat všechny 3 vybrané položky ?", IDYES,
                     {"73521099", "103", "104", "105"}, ""},
        PripadMazani{"five", {2, 3, 4, 5, 6}, "Smazat všech 5 vybraných položek ?", IDYES, {"73521099", "101"}, "0"},
        PripadMazani{"heaterOfNoRoom", {0}, "Opravdu smazat položku :\n'73521099' ?", IDYES, VSECHNY, "2"}),
    [](const ::testing::TestParamInfo<PripadMazani>& i) { return std::string(i.param.nazev); });

// Compares all 46 fields of the four records as raw text, padding included, so that even a change
// of format would show.
TEST_F(NavrhTest, OkRewritesTheTableKeepingWhatTheListDidNotChange)
{
    VychoziTabulka();
    const TabulkaMistnosti pred = Precti();
    Navrh([](CNavrhTeles&, User& u) { u.End(IDOK); });
    Otevri();
    const TabulkaMistnosti po = Precti();
    ASSERT_EQ(4, po.PocetZaznamu());
    for (int z = 0; z < 4; ++z)
        for (int pole = 1; pole <= 46; ++pole) {
            // OK writes the current pair into fields 40 and 41 of the first record, the only two
            // that may differ.
            if (z == 0 && (pole == TM_TEPLOTA_PRIVODU || pole == TM_TEPLOTA_ZPATECKY))
                continue;
            EXPECT_EQ(pred.Hodnota(z, pole).str(), po.Hodnota(z, pole).str()) << z << " " << pole;
        }
    // The list shows this temperature as 20, but the table must keep the half degree: the rewrite
    // may not take its values from the shown texts.
    EXPECT_EQ("      20.5", po.Hodnota(3, TM_TI).str());
    EXPECT_DOUBLE_EQ(70.0, CisloTextu(po.Hodnota(0, TM_TEPLOTA_PRIVODU)));
}

// A write that fails: one message, the dialog stays open, the table as it was.
TEST_F(NavrhTest, AFailedWriteKeepsTheDialogOpenAndTheTableWhole)
{
    VychoziTabulka();
    const std::string puvodni = hyko_test::Obsah(CestaTabulky());
    bool otevreny = false;
    Navrh([&](CNavrhTeles& d, User& u) {
        // Going over the file size limit raises SIGXFSZ, which ends the process by default. Once
        // it is ignored, the write fails with an error that the dialog can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit stary{};
        getrlimit(RLIMIT_FSIZE, &stary);
        rlimit maly = stary;
        // Only the soft limit is lowered, so the old value can be set again without special
        // rights. The limit holds for the whole process and is lifted right after the click,
        // before anything else has to write a file.
        maly.rlim_cur = 100;
        ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &maly));
        u.Click(IDOK);
        setrlimit(RLIMIT_FSIZE, &stary);
        std::signal(SIGXFSZ, SIG_DFL);
        // Noted before the Cancel below closes the dialog, after which the question could no
        // longer be answered.
        otevreny = !d.HasEnded_();
        u.End(IDCANCEL);
    });
    uzivatel.ExpectBox({.textContains = "could not be written", .caption = "Hyko - error:", .answer = IDOK});
    Otevri();
    EXPECT_TRUE(otevreny);
    EXPECT_EQ(puvodni, hyko_test::Obsah(CestaTabulky()));
}

TEST_F(NavrhTest, ATableThatCannotBeReadLeavesOkDisabled)
{
    // No table at all.
    uzivatel.ExpectBox({.textContains = "Cann't open file", .caption = "Hyko - error:"});
    // Both boxes come while the dialog opens, so they are queued before it. The dialog still
    // appears, with an empty list.
    uzivatel.ExpectBox({.text = "\nCann't open file\n'ABC_m001.dbf' !", .caption = "Hyko - error:"});
    uzivatel.ExpectModal<CNavrhTeles>([](CNavrhTeles& d, User& u) {
        EXPECT_EQ(0, d.m_Seznam.GetItemCount());
        EXPECT_FALSE(u.IsEnabled(IDOK));
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    // Opening must not create the table that was not there.
    EXPECT_FALSE(std::ifstream(CestaTabulky()).good());
    EXPECT_EQ(0, uzivatel.Pending());
}

TEST_F(NavrhTest, AJobCodeThatIsNoPlainNameReadsAndWritesNothing)
{
    // The job code here is "..", which as a folder name would mean the parent folder; no path may
    // be built from it.
    std::ofstream(m_tmp + "/eqd_pr1.ini", std::ios::binary) << "\n1\n..\n";
    uzivatel.ExpectBox({.textContains = "is no plain folder name", .caption = "Hyko - error:"});
    uzivatel.ExpectModal<CNavrhTeles>([](CNavrhTeles& d, User& u) {
        EXPECT_FALSE(d.JeNactena_());
        EXPECT_FALSE(u.IsEnabled(IDOK));
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    EXPECT_EQ(0, uzivatel.Pending());
}

// The floor-heating design's way in: a room preselected in a table of its own.
TEST_F(NavrhTest, ARoomPreselectedOpensItsProductChoiceAndOkMeansWritten)
{
    // The table lies in a folder of its own and is handed over through m_strCesta, and the dialog
    // is run directly with DoModal instead of the menu command.
    const std::string cesta = hyko_test::Slozka("jinde") + "/mistnosti.dbf";
    hyko_test::VytvorTabulkuMistnosti(cesta, {{{1, "101"}, {2, "Pokoj"}, {4, "900"}, {14, "NE"}},
                                              {{1, "102"}, {2, "Koupelna"}, {4, "500"}, {14, "ANO"}}});
    CNavrhTeles dlg;
    dlg.m_strMistnost = "102";
    dlg.m_strCesta = cesta.c_str();
    dlg.m_nKatalog = 0;
    // The product choice opens while the design opens, for the room asked for.
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) { u.End(IDOK); });
    uzivatel.ExpectModal<CVyberVyrobku>([](CVyberVyrobku& v, User& u) {
        // 500 is the loss of room 102; 900 would mean that the first row had been taken instead of
        // the room asked for.
        EXPECT_DOUBLE_EQ(500.0, v.m_dPotreba);
        u.End(IDCANCEL);
    });
    uzivatel.ExpectModal<CNavrhTeles>([](CNavrhTeles& d, User& u) {
        // The preselection is used up during opening, while the room's row, index 1, stays marked
        // in the list.
        EXPECT_TRUE(d.m_strMistnost.IsEmpty());
        EXPECT_EQ(1, d.m_Seznam.GetSelectionMark());
        u.End(IDOK);
    });
    // IDOK tells the caller that the table was written. Reading it back shows the supply of 70 in
    // the first record, a room marked "NE", though the room asked for was the second.
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0, uzivatel.Pending());
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti(cesta.c_str()));
    EXPECT_DOUBLE_EQ(70.0, CisloTextu(t.Hodnota(0, TM_TEPLOTA_PRIVODU)));
}

}  // namespace
