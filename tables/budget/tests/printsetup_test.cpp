// The print page dialog over the program's print settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/gui/scripted_user.h"
#include "tables/budget/budget.h"
#include "tables/budget/printsetup.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;
using namespace zavo;

namespace {

struct PrintSetup : ::testing::Test {
  // Settings is shared by all tests of the program, so each one begins with the defaults that the
  // scripts below expect to see in the boxes.
  void SetUp() override { Settings = ZavoSettings{}; }
  ScriptedUser user;
};

TEST_F(PrintSetup, TheSumSwitchTicksAndLocksBothPricesAndStornoKeepsTheSettings) {
  user.ExpectModal<CPrintSetupDlg>([](CPrintSetupDlg&, User& u) {
    EXPECT_EQ(CString("50"), u.Text(1108));
    EXPECT_EQ(CString("40"), u.Text(1113));
    EXPECT_EQ(CString("30"), u.Text(1115));
    // Unticked first, so that the tick seen after the sum switch is clicked can only come from
    // that switch.
    u.Click(1047);  // assembly price off
    EXPECT_EQ(0, u.Checked(1047));
    u.Click(1048);
    EXPECT_EQ(1, u.Checked(1046));
    EXPECT_EQ(1, u.Checked(1047));
    EXPECT_FALSE(u.IsEnabled(1046));
    EXPECT_FALSE(u.IsEnabled(1047));
    u.Click(1048);
    EXPECT_TRUE(u.IsEnabled(1046));
    // Turning the sum off unlocks the boxes but does not bring back the earlier state: the
    // assembly price was off before and stays ticked now.
    EXPECT_EQ(1, u.Checked(1047));
    if (const char* dir = std::getenv("KELVO_SCREENSHOTS")) u.Screenshot(std::string(dir) + "/zavo_print_setup.png");
    EXPECT_TRUE(AfxClippedTexts_(&u.Window()).empty());
    // The boxes differ from the settings in places along the way, and cancelling must leave the
    // settings as they were.
    u.End(IDCANCEL);
  });
  CPrintSetupDlg().DoModal();
  EXPECT_EQ(1, Settings.printMat);
  EXPECT_EQ(1, Settings.printMont);
  EXPECT_EQ(0, Settings.printCena);
}

TEST_F(PrintSetup, OpensWithTheSumTickedAndStoresWhatIsTyped) {
  Settings.printCena = 1;
  // Stored as off, yet its box opens ticked and locked because the sum is on. The script therefore
  // clicks the sum switch first, as the price box cannot be unticked while locked.
  Settings.printMat = 0;
  Settings.printProducers = 1;
  user.ExpectModal<CPrintSetupDlg>([](CPrintSetupDlg&, User& u) {
    EXPECT_EQ(1, u.Checked(1046));
    EXPECT_FALSE(u.IsEnabled(1046));
    EXPECT_EQ(1, u.Checked(1049));
    u.Click(1048);
    u.Click(1046);
    // The number at the start is taken and the word after it ignored, so 75 is stored.
    u.Type(1109, "75 bodů");
    u.Type(1114, "55");
    u.Type(1115, "60");
    u.End(IDOK);
  });
  CPrintSetupDlg().DoModal();
  EXPECT_EQ(0, Settings.printCena);
  EXPECT_EQ(0, Settings.printMat);
  EXPECT_EQ(1, Settings.printMont);
  EXPECT_EQ(1, Settings.printProducers);
  EXPECT_EQ(75, Settings.pointsLeft);
  EXPECT_EQ(55, Settings.fontHeight2);
  EXPECT_EQ(60, Settings.nameWidth);
}

TEST_F(PrintSetup, ValuesThatCannotPrintAreRefusedAndTheDialogStaysOpen) {
  // The width of the name field is tried just outside both ends of 1 to 128. Text without a number
  // counts as 0 and is refused like a typed 0.
  struct Case {
    int id;
    const char* text;
    const char* message;
  } cases[] = {
      {1113, "0", "Výška písma musí být větší než 0 !"},
      {1114, "x", "Výška písma musí být větší než 0 !"},
      {1115, "0", "Šířka pole Název musí být 1 až 128 !"},
      {1115, "129", "Šířka pole Název musí být 1 až 128 !"},
      {1110, "-50", "Okraje musí ležet uvnitř tiskové stránky !"},
      {1108, "1000000", "Okraje musí ležet uvnitř tiskové stránky !"},
      {1111, "1000000", "Okraje musí ležet uvnitř tiskové stránky !"},
  };
  for (const Case& c : cases) {
    user.ExpectModal<CPrintSetupDlg>([&](CPrintSetupDlg&, User& u) {
      // A valid change made beside the bad one. If a refused OK stored any part of the page,
      // fontHeight2 would be 30 below and not its default of 50.
      u.Type(1114, "30");
      u.Type(c.id, c.text);
      // Registered just before the click that brings it up. The cancel that follows works on a
      // dialog which the refusal has left open.
      user.ExpectBox(c.message, "GRUL chyba !", MB_OK | MB_ICONEXCLAMATION);
      u.Click(IDOK);
      u.End(IDCANCEL);
    });
    CPrintSetupDlg().DoModal();
    EXPECT_EQ(50, Settings.fontHeight2) << c.id << " " << c.text;
  }
}

}  // namespace
