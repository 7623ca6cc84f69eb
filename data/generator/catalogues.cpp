#include "data/generator/catalogues.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "data/generator/source_table.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"

namespace suitedata {

fs::path CatalogueSourceFolder(const fs::path& tableSourceFolder)
{
    return tableSourceFolder.parent_path() / "catalogues";
}

namespace {

bool WriteList(const fs::path& source, const fs::path& target, std::string& error)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        error = "cannot read " + source.string();
        return false;
    }
    CAtomicFile file;
    FILE* f = file.Open(Utf8ToCp1250(target.string()).c_str(), "w");
    bool ok = f != nullptr;
    std::string line;
    while (ok && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ok = std::fprintf(f, "%s\n", Utf8ToCp1250(line).c_str()) >= 0;
    }
    if (!ok || !file.Commit()) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

}  // namespace

bool BuildCatalogues(const fs::path& tableSourceFolder, const fs::path& root, std::string& error)
{
    const Folders f = FoldersOf(root);
    const fs::path lists = f.main / "Tp_pud";
    std::error_code ec;
    fs::create_directories(lists, ec);
    fs::create_directories(f.data, ec);
    if (ec) {
        error = "cannot create " + lists.string() + ": " + ec.message();
        return false;
    }
    const fs::path sources = CatalogueSourceFolder(tableSourceFolder);
    for (const fs::directory_entry& e : fs::directory_iterator(sources, ec)) {
        if (!e.is_regular_file())
            continue;
        const fs::path& p = e.path();
        if (p.extension() == ".csv") {
            SourceTable table;
            if (!ReadSourceTable(p.string(), table, error) ||
                !WriteSuiteTable(table, f.data / (p.stem().string() + ".dbf"), error))
                return false;
        } else if (p.extension() == ".txt") {
            if (!WriteList(p, lists / p.filename(), error))
                return false;
        }
    }
    if (ec) {
        error = "cannot list " + sources.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace suitedata
