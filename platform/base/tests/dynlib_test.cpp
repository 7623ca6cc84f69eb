#include "platform/base/dynlib.h"

#include <gtest/gtest.h>

#include "platform/base/launch.h"
#include "platform/base/paths.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

namespace {

typedef int (*AnswerFn)();

TEST(DynLib, LoadsAPlugInFromTheProgramFolderByItsWindowsName) {
  HMODULE lib = LoadLibrary("KTESTPLG.dll");
  ASSERT_NE(nullptr, lib);
  auto answer = reinterpret_cast<AnswerFn>(GetProcAddress(lib, "KelvoTestAnswer"));
  ASSERT_NE(nullptr, answer);
  EXPECT_EQ(42, answer());
  EXPECT_EQ(nullptr, GetProcAddress(lib, "NoSuchExport"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), GetLastError());

  EXPECT_EQ(lib, GetModuleHandle("KTESTPLG.dll"));
  char path[MAX_PATH];
  DWORD n = GetModuleFileName(lib, path, sizeof path);
  EXPECT_EQ(kelvo::testing::ProgramFolder() + "KTESTPLG.so", std::string(path, n));

  HMODULE again = LoadLibrary("ktestplg.DLL");  // the file name's case does not matter
  EXPECT_EQ(lib, again);
  EXPECT_TRUE(FreeLibrary(again));
  EXPECT_TRUE(FreeLibrary(lib));
  EXPECT_EQ(nullptr, GetModuleHandle("KTESTPLG.dll")) << "unloaded with its last reference";
}

TEST(DynLib, LoadsByFullPath) {
  std::string copy = kelvo::testing::MakeTempDir("plugins") + "/KOPIE.so";
  ASSERT_TRUE(CopyFile((kelvo::testing::ProgramFolder() + "KTESTPLG.so").c_str(), copy.c_str(), FALSE));
  std::string asDll = copy.substr(0, copy.size() - 3) + ".dll";
  HMODULE lib = LoadLibrary(asDll.c_str());
  ASSERT_NE(nullptr, lib);
  EXPECT_NE(nullptr, GetProcAddress(lib, "KelvoTestAnswer"));
  FreeLibrary(lib);
}

TEST(DynLib, NeverLoadsALibraryFromOutsideTheProgramFolder) {
  // Planted in the current folder: a bare name must not find it.
  ASSERT_TRUE(CopyFile((kelvo::testing::ProgramFolder() + "KTESTPLG.so").c_str(), "PLANTED.so", FALSE));
  EXPECT_EQ(nullptr, LoadLibrary("PLANTED.dll"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MOD_NOT_FOUND), GetLastError());
  EXPECT_EQ(nullptr, LoadLibrary("PLANTED.so"));
  EXPECT_EQ(nullptr, LoadLibrary("libc.so.6")) << "not even a system library by bare name";
}

TEST(DynLib, RefusesWhatIsNoLibrary) {
  kelvo::testing::WriteFixtureFile("BROKEN.so", "not an ELF file");
  EXPECT_EQ(nullptr, LoadLibrary("./BROKEN.dll"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_BAD_EXE_FORMAT), GetLastError());
  EXPECT_EQ(nullptr, LoadLibrary(""));
  EXPECT_NE(nullptr, GetModuleHandle(nullptr));
}

}  // namespace
