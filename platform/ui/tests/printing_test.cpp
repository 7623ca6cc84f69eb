// The print run of a view to a PDF file, checked with poppler's tools, and
// print preview paging through a document.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/environment.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/gui/scripted_user.h"
#include "platform/ui/docview.h"
#include "platform/ui/printing.h"
#include "platform/ui/recorddc.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

// Three pages in tenths of a millimetre: a 10 cm line and a header per page.
class CPagesView : public CView {
 public:
  UINT pages = 3;
  bool knownCount = true;
  int begun = 0, ended = 0;
  std::vector<UINT> printed;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return DoPreparePrinting(pInfo); }
  void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override {
    ++begun;
    if (knownCount) pInfo->SetMaxPage(pages);
  }
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
    pDC->SetMapMode(MM_LOMETRIC);
    CView::OnPrepareDC(pDC, pInfo);
    if (!knownCount && pInfo) pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= pages;
  }
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    printed.push_back(pInfo->m_nCurPage);
    CFont f;
    f.CreateFont(50, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    CFont* old = pDC->SelectObject(&f);
    CString s;
    s.Format("Page %u from %u", pInfo->m_nCurPage, pages);
    pDC->TextOut(pInfo->m_rectDraw.left + 200, pInfo->m_rectDraw.top - 300, s);
    pDC->TextOut(pInfo->m_rectDraw.left + 200, pInfo->m_rectDraw.top - 400, CString("Stěna č. 1"));
    CPen pen(PS_SOLID, 5, RGB(0, 0, 0));
    CPen* op = pDC->SelectObject(&pen);
    pDC->MoveTo(0, -100);
    pDC->LineTo(1000, -100);
    pDC->SelectObject(op);
    pDC->SelectObject(old);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }
};

int countPages(const std::string& pdf) {
  std::string info = kelvo::testing::CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

class PrintingTest : public ::testing::Test {
 protected:
  std::string Pdf(const char* name) { return kelvo::testing::TempRoot() + "/" + name; }
  void SetUp() override { AfxPrinterSetup_() = PrinterSetup_{}; }
};

TEST_F(PrintingTest, PrintDialogSendsEveryPageOrTheChosenRangeToThePdf) {
  struct Case {
    const char* file;
    bool range;
    std::vector<UINT> printed;
  } cases[] = {{"all.pdf", false, {1, 2, 3}}, {"range.pdf", true, {2, 3}}};
  for (const Case& c : cases) {
    CPagesView view;
    std::string pdf = Pdf(c.file);
    ScriptedUser user;
    user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
      u.Select(IDC_PRINT_PRINTER, 0);  // "PDF file"
      u.Type(IDC_PRINT_FILE, pdf.c_str());
      if (c.range) {
        u.Click(IDC_PRINT_RANGE);
        u.Type(IDC_PRINT_FROM, "2");
        u.Type(IDC_PRINT_TO, "3");
      }
      u.End(IDOK);
    });
    view.OnFilePrint();
    EXPECT_EQ(c.printed, view.printed);
    EXPECT_EQ(1, view.begun);
    EXPECT_EQ(1, view.ended);
    EXPECT_EQ((int)c.printed.size(), countPages(pdf));
    std::string text = kelvo::testing::CommandOutput("pdftotext -layout '" + pdf + "' -");
    for (UINT p : c.printed) EXPECT_NE(std::string::npos, text.find("Page " + std::to_string(p) + " from 3")) << text;
    // Texts of the program (code page 1250) reach the PDF as the letters they are.
    EXPECT_NE(std::string::npos, text.find(reinterpret_cast<const char*>(u8"Stěna č. 1"))) << text;
  }
}

TEST_F(PrintingTest, AThousandLoMetricUnitsAreTenCentimetresOnThePaper) {
  CPagesView view;
  view.pages = 1;
  std::string pdf = Pdf("line.pdf");
  ScriptedUser user;
  user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
    u.Select(IDC_PRINT_PRINTER, 0);
    u.Type(IDC_PRINT_FILE, pdf.c_str());
    u.End(IDOK);
  });
  view.OnFilePrint();
  // With KELVO_SCREENSHOT_DIR set, the page is kept there for review.
  if (const char* keep = getenv("KELVO_SCREENSHOT_DIR"))
    kelvo::testing::CommandOutput("cp '" + pdf + "' '" + std::string(keep) + "/printed-line.pdf'");
  // 254 dots per inch: one dot is 0.1 mm of the paper.
  std::string base = kelvo::testing::TempRoot() + "/line";
  kelvo::testing::CommandOutput("pdftoppm -r 254 -gray -f 1 -l 1 -singlefile '" + pdf + "' '" + base + "'");
  std::ifstream in(base + ".pgm", std::ios::binary);
  ASSERT_TRUE(in.good());
  std::string magic;
  int w, h, max;
  in >> magic >> w >> h >> max;
  in.get();
  std::vector<unsigned char> px((size_t)w * h);
  in.read(reinterpret_cast<char*>(px.data()), (std::streamsize)px.size());
  ASSERT_EQ("P5", magic);
  EXPECT_NEAR(2100, w, 2);  // A4
  // The line lies 10 mm below the printable area, which starts 5 mm inside the paper.
  int bestRow = -1, bestLen = 0, bestStart = 0;
  for (int y = 140; y < 160; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
      if (px[(size_t)y * w + x] < 128) {
        if (first < 0) first = x;
        last = x;
      }
    if (first >= 0 && last - first + 1 > bestLen) {
      bestLen = last - first + 1;
      bestRow = y;
      bestStart = first;
    }
  }
  ASSERT_GE(bestRow, 0);
  EXPECT_NEAR(150, bestRow, 3);
  EXPECT_NEAR(50, bestStart, 3);
  EXPECT_NEAR(1000, bestLen, 6);  // the pen's round ends add half its width
}

TEST_F(PrintingTest, CancelledDialogPrintsNothing) {
  CPagesView view;
  ScriptedUser user;
  user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) { u.End(IDCANCEL); });
  view.OnFilePrint();
  EXPECT_EQ(0, view.begun);
  EXPECT_TRUE(view.printed.empty());
}

TEST_F(PrintingTest, AFileIsRequiredForPdfOutput) {
  CPagesView view;
  ScriptedUser user;
  user.ExpectModal<CPrintDialog>([&](CPrintDialog& d, User& u) {
    u.Select(IDC_PRINT_PRINTER, 0);
    u.Type(IDC_PRINT_FILE, "");
    u.Click(IDOK);
    EXPECT_TRUE(d.IsModalRunning_());
    u.End(IDCANCEL);
  });
  user.ExpectBox({.textContains = "PDF file", .answer = IDOK});
  view.OnFilePrint();
  EXPECT_EQ(0, view.begun);
}

// Browse asks with the save file dialog, starting where the typed file is;
// Cancel there keeps what was typed.
TEST_F(PrintingTest, BrowseChoosesThePdfFileWithTheSaveFileDialog) {
  CPagesView view;
  const std::string typed = Pdf("typed.pdf"), chosen = Pdf("chosen");
  ScriptedUser user;
  user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
    u.Select(IDC_PRINT_PRINTER, 0);
    u.Type(IDC_PRINT_FILE, typed.c_str());
    u.Click(IDC_PRINT_BROWSE);
    EXPECT_EQ(CString(typed.c_str()), u.Text(IDC_PRINT_FILE));
    u.Click(IDC_PRINT_BROWSE);
    EXPECT_EQ(CString((chosen + ".pdf").c_str()), u.Text(IDC_PRINT_FILE)) << "with the extension added";
    u.End(IDOK);
  });
  user.ExpectFileCancel();
  user.ExpectFile(chosen);
  view.OnFilePrint();
  ASSERT_EQ(2u, user.FileDialogs().size());
  EXPECT_FALSE(user.FileDialogs()[0].open);
  EXPECT_EQ(CString(typed.c_str()), user.FileDialogs()[0].initialName);
  EXPECT_EQ(CString("pdf"), user.FileDialogs()[0].defExt);
  EXPECT_EQ(3, countPages(chosen + ".pdf"));
}

TEST_F(PrintingTest, APdfThatCannotBeWrittenIsReported) {
  AfxPrinterSetup_().outputFile = (kelvo::testing::TempRoot() + "/no/such/folder/out.pdf").c_str();
  ScriptedUser user;
  user.ExpectBox({.textContains = "could not be written", .answer = IDOK});
  // Through the framework's run: no page prints, the view still hears the end.
  class CDirect : public CPagesView {
   public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
      pInfo->m_bDirect = TRUE;
      return DoPreparePrinting(pInfo);
    }
  } direct;
  direct.OnFilePrint();
  EXPECT_TRUE(direct.printed.empty());
  EXPECT_EQ(direct.begun, direct.ended);
}

TEST_F(PrintingTest, PagesRunUntilTheViewStops) {
  struct Case {
    bool known;
    UINT pages;
    size_t expected;
  } cases[] = {{true, 4, 4}, {false, 4, 4}, {false, 0, 0}};
  for (const Case& c : cases) {
    CPagesView view;
    view.knownCount = c.known;
    view.pages = c.pages;
    CRecordDC dc;
    CPrintInfo info;
    EXPECT_EQ((int)c.expected, AfxPrintViewPages(&view, &dc, &info));
    EXPECT_EQ(c.expected, dc.Calls("StartPage").size());
    EXPECT_EQ(c.expected, view.printed.size());
    if (c.expected) {
      // The drawing rectangle is the printable area in the page's units.
      EXPECT_EQ(2, (int)dc.Calls("TextOut")[0].args.size());
      EXPECT_EQ(200, dc.Calls("TextOut")[0].args[0]);
      EXPECT_EQ(-300, dc.Calls("TextOut")[0].args[1]);
    }
  }
  // Without a page count and without a view that knows better only page 1 prints.
  class COnePage : public CView {
   public:
    int pages = 0;
    void OnPrint(CDC*, CPrintInfo*) override { ++pages; }
  } one;
  CRecordDC dc;
  CPrintInfo info;
  AfxPrintViewPages(&one, &dc, &info);
  EXPECT_EQ(1, one.pages);
}

TEST_F(PrintingTest, PreviewPagesThroughAThreePageDocument) {
  CPagesView view;
  ScriptedUser user;
  user.ExpectModal<CPrintPreview>([&](CPrintPreview& p, User& u) {
    EXPECT_EQ(1u, p.GetCurrentPage());
    EXPECT_EQ(CString("Page 1 of 3"), u.Text(AFX_IDC_PREVIEW_STATUS));
    EXPECT_FALSE(u.IsEnabled(AFX_ID_PREVIEW_PREV));
    // The page shows the line, 15 mm below the paper's top edge, from 5 mm to 105 mm.
    EXPECT_TRUE(p.PagePixelDark_(50, 15));
    EXPECT_FALSE(p.PagePixelDark_(110, 15));
    u.Click(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(2u, p.GetCurrentPage());
    EXPECT_TRUE(u.Screenshot(kelvo::testing::TempRoot() + "/preview.png"));
    u.Click(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(CString("Page 3 of 3"), u.Text(AFX_IDC_PREVIEW_STATUS));
    EXPECT_FALSE(u.IsEnabled(AFX_ID_PREVIEW_NEXT));
    u.Click(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(2u, p.GetCurrentPage());
    int zoom = p.GetZoom();
    u.Click(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(zoom + 1, p.GetZoom());
    EXPECT_EQ(2u, p.GetCurrentPage());
    EXPECT_TRUE(p.PagePixelDark_(50, 15));
    u.End(IDCANCEL);
  });
  view.OnFilePrintPreview();
  EXPECT_EQ((std::vector<UINT>{1, 2, 3, 2, 2}), view.printed);
  EXPECT_EQ(1, view.begun);
  EXPECT_EQ(1, view.ended);
}

TEST_F(PrintingTest, PrintFromPreviewAsksForThePrinter) {
  CPagesView view;
  std::string pdf = Pdf("frompreview.pdf");
  ScriptedUser user;
  user.ExpectModal<CPrintPreview>([&](CPrintPreview&, User& u) { u.Click(AFX_ID_PREVIEW_PRINT); });
  user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
    u.Select(IDC_PRINT_PRINTER, 0);
    u.Type(IDC_PRINT_FILE, pdf.c_str());
    u.End(IDOK);
  });
  view.OnFilePrintPreview();
  EXPECT_EQ(3, countPages(pdf));
  EXPECT_EQ(2, view.begun);
  EXPECT_EQ(2, view.ended);
}

// The direct print takes the current setup without a dialog.
class CDirectView : public CPagesView {
 protected:
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDirectView, CView)
  ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
END_MESSAGE_MAP()

TEST_F(PrintingTest, DirectPrintUsesTheSetupWithoutAsking) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 60, nullptr, 0));
  auto* view = new CDirectView;
  ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 60), &host, 1));
  std::string pdf = Pdf("direct.pdf");
  AfxPrinterSetup_().outputFile = pdf.c_str();
  ScriptedUser user;  // no dialog is expected
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  EXPECT_EQ(3, countPages(pdf));
  host.DestroyWindow();
}

TEST_F(PrintingTest, PrintSetupChangesThePaperOfLaterPrints) {
  ScriptedUser user;
  user.ExpectModal<CPrintDialog>([&](CPrintDialog&, User& u) {
    u.Select(IDC_PRINT_PRINTER, 0);
    u.Type(IDC_PRINT_FILE, Pdf("setup.pdf").c_str());
    u.Select(IDC_PRINT_PAPER, 1);  // A3
    u.Click(IDC_PRINT_LANDSCAPE);
    u.End(IDOK);
  });
  CPrintDialog setup(TRUE);
  EXPECT_EQ(IDOK, setup.DoModal());
  EXPECT_EQ(DMPAPER_A3, AfxPrinterSetup_().paper);
  EXPECT_EQ(DMORIENT_LANDSCAPE, AfxPrinterSetup_().orientation);
  CPrintDialog print(FALSE, PD_RETURNDC);
  ASSERT_TRUE(print.GetDefaults());
  CDC* dc = CDC::FromHandle(print.GetPrinterDC());
  ASSERT_NE(nullptr, dc);
  EXPECT_TRUE(dc->IsPrinting());
  EXPECT_EQ(410, dc->GetDeviceCaps(HORZSIZE));
  EXPECT_EQ(287, dc->GetDeviceCaps(VERTSIZE));
}

TEST_F(PrintingTest, PageSetupGivesMarginsInHundredthsOfMillimetres) {
  ScriptedUser user;
  user.ExpectModal<CPageSetupDialog>([&](CPageSetupDialog& d, User& u) {
    EXPECT_EQ(CString("20"), u.Text(IDC_PAGE_LEFT));
    u.Type(IDC_PAGE_LEFT, "abc");
    u.Click(IDOK);
    EXPECT_TRUE(d.IsModalRunning_());
    u.Type(IDC_PAGE_LEFT, "12.5");
    u.Type(IDC_PAGE_BOTTOM, "30");
    u.End(IDOK);
  });
  user.ExpectBox({.textContains = "margins", .answer = IDOK});
  CPageSetupDialog dlg;
  EXPECT_EQ(IDOK, dlg.DoModal());
  RECT m, minm;
  dlg.GetMargins(&m, &minm);
  EXPECT_EQ(1250, m.left);
  EXPECT_EQ(2000, m.top);
  EXPECT_EQ(3000, m.bottom);
  EXPECT_EQ(500, minm.left);
  EXPECT_EQ(CSize(21000, 29700), dlg.GetPaperSize());
}

}  // namespace
