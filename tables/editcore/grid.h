// The grid the editor core works on: rows of cell texts under titled
// columns, the edit laid over the current cell and the status panes. The
// program's list control (CGridListCtrl) is one grid; MemoryGrid keeps the
// same texts without a window, for batch work and for checking commands.
//
// Rows are 0-based here; column 0 is the hidden label column (its text marks
// a deleted record), columns 1 .. n are the table's fields.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/cstring.h"

namespace editcore {

class GridModel {
 public:
  virtual ~GridModel() = default;

  virtual int RowCount() const = 0;
  virtual int ColumnCount() const = 0;  // label column included
  virtual CString Text(int row, int col) const = 0;
  virtual void SetText(int row, int col, const CString& text) = 0;
  virtual void InsertRow(int row) = 0;  // every text empty
  // Appends count rows, the text of each cell from text(row, col) (row 0 the
  // first new one; null or empty leaves the cell empty).
  virtual void AppendRows(int count, const std::function<const char*(int row, int col)>& text);
  virtual void DeleteRow(int row) = 0;
  virtual void DeleteAllRows() = 0;
  virtual void InsertColumn(int col, const CString& title, bool rightAligned, int width) = 0;
  virtual void DeleteColumn(int col) = 0;
  virtual void DeleteAllColumns() = 0;
  virtual void SetColumn(int col, const CString& title, int width) = 0;
  virtual CString ColumnTitle(int col) const = 0;
  virtual int ColumnWidth(int col) const = 0;

  // Pixels per character of column widths.
  virtual int CharUnit() const = 0;
  virtual int RowsPerPage() const = 0;
  virtual int TopRow() const = 0;
  // Scrolls the row into view; false when the grid could not show it.
  virtual bool EnsureRowVisible(int row) = 0;
  // Marks a row as part of the shown block (or clears the mark).
  virtual void SetRowMarked(int row, bool marked) = 0;
  virtual bool RowMarked(int row) const = 0;
  virtual void RedrawRows() = 0;

  // The edit over the current cell.
  virtual CString EditorText() const = 0;
  // Lays the edit over (row, col) with the text and the length limit, its
  // text selected so that typing replaces it, and gives it the focus
  // (scrolling the cell into view first).
  virtual void PlaceEditor(int row, int col, const CString& text, int limit) = 0;
  virtual void ShowEditor(bool show) = 0;
  virtual bool EditorVisible() const = 0;

  virtual void SetStatus(const CString& rowPane, const CString& message) = 0;
  virtual void SetMessage(const CString& message) = 0;
  virtual void BeginWait() {}
  virtual void EndWait() {}
};

// A grid without a window.
class MemoryGrid : public GridModel {
 public:
  int RowCount() const override { return (int)m_rows.size(); }
  int ColumnCount() const override { return (int)m_titles.size(); }
  CString Text(int row, int col) const override;
  void SetText(int row, int col, const CString& text) override;
  void InsertRow(int row) override;
  void DeleteRow(int row) override;
  void DeleteAllRows() override { m_rows.clear(); }
  void InsertColumn(int col, const CString& title, bool rightAligned, int width) override;
  void DeleteColumn(int col) override;
  void DeleteAllColumns() override;
  void SetColumn(int col, const CString& title, int width) override;
  CString ColumnTitle(int col) const override;
  int ColumnWidth(int col) const override;
  bool ColumnRightAligned(int col) const;

  int CharUnit() const override { return m_charUnit; }
  int RowsPerPage() const override { return m_rowsPerPage; }
  int TopRow() const override { return m_top; }
  bool EnsureRowVisible(int row) override;
  void SetRowMarked(int row, bool marked) override;
  bool RowMarked(int row) const override;
  void RedrawRows() override {}

  CString EditorText() const override { return m_editor; }
  void PlaceEditor(int row, int col, const CString& text, int limit) override;
  void ShowEditor(bool show) override { m_editorVisible = show; }
  bool EditorVisible() const override { return m_editorVisible; }
  void SetStatus(const CString& rowPane, const CString& message) override;
  void SetMessage(const CString& message) override { m_message = message; }

  // What a user does and sees.
  void Type(const CString& text);  // into the edit, cut at its limit
  const CString& RowPane() const { return m_rowPane; }
  const CString& Message() const { return m_message; }
  int EditorRow() const { return m_editorRow; }
  int EditorCol() const { return m_editorCol; }
  int EditorLimit() const { return m_limit; }
  void SetRowsPerPage(int rows) { m_rowsPerPage = rows; }
  void SetTopRow(int row) { m_top = row; }

 private:
  struct Row {
    std::vector<CString> cells;
    bool marked = false;
  };
  std::vector<Row> m_rows;
  std::vector<CString> m_titles;
  std::vector<int> m_widths;
  std::vector<bool> m_right;
  int m_charUnit = 8;
  int m_rowsPerPage = 20;
  int m_top = 0;
  CString m_editor;
  int m_editorRow = -1, m_editorCol = -1, m_limit = 0;
  bool m_editorVisible = false;
  CString m_rowPane, m_message;
};

}  // namespace editcore
