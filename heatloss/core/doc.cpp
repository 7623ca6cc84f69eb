#include "heatloss/core/doc.h"

#include "heatloss/core/app.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/job_context.h"

IMPLEMENT_DYNCREATE(CHykoDoc, CDocument)

BEGIN_MESSAGE_MAP(CHykoDoc, CDocument)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// Opens the document, or in its place the recovery copy that a program ended
// from outside left beside it, when the user wants it: 2 when the copy was
// read (its changes are unsaved), 1 for the document, 0 when neither opened.
int OtevriSObnovou(const char* cesta, bool priStartu)
{
    if (MaNovejsiObnovu(cesta)) {
        const CString obnova = CestaObnovy(cesta);
        CString otazka;
        otazka.Format("Program, který upravoval dokument %s, byl ukončen dříve, než změny uložil; zůstala po něm "
                      "záchranná kopie %s.\nOtevřít záchrannou kopii ? (Ne: kopie se smaže)",
                      cesta, (LPCTSTR)obnova);
        if (MessageBox(NULL, otazka, theApp.m_strDotaz, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // A copy that cannot be read leaves the document to open.
            if (OtevriDokument(cesta, priStartu, obnova))
                return 2;
        } else {
            DeleteFile(obnova);
        }
    }
    return OtevriDokument(cesta, priStartu) ? 1 : 0;
}

}  // namespace

CString PocatecniSlozkaDokumentu()
{
    if (!DokumentBezNazvu) {
        const CString cesta = CestaDokumentu;
        const int lomitko = cesta.ReverseFind('/');
        if (lomitko > 0)
            return cesta.Left(lomitko);
    }
    return NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathWorking");
}

namespace {

// The file dialog of the document's commands: the chosen path, or "" for Cancel.
CString VyberSoubor(bool otevrit, LPCTSTR pocatecniJmeno)
{
    CFileDialog dlg(otevrit ? TRUE : FALSE, HYKO_PRIPONA_DOKUMENTU, pocatecniJmeno,
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | (otevrit ? OFN_FILEMUSTEXIST : 0), HYKO_FILTR_DOKUMENTU);
    const CString slozka = PocatecniSlozkaDokumentu();
    if (!slozka.IsEmpty())
        dlg.m_ofn.lpstrInitialDir = slozka;
    if (dlg.DoModal() != IDOK)
        return CString();
    return dlg.GetPathName();
}

}  // namespace

void CHykoDoc::NastavTitulek(bool sNazvemProjektu)
{
    CString titulek = CestaDokumentu;
    if (sNazvemProjektu)
        titulek += CString(" - ") + UdajeBudovy.NazevProjektu1;
    SetTitle(titulek);
}

void CHykoDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    if (bAddToMRU)
        AfxGetApp()->AddToRecentFileList(lpszPathName);
}

BOOL CHykoDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    // The program starts untitled; the title is the untitled marker.
    NastavTitulek(false);
    return TRUE;
}

BOOL CHykoDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    // The command line's document comes before the program has a window.
    const int otevreno = OtevriSObnovou(lpszPathName, AfxGetMainWnd() == nullptr);
    if (!otevreno)
        return FALSE;
    PrevezmiKontextUlohy();
    CDocument::OnOpenDocument(lpszPathName);
    theApp.m_bZmeneno = otevreno == 2;
    NastavTitulek(true);
    return TRUE;
}

void CHykoDoc::OnFileNew()
{
    NovyDokument();
    ZapomenKontextUlohy();
    m_strPathName.Empty();
    NastavTitulek(false);
}

void CHykoDoc::OnFileOpen()
{
    const CString cesta = VyberSoubor(true, nullptr);
    if (cesta.IsEmpty())
        return;
    if (!SaveModified())
        return;
    const int otevreno = OtevriSObnovou(cesta, false);
    if (!otevreno)
        return;
    PrevezmiKontextUlohy();
    theApp.m_bZmeneno = otevreno == 2;
    SetPathName(cesta);
    NastavTitulek(true);
}

int CHykoDoc::UlozJako(LPCTSTR pocatecniJmeno)
{
    const CString cesta = VyberSoubor(false, pocatecniJmeno);
    if (cesta.IsEmpty() || !UlozDokumentJako(cesta))
        return 0;
    theApp.m_bZmeneno = 0;
    SetPathName(cesta);
    NastavTitulek(false);
    return 1;
}

int CHykoDoc::Uloz()
{
    if (DokumentBezNazvu)
        return UlozJako(nullptr);
    if (!UlozData())
        return 0;
    theApp.m_bZmeneno = 0;
    return 1;
}

void CHykoDoc::OnFileSave()
{
    const bool pojmenovany = !DokumentBezNazvu;
    if (Uloz() || !pojmenovany)
        return;
    // The message said why; another place may still take the data.
    if (MessageBox(NULL, "Data budovy nebyla uložena.\nUložit je pod jiným jménem?", theApp.m_strDotaz,
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        UlozJako(CestaDokumentu);
}

void CHykoDoc::OnFileSaveAs()
{
    UlozJako(CestaDokumentu);
}

BOOL CHykoDoc::SaveModified()
{
    if (!theApp.m_bZmeneno)
        return TRUE;
    CString otazka;
    otazka.Format("Data budovy se od uložení změnila.\nUložit je do souboru?");
    switch (MessageBox(NULL, otazka, theApp.m_strDotaz, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // "Yes" saves as Save does: a document with a name is written to it
        return Uloz() ? TRUE : FALSE;
    default:
        return TRUE;
    }
}

BOOL CHykoDoc::CanCloseFrame(CFrameWnd*)
{
    // The framework's own check would only ask the same question again.
    return SaveModified();
}
