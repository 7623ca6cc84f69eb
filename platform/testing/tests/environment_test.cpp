#include "platform/testing/environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "platform/base/paths.h"
#include "platform/testing/fixtures.h"

namespace {

int g_hookRuns = 0;
int g_hookOrder[2] = {0, 0};
void LateHook(int&, char**) { g_hookOrder[1] = ++g_hookRuns; }
void EarlyHook(int&, char**) { g_hookOrder[0] = ++g_hookRuns; }
kelvo::testing::ProcessHookRegistration late(&LateHook, 20);
kelvo::testing::ProcessHookRegistration early(&EarlyHook, -5);

// What a static object of the code under test sees before main().
std::string g_configAtStaticInit = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";

bool Under(const std::string& path, const std::string& root) { return path.compare(0, root.size() + 1, root + "/") == 0; }

TEST(Environment, EverythingPointsIntoTheTemporaryRoot) {
  const std::string& root = kelvo::testing::TempRoot();
  ASSERT_FALSE(root.empty());
  for (const char* v : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
    ASSERT_NE(nullptr, std::getenv(v)) << v;
    EXPECT_TRUE(Under(std::getenv(v), root)) << v;
  }
  EXPECT_TRUE(Under(g_configAtStaticInit, root)) << "set before static objects run";
  EXPECT_STREQ("C.UTF-8", std::getenv("LANG")) << "the same user locale on every machine";
  EXPECT_EQ(nullptr, std::getenv("LC_ALL"));
  ASSERT_NE(nullptr, std::getenv("QT_QPA_PLATFORM"));
  EXPECT_EQ(kelvo::testing::ConfigHome(), std::getenv("XDG_CONFIG_HOME"));
  char cwd[4096];
  ASSERT_NE(nullptr, ::getcwd(cwd, sizeof cwd));
  EXPECT_EQ(kelvo::testing::WorkDir(), cwd);
  EXPECT_EQ(CString((kelvo::testing::UserFolder()).c_str()), GetUserFolder());
  // Qt takes the runtime folder only when it is the user's own and private
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  ASSERT_NE(nullptr, runtime);
  EXPECT_TRUE(Under(runtime, root));
  struct stat st {};
  ASSERT_EQ(0, ::stat(runtime, &st));
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(0700u, st.st_mode & 0777u);
}

TEST(Environment, EachTestStartsWithEmptyFolders) {
  // Run in one process (the executable on its own), the second test must not
  // see what the first left behind.
  static std::string previousWork;
  EXPECT_NE(previousWork, kelvo::testing::WorkDir());
  EXPECT_TRUE(ListFolder("*", TRUE).empty());
  EXPECT_FALSE(kelvo::testing::FixtureExists(kelvo::testing::UserFolder() + "registry.txt"));
  kelvo::testing::WriteFixtureFile("left.txt", "x");
  kelvo::testing::WriteFixtureFile(kelvo::testing::UserFolder() + "registry.txt", "x");
  previousWork = kelvo::testing::WorkDir();
}

TEST(Environment, EachTestStartsWithEmptyFoldersAgain) {
  EXPECT_TRUE(ListFolder("*", TRUE).empty());
  EXPECT_FALSE(kelvo::testing::FixtureExists(kelvo::testing::UserFolder() + "registry.txt"));
}

TEST(Environment, ProcessHooksRanInOrderBeforeTheTests) {
  EXPECT_EQ(2, g_hookRuns);
  EXPECT_EQ(1, g_hookOrder[0]);
  EXPECT_EQ(2, g_hookOrder[1]);
}

TEST(Environment, TempDirsAreFreshAndSeparate) {
  std::string a = kelvo::testing::MakeTempDir("jobs");
  std::string b = kelvo::testing::MakeTempDir("jobs");
  EXPECT_NE(a, b);
  EXPECT_TRUE(FolderExists(a.c_str()));
  EXPECT_TRUE(Under(a, kelvo::testing::TempRoot()));
}

KELVO_CHILD_MAIN(ReportFolders) {
  if (argc != 2) return 10;
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd) || std::string(cwd) != argv[1]) return 11;
  std::ofstream(std::string(cwd) + "/from-child.txt") << kelvo::testing::ConfigHome();
  return 7;
}

TEST(Environment, ChildrenShareTheFoldersAndReportTheirStatus) {
  EXPECT_EQ(7, kelvo::testing::RunChild("ReportFolders", {kelvo::testing::WorkDir()}));
  EXPECT_EQ(kelvo::testing::ConfigHome(), kelvo::testing::ReadFileBytes("from-child.txt"));
  EXPECT_EQ(127, kelvo::testing::RunChild("NoSuchChild"));
}

// The environment the process was started with, before main() replaced parts of it.
std::map<std::string, std::string> StartingEnvironment() {
  std::ifstream in("/proc/self/environ", std::ios::binary);
  std::map<std::string, std::string> vars;
  std::string entry;
  while (std::getline(in, entry, '\0')) {
    auto eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  return vars;
}

TEST(Environment, CtestHandsEveryVariableOfTheBuildToTheTest) {
  auto vars = StartingEnvironment();
  ASSERT_FALSE(vars.empty());
  if (vars["KELVO_CTEST"] != "1") GTEST_SKIP() << "run outside ctest";
  EXPECT_EQ("offscreen", vars["QT_QPA_PLATFORM"]);
  ASSERT_FALSE(vars["KELVO_SOURCE_DIR"].empty());
  EXPECT_TRUE(FileExists((vars["KELVO_SOURCE_DIR"] + "/platform/testing/tests/environment_test.cpp").c_str()))
      << vars["KELVO_SOURCE_DIR"];
  const std::string home = vars["HOME"];
  ASSERT_GT(home.size(), std::string("/test-home").size()) << "HOME=" << home;
  EXPECT_EQ("/test-home", home.substr(home.size() - 10));
  EXPECT_EQ(home + "/.config", vars["XDG_CONFIG_HOME"]);
  EXPECT_EQ(home + "/.local/share", vars["XDG_DATA_HOME"]);
}

TEST(Fixtures, WriteBytesOrWindowsText) {
  kelvo::testing::WriteFixtureFile("sub/dir/a.txt", "a\nb");
  EXPECT_EQ("a\nb", kelvo::testing::ReadFileBytes("sub/dir/a.txt"));
  kelvo::testing::WriteCrlfFixtureFile("b.txt", "a\nb\n");
  EXPECT_EQ("a\r\nb\r\n", kelvo::testing::ReadFileBytes("b.txt"));
  kelvo::testing::WriteCp1250FixtureFromUtf8("Žluť.txt", reinterpret_cast<const char*>(u8"kůň"));
  EXPECT_EQ("kůň", kelvo::testing::ReadFileBytes("Žluť.txt")) << "content and name in cp1250 like the suite's";
  EXPECT_TRUE(FileExists("Žluť.txt"));
  EXPECT_EQ("", kelvo::testing::ReadFileBytes("missing.txt"));
}

}  // namespace
