// The heater catalogues of the radiator design: dBASE tables in "PathData"
// and their two list files in "PathMain"/Tp_pud, written from the readable
// sources in data/catalogues.
#pragma once

#include <filesystem>
#include <string>

#include "data/generator/suite.h"

namespace suitedata {

// The catalogue sources lie beside the table sources: <tables>/../catalogues.
fs::path CatalogueSourceFolder(const fs::path& tableSourceFolder);

// Writes every catalogue (its *.csv) into Data/ and every list (*.txt, UTF-8
// lines) into Main/Tp_pud as cp1250 text. Each file is replaced whole.
bool BuildCatalogues(const fs::path& tableSourceFolder, const fs::path& root, std::string& error);

}  // namespace suitedata
