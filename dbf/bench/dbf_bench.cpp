// Writes a generated table of 12 fields and reads it back through the
// library, then reads the same file's bytes plainly for comparison.
//   dbf_bench [path [records]]     (default /tmp/dbf_bench.dbf, 1000000)
// dbfread_bench.py reads the same file with Debian's dbfread for comparison.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dbf/dbf.h"

namespace {

struct Field {
    const char *name;
    char type;
    int length;
    int decimals;
};

const Field kFields[] = {
    {"CISLO", 'N', 6, 0},  {"NAZEV", 'C', 30, 0}, {"POPIS", 'C', 40, 0}, {"TEPLOTA", 'N', 5, 1},
    {"PLOCHA", 'N', 8, 2}, {"OBJEM", 'N', 9, 2},  {"ZTRATA", 'N', 10, 1}, {"DATUM", 'D', 8, 0},
    {"ANO", 'L', 1, 0},    {"KOD", 'C', 5, 0},    {"VYKON", 'N', 8, 0},  {"POZN", 'C', 20, 0},
};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A few hundred different rows, cycled, so that the caller's own work of
// making values does not count in the figures.
std::vector<std::vector<std::string>> sample_rows()
{
    static const char *names[] = {"Kuchyně", "Obývací pokoj", "Ložnice", "Koupelna", "Chodba", "Pracovna"};
    std::vector<std::vector<std::string>> rows;
    char text[64];
    for (int k = 0; k < 997; ++k) {
        std::vector<std::string> row;
        row.push_back(std::to_string(k + 1));
        row.push_back(names[k % 6]);
        row.push_back(std::string("Místnost č. ") + std::to_string(k) + " ve 2. podlaží");
        snprintf(text, sizeof text, "%.1f", 15.0 + (k % 10));
        row.push_back(text);
        snprintf(text, sizeof text, "%.2f", 5.0 + k * 0.37);
        row.push_back(text);
        snprintf(text, sizeof text, "%.2f", 12.5 + k * 1.11);
        row.push_back(text);
        snprintf(text, sizeof text, "%.1f", 300.0 + k * 2.5);
        row.push_back(text);
        snprintf(text, sizeof text, "2026%02d%02d", 1 + k % 12, 1 + k % 28);
        row.push_back(text);
        row.push_back(k % 3 ? "T" : "F");
        row.push_back(k % 2 ? "SO" : "OZ");
        row.push_back(std::to_string(k * 13 % 100000));
        row.push_back(k % 5 ? "" : "poznámka");
        rows.push_back(row);
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    std::string path = argc > 1 ? argv[1] : "/tmp/dbf_bench.dbf";
    long records = argc > 2 ? atol(argv[2]) : 1000000;

    dbf_a.field_count = kFieldCount;
    dbf_a.record_count = int(records);
    int offset = 0;
    for (int i = 1; i <= kFieldCount; ++i) {
        const Field &f = kFields[i - 1];
        memset(dbf_a.field_name[i], 0, sizeof dbf_a.field_name[i]);
        strcpy(dbf_a.field_name[i], f.name);
        dbf_a.field_type[i] = f.type;
        dbf_a.field_length[i] = f.length;
        dbf_a.field_decimals[i] = f.decimals;
        dbf_a.field_offset[i] = offset;
        offset += f.length;
    }
    dbf_a.record_length = offset + 1;
    std::vector<std::vector<std::string>> rows = sample_rows();
    std::vector<char> record(size_t(dbf_a.record_length) + 1);

    auto start = std::chrono::steady_clock::now();
    FILE *out = dbf_open(path.c_str(), "wb");
    if (!out)
        return 1;
    dbf_write_header(out);
    for (long r = 0; r < records; ++r) {
        const std::vector<std::string> &row = rows[size_t(r) % rows.size()];
        for (int i = 1; i <= kFieldCount; ++i)
            memcpy(dbf_a.value[i], row[size_t(i - 1)].c_str(), row[size_t(i - 1)].size() + 1);
        dbf_format_record(record.data());
        fputs(record.data(), out);
    }
    if (fclose(out) != 0)
        return 1;
    double write_time = seconds_since(start);

    start = std::chrono::steady_clock::now();
    FILE *in = dbf_open(path.c_str(), "rb");
    if (!in || !dbf_read_header(path.c_str(), in))
        return 1;
    size_t checksum = 0;
    long read_records = 0;
    for (; read_records < dbf_a.record_count; ++read_records) {
        if (!dbf_read_bytes(record.data(), dbf_a.record_length, in))
            break;
        dbf_split_record(record.data());
        for (int i = 1; i <= dbf_a.field_count; ++i)
            checksum += strlen(dbf_a.value[i]);
    }
    fclose(in);
    double read_time = seconds_since(start);

    // The same records read without splitting them into values.
    start = std::chrono::steady_clock::now();
    FILE *again = dbf_open(path.c_str(), "rb");
    if (!again || !dbf_read_header(path.c_str(), again))
        return 1;
    long unsplit = 0;
    for (; unsplit < dbf_a.record_count; ++unsplit) {
        if (!dbf_read_bytes(record.data(), dbf_a.record_length, again))
            break;
        checksum += size_t(record[1]);
    }
    fclose(again);
    double unsplit_time = seconds_since(start);

    start = std::chrono::steady_clock::now();
    FILE *raw = fopen(path.c_str(), "rb");
    if (!raw)
        return 1;
    std::vector<char> chunk(1 << 20);
    size_t bytes = 0, got;
    while ((got = fread(chunk.data(), 1, chunk.size(), raw)) > 0) {
        bytes += got;
        checksum += size_t(chunk[0]);
    }
    fclose(raw);
    double raw_time = seconds_since(start);

    printf("table: %s, %ld records x %d fields, %d bytes per record, %zu bytes\n", path.c_str(), records,
           kFieldCount, dbf_a.record_length, bytes);
    printf("write: %.3f s, %.0f records/s\n", write_time, records / write_time);
    printf("read:  %.3f s, %.0f records/s (%ld records)\n", read_time, read_records / read_time, read_records);
    printf("records without splitting: %.3f s, %.0f records/s\n", unsplit_time, unsplit / unsplit_time);
    printf("bytes: %.3f s, %.0f records/s of plain reading\n", raw_time,
           double(bytes) / dbf_a.record_length / raw_time);
    printf("(checksum %zu)\n", checksum);
    return read_records == records ? 0 : 1;
}
