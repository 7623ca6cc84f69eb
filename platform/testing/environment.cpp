#include "platform/testing/environment.h"

#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/testing/msgbox_script.h"

extern char** environ;

namespace kelvo::testing {
namespace {

const char kRootVariable[] = "KELVO_TEST_ROOT";
const char kChildFlag[] = "--kelvo-child=";

struct Env {
  std::string root;
  std::string configHome;
  std::string workDir;
  bool owner = false;
  pid_t ownerPid = 0;
  int testCount = 0;
  int tempCount = 0;
};

Env& GetEnv() {
  static Env* env = new Env;  // outlives every static object that may use it
  return *env;
}

std::vector<std::pair<int, ProcessHook>>& Hooks() {
  static auto* hooks = new std::vector<std::pair<int, ProcessHook>>;
  return *hooks;
}

std::map<std::string, ChildMain>& Children() {
  static auto* children = new std::map<std::string, ChildMain>;
  return *children;
}

void MakeDir(const std::string& path) { ::mkdir(path.c_str(), 0700); }

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

void RemoveRoot() {
  Env& env = GetEnv();
  if (!env.owner || env.ownerPid != ::getpid() || env.root.empty()) return;
  const char* keep = std::getenv("KELVO_KEEP_TEST_FILES");
  if (keep && *keep && std::strcmp(keep, "0") != 0) return;
  if (::chdir("/") != 0) return;
  ::nftw(env.root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Points the per-test variables at folder/config and folder/work and enters work.
void UseFolders(const std::string& folder) {
  Env& env = GetEnv();
  MakeDir(folder);
  env.configHome = folder + "/config";
  env.workDir = folder + "/work";
  MakeDir(env.configHome);
  MakeDir(env.workDir);
  ::setenv("XDG_CONFIG_HOME", env.configHome.c_str(), 1);
  if (::chdir(env.workDir.c_str()) != 0) std::abort();
}

class PerTestFolders : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Env& env = GetEnv();
    UseFolders(env.root + "/t" + std::to_string(++env.testCount));
    InstallStrictMessageBoxes();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (::chdir(GetEnv().root.c_str()) != 0) std::abort();
  }
};

std::string SelfExe() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

}  // namespace

void SetUpProcessEnvironment() {
  Env& env = GetEnv();
  if (!env.root.empty()) return;
  const char* inherited = std::getenv(kRootVariable);
  struct stat st;
  if (inherited && *inherited && ::stat(inherited, &st) == 0 && S_ISDIR(st.st_mode)) {
    // A child of a test: it shares its parent's folders.
    env.root = inherited;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    env.configHome = config ? config : env.root + "/config";
    char cwd[4096];
    env.workDir = ::getcwd(cwd, sizeof cwd) ? cwd : env.root;
    return;
  }
  std::string base = "/tmp";
  const char* tmp = std::getenv("TMPDIR");
  if (tmp && tmp[0] == '/' && std::all_of(tmp, tmp + std::strlen(tmp), [](char c) { return c > 32 && c < 127; }))
    base = tmp;
  std::string pattern = base + "/kelvo-test-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("kelvo test environment: mkdtemp");
    std::abort();
  }
  env.root = pattern;
  env.owner = true;
  env.ownerPid = ::getpid();
  std::atexit(RemoveRoot);
  ::setenv(kRootVariable, env.root.c_str(), 1);
  for (const char* sub : {"home", "data", "cache", "tmp"}) MakeDir(env.root + "/" + sub);
  ::setenv("HOME", (env.root + "/home").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (env.root + "/data").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (env.root + "/cache").c_str(), 1);
  ::setenv("TMPDIR", (env.root + "/tmp").c_str(), 1);
  // Qt wants a private runtime folder and warns on every start without one
  // (the build lists every test program's cases, so the warnings filled it).
  std::string runtime = env.root + "/runtime";
  ::mkdir(runtime.c_str(), 0700);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // The same conventions on every machine: the user's locale is plain C
  // (a test that wants a Czech user sets LC_ALL itself), and Qt draws offscreen.
  for (const char* v : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_TIME", "LC_CTYPE", "LC_COLLATE", "LANGUAGE"})
    ::unsetenv(v);
  ::setenv("LANG", "C.UTF-8", 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  UseFolders(env.root + "/process");
}

void InstallPerTestFolders() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestFolders);
}

const std::string& TempRoot() { return GetEnv().root; }
std::string ConfigHome() { return GetEnv().configHome; }
std::string UserFolder() { return GetEnv().configHome + "/kelvo92/"; }
std::string WorkDir() { return GetEnv().workDir; }

std::string MakeTempDir(const std::string& hint) {
  Env& env = GetEnv();
  std::string path = env.root + "/" + hint + "." + std::to_string(::getpid()) + "." + std::to_string(++env.tempCount);
  MakeDir(path);
  return path;
}

std::string SourceDir() {
  const char* dir = std::getenv("KELVO_SOURCE_DIR");
  if (dir && *dir) return dir;
#ifdef KELVO_DEFAULT_SOURCE_DIR
  return KELVO_DEFAULT_SOURCE_DIR;
#else
  return ".";
#endif
}

std::string ProgramFolder() {
  std::string exe = SelfExe();
  return exe.substr(0, exe.find_last_of('/') + 1);
}

ProcessHookRegistration::ProcessHookRegistration(ProcessHook hook, int order) { Hooks().emplace_back(order, hook); }

void RunProcessHooks(int& argc, char** argv) {
  auto hooks = Hooks();
  std::stable_sort(hooks.begin(), hooks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& h : hooks) h.second(argc, argv);
}

ChildMainRegistration::ChildMainRegistration(const char* name, ChildMain main) { Children()[name] = main; }

int StartChild(const std::string& name, const std::vector<std::string>& args) {
  std::string exe = SelfExe();
  std::vector<std::string> storage;
  storage.push_back(exe);
  storage.push_back(kChildFlag + name);
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  pid_t pid;
  if (::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int WaitChild(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int RunChild(const std::string& name, const std::vector<std::string>& args) {
  const int pid = StartChild(name, args);
  if (pid < 0) return -1;
  const int status = WaitChild(pid);
  return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool RunChildIfAsked(int argc, char** argv, int& status) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kChildFlag, std::strlen(kChildFlag)) != 0) continue;
    std::string name = argv[i] + std::strlen(kChildFlag);
    auto it = Children().find(name);
    if (it == Children().end()) {
      std::fprintf(stderr, "no child main named %s\n", name.c_str());
      status = 127;
      return true;
    }
    std::vector<char*> childArgv;
    childArgv.push_back(argv[i] + std::strlen(kChildFlag));
    for (int k = i + 1; k < argc; ++k) childArgv.push_back(argv[k]);
    childArgv.push_back(nullptr);
    status = it->second(static_cast<int>(childArgv.size()) - 1, childArgv.data());
    return true;
  }
  return false;
}

}  // namespace kelvo::testing
