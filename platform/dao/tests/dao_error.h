// The engine error a call throws, for the DAO layer's tests.
#pragma once

#include <functional>
#include <string>

#include "platform/dao/dao.h"

namespace kelvo::testing {

// The error code of the CDaoException the call throws (deleted here), -1
// for one without engine information, 0 when nothing is thrown.
inline long DaoError(const std::function<void()>& call) {
    try {
        call();
    } catch (CDaoException* e) {
        long code = e->m_pErrorInfo ? e->m_pErrorInfo->m_lErrorCode : -1;
        e->Delete();
        return code;
    }
    return 0;
}

// A text value as cp1250, or a marker when the value is no text.
inline std::string VariantText(const COleVariant& v) {
    return v.vt == VT_BSTR ? BstrToAnsi(v.bstrVal) : "<not text>";
}

}  // namespace kelvo::testing
