// The project manager's view: its tree window and the dispatch of its commands
// to the tree, the object commands and the clipboard.
#include "projects/view.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/encoding.h"
#include "platform/base/paths.h"
#include "projects/dialogs.h"
#include "projects/doc.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"
#include "projects/view_p.h"

// Shows the project tree as a child window filling the view, and turns menu commands and tree
// notifications into operations on the selected item. The handlers that create objects first store
// the dialog mode in the shared RezimDialogu, then call the object method, so the mode must be set
// before the call. What is enabled follows from the level given by GetTreeLevel and, for pasting,
// from m_nClipKind, which the last copy set. The context menu works out its own states and also
// looks at the files on disk.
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

using namespace domitek;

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
    // The bitmaps have consecutive ids, so a picture's index in the list is its offset from
    // IDB_STROM_PRVNI: index 9 is IDB_STROM_PRVNI + 9. Magenta pixels become transparent.
    for (int i = 0; i < 23; ++i) {
        CBitmap obrazek;
        obrazek.LoadBitmap(IDB_STROM_PRVNI + i);
        m_obrazky.Add(&obrazek, RGB(255, 0, 255));
    }
    // The tree does not own the list, which is why it is a member that lives as long as the view.
    m_tree.SetImageList(&m_obrazky, TVSIL_NORMAL);
    return 0;
}

// The record texts go with the tree also when the frame is destroyed without being closed.
void CWVqd14View::OnDestroy()
{
    // A parent gets WM_DESTROY before its children, so the tree still has its items here and their
    // records can be reached.
    FreeItemData();
    CView::OnDestroy();
}

void CWVqd14View::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A size message can arrive before OnCreate has made the tree.
    if (m_tree.m_hWnd)
        m_tree.MoveWindow(0, 0, cx, cy);
}

// Nothing to paint, as the tree covers the whole client area.
void CWVqd14View::OnDraw(CDC*) {}
BOOL CWVqd14View::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }
void CWVqd14View::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CWVqd14View::OnEndPrinting(CDC*, CPrintInfo*) {}

void CWVqd14View::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The framework may call this again for the same view; a filled tree is left alone so that its
    // items are not doubled.
    if (m_tree.GetCount() == 0)
        NaplnStrom();
}

// ---- commands

void CWVqd14View::OnNovaAkce()
{
    // Set on each command, since an earlier paste or report leaves its own mode behind.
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
    // The two numbers are indexes into the tree's pictures: 9 if the drawing's file exists, 6 if
    // it is missing. Reports and budgets differ in the first and share the 6.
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
    // Copying comes first, because it reads the label, record and file of the item that is then
    // deleted.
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
    // The new object is one level below the selected one: a job under the root, a project under a
    // job, a drawing under a project. Elsewhere the command does nothing.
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
    // A selected document also allows a new one, not just the project above it.
    pCmdUI->Enable(u == 3 || u == 4);
}

void CWVqd14View::OnUpdateKopirovat(CCmdUI* pCmdUI)
{
    const int u = GetTreeLevel(m_tree.GetSelectedItem());
    // The same range that CopyToClipboardFile accepts; roots and the system and legend branches
    // fall outside it.
    pCmdUI->Enable(u >= 2 && u <= 4);
}

void CWVqd14View::OnUpdateVlozit(CCmdUI* pCmdUI)
{
    const int u = GetTreeLevel(m_tree.GetSelectedItem());
    // m_nClipKind is the level of the copied item, so it fits only one level higher: a job (2) on
    // the root (1). Its initial 0 matches nothing.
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
    // The database and legend branches have levels of zero or below and get no menu.
    if (u <= 0)
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    CString novy = "Nový", vyjmout = "Vyjmout";
    // Everything starts enabled; the cases below switch off what the level or the files do not
    // allow.
    bool kopirovat = true, vyjmoutOk = true, vlozit = true, novyOk = true, vlastnosti = true, archivovat = true,
         doArchivu = true, zArchivu = true;
    const CString kod = u >= 2 ? KodAkce(RodicovskaAkce(h)) : CString();
    CString archiv;
    // The code becomes a folder name, so a code that fails the check leaves the archive path
    // empty, which disables restoring. With ArProfese at 1, the first character of Profese names a
    // subfolder within the job's archive.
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
        // Files in either the job's table folder or its document folder are enough to archive or
        // move it.
        const bool soubory = JeBezpecnyKod(kod) && (!SouboryVeSlozce(SlozkaTabulekAkce(kod)).empty() ||
                                                     !SouboryVeSlozce(SlozkaDokumentuAkce(kod)).empty());
        archivovat = doArchivu = soubory;
        vlozit = m_nClipKind == 3;
        break;
    }
    case 3:
        vyjmout = "Smazat projekt";
        novy = "Nový výkres";
        // Archiving works on a whole job or on a single file, not on a project.
        archivovat = doArchivu = zArchivu = false;
        vlozit = m_nClipKind == 4;
        break;
    default: {
        novyOk = vlozit = false;
        // A level 4 item without a record is a per-project table: it has no properties to edit and
        // its file lies under PathProject instead of PathWorking.
        const bool tabulka = !JeZaznam(m_tree.GetItemData(h));
        vlastnosti = !tabulka;
        const CString nazev = PrvniSlovo(m_tree.GetItemText(h));
        CString cesta;
        // The job folder is the first three characters of the file name: RD1ITZ1.hko is looked for
        // in PathWorking/RD1.
        cesta.Format("%s/%3.3s/%s", tabulka ? Nastaveni.PathProject : Nastaveni.PathWorking, (LPCTSTR)nazev,
                     (LPCTSTR)nazev);
        if (!FileExists(cesta))
            archivovat = doArchivu = false;
        // Restoring depends on the archived copy alone, so it stays possible after the working
        // file has been moved away.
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
    // The rectangle covers just the label, in the tree's client coordinates. Adding the window's
    // corner gives screen coordinates: a label ending at 120, 40 in a tree at 300, 200 opens the
    // menu at 420, 240.
    m_tree.GetItemRect(h, &r, TRUE);
    CRect okno;
    m_tree.GetWindowRect(&okno);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, okno.left + r.right, okno.top + r.bottom, this);
}
