// The common dialogs: file open/save and find/replace.
#pragma once

#include "platform/ui/dialog.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  LPCTSTR lpstrFilter;
  int nFilterIndex;
  LPTSTR lpstrFile;
  DWORD nMaxFile;
  LPCTSTR lpstrInitialDir;
  LPCTSTR lpstrTitle;
  DWORD Flags;
  LPCTSTR lpstrDefExt;
};

// Open (bOpenFileDialog TRUE) or save. The filter is "description|patterns|...||"
// with patterns separated by ';'; the default extension is added to a name typed
// without one. Save with OFN_OVERWRITEPROMPT asks before replacing a file.
class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
  OPENFILENAME m_ofn;
  BOOL m_bOpenFileDialog;

  // ---- for the layer and the scripted user
  const CString& DefaultExt_() const { return m_strDefExt; }
  const CString& Filter_() const { return m_strFilter; }
  const CString& InitialName_() const { return m_strInitialName; }
  // Takes the user's choice as the dialog would: adds the default extension,
  // and for a save with OFN_OVERWRITEPROMPT asks before replacing an existing
  // file (FALSE when the user says no). FALSE also when an open dialog with
  // OFN_FILEMUSTEXIST gets a file that does not exist.
  BOOL Choose_(LPCTSTR path);

 private:
  CString m_strDefExt;
  CString m_strFilter;
  CString m_strInitialName;
  CString m_strInitialDir;
  CString m_strTitle;
  CString m_strPath;
  char m_szFile[MAX_PATH] = {};
};

#define FR_DOWN 0x00000001
#define FR_WHOLEWORD 0x00000002
#define FR_MATCHCASE 0x00000004
#define FR_FINDNEXT 0x00000008
#define FR_REPLACE 0x00000010
#define FR_REPLACEALL 0x00000020
#define FR_DIALOGTERM 0x00000040
#define FR_HIDEUPDOWN 0x00004000
#define FR_HIDEMATCHCASE 0x00008000
#define FR_HIDEWHOLEWORD 0x00010000
#define FINDMSGSTRING "commdlg_FindReplace"

// Modeless find (and replace) box. Each request reaches the owner as the message
// RegisterWindowMessage(FINDMSGSTRING) with lParam the dialog's FINDREPLACE
// block; CFindReplaceDialog::GetNotifier(lParam) gives the dialog back.
struct FINDREPLACE {
  DWORD lStructSize;
  HWND hwndOwner;
  DWORD Flags;
  LPTSTR lpstrFindWhat;
  LPTSTR lpstrReplaceWith;
  WORD wFindWhatLen;
  WORD wReplaceWithLen;
  LPARAM lCustData;
};

class CFindReplaceDialog : public CDialog {
  DECLARE_DYNAMIC(CFindReplaceDialog)
 public:
  CFindReplaceDialog();
  ~CFindReplaceDialog() override;
  BOOL Create(BOOL bFindDialogOnly, LPCTSTR lpszFindWhat, LPCTSTR lpszReplaceWith = nullptr,
              DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);
  static CFindReplaceDialog* GetNotifier(LPARAM lParam);
  CString GetFindString() const;
  CString GetReplaceString() const;
  BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
  BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
  BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
  BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
  BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
  BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
  BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }
  void PostNcDestroy() override;
  FINDREPLACE m_fr;

  // Sends a request to the owner as the buttons do (flags FR_FINDNEXT, FR_REPLACE, FR_REPLACEALL, FR_DIALOGTERM).
  void Request_(DWORD what);

 protected:
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnReplace();
  afx_msg void OnReplaceAll();
  DECLARE_MESSAGE_MAP()

 private:
  char m_szFindWhat[128] = {};
  char m_szReplaceWith[128] = {};
  BOOL m_bFindOnly = TRUE;
};

UINT RegisterWindowMessage(LPCTSTR lpString);
