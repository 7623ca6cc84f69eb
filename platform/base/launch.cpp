#include "platform/base/launch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "platform/base/encoding.h"
#include "platform/base/paths.h"

extern char** environ;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

enum class Found { kProgram, kNotExecutable, kMissing };

Found Probe(const std::string& osPath) {
  struct stat st;
  if (::stat(osPath.c_str(), &st) != 0) return Found::kMissing;
  if (!S_ISREG(st.st_mode) || ::access(osPath.c_str(), X_OK) != 0) return Found::kNotExecutable;
  return Found::kProgram;
}

const char* const kSuitePrograms[] = {"Sorn", "Zavo", "HykoMirto", "DomitekMirto"};

// The file name of a program setting without its folder (either separator) and ".exe".
std::string ProgramBaseName(LPCTSTR name) {
  std::string n(name ? name : "");
  size_t sep = n.find_last_of("/\\");
  if (sep != std::string::npos) n.erase(0, sep + 1);
  if (n.size() > 4 && _stricmp(n.c_str() + n.size() - 4, ".exe") == 0) n.resize(n.size() - 4);
  return n;
}

// The program named by `name`, as a system path; or the Windows error.
UINT FindProgram(const CString& name, std::string& osPath) {
  if (name.IsEmpty()) return ERROR_FILE_NOT_FOUND;
  CString base = name.Find('/') >= 0 ? CString() : GetProgramFolder();
  CString candidates[2] = {base + MapProgramName(name), base + name};
  bool notExecutable = false;
  for (const CString& c : candidates) {
    std::string os = OsPath(c);
    switch (Probe(os)) {
      case Found::kProgram: osPath = os; return 0;
      case Found::kNotExecutable: notExecutable = true; break;
      case Found::kMissing: break;
    }
  }
  if (notExecutable) return ERROR_BAD_FORMAT;
  // A suite program named with the folders of another installation.
  CString suite = SuiteProgramFor(name);
  if (!suite.IsEmpty()) {
    std::string os = OsPath(suite);
    if (Probe(os) == Found::kProgram) {
      osPath = os;
      return 0;
    }
  }
  CString folder = PathFolder(name);
  if (!folder.IsEmpty() && !FolderExists(folder)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

// Starts the program detached; 0 when it runs, else errno. With watchMs the
// program is watched that long; *failedStatus gets the exit status (128 +
// signal) of one that ended with a failure meanwhile, and stays -1 otherwise.
int Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& workDir,
          unsigned watchMs = 0, int* failedStatus = nullptr) {
  if (failedStatus) *failedStatus = -1;
  std::vector<char*> argv;
  std::vector<std::string> storage(args);
  for (std::string& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return rc;
  for (unsigned waited = 0; waited < watchMs; waited += 10) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
      if (code != 0 && failedStatus) *failedStatus = code;
      return 0;
    }
    if (r < 0 && errno != EINTR) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Nobody waits for the program; this only keeps it from lingering as a zombie.
  try {
    std::thread([pid] {
      int status;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the program still runs; it is reaped when we end.
  }
  return 0;
}

std::string FindOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= dirs.size()) {
    size_t end = dirs.find(':', pos);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(pos, end - pos);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + name;
      if (Probe(candidate) == Found::kProgram) return candidate;
    }
    pos = end + 1;
  }
  return {};
}

HINSTANCE Result(ULONG_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

// A document as a desktop handler gets it: the file as it is on disk, with its
// full path (the handler may run in another folder).
std::string DocumentForHandler(const CString& document) {
  std::string what = OsPath(document);
  if (!what.empty() && what[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) what = std::string(cwd) + "/" + what;
  }
  return what;
}

StartFailure FailureOf(UINT error) {
  switch (error) {
    case ERROR_PATH_NOT_FOUND: return StartFailure::kFolderMissing;
    case ERROR_BAD_FORMAT: return StartFailure::kNotExecutable;
    default: return StartFailure::kMissing;
  }
}

}  // namespace

std::vector<CString> SplitCommandLine(LPCTSTR cmdLine) {
  std::vector<CString> out;
  std::string s(cmdLine ? cmdLine : "");
  size_t i = 0, n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  if (i >= n) return out;
  // The program: up to the closing quote, or to the first blank; no escapes.
  std::string program;
  if (s[i] == '"') {
    size_t close = s.find('"', i + 1);
    program = s.substr(i + 1, (close == std::string::npos ? n : close) - i - 1);
    i = close == std::string::npos ? n : close + 1;
  } else {
    while (i < n && !IsBlank(s[i])) program += s[i++];
  }
  out.emplace_back(program.c_str());
  for (;;) {
    while (i < n && IsBlank(s[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n) {
      char c = s[i];
      if (!quoted && IsBlank(c)) break;
      if (c == '\\') {
        size_t k = 0;
        while (i < n && s[i] == '\\') ++k, ++i;
        if (i < n && s[i] == '"') {
          arg.append(k / 2, '\\');
          if (k % 2) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(k, '\\');
        }
        continue;
      }
      if (c == '"') {
        if (quoted && i + 1 < n && s[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
        continue;
      }
      arg += c;
      ++i;
    }
    out.emplace_back(CString(std::string_view(arg)));
  }
  return out;
}

std::vector<CString> ArgumentsFromSystem(int argc, char** argv) {
  std::vector<CString> out;
  for (int i = 0; i < argc; ++i) out.emplace_back(CString(Utf8ToCp1250(argv[i] ? argv[i] : "")));
  return out;
}

CString SuiteProgramFor(LPCTSTR name) {
  const std::string base = ProgramBaseName(name);
  for (const char* program : kSuitePrograms)
    if (_stricmp(base.c_str(), program) == 0) return GetProgramFolder() + program;
  return CString();
}

DesktopProgram DesktopProgramFor(LPCTSTR name) {
  const std::string base = ProgramBaseName(name);
  if (_stricmp(base.c_str(), "winword") == 0) return DesktopProgram::kTextProcessor;
  if (_stricmp(base.c_str(), "excel") == 0) return DesktopProgram::kSpreadsheet;
  return DesktopProgram::kNone;
}

StartResult StartProgram(const std::vector<CString>& args, unsigned watchMs) {
  StartResult result;
  if (args.empty() || args[0].IsEmpty()) {
    result.failure = StartFailure::kMissing;
    return result;
  }
  std::string program;
  std::vector<std::string> argv;
  const DesktopProgram desktop = DesktopProgramFor(args[0]);
  if (desktop != DesktopProgram::kNone) {
    std::string opener = args.size() == 2 ? FindOnPath("xdg-open") : std::string();
    if (!opener.empty()) {
      program = opener;
      argv = {opener, DocumentForHandler(args[1])};
    } else {
      program = FindOnPath("soffice");
      if (program.empty()) program = FindOnPath("libreoffice");
      if (program.empty()) {
        result.failure = StartFailure::kNoDesktopProgram;
        result.program = args.size() == 2 ? "xdg-open" : "soffice";
        return result;
      }
      argv = {program, desktop == DesktopProgram::kTextProcessor ? "--writer" : "--calc"};
      for (size_t i = 1; i < args.size(); ++i)
        argv.push_back(FileExists(args[i]) ? DocumentForHandler(args[i]) : Cp1250ToUtf8(args[i].str()));
    }
  } else {
    if (UINT error = FindProgram(args[0], program)) {
      result.failure = FailureOf(error);
      result.program = args[0];
      return result;
    }
    argv.push_back(program);
    for (size_t i = 1; i < args.size(); ++i) argv.push_back(Cp1250ToUtf8(args[i].str()));
  }
  result.program = CString(Utf8ToCp1250(program));
  int ended = -1;
  int rc = Spawn(program, argv, std::string(), watchMs, &ended);
  if (rc == ENOENT) {
    result.failure = StartFailure::kMissing;
  } else if (rc == EACCES || rc == ENOEXEC) {
    result.failure = StartFailure::kNotExecutable;
  } else if (rc != 0) {
    result.failure = StartFailure::kNoResources;
  } else if (ended >= 0) {
    result.failure = StartFailure::kEndedAtOnce;
    result.exitCode = ended;
  }
  return result;
}

UINT WinExec(LPCSTR cmdLine, UINT) {
  switch (StartProgram(SplitCommandLine(cmdLine)).failure) {
    case StartFailure::kNone:
    case StartFailure::kEndedAtOnce: return 33;
    case StartFailure::kMissing:
    case StartFailure::kNoDesktopProgram: return ERROR_FILE_NOT_FOUND;
    case StartFailure::kFolderMissing: return ERROR_PATH_NOT_FOUND;
    case StartFailure::kNotExecutable: return ERROR_BAD_FORMAT;
    case StartFailure::kNoResources: return 0;
  }
  return 0;
}

HINSTANCE ShellExecute(HWND, LPCTSTR operation, LPCTSTR file, LPCTSTR parameters, LPCTSTR directory, int) {
  if (operation && *operation && _stricmp(operation, "open") != 0) return Result(SE_ERR_NOASSOC);
  CString target(file);
  if (target.IsEmpty()) return Result(SE_ERR_FNF);
  std::string workDir = directory && *directory ? OsPath(directory) : std::string();
  bool url = target.Find("://") > 0 || target.Left(7).CompareNoCase("mailto:") == 0;
  if (!url) {
    std::string program;
    UINT found = FindProgram(target.Find('/') >= 0 ? target : CString("./") + target, program);
    if (found == 0) {
      std::vector<std::string> argv{program};
      std::vector<CString> params = SplitCommandLine(CString("x ") + (parameters ? parameters : ""));
      for (size_t i = 1; i < params.size(); ++i) argv.push_back(Cp1250ToUtf8(params[i].str()));
      return Result(Spawn(program, argv, workDir) == 0 ? 42 : SE_ERR_OOM);
    }
    if (!PathExists(target)) {
      CString folder = PathFolder(target);
      return Result(!folder.IsEmpty() && !FolderExists(folder) ? SE_ERR_PNF : SE_ERR_FNF);
    }
  }
  std::string opener = FindOnPath("xdg-open");
  if (opener.empty()) return Result(SE_ERR_NOASSOC);
  std::string what = url ? Cp1250ToUtf8(target.str()) : DocumentForHandler(target);
  return Result(Spawn(opener, {opener, what}, workDir) == 0 ? 42 : SE_ERR_OOM);
}

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size) {
  std::string path;
  if (!module) {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) path.assign(buf, static_cast<size_t>(n));
  } else {
    link_map* map = nullptr;
    if (::dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) path = map->l_name;
  }
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    if (buffer && size) buffer[0] = '\0';
    return 0;
  }
  std::string cp = Utf8ToCp1250(path);
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (cp.size() >= size) {
    std::memcpy(buffer, cp.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, cp.c_str(), cp.size() + 1);
  return static_cast<DWORD>(cp.size());
}
