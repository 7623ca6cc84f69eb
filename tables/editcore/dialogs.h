// The column dialog and the value dialog of the editors.
#pragma once

#include "platform/ui/afxwin.h"
#include "platform/ui/dialog.h"
#include "tables/editcore/editcore.h"

namespace editcore {

enum : UINT {
  IDD_COLUMN = 130,
  IDD_VALUE = 132,
  IDC_COLUMN_NAME = 1001,
  IDC_COLUMN_WIDTH = 1002,
  IDC_COLUMN_DECIMALS = 1003,
  IDC_COLUMN_TYPE = 1004,
  IDC_VALUE_TEXT = 1005,
  IDC_VALUE_COLUMN = 1007,
};

// The templates of both dialogs; harmless to call again.
void RegisterEditorDialogs();

// Name, type, width and decimals of a column.
class CColumnDlg : public CDialog {
 public:
  explicit CColumnDlg(const ColumnDef& def, bool empty, CWnd* parent = nullptr);
  ColumnDef m_def;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnTypeCloseUp();
  DECLARE_MESSAGE_MAP()

 private:
  bool m_empty;
};

// A column of the table and a value.
class CValueDlg : public CDialog {
 public:
  // mode 1: column only; 0 and 2: column and value; 10: one value under
  // the caption the value text gives, returned in m_value
  CValueDlg(int mode, const CString& value, CWnd* parent = nullptr);
  static constexpr int kSingleValue = 10;
  int m_mode;
  int m_column = -1;  // 0-based index of the chosen column
  CString m_value;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnColumnCloseUp();
  DECLARE_MESSAGE_MAP()
};

}  // namespace editcore
