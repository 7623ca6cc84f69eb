// Not a test: prints the time of loading a rooms table of 98 floor-heated
// rooms with three circuits each and designing every circuit over two
// selected spacing sets.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "heatloss/core/app.h"
#include "heatloss/core/helpers.h"
#include "heatloss/floorheating/mistnosti.h"
#include "heatloss/floorheating/nastaveni.h"
#include "platform/base/registry.h"
#include "platform/base/winfile.h"
#include "platform/base/bench_usage.h"

namespace {

// A table of `poli` fields: the text fields of the rooms table and numbers.
void ZapisTabulku(const std::string& cesta, int poli, const std::vector<std::vector<std::pair<int, std::string>>>& vety,
                  bool mistnosti)
{
    // The layout and the field values travel through the shared dbf_a, because dbf_write_header
    // and dbf_format_record get only a file or a buffer. It is reset first so that nothing of the
    // previous table remains.
    DbfLayout& a = dbf_a;
    a = DbfLayout{};
    a.field_count = poli;
    a.record_count = (int)vety.size();
    int delka = 1;
    for (int i = 1; i <= poli; ++i) {
        std::snprintf(a.field_name[i], sizeof a.field_name[i], "F%02d", i);
        // The flag chooses which fields are text. Names such as "17x2" need a text field of 20
        // characters, while numbers get 12 characters with 4 decimals.
        const bool text = mistnosti ? (i == 1 || i == 2 || i == 6 || i == 7 || i == 14) : (i >= 3 && i <= 12);
        a.field_type[i] = text ? 'C' : 'N';
        a.field_length[i] = text ? 20 : 12;
        a.field_decimals[i] = text ? 0 : 4;
        // Offsets leave out the byte that precedes the first field, which the record length does
        // count. In the rooms table fields 1 and 2 are text, so fields 1, 2 and 3 start at 0, 20
        // and 40.
        a.field_offset[i] = delka - 1;
        delka += a.field_length[i];
    }
    a.record_length = delka;
    FILE* f = fopen(cesta.c_str(), "wb");
    if (!f) {
        std::perror(cesta.c_str());
        std::exit(1);
    }
    dbf_write_header(f);
    std::vector<char> veta(delka + 1);
    for (const auto& hodnoty : vety) {
        // A record names just the fields it fills, so the values of the previous record must be
        // blanked first or they would be written again.
        for (int i = 1; i <= poli; ++i)
            a.value[i][0] = '\0';
        for (const auto& [pole, text] : hodnoty)
            std::snprintf(a.value[pole], sizeof a.value[pole], "%s", text.c_str());
        dbf_format_record(veta.data());
        fwrite(veta.data(), 1, delka, f);
    }
    fclose(f);
}

void NastavSadu(const char* nazev, const std::string& hodnota)
{
    HKEY klic = NULL;
    RegCreateKey(HKEY_CURRENT_USER, KLIC_SADY, &klic);
    // The size of a REG_SZ value includes its terminating zero, hence the one added.
    RegSetValueEx(klic, nazev, 0, REG_SZ, reinterpret_cast<const BYTE*>(hodnota.c_str()), (DWORD)hodnota.size() + 1);
    RegCloseKey(klic);
}

// Designs every floor-heated room as the design does: the circuit of the
// greatest flux first, the others at its supply excess, then every flow.
int NavrhniVse(CMistnostiPodlahovky& mistnosti)
{
    CSeznamHodnot qG, dThetaHG, roztece, sigmy;
    int navrzenych = 0;
    for (auto& m : mistnosti.m_aPodlahove) {
        if (m->m_bPodlahovka != 1)
            continue;
        int rozhodujici = 0;
        // The strict comparison keeps the earliest circuit when two have the same flux.
        for (int i = 1; i < m->m_aOkruhy.GetSize(); ++i) {
            if (m->m_aOkruhy[i]->m_dHustotaToku > m->m_aOkruhy[rozhodujici]->m_dHustotaToku)
                rozhodujici = i;
        }
        for (int i = 0; i < m->m_aOkruhy.GetSize(); ++i)
            m->m_aOkruhy[i]->NastavSigma(theApp.NastaveniPodlahovky.m_dTeplotaPrivodu -
                                         theApp.NastaveniPodlahovky.m_dTeplotaZpatecky);
        // The design methods take only the room and work on its current circuit, so this index
        // must be set before each call.
        m->m_nOkruh = rozhodujici;
        // A local copy, because the call below may replace it with the supply excess it finds; the
        // other circuits are then designed with that value. The settings stay as they were.
        double deltaThetaV = theApp.NastaveniPodlahovky.m_dDeltaThetaV;
        const double t = mistnosti.m_Norma.NavrhRozhodujicihoOkruhu(m.get(), 1, qG, dThetaHG, roztece, deltaThetaV, 0);
        // Zero means no design and a negative result is a limit flux with its sign turned, so only
        // a positive one is a spacing.
        if (t > 0.0) {
            m->m_aOkruhy[rozhodujici]->m_dRoztec = t;
            ++navrzenych;
        }
        for (int i = 0; i < m->m_aOkruhy.GetSize(); ++i) {
            m->m_nOkruh = i;
            // The governing circuit is passed over here, as NavrhOkruhu would clear the results it
            // already has. Its flow and length are still computed below, after its spread and flux
            // are known.
            if (i != rozhodujici && mistnosti.m_Norma.NavrhOkruhu(m.get(), deltaThetaV, qG, dThetaHG, roztece, sigmy) > 0.0)
                ++navrzenych;
            mistnosti.m_Norma.HmotnostniPrutok(m.get());
            m->m_aOkruhy[i]->SpoctiDelku();
        }
    }
    return navrzenych;
}

}  // namespace

int main(int argc, char** argv)
{
    if (int status = kelvo::BenchUsage(argc, argv, "hyko_floorheating_bench   (no arguments)"); status >= 0)
        return status;
    // The bench keeps its registry and files in a folder of its own.
    char vzor[] = "/tmp/podlahovka-bench-XXXXXX";
    // mkdtemp writes the final name into its argument, which is why the template is a writable
    // array and koren points into it.
    const char* koren = mkdtemp(vzor);
    if (!koren)
        return 1;
    setenv("XDG_CONFIG_HOME", koren, 1);
    const std::string slozka = koren;
    NastavSadu("PathData", slozka);

    ZapisTabulku(slozka + "/Iqd_10001.dbf", 17,
                 {{{3, ""}, {4, "PE-Xb"}},
                  {{1, "5"}, {2, "1"}, {3, "17x2"}, {4, "PE-Xb"}, {13, "0.017"}, {14, "0.017"}, {15, "0.35"},
                   {16, "0.35"}, {17, "0.002"}}},
                 false);
    std::vector<std::vector<std::pair<int, std::string>>> vety;
    for (int m = 0; m < 98; ++m) {
        const std::string cislo = std::to_string(101 + m);
        const double plocha = 12.0 + (m % 7) * 3.0;
        // Areas run from 12 to 30 in steps of 3, and every fourth room, starting with 102, is of
        // kind 2.
        vety.push_back({{1, cislo}, {2, "Pokoj " + cislo}, {3, m % 5 == 0 ? "24" : "20"},
                        {4, std::to_string(40.0 * plocha + 10.0 * (m % 11))}, {7, "10001005"}, {8, "3"},
                        {14, "ANO"}, {15, m % 4 == 1 ? "2" : "1"}, {16, std::to_string(plocha)}, {17, "1.5"},
                        {18, std::to_string(plocha / 2.0)}});
        // Kind B with its heat-conducting plates of aluminium, 0.5 mm.
        if (m % 4 == 1) {
            vety.back().push_back({32, "0.5"});
            vety.back().push_back({33, "200"});
        }
        // Two more records per room, such as "101-2" and "101-3", bring the table to 98 × 3 = 294
        // records.
        for (int o = 2; o <= 3; ++o)
            vety.push_back({{1, cislo + "-" + std::to_string(o)}, {14, "ANO"}, {17, o == 2 ? "0.5" : "0"},
                            {18, std::to_string(plocha / 6.0)}});
    }
    ZapisTabulku(slozka + "/mistnosti.dbf", 46, vety, true);

    theApp.m_bKontrolaMezi = 1;
    PripravSadyRozteci(theApp.NastaveniPodlahovky);
    // The selection must be made before the first CCSN_EN_1264 is constructed, since its
    // constructor collects the candidate spacings once.
    static_cast<CRoztece*>(theApp.NastaveniPodlahovky.m_aSadyRozteci[1])->m_bVybrana = 1;

    std::vector<double> nacteni, navrhy;
    int navrzenych = 0;
    for (int kolo = 0; kolo < 15; ++kolo) {
        auto t0 = std::chrono::steady_clock::now();
        // A new object in each round makes every load start from nothing. It is destroyed after t2
        // and before the next t0, so its release is not timed.
        CMistnostiPodlahovky mistnosti;
        if (!mistnosti.NactiDataOMistn((slozka + "/mistnosti.dbf").c_str())) {
            std::fprintf(stderr, "the rooms table did not load\n");
            return 1;
        }
        auto t1 = std::chrono::steady_clock::now();
        navrzenych = NavrhniVse(mistnosti);
        auto t2 = std::chrono::steady_clock::now();
        nacteni.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        navrhy.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // Once sorted, index 0 is the best time and index 15 / 2 = 7 the median of the 15 rounds.
    std::sort(nacteni.begin(), nacteni.end());
    std::sort(navrhy.begin(), navrhy.end());
    CCSN_EN_1264 norma;
    std::printf("98 rooms, 294 circuits, %d candidate spacings, %d circuits given a spacing\n",
                norma.m_aRozteceTrubek.GetSize(), navrzenych);
    std::printf("loading with preparation: median %.2f ms (best %.2f ms)\n", nacteni[nacteni.size() / 2], nacteni[0]);
    std::printf("design of every circuit:  median %.2f ms (best %.2f ms)\n", navrhy[navrhy.size() / 2], navrhy[0]);
    std::printf("together:                 median %.2f ms\n", nacteni[nacteni.size() / 2] + navrhy[navrhy.size() / 2]);

    // The spacings were copied into norma when it was constructed, so the sets may be released
    // while it still exists.
    UvolniSadyRozteci(theApp.NastaveniPodlahovky.m_aSadyRozteci);
    std::error_code chyba;
    // With an error code the removal does not throw, and a folder that cannot be deleted does not
    // change the exit status.
    std::filesystem::remove_all(slozka, chyba);
    return 0;
}
