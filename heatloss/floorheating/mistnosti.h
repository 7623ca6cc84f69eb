// The rooms of the floor-heating design loaded from the project rooms table:
// the floor-heated rooms with their circuits and heaters, the rooms without
// floor heating, and the preparation that splits each room's area and load
// among its circuits. Both the settings dialog and the design dialog load
// through this object.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "heatloss/floorheating/csn_en_1264.h"
#include "heatloss/floorheating/mistnost.h"
#include "platform/base/atomicfile.h"

class CMistnostiPodlahovky {
public:
    // The calculation object takes the candidate spacings of the settings
    // as they stand now.
    CMistnostiPodlahovky() = default;
    CMistnostiPodlahovky(const CMistnostiPodlahovky&) = delete;
    CMistnostiPodlahovky& operator=(const CMistnostiPodlahovky&) = delete;

    // Loads the job's rooms table (CNavrhTeles::CestaSouboruMistnosti), then
    // every circuit's pipe of its own type and PripravMistnosti. 1 loaded, 0
    // after the messages of a table that cannot be read or of a floor-heated
    // room without floor area.
    int NactiDataOMistn();
    // The same for the table at `cesta`.
    int NactiDataOMistn(const CString& cesta);
    // 0 when every floor-heated room has a floor area, 1 otherwise.
    int PripravMistnosti();
    // The floor-heated room whose number is the designation cut before its
    // last '-'; none when there is none.
    CMistPodlahVytap* NajdiMistnost(const CString& oznaceni);
    // The first floor-heated room with a circuit of that designation, which
    // becomes the room's current circuit.
    CMistPodlahVytap* NajdiMistnostOkruhu(const CString& oznaceni);
    // Loads every circuit's pipe with `typ`, or with the circuit's own type
    // when `typ` is empty. Each code is read from its catalogue once.
    void PripravTrubky(const CString& typ);
    // The stored design temperatures and pipe type of the last floor-heated
    // row of the job's rooms table into the settings (values above zero, a
    // type that is not empty).
    void NactiTeploty();
    void NactiTeploty(const CString& cesta);

    CString m_strCesta;
    // The table as the design read it: a save checks that no other program
    // wrote it since, as its records would be dropped.
    FileStamp m_razitko;
    // The record each room, circuit and heater was read from, so that a
    // rewrite of the table keeps the fields the design does not own.
    std::map<const CObject*, int> m_aZaznamy;
    std::vector<std::unique_ptr<CMistPodlahVytap>> m_aPodlahove;  // in table order
    std::vector<std::unique_ptr<CMistPodlahVytap>> m_aOstatni;    // without floor heating
    CCSN_EN_1264 m_Norma;
};
