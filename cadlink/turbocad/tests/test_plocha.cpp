#include "cadlink/turbocad/plocha.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Obrys {
    std::string nazev;
    std::vector<std::vector<double>> body;  // x, y (z is added as a varying value)
    double plocha;
};

double Spocti(const std::vector<std::vector<double>>& xy)
{
    std::vector<std::array<double, 3>> b;
    for (size_t i = 0; i < xy.size(); ++i)
        b.push_back({xy[i][0], xy[i][1], 7.0 * double(i)});  // z must not matter
    return PlochaTriangulaci(int(b.size()), reinterpret_cast<const double(*)[3]>(b.data()));
}

class PlochaObrysu : public ::testing::TestWithParam<Obrys> {};

TEST_P(PlochaObrysu, JeToPlochaKterouObrysUzavira)
{
    const double p = Spocti(GetParam().body);
    EXPECT_FALSE(std::isnan(p));
    EXPECT_NEAR(p, GetParam().plocha, 1e-9 * std::max(1.0, GetParam().plocha));
}

INSTANTIATE_TEST_SUITE_P(
    Obrysy, PlochaObrysu,
    ::testing::Values(
        Obrys{"DvaBody", {{0, 0}, {5, 5}}, 0},
        Obrys{"JedenBod", {{3, 4}}, 0},
        Obrys{"PravouhlyTrojuhelnik", {{0, 0}, {3, 0}, {0, 4}}, 6},
        Obrys{"JednotkovyCtverec", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        Obrys{"CtverecProtiSmeru", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        Obrys{"TvarL", {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}, 18},
        Obrys{"Zarez", {{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5, 1}, {4.5, 10}, {0, 10}}, 95.5},
        Obrys{"ZarezZacinaVeDne", {{5, 1}, {4.5, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {5.5, 10}}, 95.5},
        Obrys{"OpakovanyBod", {{0, 0}, {4, 0}, {4, 0}, {4, 3}, {0, 3}}, 12},
        Obrys{"BodyNaPrimce", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {2, 2.000001}, {1, 2}, {0, 2}},
              6.000001},
        Obrys{"VsechnyNaPrimce", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0},
        Obrys{"DalekoOdPocatku",
              {{1e7, 1e7}, {1e7 + 3, 1e7}, {1e7 + 3, 1e7 + 2}, {1e7, 1e7 + 2}}, 6}),
    [](const auto& info) { return info.param.nazev; });

TEST(PlochaObrysu, PravidelnyMnohouhelnikZDevadesatiDevitiBodu)
{
    std::vector<std::vector<double>> b;
    const int n = 99;
    for (int i = 0; i < n; ++i)
        b.push_back({10 * std::cos(2 * M_PI * i / n), 10 * std::sin(2 * M_PI * i / n)});
    EXPECT_NEAR(Spocti(b), 0.5 * n * 100 * std::sin(2 * M_PI / n), 1e-9);
}

}  // namespace
