// A budget's report file (".out") as the print view and the text export read
// it: form feeds start pages, "#n" style marks begin lines. The view's page
// table must grow with the lines (each page starts after the one before, the
// last entry one past the last line) or be refused as too long; the export
// must take every report without a fault.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "tables/budget/printing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static fuzz::MemoryFile report("budget.out");
  report.Set(data, size);
  const CString path = report.Path().c_str();

  for (int linesPerPage : {1, 59}) {
    std::vector<int> pageStart;
    const int pages = zavo::PageReportFile(path, linesPerPage, pageStart);
    FUZZ_CHECK(pages != 0, "a report in memory did not open");
    if (pages < 0) {
      FUZZ_CHECK(pageStart.empty(), "a refused report left a page table");
      continue;
    }
    FUZZ_CHECK((int)pageStart.size() == pages + 1, "the page table does not match the page count");
    FUZZ_CHECK(pages <= zavo::kMaxReportPages, "more pages than the page table holds");
    // The first page may be empty: an empty report, or one that opens with
    // a form feed as the printer's page break.
    for (size_t i = 1; i < pageStart.size(); ++i)
      FUZZ_CHECK(pageStart[i] > pageStart[i - 1] || (i == 1 && pageStart[1] == pageStart[0]),
                 "a page does not start after the one before");
  }
  if (fuzz::ThroughFiles(data, size)) {
    static const std::string exportPath = fuzz::WorkFolder() + "/budget.txt";
    FUZZ_CHECK(zavo::WriteTextExport(path, exportPath.c_str()), "the export of a readable report failed");
  }
  return 0;
}
