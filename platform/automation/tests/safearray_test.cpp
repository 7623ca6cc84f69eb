#include "platform/automation/safearray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SAFEARRAY* rowsByColumns(VARTYPE vt, uint32_t rows, int32_t rowBase, uint32_t cols,
                         int32_t colBase) {
    SAFEARRAYBOUND b[2] = {{rows, rowBase}, {cols, colBase}};
    return SafeArrayCreate(vt, 2, b);
}

}  // namespace

TEST(SafeArray, TwoDimensionsAreColumnMajorWithBoundsPerDimension) {
    SAFEARRAY* sa = rowsByColumns(VT_R8, 3, 0, 2, 1);
    ASSERT_NE(sa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(sa), 2u);
    EXPECT_EQ(SafeArrayGetElemsize(sa), sizeof(double));
    VARTYPE vt = 0;
    ASSERT_EQ(SafeArrayGetVartype(sa, &vt), S_OK);
    EXPECT_EQ(vt, VT_R8);

    int32_t lo = -9, hi = -9;
    ASSERT_EQ(SafeArrayGetLBound(sa, 1, &lo), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(sa, 1, &hi), S_OK);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 2);
    ASSERT_EQ(SafeArrayGetLBound(sa, 2, &lo), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(sa, 2, &hi), S_OK);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 2);
    EXPECT_EQ(SafeArrayGetUBound(sa, 0, &hi), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetUBound(sa, 3, &hi), DISP_E_BADINDEX);
    // The structure keeps the last dimension first.
    EXPECT_EQ(sa->rgsabound[0].cElements, 2u);
    EXPECT_EQ(sa->rgsabound[0].lLbound, 1);
    EXPECT_EQ(sa->rgsabound[1].cElements, 3u);

    for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 1; c <= 2; ++c) {
            int32_t idx[2] = {r, c};
            double v = r * 10 + c;
            ASSERT_EQ(SafeArrayPutElement(sa, idx, &v), S_OK);
        }
    double* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(sa, reinterpret_cast<void**>(&data)), S_OK);
    for (int r = 0; r < 3; ++r)
        for (int c = 1; c <= 2; ++c) EXPECT_EQ(data[r + 3 * (c - 1)], r * 10 + c);
    EXPECT_EQ(SafeArrayDestroy(sa), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(sa), S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(sa), E_UNEXPECTED);

    int32_t at[2] = {2, 1};
    double got = 0;
    ASSERT_EQ(SafeArrayGetElement(sa, at, &got), S_OK);
    EXPECT_EQ(got, 21);
    EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
}

TEST(SafeArray, IndexesOutsideTheBoundsAreRefused) {
    SAFEARRAY* sa = rowsByColumns(VT_I4, 2, -1, 3, 5);
    const int32_t bad[][2] = {{-2, 5}, {1, 5}, {0, 4}, {0, 8}, {INT32_MIN, 5}, {0, INT32_MAX}};
    for (const auto& b : bad) {
        int32_t idx[2] = {b[0], b[1]};
        int32_t v = 1;
        EXPECT_EQ(SafeArrayPutElement(sa, idx, &v), DISP_E_BADINDEX) << b[0] << "," << b[1];
        EXPECT_EQ(SafeArrayGetElement(sa, idx, &v), DISP_E_BADINDEX) << b[0] << "," << b[1];
    }
    int32_t corner[2] = {0, 7};
    int32_t v = 9;
    EXPECT_EQ(SafeArrayPutElement(sa, corner, &v), S_OK);
    SafeArrayDestroy(sa);

    SAFEARRAYBOUND b = {1, 0};
    EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &b), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &b), nullptr);
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
}

TEST(SafeArray, StringAndVariantElementsAreOwnedCopies) {
    SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 1, 2);
    BSTR s = SysAllocString(L"bod");
    int32_t i = 1;
    ASSERT_EQ(SafeArrayPutElement(sa, &i, s), S_OK);
    SysFreeString(s);  // the array holds its own copy
    ASSERT_EQ(SafeArrayPutElement(sa, &i, nullptr), S_OK);  // replaces and frees the old
    BSTR got = reinterpret_cast<BSTR>(1);
    ASSERT_EQ(SafeArrayGetElement(sa, &i, &got), S_OK);
    EXPECT_EQ(got, nullptr);
    i = 2;
    BSTR t = SysAllocString(L"x");
    SafeArrayPutElement(sa, &i, t);
    SysFreeString(t);
    SafeArrayDestroy(sa);  // frees "x"

    SAFEARRAY* va = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(L"atribut");
    i = 0;
    ASSERT_EQ(SafeArrayPutElement(va, &i, &v), S_OK);
    VariantClear(&v);
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(SafeArrayGetElement(va, &i, &out), S_OK);
    EXPECT_EQ(std::wstring(out.bstrVal), L"atribut");
    VariantClear(&out);

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(va, &copy), S_OK);
    SafeArrayDestroy(va);
    ASSERT_EQ(SafeArrayGetElement(copy, &i, &out), S_OK);
    EXPECT_EQ(std::wstring(out.bstrVal), L"atribut");
    VariantClear(&out);
    VARTYPE vt;
    SafeArrayGetVartype(copy, &vt);
    EXPECT_EQ(vt, VT_VARIANT);
    SafeArrayDestroy(copy);
}

TEST(SafeArray, RedimChangesTheLastDimensionKeepingElements) {
    // Points as rows of (x, y): 2 coordinates by n points.
    SAFEARRAY* sa = rowsByColumns(VT_BSTR, 2, 0, 3, 0);
    for (int32_t p = 0; p < 3; ++p)
        for (int32_t k = 0; k < 2; ++k) {
            int32_t idx[2] = {k, p};
            std::wstring w = std::to_wstring(p * 2 + k);
            BSTR s = SysAllocString(w.c_str());
            SafeArrayPutElement(sa, idx, s);
            SysFreeString(s);
        }
    SAFEARRAYBOUND grow = {5, 0};
    ASSERT_EQ(SafeArrayRedim(sa, &grow), S_OK);
    int32_t hi;
    SafeArrayGetUBound(sa, 2, &hi);
    EXPECT_EQ(hi, 4);
    SafeArrayGetUBound(sa, 1, &hi);
    EXPECT_EQ(hi, 1);
    int32_t kept[2] = {1, 2}, fresh[2] = {0, 4};
    BSTR got = nullptr;
    SafeArrayGetElement(sa, kept, &got);
    EXPECT_EQ(std::wstring(got), L"5");
    SysFreeString(got);
    got = reinterpret_cast<BSTR>(1);
    SafeArrayGetElement(sa, fresh, &got);
    EXPECT_EQ(got, nullptr);

    SAFEARRAYBOUND shrink = {1, 0};
    ASSERT_EQ(SafeArrayRedim(sa, &shrink), S_OK);  // frees the strings that go
    EXPECT_EQ(SafeArrayGetElement(sa, kept, &got), DISP_E_BADINDEX);

    void* data;
    SafeArrayAccessData(sa, &data);
    EXPECT_EQ(SafeArrayRedim(sa, &grow), DISP_E_ARRAYISLOCKED);
    SafeArrayUnaccessData(sa);
    SafeArrayDestroy(sa);
}
