#include "app_test_support.h"

#include <cstring>

#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "hyko_test_support.h"
#include "platform/base/numlocale.h"
#include "platform/testing/environment.h"

namespace hyko_test {

std::string Slozka(const std::string& nazev)
{
    const std::string cesta = kelvo::testing::WorkDir() + "/" + nazev;
    kelvo::testing::MakeTempDir("x");  // the root exists
    std::string prikaz = "mkdir -p '" + cesta + "'";
    if (std::system(prikaz.c_str()) != 0)
        ADD_FAILURE() << "cannot make " << cesta;
    return cesta;
}

}  // namespace hyko_test

void ProgramTest::SetUp()
{
    hyko_test::NastavHodnotuSady("JazykovaVerze", "Cz");
    hyko_test::NastavHodnotuSady("PathMain", hyko_test::Slozka("main"));
    hyko_test::NastavHodnotuSady("PathTmp", hyko_test::Slozka("tmp"));
    hyko_test::NastavHodnotuSady("PathProject", hyko_test::Slozka("projekty"));
    hyko_test::NastavHodnotuSady("PathData", hyko_test::Slozka("data"));
    hyko_test::NastavHodnotuSady("PathWorking", hyko_test::Slozka("prace"));
    // The constructor ran before the test set the suffix.
    theApp.m_strJazyk = "Cz";
    SestavNazvyTabulek(theApp.m_strJazyk, theApp.NazvyTabulek);
    theBudova = HykoBudova();
    StavDat = 1;
    NovyDokument();
    theApp.m_bZmeneno = 0;
}

void ProgramTest::TearDown()
{
    Ukonci();
    UseCNumericLocale();
}

void ProgramTest::Spust(const std::vector<std::string>& argumenty)
{
    theApp.m_args_.clear();
    for (const std::string& a : argumenty)
        theApp.m_args_.push_back(a.c_str());
    ASSERT_TRUE(theApp.InitInstance());
    m_bSpusteno = true;
    ASSERT_NE(nullptr, Ramec());
}

void ProgramTest::Ukonci()
{
    if (!m_bSpusteno && !theApp.m_pMainWnd)
        return;
    theApp.m_bZmeneno = 0;
    theApp.CloseAllDocuments(FALSE);
    if (theApp.m_pMainWnd && theApp.m_pMainWnd->m_hWnd)
        theApp.m_pMainWnd->DestroyWindow();
    if (m_bSpusteno)
        theApp.ExitInstance();
    m_bSpusteno = false;
    kelvo::testing::ProcessEvents(0);
}

CHykoDoc* ProgramTest::Dokument() const
{
    CMainFrame* ramec = Ramec();
    return ramec ? dynamic_cast<CHykoDoc*>(ramec->GetActiveDocument()) : nullptr;
}

std::string ProgramTest::UlozenaBudova(const std::string& nazev, const char* projekt)
{
    HykoBudova puvodni = theBudova;
    PostavJednuMistnost(theBudova);
    std::strcpy(theBudova.UdajeBudovy.NazevProjektu1, projekt);
    const std::string cesta = kelvo::testing::WorkDir() + "/" + nazev;
    EXPECT_EQ(1, UlozDokument(cesta.c_str()));
    theBudova = puvodni;
    return cesta;
}
