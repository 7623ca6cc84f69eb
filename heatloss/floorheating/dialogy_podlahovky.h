// The dialogs of the floor-heating design: the settings, the design of the
// floor-heated rooms of the project rooms table with its calculations by
// ČSN EN 1264 and of the dry system, the remedies of an uncovered circuit,
// and the writing of the design into the rooms table and its report.
#pragma once

#include <ctime>
#include <functional>
#include <map>
#include <vector>

#include "heatloss/floorheating/mistnosti.h"
#include "heatloss/floorheating/nastaveni.h"
#include "heatloss/floorheating/rowselect_grid.h"
#include "platform/ui/afxwin.h"

void RegistrujDialogyPodlahovky();

// The pipe length of a dry circuit from area / spacing: the next half metre up,
// a fraction below about 1e-14 counting as whole.
double DelkaSuchehoOkruhu(double x);

// The rows of the grids: a circuit in the design grid (the columns it owns),
// a spacing set in the settings grid.
void VyplnRadekNavrhu(const CTopnyOkruh& okruh, int radek, CRowSelectGridCtrl& mrizka);
void VyplnRadekRozteci(const CRoztece& sada, int radek, CRowSelectGridCtrl& mrizka);

// "Set Calculation of Floor Heating": the settings' values in a model that
// the command takes back on OK.
class CNastaveniPodlahovky : public CDialog {
public:
    CNastaveniPodlahovky();

    CModelNastaveniPodlahovky m_model;
    CComboBox m_SuchaTrubka;
    CComboBox m_Trubky;
    CComboBox m_Vyrobci;
    CRowSelectGridCtrl m_Mrizka;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void NastavMrizku();
    void NaplnMrizku();
    void PridejPrazdnyRadek();
    void ZobrazTyp();
    void ZobrazHodnoty();

    afx_msg void OnVyrobce();
    afx_msg void OnPrumer();
    afx_msg void OnTyp(UINT nID);
    afx_msg void OnSetFocusCislo(UINT nID);
    afx_msg void OnKillFocusCislo(UINT nID);
    afx_msg void OnBeginLabelEdit(NMHDR* hdr, LRESULT* vysledek);
    afx_msg void OnEndLabelEdit(NMHDR* hdr, LRESULT* vysledek);

protected:
    DECLARE_MESSAGE_MAP()
};

// The remedies of a circuit that no candidate spacing covers.
class CNepokrytaZtrata : public CDialog {
public:
    CNepokrytaZtrata();

    int m_nVolba = 123;
    double m_dZtrata = 0.0;
    double m_dPokryto = 0.0;
    double m_dNabizeneQ = 0.0;
    double m_dPozadovaneQ = 0.0;
    double m_dRoztec = 0.0;
    int m_bOkrajova = 0;
    int m_bTolerance = 0;
    CString m_strOznaceni;
    CString m_strVysvetleni;

    // The explanation of the offer; the cut area is left out where the
    // offered flux is none.
    CString Vysvetleni() const;
    void AktualizujVolbu();

    BOOL OnInitDialog() override;
    afx_msg void OnVolba(UINT nID);

protected:
    DECLARE_MESSAGE_MAP()
};

// "Floor Heating - Design".
class CNavrhPodlahovky : public CDialog {
public:
    CNavrhPodlahovky();
    ~CNavrhPodlahovky() override;

    CEdit m_Trubka;
    CRowSelectGridCtrl m_Mrizka;
    // The rooms, the table's path and the calculation object, which took
    // the candidate spacings of the settings when the dialog was built.
    CMistnostiPodlahovky m_Data;
    int m_nRozhodujiciMistnost = -1;
    int m_nRozhodujiciOkruh = 0;
    int m_bVsechnyOkruhy = 1;
    int m_nStav = 0;
    CSeznamHodnot m_aHustoty, m_aDThetaH, m_aRezerva, m_aSigmy, m_aRozteceRozhodujici, m_aRozteceDalsi;
    // The fin model of the dry room computed last.
    double m_dAlfa = 10.0, m_dKo = 0.0, m_dKu = 0.0, m_dM = 0.0, m_dE = 0.0, m_dRoztecSuchy = 0.15,
           m_dPovoleni = 8.0;
    // The clock of the report's first line.
    std::function<std::time_t()> m_fnCas;

    // Loads the job's rooms table (or `cesta`); 0 after its messages.
    int NactiDataOMistn(const CString& cesta = CString());
    std::vector<std::unique_ptr<CMistPodlahVytap>>& Podlahove() { return m_Data.m_aPodlahove; }

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

    // Wet or dry: dry only when every floor-heated room is of kind S.
    static bool JeSuchyRezim(const std::vector<std::unique_ptr<CMistPodlahVytap>>& mistnosti);
    void NastavRezim();
    void NastavMrizku();
    void ObnovMrizku();
    void VyberRozhodujici();
    void VyberRadek(int radek);
    // The text of column 0 of a row, its room found and the circuit made current.
    CMistPodlahVytap* MistnostRadku(int radek, CString* text = nullptr);
    void UpravSoustavu(int radek);
    void Zavri();

    // The calculation.
    int Vypocet();
    int KontrolaTeplotyPodlahy(CMistPodlahVytap& mistnost, int prvniRadek);
    int NajdiRozhodujiciOkruh();
    int ResitNepokryti(CMistPodlahVytap* mistnost, double q, int radek, double roztec);
    int PouzijToleranci(CMistPodlahVytap* mistnost, double q, int jenTest);
    int VirtualniTeleso(CMistPodlahVytap* mistnost);
    // The rooms the wet design works on: not the dry ones of a mixed project.
    bool NavrhujeSe(const CMistPodlahVytap& mistnost) const;

    // The dry system.
    void SuchyParametry(int mistnost);
    void SuchyRozhodujici(int mistnost);
    void SuchyOkruh(int mistnost);
    void SuchyKontrolaPrutoku(int mistnost);
    void SuchyPrepocet();
    void SuchyOkruhy(int vynechany);
    // A room the dry design cannot compute (no positive spread, no λ_u);
    // false after a message naming it.
    bool SuchyLzeSpocitat(int mistnost, bool sigma);

    // Writing back. Both return whether the file was written whole.
    bool UlozDataOMistn();
    bool UlozProtokol();
    // The text of the report.
    CString TextProtokolu(std::time_t cas) const;

    afx_msg void OnEn1264();
    afx_msg void OnPodleUzivatele();
    afx_msg void OnSuchySystem();
    afx_msg void OnSoustava();
    afx_msg void OnTeleso();
    afx_msg void OnVykres();
    afx_msg void OnUlozeniDat();
    afx_msg void OnRucniZmeny();
    afx_msg void OnRucniZmenyInfo();
    afx_msg void OnRucniZmenyUloz();
    afx_msg void OnClose();
    afx_msg void OnDblClkMrizka(NMHDR* hdr, LRESULT* vysledek);
    afx_msg void OnRClickMrizka(NMHDR* hdr, LRESULT* vysledek);

protected:
    void NapisRucniZmeny();
    DECLARE_MESSAGE_MAP()
};
