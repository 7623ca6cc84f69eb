// Help files: WinHelp and HtmlHelp open the program's help file with the
// desktop's viewer (the topic and command are not passed on: the viewer shows
// the file). Both report failure as Windows would.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_FINDER 0x000B
#define HELP_KEY 0x0101
#define HH_DISPLAY_TOPIC 0x0000
#define HH_HELP_FINDER 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_DISPLAY_SEARCH 0x0003
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012

// Returns a non-null handle (the owner, or a marker) when the viewer started, NULL otherwise.
HWND HtmlHelp(HWND hwndCaller, LPCTSTR pszFile, UINT uCommand, DWORD_PTR dwData);
BOOL WinHelp(HWND hWndMain, LPCTSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);
// What was asked of the viewer last (for tests): the file and the command.
struct HelpRequest_ {
  CString file;
  UINT command;
  CString opened;  // the file handed to the desktop's viewer ("" when none)
};
const HelpRequest_* LastHelpRequest_();
