// The energy label's record: what the wizard edits, the workbook keeps and
// the label prints. The application object holds one for the whole run; it
// is not part of the heat-loss document.
#pragma once

#include "platform/base/cstring.h"

// Rows of the constructions grid and the values of each row.
constexpr int STITEK_KONSTRUKCI = 10;
constexpr int STITEK_HODNOT_KONSTRUKCE = 5;  // Ai, Ui, UN, bi, Hu

struct TUdajeStitku {
    CString m_strDruhStavby;      // "Stavby pro bydlení", "Terciální sféra" or empty
    CString m_strDruhStavbyText;  // the sub-kind as chosen or typed
    CString m_strProvozovatel;
    CString m_strProvozovatelAdresa;
    CString m_strProvozovatelTelefon;
    CString m_strProvozovatelEmail;
    CString m_strUzemi;          // land-registry area
    CString m_strCisloParcely;   // parcel number
    CString m_strVlastnik;
    CString m_strVlastnikAdresa;
    CString m_strVlastnikTelefon;
    CString m_strVlastnikEmail;
    double m_dObjem = 0.0;            // V [m3], external volume of the heated zone
    double m_dPlocha = 0.0;           // A [m2], external cooled areas
    double m_dPlochaKObjemu = 0.0;    // A/V [1/m]
    double m_dVnitrniTeplota = 0.0;   // ti [°C]
    double m_dH1 = 0.0;               // climatic factor for heat transmission
    double m_dH2 = 0.0;               // climatic factor for air exchange
    double m_dPlochaKonstrukci = 0.0; // total of the grid's areas [m2]
    double m_dHt = 0.0;               // specific transmission loss [W/K]
    double m_dEvp = 0.0;              // heat need of transmission [kWh/a]
    double m_dEvv = 0.0;              // heat need of ventilation [kWh/a]
    double m_dEvz = 0.0;              // gains from internal sources [kWh/a]
    double m_dEzs = 0.0;              // solar gains [kWh/a], the user may set it
    double m_dN = 0.0;                // degree of use of the gains
    double m_dEr = 0.0;               // annual heat need for heating [kWh/a]
    double m_dEv = 0.0;               // specific heat need, per m3 or per m2
    double m_dEvn = 0.0;              // required value per volume [kWh/m3]
    double m_dEva = 0.0;              // required value per floor area [kWh/m2]
    double m_dSEN = 0.0;              // grade of energy intensity [%]
    CString m_strObrazek;             // picture beside the last saved label (name only)
    CString m_strZpracovatel;         // processing firm
    CString m_strICO;                 // the firm's company number
    CString m_strVyskaPodlazi;        // "ANO": clear storey height above 2600 mm; "NE" or empty: not
    double m_dPlochaMistnosti = 0.0;  // floor area of the heated rooms [m2]
    CString m_strKonstrukce[STITEK_KONSTRUKCI][STITEK_HODNOT_KONSTRUKCE];  // the grid's cell texts
    int m_nVlastniEzs = 0;            // 1: Ezs is the user's own value
};
