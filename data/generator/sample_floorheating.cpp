#include "data/generator/sample_floorheating.h"

#include <cstring>
#include <vector>

#include "heatloss/core/building_data.h"
#include "heatloss/core/rooms_table.h"
#include "platform/base/encoding.h"

namespace suitedata {

namespace {

constexpr int kRooms = 2;

std::string SuitePath(const fs::path& p)
{
    return Utf8ToCp1250(p.string());
}

// The floor area of the house's room with that number [m²]; 0 when none is.
double FloorArea(const CString& number)
{
    CString wanted = number;
    wanted.Trim();
    for (int r = 0; r + 1 < PocetMistnosti; ++r) {
        CString own = UdajeMistnosti.Cislo[r];
        own.Trim();
        if (own == wanted)
            return UdajeMistnosti.Delka[r] / 1000.0 * (UdajeMistnosti.Sirka[r] / 1000.0);
    }
    return 0.0;
}

}  // namespace

bool WriteSampleFloorHeating(const fs::path& root, std::string& error)
{
    const std::string path = SuitePath(SampleRoomsTablePath(root));
    TabulkaMistnosti table;
    CString why;
    if (!table.Nacti(path.c_str(), why)) {
        error = "cannot read the sample rooms table: " + why.str();
        return false;
    }
    // Rooms with no heater below them, from the end of the table, so that
    // the rooms the heater design took stay as they are.
    std::vector<int> chosen;
    for (int z = table.PocetZaznamu() - 1; z >= 0 && (int)chosen.size() < kRooms; --z) {
        if (table.Druh(z) != RADEK_MISTNOST)
            continue;
        const bool heater = z + 1 < table.PocetZaznamu() && table.Druh(z + 1) == RADEK_TELESO;
        if (heater || FloorArea(table.Hodnota(z, TM_CISLO)) <= 0.0)
            continue;
        chosen.push_back(z);
    }
    if ((int)chosen.size() < kRooms) {
        error = "the sample rooms table has too few rooms without heaters for floor heating";
        return false;
    }
    for (int z : chosen) {
        const double area = FloorArea(table.Hodnota(z, TM_CISLO));
        table.NastavHodnotu(z, TM_PODLAHOVKA, TM_ANO);
        table.NastavHodnotu(z, TM_DRUH_KONSTRUKCE, "1");
        table.NastavHodnotu(z, TM_PLOCHA, TextCislaPole("%.3f", area));
        // A marginal strip of 10 % along the outer walls, the rest occupied zone.
        table.NastavHodnotu(z, TM_OKRAJOVA_PLOCHA, TextCislaPole("%.3f", area * 0.1));
        table.NastavHodnotu(z, TM_POBYTOVA_PLOCHA, TextCislaPole("%.3f", area * 0.9));
        table.NastavHodnotu(z, TM_TEPLOTA_POD, TextCislaPole("%.1f", 20.0));
        // A tiled floor on 45 mm of screed over 50 mm of insulation.
        table.NastavHodnotu(z, TM_R_B, TextCislaPole("%.4f", 0.02));
        table.NastavHodnotu(z, TM_S_U, TextCislaPole("%.1f", 45.0));
        table.NastavHodnotu(z, TM_LAMBDA_U, TextCislaPole("%.2f", 1.2));
        table.NastavHodnotu(z, TM_S_IZ, TextCislaPole("%.1f", 50.0));
        table.NastavHodnotu(z, TM_LAMBDA_IZ, TextCislaPole("%.3f", 0.04));
        table.NastavHodnotu(z, TM_DELKA_PRIPOJKY, TextCislaPole("%.1f", 4.0));
        table.NastavHodnotu(z, TM_TYP, "10001005");
    }
    if (!table.Uloz(path.c_str(), why)) {
        error = "cannot write the sample rooms table: " + why.str();
        return false;
    }
    return true;
}

}  // namespace suitedata
