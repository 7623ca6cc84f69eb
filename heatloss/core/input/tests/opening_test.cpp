// The Opening dialog and its pickers through the scripted user.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"

namespace {

using vstup_test::PostavMistnost;
using vstup_test::ScriptedUser;
using vstup_test::User;

// The tests run the dialog over a prepared room by scripts queued on user in the order the windows
// open. A new opening is entered with COtvor and ends up in ZadanyOtvor; an existing one is
// changed through UpravOtvor(), which takes the room, wall and opening from the Vybrana globals
// and writes back to their slot in UdajeOtvoru. The cursors and the small tables set up here are
// shared by all the tests, so changing a row or a count changes what several of them expect.
class Otvor : public vstup_test::VstupTest {
protected:
    void SetUp() override
    {
        // The base must come first, since the paths and the empty records used below depend on it.
        VstupTest::SetUp();
        // Room 1 gets two walls with three openings each, so the next opening in a wall is number
        // 4.
        PostavMistnost(1, 2, 3);
        // Both cursors stand one past the item they mean: 2 for room 1 and 3 for wall 2.
        KurzorMistnosti = 2;  // current room 1
        KurzorSteny = 3;      // current wall 2
        // Commas and points are mixed within each row on purpose, so that reading either separator
        // is tried with every pick.
        vstup_test::ZapisTabulku(m_data + "Hyko_Ot.Cz.dbf", {30, 5, 5, 6, 6, 6},
                                 {{"Window 1200", "1200", "1500", "1,1", "0.6", "5400"},
                                  {"Door 900", "900", "1970", "2.0", "1,4", "5740"}});
        vstup_test::ZapisTabulku(m_data + "Hyko_OtK.Cz.dbf", {30, 6}, {{"Double", "2,7"}, {"Triple", "0.9"}});
        vstup_test::ZapisTabulku(m_data + "Hyko_OtI.Cz.dbf", {30, 6}, {{"Wood", "1.4"}, {"Plastic", "0,2"}});
    }
    // Fills every field OK checks with a value it accepts, so a test can spoil one field and know
    // which one was refused. The joint length 0 and the count 1 are the lowest values allowed. The
    // kind of opening is left alone.
    static void VyplnPlatne(User& u)
    {
        u.Type(IDC_O_SIRKA, "1200");
        u.Type(IDC_O_VYSKA, "1500");
        u.Type(IDC_O_U, "1.1");
        u.Type(IDC_O_I, "0.6");
        u.Type(IDC_O_SPARY, "0");
        u.Type(IDC_O_POCET, "1");
    }
    ScriptedUser user;
};

TEST_F(Otvor, NewOpeningShowsOnlyItsNumber)
{
    user.ExpectModal<COtvor>([](COtvor& d, User& u) {
        EXPECT_EQ(CString("4"), u.Text(IDC_O_CISLO));
        for (int id : {IDC_O_SIRKA, IDC_O_VYSKA, IDC_O_U, IDC_O_I, IDC_O_SPARY, IDC_O_POCET, IDC_O_DRUH})
            EXPECT_EQ(CString(""), u.Text(id)) << id;
        // Without a CAD its buttons are neither shown nor enabled.
        for (int id : {IDC_O_CAD_SIRKA, IDC_O_CAD_VYSKA, IDC_O_CAD_POCET})
            EXPECT_FALSE(u.IsVisible(id) || u.IsEnabled(id)) << id;
        // Click is used where OK is expected to be refused and the dialog to stay open. The width
        // is the first field found wrong, so it gets the focus.
        u.Click(IDOK);
        EXPECT_FALSE(d.HasEnded_());
        EXPECT_TRUE(u.HasFocus(IDC_O_SIRKA));
        VyplnPlatne(u);
        u.Select(IDC_O_DRUH, 3);
        u.End(IDOK);
    });
    COtvor dlg(nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(4, ZadanyOtvor.Cislo);
    // The code is stored in three characters with a blank at the end, so a comparison with "DO"
    // would fail.
    EXPECT_STREQ("DO ", ZadanyOtvor.Druh);
    EXPECT_EQ(0, ZadanyOtvor.DelkaSpar);
    EXPECT_DOUBLE_EQ(0.6, ZadanyOtvor.i);
}

// Besides the sizes and coefficients, no joint length below 0 and no number
// of windows below 1: they would give negative losses.
TEST_F(Otvor, RefusedValuesPutTheFocusOnTheirField)
{
    // Each row spoils one field. A joint length needs -5 to be refused, since 0 is allowed there,
    // while 0 is already too low for a width or a number of windows.
    struct Pripad {
        int pole;
        const char* text;
    } pripady[] = {{IDC_O_SIRKA, "0"},  {IDC_O_VYSKA, "-1"}, {IDC_O_U, "0"},     {IDC_O_I, "x"},
                   {IDC_O_SPARY, "-5"}, {IDC_O_POCET, "0"},  {IDC_O_POCET, "-2"}, {IDC_O_POCET, ""}};
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::to_string(p.pole) + " '" + p.text + "'");
        user.ExpectModal<COtvor>([&](COtvor& d, User& u) {
            VyplnPlatne(u);
            u.Type(p.pole, p.text);
            u.Click(IDOK);
            EXPECT_FALSE(d.HasEnded_());
            EXPECT_TRUE(u.HasFocus(p.pole));
            // Both start at -1 so that GetSel must really fill them in. The refused text is
            // selected from 0 to its length, ready to be typed over; for the empty text both ends
            // are 0.
            int od = -1, po = -1;
            static_cast<CEdit*>(d.GetDlgItem(p.pole))->GetSel(od, po);
            EXPECT_EQ(0, od);
            EXPECT_EQ((int)strlen(p.text), po);
            u.End(IDCANCEL);
        });
        COtvor dlg(nullptr);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
}

TEST_F(Otvor, EditingShowsTheStoredOpeningAndWritesItBack)
{
    VybranaMistnost = 1;
    VybranaStena = 2;
    VybranyOtvor = 3;
    // The code is stored in small letters to show that the list finds its entry without regard to
    // letter case. OK then writes it back as "OZ ", in the form of the list.
    strcpy(UdajeOtvoru.Druh[SlotOtvoru(1, 2, 3)], "oz ");
    user.ExpectModal<COtvor>([](COtvor&, User& u) {
        EXPECT_EQ(CString("3"), u.Text(IDC_O_CISLO));
        // The digits match the slot asked for, room 1, wall 2, opening 3, so data from another
        // slot would be noticed.
        EXPECT_EQ(CString("10203"), u.Text(IDC_O_SIRKA));
        // Coefficients are shown with three decimals in nine places, hence the four blanks in
        // front of 1.500.
        EXPECT_EQ(CString("    1.500"), u.Text(IDC_O_U));
        EXPECT_EQ(CString("    1.400"), u.Text(IDC_O_I));
        EXPECT_EQ(CString("OZ - Double Window"), u.Text(IDC_O_DRUH));
        u.Type(IDC_O_POCET, "4");
        u.Type(IDC_O_U, "1.2");
        u.End(IDOK);
    });
    EXPECT_EQ(1, UpravOtvor());
    // The editing mark is back at 0 when the call returns.
    EXPECT_EQ(0, UpravaOtvoru);
    const int o = SlotOtvoru(1, 2, 3);
    EXPECT_EQ(4, UdajeOtvoru.Pocet[o]);
    EXPECT_DOUBLE_EQ(1.2, UdajeOtvoru.U[o]);
    EXPECT_DOUBLE_EQ(1.4, UdajeOtvoru.i[o]);
    EXPECT_STREQ("OZ ", UdajeOtvoru.Druh[o]);
    // The count stands one past the last opening, 4 for three of them, and must not move when one
    // is edited.
    EXPECT_EQ(4, UdajeSteny.PocetOtvoru[SlotSteny(1, 2)]) << "editing adds no opening";
}

TEST_F(Otvor, AStoredCodeOfNoEntryIsReportedAndTheDialogWorksOn)
{
    VybranaMistnost = 1;
    VybranaStena = 1;
    VybranyOtvor = 1;
    // No entry of the list has this code. The dialog reports it once, shows an empty kind and can
    // still be used.
    strcpy(UdajeOtvoru.Druh[SlotOtvoru(1, 1, 1)], "???");
    user.ExpectBox("Chyba ComboBox!!2!", "CWindow::OnInitDialog()", MB_OK);
    user.ExpectModal<COtvor>([](COtvor&, User& u) {
        EXPECT_EQ(CString(""), u.Text(IDC_O_DRUH));
        u.Type(IDC_O_VYSKA, "1800");
        u.End(IDOK);
    });
    UpravOtvor();
    EXPECT_EQ(1800, UdajeOtvoru.Vyska[SlotOtvoru(1, 1, 1)]);
    // With no entry selected OK leaves the stored code alone, while the changed height is written.
    EXPECT_STREQ("???", UdajeOtvoru.Druh[SlotOtvoru(1, 1, 1)]);
}

TEST_F(Otvor, AnOpeningFromTheTableThenItsNumber)
{
    // A count left from before, which the question for the number must not offer: it opens with 1.
    ZadanyOtvor.Pocet = 6;
    // Three visits to the table in one dialog: a choice with a number, OK without a choice, and
    // Esc. The number is asked for after each OK in the table but not after Esc, so five picker
    // scripts follow this one, in that order.
    user.ExpectModal<COtvor>([](COtvor&, User& u) {
        u.Click(IDC_O_VYBER_OTVORU);
        EXPECT_EQ(CString("900"), u.Text(IDC_O_SIRKA));
        EXPECT_EQ(CString("1970"), u.Text(IDC_O_VYSKA));
        EXPECT_EQ(CString("    2.000"), u.Text(IDC_O_U));
        EXPECT_EQ(CString("    1.400"), u.Text(IDC_O_I));
        EXPECT_EQ(CString("5740"), u.Text(IDC_O_SPARY));
        EXPECT_EQ(CString("3"), u.Text(IDC_O_POCET));
        u.Click(IDC_O_VYBER_OTVORU);
        EXPECT_EQ(CString("0"), u.Text(IDC_O_SIRKA)) << "OK before a choice reads the placeholders";
        EXPECT_EQ(CString("    0.000"), u.Text(IDC_O_U));
        EXPECT_EQ(CString("3"), u.Text(IDC_O_POCET)) << "number question cancelled";
        u.Click(IDC_O_VYBER_OTVORU);
        EXPECT_EQ(CString("0"), u.Text(IDC_O_SIRKA)) << "Esc in the table changes nothing";
        u.End(IDCANCEL);
    });
    user.ExpectModal<CVyberOtvoru>([](CVyberOtvoru& d, User& u) {
        // The first entry is selected on opening, but the fields hold words such as "widht" until
        // something is picked. Those words read as 0, which is where the zeros of the second visit
        // come from.
        EXPECT_EQ(0, static_cast<CComboBox*>(d.GetDlgItem(IDC_VO_DRUH))->GetCurSel());
        EXPECT_EQ(CString("widht"), u.Text(IDC_VO_SIRKA));
        EXPECT_EQ(CString("joint"), u.Text(IDC_VO_SPARY));
        u.Pick(IDC_VO_DRUH, 1);
        // The picker shows the text as the table has it, with the comma; the main dialog turns it
        // into "    1.400".
        EXPECT_EQ(CString("1,4"), u.Text(IDC_VO_I));
        u.End(IDOK);
    });
    user.ExpectModal<CPocetOtvoru>([](CPocetOtvoru& d, User& u) {
        EXPECT_EQ(10, static_cast<CComboBox*>(d.GetDlgItem(IDC_PO_POCET))->GetCount());
        EXPECT_EQ(CString("1"), u.Text(IDC_PO_POCET));
        // Index 2 in a list that starts at 1 is the number 3.
        u.Select(IDC_PO_POCET, 2);
        u.End(IDOK);
    });
    user.ExpectModal<CVyberOtvoru>([](CVyberOtvoru&, User& u) { u.End(IDOK); });
    user.ExpectModal<CPocetOtvoru>([](CPocetOtvoru&, User& u) { u.Escape(); });
    user.ExpectModal<CVyberOtvoru>([](CVyberOtvoru&, User& u) { u.Escape(); });
    COtvor dlg(nullptr);
    dlg.DoModal();
}

// Table values with a decimal comma or point read the same under either locale.
TEST_F(Otvor, CoefficientsFromTheTablesWithEitherSeparator)
{
    // Remembers a locale that could not be set. The skip is raised after the loop, because raising
    // it at once would end the test before the other locale was tried.
    const char* chybi = nullptr;
    for (const char* locale : {"C", "cs_CZ.UTF-8"}) {
        hyko_test::NumerickeLocale nastavene(locale);
        if (!nastavene.Ok()) {
            chybi = locale;
            continue;
        }
        SCOPED_TRACE(locale);
        user.ExpectModal<COtvor>([](COtvor&, User& u) {
            u.Click(IDC_O_VYBER_U);
            u.Click(IDC_O_VYBER_I);
            // Fills in the other fields and overwrites the first picks with 1.1 and 0.6. The final
            // 0.9 and 1.4 can therefore come from the second picks alone.
            VyplnPlatne(u);
            u.Click(IDC_O_VYBER_U);
            u.Click(IDC_O_VYBER_I);
            u.End(IDOK);
        });
        // Four picker scripts in the order of the four clicks. The first pair takes values with a
        // comma, 2,7 and 0,2, the second pair values with a point, 0.9 and 1.4.
        user.ExpectModal<CSoucinitelOtvoru>([](CSoucinitelOtvoru&, User& u) {
            EXPECT_EQ(CString("Coefficiency"), u.Text(IDC_SO_U));
            u.Pick(IDC_SO_DRUH, 0);
            EXPECT_EQ(CString("2,7"), u.Text(IDC_SO_U));
            u.End(IDOK);
        });
        user.ExpectModal<CSoucinitelSpar>([](CSoucinitelSpar&, User& u) {
            u.Pick(IDC_SP_DRUH, 1);
            u.End(IDOK);
        });
        user.ExpectModal<CSoucinitelOtvoru>([](CSoucinitelOtvoru&, User& u) {
            u.Pick(IDC_SO_DRUH, 1);
            u.End(IDOK);
        });
        user.ExpectModal<CSoucinitelSpar>([](CSoucinitelSpar&, User& u) {
            u.Pick(IDC_SP_DRUH, 0);
            u.End(IDOK);
        });
        COtvor dlg(nullptr);
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_DOUBLE_EQ(0.9, ZadanyOtvor.U);
        EXPECT_DOUBLE_EQ(1.4, ZadanyOtvor.i);
    }
    if (chybi)
        GTEST_SKIP() << "locale " << chybi << " is not installed: only the other locales were tried";
}

TEST_F(Otvor, TypedCoefficientsUnderADecimalCommaLocale)
{
    HYKO_LOCALE(carka, "cs_CZ.UTF-8");
    user.ExpectModal<COtvor>([](COtvor&, User& u) {
        VyplnPlatne(u);
        // The point must be read right even where the locale uses a comma: stopping at it would
        // give 1 in place of 1.25.
        u.Type(IDC_O_U, "1.25");
        u.Type(IDC_O_I, "0,75");
        u.End(IDOK);
    });
    COtvor dlg(nullptr);
    dlg.DoModal();
    EXPECT_DOUBLE_EQ(1.25, ZadanyOtvor.U);
    EXPECT_DOUBLE_EQ(0.75, ZadanyOtvor.i);
}

}  // namespace
