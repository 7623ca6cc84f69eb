// What the suite data tests read back: a file's bytes as they lie on disk,
// named by its path as the system spells it (not cp1250).
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string Bytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
