#include "platform/base/profile.h"

#include <gtest/gtest.h>

#include "platform/base/msgbox.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

namespace {

class Profile : public ::testing::Test {
 protected:
  void SetUp() override { ResetProfile(); }
  void TearDown() override { ResetProfile(); }
};

KELVO_CHILD_MAIN(ReadProfileOfHyko) {
  SetProfileRegistryKey("Kelvo 92");
  SetProfileName("HykoMirto");
  return static_cast<int>(GetProfileInt("Settings", "Ketrix", 120)) == 125 &&
                 GetProfileString("Settings", "Last") == "C:/a b.hko"
             ? 0
             : 1;
}

TEST_F(Profile, RegistryProfileLivesUnderSoftwareCompanyProgram) {
  SetProfileRegistryKey("Kelvo 92");
  SetProfileName("HykoMirto");
  EXPECT_EQ(120u, GetProfileInt("Settings", "Ketrix", 120)) << "a missing value gives the default";
  EXPECT_EQ(CString("def"), GetProfileString("Settings", "Last", "def"));
  EXPECT_EQ(CString(""), GetProfileString("Settings", "Last"));
  ASSERT_TRUE(WriteProfileInt("Settings", "Ketrix", 125));
  ASSERT_TRUE(WriteProfileString("Settings", "Last", "C:/a b.hko"));
  EXPECT_EQ(125u, GetProfileInt("settings", "KETRIX", 0));

  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\HykoMirto\\Settings", &key));
  DWORD type = 0, value = 0, size = sizeof value;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "Ketrix", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  EXPECT_EQ(125u, value);
  RegCloseKey(key);

  EXPECT_EQ(0, kelvo::testing::RunChild("ReadProfileOfHyko")) << "the next start of the program sees the values";
}

TEST_F(Profile, IntegersAndStringsDoNotStandInForEachOther) {
  SetProfileRegistryKey("Kelvo 92");
  SetProfileName("ZavoMirto");
  WriteProfileString("Main", "Margin", "50");
  EXPECT_EQ(7u, GetProfileInt("Main", "Margin", 7)) << "a string value is no integer in the registry";
  WriteProfileInt("Main", "Count", 3);
  EXPECT_EQ(CString("none"), GetProfileString("Main", "Count", "none"));
  EXPECT_EQ(static_cast<UINT>(-1), GetProfileInt("Main", "Neg", -1));
}

TEST_F(Profile, WritingNullDeletes) {
  SetProfileRegistryKey("Kelvo 92");
  SetProfileName("DomitekMirto");
  WriteProfileString("Recent File List", "File1", "a.hko");
  WriteProfileString("Recent File List", "File2", "b.hko");
  EXPECT_TRUE(WriteProfileString("Recent File List", "File1", nullptr));
  EXPECT_EQ(CString("gone"), GetProfileString("Recent File List", "File1", "gone"));
  EXPECT_EQ(CString("b.hko"), GetProfileString("Recent File List", "File2"));
  EXPECT_TRUE(WriteProfileString("Recent File List", nullptr, nullptr));
  EXPECT_EQ(CString("gone"), GetProfileString("Recent File List", "File2", "gone"));
  HKEY key;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Recent File List", &key));
}

TEST_F(Profile, TheProgramNameIsTheDefaultProfileName) {
  SetProfileRegistryKey("Kelvo 92");
  AfxSetAppName("Sorn");
  WriteProfileInt("Main", "X", 1);
  HKEY key;
  EXPECT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Sorn\\Main", &key));
  RegCloseKey(key);
}

TEST_F(Profile, WithoutARegistryKeyTheProfileIsAnIniFileInTheUserFolder) {
  // The table editor sets no key: its settings are "<exe>.INI", here the test program's.
  WriteProfileInt("sorn", "MarginLeft", 20);
  WriteProfileString("sorn", "FileData", "/data/x.dbf");
  std::string ini = kelvo::testing::ReadFileBytes(kelvo::testing::UserFolder() + "platform_base_tests.INI");
  EXPECT_EQ("[sorn]\r\nMarginLeft=20\r\nFileData=/data/x.dbf\r\n", ini);
  EXPECT_EQ(20u, GetProfileInt("SORN", "marginleft", 0));

  SetProfileIniFile("Sorn.INI");
  kelvo::testing::WriteCrlfFixtureFile(kelvo::testing::UserFolder() + "Sorn.ini", "[sorn]\nFileHelp=/h/sorn.chm\n");
  EXPECT_EQ(CString("/h/sorn.chm"), GetProfileString("sorn", "FileHelp")) << "found whatever the case of the name";
}

}  // namespace
