// A private ini file from elsewhere: every section, key and value listed and
// read with buffers of exactly the size given (so a write past one is caught),
// then one key written. The write must keep every other value as it read.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "platform/base/encoding.h"
#include "platform/base/inifile.h"

namespace {

const DWORD kSizes[] = {1, 2, 3, 4, 7, 16, 255};
const DWORD kLarge = 1 << 16;

std::string Fold(const std::string& s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(Cp1250ToLower(static_cast<unsigned char>(c)));
  return out;
}

// One call with a buffer of exactly `size` bytes; the text up to the result.
std::string Get(LPCTSTR section, LPCTSTR key, DWORD size, const std::string& file) {
  std::unique_ptr<char[]> buffer(new char[size]);
  DWORD n = GetPrivateProfileString(section, key, "dflt", buffer.get(), size, file.c_str());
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

Values ReadAll(const std::string& file, bool smallBuffers) {
  Values values;
  if (smallBuffers)
    for (DWORD size : kSizes) Get(nullptr, nullptr, size, file);
  std::vector<std::string> sections = SplitList(Get(nullptr, nullptr, kLarge, file));
  if (sections.size() > 64) sections.resize(64);
  for (const std::string& section : sections) {
    if (smallBuffers)
      for (DWORD size : kSizes) Get(section.c_str(), nullptr, size, file);
    std::vector<std::string> keys = SplitList(Get(section.c_str(), nullptr, kLarge, file));
    if (keys.size() > 64) keys.resize(64);
    for (const std::string& key : keys) {
      if (smallBuffers) {
        for (DWORD size : kSizes) Get(section.c_str(), key.c_str(), size, file);
        GetPrivateProfileInt(section.c_str(), key.c_str(), -7, file.c_str());
      }
      values[{section, key}] = Get(section.c_str(), key.c_str(), kLarge, file);
    }
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static const std::string file = fuzz::WorkFolder() + "/fuzz.ini";
  fuzz::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
  const Values before = ReadAll(file, true);

  std::vector<std::string> sections = SplitList(Get(nullptr, nullptr, kLarge, file));
  const std::string section = sections.empty() ? std::string("Fuzz") : sections.front();
  FUZZ_CHECK(WritePrivateProfileString(section.c_str(), "FuzzKey", "fuzz value", file.c_str()), "write failed");
  FUZZ_CHECK(Get(section.c_str(), "FuzzKey", kLarge, file) == "fuzz value", "the written value does not read back");

  const Values after = ReadAll(file, false);
  for (const auto& [where, value] : before) {
    if (Fold(where.first) == Fold(section) && Fold(where.second) == "fuzzkey") continue;
    auto it = after.find(where);
    FUZZ_CHECK(it != after.end(), "writing one key lost another");
    FUZZ_CHECK(it->second == value, "writing one key changed another");
  }
  return 0;
}
