// The record picker: every record of a dBASE table in a resizable dialog,
// from which the user picks one row. The table editor, the budget editor and
// the project manager use it (the last only its list control).
//
// A picker run borrows slot A of the table library for the picker's table:
// the edited table's layout is set aside in PickerLayout() first and swapped
// back afterwards, so that PickerLayout() then holds the picker table's
// layout with the picked row's texts as its values.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/afxwin.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ownerdraw.h"
#include "tables/editcore/editcore.h"
#include "tables/editcore/picker_list.h"

namespace editcore {

enum : UINT {
  IDD_COPY_FROM_FILE = 133,
  IDC_PICKER_LIST = 101,
  IDR_PICKER_ACCEL = 141,
  ID_PICKER_FIND = 32816,
};

// Longest picked text of one field.
inline constexpr int kPickedTextLength = 128;

// What the picker keeps for the whole run of the program.
struct PickerState {
  CString file;       // the table to show; every caller sets it first
  int lastRow = -1;   // 0-based row picked last, -1 when none
  CString searchText; // last text searched for
  int searchFrom = 0; // 0-based row the next search starts at
};
PickerState& Picker();
// The layout of the picker's table with the picked texts after a run (the
// edited table's layout while the picker is open).
SourceLayout& PickerLayout();

// The edited table's layout (slot A) into PickerLayout().
void SaveLayout();
// Slot A and PickerLayout() exchanged.
void SwapLayouts();

class CCopyFromFileDlg : public CDialog {
 public:
  explicit CCopyFromFileDlg(CWnd* parent = nullptr);
  ~CCopyFromFileDlg() override;

  // Fills the list from the picker file into slot A; false (after its
  // message) when the table cannot be read, and then the list is empty and
  // slot A holds no fields.
  bool LoadPickerTable();
  // Scrolls the row (0-based) into view, focuses the list and selects it.
  void SelectPickerRow(int row);
  CPickerListCtrl& List() { return m_list; }
  CFindReplaceDialog* FindDialog() const { return m_find; }
  // The texts of the row taken with OK, fields 1 .. n (index 0 unused).
  const std::vector<CString>& Picked() const { return m_picked; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnListDoubleClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnFind();
  afx_msg LRESULT OnFindRequest(WPARAM, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // One find-next of the search text; true when a row was found.
  bool FindNextRow(const CString& text);

 private:
  CPickerListCtrl m_list;
  CFindReplaceDialog* m_find = nullptr;
  int m_clicked = -1;
  std::vector<CString> m_picked;
};

// A picker run over Picker().file: true when the user took a row with OK,
// and then PickerLayout() holds the picker table's layout with the picked
// texts. OK with no row to take counts as a cancel.
bool RunPicker(CWnd* parent = nullptr);

// The template and the accelerators of the picker; harmless to call again.
void RegisterPickerResources();

}  // namespace editcore
