/*
 * Edits one table in a grid: it reads the file, moves a single cell editor over the cells, changes
 * rows and columns, and writes the table back. Cell texts live in the grid, the column layout
 * lives in the shared dbf_a, and the cursor, lock, file stamp and changed flag live in m_state. A
 * typed text reaches the grid through CommitCell, and PlaceCellEditor then shows the cell under
 * the new cursor position. Cursor rows and columns count from 1, while grid rows count from 0. A
 * lock file and the stamp taken at reading keep a save from overwriting another program's work.
 */
#include "tables/editcore/editcore.h"
#include "tables/editcore/text_p.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/sessionend.h"
#include "platform/base/winfile.h"

namespace editcore {

namespace detail {
// The arguments go through a C variable argument list, so a CString has to be passed as
// GetString().
CString Fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  CString s;
  s.FormatV(format, args);
  va_end(args);
  return s;
}

CString CannotWrite(const CString& path, int error) {
  return Fmt("Soubor %s nelze zapsat: %s !", path.GetString(),
             WriteFailureReason(path, error, TextLanguage::Czech).GetString());
}
}  // namespace detail

using detail::Fmt;

namespace {

const EditorProgram& P() { return ThisProgram(); }

bool IsNumericType(char t) { return t == 'N'; }

bool ValidName(const CString& name) {
  // One byte of DBF_NAME_SIZE is kept for the terminating zero.
  if (name.GetLength() < 1 || name.GetLength() > DBF_NAME_SIZE - 1) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    char ch = name[i];
    bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
    if (!ok) return false;
  }
  return true;
}

CString LockExplanation(const CString& lock) {
  return Fmt("\n\nZámek: %s\nNepracuje-li s tabulkou žádný program, zůstal zámek po jeho havárii a lze jej smazat.",
             lock.GetString());
}

}  // namespace

CString LockPathOf(LPCTSTR tablePath) { return KeyPathOf(tablePath); }

CString RecoveryPathOf(LPCTSTR tablePath) { return RecoveryCopyPath(tablePath); }

int RecordsToRead(LPCTSTR path, FILE* stream, int claimed, int recordLength) {
  return dbf_records_to_read(stream, path, claimed, recordLength, nullptr, P().errorCaption,
                             "Hlavička tabulky %s uvádí %d záznamů, soubor jich obsahuje jen %d.\nČte se jen těchto %d záznamů.");
}

CString ClipboardPath() { return PathJoin(GetUserFolder(), "sornclip.tmp"); }

// An empty result means the definition is valid. The tests run in order and the first failure is
// the one reported. Decimals must stay below the width: width 5 takes 4 decimals but not 5.
CString CheckColumnDef(const ColumnDef& s, int maxWidth) {
  if (s.width < 1) return "Šířka sloupce musí být alespoň 1 !";
  if (s.width > maxWidth) return Fmt("Šířka sloupce může být nejvýše %d !", maxWidth);
  if (s.decimals < 0 || s.decimals >= s.width) return "Počet des. míst musí být menší než šířka !";
  if (s.type != 'C' && s.type != 'D' && s.type != 'N') return "Chybný druh sloupce !";
  if (!ValidName(s.name)) return "Název sloupce musí mít 1 až 10 znaků z písmen, číslic a '_' !";
  return CString();
}

int Transliterate(char* text) {
  // The two tables are paired by position, so an entry added to one needs its partner at the same
  // place in the other. Bytes not listed here stay as they are.
  static const unsigned char from[] = {138, 141, 142, 154, 157, 158, 193, 216, 218, 249, 200, 201, 204, 205, 207,
                                       210, 211, 217, 221, 250, 225, 232, 233, 236, 237, 239, 242, 243, 248, 253};
  static const char to[] = "STZstzARUuCEEIDNOUYuacee" "idnory";
  // At most 4096 bytes are converted and the rest is left alone. The result is the number of bytes
  // examined, not the number replaced.
  int n = (int)std::min<size_t>(strlen(text), 4096);
  for (int i = 0; i < n; ++i) {
    const unsigned char* hit = (const unsigned char*)memchr(from, (unsigned char)text[i], sizeof from);
    if (hit) text[i] = to[hit - from];
  }
  return n;
}

// Copies the layout and current values out of dbf_a. OpenTable uses one such copy to go back to
// the old table and another to fill the grid.
void SaveLayout(SourceLayout& out) {
  out.fieldCount = dbf_a.field_count;
  out.recordCount = dbf_a.record_count;
  out.recordLength = dbf_a.record_length;
  // Slot 0 stays unused so that the indexes equal those of dbf_a.
  out.fields.assign((size_t)std::max(0, dbf_a.field_count) + 1, SourceLayout::Field());
  for (int i = 1; i <= dbf_a.field_count; ++i) {
    SourceLayout::Field& f = out.fields[(size_t)i];
    f.name = dbf_a.field_name[i];
    f.type = dbf_a.field_type[i];
    f.width = dbf_a.field_length[i];
    f.decimals = dbf_a.field_decimals[i];
    f.offset = dbf_a.field_offset[i];
    f.value = dbf_a.value[i];
  }
}

// Puts a layout taken by SaveLayout back after reading a header has overwritten dbf_a. Entries
// above the restored field count are not cleared.
void RestoreLayout(const SourceLayout& in) {
  dbf_a.field_count = in.fieldCount;
  dbf_a.record_count = in.recordCount;
  dbf_a.record_length = in.recordLength;
  for (int i = 1; i <= in.fieldCount && i <= DBF_MAX_FIELDS; ++i) {
    const SourceLayout::Field& f = in.fields[(size_t)i];
    snprintf(dbf_a.field_name[i], DBF_NAME_SIZE, "%s", f.name.GetString());
    dbf_a.field_type[i] = f.type;
    dbf_a.field_length[i] = f.width;
    dbf_a.field_decimals[i] = f.decimals;
    dbf_a.field_offset[i] = f.offset;
    snprintf(dbf_a.value[i], DBF_VALUE_SIZE, "%s", f.value.GetString());
  }
}

// Has to run after a change in the number or widths of the fields. Widths 10, 8 and 6 give offsets
// 0, 10 and 18 and a record length of 25; the extra byte is the deletion mark at the front of the
// record, which the offsets do not count.
void RecomputeOffsets() {
  int offset = 0;
  for (int i = 1; i <= dbf_a.field_count; ++i) {
    dbf_a.field_offset[i] = offset;
    offset += dbf_a.field_length[i];
  }
  dbf_a.record_length = offset + 1;
}

// ---------------------------------------------------------------- cells

EditorCore::EditorCore(GridModel& grid) : m_grid(grid) {
  // The handler captures this, so the destructor must remove it or it could be called on a
  // destroyed object.
  m_sessionEnd = AddSessionEndHandler([this] { KeepForSessionEnd(); });
}

EditorCore::~EditorCore() { RemoveSessionEndHandler(m_sessionEnd); }

// Puts unsaved changes into the recovery copy without asking or showing a message, and leaves the
// table itself untouched. OpenTable offers the copy the next time that table is opened.
void EditorCore::KeepForSessionEnd() {
  if (!HasTable()) return;
  // What is typed into the cell counts as an edit; a number that does not
  // fit stays out, as it would at a commit.
  int r = m_state.row, c = m_state.col;
  if (!m_state.blockMode && r >= 1 && r <= RowCount() && c >= 1 && c <= dbf_a.field_count && m_grid.EditorVisible()) {
    CString text = m_grid.EditorText();
    if (FormatCell(text, c)) ChangeCell(r, c, text);
  }
  if (m_state.changed) WriteTableFile(RecoveryPathOf(m_state.tablePath), false);
  // The lock is given up only after the copy is written.
  ReleaseTable();
}

int EditorCore::Error(const CString& text, UINT icon) const {
  return MessageBox(nullptr, text, P().errorCaption, MB_OK | icon);
}

int EditorCore::Ask(const CString& text, UINT buttons, HWND owner) const {
  return MessageBox(owner, text, P().questionCaption, buttons | MB_ICONQUESTION);
}

// Brings a text to the exact form of its field. With width 6 and 2 decimals "12.5" becomes "
// 12.50", while "12345" would need the 8 characters of "12345.00" and is refused with the text
// unchanged. Other types are padded on the right or cut to the width. A column outside the table
// leaves the text alone and counts as success.
bool EditorCore::FormatCell(CString& text, int c) {
  if (c < 1 || c > dbf_a.field_count) return true;
  int w = dbf_a.field_length[c];
  CString out;
  if (IsNumericType(dbf_a.field_type[c])) {
    // atof yields 0 for a text without a number, which is why CommitCell runs NumberText first. An
    // empty entry passes there and is stored as 0.
    out.Format("%*.*f", w, dbf_a.field_decimals[c], atof(text));
    if (out.GetLength() > w) return false;
  } else {
    out.Format("%-*.*s", w, w, text.GetString());
  }
  text = out;
  return true;
}

// Accepts an optional sign, digits and one decimal point, and rewrites the caller's text only on
// success. "1,5" becomes "1.5"; "1.234,5" already has a point, so its comma stays and the text is
// refused. An exponent such as "1e5" is refused too.
bool EditorCore::NumberText(CString& text) {
  CString t = text;
  t.Trim();
  // The table library reads a decimal comma as the point.
  const int comma = t.Find(',');
  if (comma >= 0 && t.Find('.') < 0) t.SetAt(comma, '.');
  const char* p = t;
  if (*p == '+' || *p == '-') ++p;
  int digits = 0, points = 0;
  for (; *p; ++p) {
    if (*p >= '0' && *p <= '9')
      ++digits;
    else if (*p == '.' && ++points == 1)
      continue;
    else
      return false;
  }
  // A lone sign or point is no number, but an empty text is allowed.
  if (digits == 0 && !t.IsEmpty()) return false;
  text = t;
  return true;
}

// True means the cursor may leave the cell, also when there was nothing to commit. False means a
// message has been shown and the caller must stay on the cell and drop its action.
bool EditorCore::CommitCell() {
  if (m_state.blockMode || !m_state.gridCreated) return true;
  int r = m_state.row, c = m_state.col;
  if (r < 1 || r > RowCount() || c < 1 || c > dbf_a.field_count) return true;
  CString text = m_grid.EditorText();
  // A number the table held that its field takes only with fewer decimals (or
  // not at all) is no entry while nobody changed it: it stays as it is, and a
  // save keeps it or says why it cannot. A text that is no number is refused
  // even so, as it always was.
  auto untouched = [&] {
    CString typed = m_grid.EditorText(), held = CellText(r, c);
    return typed.Trim() == held.Trim();
  };
  if (IsNumericType(dbf_a.field_type[c]) && !NumberText(text)) {
    CString typed = m_grid.EditorText();
    Error(Fmt("Text '%s' není číslo, do číselného sloupce %s jej nelze zapsat !", typed.Trim().GetString(),
              dbf_a.field_name[c]));
    return false;
  }
  if (!FormatCell(text, c)) {
    // For example, a stored "12345" in a field of width 6 with 2 decimals formats to 8 characters.
    // Unless it was edited, the cursor may pass over it and the grid keeps the old text.
    if (untouched()) return true;
    CString typed = m_grid.EditorText();
    Error(Fmt("Číslo %s se do sloupce %s nevejde (šířka %d, %d des. míst) !", typed.Trim().GetString(),
              dbf_a.field_name[c], dbf_a.field_length[c], dbf_a.field_decimals[c]));
    return false;
  }
  ChangeCell(r, c, text);
  return true;
}

void EditorCore::ChangeCell(int r, int c, const CString& text) {
  CString old = CellText(r, c);
  if (old != text) {
    // The old text is compared in its formatted form as well, so a mere difference in padding or
    // decimals is no change: "12.5" replaced by " 12.50" leaves the table unmarked, though the new
    // form is still stored.
    CString was = old;
    if (!FormatCell(was, c) || was != text) MarkChanged();
  }
  SetCellText(r, c, text);
}

// Forces the cursor into the table, refreshes the status line and loads the stored text of the
// cell into the editor. Whatever was typed and not committed is lost, so callers that want to keep
// it run CommitCell first.
void EditorCore::PlaceCellEditor() {
  if (!m_state.gridCreated) return;
  int n = dbf_a.field_count, N = RowCount();
  // The upper limit is applied before the lower one, so a table without columns ends with column 1
  // rather than 0. The row limits give the same result for an empty table.
  if (m_state.col > n) m_state.col = n;
  if (m_state.col < 1) m_state.col = 1;
  if (m_state.row > N) m_state.row = std::max(N, 1);
  if (m_state.row < 1) m_state.row = 1;
  int r = m_state.row, c = m_state.col;
  // Later assignments win: the deletion message overrides a column hint, and the hint overrides
  // the note left by opening.
  CString message = m_state.note.IsEmpty() ? CString("Připraven") : m_state.note;
  if (!P().budget && c <= n && !hints[c].IsEmpty()) message = hints[c];
  if (N >= 1 && RowDeleted(r)) message = "Záznam je označen jako smazaný";
  m_grid.SetStatus(Fmt("%d/%d", r, N), message);
  if (N < 1 || n < 1) {
    // no row yet: the edit waits until Down or Insert Row makes one
    m_grid.ShowEditor(false);
    return;
  }
  // In block mode the status is refreshed but the editor stays where it is.
  if (m_state.blockMode) return;
  CString text = CellText(r, c);
  // Numbers are stored right-aligned, so both ends are trimmed. In other columns leading blanks
  // belong to the value and only the padding at the end goes.
  if (IsNumericType(dbf_a.field_type[c]))
    text.Trim();
  else
    text.TrimRight();
  // both editors select the text: a click into a budget cell followed by
  // digits would otherwise append them to the old quantity
  m_grid.PlaceEditor(r - 1, c, text, dbf_a.field_length[c]);
  m_grid.ShowEditor(true);
}

// Loads a grid row into dbf_a.value, from where WriteTableFile formats the record. A text longer
// than the buffer is cut.
void EditorCore::RowToValues(int r) {
  for (int i = 1; i <= dbf_a.field_count; ++i)
    snprintf(dbf_a.value[i], DBF_VALUE_SIZE, "%s", CellText(r, i).GetString());
}

void EditorCore::ValuesToRow(int r) {
  for (int i = 1; i <= dbf_a.field_count; ++i) SetCellText(r, i, dbf_a.value[i]);
}

void EditorCore::InsertEmptyRow(int r) { m_grid.InsertRow(r - 1); }

// ---------------------------------------------------------------- open, save

std::unique_ptr<CKeyFile> EditorCore::TakeLock(const CString& lockPath) {
  // A null result means there is no lock, which by itself does not stop the callers: they go on
  // with holdsLock false.
  auto key = std::make_unique<CKeyFile>();
  bool tookOver = false;
  if (!key->Acquire(lockPath, &tookOver)) {
    // A sharing violation is not reported here, because it means another program holds the lock
    // and OpenTable tests for that itself.
    if (GetLastError() != static_cast<DWORD>(ERROR_SHARING_VIOLATION))
      Error(Fmt("Nelze otevřít soubor %s v režimu %s !", lockPath.GetString(), "w"), MB_ICONERROR);
    return nullptr;
  }
  // PlaceCellEditor shows this note in the status line.
  if (tookOver) m_state.note = Fmt("Zámek %s zůstal po programu, který skončil; byl převzat.", lockPath.GetString());
  return key;
}

bool EditorCore::LockedElsewhere(const CString& lockPath) const {
  // The editor's own lock would otherwise be found held and taken for another program's.
  if (m_state.holdsLock && lockPath == m_state.lockPath) return false;
  return ProbeKeyFile(lockPath) == KeyState::Held;
}

void EditorCore::ReleaseTable() {
  m_key.reset();
  m_state.holdsLock = false;
}

// True lets the caller go on. After the answer No the changed flag stays set, so if the following
// open fails, the old table still counts as unsaved.
bool EditorCore::QueryDropChanges(HWND owner) {
  if (!HasTable()) return true;
  if (!CommitCell()) return false;
  if (!m_state.changed) return true;
  switch (Ask(P().saveQuestion, MB_YESNOCANCEL, owner)) {
    case IDYES:
      return Save();
    case IDNO:
      return true;
    default:
      return false;
  }
}

bool EditorCore::OpenTable(LPCTSTR pathIn) {
  // Everything that can fail while reading comes before the old table is given up. Until then a
  // refusal only has to put dbf_a back, because the grid, the cursor and the old lock have not
  // been touched.
  CString path = pathIn;
  if (IsSpecialFile(path)) {
    Error(Fmt("%s není soubor, ale pojmenovaná roura nebo zařízení; nelze jej otevřít !", path.GetString()),
          MB_ICONERROR);
    return false;
  }
  CString lock = LockPathOf(path);
  // Reopening the table that is already locked here keeps the existing lock instead of releasing
  // and taking it again.
  bool own = m_state.holdsLock && lock == m_state.lockPath;
  bool locked = LockedElsewhere(lock);
  if (locked) {
    if (P().budget) {
      Error(Fmt("Soubor %s je již otevřen jinou aplikací, zkuste později !", path.GetString()) +
            LockExplanation(lock));
      return false;
    }
    CString q = Fmt("Soubor %s je již otevřen jinou aplikací\nnepůjde uložit, přesto otevřít ?", path.GetString()) +
                LockExplanation(lock);
    if (MessageBox(nullptr, q, P().errorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  if (!QueryDropChanges()) return false;

  // The unsaved changes of a program that was ended from outside are offered
  // in place of the table, to be saved into it.
  CString source = path;
  const CString recovery = RecoveryPathOf(path);
  bool recovered = false;
  // While another program holds the table, its recovery copy is neither offered nor deleted.
  if (!locked && FileExists(recovery)) {
    CString q = Fmt("Program, který upravoval tabulku %s, byl ukončen dříve, než změny uložil; zůstala po něm "
                    "záchranná kopie %s.\nOtevřít záchrannou kopii ? (Ne: kopie se smaže)",
                    path.GetString(), recovery.GetString());
    if (MessageBox(nullptr, q, P().questionCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      // Only the data comes from the copy; the path, lock and stamp remain those of the table, so
      // a save writes into the table.
      source = recovery;
      recovered = true;
    } else {
      DeleteFile(recovery);
    }
  }

  // Read the whole table first: a table that cannot be read changes nothing.
  SourceLayout old;
  // dbf_read_header overwrites dbf_a, which still describes the table in the grid.
  SaveLayout(old);
  // The stamp is taken before reading, so a write by another program during the read shows up as a
  // difference in Save.
  FileStamp stamp = StampOfFile(path);
  FILE* f = dbf_open(source, "rb");
  if (!f) {
    Error(Fmt("Nelze otevřít soubor %s !", source.GetString()), MB_ICONERROR);
    return false;
  }
  if (!dbf_read_header(source, f)) {
    fclose(f);
    RestoreLayout(old);
    Error(Fmt("Chyba při čtení se souboru %s !", source.GetString()), MB_ICONERROR);
    return false;
  }
  // The hook can turn down a table whose layout does not suit it, before a record is read.
  if (m_hooks && !m_hooks->AcceptLayout()) {
    fclose(f);
    RestoreLayout(old);
    return false;
  }
  // A header may claim more records than the file holds; the corrected count limits both the
  // reservation and the loop.
  dbf_a.record_count = RecordsToRead(source, f, dbf_a.record_count, dbf_a.record_length);
  SourceLayout layout;
  SaveLayout(layout);
  std::vector<std::vector<CString>> rows;
  std::vector<bool> deleted;
  std::vector<char> buffer((size_t)dbf_a.record_length + 1);
  rows.reserve((size_t)dbf_a.record_count);
  for (int r = 0; r < dbf_a.record_count; ++r) {
    int c = fgetc(f);
    // The first byte of a record is its deletion mark, so it can be looked at and pushed back.
    // 0x1A is the end-of-file mark of the dBASE format.
    if (c == EOF || c == 0x1A) break;  // a table shorter than its header says
    ungetc(c, f);
    dbf_read_bytes(buffer.data(), dbf_a.record_length, f);
    dbf_split_record(buffer.data());
    std::vector<CString> row((size_t)dbf_a.field_count + 1);
    for (int i = 1; i <= dbf_a.field_count; ++i) row[(size_t)i] = dbf_a.value[i];
    rows.push_back(std::move(row));
    deleted.push_back(buffer[0] == '*');
  }
  fclose(f);

  // Take the new table's lock before the old one is let go.
  CString note;
  // The old note is set aside so that a note left in m_state comes from the new lock. It is put
  // back if the open is refused below.
  std::swap(note, m_state.note);
  std::unique_ptr<CKeyFile> key;
  if (!own && !locked) {
    key = TakeLock(lock);
    // Without a key the probe tells two cases apart: another program holds the lock, or the lock
    // file could not be made. In the second case the table opens without a lock and Save tries
    // again.
    if (!key && ProbeKeyFile(lock) == KeyState::Held) {
      // someone took it between the test and now
      locked = true;
      if (P().budget) {
        RestoreLayout(old);
        m_state.note = note;
        Error(Fmt("Soubor %s je již otevřen jinou aplikací, zkuste později !", path.GetString()) +
              LockExplanation(lock));
        return false;
      }
    }
  }
  if (!own) {
    // The old lock goes only now, when the new table has been read and can no longer be refused.
    ReleaseTable();
    m_key = std::move(key);
  }
  m_state.lockPath = lock;
  m_state.holdsLock = own || m_key;
  m_state.tableStamp = stamp;
  // Save then offers only another file name and does not write to this one.
  m_state.noSaveRights = locked && !P().budget;
  m_state.tablePath = path;
  if (m_hooks) m_hooks->RecordsRead(layout, rows, deleted);
  FillGrid(layout, rows, deleted);
  // FillGrid has just cleared the changed flag, so it must be set after it; the recovered data is
  // not in the table yet. Placing the editor again brings the note into the status line.
  if (recovered) {
    m_state.changed = true;
    if (m_state.note.IsEmpty()) m_state.note = "Otevřena záchranná kopie, uložením přejde do tabulky";
    PlaceCellEditor();
  }
  return true;
}

void EditorCore::FillGrid(const SourceLayout& layout, const std::vector<std::vector<CString>>& rows,
                          const std::vector<bool>& deleted) {
  // Rebuilds the grid from the rows just read, puts the cursor on the first cell and clears the
  // changed flag.
  m_grid.ShowEditor(false);
  m_grid.DeleteAllRows();
  m_grid.DeleteAllColumns();
  m_state.gridCreated = true;
  int unit = std::abs(m_grid.CharUnit());
  // Integer arithmetic rounds down: a unit of 7 becomes 8.
  if (P().budget) unit = unit * 12 / 10;
  m_state.charUnit = unit;
  // Grid column 0 carries the deletion mark, which makes table column i also grid column i.
  m_grid.InsertColumn(0, "", true, 0);
  for (int i = 1; i <= layout.fieldCount; ++i) {
    const SourceLayout::Field& fl = layout.fields[(size_t)i];
    // Outside the budget program two spare characters are added to the field width, and a longer
    // name widens the column further. Width 3 with the name CITY gives 5 characters, or 4 in the
    // budget program.
    int chars = P().budget ? std::max(fl.width, fl.name.GetLength()) : std::max(fl.width + 2, fl.name.GetLength());
    m_grid.InsertColumn(i, fl.name, fl.type == 'N', chars * unit);
  }
  const int fields = layout.fieldCount;
  m_grid.AppendRows((int)rows.size(), [&](int r, int col) -> const char* {
    // Here r counts from 0, as the vectors do. A null stands for an empty cell.
    if (col == 0) return deleted[(size_t)r] ? kDeletedMark : nullptr;
    const std::vector<CString>& row = rows[(size_t)r];
    return col <= fields && (size_t)col < row.size() ? row[(size_t)col].GetString() : nullptr;
  });
  // Reading may have stopped early, so the count is that of the rows actually read.
  dbf_a.record_count = (int)rows.size();
  m_state.blockMode = false;
  m_state.row = m_state.col = 1;
  m_state.changed = false;
  m_grid.ShowEditor(true);
  PlaceCellEditor();
  OnTableChanged();
}

bool EditorCore::WriteTableFile(const CString& path, bool say) {
  // Writes all grid rows and then the hook's trailing records. The target is replaced only by
  // Commit, so an early return leaves the former file in place. With say false no message is shown
  // and the cursor does not move.
  CAtomicFile out;
  FILE* f = out.Open(path, "wb");
  if (!f) {
    if (say) Error(detail::CannotWrite(path, errno), MB_ICONERROR);
    return false;
  }
  int N = RowCount();
  int trailing = m_hooks ? m_hooks->TrailingRecords() : 0;
  // The header must count the trailing records too, but dbf_a describes only the rows in the grid:
  // 100 rows and 2 trailing records write 102, and the count then returns to 100.
  dbf_a.record_count = N + trailing;
  dbf_write_header(f);
  dbf_a.record_count = N;
  std::vector<char> record((size_t)dbf_a.record_length + 1);
  // A number its field cannot hold even without decimals would be written as
  // stars and read back as 0: a save writes nothing then and shows the cell.
  // A recovery copy is written all the same, for the other changes it keeps.
  auto refusedNumber = [&](int field, int row) {
    // Save reads this flag to tell a number that does not fit from a failure of the file.
    m_unfitNumber = true;
    if (!say) return false;
    CString number = dbf_a.value[field];
    // Row 0 stands for a trailing record, which has no cell in the grid to show.
    CString where = row ? Fmt(" v řádku %d", row) : CString();
    Error(Fmt("Číslo %s%s se do sloupce %s nevejde ani bez desetinných míst (šířka %d), tabulka nebyla uložena !",
              number.Trim().GetString(), where.GetString(), dbf_a.field_name[field], dbf_a.field_length[field]));
    if (row) {
      m_state.row = row;
      m_state.col = field;
      m_grid.EnsureRowVisible(row - 1);
      PlaceCellEditor();
    }
    return true;
  };
  m_unfitNumber = false;
  for (int r = 1; r <= N; ++r) {
    RowToValues(r);
    if (int unfit = dbf_format_record_checked(record.data()); unfit && refusedNumber(unfit, r)) return false;
    // The mark is set after formatting, because formatting fills the same buffer.
    if (RowDeleted(r)) record[0] = '*';
    fwrite(record.data(), 1, (size_t)dbf_a.record_length, f);
  }
  for (int i = 0; i < trailing; ++i) {
    m_hooks->TrailingValues(i);
    if (int unfit = dbf_format_record_checked(record.data()); unfit && refusedNumber(unfit, 0)) return false;
    fwrite(record.data(), 1, (size_t)dbf_a.record_length, f);
  }
  // The single writes are not checked; a failure among them stays in the stream's error flag and
  // keeps the file from being committed.
  if (ferror(f) || !out.Commit()) {
    if (say) Error(detail::CannotWrite(path, errno), MB_ICONERROR);
    return false;
  }
  return true;
}

int EditorCore::SaveTable() {
  if (!WriteTableFile(m_state.tablePath, true)) return 0;
  // The save itself changed the file. Without a new stamp the next save would take that for
  // another program's write.
  m_state.tableStamp = StampOfFile(m_state.tablePath);
  // What a recovery copy held is in the table now.
  const CString recovery = RecoveryPathOf(m_state.tablePath);
  if (FileExists(recovery)) DeleteFile(recovery);
  return 1;
}

// Returns true only when the table was written, here or under another name, so QueryDropChanges
// can rely on it before the table is dropped.
bool EditorCore::Save() {
  if (!HasTable()) return false;
  if (m_state.noSaveRights) {
    CString q = Fmt("Tabulka %s je otevřena jinou aplikací, a proto nebyla uložena.\nUložit ji pod jiným jménem ?",
                    m_state.tablePath.GetString());
    CString path = m_state.tablePath;
    if (MessageBox(nullptr, q, P().errorCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES && ChooseSavePath(path))
      return SaveAs(path);
    return false;
  }
  if (!CommitCell()) return false;
  // Opening may have gone on without a lock, so it is tried again here. The save continues even if
  // that fails, and the stamp test below still applies.
  if (!m_state.holdsLock && !LockedElsewhere(m_state.lockPath)) {
    m_key = TakeLock(m_state.lockPath);
    m_state.holdsLock = m_key != nullptr;
  }
  // A table gone or replaced by something that is no table fails the write
  // itself, with its own message.
  if (FileExists(m_state.tablePath) && StampOfFile(m_state.tablePath) != m_state.tableStamp) {
    // Writing now would drop what another program wrote since it was read.
    CString q = Fmt("Tabulku %s mezitím změnil jiný program, a proto nebyla uložena: uložení by jeho změny "
                    "přepsalo.\nUložit ji pod jiným jménem ?",
                    m_state.tablePath.GetString());
    // Choosing the same name again, in whatever letter case, is not accepted, as it would
    // overwrite the very changes the question warns about.
    CString path = m_state.tablePath;
    if (MessageBox(nullptr, q, P().errorCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES && ChooseSavePath(path) &&
        path.CompareNoCase(m_state.tablePath) != 0)
      return SaveAs(path);
    return false;
  }
  if (SaveTable()) {
    m_state.changed = false;
    return true;
  }
  if (m_unfitNumber) return false;  // no other name takes that number either
  CString q = Fmt("Tabulka nebyla uložena, soubor %s zůstal beze změny.\nUložit ji pod jiným jménem ?",
                  m_state.tablePath.GetString());
  CString path = m_state.tablePath;
  if (MessageBox(nullptr, q, P().errorCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES && ChooseSavePath(path))
    return SaveAs(path);
  return false;
}

// Takes the lock of the new name before writing and gives up the old one only after the write
// succeeded, so a failed attempt leaves the old table open and locked as before.
bool EditorCore::SaveAs(LPCTSTR pathIn) {
  if (!HasTable()) return false;
  if (!CommitCell()) return false;
  CString path = pathIn;
  CString lock = LockPathOf(path);
  bool same = m_state.holdsLock && lock == m_state.lockPath;
  std::unique_ptr<CKeyFile> key;
  if (!same) {
    if (LockedElsewhere(lock)) {
      Error(Fmt("Soubor %s je již otevřen jinou aplikací, pod tímto jménem nelze uložit !", path.GetString()) +
            LockExplanation(lock));
      return false;
    }
    key = TakeLock(lock);
  }
  CString oldPath = m_state.tablePath;
  // SaveTable writes to m_state.tablePath, so the new name is put there first and taken back on
  // failure.
  m_state.tablePath = path;
  if (!SaveTable()) {
    m_state.tablePath = oldPath;
    return false;  // the new name's lock goes with key
  }
  if (!same) {
    ReleaseTable();
    m_key = std::move(key);
  }
  m_state.lockPath = lock;
  m_state.holdsLock = same || m_key;
  // The table now has a name of its own, so plain saves are allowed again even if the original was
  // open elsewhere.
  m_state.noSaveRights = false;
  m_state.changed = false;
  OnTableChanged();
  return true;
}

// ---------------------------------------------------------------- cursor, rows, columns

void EditorCore::NextCell() {
  // From the last column the cursor wraps to column 1 of the next row, or of the same row when it
  // is the last one. The budget program stops at the last column and leaves the typed text in the
  // editor.
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  if (m_state.col < dbf_a.field_count) {
    if (!CommitCell()) return;
    m_state.col++;
  } else {
    if (P().budget) return;
    if (!CommitCell()) return;
    m_state.col = 1;
    if (m_state.row < RowCount()) m_state.row++;
  }
  PlaceCellEditor();
}

void EditorCore::PreviousCell() {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  if (m_state.col > 1) {
    if (!CommitCell()) return;
    m_state.col--;
  }
  // in column 1 the edit takes the cell's stored text again: typing is dropped
  PlaceCellEditor();
}

// Going down from the last row appends one: with 5 rows and the cursor on the fifth, row 6 is made
// and the table counts as changed. An empty table gets its first row the same way.
void EditorCore::NextRow() {
  if (!m_state.gridCreated || dbf_a.field_count < 1) return;
  if (m_state.blockMode) EndBlock();
  if (!CommitCell()) return;
  if (RowCount() == 0) {
    InsertEmptyRow(1);
    m_state.row = 1;
    MarkChanged();
  } else if (m_state.row >= RowCount()) {
    m_state.row = RowCount() + 1;
    InsertEmptyRow(m_state.row);
    MarkChanged();
  } else {
    m_state.row++;
  }
  // The shared record count has to follow the grid after rows are added.
  dbf_a.record_count = RowCount();
  m_grid.EnsureRowVisible(m_state.row - 1);
  PlaceCellEditor();
}

void EditorCore::PreviousRow() {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  // On the first row nothing happens and the typed text stays in the editor, not yet committed.
  if (m_state.row > 1) {
    if (!CommitCell()) return;
    m_state.row--;
    PlaceCellEditor();
  }
}

// Nothing is committed, so placing the editor again replaces the typed text with the stored one.
void EditorCore::Escape() {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  PlaceCellEditor();
}

void EditorCore::EnterCell() {
  if (!m_state.gridCreated || m_state.blockMode) return;
  if (!CommitCell()) return;
  // Loading the cell again shows the value in its stored form, for example "12.50" after typing
  // "12,5" into a field with 2 decimals.
  PlaceCellEditor();
}

void EditorCore::PageDown() {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  if (!CommitCell()) return;
  // The outer limit matters for an empty table, where the row count is 0. With 18 rows and 20 per
  // page, row 5 leads to row 18.
  m_state.row = std::max(1, std::min(m_state.row + m_grid.RowsPerPage(), RowCount()));
  m_grid.EnsureRowVisible(m_state.row - 1);
  PlaceCellEditor();
}

void EditorCore::PageUp() {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  if (!CommitCell()) return;
  m_state.row = std::max(1, m_state.row - m_grid.RowsPerPage());
  PlaceCellEditor();
  m_grid.EnsureRowVisible(m_state.row - 1);
}

void EditorCore::LastRow() {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  if (!CommitCell()) return;
  m_state.row = std::max(1, RowCount());
  m_grid.EnsureRowVisible(m_state.row - 1);
  PlaceCellEditor();
}

void EditorCore::FirstRow() {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  if (!CommitCell()) return;
  m_state.row = 1;
  m_grid.EnsureRowVisible(0);
  PlaceCellEditor();
}

void EditorCore::InsertRow() {
  if (!m_state.gridCreated || dbf_a.field_count < 1) return;
  if (m_state.blockMode) EndBlock();
  if (!CommitCell()) return;
  if (RowCount() == 0) m_state.row = 1;
  // The new row takes the cursor's place and the row that was there moves down; the cursor stays
  // on the new one.
  InsertEmptyRow(m_state.row);
  dbf_a.record_count = RowCount();
  MarkChanged();
  PlaceCellEditor();
}

// Removes the row from the grid for good, unlike the deletion mark, which only flags a record. The
// last remaining row cannot be removed. A refused cell text also stops the deletion, since the
// commit comes first.
void EditorCore::DeleteRow() {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) EndBlock();
  if (RowCount() <= 1) return;
  if (!CommitCell()) return;
  m_grid.DeleteRow(m_state.row - 1);
  dbf_a.record_count = RowCount();
  if (m_state.row > RowCount()) m_state.row = RowCount();
  MarkChanged();
  PlaceCellEditor();
}

// A target outside the table is ignored before the commit. In block mode the budget program
// ignores the move, while the others end the block first.
void EditorCore::MoveTo(int row, int col) {
  if (!m_state.gridCreated) return;
  if (m_state.blockMode) {
    if (P().budget) return;
    EndBlock();
  }
  if (row < 1 || row > RowCount() || col < 1 || col > dbf_a.field_count) return;
  if (!CommitCell()) return;
  m_state.row = row;
  m_state.col = col;
  PlaceCellEditor();
}

void EditorCore::InsertColumn() {
  if (!m_state.gridCreated) return;
  if (!CommitCell()) return;
  if (m_state.blockMode) EndBlock();
  int n = dbf_a.field_count;
  if (n >= P().maxFields) {
    Error(Fmt("Tabulka má již %d sloupců, další sloupec nelze vložit !", n));
    return;
  }
  // The new column takes the place of the current one, which moves to the right.
  int c = n < 1 ? 1 : m_state.col;
  ColumnDef def;
  // Outside the budget program the current column's definition is handed over as the starting
  // proposal.
  if (!P().budget && n >= 1) {
    def.name = dbf_a.field_name[c];
    def.type = dbf_a.field_type[c];
    def.width = dbf_a.field_length[c];
    def.decimals = def.type == 'N' ? dbf_a.field_decimals[c] : 0;
  }
  if (!RunColumnDialog(def, true)) return;
  // Tested before the grid or the layout changes, so a refusal has nothing to undo.
  if (dbf_a.record_length + def.width > P().maxRecordLength) {
    Error(Fmt("Věta tabulky by byla delší než %d znaků, sloupec nelze vložit !", P().maxRecordLength));
    return;
  }
  // CommitCell formats by the layout at the cursor, so the text must be stored before the fields
  // shift.
  if (!CommitCell()) return;
  m_grid.InsertColumn(c, def.name, false, def.width * m_state.charUnit);
  dbf_a.field_count = n + 1;
  // Runs from the end so that no field is overwritten before it was copied: with 3 fields and a
  // new one at 2, field 3 goes to 4 and then 2 to 3.
  for (int i = n; i >= c; --i) {
    memcpy(dbf_a.field_name[i + 1], dbf_a.field_name[i], DBF_NAME_SIZE);
    dbf_a.field_type[i + 1] = dbf_a.field_type[i];
    dbf_a.field_length[i + 1] = dbf_a.field_length[i];
    dbf_a.field_decimals[i + 1] = dbf_a.field_decimals[i];
  }
  snprintf(dbf_a.field_name[c], DBF_NAME_SIZE, "%s", def.name.GetString());
  dbf_a.field_type[c] = def.type;
  dbf_a.field_length[c] = def.width;
  dbf_a.field_decimals[c] = def.decimals;
  RecomputeOffsets();
  m_state.col = c;
  MarkChanged();
  PlaceCellEditor();
  m_grid.RedrawRows();
}

void EditorCore::ModifyColumn() {
  if (!m_state.gridCreated || dbf_a.field_count < 1) return;
  if (!CommitCell()) return;
  if (m_state.blockMode) EndBlock();
  int c = m_state.col;
  ColumnDef def;
  def.name = dbf_a.field_name[c];
  def.type = dbf_a.field_type[c];
  def.width = dbf_a.field_length[c];
  def.decimals = def.type == 'N' ? dbf_a.field_decimals[c] : 0;
  if (!RunColumnDialog(def, false)) return;
  // The old width is taken off first: a record of 50 with a field going from 10 to 15 becomes 55.
  if (dbf_a.record_length - dbf_a.field_length[c] + def.width > P().maxRecordLength) {
    Error(Fmt("Věta tabulky by byla delší než %d znaků, sloupec nelze změnit !", P().maxRecordLength));
    return;
  }
  // The editor's text belongs to the old definition and has to be committed under it. The other
  // cells keep their texts; they are not reformatted here.
  if (!CommitCell()) return;
  m_grid.SetColumn(c, def.name, def.width * m_state.charUnit);
  snprintf(dbf_a.field_name[c], DBF_NAME_SIZE, "%s", def.name.GetString());
  dbf_a.field_type[c] = def.type;
  dbf_a.field_length[c] = def.width;
  dbf_a.field_decimals[c] = def.decimals;
  RecomputeOffsets();
  MarkChanged();
  PlaceCellEditor();
  m_grid.RedrawRows();
}

void EditorCore::DeleteColumn() {
  if (!m_state.gridCreated) return;
  if (!CommitCell()) return;
  if (m_state.blockMode) EndBlock();
  int n = dbf_a.field_count;
  if (n <= 0) return;
  if (n == 1) {
    Error("Poslední sloupec tabulky nelze zrušit !");
    return;
  }
  if (Ask("Opravdu zrušit sloupec ?", MB_YESNO) != IDYES) return;
  int c = m_state.col;
  m_grid.DeleteColumn(c);
  // Copies upwards from the removed field, each one taking over its right neighbour, which is
  // still intact at that point.
  for (int i = c; i < n; ++i) {
    memcpy(dbf_a.field_name[i], dbf_a.field_name[i + 1], DBF_NAME_SIZE);
    dbf_a.field_type[i] = dbf_a.field_type[i + 1];
    dbf_a.field_length[i] = dbf_a.field_length[i + 1];
    dbf_a.field_decimals[i] = dbf_a.field_decimals[i + 1];
  }
  dbf_a.field_count = n - 1;
  RecomputeOffsets();
  // Removing the rightmost column leaves the cursor beyond the table, so it steps back.
  if (m_state.col > dbf_a.field_count) m_state.col = dbf_a.field_count;
  MarkChanged();
  m_grid.RedrawRows();
  PlaceCellEditor();
}

// These versions behave like a cancelled dialog: Save then writes under no other name, and
// InsertColumn and ModifyColumn end without a change.
bool EditorCore::ChooseSavePath(CString&) { return false; }
bool EditorCore::RunColumnDialog(ColumnDef&, bool) { return false; }
bool EditorCore::RunValueDialog(int, int&, CString&) { return false; }
void EditorCore::ShowFindDialog(const CString&) {}

}  // namespace editcore
