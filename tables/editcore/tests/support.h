// What the core's tests share: tables made byte by byte, a core whose
// dialogs answer from a script, and the table read back by dbfread.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dbf/tests/table_files.h"
#include "platform/base/encoding.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "tables/editcore/editcore.h"

#if defined(DBF_PROGRAM_SORN)
#define CORE_SUITE(name) name##Sorn
#else
#define CORE_SUITE(name) name##Zavo
#endif

namespace coretest {

using editcore::ColumnDef;
using editcore::EditorCore;
using editcore::MemoryGrid;
using kelvo::testing::MessageBoxScript;

inline bool Budget() { return editcore::ThisProgram().budget; }
inline std::string ErrorCaption() { return editcore::ThisProgram().errorCaption; }
inline std::string QuestionCaption() { return editcore::ThisProgram().questionCaption; }

struct ValueAnswer {
  bool ok;
  int column;  // 1-based
  std::string value;
};

class ScriptedCore : public EditorCore {
 public:
  ScriptedCore() : EditorCore(grid) {}
  MemoryGrid grid;
  std::deque<ValueAnswer> values;
  std::deque<std::pair<bool, ColumnDef>> columns;
  std::deque<std::string> savePaths;
  std::vector<int> valueModes;
  int findDialogs = 0;

 protected:
  bool RunValueDialog(int mode, int& column, CString& value) override {
    valueModes.push_back(mode);
    EXPECT_FALSE(values.empty()) << "value dialog not expected";
    if (values.empty()) return false;
    ValueAnswer a = values.front();
    values.pop_front();
    column = a.column;
    if (mode != 1) value = a.value.c_str();
    return a.ok;
  }
  bool RunColumnDialog(ColumnDef& def, bool) override {
    EXPECT_FALSE(columns.empty()) << "column dialog not expected";
    if (columns.empty()) return false;
    auto a = columns.front();
    columns.pop_front();
    if (a.first) def = a.second;
    return a.first;
  }
  bool ChooseSavePath(CString& path) override {
    if (savePaths.empty()) return false;
    path = savePaths.front().c_str();
    savePaths.pop_front();
    return true;
  }
  void ShowFindDialog(const CString&) override { ++findDialogs; }
};

// A record image: deletion flag, then the fields as given (already padded).
inline std::string Record(const std::vector<std::string>& cells, bool deleted = false) {
  std::string r(1, deleted ? '*' : ' ');
  for (const std::string& c : cells) r += c;
  return r;
}

// Paths here are cp1250, as the suite's.
inline std::string WriteTable(const std::string& path, const dbftest::RawTable& t) {
  return kelvo::testing::WriteFixtureFile(path, dbftest::table_bytes(t));
}

inline std::string ReadFile(const std::string& path) { return kelvo::testing::ReadFileBytes(path); }

// The table as dbfread sees it (see read_table.py).
inline std::string ReadBack(const std::string& path) {
  std::string out = kelvo::testing::MakeTempDir("readback") + "/out.txt";
  std::string cmd = std::string("/usr/bin/python3 ") + EDITCORE_READ_TABLE + " '" + Cp1250ToUtf8(path) + "' > '" + out + "'";
  if (std::system(cmd.c_str()) != 0) return "<dbfread failed>";
  return ReadFile(out);
}

// KOD C 4, NAZEV C 20, CENA N 8.2, DATUM D 8: a small price list.
inline dbftest::RawTable PriceList() {
  dbftest::RawTable t;
  t.fields = {{"KOD", 'C', 4, 0}, {"NAZEV", 'C', 20, 0}, {"CENA", 'N', 8, 2}, {"DATUM", 'D', 8, 0}};
  t.records = {Record({"A1  ", "Řeřicha žlutá       ", "   12.50", "20240131"}),
               Record({"B7  ", "Šroub M8            ", "    3.00", "20231201"}),
               Record({"C3  ", "Ventil              ", "  100.00", "20240615"}, true)};
  return t;
}

}  // namespace coretest
