#include "platform/base/keyfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/base/paths.h"

namespace {

constexpr char kKeyText[] = "KELVO key";

bool SameInode(int fd, const std::string& osPath) {
  struct stat held, named;
  return ::fstat(fd, &held) == 0 && ::stat(osPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// Opens the key file at osPath and tries its flock. Held: someone has it.
// Stale: this process now holds it (fd). Free: no such file, or the holder
// deleted it while we looked.
KeyState TryLockExisting(const std::string& osPath, int& fd) {
  fd = ::open(osPath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0 && errno == EACCES) fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? KeyState::Free : KeyState::Held;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return KeyState::Held;  // not a key file we may take
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    fd = -1;
    return KeyState::Held;
  }
  // Between our open and our flock the holder may have let go and deleted it.
  if (!SameInode(fd, osPath)) {
    ::close(fd);
    fd = -1;
    return KeyState::Free;
  }
  return KeyState::Stale;
}

// A new key file, born locked: written under a unique name with the flock
// taken, then linked to its name, which fails when the name exists. No other
// program ever sees it unlocked.
int CreateLocked(const std::string& osPath) {
  size_t slash = osPath.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : osPath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? osPath : osPath.substr(slash + 1);
  std::string temp = folder + "." + name + ".newXXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  ::fchmod(fd, 0666 & ~[] {
    mode_t m = ::umask(0);
    ::umask(m);
    return m;
  }());
  bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  // only the file's existence and lock count: a short write still holds the table
  ok = ok && ::write(fd, kKeyText, sizeof kKeyText - 1) >= 0;
  int err = 0;
  if (ok && ::link(temp.c_str(), osPath.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  ::unlink(temp.c_str());
  if (!ok) {
    ::close(fd);
    errno = err ? err : EIO;
    return -1;
  }
  return fd;
}

}  // namespace

CString KeyPathOf(LPCTSTR tablePath) {
  char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath(tablePath, drive, dir, fname, ext);
  char path[_MAX_PATH * 2];
  _makepath(path, drive, dir, fname, ".key");
  return CString(path);
}

KeyState ProbeKeyFile(LPCTSTR keyPath) {
  int fd = -1;
  KeyState state = TryLockExisting(OsPath(keyPath), fd);
  if (fd >= 0) ::close(fd);  // a look only: the flock goes with it
  return state;
}

BOOL CKeyFile::Acquire(LPCTSTR keyPath, bool* tookOver) {
  Release();
  if (tookOver) *tookOver = false;
  std::string os = OsPath(keyPath);
  // A few rounds: the file may come and go between the steps.
  for (int round = 0; round < 4; ++round) {
    int fd = CreateLocked(os);
    if (fd >= 0) {
      m_fd = fd;
      m_path = keyPath;
      return TRUE;
    }
    if (errno != EEXIST) {
      SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
      return FALSE;
    }
    switch (TryLockExisting(os, fd)) {
      case KeyState::Stale:
        m_fd = fd;
        m_path = keyPath;
        if (tookOver) *tookOver = true;
        return TRUE;
      case KeyState::Held:
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
      case KeyState::Free:
        break;
    }
  }
  SetLastError(ERROR_SHARING_VIOLATION);
  return FALSE;
}

void CKeyFile::Release() {
  if (m_fd < 0) return;
  // Deleted while still locked, so no one takes the file for stale meanwhile.
  std::string os = OsPath(m_path);
  if (SameInode(m_fd, os)) ::unlink(os.c_str());
  ::close(m_fd);
  m_fd = -1;
  m_path.Empty();
}
