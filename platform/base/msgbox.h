// Message boxes. Every box of the suite goes through one replaceable service:
// the GUI layer installs the real dialog, tests install the scripted user of
// platform/testing. With no service installed the caption and text go to
// standard error and the box's default button is the answer.
#pragma once

#include <functional>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Buttons.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
// Icons.
#define MB_ICONHAND 0x00000010L
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
// Default button.
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
// Modality and placement (accepted, no effect of their own here).
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L

// Answers.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// What a box shows; texts are cp1250. `caption` is what the title bar shows
// (already defaulted: "Error" for a NULL caption, the program's name for AfxMessageBox).
struct MessageBoxRequest {
  HWND owner;
  CString text;
  CString caption;
  UINT flags;
};

using MessageBoxService = std::function<int(const MessageBoxRequest&)>;

// Installs the service and returns the one it replaces; an empty function
// uninstalls. Not for use while a box is showing.
MessageBoxService SetMessageBoxService(MessageBoxService service);

// The answer of a box's default button (MB_DEFBUTTONn among its buttons).
int DefaultMessageBoxAnswer(UINT flags);

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT flags);
// Caption: the program's name. helpContext is accepted and unused.
int AfxMessageBox(LPCTSTR text, UINT flags = MB_OK, UINT helpContext = 0);
// The text of string `promptId` from the program's string table.
int AfxMessageBox(UINT promptId, UINT flags = MB_OK, UINT helpContext = (UINT)-1);

// The program's name (the caption of AfxMessageBox and the default profile name).
// Until a program sets it, the name of the running executable.
void AfxSetAppName(LPCTSTR name);
CString AfxGetAppName();
