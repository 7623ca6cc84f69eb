// The print run of a view, the print and page-setup dialogs, printer DCs over
// QPrinter and print preview.
#include "platform/ui/printing.h"
#include "platform/ui/language.h"

#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/ui/app.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls.h"
#include "platform/ui/dc_p.h"
#include "platform/ui/docview.h"
#include "platform/ui/frame.h"
#include "platform/ui/qtbridge.h"
#include "platform/ui/recorddc.h"
#include "platform/ui/resources.h"

using namespace ui;

namespace {
// Resolution shared by the DC metrics, QPrinter and the preview scale. One printer DC dot is one
// unit of the QPainter only while StartDoc passes this same value to setResolution.
constexpr double kPrinterDpi = 300.0;
// Unprintable strip on each paper edge. It shrinks the printable area in printerMetrics and is
// reported as the minimum margin by the page setup dialog.
constexpr double kHardwareMarginMm = 5.0;
const char kPdfFile[] = "PDF file";

// One supported paper: the DMPAPER_ code kept in the setup, the name shown in the combo, the Qt
// page size, and the portrait width and height in millimetres.
struct Paper {
  int code;
  const char* name;
  QPageSize::PageSizeId id;
  double wMm, hMm;
};
// The order matters twice: the first entry is the fallback for unknown codes, and the paper
// combo's row numbers are used directly as indexes into this table.
const Paper kPapers[] = {{DMPAPER_A4, "A4", QPageSize::A4, 210, 297},
                         {DMPAPER_A3, "A3", QPageSize::A3, 297, 420},
                         {DMPAPER_A5, "A5", QPageSize::A5, 148, 210},
                         {DMPAPER_LETTER, "Letter", QPageSize::Letter, 215.9, 279.4},
                         {DMPAPER_LEGAL, "Legal", QPageSize::Legal, 215.9, 355.6}};
// An unknown code gives A4, so callers can rely on getting a valid paper.
const Paper& paperOf(int code) {
  for (const Paper& p : kPapers)
    if (p.code == code) return p;
  return kPapers[0];
}

// The metrics of a printer with a setup: 300 dpi, the printable area inside
// the hardware margin.
void printerMetrics(CDC::Device_& d, const PrinterSetup_& s) {
  // A4 portrait: 210 / 25.4 * 300 rounds to 2480 dots and 297 mm to 3508. The 5 mm margin is 59
  // dots, which leaves a printable area of 2362 by 3390.
  const Paper& p = paperOf(s.paper);
  double w = p.wMm, h = p.hMm;
  // The table holds portrait sizes, so landscape swaps them before any dots are computed.
  if (s.orientation == DMORIENT_LANDSCAPE) std::swap(w, h);
  d.dpiX = d.dpiY = kPrinterDpi;
  d.physWidth = (int)std::lround(w / 25.4 * kPrinterDpi);
  d.physHeight = (int)std::lround(h / 25.4 * kPrinterDpi);
  d.offsetX = d.offsetY = (int)std::lround(kHardwareMarginMm / 25.4 * kPrinterDpi);
  d.horzRes = d.physWidth - 2 * d.offsetX;
  d.vertRes = d.physHeight - 2 * d.offsetY;
  d.printer = true;
}

// DC device that prints through QPrinter. StartDoc sets up the printer, the first StartPage opens
// the painter on it, and EndDoc or AbortDoc releases both, the painter first because it paints on
// the printer.
struct PrinterDevice : CDC::Device_ {
  PrinterSetup_ setup;
  std::unique_ptr<QPrinter> printer;
  // Declared after the printer so that it is destroyed before it; a QPainter must not outlive the
  // device it paints on.
  std::unique_ptr<QPainter> painter;
  int pages = 0;
  // Set when the painter could not be started on the printer. EndDoc turns it into its error
  // result, since the page loop just stops on a failed StartPage.
  bool failed = false;
  explicit PrinterDevice(const PrinterSetup_& s) : setup(s) {
    printerMetrics(*this, s);
    // The painter's origin is the corner of the paper, so this moves the DC's (0, 0) to the corner
    // of the printable area, 59 dots in and down.
    base = QTransform::fromTranslate(offsetX, offsetY);
  }
  // Null until the first page has started, so whatever a view draws in OnBeginPrinting has no
  // painter to go to.
  QPainter* Painter() override { return painter && pages > 0 ? painter.get() : nullptr; }
  int StartDoc(LPCTSTR name) override {
    printer.reset(new QPrinter(QPrinter::HighResolution));
    printer->setResolution((int)kPrinterDpi);
    // Full page and the zero margins below put Qt's origin at the paper's corner. With Qt's own
    // margins added, the offset in base would be applied on top of them.
    printer->setFullPage(true);
    printer->setDocName(toQt(name ? name : ""));
    // Copies are left to QPrinter; the page loop runs through the document once whatever the
    // number.
    printer->setCopyCount(std::max(1, setup.copies));
    const Paper& p = paperOf(setup.paper);
    printer->setPageLayout(QPageLayout(QPageSize(p.id),
                                       setup.orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
    // An empty printer name means PDF output, which needs a file name. Without one the job is
    // refused here, and OnFilePrint reports that no printer or file was chosen.
    if (setup.printer.IsEmpty()) {
      if (setup.outputFile.IsEmpty()) return -1;
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(toQt(setup.outputFile));
    } else {
      printer->setPrinterName(toQt(setup.printer));
    }
    pages = 0;
    return 1;
  }
  int StartPage() override {
    if (!printer) return -1;
    // QPainter::begin already opens the first page, so newPage is called from the second page on;
    // calling it for the first as well would put a blank page in front. Beginning also opens the
    // output, so this is where an unwritable PDF file shows up.
    if (!painter) {
      painter.reset(new QPainter);
      if (!painter->begin(printer.get())) {
        painter.reset();
        failed = true;
        return -1;
      }
    } else if (!printer->newPage()) {
      return -1;
    }
    ++pages;
    return 1;
  }
  int EndDoc() override {
    if (!printer) return -1;
    // Ending the painter finishes the output, so it has to happen while the printer still exists.
    if (painter) painter->end();
    painter.reset();
    printer.reset();
    return failed ? -1 : 1;
  }
  int AbortDoc() override {
    if (printer) printer->abort();
    painter.reset();
    printer.reset();
    return 1;
  }
};

// A preview page: the printer's dots on an image of the zoom's resolution.
struct PreviewDevice : CDC::Device_ {
  QImage image;
  // Declared after the image it paints on, so it is destroyed first.
  std::unique_ptr<QPainter> painter;
  double scale = 1;
  explicit PreviewDevice(const PrinterSetup_& s) { printerMetrics(*this, s); }
  // Starts an empty white page. The old painter goes first because it still points at the image
  // replaced here. At 60 dpi the scale is 0.2, so A4 portrait becomes an image of 496 by 702
  // pixels.
  void Begin(double screenDpi) {
    painter.reset();
    scale = screenDpi / kPrinterDpi;
    image = QImage((int)std::lround(physWidth * scale), (int)std::lround(physHeight * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The translation applies before the scaling, so the offset is in printer dots: at scale 0.2
    // the DC's x = 0 lands at (0 + 59) * 0.2 = 11.8 pixels.
    base = QTransform::fromScale(scale, scale);
    base.translate(offsetX, offsetY);
  }
  // The painter is made on first use and again after a Flush. Before the first Begin there is no
  // image and so no painter.
  QPainter* Painter() override {
    if (image.isNull()) return nullptr;
    if (!painter) painter.reset(new QPainter(&image));
    return painter.get();
  }
  // Ends painting, so that the image is complete and can be copied or shown.
  void Flush() override { painter.reset(); }
  QImage* Image() override {
    painter.reset();
    return image.isNull() ? nullptr : &image;
  }
};

// Without a default printer the name stays empty, which selects the PDF file.
PrinterSetup_ initialSetup() {
  PrinterSetup_ s;
  QPrinterInfo def = QPrinterInfo::defaultPrinter();
  if (!def.isNull()) s.printer = fromQt(def.printerName());
  return s;
}
}  // namespace

// One setup shared by the whole program, returned by reference so that the dialogs can store into
// it. The desktop's default printer is asked for on the first call only.
PrinterSetup_& AfxPrinterSetup_() {
  static PrinterSetup_ setup = initialSetup();
  return setup;
}

// ---- CPrintDialog
IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)
BEGIN_MESSAGE_MAP(CPrintDialog, CDialog)
  ON_CBN_SELCHANGE(IDC_PRINT_PRINTER, OnPrinterChange)
  ON_BN_CLICKED(IDC_PRINT_BROWSE, OnBrowse)
END_MESSAGE_MAP()

namespace {
// The platform's own texts, in the program's language version.
const char* T(const char* english) { return ui::PlatformText(english); }

void printerGroup(DialogTemplate& t) {
  t.Group(T("Printer"))
      .Text(T("&Name:"))
      .Combo(IDC_PRINT_PRINTER)
      .Same()
      .Width(30)
      .Text(T("&File:"))
      .Edit(IDC_PRINT_FILE)
      .Same()
      .Width(50)
      .Button(IDC_PRINT_BROWSE, T("&Browse..."))
      .Same()
      .EndGroup();
}
void paperGroups(DialogTemplate& t) {
  t.Group(T("Paper"))
      .Text(T("Si&ze:"))
      .Combo(IDC_PRINT_PAPER)
      .Same()
      .EndGroup()
      .Group(T("Orientation"))
      .Radio(IDC_PRINT_PORTRAIT, T("P&ortrait"), BS_AUTORADIOBUTTON | WS_GROUP)
      .Radio(IDC_PRINT_LANDSCAPE, T("L&andscape"))
      .EndGroup();
}
// The paper and orientation controls of the setup dialogs.
void showPaper(CDialog* d, const PrinterSetup_& s) {
  auto* paper = static_cast<CComboBox*>(d->GetDlgItem(IDC_PRINT_PAPER));
  for (const Paper& p : kPapers) {
    int i = paper->AddString(p.name);
    if (p.code == s.paper) paper->SetCurSel(i);
  }
  // CheckRadioButton works on a range of ids, so portrait and landscape need neighbouring ids with
  // no other control between them.
  d->CheckRadioButton(IDC_PRINT_PORTRAIT, IDC_PRINT_LANDSCAPE,
                      s.orientation == DMORIENT_LANDSCAPE ? IDC_PRINT_LANDSCAPE : IDC_PRINT_PORTRAIT);
}
// Reads back what showPaper set up. With no row selected (-1) the paper stays as it was, while the
// orientation is always taken.
void takePaper(CDialog* d, PrinterSetup_& s) {
  int i = static_cast<CComboBox*>(d->GetDlgItem(IDC_PRINT_PAPER))->GetCurSel();
  if (i >= 0 && i < (int)(sizeof kPapers / sizeof kPapers[0])) s.paper = kPapers[i].code;
  s.orientation = d->IsDlgButtonChecked(IDC_PRINT_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

// Runs once per process, from whichever print dialog or preview comes first. The texts are
// therefore looked up in the language in force at that moment.
void registerPrintTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  DialogTemplate print(AFX_IDD_PRINT, T("Print"));
  printerGroup(print);
  print.Group(T("Print range"))
      .Radio(IDC_PRINT_ALL, T("&All"), BS_AUTORADIOBUTTON | WS_GROUP)
      .Radio(IDC_PRINT_RANGE, T("Pa&ges"))
      .Text(T("&from:"))
      .Same()
      .Edit(IDC_PRINT_FROM)
      .Same()
      .Width(5)
      .Text(T("&to:"))
      .Same()
      .Edit(IDC_PRINT_TO)
      .Same()
      .Width(5)
      .EndGroup()
      .Text(T("Number of &copies:"))
      .Edit(IDC_PRINT_COPIES)
      .Same()
      .Width(5)
      .DefButton(IDOK, T("OK"))
      .Button(IDCANCEL, T("Cancel"));
  AfxRegisterDialog(print);
  DialogTemplate setup(AFX_IDD_PRINTSETUP, T("Print Setup"));
  printerGroup(setup);
  paperGroups(setup);
  setup.DefButton(IDOK, T("OK"))
      .Button(IDCANCEL, T("Cancel"));
  AfxRegisterDialog(setup);
  DialogTemplate page(AFX_IDD_PAGESETUP, T("Page Setup"));
  paperGroups(page);
  page.Group(T("Margins (millimetres)"))
      .Text(T("&Left:"))
      .Edit(IDC_PAGE_LEFT)
      .Same()
      .Width(6)
      .Text(T("&Right:"))
      .Same()
      .Edit(IDC_PAGE_RIGHT)
      .Same()
      .Width(6)
      .Text(T("&Top:"))
      .Edit(IDC_PAGE_TOP)
      .Same()
      .Width(6)
      .Text(T("&Bottom:"))
      .Same()
      .Edit(IDC_PAGE_BOTTOM)
      .Same()
      .Width(6)
      .EndGroup()
      .DefButton(IDOK, T("OK"))
      .Button(IDCANCEL, T("Cancel"));
  AfxRegisterDialog(page);
  DialogTemplate preview(AFX_IDD_PREVIEW, T("Print Preview"), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  preview.Button(AFX_ID_PREVIEW_PRINT, T("&Print..."))
      .Button(AFX_ID_PREVIEW_NEXT, T("&Next Page"))
      .Same()
      .Button(AFX_ID_PREVIEW_PREV, T("Pre&v Page"))
      .Same()
      .Button(AFX_ID_PREVIEW_ZOOMIN, T("Zoom &In"))
      .Same()
      .Button(AFX_ID_PREVIEW_ZOOMOUT, T("Zoom &Out"))
      .Same()
      .Button(AFX_ID_PREVIEW_CLOSE, T("&Close"))
      .Same()
      .Text("", AFX_IDC_PREVIEW_STATUS)
      .Same()
      .Width(16)
      .Control("KelvoPreviewPage", "", AFX_IDC_PREVIEW_PAGE, WS_CHILD | WS_VISIBLE)
      .Stretch();
  AfxRegisterDialog(preview);
  // The page control is a scroll area around a label. The label's object name "page" is how Render
  // finds it to set the picture, so the two names must stay the same.
  registerControlClass("KelvoPreviewPage", [](QWidget* parent, DWORD) -> QWidget* {
    auto* area = new QScrollArea(parent);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("page"));
    label->setAlignment(Qt::AlignCenter);
    area->setWidget(label);
    area->setWidgetResizable(true);
    area->setMinimumSize(420, 560);
    area->setBackgroundRole(QPalette::Dark);
    return area;
  });
}

// Row 0 is the PDF file and the printers follow, which chosenPrinter relies on. A saved printer
// that the desktop no longer lists falls back to row 0.
void fillPrinters(CComboBox* c, const CString& current) {
  c->ResetContent();
  c->AddString(kPdfFile);
  int sel = 0;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) {
    int i = c->AddString(fromQt(name));
    if (fromQt(name) == current) sel = i;
  }
  c->SetCurSel(current.IsEmpty() ? 0 : sel);
}
// The PDF file for the open document: its name with ".pdf" in its folder;
// empty while the document has no file.
CString proposedPdf() {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  CDocument* doc = frame ? frame->GetActiveDocument() : nullptr;
  if (!doc || doc->GetPathName().IsEmpty()) return CString();
  CString path = doc->GetPathName();
  const int slash = path.ReverseFind('/');
  const int dot = path.ReverseFind('.');
  // Removes the extension only when the dot lies in the file name and is not its first character.
  // "/a/report.txt" gives "/a/report.pdf", "/a/.notes" gives "/a/.notes.pdf", and the dot in
  // "/a.b/report" is left alone because it comes before the slash.
  if (dot > slash + 1) path = path.Left(dot);
  return path + ".pdf";
}
// Row 0 and no selection both give an empty name, which the setup reads as the PDF file.
CString chosenPrinter(CComboBox* c) {
  int i = c->GetCurSel();
  if (i <= 0) return CString();
  CString s;
  c->GetLBText(i, s);
  return s;
}
}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CDialog(bPrintSetupOnly ? AFX_IDD_PRINTSETUP : AFX_IDD_PRINT, pParentWnd), m_bSetupOnly(bPrintSetupOnly) {
  // Pages start as 1 to 0xFFFF, where 0xFFFF as the last page stands for an unknown page count,
  // here and in the print run and the preview.
  m_pd = PRINTDLG{sizeof(PRINTDLG), nullptr, nullptr, dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0), 1, 0xFFFF, 1,
                  0xFFFF, 1};
  m_setup = AfxPrinterSetup_();
}
CPrintDialog::~CPrintDialog() {
  if (m_pd.hDC) delete CDC::FromHandle(m_pd.hDC);
}

// The dialog edits its own copy of the program's setup, taken afresh at each call. Only OK writes
// it back, so Cancel leaves the program's setup as it was.
INT_PTR CPrintDialog::DoModal() {
  registerPrintTemplates();
  m_setup = AfxPrinterSetup_();
  INT_PTR r = CDialog::DoModal();
  if (r == IDOK) {
    AfxPrinterSetup_() = m_setup;
    if (m_pd.Flags & PD_RETURNDC) CreatePrinterDC();
  }
  return r;
}

// The path for direct printing and preview. The dialog object is filled from the program's setup
// as if it had been confirmed, with at least one copy.
BOOL CPrintDialog::GetDefaults() {
  m_setup = AfxPrinterSetup_();
  m_pd.nCopies = (WORD)std::max(1, m_setup.copies);
  if (m_pd.Flags & PD_RETURNDC) CreatePrinterDC();
  return TRUE;
}
CString CPrintDialog::GetDeviceName() const { return m_setup.printer.IsEmpty() ? CString(kPdfFile) : m_setup.printer; }
// The from and to pages count only while PD_PAGENUMS is set; otherwise the range is the document's
// own first and last page.
int CPrintDialog::GetFromPage() const { return PrintRange() ? m_pd.nFromPage : m_pd.nMinPage; }
int CPrintDialog::GetToPage() const { return PrintRange() ? m_pd.nToPage : m_pd.nMaxPage; }

HDC CPrintDialog::CreatePrinterDC() {
  if (m_pd.hDC) delete CDC::FromHandle(m_pd.hDC);
  auto* dc = new CDC;
  setDevice(dc, new PrinterDevice(m_setup));
  m_pd.hDC = dc->m_hDC;
  return m_pd.hDC;
}

BOOL CPrintDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* printers = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER));
  fillPrinters(printers, m_setup.printer);
  // A file the user chose stays; otherwise the file of the open document.
  m_strProposed = proposedPdf();
  // A previously proposed name gives way to the proposal for the document open now. With no
  // proposal, because the document has no file yet, the old name stays.
  if ((m_setup.outputFile.IsEmpty() || m_setup.outputFileProposed) && !m_strProposed.IsEmpty())
    m_setup.outputFile = m_strProposed;
  SetDlgItemText(IDC_PRINT_FILE, m_setup.outputFile);
  if (m_bSetupOnly) {
    showPaper(this, m_setup);
  } else {
    const bool range = (m_pd.Flags & PD_PAGENUMS) != 0;
    CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_RANGE, range ? IDC_PRINT_RANGE : IDC_PRINT_ALL);
    if (m_pd.Flags & PD_NOPAGENUMS) GetDlgItem(IDC_PRINT_RANGE)->EnableWindow(FALSE);
    SetDlgItemInt(IDC_PRINT_FROM, m_pd.nFromPage ? m_pd.nFromPage : m_pd.nMinPage);
    // Never shows 65535 as the last page: the chosen end comes first, then the document's last
    // page if known, and otherwise 1.
    SetDlgItemInt(IDC_PRINT_TO, m_pd.nToPage != 0xFFFF ? m_pd.nToPage : m_pd.nMaxPage != 0xFFFF ? m_pd.nMaxPage : 1);
    SetDlgItemInt(IDC_PRINT_COPIES, m_pd.nCopies ? m_pd.nCopies : 1);
  }
  // Called directly so that the file field and the Browse button match the printer selected above
  // from the start.
  OnPrinterChange();
  return TRUE;
}

void CPrintDialog::OnPrinterChange() {
  auto* printers = static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER));
  GetDlgItem(IDC_PRINT_FILE)->EnableWindow(chosenPrinter(printers).IsEmpty());
  GetDlgItem(IDC_PRINT_BROWSE)->EnableWindow(chosenPrinter(printers).IsEmpty());
}

void CPrintDialog::OnBrowse() {
  CString file;
  GetDlgItemText(IDC_PRINT_FILE, file);
  file.Trim();
  CFileDialog dlg(FALSE, "pdf", file, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "PDF files (*.pdf)|*.pdf|All files (*.*)|*.*||", this);
  // The dialog starts in the folder of the name typed so far. A name without a folder, or one
  // directly under the root (slash at 0), sets no starting folder.
  const int slash = file.ReverseFind('/');
  const CString folder = slash > 0 ? file.Left(slash) : CString();
  if (!folder.IsEmpty()) dlg.m_ofn.lpstrInitialDir = folder;
  if (dlg.DoModal() == IDOK) SetDlgItemText(IDC_PRINT_FILE, dlg.GetPathName());
}

void CPrintDialog::OnOK() {
  // Input is gathered in a copy, and m_setup is replaced only after every check has passed. A
  // failed check shows a message, moves the focus to the field and leaves the dialog open.
  PrinterSetup_ s = m_setup;
  s.printer = chosenPrinter(static_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER)));
  GetDlgItemText(IDC_PRINT_FILE, s.outputFile);
  s.outputFile.Trim();
  // Comparing with the proposal tells a name left as proposed from one the user typed or picked.
  // Only the former is replaced when the dialog next opens for another document.
  s.outputFileProposed = !m_strProposed.IsEmpty() && s.outputFile == m_strProposed;
  if (s.printer.IsEmpty() && s.outputFile.IsEmpty()) {
    AfxMessageBox("Enter the name of the PDF file to print to.", MB_ICONEXCLAMATION);
    GotoDlgCtrl(GetDlgItem(IDC_PRINT_FILE));
    return;
  }
  if (m_bSetupOnly) {
    takePaper(this, s);
  } else {
    BOOL ok = TRUE;
    UINT copies = GetDlgItemInt(IDC_PRINT_COPIES, &ok, FALSE);
    if (!ok || copies < 1 || copies > 999) {
      AfxMessageBox("Enter a number of copies between 1 and 999.", MB_ICONEXCLAMATION);
      GotoDlgCtrl(GetDlgItem(IDC_PRINT_COPIES));
      return;
    }
    s.copies = (int)copies;
    m_pd.nCopies = (WORD)copies;
    // Both range flags are cleared first, so a range from an earlier run does not survive the
    // choice of all pages.
    m_pd.Flags &= ~(DWORD)(PD_PAGENUMS | PD_SELECTION);
    if (IsDlgButtonChecked(IDC_PRINT_RANGE)) {
      BOOL okFrom = TRUE, okTo = TRUE;
      UINT from = GetDlgItemInt(IDC_PRINT_FROM, &okFrom, FALSE), to = GetDlgItemInt(IDC_PRINT_TO, &okTo, FALSE);
      const UINT lo = m_pd.nMinPage, hi = m_pd.nMaxPage;
      // Since to is at most hi, and hi comes from a WORD, the casts to WORD below lose nothing.
      // For a document of pages 1 to 8, 3 to 8 is accepted, while 0 to 4, 5 to 9 and 6 to 2 are
      // refused.
      if (!okFrom || !okTo || from < lo || to > hi || from > to) {
        CString msg;
        if (hi != 0xFFFF) msg.Format("Enter pages between %u and %u.", lo, hi);
        else msg = "Enter a valid range of pages.";
        AfxMessageBox(msg, MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_PRINT_FROM));
        return;
      }
      m_pd.Flags |= PD_PAGENUMS;
      m_pd.nFromPage = (WORD)from;
      m_pd.nToPage = (WORD)to;
    }
  }
  if (s.printer.IsEmpty()) m_pd.Flags |= PD_PRINTTOFILE;
  else m_pd.Flags &= ~(DWORD)PD_PRINTTOFILE;
  m_setup = s;
  EndDialog(IDOK);
}

// ---- CPageSetupDialog
IMPLEMENT_DYNAMIC(CPageSetupDialog, CDialog)

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd) : CDialog(AFX_IDD_PAGESETUP, pParentWnd) {
  // The default margins of 2000 are 20 mm in hundredths of a millimetre, the unit of the default
  // flags.
  m_psd = PAGESETUPDLG{sizeof(PAGESETUPDLG), nullptr, dwFlags, {0, 0}, {0, 0, 0, 0}, {2000, 2000, 2000, 2000}};
}
namespace {
// Hundredths of a millimetre, or thousandths of an inch when the flags ask for them.
LONG psdUnits(const PAGESETUPDLG& p, double mm) {
  return (p.Flags & PSD_INTHOUSANDTHSOFINCHES) ? std::lround(mm / 25.4 * 1000) : std::lround(mm * 100);
}
// The inverse of psdUnits, up to its rounding: 20 mm is stored as 787 thousandths of an inch and
// reads back as 19.9898 mm.
double psdMm(const PAGESETUPDLG& p, LONG v) { return (p.Flags & PSD_INTHOUSANDTHSOFINCHES) ? v * 0.0254 : v / 100.0; }
// Fills in the paper size as oriented, and the minimum margins, both in the caller's units. A4
// landscape in hundredths of a millimetre is 29700 by 21000.
void setPaper(PAGESETUPDLG& psd, const PrinterSetup_& s) {
  const Paper& p = paperOf(s.paper);
  double w = p.wMm, h = p.hMm;
  if (s.orientation == DMORIENT_LANDSCAPE) std::swap(w, h);
  psd.ptPaperSize = POINT{psdUnits(psd, w), psdUnits(psd, h)};
  LONG m = psdUnits(psd, kHardwareMarginMm);
  psd.rtMinMargin = RECT{m, m, m, m};
}
}  // namespace
INT_PTR CPageSetupDialog::DoModal() {
  registerPrintTemplates();
  // Done before the dialog opens, so the paper size and minimum margins are filled in even when
  // the user cancels.
  setPaper(m_psd, AfxPrinterSetup_());
  return CDialog::DoModal();
}
void CPageSetupDialog::GetMargins(LPRECT m, LPRECT minm) const {
  if (m) *m = m_psd.rtMargin;
  if (minm) *minm = m_psd.rtMinMargin;
}
BOOL CPageSetupDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const PrinterSetup_& s = AfxPrinterSetup_();
  showPaper(this, s);
  // The order left, top, right, bottom is that of RECT's fields; OnOK uses the same order to build
  // the margins from its array.
  const int ids[4] = {IDC_PAGE_LEFT, IDC_PAGE_TOP, IDC_PAGE_RIGHT, IDC_PAGE_BOTTOM};
  const LONG values[4] = {m_psd.rtMargin.left, m_psd.rtMargin.top, m_psd.rtMargin.right, m_psd.rtMargin.bottom};
  for (int i = 0; i < 4; ++i) {
    CString t;
    t.Format("%g", psdMm(m_psd, values[i]));
    SetDlgItemText(ids[i], t);
    if (m_psd.Flags & PSD_DISABLEMARGINS) GetDlgItem(ids[i])->EnableWindow(FALSE);
  }
  return TRUE;
}
void CPageSetupDialog::OnOK() {
  const int ids[4] = {IDC_PAGE_LEFT, IDC_PAGE_TOP, IDC_PAGE_RIGHT, IDC_PAGE_BOTTOM};
  double mm[4];
  for (int i = 0; i < 4; ++i) {
    CString t;
    GetDlgItemText(ids[i], t);
    char* end = nullptr;
    mm[i] = strtod(t, &end);
    // The whole text must be a number: strtod stops at the "m" of "12mm", so that is refused, as
    // is an empty field. The fields are in millimetres whatever unit the caller asked for.
    if (t.IsEmpty() || (end && *end) || mm[i] < 0 || mm[i] > 200) {
      AfxMessageBox("Enter margins between 0 and 200 millimetres.", MB_ICONEXCLAMATION);
      GotoDlgCtrl(GetDlgItem(ids[i]));
      return;
    }
  }
  // Reached only once all four margins are valid. Paper and orientation go straight into the
  // program's setup, so they hold for later print jobs too; the margins stay in m_psd for the
  // caller.
  PrinterSetup_& s = AfxPrinterSetup_();
  takePaper(this, s);
  setPaper(m_psd, s);
  m_psd.rtMargin = RECT{psdUnits(m_psd, mm[0]), psdUnits(m_psd, mm[1]), psdUnits(m_psd, mm[2]), psdUnits(m_psd, mm[3])};
  EndDialog(IDOK);
}

// ---- CPrintInfo
CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION)) {
  m_pPD->m_pd.nMinPage = 1;
  m_pPD->m_pd.nMaxPage = 0xFFFF;
}
// The print dialog belongs to the CPrintInfo, which is why copying is disabled in the class.
CPrintInfo::~CPrintInfo() { delete m_pPD; }

// ---- the print run
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
  // Without a known page count only the first page prints, unless the view says otherwise.
  if (pInfo) pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}
BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
// By default a page on paper is drawn by the same OnDraw as the window.
void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

// Called from OnPreparePrinting, after the view has set whatever page limits it knows. Direct
// printing and preview skip the dialog; otherwise Cancel returns FALSE and ends the job before any
// DC is made.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
  CPrintDialog* pd = pInfo->m_pPD;
  if (pInfo->m_bPreview || pInfo->m_bDirect) return pd->GetDefaults();
  // Keeps the page limits in order: a first page of 5 with a last page of 3 makes the last page 5.
  if (pd->m_pd.nMinPage > pd->m_pd.nMaxPage) pd->m_pd.nMaxPage = pd->m_pd.nMinPage;
  if (pd->m_pd.nMaxPage != 0xFFFF) pd->m_pd.Flags &= ~(DWORD)PD_NOPAGENUMS;
  pd->m_pd.nFromPage = pd->m_pd.nMinPage;
  pd->m_pd.nToPage = pd->m_pd.nMaxPage;
  return pd->DoModal() == IDOK;
}

namespace {
// Sets the page's printable area in logical units. It must follow OnPrepareDC, which may change
// the mapping that DPtoLP uses.
void setDrawRect(CDC* dc, CPrintInfo* info) {
  info->m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
  dc->DPtoLP(&info->m_rectDraw);
}
}  // namespace

int AfxPrintViewPages(CView* view, CDC* dc, CPrintInfo* info) {
  // Comes before the page range is read, so a view can still set its page count in
  // OnBeginPrinting, where the DC's metrics are available.
  view->OnBeginPrinting(dc, info);
  int printed = 0;
  UINT from = std::max(info->GetFromPage(), info->GetMinPage()), to = info->GetToPage();
  // Pages are asked for until the view says the document ended (or the range does).
  for (info->m_nCurPage = from; info->m_nCurPage <= to; ++info->m_nCurPage) {
    // Set again for each page, so a view only has to clear it to stop. With CView's own
    // OnPrepareDC and an unknown page count, page 1 prints, page 2 clears the flag and the result
    // is 1.
    info->m_bContinuePrinting = TRUE;
    view->OnPrepareDC(dc, info);
    if (!info->m_bContinuePrinting) break;
    if (dc->StartPage() <= 0) break;
    setDrawRect(dc, info);
    view->OnPrint(dc, info);
    ++printed;
    if (dc->EndPage() <= 0) break;
    if (info->m_nCurPage == 0xFFFF) break;
  }
  // Reached from every exit of the loop, even when no page printed, so it pairs with
  // OnBeginPrinting.
  view->OnEndPrinting(dc, info);
  return printed;
}

void CView::OnFilePrint() {
  CPrintInfo info;
  // The command may have arrived as the view's own message or as its parent frame's, so both are
  // checked for the direct print id.
  const MSG* m = GetCurrentMessage();
  CFrameWnd* frame = GetParentFrame();
  const MSG* fm = frame ? frame->GetCurrentMessage() : nullptr;
  for (const MSG* msg : {m, fm})
    if (msg && msg->message == WM_COMMAND && LOWORD(msg->wParam) == ID_FILE_PRINT_DIRECT) info.m_bDirect = TRUE;
  if (!OnPreparePrinting(&info)) return;
  CDC dc;
  // The device takes the setup of this job's dialog, which holds what the user confirmed or what
  // GetDefaults took.
  setDevice(&dc, new PrinterDevice(info.m_pPD->m_setup));
  CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
  if (dc.StartDoc(title) <= 0) {
    AfxMessageBox("The document could not be printed: no printer or file was chosen.", MB_ICONSTOP);
    return;
  }
  AfxPrintViewPages(this, &dc, &info);
  // A failure to start painting surfaces here, because the page loop returns only a page count.
  // For a PDF the message names the file.
  if (dc.EndDoc() <= 0) {
    CString msg = "The document could not be printed.";
    if (info.m_pPD->PrintToFile()) msg.Format("The file %s could not be written.", (LPCTSTR)info.m_pPD->m_setup.outputFile);
    AfxMessageBox(msg, MB_ICONSTOP);
  }
}

void CWinApp::OnFilePrintSetup() {
  CPrintDialog dlg(TRUE);
  dlg.DoModal();
}

// ---- print preview
struct CPrintPreview::Page {
  // A copy of the last rendered page. PageImage_ returns its address, so the pointer is good while
  // the preview lives and its contents change with each Render.
  QImage image;
};

IMPLEMENT_DYNAMIC(CPrintPreview, CDialog)
BEGIN_MESSAGE_MAP(CPrintPreview, CDialog)
  ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNext)
  ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrev)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
  ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
  ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPrint)
  ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnClose_)
END_MESSAGE_MAP()

namespace {
// Screen resolutions of the zoom steps, indexed by m_nZoom. The zoom handlers keep that index
// inside the table.
const double kZoomDpi[] = {60, 90, 135, 200};
}

CPrintPreview::CPrintPreview(CView* pView, CPrintInfo* pInfo)
    : CDialog(AFX_IDD_PREVIEW, pView ? pView->GetParentFrame() : nullptr), m_pView(pView), m_pInfo(pInfo),
      m_pPage(new Page) {
  // The preview has no DoModal of its own to register its template, so this happens here, before
  // the dialog is opened.
  registerPrintTemplates();
  setDevice(&m_dc, new PreviewDevice(pInfo->m_pPD->m_setup));
}
CPrintPreview::~CPrintPreview() { delete m_pPage; }

BOOL CPrintPreview::OnInitDialog() {
  CDialog::OnInitDialog();
  // Must come before the first Render, which checks pages against limits the view may set here.
  // The matching OnEndPrinting is called by OnFilePrintPreview after the dialog closes.
  m_pView->OnBeginPrinting(&m_dc, m_pInfo);
  if (!Render(std::max(1u, m_pInfo->GetMinPage()))) Render(1);
  return TRUE;
}

// Draws a page through the view's print methods and shows it. FALSE means the page is outside the
// limits or refused by the view; the page shown before then stays current.
BOOL CPrintPreview::Render(UINT nPage) {
  if (nPage < m_pInfo->GetMinPage() || nPage > m_pInfo->GetMaxPage()) return FALSE;
  auto* dev = static_cast<PreviewDevice*>(m_dc.Device__());
  UINT old = m_pInfo->m_nCurPage;
  m_pInfo->m_nCurPage = nPage;
  m_pInfo->m_bContinuePrinting = TRUE;
  m_pView->OnPrepareDC(&m_dc, m_pInfo);
  // The view has ended the document before this page. The page number is put back and OnPrepareDC
  // runs again for the old page, so the DC's state matches the page still on show. The image is
  // untouched, as Begin has not run yet.
  if (!m_pInfo->m_bContinuePrinting) {
    m_pInfo->m_nCurPage = old;
    m_pInfo->m_bContinuePrinting = TRUE;
    if (old != nPage) m_pView->OnPrepareDC(&m_dc, m_pInfo);
    return FALSE;
  }
  dev->Begin(kZoomDpi[m_nZoom]);
  setDrawRect(&m_dc, m_pInfo);
  m_pView->OnPrint(&m_dc, m_pInfo);
  // The painter has to finish before the image is copied and turned into a pixmap.
  dev->Flush();
  m_pPage->image = dev->image;
  if (QWidget* w = widgetOf(GetDlgItem(AFX_IDC_PREVIEW_PAGE)))
    if (auto* label = w->findChild<QLabel*>(QStringLiteral("page"))) label->setPixmap(QPixmap::fromImage(dev->image));
  SetDlgItemText(AFX_IDC_PREVIEW_STATUS, Status_());
  // Whether a further page exists is known only for a known page count.
  const bool more = m_pInfo->GetMaxPage() != 0xFFFF ? nPage < m_pInfo->GetMaxPage() : true;
  GetDlgItem(AFX_ID_PREVIEW_NEXT)->EnableWindow(more);
  GetDlgItem(AFX_ID_PREVIEW_PREV)->EnableWindow(nPage > m_pInfo->GetMinPage());
  GetDlgItem(AFX_ID_PREVIEW_ZOOMIN)->EnableWindow(m_nZoom + 1 < (int)(sizeof kZoomDpi / sizeof kZoomDpi[0]));
  GetDlgItem(AFX_ID_PREVIEW_ZOOMOUT)->EnableWindow(m_nZoom > 0);
  return TRUE;
}

CString CPrintPreview::Status_() const {
  CString s;
  if (m_pInfo->GetMaxPage() != 0xFFFF) s.Format(T("Page %u of %u"), m_pInfo->m_nCurPage, m_pInfo->GetMaxPage());
  else s.Format(T("Page %u"), m_pInfo->m_nCurPage);
  return s;
}
const void* CPrintPreview::PageImage_() const { return &m_pPage->image; }
BOOL CPrintPreview::PagePixelDark_(double xMm, double yMm) const {
  const QImage& img = m_pPage->image;
  // Pixels per millimetre at the current zoom: 60 / 25.4 is about 2.36, so a point 100 mm from the
  // edge is pixel 236. This matches the image because each zoom change renders the page again.
  double k = kZoomDpi[m_nZoom] / 25.4;
  QPoint p((int)std::lround(xMm * k), (int)std::lround(yMm * k));
  if (!img.rect().contains(p)) return FALSE;
  return qGray(img.pixel(p)) < 128;
}

void CPrintPreview::OnNext() {
  // With an unknown page count the button stays enabled until a page is refused; that refusal is
  // how the preview learns where the document ends.
  if (!Render(m_pInfo->m_nCurPage + 1)) GetDlgItem(AFX_ID_PREVIEW_NEXT)->EnableWindow(FALSE);
}
void CPrintPreview::OnPrev() {
  if (m_pInfo->m_nCurPage > m_pInfo->GetMinPage()) Render(m_pInfo->m_nCurPage - 1);
}
void CPrintPreview::OnZoomIn() {
  if (m_nZoom + 1 < (int)(sizeof kZoomDpi / sizeof kZoomDpi[0])) {
    ++m_nZoom;
    // The page is drawn again at the new resolution rather than enlarged, so text stays sharp.
    Render(m_pInfo->m_nCurPage);
  }
}
void CPrintPreview::OnZoomOut() {
  if (m_nZoom > 0) {
    --m_nZoom;
    Render(m_pInfo->m_nCurPage);
  }
}
// The dialog only returns the button's id; OnFilePrintPreview starts the print job once the
// preview is gone.
void CPrintPreview::OnPrint() { EndDialog(AFX_ID_PREVIEW_PRINT); }
void CPrintPreview::OnClose_() { EndDialog(IDCANCEL); }

void CView::OnFilePrintPreview() {
  CPrintInfo info;
  info.m_bPreview = TRUE;
  if (!OnPreparePrinting(&info)) return;
  INT_PTR r;
  {
    CPrintPreview preview(this, &info);
    r = preview.DoModal();
    // A result of -1 means the dialog did not open, so OnBeginPrinting was not called and has no
    // counterpart. The call stays inside this block because the preview owns the DC.
    if (r != -1) OnEndPrinting(&preview.DC_(), &info);
  }
  // Printing starts as a job of its own with a new CPrintInfo, so the view's preparation runs
  // again from the beginning.
  if (r == AFX_ID_PREVIEW_PRINT) OnFilePrint();
}

// ---- the recording DC
CRecordDC::CRecordDC(BOOL bPrinter) {
  auto* d = new Device_;
  // A default setup gives A4 portrait whatever the user has chosen, so recorded coordinates do not
  // depend on the current printer setup.
  if (bPrinter) printerMetrics(*d, PrinterSetup_{});
  else screenMetrics(*d);
  setDevice(this, d);
}
// The calls with this name, in the order they were made.
std::vector<DCCall> CRecordDC::Calls(LPCTSTR op) const {
  std::vector<DCCall> out;
  for (const DCCall& c : m_calls)
    if (c.op == op) out.push_back(c);
  return out;
}
std::vector<CString> CRecordDC::Texts() const {
  std::vector<CString> out;
  for (const DCCall& c : m_calls)
    if (c.op == "TextOut" || c.op == "DrawText") out.push_back(c.text);
  return out;
}
// One line per call: the name and its arguments, so a call "X" with 1 and 2 gives "X 1 2". Text
// calls add the quoted text and, in brackets, the font's face, height and weight.
CString CRecordDC::Dump() const {
  CString out;
  for (const DCCall& c : m_calls) {
    CString line = c.op;
    for (int a : c.args) {
      CString n;
      n.Format(" %d", a);
      line += n;
    }
    if (c.op == "TextOut" || c.op == "DrawText") {
      CString t;
      t.Format(" \"%s\" [%s %d %d]", (LPCTSTR)c.text, (LPCTSTR)c.face, c.fontHeight, c.fontWeight);
      line += t;
    }
    out += line + "\n";
  }
  return out;
}
