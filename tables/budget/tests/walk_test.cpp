// Every window of the budget editor, opened the way its user opens it on the
// sample budget: painted, within the screen, no text cut off by its control.
// With KELVO_SCREENSHOTS set, each is kept there as a picture for review.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/fixtures.h"
#include "platform/testing/gui/screen_check.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/printing.h"
#include "tables/budget/headerdlg.h"
#include "tables/budget/printsetup.h"
#include "tables/budget/tests/installation.h"
#include "tables/budget/zavo.h"
#include "tables/editcore/dialogs.h"

using kelvo::testing::CheckFrontWindow;
using kelvo::testing::CheckShownWindow;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;
using namespace zavo;

namespace {

class ZavoWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<CZavoApp>();
    app->m_args_ = {inst.budget.c_str()};
    ASSERT_TRUE(app->InitInstance());
    frame = MainFrame();
    doc = Document();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(kelvo::testing::WaitUntilShown(*frame));
  }
  void TearDown() override {
    user.ShowBoxes(nullptr);
    if (app) {
      if (app->m_pMainWnd) {
        CZavoDoc* d = Document();
        if (d && d->Core().HasTable() && d->Core().CommitCell() && d->Core().State().changed)
          user.ExpectBox({.text = "Uložit pracovní soubor rozpočtu ?", .answer = IDNO});
        app->m_pMainWnd->SendMessage(WM_CLOSE);
      }
      app->ExitInstance();
      app.reset();
    }
    kelvo::testing::ProcessEvents(0);
  }
  // A dialog the program opens: looked at, then closed with `end`.
  template <class D>
  void Dialog(const std::string& name, int end = IDCANCEL) {
    user.ExpectModal<D>([name, end](D& d, User& u) {
      CheckShownWindow(d, "zavo-" + name);
      u.End(end);
    });
  }
  // Opened by the program's own command.
  template <class D>
  void Opened(UINT command, const std::string& name, int end = IDCANCEL) {
    Dialog<D>(name, end);
    ASSERT_TRUE(frame->RunMenuCommand_(command)) << name;
    EXPECT_EQ(0u, user.Pending()) << name;
  }
  void FileDialog(UINT command, const std::string& name) {
    user.ExpectFileShown([name] { CheckFrontWindow("zavo-" + name); });
    ASSERT_TRUE(frame->RunMenuCommand_(command)) << name;
    EXPECT_EQ(0u, user.Pending()) << name;
  }

  zavo_test::Installation inst;
  ScriptedUser user;
  std::unique_ptr<CZavoApp> app;
  CMainFrame* frame = nullptr;
  CZavoDoc* doc = nullptr;
};

TEST_F(ZavoWindows, TheFrameAndTheDialogsOfItsMenusShowEveryTextWholeOnTheScreen) {
  CheckShownWindow(*frame, "zavo-frame");
  Opened<CZavoAboutDlg>(ID_APP_ABOUT, "about", IDOK);
  user.ExpectModal<CZakladniNastaveniDlg>([](CZakladniNastaveniDlg& d, User& u) {
    CheckShownWindow(d, "zavo-basic-settings");
    u.Click(1032);  // the editor's program and a folder, chosen in the file dialog
    u.Click(1027);
    u.End(IDCANCEL);
  });
  user.ExpectFileShown([] { CheckFrontWindow("zavo-choose-editor"); });
  user.ExpectFileShown([] { CheckFrontWindow("zavo-choose-data-folder"); });
  ASSERT_TRUE(frame->RunMenuCommand_(ID_BASIC_SETTINGS));
  Opened<CHlavickaRozpoctuDlg>(ID_BUDGET_HEADER, "budget-header");
  Opened<CParametryPolozkyDlg>(32820, "set-parameters");
  // the block commands, over the whole budget
  auto overTheBudget = [&] {
    editcore::EditorState& s = doc->Core().State();
    s.blockStart = 1;
    s.blockEnd = doc->Core().RowCount();
    s.blockMode = true;
  };
  overTheBudget();
  Opened<CHodnotaDlg>(32834, "coefficient");
  overTheBudget();
  Opened<editcore::CValueDlg>(32822, "assembly-percent");
  overTheBudget();
  Opened<CParametryPolozkyDlg>(32818, "change-parameters");
  // the columns' commands of the editor core
  overTheBudget();
  Opened<editcore::CValueDlg>(editcore::ID_COLUMN_PLUS, "column-plus");
  overTheBudget();
  Opened<editcore::CValueDlg>(editcore::ID_SORT_UP, "sort");
  doc->Core().State().blockMode = false;
  Opened<editcore::CColumnDlg>(editcore::ID_COLUMN_INSERT, "insert-column");
  ASSERT_TRUE(frame->RunMenuCommand_(editcore::ID_FIND_TEXT));
  if (CFindReplaceDialog* find = doc->Core().FindDialog()) {
    CheckShownWindow(*find, "zavo-find-in-budget");
    User(*find).Escape();
    kelvo::testing::ProcessEvents(0);
  } else {
    ADD_FAILURE() << "Ctrl+F shows no find dialog";
  }
  // printing: its page, the printer, and the report's print and preview
  Opened<CPrintSetupDlg>(ID_PRINT_PAGE, "print-page");
  Opened<CPrintDialog>(ID_FILE_PRINT_SETUP, "print-setup");
  ASSERT_TRUE(frame->RunMenuCommand_(ID_REPORT));
  Opened<CPrintDialog>(ID_FILE_PRINT, "print");
  user.ExpectModal<CPrintPreview>([](CPrintPreview& d, User& u) {
    CheckShownWindow(d, "zavo-preview");
    u.Click(AFX_ID_PREVIEW_CLOSE);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(ID_FILE_PRINT_PREVIEW));
  // the file dialogs
  FileDialog(ID_FILE_OPEN, "open");
  FileDialog(ID_FILE_SAVE_AS, "save-as");
  FileDialog(ID_INSERT_FILE, "insert-file");
  FileDialog(32815, "insert-file-recalculated");
  FileDialog(ID_DATABASE_MAINTENANCE, "database-maintenance");
}

TEST_F(ZavoWindows, TheDatabaseWindowAndTheDialogsItOpensShowEveryTextWholeOnTheScreen) {
  CNabidkaSystemuDlg* dbw = app->m_database;
  ASSERT_TRUE(frame->RunMenuCommand_(ID_DATABASE_WINDOW));
  ASSERT_TRUE(kelvo::testing::WaitUntilShown(*dbw));
  CheckShownWindow(*dbw, "zavo-database-window");
  CTreeCtrl& tree = dbw->m_tree;
  // a price list: its picker, the record-number search there and an item's parameters
  user.ExpectModal<CVyberZCenikuDlg>([&](CVyberZCenikuDlg& d, User& u) {
    CheckShownWindow(d, "zavo-price-list");
    Dialog<CCisloVetyDlg>("record-number");
    d.SendMessage(WM_COMMAND, ID_FIND_RECORD, 0);
    Dialog<CParametryPolozkyDlg>("item-parameters");
    u.DoubleClickItem(IDC_PICKER_LIST, 2);
    u.End(IDCANCEL);
  });
  tree.SelectItem(zavo_test::FindItem(tree, tree.GetRootItem(), "IQD_102 - "));
  dbw->OnOK();
  // the picker takes the size of the frame, also of one that fills the screen
  frame->ShowWindow(SW_MAXIMIZE);
  kelvo::testing::ProcessEvents(200);
  Dialog<CVyberZCenikuDlg>("price-list-over-a-maximised-frame");
  tree.SelectItem(zavo_test::FindItem(tree, tree.GetRootItem(), "IQD_102 - "));
  dbw->OnOK();
  Dialog<CAtypickaPolozkaDlg>("atypical-item");
  tree.SelectItem(dbw->m_atypical);
  dbw->OnOK();
  // the window's own searches
  dbw->SendMessage(WM_COMMAND, editcore::ID_FIND_TEXT, 0);
  ASSERT_NE(nullptr, dbw->FindDialog());
  CheckShownWindow(*dbw->FindDialog(), "zavo-find-in-price-lists");
  User(*dbw->FindDialog()).Escape();
  kelvo::testing::ProcessEvents(0);
  Dialog<CCisloVetyDlg>("record-number-in-price-lists");
  dbw->SendMessage(WM_COMMAND, ID_FIND_RECORD, 0);
  EXPECT_EQ(0u, user.Pending());
}

// The boxes of its common paths come up painted on the screen: the closing
// question over an unsaved change, and a search that finds nothing.
TEST_F(ZavoWindows, TheClosingQuestionAndAnErrorBoxComeUpPaintedOnTheScreen) {
  int box = 0;
  user.ShowBoxes([&box] { CheckFrontWindow("zavo-box-" + std::to_string(++box)); });
  CNabidkaSystemuDlg* dbw = app->m_database;
  user.ExpectBox({.textContains = "v databázích nenalezena", .caption = "GRUL chyba !"});
  dbw->m_tree.SelectItem(nullptr);
  EXPECT_FALSE(dbw->SearchText("neni nikde"));
  doc->Core().MoveTo(1, BudgetColumns[B_NAZEV]);
  doc->CellEdit().SetWindowText("Potrubí a tvarovky");
  user.ExpectBox({.text = "Uložit pracovní soubor rozpočtu ?", .caption = "GRUL dotaz !", .answer = IDCANCEL});
  frame->SendMessage(WM_CLOSE);
  ASSERT_NE(nullptr, app->m_pMainWnd) << "Storno keeps the window";
  EXPECT_EQ(2, box);
  EXPECT_EQ(0u, user.Pending());
}

}  // namespace
