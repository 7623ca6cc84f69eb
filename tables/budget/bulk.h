// The budget's bulk parameter changes over rows of the grid: recalculation
// of a row with K and H, new K and H, hourly productivity or coefficient for
// the item rows of a block, and assembly as a percentage of the price.
// Rows are 1-based; only item rows (a word in MJ) change.
#pragma once

#include "tables/editcore/editcore.h"

namespace zavo {

// Mode 1: CENA is still a main-material price (divided by HL.MAT % when
// that is above 0.001); mode 0: plain price.
void RecalculateRow(editcore::EditorCore& core, int row, int mode, double k, double h);
bool IsItemRow(const editcore::EditorCore& core, int row);

// New K and H for the item rows first..last (plain mode).
void ChangeParameters(editcore::EditorCore& core, int first, int last, double k, double h);
// The dialogs' first values: the first item row's value of at least 0.001,
// else the budget's own.
double FirstHourlyProductivity(const editcore::EditorCore& core, int first, int last);
double FirstCoefficient(const editcore::EditorCore& core, int first, int last);
void ChangeHourlyProductivity(editcore::EditorCore& core, int first, int last, double newH);
void ChangeCoefficient(editcore::EditorCore& core, int first, int last, double newK);
// MONTAZ := CENA × percent / 100 for item rows with a price.
void AssemblyPercent(editcore::EditorCore& core, int first, int last, int percent);

}  // namespace zavo

namespace zavo {
// Prices of the item rows first..last from their price-list records: the
// price without the coefficient, and the material shares. A row whose record
// is not found keeps its texts and is named in its own message.
void UpdatePrices(editcore::EditorCore& core, int first, int last);
}  // namespace zavo

namespace zavo {
// The records of the table at path inserted as rows at `at` (1-based), in
// their order; each budget column takes the first equally named field
// (letter case ignored), empty without one. The number of rows inserted,
// or -1 after a failure (nothing inserted).
int InsertFile(editcore::EditorCore& core, const CString& path, int at);
}  // namespace zavo
