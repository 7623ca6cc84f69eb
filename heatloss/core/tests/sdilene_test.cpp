// Helpers the program's parts share: the text of a CAD value, workbook
// sheets through the table-access library, the heater record and the two
// helpers of the heater design.
#include <string>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "heatloss/core/excel.h"
#include "heatloss/core/telesa.h"
#include "hyko_test_support.h"
#include "platform/base/numlocale.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "tableaccess/data.h"

namespace {

// The number goes into the union member that matches the type tag; reading it through another
// member would give a different value.
VARIANT Cislo(VARTYPE typ, double hodnota)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = typ;
    switch (typ) {
    case VT_I2: v.iVal = (int16_t)hodnota; break;
    case VT_I4: v.lVal = (int32_t)hodnota; break;
    case VT_UI1: v.bVal = (uint8_t)hodnota; break;
    case VT_R4: v.fltVal = (float)hodnota; break;
    case VT_R8: v.dblVal = hodnota; break;
    // VARIANT_TRUE is -1, not 1, so the number cannot simply be cast.
    case VT_BOOL: v.boolVal = hodnota != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    // Empty, null and error variants carry only their tag.
    default: break;
    }
    return v;
}

TEST(VariantNaTextTest, EachTypeHasItsText)
{
    // `desetin` is the number of decimals. With -1, 3.14159 becomes "3", and whole-number types
    // ignore it: 123456 with 3 stays "123456". Zero and sizes from 1e-7 to 1e7 are written out in
    // full, both ends included; 2e7 and 5e-8 show the exponent form outside that range.
    struct Pripad {
        VARTYPE typ;
        double hodnota;
        int desetin;
        const char* text;
    } pripady[] = {
        {VT_I2, -5, -1, "-5"},
        {VT_I4, 123456, 3, "123456"},
        {VT_UI1, 200, -1, "200"},
        {VT_R8, 3.14159, 2, "3.14"},
        {VT_R8, 3.14159, -1, "3"},
        {VT_R4, 0.5f, 1, "0.5"},
        {VT_R8, 0.0, 2, "0.00"},
        {VT_R8, 1e7, 0, "10000000"},
        {VT_R8, -1e7, 1, "-10000000.0"},
        {VT_R8, 1e-7, 7, "0.0000001"},
        {VT_R8, 2e7, 1, "2.0e+07"},
        {VT_R8, -3e8, 0, "-3e+08"},
        {VT_R8, 5e-8, 2, "5.00e-08"},
        {VT_BOOL, 1, -1, "ANO"},
        {VT_BOOL, 0, -1, "NE"},
        {VT_EMPTY, 0, -1, ""},
        {VT_NULL, 0, -1, ""},
        {VT_ERROR, 0, -1, ""},
    };
    for (const Pripad& p : pripady) {
        VARIANT v = Cislo(p.typ, p.hodnota);
        EXPECT_EQ(CString(p.text), VariantNaText(&v, p.desetin)) << p.typ << " " << p.hodnota;
    }
    // Unlike the plain variants above, this one owns its string and releases it when the test
    // ends.
    COleVariant text("Kuchyně");
    EXPECT_EQ(CString("Kuchyně"), VariantNaText(&text, -1));
    // A null pointer is accepted and gives an empty text.
    EXPECT_EQ(CString(""), VariantNaText(nullptr, 2));
}

TEST(VariantNaTextTest, DatesShowTheirDayAndNumbersTheUsersSeparator)
{
    VARIANT datum;
    VariantInit(&datum);
    datum.vt = VT_DATE;
    // The date carries a time as well, yet the expected text shows the day alone.
    ASSERT_TRUE(DateFromParts(2024, 3, 5, 14, 30, 0, &datum.date));
    // The tests' user has the plain C conventions: the day as month/day/year.
    EXPECT_EQ(CString("03/05/24"), VariantNaText(&datum, -1));

    // Switched only after the date check, which relies on the C conventions.
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    VARIANT nula = Cislo(VT_R8, 0.0);
    EXPECT_EQ(CString("0,00"), VariantNaText(&nula, 2));
    // The user's separator appears in the exponent form too.
    VARIANT velke = Cislo(VT_R8, 2.5e7);
    EXPECT_EQ(CString("2,50e+07"), VariantNaText(&velke, 2));
}

// Each test starts with a closed workbook holding the single sheet EnStitek, and opens it through
// its own CData.
class ExcelTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        RegistrujZdrojeHyko();
        // The program's error boxes take this as their caption, and the tests below match it.
        theApp.m_strChyba = "Hyko - chyba";
        m_sesit = kelvo::testing::WorkDir() + "/stitek.xls";
        CData kniha;
        ASSERT_EQ(1, kniha.Open(m_sesit.c_str(), "Excel 8.0", 0, 0));
        // The column is queued first because CreateTable builds the sheet from the columns added
        // so far.
        kniha.AddColBeforeCreateTable("Polozka", dbText, 50, -2);
        ASSERT_EQ(1, kniha.CreateTable("EnStitek"));
        kniha.Close();
    }
    std::string m_sesit;
};

TEST_F(ExcelTest, AnExistingSheetIsOpenAndStaysOpen)
{
    CData data;
    // Success is 0 here, while CData's own Open returns 1. The sheet is created as "EnStitek" but
    // opened with a trailing "$".
    EXPECT_EQ(0, OtevriTabulkuExcel(data, m_sesit.c_str(), "EnStitek$", ""));
    EXPECT_EQ(1, data.m_bShowErrors);
    EXPECT_TRUE(data.IsOpen());
    EXPECT_TRUE(data.IsOpenTable("EnStitek$"));
}

TEST_F(ExcelTest, AMissingSheetClosesTheWorkbookAndSaysSo)
{
    CData data;
    uzivatel.ExpectBox({.text = "Problémy při práci v tabulce Chybi$", .caption = "Hyko - chyba",
                        .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    // A failure on the sheet also closes the workbook, so the caller has nothing left to close.
    EXPECT_EQ(-2, OtevriTabulkuExcel(data, m_sesit.c_str(), "Chybi$", ""));
    EXPECT_FALSE(data.IsOpen());
}

TEST_F(ExcelTest, AMissingWorkbookIsNamedAsMissingNotAsASheet)
{
    CData data;
    const std::string cesta = kelvo::testing::WorkDir() + "/nebyl.xls";
    // The first box is answered No, which declines the missing file; the program's own box then
    // names the path, not the sheet.
    uzivatel.ExpectBox({.textContains = "Could not find file '" + cesta + "'.", .answer = IDNO});
    uzivatel.ExpectBox({.text = "Problémy při práci se souborem " + cesta, .caption = "Hyko - chyba",
                        .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    // The code is -2, the same as for a missing sheet; only the message tells the two apart.
    EXPECT_EQ(-2, OtevriTabulkuExcel(data, cesta.c_str(), "EnStitek$", ""));
    EXPECT_FALSE(data.IsOpen());
    EXPECT_FALSE(kelvo::testing::FixtureExists(cesta)) << "nothing is made of it";
}

TEST_F(ExcelTest, AWorkbookThatCannotBeOpenedSaysSo)
{
    CData data;
    const std::string cesta = kelvo::testing::WorkDir() + "/chybi/x.xls";
    // No text is given, so this expectation does not depend on the library's wording.
    uzivatel.ExpectBox({.answer = IDOK});  // the table library's own report
    uzivatel.ExpectBox({.text = "Problémy při práci se souborem " + cesta, .caption = "Hyko - chyba",
                        .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    // A workbook that fails to open gives -1, distinct from the -2 of a missing file or sheet.
    EXPECT_EQ(-1, OtevriTabulkuExcel(data, cesta.c_str(), "EnStitek$", ""));
    EXPECT_FALSE(data.IsOpen());
}

TEST(OtopneTelesoTest, ARecordStartsWithItsValuesAndAssignmentKeepsItsOwnExponent)
{
    COtopneTeleso t;
    EXPECT_DOUBLE_EQ(70.0, t.m_dPrivod);
    EXPECT_DOUBLE_EQ(55.0, t.m_dVratka);
    EXPECT_DOUBLE_EQ(20.0, t.m_dTi);
    EXPECT_EQ(1, t.m_nClanky);
    EXPECT_EQ(2, t.m_nZakryti);
    // Correction factors start at 1, neutral in a product, while the total below starts at 0.
    for (double fi : {t.m_dFiNosna, t.m_dFiClanky, t.m_dFiX, t.m_dFiHmotnost, t.m_dFiT, t.m_dFiP, t.m_dFiO})
        EXPECT_DOUBLE_EQ(1.0, fi);
    EXPECT_DOUBLE_EQ(0.0, t.m_dFiCelkovy);
    EXPECT_TRUE(t.m_strTyp.IsEmpty());

    COtopneTeleso jine;
    jine.m_strCisloMistnosti = "101";
    jine.m_nClanky = 12;
    jine.m_dFiT = 0.8;
    jine.m_dVlastniExponent = 1.33;
    // The two exponents differ, so a copied one would show: after the assignment `t` must still
    // hold 1.25, not 1.33.
    t.m_dVlastniExponent = 1.25;
    t = jine;
    EXPECT_EQ(CString("101"), t.m_strCisloMistnosti);
    EXPECT_EQ(12, t.m_nClanky);
    EXPECT_DOUBLE_EQ(0.8, t.m_dFiT);
    EXPECT_DOUBLE_EQ(1.25, t.m_dVlastniExponent);

    // CreateObject hands over a new object through its base pointer; the caller deletes it, and
    // the cast checks its real type.
    std::unique_ptr<CObject> novy(COtopneTeleso::CreateObject());
    EXPECT_NE(nullptr, dynamic_cast<COtopneTeleso*>(novy.get()));
}

TEST_F(ProgramTest, TheHeaterDesignsHelpersReadTheJobAndTheCatalogueLists)
{
    const std::string tmp = hyko_test::Slozka("tmp");
    // The path is put together from two files: "Z07" from the third line here names the folder and
    // starts the file name, and 12 from the second line of the other is padded to three digits,
    // giving Z07_m012.dbf.
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr1.ini", "\n1\nZ07\n");
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr2.ini", "\n12\n");
    EXPECT_EQ(CString((hyko_test::Slozka("projekty") + "/Z07/Z07_m012.dbf").c_str()),
              CNavrhTeles::CestaSouboruMistnosti());
    hyko_test::Slozka("main/Tp_pud");
    kelvo::testing::WriteCrlfFixtureFile(hyko_test::Slozka("main") + "/Tp_pud/Tp_pud13.tex", "Alfa\nBeta\n");
    // Rows count from 0, so 1 is "Beta", returned without its line end; a row past the end gives
    // an empty text.
    EXPECT_EQ(CString("Beta"), CNavrhTeles::NactiRadekTpPud("Tp_pud13.tex", 1));
    EXPECT_EQ(CString(""), CNavrhTeles::NactiRadekTpPud("Tp_pud13.tex", 5));
}

}  // namespace
