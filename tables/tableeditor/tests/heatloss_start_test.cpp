// The heat-loss program's table commands start the real table editor: a
// process of its own, offscreen, that opens the table it was given.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "dbf/tests/table_files.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/tests/app_test_support.h"
#include "platform/testing/environment.h"

namespace {

// The process whose first argument is the table, started from the editor's
// program file; 0 when there is none.
pid_t EditorProcess(const std::string& program, const std::string& table) {
  char real[4096];
  ssize_t n = readlink(program.c_str(), real, sizeof real - 1);
  std::string target = n > 0 ? std::string(real, (size_t)n) : program;
  DIR* proc = opendir("/proc");
  if (!proc) return 0;
  pid_t found = 0;
  while (dirent* e = readdir(proc)) {
    pid_t pid = (pid_t)atoi(e->d_name);
    if (pid <= 0) continue;
    std::ifstream cmd("/proc/" + std::string(e->d_name) + "/cmdline", std::ios::binary);
    std::string args((std::istreambuf_iterator<char>(cmd)), std::istreambuf_iterator<char>());
    size_t end0 = args.find('\0');
    if (end0 == std::string::npos) continue;
    std::string arg0 = args.substr(0, end0);
    std::string arg1 = args.substr(end0 + 1, args.find('\0', end0 + 1) - end0 - 1);
    if (arg1 == table && (arg0 == program || arg0 == target)) {
      found = pid;
      break;
    }
  }
  closedir(proc);
  return found;
}

// Alive and not yet a zombie waiting for its parent.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

class SornStartTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Spust();
  }
};

TEST_F(SornStartTest, TheTableCommandStartsTheRealEditorOnItsTable) {
  const std::string data = DataDir;
  ASSERT_EQ(0, std::system(("mkdir -p '" + data + "'").c_str()));
  const std::string table = data + "Hyko_Te.Cz.dbf";
  dbftest::RawTable t;
  t.fields = {{"MISTO", 'C', 20, 0}, {"TE", 'N', 4, 0}};
  t.records = {std::string(" ") + "Praha               " + " -12"};
  std::ofstream(table, std::ios::binary) << dbftest::table_bytes(t);
  const std::string editor = data + "Sorn_Cz";
  std::remove(editor.c_str());
  ASSERT_EQ(0, symlink(SORN_PROGRAM, editor.c_str())) << editor << ": " << std::strerror(errno);

  ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_TAB_TE));
  // the editor holds the table's lock once it has opened it
  const std::string lock = data + "Hyko_Te.Cz.key";
  for (int i = 0; i < 100 && access(lock.c_str(), F_OK) != 0; ++i) usleep(100000);
  EXPECT_EQ(0, access(lock.c_str(), F_OK)) << "the editor did not open " << table;
  pid_t pid = EditorProcess(editor, table);
  ASSERT_NE(0, pid) << "no editor process on " << table;
  kill(pid, SIGTERM);
  for (int i = 0; i < 50 && Running(pid); ++i) usleep(100000);
  EXPECT_FALSE(Running(pid));
}

}  // namespace
