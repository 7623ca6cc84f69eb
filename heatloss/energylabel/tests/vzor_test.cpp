// The sample job's label from the bundled suite folder: its workbook read by
// the wizard, its template and picture turned into the label, and the label
// rendered by a browser for review.
#include <cstdlib>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "data/generator/sample_job.h"
#include "data/generator/suite.h"
#include "heatloss/energylabel/resource_stitek.h"
#include "hyko_test_support.h"
#include "platform/base/encoding.h"
#include "platform/testing/environment.h"
#include "stitek_test_support.h"
#include "platform/ui/resources.h"

using kelvo::testing::User;

namespace {

// Runs the wizard against a whole suite folder built for the test, in place of the small workbook
// of the base fixture. The substitute opener of OtevreniTest stays in force.
class VzorTest : public OtevreniTest {
protected:
    void SetUp() override
    {
        OtevreniTest::SetUp();
        m_sada = kelvo::testing::MakeTempDir("sada") + "/Kelvo92";
        std::string chyba;
        ASSERT_TRUE(suitedata::BuildSuite(kelvo::testing::SourceDir() + "/data/tables", m_sada, chyba)) << chyba;
        // Both settings are changed after the base SetUp, which has already used "PathWorking" for
        // its own workbook, and before Spust, so that the program meets the new folders. The paths
        // are converted because the settings hold CP1250 text.
        hyko_test::NastavHodnotuSady("PathMain", Utf8ToCp1250(m_sada + "/Main"));
        hyko_test::NastavHodnotuSady("PathWorking", Utf8ToCp1250(m_sada + "/Working"));
        Spust();
        PostavVzorovyDum(theBudova);
    }
    std::string m_sada;
};

bool MameProhlizec()
{
    return std::system("command -v chromium-headless-shell >/dev/null 2>&1") == 0;
}

// A browser draws the page to a PNG, with a profile of its own so that
// browsers of tests running at the same time do not meet; its exit status,
// and what it said in `vystup`.
int Vykresli(const std::string& stranka, const std::string& png, std::string& vystup)
{
    const std::string profil = kelvo::testing::MakeTempDir("chromium-profil");
    const std::string zaznam = profil + ".log";
    // Standard error is redirected after standard output, so both end up in the log that is handed
    // back in `vystup`.
    const std::string prikaz = "chromium-headless-shell --no-sandbox --disable-gpu --hide-scrollbars "
                               "--user-data-dir='" + profil + "' --window-size=900,1900 --screenshot='" + png +
                               "' 'file://" + stranka + "' >'" + zaznam + "' 2>&1";
    const int stav = std::system(prikaz.c_str());
    vystup = hyko_test::Obsah(zaznam);
    return stav;
}

TEST_F(VzorTest, TheSampleJobGetsItsLabelFromTheSuiteFolder)
{
    const std::string slozka = hyko_test::Slozka("stitky");
    const std::string stitek = slozka + "/EnergetickyStitekBudovy.htm";
    // The handler is set up before the command at the end, because OnEnergetickyStitek runs the
    // sheet modally and the test can act only from inside this lambda.
    uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
        User p1(*s.GetPage(0));
        EXPECT_EQ(1, p1.Checked(IDC_ENST_BYDLENI));
        EXPECT_EQ(CString("Jan Novák"), p1.Text(IDC_ENST_PROVOZOVATEL));
        // The tab is selected before its controls are read, since a property sheet creates a
        // page's window when the page is first shown. Indices start at 0, so 2 is the third page.
        s.ClickTab_(2);
        auto& p3 = stitek_test::Stranka<CEnStKonstrukce>(s, 2);
        EXPECT_EQ(CString("0.38"), p3.m_mrizka.GetItemText(2, 3)) << "the required values come with the workbook";
        s.ClickTab_(5);
        User p6(*s.GetPage(5));
        EXPECT_EQ(CString(TEXT_SPLNUJE), p6.Text(IDC_ENST_VERDIKT));
        if (const char* snimky = std::getenv("KELVO_SCREENSHOTS")) {
            EXPECT_TRUE(u.Screenshot(std::string(snimky) + "/stitek-vzor-6.png"));
        }
        // The answer to the file dialog is queued before the click that opens it.
        uzivatel.ExpectFile(stitek);
        p6.Click(IDC_ENST_ULOZIT);
        u.End(IDOK);
    });
    Ramec()->OnEnergetickyStitek();

    const std::string html = hyko_test::Obsah(stitek);
    ASSERT_FALSE(html.empty());
    // A placeholder is a percent sign directly followed by a letter, so a printed value such as
    // "100%" does not match.
    EXPECT_FALSE(std::regex_search(html, std::regex("%[A-Za-z]"))) << "a placeholder was left";
    EXPECT_EQ(std::string::npos, html.find("EnergetickyStitekSablona.bmp"));
    EXPECT_NE(std::string::npos, html.find("<img src=\"EnergetickyStitekBudovy.gif\""));
    EXPECT_NE(std::string::npos, html.find("Jan Novák"));
    EXPECT_NE(std::string::npos, html.find(TEXT_SPLNUJE));
    // The picture has to be a byte-for-byte copy of the one in the suite folder, saved under the
    // label's own name.
    const std::string obrazek = hyko_test::Obsah(slozka + "/EnergetickyStitekBudovy.gif");
    EXPECT_EQ(hyko_test::Obsah(m_sada + "/Main/Hyko/EnergetickyStitekObrazek.gif"), obrazek);

    // The picture decodes to the drawing of the scale.
    AfxRegisterImageFile(9990, (slozka + "/EnergetickyStitekBudovy.gif").c_str());
    const SIZE velikost = AfxGetBitmapSize(AfxLoadBitmap(9990));
    EXPECT_EQ(203, velikost.cx);
    EXPECT_EQ(178, velikost.cy);

    // The screenshots go to the folder named by the variable, or to the test's work folder when it
    // is not set.
    const char* snimky = std::getenv("KELVO_SCREENSHOTS");
    const std::string png = std::string(snimky ? snimky : kelvo::testing::WorkDir().c_str()) + "/stitek-vzor.png";
    // The skip comes after the checks of the HTML and the picture, so these count even where no
    // browser is installed.
    if (!MameProhlizec())
        GTEST_SKIP() << "chromium-headless-shell is not installed: the label was not rendered";
    std::string vystup;
    ASSERT_EQ(0, Vykresli(stitek, png, vystup)) << vystup;
    // A rough lower limit on the file size, which tells a drawn page from a missing or almost
    // empty picture; the content is not compared.
    EXPECT_GT(hyko_test::Obsah(png).size(), 10000u) << "the browser drew the label";
}

}  // namespace
