// The editor core shared by the table editor and the budget editor: one
// dBASE III table in a grid, the cursor and the block, opening and saving
// with the lock file, the cursor and row and column commands, the clipboard
// file, column arithmetic, sorting and finding.
//
// The table's layout is slot A of the program's build of the table library
// (dbf_a); between open and save the grid's texts are the only copy of the
// records. Rows and columns are 1-based here.
#pragma once

#include <memory>
#include <vector>

#include "dbf/dbf.h"
#include "platform/base/atomicfile.h"
#include "platform/base/keyfile.h"
#include "platform/base/cstring.h"
#include "platform/base/msgbox.h"
#include "tables/editcore/grid.h"
#include "tables/editcore/program.h"

namespace editcore {

// Asked when Find reaches the end of the table.
inline constexpr const char* kFindFromTop = "Hledání došlo na konec tabulky.\nPokračovat od začátku ?";

// The label text of a row that holds a record marked deleted.
inline constexpr const char* kDeletedMark = "*";

struct EditorState {
  int row = 1;
  int col = 1;
  int blockStart = 1;
  int blockEnd = 0;  // the block is empty while end < start
  bool blockMode = false;
  bool gridCreated = false;
  int charUnit = 0;
  int lastVScroll = 0;
  CString tablePath;
  CString lockPath;
  bool noSaveRights = false;
  bool holdsLock = false;  // the lock file at lockPath was made by this program
  bool changed = false;    // the grid differs from the table last read or written
  // The file as it was read or last written here: a save checks that no
  // other program has written it since.
  FileStamp tableStamp;
  // Shown in the status pane in place of "Připraven" until the next open.
  CString note;
};

// A layout of the table's shape: the block of the clipboard file, or the
// layout set aside while another table occupies slot A.
struct SourceLayout {
  int fieldCount = 0;
  int recordCount = 0;
  int recordLength = 0;
  struct Field {
    CString name;
    char type = 'C';
    int width = 0;
    int decimals = 0;
    int offset = 0;
    CString value;
  };
  std::vector<Field> fields;  // fields[0] unused, as in the library's slots
};

// What the column dialog edits.
struct ColumnDef {
  CString name;
  char type = 'C';
  int width = 0;
  int decimals = 0;
};

// Column dialog checks: "" when the values may be taken, else the warning.
CString CheckColumnDef(const ColumnDef& def, int maxWidth);

// The 30 Czech letters of code page 1250 into plain ones, in the first
// min(length, 4096) characters; returns how many characters were looked at.
int Transliterate(char* text);

// dbf_a's layout into a SourceLayout and back.
void SaveLayout(SourceLayout& out);
void RestoreLayout(const SourceLayout& in);
// Field 1 at offset 0, each next one after the previous; record length one
// byte more than the widths.
void RecomputeOffsets();

// The clipboard file both editors share.
CString ClipboardPath();

// What a program adds to the core's table files: the budget editor keeps its
// coefficients in a last record that the grid never shows.
class TableHooks {
 public:
  virtual ~TableHooks() = default;
  // The header of a table to open is in dbf_a: false refuses the table (the
  // hook has said why) and nothing changes.
  virtual bool AcceptLayout() { return true; }
  // The records read, before they fill the grid; layout is a copy of dbf_a's.
  virtual void RecordsRead(SourceLayout& /*layout*/, std::vector<std::vector<CString>>& /*rows*/,
                           std::vector<bool>& /*deleted*/) {}
  // Records written after the grid's rows: their count, and each one's
  // values into dbf_a's value texts.
  virtual int TrailingRecords() const { return 0; }
  virtual void TrailingValues(int /*i*/) {}
};

class EditorCore {
 public:
  explicit EditorCore(GridModel& grid);
  virtual ~EditorCore();
  EditorCore(const EditorCore&) = delete;
  EditorCore& operator=(const EditorCore&) = delete;

  EditorState& State() { return m_state; }
  const EditorState& State() const { return m_state; }
  GridModel& Grid() { return m_grid; }
  int RowCount() const { return m_grid.RowCount(); }
  void SetHooks(TableHooks* hooks) { m_hooks = hooks; }
  // Column hints of the table editor (1 .. 64), shown in the message pane.
  CString hints[DBF_MAX_FIELDS + 1];

  // Cells.
  // The edit's text formatted into the current cell; false (and a message)
  // when a number does not fit its field, and then the cell keeps its text.
  bool CommitCell();
  void PlaceCellEditor();
  // The text formatted to column c's width and decimals; false when a
  // number is wider than the field (the text is then left unchanged).
  static bool FormatCell(CString& text, int c);
  // Whether `text` is a number a numeric field takes (blanks around it, a
  // sign, digits with one decimal point or comma; empty for no value); on
  // success it becomes that number's text with a point.
  static bool NumberText(CString& text);
  void RowToValues(int r);
  void ValuesToRow(int r);
  void InsertEmptyRow(int r);
  CString CellText(int r, int c) const { return m_grid.Text(r - 1, c); }
  void SetCellText(int r, int c, const CString& text) { m_grid.SetText(r - 1, c, text); }
  bool RowDeleted(int r) const { return m_grid.Text(r - 1, 0) == kDeletedMark; }

  // Open and save.
  bool OpenTable(LPCTSTR path);
  // Save of the Save command: true when the table is on disk as shown.
  bool Save();
  bool SaveAs(LPCTSTR path);
  int SaveTable();
  // Before the grid's table is dropped (another open, close): asks when
  // there are unsaved changes; false when the user cancels or a wanted save
  // failed. A table held without save rights is offered Save As.
  bool QueryDropChanges(HWND owner = nullptr);
  // Held by another living program: a key file whose holder is gone is not.
  bool LockedElsewhere(const CString& lockPath) const;
  // Deletes the lock file this program made.
  void ReleaseTable();
  // The program is being ended from outside (SIGTERM, the session's end):
  // unsaved changes go to the table's recovery copy, never over the table,
  // and the lock is let go. Asks nothing.
  void KeepForSessionEnd();
  bool HasTable() const { return m_state.gridCreated && !m_state.tablePath.IsEmpty(); }

  // Cursor, rows and columns.
  void NextCell();      // Tab, Enter
  void PreviousCell();  // Shift+Tab, Left at the start of the edit
  void NextRow();       // Down
  void PreviousRow();   // Up
  void Escape();
  // F2: the current cell entered again, what was typed committed and its text selected.
  void EnterCell();
  void PageDown();
  void PageUp();
  void LastRow();
  void FirstRow();
  void InsertRow();
  void DeleteRow();
  void InsertColumn();
  void ModifyColumn();
  void DeleteColumn();
  void MoveTo(int row, int col);  // a click on a cell

  // Blocks and the clipboard file.
  void BeginBlock();
  void EndBlockCommand();
  void ToggleBlock();
  void ExtendBlock();
  void ShrinkBlock();
  void ExtendBlockPage();
  void ShrinkBlockPage();
  void HighlightRow(int r);
  void UnhighlightRow(int r);
  void HighlightBlock();
  void EndBlock();
  void Copy();
  void Cut();
  void Paste();
  bool CanCopy() const { return m_state.blockMode; }
  bool CanPaste() const;
  bool WriteClipboardFile(bool withRows);
  bool PasteClipboardFile(bool withRows);

  // Column commands over the block and the table.
  enum class Arith { Plus, Less, Multiply, Divide, Constant, Numbering };
  void ColumnArithmetic(Arith op);
  void Sort(bool ascending);
  // Sorts the block's rows by column c; rows with equal keys keep their order.
  void SortBlock(bool ascending, int c);
  void FindText();
  // Search from the cell right of the current one; true when found (the
  // cursor then stands on it).
  bool FindNext(const CString& text);
  bool FindNextText(const CString& text, int& row, int& col) const;
  void FindInColumn();
  void FindMaximum();
  void FindMinimum();
  void ColumnSum();
  void TransliterateColumn();

  // Messages with the program's captions.
  int Error(const CString& text, UINT icon = MB_ICONEXCLAMATION) const;
  int Ask(const CString& text, UINT buttons, HWND owner = nullptr) const;

 protected:
  // What the program asks of its user; the document answers with dialogs.
  virtual bool ChooseSavePath(CString& path);
  virtual bool RunColumnDialog(ColumnDef& def, bool forInsert);
  // mode 1: column only; 0 and 2: column and value. column is 1-based.
  virtual bool RunValueDialog(int mode, int& column, CString& value);
  // The find dialog: shows it with the last text; its find-next presses
  // come back through FindNext.
  virtual void ShowFindDialog(const CString& lastText);
  virtual void OnFound() {}
  virtual void OnTableChanged() {}

  bool RequireBlock() const;
  void ChangeCell(int r, int c, const CString& text);
  void MarkChanged() { m_state.changed = true; }
  // The table's lock for this program: made, or taken over from a program
  // that died (with a note in the status pane); null when another living
  // program holds it or it cannot be made.
  std::unique_ptr<CKeyFile> TakeLock(const CString& lockPath);
  void FillGrid(const SourceLayout& layout, const std::vector<std::vector<CString>>& rows,
                const std::vector<bool>& deleted);

  // The table's records as the grid holds them into the file at path; false
  // on failure (with its message when `say`). With `say`, a number that its
  // field cannot hold at all fails the write (m_unfitNumber) and the cursor
  // goes to its cell.
  bool WriteTableFile(const CString& path, bool say);

  GridModel& m_grid;
  TableHooks* m_hooks = nullptr;
  int m_sessionEnd = 0;
  bool m_unfitNumber = false;  // the last write met a number too wide for its field
  std::unique_ptr<CKeyFile> m_key;
  EditorState m_state;
  CString m_findText;
  CString m_valueText;
};

// After a table's header: the records to read from the stream, which are
// what the file holds, at most what the header claims. A header that claims
// more is said in a message box with the program's caption.
int RecordsToRead(LPCTSTR path, FILE* stream, int claimed, int recordLength);

// The lock file of a table: its folder and name with ".key".
CString LockPathOf(LPCTSTR tablePath);
// Where the unsaved changes of a program ended from outside are kept: beside
// the table, under its name with ".obnova" added.
CString RecoveryPathOf(LPCTSTR tablePath);

}  // namespace editcore
