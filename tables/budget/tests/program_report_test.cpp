// The header and report commands of the running budget editor on the
// installation's sample budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
  // each says in the status bar where it wrote
  auto* status = dynamic_cast<CStatusBar*>(frame->GetMessageBar());
  ASSERT_NE(nullptr, status);
  ASSERT_TRUE(frame->RunMenuCommand_(ID_REPORT));
  EXPECT_EQ("Tisková sestava zapsána do " + out, std::string(status->GetPaneText(0)));
  std::string report = ReadFileBytes(out);
  ASSERT_TRUE(frame->RunMenuCommand_(ID_TEXT_EXPORT));
  EXPECT_EQ("Textový export zapsán do " + txt, std::string(status->GetPaneText(0)));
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

// The budget editor started on a budget, closed again at the end of the scope.
struct RunningEditor {
  explicit RunningEditor(const std::string& budget) : app(std::make_unique<CZavoApp>()) {
    app->m_args_ = {budget.c_str()};
    started = app->InitInstance();
    frame = started ? MainFrame() : nullptr;
  }
  ~RunningEditor() {
    if (app->m_pMainWnd) app->m_pMainWnd->SendMessage(WM_CLOSE);
    app->ExitInstance();
    app.reset();
    kelvo::testing::ProcessEvents(0);
  }
  std::unique_ptr<CZavoApp> app;
  bool started = false;
  CMainFrame* frame = nullptr;
};

// The page header of a fresh start carries the job numbers of the budget's
// header at once, and those of the next budget opened.
TEST(ProgramHeader, PageHeadersTakeTheJobNumbersOfTheBudgetOpened) {
  const Installation inst(false, true);
  auto os = [](const std::string& path) { return fs::path(Cp1250ToUtf8(path)); };
  const std::string budget = inst.budgets + "/RD1_rozpocet.dbf";
  // A report of an earlier session, so that the export is offered at once.
  kelvo::testing::WriteFixtureFile(inst.budgets + "/RD1_rozpocet.out", "Položky\r\n");
  const std::string other = inst.budgets + "/Jiný rozpočet.dbf";
  fs::copy_file(os(budget), os(other));
  kelvo::testing::WriteFixtureFile(inst.budgets + "/Jiný rozpočet.out", "Položky\r\n");
  std::string had = ReadFileBytes(inst.budgets + "/RD1_rozpocet.had");
  const std::string zakazka = "RD1/2025\r\nA-001\r\n";
  ASSERT_NE(std::string::npos, had.find(zakazka)) << "the sample's own job numbers";
  had.replace(had.find(zakazka), zakazka.size(), "J-9\r\nA-77\r\n");
  kelvo::testing::WriteFixtureFile(inst.budgets + "/Jiný rozpočet.had", had);
  BudgetHeader.Clear();  // as a new process has it

  ScriptedUser user;
  RunningEditor editor(budget);
  ASSERT_TRUE(editor.started);
  CMainFrame* frame = editor.frame;
  ASSERT_NE(nullptr, frame);
  ASSERT_TRUE(frame->RunMenuCommand_(ID_TEXT_EXPORT));
  std::string exported = ReadFileBytes(inst.budgets + "/RD1_rozpocet.txt");
  std::string first = exported.substr(0, exported.find('\r'));
  EXPECT_EQ(0u, first.find("Z.č. RD1/2025")) << first;
  EXPECT_NE(std::string::npos, first.find("A.č. A-001")) << first;

  user.ExpectFile(other);
  ASSERT_TRUE(frame->RunMenuCommand_(ID_FILE_OPEN));
  ASSERT_TRUE(frame->RunMenuCommand_(ID_TEXT_EXPORT));
  exported = ReadFileBytes(inst.budgets + "/Jiný rozpočet.txt");
  first = exported.substr(0, exported.find('\r'));
  EXPECT_EQ(0u, first.find("Z.č. J-9")) << first;
  EXPECT_NE(std::string::npos, first.find("A.č. A-77")) << first;

}

// The sample budget's rows as its source lists them: VETA, MJ, POCET, CENA, MONTAZ.
struct SampleRow {
  long veta;
  std::string mj;
  double pocet, cena, montaz;
};
std::vector<SampleRow> SampleRows() {
  std::ifstream in(kelvo::testing::SourceDir() + "/data/budget/RD1_rozpocet.csv");
  std::vector<SampleRow> rows;
  bool layout = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (!layout) {  // the field layout
      layout = true;
      continue;
    }
    std::vector<std::string> f;
    std::stringstream cells(line);
    for (std::string c; std::getline(cells, c, ',');) f.push_back(c);
    f.resize(7);
    rows.push_back({std::atol(f[0].c_str()), f[2], std::atof(f[3].c_str()), std::atof(f[4].c_str()),
                    std::atof(f[6].c_str())});
  }
  return rows;
}

// The amount at the end of the report line that holds `label`, the blanks
// between its digit groups taken out.
double ReportAmount(const std::string& report, const std::string& label) {
  std::stringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find(label) == std::string::npos || line.size() < 10) continue;
    std::string digits;
    for (char c : line.substr(line.size() - 10))
      if (c != ' ') digits += c;
    return std::atof(digits.c_str());
  }
  ADD_FAILURE() << "no line " << label;
  return -1;
}

// The sample's cover sheet sums its groups into the cost summary: every
// figure computed here from the sample's own rows and header numbers.
TEST(ProgramHeader, TheSampleReportsCoverSheetSumsItsGroups) {
  const Installation inst(false, true);
  const std::string budget = inst.budgets + "/RD1_rozpocet.dbf";
  double line[6] = {};
  long group = 0;
  for (const SampleRow& r : SampleRows()) {
    if (r.veta <= -1 && r.veta >= -5) {
      group = r.pocet == 1 ? -r.veta : 0;
      continue;
    }
    if (group && !r.mj.empty()) line[group] += (r.cena + r.montaz) * r.pocet;
  }
  ASSERT_GT(line[1], 0.0) << "the supply and assembly group";
  ASSERT_GT(line[4], 0.0) << "the hourly work group";
  // The sample header: GZS 3.25 %, operating influences 1.5 %, coefficients
  // 0.5, 1.2, 1.1, both growth indexes 1.0.
  const double s6 = line[1] + line[2] + line[3] + line[4] + line[5];
  const double g = 3.25 * s6 * 0.01, p = 1.5 * s6 * 0.01;
  const double k10 = 0.5f * 1.1f * std::pow(1.2f * s6, 0.952842);
  const double s11 = s6 + g + p + k10;

  ScriptedUser user;
  RunningEditor editor(budget);
  ASSERT_TRUE(editor.started);
  CMainFrame* frame = editor.frame;
  ASSERT_NE(nullptr, frame);
  ASSERT_TRUE(frame->RunMenuCommand_(ID_REPORT));
  const std::string report = ReadFileBytes(inst.budgets + "/RD1_rozpocet.out");
  EXPECT_NE(std::string::npos, report.find("S O U Č T Y    S K U P I N"));
  const struct {
    const char* label;
    double value;
  } expected[] = {
      {" 1. Dodávka, montáž", line[1]},        {" 2. Lešení", 0.0},
      {" 4. Hodinové zůčtovací sazby", line[4]}, {" 6. ZÁKLADNÍ NÁKLADY CELKEM", s6},
      {" 7. GZS 3.25%", g},                     {" 8. Provozní vlivy 1.50%", p},
      {" 9. VEDLEJŠÍ NÁKLADY CELKEM", g + p},   {"10. Kompletační činnost", k10},
      {"11. NÁKLADY CELKEM 14+17+18+19+20", s11}, {"12. Přepočet indexem 1.00", s11},
  };
  for (const auto& e : expected) EXPECT_NEAR(e.value, ReportAmount(report, e.label), 0.51) << e.label;

}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramReport, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Czech" : "Ascii"; });

}  // namespace
