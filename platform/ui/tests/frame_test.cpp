// Application, frame, document and view: commands, update handlers, control
// bars, titles and the recent-file list.
#include <gtest/gtest.h>

#include <QIcon>

#include <cstdio>

#include "platform/base/profile.h"
#include "platform/testing/environment.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/tests/sample.h"

using kelvo::testing::ScriptedUser;

namespace {

// Builds a small single-document application and drives it as a user would, through menu commands,
// toolbar buttons, keys and window messages. Starting it creates a frame with a document and a
// view, which the tests reach through the application's main window. The four command targets
// share g_handlers and g_ran: a test sets the bits, runs ID_DATA and reads back who took it.
// Strings, menu, accelerators and toolbar must be registered before InitInstance, because the
// frame loads its toolbar while it is being created. The recent-file test starts the same
// application in a child process first and then reads the stored list.
enum : UINT {
  IDR_MAIN = 128,
  ID_DATA = 32771,      // handled where the test says
  ID_LABEL = 32809,     // its update handler keeps it disabled
  ID_NOHANDLER = 32900  // no one handles it
};

// Which target of the routing has a handler for ID_DATA (a bit each), and who ran it.
int g_handlers = 0;
// Stays empty when no target took the command, so a test clears it before each command it runs.
std::string g_ran;
int g_newCount = 0;

// Powers of two, so one int can hold any mix: kFrame | kApp is 12.
enum { kView = 1, kDoc = 2, kFrame = 4, kApp = 8 };

class CSampleDoc : public CDocument {
  DECLARE_DYNCREATE(CSampleDoc)
 public:
  BOOL OnOpenDocument(LPCTSTR path) override {
    // Refuses before the base class sees the path, so a failed open leaves the document's own path
    // as it was.
    if (CString(path).Find("missing") >= 0) return FALSE;
    return CDocument::OnOpenDocument(path);
  }
  BOOL OnSaveDocument(LPCTSTR path) override {
    saved = path;
    return CDocument::OnSaveDocument(path);
  }
  CString saved;
  // While its bit is set, claims ID_DATA for every notification code, but records a run only for
  // CN_COMMAND without extra data. A routing call that carries something in extra, such as an
  // update pass with its CCmdUI, is answered TRUE without counting as a run.
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* info) override {
    if (id == ID_DATA && (g_handlers & kDoc)) {
      if (code == CN_COMMAND && extra == nullptr) g_ran = "doc";
      return TRUE;
    }
    return CDocument::OnCmdMsg(id, code, extra, info);
  }
};
IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)

class CSampleView : public CView {
  DECLARE_DYNCREATE(CSampleView)
 public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* info) override {
    // Tests only its own bit: the view comes first in the routing, so it wins whatever other bits
    // are set.
    if (id == ID_DATA && (g_handlers & kView)) {
      if (code == CN_COMMAND && extra == nullptr) g_ran = "view";
      return TRUE;
    }
    return CView::OnCmdMsg(id, code, extra, info);
  }
};
IMPLEMENT_DYNCREATE(CSampleView, CView)

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)
 public:
  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* info) override {
    // This override runs before the base class passes the command on to the view, so it must stand
    // back while the view or the document has a handler. With all four bits set it falls through
    // to the base and the view runs; with kFrame | kApp it takes the command itself.
    if (id == ID_DATA && (g_handlers & kFrame) && !(g_handlers & (kView | kDoc))) {
      if (code == CN_COMMAND && extra == nullptr) g_ran = "frame";
      return TRUE;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra, info);
  }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  // Does nothing, but gives ID_LABEL a command handler, so that its disabled state comes from
  // OnUpdateLabel and not from the lack of a handler.
  afx_msg void OnLabel() {}
  afx_msg void OnUpdateLabel(CCmdUI* ui) { ui->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_LABEL, OnLabel)
  ON_UPDATE_COMMAND_UI(ID_LABEL, OnUpdateLabel)
END_MESSAGE_MAP()

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  // The base class goes first; returning -1 from here or from a later step makes the creation of
  // the window fail.
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
      !m_wndToolBar.LoadToolBar(IDR_MAIN))
    return -1;
  // The separator becomes pane 0, which shows messages, so the Caps Lock indicator is pane 1.
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4)) return -1;
  // Both the bar and the frame must allow docking before DockControlBar can attach one to the
  // other.
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  return 0;
}

class CSampleApp : public CWinApp {
 public:
  CSampleApp() : CWinApp("Sample") {}
  BOOL InitInstance() override {
    // Set before the profile is read, since it decides where the settings are kept. The 4 in the
    // next call limits the recent-file list.
    SetRegistryKey("Kelvo 92");
    LoadStdProfileSettings(4);
    // The application takes over the template, so nothing here deletes it. It must be added before
    // ProcessShellCommand, which needs it to create the first document.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAIN, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CSampleView)));
    CCommandLineInfo info;
    ParseCommandLine(info);
    return ProcessShellCommand(info);
  }
  BOOL OnCmdMsg(UINT id, int code, void* extra, void* info) override {
    // The application is the last target, so it takes the command only if none of the other three
    // bits is set.
    if (id == ID_DATA && (g_handlers & kApp) && !(g_handlers & (kView | kDoc | kFrame))) {
      if (code == CN_COMMAND && extra == nullptr) g_ran = "app";
      return TRUE;
    }
    return CWinApp::OnCmdMsg(id, code, extra, info);
  }
  afx_msg void OnNew() {
    // Counts first and then does the standard work, so a test can tell that New ran whether it
    // came from a button or a key.
    ++g_newCount;
    OnFileNew();
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSampleApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, OnNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

void RegisterFrameResources() {
  // The document string is split at its newlines: the first field is the window title, the fourth
  // and fifth give the file dialog its filter name and extension. In a command's string the part
  // before the newline is the status bar prompt and the part after it the tooltip.
  AfxRegisterStrings({{IDR_MAIN, "Sample\n\nSample\nSample files (*.hko)\n.hko\nSample.Document\nSample Document"},
                      {ID_FILE_NEW, "Create a new document\nNew"},
                      {ID_LABEL, "Energetický štítek budovy\nEnergetický štítek budovy"},
                      {ID_DATA, "Input Project Data\nInput Data"}});
  AfxRegisterMenu(MenuTemplate(IDR_MAIN)
                      .Popup("&File")
                      .Item("&New\tCtrl+N", ID_FILE_NEW)
                      .Item("&Open...\tCtrl+O", ID_FILE_OPEN)
                      .Item("&Save\tCtrl+S", ID_FILE_SAVE)
                      .Separator()
                      .Item("Last modified", ID_FILE_MRU_FILE1)
                      .Separator()
                      .Item("E&xit", ID_APP_EXIT)
                      .End()
                      .Popup("E&dit")
                      .Item("&Undo\tCtrl+Z", ID_EDIT_UNDO)
                      .End()
                      .Popup("&Data")
                      .Item("&Rooms", ID_DATA)
                      .Item("Label", ID_LABEL)
                      .Item("Nothing", ID_NOHANDLER)
                      .End()
                      .Popup("&View")
                      .Item("&Toolbar", ID_VIEW_TOOLBAR)
                      .Item("&Status bar", ID_VIEW_STATUS_BAR)
                      .End());
  // Ctrl+N runs New, while F9 alone is bound to the disabled ID_LABEL.
  AfxRegisterAccelerators(IDR_MAIN, {{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW}, {FVIRTKEY, VK_F9, ID_LABEL}});
  // The separator takes up an index of its own: New is 0, Save 1, the separator 2, ID_DATA 3 and
  // ID_LABEL 4.
  AfxRegisterToolBar(IDR_MAIN, 16, 15, {ID_FILE_NEW, ID_FILE_SAVE, ID_SEPARATOR, ID_DATA, ID_LABEL});
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProfile();
    RegisterFrameResources();
    g_handlers = 0;
    g_ran.clear();
    g_newCount = 0;
    app = std::make_unique<CSampleApp>();
    ASSERT_TRUE(app->InitInstance());
    frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    ASSERT_NE(nullptr, frame);
  }
  void TearDown() override {
    // A test may already have closed the frame, in which case m_pMainWnd is null and there is
    // nothing left to destroy.
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    app->ExitInstance();
    app.reset();
    // Lets pending events run out before the next test builds its own application.
    kelvo::testing::ProcessEvents(0);
  }
  ScriptedUser user;
  std::unique_ptr<CSampleApp> app;
  // Borrowed from the application, not owned. It is not reset when the frame closes, so tests that
  // close it look at app->m_pMainWnd afterwards.
  CMainFrame* frame = nullptr;
};

TEST_F(FrameTest, TheFrameShowsTheDocumentTitleBeforeItsOwn) {
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(CString("Untitled - Sample"), title);
  ASSERT_NE(nullptr, app->OpenDocumentFile("/tmp/a.hko"));
  frame->GetWindowText(title);
  EXPECT_EQ(CString("a.hko - Sample"), title);
  EXPECT_NE(nullptr, frame->GetActiveView());
  EXPECT_EQ(frame->GetActiveDocument(), frame->GetActiveView()->GetDocument());
  EXPECT_TRUE(kelvo::testing::RenderToPng(*frame, kelvo::testing::WorkDir() + "/frame.png"));
}

TEST_F(FrameTest, AnUpdateHandlerDisablesTheToolbarButtonAndTheMenuItem) {
  // Runs the update handlers now; the button states checked below come from this pass.
  frame->UpdateCmdUI_();
  int label = frame->m_wndToolBar.CommandToIndex(ID_LABEL);
  EXPECT_FALSE(frame->m_wndToolBar.IsButtonEnabled_(label));
  EXPECT_FALSE(frame->IsMenuCommandEnabled_(ID_LABEL));
  EXPECT_EQ((UINT)MF_GRAYED, frame->GetMenu()->GetMenuState(ID_LABEL, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(frame->IsMenuCommandEnabled_(ID_NOHANDLER)) << "a command nobody handles is disabled";
  EXPECT_FALSE(frame->IsMenuCommandEnabled_(ID_EDIT_UNDO));
  EXPECT_TRUE(frame->IsMenuCommandEnabled_(ID_FILE_NEW));
  EXPECT_TRUE(frame->m_wndToolBar.IsButtonEnabled_(frame->m_wndToolBar.CommandToIndex(ID_FILE_NEW)));
  // A click on a disabled button must report that nothing was run.
  EXPECT_FALSE(frame->m_wndToolBar.ClickButton_(ID_LABEL));
  EXPECT_EQ(CString("Energetický štítek budovy"), frame->m_wndToolBar.GetToolTip_(label));
  EXPECT_EQ(CString("Input Data"), frame->m_wndToolBar.GetToolTip_(frame->m_wndToolBar.CommandToIndex(ID_DATA)));
  EXPECT_EQ(CString("Input Project Data"), frame->m_wndToolBar.GetPrompt_(frame->m_wndToolBar.CommandToIndex(ID_DATA)));
}

TEST_F(FrameTest, CommandsGoToTheViewThenTheDocumentThenTheFrameThenTheApplication) {
  // Each case drops the target that won the one before it, so the command moves one step further
  // along the route. The last case has no handler at all: RunMenuCommand_ must then return FALSE
  // and g_ran stay empty.
  struct Case {
    int handlers;
    const char* runs;
  } cases[] = {{kView | kDoc | kFrame | kApp, "view"}, {kDoc | kFrame | kApp, "doc"}, {kFrame | kApp, "frame"},
               {kApp, "app"}, {0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runs);
    g_handlers = c.handlers;
    g_ran.clear();
    EXPECT_EQ(c.handlers != 0, frame->RunMenuCommand_(ID_DATA) != FALSE);
    EXPECT_EQ(c.runs, g_ran);
  }
}

TEST_F(FrameTest, AcceleratorsAndToolbarRunTheirCommands) {
  // Startup creates a document too, so the count is compared with its value at this point and not
  // with zero.
  int before = g_newCount;
  EXPECT_TRUE(frame->m_wndToolBar.ClickButton_(ID_FILE_NEW));
  EXPECT_EQ(before + 1, g_newCount);
  kelvo::testing::User u(*frame);
  // The key has to arrive at a window inside the frame for the frame's accelerators to see it.
  frame->GetActiveView()->SetFocus();
  u.Key('N', false, true);
  EXPECT_EQ(before + 2, g_newCount);
  CString idle = frame->m_wndStatusBar.GetPaneText(0);
  EXPECT_EQ(CString("Ready"), idle);
  frame->SetMessageText(ID_FILE_NEW);
  EXPECT_EQ(CString("Create a new document"), frame->m_wndStatusBar.GetPaneText(0));
}

TEST_F(FrameTest, ToolbarAndStatusBarCommandsToggleTheBars) {
  CWnd* bar = frame->GetControlBar(AFX_IDW_TOOLBAR);
  ASSERT_EQ(&frame->m_wndToolBar, bar);
  // The check mark follows the bar when the menu is shown (its update handler runs then).
  auto checked = [&] {
    // Called for its side effect, the update pass that sets the check mark; its result is not
    // needed.
    frame->IsMenuCommandEnabled_(ID_VIEW_TOOLBAR);
    return (frame->GetMenu()->GetMenuState(ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  EXPECT_TRUE(checked());
  EXPECT_TRUE(frame->RunMenuCommand_(ID_VIEW_TOOLBAR));
  EXPECT_FALSE(checked());
  EXPECT_TRUE(frame->RunMenuCommand_(ID_VIEW_TOOLBAR));
  EXPECT_TRUE(checked());
  EXPECT_EQ(4, frame->m_wndStatusBar.GetCount_());
  EXPECT_EQ(1, frame->m_wndStatusBar.CommandToIndex(ID_INDICATOR_CAPS));
}

TEST_F(FrameTest, AModifiedDocumentAsksBeforeTheFrameCloses) {
  CDocument* doc = frame->GetActiveDocument();
  doc->SetModifiedFlag(TRUE);
  // Expected boxes and files are queued before the message is sent, because SendMessage returns
  // only after the close has been dealt with.
  user.ExpectBox({.text = "Save changes to Untitled?", .flags = MB_YESNOCANCEL | MB_ICONEXCLAMATION, .answer = IDCANCEL});
  frame->SendMessage(WM_CLOSE);
  ASSERT_NE(nullptr, app->m_pMainWnd) << "Cancel keeps the frame";
  user.ExpectBox({.textContains = "Save changes", .answer = IDYES});
  // The untitled document has no path yet, so answering Yes leads on to a file dialog, which is
  // checked below to be one for saving.
  user.ExpectFile(kelvo::testing::WorkDir() + "/doc");
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(nullptr, app->m_pMainWnd);
  ASSERT_EQ(1u, user.FileDialogs().size());
  EXPECT_FALSE(user.FileDialogs()[0].open);
}

TEST_F(FrameTest, ExitFromTheMenuClosesTheMainFrame) {
  // The sample's own message maps have no entry for ID_APP_EXIT, so the handling comes from the
  // platform's classes.
  EXPECT_TRUE(frame->RunMenuCommand_(ID_APP_EXIT)) << "the application's own map handles Exit";
  EXPECT_EQ(nullptr, app->m_pMainWnd);
}

TEST_F(FrameTest, OpenTakesTheFileTheUserChoosesAndAFailedOpenKeepsTheDocument) {
  std::string path = kelvo::testing::WorkDir() + "/b.hko";
  { std::FILE* f = std::fopen(path.c_str(), "w"); std::fclose(f); }
  user.ExpectFile(path);
  EXPECT_TRUE(frame->RunMenuCommand_(ID_FILE_OPEN));
  ASSERT_EQ(1u, user.FileDialogs().size());
  EXPECT_TRUE(user.FileDialogs()[0].open);
  // Built from the filter name and extension in the document string, followed by the entry for all
  // files.
  EXPECT_EQ(CString("Sample files (*.hko)|*.hko|All Files (*.*)|*.*||"), user.FileDialogs()[0].filter);
  EXPECT_EQ(CString(path.c_str()), frame->GetActiveDocument()->GetPathName());
  // The path contains "missing", so CSampleDoc refuses it; the document opened before must keep
  // its path.
  EXPECT_EQ(nullptr, app->OpenDocumentFile("/data/missing.hko"));
  EXPECT_EQ(CString(path.c_str()), frame->GetActiveDocument()->GetPathName());
}

TEST_F(FrameTest, SetWindowPosMovesTheFrameInTheZOrderAndKeepsItsState) {
  // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing, so only the place in the Z
  // order changes.
  EXPECT_TRUE(frame->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_TRUE(frame->GetExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(frame->SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_FALSE(frame->GetExStyle() & WS_EX_TOPMOST);
  EXPECT_TRUE(::SetWindowPos(frame->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(frame->IsZoomed());
  frame->ShowWindow(SW_RESTORE);
  EXPECT_FALSE(frame->IsZoomed());
  EXPECT_FALSE(frame->IsIconic());
}

// The desktop's icon theme gives the standard commands their pictures (the
// dependency list installs one); the program's own commands, and standard
// ones the theme lacks, keep the program's drawings.
TEST_F(FrameTest, StandardToolbarCommandsTakeTheDesktopsIconTheme) {
  CToolBar& bar = frame->m_wndToolBar;
  ASSERT_EQ(ID_FILE_NEW, bar.GetItemID(0));
  EXPECT_EQ(CString("document-new"), bar.ThemeIcon_(0));
  EXPECT_EQ(CString("document-save"), bar.ThemeIcon_(1));
  EXPECT_EQ(CString(""), bar.ThemeIcon_(3)) << "a command of the program";
  // The theme names belong to the whole process, so they are kept here and put back for the tests
  // that follow.
  const QString theme = QIcon::themeName(), fallback = QIcon::fallbackThemeName();
  QIcon::setThemeName(QStringLiteral("kelvo-no-such-theme"));
  QIcon::setFallbackThemeName(QStringLiteral("kelvo-no-such-theme"));
  // The pictures are chosen while the toolbar loads, so it is loaded again after each change of
  // theme.
  bar.LoadToolBar(IDR_MAIN);
  // An EXPECT, as a failing ASSERT would leave the test before the theme is restored.
  EXPECT_EQ(CString(""), bar.ThemeIcon_(0));
  QIcon::setThemeName(theme);
  QIcon::setFallbackThemeName(fallback);
  bar.LoadToolBar(IDR_MAIN);
  EXPECT_EQ(CString("document-new"), bar.ThemeIcon_(0));
}

}  // namespace

// A program started twice: the second start sees the files the first one opened.
KELVO_CHILD_MAIN(OpenTwoFiles) {
  ResetProfile();
  RegisterFrameResources();
  CSampleApp app;
  if (!app.InitInstance()) return 1;
  // The list goes from one, to two and one, to ONE and two: paths are compared without regard to
  // case and the latest spelling is kept.
  app.AddToRecentFileList("/data/one.hko");
  app.AddToRecentFileList("/data/two.hko");
  app.AddToRecentFileList("/data/ONE.hko");  // the same file again moves to the top
  app.m_pMainWnd->DestroyWindow();
  return app.ExitInstance();
}

TEST(RecentFilesTest, TheListSurvivesARestartThroughTheProfile) {
  ASSERT_EQ(0, kelvo::testing::RunChild("OpenTwoFiles"));
  // The files stored by the child are expected below, so the test relies on them outliving this
  // call.
  ResetProfile();
  RegisterFrameResources();
  CSampleApp app;
  ASSERT_TRUE(app.InitInstance());
  ASSERT_EQ(2u, app.RecentFiles_().size());
  EXPECT_EQ(CString("/data/ONE.hko"), app.RecentFiles_()[0]);
  EXPECT_EQ(CString("/data/two.hko"), app.RecentFiles_()[1]);
  auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
  // The menu template has a single placeholder item, which the list replaces with numbered
  // entries, the digit being the access key.
  EXPECT_EQ(CString("&1 /data/ONE.hko"), frame->MenuItemText_(ID_FILE_MRU_FILE1));
  EXPECT_EQ(CString("&2 /data/two.hko"), frame->MenuItemText_(ID_FILE_MRU_FILE2));
  // Four entries at most: the oldest goes.
  for (const char* f : {"/a", "/b", "/c"}) app.AddToRecentFileList(f);
  // The additions give /a ONE two, then /b /a ONE two, then /c /b /a ONE: the fourth addition to a
  // full list would push out its last entry, as /c does with two.
  EXPECT_EQ(4u, app.RecentFiles_().size());
  EXPECT_EQ(CString("/c"), app.RecentFiles_()[0]);
  EXPECT_EQ(CString("/data/ONE.hko"), app.RecentFiles_()[3]);
  // Read before ExitInstance, so the profile must already hold the new order after an addition.
  EXPECT_EQ(CString("/b"), GetProfileString("Recent File List", "File2", ""));
  app.m_pMainWnd->DestroyWindow();
  app.ExitInstance();
}
