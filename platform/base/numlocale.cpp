#include "platform/base/numlocale.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/base/encoding.h"

namespace {

// The user's locale as the environment names it; the C locale when it names
// none that is installed.
class UserLocale {
 public:
  UserLocale() {
    m_loc = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (!m_loc) m_loc = ::newlocale(LC_NUMERIC_MASK | LC_MONETARY_MASK, "", static_cast<locale_t>(0));
    if (!m_loc) m_loc = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  }
  ~UserLocale() {
    if (m_loc) ::freelocale(m_loc);
  }
  UserLocale(const UserLocale&) = delete;
  UserLocale& operator=(const UserLocale&) = delete;

  std::string Text(nl_item item) const {
    const char* s = m_loc ? ::nl_langinfo_l(item, m_loc) : "";
    return Utf8ToCp1250(s ? s : "");
  }
  int Number(nl_item item, int fallback) const {
    const char* s = m_loc ? ::nl_langinfo_l(item, m_loc) : nullptr;
    if (!s) return fallback;
    int v = static_cast<unsigned char>(s[0]);
    return (v == CHAR_MAX || v > 20) ? fallback : v;
  }

 private:
  locale_t m_loc = static_cast<locale_t>(0);
};

std::string Value(LCTYPE type, bool& known) {
  UserLocale user;
  known = true;
  switch (type) {
    case LOCALE_SDECIMAL: {
      std::string s = user.Text(RADIXCHAR);
      return s.empty() ? "." : s;
    }
    case LOCALE_STHOUSAND: {
      // Some locales group with a narrow or thin no-break space, which cp1250
      // lacks; the code page's no-break space is what such a user sees on Windows.
      std::string s = user.Text(THOUSEP);
      return s == "?" ? std::string("\xA0") : s;
    }
    case LOCALE_IDIGITS: return "2";
    case LOCALE_ILZERO: return "1";
    case LOCALE_SCURRENCY: return user.Text(CURRENCY_SYMBOL);
    case LOCALE_ICURRDIGITS: return std::to_string(user.Number(FRAC_DIGITS, 2));
    case LOCALE_SMONDECIMALSEP: {
      std::string s = user.Text(MON_DECIMAL_POINT);
      return s.empty() ? Value(LOCALE_SDECIMAL, known) : s;
    }
    default: known = false; return {};
  }
}

}  // namespace

void UseUserNumericLocale() { std::setlocale(LC_NUMERIC, ""); }

void UseCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

int GetLocaleInfo(LCID, LCTYPE lcType, LPTSTR buffer, int size) {
  bool known;
  std::string v = Value(lcType, known);
  if (!known) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int need = static_cast<int>(v.size()) + 1;
  if (size == 0) return need;
  if (!buffer || size < need) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, v.c_str(), static_cast<size_t>(need));
  return need;
}

char UserDecimalSeparator() {
  bool known;
  return Value(LOCALE_SDECIMAL, known)[0];
}

int UserDecimalDigits() {
  bool known;
  return std::stoi(Value(LOCALE_IDIGITS, known));
}

int UserCurrencyDigits() {
  bool known;
  return std::stoi(Value(LOCALE_ICURRDIGITS, known));
}

CString FormatLocalTime(LPCTSTR format, std::time_t when) {
  std::tm tm{};
  ::localtime_r(&when, &tm);
  std::string fmt = Cp1250ToUtf8(format ? format : "");
  if (fmt.empty()) return CString();
  char buf[512];
  size_t n = std::strftime(buf, sizeof buf, fmt.c_str(), &tm);
  return CString(Utf8ToCp1250(std::string(buf, n)));
}

CString FormatUserDate(int year, int month, int day) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);  // fills the day of the week
  ::localtime_r(&t, &tm);
  locale_t user = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (!user) user = ::newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  char buf[128];
  size_t n = ::strftime_l(buf, sizeof buf, ::nl_langinfo_l(D_FMT, user), &tm, user);
  ::freelocale(user);
  return CString(Utf8ToCp1250(std::string(buf, n)));
}

CString FormatLocalTimeNow(LPCTSTR format) { return FormatLocalTime(format, std::time(nullptr)); }
