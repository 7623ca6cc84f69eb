// Report lists whose rows the program draws.
#include <gtest/gtest.h>

#include <QImage>
#include <QScreen>
#include <QWidget>

#include <vector>

#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/qtbridge.h"

namespace {

// Each list stands alone in a top window of its own size, its first column
// hidden as the programs' report lists have it.
class OwnerDrawList : public ::testing::Test {
 protected:
  void Place(COwnerDrawListCtrl& list, int width, int height, DWORD style = 0) {
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Rows", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | style,
                            CRect(0, 0, width, height), &top, 5));
    list.InsertColumn(0, "", LVCFMT_RIGHT, 0);
  }

  // What the screen holds, not a fresh rendering: only what the list
  // repainted after a change shows the change.
  QImage OnScreen() {
    kelvo::testing::ProcessEvents(0);
    QWidget* w = ui::widgetOf(&top);
    return w->screen()->grabWindow(w->winId()).toImage();
  }

  // The colour the screen shows at a point of the list's client area.
  QColor ColourAt(const QImage& screen, CWnd& list, CPoint p) {
    list.ClientToScreen(&p);
    top.ScreenToClient(&p);
    return screen.pixelColor(p.x, p.y);
  }

  CWnd top;
};

class CPaintedRows : public COwnerDrawListCtrl {
 public:
  std::vector<DRAWITEMSTRUCT> drawn;
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    drawn.push_back(*d);
    CDC* dc = CDC::FromHandle(d->hDC);
    ASSERT_NE(nullptr, dc);
    dc->FillSolidRect(&d->rcItem, (d->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
  }
};

TEST_F(OwnerDrawList, EachShownRowIsDrawnByTheWindowInItsItemRectangle) {
  CPaintedRows list;
  ASSERT_NO_FATAL_FAILURE(Place(list, 320, 200, LVS_SHOWSELALWAYS));
  list.InsertColumn(1, "A", LVCFMT_LEFT, 120);
  list.InsertColumn(2, "B", LVCFMT_LEFT, 120);
  for (int r = 0; r < 3; ++r) {
    list.InsertItem(r, "");
    list.SetItemText(r, 1, "text");
  }
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  QImage image = ui::widgetOf(&list)->grab().toImage();

  std::vector<bool> seen(3, false);
  for (const DRAWITEMSTRUCT& d : list.drawn) {
    ASSERT_LT(d.itemID, 3u);
    seen[d.itemID] = true;
    CRect item;
    ASSERT_TRUE(list.GetItemRect((int)d.itemID, &item, LVIR_BOUNDS));
    EXPECT_EQ(item.top, d.rcItem.top);
    EXPECT_EQ(item.bottom, d.rcItem.bottom);
    EXPECT_EQ(item.left, d.rcItem.left);
    EXPECT_EQ(240, d.rcItem.right - d.rcItem.left);
    EXPECT_EQ(d.itemID == 1, (d.itemState & ODS_SELECTED) != 0);
    EXPECT_EQ(list.GetSafeHwnd(), d.hwndItem);
  }
  EXPECT_EQ(std::vector<bool>(3, true), seen);
  // what DrawItem filled is what the list shows, across both columns
  for (int r = 0; r < 3; ++r) {
    CRect item;
    list.GetItemRect(r, &item, LVIR_BOUNDS);
    for (int x : {10, 200}) {
      QColor c = image.pixelColor(x, item.CenterPoint().y);
      EXPECT_EQ(r == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255), c) << "row " << r << " x " << x;
    }
  }
}

TEST_F(OwnerDrawList, ScrollMovesTheRowsAndTellsWhenNothingMoved) {
  CPaintedRows list;
  ASSERT_NO_FATAL_FAILURE(Place(list, 200, 120));
  for (int c = 1; c <= 4; ++c) list.InsertColumn(c, "C", LVCFMT_LEFT, 150);
  for (int r = 0; r < 50; ++r) list.InsertItem(r, "");
  CRect before, after;
  list.GetItemRect(0, &before, LVIR_BOUNDS);
  EXPECT_TRUE(list.Scroll(CSize(40, 0)));
  list.GetItemRect(0, &after, LVIR_BOUNDS);
  EXPECT_EQ(before.left - 40, after.left);
  EXPECT_EQ(before.top, after.top);
  EXPECT_TRUE(list.Scroll(CSize(0, before.Height() * 3)));
  EXPECT_EQ(3, list.GetTopIndex());
  EXPECT_TRUE(list.Scroll(CSize(-1000, 0)));
  EXPECT_FALSE(list.Scroll(CSize(-10, 0)));  // already at the left edge
  EXPECT_TRUE(list.Scroll(CSize(0, -before.Height())));
  EXPECT_EQ(2, list.GetTopIndex());
}

// Rows that paint each cell's text as a colour: "X" red, any other text blue.
class CColouredCells : public COwnerDrawListCtrl {
 public:
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    CDC* dc = CDC::FromHandle(d->hDC);
    dc->FillSolidRect(&d->rcItem, RGB(255, 255, 255));
    int left = d->rcItem.left;
    for (int c = 0; c < GetColumnCount_(); ++c) {
      int w = GetColumnWidth(c);
      CString t = GetItemText((int)d->itemID, c);
      CRect cell(left + 2, d->rcItem.top + 1, left + w - 2, d->rcItem.bottom - 1);
      if (!t.IsEmpty() && w > 4) dc->FillSolidRect(&cell, t == "X" ? RGB(255, 0, 0) : RGB(0, 0, 255));
      left += w;
    }
  }
};

TEST_F(OwnerDrawList, AChangedCellOrAScrolledInColumnIsRepaintedWithItsRow) {
  CColouredCells list;
  ASSERT_NO_FATAL_FAILURE(Place(list, 300, 200));
  for (int c = 1; c <= 5; ++c) list.InsertColumn(c, "C", LVCFMT_LEFT, 100);
  for (int r = 0; r < 3; ++r) {
    list.InsertItem(r, "");
    for (int c = 1; c <= 5; ++c) list.SetItemText(r, c, "a");
  }
  OnScreen();
  auto colourAt = [&](const QImage& screen, int row, int col) {
    CRect item;
    list.GetItemRect(row, &item, LVIR_BOUNDS);
    int x = item.left;
    for (int c = 0; c < col; ++c) x += list.GetColumnWidth(c);
    return ColourAt(screen, list, CPoint(x + list.GetColumnWidth(col) / 2, item.CenterPoint().y));
  };
  // a cell of the second column changed alone: the list repaints that cell
  list.SetItemText(1, 2, "X");
  QImage screen = OnScreen();
  EXPECT_EQ(QColor(255, 0, 0), colourAt(screen, 1, 2));
  EXPECT_EQ(QColor(0, 0, 255), colourAt(screen, 1, 1));
  EXPECT_EQ(QColor(0, 0, 255), colourAt(screen, 0, 2));
  // scrolled right: the columns that come into view are painted, not blank
  list.SetItemText(2, 4, "X");
  ASSERT_TRUE(list.Scroll(CSize(150, 0)));
  screen = OnScreen();
  EXPECT_EQ(QColor(255, 0, 0), colourAt(screen, 2, 4));
  EXPECT_EQ(QColor(0, 0, 255), colourAt(screen, 2, 3));
}

// Rows whose colour the program holds itself, as the editor's block is.
class CBlockRows : public COwnerDrawListCtrl {
 public:
  int marked = -1;
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    CDC::FromHandle(d->hDC)->FillSolidRect(&d->rcItem, (int)d->itemID == marked ? RGB(0, 0, 128) : RGB(255, 255, 255));
  }
};

TEST_F(OwnerDrawList, InvalidateRepaintsTheRowsWithWhatTheProgramHoldsNow) {
  CBlockRows list;
  ASSERT_NO_FATAL_FAILURE(Place(list, 300, 200));
  list.InsertColumn(1, "C", LVCFMT_LEFT, 200);
  for (int r = 0; r < 3; ++r) list.InsertItem(r, "");
  list.marked = 1;
  OnScreen();
  auto rowColour = [&](const QImage& screen, int row) {
    CRect item;
    list.GetItemRect(row, &item, LVIR_BOUNDS);
    return ColourAt(screen, list, CPoint(item.left + 50, item.CenterPoint().y));
  };
  EXPECT_EQ(QColor(0, 0, 128), rowColour(OnScreen(), 1));
  // the block taken off and another row marked: Invalidate shows it
  list.marked = 2;
  list.Invalidate();
  QImage screen = OnScreen();
  EXPECT_EQ(QColor(255, 255, 255), rowColour(screen, 1)) << "no remnant of the old block";
  EXPECT_EQ(QColor(0, 0, 128), rowColour(screen, 2));
  // and a rectangle of the window, in its client coordinates
  list.marked = 0;
  CRect first;
  list.GetItemRect(0, &first, LVIR_BOUNDS);
  CRect rows = first;
  rows.bottom += 2 * first.Height();
  list.InvalidateRect(&rows);
  screen = OnScreen();
  EXPECT_EQ(QColor(0, 0, 128), rowColour(screen, 0));
  EXPECT_EQ(QColor(255, 255, 255), rowColour(screen, 2));
}

}  // namespace
