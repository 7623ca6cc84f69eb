// Writes a generated table of 12 fields and reads it back through the
// library, then writes and reads the same file's bytes plainly, and prints
// the library's times as ratios of the plain ones.
//   dbf_bench [path [records [runs]]]   (default /tmp/dbf_bench.dbf, 1000000, 3)
// Every figure is the best of its runs. dbfread_bench.py reads the same file
// with Debian's dbfread for comparison.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dbf/bench/bench_table.h"
#include "dbf/dbf.h"
#include "platform/base/bench_usage.h"

namespace {

using Clock = std::chrono::steady_clock;

// Plain reading and writing move the bytes a megabyte at a time.
constexpr size_t kChunk = 1 << 20;
// Records are read through the library in blocks that stay in the
// processor's cache while they are split.
constexpr size_t kBlock = size_t(128) << 10;

bool write_table(const std::string &path, long records, const std::vector<std::vector<std::string>> &rows)
{
    std::vector<char> record(size_t(dbf_a.record_length) + 1);
    FILE *out = dbf_open(path.c_str(), "wb");
    if (!out)
        return false;
    // The stream passes its bytes on a megabyte at a time, as the plain
    // write does: the figures compare the library's work, not the stream's
    // buffer size. The buffer outlives the stream.
    std::vector<char> buffer(kChunk);
    setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    dbf_write_header(out);
    for (long r = 0; r < records; ++r) {
        const std::vector<std::string> &row = rows[size_t(r) % rows.size()];
        for (size_t i = 1; i <= row.size(); ++i)
            memcpy(dbf_a.value[i], row[i - 1].c_str(), row[i - 1].size() + 1);
        dbf_format_record(record.data());
        fputs(record.data(), out);
    }
    return fclose(out) == 0;
}

// The first byte of every value, for a checksum that costs next to nothing.
size_t value_sum()
{
    size_t sum = 0;
    for (int i = 1; i <= dbf_a.field_count; ++i)
        sum += static_cast<unsigned char>(dbf_a.value[i][0]);
    return sum;
}

// Reads and splits every record, a block of about a megabyte at a time or
// record by record; the number of records read, or -1.
long read_table(const std::string &path, bool in_blocks, size_t &checksum)
{
    FILE *in = dbf_open(path.c_str(), "rb");
    if (!in)
        return -1;
    if (!dbf_read_header(path.c_str(), in)) {
        fclose(in);
        return -1;
    }
    const int length = dbf_a.record_length;
    long count = 0;
    if (in_blocks) {
        const int per_block = std::max(1, int(kBlock / size_t(length)));
        std::vector<char> block(size_t(per_block) * size_t(length));
        while (count < dbf_a.record_count) {
            int want = int(std::min<long>(per_block, dbf_a.record_count - count));
            int got = dbf_read_records(block.data(), length, want, in);
            for (int k = 0; k < got; ++k) {
                dbf_split_record(block.data() + size_t(k) * size_t(length));
                checksum += value_sum();
            }
            count += got;
            if (got < want)
                break;
        }
    } else {
        std::vector<char> record(size_t(length) + 1);
        for (; count < dbf_a.record_count; ++count) {
            if (!dbf_read_bytes(record.data(), length, in))
                break;
            dbf_split_record(record.data());
            checksum += value_sum();
        }
    }
    fclose(in);
    return count;
}

bool raw_write(const std::string &path, const std::vector<char> &bytes)
{
    FILE *out = fopen(path.c_str(), "wb");
    if (!out)
        return false;
    for (size_t at = 0; at < bytes.size(); at += kChunk)
        fwrite(bytes.data() + at, 1, std::min(kChunk, bytes.size() - at), out);
    return fclose(out) == 0;
}

bool raw_read(const std::string &path, std::vector<char> &bytes)
{
    FILE *in = fopen(path.c_str(), "rb");
    if (!in)
        return false;
    bytes.clear();
    std::vector<char> chunk(kChunk);
    size_t got;
    while ((got = fread(chunk.data(), 1, chunk.size(), in)) > 0)
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + got);
    fclose(in);
    return true;
}

// Plain reading without keeping the bytes, as `cat` to /dev/null.
bool raw_read_through(const std::string &path, size_t &checksum)
{
    FILE *in = fopen(path.c_str(), "rb");
    if (!in)
        return false;
    std::vector<char> chunk(kChunk);
    size_t got;
    while ((got = fread(chunk.data(), 1, chunk.size(), in)) > 0)
        checksum += static_cast<unsigned char>(chunk[0]);
    fclose(in);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (int status = kelvo::BenchUsage(argc, argv, "dbf_bench [path [records [runs]]]   (default /tmp/dbf_bench.dbf, 1000000, 3)"); status >= 0)
        return status;
    std::string path = argc > 1 ? argv[1] : "/tmp/dbf_bench.dbf";
    long records = argc > 2 ? atol(argv[2]) : 1000000;
    int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 3;

    const std::vector<dbfbench::Field> &fields = dbfbench::fields();
    for (size_t k = 0; k < fields.size(); ++k)
        dbf_lay_out_field(&dbf_a, int(k) + 1, fields[k].name, fields[k].type, fields[k].length, fields[k].decimals);
    dbf_a.record_count = int(records);
    const int record_length = dbf_a.record_length;
    const std::vector<std::vector<std::string>> rows = dbfbench::rows();

    double write_time = 1e9, raw_write_time = 1e9, read_time = 1e9, record_read_time = 1e9, raw_read_time = 1e9;
    size_t checksum = 0;
    long read_records = 0, record_read_records = 0;
    std::vector<char> bytes;
    for (int run = 0; run < runs; ++run) {
        // The layout is the writer's; reading overwrites it from the file.
        DbfLayout layout = dbf_a;
        auto start = Clock::now();
        if (!write_table(path, records, rows))
            return 1;
        write_time = std::min(write_time, kelvo::SecondsSince(start));

        if (!raw_read(path, bytes))
            return 1;
        start = Clock::now();
        if (!raw_write(path, bytes))
            return 1;
        raw_write_time = std::min(raw_write_time, kelvo::SecondsSince(start));

        start = Clock::now();
        if (!raw_read_through(path, checksum))
            return 1;
        raw_read_time = std::min(raw_read_time, kelvo::SecondsSince(start));

        start = Clock::now();
        read_records = read_table(path, true, checksum);
        read_time = std::min(read_time, kelvo::SecondsSince(start));

        start = Clock::now();
        record_read_records = read_table(path, false, checksum);
        record_read_time = std::min(record_read_time, kelvo::SecondsSince(start));
        dbf_a = layout;
    }

    const double write_ratio = write_time / raw_write_time;
    const double read_ratio = read_time / raw_read_time;
    printf("table: %s, %ld records x %d fields, %d bytes per record, %zu bytes; best of %d runs\n", path.c_str(),
           records, dbf_a.field_count, record_length, bytes.size(), runs);
    printf("write, record by record:  %7.3f s %10.0f records/s  %5.2fx the plain write\n", write_time,
           records / write_time, write_ratio);
    printf("plain write of the bytes: %7.3f s\n", raw_write_time);
    printf("read and split, blocks:   %7.3f s %10.0f records/s  %5.2fx the plain read\n", read_time,
           read_records / read_time, read_ratio);
    printf("read and split, records:  %7.3f s %10.0f records/s  %5.2fx the plain read\n", record_read_time,
           record_read_records / record_read_time, record_read_time / raw_read_time);
    printf("plain read of the bytes:  %7.3f s\n", raw_read_time);
    printf("goal, write and block read within 3x the plain bytes: %s\n",
           write_ratio <= 3 && read_ratio <= 3 ? "met" : "NOT met");
    printf("(checksum %zu)\n", checksum);
    return read_records == records && record_read_records == records ? 0 : 1;
}
