// Files written from the readable catalogue sources of the suite: a CSV
// table as a dBASE table and a UTF-8 list as cp1250 text lines.
#pragma once

#include <filesystem>
#include <string>

namespace suitedata {

// Writes the CSV source as <dataFolder>/<its stem>.dbf, replaced whole.
bool WriteCsvAsTable(const std::filesystem::path& csv, const std::filesystem::path& dataFolder,
                     std::string& error);

// Writes the lines of a UTF-8 list as cp1250 lines (CR LF read as LF),
// without its '#' comment lines when `dropComments`; the target is replaced
// whole.
bool WriteListFile(const std::filesystem::path& source, const std::filesystem::path& target, bool dropComments,
                   std::string& error);

}  // namespace suitedata
