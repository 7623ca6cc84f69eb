// Running LibreOffice (headless, with a profile of its own) from a test, to
// check workbooks against a program no one here wrote.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/environment.h"

namespace kelvo::testing {

inline bool HaveSoffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// Runs soffice in the test's working folder; true when it succeeded.
inline bool RunSoffice(const std::string& args) {
    std::string profile = MakeTempDir("soffice-profile");
    std::string cmd = "cd '" + WorkDir() + "' && soffice -env:UserInstallation=file://" + profile + " --headless " +
                      args + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// The options of LibreOffice's CSV filter: comma, double quotes, UTF-8,
// every sheet into a file of its own ("<name>-<sheet>.csv").
inline const char* CsvFilter() { return "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1'"; }

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace kelvo::testing
