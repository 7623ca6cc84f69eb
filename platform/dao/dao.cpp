#include "platform/dao/dao.h"

#include <algorithm>

#include "platform/dao/source.h"

using kelvo::dao::FromUtf8;
using kelvo::dao::ToUtf8;

// ---- CDaoException -------------------------------------------------------------

CDaoException::~CDaoException() { delete m_pErrorInfo; }

void CDaoException::GetErrorInfo(int index) {
    if (index != 0 || !m_pErrorInfo)
        AfxThrowDaoException(DAOERR_ITEM_NOT_FOUND, "Item not found in this collection.");
}

CDaoException* CDaoException::Make(long code, const CString& description) {
    auto* e = new CDaoException;
    e->m_pErrorInfo = new CDaoErrorInfo;
    e->m_pErrorInfo->m_lErrorCode = code;
    e->m_pErrorInfo->m_strSource = "DAO.Database";
    e->m_pErrorInfo->m_strDescription = description;
    e->m_pErrorInfo->m_strHelpFile = DAO_HELP_FILE;
    e->m_pErrorInfo->m_lHelpContext = 5000000 + code;
    e->m_scode = MAKE_SCODE(1, FACILITY_CONTROL, code);
    return e;
}

CDaoException* CDaoException::MakeScode(SCODE sc) {
    auto* e = new CDaoException;
    e->m_scode = sc;
    return e;
}

void AfxThrowDaoException(long code, const CString& description) {
    throw CDaoException::Make(code, description);
}

// ---- CDaoDatabase ------------------------------------------------------------------

CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase() {
    try {
        Close();
    } catch (CDaoException* e) {
        e->Delete();
    }
}

kelvo::dao::Source& CDaoDatabase::Source() {
    if (!m_source) AfxThrowDaoException(DAOERR_OBJECT_CLOSED, "Object invalid or no longer set.");
    return *m_source;
}

void CDaoDatabase::Attach(void* object, void (*close)(void*)) {
    Detach(object);
    m_children.push_back({object, close});
}

void CDaoDatabase::Detach(void* object) {
    m_children.erase(std::remove_if(m_children.begin(), m_children.end(),
                                    [&](const Child& c) { return c.object == object; }),
                     m_children.end());
}

namespace {

bool isWorkbookConnect(const CString& connect) {
    CString head = connect.Left(5);
    return head.CompareNoCase("Excel") == 0;
}

}  // namespace

void CDaoDatabase::Open(LPCTSTR lpszName, BOOL bExclusive, BOOL bReadOnly, LPCTSTR lpszConnect) {
    Close();
    CString name = lpszName ? lpszName : "";
    CString connect = lpszConnect ? lpszConnect : "";
    if (connect.IsEmpty() || connect[0] == ';') {
        m_source = kelvo::dao::Source::OpenDatabase(name, bExclusive != 0, bReadOnly != 0);
    } else if (isWorkbookConnect(connect)) {
        m_source = kelvo::dao::Source::OpenWorkbook(name, connect, bReadOnly != 0);
    } else {
        AfxThrowDaoException(3170, "Could not find installable ISAM.");
    }
}

void CDaoDatabase::Create(LPCTSTR lpszName, LPCTSTR, int) {
    Close();
    m_source = kelvo::dao::Source::CreateDatabase(lpszName ? lpszName : "");
}

void CDaoDatabase::Close() {
    // The children find the database closed and leave the saving to it.
    std::unique_ptr<kelvo::dao::Source> source = std::move(m_source);
    // Closing a child detaches it; work on a copy.
    std::vector<Child> children = m_children;
    for (const Child& c : children) c.close(c.object);
    m_children.clear();
    if (source) source->Save();
}

void CDaoDatabase::SaveChanges() {
    if (m_source) m_source->Save();
}

BOOL CDaoDatabase::CanUpdate() { return !Source().IsReadOnly(); }

CString CDaoDatabase::GetName() { return Source().Name(); }

CString CDaoDatabase::GetConnect() { return Source().Connect(); }

short CDaoDatabase::GetTableDefCount() { return short(Source().TableNames().size()); }

void CDaoDatabase::GetTableDefInfo(int nIndex, CDaoTableDefInfo& info, DWORD) {
    std::vector<CString> names = Source().TableNames();
    if (nIndex < 0 || nIndex >= int(names.size()))
        AfxThrowDaoException(DAOERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    info = CDaoTableDefInfo();
    info.m_strName = names[nIndex];
    info.m_bUpdatable = !Source().IsReadOnly();
    info.m_strConnect = Source().Connect();
}

void CDaoDatabase::DeleteTableDef(LPCTSTR lpszName) { Source().DropTable(lpszName ? lpszName : ""); }

void CDaoDatabase::Execute(LPCTSTR lpszSQL, int) {
    kelvo::dao::Source& src = Source();
    src.RequireWritable();
    m_lRecordsAffected = src.Execute(kelvo::dao::TranslateJetSql(lpszSQL ? lpszSQL : ""));
    src.Changed();
}

// ---- CDaoTableDef --------------------------------------------------------------------

namespace {

void closeTableDef(void* p) { static_cast<CDaoTableDef*>(p)->Close(); }
void closeQueryDef(void* p) { static_cast<CDaoQueryDef*>(p)->Close(); }

void requireOpenObject(bool open) {
    if (!open) AfxThrowDaoException(DAOERR_OBJECT_CLOSED, "Object invalid or no longer set.");
}

bool knownFieldType(short type) { return type >= dbBoolean && type <= dbMemo; }

}  // namespace

CDaoTableDef::CDaoTableDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoTableDef::~CDaoTableDef() {
    try {
        Close();
    } catch (CDaoException* e) {
        e->Delete();
    }
}

void CDaoTableDef::Create(LPCTSTR lpszName, long, LPCTSTR, LPCTSTR) {
    Close();
    if (!m_pDatabase) requireOpenObject(false);
    m_pDatabase->Source();
    m_strName = lpszName ? lpszName : "";
    m_fields.clear();
    m_bNew = true;
    m_bOpen = true;
    m_pDatabase->Attach(this, &closeTableDef);
}

void CDaoTableDef::CreateField(LPCTSTR lpszName, short nType, long lSize, long lAttributes) {
    CDaoFieldInfo info;
    info.m_strName = lpszName ? lpszName : "";
    info.m_nType = nType;
    info.m_lSize = lSize;
    info.m_lAttributes = lAttributes;
    CreateField(info);
}

void CDaoTableDef::CreateField(CDaoFieldInfo& fieldinfo) {
    requireOpenObject(m_bOpen);
    if (!m_bNew) AfxThrowDaoException(DAOERR_INVALID_OPERATION, "Invalid operation.");
    if (!knownFieldType(fieldinfo.m_nType)) AfxThrowDaoException(DAOERR_INVALID_FIELD_TYPE, "Invalid field data type.");
    CDaoFieldInfo f = fieldinfo;
    f.m_nOrdinalPosition = short(m_fields.size());
    if (f.m_nType != dbText && f.m_nType != dbBinary)
        f.m_lSize = kelvo::dao::FieldTypeOfDecl(kelvo::dao::DeclOfFieldType(f.m_nType, 0).c_str()).size;
    else if (f.m_lSize <= 0 || f.m_lSize > 255)
        f.m_lSize = 255;
    m_fields.push_back(f);
}

void CDaoTableDef::Append() {
    requireOpenObject(m_bOpen && m_pDatabase);
    if (!m_bNew) AfxThrowDaoException(DAOERR_INVALID_OPERATION, "Invalid operation.");
    m_pDatabase->Source().CreateTable(m_strName, m_fields);
    m_bNew = false;
}

void CDaoTableDef::Open(LPCTSTR lpszName) {
    Close();
    if (!m_pDatabase) requireOpenObject(false);
    kelvo::dao::Source& src = m_pDatabase->Source();
    CString name = lpszName ? lpszName : "";
    if (!src.HasTable(name)) AfxThrowDaoException(DAOERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    std::string table = src.TableOf(name);
    m_fields.clear();
    sqlite3_stmt* st = nullptr;
    std::string sql = "PRAGMA table_info(" + kelvo::dao::QuoteName(table) + ")";
    int rc = sqlite3_prepare_v2(src.Db(), sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) src.Fail(rc, "the table definition");
    while (sqlite3_step(st) == SQLITE_ROW) {
        CDaoFieldInfo f;
        f.m_strName = FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        auto t = kelvo::dao::FieldTypeOfDecl(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        f.m_nType = t.type;
        f.m_lSize = t.size;
        f.m_lAttributes = dbUpdatableField;
        f.m_bRequired = sqlite3_column_int(st, 3) != 0;
        f.m_nOrdinalPosition = short(m_fields.size());
        f.m_strSourceTable = name;
        f.m_strSourceField = f.m_strName;
        m_fields.push_back(f);
    }
    sqlite3_finalize(st);
    m_strName = name;
    m_bNew = false;
    m_bOpen = true;
    m_pDatabase->Attach(this, &closeTableDef);
}

void CDaoTableDef::Close() {
    if (!m_bOpen) return;
    m_bOpen = false;
    m_bNew = false;
    m_fields.clear();
    if (m_pDatabase) {
        m_pDatabase->Detach(this);
        m_pDatabase->SaveChanges();
    }
}

CString CDaoTableDef::GetName() {
    requireOpenObject(m_bOpen);
    return m_strName;
}

void CDaoTableDef::SetName(LPCTSTR lpszName) {
    requireOpenObject(m_bOpen && m_pDatabase);
    CString name = lpszName ? lpszName : "";
    if (!m_bNew) {
        kelvo::dao::Source& src = m_pDatabase->Source();
        src.RenameTable(m_strName, name);
    }
    m_strName = name;
}

short CDaoTableDef::GetFieldCount() {
    requireOpenObject(m_bOpen);
    return short(m_fields.size());
}

void CDaoTableDef::GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD) {
    requireOpenObject(m_bOpen);
    if (nIndex < 0 || nIndex >= int(m_fields.size()))
        AfxThrowDaoException(DAOERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    fieldinfo = m_fields[nIndex];
}

// ---- CDaoQueryDef ----------------------------------------------------------------------

CDaoQueryDef::CDaoQueryDef(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoQueryDef::~CDaoQueryDef() {
    try {
        Close();
    } catch (CDaoException* e) {
        e->Delete();
    }
}

void CDaoQueryDef::Create(LPCTSTR lpszName, LPCTSTR lpszSQL) {
    Close();
    if (!m_pDatabase) requireOpenObject(false);
    m_pDatabase->Source();
    if (lpszName && *lpszName)
        AfxThrowDaoException(DAOERR_INVALID_OPERATION, "Invalid operation: only temporary queries are kept.");
    m_strSQL = lpszSQL ? lpszSQL : "";
    m_fields.clear();
    m_bDescribed = false;
    m_bOpen = true;
    m_pDatabase->Attach(this, &closeQueryDef);
    if (!m_strSQL.IsEmpty()) {
        try {
            Describe();  // the engine checks the text when the query is made
        } catch (CDaoException*) {
            Close();
            throw;
        }
    }
}

void CDaoQueryDef::SetSQL(LPCTSTR lpszSQL) {
    requireOpenObject(m_bOpen);
    m_strSQL = lpszSQL ? lpszSQL : "";
    m_bDescribed = false;
    Describe();
}

void CDaoQueryDef::Describe() {
    if (m_bDescribed) return;
    kelvo::dao::Source& src = m_pDatabase->Source();
    std::string sql = kelvo::dao::TranslateJetSql(m_strSQL);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(src.Db(), sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) src.Fail(rc, "query expression '" + ToUtf8(m_strSQL) + "'");
    int n = sqlite3_column_count(st);
    // Expressions have no declared type: their first value tells it.
    bool stepped = false, haveRow = false;
    m_fields.clear();
    for (int k = 0; k < n; ++k) {
        CDaoFieldInfo f;
        f.m_strName = FromUtf8(sqlite3_column_name(st, k));
        const char* decl = sqlite3_column_decltype(st, k);
        kelvo::dao::FieldType t{dbText, 255};
        if (decl) {
            t = kelvo::dao::FieldTypeOfDecl(decl);
        } else {
            if (!stepped) {
                haveRow = sqlite3_step(st) == SQLITE_ROW;
                stepped = true;
            }
            int storage = haveRow ? sqlite3_column_type(st, k) : SQLITE_NULL;
            if (storage == SQLITE_INTEGER) t = {dbLong, 4};
            else if (storage == SQLITE_FLOAT) t = {dbDouble, 8};
            else if (storage == SQLITE_BLOB) t = {dbLongBinary, 0};
        }
        f.m_nType = t.type;
        f.m_lSize = t.size;
        f.m_nOrdinalPosition = short(k);
        const char* table = sqlite3_column_table_name(st, k);
        const char* origin = sqlite3_column_origin_name(st, k);
        if (table) f.m_strSourceTable = FromUtf8(table);
        if (origin) f.m_strSourceField = FromUtf8(origin);
        f.m_lAttributes = origin ? dbUpdatableField : 0;
        m_fields.push_back(f);
    }
    sqlite3_finalize(st);
    m_bDescribed = true;
}

void CDaoQueryDef::Close() {
    if (!m_bOpen) return;
    m_bOpen = false;
    m_fields.clear();
    m_bDescribed = false;
    if (m_pDatabase) {
        m_pDatabase->Detach(this);
        m_pDatabase->SaveChanges();
    }
}

short CDaoQueryDef::GetFieldCount() {
    requireOpenObject(m_bOpen);
    Describe();
    return short(m_fields.size());
}

void CDaoQueryDef::GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD) {
    requireOpenObject(m_bOpen);
    Describe();
    if (nIndex < 0 || nIndex >= int(m_fields.size()))
        AfxThrowDaoException(DAOERR_ITEM_NOT_FOUND, "Item not found in this collection.");
    fieldinfo = m_fields[nIndex];
}
