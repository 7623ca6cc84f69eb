// Workbook files (.xls, BIFF8 in a compound file): reading the cell values
// of every sheet and writing a workbook of cell values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::dao {

struct XlCell {
    enum Kind { Empty, Number, Text, Bool, Date };
    Kind kind = Empty;
    double number = 0;  // Number, Bool (0/1), Date (serial day number)
    std::string text;   // Text, UTF-8
};

struct XlSheet {
    std::string name;  // UTF-8
    // rows[r][c] is the cell of row r, column c counted from A1; rows may be
    // shorter than others.
    std::vector<std::vector<XlCell>> rows;
};

// A defined name of the workbook that stands for an area of one sheet.
struct XlName {
    std::string name;  // UTF-8
    size_t sheet = 0;  // index into the workbook's sheets
    unsigned row0 = 0, row1 = 0, col0 = 0, col1 = 0;  // inclusive, from A1
};

struct XlWorkbook {
    std::vector<XlSheet> sheets;
    // Names of the whole workbook over an area; built-in, hidden and
    // sheet-local names and other formulas are left out.
    std::vector<XlName> names;
};

// false with a reason when the file is no workbook we can read (BIFF8 in a
// compound file). Damaged files are refused, never read past their end.
bool ReadWorkbook(const std::string& osPath, XlWorkbook* out, std::string* error);

// The file's bytes; false when a sheet exceeds the format's 65536 rows or
// 256 columns, or a name is no valid sheet name. Names whose sheet or area
// does not exist are left out.
bool WriteWorkbook(const XlWorkbook& book, std::vector<uint8_t>* out, std::string* error);

// A sheet name the format accepts: 1-31 characters, none of : \ / ? * [ ].
bool IsValidSheetName(const std::string& utf8);

}  // namespace kelvo::dao
