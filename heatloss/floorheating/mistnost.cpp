/*
 * Turns one row of the rooms table into the state of a room object and owns the circuits and
 * heaters hung on it. The row's floor-heating flag and its name decide whether it becomes a plain
 * room, a heater, a floor-heated room or a further circuit, and the returned code tells the caller
 * which. A floor-heating row leaves exactly one circuit, made current through m_nOkruh. Circuits
 * and heaters are raw pointers deleted here, so one handed to another room must first leave its
 * list.
 */
#include "heatloss/floorheating/mistnost.h"

#include "heatloss/core/app.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/core/telesa.h"

CMistPodlahVytap::~CMistPodlahVytap()
{
    for (int i = m_aOkruhy.GetSize() - 1; i >= 0; --i)
        delete m_aOkruhy[i];
    m_aOkruhy.RemoveAll();
    // The room keeps its heaters; one moved to another room has left this list.
    for (int i = m_aTelesa.GetSize() - 1; i >= 0; --i)
        delete m_aTelesa[i];
    m_aTelesa.RemoveAll();
}

CTopnyOkruh* CMistPodlahVytap::AktualniOkruh() const
{
    // A room without circuits also ends here, so callers have to expect null.
    if (m_nOkruh < 0 || m_nOkruh >= m_aOkruhy.GetSize())
        return nullptr;
    return m_aOkruhy[m_nOkruh];
}

bool CMistPodlahVytap::MaMoznyNavrh() const
{
    if (!m_bPodlahovka)
        return true;
    for (int i = 0; i < m_aOkruhy.GetSize(); ++i) {
        const CTopnyOkruh& o = *m_aOkruhy[i];
        // A circuit without a positive spacing, NaN included, counts as not designed yet and
        // cannot fail the room.
        if (!(o.m_dRoztec > 0.0))
            continue;
        // Written so that a NaN fails as well.
        if (!(o.m_dThetaR < o.m_dThetaV) || !(o.m_dSigma > 0.0) || !(o.m_dPrutok > 0.0))
            return false;
    }
    return true;
}

double CMistPodlahVytap::CtiCislo(const TabulkaMistnosti& tabulka, int zaznam, int i, double d)
{
    // Hodnota numbers fields from 1, while i starts at 0.
    return CtiCisloPole(tabulka.Hodnota(zaznam, i + 1), d);
}

// The head fields are read before the kind of row is known, so even a heater row overwrites this
// object's number, name and loss.
int CMistPodlahVytap::NactiZaznam(const TabulkaMistnosti& t, int z)
{
    auto pole = [&](int n) -> const CString& { return t.Hodnota(z, n); };
    auto cislo = [&](int n, double d) { return CtiCisloPole(pole(n), d); };
    const TNastaveniPodlahovky& nastaveni = theApp.NastaveniPodlahovky;

    m_strCislo = pole(TM_CISLO);
    m_strNazev = pole(TM_NAZEV);
    m_dZtrata = cislo(TM_ZTRATA, 0.0);
    m_dZOkruhu = cislo(TM_VYKON, 0.0);
    m_dTi = cislo(TM_TI, 20.0);
    m_nPocetOkruhu = CtiCelePole(pole(TM_POCET));
    if (m_nPocetOkruhu == 0)
        m_nPocetOkruhu = 1;
    const bool maNazev = !m_strNazev.IsEmpty();

    // Upper-cased on a copy: the case of the flag doesn't matter and the table keeps its text.
    CString podlahovka = pole(TM_PODLAHOVKA);
    podlahovka.MakeUpper();
    if (podlahovka != TM_ANO) {
        if (maNazev) {
            m_bPodlahovka = 0;
            return ZAZNAM_MISTNOST;
        }
        // Earlier heaters go first, so the list then holds just the one of this row.
        for (int i = m_aTelesa.GetSize() - 1; i >= 0; --i)
            delete m_aTelesa[i];
        m_aTelesa.RemoveAll();
        COtopneTeleso* teleso = new COtopneTeleso;
        m_aTelesa.Add(teleso);
        // The same columns now get a heater's meaning: TM_VYKON fills m_dKryto and TM_POCET fills
        // m_nClanky.
        teleso->m_strCisloMistnosti = pole(TM_CISLO);
        teleso->m_dTi = cislo(TM_TI, 20.0);
        teleso->m_dZtrata = cislo(TM_ZTRATA, 0.0);
        teleso->m_dKryto = cislo(TM_VYKON, 0.0);
        teleso->m_strTyp = pole(TM_TEXT);
        teleso->m_strKod = pole(TM_TYP);
        teleso->m_nClanky = CtiCelePole(pole(TM_POCET));
        teleso->m_dFiCelkovy = cislo(TM_FI, 1.0);
        teleso->m_dFiX = cislo(TM_FI_X, 1.0);
        teleso->m_dFiO = cislo(TM_FI_O, 1.0);
        teleso->m_dFiP = cislo(TM_FI_P, 1.0);
        teleso->m_dFiT = cislo(TM_FI_T, 1.0);
        return ZAZNAM_TELESO;
    }

    m_bPodlahovka = 1;
    m_nSoustava = CtiCelePole(pole(TM_DRUH_KONSTRUKCE));
    // Settled before the parameters are read, because CtiParametryKonstrukce is given the kind.
    if (m_nSoustava == 0)
        m_nSoustava = 1;

    // Indexed directly by TM_ field number, hence the extra element; an entry that isn't filled
    // stays 0.
    double k[TM_POCET_POLI + 1] = {};
    CtiParametryKonstrukce(t, z, m_nSoustava, k);
    m_dOstatniTrubky = k[TM_DELKA_JINYCH];
    m_dRLambdaB = k[TM_R_B];
    m_dRLambdaU = k[TM_R_U];
    m_dRLambdaIz = k[TM_R_IZ];
    m_dRLambdaStrop = k[TM_R_STROP];
    m_dRLambdaOmitka = k[TM_R_OMITKA];
    m_dRAlfaStrop = k[TM_R_ALFA_STROP];
    m_dAZ = k[TM_A_Z];
    m_dLambdaU = m_dLambdaUProPrutok = k[TM_LAMBDA_U];
    m_dSu = k[TM_S_U];
    m_dSiz = k[TM_S_IZ];
    m_dSh = k[TM_S_H];
    m_dSl = k[TM_S_L];
    m_dLambdaIz = k[TM_LAMBDA_IZ];
    // For kind S the fields of the other branch aren't assigned and keep their earlier values.
    if (m_nSoustava == KONSTRUKCE_S) {
        m_dSuchyParametr = 0.1;
    } else {
        m_dLambdaW = k[TM_LAMBDA_W];
        m_dPsi = k[TM_PSI];
        m_bVyztuhy = m_dPsi > 0.0;
        m_dLT = k[TM_L_T];
        m_dSWL = k[TM_S_WL];
        m_dLambdaWL = k[TM_LAMBDA_WL];
    }
    m_nOkruh = 0;

    for (int i = m_aOkruhy.GetSize() - 1; i >= 0; --i)
        delete m_aOkruhy[i];
    m_aOkruhy.RemoveAll();
    CTopnyOkruh* okruh = new CTopnyOkruh;
    m_aOkruhy.Add(okruh);
    okruh->m_dMezniVykon = 0.0;
    okruh->m_strOznaceni = m_strCislo;
    okruh->m_dPlochaOkrajova = cislo(TM_OKRAJOVA_PLOCHA, 0.0);
    okruh->m_dPlochaPobytova = cislo(TM_POBYTOVA_PLOCHA, 0.0);
    okruh->m_dPlocha = okruh->m_dPlochaOkrajova + okruh->m_dPlochaPobytova;
    m_dPlocha = cislo(TM_PLOCHA, 0.0);
    okruh->m_dZtrata = m_dZtrata;
    // The circuit divides by its own two areas, the room by TM_PLOCHA, so the fluxes can differ:
    // 1200 W less 200 W gives 50 W/m² over 16 + 4 m², but 40 W/m² over 25 m². A zero area gives 0
    // instead of a division by zero.
    okruh->m_dHustotaToku = okruh->m_dPlocha > 0.0 ? (m_dZtrata - m_dZOkruhu) / okruh->m_dPlocha : 0.0;
    m_dPozadovaneQ = m_dPlocha > 0.0 ? (m_dZtrata - m_dZOkruhu) / m_dPlocha : 0.0;

    okruh->m_dThetaV = cislo(TM_TEPLOTA_PRIVODU, nastaveni.m_dTeplotaPrivodu);
    okruh->m_dThetaR = cislo(TM_TEPLOTA_ZPATECKY, nastaveni.m_dTeplotaZpatecky);
    // The fallback needs both temperatures read above: 45 and 35 give 10.
    okruh->m_dSigma = cislo(TM_SPAD, okruh->m_dThetaV - okruh->m_dThetaR);
    okruh->m_dDeltaThetaH = -1.0;
    okruh->m_dRoztec = cislo(TM_ROZTEC, 0.0);
    // A space below that is colder than freezing is read as written.
    okruh->m_dThetaU = CtiTeplotuPod(pole(TM_TEPLOTA_POD));
    okruh->m_dPrutok = cislo(TM_HMOTNOSTNI_TOK, 0.0);
    okruh->m_dTFm = cislo(TM_TEPLOTA_PODLAHY, 0.0);
    okruh->SpoctiTFmax(m_dTi);
    okruh->SpoctiTFm(m_dTi);
    okruh->m_dDelkaPripojky = cislo(TM_DELKA_PRIPOJKY, 0.0);
    okruh->m_dDelkaTrubky = cislo(TM_DELKA_TRUBKY, 0.0);

    okruh->m_pTrubka->m_strTyp = pole(TM_TYP);
    // A circuit of kind S keeps an empty type; the others take the pipe of the settings.
    if (okruh->m_pTrubka->m_strTyp.IsEmpty() && m_nSoustava != KONSTRUKCE_S)
        okruh->m_pTrubka->m_strTyp = nastaveni.m_strTypTrubky;
    okruh->m_strPopis = pole(TM_TEXT);
    // An unnamed row has filled this object just as fully, so only the code marks it as a circuit.
    return maNazev ? ZAZNAM_PODLAHOVKA : ZAZNAM_OKRUH;
}
