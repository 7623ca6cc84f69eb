// The Room dialog and the indoor-temperature picker through the scripted user.
#include <gtest/gtest.h>

#include <cstring>

#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"

namespace {

using vstup_test::PostavMistnost;
using vstup_test::ScriptedUser;
using vstup_test::User;

// The buttons that depend on a CAD being set, listed once because one test expects them all hidden
// and another all shown.
const int CAD_TLACITKA[] = {IDC_M_CAD_CISLO, IDC_M_CAD_DELKA, IDC_M_CAD_SIRKA, IDC_M_CAD_VYSKA, IDC_M_CAD_DVERE};

// A new room is typed into CMistnost and read from ZadanaMistnost, while an existing one is
// changed through UpravMistnost(), which takes the room from VybranaMistnost and writes back to
// its index in UdajeMistnosti. The indoor-temperature picker sets ZadanaMistnost.Ti from the table
// named in UdajeBudovy.TabulkaTi. As scripts run inside DoModal, they are queued first, the room
// dialog before what it opens.
class Mistnost : public vstup_test::VstupTest {
protected:
    // Fills in values OK accepts, so that a test can then spoil one of them. The door count -1 is
    // among those accepted and is stored as it is. The cardinal point is left alone.
    static void VyplnPlatne(User& u)
    {
        u.Type(IDC_M_CISLO, "1.05");
        u.Type(IDC_M_NAZEV, "Kitchen");
        u.Type(IDC_M_DELKA, "4000");
        u.Type(IDC_M_SIRKA, "3000");
        u.Type(IDC_M_VYSKA, "2600");
        u.Type(IDC_M_TI, "20");
        u.Type(IDC_M_DVERE, "-1");
        u.Type(IDC_M_VYMENA, "25");
    }
    ScriptedUser user;
};

TEST_F(Mistnost, NumberAndNameTakeNoMoreThanTheDocumentKeeps)
{
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        VyplnPlatne(u);
        // Both texts stop after 19 characters, and an accented letter counts as one:
        // "1.05-přízemí-západn" has 19 of them.
        u.Type(IDC_M_CISLO, "1.05-přízemí-západní-křídlo");
        u.Type(IDC_M_NAZEV, "Obývací pokoj s kuchyňským koutem");
        EXPECT_EQ(CString("1.05-přízemí-západn"), u.Text(IDC_M_CISLO));
        EXPECT_EQ(CString("Obývací pokoj s kuc"), u.Text(IDC_M_NAZEV));
        u.End(IDOK);
    });
    CMistnost dlg(nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("Obývací pokoj s kuc", ZadanaMistnost.Nazev);
}

TEST_F(Mistnost, NewRoomShowsItsNumberAndAcceptsSelectAsCardinalPoint)
{
    // Four rooms exist, so the new one gets index 5, and that field cannot be edited.
    for (int r = 1; r <= 4; ++r)
        PostavMistnost(r, 0, 0);
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        EXPECT_EQ(CString("5"), u.Text(IDC_M_INDEX));
        EXPECT_FALSE(u.IsEnabled(IDC_M_INDEX));
        // "Select" is an entry like the others here: OK does not insist on a cardinal point and
        // stores the word itself.
        EXPECT_EQ(CString("Select"), u.Text(IDC_M_STRANA));
        EXPECT_EQ(CString(""), u.Text(IDC_M_NAZEV));
        for (int id : CAD_TLACITKA)
            EXPECT_FALSE(u.IsVisible(id) || u.IsEnabled(id)) << "no CAD: button " << id;
        u.Click(IDOK);
        EXPECT_TRUE(u.HasFocus(IDC_M_CISLO)) << "an empty number is refused";
        VyplnPlatne(u);
        u.End(IDOK);
    });
    CMistnost dlg(nullptr);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(5, ZadanaMistnost.Index);
    EXPECT_STREQ("1.05", ZadanaMistnost.Cislo);
    EXPECT_STREQ("Kitchen", ZadanaMistnost.Nazev);
    EXPECT_EQ(4000, ZadanaMistnost.Delka);
    EXPECT_EQ(3000, ZadanaMistnost.Sirka);
    EXPECT_EQ(2600, ZadanaMistnost.Vyska);
    EXPECT_EQ(-1, ZadanaMistnost.PocetDveri);
    EXPECT_EQ(25, ZadanaMistnost.VymenaVzduchu);
    EXPECT_STREQ("Select", ZadanaMistnost.SvetStrana);
}

TEST_F(Mistnost, RefusedValuesKeepTheDialogOpenOnTheirField)
{
    struct Pripad {
        int pole;
        const char* text;
        // The number and the name just get the focus back; the fields for sizes also get their
        // text selected.
        bool oznaceno;  // all text selected
    } pripady[] = {
        {IDC_M_CISLO, "   ", false}, {IDC_M_NAZEV, "", false},     {IDC_M_DELKA, "0", true},
        {IDC_M_DELKA, "abc", true},  {IDC_M_SIRKA, "-5", true},    {IDC_M_VYSKA, "", true},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::to_string(p.pole) + " '" + p.text + "'");
        user.ExpectModal<CMistnost>([&](CMistnost& d, User& u) {
            VyplnPlatne(u);
            u.Type(p.pole, p.text);
            // The focus is moved to another field first. Otherwise it might still be on the
            // refused field from typing, and the check below would prove nothing.
            u.Focus(IDC_M_VYMENA);
            // Three blanks count as an empty number. Sizes must be above 0, so "0", "-5", an empty
            // text and letters are all refused.
            u.Click(IDOK);
            EXPECT_FALSE(d.HasEnded_());
            EXPECT_TRUE(u.HasFocus(p.pole));
            if (p.oznaceno) {
                int od = -1, po = -1;
                static_cast<CEdit*>(d.GetDlgItem(p.pole))->GetSel(od, po);
                EXPECT_EQ(0, od);
                EXPECT_EQ((int)strlen(p.text), po);
            }
            u.End(IDCANCEL);
        });
        CMistnost dlg(nullptr);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
}

TEST_F(Mistnost, EditingSelectsTheStoredCardinalPointAndWritesTheRoomBack)
{
    // A second room is edited with another in front of it, so that the selected index matters.
    PostavMistnost(1, 2, 0);
    PostavMistnost(2, 1, 0);
    // Small letters still find the entry "NW".
    strcpy(UdajeMistnosti.SvetStrana[2], "nw");
    VybranaMistnost = 2;
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        EXPECT_EQ(CString("2"), u.Text(IDC_M_INDEX));
        EXPECT_EQ(CString("NW"), u.Text(IDC_M_STRANA));
        EXPECT_EQ(CString("2001"), u.Text(IDC_M_SIRKA));
        u.Type(IDC_M_NAZEV, "A name longer than nineteen characters");
        u.Type(IDC_M_TI, "24");
        u.Select(IDC_M_STRANA, 8);
        u.End(IDOK);
    });
    EXPECT_EQ(1, UpravMistnost());
    EXPECT_EQ(0, UpravaMistnosti);
    // 19 characters are kept, the last of them the blank after "than".
    EXPECT_STREQ("A name longer than ", UdajeMistnosti.Nazev[2]) << "cut to the field";
    EXPECT_EQ(24, UdajeMistnosti.Ti[2]);
    EXPECT_STREQ("SE", UdajeMistnosti.SvetStrana[2]);
    EXPECT_EQ(2000, UdajeMistnosti.Delka[2]);
    // Both counts stand one past the last item, 3 for two rooms and 2 for one wall, and editing
    // must leave them so.
    EXPECT_EQ(3, PocetMistnosti);
    EXPECT_EQ(2, UdajeMistnosti.PocetSten[2]);
}

TEST_F(Mistnost, AStoredCardinalPointOfNoEntryLeavesTheListEmpty)
{
    PostavMistnost(1, 0, 0);
    strcpy(UdajeMistnosti.SvetStrana[1], "North");
    VybranaMistnost = 1;
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        EXPECT_EQ(CString(""), u.Text(IDC_M_STRANA));
        u.End(IDOK);
    });
    UpravMistnost();
    // With nothing selected OK writes an empty text over "North". Confirming the dialog is enough
    // to lose a cardinal point the list does not know.
    EXPECT_STREQ("", UdajeMistnosti.SvetStrana[1]);
}

TEST_F(Mistnost, TiNeedsABuildingType)
{
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        // With no table named for the building the click ends in a message, no picker opens, and
        // the typed 18 stays.
        u.Type(IDC_M_TI, "18");
        u.Click(IDC_M_VYBER_TI);
        EXPECT_EQ(CString("18"), u.Text(IDC_M_TI));
        u.End(IDCANCEL);
    });
    user.ExpectBox("Type of building is not select", "Hyko - error", MB_OK);
    CMistnost dlg(nullptr);
    dlg.DoModal();
}

// The kind chosen counts also when the picker is left with Storno.
TEST_F(Mistnost, IndoorTemperatureFromTheBuildingTypesTable)
{
    strcpy(UdajeBudovy.TabulkaTi, "Hyko_TiOb.Cz.dbf");
    vstup_test::ZapisTabulku(m_data + "Hyko_TiOb.Cz.dbf", {24, 4, 4},
                             {{"Living room", "20", "45"}, {"Bathroom", "24", "60"}, {"Hall", "15", "45"}});
    // A value in none of the rows, so the 24 seen later must come from the pick.
    ZadanaMistnost.Ti = 7;
    user.ExpectModal<CMistnost>([](CMistnost&, User& u) {
        u.Click(IDC_M_VYBER_TI);
        EXPECT_EQ(CString("24"), u.Text(IDC_M_TI));
        u.Click(IDC_M_VYBER_TI);
        EXPECT_EQ(CString("24"), u.Text(IDC_M_TI)) << "nothing chosen: the last value";
        u.End(IDCANCEL);
    });
    user.ExpectModal<CVnitrniTeplota>([](CVnitrniTeplota& d, User& u) {
        auto* druh = static_cast<CComboBox*>(d.GetDlgItem(IDC_VNT_DRUH));
        EXPECT_EQ(3, druh->GetCount());
        // The first entry is selected on opening, but no value is taken from it: the fields show
        // the words "Ti" and "Te" until something is picked.
        EXPECT_EQ(0, druh->GetCurSel());
        EXPECT_EQ(CString("Ti"), u.Text(IDC_VNT_TI));
        EXPECT_EQ(CString("Te"), u.Text(IDC_VNT_VLHKOST));
        u.Pick(IDC_VNT_DRUH, 1);
        EXPECT_EQ(CString("60"), u.Text(IDC_VNT_VLHKOST));
        // The pick writes Ti at once, while the picker is still open. That is why leaving by
        // Cancel does not undo it.
        EXPECT_EQ(24, ZadanaMistnost.Ti);
        u.End(IDCANCEL);
    });
    // Closed without a pick, the second picker leaves Ti at the 24 of the first one.
    user.ExpectModal<CVnitrniTeplota>([](CVnitrniTeplota&, User& u) { u.CloseBox(); });
    CMistnost dlg(nullptr);
    dlg.DoModal();
}

TEST_F(Mistnost, IndoorTablesThatCannotBeReadLeaveTheListEmpty)
{
    strcpy(UdajeBudovy.TabulkaTi, "Hyko_TiSk.Cz.dbf");
    // Not a table: the library names the fault, then the picker.
    vstup_test::ZapisTabulku(m_data + "Hyko_TiSk.Cz.dbf", {10}, {});
    // Opening for writing empties the file, so the table written just above is replaced by plain
    // text under the same name.
    FILE* f = fopen((m_data + "Hyko_TiSk.Cz.dbf").c_str(), "wb");
    fputs("no table at all, only some text", f);
    fclose(f);
    user.ExpectBox({.caption = "Hyko - error:"});
    user.ExpectBox("Errors found during processing !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    user.ExpectModal<CVnitrniTeplota>([](CVnitrniTeplota& d, User& u) {
        EXPECT_EQ(0, static_cast<CComboBox*>(d.GetDlgItem(IDC_VNT_DRUH))->GetCount());
        u.End(IDOK);
    });
    // OK on an empty list keeps the 19; it does not turn it into 0.
    ZadanaMistnost.Ti = 19;
    CVnitrniTeplota dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(19, ZadanaMistnost.Ti);
}

TEST_F(Mistnost, HeightIsTheTextBetweenTheFifthAndSixthDoubleQuote)
{
    // In the first answer quotes 1 to 4 enclose a and b, so 2650 stands between the fifth and the
    // sixth. A text without quotes is taken whole, less its leading blanks, and one with too few,
    // like "2500" in its two, gives an empty result.
    struct Pripad {
        const char* odpoved;
        const char* vyska;
    } pripady[] = {
        {"(\"a\" \"b\" \"2650\" \"x\")", "2650"},
        {"  2700", "2700"},
        {"\"2500\"", ""},
        {"\"1\"\"2\"\"3\"", "3"},
        {"", ""},
        {"\"a\"\"b\"\"   2800\"\"rest\"", "2800"},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(CString(p.vyska), VyskaZOdpovediCAD(p.odpoved)) << p.odpoved;
}

TEST_F(Mistnost, WithACadTheButtonsAreThere)
{
    // The CAD type is set before the dialog is created and must also reach the button itself, as
    // the check of m_nCAD shows.
    VstupniNastaveni().TypCAD = CAD_TCAD80;
    user.ExpectModal<CMistnost>([](CMistnost& d, User& u) {
        for (int id : CAD_TLACITKA)
            EXPECT_TRUE(u.IsVisible(id) && u.IsEnabled(id)) << id;
        EXPECT_EQ(CAD_TCAD80, d.m_CadDvere.m_nCAD);
        u.End(IDCANCEL);
    });
    CMistnost dlg(nullptr);
    dlg.DoModal();
}

}  // namespace
