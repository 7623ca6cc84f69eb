// CString: an 8-bit string of code page 1250 bytes with value semantics.
//
// Passing a CString to printf-style functions (Format, MessageBox texts built
// with sprintf, ...) needs (LPCTSTR)s or s.GetString(): it is not a bare pointer.
#pragma once

#include <compare>
#include <cstdarg>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/base/types.h"

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const char* text);                     // NULL gives an empty string
  CString(const unsigned char* text);
  CString(const char* text, int length);         // the first `length` bytes
  CString(char ch, int repeat = 1);
  explicit CString(std::string_view text) : m_s(text) {}
  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* text);
  CString& operator=(char ch);

  int GetLength() const { return static_cast<int>(m_s.size()); }
  BOOL IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  char GetAt(int index) const;
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }
  operator LPCTSTR() const { return m_s.c_str(); }
  LPCTSTR GetString() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }

  CString& operator+=(const CString& other);
  CString& operator+=(const char* text);
  CString& operator+=(char ch);

  // Byte-wise comparison as strcmp; CompareNoCase folds only a-z as _stricmp in the C locale.
  int Compare(LPCTSTR other) const;
  int CompareNoCase(LPCTSTR other) const;

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCTSTR charSet) const;
  CString SpanExcluding(LPCTSTR charSet) const;

  int Find(char ch, int start = 0) const;
  int Find(LPCTSTR sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCTSTR charSet) const;

  int Replace(char oldCh, char newCh);
  int Replace(LPCTSTR oldText, LPCTSTR newText);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, LPCTSTR text);
  int Delete(int index, int count = 1);

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  // Without an argument these remove white space (space, \t, \n, \v, \f, \r).
  CString& TrimLeft();
  CString& TrimLeft(char target);
  CString& TrimLeft(LPCTSTR targets);
  CString& TrimRight();
  CString& TrimRight(char target);
  CString& TrimRight(LPCTSTR targets);
  CString& Trim();
  CString& Trim(char target);
  CString& Trim(LPCTSTR targets);

  // printf semantics under the current C numeric locale.
  void Format(LPCTSTR format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(LPCTSTR format, va_list args);
  void AppendFormat(LPCTSTR format, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormatV(LPCTSTR format, va_list args);

  // The buffer holds at least minLength bytes plus a terminating NUL; after
  // writing into it, ReleaseBuffer() takes the length up to the first NUL
  // (or newLength when given).
  LPTSTR GetBuffer(int minLength = 0);
  LPTSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  // The text of `id` from the running program's string table; FALSE (and an
  // empty string) when the table has no such entry.
  BOOL LoadString(UINT id);

  friend bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b) <=> 0; }
  friend std::strong_ordering operator<=>(const CString& a, const char* b) { return a.Compare(b) <=> 0; }

 private:
  std::string m_s;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

// The program's string table, registered once at start (id -> cp1250 text);
// later entries with the same id replace earlier ones.
struct StringTableEntry {
  UINT id;
  const char* text;
};
void AfxRegisterStrings(std::initializer_list<StringTableEntry> entries);
void AfxRegisterStrings(const StringTableEntry* entries, size_t count);
void AfxClearStrings();
// Win32 form: copies the text (cut to bufferSize - 1) and returns its length; 0 when missing.
int LoadString(HINSTANCE instance, UINT id, LPTSTR buffer, int bufferSize);

// C runtime helpers of the same meaning (a-z folding only).
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t count);
char* _strupr(char* text);
char* _strlwr(char* text);
