#include "platform/dao/workbook.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/automation/variant.h"

namespace kelvo::dao {

// ---- reading ---------------------------------------------------------------

namespace {

// ---- the compound file ----

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return at + 4 <= b.size() ? uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                    uint32_t(b[at + 3]) << 24
                              : 0;
}
unsigned le16(const std::vector<uint8_t>& b, size_t at) {
    return at + 2 <= b.size() ? unsigned(b[at]) | unsigned(b[at + 1]) << 8 : 0;
}

// The bytes of the stream "Workbook" (or "Book") of a compound file; false
// when the file's structure does not hold together.
bool workbookStream(const std::string& osPath, std::vector<uint8_t>* out) {
    FILE* f = std::fopen(osPath.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> file;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && file.size() < (size_t(256) << 20))
        file.insert(file.end(), buf, buf + n);
    std::fclose(f);
    static const uint8_t sig[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (file.size() < 512 || std::memcmp(file.data(), sig, 8) != 0) return false;
    unsigned shift = le16(file, 30), miniShift = le16(file, 32);
    if (shift < 9 || shift > 12 || miniShift < 6 || miniShift > shift) return false;
    const size_t ssz = size_t(1) << shift, mssz = size_t(1) << miniShift;
    if (file.size() < ssz) return false;
    const size_t sectors = (file.size() - ssz + ssz - 1) / ssz;
    auto sectorAt = [&](uint32_t id) -> size_t { return (size_t(id) + 1) * ssz; };

    std::vector<uint32_t> fatSectors;
    for (unsigned i = 0; i < 109; ++i) {
        uint32_t id = le32(file, 76 + 4 * i);
        if (id < sectors) fatSectors.push_back(id);
    }
    uint32_t difat = le32(file, 68);
    for (size_t guard = 0; difat < sectors && guard < sectors; ++guard) {
        size_t at = sectorAt(difat);
        for (size_t i = 0; i + 1 < ssz / 4; ++i) {
            uint32_t id = le32(file, at + 4 * i);
            if (id < sectors) fatSectors.push_back(id);
        }
        difat = le32(file, at + ssz - 4);
    }
    std::vector<uint32_t> fat;
    for (uint32_t s : fatSectors)
        for (size_t i = 0; i < ssz / 4; ++i) fat.push_back(le32(file, sectorAt(s) + 4 * i));
    auto chain = [&](uint32_t start, std::vector<uint8_t>* data) {
        for (size_t guard = 0; start < sectors && start < fat.size() && guard <= sectors; ++guard) {
            size_t at = sectorAt(start);
            if (at + ssz > file.size()) return false;
            data->insert(data->end(), file.begin() + long(at), file.begin() + long(at + ssz));
            start = fat[start];
        }
        return start == 0xFFFFFFFE;
    };
    std::vector<uint8_t> dir;
    if (!chain(le32(file, 48), &dir)) return false;
    uint32_t rootStart = 0xFFFFFFFE, start = 0, size = 0;
    bool found = false;
    for (size_t at = 0; at + 128 <= dir.size(); at += 128) {
        unsigned type = dir[at + 66];
        unsigned nameBytes = le16(dir, at + 64);
        std::string name;
        for (unsigned i = 0; i + 2 < nameBytes && i < 64; i += 2) name.push_back(char(dir[at + i]));
        if (type == 5) rootStart = le32(dir, at + 116);
        if (type == 2 && (name == "Workbook" || name == "Book") && !found) {
            start = le32(dir, at + 116);
            size = le32(dir, at + 120);
            found = true;
        }
    }
    if (!found) return false;
    out->clear();
    if (size < le32(file, 56)) {
        std::vector<uint8_t> miniFatBytes, mini;
        if (!chain(le32(file, 60), &miniFatBytes) || !chain(rootStart, &mini)) return false;
        for (size_t guard = 0; start != 0xFFFFFFFE && guard <= miniFatBytes.size() / 4; ++guard) {
            size_t at = size_t(start) * mssz;
            if (at + mssz > mini.size()) return false;
            out->insert(out->end(), mini.begin() + long(at), mini.begin() + long(at + mssz));
            start = le32(miniFatBytes, size_t(start) * 4);
        }
    } else if (!chain(start, out)) {
        return false;
    }
    if (out->size() < size) return false;
    out->resize(size);
    return true;
}

// ---- the BIFF8 records ----

const size_t kMaxCells = size_t(4) << 20;  // more than any workbook of the suite holds

struct Record {
    unsigned type;
    std::vector<uint8_t> data;
};

// The records of a substream from `pos` to its EOF, each with the data of
// the CONTINUE records that follow it kept as separate pieces.
struct Substream {
    std::vector<Record> records;
    std::vector<std::vector<std::vector<uint8_t>>> continues;  // per record
};

bool readSubstream(const std::vector<uint8_t>& wb, size_t pos, Substream* out) {
    int depth = 0;
    while (pos + 4 <= wb.size()) {
        unsigned type = le16(wb, pos), len = le16(wb, pos + 2);
        if (pos + 4 + len > wb.size()) return false;
        std::vector<uint8_t> data(wb.begin() + long(pos + 4), wb.begin() + long(pos + 4 + len));
        pos += 4 + len;
        if (type == 0x003C && !out->records.empty()) {
            out->continues.back().push_back(std::move(data));
            continue;
        }
        if (type == 0x0809) ++depth;
        out->records.push_back({type, std::move(data)});
        out->continues.emplace_back();
        if (type == 0x000A && --depth <= 0) return true;
    }
    return false;
}

// Reads the pieces of one record and its CONTINUE records as one run of
// bytes; characters of a string go on after the option byte that starts a
// CONTINUE record.
class Pieces {
public:
    Pieces(const std::vector<uint8_t>& first, const std::vector<std::vector<uint8_t>>& rest) {
        parts_.push_back(&first);
        for (const auto& r : rest) parts_.push_back(&r);
    }
    bool Byte(unsigned* v) {
        if (!Ready()) return false;
        *v = (*parts_[part_])[pos_++];
        return true;
    }
    bool U16(unsigned* v) {
        unsigned lo, hi;
        if (!Byte(&lo) || !Byte(&hi)) return false;
        *v = lo | hi << 8;
        return true;
    }
    bool U32(uint32_t* v) {
        unsigned lo, hi;
        if (!U16(&lo) || !U16(&hi)) return false;
        *v = uint32_t(lo) | uint32_t(hi) << 16;
        return true;
    }
    bool Skip(size_t n) {
        unsigned dummy;
        for (size_t i = 0; i < n; ++i)
            if (!Byte(&dummy)) return false;
        return true;
    }
    // cch characters, one or two bytes each; a new piece starts with its own option byte.
    bool Chars(unsigned cch, bool wide, std::wstring* out) {
        for (unsigned i = 0; i < cch; ++i) {
            if (pos_ >= parts_[part_]->size()) {
                if (part_ + 1 >= parts_.size()) return false;
                ++part_;
                pos_ = 0;
                unsigned flags;
                if (!Byte(&flags)) return false;
                wide = flags & 1;
            }
            unsigned c;
            if (wide ? !U16(&c) : !Byte(&c)) return false;
            out->push_back(wchar_t(c));
        }
        return true;
    }

private:
    bool Ready() {
        while (part_ < parts_.size() && pos_ >= parts_[part_]->size()) {
            ++part_;
            pos_ = 0;
        }
        return part_ < parts_.size();
    }
    std::vector<const std::vector<uint8_t>*> parts_;
    size_t part_ = 0, pos_ = 0;
};

std::string utf8Of(const std::wstring& w) {
    BSTR b = SysAllocStringLen(w.data(), unsigned(w.size()));
    std::string s = BstrToUtf8(b);
    SysFreeString(b);
    return s;
}

// An XLUnicodeRichExtendedString (the shared strings, cch of 16 bits) or an
// XLUnicodeString (cell texts).
bool unicodeString(Pieces& in, std::wstring* out, bool rich) {
    unsigned cch, flags;
    if (!in.U16(&cch) || !in.Byte(&flags)) return false;
    unsigned runs = 0;
    uint32_t ext = 0;
    if (rich && (flags & 0x08) && !in.U16(&runs)) return false;
    if (rich && (flags & 0x04) && !in.U32(&ext)) return false;
    if (!in.Chars(cch, flags & 1, out)) return false;
    return in.Skip(size_t(runs) * 4) && in.Skip(ext);
}

double rkValue(uint32_t rk) {
    double d;
    if (rk & 2) {
        d = double(int32_t(rk) >> 2);
    } else {
        uint64_t bits = uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 1) ? d / 100 : d;
}

// A number format that shows a date or a time.
bool isDateFormat(unsigned ifmt, const std::map<unsigned, std::string>& formats) {
    if ((ifmt >= 14 && ifmt <= 22) || (ifmt >= 27 && ifmt <= 36) || (ifmt >= 45 && ifmt <= 47) ||
        (ifmt >= 50 && ifmt <= 58))
        return true;
    auto it = formats.find(ifmt);
    if (it == formats.end()) return false;
    bool quoted = false, bracket = false;
    for (size_t i = 0; i < it->second.size(); ++i) {
        char c = char(std::tolower(static_cast<unsigned char>(it->second[i])));
        if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '\\' || c == '_' || c == '*') ++i;
        else if (c == '[') bracket = true;
        else if (c == ']') bracket = false;
        else if (!bracket && (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's')) return true;
    }
    return false;
}

struct Globals {
    struct Sheet {
        std::string name;
        uint32_t offset;
        bool worksheet;
    };
    std::vector<Sheet> sheets;
    std::vector<std::string> strings;
    std::vector<bool> dateXf;
    bool from1904 = false;
    std::vector<XlName> names;  // sheet: index among all sheets for now
};

bool readGlobals(const std::vector<uint8_t>& wb, Globals* g, std::string* error) {
    Substream sub;
    if (!readSubstream(wb, 0, &sub) || sub.records.empty() || sub.records[0].type != 0x0809 ||
        le16(sub.records[0].data, 0) != 0x0600 || le16(sub.records[0].data, 2) != 0x0005) {
        *error = "not a workbook of the expected format (BIFF8)";
        return false;
    }
    std::map<unsigned, std::string> formats;
    std::vector<unsigned> xfFormats;
    struct Xti {
        unsigned book, first;
    };
    std::vector<Xti> xtis;
    int selfBook = -1, books = 0;
    struct RawName {
        std::string name;
        unsigned ixti, row0, row1, col0, col1;
    };
    std::vector<RawName> raw;
    for (size_t k = 0; k < sub.records.size(); ++k) {
        const Record& r = sub.records[k];
        const std::vector<uint8_t>& d = r.data;
        Pieces in(d, sub.continues[k]);
        switch (r.type) {
        case 0x002F:  // FILEPASS
            *error = "the workbook is protected by a password";
            return false;
        case 0x0022:
            g->from1904 = le16(d, 0) != 0;
            break;
        case 0x041E: {  // FORMAT
            unsigned ifmt;
            std::wstring text;
            if (in.U16(&ifmt) && unicodeString(in, &text, false)) formats[ifmt] = utf8Of(text);
            break;
        }
        case 0x00E0:
            xfFormats.push_back(le16(d, 2));
            break;
        case 0x0085: {  // BOUNDSHEET
            if (d.size() < 8) break;
            unsigned cch = d[6];
            bool wide = d[7] & 1;
            std::wstring name;
            for (unsigned i = 0; i < cch; ++i) {
                size_t at = 8 + (wide ? 2 * i : i);
                if (at + (wide ? 2 : 1) > d.size()) break;
                name.push_back(wchar_t(wide ? le16(d, at) : d[at]));
            }
            g->sheets.push_back({utf8Of(name), le32(d, 0), d[5] == 0});
            break;
        }
        case 0x00FC: {  // SST
            uint32_t total, unique;
            if (!in.U32(&total) || !in.U32(&unique)) break;
            for (uint32_t i = 0; i < unique; ++i) {
                std::wstring text;
                if (!unicodeString(in, &text, true)) break;
                g->strings.push_back(utf8Of(text));
            }
            break;
        }
        case 0x01AE:  // SUPBOOK
            if (d.size() >= 4 && le16(d, 2) == 0x0401) selfBook = books;
            ++books;
            break;
        case 0x0017: {  // EXTERNSHEET
            unsigned n = le16(d, 0);
            for (unsigned i = 0; i < n && 2 + 6 * size_t(i) + 6 <= d.size(); ++i)
                xtis.push_back({le16(d, 2 + 6 * i), le16(d, 2 + 6 * i + 2)});
            break;
        }
        case 0x0018: {  // NAME
            if (d.size() < 15) break;
            unsigned grbit = le16(d, 0), cch = d[3], cce = le16(d, 4), itab = le16(d, 8);
            bool wide = d[14] & 1;
            size_t formula = 15 + size_t(cch) * (wide ? 2 : 1);
            if ((grbit & 0x21) || itab != 0 || cce != 11 || formula + 11 > d.size() ||
                !(d[formula] == 0x3B || d[formula] == 0x5B || d[formula] == 0x7B))
                break;
            std::wstring name;
            for (unsigned i = 0; i < cch; ++i) name.push_back(wchar_t(wide ? le16(d, 15 + 2 * i) : d[15 + i]));
            raw.push_back({utf8Of(name), le16(d, formula + 1), le16(d, formula + 3), le16(d, formula + 5),
                           le16(d, formula + 7) & 0xFF, le16(d, formula + 9) & 0xFF});
            break;
        }
        default:
            break;
        }
    }
    for (unsigned ifmt : xfFormats) g->dateXf.push_back(isDateFormat(ifmt, formats));
    for (const RawName& n : raw) {
        if (n.ixti >= xtis.size() || int(xtis[n.ixti].book) != selfBook) continue;
        unsigned tab = xtis[n.ixti].first;
        if (tab >= g->sheets.size() || !g->sheets[tab].worksheet || n.row1 < n.row0 || n.col1 < n.col0) continue;
        g->names.push_back({n.name, tab, n.row0, n.row1, n.col0, n.col1});
    }
    return true;
}

bool readSheet(const std::vector<uint8_t>& wb, const Globals& g, uint32_t offset, XlSheet* sheet, size_t* cells,
               std::string* error) {
    Substream sub;
    if (!readSubstream(wb, offset, &sub) || sub.records.empty() || sub.records[0].type != 0x0809) {
        *error = "sheet " + sheet->name + " cannot be read";
        return false;
    }
    auto put = [&](unsigned row, unsigned col, unsigned xf, XlCell cell) {
        if (row > 65535 || col > 255) return true;
        if (++*cells > kMaxCells) return false;
        if (cell.kind == XlCell::Number && xf < g.dateXf.size() && g.dateXf[xf]) cell.kind = XlCell::Date;
        if (cell.kind == XlCell::Date && g.from1904) cell.number += 1462;
        if (sheet->rows.size() <= row) sheet->rows.resize(row + 1);
        auto& line = sheet->rows[row];
        if (line.size() <= col) line.resize(col + 1);
        line[col] = std::move(cell);
        return true;
    };
    auto number = [](double d) {
        XlCell c;
        c.kind = XlCell::Number;
        c.number = d;
        return c;
    };
    auto textCell = [](std::string t) {
        XlCell c;
        if (!t.empty()) {
            c.kind = XlCell::Text;
            c.text = std::move(t);
        }
        return c;
    };
    // A formula's text result comes in the STRING record after it.
    int pendingRow = -1, pendingCol = -1;
    unsigned pendingXf = 0;
    bool ok = true;
    for (size_t k = 1; k < sub.records.size() && ok; ++k) {
        const Record& r = sub.records[k];
        const std::vector<uint8_t>& d = r.data;
        if (r.type == 0x0809) {  // an embedded substream (a chart): skip to its end
            int depth = 1;
            while (++k < sub.records.size() && depth > 0) {
                if (sub.records[k].type == 0x0809) ++depth;
                if (sub.records[k].type == 0x000A) --depth;
            }
            --k;
            continue;
        }
        if (d.size() < 6 && r.type != 0x0207) continue;
        unsigned row = le16(d, 0), col = le16(d, 2), xf = le16(d, 4);
        switch (r.type) {
        case 0x0203:  // NUMBER
            if (d.size() >= 14) {
                double v;
                std::memcpy(&v, d.data() + 6, sizeof v);
                ok = put(row, col, xf, number(v));
            }
            break;
        case 0x027E:  // RK
            if (d.size() >= 10) ok = put(row, col, xf, number(rkValue(le32(d, 6))));
            break;
        case 0x00BD: {  // MULRK
            for (size_t at = 4, c = col; at + 6 <= d.size() - 2 && ok; at += 6, ++c)
                ok = put(row, unsigned(c), le16(d, at), number(rkValue(le32(d, at + 2))));
            break;
        }
        case 0x00FD:  // LABELSST
            if (d.size() >= 10) {
                uint32_t i = le32(d, 6);
                if (i < g.strings.size()) ok = put(row, col, xf, textCell(g.strings[i]));
            }
            break;
        case 0x0204:    // LABEL
        case 0x00D6: {  // RSTRING
            std::vector<uint8_t> rest(d.begin() + 6, d.end());
            Pieces in(rest, sub.continues[k]);
            std::wstring text;
            if (unicodeString(in, &text, false)) ok = put(row, col, xf, textCell(utf8Of(text)));
            break;
        }
        case 0x0205:  // BOOLERR
            if (d.size() >= 8 && d[7] == 0) {
                XlCell c;
                c.kind = XlCell::Bool;
                c.number = d[6] ? 1 : 0;
                ok = put(row, col, xf, c);
            }
            break;
        case 0x0006:  // FORMULA: its last value
            if (d.size() >= 14) {
                if (le16(d, 12) != 0xFFFF) {
                    double v;
                    std::memcpy(&v, d.data() + 6, sizeof v);
                    ok = put(row, col, xf, number(v));
                } else if (d[6] == 0) {
                    pendingRow = int(row);
                    pendingCol = int(col);
                    pendingXf = xf;
                } else if (d[6] == 1) {
                    XlCell c;
                    c.kind = XlCell::Bool;
                    c.number = d[8] ? 1 : 0;
                    ok = put(row, col, xf, c);
                }
            }
            break;
        case 0x0207:  // STRING
            if (pendingRow >= 0) {
                Pieces in(d, sub.continues[k]);
                std::wstring text;
                if (unicodeString(in, &text, false))
                    ok = put(unsigned(pendingRow), unsigned(pendingCol), pendingXf, textCell(utf8Of(text)));
                pendingRow = -1;
            }
            break;
        default:
            break;
        }
    }
    if (!ok) {
        *error = "the workbook holds more cells than can be read";
        return false;
    }
    for (auto& line : sheet->rows)
        while (!line.empty() && line.back().kind == XlCell::Empty) line.pop_back();
    while (!sheet->rows.empty() && sheet->rows.back().empty()) sheet->rows.pop_back();
    return true;
}

}  // namespace

bool ReadWorkbook(const std::string& osPath, XlWorkbook* out, std::string* error) {
    out->sheets.clear();
    out->names.clear();
    std::string reason;
    std::vector<uint8_t> stream;
    if (!workbookStream(osPath, &stream)) {
        if (error) *error = "not a workbook of the expected format";
        return false;
    }
    Globals g;
    if (!readGlobals(stream, &g, &reason)) {
        if (error) *error = reason;
        return false;
    }
    std::vector<int> worksheetOf(g.sheets.size(), -1);
    size_t cells = 0;
    for (size_t i = 0; i < g.sheets.size(); ++i) {
        if (!g.sheets[i].worksheet) continue;
        XlSheet sheet;
        sheet.name = g.sheets[i].name;
        if (!readSheet(stream, g, g.sheets[i].offset, &sheet, &cells, &reason)) {
            if (error) *error = reason;
            return false;
        }
        worksheetOf[i] = int(out->sheets.size());
        out->sheets.push_back(std::move(sheet));
    }
    for (XlName n : g.names) {
        n.sheet = size_t(worksheetOf[n.sheet]);
        out->names.push_back(n);
    }
    return true;
}

// ---- writing -----------------------------------------------------------------

namespace {

class Bytes {
public:
    std::vector<uint8_t> data;
    void u8(unsigned v) { data.push_back(uint8_t(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void f64(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        u32(uint32_t(bits));
        u32(uint32_t(bits >> 32));
    }
    void raw(const std::vector<uint8_t>& b) { data.insert(data.end(), b.begin(), b.end()); }
    size_t size() const { return data.size(); }
    void put32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = uint8_t(v >> (8 * i));
    }
};

// UTF-16 code units of a UTF-8 text.
std::vector<uint16_t> utf16(const std::string& utf8) {
    std::vector<uint16_t> out;
    BSTR b = Utf8ToBstr(utf8.c_str(), int(utf8.size()));
    unsigned n = SysStringLen(b);
    for (unsigned i = 0; i < n; ++i) {
        uint32_t cp = uint32_t(b[i]);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(uint16_t(0xD800 + (cp >> 10)));
            out.push_back(uint16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(uint16_t(cp));
        }
    }
    SysFreeString(b);
    return out;
}

class Biff {
public:
    Bytes out;
    void record(unsigned type, const Bytes& body) {
        out.u16(type);
        out.u16(unsigned(body.size()));
        out.raw(body.data);
    }
};

const unsigned kMaxRecord = 8224;

// The shared string table, split into CONTINUE records where it is long; a
// string cut in two goes on after a fresh option byte.
void writeSst(Biff& biff, const std::vector<std::vector<uint16_t>>& strings, uint32_t total) {
    std::vector<Bytes> parts(1);
    parts[0].u32(total);
    parts[0].u32(uint32_t(strings.size()));
    for (const auto& s : strings) {
        if (parts.back().size() + 3 + (s.empty() ? 0 : 2) > kMaxRecord) parts.emplace_back();
        parts.back().u16(unsigned(s.size()));
        parts.back().u8(1);  // UTF-16 characters
        size_t i = 0;
        while (i < s.size()) {
            size_t room = (kMaxRecord - parts.back().size()) / 2;
            if (room == 0) {
                parts.emplace_back();
                parts.back().u8(1);
                continue;
            }
            size_t n = std::min(room, s.size() - i);
            for (size_t k = 0; k < n; ++k) parts.back().u16(s[i + k]);
            i += n;
        }
    }
    biff.record(0x00FC, parts[0]);
    for (size_t p = 1; p < parts.size(); ++p) biff.record(0x003C, parts[p]);
}

void shortString(Bytes& b, const std::vector<uint16_t>& s) {
    b.u8(unsigned(s.size()));
    b.u8(1);
    for (uint16_t c : s) b.u16(c);
}

// A compound file holding one stream, "Workbook".
std::vector<uint8_t> compoundFile(std::vector<uint8_t> stream) {
    const uint32_t kSector = 512, kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSect = 0xFFFFFFFD;
    // Streams below 4096 bytes would belong in the mini stream; a longer
    // stream of trailing zero bytes (empty records) keeps the file simple.
    if (stream.size() < 4096) stream.resize(4096, 0);
    uint32_t wbSectors = uint32_t((stream.size() + kSector - 1) / kSector);
    uint32_t fatSectors = 1;
    while (fatSectors * 128 < fatSectors + 1 + wbSectors) ++fatSectors;
    const uint32_t dirSector = fatSectors;
    const uint32_t firstWb = fatSectors + 1;
    const uint32_t total = fatSectors + 1 + wbSectors;

    Bytes f;
    const uint8_t sig[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (uint8_t c : sig) f.u8(c);
    for (int i = 0; i < 16; ++i) f.u8(0);
    f.u16(0x003E);
    f.u16(0x0003);
    f.u16(0xFFFE);
    f.u16(9);
    f.u16(6);
    for (int i = 0; i < 6; ++i) f.u8(0);
    f.u32(0);           // directory sectors (version 3: 0)
    f.u32(fatSectors);
    f.u32(dirSector);
    f.u32(0);           // transaction signature
    f.u32(4096);        // mini stream cutoff
    f.u32(kEnd);        // mini FAT
    f.u32(0);
    f.u32(kEnd);        // DIFAT
    f.u32(0);
    for (uint32_t i = 0; i < 109; ++i) f.u32(i < fatSectors ? i : kFree);

    std::vector<uint32_t> fat(fatSectors * 128, kFree);
    for (uint32_t i = 0; i < fatSectors; ++i) fat[i] = kFatSect;
    fat[dirSector] = kEnd;
    for (uint32_t i = 0; i < wbSectors; ++i) fat[firstWb + i] = i + 1 < wbSectors ? firstWb + i + 1 : kEnd;
    for (uint32_t v : fat) f.u32(v);

    auto entry = [&](const char* name, unsigned type, uint32_t child, uint32_t start, uint32_t size) {
        size_t len = std::strlen(name);
        for (size_t i = 0; i < 32; ++i) f.u16(i < len ? unsigned(name[i]) : 0);
        f.u16(len ? unsigned((len + 1) * 2) : 0);
        f.u8(type);
        f.u8(type ? 1 : 0);  // black
        f.u32(kFree);        // left sibling
        f.u32(kFree);        // right sibling
        f.u32(child);
        for (int i = 0; i < 16; ++i) f.u8(0);  // class id
        f.u32(0);                              // state bits
        for (int i = 0; i < 16; ++i) f.u8(0);  // times
        f.u32(start);
        f.u32(size);
        f.u32(0);
    };
    entry("Root Entry", 5, 1, kEnd, 0);
    entry("Workbook", 2, kFree, firstWb, uint32_t(stream.size()));
    entry("", 0, kFree, 0, 0);
    entry("", 0, kFree, 0, 0);

    f.data.insert(f.data.end(), stream.begin(), stream.end());
    f.data.resize(size_t(kSector) * (total + 1), 0);
    return f.data;
}

}  // namespace

bool IsValidSheetName(const std::string& utf8) {
    std::vector<uint16_t> s = utf16(utf8);
    if (s.empty() || s.size() > 31) return false;
    for (uint16_t c : s)
        if (c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']')
            return false;
    return true;
}

bool WriteWorkbook(const XlWorkbook& book, std::vector<uint8_t>* result, std::string* error) {
    for (const auto& sheet : book.sheets) {
        if (!IsValidSheetName(sheet.name)) {
            if (error) *error = "'" + sheet.name + "' is no valid sheet name";
            return false;
        }
        if (sheet.rows.size() > 65536) {
            if (error) *error = "sheet " + sheet.name + " has more than 65536 rows";
            return false;
        }
        for (const auto& row : sheet.rows)
            if (row.size() > 256) {
                if (error) *error = "sheet " + sheet.name + " has more than 256 columns";
                return false;
            }
    }

    // Shared strings, in order of first use.
    std::vector<std::vector<uint16_t>> strings;
    std::vector<std::string> keys;
    std::vector<std::vector<std::vector<uint32_t>>> sstIndex(book.sheets.size());
    uint32_t totalStrings = 0;
    {
        std::vector<std::pair<std::string, uint32_t>> seen;  // sorted for lookup
        for (size_t s = 0; s < book.sheets.size(); ++s) {
            const auto& sheet = book.sheets[s];
            sstIndex[s].resize(sheet.rows.size());
            for (size_t r = 0; r < sheet.rows.size(); ++r) {
                sstIndex[s][r].resize(sheet.rows[r].size(), 0);
                for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
                    const XlCell& cell = sheet.rows[r][c];
                    // An empty text is written as no cell: readers take it so.
                    if (cell.kind != XlCell::Text || cell.text.empty()) continue;
                    ++totalStrings;
                    auto it = std::lower_bound(seen.begin(), seen.end(), cell.text,
                                               [](const auto& a, const std::string& b) { return a.first < b; });
                    uint32_t index;
                    if (it != seen.end() && it->first == cell.text) {
                        index = it->second;
                    } else {
                        index = uint32_t(strings.size());
                        strings.push_back(utf16(cell.text));
                        seen.insert(it, {cell.text, index});
                    }
                    sstIndex[s][r][c] = index;
                }
            }
        }
    }

    Biff g;
    Bytes b;
    auto bof = [&](Biff& biff, unsigned dt) {
        Bytes body;
        body.u16(0x0600);
        body.u16(dt);
        body.u16(0x0DBB);
        body.u16(0x07CC);
        body.u32(0);
        body.u32(0x0006);
        biff.record(0x0809, body);
    };
    bof(g, 0x0005);
    b = Bytes();
    b.u16(1200);  // the texts are UTF-16
    g.record(0x0042, b);
    b = Bytes();
    b.u16(0); b.u16(0); b.u16(0x4000); b.u16(0x2000); b.u16(0x0038);
    b.u16(0); b.u16(0); b.u16(1); b.u16(0x0258);
    g.record(0x003D, b);
    b = Bytes();
    b.u16(0);  // dates count from 1900
    g.record(0x0022, b);
    for (int i = 0; i < 4; ++i) {
        b = Bytes();
        b.u16(200); b.u16(0); b.u16(0x7FFF); b.u16(400); b.u16(0);
        b.u8(0); b.u8(0); b.u8(0); b.u8(0);
        shortString(b, utf16("Arial"));
        g.record(0x0031, b);
    }
    auto xf = [&](bool style, unsigned format) {
        Bytes x;
        x.u16(0);
        x.u16(format);
        x.u16(style ? 0xFFF5 : 0x0001);
        x.u8(0x20);
        x.u8(0);
        x.u8(0);
        x.u8(style ? 0 : (format ? 0x04 : 0));
        x.u32(0);
        x.u32(0);
        x.u16(0x20C0);
        g.record(0x00E0, x);
    };
    for (int i = 0; i < 15; ++i) xf(true, 0);
    xf(false, 0);   // 15: cells
    xf(false, 14);  // 16: date cells
    b = Bytes();
    b.u16(0x8000); b.u8(0); b.u8(0xFF);
    g.record(0x0293, b);
    std::vector<size_t> sheetOffsetAt;
    for (const auto& sheet : book.sheets) {
        b = Bytes();
        b.u32(0);  // filled in below
        b.u8(0);
        b.u8(0);
        shortString(b, utf16(sheet.name));
        sheetOffsetAt.push_back(g.out.size() + 4);
        g.record(0x0085, b);
    }
    // The names, over a reference table of this workbook's own sheets.
    std::vector<const XlName*> names;
    for (const XlName& n : book.names)
        if (n.sheet < book.sheets.size() && n.row0 <= n.row1 && n.row1 < 65536 && n.col0 <= n.col1 &&
            n.col1 < 256 && !utf16(n.name).empty() && utf16(n.name).size() < 256)
            names.push_back(&n);
    if (!names.empty()) {
        b = Bytes();
        b.u16(unsigned(book.sheets.size()));
        b.u16(0x0401);  // this workbook itself
        g.record(0x01AE, b);
        b = Bytes();
        b.u16(unsigned(book.sheets.size()));
        for (size_t i = 0; i < book.sheets.size(); ++i) {
            b.u16(0);
            b.u16(unsigned(i));
            b.u16(unsigned(i));
        }
        g.record(0x0017, b);
        for (const XlName* n : names) {
            std::vector<uint16_t> name = utf16(n->name);
            b = Bytes();
            b.u16(0);
            b.u8(0);
            b.u8(unsigned(name.size()));
            b.u16(11);
            b.u16(0);
            b.u16(0);
            b.u32(0);
            b.u8(1);
            for (uint16_t c : name) b.u16(c);
            b.u8(0x3B);
            b.u16(unsigned(n->sheet));
            b.u16(n->row0);
            b.u16(n->row1);
            b.u16(n->col0);
            b.u16(n->col1);
            g.record(0x0018, b);
        }
    }
    writeSst(g, strings, totalStrings);
    g.record(0x000A, Bytes());

    for (size_t s = 0; s < book.sheets.size(); ++s) {
        const auto& sheet = book.sheets[s];
        g.out.put32(sheetOffsetAt[s], uint32_t(g.out.size()));
        bof(g, 0x0010);
        size_t maxCols = 0;
        for (const auto& row : sheet.rows) maxCols = std::max(maxCols, row.size());
        b = Bytes();
        b.u32(0);
        b.u32(uint32_t(sheet.rows.size()));
        b.u16(0);
        b.u16(unsigned(maxCols));
        b.u16(0);
        g.record(0x0200, b);
        b = Bytes();
        b.u16(s == 0 ? 0x06B6 : 0x00B6);
        b.u16(0); b.u16(0); b.u16(64); b.u16(0); b.u16(0); b.u16(0); b.u32(0);
        g.record(0x023E, b);
        for (size_t r = 0; r < sheet.rows.size(); ++r) {
            for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const XlCell& cell = sheet.rows[r][c];
                b = Bytes();
                b.u16(unsigned(r));
                b.u16(unsigned(c));
                switch (cell.kind) {
                case XlCell::Empty:
                    continue;
                case XlCell::Number:
                    b.u16(15);
                    b.f64(cell.number);
                    g.record(0x0203, b);
                    break;
                case XlCell::Date:
                    b.u16(16);
                    b.f64(cell.number);
                    g.record(0x0203, b);
                    break;
                case XlCell::Bool:
                    b.u16(15);
                    b.u8(cell.number != 0 ? 1 : 0);
                    b.u8(0);
                    g.record(0x0205, b);
                    break;
                case XlCell::Text:
                    if (cell.text.empty()) continue;
                    b.u16(15);
                    b.u32(sstIndex[s][r][c]);
                    g.record(0x00FD, b);
                    break;
                }
            }
        }
        g.record(0x000A, Bytes());
    }
    *result = compoundFile(std::move(g.out.data));
    return true;
}

}  // namespace kelvo::dao
