#include "platform/ui/tests/sample.h"

#include <algorithm>

void RegisterSampleResources() {
  AfxRegisterDialog(DialogTemplate(IDD_SAMPLE, "Sample - Main Data")
                        .Text("&Name:").Edit(IDC_NAME).Same().Width(30)
                        .Text("&Code:").Edit(IDC_CODE).Same()
                        .Text("N&ote:").Edit(IDC_NOTE, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL).Same().Height(3)
                        .Text("&Location:").Combo(IDC_PLACE, CBS_DROPDOWNLIST | WS_VSCROLL).Same()
                        .Button(IDC_PICK, "&Pick...").Same()
                        .Edit(IDC_PICKED, ES_READONLY)
                        .Group("Druh budovy")
                        .Radio(IDC_KIND1, "&terraced building", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP)
                        .Radio(IDC_KIND2, "&detached building")
                        .Radio(IDC_KIND3, "&other")
                        .EndGroup()
                        .Group("Landscape").Same()
                        .Radio(IDC_WIND1, "&normal", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP)
                        .Radio(IDC_WIND2, "&windy")
                        .EndGroup()
                        .Check(IDC_AGREE, "&Agreed")
                        .Text("Co&unt:").Edit(IDC_COUNT, ES_NUMBER).Same().Spin(IDC_COUNT_SPIN)
                        .ListView(IDC_LIST, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER).Height(4)
                        .Slider(IDC_LEVEL, TBS_HORZ | TBS_AUTOTICKS)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  AfxRegisterDialog(DialogTemplate(IDD_PICKER, "Sample - Picker")
                        .Text("&Choice:").Combo(IDC_PLACE, CBS_DROPDOWN | WS_VSCROLL).Same()
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno").Hidden());
  AfxRegisterDialog(DialogTemplate(IDD_NUMBERS, "Sample - Numbers")
                        .Text("&Integer:").Edit(IDC_INT).Same()
                        .Text("&Real:").Edit(IDC_REAL).Same()
                        .Text("&Short text:").Edit(IDC_SHORTTEXT).Same()
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  AfxRegisterDialog(DialogTemplate(IDD_BOXINIT, "Sample - Box")
                        .Text("Nothing here")
                        .DefButton(IDOK, "OK"));
}

bool EventLog::Has(const std::string& e) const { return IndexOf(e) >= 0; }
int EventLog::IndexOf(const std::string& e) const {
  auto it = std::find(events.begin(), events.end(), e);
  return it == events.end() ? -1 : (int)(it - events.begin());
}

// ---- picker
BEGIN_MESSAGE_MAP(CPickerDlg, CDialog)
END_MESSAGE_MAP()

BOOL CPickerDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* c = static_cast<CComboBox*>(GetDlgItem(IDC_PLACE));
  c->AddString("Brno");
  c->AddString("Praha");
  c->AddString("Ostrava");
  return TRUE;
}
void CPickerDlg::OnOK() {
  GetDlgItemText(IDC_PLACE, m_choice);
  EndDialog(IDOK);
}

// ---- sample
BEGIN_MESSAGE_MAP(CSampleDlg, CDialog)
  ON_EN_CHANGE(IDC_NAME, OnChangeName)
  ON_EN_CHANGE(IDC_CODE, OnChangeCode)
  ON_EN_KILLFOCUS(IDC_NAME, OnKillFocusName)
  ON_EN_SETFOCUS(IDC_NAME, OnSetFocusName)
  ON_EN_SETFOCUS(IDC_CODE, OnSetFocusCode)
  ON_EN_KILLFOCUS(IDC_CODE, OnKillFocusCode)
  ON_BN_CLICKED(IDC_PICK, OnPick)
  ON_CBN_SELCHANGE(IDC_PLACE, OnPlaceChange)
  ON_CBN_DROPDOWN(IDC_PLACE, OnPlaceDrop)
  ON_CBN_CLOSEUP(IDC_PLACE, OnPlaceClose)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_KIND1, IDC_KIND3, OnKind)
  ON_NOTIFY(UDN_DELTAPOS, IDC_COUNT_SPIN, OnDeltaCount)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, OnListChanged)
  ON_NOTIFY(NM_DBLCLK, IDC_LIST, OnListDblClk)
  ON_WM_HSCROLL()
END_MESSAGE_MAP()

void CSampleDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_PLACE, m_place);
  DDX_Text(pDX, IDC_NAME, m_name);
  DDV_MaxChars(pDX, m_name, 50);
  DDX_Radio(pDX, IDC_KIND1, m_kind);
  DDX_Check(pDX, IDC_AGREE, m_agree);
}

BOOL CSampleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_place.AddString("Praha");
  m_place.AddString("Brno");
  m_place.AddString("Plze\xF2");  // Plzeň
  m_place.AddString("Ostrava");
  auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_COUNT_SPIN));
  spin->SetRange(0, 5);
  spin->SetPos(2);
  auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
  list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  list->InsertColumn(0, "Room", LVCFMT_LEFT, 80);
  list->InsertColumn(1, "Ti", LVCFMT_RIGHT, 40);
  list->InsertColumn(2, "hidden", LVCFMT_LEFT, 0);
  const char* rooms[] = {"Kitchen", "Hall", "Bath"};
  for (int i = 0; i < 3; ++i) {
    list->InsertItem(i, rooms[i]);
    list->SetItemText(i, 1, i == 2 ? "24" : "20");
    list->SetItemData(i, 100 + i);
  }
  auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_LEVEL));
  slider->SetRange(0, 10);
  slider->SetPos(3);
  log.Clear();
  return TRUE;
}

void CSampleDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (m_requireName && m_name.IsEmpty()) {
    log.Add("OK refused");
    return;  // the dialog stays open
  }
  EndDialog(IDOK);
}

void CSampleDlg::OnChangeName() {
  CString s;
  GetDlgItemText(IDC_NAME, s);
  log.Add("EN_CHANGE 1208 " + s.str());
}
void CSampleDlg::OnChangeCode() { log.Add("EN_CHANGE 1216"); }
void CSampleDlg::OnKillFocusName() { log.Add("EN_KILLFOCUS 1208"); }
void CSampleDlg::OnSetFocusName() { log.Add("EN_SETFOCUS 1208"); }
void CSampleDlg::OnSetFocusCode() { log.Add("EN_SETFOCUS 1216"); }
void CSampleDlg::OnKillFocusCode() { log.Add("EN_KILLFOCUS 1216"); }
void CSampleDlg::OnPick() {
  CPickerDlg picker(this);
  if (picker.DoModal() == IDOK) {
    m_picked = picker.m_choice;
    SetDlgItemText(IDC_PICKED, m_picked);
  }
  log.Add("picked " + m_picked.str());
}
void CSampleDlg::OnPlaceChange() {
  CString s;
  int i = m_place.GetCurSel();
  if (i >= 0) m_place.GetLBText(i, s);
  log.Add("CBN_SELCHANGE " + s.str());
}
void CSampleDlg::OnPlaceDrop() { log.Add("CBN_DROPDOWN"); }
void CSampleDlg::OnPlaceClose() { log.Add("CBN_CLOSEUP " + std::to_string(m_place.GetCurSel())); }
void CSampleDlg::OnKind(UINT id) { log.Add("kind " + std::to_string(id)); }
void CSampleDlg::OnDeltaCount(NMHDR* hdr, LRESULT* result) {
  auto* ud = reinterpret_cast<NMUPDOWN*>(hdr);
  log.Add("UDN_DELTAPOS " + std::to_string(ud->iPos) + " " + std::to_string(ud->iDelta));
  *result = m_refuseDelta ? 1 : 0;
}
void CSampleDlg::OnListChanged(NMHDR* hdr, LRESULT*) {
  auto* lv = reinterpret_cast<NMLISTVIEW*>(hdr);
  if ((lv->uNewState ^ lv->uOldState) & LVIS_SELECTED)
    log.Add(std::string(lv->uNewState & LVIS_SELECTED ? "selected " : "deselected ") + std::to_string(lv->iItem));
}
void CSampleDlg::OnListDblClk(NMHDR* hdr, LRESULT*) {
  auto* a = reinterpret_cast<NMITEMACTIVATE*>(hdr);
  log.Add("NM_DBLCLK " + std::to_string(a->iItem));
}
void CSampleDlg::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  log.Add("WM_HSCROLL " + std::to_string(code) + " " + std::to_string(pos) + " " +
          std::to_string(bar ? bar->GetDlgCtrlID() : 0));
}

// ---- numbers
void CNumbersDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_Text(pDX, IDC_INT, m_int);
  DDX_Text(pDX, IDC_REAL, m_real);
  DDX_Text(pDX, IDC_SHORTTEXT, m_short);
  DDV_MaxChars(pDX, m_short, 5);
}

BOOL CBoxInitDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_answer = AfxMessageBox("Continue?", MB_YESNO | MB_ICONQUESTION);
  return TRUE;
}
