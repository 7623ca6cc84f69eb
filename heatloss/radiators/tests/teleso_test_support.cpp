/*
 * Builds the files and the global state that the radiator tests start from, and cleans up after
 * them. SetUp creates the folders, context files and two small catalogues, resets the shared
 * heater data and catalogue filters, and starts the program last, so that it finds everything in
 * place. The rooms table is left to the tests, which write it through Tabulka or VychoziTabulka
 * and read it back with Precti. The heater data is global, so TearDown resets it again.
 */
#include "teleso_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "dbf/dbf.h"
#include "heatloss/radiators/teleso_dialogy.h"

namespace telesa_test {

void VytvorKatalog(const std::string& cesta, const std::vector<std::vector<std::string>>& radky)
{
    // The dbf_ functions take no layout argument and work on this shared one. It is cleared first
    // so that nothing from an earlier table leaks into the new file.
    DbfLayout& a = dbf_a;
    a = DbfLayout{};
    a.field_count = 18;
    a.record_count = (int)radky.size();
    // A dBASE record begins with a one-byte deletion flag, so the length starts at 1 and ends at 1
    // + 18 * 20 = 361. Offsets leave the flag out: 0, 20, 40. Fields count from 1.
    int delka = 1;
    for (int i = 1; i <= 18; ++i) {
        std::snprintf(a.field_name[i], sizeof a.field_name[i], "F%02d", i);
        a.field_type[i] = 'C';
        a.field_length[i] = 20;
        a.field_offset[i] = delka - 1;
        delka += 20;
    }
    a.record_length = delka;
    FILE* f = std::fopen(cesta.c_str(), "wb");
    ASSERT_NE(nullptr, f) << cesta;
    dbf_write_header(f);
    std::vector<char> veta(delka + 1);
    for (const auto& radek : radky) {
        // A short row is filled up with empty fields, so no value of the previous row remains in
        // the shared buffer.
        for (int i = 1; i <= 18; ++i)
            std::snprintf(a.value[i], sizeof a.value[i], "%s", i <= (int)radek.size() ? radek[i - 1].c_str() : "");
        dbf_format_record(veta.data());
        std::fwrite(veta.data(), 1, delka, f);
    }
    std::fclose(f);
}

std::vector<std::string> Vyrobek(int cislo, const char* typ, const char* q, int delka, int sirka, int vyska,
                                 int druh, const char* exponent)
{
    // Index i holds field i + 1, so Q at r[11] is field 12. Q and the exponent stay text so that a
    // test can pass forms such as "800,0".
    std::vector<std::string> r(18);
    r[0] = std::to_string(cislo);
    r[2] = typ;
    r[3] = std::string("Výrobek ") + typ;
    r[5] = "1000";
    r[11] = q;
    r[12] = std::to_string(delka);
    r[13] = std::to_string(sirka);
    r[14] = std::to_string(vyska);
    r[16] = std::to_string(druh);
    r[17] = exponent;
    return r;
}

std::string Snimek(const char* nazev)
{
    // A variable that is set but empty counts as not set.
    const char* kam = std::getenv("KELVO_SCREENSHOTS");
    return kam && *kam ? std::string(kam) + "/" + nazev : std::string();
}

}  // namespace telesa_test

namespace {

void Zapis(const std::string& cesta, const std::string& text)
{
    // Binary mode keeps the line ends exactly as the caller wrote them, on Windows too.
    std::ofstream f(cesta, std::ios::binary);
    f << text;
}

}  // namespace

void TelesaTest::SetUp()
{
    ProgramTest::SetUp();
    m_projekty = hyko_test::Slozka("projekty");
    m_main = hyko_test::Slozka("main");
    m_data = hyko_test::Slozka("data");
    m_tmp = hyko_test::Slozka("tmp");
    hyko_test::Slozka("projekty/ABC");
    hyko_test::Slozka("main/Tp_pud");
    Zapis(m_tmp + "/eqd_pr1.ini", "\n1\nABC\n");
    Zapis(m_tmp + "/eqd_pr2.ini", "\n1\n");
    Zapis(m_main + "/Tp_pud/Tp_pud13.En.txt", "Panels\r\nSections\r\nOutside\r\n");
    // The table names as an installation may hold them: lower case, no line end at the close.
    Zapis(m_main + "/Tp_pud/Tp_pud12.Cz.txt", "iqd_73521\r\nIQD_73522\r\nIQD_73528");
    using telesa_test::Vyrobek;
    // The rows sit on the edges the tests need: lengths 2999 and 3000 around the filter's limit,
    // an output of 0, a decimal comma, and an exponent of 0 that leaves the choice to the type.
    telesa_test::VytvorKatalog(m_data + "/IQD_73521.dbf",
                               {Vyrobek(1, "22/600/1000", "2293.9", 1000, 100, 600, 0, "1.33"),
                                Vyrobek(2, "22/600/3000", "6881.7", 3000, 100, 600, 0, "1.33"),
                                Vyrobek(3, "11/600/2999", "4006.1", 2999, 63, 600, 0, "1.30"),
                                Vyrobek(4, "11/600/0", "0", 1000, 63, 600, 0, "1.30"),
                                Vyrobek(12, "11/500/800", "800,0", 800, 63, 500, 0, "0")});
    telesa_test::VytvorKatalog(m_data + "/IQD_73522.dbf", {Vyrobek(5, "článek 500", "120", 80, 97, 580, 1, "0")});

    // Every test starts from the program's own radiator data and catalogue choice.
    theTeleso = COtopneTeleso();
    theTeleso.m_dVlastniExponent = 0.0;
    CVyberDatabaze& vyber = VyberDatabaze();
    // The length filter is on and means 0 <= length < 3000.
    vyber.m_Delka = FiltrRozmeru{1, 0.0, 3000.0, 1, 0};
    vyber.m_Sirka = FiltrRozmeru{};
    vyber.m_Vyska = FiltrRozmeru{};
    vyber.m_nIndex = -1;
    Spust();
}

void TelesaTest::TearDown()
{
    ProgramTest::TearDown();
    theTeleso = COtopneTeleso();
}

void TelesaTest::Tabulka(const hyko_test::Zaznamy& zaznamy)
{
    hyko_test::VytvorTabulkuMistnosti(CestaTabulky(), zaznamy);
}

void TelesaTest::VychoziTabulka()
{
    // Each record lists pairs of field number and text. The heater record has no room number in
    // field 1 and belongs to the room by standing right below it.
    Tabulka({{{1, "101"}, {2, "Obývací pokoj"}, {3, "20"}, {4, "1000.0"}, {6, "1"}, {14, "NE"}},
             {{3, "20"}, {5, "300.0"}, {6, "10/600/400"}, {7, "73521020"}, {8, "1"}, {9, "0"}, {10, "1.000"},
              {11, "1.000"}, {12, "1.000"}, {13, "0.632"}, {40, "70.0"}, {41, "55.0"}},
             {{1, "102"}, {2, "Koupelna"}, {3, "24"}, {4, "800.0"}, {6, "okruh A"}, {7, "PE-X 16"}, {8, "1"},
              {14, "ANO"}, {40, "45.0"}, {41, "35.0"}},
             {{1, "103"}, {2, "Kuchyně"}, {3, "20.5"}, {4, "600.0"}, {14, "NE"}}});
}

TabulkaMistnosti TelesaTest::Precti() const
{
    TabulkaMistnosti t;
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // read the test goes on with whatever table was loaded.
    EXPECT_EQ(1, t.Nacti(CestaTabulky().c_str()));
    return t;
}
