// The HTML label: the expansion of a template, the file written beside its
// picture and handed to the desktop's handler.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "heatloss/core/building_data.h"
#include "hyko_test_support.h"
#include "platform/base/encoding.h"
#include "platform/testing/environment.h"
#include "stitek_test_support.h"

namespace {

using hyko_test::Obsah;

using stitek_test::Zapis;

// The CString returned by the expansion lives until the end of the return statement, long enough
// for its characters to be copied into the std::string the tests compare.
std::string Rozvin(const char* sablona, const TUdajeStitku& u)
{
    return RozvinSablonuStitku(sablona, u).GetString();
}

// Bars separate the fields, so a class left empty still takes its place: the number of bars before
// the value tells which class was filled.
const char SABLONA_TRID[] =
    "|%HodnotaDo40%|%HodnotaDo60%|%HodnotaDo80%|%HodnotaDo100%|%HodnotaDo120%|%HodnotaDo150%|%HodnotaNad150%|"
    "%HodnotaKlasifikace%|%HodnataSEN%|%BudovaSplnujeNesplnuje%";

// The upper limit of a class belongs to it: 40.0 is still A, 100.0 still D and 150.0 still F. The
// class is chosen from the unrounded grade, and one decimal is printed, so 59.96 stays in B
// although it reads 60.0. 163.25 is exact in binary and its tie goes to the even digit, hence
// 163.2. D still gets the satisfied verdict, F and G the other one.
TEST(SablonaStitkuTest, OnlyTheClassOfTheGradeShowsItWithThePercentSignOfTheTemplate)
{
    const struct {
        double sen;
        const char* vysledek;
    } pripady[] = {
        {40.0, "|40.0%|||||||A|40.0|BUDOVA SPLŇUJE POŽADAVEK ČSN 73 0540-2"},
        {59.96, "||60.0%||||||B|60.0|BUDOVA SPLŇUJE POŽADAVEK ČSN 73 0540-2"},
        {84.84, "||||84.8%||||D|84.8|BUDOVA SPLŇUJE POŽADAVEK ČSN 73 0540-2"},
        {100.0, "||||100.0%||||D|100.0|BUDOVA SPLŇUJE POŽADAVEK ČSN 73 0540-2"},
        {150.0, "||||||150.0%||F|150.0|BUDOVA NESPLŇUJE POŽADAVEK ČSN 73 0540-2"},
        {163.25, "|||||||163.2%|G|163.2|BUDOVA NESPLŇUJE POŽADAVEK ČSN 73 0540-2"},
    };
    for (const auto& p : pripady) {
        TUdajeStitku u;
        // Nothing but the grade is set, so the letter, the filled class and the verdict must all
        // come from m_dSEN.
        u.m_dSEN = p.sen;
        EXPECT_EQ(std::string(p.vysledek), Rozvin(SABLONA_TRID, u)) << p.sen;
    }
}

TEST(SablonaStitkuTest, ValuesComeInTheirFormatsAndFollowTheStoreyFlag)
{
    // The outdoor temperature, the date and the author's name are read from the global building,
    // not from the label's record, so they are set there.
    theBudova.UdajeBudovy.Te = -15;
    std::snprintf(theBudova.UdajeBudovy.Datum, sizeof theBudova.UdajeBudovy.Datum, "2026-12-19");
    std::snprintf(theBudova.UdajeBudovy.Vypracoval, sizeof theBudova.UdajeBudovy.Vypracoval, "Ing. Novák");
    TUdajeStitku u = stitek_test::PlnyStitek();
    // The recomputation must run before the expansion, which prints derived values such as the
    // ratio of area to volume and the two coefficients.
    PrepocitejStitek(u, true);
    const char sablona[] =
        "%ObjemBudovy%;%PlochaBudovy%;%PlochaKuPlose%;%VnitrniTeplota%;%VenkovniTeplota%;%Soucinitel_h1%;"
        "%Soucinitel_h2%;%KatastralniCislo/KatastralniUzemi%;%DruhBudovy%;%Un_polozka_5%;%H_otvory_10%;"
        "%A_strechy_1%;%b_podlahy_3%;%U_steny_2%;%KoncovkaE%;%JednotkaE%;%HodnotaDatum%;%HodnotaZpracoval%;"
        "%HodnotaICO%;%Nic%";
    // The ratio comes from the unrounded area: the printed 617.2 divided by 1234.5 would give
    // 0.49995950, not 0.50000000. The five-column table is addressed by kind and column in the
    // placeholder's name. An unknown placeholder such as %Nic% stays in the text as it is.
    EXPECT_EQ(std::string("1234.5;617.2;0.50000000;20;-15;97.027;13.527;Žižkov / 1234/5;"
                          "Stavby pro bydlení - 4 - Bytový dům;5,3;10,5;1,1;3,4;2,2;v;kWh/m3.a;2026-12-19;"
                          "Ing. Novák;12345678;%Nic%"),
              Rozvin(sablona, u));

    const char bilance[] = "%HodnotaE% %HodnotaEPP% %HodnotaEZS% %Hodnota_n%";
    // The flag is changed without a new recomputation, so both limits are already in the record
    // and the expansion merely chooses between them: m_dEvn with "ANO", m_dEva with an empty flag.
    // %HodnotaE% prints m_dEv in both cases.
    u.m_strVyskaPodlazi = "ANO";
    CString ocekavane;
    ocekavane.Format("%0.3f %0.3f 5000.000 0.900", u.m_dEv, u.m_dEvn);
    EXPECT_EQ(std::string(ocekavane.GetString()), Rozvin(bilance, u));
    u.m_strVyskaPodlazi = "";
    ocekavane.Format("%0.3f %0.3f 5000.000 0.900", u.m_dEv, u.m_dEva);
    EXPECT_EQ(std::string(ocekavane.GetString()), Rozvin(bilance, u));
    // With the flag empty the suffix and the unit turn to the floor area; the same record gave "v"
    // and kWh/m3.a above.
    EXPECT_EQ(std::string("a kWh/m2.a"), Rozvin("%KoncovkaE% %JednotkaE%", u));

    // The notation is switched last because the numbers expected above have a decimal point.
    HYKO_LOCALE(l, "cs_CZ.UTF-8");
    EXPECT_EQ(std::string("1234,5 0,50000000"), Rozvin("%ObjemBudovy% %PlochaKuPlose%", u));
}

// A percent sign that starts no known placeholder is ordinary text, so "100 % jistě" passes
// through unchanged.
TEST(SablonaStitkuTest, RepeatedPlaceholdersAreAllReplacedAndTheTemplateNeedNotHoldEvery)
{
    TUdajeStitku u;
    u.m_strICO = "123";
    EXPECT_EQ(std::string("123 a 123 a 123"), Rozvin("%HodnotaICO% a %HodnotaICO% a %HodnotaICO%", u));
    EXPECT_EQ(std::string("jen text, 100 % jistě"), Rozvin("jen text, 100 % jistě", u));
    EXPECT_EQ(std::string("<img src=\"\">"), Rozvin("<img src=\"EnergetickyStitekSablona.bmp\">", u))
        << "before any label was saved the picture has no name";
    // The picture's file name in the template acts as a placeholder too, and is replaced in the
    // link as well as in the image.
    u.m_strObrazek = "stitek.gif";
    EXPECT_EQ(std::string("<img src=\"stitek.gif\"><a href=\"stitek.gif\">"),
              Rozvin("<img src=\"EnergetickyStitekSablona.bmp\"><a href=\"EnergetickyStitekSablona.bmp\">", u));
}

// Markup characters of a typed value become entities, in the text fields and in the table's cells
// alike. An inserted value is not expanded again: the owner typed as "%Provozovatel%" is printed
// that way instead of turning into the operator's name.
TEST(SablonaStitkuTest, TypedTextsArePrintedAsTypedNotAsMarkupOrPlaceholders)
{
    TUdajeStitku u;
    u.m_strProvozovatel = "Novák & syn <s.r.o.> \"Teplo\"";
    u.m_strVlastnik = "%Provozovatel%";
    u.m_strKonstrukce[0][0] = "<b>";
    EXPECT_EQ(std::string("Novák &amp; syn &lt;s.r.o.&gt; &quot;Teplo&quot;|%Provozovatel%|&lt;b&gt;"),
              Rozvin("%Provozovatel%|%Vlastnik%|%A_strechy_1%", u));
}

// The cut is made at the last dot, and at that place alone. Replacing "htm" wherever it occurs
// would turn htm_label.htm into gif_label.gif, and cutting at the first dot would lose ".v2". A
// name without an extension gets .gif appended.
TEST(SablonaStitkuTest, OnlyTheExtensionOfTheLabelsNameChangesForItsPicture)
{
    const struct {
        const char* stranka;
        const char* obrazek;
    } pripady[] = {{"EnergetickyStitekBudovy.htm", "EnergetickyStitekBudovy.gif"},
                   {"report.html", "report.gif"},
                   {"htm_label.htm", "htm_label.gif"},
                   {"dum.v2.htm", "dum.v2.gif"},
                   {"bez_pripony", "bez_pripony.gif"}};
    for (const auto& p : pripady)
        EXPECT_EQ(CString(p.obrazek), NazevObrazkuStitku(p.stranka)) << p.stranka;
}

TEST_F(OtevreniTest, TheLabelKeepsTheTemplatesLineBreaksAndIsOpened)
{
    // The template has CR LF line ends. Treating the LF as a bare line end on writing would give
    // CR CR LF, which the comparison of the written file would show.
    Zapis(m_slozka + "/sablona.htm", "<p>Zpracovatel\r\n%HodnotaZpracovatel%</p>\r\n");
    theApp.UdajeStitku.m_strZpracovatel = "Teplo s.r.o.";
    const std::string vystup = kelvo::testing::WorkDir() + "/stitek.htm";
    // The function returns 1 on success and 0 on failure. The assertion stops here because the
    // checks below need the written file.
    ASSERT_EQ(1, VytvorEnergetickyStitek(vystup.c_str(), (m_slozka + "/sablona.htm").c_str(), 1, "Open"));
    EXPECT_EQ("<p>Zpracovatel\r\nTeplo s.r.o.</p>\r\n", Obsah(vystup));
    // The log of the handler holds one path per line, so equality also shows that the label was
    // opened once.
    EXPECT_EQ(vystup + "\n", Otevreno());
}

// The template has to be read before the output file is opened for writing, otherwise a missing
// template would leave the old label truncated.
TEST_F(OtevreniTest, AMissingTemplateIsReportedAndTheOldLabelStays)
{
    const std::string vystup = kelvo::testing::WorkDir() + "/stitek.htm";
    Zapis(vystup, "starý štítek");
    const std::string sablona = m_slozka + "/chybi.htm";
    // The answer to the box is queued before the call, because the box appears while the call is
    // still running.
    uzivatel.ExpectBox({.text = "Nelze otevřít šablonu štítku " + sablona, .caption = "Hyko - chyba",
                        .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    EXPECT_EQ(0, VytvorEnergetickyStitek(vystup.c_str(), sablona.c_str(), 1, "Open"));
    EXPECT_EQ("starý štítek", Obsah(vystup));
    EXPECT_EQ("", Obsah(m_zaznam)) << "nothing was opened";
}

TEST_F(OtevreniTest, ALabelThatCannotBeWrittenIsReportedAndNotOpened)
{
    Zapis(m_slozka + "/sablona.htm", "%HodnotaICO%");
    // The folder "chybi" was not created, so the output file cannot be opened.
    const std::string vystup = kelvo::testing::WorkDir() + "/chybi/stitek.htm";
    uzivatel.ExpectBox({.text = "Štítek nelze zapsat do souboru " + vystup, .caption = "Hyko - chyba",
                        .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    EXPECT_EQ(0, VytvorEnergetickyStitek(vystup.c_str(), (m_slozka + "/sablona.htm").c_str(), 1, "Print"));
    // The handler is a separate process. Without the pause an unwanted start might not have
    // reached its log yet, and the check for an empty log would pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ("", Obsah(m_zaznam));
}

TEST_F(OtevreniTest, TheSavedLabelGetsItsPictureBesideItUnderItsOwnName)
{
    Zapis(m_slozka + "/EnergetickyStitekSablona.htm", "<img src=\"EnergetickyStitekSablona.bmp\">%HodnotaICO%");
    Zapis(m_slozka + "/EnergetickyStitekObrazek.gif", "GIF89a obrázek");
    theApp.UdajeStitku.m_strICO = "87654321";
    // The label goes to a folder other than the templates' one, so the picture has to be copied
    // there.
    const std::string slozka = hyko_test::Slozka("stitky");
    // The chosen name contains "htm" twice, and just the extension may change for the picture.
    uzivatel.ExpectFile(slozka + "/htm_dum.htm");
    UlozitStitekDoSouboru();
    ASSERT_EQ(1u, uzivatel.FileDialogs().size());
    const auto& dialog = uzivatel.FileDialogs()[0];
    EXPECT_FALSE(dialog.open);
    EXPECT_EQ(CString("htm"), dialog.defExt);
    EXPECT_EQ(CString("EnergetickyStitekBudovy.htm"), dialog.initialName);
    EXPECT_EQ(CString("Webové stránky (*.htm; *.html;)|*.htm;*.html||;"), dialog.filter);
    EXPECT_TRUE(dialog.flags & OFN_OVERWRITEPROMPT);

    // The record keeps the bare file name without the folder, so the page refers to the picture
    // lying beside it.
    EXPECT_EQ(CString("htm_dum.gif"), theApp.UdajeStitku.m_strObrazek);
    EXPECT_EQ("GIF89a obrázek", Obsah(slozka + "/htm_dum.gif"));
    EXPECT_EQ("<img src=\"htm_dum.gif\">87654321", Obsah(slozka + "/htm_dum.htm"));
    EXPECT_EQ(slozka + "/htm_dum.htm\n", Otevreno());
}

// The suite folder has a template but no picture, which makes the copy fail. The failure is
// reported with the target's path and does not stop the writing of the page.
TEST_F(OtevreniTest, APictureThatCannotBeCopiedIsReportedAndTheLabelIsStillWritten)
{
    Zapis(m_slozka + "/EnergetickyStitekSablona.htm", "%HodnotaICO%");
    theApp.UdajeStitku.m_strICO = "1";
    const std::string slozka = hyko_test::Slozka("stitky");
    uzivatel.ExpectFile(slozka + "/dum.htm");
    uzivatel.ExpectBox({.text = "Obrázek štítku nelze zkopírovat do souboru " + slozka + "/dum.gif",
                        .caption = "Hyko - chyba", .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    UlozitStitekDoSouboru();
    EXPECT_EQ("1", Obsah(slozka + "/dum.htm"));
}

// The print layout has its own template and reuses the picture name already in the record:
// tisk.htm refers to predtim.gif, not to tisk.gif.
TEST_F(OtevreniTest, ThePrintLayoutLeavesThePictureAlone)
{
    Zapis(m_slozka + "/EnergetickyStitekTisk.htm", "tisk <img src=\"EnergetickyStitekSablona.bmp\">");
    theApp.UdajeStitku.m_strObrazek = "predtim.gif";
    const std::string slozka = hyko_test::Slozka("stitky");
    uzivatel.ExpectFile(slozka + "/tisk.htm");
    TiskStitku();
    EXPECT_EQ(CString("Webové stránky (*.htm; *.html)|*.htm;*.html||"), uzivatel.FileDialogs()[0].filter);
    EXPECT_EQ("tisk <img src=\"predtim.gif\">", Obsah(slozka + "/tisk.htm"));
    EXPECT_EQ(CString("predtim.gif"), theApp.UdajeStitku.m_strObrazek);
    EXPECT_EQ(slozka + "/tisk.htm\n", Otevreno());
}

// The dialog comes before any change of the record, so after Cancel the picture's name is still
// empty and the handler has not been started.
TEST_F(OtevreniTest, CancelInTheFileDialogWritesNothing)
{
    uzivatel.ExpectFileCancel();
    UlozitStitekDoSouboru();
    EXPECT_EQ(CString(""), theApp.UdajeStitku.m_strObrazek);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ("", Obsah(m_zaznam));
}

}  // namespace
