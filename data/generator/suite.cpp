#include "data/generator/suite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>

#include "data/generator/budget_data.h"
#include "data/generator/constructions.h"
#include "data/generator/document_templates.h"
#include "data/generator/project_store.h"
#include "data/generator/floorheating_data.h"
#include "data/generator/catalogues.h"
#include "data/generator/sample_design.h"
#include "data/generator/energy_label.h"
#include "data/generator/sample_floorheating.h"
#include "data/generator/sample_job.h"
#include "data/generator/sample_networks.h"
#include "data/generator/source_table.h"
#include "data/generator/table_editor_help.h"
#include "dbf/dbf.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"
#include "platform/base/registry.h"

namespace suitedata {

namespace {

// Paths of the operating system are UTF-8; the suite's own functions take
// cp1250 paths.
std::string SuitePath(const fs::path& p)
{
    return Utf8ToCp1250(p.string());
}

bool MakeFolder(const fs::path& folder, std::string& error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool WriteTable(const SourceTable& table, const fs::path& target, std::string& error)
{
    DbfLayout& slot = dbf_a;
    slot.field_count = 0;  // a table of no fields stays one
    slot.record_length = 1;
    for (size_t k = 0; k < table.fields.size(); ++k) {
        const SourceField& f = table.fields[k];
        dbf_lay_out_field(&slot, int(k) + 1, f.name.c_str(), f.type, f.length, f.decimals);
    }
    slot.record_count = int(table.rows.size());

    char* header = nullptr;
    size_t headerSize = 0;
    FILE* memory = open_memstream(&header, &headerSize);
    if (!memory) {
        error = "out of memory";
        return false;
    }
    dbf_write_header(memory);
    std::fclose(memory);
    std::string bytes(header, headerSize);
    std::free(header);

    std::string record(size_t(slot.record_length) + 1, '\0');
    for (const std::vector<std::string>& row : table.rows) {
        for (int i = 1; i <= slot.field_count; ++i)
            std::snprintf(slot.value[i], DBF_VALUE_SIZE, "%s", row[size_t(i - 1)].c_str());
        dbf_format_record(record.data());
        bytes.append(record.data(), size_t(slot.record_length));
    }
    if (!WriteFileAtomically(SuitePath(target).c_str(), bytes.data(), bytes.size())) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

// Text files of the suite: cp1250 lines written in text mode, so CR LF on
// disk, replaced whole.
bool WriteLines(const fs::path& target, const char* const* lines, size_t count, std::string& error)
{
    CAtomicFile file;
    FILE* f = file.Open(SuitePath(target).c_str(), "w");
    bool ok = f != nullptr;
    for (size_t i = 0; ok && i < count; ++i)
        ok = std::fprintf(f, "%s\n", lines[i]) >= 0;
    if (!ok || !file.Commit()) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

bool WriteSampleJob(const fs::path& root, std::string& error)
{
    const Folders f = FoldersOf(root);
    if (!WriteLines(f.tmp / "eqd_pr1.ini", VzorovyKontextUlohy, std::size(VzorovyKontextUlohy), error) ||
        !WriteLines(f.tmp / "eqd_pr2.ini", VzorovyKontextProjektu, std::size(VzorovyKontextProjektu), error))
        return false;

    // The project manager makes a new project's rooms table as a copy of the
    // template; so does the sample job.
    const fs::path rooms = SampleRoomsTablePath(root);
    if (!MakeFolder(rooms.parent_path(), error))
        return false;
    std::error_code ec;
    fs::copy_file(f.structures / kRoomsTemplate, rooms, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy the rooms template to " + rooms.string() + ": " + ec.message();
        return false;
    }

    const fs::path document = SampleDocumentPath(root);
    if (!MakeFolder(document.parent_path(), error))
        return false;
    PostavVzorovyDum(theBudova);
    if (!UlozDokument(SuitePath(document).c_str())) {
        error = "cannot write " + document.string();
        return false;
    }
    if (!WriteSampleNetworks(root, error))
        return false;
    return WriteSampleDesign(root, error) && WriteSampleFloorHeating(root, error);
}

}  // namespace

bool WriteSuiteTable(const SourceTable& table, const fs::path& target, std::string& error)
{
    return WriteTable(table, target, error);
}

Folders FoldersOf(const fs::path& root)
{
    Folders f;
    f.main = root / "Main";
    f.tables = f.main / "Hyko" / "Data";
    f.structures = f.main / "Stru";
    f.tmp = root / "Tmp";
    f.working = root / "Working";
    f.data = root / "Data";
    f.project = root / "Project";
    return f;
}

fs::path SampleDocumentPath(const fs::path& root)
{
    return FoldersOf(root).working / kJobCode / kSampleDocument;
}

fs::path JobDocumentPath(const fs::path& root)
{
    return FoldersOf(root).working / kJobCode / (std::string(kJobCode) + "ITZ1.hko");
}

fs::path SampleRoomsTablePath(const fs::path& root)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s_m%03d.dbf", kJobCode, kProjectNumber);
    return FoldersOf(root).project / kJobCode / name;
}

bool BuildSuite(const fs::path& sourceFolder, const fs::path& root, std::string& error)
{
    const Folders f = FoldersOf(root);
    for (const fs::path& folder : {f.tables, f.structures, f.tmp, f.working, f.data, f.project}) {
        if (!MakeFolder(folder, error))
            return false;
    }
    std::vector<fs::path> sources;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(sourceFolder, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".csv")
            sources.push_back(e.path());
    }
    if (ec || sources.empty()) {
        error = "no table sources in " + sourceFolder.string();
        return false;
    }
    for (const fs::path& source : sources) {
        SourceTable table;
        if (!ReadSourceTable(source.string(), table, error))
            return false;
        // Constructions written as their layers go in front of the table's rows.
        const fs::path layers = source.parent_path() / (source.stem().string() + ".layers");
        if (fs::exists(layers) && !AddConstructionsFromFile(layers.string(), table, error))
            return false;
        const std::string name = source.stem().string() + ".dbf";
        const fs::path folder = name[0] == '_' ? f.structures : f.tables;
        if (!WriteTable(table, folder / name, error))
            return false;
    }
    if (!WriteFloorHeatingData(sourceFolder, root, error))
        return false;
    if (!BuildCatalogues(sourceFolder, root, error))
        return false;
    if (!WriteBudgetData(sourceFolder.parent_path() / "budget", root, error))
        return false;
    if (!WriteTableEditorHelp(sourceFolder, root, error))
        return false;
    // The programs' own help pages, opened by Help and F1.
    {
        std::error_code ec;
        const fs::path pages = f.main / "Help";
        fs::create_directories(pages, ec);
        for (const fs::directory_entry& e : fs::directory_iterator(sourceFolder / "help", ec)) {
            if (!e.is_regular_file())
                continue;
            fs::copy_file(e.path(), pages / e.path().filename(), fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = "cannot copy " + e.path().string() + ": " + ec.message();
                return false;
            }
        }
        if (ec) {
            error = "cannot list " + (sourceFolder / "help").string() + ": " + ec.message();
            return false;
        }
    }
    if (!WriteSampleJob(root, error) || !WriteEnergyLabelFiles(root, error))
        return false;
    return BuildProjectStore(sourceFolder / "system", root, error) &&
           BuildDocumentTemplates(sourceFolder / "documents", root, error);
}

bool InstallSuite(const fs::path& built, const fs::path& target, std::vector<std::string>& added, std::string& error)
{
    std::error_code ec;
    if (!fs::is_directory(built, ec)) {
        error = "no built suite folder at " + built.string();
        return false;
    }
    if (!MakeFolder(target, error))
        return false;
    std::vector<fs::path> entries;
    for (auto it = fs::recursive_directory_iterator(built, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        error = "cannot list " + built.string() + ": " + ec.message();
        return false;
    }
    std::sort(entries.begin(), entries.end());
    for (const fs::path& from : entries) {
        const fs::path relative = fs::relative(from, built, ec);
        const fs::path to = target / relative;
        // symlink_status: a dangling link the user left there is also
        // something that exists and is not ours to replace.
        if (fs::exists(fs::symlink_status(to, ec)))
            continue;
        if (fs::is_directory(from, ec)) {
            if (!MakeFolder(to, error))
                return false;
        } else {
            fs::copy_file(from, to, fs::copy_options::none, ec);
            if (ec) {
                error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
                return false;
            }
        }
        added.push_back(relative.string());
    }
    return true;
}

namespace {

// Sets the values of one registry key that are not set yet; a value the user
// has is never replaced.
bool WriteMissingValues(const char* keyName, const std::vector<std::pair<const char*, std::string>>& values,
                        std::vector<std::string>& written, std::string& error)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, keyName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr) != ERROR_SUCCESS) {
        error = std::string("cannot open the registry key ") + keyName;
        return false;
    }
    bool ok = true;
    for (const auto& [name, value] : values) {
        DWORD type = 0, size = 0;
        if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS)
            continue;
        if (RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          DWORD(value.size() + 1)) != ERROR_SUCCESS) {
            error = std::string("cannot write the registry value ") + name;
            ok = false;
            break;
        }
        written.push_back(name);
    }
    RegCloseKey(key);
    return ok;
}

}  // namespace

bool WriteSuiteRegistry(const fs::path& target, std::vector<std::string>& written, std::string& error)
{
    const Folders f = FoldersOf(target);
    if (!WriteMissingValues(kSuiteKey,
                            {
                                {"JazykovaVerze", kLanguage},
                                {"PathMain", SuitePath(f.main)},
                                {"PathTmp", SuitePath(f.tmp)},
                                {"PathWorking", SuitePath(f.working)},
                                {"PathData", SuitePath(f.data)},
                                {"PathProject", SuitePath(f.project)},
                                {"PathArchiv", SuitePath(target / "Archiv")},
                                // The heat-loss documents open in the suite's own program, not in
                                // the spreadsheet the Windows suite's default names.
                                {"Excel", "HykoMirto"},
                            },
                            written, error))
        return false;
    // The budget editor keeps its price lists and budgets in its own profile;
    // point them at the suite folder's, so that it opens on the sample data.
    return WriteMissingValues("Software\\Kelvo 92\\ZavoMirto\\Main",
                              {
                                  {"PathData", SuitePath(BudgetDataFolder(target))},
                                  {"PathRozpocty", SuitePath(BudgetFolder(target))},
                              },
                              written, error);
}

}  // namespace suitedata
