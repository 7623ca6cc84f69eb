// Time of one heat-loss calculation of a building at full capacity
// (98 rooms x 19 walls x 19 openings). Not a test: it prints figures.
//
//   hyko_calc_bench [runs]
//
// The registry and the calculation log live in a fresh temporary folder, so
// nothing of the user's settings is read or touched.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "platform/base/msgbox.h"
#include "platform/base/registry.h"
#include "platform/base/bench_usage.h"

int main(int argc, char** argv)
{
    if (int status = kelvo::BenchUsage(argc, argv, "hyko_calc_bench [runs]   (default 200)"); status >= 0)
        return status;
    const int behy = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    char slozka[] = "/tmp/hyko_calc_bench.XXXXXX";
    if (!mkdtemp(slozka)) {
        std::perror("mkdtemp");
        return 1;
    }
    setenv("XDG_CONFIG_HOME", slozka, 1);
    HKEY klic = NULL;
    if (RegCreateKey(HKEY_CURRENT_USER, KLIC_SADY, &klic) != ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot create the registry key\n");
        return 1;
    }
    RegSetValueEx(klic, "PathTmp", 0, REG_SZ, reinterpret_cast<const BYTE*>(slozka), std::strlen(slozka) + 1);
    RegCloseKey(klic);

    int krabice = 0;
    SetMessageBoxService([&](const MessageBoxRequest& r) {
        ++krabice;
        std::fprintf(stderr, "unexpected message: %s\n", (LPCTSTR)r.text);
        return IDOK;
    });

    PostavPlnouBudovu(theBudova);
    StavDat = 2;

    std::vector<double> casy;
    casy.reserve(behy);
    for (int i = 0; i < behy; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const int vysledek = VypocetTepelnychZtrat();
        const auto konec = std::chrono::steady_clock::now();
        if (vysledek != 1 || krabice != 0) {
            std::fprintf(stderr, "the calculation stopped\n");
            return 1;
        }
        casy.push_back(std::chrono::duration<double, std::micro>(konec - start).count());
    }
    std::sort(casy.begin(), casy.end());
    double soucet = 0.0;
    for (double c : casy)
        soucet += c;
    std::printf("full building: %d rooms, %d walls, %d openings\n", HYKO_MAX_MISTNOSTI,
                HYKO_MAX_MISTNOSTI * HYKO_MAX_STEN, HYKO_MAX_MISTNOSTI * HYKO_MAX_STEN * HYKO_MAX_OTVORU);
    std::printf("one calculation over %d runs: median %.1f us, min %.1f us, mean %.1f us\n", behy,
                casy[casy.size() / 2], casy.front(), soucet / casy.size());
    std::printf("total loss %.1f W\n", VysledkyBudovy.CelkovaZtrata);

    std::string uklid = std::string("rm -rf '") + slozka + "'";
    return std::system(uklid.c_str()) == 0 ? 0 : 1;
}
