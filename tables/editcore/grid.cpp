/*
 * Keeps a table of texts in memory, together with its scroll position, row marks, one cell editor
 * and two status texts. Rows and columns count from 0. Titles, widths and alignments lie in
 * parallel vectors that change together with the cells of every row, so one column index fits them
 * all. Cell reads outside the table give an empty text and cell writes there do nothing, while
 * insert positions are clamped to the nearest end.
 */
#include "tables/editcore/grid.h"

namespace editcore {

CString MemoryGrid::Text(int row, int col) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= (int)m_rows[(size_t)row].cells.size()) return CString();
  return m_rows[(size_t)row].cells[(size_t)col];
}

void MemoryGrid::SetText(int row, int col, const CString& text) {
  // Checked against ColumnCount() and not the row's own size, so every row must hold a cell for
  // each column.
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColumnCount()) return;
  m_rows[(size_t)row].cells[(size_t)col] = text;
}

void GridModel::AppendRows(int count, const std::function<const char*(int row, int col)>& text) {
  // Taken before the loop because each insert raises RowCount(). With 5 rows present, the
  // callback's row 0 lands in row 5.
  const int first = RowCount(), columns = ColumnCount();
  for (int r = 0; r < count; ++r) {
    InsertRow(first + r);
    for (int c = 0; c < columns; ++c) {
      const char* s = text(r, c);
      // A null or empty text leaves the new cell as InsertRow made it.
      if (s && *s) SetText(first + r, c, s);
    }
  }
}

void MemoryGrid::InsertRow(int row) {
  if (row < 0) row = 0;
  if (row > RowCount()) row = RowCount();
  Row r;
  r.cells.resize((size_t)ColumnCount());
  m_rows.insert(m_rows.begin() + row, std::move(r));
}

void MemoryGrid::DeleteRow(int row) {
  if (row >= 0 && row < RowCount()) m_rows.erase(m_rows.begin() + row);
}

void MemoryGrid::InsertColumn(int col, const CString& title, bool rightAligned, int width) {
  if (col < 0) col = 0;
  if (col > ColumnCount()) col = ColumnCount();
  m_titles.insert(m_titles.begin() + col, title);
  m_widths.insert(m_widths.begin() + col, width);
  m_right.insert(m_right.begin() + col, rightAligned);
  for (Row& r : m_rows) r.cells.insert(r.cells.begin() + col, CString());
}

void MemoryGrid::DeleteColumn(int col) {
  if (col < 0 || col >= ColumnCount()) return;
  m_titles.erase(m_titles.begin() + col);
  m_widths.erase(m_widths.begin() + col);
  m_right.erase(m_right.begin() + col);
  for (Row& r : m_rows) r.cells.erase(r.cells.begin() + col);
}

void MemoryGrid::DeleteAllColumns() {
  m_titles.clear();
  m_widths.clear();
  m_right.clear();
  // The rows themselves stay, without cells, so the row count does not change.
  for (Row& r : m_rows) r.cells.clear();
}

void MemoryGrid::SetColumn(int col, const CString& title, int width) {
  if (col < 0 || col >= ColumnCount()) return;
  m_titles[(size_t)col] = title;
  m_widths[(size_t)col] = width;
}

CString MemoryGrid::ColumnTitle(int col) const {
  return col >= 0 && col < ColumnCount() ? m_titles[(size_t)col] : CString();
}
int MemoryGrid::ColumnWidth(int col) const { return col >= 0 && col < ColumnCount() ? m_widths[(size_t)col] : 0; }
bool MemoryGrid::ColumnRightAligned(int col) const {
  return col >= 0 && col < ColumnCount() && m_right[(size_t)col];
}

bool MemoryGrid::EnsureRowVisible(int row) {
  if (row < 0 || row >= RowCount()) return false;
  if (row < m_top) m_top = row;
  // Scrolls just far enough to make the row the last one shown: with 10 rows per page, row 12
  // gives top 3.
  if (row >= m_top + m_rowsPerPage) m_top = row - m_rowsPerPage + 1;
  return true;
}

void MemoryGrid::SetRowMarked(int row, bool marked) {
  if (row >= 0 && row < RowCount()) m_rows[(size_t)row].marked = marked;
}
bool MemoryGrid::RowMarked(int row) const { return row >= 0 && row < RowCount() && m_rows[(size_t)row].marked; }

void MemoryGrid::PlaceEditor(int row, int col, const CString& text, int limit) {
  EnsureRowVisible(row);
  m_editorRow = row;
  m_editorCol = col;
  m_limit = limit;
  // A limit of 0 or less means no limit.
  m_editor = limit > 0 && text.GetLength() > limit ? text.Left(limit) : text;
}

void MemoryGrid::SetStatus(const CString& rowPane, const CString& message) {
  m_rowPane = rowPane;
  m_message = message;
}

void MemoryGrid::Type(const CString& text) {
  // Replaces the whole editor text, cut to the limit set by the last PlaceEditor; the cell itself
  // is not written.
  m_editor = m_limit > 0 && text.GetLength() > m_limit ? text.Left(m_limit) : text;
}

}  // namespace editcore
