// The pages of the construction types A, B, C and S of a floor-heated room:
// the layers of the floor as number fields, each labelled by its symbol and
// explained by a tooltip, and a cross-section of the build-up. A value is
// taken when its field loses the focus; a layer's resistance and its
// thickness and conductivity follow each other both ways.
#pragma once

#include <vector>

#include "platform/ui/afxwin.h"
#include "platform/ui/propsheet.h"

class CDC;

// What taking a field's value does to the others.
enum RolePole {
    POLE_SAMOSTATNE,   // stands alone
    POLE_LAMBDA_U,     // conductivity of the layer above the pipes
    POLE_S_U,          // its thickness [mm]
    POLE_R_U,          // its resistance
    POLE_LAMBDA_IZ,    // conductivity of the insulation
    POLE_S_IZ,         // its thickness [mm]
    POLE_R_IZ,         // its resistance
    POLE_S_H,          // insulation under the heat-conducting device [mm] (page B)
    POLE_S_L,          // insulation under the pipe [mm] (page B)
    POLE_VODIVOST,     // another conductivity
    POLE_R_DOLE,       // another resistance below the pipes
    POLE_ZOBRAZENE,    // shown only, never typed
};

struct PoleStranky {
    int id;
    UINT obrazek;     // bitmap of the symbol (0: a text label)
    const char* popis;  // the label when there is no bitmap
    const char* tip;  // tooltip (null: none)
    const char* format;
    double* hodnota;
    RolePole role;
    bool jenCteni;    // read-only, but takes the focus
    bool zakazane;    // disabled
    int druh = 0;     // 0 a number field, 1 the "&Set" button, 2 the bracing box
};

// What the four pages share: the field table, showing and taking values, the
// tooltips, "&Set" and the figure.
class CParamSoustTyp : public CPropertyPage {
    DECLARE_DYNAMIC(CParamSoustTyp)
public:
    CParamSoustTyp(UINT nIDTemplate, int idNastav, int typ);
    ~CParamSoustTyp() override;

    // Writes every value into its field with the field's format.
    virtual void ZobrazHodnoty();
    // Takes the text of field `id` as its value and runs the follow-ups;
    // FALSE when the text was refused (message shown, focus back on the
    // field, the value kept).
    BOOL PrevezmiPole(int id);
    // The field that has the focus is taken (closing with OK moves no focus).
    BOOL PrevezmiAktivniPole();
    // The page's fields in the order of the template.
    const std::vector<PoleStranky>& Pole() const { return m_aPole; }
    // Where the figure's coordinates start in the page's client area.
    CPoint PocatekObrazku() const;
    // The construction type of the page: 1 A, 2 B, 3 C, 4 S.
    int Typ() const { return m_nTyp; }

    // Dialog templates and symbol pictures of the four pages.
    static void RegistrujZdroje();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CButton m_btnNastav;
    CToolTipCtrl m_ToolTip;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The page's bracing mark for its figure (page C).
    virtual BOOL Vyztuhy() const { return FALSE; }
    void PridejPole(const PoleStranky& pole);
    void ZobrazPole(const PoleStranky& pole);
    const PoleStranky* NajdiPole(int id) const;
    const PoleStranky* PoleRole(RolePole role) const;
    double* Hodnota(RolePole role) const;
    // Page B: s_iz from the two insulation thicknesses, spacing and diameter.
    void OdvodSiz();
    void Odmitni(const PoleStranky& pole, const CString& text);

    afx_msg void OnNastav();
    afx_msg void OnPaint();
    afx_msg void OnSetFocusPole(UINT id);
    afx_msg void OnKillFocusPole(UINT id);
    DECLARE_MESSAGE_MAP()

    std::vector<PoleStranky> m_aPole;
    std::vector<CEdit*> m_aEdit;
    int m_nIdNastav;
    int m_nTyp;
    bool m_bOdvozenaIzolace = false;  // page B
    double* m_pT = nullptr;           // page B: spacing and pipe diameter [m]
    double* m_pD = nullptr;
    bool m_bOdmita = false;
};

class CParamSoustTypA : public CParamSoustTyp {
    DECLARE_DYNCREATE(CParamSoustTypA)
public:
    CParamSoustTypA();
    double m_dAZ = 0.0;
    double m_dLambdaIz = 0.0;
    double m_dLambdaU = 0.0;
    double m_dRAlfaStrop = 0.0;
    double m_dRLambdaB = 0.0;
    double m_dTu = 0.0;
    double m_dTi = 0.0;
    double m_dSu = 0.0;
    double m_dSiz = 0.0;
    double m_dRLambdaU = 0.0;
    double m_dRLambdaStrop = 0.0;
    double m_dRLambdaOmitka = 0.0;
    double m_dRLambdaIz = 0.0;

protected:
    DECLARE_MESSAGE_MAP()
};

class CParamSoustTypB : public CParamSoustTyp {
    DECLARE_DYNCREATE(CParamSoustTypB)
public:
    CParamSoustTypB();
    void ZobrazHodnoty() override;
    double m_dAZ = 0.0;
    double m_dLambdaIz = 0.0;
    double m_dLambdaU = 0.0;
    double m_dLambdaWL = 0.0;
    double m_dRAlfaStrop = 0.0;
    double m_dRLambdaB = 0.0;
    double m_dRLambdaIz = 0.0;
    double m_dRLambdaOmitka = 0.0;
    double m_dRLambdaStrop = 0.0;
    double m_dRLambdaU = 0.0;
    double m_dSh = 0.0;
    double m_dSiz = 0.0;
    double m_dSl = 0.0;
    double m_dSu = 0.0;
    double m_dSWL = 0.0;
    double m_dTi = 0.0;
    double m_dTu = 0.0;
    double m_dLT = 0.0;
    double m_dD = 0.0;  // outer diameter of the circuit's pipe [m]
    double m_dT = 0.0;  // the circuit's spacing [m]

protected:
    DECLARE_MESSAGE_MAP()
};

class CParamSoustTypC : public CParamSoustTyp {
    DECLARE_DYNCREATE(CParamSoustTypC)
public:
    CParamSoustTypC();
    void ZobrazHodnoty() override;
    double m_dAZ = 0.0;
    double m_dLambdaIz = 0.0;
    double m_dLambdaU = 0.0;
    double m_dLambdaW = 0.0;
    double m_dPsi = 0.0;
    double m_dRAlfaStrop = 0.0;
    double m_dRLambdaB = 0.0;
    double m_dRLambdaIz = 0.0;
    double m_dRLambdaOmitka = 0.0;
    double m_dRLambdaStrop = 0.0;
    double m_dRLambdaU = 0.0;
    double m_dSiz = 0.0;
    double m_dSu = 0.0;
    double m_dTi = 0.0;
    double m_dTu = 0.0;
    unsigned char m_bVyztuhy = 0;

    CButton m_btnVyztuhy;

    // The check box was clicked: λ_W and ψ are open exactly while it is checked.
    afx_msg void OnVyztuhy();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL Vyztuhy() const override { return m_bVyztuhy != 0; }
    void PovolVyztuhy();
    DECLARE_MESSAGE_MAP()
};

class CParamSoustTypS : public CParamSoustTyp {
    DECLARE_DYNCREATE(CParamSoustTypS)
public:
    CParamSoustTypS();
    double m_dSuchyParametr = 0.0;
    double m_dAZ = 0.0;
    double m_dLambdaIz = 0.0;
    double m_dLambdaU = 0.0;
    double m_dRAlfaStrop = 0.0;
    double m_dRLambdaB = 0.0;
    double m_dTu = 0.0;
    double m_dTi = 0.0;
    double m_dSu = 0.0;
    double m_dSiz = 0.0;
    double m_dRLambdaU = 0.0;
    double m_dRLambdaStrop = 0.0;
    double m_dRLambdaOmitka = 0.0;
    double m_dRLambdaIz = 0.0;

protected:
    DECLARE_MESSAGE_MAP()
};

// Reads a typed number with either decimal separator; FALSE for a text that
// is no number (empty, letters, trailing rubbish, not finite).
BOOL CtiZadaneCislo(const CString& text, double& hodnota);
