// A sample dialog of the tests: a few fields of every kind, a picker opened
// from a button, and the event log its handlers write.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/afxwin.h"

// The numbers of the sample's "resource.h".
enum : int {
  IDD_SAMPLE = 200,
  IDD_PICKER = 201,
  IDD_NUMBERS = 202,
  IDD_BOXINIT = 203,
  IDC_NAME = 1208,
  IDC_CODE = 1216,
  IDC_NOTE = 1025,
  IDC_PICK = 1029,
  IDC_PLACE = 1045,
  IDC_KIND1 = 1041,
  IDC_KIND2 = 1232,
  IDC_KIND3 = 1233,
  IDC_WIND1 = 1037,
  IDC_WIND2 = 1038,
  IDC_AGREE = 1050,
  IDC_COUNT = 1060,
  IDC_COUNT_SPIN = 1061,
  IDC_LIST = 1070,
  IDC_LEVEL = 1080,
  IDC_PICKED = 1090,
  IDC_INT = 1100,
  IDC_REAL = 1101,
  IDC_SHORTTEXT = 1102,
};

void RegisterSampleResources();

// Records what the handlers heard, in order ("EN_CHANGE 1208", "EN_KILLFOCUS 1208", ...).
struct EventLog {
  std::vector<std::string> events;
  void Add(const std::string& e) { events.push_back(e); }
  bool Has(const std::string& e) const;
  int IndexOf(const std::string& e) const;
  void Clear() { events.clear(); }
};

class CPickerDlg : public CDialog {
 public:
  explicit CPickerDlg(CWnd* parent) : CDialog(IDD_PICKER, parent) {}
  CString m_choice;
  BOOL OnInitDialog() override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()
};

class CSampleDlg : public CDialog {
 public:
  explicit CSampleDlg(CWnd* parent = nullptr) : CDialog(IDD_SAMPLE, parent) {}
  EventLog log;
  CComboBox m_place;
  CString m_name;
  int m_kind = -1;
  int m_agree = 0;
  bool m_refuseDelta = false;  // UDN_DELTAPOS refuses every step
  bool m_requireName = true;   // OK needs a name
  CString m_picked;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  afx_msg void OnChangeName();
  afx_msg void OnChangeCode();
  afx_msg void OnKillFocusName();
  afx_msg void OnSetFocusCode();
  afx_msg void OnSetFocusName();
  afx_msg void OnKillFocusCode();
  afx_msg void OnPick();
  afx_msg void OnPlaceChange();
  afx_msg void OnPlaceDrop();
  afx_msg void OnPlaceClose();
  afx_msg void OnKind(UINT id);
  afx_msg void OnDeltaCount(NMHDR* hdr, LRESULT* result);
  afx_msg void OnListChanged(NMHDR* hdr, LRESULT* result);
  afx_msg void OnListDblClk(NMHDR* hdr, LRESULT* result);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  DECLARE_MESSAGE_MAP()
};

// Numbers by data exchange.
class CNumbersDlg : public CDialog {
 public:
  CNumbersDlg() : CDialog(IDD_NUMBERS) {}
  int m_int = 0;
  double m_real = 0;
  CString m_short;
  void DoDataExchange(CDataExchange* pDX) override;
};

// A dialog that shows a box while it opens.
class CBoxInitDlg : public CDialog {
 public:
  CBoxInitDlg() : CDialog(IDD_BOXINIT) {}
  int m_answer = 0;
  BOOL OnInitDialog() override;
};
