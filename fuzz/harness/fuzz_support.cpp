#include "fuzz/harness/fuzz_support.h"

#include "platform/base/registry.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fuzz {

namespace {

std::string g_folder;

void RemoveFolder() {
  std::error_code ignored;
  if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ignored);
}

}  // namespace

const std::string& WorkFolder() {
  if (g_folder.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelvo-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("kelvo fuzz: no scratch folder");
      std::abort();
    }
    g_folder = pattern;
    std::filesystem::create_directories(g_folder + "/config");
    ::setenv("XDG_CONFIG_HOME", (g_folder + "/config").c_str(), 1);
    std::atexit(RemoveFolder);
  }
  return g_folder;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) Fail(("cannot write " + path).c_str(), __FILE__, __LINE__);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) Fail(("cannot write " + path).c_str(), __FILE__, __LINE__);
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[16384];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  return bytes;
}

MemoryFile::MemoryFile(const char* name) {
  m_fd = ::memfd_create(name, MFD_CLOEXEC);
  if (m_fd < 0) Fail("no memory file", __FILE__, __LINE__);
  m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile() {
  if (m_fd >= 0) ::close(m_fd);
}

void MemoryFile::Set(std::string_view bytes) {
  if (::ftruncate(m_fd, 0) != 0) Fail("cannot empty the memory file", __FILE__, __LINE__);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) Fail("cannot fill the memory file", __FILE__, __LINE__);
    done += static_cast<size_t>(n);
  }
}

void MemoryFile::LinkAt(const std::string& path) const {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::filesystem::create_symlink(m_path, path, ignored);
  if (ignored) Fail(("cannot link " + path).c_str(), __FILE__, __LINE__);
}

void SetSuiteSetting(const char* name, const std::string& value) {
  WorkFolder();
  HKEY key = NULL;
  if (RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key) != ERROR_SUCCESS)
    Fail("no settings key", __FILE__, __LINE__);
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), (DWORD)value.size() + 1);
  RegCloseKey(key);
}

std::vector<std::string> SplitInput(const uint8_t* data, size_t size, int count) {
  static const std::string_view kSeparator = "\n--\n";
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  for (int i = 0; i < count; ++i) {
    size_t at = i + 1 < count ? rest.find(kSeparator) : std::string_view::npos;
    if (at == std::string_view::npos) {
      parts.emplace_back(rest);
      rest = {};
    } else {
      parts.emplace_back(rest.substr(0, at));
      rest.remove_prefix(at + kSeparator.size());
    }
  }
  return parts;
}

QuietMessageBoxes::QuietMessageBoxes() {
  static const bool show = std::getenv("KELVO_FUZZ_SHOW_BOXES") != nullptr;
  m_previous = SetMessageBoxService([this](const MessageBoxRequest& box) {
    ++m_shown;
    if (show) std::fprintf(stderr, "box \"%s\": %s\n", box.caption.GetString(), box.text.GetString());
    return DefaultMessageBoxAnswer(box.flags);
  });
}

QuietMessageBoxes::~QuietMessageBoxes() { SetMessageBoxService(m_previous); }

namespace {
bool g_showUnmended = false;
bool g_everyThroughFiles = false;
}  // namespace

bool ThroughFiles(const uint8_t* data, size_t size) {
  if (g_everyThroughFiles) return true;
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
  return hash % 16 == 0;
}

void TakeEveryInputThroughFiles(bool every) { g_everyThroughFiles = every; }

std::string TextModeView(std::string_view raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\x1A') break;
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    out += raw[i];
  }
  return out;
}

bool SteerAroundUnmended(const char*) { return !g_showUnmended; }
void ShowUnmendedFaults(bool show) { g_showUnmended = show; }

void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "\n==kelvo fuzz== check failed at %s:%d: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
