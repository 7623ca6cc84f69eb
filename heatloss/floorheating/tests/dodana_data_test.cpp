// The pipe catalogues and lists that ship in the suite folder work with the
// design: the settings list their pipes and the design loads them.
#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/nastaveni.h"
#include "heatloss/floorheating/topny_okruh.h"
#include "hyko_test_support.h"
#include "podlahovka_test_support.h"

namespace {

// Runs the pipe settings model and the pipe loader against the catalogue files of the suite's own
// Main and Data folders instead of made-up ones. The fixture redirects both paths, after which one
// test walks the settings from manufacturer to offered pipes and the other loads pipes by type
// number and checks that their dimensions are plausible.
class DodanaData : public podlahovka_test::Nastaveni {
protected:
    void SetUp() override
    {
        podlahovka_test::Nastaveni::SetUp();
        hyko_test::NastavHodnotuSady("PathMain", KELVO_SUITE_ROOT "/Main");
        hyko_test::NastavHodnotuSady("PathData", KELVO_SUITE_ROOT "/Data");
    }
};

TEST_F(DodanaData, TheSettingsOfferTheCataloguesFloorHeatingPipesWithTheDefaultOneSelected)
{
    CModelNastaveniPodlahovky model;
    model.Nacti(theApp.NastaveniPodlahovky);
    model.NactiVyrobce();
    ASSERT_GE(model.m_aVyrobci.size(), 1u);
    EXPECT_EQ(0, model.m_nVybranyVyrobce);
    model.VyberVyrobce(0);
    ASSERT_GE(model.m_aTrubky.size(), 8u);
    EXPECT_EQ("10001005", model.TypTrubky().str());
    EXPECT_EQ(0, model.PopisTrubky().Find("17x2  PE-Xb"));
    bool vicevrstva = false;
    for (const CString& trubka : model.m_aTrubky)
        vicevrstva = vicevrstva || trubka.Find("PE-X/Al/PE-X") >= 0;
    EXPECT_TRUE(vicevrstva);
}

TEST_F(DodanaData, EveryOfferedPipeOfBothCataloguesLoadsWithItsDimensions)
{
    for (const char* katalog : {"10001", "10011"}) {
        int nactenych = 0;
        for (int cislo = 1; cislo <= 30; ++cislo) {
            CString typ;
            // A type is the catalogue number followed by a three-digit pipe number: catalogue
            // 10001 and pipe 5 give "10001005".
            typ.Format("%s%03d", katalog, cislo);
            CTopnaTrubka trubka;
            ASSERT_EQ(1, trubka.Nacti(typ));
            // Nacti returns 1 for a number the catalogue lacks as well, so JeNactena tells the
            // gaps apart. The count below keeps the loop from passing with nothing loaded.
            if (!trubka.JeNactena())
                continue;
            ++nactenych;
            EXPECT_GE(trubka.m_dDa, 0.014) << typ;
            EXPECT_LE(trubka.m_dDa, 0.032) << typ;
            EXPECT_GT(trubka.m_dDa - 2.0 * trubka.m_dSr, 0.0) << typ;
            EXPECT_DOUBLE_EQ(trubka.m_dDa, trubka.m_dDm) << typ;
            EXPECT_TRUE(trubka.m_dLambdaR == 0.35 || trubka.m_dLambdaR == 0.43) << typ;
        }
        EXPECT_GE(nactenych, 4) << katalog;
    }
    CTopnaTrubka vychozi;
    vychozi.Nacti(theApp.NastaveniPodlahovky.m_strTypTrubky);
    EXPECT_EQ("17*2", vychozi.TextRozmeru().str());
}

}  // namespace
