// The GUI tests' process: a Qt application on the offscreen platform, and a
// modal guard so that a dialog no script expects fails the test instead of waiting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/testing/environment.h"
#include "platform/ui/afxwin.h"

namespace {

class UnexpectedModal : public ui::ModalScript {
 public:
  void RunDialog(CDialog& dlg) override {
    ADD_FAILURE() << "a modal dialog (" << typeid(dlg).name() << ") opened without a ScriptedUser to answer it";
    dlg.EndDialog(IDCANCEL);
  }
  BOOL RunFileDialog(CFileDialog&) override {
    ADD_FAILURE() << "a file dialog opened without a ScriptedUser to answer it";
    return FALSE;
  }
  UINT RunPopupMenu(CMenu&) override {
    ADD_FAILURE() << "a popup menu opened without a ScriptedUser to answer it";
    return 0;
  }
};

void StartGui(int& argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  AfxEnsureGuiApplication_(argc, argv);
  static UnexpectedModal guard;
  ui::SetModalScript(&guard);
}

kelvo::testing::ProcessHookRegistration hook(&StartGui, 10);

}  // namespace
