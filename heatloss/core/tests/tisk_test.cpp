// The printed report: the page arithmetic, what a page draws (on a recording
// DC) and the whole report in a PDF file read back with pdftotext.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app_test_support.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/resource.h"
#include "platform/testing/fixtures.h"
#include "heatloss/core/testsupport/sample_building.h"
#include "heatloss/core/view.h"
#include "hyko_test_support.h"
#include "platform/testing/environment.h"
#include "platform/base/encoding.h"
#include "platform/ui/recorddc.h"

using kelvo::testing::User;

namespace {

// ---- page arithmetic

TEST(StrankovaniTest, AnA4PageWithTheDefaultMarginsHolds27RowsThen45)
{
    int k1 = 0, k2 = 0;
    ASSERT_TRUE(RadkuNaStrance(287, 20, 20, 11, 2, 70, 50, k1, k2));
    EXPECT_EQ(27, k1);
    EXPECT_EQ(45, k2);
    struct Pripad {
        int mistnosti;
        int stran;
        int prvniNaPosledni;
    } pripady[] = {{0, 1, 1}, {27, 1, 1}, {28, 2, 28}, {72, 2, 28}, {73, 3, 73}, {98, 3, 73}};
    for (const Pripad& p : pripady) {
        const std::vector<StranaTisku> strany = RozdelVysledky(p.mistnosti, k1, k2);
        ASSERT_EQ(p.stran, (int)strany.size()) << p.mistnosti;
        EXPECT_EQ(p.prvniNaPosledni, strany.back().prvniMistnost) << p.mistnosti;
        EXPECT_EQ(p.stran == 1 ? k1 : k2, strany.back().radku);
    }
}

TEST(StrankovaniTest, MarginsThatLeaveNoLineAreRefused)
{
    int k1 = 0, k2 = 0;
    EXPECT_FALSE(RadkuNaStrance(287, 130, 130, 11, 2, 70, 50, k1, k2));
    EXPECT_FALSE(RadkuNaStrance(100, 20, 20, 11, 2, 70, 50, k1, k2));
    EXPECT_FALSE(RadkuNaStrance(287, 20, 20, 11, 2, 70, 0, k1, k2));
    // Exactly the building box and the header with no room row: page 1 empty, later pages hold rows.
    ASSERT_TRUE(RadkuNaStrance(287, 20, 159, 11, 2, 70, 50, k1, k2));
    EXPECT_EQ(0, k1);
    EXPECT_GE(k2, 1);
    const std::vector<StranaTisku> strany = RozdelVysledky(3, k1, k2);
    ASSERT_EQ(2u, strany.size());
    EXPECT_EQ(1, strany[1].prvniMistnost);
}

// Input-data pages: rooms stay whole unless one is larger than a page.
TEST(StrankovaniTest, InputDataPagesHoldWholeRoomsAndSpreadAHugeOne)
{
    struct Strana {
        int mistnost, radek, radku;
    };
    struct Pripad {
        std::vector<int> radky;  // lines per room, index 0 unused
        int k1, k2;
        std::vector<Strana> strany;
    } pripady[] = {
        {{0, 3, 4, 5}, 27, 45, {{1, 0, 27}}},                           // fits on page 1
        {{0, 10, 10, 10}, 25, 45, {{1, 0, 20}, {3, 0, 10}}},            // room 3 goes whole to page 2
        {{0, 5, 100, 5}, 10, 45, {{1, 0, 5}, {2, 0, 45}, {2, 45, 45}, {2, 90, 15}}},  // room 3 joins the end of room 2
        {{0, 60}, 0, 45, {{1, 0, 0}, {1, 0, 45}, {1, 45, 15}}},         // no room on page 1
        {{0, 45, 45}, 27, 45, {{1, 0, 27}, {1, 27, 18}, {2, 0, 45}}},
    };
    for (const Pripad& p : pripady) {
        const std::vector<StranaTisku> strany = RozdelVstupy(p.radky, p.k1, p.k2);
        ASSERT_EQ(p.strany.size(), strany.size()) << p.radky.size() << " " << p.k1;
        for (size_t i = 0; i < strany.size(); ++i) {
            EXPECT_EQ(p.strany[i].mistnost, strany[i].prvniMistnost) << i;
            EXPECT_EQ(p.strany[i].radek, strany[i].prvniRadek) << i;
            EXPECT_EQ(p.strany[i].radku, strany[i].radku) << i;
        }
    }
    // A full building never needs an endless run of pages: 381 lines a room,
    // room 1 on pages 1-9 (27 + 7 × 45 + 39), every other room on 9 of its own (8 × 45 + 21).
    std::vector<int> velke(99, 1 + 19 * 20);
    velke[0] = 0;
    const std::vector<StranaTisku> strany = RozdelVstupy(velke, 27, 45);
    EXPECT_EQ(9 + 97 * 9, (int)strany.size());
    EXPECT_EQ(98, strany.back().prvniMistnost);
    EXPECT_EQ(21, strany.back().radku);
}

// ---- pages drawn

// Rooms 2 and 3 copies of room 1 with their own numbers and names.
void TriMistnosti()
{
    PostavJednuMistnost(theBudova);
    for (int r = 2; r <= 3; ++r) {
        UdajeMistnosti.Delka[r] = UdajeMistnosti.Delka[1] + 1000 * r;
        UdajeMistnosti.Sirka[r] = UdajeMistnosti.Sirka[1];
        UdajeMistnosti.Vyska[r] = UdajeMistnosti.Vyska[1];
        UdajeMistnosti.Ti[r] = UdajeMistnosti.Ti[1];
        UdajeMistnosti.PocetDveri[r] = UdajeMistnosti.PocetDveri[1];
        UdajeMistnosti.VymenaVzduchu[r] = UdajeMistnosti.VymenaVzduchu[1];
        std::strcpy(UdajeMistnosti.SvetStrana[r], UdajeMistnosti.SvetStrana[1]);
        std::snprintf(UdajeMistnosti.Cislo[r], sizeof UdajeMistnosti.Cislo[r], "10%d", r);
        std::snprintf(UdajeMistnosti.Nazev[r], sizeof UdajeMistnosti.Nazev[r], "Pokoj %d", r);
        UdajeMistnosti.PocetSten[r] = UdajeMistnosti.PocetSten[1];
        for (int w = 1; w < UdajeMistnosti.PocetSten[1]; ++w) {
            const int z = SlotSteny(1, w), c = SlotSteny(r, w);
            UdajeSteny.Sirka[c] = UdajeSteny.Sirka[z];
            UdajeSteny.Vyska[c] = UdajeSteny.Vyska[z];
            UdajeSteny.RozdilTeplot[c] = UdajeSteny.RozdilTeplot[z];
            UdajeSteny.U[c] = UdajeSteny.U[z];
            std::strcpy(UdajeSteny.Druh[c], UdajeSteny.Druh[z]);
            UdajeSteny.PocetOtvoru[c] = UdajeSteny.PocetOtvoru[z];
            for (int k = 1; k < UdajeSteny.PocetOtvoru[z]; ++k) {
                const int oz = SlotOtvoru(1, w, k), oc = SlotOtvoru(r, w, k);
                UdajeOtvoru.Sirka[oc] = UdajeOtvoru.Sirka[oz];
                UdajeOtvoru.Vyska[oc] = UdajeOtvoru.Vyska[oz];
                UdajeOtvoru.U[oc] = UdajeOtvoru.U[oz];
                UdajeOtvoru.i[oc] = UdajeOtvoru.i[oz];
                UdajeOtvoru.DelkaSpar[oc] = UdajeOtvoru.DelkaSpar[oz];
                UdajeOtvoru.Pocet[oc] = UdajeOtvoru.Pocet[oz];
                std::strcpy(UdajeOtvoru.Druh[oc], UdajeOtvoru.Druh[oz]);
            }
        }
    }
    PocetMistnosti = 4;
    std::strcpy(UdajeBudovy.NazevProjektu1, "Rodinný dům");
    std::strcpy(UdajeBudovy.NazevBudovy1, "Dům U Lípy");
    std::strcpy(UdajeBudovy.Vypracoval, "Ing. Novák");
    UdajeBudovy.p2 = 0.1;
    StavDat = 2;
}

class TiskTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        AfxPrinterSetup_() = PrinterSetup_{};
        Spust();
        TriMistnosti();
    }
    CHykoView* Pohled() { return dynamic_cast<CHykoView*>(Ramec()->GetActiveView()); }
    // The report drawn on a recording A4 printer.
    int Nakresli(CRecordDC& dc)
    {
        CPrintInfo info;
        info.m_bPreview = TRUE;
        EXPECT_TRUE(Pohled()->OnPreparePrinting(&info));
        return AfxPrintViewPages(Pohled(), &dc, &info);
    }
    static const DCCall* NajdiText(const CRecordDC& dc, const char* text)
    {
        for (const DCCall& c : dc.Calls())
            if (c.op == "TextOut" && c.text == text)
                return &c;
        return nullptr;
    }
};

TEST_F(TiskTest, TheResultsPageHasItsHeaderBoxTotalsAndRowsWhereTheLayoutPutsThem)
{
    ASSERT_NE(nullptr, Pohled());
    ASSERT_NE(nullptr, CSplashWnd::Current());
    CRecordDC dc;
    ASSERT_EQ(1, Nakresli(dc));
    // The picture went when printing began and may come back at the next resize.
    EXPECT_EQ(nullptr, CSplashWnd::Current());
    Ramec()->MoveWindow(10, 10, 900, 700);
    kelvo::testing::ProcessEvents(50);
    EXPECT_NE(nullptr, CSplashWnd::Current());
    EXPECT_EQ(70, Pohled()->m_nVyskaTucnehoRadku);
    EXPECT_EQ(50, Pohled()->m_nVyskaRadku);

    // A4 at 20 mm margins: L 200, T -200, R 1800, U 50, C 1000 (0.1 mm).
    struct Ocekavany {
        const char* text;
        int x, y;
        UINT zarovnani;
        int vyskaPisma, vaha;
    } texty[] = {
        {"Hyko", 200, -200, TA_LEFT, 50, 700},
        {"Page 1 from 1", 1000, -200, TA_CENTER, 40, 400},
        {"Project:", 250, -280, TA_LEFT, 50, 700},
        {"Rodinný dům", 450, -280, TA_LEFT, 50, 700},
        {"Vypracoval:", 1050, -280, TA_LEFT, 50, 700},
        {"Ing. Novák", 1300, -280, TA_LEFT, 50, 700},
        {"Building:", 250, -420, TA_LEFT, 50, 700},
        {"-15", 950, -560, TA_RIGHT, 50, 700},
        {"0.1", 950, -700, TA_RIGHT, 50, 700},
        {"Total transfer loss [W]:", 250, -840, TA_LEFT, 50, 700},
        {"Building total loss [W]:", 250, -980, TA_LEFT, 50, 700},
        {"Ser.", 250, -1150, TA_CENTER, 40, 400},
        {"[°C]", 200 + 11 * 50 + 75, -1230, TA_CENTER, 40, 400},
        {"1", 250, -1285, TA_CENTER, 40, 400},
        {"3", 250, -1385, TA_CENTER, 40, 400},
        {"Pokoj 3", 200 + 6 * 50 + 125, -1385, TA_CENTER, 40, 400},
    };
    for (const Ocekavany& o : texty) {
        const DCCall* c = NajdiText(dc, o.text);
        ASSERT_NE(nullptr, c) << o.text << "\n" << (LPCTSTR)dc.Dump();
        ASSERT_EQ(2u, c->args.size());
        EXPECT_EQ(o.x, c->args[0]) << o.text;
        EXPECT_EQ(o.y, c->args[1]) << o.text;
        EXPECT_EQ(o.zarovnani, c->textAlign & (TA_CENTER | TA_RIGHT)) << o.text;
        EXPECT_EQ(o.vyskaPisma, c->fontHeight) << o.text;
        EXPECT_EQ(o.vaha, c->fontWeight) << o.text;
        EXPECT_EQ(CString("Times New Roman"), c->face);
        EXPECT_EQ(MM_LOMETRIC, c->mapMode);
    }
    // Values with their formats.
    CString qc;
    qc.Format("%8.1lf", VysledekMistnosti.CelkovaZtrata[2]);
    EXPECT_NE(nullptr, NajdiText(dc, qc));
    CString s;
    s.Format("%8.2f", VysledekMistnosti.Povrch[1]);
    EXPECT_NE(nullptr, NajdiText(dc, s));

    // The box, its dividing line, the totals' frames, the header and the rows.
    const std::vector<DCCall> obdelniky = dc.Calls("Rectangle");
    ASSERT_EQ(3u + 9u + 3u * 9u, obdelniky.size());
    EXPECT_EQ((std::vector<int>{200, -270, 1800, -760}), obdelniky[0].args);
    EXPECT_EQ((std::vector<int>{200, -830, 1800, -970}), obdelniky[1].args);
    EXPECT_EQ((std::vector<int>{200, -970, 1800, -1040}), obdelniky[2].args);
    const int meze[] = {200, 300, 500, 750, 900, 1050, 1200, 1400, 1600, 1800};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ((std::vector<int>{meze[c], -1140, meze[c + 1], -1280}), obdelniky[3 + c].args) << c;
        EXPECT_EQ((std::vector<int>{meze[c], -1380, meze[c + 1], -1430}), obdelniky[3 + 9 + 2 * 9 + c].args) << c;
    }
    const std::vector<DCCall> cary = dc.Calls("LineTo");
    ASSERT_EQ(1u, cary.size());
    EXPECT_EQ((std::vector<int>{1800, -550}), cary[0].args);
}

// The rectangle a text of the report covers, measured in its own font on a
// recording printer (y grows upwards, texts hang from their point).
struct PlochaTextu {
    CString text;
    int x1, x2, y1, y2;
};

std::vector<PlochaTextu> PlochyTextu(const CRecordDC& dc)
{
    std::vector<PlochaTextu> plochy;
    CRecordDC mereni;
    for (const DCCall& c : dc.Calls("TextOut")) {
        mereni.SetMapMode(c.mapMode);
        CFont pismo;
        pismo.CreateFont(c.fontHeight, 0, 0, 0, c.fontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, c.face);
        CFont* puvodni = mereni.SelectObject(&pismo);
        const CSize velikost = mereni.GetTextExtent(c.text);
        mereni.SelectObject(puvodni);
        int x1 = c.args[0];
        if (c.textAlign & TA_CENTER)
            x1 -= velikost.cx / 2;
        else if (c.textAlign & TA_RIGHT)
            x1 -= velikost.cx;
        plochy.push_back({c.text, x1, x1 + (int)velikost.cx, c.args[1] - (int)velikost.cy, c.args[1]});
    }
    return plochy;
}

// Pairs of texts of the report that overrun each other, as "a | b".
std::vector<std::string> PrekryteTexty(const CRecordDC& dc)
{
    const std::vector<PlochaTextu> plochy = PlochyTextu(dc);
    std::vector<std::string> prekryte;
    for (size_t i = 0; i < plochy.size(); ++i)
        for (size_t j = i + 1; j < plochy.size(); ++j) {
            const PlochaTextu &a = plochy[i], &b = plochy[j];
            if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2)
                prekryte.push_back(std::string(a.text) + " | " + std::string(b.text));
        }
    return prekryte;
}

// Both reports with every text of the building box filled: no text runs
// into another, and where a label fits, its value keeps its place.
TEST_F(TiskTest, NoTextOfTheReportOverrunsAnother)
{
    std::strcpy(UdajeBudovy.NadmorskaVyska, "1250");
    std::strcpy(UdajeBudovy.Lokalita, "Praha");
    std::strcpy(UdajeBudovy.Vetrnost, "normální");
    std::strcpy(UdajeBudovy.Datum, "24.10.2026");
    std::strcpy(UdajeBudovy.CisloZakazky, "Z-2026-117");
    std::strcpy(UdajeBudovy.EvidencniCislo, "E-4411");
    UdajeBudovy.Te = -18;
    UdajeBudovy.B = 12;
    for (int druh : {TISK_VYSLEDKU, TISK_VSTUPU}) {
        SCOPED_TRACE(druh);
        Pohled()->m_nDruhTisku = druh;
        CRecordDC dc;
        ASSERT_EQ(1, Nakresli(dc));
        EXPECT_EQ(std::vector<std::string>{}, PrekryteTexty(dc)) << (LPCTSTR)dc.Dump();
        const DCCall* datum = NajdiText(dc, "24.10.2026");
        ASSERT_NE(nullptr, datum);
        EXPECT_EQ(1300, datum->args[0]) << "a value whose label fits stays at its place";
    }
}

// Names as long as the document keeps them (49 characters) stay whole inside
// their half of the building box: they run into no label or value beside
// them and not past the box.
TEST_F(TiskTest, NamesOfFortyNineCharactersStayWholeInTheBuildingBox)
{
    const char* const nazvy[] = {"Bytový dům se školicím střediskem Hradec Králové",
                                 "Rekonstrukce a přístavba objektu č.p. 1234, Kukleny",
                                 "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                                 "Stavební úpravy administrativní budovy - 2. etapa"};
    char* const pole[] = {UdajeBudovy.NazevProjektu1, UdajeBudovy.NazevProjektu2, UdajeBudovy.NazevBudovy1,
                          UdajeBudovy.NazevBudovy2};
    for (int i = 0; i < 4; ++i)
        std::snprintf(pole[i], HYKO_TEXT_BUDOVY + 1, "%s", nazvy[i]);
    std::strcpy(UdajeBudovy.Datum, "24.10.2026");
    std::strcpy(UdajeBudovy.CisloZakazky, "Z-2026-117");
    std::strcpy(UdajeBudovy.EvidencniCislo, "E-4411");
    for (int druh : {TISK_VYSLEDKU, TISK_VSTUPU}) {
        SCOPED_TRACE(druh);
        Pohled()->m_nDruhTisku = druh;
        CRecordDC dc;
        ASSERT_EQ(1, Nakresli(dc));
        EXPECT_EQ(std::vector<std::string>{}, PrekryteTexty(dc));
        int pravyOkraj = 0;
        for (const DCCall& c : dc.Calls("Rectangle"))
            pravyOkraj = std::max(pravyOkraj, std::max(c.args[0], c.args[2]));
        for (char* nazev : pole) {
            const DCCall* text = NajdiText(dc, nazev);
            ASSERT_NE(nullptr, text) << "printed whole: " << nazev;
            for (const PlochaTextu& p : PlochyTextu(dc)) {
                if (p.text == text->text) {
                    EXPECT_LE(p.x2, pravyOkraj) << nazev;
                }
            }
        }
    }
}

TEST_F(TiskTest, ResultsArePrintedForTheBuildingAsItIsNow)
{
    // Never calculated, or changed since: the report computes first.
    CRecordDC dc;
    ASSERT_EQ(1, Nakresli(dc));
    EXPECT_GT(VysledekMistnosti.CelkovaZtrata[3], 0.0);
    const double predtim = VysledekMistnosti.CelkovaZtrata[3];
    UdajeMistnosti.Ti[3] = 24;
    dc.Clear();
    ASSERT_EQ(1, Nakresli(dc));
    EXPECT_GT(VysledekMistnosti.CelkovaZtrata[3], predtim);

    // A building the calculation refuses prints nothing.
    UdajeMistnosti.Ti[2] = 0;
    uzivatel.ExpectBox({.answer = IDOK});
    CPrintInfo info;
    info.m_bPreview = TRUE;
    EXPECT_FALSE(Pohled()->OnPreparePrinting(&info));
}

TEST_F(TiskTest, TheInputDataPageShowsRoomsWallsAndOpenings)
{
    Pohled()->m_nDruhTisku = TISK_VSTUPU;
    CRecordDC dc;
    ASSERT_EQ(1, Nakresli(dc));
    for (const char* text : {"Stěna", "Opening", "Join length", "Wall", "1 x otvor", "Pokoj 2 / 20", "N"})
        EXPECT_NE(nullptr, NajdiText(dc, text)) << text;
    const DCCall* stena = NajdiText(dc, "Stěna");
    // Wall header: the second header row, its first text on the middle line.
    EXPECT_EQ((std::vector<int>{625, -270 - 490 - 100 - 140 - 50}), stena->args);
    // Room rows 9 cells, wall and opening rows 7 cells each: 3 rooms, 1 wall, 1 opening.
    EXPECT_EQ(1u + 9u + 7u + 7u + 3u * (9u + 7u + 7u), dc.Calls("Rectangle").size());
    EXPECT_EQ(nullptr, NajdiText(dc, "Total transfer loss [W]:"));
}

TEST_F(TiskTest, AHugeRoomOfTheInputDataReportIsSpreadOverPages)
{
    PostavPlnouBudovu(theBudova);
    PocetMistnosti = 2;  // one room of 19 walls with 19 openings each: 381 lines
    Pohled()->m_nDruhTisku = TISK_VSTUPU;
    CRecordDC dc;
    const int stran = Nakresli(dc);
    EXPECT_EQ(1 + (381 - 27 + 38) / 39, stran);
    // Every wall is printed once.
    int sten = 0;
    for (const DCCall& c : dc.Calls("TextOut"))
        sten += c.text == "Wall";
    EXPECT_EQ(19, sten);
}

TEST_F(TiskTest, PreviewShowsThePagesOfTheReport)
{
    PostavPlnouBudovu(theBudova);
    uzivatel.ExpectModal<CPrintPreview>([](CPrintPreview& d, User& u) {
        EXPECT_EQ(1u, d.GetCurrentPage());
        u.Click(AFX_ID_PREVIEW_NEXT);
        EXPECT_EQ(2u, d.GetCurrentPage());
        u.Click(AFX_ID_PREVIEW_CLOSE);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(nullptr, Pohled()->m_pTucne) << "the fonts go when the preview ends";
}

// ---- page setup

TEST_F(TiskTest, PageSetupKeepsTheMarginsAndRefusesThoseThatLeaveNoRoom)
{
    struct Pripad {
        const char* horni;
        const char* levy;
        bool odmitnuto;
        int konec;
        int horniPo, levyPo, druhPo;
    } pripady[] = {
        {"30", "abc", false, IDOK, 30, 0, TISK_VSTUPU},
        {"-5", "10", false, IDOK, 0, 10, TISK_VSTUPU},
        {"250", "10", true, IDCANCEL, 0, 10, TISK_VSTUPU},
        {"25", "25", false, IDCANCEL, 0, 10, TISK_VSTUPU},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.horni);
        uzivatel.ExpectModal<CNastaveniStranky>([&](CNastaveniStranky& d, User& u) {
            EXPECT_EQ(4, static_cast<CComboBox*>(d.GetDlgItem(IDC_OKRAJ_HORNI))->GetCount() - 4);
            u.Type(IDC_OKRAJ_HORNI, p.horni);
            u.Type(IDC_OKRAJ_LEVY, p.levy);
            u.Click(IDC_TISK_VSTUPU);
            if (p.odmitnuto) {
                uzivatel.ExpectBox({.textContains = "Okraje", .caption = "Hyko - chyba", .answer = IDOK});
                u.Click(IDOK);
                EXPECT_FALSE(d.HasEnded_());
            }
            u.End(p.konec);
        });
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_PAGE_SETUP));
        EXPECT_EQ(p.horniPo, Pohled()->m_rectOkraje.top);
        EXPECT_EQ(p.levyPo, Pohled()->m_rectOkraje.left);
        EXPECT_EQ(20, Pohled()->m_rectOkraje.right);
        EXPECT_EQ(p.druhPo, Pohled()->m_nDruhTisku);
    }
    // Kept in the profile for the next run.
    EXPECT_EQ(10u, AfxGetApp()->GetProfileInt("Tisk", "OkrajLevy", 20));
}

// ---- the whole report in a PDF file


// The text of page `strana` of a PDF, in cp1250 as the program holds its texts.
std::string TextStrany(const std::string& pdf, int strana)
{
    return Utf8ToCp1250(kelvo::testing::CommandOutput("pdftotext -layout -f " + std::to_string(strana) + " -l " + std::to_string(strana) + " '" + pdf +
                 "' - 2>/dev/null"));
}

class TiskDoPdfTest : public TiskTest {
protected:
    void Tiskni(const std::string& pdf)
    {
        uzivatel.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
            u.Select(IDC_PRINT_PRINTER, 0);
            u.Type(IDC_PRINT_FILE, pdf.c_str());
            u.End(IDOK);
        });
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_PRINT));
    }
};

TEST_F(TiskDoPdfTest, TheResultsReportOfAFullBuildingHasItsPages)
{
    PostavPlnouBudovu(theBudova);
    std::strcpy(UdajeBudovy.NazevProjektu1, "Projekt PDF");
    UdajeBudovy.Te = -15;
    UdajeBudovy.B = 8;
    UdajeBudovy.p2 = 0.1;
    const std::string pdf = kelvo::testing::WorkDir() + "/vysledky.pdf";
    Tiskni(pdf);
    const std::string prvni = TextStrany(pdf, 1), druha = TextStrany(pdf, 2), treti = TextStrany(pdf, 3);
    EXPECT_NE(std::string::npos, prvni.find("Page 1 from 3")) << prvni;
    EXPECT_NE(std::string::npos, druha.find("Page 2 from 3")) << druha;
    EXPECT_NE(std::string::npos, treti.find("Page 3 from 3"));
    EXPECT_TRUE(TextStrany(pdf, 4).empty());
    for (const char* text : {"Projekt PDF", "Outdoor temperature Te [", "-15", "0.1", "Building total loss [W]:",
                             "Transfer", "Ventilation"})
        EXPECT_NE(std::string::npos, prvni.find(text)) << text;
    EXPECT_EQ(std::string::npos, druha.find("Projekt PDF")) << "page 2 has no building box";
    // Page 2 numbers its rows from room 28 on, page 3 from 73.
    EXPECT_NE(std::string::npos, druha.find(" 28 ")) << druha;
    EXPECT_EQ(std::string::npos, druha.find(" 27 "));
    EXPECT_NE(std::string::npos, treti.find(" 73 "));
    CString ztrata;
    ztrata.Format("%.1f", VysledekMistnosti.CelkovaZtrata[98]);
    EXPECT_NE(std::string::npos, treti.find((LPCTSTR)ztrata)) << treti;
}

// The PDF file starts as the document's name with ".pdf" in its folder,
// follows the next document opened, and a file the user chose stays.
TEST_F(TiskDoPdfTest, ThePdfFileIsNamedAfterTheDocument)
{
    const std::string slozka = hyko_test::Slozka("zakazka-pdf");
    const std::string prvni = UlozenaBudova("zakazka-pdf/Dum.hko", "Dům"), druhy = UlozenaBudova("zakazka-pdf/Byt.v2.hko", "Byt");
    const std::string vlastni = kelvo::testing::WorkDir() + "/vlastni.pdf";
    struct Pripad {
        std::string dokument;  // opened before printing; "" keeps the one open
        std::string navrzeny;  // what the dialog proposes
        std::string zvoleny;   // typed by the user instead; "" takes the proposal
    } pripady[] = {
        {prvni, slozka + "/Dum.pdf", ""},
        {druhy, slozka + "/Byt.v2.pdf", vlastni},
        {prvni, vlastni, ""},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.dokument);
        uzivatel.ExpectFile(p.dokument);
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_OPEN));
        uzivatel.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
            u.Select(IDC_PRINT_PRINTER, 0);
            EXPECT_EQ(CString(p.navrzeny.c_str()), u.Text(IDC_PRINT_FILE));
            if (!p.zvoleny.empty())
                u.Type(IDC_PRINT_FILE, p.zvoleny.c_str());
            u.End(IDOK);
        });
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_FILE_PRINT));
        EXPECT_FALSE(TextStrany(p.zvoleny.empty() ? p.navrzeny : p.zvoleny, 1).empty());
    }
}

TEST_F(TiskDoPdfTest, UnderADecimalCommaLocaleNumbersCarryTheComma)
{
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    const std::string pdf = kelvo::testing::WorkDir() + "/carka.pdf";
    Tiskni(pdf);
    const std::string text = TextStrany(pdf, 1);
    EXPECT_NE(std::string::npos, text.find("0,1")) << text;
    CString ztrata;
    ztrata.Format("%.1f", VysledekMistnosti.CelkovaZtrata[1]);
    EXPECT_NE(std::string::npos, text.find((LPCTSTR)ztrata));
}

TEST_F(TiskDoPdfTest, TheInputDataReportOfThreeRooms)
{
    Pohled()->m_nDruhTisku = TISK_VSTUPU;
    const std::string pdf = kelvo::testing::WorkDir() + "/vstupy.pdf";
    Tiskni(pdf);
    const std::string text = TextStrany(pdf, 1);
    for (const char* t : {"Page 1 from 1", "Rodinný dům", "Dům U Lípy", "Pokoj 2 / 20", "Pokoj 3 / 20", "Opening",
                          "1 x otvor", "Cardinal"})
        EXPECT_NE(std::string::npos, text.find(t)) << t << "\n" << text;
}

}  // namespace
