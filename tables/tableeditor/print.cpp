/*
 * Lays the table out as fixed-width text lines, works out how many lines and pages that takes, and
 * runs the two dialogs that set up a print. Field names, lengths and the field count come from the
 * shared slot dbf_a, so the table must be loaded there before these functions are called. The
 * margins and the last column choice live in the single PrintState behind Printing(): the dialogs
 * read it when they open and write it back only on OK. Columns are counted from 1 throughout, with
 * element 0 of each vector unused.
 */
#include "tables/tableeditor/print.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/ui/controls.h"
#include "platform/ui/resources.h"
#include "tables/tableeditor/resource.h"

namespace sorn {

PrintState& Printing() {
  static PrintState st;
  return st;
}

// The path must match exactly, while field names match in any letter case. i is not range checked,
// so callers keep it within 1 .. field_count.
bool IsPrinted(const PrintState& st, const CString& tablePath, int i) {
  if (st.table != tablePath) return false;
  for (const CString& name : st.printed)
    if (name.CompareNoCase(dbf_a.field_name[i]) == 0) return true;
  return false;
}

// The name counts as well so that the heading is not cut: a field of length 3 named "WEIGHT" takes
// 6 characters.
static int PrintedWidthOf(int i) {
  return std::max(dbf_a.field_length[i], (int)std::strlen(dbf_a.field_name[i]));
}

CString PrintedLine(const std::vector<bool>& printed, const CString* values) {
  CString line;
  // The second bound stops at a vector shorter than the table; an empty one gives an empty line.
  for (int i = 1; i <= dbf_a.field_count && i < (int)printed.size(); ++i) {
    if (!printed[(size_t)i]) continue;
    int w = PrintedWidthOf(i);
    CString format, cell;
    // The doubled percent sign survives the first formatting: w = 6 yields "%-6.6s", which pads a
    // shorter text on the right and cuts a longer one to 6.
    format.Format("%%-%d.%ds", w, w);
    cell.Format(format, values ? values[i].GetString() : dbf_a.field_name[i]);
    line += cell;
    line += " ";
  }
  return line;
}

int PrintedWidth(const std::vector<bool>& printed) {
  int width = 0;
  // The + 1 is the space PrintedLine puts after each cell, the last one too: widths 5 and 8 give 6
  // + 9 = 15.
  for (int i = 1; i <= dbf_a.field_count && i < (int)printed.size(); ++i)
    if (printed[(size_t)i]) width += PrintedWidthOf(i) + 1;
  return width;
}

int LinesPerPage(int printableHeight, int top, int bottom, int lineHeight) {
  if (lineHeight <= 0) return 0;
  // With height 3000, margins of 50 and 50 and lines of 48, the room is 2900 and 60 whole lines
  // fit; the remainder is dropped.
  int room = printableHeight - top - bottom;
  return room > 0 ? room / lineHeight : 0;
}

int PageCount(int rows, int linesPerPage) {
  if (linesPerPage < 2) return 0;
  // One line of each page goes to the heading. With 60 lines a page holds 59 records, so 118
  // records take 2 pages and 119 take 3; an empty table still gets one page with the heading.
  int perPage = linesPerPage - 1;
  return std::max(1, (rows + perPage - 1) / perPage);
}

void RegisterPrintDialogs() {
  // Both dialog constructors call this too, so the flag keeps the templates from being registered
  // again.
  static bool done = false;
  if (done) return;
  done = true;
  AfxRegisterDialog(DialogTemplate(IDD_SELECT_COLUMNS, "Sorn - Select Columns for Print")
                        .List(IDC_COLUMN_LIST, LBS_NOTIFY | LBS_MULTIPLESEL | WS_VSCROLL | WS_BORDER)
                        .Width(24).Height(14)
                        .Text("Maximal width").Edit(IDC_MAX_WIDTH, ES_RIGHT | ES_READONLY).Same().Width(6)
                        .Text("Actual width").Edit(IDC_ACTUAL_WIDTH, ES_RIGHT | ES_READONLY).Same().Width(6)
                        .DefButton(IDOK, "OK")
                        .Button(IDC_SELECT_ALL, "&Select all").InPlace()
                        .Button(IDC_SET_PAGE, "&Set page").Same());
  DWORD combo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
  AfxRegisterDialog(DialogTemplate(IDD_PRINT_SETUP, "Sorn - Print Setup")
                        .Text("From above").Combo(IDC_MARGIN_TOP, combo).Same().Width(8)
                        .Text("From left").Combo(IDC_MARGIN_LEFT, combo).Same().Width(8)
                        .Frame(-1, SS_BLACKFRAME)
                        .Text("From bellow").Combo(IDC_MARGIN_BOTTOM, combo).Same().Width(8)
                        .Text("From right").Combo(IDC_MARGIN_RIGHT, combo).Same().Width(8)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
}

// ---------------------------------------------------------------- columns

BEGIN_MESSAGE_MAP(CSelectColumnsDlg, CDialog)
  ON_LBN_SELCHANGE(IDC_COLUMN_LIST, OnSelChange)
  ON_BN_CLICKED(IDC_SELECT_ALL, OnSelectAll)
  ON_BN_CLICKED(IDC_SET_PAGE, OnSetPage)
END_MESSAGE_MAP()

CSelectColumnsDlg::CSelectColumnsDlg(const CString& tablePath, int charsPerLine, CWnd* parent)
    : CDialog(IDD_SELECT_COLUMNS, parent), m_table(tablePath), m_chars(charsPerLine) {
  RegisterPrintDialogs();
  // Sized from at least zero, because a negative count cast to size_t would ask for a huge vector.
  m_printed.assign((size_t)std::max(0, dbf_a.field_count) + 1, false);
  for (int i = 1; i <= dbf_a.field_count; ++i) m_printed[(size_t)i] = IsPrinted(Printing(), m_table, i);
}

BOOL CSelectColumnsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_COLUMN_LIST));
  for (int i = 1; i <= dbf_a.field_count; ++i) {
    list->AddString(dbf_a.field_name[i]);
    // Item i - 1 stands for field i. This holds only while the list has no sorting style and the
    // names are added in field order.
    if (m_printed[(size_t)i]) list->SetSel(i - 1, TRUE);
  }
  CString max;
  max.Format("%d", m_chars);
  SetDlgItemText(IDC_MAX_WIDTH, max);
  ShowActualWidth();
  return TRUE;
}

void CSelectColumnsDlg::ShowActualWidth() {
  CString w;
  w.Format("%d", PrintedWidth(m_printed));
  SetDlgItemText(IDC_ACTUAL_WIDTH, w);
}

void CSelectColumnsDlg::OnSelChange() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_COLUMN_LIST));
  // GetSel gives a positive number only for a selected item, so an error counts as not chosen.
  for (int i = 1; i <= dbf_a.field_count; ++i) m_printed[(size_t)i] = list->GetSel(i - 1) > 0;
  ShowActualWidth();
}

void CSelectColumnsDlg::OnSelectAll() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_COLUMN_LIST));
  for (int i = 1; i <= dbf_a.field_count; ++i) {
    // Each column is flipped, not just switched on: with none chosen all become chosen, and a
    // chosen one is dropped.
    m_printed[(size_t)i] = !m_printed[(size_t)i];
    list->SetSel(i - 1, m_printed[(size_t)i] ? TRUE : FALSE);
  }
  ShowActualWidth();
}

void CSelectColumnsDlg::OnSetPage() {
  CPrintSetupDlg dlg(this);
  dlg.DoModal();
}

void CSelectColumnsDlg::OnOK() {
  PrintState& st = Printing();
  st.table = m_table;
  // Emptied first, or the columns of the previous choice would stay in the list.
  st.printed.clear();
  for (int i = 1; i <= dbf_a.field_count; ++i)
    if (m_printed[(size_t)i]) st.printed.push_back(dbf_a.field_name[i]);
  CDialog::OnOK();
}

// ---------------------------------------------------------------- margins

CPrintSetupDlg::CPrintSetupDlg(CWnd* parent) : CDialog(IDD_PRINT_SETUP, parent) { RegisterPrintDialogs(); }

BOOL CPrintSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const PrintState& st = Printing();
  struct {
    int id;
    int value;
    bool wide;
  } boxes[] = {{IDC_MARGIN_TOP, st.top, false},
               {IDC_MARGIN_LEFT, st.left, true},
               {IDC_MARGIN_BOTTOM, st.bottom, false},
               {IDC_MARGIN_RIGHT, st.right, true}};
  for (const auto& b : boxes) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(b.id));
    CString t;
    // Each box offers 50 to 500 in steps of 50; left and right also get 750 and 1000.
    for (int v = 50; v <= 500; v += 50) {
      t.Format("%d", v);
      combo->AddString(t);
    }
    if (b.wide) {
      combo->AddString("750");
      combo->AddString("1000");
    }
    t.Format("%d", b.value);
    // The value is set as text because it need not be in the list: these boxes also take typed
    // numbers.
    SetDlgItemText(b.id, t);
  }
  return TRUE;
}

void CPrintSetupDlg::OnOK() {
  PrintState& st = Printing();
  CString t;
  GetDlgItemText(IDC_MARGIN_TOP, t);
  // atoi turns an empty or non-numeric box into 0, which means no margin on that side.
  st.top = atoi(t);
  GetDlgItemText(IDC_MARGIN_LEFT, t);
  st.left = atoi(t);
  GetDlgItemText(IDC_MARGIN_BOTTOM, t);
  st.bottom = atoi(t);
  GetDlgItemText(IDC_MARGIN_RIGHT, t);
  st.right = atoi(t);
  CDialog::OnOK();
}

}  // namespace sorn
