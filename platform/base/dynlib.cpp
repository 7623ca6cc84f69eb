#include "platform/base/dynlib.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <string>

#include "platform/base/cstring.h"
#include "platform/base/paths.h"

namespace {

// The files a module name may stand for, as system paths: the mapped name
// first, then the name as given; a bare name only in the program folder.
std::vector<std::string> Candidates(LPCTSTR fileName) {
  CString name(fileName);
  CString base = name.Find('/') >= 0 ? CString() : GetProgramFolder();
  std::vector<std::string> out{OsPath(base + MapModuleName(name))};
  std::string asGiven = OsPath(base + name);
  if (asGiven != out[0]) out.push_back(asGiven);
  return out;
}

bool IsFile(const std::string& osPath) {
  struct stat st;
  return ::stat(osPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

HMODULE LoadLibrary(LPCTSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  DWORD error = ERROR_MOD_NOT_FOUND;
  for (const std::string& path : Candidates(fileName)) {
    if (!IsFile(path)) continue;
    // The path always holds a '/', so the loader never searches for it.
    if (void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return static_cast<HMODULE>(h);
    error = ERROR_BAD_EXE_FORMAT;
  }
  SetLastError(error);
  return nullptr;
}

HMODULE GetModuleHandle(LPCTSTR moduleName) {
  if (!moduleName) return static_cast<HMODULE>(::dlopen(nullptr, RTLD_NOW));
  for (const std::string& path : Candidates(moduleName)) {
    if (void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
      ::dlclose(h);  // RTLD_NOLOAD took a reference; the caller gets none
      return static_cast<HMODULE>(h);
    }
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName) {
  // Ordinals (values below 0x10000) are not supported.
  if (!module || reinterpret_cast<ULONG_PTR>(procName) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* sym = ::dlsym(module, procName);
  if (!sym) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(sym);
}

BOOL FreeLibrary(HMODULE module) {
  if (!module) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return ::dlclose(module) == 0;
}
