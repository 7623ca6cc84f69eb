// The view under the budget grid, which prints the budget's report file.
#pragma once

#include <vector>

#include "platform/ui/afxwin.h"
#include "tables/editcore/sorndoc.h"

namespace zavo {

class CZavoView : public editcore::CSornView {
  DECLARE_DYNCREATE(CZavoView)
 public:
  CZavoView();
  ~CZavoView() override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  // The run's page table: first line of each page, one past the last.
  const std::vector<int>& PageStarts() const { return m_pageStart; }
  int FontSet() const { return m_fontSet; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void CreateFonts();
  void DeleteFonts();
  CFont* Regular() { return m_fonts[m_fontSet == 1 ? 0 : 4]; }
  CFont* Underlined() { return m_fonts[m_fontSet == 1 ? 3 : 7]; }
  CFont* m_fonts[8] = {};
  int m_fontSet = 1;
  int m_pages = 0;
  std::vector<int> m_pageStart;
};

}  // namespace zavo
