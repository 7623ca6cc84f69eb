// The build step and the lay-out step of the bundled suite folder.
//
//   kelvo_suite_data build <table sources> <suite root>
//       writes the data tables, the structure templates and the sample job
//   kelvo_suite_data install <built suite root> <user's suite root>
//       copies what the user's folder lacks (never replacing a file) and sets
//       the suite's registry values that are not set yet
//   kelvo_suite_data document <suite root>
//       prints the path of the sample job's heat-loss document (as its project lists it)
#include <cstdio>
#include <string>
#include <vector>

#include "data/generator/suite.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: kelvo_suite_data build <sources> <root>\n"
                 "       kelvo_suite_data install <built root> <target root>\n"
                 "       kelvo_suite_data document <root>\n");
    return 2;
}

int Fail(const std::string& error)
{
    std::fprintf(stderr, "kelvo_suite_data: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace suitedata;
    if (argc < 2)
        return Usage();
    const std::string mode = argv[1];
    std::string error;
    if (mode == "build" && argc == 4) {
        if (!BuildSuite(argv[2], argv[3], error))
            return Fail(error);
        return 0;
    }
    if (mode == "install" && argc == 4) {
        std::vector<std::string> added, written;
        if (!InstallSuite(argv[2], argv[3], added, error))
            return Fail(error);
        if (added.empty())
            std::printf("The suite folder %s is complete; nothing was changed in it.\n", argv[3]);
        else
            std::printf("Laid out %zu new files and folders in %s.\n", added.size(), argv[3]);
        if (!WriteSuiteRegistry(argv[3], written, error))
            return Fail(error);
        for (const std::string& name : written)
            std::printf("Set the suite's registry value %s.\n", name.c_str());
        return 0;
    }
    if (mode == "document" && argc == 3) {
        std::printf("%s\n", JobDocumentPath(argv[2]).string().c_str());
        return 0;
    }
    return Usage();
}
