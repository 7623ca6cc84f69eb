/*
 * Connects the editor core to the window layer: the core's questions become dialogs, menu commands
 * reach it through the document's message map, and the view hosts the grid. The view has to exist
 * before a table is opened, because the document creates the grid inside it on the first open. The
 * find dialog is modeless and reports to the view, which passes each request on to the core. The
 * table is released both when the document closes and when it is destroyed.
 */
#include "tables/editcore/sorndoc.h"

#include "platform/ui/app.h"
#include "platform/ui/frame.h"

namespace editcore {

// ---------------------------------------------------------------- dialogs of the core

CDocumentCore::~CDocumentCore() {
  // The find dialog is modeless and could otherwise stay open after the core that holds it is
  // gone.
  if (m_find && m_find->GetSafeHwnd()) m_find->DestroyWindow();
}

// The path goes in as the proposed name and comes back as the chosen one; a cancel leaves it as it
// was.
bool CDocumentCore::ChooseSavePath(CString& path) {
  CFileDialog dlg(FALSE, "dbf", path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Databázové soubory (*.dbf) |*.dbf||");
  if (dlg.DoModal() != IDOK) return false;
  path = dlg.GetPathName();
  return true;
}

bool CDocumentCore::RunColumnDialog(ColumnDef& def, bool forInsert) {
  CColumnDlg dlg(def, forInsert && ThisProgram().budget);
  if (dlg.DoModal() != IDOK) return false;
  // The dialog works on its own definition, so the caller's changes only after OK.
  def = dlg.m_def;
  return true;
}

bool CDocumentCore::RunValueDialog(int mode, int& column, CString& value) {
  CValueDlg dlg(mode, value);
  if (dlg.DoModal() != IDOK) return false;
  // The dialog counts columns from 0 and the core from 1, so the first column comes back as 1.
  column = dlg.m_column + 1;
  // In mode 1 only the column is answered, and the caller's value stays as passed in.
  if (mode != 1) value = dlg.m_value;
  return true;
}

void CDocumentCore::ShowFindDialog(const CString& lastText) {
  // One find dialog at a time: a second request brings the open one to the front and does not
  // replace its text with lastText.
  if (m_find && m_find->GetSafeHwnd()) {
    m_find->SetFocus();
    return;
  }
  m_find = new CFindReplaceDialog;  // it deletes itself when closed
  // The grid's view is the parent because it handles the dialog's messages in OnFindRequest.
  // Direction, case and whole-word choices are hidden, as FindNext receives nothing but the text.
  m_find->Create(TRUE, lastText, nullptr, FR_DOWN | FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD,
                 CSornView::GridParent());
}

void CDocumentCore::OnFound() {
  if (!ThisProgram().budget && m_find && m_find->GetSafeHwnd()) m_find->SetFocus();
}

// ---------------------------------------------------------------- document

IMPLEMENT_DYNCREATE(CSornDoc, CDocument)

BEGIN_MESSAGE_MAP(CSornDoc, CDocument)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
  ON_COMMAND(ID_CELL_ENTER, OnEnter)
  ON_COMMAND(ID_CELL_NEXT, OnNext)
  ON_COMMAND(ID_CELL_PREVIOUS, OnPrevious)
  ON_COMMAND(ID_CELL_DOWN, OnDown)
  ON_COMMAND(ID_CELL_UP, OnUp)
  ON_COMMAND(ID_CELL_ESCAPE, OnEscape)
  ON_COMMAND(ID_CELL_EDIT, OnEditCell)
  ON_COMMAND(ID_PAGE_DOWN, OnPageDown)
  ON_COMMAND(ID_PAGE_UP, OnPageUp)
  ON_COMMAND(ID_LAST_ROW, OnLastRow)
  ON_COMMAND(ID_FIRST_ROW, OnFirstRow)
  ON_COMMAND(ID_ROW_INSERT, OnInsertRow)
  ON_COMMAND(ID_ROW_DELETE, OnDeleteRow)
  ON_COMMAND(ID_COLUMN_INSERT, OnInsertColumn)
  ON_COMMAND(ID_COLUMN_MODIFY, OnModifyColumn)
  ON_COMMAND(ID_COLUMN_DELETE, OnDeleteColumn)
  ON_COMMAND(ID_BLOCK_BEGIN, OnBlockBegin)
  ON_COMMAND(ID_BLOCK_END, OnBlockEnd)
  ON_COMMAND(ID_BLOCK_SHOW, OnBlockShow)
  ON_COMMAND(ID_BLOCK_EXTEND, OnBlockExtend)
  ON_COMMAND(ID_BLOCK_SHRINK, OnBlockShrink)
  ON_COMMAND(ID_BLOCK_EXTEND_PAGE, OnBlockExtendPage)
  ON_COMMAND(ID_BLOCK_SHRINK_PAGE, OnBlockShrinkPage)
  ON_COMMAND(ID_EDIT_COPY, OnCopy)
  ON_COMMAND(ID_EDIT_CUT, OnCut)
  ON_COMMAND(ID_EDIT_PASTE, OnPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
  ON_COMMAND(ID_COLUMN_PLUS, OnPlus)
  ON_COMMAND(ID_COLUMN_LESS, OnLess)
  ON_COMMAND(ID_COLUMN_MULTIPLY, OnMultiply)
  ON_COMMAND(ID_COLUMN_DIVIDE, OnDivide)
  ON_COMMAND(ID_COLUMN_CONSTANT, OnConstant)
  ON_COMMAND(ID_COLUMN_NUMBERING, OnNumbering)
  ON_COMMAND(ID_SORT_UP, OnSortUp)
  ON_COMMAND(ID_SORT_DOWN, OnSortDown)
  ON_COMMAND(ID_FIND_TEXT, OnFindText)
  ON_COMMAND(ID_FIND_IN_COLUMN, OnFindInColumn)
  ON_COMMAND(ID_FIND_MAXIMUM, OnFindMaximum)
  ON_COMMAND(ID_FIND_MINIMUM, OnFindMinimum)
  ON_COMMAND(ID_COLUMN_SUM, OnColumnSum)
  ON_COMMAND(ID_COLUMN_TRANSLITERATE, OnTransliterate)
END_MESSAGE_MAP()

CSornDoc::CSornDoc() : m_core(m_grid) { m_grid.SetCore(&m_core); }

// Also covers a document destroyed without being closed. After OnCloseDocument this is a second
// release, so ReleaseTable has to accept being called with no table open.
CSornDoc::~CSornDoc() { m_core.ReleaseTable(); }

BOOL CSornDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  // The grid is created once, on the first open, and reused for later tables. Without a view
  // window there is nothing to create it in, and the open fails.
  if (!m_grid.GetSafeHwnd()) {
    CSornView* view = CSornView::GridParent();
    if (!view || !view->GetSafeHwnd()) return FALSE;
    CRect client;
    view->GetClientRect(&client);
    if (!m_grid.CreateGrid(view, client, &m_edit, ThisProgram().budget)) return FALSE;
  }
  return m_core.OpenTable(lpszPathName) ? TRUE : FALSE;
}

// The path argument is ignored; the core saves to the path it keeps in its state.
BOOL CSornDoc::OnSaveDocument(LPCTSTR) { return m_core.Save() ? TRUE : FALSE; }

void CSornDoc::OnFileOpen() {
  CFileDialog dlg(TRUE, "dbf", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Databázové soubory (*.dbf) |*.dbf|");
  if (dlg.DoModal() != IDOK) return;
  // The path shown is the one the core recorded, not the dialog's text.
  if (OnOpenDocument(dlg.GetPathName())) SetPathName(m_core.State().tablePath);
}

void CSornDoc::OnFileSaveAs() {
  if (!m_core.HasTable()) return;
  CString path = m_core.State().tablePath;
  CFileDialog dlg(FALSE, "dbf", path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Databázové soubory (*.dbf) |*.dbf||");
  if (dlg.DoModal() != IDOK) return;
  if (m_core.SaveAs(dlg.GetPathName())) SetTitle(m_core.State().tablePath);
}

BOOL CSornDoc::CanCloseFrame(CFrameWnd* pFrame) {
  // the table editor's closing question belongs to its main window
  CWnd* main = AfxGetMainWnd();
  HWND owner = !ThisProgram().budget && main ? main->GetSafeHwnd() : nullptr;
  // Asked before the base class gets its turn, so a refusal here keeps the frame open.
  if (!m_core.QueryDropChanges(owner)) return FALSE;
  return CDocument::CanCloseFrame(pFrame);
}

void CSornDoc::OnCloseDocument() {
  m_core.ReleaseTable();
  CDocument::OnCloseDocument();
}

// ---------------------------------------------------------------- view

static const UINT WM_FINDREQUEST = RegisterWindowMessage(FINDMSGSTRING);
// The view constructed last; CSornDoc creates its grid in it and the find dialog takes it as
// parent.
static CSornView* g_gridParent = nullptr;

IMPLEMENT_DYNCREATE(CSornView, CView)

BEGIN_MESSAGE_MAP(CSornView, CView)
  ON_WM_SIZE()
  ON_MESSAGE(WM_FINDREQUEST, OnFindRequest)
END_MESSAGE_MAP()

CSornView::CSornView() { g_gridParent = this; }
CSornView::~CSornView() {
  // Destroying an older view must not clear the pointer to a newer one.
  if (g_gridParent == this) g_gridParent = nullptr;
}
CSornView* CSornView::GridParent() { return g_gridParent; }

void CSornView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  if (auto* doc = dynamic_cast<CSornDoc*>(GetDocument()))
    if (doc->Grid().GetSafeHwnd()) {
      // The grid is moved first, so that ViewSized works with the new size.
      doc->Grid().MoveWindow(0, 0, cx, cy);
      doc->Grid().ViewSized();
    }
}

LRESULT CSornView::OnFindRequest(WPARAM, LPARAM lParam) {
  auto* doc = dynamic_cast<CSornDoc*>(GetDocument());
  CFindReplaceDialog* dlg = CFindReplaceDialog::GetNotifier(lParam);
  if (!doc || !dlg) return 0;
  // Checked first, because a closing dialog deletes itself: the core has to drop its pointer now,
  // or later calls would use a dead object.
  if (dlg->IsTerminating()) {
    doc->Core().FindDialogClosed();
  } else if (dlg->FindNext()) {
    doc->Core().FindNext(dlg->GetFindString());
  }
  return 0;
}

}  // namespace editcore
