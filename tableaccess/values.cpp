// CData: values by column and row, as variants and as texts.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tableaccess/data.h"

void CData::MoveTo(int nRow) {
    if (nRow == -1 || nRow == m_nCurrentRow) return;
    m_recordset.SetAbsolutePosition(nRow);
    m_nCurrentRow = nRow;
}

int CData::GetValue(int nCol, COleVariant& var, int nRow) {
    try {
        MoveTo(nRow);
        m_recordset.GetFieldValue(nCol, var);
        return 1;
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
}

int CData::GetValue(CString strCol, COleVariant& var, int nRow, int bOriginal) {
    int nCol = GetColIndex(strCol, bOriginal);
    if (nCol == -1) return 0;
    return GetValue(nCol, var, nRow);
}

int CData::SetValue(int nCol, COleVariant var, int nRow) {
    try {
        MoveTo(nRow);
        m_recordset.Edit();
        try {
            m_recordset.SetFieldValue(nCol, var);
            m_recordset.Update();
        } catch (CDaoException*) {
            // A refused value leaves no edit hanging on the record.
            if (m_recordset.IsOpen() && m_recordset.GetEditMode() != dbEditNone) m_recordset.CancelUpdate();
            throw;
        }
        return 1;
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
}

int CData::SetValue(CString strCol, COleVariant var, int nRow, int bOriginal) {
    int nCol = GetColIndex(strCol, bOriginal);
    if (nCol == -1) return 0;
    return SetValue(nCol, var, nRow);
}

int CData::GetStringValue(int nCol, CString& str, int nRow, int nPrecision) {
    str.Empty();
    if (nCol < 0 || nCol >= m_nColumnCount) return 0;
    COleVariant var;
    if (!GetValue(nCol, var, nRow)) return 0;
    str = VariantToString(var, nPrecision, nCol);
    return 1;
}

int CData::GetStringValue(CString strCol, CString& str, int nRow, int nPrecision, int bOriginal) {
    str.Empty();
    COleVariant var;
    if (!GetValue(strCol, var, nRow, bOriginal)) return 0;
    str = VariantToString(var, nPrecision, GetColIndex(strCol, bOriginal));
    return 1;
}

int CData::SetStringValue(int nCol, CString str, int nRow) {
    if (nCol < 0 || nCol >= m_nColumnCount || nCol >= m_aColumnTypes.GetSize()) return 0;
    int type = m_aColumnTypes[nCol];
    COleVariant var = StringToVariant(str, type);
    // A text that is no value of the column would reach the table as an
    // empty field: refuse it and leave the field as it is. An empty text
    // still empties the field.
    if (var.vt == VT_EMPTY && DbTypeToVarType(type) != VT_BSTR) {
        CString trimmed = str;
        trimmed.Trim();
        if (!trimmed.IsEmpty()) return 0;
    }
    return SetValue(nCol, var, nRow);
}

int CData::SetStringValue(CString strCol, CString str, int nRow, int bOriginal) {
    return SetStringValue(GetColIndex(strCol, bOriginal), str, nRow);
}

CString CData::VariantToString(COleVariant var, int nPrecision, int nCol) {
    CString text;
    switch (var.vt) {
    case VT_UI1:
        text.Format("%hu", (unsigned short)var.bVal);
        return text;
    case VT_I2:
        text.Format("%hd", var.iVal);
        return text;
    case VT_I4:
        text.Format("%d", int(var.lVal));
        return text;
    case VT_BOOL:
        return var.boolVal ? m_strYes : m_strNo;
    case VT_BSTR:
        return CString(std::string_view(BstrToAnsi(var.bstrVal)));
    case VT_DATE: {
        COleVariant out;
        if (FAILED(VariantChangeTypeEx(&out, &var, LOCALE_USER_DEFAULT, VAR_DATEVALUEONLY, VT_BSTR))) return text;
        return CString(std::string_view(BstrToAnsi(out.bstrVal)));
    }
    case VT_R4:
    case VT_R8:
    case VT_CY:
        break;
    default:
        return text;  // empty, null, error and every other kind
    }
    double x = var.vt == VT_R4 ? double(var.fltVal) : var.vt == VT_R8 ? var.dblVal : double(var.cyVal.int64) * 0.0001;
    int p = nPrecision;
    if ((p == -1 || p == -4) && nCol >= 0 && nCol < m_nColumnCount && nCol < m_aColumnPrecisions.GetSize())
        p = m_aColumnPrecisions[nCol];
    if (p == -2 && nPrecision != -4) p = var.vt == VT_CY ? m_nMoneyDecimalDigits : m_nDecimalDigits;
    double magnitude = std::fabs(x);
    bool exponent = m_bUseExponent &&
                    (magnitude > m_dExponentLimit || (magnitude > 0 && magnitude < 1.0 / m_dExponentLimit));
    if (p >= 0)
        text.Format(exponent ? "%.*e" : "%.*f", p, x);
    else
        text.Format(exponent ? "%e" : "%f", x);
    return text;
}

COleVariant CData::StringToVariant(CString str, int nDaoType) {
    VARTYPE vt = DbTypeToVarType(nDaoType);
    if (vt == VT_BSTR) return COleVariant(str.GetString());
    if (vt == VT_EMPTY) return COleVariant();
    if (vt == VT_BOOL) str = (!str.IsEmpty() && std::strchr("pPyYtTaA1", str[0])) ? "1" : "0";
    COleVariant text(str.GetString());
    COleVariant value;
    if (FAILED(VariantChangeTypeEx(&value, &text, LOCALE_USER_DEFAULT, 0, vt))) return COleVariant();
    return value;
}

VARTYPE CData::DbTypeToVarType(int nDaoType) {
    switch (nDaoType) {
    case dbBoolean: return VT_BOOL;
    case dbByte: return VT_UI1;
    case dbInteger: return VT_I2;
    case dbLong: return VT_I4;
    case dbCurrency: return VT_CY;
    case dbSingle: return VT_R4;
    case dbDouble: return VT_R8;
    case dbDate: return VT_DATE;
    case dbText:
    case dbMemo: return VT_BSTR;
    default: return VT_EMPTY;
    }
}

int CData::VarTypeToDbType(VARTYPE vt) {
    switch (vt) {
    case VT_BOOL: return dbBoolean;
    case VT_UI1: return dbByte;
    case VT_I2: return dbInteger;
    case VT_I4: return dbLong;
    case VT_CY: return dbCurrency;
    case VT_R4: return dbSingle;
    case VT_R8: return dbDouble;
    case VT_DATE: return dbDate;
    case VT_BSTR: return dbText;
    default: return -1;
    }
}

int CData::IsNumberType(int nDaoType, int bWithIntegers, int bWithCurrency) {
    if (nDaoType == dbSingle || nDaoType == dbDouble) return 1;
    if (bWithIntegers && nDaoType >= dbBoolean && nDaoType <= dbLong) return 1;
    if (bWithCurrency && nDaoType == dbCurrency) return 1;
    return 0;
}
