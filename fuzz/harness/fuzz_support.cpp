#include "fuzz/harness/fuzz_support.h"

#include <fcntl.h>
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

QuietMessageBoxes::QuietMessageBoxes() {
  m_previous = SetMessageBoxService([this](const MessageBoxRequest& box) {
    ++m_shown;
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
