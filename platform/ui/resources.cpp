// The program's resource tables and its images.
#include "platform/ui/resources.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <memory>

#include "platform/ui/gdiobj.h"
#include "platform/ui/qtbridge.h"

using namespace ui;

// ---- dialog templates
DialogTemplate::DialogTemplate(UINT id_, LPCTSTR caption_, DWORD style_) : id(id_), caption(caption_), style(style_) {}

DialogTemplate& DialogTemplate::Font(LPCTSTR face, int points) {
  fontFace = face;
  fontPoints = points;
  return *this;
}
DialogTemplate& DialogTemplate::Control(LPCTSTR className, LPCTSTR text, int id_, DWORD style_, DWORD exStyle) {
  DialogItem item;
  item.className = className;
  item.text = text ? text : "";
  item.id = id_;
  item.style = style_ | WS_CHILD | WS_VISIBLE;
  item.exStyle = exStyle;
  items.push_back(item);
  return *this;
}
DialogTemplate& DialogTemplate::Text(LPCTSTR text, int id_, DWORD s) { return Control("STATIC", text, id_, s | WS_GROUP); }
DialogTemplate& DialogTemplate::Edit(int id_, DWORD s) { return Control("EDIT", "", id_, s | WS_BORDER | WS_TABSTOP); }
DialogTemplate& DialogTemplate::Button(int id_, LPCTSTR text, DWORD s) { return Control("BUTTON", text, id_, s | WS_TABSTOP); }
DialogTemplate& DialogTemplate::DefButton(int id_, LPCTSTR text) {
  return Control("BUTTON", text, id_, BS_DEFPUSHBUTTON | WS_TABSTOP);
}
DialogTemplate& DialogTemplate::Check(int id_, LPCTSTR text, DWORD s) { return Control("BUTTON", text, id_, s | WS_TABSTOP); }
DialogTemplate& DialogTemplate::Radio(int id_, LPCTSTR text, DWORD s) { return Control("BUTTON", text, id_, s); }
DialogTemplate& DialogTemplate::Group(LPCTSTR text, int id_) { return Control("BUTTON", text, id_, BS_GROUPBOX); }
DialogTemplate& DialogTemplate::EndGroup() {
  DialogItem item;
  item.endGroup = true;
  items.push_back(item);
  return *this;
}
DialogTemplate& DialogTemplate::Combo(int id_, DWORD s) { return Control("COMBOBOX", "", id_, s | WS_TABSTOP); }
DialogTemplate& DialogTemplate::List(int id_, DWORD s) { return Control("LISTBOX", "", id_, s | WS_TABSTOP); }
DialogTemplate& DialogTemplate::ListView(int id_, DWORD s) { return Control("SysListView32", "", id_, s | WS_TABSTOP); }
DialogTemplate& DialogTemplate::Tree(int id_, DWORD s) { return Control("SysTreeView32", "", id_, s | WS_TABSTOP); }
DialogTemplate& DialogTemplate::Spin(int id_, DWORD s) { Control("msctls_updown32", "", id_, s); return Same(); }
DialogTemplate& DialogTemplate::Slider(int id_, DWORD s) { return Control("msctls_trackbar32", "", id_, s | WS_TABSTOP); }
DialogTemplate& DialogTemplate::DateTime(int id_, DWORD s) {
  return Control("SysDateTimePick32", "", id_, s | WS_TABSTOP);
}
DialogTemplate& DialogTemplate::Picture(int id_, UINT imageId, DWORD s) {
  Control("STATIC", "", id_, s);
  Last().imageId = imageId;
  return *this;
}
DialogTemplate& DialogTemplate::Frame(int id_, DWORD s) { return Control("STATIC", "", id_, s); }
DialogItem& DialogTemplate::Last() {
  static DialogItem none;
  return items.empty() ? none : items.back();
}
DialogTemplate& DialogTemplate::Same() {
  Last().sameRow = true;
  return *this;
}
DialogTemplate& DialogTemplate::InPlace() {
  Last().inPlace = true;
  return *this;
}
DialogTemplate& DialogTemplate::Width(int chars) {
  Last().widthChars = chars;
  return *this;
}
DialogTemplate& DialogTemplate::Height(int lines) {
  Last().heightLines = lines;
  return *this;
}
DialogTemplate& DialogTemplate::Stretch() {
  Last().stretch = true;
  return *this;
}
DialogTemplate& DialogTemplate::Hidden() {
  Last().style &= ~(DWORD)WS_VISIBLE;
  return *this;
}
DialogTemplate& DialogTemplate::Disabled() {
  Last().style |= WS_DISABLED;
  return *this;
}
DialogTemplate& DialogTemplate::Style(DWORD add, DWORD remove) {
  Last().style = (Last().style & ~remove) | add;
  return *this;
}

namespace {
std::map<UINT, DialogTemplate>& dialogs() {
  static std::map<UINT, DialogTemplate> m;
  return m;
}
std::map<UINT, MenuNode>& menus() {
  static std::map<UINT, MenuNode> m;
  return m;
}
std::map<UINT, std::vector<ACCEL>>& accels() {
  static std::map<UINT, std::vector<ACCEL>> m;
  return m;
}
std::map<UINT, ToolBarTemplate>& toolbars() {
  static std::map<UINT, ToolBarTemplate> m;
  return m;
}
}  // namespace

void AfxRegisterDialog(const DialogTemplate& dlg) { dialogs()[dlg.id] = dlg; }
const DialogTemplate* AfxFindDialog(UINT id) {
  auto it = dialogs().find(id);
  return it == dialogs().end() ? nullptr : &it->second;
}

// ---- menus
MenuNode& MenuTemplate::Current() { return m_open.empty() ? root : *m_open.back(); }
MenuTemplate& MenuTemplate::Popup(LPCTSTR text) {
  MenuNode n;
  n.text = text;
  n.flags = MF_POPUP;
  Current().items.push_back(n);
  m_open.push_back(&Current().items.back());
  return *this;
}
MenuTemplate& MenuTemplate::Item(LPCTSTR text, UINT cmd, UINT flags) {
  MenuNode n;
  n.text = text;
  n.id = cmd;
  n.flags = flags;
  Current().items.push_back(n);
  return *this;
}
MenuTemplate& MenuTemplate::Separator() {
  MenuNode n;
  n.flags = MF_SEPARATOR;
  Current().items.push_back(n);
  return *this;
}
MenuTemplate& MenuTemplate::End() {
  if (!m_open.empty()) m_open.pop_back();
  return *this;
}
void AfxRegisterMenu(const MenuTemplate& menu) { menus()[menu.id] = menu.root; }
const MenuNode* AfxFindMenu(UINT id) {
  auto it = menus().find(id);
  return it == menus().end() ? nullptr : &it->second;
}

void AfxRegisterAccelerators(UINT id, std::initializer_list<ACCEL> table) { accels()[id] = table; }
const std::vector<ACCEL>* AfxFindAccelerators(UINT id) {
  auto it = accels().find(id);
  return it == accels().end() ? nullptr : &it->second;
}

void AfxRegisterToolBar(UINT id, int w, int h, std::initializer_list<UINT> buttons) {
  toolbars()[id] = ToolBarTemplate{w, h, buttons};
}
const ToolBarTemplate* AfxFindToolBar(UINT id) {
  auto it = toolbars().find(id);
  return it == toolbars().end() ? nullptr : &it->second;
}

// ---- images
struct HICON__ {
  QIcon icon;
};
struct HBITMAP__ {
  QPixmap pixmap;
  bool shared = false;
};

namespace {
struct ImageSource {
  const char* const* xpm = nullptr;
  CString path;
};
std::map<UINT, ImageSource>& bitmapSources() {
  static std::map<UINT, ImageSource> m;
  return m;
}
std::map<UINT, ImageSource>& iconSources() {
  static std::map<UINT, ImageSource> m;
  return m;
}
std::map<UINT, std::unique_ptr<HBITMAP__>>& sharedBitmaps() {
  static std::map<UINT, std::unique_ptr<HBITMAP__>> m;
  return m;
}
std::map<std::pair<UINT, int>, std::unique_ptr<HICON__>>& sharedIcons() {
  static std::map<std::pair<UINT, int>, std::unique_ptr<HICON__>> m;
  return m;
}
std::vector<std::unique_ptr<HICON__>>& madeIcons() {
  static std::vector<std::unique_ptr<HICON__>> v;
  return v;
}

QImage loadSource(const ImageSource& s) {
  if (s.xpm) return QImage(s.xpm);
  if (!s.path.IsEmpty()) return QImage(toQt(s.path));
  return QImage();
}

// A neutral picture for an image no one drew yet: a framed square with a diagonal.
QImage placeholder(int w, int h) {
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32);
  img.fill(QColor(0xd8, 0xd8, 0xd8));
  QPainter p(&img);
  p.setPen(QColor(0x70, 0x70, 0x70));
  p.drawRect(0, 0, img.width() - 1, img.height() - 1);
  p.drawLine(0, img.height() - 1, img.width() - 1, 0);
  return img;
}
}  // namespace

void AfxRegisterBitmap(UINT id, const char* const* xpm) {
  bitmapSources()[id] = ImageSource{xpm, CString()};
  sharedBitmaps().erase(id);
}
void AfxRegisterIcon(UINT id, const char* const* xpm) {
  iconSources()[id] = ImageSource{xpm, CString()};
  for (auto it = sharedIcons().begin(); it != sharedIcons().end();)
    it = it->first.first == id ? sharedIcons().erase(it) : std::next(it);
}
void AfxRegisterImageFile(UINT id, LPCTSTR path) {
  bitmapSources()[id] = ImageSource{nullptr, CString(path)};
  iconSources()[id] = ImageSource{nullptr, CString(path)};
  sharedBitmaps().erase(id);
  for (auto it = sharedIcons().begin(); it != sharedIcons().end();)
    it = it->first.first == id ? sharedIcons().erase(it) : std::next(it);
}

HICON AfxLoadIcon(UINT id, int cx, int cy) {
  auto key = std::make_pair(id, cx * 1000 + cy);
  auto& slot = sharedIcons()[key];
  if (!slot) {
    QImage img;
    auto it = iconSources().find(id);
    if (it != iconSources().end()) img = loadSource(it->second);
    if (img.isNull()) {
      auto b = bitmapSources().find(id);
      if (b != bitmapSources().end()) img = loadSource(b->second);
    }
    if (img.isNull()) img = placeholder(cx, cy);
    slot.reset(new HICON__{QIcon(QPixmap::fromImage(img))});
  }
  return slot.get();
}

HBITMAP AfxLoadBitmap(UINT id) {
  auto& slot = sharedBitmaps()[id];
  if (!slot) {
    QImage img;
    auto it = bitmapSources().find(id);
    if (it != bitmapSources().end()) img = loadSource(it->second);
    if (img.isNull()) {
      // A toolbar's strip without a picture: one placeholder per button.
      const ToolBarTemplate* tb = AfxFindToolBar(id);
      int buttons = 0;
      if (tb)
        for (UINT b : tb->buttons)
          if (b) ++buttons;
      img = tb ? placeholder(tb->width * std::max(buttons, 1), tb->height) : placeholder(32, 32);
    }
    slot.reset(new HBITMAP__{QPixmap::fromImage(img), true});
  }
  return slot.get();
}

SIZE AfxGetBitmapSize(HBITMAP h) {
  if (!h) return SIZE{0, 0};
  return SIZE{h->pixmap.width(), h->pixmap.height()};
}

namespace ui {
QPixmap* bitmapOf(HBITMAP h) { return h ? &h->pixmap : nullptr; }
QIcon* iconOf(HICON h) { return h ? &h->icon : nullptr; }
HICON iconFromPixmap(const QPixmap& pm) {
  madeIcons().emplace_back(new HICON__{QIcon(pm)});
  return madeIcons().back().get();
}
}  // namespace ui

static HINSTANCE g_resourceHandle = reinterpret_cast<HINSTANCE>(0x400000);
HINSTANCE AfxGetInstanceHandle() { return reinterpret_cast<HINSTANCE>(0x400000); }
HINSTANCE AfxGetResourceHandle() { return g_resourceHandle; }
void AfxSetResourceHandle(HINSTANCE h) { g_resourceHandle = h; }
HICON LoadIcon(HINSTANCE, LPCTSTR name) {
  return IS_INTRESOURCE(name) ? AfxLoadIcon((UINT)(ULONG_PTR)name) : nullptr;
}
HBITMAP LoadBitmap(HINSTANCE, LPCTSTR name) {
  return IS_INTRESOURCE(name) ? AfxLoadBitmap((UINT)(ULONG_PTR)name) : nullptr;
}
void* LoadImage(HINSTANCE, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (fuLoad & LR_LOADFROMFILE) {
    QImage img(toQt(name));
    if (img.isNull()) return nullptr;
    if (type == IMAGE_ICON) return iconFromPixmap(QPixmap::fromImage(img));
    auto* b = new HBITMAP__{QPixmap::fromImage(img), false};
    return b;
  }
  if (!IS_INTRESOURCE(name)) return nullptr;
  UINT id = (UINT)(ULONG_PTR)name;
  if (type == IMAGE_ICON) return AfxLoadIcon(id, cx > 0 ? cx : 32, cy > 0 ? cy : 32);
  if (type == IMAGE_BITMAP) return AfxLoadBitmap(id);
  return nullptr;
}
BOOL DestroyIcon(HICON) { return TRUE; }

// ---- CGdiObject, CBitmap
CGdiObject::~CGdiObject() = default;
BOOL CGdiObject::Attach(HGDIOBJ h) {
  if (m_hObject) return FALSE;
  m_hObject = h;
  return h != nullptr;
}
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}
BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  FreeHandle_();
  m_hObject = nullptr;
  return TRUE;
}

CBitmap::~CBitmap() { DeleteObject(); }
void CBitmap::FreeHandle_() {
  auto* b = static_cast<HBITMAP__*>(m_hObject);
  if (b && !b->shared) delete b;
}
BOOL CBitmap::LoadBitmap(UINT id) {
  DeleteObject();
  m_hObject = AfxLoadBitmap(id);
  return m_hObject != nullptr;
}
BOOL CBitmap::LoadBitmap(LPCTSTR name) { return IS_INTRESOURCE(name) ? LoadBitmap((UINT)(ULONG_PTR)name) : FALSE; }
BOOL CBitmap::CreateBitmap(int w, int h, UINT, UINT, const void*) {
  DeleteObject();
  auto* b = new HBITMAP__{QPixmap(std::max(w, 1), std::max(h, 1)), false};
  b->pixmap.fill(Qt::white);
  m_hObject = b;
  return TRUE;
}
int CBitmap::GetBitmap(BITMAP* p) const {
  auto* b = static_cast<HBITMAP__*>(m_hObject);
  if (!b || !p) return 0;
  *p = BITMAP{0, b->pixmap.width(), b->pixmap.height(), b->pixmap.width() * 4, 1, 32, nullptr};
  return (int)sizeof(BITMAP);
}
CSize CBitmap::GetBitmapDimension() const {
  auto* b = static_cast<HBITMAP__*>(m_hObject);
  return b ? CSize(b->pixmap.width(), b->pixmap.height()) : CSize();
}
namespace {
// A CBitmap that only names a handle someone else owns.
struct TempBitmap : CBitmap {
  ~TempBitmap() override { Detach(); }
};
}  // namespace
CBitmap* CBitmap::FromHandle(HBITMAP h) {
  static std::map<HBITMAP, std::unique_ptr<TempBitmap>> temps;
  auto& slot = temps[h];
  if (!slot) {
    slot.reset(new TempBitmap);
    slot->m_hObject = h;
  }
  return slot.get();
}
