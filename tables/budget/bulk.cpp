/*
 * Applies price and assembly changes to a range of budget rows and inserts the records of another
 * table into the grid. The range operations go through ForItems, which clamps the range and passes
 * over rows without a unit, so headings stay untouched. They work on the grid's cell texts and
 * mark the budget changed as they write. UpdatePrices and InsertFile also read other tables
 * through slot B and replace what it held. The column numbers of the open budget must be filled
 * beforehand.
 */
#include "tables/budget/bulk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

#include "platform/base/msgbox.h"
#include "tables/budget/budget.h"

namespace zavo {

namespace {

double Cell(const editcore::EditorCore& core, int row, BudgetColumn c) {
  // A column the budget lacks reads as 0, which the callers' threshold tests treat like an empty
  // cell.
  if (!BudgetColumns[c]) return 0;
  return std::atof(core.CellText(row, BudgetColumns[c]).Left(64));
}

void SetCell(editcore::EditorCore& core, int row, BudgetColumn c, const char* format, double value) {
  if (!BudgetColumns[c]) return;
  CString s;
  s.Format(format, value);
  core.SetCellText(row, BudgetColumns[c], s);
  core.State().changed = true;
}

void SetAmount(editcore::EditorCore& core, int row, BudgetColumn c, double value) {
  if (!BudgetColumns[c]) return;
  char text[64];
  FormatAmount(value, text);
  core.SetCellText(row, BudgetColumns[c], text);
  core.State().changed = true;
}

template <class F>
void ForItems(editcore::EditorCore& core, int first, int last, F f) {
  // Grid rows count from 1. A range wholly outside the grid ends up with first above last and does
  // nothing.
  first = std::max(first, 1);
  last = std::min(last, core.RowCount());
  for (int r = first; r <= last; ++r)
    if (IsItemRow(core, r)) f(r);
}

}  // namespace

bool IsItemRow(const editcore::EditorCore& core, int row) {
  return BudgetColumns[B_MJ] && !IsBlank(core.CellText(row, BudgetColumns[B_MJ]));
}

void RecalculateRow(editcore::EditorCore& core, int row, int mode, double k, double h) {
  // The stored price already contains the row's old coefficient, so that is divided out before the
  // new one applies: 110 at 1.1 becomes 130 at 1.3. It has to be read before the cell is
  // overwritten below. A row without a coefficient counts as 1.
  double oldK = Cell(core, row, B_KOEFICIENT);
  if (oldK < 0.001) oldK = 1.0;
  double cena = Cell(core, row, B_CENA) * k / oldK;
  // A main-material share too small to divide by leaves the plain price.
  double hlMat = Cell(core, row, B_HL_MAT);
  // Mode 1 is for a price not yet divided by its share: 130 with a share of 50 becomes 260.
  // Running it again on the result would divide a second time.
  if (mode == 1 && hlMat > 0.001) cena = cena / hlMat * 100.0;
  SetAmount(core, row, B_CENA, cena);
  double cas = Cell(core, row, B_CAS);
  // Without a time there is nothing to derive the amount from, so the row's existing assembly
  // price stays.
  if (std::fabs(cas) > 0.001) SetAmount(core, row, B_MONTAZ, cas * h / 60.0);
  SetCell(core, row, B_HOD_PROD, "%1.0f", h);
  SetCell(core, row, B_KOEFICIENT, "%1.2f", k);
}

void ChangeParameters(editcore::EditorCore& core, int first, int last, double k, double h) {
  ForItems(core, first, last, [&](int r) { RecalculateRow(core, r, 0, k, h); });
}

double FirstHourlyProductivity(const editcore::EditorCore& core, int first, int last) {
  for (int r = std::max(first, 1); r <= std::min(last, core.RowCount()); ++r)
    if (IsItemRow(core, r) && Cell(core, r, B_HOD_PROD) >= 0.001) return Cell(core, r, B_HOD_PROD);
  // When no item in the range has a usable value, the budget's own H is the answer.
  return HourlyProductivity;
}

double FirstCoefficient(const editcore::EditorCore& core, int first, int last) {
  for (int r = std::max(first, 1); r <= std::min(last, core.RowCount()); ++r)
    if (IsItemRow(core, r) && Cell(core, r, B_KOEFICIENT) >= 0.001) return Cell(core, r, B_KOEFICIENT);
  return BudgetCoefficient;
}

// Assembly is scaled from its present amount and not derived from the time, so a price set by
// percentage keeps its proportion: 90 at H 180 becomes 100 at H 200. Rows without an H have no
// base to scale from and are skipped.
void ChangeHourlyProductivity(editcore::EditorCore& core, int first, int last, double newH) {
  ForItems(core, first, last, [&](int r) {
    double oldH = Cell(core, r, B_HOD_PROD);
    if (oldH < 0.001) return;
    SetCell(core, r, B_HOD_PROD, "%1.1lf", newH);
    SetCell(core, r, B_MONTAZ, "%1.2lf", Cell(core, r, B_MONTAZ) * newH / oldH);
  });
}

void ChangeCoefficient(editcore::EditorCore& core, int first, int last, double newK) {
  ForItems(core, first, last, [&](int r) {
    double oldK = Cell(core, r, B_KOEFICIENT);
    if (oldK < 0.001) return;
    // The ratio is taken once from the old value and applied to the three price columns alike:
    // going from 1.2 to 1.5 gives 1.25, so 200 becomes 250.
    double f = newK / oldK;
    SetCell(core, r, B_KOEFICIENT, "%1.3lf", newK);
    for (BudgetColumn c : {B_CENA, B_CENA1, B_MONT_ROZV})
      if (BudgetColumns[c]) SetCell(core, r, c, "%1.2lf", Cell(core, r, c) * f);
  });
}

void AssemblyPercent(editcore::EditorCore& core, int first, int last, int percent) {
  ForItems(core, first, last, [&](int r) {
    double cena = Cell(core, r, B_CENA);
    // An item without a price keeps its assembly amount. A price of 250 at 12 percent gives 30.
    if (cena > 0.001) SetAmount(core, r, B_MONTAZ, cena * percent * 0.01);
  });
}

}  // namespace zavo

namespace zavo {

void UpdatePrices(editcore::EditorCore& core, int first, int last) {
  ForItems(core, first, last, [&](int r) {
    long veta = std::atol(core.CellText(r, BudgetColumns[B_VETA]));
    if (veta <= 0) return;
    // The thousands are the list and the remainder is the record in it: 4123 means record 123 of
    // list 4. Rows with 0 have no such source and were left out above.
    long n = veta / 1000;
    if (!FindPriceListRecord((int)n, veta - 1000 * n)) {
      CString m;
      m.Format("Věta \"%ld\" v databázích nenalezena !", veta);
      MessageBox(nullptr, m, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
      // This leaves only the current row, so the remaining items are still updated after the
      // message.
      return;
    }
    auto price = [](PriceListColumn c) { return PriceListColumns[c] ? std::atof(dbf_b.value[PriceListColumns[c]]) : 0.0; };
    double cena = price(P_CENA);
    double hlMat = price(P_HL_MAT);
    // A main-material share too small to divide by leaves the plain price.
    if (hlMat >= 0.001) cena = cena * 100.0 / hlMat;
    SetAmount(core, r, B_CENA, cena);
    SetAmount(core, r, B_HL_MAT, hlMat);
    SetAmount(core, r, B_M_MAT, price(P_M_MAT));
    SetAmount(core, r, B_V_MAT, price(P_V_MAT));
  });
  core.PlaceCellEditor();
}

}  // namespace zavo

namespace zavo {

namespace {
void FileError(const char* format, const CString& path) {
  CString m;
  m.Format(format, path.GetString());
  MessageBox(nullptr, m, kErrorCaption, MB_OK | MB_ICONERROR);
}
}  // namespace

int InsertFile(editcore::EditorCore& core, const CString& path, int at) {
  FILE* f = dbf_open(path, "rb");
  if (!f) {
    FileError("Nelze otevřít soubor %s !", path);
    return -1;
  }
  if (!dbf_read_header_b(path, f)) {
    std::fclose(f);
    FileError("Chyba při čtení se souboru %s !", path);
    return -1;
  }
  // For each budget field the map holds the matching field of the other table, compared without
  // case. A 0 means there is no match and gives an empty cell. If the other table repeats a name,
  // its first field is used.
  int map[DBF_MAX_FIELDS + 1] = {};
  for (int i = 1; i <= dbf_a.field_count; ++i)
    for (int j = 1; j <= dbf_b.field_count && !map[i]; ++j)
      if (strcasecmp(dbf_a.field_name[i], dbf_b.field_name[j]) == 0) map[i] = j;
  dbf_b.record_count = editcore::RecordsToRead(path, f, dbf_b.record_count, dbf_b.record_length);
  std::vector<char> buffer((size_t)dbf_b.record_length + 1);
  // The row after the last one is allowed, which appends.
  at = std::max(1, std::min(at, core.RowCount() + 1));
  int inserted = 0;
  for (int k = 1; k <= dbf_b.record_count; ++k) {
    // A short read ends the insertion but keeps the rows already added, and the result counts just
    // those.
    if (std::fread(buffer.data(), 1, (size_t)dbf_b.record_length, f) != (size_t)dbf_b.record_length) break;
    buffer[(size_t)dbf_b.record_length] = 0;
    dbf_split_record_b(buffer.data());
    // Each record goes below the one before it, so the rows keep the order of the file.
    int row = at + inserted;
    core.InsertEmptyRow(row);
    for (int i = 1; i <= dbf_a.field_count; ++i) {
      CString v = map[i] ? CString(dbf_b.value[map[i]]) : CString();
      v.Trim();
      core.SetCellText(row, i, v);
    }
    ++inserted;
  }
  std::fclose(f);
  dbf_a.record_count = core.RowCount();
  if (inserted) core.State().changed = true;
  return inserted;
}

}  // namespace zavo
