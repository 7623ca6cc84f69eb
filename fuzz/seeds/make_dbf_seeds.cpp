// Writes the seed tables of one build's fuzz target with the library's own
// writer: make_dbf_seeds <folder>.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "fuzz/harness/fuzz_support.h"

namespace {

struct Field {
  const char* name;
  char type;
  int length;
  int decimals;
};

bool Write(const std::string& path, const std::vector<Field>& fields, const std::vector<std::vector<const char*>>& rows) {
  for (size_t i = 1; i <= fields.size(); ++i)
    dbf_lay_out_field(&dbf_a, int(i), fields[i - 1].name, fields[i - 1].type, fields[i - 1].length,
                      fields[i - 1].decimals);
  dbf_a.record_count = int(rows.size());
  FILE* f = dbf_open(path.c_str(), "wb");
  if (!f) return false;
  dbf_write_header(f);
  std::vector<char> record(size_t(dbf_a.record_length) + 1);
  for (const auto& row : rows) {
    for (size_t i = 1; i <= fields.size(); ++i) std::strcpy(dbf_a.value[i], row[i - 1]);
    dbf_format_record(record.data());
    fputs(record.data(), f);
  }
  return fclose(f) == 0;
}

// A copy of a table whose header is padded after the descriptors'
// terminator and states the longer length, as other programs write them.
bool WritePadded(const std::string& from, const std::string& to, size_t padding) {
  std::string bytes = fuzz::ReadBytes(from);
  if (bytes.size() < 32) return false;
  const size_t stated = size_t(static_cast<unsigned char>(bytes[8])) | size_t(static_cast<unsigned char>(bytes[9])) << 8;
  bytes.insert(stated, std::string(padding, '\0'));
  bytes[8] = char((stated + padding) & 0xFF);
  bytes[9] = char((stated + padding) >> 8);
  fuzz::WriteBytes(to, bytes);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::filesystem::create_directories(dir);
  std::string wide(DBF_MAX_FIELD_LENGTH, 'x');
  std::vector<Field> many;
  static const char* const names[] = {"A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "I9", "J10"};
  for (const char* n : names) many.push_back({n, 'C', 3, 0});
  bool ok = Write(dir + "/prices.dbf", {{"NAZEV", 'C', 20, 0}, {"CENA", 'N', 10, 2}, {"POCET", 'N', 5, 0}},
                  {{"Radiátor deskový", "1250.50", "3"}, {"Ventil", "99.9", "12"}, {"Šroubení", "-4.25", "0"}}) &&
            Write(dir + "/types.dbf",
                  {{"TEXT", 'C', 12, 0}, {"CISLO", 'N', 8, 3}, {"DATUM", 'D', 8, 0}, {"PRIZNAK", 'L', 1, 0},
                   {"LONGNAME10", 'F', 6, 1}},
                  {{"žluťoučký", "3.14159", "19921231", "T", "-2.5"}, {"", "", "", "F", ""}}) &&
            Write(dir + "/empty.dbf", {{"KOD", 'C', 4, 0}, {"HODNOTA", 'N', 6, 0}}, {}) &&
            Write(dir + "/wide.dbf", {{"POPIS", 'C', DBF_MAX_FIELD_LENGTH, 0}}, {{wide.c_str()}}) &&
            Write(dir + "/many.dbf", many,
                  {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}});
  ok = ok && WritePadded(dir + "/prices.dbf", dir + "/padded.dbf", 263);
  return ok ? 0 : 1;
}
