#include "tables/budget/printview.h"

#include <cstdio>
#include <string>

#include "tables/budget/budget.h"
#include "tables/budget/header.h"
#include "tables/budget/printing.h"
#include "tables/budget/report.h"
#include "tables/budget/zavo.h"
#include "dbf/dbf.h"
#include "platform/ui/printing.h"

namespace zavo {

using editcore::CSornView;

IMPLEMENT_DYNCREATE(CZavoView, CSornView)

BEGIN_MESSAGE_MAP(CZavoView, CSornView)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CZavoView::CZavoView() = default;
CZavoView::~CZavoView() { DeleteFonts(); }

namespace {

CString ReportOfTheOpenBudget() {
  CZavoDoc* doc = Document();
  if (!doc || !doc->Core().HasTable()) return CString();
  return ReportPathOf(doc->Core().State().tablePath);
}

int LineHeight(CDC* pDC, CFont* font) {
  pDC->SelectObject(font);
  return pDC->GetTextExtent("Á").cy;
}

}  // namespace

void CZavoView::CreateFonts() {
  DeleteFonts();
  int ws = (int)(Settings.fontHeight * 0.556 + 0.5);
  int wl = (int)(Settings.fontHeight2 * 0.556 + 0.5);
  struct FontDef {
    int height, width, weight;
    BOOL underline;
  } specs[8] = {
      {Settings.fontHeight, ws, 500, FALSE},  {Settings.fontHeight, ws, 700, FALSE},
      {Settings.fontHeight, ws, 700, TRUE},   {Settings.fontHeight, ws, 500, TRUE},
      {Settings.fontHeight2, wl, 500, FALSE}, {Settings.fontHeight2, wl, 700, FALSE},
      {Settings.fontHeight2, wl, 700, TRUE},  {Settings.fontHeight2, wl, 500, TRUE},
  };
  for (int i = 0; i < 8; ++i) {
    m_fonts[i] = new CFont;
    m_fonts[i]->CreateFont(specs[i].height, specs[i].width, 0, 0, specs[i].weight, FALSE, specs[i].underline, FALSE,
                           238, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 4, "Courier New");
  }
}

void CZavoView::DeleteFonts() {
  for (CFont*& f : m_fonts) {
    delete f;
    f = nullptr;
  }
}

BOOL CZavoView::OnPreparePrinting(CPrintInfo* pInfo) {
  if (ReportOfTheOpenBudget().IsEmpty()) return FALSE;
  CreateFonts();
  BOOL ok = DoPreparePrinting(pInfo);
  // a cancelled print dialog ends the run without its end
  if (!ok) DeleteFonts();
  return ok;
}

void CZavoView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  m_pageStart.clear();
  m_pages = 0;
  if (!m_fonts[0]) CreateFonts();
  int height = pDC->GetDeviceCaps(VERTRES);
  bool prices = Settings.printMat == 1 || Settings.printMont == 1;
  m_fontSet = prices && Settings.printCena == 0 ? 1 : 2;
  int h = LineHeight(pDC, Underlined());
  pDC->SelectObject(Regular());
  int R = h > 0 ? (height - Settings.pointsBottom - Settings.pointsUp) / h - 7 : 0;
  int pages = PageReportFile(ReportOfTheOpenBudget(), R, m_pageStart);
  if (pages < 0) {
    ::MessageBox(nullptr, "Sestava má více než 510 stran, tak dlouhou ji nelze vytisknout !", kErrorCaption,
                 MB_OK | MB_ICONEXCLAMATION);
    m_pageStart.clear();
    pInfo->SetMaxPage(0);
    return;
  }
  if (pages == 0) m_pageStart.clear();  // the file vanished: one empty page
  m_pages = pages > 0 ? pages : 1;
  pInfo->SetMinPage(1);
  pInfo->SetMaxPage((UINT)m_pages);
}

void CZavoView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  int k = (int)pInfo->m_nCurPage;
  if (!m_fonts[0] || m_pageStart.empty() || k < 1 || k > m_pages) return;
  int x0 = Settings.pointsLeft, y = Settings.pointsUp;
  int h = LineHeight(pDC, Underlined());
  FILE* f = dbf_open(ReportOfTheOpenBudget(), "r");
  if (!f) return;
  pDC->SelectObject(Regular());
  if (k != m_pages) {
    CString order, archive, line;
    order.Format("%s %s", "Z.č.", (LPCTSTR)BudgetHeader.ZakCislo);
    archive.Format("%s %s", "A.č.", (LPCTSTR)BudgetHeader.ArchCislo);
    if (Settings.printMat == 1)
      line.Format("%-45.45s - %d - %44.44s", (LPCTSTR)order, k, (LPCTSTR)archive);
    else
      line.Format("%-23.23s - %d - %23.23s", (LPCTSTR)order, k, (LPCTSTR)archive);
    pDC->TextOut(x0, y, line);
    if (Settings.printMat == 1)
      line.Format("%8.8s %-30.30s                         Materiál             Hmotnost", "Položka", "Název skupiny");
    else
      line.Format("%8.8s %-30.30s   ", "Položka", "Název skupiny");
    pDC->TextOut(x0, y + 3 * h, line);
    pDC->SelectObject(Underlined());
    line.Format("%8.8s %-30.30s %-3.3s   %7.7s %11.11s %10.10s  %9.9s %8.8s", "____Věta", "Název", "Mj", "Ks",
                "Za kus", "Celkem", "Za kus", "Celkem");
    pDC->TextOut(x0, y + 4 * h, line);
    y += 6 * h;
  }
  int first = m_pageStart[(size_t)k - 1], end = m_pageStart[(size_t)k];
  char buf[256];
  for (int n = 1; n < end && fgets(buf, sizeof buf, f); ++n) {
    if (n < first) continue;
    std::string line = buf;
    if (line[0] == '\f') continue;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.empty() || line[0] != '#') {
      pDC->SelectObject(Regular());
      pDC->TextOut(x0, y, line.c_str());
      y += h;
      continue;
    }
    char mark = line.size() > 1 ? line[1] : ' ';
    if (mark == '8' || mark == '9') {
      m_fontSet = mark == '8' ? 1 : 2;
      h = LineHeight(pDC, Underlined());
      pDC->SelectObject(Regular());
      continue;
    }
    std::string rest = line.size() > 2 ? line.substr(2) : std::string();
    size_t text = rest.find_first_not_of(' ');
    if (text == std::string::npos) text = rest.size();
    std::string blanks = rest.substr(0, text);
    pDC->SelectObject(Regular());
    pDC->TextOut(x0, y, blanks.c_str());
    int base = m_fontSet == 1 ? 0 : 4;
    CFont* font = m_fonts[base + (mark == '1' ? 1 : mark == '2' ? 2 : mark == '3' ? 3 : 0)];
    pDC->SelectObject(font);
    int indent = blanks.empty() ? 0 : pDC->GetTextExtent(blanks.c_str()).cx;
    pDC->TextOut(x0 + indent, y, rest.substr(text).c_str());
    y += h;
  }
  fclose(f);
  CView::OnPrint(pDC, pInfo);
}

void CZavoView::OnEndPrinting(CDC*, CPrintInfo*) { DeleteFonts(); }

}  // namespace zavo
