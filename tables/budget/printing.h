// The budget report on paper and as plain text: paging of the ".out" file
// and its export to ".txt".
#pragma once

#include <vector>

#include "platform/base/cstring.h"

namespace zavo {

// The export file beside the budget: its name with ".txt".
CString ExportPathOf(const CString& tablePath);

// The report as text with page headers of its own and without the style
// marks, CR LF lines. False (after the table library's message) when the
// report cannot be read or the export file cannot be created.
bool WriteTextExport(const CString& reportPath, const CString& exportPath);

// Room for 510 pages: the first lines of pages 1..n and one past the last.
inline constexpr int kMaxReportPages = 510;

// Pages the report for R lines per page. Returns the page count, 0 when the
// file does not open (the library's message shown), or -1 when the report
// takes more pages than the page table holds (nothing is printed then).
int PageReportFile(const CString& reportPath, int linesPerPage, std::vector<int>& pageStart);

}  // namespace zavo
