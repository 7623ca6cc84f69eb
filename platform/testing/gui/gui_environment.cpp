// The GUI tests' process: a Qt application on the offscreen platform, and a
// modal guard so that a dialog no script expects fails the test instead of waiting.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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

// Offscreen, the tests' screen is the smallest the suite is made for,
// 1024 × 768, not the platform's own 800 × 800: what fits there is what the
// windows must fit on a real display.
void UseSmallestScreen() {
  const char* platform = getenv("QT_QPA_PLATFORM");
  if (!platform || std::strcmp(platform, "offscreen") != 0) return;
  const std::string path = kelvo::testing::TempRoot() + "/offscreen-screen.json";
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return;
  std::fputs("{\"screens\": [{\"name\": \"kelvo\", \"x\": 0, \"y\": 0, \"width\": 1024, \"height\": 768, "
             "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
             f);
  if (std::fclose(f) == 0) setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1);
}

void StartGui(int& argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  UseSmallestScreen();
  AfxEnsureGuiApplication_(argc, argv);
  static UnexpectedModal guard;
  ui::SetModalScript(&guard);
}

kelvo::testing::ProcessHookRegistration hook(&StartGui, 10);

}  // namespace
