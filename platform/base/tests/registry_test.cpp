#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/encoding.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

namespace {

const char kMain[] = "Software\\Kelvo 92\\DomitekMirto\\Main";

LONG SetString(HKEY root, const char* path, const char* name, const std::string& value) {
  HKEY key;
  LONG rc = RegCreateKey(root, path, &key);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                     static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
  return rc;
}

// What the suite's reader does: open, query into a 100-byte buffer, close.
LONG GetString(HKEY root, const char* path, const char* name, std::string& out) {
  HKEY key;
  LONG rc = RegOpenKey(root, path, &key);
  if (rc != ERROR_SUCCESS) return rc;
  char buf[100] = {};
  DWORD size = sizeof buf, type = 0;
  rc = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buf), &size);
  RegCloseKey(key);
  if (rc == ERROR_SUCCESS) {
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_EQ(std::strlen(buf) + 1, size) << "the size counts the terminating NUL";
    out = buf;
  }
  return rc;
}

KELVO_CHILD_MAIN(SetRegistryString) {
  return SetString(HKEY_CURRENT_USER, argv[1], argv[2], argv[3]) == ERROR_SUCCESS ? 0 : 1;
}

KELVO_CHILD_MAIN(ExpectRegistryString) {
  std::string value;
  if (GetString(HKEY_CURRENT_USER, argv[1], argv[2], value) != ERROR_SUCCESS) return 2;
  return value == argv[3] ? 0 : 1;
}

KELVO_CHILD_MAIN(SetManyValues) {
  for (int i = 0; i < 40; ++i) {
    std::string name = std::string(argv[1]) + std::to_string(i);
    if (SetString(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Race", name.c_str(), "v") != ERROR_SUCCESS) return 1;
  }
  return 0;
}

TEST(Registry, StringAndDwordValuesRoundTrip) {
  ASSERT_EQ(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, kMain, "PathMain", "/home/u/Kelvo"));
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, kMain, 0, KEY_ALL_ACCESS, &key));
  DWORD ketrix = 120;
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(key, "Ketrix", 0, REG_DWORD, reinterpret_cast<BYTE*>(&ketrix), sizeof ketrix));
  DWORD got = 0, type = 0, size = sizeof got;
  ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "Ketrix", nullptr, &type, reinterpret_cast<LPBYTE>(&got), &size));
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
  EXPECT_EQ(4u, size);
  EXPECT_EQ(120u, got);
  RegCloseKey(key);

  std::string value;
  ASSERT_EQ(ERROR_SUCCESS, GetString(HKEY_CURRENT_USER, kMain, "PathMain", value));
  EXPECT_EQ("/home/u/Kelvo", value);
}

TEST(Registry, MissingKeysAndValuesAreFileNotFound) {
  std::string value;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetString(HKEY_CURRENT_USER, kMain, "PathTmp", value));
  ASSERT_EQ(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, kMain, "PathMain", "x"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetString(HKEY_CURRENT_USER, kMain, "PathTmp", value));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetString(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Nobody", "PathMain", value));
  HKEY key = reinterpret_cast<HKEY>(0x1);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKey(HKEY_CURRENT_USER, "Software\\Nothing", &key));
  EXPECT_EQ(nullptr, key);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetString(HKEY_LOCAL_MACHINE, kMain, "PathMain", value))
      << "the roots are separate trees";
}

TEST(Registry, KeyPathsAndValueNamesIgnoreCase) {
  ASSERT_EQ(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, kMain, "JazykovaVerze", "Cz"));
  std::string value;
  EXPECT_EQ(ERROR_SUCCESS, GetString(HKEY_CURRENT_USER, "SOFTWARE\\kelvo 92\\domitekmirto\\MAIN", "jazykovaverze", value));
  EXPECT_EQ("Cz", value);
  ASSERT_EQ(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, "software\\KELVO 92\\DomitekMirto\\main", "JAZYKOVAVERZE", "En"));
  EXPECT_EQ(ERROR_SUCCESS, GetString(HKEY_CURRENT_USER, kMain, "JazykovaVerze", value));
  EXPECT_EQ("En", value) << "the same value, not a second one";

  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER, "Software\\Kelvo 92", &key));
  char name[64];
  DWORD len = sizeof name;
  ASSERT_EQ(ERROR_SUCCESS, RegEnumKeyEx(key, 0, name, &len, nullptr, nullptr, nullptr, nullptr));
  EXPECT_STREQ("DomitekMirto", name) << "a key keeps the spelling it was created with";
  len = sizeof name;
  EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumKeyEx(key, 1, name, &len, nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(key);
}

TEST(Registry, ValuesStayAsTyped) {
  if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8")) GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed";
  struct Case {
    const char* name;
    std::string value;
  } cases[] = {
      {"Comma", "1,5"},
      {"Point", "1.5"},
      {"Czech", "Výsledky – Žďár"},
      {"Quotes", "say \"hi\" 100% ]x["},
      {"Lines", "a\r\nb\tc"},
      {"Undefined", "\x81\x98"},  // bytes without a character in cp1250
      {"Backslash", "C:\\Kelvo\\Data\\"},
      {"Empty", ""},
  };
  for (const Case& c : cases) ASSERT_EQ(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, kMain, c.name, c.value));
  std::setlocale(LC_NUMERIC, "C");
  for (const Case& c : cases) {
    std::string value;
    EXPECT_EQ(ERROR_SUCCESS, GetString(HKEY_CURRENT_USER, kMain, c.name, value));
    EXPECT_EQ(c.value, value) << c.name;
    EXPECT_EQ(0, kelvo::testing::RunChild("ExpectRegistryString", {kMain, c.name, c.value}))
        << c.name << ": another process reads the same text from the file";
  }
}

TEST(Registry, BufferSizesFollowWin32) {
  ASSERT_EQ(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, kMain, "PathData", "/data/hyko"));
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER, kMain, &key));
  DWORD type = 0, size = 0;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "PathData", nullptr, &type, nullptr, &size));
  EXPECT_EQ(11u, size);
  char small[4] = "abc";
  size = sizeof small;
  EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueEx(key, "PathData", nullptr, &type, reinterpret_cast<LPBYTE>(small), &size));
  EXPECT_EQ(11u, size);
  EXPECT_STREQ("abc", small) << "nothing is written into a buffer that is too small";
  DWORD dw = 5;
  EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueEx(key, "Short", 0, REG_DWORD, reinterpret_cast<BYTE*>(&dw), 2));
  RegCloseKey(key);
  EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueEx(key, "PathData", nullptr, &type, nullptr, &size))
      << "a closed handle is refused, not used";
}

TEST(Registry, DeletingAndEnumerating) {
  HKEY key;
  DWORD disposition = 0;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Zavo\\Main", 0, nullptr, 0,
                                          KEY_ALL_ACCESS, nullptr, &key, &disposition));
  EXPECT_EQ(static_cast<DWORD>(REG_CREATED_NEW_KEY), disposition);
  for (const char* name : {"PathData", "CU", "Aaa"})
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);
  char name[32];
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    DWORD len = sizeof name;
    if (RegEnumValue(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.push_back(name);
  }
  EXPECT_EQ((std::vector<std::string>{"PathData", "CU", "Aaa"}), names) << "values in the order of creation";
  DWORD len = 8, cb = 0;  // "PathData" needs 9 with its NUL
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumValue(key, 0, name, &len, nullptr, nullptr, nullptr, &cb));
  EXPECT_EQ(2u, cb) << "the size of the data is still reported";
  char data[2];
  len = sizeof name;
  cb = 1;
  EXPECT_EQ(ERROR_MORE_DATA, RegEnumValue(key, 0, name, &len, nullptr, nullptr, reinterpret_cast<LPBYTE>(data), &cb));
  EXPECT_EQ(2u, cb);

  EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(key, "cu"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(key, "CU"));
  RegCloseKey(key);

  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Zavo\\Main", 0, nullptr, 0,
                                          KEY_ALL_ACCESS, nullptr, &key, &disposition));
  EXPECT_EQ(static_cast<DWORD>(REG_OPENED_EXISTING_KEY), disposition);
  RegCloseKey(key);
  EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Zavo")) << "it has a subkey";
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Zavo\\Main"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Zavo\\Main", &key));
  EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Zavo"));
}

TEST(Registry, AValueWrittenByOneProcessIsReadByAnother) {
  std::string value;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetString(HKEY_CURRENT_USER, kMain, "PathTmp", value));  // read (and cached) first
  ASSERT_EQ(0, kelvo::testing::RunChild("SetRegistryString", {kMain, "PathTmp", "/tmp/kelvo"}));
  ASSERT_EQ(ERROR_SUCCESS, GetString(HKEY_CURRENT_USER, kMain, "PathTmp", value));
  EXPECT_EQ("/tmp/kelvo", value);

  ASSERT_EQ(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, kMain, "PathTmp", "/tmp/changed"));
  EXPECT_EQ(0, kelvo::testing::RunChild("ExpectRegistryString", {kMain, "PathTmp", "/tmp/changed"}));
  ASSERT_EQ(0, kelvo::testing::RunChild("SetRegistryString", {kMain, "PathTmp", "/tmp/again"}));
  ASSERT_EQ(ERROR_SUCCESS, GetString(HKEY_CURRENT_USER, kMain, "PathTmp", value));
  EXPECT_EQ("/tmp/again", value) << "a change of the same size is seen too";

  std::string file = kelvo::testing::ReadFileBytes(kelvo::testing::UserFolder() + "registry.txt");
  EXPECT_NE(std::string::npos, file.find("[HKEY_CURRENT_USER\\Software\\Kelvo 92\\DomitekMirto\\Main]")) << file;
  EXPECT_NE(std::string::npos, file.find("\"PathTmp\"=sz:\"/tmp/again\"")) << file;
}

TEST(Registry, ConcurrentWritersLoseNothing) {
  std::vector<std::thread> writers;
  int results[3] = {-1, -1, -1};
  for (int i = 0; i < 3; ++i)
    writers.emplace_back([i, &results] {
      results[i] = kelvo::testing::RunChild("SetManyValues", {std::string(1, static_cast<char>('a' + i))});
    });
  for (auto& w : writers) w.join();
  for (int r : results) ASSERT_EQ(0, r);
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\Race", &key));
  int count = 0;
  char name[32];
  for (DWORD i = 0;; ++i) {
    DWORD len = sizeof name;
    if (RegEnumValue(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    ++count;
  }
  RegCloseKey(key);
  EXPECT_EQ(3 * 40, count);
}

TEST(Registry, AHandEditedOrDamagedFileDoesNotBreakReading) {
  kelvo::testing::WriteFixtureFile(kelvo::testing::UserFolder() + "registry.txt",
                                   "garbage line\n"
                                   "\"Orphan\"=sz:\"no key\"\n"
                                   "[HKEY_CURRENT_USER\\Software\\Kelvo 92\\DomitekMirto\\Main]\r\n"
                                   "\"PathMain\"=sz:\"/opt/kelvo \xC5\xBE\"\r\n"  // UTF-8 in the file
                                   "\"Bad\"=sz:\"unterminated\n"
                                   "\"Num\"=dword:0000007b\n"
                                   "[NOT_A_ROOT\\x]\n"
                                   "\"Lost\"=sz:\"x\"\n");
  std::string value;
  ASSERT_EQ(ERROR_SUCCESS, GetString(HKEY_CURRENT_USER, kMain, "PathMain", value));
  EXPECT_EQ("/opt/kelvo ž", value);
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetString(HKEY_CURRENT_USER, kMain, "Bad", value));
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKey(HKEY_CURRENT_USER, kMain, &key));
  DWORD num = 0, size = sizeof num;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "Num", nullptr, nullptr, reinterpret_cast<LPBYTE>(&num), &size));
  EXPECT_EQ(123u, num);
  RegCloseKey(key);
}

TEST(Registry, DamagedKeyPathsInTheFileAreMendedOrDropped) {
  // Empty parts fold away as the API would fold them; a key deeper than
  // Windows allows is dropped whole instead of built part by part.
  std::string deep = "[HKEY_CURRENT_USER";
  for (int i = 0; i < 600; ++i) deep += "\\k";
  deep += "]\n\"Deep\"=sz:\"x\"\n";
  std::string slashes = "[HKEY_CURRENT_USER" + std::string(20000, '\\') + "]\n";
  kelvo::testing::WriteFixtureFile(kelvo::testing::UserFolder() + "registry.txt",
                                   slashes + deep +
                                       "[HKEY_CURRENT_USER\\\\Software\\\\Kelvo 92\\DomitekMirto\\Main\\]\n"
                                       "\"PathTmp\"=sz:\"/tmp/k\"\n");
  std::string value;
  ASSERT_EQ(ERROR_SUCCESS, GetString(HKEY_CURRENT_USER, kMain, "PathTmp", value));
  EXPECT_EQ("/tmp/k", value);
  std::string deepPath = "k";
  for (int i = 1; i < 600; ++i) deepPath += "\\k";
  HKEY key;
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKey(HKEY_CURRENT_USER, deepPath.c_str(), &key));
}

// A store that is there but cannot be read, even by root: a link to a folder
// (opens, but every read fails) and a link to itself (does not open). Writing
// must fail and leave it, not replace it with the one new value.
TEST(Registry, AStoreThatCannotBeReadIsNeverWrittenOver) {
  const std::string store = kelvo::testing::UserFolder() + "registry.txt";
  const std::string folder = kelvo::testing::MakeTempDir("not-a-store");
  for (const std::string& target : {folder, store}) {
    SCOPED_TRACE(target);
    ::mkdir(kelvo::testing::UserFolder().c_str(), 0700);
    ::unlink(store.c_str());
    ASSERT_EQ(0, ::symlink(target.c_str(), store.c_str()));
    EXPECT_NE(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, kMain, "PathTmp", "/tmp/k"));
    HKEY key;
    EXPECT_NE(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\New", &key));
    char link[4096] = {};
    ASSERT_GT(::readlink(store.c_str(), link, sizeof link - 1), 0) << "the store was replaced";
    EXPECT_EQ(target, link);
  }
  ::unlink(store.c_str());
  EXPECT_EQ(ERROR_SUCCESS, SetString(HKEY_CURRENT_USER, kMain, "PathTmp", "/tmp/k")) << "a missing store is made";
}

}  // namespace
