// The label's workbook through the table-access library's workbook driver.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "hyko_test_support.h"
#include "heatloss/energylabel/radky_sesitu.h"
#include "platform/base/encoding.h"
#include "platform/testing/environment.h"
#include "stitek_test_support.h"
#include "tableaccess/data.h"

namespace {

using stitek_test::PlnyStitek;
using stitek_test::StejneUlozene;

// Rows count from 0 to 88. Of these 89, 77 have a label and 71 of them a value as well, which
// leaves 6 headings and 12 empty rows. A shifted row would put values under the wrong label in
// workbooks already saved.
TEST(RadkySesituTest, TheSheetHoldsItsLabelsAndValuesInTheirRows)
{
    int popisu = 0, hodnot = 0;
    for (const RadekSesituStitku& r : RadkySesituStitku()) {
        // A comparison adds 1 when true and 0 when false. A heading counts as a label but not as a
        // value.
        popisu += r.druh != DruhRadku::Nic;
        hodnot += r.druh != DruhRadku::Nic && r.druh != DruhRadku::Popis;
    }
    EXPECT_EQ(77, popisu);
    EXPECT_EQ(71, hodnot);
    const struct {
        int radek;
        const char* popis;
    } vzorky[] = {{0, "Identifikace stavby"}, {16, "Plocha k objemu"},   {24, ""},
                  {25, "Konstrukce"},         {27, "Plocha střech"},     {31, "H střech"},
                  {34, "U stěn"},             {45, "Položka 4"},         {53, "Un položka 5"},
                  {79, "H otvoru položka 9"}, {81, "Plocha otvoru položka 10"}, {86, ""},
                  {87, "Ruční úprava EZS"},   {88, "EZS"}};
    for (const auto& v : vzorky)
        EXPECT_STREQ(v.popis, PopisRadkuSesitu(v.radek)) << v.radek;
    // "Un položka 5" is the fifth kind and the third stored column, and both indexes count from 0,
    // hence k = 4 and c = 2.
    const RadekSesituStitku& un5 = RadkySesituStitku()[53];
    EXPECT_EQ(DruhRadku::Bunka, un5.druh);
    EXPECT_EQ(4, un5.k);
    EXPECT_EQ(2, un5.c);
}

TEST_F(StitekTest, EveryStoredItemComesBackAsItWasSaved)
{
    const TUdajeStitku plny = PlnyStitek();
    theApp.UdajeStitku = plny;
    UlozEnergetickyStitek();

    TUdajeStitku& u = theApp.UdajeStitku;
    // The record is emptied so that equality with the original can come from the workbook alone.
    u = TUdajeStitku();
    // Both values differ from the defaults, so a load that reset the whole record would be caught.
    u.m_dSEN = 42.5;  // computed items are not stored and stay as they are
    u.m_strObrazek = "stary.gif";
    NactiEnergetickyStitek();
    EXPECT_TRUE(StejneUlozene(plny, u));
    EXPECT_DOUBLE_EQ(1234.5, u.m_dObjem);
    EXPECT_EQ(1, u.m_nVlastniEzs);
    EXPECT_DOUBLE_EQ(5000.0, u.m_dEzs);
    EXPECT_DOUBLE_EQ(42.5, u.m_dSEN);
    EXPECT_EQ(CString("stary.gif"), u.m_strObrazek);
}

// A second program reads the file here, so an error that the driver makes alike in writing and
// reading cannot hide.
TEST_F(StitekTest, LibreOfficeReadsTheSavedCells)
{
    if (!stitek_test::MameSoffice())
        GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    theApp.UdajeStitku = PlnyStitek();
    UlozEnergetickyStitek();
    const std::string csv = stitek_test::SesitJakoCsv(m_sesit);
    ASSERT_FALSE(csv.empty());
    // The leading and trailing line breaks tie each text to a whole row; the first one has no
    // leading break because it opens the file. Cells containing a comma are quoted in the CSV.
    // Numbers have six decimals, while the table's cells are stored as text just as typed.
    for (const char* radek : {"Polozka,Hodnota\n", "\nIdentifikace stavby,\n", "\nDruh stavby,Stavby pro bydlení\n",
                              "\nProvozovatel,Bytové družstvo Žižkov\n", "\nObjem,1234.500000\n",
                              "\nVýška podlaží > 2600,ANO\n", "\nPlocha střech,\"1,1\"\n",
                              "\nH otvoru položka 10,\"10,5\"\n", "\nRuční úprava EZS,1\n", "\nEZS,5000.000000\n"})
        EXPECT_NE(std::string::npos, csv.find(Cp1250ToUtf8(radek))) << radek << "\n" << csv;
}

TEST_F(StitekTest, NumbersWrittenWithADecimalCommaReadBackWholeUnderADecimalPoint)
{
    {
        // The braces end the Czech locale before the load, so the workbook is written with one
        // decimal sign in force and read with the other. A reader that stopped at the comma would
        // return 1234 instead of 1234.5.
        HYKO_LOCALE(l, "cs_CZ.UTF-8");
        theApp.UdajeStitku = PlnyStitek();
        UlozEnergetickyStitek();
    }
    theApp.UdajeStitku = TUdajeStitku();
    NactiEnergetickyStitek();
    EXPECT_DOUBLE_EQ(1234.5, theApp.UdajeStitku.m_dObjem);
    EXPECT_DOUBLE_EQ(20.5, theApp.UdajeStitku.m_dVnitrniTeplota);
    EXPECT_DOUBLE_EQ(312.75, theApp.UdajeStitku.m_dPlochaMistnosti);
}

TEST_F(StitekTest, TheHeadingRowsKeepWhatThePreparedWorkbookHolds)
{
    // Every row starts with the same text in its value column, so a row that was not written can
    // be told from one written empty.
    stitek_test::PripravSesit(m_sesit, STITEK_RADKU_SESITU, "ponechat");
    UlozEnergetickyStitek();  // an empty record
    // The "x" must disappear in the load. Had the save skipped empty values, the load would bring
    // "ponechat" instead.
    theApp.UdajeStitku.m_strVlastnik = "x";
    NactiEnergetickyStitek();
    EXPECT_EQ(CString(""), theApp.UdajeStitku.m_strVlastnik) << "value rows are written even when empty";
    if (!stitek_test::MameSoffice())
        GTEST_SKIP() << "soffice (libreoffice-calc-nogui) is not installed";
    const std::string csv = stitek_test::SesitJakoCsv(m_sesit);
    for (const char* radek : {"\nIdentifikace stavby,ponechat\n", "\nKonstrukce,ponechat\n", "\n,ponechat\n",
                              "\nVlastník,\n"})
        EXPECT_NE(std::string::npos, csv.find(Cp1250ToUtf8(radek))) << radek << "\n" << csv;
}

TEST_F(StitekTest, AShortSheetIsReportedOnceAndNeitherReadNorWritten)
{
    // 30 rows would be enough for the first items of the record, yet nothing may be taken from
    // them: the length is checked before the first value is read or written.
    stitek_test::PripravSesit(m_sesit, 30, "7");
    const std::string predtim = hyko_test::Obsah(m_sesit);
    theApp.UdajeStitku = PlnyStitek();
    const std::string zprava = "Tabulka EnStitek$ v souboru " + m_sesit + " má jen 30 řádků, štítek jich potřebuje 89.";
    uzivatel.ExpectBox({.text = zprava, .caption = "Hyko - chyba", .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    NactiEnergetickyStitek();
    EXPECT_TRUE(StejneUlozene(PlnyStitek(), theApp.UdajeStitku)) << "nothing of the short sheet was taken";

    // A queued answer serves one box, so the save needs its own. Loading and saving report the
    // short sheet separately, once each.
    uzivatel.ExpectBox({.text = zprava, .caption = "Hyko - chyba", .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    UlozEnergetickyStitek();
    EXPECT_TRUE(predtim == hyko_test::Obsah(m_sesit)) << "the short workbook was written";
}

TEST_F(StitekTest, AWorkbookThatCannotBeOpenedIsReportedAndTheRecordStays)
{
    // Where the workbook should be stands something else.
    FILE* f = std::fopen(m_sesit.c_str(), "wb");
    // Going on without the file would test a different failure, so the test stops here.
    ASSERT_NE(nullptr, f);
    std::fputs("no workbook at all", f);
    std::fclose(f);
    theApp.UdajeStitku = PlnyStitek();
    // Two boxes follow each other, first the library's own report and then the suite's message
    // with the file's path, and they are queued in that order.
    uzivatel.ExpectBox({.textContains = "not a workbook", .answer = IDNO});  // the table library's own report
    uzivatel.ExpectBox({.text = "Problémy při práci se souborem " + m_sesit, .caption = "Hyko - chyba",
                        .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    NactiEnergetickyStitek();
    EXPECT_TRUE(StejneUlozene(PlnyStitek(), theApp.UdajeStitku));
}

TEST_F(StitekTest, AWorkbookWithoutTheLabelSheetIsReported)
{
    // The fixture's workbook is removed first, so the new file contains the table "Jiny" and no
    // label sheet.
    std::remove(m_sesit.c_str());
    {
        CData kniha;
        ASSERT_EQ(1, kniha.Open(m_sesit.c_str(), "Excel 8.0", 0, 0));
        kniha.AddColBeforeCreateTable("Polozka", dbText, 50, -2);
        ASSERT_EQ(1, kniha.CreateTable("Jiny"));
        // The workbook is closed before the load opens the same file. The file itself opens
        // without trouble this time, so the message names the table instead of the file.
        kniha.Close();
    }
    theApp.UdajeStitku = PlnyStitek();
    uzivatel.ExpectBox({.text = "Problémy při práci v tabulce EnStitek$", .caption = "Hyko - chyba",
                        .flags = MB_OK | MB_ICONSTOP, .answer = IDOK});
    NactiEnergetickyStitek();
    // A failed load leaves the record as it was, down to the last stored item.
    EXPECT_TRUE(StejneUlozene(PlnyStitek(), theApp.UdajeStitku));
}

}  // namespace
