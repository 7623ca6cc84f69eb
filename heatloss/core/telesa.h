// What the heat-loss program's parts share of the radiator design: the heater
// record, the current radiator data, and two helpers of the heater design
// that need no dialog.
#pragma once

#include "heatloss/core/rooms_table.h"
#include "platform/ui/afxwin.h"

class COtopneTeleso : public CObject {
public:
    // A new record with the initial values.
    static CObject* CreateObject();
    COtopneTeleso();
    ~COtopneTeleso() override = default;
    COtopneTeleso(const COtopneTeleso&) = delete;
    // Copies everything but the record's own exponent, which the target keeps.
    COtopneTeleso& operator=(const COtopneTeleso& jine);
    // The record is never archived: its storage is the rooms table.
    virtual void Serialize() {}

    CString m_strCisloMistnosti;
    CString m_strKod;
    int32_t m_nRezerva = 1;
    int32_t m_nDruh = 0;        // 0 panel, 1 sectional, 2 tubular
    int32_t m_nPripojeni = 1;   // connection 1..5
    int32_t m_nUmisteni = 1;    // position 1..3
    int32_t m_nZakryti = 2;     // coverage 1..8
    int32_t m_nClanky = 1;      // sections
    double m_dPrivod;           // supply [°C]
    double m_dVratka;           // return [°C]
    double m_dTi = 20.0;
    double m_dVlastniExponent = 0.0;
    double m_dFiNosna = 1.0;
    double m_dFiClanky = 1.0;
    double m_dFiX = 1.0;
    double m_dFiHmotnost = 1.0;
    double m_dFiT = 1.0;
    double m_dFiP = 1.0;
    double m_dFiO = 1.0;
    CString m_strTyp;
    double m_dZtrata = 0.0;
    double m_dKryto = 0.0;
    double m_dFiCelkovy = 0.0;
};

// The current radiator data of the program; constructed right after the
// application object, whose default temperatures it takes.
extern COtopneTeleso theTeleso;

// The heater design: the rooms of the project rooms table in a list, heaters
// chosen for them from the catalogues, and the table rewritten on OK. The
// dialog comes with the radiator design (its members are defined there); the
// static helpers below need no object and are used by the results and the
// floor-heating design as well.
//
// Callers set `m_strMistnost` (a room to open the product choice for at once,
// "" for none), `m_nKatalog` (0) and, when they hold it, `m_strCesta` (the
// rooms table; "" takes the job's own). DoModal returns IDOK only when the
// table was rewritten.
class CNavrhTeles : public CDialog {
public:
    CNavrhTeles();
    ~CNavrhTeles() override;

    CEdit m_Teploty;
    CListCtrl m_Seznam;
    int m_nKatalog = 0;
    CString m_strCesta;
    CString m_strMistnost;

    // Path of the job's project rooms table from the suite's settings and the
    // job context files.
    static CString CestaSouboruMistnosti();
    // Line n (from 1) of a text file.
    static CString NactiRadekIni(CString cesta, int n);
    // Line n (from 0) of a catalogue list in "PathMain"/Tp_pud.
    static CString NactiRadekTpPud(CString nazev, int n);

    // Rows of the list: a heater row has an empty room name and no floor
    // heating; every other row is a room (a further circuit among them).
    BOOL JeTeleso(int radek) const;
    BOOL JeTelesoPod(int radek) const;
    int MistnostNad(int radek) const;
    int NajdiMistnost() const;
    void SnizPocetTeles(int radek);
    // Whether a room row keeps the count of its heaters in column 5 (a
    // floor-heated room keeps the text of its first circuit there).
    BOOL MaPocetTeles(int radek) const;
    // Whether row 0 may carry the design supply and return temperature: it
    // is not a floor-heated room, whose fields 40 and 41 are its circuit's.
    BOOL UkladaTeploty() const;
    // Visible columns grown to their texts (never below their widths) within
    // the list's width: on a narrow screen headings go into two lines and
    // the given widths give way, so that every column is in view.
    void PrizpusobSloupce();
    // Rewrites the table from the list; 1 when written.
    int UlozTabulku();
    BOOL JeNactena_() const { return m_bNactena; }

    afx_msg void OnDblclkSeznam(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeydownSeznam(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnRozvrhniSloupce(WPARAM, LPARAM);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void PridejRadek(int radek, BOOL vlozit, int zaznam);
    void ZobrazTeploty();
    void SmazRadky();
    DECLARE_MESSAGE_MAP()

private:
    // The table as read; list rows carry the index of their record + 1
    // (0 for rows added here).
    TabulkaMistnosti m_tabulka;
    BOOL m_bNactena = FALSE;
};
