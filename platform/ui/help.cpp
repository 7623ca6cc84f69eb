// Help files open in the desktop's viewer for their type.
#include "platform/ui/help.h"

#include "platform/base/launch.h"
#include "platform/base/paths.h"

namespace {
HelpRequest_ g_last;
bool g_any = false;

BOOL openHelp(HWND owner, LPCTSTR file, UINT command) {
  g_last = HelpRequest_{CString(file ? file : ""), command};
  g_any = true;
  if (!file || !*file) return FALSE;
  // A "file.chm::/topic.htm" form names the file before the "::".
  CString path = file;
  int sep = path.Find("::");
  if (sep >= 0) path = path.Left(sep);
  if (!FileExists(path)) return FALSE;
  HINSTANCE h = ShellExecute(owner, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
  return (INT_PTR)h > 32;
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
