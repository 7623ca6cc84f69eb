// The grid of the floor-heating dialogs: a left click toggles the mark kept
// in a cell's item data and shows the rest of the row white (mark 0) or grey
// (mark 1); new rows take the text format of their column's heading.
#pragma once

#include "platform/grid/gridctrl.h"

constexpr COLORREF BARVA_NEVYBRANA = 0xC0C0C0;
constexpr COLORREF BARVA_VYBRANA = 0xFFFFFF;

class CRowSelectGridCtrl : public CGridCtrl {
public:
    CRowSelectGridCtrl() : CGridCtrl(0, 0, 0, 0) {}
    ~CRowSelectGridCtrl() override = default;

    // A left button pressed on the grid itself (not on its in-place editor)
    // toggles the cell under it; the point is in the grid's client area.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // 1 when the mark changed, 0 for a cell that takes none (negative mark).
    int SelectCellInRow(int nRow, int nCol);
    // Inserts a row (-1 appends) whose cells take the heading's format.
    int InsertFormattedRow(LPCTSTR strHeading, int nRow = -1);

    // The kit's own click handling moves the focus to the clicked cell; a
    // row just selected keeps it on its second cell.
    void OnLButtonDown(UINT nFlags, CPoint point) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CCellID m_vybranyRadek;
};
