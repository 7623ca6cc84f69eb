#include "platform/ui/docview.h"

#include <QWidget>

#include "platform/base/paths.h"
#include "platform/ui/app.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/frame.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/widgets_p.h"

using namespace ui;

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CView, CWnd)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
  ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

// ---- CDocument
CDocument::CDocument() = default;
CDocument::~CDocument() {
  for (CView* v : m_views) v->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}
void CDocument::SetTitle(LPCTSTR t) {
  m_strTitle = t;
  for (CView* v : m_views)
    if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}
void CDocument::SetPathName(LPCTSTR path, BOOL bAddToMRU) {
  m_strPathName = path;
  CString name = path;
  int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
  SetTitle(slash >= 0 ? (LPCTSTR)name.Mid(slash + 1) : path);
  if (bAddToMRU)
    if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path);
}
BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}
BOOL CDocument::OnOpenDocument(LPCTSTR) {
  // A program's document reads its own files; the framework's part is the state.
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}
BOOL CDocument::OnSaveDocument(LPCTSTR) {
  SetModifiedFlag(FALSE);
  return TRUE;
}
void CDocument::OnCloseDocument() {
  std::vector<CView*> views = m_views;
  BOOL autoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // the frame's destruction must not delete us halfway
  for (CView* v : views)
    if (CFrameWnd* f = v->GetParentFrame(); f && f->m_hWnd) f->DestroyWindow();
  m_bAutoDelete = autoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}
BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
  if (name.IsEmpty()) name = "Untitled";
  CString prompt;
  prompt.Format("Save changes to %s?", (LPCTSTR)name);
  switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}
BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }
BOOL CDocument::DoSave(LPCTSTR path, BOOL bReplace) {
  CString newName = path ? path : "";
  if (newName.IsEmpty()) {
    newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CWinApp* app = AfxGetApp();
    if (!app || !app->DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
      return FALSE;
  }
  if (!OnSaveDocument(newName)) return FALSE;
  if (bReplace) SetPathName(newName);
  return TRUE;
}
BOOL CDocument::DoFileSave() {
  if (m_strPathName.IsEmpty()) return DoSave(nullptr);
  return DoSave(m_strPathName);
}
void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }
void CDocument::OnFileClose() {
  if (SaveModified()) OnCloseDocument();
}
void CDocument::AddView(CView* v) {
  if (std::find(m_views.begin(), m_views.end(), v) == m_views.end()) m_views.push_back(v);
  v->m_pDocument = this;
}
void CDocument::RemoveView(CView* v) {
  m_views.erase(std::remove(m_views.begin(), m_views.end(), v), m_views.end());
  v->m_pDocument = nullptr;
}
POSITION CDocument::GetFirstViewPosition() const {
  return m_views.empty() ? nullptr : reinterpret_cast<POSITION>((intptr_t)1);
}
CView* CDocument::GetNextView(POSITION& pos) const {
  size_t i = (size_t)reinterpret_cast<intptr_t>(pos) - 1;
  if (i >= m_views.size()) {
    pos = nullptr;
    return nullptr;
  }
  pos = i + 1 < m_views.size() ? reinterpret_cast<POSITION>((intptr_t)(i + 2)) : nullptr;
  return m_views[i];
}
void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  for (CView* v : m_views)
    if (v != pSender) v->OnUpdate(pSender, lHint, pHint);
}
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocTemplate ? m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// ---- CView
BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
END_MESSAGE_MAP()

void (*CView::s_paintHook)(CView* view) = nullptr;

CView::CView() = default;
CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}
BOOL CView::Create(LPCTSTR cls, LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                   CCreateContext* ctx) {
  return CreateEx(0, cls, name, style | WS_CHILD, rect, parent, nID, ctx);
}
int CView::OnCreate(LPCREATESTRUCT lpcs) {
  auto* ctx = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (ctx && ctx->m_pCurrentDoc) ctx->m_pCurrentDoc->AddView(this);
  return 0;
}
void CView::OnDestroy() {
  CFrameWnd* f = GetParentFrame();
  if (f && f->GetActiveView() == this) f->SetActiveView(nullptr, FALSE);
  Default();
}
void CView::OnPaint() {
  if (s_paintHook) s_paintHook(this);
  else Default();
}
void CView::PostNcDestroy() { delete this; }
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnActivateView(BOOL, CView*, CView*) {}
void CView::OnDraw(CDC*) {}
CFrameWnd* CView::GetParentFrame() const {
  for (HWND__* n = N(m_hWnd); n; n = n->parent)
    if (auto* f = dynamic_cast<CFrameWnd*>(n->wnd)) return f;
  return nullptr;
}
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

// ---- templates
CDocTemplate::CDocTemplate(UINT id, const CRuntimeClass* doc, const CRuntimeClass* frame, const CRuntimeClass* view)
    : m_nIDResource(id), m_pDocClass(doc), m_pFrameClass(frame), m_pViewClass(view) {
  m_strDocStrings.LoadString(id);
}
CDocTemplate::~CDocTemplate() = default;
BOOL CDocTemplate::GetDocString(CString& r, enum DocStringIndex index) const {
  r.Empty();
  CString s = m_strDocStrings;
  for (int i = 0; i < (int)index; ++i) {
    int nl = s.Find('\n');
    if (nl < 0) return FALSE;
    s = s.Mid(nl + 1);
  }
  int nl = s.Find('\n');
  r = nl < 0 ? s : s.Left(nl);
  return !r.IsEmpty();
}
CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass) return nullptr;
  auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
  if (doc) AddDocument(doc);
  return doc;
}
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*) {
  if (!m_pFrameClass) return nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
  if (!frame) return nullptr;
  CCreateContext ctx;
  ctx.m_pCurrentDoc = pDoc;
  ctx.m_pNewViewClass = m_pViewClass;
  ctx.m_pNewDocTemplate = this;
  ctx.m_pCurrentFrame = frame;
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &ctx)) {
    // LoadFrame's failure destroyed the window; a frame that never got one is ours to delete.
    if (!frame->m_hWnd) delete frame;
    return nullptr;
  }
  return frame;
}
void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}
void CDocTemplate::SetDefaultTitle(CDocument* pDoc) {
  CString title;
  if (!GetDocString(title, docName) || title.IsEmpty()) {
    if (!title.LoadString(AFX_IDS_UNTITLED)) title = "Untitled";
  }
  pDoc->SetTitle(title);
}
void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }
void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }
BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos)
    if (CDocument* d = GetNextDoc(pos); d && !d->SaveModified()) return FALSE;
  return TRUE;
}
void CDocTemplate::CloseAllDocuments(BOOL) {
  POSITION pos = GetFirstDocPosition();
  while (pos)
    if (CDocument* d = GetNextDoc(pos)) d->OnCloseDocument();
}

CSingleDocTemplate::CSingleDocTemplate(UINT id, const CRuntimeClass* doc, const CRuntimeClass* frame,
                                       const CRuntimeClass* view)
    : CDocTemplate(id, doc, frame, view) {}
CSingleDocTemplate::~CSingleDocTemplate() {
  if (m_pOnlyDoc) {
    CDocument* d = m_pOnlyDoc;
    m_pOnlyDoc = nullptr;
    d->m_pDocTemplate = nullptr;
    if (d->m_bAutoDelete) delete d;
  }
}
void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_pOnlyDoc = pDoc;
}
void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}
POSITION CSingleDocTemplate::GetFirstDocPosition() const {
  return m_pOnlyDoc ? reinterpret_cast<POSITION>((intptr_t)1) : nullptr;
}
CDocument* CSingleDocTemplate::GetNextDoc(POSITION& pos) const {
  CDocument* d = pos ? m_pOnlyDoc : nullptr;
  pos = nullptr;
  return d;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL bMakeVisible) {
  CDocument* doc = m_pOnlyDoc;
  bool created = false;
  CFrameWnd* frame = nullptr;
  m_bOpenRefused_ = FALSE;
  if (doc) {
    if (!doc->SaveModified()) {
      m_bOpenRefused_ = TRUE;
      return nullptr;
    }
    POSITION pos = doc->GetFirstViewPosition();
    if (CView* v = pos ? doc->GetNextView(pos) : nullptr) frame = v->GetParentFrame();
  } else {
    doc = CreateNewDocument();
    if (!doc) return nullptr;
    created = true;
  }
  if (!frame) {
    BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
      if (created) delete doc;
      return nullptr;
    }
  }
  if (!path) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      if (created) {
        frame->DestroyWindow();
        if (m_pOnlyDoc == doc) delete doc;
      }
      return nullptr;
    }
  } else {
    CWaitCursor wait;
    if (!doc->OnOpenDocument(path)) {
      if (created) {
        frame->DestroyWindow();
        if (m_pOnlyDoc == doc) delete doc;
      }
      return nullptr;
    }
    doc->SetPathName(path);
  }
  CWinApp* app = AfxGetApp();
  if (app && !app->m_pMainWnd) {
    app->m_pMainWnd = frame;
    // A document opened while the frame was made went into the recent-file
    // list before the frame was the main window: its menu shows it now.
    frame->RefreshRecentMenu_();
  }
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}
