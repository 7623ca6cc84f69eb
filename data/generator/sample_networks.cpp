#include "data/generator/sample_networks.h"

#include <cstdio>
#include <iterator>

#include "data/generator/suite.h"
#include "platform/base/atomicfile.h"
#include "platform/base/encoding.h"

namespace suitedata {

// Header: two identification lines whose first 16 characters are labels,
// the riser number, a title, the date, the evaluation mode (P: heaters), the
// prescribed pump pressure (none) and a line of column names. Then one
// record per drawn segment: branch, section, length [mm], heat [W], pipe,
// sum of local loss coefficients, element kind, and for a heater valve its
// riser, its heater and the minimum disposal pressure [Pa]. The source main
// was drawn in two segments, which the evaluation joins.
//
// Riser St1 serves the living room (two heaters) and the hall; riser St2 the
// kitchen, the bedroom, the children's room and the bathroom.
const char* const VzorovaSitPrivodu[] = {
    "Zakázka:        RD1 Rodinný dům Na Výsluní",
    "Výkres:         Vytápění 1NP",
    "1",
    "Rozvod přívodu",
    "Datum:          2026-12-18",
    "P",
    "",
    "Větev Úsek Délka Teplo Trubka Ksí Prvek Stoupačka Těleso MinTlak",
    "1 A 2000 4350 20x2.0 3 0",
    "1 A 1500 4350 20x2.0 1.5 0",
    "1 A1 2800 1950 18x2 2 0",
    "1 A11 1500 800 16x2.0 3.5 1 St1 T101a 0",
    "1 A12 1200 1150 16x2.0 1 0",
    "1 A121 900 750 16x2.0 3.5 1 St1 T101b 0",
    "1 A122 2100 400 16x2.0 3.5 1 St1 T106 0",
    "2 A2 4200 2400 18x2 2 0",
    "2 A21 1300 650 16x2.0 3.5 10 St2 T102 0",
    "2 A22 1600 1750 16x2.0 1 0",
    "2 A221 1100 700 16x2.0 3.5 10 St2 T103 0",
    "2 A222 2400 1050 16x2.0 1 0",
    "2 A2221 900 600 16x2.0 3.5 10 St2 T104 0",
    "2 A2222 1700 450 16x2.0 3.5 10 St2 T105 0",
};
const std::size_t PocetRadkuPrivodu = std::size(VzorovaSitPrivodu);

// The return pipes run beside the supply, a little shorter at the heaters.
const char* const VzorovaSitVratky[] = {
    "Zakázka:        RD1 Rodinný dům Na Výsluní",
    "Výkres:         Vytápění 1NP",
    "1",
    "Rozvod zpátečky",
    "Datum:          2026-12-18",
    "P",
    "",
    "Větev Úsek Délka Teplo Trubka Ksí Prvek Stoupačka Těleso MinTlak",
    "1 B 3600 4350 20x2.0 4 0",
    "1 B1 2800 1950 18x2 2 0",
    "1 B11 1300 800 16x2.0 2 1 St1 T101a 0",
    "1 B12 1200 1150 16x2.0 1 0",
    "1 B121 800 750 16x2.0 2 1 St1 T101b 0",
    "1 B122 2000 400 16x2.0 2 1 St1 T106 0",
    "2 B2 4200 2400 18x2 2 0",
    "2 B21 1200 650 16x2.0 2 10 St2 T102 0",
    "2 B22 1600 1750 16x2.0 1 0",
    "2 B221 1000 700 16x2.0 2 10 St2 T103 0",
    "2 B222 2400 1050 16x2.0 1 0",
    "2 B2221 800 600 16x2.0 2 10 St2 T104 0",
    "2 B2222 1600 450 16x2.0 2 10 St2 T105 0",
};
const std::size_t PocetRadkuVratky = std::size(VzorovaSitVratky);

std::filesystem::path SampleNetworkPath(const std::filesystem::path& root, char kind)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s_%c%03d.txt", kJobCode, kind, kProjectNumber);
    return FoldersOf(root).working / kJobCode / name;
}

bool WriteSampleNetworks(const std::filesystem::path& root, std::string& error)
{
    const struct {
        char kind;
        const char* const* lines;
        std::size_t count;
    } files[] = {{'r', VzorovaSitPrivodu, PocetRadkuPrivodu}, {'z', VzorovaSitVratky, PocetRadkuVratky}};
    for (const auto& file : files) {
        const std::filesystem::path target = SampleNetworkPath(root, file.kind);
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        CAtomicFile out;
        FILE* f = out.Open(Utf8ToCp1250(target.string()).c_str(), "w");
        bool ok = f != nullptr;
        for (std::size_t i = 0; ok && i < file.count; ++i)
            ok = std::fprintf(f, "%s\n", file.lines[i]) >= 0;
        if (!ok || !out.Commit()) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}

}  // namespace suitedata
