// The input dialogs of the building: the main data with its pickers, the
// Data dialog of rooms, walls and openings, and the Room, Wall and Opening
// dialogs with their pickers and CAD buttons.
//
// The dialogs work on the global building (building_data.h) at once; the
// caller runs them modally and marks the document modified on IDOK:
//   CVstupniData dlg(pFrame);  if (dlg.DoModal() == IDOK) pDoc->SetModifiedFlag();
// Before the first dialog runs, the application registers the templates
// (RegistrujVstupniDialogy) and names the source of VstupniNastaveni()
// (NastavZdrojVstupu, input_context.h).
#pragma once

#include <string>
#include <vector>

#include "cadlink/connect/zelvor.h"
#include "heatloss/core/input/input_context.h"
#include "heatloss/core/input/input_records.h"
#include "platform/ui/afxwin.h"

// Registers the dialog templates of this file (once is enough; again is harmless).
void RegistrujVstupniDialogy();

// ---- the table pickers' common part
// Loads a dBASE table of the data folder into NacteneRadky while the picker
// is open, lists field 1 of every record in a combo box and releases the rows
// exactly once, however the picker closes.
class CVyberZTabulky : public CDialog {
public:
    CVyberZTabulky(UINT idd, CWnd* parent, int idSeznamu);
    ~CVyberZTabulky() override;

protected:
    // 1 when the table was loaded; boxes are shown for a failure.
    int NactiTabulku(const CString& nazevTabulky);
    // Splits the record of the selected entry into dbf_a; false when none.
    bool RozdelVybrany();
    void UvolniRadky();
    // The list's choice was taken (drop-down closed, or chosen with the
    // keyboard while it is closed).
    virtual void PoVyberu() = 0;
    afx_msg void OnCloseUp(UINT id);
    afx_msg void OnSelChange(UINT id);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int m_idSeznamu;
    bool m_bNacteno = false;
};

// ---- main data
class CZakladniUdaje : public CDialog {
public:
    explicit CZakladniUdaje(CWnd* parent = nullptr);
    CDateTimeCtrl m_Datum;
    static CString NactiRadekIni(const char* cesta, int n);
    void AktualizujOK();
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void UkazTe();
    afx_msg void OnZmenaTextu();
    afx_msg void OnUrcitTe();
    afx_msg void OnUrcitB();
    afx_msg void OnUrcitP2();
    afx_msg void OnUrcitDruh();
    DECLARE_MESSAGE_MAP()
};

class CVenkovniTeplota : public CVyberZTabulky {
public:
    explicit CVenkovniTeplota(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void PoVyberu() override;
};

class CCharCisloB : public CDialog {
public:
    explicit CCharCisloB(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnDruhZastavby(UINT id);
    afx_msg void OnPasmo(UINT id);
    DECLARE_MESSAGE_MAP()
};

class CPrirazkaP2 : public CDialog {
public:
    explicit CPrirazkaP2(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnVolba(UINT id);
    DECLARE_MESSAGE_MAP()
};

class CDruhBudovy : public CDialog {
public:
    explicit CDruhBudovy(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    afx_msg void OnDruh(UINT id);
    DECLARE_MESSAGE_MAP()
};

// ---- room
class CMistnost : public CDialog {
public:
    explicit CMistnost(CWnd* parent = nullptr);
    CZelvor m_CadCislo, m_CadDelka, m_CadSirka, m_CadVyska, m_CadDvere;
    CEdit m_Cislo, m_Delka, m_Sirka, m_Vyska, m_Ti, m_Dvere;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void NactiVysku();
    afx_msg void OnTi();
    afx_msg void OnCadCislo();
    afx_msg void OnCadDelka();
    afx_msg void OnCadSirka();
    afx_msg void OnCadVyska();
    afx_msg void OnCadDvere();
    DECLARE_MESSAGE_MAP()
};

class CVnitrniTeplota : public CVyberZTabulky {
public:
    explicit CVnitrniTeplota(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    void PoVyberu() override;
};

// Edits the room VybranaMistnost in place; always 1.
int UpravMistnost();

// The height text of a CAD variable's answer: what stands between its fifth
// and sixth double quote (see the Room dialog's height request).
CString VyskaZOdpovediCAD(const CString& odpoved);

// ---- wall
class CStena : public CDialog {
public:
    explicit CStena(CWnd* parent = nullptr);
    CComboBox m_Druh;
    CEdit m_Vyska, m_Sirka;
    CZelvor m_CadVyska, m_CadSirka;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    int TiMistnosti() const;
    void NastavStranu(int strana);
    afx_msg void OnVnejsi();
    afx_msg void OnVnitrni();
    afx_msg void OnZmenaSousedni();
    afx_msg void OnVyberTeploty();
    afx_msg void OnVyberU();
    afx_msg void OnCadSirka();
    afx_msg void OnCadVyska();
    DECLARE_MESSAGE_MAP()
    int m_nMistnost = 0;   // the wall's room
    int m_nSlot = 0;       // the wall's slot
};

class CSoucinitelSteny : public CVyberZTabulky {
public:
    explicit CSoucinitelSteny(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void PoVyberu() override;
};

class CTeplotaSousedni : public CDialog {
public:
    explicit CTeplotaSousedni(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // Whether a temperature was picked in this run.
    bool m_bVybrano = false;

protected:
    afx_msg void OnPripad(UINT id);
    DECLARE_MESSAGE_MAP()
};

// Edits the wall (VybranaMistnost, VybranaStena) in place; always 1.
int UpravStenu();

// ---- opening
class COtvor : public CDialog {
public:
    explicit COtvor(CWnd* parent = nullptr);
    CComboBox m_Druh;
    CEdit m_Vyska, m_Sirka, m_Pocet;
    CZelvor m_CadPocet, m_CadSirka, m_CadVyska;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void UkazVse();
    afx_msg void OnVyberU();
    afx_msg void OnVyberI();
    afx_msg void OnVyberOtvoru();
    afx_msg void OnCadSirka();
    afx_msg void OnCadVyska();
    afx_msg void OnCadPocet();
    DECLARE_MESSAGE_MAP()
};

class CSoucinitelOtvoru : public CVyberZTabulky {
public:
    explicit CSoucinitelOtvoru(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void PoVyberu() override;
};

class CSoucinitelSpar : public CVyberZTabulky {
public:
    explicit CSoucinitelSpar(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void PoVyberu() override;
};

class CVyberOtvoru : public CVyberZTabulky {
public:
    explicit CVyberOtvoru(CWnd* parent = nullptr);
    // After its own OK it asks for the number of openings.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void PoVyberu() override;
};

class CPocetOtvoru : public CDialog {
public:
    explicit CPocetOtvoru(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Edits the opening (VybranaMistnost, VybranaStena, VybranyOtvor) in place; always 1.
int UpravOtvor();

// ---- the Data dialog
class CVstupniData : public CDialog {
public:
    explicit CVstupniData(CWnd* parent = nullptr);
    CListCtrl m_Mistnosti, m_Steny, m_Otvory;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void RadekMistnosti(int radek, int r, bool vlozit);
    void RadekSteny(int radek, int w, bool vlozit);
    void RadekOtvoru(int radek, int k, bool vlozit);
    void VypisSteny(int r);
    void VypisOtvory(int slot);
    void UkazCisla(int mistnost, int stena, int otvor);
    void KlikMistnost(int r);
    bool KlikStena(int w);
    void NovaMistnost();
    void NovaStena();
    void NovyOtvor();
    static int Radek(NMHDR* hdr);
    void ZrusVyber(CListCtrl& seznam);
    afx_msg void OnFocusMistnosti(NMHDR*, LRESULT*);
    afx_msg void OnFocusSteny(NMHDR*, LRESULT*);
    afx_msg void OnFocusOtvory(NMHDR*, LRESULT*);
    afx_msg void OnKlikMistnosti(NMHDR*, LRESULT*);
    afx_msg void OnKlikSteny(NMHDR*, LRESULT*);
    afx_msg void OnKlikOtvory(NMHDR*, LRESULT*);
    afx_msg void OnPravyMistnosti(NMHDR*, LRESULT*);
    afx_msg void OnPravySteny(NMHDR*, LRESULT*);
    afx_msg void OnPravyOtvory(NMHDR*, LRESULT*);
    afx_msg void OnNovy();
    afx_msg void OnOdeber();
    void NastavTlacitka();
    static bool JePrazdnyNazev(int r);
    DECLARE_MESSAGE_MAP()
};
