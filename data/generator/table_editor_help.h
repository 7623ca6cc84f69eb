// The table editor's help for the per-project tables: the help file the
// project manager names in the editor's settings ("FileHelp") and the help
// tables it refers to, in the structure folder.
#pragma once

#include <filesystem>
#include <string>

namespace suitedata {

inline constexpr char kTableEditorHelp[] = "_bo_stru.mnu";

// From <sourceFolder>/tableeditor into the structure folder of root.
bool WriteTableEditorHelp(const std::filesystem::path& sourceFolder, const std::filesystem::path& root,
                          std::string& error);

}  // namespace suitedata
