#include "heatloss/core/view.h"

IMPLEMENT_DYNCREATE(CHykoView, CView)

BEGIN_MESSAGE_MAP(CHykoView, CView)
END_MESSAGE_MAP()

void CHykoView::OnDraw(CDC*) {}
