// The project manager's tree: filled from the job list, the system databases
// and the legends; a job's projects and documents read when it is expanded.
#include <filesystem>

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

namespace fs = std::filesystem;

namespace domitek {

// Item data is 0, one of three marker constants or a pointer to a text from strdup. The markers
// have to be sorted out here, because callers read and free whatever passes as a pointer.
bool JeZaznam(DWORD_PTR data)
{
    const intptr_t d = (intptr_t)data;
    return d != 0 && d != DATA_LEGENDA_ZARIZENI && d != DATA_TABULKA_PROJEKTU && d != DATA_SYSTEM;
}

// The text stays owned by the item. A pointer from here is valid only until NastavData or
// UvolniZaznamy frees it.
const char* Zaznam(const CTreeCtrl& strom, HTREEITEM h)
{
    const DWORD_PTR d = strom.GetItemData(h);
    return JeZaznam(d) ? reinterpret_cast<const char*>(d) : nullptr;
}

// Only a note longer than one character after BezMezer is added, so "-" changes nothing while
// "abc" gives "label - abc".
CString PridejPoznamku(CString popis, const CString& poznamka)
{
    if (BezMezer(poznamka).GetLength() > 1)
        popis += " - " + BezMezer(poznamka);
    return popis;
}

// The names are collected before the caller acts on them, so files can be deleted while going
// through the result. A folder that cannot be opened gives an empty list, since the error goes to
// ec instead of an exception.
std::vector<CString> SouboryVeSlozce(const CString& slozka)
{
    std::vector<CString> vysledek;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(Cp1250ToUtf8((LPCTSTR)slozka), ec)) {
        // Symbolic links are listed too, whatever they point to. Names are converted back to code
        // page 1250, which the rest of the code uses for its strings.
        if (e.is_regular_file(ec) || e.is_symlink(ec))
            vysledek.push_back(CString(Utf8ToCp1250(e.path().filename().string()).c_str()));
    }
    return vysledek;
}

// A name that would lead outside the folder is ignored without a message. A missing file is no
// problem either, which lets ZrusDokument ask for companion files that may not exist.
void SmazSoubor(const CString& slozka, const CString& nazev)
{
    const CString cesta = PathJoin(slozka, nazev);
    if (JePodSlozkou(cesta, slozka))
        ::DeleteFile(cesta);
}

// Only the files directly inside are deleted. RemoveDirectory removes nothing but an empty folder,
// so a job folder with sub-folders stays together with them.
void SmazSlozkuAkce(const CString& slozka, const char* zaklad)
{
    if (slozka.IsEmpty() || !JePodSlozkou(slozka, zaklad))
        return;
    for (const CString& nazev : SouboryVeSlozce(slozka))
        SmazSoubor(slozka, nazev);
    ::RemoveDirectory(slozka);
}

// FALSE lets CopyFile overwrite an existing target, so callers that must keep a table test for it
// first.
int KopirujSablonu(const char* sablona, const CString& cil)
{
    return ::CopyFile(CestaSablony(sablona), cil, FALSE) ? 1 : 0;
}

// The label starts with the file name and a space, as in "base.ext  name - note", because
// ZrusDokument takes the first word back as the name of the file. Without a known kind the label
// has only the base name.
CString PopisDokumentu(const CString& kod, CString& soubor, CString& pripona)
{
    const CString zaklad = MakeDocumentFileName(kod, PrvniSlovo(Hodnota(DocumentLayout, "VYKRES_C")));
    CString popis;
    soubor.Empty();
    pripona.Empty();
    // A successful search leaves the kind's row in KindLayout, from which the extension is read.
    if (FindDrawingKind(std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR")))) {
        pripona = Hodnota(KindLayout, "EXT");
        popis.Format("%s.%s  %s", (LPCTSTR)zaklad, (LPCTSTR)pripona, (LPCTSTR)Hodnota(DocumentLayout, "NAZEV"));
        soubor = PathJoin(SlozkaDokumentuAkce(kod), zaklad + "." + pripona);
    } else {
        popis.Format("%s  %s", (LPCTSTR)zaklad, (LPCTSTR)Hodnota(DocumentLayout, "NAZEV"));
    }
    return PridejPoznamku(popis, Hodnota(DocumentLayout, "POZNAMKA"));
}

int ObrazekPripony(const CString& pripona)
{
    if (pripona.CompareNoCase("Doc") == 0)
        return 7;
    if (pripona.CompareNoCase("Dbf") == 0)
        return 8;
    if (pripona.CompareNoCase("Dwg") == 0)
        return 9;
    return 2;
}

}  // namespace domitek

using namespace domitek;

// The normalised code must come first in the label: KodAkce reads it back from there, and folders
// and tables are found by it.
CString PopisAkce()
{
    CString popis;
    popis.Format("%s  %s %s", (LPCTSTR)NormalizeJobCode(PrvniSlovo(Hodnota(JobLayout, "KOD"))),
                 (LPCTSTR)Hodnota(JobLayout, "NAZEV_1"), (LPCTSTR)Hodnota(JobLayout, "NAZEV_2"));
    return popis;
}

// The number leads the label so that CisloProjektu can read it back. Padding to two places makes
// the sorted items follow the numbers, with " 2)" before "10)".
CString PopisProjektu()
{
    CString popis;
    popis.Format("%2d) %s %s", std::atoi(Hodnota(ProjectLayout, "CISLO")), (LPCTSTR)Hodnota(ProjectLayout, "NAZEV_1"),
                 (LPCTSTR)Hodnota(ProjectLayout, "NAZEV_2"));
    return PridejPoznamku(popis, Hodnota(ProjectLayout, "POZNAMKA"));
}

// The item owns a private copy made by strdup, which is why it is released with free. Any pointer
// got earlier from Zaznam for this item is invalid after the call.
void CWVqd14View::NastavData(HTREEITEM h, const std::string& zaznam)
{
    if (const char* stary = Zaznam(m_tree, h))
        std::free(const_cast<char*>(stary));
    m_tree.SetItemData(h, (DWORD_PTR)strdup(zaznam.c_str()));
}

// Frees the record texts of the items and of everything below them.
void CWVqd14View::UvolniZaznamy(std::vector<HTREEITEM> zasobnik)
{
    // Children are pushed onto the stack as their parent is taken off, so the whole subtree is
    // visited without recursion.
    while (!zasobnik.empty()) {
        HTREEITEM p = zasobnik.back();
        zasobnik.pop_back();
        if (const char* z = Zaznam(m_tree, p)) {
            std::free(const_cast<char*>(z));
            // Clearing the data keeps a later call from freeing the same text again.
            m_tree.SetItemData(p, 0);
        }
        // The item remembered by NewDocument may be in the removed branch, and its handle must not
        // outlive it.
        if (p == m_hNovyDokument)
            m_hNovyDokument = nullptr;
        for (HTREEITEM c = m_tree.GetChildItem(p); c; c = m_tree.GetNextSiblingItem(c))
            zasobnik.push_back(c);
    }
}

// The texts go first: after DeleteItem the subtree can no longer be walked and they would leak.
void CWVqd14View::OdeberPolozku(HTREEITEM h)
{
    UvolniZaznamy({h});
    m_tree.DeleteItem(h);
}

// Releases the records under every root but leaves the items in place, now without data.
void CWVqd14View::FreeItemData()
{
    std::vector<HTREEITEM> koreny;
    for (HTREEITEM r = m_tree.GetRootItem(); r; r = m_tree.GetNextSiblingItem(r))
        koreny.push_back(r);
    UvolniZaznamy(std::move(koreny));
}

// Counts the steps up to the root and then decides by which root it is. Below the job list the
// depth is the level: 1 for the list, 2 for a job, 3 for a project, 4 for a document or table.
// Items below the databases give -1, items below the legends -2, and no item or another root 0.
int CWVqd14View::GetTreeLevel(HTREEITEM h) const
{
    if (!h)
        return 0;
    int hloubka = 1;
    HTREEITEM koren = h;
    while (HTREEITEM p = m_tree.GetParentItem(koren)) {
        koren = p;
        ++hloubka;
    }
    if (koren == m_hAkce)
        return hloubka;
    if (hloubka == 1)
        return 0;
    // These two roots are recognised by their text, so it must match the labels given in
    // NaplnDatabaze and NaplnLegendy.
    const CString popis = m_tree.GetItemText(koren);
    if (popis == "Databáze systému")
        return -1;
    if (popis == "Prototypové legendy")
        return -2;
    return 0;
}

// Climbs from a document or project to its job. The job list itself and the other branches have
// levels below 2, so they end the loop at once and give nullptr.
HTREEITEM CWVqd14View::RodicovskaAkce(HTREEITEM h) const
{
    while (h && GetTreeLevel(h) > 2)
        h = m_tree.GetParentItem(h);
    return h && GetTreeLevel(h) == 2 ? h : nullptr;
}

// The label is the only place the code is taken from, so this works also for items without a
// loaded record.
CString CWVqd14View::KodAkce(HTREEITEM hAkce) const
{
    return NormalizeJobCode(PrvniSlovo(m_tree.GetItemText(hAkce)));
}

// atoi skips the padding and stops at the bracket: " 7) Name" gives 7, and "Seznam projektů" gives
// 0. Callers use the 0 to tell placeholders from projects.
int CWVqd14View::CisloProjektu(HTREEITEM hProjekt) const
{
    return std::atoi(m_tree.GetItemText(hProjekt));
}

int CWVqd14View::ObrazekSouboru(const CString& cesta, const CString& pripona, int chybi) const
{
    return FileExists(cesta) ? ObrazekPripony(pripona) : chybi;
}

// The order matters, since the roots are appended one after another. The legends are left out when
// the list of databases cannot be read.
void CWVqd14View::NaplnStrom()
{
    if (!NaplnAkce())
        return;
    if (NaplnDatabaze())
        NaplnLegendy();
}

// The job list's jobs below "Seznam akcí"; false when the list's structure is wrong.
bool CWVqd14View::NaplnAkce()
{
    m_skryteAkce.clear();
    // The fields come from the template and not from the job list, so the layout is known even
    // before the first list exists.
    if (!ReadTableHeader(CestaSablony("_project.dbf"), 1) || !Pole.KOD) {
        ShowError("Chybná struktura seznamu akcí !");
        return false;
    }
    SaveJobLayout();
    std::vector<std::string> zaznamy;
    const CString seznam = CestaSeznamuAkci();
    // A new installation has no job list yet: its first job writes it.
    if (FileExists(seznam) && !NactiZaznamyVLayoutu(seznam, JobLayout, zaznamy))
        zaznamy.clear();
    m_hAkce = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "Seznam akcí", 4, 4, 0, 0,
                                0, TVI_ROOT, TVI_LAST);
    CString odmitnute;
    for (const std::string& z : zaznamy) {
        SplitJobRecord(z.c_str());
        const CString kod = PrvniSlovo(Hodnota(JobLayout, "KOD"));
        if (kod.IsEmpty())
            continue;
        const CString normalni = NormalizeJobCode(kod);
        if (!JeBezpecnyKod(normalni)) {
            // The row is kept aside unchanged, and WriteJobTable writes it back with the visible
            // jobs.
            m_skryteAkce.push_back(z);
            odmitnute += "\n  " + kod;
            continue;
        }
        HTREEITEM h = m_tree.InsertItem(PopisAkce(), 0, 0, m_hAkce, TVI_SORT);
        m_tree.SetItemData(h, (DWORD_PTR)strdup(z.c_str()));
        // The projects are not read yet. The placeholder makes the job expandable, and a job
        // lacking either list gets none.
        if (FileExists(CestaSeznamuProjektu(normalni)) && FileExists(CestaSeznamuDokumentu(normalni)))
            m_tree.InsertItem("Seznam projektů", 1, 1, h, TVI_SORT);
    }
    if (!odmitnute.IsEmpty())
        ShowError("Akce s těmito kódy nejsou zobrazeny, kód akce smí obsahovat jen písmena, číslice, '_' a '-':" +
                  odmitnute);
    m_tree.Expand(m_hAkce, TVE_EXPAND);
    return true;
}

// The system databases as the data folder's list of them names them; false
// when the list cannot be read.
bool CWVqd14View::NaplnDatabaze()
{
    // The root is added before the list is read, so it is there even when no databases can be
    // shown.
    HTREEITEM hDatabaze = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                            "Databáze systému", 4, 4, 0, 0, DATA_SYSTEM, TVI_ROOT, TVI_LAST);
    CString cesta;
    // "%.1s" takes just the first character of Profese: "ab" with the language "Cz" gives
    // "aqd_data.Cz.dbf".
    cesta.Format("%s/%.1sqd_data.%s.dbf", Nastaveni.PathData, Nastaveni.Profese, (LPCTSTR)Nastaveni.JazykovaVerze);
    UlozenyLayout seznamDatabazi{};
    std::vector<std::string> databaze;
    bool precteno = false;
    if (FileExists(cesta) && ReadTableHeader(cesta, 1)) {
        // The header just read is copied to a local layout, because this list has no saved layout
        // of its own.
        seznamDatabazi.d = dbf_a;
        precteno = NactiZaznamyVLayoutu(cesta, seznamDatabazi, databaze) == 1;
    }
    if (precteno) {
        // Rows build two levels by their CISLO. A 1 is a database below the root that also becomes
        // the current group, a 2 is a heading that becomes the group, and a 3 is a database inside
        // the current group. The rows 1, 3, 2, 3 thus give two groups with one entry each, and
        // their order in the table must be kept. Other numbers are skipped.
        HTREEITEM skupina = hDatabaze;
        for (const std::string& z : databaze) {
            SplitRecord(seznamDatabazi, z.c_str());
            const int druh = std::atoi(Hodnota(seznamDatabazi, "CISLO"));
            const CString soubor = Hodnota(seznamDatabazi, "SOUBOR");
            CString popis;
            const CString tabulka = PathJoin(Nastaveni.PathData, soubor + ".dbf");
            // A table that is missing or would lie outside the data folder is still listed, but
            // with picture 6.
            const int obrazek = JePodSlozkou(tabulka, Nastaveni.PathData) && FileExists(tabulka) ? 9 : 6;
            if (druh == 1 || druh == 3) {
                popis.Format("%s - %s", (LPCTSTR)soubor, (LPCTSTR)Hodnota(seznamDatabazi, "OBSAH"));
                HTREEITEM h = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, popis,
                                                obrazek, obrazek, 0, 0, DATA_SYSTEM,
                                                druh == 1 ? hDatabaze : skupina, TVI_LAST);
                if (druh == 1)
                    skupina = h;
            } else if (druh == 2) {
                popis.Format("%s - %s", (LPCTSTR)Hodnota(seznamDatabazi, "OBSAH"),
                             (LPCTSTR)Hodnota(seznamDatabazi, "POUZITI"));
                skupina = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, popis, 1, 1, 0,
                                            0, DATA_SYSTEM, hDatabaze, TVI_LAST);
            }
        }
    } else {
        return false;
    }
    return true;
}

void CWVqd14View::NaplnLegendy()
{
    HTREEITEM hLegendy = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                           "Prototypové legendy", 4, 4, 0, 0, DATA_SYSTEM, TVI_ROOT, TVI_LAST);
    struct Legenda {
        const char* popis;
        int obrazek;
        const char* soubor;
    };
    const Legenda legendy[] = {
        {"_zu_stru - Legenda zařízení ÚV", 13, "_zu_stru.Cz.dbf"},
        {"_pu_stru - Legenda potrubí ÚV", 12, "_pu_stru.%s.dbf"},
        {"_zz_stru - Legenda zařízení ZI", 13, "_zz_stru.%s.dbf"},
        {"_pz_stru - Legenda potrubí ZI", 12, "_pz_stru.%s.dbf"},
        {"_in_stru - Legenda izolací a nátěrů", 22, "_in_stru.%s.dbf"},
    };
    for (const Legenda& l : legendy) {
        CString nazev;
        // The language replaces %s, so "Cz" gives "_pu_stru.Cz.dbf". The first entry has no %s,
        // and the surplus argument is ignored.
        nazev.Format(l.soubor, (LPCTSTR)Nastaveni.JazykovaVerze);
        const int obrazek = FileExists(CestaSablony(nazev)) ? l.obrazek : 6;
        m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, l.popis, obrazek, obrazek, 0, 0,
                          DATA_SYSTEM, hLegendy, TVI_LAST);
    }
}

// Reads a job's projects just before it opens. Collapsing and items on other levels need no work,
// and the result 0 lets the expansion go on.
void CWVqd14View::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    if (nm->action == TVE_EXPAND && GetTreeLevel(nm->itemNew.hItem) == 2)
        NactiAkci(nm->itemNew.hItem);
}

// The job is read directly, so its content is present even if Expand sends no notification.
// Commands that check the children rely on this.
void CWVqd14View::RozbalPolozku(HTREEITEM h)
{
    if (!h)
        return;
    if (GetTreeLevel(h) == 2)
        NactiAkci(h);
    m_tree.Expand(h, TVE_EXPAND);
}

// Fills a job with its projects, their tables and their documents. It can be called repeatedly: a
// job that is already read is left alone, and after a failure the next call tries again.
void CWVqd14View::NactiAkci(HTREEITEM hAkce)
{
    HTREEITEM prvni = m_tree.GetChildItem(hAkce);
    // A numbered first child with a sibling means the projects are already there. A single child,
    // be it the placeholder or the only project, is removed and read anew from the tables.
    if (prvni && std::atoi(m_tree.GetItemText(prvni)) > 0 && m_tree.GetNextSiblingItem(prvni))
        return;
    if (prvni)
        OdeberPolozku(prvni);
    const CString kod = KodAkce(hAkce);
    if (!JeBezpecnyKod(kod))
        return;
    const CString sablonaProjektu = CestaSablony("_pr_stru.Cz.dbf");
    if (!FileExists(sablonaProjektu))
        return;
    // Each header is saved into its layout before the next one is read. The template gives the
    // layout used for records, and the job's own file is saved separately.
    if (!ReadTableHeader(sablonaProjektu, 1) || !Pole.CISLO) {
        ShowError("Chybná struktura seznamu projektu !");
        return;
    }
    SaveProjectLayout();
    const CString seznamProjektu = CestaSeznamuProjektu(kod);
    if (!FileExists(seznamProjektu) || !ReadTableHeader(seznamProjektu, 1))
        return;
    SaveProjectFileLayout();
    const CString sablonaDokumentu = CestaSablony("_do_stru.Cz.dbf");
    if (!FileExists(sablonaDokumentu))
        return;
    if (!ReadTableHeader(sablonaDokumentu, 1) || !Pole.VYKRES_C) {
        ShowError("Chybná struktura seznamu výkresů !");
        return;
    }
    SaveDocumentLayout();
    const CString seznamDokumentu = CestaSeznamuDokumentu(kod);
    if (!FileExists(seznamDokumentu))
        return;
    // Both tables are read completely before the first item is inserted, so an error does not
    // leave a job with projects but no documents.
    std::vector<std::string> projekty, dokumenty;
    UlozenyLayout cteni = ProjectLayout;
    if (!NactiZaznamyVLayoutu(seznamProjektu, cteni, projekty))
        return;
    cteni = DocumentLayout;
    if (!NactiZaznamyVLayoutu(seznamDokumentu, cteni, dokumenty))
        return;
    CString odmitnute;
    for (const std::string& p : projekty) {
        SplitProjectRecord(p.c_str());
        const int n = std::atoi(Hodnota(ProjectLayout, "CISLO"));
        // Number 0 cannot be told from a placeholder in the tree, so such a row gets no item.
        if (n == 0)
            continue;
        // A project already in the tree (one created since the job was first read) stays as it is.
        bool uz = false;
        for (HTREEITEM c = m_tree.GetChildItem(hAkce); c; c = m_tree.GetNextSiblingItem(c))
            uz = uz || CisloProjektu(c) == n;
        if (uz)
            continue;
        const int druh = std::atoi(Hodnota(ProjectLayout, "DRUH"));
        HTREEITEM hProjekt = m_tree.InsertItem(PopisProjektu(), 1, 1, hAkce, TVI_SORT);
        NastavData(hProjekt, p);
        AddProjectLists(kod, n, hProjekt, druh);
        // Each project goes through all the job's documents and takes those with its number.
        for (const std::string& d : dokumenty) {
            SplitDocumentRecord(d.c_str());
            if (std::atoi(Hodnota(DocumentLayout, "PROJEKT")) != n)
                continue;
            CString vykres = Hodnota(DocumentLayout, "VYKRES_C");
            const int cislo = std::atoi(Hodnota(DocumentLayout, "CISLO"));
            // A document without a drawing number gets one from its CISLO, for example 12 gives
            // "_12". It is put into the layout, so the label, the file name and the stored record
            // all agree.
            if (vykres.IsEmpty() && cislo > 0) {
                vykres.Format("_%d", cislo);
                NastavPole(DocumentLayout, "VYKRES_C", vykres);
            }
            // A drawing code that cannot stand in a file name stays in the table, unshown.
            if (!JeBezpecnyKod(vykres)) {
                odmitnute += "\n  " + vykres;
                continue;
            }
            CString soubor, pripona;
            const CString popis = PopisDokumentu(kod, soubor, pripona);
            const int obrazek = soubor.IsEmpty() ? 6 : ObrazekSouboru(soubor, pripona, 6);
            HTREEITEM h = m_tree.InsertItem(popis, obrazek, obrazek, hProjekt, TVI_SORT);
            // The record is formatted anew instead of storing the row as read, so that a number
            // filled in above is kept.
            NastavData(h, FormatDocumentRecord());
        }
    }
    if (!odmitnute.IsEmpty())
        ShowError("Výkresy s těmito čísly nejsou zobrazeny, číslo výkresu smí obsahovat jen písmena, číslice, "
                  "'_' a '-':" +
                  odmitnute);
}

// Makes sure the project's tables exist and lists them below it. For the code "K" and project 7
// the first is "K_a007.dbf", the form ZrusProjekt looks for when deleting, so the two must change
// together.
void CWVqd14View::AddProjectLists(const CString& kod, int cislo, HTREEITEM hProjekt, int profese)
{
    struct Tabulka {
        const char* format;
        const char* sablona;
        const char* titulek;
        int obrazek;
        intptr_t data;
        bool jenVytapeni;
    };
    const Tabulka tabulky[] = {
        {"%s_a%03d.dbf", "_zu_stru.Cz.dbf", "Legenda zařízení", 13, DATA_LEGENDA_ZARIZENI, false},
        {"%s_p%03d.dbf", "_pu_stru.Cz.dbf", "Legenda potrubí", 12, DATA_TABULKA_PROJEKTU, false},
        {"%s_m%03d.dbf", "_mi_stru.Cz.dbf", "Seznam místností", 21, DATA_TABULKA_PROJEKTU, true},
        {"%s_t%03d.dbf", "_te_stru.dbf", "Seznam těles a stoupaček", 21, DATA_TABULKA_PROJEKTU, true},
        {"%s_n%03d.dbf", "_na_stru.Cz.dbf", "Seznam napojovaných míst (okruhů)", 21, DATA_TABULKA_PROJEKTU, true},
    };
    const CString slozka = SlozkaTabulekAkce(kod);
    if (slozka.IsEmpty())
        return;
    for (const Tabulka& t : tabulky) {
        // The last three tables belong only to projects whose DRUH is 1.
        if (t.jenVytapeni && profese != 1)
            continue;
        CString nazev;
        nazev.Format(t.format, (LPCTSTR)kod, cislo);
        const CString cesta = PathJoin(slozka, nazev);
        // An existing table is left untouched, and just a missing one is copied from its template.
        // If the copy fails, the item is still added, with picture 6.
        if (!FileExists(cesta) && !KopirujSablonu(t.sablona, cesta)) {
            CString text;
            text.Format("Chyba při kopírování %s do %s !", (LPCTSTR)CestaSablony(t.sablona), (LPCTSTR)cesta);
            ShowError(text, MB_ICONSTOP);
        }
        const int obrazek = FileExists(cesta) ? t.obrazek : 6;
        // The data is a marker and not a record, so the item is never freed as text nor written to
        // the document list. TVI_LAST keeps the order of the array.
        m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, nazev + "  " + t.titulek, obrazek,
                          obrazek, 0, 0, (LPARAM)t.data, hProjekt, TVI_LAST);
    }
}

// Codes are compared without regard to case. On a collision pouzity gets the code as the existing
// job spells it, for the message; otherwise it is left unchanged.
bool CWVqd14View::JeVolnyKod(const CString& kod, CString& pouzity) const
{
    for (HTREEITEM h = m_tree.GetChildItem(m_hAkce); h; h = m_tree.GetNextSiblingItem(h)) {
        const CString k = PrvniSlovo(m_tree.GetItemText(h));
        if (k.CompareNoCase(kod) == 0) {
            pouzity = k;
            return false;
        }
    }
    return true;
}
