#include <cstdlib>

#include "platform/base/launch.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"
#include "platform/base/registry.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls.h"
#include "platform/ui/resources.h"
#include "tables/budget/header.h"
#include "tables/budget/printview.h"
#include "tables/budget/zavo.h"

namespace zavo {

using editcore::CSornDoc;
using editcore::CSornView;

CString ValueText, ValueCaption, ValuePrompt;

namespace {

CZavoApp* g_app = nullptr;
CMainFrame* g_frame = nullptr;
bool g_databaseShown = false;

// The suite's language suffix; the budget editor never writes the suite's key.
CString SuiteLanguage() {
  HKEY key = nullptr;
  if (RegOpenKey(HKEY_CURRENT_USER, "Software\\Kelvo 92\\DomitekMirto\\Main", &key) != ERROR_SUCCESS) return "";
  char buffer[64] = "";
  DWORD type = 0, size = sizeof buffer - 1;
  CString value;
  if (RegQueryValueEx(key, "JazykovaVerze", nullptr, &type, (LPBYTE)buffer, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    buffer[std::min<DWORD>(size, sizeof buffer - 1)] = 0;
    value = buffer;
  }
  RegCloseKey(key);
  return value;
}

CString DialogText(CWnd& dlg, int id, int limit) {
  CString text;
  dlg.GetDlgItemText(id, text);
  return text.GetLength() > limit ? text.Left(limit) : text;
}


}  // namespace

CZavoApp& App() { return *g_app; }
CMainFrame* MainFrame() { return g_frame; }
void DatabaseWindowHidden() { g_databaseShown = false; }

CZavoDoc* Document() {
  if (!g_frame || !g_frame->GetSafeHwnd()) return nullptr;
  return dynamic_cast<CZavoDoc*>(g_frame->GetActiveDocument());
}

// ---------------------------------------------------------------- resources

void RegisterZavoResources() {
  static bool done = false;
  if (done) return;
  done = true;
  editcore::RegisterEditorDialogs();
  RegisterZavoImages();
  AfxRegisterStrings({
      {IDR_ZAVO, "Zavo\n\nZavo\n\n\nZavo.Document\nZavo Document"},
      {AFX_IDS_IDLEMESSAGE, "Připraven"},
      {editcore::ID_INDICATOR_ROW, "řádek / celkem"},
      {ID_FILE_NEW, "Nový rozpočet ze šablony\nNový"},
      {ID_FILE_OPEN, "Otevřít rozpočet\nOtevřít"},
      {ID_FILE_SAVE, "Uložit rozpočet\nUložit"},
      {ID_EDIT_CUT, "Vyjmout blok\nVyjmout"},
      {ID_EDIT_COPY, "Kopírovat blok\nKopírovat"},
      {ID_EDIT_PASTE, "Vložit blok\nVložit"},
      {ID_BUDGET_HEADER, "Hlavička rozpočtu\nHlavička"},
      {ID_DATABASE_WINDOW, "Seznam databází\nSeznam databází"},
      {ID_REPORT, "Zpracování tiskové sestavy\nTisková sestava"},
      {ID_FILE_PRINT_PREVIEW, "Náhled tisku\nNáhled"},
      {ID_FILE_PRINT, "Tisk rozpočtu\nTisk"},
      {ID_HELP_FINDER, "Nápověda\nNápověda"},
  });
  using namespace editcore;
  AfxRegisterMenu(MenuTemplate(IDR_ZAVO)
                      .Popup("&Soubor")
                      .Item("&Nový\tCtrl+N", ID_FILE_NEW)
                      .Item("&Otevři...\tCtrl+O", ID_FILE_OPEN)
                      .Item("&Ulož\tCtrl+S", ID_FILE_SAVE)
                      .Item("Ulož &jako ...", ID_FILE_SAVE_AS)
                      .Separator()
                      .Item("&Vlož soubor ...", ID_INSERT_FILE)
                      .Item("Ú&držba databází", ID_DATABASE_MAINTENANCE)
                      .Separator()
                      .Item("&Tisk...\tCtrl+P", ID_FILE_PRINT)
                      .Item("Te&xtový export", ID_TEXT_EXPORT)
                      .Item("Ná&hled tisku", ID_FILE_PRINT_PREVIEW)
                      .Item("N&astavení tisku", ID_FILE_PRINT_SETUP)
                      .Item("Tisková &stránka", ID_PRINT_PAGE)
                      .Separator()
                      .Item("Poslední soubor", ID_FILE_MRU_FILE1)
                      .Separator()
                      .Item("&Základní nastavení", ID_BASIC_SETTINGS)
                      .Item("&Konec", ID_APP_EXIT)
                      .End()
                      .Popup("Rozpočet")
                      .Item("Seznam databází\tF3", ID_DATABASE_WINDOW)
                      .Separator()
                      .Item("&Nastavení parametrů", 32820)
                      .Item("&Změna parametrů", 32818)
                      .Popup("Změna &jednotlivých patramentrů")
                      .Item("Změna &koeficientu - indexu", 32834)
                      .Item("Změna &hodinové produktivity", 32836)
                      .End()
                      .Item("&Sjednocení", 32817)
                      .Item("Vlož soubor s &přepočtem", 32815)
                      .Item("&Aktualizace cen rozpočtu", 32816)
                      .Item("&Výpočet montáže procentem", 32822)
                      .Separator()
                      .Item("&Hlavička rozpočtu ", ID_BUDGET_HEADER)
                      .Item("Zpracování &tiskové sestavy", ID_REPORT)
                      .End()
                      .Popup("Úp&ravy")
                      .Item("&Vyjmout\tCtrl+X", ID_EDIT_CUT)
                      .Item("&Kopírovat\tCtrl+C", ID_EDIT_COPY)
                      .Item("V&ložit\tCtrl+V", ID_EDIT_PASTE)
                      .Separator()
                      .Item("&Začátek bloku\tAlt+Z", ID_BLOCK_BEGIN)
                      .Item("Kone&c bloku\tAlt+C", ID_BLOCK_END)
                      .Item("Nastavení bloku\tAlt+B", ID_BLOCK_SHOW)
                      .Separator()
                      .Item("Vl&ožit řádek\tCtrl+I", ID_ROW_INSERT)
                      .Item("&Zrušit řádek\tCtrl+Y", ID_ROW_DELETE)
                      .Separator()
                      .Item("&Najít v rozpočtu\tCtrl+F", ID_FIND_TEXT)
                      .End()
                      .Popup("S&loupce")
                      .Popup("&Přepočet")
                      .Item("&Přičíst", ID_COLUMN_PLUS)
                      .Item("&Odečíst", ID_COLUMN_LESS)
                      .Item("&Vynásobit", ID_COLUMN_MULTIPLY)
                      .Item("V&ydělit", ID_COLUMN_DIVIDE)
                      .End()
                      .Item("&Konstanta", ID_COLUMN_CONSTANT)
                      .Separator()
                      .Item("Vložit &sloupec", ID_COLUMN_INSERT)
                      .Item("Zruši&t sloupec", ID_COLUMN_DELETE)
                      .Popup("&Třídit")
                      .Item("&Vzestupně", ID_SORT_UP)
                      .Item("&Sestupně", ID_SORT_DOWN)
                      .End()
                      .Popup("Zo&brazit")
                      .Item("&Nástrojový panel", ID_VIEW_TOOLBAR)
                      .Item("&Stavový řádek", ID_VIEW_STATUS_BAR)
                      .Item("Seznam databází\tF3", ID_DATABASE_WINDOW)
                      .End()
                      .Popup("Nápo&věda")
                      .Item("Nápověda", ID_HELP_FINDER)
                      .Item("&O aplikaci", ID_APP_ABOUT)
                      .End()
                      .End());
  AfxRegisterAccelerators(
      IDR_ZAVO,
      {{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},           {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
       {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},          {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
       {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},           {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
       {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},         {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
       {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
       {FVIRTKEY | FALT, 'Z', ID_BLOCK_BEGIN},            {FVIRTKEY | FALT, 'C', ID_BLOCK_END},
       {FVIRTKEY | FALT, 'B', ID_BLOCK_SHOW},             {FVIRTKEY | FCONTROL, 'I', ID_ROW_INSERT},
       {FVIRTKEY | FCONTROL, 'Y', ID_ROW_DELETE},         {FVIRTKEY | FCONTROL, 'F', ID_FIND_TEXT},
       {FVIRTKEY, VK_F3, ID_DATABASE_WINDOW},             {FVIRTKEY, VK_RETURN, ID_CELL_ENTER},
       {FVIRTKEY, VK_TAB, ID_CELL_NEXT},                  {FVIRTKEY | FSHIFT, VK_TAB, ID_CELL_PREVIOUS},
       {FVIRTKEY, VK_UP, ID_CELL_UP},                     {FVIRTKEY, VK_DOWN, ID_CELL_DOWN},
       {FVIRTKEY | FSHIFT, VK_UP, ID_BLOCK_SHRINK},       {FVIRTKEY | FSHIFT, VK_DOWN, ID_BLOCK_EXTEND},
       {FVIRTKEY, VK_PRIOR, ID_PAGE_UP},                  {FVIRTKEY, VK_NEXT, ID_PAGE_DOWN},
       {FVIRTKEY | FSHIFT, VK_PRIOR, ID_BLOCK_SHRINK_PAGE}, {FVIRTKEY | FSHIFT, VK_NEXT, ID_BLOCK_EXTEND_PAGE},
       {FVIRTKEY | FCONTROL, VK_HOME, ID_FIRST_ROW},      {FVIRTKEY | FCONTROL, VK_PRIOR, ID_FIRST_ROW},
       {FVIRTKEY | FCONTROL, VK_END, ID_LAST_ROW},        {FVIRTKEY | FCONTROL, VK_NEXT, ID_LAST_ROW},
       {FVIRTKEY, VK_ESCAPE, ID_CELL_ESCAPE},             {FVIRTKEY, VK_F6, ID_NEXT_PANE},
       {FVIRTKEY, VK_F2, editcore::ID_CELL_EDIT},         {FVIRTKEY, VK_F1, ID_HELP_FINDER},
       {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE}});
  AfxRegisterToolBar(IDR_ZAVO, 16, 15,
                     {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                      ID_SEPARATOR, ID_BUDGET_HEADER, ID_DATABASE_WINDOW, ID_REPORT, ID_SEPARATOR,
                      ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT, ID_HELP_FINDER});

  AfxRegisterDialog(DialogTemplate(IDD_ZAKLADNI, "Zavo - Základní nastavení systému")
                        .Text("&Databázový editor").Edit(1031).Same().Width(40).Button(1032, "...").Same()
                        .Text("Složka &Rozpocty").Edit(1024).Same().Width(40).Button(1025, "...").Same()
                        .Text("Složka &Data").Edit(1026).Same().Width(40).Button(1027, "...").Same()
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  AfxRegisterDialog(DialogTemplate(IDD_ATYPICKA, "Zavo - Atypická položka")
                        .Text("&Název").Edit(1033).Same().Width(40)
                        .Text("&Cena").Edit(1034).Same().Width(14)
                        .Text("&Počet").Edit(1037).Same().Width(14)
                        .Text("&Montáž").Edit(1035).Same().Width(14)
                        .Text("M.&j.").Edit(1036).Same().Width(8)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  AfxRegisterDialog(DialogTemplate(IDD_HODNOTA, "Hodnota")
                        .Text("Hodnota", 1048).Width(40)
                        .Edit(101).Width(40)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  AfxRegisterDialog(DialogTemplate(IDD_CISLO_VETY, "Zavo - Zadat ceníkové číslo věty")
                        .Text("Číslo věty (ceníkové)").Edit(1035).Same().Width(12)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  AfxRegisterDialog(DialogTemplate(IDD_PARAMETRY, "Zavo - Parametry položky")
                        .Text("&Množství").Edit(1015).Same().Width(12)
                        .Text("&Hod.produkt.").Edit(1020).Same().Width(12)
                        .Text("&Koeficient").Edit(1019).Same().Width(12)
                        .Text("H&lav.materiál %").Edit(1023).Same().Width(12)
                        .Text("V&edl.materiál %").Edit(1021).Same().Width(12)
                        .Text("M&ont.materiál %").Edit(1022).Same().Width(12)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  AfxRegisterDialog(DialogTemplate(IDD_ABOUT, "O aplikaci Zavo")
                        .Text("", IDC_ABOUT_1).Width(48).Height(3)
                        .Text("", IDC_ABOUT_2).Width(48).Height(2)
                        .DefButton(IDOK, "OK"));
  AfxRegisterDialog(DialogTemplate(IDD_NABIDKA, "Zavo - Nabídka systému", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)
                        .Tree(IDC_TREE, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER)
                        .Width(72).Height(24).Stretch());
  AfxRegisterDialog(DialogTemplate(IDD_VYBER, "Zavo - Výběr z ceníkové databáze",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)
                        .Text("").Width(80).Height(20));
  AfxRegisterMenu(MenuTemplate(IDR_NABIDKA_MENU)
                      .Popup("&Hledat")
                      .Item("&Text\tCtrl-F", ID_FIND_TEXT)
                      .Item("&Větu\tCtrl-E", ID_FIND_RECORD)
                      .End()
                      .Popup("&Editovat")
                      .Item("&Editovat databázi\tCtrl-D", ID_EDIT_DATABASE)
                      .End());
  AfxRegisterAccelerators(IDR_NABIDKA_ACCEL, {{FVIRTKEY | FCONTROL, 'D', ID_EDIT_DATABASE},
                                              {FVIRTKEY | FCONTROL, 'E', ID_FIND_RECORD},
                                              {FVIRTKEY | FCONTROL, 'F', ID_FIND_TEXT}});
}

// ---------------------------------------------------------------- application

BEGIN_MESSAGE_MAP(CZavoApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
  ON_COMMAND(ID_HELP_FINDER, OnHelp)
END_MESSAGE_MAP()

CZavoApp::CZavoApp() : CWinApp("ZavoMirto") {
  g_app = this;
  m_strTitul = "ZavoMirto";
  m_strVerze = "3.5.x";
}

BOOL CZavoApp::InitInstance() {
  RegisterZavoResources();
  char exe[4096] = "";
  GetModuleFileName(nullptr, exe, sizeof exe);
  CString folder = ProgramFolderOf(exe);
  Enable3dControls();
  m_strJazyk = SuiteLanguage();
  LanguageSuffix = m_strJazyk;
  SetRegistryKey("Kelvo 92");
  AddDocTemplate(new CSingleDocTemplate(IDR_ZAVO, RUNTIME_CLASS(CZavoDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CZavoView)));
  LoadSettings(folder);
  m_database = new CNabidkaSystemuDlg;
  m_database->Create(IDD_NABIDKA, nullptr);
  // The window starts hidden, and so does the mark of its menu item, also
  // when an earlier editor of this process left its own window shown.
  DatabaseWindowHidden();
  CCommandLineInfo info;
  ParseCommandLine(info);
  if (!ProcessShellCommand(info)) return FALSE;
  if (m_pMainWnd) {
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
  }
  m_started = true;
  return TRUE;
}

int CZavoApp::ExitInstance() {
  SaveSettings();
  if (m_database) {
    if (m_database->GetSafeHwnd()) m_database->DestroyWindow();
    delete m_database;
    m_database = nullptr;
  }
  return CWinApp::ExitInstance();
}

void CZavoApp::OnAppAbout() {
  CZavoAboutDlg dlg;
  dlg.DoModal();
}

BOOL CZavoAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString text;
  text.Format("%s - verze %s %s\nRozpočty materiálu a montáže vytápění\nsady Kelvo 92", (LPCTSTR)App().m_strTitul,
              (LPCTSTR)App().m_strVerze, (LPCTSTR)App().m_strJazyk);
  SetDlgItemText(IDC_ABOUT_1, text);
  SetDlgItemText(IDC_ABOUT_2, "Ceníky: složka dat programu\nRozpočty: složka rozpočtů");
  return TRUE;
}

// ---------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_DATABASE_MAINTENANCE, OnDatabaseMaintenance)
  ON_COMMAND(ID_DATABASE_WINDOW, OnDatabaseWindow)
  ON_UPDATE_COMMAND_UI(ID_DATABASE_WINDOW, OnUpdateDatabaseWindow)
  ON_COMMAND(ID_BASIC_SETTINGS, OnBasicSettings)
  ON_COMMAND(ID_BUDGET_HEADER, OnBudgetHeader)
  ON_COMMAND(ID_REPORT, OnReport)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateTableLoaded)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateTableLoaded)
  ON_UPDATE_COMMAND_UI_RANGE(32779, 32802, OnUpdateTableLoaded)
  ON_UPDATE_COMMAND_UI_RANGE(32813, 32816, OnUpdateTableLoaded)
  ON_UPDATE_COMMAND_UI(32822, OnUpdateTableLoaded)
  ON_UPDATE_COMMAND_UI(ID_BUDGET_HEADER, OnUpdateTableLoaded)
  ON_UPDATE_COMMAND_UI(ID_REPORT, OnUpdateTableLoaded)
  ON_UPDATE_COMMAND_UI(32817, OnUpdateBlock)
  ON_UPDATE_COMMAND_UI(32818, OnUpdateBlock)
  ON_UPDATE_COMMAND_UI(32834, OnUpdateBlock)
  ON_UPDATE_COMMAND_UI(32836, OnUpdateBlock)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateNever)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() { g_frame = this; }
CMainFrame::~CMainFrame() {
  if (g_frame == this) g_frame = nullptr;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                             WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
      !m_wndToolBar.LoadToolBar(IDR_ZAVO))
    return -1;
  static const UINT indicators[] = {ID_SEPARATOR, editcore::ID_INDICATOR_ROW, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                    ID_INDICATOR_SCRL};
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 5)) return -1;
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  CString title;
  title.Format("%s [%s]", "ZavoMirto", (LPCTSTR)LanguageSuffix);
  SetTitle(title);
  return 0;
}

void CMainFrame::OnDatabaseMaintenance() {
  CFileDialog dlg(TRUE, "dbf", nullptr, OFN_HIDEREADONLY, "Databázové soubory DBF (*.dbf) |*.dbf||");
  if (dlg.DoModal() != IDOK) return;
  StartDatabaseEditor(dlg.GetPathName());
}

void CMainFrame::OnDatabaseWindow() { ToggleDatabaseWindow(); }

void CMainFrame::ToggleDatabaseWindow() {
  if (CZavoDoc* doc = Document()) doc->Core().CommitCell();
  CNabidkaSystemuDlg* w = App().m_database;
  if (!w || !w->GetSafeHwnd()) return;
  g_databaseShown = !g_databaseShown;
  w->ShowWindow(g_databaseShown ? SW_SHOW : SW_HIDE);
}

void CMainFrame::OnUpdateDatabaseWindow(CCmdUI* pCmdUI) {
  CZavoDoc* doc = Document();
  pCmdUI->Enable(doc && doc->Core().State().gridCreated);
  pCmdUI->SetCheck(g_databaseShown ? 1 : 0);
}

void CMainFrame::OnBasicSettings() {
  CZakladniNastaveniDlg dlg;
  dlg.DoModal();
}

void CMainFrame::OnUpdateTableLoaded(CCmdUI* pCmdUI) {
  CZavoDoc* doc = Document();
  pCmdUI->Enable(doc && doc->Core().State().gridCreated);
}

void CMainFrame::OnUpdateBlock(CCmdUI* pCmdUI) {
  CZavoDoc* doc = Document();
  pCmdUI->Enable(doc && doc->Core().State().blockMode);
}

void CMainFrame::OnUpdateNever(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// ---------------------------------------------------------------- document

IMPLEMENT_DYNCREATE(CZavoDoc, CSornDoc)

BEGIN_MESSAGE_MAP(CZavoDoc, CSornDoc)
  ON_COMMAND(ID_FILE_SAVE, OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAsBudget)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpenBudget)
  // The budget editor gives these numbers commands of its own, which the
  // table editor's core uses for others (find minimum, numbering, ...).
  ON_COMMAND(ID_DATABASE_WINDOW, OnDatabaseWindow)
  ON_COMMAND(32814, OnInsertFile)
  ON_COMMAND(32815, OnInsertFileRecalculated)
  ON_COMMAND(32816, OnUpdatePrices)
  ON_COMMAND(32817, OnUnify)
  ON_COMMAND(32818, OnChangeParameters)
  ON_COMMAND(32820, OnSetParameters)
  ON_COMMAND(32822, OnAssemblyPercent)
  ON_COMMAND(32834, OnChangeCoefficient)
  ON_COMMAND(32836, OnChangeHourlyProductivity)
  ON_COMMAND(ID_PRINT_PAGE, OnPrintPage)
  ON_COMMAND(ID_TEXT_EXPORT, OnTextExport)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateReportExists)
  ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateReportExists)
  ON_UPDATE_COMMAND_UI(ID_TEXT_EXPORT, OnUpdateReportExists)
END_MESSAGE_MAP()

void CZavoDoc::OnDatabaseWindow() {
  if (CMainFrame* frame = MainFrame()) frame->ToggleDatabaseWindow();
}

CZavoDoc::CZavoDoc() {
  Core().SetHooks(&TheBudgetHooks);
  Grid().m_cellFont = [this](int row, int col) { return CellFont(row, col); };
}

CFont* CZavoDoc::CellFont(int row, int col) {
  if (!m_normal.GetSafeHandle()) {
    // the grid's own face and size, in the two weights
    LOGFONT lf{};
    CFont* font = Grid().GetFont();
    if (!font || !font->GetLogFont(&lf)) {
      lf = LOGFONT{};
      lf.lfHeight = -11;  // 8 points
      snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "MS Sans Serif");
    }
    lf.lfWeight = FW_NORMAL;
    m_normal.CreateFontIndirect(&lf);
    lf.lfWeight = 800;
    m_bold.CreateFontIndirect(&lf);
  }
  int nazev = BudgetColumns[B_NAZEV], mj = BudgetColumns[B_MJ];
  if (col == nazev && nazev && mj && IsBlank(Grid().GetItemText(row, mj)) && !IsBlank(Grid().GetItemText(row, nazev)))
    return &m_bold;
  return &m_normal;
}

void CZavoDoc::SetTitle(LPCTSTR) {
  const CString& path = Core().State().tablePath;
  CDocument::SetTitle(path.IsEmpty() ? CString("Nový") : TitleOf(path));
}

BOOL CZavoDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  if (!editcore::CSornDoc::OnOpenDocument(lpszPathName)) return FALSE;
  SetTitle(nullptr);
  TakeHeaderOf(Core().State().tablePath);
  return TRUE;
}

BOOL CZavoDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  // The empty document of a start without a budget.
  if (!App().m_started) return TRUE;
  if (!Core().QueryDropChanges()) return FALSE;
  CString templ, target;
  templ.Format("%s/avo_stru.%s.dbf", (LPCTSTR)Settings.pathData, (LPCTSTR)LanguageSuffix);
  target.Format("%s/%s", (LPCTSTR)Settings.pathRozpocty, "Nový.dbf");
  // Another editor's "Nový.dbf" is not copied over.
  CString lock = editcore::LockPathOf(target);
  if (Core().LockedElsewhere(lock)) {
    CString text;
    text.Format("Soubor %s je již otevřen jinou aplikací, zkuste později !", (LPCTSTR)target);
    MessageBox(nullptr, text, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (!CopyFile(templ, target, FALSE)) {
    CString text;
    text.Format("Nelze vytvořit nový rozpočet z %s !", (LPCTSTR)templ);
    MessageBox(nullptr, text, kErrorCaption, MB_OK | MB_ICONERROR);
    return FALSE;
  }
  Core().State().changed = false;
  editcore::CSornDoc::OnOpenDocument(target);
  TakeHeaderOf(Core().State().tablePath);
  SetTitle(nullptr);
  return TRUE;
}

bool CZavoDoc::SaveBudget() {
  if (!Core().HasTable()) return false;
  if (IsUnnamed(Core().State().tablePath)) return SaveBudgetAs();
  return Core().Save();
}

bool CZavoDoc::SaveBudgetAs() {
  if (!Core().HasTable()) return false;
  CFileDialog dlg(FALSE, "dbf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Databázové soubory DBF (*.dbf) |*.dbf||");
  dlg.m_ofn.lpstrInitialDir = Settings.pathRozpocty;
  if (dlg.DoModal() != IDOK) return false;
  CString old = Core().State().tablePath;
  if (!Core().SaveAs(dlg.GetPathName())) return false;
  SetTitle(nullptr);
  CopyCompanions(old, Core().State().tablePath);
  TakeHeaderOf(Core().State().tablePath);
  return true;
}

void CZavoDoc::OnFileOpenBudget() {
  CFileDialog dlg(TRUE, "dbf", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "Databázové soubory (*.dbf) |*.dbf||");
  dlg.m_ofn.lpstrInitialDir = Settings.pathRozpocty;
  if (dlg.DoModal() != IDOK) return;
  if (OnOpenDocument(dlg.GetPathName())) SetPathName(Core().State().tablePath, FALSE);
}

BOOL CZavoDoc::CanCloseFrame(CFrameWnd* pFrame) {
  if (Core().State().gridCreated && Core().HasTable()) {
    if (!Core().CommitCell()) return FALSE;
    // a budget as it was read or last saved has nothing to lose
    if (Core().State().changed) switch (MessageBox(nullptr, "Uložit pracovní soubor rozpočtu ?", kQuestionCaption, MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES:
        // a save that did not happen (a cancelled Save As) keeps the budget open
        if (!SaveBudget()) return FALSE;
        break;
      case IDNO:
        break;
      default:
        return FALSE;
    }
  }
  Core().ReleaseTable();
  return CDocument::CanCloseFrame(pFrame);
}

// ---------------------------------------------------------------- small dialogs

BEGIN_MESSAGE_MAP(CZakladniNastaveniDlg, CDialog)
  ON_BN_CLICKED(1032, OnBrowseEditor)
  ON_BN_CLICKED(1025, OnBrowseBudgets)
  ON_BN_CLICKED(1027, OnBrowseData)
END_MESSAGE_MAP()

BOOL CZakladniNastaveniDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(1031, Settings.dataBaseEditor);
  SetDlgItemText(1024, Settings.pathRozpocty);
  SetDlgItemText(1026, Settings.pathData);
  return TRUE;
}

void CZakladniNastaveniDlg::OnBrowseEditor() {
  CString current;
  GetDlgItemText(1031, current);
  CFileDialog dlg(TRUE, nullptr, current, OFN_HIDEREADONLY, "Programy (*.exe) |*.exe||");
  if (dlg.DoModal() == IDOK) SetDlgItemText(1031, dlg.GetPathName());
}

static void BrowseFolder(CWnd& owner, int edit, const char* name) {
  CFileDialog dlg(TRUE, nullptr, name, OFN_HIDEREADONLY, "Databáze (*.dbf) |*.dbf||");
  if (dlg.DoModal() != IDOK) return;
  CString path = dlg.GetPathName();
  int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
  owner.SetDlgItemText(edit, slash > 0 ? path.Left(slash) : path.Left(slash + 1));
}

void CZakladniNastaveniDlg::OnBrowseBudgets() { BrowseFolder(*this, 1024, "Rozpocet.dbf"); }
void CZakladniNastaveniDlg::OnBrowseData() { BrowseFolder(*this, 1026, "EQD_DATA.dbf"); }

void CZakladniNastaveniDlg::OnOK() {
  Settings.dataBaseEditor = DialogText(*this, 1031, 255);
  Settings.pathRozpocty = DialogText(*this, 1024, 255);
  Settings.pathData = DialogText(*this, 1026, 255);
  SaveFolderSettings();
  CDialog::OnOK();
}

void CAtypickaPolozkaDlg::OnOK() {
  m_nazev = DialogText(*this, 1033, 127);
  m_cena = DialogText(*this, 1034, 127);
  m_pocet = DialogText(*this, 1037, 127);
  m_montaz = DialogText(*this, 1035, 127);
  m_mj = DialogText(*this, 1036, 127);
  CDialog::OnOK();
}

BOOL CHodnotaDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(ValueCaption);
  SetDlgItemText(1048, ValuePrompt);
  SetDlgItemText(101, ValueText);
  return TRUE;
}

void CHodnotaDlg::OnOK() {
  ValueText = DialogText(*this, 101, 80);
  CDialog::OnOK();
}

void CCisloVetyDlg::OnOK() {
  ValueText = DialogText(*this, 1035, 64);
  CDialog::OnOK();
}

BOOL CParametryPolozkyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString t;
  SetDlgItemText(1015, "1");
  t.Format("%1.1f", HourlyProductivity);
  SetDlgItemText(1020, t);
  t.Format("%1.2f", BudgetCoefficient);
  SetDlgItemText(1019, t);
  auto share = [&](int column, int id) {
    CString s;
    s.Format("%1.0f", PriceListColumns[column] ? atof(dbf_b.value[PriceListColumns[column]]) : 0.0);
    SetDlgItemText(id, s);
  };
  share(P_HL_MAT, 1023);
  share(P_V_MAT, 1021);
  share(P_M_MAT, 1022);
  if (QuantityLocked) {
    SetDlgItemText(1015, "");
    if (CWnd* q = GetDlgItem(1015)) q->EnableWindow(FALSE);
  }
  return TRUE;
}

void CParametryPolozkyDlg::OnOK() {
  ItemQuantity = atof(DialogText(*this, 1015, 64));
  HourlyProductivity = atof(DialogText(*this, 1020, 64));
  BudgetCoefficient = atof(DialogText(*this, 1019, 64));
  CDialog::OnOK();
}

}  // namespace zavo
