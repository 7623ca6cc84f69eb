/*
 * Loads the rooms table into room objects and shares each floor-heated room's area and heat load
 * among its circuits. Records are read in order, and a circuit or heater record is handed over to
 * a room loaded before it. The pipes are read next and the preparation runs last, because its
 * limit outputs depend on them. Record numbers are kept in m_aZaznamy under the objects'
 * addresses, which stay valid because the vectors hold the rooms by pointer. A separate path
 * copies stored temperatures and the pipe type from the table straight into the application
 * settings and leaves the rooms alone.
 */
#include "heatloss/floorheating/mistnosti.h"

#include <map>

#include "heatloss/core/app.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/core/telesa.h"
#include "platform/base/msgbox.h"

int CMistnostiPodlahovky::NactiDataOMistn()
{
    const CString cesta = CNavrhTeles::CestaSouboruMistnosti();
    // An empty path has been reported by the path's own message.
    if (cesta.IsEmpty())
        return 0;
    return NactiDataOMistn(cesta);
}

int CMistnostiPodlahovky::NactiDataOMistn(const CString& cesta)
{
    // Everything from an earlier load is dropped before the read, so a table that cannot be read
    // leaves the new path, no rooms and a blank stamp.
    m_strCesta = cesta;
    m_aPodlahove.clear();
    m_aOstatni.clear();
    m_aZaznamy.clear();
    m_razitko = FileStamp{};
    TabulkaMistnosti tabulka;
    if (!tabulka.Nacti(cesta))
        return 0;
    m_razitko = tabulka.Razitko();

    bool posledniPodlahova = false;
    for (int z = 0; z < tabulka.PocetZaznamu(); ++z) {
        // Every record is read into a fresh room object. For a circuit or a heater this object is
        // only a carrier: its content moves to the owning room, or is deleted with the carrier
        // when there is no owner.
        auto mistnost = std::make_unique<CMistPodlahVytap>();
        switch (mistnost->NactiZaznam(tabulka, z)) {
        case ZAZNAM_PODLAHOVKA:
            m_aZaznamy[mistnost.get()] = z;
            // A room and its first circuit come from the same record, so both point to it.
            if (mistnost->m_aOkruhy.GetSize() > 0)
                m_aZaznamy[mistnost->m_aOkruhy[0]] = z;
            mistnost->m_nOkruh = 0;
            m_aPodlahove.push_back(std::move(mistnost));
            posledniPodlahova = true;
            break;
        case ZAZNAM_MISTNOST:
            m_aZaznamy[mistnost.get()] = z;
            m_aOstatni.push_back(std::move(mistnost));
            posledniPodlahova = false;
            break;
        case ZAZNAM_OKRUH: {
            CTopnyOkruh* okruh = mistnost->m_aOkruhy[0];
            CMistPodlahVytap* vlastnik = NajdiMistnost(okruh->m_strOznaceni);
            if (vlastnik) {
                // The carrier must let go of the circuit before it is destroyed, as its destructor
                // would delete what the owning room now holds.
                mistnost->m_aOkruhy.RemoveAll();
                m_aZaznamy[okruh] = z;
                // Add returns the new index, so the circuit read last becomes the room's current
                // one.
                vlastnik->m_nOkruh = vlastnik->m_aOkruhy.Add(okruh);
            }
            break;
        }
        case ZAZNAM_TELESO: {
            // A heater goes to the room loaded last, and the flag tells which list that room is
            // in. Circuit records leave the flag alone, so heaters listed after further circuits
            // still reach that room.
            auto& seznam = posledniPodlahova ? m_aPodlahove : m_aOstatni;
            if (!seznam.empty()) {
                m_aZaznamy[mistnost->m_aTelesa[0]] = z;
                seznam.back()->m_aTelesa.Add(mistnost->m_aTelesa[0]);
                mistnost->m_aTelesa.RemoveAll();
            }
            break;
        }
        }
    }
    // The design of the preparation needs the pipes of the table's types.
    PripravTrubky(CString());
    // PripravMistnosti reports success as 0, so its result is turned round here. When it fails,
    // the rooms stay loaded.
    return PripravMistnosti() == 0 ? 1 : 0;
}

CMistPodlahVytap* CMistnostiPodlahovky::NajdiMistnost(const CString& oznaceni)
{
    // Only rooms already in the list are searched, so during loading a further circuit finds its
    // room only if the room's record came earlier.
    const CString cislo = MistnostOkruhu(oznaceni);
    for (auto& mistnost : m_aPodlahove) {
        if (mistnost->m_strCislo == cislo)
            return mistnost.get();
    }
    return nullptr;
}

CMistPodlahVytap* CMistnostiPodlahovky::NajdiMistnostOkruhu(const CString& oznaceni)
{
    for (auto& mistnost : m_aPodlahove) {
        for (int i = 0; i < mistnost->m_aOkruhy.GetSize(); ++i) {
            if (mistnost->m_aOkruhy[i]->m_strOznaceni == oznaceni) {
                mistnost->m_nOkruh = i;
                return mistnost.get();
            }
        }
    }
    return nullptr;
}

void CMistnostiPodlahovky::PripravTrubky(const CString& typ)
{
    // Pipes already read in this call, by type code. Circuits with the same code get a copy of the
    // values and each keeps its own pipe object, which must exist before the call.
    std::map<std::string, CTopnaTrubka> nactene;
    for (auto& mistnost : m_aPodlahove) {
        for (int i = 0; i < mistnost->m_aOkruhy.GetSize(); ++i) {
            CTopnaTrubka* trubka = mistnost->m_aOkruhy[i]->m_pTrubka;
            const CString kod = typ.IsEmpty() ? trubka->m_strTyp : typ;
            auto nalezena = nactene.find(kod.str());
            if (nalezena != nactene.end()) {
                *trubka = nalezena->second;
                continue;
            }
            trubka->Nacti(kod);
            nactene.emplace(kod.str(), *trubka);
        }
    }
}

int CMistnostiPodlahovky::PripravMistnosti()
{
    int vysledek = 0;
    const double tolerance = theApp.NastaveniPodlahovky.m_dTolerance;
    CSeznamHodnot qG, dThetaHG, roztece;
    for (auto& uk : m_aPodlahove) {
        CMistPodlahVytap& m = *uk;
        if (m.m_bPodlahovka != 1 || m.m_aOkruhy.IsEmpty())
            continue;
        const int n = m.m_aOkruhy.GetSize();
        m.m_dZTeles = 0.0;
        m.m_dZOkruhu = 0.0;
        m.m_nPocetOkruhu = n;

        double aM = 0.0, aH = 0.0;
        // Example: a room of 20 with circuit 1 at 2 edge and 6 occupied, and circuit 0 at 3 edge,
        // leaves 20 - 8 - 3 = 9 occupied for circuit 0. The room totals become 5 edge and 15
        // occupied.
        for (int i = 1; i < n; ++i) {
            aM += m.m_aOkruhy[i]->m_dPlochaOkrajova;
            aH += m.m_aOkruhy[i]->m_dPlochaPobytova;
        }
        CTopnyOkruh* prvni = m.m_aOkruhy[0];
        // Circuit 0 takes whatever part of the floor the others leave.
        prvni->m_dPlochaPobytova = m.m_dPlocha - (aM + aH) - prvni->m_dPlochaOkrajova;
        m.m_dPlochaPobytova = prvni->m_dPlochaPobytova + aH;
        m.m_dPlochaOkrajova = aM + prvni->m_dPlochaOkrajova;
        prvni->m_dPlocha = prvni->m_dPlochaPobytova + prvni->m_dPlochaOkrajova;

        for (int i = 0; i < m.m_aTelesa.GetSize(); ++i)
            m.m_dZTeles += m.m_aTelesa[i]->m_dKryto;

        // Written as a negated comparison so that NaN is caught too. The loop goes on, so other
        // rooms are still prepared.
        if (!(m.m_dPlocha > 0.0)) {
            m.m_dPozadovaneQ = 0.0;
            CString text;
            text.Format("Area of room  %s is not enter", (LPCTSTR)m.m_strCislo);
            MessageBox(NULL, text, "Hyko - error", MB_OK | MB_ICONEXCLAMATION);
            vysledek = 1;
        } else {
            double mezni = 0.0;
            for (int i = 0; i < n; ++i) {
                // The calculation is given only the room, so the current index has to name the
                // circuit first. After the loop the last circuit stays current.
                m.m_nOkruh = i;
                CTopnyOkruh* okruh = m.m_aOkruhy[i];
                okruh->SpoctiTFmax(m.m_dTi);
                double deltaThetaV = 0.0;
                // The limit flux of the densest spacing is what the circuit can give at most.
                // A circuit the design cannot compute yet (its pipe comes with the design)
                // takes the limit flux of its floor temperature, without a message here.
                CString chyba;
                const double r = m_Norma.KontrolaVstupu(&m, chyba)
                                     ? m_Norma.NavrhRozhodujicihoOkruhu(&m, 0, qG, dThetaHG, roztece, deltaThetaV, 0)
                                     : 0.0;
                // A negative result carries the limit flux with its sign turned: -80 on an area of
                // 12 gives 960. Zero or above means no such flux, and the circuit's own method
                // takes over.
                if (r < 0.0)
                    okruh->m_dMezniVykon = -r * okruh->m_dPlocha;
                else
                    okruh->SpoctiMezniVykon(m.m_dTi);
                mezni += okruh->m_dMezniVykon;
            }

            double d = m.m_dZtrata - m.m_dZTeles;
            // k is the part of its limit output that a circuit has to give. The tolerance stands
            // in for it only when the limits do not add up to more than zero.
            double k = tolerance;
            if (d < 0.0) {
                // A single circuit is switched off, and later calls then skip the room at the top
                // of the loop. With several circuits the load is only set to zero and the sharing
                // goes on.
                if (n == 1) {
                    // Its heaters cover the room.
                    m.m_bPodlahovka = 0;
                    continue;
                }
                d = 0.0;
            }
            if (mezni > 0.0)
                k = d / mezni;
            m.m_dPozadovaneQ = d / m.m_dPlocha;

            for (int i = 1; i < n; ++i) {
                CTopnyOkruh* okruh = m.m_aOkruhy[i];
                // A load above zero is kept, so a repeated call does not share it again. Example:
                // load 1500, heaters 300, limits 1500 and 500 give k = 1200 / 2000 = 0.6, and
                // circuit 1 takes 300.
                if (!(okruh->m_dZtrata > 0.0))
                    okruh->m_dZtrata = k * okruh->m_dMezniVykon;
                okruh->m_dHustotaToku = okruh->m_dPlocha > 0.0 ? okruh->m_dZtrata / okruh->m_dPlocha : 0.0;
                m.m_dZOkruhu += okruh->m_dZtrata;
                okruh->SpoctiTFm(m.m_dTi);
                okruh->m_dNepokryto = okruh->m_dZtrata - okruh->m_dMezniVykon;
                if (okruh->m_dNepokryto < 0.0)
                    okruh->m_dNepokryto = 0.0;
            }
        }

        // Circuit 0 takes the rest, in the same example 1500 - 300 - 300 = 900. It is cut to zero
        // when the heaters and the other circuits already give more than the loss.
        prvni->m_dZtrata = m.m_dZtrata - m.m_dZOkruhu - m.m_dZTeles;
        if (prvni->m_dZtrata < 0.0)
            prvni->m_dZtrata = 0.0;
        prvni->m_dHustotaToku = prvni->m_dPlocha > 0.0 ? prvni->m_dZtrata / prvni->m_dPlocha : 0.0;
        prvni->m_dNepokryto = prvni->m_dZtrata - prvni->m_dMezniVykon;
        if (prvni->m_dNepokryto < 0.0)
            prvni->m_dNepokryto = 0.0;
        prvni->SpoctiTFm(m.m_dTi);
    }
    return vysledek;
}

void CMistnostiPodlahovky::NactiTeploty()
{
    const CString cesta = CNavrhTeles::CestaSouboruMistnosti();
    if (!cesta.IsEmpty())
        NactiTeploty(cesta);
}

void CMistnostiPodlahovky::NactiTeploty(const CString& cesta)
{
    TabulkaMistnosti tabulka;
    if (!tabulka.Nacti(cesta))
        return;
    TNastaveniPodlahovky& nastaveni = theApp.NastaveniPodlahovky;
    for (int z = 0; z < tabulka.PocetZaznamu(); ++z) {
        CString podlahovka = tabulka.Hodnota(z, TM_PODLAHOVKA);
        podlahovka.MakeUpper();
        if (podlahovka != TM_ANO)
            continue;
        // The current setting is passed as the default, so a row without a usable number keeps
        // what the settings or an earlier row gave.
        nastaveni.m_dTeplotaPrivodu = CtiCisloPole(tabulka.Hodnota(z, TM_TEPLOTA_PRIVODU), nastaveni.m_dTeplotaPrivodu);
        nastaveni.m_dTeplotaZpatecky =
            CtiCisloPole(tabulka.Hodnota(z, TM_TEPLOTA_ZPATECKY), nastaveni.m_dTeplotaZpatecky);
        if (!tabulka.Hodnota(z, TM_TYP).IsEmpty())
            nastaveni.m_strTypTrubky = tabulka.Hodnota(z, TM_TYP);
    }
}
