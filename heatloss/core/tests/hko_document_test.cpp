// The ".hko" document: its exact layout, reading it back, and refusing files
// that do not hold a complete building within the capacities.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "hyko_test_support.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/msgbox_script.h"

using hyko_test::Obsah;
using kelvo::testing::MessageBoxScript;

namespace {

// 18 lines of building data of an otherwise empty building.
const std::string PRAZDNA_HLAVICKA = std::string(9, '\n') + "0\n\n\n\n0\n0.0\n\n0\n\n";

// Expects plain LF in the input, as the expected texts and TextDokumentu have it: an existing CR
// LF would come out as CR CR LF.
std::string CrLf(const std::string& text)
{
    std::string s;
    for (char z : text) {
        if (z == '\n')
            s += '\r';
        s += z;
    }
    return s;
}

// Compares field by field and adds the mismatches up in rozdily, so one wrong rule in the reader
// gives a single failure with a count. The counts of rooms, walls and openings are asserted at
// once, since the loops below run by these bounds.
void OcekavejStejne(const HykoBudova& a, const HykoBudova& b)
{
    // Covers the members before Te byte for byte, including the bytes behind the terminators, so
    // the text buffers must be filled the same way in both buildings.
    EXPECT_EQ(0, std::memcmp(&a.UdajeBudovy, &b.UdajeBudovy, offsetof(TUdajeBudovy, Te)));
    EXPECT_EQ(a.UdajeBudovy.Te, b.UdajeBudovy.Te);
    EXPECT_STREQ(a.UdajeBudovy.Lokalita, b.UdajeBudovy.Lokalita);
    EXPECT_STREQ(a.UdajeBudovy.NadmorskaVyska, b.UdajeBudovy.NadmorskaVyska);
    EXPECT_STREQ(a.UdajeBudovy.Vetrnost, b.UdajeBudovy.Vetrnost);
    EXPECT_EQ(a.UdajeBudovy.B, b.UdajeBudovy.B);
    EXPECT_DOUBLE_EQ(a.UdajeBudovy.p2, b.UdajeBudovy.p2);
    EXPECT_STREQ(a.UdajeBudovy.DruhBudovyText, b.UdajeBudovy.DruhBudovyText);
    EXPECT_EQ(a.UdajeBudovy.DruhBudovy, b.UdajeBudovy.DruhBudovy);
    EXPECT_STREQ(a.UdajeBudovy.TabulkaTi, b.UdajeBudovy.TabulkaTi);
    ASSERT_EQ(a.PocetMistnosti, b.PocetMistnosti);
    int rozdily = 0;
    // Index 0 is not used and PocetMistnosti is one above the number of rooms: 2 means room 1
    // alone. Wall and opening counts work the same way.
    for (int r = 1; r < a.PocetMistnosti; ++r) {
        const TUdajeMistnosti &m = a.UdajeMistnosti, &n = b.UdajeMistnosti;
        rozdily += std::strcmp(m.Cislo[r], n.Cislo[r]) != 0 || std::strcmp(m.Nazev[r], n.Nazev[r]) != 0 ||
                   m.Delka[r] != n.Delka[r] || m.Sirka[r] != n.Sirka[r] || m.Vyska[r] != n.Vyska[r] ||
                   m.Ti[r] != n.Ti[r] || m.PocetDveri[r] != n.PocetDveri[r] ||
                   m.VymenaVzduchu[r] != n.VymenaVzduchu[r] || std::strcmp(m.SvetStrana[r], n.SvetStrana[r]) != 0;
        ASSERT_EQ(m.PocetSten[r], n.PocetSten[r]) << "room " << r;
        for (int w = 1; w < m.PocetSten[r]; ++w) {
            const int s = SlotSteny(r, w);
            const TUdajeSteny &x = a.UdajeSteny, &y = b.UdajeSteny;
            // U is written with six decimals, so the value read back may differ by half of the
            // last place, 0.0000005. Sizes are written as whole numbers and have to match exactly.
            rozdily += x.Sirka[s] != y.Sirka[s] || x.Vyska[s] != y.Vyska[s] ||
                       x.RozdilTeplot[s] != y.RozdilTeplot[s] || std::abs(x.U[s] - y.U[s]) > 5e-7 ||
                       std::strcmp(x.Druh[s], y.Druh[s]) != 0;
            ASSERT_EQ(x.PocetOtvoru[s], y.PocetOtvoru[s]) << "room " << r << " wall " << w;
            for (int k = 1; k < x.PocetOtvoru[s]; ++k) {
                const int o = SlotOtvoru(r, w, k);
                const TUdajeOtvoru &p = a.UdajeOtvoru, &q = b.UdajeOtvoru;
                rozdily += p.Sirka[o] != q.Sirka[o] || p.Vyska[o] != q.Vyska[o] ||
                           std::abs(p.U[o] - q.U[o]) > 5e-7 || std::abs(p.i[o] - q.i[o]) > 5e-7 ||
                           p.DelkaSpar[o] != q.DelkaSpar[o] || p.Pocet[o] != q.Pocet[o] ||
                           std::strcmp(p.Druh[o], q.Druh[o]) != 0;
            }
        }
    }
    EXPECT_EQ(0, rozdily);
}

// theBudova and StavDat are shared by the whole process, so they are reset before a test and again
// after it, for tests that do not use this fixture.
class DokumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theBudova = HykoBudova();
        StavDat = 1;
    }
    void TearDown() override
    {
        theBudova = HykoBudova();
        StavDat = 1;
    }
};

}  // namespace

// The nineteenth line is the room count. It is stored as 1 for no rooms, left-aligned in eight
// columns, so the blanks after it belong to the format.
TEST_F(DokumentTest, ABuildingWithoutRoomsIsNineteenLines)
{
    ASSERT_EQ(1, UlozDokument("prazdny.hko"));
    EXPECT_EQ(CrLf(PRAZDNA_HLAVICKA + "1       \n"), Obsah("prazdny.hko"));
}

TEST_F(DokumentTest, ARoomWithOneWallIsTenPlusSixLinesInTheirColumns)
{
    HykoBudova& b = theBudova;
    std::strcpy(b.UdajeBudovy.NazevProjektu1, "Dům");
    b.UdajeBudovy.Te = -12;
    b.UdajeBudovy.B = 8;
    b.UdajeBudovy.p2 = 0.1;
    b.UdajeBudovy.DruhBudovy = 3;
    b.PocetMistnosti = 2;
    std::strcpy(b.UdajeMistnosti.Cislo[1], "101");
    std::strcpy(b.UdajeMistnosti.Nazev[1], "Kuchyň");
    b.UdajeMistnosti.Delka[1] = 4000;
    b.UdajeMistnosti.Sirka[1] = 3000;
    b.UdajeMistnosti.Vyska[1] = 2500;
    b.UdajeMistnosti.Ti[1] = 20;
    b.UdajeMistnosti.PocetDveri[1] = -1;
    b.UdajeMistnosti.VymenaVzduchu[1] = 25;
    std::strcpy(b.UdajeMistnosti.SvetStrana[1], "NE");
    b.UdajeMistnosti.PocetSten[1] = 2;
    const int s = SlotSteny(1, 1);
    b.UdajeSteny.Sirka[s] = 4000;
    b.UdajeSteny.Vyska[s] = 2500;
    b.UdajeSteny.RozdilTeplot[s] = 32;
    b.UdajeSteny.U[s] = 0.3;
    std::strcpy(b.UdajeSteny.Druh[s], "SO ");
    b.UdajeSteny.PocetOtvoru[s] = 1;

    ASSERT_EQ(1, UlozDokument("jedna.hko"));
    const std::string ocekavano = "Dům\n" + std::string(8, '\n') + "-12\n\n\n\n8\n0.1\n\n3\n\n2       \n" +
                                  "101\nKuchyň\n    4000\n    3000\n    2500\n      20\n      -1\n   25\nNE\n2       \n" +
                                  "    4000\n    2500\n      32\n0.300000\nSO \n1       \n";
    EXPECT_EQ(CrLf(ocekavano), Obsah("jedna.hko"));
}

// The second save is compared byte by byte because OcekavejStejne allows for rounding: a value
// that drifted with repeated saving would show here.
TEST_F(DokumentTest, AFullBuildingComesBackTheSame)
{
    auto puvodni = std::make_unique<HykoBudova>();
    PostavPlnouBudovu(*puvodni);
    theBudova = *puvodni;
    ASSERT_EQ(1, UlozDokument("plny.hko"));
    const std::string zapsano = Obsah("plny.hko");

    theBudova = HykoBudova();
    ASSERT_EQ(1, NactiDokument("plny.hko"));
    EXPECT_EQ(2, StavDat);
    OcekavejStejne(*puvodni, theBudova);

    ASSERT_EQ(1, UlozDokument("znovu.hko"));
    EXPECT_EQ(zapsano, Obsah("znovu.hko"));
}

TEST_F(DokumentTest, AWindowsDocumentWithDecimalCommasReads)
{
    // Written elsewhere under a decimal-comma locale: cp1250, CR LF.
    const std::string text =
        "Rodinný dům\nPraha 4\nDům U Lípy\n\nIng. Dvořák\n2026-12-18\nZ-11\nEV-7\npozn.\n-12\nPraha\n191\nne\n8\n"
        "0,1\nbytový dům\n1\nHyko_TiOb.Cz.dbf\n2       \n"
        "101\nObývací pokoj\n    4500\n    3800\n    2600\n      20\n       1\n   30\nsw\n2       \n"
        "    4500\n    2600\n      32\n0,350000\nSO \n2       \n"
        "    1500\n    1250\n1,200000\n1,400000\n    5500\n       2\nOZ \n";
    kelvo::testing::WriteCrlfFixtureFile("okna.hko", text);

    ASSERT_EQ(1, NactiDokument("okna.hko"));
    const HykoBudova& b = theBudova;
    EXPECT_STREQ("Rodinný dům", b.UdajeBudovy.NazevProjektu1);
    EXPECT_STREQ("Ing. Dvořák", b.UdajeBudovy.Vypracoval);
    EXPECT_EQ(-12, b.UdajeBudovy.Te);
    EXPECT_STREQ("191", b.UdajeBudovy.NadmorskaVyska);
    EXPECT_EQ(8, b.UdajeBudovy.B);
    EXPECT_DOUBLE_EQ(0.1, b.UdajeBudovy.p2);
    EXPECT_STREQ("bytový dům", b.UdajeBudovy.DruhBudovyText);
    EXPECT_STREQ("Hyko_TiOb.Cz.dbf", b.UdajeBudovy.TabulkaTi);
    ASSERT_EQ(2, b.PocetMistnosti);
    EXPECT_STREQ("Obývací pokoj", b.UdajeMistnosti.Nazev[1]);
    EXPECT_EQ(4500, b.UdajeMistnosti.Delka[1]);
    EXPECT_EQ(30, b.UdajeMistnosti.VymenaVzduchu[1]);
    EXPECT_STREQ("sw", b.UdajeMistnosti.SvetStrana[1]);
    const int s = SlotSteny(1, 1);
    EXPECT_DOUBLE_EQ(0.35, b.UdajeSteny.U[s]);
    EXPECT_STREQ("SO ", b.UdajeSteny.Druh[s]);
    const int o = SlotOtvoru(1, 1, 1);
    EXPECT_EQ(1250, b.UdajeOtvoru.Vyska[o]);
    EXPECT_DOUBLE_EQ(1.2, b.UdajeOtvoru.U[o]);
    EXPECT_DOUBLE_EQ(1.4, b.UdajeOtvoru.i[o]);
    EXPECT_EQ(5500, b.UdajeOtvoru.DelkaSpar[o]);
    EXPECT_EQ(2, b.UdajeOtvoru.Pocet[o]);
    EXPECT_STREQ("OZ ", b.UdajeOtvoru.Druh[o]);
}

TEST_F(DokumentTest, TheUsersDecimalSeparatorIsWrittenAndReadBack)
{
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    PostavJednuMistnost(theBudova);
    theBudova.UdajeBudovy.p2 = 0.1;
    ASSERT_EQ(1, UlozDokument("carka.hko"));
    const std::string obsah = Obsah("carka.hko");
    // The line ends on both sides pin the whole line, so a match inside a longer number such as
    // 10,15 is ruled out.
    EXPECT_NE(std::string::npos, obsah.find("\r\n0,1\r\n"));
    EXPECT_NE(std::string::npos, obsah.find("\r\n1,400000\r\n"));

    theBudova = HykoBudova();
    ASSERT_EQ(1, NactiDokument("carka.hko"));
    EXPECT_DOUBLE_EQ(0.1, theBudova.UdajeBudovy.p2);
    EXPECT_DOUBLE_EQ(1.4, theBudova.UdajeOtvoru.i[SlotOtvoru(1, 1, 1)]);
    EXPECT_STREQ("SO ", theBudova.UdajeSteny.Druh[SlotSteny(1, 1)]);
}

TEST_F(DokumentTest, LineEndsAreTheOnlyThingTakenOffALine)
{
    // The last line has no line end and keeps its last character; a CR
    // before an LF is part of the line end.
    PostavJednuMistnost(theBudova);
    const std::string text = TextDokumentu(theBudova);
    ASSERT_EQ("OZ \n", text.substr(text.size() - 4));
    // Drops the last LF before the conversion, so the buffer ends in "OZ " with the blank as its
    // last byte. A reader that trimmed blanks or took off one character unseen would lose it.
    const std::string bezKonce = CrLf(text.substr(0, text.size() - 1));

    auto precteno = std::make_unique<HykoBudova>();
    CString chyba;
    ASSERT_EQ(1, CtiTextDokumentu(bezKonce.data(), bezKonce.size(), *precteno, chyba)) << chyba.str();
    EXPECT_STREQ("OZ ", precteno->UdajeOtvoru.Druh[SlotOtvoru(1, 1, 1)]);
    EXPECT_STREQ("Obývací pokoj", precteno->UdajeMistnosti.Nazev[1]);
    EXPECT_STREQ("N", precteno->UdajeMistnosti.SvetStrana[1]);
}

namespace {

// nazev becomes the suffix of the test name, where googletest accepts letters, digits and
// underscores and wants no repeats. text owns its characters, since SRadkem and Radku return
// temporary strings.
struct VadnyDokument {
    const char* nazev;
    std::string text;
    const char* duvod;  // part of the message
};

// The one-room building with line `radek` (from 1) replaced, or the text cut
// after `radku` lines.
std::string SRadkem(int radek, const std::string& novy)
{
    HykoBudova b;
    PostavJednuMistnost(b);
    const std::string text = TextDokumentu(b);
    size_t zacatek = 0;
    for (int i = 1; i < radek; ++i)
        zacatek = text.find('\n', zacatek) + 1;
    const size_t konec = text.find('\n', zacatek);
    return text.substr(0, zacatek) + novy + text.substr(konec);
}

std::string Radku(int radku)
{
    HykoBudova b;
    PostavJednuMistnost(b);
    const std::string text = TextDokumentu(b);
    size_t konec = 0;
    for (int i = 0; i < radku; ++i)
        konec = text.find('\n', konec) + 1;
    return text.substr(0, konec);
}

// DokumentTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class VadnyDokumentTest : public DokumentTest, public ::testing::WithParamInterface<VadnyDokument> {};

}  // namespace

// The name "otevřený" and StavDat 2 differ from what the refused files and the fixture hold, so a
// reader that had begun to write into theBudova before it met the bad line would be noticed by the
// comparison of the whole structure.
TEST_P(VadnyDokumentTest, IsRefusedNamingTheLineAndTheOpenBuildingStays)
{
    PostavJednuMistnost(theBudova);
    std::strcpy(theBudova.UdajeMistnosti.Nazev[1], "otevřený");
    StavDat = 2;
    auto pred = std::make_unique<HykoBudova>(theBudova);
    kelvo::testing::WriteCrlfFixtureFile("vadny.hko", GetParam().text);

    MessageBoxScript boxes;
    boxes.Expect({.textContains = GetParam().duvod, .caption = "Hyko - error", .flags = MB_OK});
    EXPECT_EQ(0, NactiDokument("vadny.hko"));
    EXPECT_EQ(0, std::memcmp(pred.get(), &theBudova, sizeof(HykoBudova)));
    EXPECT_EQ(2, StavDat);
}

// The line numbers follow from the one-room building: 1 to 18 building data, 19 the room count, 20
// to 29 the room with its wall count last, 30 to 35 the wall with its opening count last, 36 to 42
// the opening. Radku(19 + 10 + 6 + 3) thus keeps 38 lines and the reader stops before 39. Counts
// are one above the number: "100" means 99 rooms, "21" means 20 walls or openings. 0 is below the
// lowest valid count, and "dva" reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Files, VadnyDokumentTest,
    ::testing::Values(
        VadnyDokument{"Empty", "", "ends before line 1;"},
        VadnyDokument{"OnlyBuildingData", Radku(18), "ends before line 19;"},
        VadnyDokument{"RoomsCountedButMissing", Radku(19), "ends before line 20;"},
        VadnyDokument{"CutInsideAnOpening", Radku(19 + 10 + 6 + 3), "ends before line 39;"},
        VadnyDokument{"CutBeforeTheLastKindCode", Radku(19 + 10 + 6 + 6), "ends before line 42;"},
        VadnyDokument{"NinetyNineRooms", SRadkem(19, "100     "), "line 19 holds the number of rooms as 100"},
        VadnyDokument{"RoomCountZero", SRadkem(19, "0       "), "line 19 holds the number of rooms as 0"},
        VadnyDokument{"RoomCountNoNumber", SRadkem(19, "dva"), "line 19 holds the number of rooms as 0"},
        VadnyDokument{"TwentyWalls", SRadkem(29, "21"), "line 29 holds the number of walls of room 1 as 21"},
        VadnyDokument{"NegativeWallCount", SRadkem(29, "-3"), "line 29 holds the number of walls of room 1 as -3"},
        VadnyDokument{"TwentyOpenings", SRadkem(35, "21"),
                      "line 35 holds the number of openings of wall 1 in room 1 as 21"},
        VadnyDokument{"LongProjectName", SRadkem(1, std::string(50, 'x')),
                      "line 1 holds a text of 50 characters; at most 49 fit"},
        VadnyDokument{"LongAltitude", SRadkem(12, "123456789012"),
                      "line 12 holds a text of 12 characters; at most 11 fit"},
        VadnyDokument{"LongRoomNumber", SRadkem(20, std::string(20, '1')),
                      "line 20 holds a text of 20 characters; at most 19 fit"},
        VadnyDokument{"LongCardinalPoint", SRadkem(28, std::string(19, 'N')),
                      "line 28 holds a text of 19 characters; at most 18 fit"}),
    [](const ::testing::TestParamInfo<VadnyDokument>& info) { return std::string(info.param.nazev); });

// Hands over the text up to one line end after another and expects a refusal, whichever part of
// the building the cut falls into. The whole text must be accepted at the end, which shows that
// the refusals came from the cuts.
TEST_F(DokumentTest, EveryFileCutAtALineEndIsRefused)
{
    HykoBudova b;
    PostavJednuMistnost(b);
    b.UdajeSteny.PocetOtvoru[SlotSteny(1, 1)] = 4;
    for (int k = 2; k <= 3; ++k) {
        const int o = SlotOtvoru(1, 1, k);
        b.UdajeOtvoru.Sirka[o] = b.UdajeOtvoru.Vyska[o] = 600;
        b.UdajeOtvoru.U[o] = 1.1;
        b.UdajeOtvoru.Pocet[o] = 1;
        std::strcpy(b.UdajeOtvoru.Druh[o], "OJ ");
    }
    const std::string text = TextDokumentu(b);
    auto precteno = std::make_unique<HykoBudova>();
    CString chyba;
    int radku = 0;
    // konec + 1 is the length including the line end. The loop stops at the final line end, where
    // that length equals the whole text.
    for (size_t konec = text.find('\n'); konec + 1 < text.size(); konec = text.find('\n', konec + 1)) {
        ++radku;
        EXPECT_EQ(0, CtiTextDokumentu(text.data(), konec + 1, *precteno, chyba)) << "after line " << radku;
    }
    // With three openings the building has 19 + 10 + 6 + 21 = 56 lines, so 55 cuts are tried;
    // another number would mean that the loop missed some.
    EXPECT_EQ(19 + 10 + 6 + 3 * 7 - 1, radku);
    EXPECT_EQ(1, CtiTextDokumentu(text.data(), text.size(), *precteno, chyba)) << chyba.str();
}

TEST_F(DokumentTest, TextsAtTheirFullWidthsAreAccepted)
{
    const std::string text = SRadkem(1, std::string(49, 'x'));
    auto b = std::make_unique<HykoBudova>();
    CString chyba;
    ASSERT_EQ(1, CtiTextDokumentu(text.data(), text.size(), *b, chyba)) << chyba.str();
    EXPECT_EQ(49u, std::strlen(b->UdajeBudovy.NazevProjektu1));
}

TEST_F(DokumentTest, AFileThatCannotBeOpenedIsReported)
{
    MessageBoxScript boxes;
    boxes.Expect("File openning failed", "Hyko - error", MB_OK);
    boxes.Expect("The document neni/tu/slozka.hko cannot be written: the folder neni/tu no longer exists.",
                 "Hyko - error", MB_OK | MB_ICONSTOP);
    EXPECT_EQ(0, NactiDokument("neni.hko"));
    EXPECT_EQ(0, UlozDokument("neni/tu/slozka.hko"));
    EXPECT_EQ(1, StavDat);
}

TEST_F(DokumentTest, AFailedSaveLeavesTheOldFileWhole)
{
    PostavJednuMistnost(theBudova);
    ASSERT_EQ(1, UlozDokument("stary.hko"));
    const std::string stary = Obsah("stary.hko");

    // A count beyond the capacity cannot be written: nothing is.
    theBudova.PocetMistnosti = HYKO_MAX_MISTNOSTI + 2;
    // The count is one above the number of rooms, so it stands for HYKO_MAX_MISTNOSTI + 1 rooms.
    // UlozDokument has to find this out before it replaces the file, whose bytes are compared
    // afterwards.
    MessageBoxScript boxes;
    boxes.Expect({.textContains = "exceeds the capacity", .caption = "Hyko - error", .flags = MB_OK});
    EXPECT_EQ(0, UlozDokument("stary.hko"));
    EXPECT_EQ(stary, Obsah("stary.hko"));
}

// CestaDokumentu decides where a later UlozData writes, so a failed call that changed it would
// redirect the next save. The first two checks need a process in which no earlier test left a
// document with a name.
TEST_F(DokumentTest, ThePathChangesOnlyOnceAFileWasWrittenOrRead)
{
    EXPECT_STREQ("Nový", CestaDokumentu);
    EXPECT_EQ(1, DokumentBezNazvu);
    PostavJednuMistnost(theBudova);
    {
        MessageBoxScript boxes;
        boxes.Expect({.textContains = "neni/slozka.hko cannot be written: the folder neni no longer exists",
                      .caption = "Hyko - error"});
        boxes.Expect("File openning failed", "Hyko - error", MB_OK);
        boxes.Expect({.textContains = "is longer than 359 characters", .caption = "Hyko - error"});
        EXPECT_EQ(0, UlozDokumentJako("neni/slozka.hko"));
        EXPECT_EQ(0, OtevriDokument("neni.hko"));
        EXPECT_EQ(0, UlozDokumentJako(std::string(360, 'd').c_str()));
    }
    EXPECT_STREQ("Nový", CestaDokumentu);
    EXPECT_EQ(1, DokumentBezNazvu);

    ASSERT_EQ(1, UlozDokumentJako("dum.hko"));
    EXPECT_STREQ("dum.hko", CestaDokumentu);
    EXPECT_EQ(0, DokumentBezNazvu);
    // Save goes to the document's own path.
    UdajeMistnosti.Delka[1] = 5000;
    // UlozData takes no path and has to use the one set by UlozDokumentJako; the reload at the end
    // finds the 5000 in dum.hko.
    EXPECT_EQ(1, UlozData());

    NovyDokument();
    EXPECT_STREQ("Nový", CestaDokumentu);
    EXPECT_EQ(1, DokumentBezNazvu);
    EXPECT_EQ(5000, UdajeMistnosti.Delka[1]);  // New keeps the data

    theBudova = HykoBudova();
    ASSERT_EQ(1, OtevriDokument("dum.hko"));
    EXPECT_STREQ("dum.hko", CestaDokumentu);
    EXPECT_EQ(0, DokumentBezNazvu);
    EXPECT_EQ(5000, UdajeMistnosti.Delka[1]);
    // The fixture resets theBudova and StavDat but not the document's path, so the test returns to
    // the unnamed state itself.
    NovyDokument();
}
