#include "projects/doc.h"

#include "projects/mainframe.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/view.h"

IMPLEMENT_DYNCREATE(CWVqd14Doc, CDocument)

CWVqd14Doc::CWVqd14Doc() = default;

void CWVqd14Doc::SetTitle(LPCTSTR)
{
    if (auto* ramec = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        const int pane = ramec->m_wndStatusBar.CommandToIndex(ID_INDICATOR_VYROBCE);
        if (pane >= 0)
            ramec->m_wndStatusBar.SetPaneText(pane, Nastaveni.CurrProd);
    }
    CDocument::SetTitle("Manažer projektů");
}

BOOL CWVqd14Doc::CanCloseFrame(CFrameWnd* pFrame)
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        if (auto* view = dynamic_cast<CWVqd14View*>(GetNextView(pos)))
            view->FreeItemData();
    }
    return CDocument::CanCloseFrame(pFrame);
}
