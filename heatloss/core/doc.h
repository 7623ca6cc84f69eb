// The heat-loss document: the ".hko" text file of the building. The
// building lives in the program's global tables; the document only moves it
// between them and the file and keeps the window's title.
#pragma once

#include "platform/ui/afxwin.h"

// Filter and default extension of the document's file dialogs.
#define HYKO_FILTR_DOKUMENTU "Vstupní data (*.hko) |*.hko|Všechny soubory (*.*) |*.*||"
#define HYKO_PRIPONA_DOKUMENTU "hko"

// Where the program's file dialogs start: the open document's folder, else
// the suite's working folder "PathWorking".
CString PocatecniSlozkaDokumentu();

class CHykoDoc : public CDocument {
    DECLARE_DYNCREATE(CHykoDoc)
public:
    CHykoDoc() = default;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // The closing question when the building changed since it was saved or
    // opened (Yes: Save, No: go on, Cancel: stop); asked before the
    // frame closes and before another document replaces this one.
    BOOL SaveModified() override;
    // The framework's recording of an opened path: the recent-file list, the
    // title stays the document's own.
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;

    // The title: the path, and after a read the first line of the project name.
    void NastavTitulek(bool sNazvemProjektu);

    // The saving file dialog, then the write: 1 written, 0 cancelled or failed.
    int UlozJako(LPCTSTR pocatecniJmeno);
    // Save: to the document's name, asking for one only when it has none.
    int Uloz();

    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    DECLARE_MESSAGE_MAP()
};
