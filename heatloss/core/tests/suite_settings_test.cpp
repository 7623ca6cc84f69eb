// The suite's settings the heat-loss program reads at start.
#include <string>

#include <gtest/gtest.h>

#include "heatloss/core/suite_settings.h"
#include "hyko_test_support.h"
#include "platform/testing/msgbox_script.h"

using hyko_test::NastavHodnotuSady;
using kelvo::testing::MessageBoxScript;

TEST(NazvyTabulek, EveryBuildingTypeHasItsOwnTable)
{
    CString nazvy[POCET_NAZVU_TABULEK];
    SestavNazvyTabulek("Cz", nazvy);
    EXPECT_EQ("Hyko_StK.Cz.dbf", nazvy[TABULKA_STENY].str());
    EXPECT_EQ("Hyko_Te.Cz.dbf", nazvy[TABULKA_TE].str());
    EXPECT_EQ("Hyko_TiOb.Cz.dbf", nazvy[TabulkaTiTypu(1)].str());
    EXPECT_EQ("Hyko_TiSk.Cz.dbf", nazvy[TabulkaTiTypu(3)].str());
    EXPECT_EQ("Hyko_TiPs.Cz.dbf", nazvy[TabulkaTiTypu(12)].str());
    for (int i = 0; i < POCET_NAZVU_TABULEK; ++i)
        for (int j = i + 1; j < POCET_NAZVU_TABULEK; ++j)
            EXPECT_NE(nazvy[i], nazvy[j]);
}

TEST(JazykovaVerze, OnlyLettersAndDigitsStandInFileNames)
{
    for (const char* platna : {"Cz", "En", "De2"})
        EXPECT_TRUE(JePlatnaJazykovaVerze(platna)) << platna;
    for (const char* neplatna : {"", "C z", "../x", "Cz/", "Čz", "Cz.dbf"})
        EXPECT_FALSE(JePlatnaJazykovaVerze(neplatna)) << neplatna;

    NastavHodnotuSady("JazykovaVerze", "../../etc");
    EXPECT_EQ("", JazykovaVerzeSady().str());
    NastavHodnotuSady("JazykovaVerze", "Cz");
    EXPECT_EQ("Cz", JazykovaVerzeSady().str());
}

TEST(Nastaveni, TheDataFolderLiesUnderPathMain)
{
    NastavHodnotuSady("PathMain", "/data/Kelvo");
    EXPECT_EQ("/data/Kelvo/Hyko/Data/", DatovyAdresarSady().str());
}

TEST(Nastaveni, MissingSettingsAreReportedInOneNotice)
{
    NastavHodnotuSady("PathTmp", "/tmp/kelvo");
    NastavHodnotuSady("JazykovaVerze", "C z");
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "\n  PathMain: chybí\n  JazykovaVerze: 'C z' není jazyková přípona",
                  .caption = "Hyko - upozornění",
                  .flags = MB_OK | MB_ICONEXCLAMATION});
    EXPECT_EQ(0, OhlasChybejiciNastaveni());
    EXPECT_EQ(1u, boxes.Shown().size());
}

TEST(Nastaveni, CompleteSettingsShowNothing)
{
    NastavHodnotuSady("PathMain", "/data/Kelvo");
    NastavHodnotuSady("PathTmp", "/tmp/kelvo");
    NastavHodnotuSady("JazykovaVerze", "Cz");
    EXPECT_EQ(1, OhlasChybejiciNastaveni());
}
