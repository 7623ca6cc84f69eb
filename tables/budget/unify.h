// Unification of a budget's sections inside the marked block: a later
// section whose heading equals an earlier one is merged into it (equal items
// add their quantities, others move under the first section), and runs of
// empty rows shrink to one.
#pragma once

#include "tables/editcore/editcore.h"

namespace zavo {

// Rows first..last (1-based) of the grid; the block end follows the rows
// removed. Returns the number of rows removed.
int UnifySections(editcore::EditorCore& core, int first, int last);

}  // namespace zavo
