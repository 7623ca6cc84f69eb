// One source for every program's build of the table library; the build's
// constants come from dbf/config/<program>.h through dbf.h.
#include "dbf/dbf.h"

#include <locale.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"
#include "platform/base/winfile.h"

static_assert(DBF_VALUE_SIZE > DBF_MAX_FIELD_LENGTH, "a field that passed the header check must fit its value slot");
static_assert(DBF_NAME_SIZE >= 11, "the name slot holds the descriptor's 11 name bytes");

extern "C" {
DbfLayout dbf_a = {-1, -1, 0, {}, {}, {}, {}, {}, {}};
#if DBF_HAS_SLOT_B
DbfLayout dbf_b = {-1, -1, 0, {}, {}, {}, {}, {}, {}};
#endif
}

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
// Bytes 0-10 of a descriptor; byte 10 is the terminator of a 10-character name.
constexpr int kNameBytes = 11;
constexpr int kLongestName = kNameBytes - 1;

unsigned char header_image[kHeaderSize];

__attribute__((format(printf, 1, 2))) std::string format_text(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0)
        vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    return text;
}

void show_error(const std::string &text)
{
    MessageBox(NULL, text.c_str(), DBF_ERROR_CAPTION, MB_OK | MB_ICONSTOP);
}

void show_open_error(const char *path, const char *mode)
{
#if DBF_MSG_OPEN_HAS_MODE
    show_error(format_text(DBF_MSG_OPEN, path, mode));
#else
    (void)mode;
    show_error(format_text(DBF_MSG_OPEN, path));
#endif
}

void show_read_error(const char *path)
{
    show_error(format_text(DBF_MSG_READ, path));
}

unsigned read_le16(const unsigned char *p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

unsigned read_le32(const unsigned char *p)
{
    return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
}

void write_le(unsigned char *p, unsigned value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        p[k] = static_cast<unsigned char>(value >> (8 * k));
}

// The per-field arrays hold DBF_MAX_FIELDS fields whatever a caller stored
// into field_count.
int usable_fields(const DbfLayout &slot)
{
    if (slot.field_count < 0)
        return 0;
    return slot.field_count < DBF_MAX_FIELDS ? slot.field_count : DBF_MAX_FIELDS;
}

// Record buffers are record_length + 1 bytes, and DBF_MAX_RECORD_LENGTH + 1
// is promised to be enough: a record never grows past either.
int usable_record_length(const DbfLayout &slot)
{
    if (slot.record_length < 0)
        return 0;
    return slot.record_length < DBF_MAX_RECORD_LENGTH ? slot.record_length : DBF_MAX_RECORD_LENGTH;
}

// Type byte, record count and record length: what a header states besides
// its descriptors.
int check_fixed_part(DbfLayout &slot, const unsigned char *header)
{
    if (header[0] != 3) {
        show_error(DBF_MSG_NOT_TABLE);
        return 0;
    }
    slot.record_count = static_cast<int>(read_le32(header + 4));
    slot.record_length = static_cast<int>(read_le16(header + 10));
    if (slot.record_length > DBF_MAX_RECORD_LENGTH) {
        show_error(DBF_MSG_RECORD_TOO_LONG);
        return 0;
    }
    return 1;
}

int check_header(DbfLayout &slot, const unsigned char *header)
{
    if (!check_fixed_part(slot, header))
        return 0;
    // A stated header length of 0 would give -1 fields, which callers take
    // for a slot without a header, or for a size.
    int count = (static_cast<int>(read_le16(header + 8)) - 32) / 32;
    slot.field_count = count < 0 ? 0 : count;
    if (slot.field_count > DBF_MAX_FIELDS) {
        show_error(DBF_MSG_TOO_MANY_FIELDS);
        return 0;
    }
    return 1;
}

void store_field(DbfLayout &slot, const unsigned char *descriptor, int i)
{
    if (i < 1 || i > DBF_MAX_FIELDS)
        return;
    char *name = slot.field_name[i];
    memset(name, 0, DBF_NAME_SIZE);
    memcpy(name, descriptor, kNameBytes);
    // A name that fills all eleven bytes has no terminator of its own.
    name[kLongestName] = '\0';
    slot.field_type[i] = static_cast<char>(descriptor[11]);
    slot.field_length[i] = descriptor[16];
    slot.field_decimals[i] = descriptor[17];
}

int read_raw(unsigned char *buffer, size_t n, FILE *stream)
{
    return fread(buffer, 1, n, stream) == n;
}

// Reads and checks a header into the slot. The descriptors run up to the
// 0x0D terminator, which must lie inside the header length the file states;
// other programs pad the header after the terminator, so the records start at
// the stated length. A stated length too short for even the terminator (0 in
// some files) leaves room for the terminator alone: a table without fields.
int read_header(DbfLayout &slot, const char *path, FILE *stream)
{
    unsigned char header[kHeaderSize];
    if (!read_raw(header, sizeof header, stream)) {
        show_read_error(path);
        return 0;
    }
    if (!check_fixed_part(slot, header))
        return 0;
    const long stated = long(read_le16(header + 8));
    const long area = stated > kHeaderSize + 1 ? stated - kHeaderSize : 1;
    // Until the terminator is found the slot holds as many fields as the
    // stated length has room for.
    slot.field_count = int((area - 1) / kDescriptorSize);
    std::vector<unsigned char> bytes(static_cast<size_t>(area));
    if (!read_raw(bytes.data(), bytes.size(), stream)) {
        show_read_error(path);
        return 0;
    }
    int count = 0;
    for (long at = 0; bytes[size_t(at)] != 0x0D; at += kDescriptorSize) {
        // A descriptor with no room for the terminator after it: the
        // terminator is missing, and what follows would be records read as
        // fields.
        if (at + kDescriptorSize >= area) {
            show_read_error(path);
            return 0;
        }
        if (++count > DBF_MAX_FIELDS) {
            show_error(DBF_MSG_TOO_MANY_FIELDS);
            return 0;
        }
        store_field(slot, bytes.data() + at, count);
        if (slot.field_length[count] > DBF_MAX_FIELD_LENGTH) {
            show_error(DBF_MSG_FIELD_TOO_LONG);
            return 0;
        }
    }
    slot.field_count = count;
    if (count >= 1)
        slot.field_offset[1] = 0;
    for (int i = 2; i <= count; ++i)
        slot.field_offset[i] = slot.field_offset[i - 1] + slot.field_length[i - 1];
    return 1;
}

// Trims the n bytes of text, which end at its terminator.
void rtrim_n(char *text, size_t n)
{
#if DBF_RTRIM_LINE_FEEDS
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\n'))
        --n;
#else
    while (n > 0 && text[n - 1] == ' ')
        --n;
#endif
    text[n] = '\0';
}

void rtrim(char *text)
{
    rtrim_n(text, strlen(text));
}

void ltrim(char *text)
{
    size_t skip = strspn(text, " ");
    if (skip > 0)
        memmove(text, text + skip, strlen(text + skip) + 1);
}

void split_record(DbfLayout &slot, const char *record)
{
    int fields = usable_fields(slot);
    // The image holds record_length bytes: nothing of a field is taken from
    // beyond it, nor more than its value slot holds.
    int data_length = usable_record_length(slot) - 1;
    for (int i = 1; i <= fields; ++i) {
        char *value = slot.value[i];
        int offset = slot.field_offset[i];
        int length = slot.field_length[i];
        if (offset < 0 || offset >= data_length || length <= 0) {
            value[0] = '\0';
            continue;
        }
        if (length > data_length - offset)
            length = data_length - offset;
        if (length > DBF_VALUE_SIZE - 1)
            length = DBF_VALUE_SIZE - 1;
        const char *source = record + 1 + offset;
        const void *zero = memchr(source, '\0', size_t(length));
        size_t n = zero ? size_t(static_cast<const char *>(zero) - source) : size_t(length);
        memcpy(value, source, n);
        value[n] = '\0';
        rtrim_n(value, n);
    }
}

locale_t c_numeric_locale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// The number a value text stands for, with '.' or ',' as its decimal mark
// under any locale: the heat-loss program writes '.' while it reads and
// types under the user's locale, so both marks reach this point.
double value_number(const char *value)
{
    char text[DBF_VALUE_SIZE + 1];
    size_t n = strnlen(value, DBF_VALUE_SIZE);
    memcpy(text, value, n);
    text[n] = '\0';
    if (!strchr(text, '.')) {
        if (char *comma = strchr(text, ','))
            *comma = '.';
    }
    return strtod_l(text, nullptr, c_numeric_locale());
}

void put_text(char *out, const char *value, int width)
{
    size_t n = strnlen(value, DBF_VALUE_SIZE);
    if (n > size_t(width))
        n = size_t(width);
    memcpy(out, value, n);
    memset(out + n, ' ', size_t(width) - n);
}

void put_number(char *out, const char *value, int width, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    double number = value_number(value);
    // Enough for any double at the decimals a descriptor can hold; more
    // decimals than that, set by a caller, take the long way.
    char small[640];
    std::string large;
    char *printed = small;
    int n = snprintf(small, sizeof small, "%.*f", decimals, number);
    if (n >= int(sizeof small)) {
        large.resize(size_t(n));
        snprintf(large.data(), large.size() + 1, "%.*f", decimals, number);
        printed = large.data();
    }
    if (n < 0 || n > width) {
        // The following fields keep their places: a number that does not
        // fit shows as a field of stars.
        memset(out, '*', size_t(width));
        return;
    }
#if DBF_WRITE_DECIMAL_POINT
    if (char *comma = strchr(printed, ','))
        *comma = '.';
#endif
    memset(out, ' ', size_t(width - n));
    memcpy(out + (width - n), printed, size_t(n));
}

void format_record(const DbfLayout &slot, char *out)
{
    int total = usable_record_length(slot);
    if (total < 1) {
        out[0] = '\0';
        return;
    }
    out[0] = ' ';
    int p = 1;
    int fields = usable_fields(slot);
    for (int i = 1; i <= fields && p < total; ++i) {
        int width = slot.field_length[i];
        if (width <= 0)
            continue;
        // A layout whose fields outgrow its record length is cut at the
        // record's end, which keeps the record inside the caller's buffer.
        if (width > total - p)
            width = total - p;
        switch (slot.field_type[i]) {
        case 'C':
        case 'D':
        case 'L':
            // Dates and logicals are texts: read as numbers they became
            // "       0" and "0".
            put_text(out + p, slot.value[i], width);
            break;
        default:
            put_number(out + p, slot.value[i], width, slot.field_decimals[i]);
            break;
        }
        p += width;
    }
    // A record never ends short of the length its header states.
    if (p < total)
        memset(out + p, ' ', size_t(total - p));
    out[total] = '\0';
}

#if DBF_HAS_SLOT_B
// Field names compared without regard to letter case, as the restructure
// matches them.
bool same_name(const char *a, const char *b)
{
    for (;; ++a, ++b) {
        unsigned char x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y)
            return false;
        if (!x)
            return true;
    }
}
#endif

std::string header_bytes(const DbfLayout &slot)
{
    std::string bytes;
    int fields = usable_fields(slot);
    bytes.reserve(size_t(kHeaderSize + kDescriptorSize * fields + 1));
    unsigned char image[kHeaderSize] = {};
    image[0] = 3;
    write_le(image + 4, static_cast<unsigned>(slot.record_count), 4);
    write_le(image + 8, static_cast<unsigned>(kDescriptorSize * fields + kHeaderSize + 1), 2);
    write_le(image + 10, static_cast<unsigned>(slot.record_length), 2);
    bytes.append(reinterpret_cast<const char *>(image), sizeof image);
    for (int i = 1; i <= fields; ++i) {
        char descriptor[kDescriptorSize];
        dbf_build_field(descriptor, i);
        bytes.append(descriptor, sizeof descriptor);
    }
    bytes.push_back('\x0D');
    return bytes;
}

} // namespace

extern "C" {

FILE *dbf_open(const char *path, const char *mode)
{
    FILE *stream = fopen(path, mode);
    if (!stream)
        show_open_error(path, mode);
    return stream;
}

int dbf_read_header(const char *path, FILE *stream)
{
    return read_header(dbf_a, path, stream);
}

int dbf_check_header(const char *header)
{
    return check_header(dbf_a, reinterpret_cast<const unsigned char *>(header));
}

void dbf_store_field(const char *descriptor, int i)
{
    store_field(dbf_a, reinterpret_cast<const unsigned char *>(descriptor), i);
}

int dbf_read_bytes(char *buffer, int n, FILE *stream)
{
    if (n < 0)
        return 0;
    size_t got = fread(buffer, 1, size_t(n), stream);
    if (got < size_t(n))
        memset(buffer + got, ' ', size_t(n) - got);
    buffer[n] = '\0';
    return got == size_t(n);
}

int dbf_read_bytes_clean(char *buffer, int n, FILE *stream)
{
    int complete = dbf_read_bytes(buffer, n, stream);
    for (int k = 0; k < n; ++k) {
        unsigned char c = static_cast<unsigned char>(buffer[k]);
        if (c < 0x20 || c == 0x7F || c == 0xFF)
            buffer[k] = ' ';
    }
    return complete;
}

void dbf_split_record(const char *record)
{
    split_record(dbf_a, record);
}

void dbf_rtrim(char *text)
{
    rtrim(text);
}

void dbf_ltrim(char *text)
{
    ltrim(text);
}

void dbf_copy_n(const char *source, char *destination, int n)
{
    if (n < 0)
        return;
    memcpy(destination, source, size_t(n));
    destination[n] = '\0';
}

void dbf_replace_char(char *text, char c, char d)
{
    for (; *text; ++text) {
        if (*text == c)
            *text = d;
    }
}

void dbf_build_header(void)
{
    std::string bytes = header_bytes(dbf_a);
    memcpy(header_image, bytes.data(), kHeaderSize);
}

char *dbf_build_field(char *buffer, int i)
{
    memset(buffer, 0, kDescriptorSize);
    if (i < 1 || i > DBF_MAX_FIELDS)
        return buffer;
    const char *name = dbf_a.field_name[i];
    size_t n = strnlen(name, kLongestName);
    memcpy(buffer, name, n);
    buffer[11] = dbf_a.field_type[i];
    buffer[16] = static_cast<char>(dbf_a.field_length[i]);
    buffer[17] = static_cast<char>(dbf_a.field_decimals[i]);
    return buffer;
}

void dbf_write_header(FILE *stream)
{
    std::string bytes = header_bytes(dbf_a);
    memcpy(header_image, bytes.data(), kHeaderSize);
    fwrite(bytes.data(), 1, bytes.size(), stream);
}

void dbf_format_record(char *out)
{
    format_record(dbf_a, out);
}

int dbf_create(const char *path)
{
    std::string bytes = header_bytes(dbf_a);
    memcpy(header_image, bytes.data(), kHeaderSize);
    if (!WriteFileAtomically(path, bytes.data(), bytes.size())) {
        show_open_error(path, "wb");
        return 0;
    }
    return 1;
}

#if DBF_HAS_SLOT_B

int dbf_read_header_b(const char *path, FILE *stream)
{
    return read_header(dbf_b, path, stream);
}

int dbf_check_header_b(const char *header)
{
    return check_header(dbf_b, reinterpret_cast<const unsigned char *>(header));
}

void dbf_store_field_b(const char *descriptor, int i)
{
    store_field(dbf_b, reinterpret_cast<const unsigned char *>(descriptor), i);
}

void dbf_split_record_b(const char *record)
{
    split_record(dbf_b, record);
    int fields = usable_fields(dbf_b);
    for (int i = 1; i <= fields; ++i)
        ltrim(dbf_b.value[i]);
}

int dbf_restructure(const char *path, const char *template_path)
{
    FILE *table = dbf_open(path, "rb");
    if (!table)
        return 0;
    if (!dbf_read_header_b(path, table)) {
        fclose(table);
        return 0;
    }
    // A count the file cannot hold (negative when the header states 2^31 or
    // more, or records of no length) is a damaged header: rewriting by it
    // would drop every record or gather phantom ones, so the table is refused
    // before anything is read.
    const long start = ftell(table);
    long end = -1;
    if (start >= 0 && fseek(table, 0, SEEK_END) == 0)
        end = ftell(table);
    if (end < 0 || fseek(table, start, SEEK_SET) != 0 || dbf_b.record_count < 0 ||
        (dbf_b.record_count > 0 && dbf_b.record_length <= 0) ||
        static_cast<long long>(dbf_b.record_count) * dbf_b.record_length > end - start) {
        fclose(table);
        show_read_error(path);
        return 0;
    }
    // The rows lie one after the other, each record_length + 1 bytes with
    // its terminator.
    const size_t row_size = size_t(dbf_b.record_length) + 1;
    std::vector<char> rows;
    int row_count = 0;
    for (; row_count < dbf_b.record_count; ++row_count) {
        rows.resize(rows.size() + row_size);
        if (!dbf_read_bytes_clean(rows.data() + rows.size() - row_size, dbf_b.record_length, table)) {
            // A table shorter than its header says is refused, not
            // rewritten with invented records.
            fclose(table);
            show_read_error(path);
            return 0;
        }
    }
    fclose(table);

    FILE *pattern = dbf_open(template_path, "rb");
    if (!pattern)
        return 0;
    if (!dbf_read_header(template_path, pattern)) {
        fclose(pattern);
        return 0;
    }
    fclose(pattern);

    int source[DBF_MAX_FIELDS + 1] = {};
    for (int i = 1; i <= dbf_a.field_count; ++i) {
        for (int j = 1; j <= dbf_b.field_count; ++j) {
            if (same_name(dbf_a.field_name[i], dbf_b.field_name[j]))
                source[i] = j;
        }
    }

    dbf_a.record_count = row_count;
    std::string output = header_bytes(dbf_a);
    memcpy(header_image, output.data(), kHeaderSize);
    std::vector<char> record(size_t(usable_record_length(dbf_a)) + 1);
    output.reserve(output.size() + size_t(row_count) * (record.size() - 1));
    for (int r = 0; r < row_count; ++r) {
        dbf_split_record_b(rows.data() + size_t(r) * row_size);
        for (int i = 1; i <= dbf_a.field_count; ++i) {
            if (source[i])
                memcpy(dbf_a.value[i], dbf_b.value[source[i]], DBF_VALUE_SIZE);
            else
                dbf_a.value[i][0] = '\0';
        }
        dbf_format_record(record.data());
        output.append(record.data());
    }
    rows.clear();
    rows.shrink_to_fit();

    if (!WriteFileAtomically(path, output.data(), output.size())) {
        show_open_error(path, "wb");
        return 0;
    }
    return 1;
}

#endif

} // extern "C"
