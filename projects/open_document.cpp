// Opening a tree item in its program: system tables and a project's tables in
// the table editor, a document (made first when it is missing) by the opener
// of its kind's program.
#include <cstdlib>
#include <cstring>

#include "platform/base/inifile.h"
#include "platform/base/launch.h"
#include "platform/base/paths.h"
#include "platform/ui/commdlg.h"
#include "projects/app.h"
#include "projects/launcher.h"
#include "projects/reports.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"
#include "projects/view.h"
#include "projects/view_p.h"

namespace {

bool Je(const CString& a, const char* b)
{
    return a.CompareNoCase(b) == 0;
}

void NelzeKopirovat(const CString& z, const CString& na)
{
    CString text;
    text.Format("Nelze kopírovat %s do %s !", (LPCTSTR)z, (LPCTSTR)na);
    ShowError(text);
}

// Starts the table editor on a table; says why when it cannot start.
void SpustEditorTabulek(const CString& tabulka)
{
    SpustProgramNastaveni(kNastaveniEditoruTabulek, {Nastaveni.DataBaseEditor, tabulka});
}

// The arguments after the program, as ShellExecute's parameter text.
CString Parametry(const std::vector<CString>& argumenty)
{
    std::vector<CString> s{"x"};
    s.insert(s.end(), argumenty.begin(), argumenty.end());
    const CString radek = SlozPrikazovyRadek(s);
    return radek.GetLength() > 4 ? radek.Mid(4) : CString();
}

// What the opener of a document gets: the records of its job, project and
// document, and its kind's program values.
struct Dokument {
    std::string akce, projekt, dokument;
    CString kod, modul, menu, vykres, zaloha, slozka, soubor;
    int cisloProjektu = 0;
};

// Drawings in the CAD: its menus and start-up file made from the module's
// templates for this job, the context files written, then the CAD started.
void OtevriVCadu(const Dokument& d)
{
    ModulProExpanzi = d.modul;
    const CString tmp = Nastaveni.PathTmp;
    const CString mezi = PathJoin(tmp, "tmp.mnu");
    const char* const verze[] = {"14", "15", "16", "16_1", "16_2"};
    for (const char* v : verze) {
        const bool posledni = std::strcmp(v, "16_2") == 0;
        if (FileExists(PathJoin(tmp, d.menu + v + (posledni ? ".mnu" : ".mns"))))
            continue;
        const CString zakladni = PathJoin(PathJoin(Nastaveni.PathMain, "all"), CString("aall") + v + ".mnu");
        const CString modulova = PathJoin(PathJoin(Nastaveni.PathMain, d.modul), d.menu + "15_16.mnu");
        if (!ConcatFiles(zakladni, modulova, mezi)) {
            NelzeKopirovat(zakladni, mezi);
            return;
        }
        const CString cil = PathJoin(tmp, d.menu + v + ".mnu");
        if (!ExpandTemplate(mezi, cil, d.kod, d.cisloProjektu, d.vykres, d.zaloha)) {
            CString text;
            text.Format("Nelze zkompilovat soubor %s !", (LPCTSTR)cil);
            ShowError(text, MB_ICONSTOP);
            return;
        }
    }
    const bool icad = Nastaveni.VerzeCADu == "INTELLICAD";
    if (!ExpandTemplate(PathJoin(PathJoin(Nastaveni.PathMain, d.modul), "AcadIcad.lsp"),
                        PathJoin(tmp, icad ? "IcadIcad.lsp" : "AcadAcad.lsp"), d.kod, d.cisloProjektu, d.vykres,
                        d.zaloha)) {
        ShowError("Nelze zkopírovat soubor acad.lsp !", MB_ICONSTOP);
        return;
    }
    if (std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR")) == 4) {
        const CString ails = PathJoin(PathJoin(Nastaveni.PathMain, "Ails"), "Ails.mnu");
        if (FileExists(ails) && !FileExists(PathJoin(tmp, "Ails.mns"))) {
            const CString zakladni = PathJoin(PathJoin(Nastaveni.PathMain, "all"), "aall.mnu");
            if (!ConcatFiles(zakladni, ails, mezi)) {
                NelzeKopirovat(zakladni, mezi);
                return;
            }
            const CString cil = PathJoin(tmp, "Ails.mnu");
            if (!ExpandTemplate(mezi, cil, d.kod, d.cisloProjektu, d.vykres, d.zaloha)) {
                CString text;
                text.Format("Nelze zkompilovat soubor %s !", (LPCTSTR)cil);
                ShowError(text, MB_ICONSTOP);
                return;
            }
        }
    }
    ::CopyFile(PathJoin(PathJoin(Nastaveni.PathMain, "all"), "aall.pgp"), PathJoin(d.slozka, "acad.pgp"), FALSE);
    if (!WriteContextFiles(d.akce.c_str(), d.projekt.c_str(), d.dokument.c_str(), d.kod))
        return;
    CString cad;
    std::vector<CString> argumenty{d.soubor};
    std::vector<CString> slova;
    bool rozdeleno = true;
    if (icad) {
        cad = Nastaveni.PathIcad;
        rozdeleno = RozdelSlovaParametru(Nastaveni.IcadCfg, slova);
    } else if (Nastaveni.VerzeCADu == "AUTOCAD") {
        cad = Nastaveni.PathAcad;
        rozdeleno = RozdelSlovaParametru(Nastaveni.AcadCfg, slova);
    }
    if (!rozdeleno) {
        CString text;
        text.Format("Parametry CADu \"%s\" mají neuzavřené uvozovky !",
                    icad ? Nastaveni.IcadCfg : Nastaveni.AcadCfg);
        ShowError(text);
        return;
    }
    argumenty.insert(argumenty.end(), slova.begin(), slova.end());
    WriteCadLauncherIni(PathJoin(tmp, "KelvoIniFile.ini"), d.modul);
    HWND vlastnik = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    const HINSTANCE vysledek =
        ShellExecute(vlastnik, "open", cad, Parametry(argumenty), Nastaveni.PathWorking, 10);
    if (cad.IsEmpty() || reinterpret_cast<ULONG_PTR>(vysledek) <= 32)
        ShowError("Chyba spuštění AutoCADu", MB_ICONSTOP);
}

void OtevriZpravu(const Dokument& d)
{
    SpustProgramNastaveni("Textový procesor", {Nastaveni.PathDocedit, d.soubor});
}

void OtevriRozpocet(const Dokument& d)
{
    SpustProgramNastaveni("Program Zavo", {Nastaveni.PathCalc, d.soubor});
}

void OtevriVypocet(const Dokument& d)
{
    // The heat-loss program takes its job from these when it opens the document.
    if (!WriteContextFiles(d.akce.c_str(), d.projekt.c_str(), d.dokument.c_str(), d.kod))
        return;
    SpustProgramNastaveni("Program HykoMirto", {Nastaveni.Excel, d.soubor});
}

// The opener of each program the kinds table names; a kind of another program is not opened.
struct Otevirac {
    const char* program;
    void (*otevri)(const Dokument&);
};
const Otevirac Otevirace[] = {
    {"acad", OtevriVCadu},
    {"docedit", OtevriZpravu},
    {"grul", OtevriRozpocet},
    {"excel", OtevriVypocet},
};

// A system database (level -1) or a prototype legend (level -2) in the table editor.
void OtevriTabulkuSystemu(int uroven, const CString& prvni)
{
    CString cesta;
    if (uroven == -1)
        cesta.Format("%s/%s.%s", Nastaveni.PathData, (LPCTSTR)prvni, "dbf");
    else
        cesta.Format("%s/%s.%s.dbf", Nastaveni.SlozkaStruktur, (LPCTSTR)prvni, (LPCTSTR)Nastaveni.JazykovaVerze);
    if (!FileExists(cesta)) {
        CString text;
        text.Format("\nSoubor %s nelze otevřít !", (LPCTSTR)cesta);
        ShowError(text);
        return;
    }
    SpustEditorTabulek(cesta);
}

// A per-project table: the table editor gets the data and help files first.
void OtevriTabulkuProjektu(const CString& kod, const CString& prvni, bool legenda)
{
    const CString cesta = PathJoin(SlozkaTabulekAkce(kod), prvni);
    if (!JePodSlozkou(cesta, SlozkaTabulekAkce(kod)))
        return;
    WritePrivateProfileString("sorn", "FileData", PathJoin(Nastaveni.PathData, "iqd_data.dbf"), "Sorn.ini");
    WritePrivateProfileString("sorn", "FileHelp",
                              PathJoin(Nastaveni.SlozkaStruktur, legenda ? "_ap_stru.mnu" : "_bo_stru.mnu"),
                              "Sorn.ini");
    // the help file describes this table only: the editor started on another
    // (by the heat-loss program, or on a system table) shows no hints of it
    WritePrivateProfileString("sorn", "FileHelpTable", cesta, "Sorn.ini");
    SpustEditorTabulek(cesta);
}

// A missing document: an empty one from the kind's prototype (a text report
// expanded from it), or a copy of another file the user picks. False when the
// user gave up or it could not be made.
bool VytvorDokument(const Dokument& d, const CString& program, const CString& pripona, const CString& prototyp,
                    const CString& seznam)
{
    const CString vzor = PathJoin(PathJoin(Nastaveni.PathMain, d.modul), prototyp + "." + pripona);
    CString otazka;
    otazka.Format("Výkres %s neexistuje,\nvytvořit prázdný ?", (LPCTSTR)d.soubor);
    if (AskYesNo(otazka)) {
        MakeFolders(d.slozka);
        if (!Je(pripona, "rtf")) {
            if (!::CopyFile(vzor, d.soubor, FALSE)) {
                NelzeKopirovat(vzor, d.soubor);
                return false;
            }
            // The kinds table may name the budget module by its program only.
            if (Je(d.modul, "grul") || Je(program, "grul"))
                WriteBudgetHeader(PathJoin(d.slozka, MakeDocumentFileName(d.kod, d.vykres) + ".had"));
        } else if (!WriteTextReport(vzor, d.soubor, seznam)) {
            return false;
        }
        return true;
    }
    if (!AskYesNo("Použít kopii jiného výkresu ?"))
        return false;
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    "Výkresy AutoCADu (*.dwg) |*.dwg|Soubory rozpočtů (*.dbf) |*.dbf|Dokument Rtf (*.rtf) "
                    "|*.rtf|Dokumenty Wordu (*.doc) |*.doc||");
    dlg.m_ofn.lpstrInitialDir = Nastaveni.PathWorking;
    if (dlg.DoModal() != IDOK)
        return false;
    MakeFolders(d.slozka);
    if (!::CopyFile(dlg.GetPathName(), d.soubor, FALSE)) {
        CString text;
        text.Format("Nelze kopírovat soubor %s !", (LPCTSTR)d.soubor);
        ShowError(text);
        return false;
    }
    return true;
}

}  // namespace

using namespace domitek;

void CWVqd14View::OpenSelectedDocument()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    const int uroven = GetTreeLevel(h);
    const CString prvni = PrvniSlovo(m_tree.GetItemText(h));

    if (uroven == -1 || uroven == -2) {
        if (!m_tree.GetChildItem(h) && JeBezpecnyKod(prvni))
            OtevriTabulkuSystemu(uroven, prvni);
        return;
    }
    if (uroven != 4)
        return;

    HTREEITEM hProjekt = m_tree.GetParentItem(h);
    HTREEITEM hAkce = m_tree.GetParentItem(hProjekt);
    const CString kod = KodAkce(hAkce);
    if (!JeBezpecnyKod(kod))
        return;
    const char* zaznamDokumentu = Zaznam(m_tree, h);
    if (!zaznamDokumentu) {
        OtevriTabulkuProjektu(kod, prvni, (intptr_t)m_tree.GetItemData(h) == DATA_LEGENDA_ZARIZENI);
        return;
    }
    const char* zaznamProjektu = Zaznam(m_tree, hProjekt);
    const char* zaznamAkce = Zaznam(m_tree, hAkce);
    if (!zaznamProjektu || !zaznamAkce)
        return;
    Dokument d;
    d.dokument = zaznamDokumentu;
    d.projekt = zaznamProjektu;
    d.akce = zaznamAkce;
    d.kod = kod;

    const CString seznam = CestaSeznamuDokumentu(kod);
    if (!ReadTableHeader(seznam, 1))
        return;
    SplitJobRecord(d.akce.c_str());
    SplitProjectRecord(d.projekt.c_str());
    SplitDocumentRecord(d.dokument.c_str());
    if (!FindDrawingKind(std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR"))))
        return;
    const CString program = Hodnota(KindLayout, "PROGRAM"), pripona = Hodnota(KindLayout, "EXT"),
                  prototyp = Hodnota(KindLayout, "PROTOTYP");
    d.modul = Hodnota(KindLayout, "MODUL");
    d.menu = Hodnota(KindLayout, "MENU");
    d.vykres = PrvniSlovo(Hodnota(DocumentLayout, "VYKRES_C"));
    d.zaloha = Hodnota(DocumentLayout, "CISLO");
    d.cisloProjektu = CisloProjektu(hProjekt);
    if (!JeBezpecnyKod(d.vykres))
        return;
    d.slozka = SlozkaDokumentuAkce(kod);
    d.soubor = PathJoin(d.slozka, MakeDocumentFileName(kod, d.vykres) + "." + pripona);

    if (!FileExists(d.soubor)) {
        if (!VytvorDokument(d, program, pripona, prototyp, seznam))
            return;
        if (FileExists(d.soubor)) {
            const int obrazek = ObrazekPripony(pripona);
            m_tree.SetItemImage(h, obrazek, obrazek);
        }
    }
    for (const Otevirac& o : Otevirace) {
        if (Je(program, o.program)) {
            o.otevri(d);
            return;
        }
    }
}

void CWVqd14View::OnOtevrit()
{
    OpenSelectedDocument();
}

void CWVqd14View::OnOtevritDokument()
{
    if (GetTreeLevel(m_tree.GetSelectedItem()) == 4)
        OpenSelectedDocument();
}

void CWVqd14View::OnDblclkStrom(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OpenSelectedDocument();
}

void CWVqd14View::OnUpdateOtevrit(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetTreeLevel(m_tree.GetSelectedItem()) == 4);
}
