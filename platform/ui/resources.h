// The program's resources, built in code: dialog templates, menus,
// accelerators, toolbars, bitmaps and icons, each under the program's own
// number (the numbers of its resource.h). A program registers them once at
// start (before its windows are created); a later registration under the same
// number replaces the earlier one.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/ui/winmsg.h"

// ---- dialog templates
// Controls are laid out by rows in the order they are added: each control
// starts a new row unless Same() puts it beside the one before; a group box
// holds the controls after it up to EndGroup(); push buttons with the ids
// IDOK, IDCANCEL, IDHELP, IDYES and IDNO go to the button row at the bottom
// (InPlace() keeps one where it stands). The order is also the tab order.
struct DialogItem {
  CString className;   // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SysListView32", ...
  CString text;        // caption or label, '&' marks the mnemonic
  int id = -1;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT imageId = 0;    // SS_BITMAP / SS_ICON pictures and image buttons
  int widthChars = 0;  // minimum width in average characters (0: the control's natural width)
  int heightLines = 0; // height in text lines for lists, trees and multi-line edits
  bool sameRow = false;
  bool inPlace = false;
  bool endGroup = false;   // marker: closes the innermost group box
  bool stretch = false;    // takes the spare height of the dialog
};

class DialogTemplate {
 public:
  DialogTemplate() = default;
  DialogTemplate(UINT id, LPCTSTR caption,
                 DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
  UINT id = 0;
  CString caption;
  DWORD style = 0;
  CString fontFace;
  int fontPoints = 0;
  std::vector<DialogItem> items;

  DialogTemplate& Font(LPCTSTR face, int points);
  // Controls, with the defaults of the resource compiler's statements.
  DialogTemplate& Control(LPCTSTR className, LPCTSTR text, int id, DWORD style, DWORD exStyle = 0);
  DialogTemplate& Text(LPCTSTR text, int id = -1, DWORD style = SS_LEFT);
  DialogTemplate& Edit(int id, DWORD style = ES_LEFT | ES_AUTOHSCROLL);
  DialogTemplate& Button(int id, LPCTSTR text, DWORD style = BS_PUSHBUTTON);
  DialogTemplate& DefButton(int id, LPCTSTR text);
  DialogTemplate& Check(int id, LPCTSTR text, DWORD style = BS_AUTOCHECKBOX);
  DialogTemplate& Radio(int id, LPCTSTR text, DWORD style = BS_AUTORADIOBUTTON);
  DialogTemplate& Group(LPCTSTR text, int id = -1);
  DialogTemplate& EndGroup();
  DialogTemplate& Combo(int id, DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL);
  DialogTemplate& List(int id, DWORD style = LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
  DialogTemplate& ListView(int id, DWORD style = LVS_REPORT | WS_BORDER);
  DialogTemplate& Tree(int id, DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER);
  DialogTemplate& Spin(int id, DWORD style = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS);
  DialogTemplate& Slider(int id, DWORD style = TBS_HORZ | TBS_AUTOTICKS);
  DialogTemplate& DateTime(int id, DWORD style = DTS_SHORTDATEFORMAT);
  DialogTemplate& Picture(int id, UINT imageId, DWORD style = SS_BITMAP);
  DialogTemplate& Frame(int id = -1, DWORD style = SS_ETCHEDFRAME);
  // Modifiers of the control added last.
  DialogTemplate& Same();
  DialogTemplate& InPlace();
  DialogTemplate& Width(int chars);
  DialogTemplate& Height(int lines);
  DialogTemplate& Stretch();
  DialogTemplate& Hidden();
  DialogTemplate& Disabled();
  DialogTemplate& Style(DWORD add, DWORD remove = 0);

 private:
  DialogItem& Last();
};

void AfxRegisterDialog(const DialogTemplate& dlg);
const DialogTemplate* AfxFindDialog(UINT id);

// ---- menus
struct MenuNode {
  CString text;     // "&Open...\tCtrl+O"; empty for a separator
  UINT id = 0;      // command id (0 for popups and separators)
  UINT flags = 0;   // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED
  std::vector<MenuNode> items;
};
class MenuTemplate {
 public:
  explicit MenuTemplate(UINT id) : id(id) {}
  UINT id;
  MenuNode root;
  MenuTemplate& Popup(LPCTSTR text);  // opens a submenu
  MenuTemplate& Item(LPCTSTR text, UINT cmd, UINT flags = 0);
  MenuTemplate& Separator();
  MenuTemplate& End();                // closes the submenu opened last
 private:
  std::vector<MenuNode*> m_open;
  MenuNode& Current();
};
void AfxRegisterMenu(const MenuTemplate& menu);
const MenuNode* AfxFindMenu(UINT id);

// ---- accelerators
struct ACCEL {
  BYTE fVirt;  // FVIRTKEY | FCONTROL | FSHIFT | FALT
  WORD key;    // virtual key (with FVIRTKEY) or character
  WORD cmd;
};
void AfxRegisterAccelerators(UINT id, std::initializer_list<ACCEL> table);
const std::vector<ACCEL>* AfxFindAccelerators(UINT id);

// ---- toolbars: button ids left to right, ID_SEPARATOR (0) for a gap; the
// images come from the bitmap of the same number, one button wide each.
void AfxRegisterToolBar(UINT id, int buttonWidth, int buttonHeight, std::initializer_list<UINT> buttons);
struct ToolBarTemplate {
  int width = 16;
  int height = 15;
  std::vector<UINT> buttons;
};
const ToolBarTemplate* AfxFindToolBar(UINT id);

// ---- images, drawn for this suite: XPM data compiled into the program, or an
// image file. An image that no one registered shows as a neutral placeholder
// of the requested size, so that a missing picture never stops a window.
void AfxRegisterBitmap(UINT id, const char* const* xpm);
void AfxRegisterIcon(UINT id, const char* const* xpm);
void AfxRegisterImageFile(UINT id, LPCTSTR path);  // PNG/XPM/BMP file, for bitmaps and icons

HICON AfxLoadIcon(UINT id, int cx = 32, int cy = 32);
HBITMAP AfxLoadBitmap(UINT id);
// Width and height of a bitmap in pixels.
SIZE AfxGetBitmapSize(HBITMAP hBitmap);

// Win32 forms.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInst);
HICON LoadIcon(HINSTANCE hInst, LPCTSTR lpIconName);
HBITMAP LoadBitmap(HINSTANCE hInst, LPCTSTR lpBitmapName);
void* LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad);
BOOL DestroyIcon(HICON hIcon);
