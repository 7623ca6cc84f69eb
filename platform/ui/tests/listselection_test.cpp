// A selected row of a report list with grid lines stays readable: dark text
// on its highlight, also while the list has not the focus.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/qtbridge.h"

namespace {

// Pixels of the row's rectangle (in the list's own coordinates) that are
// much darker than the ground.
int DarkPixels(CListCtrl& list, int item) {
  CRect r;
  EXPECT_TRUE(list.GetItemRect(item, &r, LVIR_BOUNDS));
  QImage img = ui::widgetOf(&list)->grab().toImage();
  int dark = 0;
  for (int y = r.top + 2; y < r.bottom - 2; ++y)
    for (int x = r.left + 2; x < std::min<int>(r.right, 200); ++x)
      if (qGray(img.pixel(x, y)) < 90) ++dark;
  return dark;
}

TEST(ListSelectionTest, ASelectedRowWithGridLinesShowsItsTextWithoutTheFocus) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 120, nullptr, 0));
  CListCtrl list;
  ASSERT_TRUE(list.Create(LVS_REPORT | LVS_SHOWSELALWAYS | WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 280, 100),
                          &host, 1255));
  list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  list.InsertColumn(0, "Room", LVCFMT_LEFT, 180);
  list.InsertItem(0, "MMMMMMMMMMMM");
  list.InsertItem(1, "MMMMMMMMMMMM");
  list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  kelvo::testing::ProcessEvents(20);
  const int plain = DarkPixels(list, 1);
  EXPECT_GT(plain, 20);
  EXPECT_GT(DarkPixels(list, 0), plain / 2);
  host.DestroyWindow();
}

}  // namespace
