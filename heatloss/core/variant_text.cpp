#include "heatloss/core/variant_text.h"

#include <cmath>

#include "platform/base/numlocale.h"

namespace {

CString TextCisla(double hodnota, int desetin)
{
    CString text;
    const double velikost = std::fabs(hodnota);
    if (hodnota == 0.0 || (velikost >= 1e-7 && velikost <= 1e7))
        text.Format("%.*f", desetin, hodnota);
    else
        text.Format("%.*e", desetin, hodnota);
    return text;
}

}  // namespace

CString VariantNaText(const VARIANT* v, int decimals)
{
    if (!v)
        return CString();
    const int desetin = decimals == -1 ? 0 : (decimals < 0 ? 0 : decimals);
    CString text;
    switch (v->vt) {
    case VT_I2: text.Format("%hd", v->iVal); break;
    case VT_I4: text.Format("%d", (int)v->lVal); break;
    case VT_UI1: text.Format("%hu", (unsigned short)v->bVal); break;
    case VT_R4: text = TextCisla(v->fltVal, desetin); break;
    case VT_R8: text = TextCisla(v->dblVal, desetin); break;
    case VT_CY: {
        VARIANT bstr;
        VariantInit(&bstr);
        if (VariantChangeTypeEx(&bstr, const_cast<VARIANT*>(v), LOCALE_USER_DEFAULT, 0, VT_BSTR) == S_OK)
            text = BstrToAnsi(bstr.bstrVal).c_str();
        VariantClear(&bstr);
        break;
    }
    case VT_DATE: {
        int rok = 0, mesic = 0, den = 0, hodina = 0, minuta = 0, sekunda = 0;
        if (DateToParts(v->date, &rok, &mesic, &den, &hodina, &minuta, &sekunda))
            text = FormatUserDate(rok, mesic, den);
        break;
    }
    case VT_BSTR: text = BstrToAnsi(v->bstrVal).c_str(); break;
    case VT_BOOL: text = v->boolVal ? "ANO" : "NE"; break;
    default: break;
    }
    return text;
}
