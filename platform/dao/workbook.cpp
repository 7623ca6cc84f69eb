#include "platform/dao/workbook.h"

#include <freexl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/automation/variant.h"

namespace kelvo::dao {

// ---- reading ---------------------------------------------------------------

namespace {

// freexl gives dates as "YYYY-MM-DD[ HH:MM:SS]" or "HH:MM:SS".
bool dateFromText(const char* s, double* out) {
    int y = 1899, m = 12, d = 30, h = 0, mi = 0, se = 0;
    if (std::sscanf(s, "%d-%d-%d %d:%d:%d", &y, &m, &d, &h, &mi, &se) >= 3 ||
        std::sscanf(s, "%d:%d:%d", &h, &mi, &se) == 3) {
        if (std::strchr(s, '-') == nullptr) y = 1899, m = 12, d = 30;
        return DateFromParts(y, m, d, h, mi, se, out);
    }
    return false;
}

// ---- the workbook stream itself, for what the cell reader leaves out ----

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
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && file.size() < (size_t(512) << 20))
        file.insert(file.end(), buf, buf + n);
    std::fclose(f);
    static const uint8_t sig[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (file.size() < 512 || std::memcmp(file.data(), sig, 8) != 0) return false;
    unsigned shift = le16(file, 30), miniShift = le16(file, 32);
    if (shift < 9 || shift > 12 || miniShift > shift) return false;
    const size_t ssz = size_t(1) << shift, mssz = size_t(1) << miniShift;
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

// What the cell reader leaves out: the cells of each worksheet that hold a
// boolean (it gives them as numbers 0 and 1) and the workbook's names.
struct StreamFacts {
    std::vector<std::vector<std::pair<unsigned, unsigned>>> booleans;  // per worksheet
    std::vector<XlName> names;
};

std::string unicodeText(const std::vector<uint8_t>& d, size_t at, unsigned cch, bool wide) {
    std::string utf8;
    std::wstring w;
    for (unsigned i = 0; i < cch; ++i) {
        size_t p = at + (wide ? 2 * i : i);
        if (p + (wide ? 2 : 1) > d.size()) break;
        w.push_back(wchar_t(wide ? le16(d, p) : d[p]));
    }
    BSTR b = SysAllocStringLen(w.data(), unsigned(w.size()));
    utf8 = BstrToUtf8(b);
    SysFreeString(b);
    return utf8;
}

StreamFacts scanStream(const std::vector<uint8_t>& wb) {
    StreamFacts facts;
    struct Sheet {
        uint32_t offset;
        bool worksheet;
    };
    std::vector<Sheet> sheets;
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
    size_t pos = 0;
    while (pos + 4 <= wb.size()) {
        unsigned type = le16(wb, pos), len = le16(wb, pos + 2);
        std::vector<uint8_t> d(wb.begin() + long(pos + 4), wb.begin() + long(std::min(wb.size(), pos + 4 + len)));
        if (type == 0x0085 && d.size() >= 6) sheets.push_back({le32(d, 0), d[5] == 0});
        if (type == 0x01AE) {
            if (d.size() >= 4 && le16(d, 2) == 0x0401) selfBook = books;
            ++books;
        }
        if (type == 0x0017 && d.size() >= 2) {
            unsigned n = le16(d, 0);
            for (unsigned i = 0; i < n && 2 + 6 * i + 6 <= d.size(); ++i)
                xtis.push_back({le16(d, 2 + 6 * i), le16(d, 2 + 6 * i + 2)});
        }
        if (type == 0x0018 && d.size() >= 15) {
            unsigned grbit = le16(d, 0), cch = d[3], cce = le16(d, 4), itab = le16(d, 8);
            bool wide = d[14] & 1;
            size_t formula = 15 + size_t(cch) * (wide ? 2 : 1);
            bool hiddenOrBuiltin = grbit & 0x21;
            if (!hiddenOrBuiltin && itab == 0 && cce == 11 && formula + 11 <= d.size() &&
                (d[formula] == 0x3B || d[formula] == 0x5B || d[formula] == 0x7B))
                raw.push_back({unicodeText(d, 15, cch, wide), le16(d, formula + 1), le16(d, formula + 3),
                               le16(d, formula + 5), le16(d, formula + 7) & 0xFF, le16(d, formula + 9) & 0xFF});
        }
        pos += 4 + len;
        if (type == 0x000A) break;
    }
    // Worksheet numbers of the sheets, as the cell reader counts them.
    std::vector<int> worksheetOf(sheets.size(), -1);
    int worksheets = 0;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].worksheet) worksheetOf[i] = worksheets++;
    for (const RawName& n : raw) {
        if (n.ixti >= xtis.size() || int(xtis[n.ixti].book) != selfBook) continue;
        unsigned tab = xtis[n.ixti].first;
        if (tab >= sheets.size() || worksheetOf[tab] < 0 || n.row1 < n.row0 || n.col1 < n.col0) continue;
        facts.names.push_back({n.name, size_t(worksheetOf[tab]), n.row0, n.row1, n.col0, n.col1});
    }
    for (const Sheet& sheet : sheets) {
        if (!sheet.worksheet) continue;
        std::vector<std::pair<unsigned, unsigned>> cells;
        pos = sheet.offset;
        for (int depth = 0; pos + 4 <= wb.size();) {
            unsigned type = le16(wb, pos), len = le16(wb, pos + 2);
            if (type == 0x0809) ++depth;
            if (type == 0x0205 && len >= 8 && depth == 1 && pos + 12 <= wb.size() && wb[pos + 4 + 7] == 0)
                cells.emplace_back(le16(wb, pos + 4), le16(wb, pos + 6));
            pos += 4 + len;
            if (type == 0x000A && --depth <= 0) break;
        }
        facts.booleans.push_back(std::move(cells));
    }
    return facts;
}

struct FreexlHandle {
    const void* h = nullptr;
    ~FreexlHandle() {
        if (h) freexl_close(h);
    }
};

}  // namespace

bool ReadWorkbook(const std::string& osPath, XlWorkbook* out, std::string* error) {
    out->sheets.clear();
    out->names.clear();
    FreexlHandle fx;
    int rc = freexl_open(osPath.c_str(), &fx.h);
    if (rc != FREEXL_OK) {
        if (error) *error = "not a workbook of the expected format (code " + std::to_string(rc) + ")";
        return false;
    }
    unsigned int info = 0;
    if (freexl_get_info(fx.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        if (error) *error = "the workbook is protected by a password";
        return false;
    }
    unsigned int count = 0;
    if (freexl_get_info(fx.h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        if (error) *error = "the workbook lists no sheets";
        return false;
    }
    std::vector<uint8_t> stream;
    StreamFacts facts;
    if (workbookStream(osPath, &stream)) facts = scanStream(stream);
    const auto& booleans = facts.booleans;
    for (unsigned int i = 0; i < count; ++i) {
        XlSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(fx.h, (unsigned short)i, &name) != FREEXL_OK || !name) {
            if (error) *error = "a sheet without a name";
            return false;
        }
        sheet.name = name;
        if (freexl_select_active_worksheet(fx.h, (unsigned short)i) != FREEXL_OK) {
            if (error) *error = "sheet " + sheet.name + " cannot be read";
            return false;
        }
        unsigned int rows = 0;
        unsigned short cols = 0;
        freexl_worksheet_dimensions(fx.h, &rows, &cols);
        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<XlCell> line;
            for (unsigned short c = 0; c < cols; ++c) {
                FreeXL_CellValue v;
                XlCell cell;
                if (freexl_get_cell_value(fx.h, r, c, &v) == FREEXL_OK) {
                    switch (v.type) {
                    case FREEXL_CELL_INT:
                        cell.kind = XlCell::Number;
                        cell.number = v.value.int_value;
                        break;
                    case FREEXL_CELL_DOUBLE:
                        cell.kind = XlCell::Number;
                        cell.number = v.value.double_value;
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        cell.kind = XlCell::Text;
                        cell.text = v.value.text_value ? v.value.text_value : "";
                        break;
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        if (v.value.text_value && dateFromText(v.value.text_value, &cell.number)) {
                            cell.kind = XlCell::Date;
                        } else {
                            cell.kind = XlCell::Text;
                            cell.text = v.value.text_value ? v.value.text_value : "";
                        }
                        break;
                    default:
                        break;
                    }
                }
                line.push_back(cell);
            }
            while (!line.empty() && line.back().kind == XlCell::Empty) line.pop_back();
            sheet.rows.push_back(std::move(line));
        }
        while (!sheet.rows.empty() && sheet.rows.back().empty()) sheet.rows.pop_back();
        if (i < booleans.size() && booleans.size() == count)
            for (const auto& [r, c] : booleans[i])
                if (r < sheet.rows.size() && c < sheet.rows[r].size() && sheet.rows[r][c].kind == XlCell::Number)
                    sheet.rows[r][c].kind = XlCell::Bool;
        out->sheets.push_back(std::move(sheet));
    }
    for (const XlName& n : facts.names)
        if (n.sheet < out->sheets.size()) out->names.push_back(n);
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
