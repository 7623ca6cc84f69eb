// A workbook file from elsewhere through the workbook reader. Whatever it
// reads must be whole (names point into existing sheets), and a workbook it
// read that our writer accepts must read back with the same cells.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "platform/dao/workbook.h"

using kelvo::dao::XlCell;
using kelvo::dao::XlSheet;
using kelvo::dao::XlWorkbook;

namespace {

// The cells as the writer keeps them: an empty text is no cell, a boolean is
// 0 or 1, and nothing trails a row or the sheet.
std::vector<std::vector<XlCell>> Canonical(const XlSheet& sheet) {
  std::vector<std::vector<XlCell>> rows = sheet.rows;
  for (auto& row : rows) {
    for (XlCell& c : row) {
      if (c.kind == XlCell::Text && c.text.empty()) c = XlCell();
      if (c.kind == XlCell::Bool) c.number = c.number != 0 ? 1 : 0;
    }
    while (!row.empty() && row.back().kind == XlCell::Empty) row.pop_back();
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

bool SameNumber(double a, double b, XlCell::Kind kind) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // A date comes back through its text, to the second.
  if (kind == XlCell::Date) return std::fabs(a - b) <= 1.5 / 86400;
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static const std::string path = fuzz::WorkFolder() + "/book.xls";
  static const std::string again = fuzz::WorkFolder() + "/again.xls";
  fuzz::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  XlWorkbook book;
  std::string error;
  if (!kelvo::dao::ReadWorkbook(path, &book, &error)) {
    FUZZ_CHECK(!error.empty(), "a refused workbook gave no reason");
    return 0;
  }
  for (const auto& name : book.names)
    FUZZ_CHECK(name.sheet < book.sheets.size() && name.row0 <= name.row1 && name.col0 <= name.col1,
               "a name points outside the workbook");

  std::vector<uint8_t> bytes;
  if (!kelvo::dao::WriteWorkbook(book, &bytes, &error)) return 0;
  fuzz::WriteBytes(again, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  XlWorkbook back;
  FUZZ_CHECK(kelvo::dao::ReadWorkbook(again, &back, &error), "a workbook we wrote does not read");
  FUZZ_CHECK(back.sheets.size() == book.sheets.size(), "a workbook we wrote has other sheets");
  for (size_t s = 0; s < book.sheets.size(); ++s) {
    FUZZ_CHECK(back.sheets[s].name == book.sheets[s].name, "a sheet we wrote has another name");
    const auto a = Canonical(book.sheets[s]), b = Canonical(back.sheets[s]);
    FUZZ_CHECK(a.size() == b.size(), "a sheet we wrote has other rows");
    for (size_t r = 0; r < a.size(); ++r) {
      FUZZ_CHECK(a[r].size() == b[r].size(), "a row we wrote has other cells");
      for (size_t c = 0; c < a[r].size(); ++c) {
        FUZZ_CHECK(a[r][c].kind == b[r][c].kind, "a cell we wrote has another kind");
        FUZZ_CHECK(a[r][c].text == b[r][c].text, "a text we wrote reads back changed");
        FUZZ_CHECK(SameNumber(a[r][c].number, b[r][c].number, a[r][c].kind), "a number we wrote reads back changed");
      }
    }
  }
  return 0;
}
