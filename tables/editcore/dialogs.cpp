/*
 * Shows the editors' column and value dialogs and checks what is entered there. The constructors
 * register both templates and keep the caller's starting values, OnInitDialog puts those into the
 * controls, and OnOK copies the answer back into public members. A caller reads m_def, or m_column
 * and m_value, after the dialog closed with OK. The column names on offer come from the shared
 * dbf_a, whose fields are numbered from 1.
 */
#include "tables/editcore/dialogs.h"

#include <cstdlib>

#include "platform/base/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"

namespace editcore {

void RegisterEditorDialogs() {
  // Only the first call registers, so the budget setting at that moment fixes the caption of the
  // value dialog.
  static bool done = false;
  if (done) return;
  done = true;
  AfxRegisterDialog(DialogTemplate(IDD_COLUMN, "Sorn - Column")
                        .Text("&Name").Edit(IDC_COLUMN_NAME).Same().Width(16)
                        .Text("&Width").Edit(IDC_COLUMN_WIDTH, ES_RIGHT | ES_AUTOHSCROLL).Same().Width(6)
                        .Text("&Type").Combo(IDC_COLUMN_TYPE).Same().Width(14)
                        .Text("&Decimal p.").Edit(IDC_COLUMN_DECIMALS, ES_RIGHT | ES_AUTOHSCROLL).Same().Width(6)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  AfxRegisterDialog(DialogTemplate(IDD_VALUE, ThisProgram().budget ? "Zadání hodnoty" : "Sorn - Value")
                        .Text("&Column").Combo(IDC_VALUE_COLUMN, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL)
                        .Same().Width(16)
                        .Text("&Value").Edit(IDC_VALUE_TEXT).Same().Width(24)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
}

// ---------------------------------------------------------------- column

BEGIN_MESSAGE_MAP(CColumnDlg, CDialog)
  ON_CBN_CLOSEUP(IDC_COLUMN_TYPE, OnTypeCloseUp)
END_MESSAGE_MAP()

CColumnDlg::CColumnDlg(const ColumnDef& def, bool empty, CWnd* parent)
    : CDialog(IDD_COLUMN, parent), m_def(def), m_empty(empty) {
  RegisterEditorDialogs();
}

// The order must match the item numbers in OnInitDialog, and the first character of an item is the
// type code that OnTypeCloseUp and OnOK read back.
static const char* const kTypes[] = {"C - Text", "N - Číslo", "D - Datum"};

BOOL CColumnDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* type = static_cast<CComboBox*>(GetDlgItem(IDC_COLUMN_TYPE));
  for (const char* t : kTypes) type->AddString(t);
  CWnd* decimals = GetDlgItem(IDC_COLUMN_DECIMALS);
  if (m_empty) {
    type->SetCurSel(0);
    decimals->EnableWindow(FALSE);
    return TRUE;
  }
  SetDlgItemText(IDC_COLUMN_NAME, m_def.name);
  CString width;
  width.Format("%d", m_def.width);
  SetDlgItemText(IDC_COLUMN_WIDTH, width);
  // A type other than N or D is shown as text, so confirming with OK stores it as 'C'.
  int item = m_def.type == 'N' ? 1 : m_def.type == 'D' ? 2 : 0;
  type->SetCurSel(item);
  if (item == 1) {
    CString d;
    d.Format("%d", m_def.decimals);
    SetDlgItemText(IDC_COLUMN_DECIMALS, d);
  } else {
    decimals->EnableWindow(FALSE);
  }
  return TRUE;
}

void CColumnDlg::OnTypeCloseUp() {
  auto* type = static_cast<CComboBox*>(GetDlgItem(IDC_COLUMN_TYPE));
  CString item;
  if (type->GetCurSel() >= 0) type->GetLBText(type->GetCurSel(), item);
  // With nothing selected the column is treated as text, which has no decimals.
  char letter = item.IsEmpty() ? 'C' : item[0];
  CWnd* decimals = GetDlgItem(IDC_COLUMN_DECIMALS);
  decimals->EnableWindow(letter == 'N');
  if (letter != 'N') SetDlgItemText(IDC_COLUMN_DECIMALS, "");
  // a date is always eight characters
  if (letter == 'D') SetDlgItemText(IDC_COLUMN_WIDTH, "8");
}

void CColumnDlg::OnOK() {
  // The answer is collected in a local, so m_def keeps its old content until the check has passed.
  ColumnDef def;
  CString text;
  GetDlgItemText(IDC_COLUMN_WIDTH, text);
  // atoi gives 0 for an empty or non-numeric text, and CheckColumnDef then refuses the width.
  def.width = atoi(text);
  GetDlgItemText(IDC_COLUMN_DECIMALS, text);
  def.decimals = atoi(text);
  GetDlgItemText(IDC_COLUMN_NAME, def.name);
  def.name.Trim();
  auto* type = static_cast<CComboBox*>(GetDlgItem(IDC_COLUMN_TYPE));
  CString item;
  if (type->GetCurSel() >= 0) type->GetLBText(type->GetCurSel(), item);
  // A blank type stands for no selection; CheckColumnDef refuses it.
  def.type = item.IsEmpty() ? ' ' : item[0];
  if (def.type == 'D') {
    def.width = 8;
    def.decimals = 0;
  } else if (def.type == 'C') {
    def.decimals = 0;
  }
  CString warning = CheckColumnDef(def, ThisProgram().maxFieldWidth);
  if (!warning.IsEmpty()) {
    ::MessageBox(GetSafeHwnd(), warning, ThisProgram().errorCaption, MB_OK | MB_ICONEXCLAMATION);
    // Returning without CDialog::OnOK keeps the dialog open for a correction.
    return;
  }
  m_def = def;
  CDialog::OnOK();
}

// ---------------------------------------------------------------- value

BEGIN_MESSAGE_MAP(CValueDlg, CDialog)
  ON_CBN_CLOSEUP(IDC_VALUE_COLUMN, OnColumnCloseUp)
END_MESSAGE_MAP()

CValueDlg::CValueDlg(int mode, const CString& value, CWnd* parent)
    : CDialog(IDD_VALUE, parent), m_mode(mode), m_value(value) {
  RegisterEditorDialogs();
}

BOOL CValueDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_VALUE_COLUMN));
  // Names are added in field order, so combo item 0 is field 1.
  for (int i = 1; i <= dbf_a.field_count; ++i) combo->AddString(dbf_a.field_name[i]);
  combo->SetCurSel(0);
  if (m_mode == kSingleValue) {
    // In this mode m_value comes in as the caption and goes out as the entered text.
    SetWindowText(m_value);
    combo->EnableWindow(FALSE);
    SetDlgItemText(IDC_VALUE_TEXT, "");
    GetDlgItem(IDC_VALUE_TEXT)->SetFocus();
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the first
    // control.
    return FALSE;
  }
  SetDlgItemText(IDC_VALUE_TEXT, m_value);
  if (m_mode == 1) {
    GetDlgItem(IDC_VALUE_TEXT)->EnableWindow(FALSE);
    combo->SetFocus();
    return FALSE;
  }
  return TRUE;
}

void CValueDlg::OnColumnCloseUp() { GetDlgItem(IDC_VALUE_TEXT)->SetFocus(); }

void CValueDlg::OnOK() {
  if (m_mode == kSingleValue) {
    GetDlgItemText(IDC_VALUE_TEXT, m_value);
    CDialog::OnOK();
    return;
  }
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_VALUE_COLUMN));
  // the column is the one the combo's text names
  CString typed;
  combo->GetWindowText(typed);
  // The combo accepts typing, so a non-empty text is looked up among the field names without
  // regard to case: "qty" finds a third field QTY and gives index 2. The selection counts only
  // when the text is empty.
  int index = typed.IsEmpty() ? combo->GetCurSel() : -1;
  for (int i = 1; i <= dbf_a.field_count && index < 0; ++i)
    if (typed.CompareNoCase(dbf_a.field_name[i]) == 0) index = i - 1;
  // An unknown name keeps the dialog open, except in the budget program, where it closes with
  // m_column at -1.
  if (index < 0 && !ThisProgram().budget) return;
  m_column = index;
  GetDlgItemText(IDC_VALUE_TEXT, m_value);
  CDialog::OnOK();
}

}  // namespace editcore
