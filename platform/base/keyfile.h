// The lock of a table held open by a program: the ".key" file beside the
// table, holding "KELVO key" as the suite has always written it, and an
// exclusive flock on that file for as long as the program holds the table.
// The file alone outlives a program that died; the flock ends with the
// process, so a key file nobody holds locked is known to be stale and may be
// taken over.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

enum class KeyState {
  Free,   // no key file
  Held,   // a living program holds it
  Stale,  // the file is there, the program that made it is gone
};

// The key file of a table: its folder and name with ".key" for the extension.
CString KeyPathOf(LPCTSTR tablePath);

// What the key file at keyPath (cp1250) says now.
KeyState ProbeKeyFile(LPCTSTR keyPath);

class CKeyFile {
 public:
  CKeyFile() = default;
  CKeyFile(const CKeyFile&) = delete;
  CKeyFile& operator=(const CKeyFile&) = delete;
  ~CKeyFile() { Release(); }

  // Makes the key file, or takes over a stale one (tookOver then tells).
  // FALSE when a living program holds it, or it cannot be made (GetLastError:
  // ERROR_SHARING_VIOLATION for the first).
  BOOL Acquire(LPCTSTR keyPath, bool* tookOver = nullptr);
  // Deletes the key file and lets the flock go.
  void Release();
  BOOL Holds() const { return m_fd >= 0; }
  const CString& Path() const { return m_path; }

 private:
  int m_fd = -1;
  CString m_path;
};
