#include "platform/base/encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The system's own converter, as a check of our table.
std::string IconvToUtf8(unsigned char byte, bool& ok) {
  iconv_t cd = iconv_open("UTF-8", "CP1250");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    ok = false;
    return {};
  }
  char in[1] = {static_cast<char>(byte)};
  char out[8];
  char* ip = in;
  char* op = out;
  size_t il = 1, ol = sizeof out;
  ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1);
  iconv_close(cd);
  return std::string(out, sizeof out - ol);
}

TEST(Encoding, EveryByteMatchesTheSystemCodePage) {
  bool available;
  IconvToUtf8('a', available);
  if (!available) GTEST_SKIP() << "iconv has no CP1250";
  for (int b = 1; b < 256; ++b) {
    bool ok;
    std::string want = IconvToUtf8(static_cast<unsigned char>(b), ok);
    std::string got = Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
    if (!ok) {
      EXPECT_EQ("?", got) << "undefined byte " << b;
      continue;
    }
    EXPECT_EQ(want, got) << "byte " << b;
    EXPECT_EQ(std::string(1, static_cast<char>(b)), Utf8ToCp1250(got)) << "byte " << b;
  }
}

TEST(Encoding, CzechTextRoundTrips) {
  const std::string utf8 = U8(u8"Příliš žluťoučký kůň úpěl ďábelské ódy – Výsledek.out");
  std::string cp = Utf8ToCp1250(utf8);
  EXPECT_EQ(std::string("Příliš žluťoučký kůň úpěl ďábelské ódy – Výsledek.out"), cp)
      << "source literals are compiled to the same cp1250 bytes";
  EXPECT_EQ(utf8, Cp1250ToUtf8(cp));
}

TEST(Encoding, UnmappableAndMalformedBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string cp;
  } cases[] = {
      {U8(u8"a€b"), "a\x80" "b"},
      {U8(u8"日本"), "??"},
      {U8(u8"😀x"), "?x"},
      {"\xC3", "?"},                 // cut sequence
      {"\xC3(", "?("},               // bad continuation
      {"\xC0\xAF", "??"},            // overlong '/'
      {"\xED\xA0\x80", "???"},       // surrogate
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cp, Utf8ToCp1250(c.utf8)) << c.utf8;
}

TEST(Encoding, CaseMappingWithinTheCodePage) {
  const std::string lower = "abzáčďéěíňóřšťúůýžľĺŕąęłńśźż";
  const std::string upper = "ABZÁČĎÉĚÍŇÓŘŠŤÚŮÝŽĽĹŔĄĘŁŃŚŹŻ";
  ASSERT_EQ(lower.size(), upper.size());
  for (size_t i = 0; i < lower.size(); ++i) {
    unsigned char l = static_cast<unsigned char>(lower[i]), u = static_cast<unsigned char>(upper[i]);
    EXPECT_EQ(u, Cp1250ToUpper(l)) << i;
    EXPECT_EQ(l, Cp1250ToLower(u)) << i;
  }
  for (unsigned char same : std::initializer_list<unsigned char>{'1', '_', static_cast<unsigned char>('\xD7'), static_cast<unsigned char>('\xF7'),
                             static_cast<unsigned char>('\xDF'), static_cast<unsigned char>('\xB5')}) {
    EXPECT_EQ(same, Cp1250ToUpper(same));
    EXPECT_EQ(same, Cp1250ToLower(same));
  }
}

}  // namespace
