// The store's tables written from the tree: the job list, a job's project
// list and a project's rows of the document list.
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

// The tree is the source: each job item's record becomes a row, in the order shown.
int CWVqd14View::WriteJobTable(const char* cesta)
{
    RestoreJobLayout();
    std::vector<std::string> zaznamy;
    for (HTREEITEM h = m_tree.GetChildItem(m_hAkce); h; h = m_tree.GetNextSiblingItem(h)) {
        if (const char* z = Zaznam(m_tree, h))
            zaznamy.emplace_back(z);
    }
    // Jobs that NaplnAkce refused to show have no item, so they are added here or saving would
    // lose them.
    zaznamy.insert(zaznamy.end(), m_skryteAkce.begin(), m_skryteAkce.end());
    return ZapisTabulku(cesta, JobLayout, zaznamy);
}

// Children without a record, such as the placeholder, are skipped.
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

// Replaces one project's rows in a table shared by the whole job. Other projects' rows are kept
// and come first, then the project's documents in tree order; nullptr adds none.
int CWVqd14View::WriteDocumentTable(const char* cesta, int cisloProjektu, HTREEITEM hProjekt)
{
    std::vector<std::string> vsechny;
    UlozenyLayout cteni = DocumentLayout;
    // An unreadable table ends the call before writing, because the other projects' rows would be
    // missing from the result.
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
            // Items for the project's own tables carry markers instead of records and are left
            // out.
            if (const char* z = Zaznam(m_tree, h))
                zaznamy.emplace_back(z);
        }
    }
    RestoreDocumentLayout();
    return ZapisTabulku(cesta, DocumentLayout, zaznamy);
}
