// Assembly priced as a share of the item's price over the last block range.
#include <cstdlib>

#include "tables/budget/bulk.h"
#include "tables/budget/zavo.h"
#include "tables/editcore/dialogs.h"

namespace zavo {

void CZavoDoc::OnAssemblyPercent() {
  editcore::EditorCore& core = Core();
  if (!core.CommitCell()) return;
  editcore::CValueDlg dlg(editcore::CValueDlg::kSingleValue, "Procento montáže z ceny", AfxGetMainWnd());
  if (dlg.DoModal() == IDOK) {
    const editcore::EditorState& s = core.State();
    AssemblyPercent(core, s.blockStart, s.blockEnd, std::atoi(dlg.m_value));
  }
  core.PlaceCellEditor();
}

}  // namespace zavo
