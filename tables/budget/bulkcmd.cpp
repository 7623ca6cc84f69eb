// The budget document's block commands over the marked rows: unification,
// hourly productivity and coefficient.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tables/budget/budget.h"
#include "tables/budget/bulk.h"
#include "tables/budget/unify.h"
#include "tables/budget/zavo.h"

namespace zavo {

namespace {

// The typed value, or false on Cancel.
bool AskValue(const char* caption, const char* prompt, double initial, double& value) {
  ValueCaption = caption;
  ValuePrompt = prompt;
  ValueText.Format("%1.2lf", initial);
  CHodnotaDlg dlg;
  if (dlg.DoModal() != IDOK) return false;
  value = std::atof(ValueText);
  return true;
}

}  // namespace

void CZavoDoc::OnUnify() {
  editcore::EditorCore& core = Core();
  if (!core.CommitCell()) return;
  CWaitCursor wait;
  editcore::EditorState& s = core.State();
  UnifySections(core, s.blockStart, s.blockEnd);
  s.row = std::max(1, std::min(s.blockEnd, core.RowCount()));
  core.PlaceCellEditor();
}

void CZavoDoc::OnChangeHourlyProductivity() {
  editcore::EditorCore& core = Core();
  if (!core.CommitCell()) return;
  editcore::EditorState& s = core.State();
  double h = 0;
  if (AskValue("Hodinová produktivita montáže", "Hodnota hodinové produktivity:",
               FirstHourlyProductivity(core, s.blockStart, s.blockEnd), h))
    ChangeHourlyProductivity(core, s.blockStart, s.blockEnd, h);
  core.PlaceCellEditor();
}

void CZavoDoc::OnChangeCoefficient() {
  editcore::EditorCore& core = Core();
  if (!core.CommitCell()) return;
  editcore::EditorState& s = core.State();
  double k = 0;
  if (AskValue("Koeficient materiálu", "Nová hodnota koeficientu:", FirstCoefficient(core, s.blockStart, s.blockEnd),
               k))
    ChangeCoefficient(core, s.blockStart, s.blockEnd, k);
  core.PlaceCellEditor();
}

}  // namespace zavo

namespace zavo {

namespace {

// The item-parameters dialog without its quantity: true on OK, with the
// typed K and H in the budget's parameters.
bool AskParameters() {
  bool locked = QuantityLocked;
  QuantityLocked = true;
  CParametryPolozkyDlg dlg;
  bool ok = dlg.DoModal() == IDOK;
  QuantityLocked = locked;
  return ok;
}

}  // namespace

void CZavoDoc::OnSetParameters() {
  Core().CommitCell();
  AskParameters();
  Core().PlaceCellEditor();
}

void CZavoDoc::OnChangeParameters() {
  editcore::EditorCore& core = Core();
  if (!core.CommitCell()) return;
  double k = BudgetCoefficient, h = HourlyProductivity;
  if (AskParameters())
    ChangeParameters(core, core.State().blockStart, core.State().blockEnd, BudgetCoefficient, HourlyProductivity);
  // The budget keeps its own K and H; the typed ones were for the block.
  BudgetCoefficient = k;
  HourlyProductivity = h;
  core.PlaceCellEditor();
}

}  // namespace zavo

namespace zavo {

void CZavoDoc::OnUpdatePrices() {
  editcore::EditorCore& core = Core();
  if (!core.CommitCell()) return;
  CWaitCursor wait;
  const editcore::EditorState& s = core.State();
  if (s.blockMode)
    UpdatePrices(core, s.blockStart, s.blockEnd);
  else
    UpdatePrices(core, 1, core.RowCount());
}

}  // namespace zavo

namespace zavo {

namespace {

// The file dialog and the insertion at the cursor row; the rows inserted.
int InsertChosenFile(editcore::EditorCore& core) {
  if (!core.CommitCell()) return 0;
  CFileDialog dlg(TRUE, "dbf", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  "Databázové soubory DBF (*.dbf) |*.dbf||Všechny soubory (*.*) |*.*||");
  dlg.m_ofn.lpstrInitialDir = Settings.pathRozpocty;
  if (dlg.DoModal() != IDOK) return 0;
  CWaitCursor wait;
  int inserted = InsertFile(core, dlg.GetPathName(), core.State().row);
  return inserted > 0 ? inserted : 0;
}

}  // namespace

void CZavoDoc::OnInsertFile() {
  InsertChosenFile(Core());
  Core().PlaceCellEditor();
}

void CZavoDoc::OnInsertFileRecalculated() {
  editcore::EditorCore& core = Core();
  int first = core.State().row;
  int inserted = InsertChosenFile(core);
  for (int r = first; r < first + inserted; ++r)
    if (IsItemRow(core, r)) RecalculateRow(core, r, 1, BudgetCoefficient, HourlyProductivity);
  core.PlaceCellEditor();
}

}  // namespace zavo
