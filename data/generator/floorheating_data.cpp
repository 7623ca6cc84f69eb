#include "data/generator/floorheating_data.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/generator/source_table.h"
#include "data/generator/suite.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"

namespace suitedata {

namespace {

bool WriteList(const fs::path& source, const fs::path& target, std::string& error)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        error = "cannot read " + source.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '#')
            continue;
        lines.push_back(Utf8ToCp1250(line));
    }
    CAtomicFile file;
    FILE* f = file.Open(Utf8ToCp1250(target.string()).c_str(), "w");
    bool ok = f != nullptr;
    for (size_t i = 0; ok && i < lines.size(); ++i)
        ok = std::fprintf(f, "%s\n", lines[i].c_str()) >= 0;
    if (!ok || !file.Commit()) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

}  // namespace

bool WriteFloorHeatingData(const fs::path& sourceFolder, const fs::path& root, std::string& error)
{
    const fs::path folder = sourceFolder / "floorheating";
    const Folders f = FoldersOf(root);
    const fs::path lists = f.main / "Tp_pud";
    std::error_code ec;
    fs::create_directories(lists, ec);
    if (ec) {
        error = "cannot create " + lists.string() + ": " + ec.message();
        return false;
    }
    std::vector<fs::path> sources;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.is_regular_file())
            sources.push_back(e.path());
    }
    if (ec || sources.empty()) {
        error = "no floor-heating sources in " + folder.string();
        return false;
    }
    std::sort(sources.begin(), sources.end());
    for (const fs::path& source : sources) {
        const std::string name = source.filename().string();
        if (source.extension() == ".csv" && name.rfind("Iqd_", 0) == 0) {
            SourceTable table;
            if (!ReadSourceTable(source.string(), table, error) ||
                !WriteSuiteTable(table, f.data / (source.stem().string() + ".dbf"), error))
                return false;
        } else if (source.extension() == ".txt" && name.rfind("Tp_pud", 0) == 0) {
            if (!WriteList(source, lists / (source.stem().string() + ".tex"), error))
                return false;
        }
    }
    return true;
}

}  // namespace suitedata
