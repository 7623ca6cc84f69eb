// Archive, move to archive and restore of jobs and files from the tree, and
// the import of a job from the core program.
#include <cstdlib>

#include "platform/base/paths.h"
#include "platform/ui/commdlg.h"
#include "projects/app.h"
#include "projects/archive.h"
#include "projects/dialogs.h"
#include "projects/mainframe.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"
#include "projects/view.h"

namespace {

void NelzeKopirovat(const CString& z, const CString& na, UINT ikona = MB_ICONWARNING)
{
    CString text;
    text.Format("Nelze kopírovat %s do %s !", (LPCTSTR)z, (LPCTSTR)na);
    ShowError(text, ikona);
}

// Names found in both folders of a job: one would replace the other in the flat archive.
CString SpolecneNazvy(const CString& a, const CString& b)
{
    CString spolecne;
    // The second folder is listed once and compared without regard to letter case, so "A.dbf" and
    // "a.DBF" count as the same name.
    const std::vector<CString> druhe = ListFolder(PathJoin(b, "*.*"));
    for (const CString& n : ListFolder(PathJoin(a, "*.*"))) {
        for (const CString& m : druhe) {
            if (n.CompareNoCase(m) == 0)
                spolecne += "\n  " + n;
        }
    }
    return spolecne;
}

bool JeDokument(const CTreeCtrl& strom, HTREEITEM h)
{
    // Item data 0 and the three special marks stand for entries that are not documents;
    // SouborPolozky looks for their files among the job's tables.
    const intptr_t d = (intptr_t)strom.GetItemData(h);
    return d != 0 && d != DATA_LEGENDA_ZARIZENI && d != DATA_TABULKA_PROJEKTU && d != DATA_SYSTEM;
}

}  // namespace

// Copies both folders of the job into one flat archive folder, or moves them there when presunout
// is set. It returns 0 only before anything is copied, for an unusable code or a clash of names; a
// folder that yields no copy gives a warning and the work goes on.
int CWVqd14View::ArchiveJob(HTREEITEM hAkce, bool presunout)
{
    const CString kod = KodAkce(hAkce);
    if (!JeBezpecnyKod(kod))
        return 0;
    const CString prace = SlozkaDokumentuAkce(kod), tabulky = SlozkaTabulekAkce(kod);
    const CString spolecne = SpolecneNazvy(prace, tabulky);
    if (!spolecne.IsEmpty()) {
        ShowError("Tyto soubory jsou v pracovní složce i ve složce tabulek akce, v archivu by se přepsaly;\n"
                  "akci nelze archivovat:" +
                  spolecne);
        return 0;
    }
    CWaitCursor cekani;
    const CString archiv = GetArchiveFolder(kod);
    MakeFolders(PathJoin(Nastaveni.PathArchiv, kod));
    MakeFolders(archiv);
    // CopyFilesByPattern takes just the folder from its target, so "x" is a filler name and no
    // such file is made.
    const CString cil = PathJoin(archiv, "x");
    for (const CString& slozka : {prace, tabulky}) {
        const CString vzor = PathJoin(slozka, "*.*");
        if (!CopyFilesByPattern(vzor, cil, presunout))
            NelzeKopirovat(vzor, archiv);
    }
    // The list of jobs is not one job's own, so it is copied even when the job is moved.
    const CString seznam = CestaSeznamuAkci();
    if (!CopyFilesByPattern(seznam, cil))
        NelzeKopirovat(seznam, archiv);
    return 1;
}

int CWVqd14View::MoveJobToArchive(HTREEITEM hAkce)
{
    if (!AskYesNo("Opravdu přesunout soubory akce do archívu ?"))
        return 0;
    if (!ArchiveJob(hAkce, true))
        return 0;
    // RemoveDirectory takes away only an empty folder, so files that could not be moved stay in
    // place together with their folder.
    const CString kod = KodAkce(hAkce);
    ::RemoveDirectory(SlozkaDokumentuAkce(kod));
    ::RemoveDirectory(SlozkaTabulekAkce(kod));
    m_tree.Expand(hAkce, TVE_EXPAND);
    // The first child is asked for again each time, since the handle of a removed item cannot be
    // used to step on to its sibling.
    while (HTREEITEM c = m_tree.GetChildItem(hAkce))
        OdeberPolozku(c);
    return 1;
}

int CWVqd14View::RestoreJobFromArchive(HTREEITEM hAkce)
{
    if (!AskYesNo("Opravdu obnovit všechny soubory akce z archívu ?"))
        return 0;
    const CString kod = KodAkce(hAkce);
    if (!JeBezpecnyKod(kod))
        return 0;
    const CString prace = SlozkaDokumentuAkce(kod), tabulky = SlozkaTabulekAkce(kod);
    MakeFolders(prace);
    MakeFolders(tabulky);
    CWaitCursor cekani;
    const CString archiv = GetArchiveFolder(kod);
    const CString profese = CString(Nastaveni.Profese).Left(1);
    const std::pair<CString, CString> kopie[] = {
        {PathJoin(archiv, "???_*.dbf"), tabulky},
        {PathJoin(archiv, "???_doc.dbf"), tabulky},
        {PathJoin(archiv, "???_proj.dbf"), tabulky},
    };
    for (const auto& [vzor, slozka] : kopie) {
        if (!CopyFilesByPattern(vzor, PathJoin(slozka, "x")))
            NelzeKopirovat(vzor, slozka);
    }
    // Everything else of the job's flat archive came from its working folder:
    // the documents ("???" and the profession letter) and the network files beside them.
    const CString dokumenty = PathJoin(archiv, "???" + profese + "*.*");
    int zpet = 0;
    for (const CString& nazev : ListFolder(PathJoin(archiv, "*.*"))) {
        // Tables were restored by the patterns above. "_project.dbf" does not fit them, its fourth
        // character being 'o', so it is named here and stays in the archive.
        if (MatchWildcard("???_*.dbf", nazev) || nazev.CompareNoCase("_project.dbf") == 0)
            continue;
        zpet += ::CopyFile(PathJoin(archiv, nazev), PathJoin(prace, nazev), FALSE) ? 1 : 0;
    }
    // The pattern in dokumenty serves just this message; the loop above copies by exclusion, not
    // by that pattern.
    if (!zpet)
        NelzeKopirovat(dokumenty, prace);
    // The restored projects are read into the tree at once (a placeholder
    // would stay on screen until the job is closed and opened again); a job
    // restored twice shows them once.
    if (FileExists(CestaSeznamuProjektu(kod)) && FileExists(CestaSeznamuDokumentu(kod))) {
        // A job emptied by MoveJobToArchive has no children, so it gets one entry before NactiAkci
        // reads the lists.
        if (!m_tree.GetChildItem(hAkce))
            m_tree.InsertItem("Seznam projektů", 1, 1, hAkce, TVI_SORT);
        NactiAkci(hAkce);
        Invalidate();
    }
    return 1;
}

// Builds the path from the first word of the item's text: "_12XA.dwg" belongs to job "_12". The
// code and the name up to its first dot are checked, and the finished path must lie below the
// chosen folder. An empty result means there is no usable file, and the callers then do nothing.
CString CWVqd14View::SouborPolozky(HTREEITEM h) const
{
    const CString nazev = PrvniSlovo(m_tree.GetItemText(h));
    const CString kod = nazev.Left(3);
    if (!JeBezpecnyKod(kod) || !JeBezpecnyKod(nazev.SpanExcluding(".")))
        return CString();
    const CString slozka = JeDokument(m_tree, h) ? SlozkaDokumentuAkce(kod) : SlozkaTabulekAkce(kod);
    const CString cesta = PathJoin(slozka, nazev);
    return JePodSlozkou(cesta, slozka) ? cesta : CString();
}

namespace {

// The file of the same base name with another ending, looked for in the documents folder even when
// cesta is a table: "_12XA.dwg" with ".had" gives "_12XA.had". A dot in the first position does
// not start an ending.
CString Spolecnik(const CString& cesta, const char* pripona)
{
    const CString nazev = PathFileName(cesta);
    const int tecka = nazev.ReverseFind('.');
    const CString zaklad = tecka > 0 ? nazev.Left(tecka) : nazev;
    return PathJoin(SlozkaDokumentuAkce(nazev.Left(3)), zaklad + pripona);
}

}  // namespace

int CWVqd14View::ArchiveFile(HTREEITEM h)
{
    const CString soubor = SouborPolozky(h);
    if (soubor.IsEmpty())
        return 0;
    const CString kod = PathFileName(soubor).Left(3);
    const CString archiv = GetArchiveFolder(kod);
    const CString cil = PathJoin(archiv, PathFileName(soubor));
    // The copy is tried straight away; the folders are made only when it fails, and then it is
    // tried once more.
    if (!::CopyFile(soubor, cil, FALSE)) {
        MakeFolders(PathJoin(Nastaveni.PathArchiv, kod));
        MakeFolders(archiv);
        if (!::CopyFile(soubor, cil, FALSE)) {
            NelzeKopirovat(soubor, cil, MB_ICONSTOP);
            return 0;
        }
    }
    // The companion files need not exist, so a failed copy of them is passed over and the result
    // stays 1.
    for (const char* p : {".had", ".out"}) {
        const CString s = Spolecnik(soubor, p);
        ::CopyFile(s, PathJoin(archiv, PathFileName(s)), FALSE);
    }
    return 1;
}

int CWVqd14View::DeleteWorkingFile(HTREEITEM h)
{
    const CString soubor = SouborPolozky(h);
    // The companions are deleted only after the main file has gone; if it cannot be deleted, the
    // set stays together.
    if (soubor.IsEmpty() || !::DeleteFile(soubor))
        return 0;
    for (const char* p : {".had", ".out"})
        ::DeleteFile(Spolecnik(soubor, p));
    return 1;
}

int CWVqd14View::RestoreFile(HTREEITEM h)
{
    const CString soubor = SouborPolozky(h);
    if (soubor.IsEmpty())
        return 0;
    const CString archiv = GetArchiveFolder(PathFileName(soubor).Left(3));
    const CString zdroj = PathJoin(archiv, PathFileName(soubor));
    // An existing working file is overwritten. When the main file cannot be restored, its
    // companions are left as they are.
    if (!::CopyFile(zdroj, soubor, FALSE)) {
        NelzeKopirovat(zdroj, soubor);
        return 0;
    }
    for (const char* p : {".had", ".out"}) {
        const CString s = Spolecnik(soubor, p);
        ::CopyFile(PathJoin(archiv, PathFileName(s)), s, FALSE);
    }
    return 1;
}

void CWVqd14View::OnArchivovat()
{
    if (!ArchivJePouzitelny())
        return;
    HTREEITEM h = m_tree.GetSelectedItem();
    const int u = GetTreeLevel(h);
    // Level 2 is a job and level 4 a file; at other levels the command does nothing.
    if (u == 2)
        ArchiveJob(h, false);
    else if (u == 4)
        ArchiveFile(h);
}

void CWVqd14View::OnPresunoutDoArchivu()
{
    if (!ArchivJePouzitelny())
        return;
    HTREEITEM h = m_tree.GetSelectedItem();
    const int u = GetTreeLevel(h);
    if (u == 2) {
        MoveJobToArchive(h);
    } else if (u == 4 && ArchiveFile(h) && AskYesNo("Opravdu smazat soubor z pracovní složky ?") &&
               DeleteWorkingFile(h) && JeDokument(m_tree, h)) {
        m_tree.SetItemImage(h, 6, 6);
    }
}

void CWVqd14View::OnPresunoutZArchivu()
{
    if (!ArchivJePouzitelny())
        return;
    HTREEITEM h = m_tree.GetSelectedItem();
    const int u = GetTreeLevel(h);
    if (u == 2) {
        RestoreJobFromArchive(h);
    } else if (u == 4 && RestoreFile(h) && JeDokument(m_tree, h)) {
        // The image is chosen from the restored file and its ending, the part after the last dot.
        // A name with no dot gives -1 + 1 = 0, so the whole name is taken.
        const CString pripona = PathFileName(SouborPolozky(h)).Mid(PathFileName(SouborPolozky(h)).ReverseFind('.') + 1);
        const int obrazek = ObrazekSouboru(SouborPolozky(h), pripona, 2);
        m_tree.SetItemImage(h, obrazek, obrazek);
    }
}

void CWVqd14View::OnUpdateArchivovat(CCmdUI* pCmdUI)
{
    const int u = GetTreeLevel(m_tree.GetSelectedItem());
    // The same two levels that the archive commands act on; the archive path itself is tested only
    // when a command is run.
    pCmdUI->Enable(u == 2 || u == 4);
}

void CWVqd14View::ImportAkce()
{
    CFileDialog dlg(TRUE, "exe", "*.exe", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    "Program Domiteku 12 (EQD.exe) |*.exe|Program Domiteku 13 (WEQD13.exe) |*.exe||");
    if (dlg.DoModal() != IDOK)
        return;
    // The configuration is looked for beside the chosen program, Config.eqd first and Config.weq
    // second.
    const CString slozka = PathFolder(dlg.GetPathName());
    CString konfigurace = slozka + "Config.eqd";
    if (!FileExists(konfigurace))
        konfigurace = slozka + "Config.weq";
    if (!FileExists(konfigurace)) {
        ShowError("Nelze otevřít konfigurační soubor Domiteku Config.eqd(weq) 1!");
        return;
    }
    CString projekty, vykresy;
    if (!ReadCoreProgramConfig(konfigurace, projekty, vykresy)) {
        ShowError("Nelze nalézt adresář Project !");
        return;
    }
    CVyberRadkuDlg vyber;
    vyber.m_strCesta = PathJoin(projekty, "_project.dbf");
    if (vyber.DoModal() != IDOK)
        return;
    VyprazdniHodnoty(JobLayout);
    // The picker leaves the chosen row in dbf_a. It must be moved to JobLayout now, before another
    // table is read there; a field the table lacks gives an empty text.
    auto hodnota = [](const char* pole) {
        const int i = NajdiPole(dbf_a, pole);
        return i > 0 ? BezMezer(dbf_a.value[i]) : CString();
    };
    // The underscore marks the code as imported into this system: "a1" becomes "_A1", which has
    // the three characters the job dialog asks for.
    CString kod = "_" + PrvniSlovo(hodnota("KOD"));
    kod.MakeUpper();
    NastavPole(JobLayout, "KOD", kod);
    for (const char* pole : {"CISLO", "NAZEV_1", "NAZEV_2", "OKRES", "OBEC", "ZAK_CISLO", "ARCH_CISLO", "ODP_PROJ",
                             "INVESTOR", "STUPEN"})
        NastavPole(JobLayout, pole, hodnota(pole));
    // In this mode the job dialog opens with the values just put into JobLayout, and the user can
    // still alter them.
    RezimDialogu = REZIM_VYPLNENY;
    m_tree.SelectItem(m_hAkce);
    // The number is read again after the dialog, as it may have been changed there. Below 1 it
    // names no tables to import, though the job has by then been created.
    if (!NewJob() || std::atoi(Hodnota(JobLayout, "CISLO")) < 1)
        return;
    ImportJobFiles(projekty, vykresy);
}

void CDomitekApp::OnImportAkce()
{
    auto* ramec = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (auto* pohled = ramec ? dynamic_cast<CWVqd14View*>(ramec->GetActiveView()) : nullptr)
        pohled->ImportAkce();
}
