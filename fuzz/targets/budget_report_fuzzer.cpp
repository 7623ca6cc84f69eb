// A budget's header file (".had") and the budget rows it is reported with:
// the header is read as the editor reads it (also in its older layout), then
// the report's item listing, group sums, cost summary and cover sheet are
// built from rows made of the rest of the input, one row a line with the
// cells VETA|NAZEV|MJ|POCET|CENA|MONTAZ|KD|CENA1|HMOTNOST|POLOZKA. Nothing of
// it may fault, a header field never exceeds its length, and every number the
// report prints is a number (no NaN, no infinity, no value wrapped by a cast).
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "tables/budget/header.h"
#include "tables/budget/report.h"

namespace {

std::vector<std::string> Lines(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

zavo::ReportRow RowOf(const std::string& line) {
  std::vector<std::string> cells = Lines(line, '|');
  cells.resize(10);
  zavo::ReportRow row;
  CString* fields[] = {&row.veta, &row.nazev,    &row.mj,      &row.pocet,     &row.cena,
                       &row.montaz, &row.kd,     &row.cena1,   &row.hmotnost,  &row.polozka};
  for (int i = 0; i < 10; ++i) *fields[i] = CString(cells[i].c_str());
  return row;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Names are printed as they stand, so a text the input holds itself proves nothing.
void CheckPrinted(const std::string& input, const std::string& text, const char* part) {
  for (const char* bad : {"nan", "inf", "-2147483648", "-9223372036854775808"})
    if (input.find(bad) == std::string::npos) FUZZ_CHECK(Lower(text).find(bad) == std::string::npos, part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static fuzz::MemoryFile file("budget.had");
  const std::vector<std::string> parts = fuzz::SplitInput(data, size, 2);
  file.Set(parts[0]);

  zavo::ReportInput input;
  FUZZ_CHECK(zavo::ReadBudgetHeaderFile(file.Path().c_str(), input.header) == 1, "a header in a file did not read");
  if (zavo::IsOldHeaderFile(file.Path().c_str()))
    FUZZ_CHECK(zavo::ConvertOldHeaderFile(file.Path().c_str(), input.header) == 1, "an old header did not read");
  for (int i = 0; i < zavo::kHeaderFieldCount; ++i)
    FUZZ_CHECK(input.header.Field(i).GetLength() <= zavo::kHeaderTextMax, "a header field longer than its length");

  for (const std::string& line : Lines(parts[1], '\n')) input.rows.push_back(RowOf(line));
  input.hasKd = size % 2 == 1;
  input.hasCena1 = size % 3 == 1;
  input.printMat = size % 5 != 0;
  input.printMont = size % 7 != 0;

  zavo::ReportStateRecord state;
  std::vector<CString> messages;
  const std::string items = zavo::ReportItems(input, state, messages);
  FUZZ_CHECK(state.GroupCount >= 0 && state.GroupCount <= zavo::kMaxGroups, "group count outside the group table");
  const std::string sums = zavo::GroupSums(input, state);
  const zavo::CostSummary costs = zavo::ComputeCostSummary(state, input.header);
  const std::string cover = zavo::CoverSheet(input, costs);
  const std::string raw = Lower(std::string(reinterpret_cast<const char*>(data), size));
  CheckPrinted(raw, items, "the item listing prints a value that is no number");
  CheckPrinted(raw, sums, "the group sums print a value that is no number");
  CheckPrinted(raw, cover, "the cover sheet prints a value that is no number");
  return 0;
}
