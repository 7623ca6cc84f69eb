// The suite's language version reaches Qt's own dialogs and the platform's texts.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/base/registry.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/language.h"
#include "platform/ui/propsheet.h"
#include "platform/ui/resources.h"
#include "platform/ui/qtbridge.h"

namespace {

// Switches the language through the registry and checks that the texts follow. Each round stores
// or deletes the value with SetLanguage, calls AfxLoadLanguage_ to apply it, and only then builds
// the dialogs or asks for texts, since the change is not in force before that call. The Czech
// round comes first, so the English rounds also show that a loaded translation goes away again.
// The last round deletes the value, so none is left in the registry.
void SetLanguage(const char* value) {
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key));
  if (value)
    RegSetValueEx(key, "JazykovaVerze", 0, REG_SZ, (const BYTE*)value, (DWORD)strlen(value) + 1);
  else
    RegDeleteValue(key, "JazykovaVerze");
  RegCloseKey(key);
}

QString CancelButtonText() {
  // A new box for each call, so its button gets its text in the language in force at that moment.
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(Language, TheCzechVersionTranslatesQtsDialogsAndThePlatformsTexts) {
  SetLanguage("Cz");
  ASSERT_TRUE(AfxLoadLanguage_()) << "Qt's Czech translations (qtbase_cs.qm) are installed";
  EXPECT_EQ(CString("Cz"), AfxLanguage_());
  QString cancel = CancelButtonText();
  EXPECT_NE(QStringLiteral("Cancel"), cancel);
  EXPECT_NE(QStringLiteral("&Cancel"), cancel);
  EXPECT_STREQ("Náhled tisku", ui::PlatformText("Print Preview"));
  EXPECT_EQ(std::string("Storno"), ui::PlatformText("Cancel"));
  // A text without a translation comes back unchanged.
  EXPECT_EQ(std::string("Unknown text"), ui::PlatformText("Unknown text"));
  {
    // the find dialog built after the switch speaks it
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Okno", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
    auto* find = new CFindReplaceDialog;
    ASSERT_TRUE(find->Create(TRUE, "hledat", nullptr, FR_DOWN, &top));
    kelvo::testing::User u(*find);
    EXPECT_EQ(CString("Najít &další"), u.Text(IDOK));
    EXPECT_EQ(CString("Storno"), u.Text(IDCANCEL));
    find->DestroyWindow();
    kelvo::testing::ProcessEvents(0);
  }
  {
    // and so do a property sheet's own buttons
    DialogTemplate page(9301, "Strana", WS_CHILD | WS_CAPTION);
    page.Text("Hodnota:");
    AfxRegisterDialog(page);
    CPropertySheet sheet("List");
    CPropertyPage p(9301);
    sheet.AddPage(&p);
    // Set before DoModal so that the sheet is built with a Help button, read below by its id 9.
    sheet.m_psh.dwFlags |= PSH_HASHELP;
    kelvo::testing::ScriptedUser user;
    // Queued beforehand because DoModal blocks; the Cancel click at the end of the callback lets
    // it return.
    user.ExpectModal<CPropertySheet>([&](CPropertySheet&, kelvo::testing::User& u) {
      EXPECT_EQ(CString("OK"), u.Text(IDOK));
      EXPECT_EQ(CString("Storno"), u.Text(IDCANCEL));
      EXPECT_EQ(CString("Nápověda"), u.Text(9));
      u.Click(IDCANCEL);
    });
    sheet.DoModal();
  }

  // English, or no version set: Qt's and the platform's own English
  for (const char* other : {"En", static_cast<const char*>(nullptr)}) {
    SetLanguage(other);
    EXPECT_FALSE(AfxLoadLanguage_());
    // The access key mark is removed, since its presence may depend on the desktop style.
    EXPECT_EQ(QStringLiteral("Cancel"), CancelButtonText().remove(QLatin1Char('&')));
    EXPECT_EQ(std::string("Print Preview"), ui::PlatformText("Print Preview"));
  }
}

}  // namespace
