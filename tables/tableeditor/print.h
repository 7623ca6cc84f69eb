// Printing the table as lines of fixed-pitch text: the columns chosen for
// the print, the page margins and the arithmetic of lines and pages.
#pragma once

#include <vector>

#include "platform/ui/afxwin.h"
#include "platform/ui/dialog.h"
#include "tables/editcore/editcore.h"

namespace sorn {

struct PrintState {
  int left = 50, top = 50, right = 50, bottom = 50;  // device units
  // The columns of the last print, by name, and the table they belong to:
  // a choice made for one table never prints fields of another.
  CString table;
  std::vector<CString> printed;
  int linesPerPage = 0;  // heading included
  int charsPerLine = 0;
};
PrintState& Printing();

// Whether field i (1-based) of slot A is chosen for the print of tablePath.
bool IsPrinted(const PrintState& st, const CString& tablePath, int i);

// One printed line: for each printed field, the text padded and cut to the
// larger of the field width and the name's length, then a space. values
// null: the heading of field names.
CString PrintedLine(const std::vector<bool>& printed, const CString* values);

// The width a line of the chosen fields takes, as PrintedLine makes it.
int PrintedWidth(const std::vector<bool>& printed);

// Lines that fit between the margins; 0 when the height leaves no room.
int LinesPerPage(int printableHeight, int top, int bottom, int lineHeight);
// Pages of rows records with linesPerPage lines (heading included) each.
int PageCount(int rows, int linesPerPage);

class CSelectColumnsDlg : public CDialog {
 public:
  CSelectColumnsDlg(const CString& tablePath, int charsPerLine, CWnd* parent = nullptr);
  std::vector<bool> m_printed;  // [1 .. n]

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChange();
  afx_msg void OnSelectAll();
  afx_msg void OnSetPage();
  DECLARE_MESSAGE_MAP()
  void ShowActualWidth();

 private:
  CString m_table;
  int m_chars;
};

class CPrintSetupDlg : public CDialog {
 public:
  explicit CPrintSetupDlg(CWnd* parent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

void RegisterPrintDialogs();

}  // namespace sorn
