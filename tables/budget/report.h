// The print report ".out" of a budget: the item listing with its control
// rows, the group sums, the cover sheet and the cost summary. Built from the
// budget's cell texts and its header, without a window; the report command
// feeds it the open budget.
//
// The file is cp1250 text with CR LF. A line starting with a form feed
// starts a page; "#1", "#2", "#9" at a line's start are style marks.
#pragma once

#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "tables/budget/header.h"

namespace zavo {

// The cells of one budget row the report reads (absent columns are "").
struct ReportRow {
  CString veta, nazev, mj, pocet, cena, montaz, kd, cena1, hmotnost, polozka;
};

struct ReportInput {
  std::vector<ReportRow> rows;
  bool hasKd = false;
  bool hasCena1 = false;
  int printMat = 1;
  int printMont = 1;
  CString cu, processor;  // "CU", "Zpracovatel"
  BudgetHeaderRecord header;
};

inline constexpr int kMaxGroups = 64;

struct GroupEntryRecord {
  int code = 0;
  int polozka = 0;
  CString name;
  double priceTotal = 0;
  double weightTotal = 0;
};

struct ReportStateRecord {
  bool priceFromCena1 = false;  // the price column: CENA or CENA1
  int GroupCount = 0;
  GroupEntryRecord GroupEntry[kMaxGroups + 1];
  double VatRate1 = 5.0, VatRate2 = 22.0;
  bool HalfAssemblyMode = false;
  double HalfAssemblyTotal = 0;
  bool NegatedMode = false;
  double NegatedPriceTotal = 0, NegatedAssemblyTotal = 0;
  bool WeightPricedMode = false;
  double CostLineTotal[6] = {};
  // Group starts past the last entry; their items go to the last entry.
  int refusedGroups = 0;
};

extern ReportStateRecord ReportState;
void ResetReportState();

// The number with blanks between millions, thousands and the rest, in the
// width its code gives; a number too wide for it widens the text instead of
// losing digits.
CString FormatReportNumber(double value, int widthCode, int decimals);

// The cost summary's quantities of the basic-cost lines of the state.
struct CostSummary {
  double line[6] = {};  // 1..5
  double S6 = 0, G = 0, P = 0, S9 = 0, K10 = 0, S11 = 0, S12 = 0, S13 = 0, g1 = 0, g2 = 0;
  double gzs = 0, provozni = 0;
};
// Costs sorted from the group entries into the five lines, then the summary.
CostSummary ComputeCostSummary(const ReportStateRecord& state, const BudgetHeaderRecord& header);
double CompletionActivity(const CString& coefficients, double s6);

// The three passes as text with "\n" line ends; the state collects the
// totals of the listing.
std::string ReportItems(const ReportInput& input, ReportStateRecord& state, std::vector<CString>& messages);
std::string GroupSums(const ReportInput& input, const ReportStateRecord& state);
std::string CoverSheet(const ReportInput& input, const CostSummary& costs);

// The whole report into its file, "\n" written as CR LF. False (with the
// message) when the file cannot be written; an earlier file then stays.
bool WriteReportFile(const CString& outPath, const ReportInput& input, std::vector<CString>& messages);

CString ReportPathOf(const CString& tablePath);

}  // namespace zavo

namespace editcore {
class EditorCore;
}
namespace zavo {
// The open budget's cells at the budget's column numbers, with the settings
// and the header just read.
ReportInput ReportInputOf(const editcore::EditorCore& core);
// The report command over a budget held by the core at tablePath: false
// when there is no header or the file failed.
bool BuildBudgetReport(editcore::EditorCore& core, const CString& tablePath);
}  // namespace zavo
