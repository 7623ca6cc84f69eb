// The header dialog of the budget editor: the job data and cost-summary
// figures of the open budget's header file, with the CÚ and Zpracovatel
// settings beside them.
#pragma once

#include "platform/ui/dialog.h"

namespace zavo {

enum : UINT {
  IDD_HLAVICKA = 158,
  IDC_HL_DNES = 1045,
  IDC_HL_CU = 118,
  IDC_HL_ZPRACOVATEL = 1046,
  IDC_HL_A = 125,
  IDC_HL_K1 = 121,
  IDC_HL_K2 = 124,
};

// The header boxes in the field order of the header file, 0 where a field
// has none of its own.
extern const int kHeaderBoxes[22];

class CHlavickaRozpoctuDlg : public CDialog {
 public:
  CHlavickaRozpoctuDlg();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDnesniDatum();
  DECLARE_MESSAGE_MAP()

 private:
  // The old file was not converted: OK leaves it as it is.
  bool m_declined = false;
};

// The command "Hlavička rozpočtu": the dialog over the header OpenBudgetPath names.
void OpenBudgetHeaderDialog();
// The header operations follow the budget open in the editor.
void FollowOpenBudget();

}  // namespace zavo
