/*
 * Builds a small job on disk for each test, starts the program on it, and lets the test fill, read
 * and drive it. SetUp writes the folders, lists and catalogue first and starts the program last,
 * so that it finds them in place. The settings are global, so they are reset both before and after
 * a test. Navrh only queues the user's answers; they are played when the test itself runs the
 * design command.
 */
#include "navrh_dialog_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "podlahovka_test_support.h"

namespace podlahovka_test {

std::string Snimek(const char* nazev)
{
    const char* kam = std::getenv("KELVO_SCREENSHOTS");
    return kam && *kam ? std::string(kam) + "/" + nazev : std::string();
}

}  // namespace podlahovka_test

namespace {

void Zapis(const std::string& cesta, const std::string& text)
{
    std::ofstream f(cesta, std::ios::binary);
    f << text;
}

}  // namespace

void NavrhDialogTest::SetUp()
{
    ProgramTest::SetUp();
    // The array holds plain pointers to the sets and does not delete them itself, so they are
    // released before the settings are overwritten.
    UvolniSadyRozteci(theApp.NastaveniPodlahovky.m_aSadyRozteci);
    theApp.NastaveniPodlahovky = TNastaveniPodlahovky();
    m_projekty = hyko_test::Slozka("projekty");
    m_main = hyko_test::Slozka("main");
    m_data = hyko_test::Slozka("data");
    m_tmp = hyko_test::Slozka("tmp");
    m_prace = hyko_test::Slozka("prace");
    hyko_test::Slozka("projekty/RD1");
    hyko_test::Slozka("main/Tp_pud");
    Zapis(m_tmp + "/eqd_pr1.ini", "\n1\nRD1\n");
    Zapis(m_tmp + "/eqd_pr2.ini", "\n1\n");
    Zapis(m_main + "/Tp_pud/Tp_pud12.tex", "IQD_10011\r\nIqd_10001\r\n");
    Zapis(m_main + "/Tp_pud/Tp_pud13.tex", "Floor-heating pipes\r\n");
    podlahovka_test::VytvorKatalog(
        m_data + "/Iqd_10001.dbf",
        {{"", "", "", "PE-Xb pipes", "", "", "", "", ""},
         {"5", "1", "16x2", "PE-Xb EVOH", "0.016", "0.016", "0.35", "0.35", "0.002"},
         {"7", "1", "20x2", "PE-Xb EVOH", "0.020", "0.020", "0.35", "0.35", "0.002"}});
    Spust();
}

void NavrhDialogTest::TearDown()
{
    ProgramTest::TearDown();
    UvolniSadyRozteci(theApp.NastaveniPodlahovky.m_aSadyRozteci);
    theApp.NastaveniPodlahovky = TNastaveniPodlahovky();
}

void NavrhDialogTest::Tabulka(const hyko_test::Zaznamy& zaznamy, int poli)
{
    hyko_test::VytvorTabulkuMistnosti(CestaTabulky(), zaznamy, poli);
}

void NavrhDialogTest::VzorovaTabulka()
{
    namespace fs = std::filesystem;
    const fs::path vzor = fs::path(KELVO_SUITE_ROOT) / "Project" / "RD1" / "RD1_m001.dbf";
    std::error_code ec;
    fs::copy_file(vzor, CestaTabulky(), fs::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << vzor << ": " << ec.message();
}

TabulkaMistnosti NavrhDialogTest::Precti() const
{
    TabulkaMistnosti t;
    EXPECT_EQ(1, t.Nacti(CestaTabulky().c_str()));
    return t;
}

void NavrhDialogTest::Navrh(std::function<void(CNavrhPodlahovky&, kelvo::testing::User&)> navrh,
                            const std::vector<kelvo::testing::ExpectedBox>& predem)
{
    uzivatel.ExpectModal<CNastaveniPodlahovky>([](CNastaveniPodlahovky&, kelvo::testing::User& u) { u.Click(IDOK); });
    for (const kelvo::testing::ExpectedBox& b : predem)
        uzivatel.ExpectBox(b);
    // `navrh` is captured by value because it runs after this function has returned. It may have
    // closed the dialog itself, by Storno for example, and then there is nothing left to end.
    uzivatel.ExpectModal<CNavrhPodlahovky>([navrh](CNavrhPodlahovky& d, kelvo::testing::User& u) {
        navrh(d, u);
        if (!d.HasEnded_())
            u.End(IDOK);
    });
}
