// The table editor's help file: column hints, help tables (F5) and value
// menus (F4), from a file that comes from outside the program. Every line
// is read whatever its length, the menu never holds more lines than its
// slots, each column's menu entries come from menu lines, and a help table
// always lies inside the help file's folder.
#include <cstdint>
#include <string>

#include "fuzz/harness/fuzz_support.h"
#include "tables/tableeditor/helpfile.h"

namespace {

bool InsideFolder(const CString& table, const std::string& folder) {
  const std::string path = table.GetString();
  if (path.rfind(folder + "/", 0) != 0) return false;
  const std::string rest = "/" + path.substr(folder.size() + 1) + "/";
  return rest.find("/../") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static fuzz::MemoryFile file("help");
  static const std::string folder = fuzz::WorkFolder() + "/Stru";
  static const bool linked = (file.LinkAt(folder + "/_bo_stru.mnu"), true);
  (void)linked;
  file.Set(data, size);

  sorn::HelpData help;
  sorn::ReadHelpFile((folder + "/_bo_stru.mnu").c_str(), help);
  FUZZ_CHECK(help.menuLines.size() <= (size_t)sorn::kMaxMenuLines, "more menu lines than the menu holds");
  size_t entries = 0;
  for (int c = 1; c <= sorn::kHelpColumns; ++c) {
    entries += sorn::MenuEntries(help, c).size();
    FUZZ_CHECK(help.helpTables[c].IsEmpty() || InsideFolder(help.helpTables[c], folder),
               "a help table outside the help file's folder");
  }
  FUZZ_CHECK(entries <= help.menuLines.size(), "more menu entries than menu lines");
  return 0;
}
