// A program's picture over its main window while it starts: a borderless
// pop-up as large as its bitmap, centred over its parent. One at most exists.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/gdiobj.h"
#include "platform/ui/wnd.h"

class CSplashWnd : public CWnd {
 public:
  ~CSplashWnd() override;

  // The program's picture, and how long it stays up (0: until it is hidden).
  static void SetPicture(UINT nIDBitmap, UINT nHideAfterMs = 0);
  static void EnableSplash(BOOL bEnable);
  // Shows the picture over pParent unless the picture is disabled or already
  // up. The owner's pointer at pSlot (if given) is set to it, and emptied when
  // the picture goes.
  static void ShowSplash(CWnd* pParent, CSplashWnd** pSlot = nullptr);
  static void ShowSplashScreen(CWnd* pParent) { ShowSplash(pParent); }
  static void HideSplash();
  // A key or mouse press while the picture is up closes it and is swallowed.
  static BOOL PreTranslateAppMessage(MSG* pMsg);
  static CSplashWnd* Current() { return c_pSplashWnd; }

 protected:
  CSplashWnd() = default;
  BOOL Create(CWnd* pParent);
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  DECLARE_MESSAGE_MAP()

  CBitmap m_bitmap;
  CStatic m_obraz;
  CSplashWnd** m_pSlot = nullptr;

  static CSplashWnd* c_pSplashWnd;
  static BOOL c_bShowSplashWnd;
  static UINT c_nIDBitmap;
  static UINT c_nHideAfterMs;
};
