// Floor heating in the sample job: two rooms of the sample house without
// heaters are marked as floor-heated, with a wet construction, so that the
// floor-heating design has something to design from the first start.
#pragma once

#include <string>

#include "data/generator/suite.h"

namespace suitedata {

// Marks the rooms in the sample rooms table written by WriteSampleDesign;
// the sample house must still be the building in memory.
bool WriteSampleFloorHeating(const fs::path& root, std::string& error);

}  // namespace suitedata
