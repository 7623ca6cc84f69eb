// Running LibreOffice (headless, with a profile of its own) from a test, to
// check workbooks against a program no one here wrote.
#pragma once

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/environment.h"

namespace kelvo::testing {

inline bool HaveSoffice() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

inline std::string ReadWholeFile(const std::string& path);

// Runs soffice headless in `folder` with `args`; its exit status, and what it
// printed in `output`. Each run has a profile of its own (a shared profile is
// locked by the first instance, and a second one gives up at once), and the
// runs of all test processes take turns by a lock on the program file itself,
// so that parallel tests never start instances side by side and nothing is
// written outside the test's folders. A start that fails (soffice exits with
// an error before it converted anything) is tried once more with a new
// profile: a conversion that runs reports a file it cannot read with status 0,
// so only a failed start ends in a non-zero status.
inline int RunSofficeIn(const std::string& folder, const std::string& args, std::string* output = nullptr) {
    int status = -1;
    std::string said;
    for (int attempt = 0; attempt < 2 && status != 0; ++attempt) {
        const std::string profile = MakeTempDir("soffice-profile");
        const std::string log = profile + ".log";
        const std::string cmd = "cd '" + folder + "' && flock \"$(command -v soffice)\" soffice -env:UserInstallation=file://" +
                                profile + " --headless " + args + " >'" + log + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
        said += "[soffice exit " + std::to_string(status) + "] " + ReadWholeFile(log);
    }
    if (output) *output = said;
    return status;
}

// Runs soffice in the test's working folder; true when it succeeded.
inline bool RunSoffice(const std::string& args) {
    std::string said;
    const bool ran = RunSofficeIn(WorkDir(), args, &said) == 0;
    if (!ran) ADD_FAILURE() << said;
    return ran;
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
