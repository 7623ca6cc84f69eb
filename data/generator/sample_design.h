// The sample job's finished design: its rooms table holds the rooms of the
// sample house with the heat losses the program computes for them, and
// heaters chosen from the panel catalogue for two of them.
#pragma once

#include <string>

#include "data/generator/suite.h"

namespace suitedata {

// The rooms table of the sample job, written over the template's copy. Needs
// the sample document and the panel catalogue already in the root.
bool WriteSampleDesign(const fs::path& root, std::string& error);

}  // namespace suitedata
