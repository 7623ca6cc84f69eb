// The end of a program's session from outside: SIGTERM (logout, shutdown,
// kill), SIGHUP, or the desktop session ending. Whatever a program must not
// lose then (unsaved edits, the locks it holds) it hands to a handler; the
// handlers run on the program's own thread, from its event loop, never from
// the signal itself, and must not ask the user anything.
#pragma once

#include <functional>

#include "platform/base/cstring.h"

using SessionEndHandler = std::function<void()>;

// Registers a handler; the result identifies it for removal.
int AddSessionEndHandler(SessionEndHandler handler);
void RemoveSessionEndHandler(int id);

// Runs every registered handler once, the latest first (a handler stays
// registered: a session end that was cancelled may come again).
void RunSessionEndHandlers();

// Catches SIGTERM and SIGHUP (once per process) and gives the descriptor that
// becomes readable when one arrived: the event loop watches it and then calls
// EndSessionOnSignal.
int SessionEndSignalFd();
// Runs the handlers and ends the process by the signal that arrived, as it
// would have ended without them.
[[noreturn]] void EndSessionOnSignal();

// Where a program ended from outside keeps the unsaved changes of the file
// at `path`: beside it, under its name with ".obnova" added. The next open
// of the file offers it.
CString RecoveryCopyPath(LPCTSTR path);
