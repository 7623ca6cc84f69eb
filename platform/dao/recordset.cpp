/*
 * Runs a query once, copies its whole result into memory and lets the caller move over that copy,
 * while edits go to SQLite one record at a time. Both Open methods end in Load, which fills the
 * columns and rows and decides whether the records can be changed. The moves, Find and SetBookmark
 * then just change an index into the rows and a flag for a deleted current record. Edit or AddNew
 * fills a buffer, SetFieldValue changes it, and Update writes the changed columns by row identity
 * and reads the record back. Rows changed elsewhere in the database show up when the recordset is
 * opened again.
 */
#include <cmath>
#include <cstring>

#include "platform/automation/safearray.h"
#include "platform/dao/dao.h"
#include "platform/dao/source.h"

using kelvo::dao::FromUtf8;
using kelvo::dao::QuoteName;
using kelvo::dao::ToUtf8;

// One cell as SQLite stores it, with type telling which member counts. For an integer d holds the
// same number as i, because GetFieldValue works from d for most numeric field types.
struct CDaoRecordset::Value {
    int type = SQLITE_NULL;
    int64_t i = 0;
    double d = 0;
    std::string s;  // text (UTF-8) or blob bytes
};

// The values run parallel to m_columns. rowid stays 0 when the query was loaded without row
// identity; the bookmark stays with the record when its index shifts.
struct CDaoRecordset::Row {
    int64_t rowid = 0;
    int32_t bookmark = 0;
    std::vector<Value> values;
};

// Declared columns get type and size from their declaration. For the others Load sets type to 0
// and settles it from the data before the recordset counts as open.
struct CDaoRecordset::Column {
    CString name;
    short type = dbText;
    long size = 255;
    std::string origin;  // the base table's column (UTF-8); empty for an expression
    CString sourceTable;
};

namespace {

// Alias of the row identity column that Load puts in front of the query. Load skips that column
// when it builds m_columns, so callers do not see it as a field.
const char* kRowidColumn = "@kelvo_rowid";

// Copies the cell out, because SQLite's pointers hold just until the next step or reset of the
// statement.
CDaoRecordset::Value readValue(sqlite3_stmt* st, int k) {
    CDaoRecordset::Value v;
    v.type = sqlite3_column_type(st, k);
    switch (v.type) {
    case SQLITE_INTEGER:
        v.i = sqlite3_column_int64(st, k);
        v.d = double(v.i);
        break;
    case SQLITE_FLOAT:
        v.d = sqlite3_column_double(st, k);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void* p = v.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, k))
                                              : sqlite3_column_blob(st, k);
        // Asked after the text or blob call: fetching the text may convert it to UTF-8, and the
        // byte count must be that of the converted text.
        int n = sqlite3_column_bytes(st, k);
        if (p && n > 0) v.s.assign(static_cast<const char*>(p), size_t(n));
        break;
    }
    default:
        break;
    }
    return v;
}

// Parameters count from 1. data() of an empty string is not null, so an empty text or blob is
// bound as empty and does not turn into NULL.
void bindValue(sqlite3_stmt* st, int p, const CDaoRecordset::Value& v) {
    switch (v.type) {
    case SQLITE_INTEGER: sqlite3_bind_int64(st, p, v.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(st, p, v.d); break;
    case SQLITE_TEXT: sqlite3_bind_text(st, p, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT); break;
    case SQLITE_BLOB: sqlite3_bind_blob(st, p, v.s.data(), int(v.s.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_null(st, p); break;
    }
}

// Plain function handed to Attach, so the database can close its recordsets without knowing their
// type.
void closeRecordset(void* p) { static_cast<CDaoRecordset*>(p)->Close(); }

[[noreturn]] void noCurrentRecord() { AfxThrowDaoException(DAOERR_NO_CURRENT_RECORD, "No current record."); }
[[noreturn]] void conversionError() { AfxThrowDaoException(DAOERR_CONVERSION, "Data type conversion error."); }

// The stored value's text, for a text column that holds a number.
std::string numberText(const CDaoRecordset::Value& v) {
    return v.type == SQLITE_INTEGER ? std::to_string(v.i) : kelvo::dao::NumberText(v.d);
}

// Counts the bytes that do not continue a character (bit pattern 10xxxxxx). The two bytes C3 A9 of
// "é" count as 1, which lets a text be measured against a field size in characters.
size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The word must be given in upper case, since only the text is folded. Leading blanks are skipped
// and no letter or digit may follow: "select *" starts with SELECT, "Selected" does not.
bool startsWithWord(const std::string& text, const char* word) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t n = std::strlen(word);
    if (text.size() - i < n) return false;
    for (size_t k = 0; k < n; ++k)
        if (std::toupper(static_cast<unsigned char>(text[i + k])) != word[k]) return false;
    return i + n == text.size() || !std::isalnum(static_cast<unsigned char>(text[i + n]));
}

}  // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

// Close can throw when a workbook cannot be saved, and an exception leaving a destructor would end
// the program. A caller who must learn of a failed save has to call Close first.
CDaoRecordset::~CDaoRecordset() {
    try {
        Close();
    } catch (CDaoException* e) {
        e->Delete();
    }
}

// The query definition is checked before Close, so a bad one leaves an already open recordset as
// it was. The open type is ignored.
void CDaoRecordset::Open(CDaoQueryDef* pQueryDef, int, int nOptions) {
    if (!pQueryDef || !pQueryDef->IsOpen())
        AfxThrowDaoException(DAOERR_OBJECT_CLOSED, "Object invalid or no longer set.");
    // A recordset constructed without a database takes the one of the query definition and keeps
    // it for later opens.
    if (!m_pDatabase) m_pDatabase = pQueryDef->m_pDatabase;
    Close();
    Load(pQueryDef->GetSQL());
    // Comes after Load, which sets the flag from the query; the option can take the right to
    // update away but not grant it.
    if (nOptions & dbReadOnly) m_bUpdatable = false;
}

// Closes the previous query before it looks at the new text, so a failure here leaves the
// recordset closed. The open type is ignored.
void CDaoRecordset::Open(int, LPCTSTR lpszSQL, int nOptions) {
    Close();
    CString sql = lpszSQL ? lpszSQL : "";
    // A bare table name opens the whole table.
    if (!startsWithWord(sql.str(), "SELECT")) {
        // Text that does not begin with SELECT is taken as a table name. "[Orders]" loses its
        // brackets and becomes "Orders", which TableOf then maps to the name SQLite knows.
        CString table = sql;
        if (table.GetLength() >= 2 && table[0] == '[' && table[table.GetLength() - 1] == ']')
            table = table.Mid(1, table.GetLength() - 2);
        if (!m_pDatabase) AfxThrowDaoException(DAOERR_OBJECT_CLOSED, "Object invalid or no longer set.");
        std::string name = m_pDatabase->Source().TableOf(table);
        sql = "SELECT * FROM " + FromUtf8(QuoteName(name));
    }
    Load(sql);
    if (nOptions & dbReadOnly) m_bUpdatable = false;
}

// Prepares the query with a row identity if it can, else as written, then describes the columns
// and reads all rows. m_bOpen is set near the end, so a throw on the way leaves the recordset
// closed.
void CDaoRecordset::Load(const CString& jetSql) {
    if (!m_pDatabase) AfxThrowDaoException(DAOERR_OBJECT_CLOSED, "Object invalid or no longer set.");
    kelvo::dao::Source& src = m_pDatabase->Source();
    std::string sql = kelvo::dao::TranslateJetSql(jetSql);
    kelvo::dao::Statement st;
    // The row identity rides along in a leading column when every column
    // comes from one table; the records can then be changed.
    bool withRowid = false;
    // DISTINCT is left out because a row identity in the result would make each row different and
    // bring the duplicates back.
    if (startsWithWord(sql, "SELECT") && !startsWithWord(sql.substr(sql.find_first_not_of(" \t\r\n") + 6), "DISTINCT")) {
        // 6 is the length of SELECT, so at points just behind the word.
        size_t at = sql.find_first_not_of(" \t\r\n") + 6;
        // "SELECT a FROM t" becomes "SELECT _ROWID_ AS "@kelvo_rowid", a FROM t".
        std::string tried = sql.substr(0, at) + " _ROWID_ AS " + QuoteName(kRowidColumn) + "," + sql.substr(at);
        // A failure here is no error yet: the query is prepared again below as the caller wrote
        // it, and a real mistake in it is reported there.
        if (sqlite3_prepare_v2(src.Db(), tried.c_str(), -1, &st.s, nullptr) == SQLITE_OK && st.s) {
            int n = sqlite3_column_count(st.s);
            const char* base = sqlite3_column_table_name(st.s, 0);
            bool oneTable = base != nullptr;
            // SQLite names no table for an expression, so "SELECT a, a+1 FROM t" fails this test
            // and is read-only. Column 0 is the row identity itself and supplies the table to
            // compare with.
            for (int k = 1; k < n && oneTable; ++k) {
                const char* t = sqlite3_column_table_name(st.s, k);
                oneTable = t && std::strcmp(t, base) == 0 && sqlite3_column_origin_name(st.s, k);
            }
            std::string upper = sql;
            for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
            // A grouped row stands for several records and a UNION row can come from either side,
            // so neither has one row identity to write back to.
            if (oneTable && upper.find("GROUP BY") == std::string::npos &&
                upper.find("UNION") == std::string::npos) {
                withRowid = true;
                m_baseTable = base;
            }
        }
        // The first statement has to be finalized before st.s is used again, or its handle would
        // be overwritten and lost.
        if (!withRowid && st.s) {
            sqlite3_finalize(st.s);
            st.s = nullptr;
        }
    }
    if (!withRowid) {
        int rc = sqlite3_prepare_v2(src.Db(), sql.c_str(), -1, &st.s, nullptr);
        if (rc != SQLITE_OK) src.Fail(rc, "query expression '" + ToUtf8(jetSql) + "'");
        // SQLite accepts blank or comment-only text without an error but gives no statement for
        // it.
        if (!st.s) AfxThrowDaoException(DAOERR_SYNTAX, "The query is empty.");
    }
    const int first = withRowid ? 1 : 0;
    const int n = sqlite3_column_count(st.s);
    m_columns.clear();
    for (int k = first; k < n; ++k) {
        Column c;
        c.name = FromUtf8(sqlite3_column_name(st.s, k));
        // Null for an expression, which has no declared type.
        const char* decl = sqlite3_column_decltype(st.s, k);
        if (decl) {
            auto t = kelvo::dao::FieldTypeOfDecl(decl);
            c.type = t.type;
            c.size = t.size;
        } else {
            c.type = 0;  // settled by the first value below
        }
        const char* origin = sqlite3_column_origin_name(st.s, k);
        const char* table = sqlite3_column_table_name(st.s, k);
        if (origin) c.origin = origin;
        if (table) c.sourceTable = FromUtf8(table);
        m_columns.push_back(c);
    }
    // Bookmark numbers run on over later opens, since Close does not reset the counter. A bookmark
    // kept from an earlier query therefore does not match a record of the next one.
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        Row row;
        row.bookmark = m_nextBookmark++;
        if (withRowid) row.rowid = sqlite3_column_int64(st.s, 0);
        for (int k = first; k < n; ++k) row.values.push_back(readValue(st.s, k));
        m_rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) src.Fail(rc, "query expression '" + ToUtf8(jetSql) + "'");
    // The first value that is not null decides: NULL, 3 gives dbLong of size 4. A column without
    // such a value, as in an empty result, becomes dbText of size 255.
    for (size_t k = 0; k < m_columns.size(); ++k) {
        if (m_columns[k].type) continue;
        int storage = SQLITE_NULL;
        for (const Row& r : m_rows)
            if (r.values[k].type != SQLITE_NULL) {
                storage = r.values[k].type;
                break;
            }
        m_columns[k].type = storage == SQLITE_INTEGER ? dbLong
                            : storage == SQLITE_FLOAT ? dbDouble
                            : storage == SQLITE_BLOB  ? dbLongBinary
                                                      : dbText;
        m_columns[k].size = storage == SQLITE_INTEGER ? 4 : storage == SQLITE_FLOAT ? 8 : storage == SQLITE_BLOB ? 0 : 255;
    }
    m_bUpdatable = withRowid && !src.IsReadOnly() && !src.IsFixedTable(m_baseTable);
    m_strSQL = jetSql;
    // An empty set has no record 0; IsBOF and IsEOF are then both true because they test for empty
    // rows first.
    m_nCurrent = m_rows.empty() ? -1 : 0;
    m_bDeleted = false;
    m_nEditMode = dbEditNone;
    m_bOpen = true;
    // Attached last, so a load that failed leaves no entry in the database's list.
    m_pDatabase->Attach(this, &closeRecordset);
}

// Unsaved edits are dropped, not written. Closing a closed recordset does nothing.
void CDaoRecordset::Close() {
    if (!m_bOpen) return;
    m_bOpen = false;
    m_columns.clear();
    m_rows.clear();
    m_buffer.clear();
    m_dirty.clear();
    m_nEditMode = dbEditNone;
    m_nCurrent = -1;
    m_bDeleted = false;
    m_lastModified = 0;
    m_baseTable.clear();
    // By now the object is fully reset, and it is detached before the save, which may throw. After
    // such a failure the recordset is closed all the same, and calling Close again does not retry
    // the save.
    if (m_pDatabase) {
        m_pDatabase->Detach(this);
        m_pDatabase->SaveChanges();
    }
}

// Close leaves m_bUpdatable as it was, hence the test of m_bOpen.
BOOL CDaoRecordset::CanUpdate() const { return m_bOpen && m_bUpdatable; }

void CDaoRecordset::RequireOpen() const {
    if (!m_bOpen) AfxThrowDaoException(DAOERR_OBJECT_CLOSED, "Object invalid or no longer set.");
}

// The source is asked first so that its own, more exact message wins; the general one is for a
// recordset that is read-only by its query or options.
void CDaoRecordset::RequireUpdatable() const {
    if (m_bUpdatable) return;
    m_pDatabase->Source().RequireWritable();
    AfxThrowDaoException(DAOERR_READ_ONLY, "Cannot update. Database or object is read-only.");
}

// The deleted flag is tested before the position, because after Delete the index already points at
// the following record, which would otherwise be taken for the current one.
void CDaoRecordset::RequireCurrent() const {
    RequireOpen();
    if (m_bDeleted) AfxThrowDaoException(DAOERR_RECORD_DELETED, "Record is deleted.");
    if (m_nCurrent < 0 || m_nCurrent >= long(m_rows.size())) noCurrentRecord();
}

BOOL CDaoRecordset::IsBOF() const {
    RequireOpen();
    return m_rows.empty() || m_nCurrent < 0;
}

BOOL CDaoRecordset::IsEOF() const {
    RequireOpen();
    return m_rows.empty() || m_nCurrent >= long(m_rows.size());
}

void CDaoRecordset::MoveFirst() {
    RequireOpen();
    if (m_rows.empty()) noCurrentRecord();
    m_nCurrent = 0;
    m_bDeleted = false;
}

void CDaoRecordset::MoveLast() {
    RequireOpen();
    if (m_rows.empty()) noCurrentRecord();
    m_nCurrent = long(m_rows.size()) - 1;
    m_bDeleted = false;
}

// From the last record this goes to the end position, m_rows.size(), without an error; a further
// call throws.
void CDaoRecordset::MoveNext() {
    RequireOpen();
    if (m_bDeleted) {  // the deleted record's place is held by the next one
        m_bDeleted = false;
        return;
    }
    if (IsEOF()) noCurrentRecord();
    ++m_nCurrent;
}

void CDaoRecordset::MovePrev() {
    RequireOpen();
    // After the sole record is deleted IsBOF is true, yet the step back from the deleted place is
    // allowed, so the flag is tested first.
    if (!m_bDeleted && IsBOF()) noCurrentRecord();
    m_bDeleted = false;
    --m_nCurrent;
    if (m_nCurrent < -1) m_nCurrent = -1;
}

// Move(0) does not move; it throws unless there is a current record.
void CDaoRecordset::Move(long lRows) {
    RequireOpen();
    if (lRows == 0) {
        RequireCurrent();
        return;
    }
    // With A, B, C and B deleted, the index 1 now holds C. Move(1) gives 1 + 1 - 1 = 1, which is
    // C, and Move(-1) gives 0, which is A.
    long target = m_nCurrent + lRows - (m_bDeleted && lRows > 0 ? 1 : 0);
    if (m_rows.empty()) noCurrentRecord();
    m_bDeleted = false;
    // Going too far stops before the first or after the last record instead of throwing: with 5
    // rows, Move(10) from 2 ends at 5, the end position.
    m_nCurrent = std::max(-1L, std::min(target, long(m_rows.size())));
}

// The full count at once, without MoveLast, since Load has read all rows; records added or deleted
// through this recordset are counted in.
long CDaoRecordset::GetRecordCount() const {
    RequireOpen();
    return long(m_rows.size());
}

long CDaoRecordset::GetAbsolutePosition() const {
    RequireOpen();
    if (m_bDeleted || m_nCurrent < 0 || m_nCurrent >= long(m_rows.size())) return -1;
    return m_nCurrent;
}

// Takes 0 up to the count less one, so the positions before the first and after the last record
// cannot be set this way.
void CDaoRecordset::SetAbsolutePosition(long lPosition) {
    RequireOpen();
    if (lPosition < 0 || lPosition >= long(m_rows.size()))
        AfxThrowDaoException(DAOERR_INVALID_ARGUMENT, "Invalid argument.");
    m_nCurrent = lPosition;
    m_bDeleted = false;
}

short CDaoRecordset::GetFieldCount() const {
    RequireOpen();
    return short(m_columns.size());
}

void CDaoRecordset::CheckColumn(int nIndex) const {
    if (nIndex < 0 || nIndex >= int(m_columns.size()))
        AfxThrowDaoException(DAOERR_ITEM_NOT_FOUND, "Item not found in this collection.");
}

// Names compare without regard to case, and the first of several equal names wins.
int CDaoRecordset::ColumnIndex(LPCTSTR name) const {
    CString n = name ? name : "";
    for (size_t k = 0; k < m_columns.size(); ++k)
        if (m_columns[k].name.CompareNoCase(n) == 0) return int(k);
    AfxThrowDaoException(DAOERR_ITEM_NOT_FOUND, "Item not found in this collection.");
}

void CDaoRecordset::GetFieldInfo(int nIndex, CDaoFieldInfo& fieldinfo, DWORD) {
    RequireOpen();
    CheckColumn(nIndex);
    const Column& c = m_columns[nIndex];
    // Resets the caller's struct, so members not known here, such as the default value, do not
    // keep old content.
    fieldinfo = CDaoFieldInfo();
    fieldinfo.m_strName = c.name;
    fieldinfo.m_nType = c.type;
    fieldinfo.m_lSize = c.size;
    fieldinfo.m_nOrdinalPosition = short(nIndex);
    fieldinfo.m_lAttributes = (m_bUpdatable && !c.origin.empty()) ? dbUpdatableField : 0;
    fieldinfo.m_strSourceTable = c.sourceTable;
    fieldinfo.m_strSourceField = FromUtf8(c.origin);
}

// Turns the stored value into the variant type of the column. While an edit is open it reads the
// buffer, so callers see their unsaved values, and after AddNew no current record is needed.
void CDaoRecordset::GetFieldValue(int nIndex, COleVariant& var) {
    RequireOpen();
    CheckColumn(nIndex);
    const Value* v;
    if (m_nEditMode != dbEditNone) {
        v = &m_buffer[nIndex];
    } else {
        RequireCurrent();
        v = &m_rows[m_nCurrent].values[nIndex];
    }
    const Column& c = m_columns[nIndex];
    var.Clear();
    if (v->type == SQLITE_NULL) {
        var.vt = VT_NULL;
        return;
    }
    if (c.type == dbText || c.type == dbMemo) {
        std::string text = v->type == SQLITE_TEXT ? v->s : (v->type == SQLITE_BLOB ? v->s : numberText(*v));
        var.vt = VT_BSTR;
        var.bstrVal = Utf8ToBstr(text.data(), int(text.size()));
        return;
    }
    // A blob found in a numeric column is given as bytes too, since it has no number to convert.
    if (c.type == dbBinary || c.type == dbLongBinary || v->type == SQLITE_BLOB) {
        SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, uint32_t(v->s.size()));
        void* data = nullptr;
        SafeArrayAccessData(sa, &data);
        if (!v->s.empty()) std::memcpy(data, v->s.data(), v->s.size());
        SafeArrayUnaccessData(sa);
        var.vt = VT_ARRAY | VT_UI1;
        var.parray = sa;
        return;
    }
    double d = v->d;
    if (v->type == SQLITE_TEXT) {
        // A number kept as text by another tool.
        COleVariant text(FromUtf8(v->s).GetString());
        COleVariant num;
        // Uses the invariant locale so that stored text reads the same for every user: "1.5" gives
        // 1.5. Text that is no number comes back as a string, so the caller must look at vt even
        // for a numeric field.
        if (FAILED(VariantChangeTypeEx(&num, &text, LOCALE_INVARIANT, 0, VT_R8))) {
            var = text;
            return;
        }
        d = num.dblVal;
    }
    switch (c.type) {
    // Any number but 0 is true, so both 1 and the -1 that the Jet loader stores read as true.
    case dbBoolean: var.vt = VT_BOOL; var.boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case dbByte: var.vt = VT_UI1; var.bVal = uint8_t(std::llround(d)); break;
    case dbInteger: var.vt = VT_I2; var.iVal = int16_t(std::llround(d)); break;
    case dbLong: var.vt = VT_I4; var.lVal = int32_t(v->type == SQLITE_INTEGER ? v->i : std::llround(d)); break;
    // VT_CY counts ten-thousandths: 12.34 becomes 123400. Rounding is needed because the product
    // of doubles can fall just short of the whole number.
    case dbCurrency: var.vt = VT_CY; var.cyVal.int64 = std::llround(d * 10000.0); break;
    case dbSingle: var.vt = VT_R4; var.fltVal = float(d); break;
    case dbDate: var.vt = VT_DATE; var.date = d; break;
    default: var.vt = VT_R8; var.dblVal = d; break;
    }
}

void CDaoRecordset::GetFieldValue(LPCTSTR lpszName, COleVariant& var) {
    RequireOpen();
    GetFieldValue(ColumnIndex(lpszName), var);
}

COleVariant CDaoRecordset::GetFieldValue(int nIndex) {
    COleVariant v;
    GetFieldValue(nIndex, v);
    return v;
}

COleVariant CDaoRecordset::GetFieldValue(LPCTSTR lpszName) {
    COleVariant v;
    GetFieldValue(lpszName, v);
    return v;
}

// Changes the buffer and marks the column dirty; the table is untouched until Update. Value and
// flag are set after all checks have passed.
void CDaoRecordset::SetFieldValue(int nIndex, const COleVariant& var) {
    RequireOpen();
    CheckColumn(nIndex);
    if (m_nEditMode == dbEditNone)
        AfxThrowDaoException(DAOERR_UPDATE_WITHOUT_EDIT, "Update or CancelUpdate without AddNew or Edit.");
    const Column& c = m_columns[nIndex];
    if (c.origin.empty()) AfxThrowDaoException(3164, "Field cannot be updated.");
    Value v;
    // v starts as NULL, so an empty variant stores NULL as well; SetFieldValueNull relies on this.
    if (var.vt == VT_EMPTY || var.vt == VT_NULL) {
        m_buffer[nIndex] = v;
        m_dirty[nIndex] = true;
        return;
    }
    auto convert = [&](VARTYPE vt, COleVariant& out) {
        HRESULT hr = VariantChangeTypeEx(&out, &var, LOCALE_USER_DEFAULT, 0, vt);
        if (hr == DISP_E_OVERFLOW) AfxThrowDaoException(DAOERR_OVERFLOW, "Numeric field overflow.");
        if (FAILED(hr)) conversionError();
    };
    COleVariant out;
    switch (c.type) {
    case dbText:
    case dbMemo: {
        convert(VT_BSTR, out);
        v.type = SQLITE_TEXT;
        v.s = BstrToUtf8(out.bstrVal);
        // Size is counted in characters, not bytes; a memo has no limit here.
        if (c.type == dbText && long(utf8Length(v.s)) > c.size)
            AfxThrowDaoException(DAOERR_FIELD_TOO_SMALL,
                                 "The field is too small to accept the amount of data you attempted to add.");
        break;
    }
    case dbBinary:
    case dbLongBinary: {
        // Only a byte array is taken; text is not converted to bytes.
        if (var.vt != (VT_ARRAY | VT_UI1) || !var.parray) conversionError();
        void* data = nullptr;
        SafeArrayAccessData(var.parray, &data);
        int32_t lo = 0, hi = -1;
        SafeArrayGetLBound(var.parray, 1, &lo);
        SafeArrayGetUBound(var.parray, 1, &hi);
        v.type = SQLITE_BLOB;
        // Both bounds are inclusive: 0 to 4 is 5 bytes. The starting values 0 and -1 describe an
        // empty array.
        v.s.assign(static_cast<const char*>(data), size_t(hi - lo + 1));
        SafeArrayUnaccessData(var.parray);
        if (c.type == dbBinary && long(v.s.size()) > c.size)
            AfxThrowDaoException(DAOERR_FIELD_TOO_SMALL,
                                 "The field is too small to accept the amount of data you attempted to add.");
        break;
    }
    default: {
        // The field's own type checks the range; the value is then kept as
        // an integer or a double, which holds every value of these types.
        bool integer = c.type == dbBoolean || c.type == dbByte || c.type == dbInteger || c.type == dbLong;
        VARTYPE vt = c.type == dbBoolean   ? VT_BOOL
                     : c.type == dbByte     ? VT_UI1
                     : c.type == dbInteger  ? VT_I2
                     : c.type == dbLong     ? VT_I4
                     : c.type == dbCurrency ? VT_CY
                     : c.type == dbSingle   ? VT_R4
                     : c.type == dbDate     ? VT_DATE
                                            : VT_R8;
        // Going through the field's own type applies its limits: 300 for a dbByte field does not
        // fit VT_UI1 and is refused, though a double could hold it.
        convert(vt, out);
        COleVariant number;
        if (FAILED(VariantChangeTypeEx(&number, &out, LOCALE_INVARIANT, 0, VT_R8))) conversionError();
        if (!std::isfinite(number.dblVal)) AfxThrowDaoException(DAOERR_OVERFLOW, "Numeric field overflow.");
        if (integer) {
            v.type = SQLITE_INTEGER;
            v.i = std::llround(number.dblVal);
        } else {
            v.type = SQLITE_FLOAT;
            v.d = number.dblVal;
        }
        break;
    }
    }
    // Keeps d equal to i, as readValue does, because GetFieldValue may read this value before
    // Update.
    if (v.type == SQLITE_INTEGER) v.d = double(v.i);
    m_buffer[nIndex] = v;
    m_dirty[nIndex] = true;
}

void CDaoRecordset::SetFieldValue(LPCTSTR lpszName, const COleVariant& var) {
    RequireOpen();
    SetFieldValue(ColumnIndex(lpszName), var);
}

void CDaoRecordset::SetFieldValueNull(int nIndex) { SetFieldValue(nIndex, COleVariant()); }

// Works on a copy, so the row in memory stays as it was until Update succeeds. Calling it again
// starts over and drops what was set.
void CDaoRecordset::Edit() {
    RequireCurrent();
    RequireUpdatable();
    m_buffer = m_rows[m_nCurrent].values;
    m_dirty.assign(m_columns.size(), false);
    m_nEditMode = dbEditInProgress;
}

// The current record does not move. Fields not set read as NULL until Update, where the table's
// defaults apply to them because they are not dirty.
void CDaoRecordset::AddNew() {
    RequireOpen();
    RequireUpdatable();
    m_buffer.assign(m_columns.size(), Value());
    m_dirty.assign(m_columns.size(), false);
    m_nEditMode = dbEditAdd;
}

void CDaoRecordset::CancelUpdate() {
    RequireOpen();
    if (m_nEditMode == dbEditNone)
        AfxThrowDaoException(DAOERR_UPDATE_WITHOUT_EDIT, "Update or CancelUpdate without AddNew or Edit.");
    m_nEditMode = dbEditNone;
    m_buffer.clear();
    m_dirty.clear();
}

// Writes the dirty columns, then refreshes the row in memory. The buffer and the edit mode are
// cleared at the end, so after a refused write the caller can correct a value and try again or
// call CancelUpdate.
void CDaoRecordset::Update() {
    RequireOpen();
    if (m_nEditMode == dbEditNone)
        AfxThrowDaoException(DAOERR_UPDATE_WITHOUT_EDIT, "Update or CancelUpdate without AddNew or Edit.");
    kelvo::dao::Source& src = m_pDatabase->Source();
    src.RequireWritable();
    std::vector<size_t> cols;
    for (size_t k = 0; k < m_columns.size(); ++k)
        if (m_dirty[k]) cols.push_back(k);
    std::string table = QuoteName(m_baseTable);
    int64_t rowid;
    if (m_nEditMode == dbEditAdd) {
        std::string sql = "INSERT INTO " + table;
        if (cols.empty()) {
            // An INSERT with an empty column list is not valid SQL; this form adds a record made
            // of defaults.
            sql += " DEFAULT VALUES";
        } else {
            std::string names, marks;
            for (size_t k : cols) {
                names += (names.empty() ? "" : ", ") + QuoteName(m_columns[k].origin);
                marks += marks.empty() ? "?" : ", ?";
            }
            sql += " (" + names + ") VALUES (" + marks + ")";
        }
        kelvo::dao::Statement st;
        int rc = sqlite3_prepare_v2(src.Db(), sql.c_str(), -1, &st.s, nullptr);
        if (rc != SQLITE_OK) src.Fail(rc, "the new record");
        for (size_t p = 0; p < cols.size(); ++p) bindValue(st.s, int(p + 1), m_buffer[cols[p]]);
        rc = sqlite3_step(st.s);
        if (rc != SQLITE_DONE) src.Fail(rc, "the new record");
        // Must be read before anything else is inserted on this connection, as SQLite keeps just
        // the latest one.
        rowid = sqlite3_last_insert_rowid(src.Db());
    } else {
        rowid = m_rows[m_nCurrent].rowid;
        // Without a changed field nothing is written, but the record is still read back and
        // becomes the last modified one.
        if (!cols.empty()) {
            std::string sets;
            for (size_t k : cols) sets += (sets.empty() ? "" : ", ") + QuoteName(m_columns[k].origin) + "=?";
            kelvo::dao::Statement st;
            int rc = sqlite3_prepare_v2(src.Db(), ("UPDATE " + table + " SET " + sets + " WHERE _ROWID_=?").c_str(),
                                        -1, &st.s, nullptr);
            if (rc != SQLITE_OK) src.Fail(rc, "the record");
            for (size_t p = 0; p < cols.size(); ++p) bindValue(st.s, int(p + 1), m_buffer[cols[p]]);
            // The row identity follows the column values: with two changed columns it is parameter
            // 3.
            sqlite3_bind_int64(st.s, int(cols.size() + 1), rowid);
            rc = sqlite3_step(st.s);
            if (rc != SQLITE_DONE) src.Fail(rc, "the record");
        }
    }
    // The record as the table now holds it (defaults, affinities).
    Row fresh;
    fresh.rowid = rowid;
    {
        std::string names;
        for (const Column& c : m_columns) names += (names.empty() ? "" : ", ") + QuoteName(c.origin);
        kelvo::dao::Statement st;
        int rc = sqlite3_prepare_v2(src.Db(), ("SELECT " + names + " FROM " + table + " WHERE _ROWID_=?").c_str(), -1,
                                    &st.s, nullptr);
        if (rc != SQLITE_OK) src.Fail(rc, "the record");
        sqlite3_bind_int64(st.s, 1, rowid);
        // If no row comes back, the edited values are kept, so that the row still has one value
        // for each column, as the reading code expects.
        if (sqlite3_step(st.s) == SQLITE_ROW)
            for (size_t k = 0; k < m_columns.size(); ++k) fresh.values.push_back(readValue(st.s, int(k)));
        else
            fresh.values = m_buffer;
    }
    if (m_nEditMode == dbEditAdd) {
        fresh.bookmark = m_nextBookmark++;
        // With 3 rows and the position at the end (3), the new row takes index 3, so the position
        // goes on to 4. In a set that opened empty it stays at -1, and the caller has to move to
        // the new record.
        m_rows.push_back(std::move(fresh));
        m_lastModified = m_rows.back().bookmark;
        // The current record stays current; past the end stays past the end.
        if (m_nCurrent == long(m_rows.size()) - 1 && !m_bDeleted) m_nCurrent = long(m_rows.size());
    } else {
        // The record keeps its bookmark, so those the caller holds still find it.
        fresh.bookmark = m_rows[m_nCurrent].bookmark;
        m_rows[m_nCurrent] = std::move(fresh);
        m_lastModified = m_rows[m_nCurrent].bookmark;
    }
    m_nEditMode = dbEditNone;
    m_buffer.clear();
    m_dirty.clear();
    src.Changed();
}

// Takes effect in the table at once, without Edit or Update.
void CDaoRecordset::Delete() {
    RequireCurrent();
    RequireUpdatable();
    kelvo::dao::Source& src = m_pDatabase->Source();
    kelvo::dao::Statement st;
    int rc = sqlite3_prepare_v2(src.Db(), ("DELETE FROM " + QuoteName(m_baseTable) + " WHERE _ROWID_=?").c_str(), -1,
                                &st.s, nullptr);
    if (rc != SQLITE_OK) src.Fail(rc, "deleting the record");
    sqlite3_bind_int64(st.s, 1, m_rows[m_nCurrent].rowid);
    rc = sqlite3_step(st.s);
    if (rc != SQLITE_DONE) src.Fail(rc, "deleting the record");
    // The row goes from memory after SQLite has removed it. The index stays: with B deleted from
    // A, B, C it points at C, and the flag makes MoveNext stop there instead of skipping C. If the
    // last record is deleted, the index equals the count, the end position.
    m_rows.erase(m_rows.begin() + m_nCurrent);
    m_bDeleted = true;
    src.Changed();
}

COleVariant CDaoRecordset::GetBookmark() {
    RequireCurrent();
    return COleVariant(int32_t(m_rows[m_nCurrent].bookmark));
}

// Looks through the rows for the number, as positions shift when records are deleted. The bookmark
// of a deleted record is no longer found and raises the error, leaving the position alone.
void CDaoRecordset::SetBookmark(COleVariant varBookmark) {
    RequireOpen();
    if (varBookmark.vt == VT_I4)
        for (size_t k = 0; k < m_rows.size(); ++k)
            if (m_rows[k].bookmark == varBookmark.lVal) {
                m_nCurrent = long(k);
                m_bDeleted = false;
                return;
            }
    AfxThrowDaoException(3159, "Not a valid bookmark.");
}

COleVariant CDaoRecordset::GetLastModifiedBookmark() {
    RequireOpen();
    // Bookmarks start at 1, so 0 means that nothing was added or updated since the recordset was
    // opened.
    if (!m_lastModified) noCurrentRecord();
    return COleVariant(int32_t(m_lastModified));
}

// Lets SQLite evaluate the criteria on the values in memory, one record at a time, so the search
// sees the same records as the moves do.
BOOL CDaoRecordset::Find(long lFindType, LPCTSTR lpszFilter) {
    RequireOpen();
    if (lFindType < AFX_DAO_NEXT || lFindType > AFX_DAO_LAST)
        AfxThrowDaoException(DAOERR_INVALID_ARGUMENT, "Invalid argument.");
    if (m_rows.empty()) return FALSE;
    kelvo::dao::Source& src = m_pDatabase->Source();
    // The criteria are evaluated on each record's values, as columns of the
    // recordset (and of its table's name, for qualified references).
    std::string sql = "SELECT (" + kelvo::dao::TranslateJetSql(lpszFilter ? lpszFilter : "") + ") FROM (SELECT ";
    // For the columns a and b and the criteria a > 5 this builds SELECT (a > 5) FROM (SELECT ? AS
    // "a", ? AS "b"), a query of one row whose values are bound anew for each record.
    for (size_t k = 0; k < m_columns.size(); ++k)
        sql += (k ? ", ?" : "?") + std::string(" AS ") + QuoteName(ToUtf8(m_columns[k].name));
    sql += ")";
    if (!m_baseTable.empty()) sql += " AS " + QuoteName(m_baseTable);
    kelvo::dao::Statement st;
    int rc = sqlite3_prepare_v2(src.Db(), sql.c_str(), -1, &st.s, nullptr);
    if (rc != SQLITE_OK) src.Fail(rc, "criteria expression '" + ToUtf8(lpszFilter ? lpszFilter : "") + "'");
    long n = long(m_rows.size());
    long start, step;
    switch (lFindType) {
    case AFX_DAO_FIRST: start = 0; step = 1; break;
    case AFX_DAO_LAST: start = n - 1; step = -1; break;
    // After a delete the next record already sits at the current index, so the search must begin
    // there and not one further. From the last record the start equals n, the loop does not run
    // and the position stays.
    case AFX_DAO_NEXT: start = m_bDeleted ? m_nCurrent : m_nCurrent + 1; step = 1; break;
    default: start = m_nCurrent - 1; step = -1; break;
    }
    if (start < 0 && step > 0) start = 0;
    for (long k = start; k >= 0 && k < n; k += step) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        sqlite3_reset(st.s);
        for (size_t c = 0; c < m_columns.size(); ++c) bindValue(st.s, int(c + 1), m_rows[k].values[c]);
        rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW) src.Fail(rc, "criteria expression '" + ToUtf8(lpszFilter ? lpszFilter : "") + "'");
        int t = sqlite3_column_type(st.s, 0);
        // As in a WHERE clause, NULL is no match, so a comparison with an empty field does not
        // find the record.
        bool match = t != SQLITE_NULL && sqlite3_column_double(st.s, 0) != 0.0;
        if (match) {
            m_nCurrent = k;
            m_bDeleted = false;
            return TRUE;
        }
    }
    return FALSE;
}
