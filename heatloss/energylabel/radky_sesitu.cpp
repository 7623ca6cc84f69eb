// The rows of the label's workbook.
#include "heatloss/energylabel/radky_sesitu.h"

const std::vector<RadekSesituStitku>& RadkySesituStitku()
{
    static const std::vector<RadekSesituStitku> radky = [] {
        std::vector<RadekSesituStitku> r(STITEK_RADKU_SESITU);
        auto popis = [&](int i, const char* p) { r[i].druh = DruhRadku::Popis, r[i].popis = p; };
        auto text = [&](int i, const char* p, CString TUdajeStitku::*m) {
            r[i].druh = DruhRadku::Text, r[i].popis = p, r[i].text = m;
        };
        auto cislo = [&](int i, const char* p, double TUdajeStitku::*m) {
            r[i].druh = DruhRadku::Cislo, r[i].popis = p, r[i].cislo = m;
        };
        popis(0, "Identifikace stavby");
        text(1, "Druh stavby", &TUdajeStitku::m_strDruhStavby);
        text(2, "Druh stavby text", &TUdajeStitku::m_strDruhStavbyText);
        text(3, "Provozovatel", &TUdajeStitku::m_strProvozovatel);
        text(4, "Provozovatel adresa", &TUdajeStitku::m_strProvozovatelAdresa);
        text(5, "Provozovatel telefon", &TUdajeStitku::m_strProvozovatelTelefon);
        text(6, "Provozovatel email", &TUdajeStitku::m_strProvozovatelEmail);
        text(7, "Katastrální území", &TUdajeStitku::m_strUzemi);
        text(8, "Katastrální číslo", &TUdajeStitku::m_strCisloParcely);
        text(9, "Vlastník", &TUdajeStitku::m_strVlastnik);
        text(10, "Vlastník adresa", &TUdajeStitku::m_strVlastnikAdresa);
        text(11, "Vlastník telefon", &TUdajeStitku::m_strVlastnikTelefon);
        text(12, "Vlastník email", &TUdajeStitku::m_strVlastnikEmail);
        popis(13, "....");
        popis(14, "Charakteristika");
        cislo(15, "Objem", &TUdajeStitku::m_dObjem);
        cislo(16, "Plocha k objemu", &TUdajeStitku::m_dPlocha);
        cislo(17, "Převažující vnitřní teplota", &TUdajeStitku::m_dVnitrniTeplota);
        text(18, "Výška podlaží > 2600", &TUdajeStitku::m_strVyskaPodlazi);
        cislo(19, "Plocha vytápěných místností", &TUdajeStitku::m_dPlochaMistnosti);
        popis(20, "....");
        popis(21, "Další údaje ");
        text(22, "Zpracovatel (firma)", &TUdajeStitku::m_strZpracovatel);
        text(23, "ICO", &TUdajeStitku::m_strICO);
        popis(25, "Konstrukce");
        static const char* const plochy[] = {"Plocha střech", "Plocha stěn", "Plocha podlah"};
        static const char* const mnozne[] = {"střech", "stěn", "podlah"};
        static const char* const veliciny[] = {"U", "Un", "b", "H"};
        for (int k = 1; k <= STITEK_KONSTRUKCI; ++k) {
            for (int c = 0; c < STITEK_HODNOT_KONSTRUKCE; ++c) {
                RadekSesituStitku& radek = r[21 + 6 * k + c];
                radek.druh = DruhRadku::Bunka;
                radek.k = k - 1;
                radek.c = c;
                if (k <= 3)
                    radek.popis = c == 0 ? CString(plochy[k - 1])
                                         : CString(veliciny[c - 1]) + " " + mnozne[k - 1];
                else if (k <= 8 && c == 0)
                    radek.popis.Format("Položka %d", k);
                else if (k <= 8)
                    radek.popis.Format("%s položka %d", veliciny[c - 1], k);
                else if (c == 0)
                    radek.popis.Format("Plocha otvoru položka %d", k);
                else
                    radek.popis.Format("%s otvoru položka %d", veliciny[c - 1], k);
            }
        }
        r[87].druh = DruhRadku::Priznak, r[87].popis = "Ruční úprava EZS";
        cislo(88, "EZS", &TUdajeStitku::m_dEzs);
        return r;
    }();
    return radky;
}

const char* PopisRadkuSesitu(int nRadek)
{
    if (nRadek < 0 || nRadek >= STITEK_RADKU_SESITU)
        return "";
    return RadkySesituStitku()[size_t(nRadek)].popis;
}


CString TextHodnotyRadku(const TUdajeStitku& u, const RadekSesituStitku& r)
{
    CString hodnota;
    switch (r.druh) {
    case DruhRadku::Text:
        hodnota = u.*r.text;
        break;
    case DruhRadku::Cislo:
        hodnota.Format("%f", u.*r.cislo);
        break;
    case DruhRadku::Priznak:
        hodnota.Format("%d", u.m_nVlastniEzs);
        break;
    case DruhRadku::Bunka:
        hodnota = u.m_strKonstrukce[r.k][r.c];
        break;
    default:
        break;
    }
    return hodnota;
}
