// Jet (.mdb) files, read through libmdb into an in-memory copy: every user
// table with its rows, the columns with the DAO type of their Jet type. The
// copy answers queries as a database file does; nothing is written back, and
// every change is refused, because libmdb reads Jet files but cannot write them.
// glib first: the libmdb header would take it in inside its extern "C".
#include <glib.h>
#include <mdbtools.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "platform/dao/source.h"

namespace kelvo::dao {

namespace {

// The DAO type of a Jet column; libmdb numbers its types as DAO does, with
// the replication id, the decimal and the attachment besides.
FieldType JetFieldType(const MdbHandle* mdb, const MdbColumn* col) {
    switch (col->col_type) {
    case MDB_BOOL: return {dbBoolean, 1};
    case MDB_BYTE: return {dbByte, 1};
    case MDB_INT: return {dbInteger, 2};
    case MDB_LONGINT: return {dbLong, 4};
    case MDB_COMPLEX: return {dbLong, 4};
    case MDB_MONEY: return {dbCurrency, 8};
    case MDB_FLOAT: return {dbSingle, 4};
    case MDB_DOUBLE: return {dbDouble, 8};
    case MDB_NUMERIC: return {dbDouble, 8};
    case MDB_DATETIME: return {dbDate, 8};
    case MDB_BINARY: return {dbBinary, col->col_size > 0 ? col->col_size : 255};
    case MDB_OLE: return {dbLongBinary, 0};
    case MDB_MEMO: return {dbMemo, 0};
    case MDB_REPID: return {dbText, 38};
    case MDB_TEXT:
    default: {
        // Jet 4 keeps text as UCS-2: the stated size is in bytes.
        long size = col->col_size;
        if (!IS_JET3(mdb)) size /= 2;
        return {dbText, size > 0 && size <= 255 ? size : 255};
    }
    }
}

// A number as libmdb writes it, whatever decimal mark the locale has.
bool ParseNumber(std::string text, double* out) {
    for (char& c : text)
        if (c == ',') c = '.';
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, *out);
    return r.ec == std::errc() && r.ptr == end;
}

struct MdbFile {
    MdbHandle* mdb = nullptr;
    ~MdbFile() {
        if (mdb) mdb_close(mdb);
    }
};

struct TableDef {
    MdbTableDef* t = nullptr;
    ~TableDef() {
        if (t) mdb_free_tabledef(t);
    }
};

}  // namespace

bool Source::IsJetFile(const std::string& osPath) {
    FILE* f = std::fopen(osPath.c_str(), "rb");
    if (!f) return false;
    char head[20] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && head[0] == 0 && head[1] == 1 && head[2] == 0 && head[3] == 0 &&
           (std::memcmp(head + 4, "Standard Jet DB", 15) == 0 || std::memcmp(head + 4, "Standard ACE DB", 15) == 0);
}

std::unique_ptr<Source> Source::OpenJet(const CString& name) {
    std::unique_ptr<Source> src = Begin(name);
    src->m_jet = true;
    src->m_readOnly = true;
    int rc = sqlite3_open_v2(":memory:", &src->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) src->Fail(rc, "the Jet database");
    src->LoadJet();
    // The copy stands for the file: a change would be lost, so none is made.
    src->Run("PRAGMA query_only=1");
    return src;
}

CString Source::JetReadOnlyText() const {
    return "Cannot update. The Jet (Access) database '" + m_name +
           "' can only be read: changes are written to databases this suite creates.";
}

void Source::LoadJet() {
    MdbFile file;
    file.mdb = mdb_open(m_osPath.c_str(), MDB_NOFLAGS);
    if (!file.mdb || !mdb_read_catalog(file.mdb, MDB_TABLE))
        AfxThrowDaoException(DAOERR_CANNOT_OPEN, "Unrecognized database format '" + m_name + "'.");
    MdbHandle* mdb = file.mdb;
    mdb_set_boolean_fmt_numbers(mdb);
    Run("BEGIN");
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) continue;
        TableDef def;
        def.t = mdb_read_table(entry);
        if (!def.t || !mdb_read_columns(def.t)) continue;
        MdbTableDef* table = def.t;
        const std::string tableName = entry->object_name;

        std::vector<FieldType> types;
        std::string create = "CREATE TABLE " + QuoteName(tableName) + " (";
        for (unsigned c = 0; c < table->num_cols; ++c) {
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
            types.push_back(JetFieldType(mdb, col));
            if (c) create += ", ";
            create += QuoteName(col->name) + " " + DeclOfFieldType(types.back().type, types.back().size);
        }
        Run(create + ")");
        if (table->num_cols == 0) continue;

        // Each column's value as libmdb formats it, bound before the rows are read.
        std::vector<std::vector<char>> values(table->num_cols, std::vector<char>(MDB_BIND_SIZE));
        std::vector<int> lengths(table->num_cols);
        mdb_rewind_table(table);
        for (unsigned c = 0; c < table->num_cols; ++c) mdb_bind_column(table, int(c + 1), values[c].data(), &lengths[c]);

        std::string insert = "INSERT INTO " + QuoteName(tableName) + " VALUES (";
        for (unsigned c = 0; c < table->num_cols; ++c) insert += c ? ", ?" : "?";
        Statement st;
        int rc = sqlite3_prepare_v2(m_db, (insert + ")").c_str(), -1, &st.s, nullptr);
        if (rc != SQLITE_OK) Fail(rc, "loading the Jet database");
        while (mdb_fetch_row(table)) {
            sqlite3_reset(st.s);
            for (unsigned c = 0; c < table->num_cols; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, c));
                const int p = int(c + 1);
                const std::string text(values[c].data(), size_t(std::max(lengths[c], 0)));
                double number = 0;
                switch (col->col_type) {
                case MDB_BOOL:
                    // Jet keeps a yes/no in the row's null mask: it is never null.
                    sqlite3_bind_int(st.s, p, text == "1" ? -1 : 0);
                    break;
                case MDB_DATETIME:
                    // The day number itself, not libmdb's text of it.
                    if (lengths[c] > 0) sqlite3_bind_double(st.s, p, mdb_get_double(mdb->pg_buf, col->cur_value_start));
                    else sqlite3_bind_null(st.s, p);
                    break;
                case MDB_BYTE:
                case MDB_INT:
                case MDB_LONGINT:
                case MDB_COMPLEX:
                case MDB_MONEY:
                case MDB_FLOAT:
                case MDB_DOUBLE:
                case MDB_NUMERIC:
                    if (lengths[c] > 0 && ParseNumber(text, &number)) {
                        if (types[c].type == dbByte || types[c].type == dbInteger || types[c].type == dbLong)
                            sqlite3_bind_int64(st.s, p, static_cast<sqlite3_int64>(number));
                        else
                            sqlite3_bind_double(st.s, p, number);
                    } else {
                        sqlite3_bind_null(st.s, p);
                    }
                    break;
                case MDB_OLE: {
                    size_t size = 0;
                    void* blob = lengths[c] > 0 ? mdb_ole_read_full(mdb, col, &size) : nullptr;
                    if (blob) sqlite3_bind_blob(st.s, p, blob, int(size), SQLITE_TRANSIENT);
                    else sqlite3_bind_null(st.s, p);
                    std::free(blob);
                    break;
                }
                case MDB_BINARY:
                    if (lengths[c] > 0) sqlite3_bind_blob(st.s, p, text.data(), int(text.size()), SQLITE_TRANSIENT);
                    else sqlite3_bind_null(st.s, p);
                    break;
                default:
                    if (lengths[c] > 0) sqlite3_bind_text(st.s, p, text.data(), int(text.size()), SQLITE_TRANSIENT);
                    else sqlite3_bind_null(st.s, p);
                    break;
                }
            }
            rc = sqlite3_step(st.s);
            if (rc != SQLITE_DONE) Fail(rc, "loading the Jet database");
        }
    }
    Run("COMMIT");
}

}  // namespace kelvo::dao
