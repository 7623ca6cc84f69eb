// The table editor as a whole program (offscreen): started on a table,
// edited, saved, printed and closed, with the help file's commands and the
// record picker over real tables.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "platform/base/inifile.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/screen_check.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/printing.h"
#include "platform/ui/recorddc.h"
#include "tables/editcore/dialogs.h"
#include "tables/editcore/tests/support.h"
#include "tables/tableeditor/resource.h"
#include "tables/tableeditor/sorn.h"

namespace {

using editcore::CCopyFromFileDlg;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

int PdfPages(const std::string& pdf) {
  std::string info = kelvo::testing::CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string PdfPageText(const std::string& pdf, int page) {
  std::string p = std::to_string(page);
  return kelvo::testing::CommandOutput("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' - 2>/dev/null");
}

void Shot(User& u, const char* name) {
  if (const char* dir = std::getenv("KELVO_SCREENSHOTS")) u.Screenshot(std::string(dir) + "/" + name + ".png");
}

class SornProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // what a run of the program keeps, fresh for each test
    std::remove((GetUserFolder() + kSornIniFile).GetString());
    sorn::Printing() = sorn::PrintState();
    editcore::Picker() = editcore::PickerState();
    theApp.m_bByFile = theApp.m_bSubTable = false;
    folder = TableFolder();
    MakeFolders(folder.c_str());
    table = coretest::WriteTable(folder + "/cenik.dbf", coretest::PriceList());
    dbftest::RawTable names;
    names.fields = {{"CISLO", 'N', 3, 0}, {"TEXT", 'C', 12, 0}};
    names.records = {coretest::Record({"  7", "Sedm        "}), coretest::Record({" 42", "Dvaačtyřicet"})};
    // named bare, the help table lies beside the help file, whose folder's
    // blanks never reach the help file's words
    names_ = coretest::WriteTable(folder + "/nazvy.dbf", names);
    help = folder + "/sorn_help.txt";
    kelvo::testing::WriteFixtureFile(help, "1 -1 Kod polozky\r\n2 -2 nazvy.dbf\r\n1 1 Ano\r\n1 2 Ne\r\n1 0 Nic\r\n");
  }
  virtual std::string TableFolder() { return kelvo::testing::WorkDir() + "/moje tabulky"; }
  void TearDown() override {
    if (started) {
      theApp.CloseAllDocuments(FALSE);
      if (theApp.m_pMainWnd && theApp.m_pMainWnd->m_hWnd) theApp.m_pMainWnd->DestroyWindow();
      theApp.ExitInstance();
    }
    kelvo::testing::ProcessEvents(0);
  }
  void Setting(const char* key, const std::string& value) {
    WritePrivateProfileString("sorn", key, value.c_str(), GetUserFolder() + kSornIniFile);
  }
  void Start(std::vector<std::string> args) {
    theApp.m_args_.clear();
    for (const std::string& a : args) theApp.m_args_.push_back(a.c_str());
    ASSERT_TRUE(theApp.InitInstance());
    started = true;
    ASSERT_NE(nullptr, Frame());
  }
  CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(theApp.m_pMainWnd); }
  CTableDoc* Doc() { return CTableDoc::Current(); }
  editcore::EditorCore& Core() { return Doc()->Core(); }
  std::string Cell(int r, int c) { return Core().CellText(r, c).TrimRight().GetString(); }
  void Command(UINT id) { ASSERT_TRUE(Frame()->RunMenuCommand_(id)) << id; }

  std::string folder, table, help, names_;
  bool started = false;
};

// The table and its help file in a folder named in ASCII or with Czech letters.
class SornProgramInFolders : public SornProgram, public ::testing::WithParamInterface<bool> {
 protected:
  std::string TableFolder() override {
    return GetParam() ? kelvo::testing::MakeCzechFolder("sorn") : SornProgram::TableFolder();
  }
};

INSTANTIATE_TEST_SUITE_P(Folders, SornProgramInFolders, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Czech" : "Ascii"; });

TEST_P(SornProgramInFolders, StartsOnTheTableOfItsCommandLineEditsSavesAndExits) {
  Setting("FileHelp", help);
  Setting("PointsRight", "120");
  Start({table});
  ASSERT_TRUE(Core().HasTable());
  EXPECT_EQ(table, Core().State().tablePath.GetString());
  // the first cell's hint shows at once
  EXPECT_EQ(std::string("Kod polozky   "), Frame()->StatusBar().GetPaneText(0).GetString());
  EXPECT_TRUE(FileExists(editcore::LockPathOf(table.c_str())));
  {
    User u(*Frame());
    Shot(u, "sorn_main");
  }
  ScriptedUser user;
  user.ExpectModal<CAboutDlg>([](CAboutDlg& d, User& u) {
    CString caption;
    d.GetWindowText(caption);
    EXPECT_EQ(std::string("Sorn - About Application"), caption.GetString());
    EXPECT_TRUE(AfxClippedTexts_(&d).empty());
    Shot(u, "sorn_about");
    u.Click(IDOK);
  });
  Command(ID_APP_ABOUT);
  Doc()->CellEdit().SetWindowText("Z9");
  {
    // the keys reach the commands from the cell edit
    User u(*Frame());
    Doc()->CellEdit().SetFocus();
    u.Key(VK_RETURN);
  }
  EXPECT_EQ(2, Core().State().col);
  EXPECT_EQ(std::string("Připraven"), Frame()->StatusBar().GetPaneText(0).GetString());
  Command(ID_FILE_SAVE);
  std::string back = coretest::ReadBack(table);
  EXPECT_NE(std::string::npos, back.find("Z9")) << back;
  Frame()->SendMessage(WM_CLOSE, 0, 0);
  kelvo::testing::ProcessEvents(0);
  theApp.ExitInstance();
  started = false;
  EXPECT_FALSE(FileExists(editcore::LockPathOf(table.c_str()))) << "the lock is released";
  // the margins are kept, the keys of the project manager left as they are
  CString ini = GetUserFolder() + kSornIniFile;
  EXPECT_EQ(120u, GetPrivateProfileInt("sorn", "PointsRight", 0, ini));
  EXPECT_EQ(50u, GetPrivateProfileInt("sorn", "PointsLeft", 0, ini));
  char value[512] = "";
  GetPrivateProfileString("sorn", "FileHelp", "", value, sizeof value, ini);
  EXPECT_EQ(help, value);
}

TEST_F(SornProgram, TheFrameHoldsItsToolbarWithTipsAndFivePanes) {
  Start({table});
  const UINT buttons[] = {ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT};
  CToolBar& bar = Frame()->ToolBar();
  ASSERT_EQ(8, bar.GetCount());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(buttons[i], bar.GetItemID(i)) << i;
  EXPECT_EQ(CString("Print"), bar.GetToolTip_(bar.CommandToIndex(ID_FILE_PRINT)));
  EXPECT_EQ(CString("Open a table"), bar.GetPrompt_(bar.CommandToIndex(ID_FILE_OPEN)));
  const UINT panes[] = {ID_SEPARATOR, editcore::ID_INDICATOR_ROW, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                        ID_INDICATOR_SCRL};
  CStatusBar& status = Frame()->StatusBar();
  ASSERT_EQ(5, status.GetCount_());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(panes[i], status.GetItemID(i)) << i;
  EXPECT_EQ(std::string("1/3"), status.GetPaneText(1).GetString());
  // the View menu's bars, the framework's commands
  EXPECT_TRUE(Frame()->IsMenuCommandEnabled_(ID_VIEW_TOOLBAR));
  EXPECT_TRUE(Frame()->IsMenuCommandEnabled_(ID_BY_FILE));
}

TEST_F(SornProgram, WithoutATableTheWindowIsEmptyAndATableThatCannotOpenEndsTheStart) {
  Start({});
  EXPECT_FALSE(Core().HasTable());
  EXPECT_FALSE(Frame()->IsMenuCommandEnabled_(ID_HELP_MENU));
  EXPECT_FALSE(Frame()->IsMenuCommandEnabled_(ID_FILE_DATA));
  theApp.CloseAllDocuments(FALSE);
  if (theApp.m_pMainWnd && theApp.m_pMainWnd->m_hWnd) theApp.m_pMainWnd->DestroyWindow();
  theApp.ExitInstance();
  started = false;

  ScriptedUser user;
  user.ExpectBox({.textContains = "chybi.dbf"});
  user.ExpectBox({.textContains = "chybi.dbf"});
  theApp.m_args_ = {CString((folder + "/chybi.dbf").c_str())};
  EXPECT_FALSE(theApp.InitInstance());
  started = theApp.m_pMainWnd != nullptr;
}

TEST_P(SornProgramInFolders, HelpMenuAndHelpFileFillTheCurrentCell) {
  Setting("FileHelp", help);
  Start({table});
  ScriptedUser user;
  ASSERT_TRUE(Frame()->IsMenuCommandEnabled_(ID_HELP_MENU));
  user.ExpectModal<CSelectFormListDlg>([](CSelectFormListDlg& d, User& u) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_FORM_LIST));
    ASSERT_EQ(2, list->GetCount());
    CString first;
    list->GetText(0, first);
    EXPECT_EQ(std::string("1  Ano    "), first.GetString());
    u.Select(IDC_FORM_LIST, 1);
    Shot(u, "sorn_select_form_list");
    EXPECT_TRUE(AfxClippedTexts_(&u.Window()).empty());
    u.Click(IDOK);
  });
  {
    User u(*Frame());
    Doc()->CellEdit().SetFocus();
    u.Key(VK_F4);
  }
  CString edit;
  Doc()->CellEdit().GetWindowText(edit);
  EXPECT_EQ(std::string("2"), edit.GetString());

  // column 1 has no help table, column 2 has one
  EXPECT_FALSE(Frame()->IsMenuCommandEnabled_(ID_HELP_FILE));
  Command(editcore::ID_CELL_NEXT);
  ASSERT_TRUE(Frame()->IsMenuCommandEnabled_(ID_HELP_FILE));
  EXPECT_EQ(std::string("2"), Cell(1, 1)) << "the cell took the menu's word at the commit";
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    EXPECT_EQ(2, d.List().GetItemCount());
    u.Select(editcore::IDC_PICKER_LIST, 1);
    u.Enter();
  });
  Command(ID_HELP_FILE);
  EXPECT_EQ(std::string("42"), Cell(1, 2));
  EXPECT_TRUE(Core().State().changed);
  EXPECT_EQ(0u, user.Pending());
}

TEST_F(SornProgram, ByFileAsksForItsTableOnceAndCopiesThePickedRecordByName) {
  dbftest::RawTable src;
  src.fields = {{"nazev", 'C', 20, 0}, {"KOD", 'C', 4, 0}, {"JINE", 'C', 3, 0}};
  src.records = {coretest::Record({"Kabel               ", "K7  ", "abc"}),
                 coretest::Record({"Trubka              ", "T1  ", "def"})};
  std::string source = coretest::WriteTable(folder + "/EQD_12.dbf", src);
  Start({table});
  ScriptedUser user;
  user.ExpectFile(source);
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg&, User& u) {
    u.Select(editcore::IDC_PICKER_LIST, 0);
    u.Enter();
  });
  Command(ID_BY_FILE);
  EXPECT_EQ(std::string("K7"), Cell(1, 1));
  EXPECT_EQ(std::string("Kabel"), Cell(1, 2));
  EXPECT_EQ(std::string("   12.50"), Cell(1, 3)) << "a column the picked table lacks stays";
  // the second time no file is asked for; the row picked last is offered
  Command(editcore::ID_CELL_DOWN);
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    EXPECT_EQ(0, d.List().GetNextItem(-1, LVNI_SELECTED));
    u.Select(editcore::IDC_PICKER_LIST, 1);
    u.Enter();
  });
  Command(ID_BY_FILE);
  EXPECT_EQ(std::string("Trubka"), Cell(2, 2));
  // a cancelled pick forgets the table: the next F3 asks again
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg&, User& u) { u.Escape(); });
  Command(ID_BY_FILE);
  user.ExpectFileCancel();
  Command(ID_BY_FILE);
  EXPECT_EQ(0u, user.Pending());
  ASSERT_EQ(2u, user.FileDialogs().size());
  // the file types offered, read as the common dialog reads its filter:
  // description and pattern pairs up to the first empty description
  std::vector<std::string> patterns;
  std::string filter = user.FileDialogs()[0].filter.GetString();
  for (size_t at = 0; at < filter.size();) {
    size_t bar = filter.find('|', at);
    if (bar == std::string::npos || bar == at) break;
    size_t end = filter.find('|', bar + 1);
    patterns.push_back(filter.substr(bar + 1, end - bar - 1));
    at = end == std::string::npos ? filter.size() : end + 1;
  }
  EXPECT_EQ((std::vector<std::string>{"*.dbf", "*.*"}), patterns) << filter;
  EXPECT_TRUE(user.FileDialogs()[0].open);
  EXPECT_TRUE(user.FileDialogs()[0].flags & OFN_FILEMUSTEXIST);
}

TEST_F(SornProgram, FileDataLeadsToTheSubTableItNamesAndKeepsIt) {
  dbftest::RawTable data;
  data.fields = {{"POPIS", 'C', 10, 0}, {"TABULKA", 'C', 12, 0}};
  data.records = {coretest::Record({"Ceník 1   ", "cenik1      "}), coretest::Record({"Mimo      ", "../cenik1   "})};
  std::string fileData = coretest::WriteTable(folder + "/filedata.dbf", data);
  dbftest::RawTable sub;
  sub.fields = {{"KOD", 'C', 4, 0}, {"NAZEV", 'C', 20, 0}};
  sub.records = {coretest::Record({"S1  ", "Ze sub-tabulky      "})};
  coretest::WriteTable(folder + "/cenik1.dbf", sub);
  Setting("FileData", fileData);
  Start({table});
  ScriptedUser user;
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    EXPECT_EQ(2, d.List().GetItemCount());
    u.Select(editcore::IDC_PICKER_LIST, 0);
    u.Enter();
  });
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    ASSERT_EQ(1, d.List().GetItemCount());
    EXPECT_EQ(std::string("Ze sub-tabulky"), d.List().GetItemText(0, 2).TrimRight().GetString());
    u.Select(editcore::IDC_PICKER_LIST, 0);
    u.Enter();
  });
  Command(ID_FILE_DATA);
  EXPECT_EQ(std::string("S1"), Cell(1, 1));
  EXPECT_EQ(std::string("Ze sub-tabulky"), Cell(1, 2));
  // straight to the sub-table; cancelled there, back to the FileData table,
  // whose record naming a path outside its folder is refused
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    EXPECT_EQ(1, d.List().GetItemCount());
    u.Escape();
  });
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg&, User& u) {
    u.Select(editcore::IDC_PICKER_LIST, 1);
    u.Enter();
  });
  user.ExpectBox({.textContains = "../cenik1", .caption = "SORN chyba !"});
  Command(ID_FILE_DATA);
  EXPECT_EQ(0u, user.Pending());
}

TEST_F(SornProgram, PrintsTheChosenColumnsWithTheirHeadingOnEveryPageIntoAPdf) {
  dbftest::RawTable big;
  big.fields = {{"KOD", 'C', 4, 0}, {"NAZEV", 'C', 30, 0}, {"CENA", 'N', 8, 2}};
  for (int i = 1; i <= 150; ++i) {
    char kod[8], nazev[40];
    snprintf(kod, sizeof kod, "%-4d", i);
    snprintf(nazev, sizeof nazev, "%-30s", ("Polozka " + std::to_string(i)).c_str());
    big.records.push_back(coretest::Record({kod, nazev, "    1.00"}));
  }
  std::string path = coretest::WriteTable(folder + "/velka.dbf", big);
  Start({path});
  const std::string pdf = kelvo::testing::WorkDir() + "/tisk.pdf";
  ScriptedUser user;
  auto printToPdf = [&] {
    user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
      u.Select(IDC_PRINT_PRINTER, 0);
      u.Type(IDC_PRINT_FILE, pdf.c_str());
      u.End(IDOK);
    });
  };
  printToPdf();
  user.ExpectModal<sorn::CSelectColumnsDlg>([](sorn::CSelectColumnsDlg&, User& u) {
    EXPECT_EQ(std::string("0"), u.Text(IDC_ACTUAL_WIDTH).GetString());
    u.Click(IDC_SELECT_ALL);
    EXPECT_EQ(std::string("45"), u.Text(IDC_ACTUAL_WIDTH).GetString());
    Shot(u, "sorn_select_columns");
    EXPECT_TRUE(AfxClippedTexts_(&u.Window()).empty());
    u.Click(IDOK);
  });
  Command(ID_FILE_PRINT);
  int lines = sorn::Printing().linesPerPage;
  ASSERT_GE(lines, 2);
  int pages = sorn::PageCount(150, lines);
  ASSERT_GE(pages, 2);
  EXPECT_EQ(pages, PdfPages(pdf));
  for (int p = 1; p <= pages; ++p) {
    std::string text = PdfPageText(pdf, p);
    // pdftotext spaces the columns by their positions, not by the blanks
    EXPECT_TRUE(std::regex_search(text, std::regex("^KOD +NAZEV +CENA"))) << "page " << p << ":\n"
                                                                          << text.substr(0, 400);
    int first = (p - 1) * (lines - 1) + 1;
    EXPECT_NE(std::string::npos, text.find("Polozka " + std::to_string(first) + " ")) << "page " << p;
  }
  kelvo::testing::CommandOutput("pdftoppm -png -r 50 -f 1 -l 1 '" + pdf + "' '" + kelvo::testing::WorkDir() + "/page'");
  if (const char* dir = std::getenv("KELVO_SCREENSHOTS"))
    kelvo::testing::CommandOutput("cp '" + kelvo::testing::WorkDir() + "/page-1.png' '" + dir + "/sorn_print_page1.png' 2>/dev/null");

  // the next print offers the columns printed last, and printing only NAZEV
  // leaves the others out
  std::remove(pdf.c_str());
  printToPdf();
  user.ExpectModal<sorn::CSelectColumnsDlg>([](sorn::CSelectColumnsDlg&, User& u) {
    EXPECT_EQ(std::string("45"), u.Text(IDC_ACTUAL_WIDTH).GetString());
    u.Click(IDC_SELECT_ALL);
    u.Select(IDC_COLUMN_LIST, 1);
    EXPECT_EQ(std::string("31"), u.Text(IDC_ACTUAL_WIDTH).GetString());
    u.Click(IDOK);
  });
  Command(ID_FILE_PRINT);
  std::string first = PdfPageText(pdf, 1);
  EXPECT_NE(std::string::npos, first.find("NAZEV")) << first;
  EXPECT_EQ(std::string::npos, first.find("KOD")) << first;

  // margins that leave no line are refused before anything is printed
  std::remove(pdf.c_str());
  sorn::Printing().top = 100000;
  printToPdf();
  user.ExpectBox({.textContains = "Okraje stránky", .caption = "SORN chyba !"});
  Command(ID_FILE_PRINT);
  EXPECT_NE(0, access(pdf.c_str(), F_OK));

  // another table with columns of the same names starts with none chosen
  sorn::Printing().top = 50;
  ASSERT_TRUE(Doc()->OnOpenDocument(table.c_str()));
  printToPdf();
  user.ExpectModal<sorn::CSelectColumnsDlg>([](sorn::CSelectColumnsDlg&, User& u) {
    EXPECT_EQ(std::string("0"), u.Text(IDC_ACTUAL_WIDTH).GetString());
    u.Click(IDOK);
  });
  Command(ID_FILE_PRINT);
  EXPECT_EQ(1, PdfPages(pdf));
  EXPECT_EQ(0u, user.Pending());
}

TEST_F(SornProgram, PreviewShowsThePagesThePrintWouldPrint) {
  dbftest::RawTable big;
  big.fields = {{"KOD", 'C', 4, 0}};
  for (int i = 1; i <= 130; ++i) {
    char kod[16];
    snprintf(kod, sizeof kod, "%-4d", i);
    big.records.push_back(coretest::Record({kod}));
  }
  Start({coretest::WriteTable(folder + "/dlouha.dbf", big)});
  ScriptedUser user;
  user.ExpectModal<sorn::CSelectColumnsDlg>([](sorn::CSelectColumnsDlg&, User& u) {
    u.Click(IDC_SELECT_ALL);
    u.Click(IDOK);
  });
  user.ExpectModal<CPrintPreview>([](CPrintPreview&, User& u) {
    int pages = sorn::PageCount(130, sorn::Printing().linesPerPage);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(CString(("Page 1 of " + std::to_string(pages)).c_str()), u.Text(AFX_IDC_PREVIEW_STATUS));
    EXPECT_TRUE(u.IsEnabled(AFX_ID_PREVIEW_NEXT));
    u.End(IDCANCEL);
  });
  Command(ID_FILE_PRINT_PREVIEW);
  EXPECT_EQ(0u, user.Pending());
}

// Each page, drawn on a recording printer DC: the heading, then its rows,
// one line height apart, from the margins set in Print Page.
TEST_F(SornProgram, EveryPageStartsWithTheHeadingAtTheMargins) {
  dbftest::RawTable big;
  big.fields = {{"KOD", 'C', 4, 0}, {"NAZEV", 'C', 10, 0}};
  for (int i = 1; i <= 130; ++i) {
    char kod[16];
    snprintf(kod, sizeof kod, "%-4d", i);
    big.records.push_back(coretest::Record({kod, "Radek     "}));
  }
  Start({coretest::WriteTable(folder + "/dlouha.dbf", big)});
  ScriptedUser user;
  user.ExpectModal<sorn::CPrintSetupDlg>([](sorn::CPrintSetupDlg&, User& u) {
    u.Type(IDC_MARGIN_LEFT, "120");
    u.Click(IDOK);
  });
  Command(ID_PRINT_PAGE);
  user.ExpectModal<sorn::CSelectColumnsDlg>([](sorn::CSelectColumnsDlg&, User& u) {
    u.Select(IDC_COLUMN_LIST, 0);
    u.Click(IDOK);
  });
  CRecordDC dc(TRUE);
  CPrintInfo info;
  int pages = AfxPrintViewPages(Frame()->GetActiveView(), &dc, &info);
  int lines = sorn::Printing().linesPerPage;
  ASSERT_GE(lines, 2);
  EXPECT_EQ(sorn::PageCount(130, lines), pages);
  std::vector<DCCall> texts = dc.Calls("TextOut");
  ASSERT_EQ((size_t)(130 + pages), texts.size());
  int row = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const DCCall& t = texts[i];
    EXPECT_EQ(120, t.args[0]) << i;
    EXPECT_EQ(std::string("Courier New"), t.face.GetString());
    int line = (int)(i % (size_t)lines);
    if (line == 0) {
      EXPECT_EQ(std::string("KOD  "), t.text.GetString()) << i;
      EXPECT_EQ(50, t.args[1]) << i;
    } else {
      ++row;
      char expected[16];
      snprintf(expected, sizeof expected, "%-4d ", row);
      EXPECT_EQ(std::string(expected), t.text.GetString()) << i;
      EXPECT_EQ(texts[i - 1].args[1] + (texts[1].args[1] - 50), t.args[1]) << i;
    }
  }
  EXPECT_EQ(130, row);
}

TEST_F(SornProgram, PrintPageSetsTheMarginsThatTheNextRunReads) {
  Start({table});
  ScriptedUser user;
  user.ExpectModal<sorn::CPrintSetupDlg>([](sorn::CPrintSetupDlg&, User& u) {
    EXPECT_EQ(std::string("50"), u.Text(IDC_MARGIN_LEFT).GetString());
    u.Type(IDC_MARGIN_LEFT, "120");
    u.Type(IDC_MARGIN_RIGHT, "abc");
    Shot(u, "sorn_print_setup");
    EXPECT_TRUE(AfxClippedTexts_(&u.Window()).empty());
    u.Click(IDOK);
  });
  Command(ID_PRINT_PAGE);
  EXPECT_EQ(120, sorn::Printing().left);
  EXPECT_EQ(0, sorn::Printing().right);
  user.ExpectModal<sorn::CPrintSetupDlg>([](sorn::CPrintSetupDlg&, User& u) {
    u.Type(IDC_MARGIN_TOP, "300");
    u.Click(IDCANCEL);
  });
  Command(ID_PRINT_PAGE);
  EXPECT_EQ(50, sorn::Printing().top);
  theApp.ExitInstance();
  sorn::Printing() = sorn::PrintState();
  theApp.ReadSettings();
  EXPECT_EQ(120, sorn::Printing().left);
}

#ifdef KELVO_SUITE_ROOT
// The suite folder's help on its sample rooms table: hints, the floor-heating
// menu of F4 and the indoor temperatures of F5.
TEST_F(SornProgram, TheSuitesHelpServesItsSampleRoomsTable) {
  const std::string suite = KELVO_SUITE_ROOT;
  const std::string rooms = folder + "/RD1_m001.dbf";
  ASSERT_EQ(0, std::system(("cp '" + suite + "/Project/RD1/RD1_m001.dbf' '" + rooms + "'").c_str()));
  Setting("FileHelp", suite + "/Main/Stru/_bo_stru.mnu");
  Start({rooms});
  ASSERT_GE(Core().RowCount(), 1);
  EXPECT_EQ(std::string("Číslo místnosti (prázdné: okruh/těleso) "),
            Frame()->StatusBar().GetPaneText(0).GetString());
  ScriptedUser user;
  Core().MoveTo(1, 14);
  user.ExpectModal<CSelectFormListDlg>([](CSelectFormListDlg& d, User& u) {
    auto* list = static_cast<CListBox*>(d.GetDlgItem(IDC_FORM_LIST));
    ASSERT_EQ(2, list->GetCount());
    u.Select(IDC_FORM_LIST, 1);
    u.Click(IDOK);
  });
  Command(ID_HELP_MENU);
  Command(editcore::ID_CELL_ENTER);
  EXPECT_EQ(std::string("NE"), Cell(1, 14));
  Core().MoveTo(1, 3);
  user.ExpectModal<CCopyFromFileDlg>([](CCopyFromFileDlg& d, User& u) {
    ASSERT_EQ(6, d.List().GetItemCount());
    EXPECT_EQ(std::string("Koupelna"), d.List().GetItemText(2, 2).TrimRight().GetString());
    Shot(u, "sorn_help_table");
    u.Select(editcore::IDC_PICKER_LIST, 2);
    u.Enter();
  });
  Command(ID_HELP_FILE);
  EXPECT_EQ(std::string("24"), Cell(1, 3));
  EXPECT_EQ(0u, user.Pending());
}
#endif

}  // namespace

namespace {

// A value typed into a clicked cell and entered with the Enter key: it
// replaces the old text, is stored formatted and is drawn at once.
TEST_F(SornProgram, AnEnteredValueReplacesTheCellAndIsDrawnAtOnce) {
  Start({table});
  // what the screen shows is read below: on a real display the frame has to be there first
  ASSERT_TRUE(kelvo::testing::WaitUntilShown(*Frame()));
  editcore::CGridListCtrl& grid = Doc()->Grid();
  const CRect price = grid.CellRect(1, 3);  // B7's price, 3.00
  User u(grid);
  u.ClickAt(0, price.CenterPoint());
  ASSERT_EQ(2, Core().State().row);
  ASSERT_EQ(3, Core().State().col);
  u.TypeMore(2, "45.5");
  u.Key(VK_RETURN);
  EXPECT_EQ(std::string("   45.50"), Core().CellText(2, 3).GetString());
  EXPECT_EQ(4, Core().State().col);
  // A real display under load may show the frame's last exposure a moment
  // late; a cell drawn blank stays blank however long the screen is watched.
  size_t colours = u.ScreenColours(0, price).size();
  for (int wait = 0; colours < 2 && wait < 50; ++wait) {
    u.Wait(20);
    colours = u.ScreenColours(0, price).size();
  }
  EXPECT_LT(1u, colours) << "the entered cell is not drawn blank";
}

}  // namespace

namespace {

// The help file the project manager set for one table gives hints to that
// table only; another table shows none of them and no value menus.
TEST_F(SornProgram, TheHelpFileHintsOnlyTheTableItDescribes) {
  const std::string walls = coretest::WriteTable(folder + "/steny.dbf", coretest::PriceList());
  Setting("FileHelp", help);
  struct Case {
    std::string described;  // "FileHelpTable"
    std::string opened;
    const char* message;
    bool menus;
  } cases[] = {
      {table, table, "Kod polozky   ", true},
      {folder + "/../moje tabulky/cenik.dbf", table, "Kod polozky   ", true},  // the same file by another path
      {table, walls, "Připraven", false},
      {"", walls, "Kod polozky   ", true},  // a help file set by hand applies to every table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.described + " / " + c.opened);
    Setting("FileHelpTable", c.described);
    Start({c.opened});
    EXPECT_EQ(std::string(c.message), Frame()->StatusBar().GetPaneText(0).GetString());
    EXPECT_EQ(c.menus, (bool)Frame()->IsMenuCommandEnabled_(ID_HELP_MENU));
    theApp.CloseAllDocuments(FALSE);
    if (theApp.m_pMainWnd && theApp.m_pMainWnd->m_hWnd) theApp.m_pMainWnd->DestroyWindow();
    theApp.ExitInstance();
    started = false;
    kelvo::testing::ProcessEvents(0);
  }
}

}  // namespace

namespace {

// F1 opens the editor's page of the suite folder; without the desktop's
// handler the user is told which page could not be opened.
TEST_F(SornProgram, F1OpensTheEditorsHelpPage) {
  const std::string main = kelvo::testing::ProgramFolder() + "../suite/Kelvo92/Main";
  ASSERT_EQ(0, access((main + "/Help/Sorn.html").c_str(), R_OK));
  HKEY key = nullptr;
  RegCreateKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key);
  RegSetValueEx(key, "PathMain", 0, REG_SZ, (const BYTE*)main.c_str(), (DWORD)main.size() + 1);
  RegCloseKey(key);
  Start({table});
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", kelvo::testing::MakeTempDir("no desktop").c_str(), 1);
  ScriptedUser user;
  user.ExpectBox({.textContains = main + "/Help/Sorn.html", .flags = MB_OK | MB_ICONEXCLAMATION});
  User u(*Frame());
  Doc()->CellEdit().SetFocus();
  u.Key(VK_F1);
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(0u, user.Pending());
}

}  // namespace

namespace {

// Every window of the program, opened the way its user opens it: painted,
// within the screen, no text cut off by its control; with KELVO_SCREENSHOTS
// set, each is kept there as a picture for review.
class SornWindows : public SornProgram {
 protected:
  // A dialog the program opens: looked at, then closed with `end`.
  template <class D>
  void Dialog(const std::string& name, int end = IDCANCEL) {
    user.ExpectModal<D>([name, end](D& d, User& u) {
      kelvo::testing::CheckShownWindow(d, "sorn-" + name);
      u.End(end);
    });
  }
  // Opened by the program's own command.
  template <class D>
  void Opened(UINT command, const std::string& name, int end = IDCANCEL) {
    Dialog<D>(name, end);
    Command(command);
    EXPECT_EQ(0u, user.Pending()) << name;
  }
  ScriptedUser user;
};

TEST_F(SornWindows, EveryWindowOpensPaintedOnTheScreenWithEveryTextWhole) {
  Setting("FileHelp", help);
  Start({table});
  ASSERT_TRUE(kelvo::testing::WaitUntilShown(*Frame()));
  kelvo::testing::CheckShownWindow(*Frame(), "sorn-frame");
  Opened<CAboutDlg>(ID_APP_ABOUT, "about", IDOK);
  Opened<CSelectFormListDlg>(ID_HELP_MENU, "value-menu");
  Command(editcore::ID_CELL_NEXT);  // the column with a help table
  Opened<CCopyFromFileDlg>(ID_HELP_FILE, "help-table");
  // the value dialog in its three forms: column and value, column only (both
  // over a block of rows), column and text
  editcore::EditorState& s = Core().State();
  s.blockStart = 1;
  s.blockEnd = Core().RowCount();
  s.blockMode = true;
  Opened<editcore::CValueDlg>(editcore::ID_COLUMN_PLUS, "column-plus");
  Opened<editcore::CValueDlg>(editcore::ID_SORT_UP, "sort");
  s.blockMode = false;
  Opened<editcore::CValueDlg>(editcore::ID_FIND_IN_COLUMN, "find-in-column");
  Command(editcore::ID_FIND_TEXT);
  CFindReplaceDialog* find = Doc()->Core().FindDialog();
  ASSERT_NE(nullptr, find);
  kelvo::testing::CheckShownWindow(*find, "sorn-find-text");
  User(*find).Escape();
  kelvo::testing::ProcessEvents(0);
  EXPECT_EQ(nullptr, Doc()->Core().FindDialog());

  Opened<sorn::CPrintSetupDlg>(ID_PRINT_PAGE, "print-page");
  Opened<CPrintDialog>(ID_FILE_PRINT, "print");
  Opened<CPrintDialog>(ID_FILE_PRINT_SETUP, "print-setup");
  user.ExpectModal<sorn::CSelectColumnsDlg>([](sorn::CSelectColumnsDlg& d, User& u) {
    u.Click(IDC_SELECT_ALL);  // so that the preview shows the table
    kelvo::testing::CheckShownWindow(d, "sorn-select-columns");
    u.End(IDOK);
  });
  user.ExpectModal<CPrintPreview>([](CPrintPreview& d, User& u) {
    kelvo::testing::CheckShownWindow(d, "sorn-preview");
    u.Click(AFX_ID_PREVIEW_CLOSE);
  });
  Command(ID_FILE_PRINT_PREVIEW);
  EXPECT_EQ(0u, user.Pending());

  user.ExpectFileShown([] { kelvo::testing::CheckFrontWindow("sorn-open"); });
  Command(ID_FILE_OPEN);
  user.ExpectFileShown([] { kelvo::testing::CheckFrontWindow("sorn-save-as"); });
  Command(ID_FILE_SAVE_AS);
  user.ExpectFileShown([] { kelvo::testing::CheckFrontWindow("sorn-by-file"); });
  Command(ID_BY_FILE);
  EXPECT_EQ(0u, user.Pending());
}

// The boxes of its common paths: the closing question over unsaved changes,
// and an error.
TEST_F(SornWindows, TheClosingQuestionAndAnErrorBoxComeUpPaintedOnTheScreen) {
  Start({table});
  ASSERT_TRUE(kelvo::testing::WaitUntilShown(*Frame()));
  int box = 0;
  user.ShowBoxes([&box] { kelvo::testing::CheckFrontWindow("sorn-box-" + std::to_string(++box)); });
  sorn::Printing().top = 100000;
  const std::string pdf = kelvo::testing::WorkDir() + "/tisk.pdf";
  user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
    u.Select(IDC_PRINT_PRINTER, 0);
    u.Type(IDC_PRINT_FILE, pdf.c_str());
    u.End(IDOK);
  });
  user.ExpectBox({.textContains = "Okraje stránky", .caption = "SORN chyba !"});
  Command(ID_FILE_PRINT);
  sorn::Printing().top = 50;
  Doc()->CellEdit().SetWindowText("Z9");
  Command(editcore::ID_CELL_ENTER);
  user.ExpectBox({.text = editcore::ThisProgram().saveQuestion, .answer = IDCANCEL});
  Frame()->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_NE(nullptr, Frame()) << "Storno keeps the window";
  EXPECT_EQ(2, box);
  EXPECT_EQ(0u, user.Pending());
  user.ShowBoxes(nullptr);
}

}  // namespace

namespace {

// Numbers typed into a field N 10.3: what its width holds with its decimals
// is saved and read back as typed; what it holds only with fewer decimals,
// or not at all, is refused as it is typed and the table keeps the old value.
// A number another program stored with fewer decimals stays as it is.
TEST_F(SornProgram, ANumberTypedIntoANarrowFieldIsSavedAsTypedOrRefused) {
  dbftest::RawTable t;
  t.fields = {{"KOD", 'C', 4, 0}, {"VYKON", 'N', 10, 3}};
  t.records = {coretest::Record({"A1  ", "     1.000"}), coretest::Record({"B2  ", "  10001005"})};
  const std::string path = coretest::WriteTable(folder + "/vykony.dbf", t);
  Start({path});
  struct Case {
    const char* typed;
    const char* saved;  // as dbfread reads the cell back; nullptr: refused
    const char* refused = nullptr;  // the number the refusal names, when not the typed one
  } cases[] = {
      {"1234.5", "1234.5"},          // fits
      {"-12345.678", "-12345.678"},  // negative, just fits
      {"0,25", "0.25"},              // a decimal comma
      {"10001005", nullptr},         // fits only with fewer decimals
      {"-1000100.5", nullptr},       // negative, fits only with fewer decimals
      // too wide even without decimals: the edit takes the field's width
      {"12345678901", nullptr, "1234567890"},
  };
  std::string held = "1.0";
  editcore::CGridListCtrl& grid = Doc()->Grid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    User u(grid);
    u.ClickAt(0, grid.CellRect(0, 2).CenterPoint());
    ASSERT_EQ(1, Core().State().row);
    ASSERT_EQ(2, Core().State().col);
    ScriptedUser user;
    if (!c.saved) {
      user.ExpectBox({.text = std::string("Číslo ") + (c.refused ? c.refused : c.typed) + " se do sloupce VYKON nevejde (šířka 10, 3 des. míst) !",
                      .caption = coretest::ErrorCaption(), .flags = MB_OK | MB_ICONEXCLAMATION});
    }
    u.Type(2, c.typed);
    u.Key(VK_RETURN);
    if (c.saved) {
      EXPECT_EQ(2, Core().State().row) << "Enter goes on to the next row";
      EXPECT_EQ(1, Core().State().col);
      held = c.saved;
    } else {
      EXPECT_EQ(2, Core().State().col) << "the refused text stays in its cell's edit";
      u.Key(VK_ESCAPE);
    }
    EXPECT_EQ(0u, user.Pending());
    Command(ID_FILE_SAVE);
    const std::string back = coretest::ReadBack(path);
    EXPECT_NE(std::string::npos, back.find("R\tA1\t" + held + "\n")) << back;
    EXPECT_NE(std::string::npos, back.find("R\tB2\t10001005.0\n")) << "never stars, never 0: " << back;
  }
}

// A number no width of its field holds (an exponent another program wrote)
// stops the save with a message that names it: the table on disk stays as it
// was, and the cursor stands on the cell to mend.
TEST_F(SornProgram, ASaveThatWouldLoseANumberWritesNothingAndShowsTheCell) {
  dbftest::RawTable t;
  t.fields = {{"KOD", 'C', 4, 0}, {"VYKON", 'N', 10, 3}};
  t.records = {coretest::Record({"A1  ", "     1.000"}), coretest::Record({"B2  ", "      1e15"})};
  const std::string path = coretest::WriteTable(folder + "/vykony.dbf", t);
  const std::string before = coretest::ReadFile(path);
  Start({path});
  editcore::CGridListCtrl& grid = Doc()->Grid();
  User u(grid);
  u.ClickAt(0, grid.CellRect(0, 1).CenterPoint());
  u.Type(2, "Z1");
  u.Key(VK_RETURN);
  {
    ScriptedUser user;
    user.ExpectBox({.text = "Číslo 1e15 v řádku 2 se do sloupce VYKON nevejde ani bez desetinných míst (šířka 10), "
                            "tabulka nebyla uložena !",
                    .caption = coretest::ErrorCaption(), .flags = MB_OK | MB_ICONEXCLAMATION});
    Command(ID_FILE_SAVE);
    EXPECT_EQ(0u, user.Pending()) << "and no offer of another name";
  }
  EXPECT_EQ(before, coretest::ReadFile(path));
  EXPECT_TRUE(Core().State().changed);
  EXPECT_EQ(2, Core().State().row);
  EXPECT_EQ(2, Core().State().col);
  // Mended, it saves.
  u.Type(2, "15");
  u.Key(VK_RETURN);
  Command(ID_FILE_SAVE);
  const std::string back = coretest::ReadBack(path);
  EXPECT_NE(std::string::npos, back.find("R\tZ1\t1.0\nR\tB2\t15.0\n")) << back;
  EXPECT_FALSE(Core().State().changed);
}

}  // namespace
