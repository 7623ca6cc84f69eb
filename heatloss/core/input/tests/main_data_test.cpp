// The main-data dialog and its pickers through the scripted user.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <ctime>

#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"
#include "platform/testing/fixtures.h"

namespace {

using kelvo::testing::ExpectedBox;
using vstup_test::ScriptedUser;
using vstup_test::User;

// The tests queue on user a script for each dialog or box they expect, then run DoModal, during
// which the scripts act as the user, and afterwards compare the global UdajeBudovy with what
// should have been stored. Scripts are queued in the order the windows open, so the main dialog's
// script stands before that of a picker opened from inside it. UdajeBudovy is shared by the main
// dialog and its pickers, and several pickers write to it before their OK. Tests that loop over
// cases and need a fresh building call SetUp() again in each pass.
class ZakladniUdaje : public vstup_test::VstupTest {
protected:
    // Job file lines 1..n and project file lines 1..m, each "<name> <line>".
    void KontextoveSoubory(int radkuUlohy, int radkuProjektu)
    {
        std::string uloha, projekt;
        for (int i = 1; i <= radkuUlohy; ++i)
            uloha += i == 1 ? "\n" : "job " + std::to_string(i) + "\n";
        for (int i = 1; i <= radkuProjektu; ++i)
            projekt += i == 1 ? "\n" : "project " + std::to_string(i) + "\n";
        // The two paths are those the dialog itself opens, as the error boxes of the missing-files
        // test show, so the names must not change here alone.
        kelvo::testing::WriteCrlfFixtureFile(m_tmp + "/eqd_pr1.ini", uloha);
        kelvo::testing::WriteCrlfFixtureFile(m_tmp + "/eqd_pr2.ini", projekt);
    }
    // What the OK rule needs, filled in the building.
    void UplnaBudova()
    {
        // The values are picked to be recognised later: Te -15, B 6 and p2 0.1 are checked after
        // the dialog closes. Both numbers are filled, which also keeps the dialog from taking
        // lines out of the context files. Lokalita, Vetrnost and the second lines of the names are
        // not set here; tests that need them set them on their own.
        TUdajeBudovy& b = UdajeBudovy;
        strcpy(b.NazevProjektu1, "Family house");
        strcpy(b.NazevBudovy1, "House A");
        strcpy(b.Vypracoval, "J. Novák");
        strcpy(b.CisloZakazky, "Z-17");
        strcpy(b.EvidencniCislo, "E-3");
        b.Te = -15;
        b.B = 6;
        b.p2 = 0.1;
        strcpy(b.DruhBudovyText, "Residential building");
    }
    void TabulkaTe()
    {
        // The columns are location, altitude, temperature and wind intensity, and tests pick rows
        // by index from 0, so the order counts. Two entries begin with "Praha" to give a search by
        // beginning a choice, and "YES" in capitals checks that letter case does not matter.
        vstup_test::ZapisTabulku(m_data + "Hyko_Te.Cz.dbf", {30, 6, 4, 3},
                                 {{"Brno", "227", "-12", "no"},
                                  {"Praha", "191", "-12", "no"},
                                  {"Praha-Ruzyně", "364", "-15", "yes"},
                                  {"Sněžka", "1602", "-21", "YES"}});
    }
    ScriptedUser user;
};

TEST_F(ZakladniUdaje, PrefillTakesItsLinesOnlyWhenBothNumbersAreEmpty)
{
    // The second case ends the job file one line before the one EvidencniCislo comes from: that
    // field stays empty while the lines before it are still taken. The third has one number set,
    // which is enough to stop the prefill from both files.
    struct Pripad {
        const char* popis;
        int radkuUlohy;
        const char* zakazka;  // stored before the dialog opens
        const char* ocekavanaZakazka;
        const char* ocekavanaEvidencni;
        const char* ocekavanyProjekt1;
    } pripady[] = {
        {"both empty, whole files", 13, "", "job 11", "job 12", "job 5"},
        {"job file of 11 lines", 11, "", "job 11", "", "job 5"},
        {"job order number set", 13, "Z-1", "Z-1", "", ""},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        // The framework runs SetUp once for the whole test, not for each case. Without this call
        // the second case would still find "job 12" in EvidencniCislo from the first, and the
        // prefill would not start.
        SetUp();
        KontextoveSoubory(p.radkuUlohy, 6);
        strcpy(UdajeBudovy.CisloZakazky, p.zakazka);
        // The script must be queued before DoModal, which does not return until the dialog has
        // ended.
        user.ExpectModal<CZakladniUdaje>([&](CZakladniUdaje&, User& u) {
            EXPECT_EQ(CString(p.ocekavanaZakazka), u.Text(IDC_ZU_ZAKAZKA));
            u.Escape();
        });
        CZakladniUdaje dlg(nullptr);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        // Kept in the building though the dialog was left with Esc.
        EXPECT_STREQ(p.ocekavanaZakazka, UdajeBudovy.CisloZakazky);
        EXPECT_STREQ(p.ocekavanaEvidencni, UdajeBudovy.EvidencniCislo);
        EXPECT_STREQ(p.ocekavanyProjekt1, UdajeBudovy.NazevProjektu1);
        // An empty stored number marks the cases in which the prefill ran. The lines checked here
        // lie within even the shorter job file (6 of 11) and within the 6 project lines, so both
        // cases expect the same.
        if (*p.zakazka == '\0') {
            EXPECT_STREQ("job 6", UdajeBudovy.NazevProjektu2);
            EXPECT_STREQ("project 3", UdajeBudovy.Vypracoval);
            EXPECT_STREQ("project 4", UdajeBudovy.NazevBudovy1);
            EXPECT_STREQ("project 5", UdajeBudovy.NazevBudovy2);
        } else {
            EXPECT_STREQ("", UdajeBudovy.Vypracoval);
        }
    }
}

TEST_F(ZakladniUdaje, MissingContextFilesShowOneBoxPerLine)
{
    const std::string uloha = m_tmp + "/eqd_pr1.ini", projekt = m_tmp + "/eqd_pr2.ini";
    // The order of the list is the order of the boxes: the job file is read through before the
    // project file.
    for (const std::string& cesta : {uloha, uloha, uloha, uloha, projekt, projekt, projekt})
        user.ExpectBox("\nCann't open file\n'" + cesta + "' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) {
        EXPECT_EQ(CString(""), u.Text(IDC_ZU_PROJEKT2));
        // Nothing was prefilled and the building is empty, so the required fields keep OK off.
        EXPECT_FALSE(u.IsEnabled(IDOK));
        u.Escape();
    });
    CZakladniUdaje dlg(nullptr);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// OK is worked out again after every change of text, not just on opening, so each required field
// is cleared and refilled in turn and the button is looked at in between.
TEST_F(ZakladniUdaje, OkFollowsTheRequiredFields)
{
    UplnaBudova();
    user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) {
        EXPECT_TRUE(u.IsEnabled(IDOK));
        // The Cancel button is hidden, yet Esc still ends the dialog with IDCANCEL, as the other
        // tests rely on.
        EXPECT_FALSE(u.IsVisible(IDCANCEL));
        u.Type(IDC_ZU_ZAKAZKA, "");
        EXPECT_FALSE(u.IsEnabled(IDOK)) << "clearing the job order number";
        u.Type(IDC_ZU_ZAKAZKA, "Z-18");
        EXPECT_TRUE(u.IsEnabled(IDOK));
        u.Type(IDC_ZU_VYPRACOVAL, "");
        EXPECT_FALSE(u.IsEnabled(IDOK));
        u.Type(IDC_ZU_VYPRACOVAL, "P. Dvořák");
        // Line 2 of either name is enough.
        u.Type(IDC_ZU_BUDOVA2, "Wing B");
        u.Type(IDC_ZU_PROJEKT2, "Phase 2");
        // The note is not a required field: emptying it leaves OK on.
        u.Type(IDC_ZU_POZNAMKA, "");
        EXPECT_TRUE(u.IsEnabled(IDOK));
        u.End(IDOK);
    });
    CZakladniUdaje dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("Z-18", UdajeBudovy.CisloZakazky);
    EXPECT_STREQ("P. Dvořák", UdajeBudovy.Vypracoval);
    EXPECT_STREQ("Wing B", UdajeBudovy.NazevBudovy2);
    // These were not touched in the dialog. They must come through being shown as text and read
    // back on OK without a change.
    EXPECT_EQ(-15, UdajeBudovy.Te);
    EXPECT_EQ(6, UdajeBudovy.B);
    EXPECT_DOUBLE_EQ(0.1, UdajeBudovy.p2);
}

// At least one line of each name is needed. With both first lines empty the second ones carry the
// rule alone, which the test above does not show, as its first lines stay filled.
TEST_F(ZakladniUdaje, OnlyTheSecondLinesOfTheNamesAreEnoughForOk)
{
    UplnaBudova();
    UdajeBudovy.NazevProjektu1[0] = UdajeBudovy.NazevBudovy1[0] = '\0';
    strcpy(UdajeBudovy.NazevProjektu2, "Phase 2");
    strcpy(UdajeBudovy.NazevBudovy2, "Wing B");
    user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) {
        EXPECT_TRUE(u.IsEnabled(IDOK));
        // The project name still has "Phase 2", so it is the building name alone, now without
        // either line, that turns OK off.
        u.Type(IDC_ZU_BUDOVA2, "");
        EXPECT_FALSE(u.IsEnabled(IDOK));
        u.Escape();
    });
    CZakladniUdaje dlg(nullptr);
    dlg.DoModal();
}

// The date is written back on OK even when nobody touches it, so an empty or unreadable stored
// text is replaced by today's date simply by confirming the dialog.
TEST_F(ZakladniUdaje, TheDateIsStoredAsYearMonthDayAndAnUnreadableOneIsToday)
{
    // The leap day is a real date and must come back unchanged; the flag dnes marks the texts that
    // are to turn into today.
    struct Pripad {
        const char* ulozene;
        bool dnes;
    } pripady[] = {{"2024-02-29", false}, {"", true}, {"yesterday", true}};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.ulozene);
        UplnaBudova();
        // Datum is overwritten in each pass, so what the pass before stored does not reach the
        // next one, and no SetUp() is needed here.
        strcpy(UdajeBudovy.Datum, p.ulozene);
        user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) { u.End(IDOK); });
        CZakladniUdaje dlg(nullptr);
        EXPECT_EQ(IDOK, dlg.DoModal());
        char dnes[16];
        // Today is taken in local time and in the stored form, ten characters such as 2024-02-29,
        // which fit the buffer with the closing zero.
        const time_t t = time(nullptr);
        strftime(dnes, sizeof dnes, "%Y-%m-%d", localtime(&t));
        EXPECT_STREQ(p.dnes ? dnes : p.ulozene, UdajeBudovy.Datum);
    }
}

// B by kind of building, landscape and zone; any wind intensity but "yes"
// (in any letter case) is the normal landscape.
TEST_F(ZakladniUdaje, BPickerTakesTheValueOfTheTable)
{
    // Each row is one way through the picker: the wind intensity chooses the group of zones, druh
    // the kind of building, pasmo the zone, and B is the number expected from the three.
    struct Pripad {
        const char* vetrnost;
        int druh;
        int pasmo;
        int B;
    } pripady[] = {
        {"no", IDC_B_RADOVA, IDC_B_NORMALNI_CHRANENA, 3},
        {"Select", IDC_B_SAMOSTATNA, IDC_B_NORMALNI_NEPRIZNIVA, 12},
        {"no", IDC_B_SAMOSTATNA, IDC_B_NORMALNI_NECHRANENA, 8},
        {"YES", IDC_B_SAMOSTATNA, IDC_B_VETRNA_NEPRIZNIVA, 16},
        {"yes", IDC_B_RADOVA, IDC_B_VETRNA_CHRANENA, 6},
        {"Yes", IDC_B_RADOVA, IDC_B_VETRNA_NECHRANENA, 9},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::string(p.vetrnost) + " " + std::to_string(p.pasmo));
        // The picker writes B and DruhZastavby to globals, so each case starts from a fresh state
        // and does not find the choice of the last one.
        SetUp();
        strcpy(UdajeBudovy.Vetrnost, p.vetrnost);
        // The same rule the picker is held to, worked out here on its own: "YES", "Yes" and "yes"
        // give the windy landscape, while "no" and "Select" do not.
        const bool vetrna = strcasecmp(p.vetrnost, "yes") == 0;
        user.ExpectModal<CCharCisloB>([&](CCharCisloB&, User& u) {
            EXPECT_EQ(CString("Select type of building"), u.Text(IDC_B_HODNOTA));
            // No zone can be clicked before a kind of building is chosen; the text then moves on
            // from asking for the type to asking for the zone.
            EXPECT_FALSE(u.IsEnabled(p.pasmo));
            u.Click(p.druh);
            EXPECT_EQ(CString("Select landscape zone"), u.Text(IDC_B_HODNOTA));
            // Just one of the two groups of zones opens, the one that fits the wind intensity. For
            // "Select" that is the normal group, since vetrna is false.
            EXPECT_EQ(!vetrna, u.IsEnabled(IDC_B_NORMALNI_CHRANENA));
            EXPECT_EQ(vetrna, u.IsEnabled(IDC_B_VETRNA_CHRANENA));
            u.Click(p.pasmo);
            // B is read while the picker is still open, so a later Cancel would find the building
            // already changed.
            EXPECT_EQ(p.B, UdajeBudovy.B) << "stored at the click";
            u.End(IDOK);
        });
        CCharCisloB dlg(nullptr);
        dlg.DoModal();
        // The kind of building is kept as a number as well: 2 for IDC_B_RADOVA, 1 for
        // IDC_B_SAMOSTATNA.
        EXPECT_EQ(p.druh == IDC_B_RADOVA ? 2 : 1, DruhZastavby);
    }
}

TEST_F(ZakladniUdaje, SpecifyingBNeedsAWindIntensity)
{
    UplnaBudova();
    // A location is enough to turn the button on, but Vetrnost is still empty, so the click brings
    // a message in place of the picker. No script for CCharCisloB is queued for that reason.
    strcpy(UdajeBudovy.Lokalita, "Brno");
    user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) {
        ASSERT_TRUE(u.IsEnabled(IDC_ZU_URCIT_B));
        u.Click(IDC_ZU_URCIT_B);
        EXPECT_EQ(CString("6"), u.Text(IDC_ZU_B));
        u.Escape();
    });
    user.ExpectBox("Isn't booked up placing construction", "Hyko - error", MB_OK);
    CZakladniUdaje dlg(nullptr);
    dlg.DoModal();
    // The refused click leaves the 6 from UplnaBudova as it was, in the field and in the building.
    EXPECT_EQ(6, UdajeBudovy.B);
}

TEST_F(ZakladniUdaje, SpecifyingBIsOffWithoutALocation)
{
    // UplnaBudova sets no location, and that alone keeps the button off although every field OK
    // needs is filled.
    UplnaBudova();
    user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) {
        EXPECT_FALSE(u.IsEnabled(IDC_ZU_URCIT_B));
        u.Escape();
    });
    CZakladniUdaje dlg(nullptr);
    dlg.DoModal();
}

// The main dialog writes p2 with the comma of the locale, "0,1", while the picker shows it with a
// point, "0.1". OK has to read the comma back as 0.1; stopping at the comma would store 0.
TEST_F(ZakladniUdaje, P2IsShownUnderTheNumericLocaleAndReadBack)
{
    HYKO_LOCALE(carka, "cs_CZ.UTF-8");
    UplnaBudova();
    // UplnaBudova has already set 0.1, the value expected at the end. With 0 here a final 0.1 can
    // come from nothing but the picker.
    UdajeBudovy.p2 = 0.0;
    user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) {
        u.Click(IDC_ZU_URCIT_P2);
        EXPECT_EQ(CString("0,1"), u.Text(IDC_ZU_P2));
        u.End(IDOK);
    });
    user.ExpectModal<CPrirazkaP2>([](CPrirazkaP2&, User& u) {
        EXPECT_EQ(CString("Select"), u.Text(IDC_P2_HODNOTA));
        EXPECT_FALSE(u.IsVisible(IDCANCEL));
        // Two clicks in a row show that the last one counts: 0.2 is replaced by 0.1 before OK.
        u.Click(IDC_P2_MENE_16);
        EXPECT_EQ(CString("0.2"), u.Text(IDC_P2_HODNOTA));
        u.Click(IDC_P2_VICE_16);
        EXPECT_EQ(CString("0.1"), u.Text(IDC_P2_HODNOTA));
        u.End(IDOK);
    });
    CZakladniUdaje dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_DOUBLE_EQ(0.1, UdajeBudovy.p2);
}

// The picker stores a text for people and the name of the table the room dialog later takes its
// indoor temperatures from, so the two must change together.
TEST_F(ZakladniUdaje, BuildingTypeStoresItsTextAndIndoorTable)
{
    struct Pripad {
        int id;
        const char* text;
        const char* tabulka;
    } pripady[] = {
        {IDC_DB_ADMINISTRATIVNI, "Office block", "Hyko_TiAd.Cz.dbf"},
        {IDC_DB_KOLEJE, "Dormitories and lodging houses", "Hyko_TiKu.Cz.dbf"},
        {IDC_DB_PRUMYSLOVE, "Industrial buildings", "Hyko_TiPs.Cz.dbf"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.text);
        SetUp();
        UplnaBudova();
        user.ExpectModal<CZakladniUdaje>([&](CZakladniUdaje&, User& u) {
            u.Click(IDC_ZU_URCIT_DRUH);
            EXPECT_EQ(CString(p.text), u.Text(IDC_ZU_DRUH));
            // The main dialog is left with Esc, and the new type is still expected in the
            // building: the picker's OK has written it there directly.
            u.Escape();
        });
        user.ExpectModal<CDruhBudovy>([&](CDruhBudovy&, User& u) {
            // The building already has a type from UplnaBudova, but the button of the case does
            // not start checked.
            EXPECT_EQ(0, u.Checked(p.id));
            u.Click(p.id);
            u.End(IDOK);
        });
        CZakladniUdaje dlg(nullptr);
        dlg.DoModal();
        EXPECT_STREQ(p.text, UdajeBudovy.DruhBudovyText);
        EXPECT_STREQ(p.tabulka, UdajeBudovy.TabulkaTi);
    }
}

TEST_F(ZakladniUdaje, OutdoorTemperaturePickerWithoutItsTableStaysOpenEmpty)
{
    strcpy(UdajeBudovy.NadmorskaVyska, "300");
    UdajeBudovy.Te = -12;
    // Two boxes come for one missing table, the first with the full path and the second with the
    // bare file name, in this order.
    user.ExpectBox({.text = "\nCann't open file\n'" + m_data + "Hyko_Te.Cz.dbf' !", .caption = "Hyko - error:"});
    user.ExpectBox("\nCann't open file\n'Hyko_Te.Cz.dbf' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    user.ExpectModal<CVenkovniTeplota>([](CVenkovniTeplota& d, User& u) {
        EXPECT_EQ(0, static_cast<CComboBox*>(d.GetDlgItem(IDC_VT_LOKALITA))->GetCount());
        EXPECT_EQ(CString(""), u.Text(IDC_VT_TE));
        // OK without a choice stores what the empty fields hold: Te goes from -12 to 0 and the
        // altitude from "300" to an empty text.
        u.End(IDOK);
    });
    CVenkovniTeplota dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(0, UdajeBudovy.Te);
    EXPECT_STREQ("", UdajeBudovy.NadmorskaVyska);
}

// A header claiming 2,147,483,647 towns: the picker lists the four the
// file holds after saying so, and reserves nothing by the claim.
TEST_F(ZakladniUdaje, OutdoorTemperaturePickerOfATableClaimingMoreRecordsListsTheHeldOnes)
{
    TabulkaTe();
    std::string bajty = kelvo::testing::ReadFileBytes(m_data + "Hyko_Te.Cz.dbf");
    // Bytes 4 to 7 of a dBASE header hold the number of records, lowest byte first, so ff ff ff 7f
    // reads as 2147483647. The records themselves stay as they were, four of them.
    bajty.replace(4, 4, std::string("\xff\xff\xff\x7f", 4));
    kelvo::testing::WriteFixtureFile(m_data + "Hyko_Te.Cz.dbf", bajty);
    user.ExpectBox({.text = "Table 'Hyko_Te.Cz.dbf' claims 2147483647 records but holds 4;\nonly these 4 are listed.",
                    .caption = "Hyko - error:", .flags = MB_OK | MB_ICONEXCLAMATION});
    user.ExpectModal<CVenkovniTeplota>([](CVenkovniTeplota& d, User& u) {
        auto* lokality = static_cast<CComboBox*>(d.GetDlgItem(IDC_VT_LOKALITA));
        // A fatal check, because the next step reads entry 3, which exists just when the list has
        // four entries.
        ASSERT_EQ(4, lokality->GetCount());
        CString posledni;
        lokality->GetLBText(3, posledni);
        EXPECT_EQ(CString("Sněžka"), posledni);
        u.End(IDOK);
    });
    CVenkovniTeplota dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
}

// The way through the dialogs in one piece: the location picked in the first picker turns on the
// button for B, and its wind intensity decides which zones the second picker offers.
TEST_F(ZakladniUdaje, OutdoorTemperatureFromTheTable)
{
    TabulkaTe();
    UplnaBudova();
    user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) {
        // No location is stored yet. The same button is looked at again after the picker has
        // closed, without reopening the main dialog.
        EXPECT_FALSE(u.IsEnabled(IDC_ZU_URCIT_B));
        u.Click(IDC_ZU_URCIT_TE);
        EXPECT_EQ(CString("-21"), u.Text(IDC_ZU_TE));
        EXPECT_EQ(CString("1602"), u.Text(IDC_ZU_VYSKA));
        EXPECT_EQ(CString("Sněžka"), u.Text(IDC_ZU_LOKALITA));
        EXPECT_EQ(CString("YES"), u.Text(IDC_ZU_VETRNOST));
        EXPECT_TRUE(u.IsEnabled(IDC_ZU_URCIT_B));
        u.Click(IDC_ZU_URCIT_B);
        EXPECT_EQ(CString("16"), u.Text(IDC_ZU_B));
        u.End(IDOK);
    });
    user.ExpectModal<CVenkovniTeplota>([](CVenkovniTeplota& d, User& u) {
        EXPECT_EQ(4, static_cast<CComboBox*>(d.GetDlgItem(IDC_VT_LOKALITA))->GetCount());
        EXPECT_EQ(CString("Select"), u.Text(IDC_VT_TE));
        // The rows of the table stay in NacteneRadky while the picker is open and are gone once it
        // has ended.
        EXPECT_EQ(4u, NacteneRadky.size());
        // Row 3 is the one with "YES", altitude 1602 and -21. Te is still the -15 of UplnaBudova
        // at this point.
        u.Pick(IDC_VT_LOKALITA, 3);
        EXPECT_STREQ("Sněžka", UdajeBudovy.Lokalita) << "taken when the list closes";
        EXPECT_EQ(-15, UdajeBudovy.Te) << "Te waits for OK";
        u.End(IDOK);
        EXPECT_TRUE(NacteneRadky.empty());
    });
    user.ExpectModal<CCharCisloB>([](CCharCisloB&, User& u) {
        u.Click(IDC_B_SAMOSTATNA);
        // This button can be clicked because the stored "YES" opens the windy group; with
        // IDC_B_SAMOSTATNA it gives 16.
        u.Click(IDC_B_VETRNA_NEPRIZNIVA);
        u.End(IDOK);
    });
    CZakladniUdaje dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(-21, UdajeBudovy.Te);
    EXPECT_STREQ("1602", UdajeBudovy.NadmorskaVyska);
    EXPECT_EQ(16, UdajeBudovy.B);
}

// The longest location of the suite's table, picked, shows whole in the main
// dialog: no beginning or end of it scrolled out of its field.
TEST_F(ZakladniUdaje, ALongLocationShowsWholeOnceChosen)
{
    // The second location has 29 characters in a field of 30, so it nearly fills the column.
    vstup_test::ZapisTabulku(m_data + "Hyko_Te.Cz.dbf", {30, 6, 4, 3},
                             {{"Brno", "227", "-12", "no"}, {"Uherské Hradiště (Buchlovice)", "181", "-12", "no"}});
    UplnaBudova();
    user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje& d, User& u) {
        u.Click(IDC_ZU_URCIT_TE);
        EXPECT_EQ(CString("Uherské Hradiště (Buchlovice)"), u.Text(IDC_ZU_LOKALITA));
        // Every text the dialog shows cut off becomes a failure of its own, with the text in the
        // message, so one run names them all.
        for (const CString& t : AfxClippedTexts_(&d)) ADD_FAILURE() << t.GetString();
        u.End(IDOK);
    });
    user.ExpectModal<CVenkovniTeplota>([](CVenkovniTeplota&, User& u) {
        u.Pick(IDC_VT_LOKALITA, 1);
        u.End(IDOK);
    });
    CZakladniUdaje dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    // No script may be left over: this proves that the picker really opened and that its steps
    // were played.
    EXPECT_EQ(0u, user.Pending());
}

// Numeric dBASE fields are right-aligned, so "384" in four places is held as " 384". The altitude
// is kept as text, and without trimming that blank would reach both the field and UdajeBudovy.
TEST_F(ZakladniUdaje, NumbersPickedFromATableComeWithoutTheirFieldsBlanks)
{
    // As the bundled table has them: altitude and temperature in numeric fields.
    vstup_test::ZapisTabulku(m_data + "Hyko_Te.Cz.dbf", {40, 4, 3, 3}, {{"Jablonec nad Nisou", "384", "-18", "no"}},
                             "CNNC");
    user.ExpectModal<CVenkovniTeplota>([](CVenkovniTeplota&, User& u) {
        u.Pick(IDC_VT_LOKALITA, 0);
        EXPECT_EQ(CString("384"), u.Text(IDC_VT_VYSKA));
        EXPECT_EQ(CString("-18"), u.Text(IDC_VT_TE));
        u.End(IDOK);
    });
    CVenkovniTeplota dlg(nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("384", UdajeBudovy.NadmorskaVyska);
    EXPECT_EQ(-18, UdajeBudovy.Te);
}

TEST_F(ZakladniUdaje, OutdoorTemperaturePickerCases)
{
    // The table is written once before the loop; the repeated SetUp() leaves it in place, as the
    // later cases still find their towns.
    TabulkaTe();
    // With no choice, OK reads the word "Select": Te becomes 0 and the altitude becomes that word.
    // "praha" finds "Praha" and not "Praha-Ruzyně", because the first match is taken and letter
    // case is ignored. "Ostrava" matches nothing but stays as the location.
    struct Pripad {
        const char* popis;
        const char* lokalita;           // stored before
        // A plain function pointer, so the steps of a case are lambdas without captures and reach
        // the dialog through User alone.
        void (*uzivatel)(User&);
        const char* ukazanaTe;          // in the picker after opening
        const char* lokalitaPo;
        int tePo;
        const char* vyskaPo;
    } pripady[] = {
        {"OK at once, no location", "", [](User& u) { u.End(IDOK); }, "Select", "", 0, "Select"},
        {"a beginning of several entries takes the first", "praha", [](User& u) { u.End(IDOK); }, "-12", "Praha", -12,
         "191"},
        {"a location no entry begins with", "Ostrava", [](User& u) { u.End(IDOK); }, "Select", "Ostrava", 0, "Select"},
        {"Esc after a choice keeps Te", "",
         [](User& u) {
             // The pick stores the location when the list closes, so "Brno" stays after Esc, while
             // Te and the altitude wait for OK and keep -7 and "old".
             u.Pick(IDC_VT_LOKALITA, 0);
             u.Escape();
         },
         "Select", "Brno", -7, "old"},
        {"a choice with the keyboard counts", "",
         [](User& u) {
             // Select changes the entry as the keys do. The temperature must follow at once, and
             // OK must store the location as well.
             u.Select(IDC_VT_LOKALITA, 2);
             EXPECT_EQ(CString("-15"), u.Text(IDC_VT_TE));
             u.End(IDOK);
         },
         "Select", "Praha-Ruzyně", -15, "364"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.popis);
        SetUp();
        // Neither -7 nor "old" is in the table or among the placeholders, so afterwards it is
        // plain whether the picker wrote these fields or left them.
        UdajeBudovy.Te = -7;
        strcpy(UdajeBudovy.NadmorskaVyska, "old");
        strcpy(UdajeBudovy.Lokalita, p.lokalita);
        user.ExpectModal<CVenkovniTeplota>([&](CVenkovniTeplota&, User& u) {
            EXPECT_EQ(CString(p.ukazanaTe), u.Text(IDC_VT_TE));
            p.uzivatel(u);
        });
        CVenkovniTeplota dlg(nullptr);
        dlg.DoModal();
        EXPECT_STREQ(p.lokalitaPo, UdajeBudovy.Lokalita);
        EXPECT_EQ(p.tePo, UdajeBudovy.Te);
        EXPECT_STREQ(p.vyskaPo, UdajeBudovy.NadmorskaVyska);
        // The rows are dropped after Esc as well as after OK.
        EXPECT_TRUE(NacteneRadky.empty());
    }
}

}  // namespace
