// A table opened in an editor (the table editor's build of the core, or the
// budget editor's with its budget hooks), then a clipboard file pasted into
// it. The input is the table, "\n--\n", the clipboard file. An open table
// never shows more rows than the file holds records (a last one cut short
// counts); a paste either changes
// nothing or leaves every row with the table's columns; what a save writes
// opens again and saves to the same cells, and every number in it reads back
// as the cell held it (to the decimals written), or the save is refused.
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// The number a numeric cell's text stands for, as the table library reads
// it: a comma is the decimal mark only in a text without a point.
double CellNumber(const CString& text) {
  std::string t = text.GetString();
  if (t.find('.') == std::string::npos && t.find(',') != std::string::npos) t[t.find(',')] = '.';
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(t.c_str(), nullptr, c);
}

// How many decimals a number's text shows.
int ShownDecimals(const CString& text) {
  const int point = text.Find('.');
  return point < 0 ? 0 : text.GetLength() - point - 1;
}

// A number that no count of decimals fits into its field's width.
bool TooWideForItsField(const CString& text, int width) {
  const double x = CellNumber(text);
  if (!std::isfinite(x)) return false;
  char printed[400];
  return std::snprintf(printed, sizeof printed, "%.0f", x) > width;
}

// What a save wrote for every numeric cell reads back as the number the cell
// held, rounded to the decimals the written text shows (never fewer than
// the field takes for such a number): never a field of stars or a 0 in place
// of a number. The layout is dbf_a's, of the table just opened.
bool NumbersReadBack(const std::vector<std::vector<CString>>& saved, const std::vector<std::vector<CString>>& back) {
  if (saved.size() != back.size()) return false;
  for (size_t r = 0; r < saved.size(); ++r)
    for (size_t k = 0; k < saved[r].size() && k < back[r].size(); ++k) {
      const int c = (int)k + 1;
      if (c > dbf_a.field_count || dbf_a.field_type[c] == 'C' || dbf_a.field_type[c] == 'D' || dbf_a.field_type[c] == 'L')
        continue;
      CString shown = back[r][k];
      shown.Trim();
      const double before = CellNumber(saved[r][k]), after = CellNumber(shown);
      if (std::isnan(before) && std::isnan(after)) continue;
      const double unit = std::pow(10.0, -ShownDecimals(shown));
      const bool near = before == after || std::fabs(before - after) <= unit / 2 * (1 + 1e-9) + std::fabs(before) * 1e-15;
      if (!shown.IsEmpty() && shown.SpanIncluding("*") == shown) {
        std::fprintf(stderr, "row %zu column %d: '%s' saved as stars\n", r + 1, c, saved[r][k].GetString());
        return false;
      }
      if (!near) {
        std::fprintf(stderr, "row %zu column %d: '%s' reads back as '%s'\n", r + 1, c, saved[r][k].GetString(),
                     shown.GetString());
        return false;
      }
    }
  return true;
}

// Some numeric cell that its field cannot hold at all.
bool SomeNumberTooWide(const std::vector<std::vector<CString>>& cells) {
  for (const auto& row : cells)
    for (size_t k = 0; k < row.size(); ++k) {
      const int c = (int)k + 1;
      if (c <= dbf_a.field_count && dbf_a.field_type[c] != 'C' && dbf_a.field_type[c] != 'D' &&
          dbf_a.field_type[c] != 'L' && TooWideForItsField(row[k], dbf_a.field_length[c]))
        return true;
    }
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
    const bool saved = core.SaveAs(first.c_str());
    const auto held = Cells(core);
    if (!saved) {
      // Refused, a save has said why: the cell in its edit cannot be
      // entered, or a number is too wide for its field at any decimals.
      FUZZ_CHECK(quiet.Shown() > 0, "a save failed without a message");
      FUZZ_CHECK(!core.CommitCell() || SomeNumberTooWide(held), "a save was refused although every number fits");
    } else {
      core.ReleaseTable();
      Core once, twice;
      FUZZ_CHECK(once.OpenTable(first.c_str()), "a saved table does not open");
      const auto shown = Cells(once);
      FUZZ_CHECK(NumbersReadBack(held, shown), "a saved number does not read back as it was held");
      FUZZ_CHECK(once.SaveAs(second.c_str()), "a table opened from its save cannot be saved");
      once.ReleaseTable();
      FUZZ_CHECK(twice.OpenTable(second.c_str()), "a table saved twice does not open");
      FUZZ_CHECK(SameCells(shown, Cells(twice)), "a saved table changes on every save");
      twice.ReleaseTable();
      once.ReleaseTable();
    }
  }
  core.ReleaseTable();
  return 0;
}
