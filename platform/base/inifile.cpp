#include "platform/base/inifile.h"
#include "platform/base/inifile_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"
#include "platform/base/paths.h"

namespace {

std::string Fold(std::string s) {
  for (char& c : s) c = static_cast<char>(Cp1250ToLower(static_cast<unsigned char>(c)));
  return s;
}

std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string IniOsPath(LPCTSTR fileName) {
  CString name(fileName);
  if (name.Find('/') < 0) name = GetUserFolder() + name;
  return OsPath(name);
}

// The file's bytes; a missing file has none. False when the file is there
// but could not be read whole.
bool ReadText(const std::string& osPath, std::string& text) {
  return ReadWholeOsFile(osPath, text) != WholeFileRead::Failed;
}

// A section header's name, or false for any other line.
bool SectionName(const std::string& line, std::string& name) {
  std::string t = TrimBlanks(line);
  if (t.empty() || t[0] != '[') return false;
  size_t close = t.find(']');
  name = TrimBlanks(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
  return true;
}

// A key line's key and value (both trimmed); comments and lines without '=' are none.
bool KeyLine(const std::string& line, std::string& key, std::string& value) {
  std::string t = TrimBlanks(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = TrimBlanks(t.substr(0, eq));
  value = TrimBlanks(t.substr(eq + 1));
  return true;
}

// Index of the first header of `section`, or -1.
int FindSection(const std::vector<std::string>& lines, const std::string& section) {
  std::string folded = Fold(TrimBlanks(section)), name;
  for (size_t i = 0; i < lines.size(); ++i)
    if (SectionName(lines[i], name) && Fold(name) == folded) return static_cast<int>(i);
  return -1;
}

// One past the section's last line (the next header or the end).
size_t SectionEnd(const std::vector<std::string>& lines, int header) {
  std::string name;
  size_t i = static_cast<size_t>(header) + 1;
  while (i < lines.size() && !SectionName(lines[i], name)) ++i;
  return i;
}

int FindKey(const std::vector<std::string>& lines, int header, const std::string& key) {
  std::string folded = Fold(TrimBlanks(key)), k, v;
  size_t end = SectionEnd(lines, header);
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
    if (KeyLine(lines[i], k, v) && Fold(k) == folded) return static_cast<int>(i);
  return -1;
}

std::string Unquote(const std::string& v) {
  if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) return v.substr(1, v.size() - 2);
  return v;
}

// Copies a NUL-separated list ending in a second NUL; a list cut to the
// buffer still ends in two NULs and gives size - 2, as on Windows.
DWORD CopyList(const std::vector<std::string>& items, LPTSTR buffer, DWORD size) {
  if (size == 0) return 0;
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<DWORD>(list.size());
  }
  if (size == 1) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

DWORD CopyText(const std::string& text, LPTSTR buffer, DWORD size) {
  if (size == 0) return 0;
  DWORD n = static_cast<DWORD>(std::min<size_t>(text.size(), size - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

}  // namespace

IniText::IniText(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(pos, end - pos));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_lines.push_back(line);
    pos = end + 1;
  }
}

DWORD IniText::GetString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size) const {
  if (!buffer) return 0;
  const std::vector<std::string>& lines = m_lines;
  if (!section) {
    std::vector<std::string> names;
    std::string name;
    for (const std::string& l : lines)
      if (SectionName(l, name)) names.push_back(name);
    return CopyList(names, buffer, size);
  }
  int header = FindSection(lines, section);
  if (!key) {
    std::vector<std::string> keys;
    if (header >= 0) {
      std::string k, v;
      size_t end = SectionEnd(lines, header);
      for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i)
        if (KeyLine(lines[i], k, v)) keys.push_back(k);
    }
    return CopyList(keys, buffer, size);
  }
  int line = header >= 0 ? FindKey(lines, header, key) : -1;
  if (line < 0) {
    std::string def(defaultValue ? defaultValue : "");
    def.erase(def.find_last_not_of(' ') + 1);
    return CopyText(def, buffer, size);
  }
  std::string k, v;
  KeyLine(lines[static_cast<size_t>(line)], k, v);
  return CopyText(Unquote(v), buffer, size);
}

UINT IniText::GetInt(LPCTSTR section, LPCTSTR key, int defaultValue) const {
  char buf[64];
  if (!section || !key) return static_cast<UINT>(defaultValue);
  if (GetString(section, key, "", buf, sizeof buf) == 0) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(std::strtol(buf, nullptr, 10));
}

bool IniText::Write(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
  if (!section) return false;
  std::vector<std::string>& lines = m_lines;
  int header = FindSection(lines, section);
  if (!key) {
    if (header < 0) return false;
    lines.erase(lines.begin() + header, lines.begin() + static_cast<long>(SectionEnd(lines, header)));
  } else if (!value) {
    int line = header >= 0 ? FindKey(lines, header, key) : -1;
    if (line < 0) return false;
    lines.erase(lines.begin() + line);
  } else {
    std::string entry = std::string(key) + "=" + value;
    if (header < 0) {
      lines.push_back(std::string("[") + section + "]");
      lines.push_back(entry);
    } else {
      int line = FindKey(lines, header, key);
      if (line >= 0) {
        std::string k, v;
        KeyLine(lines[static_cast<size_t>(line)], k, v);
        lines[static_cast<size_t>(line)] = k + "=" + value;
      } else {
        // After the section's last non-blank line.
        size_t at = SectionEnd(lines, header);
        while (at > static_cast<size_t>(header) + 1 && TrimBlanks(lines[at - 1]).empty()) --at;
        lines.insert(lines.begin() + static_cast<long>(at), entry);
      }
    }
  }
  return true;
}

std::string IniText::Text() const {
  std::string text;
  for (const std::string& l : m_lines) text += l + "\r\n";
  return text;
}

DWORD GetPrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size,
                              LPCTSTR fileName) {
  if (!buffer) return 0;
  std::string text;
  ReadText(IniOsPath(fileName), text);
  return IniText(text).GetString(section, key, defaultValue, buffer, size);
}

UINT GetPrivateProfileInt(LPCTSTR section, LPCTSTR key, int defaultValue, LPCTSTR fileName) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  std::string text;
  ReadText(IniOsPath(fileName), text);
  return IniText(text).GetInt(section, key, defaultValue);
}

BOOL WritePrivateProfileString(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR fileName) {
  if (!section) return TRUE;  // flushes a cache that we do not keep
  std::string path = IniOsPath(fileName);
  std::string text;
  // A file that is there but cannot be read is not empty: writing over it
  // would keep only this one entry.
  if (!ReadText(path, text)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  IniText ini(text);
  if (!ini.Write(section, key, value)) return TRUE;
  text = ini.Text();
  return AtomicWriteOsFile(path, text.data(), text.size()) ? TRUE : FALSE;
}
