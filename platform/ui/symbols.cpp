#include "platform/ui/symbols.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/resources.h"

namespace {

// The XPM text of a picture as the lines a registered bitmap holds; they
// live as long as the program, as compiled-in pictures do.
struct XpmData {
  std::vector<std::string> lines;
  std::vector<const char*> pointers;
};

std::map<UINT, std::unique_ptr<XpmData>>& symbolData() {
  static std::map<UINT, std::unique_ptr<XpmData>> m;
  return m;
}

QString fromUtf8(const char8_t* text) {
  return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// The quoted strings of an XPM file, in order.
std::vector<std::string> quotedStrings(const QByteArray& text) {
  std::vector<std::string> out;
  const int n = (int)text.size();
  for (int i = 0; i < n; ++i) {
    if (text[i] != '"') continue;
    std::string s;
    for (++i; i < n && text[i] != '"'; ++i) {
      if (text[i] == '\\' && i + 1 < n) ++i;
      s.push_back(text[i]);
    }
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace

void AfxRegisterSymbolBitmap(UINT id, const char8_t* symbol, const char8_t* subscript, int height) {
  height = std::max(height, 8);
  // Fonts need the application; a program may register its pictures first.
  AfxEnsureGuiApplication_(0, nullptr);
  const QString main = fromUtf8(symbol);
  const QString sub = fromUtf8(subscript);
  // Whole pixels only: the picture has one colour and a transparent ground.
  QFont big(QStringLiteral("Liberation Serif"));
  big.setPixelSize(height * 3 / 4);
  big.setItalic(true);
  big.setStyleStrategy(QFont::NoAntialias);
  QFont small(QStringLiteral("Liberation Sans"));
  small.setPixelSize(std::max(7, height / 2));
  small.setStyleStrategy(QFont::NoAntialias);
  const QFontMetrics fb(big), fs(small);
  const int mainWidth = fb.horizontalAdvance(main);
  const int width = std::max(1, mainWidth + (sub.isEmpty() ? 0 : 1 + fs.horizontalAdvance(sub)) + 2);
  QImage img(width, height, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(Qt::black);
    const int base = std::min(height - fs.descent() - 1, fb.ascent() + 1);
    p.setFont(big);
    p.drawText(1, base, main);
    if (!sub.isEmpty()) {
      p.setFont(small);
      p.drawText(1 + mainWidth + 1, std::min(height - fs.descent(), base + fs.ascent() / 2), sub);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "XPM");
  if (!writer.write(img)) return;
  auto data = std::make_unique<XpmData>();
  data->lines = quotedStrings(bytes);
  if (data->lines.empty()) return;
  for (const std::string& l : data->lines) data->pointers.push_back(l.c_str());
  AfxRegisterBitmap(id, data->pointers.data());
  symbolData()[id] = std::move(data);
}
