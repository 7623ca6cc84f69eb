// The job context files the project manager leaves in "PathTmp" (the job's
// "eqd_pr1.ini" and the project's "eqd_pr2.ini") and a list file of
// "Tp_pud", as the heat-loss program and its floor-heating and radiator
// parts read them. The input is the three files separated by "\n--\n".
// Whatever the job code, the rooms table and the network files it names lie
// inside the job's folder of their base folder, or are not named at all; a
// copy of the context taken at a document's open answers as the files did;
// and the two readers of a list file agree line for line.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/job_context.h"
#include "heatloss/radiators/pressure/tlak.h"

namespace {

struct Files {
  fuzz::MemoryFile job{"eqd_pr1"}, project{"eqd_pr2"}, list{"Tp_pud"};
  std::string projects = fuzz::WorkFolder() + "/Project", working = fuzz::WorkFolder() + "/Working";
  Files() {
    const std::string tmp = fuzz::WorkFolder() + "/Tmp", main = fuzz::WorkFolder() + "/Main";
    fuzz::SetSuiteSetting("PathTmp", tmp);
    fuzz::SetSuiteSetting("PathMain", main);
    fuzz::SetSuiteSetting("PathProject", projects);
    fuzz::SetSuiteSetting("PathWorking", working);
    job.LinkAt(tmp + "/eqd_pr1.ini");
    project.LinkAt(tmp + "/eqd_pr2.ini");
    list.LinkAt(main + "/Tp_pud/Tp_pud12.tex");
  }
};

// The path is <base>/<job>/<file> with a job and a file name of one part each.
void CheckInJobFolder(const CString& path, const std::string& base, const CString& job, const char* what) {
  if (path.IsEmpty()) return;
  const std::string text = path.GetString(), prefix = base + "/" + job.GetString() + "/";
  FUZZ_CHECK(JeProstyNazev(job), what);
  FUZZ_CHECK(text.rfind(prefix, 0) == 0, what);
  FUZZ_CHECK(text.find('/', prefix.size()) == std::string::npos, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static Files* files = new Files;
  const std::vector<std::string> parts = fuzz::SplitInput(data, size, 3);
  files->job.Set(parts[0]);
  files->project.Set(parts[1]);
  files->list.Set(parts[2]);

  ZapomenKontextUlohy();
  KontextUlohy read;
  FUZZ_CHECK(NactiKontextUlohy(read) == 1, "context files in memory did not read");
  const CString rooms = CestaSouboruMistnosti();
  CheckInJobFolder(rooms, files->projects, read.KodZakazky, "the rooms table lies outside the job's folder");
  CheckInJobFolder(CPrivodTelesa::CestaSouboru('r'), files->working, read.KodZakazky,
                   "a network file lies outside the job's folder");

  // A copy taken at the open answers every question the files answered.
  PrevezmiKontextUlohy();
  files->job.Set("");
  files->project.Set("");
  KontextUlohy held;
  NactiKontextUlohy(held);
  FUZZ_CHECK(held.KodZakazky == read.KodZakazky && held.CisloProjektu == read.CisloProjektu &&
                 held.NazevBudovy1 == read.NazevBudovy1 && held.Vypracoval == read.Vypracoval,
             "the context copy answers otherwise than the files");
  FUZZ_CHECK(CestaSouboruMistnosti() == rooms, "the context copy names another rooms table");
  ZapomenKontextUlohy();

  std::vector<CString> lines;
  FUZZ_CHECK(RadkyTextovehoSouboru((fuzz::WorkFolder() + "/Main/Tp_pud/Tp_pud12.tex").c_str(), lines),
             "a list file in memory did not read");
  for (int n = 0; n <= (int)lines.size() && n < 8; ++n)
    FUZZ_CHECK(NactiRadekTpPud("Tp_pud12.tex", n) == (n < (int)lines.size() ? lines[n] : CString()),
               "the two readers of a list file disagree");
  return 0;
}
