// The project rooms table: one dBASE table per project through which the
// heat-loss results reach the floor-heating and radiator designs, and in
// which those designs keep their own results. Fields are addressed by
// position; the layout is the one of the table's own header (a copy of the
// project manager's template), and every rewrite keeps that header.
//
// One record per room, followed by the records that belong to it: further
// floor-heating circuits and heaters, told apart by an empty room name
// (field 2) and the floor-heating flag (field 14).
#pragma once

#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "platform/base/cstring.h"

// Field numbers.
enum PoleTabulkyMistnosti {
    TM_CISLO = 1,                // room number / circuit designation
    TM_NAZEV = 2,                // room name; empty on continuation rows
    TM_TI = 3,                   // indoor temperature [°C]
    TM_ZTRATA = 4,               // heat loss [W] / output of a circuit / share of a heater
    TM_VYKON = 5,                // output of further circuits / covered by a heater [W]
    TM_TEXT = 6,                 // circuit text / heater number and type
    TM_TYP = 7,                  // pipe type / heater index
    TM_POCET = 8,                // circuits / heater rows / sections
    TM_FI = 9,                   // heater correction factors
    TM_FI_X = 10,
    TM_FI_O = 11,
    TM_FI_P = 12,
    TM_FI_T = 13,
    TM_PODLAHOVKA = 14,          // "ANO" / "NE"
    TM_DRUH_KONSTRUKCE = 15,     // 1 A, 2 B, 3 C, 4 S
    TM_PLOCHA = 16,              // floor area [m²]
    TM_OKRAJOVA_PLOCHA = 17,     // marginal area [m²]
    TM_POBYTOVA_PLOCHA = 18,     // heating (occupied-zone) area [m²]
    TM_TEPLOTA_POD = 19,         // temperature of the space below [°C]
    TM_R_B = 20,                 // R_λ,B floor covering
    TM_R_U = 21,                 // R_λ,u layer above the pipes
    TM_R_IZ = 22,                // R_λ,iz insulation
    TM_R_STROP = 23,             // R_λ,strop ceiling slab
    TM_R_OMITKA = 24,            // R_λ,omítka ceiling plaster
    TM_R_ALFA_STROP = 25,        // R_α,strop ceiling surface
    TM_S_U = 26,                 // s_u [mm]
    TM_LAMBDA_U = 27,            // λ_u
    TM_S_IZ = 28,                // s_iz [mm]
    TM_S_H = 29,                 // s_h [mm]
    TM_S_L = 30,                 // s_l [mm]
    TM_LAMBDA_IZ = 31,           // λ_iz
    TM_S_WL = 32,                // s_WL [mm]
    TM_LAMBDA_WL = 33,           // λ_WL
    TM_LAMBDA_W = 34,            // λ_W
    TM_PSI = 35,                 // ψ [%]
    TM_A_Z = 36,                 // a_Z
    TM_ROZTEC = 37,              // pipe spacing T [m]
    TM_L_T = 38,                 // L/T
    TM_TEPLOTA_PODLAHY = 39,     // θF,m [°C]
    TM_TEPLOTA_PRIVODU = 40,     // θV [°C]
    TM_TEPLOTA_ZPATECKY = 41,    // θR [°C]
    TM_SPAD = 42,                // σ [K]
    TM_DELKA_JINYCH = 43,        // other pipes [m]
    TM_DELKA_PRIPOJKY = 44,      // connection pipe [m]
    TM_DELKA_TRUBKY = 45,        // circuit pipe [m]
    TM_HMOTNOSTNI_TOK = 46,      // water mass flow [kg/s]
};
constexpr int TM_POCET_POLI = 46;

#define TM_ANO "ANO"
#define TM_NE "NE"

enum DruhKonstrukce { KONSTRUKCE_A = 1, KONSTRUKCE_B = 2, KONSTRUKCE_C = 3, KONSTRUKCE_S = 4 };

enum DruhRadku {
    RADEK_MISTNOST_S_PODLAHOVKOU,  // field 2 set, field 14 "ANO"
    RADEK_MISTNOST,                // field 2 set, field 14 anything else
    RADEK_DALSI_OKRUH,             // field 2 empty, field 14 "ANO"
    RADEK_TELESO,                  // field 2 empty, field 14 anything else
};

// Kind of a record from its room name and floor-heating flag (compared
// without regard to case).
DruhRadku UrciDruhRadku(const char* nazev, const char* podlahovka);

// Room number a further circuit belongs to: its designation cut before the
// last '-' ("101-2" belongs to 101), the whole designation when it has none.
CString MistnostOkruhu(const CString& oznaceni);

// A numeric field: the other decimal separator turned into the locale's,
// then converted under the numeric locale in force. A result that is not a
// finite number above zero (zero, negative, no number, "inf", "nan") gives
// `vychozi`.
double CtiCisloPole(const char* text, double vychozi);

// The temperature of the space below a circuit (field 19): a negative
// temperature is read as written; zero or no finite number give 5.0 °C.
double CtiTeplotuPod(const char* text);

// An integer field (8, 15), the C library's integer conversion.
int CtiCelePole(const char* text);

// A number as a writer hands it over: printed with `format` under the
// numeric locale in force; the table library makes its mark a point.
CString TextCislaPole(const char* format, double hodnota);

// Default of a construction parameter (fields 20-36, 38, 43) for a
// construction kind when the value read is not above zero. Kind C uses the
// defaults of A; fields 29 and 30 of kinds A and C default to the value of
// field 28 as read, passed in `siz`. Kind S does not read 32-35 and 38:
// `ctiPole` tells whether a field is read for the kind at all.
double VychoziKonstrukce(int pole, int druh, double siz);
bool KonstrukceCtePole(int pole, int druh);

// The construction parameters of a floor-heated row, fields 20-36, 38 and
// 43, each read with its default by kind (an index of `parametry` per field
// number; the other entries are left as they are).
class TabulkaMistnosti;
void CtiParametryKonstrukce(const TabulkaMistnosti& tabulka, int zaznam, int druh,
                            double (&parametry)[TM_POCET_POLI + 1]);

// The whole table in memory. Records are numbered from 0, fields from 1.
class TabulkaMistnosti {
public:
    // Reads the table at `cesta`. On failure the table library has shown its
    // own box where it has one; `duvod` then tells the caller's part of the
    // story (the file that cannot be opened, a header or record that cannot
    // be read, too few fields) and the table is left empty.
    int Nacti(const CString& cesta, CString& duvod);
    // The same, showing `duvod` in a box (caption "Hyko - error:", stop icon).
    int Nacti(const CString& cesta);

    // Writes the table to `cesta` with the header read, byte for byte but for
    // the record count, replacing the file only once it is written whole:
    // on failure the file is unchanged. Records never changed are written as
    // read (as active records); changed and new ones are formatted by the
    // table library from their values.
    int Uloz(const CString& cesta, CString& duvod) const;

    bool JeNactena() const { return m_rozlozeni.field_count > 0; }
    int PocetPoli() const { return m_rozlozeni.field_count; }
    const DbfLayout& Rozlozeni() const { return m_rozlozeni; }
    const std::string& Hlavicka() const { return m_hlavicka; }

    int PocetZaznamu() const { return (int)m_zaznamy.size(); }
    // "" for a field outside the table's layout.
    const CString& Hodnota(int zaznam, int pole) const;
    void NastavHodnotu(int zaznam, int pole, const CString& hodnota);
    DruhRadku Druh(int zaznam) const;

    // An empty record at the end (or before record `pred`); its index.
    int PridejZaznam();
    int VlozZaznam(int pred);
    void OdeberZaznam(int zaznam);
    void OdeberVsechnyZaznamy();
    // The records in a new order: entry i names the record that becomes
    // record i (-1: a new empty record). A record may be named once at most;
    // records not named are dropped. Records keep what they held as read.
    void UsporadejZaznamy(const std::vector<int>& poradi);

private:
    struct Zaznam {
        std::vector<CString> hodnoty;  // [0] unused
        std::string obraz;             // as read; empty once changed
    };

    DbfLayout m_rozlozeni{};
    std::string m_hlavicka;
    std::vector<Zaznam> m_zaznamy;
};
