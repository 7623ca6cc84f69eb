// Replacing a whole file so that a failure never leaves half of it: the new
// content goes to a temporary file in the same folder, is flushed to disk and
// renamed over the old file; on any failure the temporary is removed and the
// old file stays as it was.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// path is cp1250 (an existing file is found without regard to case). New files get
// mode 0666 less the umask; a replaced file keeps its mode and group. A file this
// user may not write is not replaced (ERROR_ACCESS_DENIED). A successful write
// removes the temporaries an earlier, killed write of the same file left.
BOOL WriteFileAtomically(LPCTSTR path, const void* data, size_t size);
// The same for a path already in the system's form (UTF-8); mode < 0 keeps the old file's mode.
BOOL AtomicWriteOsFile(const std::string& osPath, const void* data, size_t size, int mode = -1);

// The whole of a file that such writes replace, on a path in the system's
// form. Missing is "no such file": a settings file not made yet reads as
// empty. Failed is any other failure (a file that cannot be read, a folder in
// its place): it is no empty file, and a writer must not write over it.
enum class WholeFileRead { Read, Missing, Failed };
// st, when given, gets the status of the file read.
WholeFileRead ReadWholeOsFile(const std::string& osPath, std::string& bytes, struct stat* st = nullptr);

// What tells that a file is still the one read earlier. A writer that
// rewrites a file it read (a table, loaded and written back later) takes the
// stamp as it reads and compares it just before it writes: another program's
// save in between gives a different stamp (the replacement is a new file, and
// an update in place changes size or time), and writing then would drop what
// that program wrote.
struct FileStamp {
  bool exists = false;
  long long size = 0;
  long long mtimeNs = 0;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOfFile(LPCTSTR path);
FileStamp StampOfOsFile(const std::string& osPath);

// A stream onto the temporary file, for writers that produce a file piece by piece:
//   CAtomicFile out;
//   FILE* f = out.Open(path, "w");   // any writing mode of fopen ("w", "wb", "wt")
//   ... fprintf(f, ...) ...
//   if (!out.Commit()) ...           // flush, sync, rename; FALSE on any failure
// Destroying it without Commit() removes the temporary and leaves the old file.
class CAtomicFile {
 public:
  CAtomicFile() = default;
  CAtomicFile(const CAtomicFile&) = delete;
  CAtomicFile& operator=(const CAtomicFile&) = delete;
  ~CAtomicFile();

  FILE* Open(LPCTSTR path, const char* mode = "w");
  FILE* Stream() const { return m_file; }
  BOOL Commit();
  void Abandon();

 private:
  FILE* m_file = nullptr;
  std::string m_target;
  std::string m_temp;
  int m_mode = -1;
  long m_group = -1;  // the replaced file's group, -1 for a new file
  int m_syncFd = -1;
};
