// The conformance suite of CAD plug-ins: every plug-in must pass it. A
// plug-in's tests instantiate it with a CAD they can script:
//
//   INSTANTIATE_TEST_SUITE_P(MujCAD, ShodaZasuvky,
//       ::testing::Values(zelvor::shoda::Zasuvka{"MUJCAD", [] { return std::make_unique<MujCAD>(); }}),
//       zelvor::shoda::NazevZasuvky);
//
// The suite sends every request through Zelvor, as a host does, and checks
// the results against the layouts and no-result values every plug-in keeps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelvor::shoda {

// A CAD as the suite scripts it. Coordinates are those of the drawing.
class ISkriptovanyCAD {
public:
    virtual ~ISkriptovanyCAD() = default;
    virtual int Druh() const = 0;  // the CAD kind whose plug-in is tested
    virtual void Nedostupny() = 0;  // the CAD cannot be reached at all
    virtual void BezVykresu() = 0;  // it runs without an open drawing
    virtual void Bod(double x, double y) = 0;  // the user picks a point
    virtual void Konec() = 0;                  // the user ends the picking
    virtual void Objekt(const std::string& nazev, double x, double y,
                        const std::vector<std::pair<std::string, std::string>>& atributy) = 0;
    // After each request: whatever the CAD side can check (nothing left held,
    // nothing called wrongly); reports through gtest.
    virtual void Kontrola() = 0;
};

using Tovarna = std::function<std::unique_ptr<ISkriptovanyCAD>()>;

// The plug-in under test: its name (for the test names) and its scripted CAD.
struct Zasuvka {
    std::string nazev;
    Tovarna tovarna;
    friend void PrintTo(const Zasuvka& z, std::ostream* os) { *os << z.nazev; }
};

inline std::string NazevZasuvky(const ::testing::TestParamInfo<Zasuvka>& info)
{
    return info.param.nazev;
}

class ShodaZasuvky : public ::testing::TestWithParam<Zasuvka> {
protected:
    void SetUp() override;
    void TearDown() override;
    ISkriptovanyCAD& Cad() { return *m_cad; }
    std::unique_ptr<ISkriptovanyCAD> m_cad;
    std::vector<std::string> m_zpravy;  // messages the plug-in showed
};

}  // namespace zelvor::shoda
