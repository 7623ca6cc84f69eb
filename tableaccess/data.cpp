// CData: the object, opening and closing databases and tables, column
// descriptions and the translation of display names in SQL texts.
#include "tableaccess/data.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/launch.h"
#include "platform/base/msgbox.h"
#include "platform/base/numlocale.h"
#include "platform/base/paths.h"

namespace {

// Live objects of the library; the last one to go ends the engine.
int g_nObjects = 0;

CString selectAll(const CString& table) { return "SELECT * FROM [" + table + "]"; }

// A table name put between brackets must not be able to close them.
bool bracketSafe(const CString& name) { return name.Find(']') < 0; }

}  // namespace

CData::CData()
    : m_bUseExponent(1),
      m_dExponentLimit(1e12),
      m_strNo("Ne"),
      m_strYes("Ano"),
      m_chDecimalPoint(GetDecimalPoint()),
      m_nDecimalDigits(GetDecimalDigits()),
      m_nMoneyDecimalDigits(GetMoneyDecimalDigits()),
      m_bShowErrors(0),
      m_nCurrentRow(-1),
      m_nRecordCount(0),
      m_nColumnCount(0),
      m_nTableIndex(-1),
      m_nTableCount(0),
      m_chSeparator(';'),
      m_recordset(&m_database) {
    // One engine version here, so nothing to select; the engine starts with
    // the first database opened.
    ++g_nObjects;
}

CData::~CData() {
    Close();
    if (--g_nObjects == 0) AfxDaoTerm();
}

void CData::DisplayDaoException(CDaoException* e) {
    if (!e) return;
    if (m_bShowErrors) {
        CString text;
        if (e->m_pErrorInfo) {
            text.Format("Nastala chyba při práci s databází...\n%s   (%d)\n\nChcete si prohlédnout nápovědu?",
                        e->m_pErrorInfo->m_strDescription.GetString(), int(e->m_pErrorInfo->m_lErrorCode));
            if (AfxMessageBox(text, MB_YESNO) == IDYES) {
                // The viewer shows the error's help file (it takes no topic).
                CString help = e->m_pErrorInfo->m_strHelpFile;
                if (!help.IsEmpty() && help.Find('/') < 0) help = PathJoin(GetProgramFolder(), help);
                ShellExecute(nullptr, "open", help, nullptr, nullptr, SW_SHOWNORMAL);
            }
        } else {
            SCODE sc = e->m_scode;
            text.Format("Nastala chyba při práci s databází:\n\nSCODE_CODE      =%d\nSCODE_FACILITY  =%d\n"
                        "SCODE_SEVERITY  =%d\nResultFromScode =%d",
                        int(SCODE_CODE(sc)), int(SCODE_FACILITY(sc)), int(SCODE_SEVERITY(sc)), int(ResultFromScode(sc)));
            AfxMessageBox(text, MB_OK);
        }
    }
    e->Delete();
}

int CData::Open(CString strPath, CString strConnect, int bExclusive, int bReadOnly) {
    // A second Open would pile the new tables onto the old list.
    if (IsOpen()) Close();
    if (strConnect == "Access") strConnect = "";
    try {
        if (strConnect.IsEmpty()) {
            // Without write access to the folder no other user can share the
            // database, so it is opened for this one alone.
            int slash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
            if (slash >= 0) {
                CString folder = strPath.Left(slash);
                if (folder.IsEmpty()) folder = "/";
                if (FolderExists(folder) && !IsWritableFolder(folder)) bExclusive = 1;
            }
        }
        m_database.Open(strPath, bExclusive, bReadOnly, strConnect);
        return SetTablesInfo();
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
}

int CData::Create(CString strPath, CString strType) {
    if (!strType.IsEmpty() && strType != "Access") return Open(strPath, strType, 0, 0);
    if (IsOpen()) Close();
    try {
        m_database.Create(strPath, dbLangGeneral, 0);
        return 1;
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
}

int CData::IsOpen() { return m_database.IsOpen() ? 1 : 0; }

void CData::Close() {
    // Closing writes a workbook's changes back; a failure shows as any other.
    try {
        if (m_database.IsOpen()) m_database.Close();
    } catch (CDaoException* e) {
        DisplayDaoException(e);
    }
    Clear(0);
}

int CData::ReOpen() {
    if (!IsOpen()) return 0;
    CString name = GetFileName();
    CString type = GetFileType();
    if (name == "?" || type == "?") return 0;
    Close();
    return Open(name, type, 0, 0);
}

CString CData::GetFileName() {
    if (!IsOpen()) return "?";
    try {
        return m_database.GetName();
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return "?";
    }
}

CString CData::GetFileType() {
    if (!IsOpen()) return "?";
    try {
        return m_database.GetConnect();
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return "?";
    }
}

void CData::Clear(int bKeepTables) {
    m_nCurrentRow = -1;
    m_nRecordCount = 0;
    m_nTableIndex = -1;
    m_strTableName = "";
    m_nColumnCount = 0;
    m_aColumnNames.RemoveAll();
    m_aOriginalNames.RemoveAll();
    m_aColumnTypes.RemoveAll();
    m_aColumnSizes.RemoveAll();
    m_aColumnPrecisions.RemoveAll();
    if (!bKeepTables) {
        m_nTableCount = 0;
        m_aTableNames.RemoveAll();
    }
}

int CData::SetTablesInfo() {
    if (!IsOpen()) return 0;
    try {
        m_nTableCount = m_database.GetTableDefCount();
        for (int i = 0; i < m_nTableCount; ++i) {
            CDaoTableDefInfo info;
            m_database.GetTableDefInfo(i, info, AFX_DAO_PRIMARY_INFO);
            CString name = info.m_strName;
            // The workbook driver quotes sheet names that hold a space.
            if (name.GetLength() >= 2 && name[0] == '\'') name = name.Mid(1, name.GetLength() - 2);
            m_aTableNames.Add(name);
        }
        return 1;
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
}

int CData::IsTable(CString strName) { return GetTableIndex(strName) >= 0 ? 1 : 0; }

int CData::GetTableIndex(CString strName) {
    for (int i = 0; i < m_aTableNames.GetSize(); ++i)
        if (m_aTableNames[i].Compare(strName) == 0) return i;
    return -1;
}

int CData::OpenTable(CString strName, CString strSQL, int bTranslated) {
    if (!IsTable(strName) && IsOpen() && GetFileType().Left(5).CompareNoCase("Excel") == 0 &&
        !FileExists(GetFileName())) {
        // A workbook that is not there opens empty, so that a table copied
        // into it makes it; a sheet asked of it is missing because the file is.
        try {
            AfxThrowDaoException(DAOERR_FILE_NOT_FOUND, "Could not find file '" + GetFileName() + "'.");
        } catch (CDaoException* e) {
            DisplayDaoException(e);
        }
        return 0;
    }
    if (!IsTable(strName) || IsOpenTable(strName)) return 0;
    if (strSQL.IsEmpty() && !bracketSafe(strName)) return 0;
    if (!strSQL.IsEmpty() && !bTranslated) {
        if (m_nColumnCount == 0 && !SetColumnsInfo(strName, "", 0)) return 0;
        int translated = TranslateSQLColNamesToOriginal(strName, strSQL);
        Clear(1);
        if (!translated) return 0;
    }
    if (m_nColumnCount == 0 && !SetColumnsInfo(strName, strSQL, 1)) return 0;
    m_strTableName = strName;
    m_nTableIndex = GetTableIndex(strName);
    try {
        CDaoQueryDef query(&m_database);
        query.Create(nullptr, strSQL.IsEmpty() ? selectAll(strName) : strSQL);
        m_recordset.Open(&query, dbOpenDynaset, 0);
        query.Close();
        if (m_recordset.IsBOF() && m_recordset.IsEOF()) {
            m_nRecordCount = 0;
            m_nCurrentRow = -1;
        } else {
            m_recordset.MoveLast();
            m_nRecordCount = int(m_recordset.GetRecordCount());
            m_recordset.MoveFirst();
            m_nCurrentRow = 0;
        }
        return 1;
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        // Back to the open database with no table, rather than a name with
        // nothing behind it.
        CloseTable();
        return 0;
    }
}

int CData::OpenTable(int nIndex, CString strSQL, int bTranslated) {
    if (nIndex < 0 || nIndex >= m_nTableCount || nIndex >= m_aTableNames.GetSize()) return 0;
    return OpenTable(m_aTableNames[nIndex], strSQL, bTranslated);
}

int CData::IsOpenTable(CString strName) { return m_strTableName.Compare(strName) == 0 ? 1 : 0; }

int CData::IsOpenTable(int nIndex) { return nIndex == m_nTableIndex ? 1 : 0; }

void CData::CloseTable() {
    try {
        if (m_recordset.IsOpen()) m_recordset.Close();
    } catch (CDaoException* e) {
        DisplayDaoException(e);
    }
    Clear(1);
}

void CData::SplitColumnName(const CString& stored, CString& display, int& precision) const {
    display = stored;
    precision = -2;
    int at = stored.ReverseFind(m_chSeparator);
    if (at <= 0 || at >= stored.GetLength() - 1) return;
    CString number = stored.Mid(at + 1);
    if (number.GetLength() > 9) return;
    for (int i = 0; i < number.GetLength(); ++i)
        if (number[i] < '0' || number[i] > '9') return;
    display = stored.Left(at);
    precision = std::atoi(number);
}

int CData::SetColumnsInfo(CString strTable, CString strSQL, int bTranslated) {
    CString query;
    if (!strSQL.IsEmpty()) {
        if (!bTranslated && !TranslateSQLColNamesToOriginal(strTable, strSQL)) return 0;
        query = strSQL;
    } else {
        if (!bracketSafe(strTable)) return 0;
        query = selectAll(strTable);
    }
    try {
        CDaoQueryDef def(&m_database);
        def.Create(nullptr, query);
        m_nColumnCount = def.GetFieldCount();
        for (int i = 0; i < m_nColumnCount; ++i) {
            CDaoFieldInfo info;
            def.GetFieldInfo(i, info, AFX_DAO_PRIMARY_INFO);
            CString display;
            int precision;
            SplitColumnName(info.m_strName, display, precision);
            m_aOriginalNames.Add(info.m_strName);
            m_aColumnNames.Add(display);
            m_aColumnPrecisions.Add(precision);
            m_aColumnTypes.Add(info.m_nType);
            m_aColumnSizes.Add(int(info.m_lSize));
        }
        def.Close();
        return 1;
    } catch (CDaoException* e) {
        DisplayDaoException(e);
        return 0;
    }
}

int CData::SetColumnsInfo(int nIndex, CString strSQL, int bTranslated) {
    if (nIndex < 0 || nIndex >= m_nTableCount || nIndex >= m_aTableNames.GetSize()) return 0;
    return SetColumnsInfo(m_aTableNames[nIndex], strSQL, bTranslated);
}

int CData::GetColIndex(CString strName, int bOriginal) {
    const CStringArray& names = bOriginal ? m_aOriginalNames : m_aColumnNames;
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i].Compare(strName) == 0) return i;
    return -1;
}

int CData::TranslateSQLColNamesToOriginal(CString strTable, CString& strSQL) {
    if (strSQL.IsEmpty() || strSQL.Find('[') < 0) return 1;
    if (m_nColumnCount == 0) return 0;
    int known = std::min(m_aColumnNames.GetSize(), m_aOriginalNames.GetSize());
    bool differ = false;
    for (int i = 0; i < known; ++i)
        if (m_aColumnNames[i].Compare(m_aOriginalNames[i]) != 0) differ = true;
    if (!differ) return 1;

    // The table reference is parked on a character that occurs neither in the
    // text nor in any name, so no column rename can touch it and no text of
    // the caller is mistaken for it.
    CString parked;
    if (!strTable.IsEmpty()) {
        char mark = 0;
        for (int c = 1; c < 32 && !mark; ++c) {
            bool used = strSQL.Find(char(c)) >= 0 || strTable.Find(char(c)) >= 0;
            for (int i = 0; i < known && !used; ++i)
                used = m_aColumnNames[i].Find(char(c)) >= 0 || m_aOriginalNames[i].Find(char(c)) >= 0;
            if (!used) mark = char(c);
        }
        if (!mark) return 0;
        parked = CString(mark);
        strSQL.Replace("[" + strTable + "]", parked);
    }
    for (int i = 0; i < known; ++i)
        if (m_aColumnNames[i].Compare(m_aOriginalNames[i]) != 0)
            strSQL.Replace("[" + m_aColumnNames[i] + "]", "[" + m_aOriginalNames[i] + "]");
    if (!parked.IsEmpty()) strSQL.Replace(parked, "[" + strTable + "]");
    return 1;
}

// ---- locale of the user -------------------------------------------------------

char CData::GetDecimalPoint() {
    char buf[16] = {0};
    GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf);
    return buf[0] ? buf[0] : '.';
}

int CData::GetDecimalDigits() {
    char buf[16] = {0};
    GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IDIGITS, buf, sizeof buf);
    return std::atoi(buf);
}

int CData::GetMoneyDecimalDigits() {
    char buf[16] = {0};
    GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ICURRDIGITS, buf, sizeof buf);
    return std::atoi(buf);
}
