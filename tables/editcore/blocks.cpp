// Blocks, the clipboard file, column arithmetic, sorting and finding.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>

#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/winfile.h"
#include "tables/editcore/editcore.h"
#include "tables/editcore/text_p.h"

namespace editcore {

using detail::Fmt;

namespace {

const EditorProgram& P() { return ThisProgram(); }

// Only a-z change; accented letters keep their bytes, so a search still tells their case apart.
CString Upper(CString t) {
  for (int i = 0; i < t.GetLength(); ++i) {
    char ch = t[i];
    if (ch >= 'a' && ch <= 'z') t.SetAt(i, (char)(ch - 'a' + 'A'));
  }
  return t;
}

// Compares as unsigned bytes, so characters above 127 sort after the ASCII letters. The sign of
// the result gives the order, 0 means equal.
int CompareNoCaseAscii(const char* a, const char* b) {
  const unsigned char* x = (const unsigned char*)a;
  const unsigned char* y = (const unsigned char*)b;
  for (;; ++x, ++y) {
    int cx = (*x >= 'a' && *x <= 'z') ? *x - 32 : *x;
    int cy = (*y >= 'a' && *y <= 'z') ? *y - 32 : *y;
    if (cx != cy || !cx) return cx - cy;
  }
}

// False only when nothing at all could be read: an empty line is still a line, and so is a last
// one without its newline.
bool ReadLine(FILE* f, std::string& line) {
  line.clear();
  int ch;
  bool any = false;
  while ((ch = fgetc(f)) != EOF) {
    any = true;
    if (ch == '\n') break;
    line += (char)ch;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

bool ParseInt(const std::string& s, long lo, long hi, int& out) {
  // Nine characters at most keep the value within an int whatever the digits; a trailing
  // character, as in "12x", is refused below. On failure out is left as it was.
  if (s.empty() || s.size() > 9) return false;
  char* end = nullptr;
  long v = strtol(s.c_str(), &end, 10);
  if (*end || v < lo || v > hi) return false;
  out = (int)v;
  return true;
}

}  // namespace

bool EditorCore::RequireBlock() const {
  if (m_state.blockMode) return true;
  Error("Musí být proveden výběr řádků !", MB_ICONEXCLAMATION);
  return false;
}

// ---------------------------------------------------------------- marking

void EditorCore::HighlightRow(int r) { m_grid.SetRowMarked(r - 1, true); }
void EditorCore::UnhighlightRow(int r) { m_grid.SetRowMarked(r - 1, false); }

// The end is checked against RowCount() as well, since blockEnd is remembered while the table may
// have shrunk.
void EditorCore::HighlightBlock() {
  m_grid.BeginWait();
  for (int r = m_state.blockStart; r <= m_state.blockEnd && r <= RowCount(); ++r) HighlightRow(r);
  m_grid.EndWait();
}

// Leaves block mode but keeps blockStart and blockEnd, from which ToggleBlock can bring the same
// block back. It may also move the cursor row, so callers that set a new row do so after this
// call.
void EditorCore::EndBlock() {
  m_grid.BeginWait();
  for (int r = m_state.blockStart; r <= m_state.blockEnd && r <= RowCount(); ++r) UnhighlightRow(r);
  m_grid.EndWait();
  if (!m_grid.EnsureRowVisible(m_state.row - 1) && !P().budget) m_state.row = m_grid.TopRow() + 1;
  m_state.blockMode = false;
  m_grid.ShowEditor(true);
  PlaceCellEditor();
}

void EditorCore::BeginBlock() {
  if (!m_state.gridCreated || !CommitCell()) return;
  // The old marks must go before blockStart changes, because EndBlock finds the marked rows by the
  // two ends.
  if (m_state.blockMode) EndBlock();
  m_state.blockStart = m_state.row;
  // The end is the one remembered from before. With blockEnd 8 and the cursor on row 5 the block
  // is 5 to 8; from row 9 only the start is stored and no block appears.
  if (m_state.blockEnd >= m_state.blockStart) {
    m_state.blockMode = true;
    m_grid.ShowEditor(false);
    HighlightBlock();
  }
}

void EditorCore::EndBlockCommand() {
  if (!m_state.gridCreated || !CommitCell()) return;
  if (m_state.blockMode) EndBlock();
  // The mirror of BeginBlock: the remembered start is kept, and a cursor above it stores the end
  // without opening a block.
  m_state.blockEnd = m_state.row;
  if (m_state.blockEnd >= m_state.blockStart) {
    m_state.blockMode = true;
    m_grid.ShowEditor(false);
    HighlightBlock();
  }
}

void EditorCore::ToggleBlock() {
  if (!m_state.gridCreated || !CommitCell()) return;
  if (m_state.blockMode) {
    EndBlock();
    return;
  }
  m_state.blockMode = true;
  m_grid.ShowEditor(false);
  HighlightBlock();
}

void EditorCore::ExtendBlock() {
  if (!m_state.gridCreated || RowCount() < 1) return;
  if (m_state.blockMode) {
    if (m_state.blockEnd < RowCount()) {
      m_state.blockEnd++;
      HighlightRow(m_state.blockEnd);
    }
  } else {
    // The edit in progress is stored before the cell editor is hidden; a refused value leaves
    // everything as it was.
    if (!CommitCell()) return;
    m_grid.ShowEditor(false);
    m_state.blockMode = true;
    m_state.blockStart = m_state.blockEnd = m_state.row;
    HighlightRow(m_state.row);
  }
  m_grid.EnsureRowVisible(m_state.blockEnd - 1);
}

void EditorCore::ShrinkBlock() {
  if (!m_state.blockMode) return;
  m_grid.EnsureRowVisible(m_state.blockEnd - 1);
  UnhighlightRow(m_state.blockEnd);
  // The end stops one row before the start: a block of row 5 alone shrinks to end 4, which is
  // empty, with block mode still on.
  if (m_state.blockEnd >= m_state.blockStart) m_state.blockEnd--;
}

void EditorCore::ExtendBlockPage() {
  if (!m_state.gridCreated || RowCount() < 1) return;
  int p = m_grid.RowsPerPage();
  if (m_state.blockMode) {
    if (m_state.blockEnd > RowCount()) return;
    // Only the newly reached rows need marking. With the end on row 10, a page of 20 and 25 rows
    // in the table, rows 11 to 25 are marked.
    int from = m_state.blockEnd + 1;
    m_state.blockEnd = std::min(m_state.blockEnd + p, RowCount());
    for (int r = from; r <= m_state.blockEnd; ++r) HighlightRow(r);
  } else {
    if (!CommitCell()) return;
    m_grid.ShowEditor(false);
    m_state.blockStart = m_state.row;
    // The cursor row comes on top of the page, so a new block covers up to p + 1 rows.
    m_state.blockEnd = std::min(m_state.row + p, RowCount());
    m_state.blockMode = true;
    HighlightBlock();
  }
  m_grid.EnsureRowVisible(m_state.blockEnd - 1);
}

void EditorCore::ShrinkBlockPage() {
  if (!m_state.blockMode || m_state.blockEnd < 2) return;
  int old = m_state.blockEnd;
  m_state.blockEnd = std::max(1, m_state.blockEnd - m_grid.RowsPerPage());
  for (int r = m_state.blockEnd + 1; r <= old; ++r) UnhighlightRow(r);
  m_grid.EnsureRowVisible(m_state.blockEnd - 1);
}

// ---------------------------------------------------------------- clipboard file

bool EditorCore::CanPaste() const {
  // Tells only that the file can be opened; its contents are checked when PasteClipboardFile reads
  // them.
  FILE* f = fopen(ClipboardPath(), "r");
  if (!f) return false;
  fclose(f);
  return true;
}

// Writes the block as text: a line with the row and column counts, a line per column with name,
// type, width, decimals and offset, then one record image per row. PasteClipboardFile reads the
// same layout, so the two must change together.
bool EditorCore::WriteClipboardFile(bool withRows) {
  CString path = ClipboardPath();
  CAtomicFile out;
  FILE* f = out.Open(path, "w");
  if (f) {
    int rows = m_state.blockEnd - m_state.blockStart + 1;
    fprintf(f, "%d %d\n", rows, dbf_a.field_count);
    for (int i = 1; i <= dbf_a.field_count; ++i)
      fprintf(f, "%s %c %d %d %d\n", dbf_a.field_name[i], dbf_a.field_type[i], dbf_a.field_length[i],
              dbf_a.field_decimals[i], dbf_a.field_offset[i]);
    if (withRows) {
      std::vector<char> record((size_t)dbf_a.record_length + 1);
      for (int r = m_state.blockStart; r <= m_state.blockEnd && r <= RowCount(); ++r) {
        // Passes the row through the shared dbf_a.value buffers, whose previous contents are lost.
        RowToValues(r);
        dbf_format_record(record.data());
        fprintf(f, "%s\n", record.data());
      }
    }
    // Success is reported only after both the writes and the commit went through; Cut relies on
    // this before it deletes rows.
    if (!ferror(f) && out.Commit()) return true;
  }
  Error(detail::CannotWrite(path, errno), MB_ICONEXCLAMATION);
  return false;
}

// Reads the file completely, matches its columns to the table's by name and tests the numbers, and
// only then touches the grid. A refusal at any stage therefore leaves the table as it was. Without
// withRows just the layout is read and checked.
bool EditorCore::PasteClipboardFile(bool withRows) {
  if (!m_state.gridCreated) return false;
  CString path = ClipboardPath();
  FILE* f = fopen(path, "r");
  if (!f) {
    Error(Fmt("Nelze otevřít soubor %s v režimu %s !", path.GetString(), "r"), MB_ICONEXCLAMATION);
    return false;
  }
  // The whole file is checked before anything is pasted.
  auto damaged = [&]() {
    fclose(f);
    Error(Fmt("Soubor bloku %s je poškozen, nic nebylo vloženo !", path.GetString()), MB_ICONEXCLAMATION);
    return false;
  };
  std::string line;
  if (!ReadLine(f, line)) return damaged();
  std::vector<std::string> head = Tokens(line);
  int R = 0, m = 0;
  // A block of no rows is accepted, one of no columns is not.
  if (head.size() != 2 || !ParseInt(head[0], 0, 100000000, R) || !ParseInt(head[1], 1, 100000, m)) return damaged();
  if (m > P().maxFields) {
    fclose(f);
    Error("Příliš mnoho sloupců bloku !", MB_ICONEXCLAMATION);
    return false;
  }
  SourceLayout block;
  block.fieldCount = m;
  block.recordCount = R;
  block.fields.assign((size_t)m + 1, SourceLayout::Field());
  int lineLength = 1;
  for (int i = 1; i <= m; ++i) {
    if (!ReadLine(f, line)) return damaged();
    std::vector<std::string> t = Tokens(line);
    SourceLayout::Field& fl = block.fields[(size_t)i];
    if (t.size() != 5 || t[0].size() > DBF_NAME_SIZE - 1 || t[1].size() != 1) return damaged();
    if (!ParseInt(t[2], 1, P().maxFieldWidth, fl.width) || !ParseInt(t[3], 0, P().maxFieldWidth, fl.decimals) ||
        !ParseInt(t[4], 0, P().maxRecordLength, fl.offset))
      return damaged();
    // The extra 1 is the character in front of the first field. A field with offset 10 and width
    // 40 takes characters 11 to 50, so its line needs 51.
    if (fl.offset + fl.width + 1 > P().maxRecordLength) return damaged();
    fl.name = CString(t[0]);
    fl.type = t[1][0];
    lineLength = std::max(lineLength, fl.offset + fl.width + 1);
  }
  block.recordLength = lineLength;
  std::vector<std::vector<CString>> rows;
  if (withRows) {
    // Stops at the announced count or at the end of the file, whichever comes first.
    for (int j = 0; j < R && ReadLine(f, line); ++j) {
      std::vector<CString> values((size_t)m + 1);
      for (int i = 1; i <= m; ++i) {
        const SourceLayout::Field& fl = block.fields[(size_t)i];
        size_t from = (size_t)fl.offset + 1;
        // A line that ends early gives a shortened or empty value instead of an error.
        CString v = from < line.size() ? CString(line.substr(from, (size_t)fl.width)) : CString();
        v.TrimRight(' ');
        values[(size_t)i] = v;
      }
      rows.push_back(std::move(values));
    }
  }
  // From here on damaged() must not be used, as it would close the file a second time.
  fclose(f);

  // map[k] is the block column that feeds table column k, 0 for none. Names are compared without
  // regard to case and the first match wins, so the columns may stand in another order; for a
  // table of KOD, CENA and a block of CENA, KOD the map holds 2, 1.
  std::vector<int> map((size_t)dbf_a.field_count + 1, 0);
  for (int k = 1; k <= dbf_a.field_count; ++k)
    for (int i = 1; i <= m; ++i)
      if (CompareNoCaseAscii(dbf_a.field_name[k], block.fields[(size_t)i].name) == 0) {
        map[(size_t)k] = i;
        break;
      }
  // A value a numeric column cannot hold with its decimals would be saved as
  // some other number: such a block is refused whole, as a typed one is.
  for (const std::vector<CString>& values : rows)
    for (int k = 1; k <= dbf_a.field_count; ++k) {
      if (!map[(size_t)k] || dbf_a.field_type[k] != 'N') continue;
      const CString& value = values[(size_t)map[(size_t)k]];
      // The tests run on a copy; the rows inserted below take the text as it was read.
      CString text = value;
      if (!NumberText(text)) {
        Error(Fmt("Text '%s' není číslo, do číselného sloupce %s jej nelze zapsat, nic nebylo vloženo !",
                  CString(value).Trim().GetString(), dbf_a.field_name[k]));
        return false;
      }
      if (!FormatCell(text, k)) {
        Error(Fmt("Číslo %s se do sloupce %s nevejde (šířka %d, %d des. míst), nic nebylo vloženo !",
                  CString(value).Trim().GetString(), dbf_a.field_name[k], dbf_a.field_length[k],
                  dbf_a.field_decimals[k]));
        return false;
      }
    }
  // An empty table has no cursor row to insert at, so the first pasted row becomes row 1.
  if (RowCount() == 0) m_state.row = 1;
  for (size_t j = 0; j < rows.size(); ++j) {
    // Each row goes one further down than the last, which keeps the block's order and leaves the
    // cursor on the first pasted row.
    int r = m_state.row + (int)j;
    InsertEmptyRow(r);
    for (int k = 1; k <= dbf_a.field_count; ++k)
      snprintf(dbf_a.value[k], DBF_VALUE_SIZE, "%s", map[(size_t)k] ? rows[j][(size_t)map[(size_t)k]].GetString() : "");
    ValuesToRow(r);
  }
  dbf_a.record_count = RowCount();
  if (!rows.empty()) MarkChanged();
  return true;
}

void EditorCore::Copy() {
  if (!m_state.blockMode) return;
  WriteClipboardFile(true);
}

void EditorCore::Cut() {
  if (!m_state.blockMode) return;
  if (!WriteClipboardFile(true)) return;  // rows go only when they are safe in the file
  // Marks are removed while the row numbers still fit; after the deletions they would name other
  // rows.
  for (int r = m_state.blockStart; r <= m_state.blockEnd && r <= RowCount(); ++r) UnhighlightRow(r);
  m_state.blockMode = false;
  m_grid.EnsureRowVisible(m_state.blockStart - 1);
  m_grid.BeginWait();
  int end = std::min(m_state.blockEnd, RowCount());
  // Both ways leave at least one row in the table. If a block covers all 3 rows, the budget
  // deletes from the top and keeps the third, while the other programs delete from the bottom and
  // keep the first.
  if (P().budget) {
    for (int r = m_state.blockStart; r <= end && RowCount() > 1; ++r) m_grid.DeleteRow(m_state.blockStart - 1);
  } else {
    for (int r = end; r >= m_state.blockStart && RowCount() > 1; --r) m_grid.DeleteRow(r - 1);
  }
  m_grid.EndWait();
  dbf_a.record_count = RowCount();
  MarkChanged();
  // The cursor may have stood below the rows that are left.
  m_state.row = std::min(m_state.row, RowCount());
  m_grid.EnsureRowVisible(m_state.row - 1);
  m_grid.ShowEditor(true);
  PlaceCellEditor();
}

void EditorCore::Paste() {
  // An open edit is stored in its own row before the insertion shifts the rows.
  if (!m_state.gridCreated || !CommitCell()) return;
  PasteClipboardFile(true);
  PlaceCellEditor();
}

// ---------------------------------------------------------------- column commands

void EditorCore::ColumnArithmetic(Arith op) {
  if (!m_state.gridCreated || !RequireBlock()) return;
  if (P().budget) m_valueText.Empty();
  int c = 1;
  bool ok = RunValueDialog(0, c, m_valueText);
  // The budget drops the block after the command; the other programs keep it, ready for another
  // command over the same rows.
  auto finish = [&]() {
    if (P().budget) {
      EndBlock();
    } else if (op != Arith::Numbering) {
      PlaceCellEditor();
    }
  };
  if (!ok || c < 1 || c > dbf_a.field_count) {
    if (P().budget) EndBlock();
    return;
  }
  // A copy, so that the messages can still quote the text as it was typed.
  CString number = m_valueText;
  // A constant for a text column is any text; every other value is a number.
  if ((op != Arith::Constant || dbf_a.field_type[c] == 'N') && !NumberText(number)) {
    Error(Fmt("Text '%s' není číslo, sloupec %s zůstal beze změny !", m_valueText.GetString(), dbf_a.field_name[c]));
    finish();
    return;
  }
  double v = atof(number);
  // Tested on the parsed value, so any spelling of zero is caught before a row is changed.
  if (op == Arith::Divide && v == 0.0) {
    Error(Fmt("Hodnota %s se čte jako nula, nulou nelze dělit !", m_valueText.GetString()));
    finish();
    return;
  }
  // Numbering starts from the whole part of the value and counts on for each row, also for one
  // that is refused: from 10, three rows get 10, 11 and 12.
  long k = atol(number);
  int refused = 0;
  m_grid.BeginWait();
  for (int r = m_state.blockStart; r <= m_state.blockEnd && r <= RowCount(); ++r) {
    // A blank cell counts as 0.
    double x = atof(CellText(r, c));
    CString t;
    switch (op) {
      case Arith::Plus: t.Format("%lf", x + v); break;
      case Arith::Less: t.Format("%lf", x - v); break;
      case Arith::Multiply: t.Format("%lf", x * v); break;
      case Arith::Divide: t.Format("%lf", x / v); break;
      case Arith::Constant: t = dbf_a.field_type[c] == 'N' ? number : m_valueText; break;
      case Arith::Numbering: t.Format("%ld", k++); break;
    }
    if (FormatCell(t, c))
      ChangeCell(r, c, t);
    else
      ++refused;
  }
  m_grid.EndWait();
  if (refused)
    Error(Fmt("Výsledek se v %d řádcích do sloupce %s nevešel, ty zůstaly beze změny !", refused,
              dbf_a.field_name[c]));
  finish();
}

// Reorders the rows of the block by column c without asking anything; Sort adds the dialog and
// ends the block. Fewer than two rows, an invalid column or a type in neither group below leaves
// the rows alone.
void EditorCore::SortBlock(bool ascending, int c) {
  m_grid.SetMessage(Fmt("Probíhá třídění %ld/%d", 1L, 1));
  int first = m_state.blockStart, last = std::min(m_state.blockEnd, RowCount());
  if (last - 1 < first || c < 1 || c > dbf_a.field_count) return;
  char type = dbf_a.field_type[c];
  bool numeric = type == 'E' || type == 'N' || type == 'S';
  // Dates can be compared as text because a DBF date is stored as year, month and day, in that
  // order.
  bool text = type == 'C' || type == 'L' || type == 'U' || type == 'D';
  if (!numeric && !text) return;
  int count = last - first + 1;
  std::vector<CString> keys((size_t)count);
  // Numbers are parsed once per row here, not again in each comparison.
  std::vector<double> numbers((size_t)count);
  for (int i = 0; i < count; ++i) {
    // a committed cell is padded to its width, a loaded one is not
    keys[(size_t)i] = CellText(first + i, c).TrimRight(' ');
    if (numeric) numbers[(size_t)i] = atof(keys[(size_t)i]);
  }
  // order[i] will name the old position of the row that belongs at position i. Keys c, a, b sorted
  // upwards give 1, 2, 0: the first place takes the old second row, and so on.
  std::vector<int> order((size_t)count);
  std::iota(order.begin(), order.end(), 0);
  auto before = [&](int a, int b) {
    // Less gives -1; otherwise the second comparison yields 1 for greater and 0 for equal.
    int cmp = numeric ? (numbers[(size_t)a] < numbers[(size_t)b] ? -1 : numbers[(size_t)a] > numbers[(size_t)b])
                      : CompareNoCaseAscii(keys[(size_t)a], keys[(size_t)b]);
    return ascending ? cmp < 0 : cmp > 0;
  };
  // Stable, so rows with equal keys keep their order in both directions, and sorting by one column
  // and then another combines the two.
  std::stable_sort(order.begin(), order.end(), before);
  // Rows that move take their texts as a record image gives them back.
  int n = dbf_a.field_count;
  // All moving rows are collected before the first is written back, since a target row is usually
  // also the source of another.
  std::vector<std::vector<CString>> moved;
  std::vector<int> targets;
  std::vector<char> record((size_t)dbf_a.record_length + 1);
  for (int i = 0; i < count; ++i) {
    // Rows already in place are neither read nor rewritten.
    if (order[(size_t)i] == i) continue;
    int from = first + order[(size_t)i];
    RowToValues(from);
    dbf_format_record(record.data());
    dbf_split_record(record.data());
    std::vector<CString> row((size_t)n + 1);
    // Column 0 is not part of the record, so its text is carried over from the grid directly.
    row[0] = CellText(from, 0);
    for (int k = 1; k <= n; ++k) row[(size_t)k] = dbf_a.value[k];
    moved.push_back(std::move(row));
    targets.push_back(first + i);
  }
  for (size_t j = 0; j < targets.size(); ++j)
    for (int k = 0; k <= n; ++k) SetCellText(targets[j], k, moved[j][(size_t)k]);
  // A block already in order does not mark the table as changed.
  if (!targets.empty()) MarkChanged();
}

void EditorCore::Sort(bool ascending) {
  if (!m_state.gridCreated || !RequireBlock()) return;
  int c = 1;
  CString unused;
  // Cancelling leaves the block marked, so the command can be tried again.
  if (!RunValueDialog(1, c, unused)) return;
  m_grid.BeginWait();
  SortBlock(ascending, c);
  m_grid.EndWait();
  EndBlock();
}

// Searches row by row from the cell after (row, col), so a search from row 5, column 3 looks at
// 5/4 onwards and then at row 6 from column 1. Both arguments change only on a hit. The budget
// distinguishes case, the other programs do not for a-z.
bool EditorCore::FindNextText(const CString& what, int& row, int& col) const {
  CString needle = P().budget ? what : Upper(what);
  int n = dbf_a.field_count;
  for (int r = std::max(1, row); r <= RowCount(); ++r)
    for (int c = (r == row ? col + 1 : 1); c <= n; ++c) {
      CString cell = CellText(r, c);
      if (!P().budget) cell = Upper(cell);
      if (cell.Find(needle) >= 0) {
        row = r;
        col = c;
        return true;
      }
    }
  return false;
}

void EditorCore::FindText() {
  if (!m_state.gridCreated) return;
  if (!P().budget && !CommitCell()) return;
  ShowFindDialog(m_findText);
}

bool EditorCore::FindNext(const CString& text) {
  if (!m_state.gridCreated) return false;
  m_findText = text;
  int row = m_state.row, col = m_state.col;
  bool found = FindNextText(text, row, col);
  if (!found) {
    // at the end of the table the user is told so and may go on from the top
    if (Ask(kFindFromTop, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    row = 1;
    // Column 0 makes the search begin with the very first cell.
    col = 0;
    found = FindNextText(text, row, col);
  }
  if (!found) {
    if (!P().budget) Error("Hodnota nenalezena !", MB_ICONEXCLAMATION);
    return false;
  }
  // Checked before the cursor moves: a value that cannot be stored keeps the user in its cell.
  if (!P().budget && !CommitCell()) return false;
  // Must precede the new row, since EndBlock may set the row itself.
  if (m_state.blockMode) EndBlock();
  m_state.row = row;
  m_state.col = col;
  m_grid.EnsureRowVisible(row - 1);
  PlaceCellEditor();
  OnFound();
  return true;
}

void EditorCore::FindInColumn() {
  if (!m_state.gridCreated) return;
  int from = 1, to = RowCount();
  // Inside a block the search runs from the cursor row to the block's end; otherwise it covers the
  // whole column.
  if (m_state.blockMode) {
    from = m_state.row;
    to = std::min(m_state.blockEnd, RowCount());
  } else if (!CommitCell()) {
    return;
  }
  int c = 1;
  if (!RunValueDialog(2, c, m_valueText) || c < 1 || c > dbf_a.field_count) return;
  CString value = Upper(m_valueText);
  bool numeric = dbf_a.field_type[c] == 'N';
  for (int r = from; r <= to; ++r) {
    CString cell = Upper(CellText(r, c));
    // Numeric columns compare whole parts only, so 12 finds 12.75; other columns match the value
    // anywhere in the cell.
    bool match = numeric ? atol(value) == atol(cell) : cell.Find(value) >= 0;
    if (match) {
      m_state.row = r;
      m_grid.EnsureRowVisible(r - 1);
      if (!m_state.blockMode) PlaceCellEditor();
      return;
    }
  }
}

// Finds the largest value above the threshold, or the smallest below it. For a maximum over 100 in
// 90, 120, 150, 150 the cursor goes to row 3: the comparison is strict, so the first of equal
// values wins. If nothing passes the threshold, the cursor stays.
static void FindExtreme(EditorCore& core, bool maximum, int c, const CString& value) {
  int N = core.RowCount();
  if (N < 1) return;
  double t;
  int candidate = 0;
  // Trim changes the string it is called on, hence the copy.
  CString v = value;
  if (v.Trim().IsEmpty()) {
    // with no threshold the first row is where the search starts
    candidate = 1;
    t = atof(core.CellText(1, c));
  } else {
    t = atof(value);
  }
  for (int r = 1; r <= N; ++r) {
    double x = atof(core.CellText(r, c));
    if (maximum ? x > t : x < t) {
      candidate = r;
      t = x;
    }
  }
  if (candidate) {
    core.State().row = candidate;
    core.Grid().EnsureRowVisible(candidate - 1);
    core.PlaceCellEditor();
  }
}

void EditorCore::FindMaximum() {
  if (!m_state.gridCreated || !CommitCell()) return;
  int c = 1;
  if (!RunValueDialog(0, c, m_valueText) || c < 1 || c > dbf_a.field_count) return;
  // The block ends first, because EndBlock may move the cursor row that FindExtreme is about to
  // set.
  if (m_state.blockMode) EndBlock();
  FindExtreme(*this, true, c, m_valueText);
}

void EditorCore::FindMinimum() {
  if (!m_state.gridCreated || !CommitCell()) return;
  int c = 1;
  if (!RunValueDialog(0, c, m_valueText) || c < 1 || c > dbf_a.field_count) return;
  if (m_state.blockMode) EndBlock();
  FindExtreme(*this, false, c, m_valueText);
}

void EditorCore::ColumnSum() {
  if (!m_state.gridCreated) return;
  int from = 1, to = RowCount();
  // Sums the block when there is one, else the whole column after storing the open edit. Blank
  // cells add 0.
  if (m_state.blockMode) {
    from = m_state.blockStart;
    to = std::min(m_state.blockEnd, RowCount());
  } else if (!CommitCell()) {
    return;
  }
  int c = 1;
  CString unused;
  double sum = 0;
  if (RunValueDialog(1, c, unused) && c >= 1 && c <= dbf_a.field_count)
    for (int r = from; r <= to; ++r) sum += atof(CellText(r, c));
  m_grid.SetMessage(Fmt("Součet: %1.2lf", sum));
}

void EditorCore::TransliterateColumn() {
  if (!m_state.gridCreated || !CommitCell()) return;
  int c = 1;
  if (!RunValueDialog(0, c, m_valueText) || c < 1 || c > dbf_a.field_count) return;
  for (int r = 1; r <= RowCount(); ++r) {
    // Transliterate rewrites the characters in place, so it gets a string of its own, and the
    // result goes back through ChangeCell. The whole column is treated, whether or not a block is
    // marked.
    std::string text = CellText(r, c).str();
    Transliterate(text.data());
    ChangeCell(r, c, CString(text));
  }
  PlaceCellEditor();
}

}  // namespace editcore
