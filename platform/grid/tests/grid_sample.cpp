#include "platform/grid/tests/grid_sample.h"

#include <QApplication>
#include <QTest>

#include "platform/ui/qtbridge.h"

void RegisterGridSample() {
  AfxRegisterDialog(DialogTemplate(IDD_GRIDSAMPLE, "Grid")
                        .Control(GRIDCTRL_CLASSNAME, "", IDC_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER)
                        .Width(80)
                        .Height(14)
                        .Edit(IDC_REMARK)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
}

// ---- the watching grid
BEGIN_MESSAGE_MAP(CWatchingGrid, CGridCtrl)
END_MESSAGE_MAP()

void CWatchingGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  downs.push_back(GetCellFromPt(point));
  if (!swallowClicks) CGridCtrl::OnLButtonDown(nFlags, point);
}

void CWatchingGrid::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar) {
  edits.push_back(std::to_string(nRow) + "," + std::to_string(nCol));
  CGridCtrl::OnEditCell(nRow, nCol, point, nChar);
}

void CWatchingGrid::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  keys.push_back(nChar);
  if (nChar != swallowKey) CGridCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CWatchingGrid::OnEndEditCell(int nRow, int nCol, CString str) {
  if (upperCaseEdits) str.MakeUpper();
  CGridCtrl::OnEndEditCell(nRow, nCol, str);
}

BOOL CWatchingGrid::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == m_hWnd)
    pretranslated.push_back(GetCellFromPt(CPoint(pMsg->lParam), FALSE));
  return CGridCtrl::PreTranslateMessage(pMsg);
}

// ---- the dialog
BEGIN_MESSAGE_MAP(CGridSampleDlg, CDialog)
  ON_NOTIFY(NM_CLICK, IDC_GRID, OnClick)
  ON_NOTIFY(NM_DBLCLK, IDC_GRID, OnDblClk)
  ON_NOTIFY(NM_RCLICK, IDC_GRID, OnRClick)
  ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_GRID, OnBegin)
  ON_NOTIFY(GVN_ENDLABELEDIT, IDC_GRID, OnEnd)
  ON_NOTIFY(GVN_SELCHANGED, IDC_GRID, OnSelChanged)
END_MESSAGE_MAP()

void CGridSampleDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CGridSampleDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (setUp) setUp(m_grid);
  return TRUE;
}

namespace {
std::string at(const NMHDR* hdr) {
  auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(hdr);
  return std::to_string(nm->iRow) + "," + std::to_string(nm->iColumn);
}
}  // namespace

void CGridSampleDlg::OnClick(NMHDR* hdr, LRESULT*) { log.push_back("NM_CLICK " + at(hdr)); }
void CGridSampleDlg::OnDblClk(NMHDR* hdr, LRESULT*) { log.push_back("NM_DBLCLK " + at(hdr)); }
void CGridSampleDlg::OnRClick(NMHDR* hdr, LRESULT*) { log.push_back("NM_RCLICK " + at(hdr)); }
void CGridSampleDlg::OnSelChanged(NMHDR* hdr, LRESULT*) { log.push_back("GVN_SELCHANGED " + at(hdr)); }

void CGridSampleDlg::OnBegin(NMHDR* hdr, LRESULT* result) {
  auto* nm = reinterpret_cast<NM_GRIDVIEW*>(hdr);
  log.push_back("GVN_BEGINLABELEDIT " + at(hdr));
  *result = onBegin ? onBegin(nm->iRow, nm->iColumn) : 0;
}

void CGridSampleDlg::OnEnd(NMHDR* hdr, LRESULT* result) {
  auto* di = reinterpret_cast<GV_DISPINFO*>(hdr);
  CString inCell = m_grid.GetItemText(di->item.row, di->item.col);
  log.push_back("GVN_ENDLABELEDIT " + at(hdr) + " " + di->item.strText.str() + " cell=" + inCell.str());
  *result = onEnd ? onEnd(m_grid, di->item.row, di->item.col, di->item.strText) : 0;
}

// ---- the user's hands
namespace gridtest {

namespace {
QPoint centre(CGridCtrl& g, int row, int col) {
  CRect r;
  g.GetCellRect(row, col, &r);
  return QPoint(r.CenterPoint().x, r.CenterPoint().y);
}
QWidget* focusTarget() { return QApplication::focusWidget(); }
}  // namespace

// The widget under a point of the grid, as the window would deliver a click there, and the point in it.
QWidget* under(CGridCtrl& g, QPoint* p) {
  QWidget* w = ui::widgetOf(&g);
  QWidget* child = w->childAt(*p);
  if (!child) return w;
  *p = child->mapFrom(w, *p);
  return child;
}

void Click(CGridCtrl& g, int row, int col, bool shift, bool ctrl) {
  Qt::KeyboardModifiers m;
  if (shift) m |= Qt::ShiftModifier;
  if (ctrl) m |= Qt::ControlModifier;
  QPoint p = centre(g, row, col);
  QWidget* w = under(g, &p);
  QTest::mouseClick(w, Qt::LeftButton, m, p);
}
void ClickAt(CGridCtrl& g, CPoint point) {
  QPoint p(point.x, point.y);
  QWidget* w = under(g, &p);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
}
void RightClick(CGridCtrl& g, int row, int col) {
  QPoint p = centre(g, row, col);
  QWidget* w = under(g, &p);
  QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, p);
}
void DoubleClick(CGridCtrl& g, int row, int col) {
  QPoint p = centre(g, row, col);
  QWidget* w = under(g, &p);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, p);
}
void Type(const char* text) {
  for (QChar ch : ui::toQt(text)) {
    QWidget* w = focusTarget();
    if (!w) return;
    QTest::keyClicks(w, QString(ch));
  }
}
void Key(int vk, bool shift) {
  QWidget* w = focusTarget();
  if (w) QTest::keyClick(w, Qt::Key(ui::qtKeyFromVk(vk)), shift ? Qt::ShiftModifier : Qt::NoModifier);
}

}  // namespace gridtest
