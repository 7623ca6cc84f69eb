// The report command of the budget editor: the open budget's cells and its
// header handed to the report builder.
#include "platform/ui/afxwin.h"
#include "tables/budget/budget.h"
#include "tables/budget/headerdlg.h"
#include "tables/budget/report.h"
#include "tables/budget/zavo.h"

namespace zavo {

namespace {

// A column number of 0 means that the open table lacks the column. The check keeps 0 from reaching
// CellText, and the report gets an empty text for that cell.
CString Cell(const editcore::EditorCore& core, int r, BudgetColumn c) {
  return BudgetColumns[c] ? core.CellText(r, BudgetColumns[c]) : CString();
}

}  // namespace

// Reads the globals BudgetColumns, Settings and BudgetHeader besides the core, so BudgetHeader has
// to hold the header of the same budget before the call.
ReportInput ReportInputOf(const editcore::EditorCore& core) {
  ReportInput in;
  in.hasKd = BudgetColumns[B_KD] != 0;
  in.hasCena1 = BudgetColumns[B_CENA1] != 0;
  in.printMat = Settings.printMat;
  in.printMont = Settings.printMont;
  in.cu = Settings.cu;
  in.processor = Settings.processor;
  in.header = BudgetHeader;
  // Grid rows count from 1 up to and including RowCount, while the vector counts from 0: grid row
  // 1 becomes in.rows[0].
  for (int r = 1; r <= core.RowCount(); ++r) {
    ReportRow row;
    row.veta = Cell(core, r, B_VETA);
    row.nazev = Cell(core, r, B_NAZEV);
    row.mj = Cell(core, r, B_MJ);
    row.pocet = Cell(core, r, B_POCET);
    row.cena = Cell(core, r, B_CENA);
    row.montaz = Cell(core, r, B_MONTAZ);
    row.kd = Cell(core, r, B_KD);
    row.cena1 = Cell(core, r, B_CENA1);
    row.hmotnost = Cell(core, r, B_HMOTNOST);
    row.polozka = Cell(core, r, B_POLOZKA);
    in.rows.push_back(row);
  }
  return in;
}

bool BuildBudgetReport(editcore::EditorCore& core, const CString& tablePath) {
  core.CommitCell();
  // Fills the global BudgetHeader that ReportInputOf copies further down, so this read has to come
  // before the report is built.
  if (!ReadBudgetHeaderFile(HeaderPathOf(tablePath), BudgetHeader)) {
    MessageBox(nullptr, "Není definovaná hlavička rozpočtu !", kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::vector<CString> messages;
  const CString target = ReportPathOf(tablePath);
  bool ok = WriteReportFile(target, ReportInputOf(core), messages);
  // The messages gathered while writing are shown afterwards, one box each, whether the file was
  // written or not.
  for (const CString& m : messages) MessageBox(nullptr, m, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
  core.PlaceCellEditor();
  if (ok) {
    // the report file is written beside the budget: the status bar says where
    CString said;
    said.Format("Tisková sestava zapsána do %s", (LPCTSTR)target);
    core.Grid().SetMessage(said);
  }
  return ok;
}

void CMainFrame::OnReport() {
  CZavoDoc* doc = Document();
  // Without a document or an open table the command ends silently.
  if (!doc || !doc->Core().HasTable()) return;
  CWaitCursor wait;
  BuildBudgetReport(doc->Core(), doc->Core().State().tablePath);
}

}  // namespace zavo
