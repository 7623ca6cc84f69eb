// A private ini file from elsewhere: every section, key and value listed and
// read with buffers of exactly the size given (so a write past one is caught),
// then one key written. The write must keep every other value as it read.
// Every input is checked on the text in memory; a part of them also through
// a real file with the profile functions.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "platform/base/encoding.h"
#include "platform/base/inifile.h"
#include "platform/base/inifile_text.h"

namespace {

const DWORD kSizes[] = {1, 2, 3, 4, 7, 16, 255};
const DWORD kLarge = 1 << 16;

std::string Fold(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(Cp1250ToLower(static_cast<unsigned char>(c)));
  return out;
}

// Where the values come from: an ini text in memory or a file.
struct Source {
  std::function<DWORD(LPCTSTR, LPCTSTR, LPCTSTR, LPTSTR, DWORD)> get;
  std::function<UINT(LPCTSTR, LPCTSTR, int)> getInt;
};

Source FromText(const IniText& ini) {
  return {[&ini](LPCTSTR s, LPCTSTR k, LPCTSTR d, LPTSTR b, DWORD n) { return ini.GetString(s, k, d, b, n); },
          [&ini](LPCTSTR s, LPCTSTR k, int d) { return ini.GetInt(s, k, d); }};
}

Source FromFile(const std::string& file) {
  return {[file](LPCTSTR s, LPCTSTR k, LPCTSTR d, LPTSTR b, DWORD n) {
            return GetPrivateProfileString(s, k, d, b, n, file.c_str());
          },
          [file](LPCTSTR s, LPCTSTR k, int d) { return GetPrivateProfileInt(s, k, d, file.c_str()); }};
}

// One call with a buffer of exactly `size` bytes; the text up to the result.
std::string Get(LPCTSTR section, LPCTSTR key, DWORD size, const Source& from) {
  std::unique_ptr<char[]> buffer(new char[size]);
  DWORD n = from.get(section, key, "dflt", buffer.get(), size);
  FUZZ_CHECK(n < size || (size == 0 && n == 0), "result is not shorter than the buffer");
  return std::string(buffer.get(), n);
}

std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  size_t pos = 0;
  while (pos < list.size()) {
    size_t end = list.find('\0', pos);
    if (end == std::string::npos) end = list.size();
    items.push_back(list.substr(pos, end - pos));
    pos = end + 1;
  }
  return items;
}

using Values = std::map<std::pair<std::string, std::string>, std::string>;

// Every value with a large buffer; the lists and the first values of the
// first sections also with each small buffer (cutting to a buffer does not
// depend on where in the file a value stands).
Values ReadAll(const Source& from, bool smallBuffers) {
  const size_t kSmallFor = 8;
  Values values;
  if (smallBuffers)
    for (DWORD size : kSizes) Get(nullptr, nullptr, size, from);
  std::vector<std::string> sections = SplitList(Get(nullptr, nullptr, kLarge, from));
  if (sections.size() > 64) sections.resize(64);
  for (size_t s = 0; s < sections.size(); ++s) {
    const std::string& section = sections[s];
    if (smallBuffers && s < kSmallFor)
      for (DWORD size : kSizes) Get(section.c_str(), nullptr, size, from);
    std::vector<std::string> keys = SplitList(Get(section.c_str(), nullptr, kLarge, from));
    if (keys.size() > 64) keys.resize(64);
    for (size_t k = 0; k < keys.size(); ++k) {
      const std::string& key = keys[k];
      if (smallBuffers && s < kSmallFor && k < kSmallFor) {
        for (DWORD size : kSizes) Get(section.c_str(), key.c_str(), size, from);
        from.getInt(section.c_str(), key.c_str(), -7);
      }
      values[{section, key}] = Get(section.c_str(), key.c_str(), kLarge, from);
    }
  }
  return values;
}

// A name as the profile functions look it up: blanks around it do not count.
std::string LookedUp(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  return Fold(s.substr(b, s.find_last_not_of(" \t") - b + 1));
}

// Each value read before the write of FuzzKey into `section` reads the same
// after it. A listed key name that holds a NUL byte is read back in its parts,
// and a part that names FuzzKey is FuzzKey itself.
void CheckKept(const Values& before, const Values& after, const std::string& section) {
  for (const auto& [where, value] : before) {
    if (LookedUp(where.first) == LookedUp(section) && LookedUp(where.second) == "fuzzkey") continue;
    auto it = after.find(where);
    FUZZ_CHECK(it != after.end(), "writing one key lost another");
    FUZZ_CHECK(it->second == value, "writing one key changed another");
  }
}

std::string FirstSection(const Source& from) {
  std::vector<std::string> sections = SplitList(Get(nullptr, nullptr, kLarge, from));
  return sections.empty() ? std::string("Fuzz") : sections.front();
}

// The text in memory: read, one key written, the text it then writes read again.
void CheckText(std::string_view bytes) {
  IniText ini(bytes);
  const Values before = ReadAll(FromText(ini), true);
  const std::string section = FirstSection(FromText(ini));
  FUZZ_CHECK(ini.Write(section.c_str(), "FuzzKey", "fuzz value"), "writing a value changed nothing");
  const IniText written(ini.Text());
  FUZZ_CHECK(Get(section.c_str(), "FuzzKey", kLarge, FromText(written)) == "fuzz value",
             "the written value does not read back");
  CheckKept(before, ReadAll(FromText(written), false), section);
}

// The same through a file and the profile functions.
void CheckFile(std::string_view bytes) {
  static const std::string file = fuzz::WorkFolder() + "/fuzz.ini";
  fuzz::WriteBytes(file, bytes);
  const Values before = ReadAll(FromFile(file), true);
  const std::string section = FirstSection(FromFile(file));
  FUZZ_CHECK(WritePrivateProfileString(section.c_str(), "FuzzKey", "fuzz value", file.c_str()), "write failed");
  FUZZ_CHECK(Get(section.c_str(), "FuzzKey", kLarge, FromFile(file)) == "fuzz value",
             "the written value does not read back");
  CheckKept(before, ReadAll(FromFile(file), false), section);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckText(bytes);
  if (fuzz::ThroughFiles(data, size)) CheckFile(bytes);
  return 0;
}
