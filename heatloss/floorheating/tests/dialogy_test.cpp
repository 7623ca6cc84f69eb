// The row-select grid and the settings dialog, driven by the scripted user.
#include <gtest/gtest.h>

#include "heatloss/floorheating/resource_podlahovka.h"
#include "navrh_dialog_support.h"
#include "platform/grid/tests/grid_sample.h"
#include "platform/ui/resources.h"

using kelvo::testing::User;

namespace {

constexpr UINT IDD_MRIZKA = 3901;
constexpr int IDC_MRIZKA = 3902;

// A bare dialog around the row-select grid: four rows by four columns, the first row a heading
// unless m_nPevnych says otherwise.
class CMrizkaDlg : public CDialog {
public:
    CMrizkaDlg() : CDialog(IDD_MRIZKA)
    {
        // The template is registered once per run, although the tests build this dialog many
        // times.
        static bool hotovo = false;
        if (!hotovo) {
            hotovo = true;
            AfxRegisterDialog(DialogTemplate(IDD_MRIZKA, "Grid")
                                  .Control(GRIDCTRL_CLASSNAME, "", IDC_MRIZKA, WS_CHILD | WS_VISIBLE | WS_BORDER)
                                  .Width(60)
                                  .Height(10)
                                  .DefButton(IDOK, "OK"));
        }
    }
    CRowSelectGridCtrl m_grid;
    // The number of heading rows; OnInitDialog reads it, so a test has to set it before DoModal.
    int m_nPevnych = 1;
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_MRIZKA, m_grid);
    }
    BOOL OnInitDialog() override
    {
        // The base call runs DoDataExchange, which attaches m_grid to its control; the grid can be
        // filled only after it.
        CDialog::OnInitDialog();
        m_grid.SetColumnCount(4);
        m_grid.SetRowCount(4);
        m_grid.SetFixedRowCount(m_nPevnych);
        for (int c = 0; c < 4; ++c) {
            m_grid.SetItemText(0, c, "H");
            // Right alignment is what InsertedRowsTakeTheHeadingsFormat looks for in the new row.
            m_grid.SetItemFormat(0, c, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        }
        // A mark of −1 makes a cell refuse clicks; the case "a cell that takes no mark" clicks
        // this one.
        m_grid.SetItemData(2, 0, -1);
        return TRUE;
    }
};

// A snapshot of the marks and background colours of the whole grid, row by row, so that "nothing
// changed" can be checked by comparing two vectors.
struct Stav {
    std::vector<LPARAM> znacky;
    std::vector<COLORREF> barvy;
};
Stav StavMrizky(CGridCtrl& g)
{
    Stav s;
    for (int r = 0; r < g.GetRowCount(); ++r)
        for (int c = 0; c < g.GetColumnCount(); ++c) {
            s.znacky.push_back(g.GetItemData(r, c));
            s.barvy.push_back(g.GetItemBkColour(r, c));
        }
    return s;
}

}  // namespace

// A mark of 0 means selected and 1 not selected. The first click takes a cell from 0 to 1 and
// gives the row the unselected colour; the second takes it back to 0 and gives the selected
// colour.
TEST_F(NavrhDialogTest, AClickTogglesTheCellsMarkAndRecoloursTheRestOfTheRowButTheLast)
{
    struct Pripad {
        const char* nazev;
        int radek, sloupec;
        bool meni;
    } pripady[] = {
        {"a heading", 0, 1, false},
        {"a cell that takes no mark", 2, 0, false},
        {"the first cell", 1, 0, true},
        {"another cell", 3, 2, true},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        // A new dialog for each case, so the marks start from the same state.
        CMrizkaDlg d;
        // The script has to be queued before DoModal, which returns once the script ends the
        // dialog.
        uzivatel.ExpectModal<CMrizkaDlg>([&](CMrizkaDlg& dd, User& u) {
            CRowSelectGridCtrl& g = dd.m_grid;
            const Stav pred = StavMrizky(g);
            gridtest::Click(g, p.radek, p.sloupec);
            if (!p.meni) {
                const Stav po = StavMrizky(g);
                EXPECT_EQ(pred.znacky, po.znacky);
                EXPECT_EQ(pred.barvy, po.barvy);
                u.End(IDOK);
                return;
            }
            EXPECT_EQ(1, g.GetItemData(p.radek, p.sloupec));
            // Stops before column 3, the last, which is checked separately below because it must
            // keep its default colour.
            for (int c = 0; c < 3; ++c) {
                if (c != p.sloupec) {
                    EXPECT_EQ(BARVA_NEVYBRANA, g.GetItemBkColour(p.radek, c)) << c;
                }
            }
            EXPECT_EQ(CLR_DEFAULT, g.GetItemBkColour(p.radek, p.sloupec)) << "the clicked cell keeps its colour";
            EXPECT_EQ(CLR_DEFAULT, g.GetItemBkColour(p.radek, 3)) << "the last column is never recoloured";
            for (int c = 0; c < 4; ++c) {
                if (c != p.sloupec) {
                    EXPECT_EQ(0, g.GetItemData(p.radek, c)) << "only the clicked cell's mark changes";
                }
            }
            // Selecting again paints the row in BARVA_VYBRANA; it does not go back to CLR_DEFAULT.
            gridtest::Click(g, p.radek, p.sloupec);
            EXPECT_EQ(0, g.GetItemData(p.radek, p.sloupec));
            for (int c = 0; c < 3; ++c) {
                if (c != p.sloupec) {
                    EXPECT_EQ(BARVA_VYBRANA, g.GetItemBkColour(p.radek, c)) << c;
                }
            }
            // Focus and selection land in column 1 of the clicked row, whether the click was in
            // column 0 or 2.
            EXPECT_EQ(CCellID(p.radek, 1), g.GetFocusCell());
            EXPECT_EQ(CCellRange(p.radek, 1, p.radek, 1), g.GetSelectedRange());
            u.End(IDOK);
        });
        d.DoModal();
    }
}

TEST_F(NavrhDialogTest, InsertedRowsTakeTheHeadingsFormat)
{
    CMrizkaDlg d;
    uzivatel.ExpectModal<CMrizkaDlg>([](CMrizkaDlg& dd, User& u) {
        const int r = dd.m_grid.InsertFormattedRow("");
        // The grid had rows 0 to 3, so an appended row gets index 4.
        EXPECT_EQ(4, r);
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(dd.m_grid.GetItemFormat(r, c) & DT_RIGHT) << c;
        u.End(IDOK);
    });
    d.DoModal();
}

// The editor's own coordinates, near its top left, would name cell (0, 0) of
// a grid without headings.
TEST_F(NavrhDialogTest, AClickInTheInPlaceEditorTogglesNoCell)
{
    CMrizkaDlg d;
    // Without headings cell (0, 0) can take a mark; with one, a misdirected click would change
    // nothing there and the test would pass for the wrong reason.
    d.m_nPevnych = 0;
    uzivatel.ExpectModal<CMrizkaDlg>([](CMrizkaDlg& dd, User& u) {
        CRowSelectGridCtrl& g = dd.m_grid;
        g.SetEditable(TRUE);
        gridtest::DoubleClick(g, 3, 2);
        gridtest::Type("7");
        // Makes sure the editor is open, since otherwise the click below would go to the grid
        // itself.
        ASSERT_TRUE(g.IsEditing_());
        const LPARAM pred = g.GetItemData(0, 0);
        CRect r;
        g.GetCellRect(3, 2, &r);
        // Three pixels inside the edited cell, so the click falls on the editor lying over it.
        gridtest::ClickAt(g, CPoint(r.left + 3, r.top + 3));
        EXPECT_EQ(pred, g.GetItemData(0, 0));
        u.End(IDOK);
    });
    d.DoModal();
}

// Covers the silent path: with the confirmation still standing, the command returns IDOK without a
// dialog. The tests below clear m_bNastaveniPotvrzeno to make it ask.
TEST_F(NavrhDialogTest, TheSettingsCommandAsksOnlyWhenADesignClearedTheConfirmation)
{
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    EXPECT_EQ(IDOK, Ramec()->OnNastaveniPodlahovky()) << "nothing asked at program start";
    ASSERT_EQ(2, n.m_aSadyRozteci.GetSize()) << "the default sets are made all the same";
    EXPECT_EQ(4, ((CRoztece*)n.m_aSadyRozteci[1])->m_aHodnoty.GetSize());
    EXPECT_EQ(0u, uzivatel.Boxes().size());
}

TEST_F(NavrhDialogTest, TheSettingsDialogShowsTheSettingsAndOkTakesTheEditedSets)
{
    Tabulka({{{1, "101"}, {2, "Pokoj"}, {3, "20"}, {4, "800"}, {14, "NE"}}});
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    n.m_bNastaveniPotvrzeno = 0;
    uzivatel.ExpectModal<CNastaveniPodlahovky>([](CNastaveniPodlahovky& d, User& u) {
        EXPECT_EQ("37.5", u.Text(IDC_PN_PRIVOD).str());
        EXPECT_EQ("32.5", u.Text(IDC_PN_ZPATECKA).str());
        EXPECT_EQ("5.0", u.Text(IDC_PN_SPAD).str());
        // Flows are shown in litres a minute but stored per second: 4.000 here is 4/60 in the
        // settings.
        EXPECT_EQ("4.000", u.Text(IDC_PN_MAX_PRUTOK).str());
        EXPECT_EQ("0.500", u.Text(IDC_PN_MIN_PRUTOK).str());
        EXPECT_EQ("140.0", u.Text(IDC_PN_MAX_DELKA).str());
        EXPECT_EQ("1.0300", u.Text(IDC_PN_TOLERANCE).str());
        EXPECT_EQ("5.0", u.Text(IDC_PN_MIN_SIGMA).str());
        EXPECT_FALSE(u.IsEnabled(IDC_PN_MIN_SIGMA));
        EXPECT_FALSE(u.IsEnabled(IDC_PN_VYROBCE));
        EXPECT_FALSE(u.IsEnabled(IDC_PN_TYP_A));
        ASSERT_EQ(2, d.m_Trubky.GetCount());
        EXPECT_EQ(0, d.m_Trubky.GetCurSel()) << "the settings' pipe 10001005";
        CRowSelectGridCtrl& g = d.m_Mrizka;
        // One heading, the two default sets and an empty row for a new set.
        ASSERT_EQ(4, g.GetRowCount());
        // The first set is selected and the second is not, seen both in the mark of column 0 and
        // in the row's colour.
        EXPECT_EQ(0, g.GetItemData(1, 0));
        EXPECT_EQ(BARVA_VYBRANA, g.GetItemBkColour(1, 1));
        EXPECT_EQ(1, g.GetItemData(2, 0));
        EXPECT_EQ(BARVA_NEVYBRANA, g.GetItemBkColour(2, 1));
        EXPECT_EQ("0.063, 0.126, 0.189, 0.252", g.GetItemText(2, 4).str());
        EXPECT_EQ("", g.GetItemText(3, 1).str());
        const std::string snimek = podlahovka_test::Snimek("floorheating_settings.png");
        // An empty path means that no screenshot is wanted.
        if (!snimek.empty()) {
            EXPECT_TRUE(u.Screenshot(snimek));
        }

        // A step typed into the empty row makes a third set.
        gridtest::Click(g, 3, 1);
        gridtest::Type("0.1");

        gridtest::Key(VK_RETURN);
        // Accepting the step turned the empty row into a set and added a new empty row after it,
        // hence five.
        ASSERT_EQ(5, g.GetRowCount());
        EXPECT_EQ("0.100", g.GetItemText(3, 1).str());
        // The spacings start at 0.075 and go up by the typed step of 0.1.
        EXPECT_EQ("0.075, 0.175, 0.275", g.GetItemText(3, 4).str());
        EXPECT_EQ(1, g.GetItemData(3, 0)) << "a new set stays unselected until its mark is clicked";
        // The second set goes from unselected to selected, which shows up in m_bVybrana after OK.
        gridtest::Click(g, 2, 0);
        EXPECT_EQ(0, g.GetItemData(2, 0));
        d.m_Trubky.SetCurSel(1);
        u.Type(IDC_PN_MAX_PRUTOK, "3");
        u.Click(IDOK);
    });
    EXPECT_EQ(IDOK, Ramec()->OnNastaveniPodlahovky());
    ASSERT_EQ(3, n.m_aSadyRozteci.GetSize());
    // m_bVybrana is the reverse of the grid's mark: marks 0, 0 and 1 in rows 1 to 3 become 1, 1
    // and 0. Row 1 is set 0, because of the heading.
    const int vybrane[] = {1, 1, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(vybrane[i], ((CRoztece*)n.m_aSadyRozteci[i])->m_bVybrana) << i;
    EXPECT_DOUBLE_EQ(0.1, ((CRoztece*)n.m_aSadyRozteci[2])->m_dKrok);
    // The typed 3 l/min is divided by 60; the untouched minimum of 0.5 comes back as 1/120.
    EXPECT_DOUBLE_EQ(3.0 / 60.0, n.m_dMaxPrutok);
    EXPECT_DOUBLE_EQ(1.0 / 120.0, n.m_dMinPrutok);
    EXPECT_EQ("10001007", n.m_strTypTrubky.str());
    EXPECT_NE(-1, n.m_strPopisTrubky.Find("20x2"));
}

// Edits both a set in the grid and a plain field, so that Cancel is shown to drop either kind of
// change.
TEST_F(NavrhDialogTest, CancelLeavesTheSetsAsTheyWere)
{
    Tabulka({{{1, "101"}, {2, "Pokoj"}, {3, "20"}, {4, "800"}, {14, "NE"}}});
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    n.m_bNastaveniPotvrzeno = 0;
    uzivatel.ExpectModal<CNastaveniPodlahovky>([](CNastaveniPodlahovky& d, User& u) {
        gridtest::DoubleClick(d.m_Mrizka, 1, 1);
        gridtest::Type("0.1");
        gridtest::Key(VK_RETURN);
        // The edit has been accepted inside the dialog before Cancel; without this check the test
        // could pass with nothing edited.
        EXPECT_EQ("0.075, 0.175, 0.275", d.m_Mrizka.GetItemText(1, 4).str());
        u.Type(IDC_PN_PRIVOD, "40");
        u.Click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, Ramec()->OnNastaveniPodlahovky());
    ASSERT_EQ(2, n.m_aSadyRozteci.GetSize());
    EXPECT_DOUBLE_EQ(0.075, ((CRoztece*)n.m_aSadyRozteci[0])->m_dKrok);
    // The edited row showed three spacings, so four here means the stored set was not touched by
    // the dialog's edit.
    EXPECT_EQ(4, ((CRoztece*)n.m_aSadyRozteci[0])->m_aHodnoty.GetSize());
    EXPECT_DOUBLE_EQ(37.5, n.m_dTeplotaPrivodu);
}
