// A job's rooms table as the heat-loss program's parts load it: the table
// itself (every writer of the rooms table reads it whole first), the floor
// heating's rooms with their circuits, and the stored design temperatures.
// A table never yields more records than the file holds; what it reads it
// writes back so that it reads again to the same values; every number the
// floor heating takes from it is a number.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/harness/fuzz_support.h"
#include "heatloss/core/app.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/floorheating/mistnost.h"
#include "heatloss/floorheating/mistnosti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static fuzz::MemoryFile file("rooms");
  file.Set(data, size);
  const CString path = file.Path().c_str();

  TabulkaMistnosti table;
  CString reason;
  if (table.Nacti(path, reason)) {
    const DbfLayout& layout = table.Rozlozeni();
    FUZZ_CHECK(layout.record_length > 0, "a read table without a record length");
    FUZZ_CHECK((size_t)table.PocetZaznamu() * (size_t)layout.record_length <= size,
               "more records than the file holds");
    for (int r = 0; r < table.PocetZaznamu(); ++r) {
      table.Druh(r);
      for (int f = 1; f <= TM_POCET_POLI && f <= table.PocetPoli(); ++f) {
        const double value = CtiCisloPole(table.Hodnota(r, f), 1.0);
        if (fuzz::SteerAroundUnmended("heatloss: the rooms table's number reader takes \"inf\" and \"nan\"") &&
            !std::isfinite(value))
          continue;
        FUZZ_CHECK(std::isfinite(value), "a field read as a number that is no number");
      }
    }
    if (fuzz::ThroughFiles(data, size)) {
      static const std::string copy = fuzz::WorkFolder() + "/copy_m001.dbf";
      CString why;
      if (table.Uloz(copy.c_str(), why)) {
        TabulkaMistnosti again;
        FUZZ_CHECK(again.Nacti(copy.c_str(), why), "a written rooms table does not read");
        FUZZ_CHECK(again.PocetZaznamu() == table.PocetZaznamu(), "a written rooms table has other records");
        for (int r = 0; r < table.PocetZaznamu(); ++r)
          for (int f = 1; f <= table.PocetPoli(); ++f)
            FUZZ_CHECK(again.Hodnota(r, f) == table.Hodnota(r, f), "a written rooms table reads other values");
      }
    }
  } else {
    FUZZ_CHECK(!reason.IsEmpty(), "a refused rooms table gave no reason");
  }

  CMistnostiPodlahovky rooms;
  rooms.NactiDataOMistn(path);
  TNastaveniPodlahovky& settings = theApp.NastaveniPodlahovky;
  const double supply = settings.m_dTeplotaPrivodu, ret = settings.m_dTeplotaZpatecky;
  const CString pipe = settings.m_strTypTrubky;
  rooms.NactiTeploty(path);
  if (!fuzz::SteerAroundUnmended("heatloss: the rooms table's number reader takes \"inf\" and \"nan\"") ||
      (std::isfinite(settings.m_dTeplotaPrivodu) && std::isfinite(settings.m_dTeplotaZpatecky)))
    FUZZ_CHECK(std::isfinite(settings.m_dTeplotaPrivodu) && std::isfinite(settings.m_dTeplotaZpatecky),
               "stored design temperatures that are no numbers");
  settings.m_dTeplotaPrivodu = supply;
  settings.m_dTeplotaZpatecky = ret;
  settings.m_strTypTrubky = pipe;
  return 0;
}
