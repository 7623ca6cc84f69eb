// The Opening dialog and its pickers.
#include <cstdlib>
#include <cstring>

#include "dbf/dbf.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/input/input_common.h"

namespace {

const char* const DRUHY_OTVORU[5] = {"OJ - Single Window", "OZ - Double Window", "OD - Dual Window",
                                     "DO - Exterior Door", "DN - Interior Door"};

void UkazCele(CWnd* dlg, int id, long n)
{
    CString s;
    s.Format("%ld", n);
    dlg->SetDlgItemText(id, s);
}

void UkazDesetinne(CWnd* dlg, int id, double x)
{
    CString s;
    s.Format("%9.3f", x);
    dlg->SetDlgItemText(id, s);
}

// The slot of the opening the dialog works on and of its wall.
int SlotEditovanehoOtvoru()
{
    return SlotOtvoru(VybranaMistnost, VybranaStena, VybranyOtvor);
}

}  // namespace

BEGIN_MESSAGE_MAP(COtvor, CDialog)
  ON_BN_CLICKED(IDC_O_VYBER_U, OnVyberU)
  ON_BN_CLICKED(IDC_O_VYBER_I, OnVyberI)
  ON_BN_CLICKED(IDC_O_VYBER_OTVORU, OnVyberOtvoru)
  ON_BN_CLICKED(IDC_O_CAD_SIRKA, OnCadSirka)
  ON_BN_CLICKED(IDC_O_CAD_VYSKA, OnCadVyska)
  ON_BN_CLICKED(IDC_O_CAD_POCET, OnCadPocet)
END_MESSAGE_MAP()

COtvor::COtvor(CWnd* parent) : CDialog(IDD_OTVOR, parent)
{
    ZajistiVstupniSablony();
}

void COtvor::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_O_DRUH, m_Druh);
    DDX_Control(pDX, IDC_O_VYSKA, m_Vyska);
    DDX_Control(pDX, IDC_O_SIRKA, m_Sirka);
    DDX_Control(pDX, IDC_O_POCET, m_Pocet);
    DDX_Control(pDX, IDC_O_CAD_POCET, m_CadPocet);
    DDX_Control(pDX, IDC_O_CAD_SIRKA, m_CadSirka);
    DDX_Control(pDX, IDC_O_CAD_VYSKA, m_CadVyska);
}

BOOL COtvor::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    NastavTlacitkaCAD({&m_CadPocet, &m_CadSirka, &m_CadVyska});
    for (const char* d : DRUHY_OTVORU)
        m_Druh.AddString(d);

    if (UpravaOtvoru == 1) {
        const int slot = SlotEditovanehoOtvoru();
        if (slot < 0 || slot >= HYKO_SLOTY_OTVORU)
            return TRUE;
        ZadanyOtvor.Cislo = VybranyOtvor;
        UkazCele(this, IDC_O_CISLO, VybranyOtvor);
        UkazCele(this, IDC_O_SIRKA, UdajeOtvoru.Sirka[slot]);
        UkazCele(this, IDC_O_VYSKA, UdajeOtvoru.Vyska[slot]);
        UkazDesetinne(this, IDC_O_U, UdajeOtvoru.U[slot]);
        UkazDesetinne(this, IDC_O_I, UdajeOtvoru.i[slot]);
        UkazCele(this, IDC_O_SPARY, UdajeOtvoru.DelkaSpar[slot]);
        UkazCele(this, IDC_O_POCET, UdajeOtvoru.Pocet[slot]);
        const int i = NajdiKod(m_Druh, UdajeOtvoru.Druh[slot]);
        if (i >= 0)
            m_Druh.SetCurSel(i);
        else
            ::MessageBox(NULL, "Chyba ComboBox!!2!", "CWindow::OnInitDialog()", MB_OK);
    } else {
        const int r = AktualniMistnost();
        const int w = AktualniStena();
        ZadanyOtvor.Cislo = r && w ? UdajeSteny.PocetOtvoru[SlotSteny(r, w)] : 0;
        UkazCele(this, IDC_O_CISLO, ZadanyOtvor.Cislo);
    }
    return TRUE;
}

void COtvor::OnOK()
{
    TZadanyOtvor& z = ZadanyOtvor;
    z.Cislo = (int)atol(TextPole(this, IDC_O_CISLO, 9));
    z.Sirka = (int)atol(TextPole(this, IDC_O_SIRKA, 9));
    z.Vyska = (int)atol(TextPole(this, IDC_O_VYSKA, 9));
    z.U = CisloZPole(TextPole(this, IDC_O_U, 20));
    z.i = CisloZPole(TextPole(this, IDC_O_I, 20));
    z.DelkaSpar = (int)atol(TextPole(this, IDC_O_SPARY, 9));
    z.Pocet = (int)atol(TextPole(this, IDC_O_POCET, 9));
    KodVyberu(m_Druh, z.Druh);
    const struct {
        bool chyba;
        int id;
    } kontroly[] = {{z.Sirka < 1, IDC_O_SIRKA}, {z.Vyska < 1, IDC_O_VYSKA}, {z.U <= 0, IDC_O_U},
                    {z.i <= 0, IDC_O_I},        {z.DelkaSpar < 0, IDC_O_SPARY}, {z.Pocet < 1, IDC_O_POCET}};
    for (const auto& k : kontroly) {
        if (k.chyba) {
            OznacPole(this, k.id);
            return;
        }
    }
    EndDialog(IDOK);
}

void COtvor::UkazVse()
{
    UkazCele(this, IDC_O_SIRKA, ZadanyOtvor.Sirka);
    UkazCele(this, IDC_O_VYSKA, ZadanyOtvor.Vyska);
    UkazDesetinne(this, IDC_O_U, ZadanyOtvor.U);
    UkazDesetinne(this, IDC_O_I, ZadanyOtvor.i);
    UkazCele(this, IDC_O_SPARY, ZadanyOtvor.DelkaSpar);
    UkazCele(this, IDC_O_POCET, ZadanyOtvor.Pocet);
}

void COtvor::OnVyberU()
{
    CSoucinitelOtvoru dlg(this);
    dlg.DoModal();
    UkazDesetinne(this, IDC_O_U, ZadanyOtvor.U);
}

void COtvor::OnVyberI()
{
    CSoucinitelSpar dlg(this);
    dlg.DoModal();
    UkazDesetinne(this, IDC_O_I, ZadanyOtvor.i);
}

void COtvor::OnVyberOtvoru()
{
    CVyberOtvoru dlg(this);
    dlg.DoModal();
    UkazVse();
}

void COtvor::OnCadSirka()
{
    UkazVzdalenost(this, IDC_O_SIRKA, m_CadSirka.PoStiskuVzdal());
}

void COtvor::OnCadVyska()
{
    UkazVzdalenost(this, IDC_O_VYSKA, m_CadVyska.PoStiskuVzdal());
}

void COtvor::OnCadPocet()
{
    UkazPocet(this, IDC_O_POCET, m_CadPocet.PoStiskuVyber());
}

int UpravOtvor()
{
    UpravaOtvoru = 1;
    COtvor dlg(nullptr);
    const INT_PTR vysledek = dlg.DoModal();
    UpravaOtvoru = 0;
    const int slot = SlotEditovanehoOtvoru();
    if (vysledek == IDOK && VybranaMistnost >= 1 && VybranaStena >= 1 && VybranyOtvor >= 1 &&
        slot < HYKO_SLOTY_OTVORU) {
        const TZadanyOtvor& z = ZadanyOtvor;
        UdajeOtvoru.U[slot] = z.U;
        UdajeOtvoru.Vyska[slot] = z.Vyska;
        UdajeOtvoru.i[slot] = z.i;
        UdajeOtvoru.Sirka[slot] = z.Sirka;
        UdajeOtvoru.Pocet[slot] = z.Pocet;
        UdajeOtvoru.DelkaSpar[slot] = z.DelkaSpar;
        UlozText(UdajeOtvoru.Druh[slot], HYKO_TEXT_DRUHU, z.Druh);
    }
    return 1;
}

// ---- opening U
CSoucinitelOtvoru::CSoucinitelOtvoru(CWnd* parent) : CVyberZTabulky(IDD_SOUCINITEL_OTVORU, parent, IDC_SO_DRUH) {}

BOOL CSoucinitelOtvoru::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    if (NactiTabulku(VstupniNastaveni().NazvyTabulek[TABULKA_OTVORY_U]))
        static_cast<CComboBox*>(GetDlgItem(IDC_SO_DRUH))->SetCurSel(0);
    SetDlgItemText(IDC_SO_U, "Coefficiency");
    return TRUE;
}

void CSoucinitelOtvoru::PoVyberu()
{
    if (RozdelVybrany())
        SetDlgItemText(IDC_SO_U, dbf_a.value[2]);
}

void CSoucinitelOtvoru::OnOK()
{
    ZadanyOtvor.U = CisloZPole(TextPole(this, IDC_SO_U, 255));
    UvolniRadky();
    EndDialog(IDOK);
}

// ---- joint i
CSoucinitelSpar::CSoucinitelSpar(CWnd* parent) : CVyberZTabulky(IDD_SOUCINITEL_SPAR, parent, IDC_SP_DRUH) {}

BOOL CSoucinitelSpar::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    if (NactiTabulku(VstupniNastaveni().NazvyTabulek[TABULKA_SPARY]))
        static_cast<CComboBox*>(GetDlgItem(IDC_SP_DRUH))->SetCurSel(0);
    SetDlgItemText(IDC_SP_I, "Coefficiency");
    return TRUE;
}

void CSoucinitelSpar::PoVyberu()
{
    if (RozdelVybrany())
        SetDlgItemText(IDC_SP_I, dbf_a.value[2]);
}

void CSoucinitelSpar::OnOK()
{
    ZadanyOtvor.i = CisloZPole(TextPole(this, IDC_SP_I, 255));
    UvolniRadky();
    EndDialog(IDOK);
}

// ---- an opening from the table
CVyberOtvoru::CVyberOtvoru(CWnd* parent) : CVyberZTabulky(IDD_VYBER_OTVORU, parent, IDC_VO_DRUH) {}

INT_PTR CVyberOtvoru::DoModal()
{
    const INT_PTR vysledek = CVyberZTabulky::DoModal();
    if (vysledek == IDOK) {
        CPocetOtvoru pocet(m_pParentWnd);
        pocet.DoModal();
    }
    return vysledek;
}

BOOL CVyberOtvoru::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    if (NactiTabulku(VstupniNastaveni().NazvyTabulek[TABULKA_OTVORY]))
        static_cast<CComboBox*>(GetDlgItem(IDC_VO_DRUH))->SetCurSel(0);
    SetDlgItemText(IDC_VO_SIRKA, "widht");
    SetDlgItemText(IDC_VO_VYSKA, "height");
    SetDlgItemText(IDC_VO_U, "k");
    SetDlgItemText(IDC_VO_I, "i");
    SetDlgItemText(IDC_VO_SPARY, "joint");
    return TRUE;
}

void CVyberOtvoru::PoVyberu()
{
    if (!RozdelVybrany())
        return;
    SetDlgItemText(IDC_VO_SIRKA, dbf_a.value[2]);
    SetDlgItemText(IDC_VO_VYSKA, dbf_a.value[3]);
    SetDlgItemText(IDC_VO_U, dbf_a.value[4]);
    SetDlgItemText(IDC_VO_I, dbf_a.value[5]);
    SetDlgItemText(IDC_VO_SPARY, dbf_a.value[6]);
}

void CVyberOtvoru::OnOK()
{
    ZadanyOtvor.Sirka = (int)atol(UpravDesetinnyOddelovac(TextPole(this, IDC_VO_SIRKA, 255)));
    ZadanyOtvor.Vyska = (int)atol(UpravDesetinnyOddelovac(TextPole(this, IDC_VO_VYSKA, 255)));
    ZadanyOtvor.U = CisloZPole(TextPole(this, IDC_VO_U, 255));
    ZadanyOtvor.i = CisloZPole(TextPole(this, IDC_VO_I, 255));
    ZadanyOtvor.DelkaSpar = (int)atol(UpravDesetinnyOddelovac(TextPole(this, IDC_VO_SPARY, 255)));
    UvolniRadky();
    EndDialog(IDOK);
}

// ---- number of openings
CPocetOtvoru::CPocetOtvoru(CWnd* parent) : CDialog(IDD_POCET_OTVORU, parent)
{
    ZajistiVstupniSablony();
}

BOOL CPocetOtvoru::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    auto* seznam = static_cast<CComboBox*>(GetDlgItem(IDC_PO_POCET));
    for (int n = 1; n <= 10; ++n) {
        CString s;
        s.Format("%d", n);
        seznam->AddString(s);
    }
    seznam->SetCurSel(0);
    return TRUE;
}

void CPocetOtvoru::OnOK()
{
    ZadanyOtvor.Pocet = (int)atol(TextPole(this, IDC_PO_POCET, 9));
    EndDialog(IDOK);
}
