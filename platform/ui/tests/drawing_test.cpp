// Device contexts: raster operations on a bitmap, mapping modes, font
// measures and the selection of objects.
#include <gtest/gtest.h>

#include "platform/testing/gui/scripted_user.h"
#include <QImage>
#include <QWidget>

#include "platform/ui/controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/docview.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/recorddc.h"

namespace {

struct BitmapDC {
  CBitmap bmp;
  CDC dc;
  BitmapDC(int w, int h, COLORREF bg) {
    bmp.CreateBitmap(w, h, 1, 32, nullptr);
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, w, h, bg);
  }
};

TEST(DrawingTest, NotXorPenDrawnTwiceRestoresTheBackground) {
  BitmapDC m(80, 60, RGB(200, 120, 40));
  m.dc.SetPixel(10, 10, RGB(0, 0, 255));
  std::vector<COLORREF> before;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) before.push_back(m.dc.GetPixel(x, y));
  CPen pen(PS_DOT, 1, RGB(10, 200, 90));
  CPen* old = m.dc.SelectObject(&pen);
  m.dc.SelectStockObject(NULL_BRUSH);
  m.dc.SetROP2(R2_NOTXORPEN);
  auto figure = [&] {
    m.dc.MoveTo(2, 2);
    m.dc.LineTo(70, 50);
    m.dc.Rectangle(5, 5, 40, 30);
    m.dc.Ellipse(20, 10, 75, 55);
  };
  figure();
  int changed = 0;
  for (int y = 0, i = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x, ++i) changed += m.dc.GetPixel(x, y) != before[(size_t)i];
  EXPECT_GT(changed, 50);
  figure();
  for (int y = 0, i = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x, ++i) ASSERT_EQ(before[(size_t)i], m.dc.GetPixel(x, y)) << x << "," << y;
  m.dc.SelectObject(old);
}

TEST(DrawingTest, RasterOperationsCombinePenAndScreen) {
  struct Case {
    int rop;
    COLORREF bg, pen, expected;
  } cases[] = {
      {R2_COPYPEN, RGB(255, 255, 255), RGB(10, 20, 30), RGB(10, 20, 30)},
      {R2_NOTXORPEN, RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)},
      {R2_NOTXORPEN, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)},
      {R2_NOTXORPEN, RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)},
      {R2_MASKPEN, RGB(255, 255, 255), RGB(255, 0, 0), RGB(255, 0, 0)},
      {R2_MASKPEN, RGB(0, 255, 255), RGB(255, 0, 0), RGB(0, 0, 0)},
      {R2_MASKNOTPEN, RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 255)},
      {R2_MASKNOTPEN, RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    BitmapDC m(20, 20, c.bg);
    CPen pen(PS_SOLID, 1, c.pen);
    m.dc.SelectObject(&pen);
    EXPECT_EQ(R2_COPYPEN, m.dc.SetROP2(c.rop));
    m.dc.MoveTo(0, 5);
    m.dc.LineTo(20, 5);
    EXPECT_EQ(c.expected, m.dc.GetPixel(8, 5)) << "rop " << c.rop;
    EXPECT_EQ(c.bg, m.dc.GetPixel(8, 7)) << "rop " << c.rop;
  }
}

TEST(DrawingTest, LoMetricIsTenthsOfMillimetresWithYUpwards) {
  CRecordDC dc;  // an A4 printer at 300 dots per inch
  EXPECT_EQ(300, dc.GetDeviceCaps(LOGPIXELSX));
  EXPECT_EQ(200, dc.GetDeviceCaps(HORZSIZE));
  EXPECT_EQ(287, dc.GetDeviceCaps(VERTSIZE));
  EXPECT_EQ(59, dc.GetDeviceCaps(PHYSICALOFFSETX));
  EXPECT_EQ(2480, dc.GetDeviceCaps(PHYSICALWIDTH));
  EXPECT_EQ(MM_TEXT, dc.SetMapMode(MM_LOMETRIC));
  POINT p[2] = {{1000, -1000}, {254, 0}};
  dc.LPtoDP(p, 2);
  EXPECT_EQ(1181, p[0].x);
  EXPECT_EQ(1181, p[0].y);
  EXPECT_EQ(300, p[1].x);
  dc.SetViewportOrg(100, 200);
  dc.SetWindowOrg(-50, 50);
  POINT q{0, 0};
  dc.LPtoDP(&q);
  EXPECT_EQ(100 + 59, q.x);   // (0 - -50) * 300 / 254 = 59
  EXPECT_EQ(200 + 59, q.y);
  dc.DPtoLP(&q);
  EXPECT_EQ(0, q.x);
  EXPECT_EQ(0, q.y);
  CRect page(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  dc.SetViewportOrg(0, 0);
  dc.SetWindowOrg(0, 0);
  dc.DPtoLP(&page);
  EXPECT_EQ(CRect(0, 0, 2000, -2870), page);
}

TEST(DrawingTest, FontHeightsAreCellHeightsInLogicalUnits) {
  struct Case {
    const char* face;
    int height, width, weight, mapMode;
    const char* text;
    int cy, cx;  // -1: not checked
  } cases[] = {
      {"Times New Roman", 50, 0, FW_BOLD, MM_TEXT, "Á", 50, -1},
      {"Times New Roman", 40, 0, FW_NORMAL, MM_TEXT, "Á", 40, -1},
      {"Times New Roman", 50, 0, FW_BOLD, MM_LOMETRIC, "Á", 50, -1},
      {"Courier New", 40, 22, 500, MM_TEXT, "ABCDE", 40, 110},
      {"Courier New", 50, 28, 700, MM_TEXT, "0123456789", 50, 280},
      {"Arial", 100, 0, FW_NORMAL, MM_LOMETRIC, "Hyko", 100, -1},
  };
  for (const Case& c : cases) {
    CRecordDC dc;
    dc.SetMapMode(c.mapMode);
    CFont f;
    ASSERT_TRUE(f.CreateFont(c.height, c.width, 0, 0, c.weight, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 4, c.face));
    CFont* old = dc.SelectObject(&f);
    ASSERT_NE(nullptr, old);
    CSize s = dc.GetTextExtent(c.text);
    EXPECT_EQ(c.cy, s.cy) << c.face << " " << c.height;
    if (c.cx >= 0) {
      EXPECT_EQ(c.cx, s.cx) << c.face << " " << c.height;
    }
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(c.cy, tm.tmHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(&f, dc.SelectObject(old));
  }
  // Metric-compatible faces: the same text is as wide in Arial as in the
  // originals' metrics (H 722, y 500, k 500, o 556 thousandths of the em).
  CRecordDC dc;
  CFont arial;
  arial.CreateFont(-1000, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  dc.SelectObject(&arial);
  EXPECT_NEAR(2278, dc.GetTextExtent("Hyko").cx, 3);
}

TEST(DrawingTest, SelectObjectReturnsThePreviousAndSaveDcRestoresState) {
  CRecordDC dc;
  CPen a(PS_SOLID, 3, RGB(1, 2, 3)), b(PS_DASH, 1, RGB(4, 5, 6));
  CPen* stock = dc.SelectObject(&a);
  ASSERT_NE(nullptr, stock);
  EXPECT_EQ(&a, dc.SelectObject(&b));
  int saved = dc.SaveDC();
  dc.SetMapMode(MM_LOMETRIC);
  dc.SelectObject(&a);
  dc.SetTextAlign(TA_RIGHT | TA_BASELINE);
  dc.LineTo(10, 10);
  EXPECT_TRUE(dc.RestoreDC(saved));
  dc.LineTo(20, 20);
  auto lines = dc.Calls("LineTo");
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(3, lines[0].penWidth);
  EXPECT_EQ(MM_LOMETRIC, lines[0].mapMode);
  EXPECT_EQ(PS_DASH, lines[1].penStyle);
  EXPECT_EQ(MM_TEXT, lines[1].mapMode);
  EXPECT_EQ(&b, dc.GetCurrentPen());
  EXPECT_EQ((UINT)(TA_LEFT | TA_TOP), dc.GetTextAlign());
  EXPECT_EQ(stock, dc.SelectObject(stock) == &b ? stock : nullptr);
  EXPECT_FALSE(dc.RestoreDC(5));
}

TEST(DrawingTest, RecordingDcListsCallsWithTheirState) {
  CRecordDC dc;
  dc.SetMapMode(MM_LOMETRIC);
  CFont bold;
  bold.CreateFont(50, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
  dc.SelectObject(&bold);
  dc.SetTextAlign(TA_TOP | TA_CENTER);
  dc.TextOut(1000, -200, CString("Page 2 from 5"));
  dc.Rectangle(200, -270, 2000, -760);
  CRect r(0, 0, 300, -100);
  dc.DrawText("a\nb", &r, DT_CENTER);
  ASSERT_EQ(3u, dc.Calls().size());
  const DCCall& t = dc.Calls()[0];
  EXPECT_EQ(CString("TextOut"), t.op);
  EXPECT_EQ((std::vector<int>{1000, -200}), t.args);
  EXPECT_EQ(CString("Page 2 from 5"), t.text);
  EXPECT_EQ(CString("Times New Roman"), t.face);
  EXPECT_EQ(50, t.fontHeight);
  EXPECT_EQ(FW_BOLD, t.fontWeight);
  EXPECT_EQ((UINT)(TA_TOP | TA_CENTER), t.textAlign);
  EXPECT_EQ((std::vector<int>{200, -270, 2000, -760}), dc.Calls("Rectangle")[0].args);
  EXPECT_EQ((std::vector<CString>{"Page 2 from 5", "a\nb"}), dc.Texts());
  EXPECT_NE(-1, dc.Dump().Find("TextOut 1000 -200 \"Page 2 from 5\" [Times New Roman 50 700]"));
}

TEST(DrawingTest, DrawTextBreaksWordsAndCalcRectMeasures) {
  CRecordDC dc(FALSE);
  CFont f;
  f.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  dc.SelectObject(&f);
  int one = dc.GetTextExtent("word").cx;
  CRect r(0, 0, one * 3, 0);
  int h = dc.DrawText("word word word word word", &r, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(60, h);  // "word word" twice, then "word": three lines of 20
  EXPECT_EQ(60, r.bottom);
  EXPECT_EQ(one * 3, r.Width());
  CRect single(10, 10, 10, 10);
  EXPECT_EQ(20, dc.DrawText("&File", &single, DT_SINGLELINE | DT_CALCRECT));
  EXPECT_EQ(dc.GetTextExtent("File").cx, single.Width());
  EXPECT_TRUE(dc.Calls().empty());  // measuring draws nothing
}

// A window that draws in its paint through a client DC while a paint DC is
// open, as pages with figures do, and a view whose OnDraw gets a prepared DC.
class CFigure : public CWnd {
 protected:
  afx_msg void OnPaint() {
    CPaintDC validate(this);
    CClientDC dc(this);
    CPen pen(PS_SOLID, 3, RGB(200, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(10, 20);
    dc.LineTo(70, 20);
    dc.SelectObject(old);
    validate.FillSolidRect(0, 0, 5, 5, RGB(0, 0, 255));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFigure, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class COriginView : public CView {
 public:
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    CView::OnPrepareDC(pDC, pInfo);
    pDC->SetViewportOrg(30, 10);
  }
  void OnDraw(CDC* pDC) override { pDC->FillSolidRect(0, 0, 6, 6, RGB(0, 160, 0)); }
};

TEST(DrawingTest, WindowsAndViewsDrawInTheirPaint) {
  CFigure w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, 0));
  kelvo::testing::ProcessEvents(20);
  QImage img = ui::widgetOf(&w)->grab().toImage();
  EXPECT_EQ(qRgb(200, 0, 0), img.pixel(40, 20));
  EXPECT_EQ(qRgb(200, 0, 0), img.pixel(40, 21));
  EXPECT_NE(qRgb(200, 0, 0), img.pixel(40, 25));
  EXPECT_EQ(qRgb(0, 0, 255), img.pixel(2, 2));
  // Outside a paint a client DC draws nothing and asks for a repaint.
  {
    CClientDC dc(&w);
    EXPECT_TRUE(dc.LineTo(50, 50));
  }
  auto* view = new COriginView;  // a view deletes itself with its window
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 60), &w, 1));
  kelvo::testing::ProcessEvents(20);
  QImage v = ui::widgetOf(view)->grab().toImage();
  EXPECT_EQ(qRgb(0, 160, 0), v.pixel(32, 12));
  EXPECT_NE(qRgb(0, 160, 0), v.pixel(2, 2));
  w.DestroyWindow();
}

TEST(DrawingTest, AFontGivenToAWindowUsesTheMetricCompatibleFace) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 60, nullptr, 0));
  CStatic label;
  ASSERT_TRUE(label.Create(" V ", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &host, 1427));
  CFont bold;
  bold.CreateFont(0, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Times New Roman");
  label.SetFont(&bold);
  QFont f = ui::widgetOf(&label)->font();
  EXPECT_EQ(QStringLiteral("Liberation Serif"), f.family());
  EXPECT_EQ(QFont::Bold, f.weight());
  EXPECT_EQ(&bold, label.GetFont());
  host.DestroyWindow();
}

}  // namespace
