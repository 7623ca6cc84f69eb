/*
 * Shows a price list as a table and puts chosen records into the open budget. RunPicker hands the
 * dialog its path and the row to preselect; the dialog's start reads the file through the shared
 * dbf_b header into the list. From then on the list is the source: the searches, the bold headings
 * and PickRecord read its cells and not the file. The budget's windows are disabled meanwhile, so
 * the dialog has to end through Close, which enables them again.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/msgbox.h"
#include "platform/ui/resources.h"
#include "tables/budget/zavo.h"

namespace zavo {

namespace {

// Lets PickRecord read the list through the PickerRows interface. It only refers to the list and
// must not outlive it; OnOK creates one for the length of a pick.
class ListRows : public PickerRows {
 public:
  explicit ListRows(CPickerListCtrl& list) : m_list(list) {}
  int Count() const override { return m_list.GetItemCount(); }
  CString Cell(int row, int col) const override { return m_list.GetItemText(row, col); }

 private:
  CPickerListCtrl& m_list;
};

// Changes a to z only. Accented letters stay as they are, so a text search tells their small and
// capital forms apart.
CString Upper(CString s) {
  for (int i = 0; i < s.GetLength(); ++i)
    if (s[i] >= 'a' && s[i] <= 'z') s.SetAt(i, (char)(s[i] - 'a' + 'A'));
  return s;
}

// The budget grid, its cell edit and the toolbar are out of reach while the
// picker is open.
void EnableBudget(bool enable) {
  if (CZavoDoc* doc = Document()) {
    if (doc->Grid().GetSafeHwnd()) doc->Grid().EnableWindow(enable);
    if (doc->CellEdit().GetSafeHwnd()) doc->CellEdit().EnableWindow(enable);
  }
  if (CMainFrame* frame = MainFrame())
    if (frame->m_wndToolBar.GetSafeHwnd()) frame->m_wndToolBar.EnableWindow(enable);
}

}  // namespace

BEGIN_MESSAGE_MAP(CVyberZCenikuDlg, CDialog)
  ON_WM_SIZE()
  ON_COMMAND(editcore::ID_FIND_TEXT, OnFindText)
  ON_COMMAND(ID_FIND_RECORD, OnFindRecord)
  ON_NOTIFY(NM_DBLCLK, IDC_PICKER_LIST, OnDblClkList)
END_MESSAGE_MAP()

BOOL CVyberZCenikuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  BeginWaitCursor();
  if (CWnd* main = AfxGetMainWnd()) {
    CRect r;
    main->GetWindowRect(&r);
    // This already sends WM_SIZE while the list does not exist yet, which is why OnSize checks the
    // list's window.
    MoveWindow(r.left + 30, r.top + 30, r.Width(), r.Height());
  }
  CRect client;
  GetClientRect(&client);
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, client, this,
                IDC_PICKER_LIST);
  SetWindowText(m_title);
  m_list.SetFont(GetFont());
  m_list.m_cellFont = [this](int row, int col) { return CellFont(row, col); };
  LoadPriceList();
  // wider where the screen allows, so that every column shows whole
  m_list.WidenParentToColumns_();
  m_list.FitColumns_();
  // The preselected row counts from 1 and the list from 0: 5 selects item 4. Zero or a number past
  // the end selects nothing.
  if (m_preselect > 0 && m_preselect <= m_list.GetItemCount()) SelectRow(m_preselect - 1);
  EndWaitCursor();
  EnableBudget(false);
  return TRUE;
}

bool CVyberZCenikuDlg::LoadPriceList() {
  // Stays false on every early return; OnOK then closes the dialog without picking.
  m_loaded = false;
  FILE* f = dbf_open(m_path, "rb");
  if (!f) return false;
  if (!dbf_read_header_b(m_path, f)) {
    fclose(f);
    ::MessageBox(nullptr, "Chyba při čtení se souboru " + m_path + " !", kErrorCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  if (!CheckPriceListStructure()) {
    fclose(f);
    return false;
  }
  int unit = 8;
  m_list.InsertColumn(0, "Řádek", LVCFMT_RIGHT, 0);
  for (int i = 1; i <= dbf_b.field_count; ++i) {
    // Wide enough for the longer of contents and field name, but at most 60 characters: a field of
    // 80 gets 60 * 8 = 480 pixels.
    int chars = std::max(dbf_b.field_length[i], (int)strlen(dbf_b.field_name[i]));
    m_list.InsertColumn(i, dbf_b.field_name[i], dbf_b.field_type[i] == 'N' ? LVCFMT_RIGHT : LVCFMT_LEFT,
                        std::min(chars, 60) * unit);
  }
  dbf_b.record_count = editcore::RecordsToRead(m_path, f, dbf_b.record_count, dbf_b.record_length);
  std::vector<char> buffer((size_t)dbf_b.record_length + 1);
  // the list takes the records in one go: row by row costs a long price list seconds
  std::vector<std::vector<CString>> rows;
  rows.reserve((size_t)std::max(0, dbf_b.record_count));
  for (int r = 0; r < dbf_b.record_count; ++r) {
    // A short read ends the loading, and the complete records before it are kept.
    if (fread(buffer.data(), 1, (size_t)dbf_b.record_length, f) != (size_t)dbf_b.record_length) break;
    buffer[(size_t)dbf_b.record_length] = 0;
    dbf_split_record_b(buffer.data());
    // One cell more than there are fields: cell 0 holds the row number, so column i of the list is
    // field i of dbf_b.
    std::vector<CString>& row = rows.emplace_back((size_t)dbf_b.field_count + 1);
    row[0].Format("%d", r + 1);
    for (int i = 1; i <= dbf_b.field_count; ++i) row[(size_t)i] = dbf_b.value[i];
  }
  fclose(f);
  // The returned pointers lead into rows and hold only until this function ends.
  m_list.InsertItems_(0, (int)rows.size(), [&](int r, int col) -> LPCTSTR {
    const std::vector<CString>& row = rows[(size_t)r];
    return (size_t)col < row.size() ? row[(size_t)col].GetString() : nullptr;
  });
  m_loaded = true;
  return true;
}

CFont* CVyberZCenikuDlg::CellFont(int row, int col) {
  // Both fonts are made at the first call from the list's own font and differ only in weight.
  if (!m_normal.GetSafeHandle()) {
    LOGFONT lf{};
    CFont* font = m_list.GetFont();
    if (!font || !font->GetLogFont(&lf)) {
      lf = LOGFONT{};
      lf.lfHeight = -11;  // 8 points
      snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
    }
    lf.lfWeight = FW_NORMAL;
    m_normal.CreateFontIndirect(&lf);
    lf.lfWeight = 800;
    m_bold.CreateFontIndirect(&lf);
  }
  // A column number of 0 means that the price list lacks the column. A row with a name but a blank
  // unit counts as a heading and has its name in bold.
  int nazev = PriceListColumns[P_NAZEV], mj = PriceListColumns[P_MJ];
  if (m_loaded && col == nazev && nazev && mj && IsBlank(m_list.GetItemText(row, mj)) &&
      !IsBlank(m_list.GetItemText(row, nazev)))
    return &m_bold;
  return &m_normal;
}

void CVyberZCenikuDlg::SelectRow(int row) {
  m_list.EnsureVisible(row, FALSE);
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.SetSelectionMark(row);
  m_list.SetFocus();
}

void CVyberZCenikuDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_list.GetSafeHwnd()) {
    m_list.MoveWindow(0, 0, cx, cy);
    m_list.FitColumns_();
  }
}

BOOL CVyberZCenikuDlg::PreTranslateMessage(MSG* pMsg) {
  // Caught before the dialog's own key handling; returning TRUE keeps the key from reaching the
  // list.
  if (pMsg->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) && (pMsg->wParam == 'F' || pMsg->wParam == 'E')) {
    SendMessage(WM_COMMAND, pMsg->wParam == 'F' ? (UINT)editcore::ID_FIND_TEXT : (UINT)ID_FIND_RECORD, 0);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CVyberZCenikuDlg::Close(int code) {
  EnableBudget(true);
  EndDialog(code);
}

void CVyberZCenikuDlg::OnOK() {
  int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  CZavoDoc* doc = Document();
  if (row < 0 || !m_loaded || !doc) {
    // Closing without a pick also drops a waiting atypical item, so that it cannot attach itself
    // to a later one.
    if (PendingAtypical.set) {
      PendingAtypical = PendingAtypicalItem();
      if (App().m_database && App().m_database->GetSafeHwnd()) App().m_database->SetWindowText("Nabídka systému GRUL");
    }
    Close(IDOK);
    return;
  }
  // Noted before PickRecord, so the test after it does not depend on what the pick leaves in
  // PendingAtypical. An ordinary pick keeps the dialog open for the next one.
  bool atypical = PendingAtypical.set;
  ListRows rows(m_list);
  int inserted = PickRecord(doc->Core(), rows, row, m_n, [] {
    CParametryPolozkyDlg dlg;
    return dlg.DoModal() == IDOK;
  });
  m_picks += inserted > 0 ? 1 : 0;
  if (atypical && inserted) {
    if (App().m_database && App().m_database->GetSafeHwnd()) App().m_database->SetWindowText("Nabídka systému GRUL");
    Close(IDOK);
  }
}

void CVyberZCenikuDlg::OnCancel() { Close(IDCANCEL); }

void CVyberZCenikuDlg::OnDblClkList(NMHDR*, LRESULT* result) {
  OnOK();
  *result = 0;
}

void CVyberZCenikuDlg::OnFindText() {
  ValueCaption = "Zavo - Hledat text";
  ValuePrompt = "Hledaný text";
  ValueText = m_searchText;
  CHodnotaDlg dlg;
  if (dlg.DoModal() != IDOK || ValueText.IsEmpty()) return;
  m_searchText = ValueText;
  CString needle = Upper(m_searchText);
  // Starts below the selected row, so repeating the search finds the next match. With no selection
  // -1 + 1 gives row 0. The search does not wrap round.
  int from = m_list.GetNextItem(-1, LVNI_SELECTED) + 1;
  int columns = dbf_b.field_count;
  for (int r = from; r < m_list.GetItemCount(); ++r)
    for (int c = 1; c <= columns; ++c)
      if (Upper(m_list.GetItemText(r, c)).Find(needle) >= 0) {
        SelectRow(r);
        return;
      }
  ::MessageBox(nullptr, "Hodnota \"" + m_searchText + "\" v databázi nenalezena !", kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void CVyberZCenikuDlg::OnFindRecord() {
  CCisloVetyDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  long number = atoi(ValueText);
  int veta = PriceListColumns[P_VETA];
  // Goes from the first row regardless of the selection. Without the column the loop is skipped
  // and the message below appears.
  for (int r = 0; veta && r < m_list.GetItemCount(); ++r)
    if (atoi(m_list.GetItemText(r, veta)) == number) {
      SelectRow(r);
      return;
    }
  CString text;
  text.Format("Veta \"%ld\" v databázi nenalezena !", number);
  ::MessageBox(nullptr, text, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void CNabidkaSystemuDlg::RunPicker(const CString& path, int n, const CString& title, int preselect) {
  m_hitPath = path;
  m_hitRow = preselect;
  ValueText = title;
  CVyberZCenikuDlg dlg;
  // The members must be set before DoModal, since the dialog loads the file while it starts.
  dlg.m_path = path;
  dlg.m_n = n;
  dlg.m_title = title;
  dlg.m_preselect = preselect;
  dlg.DoModal();
}

}  // namespace zavo
