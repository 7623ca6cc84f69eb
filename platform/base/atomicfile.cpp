#include "platform/base/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/paths.h"
#include "platform/base/winfile.h"

namespace {

// A fresh temporary beside the target (same folder, so rename stays on one file system).
int MakeTemp(const std::string& target, std::string& temp) {
  size_t slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  temp = folder + "." + name + ".tmpXXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) temp.clear();
  return fd;
}

int TargetMode(const std::string& target, int mode) {
  if (mode >= 0) return mode;
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool SyncAndRename(int fd, const std::string& temp, const std::string& target, int mode) {
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return false;
  if (::fsync(fd) != 0) return false;
  if (::rename(temp.c_str(), target.c_str()) != 0) return false;
  size_t slash = target.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

BOOL AtomicWriteOsFile(const std::string& osPath, const void* data, size_t size, int mode) {
  std::string temp;
  int fd = MakeTemp(osPath, temp);
  if (fd < 0) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  ok = ok && SyncAndRename(fd, temp, osPath, TargetMode(osPath, mode));
  ::close(fd);
  if (!ok) {
    ::unlink(temp.c_str());
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

WholeFileRead ReadWholeOsFile(const std::string& osPath, std::string& bytes, struct stat* st) {
  bytes.clear();
  int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? WholeFileRead::Missing : WholeFileRead::Failed;
  if (st && ::fstat(fd, st) != 0) {
    ::close(fd);
    return WholeFileRead::Failed;
  }
  char buf[16384];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) != 0) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (n < 0) {
    bytes.clear();
    return WholeFileRead::Failed;
  }
  return WholeFileRead::Read;
}

BOOL WriteFileAtomically(LPCTSTR path, const void* data, size_t size) {
  return AtomicWriteOsFile(OsPath(path), data, size);
}

CAtomicFile::~CAtomicFile() { Abandon(); }

FILE* CAtomicFile::Open(LPCTSTR path, const char* mode) {
  Abandon();
  if (!mode || (mode[0] != 'w')) {
    errno = EINVAL;
    return nullptr;
  }
  m_target = OsPath(path);
  m_mode = TargetMode(m_target, -1);
  int fd = MakeTemp(m_target, m_temp);
  if (fd < 0) return nullptr;
  m_syncFd = ::dup(fd);
  m_file = win_fdopen(fd, mode);
  if (!m_file) {
    ::close(fd);
    Abandon();
  }
  return m_file;
}

BOOL CAtomicFile::Commit() {
  if (!m_file) return FALSE;
  bool ok = std::fflush(m_file) == 0 && !std::ferror(m_file);
  ok = (std::fclose(m_file) == 0) && ok;
  m_file = nullptr;
  ok = ok && m_syncFd >= 0 && SyncAndRename(m_syncFd, m_temp, m_target, m_mode);
  if (ok) m_temp.clear();
  Abandon();
  return ok;
}

void CAtomicFile::Abandon() {
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
  }
  if (m_syncFd >= 0) {
    ::close(m_syncFd);
    m_syncFd = -1;
  }
  if (!m_temp.empty()) {
    ::unlink(m_temp.c_str());
    m_temp.clear();
  }
}
