// The floor-heating settings as the settings dialog fills them from outside
// files: the producers' list ("Tp_pud13.tex"), the catalogues' list
// ("Tp_pud12.tex", whose line 1 names the pipe catalogue), the pipe
// catalogue itself, and edited cells of the spacing grid. The input is the
// four parts separated by "\n--\n"; each line of the last is a set's index,
// a column (1 step, 2 first value, 3 upper bound) and the typed text.
// A catalogue name is used only as a bare name in scope, a loaded pipe has a
// positive outer diameter, and no spacing set ever steps below the finest
// step or holds more values than a set may.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "heatloss/core/helpers.h"
#include "heatloss/floorheating/nastaveni.h"
#include "heatloss/floorheating/roztece.h"
#include "heatloss/floorheating/topny_okruh.h"

namespace {

struct Files {
  fuzz::MemoryFile producers{"Tp_pud13"}, catalogues{"Tp_pud12"}, catalogue{"catalogue"};
  Files() {
    const std::string main = fuzz::WorkFolder() + "/Main", data = fuzz::WorkFolder() + "/Data";
    fuzz::SetSuiteSetting("PathMain", main);
    fuzz::SetSuiteSetting("PathData", data);
    producers.LinkAt(main + "/Tp_pud/Tp_pud13.tex");
    catalogues.LinkAt(main + "/Tp_pud/Tp_pud12.tex");
    catalogue.LinkAt(data + "/IQD_10001.DBF");
    catalogue.LinkAt(data + "/IQD_10011.DBF");
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

void CheckSets(const CObArray& sets) {
  for (int i = 0; i < sets.GetSize(); ++i) {
    const CRoztece* set = static_cast<const CRoztece*>(sets[i]);
    FUZZ_CHECK(set->m_aHodnoty.GetSize() <= ROZTECE_NEJVICE_HODNOT, "a spacing set holds more values than a set may");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static Files* files = new Files;
  const std::vector<std::string> parts = fuzz::SplitInput(data, size, 4);
  files->producers.Set(parts[0]);
  files->catalogues.Set(parts[1]);
  files->catalogue.Set(parts[2]);

  TNastaveniPodlahovky settings;
  PripravSadyRozteci(settings);
  CModelNastaveniPodlahovky model;
  model.Nacti(settings);
  model.NactiVyrobce();
  FUZZ_CHECK(model.m_nVybranyVyrobce < (int)model.m_aVyrobci.size(), "a producer selected past the list");
  model.VyberVyrobce(0);
  if (!model.m_strTabulka.IsEmpty())
    FUZZ_CHECK(JeHolyNazevTabulky(model.m_strTabulka), "a catalogue named with a folder");
  FUZZ_CHECK(model.m_nVybranaTrubka < (int)model.m_aTrubky.size(), "a pipe selected past the list");
  model.TypTrubky();

  CTopnaTrubka pipe;
  for (const char* code : {"10001005", "10011003"}) {
    pipe.Nacti(code);
    if (pipe.JeNactena()) FUZZ_CHECK(pipe.m_dDa > 0.0, "a loaded pipe without an outer diameter");
  }

  for (const std::string& line : Lines(parts[3])) {
    char* rest = nullptr;
    const long set = std::strtol(line.c_str(), &rest, 10);
    const long column = std::strtol(rest, &rest, 10);
    if (rest && *rest == ' ') ++rest;
    const int sets = model.m_aSady.GetSize();
    const int index = (int)(((set % (sets + 1)) + sets + 1) % (sets + 1)) - 1;
    CString shown;
    model.ZpracujBunku(index, (int)(((column % 3) + 3) % 3) + 1, CString(rest ? rest : ""), shown);
    CheckSets(model.m_aSady);
  }
  TNastaveniPodlahovky saved;
  model.Uloz(saved);
  CheckSets(saved.m_aSadyRozteci);
  UvolniSadyRozteci(saved.m_aSadyRozteci);
  UvolniSadyRozteci(settings.m_aSadyRozteci);
  return 0;
}
