/*
 * Starts the program and routes its application-wide commands. InitInstance prepares the folders,
 * the settings and the drawing kinds before it registers the document template and runs the
 * command line, so they are ready when the first window opens. The menu handlers then open a
 * dialog, hand a chosen table to an outside editor, or pass the work to the active view with its
 * tree of jobs.
 */
#include "projects/app.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/paths.h"
#include "platform/ui/commdlg.h"
#include "projects/dialogs.h"
#include "projects/doc.h"
#include "projects/launcher.h"
#include "projects/mainframe.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"
#include "projects/view.h"

CDomitekApp theApp;

BEGIN_MESSAGE_MAP(CDomitekApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_NASTAVENI_SYSTEMU, OnNastaveniSystemu)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateFileNew)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_DATABAZE, OnDatabaze)
    ON_COMMAND(ID_IMPORT_AKCE, OnImportAkce)
END_MESSAGE_MAP()

CDomitekApp::CDomitekApp() : CWinApp("DomitekMirto") {}

BOOL CDomitekApp::InitInstance()
{
    RegistrujZdrojeDomitek();
    CCommandLineInfo prikaz;
    ParseCommandLine(prikaz);
    CSplashWnd::EnableSplash(prikaz.m_bShowSplash && !prikaz.m_bRunEmbedded && !prikaz.m_bRunAutomated);

    Enable3dControls();
    // These names live on the heap: the old one is freed and a strdup copy takes its place. A bare
    // literal here would break the next free.
    std::free((void*)m_pszAppName);
    m_pszAppName = strdup("DomitekMirto");
    std::free((void*)m_pszProfileName);
    m_pszProfileName = strdup("DomitekMirto");
    SetRegistryKey("Kelvo 92");
    LoadStdProfileSettings(4);

    m_strProgramFolder = GetProgramFolder();
    m_strProgramFolder.TrimRight('/');
    SetDefaultFolders(m_strProgramFolder);
    NactiNastaveni();
    LoadDrawingKinds();

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CWVqd14Doc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CWVqd14View)));
    if (!ProcessShellCommand(prikaz))
        return FALSE;

    CString napoveda = m_pszHelpFilePath ? m_pszHelpFilePath : (LPCTSTR)(m_strProgramFolder + "/DomitekMirto.HLP");
    // An ending .HLP in either letter case is dropped first, so "X/DomitekMirto.HLP" becomes
    // "X/DomitekMirto.chm"; another ending stays and gets ".chm" after it.
    if (napoveda.GetLength() >= 4 && napoveda.Right(4).CompareNoCase(".HLP") == 0)
        napoveda = napoveda.Left(napoveda.GetLength() - 4);
    napoveda += ".chm";
    // Freed only now, because napoveda may have been built from this very string.
    std::free((void*)m_pszHelpFilePath);
    m_pszHelpFilePath = strdup(napoveda);
    return TRUE;
}

BOOL CDomitekApp::PreTranslateMessage(MSG* pMsg)
{
    if (CSplashWnd::PreTranslateAppMessage(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

int CDomitekApp::ExitInstance()
{
    return CWinApp::ExitInstance();
}

void CDomitekApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

void CDomitekApp::OnNastaveniSystemu()
{
    CNastaveniSystemuDlg dlg;
    dlg.DoModal();
}

void CDomitekApp::OnFileNew()
{
    CWinApp::OnFileNew();
    auto* ramec = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    auto* pohled = ramec ? dynamic_cast<CWVqd14View*>(ramec->GetActiveView()) : nullptr;
    if (!pohled)
        return;
    // The mode must be set before the view opens its dialog, which reads it to decide whether to
    // start empty.
    RezimDialogu = REZIM_NOVY;
    // The level of the selected item decides what is created: under level 1 a job, under a job a
    // project, under a project a document.
    switch (pohled->GetTreeLevel(pohled->Strom().GetSelectedItem())) {
    case 1: pohled->NewJob(); break;
    case 2: pohled->NewProject(); break;
    case 3: pohled->NewDocument(9, 6); break;
    default: break;
    }
}

void CDomitekApp::OnUpdateFileNew(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CDomitekApp::OnDatabaze()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "Database (*.dbf) |*.dbf||");
    // The dialog keeps just a pointer, so the folder has to be a buffer that outlives DoModal.
    dlg.m_ofn.lpstrInitialDir = Nastaveni.PathData;
    if (dlg.DoModal() != IDOK)
        return;
    SpustProgramNastaveni(kNastaveniEditoruTabulek, {Nastaveni.DataBaseEditor, dlg.GetPathName()});
}
