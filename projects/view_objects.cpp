// The object commands: making, changing and deleting jobs, projects and documents.
#include <cstdlib>
#include <cstring>

#include "platform/base/encoding.h"
#include "platform/base/paths.h"
#include "projects/dialogs.h"
#include "projects/doc.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"
#include "projects/view.h"
#include "projects/view_p.h"

using namespace domitek;

// ---- new objects

int CWVqd14View::NewJob()
{
    RozbalPolozku(m_tree.GetSelectedItem());
    // In REZIM_VYPLNENY the job layout already holds the values to start from. In other modes it
    // is emptied, or fields left from an earlier job would end up in the new record.
    if (RezimDialogu != REZIM_VYPLNENY)
        VyprazdniHodnoty(JobLayout);
    CString kod;
    // The loop ends only with a code that no job in the tree uses. Cancelling returns 0 before any
    // folder, table or tree item of the new job is made.
    for (;;) {
        CAkceDlg dlg;
        if (dlg.DoModal() != IDOK)
            return 0;
        kod = PrvniSlovo(Hodnota(JobLayout, "KOD"));
        CString pouzity;
        if (JeVolnyKod(kod, pouzity))
            break;
        CString text;
        text.Format("Kód %s je již použit !", (LPCTSTR)pouzity);
        ShowError(text);
        // The rejected entry is still in the layout, and this mode marks it as values to keep for
        // the next round of the dialog.
        RezimDialogu = REZIM_VYPLNENY;
    }
    // The folders come before the table copies, because CopyFile does not create missing folders.
    const CString slozkaTabulek = SlozkaTabulekAkce(kod);
    MakeFolders(SlozkaDokumentuAkce(kod));
    MakeFolders(slozkaTabulek);
    const CString projekty = CestaSeznamuProjektu(kod), dokumenty = CestaSeznamuDokumentu(kod);
    // A job removed from the list with its files kept gets its projects and documents back.
    bool prepsat = true;
    if (FileExists(projekty) || FileExists(dokumenty)) {
        CString otazka;
        otazka.Format("Složka akce %s již obsahuje seznam projektů a výkresů,\nnahradit je prázdnými ?",
                      (LPCTSTR)kod);
        prepsat = AskYesNo(otazka) == 1;
    }
    // KopirujSablonu overwrites its target, so answering no must skip both copies. Then the lists
    // found on disk stay exactly as they were.
    if (prepsat) {
        const std::pair<const char*, CString> kopie[] = {{"_pr_stru.Cz.dbf", projekty}, {"_do_stru.Cz.dbf", dokumenty}};
        for (const auto& [sablona, cil] : kopie) {
            if (!KopirujSablonu(sablona, cil)) {
                CString text;
                text.Format("Nelze kopírovat %s do %s !", (LPCTSTR)CestaSablony(sablona), (LPCTSTR)cil);
                ShowError(text);
                return 0;
            }
        }
    }
    // The job enters the tree only once its tables are in place, so a failed copy above leaves the
    // tree and the job list unchanged.
    HTREEITEM h = m_tree.InsertItem(PopisAkce(), 0, 0, m_hAkce, TVI_SORT);
    NastavData(h, FormatJobRecord());
    // This child only stands in for the projects and makes the job expandable. NactiAkci removes
    // it and puts the real projects there when the job is opened.
    if (FileExists(projekty) && FileExists(dokumenty))
        m_tree.InsertItem("Seznam projektů", 1, 1, h, TVI_SORT);
    m_tree.SelectItem(h);
    // WriteJobTable collects the records from the tree items, so it has to come after NastavData,
    // or the new job would be missing from the list.
    WriteJobTable(CestaSeznamuAkci());
    return 1;
}

// Adds a project to the selected job. The job is read into the tree first, because the check for a
// used number looks at the tree items and not at the table. When the job has no project list yet,
// the command only creates empty lists and ends without opening the dialog.
void CWVqd14View::NewProject()
{
    HTREEITEM hAkce = m_tree.GetSelectedItem();
    if (GetTreeLevel(hAkce) != 2)
        return;
    // Reading the job's tables goes through the project layout: the values to start from stay.
    const UlozenyLayout zadane = ProjectLayout;
    RozbalPolozku(hAkce);
    // Values are held by their position in the layout, so they are put back only when the field
    // count is the same as before. Only the values are copied, and the field descriptions just
    // read stay in force.
    if (RezimDialogu == REZIM_VYPLNENY && zadane.d.field_count == ProjectLayout.d.field_count)
        std::memcpy(ProjectLayout.d.value, zadane.d.value, sizeof zadane.d.value);
    const CString kod = KodAkce(hAkce);
    const CString seznam = CestaSeznamuProjektu(kod);
    if (seznam.IsEmpty())
        return;
    if (!FileExists(seznam)) {
        if (!AskYesNo("Seznam projektů a výkresů neexistuje,\nvytvořit je nové ?"))
            return;
        MakeFolders(SlozkaDokumentuAkce(kod));
        MakeFolders(SlozkaTabulekAkce(kod));
        const std::pair<const char*, CString> kopie[] = {{"_pr_stru.Cz.dbf", seznam},
                                                         {"_do_stru.Cz.dbf", CestaSeznamuDokumentu(kod)}};
        for (const auto& [sablona, cil] : kopie) {
            if (!KopirujSablonu(sablona, cil)) {
                CString text;
                text.Format("\nSoubor %s nelze otevřít !", (LPCTSTR)CestaSablony(sablona));
                ShowError(text, MB_ICONSTOP);
                return;
            }
        }
        // The new lists are empty, so the job gets the same placeholder as a job that has not been
        // opened yet.
        m_tree.InsertItem("Seznam projektů", 1, 1, hAkce, TVI_SORT);
        Invalidate();
        return;
    }
    // The layout is still empty when NactiAkci returned before reading the project template, so it
    // is read here. The dialog and the record both need its fields.
    if (!ProjectLayout.d.field_count) {
        if (!ReadTableHeader(CestaSablony("_pr_stru.Cz.dbf"), 1) || !Pole.CISLO) {
            ShowError("Chybná struktura seznamu projektu !");
            return;
        }
        SaveProjectLayout();
    }
    if (RezimDialogu != REZIM_VYPLNENY)
        VyprazdniHodnoty(ProjectLayout);
    for (;;) {
        CProjektDlg dlg;
        if (dlg.DoModal() != IDOK)
            return;
        const int n = std::atoi(Hodnota(ProjectLayout, "CISLO"));
        bool pouzito = false;
        // Numbers are compared as integers read back from the labels: an entry of "07" collides
        // with the item " 7) Name". Other children without a leading number count as 0.
        for (HTREEITEM c = m_tree.GetChildItem(hAkce); c; c = m_tree.GetNextSiblingItem(c))
            pouzito = pouzito || CisloProjektu(c) == n;
        if (pouzito) {
            CString text;
            text.Format("Číslo projektu %d už je použito !", n);
            ShowError(text);
            RezimDialogu = REZIM_VYPLNENY;
            continue;
        }
        HTREEITEM h = m_tree.InsertItem(PopisProjektu(), 1, 1, hAkce, TVI_SORT);
        NastavData(h, FormatProjectRecord());
        m_tree.SelectItem(h);
        // The record is attached to the item before this call, because the table is rebuilt from
        // the job's children.
        WriteProjectTable(seznam, hAkce);
        // Creates the project's own tables from the templates and lists them below the new item.
        // DRUH decides which of them the project gets.
        AddProjectLists(kod, n, h, std::atoi(Hodnota(ProjectLayout, "DRUH")));
        Invalidate();
        return;
    }
}

// Adds a document to the selected project, or to the project of the selected document or table.
// The two arguments are the pictures for a document whose file exists and for one whose file does
// not. Returns the new item, or nullptr when the selection does not fit, a table cannot be read or
// the dialog is cancelled.
HTREEITEM CWVqd14View::NewDocument(int obrazekExistuje, int obrazekChybi)
{
    HTREEITEM hProjekt = m_tree.GetSelectedItem();
    if (GetTreeLevel(hProjekt) == 4)
        hProjekt = m_tree.GetParentItem(hProjekt);
    // A placeholder also sits on level 3, but its label has no leading number, so CisloProjektu
    // gives 0 and it is refused here.
    if (GetTreeLevel(hProjekt) != 3 || CisloProjektu(hProjekt) <= 0)
        return nullptr;
    HTREEITEM hAkce = m_tree.GetParentItem(hProjekt);
    m_tree.Expand(hProjekt, TVE_EXPAND);
    const int n = CisloProjektu(hProjekt);
    const CString kod = KodAkce(hAkce);
    if (!DocumentLayout.d.field_count) {
        if (!ReadTableHeader(CestaSablony("_do_stru.Cz.dbf"), 1) || !Pole.VYKRES_C) {
            ShowError("Chybná struktura seznamu výkresů !");
            return nullptr;
        }
        SaveDocumentLayout();
    }
    if (RezimDialogu != REZIM_VYPLNENY)
        VyprazdniHodnoty(DocumentLayout);
    CString projekt;
    projekt.Format("%d", n);
    NastavPole(DocumentLayout, "PROJEKT", projekt);
    // With a layout filled beforehand the document is made without asking. The dialog then opens
    // only if the number is rejected below or the user declines a duplicate.
    bool dialog = RezimDialogu != REZIM_VYPLNENY;
    const CString seznam = CestaSeznamuDokumentu(kod);
    for (;;) {
        if (dialog) {
            CDokumentDlg dlg;
            if (dlg.DoModal() != IDOK)
                return nullptr;
        }
        const CString vykres = PrvniSlovo(Hodnota(DocumentLayout, "VYKRES_C"));
        if (!JeBezpecnyKod(vykres)) {
            ShowError("Číslo výkresu smí obsahovat jen písmena, číslice, '_' a '-' !", MB_ICONEXCLAMATION);
            RezimDialogu = REZIM_VYPLNENY;
            dialog = true;
            continue;
        }
        std::vector<std::string> zaznamy;
        // The rows are split in a copy of the layout, because splitting them in DocumentLayout
        // would overwrite the values of the new document.
        UlozenyLayout cteni = DocumentLayout;
        if (!NactiZaznamyVLayoutu(seznam, cteni, zaznamy))
            return nullptr;
        bool pouzit = false;
        // Rows of all the job's projects are compared, not just those of this one. The file name
        // is built from the job code and the drawing number alone, so equal numbers in two
        // projects would mean the same file.
        for (const std::string& z : zaznamy) {
            SplitRecord(cteni, z.c_str());
            pouzit = pouzit || Hodnota(cteni, "VYKRES_C").CompareNoCase(vykres) == 0;
        }
        if (pouzit) {
            CString otazka;
            otazka.Format("Výkres číslo %s už je v projektu použit,\n opravdu vytvořit nový výkres tohoto čísla ?",
                          (LPCTSTR)vykres);
            if (!AskYesNo(otazka)) {
                RezimDialogu = REZIM_VYPLNENY;
                dialog = true;
                continue;
            }
        }
        break;
    }
    // Set once more after the dialog, so that the record carries the number of the project it is
    // placed under. WriteDocumentTable selects rows by this field.
    NastavPole(DocumentLayout, "PROJEKT", projekt);
    const std::string zaznam = FormatDocumentRecord();
    CString soubor, pripona;
    const CString popis = PopisDokumentu(kod, soubor, pripona);
    const int obrazek = !soubor.IsEmpty() && FileExists(soubor) ? obrazekExistuje : obrazekChybi;
    HTREEITEM h = m_tree.InsertItem(popis, obrazek, obrazek, hProjekt, TVI_SORT);
    NastavData(h, zaznam);
    WriteDocumentTable(seznam, n, hProjekt);
    // Remembered for later use; UvolniZaznamy clears it when the item is removed, so it does not
    // point to a deleted item.
    m_hNovyDokument = h;
    return h;
}

// ---- changes

void CWVqd14View::ModifySelectedObject()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    const int uroven = GetTreeLevel(h);
    // The text belongs to the tree item and is freed as soon as NastavData stores a new one. The
    // methods below therefore split it into the layout before anything else.
    const char* zaznam = h ? Zaznam(m_tree, h) : nullptr;
    if (!zaznam)
        return;
    RezimDialogu = REZIM_VYPLNENY;
    if (uroven == 2)
        UpravAkci(h, zaznam);
    else if (uroven == 3)
        UpravProjekt(h, zaznam);
    else if (uroven == 4)
        UpravDokument(h, zaznam);
}

// The job code names the folders and tables, so it must stay the same. Another first word is
// refused and the old code put back into the layout before the dialog reopens, while the other
// edits are kept. A difference in letter case alone is accepted.
void CWVqd14View::UpravAkci(HTREEITEM h, const char* zaznam)
{
    SplitJobRecord(zaznam);
    const CString kod = Hodnota(JobLayout, "KOD");
    for (;;) {
        CAkceDlg dlg;
        if (dlg.DoModal() != IDOK)
            return;
        if (PrvniSlovo(Hodnota(JobLayout, "KOD")).CompareNoCase(PrvniSlovo(kod)) == 0)
            break;
        CString text;
        text.Format("Kód akce %s nelze měnit !", (LPCTSTR)kod);
        ShowError(text);
        NastavPole(JobLayout, "KOD", kod);
    }
    m_tree.SetItemText(h, PopisAkce());
    NastavData(h, FormatJobRecord());
    WriteJobTable(CestaSeznamuAkci());
}

// The project number is part of the table names and links the documents to the project, so it
// cannot change. It is compared as an integer: "7" and "07" pass as the same number.
void CWVqd14View::UpravProjekt(HTREEITEM h, const char* zaznam)
{
    SplitProjectRecord(zaznam);
    const CString cislo = Hodnota(ProjectLayout, "CISLO");
    const int n = std::atoi(cislo);
    for (;;) {
        CProjektDlg dlg;
        if (dlg.DoModal() != IDOK)
            return;
        if (std::atoi(Hodnota(ProjectLayout, "CISLO")) == n)
            break;
        CString text;
        text.Format("Číslo projektu %d nelze měnit !", n);
        ShowError(text);
        NastavPole(ProjectLayout, "CISLO", cislo);
    }
    m_tree.SetItemText(h, PopisProjektu());
    NastavData(h, FormatProjectRecord());
    HTREEITEM hAkce = m_tree.GetParentItem(h);
    WriteProjectTable(CestaSeznamuProjektu(KodAkce(hAkce)), hAkce);
}

// A changed drawing number renames the document's file, never over another one.
void CWVqd14View::UpravDokument(HTREEITEM h, const char* zaznam)
{
    HTREEITEM hProjekt = m_tree.GetParentItem(h);
    HTREEITEM hAkce = m_tree.GetParentItem(hProjekt);
    const CString kod = KodAkce(hAkce);
    const CString slozka = SlozkaDokumentuAkce(kod);
    SplitDocumentRecord(zaznam);
    // The old number, base name and extension are taken before the dialog, which works on the same
    // layout and would replace them.
    const CString stary = PrvniSlovo(Hodnota(DocumentLayout, "VYKRES_C"));
    const CString staryZaklad = MakeDocumentFileName(kod, stary);
    CString staraPripona;
    if (FindDrawingKind(std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR"))))
        staraPripona = Hodnota(KindLayout, "EXT");
    CString zaklad;
    for (;;) {
        CDokumentDlg dlg;
        if (dlg.DoModal() != IDOK)
            return;
        const CString novy = PrvniSlovo(Hodnota(DocumentLayout, "VYKRES_C"));
        zaklad = MakeDocumentFileName(kod, novy);
        // An unchanged number needs neither the duplicate check nor a rename, only the other
        // fields are stored.
        if (novy == stary)
            break;
        std::vector<std::string> zaznamy;
        UlozenyLayout cteni = DocumentLayout;
        if (!NactiZaznamyVLayoutu(CestaSeznamuDokumentu(kod), cteni, zaznamy))
            return;
        bool pouzit = false;
        for (const std::string& z : zaznamy) {
            SplitRecord(cteni, z.c_str());
            pouzit = pouzit || Hodnota(cteni, "VYKRES_C").CompareNoCase(novy) == 0;
        }
        if (pouzit) {
            CString otazka;
            otazka.Format("Výkres číslo %s už je v projektu použit,\n opravdu použít výkres tohoto čísla ?",
                          (LPCTSTR)novy);
            if (!AskYesNo(otazka))
                continue;
        }
        // Both paths carry the extension of the old kind, so the rename changes only the base
        // name. When the document has no file yet, just the record changes.
        const CString z = PathJoin(slozka, staryZaklad + "." + staraPripona);
        const CString na = PathJoin(slozka, zaklad + "." + staraPripona);
        if (FileExists(z)) {
            // The file of another document is never replaced by the rename.
            if (PathExists(na)) {
                CString text;
                text.Format("Soubor %s již existuje, výkres nelze přejmenovat !", (LPCTSTR)na);
                ShowError(text);
                continue;
            }
            ::MoveFile(z, na);
        }
        break;
    }
    CString soubor, pripona;
    const CString popis = PopisDokumentu(kod, soubor, pripona);
    // The picture is chosen after the rename, so it reflects whether a file exists under the new
    // name.
    const int obrazek = soubor.IsEmpty() ? 6 : ObrazekSouboru(soubor, pripona, 6);
    m_tree.SetItemImage(h, obrazek, obrazek);
    m_tree.SetItemText(h, popis);
    NastavData(h, FormatDocumentRecord());
    WriteDocumentTable(CestaSeznamuDokumentu(kod), CisloProjektu(hProjekt), hProjekt);
}

// Levels 2, 3 and 4 are a job, a project and an item below a project. The roots, the system
// databases and the legends give other levels and are refused with 0.
int CWVqd14View::DeleteSelectedObject()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    const int uroven = GetTreeLevel(h);
    if (uroven < 2 || uroven > 4)
        return 0;
    if (uroven == 2)
        return ZrusAkci(h);
    if (uroven == 3)
        return ZrusProjekt(h);
    return ZrusDokument(h);
}

// Removes the job from the tree and the list, and its files only after a second question.
// Answering no there keeps the folders, and NewJob can pick up their lists again under the same
// code.
int CWVqd14View::ZrusAkci(HTREEITEM h)
{
    if (!AskYesNo("Opravdu zrušit zakázku ?"))
        return 0;
    m_nClipKind = 2;
    // The code is read from the label, so this must come before the item is deleted.
    const CString kod = KodAkce(h);
    OdeberPolozku(h);
    if (AskYesNo("Smazat všechny související soubory a výkresy ?") && JeBezpecnyKod(kod)) {
        // Each folder is checked against its own base folder inside SmazSlozkuAkce, which does
        // nothing when the folder lies elsewhere.
        SmazSlozkuAkce(SlozkaDokumentuAkce(kod), Nastaveni.PathWorking);
        SmazSlozkuAkce(SlozkaTabulekAkce(kod), Nastaveni.PathProject);
    }
    return WriteJobTable(CestaSeznamuAkci());
}

// Removes the project, its row in the project list and its rows in the document list. The files
// are deleted before the document rows, because those rows are what names the drawings.
int CWVqd14View::ZrusProjekt(HTREEITEM h)
{
    const int n = CisloProjektu(h);
    if (n <= 0)
        return 0;
    if (!AskYesNo("Opravdu zrušit projekt ?"))
        return 0;
    m_nClipKind = 3;
    HTREEITEM hAkce = m_tree.GetParentItem(h);
    const CString kod = KodAkce(hAkce);
    OdeberPolozku(h);
    WriteProjectTable(CestaSeznamuProjektu(kod), hAkce);
    const CString seznam = CestaSeznamuDokumentu(kod);
    if (AskYesNo("Smazat všechny související soubory a výkresy ?")) {
        // The project's tables: <code>_<letter><nnn>.<ext>, matched by their exact form.
        CString cislo;
        cislo.Format("%03d", n);
        const CString tabulky = SlozkaTabulekAkce(kod);
        for (const CString& nazev : SouboryVeSlozce(tabulky)) {
            // For the code "ABC" and project 7, k is 3: "ABC_a007.dbf" has '_' at 3, "007" from 5
            // and '.' at 8. "ABC_a0071.dbf" fails at position 8. The length test comes first so
            // that this position exists.
            const int k = kod.GetLength();
            if (nazev.GetLength() > k + 5 && nazev.Left(k) == kod && nazev[k] == '_' &&
                nazev.Mid(k + 2, 3) == cislo && nazev[k + 5] == '.')
                SmazSoubor(tabulky, nazev);
        }
        std::vector<std::string> zaznamy;
        UlozenyLayout cteni = DocumentLayout;
        if (NactiZaznamyVLayoutu(seznam, cteni, zaznamy)) {
            const CString dokumenty = SlozkaDokumentuAkce(kod);
            const std::vector<CString> soubory = SouboryVeSlozce(dokumenty);
            for (const std::string& z : zaznamy) {
                SplitRecord(cteni, z.c_str());
                const CString vykres = PrvniSlovo(Hodnota(cteni, "VYKRES_C"));
                // The list holds the documents of the whole job, so rows of other projects are
                // passed over, as are numbers that cannot form a file name.
                if (std::atoi(Hodnota(cteni, "PROJEKT")) != n || !JeBezpecnyKod(vykres))
                    continue;
                // The closing dot keeps longer numbers apart: the base "X_1." matches "X_1.dwg"
                // and "X_1.had" but not "X_10.dwg".
                const CString zaklad = MakeDocumentFileName(kod, vykres) + ".";
                for (const CString& nazev : soubory) {
                    if (nazev.GetLength() > zaklad.GetLength() && nazev.Left(zaklad.GetLength()) == zaklad)
                        SmazSoubor(dokumenty, nazev);
                }
            }
        }
    }
    // With nullptr no items are added back, so the rows of this project that the tree could show
    // drop out of the table.
    return WriteDocumentTable(seznam, n, nullptr);
}

int CWVqd14View::ZrusDokument(HTREEITEM h)
{
    if (!AskYesNo("Opravdu zrušit výkres nebo databázi ?"))
        return 0;
    m_nClipKind = 4;
    HTREEITEM hProjekt = m_tree.GetParentItem(h);
    HTREEITEM hAkce = m_tree.GetParentItem(hProjekt);
    const CString kod = KodAkce(hAkce);
    // Both the kind of the item and its file name must be read now, since OdeberPolozku frees the
    // record and deletes the label.
    const bool dokument = Zaznam(m_tree, h) != nullptr;
    const CString soubor = PrvniSlovo(m_tree.GetItemText(h));
    OdeberPolozku(h);
    const CString slozka = SlozkaDokumentuAkce(kod);
    const CString cesta = PathJoin(slozka, soubor);
    // The name comes from the label, so the path must prove to lie below the job's folder before
    // the user is asked.
    if (JeBezpecnyKod(kod) && JePodSlozkou(cesta, slozka) && FileExists(cesta) && AskYesNo("Smazat i soubor ?")) {
        SmazSoubor(slozka, soubor);
        // From "K_12.dwg" the base is "K_12", and the files "K_12.had" and "K_12.out" go with the
        // drawing. A name without a dot is used whole.
        const int tecka = soubor.ReverseFind('.');
        const CString zaklad = tecka > 0 ? soubor.Left(tecka) : soubor;
        SmazSoubor(slozka, zaklad + ".had");
        SmazSoubor(slozka, zaklad + ".out");
    }
    // A table item has no row in the document list, so there is nothing to rewrite.
    if (!dokument)
        return 1;
    return WriteDocumentTable(CestaSeznamuDokumentu(kod), CisloProjektu(hProjekt), hProjekt);
}
