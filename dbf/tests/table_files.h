// Raw dBASE images for the tests, put together byte by byte without the
// library, so that what the library reads and writes is checked against an
// independent picture of the format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dbftest {

struct RawField {
    std::string name; // up to 11 bytes; the rest of the name bytes stay 0
    char type;
    int length;
    int decimals;
};

struct RawTable {
    std::vector<RawField> fields;
    std::vector<std::string> records; // whole records, deletion flag first
    unsigned char type_byte = 3;
    long record_count = -1;    // -1: the number of records
    long record_length = -1;   // -1: 1 + the sum of the field lengths
    long header_length = -1;   // -1: 32 x fields + 33
    std::string after_terminator; // bytes between 0x0D and the first record
    bool end_of_file_byte = false;
    bool terminator = true;
};

inline void put_le(std::string &bytes, size_t at, uint32_t value, int count)
{
    for (int k = 0; k < count; ++k)
        bytes[at + size_t(k)] = char((value >> (8 * k)) & 0xFF);
}

inline std::string descriptor(const RawField &field)
{
    std::string d(32, '\0');
    d.replace(0, field.name.size(), field.name);
    d[11] = field.type;
    d[16] = char(field.length & 0xFF);
    d[17] = char(field.decimals & 0xFF);
    return d;
}

inline std::string header_image(const RawTable &t)
{
    std::string h(32, '\0');
    h[0] = char(t.type_byte);
    long record_length = t.record_length;
    if (record_length < 0) {
        record_length = 1;
        for (const RawField &f : t.fields)
            record_length += f.length;
    }
    long count = t.record_count < 0 ? long(t.records.size()) : t.record_count;
    long header_length = t.header_length < 0 ? 32 * long(t.fields.size()) + 33 : t.header_length;
    put_le(h, 4, uint32_t(count), 4);
    put_le(h, 8, uint32_t(header_length), 2);
    put_le(h, 10, uint32_t(record_length), 2);
    return h;
}

inline std::string table_bytes(const RawTable &t)
{
    std::string bytes = header_image(t);
    for (const RawField &f : t.fields)
        bytes += descriptor(f);
    if (t.terminator)
        bytes += '\x0D';
    bytes += t.after_terminator;
    for (const std::string &r : t.records)
        bytes += r;
    if (t.end_of_file_byte)
        bytes += '\x1A';
    return bytes;
}

} // namespace dbftest
