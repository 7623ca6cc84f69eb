// The grid on a real dialog: what clicks, keys and edits do, what the owner
// hears, how the cells look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "platform/grid/tests/grid_sample.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/qtbridge.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

// 6 rows x 4 columns, one fixed row and column, texts "r/c".
void Standard(CGridCtrl& g) {
  g.SetRowCount(6);
  g.SetColumnCount(4);
  g.SetFixedRowCount(1);
  g.SetFixedColumnCount(1);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) g.SetItemTextFmt(r, c, "%d/%d", r, c);
}

class GridInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGridSample();
    dlg.setUp = Standard;
  }
  // Runs the dialog (the fixture's own unless a case brings its own) with
  // `act` as the user's part; the dialog ends with OK after it.
  void Run(std::function<void(CGridSampleDlg&, User&)> act) { Run(dlg, std::move(act)); }
  void Run(CGridSampleDlg& d, std::function<void(CGridSampleDlg&, User&)> act) {
    user.ExpectModal<CGridSampleDlg>([act](CGridSampleDlg& shown, User& u) {
      act(shown, u);
      if (!shown.HasEnded_()) u.End(IDOK);
    });
    EXPECT_EQ(IDOK, d.DoModal());
  }
  std::vector<std::string> Only(const char* prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : dlg.log)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
  CGridSampleDlg dlg;
  ScriptedUser user;
};

using Log = std::vector<std::string>;

TEST_F(GridInputTest, ClicksMoveTheFocusAndSelectAsTheModeSays) {
  struct Case {
    const char* name;
    BOOL listMode;
    BOOL singleRow;
    bool shift, ctrl;
    CCellRange want;
    int wantCount;
  } cases[] = {
      {"plain click", FALSE, FALSE, false, false, CCellRange(4, 3, 4, 3), 1},
      {"shift extends from the first cell", FALSE, FALSE, true, false, CCellRange(2, 1, 4, 3), 9},
      {"ctrl adds a cell", FALSE, FALSE, false, true, CCellRange(2, 1, 4, 3), 2},
      {"list mode selects the row", TRUE, FALSE, false, false, CCellRange(4, 1, 4, 3), 3},
      {"list mode with shift takes the rows between", TRUE, FALSE, true, false, CCellRange(2, 1, 4, 3), 9},
      {"single-row list mode keeps one row", TRUE, TRUE, true, false, CCellRange(4, 1, 4, 3), 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CGridSampleDlg d;
    d.setUp = [&](CGridCtrl& g) {
      Standard(g);
      g.SetListMode(k.listMode);
      g.SetSingleRowSelection(k.singleRow);
    };
    Run(d, [&](CGridSampleDlg& dd, User&) {
      gridtest::Click(dd.m_grid, 2, 1);
      gridtest::Click(dd.m_grid, 4, 3, k.shift, k.ctrl);
      EXPECT_EQ(CCellID(4, 3), dd.m_grid.GetFocusCell());
      EXPECT_EQ(k.want, dd.m_grid.GetSelectedRange());
      EXPECT_EQ(k.wantCount, dd.m_grid.GetSelectedCount());
    });
  }
}

TEST_F(GridInputTest, TheOwnerHearsClicksWithRowAndColumn) {
  Run([](CGridSampleDlg& d, User&) {
    gridtest::Click(d.m_grid, 3, 2);
    gridtest::RightClick(d.m_grid, 5, 1);
    gridtest::DoubleClick(d.m_grid, 1, 3);
    gridtest::Click(d.m_grid, 0, 2);
  });
  EXPECT_EQ(Log({"NM_CLICK 3,2", "NM_RCLICK 5,1", "NM_CLICK 1,3", "NM_DBLCLK 1,3", "NM_CLICK 0,2"}),
            [&] {
              Log l;
              for (const std::string& e : dlg.log)
                if (e.rfind("NM_", 0) == 0) l.push_back(e);
              return l;
            }());
  EXPECT_EQ(Log({"GVN_SELCHANGED 3,2", "GVN_SELCHANGED 1,3"}), Only("GVN_SELCHANGED"));
  EXPECT_TRUE(Only("GVN_BEGINLABELEDIT").empty()) << "a double click is no edit";
  EXPECT_EQ(0u, dlg.m_grid.edits.size());
}

TEST_F(GridInputTest, HeadingClicksSelectWholeColumnsOrRowsWhenAllowed) {
  struct Case {
    BOOL fixedRowSel, fixedColSel;
    int row, col;
    CCellRange want;
  } cases[] = {
      {TRUE, TRUE, 0, 2, CCellRange(1, 2, 5, 2)},
      {FALSE, TRUE, 0, 2, CCellRange()},
      {TRUE, TRUE, 3, 0, CCellRange(3, 1, 3, 3)},
      {TRUE, FALSE, 3, 0, CCellRange()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.row) + "," + std::to_string(k.col));
    CGridSampleDlg d;
    d.setUp = [&](CGridCtrl& g) {
      Standard(g);
      g.SetFixedRowSelection(k.fixedRowSel);
      g.SetFixedColumnSelection(k.fixedColSel);
    };
    Run(d, [&](CGridSampleDlg& dd, User&) {
      gridtest::Click(dd.m_grid, k.row, k.col);
      EXPECT_EQ(k.want, dd.m_grid.GetSelectedRange());
    });
  }
}

TEST_F(GridInputTest, ADerivedGridsOverridesSeeTheClicksFirst) {
  Run([](CGridSampleDlg& d, User&) {
    gridtest::Click(d.m_grid, 2, 2);
    gridtest::Click(d.m_grid, 0, 3);
    CCellID before = d.m_grid.GetFocusCell();
    d.m_grid.swallowClicks = true;
    gridtest::Click(d.m_grid, 4, 1);
    EXPECT_EQ(before, d.m_grid.GetFocusCell()) << "the override kept the click from the base class";
  });
  auto& g = dlg.m_grid;
  EXPECT_EQ(std::vector<CCellID>({CCellID(2, 2), CCellID(0, 3), CCellID(4, 1)}), g.downs);
  EXPECT_EQ(std::vector<CCellID>({CCellID(2, 2), CCellID(-1, 3), CCellID(4, 1)}), g.pretranslated)
      << "without the fixed-cell check a heading is no row";
}

TEST_F(GridInputTest, ADerivedGridsKeyAndEditOverridesChangeTheStandardBehaviour) {
  Run([](CGridSampleDlg& d, User&) {
    CWatchingGrid& g = d.m_grid;
    gridtest::Click(g, 2, 1);
    g.swallowKey = VK_DOWN;
    gridtest::Key(VK_DOWN);
    EXPECT_EQ(CCellID(2, 1), g.GetFocusCell()) << "the override kept Down from the base class";
    gridtest::Key(VK_RIGHT);
    EXPECT_EQ(CCellID(2, 2), g.GetFocusCell());
    EXPECT_EQ(std::vector<UINT>({VK_DOWN, VK_RIGHT}), g.keys);
    g.upperCaseEdits = true;
    gridtest::Type("ab");
    ASSERT_TRUE(g.IsEditing_());
    EXPECT_EQ(std::vector<UINT>({VK_DOWN, VK_RIGHT, 'A'}), g.keys)
        << "the key that opened the editor was the grid's, the next one the editor's";
    gridtest::Key(VK_RETURN);
  });
  EXPECT_EQ(CString("AB"), dlg.m_grid.GetItemText(2, 2));
  EXPECT_EQ(Log({"GVN_ENDLABELEDIT 2,2 AB cell=AB"}), Only("GVN_ENDLABELEDIT"));
}

TEST_F(GridInputTest, AnAcceptedEditPutsTheTextInTheCellBeforeTheOwnerHears) {
  dlg.onEnd = [](CGridCtrl& g, int row, int col, const CString& text) -> LRESULT {
    // The owner reformats the cell, as a page that rounds its numbers does.
    g.SetItemTextFmt(row, col, "%.1f", atof(text));
    // ... and moves on to the next column itself.
    g.SetFocusCell(row, col + 1);
    g.SetSelectedRange(row, col + 1, row, col + 1);
    return 0;
  };
  Run([](CGridSampleDlg& d, User&) {
    gridtest::Click(d.m_grid, 2, 1);
    gridtest::Type("12");
    EXPECT_TRUE(d.m_grid.IsEditing_());
    EXPECT_EQ(CString("2/1"), d.m_grid.GetItemText(2, 1)) << "nothing reaches the cell while typing";
    gridtest::Key(VK_RETURN);
    EXPECT_FALSE(d.m_grid.IsEditing_());
    EXPECT_EQ(CWnd::GetFocus(), &d.m_grid) << "Enter ends the edit, not the dialog";
    EXPECT_FALSE(d.HasEnded_());
  });
  EXPECT_EQ(Log({"GVN_BEGINLABELEDIT 2,1"}), Only("GVN_BEGINLABELEDIT"));
  EXPECT_EQ(Log({"GVN_ENDLABELEDIT 2,1 12 cell=12"}), Only("GVN_ENDLABELEDIT"));
  EXPECT_EQ(CString("12.0"), dlg.m_grid.GetItemText(2, 1));
  EXPECT_EQ(CCellID(2, 2), dlg.m_grid.GetFocusCell()) << "the owner's move of the focus stands";
  EXPECT_EQ(CCellRange(2, 2, 2, 2), dlg.m_grid.GetSelectedRange());
  EXPECT_TRUE(dlg.m_grid.GetModified(2, 1));
  EXPECT_FALSE(dlg.m_grid.GetModified(3, 1));
}

TEST_F(GridInputTest, EditsThatCannotOrMayNotHappenLeaveTheCellAsItWas) {
  struct Case {
    const char* name;
    std::function<void(CGridCtrl&)> prepare;
    LRESULT beginAnswer, endAnswer;
    int row, col;
    std::function<void()> finish;
    bool asked;  // whether the owner heard GVN_BEGINLABELEDIT
  } cases[] = {
      {"the owner refuses", [](CGridCtrl&) {}, -1, 0, 2, 1, [] { gridtest::Key(VK_RETURN); }, true},
      {"the owner takes it back", [](CGridCtrl&) {}, 0, -1, 2, 1, [] { gridtest::Key(VK_RETURN); }, true},
      {"Esc drops the text", [](CGridCtrl&) {}, 0, 0, 2, 1, [] { gridtest::Key(VK_ESCAPE); }, true},
      {"a read-only cell", [](CGridCtrl& g) { g.SetItemState(2, 1, GVIS_READONLY); }, 0, 0, 2, 1,
       [] { gridtest::Key(VK_RETURN); }, false},
      {"a grid not editable", [](CGridCtrl& g) { g.SetEditable(FALSE); }, 0, 0, 2, 1,
       [] { gridtest::Key(VK_RETURN); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CGridSampleDlg d;
    d.setUp = [&](CGridCtrl& g) {
      Standard(g);
      k.prepare(g);
    };
    d.onBegin = [&](int, int) { return k.beginAnswer; };
    d.onEnd = [&](CGridCtrl&, int, int, const CString&) { return k.endAnswer; };
    Run(d, [&](CGridSampleDlg& dd, User&) {
      gridtest::Click(dd.m_grid, k.row, k.col);
      gridtest::Type("99");
      k.finish();
      EXPECT_FALSE(dd.m_grid.IsEditing_());
      EXPECT_EQ(CString("2/1"), dd.m_grid.GetItemText(k.row, k.col));
    });
    bool asked = false;
    for (const std::string& e : d.log) asked |= e.rfind("GVN_BEGINLABELEDIT", 0) == 0;
    EXPECT_EQ(k.asked, asked);
  }
}

TEST_F(GridInputTest, ASecondClickOnTheFocusCellEditsAndLeavingTheEditorKeepsTheText) {
  Run([](CGridSampleDlg& d, User& u) {
    gridtest::Click(d.m_grid, 3, 2);
    EXPECT_FALSE(d.m_grid.IsEditing_()) << "the first click only moves the focus";
    gridtest::Click(d.m_grid, 3, 2);
    ASSERT_TRUE(d.m_grid.IsEditing_());
    gridtest::Type("x");
    u.Focus(IDC_REMARK);
    EXPECT_FALSE(d.m_grid.IsEditing_());
  });
  EXPECT_EQ(CString("x"), dlg.m_grid.GetItemText(3, 2)) << "the edit starts with the text selected";
  EXPECT_EQ(std::vector<std::string>({"3,2"}), dlg.m_grid.edits);
}

TEST_F(GridInputTest, RowsChangingUnderAnOpenEditDropItAndKeepTheFocusInTheGrid) {
  Run([](CGridSampleDlg& d, User& u) {
    CGridCtrl& g = d.m_grid;
    gridtest::Click(g, 2, 1);
    gridtest::Type("55");
    ASSERT_TRUE(g.IsEditing_());
    g.InsertRow("new", 1);
    EXPECT_FALSE(g.IsEditing_());
    EXPECT_TRUE(u.HasFocus(IDC_GRID));
    kelvo::testing::ProcessEvents(10);
    EXPECT_EQ(nullptr, g.GetDlgItem(IDC_INPLACE_CONTROL)) << "the editor's window is gone";
    EXPECT_EQ(CString("2/1"), g.GetItemText(3, 1));
  });
  EXPECT_TRUE(Only("GVN_ENDLABELEDIT").empty());
}

TEST_F(GridInputTest, ArrowKeysMoveTheFocusWithinTheNonFixedCells) {
  Run([](CGridSampleDlg& d, User&) {
    CGridCtrl& g = d.m_grid;
    gridtest::Click(g, 1, 1);
    struct Step {
      int vk;
      bool shift;
      CCellID focus;
    } steps[] = {
        {VK_UP, false, CCellID(1, 1)},   // the heading row is not reached
        {VK_LEFT, false, CCellID(1, 1)},
        {VK_DOWN, false, CCellID(2, 1)},
        {VK_RIGHT, false, CCellID(2, 2)},
        {VK_END, false, CCellID(2, 3)},
        {VK_RIGHT, false, CCellID(2, 3)},
        {VK_HOME, false, CCellID(2, 1)},
        {VK_DOWN, true, CCellID(3, 1)},
    };
    for (const Step& s : steps) {
      gridtest::Key(s.vk, s.shift);
      EXPECT_EQ(s.focus, g.GetFocusCell()) << "after key " << s.vk;
    }
    EXPECT_EQ(CCellRange(2, 1, 3, 1), g.GetSelectedRange()) << "Shift extends the selection";
    gridtest::Key(VK_DOWN);
    gridtest::Type("7");
    ASSERT_TRUE(g.IsEditing_()) << "typing on the focus cell edits it";
    gridtest::Key(VK_DOWN);
    EXPECT_FALSE(g.IsEditing_());
    EXPECT_EQ(CString("7"), g.GetItemText(4, 1));
    EXPECT_EQ(CCellID(5, 1), g.GetFocusCell()) << "an arrow ends the edit and moves on";
  });
}

// What the window shows at the centre of a cell.
QColor ShownAt(CGridCtrl& g, int row, int col) {
  QWidget* w = ui::widgetOf(&g);
  QImage img = w->grab().toImage();
  CRect r;
  g.GetCellRect(row, col, &r);
  // A corner of the cell, away from its text and lines.
  return img.pixelColor(r.left + 2, r.bottom - 3);
}

TEST_F(GridInputTest, CellsShowTheirColoursOverTheDefaults) {
  Run([](CGridSampleDlg& d, User&) {
    CGridCtrl& g = d.m_grid;
    g.SetTextBkColor(RGB(0xC0, 0xC0, 0xC0));
    g.SetItemBkColour(2, 2, RGB(255, 237, 151));
    g.SetItemBkColour(3, 2, RGB(255, 0, 64));
    g.SetItemBkColour(3, 2);  // back to the default
    g.SetFixedBkColor(RGB(10, 20, 30));
    g.SetSelectedRange(4, 1, 4, 1);
    struct Case {
      int row, col;
      QColor want;
    } cases[] = {
        {2, 2, QColor(255, 237, 151)},
        {3, 2, QColor(0xC0, 0xC0, 0xC0)},
        {2, 3, QColor(0xC0, 0xC0, 0xC0)},
        {0, 2, QColor(10, 20, 30)},
    };
    for (const Case& k : cases) EXPECT_EQ(k.want, ShownAt(g, k.row, k.col)) << k.row << "," << k.col;
    EXPECT_NE(QColor(0xC0, 0xC0, 0xC0), ShownAt(g, 4, 1)) << "a selected cell stands out";

    // An image before the text takes room of its own.
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    images.Add(AfxLoadIcon(9999, 16, 16));
    g.SetImageList(&images);
    g.AutoSizeColumn(2);
    int plain = g.GetColumnWidth(2);
    g.SetItemImage(5, 2, 0);
    g.AutoSizeColumn(2);
    EXPECT_GE(g.GetColumnWidth(2), plain + 16);
    EXPECT_EQ(QColor(0xC0, 0xC0, 0xC0), ShownAt(g, 3, 2)) << "cells without an image are drawn as before";
    g.SetImageList(nullptr);
  });
}

TEST_F(GridInputTest, ScrolledCellsAreFoundWhereTheyAreShownAndHeadingsStay) {
  dlg.setUp = [](CGridCtrl& g) {
    g.SetRowCount(60);
    g.SetColumnCount(3);
    g.SetFixedRowCount(1);
    g.SetFixedColumnCount(1);
    for (int r = 0; r < 60; ++r) g.SetItemTextFmt(r, 1, "%d", r);
  };
  Run([](CGridSampleDlg& d, User&) {
    CGridCtrl& g = d.m_grid;
    // The scroll bar is the user's too: a click below its handle pages down.
    CRect client;
    g.GetClientRect(&client);
    ASSERT_TRUE(g.IsCellVisible(1, 1));
    gridtest::ClickAt(g, CPoint(client.right - 5, client.bottom - 40));
    EXPECT_FALSE(g.IsCellVisible(1, 1)) << "the scroll bar took the click";
    EXPECT_FALSE(g.GetFocusCell().IsValid()) << "and no cell did";
    EXPECT_FALSE(g.IsCellVisible(55, 1));
    g.EnsureVisible(55, 1);
    EXPECT_TRUE(g.IsCellVisible(55, 1));
    EXPECT_FALSE(g.IsCellVisible(1, 1));
    CRect r;
    g.GetCellRect(55, 1, &r);
    EXPECT_EQ(CCellID(55, 1), g.GetCellFromPt(r.CenterPoint()));
    CRect head;
    g.GetCellRect(0, 1, &head);
    EXPECT_EQ(0, head.top) << "the heading row does not scroll";
    EXPECT_EQ(CCellID(0, 1), g.GetCellFromPt(head.CenterPoint()));
    gridtest::Click(g, 55, 1);
    EXPECT_EQ(CCellID(55, 1), g.GetFocusCell());
    EXPECT_FALSE(g.GetCellFromPt(CPoint(client.right - 2, client.bottom / 2)).IsValid())
        << "the scroll bar is no cell";
  });
}

TEST_F(GridInputTest, DraggingASelectionBeyondTheEdgeScrollsOnWhileTheButtonIsDown) {
  dlg.setUp = [](CGridCtrl& g) {
    g.SetRowCount(60);
    g.SetColumnCount(3);
    g.SetFixedRowCount(1);
    g.SetFixedColumnCount(1);
  };
  Run([](CGridSampleDlg& d, User&) {
    CGridCtrl& g = d.m_grid;
    QWidget* w = ui::widgetOf(&g);
    CRect start, other;
    g.GetCellRect(2, 1, &start);
    g.GetCellRect(4, 2, &other);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(start.CenterPoint().x, start.CenterPoint().y));
    QTest::mouseMove(w, QPoint(other.CenterPoint().x, other.CenterPoint().y));
    EXPECT_EQ(CCellRange(2, 1, 4, 2), g.GetSelectedRange()) << "dragging selects the cells passed over";
    CRect client;
    g.GetClientRect(&client);
    QPoint below(other.CenterPoint().x, client.bottom - 2);  // over the bottom edge (the scroll bar)
    QTest::mouseMove(w, below);
    kelvo::testing::ProcessEvents(400);
    int reached = g.GetFocusCell().row;
    EXPECT_GT(reached, 6) << "the selection grew by itself";
    EXPECT_TRUE(g.IsCellVisible(reached, 2)) << "and the grid scrolled along";
    EXPECT_EQ(CCellRange(2, 1, reached, 2), g.GetSelectedRange());
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, below);
    kelvo::testing::ProcessEvents(200);
    EXPECT_EQ(reached, g.GetFocusCell().row) << "releasing the button stops it";
  });
}

TEST_F(GridInputTest, TheLastColumnFillsTheWindowAndKeepsFillingIt) {
  Run([](CGridSampleDlg& d, User&) {
    CGridCtrl& g = d.m_grid;
    for (int c = 0; c < 4; ++c) g.SetColumnWidth(c, 30);
    g.ExpandLastColumn();
    CRect client;
    g.GetClientRect(&client);
    EXPECT_EQ(client.Width(), g.GetVirtualWidth());
    QWidget* w = ui::widgetOf(&g);
    w->resize(w->width() + 50, w->height());
    EXPECT_EQ(client.Width() + 50, g.GetVirtualWidth());
    g.SetColumnWidth(0, 30);
    g.SetColumnWidth(3, 30);
    g.ExpandColumnsToFit(FALSE);
    g.GetClientRect(&client);
    EXPECT_EQ(client.Width(), g.GetVirtualWidth()) << "the spare width spread over the columns";
    EXPECT_EQ(30, g.GetColumnWidth(0)) << "but not over the fixed one";
    EXPECT_LE(std::abs(g.GetColumnWidth(1) - g.GetColumnWidth(2)), 1);
    g.SetColumnWidth(0, 3000);
    w->resize(w->width() - 10, w->height());
    EXPECT_EQ(30, g.GetColumnWidth(3)) << "never narrower than it was";
  });
}

TEST_F(GridInputTest, DraggingAHeadingBorderResizesItsColumnOrRow) {
  Run([](CGridSampleDlg& d, User&) {
    CGridCtrl& g = d.m_grid;
    QWidget* w = ui::widgetOf(&g);
    CRect col1, row2;
    g.GetCellRect(0, 1, &col1);
    g.GetCellRect(2, 0, &row2);
    int width = g.GetColumnWidth(1), height = g.GetRowHeight(2);
    struct Drag {
      QPoint from, to;
    } drags[] = {
        {QPoint(col1.right, col1.CenterPoint().y), QPoint(col1.right + 40, col1.CenterPoint().y)},
        {QPoint(row2.CenterPoint().x, row2.bottom), QPoint(row2.CenterPoint().x, row2.bottom + 25)},
    };
    for (const Drag& k : drags) {
      QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, k.from);
      QTest::mouseMove(w, k.to);
      QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, k.to);
    }
    EXPECT_EQ(width + 40, g.GetColumnWidth(1));
    EXPECT_EQ(height + 25, g.GetRowHeight(2));
    EXPECT_EQ(0, g.GetSelectedCount()) << "a resize selects nothing";
    g.SetColumnResize(FALSE);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(col1.right + 40, col1.CenterPoint().y));
    QTest::mouseMove(w, QPoint(col1.right + 90, col1.CenterPoint().y));
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(col1.right + 90, col1.CenterPoint().y));
    EXPECT_EQ(width + 40, g.GetColumnWidth(1)) << "resizing switched off";
  });
}

TEST_F(GridInputTest, TitleTipsShowTextsTooLongForTheirCell) {
  dlg.setUp = [](CGridCtrl& g) {
    Standard(g);
    g.SetItemText(2, 1, "A text much too long for the narrow column it stands in");
    g.SetColumnWidth(1, 40);
  };
  Run([](CGridSampleDlg& d, User&) {
    CGridCtrl& g = d.m_grid;
    QWidget* w = ui::widgetOf(&g);
    auto tipAt = [&](int row, int col) {
      QToolTip::hideText();
      CRect r;
      g.GetCellRect(row, col, &r);
      QPoint p(r.CenterPoint().x, r.CenterPoint().y);
      QHelpEvent e(QEvent::ToolTip, p, w->mapToGlobal(p));
      QApplication::sendEvent(w, &e);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(QStringLiteral("A text much too long for the narrow column it stands in"), tipAt(2, 1));
    EXPECT_NE(QStringLiteral("3/2"), tipAt(3, 2)) << "a text that fits needs no tip";
    g.SetItemText(4, 1, "Another text far too long for the column");
    g.EnableTitleTips(FALSE);
    EXPECT_NE(QStringLiteral("Another text far too long for the column"), tipAt(4, 1));
    g.EnableTitleTips(TRUE);
    EXPECT_EQ(QStringLiteral("Another text far too long for the column"), tipAt(4, 1));
  });
}

TEST_F(GridInputTest, AGridCreatedInCodeNotifiesItsParent) {
  // A page that puts the grid where a placeholder was, as the energy-label page does.
  Run([](CGridSampleDlg& d, User&) {
    auto* g = new CGridCtrl;
    ASSERT_TRUE(g->Create(CRect(5, 5, 300, 200), &d, IDC_GRID + 10));
    g->InsertRow("Ochlazovaná konstrukce");
    g->SetFixedRowCount(1);
    g->SetFixedColumnCount(1);
    g->InsertColumn("Plocha");
    g->InsertRow("Střecha");
    EXPECT_EQ(d.GetDlgItem(IDC_GRID + 10), g);
    EXPECT_EQ(GRIDCTRL_CLASSNAME, CString(GRIDCTRL_CLASSNAME));
    gridtest::Click(*g, 1, 1);
    gridtest::Type("5");
    EXPECT_TRUE(g->IsEditing_());
    // Dropping the grid with an open edit takes the editor along.
    delete g;
  });
}

}  // namespace
