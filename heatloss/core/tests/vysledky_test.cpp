// The results dialog and the question before the export, through the
// scripted user, on real rooms tables of a job.
#include <string>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/results_export.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "heatloss/core/vysledky.h"
#include "hyko_test_support.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

using hyko_test::Obsah;
using kelvo::testing::User;

namespace {

class VysledkyDialogTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Job "Z01", project 1: the rooms table of the job.
        const std::string tmp = hyko_test::Slozka("tmp");
        kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr1.ini", "\n1\nZ01\n");
        kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr2.ini", "\n1\n");
        m_tabulka = hyko_test::Slozka("projekty/Z01") + "/Z01_m001.dbf";
        Spust({UlozenaBudova("dum.hko", "Projekt")});
    }
    // Runs the calculation command; `obsluha` works on the results dialog.
    void Vypocet(std::function<void(CVysledky&, User&)> obsluha) {
        uzivatel.ExpectModal<CVysledky>(std::move(obsluha));
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VYPOCET));
        EXPECT_EQ(0u, uzivatel.Pending());
    }
    std::string m_tabulka;
};

TEST_F(VysledkyDialogTest, TheCalculationCommandListsEveryRoomWithTheTotals)
{
    Vypocet([](CVysledky& d, User& u) {
        ASSERT_EQ(1, d.m_Seznam.GetItemCount());
        ASSERT_EQ(POCET_SLOUPCU_VYSLEDKU, d.m_Seznam.GetColumnCount_());
        // The worked example of the calculation's own tests (4 × 3 × 2.5 m,
        // 222.341 W through the walls, the hygienic minimum of 252 W of air),
        // as the columns print it; the last is the floor temperature of
        // (39.528 / 8.92)^(1/1.1) + 20 °C.
        const char* radek[POCET_SLOUPCU_VYSLEDKU] = {"1",        "101",      "Obývací pokoj", "20",
                                                     "   59.00", "   30.00", "   222.3",       "   252.0",
                                                     "   474.3", "  15.81",  "   0.45",        "   12.00",
                                                     "  39.53",  "   23.9"};
        for (int s = 0; s < POCET_SLOUPCU_VYSLEDKU; ++s)
            EXPECT_EQ(CString(radek[s]), d.m_Seznam.GetItemText(0, s)) << SloupceVysledku[s].nadpis;
        EXPECT_EQ(CString("   474.3"), u.Text(IDC_CELKOVA_ZTRATA));
        EXPECT_EQ(CString("    30.0"), u.Text(IDC_CELKOVY_OBJEM));
        EXPECT_EQ(CString("   15.81"), u.Text(IDC_ZTRATA_NA_OBJEM));
        EXPECT_EQ(CString("Projekt"), u.Text(IDC_NAZEV_PROJEKTU));
        EXPECT_NE(0u, d.m_Seznam.GetExtendedStyle() & LVS_EX_GRIDLINES);
        EXPECT_NE(0u, d.m_Seznam.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
        u.End(IDCANCEL);
    });
}

TEST_F(VysledkyDialogTest, ACalculationThatStopsOpensNoResults)
{
    UdajeMistnosti.Ti[1] = 0;  // a missing value
    uzivatel.ExpectBox({.answer = IDOK});
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VYPOCET));
    EXPECT_EQ(0u, uzivatel.Pending());
}

TEST_F(VysledkyDialogTest, OkOverwritesATableWithoutRowsBelowRoomsWithoutAQuestion)
{
    hyko_test::VytvorTabulkuMistnosti(m_tabulka, {{{1, "P1"}, {2, "Stará"}, {14, "NE"}}});
    Vypocet([](CVysledky&, User& u) { u.End(IDOK); });
    TabulkaMistnosti tabulka;
    ASSERT_EQ(1, tabulka.Nacti(m_tabulka.c_str()));
    ASSERT_EQ(1, tabulka.PocetZaznamu());
    EXPECT_EQ(CString(UdajeMistnosti.Cislo[1]), tabulka.Hodnota(0, TM_CISLO));
    EXPECT_EQ(CString("NE"), tabulka.Hodnota(0, TM_PODLAHOVKA));
}

TEST_F(VysledkyDialogTest, StornoLeavesTheTableUntouched)
{
    hyko_test::VytvorTabulkuMistnosti(m_tabulka, {{{1, "P1"}, {2, "Stará"}, {14, "NE"}}});
    const std::string puvodni = Obsah(m_tabulka);
    Vypocet([](CVysledky&, User& u) { u.End(IDCANCEL); });
    EXPECT_EQ(puvodni, Obsah(m_tabulka));
}

// A table that holds a heater row below its room: the question, and what each answer does.
TEST_F(VysledkyDialogTest, TheQuestionDecidesWhatHappensToADesignedTable)
{
    struct Pripad {
        int radio;      // 0: none clicked
        int konec;      // how the question ends
        int zaznamu;    // records afterwards, -1: the file unchanged
    } pripady[] = {
        {IDC_PREPSAT_VSE, IDOK, 1},
        {IDC_PRIPSAT_NOVE, IDOK, 3},
        {IDC_BEZ_ZMEN, IDOK, -1},
        {0, IDOK, -1},
        {IDC_PREPSAT_VSE, IDCANCEL, -1},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.radio * 10 + p.konec);
        hyko_test::VytvorTabulkuMistnosti(m_tabulka, {{{1, "P1"}, {2, "Stará"}, {14, "NE"}}, {{4, "800"}, {14, "NE"}}});
        const std::string puvodni = Obsah(m_tabulka);
        uzivatel.ExpectModal<CVysledky>([](CVysledky&, User& u) { u.End(IDOK); });
        uzivatel.ExpectModal<CJakPokracovat>([&](CJakPokracovat& d, User& u) {
            EXPECT_EQ(1, u.Checked(IDC_BEZ_ZMEN));
            EXPECT_EQ(VOLBA_BEZ_ZMEN, d.m_nVolba);
            if (p.radio)
                u.Click(p.radio);
            u.End(p.konec);
        });
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VYPOCET));
        EXPECT_EQ(0u, uzivatel.Pending());
        if (p.zaznamu < 0) {
            EXPECT_EQ(puvodni, Obsah(m_tabulka));
        } else {
            TabulkaMistnosti tabulka;
            ASSERT_EQ(1, tabulka.Nacti(m_tabulka.c_str()));
            EXPECT_EQ(p.zaznamu, tabulka.PocetZaznamu());
        }
    }
}

TEST_F(VysledkyDialogTest, AFailedExportKeepsTheResultsOpen)
{
    // No rooms table: the message that nothing was written, and the dialog stays.
    uzivatel.ExpectModal<CVysledky>([&](CVysledky& d, User& u) {
        // The table library's message, then ours.
        uzivatel.ExpectBox({.textContains = "Cann't open file", .caption = "Hyko - error:", .answer = IDOK});
        uzivatel.ExpectBox({.textContains = "Nothing was written", .caption = "Hyko - error:", .answer = IDOK});
        u.Click(IDOK);
        EXPECT_FALSE(d.HasEnded_());
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VYPOCET));
    ASSERT_FALSE(uzivatel.Boxes().empty());
    EXPECT_NE(std::string::npos, std::string(uzivatel.Boxes().back().text).find("Nothing was written"));
    EXPECT_EQ(CString("Hyko - error:"), uzivatel.Boxes().back().caption);
}

}  // namespace
