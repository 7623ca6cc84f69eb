#include "heatloss/core/telesa.h"

#include "heatloss/core/app.h"
#include "heatloss/core/job_context.h"

CObject* COtopneTeleso::CreateObject()
{
    return new COtopneTeleso;
}

COtopneTeleso::COtopneTeleso() : m_dPrivod(theApp.m_dVychoziPrivod), m_dVratka(theApp.m_dVychoziVratka) {}

COtopneTeleso& COtopneTeleso::operator=(const COtopneTeleso& jine)
{
    if (this == &jine)
        return *this;
    const double exponent = m_dVlastniExponent;
    m_strCisloMistnosti = jine.m_strCisloMistnosti;
    m_strKod = jine.m_strKod;
    m_nRezerva = jine.m_nRezerva;
    m_nDruh = jine.m_nDruh;
    m_nPripojeni = jine.m_nPripojeni;
    m_nUmisteni = jine.m_nUmisteni;
    m_nZakryti = jine.m_nZakryti;
    m_nClanky = jine.m_nClanky;
    m_dPrivod = jine.m_dPrivod;
    m_dVratka = jine.m_dVratka;
    m_dTi = jine.m_dTi;
    m_dFiNosna = jine.m_dFiNosna;
    m_dFiClanky = jine.m_dFiClanky;
    m_dFiX = jine.m_dFiX;
    m_dFiHmotnost = jine.m_dFiHmotnost;
    m_dFiT = jine.m_dFiT;
    m_dFiP = jine.m_dFiP;
    m_dFiO = jine.m_dFiO;
    m_strTyp = jine.m_strTyp;
    m_dZtrata = jine.m_dZtrata;
    m_dKryto = jine.m_dKryto;
    m_dFiCelkovy = jine.m_dFiCelkovy;
    m_dVlastniExponent = exponent;
    return *this;
}

CString CNavrhTeles::CestaSouboruMistnosti()
{
    return ::CestaSouboruMistnosti();
}

CString CNavrhTeles::NactiRadekIni(CString cesta, int n)
{
    return ::NactiRadekIni(cesta, n);
}

CString CNavrhTeles::NactiRadekTpPud(CString nazev, int n)
{
    return ::NactiRadekTpPud(nazev, n);
}
