// The budget editor's tests: its installation copied into the test's folders.
#pragma once

#include <filesystem>
#include <string>

#include "platform/base/encoding.h"
#include "platform/base/profile.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/ui/listctrl.h"

namespace zavo_test {

// The installation's data and the sample budget copied into this test's
// folders, named in ASCII or with Czech letters.
struct Installation {
  explicit Installation(bool czech = false) : Installation(czech, czech) {}
  Installation(bool czechData, bool czechBudgets)
      : data(czechData ? kelvo::testing::MakeCzechFolder("zavo data") : kelvo::testing::MakeTempDir("zavo data")),
        budgets(czechBudgets ? kelvo::testing::MakeCzechFolder("zavo budgets")
                             : kelvo::testing::MakeTempDir("zavo budgets")),
        budget(budgets + "/RD1_rozpocet.dbf") {
    namespace fs = std::filesystem;
    auto os = [](const std::string& path) { return fs::path(Cp1250ToUtf8(path)); };
    fs::path suite = fs::path(kelvo::testing::ProgramFolder()) / ".." / "suite" / "Kelvo92" / "Zavo";
    for (const auto& e : fs::directory_iterator(suite / "Data")) fs::copy_file(e.path(), os(data) / e.path().filename());
    for (const auto& e : fs::directory_iterator(suite / u8"Rozpočty"))
      fs::copy_file(e.path(), os(budgets) / e.path().filename());
    SetProfileRegistryKey("Kelvo 92");
    SetProfileName("ZavoMirto");
    WriteProfileString("Main", "PathData", data.c_str());
    WriteProfileString("Main", "PathRozpocty", budgets.c_str());
    // the data tables are named with the suite's language
    HKEY key = nullptr;
    RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key);
    RegSetValueEx(key, "JazykovaVerze", 0, REG_SZ, (const BYTE*)"Cz", 3);
    RegCloseKey(key);
  }
  std::string data;
  std::string budgets;
  std::string budget;
};

// The first entry of a tree, depth first from `from` and its siblings, whose
// text begins with `prefix`; null when there is none.
inline HTREEITEM FindItem(CTreeCtrl& tree, HTREEITEM from, const char* prefix) {
  for (HTREEITEM item = from; item; item = tree.GetNextSiblingItem(item)) {
    if (tree.GetItemText(item).Find(prefix) == 0) return item;
    if (HTREEITEM inner = FindItem(tree, tree.GetChildItem(item), prefix)) return inner;
  }
  return nullptr;
}

}  // namespace zavo_test
