// What the tests of the floor-heating dialogs share: the program started on
// a job (RD1, project 1) whose rooms table the test writes or copies from
// the built sample job, a pipe catalogue and its producer lists, and the
// settings of a fresh program run.
#pragma once

#include <string>

#include "app_test_support.h"
#include "heatloss/core/rooms_table.h"
#include "heatloss/floorheating/dialogy_podlahovky.h"
#include "hyko_test_support.h"

namespace podlahovka_test {

// Where review screenshots go ("" when KELVO_SCREENSHOTS is not set).
std::string Snimek(const char* nazev);

}  // namespace podlahovka_test

class NavrhDialogTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string CestaTabulky() const { return m_projekty + "/RD1/RD1_m001.dbf"; }
    std::string CestaProtokolu() const { return m_prace + "/Podlahovka.txt"; }
    void Tabulka(const hyko_test::Zaznamy& zaznamy, int poli = 48);
    // The rooms table of the built sample job, which holds the heat-loss
    // results of the sample house and two floor-heated rooms.
    void VzorovaTabulka();
    TabulkaMistnosti Precti() const;

    // Runs the design command: the settings dialog is confirmed, then
    // `navrh` is the user's part in the design dialog.
    // `predem` are the boxes the dialog shows while it opens.
    void Navrh(std::function<void(CNavrhPodlahovky&, kelvo::testing::User&)> navrh,
               const std::vector<kelvo::testing::ExpectedBox>& predem = {});

    std::string m_projekty, m_main, m_data, m_tmp, m_prace;
};
