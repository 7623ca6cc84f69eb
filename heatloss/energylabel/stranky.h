// The pages of the energy-label wizard. Each reads and writes the record in
// the application object as the user types; the frame's handler runs them
// in one sheet.
#pragma once

#include "platform/grid/gridctrl.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/propsheet.h"

// 1. The building's kind, operator and owner.
class CEnStBuIdentifikace : public CPropertyPage {
    DECLARE_DYNCREATE(CEnStBuIdentifikace)
public:
    CEnStBuIdentifikace();
    CButton m_radioBydleni, m_radioTercialni;
    CComboBox m_comboBydleni, m_comboTercialni;
    CEdit m_edit[10];  // 1408 to 1417

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnBydleni();
    afx_msg void OnTercialni();
    afx_msg void OnKillFocusBydleni();
    afx_msg void OnKillFocusTercialni();
    afx_msg void OnZmenaTextu(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// 2. Dimensions, storey height, temperatures and the climatic factors.
class CEnStBuCharakteristika : public CPropertyPage {
    DECLARE_DYNCREATE(CEnStBuCharakteristika)
public:
    CEnStBuCharakteristika();
    CEdit m_objem, m_plocha, m_av, m_ti, m_te, m_h1, m_h2, m_plochaMistnosti;
    CStatic m_znakV, m_znakA, m_znakAV;
    CButton m_vyskaAno, m_vyskaNe;
    CFont m_tucne;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void UkazAV();
    void UkazSoucinitele();
    afx_msg void OnZmenaObjemu();
    afx_msg void OnKillFocusObjemu();
    afx_msg void OnZmenaPlochy();
    afx_msg void OnKillFocusPlochy();
    afx_msg void OnZmenaTi();
    afx_msg void OnVyskaAno();
    afx_msg void OnVyskaNe();
    afx_msg void OnZmenaPlochyMistnosti();
    DECLARE_MESSAGE_MAP()
    bool m_bPlni = false;  // the page itself is filling its boxes
};

// The grid of page 3: the kit's grid as it is.
class CEnStMrizka : public CGridCtrl {
public:
    CEnStMrizka() = default;
};

// 3. The cooled constructions with their areas and coefficients.
class CEnStKonstrukce : public CPropertyPage {
    DECLARE_DYNCREATE(CEnStKonstrukce)
public:
    CEnStKonstrukce();
    CEnStMrizka m_mrizka;

    void NastavSloupce();
    void NastavRadky();
    void PrepocitejRadek(int nRadek);
    void PrepocitejSoucty();
    void UlozBunky();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnZacatekUpravy(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKonecUpravy(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// 4. The energy balance.
class CEnStEnerNarocnost : public CPropertyPage {
    DECLARE_DYNCREATE(CEnStEnerNarocnost)
public:
    CEnStEnerNarocnost();
    CEdit m_ht, m_evp, m_evv, m_evz, m_ezs, m_n, m_er, m_ev, m_evn, m_eva;
    CStatic m_jednotkaEv;
    CButton m_vlastniEzs;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void UkazEr();
    afx_msg void OnZmenaEzs();
    afx_msg void OnVlastniEzs();
    DECLARE_MESSAGE_MAP()
    bool m_bPlni = false;
};

// 5. The processing firm.
class CEnStDalsiUdaje : public CPropertyPage {
    DECLARE_DYNCREATE(CEnStDalsiUdaje)
public:
    CEnStDalsiUdaje();
    CEdit m_zpracovatel, m_ico;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnZmenaZpracovatele();
    afx_msg void OnZmenaICO();
    DECLARE_MESSAGE_MAP()
};

// 6. The grade, the verdict and the label.
class CEnStitek : public CPropertyPage {
    DECLARE_DYNCREATE(CEnStitek)
public:
    CEnStitek();
    CEdit m_sen;
    CStatic m_verdikt;
    CButton m_ulozit, m_tisk;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    afx_msg void OnUlozit();
    afx_msg void OnTisk();
    DECLARE_MESSAGE_MAP()
};

// Every derived value from the record before a page shows it or the label
// is written; the grid's totals from the stored cells unless the grid of the
// page's sheet is open. The result of PrepocitejStitek.
int PrepocitejProStranku(CPropertyPage* pStranka);
