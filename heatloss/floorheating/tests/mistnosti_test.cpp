// Loading the project rooms table into floor-heating rooms.
#include <cmath>

#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/core/telesa.h"
#include "heatloss/floorheating/mistnosti.h"
#include "heatloss/floorheating/nastaveni.h"
#include "hyko_test_support.h"
#include "platform/base/paths.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"
#include "podlahovka_test_support.h"

namespace {

using kelvo::testing::MessageBoxScript;

// Writes small room tables and loads them, then checks the rooms, circuits, heaters and settings
// that result. A row marked as floor-heated opens a room, or adds a circuit to a room read earlier
// when its designation has a suffix such as "5-2", so the order of the rows matters. After
// reading, the floor area and the heat load are divided among a room's circuits, and that needs
// each circuit's limit output and so its pipe. The fixture therefore supplies the spacing sets and
// a small pipe catalogue in a temporary data folder, while each test writes its own room table.
class Nacitani : public podlahovka_test::Nastaveni {
protected:
    void SetUp() override
    {
        podlahovka_test::Nastaveni::SetUp();
        PripravSadyRozteci(theApp.NastaveniPodlahovky);
        m_data = kelvo::testing::MakeTempDir("data");
        hyko_test::NastavHodnotuSady("PathData", m_data);
        // Just pipes 3 and 5 exist here, reached as types 10001003 and 10001005. Tests rely on
        // what is absent: pipe 99 is not in this catalogue, and catalogue 10011 has no file at
        // all. The row without a number carries a material heading and is not a pipe.
        podlahovka_test::VytvorKatalog(
            m_data + "/Iqd_10001.dbf",
            {{"", "", "", "PE-Xb", "", "", "", "", ""},
             {"3", "1", "16x2", "PE-Xb EVOH", "0.016", "0.016", "0.35", "0.35", "0.002"},
             {"5", "1", "17x2", "PE-Xb EVOH", "0.017", "0.017", "0.35", "0.35", "0.002"}});
        m_tabulka = kelvo::testing::WorkDir() + "/mistnosti.dbf";
    }
    std::string m_data, m_tabulka;
};

// The rows cover the cases of the reader together: heaters before and after their room, circuits
// with and without a loss of their own, a circuit read before its room, and the floor heating mark
// in different letter cases. Rooms 5, 7, 8 and 9 end up floor-heated in that order, and room 1
// goes to the others.
TEST_F(Nacitani, RoomsTakeTheirCircuitsAndHeatersAndShareTheirFloorAndLoad)
{
    hyko_test::VytvorTabulkuMistnosti(
        m_tabulka,
        {
            {{1, "0"}, {14, "NE"}, {5, "999"}},  // a heater before any room: dropped
            {{1, "1"}, {2, "Chodba"}, {3, "18"}, {4, "500"}, {14, "NE"}},
            {{1, "5"}, {2, "Obývací pokoj"}, {3, "20"}, {4, "1500"}, {8, "3"}, {14, "ANO"}, {15, "1"},
             {16, "30"}, {17, "2"}, {18, "20"}, {19, "-5"}, {40, "0"}},
            {{1, "5"}, {5, "200"}, {6, "R1 VK 22/600"}, {7, "1"}, {8, "0"}, {9, "0.9"}, {14, "NE"}},
            {{1, "5-2"}, {3, "20"}, {14, "ANO"}, {17, "1"}, {18, "6"}},
            {{1, "5-3"}, {3, "20"}, {4, "300"}, {14, "ano"}, {18, "4"}},
            {{1, "9-2"}, {14, "ANO"}, {18, "3"}},  // names no floor-heated room read before it: dropped
            {{1, "7"}, {2, "Koupelna"}, {3, "24"}, {4, "300"}, {14, "Ano"}, {15, "4"}, {16, "6"}, {18, "5"}},
            {{1, "8"}, {2, "Pokoj"}, {3, "20"}, {4, "600"}, {14, "ANO"}, {16, "12"}, {18, "12"}, {28, "30"}},
            {{1, "9"}, {2, "Pracovna"}, {3, "20"}, {4, "400"}, {14, "ANO"}, {16, "10"}, {18, "10"}},
            {{1, "9"}, {5, "500"}, {14, "NE"}},
        });
    CMistnostiPodlahovky mistnosti;
    ASSERT_EQ(1, mistnosti.NactiDataOMistn(m_tabulka.c_str()));

    // Asserted, not just expected, because the indexes used below would otherwise run past the
    // lists.
    ASSERT_EQ(4u, mistnosti.m_aPodlahove.size());
    ASSERT_EQ(1u, mistnosti.m_aOstatni.size());
    EXPECT_EQ("1", mistnosti.m_aOstatni[0]->m_strCislo.str());
    EXPECT_TRUE(mistnosti.m_aOstatni[0]->m_aTelesa.IsEmpty());

    CMistPodlahVytap& m5 = *mistnosti.m_aPodlahove[0];
    EXPECT_EQ("5", m5.m_strCislo.str());
    ASSERT_EQ(3, m5.m_aOkruhy.GetSize());
    EXPECT_EQ(3, m5.m_nPocetOkruhu);
    EXPECT_EQ("5-2", m5.m_aOkruhy[1]->m_strOznaceni.str());
    EXPECT_EQ("5-3", m5.m_aOkruhy[2]->m_strOznaceni.str());
    CTopnyOkruh& c0 = *m5.m_aOkruhy[0];
    CTopnyOkruh& c1 = *m5.m_aOkruhy[1];
    CTopnyOkruh& c2 = *m5.m_aOkruhy[2];
    // Circuit 0 takes what the others leave of the floor.
    EXPECT_DOUBLE_EQ(30.0 - (1.0 + 6.0 + 4.0) - 2.0, c0.m_dPlochaPobytova);
    // Occupied and marginal area together, 17 + 2. The 20 in the room's own row does not count,
    // since the whole floor is 30 and the other circuits take 11 of it.
    EXPECT_DOUBLE_EQ(19.0, c0.m_dPlocha);
    EXPECT_DOUBLE_EQ(27.0, m5.m_dPlochaPobytova);
    EXPECT_DOUBLE_EQ(3.0, m5.m_dPlochaOkrajova);

    // The heater between the room and its circuits is the room's.
    ASSERT_EQ(1, m5.m_aTelesa.GetSize());
    const COtopneTeleso& t = *m5.m_aTelesa[0];
    EXPECT_EQ("5", t.m_strCisloMistnosti.str());
    EXPECT_EQ("R1 VK 22/600", t.m_strTyp.str());
    EXPECT_EQ("1", t.m_strKod.str());
    EXPECT_EQ(0, t.m_nClanky);
    EXPECT_DOUBLE_EQ(0.9, t.m_dFiCelkovy);
    EXPECT_DOUBLE_EQ(1.0, t.m_dFiX);
    EXPECT_DOUBLE_EQ(20.0, t.m_dTi);
    EXPECT_DOUBLE_EQ(200.0, m5.m_dZTeles);

    // The load the heaters leave is split: a circuit without a loss of its
    // own takes its share of the limit outputs, circuit 0 the rest.
    const double d = 1500.0 - 200.0;
    // The required flux relates to the whole floor of the room, 1300 W over 30 m², and not to the
    // area of a single circuit.
    EXPECT_DOUBLE_EQ(d / 30.0, m5.m_dPozadovaneQ);
    EXPECT_DOUBLE_EQ(300.0, c2.m_dZtrata);
    ASSERT_GT(c1.m_dMezniVykon, 0.0);
    // The divisor includes the limit output of circuit 2 although its loss of 300 is given.
    // Circuit 1 thus gets 1300 times its part of all three outputs, and circuit 0 gets 1300 - 300
    // minus that, so the sum with the heaters returns to 1500.
    EXPECT_NEAR(d / (c0.m_dMezniVykon + c1.m_dMezniVykon + c2.m_dMezniVykon), c1.m_dZtrata / c1.m_dMezniVykon, 1e-12);
    EXPECT_NEAR(1500.0, c0.m_dZtrata + c1.m_dZtrata + c2.m_dZtrata + m5.m_dZTeles, 1e-9);
    // Holds the further circuits only; the loss of circuit 0 is not part of it.
    EXPECT_DOUBLE_EQ(c1.m_dZtrata + c2.m_dZtrata, m5.m_dZOkruhu);
    EXPECT_DOUBLE_EQ(c0.m_dZtrata / 19.0, c0.m_dHustotaToku);
    EXPECT_DOUBLE_EQ(c1.m_dZtrata / 7.0, c1.m_dHustotaToku);
    EXPECT_GT(c1.m_dTFm, 20.0);

    // Temperatures, the space below and the pipe of the room row.
    EXPECT_DOUBLE_EQ(-5.0, c0.m_dThetaU);
    // A circuit whose row gives no temperature below gets 5 and does not take over the -5 of the
    // room's row.
    EXPECT_DOUBLE_EQ(5.0, c1.m_dThetaU);
    // The supply field of the row is 0, which counts as not given. The supply is then 37.5, and
    // the drop of 5 makes the return 32.5.
    EXPECT_DOUBLE_EQ(37.5, c0.m_dThetaV);
    EXPECT_DOUBLE_EQ(32.5, c0.m_dThetaR);
    EXPECT_DOUBLE_EQ(5.0, c0.m_dSigma);
    EXPECT_DOUBLE_EQ(-1.0, c0.m_dDeltaThetaH);
    // The marginal zone of 2 m² raises the limit of the floor temperature to 35.
    EXPECT_DOUBLE_EQ(35.0, c0.m_dTFmax);
    EXPECT_EQ("10001005", c0.m_pTrubka->m_strTyp.str());
    EXPECT_TRUE(c0.m_pTrubka->JeNactena());
    EXPECT_DOUBLE_EQ(0.017, c0.m_pTrubka->m_dDa);

    // A dry-system room: its own defaults, no pipe of the settings.
    CMistPodlahVytap& m7 = *mistnosti.m_aPodlahove[1];
    // Kind 4 comes from field 15 of the row. Room 8 leaves that field out and gets kind 1.
    EXPECT_EQ(4, m7.m_nSoustava);
    EXPECT_DOUBLE_EQ(0.1, m7.m_dSuchyParametr);
    EXPECT_DOUBLE_EQ(0.02, m7.m_dRLambdaU);
    EXPECT_DOUBLE_EQ(20.0, m7.m_dSu);
    EXPECT_DOUBLE_EQ(20.0, m7.m_dSh);
    for (double nula : {m7.m_dLambdaW, m7.m_dPsi, m7.m_dSWL, m7.m_dLambdaWL, m7.m_dLT})
        EXPECT_EQ(0.0, nula);
    EXPECT_EQ(0, m7.m_bVyztuhy);
    EXPECT_EQ("", m7.m_aOkruhy[0]->m_pTrubka->m_strTyp.str());
    EXPECT_FALSE(m7.m_aOkruhy[0]->m_pTrubka->JeNactena());

    // Kind A: the thicknesses under the pipes default to the insulation's.
    CMistPodlahVytap& m8 = *mistnosti.m_aPodlahove[2];
    EXPECT_EQ(1, m8.m_nSoustava);
    EXPECT_DOUBLE_EQ(30.0, m8.m_dSh);
    EXPECT_DOUBLE_EQ(30.0, m8.m_dSl);
    EXPECT_DOUBLE_EQ(0.0, m8.m_dSuchyParametr);
    EXPECT_DOUBLE_EQ(50.0, m8.m_dLambdaW);

    // Its heaters cover the single-circuit room: no floor heating is designed
    // for it, and its circuit keeps the loads as read.
    CMistPodlahVytap& m9 = *mistnosti.m_aPodlahove[3];
    // The heaters give 500 W against a loss of 400 W. The room still stays in the list of
    // floor-heated rooms, and its circuit has 400 W over 10 m², which is 40 W/m².
    EXPECT_EQ(0, m9.m_bPodlahovka);
    EXPECT_DOUBLE_EQ(400.0, m9.m_aOkruhy[0]->m_dZtrata);
    EXPECT_DOUBLE_EQ(40.0, m9.m_aOkruhy[0]->m_dHustotaToku);
}

TEST_F(Nacitani, CircuitsAreFoundByTheirRoomAndByTheirDesignation)
{
    hyko_test::VytvorTabulkuMistnosti(m_tabulka, {
        {{1, "101"}, {2, "Pokoj"}, {4, "800"}, {14, "ANO"}, {16, "20"}, {18, "12"}},
        {{1, "101-2"}, {14, "ANO"}, {18, "8"}},
        {{1, "102"}, {2, "Pokoj"}, {4, "800"}, {14, "ANO"}, {16, "20"}, {18, "20"}},
    });
    CMistnostiPodlahovky mistnosti;
    ASSERT_EQ(1, mistnosti.NactiDataOMistn(m_tabulka.c_str()));
    CMistPodlahVytap* m101 = mistnosti.m_aPodlahove[0].get();
    // The room is found by the part before the dash, so a circuit number that does not exist still
    // leads to it. NajdiMistnostOkruhu is stricter and returns null for such a circuit.
    EXPECT_EQ(m101, mistnosti.NajdiMistnost("101-7"));
    EXPECT_EQ(m101, mistnosti.NajdiMistnost("101"));
    EXPECT_EQ(nullptr, mistnosti.NajdiMistnost("103-1"));
    // Set to 0 first, so that the 1 read below can only come from the search, which stores the
    // index of the circuit it found in the room.
    m101->m_nOkruh = 0;
    EXPECT_EQ(m101, mistnosti.NajdiMistnostOkruhu("101-2"));
    EXPECT_EQ(1, m101->m_nOkruh);
    EXPECT_EQ(nullptr, mistnosti.NajdiMistnostOkruhu("101-3"));

    // Every circuit takes the given type; a catalogue is asked once however
    // many circuits want it.
    mistnosti.PripravTrubky("10001003");
    for (auto& m : mistnosti.m_aPodlahove) {
        for (int i = 0; i < m->m_aOkruhy.GetSize(); ++i)
            EXPECT_DOUBLE_EQ(0.016, m->m_aOkruhy[i]->m_pTrubka->m_dDa);
    }
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "Iqd_10011.dbf' !", .caption = "Hyko - error:"});
    // Three circuits ask for a pipe of the absent catalogue, but one message is expected. The pipe
    // loaded before must not survive the failed change, or a circuit would keep the dimensions of
    // another type.
    mistnosti.PripravTrubky("10011005");
    EXPECT_FALSE(m101->m_aOkruhy[1]->m_pTrubka->JeNactena());
}

TEST_F(Nacitani, APipeTheCatalogueLacksLeavesTheLimitOutputToTheFloorTemperature)
{
    hyko_test::VytvorTabulkuMistnosti(m_tabulka, {
        {{1, "5"}, {2, "Pokoj"}, {4, "800"}, {7, "10001099"}, {14, "ANO"}, {16, "20"}, {17, "2"}, {18, "10"}},
        {{1, "5-2"}, {7, "10001099"}, {14, "ANO"}, {18, "8"}},
        {{1, "6"}, {2, "Pokoj"}, {4, "800"}, {7, "10001005"}, {14, "ANO"}, {16, "10"}, {18, "10"}},
    });
    // Strict boxes: loading reports nothing; the design will.
    CMistnostiPodlahovky mistnosti;
    ASSERT_EQ(1, mistnosti.NactiDataOMistn(m_tabulka.c_str()));
    const CMistPodlahVytap& m5 = *mistnosti.m_aPodlahove[0];
    EXPECT_FALSE(m5.m_aOkruhy[0]->m_pTrubka->JeNactena());
    // Without a pipe the limit flux follows from the floor temperature alone: 175 W/m² for the
    // circuit with a marginal zone, over 10 + 2 m², and 100 W/m² for the one without, over 8 m².
    EXPECT_DOUBLE_EQ(175.0 * 12.0, m5.m_aOkruhy[0]->m_dMezniVykon);
    EXPECT_DOUBLE_EQ(100.0 * 8.0, m5.m_aOkruhy[1]->m_dMezniVykon);
    // A loaded pipe gives the limit flux of the densest candidate spacing.
    const CTopnyOkruh& o6 = *mistnosti.m_aPodlahove[1]->m_aOkruhy[0];
    EXPECT_TRUE(o6.m_pTrubka->JeNactena());
    EXPECT_GT(o6.m_dMezniVykon, 0.0);
    EXPECT_LE(o6.m_dMezniVykon, 100.0 * 10.0);
}

TEST_F(Nacitani, ARoomWithoutFloorAreaStopsTheLoading)
{
    // No area, or one that is no finite number.
    for (const char* plocha : {"", "inf", "nan"}) {
        SCOPED_TRACE(plocha);
        hyko_test::VytvorTabulkuMistnosti(m_tabulka, {
            {{1, "5"}, {2, "Pokoj"}, {4, "800"}, {14, "ANO"}, {16, plocha}, {18, "12"}},
            {{1, "6"}, {2, "Pokoj"}, {4, "800"}, {14, "ANO"}, {16, "12"}, {18, "12"}},
        });
        MessageBoxScript boxes;
        boxes.Expect("Area of room  5 is not enter", "Hyko - error", MB_OK | MB_ICONEXCLAMATION);
        CMistnostiPodlahovky mistnosti;
        // Loading returns 0 and the room stays in the list with a flux and an area of 0. The flux
        // is a division by the area, so an empty, infinite or nan area must not leave an unusable
        // number behind.
        EXPECT_EQ(0, mistnosti.NactiDataOMistn(m_tabulka.c_str()));
        EXPECT_EQ(0.0, mistnosti.m_aPodlahove[0]->m_dPozadovaneQ);
        EXPECT_EQ(0.0, mistnosti.m_aPodlahove[0]->m_dPlocha);
    }
}

// The path is put together from two context files: the project name RD1 from the first and the
// number 2 from the second, written with three digits, give RD1/RD1_m002.dbf.
TEST_F(Nacitani, TheJobsTableIsFoundThroughTheContextAndAMissingOneIsReported)
{
    const std::string tmp = kelvo::testing::MakeTempDir("tmp");
    const std::string projekty = kelvo::testing::MakeTempDir("projekty");
    hyko_test::NastavHodnotuSady("PathTmp", tmp);
    hyko_test::NastavHodnotuSady("PathProject", projekty);
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr1.ini", "\n1\nRD1\n");
    kelvo::testing::WriteCrlfFixtureFile(tmp + "/eqd_pr2.ini", "\n2\n");
    const std::string cesta = projekty + "/RD1/RD1_m002.dbf";
    {
        MessageBoxScript boxes;
        // Other messages may appear on the way, so they are all answered with OK and just the
        // caption of the last one is checked.
        boxes.AnswerOthersWith(IDOK);
        CMistnostiPodlahovky mistnosti;
        EXPECT_EQ(0, mistnosti.NactiDataOMistn());
        ASSERT_FALSE(boxes.Shown().empty());
        EXPECT_EQ("Hyko - error:", boxes.Shown().back().caption.str());
    }
    // The project folder did not exist during the first attempt and has to be made before the
    // table can be written into it.
    ASSERT_TRUE(MakeFolders((projekty + "/RD1").c_str()));
    hyko_test::VytvorTabulkuMistnosti(cesta, {
        {{1, "5"}, {2, "Pokoj"}, {4, "800"}, {14, "ANO"}, {16, "12"}, {18, "12"}},
    });
    CMistnostiPodlahovky mistnosti;
    EXPECT_EQ(1, mistnosti.NactiDataOMistn());
    EXPECT_EQ(cesta, mistnosti.m_strCesta.str());
    EXPECT_EQ(1u, mistnosti.m_aPodlahove.size());
}

// The first row sets 40, 34 and the pipe type, and the second changes just the return, to 33. The
// row marked NE comes last, but its 55, 45 and type are skipped. The rooms have no floor area
// here, which NactiTeploty, unlike the full loading, does not mind.
TEST_F(Nacitani, TheStoredTemperaturesComeFromTheLastFloorHeatedRow)
{
    hyko_test::VytvorTabulkuMistnosti(m_tabulka, {
        {{1, "5"}, {2, "Pokoj"}, {7, "10011003"}, {14, "ANO"}, {40, "40"}, {41, "34"}},
        {{1, "5-2"}, {14, "ano"}, {40, "0"}, {41, "33"}},
        {{1, "6"}, {2, "Chodba"}, {7, "10001009"}, {14, "NE"}, {40, "55"}, {41, "45"}},
    });
    CMistnostiPodlahovky mistnosti;
    mistnosti.NactiTeploty(m_tabulka.c_str());
    const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    EXPECT_DOUBLE_EQ(40.0, n.m_dTeplotaPrivodu);  // a 0 leaves the value
    EXPECT_DOUBLE_EQ(33.0, n.m_dTeplotaZpatecky);
    EXPECT_EQ("10011003", n.m_strTypTrubky.str());  // an empty type leaves it
}

}  // namespace
