/*
 * Opens databases and workbooks behind one class, Source, and runs SQL on them through SQLite. A
 * database file is used in place, while a workbook is copied into in-memory tables when opened and
 * written back whole by Save if something marked it changed. Text enters as CP1250 CString and
 * goes to SQLite as UTF-8, with Jet SQL rewritten by TranslateJetSql on the way. Errors from
 * SQLite pass through Fail, which throws DAO exceptions. The library is started before the first
 * source and shut down once both the last source and AfxDaoTerm are done.
 */
#include "platform/dao/source.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"
#include "platform/base/paths.h"

namespace kelvo::dao {

namespace {

// Raised in Begin and lowered in the destructor. Together with g_running it decides who calls
// sqlite3_shutdown, which must not happen while a connection is open.
int g_liveSources = 0;
bool g_running = false;

std::string upperAscii(std::string s) {
    // The cast matters for names with accented letters: their bytes are negative where char is
    // signed, and std::toupper is undefined for such values.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Listed names sort by the name itself, without the quotes around some.
bool lessNoCase(const CString& a, const CString& b) {
    // Needed because TableNames quotes sheets with unusual names. 'My Sheet$' then sorts under M
    // and not among the apostrophes.
    auto bare = [](const CString& s) {
        return s.GetLength() >= 2 && s[0] == '\'' && s[s.GetLength() - 1] == '\'' ? s.Mid(1, s.GetLength() - 2) : s;
    };
    CString x = bare(a), y = bare(b);
    int r = x.CompareNoCase(y);
    // Names that differ only in case fall back to an exact comparison, so their order does not
    // depend on how they came in.
    return r != 0 ? r < 0 : x.Compare(y) < 0;
}

CString quoteForMessage(const CString& name) { return "'" + name + "'"; }

}  // namespace

std::string ToUtf8(const CString& cp1250) { return Cp1250ToUtf8(cp1250.str()); }
CString FromUtf8(const std::string& utf8) { return CString(std::string_view(Utf8ToCp1250(utf8))); }

namespace {

// Text between quote characters, the quote itself doubled inside.
std::string quoted(const std::string& s, char quote) {
    // With a single quote, O'Brien becomes 'O''Brien'. Doubling keeps a quote inside the text from
    // ending the SQL token early.
    std::string q(1, quote);
    for (char c : s) {
        q += c;
        if (c == quote) q += quote;
    }
    return q + quote;
}

}  // namespace

// Table and column names go through here before they are joined into SQL, since SQLite parameters
// can stand for values but not for names.
std::string QuoteName(const std::string& utf8) { return quoted(utf8, '"'); }

std::string NumberText(double d) {
    char buf[40];
    // Fifteen digits hide binary rounding: 0.1 gives "0.1" where seventeen digits would give
    // 0.10000000000000001, and 3.0 gives "3".
    std::snprintf(buf, sizeof buf, "%.15g", d);
    return buf;
}

// Maps a declared column type to a DAO type and size, trying exact names first, then the sized
// text and binary types, then substrings. VARCHAR(40) splits into VARCHAR and 40 and gives dbText
// of 40; NUMERIC(10,2) gives dbDouble and its numbers are ignored.
FieldType FieldTypeOfDecl(const char* decl) {
    // SQLite reports no declared type for an expression column, and such a column is taken as
    // text.
    if (!decl) return {dbText, 255};
    std::string d = upperAscii(decl);
    while (!d.empty() && d.back() == ' ') d.pop_back();
    // Stays -1 when there are no parentheses, which the text and binary cases below turn into the
    // full 255.
    long size = -1;
    std::string base = d;
    size_t paren = d.find('(');
    if (paren != std::string::npos) {
        base = d.substr(0, paren);
        while (!base.empty() && base.back() == ' ') base.pop_back();
        size = std::atol(d.c_str() + paren + 1);
    }
    // Looked up without the part in parentheses. These names have to be settled before the
    // substring tests, which would take TINYINT and SMALLINT for dbLong because they contain INT.
    static const std::map<std::string, FieldType> exact = {
        {"BIT", {dbBoolean, 1}},       {"BOOLEAN", {dbBoolean, 1}},   {"YESNO", {dbBoolean, 1}},
        {"LOGICAL", {dbBoolean, 1}},   {"BYTE", {dbByte, 1}},         {"TINYINT", {dbByte, 1}},
        {"SHORT", {dbInteger, 2}},     {"SMALLINT", {dbInteger, 2}},  {"LONG", {dbLong, 4}},
        {"INT", {dbLong, 4}},          {"INTEGER", {dbLong, 4}},      {"COUNTER", {dbLong, 4}},
        {"AUTOINCREMENT", {dbLong, 4}}, {"CURRENCY", {dbCurrency, 8}}, {"MONEY", {dbCurrency, 8}},
        {"SINGLE", {dbSingle, 4}},     {"FLOAT4", {dbSingle, 4}},     {"DOUBLE", {dbDouble, 8}},
        {"FLOAT", {dbDouble, 8}},      {"FLOAT8", {dbDouble, 8}},     {"REAL", {dbDouble, 8}},
        {"NUMERIC", {dbDouble, 8}},    {"DECIMAL", {dbDouble, 8}},    {"DATETIME", {dbDate, 8}},
        {"DATE", {dbDate, 8}},         {"TIME", {dbDate, 8}},         {"TIMESTAMP", {dbDate, 8}},
        {"LONGTEXT", {dbMemo, 0}},     {"MEMO", {dbMemo, 0}},         {"NOTE", {dbMemo, 0}},
        {"CLOB", {dbMemo, 0}},         {"LONGBINARY", {dbLongBinary, 0}},
        {"BLOB", {dbLongBinary, 0}},   {"IMAGE", {dbLongBinary, 0}},  {"OLEOBJECT", {dbLongBinary, 0}},
        {"GENERAL", {dbLongBinary, 0}},
    };
    auto it = exact.find(base);
    if (it != exact.end()) return it->second;
    // A size is capped at 255, so VARCHAR(1000) is still dbText and not a memo.
    if (base == "TEXT" || base == "VARCHAR" || base == "CHAR" || base == "NVARCHAR" ||
        base == "NCHAR" || base == "CHARACTER" || base == "STRING")
        return {dbText, size > 0 ? std::min(size, 255L) : 255};
    if (base == "BINARY" || base == "VARBINARY") return {dbBinary, size > 0 ? std::min(size, 255L) : 255};
    // Other tools' types: by SQLite's affinity rules.
    if (d.find("INT") != std::string::npos) return {dbLong, 4};
    if (d.find("CHAR") != std::string::npos || d.find("TEXT") != std::string::npos) return {dbText, 255};
    if (d.find("CLOB") != std::string::npos || d.empty()) return {dbMemo, 0};
    if (d.find("BLOB") != std::string::npos) return {dbLongBinary, 0};
    // What is left is numeric; DOUBLE PRECISION, for example, is not in the table and ends here.
    return {dbDouble, 8};
}

// The counterpart of FieldTypeOfDecl: each declaration written here is read back there as the same
// type, which SaveWorkbook needs to choose the kind of cell.
std::string DeclOfFieldType(short type, long size) {
    switch (type) {
    case dbBoolean: return "BIT";
    case dbByte: return "BYTE";
    case dbInteger: return "SHORT";
    case dbLong: return "LONG";
    case dbCurrency: return "CURRENCY";
    case dbSingle: return "SINGLE";
    case dbDouble: return "DOUBLE";
    case dbDate: return "DATETIME";
    // Sizes outside 1 to 255 become 255, so 0 and 300 both give BINARY(255).
    case dbBinary: return "BINARY(" + std::to_string(size > 0 && size <= 255 ? size : 255) + ")";
    case dbText: return "TEXT(" + std::to_string(size > 0 && size <= 255 ? size : 255) + ")";
    case dbLongBinary: return "LONGBINARY";
    case dbMemo: return "LONGTEXT";
    // An empty result means the type cannot be stored; CreateTable turns it into an error.
    default: return std::string();
    }
}

// Used for table and field names alike. Length counts CP1250 bytes, so 64 characters pass and 65
// fail; a space is refused only in first place.
bool IsValidObjectName(const CString& name) {
    if (name.IsEmpty() || name.GetLength() > 64 || name[0] == ' ') return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == '.' || c == '!' || c == '`' || c == '[' || c == ']') return false;
    }
    return true;
}

// ---- Jet SQL -------------------------------------------------------------------

namespace {

// Bytes from 0x80 up count as letters, so a CP1250 name with accents stays one word.
bool wordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

// A Jet date literal's text (m/d/y or y-m-d, optional time) as a serial number.
bool jetDate(const std::string& s, double* out) {
    int a = 0, b = 0, c = 0, h = 0, mi = 0, se = 0, n = 0;
    char s1 = 0, s2 = 0;
    const char* p = s.c_str();
    while (*p == ' ') ++p;
    int y, m, d;
    // The separator has to be checked, not just the count of five: 10:30:15 also matches the
    // pattern, with ':' twice, and must fall through to be read as a time.
    if (std::sscanf(p, "%d%c%d%c%d%n", &a, &s1, &b, &s2, &c, &n) == 5 && s1 == s2 &&
        (s1 == '/' || s1 == '-')) {
        // Dashes mean year first and slashes month first, so 2024-03-05 and 3/5/2024 are the same
        // day.
        if (s1 == '-') { y = a; m = b; d = c; }
        else { m = a; d = b; y = c; }
        // Two-digit years below 30 belong to the 2000s: 29 is 2029 and 30 is 1930.
        if (y < 100) y += y < 30 ? 2000 : 1900;
        p += n;
    } else {
        // A time without a date falls on 30 December 1899, day zero of OLE dates, so its serial
        // number has no whole days.
        y = 1899; m = 12; d = 30;
    }
    while (*p == ' ') ++p;
    // Whatever follows the date must read as a time, otherwise the text is no date literal and the
    // caller keeps its '#'.
    if (*p) {
        char ampm[3] = {0};
        int got = std::sscanf(p, "%d:%d:%d %2s", &h, &mi, &se, ampm);
        if (got < 2) {
            se = 0;
            got = std::sscanf(p, "%d:%d %2s", &h, &mi, ampm);
            if (got < 2) return false;
        }
        if ((ampm[0] == 'P' || ampm[0] == 'p') && h < 12) h += 12;
        if ((ampm[0] == 'A' || ampm[0] == 'a') && h == 12) h = 0;
    }
    // Whether the parts make a real date is left to DateFromParts, whose result becomes this
    // function's own.
    return DateFromParts(y, m, d, h, mi, se, out);
}

// A LIKE pattern of Jet (* ? #) as SQLite's (% _ with '\' escaping).
std::string likePattern(const std::string& jet, bool* escaped) {
    std::string out;
    for (char c : jet) {
        if (c == '*') out += '%';
        else if (c == '?') out += '_';
        else if (c == '%' || c == '_' || c == '\\') {
            out += '\\';
            out += c;
            *escaped = true;
        } else out += c;
    }
    return out;
}

std::string quoteLiteral(const std::string& s) { return quoted(s, '\''); }

}  // namespace

// Walks the text once, copying what both dialects share and rewriting the rest. The work is done
// on CP1250 bytes, one per character, and the result is turned into UTF-8 only at the end.
std::string TranslateJetSql(const CString& jetText) {
    const std::string& in = jetText.str();
    std::string out;
    // Spaces do not clear it, but other punctuation and literals do, so only a string that
    // directly follows LIKE is treated as a pattern.
    std::string lastWord;  // the last keyword or name outside literals, upper case
    size_t i = 0;
    while (i < in.size()) {
        char c = in[i];
        if (c == '[') {
            // SQLite accepts bracketed names too, so they are copied untouched; [A & B] or [True]
            // must not be rewritten inside. Without a closing bracket the rest of the text is
            // copied.
            size_t end = in.find(']', i);
            if (end == std::string::npos) end = in.size() - 1;
            out.append(in, i, end - i + 1);
            i = end + 1;
            lastWord.clear();
        } else if (c == '\'' || c == '"') {
            std::string value;
            size_t j = i + 1;
            while (j < in.size()) {
                if (in[j] == c) {
                    // A doubled quote stands for one character of the value; quoteLiteral doubles
                    // it again if the output needs it.
                    if (j + 1 < in.size() && in[j + 1] == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += in[j++];
            }
            // For an unclosed literal this lands past the end and stops the loop; the output is
            // given its closing quote all the same.
            i = j + 1;
            if (lastWord == "LIKE") {
                bool escaped = false;
                // LIKE "a*_b" becomes LIKE 'a%\_b' ESCAPE '\'.
                out += quoteLiteral(likePattern(value, &escaped));
                if (escaped) out += " ESCAPE '\\'";
            } else {
                // Jet takes double quotes for strings, while SQLite reads them first as a name, so
                // both kinds come out in single quotes.
                out += quoteLiteral(value);
            }
            lastWord.clear();
        } else if (c == '#') {
            size_t end = in.find('#', i + 1);
            double serial;
            if (end != std::string::npos && jetDate(in.substr(i + 1, end - i - 1), &serial)) {
                char buf[40];
                // Seventeen digits bring back exactly the same double, so a comparison for
                // equality with a stored date can match.
                std::snprintf(buf, sizeof buf, "%.17g", serial);
                out += buf;
                i = end + 1;
            } else {
                // Not a date, so only this '#' is copied and the scan goes on right behind it, not
                // after the next one.
                out += c;
                ++i;
            }
            lastWord.clear();
        } else if (c == '&') {
            // In Jet '&' joins strings; in SQLite it is a bitwise AND of numbers.
            out += "||";
            ++i;
        } else if (wordChar(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < in.size() && wordChar(static_cast<unsigned char>(in[j]))) ++j;
            std::string word = in.substr(i, j - i);
            std::string up = upperAscii(word);
            // A word after a dot is a column, so T.True keeps its name. Elsewhere TRUE becomes -1,
            // the value LoadArea stores for a true cell in a Boolean column.
            bool afterDot = !out.empty() && out.back() == '.';
            if (!afterDot && up == "TRUE") out += "-1";
            else if (!afterDot && up == "FALSE") out += "0";
            else out += word;
            if (!(up == "NOT")) lastWord = up;
            i = j;
        } else {
            out += c;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') lastWord.clear();
            ++i;
        }
    }
    return Cp1250ToUtf8(out);
}

// ---- Source ------------------------------------------------------------------------

Source::~Source() {
    // The v2 form also accepts a connection with statements still open and frees it when the last
    // of them is finalized.
    if (m_db) sqlite3_close_v2(m_db);
    // Shuts the library down only if AfxDaoTerm came earlier and had to leave it running for this
    // source.
    if (--g_liveSources == 0 && !g_running) sqlite3_shutdown();
}

// Never returns, so callers go on after it as if rc were good. It turns an SQLite result into a
// DAO error number and message, first by result code and then, for general errors, by the message
// text.
[[noreturn]] void Source::Fail(int rc, const std::string& context) {
    // Copied at once, because the buffer belongs to the connection and the next SQLite call may
    // overwrite it. Without a connection only the code's standard text is available.
    std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    CString detail = FromUtf8(msg);
    // Extended codes keep the basic one in the low byte: 2067, a broken UNIQUE rule, gives 19,
    // SQLITE_CONSTRAINT.
    int primary = rc & 0xFF;
    long code = DAOERR_SYNTAX;
    CString text;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        code = DAOERR_FILE_LOCKED;
        text = "The database '" + m_name + "' is opened exclusively by another user or is locked.";
    } else if (primary == SQLITE_READONLY) {
        code = DAOERR_READ_ONLY;
        text = m_jet ? JetReadOnlyText() : CString("Cannot update. Database or object is read-only.");
    } else if (primary == SQLITE_CONSTRAINT) {
        code = 3022;
        text = "The changes were not made because they break a rule of the table (" + detail + ").";
    } else if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        code = DAOERR_CANNOT_OPEN;
        text = "Unrecognized database format '" + m_name + "'.";
    } else if (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        code = 3043;
        text = "Disk or network error (" + detail + ").";
    } else if (msg.rfind("no such table", 0) == 0) {
        code = DAOERR_NO_SUCH_TABLE;
        // SQLite has no code of its own for a missing table. Its message reads "no such table:
        // Orders", so the name starts two characters after the colon.
        text = "The database engine cannot find the input table or query " +
               quoteForMessage(FromUtf8(msg.substr(msg.find(':') + 2))) + ".";
    } else if (msg.rfind("no such column", 0) == 0) {
        // Jet takes a name it does not know for a parameter without a value, hence this number and
        // wording for an unknown column.
        code = 3061;
        text = "Too few parameters: unknown name " + quoteForMessage(FromUtf8(msg.substr(msg.find(':') + 2))) + ".";
    } else {
        text = "Syntax error in " + FromUtf8(context) + " (" + detail + ").";
    }
    AfxThrowDaoException(code, text);
}

void Source::RequireFolder(const CString& name) {
    // A bare file name has no folder part and passes.
    CString folder = PathFolder(name);
    if (!folder.IsEmpty() && !FolderExists(folder))
        AfxThrowDaoException(DAOERR_INVALID_PATH, quoteForMessage(name) + " isn't a valid path.");
}

// The common start of opening and creating. The library is initialized before any connection is
// made, and the folder is checked before anything is allocated.
std::unique_ptr<Source> Source::Begin(const CString& name) {
    RequireFolder(name);
    AfxDaoInit();
    std::unique_ptr<Source> src(new Source);
    // Counted right after construction, because the destructor lowers the count even when a later
    // step throws.
    ++g_liveSources;
    src->m_name = name;
    src->m_osPath = OsPath(name);
    return src;
}

std::unique_ptr<Source> Source::OpenDatabase(const CString& name, bool exclusive, bool readOnly) {
    if (!FileExists(name)) {
        // Tested first so that a wrong folder is reported as an invalid path and not as a missing
        // file.
        RequireFolder(name);
        AfxThrowDaoException(DAOERR_FILE_NOT_FOUND, "Could not find file " + quoteForMessage(name) + ".");
    }
    // A database the Windows programs or Access wrote is read, never changed.
    if (IsJetFile(OsPath(name))) return OpenJet(name);
    std::unique_ptr<Source> src = Begin(name);
    // A connection that only reads can hold no more than a shared lock, which
    // lets every other user in; one user that reads alone takes the file for
    // writing and is then kept from changing it.
    bool onlyQuery = exclusive && readOnly;
    // Only a plain read-only open uses SQLITE_OPEN_READONLY. With exclusive and readOnly both set
    // the file is opened for writing, since an exclusive lock needs that.
    int flags = readOnly && !onlyQuery ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(src->m_osPath.c_str(), &src->m_db, flags, nullptr);
    if (rc != SQLITE_OK && onlyQuery) {
        // A failed open can still leave a handle behind, which has to be closed before the retry
        // overwrites the pointer.
        sqlite3_close_v2(src->m_db);
        src->m_db = nullptr;
        // Cleared so that the locking below takes the reading form, which a read-only connection
        // can carry out.
        onlyQuery = false;
        rc = sqlite3_open_v2(src->m_osPath.c_str(), &src->m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK && !readOnly) {
        // A file we may only read opens read-only, as the engine does.
        sqlite3_close_v2(src->m_db);
        src->m_db = nullptr;
        readOnly = true;
        rc = sqlite3_open_v2(src->m_osPath.c_str(), &src->m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK)
        AfxThrowDaoException(DAOERR_FILE_LOCKED, "Cannot open the file " + quoteForMessage(name) +
                                                     ": you need permission to view its data.");
    src->m_readOnly = readOnly;
    // Waits up to two seconds for another user's lock before SQLite gives up and Fail reports the
    // file as locked.
    sqlite3_busy_timeout(src->m_db, 2000);
    if (exclusive) {
        // In this mode SQLite keeps its locks after a transaction ends, so the COMMIT below does
        // not let go of the lock just taken. It has to be set first.
        src->Run("PRAGMA locking_mode=EXCLUSIVE");
        // Take the lock now, so a second user is refused at his open.
        src->Run(readOnly && !onlyQuery ? "BEGIN; SELECT count(*) FROM sqlite_master; COMMIT"
                                        : "BEGIN EXCLUSIVE; COMMIT");
        // Comes after the lock, because with query_only on SQLite would refuse BEGIN EXCLUSIVE as
        // a write.
        if (onlyQuery) src->Run("PRAGMA query_only=1");
    }
    // Reading the schema tells a database from any other file.
    rc = sqlite3_exec(src->m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // SQLite does not look at the contents when it opens a file, so a foreign file is first
    // noticed by this query and ends as "Unrecognized database format".
    if (rc != SQLITE_OK) src->Fail(rc, "the database header");
    return src;
}

std::unique_ptr<Source> Source::CreateDatabase(const CString& name) {
    if (PathExists(name)) AfxThrowDaoException(DAOERR_DATABASE_EXISTS, "Database already exists.");
    std::unique_ptr<Source> src = Begin(name);
    int rc = sqlite3_open_v2(src->m_osPath.c_str(), &src->m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) src->Fail(rc, "creating the database");
    sqlite3_busy_timeout(src->m_db, 2000);
    // Writes the file's header, so the new database exists on disk at once.
    src->Run("PRAGMA application_id=1263294031");
    return src;
}

// The SQLite connection is only a working copy in memory; the file is read here and next touched
// by SaveWorkbook. A file that does not exist gives a source without sheets.
std::unique_ptr<Source> Source::OpenWorkbook(const CString& name, const CString& connect, bool readOnly) {
    std::unique_ptr<Source> src = Begin(name);
    src->m_connect = connect;
    src->m_workbook = true;
    src->m_readOnly = readOnly;
    int rc = sqlite3_open_v2(":memory:", &src->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) src->Fail(rc, "the workbook");
    if (FileExists(name)) src->LoadWorkbook();
    return src;
}

// Turns an area into a table: its first row names the columns and the rows below become records.
// The row and column bounds are inclusive and count from 0.
void Source::LoadArea(const std::string& table, const XlSheet& sheet, size_t firstRow, size_t lastRow,
                      size_t firstCol, size_t lastCol, bool empty) {
    // Rows may be shorter than the area, so a cell past the end of its row counts as empty. The
    // static cell keeps the returned pointer valid.
    auto cellAt = [&](size_t r, size_t c) -> const XlCell* {
        static const XlCell none;
        if (r >= sheet.rows.size() || c >= sheet.rows[r].size()) return &none;
        return &sheet.rows[r][c];
    };
    std::vector<std::string> names;
    std::vector<FieldType> types;
    if (empty) {
        // SQLite cannot make a table without columns, so an empty sheet gets one text column.
        names.push_back("F1");
        types.push_back({dbText, 255});
    } else {
        std::set<std::string> used;
        for (size_t c = firstCol; c <= lastCol; ++c) {
            const XlCell* h = cellAt(firstRow, c);
            std::string n;
            if (h->kind == XlCell::Text) n = h->text;
            else if (h->kind != XlCell::Empty) n = NumberText(h->number);
            // A blank or repeated heading is replaced by its position: the third column becomes
            // F3. The check ignores case because SQLite column names do.
            if (n.empty() || used.count(upperAscii(n))) n = "F" + std::to_string(c - firstCol + 1);
            used.insert(upperAscii(n));
            names.push_back(n);
            // The column's type from its cells.
            bool any = false, allNum = true, allDate = true, allBool = true, longText = false;
            for (size_t r = firstRow + 1; r <= lastRow; ++r) {
                const XlCell* cell = cellAt(r, c);
                if (cell->kind == XlCell::Empty) continue;
                any = true;
                if (cell->kind != XlCell::Number && cell->kind != XlCell::Date) allNum = false;
                if (cell->kind != XlCell::Date) allDate = false;
                if (cell->kind != XlCell::Bool) allBool = false;
                if (cell->kind == XlCell::Text && cell->text.size() > 255) longText = true;
            }
            if (any && allDate) types.push_back({dbDate, 8});
            else if (any && allNum) types.push_back({dbDouble, 8});
            else if (any && allBool) types.push_back({dbBoolean, 1});
            else if (longText) types.push_back({dbMemo, 0});
            else types.push_back({dbText, 255});
        }
    }
    std::string create = "CREATE TABLE " + QuoteName(table) + " (";
    for (size_t k = 0; k < names.size(); ++k) {
        if (k) create += ", ";
        create += QuoteName(names[k]) + " " + DeclOfFieldType(types[k].type, types[k].size);
    }
    Run(create + ")");
    if (empty) return;
    std::string insert = "INSERT INTO " + QuoteName(table) + " VALUES (";
    for (size_t k = 0; k < names.size(); ++k) insert += k ? ", ?" : "?";
    insert += ")";
    Statement st;
    int rc = sqlite3_prepare_v2(m_db, insert.c_str(), -1, &st.s, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "loading the workbook");
    // Blank rows inside the area are inserted as well, as records full of nulls, so the rows keep
    // their positions when the sheet is saved.
    for (size_t r = firstRow + 1; r <= lastRow; ++r) {
        // SQLite refuses to bind to a statement that has been stepped until it is reset.
        sqlite3_reset(st.s);
        for (size_t k = 0; k < names.size(); ++k) {
            const XlCell* cell = cellAt(r, firstCol + k);
            int p = int(k + 1);
            bool textColumn = types[k].type == dbText || types[k].type == dbMemo;
            switch (cell->kind) {
            // A reset keeps the old values, so an empty cell has to be bound to null or it would
            // repeat the value from the row above.
            case XlCell::Empty: sqlite3_bind_null(st.s, p); break;
            case XlCell::Bool:
                // The two literals outlive the statement, so SQLite need not copy them. In a
                // Boolean column true is stored as -1, as in Jet.
                if (textColumn) sqlite3_bind_text(st.s, p, cell->number ? "TRUE" : "FALSE", -1, SQLITE_STATIC);
                else sqlite3_bind_int(st.s, p, cell->number ? -1 : 0);
                break;
            case XlCell::Number:
            case XlCell::Date:
                if (textColumn) {
                    std::string t = NumberText(cell->number);
                    // SQLite must take a copy, because t is gone before the statement runs.
                    sqlite3_bind_text(st.s, p, t.c_str(), -1, SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_double(st.s, p, cell->number);
                }
                break;
            case XlCell::Text:
                sqlite3_bind_text(st.s, p, cell->text.c_str(), int(cell->text.size()), SQLITE_TRANSIENT);
                break;
            }
        }
        rc = sqlite3_step(st.s);
        if (rc != SQLITE_DONE) Fail(rc, "loading the workbook");
    }
}

void Source::LoadWorkbook() {
    XlWorkbook book;
    std::string error;
    if (!ReadWorkbook(m_osPath, &book, &error))
        AfxThrowDaoException(DAOERR_FORMAT, "External table isn't in the expected format (" +
                                                FromUtf8(error) + ").");
    for (const XlSheet& sheet : book.sheets) {
        Sheet meta;
        meta.name = sheet.name;
        // The used range: from the first row and column that hold a cell.
        size_t firstRow = SIZE_MAX, lastRow = 0, firstCol = SIZE_MAX, lastCol = 0;
        // A block whose top left cell is C5 gives firstRow 4 and firstCol 2, even if the sheet
        // starts with blank rows and columns.
        for (size_t r = 0; r < sheet.rows.size(); ++r)
            for (size_t c = 0; c < sheet.rows[r].size(); ++c)
                if (sheet.rows[r][c].kind != XlCell::Empty) {
                    firstRow = std::min(firstRow, r);
                    lastRow = std::max(lastRow, r);
                    firstCol = std::min(firstCol, c);
                    lastCol = std::max(lastCol, c);
                }
        // firstRow keeps its starting value only if no filled cell was found.
        bool empty = firstRow == SIZE_MAX;
        if (empty) firstRow = lastRow = firstCol = lastCol = 0;
        // Remembered so that SaveWorkbook can put the block back at the same place in the sheet.
        meta.row0 = firstRow;
        meta.col0 = firstCol;
        LoadArea(SheetTable(meta.name), sheet, firstRow, lastRow, firstCol, lastCol, empty);
        m_sheets.push_back(meta);
    }
    // A name over an area is a table of its own, read as it stood when the
    // workbook was opened; it is kept in the file, not changed through DAO.
    for (const XlName& n : book.names) {
        // The sheets are loaded by now, so a name that resolves to a sheet or to an earlier name
        // is skipped and the first one wins.
        if (HasTable(FromUtf8(n.name))) continue;
        LoadArea(n.name, book.sheets[n.sheet], n.row0, n.row1, n.col0, n.col1, false);
        // Being in m_names is what makes IsFixedTable refuse to drop or rename the table.
        m_names.push_back({n.name, book.sheets[n.sheet].name, n.row0, n.row1, n.col0, n.col1});
    }
}

// Builds the whole workbook anew from the sheet tables. Tables of named areas are not written;
// only the position of each area goes back into the file.
void Source::SaveWorkbook() {
    XlWorkbook book;
    for (const Sheet& meta : m_sheets) {
        XlSheet sheet;
        sheet.name = meta.name;
        std::string table = QuoteName(SheetTable(meta.name));
        Statement st;
        // Ordering by rowid keeps the records in the order they were inserted, which for loaded
        // rows is the order in the sheet.
        int rc = sqlite3_prepare_v2(m_db, ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), -1,
                                    &st.s, nullptr);
        if (rc != SQLITE_OK) Fail(rc, "writing the workbook");
        int n = sqlite3_column_count(st.s);
        std::vector<short> types;
        // Starts with col0 empty cells, as each record does below, so the block is not shifted to
        // the left.
        std::vector<XlCell> header(meta.col0);
        for (int k = 0; k < n; ++k) {
            // SQLite stores dates and Booleans as plain numbers, so only the declared type tells
            // which kind of cell to write.
            types.push_back(FieldTypeOfDecl(sqlite3_column_decltype(st.s, k)).type);
            XlCell h;
            h.kind = XlCell::Text;
            h.text = sqlite3_column_name(st.s, k);
            header.push_back(h);
        }
        // Puts back the empty rows above the heading; a row0 of 4 gives four of them.
        sheet.rows.resize(meta.row0);
        sheet.rows.push_back(header);
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            std::vector<XlCell> row(meta.col0);
            for (int k = 0; k < n; ++k) {
                XlCell cell;
                int t = sqlite3_column_type(st.s, k);
                if (t == SQLITE_NULL) {
                } else if (types[k] == dbText || types[k] == dbMemo || t == SQLITE_TEXT) {
                    const char* s = reinterpret_cast<const char*>(sqlite3_column_text(st.s, k));
                    // An empty string is written as an empty cell.
                    if (s && *s) {
                        cell.kind = XlCell::Text;
                        cell.text = s;
                    }
                } else if (types[k] == dbBoolean) {
                    cell.kind = XlCell::Bool;
                    // The stored -1 becomes 1 in the cell; LoadArea turns it back.
                    cell.number = sqlite3_column_double(st.s, k) != 0 ? 1 : 0;
                } else if (types[k] == dbDate) {
                    cell.kind = XlCell::Date;
                    cell.number = sqlite3_column_double(st.s, k);
                } else if (t != SQLITE_BLOB) {
                    cell.kind = XlCell::Number;
                    cell.number = sqlite3_column_double(st.s, k);
                }
                row.push_back(cell);
            }
            sheet.rows.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) Fail(rc, "writing the workbook");
        book.sheets.push_back(std::move(sheet));
    }
    // The workbook refers to a sheet by its position. One sheet was written per entry of m_sheets,
    // in order, so the index here fits book.sheets.
    for (const RangeName& n : m_names)
        for (size_t i = 0; i < m_sheets.size(); ++i)
            if (m_sheets[i].name == n.sheet) book.names.push_back({n.name, i, n.row0, n.row1, n.col0, n.col1});
    std::vector<uint8_t> bytes;
    std::string error;
    // The complete file is built in memory first, so a workbook that cannot be converted leaves
    // the old file as it was.
    if (!WriteWorkbook(book, &bytes, &error))
        AfxThrowDaoException(DAOERR_INVALID_OPERATION, "The workbook cannot be written: " + FromUtf8(error) + ".");
    if (!AtomicWriteOsFile(m_osPath, bytes.data(), bytes.size()))
        AfxThrowDaoException(3043, "Disk or network error: the workbook " + quoteForMessage(m_name) +
                                       " cannot be written.");
}

std::vector<CString> Source::TableNames() {
    std::vector<CString> names;
    if (m_workbook) {
        for (const Sheet& s : m_sheets) {
            CString listed = FromUtf8(s.name + "$");
            bool plain = true;
            // A sheet name with a space or punctuation is listed in quotes: My Sheet becomes 'My
            // Sheet$', while Sales is just Sales$. WorkbookTable undoes both.
            for (unsigned char c : s.name)
                if (!(std::isalnum(c) || c == '_' || c >= 0x80)) plain = false;
            names.push_back(plain ? listed : "'" + listed + "'");
        }
        for (const RangeName& n : m_names) names.push_back(FromUtf8(n.name));
    } else {
        Statement st;
        // Leaves out SQLite's own tables. The underscore is escaped because in LIKE it matches any
        // character.
        int rc = sqlite3_prepare_v2(m_db,
                                    "SELECT name FROM sqlite_master WHERE type='table' AND "
                                    "name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                    -1, &st.s, nullptr);
        if (rc != SQLITE_OK) Fail(rc, "the table list");
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
            names.push_back(FromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0))));
        // The loop also ends on an error, and without this check a partial list would pass for a
        // complete one.
        if (rc != SQLITE_DONE) Fail(rc, "the table list");
    }
    std::sort(names.begin(), names.end(), lessNoCase);
    return names;
}

bool Source::HasTable(const CString& listed) {
    std::string name = ToUtf8(listed);
    // For a workbook the answer comes from m_sheets and m_names, not from SQLite, so these lists
    // have to be kept in step with the tables.
    if (m_workbook) return !WorkbookTable(name).empty();
    Statement st;
    sqlite3_prepare_v2(m_db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE", -1,
                       &st.s, nullptr);
    sqlite3_bind_text(st.s, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(st.s) == SQLITE_ROW;
}

// Finds the SQLite table behind a listed name, ignoring case, and returns it as stored, or empty
// if there is none. 'My Sheet$', My Sheet$ and my sheet all lead to the same sheet, unless a named
// area is called my sheet.
std::string Source::WorkbookTable(std::string name) const {
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'') name = name.substr(1, name.size() - 2);
    // A trailing '$' asks for a sheet. Without it a named area is tried first, then a sheet.
    bool sheet = !name.empty() && name.back() == '$';
    if (!sheet)
        for (const RangeName& n : m_names)
            if (upperAscii(n.name) == upperAscii(name)) return n.name;
    if (sheet) name.pop_back();
    for (const Sheet& s : m_sheets)
        if (upperAscii(s.name) == upperAscii(name)) return SheetTable(s.name);
    return std::string();
}

bool Source::IsFixedTable(const std::string& table) const {
    // An exact comparison is enough because callers pass the result of TableOf, which gives the
    // stored spelling.
    for (const RangeName& n : m_names)
        if (n.name == table) return true;
    return false;
}

std::string Source::TableOf(const CString& listed) {
    if (!HasTable(listed))
        AfxThrowDaoException(DAOERR_NO_SUCH_TABLE, "The database engine cannot find the input table or query " +
                                                       quoteForMessage(listed) + ".");
    std::string name = ToUtf8(listed);
    // A database keeps the caller's spelling, since SQLite ignores the case of ASCII letters in
    // table names.
    return m_workbook ? WorkbookTable(name) : name;
}

// Has to run before a change is made: the in-memory tables of a workbook accept writes, so SQLite
// itself would not refuse one there.
void Source::RequireWritable() {
    if (m_jet) AfxThrowDaoException(DAOERR_READ_ONLY, JetReadOnlyText());
    if (m_readOnly) AfxThrowDaoException(DAOERR_READ_ONLY, "Cannot update. Database or object is read-only.");
}

// Checks everything before the one statement that creates the table, so a refused name or field
// leaves nothing half made.
void Source::CreateTable(const CString& nameIn, const std::vector<CDaoFieldInfo>& fields) {
    RequireWritable();
    CString name = nameIn;
    // Sheets are listed with a '$' that is not part of their name, so Sales$ and Sales create the
    // same sheet.
    if (m_workbook && !name.IsEmpty() && name[name.GetLength() - 1] == '$') name = name.Left(name.GetLength() - 1);
    if (!IsValidObjectName(name) || (m_workbook && !IsValidSheetName(ToUtf8(name))))
        AfxThrowDaoException(DAOERR_INVALID_NAME, quoteForMessage(nameIn) + " isn't a valid name.");
    if (HasTable(name)) AfxThrowDaoException(DAOERR_TABLE_EXISTS, "Table " + quoteForMessage(name) + " already exists.");
    if (fields.empty()) AfxThrowDaoException(3264, "No field defined--cannot append table definition.");
    std::set<std::string> seen;
    std::string table = m_workbook ? SheetTable(ToUtf8(name)) : ToUtf8(name);
    std::string create = "CREATE TABLE " + QuoteName(table) + " (";
    for (size_t k = 0; k < fields.size(); ++k) {
        const CDaoFieldInfo& f = fields[k];
        if (!IsValidObjectName(f.m_strName))
            AfxThrowDaoException(DAOERR_INVALID_NAME, quoteForMessage(f.m_strName) + " isn't a valid name.");
        // Compared in upper case, so ID and id count as the same field.
        if (!seen.insert(upperAscii(ToUtf8(f.m_strName))).second)
            AfxThrowDaoException(DAOERR_FIELD_TWICE, "Cannot define field " + quoteForMessage(f.m_strName) +
                                                         " more than once.");
        std::string decl = DeclOfFieldType(f.m_nType, f.m_lSize);
        if (decl.empty()) AfxThrowDaoException(DAOERR_INVALID_FIELD_TYPE, "Invalid field data type.");
        if (k) create += ", ";
        create += QuoteName(ToUtf8(f.m_strName)) + " " + decl;
        if (f.m_bRequired) create += " NOT NULL";
    }
    create += ")";
    Run(create);
    if (m_workbook) {
        Sheet s;
        s.name = ToUtf8(name);
        // TableNames and SaveWorkbook go by m_sheets, so without this entry the new table would be
        // neither listed nor written.
        m_sheets.push_back(s);
    }
    Changed();
}

void Source::DropTable(const CString& listed) {
    RequireWritable();
    std::string table = TableOf(listed);
    if (IsFixedTable(table))
        AfxThrowDaoException(DAOERR_READ_ONLY, "Cannot update. Database or object is read-only.");
    // The table goes first; if SQLite refuses, the exception leaves the sheet list unchanged.
    Run("DROP TABLE " + QuoteName(table));
    if (m_workbook)
        m_sheets.erase(std::remove_if(m_sheets.begin(), m_sheets.end(),
                                      [&](const Sheet& s) { return SheetTable(s.name) == table; }),
                       m_sheets.end());
    Changed();
}

void Source::RenameTable(const CString& listed, const CString& newNameIn) {
    RequireWritable();
    std::string table = TableOf(listed);
    if (IsFixedTable(table))
        AfxThrowDaoException(DAOERR_READ_ONLY, "Cannot update. Database or object is read-only.");
    CString newName = newNameIn;
    if (m_workbook && !newName.IsEmpty() && newName[newName.GetLength() - 1] == '$')
        newName = newName.Left(newName.GetLength() - 1);
    if (!IsValidObjectName(newName) || (m_workbook && !IsValidSheetName(ToUtf8(newName))))
        AfxThrowDaoException(DAOERR_INVALID_NAME, quoteForMessage(newNameIn) + " isn't a valid name.");
    std::string target = m_workbook ? SheetTable(ToUtf8(newName)) : ToUtf8(newName);
    if (upperAscii(target) != upperAscii(table) && HasTable(newName))
        AfxThrowDaoException(DAOERR_TABLE_EXISTS, "Table " + quoteForMessage(newName) + " already exists.");
    Run("ALTER TABLE " + QuoteName(table) + " RENAME TO " + QuoteName(target));
    // SaveWorkbook derives the table from the sheet's name, so a sheet left under its old name
    // would make the next save fail.
    if (m_workbook)
        for (Sheet& s : m_sheets)
            if (SheetTable(s.name) == table) s.name = ToUtf8(newName);
    Changed();
}

// Runs statements separated by semicolons one after another and throws at the first that fails;
// earlier ones stay done unless the text itself opened a transaction.
long Source::Run(const std::string& sql) {
    const char* tail = sql.c_str();
    long changed = 0;
    while (tail && *tail) {
        Statement st;
        // Each statement is compiled only after the one before has run, so it can use a table that
        // was just created. The call moves tail on to the next.
        int rc = sqlite3_prepare_v2(m_db, tail, -1, &st.s, &tail);
        if (rc != SQLITE_OK) Fail(rc, "the statement");
        if (!st.s) continue;  // white space or a comment
        // Rows are stepped through and dropped; a statement is complete only when SQLite says
        // SQLITE_DONE.
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) Fail(rc, "the statement");
        changed += sqlite3_changes(m_db);
    }
    return changed;
}

// Runs SQL that may create or drop tables behind the back of m_sheets, so for a workbook the sheet
// list is then matched against the tables that exist.
long Source::Execute(const std::string& sql) {
    long changed = Run(sql);
    if (m_workbook) {
        // Tables made or dropped by SQL become sheets or stop being ones.
        std::set<std::string> tables;
        Statement st;
        sqlite3_prepare_v2(m_db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &st.s, nullptr);
        while (sqlite3_step(st.s) == SQLITE_ROW)
            tables.insert(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0)));
        m_sheets.erase(std::remove_if(m_sheets.begin(), m_sheets.end(),
                                      [&](const Sheet& s) { return !tables.count(SheetTable(s.name)); }),
                       m_sheets.end());
        for (const std::string& t : tables) {
            bool known = false;
            for (const Sheet& s : m_sheets) known = known || SheetTable(s.name) == t;
            // Only a table whose name ends in '$' becomes a sheet, which leaves out the tables of
            // named areas. A lone '$' would give a sheet without a name.
            if (!known && t.size() > 1 && t.back() == '$') {
                Sheet s;
                s.name = t.substr(0, t.size() - 1);
                m_sheets.push_back(s);
            }
        }
    }
    return changed;
}

void Source::Changed() {
    // A database needs no mark, since SQLite has already written the change to its file. A
    // workbook opened read-only is never marked, so Save does not touch its file.
    if (m_workbook && !m_readOnly) m_unsaved = true;
}

void Source::Save() {
    if (!m_unsaved) return;
    SaveWorkbook();
    // Cleared only after the write succeeded; if SaveWorkbook throws, the next Save tries again.
    m_unsaved = false;
}

}  // namespace kelvo::dao

// May be called repeatedly. Begin calls it too, so opening a source after AfxDaoTerm starts the
// library again.
void AfxDaoInit() {
    if (!kelvo::dao::g_running) {
        sqlite3_initialize();
        kelvo::dao::g_running = true;
    }
}

void AfxDaoTerm() {
    kelvo::dao::g_running = false;
    // With sources still open the shutdown is left to the destructor of the last one, which sees
    // g_running false.
    if (kelvo::dao::g_liveSources == 0) sqlite3_shutdown();
}

BOOL AfxDaoIsRunning() { return kelvo::dao::g_running; }
