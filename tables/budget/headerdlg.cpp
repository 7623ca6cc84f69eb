/*
 * Runs the dialog in which the job data of the open budget is shown and changed. The menu command
 * first points OpenBudgetPath at the document's table and then opens the dialog. Its start reads
 * the file into BudgetHeader and fills the boxes from there; OK copies the boxes back and saves.
 * BudgetHeader is shared with the rest of the program, so what OK takes over is in force there
 * even when the save fails.
 */
#include "tables/budget/headerdlg.h"

#include <cstdio>

#include "platform/ui/resources.h"
#include "tables/budget/budget.h"
#include "tables/budget/header.h"
#include "tables/budget/zavo.h"

namespace zavo {

// Parallel to BudgetHeader.Field(i): entry 5 is box 1042 and entry 6 box 1041. The seven zeros are
// skipped both when filling and when reading the boxes; the coefficients have three boxes of their
// own, handled apart.
const int kHeaderBoxes[22] = {1036, 1037, 1038, 1039, 1040, 1042, 1041, 108, 0, 0, 0,
                              0,    0,    0,    0,    122,  123,  119,  120, 1043, 1044, 117};

namespace {

void RegisterHeaderDialog() {
  if (AfxFindDialog(IDD_HLAVICKA)) return;
  AfxRegisterDialog(DialogTemplate(IDD_HLAVICKA, "Zavo - Hlavička rozpočtu")
                        .Text("&Akce").Edit(1036).Same().Width(48)
                        .Text("").Edit(1037).Same().Width(48)
                        .Text("&Projekt").Edit(1038).Same().Width(48)
                        .Text("").Edit(1039).Same().Width(48)
                        .Text("&Investor").Edit(1040).Same().Width(48)
                        .Text("Z.&č.").Edit(1042).Same().Width(20)
                        .Text("&A.č.").Same().Edit(1041).Same().Width(20)
                        .Text("&Smlouva").Edit(108).Same().Width(48)
                        .Text("&CÚ").Edit(IDC_HL_CU).Same().Width(20)
                        .Text("&Zpracovatel").Edit(IDC_HL_ZPRACOVATEL).Same().Width(30)
                        .Text("&Vypracoval").Edit(1043).Same().Width(30)
                        .Text("&Kontroloval").Edit(1044).Same().Width(30)
                        .Text("&Datum").Edit(117).Same().Width(14)
                        .Button(IDC_HL_DNES, "&Dnešní datum").Same()
                        .Text("&Kompletační činnost  -  a").Edit(IDC_HL_A).Same().Width(10)
                        .Text("k1").Same().Edit(IDC_HL_K1).Same().Width(8)
                        .Text("k2").Same().Edit(IDC_HL_K2).Same().Width(8)
                        .Text("&GZS  (3.25 nebo 8.4%)").Edit(122).Same().Width(10)
                        .Text("Provozní vl&ivy (%)").Edit(123).Same().Width(10)
                        .Text("Roční nárůst cen &1").Edit(119).Same().Width(10)
                        .Text("Roční nárůst cen &2").Edit(120).Same().Width(10)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
}

// A coefficient box: the value in its precision; values too small for it
// are shown as they are, so a 0 stays a 0 instead of an empty box.
CString CoefficientText(double value, const char* format) {
  CString s;
  // 0.0004 goes through %g and shows as 0.0004, where %1.3lf would give 0.000; 1.25 in three
  // decimals becomes 1.250.
  if (value > 0.001)
    s.Format(format, value);
  else
    s.Format("%g", value);
  return s;
}

// Leading blanks are skipped and at most 63 characters taken. Blank text gives an empty string,
// which OnOK treats as a missing coefficient.
CString FirstWord(const CString& text) {
  char word[64] = "";
  return std::sscanf(text.GetString(), "%63s", word) == 1 ? CString(word) : CString();
}

CString OpenTablePath() {
  CZavoDoc* doc = Document();
  return doc ? doc->Core().State().tablePath : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CHlavickaRozpoctuDlg, CDialog)
  ON_BN_CLICKED(IDC_HL_DNES, OnDnesniDatum)
END_MESSAGE_MAP()

CHlavickaRozpoctuDlg::CHlavickaRozpoctuDlg() : CDialog(IDD_HLAVICKA) { RegisterHeaderDialog(); }

BOOL CHlavickaRozpoctuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_declined = false;
  SetDlgItemText(IDC_HL_CU, Settings.cu);
  SetDlgItemText(IDC_HL_ZPRACOVATEL, Settings.processor);
  if (IsOldHeaderFormat()) {
    int answer = MessageBox("Hlavička rozpočtu je pravděpodobně starého formátu !\nProvést konverzi ?",
                            kQuestionCaption, MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) {
      // Emptied so that no job data of a header read earlier stays in memory as if it belonged to
      // this budget.
      BudgetHeader.Clear();
      m_declined = true;
      return TRUE;
    }
    if (!ConvertOldHeader()) return TRUE;
  } else if (!ReadBudgetHeader()) {
    return TRUE;
  }
  for (int i = 0; i < kHeaderFieldCount; ++i)
    if (kHeaderBoxes[i]) SetDlgItemText(kHeaderBoxes[i], BudgetHeader.Field(i));
  double a = 0, k1 = 0, k2 = 0;
  if (ParseCoefficients(BudgetHeader.Koeficienty, a, k1, k2)) {
    SetDlgItemText(IDC_HL_A, CoefficientText(a, "%1.5lf"));
    SetDlgItemText(IDC_HL_K1, CoefficientText(k1, "%1.3lf"));
    SetDlgItemText(IDC_HL_K2, CoefficientText(k2, "%1.3lf"));
  }
  return TRUE;
}

void CHlavickaRozpoctuDlg::OnDnesniDatum() { SetDlgItemText(117, TodayText()); }

void CHlavickaRozpoctuDlg::OnOK() {
  CString text;
  // Fields without a box are not touched here, so what the reader put into them goes back into the
  // file with the save.
  for (int i = 0; i < kHeaderFieldCount; ++i) {
    if (!kHeaderBoxes[i]) continue;
    GetDlgItemText(kHeaderBoxes[i], text);
    BudgetHeader.Field(i) = text.Left(kHeaderTextMax);
  }
  CString words[3];
  const int coefficientBoxes[3] = {IDC_HL_A, IDC_HL_K1, IDC_HL_K2};
  for (int i = 0; i < 3; ++i) {
    GetDlgItemText(coefficientBoxes[i], text);
    words[i] = FirstWord(text);
  }
  BudgetHeader.Koeficienty.Empty();
  // All three or none, as ParseCoefficients demands: 0.5, 1.2 and 2 give "0.5,1.2,2", while one
  // blank box leaves the whole line empty.
  if (!words[0].IsEmpty() && !words[1].IsEmpty() && !words[2].IsEmpty())
    BudgetHeader.Koeficienty.Format("%s,%s,%s", words[0].GetString(), words[1].GetString(), words[2].GetString());
  GetDlgItemText(IDC_HL_CU, text);
  // The two settings are taken over whether or not the header gets written.
  Settings.cu = text.Left(kHeaderTextMax);
  GetDlgItemText(IDC_HL_ZPRACOVATEL, text);
  Settings.processor = text.Left(kHeaderTextMax);
  // The old file holds the only copy of its data: without the conversion
  // nothing of it was shown, so nothing is written over it.
  if (!m_declined && !SaveBudgetHeader()) {
    CString message;
    message.Format("Hlavičku rozpočtu nelze uložit do souboru %s !",
                   HeaderPathOf(OpenBudgetPath()).GetString());
    MessageBox(message, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    // The dialog stays open with its input, so OK can be tried again.
    return;
  }
  CDialog::OnOK();
}

// Stores the function and not a path, so the path is looked up at the time of use and follows a
// change of budget.
void FollowOpenBudget() { OpenBudgetPath = OpenTablePath; }

void OpenBudgetHeaderDialog() {
  CHlavickaRozpoctuDlg dlg;
  dlg.DoModal();
}

}  // namespace zavo

namespace zavo {
void CMainFrame::OnBudgetHeader() {
  // Must come before the dialog, whose start already reads through OpenBudgetPath.
  FollowOpenBudget();
  OpenBudgetHeaderDialog();
}
}  // namespace zavo
