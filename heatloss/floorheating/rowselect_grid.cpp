/*
 * Turns a left press into a toggle of the cell's mark before the base grid handles the click.
 * PreTranslateMessage flips the mark through SelectCellInRow and, if the mark has become 0, leaves
 * the row's second cell in m_vybranyRadek. OnLButtonDown then takes that cell over, lets the base
 * move the focus, and puts the focus back on it.
 */
#include "heatloss/floorheating/rowselect_grid.h"

BEGIN_MESSAGE_MAP(CRowSelectGridCtrl, CGridCtrl)
END_MESSAGE_MAP()

BOOL CRowSelectGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    // A press in the in-place editor comes with the editor's own coordinates:
    // only a press on the grid names a cell of the grid.
    if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd == m_hWnd) {
        const CCellID bunka = GetCellFromPt(CPoint(pMsg->lParam), FALSE);
        m_vybranyRadek = CCellID();
        if (bunka.row >= 0 && bunka.col >= 0 && SelectCellInRow(bunka.row, bunka.col) &&
            GetItemData(bunka.row, bunka.col) == 0 && GetColumnCount() >= 2)
            m_vybranyRadek = CCellID(bunka.row, 1);
    }
    return CGridCtrl::PreTranslateMessage(pMsg);
}

int CRowSelectGridCtrl::SelectCellInRow(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return 0;
    const LPARAM znacka = GetItemData(nRow, nCol);
    if (znacka < 0)
        return 0;
    const int sloupcu = GetColumnCount();
    const COLORREF barva = znacka == 0 ? BARVA_NEVYBRANA : BARVA_VYBRANA;
    SetItemData(nRow, nCol, znacka == 0 ? 1 : 0);
    // The clicked cell and the last column keep their colour: with 5 columns, a click in column 0
    // repaints columns 1 to 3.
    if (sloupcu >= 2) {
        for (int c = 0; c <= sloupcu - 2; ++c)
            if (c != nCol)
                SetItemBkColour(nRow, c, barva);
        if (znacka > 0) {
            SetFocusCell(nRow, 1);
            SetSelectedRange(nRow, 1, nRow, 1, FALSE, TRUE);
            EnsureVisible(nRow, 1);
        }
    }
    RedrawRow(nRow);
    return 1;
}

void CRowSelectGridCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    const CCellID vybrany = m_vybranyRadek;
    m_vybranyRadek = CCellID();
    CGridCtrl::OnLButtonDown(nFlags, point);
    // An in-place editor opened by the base handler keeps the focus.
    if (IsValid(vybrany) && GetFocusCell() != vybrany && !IsEditing_()) {
        SetFocusCell(vybrany);
        SetSelectedRange(vybrany.row, vybrany.col, vybrany.row, vybrany.col, FALSE, TRUE);
    }
}

int CRowSelectGridCtrl::InsertFormattedRow(LPCTSTR strHeading, int nRow)
{
    const int radek = InsertRow(strHeading, nRow);
    if (radek < 0)
        return radek;
    const int sloupcu = GetColumnCount();
    // If the new row is the only one, it is row 0 itself and there is no heading to copy from.
    if (sloupcu >= 2 && GetRowCount() > 1)
        for (int c = 0; c < sloupcu; ++c)
            SetItemFormat(radek, c, GetItemFormat(0, c));
    return radek;
}
