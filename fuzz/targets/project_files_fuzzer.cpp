// What the project manager reads from files: the job list (a store table),
// the drawing kinds of the structure folder, a CAD menu or start-up script
// template, a text report's RTF prototype and the core CAD program's
// configuration. The input is these five parts separated by "\n--\n".
// A store table read in a template's layout keeps its records through
// writing and reading again; every drawing kind can be taken into its layout; a
// template, a prototype or a configuration of any content is read without a
// fault, and a folder found in the configuration is a line's text.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "platform/base/paths.h"
#include "projects/archive.h"
#include "projects/launcher.h"
#include "projects/reports.h"
#include "projects/settings.h"
#include "projects/store.h"

namespace {

struct Field {
  const char* name;
  char type;
  int width;
};

// A structure template: a table header with these fields and no records.
std::string Template(const std::vector<Field>& fields) {
  const int headerLength = 32 * (int)fields.size() + 33;
  int recordLength = 1;
  for (const Field& f : fields) recordLength += f.width;
  std::string h(32, '\0');
  h[0] = 3;
  h[8] = char(headerLength & 0xFF);
  h[9] = char(headerLength >> 8);
  h[10] = char(recordLength & 0xFF);
  h[11] = char(recordLength >> 8);
  for (const Field& f : fields) {
    std::string d(32, '\0');
    d.replace(0, std::string(f.name).size(), f.name);
    d[11] = f.type;
    d[16] = char(f.width);
    h += d;
  }
  return h + "\x0D\x1A";
}

struct Suite {
  fuzz::MemoryFile jobs{"jobs"}, kinds{"kinds"}, menu{"menu"}, prototype{"prototype"}, config{"config"};
  std::string stru = fuzz::WorkFolder() + "/Main/Stru";
  Suite() {
    std::filesystem::create_directories(stru);
    std::filesystem::create_directories(fuzz::WorkFolder() + "/Tmp");
    NastavHodnotu(Nastaveni.SlozkaStruktur, stru.c_str());
    NastavHodnotu(Nastaveni.PathMain, (fuzz::WorkFolder() + "/Main").c_str());
    NastavHodnotu(Nastaveni.PathTmp, (fuzz::WorkFolder() + "/Tmp").c_str());
    NastavHodnotu(Nastaveni.PathProject, (fuzz::WorkFolder() + "/Project").c_str());
    NastavHodnotu(Nastaveni.PathWorking, (fuzz::WorkFolder() + "/Working").c_str());
    fuzz::WriteBytes(stru + "/_project.dbf",
                     Template({{"CISLO", 'N', 5}, {"KOD", 'C', 10}, {"NAZEV_1", 'C', 50}, {"NAZEV_2", 'C', 50},
                               {"INVESTOR", 'C', 50}, {"OKRES", 'C', 30}, {"OBEC", 'C', 30}, {"ODP_PROJ", 'C', 30},
                               {"STUPEN", 'C', 5}, {"ZAK_CISLO", 'C', 15}, {"ARCH_CISLO", 'C', 15}}));
    fuzz::WriteBytes(stru + "/_pr_stru.Cz.dbf",
                     Template({{"CISLO", 'N', 3}, {"NAZEV_1", 'C', 50}, {"NAZEV_2", 'C', 50}, {"PROJEKTANT", 'C', 30},
                               {"KONTROLA", 'C', 30}, {"VPT", 'C', 30}, {"VPS", 'C', 30}, {"ODP_P_PROF", 'C', 30},
                               {"ARCHITEKT", 'C', 30}, {"DRUH", 'C', 25}, {"POZNAMKA", 'C', 50}}));
    fuzz::WriteBytes(stru + "/_do_stru.Cz.dbf",
                     Template({{"PROJEKT", 'N', 3}, {"CISLO", 'N', 3}, {"VYKRES_C", 'C', 10}, {"NAZEV", 'C', 50},
                               {"DRUH_VYKR", 'N', 3}, {"POZNAMKA", 'C', 50}}));
    MapFieldNames();
    FUZZ_CHECK(ReadTableHeader(CestaSablony("_project.dbf"), 1), "no job template");
    SaveJobLayout();
    FUZZ_CHECK(ReadTableHeader(CestaSablony("_pr_stru.Cz.dbf"), 1), "no project template");
    SaveProjectLayout();
    FUZZ_CHECK(ReadTableHeader(CestaSablony("_do_stru.Cz.dbf"), 1), "no document template");
    SaveDocumentLayout();
    kinds.LinkAt(stru + "/_td_stru.Cz.dbf");
    fuzz::WriteBytes(fuzz::WorkFolder() + "/documents.dbf", Template({{"PROJEKT", 'N', 3}, {"CISLO", 'N', 3},
                                                                     {"VYKRES_C", 'C', 10}, {"NAZEV", 'C', 50},
                                                                     {"DRUH_VYKR", 'N', 3}}));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static Suite* suite = new Suite;
  const std::vector<std::string> parts = fuzz::SplitInput(data, size, 5);
  suite->jobs.Set(parts[0]);
  suite->kinds.Set(parts[1]);
  suite->menu.Set(parts[2]);
  suite->prototype.Set(parts[3]);
  suite->config.Set(parts[4]);
  const std::string& work = fuzz::WorkFolder();

  std::vector<std::string> records;
  if (NactiZaznamyVLayoutu(suite->jobs.Path().c_str(), JobLayout, records)) {
    // The project manager's build trims line feeds with the blanks at a
    // value's end, so the first write may shorten such a value; from then
    // on a job list written and read again stays as it is.
    static const std::string first = work + "/jobs.dbf", second = work + "/jobs2.dbf";
    std::vector<std::string> once, twice;
    if (ZapisTabulku(first.c_str(), JobLayout, records)) {
      FUZZ_CHECK(NactiZaznamyVLayoutu(first.c_str(), JobLayout, once), "a written job list does not read");
      FUZZ_CHECK(once.size() == records.size(), "a written job list reads another number of records");
      FUZZ_CHECK(ZapisTabulku(second.c_str(), JobLayout, once), "a job list read from its copy cannot be written");
      FUZZ_CHECK(NactiZaznamyVLayoutu(second.c_str(), JobLayout, twice), "a job list written twice does not read");
      for (size_t i = 0; i < once.size() && i < twice.size(); ++i)
        if (once[i] != twice[i]) std::fprintf(stderr, "record %zu:\n'%s'\n'%s'\n", i + 1, once[i].c_str(), twice[i].c_str());
      FUZZ_CHECK(once == twice, "a job list changes on every write");
    }
  }

  if (LoadDrawingKinds()) {
    for (int i = 0; i < PocetDruhuVykresu(); ++i) NactiDruh(i);
    FindDrawingKind(1);
  }

  static const std::string expanded = work + "/Tmp/expanded.mnu", report = work + "/report.rtf";
  ExpandTemplate(suite->menu.Path().c_str(), expanded.c_str(), "RD1", 1, "01", "1");
  WriteTextReport(suite->prototype.Path().c_str(), report.c_str(), (work + "/documents.dbf").c_str());

  CString projects, drawings;
  if (ReadCoreProgramConfig(suite->config.Path().c_str(), projects, drawings) == 1) {
    FUZZ_CHECK(projects.Find('\n') < 0 && drawings.Find('\n') < 0, "a folder of the configuration spans lines");
  }
  return 0;
}
