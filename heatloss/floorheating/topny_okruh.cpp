/*
 * Finds a pipe in its catalogue and computes the temperatures, limit output and pipe length of a
 * heating circuit. The pipe's type code is checked before it becomes part of a file name, and only
 * then is the catalogue searched. The circuit's methods work on its members without checking each
 * other's results, so the caller sets area, spacing, flux and temperatures first. Supply and
 * return temperatures are also shared with the global settings, which one method can write and
 * another reads.
 */
#include "heatloss/floorheating/topny_okruh.h"

#include <cmath>
#include <cstdlib>

#include "heatloss/core/app.h"
#include "heatloss/core/helpers.h"
#include "heatloss/floorheating/csn_en_1264.h"
#include "heatloss/floorheating/katalog.h"
#include "heatloss/floorheating/nastaveni.h"

bool CTopnaTrubka::PlatnyTyp(const CString& typ)
{
    if (typ.GetLength() != 8)
        return false;
    // Testing each character keeps separators and dots out of the file name that is later built
    // from the code.
    for (int i = 0; i < 8; ++i) {
        if (typ[i] < '0' || typ[i] > '9')
            return false;
    }
    CString tabulka;
    tabulka.Format("IQD_%s", (LPCTSTR)typ.Left(5));
    return PovolenaTabulka(tabulka) != FALSE;
}

CString CTopnaTrubka::CestaTabulky(const CString& typ)
{
    CString cesta;
    cesta.Format("%s/Iqd_%s.dbf", (LPCTSTR)NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathData"),
                 (LPCTSTR)typ.Left(5));
    return cesta;
}

int CTopnaTrubka::Nacti(const CString& typ)
{
    // The defaults come before the check, so a refused code still leaves conductivities to compute
    // with. d_a and s_R are not reset, so whether a pipe was loaded is told by m_bNactena and not
    // by them.
    m_strTyp = typ;
    m_dLambdaR = 0.15;
    m_dLambdaM = 0.15;
    m_dDm = m_dDa;
    m_nKod = atoi(typ);
    m_bNactena = false;
    // The code comes from the rooms table: only a code of an allowed
    // catalogue names a file to open.
    if (!PlatnyTyp(typ))
        return 1;

    // Numbers are compared, not texts, so the code ending "007" matches a catalogue entry 7.
    const int hledane = atoi(typ.Right(3));
    bool nalezena = false;
    const int vysledek = ProjdiKatalog(CestaTabulky(typ), [&](const DbfLayout& zaznam) {
        if (atoi(zaznam.value[KATALOG_CISLO]) != hledane)
            return true;
        m_dDa = CtiCisloKatalogu(zaznam.value[KATALOG_DA]);
        m_dDm = CtiCisloKatalogu(zaznam.value[KATALOG_DM]);
        m_dLambdaR = CtiCisloKatalogu(zaznam.value[KATALOG_LAMBDA_R]);
        m_dLambdaM = CtiCisloKatalogu(zaznam.value[KATALOG_LAMBDA_M]);
        m_dSr = CtiCisloKatalogu(zaznam.value[KATALOG_SR]);
        nalezena = true;
        return false;
    });
    // The comparison turns away zero, negative and NaN diameters, isfinite an infinite one.
    m_bNactena = nalezena && m_dDa > 0.0 && std::isfinite(m_dDa);
    return vysledek;
}

CString CTopnaTrubka::TextRozmeru() const
{
    CString text;
    // One decimal is printed, so ".0" can only end a number: "16.0*2.0" becomes "16*2", while
    // "16.2*1.8" stays.
    text.Format("%.1f*%.1f", m_dDa * 1000.0, m_dSr * 1000.0);
    for (int i = text.Find(".0", 1); i > 0; i = text.Find(".0", 1))
        text.Delete(i, 2);
    return text;
}

CTopnyOkruh::CTopnyOkruh() : m_pTrubka(new CTopnaTrubka) {}

CTopnyOkruh::~CTopnyOkruh()
{
    delete m_pTrubka;
}

void CTopnyOkruh::SpoctiTFmax(double ti)
{
    m_dTFmax = std::fabs(m_dPlochaOkrajova) == 0.0 ? ti + 9.0 : ti + 15.0;
    if (m_dTFmax > 35.0)
        m_dTFmax = 35.0;
}

void CTopnyOkruh::SpoctiTFm(double ti)
{
    // A negative flux (a room its heaters overheat) has no floor temperature
    // above the room's.
    if (!(m_dHustotaToku > 0.0)) {
        m_dTFm = ti;
        return;
    }
    m_dTFm = ti + std::pow(m_dHustotaToku / 8.92, 1.0 / 1.1);
}

// Needs m_dTFmax, so SpoctiTFmax has to run before it for the same room temperature.
void CTopnyOkruh::SpoctiMezniVykon(double ti)
{
    m_dMezniVykon = CCSN_EN_1264::MezniHustotaToku(ti, m_dTFmax) * m_dPlocha;
}

void CTopnyOkruh::SpoctiDelku()
{
    const double t = m_dRoztec;
    if (t <= 0.0) {
        m_dDelkaTrubky = 0.0;
        return;
    }
    const double l = m_dPlocha / t;
    const double n = std::floor(l);
    // The constant just below one half keeps whole and half metres as they are. An area of 10 with
    // spacing 0.3 gives 33.33 and so 33.5; exactly 33 stays 33.
    m_dDelkaTrubky = n + 0.5 * std::floor(2.0 * (l - n + 0.49999999999999));
}

void CTopnyOkruh::SpoctiTeploty(double ti, int zapsat)
{
    if (!(m_dDeltaThetaH > 0.0) || !std::isfinite(m_dSigma))
        return;
    // With sigma 10 and a mean excess of 20 the ratio is 0.5 and the return lies 10 / 0.6487 =
    // 15.4 above the room. expm1 keeps its precision when the ratio is small.
    const double pomer = m_dSigma / m_dDeltaThetaH;
    // σ → 0: the mean of the medium is its supply, ΔθH above the room.
    const double nad = pomer == 0.0 ? m_dDeltaThetaH : m_dSigma / std::expm1(pomer);
    m_dThetaR = ti + nad;
    m_dThetaV = m_dThetaR + m_dSigma;
    // This changes the settings for the whole program, and NastavSigma of any circuit starts from
    // them afterwards.
    if (zapsat) {
        theApp.NastaveniPodlahovky.m_dTeplotaPrivodu = m_dThetaV;
        theApp.NastaveniPodlahovky.m_dTeplotaZpatecky = m_dThetaR;
    }
}

void CTopnyOkruh::NastavSigma(double sigma)
{
    m_dSigma = sigma;
    m_dThetaV = theApp.NastaveniPodlahovky.m_dTeplotaPrivodu;
    m_dThetaR = m_dThetaV - sigma;
}
