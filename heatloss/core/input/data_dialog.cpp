// The Data dialog: the lists of rooms, of the walls of one room and of the
// openings of one wall, with New, Remove and editing by a right click.
#include <cstdio>
#include <cstring>

#include "heatloss/core/input/input_common.h"

namespace {

struct Sloupec {
    const char* nadpis;
    int zarovnani;
    int sirka;
};
const Sloupec SLOUPCE_MISTNOSTI[] = {
    {"Room Number", LVCFMT_RIGHT, 80},      {"Describe", LVCFMT_LEFT, 60},     {"Name", LVCFMT_LEFT, 60},
    {"Length", LVCFMT_RIGHT, 45},           {"Width", LVCFMT_RIGHT, 45},       {"Height", LVCFMT_RIGHT, 45},
    {"Temperature", LVCFMT_RIGHT, 60},      {"Number of Doors", LVCFMT_RIGHT, 60},
    {"Air Exchange Rate", LVCFMT_RIGHT, 60}, {"Cardinal Point", LVCFMT_CENTER, 62},
};
const Sloupec SLOUPCE_STEN[] = {
    {"Wall Number", LVCFMT_RIGHT, 80}, {"Describe", LVCFMT_LEFT, 64}, {"Width", LVCFMT_RIGHT, 45},
    {"Heigth", LVCFMT_RIGHT, 45},      {"k Value", LVCFMT_RIGHT, 60}, {"Temp.Difference", LVCFMT_RIGHT, 100},
};
const Sloupec SLOUPCE_OTVORU[] = {
    {"Opening Number", LVCFMT_RIGHT, 80}, {"Describe", LVCFMT_LEFT, 64},        {"Width", LVCFMT_RIGHT, 45},
    {"Heigth", LVCFMT_RIGHT, 45},         {"k Value", LVCFMT_RIGHT, 60},        {"i Value", LVCFMT_RIGHT, 60},
    {"Length of Joint", LVCFMT_RIGHT, 100}, {"Number of Opening", LVCFMT_RIGHT, 100},
};

template <size_t N>
void Sloupce(CListCtrl& seznam, const Sloupec (&sloupce)[N])
{
    seznam.SetExtendedStyle(seznam.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (size_t i = 0; i < N; ++i)
        seznam.InsertColumn((int)i, sloupce[i].nadpis, sloupce[i].zarovnani, sloupce[i].sirka);
}

CString Cele(long n)
{
    CString s;
    s.Format("%ld", n);
    return s;
}

CString Desetinne(double x)
{
    CString s;
    s.Format("%3.3lf", x);
    return s;
}

// Writes the texts of a row from column `od`; a new row is inserted first.
void ZapisRadek(CListCtrl& seznam, int radek, bool vlozit, int od, std::initializer_list<CString> texty)
{
    int sloupec = 0;
    for (const CString& t : texty) {
        if (sloupec == 0 && vlozit)
            seznam.InsertItem(radek, t);
        else if (sloupec >= od)
            seznam.SetItemText(radek, sloupec, t);
        ++sloupec;
    }
}

int VybranyRadek(const CListCtrl& seznam)
{
    return seznam.GetNextItem(-1, LVNI_SELECTED);
}

void Varuj(const char* text)
{
    ::MessageBox(NULL, text, HYKO_CHYBA, MB_OK | MB_ICONWARNING);
}

const char* const VYBER_MISTNOST = "First is necessity select edit room";
const char* const VYBER_STENU = "First is necessity select edit wall";

}  // namespace

BEGIN_MESSAGE_MAP(CVstupniData, CDialog)
  ON_NOTIFY(NM_SETFOCUS, IDC_VD_MISTNOSTI, OnFocusMistnosti)
  ON_NOTIFY(NM_SETFOCUS, IDC_VD_STENY, OnFocusSteny)
  ON_NOTIFY(NM_SETFOCUS, IDC_VD_OTVORY, OnFocusOtvory)
  ON_NOTIFY(NM_CLICK, IDC_VD_MISTNOSTI, OnKlikMistnosti)
  ON_NOTIFY(NM_CLICK, IDC_VD_STENY, OnKlikSteny)
  ON_NOTIFY(NM_CLICK, IDC_VD_OTVORY, OnKlikOtvory)
  ON_NOTIFY(NM_RCLICK, IDC_VD_MISTNOSTI, OnPravyMistnosti)
  ON_NOTIFY(NM_RCLICK, IDC_VD_STENY, OnPravySteny)
  ON_NOTIFY(NM_RCLICK, IDC_VD_OTVORY, OnPravyOtvory)
  ON_BN_CLICKED(IDC_VD_NOVY, OnNovy)
  ON_BN_CLICKED(IDC_VD_ODEBER, OnOdeber)
END_MESSAGE_MAP()

CVstupniData::CVstupniData(CWnd* parent) : CDialog(IDD_VSTUPNI_DATA, parent)
{
    ZajistiVstupniSablony();
}

void CVstupniData::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VD_MISTNOSTI, m_Mistnosti);
    DDX_Control(pDX, IDC_VD_STENY, m_Steny);
    DDX_Control(pDX, IDC_VD_OTVORY, m_Otvory);
}

void CVstupniData::RadekMistnosti(int radek, int r, bool vlozit)
{
    ZapisRadek(m_Mistnosti, radek, vlozit, 1,
          {Cele(r), UdajeMistnosti.Cislo[r], UdajeMistnosti.Nazev[r], Cele(UdajeMistnosti.Delka[r]),
           Cele(UdajeMistnosti.Sirka[r]), Cele(UdajeMistnosti.Vyska[r]), Cele(UdajeMistnosti.Ti[r]),
           Cele(UdajeMistnosti.PocetDveri[r]), Cele(UdajeMistnosti.VymenaVzduchu[r]),
           UdajeMistnosti.SvetStrana[r]});
}

void CVstupniData::RadekSteny(int radek, int w, bool vlozit)
{
    const int s = SlotSteny(AktualniMistnost(), w);
    ZapisRadek(m_Steny, radek, vlozit, 0,
          {Cele(w), UdajeSteny.Druh[s], Cele(UdajeSteny.Sirka[s]), Cele(UdajeSteny.Vyska[s]),
           Desetinne(UdajeSteny.U[s]), Cele(UdajeSteny.RozdilTeplot[s])});
}

void CVstupniData::RadekOtvoru(int radek, int k, bool vlozit)
{
    const int s = SlotOtvoru(AktualniMistnost(), AktualniStena(), k);
    ZapisRadek(m_Otvory, radek, vlozit, 0,
          {Cele(k), UdajeOtvoru.Druh[s], Cele(UdajeOtvoru.Sirka[s]), Cele(UdajeOtvoru.Vyska[s]),
           Desetinne(UdajeOtvoru.U[s]), Desetinne(UdajeOtvoru.i[s]), Cele(UdajeOtvoru.DelkaSpar[s]),
           Cele(UdajeOtvoru.Pocet[s])});
}

// Lists the walls of room r (the current room).
void CVstupniData::VypisSteny(int r)
{
    m_Steny.DeleteAllItems();
    if (r < 1 || r >= PocetMistnosti)
        return;
    for (int w = 1; w < UdajeMistnosti.PocetSten[r]; ++w)
        RadekSteny(w - 1, w, true);
    if (m_Steny.GetItemCount() > 0)
        m_Steny.EnsureVisible(m_Steny.GetItemCount() - 1, FALSE);
}

// Lists the openings of the current wall.
void CVstupniData::VypisOtvory(int slot)
{
    m_Otvory.DeleteAllItems();
    if (slot <= 0 || slot >= HYKO_SLOTY_STEN || !AktualniStena())
        return;
    for (int k = 1; k < UdajeSteny.PocetOtvoru[slot]; ++k)
        RadekOtvoru(k - 1, k, true);
    if (m_Otvory.GetItemCount() > 0)
        m_Otvory.EnsureVisible(m_Otvory.GetItemCount() - 1, FALSE);
}

void CVstupniData::UkazCisla(int mistnost, int stena, int otvor)
{
    SetDlgItemText(IDC_VD_CISLO_MISTNOSTI, Cele(mistnost));
    SetDlgItemText(IDC_VD_CISLO_STENY, Cele(stena));
    SetDlgItemText(IDC_VD_CISLO_OTVORU, Cele(otvor));
}

// The last opening of the current wall, 0 without one.
static int PosledniOtvor()
{
    const int r = AktualniMistnost(), w = AktualniStena();
    return r && w ? UdajeSteny.PocetOtvoru[SlotSteny(r, w)] - 1 : 0;
}

BOOL CVstupniData::OnInitDialog()
{
    CDialog::OnInitDialog();
    VybranaMistnost = 0;
    VybranaStena = 0;
    VybranyOtvor = 0;
    NastavMalouIkonu(this);
    Sloupce(m_Mistnosti, SLOUPCE_MISTNOSTI);
    Sloupce(m_Steny, SLOUPCE_STEN);
    Sloupce(m_Otvory, SLOUPCE_OTVORU);
    ShowWindow(SW_SHOW);

    if (StavDat == 2) {
        for (int r = 1; r < PocetMistnosti; ++r) {
            while (JePrazdnyNazev(r)) {
                Varuj("No room name");
                VybranaMistnost = r;
                UpravMistnost();
            }
            RadekMistnosti(r - 1, r, true);
        }
        VybranaMistnost = 0;
        KurzorMistnosti = PocetMistnosti;
        const int r = AktualniMistnost();
        VypisSteny(r);
        KurzorSteny = r ? UdajeMistnosti.PocetSten[r] : 1;
        const int w = AktualniStena();
        VypisOtvory(SlotSteny(r, w));
        UkazCisla(r, w, PosledniOtvor());
    } else {
        KurzorMistnosti = 1;
        m_Steny.EnableWindow(FALSE);
        m_Otvory.EnableWindow(FALSE);
        UkazCisla(0, 0, 0);
    }
    // The focus starts on OK, so that the buttons read "New  ...." and
    // "Remove" until a list is entered.
    GotoDlgCtrl(GetDlgItem(IDOK));
    SetDlgItemText(IDC_VD_NOVY, "New  ....");
    SetDlgItemText(IDC_VD_ODEBER, "Remove");
    return FALSE;
}

bool CVstupniData::JePrazdnyNazev(int r)
{
    const char* nazev = UdajeMistnosti.Nazev[r];
    while (*nazev == ' ')
        ++nazev;
    return *nazev == '\0';
}

void CVstupniData::NastavTlacitka()
{
    static const char* const NOVY[] = {"New Room", "New Wall", "New Opening"};
    static const char* const ODEBER[] = {"Remove Room", "Remove Wall", "Remove Opening"};
    const int i = AktivniSeznam >= 1 && AktivniSeznam <= 3 ? AktivniSeznam - 1 : 0;
    SetDlgItemText(IDC_VD_NOVY, NOVY[i]);
    SetDlgItemText(IDC_VD_ODEBER, ODEBER[i]);
}

void CVstupniData::OnFocusMistnosti(NMHDR*, LRESULT*)
{
    AktivniSeznam = 1;
    NastavTlacitka();
}

void CVstupniData::OnFocusSteny(NMHDR*, LRESULT*)
{
    AktivniSeznam = 2;
    NastavTlacitka();
}

void CVstupniData::OnFocusOtvory(NMHDR*, LRESULT*)
{
    AktivniSeznam = 3;
    NastavTlacitka();
}

int CVstupniData::Radek(NMHDR* hdr)
{
    return reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem;
}

void CVstupniData::ZrusVyber(CListCtrl& seznam)
{
    const int i = VybranyRadek(seznam);
    if (i >= 0)
        seznam.SetItemState(i, 0, LVIS_SELECTED);
}

void CVstupniData::KlikMistnost(int r)
{
    VybranaMistnost = r;
    KurzorMistnosti = r + 1;
    GetDlgItem(IDC_VD_ODEBER)->EnableWindow(TRUE);
    if (r < 1)
        return;
    m_Steny.EnableWindow(TRUE);
    VypisSteny(r);
    KurzorSteny = UdajeMistnosti.PocetSten[r];
    VybranaStena = 0;
    const int w = AktualniStena();
    VypisOtvory(SlotSteny(r, w));
    m_Otvory.EnableWindow(FALSE);
    UkazCisla(r, w, PosledniOtvor());
}

bool CVstupniData::KlikStena(int w)
{
    if (w < 1) {
        VybranaStena = 0;
        KurzorSteny = 1;
        return false;
    }
    if (VybranaMistnost == 0) {
        Varuj(VYBER_MISTNOST);
        return false;
    }
    VybranaStena = w;
    KurzorSteny = w + 1;
    m_Otvory.EnableWindow(TRUE);
    VypisOtvory(SlotSteny(VybranaMistnost, w));
    UkazCisla(AktualniMistnost(), w, PosledniOtvor());
    return true;
}

void CVstupniData::OnKlikMistnosti(NMHDR* hdr, LRESULT*)
{
    const int radek = Radek(hdr);
    if (radek < 0)
        ZrusVyber(m_Mistnosti);
    KlikMistnost(radek + 1);
}

void CVstupniData::OnKlikSteny(NMHDR* hdr, LRESULT*)
{
    const int radek = Radek(hdr);
    if (radek < 0)
        ZrusVyber(m_Steny);
    KlikStena(radek + 1);
}

void CVstupniData::OnKlikOtvory(NMHDR* hdr, LRESULT*)
{
    if (Radek(hdr) < 0)
        ZrusVyber(m_Otvory);
    if (VybranaStena == 0) {
        Varuj(VYBER_STENU);
        return;
    }
    KurzorOtvoru = UdajeSteny.PocetOtvoru[SlotSteny(VybranaMistnost, VybranaStena)];
    SetDlgItemText(IDC_VD_CISLO_OTVORU, Cele(KurzorOtvoru));
}

void CVstupniData::OnPravyMistnosti(NMHDR* hdr, LRESULT*)
{
    const int radek = Radek(hdr);
    if (radek < 0) {
        ZrusVyber(m_Mistnosti);
        VybranaMistnost = 0;
        return;
    }
    KlikMistnost(radek + 1);
    UpravMistnost();
    RadekMistnosti(radek, radek + 1, false);
}

void CVstupniData::OnPravySteny(NMHDR* hdr, LRESULT*)
{
    const int radek = Radek(hdr);
    if (radek < 0) {
        ZrusVyber(m_Steny);
        VybranaStena = 0;
        return;
    }
    if (VybranaMistnost == 0) {
        Varuj(VYBER_MISTNOST);
        return;
    }
    if (!KlikStena(radek + 1))
        return;
    UpravStenu();
    RadekSteny(radek, radek + 1, false);
}

void CVstupniData::OnPravyOtvory(NMHDR* hdr, LRESULT*)
{
    if (VybranaStena == 0) {
        Varuj(VYBER_STENU);
        return;
    }
    const int radek = Radek(hdr);
    if (radek < 0)
        return;
    VybranyOtvor = radek + 1;
    UpravOtvor();
    RadekOtvoru(radek, radek + 1, false);
}

void CVstupniData::OnNovy()
{
    switch (AktivniSeznam) {
    case 2: NovaStena(); break;
    case 3: NovyOtvor(); break;
    default: NovaMistnost(); break;
    }
}

void CVstupniData::NovaMistnost()
{
    const int N = PocetMistnosti - 1;
    if (N >= HYKO_MAX_MISTNOSTI) {
        Varuj("The building already has 98 rooms, as many as it can hold.");
        return;
    }
    UpravaMistnosti = 0;
    CMistnost dlg(this);
    if (dlg.DoModal() == IDOK) {
        const int r = PridejMistnost(ZadanaMistnost);
        RadekMistnosti(N, r, true);
        KurzorMistnosti = r + 1;
        VybranaMistnost = r;
        KurzorSteny = 1;
        VybranaStena = 0;
        KurzorOtvoru = 1;
        m_Steny.DeleteAllItems();
        m_Otvory.DeleteAllItems();
        m_Steny.EnableWindow(TRUE);
        m_Otvory.EnableWindow(FALSE);
        m_Mistnosti.EnsureVisible(m_Mistnosti.GetItemCount() - 1, FALSE);
    }
    UkazCisla(AktualniMistnost(), AktualniStena(), KurzorOtvoru - 1);
}

void CVstupniData::NovaStena()
{
    const int c = AktualniMistnost();
    if (!c) {
        Varuj(VYBER_MISTNOST);
        return;
    }
    const int W = UdajeMistnosti.PocetSten[c] - 1;
    if (W >= HYKO_MAX_STEN) {
        Varuj("The room already has 19 walls, as many as it can hold.");
        return;
    }
    UpravaSteny = 0;
    CStena dlg(this);
    if (dlg.DoModal() == IDOK) {
        const int w = PridejStenu(c, ZadanaStena);
        KurzorSteny = w + 1;
        RadekSteny(W, w, true);
        if (VybranaMistnost)
            VybranaStena = w;
        KurzorOtvoru = 1;
        m_Otvory.DeleteAllItems();
        m_Otvory.EnableWindow(TRUE);
        m_Steny.EnsureVisible(m_Steny.GetItemCount() - 1, FALSE);
    }
    UkazCisla(AktualniMistnost(), AktualniStena(), KurzorOtvoru - 1);
}

void CVstupniData::NovyOtvor()
{
    const int c = AktualniMistnost();
    const int w = AktualniStena();
    if (!c || !w) {
        Varuj(VYBER_STENU);
        return;
    }
    const int s = SlotSteny(c, w);
    const int K = UdajeSteny.PocetOtvoru[s] - 1;
    if (K >= HYKO_MAX_OTVORU) {
        Varuj("The wall already has 19 openings, as many as it can hold.");
        return;
    }
    UpravaOtvoru = 0;
    COtvor dlg(this);
    if (dlg.DoModal() == IDOK) {
        const int k = PridejOtvor(c, w, ZadanyOtvor);
        KurzorOtvoru = k + 1;
        RadekOtvoru(K, k, true);
        m_Otvory.EnsureVisible(K, FALSE);
    }
    UkazCisla(AktualniMistnost(), AktualniStena(), KurzorOtvoru - 1);
}

void CVstupniData::OnOdeber()
{
    CListCtrl* seznamy[] = {&m_Mistnosti, &m_Steny, &m_Otvory};
    static const char* const NAZVY[] = {"room", "wall", "opening"};
    const int i = AktivniSeznam >= 1 && AktivniSeznam <= 3 ? AktivniSeznam - 1 : 0;
    CListCtrl& seznam = *seznamy[i];
    const int radek = VybranyRadek(seznam);
    if (radek < 0)
        return;
    if (i == 2 && VybranaStena == 0) {
        Varuj(VYBER_STENU);
        return;
    }
    if (i == 1 && VybranaMistnost == 0) {
        Varuj(VYBER_MISTNOST);
        return;
    }
    CString otazka;
    otazka.Format("Remove %s number '%s' ?", NAZVY[i], (LPCTSTR)seznam.GetItemText(radek, 0));
    if (::MessageBox(NULL, otazka, "Hyko", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    seznam.DeleteItem(radek);
    if (i == 2) {
        const int s = SlotSteny(VybranaMistnost, VybranaStena);
        KurzorOtvoru = UdajeSteny.PocetOtvoru[s];
        OdeberOtvor(VybranaMistnost, VybranaStena, radek + 1);
    } else if (i == 1) {
        m_Otvory.DeleteAllItems();
        const int stary = UdajeMistnosti.PocetSten[VybranaMistnost];
        OdeberStenu(VybranaMistnost, radek + 1);
        VybranaStena = 0;
        KurzorSteny = stary + 1;
    } else {
        m_Steny.DeleteAllItems();
        m_Otvory.DeleteAllItems();
        const int stary = PocetMistnosti;
        OdeberMistnost(radek + 1);
        VybranaMistnost = 0;
        VybranaStena = 0;
        KurzorMistnosti = stary + 1;
    }
}
