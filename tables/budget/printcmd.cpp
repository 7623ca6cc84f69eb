// The report's text export and the rule that offers print, preview and
// export only while the open budget has a report.
#include <cstdio>

#include "tables/budget/printing.h"
#include "tables/budget/printsetup.h"
#include "tables/budget/report.h"
#include "tables/budget/zavo.h"

namespace zavo {

void CZavoDoc::OnTextExport() {
  if (!Core().HasTable()) return;
  Core().CommitCell();
  const CString& table = Core().State().tablePath;
  const CString target = ExportPathOf(table);
  bool written = WriteTextExport(ReportPathOf(table), target);
  Core().PlaceCellEditor();
  // the file is written beside the budget: the status bar says where
  CString said;
  said.Format(written ? "Textový export zapsán do %s" : "Textový export do %s se nepodařilo zapsat !", (LPCTSTR)target);
  Core().Grid().SetMessage(said);
}

void CZavoDoc::OnPrintPage() {
  CPrintSetupDlg dlg(AfxGetMainWnd());
  dlg.DoModal();
}

void CZavoDoc::OnUpdateReportExists(CCmdUI* pCmdUI) {
  bool exists = false;
  if (Core().HasTable()) {
    CString out = ReportPathOf(Core().State().tablePath);
    if (FILE* f = out.IsEmpty() ? nullptr : fopen(out, "r")) {
      exists = true;
      fclose(f);
    }
  }
  pCmdUI->Enable(exists);
}

}  // namespace zavo
