// What the input dialogs' tests share: a fresh building and settings per
// test, small dBASE tables in the test's data folder, and a right click on
// a row of a list control.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/core/building_data.h"
#include "heatloss/core/tests/hyko_test_support.h"
#include "heatloss/core/input/input_dialogs.h"
#include "heatloss/core/input/resource_input.h"
#include "platform/testing/gui/scripted_user.h"

namespace vstup_test {

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

// Every test starts from an empty building, no CAD, the data folder
// WorkDir()/data/ with the "Cz" table names and "PathTmp" WorkDir()/tmp.
class VstupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string m_data;  // the data folder
    std::string m_tmp;   // "PathTmp"
};

// A dBASE table of text fields of the given widths in the data folder.
void ZapisTabulku(const std::string& cesta, const std::vector<int>& sirky,
                  const std::vector<std::vector<std::string>>& zaznamy,
                  const std::string& typy = "");

// The user's right click on row `radek` of a list control.
void PravyKlikNaRadek(User& u, int id, int radek);

// Text of a cell of a list control of the dialog.
CString Bunka(CWnd& dlg, int id, int radek, int sloupec);
int PocetRadku(CWnd& dlg, int id);

// A room r with `steny` walls of `otvory` openings each; values derived
// from the indices so that every item can be recognised after a move.
void PostavMistnost(int r, int steny, int otvory);

}  // namespace vstup_test
