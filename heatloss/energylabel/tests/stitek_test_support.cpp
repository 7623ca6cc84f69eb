/*
 * Builds the label tests' input, drives the grid and checks what was written. PripravSesit writes
 * a label workbook, PlnyStitek fills a record, and StejneUlozene compares two records through the
 * same row table that gives the workbook its layout. The fixtures below share theApp and the
 * settings: StitekTest::SetUp resets the global record and puts a workbook where "PathWorking"
 * points, and OtevreniTest adds a script to PATH that logs the files it is asked to open. Each
 * SetUp runs its base first, because the later steps use the settings and folders the base has
 * prepared.
 */
#include "stitek_test_support.h"

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "heatloss/core/helpers.h"
#include "hyko_test_support.h"
#include "heatloss/energylabel/radky_sesitu.h"
#include "heatloss/energylabel/resource_stitek.h"
#include "platform/base/encoding.h"
#include "platform/dao/tests/soffice.h"
#include "platform/testing/environment.h"
#include "platform/testing/gui/scripted_user.h"
#include "tableaccess/data.h"

namespace stitek_test {

// The ASSERT macros return from this function only, so after a failure the caller runs on and may
// find no workbook or a partial one.
void PripravSesit(const std::string& cesta, int radku, const char* hodnota)
{
    // Removes what an earlier call left at the path, so that the table is created in a new
    // workbook and no old rows remain.
    std::remove(cesta.c_str());
    CData kniha;
    kniha.m_bShowErrors = 1;
    ASSERT_EQ(1, kniha.Open(cesta.c_str(), "Excel 8.0", 0, 0));
    kniha.AddColBeforeCreateTable("Polozka", dbText, 255, -2);
    kniha.AddColBeforeCreateTable("Hodnota", dbText, 255, -2);
    ASSERT_EQ(1, kniha.CreateTable("EnStitek"));
    // Row i is added before its cells are set, and its label comes from PopisRadkuSesitu(i), so
    // labels and row numbers cannot drift apart.
    for (int i = 0; i < radku; ++i) {
        ASSERT_EQ(1, kniha.AddRow());
        ASSERT_EQ(1, kniha.SetStringValue(0, PopisRadkuSesitu(i), i));
        ASSERT_EQ(1, kniha.SetStringValue(1, hodnota, i));
    }
    kniha.CloseTable();
    kniha.Close();
}

TUdajeStitku PlnyStitek()
{
    TUdajeStitku u;
    u.m_strDruhStavby = "Stavby pro bydlení";
    u.m_strDruhStavbyText = "4 - Bytový dům";
    u.m_strProvozovatel = "Bytové družstvo Žižkov";
    u.m_strProvozovatelAdresa = "Koněvova 12, Praha 3";
    u.m_strProvozovatelTelefon = "+420 222 111 000";
    u.m_strProvozovatelEmail = "druzstvo@example.cz";
    u.m_strUzemi = "Žižkov";
    u.m_strCisloParcely = "1234/5";
    u.m_strVlastnik = "Město Praha";
    u.m_strVlastnikAdresa = "Mariánské nám. 2";
    u.m_strVlastnikTelefon = "+420 236 000 000";
    u.m_strVlastnikEmail = "mesto@example.cz";
    u.m_dObjem = 1234.5;
    u.m_dPlocha = 617.25;
    u.m_dVnitrniTeplota = 20.5;
    u.m_strVyskaPodlazi = "ANO";
    u.m_dPlochaMistnosti = 312.75;
    u.m_strZpracovatel = "Tepelná technika s.r.o.";
    u.m_strICO = "12345678";
    // The indices are written one-based into the text, so k = 2, c = 3 gives "3,4". Each cell
    // differs from the others, and a swapped row or column shows up in a comparison.
    for (int k = 0; k < STITEK_KONSTRUKCI; ++k)
        for (int c = 0; c < STITEK_HODNOT_KONSTRUKCE; ++c)
            u.m_strKonstrukce[k][c].Format("%d,%d", k + 1, c + 1);
    // With the flag at 1 SpoctiBilanci keeps the 5000; without it Ezs would be replaced by three
    // times the volume.
    u.m_nVlastniEzs = 1;
    u.m_dEzs = 5000;
    return u;
}

::testing::AssertionResult StejneUlozene(const TUdajeStitku& a, const TUdajeStitku& b)
{
    // The row table decides which members are compared. An item without a row there is not looked
    // at, and a row of a kind not handled below counts as equal.
    for (const RadekSesituStitku& r : RadkySesituStitku()) {
        bool stejne = true;
        switch (r.druh) {
        case DruhRadku::Text:
            stejne = a.*r.text == b.*r.text;
            break;
        case DruhRadku::Cislo:
            stejne = a.*r.cislo == b.*r.cislo;
            break;
        case DruhRadku::Priznak:
            stejne = a.m_nVlastniEzs == b.m_nVlastniEzs;
            break;
        case DruhRadku::Bunka:
            stejne = a.m_strKonstrukce[r.k][r.c] == b.m_strKonstrukce[r.k][r.c];
            break;
        default:
            break;
        }
        // Stops at the first difference. The label is converted because the program's texts are in
        // CP1250 and the test log is read as UTF-8.
        if (!stejne)
            return ::testing::AssertionFailure() << "the item \"" << Cp1250ToUtf8((LPCTSTR)r.popis) << "\" differs";
    }
    return ::testing::AssertionSuccess();
}

void Zapis(const std::string& cesta, const std::string& obsah)
{
    // The temporary stream closes at the end of the statement, so the content is in the file
    // before the caller goes on.
    std::ofstream(cesta, std::ios::binary) << obsah;
}

bool MameSoffice()
{
    return std::system("command -v soffice >/dev/null 2>&1") == 0;
}

std::string SesitJakoCsv(const std::string& cesta)
{
    const std::string vystup = kelvo::testing::MakeTempDir("csv");
    std::string hlaseni;
    if (kelvo::testing::RunSofficeIn(vystup, "--convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir '" +
                                                 vystup + "' '" + cesta + "'",
                                     &hlaseni) != 0) {
        ADD_FAILURE() << hlaseni;
        return "";
    }
    // The converter names its output after the input: "/a/EnergetickyStitek.xls" becomes
    // "EnergetickyStitek.csv" in the output folder.
    std::string jmeno = cesta.substr(cesta.rfind('/') + 1);
    jmeno = jmeno.substr(0, jmeno.rfind('.')) + ".csv";
    std::ifstream in(vystup + "/" + jmeno, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using kelvo::testing::User;

bool UpravBunku(CEnStKonstrukce& p, int r, int c, const char* text)
{
    CEnStMrizka& g = p.m_mrizka;
    User stranka(p);
    stranka.Focus(IDC_ENST_MRIZKA);
    g.SetFocusCell(r, c);
    g.SetSelectedRange(r, c, r, c);
    stranka.Key(VK_F2);
    if (!g.IsEditing_())
        return false;
    // The in-place editor is a child of the grid, not of the page, so typing needs a second User
    // on the grid.
    User mrizka(g);
    mrizka.Type(IDC_INPLACE_CONTROL, text);
    mrizka.Key(VK_RETURN);
    kelvo::testing::ProcessEvents(0);  // the closed editor goes
    return !g.IsEditing_();
}

}  // namespace stitek_test

void StitekTest::SetUp()
{
    ProgramTest::SetUp();
    RegistrujZdrojeHyko();
    theApp.m_strChyba = "Hyko - chyba";
    // The record is global and outlives a single test, so values of an earlier test would
    // otherwise carry over.
    theApp.UdajeStitku = TUdajeStitku();
    m_sesit = NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathWorking").GetString() +
              std::string("/EnergetickyStitek.xls");
    stitek_test::PripravSesit(m_sesit);
}

void OtevreniTest::SetUp()
{
    StitekTest::SetUp();
    const std::string bin = kelvo::testing::MakeTempDir("bin");
    m_zaznam = kelvo::testing::WorkDir() + "/otevreno.txt";
    // The script appends its first argument as one line, so several opened files give several
    // lines.
    stitek_test::Zapis(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + m_zaznam + "'\n");
    ::chmod((bin + "/xdg-open").c_str(), 0755);
    // Kept for TearDown, which puts it back; an unset PATH is restored as an empty one.
    m_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin + ":" + m_path).c_str(), 1);
    m_slozka = hyko_test::Slozka("main/Hyko");
}

void OtevreniTest::TearDown()
{
    ::setenv("PATH", m_path.c_str(), 1);
    StitekTest::TearDown();
}

std::string OtevreniTest::Otevreno()
{
    // The handler may run on after the call that started it, so the log is polled up to 100 times
    // at 50 ms, about five seconds. If nothing arrives, the result is empty.
    for (int i = 0; i < 100 && hyko_test::Obsah(m_zaznam).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Cp1250ToUtf8(hyko_test::Obsah(m_zaznam));
}
