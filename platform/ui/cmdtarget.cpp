#include "platform/ui/cmdtarget.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
    if (c == base) return TRUE;
  return FALSE;
}

const CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", nullptr, nullptr};
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return &classCCmdTarget; }
BOOL CCmdTarget::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage != message) continue;
      if (message == WM_COMMAND || message == WM_NOTIFY) {
        if (e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
      } else {
        return e;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*) {
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_COMMAND, (UINT)nCode, nID);
  if (!e) return FALSE;
  if ((UINT)nCode == CN_UPDATE_COMMAND_UI) {
    CCmdUI* ui = static_cast<CCmdUI*>(pExtra);
    if (!ui) return TRUE;  // asking whether a handler exists
    ui->m_bContinueRouting = FALSE;
    LRESULT r = 0;
    AFX_MSGCALL call{WM_COMMAND, MAKEWPARAM(nID, nCode), 0, &r, ui};
    e->pfn(this, call);
    return !ui->m_bContinueRouting;
  }
  if (pExtra == reinterpret_cast<void*>(1)) return TRUE;  // only asking whether a handler exists
  LRESULT r = 0;
  AFX_MSGCALL call{WM_COMMAND, MAKEWPARAM(nID, nCode), 0, &r, pExtra};
  e->pfn(this, call);
  return TRUE;
}

static int g_waitDepth = 0;
void CCmdTarget::BeginWaitCursor() {
  if (g_waitDepth++ == 0 && qApp) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}
void CCmdTarget::EndWaitCursor() {
  if (g_waitDepth > 0 && --g_waitDepth == 0 && qApp) QGuiApplication::restoreOverrideCursor();
}
void CCmdTarget::RestoreWaitCursor() {
  if (g_waitDepth > 0 && qApp && !QGuiApplication::overrideCursor())
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

// ---- CCmdUI
// The base CCmdUI has no target of its own; the menu, toolbar, status-bar and
// dialog-control forms override these.
void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }
void CCmdUI::SetCheck(int) {}
void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }
void CCmdUI::SetText(LPCTSTR) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || !target) return TRUE;
  m_bEnableChanged = FALSE;
  BOOL handled = target->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
  if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
    // Enabled exactly when some target has a command handler for it.
    BOOL hasHandler = target->OnCmdMsg(m_nID, CN_COMMAND, reinterpret_cast<void*>(1), nullptr);
    Enable(hasHandler);
  }
  return handled;
}
