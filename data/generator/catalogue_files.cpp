/*
 * Turns one readable source file into the form the suite uses: a CSV passes through a SourceTable
 * in memory, a list through a vector of cp1250 lines.
 */
#include "data/generator/catalogue_files.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "data/generator/source_table.h"
#include "data/generator/suite.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"

namespace suitedata {

bool WriteCsvAsTable(const fs::path& csv, const fs::path& dataFolder, std::string& error)
{
    SourceTable table;
    // stem() takes off only the last extension, so "a.Cz.csv" becomes "a.Cz.dbf". A failed read
    // ends the expression before anything is written.
    return ReadSourceTable(csv.string(), table, error) &&
           WriteSuiteTable(table, dataFolder / (csv.stem().string() + ".dbf"), error);
}

bool WriteListFile(const fs::path& source, const fs::path& target, bool dropComments, std::string& error)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        error = "cannot read " + source.string();
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only a '#' in the first column marks a comment; blank lines are kept.
        if (dropComments && !line.empty() && line[0] == '#')
            continue;
        lines.push_back(Utf8ToCp1250(line));
    }
    CAtomicFile file;
    FILE* f = file.Open(Utf8ToCp1250(target.string()).c_str(), "w");
    bool ok = f != nullptr;
    for (size_t i = 0; ok && i < lines.size(); ++i)
        ok = std::fprintf(f, "%s\n", lines[i].c_str()) >= 0;
    // Commit is reached only when each line was written, so a half-written list is not committed.
    if (!ok || !file.Commit()) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

}  // namespace suitedata
