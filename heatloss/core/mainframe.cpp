/*
 * Runs the main window of the heat-loss program: its bars, the picture over the client area, and
 * the commands for the calculation, the tables and the CAD choice. OnCreate shows the picture, and
 * ActivateFrame, OnSize and OnMove take it down and show it again so that it is placed for the new
 * window position. They share m_pUvod, which the destructor compares before hiding anything. A
 * table command becomes a command line for an external editor, while the CAD choice copies
 * settings from theApp into a dialog and back only after OK.
 */
#include "heatloss/core/mainframe.h"

#include <memory>

#include "cadlink/connect/zelvor.h"
#include "heatloss/core/app.h"
#include "heatloss/core/heat_loss.h"
#include "heatloss/core/obrazky.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/vysledky.h"
#include "platform/base/launch.h"

// ---- the frame

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_VYPOCET, OnVypocet)
    ON_COMMAND_RANGE(ID_TAB_STENY, ID_TAB_STENY, OnTabulka)
    ON_COMMAND_RANGE(ID_TAB_OTVORY_U, ID_TAB_OTVORY_U, OnTabulka)
    ON_COMMAND_RANGE(ID_TAB_SPARY, ID_TAB_SPARY, OnTabulka)
    ON_COMMAND_RANGE(ID_TAB_OTVORY, ID_TAB_OTVORY, OnTabulka)
    ON_COMMAND_RANGE(ID_TAB_PODLAHOVKA, ID_TAB_PODLAHOVKA, OnTabulka)
    ON_COMMAND_RANGE(ID_TAB_TE, ID_TAB_TE, OnTabulka)
    ON_UPDATE_COMMAND_UI(ID_TAB_STENY, OnUpdateTabulka)
    ON_UPDATE_COMMAND_UI(ID_TAB_OTVORY_U, OnUpdateTabulka)
    ON_UPDATE_COMMAND_UI(ID_TAB_SPARY, OnUpdateTabulka)
    ON_UPDATE_COMMAND_UI(ID_TAB_OTVORY, OnUpdateTabulka)
    ON_UPDATE_COMMAND_UI(ID_TAB_PODLAHOVKA, OnUpdateTabulka)
    ON_UPDATE_COMMAND_UI(ID_TAB_TE, OnUpdateTabulka)
    ON_COMMAND(ID_VOLBACAD, OnVolbaCAD)
#ifdef HYKO_PODLAHOVKA
    ON_COMMAND(ID_NASTAVENIPODLAHOVKY, OnNastaveniPodlahovky)
    ON_UPDATE_COMMAND_UI(ID_NASTAVENIPODLAHOVKY, OnUpdateNastaveniPodlahovky)
    ON_COMMAND(ID_NAVRHPODLAHOVKY, OnNavrhPodlahovky)
#endif
#ifdef HYKO_TELESA
    ON_COMMAND(ID_NAVRHTELES, OnNavrhTeles)
    ON_COMMAND(ID_ZMENENEPODMINKY, OnZmenenePodminky)
#endif
#ifdef HYKO_TLAK
    ON_COMMAND(ID_TLAKOVEPOMERY, OnTlakovePomery)
#endif
#ifdef HYKO_STITEK
    ON_COMMAND(ID_ENERGETICKYSTITEK, OnEnergetickyStitek)
    ON_UPDATE_COMMAND_UI(ID_ENERGETICKYSTITEK, OnUpdateEnergetickyStitek)
#endif
END_MESSAGE_MAP()

namespace {

// The separator in first place makes the pane for command prompts; the other three show the
// keyboard locks.
const UINT INDIKATORY[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Windows quoting of one argument after the program, so that the editor gets
// the table's path as one argument whatever it holds.
CString Argument(const CString& text)
{
    CString vysledek = "\"";
    // Backslashes are counted, not written, until the next character shows whether they must be
    // doubled.
    int lomitek = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char z = text[i];
        if (z == '\\') {
            ++lomitek;
            continue;
        }
        if (z == '"') {
            // Before a quote, n backslashes become 2n + 1: the pairs stand for the n, and the odd
            // one makes the quote literal. One backslash and a quote thus come out as three
            // backslashes and a quote.
            for (int k = 0; k < 2 * lomitek + 1; ++k)
                vysledek += '\\';
        } else {
            for (int k = 0; k < lomitek; ++k)
                vysledek += '\\';
        }
        lomitek = 0;
        vysledek += z;
    }
    // Trailing backslashes are doubled, or the last one would escape the closing quote and the
    // argument would run on. A path ending in one backslash ends in two here.
    for (int k = 0; k < 2 * lomitek; ++k)
        vysledek += '\\';
    vysledek += '"';
    return vysledek;
}

// The one CAD object of the CAD choice: from its first use to the end of the program.
std::unique_ptr<CZelvor>& ZelvorVolby()
{
    // Empty until OnVolbaCAD stores the object through the returned reference.
    static std::unique_ptr<CZelvor> zelvor;
    return zelvor;
}

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // Only the picture recorded for this frame is taken down; another current one is left alone.
    if (CSplashWnd* uvod = CSplashWnd::Current(); uvod && uvod == m_pUvod)
        CSplashWnd::HideSplash();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs);
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    CFrameWnd::ActivateFrame(nCmdShow);
    if (CSplashWnd::Current() != nullptr) {
        CSplashWnd::HideSplash();
        // A minimised frame gets no picture here; OnSize shows it once the frame is restored.
        if (!IsIconic())
            CSplashWnd::ShowSplash(this, &m_pUvod);
    }
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from this handler makes the creation of the window fail, here and for either
    // bar below.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(INDIKATORY, sizeof(INDIKATORY) / sizeof(INDIKATORY[0])))
        return -1;
    // Both the toolbar and the frame must allow docking before DockControlBar can dock the bar.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    // The client area never gets smaller than the picture with its border.
    SetMinClientSize_(SIRKA_UVODU + 4, VYSKA_UVODU + 20);
    CSplashWnd::SetPicture(IDB_UVOD);
    CSplashWnd::ShowSplash(this, &m_pUvod);
    m_bJenPrepocet = 0;
    m_strTitle.Format("%s [%s]", (LPCTSTR)theApp.m_strTitul, (LPCTSTR)theApp.m_strJazyk);
    return 0;
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    if (CSplashWnd::Current() != nullptr) {
        // Only the client size counts: the frame grows until the picture fits.
        CRect klient;
        GetClientRect(&klient);
        const int minSirka = SIRKA_UVODU + 4;
        const int minVyska = VYSKA_UVODU + 20;
        // Minimising also arrives here with a tiny client area and must not enlarge the frame.
        if (nType != SIZE_MINIMIZED && (klient.Width() < minSirka || klient.Height() < minVyska)) {
            CRect okno;
            GetWindowRect(&okno);
            // Border and menu take the difference between window and client, which is added to the
            // wanted client size. A window 316 wide with a client of 300 becomes 316 - 300 + 383 =
            // 399; a client already wide enough keeps its width.
            const int sirka = okno.Width() - klient.Width() + std::max(minSirka, (int)klient.Width());
            const int vyska = okno.Height() - klient.Height() + std::max(minVyska, (int)klient.Height());
            // SWP_NOMOVE makes the passed position irrelevant. The resize can bring WM_SIZE back
            // into this handler; once the client has the minimum size, the test above fails and
            // the nesting ends.
            SetWindowPos(nullptr, okno.left, okno.top, sirka, vyska, SWP_NOZORDER | SWP_NOMOVE);
            Invalidate();
        }
        CSplashWnd::HideSplash();
    }
    // Unlike in OnMove, the picture is shown even if none was up, which brings it back after
    // minimising.
    if (!IsIconic())
        CSplashWnd::ShowSplash(this, &m_pUvod);
}

void CMainFrame::OnMove(int x, int y)
{
    CFrameWnd::OnMove(x, y);
    if (CSplashWnd::Current() != nullptr) {
        CSplashWnd::HideSplash();
        if (!IsIconic())
            CSplashWnd::ShowSplash(this, &m_pUvod);
    }
}

void CMainFrame::WinHelp(DWORD_PTR, UINT)
{
    // Both arguments are dropped, so every help request opens the help file at its default topic.
    HtmlHelp(m_hWnd, theApp.m_pszHelpFilePath, HH_DISPLAY_TOPIC, 0);
}

void CMainFrame::OnVypocet()
{
    // Results other than 1 end the command without the results dialog. The building is remembered
    // before the dialog opens, as DoModal returns only when it is closed.
    if (VypocetTepelnychZtrat() == 1) {
        ZapamatujVypoctenouBudovu();
        CVysledky dlg;
        dlg.DoModal();
    }
}

CString CMainFrame::PrikazEditoruTabulek(UINT nIDTabulky)
{
    const CString& jazyk = theApp.m_strJazyk;
    // Checked first because the language becomes part of the editor's name and of two table names.
    if (!JePlatnaJazykovaVerze(jazyk)) {
        ::MessageBox(NULL,
                   "Editor tabulek nelze spustit: jazyková verze sady není nastavena\n"
                   "(hodnota JazykovaVerze ve správci projektů).",
                   theApp.m_strChyba, MB_OK | MB_ICONSTOP);
        return CString();
    }
    CString tabulka;
    switch (nIDTabulky) {
    case ID_TAB_STENY: tabulka = theApp.NazvyTabulek[TABULKA_STENY]; break;
    case ID_TAB_OTVORY_U: tabulka = theApp.NazvyTabulek[TABULKA_OTVORY_U]; break;
    case ID_TAB_SPARY: tabulka = theApp.NazvyTabulek[TABULKA_SPARY]; break;
    case ID_TAB_OTVORY: tabulka = theApp.NazvyTabulek[TABULKA_OTVORY]; break;
    case ID_TAB_PODLAHOVKA: tabulka.Format("Hyko_PoUp.%s.dbf", (LPCTSTR)jazyk); break;
    case ID_TAB_TE: tabulka.Format("Hyko_Te.%s.dbf", (LPCTSTR)jazyk); break;
    // An unknown command also gives an empty string, but without a message.
    default: return CString();
    }
    CString program;
    // The format puts no separator after DataDir, so DataDir must end with its own.
    program.Format("%sSorn_%s", DataDir, (LPCTSTR)jazyk);
    CString cestaTabulky;
    cestaTabulky.Format("%s%s", DataDir, (LPCTSTR)tabulka);
    // Windows reads a quoted program name up to the next quote and knows no escape there, so such
    // a path cannot be expressed. This is also why the program does not go through Argument.
    if (program.Find('"') >= 0) {
        CString text;
        text.Format("Editor tabulek nelze spustit:\n'%s' !", (LPCTSTR)program);
        ::MessageBox(NULL, text, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
        return CString();
    }
    return "\"" + program + "\" " + Argument(cestaTabulky);
}

// One handler serves six ranges of a single command each, since the range form passes the
// command's id along.
void CMainFrame::OnTabulka(UINT nID)
{
    const CString prikaz = PrikazEditoruTabulek(nID);
    if (prikaz.IsEmpty())
        return;
    // WinExec reports success with a value above 31; anything lower is an error code.
    if (WinExec(prikaz, SW_SHOW) <= 31) {
        CString program;
        program.Format("%sSorn_%s", DataDir, (LPCTSTR)theApp.m_strJazyk);
        CString text;
        text.Format("Editor tabulek nelze spustit:\n'%s' !", (LPCTSTR)program);
        ::MessageBox(NULL, text, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
    }
}

void CMainFrame::OnUpdateTabulka(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CMainFrame::OnVolbaCAD()
{
    std::unique_ptr<CZelvor>& zelvor = ZelvorVolby();
    if (!zelvor)
        zelvor = std::make_unique<CZelvor>();
    // Loaded again from theApp at each opening, so edits from a cancelled dialog do not reappear
    // in the kept object.
    zelvor->m_clrBarva = theApp.m_clrBarvaCAD;
    zelvor->m_nCAD = theApp.m_nTypCAD;
    zelvor->m_dTloustkaCary = theApp.m_dTloustkaCaryCAD;
    // With no CAD chosen, the separate colour for that case replaces the one set above.
    if (theApp.m_nTypCAD == CAD_ZADNY)
        zelvor->m_clrBarva = theApp.m_clrBarvaBezCAD;
    if (zelvor->DoModal() != IDOK)
        return;
    theApp.m_clrBarvaCAD = zelvor->m_clrBarva;
    theApp.m_nTypCAD = zelvor->m_nCAD;
    // The icon and the library name are only taken from the dialog, never loaded into it above.
    theApp.m_hIkonaCAD = zelvor->m_hIkona;
    theApp.m_dTloustkaCaryCAD = zelvor->m_dTloustkaCary;
    theApp.m_strKnihovnaCAD = zelvor->m_strKnihovna;
}
