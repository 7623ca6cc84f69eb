// Checks of a shown window as the user sees it on the screen, for tests that
// run on a real X server as well as offscreen:
//
//   for (const std::string& p : kelvo::testing::ShownWindowProblems(dlg)) ADD_FAILURE() << p;
//   kelvo::testing::CheckShownWindow(dlg, "hyko-mistnost");   // all checks and the review picture
//
// A window counts as painted when the pixels the screen shows where it lies
// are not all one colour (a window the window system mapped but nobody drew
// is black, or its background); it lies within the screen when its frame,
// title bar included, fits the available area of the screen it is on (on a
// real display only: the offscreen platform has no real screen). Offscreen
// the screen's pixels are the window's own picture.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/afxwin.h"

namespace kelvo::testing {

// Waits (at most `ms` milliseconds) until the window system shows the
// top-level window of `window`; false when it never did.
bool WaitUntilShown(CWnd& window, int ms = 3000);

// What is wrong with the shown top-level window of `window`: not painted,
// not within the screen. Empty when nothing is.
std::vector<std::string> ShownWindowProblems(CWnd& window);
// The same for the modal window in front, whatever made it: a message box,
// a dialog. One problem when there is none.
std::vector<std::string> FrontWindowProblems();

// How much of the top-level window of `window` the screen shows as the
// window draws itself: the share (0 to 1) of the screen's pixels where it lies
// that equal its own picture, read at once, without serving any event first.
// A window mapped but not yet painted, or covered by another one, shows
// little of itself. Offscreen the screen's pixels are its own picture: 1.
double ShownShare(CWnd& window);
// The same for the modal window in front (a message box, a dialog); 0 when
// there is none.
double FrontShownShare();

// Whether a window manager frames the top-level window of `window` (waits
// at most `ms` milliseconds for it): only then does stacking follow what the
// window manager keeps above what. Never offscreen.
bool FramedByWindowManager(CWnd& window, int ms = 2000);

// Whether the list, grid or other scrolled view `view` needs its horizontal
// scroll bar to show all its columns (the bar has a range to scroll).
bool ScrollsSideways(CWnd& view);

// Every check of a shown window: painted, within the screen (unless
// `withinScreen` is false), no clipped text (AfxClippedTexts_), each problem a
// test failure naming `name`; with KELVO_SCREENSHOTS set, the window's
// picture goes there as <name>.png.
void CheckShownWindow(CWnd& window, const std::string& name, bool withinScreen = true);
// The same for the modal window in front that is no dialog of the program's
// own (a message box, the file dialog): painted, within the screen, its
// picture kept.
void CheckFrontWindow(const std::string& name);

}  // namespace kelvo::testing
