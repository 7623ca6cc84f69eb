// The readable source of one suite table: a UTF-8 CSV file.
//
//   # comment lines (the table's source), anywhere before the header
//   NAME:TYPE:LENGTH:DECIMALS,...      one header cell per dBASE field
//   value,value,...                    one line per record
//
// Cells follow the usual CSV quoting: a cell holding a comma or a quote stands
// in double quotes, a quote inside it is doubled. Types are C (text) and N
// (number). Every check that the tables of the suite must pass is made here,
// so that a table that would not open in every program of the suite never
// gets written.
#pragma once

#include <string>
#include <vector>

struct SourceField {
    std::string name;  // at most 10 ASCII characters
    char type = 'C';   // 'C' or 'N'
    int length = 0;
    int decimals = 0;
};

struct SourceTable {
    std::vector<std::string> comments;           // without the leading '#'
    std::vector<SourceField> fields;
    std::vector<std::vector<std::string>> rows;  // cp1250 values, one per field
};

// The longest field every program's build of the table library accepts, and
// the longest record (the project manager's build is the narrowest).
constexpr int kLongestPortableField = 64;
constexpr int kLongestPortableRecord = 1023;

// What is wrong with a source and where: "line N: what".
std::string AtLine(int line, const std::string& what);
// The cp1250 text of a source's UTF-8 cell on the given line; false, with the
// error said, for a character the programs' code page does not hold.
bool SourceText(const std::string& utf8, std::string& text, int line, std::string& error);

// Splits one CSV line into its cells; false for an unterminated quote.
bool SplitCsvLine(const std::string& line, std::vector<std::string>& cells);

// Reads and checks a source. On failure `error` says which line and why.
bool ParseSourceTable(const std::string& utf8Text, SourceTable& table, std::string& error);
bool ReadSourceTable(const std::string& osPath, SourceTable& table, std::string& error);
// The whole of a source file as it lies on disk.
bool ReadSourceFile(const std::string& osPath, std::string& text, std::string& error);

// Bytes of one record, deletion flag included.
int RecordLength(const SourceTable& table);
