// A text file from elsewhere read through the Windows text mode: whatever the
// stream's buffer, reads must give the file with CR LF as LF up to a Ctrl+Z,
// ftell must count what was read and fseek must come back to it; and text
// written in text mode must read back as it was written.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz/harness/fuzz_support.h"
#include "platform/base/winfile.h"

namespace {

// The rest of the stream, read in pieces of `piece` characters.
std::string ReadRest(FILE* f, size_t piece) {
  std::string out;
  char buffer[64];
  size_t n;
  while ((n = fread(buffer, 1, piece, f)) > 0) out.append(buffer, n);
  return out;
}

FILE* OpenWithBuffer(const std::string& path, const char* mode, size_t bufferSize) {
  FILE* f = fopen(path.c_str(), mode);
  FUZZ_CHECK(f != nullptr, "an existing file does not open");
  if (bufferSize == 0)
    setvbuf(f, nullptr, _IONBF, 0);
  else
    setvbuf(f, nullptr, _IOFBF, bufferSize);
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  static const std::string path = fuzz::WorkFolder() + "/text.txt";
  static const std::string written = fuzz::WorkFolder() + "/written.txt";
  fuzz::WriteBytes(path, raw);
  const std::string expected = fuzz::TextModeView(raw);
  const size_t choice = size ? static_cast<unsigned char>(raw[size / 2]) : 0;
  const size_t bufferSizes[] = {0, 1, 2, 3, 1 + choice % 13, BUFSIZ};
  const size_t pieces[] = {1, 2, 5, 64};

  for (size_t b = 0; b < sizeof bufferSizes / sizeof *bufferSizes; ++b) {
    FILE* f = OpenWithBuffer(path, (b % 2) ? "rt" : "r", bufferSizes[b]);
    const size_t piece = pieces[(b + choice) % 4];
    // Part of it, the position, the rest; back to the position and the rest again.
    const size_t first = expected.size() / 3;
    std::string head(first, '\0');
    FUZZ_CHECK(fread(head.data(), 1, first, f) == first, "a text stream gave less than it holds");
    FUZZ_CHECK(head == expected.substr(0, first), "text read differs from the file");
    const long at = ftell(f);
    FUZZ_CHECK(at == long(first), "ftell does not count the characters read");
    FUZZ_CHECK(ReadRest(f, piece) == expected.substr(first), "text read differs from the file");
    FUZZ_CHECK(fseek(f, at, SEEK_SET) == 0, "fseek to a position ftell gave failed");
    FUZZ_CHECK(ReadRest(f, piece) == expected.substr(first), "reading after fseek differs");
    FUZZ_CHECK(fseek(f, 0, SEEK_END) == 0 && ftell(f) == long(expected.size()), "the end is not where the text ends");
    rewind(f);
    std::string byChar;
    int c;
    while ((c = getc(f)) != EOF) byChar += static_cast<char>(c);
    FUZZ_CHECK(byChar == expected, "reading by characters differs");
    fclose(f);
  }

  // What is written in text mode reads back the same (a Ctrl+Z would end it).
  if (raw.find('\x1A') == std::string::npos) {
    FILE* w = OpenWithBuffer(written, (choice % 2) ? "w" : "wt", bufferSizes[choice % 6]);
    const size_t half = raw.size() / 2;
    FUZZ_CHECK(fwrite(raw.data(), 1, half, w) == half, "text write failed");
    FUZZ_CHECK(fputs("", w) >= 0, "text write failed");
    FUZZ_CHECK(fwrite(raw.data() + half, 1, raw.size() - half, w) == raw.size() - half, "text write failed");
    FUZZ_CHECK(fclose(w) == 0, "closing a written text failed");
    std::string onDisk;
    for (char ch : raw) {
      if (ch == '\n') onDisk += '\r';
      onDisk += ch;
    }
    FUZZ_CHECK(fuzz::ReadBytes(written) == onDisk, "text mode did not write LF as CR LF");
    FILE* r = OpenWithBuffer(written, "r", bufferSizes[(choice + 1) % 6]);
    FUZZ_CHECK(ReadRest(r, 64) == raw, "text written does not read back as written");
    fclose(r);
  }
  return 0;
}
