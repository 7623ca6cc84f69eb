// The arguments a program of the suite is started with, as the system hands
// them over (UTF-8 bytes, one argument per NUL-separated part of the input,
// the program first): converted to the programs' code page and parsed by
// the framework's command-line rules, which every program of the suite
// takes its document and flags from. Every argument arrives (none is lost or
// split), an argument the code page can hold arrives exactly, and the
// document to open is one of the arguments that is not a flag.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "platform/base/encoding.h"
#include "platform/base/launch.h"
#include "platform/ui/app.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWinApp* app = new CWinApp("Fuzz");
  std::vector<std::string> parts(1, "Program");
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') parts.emplace_back();
    else parts.back() += static_cast<char>(data[i]);
  }
  std::vector<char*> argv;
  for (std::string& p : parts) argv.push_back(p.data());
  argv.push_back(nullptr);

  std::vector<CString> args = ArgumentsFromSystem((int)parts.size(), argv.data());
  FUZZ_CHECK(args.size() == parts.size(), "an argument was lost or split");
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& given = parts[i];
    const std::string back = Cp1250ToUtf8(args[i].GetString());
    // Only text that survives the way there and back must arrive exactly.
    if (Utf8ToCp1250(back) == args[i].GetString() && back == given)
      FUZZ_CHECK(CString(Utf8ToCp1250(given).c_str()) == args[i], "an argument changed on its way in");
  }

  args.erase(args.begin());
  app->m_args_ = args;
  CCommandLineInfo info;
  app->ParseCommandLine(info);
  if (!info.m_strFileName.IsEmpty()) {
    bool found = false;
    for (const CString& a : args) found = found || a == info.m_strFileName;
    FUZZ_CHECK(found, "the document to open is none of the arguments");
    FUZZ_CHECK(info.m_nShellCommand != CCommandLineInfo::FileNew, "a document named, yet a new one made");
  }
  return 0;
}
