// The scripted user of GUI tests: answers modal dialogs, message boxes and
// file dialogs in the order the test expects them, and acts on the live
// windows as a person would (typing, clicking, picking, moving the focus).
//
//   kelvo::testing::ScriptedUser user;
//   user.ExpectModal<CPickerDlg>([](CPickerDlg& d, kelvo::testing::User& u) {
//     u.Type(1208, "text");
//     u.Click(1029);          // may open further dialogs and boxes: the next expectations answer them
//     u.End(IDOK);
//   });
//   user.ExpectBox({.textContains = "Soubor", .answer = IDYES});
//   EXPECT_EQ(IDOK, dlg.DoModal());
//
// Anything modal that the next expectation does not match fails the test at
// once and is answered with Cancel (a box with its default button); nothing
// ever waits for input. Expectations left over fail the test when the
// ScriptedUser goes. Texts are cp1250, as the code under test holds them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/testing/msgbox_script.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/dc.h"

namespace kelvo::testing {

// What the user does on one window (a dialog or a frame) and its controls.
// Every action checks that a person could do it (the control exists, is
// visible and enabled) and fails the test otherwise.
class User {
 public:
  explicit User(CWnd& window) : m_wnd(window) {}
  CWnd& Window() const { return m_wnd; }

  // Focus the control (as with Tab), select its text and type `text` key by key.
  void Type(int id, const char* text);
  // Typing without selecting first: the keys go where the caret is (the end).
  void TypeMore(int id, const char* text);
  void Click(int id);
  // A left click at `point` (client coordinates) of control `id`, or of the
  // window itself for id 0: it reaches the widget that lies there, as a
  // click on a list's row or on a grid's cell does.
  void ClickAt(int id, POINT point);
  void DoubleClick(int id);
  void RightClick(int id);
  void RightDoubleClick(int id);
  // Combo box: choose entry `index` with the keyboard (CBN_SELCHANGE, list closed);
  // list box, list control, tree (index in display order): click on that entry.
  void Select(int id, int index);
  // Combo box: open the list, choose, close it (CBN_DROPDOWN, CBN_SELCHANGE, CBN_CLOSEUP).
  void Pick(int id, int index);
  void DropDown(int id);
  void CloseUp(int id);
  // Double-click entry `index` of a list box, list control or tree.
  void DoubleClickItem(int id, int index);
  // Right-click entry `index` (display order) of a list box, list control or
  // tree: the click selects the entry first, then NM_RCLICK reports it.
  void RightClickItem(int id, int index);
  // Open (or close) the branch of tree entry `index` (display order) as with its button.
  void Expand(int id, int index, bool open = true);
  // Move the focus to a control as the Tab key does (kill-focus before set-focus).
  void Focus(int id);
  void Tab(bool backwards = false);
  // A key pressed and released where the focus is (VK_ codes).
  void Key(int vk, bool shift = false, bool ctrl = false, bool alt = false);
  void KeyDown(int vk);
  void KeyUp(int vk);
  // Up (+1 per step) or down (-1) arrow of a spin control, `steps` times.
  void Spin(int id, int steps);
  // A slider moved by the keyboard: Right/Down n times (negative: Left/Up).
  void Slide(int id, int steps);
  void Escape();
  void Enter();
  void CloseBox();
  // Ends a dialog as the user does: clicks the button `code` (Esc for IDCANCEL
  // when no visible Cancel button exists). Fails the test when the dialog stays open.
  void End(int code);
  // Lets timers and posted messages run for `ms` milliseconds.
  void Wait(int ms);

  // What the user sees.
  CString Text(int id) const;
  bool IsEnabled(int id) const;
  bool IsVisible(int id) const;
  int Checked(int id) const;
  bool HasFocus(int id) const;
  // Writes the window as it looks to a PNG file (for review of layouts).
  bool Screenshot(const std::string& path) const;
  // The colour the user sees at `point` (client coordinates) of control `id`,
  // or of the window itself for id 0; CLR_INVALID outside it.
  COLORREF ColourAt(int id, POINT point) const;
  // The colours on the screen in `rect` (client coordinates of control `id`,
  // or of the window for 0) once the pending repaints ran: what was painted
  // last there, not a fresh rendering. An area painted blank holds one colour.
  std::vector<COLORREF> ScreenColours(int id, RECT rect) const;

 private:
  CWnd* Control(int id, const char* action) const;
  CWnd& m_wnd;
};

// Renders any window to a PNG file; false when it could not be written. With
// KELVO_SCREENSHOT_DIR set, a copy goes to that folder as well.
bool RenderToPng(CWnd& window, const std::string& path);
// What of a top-level window lies off the screen it is on: the window with its
// frame beyond the screen's available area, or a shown control outside the
// window. One line each; empty when all of it is on the screen.
std::vector<std::string> OffTheScreen(CWnd& window);
// Runs pending events (timers, posted messages, deferred deletes) for `ms` milliseconds.
void ProcessEvents(int ms = 0);

class ScriptedUser : public ui::ModalScript {
 public:
  ScriptedUser();
  ~ScriptedUser() override;
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  template <class D>
  ScriptedUser& ExpectModal(std::function<void(D&, User&)> handler) {
    Expectation e;
    e.kind = Kind::Dialog;
    e.what = typeid(D).name();
    e.matches = [](CDialog& d) {
      if constexpr (std::is_same_v<D, CDialog>) return true;  // any dialog
      else return dynamic_cast<D*>(&d) != nullptr;
    };
    e.run = [h = std::move(handler)](CDialog& d, User& u) { h(dynamic_cast<D&>(d), u); };
    m_expected.push_back(std::move(e));
    return *this;
  }
  template <class D, class F>
  ScriptedUser& ExpectModal(F handler) {
    return ExpectModal<D>(std::function<void(D&, User&)>(std::move(handler)));
  }
  ScriptedUser& ExpectBox(const ExpectedBox& box);
  ScriptedUser& ExpectBox(const std::string& text, const std::string& caption, UINT flags, int answer = IDOK);
  // A file dialog answered with a path (through the dialog's own checks), or cancelled.
  ScriptedUser& ExpectFile(const std::string& path);
  ScriptedUser& ExpectFileCancel();
  // The real file dialog on the screen: `look` runs while it is shown (the
  // checks of CheckFrontWindow, say), then the user cancels it.
  ScriptedUser& ExpectFileShown(std::function<void()> look);
  // From now on each box the script answers is also shown for real: `look`
  // runs while it is on the screen, then the button of the script's answer
  // is clicked. An empty function ends this.
  void ShowBoxes(std::function<void()> look) { m_showBoxes = std::move(look); }
  // A popup menu (TrackPopupMenu) answered by picking command `cmd` (0: closed without a choice).
  ScriptedUser& ExpectMenu(UINT cmd);
  // The items of the popup menus seen (cp1250), as "text" or "text (disabled)", separators as "-".
  const std::vector<std::vector<std::string>>& Menus() const { return m_menus; }

  const std::vector<MessageBoxRequest>& Boxes() const { return m_boxes; }
  // The file dialogs seen: filter, default extension, initial name, open or save.
  struct FileDialogSeen {
    CString filter, defExt, initialName;
    bool open;
    DWORD flags;
  };
  const std::vector<FileDialogSeen>& FileDialogs() const { return m_files; }
  size_t Pending() const { return m_expected.size() - m_next; }
  static ScriptedUser* Current();

  void RunDialog(CDialog& dlg) override;
  BOOL RunFileDialog(CFileDialog& dlg) override;
  UINT RunPopupMenu(CMenu& menu) override;

 private:
  enum class Kind { Dialog, Box, File, Menu };
  struct Expectation {
    Kind kind;
    std::string what;
    std::function<bool(CDialog&)> matches;
    std::function<void(CDialog&, User&)> run;
    ExpectedBox box;
    std::string path;
    bool cancel = false;
    std::function<void()> look;  // a file dialog shown for real
    UINT cmd = 0;
  };
  int AnswerBox(const MessageBoxRequest& box);
  const Expectation* Next(Kind kind, const std::string& seen);
  std::string Describe(const Expectation& e) const;

  std::vector<Expectation> m_expected;
  size_t m_next = 0;
  std::vector<MessageBoxRequest> m_boxes;
  std::vector<FileDialogSeen> m_files;
  std::vector<std::vector<std::string>> m_menus;
  std::function<void()> m_showBoxes;
  ui::ModalScript* m_previousScript = nullptr;
  MessageBoxService m_previousBoxes;
  ScriptedUser* m_previousUser = nullptr;
};

}  // namespace kelvo::testing
