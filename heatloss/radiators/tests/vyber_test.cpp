// The catalogue and product choice: filters kept for the program run, the
// products that pass them, element counts, gain and the heater rows added.
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "heatloss/core/resource.h"
#include "platform/testing/fixtures.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/teleso_dialogy.h"
#include "teleso_test_support.h"

using kelvo::testing::User;

namespace {

// Drives the heater design dialogs as a simulated user and checks what ends up in the room table.
// A test queues the dialogs it expects in the order they will open, with callbacks that act while
// a dialog is up, and then starts the command or dialog that opens them. Values of a live dialog
// are checked inside its callback; stored rows are checked afterwards on the table that Precti
// returns. The filters live in the one object returned by VyberDatabaze, so they carry over from
// one opening to the next. Rows count from 0, and a new heater lands at the room's row plus one.
class VyberTest : public TelesaTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be up before the starting table is laid down on top of it.
        TelesaTest::SetUp();
        VychoziTabulka();
    }
    // Opens the heater design, double-clicks room row `radek`, picks catalogue
    // `katalog`; `vyrobky` acts in the product choice; the design ends with `konec`.
    // With `spust` false the command is left to the caller, for dialogs the product choice opens.
    void Vyber(int radek, int katalog, std::function<void(CVyberVyrobku&, User&)> vyrobky, int konec = IDOK,
               bool spust = true)
    {
        // The double-click opens the two dialogs queued below and comes back once they have
        // closed, so `konec` decides the fate of the design after the product choice has done its
        // work.
        uzivatel.ExpectModal<CNavrhTeles>([radek, konec](CNavrhTeles&, User& u) {
            u.DoubleClickItem(IDC_SEZNAM_TELES, radek);
            u.End(konec);
        });
        // Choosing the catalogue by index also replaces whatever index an earlier use of the
        // shared dialog object left behind.
        uzivatel.ExpectModal<CVyberDatabaze>([katalog](CVyberDatabaze&, User& u) {
            u.Select(IDC_KATALOG, katalog);
            u.End(IDOK);
        });
        uzivatel.ExpectModal<CVyberVyrobku>(std::move(vyrobky));
        if (!spust)
            return;
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // later checks still run.
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
        // A count above zero would mean that a queued dialog did not open, and so that its
        // callback and the checks in it did not run.
        EXPECT_EQ(0, uzivatel.Pending());
    }
    static std::vector<std::string> Typy(CVyberVyrobku& v)
    {
        // Column 1 holds the type text, so the result shows both which products were listed and in
        // what order.
        std::vector<std::string> typy;
        for (int r = 0; r < v.m_Vyrobky.GetItemCount(); ++r)
            typy.push_back(v.m_Vyrobky.GetItemText(r, 1).str());
        return typy;
    }
};

TEST_F(VyberTest, TheCatalogueChoiceStartsWithItsFiltersAndKeepsThemForTheRun)
{
    // The first opening shows the constructor's values: 0 <= length < 3000 switched on, width and
    // height off with their controls disabled.
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) {
        EXPECT_EQ(1, u.Checked(IDC_DELKA_ZAPNUTA));
        EXPECT_EQ(CString("0"), u.Text(IDC_DELKA_LEVA));
        EXPECT_EQ(CString("3000"), u.Text(IDC_DELKA_PRAVA));
        EXPECT_EQ(CString("<="), u.Text(IDC_DELKA_LEVY_OP));
        EXPECT_EQ(CString("<"), u.Text(IDC_DELKA_PRAVY_OP));
        EXPECT_EQ(0, u.Checked(IDC_SIRKA_ZAPNUTA));
        EXPECT_FALSE(u.IsEnabled(IDC_SIRKA_LEVA));
        EXPECT_FALSE(u.IsEnabled(IDC_VYSKA_PRAVY_OP));
        EXPECT_EQ(CString("Panels"), u.Text(IDC_KATALOG));
        u.Click(IDC_VYSKA_ZAPNUTA);
        EXPECT_TRUE(u.IsEnabled(IDC_VYSKA_PRAVY_OP));
        // Entry 1 of the operator list is "<=", so with the value typed next the height filter
        // reads "height <= 550".
        u.Select(IDC_VYSKA_PRAVY_OP, 1);
        u.Type(IDC_VYSKA_PRAVA, "550");
        u.Type(IDC_DELKA_PRAVA, "2500");
        u.Select(IDC_KATALOG, 1);
        const std::string snimek = telesa_test::Snimek("vyber-databaze.png");
        if (!snimek.empty())
            u.Screenshot(snimek);
        u.End(IDOK);
    });
    CVyberDatabaze& vyber = VyberDatabaze();
    // Cancelling leaves -1 in this shared object, so the index is set here to have the first
    // catalogue, "Panels", preselected.
    vyber.m_nIndex = 0;
    EXPECT_EQ(IDOK, vyber.DoModal());
    EXPECT_EQ(1, vyber.m_nIndex);
    // The typed 2500 arrives as a number in the filter, through the loss of focus or the reading
    // of both values in OnOK.
    EXPECT_DOUBLE_EQ(2500.0, vyber.m_Delka.pravy);
    EXPECT_EQ(1, vyber.m_Vyska.zapnut);
    EXPECT_EQ(1, vyber.m_Vyska.pravyOperator);
    EXPECT_DOUBLE_EQ(550.0, vyber.m_Vyska.pravy);

    // The second opening of the same object must show what the first one stored, catalogue index
    // included.
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) {
        EXPECT_EQ(CString("2500"), u.Text(IDC_DELKA_PRAVA));
        EXPECT_EQ(CString("Sections"), u.Text(IDC_KATALOG));
        EXPECT_EQ(1, u.Checked(IDC_VYSKA_ZAPNUTA));
        u.End(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, vyber.DoModal());
    // Cancel drops the catalogue index to -1, which tells the caller that no catalogue was chosen.
    EXPECT_EQ(-1, vyber.m_nIndex);
}

TEST_F(VyberTest, TheProductListHoldsWhatPassesTheFiltersWithAnOutputAboveZero)
{
    Vyber(0, 0, [](CVyberVyrobku& v, User& u) {
        // 3000 mm fails "< 3000", 2999 mm passes; no output, no product.
        EXPECT_EQ((std::vector<std::string>{"22/600/1000", "11/600/2999", "11/500/800"}), Typy(v));
        // Row 2 is the 11/500/800 panel with product number 12; the tests below rely on that row
        // and on its 800 W.
        EXPECT_EQ(CString("12"), v.m_Vyrobky.GetItemText(2, 0));
        // The list shows the output as the catalogue writes it, here with a comma, while
        // calculations use the number parsed from it.
        EXPECT_EQ(CString("800,0"), v.m_Vyrobky.GetItemText(2, 3));
        CString titulek;
        v.GetWindowText(titulek);
        EXPECT_EQ(CString("101 Obývací pokoj"), titulek);
        // The need is printed nine characters wide with one decimal, hence the four leading spaces
        // before 700.0.
        EXPECT_EQ(CString("    700.0"), u.Text(IDC_POTREBA));
        EXPECT_EQ(CString("20.0"), u.Text(IDC_VYROBEK_TI));
        EXPECT_EQ(CString("70.0/55.0"), u.Text(IDC_VYROBEK_TEPLOTY));
        EXPECT_FALSE(u.IsVisible(IDC_TOLERANCE));
        u.End(IDCANCEL);
    }, IDCANCEL);
}

TEST_F(VyberTest, AWidthFilterWithNoOperatorsKeepsEveryProductOfSomeWidth)
{
    // An operator of -1 means that nothing is selected in the combo. The filter is set directly on
    // the shared object, which the dialogs opened by Vyber then use.
    VyberDatabaze().m_Sirka = FiltrRozmeru{1, 0.0, 0.0, -1, -1};
    VyberDatabaze().m_Vyska = FiltrRozmeru{1, 600.0, 0.0, 2, -1};  // 600 = height
    Vyber(0, 0, [](CVyberVyrobku& v, User& u) {
        // 11/500/800 drops out through the height of 600 alone; the width filter without operators
        // removes neither of the other two.
        EXPECT_EQ((std::vector<std::string>{"22/600/1000", "11/600/2999"}), Typy(v));
        u.End(IDCANCEL);
    }, IDCANCEL);
}

TEST_F(VyberTest, APanelCoversTheRoomWithItsFactorsAndIsWrittenAsAHeaterRow)
{
    Vyber(3, 0, [](CVyberVyrobku& v, User& u) {
        u.Select(IDC_VYROBKY, 0);
        // 2293.9 W at 90/70/20 times the 70/55/20 factors 0.999 and 0.632.
        EXPECT_NEAR(2293.9 * v.m_dCelkovy, v.m_dZisk, 1e-6);
        EXPECT_NEAR(0.99924 * 0.632144, v.m_dCelkovy, 1e-4);
        EXPECT_EQ(CString("0.632"), u.Text(IDC_CELKOVY));
        // The panel gives about 1449 W against a need of 600 W, so nothing is uncovered and the
        // reserve is about 849 W.
        EXPECT_EQ(CString("      0.0"), u.Text(IDC_NEPOKRYTO));
        // The reserve is displayed with one decimal, so it can differ from the exact value by up
        // to 0.05.
        EXPECT_NEAR(v.m_dZisk - 600.0, CisloTextu(u.Text(IDC_REZERVA)), 0.05);
        // The element count is open for sectional heaters alone, and this product is a panel.
        EXPECT_FALSE(u.IsEnabled(IDC_POCET_CLANKU));
        u.Focus(IDC_VYROBKY);
        const std::string snimek = telesa_test::Snimek("vyber-vyrobku.png");
        if (!snimek.empty())
            u.Screenshot(snimek);
        u.End(IDOK);
    });
    const TabulkaMistnosti t = Precti();
    // The table started with four rows, and one product with a count of one adds exactly one.
    ASSERT_EQ(5, t.PocetZaznamu());
    EXPECT_EQ("103", t.Hodnota(3, TM_CISLO).str());
    EXPECT_EQ("      20.5", t.Hodnota(3, TM_TI).str());
    EXPECT_EQ(RADEK_TELESO, t.Druh(4));
    EXPECT_EQ("", t.Hodnota(4, TM_CISLO).str());
    // The room keeps its 20.5 degrees, but the heater row takes the whole number, since
    // PridejTelesa cuts the fraction off.
    EXPECT_DOUBLE_EQ(20.0, CisloTextu(t.Hodnota(4, TM_TI)));
    EXPECT_EQ("22/600/1000", t.Hodnota(4, TM_TEXT).str());
    // Product 1 of catalogue IQD_73521 gives 73521001: the digits of the catalogue name, then the
    // product number padded to three places.
    EXPECT_EQ("73521001", t.Hodnota(4, TM_TYP).str());
    EXPECT_EQ(1, CtiCelePole(t.Hodnota(4, TM_POCET)));
    EXPECT_DOUBLE_EQ(0.632, CisloTextu(t.Hodnota(4, TM_FI)));
    EXPECT_DOUBLE_EQ(0.632, CisloTextu(t.Hodnota(4, TM_FI_T)));
    EXPECT_DOUBLE_EQ(1.0, CisloTextu(t.Hodnota(4, TM_FI_O)));
    EXPECT_NEAR(2293.9 * 0.99924 * 0.632144, CisloTextu(t.Hodnota(4, TM_VYKON)), 0.2);
    EXPECT_DOUBLE_EQ(70.0, CisloTextu(t.Hodnota(4, TM_TEPLOTA_PRIVODU)));
    EXPECT_DOUBLE_EQ(55.0, CisloTextu(t.Hodnota(4, TM_TEPLOTA_ZPATECKY)));
    // The room's heater count is its old count plus the heaters added; here the old text counted
    // as 0.
    EXPECT_EQ(1, CtiCelePole(t.Hodnota(3, TM_TEXT)));
}

TEST_F(VyberTest, ASectionalHeaterGetsTheElementsItNeeds)
{
    Vyber(3, 1, [](CVyberVyrobku& v, User& u) {
        // With one heater there is nothing to be identical to, so the check stays disabled until
        // the number exceeds one.
        EXPECT_FALSE(u.IsEnabled(IDC_STEJNA_TELESA));
        u.Select(IDC_VYROBKY, 0);
        // 600 W of 120 W elements: 600 / 120 + 0.999 = 5.999, five elements.
        EXPECT_EQ(5, v.m_nPocetClanku);
        // The dialog's count and the one in the heater data must agree, because the element factor
        // is computed from the latter.
        EXPECT_EQ(5, v.m_pTeleso->m_nClanky);
        EXPECT_TRUE(u.IsEnabled(IDC_POCET_CLANKU));
        EXPECT_NEAR(SoucinitelPoctuClanku(5), v.m_pTeleso->m_dFiClanky, 1e-12);
        EXPECT_NEAR(5 * 120.0 * v.m_dCelkovy, v.m_dZisk, 1e-6);
        // The spin goes on from the computed five, and the count of six then stays, as automatic
        // counting applies to counts below three.
        u.Spin(IDC_POCET_CLANKU_SPIN, 1);
        EXPECT_EQ(6, v.m_nPocetClanku);
        EXPECT_NEAR(6 * 120.0 * v.m_dCelkovy, v.m_dZisk, 1e-6);
        u.End(IDOK);
    });
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(5, t.PocetZaznamu());
    // The second catalogue is IQD_73522 and the product chosen in it has number 5.
    EXPECT_EQ("73522005", t.Hodnota(4, TM_TYP).str());
    EXPECT_EQ(6, CtiCelePole(t.Hodnota(4, TM_POCET)));
    // Sectional: exponent 1.25 at 70/55/20 and the element-count factor of six.
    const double celkovy = std::pow(42.5 / 60.0, 1.25) * SoucinitelPoctuClanku(6) *
                           SoucinitelHmotnostnihoToku(70, 55, 62.5, 20, 1.25);
    EXPECT_NEAR(6 * 120.0 * celkovy, CisloTextu(t.Hodnota(4, TM_VYKON)), 0.06);
}

TEST_F(VyberTest, TwoProductsNotIdenticalAddOneRowEachAndRaiseTheCountByTwo)
{
    Vyber(0, 0, [](CVyberVyrobku& v, User& u) {
        u.Spin(IDC_POCET_TELES_SPIN, 1);
        // Setting the selection directly does not run the click handler, so the dialog
        // recalculates on the next click, which is the one on the check below.
        v.m_Vyrobky.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        v.m_Vyrobky.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        u.Click(IDC_STEJNA_TELESA);  // off: one heater of each
        EXPECT_FALSE(v.m_bStejnaTelesa);
        // The spin had set two heaters; several different products without the identical check
        // bring the number back to one.
        EXPECT_EQ(1, v.m_nPocetTeles);
        u.End(IDOK);
    });
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(6, t.PocetZaznamu());
    EXPECT_EQ(3, CtiCelePole(t.Hodnota(0, TM_TEXT)));  // one before, two new
    // Each new row directly below the room, the later one above the earlier.
    EXPECT_EQ("73521012", t.Hodnota(1, TM_TYP).str());
    EXPECT_EQ("73521001", t.Hodnota(2, TM_TYP).str());
    // The heater that was in the room from the start moves down from row 1 to row 3.
    EXPECT_EQ("73521020", t.Hodnota(3, TM_TYP).str());
    // Product 12 has no exponent of its own: a panel's 1.33.
    EXPECT_NEAR(800.0 * 0.99924 * 0.632144, CisloTextu(t.Hodnota(1, TM_VYKON)), 0.2);
}

TEST_F(VyberTest, IdenticalHeatersCountTimesTheirNumberAndAddThatManyRows)
{
    Vyber(0, 0, [](CVyberVyrobku& v, User& u) {
        u.Select(IDC_VYROBKY, 2);
        // One panel of 800 W gives about 505.3 W here, and two give about 1010.7 W.
        const double jedno = v.m_dZisk;
        u.Spin(IDC_POCET_TELES_SPIN, 1);
        EXPECT_EQ(2, v.m_nPocetTeles);
        EXPECT_TRUE(u.IsEnabled(IDC_STEJNA_TELESA));
        EXPECT_NEAR(2 * jedno, v.m_dZisk, 1e-9);
        u.End(IDOK);
    });
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(6, t.PocetZaznamu());
    EXPECT_EQ(3, CtiCelePole(t.Hodnota(0, TM_TEXT)));
    // Both new rows carry the same code, because one product was written twice rather than two
    // products once.
    EXPECT_EQ("73521012", t.Hodnota(1, TM_TYP).str());
    EXPECT_EQ("73521012", t.Hodnota(2, TM_TYP).str());
}

TEST_F(VyberTest, AnotherHeaterIsPickedByTheNeedLeft)
{
    Vyber(0, 0, [](CVyberVyrobku& v, User& u) {
        // Nothing is selected yet, so the need left is the room's whole 700 W and the search runs
        // straight from the click.
        u.Click(IDC_DALSI_TELESO);
        // 700 W left at 0.632: the first product of at least 1108 W, the 2293.9 W panel.
        EXPECT_EQ(1u, v.m_Vyrobky.GetSelectedCount());
        EXPECT_NE(0u, v.m_Vyrobky.GetItemState(0, LVIS_SELECTED));
        u.End(IDCANCEL);
    }, IDCANCEL);
}

// A floor-heated room keeps its circuit text in field 6; heaters come below it all the same.
TEST_F(VyberTest, AFloorHeatedRoomKeepsItsCircuitTextAndTemperatures)
{
    Vyber(2, 0, [](CVyberVyrobku& v, User& u) {
        // The need is read before a product is selected and must not change with the choice.
        EXPECT_DOUBLE_EQ(800.0, v.m_dPotreba);
        u.Select(IDC_VYROBKY, 2);
        u.End(IDOK);
    });
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(5, t.PocetZaznamu());
    // A count written here would overwrite the circuit text, so PridejTelesa must leave this field
    // alone for such a room.
    EXPECT_EQ("okruh A", t.Hodnota(2, TM_TEXT).str());
    EXPECT_EQ("PE-X 16", t.Hodnota(2, TM_TYP).str());
    EXPECT_DOUBLE_EQ(45.0, CisloTextu(t.Hodnota(2, TM_TEPLOTA_PRIVODU)));
    EXPECT_DOUBLE_EQ(35.0, CisloTextu(t.Hodnota(2, TM_TEPLOTA_ZPATECKY)));
    EXPECT_EQ("73521012", t.Hodnota(3, TM_TYP).str());
    // The heater row takes the inside temperature of its room, 24 degrees, and not that of the
    // first room.
    EXPECT_DOUBLE_EQ(24.0, CisloTextu(t.Hodnota(3, TM_TI)));
}

// Read back by a reader no one here wrote.
TEST_F(VyberTest, TheHeaterRowReadsBackWithDbfread)
{
    Vyber(0, 0, [](CVyberVyrobku&, User& u) {
        u.Select(IDC_VYROBKY, 0);
        u.End(IDOK);
    });
    bool dostupny = false;
    // The script prints chosen fields by position, counted from 0, so v[5] is field 6. Strict
    // decoding makes a byte that is not valid cp1250 raise an error instead of passing unnoticed.
    const std::string vystup = hyko_test::SpustPython(
        "import dbfread\n"
        "t = dbfread.DBF('" + CestaTabulky() + "', encoding='cp1250', char_decode_errors='strict')\n"
        "for r in t:\n"
        "    v = list(r.values())\n"
        "    print('|'.join(str(x) for x in [v[0], v[2], v[4], v[5], v[6], v[7], v[8], v[12], v[13], v[39], v[40]]))\n",
        dostupny);
    // Without the Python module there is nothing to compare with, so the test is skipped rather
    // than failed.
    if (!dostupny)
        GTEST_SKIP() << "/usr/bin/python3 with dbfread is not available: " << vystup;
    std::istringstream radky(vystup);
    std::vector<std::string> r;
    for (std::string radek; std::getline(radky, radek);)
        r.push_back(radek);
    ASSERT_EQ(5u, r.size()) << vystup;
    // The fourth value is the heater count, raised from 1 to 2 by the new row.
    EXPECT_EQ("101|20.0|0.0|2||0|0.0|0.0|NE|70.0|55.0", r[0]);
    // The new row has no room number, and its 1449.0 is 2293.9 times 0.99924 times 0.632144,
    // rounded to one decimal.
    EXPECT_EQ("|20.0|1449.0|22/600/1000|73521001|1|0.632|0.632||70.0|55.0", r[1]);
    EXPECT_EQ("102|24.0|0.0|okruh A|PE-X 16|1|0.0|0.0|ANO|45.0|35.0", r[3]);
}

}  // namespace

namespace {

// Under a decimal-comma locale the catalogue's "1.33" and "2293.9" keep their
// decimals, and what the table holds is written with points.
TEST_F(VyberTest, UnderADecimalCommaLocaleNumbersKeepTheirDecimals)
{
    // The locale is switched before the dialogs open, so that both the reading of the catalogue
    // and the writing of the row happen under it.
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    Vyber(3, 0, [](CVyberVyrobku& v, User& u) {
        u.Select(IDC_VYROBKY, 0);
        EXPECT_NEAR(0.99924 * 0.632144, v.m_dCelkovy, 1e-4);
        // Text on the screen follows the locale and shows a comma, unlike the table checked below.
        EXPECT_EQ(CString("0,632"), u.Text(IDC_CELKOVY));
        u.End(IDOK);
    });
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(5, t.PocetZaznamu());
    // The stored text itself is searched for the point, since CisloTextu would read the value
    // either way.
    EXPECT_NE(std::string::npos, t.Hodnota(4, TM_FI).str().find("0.632"));
    EXPECT_NEAR(2293.9 * 0.99924 * 0.632144, CisloTextu(t.Hodnota(4, TM_VYKON)), 0.2);
    EXPECT_EQ("      20.5", t.Hodnota(3, TM_TI).str());
    // Comparing the last six characters leaves the padding in front of the number out of the
    // check.
    EXPECT_EQ("1000.0", t.Hodnota(0, TM_ZTRATA).str().substr(t.Hodnota(0, TM_ZTRATA).GetLength() - 6));
}

}  // namespace

namespace {

// The coefficients of the heater being chosen: the type comes from the
// catalogue row, the coverage chosen here goes into the heater row.
TEST_F(VyberTest, CoefficientsChangedForTheProductReachItsHeaterRow)
{
    // The last argument holds the command back: two more dialogs have to be queued behind the
    // product choice before anything opens.
    Vyber(3, 0, [](CVyberVyrobku& v, User& u) {
        u.Select(IDC_VYROBKY, 0);
        const double predtim = v.m_dCelkovy;
        u.Click(IDC_KOEFICIENTY);
        // Coverage is one factor of the product of seven, so changing it from 1.0 to 0.87 scales
        // the total by 0.87: 0.6317 becomes 0.5496, shown as 0.550.
        EXPECT_NEAR(predtim * 0.87, v.m_dCelkovy, 1e-9);
        EXPECT_EQ(CString("0.550"), u.Text(IDC_CELKOVY));
        // The coverage choices are numbered from 1, so the eighth button, clicked below as the
        // first one plus 7, is stored as 8.
        EXPECT_EQ(8, v.m_pTeleso->m_nZakryti);
        u.End(IDOK);
    }, IDOK, false);
    // The dialogs the button opens.
    uzivatel.ExpectModal<CZmenenePodminky>([](CZmenenePodminky& d, User& u) {
        // Opened for a product, the dialog takes the heater type from the catalogue row, so the
        // panel type is checked and the sectional one cannot be picked.
        EXPECT_TRUE(d.m_bVyrobek);
        EXPECT_FALSE(u.IsEnabled(IDC_DRUH_CLANKOVE));
        EXPECT_EQ(1, u.Checked(IDC_DRUH_DESKOVE));
        EXPECT_DOUBLE_EQ(1.33, d.m_dVlastniExponent);
        EXPECT_TRUE(u.IsEnabled(IDC_FI_NOSNA_INFO));
        EXPECT_FALSE(u.IsEnabled(IDC_FI_CLANKY));
        u.Click(IDC_FI_O_ZMENA);
        EXPECT_EQ(CString("0.870"), u.Text(IDC_FI_O));
        u.End(IDOK);
    });
    uzivatel.ExpectModal<CZakrytiTelesa>([](CZakrytiTelesa&, User& u) {
        u.Click(IDC_ZAKRYTI_1 + 7);
        u.End(IDOK);
    });
    // Five dialogs are now queued in opening order: design, catalogue, product, coefficients,
    // coverage.
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    EXPECT_EQ(0, uzivatel.Pending());
    const TabulkaMistnosti t = Precti();
    ASSERT_EQ(5, t.PocetZaznamu());
    EXPECT_DOUBLE_EQ(0.87, CisloTextu(t.Hodnota(4, TM_FI_O)));
    EXPECT_DOUBLE_EQ(0.55, CisloTextu(t.Hodnota(4, TM_FI)));
    // theTeleso, the program's own data, stays as it was.
    EXPECT_EQ(2, theTeleso.m_nZakryti);
}

TEST_F(VyberTest, ACatalogueThatCannotBeOpenedLeavesAnEmptyProductList)
{
    // The file is removed after the fixture has set up its data, so the catalogue can still be
    // picked by name but not opened.
    std::remove((m_data + "/IQD_73522.dbf").c_str());
    uzivatel.ExpectModal<CNavrhTeles>([](CNavrhTeles&, User& u) {
        u.DoubleClickItem(IDC_SEZNAM_TELES, 3);
        u.End(IDCANCEL);
    });
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) {
        u.Select(IDC_KATALOG, 1);
        u.End(IDOK);
    });
    // Two boxes are expected in this order; the first is matched by a part of its text, the second
    // by its full text with the catalogue name.
    uzivatel.ExpectBox({.textContains = "Cann't open file", .caption = "Hyko - error:"});
    uzivatel.ExpectBox({.text = "\nCann't open file\n'IQD_73522' !", .caption = "Hyko - error:"});
    uzivatel.ExpectModal<CVyberVyrobku>([](CVyberVyrobku& v, User& u) {
        EXPECT_EQ(0, v.m_Vyrobky.GetItemCount());
        EXPECT_EQ(CString("      0.0"), u.Text(IDC_ZISK));
        // OK with nothing selected is allowed: the dialog closes and adds no row.
        u.End(IDOK);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    EXPECT_EQ(0, uzivatel.Pending());
}

// A catalogue whose header claims 2,147,483,647 records lists the three it
// holds at once, after saying so, instead of reading on past its end.
TEST_F(VyberTest, ACatalogueClaimingMoreProductsThanItHoldsListsTheHeldOnes)
{
    const std::string katalog = m_data + "/IQD_73521.dbf";
    std::string bajty = kelvo::testing::ReadFileBytes(katalog);
    // The replacement below touches bytes 4 to 7, so the file has to be longer than that.
    ASSERT_GT(bajty.size(), 8u);
    // A DBF header keeps its record count in these four bytes, lowest byte first, so ff ff ff 7f
    // reads as 2147483647.
    bajty.replace(4, 4, std::string("\xff\xff\xff\x7f", 4));
    kelvo::testing::WriteFixtureFile(katalog, bajty);
    uzivatel.ExpectModal<CNavrhTeles>([](CNavrhTeles&, User& u) {
        u.DoubleClickItem(IDC_SEZNAM_TELES, 0);
        u.End(IDCANCEL);
    });
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) {
        u.Select(IDC_KATALOG, 0);
        u.End(IDOK);
    });
    // The file holds five records; the 3000 mm product and the one without output are filtered
    // out, which leaves the three listed.
    uzivatel.ExpectBox({.textContains = "claims 2147483647 records but holds 5", .caption = "Hyko - error:"});
    uzivatel.ExpectModal<CVyberVyrobku>([](CVyberVyrobku& v, User& u) {
        EXPECT_EQ((std::vector<std::string>{"22/600/1000", "11/600/2999", "11/500/800"}), Typy(v));
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    EXPECT_EQ(0, uzivatel.Pending());
}

}  // namespace

namespace {

// Every dialog of the heater design as the user reaches it, looked at on the
// screen (painted, within it, every text whole): the design with all its
// shown columns in view, the catalogue
// and the product choice with the product's operating conditions; the
// operating conditions of the toolbar with the temperature data and the
// connection, position and coverage choices they open.
TEST_F(VyberTest, EveryDialogOfTheHeaterDesignIsPaintedOnTheScreenWithEveryTextWhole)
{
    Prohlidni<CNavrhTeles>("teleso-navrh", [this](CNavrhTeles& t, User& u) {
        EXPECT_FALSE(kelvo::testing::ScrollsSideways(t.m_Seznam)) << "every shown column in view";
        // Inner dialogs are queued from inside the outer callback, before the double-click that
        // opens them one after the other.
        Prohlidni<CVyberDatabaze>("teleso-katalog", [](CVyberDatabaze&, User& k) {
            k.Select(IDC_KATALOG, 0);
            k.End(IDOK);
        });
        Prohlidni<CVyberVyrobku>("teleso-vyrobky", [this](CVyberVyrobku&, User& v) {
            v.Select(IDC_VYROBKY, 0);
            // The conditions dialog opens from within the product choice, so it is queued just
            // before the button is clicked.
            Prohlidni<CZmenenePodminky>("teleso-podminky-vyrobku");
            v.Click(IDC_KOEFICIENTY);
            v.End(IDCANCEL);
        });
        u.DoubleClickItem(IDC_SEZNAM_TELES, 3);
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    EXPECT_EQ(0u, uzivatel.Pending());

    // The second half starts from the toolbar, where the operating conditions open without a
    // product.
    Prohlidni<CZmenenePodminky>("teleso-podminky", [this](CZmenenePodminky&, User& u) {
        // Queueing a dialog directly before the click on its button ties that button to the dialog
        // it must open.
        Prohlidni<CTeplotniUdaje>("teleso-teploty");
        u.Click(IDC_FI_T_ZMENA);
        Prohlidni<CZakrytiTelesa>("teleso-zakryti");
        u.Click(IDC_FI_O_ZMENA);
        Prohlidni<CPripojeniTelesa>("teleso-pripojeni");
        u.Click(IDC_FI_X_ZMENA);
        Prohlidni<CUmisteniTelesa>("teleso-umisteni");
        u.Click(IDC_FI_P_ZMENA);
        u.End(IDCANCEL);
    });
    ASSERT_TRUE(Ramec()->m_wndToolBar.ClickButton_(ID_ZMENENEPODMINKY));
    EXPECT_EQ(0u, uzivatel.Pending());
}

}  // namespace
