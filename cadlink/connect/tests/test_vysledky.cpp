// The result layouts of CAD requests, as plug-ins build them and hosts read them.
#include "cadlink/connect/vysledky.h"
#include "platform/automation/safearray.h"

#include <gtest/gtest.h>

namespace {

TEST(PointArray, GrowsByOneColumnPerPointFromEmptyOrNoResult)
{
    for (VARTYPE start : {VT_EMPTY, VT_ERROR}) {
        VARIANT v;
        VariantInit(&v);
        v.vt = start;
        const double a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3] = {0, 0, 12.5};
        ASSERT_EQ(S_OK, PridejBod(a, v));
        ASSERT_EQ(S_OK, PridejBod(b, v));
        ASSERT_EQ(S_OK, PridejBod(c, v));
        ASSERT_EQ(VT_ARRAY | VT_R8, v.vt);
        // Two dimensions: coordinate first, point second, both from 0.
        ASSERT_EQ(2u, SafeArrayGetDim(v.parray));
        int32_t lo, hi;
        SafeArrayGetLBound(v.parray, 1, &lo);
        SafeArrayGetUBound(v.parray, 1, &hi);
        EXPECT_EQ(0, lo);
        EXPECT_EQ(2, hi);
        SafeArrayGetLBound(v.parray, 2, &lo);
        SafeArrayGetUBound(v.parray, 2, &hi);
        EXPECT_EQ(0, lo);
        EXPECT_EQ(2, hi);
        int32_t idx[2] = {1, 1};
        double y = 0;
        SafeArrayGetElement(v.parray, idx, &y);
        EXPECT_EQ(5.0, y);

        EXPECT_EQ(3, PocetBodu(v));
        double p[3];
        ASSERT_TRUE(CtiBod(v, 2, p));
        EXPECT_EQ(12.5, p[2]);
        ASSERT_TRUE(CtiBod(v, 0, p));
        EXPECT_EQ(1.0, p[0]);
        EXPECT_FALSE(CtiBod(v, 3, p));
        EXPECT_FALSE(CtiBod(v, -1, p));
        VariantClear(&v);
    }
}

TEST(PointArray, OtherValuesAreLeftAlone)
{
    const double a[3] = {1, 2, 3};
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = 5;
    EXPECT_EQ(E_INVALIDARG, PridejBod(a, v));
    EXPECT_EQ(VT_I4, v.vt);
    EXPECT_EQ(5, v.lVal);

    // A one-dimensional array is no point array.
    ASSERT_EQ(S_OK, VytvorPoleR8(v, a, 3));
    EXPECT_EQ(E_INVALIDARG, PridejBod(a, v));
    EXPECT_EQ(-1, PocetBodu(v));
    VariantClear(&v);
}

TEST(PointArray, NoResultReadsAsNone)
{
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(-1, PocetBodu(v));
    NastavBezVysledku(v);
    EXPECT_EQ(VT_ERROR, v.vt);
    EXPECT_EQ(-1, PocetBodu(v));
    EXPECT_EQ(-1, PocetAtributu(v));
}

TEST(FlatArray, HoldsTheCoordinatesInOrder)
{
    const double d[6] = {1, 2, 3, 4, 5, 6};
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(S_OK, VytvorPoleR8(v, d, 6));
    ASSERT_EQ(VT_ARRAY | VT_R8, v.vt);
    EXPECT_EQ(1u, SafeArrayGetDim(v.parray));
    for (int32_t i = 0; i < 6; ++i) {
        double x = 0;
        SafeArrayGetElement(v.parray, &i, &x);
        EXPECT_EQ(d[i], x);
    }
    // Made again over an array it held: the old one is freed (the sanitizer sees a leak otherwise).
    ASSERT_EQ(S_OK, VytvorPoleR8(v, d, 3));
    int32_t hi = 0;
    SafeArrayGetUBound(v.parray, 1, &hi);
    EXPECT_EQ(2, hi);
    VariantClear(&v);
}

TEST(AttributeTable, RowsReadBackByNameAndPosition)
{
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(S_OK, VytvorTabulkuAtributu(v, 3));
    ASSERT_EQ(VT_ARRAY | VT_BSTR, v.vt);
    ZapisAtribut(v, 0, "Místnost", "Č.M.", "1.02");
    ZapisAtribut(v, 1, "Místnost", "TI", "20");
    ZapisAtribut(v, 2, "Místnost", "PLOCHA", "");
    EXPECT_TRUE(FAILED(ZapisAtribut(v, 3, "x", "y", "z")));

    EXPECT_EQ(3, PocetAtributu(v));
    std::string objekt, nazev, hodnota;
    ASSERT_TRUE(CtiAtribut(v, 1, &objekt, &nazev, &hodnota));
    EXPECT_EQ("Místnost", objekt);
    EXPECT_EQ("TI", nazev);
    EXPECT_EQ("20", hodnota);
    EXPECT_FALSE(CtiAtribut(v, 3, &objekt, &nazev, &hodnota));
    EXPECT_TRUE(NajdiAtribut(v, "Č.M.", &hodnota));
    EXPECT_EQ("1.02", hodnota);
    EXPECT_TRUE(NajdiAtribut(v, "PLOCHA", &hodnota));
    EXPECT_EQ("", hodnota);
    EXPECT_FALSE(NajdiAtribut(v, "č.m.", &hodnota));
    // A point array is no attribute table.
    EXPECT_EQ(-1, PocetBodu(v));
    VariantClear(&v);
}

TEST(AttributeTable, ObjectWithoutAttributesHasAnEmptySecondDimension)
{
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(S_OK, VytvorTabulkuAtributu(v, 0));
    ASSERT_EQ(VT_ARRAY | VT_BSTR, v.vt);
    EXPECT_EQ(0, PocetAtributu(v));
    EXPECT_FALSE(NajdiAtribut(v, "TI", nullptr));
    VariantClear(&v);
}

}  // namespace
