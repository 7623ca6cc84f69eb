// The view of the project manager: the tree of jobs, projects and documents,
// the system databases and the prototype legends, and every command on them.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/afxwin.h"
#include "platform/ui/listctrl.h"

// Item data of the tree besides record texts.
constexpr intptr_t DATA_LEGENDA_ZARIZENI = -1;
constexpr intptr_t DATA_TABULKA_PROJEKTU = -2;
constexpr intptr_t DATA_SYSTEM = -999;

class CWVqd14View : public CView {
    DECLARE_DYNCREATE(CWVqd14View)
public:
    CWVqd14View();
    ~CWVqd14View() override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    CTreeCtrl& Strom() { return m_tree; }
    // 1 the root "Seznam akcí", 2 a job, 3 a project or placeholder, 4 a
    // document or per-project table; -1 below "Databáze systému", -2 below
    // "Prototypové legendy"; 0 for those two roots and anything else.
    int GetTreeLevel(HTREEITEM h) const;
    void FreeItemData();

    // Operations on the selected item.
    int NewJob();
    void NewProject();
    HTREEITEM NewDocument(int obrazekExistuje, int obrazekChybi);
    void ModifySelectedObject();
    int DeleteSelectedObject();
    void AddProjectLists(const CString& kod, int cislo, HTREEITEM hProjekt, int profese);
    void CopyToClipboardFile();
    void PasteFromClipboardFile();
    // Opens the selected item in the program that edits it (a double-click,
    // "&Projekt/&Otevřít"): tables in the table editor, documents in the
    // program of their drawing kind, a missing document made first.
    void OpenSelectedDocument();
    // Archive of a job (with `presunout` each source file deleted once its
    // copy is in the archive), its move and restore; of one level-4 item's
    // file with its ".had" and ".out" companions. 1 done, 0 not.
    int ArchiveJob(HTREEITEM hAkce, bool presunout = false);
    int MoveJobToArchive(HTREEITEM hAkce);
    int RestoreJobFromArchive(HTREEITEM hAkce);
    int ArchiveFile(HTREEITEM h);
    int DeleteWorkingFile(HTREEITEM h);
    int RestoreFile(HTREEITEM h);
    // A level-4 item's file: the first word of its label in the job folder of
    // its first three characters; "" when that cannot name a file there.
    CString SouborPolozky(HTREEITEM h) const;
    // A job from the core program's job list: its row into a new job, then its files.
    void ImportAkce();
    // Fills a job from its tables (the expansion of a job by the user).
    void NactiAkci(HTREEITEM hAkce);

    int WriteJobTable(const char* cesta);
    int WriteProjectTable(const char* cesta, HTREEITEM hAkce);
    int WriteDocumentTable(const char* cesta, int cisloProjektu, HTREEITEM hProjekt);

    int m_nClipKind = 0;
    CString m_strClipRecord;
    CString m_strClipLabel;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClickStrom(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNovaAkce();
    afx_msg void OnNovyProjekt();
    afx_msg void OnNovyVykres();
    afx_msg void OnNovaZprava();
    afx_msg void OnNovyRozpocet();
    afx_msg void OnUpravit();
    afx_msg void OnKopirovat();
    afx_msg void OnVyjmout();
    afx_msg void OnVlozit();
    afx_msg void OnKontextNovy();
    afx_msg void OnUpdateNovyProjekt(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNovyDokument(CCmdUI* pCmdUI);
    afx_msg void OnUpdateKopirovat(CCmdUI* pCmdUI);
    afx_msg void OnUpdateVlozit(CCmdUI* pCmdUI);
    afx_msg void OnOtevrit();
    afx_msg void OnOtevritDokument();
    afx_msg void OnDblclkStrom(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateOtevrit(CCmdUI* pCmdUI);
    afx_msg void OnArchivovat();
    afx_msg void OnPresunoutDoArchivu();
    afx_msg void OnPresunoutZArchivu();
    afx_msg void OnUpdateArchivovat(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The tree (view_tree.cpp).
    void NaplnStrom();
    bool NaplnAkce();
    bool NaplnDatabaze();
    void NaplnLegendy();
    void RozbalPolozku(HTREEITEM h);
    HTREEITEM RodicovskaAkce(HTREEITEM h) const;
    CString KodAkce(HTREEITEM hAkce) const;
    int CisloProjektu(HTREEITEM hProjekt) const;
    bool JeVolnyKod(const CString& kod, CString& pouzity) const;
    void NastavData(HTREEITEM h, const std::string& zaznam);
    void UvolniZaznamy(std::vector<HTREEITEM> zasobnik);
    void OdeberPolozku(HTREEITEM h);
    int ObrazekSouboru(const CString& cesta, const CString& pripona, int chybi) const;
    // The object commands on one level of the tree (view_objects.cpp).
    void UpravAkci(HTREEITEM h, const char* zaznam);
    void UpravProjekt(HTREEITEM h, const char* zaznam);
    void UpravDokument(HTREEITEM h, const char* zaznam);
    int ZrusAkci(HTREEITEM h);
    int ZrusProjekt(HTREEITEM h);
    int ZrusDokument(HTREEITEM h);

    CTreeCtrl m_tree;
    CImageList m_obrazky;
    HTREEITEM m_hAkce = nullptr;
    // Job-list records whose code cannot name a folder: not shown, but kept in the list.
    std::vector<std::string> m_skryteAkce;
    HTREEITEM m_hNovyDokument = nullptr;
};

// Label of a job, a project (with its note) and a document of the values in
// the job, project and document layouts.
CString PopisAkce();
CString PopisProjektu();
