#include "platform/ui/app.h"
#include "platform/ui/language.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#include "platform/base/launch.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/docview.h"
#include "platform/ui/frame.h"
#include "platform/ui/help.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/resources.h"

namespace ui {
int showMessageBox(const MessageBoxRequest& r);
bool isAlive(HWND__* n);
}  // namespace ui

using namespace ui;

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {
CWinApp* g_app = nullptr;
bool g_loopRunning = false;
char* dup(LPCTSTR s) { return s ? strdup(s) : nullptr; }
}  // namespace

namespace ui {
bool appLoopRunning() { return g_loopRunning; }
}  // namespace ui
CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->GetMainWnd() : nullptr; }
LPCTSTR AfxGetAppName_() { return g_app ? g_app->m_pszAppName : nullptr; }

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  g_app = this;
  m_hInstance = AfxGetInstanceHandle();
  if (lpszAppName) {
    m_pszAppName = dup(lpszAppName);
    AfxSetAppName(lpszAppName);
  }
}

CWinApp::~CWinApp() {
  for (CDocTemplate* t : m_templates) delete t;
  m_templates.clear();
  free((void*)m_pszAppName);
  free((void*)m_pszExeName);
  free((void*)m_pszHelpFilePath);
  free((void*)m_pszProfileName);
  free((void*)m_pszRegistryKey);
  free(m_lpCmdLine);
  if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() {
  SaveStdProfileSettings();
  return 0;
}
int CWinApp::Run() {
  if (!m_pMainWnd || !qApp) return ExitInstance();
  // Idle time: update handlers of the control bars after the input settles.
  QTimer idle;
  QObject::connect(&idle, &QTimer::timeout, [this]() { OnIdle(0); });
  idle.start(200);
  g_loopRunning = true;
  int code = QApplication::exec();
  g_loopRunning = false;
  int exitCode = ExitInstance();
  return exitCode ? exitCode : code;
}
BOOL CWinApp::OnIdle(LONG) {
  if (auto* f = dynamic_cast<CFrameWnd*>(m_pMainWnd)) {
    if (f->m_hWnd) f->UpdateCmdUI_();
  }
  return FALSE;
}
BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
  // The window the message is for and its parents, up to its top-level window.
  return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}
void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
  CWnd* main = m_pMainWnd;
  // the framework's name of the help file when the program gave none
  CString file = m_pszHelpFilePath ? CString(m_pszHelpFilePath) : CString();
  if (file.IsEmpty()) {
    CString name = m_pszExeName ? CString(m_pszExeName) : m_pszAppName ? CString(m_pszAppName) : CString(AfxGetAppName());
    if (!name.IsEmpty()) file = GetProgramFolder() + name + ".HLP";
  }
  ::WinHelp(main ? main->m_hWnd : nullptr, file, nCmd, dwData);
}

// ---- profile
void CWinApp::SetRegistryKey(LPCTSTR key) {
  free((void*)m_pszRegistryKey);
  m_pszRegistryKey = dup(key);
  if (!m_pszProfileName) m_pszProfileName = dup(m_pszAppName ? m_pszAppName : (LPCTSTR)AfxGetAppName());
  ::SetProfileName(m_pszProfileName);
  ::SetProfileRegistryKey(key);
}
void CWinApp::SetRegistryKey(UINT id) {
  CString s;
  s.LoadString(id);
  SetRegistryKey(s);
}
CString CWinApp::GetProfileString(LPCTSTR s, LPCTSTR e, LPCTSTR d) { return ::GetProfileString(s, e, d); }
UINT CWinApp::GetProfileInt(LPCTSTR s, LPCTSTR e, int d) { return ::GetProfileInt(s, e, d); }
BOOL CWinApp::WriteProfileString(LPCTSTR s, LPCTSTR e, LPCTSTR v) { return ::WriteProfileString(s, e, v); }
BOOL CWinApp::WriteProfileInt(LPCTSTR s, LPCTSTR e, int v) { return ::WriteProfileInt(s, e, v); }

static const char kRecentSection[] = "Recent File List";

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
  m_nMaxMRU = std::min<UINT>(nMaxMRU, 16);
  m_recent.clear();
  for (UINT i = 1; i <= m_nMaxMRU; ++i) {
    char key[16];
    snprintf(key, sizeof key, "File%u", i);
    CString p = ::GetProfileString(kRecentSection, key, "");
    if (!p.IsEmpty()) m_recent.push_back(p);
  }
}
void CWinApp::WriteRecent_() {
  if (!m_nMaxMRU) return;
  for (UINT i = 1; i <= m_nMaxMRU; ++i) {
    char key[16];
    snprintf(key, sizeof key, "File%u", i);
    if (i <= m_recent.size()) ::WriteProfileString(kRecentSection, key, m_recent[i - 1]);
    else ::WriteProfileString(kRecentSection, key, nullptr);
  }
}
void CWinApp::SaveStdProfileSettings() { WriteRecent_(); }
void CWinApp::AddToRecentFileList(LPCTSTR path) {
  if (!m_nMaxMRU || !path || !*path) return;
  CString p = path;
  // The same file once, at the top; names compare without regard to case as the originals did.
  for (auto it = m_recent.begin(); it != m_recent.end(); ++it)
    if (it->CompareNoCase(p) == 0) {
      m_recent.erase(it);
      break;
    }
  m_recent.insert(m_recent.begin(), p);
  if (m_recent.size() > m_nMaxMRU) m_recent.resize(m_nMaxMRU);
  WriteRecent_();
  if (auto* f = dynamic_cast<CFrameWnd*>(m_pMainWnd)) f->RefreshRecentMenu_();
}
BOOL CWinApp::OnOpenRecentFile(UINT nID) {
  size_t i = nID - ID_FILE_MRU_FILE1;
  if (i >= m_recent.size()) return FALSE;
  CString path = m_recent[i];
  CDocTemplate* t = GetFirstDocTemplate_();
  if (!OpenDocumentFile(path) && !(t && t->m_bOpenRefused_)) {
    // A file that no longer opens leaves the list.
    if (i < m_recent.size() && m_recent[i] == path) m_recent.erase(m_recent.begin() + (long)i);
    WriteRecent_();
    if (auto* f = dynamic_cast<CFrameWnd*>(m_pMainWnd)) f->RefreshRecentMenu_();
  }
  return TRUE;
}
void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_recent.empty()); }

// ---- documents
void CWinApp::AddDocTemplate(CDocTemplate* t) {
  if (t) m_templates.push_back(t);
}
CDocument* CWinApp::OpenDocumentFile(LPCTSTR name) {
  if (m_templates.empty()) return nullptr;
  return m_templates.front()->OpenDocumentFile(name);
}
void CCommandLineInfo::ParseParam(const char* p, BOOL bFlag, BOOL) {
  if (bFlag) {
    if (_stricmp(p, "nologo") == 0 || _stricmp(p, "q") == 0) m_bShowSplash = FALSE;
    else if (_stricmp(p, "Embedding") == 0) m_bRunEmbedded = TRUE;
    else if (_stricmp(p, "Automation") == 0) m_bRunAutomated = TRUE;
    else if (_stricmp(p, "p") == 0) m_nShellCommand = FilePrint;
    return;
  }
  if (m_strFileName.IsEmpty()) {
    m_strFileName = p;
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
  }
}
namespace {
// On Windows every "/word" is a flag; here paths start with '/', so only the
// framework's own flags are taken as flags in that form ("-word" always is one).
bool isFlag(const CString& a) {
  if (a.GetLength() < 2) return false;
  if (a[0] == '-') return true;
  if (a[0] != '/') return false;
  static const char* const known[] = {"Embedding", "Automation", "p", "pt", "dde", "Unregister", "Unregserver",
                                      "Register", "Regserver", "nologo", "q"};
  for (const char* k : known)
    if (_stricmp((LPCTSTR)a + 1, k) == 0) return true;
  return false;
}
}  // namespace

void CWinApp::ParseCommandLine(CCommandLineInfo& info) {
  for (size_t i = 0; i < m_args_.size(); ++i) {
    const CString& a = m_args_[i];
    bool flag = isFlag(a);
    info.ParseParam(flag ? (LPCTSTR)a + 1 : (LPCTSTR)a, flag, i + 1 == m_args_.size());
  }
}
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      return m_pMainWnd != nullptr || m_templates.empty();
    case CCommandLineInfo::FileOpen:
      return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
      return TRUE;
  }
}
BOOL CWinApp::SaveAllModified() {
  for (CDocTemplate* t : m_templates)
    if (!t->SaveAllModified()) return FALSE;
  return TRUE;
}
void CWinApp::CloseAllDocuments(BOOL bEndSession) {
  for (CDocTemplate* t : m_templates) t->CloseAllDocuments(bEndSession);
}

HICON CWinApp::LoadIcon(UINT id) const { return AfxLoadIcon(id); }
HICON CWinApp::LoadIcon(LPCTSTR name) const {
  return IS_INTRESOURCE(name) ? AfxLoadIcon((UINT)(ULONG_PTR)name) : nullptr;
}
HICON CWinApp::LoadStandardIcon(LPCTSTR) const { return nullptr; }
HCURSOR CWinApp::LoadCursor(UINT) const { return nullptr; }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR) const { return nullptr; }

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpen, CDocTemplate* t) {
  CString filter;
  CString ext;
  if (t) {
    CString name, pattern;
    t->GetDocString(name, CDocTemplate::filterName);
    t->GetDocString(pattern, CDocTemplate::filterExt);
    if (!name.IsEmpty() && !pattern.IsEmpty()) {
      CString pat = pattern;
      if (pat[0] == '.') pat = "*" + pat;
      filter = name + "|" + pat + "|";
      ext = pattern;
      ext.TrimLeft('.');
    }
  }
  filter += "All Files (*.*)|*.*||";
  CFileDialog dlg(bOpen, ext.IsEmpty() ? nullptr : (LPCTSTR)ext, fileName,
                  lFlags | OFN_HIDEREADONLY | (bOpen ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT), filter, m_pMainWnd);
  (void)nIDSTitle;
  if (dlg.DoModal() != IDOK) return FALSE;
  fileName = dlg.GetPathName();
  return TRUE;
}

void CWinApp::OnFileNew() {
  if (m_templates.empty()) return;
  m_templates.front()->OpenDocumentFile(nullptr);
}
void CWinApp::OnFileOpen() {
  CString name;
  if (!DoPromptFileName(name, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, GetFirstDocTemplate_())) return;
  OpenDocumentFile(name);
}
void CWinApp::OnAppExit() {
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}
void CWinApp::OnHelp() { WinHelp(0, HELP_CONTENTS); }

// ---- start
void AfxEnsureGuiApplication_(int argc, char** argv) {
  if (qApp) return;
  static int s_argc = 1;
  static char s_name[] = "kelvo";
  static char* s_argv[] = {s_name, nullptr};
  if (argc > 0 && argv) {
    s_argv[0] = argv[0];
  }
  new QApplication(s_argc, s_argv);
  // The real box, unless tests put their own service in place already.
  MessageBoxService previous = SetMessageBoxService(nullptr);
  SetMessageBoxService(previous ? previous : MessageBoxService(&ui::showMessageBox));
}

int AfxWinMain(int argc, char** argv) {
  AfxEnsureGuiApplication_(argc, argv);
  AfxLoadLanguage_();
  CWinApp* app = AfxGetApp();
  if (!app) return 1;
  // The arguments in cp1250 and, for m_lpCmdLine, quoted as Windows would pass them.
  std::vector<CString> args = ArgumentsFromSystem(argc, argv);
  if (!args.empty()) args.erase(args.begin());
  app->m_args_ = args;
  CString line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) line += ' ';
    if (args[i].Find(' ') >= 0 || args[i].IsEmpty()) line += "\"" + args[i] + "\"";
    else line += args[i];
  }
  free(app->m_lpCmdLine);
  app->m_lpCmdLine = strdup(line);
  if (!app->m_pszAppName) app->m_pszAppName = strdup(AfxGetAppName());
  if (!app->m_pszExeName) app->m_pszExeName = strdup(AfxGetAppName());
  if (!app->m_pszHelpFilePath) {
    CString help = GetProgramFolder() + app->m_pszExeName + ".HLP";
    app->m_pszHelpFilePath = strdup(help);
  }
  if (!app->InitInstance()) {
    if (app->m_pMainWnd && app->m_pMainWnd->m_hWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
  }
  return app->Run();
}

// ---- wait cursor
CWaitCursor::CWaitCursor() {
  if (CWinApp* a = AfxGetApp()) a->BeginWaitCursor();
}
CWaitCursor::~CWaitCursor() {
  if (CWinApp* a = AfxGetApp()) a->EndWaitCursor();
}
void CWaitCursor::Restore() {
  if (CWinApp* a = AfxGetApp()) a->RestoreWaitCursor();
}
