#include "platform/base/winfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/testing/fixtures.h"

using kelvo::testing::ReadFileBytes;
using kelvo::testing::WriteFixtureFile;

namespace {

std::string ReadAll(FILE* f) {
  std::string s;
  char buf[7];  // small reads cross the translation's chunk edges
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  return s;
}

std::string ReadWith(const char* mode, const std::string& path) {
  FILE* f = fopen(path.c_str(), mode);
  EXPECT_NE(nullptr, f) << mode;
  if (!f) return {};
  std::string s = ReadAll(f);
  std::fclose(f);
  return s;
}

TEST(WinFile, TextModeWritesCrLfAndReadsLf) {
  FILE* f = fopen("a.txt", "w");
  ASSERT_NE(nullptr, f);
  std::fputs("a\nb\n", f);
  std::fclose(f);
  EXPECT_EQ("a\r\nb\r\n", ReadFileBytes("a.txt"));
  EXPECT_EQ("a\nb\n", ReadWith("r", "a.txt"));
  EXPECT_EQ("a\nb\n", ReadWith("rt", "a.txt"));
  EXPECT_EQ("a\r\nb\r\n", ReadWith("rb", "a.txt"));
}

TEST(WinFile, TextReadingTranslatesOnlyCrLfPairs) {
  struct Case {
    std::string raw;
    std::string text;
  } cases[] = {
      {"x\r\ny", "x\ny"},
      {"x\ry", "x\ry"},            // a lone CR stays
      {"x\r", "x\r"},              // also at the very end
      {"x\r\r\ny", "x\r\ny"},
      {"\n\n", "\n\n"},            // bare LF stays LF
      {"abcdef\r\n", "abcdef\n"},  // CR at a chunk edge (7-byte reads)
      {"ab\x1A" "cd", "ab"},       // Ctrl+Z ends a text file
      {"", ""},
  };
  for (const Case& c : cases) {
    WriteFixtureFile("t.txt", c.raw);
    EXPECT_EQ(c.text, ReadWith("r", "t.txt")) << "raw " << testing::PrintToString(c.raw);
    EXPECT_EQ(c.raw, ReadWith("rb", "t.txt"));
  }
}

TEST(WinFile, BinaryModesAreByteForByte) {
  std::string bytes("\r\n\x1A\n\0\xFF", 6);
  FILE* f = fopen("b.bin", "wb");
  ASSERT_NE(nullptr, f);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  EXPECT_EQ(bytes, ReadFileBytes("b.bin"));
  f = fopen("b.bin", "r+b");
  ASSERT_NE(nullptr, f);
  std::fseek(f, 1, SEEK_SET);
  std::fputc('X', f);
  std::fclose(f);
  EXPECT_EQ(std::string("\rX\x1A\n\0\xFF", 6), ReadFileBytes("b.bin"));
  f = fopen("b.bin", "w+b");
  ASSERT_NE(nullptr, f);
  std::fputs("q\n", f);
  std::rewind(f);
  EXPECT_EQ("q\n", ReadAll(f));
  std::fclose(f);
}

TEST(WinFile, StdioLineFunctionsWorkOnTextStreams) {
  WriteFixtureFile("lines.txt", "first line\r\n12,5 7\r\nlast");
  FILE* f = fopen("lines.txt", "r+t");
  ASSERT_NE(nullptr, f);
  char line[64];
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
  EXPECT_STREQ("first line\n", line);
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(3, std::fscanf(f, "%d,%d %d", &a, &b, &c));
  EXPECT_EQ(12, a);
  EXPECT_EQ(7, c);
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
  EXPECT_STREQ("\n", line);
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
  EXPECT_STREQ("last", line);
  EXPECT_EQ(nullptr, std::fgets(line, sizeof line, f));
  std::fclose(f);
}

TEST(WinFile, AppendAndUpdateModes) {
  WriteFixtureFile("log.txt", "one\r\n");
  FILE* f = fopen("log.txt", "a");
  ASSERT_NE(nullptr, f);
  std::fprintf(f, "%s\n", "two");
  std::fclose(f);
  EXPECT_EQ("one\r\ntwo\r\n", ReadFileBytes("log.txt"));

  f = fopen("log.txt", "a+");
  ASSERT_NE(nullptr, f);
  EXPECT_EQ("one\ntwo\n", ReadAll(f)) << "a+ reads from the start";
  std::fputs("three\n", f);
  std::fclose(f);
  EXPECT_EQ("one\r\ntwo\r\nthree\r\n", ReadFileBytes("log.txt"));

  f = fopen("log.txt", "r+");
  ASSERT_NE(nullptr, f);
  std::fputs("ONE", f);
  std::fclose(f);
  EXPECT_EQ("ONE\r\ntwo\r\nthree\r\n", ReadFileBytes("log.txt"));

  f = fopen("log.txt", "w+");
  ASSERT_NE(nullptr, f);
  std::fputs("x\ny\n", f);
  std::rewind(f);
  EXPECT_EQ("x\ny\n", ReadAll(f));
  std::fclose(f);
  EXPECT_EQ("x\r\ny\r\n", ReadFileBytes("log.txt"));
}

TEST(WinFile, TellAndSeekInTextModeRoundTrip) {
  WriteFixtureFile("pos.txt", "ab\r\ncd\r\nef\r\n");
  FILE* f = fopen("pos.txt", "r");
  ASSERT_NE(nullptr, f);
  char line[16];
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
  long mark = std::ftell(f);
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
  EXPECT_STREQ("cd\n", line);
  ASSERT_EQ(0, std::fseek(f, mark, SEEK_SET));
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
  EXPECT_STREQ("cd\n", line) << "fseek to what ftell gave";
  ASSERT_EQ(0, std::fseek(f, 0, SEEK_END));
  EXPECT_EQ(EOF, std::fgetc(f));
  std::rewind(f);
  EXPECT_EQ('a', std::fgetc(f));
  std::fclose(f);
}

TEST(WinFile, UpdateModeWritesWhereItRead) {
  WriteFixtureFile("upd.txt", "first\r\nsecond\r\nthird\r\n");
  FILE* f = fopen("upd.txt", "r+t");
  ASSERT_NE(nullptr, f);
  char line[16];
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
  ASSERT_EQ(0, std::fseek(f, std::ftell(f), SEEK_SET));  // the switch from reading to writing
  std::fputs("SECOND\n", f);
  ASSERT_EQ(0, std::fseek(f, 0, SEEK_CUR));
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, f));
  EXPECT_STREQ("third\n", line);
  std::fclose(f);
  EXPECT_EQ("first\r\nSECOND\r\nthird\r\n", ReadFileBytes("upd.txt"));
}

// Random reads, writes and seeks on an update stream, against a model of the
// text it holds. Overwrites stay clear of line ends, so the model can keep the
// translated text; writes at the end may add lines. The long text spans many
// read-ahead blocks and remembered positions of the stream.
TEST(WinFile, MixedReadsWritesAndSeeksAgreeWithAModel) {
  std::string longText;
  for (int i = 0; longText.size() < 70000; ++i) longText += "line " + std::to_string(i * 7919 % 100003) + "\n";
  for (const std::string& text : {std::string("alpha\nbeta\ngamma\n"), longText})
  for (size_t bufferSize : {size_t(0), size_t(3), size_t(BUFSIZ)}) {
    std::string model = text;
    std::string crlf;
    for (char c : model) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFixtureFile("mix.txt", crlf);
    FILE* f = fopen("mix.txt", "r+");
    ASSERT_NE(nullptr, f);
    if (bufferSize == 0)
      std::setvbuf(f, nullptr, _IONBF, 0);
    else
      std::setvbuf(f, nullptr, _IOFBF, bufferSize);
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    long pos = 0;
    for (int step = 0; step < 1500; ++step) {
      switch (next(4)) {
        case 0: {  // read
          char buf[8];
          size_t want = 1 + next(7);
          size_t got = std::fread(buf, 1, want, f);
          ASSERT_EQ(model.substr(static_cast<size_t>(pos), want), std::string(buf, got)) << "step " << step;
          pos += static_cast<long>(got);
          std::clearerr(f);
          break;
        }
        case 1: {  // write
          std::string text(1 + next(3), static_cast<char>('A' + next(26)));
          bool atEnd = static_cast<size_t>(pos) == model.size();
          if (atEnd && next(2)) text += '\n';
          if (!atEnd && model.substr(static_cast<size_t>(pos), text.size()).find('\n') != std::string::npos)
            break;  // would overwrite a line end
          // Reading to writing, by either of the usual calls.
          ASSERT_EQ(0, next(2) ? std::fseek(f, 0, SEEK_CUR) : std::fseek(f, std::ftell(f), SEEK_SET));
          std::fputs(text.c_str(), f);
          model.replace(static_cast<size_t>(pos), std::min(text.size(), model.size() - static_cast<size_t>(pos)), text);
          pos += static_cast<long>(text.size());
          ASSERT_EQ(0, std::fseek(f, 0, SEEK_CUR));  // writing to reading
          break;
        }
        case 2: {  // absolute seek to a position once seen
          long to = static_cast<long>((next(65536) * 65536u + next(65536)) % (model.size() + 1));
          ASSERT_EQ(0, std::fseek(f, to, SEEK_SET));
          pos = to;
          break;
        }
        case 3: {  // relative seek
          long delta = static_cast<long>(next(7)) - 3;
          if (pos + delta < 0 || pos + delta > static_cast<long>(model.size())) break;
          ASSERT_EQ(0, std::fseek(f, delta, SEEK_CUR));
          pos += delta;
          break;
        }
      }
      ASSERT_EQ(pos, std::ftell(f)) << "step " << step << " buffer " << bufferSize;
    }
    std::fclose(f);
    crlf.clear();
    for (char c : model) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(crlf, ReadFileBytes("mix.txt")) << "buffer " << bufferSize;
  }
}

TEST(WinFile, OpeningFindsAnExistingFileWhateverItsCase) {
  WriteFixtureFile("Sorn.INI", "x");
  FILE* f = fopen("sorn.ini", "r");
  ASSERT_NE(nullptr, f);
  std::fclose(f);
  f = fopen("SORN.ini", "w");  // an existing file is rewritten, not doubled
  ASSERT_NE(nullptr, f);
  std::fputs("y", f);
  std::fclose(f);
  EXPECT_EQ("y", ReadFileBytes("Sorn.INI"));
  EXPECT_FALSE(kelvo::testing::FixtureExists("SORN.ini"));

  f = fopen("Nový.txt", "w");  // a new file gets exactly the name given (cp1250 in, UTF-8 on disk)
  ASSERT_NE(nullptr, f);
  std::fclose(f);
  EXPECT_TRUE(kelvo::testing::FixtureExists("Nový.txt"));
  FILE* g = std::fopen("nový.TXT", "r");  // std::fopen is the same opener
  ASSERT_NE(nullptr, g);
  std::fclose(g);
}

TEST(WinFile, FailuresReturnNull) {
  EXPECT_EQ(nullptr, fopen("missing.txt", "r"));
  EXPECT_EQ(nullptr, fopen("missing.txt", "r+t"));
  EXPECT_EQ(nullptr, fopen("no/such/folder/x.txt", "w"));
  EXPECT_EQ(nullptr, fopen("x.txt", "q"));
  EXPECT_EQ(nullptr, fopen(".", "r"));
}

}  // namespace
