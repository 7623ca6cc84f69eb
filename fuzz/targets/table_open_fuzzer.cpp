// A table opened in an editor (the table editor's build of the core, or the
// budget editor's with its budget hooks), then a clipboard file pasted into
// it. The input is the table, "\n--\n", the clipboard file. An open table
// never shows more rows than the file holds records (a last one cut short
// counts); a paste either changes
// nothing or leaves every row with the table's columns; what a save writes
// opens again and saves to the same cells.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "platform/base/paths.h"
#include "tables/editcore/editcore.h"
#if defined(FUZZ_BUDGET_EDITOR)
#include "tables/budget/budget.h"
#endif

namespace {

class Core : public editcore::EditorCore {
 public:
  Core() : EditorCore(m_memory) {
#if defined(FUZZ_BUDGET_EDITOR)
    SetHooks(&zavo::TheBudgetHooks);
#endif
  }

 private:
  editcore::MemoryGrid m_memory;
};

std::vector<std::vector<CString>> Cells(editcore::EditorCore& core) {
  std::vector<std::vector<CString>> cells;
  for (int r = 1; r <= core.RowCount(); ++r) {
    std::vector<CString> row;
    for (int c = 1; c < core.Grid().ColumnCount(); ++c) row.push_back(core.CellText(r, c));
    cells.push_back(std::move(row));
  }
  return cells;
}

bool StarredCell(const std::vector<std::vector<CString>>& cells) {
  for (const auto& row : cells)
    for (const CString& text : row)
      if (!text.IsEmpty() && text.SpanIncluding("*") == text) return true;
  return false;
}

// The first cell where two grids differ, on stderr, for the finding's report.
bool SameCells(const std::vector<std::vector<CString>>& a, const std::vector<std::vector<CString>>& b) {
  if (a == b) return true;
  if (a.size() != b.size()) {
    std::fprintf(stderr, "rows: %zu and %zu\n", a.size(), b.size());
    return false;
  }
  for (size_t r = 0; r < a.size(); ++r)
    for (size_t c = 0; c < a[r].size() && c < b[r].size(); ++c)
      if (a[r][c] != b[r][c]) std::fprintf(stderr, "row %zu column %zu: '%s' and '%s'\n", r + 1, c + 1, a[r][c].GetString(), b[r][c].GetString());
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static fuzz::MemoryFile table("table"), clip("clip");
  static const std::string tablePath = fuzz::WorkFolder() + "/table.dbf";
  static const bool linked = (table.LinkAt(tablePath), clip.LinkAt(editcore::ClipboardPath().GetString()), true);
  (void)linked;
  const std::vector<std::string> parts = fuzz::SplitInput(data, size, 2);
  table.Set(parts[0]);
  clip.Set(parts[1]);

  Core core;
  if (!core.OpenTable(tablePath.c_str())) return 0;
  // The record length the file states: the budget editor widens its name
  // column once the table is read.
  const std::string& bytes = parts[0];
  const size_t stated = bytes.size() >= 12 ? (unsigned char)bytes[10] | (unsigned char)bytes[11] << 8 : 0;
  // A last record cut short still shows as a row.
  FUZZ_CHECK(stated > 0 && (size_t)core.RowCount() <= bytes.size() / stated + 1, "more rows than the file holds records");
  const int columns = core.Grid().ColumnCount();

  if (core.RowCount() > 0) {
    core.MoveTo(1, 1);
    core.BeginBlock();
    core.EndBlockCommand();
  }
  const auto before = Cells(core);
  const bool pasted = core.PasteClipboardFile(size % 2 == 0);
  if (!pasted) FUZZ_CHECK(Cells(core) == before, "a refused paste changed the table");
  FUZZ_CHECK(core.Grid().ColumnCount() == columns, "a paste changed the table's columns");

  // A save formats what the grid shows (numbers to their width, texts to
  // their field), so the first save may change a cell's text; from then on
  // a table saved and opened again must stay as it is.
  if (fuzz::ThroughFiles(data, size)) {
    static const std::string first = fuzz::WorkFolder() + "/first.dbf", second = fuzz::WorkFolder() + "/second.dbf";
    // Save As moves the editor and its lock to the new name: each copy is
    // let go before the next editor opens it.
    if (core.SaveAs(first.c_str())) {
      core.ReleaseTable();
      Core once, twice;
      FUZZ_CHECK(once.OpenTable(first.c_str()), "a saved table does not open");
      const auto shown = Cells(once);
      if (StarredCell(shown) && !fuzz::SteerAroundUnmended(
              "editcore: a number that fits its field's width but not with the field's decimals "
              "(10001005 in N 10.3) is saved as the field of stars, which reads back as 0")) {
        FUZZ_CHECK(false, "a save wrote a number as the field of stars");
      }
      if (!StarredCell(shown)) {
        FUZZ_CHECK(once.SaveAs(second.c_str()), "a table opened from its save cannot be saved");
        once.ReleaseTable();
        FUZZ_CHECK(twice.OpenTable(second.c_str()), "a table saved twice does not open");
        FUZZ_CHECK(SameCells(shown, Cells(twice)), "a saved table changes on every save");
        twice.ReleaseTable();
      }
      once.ReleaseTable();
    }
  }
  core.ReleaseTable();
  return 0;
}
