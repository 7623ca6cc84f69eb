/*
 * Runs the window with the tree of standard sentences, subtotals, an atypical item and price lists
 * from which budget rows are made. OnInitDialog calls BuildTree, which fills the tree from three
 * source tables read through slot A, whose layout is saved and restored around the reading. OnOK
 * tells from the selected item's place in the tree whether to insert a row at the cursor or to
 * open the picker on a price list. The text and record searches scan price lists through slot B
 * and open the picker at the record they hit. An atypical item without a unit waits in
 * PendingAtypical until a later choice, cancel or close clears it.
 */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/resources.h"
#include "tables/budget/zavo.h"

namespace zavo {

namespace {

void Box(const CString& text, UINT icon) { MessageBox(nullptr, text, kErrorCaption, MB_OK | icon); }

// Works on a trimmed copy, so leading blanks do not give an empty word: " abc - Kabely" gives
// "abc". Text without a blank comes back whole.
CString FirstWord(const CString& text) {
  CString t = text;
  t.Trim();
  int blank = t.Find(' ');
  return blank < 0 ? t : t.Left(blank);
}

// A price list's file: only its plain name counts, so that a name in an
// installation table cannot lead out of the data folder.
bool IsPlainName(const CString& name) {
  return !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name != "." && name != "..";
}

// Reads a source table of the tree through slot A; the rows come back as
// the value texts of the named fields. False after the box when it fails.
bool ReadSourceTable(const CString& path, const std::vector<const char*>& names, bool exactNames,
                     const char* incompatible, std::vector<std::vector<CString>>& rows) {
  // Slot A also carries the budget's row values, so its layout is put aside before the header read
  // below replaces it.
  editcore::SourceLayout saved;
  editcore::SaveLayout(saved);
  FILE* f = dbf_open(path, "rb");
  if (!f) return false;
  bool ok = dbf_read_header(path, f) != 0;
  if (!ok) Box("Chyba při čtení se souboru " + path + " !", MB_ICONERROR);
  // Zero marks a name not found, which works because field numbers start at 1.
  std::vector<int> fields(names.size(), 0);
  if (ok) {
    // The numbers are stored in the order of names, so row[0] is the first name asked for wherever
    // the file keeps that field. The scan does not stop at a match: of two equal names the later
    // field wins.
    for (size_t k = 0; k < names.size(); ++k)
      for (int i = 1; i <= dbf_a.field_count; ++i)
        if (exactNames ? strcmp(dbf_a.field_name[i], names[k]) == 0 : _stricmp(dbf_a.field_name[i], names[k]) == 0)
          fields[k] = i;
    for (int k : fields)
      if (k == 0) ok = false;
    if (!ok) Box(incompatible, MB_ICONERROR);
  }
  if (ok) {
    dbf_a.record_count = editcore::RecordsToRead(path, f, dbf_a.record_count, dbf_a.record_length);
    // One byte more than the record, for the zero that ends it before dbf_split_record.
    std::vector<char> buffer((size_t)dbf_a.record_length + 1);
    for (int r = 0; r < dbf_a.record_count; ++r) {
      // A short read ends the loop without clearing ok: the rows read so far are still returned as
      // a success.
      if (fread(buffer.data(), 1, (size_t)dbf_a.record_length, f) != (size_t)dbf_a.record_length) break;
      buffer[(size_t)dbf_a.record_length] = 0;
      dbf_split_record(buffer.data());
      std::vector<CString> row;
      for (int k : fields) row.push_back(dbf_a.value[k]);
      rows.push_back(std::move(row));
    }
  }
  fclose(f);
  editcore::RestoreLayout(saved);
  return ok;
}

// The first record of the price list whose raw image holds text, 1-based; 0 when none.
int FindTextInTable(const CString& path, const CString& text) {
  // The whole record image is compared, not single fields, so a hit may lie in any column or run
  // across two neighbouring ones. Both sides are raised to capitals for a to z only; accented
  // letters must match in case. A file that does not open counts as no hit, without a box.
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  int hit = 0;
  if (!dbf_read_header_b(path, f)) {
    Box("Chyba při čtení se souboru " + path + " !", MB_ICONERROR);
  } else {
    std::string needle = (LPCTSTR)text;
    for (char& c : needle)
      if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    // A search only looks: the open of the list has said what its header claims.
    dbf_b.record_count = dbf_records_held(f, dbf_b.record_count, dbf_b.record_length);
    std::vector<char> buffer((size_t)dbf_b.record_length + 1);
    for (int r = 1; r <= dbf_b.record_count && !hit; ++r) {
      if (fread(buffer.data(), 1, (size_t)dbf_b.record_length, f) != (size_t)dbf_b.record_length) break;
      // Built with an explicit length, so a zero byte inside the record does not cut off the rest
      // of the image.
      std::string image(buffer.data(), (size_t)dbf_b.record_length);
      for (char& c : image)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
      if (image.find(needle) != std::string::npos) hit = r;
    }
  }
  fclose(f);
  return hit;
}

// Unlike the text search this one needs known columns, so the structure check must pass before
// PriceListColumns is used. A failed open or check gives 0, and the caller goes on to the next
// list.
int FindRecordInTable(const CString& path, long veta) {
  FILE* f = fopen(path, "rb");
  if (!f) return 0;
  int hit = 0;
  if (!dbf_read_header_b(path, f)) {
    Box("Chyba při čtení se souboru " + path + " !", MB_ICONERROR);
  } else if (CheckPriceListStructure()) {
    // A search only looks: the open of the list has said what its header claims.
    dbf_b.record_count = dbf_records_held(f, dbf_b.record_count, dbf_b.record_length);
    std::vector<char> buffer((size_t)dbf_b.record_length + 1);
    for (int r = 1; r <= dbf_b.record_count && !hit; ++r) {
      if (fread(buffer.data(), 1, (size_t)dbf_b.record_length, f) != (size_t)dbf_b.record_length) break;
      buffer[(size_t)dbf_b.record_length] = 0;
      dbf_split_record_b(buffer.data());
      // Compared as numbers, so padding does not matter: "  345" and "00345" both match 345.
      if (atoi(dbf_b.value[PriceListColumns[P_VETA]]) == veta) hit = r;
    }
  }
  fclose(f);
  return hit;
}

}  // namespace

// The common find dialog notifies its owner with this registered message, whose number is known
// only at run time.
static const UINT WM_DBFIND = RegisterWindowMessage(FINDMSGSTRING);

BEGIN_MESSAGE_MAP(CNabidkaSystemuDlg, CDialog)
  ON_MESSAGE(WM_DBFIND, OnFindRequest)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_COMMAND(editcore::ID_FIND_TEXT, OnFindText)
  ON_COMMAND(ID_FIND_RECORD, OnFindRecord)
  ON_COMMAND(ID_EDIT_DATABASE, OnEditDatabase)
  ON_NOTIFY(NM_DBLCLK, IDC_TREE, OnDblClkTree)
END_MESSAGE_MAP()

CString CNabidkaSystemuDlg::TablePathOf(const CString& itemText) {
  // Relies on the tree text starting with the file name and a blank, as BuildTree writes it. The
  // file need not exist: a group's title may also give a path, so callers test by opening it.
  CString word = FirstWord(itemText);
  if (!IsPlainName(word)) return "";
  return Settings.pathData + "/" + word + ".dbf";
}

BOOL CNabidkaSystemuDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_menu.LoadMenu(IDR_NABIDKA_MENU);
  SetMenu(&m_menu);
  m_tree.SubclassDlgItem(IDC_TREE, this);
  m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 10, 0);
  // An icon's offset from IDI_TREE_FIRST becomes its index in the image list. BuildTree picks
  // images by these indexes, so the order of the icons matters.
  for (int i = 0; i < 10; ++i) m_images.Add(AfxLoadIcon(IDI_TREE_FIRST + i, 16, 16));
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  BuildTree();
  return TRUE;
}

// The four root handles are kept because OnOK and the searches recognise a branch by its handle,
// not by its text. The price lists must stay the last root: a walk with NextItem that starts among
// them then ends with them.
void CNabidkaSystemuDlg::BuildTree() {
  m_sentences = m_tree.InsertItem("Standardní věty - kapitoly, nadpisy", 4, 4);
  m_subtotals = m_tree.InsertItem("Atypické mezisoučty", 4, 4);
  m_atypical = m_tree.InsertItem("Atypická položka", 5, 5);
  m_priceLists = m_tree.InsertItem("Ceníkové databáze", 3, 3);
  const CString& data = Settings.pathData;
  const CString& suffix = LanguageSuffix;
  // Each section stands on its own table: one missing hides only its own entries.
  std::vector<std::vector<CString>> rows;
  // r[0] to r[4] below follow this list of names, so a change in its order must be carried into
  // the loop.
  if (ReadSourceTable(data + "/avo_stdn." + suffix + ".dbf", {"VETA", "NAZEV", "VOLBA", "POLOZKA", "PARAMETR"}, true,
                      "Nekompatabilní struktura souboru AVO_STDN.dbf", rows)) {
    int k = 0;
    for (const auto& r : rows) {
      int parametr = atoi(r[4]);
      if (parametr == 0) continue;
      CString name = r[1];
      name.TrimRight();
      CString text;
      // OnOK takes this text apart again, so both must change together. VETA 5, POLOZKA 12 and the
      // name Kapitola give "5*12 Kapitola".
      text.Format("%d*%d %s", atoi(r[0]), atoi(r[3]), (LPCTSTR)name);
      // k counts the shown entries only, so the images run 6, 7, 8, 9 and start again without gaps
      // for skipped rows.
      int image = 6 + (k++ % 4);
      HTREEITEM item = m_tree.InsertItem(text, image, image, m_sentences);
      // PARAMETR is not part of the text; it travels as item data and becomes the row's B_POCET in
      // OnOK.
      m_tree.SetItemData(item, (DWORD_PTR)parametr);
    }
  }
  // ReadSourceTable appends, so rows left here would turn up again in the next section.
  rows.clear();
  if (ReadSourceTable(data + "/avo_atys." + suffix + ".dbf", {"VETA", "NAZEV"}, true,
                      "Nekompatabilní struktura souboru AVO_ATYS.dbf", rows)) {
    int k = 0;
    for (const auto& r : rows) {
      if (atoi(r[0]) == 0) continue;
      int image = 6 + (k++ % 4);
      m_tree.InsertItem(r[1], image, image, m_subtotals);
    }
  }
  rows.clear();
  if (ReadSourceTable(data + "/iqd_data." + suffix + ".dbf", {"SOUBOR", "OBSAH", "CISLO"}, false,
                      "Nekompatabilní struktura souboru IQD_DATA.dbf", rows)) {
    HTREEITEM group = nullptr;
    for (const auto& r : rows) {
      int level = atoi(r[2]);
      CString soubor = r[0], obsah = r[1];
      soubor.TrimRight();
      obsah.TrimRight();
      // Level 2 opens a group, level 3 goes into the latest group and level 1 stands under the
      // root. A level 1 entry does not close the group: a level 3 after it still joins the group
      // opened before.
      if (level == 2) {
        group = m_tree.InsertItem(obsah, 1, 1, m_priceLists);
        continue;
      }
      if (level != 1 && level != 3) continue;
      CString text = soubor + " - " + obsah;
      CString path = TablePathOf(soubor);
      // Image 0 marks a list whose file is there, image 2 one whose file is missing; both are
      // inserted.
      int image = !path.IsEmpty() && FileExists(path) ? 0 : 2;
      // a price list before any group stands under the root
      m_tree.InsertItem(text, image, image, level == 3 && group ? group : m_priceLists);
    }
  }
  m_tree.Expand(m_priceLists, TVE_EXPAND);
}

void CNabidkaSystemuDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // A size message can come before OnInitDialog has attached the tree, hence the handle check.
  if (m_tree.GetSafeHwnd()) m_tree.MoveWindow(0, 0, cx, cy);
}

BOOL CNabidkaSystemuDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000)) {
    UINT cmd = pMsg->wParam == 'D' ? ID_EDIT_DATABASE : pMsg->wParam == 'E' ? ID_FIND_RECORD
                                                        : pMsg->wParam == 'F' ? (UINT)editcore::ID_FIND_TEXT : 0;
    // A handled shortcut returns TRUE, so the key does not go on to the tree or the dialog's own
    // key handling.
    if (cmd) {
      SendMessage(WM_COMMAND, cmd, 0);
      return TRUE;
    }
  }
  return CDialog::PreTranslateMessage(pMsg);
}

// The title is put back only when an item was waiting, since only that case changed it.
void CNabidkaSystemuDlg::ClearPending() {
  if (PendingAtypical.set) SetWindowText("Nabídka systému ZAVO");
  PendingAtypical = PendingAtypicalItem();
}

void CNabidkaSystemuDlg::AfterChoice() {
  if (CZavoDoc* doc = Document()) doc->Core().PlaceCellEditor();
}

void CNabidkaSystemuDlg::OnDblClkTree(NMHDR*, LRESULT* result) {
  OnOK();
  *result = 0;
}

static CString Num(long v) {
  CString t;
  t.Format("%ld", v);
  return t;
}

// Handles decide the kind of choice: a child of the sentences, a child of the subtotals, the
// atypical root, and last a price list. Nothing happens without a selected item, a document or a
// created grid.
void CNabidkaSystemuDlg::OnOK() {
  HTREEITEM item = m_tree.GetSelectedItem();
  CZavoDoc* doc = Document();
  if (!item || !doc || !doc->Core().State().gridCreated) return;
  editcore::EditorCore& core = doc->Core();
  HTREEITEM parent = m_tree.GetParentItem(item);
  CString text = m_tree.GetItemText(item);
  // Every row starts from empty values: the new grid row's, not what slot A
  // held last.
  auto insertRow = [&](const std::vector<std::pair<int, CString>>& values) {
    int row = core.State().row;
    core.InsertEmptyRow(row);
    core.RowToValues(row);
    // A budget column numbered 0 is left out, and a value longer than the slot is cut to
    // DBF_VALUE_SIZE.
    for (const auto& [column, value] : values)
      if (BudgetColumns[column]) snprintf(dbf_a.value[BudgetColumns[column]], DBF_VALUE_SIZE, "%s", (LPCTSTR)value);
    core.ValuesToRow(row);
    dbf_a.record_count = core.RowCount();
    core.State().changed = true;
    // The cursor moves below the new row, so repeated choices keep their order: from row 5 the
    // first lands in row 5 and the next in row 6.
    core.State().row = row + 1;
    core.Grid().EnsureRowVisible(row);
  };
  if (parent && parent == m_sentences) {
    ClearPending();
    CString t = text;
    // For "5*12 Kapitola - popis" the first word becomes "5 12", number is 5 and second is "12".
    // The name is what follows the first blank, cut at its first hyphen: "Kapitola".
    t.Trim();
    CString first = FirstWord(t);
    first.Replace('*', ' ');
    int number = atoi(first);
    int blank = first.Find(' ');
    CString second = blank >= 0 ? FirstWord(first.Mid(blank + 1)) : CString();
    if (!first.IsEmpty() && number != 0) {
      int at = t.Find(' ');
      CString name = at < 0 ? CString() : t.Mid(at + 1);
      int dash = name.Find('-');
      if (dash >= 0) name = name.Left(dash);
      name.TrimRight();
      insertRow({{B_VETA, Num(number)}, {B_NAZEV, name}, {B_POLOZKA, second},
                 {B_POCET, Num((long)m_tree.GetItemData(item))}});
    }
    AfterChoice();
    return;
  }
  if (parent && parent == m_subtotals) {
    ClearPending();
    CString name = text;
    name.TrimRight();
    insertRow({{B_VETA, "-99"}, {B_NAZEV, name}});
    AfterChoice();
    return;
  }
  if (item == m_atypical) {
    CAtypickaPolozkaDlg dlg;
    if (dlg.DoModal() != IDOK) return;
    // With a unit the item is complete and becomes a row at once. Without one its quantity, name
    // and price wait while the user picks a comparable item from the price lists.
    if (!IsBlank(dlg.m_mj)) {
      ClearPending();
      insertRow({{B_VETA, "0"}, {B_NAZEV, dlg.m_nazev}, {B_POCET, dlg.m_pocet}, {B_CENA, dlg.m_cena},
                 {B_MONTAZ, dlg.m_montaz}, {B_MJ, dlg.m_mj}});
      AfterChoice();
    } else {
      SetWindowText("Vyberte srovnatelnou položku !");
      m_tree.SelectItem(m_priceLists);
      PendingAtypical = {true, dlg.m_pocet, dlg.m_nazev, dlg.m_cena};
    }
    return;
  }
  // The roots are named besides the child test because a root whose table could not be read has no
  // children.
  if (m_tree.ItemHasChildren(item) || item == m_sentences || item == m_subtotals || item == m_priceLists) return;
  CString path = TablePathOf(text);
  if (path.IsEmpty()) return;
  // Opened and closed again only to make sure the table can be opened before the picker starts.
  FILE* f = dbf_open(path, "rb");
  if (!f) return;
  fclose(f);
  RunPicker(path, PriceListNumber(path), text, 0);
  // Cleared after RunPicker returns, so a waiting atypical item is still set while the picker is
  // called.
  ClearPending();
  AfterChoice();
}

// The window is hidden, not ended, so the tree and its selection are there when it is shown again.
// Focus returns to the cell editor, which OnClose leaves out.
void CNabidkaSystemuDlg::OnCancel() {
  ShowWindow(SW_HIDE);
  DatabaseWindowHidden();
  ClearPending();
  if (CZavoDoc* doc = Document())
    if (doc->CellEdit().GetSafeHwnd()) doc->CellEdit().SetFocus();
}

void CNabidkaSystemuDlg::OnClose() {
  ShowWindow(SW_HIDE);
  DatabaseWindowHidden();
  ClearPending();
}

// The items after `from` in display order, the price-list part only.
static HTREEITEM NextItem(CTreeCtrl& tree, HTREEITEM from) {
  // First a child, else the next sibling, else the next sibling of the nearest ancestor that has
  // one. Collapsed branches are walked too, and the end of the tree gives null.
  if (HTREEITEM child = tree.GetChildItem(from)) return child;
  for (HTREEITEM at = from; at; at = tree.GetParentItem(at))
    if (HTREEITEM next = tree.GetNextSiblingItem(at)) return next;
  return nullptr;
}

// The search starts after the selected item and does not wrap round. A hit selects its list, so
// repeating the search goes on with the following list, not with further records of the same one.
bool CNabidkaSystemuDlg::SearchText(const CString& textIn) {
  CString text = textIn.GetLength() > 64 ? textIn.Left(64) : textIn;
  m_searchText = text;
  HTREEITEM from = m_tree.GetSelectedItem();
  if (!from) from = m_priceLists;
  CMainFrame* frame = MainFrame();
  for (HTREEITEM item = NextItem(m_tree, from); item; item = NextItem(m_tree, item)) {
    CString itemText = m_tree.GetItemText(item);
    CString path = TablePathOf(itemText);
    if (path.IsEmpty()) continue;
    if (frame && frame->m_wndStatusBar.GetSafeHwnd()) frame->m_wndStatusBar.SetPaneText(0, "Prohledávám " + itemText);
    int hit = FindTextInTable(path, text);
    if (!hit) continue;
    if (frame && frame->m_wndStatusBar.GetSafeHwnd()) frame->m_wndStatusBar.SetPaneText(0, "Připraven");
    m_tree.EnsureVisible(item);
    m_tree.SelectItem(item);
    RunPicker(path, PriceListNumber(path), itemText, hit);
    AfterChoice();
    return true;
  }
  Box("Hodnota \"" + text + "\" v databázích nenalezena !", MB_ICONEXCLAMATION);
  if (frame && frame->m_wndStatusBar.GetSafeHwnd()) frame->m_wndStatusBar.SetPaneText(0, "Připraven");
  return false;
}

bool CNabidkaSystemuDlg::SearchRecord(long number) {
  // The last three digits are the record and the rest is the price list: 12345 gives list 12 and
  // record 345.
  long list = number / 1000, veta = number - 1000 * list;
  // Starts at the first price list whatever is selected, so the same number gives the same result
  // each time.
  for (HTREEITEM item = m_tree.GetChildItem(m_priceLists); item; item = NextItem(m_tree, item)) {
    CString itemText = m_tree.GetItemText(item);
    CString path = TablePathOf(itemText);
    if (path.IsEmpty() || PriceListNumber(FirstWord(itemText)) != list) continue;
    int hit = FindRecordInTable(path, veta);
    if (!hit) continue;
    m_tree.EnsureVisible(item);
    m_tree.SelectItem(item);
    RunPicker(path, (int)list, itemText, hit);
    AfterChoice();
    return true;
  }
  Box("Věta \"" + Num(number) + "\" v databázích nenalezena !", MB_ICONEXCLAMATION);
  return false;
}

CNabidkaSystemuDlg::~CNabidkaSystemuDlg() {
  // A find dialog still open would otherwise outlive the window it reports to.
  if (m_find && m_find->GetSafeHwnd()) m_find->DestroyWindow();
}

void CNabidkaSystemuDlg::OnFindText() {
  if (m_find && m_find->GetSafeHwnd()) {
    m_find->SetFocus();
    return;
  }
  m_find = new CFindReplaceDialog;  // it deletes itself when closed
  // The hidden controls are choices SearchText does not offer: it goes forward and ignores the
  // case of plain letters.
  m_find->Create(TRUE, m_searchText, nullptr, FR_DOWN | FR_HIDEUPDOWN | FR_HIDEMATCHCASE | FR_HIDEWHOLEWORD, this);
}

LRESULT CNabidkaSystemuDlg::OnFindRequest(WPARAM, LPARAM lParam) {
  CFindReplaceDialog* dlg = CFindReplaceDialog::GetNotifier(lParam);
  if (!dlg) return 0;
  if (dlg->IsTerminating()) {
    // The dialog is about to delete itself, so the pointer must be dropped here or OnFindText
    // would use it.
    if (dlg == m_find) m_find = nullptr;
    return 0;
  }
  if (!dlg->FindNext()) return 0;
  CString text = dlg->GetFindString();
  // The text is copied and the pointer dropped before DestroyWindow, because the dialog object
  // deletes itself there.
  if (dlg == m_find) m_find = nullptr;
  dlg->DestroyWindow();
  if (!text.IsEmpty()) SearchText(text);
  return 0;
}

void CNabidkaSystemuDlg::OnFindRecord() {
  CCisloVetyDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  SearchRecord(atol(ValueText));
}

void CNabidkaSystemuDlg::OnEditDatabase() {
  HTREEITEM item = m_tree.GetSelectedItem();
  if (!item || m_tree.ItemHasChildren(item)) return;
  CString path = TablePathOf(m_tree.GetItemText(item));
  if (path.IsEmpty()) return;
  FILE* f = dbf_open(path, "rb");
  if (!f) return;
  fclose(f);
  StartDatabaseEditor(path);
}

}  // namespace zavo
