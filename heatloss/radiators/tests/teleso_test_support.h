// What the radiator design's tests share: the program started on a job whose
// context files lead to a small rooms table, two catalogues and their lists.
#pragma once

#include <string>
#include <vector>

#include "app_test_support.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/core/telesa.h"
#include "hyko_test_support.h"

namespace telesa_test {

// A catalogue table of 18 character fields (the product choice reads every
// field as text), one row per product, fields 1..18 by position.
void VytvorKatalog(const std::string& cesta, const std::vector<std::vector<std::string>>& radky);

// A product row: number, type text, Q, length, width, height, type code, exponent.
std::vector<std::string> Vyrobek(int cislo, const char* typ, const char* q, int delka, int sirka, int vyska,
                                 int druh, const char* exponent);

// Where review screenshots go ("" when KELVO_SCREENSHOTS is not set).
std::string Snimek(const char* nazev);

}  // namespace telesa_test

class TelesaTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The job's rooms table (job ABC, project 1) and its records.
    std::string CestaTabulky() const { return m_projekty + "/ABC/ABC_m001.dbf"; }
    void Tabulka(const hyko_test::Zaznamy& zaznamy);
    // The usual table: room 101 (1000 W, one heater of 300 W below it), the
    // floor-heated room 102 with its circuit and design temperatures, room 103 at 20.5 °C.
    void VychoziTabulka();
    TabulkaMistnosti Precti() const;

    std::string m_projekty, m_main, m_data, m_tmp;
};
