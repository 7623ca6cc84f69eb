#include "platform/base/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"

namespace {

// The suite's shared libraries that programs link at load time; every other
// module named with ".dll" is a plug-in.
const char* const kSuiteLibraries[] = {"Zelvor", "KelvoData120"};

std::string FoldCp1250(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(Cp1250ToLower(static_cast<unsigned char>(c)));
  return out;
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && _stricmp(s.c_str() + s.size() - n, suffix) == 0;
}

bool Exists(const std::string& osPath) {
  struct stat st;
  return ::lstat(osPath.c_str(), &st) == 0;
}

// The entry of `folder` (an OS path) whose name equals `name` (UTF-8) without
// regard to case; empty when there is none.
std::string FindNoCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  const std::string wanted = FoldCp1250(Utf8ToCp1250(name));
  std::string best;
  while (dirent* e = ::readdir(dir)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (FoldCp1250(Utf8ToCp1250(entry)) != wanted) continue;
    if (best.empty() || entry < best) best = entry;
  }
  ::closedir(dir);
  return best;
}

DWORD WinErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EROFS: case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC: case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_ACCESS_DENIED;
  }
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Sets the error for a missing path: a missing folder on the way is
// ERROR_PATH_NOT_FOUND, a missing last component ERROR_FILE_NOT_FOUND.
BOOL FailMissing(const std::string& osPath) {
  size_t slash = osPath.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : osPath.substr(0, slash);
  if (!folder.empty() && !Exists(folder)) return Fail(ERROR_PATH_NOT_FOUND);
  return Fail(ERROR_FILE_NOT_FOUND);
}

bool MatchFrom(const unsigned char* p, const unsigned char* n) {
  while (*p) {
    if (*p == '*') {
      while (*p == '*') ++p;
      if (!*p) return true;
      for (; *n; ++n)
        if (MatchFrom(p, n)) return true;
      return false;
    }
    if (!*n) return false;
    if (*p != '?' && Cp1250ToLower(*p) != Cp1250ToLower(*n)) return false;
    ++p, ++n;
  }
  return *n == 0;
}

bool IsDir(const std::string& osPath) {
  struct stat st;
  return ::stat(osPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string OsPath(LPCTSTR path) {
  const std::string utf8 = Cp1250ToUtf8(path ? path : "");
  if (utf8.empty()) return utf8;
  std::string result;
  size_t pos = 0;
  if (utf8[0] == '/') {
    result = "/";
    pos = 1;
  }
  bool resolving = true;
  while (pos <= utf8.size()) {
    size_t end = utf8.find('/', pos);
    if (end == std::string::npos) end = utf8.size();
    std::string comp = utf8.substr(pos, end - pos);
    bool last = end >= utf8.size();
    if (!comp.empty()) {
      std::string joined = result.empty() ? comp : (result.back() == '/' ? result + comp : result + "/" + comp);
      if (resolving && comp != "." && comp != ".." && !Exists(joined)) {
        std::string found = FindNoCase(result, comp);
        if (found.empty()) {
          resolving = false;
        } else {
          joined = result.empty() ? found : (result.back() == '/' ? result + found : result + "/" + found);
        }
      }
      result = joined;
    }
    if (!last && !result.empty() && result.back() != '/') result += '/';
    if (last) break;
    pos = end + 1;
  }
  return result;
}

CString ResolvePath(LPCTSTR path) { return CString(Utf8ToCp1250(OsPath(path))); }

CString PathJoin(LPCTSTR folder, LPCTSTR name) {
  CString f(folder), n(name);
  if (f.IsEmpty()) return n;
  n.TrimLeft('/');
  if (f[f.GetLength() - 1] == '/') return f + n;
  return f + "/" + n;
}

CString PathFolder(LPCTSTR path) {
  CString p(path);
  int slash = p.ReverseFind('/');
  return slash < 0 ? CString() : p.Left(slash + 1);
}

CString PathFileName(LPCTSTR path) {
  CString p(path);
  return p.Mid(p.ReverseFind('/') + 1);
}

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  std::string p(path ? path : "");
  std::string d;
  if (p.size() >= 2 && p[1] == ':' && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    d = p.substr(0, 2);
    p.erase(0, 2);
  }
  size_t sep = p.find_last_of("/\\");
  std::string folder = sep == std::string::npos ? std::string() : p.substr(0, sep + 1);
  std::string file = sep == std::string::npos ? p : p.substr(sep + 1);
  size_t dot = file.rfind('.');
  std::string base = dot == std::string::npos ? file : file.substr(0, dot);
  std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
  auto put = [](char* out, const std::string& s, size_t cap) {
    if (!out) return;
    size_t n = std::min(s.size(), cap - 1);
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
  };
  put(drive, d, _MAX_DRIVE);
  put(dir, folder, _MAX_DIR);
  put(fname, base, _MAX_FNAME);
  put(ext, extension, _MAX_EXT);
}

void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext) {
  std::string p;
  if (drive && *drive) p += drive;
  if (dir && *dir) {
    p += dir;
    if (p.back() != '/' && p.back() != '\\') p += '/';
  }
  if (fname) p += fname;
  if (ext && *ext) {
    if (*ext != '.') p += '.';
    p += ext;
  }
  size_t n = std::min(p.size(), static_cast<size_t>(_MAX_PATH - 1));
  std::memcpy(path, p.data(), n);
  path[n] = '\0';
}

BOOL IsWindowsDrivePath(LPCTSTR path) {
  if (!path) return FALSE;
  const unsigned char c = static_cast<unsigned char>(path[0]);
  if (((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':') return TRUE;
  return path[0] == '\\' && path[1] == '\\';
}

BOOL PathExists(LPCTSTR path) {
  struct stat st;
  return path && *path && ::stat(OsPath(path).c_str(), &st) == 0;
}

BOOL FileExists(LPCTSTR path) {
  struct stat st;
  return path && *path && ::stat(OsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

BOOL FolderExists(LPCTSTR path) { return path && *path && IsDir(OsPath(path)); }

BOOL IsWritableFolder(LPCTSTR path) {
  if (!FolderExists(path)) return FALSE;
  return ::access(OsPath(path).c_str(), W_OK | X_OK) == 0;
}

CString WriteFailureReason(LPCTSTR path, int error, TextLanguage language) {
  const bool cz = language == TextLanguage::Czech;
  CString folder = PathFolder(path);
  if (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == '/') folder = folder.Left(folder.GetLength() - 1);
  if (folder.IsEmpty()) folder = ".";
  CString text;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      if (!FolderExists(folder)) {
        text.Format(cz ? "složka %s už neexistuje" : "the folder %s no longer exists", folder.GetString());
        return text;
      }
      break;
    case EACCES:
    case EPERM:
      text.Format(cz ? "do složky %s nelze zapisovat (chybí oprávnění)" : "there is no right to write into the folder %s",
                  folder.GetString());
      return text;
    case EROFS:
      text.Format(cz ? "složka %s je jen pro čtení" : "the folder %s is on a read-only disk", folder.GetString());
      return text;
    case ENOSPC:
    case EDQUOT:
      return cz ? "disk je plný" : "the disk is full";
    case 0:
      return cz ? "příčina není známa" : "the cause is not known";
    default:
      break;
  }
  // The system's words for anything else, as plain ASCII in either language.
  text.Format("%s (errno %d)", std::strerror(error), error);
  return text;
}

BOOL MakeFolders(LPCTSTR path) {
  std::string os = OsPath(path);
  if (os.empty()) return FALSE;
  for (size_t pos = 1; pos <= os.size(); ++pos) {
    if (pos == os.size() || os[pos] == '/') {
      std::string part = os.substr(0, pos);
      if (!IsDir(part) && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return Fail(WinErrorFromErrno(errno));
    }
  }
  return IsDir(os);
}

int _access(const char* path, int mode) {
  int amode = F_OK;
  if (mode & 2) amode |= W_OK;
  if (mode & 4) amode |= R_OK;
  return ::access(OsPath(path).c_str(), amode) == 0 ? 0 : -1;
}

BOOL CreateDirectory(LPCTSTR path, void*) {
  std::string os = OsPath(path);
  if (::mkdir(os.c_str(), 0777) == 0) return TRUE;
  if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
  return Fail(WinErrorFromErrno(errno));
}

BOOL RemoveDirectory(LPCTSTR path) {
  if (::rmdir(OsPath(path).c_str()) == 0) return TRUE;
  return Fail(errno == EEXIST ? ERROR_DIR_NOT_EMPTY : WinErrorFromErrno(errno));
}

BOOL CopyFile(LPCTSTR existing, LPCTSTR target, BOOL failIfExists) {
  std::string from = OsPath(existing);
  std::string to = OsPath(target);
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno == ENOENT ? FailMissing(from) : Fail(WinErrorFromErrno(errno));
  struct stat st;
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  if (failIfExists && Exists(to)) {
    ::close(in);
    return Fail(ERROR_FILE_EXISTS);
  }
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(in);
      return Fail(ERROR_ACCESS_DENIED);
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
  }
  ::close(in);
  if (!AtomicWriteOsFile(to, data.data(), data.size(), st.st_mode & 07777)) return FALSE;
  return TRUE;
}

BOOL DeleteFile(LPCTSTR path) {
  std::string os = OsPath(path);
  if (IsDir(os)) return Fail(ERROR_ACCESS_DENIED);
  if (::unlink(os.c_str()) == 0) return TRUE;
  return errno == ENOENT ? FailMissing(os) : Fail(WinErrorFromErrno(errno));
}

BOOL MoveFile(LPCTSTR existing, LPCTSTR target) {
  std::string from = OsPath(existing);
  if (!Exists(from)) return FailMissing(from);
  CString folder = PathFolder(target);
  // The folder is looked up; the new name is taken exactly as given.
  std::string dest = (folder.IsEmpty() ? std::string() : OsPath(folder)) + Cp1250ToUtf8(PathFileName(target).str());
  std::string resolved = OsPath(target);
  if (resolved != from && Exists(resolved)) return Fail(ERROR_ALREADY_EXISTS);
  if (::rename(from.c_str(), dest.c_str()) == 0) return TRUE;
  if (errno == EXDEV && !IsDir(from)) {
    if (!CopyFile(existing, target, TRUE)) return FALSE;
    ::unlink(from.c_str());
    return TRUE;
  }
  return errno == ENOENT ? Fail(ERROR_PATH_NOT_FOUND) : Fail(WinErrorFromErrno(errno));
}

BOOL MatchWildcard(LPCTSTR pattern, LPCTSTR name) {
  std::string p(pattern ? pattern : ""), n(name ? name : "");
  auto match = [](const std::string& a, const std::string& b) {
    return MatchFrom(reinterpret_cast<const unsigned char*>(a.c_str()), reinterpret_cast<const unsigned char*>(b.c_str()));
  };
  if (match(p, n)) return TRUE;
  bool noDot = n.find('.') == std::string::npos;
  // "name.*" also matches "name", and "name." matches only names without an extension.
  if (noDot && p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 && match(p.substr(0, p.size() - 2), n)) return TRUE;
  if (noDot && !p.empty() && p.back() == '.' && match(p.substr(0, p.size() - 1), n)) return TRUE;
  return FALSE;
}

std::vector<CString> ListFolder(LPCTSTR pattern, BOOL foldersToo) {
  CString folder = PathFolder(pattern);
  CString mask = PathFileName(pattern);
  if (mask.IsEmpty()) mask = "*";
  std::string os = folder.IsEmpty() ? std::string(".") : OsPath(folder);
  std::vector<CString> names;
  DIR* dir = ::opendir(os.c_str());
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    CString name(Utf8ToCp1250(entry));
    if (!MatchWildcard(mask, name)) continue;
    if (!foldersToo && IsDir(os + "/" + entry)) continue;
    names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

CString GetProgramFolder() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return CString("./");
  std::string exe(buf, static_cast<size_t>(n));
  return CString(Utf8ToCp1250(exe.substr(0, exe.find_last_of('/') + 1)));
}

CString GetUserFolder() {
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* pw = ::getpwuid(::getuid());
      home = pw ? pw->pw_dir : "/tmp";
    }
    base = std::string(home) + "/.config";
  }
  std::string folder = base + "/kelvo92/";
  for (size_t pos = 1; pos < folder.size(); ++pos)
    if (folder[pos] == '/') ::mkdir(folder.substr(0, pos).c_str(), 0700);
  return CString(Utf8ToCp1250(folder));
}

CString MapProgramName(LPCTSTR name) {
  std::string n(name ? name : "");
  if (EndsWithNoCase(n, ".exe")) n.resize(n.size() - 4);
  return CString(n);
}

CString MapModuleName(LPCTSTR name) {
  std::string n(name ? name : "");
  size_t slash = n.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string() : n.substr(0, slash + 1);
  std::string file = slash == std::string::npos ? n : n.substr(slash + 1);
  if (EndsWithNoCase(file, ".so")) return CString(n);
  if (EndsWithNoCase(file, ".dll")) file.resize(file.size() - 4);
  for (const char* lib : kSuiteLibraries)
    if (_stricmp(file.c_str(), lib) == 0) return CString(folder + "lib" + lib + ".so");
  return CString(folder + file + ".so");
}
