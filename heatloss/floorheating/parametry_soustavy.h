// "Hyko - Parameters of Floor Heating System": one floor-heated room with
// its circuits, and a sheet with a page per construction type where the
// user edits the build-up of the floor and marks the room's type.
//
//   CParametrySoustavy dlg(this);
//   dlg.NactiMistnost(mistnost);      // the room whose current circuit is the one edited
//   if (dlg.DoModal() == IDOK)
//       dlg.UlozMistnost(mistnost);   // the chosen type and its page's values
#pragma once

#include "heatloss/floorheating/typy_soustavy.h"
#include "platform/grid/gridctrl.h"
#include "platform/ui/listctrl.h"

class CMistPodlahVytap;
class CTopnyOkruh;

// The sheet of the four construction pages; its tabs mark the chosen type.
class CSoustavaTypu : public CPropertySheet {
    DECLARE_DYNAMIC(CSoustavaTypu)
public:
    CSoustavaTypu();
    explicit CSoustavaTypu(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CSoustavaTypu(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CSoustavaTypu() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // "&Set" of the active page: its type becomes the chosen one.
    void NastavTyp();

    CImageList m_ilObrazky;
    int m_nTyp = 0;  // 1 A, 2 B, 3 C, 4 S

protected:
    DECLARE_MESSAGE_MAP()

private:
    void OznacZalozky();
};

class CParametrySoustavy : public CDialog {
public:
    explicit CParametrySoustavy(CWnd* pParent = nullptr);
    ~CParametrySoustavy() override;

    // Keeps the room and copies its construction into all four pages; the
    // room's current circuit gives θu (and page B's pipe and spacing).
    void NactiMistnost(CMistPodlahVytap* pMistnost);
    void NactiMistnost(CMistPodlahVytap& mistnost) { NactiMistnost(&mistnost); }
    // After IDOK: the chosen type, and the values of its page into the room
    // and its current circuit.
    void UlozMistnost(CMistPodlahVytap* pMistnost);
    void UlozMistnost(CMistPodlahVytap& mistnost) { UlozMistnost(&mistnost); }

    BOOL OnInitDialog() override;
    void OnOK() override;

    CButton m_btnNapoveda;
    CListCtrl m_Mistnost;
    CGridCtrl m_Okruhy;
    CSoustavaTypu m_Soustava;
    CParamSoustTypA m_TypA;
    CParamSoustTypB m_TypB;
    CParamSoustTypC m_TypC;
    CParamSoustTypS m_TypS;
    CMistPodlahVytap* m_pMistnost = nullptr;

    // Dialog templates and pictures of the dialog and its pages.
    static void RegistrujZdroje();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void NastavMrizku();
    void NaplnMrizku();
    void PolozSoustavu();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnPolozSoustavu(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// The room's row of a report list (inserted when `vlozit` is set, otherwise
// replaced): its data and those of its current circuit.
void VyplnRadekSeznamu(const CMistPodlahVytap& mistnost, CListCtrl& seznam, int radek, BOOL vlozit);
// The circuit's row of the construction dialog's circuit grid; a row outside
// the grid is appended.
void VyplnRadekSoustavy(const CTopnyOkruh& okruh, int radek, CGridCtrl& mrizka);
