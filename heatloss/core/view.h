// The heat-loss program's view: it shows nothing on screen and exists to
// print the report of the building (the results, or the input data) in the
// margins and kind chosen in the page setup.
#pragma once

#include <vector>

#include "platform/ui/afxwin.h"
#include "platform/ui/dc.h"
#include "platform/ui/printing.h"

// Report kinds.
enum { TISK_VYSLEDKU = 0, TISK_VSTUPU = 1 };

// One page of the report: where it starts and how many rows it holds. A room
// of the input-data report that does not fit on an empty page continues on
// the next pages from line `prvniRadek` of the room.
struct StranaTisku {
    int prvniMistnost = 1;
    int prvniRadek = 0;
    int radku = 0;
};

// Rows that fit on page 1 (below the building box) and on every other page,
// in lines of the normal height: false when a margin leaves no room (K1 < 0,
// K2 < 1) or the page is no page.
bool RadkuNaStrance(int vyskaStrankyMm, int horniOkrajMm, int dolniOkrajMm, int tucnychPrvni, int tucnychHlavicky,
                    int vyskaTucneho, int vyskaNormalniho, int& k1, int& k2);

// The pages of the results report of `mistnosti` rooms.
std::vector<StranaTisku> RozdelVysledky(int mistnosti, int k1, int k2);
// The pages of the input-data report; `radkuMistnosti[r]` are the lines of
// room r (index 0 unused). Rooms are never split unless one alone is larger
// than a page: it then starts a page of its own and goes on over the next.
std::vector<StranaTisku> RozdelVstupy(const std::vector<int>& radkuMistnosti, int k1, int k2);

// Lines of room r in the input-data report: the room, each wall and each opening.
int RadkuMistnostiVeVstupech(int r);

// Page setup: margins and the kind of report.
class CNastaveniStranky : public CDialog {
public:
    CNastaveniStranky();
    INT_PTR DoModal() override;

    int m_aOkraje[4] = {0, 0, 0, 0};  // right, left, bottom, top [mm]
    CString m_strHorni, m_strPravy, m_strLevy, m_strDolni;
    int m_nDruhTisku = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CHykoView : public CView {
    DECLARE_DYNCREATE(CHykoView)
public:
    CHykoView();
    ~CHykoView() override;

    int m_nDruhTisku = TISK_VYSLEDKU;
    int m_nTucnychPrvni = 11;
    int m_nTucnychHlavicky = 2;
    std::vector<StranaTisku> m_aStrany;     // index = page - 1
    std::vector<int> m_aRadkuMistnosti;     // index = room
    int m_nAktualniStrana = 0;
    int m_nPocetStran = 0;
    int m_nVyskaRadku = 50;                 // 0.1 mm
    int m_nVyskaTucnehoRadku = 70;          // 0.1 mm
    int m_nMezera0 = 0, m_nMezera70 = 70, m_nMezera100 = 100;
    RECT m_rectOkraje = {20, 20, 20, 20};   // left, top, right, bottom [mm]
    CFont* m_pTucne = nullptr;
    CFont* m_pNormalni = nullptr;

    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    afx_msg void OnNastaveniStranky();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void TiskniVysledky(CDC* pDC, const CRect& plocha);
    void TiskniVstupy(CDC* pDC, const CRect& plocha);
};

