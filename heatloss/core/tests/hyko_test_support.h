// What the heat-loss core's tests share.
#pragma once

#include <clocale>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/core/helpers.h"
#include "platform/base/registry.h"

namespace hyko_test {

// A string value of the suite's key in the test's own registry.
inline void NastavHodnotuSady(const char* nazev, const std::string& hodnota)
{
    HKEY klic = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKey(HKEY_CURRENT_USER, KLIC_SADY, &klic));
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueEx(klic, nazev, 0, REG_SZ, reinterpret_cast<const BYTE*>(hodnota.c_str()),
                                           (DWORD)hodnota.size() + 1));
    RegCloseKey(klic);
}

// The numeric locale of a test: "cs_CZ.UTF-8" (decimal comma) or "C",
// back to "C" when the test ends.
class NumerickeLocale {
public:
    explicit NumerickeLocale(const char* nazev) { m_ok = std::setlocale(LC_NUMERIC, nazev) != nullptr; }
    ~NumerickeLocale() { std::setlocale(LC_NUMERIC, "C"); }
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
};

#define HYKO_LOCALE(promenna, nazev)                                        \
    ::hyko_test::NumerickeLocale promenna(nazev);                          \
    if (!promenna.Ok())                                                     \
    GTEST_SKIP() << "locale " << (nazev) << " is not installed"

// A rooms table of `poli` fields in the layout of the project manager's
// template (fields 1, 2, 6, 7, 14 text, the others numbers) with the given
// records, each a map of field number to value.
using Zaznamy = std::vector<std::map<int, std::string>>;
void VytvorTabulkuMistnosti(const std::string& cesta, const Zaznamy& zaznamy, int poli = 46);

// The whole file as bytes (the name in cp1250).
std::string Obsah(const std::string& cesta);

// Runs /usr/bin/python3 with a script; its standard output, or "" with
// `dostupny` false when Python or the module is missing.
std::string SpustPython(const std::string& skript, bool& dostupny);

}  // namespace hyko_test
