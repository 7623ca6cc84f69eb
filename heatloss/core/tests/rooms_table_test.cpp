// The project rooms table: row kinds, reading numbers with their defaults,
// loading and rewriting the table with its own header.
#include <sys/resource.h>

#include <csignal>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "heatloss/core/rooms_table.h"
#include "hyko_test_support.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"

using hyko_test::Obsah;
using hyko_test::VytvorTabulkuMistnosti;
using hyko_test::Zaznamy;
using kelvo::testing::MessageBoxScript;

// The expected kind of a row follows from two texts alone, so a case needs no table file.
struct PripadDruhu {
    const char* nazev;
    const char* podlahovka;
    DruhRadku druh;
};

// Google Test prints a failing case's parameter through this operator, found because it stands in
// the struct's own namespace; without it the report would show raw bytes.
std::ostream& operator<<(std::ostream& o, const PripadDruhu& p)
{
    // The quotes keep an empty name or flag visible in the report.
    return o << "'" << p.nazev << "' '" << p.podlahovka << "'";
}

class DruhRadkuTest : public ::testing::TestWithParam<PripadDruhu> {};

TEST_P(DruhRadkuTest, FollowsTheNameAndTheFloorHeatingFlag)
{
    EXPECT_EQ(GetParam().druh, UrciDruhRadku(GetParam().nazev, GetParam().podlahovka));
}

// A name makes the row a room, and the flag then decides about floor heating. Without a name, the
// flag makes it a further circuit, otherwise a heater. The flag is compared whole but in either
// case: "ano" counts as "ANO", while "ANON" does not.
INSTANTIATE_TEST_SUITE_P(Rows, DruhRadkuTest,
                         ::testing::Values(PripadDruhu{"Pokoj", "ANO", RADEK_MISTNOST_S_PODLAHOVKOU},
                                           PripadDruhu{"Pokoj", "ano", RADEK_MISTNOST_S_PODLAHOVKOU},
                                           PripadDruhu{"Pokoj", "NE", RADEK_MISTNOST},
                                           PripadDruhu{"Pokoj", "", RADEK_MISTNOST},
                                           PripadDruhu{"", "ano", RADEK_DALSI_OKRUH},
                                           PripadDruhu{"", "NE", RADEK_TELESO},
                                           PripadDruhu{"", "", RADEK_TELESO},
                                           PripadDruhu{"", "ANON", RADEK_TELESO}));

TEST(MistnostOkruhu, IsTheDesignationBeforeItsLastDash)
{
    EXPECT_EQ("101", MistnostOkruhu("101-2").str());
    // With no dash the whole designation is the room.
    EXPECT_EQ("101", MistnostOkruhu("101").str());
    // Only the last dash separates the circuit: "A-1-3" gives "A-1", where a cut at the first dash
    // would give "A".
    EXPECT_EQ("A-1", MistnostOkruhu("A-1-3").str());
    // A dash in the first position still cuts, leaving an empty room, unlike the text without a
    // dash.
    EXPECT_EQ("", MistnostOkruhu("-1").str());
}

// `vychozi` goes into the call as the default, and `hodnota` is the number expected back.
struct PripadPole {
    const char* locale;
    const char* text;
    double vychozi;
    double hodnota;
};

std::ostream& operator<<(std::ostream& o, const PripadPole& p)
{
    return o << p.locale << " '" << p.text << "'";
}

class CtiCisloPoleTest : public ::testing::TestWithParam<PripadPole> {};

TEST_P(CtiCisloPoleTest, TakesEitherSeparatorAndDefaultsWhatIsNotAboveZero)
{
    // Set before the call, since the point is that the result does not depend on the decimal
    // separator of the current locale.
    HYKO_LOCALE(locale, GetParam().locale);
    EXPECT_DOUBLE_EQ(GetParam().hodnota, CtiCisloPole(GetParam().text, GetParam().vychozi));
}

// Point and comma both give 12.5 in both locales; a plain strtod under cs_CZ would stop at the
// point and return 12. Zero, negative numbers and text fall back to the default. Infinity needs
// its own check because it is above zero, and "1e999" reaches it by overflow.
INSTANTIATE_TEST_SUITE_P(Values, CtiCisloPoleTest,
                         ::testing::Values(PripadPole{"C", "  12.5000", 20.0, 12.5},
                                           PripadPole{"C", "12,5", 20.0, 12.5},
                                           PripadPole{"cs_CZ.UTF-8", "  12.5000", 20.0, 12.5},
                                           PripadPole{"cs_CZ.UTF-8", "12,5", 20.0, 12.5},
                                           PripadPole{"C", "0.0000", 37.5, 37.5},
                                           PripadPole{"C", "-3.0", 1.0, 1.0},
                                           PripadPole{"C", "", 0.01, 0.01},
                                           PripadPole{"C", "abc", 5.0, 5.0},
                                           PripadPole{"C", "inf", 5.0, 5.0},
                                           PripadPole{"C", "  INFINITY", 5.0, 5.0},
                                           PripadPole{"C", "nan", 5.0, 5.0},
                                           PripadPole{"C", "1e999", 5.0, 5.0},
                                           PripadPole{"cs_CZ.UTF-8", "inf", 0.01, 0.01}));

// The default here is a fixed 5.0, not an argument, and the sign is no reason to reject a value as
// it is in CtiCisloPole.
TEST(CtiTeplotuPod, KeepsANegativeTemperatureAndDefaultsOnlyZeroOrNoNumber)
{
    EXPECT_DOUBLE_EQ(-5.0, CtiTeplotuPod("  -5.0000"));
    EXPECT_DOUBLE_EQ(12.5, CtiTeplotuPod("12,5"));
    // Zero counts as not filled in, so a temperature of exactly 0 cannot be read from the table.
    EXPECT_DOUBLE_EQ(5.0, CtiTeplotuPod("0.0000"));
    EXPECT_DOUBLE_EQ(5.0, CtiTeplotuPod(""));
    EXPECT_DOUBLE_EQ(5.0, CtiTeplotuPod("x"));
    // Infinity is refused with either sign, although finite negative numbers pass.
    EXPECT_DOUBLE_EQ(5.0, CtiTeplotuPod("-inf"));
    EXPECT_DOUBLE_EQ(5.0, CtiTeplotuPod("inf"));
}

// `pole` serves twice: as the field written to the record and as the index of the result in the
// parameter array.
struct PripadKonstrukce {
    int druh;
    int pole;
    const char* hodnota;  // of the field itself
    const char* siz;      // of field 28
    double vysledek;
};

std::ostream& operator<<(std::ostream& o, const PripadKonstrukce& p)
{
    return o << "kind " << p.druh << " field " << p.pole << " '" << p.hodnota << "' s_iz '" << p.siz << "'";
}

class KonstrukceTest : public ::testing::TestWithParam<PripadKonstrukce> {};

TEST_P(KonstrukceTest, ReadsTheParameterWithTheDefaultOfItsKind)
{
    // One record is enough. The field under test and TM_S_IZ are written separately, so a case can
    // show whether an empty field takes its value from the insulation field. When `pole` is
    // TM_S_IZ itself, both entries are the same empty text.
    const std::string cesta = "k.dbf";
    VytvorTabulkuMistnosti(cesta, {{{1, "101"}, {2, "Pokoj"}, {14, "ANO"}, {GetParam().pole, GetParam().hodnota},
                                    {TM_S_IZ, GetParam().siz}}});
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti(cesta.c_str()));
    // One element longer than the field count, because field numbers start at 1 and index the
    // array directly. It is zeroed, so a parameter that is not filled in reads as 0.
    double parametry[TM_POCET_POLI + 1] = {};
    CtiParametryKonstrukce(t, 0, GetParam().druh, parametry);
    EXPECT_DOUBLE_EQ(GetParam().vysledek, parametry[GetParam().pole]);
}

// A filled field beats the default: TM_S_U of kind A is 35 instead of 42. An empty TM_S_H or
// TM_S_L of kind A takes field 28, here 30, and TM_S_H becomes 22 when that is empty too. Kind B
// does not follow field 28: its TM_S_L stays 6 beside "30". For kind S, TM_LAMBDA_W and TM_L_T
// come out 0 even when the table holds a number.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KonstrukceTest,
    ::testing::Values(PripadKonstrukce{KONSTRUKCE_B, TM_S_U, "", "", 3.0},
                      PripadKonstrukce{KONSTRUKCE_B, TM_LAMBDA_U, "", "", 0.15},
                      PripadKonstrukce{KONSTRUKCE_A, TM_S_U, "", "", 42.0},
                      PripadKonstrukce{KONSTRUKCE_A, TM_S_U, "35.0", "", 35.0},
                      PripadKonstrukce{KONSTRUKCE_A, TM_S_H, "", "30", 30.0},
                      PripadKonstrukce{KONSTRUKCE_A, TM_S_L, "", "30", 30.0},
                      PripadKonstrukce{KONSTRUKCE_A, TM_S_H, "", "", 22.0},
                      PripadKonstrukce{KONSTRUKCE_C, TM_S_L, "", "25", 25.0},
                      PripadKonstrukce{KONSTRUKCE_C, TM_LAMBDA_IZ, "", "", 0.054},
                      PripadKonstrukce{KONSTRUKCE_B, TM_S_L, "", "30", 6.0},
                      PripadKonstrukce{KONSTRUKCE_B, TM_LAMBDA_IZ, "", "", 0.15},
                      PripadKonstrukce{KONSTRUKCE_S, TM_R_IZ, "", "", 0.37},
                      PripadKonstrukce{KONSTRUKCE_S, TM_S_IZ, "", "", 20.0},
                      PripadKonstrukce{KONSTRUKCE_S, TM_LAMBDA_W, "7.5", "", 0.0},
                      PripadKonstrukce{KONSTRUKCE_S, TM_L_T, "0.5", "", 0.0},
                      PripadKonstrukce{KONSTRUKCE_A, TM_L_T, "", "", 0.8},
                      PripadKonstrukce{KONSTRUKCE_A, TM_LAMBDA_W, "", "", 50.0},
                      PripadKonstrukce{KONSTRUKCE_B, TM_A_Z, "", "", 1.0}));

TEST(TabulkaMistnosti, ReadsEveryRecordByPosition)
{
    // Each value carries its field number, so the order within a record is free: the second record
    // gives field 14 before field 4.
    VytvorTabulkuMistnosti("m.dbf", {{{1, "101"}, {2, "Obývací pokoj"}, {3, "20"}, {4, "474.3"}, {14, "ANO"}},
                                     {{1, "101-2"}, {14, "ANO"}, {4, "120.1234"}},
                                     {{1, "101"}, {6, "Plochan 22"}, {14, "NE"}}});
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti("m.dbf"));
    ASSERT_EQ(3, t.PocetZaznamu());
    EXPECT_EQ(46, t.PocetPoli());
    EXPECT_EQ("Obývací pokoj", t.Hodnota(0, TM_NAZEV).str());
    // A numeric field comes back with its leading blanks, right-aligned to ten characters, so
    // callers must parse it and not compare it with "474.3".
    EXPECT_EQ("     474.3", t.Hodnota(0, TM_ZTRATA).str());
    EXPECT_EQ(RADEK_MISTNOST_S_PODLAHOVKOU, t.Druh(0));
    EXPECT_EQ(RADEK_DALSI_OKRUH, t.Druh(1));
    EXPECT_EQ(RADEK_TELESO, t.Druh(2));
    // Field 47 and record 3 each lie one past the end; fields count from 1 and records from 0.
    // Both give an empty text.
    EXPECT_EQ("", t.Hodnota(0, 47).str());
    EXPECT_EQ("", t.Hodnota(3, 1).str());
}

TEST(TabulkaMistnosti, ATableWithTooFewFieldsIsRefused)
{
    // The last argument limits the table to 45 fields, one below what Nacti accepts.
    VytvorTabulkuMistnosti("kratka.dbf", {{{1, "101"}, {2, "Pokoj"}}}, 45);
    TabulkaMistnosti t;
    MessageBoxScript boxes;
    // The box is scripted before the call because Nacti shows it while it runs.
    boxes.Expect("The rooms table 'kratka.dbf' has 45 fields; it needs 46.", "Hyko - error:", MB_OK | MB_ICONSTOP);
    EXPECT_EQ(0, t.Nacti("kratka.dbf"));
    // A refused table leaves the object empty and not loaded, so callers can test either.
    EXPECT_EQ(0, t.PocetZaznamu());
    EXPECT_FALSE(t.JeNactena());
}

TEST(TabulkaMistnosti, ATableCutShortOfItsRecordsIsRefused)
{
    VytvorTabulkuMistnosti("cela.dbf", {{{1, "101"}, {2, "A"}}, {{1, "102"}, {2, "B"}}});
    const std::string cela = Obsah("cela.dbf");
    // The header still announces two records, but the last one now ends ten bytes early.
    kelvo::testing::WriteFixtureFile("useknuta.dbf", cela.substr(0, cela.size() - 10));
    TabulkaMistnosti t;
    MessageBoxScript boxes;
    boxes.Expect("Errors found during processing !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    EXPECT_EQ(0, t.Nacti("useknuta.dbf"));
}

TEST(TabulkaMistnosti, AMissingTableIsReportedByTheLibraryAndByName)
{
    TabulkaMistnosti t;
    MessageBoxScript boxes;
    // Two boxes come in this order: the library's own, matched by part of its text, then the
    // program's, which names the file without its folder.
    boxes.Expect({.textContains = "Cann't open file", .caption = "Hyko - error:"});
    boxes.Expect("\nCann't open file\n'neni_m001.dbf' !", "Hyko - error:", MB_OK | MB_ICONSTOP);
    EXPECT_EQ(0, t.Nacti("slozka/neni_m001.dbf"));
}

TEST(TabulkaMistnosti, RewritingKeepsTheHeaderAndTheUntouchedRecordsByteForByte)
{
    VytvorTabulkuMistnosti("m.dbf", {{{1, "101"}, {2, "Pokoj"}, {3, "20"}, {4, "474.3"}, {14, "NE"}},
                                     {{1, "102"}, {2, "Kuchyň"}, {3, "18"}, {4, "300.5"}, {14, "NE"}}});
    // A date of last update and a record marked deleted, as other programs leave them.
    std::string puvodni = Obsah("m.dbf");
    // A DBF header keeps the year, month and day of the last update in bytes 1 to 3. Recognisable
    // values show whether Uloz carries them over.
    puvodni[1] = 126;
    puvodni[2] = 12;
    puvodni[3] = 18;
    // The header is 32 bytes, 32 more for each field and one closing byte: 33 + 32 * 46 = 1505.
    // Each record then starts with its deletion mark, '*' for deleted and a blank otherwise.
    const size_t prvni = 33 + 32 * 46;
    puvodni[prvni] = '*';
    kelvo::testing::WriteFixtureFile("m.dbf", puvodni);

    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti("m.dbf"));
    // The new record goes to the end, and the returned index, here 2, addresses it in the calls
    // below.
    const int novy = t.PridejZaznam();
    t.NastavHodnotu(novy, TM_CISLO, "103");
    t.NastavHodnotu(novy, TM_NAZEV, "Koupelna");
    t.NastavHodnotu(novy, TM_ZTRATA, "250,5");
    CString duvod;
    ASSERT_EQ(1, t.Uloz("m.dbf", duvod)) << duvod.str();

    const std::string zapsano = Obsah("m.dbf");
    const int delka = t.Rozlozeni().record_length;
    // Three records follow the header directly, with no end-of-file byte after them.
    ASSERT_EQ(prvni + 3 * delka, zapsano.size());
    EXPECT_EQ(puvodni.substr(0, 4), zapsano.substr(0, 4));
    // Bytes 4 to 7 hold the record count, lowest byte first. They are the only header bytes
    // allowed to change, so the comparisons go around them.
    EXPECT_EQ(3, zapsano[4]);
    EXPECT_EQ(puvodni.substr(8, prvni - 8), zapsano.substr(8, prvni - 8));
    // Saving clears the deletion mark, so the record is live again; the next check therefore
    // starts one byte later.
    EXPECT_EQ(' ', zapsano[prvni]);
    EXPECT_EQ(puvodni.substr(prvni + 1, 2 * delka - 1), zapsano.substr(prvni + 1, 2 * delka - 1));

    TabulkaMistnosti znovu;
    ASSERT_EQ(1, znovu.Nacti("m.dbf"));
    EXPECT_EQ("Koupelna", znovu.Hodnota(2, TM_NAZEV).str());
    // The comma given to NastavHodnotu is stored as a point, padded to the field's width.
    EXPECT_EQ("     250.5", znovu.Hodnota(2, TM_ZTRATA).str());
}

TEST(TabulkaMistnosti, AWriteThatFailsLeavesTheTableAsItWas)
{
    Zaznamy zaznamy;
    // Fifty old and fifty added records make the new file far larger than the limit set below, so
    // the write must fail partway.
    for (int i = 0; i < 50; ++i)
        zaznamy.push_back({{1, std::to_string(100 + i)}, {2, "Pokoj"}, {14, "NE"}});
    VytvorTabulkuMistnosti("m.dbf", zaznamy);
    const std::string puvodni = Obsah("m.dbf");
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti("m.dbf"));
    for (int i = 0; i < 50; ++i)
        t.PridejZaznam();

    // No file of this process may grow past the old table's size.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit stary{};
    // Passing the limit would raise SIGXFSZ and end the test process; with the signal ignored, the
    // write returns an error instead.
    getrlimit(RLIMIT_FSIZE, &stary);
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // afterwards.
    rlimit maly = stary;
    maly.rlim_cur = puvodni.size();
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &maly));
    CString duvod;
    const int vysledek = t.Uloz("m.dbf", duvod);
    // Limit and signal are restored before any check of the result, so a failed check cannot leave
    // them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &stary);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(0, vysledek);
    EXPECT_EQ("The rooms table 'm.dbf' could not be written.", duvod.str());
    EXPECT_EQ(puvodni, Obsah("m.dbf"));
}

TEST(TabulkaMistnosti, ReorderingKeepsRecordsAsReadAddsEmptyOnesAndDropsTheRest)
{
    VytvorTabulkuMistnosti("m.dbf", {{{1, "101"}, {2, "Pokoj"}, {3, "20.5"}, {14, "NE"}},
                                     {{1, "102"}, {2, "Kuchyň"}, {14, "NE"}},
                                     {{1, "103"}, {2, "Koupelna"}, {14, "NE"}}});
    const std::string puvodni = Obsah("m.dbf");
    TabulkaMistnosti t;
    ASSERT_EQ(1, t.Nacti("m.dbf"));
    const int delka = t.Rozlozeni().record_length;
    // 103 first, a new record, 101; 102 named twice counts once, the second a new record.
    t.UsporadejZaznamy({2, -1, 0, 1, 1});
    // Each entry of the list gives one record: an old index moves that record, -1 makes an empty
    // one.
    ASSERT_EQ(5, t.PocetZaznamu());
    EXPECT_EQ("103", t.Hodnota(0, TM_CISLO).str());
    EXPECT_EQ("", t.Hodnota(1, TM_CISLO).str());
    EXPECT_EQ("101", t.Hodnota(2, TM_CISLO).str());
    // The repeated index 1 gives an empty record, not a second copy of 102.
    EXPECT_EQ("", t.Hodnota(4, TM_CISLO).str());
    t.NastavHodnotu(1, TM_CISLO, "104");
    CString duvod;
    ASSERT_EQ(1, t.Uloz("m.dbf", duvod)) << duvod.str();

    const std::string zapsano = Obsah("m.dbf");
    const size_t prvni = 33 + 32 * 46;
    // Old record 2 now lies first and old record 0 third, compared as raw bytes so that a
    // reformatted number or changed padding would show.
    EXPECT_EQ(puvodni.substr(prvni + 2 * delka, delka), zapsano.substr(prvni, delka));
    EXPECT_EQ(puvodni.substr(prvni, delka), zapsano.substr(prvni + 2 * delka, delka));
    TabulkaMistnosti znovu;
    ASSERT_EQ(1, znovu.Nacti("m.dbf"));
    EXPECT_EQ("104", znovu.Hodnota(1, TM_CISLO).str());
    EXPECT_EQ("      20.5", znovu.Hodnota(2, TM_TI).str());
    EXPECT_EQ(5, znovu.PocetZaznamu());
}
