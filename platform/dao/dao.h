// The DAO classes of the suite over SQLite.
//
// A real Jet file (.mdb, told by its header) opened with an empty connect
// string is read through libmdb into an in-memory copy: its user tables with
// their rows and the DAO types of their columns. It is read-only: every change
// throws DAOERR_READ_ONLY saying so, and the file is never written.
//
// Any other "Access" database (empty connect string) is an SQLite file, and
// so is every database Create makes. Tables keep
// their DAO field types as declared column types (BIT, BYTE, SHORT, LONG,
// CURRENCY, SINGLE, DOUBLE, DATETIME, BINARY(n), TEXT(n), LONGBINARY,
// LONGTEXT), so a table reads back as it was made. Tables made by other tools
// get the nearest DAO type of their column's affinity.
//
// An "Excel 8.0" source is a real .xls workbook: on Open its worksheets are
// loaded into an in-memory database, one table per sheet named "<sheet>$"
// (listed as "'<sheet>$'" when the name holds anything but letters, digits
// and '_', as the workbook driver lists them); the first used row gives the
// column names, the rows below it the records, the cells of a column its
// type (all numbers: double, all dates: date, all booleans: boolean, else
// text). The changes (updated, added or deleted records, new, renamed or
// dropped tables) are written back as the whole workbook, atomically, cell
// values only, when a recordset, table or query definition on it is closed
// and when the database is closed or destroyed; a failure of that write
// throws from the Close (a destructor swallows it). A program that ends
// before then loses the changes not yet written, never the workbook. A
// workbook that does not exist yet opens empty and is written at the first
// such close after its first table is made. A name of the workbook over an area of a sheet is
// listed as a table of its own (without '$'), read as it stood when the
// workbook was opened and kept in the file, but not changed through DAO.
//
// SQL reaches SQLite as the caller wrote it ([bracketed] names are SQLite's
// too); in query texts and Find criteria the Jet forms are translated:
// "..." string literals, LIKE patterns with * ? #, #date# literals,
// True/False and '&' concatenation.
//
// As in MFC, failures throw a CDaoException allocated with new; the catcher
// calls Delete().
#pragma once

#include <memory>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Field types.
#define dbBoolean 1
#define dbByte 2
#define dbInteger 3
#define dbLong 4
#define dbCurrency 5
#define dbSingle 6
#define dbDouble 7
#define dbDate 8
#define dbBinary 9
#define dbText 10
#define dbLongBinary 11
#define dbMemo 12

// Field attributes.
#define dbFixedField 0x1
#define dbVariableField 0x2
#define dbAutoIncrField 0x10
#define dbUpdatableField 0x20

// Recordset types and options.
#define dbOpenTable 1
#define dbOpenDynaset 2
#define dbOpenSnapshot 4
#define dbReadOnly 4
#define dbAppendOnly 8
#define dbFailOnError 128

// Edit modes.
#define dbEditNone 0
#define dbEditInProgress 1
#define dbEditAdd 2

#define AFX_DAO_NEXT 1
#define AFX_DAO_PREV 2
#define AFX_DAO_FIRST 3
#define AFX_DAO_LAST 4

#define AFX_DAO_PRIMARY_INFO 0x00000001
#define AFX_DAO_SECONDARY_INFO 0x00000002
#define AFX_DAO_ALL_INFO 0x00000004

// Sort order given to Create.
#define dbLangGeneral ";LANGID=0x0409;CP=1252;COUNTRY=0"

// Error numbers of the engine that the layer raises.
#define DAOERR_INVALID_ARGUMENT 3001
#define DAOERR_RESERVED 3000
#define DAOERR_TABLE_EXISTS 3010
#define DAOERR_NO_CURRENT_RECORD 3021
#define DAOERR_UPDATE_WITHOUT_EDIT 3020
#define DAOERR_FILE_NOT_FOUND 3024
#define DAOERR_READ_ONLY 3027
#define DAOERR_INVALID_PATH 3044
#define DAOERR_CANNOT_OPEN 3049
#define DAOERR_FILE_LOCKED 3051
#define DAOERR_SYNTAX 3075
#define DAOERR_NO_SUCH_TABLE 3078
#define DAOERR_INVALID_NAME 3125
#define DAOERR_FIELD_TOO_SMALL 3163
#define DAOERR_RECORD_DELETED 3167
#define DAOERR_FIELD_TWICE 3191
#define DAOERR_DATABASE_EXISTS 3204
#define DAOERR_INVALID_OPERATION 3219
#define DAOERR_INVALID_FIELD_TYPE 3259
#define DAOERR_ITEM_NOT_FOUND 3265
#define DAOERR_FORMAT 3274
#define DAOERR_OVERFLOW 3349
#define DAOERR_OBJECT_CLOSED 3420
#define DAOERR_CONVERSION 3421

// The DAO engine's error codes come as status codes of this facility.
#define FACILITY_CONTROL 10

class CDaoDatabase;
class CDaoRecordset;
class CDaoQueryDef;
class CDaoTableDef;
namespace kelvo::dao {
class Source;
struct Statement;
}

struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    long m_lHelpContext = 0;
};

class CDaoException {
public:
    CDaoException() = default;
    virtual ~CDaoException();
    CDaoException(const CDaoException&) = delete;
    CDaoException& operator=(const CDaoException&) = delete;

    // Throwers allocate with new; the catcher ends the exception with Delete().
    void Delete() { delete this; }
    short GetErrorCount() const { return m_pErrorInfo ? 1 : 0; }
    void GetErrorInfo(int index);  // index 0: m_pErrorInfo already holds it

    CDaoErrorInfo* m_pErrorInfo = nullptr;  // NULL when the engine gave none
    SCODE m_scode = S_OK;
    int m_nAfxDaoError = 0;

    // The engine error: description is cp1250 text.
    static CDaoException* Make(long code, const CString& description);
    // A failure without engine information, only a status code.
    static CDaoException* MakeScode(SCODE sc);
};

// The help file the engine names in its errors; opened with HTML Help.
#define DAO_HELP_FILE "daoerr.chm"

[[noreturn]] void AfxThrowDaoException(long code, const CString& description);

struct CDaoFieldInfo {
    CString m_strName;
    short m_nType = 0;
    long m_lSize = 0;
    long m_lAttributes = 0;
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = FALSE;
    BOOL m_bAllowZeroLength = FALSE;
    long m_lCollatingOrder = 0;
    CString m_strForeignName;
    CString m_strSourceField;
    CString m_strSourceTable;
    CString m_strValidationRule;
    CString m_strValidationText;
    CString m_strDefaultValue;
};

struct CDaoTableDefInfo {
    CString m_strName;
    BOOL m_bUpdatable = FALSE;
    long m_lAttributes = 0;
    CString m_strSrcTableName;
    CString m_strConnect;
    CString m_strValidationRule;
    CString m_strValidationText;
    long m_lRecordCount = -1;
};

class CDaoDatabase {
public:
    CDaoDatabase();
    virtual ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // connect "" (or one of options only, ";...") opens an SQLite file,
    // "Excel 8.0[;...]" a workbook. A file that may only be read opens
    // read-only; the exclusive flag keeps every other connection out.
    virtual void Open(LPCTSTR lpszName, BOOL bExclusive = FALSE, BOOL bReadOnly = FALSE,
                      LPCTSTR lpszConnect = "");
    // A new, empty SQLite database; the file must not exist.
    virtual void Create(LPCTSTR lpszName, LPCTSTR lpszLocale = dbLangGeneral, int dwOptions = 0);
    virtual void Close();  // closes the recordsets, query and table definitions on it

    // A workbook's changes written back now (see above); throws when it cannot.
    void SaveChanges();

    BOOL IsOpen() const { return m_source != nullptr; }
    BOOL CanUpdate();
    CString GetName();
    CString GetConnect();
    short GetTableDefCount();
    void GetTableDefInfo(int nIndex, CDaoTableDefInfo& info, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void DeleteTableDef(LPCTSTR lpszName);
    void Execute(LPCTSTR lpszSQL, int nOptions = dbFailOnError);
    long GetRecordsAffected() const { return m_lRecordsAffected; }

    kelvo::dao::Source& Source();  // throws when closed

private:
    friend class CDaoRecordset;
    friend class CDaoQueryDef;
    friend class CDaoTableDef;
    void Attach(void* object, void (*close)(void*));
    void Detach(void* object);

    std::unique_ptr<kelvo::dao::Source> m_source;
    struct Child {
        void* object;
        void (*close)(void*);
    };
    std::vector<Child> m_children;
    long m_lRecordsAffected = 0;
};

class CDaoTableDef {
public:
    explicit CDaoTableDef(CDaoDatabase* pDatabase);
    virtual ~CDaoTableDef();
    CDaoTableDef(const CDaoTableDef&) = delete;
    CDaoTableDef& operator=(const CDaoTableDef&) = delete;

    // A new definition, made in the database by Append.
    virtual void Create(LPCTSTR lpszName, long lAttributes = 0, LPCTSTR lpszSrcTable = nullptr,
                        LPCTSTR lpszConnect = nullptr);
    void CreateField(LPCTSTR lpszName, short nType, long lSize, long lAttributes = 0);
    void CreateField(CDaoFieldInfo& fieldinfo);
    virtual void Append();
    // An existing table by its listed name.
    virtual void Open(LPCTSTR lpszName);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }
    CString GetName();
    void SetName(LPCTSTR lpszName);  // renames an existing table at once
    short GetFieldCount();
    void GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);

    CDaoDatabase* m_pDatabase;

private:
    bool m_bOpen = false;
    bool m_bNew = false;
    CString m_strName;
    std::vector<CDaoFieldInfo> m_fields;
};

class CDaoQueryDef {
public:
    explicit CDaoQueryDef(CDaoDatabase* pDatabase);
    virtual ~CDaoQueryDef();
    CDaoQueryDef(const CDaoQueryDef&) = delete;
    CDaoQueryDef& operator=(const CDaoQueryDef&) = delete;

    // Only temporary, unnamed definitions are kept: a name is refused.
    virtual void Create(LPCTSTR lpszName = nullptr, LPCTSTR lpszSQL = nullptr);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }
    CString GetSQL() const { return m_strSQL; }
    void SetSQL(LPCTSTR lpszSQL);
    short GetFieldCount();
    void GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);

    CDaoDatabase* m_pDatabase;

private:
    void Describe();
    bool m_bOpen = false;
    CString m_strSQL;
    std::vector<CDaoFieldInfo> m_fields;
    bool m_bDescribed = false;
};

class CDaoRecordset {
public:
    explicit CDaoRecordset(CDaoDatabase* pDatabase = nullptr);
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    // A dynaset over the query's rows: the set of rows is fixed when it opens,
    // records added through it come last. It can be updated when every column
    // comes from one table.
    virtual void Open(CDaoQueryDef* pQueryDef, int nOpenType = dbOpenDynaset, int nOptions = 0);
    virtual void Open(int nOpenType, LPCTSTR lpszSQL, int nOptions = 0);
    virtual void Close();
    BOOL IsOpen() const { return m_bOpen; }
    BOOL CanUpdate() const;
    BOOL CanAppend() const { return CanUpdate(); }

    BOOL IsBOF() const;
    BOOL IsEOF() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrev();
    void Move(long lRows);
    long GetRecordCount() const;
    long GetAbsolutePosition() const;  // -1 without a current record
    void SetAbsolutePosition(long lPosition);

    short GetFieldCount() const;
    void GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD dwInfoOptions = AFX_DAO_PRIMARY_INFO);
    void GetFieldValue(int nIndex, COleVariant& varValue);
    void GetFieldValue(LPCTSTR lpszName, COleVariant& varValue);
    COleVariant GetFieldValue(int nIndex);
    COleVariant GetFieldValue(LPCTSTR lpszName);
    // Only inside Edit or AddNew. The value is converted to the field's type
    // as the engine does (texts by the user's locale); one it cannot take
    // raises "Data type conversion error." and leaves the field as it was.
    void SetFieldValue(int nIndex, const COleVariant& varValue);
    void SetFieldValue(LPCTSTR lpszName, const COleVariant& varValue);
    void SetFieldValueNull(int nIndex);

    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    int GetEditMode() const { return m_nEditMode; }

    COleVariant GetBookmark();
    void SetBookmark(COleVariant varBookmark);
    COleVariant GetLastModifiedBookmark();

    // lFindType AFX_DAO_FIRST/LAST/NEXT/PREV; criteria as a WHERE clause in
    // Jet form. Moves to the record found and returns TRUE, or stays and
    // returns FALSE.
    BOOL Find(long lFindType, LPCTSTR lpszFilter);
    BOOL FindFirst(LPCTSTR lpszFilter) { return Find(AFX_DAO_FIRST, lpszFilter); }
    BOOL FindLast(LPCTSTR lpszFilter) { return Find(AFX_DAO_LAST, lpszFilter); }
    BOOL FindNext(LPCTSTR lpszFilter) { return Find(AFX_DAO_NEXT, lpszFilter); }
    BOOL FindPrev(LPCTSTR lpszFilter) { return Find(AFX_DAO_PREV, lpszFilter); }

    CDaoDatabase* m_pDatabase;

    struct Value;
    struct Row;
    struct Column;

private:
    void Load(const CString& sql);
    void RequireOpen() const;
    void RequireCurrent() const;
    void RequireUpdatable() const;
    int ColumnIndex(LPCTSTR name) const;
    void CheckColumn(int nIndex) const;

    bool m_bOpen = false;
    bool m_bUpdatable = false;
    std::string m_baseTable;  // SQLite name of the table the columns come from
    CString m_strSQL;         // the query as SQLite runs it
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    long m_nCurrent = -1;      // -1 BOF, m_rows.size() EOF
    bool m_bDeleted = false;   // the current record was deleted
    int m_nEditMode = dbEditNone;
    std::vector<Value> m_buffer;
    std::vector<bool> m_dirty;
    int32_t m_nextBookmark = 1;
    int32_t m_lastModified = 0;
};

// Starts and ends the engine; the layer starts it by itself when needed.
void AfxDaoInit();
void AfxDaoTerm();
// TRUE while the engine is started (between the first use and AfxDaoTerm).
BOOL AfxDaoIsRunning();
