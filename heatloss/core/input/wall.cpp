// The Wall dialog, the wall U picker and the adjacent-room picker.
#include <cstdlib>
#include <cstring>

#include "dbf/dbf.h"
#include "heatloss/core/input/input_common.h"

namespace {

const char* const DRUHY_STEN[7] = {"SO -External Wall",       "SN -Inner Wall", "SSJ-Glass Partition - 1",
                                   "SSD-Glass Partition - 2", "Pdl-Floor",      "Str-Ceiling",
                                   "Sch-Roof"};

// Temperatures of unheated adjacent spaces for Te -12, -15, -18 and -21.
struct PripadSousedni {
    int id;
    int teploty[4];
};
const PripadSousedni PRIPADY[13] = {
    {IDC_TS_NEPROPUSTNA, {-6, -9, -12, -15}},     {IDC_TS_BEZ_IZOLACE, {-3, -6, -9, -12}},
    {IDC_TS_S_IZOLACI, {0, 0, -3, -6}},           {IDC_TS_VZDUCHOVA_MEZERA, {-9, -12, -15, -18}},
    {IDC_TS_VYTAPENE, {15, 15, 15, 15}},          {IDC_TS_BEZ_DVERI, {6, 6, 3, 3}},
    {IDC_TS_S_DVERMI, {0, 0, -3, -3}},            {IDC_TS_ZAPUSTENE, {5, 5, 5, 5}},
    {IDC_TS_VETRANE, {0, 0, -3, -3}},             {IDC_TS_NEVETRANE, {3, 3, 0, 0}},
    {IDC_TS_TATAZ_BUDOVA, {15, 15, 15, 15}},      {IDC_TS_SOUSEDNI_BUDOVA, {10, 10, 10, 10}},
    {IDC_TS_KOTELNY, {15, 15, 15, 15}},
};

// The column of a design outdoor temperature; -1 when the table has none.
int SloupecTe(int te)
{
    switch (te) {
    case -12: return 0;
    case -15: return 1;
    case -18: return 2;
    case -21: return 3;
    default: return -1;
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CStena, CDialog)
  ON_BN_CLICKED(IDC_S_VNEJSI, OnVnejsi)
  ON_BN_CLICKED(IDC_S_VNITRNI, OnVnitrni)
  ON_EN_CHANGE(IDC_S_SOUSEDNI, OnZmenaSousedni)
  ON_BN_CLICKED(IDC_S_VYBER_TEPLOTY, OnVyberTeploty)
  ON_BN_CLICKED(IDC_S_VYBER_U, OnVyberU)
  ON_BN_CLICKED(IDC_S_CAD_SIRKA, OnCadSirka)
  ON_BN_CLICKED(IDC_S_CAD_VYSKA, OnCadVyska)
END_MESSAGE_MAP()

CStena::CStena(CWnd* parent) : CDialog(IDD_STENA, parent)
{
    ZajistiVstupniSablony();
}

void CStena::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_S_DRUH, m_Druh);
    DDX_Control(pDX, IDC_S_VYSKA, m_Vyska);
    DDX_Control(pDX, IDC_S_SIRKA, m_Sirka);
    DDX_Control(pDX, IDC_S_CAD_VYSKA, m_CadVyska);
    DDX_Control(pDX, IDC_S_CAD_SIRKA, m_CadSirka);
}

int CStena::TiMistnosti() const
{
    return m_nMistnost >= 1 && m_nMistnost < HYKO_SLOTY_MISTNOSTI ? UdajeMistnosti.Ti[m_nMistnost] : 0;
}

BOOL CStena::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    NastavTlacitkaCAD({&m_CadVyska, &m_CadSirka});
    for (const char* d : DRUHY_STEN)
        m_Druh.AddString(d);

    if (UpravaSteny == 1) {
        m_nMistnost = VybranaMistnost;
        m_nSlot = SlotSteny(VybranaMistnost, VybranaStena);
    } else {
        m_nMistnost = AktualniMistnost();
        m_nSlot = SlotSteny(m_nMistnost, m_nMistnost ? UdajeMistnosti.PocetSten[m_nMistnost] : 0);
    }
    if (m_nSlot < 0 || m_nSlot >= HYKO_SLOTY_STEN)
        m_nSlot = 0;
    const int ti = TiMistnosti();
    const int tE = abs((int)UdajeBudovy.Te) + ti;
    CString s;
    s.Format("%ld", (long)tE);
    SetDlgItemText(IDC_S_ROZDIL_VNEJSI, s);

    const int kod = NajdiKod(m_Druh, UdajeSteny.Druh[m_nSlot]);
    m_Druh.SetCurSel(kod);

    if (UpravaSteny == 1) {
        ZadanaStena.Cislo = VybranaStena;
        s.Format("%ld", (long)VybranaStena);
        SetDlgItemText(IDC_S_CISLO, s);
        s.Format("%ld", (long)UdajeSteny.Sirka[m_nSlot]);
        SetDlgItemText(IDC_S_SIRKA, s);
        s.Format("%ld", (long)UdajeSteny.Vyska[m_nSlot]);
        SetDlgItemText(IDC_S_VYSKA, s);
        s.Format("%3.3lf", UdajeSteny.U[m_nSlot]);
        SetDlgItemText(IDC_S_U, s);
        const int rozdil = UdajeSteny.RozdilTeplot[m_nSlot];
        if (rozdil == tE) {
            NastavStranu(1);
        } else {
            s.Format("%ld", (long)rozdil);
            SetDlgItemText(IDC_S_ROZDIL_VNITRNI, s);
            s.Format("%ld", (long)(ti - rozdil));
            SetDlgItemText(IDC_S_SOUSEDNI, s);
            NastavStranu(2);
        }
    } else {
        ZadanaStena.Cislo = m_nMistnost ? UdajeMistnosti.PocetSten[m_nMistnost] : 0;
        s.Format("%ld", (long)ZadanaStena.Cislo);
        SetDlgItemText(IDC_S_CISLO, s);
        s.Format("%ld", (long)(m_nMistnost ? UdajeMistnosti.Vyska[m_nMistnost] : 0));
        SetDlgItemText(IDC_S_VYSKA, s);
        NastavStranu(1);
    }
    return TRUE;
}

void CStena::NastavStranu(int strana)
{
    const bool vnejsi = strana == 1;
    CheckDlgButton(IDC_S_VNEJSI, vnejsi);
    CheckDlgButton(IDC_S_VNITRNI, !vnejsi);
    GetDlgItem(IDC_S_ROZDIL_VNEJSI)->EnableWindow(vnejsi);
    GetDlgItem(IDC_S_ROZDIL_VNITRNI)->EnableWindow(!vnejsi);
    GetDlgItem(IDC_S_SOUSEDNI)->EnableWindow(!vnejsi);
    GetDlgItem(IDC_S_VYBER_TEPLOTY)->EnableWindow(!vnejsi);
    ZadanaStena.StranaTeploty = strana;
}

void CStena::OnVnejsi()
{
    NastavStranu(1);
}

void CStena::OnVnitrni()
{
    NastavStranu(2);
}

void CStena::OnZmenaSousedni()
{
    CString s;
    s.Format("%ld", (long)(TiMistnosti() - atoi(TextPole(this, IDC_S_SOUSEDNI, 255))));
    SetDlgItemText(IDC_S_ROZDIL_VNITRNI, s);
}

void CStena::OnVyberTeploty()
{
    CTeplotaSousedni dlg(this);
    dlg.DoModal();
    // Only a temperature picked now replaces what the fields hold.
    if (!dlg.m_bVybrano)
        return;
    ZadanaStena.VybranyRozdil = TiMistnosti() - ZadanaStena.TeplotaSousedni;
    CString s;
    s.Format("%ld", (long)ZadanaStena.TeplotaSousedni);
    SetDlgItemText(IDC_S_SOUSEDNI, s);
    s.Format("%ld", (long)ZadanaStena.VybranyRozdil);
    SetDlgItemText(IDC_S_ROZDIL_VNITRNI, s);
}

void CStena::OnVyberU()
{
    CSoucinitelSteny dlg(this);
    dlg.DoModal();
    CString s;
    s.Format("%3.3lf", ZadanaStena.U);
    SetDlgItemText(IDC_S_U, s);
}

void CStena::OnCadSirka()
{
    UkazVzdalenost(this, IDC_S_SIRKA, m_CadSirka.PoStiskuVzdal());
}

void CStena::OnCadVyska()
{
    UkazVzdalenost(this, IDC_S_VYSKA, m_CadVyska.PoStiskuVzdal());
}

void CStena::OnOK()
{
    TZadanaStena& z = ZadanaStena;
    z.Cislo = atoi(TextPole(this, IDC_S_CISLO, 9));
    z.Sirka = (int)atol(TextPole(this, IDC_S_SIRKA, 9));
    z.Vyska = (int)atol(TextPole(this, IDC_S_VYSKA, 9));
    z.U = CisloZPole(TextPole(this, IDC_S_U, 20));
    KodVyberu(m_Druh, z.Druh);
    const int pole = z.StranaTeploty == 1 ? IDC_S_ROZDIL_VNEJSI : IDC_S_ROZDIL_VNITRNI;
    z.RozdilTeplot = (int)atol(TextPole(this, pole, 9));
    if (z.RozdilTeplot == 0) {
        GotoDlgCtrl(GetDlgItem(pole));
        return;
    }
    if (z.Sirka < 1) {
        OznacPole(this, IDC_S_SIRKA);
        return;
    }
    if (z.Vyska < 1) {
        OznacPole(this, IDC_S_VYSKA);
        return;
    }
    if (z.U <= 0) {
        OznacPole(this, IDC_S_U);
        return;
    }
    EndDialog(IDOK);
}

int UpravStenu()
{
    UpravaSteny = 1;
    CStena dlg(nullptr);
    const INT_PTR vysledek = dlg.DoModal();
    UpravaSteny = 0;
    const int slot = SlotSteny(VybranaMistnost, VybranaStena);
    if (vysledek == IDOK && VybranaMistnost >= 1 && VybranaStena >= 1 && slot < HYKO_SLOTY_STEN) {
        const TZadanaStena& z = ZadanaStena;
        UdajeSteny.U[slot] = z.U;
        UdajeSteny.Sirka[slot] = z.Sirka;
        UdajeSteny.RozdilTeplot[slot] = z.RozdilTeplot;
        UdajeSteny.Vyska[slot] = z.Vyska;
        UlozText(UdajeSteny.Druh[slot], HYKO_TEXT_DRUHU, z.Druh);
    }
    return 1;
}

// ---- wall U
CSoucinitelSteny::CSoucinitelSteny(CWnd* parent) : CVyberZTabulky(IDD_SOUCINITEL_STENY, parent, IDC_SS_KONSTRUKCE) {}

BOOL CSoucinitelSteny::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    if (NactiTabulku(VstupniNastaveni().NazvyTabulek[TABULKA_STENY]))
        static_cast<CComboBox*>(GetDlgItem(IDC_SS_KONSTRUKCE))->SetCurSel(0);
    SetDlgItemText(IDC_SS_TLOUSTKA, "Thickness");
    SetDlgItemText(IDC_SS_HMOTNOST, "Weight");
    SetDlgItemText(IDC_SS_U, "Coefficiency");
    return TRUE;
}

void CSoucinitelSteny::PoVyberu()
{
    if (!RozdelVybrany())
        return;
    SetDlgItemText(IDC_SS_TLOUSTKA, dbf_a.value[2]);
    SetDlgItemText(IDC_SS_HMOTNOST, dbf_a.value[3]);
    SetDlgItemText(IDC_SS_U, dbf_a.value[4]);
}

void CSoucinitelSteny::OnOK()
{
    ZadanaStena.U = CisloZPole(TextPole(this, IDC_SS_U, 255));
    UvolniRadky();
    EndDialog(IDOK);
}

// ---- adjacent room
BEGIN_MESSAGE_MAP(CTeplotaSousedni, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, 1058, 1080, OnPripad)
END_MESSAGE_MAP()

CTeplotaSousedni::CTeplotaSousedni(CWnd* parent) : CDialog(IDD_TEPLOTA_SOUSEDNI, parent)
{
    ZajistiVstupniSablony();
}

BOOL CTeplotaSousedni::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    CString s;
    s.Format("%ld", (long)UdajeBudovy.Te);
    SetDlgItemText(IDC_TS_TE, s);
    SetDlgItemText(IDC_TS_VYBRANA, "Select");
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return TRUE;
}

void CTeplotaSousedni::OnPripad(UINT id)
{
    // The cases stand in several groups, yet only one of them is chosen.
    for (const PripadSousedni& p : PRIPADY)
        CheckDlgButton(p.id, p.id == (int)id);
    const int sloupec = SloupecTe(UdajeBudovy.Te);
    for (const PripadSousedni& p : PRIPADY) {
        if (p.id != (int)id)
            continue;
        // Without a column for this Te there is nothing to take, and OK
        // stays off so that the wall keeps its value.
        if (sloupec < 0)
            return;
        const int t = p.teploty[sloupec];
        CString s;
        s.Format("%d", t);
        SetDlgItemText(IDC_TS_VYBRANA, s);
        ZadanaStena.TeplotaSousedni = t;
        m_bVybrano = true;
        GetDlgItem(IDOK)->EnableWindow(TRUE);
    }
}
