// The layout of the label's workbook: under the sheet's header row one row
// per item, its label text in column 0 and its value in column 1, both texts.
// Shared by the program and the build of the prepared workbook.
#pragma once

#include <vector>

#include "heatloss/energylabel/udaje_stitku.h"

// Rows a label workbook needs under its header row.
constexpr int STITEK_RADKU_SESITU = 89;

enum class DruhRadku {
    Nic,      // never written nor read
    Popis,    // a label only
    Text,     // a text member
    Cislo,    // a number member, written "%f"
    Priznak,  // the own-Ezs flag, written "%d"
    Bunka,    // a cell text of the constructions grid
};

struct RadekSesituStitku {
    DruhRadku druh = DruhRadku::Nic;
    CString popis;
    CString TUdajeStitku::*text = nullptr;
    double TUdajeStitku::*cislo = nullptr;
    int k = 0, c = 0;  // the grid cell of a Bunka row
};

// All STITEK_RADKU_SESITU rows, by row number.
const std::vector<RadekSesituStitku>& RadkySesituStitku();
// The label of a row, "" for rows that hold none.
const char* PopisRadkuSesitu(int nRadek);
// The text a row's value is written as: texts and cells as they are, numbers
// "%f" and the flag "%d" (under the numeric locale in force); "" for a row
// without a value.
CString TextHodnotyRadku(const TUdajeStitku& u, const RadekSesituStitku& r);
