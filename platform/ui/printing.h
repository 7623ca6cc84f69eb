// Printing: the print run of a view (OnPreparePrinting, OnBeginPrinting,
// OnPrepareDC and OnPrint per page, OnEndPrinting), the print and page-setup
// dialogs, and print preview.
//
// A printer DC has 300 dots per inch and a printable area 5 mm inside the
// paper's edges (A4: HORZSIZE 200, VERTSIZE 287). The print dialog lists the
// desktop's printers and "PDF file"; a PDF is written to the file named in the
// dialog. ID_FILE_PRINT_DIRECT and the preview use the current setup without
// asking. Preview shows the pages as the printer would print them, one at a
// time, with page navigation, zoom and printing from the preview.
#pragma once

#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"

class CView;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000

#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2

// Controls of the print dialog (the scripted user of the tests works on them).
#define AFX_IDD_PRINT 30720
#define AFX_IDD_PRINTSETUP 30721
#define AFX_IDD_PAGESETUP 30722
#define AFX_IDD_PREVIEW 30723
#define IDC_PRINT_PRINTER 30730   // combo: "PDF file" and the desktop's printers
#define IDC_PRINT_FILE 30731      // the PDF file's name
#define IDC_PRINT_ALL 30732       // radio: all pages
#define IDC_PRINT_RANGE 30733     // radio: pages from .. to
#define IDC_PRINT_FROM 30734
#define IDC_PRINT_TO 30735
#define IDC_PRINT_COPIES 30736
#define IDC_PRINT_PAPER 30737     // combo: A4, A3, A5, Letter, Legal
#define IDC_PRINT_PORTRAIT 30738
#define IDC_PRINT_LANDSCAPE 30739
#define IDC_PRINT_BROWSE 30740    // the save file dialog for the PDF file
#define IDC_PAGE_LEFT 30740
#define IDC_PAGE_TOP 30741
#define IDC_PAGE_RIGHT 30742
#define IDC_PAGE_BOTTOM 30743

// Print preview's buttons and page.
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#define AFX_IDC_PREVIEW_PAGE 0xE310
#define AFX_IDC_PREVIEW_STATUS 0xE311

struct PRINTDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
};

// Where prints go: a printer of the desktop, or a PDF file (printer name empty).
struct PrinterSetup_ {
  CString printer;       // empty: a PDF file
  CString outputFile;    // the PDF file
  // The file is the one the print dialog proposed for the document (its
  // name with ".pdf" in its folder), not one the user chose.
  bool outputFileProposed = false;
  int paper = DMPAPER_A4;
  int orientation = DMORIENT_PORTRAIT;
  int copies = 1;
};
// The program's current printer setup (what the print dialog starts from and keeps).
PrinterSetup_& AfxPrinterSetup_();

class CPrintDialog : public CDialog {
  DECLARE_DYNAMIC(CPrintDialog)
 public:
  explicit CPrintDialog(BOOL bPrintSetupOnly,
                        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                        CWnd* pParentWnd = nullptr);
  ~CPrintDialog() override;
  INT_PTR DoModal() override;
  // Takes the current setup without asking.
  BOOL GetDefaults();
  CString GetDeviceName() const;
  int GetCopies() const { return m_pd.nCopies; }
  BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
  BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
  BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
  BOOL PrintToFile() const { return m_setup.printer.IsEmpty(); }
  int GetFromPage() const;
  int GetToPage() const;
  // A printer DC for the chosen setup (the caller deletes it with DeleteDC/delete CDC::FromHandle).
  HDC CreatePrinterDC();
  HDC GetPrinterDC() const { return m_pd.hDC; }

  PRINTDLG m_pd;
  // The setup chosen in this dialog.
  PrinterSetup_ m_setup;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPrinterChange();
  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL m_bSetupOnly;
  CString m_strProposed;  // the file proposed for the open document
};

#define PSD_MARGINS 0x00000002
#define PSD_INTHOUSANDTHSOFINCHES 0x00000004
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008
#define PSD_DISABLEMARGINS 0x00000010
#define PSD_DISABLEPRINTER 0x00000020

struct PAGESETUPDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  DWORD Flags;
  POINT ptPaperSize;
  RECT rtMinMargin;
  RECT rtMargin;
};

// Paper, orientation and margins; sizes in hundredths of a millimetre.
class CPageSetupDialog : public CDialog {
  DECLARE_DYNAMIC(CPageSetupDialog)
 public:
  explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS, CWnd* pParentWnd = nullptr);
  INT_PTR DoModal() override;
  CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
  void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
  CString GetDeviceName() const { return AfxPrinterSetup_().printer; }
  PAGESETUPDLG m_psd;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};

class CPrintInfo {
 public:
  CPrintInfo();
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = (WORD)nMinPage; }
  void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = (WORD)nMaxPage; }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  UINT GetFromPage() const { return (UINT)m_pPD->GetFromPage(); }
  UINT GetToPage() const { return (UINT)m_pPD->GetToPage(); }
  UINT GetOffsetPage() const { return m_nOffsetPage; }

  CPrintDialog* m_pPD;
  BOOL m_bDocObject = FALSE;
  BOOL m_bDirect = FALSE;
  BOOL m_bPreview = FALSE;
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 1;
  CString m_strPageDesc;
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;
  UINT m_nOffsetPage = 0;
};

// Runs a view's print protocol on any DC (a recording one, say) without a
// dialog: OnBeginPrinting, for each page OnPrepareDC and OnPrint between
// StartPage and EndPage, then OnEndPrinting. OnPreparePrinting is the caller's.
// Returns the number of pages printed.
int AfxPrintViewPages(CView* pView, CDC* pDC, CPrintInfo* pInfo);

// Print preview of a view: one page at a time, rendered as the printer would print it.
class CPrintPreview : public CDialog {
  DECLARE_DYNAMIC(CPrintPreview)
 public:
  CPrintPreview(CView* pView, CPrintInfo* pInfo);
  ~CPrintPreview() override;
  UINT GetCurrentPage() const { return m_pInfo->m_nCurPage; }
  int GetZoom() const { return m_nZoom; }
  // What the preview shows now: the page as rendered and the status line.
  const void* PageImage_() const;
  BOOL PagePixelDark_(double xMm, double yMm) const;  // a point of the shown page, from the paper's corner
  CString Status_() const;
  CDC& DC_() { return m_dc; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnNext();
  afx_msg void OnPrev();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnPrint();
  afx_msg void OnClose_();
  DECLARE_MESSAGE_MAP()

 private:
  BOOL Render(UINT nPage);
  CView* m_pView;
  CPrintInfo* m_pInfo;
  CDC m_dc;
  int m_nZoom = 0;
  struct Page;
  Page* m_pPage = nullptr;
};
