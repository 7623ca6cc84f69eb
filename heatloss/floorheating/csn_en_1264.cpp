/*
 * Turns a room's floor build-up and a circuit's pipe into a heat-output line and a limit flux for
 * each candidate pipe spacing, then picks a spacing and computes the water flow. The candidates
 * are collected at construction from the sets selected in theApp, so the selection must come
 * first. Charakteristika multiplies factors read from tables by clamped four-point interpolation,
 * and both design procedures judge the spacings by its results. The governing circuit is designed
 * first, because its supply excess is an input for the others; the mass flow comes last, from the
 * flux and spread stored in the circuit. Results are written into the room's current circuit,
 * while the design mode and limits come from theApp.
 */
#include "heatloss/floorheating/csn_en_1264.h"

#include <cmath>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/en1264_tabulky.h"
#include "heatloss/floorheating/mistnost.h"
#include "heatloss/floorheating/roztece.h"
#include "heatloss/floorheating/topny_okruh.h"
#include "platform/base/msgbox.h"

using namespace en1264;

namespace {

// 1/α of the floor surface, α = 10.8 W/(m²·K).
constexpr double ALFA_INV = 0.09259259259259259;
// 1.1/π of the pipe correction.
constexpr double PI_1_1 = 0.35014087480216977;
// 1/c_w of water, c_w = 4186.8 J/(kg·K).
constexpr double CW_INV = 0.00023884589662749592;

const char* const R_B_POPIS = "Heat Resistance Top Layer";
const char* const T_POPIS = "Spacing of Pipes";
const char* const SU_POPIS = "Layer Height Over Pipes";

// Takes the number of nodes from the array type at compile time, so an axis and its length cannot
// drift apart; a plain pointer does not compile.
template <int N>
constexpr int Pocet(const double (&)[N])
{
    return N;
}

// The same window start shifts the axis and the values, so both arrays must have the same order
// and number of nodes.
double Interpoluj1D(double v, const double* osa, int uzlu, const double* hodnoty)
{
    const int o = CCSN_EN_1264::PocatekOkna(v, osa, uzlu);
    return CCSN_EN_1264::InterpolaceLagrange(v, osa + o, hodnoty + o);
}

// Outer argument u on its axis, inner v on its; `hodnota`(outer index, inner
// index) reads the table.
template <class Hodnota>
double Interpoluj2D(double u, const double* osaU, int uzluU, double v, const double* osaV, int uzluV,
                    Hodnota hodnota)
{
    // Sixteen table entries take part: each of four rows is first interpolated along v, then the
    // four results along u.
    const int ov = CCSN_EN_1264::PocatekOkna(v, osaV, uzluV);
    const int ou = CCSN_EN_1264::PocatekOkna(u, osaU, uzluU);
    double radky[4];
    for (int i = 0; i < 4; ++i) {
        double y[4];
        for (int k = 0; k < 4; ++k)
            y[k] = hodnota(ou + i, ov + k);
        radky[i] = CCSN_EN_1264::InterpolaceLagrange(v, osaV + ov, y);
    }
    return CCSN_EN_1264::InterpolaceLagrange(u, osaU + ou, radky);
}

bool Konecne(double x)
{
    return std::isfinite(x);
}

// ΔθH0 of the circuit's own temperatures; 0 where they give none.
double DeltaThetaH0(double tv, double tr, double ti)
{
    const double sigma = tv - tr;
    // Equal temperatures would give 0/0, and one at or below the room's has no usable logarithm.
    // The negated comparisons also catch NaN.
    if (sigma == 0.0 || !(tv > ti) || !(tr > ti))
        return 0.0;
    // The logarithmic mean excess: supply 45, return 35 and room 20 give 10 / ln(25/15) = 19.6 K,
    // a little below the arithmetic 20 K.
    const double d = sigma / std::log((tv - ti) / (tr - ti));
    return Konecne(d) ? d : 0.0;
}

// Must match the cases of Charakteristika; ZacniNavrh turns other kinds away before any input is
// checked.
bool Navrhuje(int druh)
{
    return druh == 1 || druh == 2 || druh == 3 || druh == 5;
}

}  // namespace

// The two constants are the reference layer, conductivity 1.0 and thickness 0.045 m, against which
// the a_B factors compare the real one.
CCSN_EN_1264::CCSN_EN_1264() : m_dLambdaU0(1.0), m_dSU0(0.045)
{
    SestavRozteceTrubek();
}

CCSN_EN_1264::~CCSN_EN_1264()
{
    m_aRozteceTrubek.RemoveAll();
    m_aRozteceTrubek.FreeExtra();
}

// Merges the selected sets into one ascending list without duplicates: {0.1, 0.2} and {0.1, 0.15}
// become 0.1, 0.15, 0.2. The design procedures depend on this order, as they take the last fitting
// entry for the widest spacing.
void CCSN_EN_1264::SestavRozteceTrubek()
{
    const CObArray& sady = theApp.NastaveniPodlahovky.m_aSadyRozteci;
    for (int s = 0; s < sady.GetSize(); ++s) {
        // An entry of another type gives a null pointer here and is skipped like a set that is not
        // selected.
        const CRoztece* sada = dynamic_cast<const CRoztece*>(sady[s]);
        if (!sada || !sada->m_bVybrana)
            continue;
        for (int i = 0; i < sada->m_aHodnoty.GetSize(); ++i) {
            const double t = sada->m_aHodnoty[i];
            bool je = false;
            // Spacings are compared exactly, so two values count as one only when they are the
            // same double.
            for (int k = 0; k < m_aRozteceTrubek.GetSize() && !je; ++k)
                je = m_aRozteceTrubek[k] == t;
            if (!je)
                m_aRozteceTrubek.Add(t);
        }
    }
    const int n = m_aRozteceTrubek.GetSize();
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (m_aRozteceTrubek[j] < m_aRozteceTrubek[i]) {
                const double x = m_aRozteceTrubek[i];
                m_aRozteceTrubek[i] = m_aRozteceTrubek[j];
                m_aRozteceTrubek[j] = x;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Range check and interpolation

double CCSN_EN_1264::KontrolaMezi(double hodnota, const double* osa, int uzlu, const char* popis) const
{
    // The axis must ascend, since its first and last nodes serve as the limits.
    const double prvni = osa[0];
    const double posledni = osa[uzlu - 1];
    if (hodnota >= prvni && hodnota <= posledni)
        return hodnota;
    // NaN fails the test above and this one too, so it ends up at the last node.
    const double omezena = hodnota < prvni ? prvni : posledni;
    // The flag decides only whether a message is shown; the value is clamped either way.
    if (theApp.m_bKontrolaMezi) {
        CString text;
        text.Format(" %s = %.3f is out define value <%.3f;%.3f> !", popis, hodnota, prvni, posledni);
        MessageBox(NULL, text, "KontrolaMezi", MB_OK);
    }
    return omezena;
}

// Picks the first of four neighbouring nodes, two on each side of the value where possible. With 8
// nodes and a value between nodes 3 and 4 the result is 2, that is nodes 2 to 5; near the ends the
// window is pushed inside the axis.
int CCSN_EN_1264::PocatekOkna(double hodnota, const double* osa, int uzlu)
{
    // Even the shortest axis must have four nodes, because the interpolation reads four
    // regardless.
    if (uzlu < 5)
        return 0;
    int i = 0;
    // Stops at the first node not below the value. Written with a negation, the test lets NaN run
    // to the end and take the last window.
    while (i < uzlu && !(hodnota <= osa[i]))
        ++i;
    if (i == uzlu || i == uzlu - 1)
        return uzlu - 4;
    if (i <= 1)
        return 0;
    return i - 2;
}

// The cubic through four points. At a node the other three terms vanish and the table value comes
// back; the four nodes must differ, or a denominator is zero.
double CCSN_EN_1264::InterpolaceLagrange(double x, const double* xk, const double* yk)
{
    double soucet = 0.0;
    for (int k = 0; k < 4; ++k) {
        double clen = yk[k];
        for (int j = 0; j < 4; ++j) {
            if (j != k)
                clen *= (x - xk[j]) / (xk[k] - xk[j]);
        }
        soucet += clen;
    }
    return soucet;
}

// ---------------------------------------------------------------------------
// Coefficients

double CCSN_EN_1264::SoucinitelAB(double rLambdaB, double lambdaU) const
{
    // Both arguments are clamped silently here, without the message of KontrolaMezi.
    const double r = rLambdaB < 0.0 ? 0.0 : rLambdaB > 0.15 ? 0.15 : rLambdaB;
    const double l = lambdaU < 0.6 ? 0.6 : lambdaU > 2.0 ? 2.0 : lambdaU;
    // Reference resistance over actual resistance. With conductivity 1.0 and no covering the
    // factor is 1; a covering of 0.1 lowers it to 0.1376 / 0.2376 = 0.58.
    return (ALFA_INV + m_dSU0 / m_dLambdaU0) / (ALFA_INV + m_dSU0 / l + r);
}

// For kinds 2 and 5, where Charakteristika brings the covering in separately. The conductivity is
// not clamped here, so it must be above zero, which KontrolaVstupu ensures before a design.
double CCSN_EN_1264::SoucinitelABBezKrytiny(double lambdaU) const
{
    return (ALFA_INV + m_dSU0 / m_dLambdaU0) / (ALFA_INV + m_dSU0 / lambdaU);
}

double CCSN_EN_1264::SoucinitelAT(double rLambdaB) const
{
    // Clamping comes before interpolation, as a cubic can run far off outside its nodes.
    const double r = KontrolaMezi(rLambdaB, OSA_R_B, Pocet(OSA_R_B), R_B_POPIS);
    return Interpoluj1D(r, OSA_R_B, Pocet(OSA_R_B), A_T);
}

double CCSN_EN_1264::SoucinitelAU(double rLambdaB, double t) const
{
    const double r = KontrolaMezi(rLambdaB, OSA_R_B, Pocet(OSA_R_B), R_B_POPIS);
    const double tt = KontrolaMezi(t, OSA_T8, Pocet(OSA_T8), "Spacing of PipesA3t");
    // The spacing selects the rows and the covering the columns, so the outer argument goes with
    // the table's first index.
    return Interpoluj2D(tt, OSA_T8, Pocet(OSA_T8), r, OSA_R_B, Pocet(OSA_R_B),
                        [](int i, int k) { return A_U[i][k]; });
}

double CCSN_EN_1264::SoucinitelAD(double rLambdaB, double t) const
{
    const double r = KontrolaMezi(rLambdaB, OSA_R_B, Pocet(OSA_R_B), R_B_POPIS);
    const double tt = KontrolaMezi(t, OSA_T8, Pocet(OSA_T8), "Spacing of PipesA4t");
    return Interpoluj2D(tt, OSA_T8, Pocet(OSA_T8), r, OSA_R_B, Pocet(OSA_R_B),
                        [](int i, int k) { return A_D[i][k]; });
}

double CCSN_EN_1264::ParametrBG(double su, double t) const
{
    const double s = KontrolaMezi(su, OSA_SU, Pocet(OSA_SU), SU_POPIS);
    const double tt = KontrolaMezi(t, OSA_T8, Pocet(OSA_T8), T_POPIS);
    return Interpoluj2D(tt, OSA_T8, Pocet(OSA_T8), s, OSA_SU, Pocet(OSA_SU),
                        [](int i, int k) { return B_G[i][k]; });
}

double CCSN_EN_1264::ParametrNG(double su, double t) const
{
    const double s = KontrolaMezi(su, OSA_SU, Pocet(OSA_SU), SU_POPIS);
    // This table has a spacing axis of ten nodes, unlike the eight of ParametrBG; axis and table
    // must be changed together.
    const double tt = KontrolaMezi(t, OSA_T10, Pocet(OSA_T10), T_POPIS);
    return Interpoluj2D(tt, OSA_T10, Pocet(OSA_T10), s, OSA_SU, Pocet(OSA_SU),
                        [](int i, int k) { return N_G[i][k]; });
}

// The argument is the layer thickness in metres divided by its conductivity, not the thickness
// alone.
double CCSN_EN_1264::SoucinitelATTypuB(double suLambdaU) const
{
    const double x =
        KontrolaMezi(suLambdaU, OSA_SU_LAMBDA, Pocet(OSA_SU_LAMBDA), "Thermal Conductivity of Levelling Layer");
    return Interpoluj1D(x, OSA_SU_LAMBDA, Pocet(OSA_SU_LAMBDA), A_T_B);
}

double CCSN_EN_1264::SoucinitelBU(double t) const
{
    const double tt = KontrolaMezi(t, OSA_T9, Pocet(OSA_T9), T_POPIS);
    return Interpoluj1D(tt, OSA_T9, Pocet(OSA_T9), B_U);
}

double CCSN_EN_1264::SoucinitelAK(double t) const
{
    const double tt = KontrolaMezi(t, OSA_T9, Pocet(OSA_T9), T_POPIS);
    return Interpoluj1D(tt, OSA_T9, Pocet(OSA_T9), A_K);
}

// Works in three ranges of kWL: an exponential approach to the limit above 1, one table without
// the pipe diameter from 0.5 to 1, and below that six tables over spacing and diameter.
double CCSN_EN_1264::SoucinitelAWL(double t, double kWL, double d) const
{
    const double dd = KontrolaMezi(d, OSA_D, Pocet(OSA_D), "Outer Pipe Diameter");
    const double tt = KontrolaMezi(t, OSA_T9, Pocet(OSA_T9), T_POPIS);
    const int ot = PocatekOkna(tt, OSA_T9, Pocet(OSA_T9));

    if (kWL > 1.0) {
        // The curve gives a0 at kWL 0, exactly 1 at kWL 1, and tends to aNek beyond. With aNek 1.2
        // and a0 0.7, kWL 2 gives 1.2 − 0.5 · 0.4² = 1.12.
        const double aNek = InterpolaceLagrange(tt, OSA_T9 + ot, A_WL_NEKONECNO + ot);
        // The call with kWL 0 lands in the lowest range, so the recursion is one level deep.
        const double a0 = SoucinitelAWL(tt, 0.0, dd);
        return aNek - (aNek - a0) * std::pow((aNek - 1.0) / (aNek - a0), kWL);
    }
    if (kWL >= 0.5)
        return Interpoluj2D(tt, OSA_T9, Pocet(OSA_T9), kWL, OSA_K_WL_HORNI, Pocet(OSA_K_WL_HORNI),
                            [](int i, int k) { return A_WL_HORNI[i][k]; });

    const int od = PocatekOkna(dd, OSA_D, Pocet(OSA_D));
    // Each of the six kWL nodes is reduced to one value, first along the diameter and then along
    // the spacing; the last interpolation runs over these six.
    double poK[6];
    for (int k = 0; k < 6; ++k) {
        double poT[4];
        for (int i = 0; i < 4; ++i)
            poT[i] = InterpolaceLagrange(dd, OSA_D + od, &A_WL_DOLNI[k][ot + i][od]);
        poK[k] = InterpolaceLagrange(tt, OSA_T9 + ot, poT);
    }
    const int ok = PocatekOkna(kWL, OSA_K_WL_DOLNI, Pocet(OSA_K_WL_DOLNI));
    return InterpolaceLagrange(kWL, OSA_K_WL_DOLNI + ok, poK + ok);
}

double CCSN_EN_1264::ParametrBGTypuB(double t, double kWL) const
{
    const double k = KontrolaMezi(kWL, OSA_K_WL, Pocet(OSA_K_WL), "kWL");
    const double tt = KontrolaMezi(t, OSA_T9, Pocet(OSA_T9), T_POPIS);
    return Interpoluj2D(k, OSA_K_WL, Pocet(OSA_K_WL), tt, OSA_T9, Pocet(OSA_T9),
                        [](int i, int j) { return B_G_B[j][i]; });
}

double CCSN_EN_1264::ParametrNGTypuB(double t, double kWL) const
{
    const double k = KontrolaMezi(kWL, OSA_K_WL, Pocet(OSA_K_WL), "kWL");
    const double tt = KontrolaMezi(t, OSA_T9, Pocet(OSA_T9), T_POPIS);
    return Interpoluj2D(k, OSA_K_WL, Pocet(OSA_K_WL), tt, OSA_T9, Pocet(OSA_T9),
                        [](int i, int j) { return N_G_B[j][i]; });
}

// ---------------------------------------------------------------------------
// Helpers of the design

double CCSN_EN_1264::MezniHustotaToku(double ti, double tFmax)
{
    // A floor of 29 °C in a room of 20 °C is exactly 9 K above it and gets 100 W/m²; 35 °C in the
    // same room gets 175.
    return tFmax - ti <= 9.0 ? 100.0 : 175.0;
}

double CCSN_EN_1264::DeltaThetaV(double dThetaH, double sigma)
{
    // Without any flux (ΔθH 0) the supply excess is σ, the limit of the
    // exact relation σ / (1 − e^(−σ/ΔθH)).
    if (!(dThetaH > 0.0))
        return sigma;
    // Half the spread is enough while it is small against ΔθH; above a ratio of 0.5 a quadratic
    // term is added. For ΔθH 10 and σ 8 the result is 10 + 4 + 64/120 = 14.53.
    double v = dThetaH + sigma / 2.0;
    if (sigma / dThetaH > 0.5)
        v += sigma * sigma / (12.0 * dThetaH);
    return v;
}

double CCSN_EN_1264::OdporVrstvyTrubky(double lambda, double dVnejsi, double dVnitrni)
{
    // Lacks the π of the usual pipe resistance, which is contained in PI_1_1. The inner diameter
    // must be above zero.
    return std::log(dVnejsi / dVnitrni) / (2.0 * lambda);
}

// Corrects the coefficient b0 for a pipe that differs from the reference one, by adding the
// difference of wall resistances to 1/b0. A better conducting wall raises the result, a sheath
// lowers it.
double CCSN_EN_1264::OpravaNaTrubku(double b0, double y, const CTopnaTrubka* trubka) const
{
    const double da = trubka->m_dDa;
    // A sheath counts from 0.6 mm over the pipe on (a hair's breadth of
    // rounding in the catalogue's figures aside).
    const bool plast = trubka->m_dDm - da >= 0.0006 - 1e-12;
    const double dm = plast ? trubka->m_dDm : da;
    const double rR = OdporVrstvyTrubky(trubka->m_dLambdaR, da, da - 2.0 * trubka->m_dSr);
    const double rM = plast ? OdporVrstvyTrubky(trubka->m_dLambdaM, dm, da) : 0.0;
    // The reference pipe has a 2 mm wall of conductivity 0.35 and the same outer diameter. For an
    // unsheathed 17x2 pipe of that conductivity rR equals rR0 and b0 is returned unchanged.
    const double rR0 = OdporVrstvyTrubky(0.35, dm, dm - 0.004);
    return 1.0 / (1.0 / b0 + PI_1_1 * y * (rR + rM - rR0));
}

// Returns 1 for a spread to be refused. With supply 45 and return 35 in the settings, 9 K is
// refused and 10 K accepted; a negative spread, which marks a failed calculation, is refused
// whatever the settings are.
int CCSN_EN_1264::KontrolaRozpeti(double sigma) const
{
    const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    return sigma < 0.0 || sigma < n.m_dTeplotaPrivodu - n.m_dTeplotaZpatecky ? 1 : 0;
}

// Finds the mean excess that fits a given supply excess and spread by stepping down 0.1 K at a
// time until the spread agrees within 0.1 K. A supply excess of 15 with a spread of 10 gives 9.1.
// A negative result means that none was found.
double CCSN_EN_1264::HledejDeltaThetaH(double deltaThetaV, double sigma) const
{
    if (!Konecne(deltaThetaV) || !Konecne(sigma))
        return -1.0;
    if (deltaThetaV <= 0.0)
        return deltaThetaV;
    double posledni = 0.0;
    for (int i = 1;; ++i) {
        const double d = deltaThetaV - 0.1 * i;
        if (d <= 0.0)
            return d;
        // The positive root of the quadratic relation used in DeltaThetaV, solved for the spread.
        const double s = 3.0 * d * (std::sqrt(1.0 + 4.0 * (deltaThetaV - d) / (3.0 * d)) - 1.0);
        if (std::fabs(s - sigma) < 0.1)
            return d;
        // As d falls the spread first grows and then shrinks, so once it stops growing the wanted
        // spread is out of reach.
        if (s <= posledni)
            return -1.0;
        posledni = s;
    }
}

// Refuses inputs that would make a later division or logarithm meaningless, and describes the
// first one found without showing it. The comparisons are negated so that NaN is refused as well.
bool CCSN_EN_1264::KontrolaVstupu(const CMistPodlahVytap* mistnost, CString& chyba) const
{
    chyba.Empty();
    const CTopnyOkruh* okruh = mistnost ? mistnost->AktualniOkruh() : nullptr;
    if (!okruh) {
        chyba.Format("Room %s has no circuit to design.", mistnost ? (LPCTSTR)mistnost->m_strCislo : "");
        return false;
    }
    const CTopnaTrubka* trubka = okruh->m_pTrubka;
    const char* cislo = mistnost->m_strCislo;
    const char* oznaceni = okruh->m_strOznaceni;
    if (!(okruh->m_dThetaR > mistnost->m_dTi)) {
        chyba.Format("Room %s, circuit %s: the return temperature %.1f °C is not above the room temperature "
                     "%.1f °C;\nthe circuit cannot be designed.",
                     cislo, oznaceni, Konecne(okruh->m_dThetaR) ? okruh->m_dThetaR : 0.0,
                     Konecne(mistnost->m_dTi) ? mistnost->m_dTi : 0.0);
        return false;
    }
    if (!(mistnost->m_dLambdaU > 0.0) || !Konecne(mistnost->m_dLambdaU)) {
        chyba.Format("Room %s: the thermal conductivity of the layer above the pipes must be above zero;\n"
                     "the circuit %s cannot be designed.",
                     cislo, oznaceni);
        return false;
    }
    // The pipe must be known to exist before its dimensions are read below.
    if (!trubka || !trubka->JeNactena()) {
        chyba.Format("Room %s, circuit %s: the pipe '%s' is not in the pipe catalogue;\n"
                     "the circuit cannot be designed.",
                     cislo, oznaceni, trubka ? (LPCTSTR)trubka->m_strTyp : "");
        return false;
    }
    // The sheath threshold must equal that in OpravaNaTrubku, so that the sheath's conductivity is
    // demanded exactly when it is divided by.
    const bool plast = trubka->m_dDm - trubka->m_dDa >= 0.0006 - 1e-12;
    if (!(trubka->m_dLambdaR > 0.0) || (plast && !(trubka->m_dLambdaM > 0.0)) || trubka->m_dSr < 0.0 ||
        !(trubka->m_dDa - 2.0 * trubka->m_dSr > 0.0)) {
        chyba.Format("Room %s, circuit %s: the pipe '%s' of the catalogue has no positive conductivity or its wall "
                     "leaves no bore;\nthe circuit cannot be designed.",
                     cislo, oznaceni, (LPCTSTR)trubka->m_strTyp);
        return false;
    }
    return true;
}

// Shows the reason in a message box on failure, so it is called once per design and not once per
// spacing.
bool CCSN_EN_1264::OverVstupy(const CMistPodlahVytap* mistnost) const
{
    CString chyba;
    if (KontrolaVstupu(mistnost, chyba))
        return true;
    MessageBox(NULL, chyba, "Hyko - error", MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Computes the slope kH of the output line, the limit flux qG and the excess dThetaHG for one
// spacing. The three outputs count only when the result is true; an unknown kind leaves them
// unset.
bool CCSN_EN_1264::Charakteristika(const CMistPodlahVytap* m, const CTopnyOkruh* okruh, double t, double phi,
                                   double qGmax, bool omezitTyp5, double& kH, double& qG, double& dThetaHG) const
{
    const CTopnaTrubka* trubka = okruh->m_pTrubka;
    const double su = m->m_dSu * 0.001;
    const double da = trubka->m_dDa;
    double bG = 0.0, nG = 0.0;

    switch (m->m_nSoustava) {
    case 1:
    case 3: {
        // The factors are read at 0.375 m at most, while the pipe correction below still uses the
        // true spacing.
        const double tc = t > 0.375 ? 0.375 : t;
        // The exponents measure the distance from a reference where the factor drops out: mT is 0
        // at 0.075 m and −1 at 0.15 m, mU is 0 at a 45 mm layer, and mD is 0 at a 20 mm pipe.
        const double mT = 1.0 - tc / 0.075;
        bG = ParametrBG(su, tc);
        nG = ParametrNG(su, tc);
        const double mU = 100.0 * (0.045 - su);
        const double mD = 250.0 * (da - 0.02);
        const double aB = SoucinitelAB(m->m_dRLambdaB, m->m_dLambdaU);
        const double aT = SoucinitelAT(m->m_dRLambdaB);
        const double aU = SoucinitelAU(m->m_dRLambdaB, tc);
        const double aD = SoucinitelAD(m->m_dRLambdaB, tc);
        const double p = aB * std::pow(aT, mT) * std::pow(aU, mU) * std::pow(aD, mD) * m->m_dAZ;
        const double b = OpravaNaTrubku(6.7, t * p, trubka);
        kH = b * p;
        // The excess at which the line kH · ΔθH meets the limit curve φ · B_G · (ΔθH/φ)^n_G; the
        // next line reads the flux at that point. For n_G = 1 the exponent is not finite, which
        // the final check rejects.
        dThetaHG = phi * std::pow(bG / kH, 1.0 / (1.0 - nG));
        qG = phi * bG * std::pow(dThetaHG / phi, nG);
        if (t > 0.375)
            qG *= 0.375 / t;
        if (qG > qGmax)
            qG = qGmax;
        break;
    }
    case 2: {
        const double bU = SoucinitelBU(t);
        // The plate and the layer above it conduct side by side, with thicknesses in millimetres.
        // A 0.5 mm plate of conductivity 200 adds 0.008 · 100 = 0.8; kWL0 is the same floor
        // without the plate.
        const double kWL = 8.0 * 0.001 * (m->m_dSWL * m->m_dLambdaWL + bU * m->m_dSu * m->m_dLambdaU);
        const double kWL0 = 8.0 * 0.001 * bU * m->m_dSu * m->m_dLambdaU;
        bG = ParametrBGTypuB(t, kWL);
        nG = ParametrNGTypuB(t, kWL);
        const double aWL1 = SoucinitelAWL(t, kWL, da);
        const double aWL0 = SoucinitelAWL(t, kWL0, da);
        const double x = m->m_dLT;
        // Blends by plate width: the polynomial is 1 at x = 0, which gives the value without a
        // plate, and 0 at x = 1, which gives the full plate value.
        const double aWL = aWL1 - (aWL1 - aWL0) * (1.0 - 3.2 * x + 3.4 * x * x - 1.2 * x * x * x);
        const double mT = 1.0 - t / 0.075;
        const double pB = std::pow(SoucinitelATTypuB(su / m->m_dLambdaU), mT) * aWL *
                          SoucinitelABBezKrytiny(m->m_dLambdaU) * SoucinitelAK(t);
        // The covering enters here, which is why pB was built from the factor without it.
        const double p = m->m_dAZ * pB / (1.0 + 6.5 * pB * m->m_dRLambdaB * (1.0 + 0.44 * std::sqrt(t)));
        const double b = OpravaNaTrubku(6.5, t * p, trubka);
        kH = b * p;
        dThetaHG = phi * std::pow(bG / kH, 1.0 / (1.0 - nG));
        qG = phi * bG * std::pow(dThetaHG / phi, nG);
        if (qG > qGmax)
            qG = qGmax;
        break;
    }
    case 5: {
        const double p5 = 1.06 * SoucinitelABBezKrytiny(m->m_dLambdaU);
        const double p = m->m_dAZ * p5 / (1.0 + 6.5 * p5 * m->m_dRLambdaB);
        const double b = OpravaNaTrubku(6.5, t * p, trubka);
        kH = b * p;
        // This kind has no limit curve from a table; its limit flux is 100 · φ and the excess
        // follows from the slope.
        qG = 100.0 * phi;
        dThetaHG = phi * 100.0 / kH;
        // The governing circuit is calculated with the flag off for this kind, the other circuits
        // with it on. At 15 K above the room φ is 1.754, so 175.4 would be cut to 175.
        if (omezitTyp5 && qG > qGmax)
            qG = qGmax;
        break;
    }
    default:
        return false;
    }
    // A spacing whose limit curve does not exist (n_G = 1, no limit flux, no
    // heat transfer) is no candidate.
    return Konecne(kH) && kH > 0.0 && Konecne(qG) && qG > 0.0 && Konecne(dThetaHG) && dThetaHG > 0.0;
}

// ---------------------------------------------------------------------------
// Design procedures

bool CCSN_EN_1264::ZacniNavrh(const CMistPodlahVytap* m, CTopnyOkruh* okruh, double& phi, double& qGmax) const
{
    // The input check stands last because it may show a message; an unsupported kind or an empty
    // list of spacings ends the design silently.
    if (!Navrhuje(m->m_nSoustava) || m_aRozteceTrubek.IsEmpty() || !OverVstupy(m))
        return false;
    // Must run before the next two lines, which read the m_dTFmax it sets.
    okruh->SpoctiTFmax(m->m_dTi);
    // φ is 1 at a floor excess of 9 K. A negative excess gives NaN, with which Charakteristika
    // accepts no spacing.
    phi = std::pow((okruh->m_dTFmax - m->m_dTi) / 9.0, 1.1);
    qGmax = MezniHustotaToku(m->m_dTi, okruh->m_dTFmax);
    return true;
}

// Returns the chosen spacing, 0 when nothing can be designed, or the negated limit flux of the
// narrowest usable spacing when none is chosen. In mode 0 it looks for a spacing that carries the
// given flux; otherwise it keeps the circuit's temperatures and adjusts the flux.
double CCSN_EN_1264::NavrhRozhodujicihoOkruhu(CMistPodlahVytap* m, int vyber, CSeznamHodnot& qG,
                                              CSeznamHodnot& dThetaHG, CSeznamHodnot& roztece, double& deltaThetaV,
                                              int zapsatNastaveni)
{
    qG.RemoveAll();
    dThetaHG.RemoveAll();
    roztece.RemoveAll();
    CTopnyOkruh* okruh = m ? m->AktualniOkruh() : nullptr;
    if (!okruh)
        return 0.0;
    const double ti = m->m_dTi;
    const double dThetaH0 = DeltaThetaH0(okruh->m_dThetaV, okruh->m_dThetaR, ti);
    const double sigma0 = okruh->m_dThetaV - okruh->m_dThetaR;
    double phi, qGmax;
    if (!ZacniNavrh(m, okruh, phi, qGmax))
        return 0.0;
    for (int i = 0; i < m_aRozteceTrubek.GetSize(); ++i) {
        double kH, q, d;
        // Unusable spacings are left out, so an index into these three lists is not an index into
        // m_aRozteceTrubek.
        if (!Charakteristika(m, okruh, m_aRozteceTrubek[i], phi, qGmax, m->m_nSoustava != 5, kH, q, d))
            continue;
        qG.Add(q);
        dThetaHG.Add(d);
        roztece.Add(m_aRozteceTrubek[i]);
    }
    const int n = qG.GetSize();

    if (theApp.NastaveniPodlahovky.m_nRezimNavrhu == 0) {
        if (n == 0)
            return 0.0;
        if (!vyber)
            return -qG[0];
        const double q = okruh->m_dHustotaToku;
        // Goes from the widest spacing down to the first whose limit flux suffices: with limits
        // 98, 90 and 80 and a flux of 85 the middle one is taken.
        int i = n - 1;
        while (i >= 0 && !(qG[i] >= q))
            --i;
        if (i < 0)
            return -qG[0];
        double dThetaH = dThetaHG[i] * q / qG[i];
        if (dThetaH > dThetaHG[n - 1])
            dThetaH = dThetaHG[n - 1];
        const double sigma = sigma0;
        // Goes back to the caller, who passes it to NavrhOkruhu for the room's other circuits.
        deltaThetaV = CCSN_EN_1264::DeltaThetaV(dThetaH, sigma);
        okruh->m_dSigma = sigma;
        okruh->m_dDeltaThetaH = dThetaH;
        okruh->SpoctiTeploty(ti, zapsatNastaveni);
        // The spacing is only returned; storing it in the circuit is left to the caller.
        return roztece[i];
    }

    if (!vyber || n == 0)
        return 0.0;
    int nejlepsi = -1;
    double nejmensi = 1e11;
    const double plocha = okruh->m_dPlochaOkrajova + okruh->m_dPlochaPobytova;
    // Each trial writes its figures into the circuit itself, so the winner has to be set again
    // after the loop.
    auto nastav = [&](int i) {
        const double q = dThetaHG[i] > 0.0 ? qG[i] * dThetaH0 / dThetaHG[i] : 0.0;
        okruh->m_dHustotaToku = q;
        deltaThetaV = CCSN_EN_1264::DeltaThetaV(dThetaH0, sigma0);
        okruh->m_dDeltaThetaH = dThetaH0;
        okruh->m_dSigma = sigma0;
        okruh->m_dNepokryto = okruh->m_dZtrata - plocha * q;
    };
    for (int i = 0; i < n; ++i) {
        // Spacings whose limit excess lies below the circuit's own are passed over, except the
        // widest, which is tried in any case.
        if (!(dThetaHG[i] >= dThetaH0) && i != n - 1)
            continue;
        nastav(i);
        // The smallest uncovered loss wins, whether above or below zero; on a tie the narrower
        // spacing stays.
        if (std::fabs(okruh->m_dNepokryto) < nejmensi) {
            nejmensi = std::fabs(okruh->m_dNepokryto);
            nejlepsi = i;
        }
    }
    if (nejlepsi < 0)
        return -qG[0];
    nastav(nejlepsi);
    return roztece[nejlepsi];
}

// Designs a circuit at a given supply excess. For each spacing it derives the spread that its flux
// would need, and it keeps the widest spacing with an acceptable one. A negative result is the
// negated limit flux of the narrowest usable spacing.
double CCSN_EN_1264::NavrhOkruhu(CMistPodlahVytap* m, double deltaThetaV, CSeznamHodnot& qG,
                                 CSeznamHodnot& dThetaHG, CSeznamHodnot& roztece, CSeznamHodnot& sigmy)
{
    qG.RemoveAll();
    dThetaHG.RemoveAll();
    roztece.RemoveAll();
    sigmy.RemoveAll();
    CTopnyOkruh* okruh = m ? m->AktualniOkruh() : nullptr;
    if (!okruh)
        return 0.0;
    const double sigma0 = okruh->m_dThetaV - okruh->m_dThetaR;
    // Cleared first, so that an early return leaves no results of an earlier design.
    okruh->m_dDeltaThetaH = 0.0;
    okruh->m_dRoztec = 0.0;
    okruh->m_dSigma = 0.0;
    double phi, qGmax;
    if (!ZacniNavrh(m, okruh, phi, qGmax))
        return 0.0;
    const double q = okruh->m_dHustotaToku;
    const double plocha = okruh->m_dPlochaOkrajova + okruh->m_dPlochaPobytova;
    double vysledek = 0.0;
    bool prvni = true;
    double qGPosledni = 0.0, dThetaHGPosledni = 0.0;

    for (int i = 0; i < m_aRozteceTrubek.GetSize(); ++i) {
        const double t = m_aRozteceTrubek[i];
        double kH, qGi, dThetaHGi;
        if (!Charakteristika(m, okruh, t, phi, qGmax, true, kH, qGi, dThetaHGi))
            continue;
        if (prvni) {
            vysledek = -qGi;
            prvni = false;
        }
        // Remembered before the flux test, so the fallback at the end has the widest usable
        // spacing even if none carries the flux.
        qGPosledni = qGi;
        dThetaHGPosledni = dThetaHGi;
        const double dThetaHi = dThetaHGi * q / qGi;
        double sigmaI = 0.0;
        if (dThetaHi != 0.0) {
            const double d = deltaThetaV - dThetaHi;
            // DeltaThetaV solved for the spread. A supply excess of 15 and a mean excess of 10
            // give 2 · 5 = 10 at first; as 10/10 is above 0.5, the root applies and yields 8.73.
            sigmaI = 2.0 * d;
            if (sigmaI / dThetaHi > 0.5) {
                const double pod = 1.0 + 4.0 * d / (3.0 * dThetaHi);
                // No spread reaches a supply excess below this circuit's own.
                sigmaI = pod >= 0.0 ? 3.0 * dThetaHi * (std::sqrt(pod) - 1.0) : -1.0;
            }
        }
        if (!Konecne(sigmaI))
            sigmaI = -1.0;
        if (q > qGi)
            continue;
        qG.Add(qGi);
        dThetaHG.Add(dThetaHGi);
        roztece.Add(t);
        sigmy.Add(sigmaI);
        // Spacings come in ascending order, so a later acceptable one overwrites the narrower one
        // before it.
        if (KontrolaRozpeti(sigmaI) == 0) {
            okruh->m_dDeltaThetaH = dThetaHi;
            okruh->m_dRoztec = t;
            vysledek = t;
            okruh->NastavSigma(sigmaI);
            okruh->m_dNepokryto = okruh->m_dZtrata - plocha * q;
        }
    }
    if (theApp.NastaveniPodlahovky.m_nRezimNavrhu == 0)
        return vysledek;

    // Outside mode 0 the lists are searched again from the widest spacing, now against the minimum
    // spread alone, and a hit replaces what the loop stored.
    const double minSigma = theApp.NastaveniPodlahovky.m_dMinSigma;
    for (int i = sigmy.GetSize() - 1; i >= 0; --i) {
        if (sigmy[i] > minSigma) {
            okruh->m_dDeltaThetaH = dThetaHG[i];
            okruh->m_dRoztec = roztece[i];
            okruh->NastavSigma(sigmy[i]);
            okruh->m_dNepokryto = okruh->m_dZtrata - plocha * okruh->m_dHustotaToku;
            return roztece[i];
        }
    }
    // No spacing fits, so the circuit keeps its own spread and its flux is adapted instead. The
    // simple half-spread formula is replaced by the search when the spread is large against the
    // excess.
    double dThetaH = deltaThetaV - sigma0 / 2.0;
    if (sigma0 / dThetaH > 0.5)
        dThetaH = HledejDeltaThetaH(deltaThetaV, sigma0);
    // If prvni is still true, no spacing was evaluated and the division below would be 0/0.
    if (dThetaH < 0.0 || !Konecne(dThetaH) || prvni) {
        // No spread fits, or no spacing could be evaluated: nothing of the
        // loss is covered.
        okruh->m_dDeltaThetaH = -1.0;
        okruh->m_dSigma = -1.0;
        okruh->m_dNepokryto = okruh->m_dZtrata;
        okruh->m_dRoztec = 0.0;
        okruh->m_dHustotaToku = 0.0;
        return 0.0;
    }
    okruh->m_dRoztec = 0.0;
    // The flux on the output line of the widest usable spacing. The result is still 0, so callers
    // find this flux only in the circuit.
    okruh->m_dHustotaToku = dThetaH * qGPosledni / dThetaHGPosledni;
    okruh->m_dDeltaThetaH = dThetaH;
    okruh->m_dSigma = sigma0;
    okruh->m_dNepokryto = okruh->m_dZtrata - plocha * okruh->m_dHustotaToku;
    return 0.0;
}

// Computes the flow from the heat given off upwards and downwards divided by the spread, so the
// circuit's flux and spread must be settled beforehand.
double CCSN_EN_1264::HmotnostniPrutok(CMistPodlahVytap* m)
{
    CTopnyOkruh* okruh = m ? m->AktualniOkruh() : nullptr;
    if (!okruh)
        return 0.0;
    // The flow has a conductivity field of its own, apart from the m_dLambdaU that the design
    // checks, so it is tested here again.
    const double lambdaU = m->m_dLambdaUProPrutok;
    const double rU = m->m_dRLambdaIz + m->m_dRLambdaStrop + m->m_dRLambdaOmitka + m->m_dRAlfaStrop;
    if (!(lambdaU > 0.0) || !(rU > 0.0) || !Konecne(rU)) {
        CString text;
        text.Format("Room %s, circuit %s: the conductivity of the layer above the pipes and the resistances "
                    "below them must be above zero;\nthe flow of the circuit cannot be computed.",
                    (LPCTSTR)m->m_strCislo, (LPCTSTR)okruh->m_strOznaceni);
        MessageBox(NULL, text, "Hyko - error", MB_OK | MB_ICONEXCLAMATION);
        // Zero is stored as well as returned, so that no earlier flow stays in the circuit.
        okruh->m_dPrutok = 0.0;
        return 0.0;
    }
    const double rO = m->m_dSu * 0.001 / lambdaU + m->m_dRLambdaB + ALFA_INV;
    const double plocha = okruh->m_dPlochaOkrajova + okruh->m_dPlochaPobytova;
    const double q = okruh->m_dHustotaToku;
    const double sigma = okruh->m_dSigma;
    double prutok = 0.0;
    // A zero spread would divide by zero, and the flow then stays 0.
    if (sigma != 0.0) {
        const double qRu = q * rU;
        const double dole = qRu == 0.0 ? 0.0 : (m->m_dTi - okruh->m_dThetaU) / qRu;
        // The bracket adds the loss downwards to the useful heat. An area of 12, a flux of 60,
        // rO/rU 0.1, equal temperatures above and below and a spread of 10 give 792 / 4186.8 / 10
        // = 0.019 kg/s.
        prutok = plocha * q * (1.0 + rO / rU + dole) * CW_INV / sigma;
    }
    if (!Konecne(prutok))
        prutok = 0.0;
    okruh->m_dPrutok = prutok;
    return prutok;
}
