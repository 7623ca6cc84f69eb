// What the benchmark programs share: their command line, whose arguments are
// paths and counts, so that an option (such as --help) is answered with the
// usage line instead of being taken for a file to write; and their clock.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstring>

namespace kelvo {

// Prints `usage` and gives the exit status when the first argument is an
// option (0 for -h and --help, 2 for any other); -1 when the program runs.
inline int BenchUsage(int argc, char** argv, const char* usage)
{
    if (argc < 2 || argv[1][0] != '-' || argv[1][1] == '\0')
        return -1;
    const bool help = std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0;
    std::fprintf(help ? stdout : stderr, "usage: %s\n", usage);
    return help ? 0 : 2;
}

// Seconds of the steady clock since `start`.
inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace kelvo
