// The floor-heating design's part of the suite folder: the pipe catalogues
// "Iqd_10001.dbf" and "Iqd_10011.dbf" in Data/ ("PathData") and the lists
// "Tp_pud12.tex" and "Tp_pud13.tex" in Main/Tp_pud/, written from the
// sources in tables/floorheating/.
#pragma once

#include <filesystem>
#include <string>

namespace suitedata {

// Writes every catalogue source (Iqd_*.csv) and list source (Tp_pud*.txt:
// UTF-8 lines, '#' lines left out) of `sourceFolder`/floorheating into the
// root; each file is replaced whole. A list is written in cp1250 text mode.
bool WriteFloorHeatingData(const std::filesystem::path& sourceFolder, const std::filesystem::path& root,
                           std::string& error);

}  // namespace suitedata
