// Writes the seed workbooks of the workbook fuzz target with our own writer:
// make_xls_seeds <folder>.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dao/workbook.h"

using kelvo::dao::XlCell;
using kelvo::dao::XlSheet;
using kelvo::dao::XlWorkbook;

namespace {

XlCell Num(double v) { return {XlCell::Number, v, ""}; }
// Texts of the workbook are UTF-8, not the cp1250 of plain literals.
std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
XlCell Text(const char8_t* text) { return {XlCell::Text, 0, U8(text)}; }

bool Save(const std::string& path, const XlWorkbook& book) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!kelvo::dao::WriteWorkbook(book, &bytes, &error)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::filesystem::create_directories(dir);
  XlWorkbook prices;
  XlSheet list{U8(u8"Ceník"), {{Text(u8"Název"), Text(u8"Cena"), Text(u8"Skladem"), Text(u8"Od")},
                         {Text(u8"Radiátor"), Num(1250.5), {XlCell::Bool, 1, ""}, {XlCell::Date, 33970.5, ""}},
                         {Text(u8"Ventil"), Num(-3), {XlCell::Bool, 0, ""}, {}},
                         {{}, Num(1e300)}}};
  prices.sheets.push_back(list);
  prices.names.push_back({"Tabulka", 0, 0, 2, 0, 3});
  XlWorkbook two;
  two.sheets.push_back({"List1", {{Num(1), Num(2)}, {Text(u8"a"), Text(u8"b")}}});
  two.sheets.push_back({U8(u8"Prázdný"), {}});
  return Save(dir + "/prices.xls", prices) && Save(dir + "/two-sheets.xls", two) ? 0 : 1;
}
