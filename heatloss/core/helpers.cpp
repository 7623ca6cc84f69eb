#include "heatloss/core/helpers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "platform/base/registry.h"

CString NactiHodnotuRegistru(HKEY root, CString subkey, CString name)
{
    HKEY klic = NULL;
    if (RegOpenKey(root, subkey, &klic) != ERROR_SUCCESS)
        return CString();

    CString hodnota;
    // The value may grow between asking for its size and reading it; ask again then.
    for (int pokus = 0; pokus < 4; ++pokus) {
        DWORD typ = 0;
        DWORD delka = 0;
        if (RegQueryValueEx(klic, name, NULL, &typ, NULL, &delka) != ERROR_SUCCESS)
            break;
        if (typ != REG_SZ && typ != REG_EXPAND_SZ)
            break;
        std::vector<BYTE> data(delka + 1, 0);
        DWORD precteno = delka;
        const LONG vysledek = RegQueryValueEx(klic, name, NULL, &typ, data.data(), &precteno);
        if (vysledek == ERROR_MORE_DATA)
            continue;
        if (vysledek == ERROR_SUCCESS && (typ == REG_SZ || typ == REG_EXPAND_SZ)) {
            if (precteno > delka)
                precteno = delka;
            const char* text = reinterpret_cast<const char*>(data.data());
            hodnota = CString(text, (int)strnlen(text, precteno));
        }
        break;
    }
    RegCloseKey(klic);
    return hodnota;
}

CString UpravDesetinnyOddelovac(CString text)
{
    // The number is converted right after under the numeric locale in force,
    // so its separator is the one that counts.
    const char* oddelovac = localeconv()->decimal_point;
    const char nas = (oddelovac && oddelovac[0]) ? oddelovac[0] : '.';
    const char jiny = nas == '.' ? ',' : '.';
    text.Replace(jiny, nas);
    return text;
}

double CisloZTextu(const char* text)
{
    if (!text)
        return 0.0;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f')
        ++text;
    std::string kopie(text);
    for (char& z : kopie) {
        if (z == ',')
            z = '.';
    }
    const char* zacatek = kopie.c_str();
    const char* konec = zacatek + kopie.size();
    bool zaporne = false;
    if (*zacatek == '+' || *zacatek == '-') {
        zaporne = *zacatek == '-';
        ++zacatek;
    }
    // A sign of its own: from_chars would take a second one.
    if (*zacatek == '+' || *zacatek == '-')
        return 0.0;
    double hodnota = 0.0;
    const auto vysledek = std::from_chars(zacatek, konec, hodnota, std::chars_format::general);
    if (vysledek.ec == std::errc::invalid_argument)
        return 0.0;
    return zaporne ? -hodnota : hodnota;
}

int CtiZaznamyPoBlocich(FILE* soubor, int delkaZaznamu, int pocet, int delkaObrazu,
                        const std::function<bool(char* obraz)>& zaznam)
{
    if (delkaZaznamu <= 0 || pocet <= 0)
        return 0;
    // A block of a bounded size: the count a damaged header states is never allocated at once.
    const int vBloku = std::max(1, std::min(pocet, (1 << 20) / delkaZaznamu));
    std::vector<char> blok((size_t)vBloku * (size_t)delkaZaznamu);
    std::vector<char> obraz((size_t)std::max(delkaObrazu, delkaZaznamu) + 2, '\0');
    int predano = 0;
    while (predano < pocet) {
        const int chci = std::min(vBloku, pocet - predano);
        const int cele = dbf_read_records(blok.data(), delkaZaznamu, chci, soubor);
        for (int z = 0; z < cele; ++z) {
            std::memcpy(obraz.data(), blok.data() + (size_t)z * (size_t)delkaZaznamu, (size_t)delkaZaznamu);
            obraz[(size_t)delkaZaznamu] = '\0';
            ++predano;
            if (!zaznam(obraz.data()))
                return predano;
        }
        if (cele < chci)
            break;
    }
    return predano;
}
