#include "platform/base/cstring.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <map>

namespace {

TEST(CString, ConstructionAndValueSemantics) {
  EXPECT_TRUE(CString().IsEmpty());
  EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
  EXPECT_EQ(CString("xxx"), CString('x', 3));
  EXPECT_EQ(CString("ab"), CString("abcdef", 2));
  EXPECT_TRUE(CString('x', 0).IsEmpty());

  CString a("Kotel");
  CString b = a;
  b.SetAt(0, 'k');
  EXPECT_EQ(CString("Kotel"), a) << "copies must not share their bytes";
  EXPECT_EQ(CString("kotel"), b);

  a = a.Mid(1);  // assigning a part of itself
  EXPECT_EQ(CString("otel"), a);
  a = static_cast<LPCTSTR>(a) + 2;
  EXPECT_EQ(CString("el"), a);

  CString e("abc");
  e.Empty();
  EXPECT_EQ(0, e.GetLength());
  EXPECT_STREQ("", static_cast<LPCTSTR>(e));
}

TEST(CString, HoldsCp1250BytesOnePerCharacter) {
  CString s("Výsledek");  // compiled to cp1250: one byte per letter
  EXPECT_EQ(8, s.GetLength());
  EXPECT_EQ('\xFD', s[1]);
}

TEST(CString, ConcatenationAndAppend) {
  CString s("a");
  s += "b";
  s += 'c';
  s += CString("d");
  EXPECT_EQ(CString("abcd"), s);
  EXPECT_EQ(CString("xabcd"), "x" + s);
  EXPECT_EQ(CString("abcdx"), s + "x");
  EXPECT_EQ(CString("abcd!"), s + '!');
  EXPECT_EQ(CString("!abcd"), '!' + s);
  EXPECT_EQ(CString("abcdabcd"), s + s);
}

TEST(CString, ComparesBytesAsUnsigned) {
  // A cp1250 letter above 0x7F sorts after ASCII, as strcmp compares bytes unsigned.
  EXPECT_LT(CString("z"), CString("\xE8"));
  EXPECT_GT(CString("abc"), "abb");
  EXPECT_LT(CString("ab"), "abc");
  EXPECT_TRUE(CString("abc") == "abc");
  EXPECT_TRUE("abc" == CString("abc"));
  EXPECT_TRUE(CString("abc") != "abd");
  EXPECT_LT(CString("abc").Compare("abd"), 0);
  EXPECT_EQ(0, CString("").Compare(""));
}

TEST(CString, CompareNoCaseFoldsOnlyAsciiLetters) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"Hyko", "HYKO", 0},
      {"abc", "ABD", -1},
      {"ABD", "abc", 1},
      {"\xE8", "\xC8", 1},  // č and Č differ: only a-z fold
      {"a_", "A[", 1},      // compared after lowering: '_' (0x5F) > '[' (0x5B)
      {"", "", 0},
      {"a", "", 1},
  };
  for (const Case& c : cases) {
    int r = CString(c.a).CompareNoCase(c.b);
    EXPECT_EQ(c.sign, (r > 0) - (r < 0)) << c.a << " vs " << c.b;
    int q = _stricmp(c.a, c.b);
    EXPECT_EQ(c.sign, (q > 0) - (q < 0)) << c.a << " vs " << c.b;
  }
}

TEST(CString, ExtractionClampsLikeTheFramework) {
  CString s("abcdef");
  struct Case {
    CString got;
    const char* want;
  } cases[] = {
      {s.Left(2), "ab"},     {s.Left(0), ""},        {s.Left(-1), ""},     {s.Left(99), "abcdef"},
      {s.Right(2), "ef"},    {s.Right(99), "abcdef"}, {s.Right(-3), ""},    {s.Mid(2), "cdef"},
      {s.Mid(2, 2), "cd"},   {s.Mid(4, 10), "ef"},   {s.Mid(6), ""},       {s.Mid(9, 1), ""},
      {s.Mid(-2, 3), "abc"}, {s.Mid(1, -1), ""},     {s.SpanIncluding("abx"), "ab"},
      {s.SpanExcluding("dz"), "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(CString(c.want), c.got);
}

TEST(CString, Searching) {
  CString s("a.b.c");
  EXPECT_EQ(1, s.Find('.'));
  EXPECT_EQ(3, s.Find('.', 2));
  EXPECT_EQ(-1, s.Find('.', 4));
  EXPECT_EQ(-1, s.Find('.', 50));
  EXPECT_EQ(2, s.Find("b.c"));
  EXPECT_EQ(-1, s.Find("b.c", 3));
  EXPECT_EQ(-1, s.Find("zz"));
  EXPECT_EQ(3, s.ReverseFind('.'));
  EXPECT_EQ(-1, s.ReverseFind('x'));
  EXPECT_EQ(2, s.FindOneOf("cb"));
  EXPECT_EQ(-1, s.FindOneOf("xyz"));
  EXPECT_EQ(-1, CString("").Find('a'));
}

TEST(CString, EditingInPlace) {
  CString s("0.3 0.5");
  EXPECT_EQ(2, s.Replace('.', ','));
  EXPECT_EQ(CString("0,3 0,5"), s);

  CString t("aaa");
  EXPECT_EQ(1, t.Replace("aa", "b")) << "matches do not overlap";
  EXPECT_EQ(CString("ba"), t);
  EXPECT_EQ(0, t.Replace("", "x"));
  CString grow("x-x");
  EXPECT_EQ(2, grow.Replace("x", "xx"));
  EXPECT_EQ(CString("xx-xx"), grow);
  EXPECT_EQ(2, grow.Replace("xx", ""));
  EXPECT_EQ(CString("-"), grow);

  CString r("a b  c");
  EXPECT_EQ(3, r.Remove(' '));
  EXPECT_EQ(CString("abc"), r);

  CString i("ac");
  EXPECT_EQ(3, i.Insert(1, 'b'));
  EXPECT_EQ(6, i.Insert(99, "def"));
  EXPECT_EQ(8, i.Insert(-5, "__"));
  EXPECT_EQ(CString("__abcdef"), i);

  CString d("abcdef");
  EXPECT_EQ(4, d.Delete(1, 2));
  EXPECT_EQ(CString("adef"), d);
  EXPECT_EQ(2, d.Delete(2, 99));
  EXPECT_EQ(CString("ad"), d);
  EXPECT_EQ(2, d.Delete(5));
  EXPECT_EQ(CString("ad"), d);
}

TEST(CString, CaseMappingTouchesOnlyAsciiLetters) {
  CString s("Žluťoučký kůň 1a");
  s.MakeUpper();
  EXPECT_EQ(CString("ŽLUťOUčKý Kůň 1A"), s);
  s.MakeLower();
  EXPECT_EQ(CString("Žluťoučký kůň 1a"), s);
  char buf[] = "abC1";
  EXPECT_STREQ("ABC1", _strupr(buf));
  EXPECT_STREQ("abc1", _strlwr(buf));
  EXPECT_EQ(CString("cba"), CString("abc").MakeReverse());
}

TEST(CString, Trimming) {
  struct Case {
    CString got;
    const char* want;
  } cases[] = {
      {CString(" \t\r\n ab c \v\f").Trim(), "ab c"},
      {CString("  ab  ").TrimLeft(), "ab  "},
      {CString("  ab  ").TrimRight(), "  ab"},
      {CString("xxabxx").Trim('x'), "ab"},
      {CString("xxabxx").TrimLeft('x'), "abxx"},
      {CString("-+ab+-").Trim("+-"), "ab"},
      {CString("-+ab+-").TrimRight("+-"), "-+ab"},
      {CString("    ").Trim(), ""},
      {CString("\xA0" "a").Trim(), "\xA0" "a"},  // a no-break space is no white space
  };
  for (const Case& c : cases) EXPECT_EQ(CString(c.want), c.got);
}

TEST(CString, FormatFollowsPrintf) {
  CString s;
  s.Format("%s_m%03ld.dbf", "ABC", 7L);
  EXPECT_EQ(CString("ABC_m007.dbf"), s);
  s.AppendFormat(" %d%%", 5);
  EXPECT_EQ(CString("ABC_m007.dbf 5%"), s);
  s.Format("%s|%s", static_cast<LPCTSTR>(s), "x");  // formatting itself into itself
  EXPECT_EQ(CString("ABC_m007.dbf 5%|x"), s);
  std::string longText(1000, 'q');
  s.Format("<%s>", longText.c_str());
  EXPECT_EQ(1002, s.GetLength());
  s.Format("%.2f", 1.5);
  EXPECT_EQ(CString("1.50"), s);
}

TEST(CString, FormatUsesTheCurrentNumericLocale) {
  if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8")) GTEST_SKIP() << "locale cs_CZ.UTF-8 is not installed";
  CString s;
  s.Format("%.1f", 1.5);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(CString("1,5"), s);
}

TEST(CString, BufferAccess) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  std::strcpy(p, "longer");
  s.ReleaseBuffer(5);
  EXPECT_EQ(CString("longe"), s) << "an explicit length wins over the NUL";

  CString t("abc");
  p = t.GetBuffer(20);
  std::strcpy(p, "0123456789");
  t.ReleaseBuffer();
  EXPECT_EQ(CString("0123456789"), t);

  CString u("abcdef");
  u.GetBuffer(0)[3] = '\0';
  u.ReleaseBuffer();
  EXPECT_EQ(CString("abc"), u) << "ReleaseBuffer() takes the text up to the first NUL";

  CString v;
  p = v.GetBufferSetLength(4);
  std::memcpy(p, "wxyz", 4);
  EXPECT_EQ(CString("wxyz"), v);
  v.GetBuffer(8);
  v.ReleaseBuffer();
  EXPECT_EQ(CString("wxyz"), v) << "an untouched larger buffer keeps the text";
}

TEST(CString, LoadStringFromTheProgramTable) {
  AfxClearStrings();
  AfxRegisterStrings({{101, "Hyko - chyba"}, {102, "Hyko - upozornění"}});
  AfxRegisterStrings({{102, "Hyko - dotaz"}});
  CString s("old");
  EXPECT_TRUE(s.LoadString(101));
  EXPECT_EQ(CString("Hyko - chyba"), s);
  EXPECT_TRUE(s.LoadString(102));
  EXPECT_EQ(CString("Hyko - dotaz"), s) << "a later registration replaces the entry";
  EXPECT_FALSE(s.LoadString(999));
  EXPECT_TRUE(s.IsEmpty());

  char buf[5];
  EXPECT_EQ(4, LoadString(nullptr, 101, buf, sizeof buf));
  EXPECT_STREQ("Hyko", buf);
  EXPECT_EQ(0, LoadString(nullptr, 999, buf, sizeof buf));
  EXPECT_STREQ("", buf);
  AfxClearStrings();
}

TEST(CString, WorksAsMapKey) {
  std::map<CString, int> m;
  m[CString("b")] = 2;
  m[CString("a")] = 1;
  EXPECT_EQ(CString("a"), m.begin()->first);
}

}  // namespace
