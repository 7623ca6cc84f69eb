/*
 * Puts the table editor's help into the structure folder in two steps. The menu text is read
 * whole, converted line by line and written in one go, then the .csv files beside it each become a
 * .dbf of the same stem. The first failure ends the run with false and a message in error, and
 * what was written before it stays.
 */
#include "data/generator/table_editor_help.h"

#include <fstream>
#include <sstream>

#include "data/generator/source_table.h"
#include "data/generator/suite.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"

namespace suitedata {

bool WriteTableEditorHelp(const fs::path& sourceFolder, const fs::path& root, std::string& error)
{
    const fs::path sources = sourceFolder / "tableeditor";
    const fs::path structures = FoldersOf(root).structures;
    std::ifstream in(sources / kTableEditorHelp, std::ios::binary);
    if (!in) {
        error = "cannot read " + (sources / kTableEditorHelp).string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The editor reads its help file as the programs hold text: cp1250 with CR LF.
    std::string lines;
    std::istringstream utf8(text.str());
    // getline drops the LF and a last line without one still gets its CR LF. Sources need bare LF
    // ends, as a CR would stay in front of the added pair.
    for (std::string line; std::getline(utf8, line);)
        lines += Utf8ToCp1250(line) + "\r\n";
    const std::string target = Utf8ToCp1250((structures / kTableEditorHelp).string());
    if (!WriteFileAtomically(target.c_str(), lines.data(), lines.size())) {
        error = "cannot write " + (structures / kTableEditorHelp).string();
        return false;
    }
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(sources, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".csv")
            continue;
        SourceTable table;
        if (!ReadSourceTable(e.path().string(), table, error) ||
            !WriteSuiteTable(table, structures / (e.path().stem().string() + ".dbf"), error))
            return false;
    }
    // A folder that cannot be opened gives an empty loop, and ec alone tells it from a folder
    // without tables.
    if (ec) {
        error = "cannot list " + sources.string();
        return false;
    }
    return true;
}

}  // namespace suitedata
