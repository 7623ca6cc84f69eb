// What a CDaoDatabase stands on: one SQLite connection, either to the
// database file itself, to an in-memory copy of a workbook's sheets that is
// written back to the workbook when asked to save its changes, or to a
// read-only in-memory copy of a Jet (.mdb) file.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/dao/dao.h"
#include "platform/dao/workbook.h"

namespace kelvo::dao {

std::string ToUtf8(const CString& cp1250);
CString FromUtf8(const std::string& utf8);
// An SQLite identifier in double quotes, safe for any name.
std::string QuoteName(const std::string& utf8);
// A number as text, with up to 15 significant digits.
std::string NumberText(double d);

// One prepared statement, finalised on every way out.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        if (s) sqlite3_finalize(s);
    }
};

// DAO type and size of a declared column type (NULL: an expression).
struct FieldType {
    short type;
    long size;
};
FieldType FieldTypeOfDecl(const char* decl);
// The declared type that keeps a DAO type; empty when the type is unknown.
std::string DeclOfFieldType(short type, long size);

// A name DAO accepts for a table or a field: 1-64 characters, no leading
// space, no control character, none of . ! ` [ ].
bool IsValidObjectName(const CString& name);

// Jet SQL (cp1250) as SQLite SQL (UTF-8); see dao.h for what is translated.
std::string TranslateJetSql(const CString& jet);

class Source {
public:
    ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    static std::unique_ptr<Source> OpenDatabase(const CString& name, bool exclusive, bool readOnly);
    static std::unique_ptr<Source> CreateDatabase(const CString& name);
    // A Jet (.mdb) file, by its header; such a file opens read-only (OpenJet).
    static bool IsJetFile(const std::string& osPath);
    static std::unique_ptr<Source> OpenJet(const CString& name);
    static std::unique_ptr<Source> OpenWorkbook(const CString& name, const CString& connect,
                                                bool readOnly);

    sqlite3* Db() const { return m_db; }
    bool IsWorkbook() const { return m_workbook; }
    bool IsReadOnly() const { return m_readOnly; }
    bool IsJet() const { return m_jet; }
    const CString& Name() const { return m_name; }
    const CString& Connect() const { return m_connect; }

    // The tables as the engine lists them (system tables left out).
    std::vector<CString> TableNames();
    // The SQLite table of a listed name; throws "cannot find" when absent.
    std::string TableOf(const CString& listed);
    bool HasTable(const CString& listed);
    // A table that stands for a name of a workbook: read, never changed.
    bool IsFixedTable(const std::string& table) const;

    void CreateTable(const CString& name, const std::vector<CDaoFieldInfo>& fields);
    void DropTable(const CString& listed);
    void RenameTable(const CString& listed, const CString& newName);

    // Runs SQL that changes data or structure; returns the rows it changed.
    long Execute(const std::string& utf8Sql);
    // After any change of data or structure: a workbook has changes to save.
    void Changed();
    // Writes a workbook's changes back (throws when it cannot); nothing to do
    // for a database file or a workbook without changes.
    void Save();
    void RequireWritable();

    // An SQLite failure as the DAO error it stands for.
    [[noreturn]] void Fail(int rc, const std::string& context);

private:
    Source() = default;
    // A source for the file, its folder checked and the engine started.
    static std::unique_ptr<Source> Begin(const CString& name);
    static void RequireFolder(const CString& name);
    long Run(const std::string& utf8Sql);  // without looking for new sheets
    void LoadWorkbook();
    void LoadJet();
    // Why a change of a Jet file is refused.
    CString JetReadOnlyText() const;
    void LoadArea(const std::string& table, const XlSheet& sheet, size_t firstRow, size_t lastRow, size_t firstCol,
                  size_t lastCol, bool empty);
    std::string WorkbookTable(std::string listedUtf8) const;  // "" when none
    void SaveWorkbook();
    std::string SheetTable(const std::string& sheetUtf8) const { return sheetUtf8 + "$"; }

    sqlite3* m_db = nullptr;
    bool m_workbook = false;
    bool m_readOnly = false;
    bool m_jet = false;  // an in-memory copy of a Jet file
    bool m_unsaved = false;  // a workbook's changes not yet written
    CString m_name;
    CString m_connect;
    std::string m_osPath;  // the workbook file
    struct Sheet {
        std::string name;  // UTF-8, without '$'
        size_t row0 = 0, col0 = 0;  // where its header row starts
    };
    std::vector<Sheet> m_sheets;
    struct RangeName {
        std::string name, sheet;  // UTF-8
        unsigned row0, row1, col0, col1;
    };
    std::vector<RangeName> m_names;
};

}  // namespace kelvo::dao
