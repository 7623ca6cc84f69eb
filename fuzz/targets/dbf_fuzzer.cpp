// A table file from elsewhere, through the table library of one program's
// build: header and records read and split, written back into a record, and
// (in the builds with a second slot) a restructure with the file as the table
// and with it as the template. A restructure that fails must leave the table
// byte for byte; one that succeeds must leave a table that reads back with
// every record of the old one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dbf/dbf.h"
#include "fuzz/harness/fuzz_support.h"

namespace {

char g_record[DBF_MAX_RECORD_LENGTH + 2];

// Reads the table into slot A record by record, checking what the library
// promises about the slot after each step.
void ReadTable(const std::string& path, size_t fileSize) {
  FILE* f = dbf_open(path.c_str(), "rb");
  FUZZ_CHECK(f != nullptr, "an existing table does not open");
  if (!dbf_read_header(path.c_str(), f)) {
    fclose(f);
    return;
  }
  FUZZ_CHECK(dbf_a.field_count >= 0 && dbf_a.field_count <= DBF_MAX_FIELDS, "accepted header has a bad field count");
  FUZZ_CHECK(dbf_a.record_length >= 0 && dbf_a.record_length <= DBF_MAX_RECORD_LENGTH,
             "accepted header has a bad record length");
  for (int i = 1; i <= dbf_a.field_count; ++i)
    FUZZ_CHECK(dbf_a.field_length[i] >= 0 && dbf_a.field_length[i] <= DBF_MAX_FIELD_LENGTH,
               "accepted field is longer than the build allows");
  const int length = dbf_a.record_length;
  // The loop ends at the end of the file even where the header claims more.
  long records = dbf_a.record_count < 0 ? 0 : dbf_a.record_count;
  const long fit = long(fileSize / size_t(length > 0 ? length : 1)) + 1;
  if (records > fit) records = fit;
  for (long r = 0; r < records; ++r) {
    g_record[length + 1] = '\x55';
    int complete = (r % 2) ? dbf_read_bytes_clean(g_record, length, f) : dbf_read_bytes(g_record, length, f);
    FUZZ_CHECK(g_record[length] == '\0' && g_record[length + 1] == '\x55', "record read is not terminated in place");
    dbf_split_record(g_record);
    for (int i = 1; i <= dbf_a.field_count; ++i)
      FUZZ_CHECK(strnlen(dbf_a.value[i], DBF_VALUE_SIZE) < size_t(DBF_VALUE_SIZE), "split value overruns its slot");
    g_record[length + 1] = '\x55';
    dbf_format_record(g_record);
    FUZZ_CHECK(strlen(g_record) == size_t(length) && g_record[length + 1] == '\x55',
               "formatted record is not exactly the record length");
    if (!complete) break;
  }
  fclose(f);
}

// Reads the records a few at a time in blocks, and each one again on its
// own from a second stream: a record split where it lies in the block must
// give the values of the same record read by itself.
void ReadInBlocks(const std::string& path, size_t fileSize) {
  FILE* f = dbf_open(path.c_str(), "rb");
  FUZZ_CHECK(f != nullptr, "an existing table does not open");
  if (!dbf_read_header(path.c_str(), f)) {
    fclose(f);
    return;
  }
  FILE* single = dbf_open(path.c_str(), "rb");
  FUZZ_CHECK(single != nullptr && dbf_read_header(path.c_str(), single), "a table reads only once");
  const int length = dbf_a.record_length;
  long records = dbf_a.record_count < 0 ? 0 : dbf_a.record_count;
  const long fit = long(fileSize / size_t(length > 0 ? length : 1)) + 1;
  if (records > fit) records = fit;
  constexpr int kPerBlock = 3;
  static char block[kPerBlock * (DBF_MAX_RECORD_LENGTH + 1)];
  static char values[kPerBlock][DBF_MAX_FIELDS + 1][DBF_VALUE_SIZE];
  for (long r = 0; r < records && length > 0;) {
    const int want = int(records - r < kPerBlock ? records - r : kPerBlock);
    const int got = dbf_read_records(block, length, want, f);
    FUZZ_CHECK(got >= 0 && got <= want, "a block holds more records than asked for");
    for (int k = 0; k < got; ++k) {
      dbf_split_record(block + size_t(k) * size_t(length));
      for (int i = 1; i <= dbf_a.field_count; ++i) {
        FUZZ_CHECK(strnlen(dbf_a.value[i], DBF_VALUE_SIZE) < size_t(DBF_VALUE_SIZE), "split value overruns its slot");
        std::strcpy(values[k][i], dbf_a.value[i]);
      }
    }
    for (int k = 0; k < got; ++k) {
      FUZZ_CHECK(dbf_read_bytes(g_record, length, single), "a record of a block is missing on its own");
      dbf_split_record(g_record);
      for (int i = 1; i <= dbf_a.field_count; ++i)
        FUZZ_CHECK(std::strcmp(values[k][i], dbf_a.value[i]) == 0, "a record splits apart from its block otherwise");
    }
    r += got;
    if (got < want) break;
  }
  fclose(single);
  fclose(f);
}

#if DBF_HAS_SLOT_B

unsigned Le(const std::string& bytes, size_t at, int n) {
  unsigned v = 0;
  for (int k = n - 1; k >= 0; --k)
    v = (v << 8) | (at + size_t(k) < bytes.size() ? static_cast<unsigned char>(bytes[at + size_t(k)]) : 0u);
  return v;
}

// A small valid table made by the library's own writer.
std::string MakeTable(const std::string& path, const char* const (*fields)[4], int count,
                      const char* const (*rows)[3], int rowCount) {
  for (int i = 1; i <= count; ++i)
    dbf_lay_out_field(&dbf_a, i, fields[i - 1][0], fields[i - 1][1][0], std::atoi(fields[i - 1][2]),
                      std::atoi(fields[i - 1][3]));
  dbf_a.record_count = rowCount;
  FILE* f = dbf_open(path.c_str(), "wb");
  FUZZ_CHECK(f != nullptr, "cannot write the fixed table");
  dbf_write_header(f);
  for (int r = 0; r < rowCount; ++r) {
    for (int i = 1; i <= count; ++i) std::strcpy(dbf_a.value[i], rows[r][i - 1]);
    dbf_format_record(g_record);
    fputs(g_record, f);
  }
  fclose(f);
  return fuzz::ReadBytes(path);
}

const char* const kFields[][4] = {{"NAZEV", "C", "20", "0"}, {"CENA", "N", "10", "2"}, {"POCET", "N", "5", "0"}};
const char* const kRows[][3] = {{"Radiator", "1250.50", "3"}, {"Ventil", "99.90", "12"}};

std::string g_templatePath, g_fixedPath, g_fixedBytes;

void Prepare() {
  if (!g_templatePath.empty()) return;
  g_templatePath = fuzz::WorkFolder() + "/template.dbf";
  g_fixedPath = fuzz::WorkFolder() + "/fixed.dbf";
  MakeTable(g_templatePath, kFields, 3, kRows, 0);
  g_fixedBytes = MakeTable(g_fixedPath, kFields, 3, kRows, 2);
}

// The restructured table at path: its header must read, state `records`
// records and the file must hold exactly them.
void CheckRestructured(const std::string& path, unsigned records) {
  const std::string bytes = fuzz::ReadBytes(path);
  FILE* f = dbf_open(path.c_str(), "rb");
  FUZZ_CHECK(f != nullptr, "restructured table does not open");
  FUZZ_CHECK(dbf_read_header(path.c_str(), f), "restructured table does not read");
  fclose(f);
  FUZZ_CHECK(unsigned(dbf_a.record_count) == records, "restructure lost or invented records");
  const size_t expected = 32u * unsigned(dbf_a.field_count) + 33u + size_t(records) * unsigned(dbf_a.record_length);
  FUZZ_CHECK(bytes.size() == expected, "restructured table is not header plus its records");
}

void RestructureBothWays(const std::string& tablePath, const std::string& input) {
  Prepare();
  // The file as the template of a good table.
  fuzz::WriteBytes(g_fixedPath, g_fixedBytes);
  if (!dbf_restructure(g_fixedPath.c_str(), tablePath.c_str()))
    FUZZ_CHECK(fuzz::ReadBytes(g_fixedPath) == g_fixedBytes, "a table was rewritten though its template was refused");
  else
    CheckRestructured(g_fixedPath, 2);

  // The file as the table to restructure.
  const unsigned stated = Le(input, 4, 4);
  if (!dbf_restructure(tablePath.c_str(), g_templatePath.c_str()))
    FUZZ_CHECK(fuzz::ReadBytes(tablePath) == input, "a refused table was rewritten");
  else
    CheckRestructured(tablePath, stated);
}

#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::WorkFolder() + "/table.dbf";
  fuzz::WriteBytes(path, input);
  ReadTable(path, size);
  ReadInBlocks(path, size);
#if DBF_HAS_SLOT_B
  RestructureBothWays(path, input);
#endif
  return 0;
}
