// One source for every program's build of the table library; the build's
// constants come from dbf/config/<program>.h through dbf.h.
#include "dbf/dbf.h"

#include <langinfo.h>
#include <locale.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"
#include "platform/base/winfile.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// damaged files) is a damaged header: where the records start is unknown.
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
    if (stated < kHeaderSize + 1) {
        show_read_error(path);
        return 0;
    }
    const long area = stated - kHeaderSize;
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
    // Every record holds at least its deletion flag: a stated length of 0
    // is a damaged header, and would let any record count pass as held.
    if (slot.record_length < 1) {
        show_read_error(path);
        return 0;
    }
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

// Eight bytes at a time, in memory order (byte k is bits 8k .. 8k + 7).
uint64_t load_word(const char *p)
{
    uint64_t w;
    memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    return w;
}

void store_word(char *p, uint64_t w)
{
    if constexpr (std::endian::native == std::endian::big)
        w = __builtin_bswap64(w);
    memcpy(p, &w, sizeof w);
}

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;

// The high bit of every byte of w that is zero, and of no other.
uint64_t zero_bytes(uint64_t w)
{
    return ~(((w & kLow7) + kLow7) | w | kLow7);
}

// The high bit of every byte that a right trim removes.
uint64_t trimmed_bytes(uint64_t w)
{
    uint64_t marks = zero_bytes(w ^ 0x2020202020202020ULL);
#if DBF_RTRIM_LINE_FEEDS
    marks |= zero_bytes(w ^ 0x0A0A0A0A0A0A0A0AULL);
#endif
    return marks;
}

bool is_trimmed(char c)
{
#if DBF_RTRIM_LINE_FEEDS
    return c == ' ' || c == '\n';
#else
    return c == ' ';
#endif
}

// Cuts value at its first zero byte, which lies before its n-th, and trims
// it at the right.
void cut_at_zero(char *value, size_t n)
{
    size_t end = 0;
    while (end < n && value[end] != '\0')
        ++end;
    while (end > 0 && is_trimmed(value[end - 1]))
        --end;
    value[end] = '\0';
}

// One past the last byte of the word at position k that a right trim keeps,
// or last when it keeps none.
size_t last_kept(uint64_t w, size_t k, size_t last)
{
    uint64_t kept = ~trimmed_bytes(w) & kHigh;
    return kept ? k + 8 - size_t(std::countl_zero(kept)) / 8 : last;
}

// value := the n bytes at source up to the first zero byte, right-trimmed,
// in one pass over the bytes, eight at a time. The record's bytes before
// source may be read (never changed) when before is at least 8 - n; value has
// room for n + 1 bytes, and for 8.
void take_field(char *value, const char *source, size_t n, size_t before)
{
    size_t last = 0;
    if (n >= 8) {
        size_t k = 0;
        for (; k + 8 <= n; k += 8) {
            uint64_t w = load_word(source + k);
            store_word(value + k, w);
            if (zero_bytes(w)) {
                cut_at_zero(value, k + 8);
                return;
            }
            last = last_kept(w, k, last);
        }
        if (k < n) {
            // The last eight bytes, the first of them seen already.
            uint64_t w = load_word(source + n - 8);
            store_word(value + n - 8, w);
            if (zero_bytes(w)) {
                cut_at_zero(value, n);
                return;
            }
            last = last_kept(w, n - 8, last);
        }
    } else if (n > 0 && before >= 8 - n) {
        // The eight bytes that end with the field, shifted down to it.
        uint64_t w = load_word(source + n - 8) >> (8 * (8 - n));
        store_word(value, w);
        uint64_t inside = ~uint64_t(0) >> (8 * (8 - n));
        if (zero_bytes(w) & inside) {
            cut_at_zero(value, n);
            return;
        }
        // The zeros shifted in above the field would count as kept bytes.
        uint64_t kept = ~trimmed_bytes(w) & kHigh & inside;
        last = kept ? 8 - size_t(std::countl_zero(kept)) / 8 : 0;
    } else {
        memcpy(value, source, n);
        cut_at_zero(value, n);
        return;
    }
    value[last] = '\0';
}

// Bytes 0x00-0x1F, 0x7F and 0xFF become spaces; the national letters
// 0x80-0xFE are kept.
void clean_bytes(char *bytes, size_t n)
{
    for (size_t k = 0; k < n; ++k) {
        unsigned char c = static_cast<unsigned char>(bytes[k]);
        if (c < 0x20 || c == 0x7F || c == 0xFF)
            bytes[k] = ' ';
    }
}

#if defined(__SSE2__)
// Sixteen bytes at a time where the processor has them side by side.
__m128i load16(const char *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

void store16(char *p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v);
}

// Bit k set for each byte k of the sixteen that a right trim keeps.
unsigned kept_bits(__m128i v)
{
    __m128i trimmed = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
#if DBF_RTRIM_LINE_FEEDS
    trimmed = _mm_or_si128(trimmed, _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
#endif
    return ~unsigned(_mm_movemask_epi8(trimmed)) & 0xFFFFu;
}

unsigned zero_bits(__m128i v)
{
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
}

// value := the n bytes at source (n at most 64), right-trimmed, sixteen at a
// time: the bytes a trim keeps and the zero bytes are gathered while the
// bytes are copied, in one pass without a branch on what they hold. The
// record's bytes from before bytes ahead of source up to after bytes behind
// it may be read. False, with value unfinished, where the field holds a zero
// byte or lies too near both ends of the record.
bool take_field16(char *value, const char *source, int n, int before, int after)
{
    uint64_t kept = 0, zeros = 0;
    if (n >= 16) {
        // Every byte read lies inside the field: the zeros are looked for
        // once, in the least of all bytes.
        const __m128i tail = load16(source + n - 16);
        __m128i least = tail;
        int k = 0;
        for (; k + 16 <= n; k += 16) {
            __m128i v = load16(source + k);
            kept |= uint64_t(kept_bits(v)) << k;
            least = _mm_min_epu8(least, v);
            store16(value + k, v);
        }
        if (k < n) {
            // The last sixteen bytes, the first of them seen already.
            kept |= uint64_t(kept_bits(tail)) << (n - 16);
            store16(value + n - 16, tail);
        }
        zeros = zero_bits(least);
    } else if (after >= 16) {
        __m128i v = load16(source);
        const unsigned inside = (1u << n) - 1;
        kept = kept_bits(v) & inside;
        zeros = zero_bits(v) & inside;
        store16(value, v);
    } else if (before + n >= 16) {
        // The sixteen bytes that end with the field, shifted down to it.
        __m128i v = load16(source + n - 16);
        kept = kept_bits(v) >> (16 - n);
        zeros = zero_bits(v) >> (16 - n);
        if (n >= 8) {
            store_word(value, load_word(source));
            store_word(value + n - 8, load_word(source + n - 8));
        } else {
            store_word(value, load_word(source + n - 8) >> (8 * (8 - n)));
        }
    } else {
        return false;
    }
    if (zeros)
        return false;
    value[kept ? 64 - std::countl_zero(kept) : 0] = '\0';
    return true;
}

#endif

void split_record(DbfLayout &slot, const char *record)
{
    int fields = usable_fields(slot);
    // The image holds record_length bytes: nothing of a field is taken from
    // beyond it, nor more than its value slot holds.
    int data_length = usable_record_length(slot) - 1;
    const char *data = record + 1;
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
        const char *source = data + offset;
#if defined(__SSE2__)
        if (length <= 64 && take_field16(value, source, length, 1 + offset, data_length - offset))
            continue;
#endif
        take_field(value, source, size_t(length), size_t(1 + offset));
    }
}

locale_t c_numeric_locale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The C library's white space, which the text-to-number conversion skips.
bool is_c_space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A value slot need not hold a terminator: a value ends at its first zero
// byte or at the end of the slot.
const char *value_end(const char *value)
{
    return value + DBF_VALUE_SIZE;
}

bool has_point(const char *value)
{
    for (const char *p = value, *end = value_end(value); p < end && *p; ++p) {
        if (*p == '.')
            return true;
    }
    return false;
}

// The number a value text stands for, with '.' or ',' as its decimal mark
// under any locale: the heat-loss program writes '.' while it reads and
// types under the user's locale, so both marks reach this point. A comma is
// the mark only in a text without a point.
double value_number(const char *value)
{
    char text[DBF_VALUE_SIZE + 1];
    size_t n = strnlen(value, DBF_VALUE_SIZE);
    memcpy(text, value, n);
    text[n] = '\0';
    if (!memchr(text, '.', n)) {
        if (char *comma = static_cast<char *>(memchr(text, ',', n)))
            *comma = '.';
    }
    const char *p = text;
    while (is_c_space(*p))
        ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    // Decimal digits the quick conversion reads as the C library does;
    // hexadecimal, infinity, NaN and what is out of range take its way.
    bool hexadecimal = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if ((is_digit(*p) || *p == '.') && !hexadecimal) {
        double number;
        auto [end, error] = std::from_chars(p, text + n, number);
        (void)end;
        if (error == std::errc())
            return negative ? -number : number;
    }
    return strtod_l(text, nullptr, c_numeric_locale());
}

// A plain decimal text: sign, integer digits and decimals as they stand.
struct PlainNumber {
    bool negative;
    const char *int_begin, *int_end;
    const char *frac_begin, *frac_end;
    size_t length; // as "%.*f" prints it, with a one-byte decimal point
};

// Reads a value that "%.*f" prints, for the double nearest to it, as the
// text's own digits: no exponent, no more decimals than asked for (trailing
// zeros aside) and at most 15 digits printed, within which the double lies
// closer to the text's value than half a unit of the last place printed, so
// that no rounding can change a digit. False where the text needs the double.
bool scan_plain_number(const char *value, int decimals, PlainNumber &number)
{
    const char *end = value_end(value);
    const char *p = value;
    while (p < end && is_c_space(*p))
        ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char *sign_end = p;
    const char *int_begin = p;
    while (p < end && is_digit(*p))
        ++p;
    const char *int_end = p;
    const char *frac_begin = p, *frac_end = p;
    if (p < end && (*p == '.' || (*p == ',' && !has_point(value)))) {
        frac_begin = ++p;
        while (p < end && is_digit(*p))
            ++p;
        frac_end = p;
    }
    if (int_begin == int_end && frac_begin == frac_end) {
        // No number at all converts to a positive 0; infinity and NaN do not
        // begin with a digit either.
        if (sign_end < end && (*sign_end == 'i' || *sign_end == 'I' || *sign_end == 'n' || *sign_end == 'N'))
            return false;
        negative = false;
    } else {
        if (p < end && (*p == 'e' || *p == 'E'))
            return false;
        if (int_end - int_begin == 1 && *int_begin == '0' && int_end < end && (*int_end == 'x' || *int_end == 'X'))
            return false;
    }
    while (int_end - int_begin > 1 && *int_begin == '0')
        ++int_begin;
    while (frac_end - frac_begin > decimals && frac_end[-1] == '0')
        --frac_end;
    long int_digits = int_end > int_begin ? long(int_end - int_begin) : 1;
    if (frac_end - frac_begin > decimals || int_digits + decimals > 15)
        return false;
    number = {negative, int_begin, int_end, frac_begin, frac_end,
              size_t(negative) + size_t(int_digits) + (decimals > 0 ? 1 + size_t(decimals) : 0)};
    return true;
}

// Writes the number's length bytes, with point as its decimal point. A
// handful of digits: byte by byte beats a call.
void write_plain_number(char *q, const PlainNumber &number, int decimals, char point)
{
    if (number.negative)
        *q++ = '-';
    if (number.int_end > number.int_begin) {
        for (const char *d = number.int_begin; d < number.int_end; ++d)
            *q++ = *d;
    } else {
        *q++ = '0';
    }
    if (decimals > 0) {
        *q++ = point;
        const char *d = number.frac_begin;
        for (int k = 0; k < decimals; ++k)
            *q++ = d < number.frac_end ? *d++ : '0';
    }
}

// Writing a field may spill over its end into the fields after it, which
// are written later, but never past the end of the record's buffer: room
// is what the buffer holds from the field's first byte on.

// count bytes of c.
void fill(char *out, char c, size_t count, size_t room)
{
    size_t k = 0;
#if defined(__SSE2__)
    const __m128i bytes = _mm_set1_epi8(c);
    for (; k < count && k + 16 <= room; k += 16)
        store16(out + k, bytes);
#endif
    for (; k < count; ++k)
        out[k] = c;
}

// The value's text, cut or padded with spaces to width.
void put_text(char *out, const char *value, size_t width, size_t room)
{
    // The value ends at its terminator or at the end of its slot.
    const size_t readable = width < size_t(DBF_VALUE_SIZE) ? width : size_t(DBF_VALUE_SIZE);
    size_t k = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; k + 16 <= readable && k + 16 <= room; k += 16) {
        __m128i v = load16(value + k);
        if (unsigned zeros = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero)))) {
            // The bytes from the terminator on become spaces.
            const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
            __m128i kept = _mm_cmplt_epi8(lanes, _mm_set1_epi8(char(std::countr_zero(zeros))));
            store16(out + k, _mm_or_si128(_mm_and_si128(kept, v), _mm_andnot_si128(kept, _mm_set1_epi8(' '))));
            k += 16;
            if (k < width)
                fill(out + k, ' ', width - k, room - k);
            return;
        }
        store16(out + k, v);
    }
#endif
    for (; k < readable && value[k] != '\0'; ++k)
        out[k] = value[k];
    if (k < width)
        fill(out + k, ' ', width - k, room - k);
}

// The n bytes of text, right-aligned in width (n at most width).
void put_right(char *out, const char *text, size_t n, size_t width, size_t room)
{
    fill(out, ' ', width - n, room);
    char *at = out + (width - n);
    for (size_t k = 0; k < n; ++k)
        at[k] = text[k];
}

// The decimal point that "%f" prints under the current numeric locale.
struct NumericLocale {
    const char *point;
    size_t point_length;
};

NumericLocale current_numeric_locale()
{
    const char *point = nl_langinfo(RADIXCHAR);
    return {point, strlen(point)};
}

// The number as "%.*f" prints it under the numeric locale (with the
// heat-loss program's point in place of a comma): its length; the text is in
// small, or in large when small cannot hold it, and printed points to it.
size_t print_number(double number, int decimals, const NumericLocale &locale, char (&small)[640], std::string &large,
                    char *&printed)
{
    printed = small;
    auto result = std::to_chars(small, small + sizeof small, number, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        large.resize(size_t(decimals) + 330);
        result = std::to_chars(large.data(), large.data() + large.size(), number, std::chars_format::fixed, decimals);
        printed = large.data();
    }
    size_t n = size_t(result.ptr - printed);
    if (!(locale.point_length == 1 && (locale.point[0] == '.' || (DBF_WRITE_DECIMAL_POINT && locale.point[0] == ',')))) {
        if (char *dot = static_cast<char *>(memchr(printed, '.', n))) {
            if (locale.point_length == 1) {
                *dot = locale.point[0];
            } else {
                std::string text(printed, size_t(dot - printed));
                text.append(locale.point, locale.point_length);
                text.append(dot + 1, size_t(printed + n - (dot + 1)));
                large = std::move(text);
                printed = large.data();
                n = large.size();
            }
        }
#if DBF_WRITE_DECIMAL_POINT
        if (char *comma = static_cast<char *>(memchr(printed, ',', n)))
            *comma = '.';
#endif
    }
    return n;
}

// Prints the value as "%.*f" prints its number under the numeric locale,
// right-aligned in width. A number that is too wide with the field's
// decimals takes as many of them as fit (readers take a field with fewer
// decimals than its descriptor states); false when it is too wide even
// without decimals, and then the field holds stars.
bool put_number(char *out, const char *value, size_t width, size_t room, int decimals, const NumericLocale &locale)
{
    if (decimals < 0)
        decimals = 0;
    // The locale's point in place of the C locale's. The heat-loss program's
    // tables hold a point whatever the locale: where the locale prints a
    // comma, its first comma becomes a point again.
    PlainNumber plain;
    if (decimals <= 15 && locale.point_length == 1 && scan_plain_number(value, decimals, plain) &&
        plain.length <= width) {
        char point = locale.point[0];
        if (DBF_WRITE_DECIMAL_POINT && point == ',')
            point = '.';
        fill(out, ' ', width - plain.length, room);
        write_plain_number(out + (width - plain.length), plain, decimals, point);
        return true;
    }
    // Enough for any double at the decimals a descriptor can hold; more
    // decimals than that, set by a caller, take the long way.
    char small[640];
    std::string large;
    char *printed = small;
    const double number = value_number(value);
    size_t n = print_number(number, decimals, locale, small, large, printed);
    if (n > width && decimals > 0) {
        // Each decimal given up shortens the text by one (the point goes
        // with the last); rounding may yet carry into a new digit, so the
        // count goes on down from the first that could fit.
        const size_t over = n - width;
        int fewer = over < size_t(decimals) ? decimals - int(over) : 0;
        for (; fewer >= 0; --fewer) {
            n = print_number(number, fewer, locale, small, large, printed);
            if (n <= width)
                break;
        }
    }
    if (n > width) {
        // The following fields keep their places.
        fill(out, '*', width, room);
        return false;
    }
    put_right(out, printed, n, width, room);
    return true;
}

// The record text of the slot's values; the first field whose number does
// not fit its width at all, or 0.
int format_record(const DbfLayout &slot, char *out)
{
    int total = usable_record_length(slot);
    if (total < 1) {
        out[0] = '\0';
        return 0;
    }
    out[0] = ' ';
    int p = 1;
    int unfit = 0;
    int fields = usable_fields(slot);
    const NumericLocale locale = current_numeric_locale();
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
            put_text(out + p, slot.value[i], size_t(width), size_t(total + 1 - p));
            break;
        default:
            if (!put_number(out + p, slot.value[i], size_t(width), size_t(total + 1 - p), slot.field_decimals[i], locale) &&
                !unfit)
                unfit = i;
            break;
        }
        p += width;
    }
    // A record never ends short of the length its header states.
    if (p < total)
        fill(out + p, ' ', size_t(total - p), size_t(total + 1 - p));
    out[total] = '\0';
    return unfit;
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
    if (n > 0)
        clean_bytes(buffer, size_t(n));
    return complete;
}

int dbf_read_records(char *buffer, int n, int count, FILE *stream)
{
    if (n <= 0 || count <= 0)
        return 0;
    const size_t size = size_t(n);
    size_t got = fread(buffer, 1, size * size_t(count), stream);
    // The rest of a record the file ends inside becomes spaces, as in a
    // short read of dbf_read_bytes.
    if (size_t part = got % size)
        memset(buffer + got, ' ', size - part);
    return int(got / size);
}

int dbf_records_held(FILE *stream, int claimed, int record_length)
{
    if (claimed <= 0)
        return 0;
    if (record_length < 1)
        return 0;
    const long at = ftell(stream);
    if (at < 0 || fseek(stream, 0, SEEK_END) != 0)
        return claimed;
    const long end = ftell(stream);
    if (fseek(stream, at, SEEK_SET) != 0 || end < 0)
        return claimed;
    const long rest = end > at ? end - at : 0;
    long held = rest / record_length;
    if (rest % record_length > 1)
        ++held;
    return held < claimed ? int(held) : claimed;
}

void dbf_lay_out_field(DbfLayout *slot, int i, const char *name, char type, int length, int decimals)
{
    if (i < 1 || i > DBF_MAX_FIELDS)
        return;
    memset(slot->field_name[i], 0, sizeof slot->field_name[i]);
    memcpy(slot->field_name[i], name, strnlen(name, sizeof slot->field_name[i] - 1));
    slot->field_type[i] = type;
    slot->field_length[i] = length;
    slot->field_decimals[i] = decimals;
    slot->field_offset[i] = i == 1 ? 0 : slot->field_offset[i - 1] + slot->field_length[i - 1];
    slot->field_count = i;
    slot->record_length = 1 + slot->field_offset[i] + length;
}

int dbf_records_to_read(FILE *stream, const char *name, int claimed, int record_length, HWND owner,
                        const char *caption, const char *fewer_held)
{
    const int held = dbf_records_held(stream, claimed, record_length);
    if (held < claimed)
        MessageBox(owner, format_text(fewer_held, name, claimed, held, held).c_str(), caption,
                   MB_OK | MB_ICONEXCLAMATION);
    return held;
}

#ifdef DBF_MSG_FEWER_HELD
const DbfListTexts dbf_list_texts = {DBF_ERROR_CAPTION, DBF_MSG_OPEN, DBF_MSG_DAMAGED, DBF_MSG_FEWER_HELD};
#endif

FILE *dbf_open_listed(const char *path, const char *name, HWND owner, const DbfListTexts *texts)
{
    FILE *stream = dbf_open(path, "rb");
    if (!stream) {
        MessageBox(owner, format_text(texts->cannot_open, name).c_str(), texts->caption, MB_OK | MB_ICONSTOP);
        return NULL;
    }
    if (!dbf_read_header(path, stream)) {
        fclose(stream);
        MessageBox(owner, texts->damaged, texts->caption, MB_OK | MB_ICONSTOP);
        return NULL;
    }
    dbf_a.record_count =
        dbf_records_to_read(stream, name, dbf_a.record_count, dbf_a.record_length, owner, texts->caption,
                            texts->fewer_held);
    return stream;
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

int dbf_format_record_checked(char *out)
{
    return format_record(dbf_a, out);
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
    // The rows lie one after the other, record_length bytes each, read in
    // one block: the header's count was checked against the file's size.
    const size_t row_size = size_t(dbf_b.record_length);
    const int row_count = dbf_b.record_count;
    std::vector<char> rows(row_size * size_t(row_count) + 1);
    if (dbf_read_records(rows.data(), dbf_b.record_length, row_count, table) != row_count) {
        // A table shorter than its header says is refused, not rewritten
        // with invented records.
        fclose(table);
        show_read_error(path);
        return 0;
    }
    fclose(table);
    clean_bytes(rows.data(), row_size * size_t(row_count));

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
