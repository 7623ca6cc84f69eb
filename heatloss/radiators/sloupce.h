// Column widths of the radiator design's lists: the widths given were made
// for a smaller font, so each visible column grows to its texts.
#pragma once

#include "platform/ui/afxwin.h"

// Columns with a width above 0 in `sirky` grow to their title and texts and
// never shrink below that width; columns of width 0 stay hidden.
inline void PrizpusobSloupce(CListCtrl& seznam, const int* sirky, int pocet)
{
    for (int s = 0; s < pocet; ++s) {
        if (sirky[s] <= 0)
            continue;
        seznam.SetColumnWidth(s, LVSCW_AUTOSIZE_USEHEADER);
        if (seznam.GetColumnWidth(s) < sirky[s])
            seznam.SetColumnWidth(s, sirky[s]);
    }
}
