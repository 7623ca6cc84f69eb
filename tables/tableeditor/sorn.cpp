/*
 * Ties the table editor together: it registers the resources, reads the settings, opens the table
 * and handles the picker, help and print commands. InitInstance loads settings and help data into
 * theApp before any document exists, and each CTableDoc copies its column hints from there when
 * constructed. The commands F3 to F6 first commit the cell being edited, then let the user pick a
 * value or record and put it into the cell or row. Which lookup tables are in use is remembered in
 * theApp between commands. Printing runs through the view, from preparing to the end, and shares
 * PrintState with the print dialogs.
 */
#include "tables/tableeditor/sorn.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/profile.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls.h"
#include "platform/ui/docview.h"
#include "platform/ui/printing.h"
#include "platform/ui/resources.h"
#include "tables/tableeditor/images.h"
#include "tables/tableeditor/resource.h"

using editcore::PickerLayout;
using editcore::RunPicker;
using editcore::CSornDoc;
using editcore::CSornView;

static const char* const kErrorCaption = "SORN chyba !";

// ---------------------------------------------------------------- resources

void RegisterSornResources() {
  // The constructors of the About and value menu dialogs call this as well, so their templates are
  // registered whichever comes first.
  static bool done = false;
  if (done) return;
  done = true;
  AfxRegisterMenu(MenuTemplate(IDR_MAINFRAME)
                      .Popup("&File")
                      .Item("&New..\tCtrl+N", ID_FILE_NEW)
                      .Item("&Open...\tCtrl+O", ID_FILE_OPEN)
                      .Item("&Save\tCtrl+S", ID_FILE_SAVE)
                      .Item("Save&As...", ID_FILE_SAVE_AS)
                      .Separator()
                      .Item("&Print...\tCtrl+P", ID_FILE_PRINT)
                      .Item("Preview", ID_FILE_PRINT_PREVIEW)
                      .Item("Print Se&tup", ID_FILE_PRINT_SETUP)
                      .Item("Print Pa&ge", ID_PRINT_PAGE)
                      .Separator()
                      .Item("Recent File", ID_FILE_MRU_FILE1, MF_GRAYED)
                      .Separator()
                      .Item("&End", ID_APP_EXIT)
                      .End()
                      .Popup("E&dit")
                      .Item("Cut\tCtrl+X", ID_EDIT_CUT)
                      .Item("&Copy\tCtrl+C", ID_EDIT_COPY)
                      .Item("&Insert\tCtrl+I", ID_EDIT_PASTE)
                      .Separator()
                      .Item("&Begin Block\tAlt+Z", editcore::ID_BLOCK_BEGIN)
                      .Item("End& Block\tAlt+C", editcore::ID_BLOCK_END)
                      .Item("Set Block\tAlt+B", editcore::ID_BLOCK_SHOW)
                      .Separator()
                      .Item("Insert &Row\tCtrl+I", editcore::ID_ROW_INSERT)
                      .Item("&Delete Row\tCtrl+Y", editcore::ID_ROW_DELETE)
                      .Separator()
                      .Item("&Find Text\tCtrl-F", editcore::ID_FIND_TEXT)
                      .Item("Find Minimum", editcore::ID_FIND_MINIMUM)
                      .Item("Find Maximum", editcore::ID_FIND_MAXIMUM)
                      .Item("Find In Colum\tCtrl-E", editcore::ID_FIND_IN_COLUMN)
                      .End()
                      .Popup("Column")
                      .Popup("Count")
                      .Item("Plus", editcore::ID_COLUMN_PLUS)
                      .Item("Less", editcore::ID_COLUMN_LESS)
                      .Item("Multiply", editcore::ID_COLUMN_MULTIPLY)
                      .Item("Divide", editcore::ID_COLUMN_DIVIDE)
                      .End()
                      .Popup("Sort")
                      .Item("Sort Up", editcore::ID_SORT_UP)
                      .Item("Sort Down", editcore::ID_SORT_DOWN)
                      .End()
                      .Popup("View")
                      .Item("Tool Bar", ID_VIEW_TOOLBAR)
                      .Item("Status Bar", ID_VIEW_STATUS_BAR)
                      .Separator()
                      .Item("By File\tF3", ID_BY_FILE)
                      .Item("Help Menu\tF4", ID_HELP_MENU)
                      .Item("Help File\tF5", ID_HELP_FILE)
                      .Item("File data\tF6", ID_FILE_DATA)
                      .End()
                      .Popup("Help")
                      .Item("About Sorn", ID_APP_ABOUT)
                      .End()
                      .End());
  // Every entry carries FVIRTKEY, so 'N' means the N key itself and matches whatever the state of
  // Caps Lock.
  const BYTE V = FVIRTKEY, C = FVIRTKEY | FCONTROL, S = FVIRTKEY | FSHIFT, A = FVIRTKEY | FALT;
  AfxRegisterAccelerators(
      IDR_MAINFRAME,
      {{C, 'N', ID_FILE_NEW},
       {C, 'O', ID_FILE_OPEN},
       {C, 'S', ID_FILE_SAVE},
       {C, 'P', ID_FILE_PRINT},
       {C, 'C', ID_EDIT_COPY},
       {C, VK_INSERT, ID_EDIT_COPY},
       {C, 'X', ID_EDIT_CUT},
       {S, VK_DELETE, ID_EDIT_CUT},
       {C, 'V', ID_EDIT_PASTE},
       {S, VK_INSERT, ID_EDIT_PASTE},
       {A, 'Z', editcore::ID_BLOCK_BEGIN},
       {A, 'C', editcore::ID_BLOCK_END},
       {A, 'B', editcore::ID_BLOCK_SHOW},
       {S, VK_DOWN, editcore::ID_BLOCK_EXTEND},
       {S, VK_UP, editcore::ID_BLOCK_SHRINK},
       {S, VK_NEXT, editcore::ID_BLOCK_EXTEND_PAGE},
       {S, VK_PRIOR, editcore::ID_BLOCK_SHRINK_PAGE},
       {C, 'F', editcore::ID_FIND_TEXT},
       {C, 'E', editcore::ID_FIND_IN_COLUMN},
       {C, 'I', editcore::ID_ROW_INSERT},
       {C, 'Y', editcore::ID_ROW_DELETE},
       {V, VK_RETURN, editcore::ID_CELL_ENTER},
       {V, VK_TAB, editcore::ID_CELL_NEXT},
       {S, VK_TAB, editcore::ID_CELL_PREVIOUS},
       {V, VK_UP, editcore::ID_CELL_UP},
       {V, VK_DOWN, editcore::ID_CELL_DOWN},
       {V, VK_PRIOR, editcore::ID_PAGE_UP},
       {V, VK_NEXT, editcore::ID_PAGE_DOWN},
       {C, VK_HOME, editcore::ID_FIRST_ROW},
       {C, VK_PRIOR, editcore::ID_FIRST_ROW},
       {C, VK_END, editcore::ID_LAST_ROW},
       {C, VK_NEXT, editcore::ID_LAST_ROW},
       {V, VK_ESCAPE, editcore::ID_CELL_ESCAPE},
       {V, VK_F2, editcore::ID_CELL_EDIT},
       {V, VK_F1, ID_HELP},
       {V, VK_F3, ID_BY_FILE},
       {V, VK_F4, ID_HELP_MENU},
       {V, VK_F5, ID_HELP_FILE},
       {V, VK_F6, ID_FILE_DATA}});
  // Separators use up no picture: the six commands take the six 16 pixel pictures of the strip
  // from left to right. Moving a command here means moving its picture too.
  AfxRegisterToolBar(IDR_MAINFRAME, 16, 15,
                     {ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                      ID_SEPARATOR, ID_FILE_PRINT});
  AfxRegisterDialog(DialogTemplate(IDD_ABOUTBOX, "Sorn - About Application")
                        .Picture(-1, IDR_MAINFRAME, SS_ICON)
                        .Text("Sorn 2003 - version 2.0 En").Same()
                        .DefButton(IDOK, "OK"));
  // The list has no sorting style, so the entries stay in the order of the help file.
  AfxRegisterDialog(DialogTemplate(IDD_SELECT_FORM_LIST, "Sorn - Select form list")
                        .List(IDC_FORM_LIST, LBS_NOTIFY | WS_VSCROLL | WS_BORDER).Width(40).Height(12)
                        .DefButton(IDOK, "OK")
                        .Button(IDCANCEL, "Storno"));
  RegisterSornImages();
  // the row pane is as wide as its string, as the frame sizes its panes
  AfxRegisterStrings({{IDR_MAINFRAME, "Sorn\n\nSorn\n\n\nSorn.Document\nSorn Document"},
                      {AFX_IDS_IDLEMESSAGE, "Připraven"},
                      {editcore::ID_INDICATOR_ROW, "Row / Total"},
                      // prompts and tool tips of the toolbar's buttons
                      {ID_FILE_OPEN, "Open a table\nOpen"},
                      {ID_FILE_SAVE, "Save the table\nSave"},
                      {ID_EDIT_CUT, "Cut the block into the clipboard file\nCut"},
                      {ID_EDIT_COPY, "Copy the block into the clipboard file\nCopy"},
                      {ID_EDIT_PASTE, "Insert the clipboard file\nInsert"},
                      {ID_FILE_PRINT, "Print the table\nPrint"}});
  // This has its own flag, as the print dialogs call it themselves.
  sorn::RegisterPrintDialogs();
  editcore::RegisterPickerResources();
  editcore::RegisterEditorDialogs();
}

// ---------------------------------------------------------------- application

BEGIN_MESSAGE_MAP(CSornApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
  ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CSornApp::CSornApp() : CWinApp("Sorn") {}

// Whether two names are of one file (a table named by another path, or one
// not there yet, counts only when the names are equal).
static bool SameFile(const CString& a, const CString& b) {
  // Equal names count even when no such file exists, which the check below could not confirm.
  if (a == b) return true;
  struct stat sa {}, sb {};
  // Differently spelled paths still match when both files exist and report the same device and
  // inode, for example a relative and an absolute name of one table. If either cannot be read,
  // they count as different.
  return ::stat(OsPath(a).c_str(), &sa) == 0 && ::stat(OsPath(b).c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

void CSornApp::ReadSettings(const CString& table) {
  ::SetProfileIniFile(kSornIniFile);
  sorn::PrintState& st = sorn::Printing();
  // The current value serves as the default, so a margin missing from the settings keeps its 50.
  st.left = (int)GetProfileInt(kSornSection, "PointsLeft", st.left);
  st.top = (int)GetProfileInt(kSornSection, "PointsUp", st.top);
  st.right = (int)GetProfileInt(kSornSection, "PointsRight", st.right);
  st.bottom = (int)GetProfileInt(kSornSection, "PointsBottom", st.bottom);
  m_strFileHelp = GetProfileString(kSornSection, "FileHelp", "");
  m_strFileHelpTable = GetProfileString(kSornSection, "FileHelpTable", "");
  // Starts from blank data, so nothing of an earlier help file remains if the next one is not
  // read.
  m_help = sorn::HelpData();
  // A help file can be tied to one table. If FileHelpTable names A.dbf and the program is started
  // with B.dbf, the help path is emptied, nothing is read and F4 is disabled; an empty
  // FileHelpTable lets the help serve any table. This must come before ReadHelpFile.
  if (!m_strFileHelpTable.IsEmpty() && !SameFile(m_strFileHelpTable, table)) m_strFileHelp.Empty();
  m_strFileRef = GetProfileString(kSornSection, "FileRef", "");
  m_strFileData = GetProfileString(kSornSection, "FileData", "");
  editcore::Picker().file = m_strFileRef;
  sorn::ReadHelpFile(m_strFileHelp, m_help);
}

void CSornApp::WriteMargins() {
  const sorn::PrintState& st = sorn::Printing();
  // The key names must stay the same as in ReadSettings, or saved margins would not be found at
  // the next start. PointsUp is the top margin.
  WriteProfileInt(kSornSection, "PointsLeft", st.left);
  WriteProfileInt(kSornSection, "PointsUp", st.top);
  WriteProfileInt(kSornSection, "PointsRight", st.right);
  WriteProfileInt(kSornSection, "PointsBottom", st.bottom);
}

BOOL CSornApp::InitInstance() {
  Enable3dControls();
  ::SetProfileIniFile(kSornIniFile);
  // Reads the recent file list from the settings, so the settings file has to be set beforehand.
  LoadStdProfileSettings(4);
  RegisterSornResources();
  // The application takes over the template and frees it, so it is not deleted here.
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTableDoc), RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CTableView)));
  // The settings and the help file come before the table of the command
  // line, so that its first cell already shows its column's hint.
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // Must run before ProcessShellCommand, which creates the document: its constructor copies the
  // hints only once.
  ReadSettings(cmdInfo.m_strFileName);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;
  // The document is there only now. If a table was loaded, the document takes its path, and the
  // cell editor is placed and focused so that typing can start at once.
  if (CTableDoc* doc = CTableDoc::Current()) {
    if (doc->Core().HasTable()) {
      doc->SetPathName(doc->Core().State().tablePath);
      doc->Core().PlaceCellEditor();
      doc->CellEdit().SetFocus();
    }
  }
  return TRUE;
}

int CSornApp::ExitInstance() {
  WriteMargins();
  // The document may already be gone at this point, in which case Current() is null and nothing is
  // left to release.
  if (CTableDoc* doc = CTableDoc::Current()) doc->Core().ReleaseTable();
  return CWinApp::ExitInstance();
}

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) { RegisterSornResources(); }

void CSornApp::OnAppAbout() {
  CAboutDlg about;
  about.DoModal();
}

// ---------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

static const UINT kIndicators[] = {ID_SEPARATOR, editcore::ID_INDICATOR_ROW, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                   ID_INDICATOR_SCRL};

CMainFrame::CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A return of -1 from here or below makes the creation of the window fail, so the program does
  // not run with half its bars.
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndicators, sizeof(kIndicators) / sizeof(kIndicators[0])))
    return -1;
  // Both the bar and the frame must allow docking before DockControlBar is called.
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  return 0;
}

// ---------------------------------------------------------------- document

static CTableDoc* g_current = nullptr;

IMPLEMENT_DYNCREATE(CTableDoc, CSornDoc)

BEGIN_MESSAGE_MAP(CTableDoc, CSornDoc)
  ON_COMMAND(ID_BY_FILE, OnByFile)
  ON_COMMAND(ID_HELP_MENU, OnHelpMenu)
  ON_UPDATE_COMMAND_UI(ID_HELP_MENU, OnUpdateHelpMenu)
  ON_COMMAND(ID_HELP_FILE, OnHelpFile)
  ON_UPDATE_COMMAND_UI(ID_HELP_FILE, OnUpdateHelpFile)
  ON_COMMAND(ID_FILE_DATA, OnFileData)
  ON_UPDATE_COMMAND_UI(ID_FILE_DATA, OnUpdateFileData)
  ON_COMMAND(ID_PRINT_PAGE, OnPrintPage)
END_MESSAGE_MAP()

CTableDoc::CTableDoc() {
  g_current = this;
  // Bounded by both arrays, the 64 columns of the help data and the DBF_MAX_FIELDS fields of a
  // table.
  for (int c = 1; c <= sorn::kHelpColumns && c <= DBF_MAX_FIELDS; ++c) Core().hints[c] = theApp.m_help.hints[c];
}

CTableDoc::~CTableDoc() {
  // Cleared only by the document it points to, so destroying an older document does not hide a
  // newer one.
  if (g_current == this) g_current = nullptr;
}

CTableDoc* CTableDoc::Current() { return g_current; }

// A picker cancelled anywhere forgets the By File table.
static bool Pick(const CString& file) {
  editcore::Picker().file = file;
  if (RunPicker(AfxGetMainWnd())) return true;
  // The next F3 asks for a file again, even if the cancelled picker was opened by F5 or F6.
  theApp.m_bByFile = false;
  return false;
}

void CTableDoc::CopyPicked() {
  editcore::EditorCore& core = Core();
  if (core.State().row > core.RowCount()) return;  // no row to copy into
  // Pick has just stored the table's path in Picker().file, so layout and file name belong to the
  // same table. The name matters because CopyByName treats tables such as "EQD_n" specially.
  sorn::CopyByName(core, core.State().row, PickerLayout(), editcore::Picker().file);
}

void CTableDoc::OnByFile() {
  if (!Core().HasTable()) return;
  // The pending edit goes into the table first; committed after the copy, it would overwrite what
  // was picked.
  Core().CommitCell();
  // The file is asked for once and then reused by each F3 until a picker is cancelled.
  if (!theApp.m_bByFile) {
    CFileDialog dlg(TRUE, "dbf", nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    "Databázové soubory DBF (*.dbf) |*.dbf|Všechny soubory (*.*) |*.*||");
    if (dlg.DoModal() != IDOK) return;
    theApp.m_strByFile = dlg.GetPathName();
    theApp.m_bByFile = true;
  }
  if (Pick(theApp.m_strByFile)) CopyPicked();
  Core().PlaceCellEditor();
}

void CTableDoc::OnHelpMenu() {
  if (!Core().HasTable()) return;
  Core().CommitCell();
  int column = Core().State().col;
  bool any = false;
  for (const CString& line : theApp.m_help.menuLines) {
    int count = 0;
    // The first word of a menu line is its column number. A blank line still has a first word, an
    // empty one, which atoi turns into 0 and so matches no column.
    if (atoi(sorn::SplitWords(line, count)[0]) == column) any = true;
  }
  if (!any) return;
  CSelectFormListDlg dlg(sorn::MenuEntries(theApp.m_help, column), AfxGetMainWnd());
  if (dlg.DoModal() != IDOK || dlg.m_strChosen.IsEmpty()) return;
  // The value only goes into the cell editor, as if typed, and reaches the table with a later
  // commit. OnHelpFile differs in that it writes the cell directly.
  CellEdit().SetWindowText(dlg.m_strChosen);
  CellEdit().SetFocus();
}

// Depends on the help file alone, not on the column: F4 in a column without menu lines is enabled
// but opens nothing.
void CTableDoc::OnUpdateHelpMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(!theApp.m_strFileHelp.IsEmpty()); }

static CString HelpTableOf(int column) {
  // A table may have more columns than the help data holds; those beyond 64 get an empty name
  // instead of a read past the array.
  return column >= 1 && column <= sorn::kHelpColumns ? theApp.m_help.helpTables[column] : CString();
}

// The help table the help file names for the column but the reader kept aside.
static CString RefusedTableOf(int column) {
  return column >= 1 && column <= sorn::kHelpColumns ? theApp.m_help.refusedTables[column] : CString();
}

void CTableDoc::OnHelpFile() {
  if (!Core().HasTable()) return;
  Core().CommitCell();
  const int col = Core().State().col;
  CString file = HelpTableOf(col);
  // A refused table is reported only when the column has no usable one. Without this step F5 would
  // do nothing and give no reason.
  if (file.IsEmpty() && !RefusedTableOf(col).IsEmpty()) {
    CString text;
    text.Format("Tabulka nápovědy %s sloupce %s by ležela mimo složku souboru nápovědy, neotevře se !",
                RefusedTableOf(col).GetString(), col <= dbf_a.field_count ? dbf_a.field_name[col] : "");
    MessageBox(nullptr, text, "SORN chyba !", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A help table that is named but missing on disk ends the command without a message.
  if (file.IsEmpty() || !FileExists(file)) return;
  if (Pick(file)) {
    editcore::EditorCore& core = Core();
    // The current row can lie past the last record, where there is no cell to write to.
    if (core.State().row <= core.RowCount() && PickerLayout().fieldCount >= 1) {
      CString text;
      // The picked record's first field is stored as a whole number: "007" becomes "7", "12.50"
      // becomes "12", and text that does not start with a number becomes "0".
      text.Format("%ld", atol(PickerLayout().fields[1].value));
      core.SetCellText(core.State().row, core.State().col, text);
      // Set by hand, as the value does not pass through the cell editor.
      core.State().changed = true;
    }
  }
  // Reached after a cancelled picker too, so the editor returns to the cell either way.
  Core().PlaceCellEditor();
}

void CTableDoc::OnUpdateHelpFile(CCmdUI* pCmdUI) {
  const int col = Core().State().col;
  // A refused table enables the command as well, so that F5 can show the message about it.
  pCmdUI->Enable(!HelpTableOf(col).IsEmpty() || !RefusedTableOf(col).IsEmpty());
}

// The sub-table named by a record of the FileData table: a plain file name in
// the FileData table's folder, never a path that leads elsewhere.
static bool SubTablePath(const CString& fileData, CString name, CString& path) {
  // Character fields of a DBF record are padded with blanks, which would otherwise end up in the
  // file name. name is a copy, so the caller's text keeps its blanks.
  name.TrimRight();
  if (name.IsEmpty() || name.Find('/') >= 0 || name.Find('\\') >= 0 || name.Find("..") >= 0) return false;
  char drive[8], dir[4096], fname[1024], ext[256];
  _splitpath(fileData, drive, dir, fname, ext);
  CString folder;
  folder.Format("%s%s", drive, dir);
  // The separator is added again below, so the trailing one is dropped here: "/data/list.dbf" with
  // the name "EQD_1" gives "/data/EQD_1.dbf".
  if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '/') folder = folder.Left(folder.GetLength() - 1);
  // A FileData name without a folder leads to the current folder, as in "./EQD_1.dbf".
  if (folder.IsEmpty()) folder = ".";
  path.Format("%s/%s.dbf", folder.GetString(), name.GetString());
  return true;
}

void CTableDoc::OnFileData() {
  if (!Core().HasTable()) return;
  Core().CommitCell();
  // Two pickers in turn: the FileData table chooses a sub-table, and the sub-table gives the
  // record to copy. Cancelling the second goes back to the first, and cancelling the first leaves
  // the command.
  for (;;) {
    // Once a record has been taken from a sub-table, the next F6 opens that sub-table directly and
    // skips the FileData table.
    if (!theApp.m_bSubTable) {
      if (!FileExists(theApp.m_strFileData)) return;
      if (!Pick(theApp.m_strFileData)) return;
      // The second field holds the sub-table's name. With fewer than two fields the name is empty,
      // which SubTablePath refuses, so the message below appears.
      CString name = PickerLayout().fieldCount >= 2 ? PickerLayout().fields[2].value : CString();
      CString sub;
      if (!SubTablePath(theApp.m_strFileData, name, sub)) {
        CString text;
        text.Format("Neplatný název tabulky \"%s\" !", name.TrimRight().GetString());
        MessageBox(nullptr, text, kErrorCaption, MB_OK | MB_ICONERROR);
        return;
      }
      theApp.m_strSubTable = sub;
    }
    if (Pick(theApp.m_strSubTable)) {
      theApp.m_bSubTable = true;
      CopyPicked();
      Core().PlaceCellEditor();
      return;
    }
    // Makes the next turn of the loop start from the FileData table again.
    theApp.m_bSubTable = false;
  }
}

void CTableDoc::OnUpdateFileData(CCmdUI* pCmdUI) { pCmdUI->Enable(!theApp.m_strFileData.IsEmpty()); }

void CTableDoc::OnPrintPage() {
  // The margins can be set without a table, so only the commit depends on one.
  if (Core().HasTable()) Core().CommitCell();
  sorn::CPrintSetupDlg dlg(AfxGetMainWnd());
  dlg.DoModal();
}

// ---------------------------------------------------------------- view

IMPLEMENT_DYNCREATE(CTableView, CSornView)

BEGIN_MESSAGE_MAP(CTableView, CSornView)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CTableView::CTableView() = default;
// Covers a print that ended without OnEndPrinting; deleting a null pointer does nothing.
CTableView::~CTableView() { delete m_pFont; }

BOOL CTableView::OnPreparePrinting(CPrintInfo* pInfo) {
  auto* doc = dynamic_cast<CTableDoc*>(GetDocument());
  // Returning FALSE stops the print before any page is set up.
  if (!doc || !doc->Core().HasTable()) return FALSE;
  // Without the commit, the text still in the cell editor would be missing on paper.
  doc->Core().CommitCell();
  return DoPreparePrinting(pInfo);
}

void CTableView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  auto* doc = dynamic_cast<CTableDoc*>(GetDocument());
  sorn::PrintState& st = sorn::Printing();
  // A font may be left from an earlier run and would leak when the pointer is replaced.
  delete m_pFont;
  m_pFont = new CFont;
  // The font has to be of fixed pitch: the columns line up by character count, and one letter's
  // width stands for all of them.
  m_pFont->CreateFont(0, 0, 0, 0, 400, FALSE, FALSE, FALSE, 238, 0, 0, 0, 4, "Courier New");
  pDC->SelectObject(m_pFont);
  int width = pDC->GetDeviceCaps(HORZRES), height = pDC->GetDeviceCaps(VERTRES);
  CSize letter = pDC->GetTextExtent("Á");
  st.linesPerPage = sorn::LinesPerPage(height, st.top, st.bottom, letter.cy);
  // A width of 4800 with margins of 50 and 50 and letters 60 wide leaves 4700 / 60 = 78
  // characters.
  st.charsPerLine = letter.cx > 0 ? (width - st.right - st.left) / letter.cx : 0;
  // Two lines are the least that can hold the heading and one record.
  if (!doc || st.linesPerPage < 2 || st.charsPerLine < 1) {
    ::MessageBox(nullptr,
               "Okraje stránky nenechávají místo pro tisk tabulky (nejméně dva řádky a jeden znak na řádek) !",
               kErrorCaption, MB_OK | MB_ICONERROR);
    pInfo->SetMaxPage(0);
    // With no columns marked, PrintedLine would return only empty lines.
    m_printed.clear();
    return;
  }
  // Pages depend on the number of records alone: choosing more columns makes lines longer but adds
  // no pages.
  pInfo->SetMaxPage((UINT)sorn::PageCount(doc->Core().RowCount(), st.linesPerPage));
  sorn::CSelectColumnsDlg dlg(doc->Core().State().tablePath, st.charsPerLine, AfxGetMainWnd());
  dlg.DoModal();
  // Taken however the dialog was closed; OK only decides whether the choice is also remembered in
  // PrintState.
  m_printed = dlg.m_printed;
}

void CTableView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  auto* doc = dynamic_cast<CTableDoc*>(GetDocument());
  const sorn::PrintState& st = sorn::Printing();
  if (!doc || !m_pFont || st.linesPerPage < 2) return;
  // Selected again for each page, so that the line height measured next is that of this font.
  pDC->SelectObject(m_pFont);
  int cy = pDC->GetTextExtent("Á").cy;
  int x = st.left, y = st.top;
  // Passing null for the values prints the field names, and this happens on every page.
  pDC->TextOut(x, y, sorn::PrintedLine(m_printed, nullptr));
  y += cy;
  int perPage = st.linesPerPage - 1;
  // With 60 lines a page holds 59 records: page 2 starts at record 60 and ends at 118. In a table
  // of 130 records, page 3 runs from 119 and is cut off at 130.
  int first = ((int)pInfo->m_nCurPage - 1) * perPage + 1;
  int last = std::min(doc->Core().RowCount(), (int)pInfo->m_nCurPage * perPage);
  std::vector<CString> values((size_t)DBF_MAX_FIELDS + 1);
  for (int r = first; r <= last; ++r) {
    // Loads the record into the shared dbf_a.value, from which the texts are copied to match what
    // PrintedLine takes.
    doc->Core().RowToValues(r);
    for (int i = 1; i <= dbf_a.field_count; ++i) values[(size_t)i] = dbf_a.value[i];
    pDC->TextOut(x, y, sorn::PrintedLine(m_printed, values.data()));
    y += cy;
  }
}

void CTableView::OnEndPrinting(CDC*, CPrintInfo*) {
  delete m_pFont;
  // Set to null so that neither the destructor nor the next print deletes the font a second time.
  m_pFont = nullptr;
}

// ---------------------------------------------------------------- value menu

BEGIN_MESSAGE_MAP(CSelectFormListDlg, CDialog)
  ON_LBN_DBLCLK(IDC_FORM_LIST, OnDoubleClick)
END_MESSAGE_MAP()

CSelectFormListDlg::CSelectFormListDlg(const std::vector<CString>& entries, CWnd* parent)
    : CDialog(IDD_SELECT_FORM_LIST, parent), m_entries(entries) {
  RegisterSornResources();
}

BOOL CSelectFormListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FORM_LIST));
  for (const CString& e : m_entries) list->AddString(e);
  return TRUE;
}

void CSelectFormListDlg::OnOK() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FORM_LIST));
  int sel = list->GetCurSel();
  // Stays empty when nothing is selected, and OnHelpMenu then leaves the cell alone as if the
  // dialog had been cancelled.
  m_strChosen.Empty();
  if (sel >= 0) {
    CString entry;
    list->GetText(sel, entry);
    int count = 0;
    // Only the first word is the value, the rest of the line explains it: "3 round bar" puts "3"
    // into the cell.
    m_strChosen = sorn::SplitWords(entry, count)[0];
  }
  CDialog::OnOK();
}

void CSelectFormListDlg::OnDoubleClick() { OnOK(); }

// The single application object. The document's commands above keep the help data and the
// remembered lookup tables in it, so they outlast a change of document.
CSornApp theApp;
