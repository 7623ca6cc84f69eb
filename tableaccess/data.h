// CData: one database (a file database, or a workbook through its driver)
// and at most one open table of it, with values by column and row.
//
// The class is the whole interface of the shared library KelvoData120. Its
// callers are built against this layout and write public members directly
// (m_bShowErrors above all), so the members keep their order.
//
// Every method that touches the database catches the engine's exception
// itself, shows it when m_bShowErrors is set (DisplayDaoException) and
// returns 0 ("?" for a name); nothing is thrown to the caller. Names of
// tables and columns are compared exactly, byte for byte.
#pragma once

#include "platform/automation/variant.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/dao/dao.h"

class CData : public CObject {
public:
    CData();
    virtual ~CData();
    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;

    // ---- database and table lifecycle ----
    int Open(CString strPath, CString strConnect, int bExclusive, int bReadOnly);
    int Create(CString strPath, CString strType);
    int IsOpen();
    void Close();
    int ReOpen();
    CString GetFileName();
    CString GetFileType();
    void Clear(int bKeepTables);
    int SetTablesInfo();
    int IsTable(CString strName);
    int GetTableIndex(CString strName);
    int OpenTable(CString strName, CString strSQL = "", int bTranslated = 0);
    int OpenTable(int nIndex, CString strSQL = "", int bTranslated = 0);
    int IsOpenTable(CString strName);
    int IsOpenTable(int nIndex);
    void CloseTable();
    int SetColumnsInfo(CString strTable, CString strSQL, int bTranslated);
    int SetColumnsInfo(int nIndex, CString strSQL, int bTranslated);
    int GetColIndex(CString strName, int bOriginal = 0);
    int TranslateSQLColNamesToOriginal(CString strTable, CString& strSQL);

    // ---- values (row -1: the current row) ----
    int GetValue(int nCol, COleVariant& var, int nRow = -1);
    int GetValue(CString strCol, COleVariant& var, int nRow = -1, int bOriginal = 0);
    int SetValue(int nCol, COleVariant var, int nRow = -1);
    int SetValue(CString strCol, COleVariant var, int nRow = -1, int bOriginal = 0);
    // Precision: N >= 0 decimals; -1 the column's (a column without one: the
    // locale's digits); -2 the locale's digits; -4 the column's (without one:
    // six); any other negative value six.
    int GetStringValue(int nCol, CString& str, int nRow = -1, int nPrecision = -1);
    int GetStringValue(CString strCol, CString& str, int nRow = -1, int nPrecision = -1, int bOriginal = 0);
    int SetStringValue(int nCol, CString str, int nRow = -1);
    int SetStringValue(CString strCol, CString str, int nRow = -1, int bOriginal = 0);
    CString VariantToString(COleVariant var, int nPrecision, int nCol);
    COleVariant StringToVariant(CString str, int nDaoType);
    VARTYPE DbTypeToVarType(int nDaoType);
    int VarTypeToDbType(VARTYPE vt);
    static int IsNumberType(int nDaoType, int bWithIntegers, int bWithCurrency);
    static char GetDecimalPoint();
    static int GetDecimalDigits();
    static int GetMoneyDecimalDigits();

    // ---- table management ----
    void AddColBeforeCreateTable(CString strName, int nDaoType, int nSize, int nPrecision);
    int CreateTable(CString strName);
    int AddRow();
    int RenameTable(CString strNewName, CString strOldName);
    int DeleteTable(CString strName);
    int CopyTable(CString strDestPath, int nTableIndex, CData* pDest);
    int Copy(CString strDestPath, int nSkipIndex);
    // Modes: 10 first, 20 last, 30 next, 40 previous match.
    int Find(int nMode, CString strCriteria, int bTranslated);
    CString GetColNameFromOriginal(CString strOriginal);
    CString GetOriginalFromColName(CString strName);

    // ---- data, in this order ----
    int m_bUseExponent;
    double m_dExponentLimit;
    CString m_strNo;
    CString m_strYes;
    char m_chDecimalPoint;
    int m_nDecimalDigits;
    int m_nMoneyDecimalDigits;
    int m_bShowErrors;
    int m_nCurrentRow;
    int m_nRecordCount;
    int m_nColumnCount;
    CStringArray m_aColumnNames;
    CStringArray m_aOriginalNames;
    CStringArray m_aTableNames;
    CString m_strTableName;
    int m_nTableIndex;
    int m_nTableCount;
    char m_chSeparator;
    CArray<int, int> m_aColumnTypes;
    CArray<int, int> m_aColumnSizes;
    CArray<int, int> m_aColumnPrecisions;
    CDaoDatabase m_database;
    CDaoRecordset m_recordset;

protected:
    void DisplayDaoException(CDaoException* e);

private:
    void MoveTo(int nRow);  // throws the engine's exception
    void SplitColumnName(const CString& stored, CString& display, int& precision) const;
};
