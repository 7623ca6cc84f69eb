#include "platform/base/inifile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

using kelvo::testing::ReadFileBytes;
using kelvo::testing::WriteCrlfFixtureFile;

namespace {

std::string Get(const char* section, const char* key, const char* def, const char* file) {
  char buf[256];
  DWORD n = GetPrivateProfileString(section, key, def, buf, sizeof buf, file);
  EXPECT_EQ(std::string(buf).size(), n);
  return buf;
}

const char kLauncher[] =
    "; launcher settings\n"
    "[General]\n"
    "  Mode = full  \n"
    "Quoted=\"  spaced  \"\n"
    "Single='x'\n"
    "Empty=\n"
    "Eq=a=b\n"
    "Count=42abc\n"
    "Negative=-7\n"
    "\n"
    "[Other]\n"
    "Mode=lite\n";

TEST(IniFile, ReadsWithTheWindowsRules) {
  WriteCrlfFixtureFile("k.ini", kLauncher);
  struct Case {
    const char* section;
    const char* key;
    const char* want;
  } cases[] = {
      {"General", "Mode", "full"},         // blanks around key and value go
      {"general", "MODE", "full"},         // sections and keys ignore case
      {"Other", "Mode", "lite"},
      {"General", "Quoted", "  spaced  "},  // one pair of enclosing quotes goes
      {"General", "Single", "x"},
      {"General", "Empty", ""},
      {"General", "Eq", "a=b"},            // split at the first '='
      {"General", "Missing", "dflt"},
      {"Nowhere", "Mode", "dflt"},
      {"General", "; launcher settings", "dflt"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.want, Get(c.section, c.key, "dflt", "./k.ini")) << c.section << "/" << c.key;
  EXPECT_EQ("dflt", Get("General", "Missing", "dflt   ", "./k.ini")) << "trailing blanks of the default go";
  EXPECT_EQ("", Get("General", "Missing", nullptr, "./k.ini"));
  EXPECT_EQ("dflt", Get("General", "Mode", "dflt", "./absent.ini")) << "a missing file reads as empty";

  EXPECT_EQ(42u, GetPrivateProfileInt("General", "Count", 5, "./k.ini"));
  EXPECT_EQ(static_cast<UINT>(-7), GetPrivateProfileInt("General", "Negative", 5, "./k.ini"));
  EXPECT_EQ(5u, GetPrivateProfileInt("General", "Missing", 5, "./k.ini"));
  EXPECT_EQ(5u, GetPrivateProfileInt("General", "Empty", 5, "./k.ini"));
  EXPECT_EQ(0u, GetPrivateProfileInt("Other", "Mode", 5, "./k.ini"));
}

TEST(IniFile, ValuesAreCutToTheBuffer) {
  WriteCrlfFixtureFile("k.ini", kLauncher);
  char buf[5];
  EXPECT_EQ(4u, GetPrivateProfileString("Other", "Mode", "", buf, sizeof buf, "./k.ini"));
  EXPECT_STREQ("lite", buf);
  EXPECT_EQ(4u, GetPrivateProfileString("General", "Quoted", "", buf, sizeof buf, "./k.ini"));
  EXPECT_STREQ("  sp", buf);
}

TEST(IniFile, ListsSectionsAndKeys) {
  WriteCrlfFixtureFile("k.ini", kLauncher);
  char buf[256];
  DWORD n = GetPrivateProfileString(nullptr, nullptr, nullptr, buf, sizeof buf, "./k.ini");
  EXPECT_EQ(std::string("General\0Other\0", 14), std::string(buf, n));
  EXPECT_EQ('\0', buf[n]);
  n = GetPrivateProfileString("other", nullptr, nullptr, buf, sizeof buf, "./k.ini");
  EXPECT_EQ(std::string("Mode\0", 5), std::string(buf, n));
  // A cut list returns size - 2 and still ends in two NULs, wherever the cut falls.
  struct Cut {
    DWORD size;
    std::string bytes;
  } cuts[] = {
      {6, std::string("Gene\0\0", 6)},
      {10, std::string("General\0\0\0", 10)},  // the cut falls right after a name
      {11, std::string("General\0O\0\0", 11)},
      {2, std::string("\0\0", 2)},
  };
  for (const Cut& c : cuts) {
    std::vector<char> small(c.size, 'x');
    n = GetPrivateProfileString(nullptr, nullptr, nullptr, small.data(), c.size, "./k.ini");
    EXPECT_EQ(c.size - 2, n) << c.size;
    EXPECT_EQ(c.bytes, std::string(small.data(), c.size)) << c.size;
  }
  char one[1] = {'x'};
  EXPECT_EQ(0u, GetPrivateProfileString(nullptr, nullptr, nullptr, one, 1, "./k.ini"));
  EXPECT_EQ('\0', one[0]);
}

TEST(IniFile, WritingKeepsEverythingElse) {
  WriteCrlfFixtureFile("k.ini", kLauncher);
  ASSERT_TRUE(WritePrivateProfileString("general", "MODE", "changed", "./k.ini"));
  ASSERT_TRUE(WritePrivateProfileString("General", "NewKey", "v", "./k.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Third", "A", "", "./k.ini"));
  ASSERT_TRUE(WritePrivateProfileString("Other", "Mode", nullptr, "./k.ini"));
  EXPECT_EQ(
      "; launcher settings\r\n"
      "[General]\r\n"
      "Mode=changed\r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "Empty=\r\n"
      "Eq=a=b\r\n"
      "Count=42abc\r\n"
      "Negative=-7\r\n"
      "NewKey=v\r\n"
      "\r\n"
      "[Other]\r\n"
      "[Third]\r\n"
      "A=\r\n",
      ReadFileBytes("k.ini"));
  ASSERT_TRUE(WritePrivateProfileString("General", nullptr, nullptr, "./k.ini"));
  EXPECT_EQ("; launcher settings\r\n[Other]\r\n[Third]\r\nA=\r\n", ReadFileBytes("k.ini"));
}

TEST(IniFile, WritingCreatesTheFileAndABareNameLivesInTheUserFolder) {
  ASSERT_TRUE(WritePrivateProfileString("sorn", "FileData", "/data/Hyko_Te.Cz.dbf", "Sorn.INI"));
  EXPECT_EQ("[sorn]\r\nFileData=/data/Hyko_Te.Cz.dbf\r\n", ReadFileBytes(kelvo::testing::UserFolder() + "Sorn.INI"));
  EXPECT_EQ("/data/Hyko_Te.Cz.dbf", Get("SORN", "filedata", "", "sorn.ini"));
  EXPECT_FALSE(WritePrivateProfileString("a", "b", "c", "./no/such/dir/x.ini"));
  EXPECT_TRUE(WritePrivateProfileString("a", "b", nullptr, "./nothing.ini")) << "deleting from nothing succeeds";
  EXPECT_FALSE(kelvo::testing::FixtureExists("nothing.ini"));
}

// An ini file that is there but cannot be read, even by root: a link to a
// folder (opens, but every read fails) and a link to itself (does not open).
TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string folder = kelvo::testing::MakeTempDir("not-an-ini");
  for (const std::string& target : {folder, std::string("k.ini")}) {
    SCOPED_TRACE(target);
    ::unlink("k.ini");
    ASSERT_EQ(0, ::symlink(target.c_str(), "k.ini"));
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileString("General", "Mode", "changed", "./k.ini"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
    EXPECT_FALSE(WritePrivateProfileString("General", nullptr, nullptr, "./k.ini"));
    char link[4096] = {};
    ASSERT_GT(::readlink("k.ini", link, sizeof link - 1), 0) << "the file was replaced";
    EXPECT_EQ(target, link);
  }
}

}  // namespace
