// A network file of the pressure evaluation as the CAD side writes it: the
// seven header lines, a line the program skips, then one record per section.
// Whatever the file holds, the evaluation reads it, merges repeated sections
// and computes losses and presettings without a fault; after the merge no
// two sections are the same section, and there are never more sections than
// records.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/harness/fuzz_support.h"
#include "heatloss/core/helpers.h"
#include "heatloss/radiators/pressure/tlak.h"

namespace {

// Job "ABC", project 7: the network is "PathWorking"/ABC/ABC_r007.txt.
fuzz::MemoryFile& Network() {
  static fuzz::MemoryFile* file = [] {
    const std::string tmp = fuzz::WorkFolder() + "/tmp", work = fuzz::WorkFolder() + "/work";
    std::filesystem::create_directories(tmp);
    fuzz::WriteBytes(tmp + "/eqd_pr1.ini", "\r\n1\r\nABC\r\n");
    fuzz::WriteBytes(tmp + "/eqd_pr2.ini", "\r\n7\r\n");
    fuzz::SetSuiteSetting("PathTmp", tmp);
    fuzz::SetSuiteSetting("PathWorking", work);
    auto* f = new fuzz::MemoryFile("network");
    f->LinkAt(work + "/ABC/ABC_r007.txt");
    return f;
  }();
  return *file;
}

int Records(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines > 8 ? lines - 8 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  fuzz::MemoryFile& file = Network();
  file.Set(data, size);
  CPrivodTelesa network;
  network.m_dStredniTeplota = 80.0;
  network.m_dRozdilTeplot = 20.0;
  if (network.Zpracuj('r')) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  FUZZ_CHECK(network.PocetUseku() <= Records(text), "more sections than records");
  for (int i = 0; i < network.PocetUseku(); ++i)
    for (int j = i + 1; j < network.PocetUseku(); ++j) {
      const CUsekPrivodu* a = network.Usek(i);
      const CUsekPrivodu* b = network.Usek(j);
      FUZZ_CHECK(!(a->m_nVetev == b->m_nVetev && a->m_strUsek == b->m_strUsek && a->m_dTeplo == b->m_dTeplo &&
                   a->m_nTrubka == b->m_nTrubka),
                 "a repeated section was not merged");
    }
  network.SpoctiPrednastaveni(20000.0);
  return 0;
}
