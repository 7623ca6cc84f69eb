#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "platform/base/winfile.h"

#undef fopen

namespace {

struct Mode {
  int flags = 0;
  bool text = true;
  bool append = false;
  bool valid = false;
};

Mode ParseMode(const char* mode) {
  Mode m;
  if (!mode) return m;
  bool plus = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r': m.flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': m.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': m.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; m.append = true; break;
    default: return m;
  }
  for (const char* p = mode + 1; *p; ++p) {
    if (*p == 'b') m.text = false;
    if (*p == 't') m.text = true;
  }
  m.valid = true;
  return m;
}

// A text-mode stream over a descriptor. Positions seen by the caller (ftell,
// fseek) count translated characters; `raw` is where the next byte lies in the file.
struct TextStream {
  int fd;
  bool append;
  off_t raw = 0;
  off_t logical = 0;
  bool atCtrlZ = false;
  FILE* file = nullptr;
};

ssize_t ReadAt(int fd, char* buf, size_t n, off_t at) {
  for (;;) {
    ssize_t r = ::pread(fd, buf, n, at);
    if (r >= 0 || errno != EINTR) return r;
  }
}

ssize_t TextRead(void* cookie, char* out, size_t size) {
  TextStream* s = static_cast<TextStream*>(cookie);
  if (s->atCtrlZ || size == 0) return 0;
  std::vector<char> raw(size);
  ssize_t got = ReadAt(s->fd, raw.data(), size, s->raw);
  if (got <= 0) return got;
  size_t n = static_cast<size_t>(got);
  size_t in = 0, produced = 0;
  while (in < n) {
    char c = raw[in];
    if (c == '\x1A') {
      s->atCtrlZ = true;
      break;
    }
    if (c == '\r') {
      char next = 0;
      bool haveNext = false;
      if (in + 1 < n) {
        next = raw[in + 1];
        haveNext = true;
      } else if (ReadAt(s->fd, &next, 1, s->raw + static_cast<off_t>(n)) == 1) {
        haveNext = true;
      }
      if (haveNext && next == '\n') {
        out[produced++] = '\n';
        in += 2;
        continue;
      }
    }
    out[produced++] = c;
    ++in;
  }
  s->raw += static_cast<off_t>(in);
  s->logical += static_cast<off_t>(produced);
  return static_cast<ssize_t>(produced);
}

bool WriteAll(int fd, const char* data, size_t n, off_t* at) {
  while (n > 0) {
    ssize_t w = at ? ::pwrite(fd, data, n, *at) : ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<size_t>(w);
    if (at) *at += w;
  }
  return true;
}

ssize_t TextWrite(void* cookie, const char* data, size_t size) {
  TextStream* s = static_cast<TextStream*>(cookie);
  std::string raw;
  raw.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') raw += '\r';
    raw += data[i];
  }
  if (s->append) {
    if (!WriteAll(s->fd, raw.data(), raw.size(), nullptr)) return -1;
    s->raw = ::lseek(s->fd, 0, SEEK_END);
  } else {
    if (!WriteAll(s->fd, raw.data(), raw.size(), &s->raw)) return -1;
  }
  s->logical += static_cast<off_t>(size);
#ifdef __GLIBC__
  // glibc keeps the position of a stream in _offset and advances it after a
  // read, but not after a write through a cookie; a later fseek(f, n, SEEK_CUR)
  // would start from where the write began. Keep it where the write ended.
  if (s->file && !s->append) s->file->_offset = s->logical;
#endif
  return static_cast<ssize_t>(size);
}

// Moves to a translated position by reading from the start of the file.
bool SeekLogical(TextStream* s, off_t target) {
  s->raw = 0;
  s->logical = 0;
  s->atCtrlZ = false;
  char buf[4096];
  while (s->logical < target) {
    size_t want = static_cast<size_t>(std::min<off_t>(target - s->logical, sizeof buf));
    ssize_t got = TextRead(s, buf, want);
    if (got < 0) return false;
    if (got == 0) break;  // beyond the end: stay at the end
  }
  return true;
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
  TextStream* s = static_cast<TextStream*>(cookie);
  off_t target;
  switch (whence) {
    case SEEK_SET: target = *offset; break;
    case SEEK_CUR:
      if (*offset == 0) {
        *offset = s->logical;
        return 0;
      }
      target = s->logical + *offset;
      break;
    case SEEK_END: {
      if (!SeekLogical(s, static_cast<off_t>(1) << 62)) return -1;
      s->raw = ::lseek(s->fd, 0, SEEK_END);  // past a Ctrl+Z too
      s->atCtrlZ = false;
      target = s->logical + *offset;
      if (*offset == 0) {
        *offset = s->logical;
        return 0;
      }
      break;
    }
    default: errno = EINVAL; return -1;
  }
  if (target < 0) {
    errno = EINVAL;
    return -1;
  }
  if (target == 0) {
    s->raw = s->logical = 0;
    s->atCtrlZ = false;
  } else if (!SeekLogical(s, target)) {
    return -1;
  }
  *offset = s->logical;
  return 0;
}

int TextClose(void* cookie) {
  TextStream* s = static_cast<TextStream*>(cookie);
  int rc = ::close(s->fd);
  delete s;
  return rc;
}

const char* StdioMode(const Mode& m) {
  int acc = m.flags & O_ACCMODE;
  if (m.append) return acc == O_RDWR ? "a+" : "a";
  if (acc == O_RDWR) return "r+";
  return acc == O_WRONLY ? "w" : "r";
}

}  // namespace

FILE* win_fdopen(int fd, const char* mode) {
  Mode m = ParseMode(mode);
  if (!m.valid || fd < 0) {
    errno = EINVAL;
    return nullptr;
  }
  if (!m.text) return ::fdopen(fd, StdioMode(m));
  TextStream* s = new TextStream{fd, m.append};
  cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
  FILE* f = ::fopencookie(s, StdioMode(m), io);
  if (!f)
    delete s;
  else
    s->file = f;
  return f;
}

FILE* win_fopen_os(const char* osPath, const char* mode) {
  Mode m = ParseMode(mode);
  if (!m.valid || !osPath) {
    errno = EINVAL;
    return nullptr;
  }
  int fd = ::open(osPath, m.flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return nullptr;
  }
  FILE* f = win_fdopen(fd, mode);
  if (!f) {
    int err = errno;
    ::close(fd);
    errno = err;
  }
  return f;
}

FILE* win_fopen(const char* path, const char* mode) {
  if (!path) {
    errno = EINVAL;
    return nullptr;
  }
  return win_fopen_os(OsPath(path).c_str(), mode);
}
