// The tables the heat-loss program's pickers list (towns, indoor
// temperatures, walls, openings, joints) and the radiator catalogues the
// heater design lists its products from. The input is the table. A picker
// lists one entry per record it keeps and never more records than the file
// holds; a catalogue yields only products with an output above zero that
// pass the dimension filters, and never more than the file's records.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "heatloss/core/input/input_common.h"
#include "heatloss/radiators/soucinitele.h"
#include "heatloss/radiators/teleso_dialogy.h"

namespace {

size_t MostRecords(const std::string& bytes) {
  if (bytes.size() < 12) return 0;
  const size_t length = (unsigned char)bytes[10] | (unsigned char)bytes[11] << 8;
  return length ? bytes.size() / length + 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static fuzz::MemoryFile file("table");
  file.Set(data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const CString path = file.Path().c_str();

  std::vector<std::string> records;
  std::vector<CString> entries;
  if (NactiTabulkuVyberu(path, "Hyko_Te.Cz.dbf", records, entries)) {
    FUZZ_CHECK(records.size() == entries.size(), "a picker lists other entries than the records it keeps");
    FUZZ_CHECK(records.size() <= MostRecords(bytes), "a picker keeps more records than the file holds");
  }

  // Half the inputs go through filters that let every product pass, half
  // through filters on all three dimensions.
  FiltrRozmeru length, width, height;
  if (size % 2) {
    length = {1, 300.0, 2000.0, 1, 1};
    width = {1, 0.0, 200.0, 1, 1};
    height = {1, 200.0, 900.0, 1, 1};
  }
  std::vector<VyrobekKatalogu> products;
  if (NactiVyrobkyKatalogu(path, "IQD_73521", length, width, height, products)) {
    FUZZ_CHECK(products.size() <= MostRecords(bytes), "a catalogue yields more products than the file holds");
    for (const VyrobekKatalogu& p : products) FUZZ_CHECK(p.vyrobek.q > 0.0, "a product without an output");
  }
  return 0;
}
