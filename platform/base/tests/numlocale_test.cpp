#include "platform/base/numlocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>
#include <string>

namespace {

bool HaveCzechLocale() {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  bool ok = std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") != nullptr;
  std::setlocale(LC_NUMERIC, saved.c_str());
  return ok;
}

// The user's locale is what the environment names.
class UserLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* v : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG"}) {
      const char* value = std::getenv(v);
      saved_.emplace_back(v, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(v);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
    std::setlocale(LC_NUMERIC, "C");
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string Info(LCTYPE type) {
  char buf[16];
  int n = GetLocaleInfo(LOCALE_USER_DEFAULT, type, buf, sizeof buf);
  EXPECT_GT(n, 0);
  return n > 0 ? std::string(buf) : std::string();
}

TEST_F(UserLocale, CzechUserHasADecimalComma) {
  if (!HaveCzechLocale()) GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed";
  ::setenv("LC_ALL", "cs_CZ.UTF-8", 1);
  EXPECT_EQ(",", Info(LOCALE_SDECIMAL));
  EXPECT_EQ(',', UserDecimalSeparator());
  EXPECT_EQ("\xA0", Info(LOCALE_STHOUSAND)) << "a no-break space, in cp1250";
  EXPECT_EQ("Kč", Info(LOCALE_SCURRENCY));
  EXPECT_EQ(2, UserCurrencyDigits());
  EXPECT_EQ(2, UserDecimalDigits());

  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  EXPECT_STREQ("1.5", buf) << "asking does not switch the C locale";
  UseUserNumericLocale();
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  EXPECT_STREQ("1,5", buf) << "the switch the heat-loss program makes at start";
  EXPECT_DOUBLE_EQ(1.5, std::strtod("1,5", nullptr));
  UseCNumericLocale();
  std::snprintf(buf, sizeof buf, "%.1f", 1.5);
  EXPECT_STREQ("1.5", buf);
}

TEST_F(UserLocale, EnglishOrUnsetUserHasADecimalPoint) {
  EXPECT_EQ('.', UserDecimalSeparator());
  ::setenv("LANG", "C.UTF-8", 1);
  EXPECT_EQ(".", Info(LOCALE_SDECIMAL));
  ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);  // not installed: the C conventions
  EXPECT_EQ('.', UserDecimalSeparator());
  EXPECT_EQ(2, UserCurrencyDigits());
}

TEST_F(UserLocale, GetLocaleInfoBufferRules) {
  EXPECT_EQ(2, GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0)) << "size 0 asks for the size";
  char one[1];
  EXPECT_EQ(0, GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, one, 1));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  char buf[8];
  EXPECT_EQ(0, GetLocaleInfo(LOCALE_USER_DEFAULT, 0x7777, buf, sizeof buf));
}

TEST(LocalTime, FormatsWithStrftime) {
  std::tm tm{};
  tm.tm_year = 2024 - 1900;
  tm.tm_mon = 1;
  tm.tm_mday = 29;
  tm.tm_hour = 13;
  tm.tm_min = 5;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  EXPECT_EQ(CString("29.02.2024 13:05"), FormatLocalTime("%d.%m.%Y %H:%M", t));
  EXPECT_EQ(CString("Čas: 13 h"), FormatLocalTime("Čas: %H h", t)) << "cp1250 text around the fields stays";
  EXPECT_FALSE(FormatLocalTimeNow("%Y").IsEmpty());
}

}  // namespace

namespace {

TEST_F(UserLocale, DatesInTheUserShortFormat) {
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(CString("02/29/24"), FormatUserDate(2024, 2, 29));
  if (!HaveCzechLocale()) GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed";
  ::setenv("LC_ALL", "cs_CZ.UTF-8", 1);
  CString czech = FormatUserDate(2024, 2, 29);
  EXPECT_NE(-1, czech.Find("29.")) << czech.GetString();
  EXPECT_NE(-1, czech.Find("2024")) << czech.GetString();
}

}  // namespace
