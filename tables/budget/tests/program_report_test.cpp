// The header and report commands of the running budget editor on the
// installation's sample budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <string>

#include "dbf/tests/table_files.h"
#include "platform/base/encoding.h"
#include "platform/base/profile.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/scripted_user.h"
#include "tables/budget/header.h"
#include "tables/budget/headerdlg.h"
#include "tables/budget/printsetup.h"
#include "tables/budget/printview.h"
#include "platform/ui/printing.h"
#include "tables/budget/tests/installation.h"
#include "tables/budget/zavo.h"
#include "tables/editcore/dialogs.h"

using kelvo::testing::ReadFileBytes;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;
using namespace zavo;
using zavo_test::Installation;
namespace fs = std::filesystem;

namespace {

// The budget's own folder, named in ASCII or with Czech letters: every file
// beside the budget (header, report, export, print) must be found in both.
class ProgramReport : public ::testing::TestWithParam<bool> {};

TEST_P(ProgramReport, HeaderDialogAndReportOfTheOpenBudget) {
  // The data in ASCII, the budgets' folder as the parameter says.
  const bool czech = GetParam();
  const Installation inst(false, czech);
  auto os = [](const std::string& path) { return fs::path(Cp1250ToUtf8(path)); };
  const std::string& budgets = inst.budgets;
  std::string budget = budgets + "/RD1_rozpocet.dbf";
  std::string had = budgets + "/RD1_rozpocet.had";
  std::string out = budgets + "/RD1_rozpocet.out";

  ScriptedUser user;
  auto app = std::make_unique<CZavoApp>();
  app->m_args_ = {budget.c_str()};
  ASSERT_TRUE(app->InitInstance());
  CMainFrame* frame = MainFrame();
  ASSERT_NE(nullptr, frame);
  std::string before = ReadFileBytes(had);
  std::string firstLine = before.substr(0, before.find('\r'));
  user.ExpectModal<CHlavickaRozpoctuDlg>([&](CHlavickaRozpoctuDlg&, User& u) {
    EXPECT_EQ(CString(firstLine.c_str()), u.Text(1036));
    u.Type(108, "Smlouva 9");
    u.Click(IDOK);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(ID_BUDGET_HEADER));
  EXPECT_NE(std::string::npos, ReadFileBytes(had).find("\r\nSmlouva 9\r\n"));

  // The text export is offered only once the budget has its report.
  std::string txt = budgets + "/RD1_rozpocet.txt";
  fs::remove(os(out));
  EXPECT_FALSE(frame->RunMenuCommand_(ID_TEXT_EXPORT));
  EXPECT_FALSE(kelvo::testing::FixtureExists(txt));
  ASSERT_TRUE(frame->RunMenuCommand_(ID_REPORT));
  std::string report = ReadFileBytes(out);
  ASSERT_TRUE(frame->RunMenuCommand_(ID_TEXT_EXPORT));
  std::string exported = ReadFileBytes(txt);
  EXPECT_EQ(0u, exported.find("Z.č. " + std::string(BudgetHeader.ZakCislo.GetString())));
  EXPECT_NE(std::string::npos, exported.find("Smlouva : Smlouva 9\r\n"));
  EXPECT_EQ(std::string::npos, exported.find("\r\n#")) << "style marks are left out";

  // Printed into a PDF: the page header on every page but the last (the
  // cover sheet), the bold and regular faces of the style marks.
  const std::string pdf = budgets + "/tisk.pdf";
  user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
    u.Select(IDC_PRINT_PRINTER, 0);
    u.Type(IDC_PRINT_FILE, pdf.c_str());
    u.End(IDOK);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(ID_FILE_PRINT));
  auto* view = dynamic_cast<CZavoView*>(frame->GetActiveView());
  ASSERT_NE(nullptr, view);
  int pages = (int)view->PageStarts().size() - 1;
  ASSERT_GE(pages, 2);
  const std::string pdfOs = os(pdf).string();
  EXPECT_EQ(std::to_string(pages), kelvo::testing::CommandOutput("pdfinfo '" + pdfOs + "' | sed -n 's/^Pages: *//p' | tr -d '\\n'"));
  std::string first = kelvo::testing::CommandOutput("pdftotext -layout -f 1 -l 1 '" + pdfOs + "' -");
  EXPECT_NE(std::string::npos, first.find("- 1 -")) << first;
  EXPECT_NE(std::string::npos, first.find("skupiny")) << first;
  std::string last = kelvo::testing::CommandOutput("pdftotext -layout -f " + std::to_string(pages) + " -l " + std::to_string(pages) + " '" +
                           pdfOs + "' -");
  EXPECT_EQ(std::string::npos, last.find("skupiny")) << last;
  EXPECT_NE(std::string::npos, last.find("S E Z N A M")) << last;
  std::string fonts = kelvo::testing::CommandOutput("pdffonts '" + pdfOs + "'");
  EXPECT_NE(std::string::npos, fonts.find("Bold")) << fonts;
  if (const char* shots = std::getenv("KELVO_SCREENSHOTS"); shots && !czech)
    kelvo::testing::CommandOutput("pdftoppm -png -r 50 -f " + std::to_string(pages) + " -l " + std::to_string(pages) + " '" + pdfOs + "' '" +
          shots + "/zavo_print_cover'");
  EXPECT_NE(std::string::npos, report.find("S E Z N A M   P R A C"));
  EXPECT_NE(std::string::npos, report.find("Smlouva : Smlouva 9"));

  // The print page dialog's sum switch gives the export its price header.
  user.ExpectModal<CPrintSetupDlg>([&](CPrintSetupDlg&, User& u) {
    u.Click(1048);
    u.End(IDOK);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(ID_PRINT_PAGE));
  EXPECT_EQ(1, Settings.printCena);
  ASSERT_TRUE(frame->RunMenuCommand_(ID_TEXT_EXPORT));
  EXPECT_NE(std::string::npos, ReadFileBytes(txt).find(" KD                       Cena\r\n"));

  // Block commands over the whole budget: the coefficient of every item row
  // with one of its own is replaced, and K and H of the budget stay.
  CZavoDoc* doc = Document();
  ASSERT_NE(nullptr, doc);
  editcore::EditorCore& core = doc->Core();
  core.State().blockStart = 1;
  core.State().blockEnd = core.RowCount();
  core.State().blockMode = true;
  double k = BudgetCoefficient;
  int koef = BudgetColumns[B_KOEFICIENT];
  int item = 0;
  for (int r = 1; r <= core.RowCount() && !item; ++r)
    if (!IsBlank(core.CellText(r, BudgetColumns[B_MJ])) && atof(core.CellText(r, koef)) >= 0.001) item = r;
  ASSERT_NE(0, item);
  double cena = atof(core.CellText(item, BudgetColumns[B_CENA]));
  double oldK = atof(core.CellText(item, koef));
  user.ExpectModal<CHodnotaDlg>([&](CHodnotaDlg&, User& u) {
    u.Type(101, "2");
    u.Click(IDOK);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(32834));
  EXPECT_EQ(CString("2.000"), CString(core.CellText(item, koef)).Trim());
  EXPECT_NEAR(cena * 2 / oldK, atof(core.CellText(item, BudgetColumns[B_CENA])), 0.01);
  EXPECT_DOUBLE_EQ(k, BudgetCoefficient);
  user.ExpectModal<CParametryPolozkyDlg>([&](CParametryPolozkyDlg&, User& u) {
    EXPECT_FALSE(u.IsEnabled(1015));
    u.Type(1019, "4");
    u.Click(IDOK);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(32818));
  EXPECT_EQ(CString("4.00"), CString(core.CellText(item, koef)).Trim());
  EXPECT_NEAR(cena * 4 / oldK, atof(core.CellText(item, BudgetColumns[B_CENA])), 0.02);
  EXPECT_DOUBLE_EQ(k, BudgetCoefficient);

  // Assembly as a share of the price over the block: one value asked under
  // its own caption.
  user.ExpectModal<editcore::CValueDlg>([&](editcore::CValueDlg& d, User& u) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(CString("Procento montáže z ceny"), caption);
    EXPECT_FALSE(u.IsEnabled(editcore::IDC_VALUE_COLUMN));
    EXPECT_TRUE(u.HasFocus(editcore::IDC_VALUE_TEXT));
    EXPECT_EQ(CString(""), u.Text(editcore::IDC_VALUE_TEXT));
    u.Type(editcore::IDC_VALUE_TEXT, "10");
    u.Click(IDOK);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(32822));
  EXPECT_NEAR(atof(core.CellText(item, BudgetColumns[B_CENA])) * 0.1,
              atof(core.CellText(item, BudgetColumns[B_MONTAZ])), 0.01);

  // A table of price-list rows inserted with recalculation arrives priced
  // with the budget's K and H, at the cursor row.
  dbftest::RawTable ins;
  ins.fields = {{"VETA", 'N', 6, 0}, {"NAZEV", 'C', 10, 0}, {"MJ", 'C', 4, 0}, {"POCET", 'N', 6, 1},
                {"CENA", 'N', 8, 2}, {"CAS", 'N', 6, 1},    {"HL.MAT", 'N', 6, 2}};
  ins.records.push_back(std::string(" ") + " 12345" + "Vlozeny   " + "ks  " + "   1.0" + "  100.00" + "  30.0" + " 50.00");
  std::string insPath = budgets + "/vlozit.dbf";
  kelvo::testing::WriteFixtureFile(insPath, dbftest::table_bytes(ins));
  core.State().blockMode = false;
  core.State().row = 2;
  int rows = core.RowCount();
  user.ExpectFile(insPath);
  ASSERT_TRUE(frame->RunMenuCommand_(32815));
  ASSERT_EQ(rows + 1, core.RowCount());
  EXPECT_EQ(CString("Vlozeny"), CString(core.CellText(2, BudgetColumns[B_NAZEV])).Trim());
  EXPECT_NEAR(200 * BudgetCoefficient, atof(core.CellText(2, BudgetColumns[B_CENA])), 0.01);
  EXPECT_NEAR(30 * HourlyProductivity / 60, atof(core.CellText(2, BudgetColumns[B_MONTAZ])), 0.01);

  user.ExpectBox({.text = "Uložit pracovní soubor rozpočtu ?", .caption = "GRUL dotaz !", .answer = IDNO});
  if (app->m_pMainWnd) app->m_pMainWnd->SendMessage(WM_CLOSE);
  app->ExitInstance();
  app.reset();
  kelvo::testing::ProcessEvents(0);
}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramReport, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Czech" : "Ascii"; });

}  // namespace
