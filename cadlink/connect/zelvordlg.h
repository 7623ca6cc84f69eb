// The CAD choice dialog: the CAD the heat-loss program works with (only
// installed ones are offered), the colour and thickness of the auxiliary
// lines a plug-in draws, and the AutoCAD LT delay and repeat interval.
// CZelvor runs it on a button's values and takes the results back.
#pragma once

#include "cadlink/connect/cadkinds.h"
#include "platform/ui/afxwin.h"

#define IDD_ZELVOR 21001

#define IDC_ZELVOR_VZOREK 21008
#define IDC_ZELVOR_BTN_ZADNY 21009    // 21009 to 21019: one button per kind, 120 to 130
#define IDC_ZELVOR_BTN_TCAD80 21019
#define IDC_ZELVOR_RADIO_ZADNY 21063  // 21063 to 21073: one radio per kind
#define IDC_ZELVOR_RADIO_TCAD80 21073
#define IDC_ZELVOR_SLIDER_RED 21083
#define IDC_ZELVOR_SLIDER_GREEN 21084
#define IDC_ZELVOR_SLIDER_BLUE 21085
#define IDC_ZELVOR_EDIT_RED 21086
#define IDC_ZELVOR_EDIT_GREEN 21087
#define IDC_ZELVOR_EDIT_BLUE 21088
#define IDC_ZELVOR_SPIN_RED 21089
#define IDC_ZELVOR_SPIN_GREEN 21090
#define IDC_ZELVOR_SPIN_BLUE 21091
#define IDC_ZELVOR_EDIT_TLOUSTKA 21092
#define IDC_ZELVOR_SPIN_TLOUSTKA 21093
#define IDC_ZELVOR_GRP_OPAKOVANI 21097
#define IDC_ZELVOR_GRP_PRODLEVA 21098
#define IDC_ZELVOR_EDIT_PRODLEVA 21099
#define IDC_ZELVOR_SPIN_PRODLEVA 21100
#define IDC_ZELVOR_EDIT_OPAKOVANI 21101
#define IDC_ZELVOR_SPIN_OPAKOVANI 21103
#define IDC_ZELVOR_SLIDER_TLOUSTKA 21104

// The icon of the library, at size x size pixels. Each is made once and
// shared by every button and dialog; nobody destroys it.
HICON IkonaZelvoru(UINT id, int size);

class CZelvorDlg : public CDialog {
public:
    enum { IDD = IDD_ZELVOR };

    explicit CZelvorDlg(CWnd* pParent = nullptr);
    ~CZelvorDlg() override;

    // Controls bound by data exchange.
    CButton m_btnAcad06;
    CStatic m_stcVzorek;
    CSpinButtonCtrl m_spinTloustka;
    CSliderCtrl m_sldTloustka;
    CEdit m_edtTloustka;
    CEdit m_edtProdleva;
    CEdit m_edtOpakovani;
    CSpinButtonCtrl m_spinProdleva;
    CSpinButtonCtrl m_spinOpakovani;
    CButton m_grpOpakovani;
    CButton m_grpProdleva;
    CSpinButtonCtrl m_spinRed;
    CSpinButtonCtrl m_spinGreen;
    CSpinButtonCtrl m_spinBlue;
    CSliderCtrl m_sldRed;
    CSliderCtrl m_sldGreen;
    CSliderCtrl m_sldBlue;
    CButton m_btnTcad80;
    CButton m_btnIcad30;
    CButton m_btnIcad22;
    CButton m_btnAcad05;
    CButton m_btnAcad04;
    CButton m_btnAcad02;
    CButton m_btnAcad15;
    CButton m_btnAcadLT;
    CButton m_btnAcad14;
    CButton m_btnZadny;

    int m_nCAD = CAD_ZADNY;
    double m_dTloustkaCary = 0.25;
    int m_nProdleva = 30000;
    int m_nOpakovani = 1000;
    HICON m_hIkona = nullptr;
    CString m_strVerzeTCAD;
    RECT m_rectVzorek{};
    int m_nRed = 255;
    int m_nGreen = 0;
    int m_nBlue = 255;
    // The colour the sample shows now (what UpDateRGBValuesFromSpin last filled it with).
    COLORREF m_clrVzorek = RGB(255, 0, 255);
    HINSTANCE m_hModul = nullptr;
    HINSTANCE m_hPuvodniProstredky = nullptr;

    // Without a window: the icon of m_nCAD (16 x 16) into m_hIkona; for
    // TurboCAD also its installed version into m_strVerzeTCAD.
    void DosadIkonu();
    HICON NainstalovanyTCAD(int velikost);
    HICON NyniAktivovaneLT(int velikost);
    void ZobrazNainstalovaniVsechCADu();
    void ZobrazNainstalovani(LPCTSTR progId, int idTlacitka, int idRadia);
    int UrciPripustnouHodnotu(int t) const;
    void ZobrazNastavenouTloustkuCary();
    void ZobrazitVolbyLT(int zobrazit);
    void EnableExpandedControls(int povolit);
    UINT OpravHodnotu(NMUPDOWN* pNMUpDown) const;
    void UpDateRGBValuesFromSlider();
    void UpDateRGBValuesFromSpin();
    COLORREF GetColor() const;
    void SetColor(COLORREF& barva);
    void Entry();

    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Choosing a kind: the button handler; the radio handler does the same
    // and puts the focus on the kind's button.
    void ZvolDruh(int nCAD, bool zRadia);

    afx_msg void OnCadZadny();
    afx_msg void OnAcad14();
    afx_msg void OnAcadLT();
    afx_msg void OnAcad15();
    afx_msg void OnAcad02();
    afx_msg void OnAcad04();
    afx_msg void OnAcad05();
    afx_msg void OnAcad06();
    afx_msg void OnIcad22();
    afx_msg void OnIcad30();
    afx_msg void OnTcad80();
    afx_msg void OnRadioZadny();
    afx_msg void OnRadioAcad14();
    afx_msg void OnRadioAcadLT();
    afx_msg void OnRadioAcad15();
    afx_msg void OnRadioAcad02();
    afx_msg void OnRadioAcad04();
    afx_msg void OnRadioAcad05();
    afx_msg void OnRadioAcad06();
    afx_msg void OnRadioIcad22();
    afx_msg void OnRadioIcad30();
    afx_msg void OnRadioTcad80();
    afx_msg void OnPaint();
    void UrciObdelnikVzorku();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnDeltaposSpinRed(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaposSpinGreen(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaposSpinBlue(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeltaposSpinTloustkaCary(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void ZmenaBarvy(int& slozka, CSliderCtrl& slider, NMHDR* pNMHDR, LRESULT* pResult);
    void NastavTloustku(int t);
};
