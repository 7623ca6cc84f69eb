// The pressure evaluation of the heating network drawn in the CAD: the supply
// and return network files of the job's project, their sections with flows
// and losses, the pipe and valve diagrams, the evaluation sheet, the report
// "Tlak_Pos.txt" and the results sent into the drawing.
#pragma once

#include <ctime>

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

// ---- diagrams

// Density of water in kg/m3 at t °C (0 to 99); -1.0 outside the table or for
// a mode other than 0.
double DejHustotuVody(double t, int mode);
// Pressure gradient R in Pa/m of a pipe of `code` (1 to 7) at m kg/h; -1.0
// above the diagram, and "Nonsence!" with -1.0 for an unknown code.
double DejMernouZtratu(double m, int code);
// Inner diameter in m of a pipe of `code`; "Nonsence!" and -1.0 for an unknown code.
double DejVnitrniPrumer(int code);
// The most throttling presetting (1 to 7) of a valve of `kind` passing m kg/h
// that the pressure p can take, 0 for none; the pressure left over goes to *zbytek.
int DejPrednastaveni(int kind, double m, double p, double* zbytek);

// Whether the diagrams know pipe `code`.
bool JeZnamaTrubka(int code);
// Pipe code of a pipe-size text (lower-cased already), 0 when it has none.
int KodTrubky(const CString& text);
// The valve text of an element kind; "" for a kind without one.
const char* TextVentilu(int kind);

// ---- sections and networks

// Element kinds at the end of a section.
enum {
    PRVEK_ZADNY = 0,
    PRVEK_VENTIL_MIRTO = 1,
    PRVEK_VENTIL_HEIMEIER = 2,
    PRVEK_ROZDELOVAC = 3,
    PRVEK_STOUPACKA = 4,
    PRVEK_VENTIL_RTD = 10,
};

class CUsekPrivodu : public CObject {
public:
    static CObject* CreateObject();
    CUsekPrivodu() = default;
    ~CUsekPrivodu() override = default;
    // Sections are never archived.
    virtual void Serialize() {}

    int32_t m_nVetev = 0;
    CString m_strUsek;
    double m_dTeplo = 0.0;         // W; a distributor's given pressure loss in Pa
    double m_dPrutok = 0.0;        // kg/h
    double m_dDelka = 0.0;         // mm
    double m_dDelkaCelkem = 0.0;   // mm from the source
    int32_t m_nTrubka = 0;
    CString m_strTrubka;
    double m_dRychlost = 0.0;      // m/s
    double m_dMernaZtrata = 0.0;   // Pa/m
    double m_dZtrataTrenim = 0.0;  // Pa
    double m_dKsi = 0.0;
    double m_dZtrataMistni = 0.0;  // Pa
    double m_dZtrataUseku = 0.0;   // Pa
    double m_dKumulace = 0.0;      // Pa from the source
    double m_dPrebytek = 0.0;      // Pa
    int32_t m_nPrednastaveni = 0;
    double m_dZbytek = 0.0;        // Pa
    int32_t m_nDruhPrvku = 0;
    CString m_strTeleso;
    double m_dRozdilTeplot = 20.0;    // K
    double m_dStredniTeplota = 80.0;  // °C
    double m_dMinTlak = 0.0;          // Pa
    CString m_strStoupacka;
    // The diagrams could not give this section's friction loss (unknown pipe
    // or a flow above its diagram): its gradient counts as 0.
    bool m_bMimoDiagram = false;
};

class CPrivodTelesa : public CObject {
public:
    static CObject* CreateObject();
    CPrivodTelesa() = default;
    ~CPrivodTelesa() override;
    CPrivodTelesa(const CPrivodTelesa&) = delete;
    CPrivodTelesa& operator=(const CPrivodTelesa&) = delete;
    virtual void Serialize() {}

    CObArray m_aUseky;      // CUsekPrivodu*, owned
    CStringArray m_aZaznamy;
    double m_dStredniTeplota = 0.0;
    double m_dRozdilTeplot = 0.0;
    bool m_bCestySpocteny = false;

    int PocetUseku() const { return m_aUseky.GetSize(); }
    CUsekPrivodu* Usek(int i) const { return static_cast<CUsekPrivodu*>(m_aUseky[i]); }
    void SmazUseky();

    // "PathWorking"/<job>/<job>_<kind><nnn>.txt from the job context files;
    // "" after a message when the job code is no plain name.
    static CString CestaSouboru(char kind);
    // TRUE only when the file cannot be read (the message is shown).
    BOOL NactiSoubor(char kind);
    void RozlozZaznamy();
    void SlucUseky();
    void SpoctiUseky();
    int NajdiUsek(const CString& name) const;
    double SpoctiCesty();
    double SpoctiPrednastaveni(double p);
    // TRUE when the file cannot be read; the network then stays as it was.
    BOOL Zpracuj(char kind);
};

// The clock of the report's "Created=" line; tests put their own in.
extern time_t (*HodinyProtokoluTlaku)();
