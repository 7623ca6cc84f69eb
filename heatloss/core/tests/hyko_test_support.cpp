/*
 * Gives the tests a table of rooms on disk, the raw bytes of a file and the output of a Python
 * script. The table is built by filling dbf_a with the field layout, from which the header is
 * written first and then one record after another. dbf_a is shared with the dbf code, so whatever
 * layout it held before is lost.
 */
#include "hyko_test_support.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "dbf/dbf.h"
#include "platform/base/paths.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"

namespace hyko_test {

void VytvorTabulkuMistnosti(const std::string& cesta, const Zaznamy& zaznamy, int poli)
{
    DbfLayout& a = dbf_a;
    a = DbfLayout{};
    a.field_count = poli;
    a.record_count = (int)zaznamy.size();
    int delka = 1;
    for (int i = 1; i <= poli; ++i) {
        std::snprintf(a.field_name[i], sizeof a.field_name[i], "POLE%02d", i % 100);
        const bool text = i == 1 || i == 2 || i == 6 || i == 7 || i == 14;
        a.field_type[i] = text ? 'C' : 'N';
        if (text) {
            a.field_length[i] = i == 2 ? 30 : i == 14 ? 3 : 12;
            a.field_decimals[i] = 0;
        } else if (i == 8 || i == 15) {
            a.field_length[i] = 3;
            a.field_decimals[i] = 0;
        } else if (i >= 9 && i <= 13) {
            a.field_length[i] = 7;
            a.field_decimals[i] = 3;
        } else if (i == 3 || i == 4 || i == 5) {
            a.field_length[i] = 10;
            a.field_decimals[i] = 1;
        } else {
            a.field_length[i] = 12;
            a.field_decimals[i] = 4;
        }
        // The record length starts at 1 for the deletion mark, while offsets are counted from the
        // byte after it: field 1 has offset 0, field 2 offset 12 and field 3 offset 42.
        a.field_offset[i] = delka - 1;
        delka += a.field_length[i];
    }
    a.record_length = delka;

    FILE* f = std::fopen(cesta.c_str(), "wb");
    ASSERT_NE(nullptr, f) << cesta;
    dbf_write_header(f);
    std::vector<char> veta(delka + 1);
    for (const auto& zaznam : zaznamy) {
        for (int i = 1; i <= poli; ++i) {
            auto it = zaznam.find(i);
            std::snprintf(a.value[i], sizeof a.value[i], "%s", it == zaznam.end() ? "" : it->second.c_str());
        }
        dbf_format_record(veta.data());
        std::fwrite(veta.data(), 1, delka, f);
    }
    std::fclose(f);
}

std::string Obsah(const std::string& cesta)
{
    // Names are cp1250 like every path of the suite.
    std::ifstream f(OsPath(cesta.c_str()), std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string SpustPython(const std::string& skript, bool& dostupny)
{
    dostupny = false;
    const std::string soubor = kelvo::testing::MakeTempDir("python") + "/skript.py";
    {
        std::ofstream f(soubor, std::ios::binary);
        f << skript;
    }
    const std::string prikaz = "/usr/bin/python3 '" + soubor + "' 2>&1";
    int stav = 0;
    const std::string vystup = kelvo::testing::CommandOutput(prikaz, &stav);
    if (stav == -1)
        return vystup;
    // Shell status 127 or a missing module means that the script could not be tried, and dostupny
    // stays false. Another failure sets it to true, so the caller gets the error text as a result
    // to judge.
    if (stav != 0 && (vystup.find("No module named") != std::string::npos ||
                      vystup.find("not found") != std::string::npos || WEXITSTATUS(stav) == 127))
        return vystup;
    dostupny = true;
    return vystup;
}

}  // namespace hyko_test
