// The constructions grid of the wizard's third page: its layout, the row
// recomputed as it is edited, the totals that feed Ht, what cannot be edited.
#include <functional>

#include <gtest/gtest.h>

#include "heatloss/energylabel/resource_stitek.h"
#include "hyko_test_support.h"
#include "stitek_test_support.h"

using kelvo::testing::User;
using stitek_test::Stranka;
using stitek_test::UpravBunku;

namespace {

// Each test goes through the frame's handler, so the grid is checked together with the loading of
// the record before the sheet opens and its storing after OK.
class MrizkaTest : public StitekTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the application is started; NaStrance3 needs the
        // frame that Ramec() returns.
        StitekTest::SetUp();
        Spust();
    }
    // Opens the wizard on its third page and lets `akce` work on it; the
    // sheet then ends with `konec`.
    void NaStrance3(const std::function<void(CPropertySheet&, CEnStKonstrukce&)>& akce, int konec = IDCANCEL)
    {
        // The lambda runs inside the modal sheet while OnEnergetickyStitek is still on the stack,
        // so capturing the arguments by reference is valid.
        uzivatel.ExpectModal<CPropertySheet>([&](CPropertySheet& s, User& u) {
            // Tabs count from 0, so 2 is the third page. A property page gets its windows when it
            // is first shown, so the click must precede any work with the grid.
            s.ClickTab_(2);
            akce(s, Stranka<CEnStKonstrukce>(s, 2));
            u.End(konec);
        });
        Ramec()->OnEnergetickyStitek();
    }
};

TEST_F(MrizkaTest, AnEmptyRecordShowsTheTenKindsAndZeroTotals)
{
    NaStrance3([](CPropertySheet&, CEnStKonstrukce& p) {
        CEnStMrizka& g = p.m_mrizka;
        // Twelve rows are the heading, ten kinds and the total. A failed ASSERT leaves the inner
        // lambda alone; the sheet is still ended afterwards.
        ASSERT_EQ(12, g.GetRowCount());
        ASSERT_EQ(6, g.GetColumnCount());
        EXPECT_EQ(1, g.GetFixedRowCount());
        EXPECT_EQ(1, g.GetFixedColumnCount());
        EXPECT_EQ(CString("Ochlazovaná konstrukce"), g.GetItemText(0, 0));
        EXPECT_EQ(CString("Plocha\n\n\n\nAi\n[m2]"), g.GetItemText(0, 1));
        EXPECT_EQ(CString("Měrná ztráta\nkonstrukcemi\nprostupem\ntepla\nHu=Ai*Ui*bi\n[W/K]"), g.GetItemText(0, 5));
        for (int k = 0; k < STITEK_KONSTRUKCI; ++k)
            EXPECT_EQ(CString(DruhyKonstrukci[k]), g.GetItemText(k + 1, 0)) << k;
        EXPECT_EQ(CString("Celkem"), g.GetItemText(11, 0));
        EXPECT_EQ(CString("0.0"), g.GetItemText(11, 1));
        EXPECT_EQ(CString("0.00"), g.GetItemText(11, 5));
        // A row with nothing typed shows an empty product, while the totals show zeros: one
        // decimal for the area, two for the loss.
        EXPECT_EQ(CString(""), g.GetItemText(1, 5));
        // The sizes are lower bounds, so larger cells pass. The last column and the row of totals
        // are not measured.
        const int sirky[] = {280, 80, 80, 100, 68};
        for (int c = 0; c < 5; ++c)
            EXPECT_GE(g.GetColumnWidth(c), sirky[c]) << c;
        const int vysky[] = {80, 60, 30, 45, 30, 30, 15, 30, 30, 45, 45};
        for (int r = 0; r < 11; ++r)
            EXPECT_GE(g.GetRowHeight(r), vysky[r]) << r;
        EXPECT_EQ(RGB(255, 255, 249), g.GetTextBkColor());
        EXPECT_TRUE(g.GetListMode());
    });
    EXPECT_DOUBLE_EQ(0.0, theApp.UdajeStitku.m_dHt);
}

// Every case uses its own row, from 1 to 5, so the totals at the end cover all of them. A decimal
// comma is accepted as well as a point, and text that is no number counts as 0.
TEST_F(MrizkaTest, AnEditedRowIsRecomputedFromWhatWasTyped)
{
    const struct {
        const char* ai;
        const char* ui;
        const char* bi;
        const char* zobrazenaPlocha;
        const char* hu;
    } pripady[] = {
        {"10", "0.3", "1", "10.0", "3.00"},
        {"12,5", "0.3", "1", "12.5", "3.75"},
        {"12.34", "1", "1", "12.3", "12.34"},  // Hu from the typed area, not the rounded one
        {"20", "0,25", "0.5", "20.0", "2.50"},
        {"plocha", "1", "1", "0.0", "0.00"},
    };
    NaStrance3([&](CPropertySheet&, CEnStKonstrukce& p) {
        int r = 1;
        for (const auto& k : pripady) {
            // The area last: its edit computes Hu with the area as typed.
            EXPECT_TRUE(UpravBunku(p, r, 2, k.ui));
            EXPECT_TRUE(UpravBunku(p, r, 4, k.bi));
            EXPECT_TRUE(UpravBunku(p, r, 1, k.ai));
            EXPECT_EQ(CString(k.zobrazenaPlocha), p.m_mrizka.GetItemText(r, 1)) << k.ai;
            EXPECT_EQ(CString(k.ui), p.m_mrizka.GetItemText(r, 2)) << "Ui stays as typed";
            EXPECT_EQ(CString(k.hu), p.m_mrizka.GetItemText(r, 5)) << k.ai;
            ++r;
        }
        // The areas add up as 10 + 12.5 + 12.3 + 20 + 0 = 54.8, the losses as 3 + 3.75 + 12.34 +
        // 2.5 + 0 = 21.59.
        EXPECT_EQ(CString("54.8"), p.m_mrizka.GetItemText(11, 1));
        EXPECT_EQ(CString("21.59"), p.m_mrizka.GetItemText(11, 5));
    });
    EXPECT_DOUBLE_EQ(21.59, theApp.UdajeStitku.m_dHt) << "the totals reach the record at once";
    // Cancel holds back the cells but not the total: m_dHt was set during the editing and keeps
    // its value.
    EXPECT_EQ(CString(""), theApp.UdajeStitku.m_strKonstrukce[0][0]) << "after Cancel the cells stay as they were";
}

// Each row's loss is 1 * 0.005 * 1 = 0.005, displayed as 0.01. The total adds the displayed values
// and gives 0.02; the unrounded products would add up to 0.01.
TEST_F(MrizkaTest, HtAddsTheDisplayedValuesAndPageFourSeesItAtOnce)
{
    NaStrance3(
        [](CPropertySheet& s, CEnStKonstrukce& p) {
            // Typing the area first does no harm here, since "1" loses nothing when it is
            // rewritten as "1.0".
            for (int r : {1, 2}) {
                EXPECT_TRUE(UpravBunku(p, r, 1, "1"));
                EXPECT_TRUE(UpravBunku(p, r, 2, "0.005"));
                EXPECT_TRUE(UpravBunku(p, r, 4, "1"));
                EXPECT_EQ(CString("0.01"), p.m_mrizka.GetItemText(r, 5));
            }
            EXPECT_EQ(CString("0.02"), p.m_mrizka.GetItemText(11, 5));
            s.ClickTab_(3);
            EXPECT_EQ(CString("0.020"), User(*s.GetPage(3)).Text(IDC_ENST_HT));
        },
        IDOK);
    // Grid row r and column c are stored at [r - 1][c - 1], so row 2 lands in [1] and its loss
    // from column 5 in [4]. The area is stored in its displayed form, Ui as it was typed.
    EXPECT_EQ(CString("1.0"), theApp.UdajeStitku.m_strKonstrukce[1][0]) << "OK stores the cells";
    EXPECT_EQ(CString("0.005"), theApp.UdajeStitku.m_strKonstrukce[1][1]);
    EXPECT_EQ(CString("0.01"), theApp.UdajeStitku.m_strKonstrukce[1][4]);
}

TEST_F(MrizkaTest, HeadingsRequiredAndComputedValuesAndTotalsCannotBeEdited)
{
    theApp.UdajeStitku.m_strKonstrukce[2][2] = "0.38";
    // The wizard loads its record from the workbook when it opens, so a value set in memory alone
    // would not reach the grid.
    UlozEnergetickyStitek();
    NaStrance3([](CPropertySheet&, CEnStKonstrukce& p) {
        const struct {
            // Row 3 is tried in the required value (column 3) and in the computed loss (column 5),
            // row 11 in its totals. A refused edit returns false and leaves the text as it was.
            int r, c;
        } bunky[] = {{3, 3}, {3, 5}, {11, 1}, {11, 2}, {11, 4}, {11, 5}};
        for (const auto& b : bunky) {
            const CString predtim = p.m_mrizka.GetItemText(b.r, b.c);
            EXPECT_FALSE(UpravBunku(p, b.r, b.c, "7")) << b.r << "," << b.c;
            EXPECT_EQ(predtim, p.m_mrizka.GetItemText(b.r, b.c));
        }
        EXPECT_EQ(CString("0.38"), p.m_mrizka.GetItemText(3, 3)) << "UN comes from the workbook";
        EXPECT_TRUE(UpravBunku(p, 3, 4, "1")) << "bi of the same row is editable";
    });
}

// The locale governs the display, not what may be typed: "0.3" with a point is still read as a
// number, and 10 * 0.3 * 1 shows as 3,00.
TEST_F(MrizkaTest, NumbersShowInTheUsersDecimalNotation)
{
    HYKO_LOCALE(l, "cs_CZ.UTF-8");
    NaStrance3([](CPropertySheet&, CEnStKonstrukce& p) {
        EXPECT_EQ(CString("0,0"), p.m_mrizka.GetItemText(11, 1));
        EXPECT_EQ(CString("0,00"), p.m_mrizka.GetItemText(11, 5));
        EXPECT_TRUE(UpravBunku(p, 2, 1, "10"));
        EXPECT_TRUE(UpravBunku(p, 2, 2, "0.3"));
        EXPECT_TRUE(UpravBunku(p, 2, 4, "1"));
        EXPECT_EQ(CString("10,0"), p.m_mrizka.GetItemText(2, 1));
        EXPECT_EQ(CString("3,00"), p.m_mrizka.GetItemText(2, 5));
        EXPECT_EQ(CString("3,00"), p.m_mrizka.GetItemText(11, 5));
    });
}

}  // namespace
