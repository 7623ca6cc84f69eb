// The inside of the grid (private to platform/grid): the cells and switches
// kept by CGridCtrl, the Qt widget that shows them and the in-place editor.
#pragma once

#include <QWidget>

#include <vector>

#include "platform/grid/gridctrl.h"

class QScrollBar;
class QPainter;

namespace grid {

// The window is still this grid's (a handler of the owner may have destroyed it).
inline bool alive(HWND h, const CWnd* w) { return h && ::IsWindow(h) && CWnd::FromHandlePermanent(h) == w; }
// The selection state of a block of cells (fixed cells never), or of none.
void selectCells(CGridCtrl::Data& d, int r1, int c1, int r2, int c2, bool on);
void clearSelection(CGridCtrl::Data& d);

// A column without a format of its own gives new cells the grid's default.
constexpr UINT kNoFormat = 0xFFFFFFFFu;
constexpr UINT kDefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
// Space between a cell's border and its text.
constexpr int kMarginX = 3;
constexpr int kMarginY = 2;
// How near a heading border the mouse resizes a column or row.
constexpr int kResizeGrip = 3;
constexpr UINT_PTR kAutoScrollTimer = 0x4752;

struct Cell {
  CString text;
  UINT state = 0;  // the cell's own states: GVIS_SELECTED, GVIS_READONLY, GVIS_MODIFIED, GVIS_DROPHILITED
  UINT format = kDefaultFormat;
  int image = -1;
  COLORREF bk = CLR_DEFAULT;
  COLORREF fg = CLR_DEFAULT;
  LPARAM data = 0;
};

enum class Mouse { None, Selecting, SizingColumn, SizingRow };

}  // namespace grid

struct CGridCtrl::Data {
  std::vector<std::vector<grid::Cell>> cells;  // [row][column]
  std::vector<int> rowHeights;
  std::vector<int> colWidths;
  std::vector<UINT> colFormats;
  int fixedRows = 0;
  int fixedCols = 0;

  CCellID focus;
  CCellID anchor;  // where a shift-extended selection starts

  COLORREF textColor = RGB(0, 0, 0);
  COLORREF textBk = RGB(255, 255, 255);
  COLORREF fixedText = RGB(0, 0, 0);
  COLORREF fixedBk = RGB(236, 236, 236);
  COLORREF bk = RGB(255, 255, 255);
  COLORREF gridLine = RGB(192, 192, 192);
  int gridLines = GVL_BOTH;

  BOOL editable = TRUE;
  BOOL selectable = TRUE;
  BOOL listMode = FALSE;
  BOOL singleRow = FALSE;
  BOOL fixedRowSelection = TRUE;
  BOOL fixedColSelection = TRUE;
  BOOL titleTips = TRUE;
  BOOL trackFocus = TRUE;
  BOOL frameFocus = TRUE;
  BOOL dragAndDrop = FALSE;
  BOOL colResize = TRUE;
  BOOL rowResize = TRUE;
  BOOL modified = FALSE;
  CImageList* images = nullptr;

  int defRowHeight = 20;
  int defColWidth = 64;

  // Kept after ExpandLastColumn: the last column's width before it was widened.
  bool expandLast = false;
  int lastColBase = 0;

  // Scrolling of the non-fixed cells, in pixels, and the scroll bars shown now.
  int scrollX = 0;
  int scrollY = 0;
  int vbarWidth = 0;
  int hbarHeight = 0;

  // Mouse gestures.
  grid::Mouse mouse = grid::Mouse::None;
  CCellID downCell;
  bool downInGrid = false;
  bool editOnUp = false;
  int sizingIndex = -1;
  int sizingStart = 0;  // client coordinate of the border's far side when the drag began
  CPoint lastMouse;

  // The open edit.
  CInPlaceEdit_* edit = nullptr;
  CCellID editCell;
};

namespace grid {

class GridView;

// The grid's widget: paints the cells of its CGridCtrl, holds the scroll bars,
// shows title tips and turns the wheel into scrolling. Input otherwise
// reaches the CGridCtrl's handlers as window messages.
class GridView : public QWidget {
 public:
  explicit GridView(QWidget* parent);
  // The grid shown here: the CGridCtrl attached to the window now (none before DDX_Control).
  CGridCtrl* Grid() const;
  // Fits the scroll bars to the grid's size, keeps the scroll position in range and repaints.
  void Relayout();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void Paint(QPainter& p, CGridCtrl& g);
  QScrollBar* m_h;
  QScrollBar* m_v;
  bool m_syncing = false;
};

GridView* viewOf(const CGridCtrl* g);
// The font metrics the grid measures texts with.
QFont gridFont(const CGridCtrl* g);

}  // namespace grid

// The in-place editor: an edit control over the cell, a child of the grid.
// Enter and the arrow keys end the edit keeping the text, Esc drops it, and
// so does losing the focus keep it.
class CInPlaceEdit_ : public CEdit {
 public:
  CInPlaceEdit_(HWND hGrid, int nRow, int nCol) : m_hGrid(hGrid), m_nRow(nRow), m_nCol(nCol) {}
  BOOL Open(const RECT& rect, UINT nFormat, const CString& text, UINT nFirstChar);
  // Ends the edit once: keep (TRUE) or drop the text; nLastKey moves the focus cell on.
  void EndEdit(BOOL bKeep, UINT nLastKey);
  // Closes the window later, outside any of its own handlers.
  void CloseLater();
  BOOL m_bEnded = FALSE;

 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  HWND m_hGrid;
  int m_nRow, m_nCol;
  BOOL m_bMultiLine = FALSE;
};

struct GridAccess_ {
  static CGridCtrl::Data& D(const CGridCtrl& g) { return *g.m_d; }
  static void EndEdit(CGridCtrl& g, CInPlaceEdit_* e, BOOL bKeep, const CString& text, UINT nLastKey);
  static void AfterResize(CGridCtrl& g);
};
