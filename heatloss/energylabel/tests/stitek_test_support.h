// What the energy label's tests share: a prepared label workbook, a record
// with every item filled, and LibreOffice to read what we wrote.
#pragma once

#include <string>

#include "app_test_support.h"
#include "heatloss/energylabel/stranky.h"
#include "heatloss/energylabel/radky_sesitu.h"
#include "heatloss/energylabel/stitek.h"

namespace stitek_test {

// A label workbook at `cesta` as the suite ships it: the header row, `radku`
// rows with their labels in column 0 and column 1 empty (or `hodnota`).
void PripravSesit(const std::string& cesta, int radku = STITEK_RADKU_SESITU, const char* hodnota = "");
// A record with a different value in every stored item.
TUdajeStitku PlnyStitek();
// The stored items of two records are equal (names the first difference).
::testing::AssertionResult StejneUlozene(const TUdajeStitku& a, const TUdajeStitku& b);

bool MameSoffice();
void Zapis(const std::string& cesta, const std::string& obsah);
// The first sheet of a workbook as CSV text through LibreOffice ("" when it failed).
std::string SesitJakoCsv(const std::string& cesta);

// Page i of the wizard's sheet as its class.
template <class P>
P& Stranka(CPropertySheet& s, int i)
{
    P* p = dynamic_cast<P*>(s.GetPage(i));
    EXPECT_NE(nullptr, p);
    return *p;
}

// A cell of the constructions grid edited as the user does: the cell made
// current, F2, the text typed, Enter. False when the grid refused the edit.
bool UpravBunku(CEnStKonstrukce& p, int r, int c, const char* text);

}  // namespace stitek_test

// The program with its settings; the label workbook prepared in "PathWorking".
class StitekTest : public ProgramTest {
protected:
    void SetUp() override;
    std::string m_sesit;
};

// The same with the desktop's handler standing in as a script that notes
// what it was given, and the folder of the label's templates.
class OtevreniTest : public StitekTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // What the handler was given, once it ran (UTF-8, a line per file).
    std::string Otevreno();
    std::string m_zaznam, m_path, m_slozka;
};
