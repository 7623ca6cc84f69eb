// What the list and tree controls share (private to platform/ui): the image
// list's images, the item data roles and the helpers over the Qt tree widget
// both stand on.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

#include <vector>

#include "platform/ui/listctrl.h"
#include "platform/ui/qtbridge.h"

struct HIMAGELIST__ {
  int cx = 16, cy = 16;
  std::vector<QPixmap> images;
};

namespace ui {
namespace lists {

inline constexpr int kDataRole = Qt::UserRole;
inline constexpr int kImageRole = Qt::UserRole + 1;
inline constexpr int kSelImageRole = Qt::UserRole + 2;

inline QTreeWidget* tw(const CWnd* w) {
  HWND__* n = N(w->m_hWnd);
  return n ? qobject_cast<QTreeWidget*>(n->widget.data()) : nullptr;
}
// Changes made by the program, not the user: no notification goes out meanwhile.
struct Guard {
  HWND__* n;
  bool old;
  explicit Guard(HWND__* n) : n(n), old(n->settingText) { n->settingText = true; }
  ~Guard() { n->settingText = old; }
};

inline QIcon imageIcon(CImageList* il, int i) {
  if (!il || !il->m_hImageList || i < 0 || i >= (int)il->m_hImageList->images.size()) return QIcon();
  return QIcon(il->m_hImageList->images[(size_t)i]);
}

// A view's pictures after its image list changed: the list's image size
// (16 x 16 without a list) and each item's picture taken from the new list.
inline void showImages(QTreeWidget* t, CImageList* il) {
  int cx = 16, cy = 16;
  if (il) il->GetImageSize_(cx, cy);
  t->setIconSize(QSize(cx, cy));
  for (QTreeWidgetItemIterator it(t); *it; ++it) (*it)->setIcon(0, imageIcon(il, (*it)->data(0, kImageRole).toInt()));
}

}  // namespace lists
}  // namespace ui
