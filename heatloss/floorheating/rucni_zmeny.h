// The manual changes after a design: the pipe spacing of one wet circuit
// picked by hand from the candidate spacings, and the supply and return
// temperatures of a dry system typed by hand.
#pragma once

#include <vector>

#include "heatloss/floorheating/csn_en_1264.h"
#include "heatloss/floorheating/dialogy_podlahovky.h"
#include "platform/grid/gridctrl.h"
#include "platform/ui/afxwin.h"

enum : int {
    IDD_RUCNIZMENY = 238,
    IDD_RUCNIZMENYSUCHY = 239,

    IDC_RZ_MRIZKA = 1354,
    IDC_RZ_KRIT_CISLO = 1355,
    IDC_RZ_KRIT_NAZEV = 1356,
    IDC_RZ_KRIT_SPAD = 1360,
    IDC_RZ_CISLO = 1361,
    IDC_RZ_NAZEV = 1362,
    IDC_RZ_ROZTEC = 1363,
    IDC_RZ_PRUTOK = 1364,
    IDC_RZ_DELKA = 1365,
    IDC_RZ_Q = 1366,

    IDC_RZS_PRIVOD = 1393,
    IDC_RZS_ZPATECKA = 1394,
    IDC_RZS_ROZDIL = 1395,
};

// What a circuit would become with one candidate spacing.
struct KandidatRozteci {
    double roztec = 0.0;   // T [m]
    double thetaV = 0.0;   // the settings' supply temperature
    double thetaR = 0.0;
    double prutok = 0.0;   // [kg/h]
    double delka = 0.0;    // rounded up to a half metre
    double sigma = 0.0;
    double dThetaH = 0.0;
    bool konecny = true;   // every figure finite: the row can be chosen
    bool vyhovuje = true;  // return and spread within the design rules
    CString texty[7];      // the cells of columns 1 to 7
};

// The inputs of the candidate table besides the limit curves.
struct VstupRozteci {
    double q = 0.0;            // the grid row's heat flux
    double plochaRadku = 0.0;  // the grid row's area
    double ti = 0.0;           // the grid row's indoor temperature
    double deltaThetaV = 0.0;  // supply excess of the last design
    double thetaVNastaveni = 0.0;
    double rozdilZpatecky = 5.0;  // least excess of the return over θi
    double rNahoru = 0.0;      // R_o of the room
    double rDolu = 0.0;        // R_u of the room
    double qOkruhu = 0.0;      // the circuit's own flux, area and temperature below
    double plochaOkruhu = 0.0;
    double thetaU = 0.0;
    double tiMistnosti = 0.0;
};

// One candidate per spacing of the limit curves (q_G, ΔθH,G, T).
std::vector<KandidatRozteci> PrepocetRozteci(const VstupRozteci& v, const CSeznamHodnot& qG,
                                             const CSeznamHodnot& dThetaHG, const CSeznamHodnot& roztece);

// The design-grid row of the decisive circuit: 1 + the circuits of the rooms
// before the decisive room + the circuit's index; −1 without a decisive room.
int RadekRozhodujicihoOkruhu(CNavrhPodlahovky& navrh, int mistnost, int okruh);

// "Hyko - Manually changes".
class CRucniZmeny : public CDialog {
public:
    CRucniZmeny();

    CNavrhPodlahovky* m_pNavrh = nullptr;
    CString m_strCisloVybrane, m_strCisloKriticke;
    // Columns 16, 17, 24, 15, 12 and 2 of the clicked row.
    CString m_strRoztec, m_strDelka, m_strPrutok, m_strQ, m_strPlocha, m_strTi;
    // Columns 1 to 7 of the chosen candidate: T, θV, θR, flow, length, σ, ΔθH.
    CString m_aVybrane[7];
    int m_bVybrano = 0;
    int m_nRadek = 0;
    int m_nKriticky = -1;
    CGridCtrl* m_pMrizka = nullptr;
    int m_nStav = 0;
    CCSN_EN_1264 m_Norma;
    CGridCtrl m_Kandidati;
    std::vector<KandidatRozteci> m_aKandidati;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void NastavMrizku();
    void PrepocetRozteci();
    afx_msg void OnKlikMrizky(NMHDR* hdr, LRESULT* vysledek);

protected:
    DECLARE_MESSAGE_MAP()
};

// "Hyko - Manually changes - Dry system".
class CRucniZmenySuchy : public CDialog {
public:
    CRucniZmenySuchy();

    CNavrhPodlahovky* m_pNavrh = nullptr;
    CString m_strCisloKriticke;
    int m_nRadek = 0;
    int m_nKriticky = -1;
    CGridCtrl* m_pMrizka = nullptr;
    int m_nStav = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void UkazRozdil();
    afx_msg void OnKillFocusPrivod();
    afx_msg void OnKillFocusZpatecka();

protected:
    // A typed temperature taken into the settings; false after the message
    // that refuses it, the field then showing the value in force again.
    bool PrevezmiTeplotu(int id, bool privod);
    DECLARE_MESSAGE_MAP()
};
