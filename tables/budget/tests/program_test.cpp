// The budget editor as its user meets it: the program started on the sample
// budget with the installation's data, the database window, the price-list
// picker, the save, Save As and the lock against a second editor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/encoding.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/testing/gui/screen_check.h"
#include "tables/budget/tests/installation.h"
#include "tables/budget/zavo.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;
using namespace zavo;
using zavo_test::FindItem;
using zavo_test::Installation;
namespace fs = std::filesystem;

namespace {

void Shot(User& u, const char* name) {
  if (const char* dir = std::getenv("KELVO_SCREENSHOTS")) u.Screenshot(std::string(dir) + "/" + name + ".png");
}

std::string ReadBack(const std::string& path) {
  std::string out = kelvo::testing::MakeTempDir("readback") + "/out.txt";
  std::string cmd = std::string("/usr/bin/python3 ") + ZAVO_READ_TABLE + " '" + path + "' > '" + out + "'";
  if (std::system(cmd.c_str()) != 0) return "<dbfread failed>";
  return kelvo::testing::ReadFileBytes(out);
}

size_t RecordLines(const std::string& back) {
  size_t n = 0;
  for (size_t at = 0; (at = back.find("R\t", at)) != std::string::npos; at += 2)
    if (at == 0 || back[at - 1] == '\n') ++n;
  return n;
}

class ProgramTest : public ::testing::Test {
 protected:
  void Start(const std::string& budget) {
    app = std::make_unique<CZavoApp>();
    app->m_args_ = {budget.c_str()};
    ASSERT_TRUE(app->InitInstance());
    frame = MainFrame();
    doc = Document();
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, doc);
  }
  void TearDown() override {
    if (app) {
      if (app->m_pMainWnd) {
        // the question comes only for a budget with something to lose
        CZavoDoc* d = Document();
        if (d && d->Core().HasTable() && d->Core().CommitCell() && d->Core().State().changed)
          user.ExpectBox({.text = "Uložit pracovní soubor rozpočtu ?", .caption = "GRUL dotaz !", .answer = IDNO});
        app->m_pMainWnd->SendMessage(WM_CLOSE);
      }
      app->ExitInstance();
      app.reset();
    }
    kelvo::testing::ProcessEvents(0);
  }
  Installation inst;
  ScriptedUser user;
  std::unique_ptr<CZavoApp> app;
  CMainFrame* frame = nullptr;
  CZavoDoc* doc = nullptr;
};

TEST_F(ProgramTest, PickTwoItemsChangeAQuantityAndSave) {
  Start(inst.budget);
  EXPECT_EQ(15, doc->Grid().GetItemCount());
  EXPECT_DOUBLE_EQ(1.05, BudgetCoefficient);
  EXPECT_DOUBLE_EQ(200, HourlyProductivity);
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(std::string("RD1_rozpocet - ZavoMirto [Cz]"), std::string(title));

  CNabidkaSystemuDlg* dbw = app->m_database;
  ASSERT_FALSE(dbw->IsWindowVisible());
  ASSERT_TRUE(frame->RunMenuCommand_(ID_DATABASE_WINDOW));
  ASSERT_TRUE(dbw->IsWindowVisible());
  // the four sections, with the installation's entries
  CTreeCtrl& tree = dbw->m_tree;
  EXPECT_NE(nullptr, FindItem(tree, tree.GetRootItem(), "10*1 Potrubí - rozvody"));
  EXPECT_EQ(nullptr, FindItem(tree, tree.GetRootItem(), "90*1"));  // PARAMETR 0
  EXPECT_NE(nullptr, FindItem(tree, tree.GetRootItem(), "Mezisoučet podlaží"));
  HTREEITEM pipes = FindItem(tree, tree.GetRootItem(), "IQD_101 - ");
  ASSERT_NE(nullptr, pipes);
  EXPECT_EQ(dbw->m_priceLists, tree.GetParentItem(pipes));
  HTREEITEM radiators = FindItem(tree, tree.GetRootItem(), "IQD_102 - ");
  ASSERT_NE(nullptr, radiators);
  EXPECT_EQ(std::string("Armatury a otopná tělesa"), std::string(tree.GetItemText(tree.GetParentItem(radiators))));
  {
    User mainUser(*frame);
    Shot(mainUser, "zavo_main_with_database_window");
    User dbUser(*dbw);
    Shot(dbUser, "zavo_database_window");
  }

  // the cursor on the last row; two valves from the second price list
  doc->Core().MoveTo(10, 1);
  int picks = 0;
  user.ExpectModal<CVyberZCenikuDlg>([&](CVyberZCenikuDlg& d, User& u) {
    EXPECT_EQ(15, d.List().GetItemCount());
    EXPECT_FALSE(doc->Grid().IsWindowEnabled());
    Shot(u, "zavo_price_list_picker");
    for (int row : {2, 4}) {
      u.DoubleClickItem(IDC_PICKER_LIST, row);
      ++picks;
    }
    u.End(IDCANCEL);
  });
  for (int k = 0; k < 2; ++k)
    user.ExpectModal<CParametryPolozkyDlg>([&](CParametryPolozkyDlg&, User& p) {
      EXPECT_EQ(std::string("1.05"), std::string(p.Text(1019)));
      EXPECT_EQ(std::string("200.0"), std::string(p.Text(1020)));
      EXPECT_EQ(std::string("100"), std::string(p.Text(1023)));
      p.Type(1015, "4");
      p.End(IDOK);
    });
  dbw->m_tree.SelectItem(radiators);
  dbw->OnOK();
  EXPECT_EQ(2, picks);
  // empty row, heading, the two valves, then the row that was current
  ASSERT_EQ(19, doc->Grid().GetItemCount());
  auto cell = [&](int row, int col) { return std::string(doc->Core().CellText(row, BudgetColumns[col])); };
  EXPECT_EQ("102100", cell(11, B_VETA));
  EXPECT_EQ("Armatury", cell(11, B_NAZEV));
  EXPECT_EQ("102102", cell(12, B_VETA));
  EXPECT_EQ("DN 20 Kulový kohout", cell(12, B_NAZEV));
  EXPECT_EQ("260.40", cell(12, B_CENA));  // 248 x 1.05
  EXPECT_EQ("102112", cell(13, B_VETA));
  EXPECT_EQ(14, doc->Core().State().row);
  EXPECT_TRUE(doc->Grid().IsWindowEnabled());

  // a quantity typed over
  doc->Core().MoveTo(12, BudgetColumns[B_POCET]);
  doc->CellEdit().SetWindowText("6");
  ASSERT_TRUE(frame->RunMenuCommand_(ID_FILE_SAVE));
  std::string back = ReadBack(inst.budget);
  EXPECT_EQ(20u, RecordLines(back)) << back;
  EXPECT_NE(std::string::npos, back.find("R\t102102\tDN 20 Kulový kohout\tks\t6.0\t260.4\t18.0\t60.0\t200.0\t1.05\t"))
      << back;
  // the hidden record last, with K and H
  EXPECT_NE(std::string::npos, back.find("R\t0\t\t\t0.0\t0.0\t0.0\t0.0\t200.0\t1.05\t\t0.0\t0.0\t0.0\t0.0\t0.0\t0.0\t\t\n"))
      << back;

  // Save As takes the header along and moves the lock
  std::string copy = inst.budgets + "/Kopie.dbf";
  user.ExpectFile(copy);
  ASSERT_TRUE(frame->RunMenuCommand_(ID_FILE_SAVE_AS));
  EXPECT_EQ(kelvo::testing::ReadFileBytes(inst.budgets + "/RD1_rozpocet.had"),
            kelvo::testing::ReadFileBytes(inst.budgets + "/Kopie.had"));
  EXPECT_TRUE(FileExists((inst.budgets + "/Kopie.key").c_str()));
  EXPECT_FALSE(FileExists((inst.budgets + "/RD1_rozpocet.key").c_str()));
  EXPECT_EQ(20u, RecordLines(ReadBack(copy)));
  frame->GetWindowText(title);
  EXPECT_EQ(std::string("Kopie - ZavoMirto [Cz]"), std::string(title));

  // F3 again hides the window
  ASSERT_TRUE(frame->RunMenuCommand_(ID_DATABASE_WINDOW));
  EXPECT_FALSE(dbw->IsWindowVisible());
}

KELVO_CHILD_MAIN(SecondEditor) {
  if (argc < 2) return 2;
  kelvo::testing::MessageBoxScript boxes;
  boxes.AnswerOthersWith(IDOK);
  CZavoApp app;
  app.m_args_ = {argv[1]};
  BOOL started = app.InitInstance();
  bool refused = !boxes.Shown().empty() &&
                 boxes.Shown()[0].text.Find("je již otevřen jinou aplikací, zkuste později !") >= 0;
  if (app.m_pMainWnd) app.m_pMainWnd->DestroyWindow();
  app.ExitInstance();
  return !started && refused ? 0 : 1;
}

TEST_F(ProgramTest, ASecondEditorOnTheSameBudgetIsRefused) {
  Start(inst.budget);
  EXPECT_EQ(0, kelvo::testing::RunChild("SecondEditor", {inst.budget}));
  EXPECT_EQ(15, doc->Grid().GetItemCount());
  EXPECT_TRUE(FileExists((inst.budgets + "/RD1_rozpocet.key").c_str()));
}

TEST_F(ProgramTest, SentencesSubtotalsAndAtypicalItems) {
  Start(inst.budget);
  CNabidkaSystemuDlg* dbw = app->m_database;
  CTreeCtrl& tree = dbw->m_tree;
  doc->Core().MoveTo(1, 1);
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "10*1 Potrubí"));
  dbw->OnOK();
  auto cell = [&](int row, int col) { return std::string(doc->Core().CellText(row, BudgetColumns[col])); };
  EXPECT_EQ("10", cell(1, B_VETA));
  EXPECT_EQ("Potrubí", cell(1, B_NAZEV));
  EXPECT_EQ("1", cell(1, B_POLOZKA));
  EXPECT_EQ("1", cell(1, B_POCET));
  EXPECT_EQ("", cell(1, B_MJ));
  EXPECT_EQ(2, doc->Core().State().row);
  tree.SelectItem(FindItem(tree, tree.GetRootItem(), "Mezisoučet oddílu"));
  dbw->OnOK();
  EXPECT_EQ("-99", cell(2, B_VETA));
  EXPECT_EQ("Mezisoučet oddílu", cell(2, B_NAZEV));
  // an atypical item with a unit goes in as typed, starting from empty values
  user.ExpectModal<CAtypickaPolozkaDlg>([](CAtypickaPolozkaDlg&, User& u) {
    u.Type(1033, "Úprava prostupu");
    u.Type(1034, "350");
    u.Type(1037, "2");
    u.Type(1036, "ks");
    Shot(u, "zavo_atypical_item");
    u.End(IDOK);
  });
  tree.SelectItem(dbw->m_atypical);
  dbw->OnOK();
  EXPECT_EQ("0", cell(3, B_VETA));
  EXPECT_EQ("Úprava prostupu", cell(3, B_NAZEV));
  EXPECT_EQ("", cell(3, B_MONTAZ));
  EXPECT_EQ("", cell(3, B_POLOZKA));
  // without a unit the window asks for a comparable item; Esc forgets it
  user.ExpectModal<CAtypickaPolozkaDlg>([](CAtypickaPolozkaDlg&, User& u) {
    u.Type(1033, "Zvláštní");
    u.End(IDOK);
  });
  tree.SelectItem(dbw->m_atypical);
  dbw->OnOK();
  CString title;
  dbw->GetWindowText(title);
  EXPECT_EQ(std::string("Vyberte srovnatelnou položku !"), std::string(title));
  EXPECT_TRUE(PendingAtypical.set);
  EXPECT_EQ(dbw->m_priceLists, tree.GetSelectedItem());
  dbw->OnCancel();
  EXPECT_FALSE(PendingAtypical.set);
  dbw->GetWindowText(title);
  EXPECT_EQ(std::string("Nabídka systému ZAVO"), std::string(title));
}

// The picker run of a search, recorded instead of shown.
struct SearchWindow : CNabidkaSystemuDlg {
  std::vector<std::pair<std::string, int>> runs;
  void RunPicker(const CString& path, int, const CString&, int preselect) override {
    runs.emplace_back(std::string(path), preselect);
  }
};

// A budget the project manager makes is a copy of its prototype in the suite's
// budget module folder.
TEST_F(ProgramTest, ABudgetMadeFromTheProjectManagersPrototypeOpensTakesAnItemAndSaves) {
  const fs::path prototype =
      fs::path(kelvo::testing::ProgramFolder()) / ".." / "suite" / "Kelvo92" / "Main" / "Avo" / "avo_pro.Dbf";
  const std::string budget = inst.budgets + "/RD1IR1.Dbf";
  fs::copy_file(prototype, fs::path(Cp1250ToUtf8(budget)));
  Start(budget);  // an incomplete structure would end the start with a message the script does not expect
  EXPECT_EQ(0, doc->Grid().GetItemCount());
  EXPECT_DOUBLE_EQ(1, BudgetCoefficient);
  EXPECT_DOUBLE_EQ(180, HourlyProductivity);

  CNabidkaSystemuDlg* dbw = app->m_database;
  ASSERT_TRUE(frame->RunMenuCommand_(ID_DATABASE_WINDOW));
  user.ExpectModal<CVyberZCenikuDlg>([&](CVyberZCenikuDlg&, User& u) {
    u.DoubleClickItem(IDC_PICKER_LIST, 2);
    u.End(IDCANCEL);
  });
  user.ExpectModal<CParametryPolozkyDlg>([&](CParametryPolozkyDlg&, User& p) {
    p.Type(1015, "2");
    p.End(IDOK);
  });
  dbw->m_tree.SelectItem(FindItem(dbw->m_tree, dbw->m_tree.GetRootItem(), "IQD_102 - "));
  dbw->OnOK();
  ASSERT_TRUE(frame->RunMenuCommand_(ID_FILE_SAVE));
  std::string back = ReadBack(budget);
  // 248 CZK x K 1; 18 min x 2 pieces at H 180 CZK/h
  EXPECT_NE(std::string::npos, back.find("R\t102102\tDN 20 Kulový kohout\tks\t2.0\t248.0\t18.0\t"))
      << back;
  EXPECT_NE(std::string::npos, back.find("\t180.0\t1.0\t\t0.0\t0.0\t0.0\t0.0\t0.0\t0.0\t\t\n")) << back;
}

// The price lists searched where the data folder is named in ASCII or with Czech letters.
class ProgramTestInFolders : public ProgramTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { inst = Installation(GetParam()); }
};

TEST_P(ProgramTestInFolders, SearchesOverAllPriceLists) {
  Start(inst.budget);
  SearchWindow w;
  ASSERT_TRUE(w.Create(IDD_NABIDKA, nullptr));
  // text: the first price list holding it, then the next one after it
  w.m_tree.SelectItem(nullptr);
  ASSERT_TRUE(w.SearchText("ventil"));
  ASSERT_EQ(1u, w.runs.size());
  EXPECT_EQ(inst.data + "/IQD_102.dbf", w.runs[0].first);
  EXPECT_EQ(4, w.runs[0].second);
  // the next find-next goes on after the price list of the hit
  user.ExpectBox({.text = "Hodnota \"ventil\" v databázích nenalezena !", .caption = "GRUL chyba !"});
  EXPECT_FALSE(w.SearchText("ventil"));
  // through Ctrl+F's find dialog, which closes on its find-next
  w.m_tree.SelectItem(nullptr);
  w.SendMessage(WM_COMMAND, editcore::ID_FIND_TEXT, 0);
  ASSERT_NE(nullptr, w.FindDialog());
  {
    User u(*w.FindDialog());
    EXPECT_EQ(std::string("ventil"), std::string(u.Text(0x480)));
    u.Type(0x480, "DESKA");
    u.Click(IDOK);
  }
  kelvo::testing::ProcessEvents(0);
  EXPECT_EQ(nullptr, w.FindDialog());
  ASSERT_EQ(2u, w.runs.size());
  EXPECT_EQ(inst.data + "/IQD_103.dbf", w.runs.back().first);
  EXPECT_EQ(5, w.runs.back().second);
  // record number: only price list 103 is searched for 103204
  ASSERT_TRUE(w.SearchRecord(103204));
  EXPECT_EQ(inst.data + "/IQD_103.dbf", w.runs.back().first);
  EXPECT_EQ(8, w.runs.back().second);
  user.ExpectBox({.text = "Věta \"204\" v databázích nenalezena !", .caption = "GRUL chyba !"});
  EXPECT_FALSE(w.SearchRecord(204));
  w.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramTestInFolders, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Czech" : "Ascii"; });

TEST_F(ProgramTest, ThePickerPreselectsAndFindsARecordByItsNumber) {
  Start(inst.budget);
  CVyberZCenikuDlg picker;
  picker.m_path = (inst.data + "/IQD_102.dbf").c_str();
  picker.m_n = 102;
  picker.m_title = "IQD_102 - Armatury";
  picker.m_preselect = 3;
  user.ExpectModal<CVyberZCenikuDlg>([&](CVyberZCenikuDlg& d, User& u) {
    CString title;
    d.GetWindowText(title);
    EXPECT_EQ(std::string("IQD_102 - Armatury"), std::string(title));
    EXPECT_EQ(2, d.List().GetNextItem(-1, LVNI_SELECTED));
    // all fourteen fields side by side, no heading or text cut off
    CRect client;
    d.List().GetClientRect(&client);
    int columns = 0;
    for (int c = 0; c < d.List().GetColumnCount_(); ++c) columns += d.List().GetColumnWidth(c);
    EXPECT_EQ(15, d.List().GetColumnCount_());
    EXPECT_LE(columns, client.Width());
    EXPECT_EQ(std::vector<CString>{}, AfxClippedTexts_(&d));
    LOGFONT lf{};
    ASSERT_TRUE(d.CellFont(0, PriceListColumns[P_NAZEV])->GetLogFont(&lf));
    EXPECT_EQ(800, (int)lf.lfWeight);  // the heading "Armatury"
    ASSERT_TRUE(d.CellFont(1, PriceListColumns[P_NAZEV])->GetLogFont(&lf));
    EXPECT_EQ(400, (int)lf.lfWeight);
    d.SendMessage(WM_COMMAND, ID_FIND_RECORD, 0);
    EXPECT_EQ(7, d.List().GetNextItem(-1, LVNI_SELECTED));
    d.SendMessage(WM_COMMAND, ID_FIND_RECORD, 0);
    EXPECT_EQ(7, d.List().GetNextItem(-1, LVNI_SELECTED));  // the selection stays
    u.End(IDCANCEL);
  });
  user.ExpectModal<CCisloVetyDlg>([](CCisloVetyDlg&, User& u) {
    u.Type(1035, "122");
    u.End(IDOK);
  });
  user.ExpectModal<CCisloVetyDlg>([](CCisloVetyDlg&, User& u) {
    u.Type(1035, "999");
    u.End(IDOK);
  });
  user.ExpectBox({.text = "Veta \"999\" v databázi nenalezena !", .caption = "GRUL chyba !"});
  picker.DoModal();
  EXPECT_EQ(15, doc->Grid().GetItemCount());
  EXPECT_TRUE(doc->Grid().IsWindowEnabled());
}

TEST_F(ProgramTest, CtrlDStartsTheTableEditorOnThePriceList) {
  Start(inst.budget);
  std::string dir = kelvo::testing::MakeTempDir("editor");
  std::string script = kelvo::testing::WriteFixtureFile(
      dir + "/editor", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$(dirname \"$0\")/args\"\n");
  chmod(script.c_str(), 0755);
  Settings.dataBaseEditor = script.c_str();
  CNabidkaSystemuDlg* dbw = app->m_database;
  dbw->m_tree.SelectItem(FindItem(dbw->m_tree, dbw->m_tree.GetRootItem(), "IQD_103 - "));
  dbw->SendMessage(WM_COMMAND, ID_EDIT_DATABASE, 0);
  for (int i = 0; i < 300 && !kelvo::testing::FixtureExists(dir + "/args"); ++i) usleep(10000);
  usleep(20000);
  // the data folder's name has a blank: the path still arrives whole
  EXPECT_EQ(inst.data + "/IQD_103.dbf|", kelvo::testing::ReadFileBytes(dir + "/args"));
}

TEST_F(ProgramTest, NewBudgetSaveAsAndClosingKeepWhatIsNotSaved) {
  Start(inst.budget);
  // another program's "Nový.dbf" is not copied over
  std::string unnamed = inst.budgets + "/Nový.dbf";
  auto otherProgram = std::make_unique<CKeyFile>();
  ASSERT_TRUE(otherProgram->Acquire((inst.budgets + "/Nový.key").c_str()));
  user.ExpectBox({.textContains = "je již otevřen jinou aplikací", .caption = "GRUL chyba !"});
  frame->RunMenuCommand_(ID_FILE_NEW);
  EXPECT_EQ(inst.budget, std::string(doc->Core().State().tablePath));
  otherProgram.reset();
  // a change is asked about before the new budget replaces it
  doc->Core().MoveTo(1, BudgetColumns[B_NAZEV]);
  doc->CellEdit().SetWindowText("Potrubí a tvarovky");
  user.ExpectBox({.text = "Uložit pracovní soubor rozpočtu ?", .caption = "GRUL dotaz !", .answer = IDNO});
  frame->RunMenuCommand_(ID_FILE_NEW);
  doc = Document();
  ASSERT_NE(nullptr, doc);
  EXPECT_EQ(unnamed, std::string(doc->Core().State().tablePath));
  EXPECT_EQ(0, doc->Grid().GetItemCount());
  EXPECT_DOUBLE_EQ(180, HourlyProductivity);
  EXPECT_EQ(std::string("Nový"), std::string(doc->GetTitle()));
  EXPECT_FALSE(FileExists((inst.budgets + "/RD1_rozpocet.key").c_str()));
  EXPECT_EQ(std::string::npos, ReadBack(inst.budget).find("Potrubí a tvarovky"));
  // Save As onto a budget another program holds is refused
  CKeyFile cizi;
  ASSERT_TRUE(cizi.Acquire((inst.budgets + "/Cizi.key").c_str()));
  user.ExpectFile(inst.budgets + "/Cizi.dbf");
  user.ExpectBox({.textContains = "pod tímto jménem nelze uložit", .caption = "GRUL chyba !"});
  frame->RunMenuCommand_(ID_FILE_SAVE);
  EXPECT_FALSE(FileExists((inst.budgets + "/Cizi.dbf").c_str()));
  // Yes to the closing question with the Save As cancelled keeps the window
  ASSERT_TRUE(frame->RunMenuCommand_(editcore::ID_ROW_INSERT));
  user.ExpectBox({.text = "Uložit pracovní soubor rozpočtu ?", .caption = "GRUL dotaz !", .answer = IDYES});
  user.ExpectFileCancel();
  frame->SendMessage(WM_CLOSE);
  ASSERT_NE(nullptr, app->m_pMainWnd);
  EXPECT_TRUE(app->m_pMainWnd->IsWindowVisible());
  EXPECT_TRUE(FileExists((inst.budgets + "/Nový.key").c_str()));
}

TEST_F(ProgramTest, BasicSettingsAndTheSmallDialogs) {
  Start(inst.budget);
  // Storno takes nothing
  user.ExpectModal<CZakladniNastaveniDlg>([&](CZakladniNastaveniDlg&, User& u) {
    EXPECT_EQ(inst.data, std::string(u.Text(1026)));
    u.Type(1026, "/elsewhere");
    u.End(IDCANCEL);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(ID_BASIC_SETTINGS));
  EXPECT_EQ(inst.data, std::string(Settings.pathData));
  // OK writes the three folders at once
  user.ExpectModal<CZakladniNastaveniDlg>([&](CZakladniNastaveniDlg&, User& u) {
    u.Type(1031, "/opt/editor/Sorn");
    Shot(u, "zavo_basic_settings");
    u.End(IDOK);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(ID_BASIC_SETTINGS));
  EXPECT_EQ(std::string("/opt/editor/Sorn"), std::string(GetProfileString("Main", "DataBaseEditor", "")));
  EXPECT_EQ(inst.data, std::string(GetProfileString("Main", "PathData", "")));
  // the parameters of a bulk change: no quantity, K and H still taken
  QuantityLocked = true;
  user.ExpectModal<CParametryPolozkyDlg>([&](CParametryPolozkyDlg&, User& u) {
    EXPECT_FALSE(u.IsEnabled(1015));
    EXPECT_EQ(std::string(""), std::string(u.Text(1015)));
    u.Type(1019, "1.2");
    u.Type(1020, "210");
    Shot(u, "zavo_item_parameters");
    u.End(IDOK);
  });
  CParametryPolozkyDlg parameters;
  EXPECT_EQ(IDOK, parameters.DoModal());
  QuantityLocked = false;
  EXPECT_DOUBLE_EQ(1.2, BudgetCoefficient);
  EXPECT_DOUBLE_EQ(210, HourlyProductivity);
  // the value dialog shows its caller's texts and gives back at most 80 characters
  ValueCaption = "Změna koeficientu";
  ValuePrompt = "Nový koeficient";
  ValueText = "1.00";
  user.ExpectModal<CHodnotaDlg>([&](CHodnotaDlg& d, User& u) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(std::string("Změna koeficientu"), std::string(caption));
    EXPECT_EQ(std::string("Nový koeficient"), std::string(u.Text(1048)));
    EXPECT_EQ(std::string("1.00"), std::string(u.Text(101)));
    u.Type(101, std::string(90, '7').c_str());
    u.End(IDOK);
  });
  CHodnotaDlg value;
  EXPECT_EQ(IDOK, value.DoModal());
  EXPECT_EQ(80, ValueText.GetLength());
  user.ExpectModal<CZavoAboutDlg>([&](CZavoAboutDlg&, User& u) {
    EXPECT_EQ(0, u.Text(IDC_ABOUT_1).Find("ZavoMirto - verze 3.5.x Cz"));
    Shot(u, "zavo_about");
    u.End(IDOK);
  });
  ASSERT_TRUE(frame->RunMenuCommand_(ID_APP_ABOUT));
  // the commands that need a block are off without one
  frame->UpdateCmdUI_();
  EXPECT_FALSE(frame->IsMenuCommandEnabled_(ID_EDIT_COPY));
  EXPECT_TRUE(frame->IsMenuCommandEnabled_(ID_FILE_SAVE_AS));
  EXPECT_FALSE(frame->IsMenuCommandEnabled_(ID_FILE_MRU_FILE1));
}

TEST_F(ProgramTest, HeadingNamesAreDrawnBold) {
  Start(inst.budget);
  auto weight = [&](int row, int col) {
    LOGFONT lf{};
    CFont* font = doc->CellFont(row, col);
    return font && font->GetLogFont(&lf) ? (int)lf.lfWeight : -1;
  };
  struct Case {
    int row;  // 0-based grid row of the sample budget
    int column;
    int weight;
  } cases[] = {{0, B_NAZEV, 800},   // "Potrubí", no unit
               {1, B_NAZEV, 800},   // the start of the supply and assembly group
               {6, B_NAZEV, 400},   // an empty row: no name
               {3, B_NAZEV, 400},   // an item
               {0, B_VETA, 400},    // only the name of a heading
               {7, B_NAZEV, 800}};
  for (const Case& c : cases) EXPECT_EQ(c.weight, weight(c.row, BudgetColumns[c.column])) << c.row << " " << c.column;
}

// F3 shows the database window of a new start also when the editor before
// it in this process was closed with its own window shown.
TEST_F(ProgramTest, F3ShowsTheDatabaseWindowOfEachStart) {
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    Start(inst.budget);
    ASSERT_FALSE(app->m_database->IsWindowVisible());
    ASSERT_TRUE(frame->RunMenuCommand_(ID_DATABASE_WINDOW));
    EXPECT_TRUE(app->m_database->IsWindowVisible());
    frame->SendMessage(WM_CLOSE);
    app->ExitInstance();
    app.reset();
  }
}

TEST_F(ProgramTest, AMissingTableHidesOnlyItsOwnSection) {
  fs::remove(fs::path(inst.data) / "avo_stdn.Cz.dbf");
  user.ExpectBox({.textContains = "avo_stdn.Cz.dbf", .caption = "GRUL chyba !"});
  Start(inst.budget);
  CTreeCtrl& tree = app->m_database->m_tree;
  EXPECT_EQ(nullptr, tree.GetChildItem(app->m_database->m_sentences));
  EXPECT_NE(nullptr, tree.GetChildItem(app->m_database->m_subtotals));
  EXPECT_NE(nullptr, tree.GetChildItem(app->m_database->m_priceLists));
  // a price list named with a folder is no price list
  EXPECT_EQ("", std::string(CNabidkaSystemuDlg::TablePathOf("../../etc/passwd - x")));
}

}  // namespace

namespace {

// Whether the user sees colour `c` anywhere in rectangle `r` of control `id`.
bool Shows(User& u, int id, const CRect& r, COLORREF c) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (u.ColourAt(id, {x, y}) == c) return true;
  return false;
}

// The pictures are the program's own: each tree entry shows its kind's
// colour left of its text, and each toolbar button its own picture.
TEST_F(ProgramTest, TheTreeAndTheToolbarShowTheirOwnPictures) {
  Start(inst.budget);
  CNabidkaSystemuDlg* dbw = app->m_database;
  ASSERT_TRUE(frame->RunMenuCommand_(ID_DATABASE_WINDOW));
  CTreeCtrl& tree = dbw->m_tree;
  User u(*dbw);
  const struct {
    const char* entry;
    COLORREF colour;
  } entries[] = {
      {"Standardní věty", RGB(0xF4, 0xE8, 0xC8)},    // a book of sentences
      {"Atypická položka", RGB(0xE0, 0x70, 0x20)},   // a pencil over a page
      {"Ceníkové databáze", RGB(0x30, 0xA0, 0x40)},  // price lists stacked
  };
  for (const auto& e : entries) {
    HTREEITEM item = FindItem(tree, tree.GetRootItem(), e.entry);
    ASSERT_NE(nullptr, item) << e.entry;
    CRect text;
    ASSERT_TRUE(tree.GetItemRect(item, &text, TRUE)) << e.entry;
    // The picture is at the start of the entry, before its text.
    const CRect icon(std::max(0L, (long)text.left - 24), text.top, text.left + 20, text.bottom);
    EXPECT_TRUE(Shows(u, IDC_TREE, icon, e.colour)) << e.entry;
  }
  // The toolbar's buttons differ from one another, as no two placeholders would.
  CToolBar& bar = frame->m_wndToolBar;
  User f(bar);
  std::vector<std::vector<COLORREF>> seen;
  for (UINT cmd : std::initializer_list<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_BUDGET_HEADER,
                                             ID_DATABASE_WINDOW, ID_REPORT}) {
    CRect b;
    bar.GetItemRect(bar.CommandToIndex(cmd), &b);
    std::vector<COLORREF> pixels;
    for (int y = b.top + 3; y < b.bottom - 3; y += 2)
      for (int x = b.left + 3; x < b.right - 3; x += 2) pixels.push_back(f.ColourAt(0, {x, y}));
    for (const auto& other : seen) EXPECT_NE(other, pixels) << "button " << cmd;
    seen.push_back(pixels);
  }
}

}  // namespace

namespace {

// The grid cell (1-based row, the grid's column) in the grid's client coordinates.
CRect GridCell(CZavoDoc* doc, int row, int col) { return doc->Grid().CellRect(row - 1, col); }

}  // namespace

// A click, Enter or F2 into a cell selects its text: typed digits replace
// the quantity, and the committed value is drawn at once.
TEST_F(ProgramTest, TypingIntoAClickedCellReplacesItsTextAndShowsTheValue) {
  Start(inst.budget);
  const int col = BudgetColumns[B_POCET];
  auto cell = [&](int row) { return std::string(doc->Core().CellText(row, col).Trim()); };
  // the sample budget's item rows with a quantity
  int row = 0;
  for (int r = 1; r <= doc->Grid().GetItemCount() && !row; ++r)
    if (atof(cell(r).c_str()) > 0) row = r;
  ASSERT_NE(0, row);
  // what the screen shows is read below: on a real display the frame has to be there first
  ASSERT_TRUE(kelvo::testing::WaitUntilShown(*frame));
  User grid(doc->Grid());
  grid.ClickAt(0, GridCell(doc, row, col).CenterPoint());
  ASSERT_EQ(row, doc->Core().State().row);
  ASSERT_EQ(col, doc->Core().State().col);
  int from = -1, to = -1;
  doc->CellEdit().GetSel(from, to);
  EXPECT_EQ(0, from);
  EXPECT_EQ((int)cell(row).size(), to) << "the whole text is selected";
  grid.TypeMore(2, "30");
  grid.Key(VK_RETURN);
  EXPECT_EQ("30.00", cell(row));
  EXPECT_TRUE(doc->Core().State().changed);
  // the row left behind shows the new value at once, not a blank cell
  // (a real display under load may show the frame's last exposure a moment
  // late; a cell drawn blank stays blank however long the screen is watched)
  size_t colours = grid.ScreenColours(0, GridCell(doc, row, col)).size();
  for (int wait = 0; colours < 2 && wait < 50; ++wait) {
    grid.Wait(20);
    colours = grid.ScreenColours(0, GridCell(doc, row, col)).size();
  }
  EXPECT_LT(1u, colours);

  // Enter into the next cell and F2 on it select as the click did
  doc->Core().MoveTo(row, BudgetColumns[B_CENA]);
  doc->CellEdit().SetSel(0, 0);
  grid.Key(VK_F2);
  doc->CellEdit().GetSel(from, to);
  EXPECT_EQ(0, from);
  EXPECT_EQ((int)doc->Grid().EditorText().GetLength(), to);
  EXPECT_LT(0, to);
  // the arrows move the caret inside the edit
  grid.Key(VK_RIGHT);
  doc->CellEdit().GetSel(from, to);
  EXPECT_EQ(from, to);
  EXPECT_EQ(row, doc->Core().State().row);
  EXPECT_EQ(BudgetColumns[B_CENA], doc->Core().State().col);
}

// Saved with Ctrl+S, the budget closes without a question.
TEST_F(ProgramTest, ClosingAfterASaveOrWithoutAChangeAsksNothing) {
  Start(inst.budget);
  doc->Core().MoveTo(4, BudgetColumns[B_NAZEV]);
  User grid(doc->Grid());
  grid.TypeMore(2, "Xyz");
  grid.Key('S', false, true);
  EXPECT_FALSE(doc->Core().State().changed);
  EXPECT_NE(std::string::npos, ReadBack(inst.budget).find("\tXyz\t")) << "saved by Ctrl+S";
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(nullptr, app->m_pMainWnd);
  EXPECT_TRUE(user.Boxes().empty());
  app->ExitInstance();
  app.reset();

  Start(inst.budget);
  frame->SendMessage(WM_CLOSE);
  EXPECT_EQ(nullptr, app->m_pMainWnd);
  EXPECT_TRUE(user.Boxes().empty());
}

// F1 and Help open the program's page of the suite folder with the desktop's
// handler; a machine without one is told so, naming the page.
TEST_F(ProgramTest, F1OpensTheProgramsHelpPageOfTheSuiteFolder) {
  const std::string main = (fs::path(kelvo::testing::ProgramFolder()) / ".." / "suite" / "Kelvo92" / "Main").string();
  ASSERT_TRUE(fs::exists(fs::path(main) / "Help" / "ZavoMirto.html"));
  HKEY key = nullptr;
  RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key);
  RegSetValueEx(key, "PathMain", 0, REG_SZ, (const BYTE*)main.c_str(), (DWORD)main.size() + 1);
  RegCloseKey(key);
  Start(inst.budget);
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", kelvo::testing::MakeTempDir("no desktop").c_str(), 1);
  user.ExpectBox({.textContains = main + "/Help/ZavoMirto.html", .flags = MB_OK | MB_ICONEXCLAMATION});
  User u(*frame);
  doc->CellEdit().SetFocus();
  u.Key(VK_F1);
  user.ExpectBox({.textContains = main + "/Help/ZavoMirto.html"});
  EXPECT_TRUE(frame->RunMenuCommand_(ID_HELP_FINDER));
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(0u, user.Pending());
}

namespace {

// Field k (1-based) of the r-th record line dbfread gives back.
std::string ReadBackCell(const std::string& back, int r, int k) {
  size_t at = 0;
  for (int seen = 0; (at = back.find("R\t", at)) != std::string::npos; at += 2)
    if ((at == 0 || back[at - 1] == '\n') && ++seen == r) break;
  if (at == std::string::npos) return "<no record>";
  std::string line = back.substr(at + 2, back.find('\n', at) - at - 2);
  for (int i = 1; i < k; ++i) line.erase(0, line.find('\t') + 1);
  return line.substr(0, line.find('\t'));
}

// Quantities (POCET N 10.2) typed into an item's cell: what the field holds
// with its decimals is saved and read back as typed; what it holds only with
// fewer decimals is refused as it is typed. A quantity the budget held with
// fewer decimals than its field's is saved as it was, never as stars or 0.
TEST_F(ProgramTest, AQuantityTooWideForItsDecimalsIsRefusedAsItIsTyped) {
  {
    // Another program stored 12345678 (11 characters with two decimals) in
    // the fifth item row.
    std::string bytes = kelvo::testing::ReadFileBytes(inst.budget);
    const size_t header = (unsigned char)bytes[8] | (unsigned char)bytes[9] << 8;
    const size_t length = (unsigned char)bytes[10] | (unsigned char)bytes[11] << 8;
    const size_t pocet = header + 4 * length + 1 + 8 + 30 + 4;
    ASSERT_EQ("     12.00", bytes.substr(pocet, 10));
    bytes.replace(pocet, 10, "  12345678");
    kelvo::testing::WriteFixtureFile(inst.budget, bytes);
  }
  Start(inst.budget);
  const int col = BudgetColumns[B_POCET];
  ASSERT_EQ(4, col);
  struct Case {
    const char* typed;
    const char* saved;  // as dbfread reads it back; nullptr: refused
  } cases[] = {
      {"1234567.5", "1234567.5"},    // fits
      {"-123456.78", "-123456.78"},  // negative, just fits
      {"12345678", nullptr},         // fits only with fewer decimals
      {"-1234567.5", nullptr},       // negative, fits only with fewer decimals
      {"1234567890", nullptr},       // as wide as the field without decimals
  };
  std::string held = "24.0";
  User grid(doc->Grid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    grid.ClickAt(0, GridCell(doc, 4, col).CenterPoint());
    ASSERT_EQ(4, doc->Core().State().row);
    ASSERT_EQ(col, doc->Core().State().col);
    if (!c.saved)
      user.ExpectBox({.text = std::string("Číslo ") + c.typed + " se do sloupce POCET nevejde (šířka 10, 2 des. míst) !",
                      .caption = "GRUL chyba !", .flags = MB_OK | MB_ICONEXCLAMATION});
    grid.Type(2, c.typed);
    grid.Key(VK_RETURN);
    EXPECT_EQ(0u, user.Pending());
    if (c.saved)
      held = c.saved;
    else
      grid.Key(VK_ESCAPE);
    grid.Key('S', false, true);
    EXPECT_FALSE(doc->Core().State().changed);
    const std::string back = ReadBack(inst.budget);
    EXPECT_EQ(held, ReadBackCell(back, 4, 4)) << back;
    EXPECT_EQ("12345678.0", ReadBackCell(back, 5, 4)) << back;
  }
}

}  // namespace
