/*
 * Merges budget sections that carry the same heading, working on a copy of the marked rows rather
 * than on the grid. The rows are read into a vector, later sections are folded into an earlier
 * equal one, runs of empty rows are shrunk, and only then are the old grid rows deleted and the
 * result inserted in their place. The cursor, the block end and dbf_a.record_count are brought
 * into line afterwards. Row numbers are 1-based for the core, 0-based for the grid and the vector.
 */
#include "tables/budget/unify.h"

#include <cstdlib>
#include <vector>

#include "dbf/dbf.h"
#include "tables/budget/budget.h"

namespace zavo {

namespace {

using Row = std::vector<CString>;

// Classifies a row by its cells: a name with a unit makes an item, a name without one a heading,
// and a negative number in B_VETA makes it neither.
struct Rows {
  std::vector<Row> rows;
  CString Text(size_t r, BudgetColumn c) const {
    // Index 0 means the budget has no such column, which then reads as blank.
    int col = BudgetColumns[c];
    return col && col < (int)rows[r].size() ? rows[r][col].Left(64) : CString();
  }
  long Veta(size_t r) const { return std::atol(Text(r, B_VETA)); }
  bool Word(size_t r, BudgetColumn c) const { return !IsBlank(Text(r, c)); }
  bool Heading(size_t r) const { return !Word(r, B_MJ) && Word(r, B_NAZEV) && Veta(r) >= 0; }
  bool Item(size_t r) const { return Word(r, B_MJ) && Word(r, B_NAZEV) && Veta(r) >= 0; }
  bool Empty(size_t r) const { return Veta(r) == 0 && !Word(r, B_NAZEV); }
  CString Name(size_t r) const {
    CString s = Text(r, B_NAZEV);
    s.TrimRight();
    return s;
  }
};

// Case is ignored for the letters a-z only.
bool SameAscii(const CString& a, const CString& b) {
  if (a.GetLength() != b.GetLength()) return false;
  for (int i = 0; i < a.GetLength(); ++i) {
    unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
    if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool EqualHeadings(const Rows& t, size_t a, size_t b) {
  long v = t.Veta(a);
  // A nonzero number alone decides; names count only when both numbers are 0.
  return v != 0 ? t.Veta(b) == v : (t.Veta(b) == 0 && SameAscii(t.Name(a), t.Name(b)));
}

bool EqualItems(const Rows& t, size_t a, size_t b) { return t.Veta(a) == t.Veta(b) && SameAscii(t.Name(a), t.Name(b)); }

// The items of heading h: the first run of consecutive items after it,
// never past the next heading. Empty range (first > last) when it has none.
void Section(const Rows& t, size_t h, size_t& first, size_t& last) {
  size_t r = h + 1;
  while (r < t.rows.size() && !t.Item(r) && !t.Heading(r)) ++r;
  first = r;
  if (r >= t.rows.size() || !t.Item(r)) {
    // h + 1 is at least 1, so this cannot wrap below zero.
    last = first - 1;
    return;
  }
  while (r + 1 < t.rows.size() && t.Item(r + 1)) ++r;
  last = r;
}

void AddQuantity(Rows& t, size_t target, size_t source) {
  int c = BudgetColumns[B_POCET];
  if (!c) return;
  char text[64];
  FormatAmount(std::atof(t.Text(target, B_POCET)) + std::atof(t.Text(source, B_POCET)), text);
  t.rows[target][c] = text;
}

}  // namespace

int UnifySections(editcore::EditorCore& core, int first, int last) {
  if (first < 1) first = 1;
  if (last > core.RowCount()) last = core.RowCount();
  if (last < first) return 0;
  int columns = dbf_a.field_count;
  Rows t;
  for (int r = first; r <= last; ++r) {
    Row row(columns + 1);
    for (int c = 0; c <= columns; ++c) row[c] = core.CellText(r, c);
    t.rows.push_back(row);
  }
  for (size_t h1 = 0; h1 < t.rows.size(); ++h1) {
    if (!t.Heading(h1)) continue;
    for (size_t h2 = h1 + 1; h2 < t.rows.size(); ++h2) {
      if (!t.Heading(h2) || !EqualHeadings(t, h1, h2)) continue;
      size_t f1, l1, f2, l2;
      Section(t, h1, f1, l1);
      Section(t, h2, f2, l2);
      // A heading without items of its own merges nothing.
      if (f1 > l1 || f2 > l2 || l1 >= h2) continue;
      std::vector<Row> moved;
      for (size_t s = f2; s <= l2; ++s) {
        size_t m = f1;
        while (m <= l1 && !EqualItems(t, m, s)) ++m;
        if (m <= l1) {
          AddQuantity(t, m, s);
        } else {
          // Appended under the first section; a later equal item of the
          // second section adds to this copy.
          t.rows.insert(t.rows.begin() + (long)l1 + 1, t.rows[s]);
          // The insertion pushed everything behind l1 down by one, so the second section's bounds
          // and s move along; the loop's own step then reaches the next source row.
          ++l1, ++h2, ++f2, ++l2, ++s;
        }
      }
      t.rows.erase(t.rows.begin() + (long)h2, t.rows.begin() + (long)l2 + 1);
      --h2;  // the next row now stands at h2
    }
  }
  for (size_t s = 1; s < t.rows.size();)
    if (t.Empty(s) && t.Empty(s - 1))
      t.rows.erase(t.rows.begin() + (long)s);
    else
      ++s;
  int removed = (last - first + 1) - (int)t.rows.size();
  editcore::GridModel& grid = core.Grid();
  // Bottom up, so the numbers of the rows still to go stay valid.
  for (int r = last; r >= first; --r) grid.DeleteRow(r - 1);
  for (size_t i = 0; i < t.rows.size(); ++i) {
    int r = first + (int)i;
    grid.InsertRow(r - 1);
    for (int c = 0; c <= columns; ++c) core.SetCellText(r, c, t.rows[i][c]);
  }
  dbf_a.record_count = core.RowCount();
  editcore::EditorState& st = core.State();
  // With rows 3 to 10 as the block and 2 removed, the end moves from 10 to 8.
  if (st.blockEnd >= first) st.blockEnd = std::max(first, st.blockEnd - removed);
  if (st.row > core.RowCount()) st.row = core.RowCount();
  if (removed || !t.rows.empty()) st.changed = true;
  return removed;
}

}  // namespace zavo
