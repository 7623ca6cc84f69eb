/*
 * Lets the user pick one record of another table in a modal dialog and hands its texts back as
 * field values. The dialog reads that table into the same global dbf_a that holds the edited
 * table, so RunPicker saves the edited layout first and swaps it back afterwards, whether a record
 * was picked or not. The result stays in PickerLayout(). The file, the last row and the search
 * text live in Picker() and outlast the dialog.
 */
#include "tables/editcore/picker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/base/msgbox.h"
#include "platform/ui/dc.h"
#include "platform/ui/resources.h"
#include "tables/editcore/gridctrl.h"
#include "tables/editcore/program.h"

namespace editcore {

// ---------------------------------------------------------------- state

PickerState& Picker() {
  static PickerState state;
  return state;
}

// Holds the edited table's layout while the dialog runs and the picker table's layout after the
// swap.
SourceLayout& PickerLayout() {
  static SourceLayout layout;
  return layout;
}

void SaveLayout() { SaveLayout(PickerLayout()); }

// The live layout must be saved to the local slot first, because restoring overwrites it.
void SwapLayouts() {
  SourceLayout slot;
  SaveLayout(slot);
  RestoreLayout(PickerLayout());
  PickerLayout() = std::move(slot);
}

// Called by each dialog's constructor, so the template exists before DoModal needs it; the flag
// makes later calls do nothing.
void RegisterPickerResources() {
  static bool done = false;
  if (done) return;
  done = true;
  AfxRegisterDialog(DialogTemplate(IDD_COPY_FROM_FILE, "Sorn - Copy From File",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME));
  AfxRegisterAccelerators(IDR_PICKER_ACCEL, {{FVIRTKEY | FCONTROL, 'F', ID_PICKER_FIND}});
}

static CString Fmt(const char* format, const char* text) {
  CString s;
  s.Format(format, text);
  return s;
}

// ---------------------------------------------------------------- dialog

static const UINT WM_PICKER_FINDREQUEST = RegisterWindowMessage(FINDMSGSTRING);

BEGIN_MESSAGE_MAP(CCopyFromFileDlg, CDialog)
  ON_WM_SIZE()
  ON_NOTIFY(NM_CLICK, IDC_PICKER_LIST, OnListClick)
  ON_NOTIFY(NM_DBLCLK, IDC_PICKER_LIST, OnListDoubleClick)
  ON_COMMAND(ID_PICKER_FIND, OnFind)
  ON_MESSAGE(WM_PICKER_FINDREQUEST, OnFindRequest)
END_MESSAGE_MAP()

CCopyFromFileDlg::CCopyFromFileDlg(CWnd* parent) : CDialog(IDD_COPY_FROM_FILE, parent) {
  RegisterPickerResources();
}

CCopyFromFileDlg::~CCopyFromFileDlg() {
  // The search window is a separate object that may still be open when the dialog ends.
  if (m_find && m_find->GetSafeHwnd()) m_find->DestroyWindow();
}

BOOL CCopyFromFileDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  BeginWaitCursor();
  // room for a few columns of a price list before the user resizes it
  SetWindowPos(nullptr, 0, 0, 720, 420, SWP_NOMOVE | SWP_NOZORDER);
  CRect client;
  GetClientRect(&client);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, client, this,
                IDC_PICKER_LIST);
  // The font must be set before LoadPickerTable, which derives the column widths from it.
  m_list.SetFont(GetFont());
  LoadPickerTable();
  // wider where the screen allows, so that every column shows whole
  m_list.WidenParentToColumns_();
  m_list.FitColumns_();
  PickerState& st = Picker();
  // The remembered row may come from a longer table: row 12 is ignored when the list has 10.
  if (st.lastRow >= 0 && st.lastRow < m_list.GetItemCount()) SelectPickerRow(st.lastRow);
  EndWaitCursor();
  return FALSE;  // the focus is where SelectPickerRow put it
}

// Replaces the contents of dbf_a, so the edited table must have been saved before. On failure the
// dialog stays open with an empty list, where OK acts as Cancel, and the field count of 0 leaves
// RunPicker no values to fill.
bool CCopyFromFileDlg::LoadPickerTable() {
  const CString& path = Picker().file;
  m_list.DeleteAllItems();
  while (m_list.GetColumnCount_() > 0) m_list.DeleteColumn(m_list.GetColumnCount_() - 1);
  const char* caption = ThisProgram().errorCaption;
  FILE* f = dbf_open(path, "rb");
  if (!f) {
    dbf_a.field_count = 0;
    dbf_a.record_count = 0;
    MessageBox(Fmt("Nelze otevřít soubor %s !", path), caption, MB_OK | MB_ICONERROR);
    return false;
  }
  if (!dbf_read_header(path, f)) {
    fclose(f);
    dbf_a.field_count = 0;
    dbf_a.record_count = 0;
    MessageBox(Fmt("Chyba při čtení se souboru %s !", path), caption, MB_OK | MB_ICONERROR);
    return false;
  }
  int unit = 8;
  LOGFONT lf{};
  if (CFont* font = m_list.GetFont(); font && font->GetLogFont(&lf) && lf.lfHeight) unit = std::abs((int)lf.lfHeight);
  // The label column of width 0 keeps list column i equal to field i, which counts from 1.
  m_list.InsertColumn(0, "Řádek", LVCFMT_RIGHT, 0);
  for (int i = 1; i <= dbf_a.field_count; ++i) {
    // The longer of field and title decides: length 3 under a name of 5 characters, with a unit of
    // 13, gives 65 pixels.
    int chars = std::max(dbf_a.field_length[i], (int)strlen(dbf_a.field_name[i]));
    m_list.InsertColumn(i, dbf_a.field_name[i], dbf_a.field_type[i] == 'N' ? LVCFMT_RIGHT : LVCFMT_LEFT,
                        chars * unit);
  }
  std::vector<char> buffer((size_t)std::max(1, dbf_a.record_length) + 1);
  dbf_a.record_count = RecordsToRead(path, f, dbf_a.record_count, dbf_a.record_length);
  // the list takes the records in one go: row by row costs a long table seconds
  std::vector<std::vector<CString>> rows;
  // A negative count would turn into a huge size here.
  rows.reserve((size_t)std::max(0, dbf_a.record_count));
  for (int r = 0; r < dbf_a.record_count; ++r) {
    int c = fgetc(f);
    // Looks one byte ahead: 0x1A is the dBASE end-of-file mark, found where the next record would
    // begin. Any other byte goes back, as it belongs to the record.
    if (c == EOF || c == 0x1A) break;  // a table shorter than its header says
    ungetc(c, f);
    if (!dbf_read_bytes(buffer.data(), dbf_a.record_length, f)) break;
    dbf_split_record(buffer.data());
    std::vector<CString>& row = rows.emplace_back((size_t)dbf_a.field_count + 1);
    // The texts are copied because the next record overwrites dbf_a.value.
    for (int i = 1; i <= dbf_a.field_count; ++i) row[(size_t)i] = dbf_a.value[i];
  }
  fclose(f);
  // The pointers handed out point into rows, which must stay unchanged until the call returns.
  // Column 0 gets null.
  m_list.InsertItems_(0, (int)rows.size(), [&](int r, int col) -> LPCTSTR {
    const std::vector<CString>& row = rows[(size_t)r];
    return col > 0 && (size_t)col < row.size() ? row[(size_t)col].GetString() : nullptr;
  });
  return true;
}

// The row must exist; the callers check it or take it from a search of the list.
void CCopyFromFileDlg::SelectPickerRow(int row) {
  m_list.EnsureVisible(row, FALSE);
  m_list.SetFocus();
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.SetSelectionMark(row);
}

void CCopyFromFileDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // A size message can arrive while the dialog is being created, before the list has a window.
  if (m_list.GetSafeHwnd()) {
    m_list.MoveWindow(0, 0, cx, cy);
    m_list.FitColumns_();
  }
}

void CCopyFromFileDlg::OnListClick(NMHDR*, LRESULT* pResult) {
  int sel = m_list.GetNextItem(-1, LVNI_SELECTED);
  // A click beside the rows leaves the earlier row remembered, and OnOK falls back on it when
  // nothing is selected.
  if (sel >= 0) m_clicked = sel;
  *pResult = 0;
}

void CCopyFromFileDlg::OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult) {
  OnListClick(pNMHDR, pResult);
  OnOK();
}

void CCopyFromFileDlg::OnOK() {
  int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) row = m_clicked;
  if (row < 0 || row >= m_list.GetItemCount()) {
    // nothing to take: the caller must not copy texts of no record
    OnCancel();
    return;
  }
  Picker().lastRow = row;
  int n = m_list.GetColumnCount_() - 1;
  // Index 0 stays unused so that m_picked[i] belongs to field i. It also keeps the vector
  // non-empty after OK, which RunPicker tests.
  m_picked.assign((size_t)n + 1, CString());
  for (int i = 1; i <= n; ++i) m_picked[(size_t)i] = m_list.GetItemText(row, i).Left(kPickedTextLength);
  CDialog::OnOK();
}

void CCopyFromFileDlg::OnCancel() {
  // An empty vector tells RunPicker that no record was taken.
  m_picked.clear();
  CDialog::OnCancel();
}

BOOL CCopyFromFileDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    if (const std::vector<ACCEL>* table = AfxFindAccelerators(IDR_PICKER_ACCEL)) {
      bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
      for (const ACCEL& a : *table) {
        if (!(a.fVirt & FVIRTKEY) || a.key != pMsg->wParam) continue;
        // The modifiers must match exactly: Ctrl+Shift+F does not trigger the entry for Ctrl+F.
        if (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != ctrl || bool(a.fVirt & FALT) != alt)
          continue;
        SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        // TRUE ends the handling, so the list does not get the key as well.
        return TRUE;
      }
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CCopyFromFileDlg::OnFind() {
  // Asking for the search again restarts it from the first row, even when its window is already
  // open.
  Picker().searchFrom = 0;
  if (m_find && m_find->GetSafeHwnd()) {
    m_find->SetFocus();
    return;
  }
  m_find = new CFindReplaceDialog;  // it deletes itself when closed
  m_find->Create(TRUE, Picker().searchText, nullptr, FR_DOWN | FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD,
                 this);
}

LRESULT CCopyFromFileDlg::OnFindRequest(WPARAM, LPARAM lParam) {
  CFindReplaceDialog* dlg = CFindReplaceDialog::GetNotifier(lParam);
  if (!dlg) return 0;
  if (dlg->IsTerminating()) {
    // The search window deletes itself on closing, so the pointer must be dropped now.
    m_find = nullptr;
  } else if (dlg->FindNext()) {
    FindNextRow(dlg->GetFindString());
  }
  return 0;
}

// Looks for the text as a part of any field, ignoring case, from searchFrom to the last row
// without wrapping round. A hit in row 4 sets searchFrom to 5, so the next request goes on behind
// it.
bool CCopyFromFileDlg::FindNextRow(const CString& text) {
  PickerState& st = Picker();
  st.searchText = text;
  CString upper = text;
  upper.MakeUpper();
  int columns = m_list.GetColumnCount_();
  for (int r = std::max(0, st.searchFrom); r < m_list.GetItemCount(); ++r) {
    for (int c = 1; c < columns; ++c) {
      CString cell = m_list.GetItemText(r, c);
      cell.MakeUpper();
      if (cell.Find(upper) < 0) continue;
      SelectPickerRow(r);
      m_clicked = r;
      // SelectPickerRow gave the focus to the list; the search window takes it back so that the
      // user can go on searching.
      if (m_find && m_find->GetSafeHwnd()) m_find->SetFocus();
      st.searchFrom = r + 1;
      return true;
    }
  }
  if (m_find && m_find->GetSafeHwnd()) m_find->DestroyWindow();
  m_find = nullptr;
  const char* format = ThisProgram().budget ? "Hodnota \"%s\" v databázi nenalezena !" : "Hodnota \"%s\" nenalezena !";
  MessageBox(Fmt(format, upper), ThisProgram().errorCaption, MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// ---------------------------------------------------------------- run

bool RunPicker(CWnd* parent) {
  SaveLayout();
  CCopyFromFileDlg dlg(parent);
  bool ok = dlg.DoModal() == IDOK && !dlg.Picked().empty();
  // The picked texts become the values of the picker table's layout, which
  // the swap hands to the caller; slot A gets the edited table back.
  const std::vector<CString>& picked = dlg.Picked();
  // Without a pick the values are all set to empty texts, so those of the last record read do not
  // reach the caller.
  for (int i = 1; i <= dbf_a.field_count; ++i)
    snprintf(dbf_a.value[i], DBF_VALUE_SIZE, "%s", ok && (size_t)i < picked.size() ? picked[(size_t)i].GetString() : "");
  // Runs after a cancel too, since dbf_a still describes the picker table at this point.
  SwapLayouts();
  // the picker table's texts beyond the library's value size stay whole
  if (ok)
    for (int i = 1; i < (int)PickerLayout().fields.size() && (size_t)i < picked.size(); ++i)
      PickerLayout().fields[(size_t)i].value = picked[(size_t)i];
  return ok;
}

}  // namespace editcore
