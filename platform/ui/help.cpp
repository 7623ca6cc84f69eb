// Help files open in the desktop's viewer for their type.
#include "platform/ui/help.h"

#include "platform/base/launch.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/language.h"

namespace {
HelpRequest_ g_last;
bool g_any = false;

// The suite's own help page of a program: "<PathMain>/Help/<name>.html" for
// a help file "<name>.chm" or "<name>.HLP", which the suite does not ship.
CString suitePage(const CString& helpFile) {
  CString main = AfxSuiteSetting_("PathMain");
  if (main.IsEmpty()) return CString();
  CString name = helpFile.Mid(helpFile.ReverseFind('/') + 1);
  int dot = name.ReverseFind('.');
  if (dot > 0) name = name.Left(dot);
  if (name.IsEmpty()) return CString();
  return main + "/Help/" + name + ".html";
}

void tell(HWND owner, const char* format, const CString& path) {
  CString text;
  text.Format(ui::PlatformText(format), (LPCTSTR)path);
  MessageBox(owner, text, ui::PlatformText("Help"), MB_OK | MB_ICONEXCLAMATION);
}

BOOL openHelp(HWND owner, LPCTSTR file, UINT command) {
  g_last = HelpRequest_{CString(file ? file : ""), command, CString()};
  g_any = true;
  if (!file || !*file) return FALSE;
  // A "file.chm::/topic.htm" form names the file before the "::".
  CString path = file;
  int sep = path.Find("::");
  if (sep >= 0) path = path.Left(sep);
  if (!FileExists(path)) {
    // no help file of its own: the suite's page, or the user is told
    CString page = suitePage(path);
    if (page.IsEmpty() || !FileExists(page)) {
      tell(owner, "The help page was not found:\n%s", page.IsEmpty() ? path : page);
      return FALSE;
    }
    path = page;
  }
  g_last.opened = path;
  HINSTANCE h = ShellExecute(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
  if ((INT_PTR)h <= 32) {
    tell(owner, "The help page cannot be opened:\n%s", path);
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND HtmlHelp(HWND hwndCaller, LPCTSTR pszFile, UINT uCommand, DWORD_PTR) {
  if (uCommand == HH_CLOSE_ALL) return nullptr;
  if (!openHelp(hwndCaller, pszFile, uCommand)) return nullptr;
  // Windows returns the viewer's window; a caller only tests it against NULL.
  return hwndCaller ? hwndCaller : reinterpret_cast<HWND>(1);
}
BOOL WinHelp(HWND hWndMain, LPCTSTR lpszHelp, UINT uCommand, ULONG_PTR) {
  if (uCommand == HELP_QUIT) return TRUE;
  return openHelp(hWndMain, lpszHelp, uCommand);
}
const HelpRequest_* LastHelpRequest_() { return g_any ? &g_last : nullptr; }
