// The evaluation sheet of the frame's command: a page per network (supply,
// return) and the page "In all" of the paired elements with the pump
// pressure and the outputs into the drawing.
#pragma once

#include <cstdio>

#include "cadlink/connect/zelvor.h"
#include "heatloss/radiators/pressure/tlak.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/propsheet.h"

#define IDD_TLAK 150
#define IDC_TLAK_SEZNAM 1183
#define IDC_TLAK_CERPADLO 1391
#define IDC_TLAK_LBL_CERPADLO 1400
#define IDC_TLAK_MIN_CERPADLO 1401
#define IDC_TLAK_LBL_MIN_CERPADLO 1402
#define IDC_TLAK_VYKRES 1403
#define IDC_TLAK_TEPLOTY 1443
#define IDC_TLAK_REGULACE 1453

// Registers the pages' template; safe to call more than once.
void RegistrujZdrojeTlaku();

class CTlakPosouzeni : public CPropertyPage {
    DECLARE_DYNCREATE(CTlakPosouzeni)
public:
    CTlakPosouzeni();
    ~CTlakPosouzeni() override = default;

    char m_cDruhSite = 'r';
    double m_dStredniTeplota = 0.0;
    double m_dRozdilTeplot = 0.0;
    CPrivodTelesa m_Privod;
    CZelvor m_btnRegulace;
    CEdit m_editTeploty;
    CZelvor m_btnVykres;
    CStatic m_lblMinCerpadlo;
    CEdit m_editMinCerpadlo;
    CEdit m_editCerpadlo;
    CStatic m_lblCerpadlo;
    CListCtrl m_Seznam;

    // Computes the network once per run and, with bRadky, lists it; the row
    // of the element that ends the decisive path. A file that cannot be read
    // ends the sheet when the page itself asks for its rows.
    int Spocti(BOOL bRadky);
    void NaplnRadek(int row, CUsekPrivodu* s, BOOL bVlozit);
    // The network table of the report.
    void Protokol(FILE* f);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    bool m_bZpracovano = false;  // the file was read (or tried) in this run
};

class CTlakHodnoceni : public CPropertyPage {
    DECLARE_DYNCREATE(CTlakHodnoceni)
public:
    CTlakHodnoceni();
    ~CTlakHodnoceni() override;

    CPrivodTelesa m_Privod;  // the paired elements
    double m_dCerpadlo = 0.0;
    double m_dMinCerpadlo = 0.0;
    CZelvor m_btnRegulace;
    CEdit m_editTeploty;
    CZelvor m_btnVykres;
    CStatic m_lblMinCerpadlo;
    CEdit m_editMinCerpadlo;
    CEdit m_editCerpadlo;
    CStatic m_lblCerpadlo;
    CListCtrl m_Seznam;

    void SmazUseky();
    void SpojSite();
    void NaplnSeznam(BOOL bVlozit);
    void TlakZeSouboru();
    void ZobrazMinCerpadlo();
    CString TextStoupacek();
    CString TextRegulaci();
    // The element table of the report.
    void Protokol(FILE* f);

    afx_msg void OnKillfocusCerpadlo();
    afx_msg void OnZapisDoVykresu();
    afx_msg void OnRegulaceDoVykresu();
    afx_msg void OnSize(UINT nType, int cx, int cy);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    // Asks whether the drawing is open and readies the CAD button.
    bool PripravVykres();
    void Posli(const CString& text);
    CString m_strCerpadlo;  // what the pump field was last set to
};

// Every supply element (kind not 0) that no return element of the same
// heater and flow pairs with, in working order.
void NesparovanaTelesa(const CPrivodTelesa& privod, const CPrivodTelesa& vratka, CStringArray& vysledek);

// Writes "Tlak_Pos.txt" into "PathWorking"; 0 after a message when it cannot.
int ZapisProtokolTlaku(CTlakPosouzeni& privod, CTlakPosouzeni& vratka, CTlakHodnoceni& hodnoceni, CWnd* pVlastnik);
