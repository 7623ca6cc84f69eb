#include "data/generator/project_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <system_error>
#include <vector>

#include "data/generator/sample_job.h"
#include "data/generator/source_table.h"
#include "data/generator/suite.h"
#include "dbf/dbf.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"

namespace suitedata {

namespace {

using Record = std::map<std::string, std::string>;

std::string SuitePath(const fs::path& p)
{
    return Utf8ToCp1250(p.string());
}

// The header of a table into slot A; false when it cannot be read.
bool ReadHeader(const fs::path& table, std::string& error)
{
    const std::string path = SuitePath(table);
    FILE* f = dbf_open(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + table.string();
        return false;
    }
    const int ok = dbf_read_header(path.c_str(), f);
    std::fclose(f);
    if (!ok)
        error = "cannot read the header of " + table.string();
    return ok == 1;
}

std::string HeaderBytes()
{
    char* header = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&header, &size);
    if (!memory)
        return std::string();
    dbf_write_header(memory);
    std::fclose(memory);
    std::string bytes(header, size);
    std::free(header);
    return bytes;
}

// A store table in the layout of its template: the project manager's record
// text, every value left-justified in its field, no end-of-file mark.
bool WriteInTemplateLayout(const fs::path& templ, const fs::path& target, const std::vector<Record>& records,
                           std::string& error)
{
    if (!ReadHeader(templ, error))
        return false;
    dbf_a.record_count = int(records.size());
    std::string bytes = HeaderBytes();
    for (const Record& r : records) {
        std::string text = " ";
        for (int i = 1; i <= dbf_a.field_count; ++i) {
            const auto it = r.find(dbf_a.field_name[i]);
            // The values are cp1250 already, as every text of the sources compiled here.
            std::string value = it == r.end() ? std::string() : it->second;
            value.resize(size_t(dbf_a.field_length[i]), ' ');
            text += value;
        }
        bytes += text;
    }
    if (!WriteFileAtomically(SuitePath(target).c_str(), bytes.data(), bytes.size())) {
        error = "cannot write " + target.string();
        return false;
    }
    return true;
}

bool Copy(const fs::path& from, const fs::path& to, std::string& error)
{
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The sample job's values as its context files pass them on.
Record SampleJob()
{
    const char* const* u = VzorovyKontextUlohy;
    return {{"CISLO", u[1]},   {"KOD", u[2]},      {"NAZEV_1", u[4]},    {"NAZEV_2", u[5]},
            {"INVESTOR", u[3]}, {"OKRES", u[6]},    {"OBEC", u[7]},       {"ODP_PROJ", VzorovyKontextProjektu[2]},
            {"STUPEN", "RP"},   {"ZAK_CISLO", u[10]}, {"ARCH_CISLO", u[11]}};
}

Record SampleProject()
{
    const char* const* p = VzorovyKontextProjektu;
    return {{"CISLO", p[1]}, {"NAZEV_1", p[3]}, {"NAZEV_2", p[4]}, {"PROJEKTANT", p[2]},
            {"DRUH", "1 Ústřední vytápění"}};
}

}  // namespace

bool BuildProjectStore(const fs::path& systemSources, const fs::path& root, std::string& error)
{
    const Folders f = FoldersOf(root);
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(systemSources, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".csv")
            continue;
        SourceTable table;
        if (!ReadSourceTable(e.path().string(), table, error) ||
            !WriteSuiteTable(table, f.data / (e.path().stem().string() + ".dbf"), error))
            return false;
    }
    if (ec) {
        error = "cannot list " + systemSources.string() + ": " + ec.message();
        return false;
    }

    const fs::path job = f.project / kJobCode;
    const std::string code = kJobCode;
    if (!WriteInTemplateLayout(f.structures / "_project.dbf", f.project / "_project.dbf", {SampleJob()}, error) ||
        !WriteInTemplateLayout(f.structures / "_pr_stru.Cz.dbf", job / (code + "_proj.dbf"), {SampleProject()},
                               error))
        return false;
    // The heat-loss document: drawing kind 5 of the kinds table, its file
    // named by the job code, the profession letter and the drawing code.
    const Record document = {{"PROJEKT", "1"},
                             {"CISLO", "1"},
                             {"VYKRES_C", "TZ1"},
                             {"NAZEV", "Tepelné ztráty rodinného domu"},
                             {"DRUH_VYKR", "5"}};
    if (!WriteInTemplateLayout(f.structures / "_do_stru.Cz.dbf", job / (code + "_doc.dbf"), {document}, error))
        return false;
    // The heating project's tables besides the rooms table, empty copies of
    // their templates as a new project gets them.
    const std::pair<const char*, const char*> lists[] = {
        {"_zu_stru.Cz.dbf", "_a"}, {"_pu_stru.Cz.dbf", "_p"}, {"_te_stru.dbf", "_t"}, {"_na_stru.Cz.dbf", "_n"}};
    for (const auto& [templ, kind] : lists) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%s%03d.dbf", kJobCode, kind, kProjectNumber);
        if (!Copy(f.structures / templ, job / name, error))
            return false;
    }
    if (!Copy(SampleDocumentPath(root), JobDocumentPath(root), error))
        return false;

    // The module folder of heat-loss documents with the prototype a new one starts from.
    const fs::path module = f.main / "Hyko";
    fs::create_directories(module, ec);
    theBudova = HykoBudova();
    if (!UlozDokument(SuitePath(module / "hyko_pro.hko").c_str())) {
        error = "cannot write the heat-loss prototype";
        return false;
    }
    return true;
}

}  // namespace suitedata
