// Helpers shared by the files of the project manager's view (the tree, the
// store's tables, the object commands and the clipboard); not for other modules.
#pragma once

#include <vector>

#include "platform/ui/afxwin.h"
#include "projects/view.h"

namespace domitek {

// Whether an item's data is a record text (not a table, root or placeholder marker).
bool JeZaznam(DWORD_PTR data);
// The record text an item holds, or nullptr for tables, roots and placeholders.
const char* Zaznam(const CTreeCtrl& strom, HTREEITEM h);
CString PridejPoznamku(CString popis, const CString& poznamka);
// Files directly in a folder (no sub-folders), by their names as on disk.
std::vector<CString> SouboryVeSlozce(const CString& slozka);
void SmazSoubor(const CString& slozka, const CString& nazev);
// Every file of a job's folder, then the folder, only when the folder lies
// below its base folder.
void SmazSlozkuAkce(const CString& slozka, const char* zaklad);
int KopirujSablonu(const char* sablona, const CString& cil);
// The label of the document in the document layout, for a job code; `soubor`
// gets the document file and `pripona` its kind's extension, both empty for a
// kind missing from the kind table.
CString PopisDokumentu(const CString& kod, CString& soubor, CString& pripona);
// The tree's picture of a document file by its extension.
int ObrazekPripony(const CString& pripona);

}  // namespace domitek
