// Command lines as WinExec splits them. Any text is split without harm; and
// arguments quoted by the Windows rules come back exactly as they were.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "platform/base/launch.h"

namespace {

// How a Windows program quotes one argument for the splitter.
std::string Quote(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string line = input.substr(0, input.find('\0'));
  std::vector<CString> parts = SplitCommandLine(line.c_str());
  size_t total = 0;
  for (const CString& p : parts) total += size_t(p.GetLength());
  FUZZ_CHECK(total <= line.size(), "splitting made text out of nothing");
  if (line.find_first_not_of(" \t") == std::string::npos)
    FUZZ_CHECK(parts.empty(), "a blank line gave a program");
  else
    FUZZ_CHECK(!parts.empty(), "a line with text gave no program");

  // The pieces between NUL bytes as the arguments of a program.
  std::vector<std::string> args;
  size_t pos = 0;
  while (pos <= input.size() && args.size() < 64) {
    size_t end = input.find('\0', pos);
    if (end == std::string::npos) end = input.size();
    args.push_back(input.substr(pos, end - pos));
    pos = end + 1;
  }
  std::string command = "\"C:/Program Files/Kelvo 92/Zavo.exe\"";
  for (const std::string& a : args) command += " " + Quote(a);
  std::vector<CString> split = SplitCommandLine(command.c_str());
  FUZZ_CHECK(split.size() == args.size() + 1, "quoted arguments came back in another number");
  FUZZ_CHECK(split[0] == "C:/Program Files/Kelvo 92/Zavo.exe", "the quoted program changed");
  for (size_t i = 0; i < args.size(); ++i)
    FUZZ_CHECK(std::string(split[i + 1].GetString(), size_t(split[i + 1].GetLength())) == args[i],
               "a quoted argument came back changed");
  return 0;
}
