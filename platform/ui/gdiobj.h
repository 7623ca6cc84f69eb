// Drawing objects that the window classes already need: the CGdiObject base
// and CBitmap (pictures from the program's resources). Pens, brushes, fonts
// and device contexts live with the drawing classes.
#pragma once

#include "platform/ui/cmdtarget.h"

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

class CGdiObject : public CObject {
 public:
  HGDIOBJ m_hObject = nullptr;
  ~CGdiObject() override;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  operator HGDIOBJ() const { return m_hObject; }
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  virtual BOOL DeleteObject();
  // Frees what m_hObject owns; each object class gives it its meaning.
 protected:
  virtual void FreeHandle_() {}
};

class CBitmap : public CGdiObject {
 public:
  ~CBitmap() override;
  BOOL LoadBitmap(UINT nIDResource);
  BOOL LoadBitmap(LPCTSTR lpszResourceName);
  BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
  int GetBitmap(BITMAP* pBitMap) const;
  CSize GetBitmapDimension() const;
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP hBitmap);

 protected:
  void FreeHandle_() override;
};
