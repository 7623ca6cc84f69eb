// The budget header: the text file beside a budget (same name, ".had") with
// the job data of the report's cover sheet and page headers and the figures
// of its cost summary. One reader and one writer for every program that
// touches the file: the budget editor and the project manager, which writes
// the first header of a new budget.
//
// The file is cp1250 text, one field per line, each line ended by CR LF.
#pragma once

#include <ctime>

#include "platform/base/cstring.h"

namespace zavo {

inline constexpr int kHeaderFieldCount = 22;
inline constexpr int kHeaderTextMax = 63;
// Line counts above this mark the older layout the editor converts.
inline constexpr int kOldHeaderMinLines = 26;

struct BudgetHeaderRecord {
  CString Akce1, Akce2, Projekt1, Projekt2, Investor, ZakCislo, ArchCislo, Smlouva;
  CString Rezerva1, Rezerva2, Rezerva3, Rezerva4, Rezerva5, Rezerva6;
  CString Koeficienty, GZS, ProvozniVlivy, RocniNarust1, RocniNarust2;
  CString Vypracoval, Kontroloval, Datum;
  CString TrailerLine = "1.0";

  // The fields in their line order of the current layout, 0-based.
  CString& Field(int index);
  const CString& Field(int index) const;
  void Clear();
};

// The header of the open budget as last read or edited.
extern BudgetHeaderRecord BudgetHeader;

// The clock of "today's date" and of the report's date (tests set it).
extern std::time_t (*ZavoNow)();
// Day, month and year without leading zeros: 5.3.2004.
CString TodayText();

// The header file of a table: its drive, folder and name with ".had".
CString HeaderPathOf(const CString& tablePath);

// 1 read, 0 no file. A line missing at the end leaves its field empty.
int ReadBudgetHeaderFile(const CString& path, BudgetHeaderRecord& header);
// 1 written (23 lines), 0 when the file cannot be created.
int SaveBudgetHeaderFile(const CString& path, const BudgetHeaderRecord& header);
// 1 when the file exists and has the older layout's line count.
int IsOldHeaderFile(const CString& path);
// Reads the older layout; nothing is written. 1 read, 0 no file.
int ConvertOldHeaderFile(const CString& path, BudgetHeaderRecord& header);

// The three coefficients a, k1, k2 of the coefficient line (commas or blanks
// between them); false unless all three are there.
bool ParseCoefficients(const CString& line, double& a, double& k1, double& k2);
// The leading number of a numeric field, 0 when there is none.
double HeaderNumber(const CString& text);

// The header beside the budget at `tablePath` into BudgetHeader, of either
// layout (nothing is written); an empty header when there is none. Opening
// and saving a budget take it, so that the page headers print its job
// numbers before the header dialog is ever opened.
void TakeHeaderOf(const CString& tablePath);

// The same over BudgetHeader and the header of the open budget.
int ReadBudgetHeader();
int SaveBudgetHeader();
int IsOldHeaderFormat();
int ConvertOldHeader();
// The table path the operations above use; the editor sets it to its open
// budget's path.
extern CString (*OpenBudgetPath)();

}  // namespace zavo
