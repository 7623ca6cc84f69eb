// The pickers with the tables the suite ships: every record of each table is
// listed in the table's order, and a choice brings the values the table holds
// into the dialog that asked for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/generator/suite.h"
#include "dbf/dbf.h"
#include "heatloss/core/input/input_records.h"
#include "heatloss/core/input/tests/input_test_support.h"
#include "platform/testing/environment.h"

namespace {

using vstup_test::ScriptedUser;
using vstup_test::User;

// The suite's tables written once per test program from the sources in the
// tree, by the same step the build uses.
const std::string& SlozkaTabulek()
{
    static const std::string slozka = [] {
        const auto koren = suitedata::fs::path(kelvo::testing::MakeTempDir("suite")) / "Kelvo92";
        std::string chyba;
        EXPECT_TRUE(suitedata::BuildSuite(kelvo::testing::SourceDir() + "/data/tables", koren, chyba)) << chyba;
        return suitedata::FoldersOf(koren).tables.string() + "/";
    }();
    return slozka;
}

// Every record of a table as the program's table library reads it, a number
// without the blanks that align it in its field.
std::vector<std::vector<std::string>> Zaznamy(const std::string& nazev, int poli)
{
    std::vector<std::vector<std::string>> radky;
    const std::string cesta = SlozkaTabulek() + nazev;
    FILE* f = dbf_open(cesta.c_str(), "rb");
    if (!f || !dbf_read_header(cesta.c_str(), f)) {
        ADD_FAILURE() << "cannot read " << cesta;
        if (f)
            fclose(f);
        return radky;
    }
    std::vector<char> veta(size_t(dbf_a.record_length) + 1);
    for (int r = 0; r < dbf_a.record_count && dbf_read_bytes(veta.data(), dbf_a.record_length, f); ++r) {
        dbf_split_record(veta.data());
        std::vector<std::string> radek;
        for (int i = 1; i <= poli; ++i) {
            std::string hodnota = dbf_a.value[i];
            if (dbf_a.field_type[i] == 'N')
                hodnota.erase(0, hodnota.find_first_not_of(' ') == std::string::npos ? hodnota.size()
                                                                                      : hodnota.find_first_not_of(' '));
            radek.push_back(hodnota);
        }
        radky.push_back(radek);
    }
    fclose(f);
    return radky;
}

std::vector<std::string> Polozky(CWnd& dlg, int id)
{
    std::vector<std::string> polozky;
    auto* seznam = static_cast<CComboBox*>(dlg.GetDlgItem(id));
    for (int i = 0; i < seznam->GetCount(); ++i) {
        CString text;
        seznam->GetLBText(i, text);
        polozky.push_back(text.GetString());
    }
    return polozky;
}

std::vector<std::string> Sloupec(const std::vector<std::vector<std::string>>& radky, size_t pole)
{
    std::vector<std::string> hodnoty;
    for (const auto& r : radky)
        hodnoty.push_back(r[pole]);
    return hodnoty;
}

int Index(CWnd& dlg, int id, const char* text)
{
    const int i = static_cast<CComboBox*>(dlg.GetDlgItem(id))->FindStringExact(-1, text);
    EXPECT_GE(i, 0) << text << " is not listed";
    return i;
}

// For review only: the picker as the user sees it.
void Snimek(User& u, const char* nazev)
{
    if (const char* kam = std::getenv("KELVO_SCREENSHOTS"))
        u.Screenshot(std::string(kam) + "/" + nazev + ".png");
}

class VestaveneTabulky : public vstup_test::VstupTest {
protected:
    void SetUp() override
    {
        const std::string slozka = SlozkaTabulek();  // before the building is cleared
        VstupTest::SetUp();
        VstupniNastaveni().DatovyAdresar = slozka.c_str();
    }
    ScriptedUser user;
};

TEST_F(VestaveneTabulky, TheOutdoorPickerListsEveryTownWithItsValues)
{
    const auto mista = Zaznamy("Hyko_Te.Cz.dbf", 4);
    ASSERT_FALSE(mista.empty());
    user.ExpectModal<CVenkovniTeplota>([&](CVenkovniTeplota& d, User& u) {
        EXPECT_EQ(Sloupec(mista, 0), Polozky(d, IDC_VT_LOKALITA));
        for (size_t i = 0; i < mista.size(); ++i) {
            SCOPED_TRACE(mista[i][0]);
            u.Pick(IDC_VT_LOKALITA, int(i));
            EXPECT_EQ(CString(mista[i][1].c_str()), u.Text(IDC_VT_VYSKA));
            EXPECT_EQ(CString(mista[i][2].c_str()), u.Text(IDC_VT_TE));
            EXPECT_EQ(CString(mista[i][3].c_str()), u.Text(IDC_VT_VETRNOST));
        }
        u.Pick(IDC_VT_LOKALITA, Index(d, IDC_VT_LOKALITA, "České Budějovice"));
        Snimek(u, "bundled-outdoor-temperature");
        u.End(IDOK);
    });
    CVenkovniTeplota dlg(nullptr);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ("České Budějovice", UdajeBudovy.Lokalita);
    EXPECT_EQ(-15, UdajeBudovy.Te);
    EXPECT_EQ(384, atol(UdajeBudovy.NadmorskaVyska));
    EXPECT_STREQ("no", UdajeBudovy.Vetrnost);
}

// The building type is chosen in the main-data dialog; the room dialog's
// picker then lists that type's table.
TEST_F(VestaveneTabulky, TheIndoorPickerListsTheRoomsOfEachBuildingType)
{
    struct Druh {
        int id;
        const char* tabulka;
        bool maRadky;  // the types whose rows a published table gave
    } druhy[] = {
        {IDC_DB_OBYTNA, "Hyko_TiOb.Cz.dbf", true},     {IDC_DB_ADMINISTRATIVNI, "Hyko_TiAd.Cz.dbf", true},
        {IDC_DB_SKOLSKA, "Hyko_TiSk.Cz.dbf", true},    {IDC_DB_ZDRAVOTNICKA, "Hyko_TiZr.Cz.dbf", true},
        {IDC_DB_OBCHODNI, "Hyko_TiOd.Cz.dbf", true},   {IDC_DB_HOTELY, "Hyko_TiHr.Cz.dbf", true},
        {IDC_DB_KOLEJE, "Hyko_TiKu.Cz.dbf", false},    {IDC_DB_DIVADLA, "Hyko_TiDk.Cz.dbf", false},
        {IDC_DB_SPORTOVNI, "Hyko_TiSb.Cz.dbf", false}, {IDC_DB_NADRAZI, "Hyko_TiNl.Cz.dbf", false},
        {IDC_DB_ZEMEDELSKE, "Hyko_TiZs.Cz.dbf", false}, {IDC_DB_PRUMYSLOVE, "Hyko_TiPs.Cz.dbf", false},
    };
    for (const Druh& druh : druhy) {
        SCOPED_TRACE(druh.tabulka);
        user.ExpectModal<CZakladniUdaje>([](CZakladniUdaje&, User& u) {
            u.Click(IDC_ZU_URCIT_DRUH);
            u.Escape();
        });
        user.ExpectModal<CDruhBudovy>([&](CDruhBudovy&, User& u) {
            u.Click(druh.id);
            u.End(IDOK);
        });
        strcpy(UdajeBudovy.CisloZakazky, "Z-1");  // no context files are read
        CZakladniUdaje hlavni(nullptr);
        hlavni.DoModal();
        ASSERT_STREQ(druh.tabulka, UdajeBudovy.TabulkaTi);

        const auto mistnosti = Zaznamy(druh.tabulka, 3);
        EXPECT_EQ(druh.maRadky, !mistnosti.empty());
        ZadanaMistnost.Ti = 0;
        user.ExpectModal<CVnitrniTeplota>([&](CVnitrniTeplota& d, User& u) {
            EXPECT_EQ(Sloupec(mistnosti, 0), Polozky(d, IDC_VNT_DRUH));
            for (size_t i = 0; i < mistnosti.size(); ++i) {
                SCOPED_TRACE(mistnosti[i][0]);
                u.Pick(IDC_VNT_DRUH, int(i));
                EXPECT_EQ(CString(mistnosti[i][1].c_str()), u.Text(IDC_VNT_TI));
                EXPECT_EQ(CString(mistnosti[i][2].c_str()), u.Text(IDC_VNT_VLHKOST));
                EXPECT_EQ(atol(mistnosti[i][1].c_str()), ZadanaMistnost.Ti);
            }
            if (druh.id == IDC_DB_ZDRAVOTNICKA)
                Snimek(u, "bundled-indoor-temperature");
            u.End(IDOK);
        });
        CVnitrniTeplota picker(nullptr);
        picker.DoModal();
    }
}

TEST_F(VestaveneTabulky, TheWallPickerShowsAConstructionsLayersResult)
{
    const auto steny = Zaznamy("Hyko_StK.Cz.dbf", 4);
    user.ExpectModal<CSoucinitelSteny>([&](CSoucinitelSteny& d, User& u) {
        EXPECT_EQ(Sloupec(steny, 0), Polozky(d, IDC_SS_KONSTRUKCE));
        const int i = Index(d, IDC_SS_KONSTRUKCE, "Stěna z plných cihel 450 mm, omítnutá");
        u.Pick(IDC_SS_KONSTRUKCE, i);
        EXPECT_EQ(CString("485"), u.Text(IDC_SS_TLOUSTKA));
        EXPECT_EQ(CString("1796"), u.Text(IDC_SS_HMOTNOST));
        EXPECT_EQ(CString(steny[size_t(i)][3].c_str()), u.Text(IDC_SS_U));
        Snimek(u, "bundled-wall");
        u.End(IDOK);
    });
    CSoucinitelSteny dlg(nullptr);
    dlg.DoModal();
    EXPECT_DOUBLE_EQ(1.37, ZadanaStena.U);
}

// Every kind the opening dialog offers has its rows: single, coupled and
// double windows and exterior doors.
TEST_F(VestaveneTabulky, TheOpeningPickersListDoorsAndEveryWindowKind)
{
    vstup_test::PostavMistnost(1, 1, 0);
    KurzorMistnosti = 2;
    KurzorSteny = 2;
    user.ExpectModal<COtvor>([](COtvor&, User& u) {
        u.Click(IDC_O_VYBER_U);
        EXPECT_EQ(CString("    1.700"), u.Text(IDC_O_U));
        u.Click(IDC_O_VYBER_I);
        EXPECT_EQ(CString("    1.400"), u.Text(IDC_O_I));
        u.Click(IDC_O_VYBER_OTVORU);
        EXPECT_EQ(CString("1200"), u.Text(IDC_O_SIRKA));
        EXPECT_EQ(CString("1500"), u.Text(IDC_O_VYSKA));
        EXPECT_EQ(CString("    2.700"), u.Text(IDC_O_U));
        EXPECT_EQ(CString("    1.200"), u.Text(IDC_O_I));
        EXPECT_EQ(CString("6900"), u.Text(IDC_O_SPARY));
        EXPECT_EQ(CString("2"), u.Text(IDC_O_POCET));
        u.End(IDCANCEL);
    });
    user.ExpectModal<CSoucinitelOtvoru>([](CSoucinitelOtvoru& d, User& u) {
        EXPECT_EQ(Sloupec(Zaznamy("Hyko_OtK.Cz.dbf", 2), 0), Polozky(d, IDC_SO_DRUH));
        for (const char* druh : {"Okno dřevěné nebo plastové jednoduché, jedno sklo", "Okno zdvojené, dvě skla",
                                 "Okno dvojité, dvě skla", "Dveře vnější včetně rámu - doporučená"})
            Index(d, IDC_SO_DRUH, druh);
        const int i = Index(d, IDC_SO_DRUH, "Dveře vnější včetně rámu - požadovaná");
        u.Pick(IDC_SO_DRUH, i);
        EXPECT_EQ(1.7, atof(u.Text(IDC_SO_U)));
        Snimek(u, "bundled-opening-u");
        u.End(IDOK);
    });
    user.ExpectModal<CSoucinitelSpar>([](CSoucinitelSpar& d, User& u) {
        EXPECT_EQ(Sloupec(Zaznamy("Hyko_OtI.Cz.dbf", 2), 0), Polozky(d, IDC_SP_DRUH));
        Index(d, IDC_SP_DRUH, "Okno jednoduché");
        Index(d, IDC_SP_DRUH, "Okno dvojité");
        u.Pick(IDC_SP_DRUH, Index(d, IDC_SP_DRUH, "Okno zdvojené"));
        u.End(IDOK);
    });
    user.ExpectModal<CVyberOtvoru>([](CVyberOtvoru& d, User& u) {
        EXPECT_EQ(Sloupec(Zaznamy("Hyko_Ot.Cz.dbf", 6), 0), Polozky(d, IDC_VO_DRUH));
        u.Pick(IDC_VO_DRUH, Index(d, IDC_VO_DRUH, "Okno dvojité 1200 x 1500, dvoukřídlé"));
        EXPECT_EQ(6900, atol(u.Text(IDC_VO_SPARY)));
        Snimek(u, "bundled-opening");
        u.End(IDOK);
    });
    user.ExpectModal<CPocetOtvoru>([](CPocetOtvoru&, User& u) {
        u.Select(IDC_PO_POCET, 1);
        u.End(IDOK);
    });
    COtvor dlg(nullptr);
    dlg.DoModal();
}

}  // namespace
