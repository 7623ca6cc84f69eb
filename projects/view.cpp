#include "projects/view.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/base/encoding.h"
#include "platform/base/paths.h"
#include "projects/dialogs.h"
#include "projects/doc.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"

namespace fs = std::filesystem;

IMPLEMENT_DYNCREATE(CWVqd14View, CView)

BEGIN_MESSAGE_MAP(CWVqd14View, CView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_NOTIFY(TVN_ITEMEXPANDING, IDC_STROM, OnItemExpanding)
    ON_NOTIFY(NM_RCLICK, IDC_STROM, OnRClickStrom)
    ON_COMMAND(ID_NOVA_AKCE, OnNovaAkce)
    ON_COMMAND(ID_NOVY_PROJEKT, OnNovyProjekt)
    ON_COMMAND(ID_NOVY_VYKRES, OnNovyVykres)
    ON_COMMAND(ID_NOVA_ZPRAVA, OnNovaZprava)
    ON_COMMAND(ID_NOVY_ROZPOCET, OnNovyRozpocet)
    ON_COMMAND(ID_UPRAVIT, OnUpravit)
    ON_COMMAND(ID_FILE_OPEN, OnUpravit)
    ON_COMMAND(ID_VLASTNOSTI, OnUpravit)
    ON_COMMAND(ID_EDIT_COPY, OnKopirovat)
    ON_COMMAND(ID_KONTEXT_KOPIROVAT, OnKopirovat)
    ON_COMMAND(ID_EDIT_CUT, OnVyjmout)
    ON_COMMAND(ID_KONTEXT_VYJMOUT, OnVyjmout)
    ON_COMMAND(ID_EDIT_PASTE, OnVlozit)
    ON_COMMAND(ID_KONTEXT_VLOZIT, OnVlozit)
    ON_COMMAND(ID_KONTEXT_NOVY, OnKontextNovy)
    ON_UPDATE_COMMAND_UI(ID_NOVY_PROJEKT, OnUpdateNovyProjekt)
    ON_UPDATE_COMMAND_UI(ID_NOVY_VYKRES, OnUpdateNovyDokument)
    ON_UPDATE_COMMAND_UI(ID_NOVA_ZPRAVA, OnUpdateNovyDokument)
    ON_UPDATE_COMMAND_UI(ID_NOVY_ROZPOCET, OnUpdateNovyDokument)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateKopirovat)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateKopirovat)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateVlozit)
    ON_COMMAND(ID_OTEVRIT, OnOtevrit)
    ON_COMMAND(ID_OTEVRIT_DOKUMENT, OnOtevritDokument)
    ON_NOTIFY(NM_DBLCLK, IDC_STROM, OnDblclkStrom)
    ON_UPDATE_COMMAND_UI(ID_OTEVRIT, OnUpdateOtevrit)
    ON_COMMAND(ID_ARCHIVOVAT, OnArchivovat)
    ON_COMMAND(ID_PRESUNOUT_DO_ARCHIVU, OnPresunoutDoArchivu)
    ON_COMMAND(ID_PRESUNOUT_Z_ARCHIVU, OnPresunoutZArchivu)
    ON_UPDATE_COMMAND_UI(ID_ARCHIVOVAT, OnUpdateArchivovat)
END_MESSAGE_MAP()

namespace {

bool JeZaznam(DWORD_PTR data)
{
    const intptr_t d = (intptr_t)data;
    return d != 0 && d != DATA_LEGENDA_ZARIZENI && d != DATA_TABULKA_PROJEKTU && d != DATA_SYSTEM;
}

const char* Zaznam(const CTreeCtrl& strom, HTREEITEM h)
{
    const DWORD_PTR d = strom.GetItemData(h);
    return JeZaznam(d) ? reinterpret_cast<const char*>(d) : nullptr;
}

CString PridejPoznamku(CString popis, const CString& poznamka)
{
    if (BezMezer(poznamka).GetLength() > 1)
        popis += " - " + BezMezer(poznamka);
    return popis;
}

// Files directly in a folder (no sub-folders), by their names as on disk.
std::vector<CString> SouboryVeSlozce(const CString& slozka)
{
    std::vector<CString> vysledek;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(Cp1250ToUtf8((LPCTSTR)slozka), ec)) {
        if (e.is_regular_file(ec) || e.is_symlink(ec))
            vysledek.push_back(CString(Utf8ToCp1250(e.path().filename().string()).c_str()));
    }
    return vysledek;
}

void SmazSoubor(const CString& slozka, const CString& nazev)
{
    const CString cesta = PathJoin(slozka, nazev);
    if (JePodSlozkou(cesta, slozka))
        ::DeleteFile(cesta);
}

// Every file of a job's folder, then the folder, only when the folder lies
// below its base folder.
void SmazSlozkuAkce(const CString& slozka, const char* zaklad)
{
    if (slozka.IsEmpty() || !JePodSlozkou(slozka, zaklad))
        return;
    for (const CString& nazev : SouboryVeSlozce(slozka))
        SmazSoubor(slozka, nazev);
    ::RemoveDirectory(slozka);
}

int KopirujSablonu(const char* sablona, const CString& cil)
{
    return ::CopyFile(CestaSablony(sablona), cil, FALSE) ? 1 : 0;
}

// The label of the document in the document layout, for a job code; `soubor`
// gets the document file and `pripona` its kind's extension, both empty for a
// kind missing from the kind table.
CString PopisDokumentu(const CString& kod, CString& soubor, CString& pripona)
{
    const CString zaklad = MakeDocumentFileName(kod, PrvniSlovo(Hodnota(DocumentLayout, "VYKRES_C")));
    CString popis;
    soubor.Empty();
    pripona.Empty();
    if (FindDrawingKind(std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR")))) {
        pripona = Hodnota(KindLayout, "EXT");
        popis.Format("%s.%s  %s", (LPCTSTR)zaklad, (LPCTSTR)pripona, (LPCTSTR)Hodnota(DocumentLayout, "NAZEV"));
        soubor = PathJoin(SlozkaDokumentuAkce(kod), zaklad + "." + pripona);
    } else {
        popis.Format("%s  %s", (LPCTSTR)zaklad, (LPCTSTR)Hodnota(DocumentLayout, "NAZEV"));
    }
    return PridejPoznamku(popis, Hodnota(DocumentLayout, "POZNAMKA"));
}

}  // namespace

CString PopisAkce()
{
    CString popis;
    popis.Format("%s  %s %s", (LPCTSTR)NormalizeJobCode(PrvniSlovo(Hodnota(JobLayout, "KOD"))),
                 (LPCTSTR)Hodnota(JobLayout, "NAZEV_1"), (LPCTSTR)Hodnota(JobLayout, "NAZEV_2"));
    return popis;
}

CString PopisProjektu()
{
    CString popis;
    popis.Format("%2d) %s %s", std::atoi(Hodnota(ProjectLayout, "CISLO")), (LPCTSTR)Hodnota(ProjectLayout, "NAZEV_1"),
                 (LPCTSTR)Hodnota(ProjectLayout, "NAZEV_2"));
    return PridejPoznamku(popis, Hodnota(ProjectLayout, "POZNAMKA"));
}

CWVqd14View::CWVqd14View() = default;

CWVqd14View::~CWVqd14View() = default;

int CWVqd14View::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    CRect r;
    GetClientRect(&r);
    if (!m_tree.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | TVS_HASBUTTONS | TVS_HASLINES |
                           TVS_LINESATROOT,
                       r, this, IDC_STROM))
        return -1;
    m_obrazky.Create(16, 16, ILC_COLOR24 | ILC_MASK, 23, 0);
    for (int i = 0; i < 23; ++i) {
        CBitmap obrazek;
        obrazek.LoadBitmap(IDB_STROM_PRVNI + i);
        m_obrazky.Add(&obrazek, RGB(255, 0, 255));
    }
    m_tree.SetImageList(&m_obrazky, TVSIL_NORMAL);
    return 0;
}

// The record texts go with the tree also when the frame is destroyed without being closed.
void CWVqd14View::OnDestroy()
{
    FreeItemData();
    CView::OnDestroy();
}

void CWVqd14View::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_tree.m_hWnd)
        m_tree.MoveWindow(0, 0, cx, cy);
}

void CWVqd14View::OnDraw(CDC*) {}
BOOL CWVqd14View::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CWVqd14View::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CWVqd14View::OnEndPrinting(CDC*, CPrintInfo*) {}

void CWVqd14View::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (m_tree.GetCount() == 0)
        NaplnStrom();
}

void CWVqd14View::NastavData(HTREEITEM h, const std::string& zaznam)
{
    if (const char* stary = Zaznam(m_tree, h))
        std::free(const_cast<char*>(stary));
    m_tree.SetItemData(h, (DWORD_PTR)strdup(zaznam.c_str()));
}

// Frees the record texts of the items and of everything below them.
void CWVqd14View::UvolniZaznamy(std::vector<HTREEITEM> zasobnik)
{
    while (!zasobnik.empty()) {
        HTREEITEM p = zasobnik.back();
        zasobnik.pop_back();
        if (const char* z = Zaznam(m_tree, p)) {
            std::free(const_cast<char*>(z));
            m_tree.SetItemData(p, 0);
        }
        if (p == m_hNovyDokument)
            m_hNovyDokument = nullptr;
        for (HTREEITEM c = m_tree.GetChildItem(p); c; c = m_tree.GetNextSiblingItem(c))
            zasobnik.push_back(c);
    }
}

void CWVqd14View::OdeberPolozku(HTREEITEM h)
{
    UvolniZaznamy({h});
    m_tree.DeleteItem(h);
}

void CWVqd14View::FreeItemData()
{
    std::vector<HTREEITEM> koreny;
    for (HTREEITEM r = m_tree.GetRootItem(); r; r = m_tree.GetNextSiblingItem(r))
        koreny.push_back(r);
    UvolniZaznamy(std::move(koreny));
}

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
    const CString popis = m_tree.GetItemText(koren);
    if (popis == "Databáze systému")
        return -1;
    if (popis == "Prototypové legendy")
        return -2;
    return 0;
}

HTREEITEM CWVqd14View::RodicovskaAkce(HTREEITEM h) const
{
    while (h && GetTreeLevel(h) > 2)
        h = m_tree.GetParentItem(h);
    return h && GetTreeLevel(h) == 2 ? h : nullptr;
}

CString CWVqd14View::KodAkce(HTREEITEM hAkce) const
{
    return NormalizeJobCode(PrvniSlovo(m_tree.GetItemText(hAkce)));
}

int CWVqd14View::CisloProjektu(HTREEITEM hProjekt) const
{
    return std::atoi(m_tree.GetItemText(hProjekt));
}

int CWVqd14View::ObrazekSouboru(const CString& cesta, const CString& pripona, int chybi) const
{
    if (!FileExists(cesta))
        return chybi;
    if (pripona.CompareNoCase("Doc") == 0)
        return 7;
    if (pripona.CompareNoCase("Dbf") == 0)
        return 8;
    if (pripona.CompareNoCase("Dwg") == 0)
        return 9;
    return 2;
}

void CWVqd14View::NaplnStrom()
{
    m_skryteAkce.clear();
    if (!ReadTableHeader(CestaSablony("_project.dbf"), 1) || !Pole.KOD) {
        ShowError("Chybná struktura seznamu akcí !");
        return;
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
            m_skryteAkce.push_back(z);
            odmitnute += "\n  " + kod;
            continue;
        }
        HTREEITEM h = m_tree.InsertItem(PopisAkce(), 0, 0, m_hAkce, TVI_SORT);
        m_tree.SetItemData(h, (DWORD_PTR)strdup(z.c_str()));
        if (FileExists(CestaSeznamuProjektu(normalni)) && FileExists(CestaSeznamuDokumentu(normalni)))
            m_tree.InsertItem("Seznam projektů", 1, 1, h, TVI_SORT);
    }
    if (!odmitnute.IsEmpty())
        ShowError("Akce s těmito kódy nejsou zobrazeny, kód akce smí obsahovat jen písmena, číslice, '_' a '-':" +
                  odmitnute);
    m_tree.Expand(m_hAkce, TVE_EXPAND);

    HTREEITEM hDatabaze = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                            "Databáze systému", 4, 4, 0, 0, DATA_SYSTEM, TVI_ROOT, TVI_LAST);
    CString cesta;
    cesta.Format("%s/%.1sqd_data.%s.dbf", Nastaveni.PathData, Nastaveni.Profese, (LPCTSTR)Nastaveni.JazykovaVerze);
    UlozenyLayout seznamDatabazi{};
    std::vector<std::string> databaze;
    bool precteno = false;
    if (FileExists(cesta) && ReadTableHeader(cesta, 1)) {
        seznamDatabazi.d = dbf_a;
        precteno = NactiZaznamyVLayoutu(cesta, seznamDatabazi, databaze) == 1;
    }
    if (precteno) {
        HTREEITEM skupina = hDatabaze;
        for (const std::string& z : databaze) {
            SplitRecord(seznamDatabazi, z.c_str());
            const int druh = std::atoi(Hodnota(seznamDatabazi, "CISLO"));
            const CString soubor = Hodnota(seznamDatabazi, "SOUBOR");
            CString popis;
            const CString tabulka = PathJoin(Nastaveni.PathData, soubor + ".dbf");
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
        return;
    }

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
        nazev.Format(l.soubor, (LPCTSTR)Nastaveni.JazykovaVerze);
        const int obrazek = FileExists(CestaSablony(nazev)) ? l.obrazek : 6;
        m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, l.popis, obrazek, obrazek, 0, 0,
                          DATA_SYSTEM, hLegendy, TVI_LAST);
    }
}

void CWVqd14View::OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    if (nm->action == TVE_EXPAND && GetTreeLevel(nm->itemNew.hItem) == 2)
        NactiAkci(nm->itemNew.hItem);
}

void CWVqd14View::RozbalPolozku(HTREEITEM h)
{
    if (!h)
        return;
    if (GetTreeLevel(h) == 2)
        NactiAkci(h);
    m_tree.Expand(h, TVE_EXPAND);
}

void CWVqd14View::NactiAkci(HTREEITEM hAkce)
{
    HTREEITEM prvni = m_tree.GetChildItem(hAkce);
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
        for (const std::string& d : dokumenty) {
            SplitDocumentRecord(d.c_str());
            if (std::atoi(Hodnota(DocumentLayout, "PROJEKT")) != n)
                continue;
            CString vykres = Hodnota(DocumentLayout, "VYKRES_C");
            const int cislo = std::atoi(Hodnota(DocumentLayout, "CISLO"));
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
            NastavData(h, FormatDocumentRecord());
        }
    }
    if (!odmitnute.IsEmpty())
        ShowError("Výkresy s těmito čísly nejsou zobrazeny, číslo výkresu smí obsahovat jen písmena, číslice, "
                  "'_' a '-':" +
                  odmitnute);
}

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
        if (t.jenVytapeni && profese != 1)
            continue;
        CString nazev;
        nazev.Format(t.format, (LPCTSTR)kod, cislo);
        const CString cesta = PathJoin(slozka, nazev);
        if (!FileExists(cesta) && !KopirujSablonu(t.sablona, cesta)) {
            CString text;
            text.Format("Chyba při kopírování %s do %s !", (LPCTSTR)CestaSablony(t.sablona), (LPCTSTR)cesta);
            ShowError(text, MB_ICONSTOP);
        }
        const int obrazek = FileExists(cesta) ? t.obrazek : 6;
        m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, nazev + "  " + t.titulek, obrazek,
                          obrazek, 0, 0, (LPARAM)t.data, hProjekt, TVI_LAST);
    }
}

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

// ---- writing the store

int CWVqd14View::WriteJobTable(const char* cesta)
{
    RestoreJobLayout();
    std::vector<std::string> zaznamy;
    for (HTREEITEM h = m_tree.GetChildItem(m_hAkce); h; h = m_tree.GetNextSiblingItem(h)) {
        if (const char* z = Zaznam(m_tree, h))
            zaznamy.emplace_back(z);
    }
    zaznamy.insert(zaznamy.end(), m_skryteAkce.begin(), m_skryteAkce.end());
    return ZapisTabulku(cesta, JobLayout, zaznamy);
}

int CWVqd14View::WriteProjectTable(const char* cesta, HTREEITEM hAkce)
{
    RestoreProjectLayout();
    std::vector<std::string> zaznamy;
    for (HTREEITEM h = m_tree.GetChildItem(hAkce); h; h = m_tree.GetNextSiblingItem(h)) {
        if (const char* z = Zaznam(m_tree, h))
            zaznamy.emplace_back(z);
    }
    return ZapisTabulku(cesta, ProjectLayout, zaznamy);
}

int CWVqd14View::WriteDocumentTable(const char* cesta, int cisloProjektu, HTREEITEM hProjekt)
{
    std::vector<std::string> vsechny;
    UlozenyLayout cteni = DocumentLayout;
    if (!NactiZaznamyVLayoutu(cesta, cteni, vsechny))
        return 0;
    std::vector<std::string> zaznamy;
    for (const std::string& z : vsechny) {
        SplitRecord(cteni, z.c_str());
        // Rows the tree does not show (a code that cannot name a file) stay.
        const CString vykres = Hodnota(cteni, "VYKRES_C");
        const bool skryty = !vykres.IsEmpty() && !JeBezpecnyKod(vykres);
        if (std::atoi(Hodnota(cteni, "PROJEKT")) != cisloProjektu || skryty)
            zaznamy.push_back(z);
    }
    if (hProjekt) {
        for (HTREEITEM h = m_tree.GetChildItem(hProjekt); h; h = m_tree.GetNextSiblingItem(h)) {
            if (const char* z = Zaznam(m_tree, h))
                zaznamy.emplace_back(z);
        }
    }
    RestoreDocumentLayout();
    return ZapisTabulku(cesta, DocumentLayout, zaznamy);
}

// ---- new objects

int CWVqd14View::NewJob()
{
    RozbalPolozku(m_tree.GetSelectedItem());
    if (RezimDialogu != REZIM_VYPLNENY)
        VyprazdniHodnoty(JobLayout);
    CString kod;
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
        RezimDialogu = REZIM_VYPLNENY;
    }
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
    HTREEITEM h = m_tree.InsertItem(PopisAkce(), 0, 0, m_hAkce, TVI_SORT);
    NastavData(h, FormatJobRecord());
    if (FileExists(projekty) && FileExists(dokumenty))
        m_tree.InsertItem("Seznam projektů", 1, 1, h, TVI_SORT);
    m_tree.SelectItem(h);
    WriteJobTable(CestaSeznamuAkci());
    return 1;
}

void CWVqd14View::NewProject()
{
    HTREEITEM hAkce = m_tree.GetSelectedItem();
    if (GetTreeLevel(hAkce) != 2)
        return;
    // Reading the job's tables goes through the project layout: the values to start from stay.
    const UlozenyLayout zadane = ProjectLayout;
    RozbalPolozku(hAkce);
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
        m_tree.InsertItem("Seznam projektů", 1, 1, hAkce, TVI_SORT);
        Invalidate();
        return;
    }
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
        WriteProjectTable(seznam, hAkce);
        AddProjectLists(kod, n, h, std::atoi(Hodnota(ProjectLayout, "DRUH")));
        Invalidate();
        return;
    }
}

HTREEITEM CWVqd14View::NewDocument(int obrazekExistuje, int obrazekChybi)
{
    HTREEITEM hProjekt = m_tree.GetSelectedItem();
    if (GetTreeLevel(hProjekt) == 4)
        hProjekt = m_tree.GetParentItem(hProjekt);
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
        UlozenyLayout cteni = DocumentLayout;
        if (!NactiZaznamyVLayoutu(seznam, cteni, zaznamy))
            return nullptr;
        bool pouzit = false;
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
    NastavPole(DocumentLayout, "PROJEKT", projekt);
    const std::string zaznam = FormatDocumentRecord();
    CString soubor, pripona;
    const CString popis = PopisDokumentu(kod, soubor, pripona);
    const int obrazek = !soubor.IsEmpty() && FileExists(soubor) ? obrazekExistuje : obrazekChybi;
    HTREEITEM h = m_tree.InsertItem(popis, obrazek, obrazek, hProjekt, TVI_SORT);
    NastavData(h, zaznam);
    WriteDocumentTable(seznam, n, hProjekt);
    m_hNovyDokument = h;
    return h;
}

// ---- changes

void CWVqd14View::ModifySelectedObject()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    const int uroven = GetTreeLevel(h);
    const char* zaznam = h ? Zaznam(m_tree, h) : nullptr;
    if (!zaznam)
        return;
    RezimDialogu = REZIM_VYPLNENY;
    if (uroven == 2) {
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
    } else if (uroven == 3) {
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
    } else if (uroven == 4) {
        HTREEITEM hProjekt = m_tree.GetParentItem(h);
        HTREEITEM hAkce = m_tree.GetParentItem(hProjekt);
        const CString kod = KodAkce(hAkce);
        const CString slozka = SlozkaDokumentuAkce(kod);
        SplitDocumentRecord(zaznam);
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
        const int obrazek = soubor.IsEmpty() ? 6 : ObrazekSouboru(soubor, pripona, 6);
        m_tree.SetItemImage(h, obrazek, obrazek);
        m_tree.SetItemText(h, popis);
        NastavData(h, FormatDocumentRecord());
        WriteDocumentTable(CestaSeznamuDokumentu(kod), CisloProjektu(hProjekt), hProjekt);
    }
}

int CWVqd14View::DeleteSelectedObject()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    const int uroven = GetTreeLevel(h);
    if (uroven < 2 || uroven > 4)
        return 0;
    if (uroven == 2) {
        if (!AskYesNo("Opravdu zrušit zakázku ?"))
            return 0;
        m_nClipKind = uroven;
        const CString kod = KodAkce(h);
        OdeberPolozku(h);
        if (AskYesNo("Smazat všechny související soubory a výkresy ?") && JeBezpecnyKod(kod)) {
            SmazSlozkuAkce(SlozkaDokumentuAkce(kod), Nastaveni.PathWorking);
            SmazSlozkuAkce(SlozkaTabulekAkce(kod), Nastaveni.PathProject);
        }
        return WriteJobTable(CestaSeznamuAkci());
    }
    if (uroven == 3) {
        const int n = CisloProjektu(h);
        if (n <= 0)
            return 0;
        if (!AskYesNo("Opravdu zrušit projekt ?"))
            return 0;
        m_nClipKind = uroven;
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
                    if (std::atoi(Hodnota(cteni, "PROJEKT")) != n || !JeBezpecnyKod(vykres))
                        continue;
                    const CString zaklad = MakeDocumentFileName(kod, vykres) + ".";
                    for (const CString& nazev : soubory) {
                        if (nazev.GetLength() > zaklad.GetLength() && nazev.Left(zaklad.GetLength()) == zaklad)
                            SmazSoubor(dokumenty, nazev);
                    }
                }
            }
        }
        return WriteDocumentTable(seznam, n, nullptr);
    }
    if (!AskYesNo("Opravdu zrušit výkres nebo databázi ?"))
        return 0;
    m_nClipKind = uroven;
    HTREEITEM hProjekt = m_tree.GetParentItem(h);
    HTREEITEM hAkce = m_tree.GetParentItem(hProjekt);
    const CString kod = KodAkce(hAkce);
    const bool dokument = Zaznam(m_tree, h) != nullptr;
    const CString soubor = PrvniSlovo(m_tree.GetItemText(h));
    OdeberPolozku(h);
    const CString slozka = SlozkaDokumentuAkce(kod);
    const CString cesta = PathJoin(slozka, soubor);
    if (JeBezpecnyKod(kod) && JePodSlozkou(cesta, slozka) && FileExists(cesta) && AskYesNo("Smazat i soubor ?")) {
        SmazSoubor(slozka, soubor);
        const int tecka = soubor.ReverseFind('.');
        const CString zaklad = tecka > 0 ? soubor.Left(tecka) : soubor;
        SmazSoubor(slozka, zaklad + ".had");
        SmazSoubor(slozka, zaklad + ".out");
    }
    if (!dokument)
        return 1;
    return WriteDocumentTable(CestaSeznamuDokumentu(kod), CisloProjektu(hProjekt), hProjekt);
}

// ---- object clipboard

void CWVqd14View::CopyToClipboardFile()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    const int uroven = GetTreeLevel(h);
    if (uroven < 2 || uroven > 4)
        return;
    m_strClipLabel = m_tree.GetItemText(h);
    m_nClipKind = uroven;
    const DWORD_PTR data = m_tree.GetItemData(h);
    if (const char* z = Zaznam(m_tree, h))
        m_strClipRecord = z;
    else
        m_strClipRecord.Format("%d", (int)(intptr_t)data);
    const CString schranka = PathJoin(Nastaveni.PathTmp, "ClipFile.tmp");
    const CString nazev = PrvniSlovo(m_strClipLabel);
    if (nazev.IsEmpty())
        return;
    const bool tabulka = uroven == 4 && !JeZaznam(data);
    const char* zaklad = tabulka ? Nastaveni.PathProject : Nastaveni.PathWorking;
    CString cesta;
    cesta.Format("%s/%3.3s/%s", zaklad, (LPCTSTR)nazev, (LPCTSTR)nazev);
    if (!JePodSlozkou(cesta, zaklad) || !::CopyFile(cesta, schranka, FALSE))
        ::DeleteFile(schranka);
}

void CWVqd14View::PasteFromClipboardFile()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    const int uroven = GetTreeLevel(h);
    if (uroven == 1 && m_nClipKind == 2) {
        RezimDialogu = REZIM_VYPLNENY;
        SplitJobRecord(m_strClipRecord);
        NewJob();
    } else if (uroven == 2 && m_nClipKind == 3) {
        RezimDialogu = REZIM_VYPLNENY;
        RozbalPolozku(h);
        SplitProjectRecord(m_strClipRecord);
        NewProject();
    } else if (uroven == 3 && m_nClipKind == 4 && CisloProjektu(h) > 0) {
        const CString kod = KodAkce(m_tree.GetParentItem(h));
        const CString schranka = PathJoin(Nastaveni.PathTmp, "ClipFile.tmp");
        const CString nazev = PrvniSlovo(m_strClipLabel);
        auto prepsat = [](const CString& cil) {
            if (!FileExists(cil))
                return true;
            CString otazka;
            otazka.Format("Soubor %s již existuje,\nopravdu jej přepsat ?", (LPCTSTR)cil);
            return AskYesNo(otazka) == 1;
        };
        if (m_strClipRecord.Left(1) == "-") {
            CString soubor;
            soubor.Format("%3.3s%2.2s%03d%s", (LPCTSTR)kod, nazev.GetLength() > 3 ? (LPCTSTR)nazev.Mid(3) : "",
                          CisloProjektu(h), ".dbf");
            const CString cil = PathJoin(SlozkaTabulekAkce(kod), soubor);
            if (!JeBezpecnyKod(kod) || !FileExists(schranka) || !prepsat(cil))
                return;
            ::CopyFile(schranka, cil, FALSE);
            return;
        }
        SplitDocumentRecord(m_strClipRecord);
        if (!FindDrawingKind(std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR"))))
            return;
        const CString pripona = Hodnota(KindLayout, "EXT");
        int obrazek = 0;
        if (pripona.CompareNoCase("Doc") == 0)
            obrazek = 7;
        else if (pripona.CompareNoCase("Dbf") == 0)
            obrazek = 8;
        else if (pripona.CompareNoCase("Dwg") == 0)
            obrazek = 9;
        if (!obrazek)
            return;
        RezimDialogu = REZIM_VYPLNENY;
        HTREEITEM novy = NewDocument(obrazek, 6);
        if (!novy)
            return;
        const CString cil = PathJoin(SlozkaDokumentuAkce(kod), PrvniSlovo(m_tree.GetItemText(novy)));
        if (FileExists(schranka) && prepsat(cil))
            ::CopyFile(schranka, cil, FALSE);
        const int obr = FileExists(cil) ? obrazek : 6;
        m_tree.SetItemImage(novy, obr, obr);
    }
}

// ---- commands

void CWVqd14View::OnNovaAkce()
{
    RezimDialogu = REZIM_NOVY;
    NewJob();
}

void CWVqd14View::OnNovyProjekt()
{
    RezimDialogu = REZIM_NOVY;
    NewProject();
}

void CWVqd14View::OnNovyVykres()
{
    RezimDialogu = REZIM_NOVY;
    NewDocument(9, 6);
}

void CWVqd14View::OnNovaZprava()
{
    RezimDialogu = REZIM_ZPRAVA;
    NewDocument(7, 6);
}

void CWVqd14View::OnNovyRozpocet()
{
    RezimDialogu = REZIM_ROZPOCET;
    NewDocument(8, 6);
}

void CWVqd14View::OnUpravit()
{
    ModifySelectedObject();
}

void CWVqd14View::OnKopirovat()
{
    CopyToClipboardFile();
}

void CWVqd14View::OnVyjmout()
{
    CopyToClipboardFile();
    DeleteSelectedObject();
}

void CWVqd14View::OnVlozit()
{
    PasteFromClipboardFile();
}

void CWVqd14View::OnKontextNovy()
{
    RezimDialogu = REZIM_NOVY;
    switch (GetTreeLevel(m_tree.GetSelectedItem())) {
    case 1: NewJob(); break;
    case 2: NewProject(); break;
    case 3: NewDocument(9, 6); break;
    default: break;
    }
}

void CWVqd14View::OnUpdateNovyProjekt(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetTreeLevel(m_tree.GetSelectedItem()) == 2);
}

void CWVqd14View::OnUpdateNovyDokument(CCmdUI* pCmdUI)
{
    const int u = GetTreeLevel(m_tree.GetSelectedItem());
    pCmdUI->Enable(u == 3 || u == 4);
}

void CWVqd14View::OnUpdateKopirovat(CCmdUI* pCmdUI)
{
    const int u = GetTreeLevel(m_tree.GetSelectedItem());
    pCmdUI->Enable(u >= 2 && u <= 4);
}

void CWVqd14View::OnUpdateVlozit(CCmdUI* pCmdUI)
{
    const int u = GetTreeLevel(m_tree.GetSelectedItem());
    pCmdUI->Enable((u == 1 && m_nClipKind == 2) || (u == 2 && m_nClipKind == 3) || (u == 3 && m_nClipKind == 4));
}

void CWVqd14View::OnRClickStrom(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    m_tree.SelectItem(h);
    const int u = GetTreeLevel(h);
    if (u <= 0)
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    CString novy = "Nový", vyjmout = "Vyjmout";
    bool kopirovat = true, vyjmoutOk = true, vlozit = true, novyOk = true, vlastnosti = true, archivovat = true,
         doArchivu = true, zArchivu = true;
    const CString kod = u >= 2 ? KodAkce(RodicovskaAkce(h)) : CString();
    CString archiv;
    if (u >= 2 && JeBezpecnyKod(kod)) {
        archiv = PathJoin(Nastaveni.PathArchiv, kod);
        if (Nastaveni.ArProfese == 1)
            archiv = PathJoin(archiv, CString(Nastaveni.Profese).Left(1));
    }
    switch (u) {
    case 1:
        novy = "Nová akce";
        kopirovat = vyjmoutOk = vlastnosti = archivovat = doArchivu = zArchivu = false;
        vlozit = m_nClipKind == 2;
        break;
    case 2: {
        vyjmout = "Smazat akci";
        novy = "Nový projekt (část akce)";
        zArchivu = !archiv.IsEmpty() && !SouboryVeSlozce(archiv).empty();
        const bool soubory = JeBezpecnyKod(kod) && (!SouboryVeSlozce(SlozkaTabulekAkce(kod)).empty() ||
                                                     !SouboryVeSlozce(SlozkaDokumentuAkce(kod)).empty());
        archivovat = doArchivu = soubory;
        vlozit = m_nClipKind == 3;
        break;
    }
    case 3:
        vyjmout = "Smazat projekt";
        novy = "Nový výkres";
        archivovat = doArchivu = zArchivu = false;
        vlozit = m_nClipKind == 4;
        break;
    default: {
        novyOk = vlozit = false;
        const bool tabulka = !JeZaznam(m_tree.GetItemData(h));
        vlastnosti = !tabulka;
        const CString nazev = PrvniSlovo(m_tree.GetItemText(h));
        CString cesta;
        cesta.Format("%s/%3.3s/%s", tabulka ? Nastaveni.PathProject : Nastaveni.PathWorking, (LPCTSTR)nazev,
                     (LPCTSTR)nazev);
        if (!FileExists(cesta))
            archivovat = doArchivu = false;
        zArchivu = !archiv.IsEmpty() && FileExists(PathJoin(archiv, nazev));
        break;
    }
    }
    auto pridej = [&menu](UINT id, const char* text, bool zapnuto) {
        menu.AppendMenu(MF_STRING | (zapnuto ? MF_ENABLED : MF_GRAYED), id, text);
    };
    pridej(ID_KONTEXT_KOPIROVAT, "Kopírovat", kopirovat);
    pridej(ID_KONTEXT_VYJMOUT, vyjmout, vyjmoutOk);
    pridej(ID_KONTEXT_VLOZIT, "Vložit", vlozit);
    menu.AppendMenu(MF_SEPARATOR);
    pridej(ID_KONTEXT_NOVY, novy, novyOk);
    pridej(ID_VLASTNOSTI, "Vlastnosti", vlastnosti);
    menu.AppendMenu(MF_SEPARATOR);
    pridej(ID_ARCHIVOVAT, "Archivovat", archivovat);
    pridej(ID_PRESUNOUT_DO_ARCHIVU, "Přesunout do archivu", doArchivu);
    pridej(ID_PRESUNOUT_Z_ARCHIVU, "Přesunou z archivu", zArchivu);
    CRect r;
    m_tree.GetItemRect(h, &r, TRUE);
    CRect okno;
    m_tree.GetWindowRect(&okno);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, okno.left + r.right, okno.top + r.bottom, this);
}
