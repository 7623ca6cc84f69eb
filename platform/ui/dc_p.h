// The Qt side of device contexts: what a DC draws on. Only platform/ui's
// drawing and printing sources include this header.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTransform>

#include "platform/ui/dc.h"

// A drawing surface with the metrics a DC reports. Device units are the
// units GetDeviceCaps speaks of (pixels of a window, dots of a printer);
// `base` maps them onto the painter (a preview page shows a printer's dots
// on a smaller image, a printed page starts at the paper's corner).
struct CDC::Device_ {
  virtual ~Device_() = default;
  double dpiX = 96, dpiY = 96;
  int horzRes = 1024, vertRes = 768;   // the area a DC draws on
  int physWidth = 1024, physHeight = 768, offsetX = 0, offsetY = 0;
  bool printer = false;
  QTransform base;
  // The painter for the next drawing call (begun if need be); null: measure only.
  virtual QPainter* Painter() { return nullptr; }
  // Ends painting for now, so that the surface can be read.
  virtual void Flush() {}
  virtual QImage* Image() { return nullptr; }
  // Printer DCs: pages and documents (0 or more: success, as Win32).
  virtual int StartDoc(LPCTSTR) { return 1; }
  virtual int StartPage() { return 1; }
  virtual int EndPage() { return 1; }
  virtual int EndDoc() { return 1; }
  virtual int AbortDoc() { return 1; }
};

namespace ui {
// Device metrics of the screen (96 dots per inch, as the originals were laid out for).
void screenMetrics(CDC::Device_& d);
// Attaches a device to a DC (the DC owns it) and resets the DC's state.
void setDevice(CDC* dc, CDC::Device_* device);
// A QFont for a logical font at an em height in device units (for widgets).
QFont qtFont(const LOGFONT& lf, double emPixels);
// The Qt face that stands for a Windows face name.
QString mapFace(const char* face);
}  // namespace ui
