// The document of the project manager: it holds nothing, the store lives on disk.
#pragma once

#include "platform/ui/afxwin.h"

class CWVqd14Doc : public CDocument {
    DECLARE_DYNCREATE(CWVqd14Doc)
public:
    CWVqd14Doc();
    void SetTitle(LPCTSTR lpszTitle) override;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
};
