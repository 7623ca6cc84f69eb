// The results of the calculation in a list, and the question asked before
// the export overwrites a rooms table that already holds a design.
#pragma once

#include "platform/ui/afxwin.h"

// "Hyko - How to Go On": overwrite everything, add only new rooms, or leave
// the table alone.
class CJakPokracovat : public CDialog {
public:
    CJakPokracovat();
    int m_nVolba;  // 21 no change, 22 add only new rooms, 23 overwrite all

    BOOL OnInitDialog() override;
    void OnOK() override;
};

// "Hyko - Results": one row per room and the building totals; OK writes the
// rooms into the project rooms table.
class CVysledky : public CDialog {
public:
    CVysledky();
    CListCtrl m_Seznam;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The question of the export: the choice, or 21 when it was closed with Storno.
    static int ZeptejSeJakPokracovat();
};
