// The sample job of the bundled suite folder: its two network files evaluate
// without a complaint, every heater finds its return, and OK writes the report.
#ifdef HYKO_VZOROVA_ULOHA

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "data/generator/sample_job.h"
#include "data/generator/sample_networks.h"
#include "data/generator/suite.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/telesa.h"
#include "heatloss/radiators/pressure/tlak_stranky.h"
#include "hyko_test_support.h"
#include "platform/testing/environment.h"

using kelvo::testing::User;

namespace {

class VzorovaUlohaTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_koren = kelvo::testing::WorkDir() + "/Kelvo92";
        const suitedata::Folders f = suitedata::FoldersOf(m_koren);
        std::filesystem::create_directories(f.tmp);
        ZapisRadky(f.tmp / "eqd_pr1.ini", VzorovyKontextUlohy, std::size(VzorovyKontextUlohy));
        ZapisRadky(f.tmp / "eqd_pr2.ini", VzorovyKontextProjektu, std::size(VzorovyKontextProjektu));
        hyko_test::NastavHodnotuSady("PathTmp", f.tmp.string());
        hyko_test::NastavHodnotuSady("PathWorking", f.working.string());
        std::string chyba;
        ASSERT_TRUE(suitedata::WriteSampleNetworks(m_koren, chyba)) << chyba;
        // These strings belong to the global application object, so they are emptied to make sure
        // that the header checked later comes from this run.
        for (CString& h : theApp.HlavickaTlaku)
            h.Empty();
        // 70 and 55 give a spread of 15 K and a mean of 62.5 °C, unlike the section defaults of 20
        // K and 80 °C.
        theTeleso.m_dPrivod = 70.0;
        theTeleso.m_dVratka = 55.0;
        // Comes last, once the registry values, context files, networks and temperatures are in
        // place.
        Spust();
    }
    static void ZapisRadky(const std::filesystem::path& cesta, const char* const* radky, size_t pocet)
    {
        std::ofstream f(cesta, std::ios::binary);
        for (size_t i = 0; i < pocet; ++i)
            f << radky[i] << "\r\n";
    }
    std::filesystem::path m_koren;
};

TEST_F(VzorovaUlohaTest, BothNetworksEvaluateAndEveryHeaterIsPaired)
{
    // The order matters: row i of the evaluation list is compared with entry i.
    const char* telesa[] = {"T101a", "T101b", "T106", "T102", "T103", "T104", "T105"};
    // The handler is registered before the menu command, because the sheet is modal and the lambda
    // runs while that command is still waiting for it.
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        auto& privod = dynamic_cast<CTlakPosouzeni&>(*s.GetPage(0));
        // The source main drawn in two segments is one section.
        EXPECT_EQ(13, privod.m_Seznam.GetItemCount());
        EXPECT_EQ(CString("3500"), privod.m_Seznam.GetItemText(0, 4));
        s.ClickTab_(1);
        auto& vratka = dynamic_cast<CTlakPosouzeni&>(*s.GetPage(1));
        EXPECT_EQ(13, vratka.m_Seznam.GetItemCount());
        s.ClickTab_(2);
        auto& vse = dynamic_cast<CTlakHodnoceni&>(*s.GetPage(2));
        // A wrong count leaves the lambda here, before the loop indexes rows or sections that do
        // not exist.
        ASSERT_EQ((int)std::size(telesa), vse.m_Seznam.GetItemCount());
        for (int i = 0; i < (int)std::size(telesa); ++i) {
            EXPECT_EQ(CString(telesa[i]), vse.m_Seznam.GetItemText(i, 0));
            const CUsekPrivodu* t = vse.m_Privod.Usek(i);
            EXPECT_FALSE(t->m_bMimoDiagram);
            // Losses accumulate from the source, so a heater's total must exceed that of section
            // "A" on the supply page. The index from NajdiUsek is used directly, so "A" has to be
            // in the network.
            EXPECT_GT(t->m_dKumulace, privod.m_Privod.Usek(privod.m_Privod.NajdiUsek("A"))->m_dKumulace);
        }
        // A pump of 20 kPa: every valve but the decisive one gets a presetting.
        User h(vse);
        // The field takes Pa, so 20 kPa is typed as 20000, and Return submits it before the
        // presettings are read.
        h.Type(IDC_TLAK_CERPADLO, "20000");
        h.Key(VK_RETURN);
        int bez = 0;
        // A presetting of 0 stands for none, so `bez` counts the sections left without one.
        for (int i = 0; i < vse.m_Privod.PocetUseku(); ++i)
            bez += vse.m_Privod.Usek(i)->m_nPrednastaveni == 0;
        EXPECT_EQ(0, bez);
        // Index 5 is the sixth header line, the one that holds the mode.
        EXPECT_EQ(CString("P"), theApp.HlavickaTlaku[5]);
        u.End(IDOK);
    });
    Ramec()->RunMenuCommand_(ID_TLAKOVEPOMERY);
    // Nothing pending means the sheet really opened and the checks inside the lambda ran.
    EXPECT_EQ(0u, uzivatel.Pending());
    const std::string protokol = hyko_test::Obsah((suitedata::FoldersOf(m_koren).working / "Tlak_Pos.txt").string());
    // Position 0 requires the report to begin with this text, not merely contain it.
    EXPECT_EQ(0u, protokol.find("Created="));
    // The leading CRLF ties the name to the start of a line, and the spaces check its padding.
    EXPECT_NE(std::string::npos, protokol.find("\r\nT105                "));
}

}  // namespace

#endif
