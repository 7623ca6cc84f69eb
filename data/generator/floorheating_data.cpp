#include "data/generator/floorheating_data.h"

#include <algorithm>
#include <vector>

#include "data/generator/catalogue_files.h"
#include "data/generator/suite.h"

namespace suitedata {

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
            if (!WriteCsvAsTable(source, f.data, error))
                return false;
        } else if (source.extension() == ".txt" && name.rfind("Tp_pud", 0) == 0) {
            if (!WriteListFile(source, lists / (source.stem().string() + ".tex"), true, error))
                return false;
        }
    }
    return true;
}

}  // namespace suitedata
