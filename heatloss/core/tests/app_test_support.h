// A fixture that starts and ends the program's application object in the
// test process, with the suite's settings in a temporary registry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heatloss/core/app.h"
#include "heatloss/core/doc.h"
#include "heatloss/core/mainframe.h"
#include "platform/testing/gui/screen_check.h"
#include "platform/testing/gui/scripted_user.h"

namespace hyko_test {

// A folder under the test's root with the given name, made once per test.
std::string Slozka(const std::string& nazev);

// The scripted user of the program's tests; besides what it answers it
// notes the folder every file dialog starts in.
class UzivatelProgramu : public kelvo::testing::ScriptedUser {
public:
    BOOL RunFileDialog(CFileDialog& dlg) override
    {
        m_slozky.push_back(dlg.m_ofn.lpstrInitialDir ? dlg.m_ofn.lpstrInitialDir : "");
        return ScriptedUser::RunFileDialog(dlg);
    }
    std::vector<std::string> m_slozky;
};

}  // namespace hyko_test

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // InitInstance with the arguments as the command line; fails the test when it returns FALSE.
    void Spust(const std::vector<std::string>& argumenty = {});
    // Closes the document and the frame and runs ExitInstance.
    void Ukonci();

    CMainFrame* Ramec() const { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }
    CHykoDoc* Dokument() const;
    // A document of the one-room building with the project name, written to
    // the working folder; its path.
    std::string UlozenaBudova(const std::string& nazev, const char* projekt);

    // The next dialog of type D the program opens: looked at as the user sees
    // it (painted, within the screen, no clipped text; its picture kept as
    // "hyko-<nazev>"), then `dale` acts in it; without `dale` Storno closes it.
    template <class D>
    void Prohlidni(const std::string& nazev, std::function<void(D&, kelvo::testing::User&)> dale = {})
    {
        uzivatel.ExpectModal<D>([nazev, dale](D& d, kelvo::testing::User& u) {
            kelvo::testing::CheckShownWindow(d, "hyko-" + nazev);
            if (dale)
                dale(d, u);
            else
                u.End(IDCANCEL);
        });
    }

    hyko_test::UzivatelProgramu uzivatel;
    bool m_bSpusteno = false;
};
