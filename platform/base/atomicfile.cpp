#include "platform/base/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/paths.h"
#include "platform/base/winfile.h"

namespace {

constexpr char kTempMark[] = ".tmp";
constexpr size_t kTempRandom = 6;  // the XXXXXX of mkostemp

std::string FolderOf(const std::string& target) {
  size_t slash = target.find_last_of('/');
  return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

std::string NameOf(const std::string& target) {
  size_t slash = target.find_last_of('/');
  return slash == std::string::npos ? target : target.substr(slash + 1);
}

// A fresh temporary beside the target (same folder, so rename stays on one
// file system). It is held under an exclusive flock for as long as its writer
// lives, which tells the temporaries of a save still running from those a
// killed save left behind.
int MakeTemp(const std::string& target, std::string& temp) {
  temp = FolderOf(target) + "." + NameOf(target) + kTempMark + std::string(kTempRandom, 'X');
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    temp.clear();
    return fd;
  }
  ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// What the replaced file keeps: its mode and its group. A target this user
// may not write is refused, as an ordinary write into it would be: renaming
// over it needs only the folder's rights and would quietly replace a
// read-only file.
struct Target {
  bool exists = false;
  int mode = 0;
  gid_t group = 0;
};

bool InspectTarget(const std::string& target, int mode, Target& out) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) {
    if (::access(target.c_str(), W_OK) != 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      errno = EACCES;
      return false;
    }
    out.exists = true;
    out.mode = st.st_mode & 07777;
    out.group = st.st_gid;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    out.mode = 0666 & ~mask;
  }
  if (mode >= 0) out.mode = mode;
  return true;
}

// Partial temporaries of the same target that no living writer holds: a save
// killed between its create and its rename.
void RemoveAbandonedTemps(const std::string& target) {
  std::string folder = FolderOf(target);
  std::string prefix = "." + NameOf(target) + kTempMark;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (dirent* e = ::readdir(dir)) {
    const char* name = e->d_name;
    if (std::strlen(name) != prefix.size() + kTempRandom || std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
      continue;
    std::string path = folder + name;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(dir);
}

bool SyncAndRename(int fd, const std::string& temp, const std::string& target, const Target& keep) {
  int mode = keep.mode;
  // A group this user cannot give the file would leave set-group-ID on the wrong group.
  if (keep.exists && ::fchown(fd, static_cast<uid_t>(-1), keep.group) != 0) mode &= ~(S_ISUID | S_ISGID);
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return false;
  if (::fsync(fd) != 0) return false;
  if (::rename(temp.c_str(), target.c_str()) != 0) return false;
  std::string folder = FolderOf(target);
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  RemoveAbandonedTemps(target);
  return true;
}

}  // namespace

BOOL AtomicWriteOsFile(const std::string& osPath, const void* data, size_t size, int mode) {
  Target keep;
  if (!InspectTarget(osPath, mode, keep)) return FALSE;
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
  ok = ok && SyncAndRename(fd, temp, osPath, keep);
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

FileStamp StampOfOsFile(const std::string& osPath) {
  FileStamp stamp;
  struct stat st;
  if (::stat(osPath.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<long long>(st.st_size);
  stamp.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.device = static_cast<unsigned long long>(st.st_dev);
  stamp.inode = static_cast<unsigned long long>(st.st_ino);
  return stamp;
}

FileStamp StampOfFile(LPCTSTR path) { return StampOfOsFile(OsPath(path)); }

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
  Target keep;
  if (!InspectTarget(m_target, -1, keep)) return nullptr;
  m_mode = keep.mode;
  m_group = keep.exists ? static_cast<long>(keep.group) : -1;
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
  Target keep;
  keep.exists = m_group >= 0;
  keep.mode = m_mode;
  keep.group = static_cast<gid_t>(m_group);
  ok = ok && m_syncFd >= 0 && SyncAndRename(m_syncFd, m_temp, m_target, keep);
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
