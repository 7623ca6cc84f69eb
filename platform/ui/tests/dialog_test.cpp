// The dialog behaviour programs rely on, on a sample dialog under the scripted user.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/testing/environment.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/dc.h"
#include "platform/ui/tests/sample.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

// Fixture for the dialog tests: it registers the sample templates and gives each test its own
// scripted user. Scripts are queued before DoModal, which blocks until the dialog ends, and run
// inside it against the live window. What a dialog hands back through its members is checked after
// DoModal.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterSampleResources(); }
  ScriptedUser user;
};

TEST_F(DialogTest, InitDialogRunsBeforeTheDialogIsShownAndOkReturnsIdok) {
  CSampleDlg dlg;
  // Set inside the script and checked afterwards, so the test cannot pass with the script never
  // having run.
  bool sawInit = false;
  user.ExpectModal<CSampleDlg>([&](CSampleDlg& d, User& u) {
    // OnInitDialog filled the combo before the script (the user) saw the dialog.
    EXPECT_EQ(4, d.m_place.GetCount());
    EXPECT_TRUE(d.IsWindowVisible());
    sawInit = true;
    u.Type(IDC_NAME, "Novák");
    u.End(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_TRUE(sawInit);
  // The window no longer exists here, so the text must have been copied into the member when OK
  // was accepted.
  EXPECT_EQ(CString("Novák"), dlg.m_name);
  EXPECT_EQ(nullptr, dlg.m_hWnd) << "the window is gone after DoModal";
}

TEST_F(DialogTest, EnChangeFollowsTheProgramsOwnTextAndEachTypedKey) {
  CSampleDlg dlg;
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    d.log.Clear();  // the first field got the focus when the dialog came up
    // Unlike a combo box's SetCurSel, setting an edit field's text from the program does notify,
    // and exactly once.
    d.SetDlgItemText(IDC_NAME, "abc");
    EXPECT_EQ((std::vector<std::string>{"EN_CHANGE 1208 abc"}), d.log.events);
    d.log.Clear();
    d.SetDlgItemText(IDC_NAME, "abc");  // the same text again still notifies, as on Windows
    EXPECT_EQ(1u, d.log.events.size());
    d.log.Clear();
    // Type replaces the old "abc" and notifies after each character, not each byte: "ř" takes two
    // bytes in UTF-8 but must never show up half typed.
    u.Type(IDC_NAME, "xř");
    EXPECT_TRUE(d.log.Has("EN_CHANGE 1208 x"));
    EXPECT_TRUE(d.log.Has("EN_CHANGE 1208 xř"));
    EXPECT_EQ(CString("xř"), u.Text(IDC_NAME));
    u.End(IDOK);
  });
  dlg.DoModal();
}

TEST_F(DialogTest, KillFocusReachesTheControlLosingFocusBeforeTheNextGetsIt) {
  CSampleDlg dlg;
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    u.Focus(IDC_NAME);
    d.log.Clear();
    u.Focus(IDC_CODE);
    // The whole log is compared, so the order counts as well: a handler that checks the field
    // being left runs before the next field's handler.
    EXPECT_EQ((std::vector<std::string>{"EN_KILLFOCUS 1208", "EN_SETFOCUS 1216"}), d.log.events);
    d.log.Clear();
    u.Tab(true);  // back with Shift+Tab
    EXPECT_EQ((std::vector<std::string>{"EN_KILLFOCUS 1216", "EN_SETFOCUS 1208"}), d.log.events);
    d.log.Clear();
    // Moving the focus from the program has to give the same pair of notifications as the user's
    // own move.
    d.GotoDlgCtrl(d.GetDlgItem(IDC_CODE));
    EXPECT_EQ((std::vector<std::string>{"EN_KILLFOCUS 1208", "EN_SETFOCUS 1216"}), d.log.events);
    EXPECT_TRUE(u.HasFocus(IDC_CODE));
    d.NextDlgCtrl();
    EXPECT_TRUE(u.HasFocus(IDC_NOTE)) << "the next control with WS_TABSTOP, in template order";
    u.End(IDCANCEL);
  });
  dlg.DoModal();
}

// Esc and the close box end a dialog with IDCANCEL also when its Storno button is hidden.
TEST_F(DialogTest, EscapeAndCloseBoxCancelWithTheStornoButtonHidden) {
  // Captureless lambdas convert to the plain function pointer, so each row carries its own way of
  // closing the dialog.
  struct Case {
    const char* how;
    void (*act)(User&);
  } cases[] = {{"Esc", [](User& u) { u.Escape(); }}, {"close box", [](User& u) { u.CloseBox(); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CPickerDlg picker(nullptr);
    user.ExpectModal<CPickerDlg>([&](CPickerDlg&, User& u) {
      // Checks the condition the test is about: with a visible button, the result would prove
      // nothing about a hidden one.
      EXPECT_FALSE(u.IsVisible(IDCANCEL));
      // The script has no End call, so the action itself must close the dialog; otherwise it
      // counts as left open and the test fails.
      c.act(u);
    });
    EXPECT_EQ(IDCANCEL, picker.DoModal());
  }
}

TEST_F(DialogTest, EscapeDoesNothingWhileTheCancelButtonIsDisabled) {
  CSampleDlg dlg;
  dlg.m_requireName = false;
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    // Escape acts as a press of the cancel button, so disabling the button blocks the key too. The
    // dialog then has to be ended through OK.
    d.GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    u.Escape();
    EXPECT_FALSE(d.HasEnded_());
    u.End(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
}

TEST_F(DialogTest, RefusedOkKeepsTheDialogOpen) {
  CSampleDlg dlg;
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    // Click returns after the handler has run, so the refusal can be checked on the next line. The
    // name is still empty, which is why OK is refused.
    u.Click(IDOK);
    EXPECT_FALSE(d.HasEnded_());
    EXPECT_TRUE(d.log.Has("OK refused"));
    u.Type(IDC_NAME, "Dvořák");
    u.Enter();  // Enter presses the default button
    EXPECT_TRUE(d.HasEnded_());
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(CString("Dvořák"), dlg.m_name);
}

TEST_F(DialogTest, APickerOpenedFromAButtonHandlerIsAnsweredByTheNextExpectation) {
  CSampleDlg dlg;
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    // Click returns only when the picker opened by the handler has closed. The second expectation
    // below is used up while this first script is still waiting here, and the next line can then
    // read the picked text.
    u.Click(IDC_PICK);
    EXPECT_EQ(CString("Zlín"), u.Text(IDC_PICKED));
    EXPECT_TRUE(d.log.Has("picked Zlín"));
    u.End(IDCANCEL);
  });
  user.ExpectModal<CPickerDlg>([](CPickerDlg& p, User& u) {
    // IDC_PLACE is looked up in the picker here, and `u` acts on the picker as well, although the
    // sample dialog has a control with the same id.
    EXPECT_EQ(3, static_cast<CComboBox*>(p.GetDlgItem(IDC_PLACE))->GetCount());
    u.Type(IDC_PLACE, "Zlín");
    u.End(IDOK);
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  // Nothing left pending shows that both queued expectations were used.
  EXPECT_EQ(0u, user.Pending());
}

TEST_F(DialogTest, AMessageBoxFromOnInitDialogIsAnswered) {
  CBoxInitDlg dlg;
  // Queued ahead of the dialog because the box comes up within OnInitDialog, before the dialog's
  // script gets its turn.
  user.ExpectBox({.text = "Continue?", .flags = MB_YESNO | MB_ICONQUESTION, .answer = IDNO});
  user.ExpectModal<CBoxInitDlg>([](CBoxInitDlg& d, User& u) {
    EXPECT_EQ(IDNO, d.m_answer);
    u.End(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
}

// Numbers by data exchange: a text that is not a number shows the standard
// message, keeps the dialog open and puts the focus on the field.
TEST_F(DialogTest, DataExchangeRefusesTextsThatAreNotNumbers) {
  // The first three fields are typed in; those with a trailing underscore are the values expected
  // in the dialog's members and keep their defaults in refused rows. Blanks around a number and an
  // exponent are accepted, so " -7 " gives -7 and "1e3" gives 1000, while a decimal comma, an
  // empty text and an integer too large for int are refused.
  struct Case {
    const char* integer;
    const char* real;
    const char* shortText;
    const char* message;  // nullptr: accepted
    int integer_ = 0;
    double real_ = 0;
    const char* short_ = "";
  } cases[] = {
      {"12", "2.5", "abc", nullptr, 12, 2.5, "abc"},
      {" -7 ", "1e3", "", nullptr, -7, 1000, ""},
      // DDV_MaxChars also limits what the field takes.
      {"3", "1", "abcdef", nullptr, 3, 1, "abcde"},
      {"1x", "2.5", "", "Please enter an integer."},
      {"", "2.5", "", "Please enter an integer."},
      {"99999999999", "2.5", "", "Please enter an integer."},
      {"3", "abc", "", "Please enter a number."},
      {"3", "2,5", "", "Please enter a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.integer) + " / " + c.real + " / " + c.shortText);
    CNumbersDlg dlg;
    user.ExpectModal<CNumbersDlg>([&](CNumbersDlg& d, User& u) {
      u.Type(IDC_INT, c.integer);
      u.Type(IDC_REAL, c.real);
      u.Type(IDC_SHORTTEXT, c.shortText);
      if (c.message) {
        u.Click(IDOK);
        EXPECT_FALSE(d.HasEnded_());
        // The expected focus follows from the message: the one about an integer belongs to
        // IDC_INT, the other to IDC_REAL.
        int field = std::string(c.message).find("integer") != std::string::npos ? IDC_INT : IDC_REAL;
        EXPECT_TRUE(u.HasFocus(field));
        // The field still holds the bad text, so OK would be refused again; cancelling skips the
        // data exchange.
        u.End(IDCANCEL);
      } else {
        u.End(IDOK);
      }
    });
    // Queued after the dialog because the box appears while the script is clicking OK, and only
    // for refused rows, as an accepted row shows no box to use it up.
    if (c.message) user.ExpectBox({.text = c.message, .flags = MB_ICONEXCLAMATION});
    int r = (int)dlg.DoModal();
    EXPECT_EQ(c.message ? IDCANCEL : IDOK, r);
    // After a cancel the members were not filled from the fields, so they are compared only for
    // accepted rows.
    if (!c.message) {
      EXPECT_EQ(c.integer_, dlg.m_int);
      EXPECT_DOUBLE_EQ(c.real_, dlg.m_real);
      EXPECT_EQ(CString(c.short_), dlg.m_short);
    }
  }
}

// Opens a dialog with nothing queued. DoModal must report the failure and still return, with
// IDCANCEL, instead of waiting for a user.
static void OpenUnexpected() {
  ScriptedUser none;
  CPickerDlg picker(nullptr);
  EXPECT_EQ(IDCANCEL, picker.DoModal());
}
// The script returns without ending its dialog, which has to be reported and the dialog cancelled.
static void LeaveOpen() {
  ScriptedUser u;
  u.ExpectModal<CPickerDlg>([](CPickerDlg&, User&) {});
  CPickerDlg picker(nullptr);
  EXPECT_EQ(IDCANCEL, picker.DoModal());
}
// The script is meant for another class, so its End(IDOK) must not take effect on the picker; the
// result is IDCANCEL.
static void WrongClass() {
  ScriptedUser u;
  u.ExpectModal<CSampleDlg>([](CSampleDlg&, User& us) { us.End(IDOK); });
  CPickerDlg picker(nullptr);
  EXPECT_EQ(IDCANCEL, picker.DoModal());
}

// A plain TEST, because the fixture would keep a second ScriptedUser alive beside those the
// helpers make; the resources are therefore registered here.
TEST(ScriptedUserTest, AnythingUnexpectedFailsAtOnceAndNeverBlocks) {
  RegisterSampleResources();
  // The macro demands exactly one failure containing the given text. The IDCANCEL check inside
  // each helper must therefore pass, or there would be a second failure.
  EXPECT_NONFATAL_FAILURE(OpenUnexpected(), "unexpected modal dialog");
  EXPECT_NONFATAL_FAILURE(LeaveOpen(), "left");
  EXPECT_NONFATAL_FAILURE(WrongClass(), "the script expected modal dialog CSampleDlg");
}

// No expectation is queued, since without a template no window comes up for a user to answer.
TEST_F(DialogTest, AMissingTemplateMakesDoModalReturnMinusOne) {
  CDialog dlg(9999);
  EXPECT_EQ(-1, dlg.DoModal());
}

TEST_F(DialogTest, AutoRadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
  CSampleDlg dlg;
  dlg.m_requireName = false;
  user.ExpectModal<CSampleDlg>([](CSampleDlg& d, User& u) {
    // -1 stands for no button chosen; otherwise the member holds the zero-based place within the
    // group, so choosing IDC_KIND2 gives 1 at the end.
    EXPECT_EQ(-1, d.m_kind);
    for (int id : {IDC_KIND1, IDC_KIND2, IDC_KIND3, IDC_WIND1, IDC_WIND2}) EXPECT_EQ(0, u.Checked(id)) << id;
    // The other group is set first, so that the two clicks on the kind buttons have a choice they
    // could wrongly clear.
    u.Click(IDC_WIND2);
    u.Click(IDC_KIND1);
    u.Click(IDC_KIND2);
    EXPECT_EQ(0, u.Checked(IDC_KIND1));
    EXPECT_EQ(1, u.Checked(IDC_KIND2));
    EXPECT_EQ(1, u.Checked(IDC_WIND2)) << "the other group keeps its choice";
    EXPECT_TRUE(d.log.Has("kind 1041"));
    EXPECT_TRUE(d.log.Has("kind 1232"));
    // The arguments are the first and last id of the range and the button to check; the other
    // buttons in the range are cleared.
    d.CheckRadioButton(IDC_WIND1, IDC_WIND2, IDC_WIND1);
    EXPECT_EQ(1, u.Checked(IDC_WIND1));
    EXPECT_EQ(0, u.Checked(IDC_WIND2));
    EXPECT_EQ(IDC_WIND1, d.GetCheckedRadioButton(IDC_WIND1, IDC_WIND2));
    u.Click(IDC_AGREE);
    u.End(IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1, dlg.m_kind);
  EXPECT_EQ(1, dlg.m_agree);
}

TEST_F(DialogTest, AModelessDialogLivesUntilDestroyed) {
  CSampleDlg dlg;
  // Create returns at once with OnInitDialog already run, so the test works on the dialog directly
  // and needs no script.
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  EXPECT_EQ(4, dlg.m_place.GetCount());
  EXPECT_FALSE(dlg.IsWindowVisible()) << "the template is not WS_VISIBLE";
  dlg.ShowWindow(SW_SHOW);
  EXPECT_TRUE(dlg.IsWindowVisible());
  dlg.SetDlgItemInt(IDC_COUNT, 42);
  // Starts as FALSE so that the check after the call proves GetDlgItemInt set it.
  BOOL ok = FALSE;
  EXPECT_EQ(42u, dlg.GetDlgItemInt(IDC_COUNT, &ok));
  EXPECT_TRUE(ok);
  // Room for three characters and the terminator: "abcdef" is cut to "abc", and the returned 3
  // does not count the terminator.
  char buf[4];
  dlg.SetDlgItemText(IDC_NAME, "abcdef");
  EXPECT_EQ(3, dlg.GetDlgItemText(IDC_NAME, buf, sizeof buf));
  EXPECT_STREQ("abc", buf);
  EXPECT_TRUE(dlg.DestroyWindow());
  EXPECT_EQ(nullptr, dlg.m_hWnd);
  // The member control must lose its handle together with the dialog, or later calls would go to a
  // window that is gone.
  EXPECT_EQ(nullptr, dlg.m_place.m_hWnd);
}

// A read-only field narrower than the text the program puts there shows the
// text's beginning, as on Windows, not its end.
TEST_F(DialogTest, AReadOnlyFieldShowsTheBeginningOfItsText) {
  CSampleDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
  dlg.ShowWindow(SW_SHOW);
  auto* picked = static_cast<CEdit*>(dlg.GetDlgItem(IDC_PICKED));
  // The test means nothing on an editable field, so it stops here if the template changes.
  ASSERT_TRUE(picked->GetStyle() & ES_READONLY);
  dlg.SetDlgItemText(IDC_PICKED, "Uherské Hradiště (Buchlovice), Zlínský kraj, nadmořská výška 181 m");
  // -1 is not a valid answer, so the checks fail if GetSel leaves the values alone. An empty
  // selection at 0 means the caret stayed at the start and did not scroll the text to its end.
  int start = -1, end = -1;
  picked->GetSel(start, end);
  EXPECT_EQ(0, start);
  EXPECT_EQ(0, end);
  EXPECT_TRUE(dlg.DestroyWindow());
}

// A child dialog (as a property page is) inside another dialog: its own
// controls and notifications, the host as its parent.
class CPageDlg : public CDialog {
 public:
  // Filled by the page's own handler, which shows that the notification went to the page and not
  // to the host.
  std::vector<std::string> heard;

 protected:
  afx_msg void OnChange() { heard.push_back("EN_CHANGE"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPageDlg, CDialog)
  ON_EN_CHANGE(IDC_INT, OnChange)
END_MESSAGE_MAP()

TEST_F(DialogTest, AChildDialogLivesInsideItsHost) {
  // WS_CHILD makes the template a page inside a host rather than a window of its own, and
  // WS_VISIBLE shows it without a ShowWindow call.
  AfxRegisterDialog(DialogTemplate(205, "", WS_CHILD | WS_VISIBLE).Text("&Value:").Edit(IDC_INT).Same());
  CSampleDlg host;
  ASSERT_TRUE(host.Create(IDD_SAMPLE));
  CPageDlg page;
  ASSERT_TRUE(page.Create(205, &host));
  EXPECT_EQ(&host, page.GetParent());
  EXPECT_TRUE(host.IsChild(&page));
  EXPECT_EQ(nullptr, host.GetDlgItem(IDC_INT)) << "the page's controls are the page's";
  page.SetDlgItemText(IDC_INT, "5");
  EXPECT_EQ((std::vector<std::string>{"EN_CHANGE"}), page.heard);
  // Only the host is destroyed; the page object itself lives on until the test ends, but without a
  // window.
  host.DestroyWindow();
  EXPECT_EQ(nullptr, page.m_hWnd) << "the page goes with its host";
}

TEST_F(DialogTest, AWindowRendersToAPng) {
  CSampleDlg dlg;
  std::string path = kelvo::testing::WorkDir() + "/sample.png";
  user.ExpectModal<CSampleDlg>([&](CSampleDlg&, User& u) {
    u.Type(IDC_NAME, "Novák");
    // The picture has to be taken inside the script, while the window still exists.
    EXPECT_TRUE(u.Screenshot(path));
    u.End(IDOK);
  });
  dlg.DoModal();
  struct stat st{};
  ASSERT_EQ(0, stat(path.c_str(), &st));
  // The size only rules out an empty or nearly empty file; the picture itself is not compared.
  EXPECT_GT(st.st_size, 1000);
}

// ---- room for the texts: the widths of templates were made for the
// 8-point font of Windows and are minimums in the font shown

constexpr UINT IDD_ROOMY = 30410, IDD_OWNER = 30411;
constexpr int IDC_ROOMY_KIND = 30412, IDC_ROOMY_LIST = 30413;

// Texts longer than their template's widths, filled in by OnInitDialog.
class CRoomyDlg : public CDialog {
 public:
  explicit CRoomyDlg(CWnd* parent = nullptr) : CDialog(IDD_ROOMY, parent) {}
  BOOL OnInitDialog() override {
    // The base class goes first, before the controls are looked up and filled.
    CDialog::OnInitDialog();
    auto* kind = static_cast<CComboBox*>(GetDlgItem(IDC_ROOMY_KIND));
    kind->AddString("Okno ve vnější stěně, z vytápěného prostoru ven");
    kind->SetCurSel(0);
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_ROOMY_LIST));
    // The widths are deliberately too small: column 0 for its heading, column 1 for its cell.
    // Column 2 has width 0, which means hidden and not too narrow, so it must not be widened.
    list->InsertColumn(0, "Surface[m2]", LVCFMT_RIGHT, 20);
    list->InsertColumn(1, "Name", LVCFMT_LEFT, 30);
    list->InsertColumn(2, "Hidden", LVCFMT_LEFT, 0);
    list->InsertItem(0, "12.50");
    list->SetItemText(0, 1, "Obývací pokoj s kuchyňským koutem");
    list->SetItemText(0, 2, "not shown");
    return TRUE;
  }
};

// Adds two templates to the sample ones: the crowded dialog, and a small owner for the test of
// centring.
class RoomTest : public DialogTest {
 protected:
  void SetUp() override {
    // The base SetUp has to be called explicitly, as overriding it would otherwise leave the
    // sample resources unregistered.
    DialogTest::SetUp();
    AfxRegisterDialog(DialogTemplate(IDD_ROOMY, "Roomy")
                          .Text("Type of opening").Combo(IDC_ROOMY_KIND).Same().Width(5)
                          .ListView(IDC_ROOMY_LIST).Width(150)
                          .DefButton(IDOK, "OK"));
    AfxRegisterDialog(DialogTemplate(IDD_OWNER, "Owner").Text("small"));
  }
};

TEST_F(RoomTest, WhatOnInitDialogFillsInIsShownWholeAndAHiddenColumnStaysHidden) {
  CRoomyDlg dlg;
  user.ExpectModal<CRoomyDlg>([](CRoomyDlg& d, User& u) {
    // An empty list means no text is cut off. The text in the hidden column must not count either.
    EXPECT_EQ(std::vector<CString>{}, AfxClippedTexts_(&d));
    auto* list = static_cast<CListCtrl*>(d.GetDlgItem(IDC_ROOMY_LIST));
    EXPECT_GT(list->GetColumnWidth(0), 20) << "at least as wide as its heading";
    EXPECT_GT(list->GetColumnWidth(1), 30) << "at least as wide as its widest cell";
    EXPECT_EQ(0, list->GetColumnWidth(2));
    // A width set later holds, and the check sees what it cuts off.
    list->SetColumnWidth(1, 60);
    EXPECT_EQ(60, list->GetColumnWidth(1));
    const std::vector<CString> cut = AfxClippedTexts_(&d);
    ASSERT_EQ(1u, cut.size()) << ::testing::PrintToString(cut);
    EXPECT_NE(-1, cut[0].Find("Obývací pokoj")) << (LPCTSTR)cut[0];
    // At 40 wide the combo box no longer holds its long entry, which makes a second cut text
    // beside the cell of column 1.
    d.GetDlgItem(IDC_ROOMY_KIND)->MoveWindow(0, 0, 40, 20);
    EXPECT_EQ(2u, AfxClippedTexts_(&d).size()) << "the combo box's text, too";
    u.End(IDOK);
  });
  dlg.DoModal();
}

// A heading set in two lines: the header grows to both, the column needs
// only its longer line, and the check measures the lines, not the whole text.
TEST_F(RoomTest, AHeadingInTwoLinesNeedsTheWidthOfItsLongerLine) {
  CRoomyDlg dlg;
  user.ExpectModal<CRoomyDlg>([](CRoomyDlg& d, User& u) {
    auto* list = static_cast<CListCtrl*>(d.GetDlgItem(IDC_ROOMY_LIST));
    CString dva("Surface \n[m2]");
    LVCOLUMN c{};
    // The mask tells which fields of the structure count; with LVCF_TEXT alone the width stays as
    // it is.
    c.mask = LVCF_TEXT;
    c.pszText = dva.GetBuffer();
    ASSERT_TRUE(list->SetColumn(0, &c));
    char text[32] = {};
    // For reading, the structure must point to a buffer of the caller's with its size in
    // cchTextMax; the heading comes back with its line break kept.
    c.pszText = text;
    c.cchTextMax = sizeof text;
    ASSERT_TRUE(list->GetColumn(0, &c));
    EXPECT_STREQ("Surface \n[m2]", text);
    // Fits the column to the wider of heading and cells. The cell "12.50" is shorter than
    // "Surface", so the heading decides.
    list->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    const int dvaRadky = list->GetColumnWidth(0);
    // pszText is not const because GetColumn writes through it; SetColumn only reads, so the cast
    // does no harm to the literal.
    c.pszText = const_cast<LPTSTR>("Surface [m2]");
    list->SetColumn(0, &c);
    list->SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_LT(dvaRadky, list->GetColumnWidth(0)) << "one line is wider than its longer half";
    c.pszText = dva.GetBuffer();
    // Heading and width now go in together: the two-line text at the width measured for its longer
    // line, which must be enough.
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.cx = dvaRadky;
    list->SetColumn(0, &c);
    EXPECT_EQ(dvaRadky, list->GetColumnWidth(0));
    // Lets pending events run before the texts are measured.
    kelvo::testing::ProcessEvents(10);
    EXPECT_EQ(std::vector<CString>{}, AfxClippedTexts_(&d));
    // 12 less than the longer line needs, so the heading, and nothing else, must be reported as
    // cut.
    list->SetColumnWidth(0, dvaRadky - 12);
    const std::vector<CString> cut = AfxClippedTexts_(&d);
    ASSERT_EQ(1u, cut.size()) << ::testing::PrintToString(cut);
    EXPECT_NE(-1, cut[0].Find("header \"Surface")) << (LPCTSTR)cut[0];
    u.End(IDOK);
  });
  dlg.DoModal();
}

TEST_F(RoomTest, ADialogLargerThanItsOwnerIsCentredOnTheScreenAndStaysOnIt) {
  CDialog owner(IDD_OWNER);
  ASSERT_TRUE(owner.Create(IDD_OWNER));
  owner.ShowWindow(SW_SHOW);
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  // Puts the owner near the bottom right corner: its right edge is at cx - 150 + 140 = cx - 10 and
  // its bottom at cy - 10. A larger dialog centred on it would run off the screen.
  owner.MoveWindow(cx - 150, cy - 100, 140, 90);
  CRoomyDlg dlg(&owner);
  user.ExpectModal<CRoomyDlg>([&](CRoomyDlg& d, User& u) {
    CRect r;
    d.GetWindowRect(&r);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    // The dialog's size depends on the font in use, so both outcomes are allowed for: centred
    // within 2 pixels for rounding if it fits, or starting at the screen's edge if it does not.
    // Width and height are judged separately.
    if (r.Width() <= cx) {
      EXPECT_LE(r.right, cx);
      EXPECT_NEAR(cx / 2, r.CenterPoint().x, 2);
    } else {
      EXPECT_EQ(0, r.left) << "wider than the screen: from its left edge";
    }
    if (r.Height() <= cy) {
      EXPECT_LE(r.bottom, cy);
      EXPECT_NEAR(cy / 2, r.CenterPoint().y, 2);
    } else {
      EXPECT_EQ(0, r.top);
    }
    u.End(IDOK);
  });
  dlg.DoModal();
  // The owner goes last, as it is the parent of the dialog that has just run.
  owner.DestroyWindow();
}

TEST_F(RoomTest, DialogUnitsFollowTheDialogsFont) {
  CRoomyDlg plain, large;
  // Declared outside the scripts so that the font outlives the dialog that uses it.
  CFont big;
  // The size is in tenths of a point, so 240 asks for 24 points.
  big.CreatePointFont(240, "DejaVu Sans");
  // Both rectangles start with the same dialog units; MapDialogRect overwrites them with pixels,
  // and only the font makes them differ.
  CRect small(0, 0, 40, 16), wide(0, 0, 40, 16);
  user.ExpectModal<CRoomyDlg>([&](CRoomyDlg& d, User& u) {
    d.MapDialogRect(&small);
    u.End(IDOK);
  });
  // Expectations are answered in the order queued, so this script belongs to the second DoModal,
  // that of `large`.
  user.ExpectModal<CRoomyDlg>([&](CRoomyDlg& d, User& u) {
    // The font has to be set before mapping, as the units are derived from the font the dialog has
    // at that moment.
    d.SetFont(&big);
    d.MapDialogRect(&wide);
    u.End(IDOK);
  });
  plain.DoModal();
  large.DoModal();
  EXPECT_GT(small.Width(), 0);
  // More than one and a half times as large: if `small` came out 80 wide, `wide` would have to
  // exceed 120. The margin avoids depending on exact font measures.
  EXPECT_GT(wide.Width(), small.Width() * 3 / 2);
  EXPECT_GT(wide.Height(), small.Height() * 3 / 2);
}

}  // namespace
