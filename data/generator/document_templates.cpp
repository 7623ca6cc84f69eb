/*
 * Copies a tree of document sources into the main folder, keeping the relative paths. The
 * extension decides the way: a ".csv" is read and written as a table, while other files are
 * recoded from UTF-8 to cp1250 as text. The first file that fails ends the run, and files written
 * before it stay.
 */
#include "data/generator/document_templates.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "data/generator/source_table.h"
#include "data/generator/suite.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"

namespace suitedata {

namespace {

bool WriteText(const fs::path& source, const fs::path& target, std::string& error)
{
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Only a failed open puts `in` into a failed state. An empty source sets the fail bit of
    // `text` instead, so it passes and gives an empty target.
    if (!in) {
        error = "cannot read " + source.string();
        return false;
    }
    const std::string bytes = Utf8ToCp1250(text.str());
    if (!AtomicWriteOsFile(target.string(), bytes.data(), bytes.size())) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

}  // namespace

bool BuildDocumentTemplates(const fs::path& sources, const fs::path& root, std::string& error)
{
    const fs::path main = FoldersOf(root).main;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(sources, ec)) {
        if (!e.is_regular_file())
            continue;
        // The path below `sources` serves twice: it places the target and it recognises the base
        // menu further down.
        const fs::path rel = fs::relative(e.path(), sources);
        fs::path target = main / rel;
        fs::create_directories(target.parent_path(), ec);
        if (e.path().extension() == ".csv") {
            SourceTable table;
            // Without an argument this removes just the final ".csv"; the extension before it
            // becomes the table's own.
            target.replace_extension();
            if (!ReadSourceTable(e.path().string(), table, error) || !WriteSuiteTable(table, target, error))
                return false;
            continue;
        }
        if (!WriteText(e.path(), target, error))
            return false;
        if (rel == fs::path("all") / "aall.mnu") {
            for (const char* version : {"14", "15", "16", "16_1", "16_2"}) {
                // Each copy is made from the source again and lies beside the base menu, for
                // example "all/aall16_1.mnu".
                if (!WriteText(e.path(), target.parent_path() / (std::string("aall") + version + ".mnu"), error))
                    return false;
            }
        }
    }
    if (ec) {
        error = "cannot list " + sources.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace suitedata
