// Device contexts over QPainter, their pens, brushes and fonts, their state and
// mapping, and their drawing; the text calls are in dc_text.cpp.
#include "platform/ui/dc.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <map>
#include <memory>

#include "platform/ui/dc_p.h"
#include "platform/ui/dc_state_p.h"
#include "platform/ui/docview.h"
#include "platform/ui/qtbridge.h"

using namespace ui;

// ---- handles of the drawing objects
struct HPEN__ {
  LOGPEN lp;
  // Set for the static objects of stockHandle, which FreeHandle_ must not delete. Objects made
  // with new keep the default.
  bool stock = false;
};
struct HBRUSH__ {
  LOGBRUSH lb;
  bool stock = false;
};
struct HFONT__ {
  LOGFONT lf;
  bool stock = false;
};

namespace {

// Returns pointers to function-level statics, so a stock handle is the same on each call and lives
// as long as the process. The brush and pen tables must stay in the order of the Win32 indices,
// because the index selects the entry directly; an index without an entry gives null.
HGDIOBJ stockHandle(int i) {
  static HBRUSH__ brushes[] = {{{BS_SOLID, RGB(255, 255, 255), 0}, true}, {{BS_SOLID, RGB(192, 192, 192), 0}, true},
                               {{BS_SOLID, RGB(128, 128, 128), 0}, true}, {{BS_SOLID, RGB(64, 64, 64), 0}, true},
                               {{BS_SOLID, RGB(0, 0, 0), 0}, true},       {{BS_NULL, 0, 0}, true}};
  static HPEN__ pens[] = {{{PS_SOLID, {0, 0}, RGB(255, 255, 255)}, true},
                          {{PS_SOLID, {0, 0}, RGB(0, 0, 0)}, true},
                          {{PS_NULL, {0, 0}, 0}, true}};
  static HFONT__ fixedFont{defaultLogFont("Courier New"), true};
  static HFONT__ varFont{defaultLogFont("MS Sans Serif"), true};
  static HFONT__ systemFont{defaultLogFont("System", FW_BOLD), true};
  static HFONT__ guiFont{[] {
                           LOGFONT lf = defaultLogFont("MS Sans Serif");
                           lf.lfHeight = -11;
                           return lf;
                         }(),
                         true};
  // WHITE_BRUSH is 0, so the index needs no offset here; pens start at WHITE_PEN, which is
  // subtracted.
  if (i >= WHITE_BRUSH && i <= NULL_BRUSH) return &brushes[i];
  if (i >= WHITE_PEN && i <= NULL_PEN) return &pens[i - WHITE_PEN];
  switch (i) {
    case ANSI_FIXED_FONT: return &fixedFont;
    case ANSI_VAR_FONT: return &varFont;
    case SYSTEM_FONT: return &systemFont;
    case DEFAULT_GUI_FONT: return &guiFont;
  }
  return nullptr;
}

// Wrappers for handles that no permanent object holds (FromHandle); they live
// as long as the process, as the handles they stand for.
template <class T, class H>
T* wrapperOf(H h) {
  if (!h) return nullptr;
  // One map per wrapper type. A handle gets the same wrapper each time, so pointers returned by
  // FromHandle can be compared.
  static std::map<H, std::unique_ptr<T>> wrappers;
  auto& slot = wrappers[h];
  if (!slot) {
    slot.reset(new T);
    slot->m_hObject = h;
  }
  return slot.get();
}


}  // namespace

// ---- pens, brushes, fonts
CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
CPen::~CPen() { DeleteObject(); }
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  LOGPEN lp{(UINT)style, {width, 0}, color};
  return CreatePenIndirect(&lp);
}
// Copies the description into a new handle. An object that already holds one refuses, so it must
// be deleted before it is created again; brushes and fonts keep the same rule.
BOOL CPen::CreatePenIndirect(const LOGPEN* lp) {
  if (m_hObject || !lp) return FALSE;
  m_hObject = new HPEN__{*lp};
  return TRUE;
}
int CPen::GetLogPen(LOGPEN* p) const {
  if (!m_hObject || !p) return 0;
  *p = static_cast<HPEN__*>(m_hObject)->lp;
  return sizeof(LOGPEN);
}
CPen* CPen::FromHandle(HPEN h) { return wrapperOf<CPen>(h); }
// Each class frees through its own handle type, since m_hObject does not carry the type and delete
// needs it. Stock handles are left alone.
void CPen::FreeHandle_() {
  auto* h = static_cast<HPEN__*>(m_hObject);
  if (h && !h->stock) delete h;
}

CBrush::CBrush(COLORREF c) { CreateSolidBrush(c); }
CBrush::CBrush(int index, COLORREF c) { CreateHatchBrush(index, c); }
CBrush::~CBrush() { DeleteObject(); }
BOOL CBrush::CreateSolidBrush(COLORREF c) {
  LOGBRUSH lb{BS_SOLID, c, 0};
  return CreateBrushIndirect(&lb);
}
BOOL CBrush::CreateHatchBrush(int index, COLORREF c) {
  LOGBRUSH lb{BS_HATCHED, c, (ULONG_PTR)index};
  return CreateBrushIndirect(&lb);
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb) {
  if (m_hObject || !lb) return FALSE;
  m_hObject = new HBRUSH__{*lb};
  return TRUE;
}
BOOL CBrush::CreateStockObject(int index) {
  if (m_hObject) return FALSE;
  HGDIOBJ h = stockHandle(index);
  // The handle is later cast to HBRUSH__, so indices of pens and fonts are refused although
  // stockHandle knows them.
  if (!h || index > NULL_BRUSH) return FALSE;
  m_hObject = h;
  return TRUE;
}
int CBrush::GetLogBrush(LOGBRUSH* p) const {
  if (!m_hObject || !p) return 0;
  *p = static_cast<HBRUSH__*>(m_hObject)->lb;
  return sizeof(LOGBRUSH);
}
CBrush* CBrush::FromHandle(HBRUSH h) { return wrapperOf<CBrush>(h); }
void CBrush::FreeHandle_() {
  auto* h = static_cast<HBRUSH__*>(m_hObject);
  if (h && !h->stock) delete h;
}

CFont::~CFont() { DeleteObject(); }
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR face) {
  LOGFONT lf{nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
             nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, {}};
  // Cuts the face name to LF_FACESIZE - 1 characters and always terminates it. A null face becomes
  // an empty name.
  snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face ? face : "");
  return CreateFontIndirect(&lf);
}
BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
  if (m_hObject || !lf) return FALSE;
  m_hObject = new HFONT__{*lf};
  return TRUE;
}
// The height passes through lfHeight in tenths of a point; CreatePointFontIndirect turns it into a
// real height.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR face, CDC* pDC) {
  LOGFONT lf = defaultLogFont(face ? face : "");
  lf.lfHeight = nPointSize;
  return CreatePointFontIndirect(&lf, pDC);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONT* plf, CDC* pDC) {
  if (!plf) return FALSE;
  LOGFONT lf = *plf;
  // Tenths of a point to an em height in device units, then to logical units.
  int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
  // 720 tenths of a point make an inch, so 120 (12 points) at 96 dpi gives 120 * 96 / 720 = 16
  // device units.
  POINT p{0, (LONG)std::lround(lf.lfHeight * dpi / 720.0)};
  POINT o{0, 0};
  if (pDC) {
    // The origin is converted too and subtracted below, so that only the scale of the mapping
    // counts and not its offset.
    pDC->DPtoLP(&p);
    pDC->DPtoLP(&o);
  }
  // A negative lfHeight means the em height rather than the cell height. The absolute value comes
  // first because the mapping may flip the y axis.
  lf.lfHeight = -std::labs(p.y - o.y);
  return CreateFontIndirect(&lf);
}
int CFont::GetLogFont(LOGFONT* p) const {
  if (!m_hObject || !p) return 0;
  *p = static_cast<HFONT__*>(m_hObject)->lf;
  return sizeof(LOGFONT);
}
CFont* CFont::FromHandle(HFONT h) { return wrapperOf<CFont>(h); }
void CFont::FreeHandle_() {
  auto* h = static_cast<HFONT__*>(m_hObject);
  if (h && !h->stock) delete h;
}

HGDIOBJ GetStockObject(int i) { return stockHandle(i); }
COLORREF GetSysColor(int i) {
  switch (i) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNSHADOW: case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_BACKGROUND: return RGB(0, 128, 128);
    // Colours without a case of their own come out as the light grey of button faces.
    default: return RGB(192, 192, 192);
  }
}


// ---- the DC's state
namespace ui {
// Takes ownership of device and destroys the previous one. Drawing state and the SaveDC stack
// start afresh, so whatever was selected or mapped before the call is forgotten.
void setDevice(CDC* dc, CDC::Device_* device) {
  dc->m_hDC->device.reset(device);
  dc->m_hDC->st = DcState{};
  dc->m_hDC->saved.clear();
}
}  // namespace ui

// ---- CDC
CDC::CDC() {
  m_hDC = new HDC__;
  m_hDC->owner = this;
  m_hAttribDC = m_hDC;
  // Even an unattached DC gets a device with the screen's metrics, so that GetDeviceCaps and the
  // point font conversion have a resolution to work with.
  auto* d = new Device_;
  screenMetrics(*d);
  m_hDC->device.reset(d);
}
CDC::~CDC() {
  if (m_hDC && m_hDC->device) m_hDC->device->Flush();
  delete m_hDC;
}
CDC* CDC::FromHandle(HDC h) { return h ? h->owner : nullptr; }
CDC::Device_* CDC::Device__() const { return m_hDC->device.get(); }

namespace {
// A memory DC: draws on the image of the bitmap selected into it.
struct MemoryDevice : CDC::Device_ {
  // Not owned. Flush reads the handle through this pointer, so the CBitmap must stay alive until
  // another is selected or the device goes away.
  CBitmap* bitmap = nullptr;
  // The working copy that is drawn on. The bitmap's pixmap lags behind it until Flush.
  QImage image;
  std::unique_ptr<QPainter> painter;
  QPainter* Painter() override {
    if (image.isNull()) return nullptr;
    // Opened on first use and then kept for later calls, until Flush or Image closes it.
    if (!painter) painter.reset(new QPainter(&image));
    return painter.get();
  }
  void Flush() override {
    // The painter must end before the image is read, so that its drawing is complete. The next
    // Painter() call opens a new one on the same image.
    painter.reset();
    if (bitmap && !image.isNull())
      if (QPixmap* pm = bitmapOf(static_cast<HBITMAP>(bitmap->m_hObject))) *pm = QPixmap::fromImage(image);
  }
  QImage* Image() override {
    // Callers read the pixels directly, so the open painter is ended first. The pointer refers to
    // the device's own image and lasts only while the device does.
    painter.reset();
    return image.isNull() ? nullptr : &image;
  }
  ~MemoryDevice() override { Flush(); }
};
}  // namespace

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  auto* d = new MemoryDevice;
  if (pDC && pDC->m_hDC->device) {
    // The metrics are copied before setDevice runs, so pDC may be this very DC. The printer flag
    // is not taken over: a DC compatible with a printer has its resolution but answers as a
    // display.
    const Device_& o = *pDC->m_hDC->device;
    d->dpiX = o.dpiX;
    d->dpiY = o.dpiY;
    d->horzRes = o.horzRes;
    d->vertRes = o.vertRes;
    d->physWidth = o.physWidth;
    d->physHeight = o.physHeight;
  } else {
    screenMetrics(*d);
  }
  setDevice(this, d);
  m_hDC->memory = true;
  return TRUE;
}
BOOL CDC::DeleteDC() {
  // Brings the selected bitmap up to date. The DC then returns to the condition its constructor
  // gives it and can be used again.
  if (m_hDC->device) m_hDC->device->Flush();
  auto* d = new Device_;
  screenMetrics(*d);
  setDevice(this, d);
  m_hDC->memory = false;
  m_pSelBitmap = nullptr;
  return TRUE;
}
BOOL CDC::IsPrinting() const { return m_hDC->device && m_hDC->device->printer; }

namespace {
// Selecting copies the object's logical description into the DC; the object
// selected before (a stock one at first) comes back.
template <class T, class Handle, class Log>
T* selectInto(T* obj, T*& selected, Log& current, Log Handle::*field, int stock) {
  // A missing object or one without a handle changes nothing and returns null, so the caller
  // should not select that result back.
  if (!obj || !obj->m_hObject) return nullptr;
  // The first selection returns the stock object's wrapper, so the usual pattern of selecting the
  // old object back works from the start.
  T* old = selected ? selected : T::FromHandle(static_cast<Handle*>(GetStockObject(stock)));
  // Drawing uses this copy, so changing or freeing the object later does not alter what the DC
  // draws with. The pointer stored next is still handed out by the next selection and must be
  // valid then.
  current = static_cast<Handle*>(obj->m_hObject)->*field;
  selected = obj;
  return old;
}
}  // namespace

CPen* CDC::SelectObject(CPen* p) { return selectInto(p, m_hDC->st.selPen, m_hDC->st.pen, &HPEN__::lp, BLACK_PEN); }
CBrush* CDC::SelectObject(CBrush* b) {
  return selectInto(b, m_hDC->st.selBrush, m_hDC->st.brush, &HBRUSH__::lb, WHITE_BRUSH);
}
CFont* CDC::SelectObject(CFont* f) {
  return selectInto(f, m_hDC->st.selFont, m_hDC->st.font, &HFONT__::lf, SYSTEM_FONT);
}
// Works only on a memory DC; any other returns null. Null also comes back for the first bitmap, as
// nothing was selected before it.
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  auto* mem = dynamic_cast<MemoryDevice*>(m_hDC->device.get());
  if (!mem || !pBitmap || !pBitmap->m_hObject) return nullptr;
  // Must come before bitmap and image are replaced: it writes the finished drawing into the old
  // bitmap, which would otherwise lose it.
  mem->Flush();
  CBitmap* old = mem->bitmap;
  mem->bitmap = pBitmap;
  QPixmap* pm = bitmapOf(static_cast<HBITMAP>(pBitmap->m_hObject));
  // Drawing goes to a 32-bit copy of the pixmap, so the bitmap itself shows nothing new until the
  // next Flush.
  mem->image = pm ? pm->toImage().convertToFormat(QImage::Format_RGB32) : QImage();
  m_pSelBitmap = pBitmap;
  return old;
}
CGdiObject* CDC::SelectStockObject(int i) {
  HGDIOBJ h = GetStockObject(i);
  if (!h) return nullptr;
  // Relies on the order of the stock indices: brushes up to NULL_BRUSH, then pens up to NULL_PEN,
  // then fonts. The casts are right only because of these tests.
  if (i <= NULL_BRUSH) return SelectObject(CBrush::FromHandle((HBRUSH)h));
  if (i <= NULL_PEN) return SelectObject(CPen::FromHandle((HPEN)h));
  return SelectObject(CFont::FromHandle((HFONT)h));
}
CPen* CDC::GetCurrentPen() const {
  return m_hDC->st.selPen ? m_hDC->st.selPen : CPen::FromHandle((HPEN)GetStockObject(BLACK_PEN));
}
CBrush* CDC::GetCurrentBrush() const {
  return m_hDC->st.selBrush ? m_hDC->st.selBrush : CBrush::FromHandle((HBRUSH)GetStockObject(WHITE_BRUSH));
}
CFont* CDC::GetCurrentFont() const {
  return m_hDC->st.selFont ? m_hDC->st.selFont : CFont::FromHandle((HFONT)GetStockObject(SYSTEM_FONT));
}

int CDC::SetROP2(int mode) {
  int old = m_hDC->st.rop;
  // An unknown mode is ignored; the old mode is returned either way.
  if (mode >= R2_BLACK && mode <= R2_WHITE) m_hDC->st.rop = mode;
  return old;
}
int CDC::GetROP2() const { return m_hDC->st.rop; }
COLORREF CDC::SetTextColor(COLORREF c) { return std::exchange(m_hDC->st.text, c); }
COLORREF CDC::GetTextColor() const { return m_hDC->st.text; }
COLORREF CDC::SetBkColor(COLORREF c) { return std::exchange(m_hDC->st.bk, c); }
COLORREF CDC::GetBkColor() const { return m_hDC->st.bk; }
int CDC::SetBkMode(int mode) { return std::exchange(m_hDC->st.bkMode, mode); }
int CDC::GetBkMode() const { return m_hDC->st.bkMode; }
UINT CDC::SetTextAlign(UINT flags) { return std::exchange(m_hDC->st.align, flags); }
UINT CDC::GetTextAlign() const { return m_hDC->st.align; }

int CDC::SetMapMode(int mode) {
  int old = m_hDC->st.mapMode;
  // A mode outside the range returns 0 and keeps the current one.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  m_hDC->st.mapMode = mode;
  if (mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
    // Only the isotropic and anisotropic modes take extents from the caller. The others go back to
    // 1:1, so extents from an earlier mode do not linger.
    m_hDC->st.winExt = SIZE{1, 1};
    m_hDC->st.vpExt = SIZE{1, 1};
  }
  return old;
}
int CDC::GetMapMode() const { return m_hDC->st.mapMode; }
CPoint CDC::SetWindowOrg(int x, int y) { return CPoint(std::exchange(m_hDC->st.winOrg, POINT{x, y})); }
CPoint CDC::GetWindowOrg() const { return CPoint(m_hDC->st.winOrg); }
CPoint CDC::SetViewportOrg(int x, int y) { return CPoint(std::exchange(m_hDC->st.vpOrg, POINT{x, y})); }
CPoint CDC::GetViewportOrg() const { return CPoint(m_hDC->st.vpOrg); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT o = m_hDC->st.vpOrg;
  return SetViewportOrg(o.x + dx, o.y + dy);
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  POINT o = m_hDC->st.winOrg;
  return SetWindowOrg(o.x + dx, o.y + dy);
}
CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE old = m_hDC->st.winExt;
  if (m_hDC->st.mapMode == MM_ISOTROPIC || m_hDC->st.mapMode == MM_ANISOTROPIC)
    if (cx && cy) m_hDC->st.winExt = SIZE{cx, cy};
  return CSize(old);
}
CSize CDC::GetWindowExt() const { return CSize(m_hDC->st.winExt); }
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE old = m_hDC->st.vpExt;
  if (m_hDC->st.mapMode == MM_ISOTROPIC || m_hDC->st.mapMode == MM_ANISOTROPIC) {
    if (cx && cy) {
      if (m_hDC->st.mapMode == MM_ISOTROPIC) {
        // Equal units on both axes: the smaller scale wins, the signs stay.
        const SIZE w = m_hDC->st.winExt;
        // With window 100 x 100 and viewport 200 x -100, kx is 2 and ky is 1, so k is 1 and the
        // viewport becomes 100 x -100. The window extent is read at this moment: in MM_ISOTROPIC
        // set it first, since SetWindowExt does not fit the viewport again.
        double kx = std::fabs((double)cx / w.cx), ky = std::fabs((double)cy / w.cy), k = std::min(kx, ky);
        cx = (int)std::lround(k * std::labs(w.cx)) * (cx < 0 ? -1 : 1) * (w.cx < 0 ? -1 : 1);
        cy = (int)std::lround(k * std::labs(w.cy)) * (cy < 0 ? -1 : 1) * (w.cy < 0 ? -1 : 1);
      }
      m_hDC->st.vpExt = SIZE{cx, cy};
    }
  }
  return CSize(old);
}
CSize CDC::GetViewportExt() const { return CSize(m_hDC->st.vpExt); }

void CDC::DPtoLP(LPPOINT pts, int n) const {
  for (int i = 0; i < n; ++i) pts[i] = m_hDC->toLog(pts[i].x, pts[i].y);
}
// A RECT is four LONGs in the layout of two POINTs, so its corners convert as a pair. If the
// mapping flips an axis, top may end up below bottom; nothing is swapped back.
void CDC::DPtoLP(LPRECT r) const { DPtoLP(reinterpret_cast<LPPOINT>(r), 2); }
// A size is only scaled; the origins of window and viewport play no part, unlike with points.
void CDC::DPtoLP(LPSIZE s) const {
  s->cx = (LONG)std::lround(s->cx / m_hDC->sx());
  s->cy = (LONG)std::lround(s->cy / m_hDC->sy());
}
void CDC::LPtoDP(LPPOINT pts, int n) const {
  for (int i = 0; i < n; ++i) {
    QPoint d = m_hDC->toDev(pts[i].x, pts[i].y);
    pts[i] = POINT{d.x(), d.y()};
  }
}
void CDC::LPtoDP(LPRECT r) const { LPtoDP(reinterpret_cast<LPPOINT>(r), 2); }
void CDC::LPtoDP(LPSIZE s) const {
  s->cx = (LONG)std::lround(s->cx * m_hDC->sx());
  s->cy = (LONG)std::lround(s->cy * m_hDC->sy());
}

int CDC::GetDeviceCaps(int i) const {
  const Device_& d = *m_hDC->device;
  switch (i) {
    case TECHNOLOGY: return d.printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Physical size in millimetres, from pixels and resolution: 1920 pixels at 96 dpi give 1920 *
    // 25.4 / 96 = 508.
    case HORZSIZE: return (int)std::lround(d.horzRes * 25.4 / d.dpiX);
    case VERTSIZE: return (int)std::lround(d.vertRes * 25.4 / d.dpiY);
    case HORZRES: return d.horzRes;
    case VERTRES: return d.vertRes;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case RASTERCAPS: return 0x7E99;
    case ASPECTX: case ASPECTY: return 36;
    case LOGPIXELSX: return (int)std::lround(d.dpiX);
    case LOGPIXELSY: return (int)std::lround(d.dpiY);
    // Paper size and offset have a meaning only for a printer; other devices report 0.
    case PHYSICALWIDTH: return d.printer ? d.physWidth : 0;
    case PHYSICALHEIGHT: return d.printer ? d.physHeight : 0;
    case PHYSICALOFFSETX: return d.printer ? d.offsetX : 0;
    case PHYSICALOFFSETY: return d.printer ? d.offsetY : 0;
    default: return 0;
  }
}

// Saves the whole drawing state, selections included, and returns its level counting from 1, which
// RestoreDC accepts.
int CDC::SaveDC() {
  m_hDC->saved.push_back(m_hDC->st);
  return (int)m_hDC->saved.size();
}
BOOL CDC::RestoreDC(int n) {
  auto& s = m_hDC->saved;
  // A negative level counts back from the top: with three states saved, -1 becomes 3 and -3
  // becomes 1. Zero and levels beyond either end fail.
  if (n < 0) n = (int)s.size() + 1 + n;
  if (n < 1 || n > (int)s.size()) return FALSE;
  m_hDC->st = s[n - 1];
  // The restored level and those saved after it are dropped, so a level can be restored only once.
  s.resize(n - 1);
  return TRUE;
}

// Takes a snapshot of the call together with the font, pen, brush, colour and mapping in force, so
// a record can be understood without the calls before it. Drawing methods take it before they
// change the state themselves.
DCCall CDC::Call_(const char* op, std::initializer_list<int> args) const {
  const DcState& st = m_hDC->st;
  DCCall c;
  c.op = op;
  c.args = args;
  c.face = st.font.lfFaceName;
  c.fontHeight = st.font.lfHeight;
  c.fontWeight = st.font.lfWeight;
  c.italic = st.font.lfItalic;
  c.underline = st.font.lfUnderline;
  c.penStyle = (int)st.pen.lopnStyle;
  c.penWidth = st.pen.lopnWidth.x;
  c.penColor = st.pen.lopnColor;
  c.brushStyle = (int)st.brush.lbStyle;
  c.brushColor = st.brush.lbColor;
  c.rop = st.rop;
  c.textAlign = st.align;
  c.textColor = st.text;
  c.mapMode = st.mapMode;
  return c;
}

CPoint CDC::MoveTo(int x, int y) {
  // The call is recorded even if the device has no painter, as in the drawing methods below.
  Record_(Call_("MoveTo", {x, y}));
  return CPoint(std::exchange(m_hDC->st.cur, POINT{x, y}));
}
CPoint CDC::GetCurrentPosition() const { return CPoint(m_hDC->st.cur); }
BOOL CDC::LineTo(int x, int y) {
  Record_(Call_("LineTo", {x, y}));
  // The start has to be read before the next line moves the current position. That move does not
  // depend on a painter, so a chain of LineTo calls stays right on a DC that cannot draw.
  QPoint a = m_hDC->toDev(m_hDC->st.cur.x, m_hDC->st.cur.y), b = m_hDC->toDev(x, y);
  m_hDC->st.cur = POINT{x, y};
  if (QPainter* p = m_hDC->shapePainter(false)) {
    // The end point is not part of the line, so that lines join without a double pixel.
    if (a != b) {
      QPoint d = b - a;
      // The longer axis gives the number of pixels, and the end is pulled back by one of them:
      // from (0,0) to (10,0) there are 10 steps and the line ends at (9,0). It cannot be 0, since
      // a and b differ.
      int steps = std::max(std::abs(d.x()), std::abs(d.y()));
      QPointF last = QPointF(a) + QPointF(d) * ((steps - 1.0) / steps);
      // A line of one step shrinks to its start point, so it is drawn as a point.
      if (steps == 1) p->drawPoint(a);
      else p->drawLine(QPointF(a), last);
    }
    // The same painter serves later calls on the device, so each drawing method ends by undoing
    // its own settings.
    p->restore();
  }
  return TRUE;
}

namespace {
// A shape's outline through the pixels inside its box (right and bottom excluded).
QRect outlineRect(const QRect& r) { return QRect(r.left(), r.top(), r.width() - 1, r.height() - 1); }
}  // namespace

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
  Record_(Call_("Rectangle", {x1, y1, x2, y2}));
  if (QPainter* p = m_hDC->shapePainter(true)) {
    // A one-pixel pen adds a pixel at the right and bottom: a box 10 wide is outlined with width 9
    // and covers columns 0 to 9.
    p->drawRect(outlineRect(devRect(m_hDC, x1, y1, x2, y2)));
    p->restore();
  }
  return TRUE;
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  Record_(Call_("Ellipse", {x1, y1, x2, y2}));
  if (QPainter* p = m_hDC->shapePainter(true)) {
    p->drawEllipse(outlineRect(devRect(m_hDC, x1, y1, x2, y2)));
    p->restore();
  }
  return TRUE;
}
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  Record_(Call_("Arc", {x1, y1, x2, y2, x3, y3, x4, y4}));
  if (QPainter* p = m_hDC->shapePainter(false)) {
    QRect r = outlineRect(devRect(m_hDC, x1, y1, x2, y2));
    QPointF c = QRectF(r).center();
    QPoint s = m_hDC->toDev(x3, y3), e = m_hDC->toDev(x4, y4);
    // Device y grows downwards while Qt measures angles counterclockwise, so the y difference is
    // negated. The end points only give directions from the centre and need not lie on the
    // ellipse.
    double a1 = std::atan2(-(s.y() - c.y()), s.x() - c.x()) * 180 / M_PI;
    double a2 = std::atan2(-(e.y() - c.y()), e.x() - c.x()) * 180 / M_PI;
    // The arc runs counterclockwise from start to end, so the span must be positive: from 90 to 0
    // degrees gives -90, then 270. Equal directions give 360, the full ellipse.
    double span = a2 - a1;
    while (span <= 0) span += 360;
    // Qt takes angles in sixteenths of a degree, so 270 degrees are passed as 4320.
    p->drawArc(r, (int)std::lround(a1 * 16), (int)std::lround(span * 16));
    p->restore();
  }
  return TRUE;
}
BOOL CDC::Arc(LPCRECT r, POINT s, POINT e) { return Arc(r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }

BOOL CDC::Polyline(const POINT* pts, int n) {
  // Fewer than two points fail before anything is recorded or drawn.
  if (!pts || n < 2) return FALSE;
  DCCall c = Call_("Polyline", {});
  for (int i = 0; i < n; ++i) {
    c.args.push_back(pts[i].x);
    c.args.push_back(pts[i].y);
  }
  Record_(c);
  if (QPainter* p = m_hDC->shapePainter(false)) {
    QPolygon poly;
    for (int i = 0; i < n; ++i) poly << m_hDC->toDev(pts[i].x, pts[i].y);
    p->drawPolyline(poly);
    p->restore();
  }
  return TRUE;
}
BOOL CDC::Polygon(const POINT* pts, int n) {
  if (!pts || n < 2) return FALSE;
  DCCall c = Call_("Polygon", {});
  for (int i = 0; i < n; ++i) {
    c.args.push_back(pts[i].x);
    c.args.push_back(pts[i].y);
  }
  Record_(c);
  if (QPainter* p = m_hDC->shapePainter(true)) {
    QPolygon poly;
    for (int i = 0; i < n; ++i) poly << m_hDC->toDev(pts[i].x, pts[i].y);
    // Where the outline crosses itself, areas enclosed an even number of times stay empty. Qt
    // joins the last point to the first.
    p->drawPolygon(poly, Qt::OddEvenFill);
    p->restore();
  }
  return TRUE;
}

void CDC::FillSolidRect(LPCRECT r, COLORREF clr) {
  Record_(Call_("FillSolidRect", {(int)r->left, (int)r->top, (int)r->right, (int)r->bottom, (int)clr}));
  // The fill colour stays behind as the DC's background colour, also when there is no painter.
  // Callers who need the old one must save it.
  m_hDC->st.bk = clr;
  if (QPainter* p = m_hDC->plainPainter()) {
    QRect d = devRect(m_hDC, r->left, r->top, r->right, r->bottom);
    p->fillRect(d, qcolor(clr));
    p->restore();
  }
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  RECT r{x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}
void CDC::FillRect(LPCRECT r, CBrush* pBrush) {
  if (!pBrush || !pBrush->m_hObject) return;
  Record_(Call_("FillRect", {(int)r->left, (int)r->top, (int)r->right, (int)r->bottom}));
  const LOGBRUSH& lb = static_cast<HBRUSH__*>(pBrush->m_hObject)->lb;
  // A null brush is recorded but paints nothing.
  if (lb.lbStyle == BS_NULL) return;
  if (QPainter* p = m_hDC->plainPainter()) {
    p->fillRect(devRect(m_hDC, r->left, r->top, r->right, r->bottom), qcolor(lb.lbColor));
    p->restore();
  }
}
void CDC::FrameRect(LPCRECT r, CBrush* pBrush) {
  if (!pBrush || !pBrush->m_hObject) return;
  Record_(Call_("FrameRect", {(int)r->left, (int)r->top, (int)r->right, (int)r->bottom}));
  const LOGBRUSH& lb = static_cast<HBRUSH__*>(pBrush->m_hObject)->lb;
  if (QPainter* p = m_hDC->plainPainter()) {
    QRect d = devRect(m_hDC, r->left, r->top, r->right, r->bottom);
    // Width 0 is Qt's cosmetic pen, one device pixel wide whatever the scale. The brush gives the
    // colour of the frame, and the inside is left as it was.
    p->setPen(QPen(qcolor(lb.lbColor), 0));
    p->setBrush(Qt::NoBrush);
    p->drawRect(outlineRect(d));
    p->restore();
  }
}
COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
  Record_(Call_("SetPixel", {x, y, (int)c}));
  if (QPainter* p = m_hDC->plainPainter()) {
    QPoint d = m_hDC->toDev(x, y);
    // Fills exactly one device pixel, even where the mapping makes a logical unit larger.
    p->fillRect(QRect(d, QSize(1, 1)), qcolor(c));
    p->restore();
  }
  return c;
}
COLORREF CDC::GetPixel(int x, int y) const {
  QImage* img = m_hDC->device ? m_hDC->device->Image() : nullptr;
  // Reading needs a device with an image behind it. Without one, or for a point outside the image,
  // the result is CLR_INVALID.
  if (!img) return CLR_INVALID;
  QPoint d = m_hDC->toDev(x, y);
  if (!img->rect().contains(d)) return CLR_INVALID;
  return colorref(img->pixel(d));
}
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD) {
  Record_(Call_("BitBlt", {x, y, w, h, xs, ys}));
  if (!src || !src->m_hDC->device) return FALSE;
  QImage* img = src->m_hDC->device->Image();
  if (!img) return FALSE;
  // Qt shares the pixels until one side is written to. The copy therefore keeps the old content
  // when source and target are the same DC, and must be taken before the painter below is opened.
  QImage copy = *img;
  QRect from(src->m_hDC->toDev(xs, ys), src->m_hDC->toDev(xs + w, ys + h));
  QRect to(m_hDC->toDev(x, y), m_hDC->toDev(x + w, y + h));
  if (QPainter* p = m_hDC->plainPainter()) {
    p->drawImage(to.normalized(), copy, from.normalized());
    p->restore();
  }
  return TRUE;
}

int CDC::StartDoc(LPCTSTR name) {
  Record_(Call_("StartDoc", {}));
  return m_hDC->device->StartDoc(name);
}
int CDC::StartPage() {
  Record_(Call_("StartPage", {}));
  return m_hDC->device->StartPage();
}
int CDC::EndPage() {
  Record_(Call_("EndPage", {}));
  return m_hDC->device->EndPage();
}
int CDC::EndDoc() {
  Record_(Call_("EndDoc", {}));
  return m_hDC->device->EndDoc();
}
int CDC::AbortDoc() { return m_hDC->device->AbortDoc(); }

// ---- the DCs of a window
namespace {
// One painter per widget while it paints: every DC opened during the paint
// draws with it, as every DC of a window draws on the same screen.
struct WidgetPainters {
  // For each widget the shared painter and the number of WidgetDevices using it.
  std::map<QWidget*, std::pair<std::unique_ptr<QPainter>, int>> active;
};
WidgetPainters& painters() {
  static WidgetPainters p;
  return p;
}

struct WidgetDevice : CDC::Device_ {
  QWidget* key;
  explicit WidgetDevice(QWidget* w) : key(w) {
    screenMetrics(*this);
    auto& slot = painters().active[w];
    // Qt allows one active painter per widget, so only the first device opens it. Nested DCs on
    // the same widget find it here and just raise the count.
    if (!slot.first) slot.first.reset(new QPainter(w));
    ++slot.second;
  }
  QPainter* Painter() override {
    // Looked up at each call rather than kept, so a painter that is already gone gives null and
    // not a dangling pointer.
    auto it = painters().active.find(key);
    return it == painters().active.end() ? nullptr : it->second.first.get();
  }
  ~WidgetDevice() override {
    auto it = painters().active.find(key);
    // The last device out erases the entry, which destroys the painter and so ends painting on the
    // widget.
    if (it != painters().active.end() && --it->second.second <= 0) painters().active.erase(it);
  }
};

CDC::Device_* windowDevice(HWND h, bool repaintOutside) {
  // Qt widgets can be painted only during their paint event. Outside it the DC gets a plain device
  // with the screen's metrics, enough for measuring.
  if (QWidget* w = paintingWidget(h)) return new WidgetDevice(w);
  auto* d = new CDC::Device_;
  screenMetrics(*d);
  if (repaintOutside)
    if (QWidget* w = widgetOf(h)) w->update();
  return d;
}
}  // namespace

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) {
  setDevice(this, windowDevice(m_hWnd, false));
  m_ps.hdc = m_hDC;
  m_ps.fErase = FALSE;
  m_ps.rcPaint = RECT{0, 0, 0, 0};
  // The paint rectangle is the whole client area, not just the part that needs repainting. Without
  // a window it stays empty.
  if (pWnd && m_hWnd) pWnd->GetClientRect(&m_ps.rcPaint);
}
// Replacing the device destroys the WidgetDevice, which gives up its share of the widget's
// painter.
CPaintDC::~CPaintDC() { setDevice(this, new Device_); }

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr) {
  // Passing true here makes a client DC opened outside a paint request a repaint; a paint DC must
  // not ask for another one from within painting.
  setDevice(this, windowDevice(m_hWnd, true));
}
CClientDC::~CClientDC() { setDevice(this, new Device_); }

// The paint of a view: OnDraw with a paint DC prepared by the view.
namespace {
struct InstallViewPaint {
  InstallViewPaint() {
    CView::s_paintHook = [](CView* view) {
      // A local object, so its share of the painter is released as soon as OnDraw returns.
      // OnPrepareDC comes first because it sets the mapping OnDraw relies on.
      CPaintDC dc(view);
      view->OnPrepareDC(&dc, nullptr);
      view->OnDraw(&dc);
    };
    // A CFont given to a window: its face, weight and style, and its height in
    // pixels of the screen (height 0 keeps the window's own size).
    fontResolver = [](CFont* font, QFont* out) {
      LOGFONT lf;
      // On failure *out is not touched, so the window keeps its font.
      if (!font || !out || !font->GetLogFont(&lf)) return false;
      QFont f = qtFont(lf, 1000);
      // A negative height is the em height and serves directly as the pixel size.
      if (lf.lfHeight < 0) {
        f.setPixelSize((int)-lf.lfHeight);
      } else if (lf.lfHeight > 0) {
        QFontMetricsF fm(f);
        // A positive height is that of the cell, ascent plus descent, so it is scaled by the
        // measured font: if the two add up to 1200 at size 1000, a height of 24 gives 20 pixels.
        // The 1000 must match the size passed to qtFont above.
        f.setPixelSize(std::max(1, (int)std::lround(lf.lfHeight * 1000.0 / (fm.ascent() + fm.descent()))));
      } else if (out->pixelSize() > 0) {
        // Qt reports a pixel size of -1 for a font set in points, so the size is carried over in
        // whichever unit the window's font uses.
        f.setPixelSize(out->pixelSize());
      } else {
        f.setPointSizeF(out->pointSizeF());
      }
      f.setHintingPreference(QFont::PreferDefaultHinting);
      *out = f;
      return true;
    };
  }
} installViewPaint;
}  // namespace
