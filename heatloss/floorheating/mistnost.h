// One room of the floor-heating design: its data from the project rooms
// table, its construction, the circuits that heat it and the heaters that
// stand in it.
#pragma once

#include "heatloss/floorheating/topny_okruh.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"

class COtopneTeleso;
class TabulkaMistnosti;

// What a record of the rooms table was.
enum VysledekZaznamu {
    ZAZNAM_PODLAHOVKA = 11,  // floor-heated room
    ZAZNAM_MISTNOST = 13,    // room without floor heating
    ZAZNAM_OKRUH = 15,       // further circuit of a floor-heated room
    ZAZNAM_TELESO = 17,      // heater of the room above
};

class CMistPodlahVytap : public CObject {
public:
    CMistPodlahVytap() = default;
    // Deletes the circuits, from the last to the first, and the heaters.
    ~CMistPodlahVytap() override;
    CMistPodlahVytap(const CMistPodlahVytap&) = delete;
    CMistPodlahVytap& operator=(const CMistPodlahVytap&) = delete;
    virtual void Serialize() {}

    // Fills the room from record `zaznam` of the table; one of VysledekZaznamu.
    int NactiZaznam(const TabulkaMistnosti& tabulka, int zaznam);
    // Field i + 1 (i from 0) of record `zaznam` as a number, `d` when it is
    // not above zero.
    static double CtiCislo(const TabulkaMistnosti& tabulka, int zaznam, int i, double d);

    // The circuit the dialogs and calculations address; none when the index
    // is outside the circuits.
    CTopnyOkruh* AktualniOkruh() const;

    // Whether every designed circuit (one with a spacing) holds a design the
    // rooms table may take: a return below its supply, a spread and a water
    // flow above zero. A room whose floor heating is off (its heaters cover
    // it) has nothing to check.
    bool MaMoznyNavrh() const;

    int m_bPodlahovka = 0;
    CString m_strCislo;
    CString m_strNazev;
    double m_dPlocha = 0.0;
    double m_dPlochaOkrajova = 0.0;
    double m_dPlochaPobytova = 0.0;
    int m_nSoustava = 0;  // 1 A, 2 B, 3 C, 4 S
    double m_dZtrata = 0.0;
    double m_dZOkruhu = 0.0;
    double m_dZTeles = 0.0;
    double m_dOstatniTrubky = 0.0;
    double m_dTi = 0.0;
    int m_nPocetOkruhu = 0;
    int m_nOkruh = 0;
    double m_dPozadovaneQ = 0.0;
    double m_dRLambdaB = 0.0;
    double m_dRLambdaU = 0.0;
    double m_dRLambdaIz = 0.0;
    double m_dRLambdaStrop = 0.0;
    double m_dRLambdaOmitka = 0.0;
    double m_dRAlfaStrop = 0.0;
    double m_dSuchyParametr = 0.0;  // R_α of the dry system's floor
    double m_dLambdaU = 0.0;
    double m_dLambdaUProPrutok = 0.0;
    double m_dSu = 0.0;   // [mm]
    double m_dSiz = 0.0;  // [mm]
    double m_dSh = 0.0;   // [mm]
    double m_dSl = 0.0;   // [mm]
    double m_dLambdaIz = 0.0;
    unsigned char m_bVyztuhy = 0;
    double m_dLambdaW = 0.0;
    double m_dPsi = 0.0;
    double m_dLT = 0.0;
    double m_dSWL = 0.0;  // [mm]
    double m_dLambdaWL = 0.0;
    double m_dAZ = 0.0;
    CArray<CTopnyOkruh*, CTopnyOkruh*> m_aOkruhy;
    CArray<COtopneTeleso*, COtopneTeleso*> m_aTelesa;
};
