// The bundled suite folder: where its parts lie under a suite root, how the
// build writes them from the readable sources, how they reach a user's folder
// and which registry values point the programs at them.
//
// Layout under a root (the build's <build>/suite/Kelvo92, a user's
// ~/.local/share/kelvo92):
//   Main/                 "PathMain"
//   Main/Hyko/Data/       the heat-loss program's data tables (Hyko_Te.Cz.dbf, ...)
//   Main/Stru/            structure templates (_mi_stru.Cz.dbf)
//   Tmp/                  "PathTmp": the job context files eqd_pr1.ini, eqd_pr2.ini
//   Working/              "PathWorking": Working/RD1/RodinnyDum.hko, the sample document
//   Data/                 "PathData": catalogue tables
//   Project/              "PathProject": Project/RD1/RD1_m001.dbf, the sample rooms table
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/generator/source_table.h"

namespace suitedata {

namespace fs = std::filesystem;

inline constexpr char kLanguage[] = "Cz";
inline constexpr char kSuiteKey[] = "Software\\Kelvo 92\\DomitekMirto\\Main";
inline constexpr char kJobCode[] = "RD1";
inline constexpr int kProjectNumber = 1;
inline constexpr char kSampleDocument[] = "RodinnyDum.hko";
inline constexpr char kRoomsTemplate[] = "_mi_stru.Cz.dbf";

struct Folders {
    fs::path main, tables, structures, tmp, working, data, project;
};
Folders FoldersOf(const fs::path& root);

fs::path SampleDocumentPath(const fs::path& root);
// The sample job's heat-loss document as its project lists it (the tree and
// the README show it; `make run` names it).
fs::path JobDocumentPath(const fs::path& root);
fs::path SampleRoomsTablePath(const fs::path& root);

// Writes every table of `sourceFolder` (its *.csv files) into the root: a
// source whose name begins with '_' is a structure template and goes to
// Main/Stru, every other one to Main/Hyko/Data; "Hyko_Te.Cz.csv" becomes
// "Hyko_Te.Cz.dbf". Then lays out the sample job. Each file is replaced
// whole, so a failed build leaves no half-written table.
bool BuildSuite(const fs::path& sourceFolder, const fs::path& root, std::string& error);

// Writes one table source as a dBASE table, replaced whole.
bool WriteSuiteTable(const SourceTable& table, const fs::path& target, std::string& error);

// Copies into `target` every folder and file of the built suite that is not
// there yet; an existing file is never touched, whatever it holds. `added`
// lists what was copied, relative to the root.
bool InstallSuite(const fs::path& built, const fs::path& target, std::vector<std::string>& added,
                  std::string& error);

// The suite's registry values that are not set yet: the language suffix and
// the five folders of `target`. Values already set (by the user or the
// project manager's settings) stay. `written` names the values written.
bool WriteSuiteRegistry(const fs::path& target, std::vector<std::string>& written, std::string& error);

}  // namespace suitedata
