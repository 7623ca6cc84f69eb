#include "platform/base/profile.h"

#include <unistd.h>

#include <mutex>
#include <string>

#include "platform/base/inifile.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"

namespace {

struct Settings {
  std::mutex mutex;
  CString company;
  CString name;
  CString iniFile;
};

Settings& GetSettings() {
  static Settings s;
  return s;
}

// Where the values of `section` live: a registry key path, or an ini file.
struct Location {
  bool registry;
  CString keyPath;
  CString iniFile;
};

Location Locate(LPCTSTR section) {
  Settings& s = GetSettings();
  std::lock_guard<std::mutex> lock(s.mutex);
  Location where;
  where.registry = !s.company.IsEmpty();
  if (where.registry) {
    CString name = s.name.IsEmpty() ? AfxGetAppName() : s.name;
    where.keyPath = "Software\\" + s.company + "\\" + name;
    if (section && *section) where.keyPath += CString("\\") + section;
  } else {
    where.iniFile = s.iniFile;
    if (where.iniFile.IsEmpty()) {
      char exe[4096];
      ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
      std::string path(exe, n > 0 ? static_cast<size_t>(n) : 0);
      where.iniFile = MapProgramName(path.substr(path.find_last_of('/') + 1).c_str()) + ".INI";
    }
  }
  return where;
}

}  // namespace

void SetProfileRegistryKey(LPCTSTR company) {
  Settings& s = GetSettings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.company = company;
}

void SetProfileName(LPCTSTR name) {
  Settings& s = GetSettings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.name = name;
}

void SetProfileIniFile(LPCTSTR fileName) {
  Settings& s = GetSettings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.iniFile = fileName;
}

void ResetProfile() {
  Settings& s = GetSettings();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.company.Empty();
  s.name.Empty();
  s.iniFile.Empty();
}

CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
  Location where = Locate(section);
  if (!where.registry) {
    char buf[4096];
    GetPrivateProfileString(section, entry, defaultValue, buf, sizeof buf, where.iniFile);
    return CString(buf);
  }
  HKEY key;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, where.keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return CString(defaultValue);
  DWORD type = 0, size = 0;
  CString value(defaultValue);
  if (RegQueryValueEx(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    CString text;
    LPBYTE buf = reinterpret_cast<LPBYTE>(text.GetBuffer(static_cast<int>(size)));
    if (RegQueryValueEx(key, entry, nullptr, &type, buf, &size) == ERROR_SUCCESS) {
      text.ReleaseBuffer();
      value = text;
    }
  }
  RegCloseKey(key);
  return value;
}

UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
  Location where = Locate(section);
  if (!where.registry) return GetPrivateProfileInt(section, entry, defaultValue, where.iniFile);
  HKEY key;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, where.keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
    return static_cast<UINT>(defaultValue);
  DWORD type = 0, value = 0, size = sizeof value;
  LONG rc = RegQueryValueEx(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_DWORD) return static_cast<UINT>(defaultValue);
  return value;
}

BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
  Location where = Locate(section);
  if (!where.registry) return WritePrivateProfileString(section, entry, value, where.iniFile);
  if (!entry) {
    LONG rc = RegDeleteKey(HKEY_CURRENT_USER, where.keyPath);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
  }
  HKEY key;
  if (!value) {
    if (RegOpenKeyEx(HKEY_CURRENT_USER, where.keyPath, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return TRUE;
    LONG rc = RegDeleteValue(key, entry);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
  }
  if (RegCreateKey(HKEY_CURRENT_USER, where.keyPath, &key) != ERROR_SUCCESS) return FALSE;
  LONG rc = RegSetValueEx(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          static_cast<DWORD>(std::char_traits<char>::length(value) + 1));
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
  Location where = Locate(section);
  if (!where.registry) {
    CString text;
    text.Format("%d", value);
    return WritePrivateProfileString(section, entry, text, where.iniFile);
  }
  HKEY key;
  if (RegCreateKey(HKEY_CURRENT_USER, where.keyPath, &key) != ERROR_SUCCESS) return FALSE;
  DWORD dw = static_cast<DWORD>(value);
  LONG rc = RegSetValueEx(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof dw);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}
