// The dry floor-heating system (construction kind S): the pipes lie in
// heat-conducting plates, so each room is designed with a fin model of the
// plate at a fixed spacing of 0.15 m instead of the EN 1264 characteristic.
#include <cmath>

#include "heatloss/core/app.h"
#include "heatloss/floorheating/dialogy_podlahovky.h"
#include "heatloss/floorheating/resource_podlahovka.h"

namespace {

// The reciprocal of the plate's conductivity times its thickness [1/(W/K)].
constexpr double DESKA = 14.14710605261292;
// Half of the 0.15 m spacing [m], the length of the fin in SuchyParametry. It has to change
// together with m_dRoztecSuchy set there.
constexpr double POLOVINA_DESKY = 0.075;
constexpr double TEPLO_VODY = 4176.0;

// Null for a room without circuits, so the callers test the result before they write a design into
// it.
CTopnyOkruh* Okruh0(CMistPodlahVytap& m)
{
    return m.m_aOkruhy.GetSize() > 0 ? m.m_aOkruhy[0] : nullptr;
}

}  // namespace

// Rounded up to the next half, a fraction below about 1e-14 counting as whole.
double DelkaSuchehoOkruhu(double x)
{
    // A length of 66.667 has the fraction 0.667; adding almost a half and doubling gives 2.33,
    // whose floor of 2 adds two halves: 67.0. A fraction of exactly 0.5 stays just under 2 and
    // adds one half.
    const double cela = std::floor(x);
    return cela + 0.5 * std::floor(2.0 * (x - cela + 0.49999999999999));
}

// With `sigma` false it tests the conductivity that SuchyParametry divides by, so it has to run
// first. With `sigma` true it tests nothing: the caller has already found the spread unusable, and
// the call reports that and returns false.
bool CNavrhPodlahovky::SuchyLzeSpocitat(int i, bool sigma)
{
    CMistPodlahVytap& m = *Podlahove()[i];
    CString text;
    if (!sigma && m.m_dLambdaU == 0.0)
        text.Format("Room %s (%s): the thermal conductivity of the layer above the plates is 0.\nThe dry system of "
                    "the room cannot be designed.",
                    (LPCTSTR)m.m_strCislo, (LPCTSTR)m.m_strNazev);
    else if (sigma)
        text.Format("Room %s (%s): the return temperature does not stay below the supply temperature.\nThe dry "
                    "system of the room cannot be designed.",
                    (LPCTSTR)m.m_strCislo, (LPCTSTR)m.m_strNazev);
    else
        return true;
    MessageBox(text, "Hyko - error", MB_OK | MB_ICONSTOP);
    return false;
}

// Leaves the room's coefficients in members that SuchyRozhodujici and SuchyOkruh read, so it must
// run for the same room before either of them.
void CNavrhPodlahovky::SuchyParametry(int i)
{
    const CMistPodlahVytap& m = *Podlahove()[i];
    m_dAlfa = 10.0;
    m_dRoztecSuchy = 0.15;
    m_dPovoleni = 8.0;
    // The layer's thickness is in millimetres, hence the 0.001; the resistances above the plate
    // add up before the reciprocal is taken.
    m_dKo = 1.0 / (m.m_dSu * 0.001 / m.m_dLambdaU + m.m_dRLambdaB + 0.1);
    m_dKu = 1.0 / (m.m_dRLambdaOmitka + m.m_dRLambdaStrop + m.m_dRLambdaIz + 1.0 / 6.0);
    m_dM = std::sqrt(2.0 * (m_dKo + m_dKu) * DESKA);
    // Fin efficiency of half a plate: K_o = 5 and K_u = 1 give m of about 13.03 and tanh(0.977) /
    // 0.977, about 0.77.
    m_dE = std::tanh(POLOVINA_DESKY * m_dM) / (POLOVINA_DESKY * m_dM);
}

// Finds the mean water temperature that delivers the required flux and writes supply and return
// 2.5 K either side of it into the shared settings. SuchyOkruh then takes that supply for the
// other circuits, so this has to run before them.
void CNavrhPodlahovky::SuchyRozhodujici(int i)
{
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    CMistPodlahVytap& m = *Podlahove()[i];
    CTopnyOkruh* o = Okruh0(m);
    if (!o)
        return;
    const double tF = m.m_dPozadovaneQ / m_dAlfa + m.m_dTi;
    // The coefficient m_dAlfa cancels out, leaving θi + q / (E · K_o): 50 W/m² at 20 °C with E =
    // 0.77 and K_o = 5 gives about 33 °C, so 35.5 and 30.5 °C.
    const double tM = m.m_dTi + (tF - m.m_dTi) / (m_dE * m_dKo / m_dAlfa);
    n.m_dTeplotaZpatecky = tM - 2.5;
    n.m_dTeplotaPrivodu = tM + 2.5;
    o->m_dRoztec = m_dRoztecSuchy;
    o->m_dThetaR = n.m_dTeplotaZpatecky;
    o->m_dThetaV = n.m_dTeplotaPrivodu;
    o->m_dTFm = tF;
    o->m_dSigma = 5.0;
    o->m_dDeltaThetaH = 0.0;
    o->m_dTFmax = m.m_dTi + m_dPovoleni;
    o->m_dDelkaTrubky = DelkaSuchehoOkruhu(m.m_dPlocha / m_dRoztecSuchy);
    // The factor is 1 / (4176 · 5), the flow formula of SuchyOkruh with the spread fixed at 5 K;
    // the result is in kg/s.
    o->m_dPrutok = m.m_dPozadovaneQ * m.m_dPlocha * 4.789272030651341e-05;
}

// The supply is common to the rooms, so a room's demand is met through its return temperature
// alone.
void CNavrhPodlahovky::SuchyOkruh(int i)
{
    const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    CMistPodlahVytap& m = *Podlahove()[i];
    CTopnyOkruh* o = Okruh0(m);
    if (!o)
        return;
    double tF = m.m_dPozadovaneQ / m_dAlfa + m.m_dTi;
    const double tM = m.m_dTi + (tF - m.m_dTi) / (m_dE * m_dKo / m_dAlfa);
    double tR = 2.0 * tM - n.m_dTeplotaPrivodu;
    double q = m.m_dPozadovaneQ;
    // The return may not fall below its least excess over the room. With supply 35.5, room 20,
    // excess 5 and a needed mean of 28, the return of 20.5 is raised to 25; the mean becomes 30.25
    // and the flux rises from about 31 to 39 W/m², so tF and q are worked out again.
    if (tR < m.m_dTi + n.m_dRozdilZpatecky) {
        tR = m.m_dTi + n.m_dRozdilZpatecky;
        tF = m.m_dTi + ((n.m_dTeplotaPrivodu + tR) / 2.0 - m.m_dTi) * m_dE * m_dKo / m_dAlfa;
        q = (tF - m.m_dTi) * m_dAlfa;
    }
    const double sigma = n.m_dTeplotaPrivodu - tR;
    o->m_dRoztec = m_dRoztecSuchy;
    o->m_dThetaR = tR;
    o->m_dThetaV = n.m_dTeplotaPrivodu;
    o->m_dSigma = sigma;
    o->m_dTFm = tF;
    o->m_dDeltaThetaH = q;
    o->m_dTFmax = m.m_dTi + m_dPovoleni;
    o->m_dDelkaTrubky = DelkaSuchehoOkruhu(m.m_dPlocha / m_dRoztecSuchy);
    // A raised return can reach or pass the supply; the flow is then 0 instead of a division by
    // zero or a negative figure, and SuchyOkruhy reports the room.
    o->m_dPrutok = sigma > 0.0 ? q * m.m_dPlocha / (TEPLO_VODY * sigma) : 0.0;
    // A surplus is stored as a negative number: 394 W against a loss of 308 W gives −86.
    if (q * m.m_dPlocha > m.m_dZtrata)
        o->m_dNepokryto = m.m_dZtrata - q * m.m_dPlocha;
}

void CNavrhPodlahovky::SuchyKontrolaPrutoku(int i)
{
    const TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    CMistPodlahVytap& m = *Podlahove()[i];
    const CTopnyOkruh* o = Okruh0(m);
    if (!o)
        return;
    // From kg/s to litres a minute, a kilogram of water counted as a litre. A flow equal to a
    // limit passes, and the design itself is not changed here.
    const double f = o->m_dPrutok * 60.0;
    CString text;
    if (f < n.m_dMinPrutok * 60.0)
        text.Format("Průtok v místnosti<%s - %s> je %0.2f [l/min]. Nastavený nejnižší průtok je %0.2f[l/min]",
                    (LPCTSTR)m.m_strNazev, (LPCTSTR)m.m_strCislo, f, n.m_dMinPrutok * 60.0);
    else if (f > n.m_dMaxPrutok * 60.0)
        text.Format("Průtok v místnosti %s <%s> je %0.2f [l/min]. Nastavený nejvyšší průtok je %0.2f[l/min] ",
                    (LPCTSTR)m.m_strNazev, (LPCTSTR)m.m_strCislo, f, n.m_dMaxPrutok * 60.0);
    else
        return;
    AfxMessageBox(text);
}

void CNavrhPodlahovky::OnSuchySystem()
{
    auto& mistnosti = Podlahove();
    double nejvetsi = 0.0;
    int rozhodujici = -1, poradi = -1, cislo = 0;
    for (int r = 0; r < (int)mistnosti.size(); ++r)
        for (int i = 0; i < mistnosti[r]->m_aOkruhy.GetSize(); ++i, ++cislo)
            if (mistnosti[r]->m_aOkruhy[i]->m_dHustotaToku > nejvetsi) {
                nejvetsi = mistnosti[r]->m_aOkruhy[i]->m_dHustotaToku;
                rozhodujici = r;
                m_nRozhodujiciOkruh = i;
                poradi = cislo;
            }
    if (rozhodujici < 0) {
        MessageBox("No circuit has a heat flux above zero:\nthe dry system has no decisive room to be designed "
                   "from.",
                   "Hyko - error", MB_OK | MB_ICONSTOP);
        return;
    }
    // Checked before SuchyRozhodujici overwrites the temperatures in the settings, so a refusal
    // leaves those as they were.
    if (!SuchyLzeSpocitat(rozhodujici, false))
        return;
    // The manual changes show the decisive room's row.
    m_nRozhodujiciMistnost = rozhodujici;
    const int rozhodujiciOkruh = m_nRozhodujiciOkruh;
    SuchyParametry(rozhodujici);
    // Has to follow SuchyParametry, which resets the coefficient to 10. The 7.5 changes just the
    // decisive circuit's floor temperature: 60 W/m² at 20 °C gives 28 instead of 26.
    m_dAlfa *= 0.75;
    SuchyRozhodujici(rozhodujici);
    m_nRozhodujiciOkruh = rozhodujiciOkruh;
    SuchyOkruhy(poradi);
}

void CNavrhPodlahovky::SuchyPrepocet()
{
    // Numbering starts at 0, so −1 skips nothing and the decisive circuit is recomputed too, from
    // the supply temperature now in the settings.
    SuchyOkruhy(-1);
}

// Recomputes every circuit but the `vynechany`-th (counted over all rooms; -1:
// none) with the decisive circuit's parameters; which circuit is decisive stays.
void CNavrhPodlahovky::SuchyOkruhy(int vynechany)
{
    auto& mistnosti = Podlahove();
    const int rozhodujiciOkruh = m_nRozhodujiciOkruh;
    int cislo = 0;
    for (int r = 0; r < (int)mistnosti.size(); ++r)
        for (int i = 0; i < mistnosti[r]->m_aOkruhy.GetSize(); ++i, ++cislo) {
            if (cislo == vynechany)
                continue;
            // The member serves as the index of the circuit in hand during the loop; the saved
            // value is put back before the grid is refreshed.
            m_nRozhodujiciOkruh = i;
            if (!SuchyLzeSpocitat(r, false))
                continue;
            SuchyParametry(r);
            SuchyOkruh(r);
            // Written as a negation so that a NaN spread is refused as well. Element 0 exists,
            // because the inner loop runs only for a room with circuits.
            if (!(mistnosti[r]->m_aOkruhy[0]->m_dSigma > 0.0)) {
                SuchyLzeSpocitat(r, true);
                continue;
            }
            SuchyKontrolaPrutoku(r);
        }
    m_nRozhodujiciOkruh = rozhodujiciOkruh;
    ObnovMrizku();
    GetDlgItem(IDC_NP_VYKRES)->ShowWindow(SW_SHOW);
    m_nStav = 15;
}
