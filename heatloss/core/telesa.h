// What the heat-loss program's parts share of the radiator design: the heater
// record, the current radiator data, and two helpers of the heater design
// that need no dialog.
#pragma once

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

// The heater design. Its dialog comes with the radiator design; the two
// helpers below need no object and are used by the results and the
// floor-heating settings.
class CNavrhTeles {
public:
    // Path of the job's project rooms table from the suite's settings and the
    // job context files.
    static CString CestaSouboruMistnosti();
    // Line n (from 0) of a catalogue list in "PathMain"/Tp_pud.
    static CString NactiRadekTpPud(CString nazev, int n);
};
