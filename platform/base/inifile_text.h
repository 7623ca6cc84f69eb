// The text of an ini file in memory, with the rules of inifile.h: the profile
// functions read a file into one of these, ask it, change it and write its
// text back. Used on its own where a text is checked without a file (the
// fuzz targets).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

class IniText {
 public:
  IniText() = default;
  // Lines end with LF or CR LF; a missing last line end is no matter.
  explicit IniText(std::string_view text);

  // As GetPrivateProfileString and GetPrivateProfileInt on a file of this text.
  DWORD GetString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue, LPTSTR buffer, DWORD size) const;
  UINT GetInt(LPCTSTR section, LPCTSTR key, int defaultValue) const;
  // As WritePrivateProfileString (section != NULL); false when nothing changed.
  bool Write(LPCTSTR section, LPCTSTR key, LPCTSTR value);
  // The text to write: every line ends with CR LF.
  std::string Text() const;

 private:
  std::vector<std::string> m_lines;
};
