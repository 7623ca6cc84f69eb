// The object clipboard: a job, project or document copied with its file, and pasted as a new one.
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

// Copying keeps the selected item's label, level and record in members and its file as
// ClipFile.tmp in PathTmp; pasting rebuilds a new object from them one level higher in the tree.
// The record is split into the shared layout values, and RezimDialogu tells the dialog that they
// are already filled in. An item without a record is kept as its number, so a negative marker such
// as -2 becomes "-2", and the leading minus later identifies a table.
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
    // If nothing could be copied, the file of an earlier copy is removed so that it is not pasted
    // under this label.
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
        // Expanded before the split, so that nothing read for the job's items can replace the
        // pasted values.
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
            // Keeps the table's two characters after the job code and replaces code and number:
            // RD1AB002.dbf pasted into project 7 of job RD2 becomes RD2AB007.dbf.
            soubor.Format("%3.3s%2.2s%03d%s", (LPCTSTR)kod, nazev.GetLength() > 3 ? (LPCTSTR)nazev.Mid(3) : "",
                          CisloProjektu(h), ".dbf");
            const CString cil = PathJoin(SlozkaTabulekAkce(kod), soubor);
            // The question comes last, so the user is asked only when there is a file to paste and
            // a valid target.
            if (!JeBezpecnyKod(kod) || !FileExists(schranka) || !prepsat(cil))
                return;
            ::CopyFile(schranka, cil, FALSE);
            return;
        }
        SplitDocumentRecord(m_strClipRecord);
        if (!FindDrawingKind(std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR"))))
            return;
        const CString pripona = Hodnota(KindLayout, "EXT");
        // Only the kinds with a picture of their own are documents to paste.
        const int obrazek = ObrazekPripony(pripona);
        if (obrazek == 2)
            return;
        RezimDialogu = REZIM_VYPLNENY;
        HTREEITEM novy = NewDocument(obrazek, 6);
        if (!novy)
            return;
        // The target name comes from the new item's label, since the dialog may have given the
        // document another name.
        const CString cil = PathJoin(SlozkaDokumentuAkce(kod), PrvniSlovo(m_tree.GetItemText(novy)));
        if (FileExists(schranka) && prepsat(cil))
            ::CopyFile(schranka, cil, FALSE);
        // The picture follows the file actually on disk: a refused overwrite still shows the
        // existing document, a failed copy shows 6.
        const int obr = FileExists(cil) ? obrazek : 6;
        m_tree.SetItemImage(novy, obr, obr);
    }
}
