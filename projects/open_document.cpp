// Opening a tree item in its program.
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

// Starts the table editor on a table; shows the command line when it cannot start.
void SpustEditorTabulek(const CString& tabulka, UINT zobrazeni)
{
    const std::vector<CString> argumenty{Nastaveni.DataBaseEditor, tabulka};
    if (SpustProgram(argumenty, zobrazeni) <= 31)
        ShowError(SlozPrikazovyRadek(argumenty), MB_ICONSTOP);
}

int ObrazekPripony(const CString& pripona)
{
    if (Je(pripona, "Doc"))
        return 7;
    if (Je(pripona, "Dbf"))
        return 8;
    if (Je(pripona, "Dwg"))
        return 9;
    return 2;
}

// The arguments after the program, as ShellExecute's parameter text.
CString Parametry(const std::vector<CString>& argumenty)
{
    std::vector<CString> s{"x"};
    s.insert(s.end(), argumenty.begin(), argumenty.end());
    const CString radek = SlozPrikazovyRadek(s);
    return radek.GetLength() > 4 ? radek.Mid(4) : CString();
}

// The record text an item holds, or nullptr for tables, roots and placeholders.
const char* Zaznam(const CTreeCtrl& strom, HTREEITEM h)
{
    const intptr_t d = (intptr_t)strom.GetItemData(h);
    if (d == 0 || d == DATA_LEGENDA_ZARIZENI || d == DATA_TABULKA_PROJEKTU || d == DATA_SYSTEM)
        return nullptr;
    return reinterpret_cast<const char*>(d);
}

}  // namespace

void CWVqd14View::OpenSelectedDocument()
{
    HTREEITEM h = m_tree.GetSelectedItem();
    if (!h)
        return;
    const int uroven = GetTreeLevel(h);
    const CString prvni = PrvniSlovo(m_tree.GetItemText(h));

    if (uroven == -1 || uroven == -2) {
        if (m_tree.GetChildItem(h) || !JeBezpecnyKod(prvni))
            return;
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
        SpustEditorTabulek(cesta, 10);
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
        // A per-project table: the table editor gets the data and help files first.
        const CString cesta = PathJoin(SlozkaTabulekAkce(kod), prvni);
        if (!JePodSlozkou(cesta, SlozkaTabulekAkce(kod)))
            return;
        const bool legenda = (intptr_t)m_tree.GetItemData(h) == DATA_LEGENDA_ZARIZENI;
        WritePrivateProfileString("sorn", "FileData", PathJoin(Nastaveni.PathData, "iqd_data.dbf"), "Sorn.ini");
        WritePrivateProfileString("sorn", "FileHelp",
                                  PathJoin(Nastaveni.SlozkaStruktur, legenda ? "_ap_stru.mnu" : "_bo_stru.mnu"),
                                  "Sorn.ini");
        SpustEditorTabulek(cesta, 1);
        return;
    }
    const char* zaznamProjektu = Zaznam(m_tree, hProjekt);
    const char* zaznamAkce = Zaznam(m_tree, hAkce);
    if (!zaznamProjektu || !zaznamAkce)
        return;
    const std::string dokument = zaznamDokumentu, projekt = zaznamProjektu, akce = zaznamAkce;

    const CString seznam = CestaSeznamuDokumentu(kod);
    if (!ReadTableHeader(seznam, 1))
        return;
    SplitJobRecord(akce.c_str());
    SplitProjectRecord(projekt.c_str());
    SplitDocumentRecord(dokument.c_str());
    if (!FindDrawingKind(std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR"))))
        return;
    const CString program = Hodnota(KindLayout, "PROGRAM"), pripona = Hodnota(KindLayout, "EXT"),
                  modul = Hodnota(KindLayout, "MODUL"), menu = Hodnota(KindLayout, "MENU"),
                  prototyp = Hodnota(KindLayout, "PROTOTYP");
    const CString vykres = PrvniSlovo(Hodnota(DocumentLayout, "VYKRES_C"));
    const CString zaloha = Hodnota(DocumentLayout, "CISLO");
    const int cisloProjektu = CisloProjektu(hProjekt);
    if (!JeBezpecnyKod(vykres))
        return;
    const CString slozka = SlozkaDokumentuAkce(kod);
    const CString zaklad = MakeDocumentFileName(kod, vykres);
    const CString soubor = PathJoin(slozka, zaklad + "." + pripona);
    const CString vzor = PathJoin(PathJoin(Nastaveni.PathMain, modul), prototyp + "." + pripona);

    if (!FileExists(soubor)) {
        CString otazka;
        otazka.Format("Výkres %s neexistuje,\nvytvořit prázdný ?", (LPCTSTR)soubor);
        if (AskYesNo(otazka)) {
            MakeFolders(slozka);
            if (!Je(pripona, "rtf")) {
                if (!::CopyFile(vzor, soubor, FALSE)) {
                    NelzeKopirovat(vzor, soubor);
                    return;
                }
                // The kinds table may name the budget module by its program only.
                if (Je(modul, "grul") || Je(program, "grul"))
                    WriteBudgetHeader(PathJoin(slozka, zaklad + ".had"));
            } else if (!WriteTextReport(vzor, soubor, seznam)) {
                return;
            }
        } else {
            if (!AskYesNo("Použít kopii jiného výkresu ?"))
                return;
            CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                            "Výkresy AutoCADu (*.dwg) |*.dwg|Soubory rozpočtů (*.dbf) |*.dbf|Dokument Rtf (*.rtf) "
                            "|*.rtf|Dokumenty Wordu (*.doc) |*.doc||");
            dlg.m_ofn.lpstrInitialDir = Nastaveni.PathWorking;
            if (dlg.DoModal() != IDOK)
                return;
            MakeFolders(slozka);
            if (!::CopyFile(dlg.GetPathName(), soubor, FALSE)) {
                CString text;
                text.Format("Nelze kopírovat soubor %s !", (LPCTSTR)soubor);
                ShowError(text);
                return;
            }
        }
        if (FileExists(soubor)) {
            const int obrazek = ObrazekPripony(pripona);
            m_tree.SetItemImage(h, obrazek, obrazek);
        }
    }

    if (Je(program, "acad")) {
        ModulProExpanzi = modul;
        const CString tmp = Nastaveni.PathTmp;
        const CString mezi = PathJoin(tmp, "tmp.mnu");
        const char* const verze[] = {"14", "15", "16", "16_1", "16_2"};
        for (const char* v : verze) {
            const bool posledni = std::strcmp(v, "16_2") == 0;
            if (FileExists(PathJoin(tmp, menu + v + (posledni ? ".mnu" : ".mns"))))
                continue;
            const CString zakladni = PathJoin(PathJoin(Nastaveni.PathMain, "all"), CString("aall") + v + ".mnu");
            const CString modulova = PathJoin(PathJoin(Nastaveni.PathMain, modul), menu + "15_16.mnu");
            if (!ConcatFiles(zakladni, modulova, mezi)) {
                NelzeKopirovat(zakladni, mezi);
                return;
            }
            const CString cil = PathJoin(tmp, menu + v + ".mnu");
            if (!ExpandTemplate(mezi, cil, kod, cisloProjektu, vykres, zaloha)) {
                CString text;
                text.Format("Nelze zkompilovat soubor %s !", (LPCTSTR)cil);
                ShowError(text, MB_ICONSTOP);
                return;
            }
        }
        const bool icad = Nastaveni.VerzeCADu == "INTELLICAD";
        if (!ExpandTemplate(PathJoin(PathJoin(Nastaveni.PathMain, modul), "AcadIcad.lsp"),
                            PathJoin(tmp, icad ? "IcadIcad.lsp" : "AcadAcad.lsp"), kod, cisloProjektu, vykres,
                            zaloha)) {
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
                if (!ExpandTemplate(mezi, cil, kod, cisloProjektu, vykres, zaloha)) {
                    CString text;
                    text.Format("Nelze zkompilovat soubor %s !", (LPCTSTR)cil);
                    ShowError(text, MB_ICONSTOP);
                    return;
                }
            }
        }
        ::CopyFile(PathJoin(PathJoin(Nastaveni.PathMain, "all"), "aall.pgp"), PathJoin(slozka, "acad.pgp"), FALSE);
        if (!WriteContextFiles(akce.c_str(), projekt.c_str(), dokument.c_str(), kod))
            return;
        CString cad;
        std::vector<CString> argumenty{soubor};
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
        WriteCadLauncherIni(PathJoin(tmp, "KelvoIniFile.ini"), modul);
        HWND vlastnik = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
        const HINSTANCE vysledek =
            ShellExecute(vlastnik, "open", cad, Parametry(argumenty), Nastaveni.PathWorking, 10);
        if (cad.IsEmpty() || reinterpret_cast<ULONG_PTR>(vysledek) <= 32)
            ShowError("Chyba spuštění AutoCADu", MB_ICONSTOP);
        return;
    }

    std::vector<CString> argumenty;
    if (Je(program, "docedit")) {
        argumenty = {Nastaveni.PathDocedit, soubor};
    } else if (Je(program, "grul")) {
        argumenty = {Nastaveni.PathCalc, soubor};
    } else if (Je(program, "excel")) {
        // The heat-loss program takes its job from these when it opens the document.
        if (!WriteContextFiles(akce.c_str(), projekt.c_str(), dokument.c_str(), kod))
            return;
        argumenty = {Nastaveni.Excel, soubor};
    } else {
        return;
    }
    if (SpustProgram(argumenty, 10) <= 31)
        ShowError(SlozPrikazovyRadek(argumenty), MB_ICONSTOP);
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
