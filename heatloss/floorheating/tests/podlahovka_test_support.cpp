/*
 * Prepares what the floor-heating tests run on: the global settings, spacing sets, a pipe
 * catalogue file and rooms in memory. SetUp and TearDown reset the same theApp settings that
 * SadyRozteci changes and Mistnost reads for the circuit's temperatures, so a test must change
 * those temperatures before it builds its room. VytvorKatalog works through the table library's
 * global layout dbf_a and overwrites what was there.
 */
#include "podlahovka_test_support.h"

#include <cstdio>

#include "dbf/dbf.h"
#include "heatloss/core/app.h"
#include "heatloss/floorheating/nastaveni.h"

namespace podlahovka_test {

void Nastaveni::SetUp()
{
    // The sets are raw pointers made with new, so they go to UvolniSadyRozteci before the
    // assignment replaces the array that holds them.
    UvolniSadyRozteci(theApp.NastaveniPodlahovky.m_aSadyRozteci);
    theApp.NastaveniPodlahovky = TNastaveniPodlahovky();
    theApp.m_bKontrolaMezi = 1;
}

void Nastaveni::TearDown()
{
    UvolniSadyRozteci(theApp.NastaveniPodlahovky.m_aSadyRozteci);
    theApp.NastaveniPodlahovky = TNastaveniPodlahovky();
    theApp.m_bKontrolaMezi = 0;
}

void Nastaveni::SadyRozteci(const std::vector<std::vector<double>>& sady)
{
    UvolniSadyRozteci(theApp.NastaveniPodlahovky.m_aSadyRozteci);
    for (const auto& hodnoty : sady) {
        CRoztece* sada = new CRoztece;
        // Clears whatever the constructor may have put in, so the set holds just the given values.
        sada->m_aHodnoty.RemoveAll();
        for (double t : hodnoty)
            sada->m_aHodnoty.Add(t);
        theApp.NastaveniPodlahovky.m_aSadyRozteci.Add(sada);
    }
}

void VytvorKatalog(const std::string& cesta, const std::vector<RadekKatalogu>& radky, int uvedeno)
{
    DbfLayout& a = dbf_a;
    a = DbfLayout{};
    a.field_count = 17;
    a.record_count = uvedeno < 0 ? (int)radky.size() : uvedeno;
    int delka = 1;
    for (int i = 1; i <= 17; ++i) {
        std::snprintf(a.field_name[i], sizeof a.field_name[i], "F%02d", i);
        const bool text = i >= 3 && i <= 12;
        a.field_type[i] = text ? 'C' : 'N';
        a.field_length[i] = i <= 2 ? 4 : text ? 20 : 10;
        a.field_decimals[i] = i <= 2 || text ? 0 : 5;
        // Offsets leave out the one byte delka starts with: field 1 is at 0, field 3 at 8, field
        // 13 at 208. The whole record is 1 + 8 + 200 + 50 = 259 bytes.
        a.field_offset[i] = delka - 1;
        delka += a.field_length[i];
    }
    a.record_length = delka;
    FILE* f = std::fopen(cesta.c_str(), "wb");
    // ASSERT returns from this helper only; the calling test runs on without the file.
    ASSERT_NE(nullptr, f) << cesta;
    dbf_write_header(f);
    std::vector<char> veta(delka + 1);
    for (const RadekKatalogu& r : radky) {
        // Empties the previous row's texts, and also fields 5 to 12, which no row fills.
        for (int i = 1; i <= 17; ++i)
            a.value[i][0] = '\0';
        const std::pair<int, const std::string*> pole[] = {{1, &r.cislo},    {2, &r.nabizena}, {3, &r.rozmer},
                                                           {4, &r.material}, {13, &r.da},      {14, &r.dm},
                                                           {15, &r.lambdaR}, {16, &r.lambdaM}, {17, &r.sr}};
        for (const auto& [i, text] : pole)
            std::snprintf(a.value[i], sizeof a.value[i], "%s", text->c_str());
        dbf_format_record(veta.data());
        std::fwrite(veta.data(), 1, delka, f);
    }
    std::fclose(f);
}

std::unique_ptr<CMistPodlahVytap> Mistnost(int druh, double plocha, double q, double okrajova)
{
    auto m = std::make_unique<CMistPodlahVytap>();
    m->m_bPodlahovka = 1;
    m->m_strCislo = "101";
    m->m_nSoustava = druh;
    m->m_dTi = 20.0;
    m->m_dPlocha = plocha + okrajova;
    const bool s = druh == 4;
    m->m_dRLambdaB = 0.01;
    m->m_dRLambdaU = s ? 0.02 : 0.035;
    m->m_dRLambdaIz = s ? 0.37 : 0.55;
    m->m_dRLambdaStrop = 0.25;
    m->m_dRLambdaOmitka = 0.01;
    m->m_dRAlfaStrop = 0.17;
    m->m_dSu = druh == 2 ? 3.0 : s ? 20.0 : 42.0;
    m->m_dLambdaU = m->m_dLambdaUProPrutok = druh == 2 || s ? 0.15 : 1.2;
    m->m_dSiz = 22.0;
    m->m_dLambdaIz = druh == 2 ? 0.15 : 0.054;
    m->m_dLambdaW = 50.0;
    m->m_dLT = 0.8;
    m->m_dAZ = 1.0;

    CTopnyOkruh* o = new CTopnyOkruh;
    o->m_strOznaceni = m->m_strCislo;
    o->m_dPlochaPobytova = plocha;
    o->m_dPlochaOkrajova = okrajova;
    o->m_dPlocha = plocha + okrajova;
    o->m_dHustotaToku = q;
    // For example, 60 W/m² over 20 m² gives 1200 W.
    o->m_dZtrata = q * (plocha + okrajova);
    o->m_dThetaV = theApp.NastaveniPodlahovky.m_dTeplotaPrivodu;
    o->m_dThetaR = theApp.NastaveniPodlahovky.m_dTeplotaZpatecky;
    o->m_dSigma = o->m_dThetaV - o->m_dThetaR;
    o->m_dThetaU = 5.0;
    CTopnaTrubka* p = o->m_pTrubka;
    p->m_strTyp = "10001001";
    p->m_dDa = p->m_dDm = 0.016;
    p->m_dSr = 0.002;
    p->m_dLambdaR = p->m_dLambdaM = 0.35;
    p->m_bNactena = true;
    m->m_aOkruhy.Add(o);
    return m;
}

std::unique_ptr<CMistPodlahVytap> NactenaMistnost(int druh)
{
    auto m = Mistnost(druh, 20.0, 60.0);
    // Counted once the circuit is in the array; circuits a test adds later need the count set
    // again.
    m->m_nPocetOkruhu = m->m_aOkruhy.GetSize();
    return m;
}

}  // namespace podlahovka_test
