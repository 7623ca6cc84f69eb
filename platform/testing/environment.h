// The test environment every test executable gets from kelvo_testing_main.
//
// Before any static object of the test runs, the process gets a fresh
// temporary root and HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and
// TMPDIR point into it, so nothing a test does reaches the real home. The
// user's locale is C.UTF-8 (LANG; the LC_* variables are removed) so that
// numbers come out alike on every machine; a test that needs a Czech user
// sets LC_ALL=cs_CZ.UTF-8 itself. QT_QPA_PLATFORM is "offscreen" unless the
// caller chose another platform. Before
// each test a fresh pair of folders is made under that root:
//   ConfigHome()  the XDG_CONFIG_HOME of this test (the user folder is ConfigHome()/kelvo92/)
//   WorkDir()     the current folder while the test runs
// and message boxes fail the test unless a MessageBoxScript expects them
// (msgbox_script.h). The root is removed when the process ends
// (KELVO_KEEP_TEST_FILES=1 keeps it).
//
// Paths given and returned here are cp1250 strings like every path of the
// suite; the temporary root itself is plain ASCII.
//
// Process hooks: kelvo_testing_main's main() runs
//   SetUpProcessEnvironment(); InitGoogleTest(&argc, argv);
//   RunProcessHooks(argc, argv); [a child main, see below]
//   InstallPerTestFolders(); RUN_ALL_TESTS();
// A library that needs something per process (the GUI tests' application
// object, for one) registers a hook from a static object:
//   static kelvo::testing::ProcessHookRegistration hook(&MyHook, /*order=*/10);
// The object must be linked in: put it in an OBJECT library or a shared
// library, not in a static archive nobody references. Hooks run in ascending
// order, also when gtest only lists the tests.
//
// Child processes: a test can run code in a second process of the same
// executable, sharing the environment (same XDG_CONFIG_HOME, same WorkDir()):
//   KELVO_CHILD_MAIN(WriteValue) { ...; return 0; }   // at namespace scope
//   EXPECT_EQ(0, kelvo::testing::RunChild("WriteValue", {"arg"}));
// The child's main gets its arguments after the name, argv[0] being the name.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace kelvo::testing {

void SetUpProcessEnvironment();
// Fresh folders and strict message boxes before each test (main() installs it).
void InstallPerTestFolders();

const std::string& TempRoot();
std::string ConfigHome();
std::string UserFolder();  // ConfigHome() + "/kelvo92/"
std::string WorkDir();
// A new empty folder under the root named after `hint`; returns its path.
std::string MakeTempDir(const std::string& hint);
// The repository's root (KELVO_SOURCE_DIR), for golden files and data sources.
std::string SourceDir();
// The folder of the running test executable (the build's bin folder), with a trailing '/'.
std::string ProgramFolder();

using ProcessHook = void (*)(int& argc, char** argv);
class ProcessHookRegistration {
 public:
  explicit ProcessHookRegistration(ProcessHook hook, int order = 0);
};
void RunProcessHooks(int& argc, char** argv);

using ChildMain = int (*)(int argc, char** argv);
class ChildMainRegistration {
 public:
  ChildMainRegistration(const char* name, ChildMain main);
};
// Runs the named child in a new process of this executable and waits for it;
// returns its exit status, or -1 when it could not run or died of a signal.
int RunChild(const std::string& name, const std::vector<std::string>& args = {});
// The same without waiting: the child's process id (-1 when it could not
// start), for a test that acts on the running child (signals it) and then
// waits for it with WaitChild, which gives the raw wait status.
int StartChild(const std::string& name, const std::vector<std::string>& args = {});
int WaitChild(int pid);
// Called by main(): when argv names a child, runs it and returns true with its status.
bool RunChildIfAsked(int argc, char** argv, int& status);

}  // namespace kelvo::testing

#define KELVO_CHILD_MAIN(name)                                                               \
  static int KelvoChildMain_##name(int argc, char** argv);                                   \
  static ::kelvo::testing::ChildMainRegistration kelvoChildMainRegistration_##name(#name,    \
                                                                                 &KelvoChildMain_##name); \
  static int KelvoChildMain_##name([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
