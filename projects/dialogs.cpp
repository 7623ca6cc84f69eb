/*
 * Runs the dialogs for jobs, projects and documents, the picker of a table row, and the settings
 * and about boxes. The first three share one pattern: the caller fills a stored layout and sets
 * RezimDialogu, OnInitDialog limits the boxes to the field widths and may fill them, and OnOK
 * checks the entries and writes them back to the layout. The picker passes its row through the
 * shared dbf_a, so the caller has to read it before another table is opened. The settings box
 * writes to Nastaveni only on OK.
 */
#include "projects/dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "dbf/dbf.h"
#include "platform/base/paths.h"
#include "platform/ui/commdlg.h"
#include "projects/app.h"
#include "projects/resource.h"
#include "projects/settings.h"
#include "projects/store.h"

// Chooses how the next dialog starts: empty, filled from its layout, or with a kind preset for a
// report or a budget. The dialogs read it and do not reset it, so set it before each opening.
int RezimDialogu = REZIM_NOVY;

namespace {

// Ties a box to the table field of the same meaning; limiting, filling and storing all run over
// these pairs, so a new field needs just one more entry.
struct PoleDialogu {
    int id;
    const char* pole;
};

const PoleDialogu PoleAkce[] = {
    {IDC_KOD, "KOD"},           {IDC_CISLO_AKCE, "CISLO"},     {IDC_NAZEV1, "NAZEV_1"}, {IDC_NAZEV2, "NAZEV_2"},
    {IDC_INVESTOR, "INVESTOR"}, {IDC_OKRES, "OKRES"},          {IDC_ZAK_CISLO, "ZAK_CISLO"},
    {IDC_HIP, "ODP_PROJ"},      {IDC_OBEC, "OBEC"},            {IDC_ARCH_CISLO, "ARCH_CISLO"},
    {IDC_STUPEN, "STUPEN"},
};

const PoleDialogu PoleProjektu[] = {
    {IDC_PNAZEV1, "NAZEV_1"},       {IDC_PNAZEV2, "NAZEV_2"},       {IDC_VYPRACOVAL, "PROJEKTANT"},
    {IDC_KONTROLOVAL, "KONTROLA"},  {IDC_VPT, "VPT"},               {IDC_ODP_PROFESE, "ODP_P_PROF"},
    {IDC_ARCHITEKT, "ARCHITEKT"},   {IDC_VPS, "VPS"},               {IDC_PPOZNAMKA, "POZNAMKA"},
};

const char* const DruhyProjektu[] = {"1 Ústřední vytápění", "2 Zdravotní instalace"};

// Fields are numbered from 1, so 0 from NajdiPole means that the template lacks the field, and the
// width is then 0 as well.
int SirkaPole(const UlozenyLayout& layout, const char* nazev)
{
    const int i = NajdiPole(layout.d, nazev);
    return i > 0 ? layout.d.field_length[i] : 0;
}

// Each box takes no more than its field holds; a field the template lacks takes nothing.
void OmezBox(CDialog& dlg, int id, const UlozenyLayout& layout, const char* nazev)
{
    const int sirka = SirkaPole(layout, nazev);
    // In Windows a limit of 0 lifts the restriction, so a width of 0 is passed as 1. A control
    // that is neither an edit nor a combo box is left alone.
    if (CWnd* w = dlg.GetDlgItem(id)) {
        if (auto* edit = dynamic_cast<CEdit*>(w))
            edit->LimitText(sirka > 0 ? sirka : 1);
        else if (auto* combo = dynamic_cast<CComboBox*>(w))
            combo->LimitText(sirka > 0 ? sirka : 1);
    }
}

void UlozBox(CDialog& dlg, int id, UlozenyLayout& layout, const char* nazev)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    NastavPole(layout, nazev, text);
}

// The entry's text after its first blank.
CString ZaPrvniMezerou(const CString& text)
{
    // "2 Zdravotní instalace" gives "Zdravotní instalace"; a text with no blank gives an empty
    // one.
    const int mezera = text.Find(' ');
    return mezera < 0 ? CString() : text.Mid(mezera + 1);
}

}  // namespace

// ---- job

BEGIN_MESSAGE_MAP(CAkceDlg, CDialog)
    ON_BN_CLICKED(IDC_VYBRAT, OnVybrat)
END_MESSAGE_MAP()

CAkceDlg::CAkceDlg() : CDialog(IDD_AKCE) {}

BOOL CAkceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* stupen = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STUPEN))) {
        for (const char* s : {"P", "KP", "RP", "PP", "ÚP"})
            stupen->AddString(s);
    }
    for (const PoleDialogu& p : PoleAkce)
        OmezBox(*this, p.id, JobLayout, p.pole);
    // In the other modes the boxes stay empty, whatever JobLayout still holds from an earlier job.
    if (RezimDialogu == REZIM_VYPLNENY) {
        for (const PoleDialogu& p : PoleAkce)
            SetDlgItemText(p.id, Hodnota(JobLayout, p.pole));
    }
    return TRUE;
}

void CAkceDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_KOD, text);
    // Only the first word is tested as the code; text after it does not count towards the three
    // characters.
    const CString kod = PrvniSlovo(text);
    if (kod.IsEmpty()) {
        ShowError("Kod akce je nutno zadat !");
        return;
    }
    if (kod.GetLength() != 3) {
        ShowError("Kod akce musí mít 3 znaky !");
        return;
    }
    // The code names the job's folders and files.
    if (!JeBezpecnyKod(kod)) {
        ShowError("Kód akce smí obsahovat jen písmena, číslice, '_' a '-' !");
        return;
    }
    // Nothing reaches JobLayout until all checks have passed. KOD is stored as typed, so a reader
    // has to take its first word again, as ImportJobFiles does.
    for (const PoleDialogu& p : PoleAkce)
        UlozBox(*this, p.id, JobLayout, p.pole);
    EndDialog(IDOK);
}

// Fills the boxes from a row of the job table named in the settings. JobLayout does not change
// until OK, so the user can correct the values or cancel.
void CAkceDlg::OnVybrat()
{
    CVyberRadkuDlg vyber;
    vyber.m_strCesta = Nastaveni.PathProjectf;
    if (vyber.DoModal() != IDOK)
        return;
    auto hodnota = [](const char* nazev) {
        const int i = NajdiPole(dbf_a, nazev);
        return i > 0 ? BezMezer(dbf_a.value[i]) : CString();
    };
    for (const PoleDialogu& p : PoleAkce) {
        CString h = hodnota(p.pole);
        // Some job tables keep this person under HIP; that column is read only when the table has
        // no ODP_PROJ.
        if (p.id == IDC_HIP && NajdiPole(dbf_a, "ODP_PROJ") == 0)
            h = hodnota("HIP");
        SetDlgItemText(p.id, h);
    }
}

// ---- project

BEGIN_MESSAGE_MAP(CProjektDlg, CDialog)
    ON_CBN_CLOSEUP(IDC_DRUH_PROJEKTU, OnCloseupDruh)
END_MESSAGE_MAP()

CProjektDlg::CProjektDlg() : CDialog(IDD_PROJEKT) {}

BOOL CProjektDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* druh = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DRUH_PROJEKTU));
    for (const char* d : DruhyProjektu)
        druh->AddString(d);
    // The first kind is the default; it stays when the stored number matches no entry.
    druh->SetCurSel(0);
    OmezBox(*this, IDC_CISLO_PROJEKTU, ProjectLayout, "CISLO");
    for (const PoleDialogu& p : PoleProjektu)
        OmezBox(*this, p.id, ProjectLayout, p.pole);
    if (RezimDialogu == REZIM_VYPLNENY) {
        SetDlgItemText(IDC_CISLO_PROJEKTU, Hodnota(ProjectLayout, "CISLO"));
        for (const PoleDialogu& p : PoleProjektu)
            SetDlgItemText(p.id, Hodnota(ProjectLayout, p.pole));
        const int cislo = std::atoi(Hodnota(ProjectLayout, "DRUH"));
        // The kinds are compared by their leading number, atoi("2 Zdravotní instalace") being 2.
        // The index serves both the array and the combo box, so the two must keep the same order.
        for (int i = 0; i < druh->GetCount(); ++i) {
            if (std::atoi(DruhyProjektu[i]) == cislo)
                druh->SetCurSel(i);
        }
    }
    // The note can be typed only when the project layout has a field for it.
    GetDlgItem(IDC_PPOZNAMKA)->EnableWindow(ProjectLayout.p.POZNAMKA != 0);
    return TRUE;
}

void CProjektDlg::OnCloseupDruh()
{
    auto* druh = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DRUH_PROJEKTU));
    CString nazev;
    GetDlgItemText(IDC_PNAZEV1, nazev);
    // A name already typed is never replaced; the kind is offered as the name only while the box
    // is empty.
    if (!nazev.IsEmpty() || druh->GetCurSel() < 0)
        return;
    CString text;
    druh->GetLBText(druh->GetCurSel(), text);
    SetDlgItemText(IDC_PNAZEV1, ZaPrvniMezerou(text));
    GotoDlgCtrl(GetDlgItem(IDC_PNAZEV1));
}

void CProjektDlg::OnOK()
{
    CString cislo;
    GetDlgItemText(IDC_CISLO_PROJEKTU, cislo);
    NastavPole(ProjectLayout, "CISLO", cislo);
    if (std::atoi(cislo) <= 0) {
        ShowError("Číslo výkresu je nutno zadat !", MB_ICONEXCLAMATION);
        return;
    }
    auto* druh = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DRUH_PROJEKTU));
    CString text;
    // With nothing chosen the text stays empty, atoi gives 0 and the check below refuses it.
    if (druh->GetCurSel() >= 0)
        druh->GetLBText(druh->GetCurSel(), text);
    // The whole entry is passed, not just its number; OnInitDialog reads it back by the leading
    // digits.
    NastavPole(ProjectLayout, "DRUH", text);
    if (std::atoi(text) <= 0) {
        ShowError("Druh výkresu je nutno zadat !", MB_ICONEXCLAMATION);
        return;
    }
    for (const PoleDialogu& p : PoleProjektu)
        UlozBox(*this, p.id, ProjectLayout, p.pole);
    EndDialog(IDOK);
}

// ---- document

BEGIN_MESSAGE_MAP(CDokumentDlg, CDialog)
    ON_CBN_CLOSEUP(IDC_DRUH_VYKRESU, OnCloseupDruh)
END_MESSAGE_MAP()

CDokumentDlg::CDokumentDlg() : CDialog(IDD_DOKUMENT) {}

BOOL CDokumentDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The number of the kind to select, with 0 for none found yet.
    int predvolba = 0;
    if (RezimDialogu == REZIM_VYPLNENY) {
        predvolba = std::atoi(Hodnota(DocumentLayout, "DRUH_VYKR"));
    } else {
        // A report presets the first kind with the ending "Doc", a budget one with "Dbf", and
        // other new documents one with "Dwg"; letter case is ignored.
        const char* pripona = RezimDialogu == REZIM_ZPRAVA ? "Doc" : RezimDialogu == REZIM_ROZPOCET ? "Dbf" : "Dwg";
        // The search stops at the first fitting kind whose number is not 0. NactiDruh loads each
        // kind into the shared KindLayout, so whatever was there before is lost.
        for (int i = 0; i < PocetDruhuVykresu() && predvolba == 0; ++i) {
            NactiDruh(i);
            if (Hodnota(KindLayout, "EXT").CompareNoCase(pripona) == 0)
                predvolba = std::atoi(Hodnota(KindLayout, "CISLO"));
        }
    }
    auto* druh = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DRUH_VYKRESU));
    for (int i = 0; i < PocetDruhuVykresu(); ++i) {
        NactiDruh(i);
        // The module names a folder below the main one. A kind with an unusable name or with
        // nothing in that folder is not offered, so the preset kind may be missing, and the user
        // then has to choose one before OK.
        const CString modul = Hodnota(KindLayout, "MODUL");
        if (!JeBezpecnyKod(modul))
            continue;
        CString vzor = PathJoin(PathJoin(Nastaveni.PathMain, modul), "*");
        if (ListFolder(vzor).empty())
            continue;
        const int cislo = std::atoi(Hodnota(KindLayout, "CISLO"));
        CString text;
        // The number takes at least two places, so 3 gives " 3 " and then the name. OnCloseupDruh
        // depends on this layout.
        text.Format("%2d %s", cislo, (LPCTSTR)Hodnota(KindLayout, "NAZEV"));
        // AddString returns the place the entry really got, which in a sorted box need not be the
        // last.
        const int radek = druh->AddString(text);
        if (cislo == predvolba)
            druh->SetCurSel(radek);
    }
    OmezBox(*this, IDC_DNAZEV, DocumentLayout, "NAZEV");
    OmezBox(*this, IDC_CISLO_VYKRESU, DocumentLayout, "VYKRES_C");
    OmezBox(*this, IDC_PODLAZI, DocumentLayout, "CISLO");
    OmezBox(*this, IDC_DPOZNAMKA, DocumentLayout, "POZNAMKA");
    if (RezimDialogu == REZIM_VYPLNENY) {
        SetDlgItemText(IDC_DNAZEV, Hodnota(DocumentLayout, "NAZEV"));
        SetDlgItemText(IDC_CISLO_VYKRESU, Hodnota(DocumentLayout, "VYKRES_C"));
        SetDlgItemText(IDC_PODLAZI, Hodnota(DocumentLayout, "CISLO"));
        SetDlgItemText(IDC_DPOZNAMKA, Hodnota(DocumentLayout, "POZNAMKA"));
    }
    GetDlgItem(IDC_DPOZNAMKA)->EnableWindow(DocumentLayout.p.POZNAMKA != 0);
    return TRUE;
}

void CDokumentDlg::OnCloseupDruh()
{
    auto* druh = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DRUH_VYKRESU));
    CString nazev;
    GetDlgItemText(IDC_DNAZEV, nazev);
    if (!nazev.IsEmpty() || druh->GetCurSel() < 0)
        return;
    CString text;
    druh->GetLBText(druh->GetCurSel(), text);
    // The two places of the number are cut off first. For " 3 Řez" the first blank is in front of
    // the digit, and without Mid(2) the name would come out as "3 Řez"; with it " Řez" is left and
    // gives "Řez".
    SetDlgItemText(IDC_DNAZEV, ZaPrvniMezerou(text.Mid(2)));
    GotoDlgCtrl(GetDlgItem(IDC_DNAZEV));
}

void CDokumentDlg::OnOK()
{
    CString text;
    GetDlgItemText(IDC_CISLO_VYKRESU, text);
    NastavPole(DocumentLayout, "VYKRES_C", text);
    // The check below compares this word with the whole entry, so "A1 b" is refused: its first
    // word is just "A1".
    const CString kod = PrvniSlovo(text);
    if (kod.IsEmpty()) {
        ShowError("Číslo výkresu je nutno zadat !", MB_ICONEXCLAMATION);
        return;
    }
    // The drawing code becomes part of the document's file name.
    if (!JeBezpecnyKod(kod) || kod != BezMezer(text).Trim()) {
        ShowError("Číslo výkresu smí obsahovat jen písmena, číslice, '_' a '-' !", MB_ICONEXCLAMATION);
        return;
    }
    auto* druh = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DRUH_VYKRESU));
    CString zvoleny;
    if (druh->GetCurSel() >= 0)
        druh->GetLBText(druh->GetCurSel(), zvoleny);
    CString cislo;
    // Only the number of the kind is stored: " 3 Řez" becomes "3". No choice gives "0", which the
    // next check refuses.
    cislo.Format("%d", std::atoi(zvoleny));
    NastavPole(DocumentLayout, "DRUH_VYKR", cislo);
    if (std::atoi(zvoleny) <= 0) {
        ShowError("Druh výkresu je nutno zadat !", MB_ICONEXCLAMATION);
        return;
    }
    UlozBox(*this, IDC_PODLAZI, DocumentLayout, "CISLO");
    UlozBox(*this, IDC_DNAZEV, DocumentLayout, "NAZEV");
    // A layout without the note field has its box disabled, and there is nothing to store.
    if (DocumentLayout.p.POZNAMKA)
        UlozBox(*this, IDC_DPOZNAMKA, DocumentLayout, "POZNAMKA");
    EndDialog(IDOK);
}

// ---- row picker

BEGIN_MESSAGE_MAP(CVyberRadkuDlg, CDialog)
    ON_NOTIFY(NM_DBLCLK, IDC_SEZNAM_VYBERU, OnDblclkSeznam)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CVyberRadkuDlg::CVyberRadkuDlg() : CDialog(IDD_VYBER_RADKU) {}

void CVyberRadkuDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Attaches m_seznam to the list control; OnInitDialog needs this done by the base class before
    // it adds columns.
    DDX_Control(pDX, IDC_SEZNAM_VYBERU, m_seznam);
}

BOOL CVyberRadkuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_seznam.SetExtendedStyle(m_seznam.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_seznam.m_bFullRowSel = TRUE;
    // Cleared first, so that when the table cannot be opened OnOK finds no fields left over from
    // an earlier one.
    dbf_a.field_count = 0;
    FILE* f = dbf_open(m_strCesta, "rb");
    if (!f)
        return TRUE;
    if (dbf_read_header(m_strCesta, f) != 1) {
        std::fclose(f);
        // A failed header may have set a count already; with 0 the dialog shows an empty list and
        // returns no values.
        dbf_a.field_count = 0;
        return TRUE;
    }
    LOGFONT lf{};
    if (CFont* font = GetFont())
        font->GetLogFont(&lf);
    // A font height is negative when it gives the character height, positive for the cell height,
    // and 0 for the default, where 8 is used. -11 gives 11.
    const int vyska = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? lf.lfHeight : 8);
    // Column 0 has no width and no text. It is there so that list column i holds table field i, as
    // the fields count from 1.
    m_seznam.InsertColumn(0, "Řádek", LVCFMT_RIGHT, 0);
    for (int i = 1; i <= dbf_a.field_count; ++i) {
        // The wider of the data and the heading decides: a field of 4 under a name of 9 characters
        // gets 9 times the font height.
        const int znaku = std::max<int>(dbf_a.field_length[i], int(std::strlen(dbf_a.field_name[i])));
        m_seznam.InsertColumn(i, dbf_a.field_name[i], dbf_a.field_type[i] == 'N' ? LVCFMT_RIGHT : LVCFMT_LEFT,
                              znaku * vyska);
    }
    std::vector<char> zaznam(size_t(dbf_a.record_length) + 1);
    for (int r = 0; r < dbf_a.record_count; ++r) {
        // A table cut short ends the list at its last whole record; the rows read so far stay.
        if (!dbf_read_bytes(zaznam.data(), dbf_a.record_length, f))
            break;
        // Each split replaces the previous values in dbf_a, so the rows live on only in the list
        // and OnOK takes the chosen one from there.
        dbf_split_record(zaznam.data());
        const int radek = m_seznam.InsertItem(r, "");
        for (int i = 1; i <= dbf_a.field_count; ++i)
            m_seznam.SetItemText(radek, i, dbf_a.value[i]);
    }
    std::fclose(f);
    // the list keeps its margins as the dialog's size changes
    CRect seznam, plocha;
    // The margins have to be measured before the window is widened below, since OnSize works from
    // them.
    m_seznam.GetWindowRect(&seznam);
    ScreenToClient(&seznam);
    GetClientRect(&plocha);
    // Not a rectangle but four distances to the edges. A list from (10, 10) to (390, 250) in an
    // area of 400 by 300 gives 10, 10, 10 and 50.
    m_okraje = CRect(seznam.left, seznam.top, plocha.right - seznam.right, plocha.bottom - seznam.bottom);
    // wider where the screen allows, so that every column shows whole
    m_seznam.WidenParentToColumns_();
    m_seznam.FitColumns_();
    return TRUE;
}

void CVyberRadkuDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Size messages can come before the list is attached and before the margins are known; four
    // zeros mean that they have not been measured.
    if (!m_seznam.GetSafeHwnd() || m_okraje.IsRectNull())
        return;
    // With margins 10, 10, 10 and 50, an area of 500 by 350 gives a list of 480 by 290. A window
    // smaller than its margins gives 0, not a negative size.
    m_seznam.MoveWindow(m_okraje.left, m_okraje.top, std::max(0, cx - int(m_okraje.left + m_okraje.right)),
                        std::max(0, cy - int(m_okraje.top + m_okraje.bottom)));
    m_seznam.FitColumns_();
}

void CVyberRadkuDlg::OnDblclkSeznam(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnOK();
}

void CVyberRadkuDlg::OnOK()
{
    // Puts the chosen row back into dbf_a.value, where the caller reads it. With no row selected
    // the index is -1, all values become empty and the dialog still ends with IDOK, so a caller
    // has to cope with empty fields.
    const int radek = m_seznam.GetNextItem(-1, LVNI_SELECTED);
    for (int i = 1; i <= dbf_a.field_count; ++i) {
        const CString text = radek >= 0 ? m_seznam.GetItemText(radek, i) : CString();
        // The copy is bounded by the value buffer and always ends with a zero.
        std::snprintf(dbf_a.value[i], DBF_VALUE_SIZE, "%s", (LPCTSTR)text);
    }
    EndDialog(IDOK);
}

// ---- settings

namespace {

// One setting and its box. slozka asks for an existing folder and povinne has an empty value
// reported; both lead to a question on OK, not to a refusal.
struct PoleNastaveni {
    int id;
    // Points at the whole array, not at its first character, so the length of the buffer stays
    // part of the type.
    char (*hodnota)[DOMITEK_DELKA_HODNOTY];
    bool slozka;
    bool povinne;
};

const PoleNastaveni PoleSady[] = {
    {IDC_PATH_ACAD, &Nastaveni.PathAcad, false, false},       {IDC_ACAD_CFG, &Nastaveni.AcadCfg, false, false},
    {IDC_PATH_ICAD, &Nastaveni.PathIcad, false, false},       {IDC_ICAD_CFG, &Nastaveni.IcadCfg, false, false},
    {IDC_USER, &Nastaveni.User, false, false},                {IDC_PROFESE, &Nastaveni.Profese, false, true},
    {IDC_DBEDITOR, &Nastaveni.DataBaseEditor, false, true},   {IDC_DOCEDIT, &Nastaveni.PathDocedit, false, true},
    {IDC_EXCEL, &Nastaveni.Excel, false, true},               {IDC_CALC, &Nastaveni.PathCalc, false, true},
    {IDC_PATH_MAIN, &Nastaveni.PathMain, true, true},         {IDC_PATH_WORKING, &Nastaveni.PathWorking, true, true},
    {IDC_PATH_PROJECT, &Nastaveni.PathProject, true, true},   {IDC_PATH_DATA, &Nastaveni.PathData, true, true},
    {IDC_PATH_ARCHIV, &Nastaveni.PathArchiv, true, true},     {IDC_PATH_TMP, &Nastaveni.PathTmp, true, true},
    {IDC_PROJECTF, &Nastaveni.PathProjectf, false, true},
};

// Holds the CAD choice while the dialog is open; OnInitDialog sets it anew each time, so a
// cancelled choice does not carry over.
CString VolbaCAD;

}  // namespace

// Ranges of a single id are used because ON_COMMAND_RANGE hands the id to its handler, which needs
// it to find the box.
BEGIN_MESSAGE_MAP(CNastaveniSystemuDlg, CDialog)
    ON_BN_CLICKED(IDC_ACAD, OnAcad)
    ON_BN_CLICKED(IDC_ICAD, OnIcad)
    ON_COMMAND_RANGE(IDC_BROWSE_ACAD, IDC_BROWSE_ACAD, OnProchazetProgram)
    ON_COMMAND_RANGE(IDC_BROWSE_DBEDITOR, IDC_BROWSE_DBEDITOR, OnProchazetProgram)
    ON_COMMAND_RANGE(IDC_BROWSE_DOCEDIT, IDC_BROWSE_DOCEDIT, OnProchazetProgram)
    ON_COMMAND_RANGE(IDC_BROWSE_EXCEL, IDC_BROWSE_EXCEL, OnProchazetProgram)
    ON_COMMAND_RANGE(IDC_BROWSE_CALC, IDC_BROWSE_CALC, OnProchazetProgram)
    ON_COMMAND_RANGE(IDC_BROWSE_PROJECTF, IDC_BROWSE_PROJECTF, OnProchazetProgram)
    ON_COMMAND_RANGE(IDC_BROWSE_MAIN, IDC_BROWSE_MAIN, OnProchazetSlozku)
    ON_COMMAND_RANGE(IDC_BROWSE_WORKING, IDC_BROWSE_WORKING, OnProchazetSlozku)
    ON_COMMAND_RANGE(IDC_BROWSE_PROJECT, IDC_BROWSE_PROJECT, OnProchazetSlozku)
    ON_COMMAND_RANGE(IDC_BROWSE_DATA, IDC_BROWSE_DATA, OnProchazetSlozku)
    ON_COMMAND_RANGE(IDC_BROWSE_ARCHIV, IDC_BROWSE_ARCHIV, OnProchazetSlozku)
    ON_COMMAND_RANGE(IDC_BROWSE_TMP, IDC_BROWSE_TMP, OnProchazetSlozku)
END_MESSAGE_MAP()

CNastaveniSystemuDlg::CNastaveniSystemuDlg() : CDialog(IDD_NASTAVENI) {}

BOOL CNastaveniSystemuDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const PoleNastaveni& p : PoleSady)
        SetDlgItemText(p.id, *p.hodnota);
    dynamic_cast<CEdit*>(GetDlgItem(IDC_PROFESE))->LimitText(1);
    CheckDlgButton(IDC_AR_PROFESE, Nastaveni.ArProfese ? BST_CHECKED : BST_UNCHECKED);
    VolbaCAD = Nastaveni.VerzeCADu;
    // A value other than INTELLICAD shows as the first button, yet VolbaCAD keeps the stored text
    // until a button is clicked.
    CheckRadioButton(IDC_ACAD, IDC_ICAD, VolbaCAD == "INTELLICAD" ? IDC_ICAD : IDC_ACAD);
    // These controls are shown but cannot be changed here. OnOK still reads the boxes among them,
    // so their values go back as they were loaded.
    for (int id : {IDC_USER, IDC_PATH_ICAD, IDC_ICAD_CFG, IDC_BROWSE_ACAD, IDC_BROWSE_ICAD})
        GetDlgItem(id)->EnableWindow(FALSE);
    return TRUE;
}

// The choice waits for OK: Cancel leaves the CAD in use as it was.
void CNastaveniSystemuDlg::OnAcad()
{
    VolbaCAD = "AUTOCAD";
}

void CNastaveniSystemuDlg::OnIcad()
{
    VolbaCAD = "INTELLICAD";
}

void CNastaveniSystemuDlg::OnProchazetProgram(UINT nID)
{
    // A browse button must have the id just above that of its box; renumbering the resources would
    // send the path to the wrong box.
    const int pole = int(nID) - 1;
    CString text;
    GetDlgItemText(pole, text);
    // The list of jobs is a table; the other boxes served here name programs.
    const char* filtr = nID == IDC_BROWSE_PROJECTF ? "Seznam akcí (*.dbf) |*.dbf||" : "Programy (*.exe) |*.exe||";
    CFileDialog dlg(TRUE, nullptr, text, OFN_HIDEREADONLY, filtr, this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(pole, dlg.GetPathName());
}

void CNastaveniSystemuDlg::OnProchazetSlozku(UINT nID)
{
    const int pole = int(nID) - 1;
    const char* titulek = "";
    switch (nID) {
    case IDC_BROWSE_MAIN: titulek = "Vyberte hlavní složku systému"; break;
    case IDC_BROWSE_WORKING: titulek = "Vyberte pracovní složku"; break;
    case IDC_BROWSE_PROJECT: titulek = "Vyberte složku Project"; break;
    case IDC_BROWSE_DATA: titulek = "Vyberte složku s databázemi"; break;
    case IDC_BROWSE_ARCHIV: titulek = "Vyberte složku k archivaci"; break;
    // Takes the one folder button left over, the temporary folder. A new folder button needs its
    // own case, or it gets this title.
    default: titulek = "Vyberte dočasnou pomocnou složku tmp"; break;
    }
    CString slozka;
    GetDlgItemText(pole, slozka);
    // A folder is chosen through a file dialog: OFN_NOVALIDATE lets the name "*.*" be accepted
    // although no such file exists, and PathFolder then drops it.
    CFileDialog dlg(TRUE, nullptr, "*.*", OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOVALIDATE, nullptr, this);
    // The dialog holds a pointer into slozka, which therefore must not change or go away before
    // DoModal returns.
    dlg.m_ofn.lpstrInitialDir = slozka;
    dlg.m_ofn.lpstrTitle = titulek;
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(pole, PathFolder(dlg.GetPathName()));
}

void CNastaveniSystemuDlg::OnOK()
{
    // What would leave the suite without a folder or a program is said before it is stored.
    CString chybi;
    // Collects the gaps of all required settings, so the user gets one question and not one for
    // each. An archive folder that does not exist yet is not reported, as archiving makes it; an
    // empty archive path is.
    for (const PoleNastaveni& p : PoleSady) {
        if (!p.povinne)
            continue;
        CString text;
        GetDlgItemText(p.id, text);
        text.Trim();
        if (text.IsEmpty())
            chybi += p.slozka ? "\n  prázdná složka" : "\n  prázdná hodnota";
        else if (p.slozka && p.id != IDC_PATH_ARCHIV && !FolderExists(text))
            chybi += "\n  složka neexistuje: " + text;
    }
    // Answering no leaves the dialog open with its texts and stores nothing.
    if (!chybi.IsEmpty() && !AskYesNo("Nastavení není úplné:" + chybi + "\n\nUložit je přesto ?"))
        return;
    // Optional settings are stored too. The text goes in as typed, for the trimming above was done
    // on a copy for the check.
    for (const PoleNastaveni& p : PoleSady) {
        CString text;
        GetDlgItemText(p.id, text);
        NastavHodnotu(*p.hodnota, text);
    }
    Nastaveni.ArProfese = IsDlgButtonChecked(IDC_AR_PROFESE) == BST_CHECKED ? 1 : 0;
    Nastaveni.VerzeCADu = VolbaCAD;
    UlozNastaveni();
    // This folder is derived from PathMain, so it must be set after the loop has stored the new
    // main folder; otherwise it would point into the old one until settings are loaded again.
    NastavHodnotu(Nastaveni.SlozkaStruktur, PathJoin(Nastaveni.PathMain, "Stru"));
    EndDialog(IDOK);
}

// ---- About

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString text;
    text.Format("%s - verze %s %s", "DomitekMirto", "3.6.x", (LPCTSTR)Nastaveni.JazykovaVerze);
    text += "\nManažer projektů sady Kelvo 92\nVývoj programu: tým sady Kelvo 92";
    SetDlgItemText(IDC_ABOUT_VERZE, text);
    // The user comes from the settings, so a settings file without one leaves this line blank.
    SetDlgItemText(IDC_ABOUT_FIRMA, Nastaveni.User);
    return TRUE;
}
void RegistrujDialogyDomitek() {}
