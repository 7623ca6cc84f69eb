#include "heatloss/core/heat_loss.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "heatloss/core/building_data.h"
#include "heatloss/core/helpers.h"
#include "platform/base/cstring.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/winfile.h"

namespace {

const char* const CHYBA = "Hyko - error";

constexpr double MM = 0.001;
constexpr double MERITKO_SPAR = 0.0001;
constexpr double SOUCINITEL_VETRANI = 1300.0;
constexpr double MERITKO_POVRCHU = 2e-06;
constexpr double SOUCINITEL_P1 = 0.15;
constexpr double SOUCINITEL_HYGIENY = 0.36;

void Hlaseni(const CString& text, UINT typ = MB_OK)
{
    MessageBox(NULL, text, CHYBA, typ);
}

// One run: the log stays open until the run ends, and is closed on every way out.
class Vypocet {
public:
    ~Vypocet()
    {
        if (m_log)
            fclose(m_log);
    }
    int Spust();

private:
    int Zastav(const CString& text, UINT typ = MB_OK)
    {
        Hlaseni(text, typ);
        return 0;
    }
    int SpocitejMistnost(int r);

    FILE* m_log = nullptr;
};

int Vypocet::Spust()
{
    VysledkyBudovy.CelkovyObjem = 0.0;
    VysledkyBudovy.CelkovaZtrataProstupem = 0.0;
    VysledkyBudovy.CelkovaZtrataVetranim = 0.0;
    VysledkyBudovy.CelkovaZtrata = 0.0;
    VysledkyBudovy.CelkovaZtrataNaObjem = 0.0;

    CString cestaLogu;
    cestaLogu.Format("%s/Výsledek.out",
                     (LPCTSTR)NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathTmp"));
    m_log = fopen(cestaLogu, "w");
    if (!m_log) {
        CString text;
        text.Format("The calculation log %s cannot be written: %s.", (LPCTSTR)cestaLogu,
                    (LPCTSTR)WriteFailureReason(cestaLogu, errno, TextLanguage::English));
        return Zastav(text, MB_OK | MB_ICONEXCLAMATION);
    }

    if (UdajeBudovy.Te == 0)
        return Zastav("Design outdoor temperature is not define", MB_OK | MB_ICONEXCLAMATION);
    if (UdajeBudovy.B == 0)
        return Zastav("Characteristic building number is not define", MB_OK | MB_ICONEXCLAMATION);
    if (PocetMistnosti <= 1)
        return Zastav("No room is define");

    for (int r = 1; r < PocetMistnosti; ++r) {
        if (!SpocitejMistnost(r))
            return 0;
    }

    VysledkyBudovy.CelkovaZtrataNaObjem = VysledkyBudovy.CelkovaZtrata / VysledkyBudovy.CelkovyObjem;

    fprintf(m_log, "%s", "Calculation is OK!");
    return 1;
}

int Vypocet::SpocitejMistnost(int r)
{
    const long cr = r;
    CString text;
    if (UdajeMistnosti.Cislo[r][0] == '\0') {
        text.Format("Room number <%ld> is not define", cr);
        Hlaseni(text);
    }
    if (UdajeMistnosti.Nazev[r][0] == '\0') {
        text.Format("Room description <%ld> is not define", cr);
        Hlaseni(text);
    }

    const int32_t L = UdajeMistnosti.Delka[r];
    const int32_t W = UdajeMistnosti.Sirka[r];
    const int32_t H = UdajeMistnosti.Vyska[r];
    const int32_t dvere = UdajeMistnosti.PocetDveri[r];
    const int32_t steny = UdajeMistnosti.PocetSten[r];

    const char* chyba = nullptr;
    if (UdajeMistnosti.Ti[r] == 0)
        chyba = "Room temperature <%ld> is not define";
    else if (L == 0)
        chyba = "Length of room <%ld> is not define";
    else if (W == 0)
        chyba = "Width of room <%ld> is not define";
    else if (H == 0)
        chyba = "Height of room <%ld> is not define";
    else if (dvere == 0)
        chyba = "Number of door in room <%ld> is 0";
    else if (steny <= 1)
        chyba = "No wall is define in room <%ld>";
    // With the indoor temperature equal to the outdoor one the allowance p1 and
    // the loss per kelvin would divide by zero: such a room has no result.
    else if (UdajeMistnosti.Ti[r] == UdajeBudovy.Te)
        chyba = "Room temperature <%ld> equals the design outdoor temperature";
    if (chyba) {
        text.Format(chyba, cr);
        return Zastav(text);
    }

    const double dT = (double)(UdajeMistnosti.Ti[r] - UdajeBudovy.Te);

    double Qp = 0.0;
    double sumaIL = 0.0;
    for (int w = 1; w < steny; ++w) {
        const int s = SlotSteny(r, w);
        const long cw = w;
        chyba = nullptr;
        if (UdajeSteny.Sirka[s] == 0)
            chyba = "Length of wall <%ld> in room <%ld> is not define";
        else if (UdajeSteny.Vyska[s] == 0)
            chyba = "Height of wall <%ld> in room <%ld> is not define";
        else if (UdajeSteny.RozdilTeplot[s] == 0)
            chyba = "Temperature difference of wall <%ld> in room <%ld> is 0";
        else if (UdajeSteny.U[s] == 0.0)
            chyba = "Overall heat transfer of wall <%ld> in room <%ld> is 0";
        if (chyba) {
            text.Format(chyba, cw, cr);
            return Zastav(text);
        }

        double sumaA = 0.0;
        double sumaAU = 0.0;
        double ILw = 0.0;
        const int32_t otvory = UdajeSteny.PocetOtvoru[s];
        for (int k = 1; k < otvory; ++k) {
            const int o = SlotOtvoru(r, w, k);
            const long ck = k;
            chyba = nullptr;
            if (UdajeOtvoru.Sirka[o] == 0)
                chyba = "Length of  opening<%ld> in wall <%ld> in room <%ld>";
            else if (UdajeOtvoru.Vyska[o] == 0)
                chyba = "Height of opening <%ld> in wall <%ld> in room <%ld>";
            else if (UdajeOtvoru.U[o] == 0.0)
                chyba = "Overall heat transfer of opening <%ld> in wall <%ld> in room <%ld>";
            else if (UdajeOtvoru.Pocet[o] == 0)
                chyba = "Number of opening <%ld> in wall <%ld> in room <%ld> is 0";
            if (chyba) {
                text.Format(chyba, ck, cw, cr);
                return Zastav(text);
            }
            const double Ak = (UdajeOtvoru.Sirka[o] * MM) * (UdajeOtvoru.Vyska[o] * MM) * UdajeOtvoru.Pocet[o];
            sumaAU += Ak * UdajeOtvoru.U[o];
            sumaA += Ak;
            ILw += (UdajeOtvoru.Pocet[o] * MM) * (UdajeOtvoru.DelkaSpar[o] * UdajeOtvoru.i[o]) * MERITKO_SPAR;
        }
        Qp += ((UdajeSteny.Sirka[s] * MM * UdajeSteny.Vyska[s] * MM - sumaA) * UdajeSteny.U[s] + sumaAU) *
              UdajeSteny.RozdilTeplot[s];
        sumaIL += ILw;
    }

    const double M = CharakteristikaMistnosti(sumaIL / dvere);

    double Qv = UdajeBudovy.B * M * dT * sumaIL * SOUCINITEL_VETRANI;
    VysledekMistnosti.ZtrataVetranim[r] = Qv;

    const double V = (H * MM) * (L * MM) * (W * MM);
    const double A = (L * MM) * (W * MM);
    const double S = ((double)L * W + ((double)L + W) * H) * MERITKO_POVRCHU;
    VysledekMistnosti.Objem[r] = V;
    VysledekMistnosti.Plocha[r] = A;
    VysledekMistnosti.Povrch[r] = S;

    const double p1 = Qp / (S * dT) * SOUCINITEL_P1;

    double p3 = 0.0;
    if (!PrirazkaNaSvetovouStranu(UdajeMistnosti.SvetStrana[r], p3)) {
        text.Format("Cardinal point of room <%ld> is not define", cr);
        return Zastav(text);
    }

    const double QT = (UdajeBudovy.p2 + p3 + p1 + 1.0) * Qp;
    VysledekMistnosti.ZtrataProstupem[r] = QT;

    const double Qhyg = UdajeMistnosti.VymenaVzduchu[r] * dT * SOUCINITEL_HYGIENY;
    if (Qv - Qhyg <= 0.0) {
        Qv = Qhyg;
        VysledekMistnosti.ZtrataVetranim[r] = Qv;
    }

    const double Qc = QT + Qv;
    VysledekMistnosti.CelkovaZtrata[r] = Qc;
    VysledekMistnosti.ZtrataNaObjem[r] = Qc / V;
    VysledekMistnosti.ZtrataNaPlochu[r] = Qc / A;
    VysledekMistnosti.ZtrataNaObjemAKelvin[r] = (Qc / V) / dT;

    VysledkyBudovy.CelkovyObjem += V;
    VysledkyBudovy.CelkovaZtrataProstupem += QT;
    VysledkyBudovy.CelkovaZtrataVetranim += Qv;
    VysledkyBudovy.CelkovaZtrata += Qc;
    return 1;
}

}  // namespace

bool PrirazkaNaSvetovouStranu(const char* svetStrana, double& p3)
{
    static const struct {
        const char* strana;
        double p3;
    } tabulka[] = {
        {"S", -0.05}, {"SW", 0.0}, {"W", 0.0}, {"NW", 0.05},
        {"N", 0.10},  {"NE", 0.05}, {"E", 0.05}, {"SE", 0.0},
    };
    for (const auto& radek : tabulka) {
        if (CString(svetStrana).CompareNoCase(radek.strana) == 0) {
            p3 = radek.p3;
            return true;
        }
    }
    return false;
}

double CharakteristikaMistnosti(double x)
{
    double dolni = 0.0015, horni = 0.0025;
    if (x < 0.0) {
        // A negative number of doors selects the second pair of thresholds.
        x = -x;
        dolni = 0.003;
        horni = 0.005;
    }
    if (x < dolni)
        return 0.7;
    if (x <= horni)
        return 0.5;
    return 0.4;
}

int VypocetTepelnychZtrat()
{
    Vypocet vypocet;
    return vypocet.Spust();
}

namespace {

// The building the last complete calculation worked on, byte for byte.
std::vector<unsigned char>& VypoctenaBudova()
{
    static std::vector<unsigned char> obraz;
    return obraz;
}

}  // namespace

// ---- results that belong to the building

void ZapamatujVypoctenouBudovu()
{
    const auto* bajty = reinterpret_cast<const unsigned char*>(&theBudova);
    VypoctenaBudova().assign(bajty, bajty + sizeof(HykoBudova));
}

int ZajistiAktualniVysledky()
{
    if (PocetMistnosti <= 1)
        return 1;  // nothing to compute: the tables are printed as they stand
    const std::vector<unsigned char>& obraz = VypoctenaBudova();
    if (obraz.size() == sizeof(HykoBudova) && std::memcmp(obraz.data(), &theBudova, sizeof(HykoBudova)) == 0)
        return 1;
    if (VypocetTepelnychZtrat() != 1)
        return 0;
    ZapamatujVypoctenouBudovu();
    return 1;
}
