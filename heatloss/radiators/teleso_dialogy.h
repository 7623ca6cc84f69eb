// The dialogs of the radiator design beside the heater design itself: the
// modified operating conditions with their temperature, connection, position
// and coverage choices, and the catalogue and product choice of a room.
#pragma once

#include <vector>

#include "heatloss/core/telesa.h"
#include "heatloss/radiators/soucinitele.h"
#include "platform/ui/afxwin.h"

// "Hyko - Modify Temperature Data": supply, return, mean, difference and the
// room temperature, entered as limits (mode 0) or as mean and difference (1).
class CTeplotniUdaje : public CDialog {
public:
    CTeplotniUdaje();
    int m_nRezim = 0;
    double m_dDt = 20.0;
    double m_dTm = 80.0;
    double m_dTs = 90.0;
    double m_dTr = 70.0;
    double m_dTi = 20.0;

    void ZobrazVse();
    void PovolRezim(int rezim);

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnRezimStredni();
    afx_msg void OnRezimMeze();
    afx_msg void OnKillfocusPrivod();
    afx_msg void OnKillfocusStredni();
    afx_msg void OnKillfocusVratka();
    afx_msg void OnKillfocusRozdil();
    afx_msg void OnKillfocusTi();

protected:
    double Hodnota(int id) const;
    DECLARE_MESSAGE_MAP()
};

// A choice of one case by radio buttons, each with its factor and picture:
// the connection, the position and the coverage of a heater.
class CVolbaSoucinitele : public CDialog {
public:
    int m_nKod;
    double m_dSoucinitel;

    // Sets the code and its factor; a code outside the table changes nothing.
    void NastavVolbu(int kod);
    BOOL OnInitDialog() override;
    afx_msg void OnVolba(UINT nID);

protected:
    CVolbaSoucinitele(UINT nIDTemplate, int prvniId, const double* soucinitele, int pocet, int kod, double soucinitel);
    int m_nPrvniId;
    const double* m_pSoucinitele;
    int m_nPocet;
    DECLARE_MESSAGE_MAP()
};

class CPripojeniTelesa : public CVolbaSoucinitele {
public:
    CPripojeniTelesa();
};
class CUmisteniTelesa : public CVolbaSoucinitele {
public:
    CUmisteniTelesa();
};
class CZakrytiTelesa : public CVolbaSoucinitele {
public:
    CZakrytiTelesa();
};

// "Hyko - Calculation for Modified Conditions": the seven correction factors
// of one heater record.
class CZmenenePodminky : public CDialog {
public:
    CZmenenePodminky();

    bool m_bVyrobek = false;  // product mode
    int m_nDruh = 0;
    int m_nRezimTeplot = 0;
    double m_dFiT = 1.0;
    double m_dDt = 20.0;
    double m_dTm = 80.0;
    double m_dTs = 90.0;
    double m_dTr = 70.0;
    int m_nRezerva = 1;
    double m_dFiNosna = 1.0;
    double m_dTi = 20.0;
    double m_dFiX = 1.0;
    int m_nPripojeni = 1;
    double m_dFiP = 1.0;
    int m_nUmisteni = 1;
    double m_dFiO = 1.0;
    int m_nZakryti = 2;
    int m_nClanky = 1;
    double m_dFiHmotnost = 1.0;
    double m_dFiClanky = 1.0;
    double m_dVlastniExponent = 0.0;
    double m_dExponent = 0.0;
    double m_dReferencni = 60.0;

    // Filled from and copied back into a heater record (all but the own
    // exponent on the way back, which the dialog does not change).
    void Napln(const COtopneTeleso& teleso);
    void Prevezmi(COtopneTeleso& teleso) const;

    double UrciExponent();
    double SoucinitelHmotnostnihoToku();
    double SoucinitelTeploty();
    double SoucinitelPoctuClanku();
    void ZobrazHodnoty();
    void NastavDruhTelesa();

    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPripojeni();
    afx_msg void OnZakryti();
    afx_msg void OnUmisteni();
    afx_msg void OnTeploty();
    afx_msg void OnInfo();
    afx_msg void OnClankove();
    afx_msg void OnDeskove();
    afx_msg void OnTrubkove();

protected:
    void ZmenDruh(int druh);
    DECLARE_MESSAGE_MAP()
};

// The mass-flow and temperature factors of a record recomputed from its
// temperatures and type, as the modified conditions compute them.
void PrepocitejTeleso(COtopneTeleso& teleso);

// "Hyko - Select Current Database": the catalogue and the dimension filters;
// one per program run, so the filters keep their values.
class CVyberDatabaze : public CDialog {
public:
    CVyberDatabaze();
    int m_nIndex = -1;
    FiltrRozmeru m_Delka;
    FiltrRozmeru m_Sirka;
    FiltrRozmeru m_Vyska;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnZapnuti(UINT nID);
    afx_msg void OnKillfocusHodnota(UINT nID);
    afx_msg void OnZmenaOperatoru(UINT nID);

protected:
    void PovolFiltr(int zapnuti);
    FiltrRozmeru* FiltrOvladace(UINT nID, int& poradi);
    DECLARE_MESSAGE_MAP()
};

// "Hyko - Select Products": the catalogue's products that pass the filters,
// what the chosen ones deliver in the room, and heater rows for them below
// the room in the heater design's list.
class CVyberVyrobku : public CDialog {
public:
    CVyberVyrobku();

    CString m_strMistnost;  // the window's title
    CString m_strTabulka;
    double m_dPotreba = 0.0;
    FiltrRozmeru m_Delka;
    FiltrRozmeru m_Sirka;
    FiltrRozmeru m_Vyska;
    CListCtrl* m_pSeznamTeles = nullptr;
    int m_nRadekMistnosti = -1;
    CNavrhTeles* m_pNavrh = nullptr;
    COtopneTeleso* m_pTeleso = nullptr;

    int m_nPocetTeles = 1;
    int m_nPocetClanku = 1;
    BOOL m_bStejnaTelesa = TRUE;
    BOOL m_bDalsiTeleso = FALSE;
    double m_dCelkovy = 1.0;
    double m_dZisk = 0.0;
    bool m_bPrepocet = false;
    double m_dTolerance = 30.0;
    CListCtrl m_Vyrobky;

    // A product row as read from the catalogue.
    struct Vyrobek {
        int cislo = 0;
        CString typ;
        double q = 0.0;
        int druh = 0;
        double exponent = 0.0;
    };
    const std::vector<Vyrobek>& Vyrobky_() const { return m_vyrobky; }

    void PovolOvladaci();
    double Zisk();
    void ZobrazHodnoty();
    void NajdiVyrobek();
    void OnKoeficienty();
    double CelkovySoucinitel();
    void PridejTelesa(int vyrobek);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSpinTeles(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSpinClanku(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKillfocusTeles();
    afx_msg void OnKillfocusClanku();
    afx_msg void OnStejnaTelesa();
    afx_msg void OnDalsiTeleso();
    afx_msg void OnClickVyrobky(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnTlacitkoKoeficienty();

protected:
    void PridejVyrobek(const Vyrobek& v, const CString (&texty)[7]);
    int PrvniVybrany() const;
    std::vector<int> Vybrane() const;
    // The heater's factors for a product row (-1: none chosen): type and own
    // exponent from the row, then the recomputation.
    void PrepocitejPro(int vyrobek);
    void PoVyberu();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<Vyrobek> m_vyrobky;
};

// The catalogue choice of the program run.
CVyberDatabaze& VyberDatabaze();

// A product of a radiator catalogue with the texts of its list row.
struct VyrobekKatalogu {
    CVyberVyrobku::Vyrobek vyrobek;
    CString texty[7];
};
// The products of the catalogue at `cesta` (named `nazev` in messages) with
// an output above zero that pass the three dimension filters, in table order.
// false after the message when the catalogue cannot be read; a header that
// claims more records than the file holds is said and only the held ones read.
bool NactiVyrobkyKatalogu(const CString& cesta, const CString& nazev, const FiltrRozmeru& delka,
                          const FiltrRozmeru& sirka, const FiltrRozmeru& vyska, std::vector<VyrobekKatalogu>& vyrobky,
                          HWND vlastnik = nullptr);

// The dialog templates and pictures of the radiator design; registered once.
void RegistrujDialogyTeles();
