// Common dialogs, the real message box and the real modal loop, help, splash-like popups.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/screen_check.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/help.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/widgets_p.h"
#include "platform/ui/tests/sample.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace ui {
int showMessageBox(const MessageBoxRequest& r);
}

namespace {

std::string Touch(const std::string& name) {
  std::string path = kelvo::testing::WorkDir() + "/" + name;
  std::ofstream(path) << "x";
  return path;
}

TEST(FileDialogTest, TheChoiceGetsTheDefaultExtensionAndItsParts) {
  ScriptedUser user;
  user.ExpectFile(kelvo::testing::WorkDir() + "/budova");
  CFileDialog dlg(FALSE, "hko", "nova", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Hyko (*.hko)|*.hko|Vše (*.*)|*.*||");
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(CString((kelvo::testing::WorkDir() + "/budova.hko").c_str()), dlg.GetPathName());
  EXPECT_EQ(CString("budova.hko"), dlg.GetFileName());
  EXPECT_EQ(CString("hko"), dlg.GetFileExt());
  EXPECT_EQ(CString("budova"), dlg.GetFileTitle());
  ASSERT_EQ(1u, user.FileDialogs().size());
  EXPECT_EQ(CString("nova"), user.FileDialogs()[0].initialName);
  EXPECT_EQ(CString("Hyko (*.hko)|*.hko|Vše (*.*)|*.*||"), user.FileDialogs()[0].filter);
}

TEST(FileDialogTest, SavingOverAFileAsksFirst) {
  std::string existing = Touch("old.hko");
  for (int answer : {IDNO, IDYES}) {
    ScriptedUser user;
    user.ExpectFile(existing);
    user.ExpectBox({.textContains = "already exists", .flags = MB_YESNO | MB_ICONEXCLAMATION, .answer = answer});
    CFileDialog dlg(FALSE, "hko", nullptr, OFN_OVERWRITEPROMPT);
    EXPECT_EQ(answer == IDYES ? IDOK : IDCANCEL, dlg.DoModal());
  }
}

TEST(FileDialogTest, OpenWantsAnExistingFileAndCancelIsCancel) {
  ScriptedUser user;
  user.ExpectFile(kelvo::testing::WorkDir() + "/nothing.dbf");
  user.ExpectBox({.textContains = "File not found", .answer = IDOK});
  CFileDialog missing(TRUE, "dbf", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Databázové soubory (*.dbf) |*.dbf||");
  EXPECT_EQ(IDCANCEL, missing.DoModal());
  user.ExpectFileCancel();
  CFileDialog cancelled(TRUE);
  EXPECT_EQ(IDCANCEL, cancelled.DoModal());
  std::string there = Touch("table.dbf");
  user.ExpectFile(there);
  CFileDialog found(TRUE, "dbf", nullptr, OFN_FILEMUSTEXIST);
  EXPECT_EQ(IDOK, found.DoModal());
  EXPECT_EQ(CString(there.c_str()), found.GetPathName());
}

// The owner of a find box hears each request as the registered message.
class CFindOwner : public CWnd {
 public:
  std::vector<std::string> requests;
  CFindReplaceDialog* box = nullptr;

 protected:
  afx_msg LRESULT OnFind(WPARAM, LPARAM lParam) {
    CFindReplaceDialog* d = CFindReplaceDialog::GetNotifier(lParam);
    EXPECT_EQ(box, d);
    if (d->IsTerminating()) requests.push_back("end");
    else requests.push_back((d->FindNext() ? "next " : "all ") + d->GetFindString().str() +
                            (d->MatchCase() ? " case" : ""));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
static const UINT WM_FINDMSG = RegisterWindowMessage(FINDMSGSTRING);
BEGIN_MESSAGE_MAP(CFindOwner, CWnd)
  ON_MESSAGE(WM_FINDMSG, OnFind)
END_MESSAGE_MAP()

TEST(FindReplaceTest, RequestsReachTheOwner) {
  CFindOwner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_POPUP, 0, 0, 100, 100, nullptr, 0));
  auto* box = new CFindReplaceDialog;
  owner.box = box;
  ASSERT_TRUE(box->Create(TRUE, "Novák", nullptr, FR_DOWN, &owner));
  User u(*box);
  EXPECT_EQ(CString("Novák"), u.Text(0x480));
  u.Click(0x411);  // match case
  u.Click(IDOK);
  u.Type(0x480, "Dvořák");
  u.Enter();
  u.Escape();  // closes the box, which deletes itself
  EXPECT_EQ((std::vector<std::string>{"next Novák case", "next Dvořák case", "end"}), owner.requests);
  kelvo::testing::ProcessEvents(0);
  owner.DestroyWindow();
}

// The real box of the running programs: its buttons, default button and answers.
TEST(RealMessageBoxTest, ButtonsAndTheDefaultButtonAnswerAsOnWindows) {
  struct Case {
    UINT flags;
    int answer;  // what pressing the default button gives
  } cases[] = {{MB_OK, IDOK}, {MB_YESNO | MB_ICONQUESTION, IDYES}, {MB_YESNO | MB_DEFBUTTON2, IDNO},
               {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONSTOP, IDCANCEL}, {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    QString shownText;
    QTimer::singleShot(0, [&]() {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(nullptr, box);
      shownText = box->text();
      ASSERT_NE(nullptr, box->defaultButton());
      box->defaultButton()->click();
    });
    EXPECT_EQ(c.answer, ui::showMessageBox(MessageBoxRequest{nullptr, CString("Soubor nenalezen"), CString("Hyko - chyba"), c.flags}));
    EXPECT_EQ(QStringLiteral("Soubor nenalezen"), shownText);
  }
}

// Esc and the close box answer a box only where it has a Cancel button (or
// its one OK); a Yes/No box, an Abort/Retry/Ignore box wait for a choice.
TEST(RealMessageBoxTest, EscAndTheCloseBoxAnswerOnlyABoxWithCancel) {
  struct Case {
    UINT flags;
    int escape;  // what Esc answers; 0: nothing, the box stays
  } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL},
               {MB_YESNO | MB_DEFBUTTON2, 0}, {MB_ABORTRETRYIGNORE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    bool stayed = false;
    QTimer::singleShot(0, [&]() {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(nullptr, box);
      QWidget* at = box->focusWidget() ? box->focusWidget() : box;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(at, &press);
      if (!box->isVisible()) return;
      box->close();
      stayed = box->isVisible();
      box->defaultButton()->click();
    });
    const int answer = ui::showMessageBox(MessageBoxRequest{nullptr, CString("Smazat kopii?"), CString("Hyko - dotaz"), c.flags});
    if (c.escape) {
      EXPECT_EQ(c.escape, answer);
    } else {
      EXPECT_TRUE(stayed) << "neither Esc nor the close box ended it";
      EXPECT_EQ(c.flags & MB_DEFBUTTON2 ? IDNO : IDABORT, answer) << "the default button, pressed";
    }
  }
}

// The box the user has to answer is on the screen painted, not an empty
// frame, and within the screen, over an owner window as well as without one.
TEST(RealMessageBoxTest, TheBoxIsPaintedAtOnce) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 600, 400, nullptr, 0));
  for (HWND h : {(HWND) nullptr, owner.m_hWnd}) {
    SCOPED_TRACE(h ? "with an owner" : "without an owner");
    std::vector<std::string> problems = {"the box never came"};
    double shown = 0;
    QTimer::singleShot(0, [&]() {
      problems = kelvo::testing::FrontWindowProblems();
      // all of it as it draws itself: not an empty or black frame, nothing over it
      shown = kelvo::testing::FrontShownShare();
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->defaultButton()->click();
    });
    ui::showMessageBox(MessageBoxRequest{h, CString("Soubor nenalezen"), CString("Hyko - chyba"), MB_OK | MB_ICONSTOP});
    EXPECT_EQ(std::vector<std::string>{}, problems);
    EXPECT_GE(shown, 0.99);
  }
  owner.DestroyWindow();
}

// The scripted user lets the real file dialog and the real boxes come up for
// a look at them on the screen; the answers stay the script's.
TEST(RealMessageBoxTest, TheScriptedUserShowsTheRealFileDialogAndBoxesAndAnswersThemAsScripted) {
  ScriptedUser user;
  QString fileDialog;
  user.ExpectFileShown([&] {
    if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); d && d->isVisible())
      fileDialog = d->nameFilters().join(QStringLiteral(";"));
  });
  CFileDialog dlg(TRUE, "dbf", nullptr, OFN_FILEMUSTEXIST, "Tables (*.dbf)|*.dbf||");
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_TRUE(fileDialog.startsWith(QStringLiteral("Tables (*.dbf)"))) << fileDialog.toStdString();

  std::vector<QString> shown;
  user.ShowBoxes([&] {
    if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); b && b->isVisible())
      shown.push_back(b->text());
  });
  user.ExpectBox({.textContains = "Save", .answer = IDNO});
  user.ExpectBox({.textContains = "Replace", .answer = IDCANCEL});
  user.ExpectBox({.textContains = "failed", .answer = IDOK});
  EXPECT_EQ(IDNO, ::MessageBox(nullptr, "Save the changes ?", "Question", MB_YESNOCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(IDCANCEL, ::MessageBox(nullptr, "Replace it ?", "Question", MB_OKCANCEL));
  EXPECT_EQ(IDOK, ::MessageBox(nullptr, "It failed", "Error", MB_OK | MB_ICONSTOP));
  EXPECT_EQ((std::vector<QString>{QStringLiteral("Save the changes ?"), QStringLiteral("Replace it ?"),
                                  QStringLiteral("It failed")}),
            shown);
  EXPECT_EQ(0u, user.Pending());
}

// A window painted black all over, as a window nobody paints shows.
class CBlackWnd : public CWnd {
 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    dc.FillSolidRect(&r, RGB(0, 0, 0));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBlackWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

// The check of a shown window tells a dialog the screen shows whole from one
// another window lies over, and leaves out the windows the dialog owns.
TEST(ShownWindowCheck, ADialogAnotherWindowCoversIsNotShownAsItDrawsItself) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen"))
    GTEST_SKIP() << "offscreen the screen's pixels are each window's own picture";
  RegisterSampleResources();
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  ASSERT_TRUE(kelvo::testing::WaitUntilShown(dlg));
  EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::ShownWindowProblems(dlg));
  CRect r;
  dlg.GetWindowRect(&r);
  // A window of its own, over the dialog's middle.
  CBlackWnd owned;
  ASSERT_TRUE(owned.CreateEx(0, "AfxWnd", nullptr, WS_POPUP | WS_VISIBLE, r.left + r.Width() / 4, r.top + r.Height() / 4,
                             r.Width() / 2, r.Height() / 2, dlg.m_hWnd, 0));
  ASSERT_TRUE(kelvo::testing::WaitUntilShown(owned));
  EXPECT_EQ(std::vector<std::string>{}, kelvo::testing::ShownWindowProblems(dlg));
  owned.DestroyWindow();
  // Another program's window, say, over the same place.
  CBlackWnd other;
  ASSERT_TRUE(other.CreateEx(0, "AfxWnd", nullptr, WS_POPUP | WS_VISIBLE, r.left + r.Width() / 4, r.top + r.Height() / 4,
                             r.Width() / 2, r.Height() / 2, nullptr, 0));
  ASSERT_TRUE(kelvo::testing::WaitUntilShown(other));
  const std::vector<std::string> problems = kelvo::testing::ShownWindowProblems(dlg);
  ASSERT_EQ(1u, problems.size());
  EXPECT_NE(std::string::npos, problems[0].find("is not shown as it draws itself")) << problems[0];
  other.DestroyWindow();
  dlg.DestroyWindow();
}

TEST(RealMessageBoxTest, AShortTextLeavesTheCaptionWhole) {
  const QString caption = QStringLiteral("Hyko - error: the document could not be written");
  int width = 0;
  QTimer::singleShot(0, [&]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(nullptr, box);
    width = box->width();
    box->defaultButton()->click();
  });
  ui::showMessageBox(MessageBoxRequest{nullptr, CString("x"), CString(caption.toUtf8().constData()), MB_OK});
  // The caption's text and a title bar's icon and buttons.
  EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(caption) + 100);
}

// Outside tests DoModal runs its own loop until EndDialog.
TEST(RealModalLoopTest, DoModalWaitsForEndDialog) {
  RegisterSampleResources();
  ui::ModalScript* guard = ui::SetModalScript(nullptr);
  CPickerDlg dlg(nullptr);
  QTimer::singleShot(30, [&]() {
    dlg.SetDlgItemText(IDC_PLACE, "Jihlava");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  ui::SetModalScript(guard);
  EXPECT_EQ(CString("Jihlava"), dlg.m_choice);
}

TEST(HelpTest, AMissingHelpFileReportsFailureAndSaysSo) {
  kelvo::testing::ScriptedUser user;
  user.ExpectBox({.textContains = "The help page was not found:\n/nowhere/Hyko.chm", .caption = "Help"});
  EXPECT_EQ(nullptr, HtmlHelp(nullptr, "/nowhere/Hyko.chm", HH_DISPLAY_TOPIC, 0));
  ASSERT_NE(nullptr, LastHelpRequest_());
  EXPECT_EQ(CString("/nowhere/Hyko.chm"), LastHelpRequest_()->file);
  EXPECT_EQ(CString(), LastHelpRequest_()->opened);
  user.ExpectBox({.textContains = "/nowhere/Hyko.hlp"});
  EXPECT_FALSE(WinHelp(nullptr, "/nowhere/Hyko.hlp", HELP_CONTENTS, 0));
  EXPECT_TRUE(WinHelp(nullptr, nullptr, HELP_QUIT, 0));
}

// Without the help file it names, a program's help is its page in the suite
// folder ("<PathMain>/Help/<name>.html"), opened with the desktop's handler.
TEST(HelpTest, TheSuitesPageStandsInForAMissingHelpFile) {
  const std::string main = kelvo::testing::MakeTempDir("suite main");
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key));
  RegSetValueEx(key, "PathMain", 0, REG_SZ, (const BYTE*)main.c_str(), (DWORD)main.size() + 1);
  RegCloseKey(key);
  const std::string page = main + "/Help/Hyko.html";
  kelvo::testing::ScriptedUser user;
  // the page not there yet: the user is told which page is missing
  user.ExpectBox({.text = "The help page was not found:\n" + page, .caption = "Help"});
  EXPECT_EQ(nullptr, HtmlHelp(nullptr, "/nowhere/Hyko.chm", HH_DISPLAY_TOPIC, 0));

  kelvo::testing::WriteFixtureFile(page, "<html><body>Hyko</body></html>");
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  // no handler for it on the machine
  const std::string empty = kelvo::testing::MakeTempDir("no programs");
  setenv("PATH", empty.c_str(), 1);
  user.ExpectBox({.text = "The help page cannot be opened:\n" + page, .caption = "Help"});
  EXPECT_FALSE(WinHelp(nullptr, "/nowhere/Hyko.HLP", HELP_CONTENTS, 0));
  // the desktop's handler gets the page
  const std::string bin = kelvo::testing::MakeTempDir("desktop");
  const std::string seen = bin + "/seen.txt";
  kelvo::testing::WriteFixtureFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + seen + "'\n");
  chmod((bin + "/xdg-open").c_str(), 0755);
  setenv("PATH", (bin + ":" + path).c_str(), 1);
  EXPECT_NE(nullptr, HtmlHelp(nullptr, "/nowhere/Hyko.chm", HH_DISPLAY_TOPIC, 0));
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(CString(page.c_str()), LastHelpRequest_()->opened);
  for (int i = 0; i < 200 && kelvo::testing::ReadFileBytes(seen).empty(); ++i) usleep(10000);
  EXPECT_EQ(page, kelvo::testing::ReadFileBytes(seen));
}

// A splash-like window: a borderless popup as large as its bitmap, centred
// over its owner, hidden by its timer.
class CSplash : public CWnd {
 public:
  CBitmap bitmap;
  BOOL Show(CWnd* owner) {
    bitmap.LoadBitmap(167);
    BITMAP bm{};
    bitmap.GetBitmap(&bm);
    if (!CreateEx(0, "AfxWnd", nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight, owner->m_hWnd, 0))
      return FALSE;
    CenterWindow();
    SetTimer(1, 20);
    return TRUE;
  }

 protected:
  afx_msg void OnTimer(UINT_PTR) {
    KillTimer(1);
    ShowWindow(SW_HIDE);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSplash, CWnd)
  ON_WM_TIMER()
END_MESSAGE_MAP()

const char* const kSplash[] = {"40 20 1 1", "w c #FFFFFF",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"};

TEST(SplashTest, APopupCentredOverItsOwnerGoesAtItsTimer) {
  AfxRegisterBitmap(167, kSplash);
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr, 0));
  CSplash splash;
  ASSERT_TRUE(splash.Show(&owner));
  CRect o, s;
  owner.GetWindowRect(&o);
  splash.GetWindowRect(&s);
  EXPECT_EQ(40, s.Width());
  EXPECT_EQ(20, s.Height());
  EXPECT_NEAR(o.CenterPoint().x, s.CenterPoint().x, 1);
  EXPECT_NEAR(o.CenterPoint().y, s.CenterPoint().y, 1);
  EXPECT_TRUE(splash.IsWindowVisible());
  kelvo::testing::ProcessEvents(100);
  EXPECT_FALSE(splash.IsWindowVisible());
  splash.DestroyWindow();
  owner.DestroyWindow();
}

TEST(ToolTipTest, ToolsShowTheirTextsWhileActive) {
  RegisterSampleResources();
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&dlg));
  tips.AddTool(dlg.GetDlgItem(IDC_NAME), "Jméno stavebníka");
  QWidget* name = ui::widgetOf(dlg.GetDlgItem(IDC_NAME));
  EXPECT_EQ(QStringLiteral("Jméno stavebníka"), name->toolTip());
  tips.Activate(FALSE);
  EXPECT_TRUE(name->toolTip().isEmpty());
  tips.Activate(TRUE);
  tips.UpdateTipText("Jiný", dlg.GetDlgItem(IDC_NAME));
  CString t;
  tips.GetText(t, dlg.GetDlgItem(IDC_NAME));
  EXPECT_EQ(CString("Jiný"), t);
  dlg.DestroyWindow();
}

// The file dialog shows each description of a filter once, as it stands,
// whether or not the description names its own patterns, and offers the
// patterns the filter gives.
TEST(FileDialogFilter, EachDescriptionIsShownOnceAsItStands) {
  const struct {
    const char* filter;
    std::vector<std::string> shown;
    const char* firstPatterns;
  } cases[] = {
      {"Webové stránky (*.htm; *.html;)|*.htm;*.html||;", {"Webové stránky (*.htm; *.html;)"}, "(*.htm *.html)"},
      {"Hyko (*.hko)|*.hko|Vše (*.*)|*.*||", {"Hyko (*.hko)", "Vše (*.*)"}, "(*.hko)"},
      {"Tabulky|*.dbf||", {"Tabulky"}, "(*.dbf)"},
  };
  for (const auto& c : cases) {
    QFileDialog dlg;
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    ui::setFileDialogFilter(dlg, c.filter);
    auto* kinds = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(nullptr, kinds);
    std::vector<std::string> shown;
    for (int i = 0; i < kinds->count(); ++i) shown.push_back(ui::fromQt(kinds->itemText(i)).str());
    EXPECT_EQ(c.shown, shown) << c.filter;
    ASSERT_FALSE(dlg.nameFilters().isEmpty());
    EXPECT_TRUE(dlg.nameFilters().first().endsWith(ui::toQt(c.firstPatterns))) << c.filter;
  }
}

}  // namespace
