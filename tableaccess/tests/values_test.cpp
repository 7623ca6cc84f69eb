#include <gtest/gtest.h>

#include "tableaccess/tests/fixture.h"

using fixture::work;

namespace {

// Columns of the price list: 0 Nazev, 1 Cena;2, 2 Mnozstvi, 3 Castka,
// 4 Skladem, 5 Pocet, 6 Datum.
class Values : public ::testing::Test {
protected:
    void SetUp() override {
        path = fixture::priceList();
        ASSERT_EQ(d.Open(path, "", 0, 0), 1);
        ASSERT_EQ(d.OpenTable("Cenik", "", 0), 1);
    }
    CString get(int col, int row, int precision) {
        CString s = "<unset>";
        EXPECT_EQ(d.GetStringValue(col, s, row, precision), 1) << col << "/" << row;
        return s;
    }
    CString path;
    CData d;
};

}  // namespace

TEST_F(Values, NumbersFollowThePrecisionCodes) {
    struct Case {
        int col, row, precision;
        const char* text;
    } cases[] = {
        {1, 0, -1, "12500.50"},        // the column's own two decimals
        {1, 0, 3, "12500.500"},
        {1, 0, -4, "12500.50"},
        {1, 0, -3, "12500.500000"},    // another negative code: the C default
        {2, 0, -1, "1.25"},            // no own precision: the locale's digits
        {2, 0, -2, "1.25"},
        {2, 0, -4, "1.250000"},        // -4 without own precision: six decimals
        {2, 0, 0, "1"},
        {3, 0, -2, "12.35"},           // currency: the locale's money digits
        {3, 0, 4, "12.3456"},
        {2, 1, -1, "2.00e+12"},        // above the limit: exponent notation
        {2, 2, -1, "1000000000000.00"},  // the limit itself stays fixed
        {2, 3, -1, "1.00e-13"},
        {2, 4, -1, "0.00"},
        {2, 5, 1, "-3.5"},
        {5, 2, -1, "40"},
        {4, 0, -1, "Ano"},
        {4, 1, -1, "Ne"},
        {0, 5, -1, "Šroubení"},
    };
    for (const Case& c : cases) EXPECT_EQ(get(c.col, c.row, c.precision), c.text) << c.col << "/" << c.row;

    d.m_bUseExponent = 0;
    EXPECT_EQ(get(2, 1, 0), "2000000000000");
    d.m_strYes = "Yes";
    EXPECT_EQ(get(4, 0, -1), "Yes");
}

TEST_F(Values, DecimalCommaLocale) {
    d.Close();
    fixture::UserLocale cs("cs_CZ.UTF-8");
    CData c;
    ASSERT_EQ(c.Open(path, "", 0, 0), 1);
    ASSERT_EQ(c.OpenTable("Cenik", "", 0), 1);
    CString s;
    ASSERT_EQ(c.GetStringValue(1, s, 0, -1), 1);
    EXPECT_EQ(s, "12500,50");
    ASSERT_EQ(c.GetStringValue(6, s, 1, -1), 1);
    EXPECT_EQ(s, "19.12.2026");  // the date part only, in the user's format

    // Typed with the user's separator, stored as the number, shown back.
    ASSERT_EQ(c.SetStringValue(2, "12,5", 3), 1);
    ASSERT_EQ(c.GetStringValue(2, s, 3, 2), 1);
    EXPECT_EQ(s, "12,50");
    COleVariant v;
    ASSERT_EQ(c.GetValue(2, v, 3), 1);
    EXPECT_EQ(v.dblVal, 12.5);
    EXPECT_EQ(c.SetStringValue(2, "12.5", 3), 0);  // no number in this locale
    ASSERT_EQ(c.SetStringValue(3, "7,125", 3), 1);
    ASSERT_EQ(c.GetStringValue(3, s, 3, 3), 1);
    EXPECT_EQ(s, "7,125");
}

TEST_F(Values, BooleanTextsAndTextsThatAreNoNumbers) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {{"ano", "Ano"},   {"Yes", "Ano"}, {"true", "Ano"}, {"pravda", "Ano"}, {"1", "Ano"},
                 {"Ne", "Ne"},     {"no", "Ne"},   {"0", "Ne"},     {"", "Ne"},        {"x", "Ne"}};
    for (const Case& c : cases) {
        ASSERT_EQ(d.SetStringValue(4, c.text, 1), 1) << c.text;
        EXPECT_EQ(get(4, 1, -1), c.shown) << c.text;
    }

    // A text that is no number changes nothing and reports it.
    struct Refused {
        int col;
        const char* text;
    } refused[] = {{1, "dvanáct"}, {5, "12 ks"}, {6, "zítra"}, {3, "1,5,6"}};
    for (const Refused& r : refused) {
        CString before = get(r.col, 2, -1);
        EXPECT_EQ(d.SetStringValue(r.col, r.text, 2), 0) << r.text;
        EXPECT_EQ(get(r.col, 2, -1), before) << r.text;
    }
    // An empty text empties the field.
    ASSERT_EQ(d.SetStringValue(5, "  ", 2), 1);
    EXPECT_EQ(get(5, 2, -1), "");
    // A text column takes any text as it is.
    ASSERT_EQ(d.SetStringValue("Nazev", "Čerpadlo 25/60", 2, 0), 1);
    EXPECT_EQ(get(0, 2, -1), "Čerpadlo 25/60");
    // One the field cannot hold is the engine's error: 0.
    EXPECT_EQ(d.SetStringValue(0, "a text longer than twenty", 2), 0);
    EXPECT_EQ(get(0, 2, -1), "Čerpadlo 25/60");
    // The value reached the file.
    CData other;
    ASSERT_EQ(other.Open(path, "", 0, 0), 1);
    ASSERT_EQ(other.OpenTable("Cenik", "", 0), 1);
    CString s;
    ASSERT_EQ(other.GetStringValue(0, s, 2, -1), 1);
    EXPECT_EQ(s, "Čerpadlo 25/60");
}

TEST_F(Values, ColumnsAndRowsOutsideTheTable) {
    CString s = "old";
    EXPECT_EQ(d.GetStringValue(-1, s, -1, -1), 0);
    EXPECT_EQ(s, "");
    s = "old";
    EXPECT_EQ(d.GetStringValue(d.m_nColumnCount, s, -1, -1), 0);
    EXPECT_EQ(s, "");
    EXPECT_EQ(d.SetStringValue(7, "1", -1), 0);
    EXPECT_EQ(d.GetStringValue("Nic", s, -1, -1, 0), 0);
    EXPECT_EQ(d.GetStringValue("Cena;2", s, 0, -1, 1), 1);
    EXPECT_EQ(s, "12500.50");
    EXPECT_EQ(d.GetStringValue("Cena", s, 0, -1, 0), 1);
    EXPECT_EQ(s, "12500.50");

    // Row 5, then the current row: the same record.
    ASSERT_EQ(d.GetStringValue(0, s, 5, -1), 1);
    EXPECT_EQ(d.m_nCurrentRow, 5);
    CString again;
    ASSERT_EQ(d.GetStringValue(0, again, -1, -1), 1);
    EXPECT_EQ(again, s);
    EXPECT_EQ(d.GetStringValue(0, s, 6, -1), 0);  // past the end
    EXPECT_EQ(s, "");
    EXPECT_EQ(d.SetStringValue(0, "x", 6), 0);
    EXPECT_EQ(d.m_nRecordCount, 6);  // no row was added

    COleVariant v;
    EXPECT_EQ(d.GetValue(99, v, -1), 0);
    d.CloseTable();
    EXPECT_EQ(d.GetValue(0, v, -1), 0);
}

TEST(ValueConversions, TypeTablesAndNumberTypes) {
    CData d;
    struct Case {
        int dao;
        VARTYPE vt;
    } cases[] = {{dbBoolean, VT_BOOL}, {dbByte, VT_UI1},  {dbInteger, VT_I2}, {dbLong, VT_I4},
                 {dbCurrency, VT_CY},  {dbSingle, VT_R4}, {dbDouble, VT_R8},  {dbDate, VT_DATE},
                 {dbBinary, VT_EMPTY}, {dbText, VT_BSTR}, {dbLongBinary, VT_EMPTY}, {dbMemo, VT_BSTR},
                 {99, VT_EMPTY}};
    for (const Case& c : cases) {
        EXPECT_EQ(d.DbTypeToVarType(c.dao), c.vt) << c.dao;
        if (c.vt != VT_EMPTY && c.dao != dbMemo) {
            EXPECT_EQ(d.VarTypeToDbType(c.vt), c.dao);
        }
    }
    EXPECT_EQ(d.VarTypeToDbType(VT_NULL), -1);
    for (int t = dbBoolean; t <= dbMemo; ++t) {
        EXPECT_EQ(CData::IsNumberType(t, 0, 0), t == dbSingle || t == dbDouble) << t;
        EXPECT_EQ(CData::IsNumberType(t, 1, 0), t <= dbLong || t == dbSingle || t == dbDouble) << t;
        EXPECT_EQ(CData::IsNumberType(t, 1, 1), t <= dbDouble) << t;
    }
    COleVariant null;
    null.vt = VT_NULL;
    EXPECT_EQ(d.VariantToString(null, -1, 0), "");
    EXPECT_EQ(d.VariantToString(COleVariant(int16_t(-7)), -1, 0), "-7");
    EXPECT_EQ(d.StringToVariant("12", dbLongBinary).vt, VT_EMPTY);
    EXPECT_EQ(d.StringToVariant("300", dbByte).vt, VT_EMPTY);  // does not fit
    EXPECT_EQ(d.StringToVariant("255", dbByte).bVal, 255);
}
