/*
 * Creates the two target folders, then hands each file lying directly in the catalogue sources to
 * the table writer or the list writer by its extension, stopping at the first failure.
 */
#include "data/generator/catalogues.h"

#include <system_error>

#include "data/generator/catalogue_files.h"

namespace suitedata {

fs::path CatalogueSourceFolder(const fs::path& tableSourceFolder)
{
    // "data/tables" gives "data/catalogues"; with a trailing separator parent_path() would give
    // "data/tables" itself.
    return tableSourceFolder.parent_path() / "catalogues";
}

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
            if (!WriteCsvAsTable(p, f.data, error))
                return false;
        } else if (p.extension() == ".txt") {
            // With `false`, lines beginning with '#' stay in the list.
            if (!WriteListFile(p, lists / p.filename(), false, error))
                return false;
        }
    }
    // A source folder that cannot be opened leaves the loop empty, so the error shows only here.
    if (ec) {
        error = "cannot list " + sources.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace suitedata
