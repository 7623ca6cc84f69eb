#include "heatloss/core/app.h"

#include <cstdlib>
#include <cstring>

#include "cadlink/connect/zelvor.h"
#include "heatloss/core/doc.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/telesa.h"
#include "heatloss/core/view.h"
#include "platform/base/numlocale.h"
#include "platform/base/paths.h"
#include "platform/base/sessionend.h"
#ifdef HYKO_VSTUPNI_DIALOGY
#include "heatloss/core/input/input_dialogs.h"
#endif

char DataDir[256] = "";
char NazevTabulkySten[256] = "";
char NazevTabulkyOtvoruU[256] = "";
char NazevTabulkyOtvoru[256] = "";
char NazevTabulkySpar[256] = "";
char NazevTabulkyTe[256] = "";

namespace {

template <size_t N>
void Zkopiruj(char (&cil)[N], const CString& zdroj)
{
    std::strncpy(cil, zdroj, N - 1);
    cil[N - 1] = '\0';
}

#ifdef HYKO_VSTUPNI_DIALOGY
// The input dialogs read the program's CAD choice, data folder and table
// names at the time they open.
void NastaveniProDialogy(NastaveniVstupu& n)
{
    n.TypCAD = theApp.m_nTypCAD;
    n.IkonaCAD = theApp.m_hIkonaCAD;
    n.DatovyAdresar = DataDir;
    for (int i = 0; i < POCET_NAZVU_TABULEK; ++i)
        n.NazvyTabulek[i] = theApp.NazvyTabulek[i];
}
#endif

}  // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    CString text;
    text.Format("%s - verze %s %s", (LPCTSTR)theApp.m_strTitul, (LPCTSTR)theApp.m_strVerze, (LPCTSTR)theApp.m_strJazyk);
    text += "\nVýpočet tepelných ztrát budov\nVývoj programu: tým sady Kelvo 92";
    SetDlgItemText(IDC_ABOUT_VERZE, text);
    SetDlgItemText(IDC_ABOUT_FIRMA, "Vytvořeno pro projektanty vytápění sady Kelvo 92");
    return TRUE;
}

CHykoApp theApp;
COtopneTeleso theTeleso;

BEGIN_MESSAGE_MAP(CHykoApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
#ifdef HYKO_VSTUPNI_DIALOGY
    ON_COMMAND(ID_VSTUPNIDATA, OnVstupniData)
    ON_COMMAND(ID_ZAKLADNIUDAJE, OnZakladniUdaje)
#endif
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

CHykoApp::CHykoApp() : CWinApp(nullptr), m_nTypCAD(CAD_ZADNY)
{
    m_strTitul = "HykoMirto";
    std::free((void*)m_pszAppName);
    m_pszAppName = strdup(m_strTitul);
    AfxSetAppName(m_strTitul);
    m_strVerze = "3.6.x";
    m_strJazyk = JazykovaVerzeSady();
    SestavNazvyTabulek(m_strJazyk, NazvyTabulek);
    Zkopiruj(NazevTabulkySten, NazvyTabulek[TABULKA_STENY]);
    Zkopiruj(NazevTabulkyOtvoruU, NazvyTabulek[TABULKA_OTVORY_U]);
    Zkopiruj(NazevTabulkyOtvoru, NazvyTabulek[TABULKA_OTVORY]);
    Zkopiruj(NazevTabulkySpar, NazvyTabulek[TABULKA_SPARY]);
    Zkopiruj(NazevTabulkyTe, NazvyTabulek[TABULKA_TE]);
}

BOOL CHykoApp::InitInstance()
{
    RegistrujZdrojeHyko();
#ifdef HYKO_VSTUPNI_DIALOGY
    NastavZdrojVstupu(&NastaveniProDialogy);
#endif

    UseUserNumericLocale();
    Enable3dControls();
    SetRegistryKey("Kelvo 92");
    LoadStdProfileSettings(4);
    m_nTypCAD = (int)GetProfileInt("Settings", "Ketrix", CAD_ZADNY);
    m_hZdroje = AfxGetResourceHandle();

    // The captions, for the messages of the command line's document as well.
    m_strChyba.LoadString(IDS_CHYBA);
    m_strUpozorneni.LoadString(IDS_UPOZORNENI);
    m_strDotaz.LoadString(IDS_DOTAZ);

    // Ended from outside (SIGTERM, the session's end), the program keeps the
    // building's unsaved changes in the document's recovery copy.
    if (!m_nKonecRelace)
        m_nKonecRelace = AddSessionEndHandler([this] {
            if (m_bZmeneno)
                UlozObnovu();
        });

    // Unchanged until a data dialog changes the building, or the command
    // line's document opens from its recovery copy.
    m_bZmeneno = 0;
    CCommandLineInfo prikaz;
    ParseCommandLine(prikaz);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CHykoDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CHykoView)));
    if (!ProcessShellCommand(prikaz))
        return FALSE;

    UrciDatovyAdresar();
    m_bKontrolaMezi = 1;

    // Help is one HTML Help file beside the program.
    CString napoveda = m_pszHelpFilePath ? m_pszHelpFilePath : (LPCTSTR)(GetProgramFolder() + m_strTitul + ".HLP");
    if (napoveda.GetLength() >= 4 && napoveda.Right(4).CompareNoCase(".HLP") == 0)
        napoveda = napoveda.Left(napoveda.GetLength() - 4);
    // Started once more in the same process, the path is already the file's.
    if (napoveda.GetLength() < 4 || napoveda.Right(4).CompareNoCase(".chm") != 0)
        napoveda += ".chm";
    std::free((void*)m_pszHelpFilePath);
    m_pszHelpFilePath = strdup(napoveda);

    NastavIkonuCAD();
    // Folders the project manager has not set would make every path start at the root.
    OhlasChybejiciNastaveni();
    return TRUE;
}

int CHykoApp::ExitInstance()
{
    RemoveSessionEndHandler(m_nKonecRelace);
    m_nKonecRelace = 0;
    WriteProfileInt("Settings", "Ketrix", m_nTypCAD);
    return CWinApp::ExitInstance();
}

void CHykoApp::UrciDatovyAdresar()
{
    Zkopiruj(DataDir, DatovyAdresarSady());
}

HICON CHykoApp::NastavIkonuCAD()
{
    CZelvor zelvor;
    zelvor.m_nCAD = m_nTypCAD;
    m_hIkonaCAD = zelvor.DosadIkonu();
    m_strKnihovnaCAD = zelvor.m_strKnihovna;
    return m_hIkonaCAD;
}

void CHykoApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

void CHykoApp::OnVstupniData()
{
#ifdef HYKO_VSTUPNI_DIALOGY
    CVstupniData dlg;
    if (dlg.DoModal() == IDOK)
        m_bZmeneno = 1;
#endif
}

void CHykoApp::OnZakladniUdaje()
{
#ifdef HYKO_VSTUPNI_DIALOGY
    CZakladniUdaje dlg;
    if (dlg.DoModal() == IDOK)
        m_bZmeneno = 1;
#endif
}
