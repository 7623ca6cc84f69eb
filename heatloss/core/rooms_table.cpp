#include "heatloss/core/rooms_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "heatloss/core/helpers.h"
#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/winfile.h"

namespace {

const char* const CHYBA = "Hyko - error:";
const char* const CHYBA_ZPRACOVANI = "Errors found during processing !";

const CString& Prazdny()
{
    static const CString prazdny;
    return prazdny;
}

CString NazevSouboru(const CString& cesta)
{
    return PathFileName(cesta);
}

}  // namespace

DruhRadku UrciDruhRadku(const char* nazev, const char* podlahovka)
{
    const bool maNazev = nazev && nazev[0] != '\0';
    const bool ano = podlahovka && _stricmp(podlahovka, TM_ANO) == 0;
    if (maNazev)
        return ano ? RADEK_MISTNOST_S_PODLAHOVKOU : RADEK_MISTNOST;
    return ano ? RADEK_DALSI_OKRUH : RADEK_TELESO;
}

CString MistnostOkruhu(const CString& oznaceni)
{
    const int pomlcka = oznaceni.ReverseFind('-');
    return pomlcka < 0 ? oznaceni : oznaceni.Left(pomlcka);
}

double CtiCisloPole(const char* text, double vychozi)
{
    const CString upraveny = UpravDesetinnyOddelovac(CString(text));
    const double hodnota = strtod(upraveny, nullptr);
    // "inf" is no more a value of a field than any other text.
    return std::isfinite(hodnota) && hodnota > 0.0 ? hodnota : vychozi;
}

double CtiTeplotuPod(const char* text)
{
    const CString upraveny = UpravDesetinnyOddelovac(CString(text));
    char* konec = nullptr;
    const double hodnota = strtod(upraveny, &konec);
    if (konec == (const char*)upraveny || hodnota == 0.0 || !std::isfinite(hodnota))
        return 5.0;
    return hodnota;
}

int CtiCelePole(const char* text)
{
    return atoi(text ? text : "");
}

CString TextCislaPole(const char* format, double hodnota)
{
    CString text;
    text.Format(format, hodnota);
    return text;
}

bool KonstrukceCtePole(int pole, int druh)
{
    if (druh != KONSTRUKCE_S)
        return true;
    return !(pole >= TM_S_WL && pole <= TM_PSI) && pole != TM_L_T;
}

double VychoziKonstrukce(int pole, int druh, double siz)
{
    if (!KonstrukceCtePole(pole, druh))
        return 0.0;
    // Columns: A and C, B, S.
    static const struct {
        int pole;
        double a, b, s;
    } tabulka[] = {
        {TM_R_B, 0.01, 0.01, 0.01},       {TM_R_U, 0.035, 0.035, 0.02},   {TM_R_IZ, 0.55, 0.55, 0.37},
        {TM_R_STROP, 0.25, 0.25, 0.25},   {TM_R_OMITKA, 0.01, 0.01, 0.01}, {TM_R_ALFA_STROP, 0.17, 0.17, 0.17},
        {TM_S_U, 42.0, 3.0, 20.0},        {TM_LAMBDA_U, 1.2, 0.15, 0.15}, {TM_S_IZ, 22.0, 22.0, 20.0},
        {TM_S_H, -1.0, 22.0, 20.0},       {TM_S_L, -1.0, 6.0, 20.0},      {TM_LAMBDA_IZ, 0.054, 0.15, 0.054},
        {TM_S_WL, 0.0, 0.0, 0.0},         {TM_LAMBDA_WL, 0.0, 0.0, 0.0},  {TM_LAMBDA_W, 50.0, 50.0, 0.0},
        {TM_PSI, 0.0, 0.0, 0.0},          {TM_A_Z, 1.0, 1.0, 1.0},        {TM_L_T, 0.8, 0.8, 0.0},
        {TM_DELKA_JINYCH, 0.0, 0.0, 0.0},
    };
    for (const auto& radek : tabulka) {
        if (radek.pole != pole)
            continue;
        const double hodnota = druh == KONSTRUKCE_B ? radek.b : druh == KONSTRUKCE_S ? radek.s : radek.a;
        return hodnota < 0.0 ? siz : hodnota;
    }
    return 0.0;
}

void CtiParametryKonstrukce(const TabulkaMistnosti& tabulka, int zaznam, int druh,
                            double (&parametry)[TM_POCET_POLI + 1])
{
    const double siz = CtiCisloPole(tabulka.Hodnota(zaznam, TM_S_IZ), VychoziKonstrukce(TM_S_IZ, druh, 0.0));
    for (int pole = TM_R_B; pole <= TM_DELKA_JINYCH; ++pole) {
        if (pole == TM_ROZTEC || (pole > TM_L_T && pole < TM_DELKA_JINYCH))
            continue;
        if (!KonstrukceCtePole(pole, druh)) {
            parametry[pole] = 0.0;
            continue;
        }
        parametry[pole] = pole == TM_S_IZ ? siz
                                          : CtiCisloPole(tabulka.Hodnota(zaznam, pole), VychoziKonstrukce(pole, druh, siz));
    }
}

int TabulkaMistnosti::Nacti(const CString& cesta, CString& duvod)
{
    m_rozlozeni = DbfLayout{};
    m_hlavicka.clear();
    m_zaznamy.clear();
    duvod.Empty();

    FILE* soubor = dbf_open(cesta, "rb");
    if (!soubor) {
        duvod.Format("\nCann't open file\n'%s' !", (LPCTSTR)NazevSouboru(cesta));
        return 0;
    }
    struct Zavri {
        FILE* f;
        ~Zavri() { fclose(f); }
    } zavri{soubor};

    if (!dbf_read_header(cesta, soubor) || dbf_a.record_count < 0) {
        duvod = CHYBA_ZPRACOVANI;
        return 0;
    }
    if (dbf_a.field_count < TM_POCET_POLI) {
        duvod.Format("The rooms table '%s' has %d fields; it needs %d.", (LPCTSTR)NazevSouboru(cesta),
                     dbf_a.field_count, TM_POCET_POLI);
        return 0;
    }
    // The header as it stands in the file, up to the first record.
    const long delkaHlavicky = ftell(soubor);
    if (delkaHlavicky < 32 || fseek(soubor, 0, SEEK_SET) != 0) {
        duvod = CHYBA_ZPRACOVANI;
        return 0;
    }
    std::string hlavicka(delkaHlavicky, '\0');
    if (fread(hlavicka.data(), 1, hlavicka.size(), soubor) != hlavicka.size()) {
        duvod = CHYBA_ZPRACOVANI;
        return 0;
    }

    const DbfLayout rozlozeni = dbf_a;
    // Room for the fields even where the stated record length falls short of them.
    int delkaObrazu = rozlozeni.record_length;
    const int n = rozlozeni.field_count;
    if (delkaObrazu < 1 + rozlozeni.field_offset[n] + rozlozeni.field_length[n])
        delkaObrazu = 1 + rozlozeni.field_offset[n] + rozlozeni.field_length[n];
    std::vector<Zaznam> zaznamy;
    const int precteno = CtiZaznamyPoBlocich(soubor, rozlozeni.record_length, rozlozeni.record_count, delkaObrazu,
                                             [&](char* obraz) {
        dbf_split_record(obraz);
        Zaznam zaznam;
        zaznam.hodnoty.resize(rozlozeni.field_count + 1);
        for (int pole = 1; pole <= rozlozeni.field_count; ++pole)
            zaznam.hodnoty[pole] = dbf_a.value[pole];
        zaznam.obraz.assign(obraz, rozlozeni.record_length);
        if (!zaznam.obraz.empty())
            zaznam.obraz[0] = ' ';  // every record written is an active one
        zaznamy.push_back(std::move(zaznam));
        return true;
    });
    // A table that ends inside its records is not rewritten from what could be read.
    if (precteno < std::max(rozlozeni.record_count, 0)) {
        duvod = CHYBA_ZPRACOVANI;
        return 0;
    }

    m_rozlozeni = rozlozeni;
    m_hlavicka = std::move(hlavicka);
    m_zaznamy = std::move(zaznamy);
    return 1;
}

int TabulkaMistnosti::Nacti(const CString& cesta)
{
    CString duvod;
    if (Nacti(cesta, duvod))
        return 1;
    MessageBox(NULL, duvod, CHYBA, MB_OK | MB_ICONSTOP);
    return 0;
}

int TabulkaMistnosti::Uloz(const CString& cesta, CString& duvod) const
{
    duvod.Empty();
    if (!JeNactena()) {
        duvod = CHYBA_ZPRACOVANI;
        return 0;
    }
    std::string data = m_hlavicka;
    const uint32_t pocet = (uint32_t)m_zaznamy.size();
    data[4] = (char)(pocet & 0xFF);
    data[5] = (char)((pocet >> 8) & 0xFF);
    data[6] = (char)((pocet >> 16) & 0xFF);
    data[7] = (char)((pocet >> 24) & 0xFF);

    const int delka = m_rozlozeni.record_length;
    data.reserve(data.size() + (size_t)delka * m_zaznamy.size());
    std::unique_ptr<char[]> vety(new char[delka + 1]());
    dbf_a = m_rozlozeni;
    for (const Zaznam& zaznam : m_zaznamy) {
        if (!zaznam.obraz.empty()) {
            data += zaznam.obraz;
            continue;
        }
        for (int pole = 1; pole <= m_rozlozeni.field_count; ++pole) {
            const CString& hodnota = zaznam.hodnoty[pole];
            const int n = hodnota.GetLength() < DBF_VALUE_SIZE - 1 ? hodnota.GetLength() : DBF_VALUE_SIZE - 1;
            memcpy(dbf_a.value[pole], (LPCTSTR)hodnota, n);
            dbf_a.value[pole][n] = '\0';
        }
        dbf_format_record(vety.get());
        data.append(vety.get(), delka);
    }

    if (!WriteFileAtomically(cesta, data.data(), data.size())) {
        duvod.Format("The rooms table '%s' could not be written.", (LPCTSTR)NazevSouboru(cesta));
        return 0;
    }
    return 1;
}

const CString& TabulkaMistnosti::Hodnota(int zaznam, int pole) const
{
    if (zaznam < 0 || zaznam >= (int)m_zaznamy.size() || pole < 1 || pole > m_rozlozeni.field_count)
        return Prazdny();
    return m_zaznamy[zaznam].hodnoty[pole];
}

void TabulkaMistnosti::NastavHodnotu(int zaznam, int pole, const CString& hodnota)
{
    if (zaznam < 0 || zaznam >= (int)m_zaznamy.size() || pole < 1 || pole > m_rozlozeni.field_count)
        return;
    Zaznam& z = m_zaznamy[zaznam];
    z.hodnoty[pole] = hodnota;
    z.obraz.clear();
}

DruhRadku TabulkaMistnosti::Druh(int zaznam) const
{
    return UrciDruhRadku(Hodnota(zaznam, TM_NAZEV), Hodnota(zaznam, TM_PODLAHOVKA));
}

int TabulkaMistnosti::PridejZaznam()
{
    return VlozZaznam((int)m_zaznamy.size());
}

int TabulkaMistnosti::VlozZaznam(int pred)
{
    if (pred < 0 || pred > (int)m_zaznamy.size())
        pred = (int)m_zaznamy.size();
    Zaznam zaznam;
    zaznam.hodnoty.resize((m_rozlozeni.field_count > 0 ? m_rozlozeni.field_count : 0) + 1);
    m_zaznamy.insert(m_zaznamy.begin() + pred, std::move(zaznam));
    return pred;
}

void TabulkaMistnosti::OdeberZaznam(int zaznam)
{
    if (zaznam >= 0 && zaznam < (int)m_zaznamy.size())
        m_zaznamy.erase(m_zaznamy.begin() + zaznam);
}

void TabulkaMistnosti::OdeberVsechnyZaznamy()
{
    m_zaznamy.clear();
}

void TabulkaMistnosti::UsporadejZaznamy(const std::vector<int>& poradi)
{
    std::vector<Zaznam> nove;
    nove.reserve(poradi.size());
    std::vector<bool> pouzito(m_zaznamy.size(), false);
    for (int z : poradi) {
        if (z >= 0 && z < (int)m_zaznamy.size() && !pouzito[z]) {
            pouzito[z] = true;
            nove.push_back(std::move(m_zaznamy[z]));
            continue;
        }
        Zaznam prazdny;
        prazdny.hodnoty.resize((m_rozlozeni.field_count > 0 ? m_rozlozeni.field_count : 0) + 1);
        nove.push_back(std::move(prazdny));
    }
    m_zaznamy = std::move(nove);
}
