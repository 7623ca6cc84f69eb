// Starting programs and documents.
//
// WinExec splits the command line by the Windows rules (SplitCommandLine),
// finds the program and starts it directly with that argument vector (no
// shell), detached: nothing waits for it. The program is a path ("X.exe" also
// names "X") or a bare name, which is looked for in the program folder only.
// Arguments go to the program in UTF-8.
#pragma once

#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// ShellExecute results of 32 or less.
#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// Returns a value greater than 31 when the program was started; otherwise 0
// (out of resources), ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND or ERROR_BAD_FORMAT
// (the file is not an executable). The program is mapped as StartProgram maps it.
UINT WinExec(LPCSTR cmdLine, UINT show);

// Programs as settings made on Windows name them.
// A program of the suite named by its file name, with or without ".exe", in
// whatever folder ("Sorn", "zavo.exe", "C:\Kelvo\All\Sorn.exe",
// "/opt/kelvo/Avo/Zavo.exe"): the suite's own program beside the running one
// (cp1250); empty for any other name. It is started where the name itself
// finds no program.
CString SuiteProgramFor(LPCTSTR name);
// The Windows text processor and spreadsheet, by their program's file name in
// whatever folder ("Winword.exe", "C:\Program Files\...\EXCEL.EXE"): they
// stand for the desktop's. A single document given to them goes to the
// desktop's handler (xdg-open); LibreOffice runs where a program is needed (no
// document, several arguments, or no handler installed).
enum class DesktopProgram { kNone, kTextProcessor, kSpreadsheet };
DesktopProgram DesktopProgramFor(LPCTSTR name);

// Why a program did not start.
enum class StartFailure {
  kNone,
  kMissing,           // no such program
  kFolderMissing,     // its folder is not there
  kNotExecutable,     // the file is there but is no program
  kEndedAtOnce,       // it ended with a failure while it was watched
  kNoDesktopProgram,  // neither xdg-open nor LibreOffice is installed
  kNoResources,       // the system could not start a process
};
struct StartResult {
  StartFailure failure = StartFailure::kNone;
  int exitCode = 0;  // kEndedAtOnce: its exit status, or 128 + the signal that ended it
  CString program;   // the program started or looked for, cp1250
};
// What WinExec does, on the argument vector itself (argv[0] the program,
// found and mapped as by WinExec), watching the started program for watchMs
// milliseconds: one that ends within them with a non-zero status or by a
// signal did not start. One that ends with 0 did its work (a desktop handler
// that handed the document on).
StartResult StartProgram(const std::vector<CString>& argv, unsigned watchMs = 0);

// operation NULL or "open": a program is started with `parameters`, any other
// file or URL is handed to the desktop's handler (xdg-open). directory, when
// given, is the started program's working folder. Returns a value greater than
// 32 on success, an SE_ERR_* code otherwise.
HINSTANCE ShellExecute(HWND owner, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory,
                       int show);

// The full path of the running program (module == NULL) or of a library loaded
// with LoadLibrary, cp1250. Returns its length; a path cut to the buffer
// returns size and sets ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size);

// The Windows rules: arguments are separated by blanks or tabs; "..." groups;
// 2n backslashes before a quote give n backslashes and the quote opens or
// closes a group; 2n+1 give n backslashes and a literal quote; "" inside a
// group is a literal quote; other backslashes are literal. The first element
// (the program) ends at the first blank outside quotes and takes no escapes.
std::vector<CString> SplitCommandLine(LPCTSTR cmdLine);

// A program's own arguments (UTF-8 from the system) as cp1250, argv[0] included.
std::vector<CString> ArgumentsFromSystem(int argc, char** argv);
