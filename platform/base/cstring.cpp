#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace {

char FoldLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char FoldUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

const char kWhiteSpace[] = " \t\n\v\f\r";

bool InSet(char c, const char* set) { return c != '\0' && set != nullptr && std::strchr(set, c) != nullptr; }

struct StringTable {
  std::mutex mutex;
  std::map<UINT, std::string> texts;
};

StringTable& Strings() {
  static StringTable table;
  return table;
}

bool LookupString(UINT id, std::string& out) {
  StringTable& table = Strings();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.texts.find(id);
  if (it == table.texts.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

CString::CString(const char* text) {
  if (text) m_s = text;
}

CString::CString(const unsigned char* text) {
  if (text) m_s = reinterpret_cast<const char*>(text);
}

CString::CString(const char* text, int length) {
  if (text && length > 0) m_s.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
  if (repeat > 0) m_s.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text) {
  if (!text) {
    m_s.clear();
  } else if (text >= m_s.data() && text <= m_s.data() + m_s.size()) {
    m_s = std::string(text);  // assigning a part of itself
  } else {
    m_s = text;
  }
  return *this;
}

CString& CString::operator=(char ch) {
  m_s.assign(1, ch);
  return *this;
}

char CString::GetAt(int index) const {
  ASSERT(index >= 0 && index < GetLength());
  if (index < 0 || index >= GetLength()) return '\0';
  return m_s[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch) {
  ASSERT(index >= 0 && index < GetLength());
  if (index < 0 || index >= GetLength()) return;
  m_s[static_cast<size_t>(index)] = ch;
}

CString& CString::operator+=(const CString& other) {
  m_s += other.m_s;
  return *this;
}

CString& CString::operator+=(const char* text) {
  if (text) m_s += std::string(text);
  return *this;
}

CString& CString::operator+=(char ch) {
  m_s += ch;
  return *this;
}

int CString::Compare(LPCTSTR other) const { return std::strcmp(m_s.c_str(), other ? other : ""); }

int CString::CompareNoCase(LPCTSTR other) const { return _stricmp(m_s.c_str(), other ? other : ""); }

CString CString::Left(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(std::string_view(m_s).substr(0, static_cast<size_t>(count)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  if (first >= GetLength()) return CString();
  if (count > GetLength() - first) count = GetLength() - first;
  return CString(std::string_view(m_s).substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(std::string_view(m_s).substr(m_s.size() - static_cast<size_t>(count)));
}

CString CString::SpanIncluding(LPCTSTR charSet) const {
  size_t n = 0;
  while (n < m_s.size() && InSet(m_s[n], charSet)) ++n;
  return Left(static_cast<int>(n));
}

CString CString::SpanExcluding(LPCTSTR charSet) const {
  size_t n = 0;
  while (n < m_s.size() && !InSet(m_s[n], charSet)) ++n;
  return Left(static_cast<int>(n));
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  if (start >= GetLength()) return -1;
  size_t pos = m_s.find(ch, static_cast<size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR sub, int start) const {
  if (!sub) return -1;
  if (start < 0) start = 0;
  if (start > GetLength()) return -1;
  size_t pos = m_s.find(sub, static_cast<size_t>(start));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
  size_t pos = m_s.rfind(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCTSTR charSet) const {
  for (size_t i = 0; i < m_s.size(); ++i)
    if (InSet(m_s[i], charSet)) return static_cast<int>(i);
  return -1;
}

int CString::Replace(char oldCh, char newCh) {
  int n = 0;
  for (char& c : m_s)
    if (c == oldCh) {
      c = newCh;
      ++n;
    }
  return n;
}

int CString::Replace(LPCTSTR oldText, LPCTSTR newText) {
  if (!oldText || !*oldText) return 0;
  const std::string from(oldText);
  const std::string to(newText ? newText : "");
  std::string result;
  int n = 0;
  size_t pos = 0;
  for (;;) {
    size_t hit = m_s.find(from, pos);
    if (hit == std::string::npos) break;
    result.append(m_s, pos, hit - pos);
    result += to;
    pos = hit + from.size();
    ++n;
  }
  if (n) {
    result.append(m_s, pos, std::string::npos);
    m_s.swap(result);
  }
  return n;
}

int CString::Remove(char ch) {
  size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch) {
  index = std::clamp(index, 0, GetLength());
  m_s.insert(static_cast<size_t>(index), 1, ch);
  return GetLength();
}

int CString::Insert(int index, LPCTSTR text) {
  index = std::clamp(index, 0, GetLength());
  if (text) m_s.insert(static_cast<size_t>(index), std::string(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (count > 0 && index < GetLength()) {
    count = std::min(count, GetLength() - index);
    m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  }
  return GetLength();
}

CString& CString::MakeUpper() {
  for (char& c : m_s) c = FoldUpperAscii(c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_s) c = FoldLowerAscii(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_s.begin(), m_s.end());
  return *this;
}

CString& CString::TrimLeft() { return TrimLeft(kWhiteSpace); }

CString& CString::TrimLeft(char target) {
  size_t n = 0;
  while (n < m_s.size() && m_s[n] == target) ++n;
  m_s.erase(0, n);
  return *this;
}

CString& CString::TrimLeft(LPCTSTR targets) {
  size_t n = 0;
  while (n < m_s.size() && InSet(m_s[n], targets)) ++n;
  m_s.erase(0, n);
  return *this;
}

CString& CString::TrimRight() { return TrimRight(kWhiteSpace); }

CString& CString::TrimRight(char target) {
  size_t n = m_s.size();
  while (n > 0 && m_s[n - 1] == target) --n;
  m_s.resize(n);
  return *this;
}

CString& CString::TrimRight(LPCTSTR targets) {
  size_t n = m_s.size();
  while (n > 0 && InSet(m_s[n - 1], targets)) --n;
  m_s.resize(n);
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(LPCTSTR targets) { return TrimRight(targets).TrimLeft(targets); }

void CString::Format(LPCTSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::FormatV(LPCTSTR format, va_list args) {
  std::string out;
  va_list copy;
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format ? format : "", copy);
  va_end(copy);
  if (n < 0) {
    m_s.clear();
    return;
  }
  if (static_cast<size_t>(n) < sizeof small) {
    out.assign(small, static_cast<size_t>(n));
  } else {
    out.resize(static_cast<size_t>(n));
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  m_s.swap(out);
}

void CString::AppendFormat(LPCTSTR format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::AppendFormatV(LPCTSTR format, va_list args) {
  CString tail;
  tail.FormatV(format, args);
  m_s += tail.m_s;
}

LPTSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_s.resize(static_cast<size_t>(minLength), '\0');
  return m_s.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
  m_s.resize(static_cast<size_t>(std::max(length, 0)), '\0');
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    newLength = static_cast<int>(std::strlen(m_s.c_str()));
  }
  m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

BOOL CString::LoadString(UINT id) {
  std::string text;
  if (!LookupString(id, text)) {
    m_s.clear();
    return FALSE;
  }
  m_s.swap(text);
  return TRUE;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, const char* b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const char* a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

void AfxRegisterStrings(std::initializer_list<StringTableEntry> entries) {
  AfxRegisterStrings(entries.begin(), entries.size());
}

void AfxRegisterStrings(const StringTableEntry* entries, size_t count) {
  StringTable& table = Strings();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (size_t i = 0; i < count; ++i) table.texts[entries[i].id] = entries[i].text ? entries[i].text : "";
}

void AfxClearStrings() {
  StringTable& table = Strings();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.texts.clear();
}

int LoadString(HINSTANCE, UINT id, LPTSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  std::string text;
  if (!LookupString(id, text)) {
    buffer[0] = '\0';
    return 0;
  }
  size_t n = std::min(text.size(), static_cast<size_t>(bufferSize - 1));
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

int _stricmp(const char* a, const char* b) { return _strnicmp(a, b, static_cast<size_t>(-1)); }

int _strnicmp(const char* a, const char* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    unsigned char ca = static_cast<unsigned char>(FoldLowerAscii(a[i]));
    unsigned char cb = static_cast<unsigned char>(FoldLowerAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
  return 0;
}

char* _strupr(char* text) {
  for (char* p = text; p && *p; ++p) *p = FoldUpperAscii(*p);
  return text;
}

char* _strlwr(char* text) {
  for (char* p = text; p && *p; ++p) *p = FoldLowerAscii(*p);
  return text;
}
