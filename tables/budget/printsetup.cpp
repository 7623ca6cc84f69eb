#include "tables/budget/printsetup.h"

#include <cstdlib>

#include "platform/ui/controls.h"
#include "platform/ui/printing.h"
#include "platform/ui/resources.h"
#include "tables/budget/budget.h"

namespace zavo {

namespace {

enum : int {
  IDC_PS_TOP = 1108,
  IDC_PS_LEFT = 1109,
  IDC_PS_BOTTOM = 1110,
  IDC_PS_RIGHT = 1111,
  IDC_PS_FONT = 1113,
  IDC_PS_FONT2 = 1114,
  IDC_PS_NAME = 1115,
  IDC_PS_MAT = 1046,
  IDC_PS_MONT = 1047,
  IDC_PS_SUM = 1048,
  IDC_PS_PRODUCERS = 1049,
};

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  DWORD combo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL;
  AfxRegisterDialog(DialogTemplate(IDD_PRINT_SETUP_ZAVO, "Zavo - Nastavení tisku")
                        .Text("Odsazení &shora").Combo(IDC_PS_TOP, combo).Same().Width(8)
                        .Text("Odsazení z&leva").Combo(IDC_PS_LEFT, combo).Same().Width(8)
                        .Frame(-1, SS_BLACKFRAME)
                        .Text("Odsazení &zdola").Combo(IDC_PS_BOTTOM, combo).Same().Width(8)
                        .Text("Odsazení zp&rava").Combo(IDC_PS_RIGHT, combo).Same().Width(8)
                        .Text("&Výška písma").Combo(IDC_PS_FONT, combo).Same().Width(8)
                        .Text("&Výška písma velká").Combo(IDC_PS_FONT2, combo).Same().Width(8)
                        .Text("Šířka pole &Název").Combo(IDC_PS_NAME, combo).Same().Width(8)
                        .Check(IDC_PS_MAT, "&Tisk ceny materiálu")
                        .Check(IDC_PS_MONT, "&Tisk ceny montáže")
                        .Check(IDC_PS_SUM, "&Tisk součtu materiálu a montáže")
                        .Check(IDC_PS_PRODUCERS, "&Tisk seznamu výrobců")
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
}

struct Box {
  int id;
  int ZavoSettings::*value;
  std::vector<int> list;
};

std::vector<Box> Boxes() {
  std::vector<int> top, left;
  for (int v = 50; v <= 500; v += 50) top.push_back(v);
  left = top;
  left.push_back(750);
  left.push_back(1000);
  return {{IDC_PS_TOP, &ZavoSettings::pointsUp, top},         {IDC_PS_LEFT, &ZavoSettings::pointsLeft, left},
          {IDC_PS_RIGHT, &ZavoSettings::pointsRight, left},    {IDC_PS_BOTTOM, &ZavoSettings::pointsBottom, top},
          {IDC_PS_FONT, &ZavoSettings::fontHeight, {25, 30, 35, 40, 45}},
          {IDC_PS_FONT2, &ZavoSettings::fontHeight2, {30, 35, 40, 45, 50, 55}},
          {IDC_PS_NAME, &ZavoSettings::nameWidth, {30, 50, 60}}};
}

}  // namespace

bool PrintablePage(int& width, int& height) {
  CPrintDialog pd(FALSE);
  if (!pd.GetDefaults()) return false;
  HDC dc = pd.CreatePrinterDC();
  if (!dc) return false;
  CDC* cdc = CDC::FromHandle(dc);
  width = cdc->GetDeviceCaps(HORZRES);
  height = cdc->GetDeviceCaps(VERTRES);  // the dialog deletes its DC
  return width > 0 && height > 0;
}

BEGIN_MESSAGE_MAP(CPrintSetupDlg, CDialog)
  ON_BN_CLICKED(IDC_PS_SUM, OnPrintSum)
END_MESSAGE_MAP()

CPrintSetupDlg::CPrintSetupDlg(CWnd* parent) : CDialog(IDD_PRINT_SETUP_ZAVO, parent) { Register(); }

BOOL CPrintSetupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_PS_PRODUCERS, Settings.printProducers == 1);
  CheckDlgButton(IDC_PS_MAT, Settings.printMat == 1);
  CheckDlgButton(IDC_PS_MONT, Settings.printMont == 1);
  if (Settings.printCena == 1) {
    CheckDlgButton(IDC_PS_SUM, 1);
    OnPrintSum();
  }
  for (const Box& b : Boxes()) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(b.id));
    CString t;
    for (int v : b.list) {
      t.Format("%d", v);
      combo->AddString(t);
    }
    t.Format("%d", Settings.*b.value);
    SetDlgItemText(b.id, t);
  }
  return TRUE;
}

void CPrintSetupDlg::OnPrintSum() {
  bool sum = IsDlgButtonChecked(IDC_PS_SUM) != 0;
  if (sum) {
    CheckDlgButton(IDC_PS_MAT, 1);
    CheckDlgButton(IDC_PS_MONT, 1);
  }
  GetDlgItem(IDC_PS_MAT)->EnableWindow(!sum);
  GetDlgItem(IDC_PS_MONT)->EnableWindow(!sum);
}

void CPrintSetupDlg::OnOK() {
  std::vector<Box> boxes = Boxes();
  int v[7];
  for (size_t i = 0; i < boxes.size(); ++i) {
    CString t;
    GetDlgItemText(boxes[i].id, t);
    v[i] = atoi(t.Left(255));
  }
  // v: top, left, right, bottom, font, large font, name width
  auto refuse = [&](int id, const char* text) {
    ::MessageBox(GetSafeHwnd(), text, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    GetDlgItem(id)->SetFocus();
  };
  int width = 0, height = 0;
  bool page = PrintablePage(width, height);
  if (v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0 || (page && (v[1] + v[2] >= width || v[0] + v[3] >= height)))
    return refuse(IDC_PS_TOP, "Okraje musí ležet uvnitř tiskové stránky !");
  if (v[4] <= 0) return refuse(IDC_PS_FONT, "Výška písma musí být větší než 0 !");
  if (v[5] <= 0) return refuse(IDC_PS_FONT2, "Výška písma musí být větší než 0 !");
  if (v[6] < 1 || v[6] > 128) return refuse(IDC_PS_NAME, "Šířka pole Název musí být 1 až 128 !");
  Settings.printProducers = IsDlgButtonChecked(IDC_PS_PRODUCERS) ? 1 : 0;
  Settings.printMat = IsDlgButtonChecked(IDC_PS_MAT) ? 1 : 0;
  Settings.printMont = IsDlgButtonChecked(IDC_PS_MONT) ? 1 : 0;
  Settings.printCena = IsDlgButtonChecked(IDC_PS_SUM) ? 1 : 0;
  for (size_t i = 0; i < boxes.size(); ++i) Settings.*boxes[i].value = v[i];
  CDialog::OnOK();
}

}  // namespace zavo
