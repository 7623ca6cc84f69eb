// Symbol pictures drawn from text: registered as bitmaps of the given height,
// black strokes on a transparent ground, wider for a longer subscript.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "platform/testing/environment.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/resources.h"
#include "platform/ui/symbols.h"

namespace {

struct Pixels {
  int black = 0;
  int clear = 0;
  int other = 0;
};

Pixels Count(UINT id) {
  QImage img = ui::bitmapOf(AfxLoadBitmap(id))->toImage().convertToFormat(QImage::Format_ARGB32);
  Pixels p;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      QRgb c = img.pixel(x, y);
      if (qAlpha(c) == 0) ++p.clear;
      else if (qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0) ++p.black;
      else ++p.other;
    }
  return p;
}

TEST(SymbolBitmapTest, ALetterWithItsSubscriptIsDrawnInBlackOnAClearGround) {
  AfxRegisterSymbolBitmap(9301, u8"λ", u8"u");
  AfxRegisterSymbolBitmap(9302, u8"R", u8"λ,omítka");
  AfxRegisterSymbolBitmap(9303, u8"ψ", nullptr, 16);
  SIZE a = AfxGetBitmapSize(AfxLoadBitmap(9301));
  SIZE b = AfxGetBitmapSize(AfxLoadBitmap(9302));
  SIZE c = AfxGetBitmapSize(AfxLoadBitmap(9303));
  EXPECT_EQ(20, a.cy);
  EXPECT_EQ(20, b.cy);
  EXPECT_EQ(16, c.cy);
  EXPECT_GT(b.cx, a.cx + 20);  // the long subscript is there in full
  EXPECT_LT(c.cx, a.cx);       // the letter alone is narrower than with "u"
  for (UINT id : {9301u, 9302u, 9303u}) {
    Pixels p = Count(id);
    EXPECT_GT(p.black, 10) << id;
    EXPECT_GT(p.clear, p.black) << id;
    EXPECT_EQ(0, p.other) << id;
  }
}

TEST(SymbolBitmapTest, AnUnregisteredNumberStaysAPlaceholderAndANewDrawingReplacesAnOldOne) {
  AfxRegisterSymbolBitmap(9304, u8"s", u8"u");
  const int narrow = AfxGetBitmapSize(AfxLoadBitmap(9304)).cx;
  AfxRegisterSymbolBitmap(9304, u8"s", u8"WL,iz");
  EXPECT_GT(AfxGetBitmapSize(AfxLoadBitmap(9304)).cx, narrow);
  EXPECT_EQ(32, AfxGetBitmapSize(AfxLoadBitmap(9305)).cx);
}

}  // namespace
