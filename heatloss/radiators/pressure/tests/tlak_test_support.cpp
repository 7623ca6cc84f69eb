/*
 * Builds on disk and in the registry what the evaluation reads before it can run. PripravUlohu
 * comes first in a test, since it makes the job folder that CestaSite points into. Sit then
 * composes a network's text, ZapisSoubor stores it under that path, and Obsah reads files back for
 * comparison.
 */
#include "tlak_test_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "heatloss/core/helpers.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"

namespace tlak_test {

namespace {

void NastavHodnotu(const char* nazev, const std::string& hodnota)
{
    HKEY klic = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, KLIC_SADY, &klic));
    // REG_SZ data counts its terminating NUL, hence the + 1: "ABC" is stored as 4 bytes.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(klic, nazev, 0, REG_SZ, reinterpret_cast<const BYTE*>(hodnota.c_str()),
                                           (DWORD)hodnota.size() + 1));
    RegCloseKey(klic);
}

std::string Prace()
{
    return kelvo::testing::WorkDir() + "/prace";
}

}  // namespace

void PripravUlohu(const std::string& kod, const std::string& projekt)
{
    const std::string tmp = kelvo::testing::WorkDir() + "/tmp";
    std::filesystem::create_directories(tmp);
    std::filesystem::create_directories(Prace() + "/" + kod);
    NastavHodnotu("PathTmp", tmp);
    NastavHodnotu("PathWorking", Prace());
    ZapisSoubor(tmp + "/eqd_pr1.ini", "\r\n1\r\n" + kod + "\r\n");
    ZapisSoubor(tmp + "/eqd_pr2.ini", "\r\n" + projekt + "\r\n");
}

std::string CestaSite(char druh, const std::string& kod)
{
    // The number is fixed at 007, matching the default project "7"; 'P' gives ABC/ABC_P007.txt.
    return Prace() + "/" + kod + "/" + kod + "_" + druh + "007.txt";
}

void ZapisSoubor(const std::string& cesta, const std::string& obsah)
{
    // Opening does not create folders, so the parent must exist. Binary mode keeps LF and CRLF as
    // given.
    std::ofstream f(cesta, std::ios::binary | std::ios::trunc);
    f << obsah;
    ASSERT_TRUE(f.good()) << cesta;
}

std::string Sit(const std::vector<std::string>& zaznamy, const std::string& rezim, const std::string& cerpadlo,
                const std::string& stoupacka)
{
    std::string s = "Zakazka:        ABC\n"
                    "Vykres:         Pudorys 1NP\n" +
                    stoupacka + "\n"
                    "Rozvod privodu\n"
                    "Datum:          2026-12-18\n" +
                    rezim + "\n" + cerpadlo + "\n" + "Vetev Usek Delka Teplo Trubka Ksi Prvek\n";
    for (const std::string& z : zaznamy)
        s += z + "\n";
    return s;
}

std::string Obsah(const std::string& cesta)
{
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace tlak_test
