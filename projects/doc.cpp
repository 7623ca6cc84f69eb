/*
 * Gives the main frame a fixed caption and a status bar pane showing the current setting, and has
 * the views release their item data before the base class answers a request to close.
 */
#include "projects/doc.h"

#include "projects/mainframe.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/view.h"

IMPLEMENT_DYNCREATE(CWVqd14Doc, CDocument)

CWVqd14Doc::CWVqd14Doc() = default;

void CWVqd14Doc::SetTitle(LPCTSTR)
{
    // The main window is the fallback; once a view exists, its own parent frame replaces it.
    CMainFrame* ramec = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    POSITION pos = GetFirstViewPosition();
    if (CView* view = pos ? GetNextView(pos) : nullptr)
        ramec = dynamic_cast<CMainFrame*>(view->GetParentFrame());
    if (ramec && ramec->m_wndStatusBar.m_hWnd) {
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
