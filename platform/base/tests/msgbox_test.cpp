#include "platform/base/msgbox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/testing/msgbox_script.h"

namespace {

TEST(MessageBox, DefaultButtonIsTheAnswerWithoutAService) {
  struct Case {
    UINT flags;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OK | MB_ICONSTOP, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
  };
  MessageBoxService saved = SetMessageBoxService(nullptr);
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.answer, MessageBox(nullptr, "Soubor nenalezen", "Hyko - chyba", c.flags));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("Hyko - chyba")) << err;
    EXPECT_NE(std::string::npos, err.find("Soubor nenalezen")) << err;
  }
  testing::internal::CaptureStderr();
  MessageBox(nullptr, "Výsledek", "Hyko - upozornění", MB_OK);
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("upozorn\xC4\x9Bn\xC3\xAD"))
      << "standard error gets UTF-8";
  SetMessageBoxService(saved);
}

TEST(MessageBox, TheServiceSeesTextCaptionFlagsAndOwner) {
  kelvo::testing::MessageBoxScript boxes;
  boxes.Expect({.text = "\nCann't open file\n'a.dbf' !", .caption = "Hyko - error:", .flags = MB_ICONSTOP, .answer = IDOK});
  boxes.Expect({.textContains = "uložit", .flags = MB_YESNOCANCEL | MB_ICONQUESTION, .answer = IDNO});
  HWND owner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(IDOK, MessageBox(owner, "\nCann't open file\n'a.dbf' !", "Hyko - error:", MB_ICONSTOP));
  EXPECT_EQ(IDNO, MessageBox(nullptr, "Chcete uložit změny?", "Hyko - dotaz", MB_YESNOCANCEL | MB_ICONQUESTION));
  ASSERT_EQ(2u, boxes.Shown().size());
  EXPECT_EQ(owner, boxes.Shown()[0].owner);
  EXPECT_EQ(CString("Hyko - dotaz"), boxes.Shown()[1].caption);
}

TEST(MessageBox, NullCaptionReadsError) {
  kelvo::testing::MessageBoxScript boxes;
  boxes.Expect("x", "Error", MB_OK);
  MessageBox(nullptr, "x", nullptr, MB_OK);
}

TEST(MessageBox, AfxMessageBoxCaptionIsTheProgramName) {
  kelvo::testing::MessageBoxScript boxes;
  boxes.AnswerOthersWith(IDOK);
  AfxMessageBox("first");
  EXPECT_EQ(CString("platform_base_tests"), boxes.Shown().at(0).caption) << "the executable's name until set";

  AfxSetAppName("DomitekMirto");
  AfxRegisterStrings({{4711, "Text z tabulky"}});
  EXPECT_EQ(IDYES, (boxes.Expect("Text z tabulky", "DomitekMirto", MB_YESNO, IDYES), AfxMessageBox(4711, MB_YESNO)));
  EXPECT_EQ(CString("DomitekMirto"), AfxGetAppName());
}

TEST(MessageBoxScript, AMismatchOrAMissingBoxFailsTheTest) {
  // The script's own failures, seen from outside.
  struct Run {
    static void Mismatch() {
      kelvo::testing::MessageBoxScript boxes;
      boxes.Expect("a", "c", MB_OK);
      MessageBox(nullptr, "b", "c", MB_OK);
    }
    static void Missing() {
      kelvo::testing::MessageBoxScript boxes;
      boxes.Expect("a", "c", MB_OK);
    }
    static void Unexpected() { MessageBox(nullptr, "surprise", "c", MB_OK); }
    static void WrongFlags() {
      kelvo::testing::MessageBoxScript boxes;
      boxes.Expect("a", "c", MB_ICONSTOP);
      MessageBox(nullptr, "a", "c", MB_ICONEXCLAMATION);
    }
  };
  EXPECT_NONFATAL_FAILURE(Run::Mismatch(), "where the script expects");
  EXPECT_NONFATAL_FAILURE(Run::Missing(), "never shown");
  EXPECT_NONFATAL_FAILURE(Run::Unexpected(), "Unexpected message box");
  EXPECT_NONFATAL_FAILURE(Run::WrongFlags(), "flags 0x10");
}

}  // namespace
