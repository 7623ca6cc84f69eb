#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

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

// A text-mode stream over a descriptor, under the C library's FILE buffer.
// Positions seen by the caller (ftell, fseek) count translated characters, so
// that the buffer's own arithmetic (position less what is still unread, plus
// what is not yet written) stays exact; `raw` is where the next byte lies in
// the file. Pairs of (translated, raw) positions met on the way are kept, a
// few per stretch of the file, so a seek starts from the nearest one below
// its target instead of from the start of the file.
class TextStream {
 public:
  TextStream(int fd, bool append) : m_fd(fd), m_append(append) { m_marks[0] = 0; }
  int Close() { return ::close(m_fd); }

  ssize_t Read(char* out, size_t size) {
    if (!Resolve()) return -1;
    // The first read after a seek gives one character. A seek by the C
    // library reads ahead from a block's start; a short read makes it seek
    // on to its target instead and leave its buffer empty. With unread
    // characters in the buffer a later write would first seek back over
    // them, and the library would then take the place the write began for
    // the place it ended.
    if (m_afterSeek) {
      m_afterSeek = false;
      size = std::min<size_t>(size, 1);
    }
    return Translate(out, size);
  }

  ssize_t Write(const char* data, size_t size) {
    std::string raw;
    raw.reserve(size + size / 8);
    for (size_t i = 0; i < size; ++i) {
      if (data[i] == '\n') raw += '\r';
      raw += data[i];
    }
    m_bufferLength = 0;  // what it held may be overwritten
    if (m_append) {
      if (!WriteAll(raw.data(), raw.size(), nullptr)) return -1;
      // Where the stream now stands is found when it is asked for.
      m_unknown = true;
      return static_cast<ssize_t>(size);
    }
    if (!Resolve()) return -1;
    // The pairs past the start of the write may no longer match the bytes.
    while (m_marks.size() > 1 && std::prev(m_marks.end())->second > m_raw) m_marks.erase(std::prev(m_marks.end()));
    off_t at = m_raw;
    if (!WriteAll(raw.data(), raw.size(), &at)) return -1;
    m_raw = at;
    m_logical += static_cast<off_t>(size);
    return static_cast<ssize_t>(size);
  }

  int Seek(off64_t* offset, int whence) {
    if (!Resolve()) return -1;
    m_afterSeek = true;
    off_t target;
    switch (whence) {
      case SEEK_SET: target = *offset; break;
      case SEEK_CUR: target = m_logical + *offset; break;
      case SEEK_END:
        if (!ToEnd()) return -1;
        target = m_logical + *offset;
        break;
      default: errno = EINVAL; return -1;
    }
    if (target < 0) {
      errno = EINVAL;
      return -1;
    }
    if (target != m_logical && !MoveTo(target)) return -1;
    *offset = m_logical;
    return 0;
  }

 private:
  static constexpr int kEnd = -1, kError = -2;
  static constexpr off_t kMarkEvery = 1024;
  static constexpr size_t kBufferSize = 16384;

  // The byte at a file position (through a read-ahead buffer), kEnd past the end.
  int ByteAt(off_t pos) {
    if (pos < m_bufferAt || pos >= m_bufferAt + static_cast<off_t>(m_bufferLength)) {
      m_bufferAt = pos;
      m_bufferLength = 0;
      for (;;) {
        ssize_t r = ::pread(m_fd, m_buffer, sizeof m_buffer, pos);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return kError;
        m_bufferLength = static_cast<size_t>(r);
        break;
      }
      if (m_bufferLength == 0) return kEnd;
    }
    return static_cast<unsigned char>(m_buffer[pos - m_bufferAt]);
  }

  // Up to n translated characters from here into out (or past them, for a
  // null out); stops at the end of the file or at a Ctrl+Z, which ends a
  // text file. The count, or -1 after a read error with nothing done.
  ssize_t Translate(char* out, size_t n) {
    size_t done = 0;
    while (done < n) {
      // Within the buffer, with the byte after a CR at hand.
      off_t in = m_raw - m_bufferAt;
      if (in >= 0 && in + 1 < static_cast<off_t>(m_bufferLength)) {
        const char* p = m_buffer + in;
        const char* last = m_buffer + m_bufferLength - 1;
        bool stop = false;
        while (done < n && p < last) {
          char c = *p;
          if (c == '\x1A') {
            stop = true;
            break;
          }
          if (c == '\r' && p[1] == '\n') {
            c = '\n';
            ++p;
          }
          ++p;
          if (out) out[done] = c;
          ++done;
          if (++m_logical % kMarkEvery == 0) m_marks.emplace(m_logical, m_bufferAt + (p - m_buffer));
        }
        m_raw = m_bufferAt + (p - m_buffer);
        if (stop) break;
        continue;
      }
      // At the buffer's edge: one character the slow way.
      int c = ByteAt(m_raw);
      if (c == kError) return done ? static_cast<ssize_t>(done) : -1;
      if (c == kEnd || c == 0x1A) break;
      off_t used = 1;
      if (c == '\r') {
        int next = ByteAt(m_raw + 1);
        if (next == kError) return done ? static_cast<ssize_t>(done) : -1;
        if (next == '\n') {
          c = '\n';
          used = 2;
        }
      }
      m_raw += used;
      if (out) out[done] = static_cast<char>(c);
      ++done;
      if (++m_logical % kMarkEvery == 0) m_marks.emplace(m_logical, m_raw);
    }
    return static_cast<ssize_t>(done);
  }

  // To a translated position: forward from here, or from the nearest pair
  // below it. A position past the end stays at the end.
  bool MoveTo(off_t target) {
    if (target < m_logical) {
      auto below = std::prev(m_marks.upper_bound(target));
      m_logical = below->first;
      m_raw = below->second;
    }
    return Translate(nullptr, static_cast<size_t>(target - m_logical)) >= 0;
  }

  // To the end of the text, which for writing is the end of the file, past
  // a Ctrl+Z too.
  bool ToEnd() {
    auto last = std::prev(m_marks.end());
    if (last->first > m_logical) {
      m_logical = last->first;
      m_raw = last->second;
    }
    while (true) {
      ssize_t n = Translate(nullptr, kBufferSize);
      if (n < 0) return false;
      if (n == 0) break;
    }
    off_t end = ::lseek(m_fd, 0, SEEK_END);
    if (end < 0) return false;
    m_raw = end;
    return true;
  }

  // After an appending write the stream stands at the end.
  bool Resolve() {
    if (!m_unknown) return true;
    m_unknown = false;
    return ToEnd();
  }

  bool WriteAll(const char* data, size_t n, off_t* at) {
    while (n > 0) {
      ssize_t w = at ? ::pwrite(m_fd, data, n, *at) : ::write(m_fd, data, n);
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

  int m_fd;
  bool m_append;
  bool m_unknown = false;
  bool m_afterSeek = false;
  off_t m_raw = 0;
  off_t m_logical = 0;
  std::map<off_t, off_t> m_marks;  // translated position -> file position
  char m_buffer[kBufferSize];
  off_t m_bufferAt = 0;
  size_t m_bufferLength = 0;
};

ssize_t TextRead(void* cookie, char* out, size_t size) { return static_cast<TextStream*>(cookie)->Read(out, size); }

ssize_t TextWrite(void* cookie, const char* data, size_t size) {
  // The C library takes a short count for an error.
  ssize_t n = static_cast<TextStream*>(cookie)->Write(data, size);
  return n < 0 ? 0 : n;
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
  return static_cast<TextStream*>(cookie)->Seek(offset, whence);
}

int TextClose(void* cookie) {
  TextStream* s = static_cast<TextStream*>(cookie);
  int rc = s->Close();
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
  TextStream* s = new TextStream(fd, m.append);
  cookie_io_functions_t io{TextRead, TextWrite, TextSeek, TextClose};
  FILE* f = ::fopencookie(s, StdioMode(m), io);
  if (!f) delete s;  // the descriptor stays the caller's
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
