// The building's main data and the pickers of Te, B, p2 and the building type.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "dbf/dbf.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/input/input_common.h"
#include "heatloss/core/job_context.h"

namespace {

struct DruhBudovyPopis {
    int id;
    const char* text;  // what is stored, not always the button's text
};
const DruhBudovyPopis DRUHY_BUDOV[12] = {
    {IDC_DB_OBYTNA, "Residential building"},
    {IDC_DB_ADMINISTRATIVNI, "Office block"},
    {IDC_DB_SKOLSKA, "School building"},
    {IDC_DB_ZDRAVOTNICKA, "Health centre"},
    {IDC_DB_OBCHODNI, "Commercial building"},
    {IDC_DB_HOTELY, "Hotels and restaurants"},
    {IDC_DB_KOLEJE, "Dormitories and lodging houses"},
    {IDC_DB_DIVADLA, "Theatres, cinemas, ..."},
    {IDC_DB_SPORTOVNI, "Sports buildings"},
    {IDC_DB_NADRAZI, "Railway stations, airports"},
    {IDC_DB_ZEMEDELSKE, "Farm buildings"},
    {IDC_DB_PRUMYSLOVE, "Industrial buildings"},
};

// B by landscape zone: the button, then terraced and detached.
struct PasmoB {
    int id;
    int radova;
    int samostatna;
};
const PasmoB PASMA_B[6] = {
    {IDC_B_NORMALNI_CHRANENA, 3, 4},  {IDC_B_NORMALNI_NECHRANENA, 6, 8}, {IDC_B_NORMALNI_NEPRIZNIVA, 9, 12},
    {IDC_B_VETRNA_CHRANENA, 6, 8},    {IDC_B_VETRNA_NECHRANENA, 9, 12},  {IDC_B_VETRNA_NEPRIZNIVA, 12, 16},
};

struct VolbaP2 {
    int id;
    double hodnota;
    const char* text;
};
const VolbaP2 VOLBY_P2[3] = {
    {IDC_P2_NEPRERUSOVANY, 0.0, "0.0"}, {IDC_P2_VICE_16, 0.1, "0.1"}, {IDC_P2_MENE_16, 0.2, "0.2"}};

void UlozPole(CWnd* dlg, int id, char* cil, int znaku)
{
    UlozText(cil, znaku, TextPole(dlg, id, znaku));
}

bool JePrazdne(CWnd* dlg, int id)
{
    return dlg->GetDlgItem(id)->GetWindowTextLength() == 0;
}

}  // namespace

// ---- main data
BEGIN_MESSAGE_MAP(CZakladniUdaje, CDialog)
  ON_EN_CHANGE(IDC_ZU_PROJEKT1, OnZmenaTextu)
  ON_EN_CHANGE(IDC_ZU_PROJEKT2, OnZmenaTextu)
  ON_EN_CHANGE(IDC_ZU_BUDOVA1, OnZmenaTextu)
  ON_EN_CHANGE(IDC_ZU_BUDOVA2, OnZmenaTextu)
  ON_EN_CHANGE(IDC_ZU_VYPRACOVAL, OnZmenaTextu)
  ON_EN_CHANGE(IDC_ZU_ZAKAZKA, OnZmenaTextu)
  ON_EN_CHANGE(IDC_ZU_EVIDENCNI, OnZmenaTextu)
  ON_BN_CLICKED(IDC_ZU_URCIT_TE, OnUrcitTe)
  ON_BN_CLICKED(IDC_ZU_URCIT_B, OnUrcitB)
  ON_BN_CLICKED(IDC_ZU_URCIT_P2, OnUrcitP2)
  ON_BN_CLICKED(IDC_ZU_URCIT_DRUH, OnUrcitDruh)
END_MESSAGE_MAP()

CZakladniUdaje::CZakladniUdaje(CWnd* parent) : CDialog(IDD_ZAKLADNI_UDAJE, parent)
{
    ZajistiVstupniSablony();
}

void CZakladniUdaje::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZU_DATUM, m_Datum);
}

CString CZakladniUdaje::NactiRadekIni(const char* cesta, int n)
{
    return ::NactiRadekIni(CString(cesta), n);
}

BOOL CZakladniUdaje::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);

    TUdajeBudovy& b = UdajeBudovy;
    if (b.CisloZakazky[0] == '\0' && b.EvidencniCislo[0] == '\0') {
        const CString uloha = CestaKontextuUlohy();
        const CString projekt = CestaKontextuProjektu();
        UlozText(b.NazevProjektu1, HYKO_TEXT_BUDOVY, NactiRadekIni(uloha, 5));
        UlozText(b.NazevProjektu2, HYKO_TEXT_BUDOVY, NactiRadekIni(uloha, 6));
        UlozText(b.CisloZakazky, HYKO_TEXT_BUDOVY, NactiRadekIni(uloha, 11));
        UlozText(b.EvidencniCislo, HYKO_TEXT_BUDOVY, NactiRadekIni(uloha, 12));
        UlozText(b.NazevBudovy1, HYKO_TEXT_BUDOVY, NactiRadekIni(projekt, 4));
        UlozText(b.NazevBudovy2, HYKO_TEXT_BUDOVY, NactiRadekIni(projekt, 5));
        UlozText(b.Vypracoval, HYKO_TEXT_BUDOVY, NactiRadekIni(projekt, 3));
    }

    SetDlgItemText(IDC_ZU_PROJEKT1, b.NazevProjektu1);
    SetDlgItemText(IDC_ZU_PROJEKT2, b.NazevProjektu2);
    SetDlgItemText(IDC_ZU_BUDOVA1, b.NazevBudovy1);
    SetDlgItemText(IDC_ZU_BUDOVA2, b.NazevBudovy2);
    SetDlgItemText(IDC_ZU_VYPRACOVAL, b.Vypracoval);
    SetDlgItemText(IDC_ZU_ZAKAZKA, b.CisloZakazky);
    SetDlgItemText(IDC_ZU_EVIDENCNI, b.EvidencniCislo);
    SetDlgItemText(IDC_ZU_POZNAMKA, b.Poznamka);
    UkazTe();
    CString s;
    s.Format("%ld", (long)b.B);
    SetDlgItemText(IDC_ZU_B, s);
    s.Format("%1.1lf", b.p2);
    SetDlgItemText(IDC_ZU_P2, s);
    SetDlgItemText(IDC_ZU_DRUH, b.DruhBudovyText);

    int rok = 0, mesic = 0, den = 0;
    char zbytek = 0;
    if (sscanf(b.Datum, "%d-%d-%d%c", &rok, &mesic, &den, &zbytek) == 3 && rok >= 1601 && mesic >= 1 &&
        mesic <= 12 && den >= 1 && den <= 31) {
        SYSTEMTIME t{};
        t.wYear = (WORD)rok;
        t.wMonth = (WORD)mesic;
        t.wDay = (WORD)den;
        m_Datum.SetTime(&t);
    }

    AktualizujOK();
    return TRUE;
}

void CZakladniUdaje::UkazTe()
{
    CString s;
    s.Format("%ld", (long)UdajeBudovy.Te);
    SetDlgItemText(IDC_ZU_TE, s);
    SetDlgItemText(IDC_ZU_VYSKA, UdajeBudovy.NadmorskaVyska);
    SetDlgItemText(IDC_ZU_LOKALITA, UdajeBudovy.Lokalita);
    SetDlgItemText(IDC_ZU_VETRNOST, UdajeBudovy.Vetrnost);
    GetDlgItem(IDC_ZU_URCIT_B)->EnableWindow(!JePrazdne(this, IDC_ZU_LOKALITA));
}

void CZakladniUdaje::AktualizujOK()
{
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok)
        return;
    const bool povoleno = (!JePrazdne(this, IDC_ZU_PROJEKT1) || !JePrazdne(this, IDC_ZU_PROJEKT2)) &&
                          (!JePrazdne(this, IDC_ZU_BUDOVA1) || !JePrazdne(this, IDC_ZU_BUDOVA2)) &&
                          !JePrazdne(this, IDC_ZU_EVIDENCNI) && !JePrazdne(this, IDC_ZU_ZAKAZKA) &&
                          !JePrazdne(this, IDC_ZU_VYPRACOVAL) && !JePrazdne(this, IDC_ZU_TE) &&
                          !JePrazdne(this, IDC_ZU_B) && !JePrazdne(this, IDC_ZU_P2) &&
                          !JePrazdne(this, IDC_ZU_DRUH);
    ok->EnableWindow(povoleno);
}

void CZakladniUdaje::OnZmenaTextu()
{
    AktualizujOK();
}

void CZakladniUdaje::OnUrcitTe()
{
    CVenkovniTeplota dlg(this);
    dlg.DoModal();
    UkazTe();
    AktualizujOK();
}

void CZakladniUdaje::OnUrcitB()
{
    if (UdajeBudovy.Vetrnost[0] == '\0') {
        ::MessageBox(NULL, "Isn't booked up placing construction", HYKO_CHYBA, MB_OK);
    } else {
        CCharCisloB dlg(this);
        dlg.DoModal();
        CString s;
        s.Format("%ld", (long)UdajeBudovy.B);
        SetDlgItemText(IDC_ZU_B, s);
    }
    AktualizujOK();
}

void CZakladniUdaje::OnUrcitP2()
{
    CPrirazkaP2 dlg(this);
    dlg.DoModal();
    CString s;
    s.Format("%1.1lf", UdajeBudovy.p2);
    SetDlgItemText(IDC_ZU_P2, s);
    AktualizujOK();
}

void CZakladniUdaje::OnUrcitDruh()
{
    CDruhBudovy dlg(this);
    dlg.DoModal();
    const int druh = UdajeBudovy.DruhBudovy;
    if (druh >= 1 && druh <= 12) {
        UlozText(UdajeBudovy.DruhBudovyText, HYKO_TEXT_DRUHU_BUDOVY, DRUHY_BUDOV[druh - 1].text);
        UlozText(UdajeBudovy.TabulkaTi, HYKO_TEXT_DRUHU_BUDOVY,
                 VstupniNastaveni().NazvyTabulek[TabulkaTiTypu(druh)]);
    }
    SetDlgItemText(IDC_ZU_DRUH, UdajeBudovy.DruhBudovyText);
    AktualizujOK();
}

void CZakladniUdaje::OnOK()
{
    TUdajeBudovy& b = UdajeBudovy;
    UlozPole(this, IDC_ZU_PROJEKT1, b.NazevProjektu1, HYKO_TEXT_BUDOVY);
    UlozPole(this, IDC_ZU_PROJEKT2, b.NazevProjektu2, HYKO_TEXT_BUDOVY);
    UlozPole(this, IDC_ZU_BUDOVA1, b.NazevBudovy1, HYKO_TEXT_BUDOVY);
    UlozPole(this, IDC_ZU_BUDOVA2, b.NazevBudovy2, HYKO_TEXT_BUDOVY);
    UlozPole(this, IDC_ZU_VYPRACOVAL, b.Vypracoval, HYKO_TEXT_BUDOVY);
    UlozPole(this, IDC_ZU_ZAKAZKA, b.CisloZakazky, HYKO_TEXT_BUDOVY);
    UlozPole(this, IDC_ZU_EVIDENCNI, b.EvidencniCislo, HYKO_TEXT_BUDOVY);
    UlozPole(this, IDC_ZU_POZNAMKA, b.Poznamka, HYKO_TEXT_BUDOVY);
    SYSTEMTIME t{};
    m_Datum.GetTime(&t);
    snprintf(b.Datum, sizeof b.Datum, "%04d-%02d-%02d", (int)t.wYear, (int)t.wMonth, (int)t.wDay);
    b.B = (int32_t)atol(TextPole(this, IDC_ZU_B, 9));
    b.p2 = CisloZPole(TextPole(this, IDC_ZU_P2, 9));
    UlozPole(this, IDC_ZU_DRUH, b.DruhBudovyText, HYKO_TEXT_BUDOVY);
    b.Te = (int32_t)atoi(TextPole(this, IDC_ZU_TE, 9));
    UlozPole(this, IDC_ZU_VYSKA, b.NadmorskaVyska, 9);
    UlozPole(this, IDC_ZU_LOKALITA, b.Lokalita, HYKO_TEXT_BUDOVY);
    UlozPole(this, IDC_ZU_VETRNOST, b.Vetrnost, 9);
    EndDialog(IDOK);
}

// ---- outdoor temperature
CVenkovniTeplota::CVenkovniTeplota(CWnd* parent) : CVyberZTabulky(IDD_VENKOVNI_TEPLOTA, parent, IDC_VT_LOKALITA) {}

BOOL CVenkovniTeplota::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    if (!NactiTabulku(VstupniNastaveni().NazvyTabulek[TABULKA_TE]))
        return TRUE;
    SetDlgItemText(IDC_VT_VYSKA, "Select");
    SetDlgItemText(IDC_VT_TE, "Select");
    SetDlgItemText(IDC_VT_VETRNOST, "Select");
    if (UdajeBudovy.Lokalita[0] != '\0') {
        auto* seznam = static_cast<CComboBox*>(GetDlgItem(IDC_VT_LOKALITA));
        const int i = NajdiKod(*seznam, UdajeBudovy.Lokalita);
        if (i >= 0) {
            seznam->SetCurSel(i);
            PoVyberu();
        }
    }
    return TRUE;
}

void CVenkovniTeplota::PoVyberu()
{
    if (!RozdelVybrany())
        return;
    UlozText(UdajeBudovy.Lokalita, HYKO_TEXT_BUDOVY, dbf_a.value[1]);
    SetDlgItemText(IDC_VT_VYSKA, dbf_a.value[2]);
    SetDlgItemText(IDC_VT_TE, dbf_a.value[3]);
    SetDlgItemText(IDC_VT_VETRNOST, dbf_a.value[4]);
}

void CVenkovniTeplota::OnOK()
{
    UlozText(UdajeBudovy.NadmorskaVyska, 9, TextPole(this, IDC_VT_VYSKA, 9));
    UdajeBudovy.Te = (int32_t)atol(TextPole(this, IDC_VT_TE, 9));
    UlozText(UdajeBudovy.Vetrnost, 9, TextPole(this, IDC_VT_VETRNOST, 9));
    UvolniRadky();
    EndDialog(IDOK);
}

void CVenkovniTeplota::OnCancel()
{
    UvolniRadky();
    EndDialog(IDCANCEL);
}

// ---- B
BEGIN_MESSAGE_MAP(CCharCisloB, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_B_RADOVA, IDC_B_RADOVA, OnDruhZastavby)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_B_SAMOSTATNA, IDC_B_SAMOSTATNA, OnDruhZastavby)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_B_NORMALNI_CHRANENA, IDC_B_NORMALNI_CHRANENA, OnPasmo)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_B_NORMALNI_NECHRANENA, IDC_B_NORMALNI_NECHRANENA, OnPasmo)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_B_NORMALNI_NEPRIZNIVA, IDC_B_NORMALNI_NEPRIZNIVA, OnPasmo)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_B_VETRNA_CHRANENA, IDC_B_VETRNA_NEPRIZNIVA, OnPasmo)
END_MESSAGE_MAP()

CCharCisloB::CCharCisloB(CWnd* parent) : CDialog(IDD_CHAR_CISLO_B, parent)
{
    ZajistiVstupniSablony();
}

BOOL CCharCisloB::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    SetDlgItemText(IDC_B_HODNOTA, "Select type of building");
    for (const PasmoB& p : PASMA_B)
        GetDlgItem(p.id)->EnableWindow(FALSE);
    return TRUE;
}

void CCharCisloB::OnDruhZastavby(UINT id)
{
    DruhZastavby = id == IDC_B_RADOVA ? 2 : 1;
    const bool vetrna = strcasecmp(UdajeBudovy.Vetrnost, "yes") == 0;
    for (int i = 0; i < 6; ++i) {
        const bool tato = (i >= 3) == vetrna;
        CButton* b = static_cast<CButton*>(GetDlgItem(PASMA_B[i].id));
        if (tato) {
            b->EnableWindow(TRUE);
            b->SetCheck(0);
        }
    }
    SetDlgItemText(IDC_B_HODNOTA, "Select landscape zone");
}

void CCharCisloB::OnPasmo(UINT id)
{
    if (DruhZastavby != 1 && DruhZastavby != 2)
        return;
    for (const PasmoB& p : PASMA_B) {
        if (p.id != (int)id)
            continue;
        CString s;
        s.Format("%d", DruhZastavby == 1 ? p.samostatna : p.radova);
        SetDlgItemText(IDC_B_HODNOTA, s);
        UdajeBudovy.B = (int32_t)atol(s);
    }
}

// ---- p2
BEGIN_MESSAGE_MAP(CPrirazkaP2, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_P2_NEPRERUSOVANY, IDC_P2_NEPRERUSOVANY, OnVolba)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_P2_VICE_16, IDC_P2_VICE_16, OnVolba)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_P2_MENE_16, IDC_P2_MENE_16, OnVolba)
END_MESSAGE_MAP()

CPrirazkaP2::CPrirazkaP2(CWnd* parent) : CDialog(IDD_PRIRAZKA_P2, parent)
{
    ZajistiVstupniSablony();
}

BOOL CPrirazkaP2::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    SetDlgItemText(IDC_P2_HODNOTA, "Select");
    for (const VolbaP2& v : VOLBY_P2)
        CheckDlgButton(v.id, 0);
    return TRUE;
}

void CPrirazkaP2::OnVolba(UINT id)
{
    for (const VolbaP2& v : VOLBY_P2) {
        if (v.id == (int)id) {
            SetDlgItemText(IDC_P2_HODNOTA, v.text);
            UdajeBudovy.p2 = v.hodnota;
        }
    }
}

// ---- building type
BEGIN_MESSAGE_MAP(CDruhBudovy, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, 1044, 1057, OnDruh)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_DB_KOLEJE, IDC_DB_SPORTOVNI, OnDruh)
END_MESSAGE_MAP()

CDruhBudovy::CDruhBudovy(CWnd* parent) : CDialog(IDD_DRUH_BUDOVY, parent)
{
    ZajistiVstupniSablony();
}

BOOL CDruhBudovy::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    for (const DruhBudovyPopis& d : DRUHY_BUDOV)
        CheckDlgButton(d.id, 0);
    return TRUE;
}

void CDruhBudovy::OnDruh(UINT id)
{
    for (int i = 0; i < 12; ++i) {
        if (DRUHY_BUDOV[i].id == (int)id)
            UdajeBudovy.DruhBudovy = i + 1;
    }
}
