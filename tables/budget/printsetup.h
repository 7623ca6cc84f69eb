// The print page dialog of the budget editor: margins, font heights, price
// switches and the name column's width.
#pragma once

#include "platform/ui/afxwin.h"

namespace zavo {

enum : UINT { IDD_PRINT_SETUP_ZAVO = 134 };

class CPrintSetupDlg : public CDialog {
 public:
  explicit CPrintSetupDlg(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPrintSum();
  DECLARE_MESSAGE_MAP()
};

// The printable width and height of the current printer, false without one.
bool PrintablePage(int& width, int& height);

}  // namespace zavo
