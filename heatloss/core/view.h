// The heat-loss program's view: it shows nothing on screen and exists to print.
#pragma once

#include "platform/ui/afxwin.h"

class CHykoView : public CView {
    DECLARE_DYNCREATE(CHykoView)
public:
    CHykoView() = default;
    void OnDraw(CDC* pDC) override;

protected:
    DECLARE_MESSAGE_MAP()
};
