// CWinApp: the program's application object, and the command line.
//
// A program defines one static object of its CWinApp class and a main() that
// calls AfxWinMain(argc, argv): the Qt application is made, the message boxes
// of platform/base get the real box, InitInstance runs, then Run() until the
// main window is gone, then ExitInstance, whose result is the exit status.
#pragma once

#include <vector>

#include "platform/base/profile.h"
#include "platform/ui/cmdtarget.h"

class CDocTemplate;
class CDocument;
class CWnd;

class CCommandLineInfo : public CObject {
 public:
  enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 };
  CCommandLineInfo() = default;
  // One argument of the command line (without a leading '/' or '-' when bFlag).
  virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
  BOOL m_bShowSplash = TRUE;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  int m_nShellCommand = FileNew;
  CString m_strFileName;
  CString m_strPrinterName;
};

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  virtual int ExitInstance();
  virtual int Run();
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }
  virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = 0x0001);

  // Heap strings (malloc'd) so that programs may free and replace them, as
  // they do with the help file's path.
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_pszHelpFilePath = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPTSTR m_lpCmdLine = nullptr;   // the arguments after the program, Windows-quoted
  int m_nCmdShow = SW_SHOWNORMAL;
  HINSTANCE m_hInstance = nullptr;
  CWnd* m_pMainWnd = nullptr;

  // Profile (registry key "Software\<key>\<profile name>" after SetRegistryKey).
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);
  CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
  BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

  // Recent files: n entries in section "Recent File List" ("File1" ...), shown
  // in the menu in place of ID_FILE_MRU_FILE1.
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  void SaveStdProfileSettings();
  virtual void AddToRecentFileList(LPCTSTR lpszPathName);
  const std::vector<CString>& RecentFiles_() const { return m_recent; }
  UINT RecentFileCapacity_() const { return m_nMaxMRU; }

  // Documents.
  void AddDocTemplate(CDocTemplate* pTemplate);
  CDocTemplate* GetFirstDocTemplate_() const { return m_templates.empty() ? nullptr : m_templates.front(); }
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  BOOL SaveAllModified();
  void CloseAllDocuments(BOOL bEndSession);

  // Resources.
  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadIcon(LPCTSTR lpszResourceName) const;
  HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
  void Enable3dControls() {}
  void Enable3dControlsStatic() {}
  void SetDialogBkColor(COLORREF = 0, COLORREF = 0) {}

  BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                        CDocTemplate* pTemplate);

  // Standard commands (the program's message map names them).
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFilePrintSetup();  // printing.cpp
  afx_msg void OnAppExit();
  afx_msg void OnHelp();
  afx_msg BOOL OnOpenRecentFile(UINT nID);
  afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

  // The command line as the program was started (argv[1..] in cp1250).
  std::vector<CString> m_args_;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<CDocTemplate*> m_templates;
  std::vector<CString> m_recent;
  UINT m_nMaxMRU = 0;
  void WriteRecent_();
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName_();
// Sets up the Qt application (when none exists), the command line and the real
// message box, then runs the application object's InitInstance/Run/ExitInstance.
int AfxWinMain(int argc, char** argv);
// The Qt application alone, for programs' tests and tools: made once, with the
// real message box installed unless a test service is in place.
void AfxEnsureGuiApplication_(int argc, char** argv);

// The wait cursor while an object lives.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore();
};
