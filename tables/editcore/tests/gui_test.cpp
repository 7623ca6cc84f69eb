// The grid, the cell edit and the dialogs as real windows (offscreen).
#include <cstdlib>

#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/app.h"
#include "platform/ui/recorddc.h"
#include "tables/editcore/sorndoc.h"
#include "tables/editcore/tests/support.h"

namespace coretest {
namespace {

using editcore::CColumnDlg;
using editcore::CSornDoc;
using editcore::CSornView;
using editcore::CValueDlg;
using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

// Does nothing unless KELVO_SCREENSHOTS names a directory, so a normal run writes no images. The
// program's name goes into the file name, which keeps the shots of differently named programs
// apart in one directory.
void Shot(User& u, const char* name) {
  if (const char* dir = std::getenv("KELVO_SCREENSHOTS"))
    u.Screenshot(std::string(dir) + "/" + name + "_" + editcore::ThisProgram().name + ".png");
}

// The main window: the commands the cell edit sends go to the document.
class CProbeMain : public CWnd {
 public:
  // Not owned, and null until SetUp fills it in; commands that arrive earlier go straight to CWnd.
  CSornDoc* doc = nullptr;
  // Every command is noted before it is dispatched, whether or not the document takes it, so
  // back() is the last one that reached the window.
  std::vector<UINT> commands;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back((UINT)LOWORD(wParam));
    // The document has the first say. What it handles stops here, the rest falls through to the
    // base class.
    if (doc && doc->OnCmdMsg((UINT)LOWORD(wParam), 0, nullptr, nullptr)) return TRUE;
    return CWnd::OnCommand(wParam, lParam);
  }
};

class CORE_SUITE(Gui) : public ::testing::Test {
 protected:
  // The order matters: the main window must exist before the view can be its child, and the view
  // is attached and main.doc set before the table is opened, so the document already has its grid
  // and its command route when the records arrive.
  void SetUp() override {
    ASSERT_TRUE(main.CreateEx(0, nullptr, "Sorn", WS_POPUP | WS_VISIBLE, 0, 0, 700, 300, nullptr, 0));
    app.m_pMainWnd = &main;
    view = new CSornView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 700, 300), &main, 1, nullptr));
    doc.AddView(view);
    main.doc = &doc;
    path = WriteTable(kelvo::testing::WorkDir() + "/cenik.dbf", PriceList());
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
  }
  // The table is released while the windows and the document still exist. The pointer is cleared
  // because app, declared first, is destroyed last and would otherwise point to a main window
  // already gone.
  void TearDown() override {
    doc.Core().ReleaseTable();
    app.m_pMainWnd = nullptr;
  }
  // The window rectangle comes in screen coordinates; it is turned into the grid's client
  // coordinates so that it can be compared with CellRect.
  CRect EditRect() {
    CRect r;
    doc.CellEdit().GetWindowRect(&r);
    doc.Grid().ScreenToClient(&r);
    return r;
  }
  // Takes the row one-based, as State() counts it, while the list counts from 0, hence row - 1.
  // The column needs no shift, because list column 0 is the hidden one and field 1 is column 1.
  // The grid's own CellRect differs: it takes the row zero-based.
  CRect CellRect(int row, int col) {
    std::vector<int> widths, positions;
    doc.Grid().ComputeColumnPositions(row - 1, widths, positions);
    CRect label;
    doc.Grid().GetItemRect(row - 1, &label, LVIR_LABEL);
    return CRect(positions[(size_t)col], label.top, positions[(size_t)col] + widths[(size_t)col], label.bottom);
  }
  CWinApp app{"Sorn"};
  CSornDoc doc;  // outlives the windows, whose view it holds
  CProbeMain main;
  CSornView* view = nullptr;
  std::string path;
};

TEST_F(CORE_SUITE(Gui), TheEditLiesOverTheCurrentCellAndFollowsClicks) {
  editcore::CGridListCtrl& grid = doc.Grid();
  // Four fields plus the hidden column 0, whose width of 0 is checked below.
  EXPECT_EQ(5, grid.GetColumnCount_());
  EXPECT_EQ(3, grid.GetItemCount());
  EXPECT_EQ(0, grid.GetColumnWidth(0));
  EXPECT_EQ(std::string("NAZEV"), grid.ColumnTitle(2).GetString());
  EXPECT_TRUE(doc.CellEdit().IsWindowVisible());
  EXPECT_EQ(CellRect(1, 1), EditRect());
  EXPECT_EQ(std::string("A1"), grid.EditorText().GetString());

  doc.Core().NextCell();
  EXPECT_EQ(CellRect(1, 2), EditRect());
  EXPECT_EQ(std::string("Řeřicha žlutá"), grid.EditorText().GetString());
  // The limit is the length of the field NAZEV, not of the shorter text now in it.
  EXPECT_EQ(20u, doc.CellEdit().GetLimitText());

  // a click in the middle of row 2, column 3
  CRect cell = CellRect(2, 3);
  // Sent to the grid itself, so the point must be in its client coordinates, which is what
  // CellRect returns.
  grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
  EXPECT_EQ(2, doc.Core().State().row);
  EXPECT_EQ(3, doc.Core().State().col);
  EXPECT_EQ(CellRect(2, 3), EditRect());
  EXPECT_EQ(std::string("3.00"), grid.EditorText().GetString());
  EXPECT_EQ(std::string("2/3"), grid.m_rowPane.GetString());
}

TEST_F(CORE_SUITE(Gui), TypingCommitsAndLeftAtTheStartGoesToThePreviousCell) {
  doc.Core().NextCell();
  User user(doc.Grid());
  // The 2 is the id of the cell edit, not a column: the scrolling test types into cell (1, 1) with
  // the same 2.
  user.Type(2, "Nový název");
  main.SendMessage(WM_COMMAND, editcore::ID_CELL_NEXT, 0);
  // The commit pads to the field length in characters: 10 typed and 10 spaces make 20, though the
  // accented letters take two bytes each in UTF-8.
  EXPECT_EQ(std::string("Nový název          "), doc.Core().CellText(1, 2).GetString());
  EXPECT_EQ(3, doc.Core().State().col);
  // Left leaves the cell only from the very start of the text with nothing selected, so the caret
  // is put there first.
  doc.CellEdit().SetSel(0, 0);
  user.Key(VK_LEFT);
  ASSERT_FALSE(main.commands.empty());
  // The edit does not move the cursor itself: it sends a command to the main window, which passes
  // it to the document, and the column goes from 3 to 2.
  EXPECT_EQ((UINT)editcore::ID_CELL_PREVIOUS, main.commands.back());
  EXPECT_EQ(2, doc.Core().State().col);
  int from = -1, to = -1;
  doc.CellEdit().GetSel(from, to);
  // The caret lands at the start of the cell again, so a further Left meets the same condition.
  EXPECT_EQ(0, from);
  EXPECT_EQ(0, to);
}

TEST_F(CORE_SUITE(Gui), TheBlockIsShownSelectedAndHidesTheEdit) {
  // Two calls from row 1 mark two rows, list items 0 and 1; item 2 stays out.
  doc.Core().ExtendBlock();
  doc.Core().ExtendBlock();
  EXPECT_FALSE(doc.CellEdit().IsWindowVisible());
  EXPECT_TRUE(doc.Grid().GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED);
  EXPECT_TRUE(doc.Grid().GetItemState(1, LVIS_SELECTED) & LVIS_SELECTED);
  EXPECT_FALSE(doc.Grid().GetItemState(2, LVIS_SELECTED) & LVIS_SELECTED);
  main.SendMessage(WM_COMMAND, editcore::ID_CELL_ESCAPE, 0);
  EXPECT_TRUE(doc.CellEdit().IsWindowVisible());
  EXPECT_FALSE(doc.Grid().GetItemState(0, LVIS_SELECTED) & LVIS_SELECTED);
}

TEST_F(CORE_SUITE(Gui), TheColumnDialogWarnsAndInsertsTheColumn) {
  ScriptedUser user;
  // The steps must be registered before the command is sent, because SendMessage returns only
  // after the modal dialog has closed.
  user.ExpectModal<CColumnDlg>([](CColumnDlg&, User& u) {
    if (!editcore::ThisProgram().budget) {
      EXPECT_EQ(std::string("KOD"), u.Text(editcore::IDC_COLUMN_NAME).GetString());  // the current column's
      EXPECT_FALSE(u.IsEnabled(editcore::IDC_COLUMN_DECIMALS));
    }
    u.Type(editcore::IDC_COLUMN_NAME, "MNOZSTVI");
    u.Type(editcore::IDC_COLUMN_WIDTH, "5");
    // Entry 1 is the numeric type, stored as 'N' below. It has to be picked before the decimals
    // are typed, since that field is disabled until then.
    u.Pick(editcore::IDC_COLUMN_TYPE, 1);
    EXPECT_TRUE(u.IsEnabled(editcore::IDC_COLUMN_DECIMALS));
    // Decimals must be fewer than the width: 5 of 5 is just too many and brings up the box
    // expected below, 2 of 5 passes.
    u.Type(editcore::IDC_COLUMN_DECIMALS, "5");
    Shot(u, "column_dialog");
    u.Click(IDOK);  // refused: the dialog stays
    u.Type(editcore::IDC_COLUMN_DECIMALS, "2");
    u.Click(IDOK);
  });
  user.ExpectBox({.text = "Počet des. míst musí být menší než šířka !", .caption = ErrorCaption(),
                  .flags = MB_OK | MB_ICONEXCLAMATION});
  main.SendMessage(WM_COMMAND, editcore::ID_COLUMN_INSERT, 0);
  // Four fields become five. The new one takes the place of the cursor's column, index 1, and KOD
  // with its "A1" moves to 2.
  EXPECT_EQ(5, dbf_a.field_count);
  EXPECT_STREQ("MNOZSTVI", dbf_a.field_name[1]);
  EXPECT_EQ('N', dbf_a.field_type[1]);
  EXPECT_EQ(5, dbf_a.field_length[1]);
  EXPECT_EQ(2, dbf_a.field_decimals[1]);
  EXPECT_EQ(std::string("MNOZSTVI"), doc.Grid().ColumnTitle(1).GetString());
  EXPECT_EQ(std::string("A1"), doc.Core().CellText(1, 2).TrimRight().GetString());

  // a date column is eight characters without decimals
  ScriptedUser again;
  again.ExpectModal<CColumnDlg>([](CColumnDlg&, User& u) {
    u.Type(editcore::IDC_COLUMN_NAME, "DODANO");
    // Picking the date type fills in the width, so nothing is typed there. The cursor is still in
    // column 1, so this column goes in ahead of MNOZSTVI.
    u.Pick(editcore::IDC_COLUMN_TYPE, 2);
    EXPECT_EQ(std::string("8"), u.Text(editcore::IDC_COLUMN_WIDTH).GetString());
    u.Click(IDOK);
  });
  main.SendMessage(WM_COMMAND, editcore::ID_COLUMN_INSERT, 0);
  EXPECT_EQ('D', dbf_a.field_type[1]);
  EXPECT_EQ(8, dbf_a.field_length[1]);
  EXPECT_EQ(0, dbf_a.field_decimals[1]);
}

TEST_F(CORE_SUITE(Gui), TheValueDialogChoosesTheColumnOfASort) {
  // The block's bounds are written straight into the state; the command then switches it on with
  // rows 1 to 3.
  doc.Core().State().blockStart = 1;
  doc.Core().State().blockEnd = 3;
  main.SendMessage(WM_COMMAND, editcore::ID_BLOCK_SHOW, 0);
  ScriptedUser user;
  user.ExpectModal<CValueDlg>([](CValueDlg&, User& u) {
    EXPECT_FALSE(u.IsEnabled(editcore::IDC_VALUE_TEXT));  // a sort takes no value
    // The list of columns counts from 0, so entry 2 is the third field, CENA, which is column 3 of
    // the grid.
    u.Pick(editcore::IDC_VALUE_COLUMN, 2);
    Shot(u, "value_dialog");
    u.Click(IDOK);
  });
  main.SendMessage(WM_COMMAND, editcore::ID_SORT_DOWN, 0);
  // Largest number first. Ordered downwards as trimmed texts, 3.00 would come first and 100.00
  // last.
  EXPECT_EQ((std::vector<std::string>{"100.00", "12.50", "3.00"}),
            (std::vector<std::string>{doc.Core().CellText(1, 3).Trim().GetString(),
                                      doc.Core().CellText(2, 3).Trim().GetString(),
                                      doc.Core().CellText(3, 3).Trim().GetString()}));
  EXPECT_FALSE(doc.Core().State().blockMode);
}

TEST_F(CORE_SUITE(Gui), ACellRightOfTheViewIsScrolledInByItsOverhangAndTheScrollBarsMoveTheCursor) {
  dbftest::RawTable t;
  for (int i = 1; i <= 10; ++i) t.fields.push_back({"F" + std::to_string(i), 'C', 20, 0});
  for (int r = 0; r < 60; ++r) t.records.push_back(Record(std::vector<std::string>(10, std::string(20, 'x'))));
  std::string wide = WriteTable(kelvo::testing::WorkDir() + "/wide.dbf", t);
  ASSERT_TRUE(doc.OnOpenDocument(wide.c_str()));
  editcore::CGridListCtrl& grid = doc.Grid();
  CRect client;
  grid.GetClientRect(&client);
  // Measured while the cursor is still in column 1 and nothing has scrolled: the pixels by which
  // column 4 sticks out on the right. It must be positive, or the moves below would have nothing
  // to scroll.
  int overhang = grid.CellRect(0, 4).right - client.right;
  ASSERT_GT(overhang, 0);
  CRect before;
  grid.GetItemRect(0, &before, LVIR_BOUNDS);
  for (int i = 0; i < 3; ++i) main.SendMessage(WM_COMMAND, editcore::ID_CELL_NEXT, 0);
  EXPECT_EQ(4, doc.Core().State().col);
  // The cell ends flush with the right edge, so the view moved no further than needed.
  EXPECT_EQ(client.right, grid.CellRect(0, 4).right);
  EXPECT_EQ(grid.CellRect(0, 4), EditRect());
  CRect first;
  grid.GetItemRect(0, &first, LVIR_BOUNDS);
  EXPECT_EQ(before.left - overhang, first.left);  // by exactly the overhang

  // the horizontal thumb picks a column by its position
  struct Case {
    // Position 0 gives column 1, never the hidden column 0, and 2000 gives the last of the ten.
    // The final case leaves the cursor in column 1 for the part below.
    UINT pos;
    int col;
  } cases[] = {{500, 5}, {2000, 10}, {0, 1}};
  for (const Case& c : cases) {
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, c.pos), 0);
    EXPECT_EQ(c.col, doc.Core().State().col) << c.pos;
  }
  // dragging the vertical thumb commits the cell and ends on the first shown row
  main.SendMessage(WM_COMMAND, editcore::ID_FIRST_ROW, 0);
  User user(grid);
  // No command follows the typing, so only the thumb message can have committed the text to cell
  // (1, 1).
  user.Type(2, "dragged");
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 20), 0);
  EXPECT_FALSE(doc.CellEdit().IsWindowVisible());
  EXPECT_EQ(std::string("dragged"), doc.Core().CellText(1, 1).TrimRight().GetString());
  // Moves the list by twenty row heights, in pixels, between the drag and its end. The edit stays
  // hidden meanwhile and returns with SB_ENDSCROLL.
  grid.Scroll(CSize(0, grid.CellRect(0, 1).Height() * 20));
  grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  // GetTopIndex counts from 0 and the state from 1.
  EXPECT_EQ(grid.GetTopIndex() + 1, doc.Core().State().row);
  EXPECT_TRUE(doc.CellEdit().IsWindowVisible());
}

// Before the frame lays it out the view is a few pixels small: the cell cannot
// be brought into it, and it is brought in once the view has its size.
TEST_F(CORE_SUITE(Gui), TheCellComesIntoViewOnceTheViewHasItsSize) {
  dbftest::RawTable t;
  t.fields.push_back({"F1", 'C', 10, 0});
  for (int r = 0; r < 60; ++r) {
    std::string cell = "r" + std::to_string(r + 1);
    // Each value is filled up to the field length of 10, so "r40" gets seven spaces.
    t.records.push_back(Record({cell + std::string(10 - cell.size(), ' ')}));
  }
  std::string rows = WriteTable(kelvo::testing::WorkDir() + "/rows.dbf", t);
  // Made small before the table is opened, so that the move to row 40 happens while the cell has
  // no room.
  view->MoveWindow(0, 0, 100, 30);
  ASSERT_TRUE(doc.OnOpenDocument(rows.c_str()));
  editcore::CGridListCtrl& grid = doc.Grid();
  doc.Core().MoveTo(40, 1);
  // one row and the header above it do not fit: nothing to swing up and down
  EXPECT_LE(grid.ScrollCellIntoView(39, 1), 1);

  // Only the size changes here; no cursor command follows, so the resize alone has to bring the
  // cell in and lay the edit over it.
  view->MoveWindow(0, 0, 700, 300);
  CRect client, cell = grid.CellRect(39, 1);
  grid.GetClientRect(&client);
  EXPECT_LE(client.top, cell.top);
  EXPECT_LE(cell.bottom, client.bottom);
  EXPECT_EQ(cell, EditRect());
  EXPECT_EQ(std::string("r40"), grid.EditorText().GetString());
}

TEST_F(CORE_SUITE(Gui), TheFindDialogSearchesFromTheCellAfterTheCursor) {
  // The find dialog is modeless: the command returns with it open, so it is driven directly
  // through its pointer and not through ExpectModal.
  main.SendMessage(WM_COMMAND, editcore::ID_FIND_TEXT, 0);
  CFindReplaceDialog* find = doc.Core().FindDialog();
  ASSERT_NE(nullptr, find);
  {
    User u(*find);
    EXPECT_FALSE(u.IsVisible(0x411));  // no match case
    u.Type(0x480, "ventil");
    Shot(u, "find_dialog");
    ScriptedUser boxes;
    const UINT question = MB_YESNO | MB_ICONQUESTION;
    // with case: nothing below, nothing from the top, and silent
    if (Budget()) boxes.ExpectBox(editcore::kFindFromTop, QuestionCaption(), question, IDYES);
    u.Click(IDOK);
    // Budget matches case, so "ventil" does not find "Ventil" and the cursor stays in row 1. The
    // others ignore case and stop at row 3, which is a deleted record: the search does not skip
    // those.
    if (Budget()) {
      EXPECT_EQ(1, doc.Core().State().row);
    } else {
      EXPECT_EQ(3, doc.Core().State().row);
      EXPECT_EQ(2, doc.Core().State().col);
      EXPECT_EQ(std::string("Ventil"), doc.Grid().EditorText().GetString());
      // Two boxes in this order: nothing below the cursor asks whether to go on from the top, and
      // after Yes the failed second pass reports it. The cursor stays on the earlier hit.
      boxes.ExpectBox(editcore::kFindFromTop, QuestionCaption(), question, IDYES);
      boxes.ExpectBox("Hodnota nenalezena !", ErrorCaption(), MB_OK | MB_ICONEXCLAMATION);
      u.Type(0x480, "nikde");
      u.Click(IDOK);
      EXPECT_EQ(3, doc.Core().State().row);
    }
    u.Escape();
  }
  // Pending events are run before the check that the core no longer holds the dialog.
  kelvo::testing::ProcessEvents(0);
  EXPECT_EQ(nullptr, doc.Core().FindDialog());
  // opened again it holds the last text selected: typing replaces it
  main.SendMessage(WM_COMMAND, editcore::ID_FIND_TEXT, 0);
  find = doc.Core().FindDialog();
  ASSERT_NE(nullptr, find);
  {
    User u(*find);
    // The text differs by program, "ventil" in budget and "nikde" elsewhere, so the selection is
    // compared with its length and not with a fixed number.
    CString last = u.Text(0x480);
    EXPECT_FALSE(last.IsEmpty());
    int from = -1, to = -1;
    static_cast<CEdit*>(find->GetDlgItem(0x480))->GetSel(from, to);
    EXPECT_EQ(0, from);
    EXPECT_EQ(last.GetLength(), to);
    EXPECT_TRUE(u.HasFocus(0x480));
    u.Escape();
  }
  kelvo::testing::ProcessEvents(0);
}

TEST(CORE_SUITE(ShortenText), KeepsWhatFitsAndEndsTheRestWithDots) {
  CRecordDC dc(FALSE);
  // Measured with the same DC that ShortenText gets, so the limits below are exact to the pixel
  // whatever the font.
  int w = dc.GetTextExtent("Ventil").cx;
  // The last argument is a margin taken off the width: w + 12 leaves exactly w, and the text stays
  // whole. One pixel less, below, and it is cut.
  EXPECT_EQ(std::string("Ventil"), editcore::ShortenText(&dc, "Ventil", w + 12, 12).GetString());
  EXPECT_EQ(std::string(""), editcore::ShortenText(&dc, "", 0, 12).GetString());
  CString cut = editcore::ShortenText(&dc, "Ventil", w + 11, 12);
  EXPECT_EQ(std::string("..."), cut.Right(3).GetString());
  EXPECT_LE(dc.GetTextExtent(cut).cx + 12, w + 11);
  EXPECT_EQ(std::string("V..."), editcore::ShortenText(&dc, "Ventil", 1, 12).GetString());  // one character stays
}

TEST_F(CORE_SUITE(Gui), RowsAreDrawnWithTheBlockAndTheDeletedRecordsMarked) {
  editcore::CGridListCtrl& grid = doc.Grid();
  grid.SetColumnWidth(2, 60);  // NAZEV too narrow for its text
  // Calls DrawItem directly with a recording DC in place of a screen. Each call gets a fresh DC,
  // so the returned DrawText calls belong to that one row; row counts from 0.
  auto draw = [&](int row) {
    CRecordDC dc(FALSE);
    DRAWITEMSTRUCT dis{};
    dis.itemID = (UINT)row;
    dis.hDC = dc.m_hDC;
    grid.GetItemRect(row, &dis.rcItem, LVIR_BOUNDS);
    grid.DrawItem(&dis);
    return dc.Calls("DrawText");
  };
  std::vector<DCCall> calls = draw(0);
  ASSERT_EQ(4u, calls.size());  // KOD, NAZEV, CENA, DATUM; the hidden label is not drawn
  EXPECT_EQ(std::string("A1"), calls[0].text.GetString());
  // The calls follow the visible columns, so calls[1] is column 2, the one narrowed to 60 pixels.
  EXPECT_EQ(std::string("..."), calls[1].text.Right(3).GetString());
  EXPECT_EQ(0u, calls[1].flags & (DT_RIGHT | DT_CENTER));  // a shortened text is left-aligned
  EXPECT_EQ(std::string("   12.50"), calls[2].text.GetString());  // as the cell holds it
  EXPECT_EQ((UINT)DT_RIGHT, calls[2].flags & DT_RIGHT);      // numbers to the right
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), calls[0].textColor);
  std::vector<int> widths, positions;
  grid.ComputeColumnPositions(0, widths, positions);
  EXPECT_EQ(positions[1] + 6, calls[0].args[0]);  // inset by 6 pixels

  EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), draw(2)[0].textColor);  // the deleted record

  doc.Core().State().blockStart = 1;
  doc.Core().State().blockEnd = 2;
  main.SendMessage(WM_COMMAND, editcore::ID_BLOCK_SHOW, 0);
  // The block's colour is not fixed here: it must differ from the plain text colour and be the
  // same on both rows of the block.
  COLORREF block = draw(1)[0].textColor;
  EXPECT_NE(GetSysColor(COLOR_WINDOWTEXT), block);
  EXPECT_EQ(block, draw(0)[0].textColor);
  EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), draw(2)[0].textColor);  // outside the block
  main.SendMessage(WM_COMMAND, editcore::ID_CELL_ESCAPE, 0);
  // Escape ends the block, and the same row is drawn plain again.
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), draw(1)[0].textColor);
}

}  // namespace
}  // namespace coretest
