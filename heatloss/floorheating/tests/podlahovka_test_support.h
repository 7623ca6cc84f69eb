// What the floor-heating tests share: the settings back at their defaults
// around each test, pipe catalogues written with our table library, and
// rooms put together in memory.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/floorheating/mistnost.h"

namespace podlahovka_test {

// The settings of a fresh program run with the given spacing sets (each a
// list of values, all selected); range warnings on, as the program has them.
class Nastaveni : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void SadyRozteci(const std::vector<std::vector<double>>& sady);
};

// A catalogue row: pipe number, offered flag, dimension, material, d_a, d_M,
// λ_R, λ_M, s_R (numbers as text, so that a test can give a decimal comma).
struct RadekKatalogu {
    std::string cislo, nabizena, rozmer, material, da, dm, lambdaR, lambdaM, sr;
};
// Writes a catalogue table of 17 fields; `uvedeno` records stated in the
// header (the rows' count when negative).
void VytvorKatalog(const std::string& cesta, const std::vector<RadekKatalogu>& radky, int uvedeno = -1);

// A room of the kind with one circuit: θi 20 °C, the defaults of a rooms
// table of the kind, a reference pipe 16×2 (λ 0.35, no sheath), the
// settings' temperatures, heating area `plocha` and flux `q`.
std::unique_ptr<CMistPodlahVytap> Mistnost(int druh, double plocha, double q, double okrajova = 0.0);
// The same room of 20 m² and 60 W/m² as the construction dialogs get it from
// a loaded table: it counts its circuits.
std::unique_ptr<CMistPodlahVytap> NactenaMistnost(int druh);

}  // namespace podlahovka_test
