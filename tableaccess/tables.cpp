// CData: making, renaming, deleting, copying and searching tables.
#include "tableaccess/data.h"

namespace {

bool isWorkbook(const CString& connect) { return connect.Find("Excel") >= 0; }

bool endsWithDollar(const CString& name) { return !name.IsEmpty() && name[name.GetLength() - 1] == '$'; }

}  // namespace

void CData::AddColBeforeCreateTable(CString strName, int nDaoType, int nSize, int nPrecision) {
    m_aColumnNames.Add(strName);
    m_aColumnTypes.Add(nDaoType);
    m_aColumnSizes.Add(nSize);
    m_aColumnPrecisions.Add(nPrecision);
    ++m_nColumnCount;
}

int CData::CreateTable(CString strName) {
    if (m_nTableIndex != -1) return 0;
    try {
        CDaoTableDef def(&m_database);
        def.Create(strName);
        for (int i = 0; i < m_nColumnCount; ++i) {
            CString stored = m_aColumnNames[i];
            if (IsNumberType(m_aColumnTypes[i], 1, 1) && m_aColumnPrecisions[i] >= 0)
                stored.Format("%s%c%d", m_aColumnNames[i].GetString(), m_chSeparator, m_aColumnPrecisions[i]);
            def.CreateField(stored, short(m_aColumnTypes[i]), m_aColumnSizes[i], dbUpdatableField);
        }
        def.Append();
        def.Close();
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
    if (isWorkbook(GetFileType()) && !endsWithDollar(strName)) strName += '$';
    Clear(0);
    if (!SetTablesInfo()) return 0;
    int result = OpenTable(strName, "", 0);
    if (result) m_strTableName = strName;
    return result;
}

int CData::AddRow() {
    if (!m_recordset.IsOpen()) return 0;
    try {
        m_recordset.AddNew();
        m_recordset.Update();
        m_recordset.SetBookmark(m_recordset.GetLastModifiedBookmark());
        m_nCurrentRow = m_nRecordCount;
        ++m_nRecordCount;
        return 1;
    } catch (CDaoException* e) {
        if (m_recordset.IsOpen() && m_recordset.GetEditMode() != dbEditNone) m_recordset.CancelUpdate();
        DisplayDaoException(e);
        return 0;
    }
}

int CData::RenameTable(CString strNewName, CString strOldName) {
    if (strNewName.GetLength() > 64 || strNewName.FindOneOf(" .,;") >= 0) return 0;
    bool reopen = false;
    if (strOldName.IsEmpty() || strOldName == m_strTableName) {
        strOldName = m_strTableName;
        reopen = !strOldName.IsEmpty();
        CloseTable();
    }
    if (!IsTable(strOldName)) return 0;
    // A workbook lists its sheets with '$' after the name.
    CString listed = strNewName;
    if (isWorkbook(GetFileType()) && !endsWithDollar(listed)) listed += '$';
    try {
        CDaoTableDef def(&m_database);
        def.Open(strOldName);
        def.SetName(strNewName);
        def.Close();
        m_aTableNames[GetTableIndex(strOldName)] = listed;
        if (reopen && !OpenTable(listed, "", 0)) return 0;
        return 1;
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        // A rename that did not happen leaves the caller's table open.
        if (reopen) OpenTable(strOldName, "", 0);
        return 0;
    }
}

int CData::DeleteTable(CString strName) {
    if (strName.IsEmpty() || strName == m_strTableName) {
        strName = m_strTableName;
        CloseTable();
    }
    if (!IsTable(strName)) return 0;
    try {
        m_database.DeleteTableDef(strName);
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
    // The table is gone; the result says whether the database is open again.
    return ReOpen();
}

int CData::CopyTable(CString strDestPath, int nTableIndex, CData* pDest) {
    if (nTableIndex < 0 || (IsOpen() && nTableIndex >= m_nTableCount) || nTableIndex >= m_aTableNames.GetSize())
        return 0;
    CData temporary;
    CData* dest = pDest ? pDest : &temporary;
    dest->m_bShowErrors = m_bShowErrors;
    const bool destWasOpen = dest->IsOpen();
    CString connect = GetFileType();
    if (connect == "?") return 0;
    if (!destWasOpen && !dest->Open(strDestPath, connect, 0, 0)) return 0;
    // Another open table would lend its column descriptions to this one.
    if (m_nTableIndex != -1 && !IsOpenTable(nTableIndex)) CloseTable();
    if (!IsOpenTable(nTableIndex) && !OpenTable(nTableIndex, "", 0)) {
        if (!destWasOpen) dest->Close();
        return 0;
    }
    dest->m_aColumnNames.RemoveAll();
    dest->m_aOriginalNames.RemoveAll();
    dest->m_aColumnTypes.RemoveAll();
    dest->m_aColumnSizes.RemoveAll();
    dest->m_aColumnPrecisions.RemoveAll();
    for (int j = 0; j < m_nColumnCount; ++j) {
        dest->m_aColumnNames.Add(m_aColumnNames[j]);
        dest->m_aColumnTypes.Add(m_aColumnTypes[j]);
        dest->m_aColumnSizes.Add(m_aColumnSizes[j]);
        dest->m_aColumnPrecisions.Add(m_aColumnPrecisions[j]);
    }
    dest->m_nColumnCount = m_nColumnCount;
    CString name = m_aTableNames[nTableIndex];
    if (isWorkbook(connect) && endsWithDollar(name)) name = name.Left(name.GetLength() - 1);
    int ok = dest->CreateTable(name);
    // Every row and value must arrive: a partial copy is a failure.
    for (int i = 0; ok && i < m_nRecordCount; ++i) {
        ok = dest->AddRow();
        for (int j = 0; ok && j < m_nColumnCount; ++j) {
            COleVariant value;
            ok = GetValue(j, value, i) && dest->SetValue(j, value, i);
        }
    }
    // A workbook receives the rows when they are written back.
    if (ok) {
        try {
            dest->m_database.SaveChanges();
        } catch (CDaoException* e) {
            dest->DisplayDaoException(e);
            ok = 0;
        }
    }
    CloseTable();
    dest->CloseTable();
    if (!destWasOpen) dest->Close();
    return ok;
}

int CData::Copy(CString strDestPath, int nSkipIndex) {
    if (!IsOpen()) return 0;
    CString name = GetFileName();
    if (name == "?" || name == strDestPath) return 0;
    CString connect = GetFileType();
    if (connect == "?") return 0;
    CData dest;
    dest.m_bShowErrors = 0;
    if (!dest.Create(strDestPath, connect)) return 0;
    for (int i = 0; i < m_nTableCount; ++i) {
        if (i == nSkipIndex) continue;
        // A workbook copies its sheets, not its named ranges.
        if (isWorkbook(connect) && !endsWithDollar(m_aTableNames[i])) continue;
        if (!CopyTable(strDestPath, i, &dest)) {
            dest.Close();
            return 0;
        }
    }
    dest.Close();
    return 1;
}

int CData::Find(int nMode, CString strCriteria, int bTranslated) {
    if (!m_recordset.IsOpen() || strCriteria.IsEmpty()) return 0;
    long type;
    switch (nMode) {
    case 10: type = AFX_DAO_FIRST; break;
    case 20: type = AFX_DAO_LAST; break;
    case 30: type = AFX_DAO_NEXT; break;
    case 40: type = AFX_DAO_PREV; break;
    default: return 0;
    }
    if (!bTranslated && !TranslateSQLColNamesToOriginal("", strCriteria)) return 0;
    try {
        int found = m_recordset.Find(type, strCriteria) ? 1 : 0;
        m_nCurrentRow = int(m_recordset.GetAbsolutePosition());
        return found;
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
}

CString CData::GetColNameFromOriginal(CString strOriginal) {
    for (int i = 0; i < m_aOriginalNames.GetSize() && i < m_aColumnNames.GetSize(); ++i)
        if (m_aOriginalNames[i].Compare(strOriginal) == 0) return m_aColumnNames[i];
    return "?";
}

CString CData::GetOriginalFromColName(CString strName) {
    for (int i = 0; i < m_aColumnNames.GetSize() && i < m_aOriginalNames.GetSize(); ++i)
        if (m_aColumnNames[i].Compare(strName) == 0) return m_aOriginalNames[i];
    return "?";
}
