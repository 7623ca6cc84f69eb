// The Room dialog, its CAD buttons and the indoor-temperature picker.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cadlink/connect/vysledky.h"
#include "dbf/dbf.h"
#include "heatloss/core/input/input_common.h"
#include "heatloss/core/variant_text.h"

namespace {

const char* const SVETOVE_STRANY[9] = {"Select", "S", "SW", "W", "NW", "N", "NE", "E", "SE"};

const char* const UPOZORNENI_CAD =
    "Je nutné si uvědomit, že určitá data, jež mají být z výkresu\nodečítána (např. názvy, teploty i míry), "
    "musí být do výkresu\nzaznamenány požadovaným způsobem (pomocí programů\nDomiteku).\n\nA Domitek není "
    "dosud odladěn pro:\n\n\n                           AutoCAD LT   i   TurboCAD !\n\n";

bool JenMezery(const char* text)
{
    while (*text == ' ')
        ++text;
    return *text == '\0';
}

}  // namespace

CString VyskaZOdpovediCAD(const CString& odpoved)
{
    std::string s(odpoved.GetString() ? (const char*)odpoved : "");
    // Five double quotes in turn; a search that finds none gives -1, so the
    // next one starts from the beginning again.
    long p = -1;
    for (int i = 0; i < 5; ++i) {
        const size_t od = (size_t)(p + 1);
        const size_t nalez = s.find('"', od);
        p = nalez == std::string::npos ? -1 : (long)nalez;
    }
    for (char& z : s) {
        if (z == '"')
            z = '\0';
    }
    for (long i = 0; i <= p && i < (long)s.size(); ++i)
        s[(size_t)i] = ' ';
    const char* zacatek = s.c_str();
    while (*zacatek == ' ')
        ++zacatek;
    return CString(zacatek);
}

BEGIN_MESSAGE_MAP(CMistnost, CDialog)
  ON_BN_CLICKED(IDC_M_VYBER_TI, OnTi)
  ON_BN_CLICKED(IDC_M_CAD_CISLO, OnCadCislo)
  ON_BN_CLICKED(IDC_M_CAD_DELKA, OnCadDelka)
  ON_BN_CLICKED(IDC_M_CAD_SIRKA, OnCadSirka)
  ON_BN_CLICKED(IDC_M_CAD_VYSKA, OnCadVyska)
  ON_BN_CLICKED(IDC_M_CAD_DVERE, OnCadDvere)
END_MESSAGE_MAP()

CMistnost::CMistnost(CWnd* parent) : CDialog(IDD_MISTNOST, parent)
{
    ZajistiVstupniSablony();
}

void CMistnost::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_M_CAD_CISLO, m_CadCislo);
    DDX_Control(pDX, IDC_M_CAD_DELKA, m_CadDelka);
    DDX_Control(pDX, IDC_M_CAD_SIRKA, m_CadSirka);
    DDX_Control(pDX, IDC_M_CAD_VYSKA, m_CadVyska);
    DDX_Control(pDX, IDC_M_CAD_DVERE, m_CadDvere);
    DDX_Control(pDX, IDC_M_CISLO, m_Cislo);
    DDX_Control(pDX, IDC_M_DELKA, m_Delka);
    DDX_Control(pDX, IDC_M_SIRKA, m_Sirka);
    DDX_Control(pDX, IDC_M_VYSKA, m_Vyska);
    DDX_Control(pDX, IDC_M_TI, m_Ti);
    DDX_Control(pDX, IDC_M_DVERE, m_Dvere);
}

BOOL CMistnost::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    NastavTlacitkaCAD({&m_CadCislo, &m_CadDelka, &m_CadSirka, &m_CadVyska, &m_CadDvere});
    // The document, the report and the rooms table keep this much of both.
    m_Cislo.LimitText(HYKO_TEXT_MISTNOSTI);
    static_cast<CEdit*>(GetDlgItem(IDC_M_NAZEV))->LimitText(HYKO_TEXT_MISTNOSTI);

    auto* strana = static_cast<CComboBox*>(GetDlgItem(IDC_M_STRANA));
    for (const char* s : SVETOVE_STRANY)
        strana->AddString(s);

    CString s;
    if (UpravaMistnosti == 1) {
        const int r = VybranaMistnost;
        s.Format("%ld", (long)r);
        SetDlgItemText(IDC_M_INDEX, s);
        SetDlgItemText(IDC_M_CISLO, UdajeMistnosti.Cislo[r]);
        SetDlgItemText(IDC_M_NAZEV, UdajeMistnosti.Nazev[r]);
        const struct {
            int id;
            int32_t hodnota;
        } cisla[] = {{IDC_M_DELKA, UdajeMistnosti.Delka[r]},      {IDC_M_SIRKA, UdajeMistnosti.Sirka[r]},
                     {IDC_M_VYSKA, UdajeMistnosti.Vyska[r]},      {IDC_M_TI, UdajeMistnosti.Ti[r]},
                     {IDC_M_DVERE, UdajeMistnosti.PocetDveri[r]}, {IDC_M_VYMENA, UdajeMistnosti.VymenaVzduchu[r]}};
        for (const auto& c : cisla) {
            s.Format("%ld", (long)c.hodnota);
            SetDlgItemText(c.id, s);
        }
        for (int i = 1; i < 9; ++i) {
            if (strcasecmp(UdajeMistnosti.SvetStrana[r], SVETOVE_STRANY[i]) == 0)
                strana->SetCurSel(i);
        }
    } else {
        ZadanaMistnost.Index = PocetMistnosti;
        s.Format("%ld", (long)ZadanaMistnost.Index);
        SetDlgItemText(IDC_M_INDEX, s);
        strana->SetCurSel(0);
    }
    return TRUE;
}

void CMistnost::OnOK()
{
    TZadanaMistnost m = ZadanaMistnost;
    m.Index = (int)atol(TextPole(this, IDC_M_INDEX, 9));
    UlozText(m.Cislo, sizeof m.Cislo - 1, TextPole(this, IDC_M_CISLO, sizeof m.Cislo - 1));
    if (JenMezery(m.Cislo)) {
        GotoDlgCtrl(GetDlgItem(IDC_M_CISLO));
        return;
    }
    UlozText(m.Nazev, sizeof m.Nazev - 1, TextPole(this, IDC_M_NAZEV, sizeof m.Nazev - 1));
    if (JenMezery(m.Nazev)) {
        GotoDlgCtrl(GetDlgItem(IDC_M_NAZEV));
        return;
    }
    const struct {
        int id;
        int* hodnota;
    } rozmery[] = {{IDC_M_DELKA, &m.Delka}, {IDC_M_SIRKA, &m.Sirka}, {IDC_M_VYSKA, &m.Vyska}};
    for (const auto& r : rozmery) {
        *r.hodnota = (int)atol(TextPole(this, r.id, 9));
        if (*r.hodnota <= 0) {
            OznacPole(this, r.id);
            return;
        }
    }
    m.PocetDveri = (int)atol(TextPole(this, IDC_M_DVERE, 9));
    m.Ti = (int)atol(TextPole(this, IDC_M_TI, 9));
    m.VymenaVzduchu = (int)atol(TextPole(this, IDC_M_VYMENA, 9));
    auto* strana = static_cast<CComboBox*>(GetDlgItem(IDC_M_STRANA));
    CString text;
    if (strana->GetCurSel() >= 0)
        strana->GetLBText(strana->GetCurSel(), text);
    UlozText(m.SvetStrana, sizeof m.SvetStrana - 1, text);
    ZadanaMistnost = m;
    EndDialog(IDOK);
}

void CMistnost::OnTi()
{
    if (UdajeBudovy.TabulkaTi[0] == '\0') {
        ::MessageBox(NULL, "Type of building is not select", HYKO_CHYBA, MB_OK);
        return;
    }
    CVnitrniTeplota dlg(this);
    dlg.DoModal();
    CString s;
    s.Format("%ld", (long)ZadanaMistnost.Ti);
    SetDlgItemText(IDC_M_TI, s);
}

void CMistnost::OnCadCislo()
{
    VARIANT v = m_CadCislo.PoStiskuAtrib();
    if (v.vt == (VT_ARRAY | VT_BSTR)) {
        const int pocet = PocetAtributu(v);
        for (int a = 0; a < pocet; ++a) {
            std::string objekt, nazev, hodnota;
            if (!CtiAtribut(v, a, &objekt, &nazev, &hodnota))
                continue;
            if (nazev == "Č.M.")
                SetDlgItemText(IDC_M_CISLO, hodnota.c_str());
            else if (nazev == "TI")
                SetDlgItemText(IDC_M_TI, hodnota.c_str());
        }
        NactiVysku();
    }
    VariantClear(&v);
}

void CMistnost::OnCadDelka()
{
    UkazVzdalenost(this, IDC_M_DELKA, m_CadDelka.PoStiskuVzdal());
}

void CMistnost::OnCadSirka()
{
    UkazVzdalenost(this, IDC_M_SIRKA, m_CadSirka.PoStiskuVzdal());
}

void CMistnost::OnCadVyska()
{
    NactiVysku();
}

void CMistnost::OnCadDvere()
{
    UkazPocet(this, IDC_M_DVERE, m_CadDvere.PoStiskuVyber());
}

void CMistnost::NactiVysku()
{
    const int druh = VstupniNastaveni().TypCAD;
    VARIANT v;
    VariantInit(&v);
    switch (druh) {
    case CAD_ZADNY:
        return;
    case CAD_ACAD14:
    case CAD_ACAD15:
    case CAD_ACAD02:
    case CAD_ACAD04:
    case CAD_ACAD05:
    case CAD_ICAD22:
    case CAD_ICAD30:
        v = m_CadVyska.PoStiskuNacti("users3");
        break;
    case CAD_ACADLT:
        v = m_CadVyska.PoStiskuNacti("_getenv users3 ");
        break;
    default:
        ::MessageBox(NULL, UPOZORNENI_CAD, "Hyko - notice", MB_OK | MB_ICONWARNING);
        return;
    }
    const CString s = VariantNaText(&v, 3);
    VariantClear(&v);
    SetDlgItemText(IDC_M_VYSKA, VyskaZOdpovediCAD(s));
}

int UpravMistnost()
{
    UpravaMistnosti = 1;
    CMistnost dlg(nullptr);
    const INT_PTR vysledek = dlg.DoModal();
    UpravaMistnosti = 0;
    const int r = VybranaMistnost;
    if (vysledek == IDOK && r >= 1 && r < HYKO_SLOTY_MISTNOSTI) {
        const TZadanaMistnost& m = ZadanaMistnost;
        UlozText(UdajeMistnosti.Cislo[r], HYKO_TEXT_MISTNOSTI, m.Cislo);
        UlozText(UdajeMistnosti.Nazev[r], HYKO_TEXT_MISTNOSTI, m.Nazev);
        UdajeMistnosti.Sirka[r] = m.Sirka;
        UdajeMistnosti.Delka[r] = m.Delka;
        UdajeMistnosti.Vyska[r] = m.Vyska;
        UdajeMistnosti.Ti[r] = m.Ti;
        UdajeMistnosti.PocetDveri[r] = m.PocetDveri;
        UdajeMistnosti.VymenaVzduchu[r] = m.VymenaVzduchu;
        UlozText(UdajeMistnosti.SvetStrana[r], HYKO_TEXT_SVETOVE_STRANY, m.SvetStrana);
    }
    return 1;
}

// ---- indoor temperature
CVnitrniTeplota::CVnitrniTeplota(CWnd* parent) : CVyberZTabulky(IDD_VNITRNI_TEPLOTA, parent, IDC_VNT_DRUH) {}

BOOL CVnitrniTeplota::OnInitDialog()
{
    CDialog::OnInitDialog();
    NastavMalouIkonu(this);
    if (NactiTabulku(UdajeBudovy.TabulkaTi))
        static_cast<CComboBox*>(GetDlgItem(IDC_VNT_DRUH))->SetCurSel(0);
    SetDlgItemText(IDC_VNT_TI, "Ti");
    SetDlgItemText(IDC_VNT_VLHKOST, "Te");
    return TRUE;
}

void CVnitrniTeplota::PoVyberu()
{
    if (!RozdelVybrany())
        return;
    ZadanaMistnost.Ti = (int)atol(dbf_a.value[2]);
    SetDlgItemText(IDC_VNT_TI, dbf_a.value[2]);
    SetDlgItemText(IDC_VNT_VLHKOST, dbf_a.value[3]);
}
