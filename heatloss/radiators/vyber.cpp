// The catalogue and product choice for one room of the heater design.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "dbf/dbf.h"
#include "heatloss/core/app.h"
#include "heatloss/core/helpers.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/sloupce.h"
#include "heatloss/radiators/teleso_dialogy.h"

namespace {

// Lets the user pick a heater catalogue with size filters, then products from it, and writes the
// chosen products as heater rows below a room. CVyberDatabaze keeps the filters and the catalogue
// index; NactiVyrobkyKatalogu reads the catalogue through them; CVyberVyrobku lists the result,
// sums the gain and inserts the rows on OK. The product choice works on the heater data behind
// m_pTeleso, which must be set before the dialog opens. Calculating for a product overwrites the
// type and several factors there, so they belong to the product calculated last. List rows and
// m_vyrobky share their indexes.
const char* const OPERATORY[] = {"<", "<=", "="};

// Controls of one dimension filter, in the order check, left value, left
// operator, right operator, right value.
struct OvladaceFiltru {
    int zapnuti, levy, levyOp, pravyOp, pravy;
};
// Length, width, height: the same order as the `filtry` arrays in FiltrOvladace and OnInitDialog,
// which are matched to this table by index.
const OvladaceFiltru FILTRY[3] = {
    {IDC_DELKA_ZAPNUTA, IDC_DELKA_LEVA, IDC_DELKA_LEVY_OP, IDC_DELKA_PRAVY_OP, IDC_DELKA_PRAVA},
    {IDC_SIRKA_ZAPNUTA, IDC_SIRKA_LEVA, IDC_SIRKA_LEVY_OP, IDC_SIRKA_PRAVY_OP, IDC_SIRKA_PRAVA},
    {IDC_VYSKA_ZAPNUTA, IDC_VYSKA_LEVA, IDC_VYSKA_LEVY_OP, IDC_VYSKA_PRAVY_OP, IDC_VYSKA_PRAVA},
};

// The format must take exactly one double. The decimal sign follows the locale, so 0.632 appears
// as "0,632" under a Czech one.
CString Text(const char* format, double hodnota)
{
    CString text;
    text.Format(format, hodnota);
    return text;
}

// Catalogue fields by position.
enum {
    // Positions count from 1 and index dbf_a.value directly, so they depend on the field order of
    // the catalogue file.
    KP_CISLO = 1,
    KP_TYP = 3,
    KP_NAZEV = 4,
    KP_CENA = 6,
    KP_Q = 12,
    KP_DELKA = 13,
    KP_SIRKA = 14,
    KP_VYSKA = 15,
    KP_DRUH = 17,
    KP_EXPONENT = 18,
};

}  // namespace

// ---- catalogue choice

CVyberDatabaze& VyberDatabaze()
{
    // Built on the first call and kept until the program ends, which is what makes the filters
    // survive between openings. Callers share this object and any change they make to it.
    static CVyberDatabaze vyber;
    return vyber;
}

CVyberDatabaze::CVyberDatabaze() : CDialog(IDD_VYBERDATABAZE)
{
    RegistrujDialogyTeles();
    // The starting filter is 0 <= length < 3000: a heater of 2999 mm passes and one of 3000 mm
    // does not.
    m_Delka.zapnut = 1;
    m_Delka.levy = 0.0;
    m_Delka.pravy = 3000.0;
    m_Delka.levyOperator = 1;
    m_Delka.pravyOperator = 0;
}

// A control numbered outside these bounds gets no handler, so a control added to a filter needs a
// number within them.
BEGIN_MESSAGE_MAP(CVyberDatabaze, CDialog)
    // The filters' controls lie between these numbers; each handler picks its own.
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DELKA_LEVA, IDC_DELKA_LEVY_OP, OnZapnuti)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DELKA_LEVA, IDC_DELKA_LEVY_OP, OnKillfocusHodnota)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_DELKA_LEVA, IDC_DELKA_LEVY_OP, OnZmenaOperatoru)
END_MESSAGE_MAP()

FiltrRozmeru* CVyberDatabaze::FiltrOvladace(UINT nID, int& poradi)
{
    // Finds the filter a control belongs to and its place within it: 0 check, 1 left value, 2 left
    // operator, 3 right operator, 4 right value. The handlers use the place to ignore controls
    // that are not theirs.
    FiltrRozmeru* filtry[3] = {&m_Delka, &m_Sirka, &m_Vyska};
    for (int i = 0; i < 3; ++i) {
        const OvladaceFiltru& o = FILTRY[i];
        const int ids[5] = {o.zapnuti, o.levy, o.levyOp, o.pravyOp, o.pravy};
        for (int j = 0; j < 5; ++j) {
            if ((int)nID == ids[j]) {
                poradi = j;
                return filtry[i];
            }
        }
    }
    // A control of no filter gives null, which callers must test before using the result.
    poradi = -1;
    return nullptr;
}

// Fills the controls from the members, so a reopened dialog shows the last filters and catalogue.
BOOL CVyberDatabaze::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    const FiltrRozmeru* filtry[3] = {&m_Delka, &m_Sirka, &m_Vyska};
    for (int i = 0; i < 3; ++i) {
        const OvladaceFiltru& o = FILTRY[i];
        for (int id : {o.levyOp, o.pravyOp}) {
            CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(id));
            // The place in the combo is the operator number stored in the filter: 0 is "<", 1 is
            // "<=" and 2 is "=". Changing the order would change the meaning of stored filters.
            for (const char* op : OPERATORY)
                combo->AddString(op);
        }
        static_cast<CComboBox*>(GetDlgItem(o.levyOp))->SetCurSel(filtry[i]->levyOperator);
        static_cast<CComboBox*>(GetDlgItem(o.pravyOp))->SetCurSel(filtry[i]->pravyOperator);
        CheckDlgButton(o.zapnuti, filtry[i]->zapnut ? BST_CHECKED : BST_UNCHECKED);
        // This format prints 3000 without trailing zeros but keeps up to 15 significant digits,
        // which matters because OnOK reads the text back into the filter.
        SetDlgItemText(o.levy, Text("%.15g", filtry[i]->levy));
        SetDlgItemText(o.pravy, Text("%.15g", filtry[i]->pravy));
        // PovolFiltr looks at the check in the dialog, not at the member, so the check has to be
        // set first.
        PovolFiltr(o.zapnuti);
    }

    CComboBox* katalogy = static_cast<CComboBox*>(GetDlgItem(IDC_KATALOG));
    // The list's lines up to its end (or to a line left empty).
    for (int n = 0; n < 10000; ++n) {
        // The line number becomes the catalogue index handed back in m_nIndex, so the order of
        // lines in this text decides which catalogue an index means.
        const CString nazev = CNavrhTeles::NactiRadekTpPud("Tp_pud13.En.txt", n);
        if (nazev.IsEmpty())
            break;
        katalogy->AddString(nazev);
    }
    // Selecting works once the names are in the list. After a cancelled choice the index is -1 and
    // no catalogue is selected.
    katalogy->SetCurSel(m_nIndex);
    return TRUE;
}

// Enables or disables the four controls next to the given check. Their values stay, so switching a
// filter off and on again brings back the same limits.
void CVyberDatabaze::PovolFiltr(int zapnuti)
{
    for (const OvladaceFiltru& o : FILTRY) {
        if (o.zapnuti != zapnuti)
            continue;
        const BOOL zapnut = IsDlgButtonChecked(o.zapnuti) == BST_CHECKED;
        for (int id : {o.levy, o.levyOp, o.pravyOp, o.pravy})
            GetDlgItem(id)->EnableWindow(zapnut);
    }
}

void CVyberDatabaze::OnZapnuti(UINT nID)
{
    int poradi = -1;
    FiltrRozmeru* filtr = FiltrOvladace(nID, poradi);
    // The range also delivers clicks from other controls between the bounds; place 0 lets through
    // just the three checks.
    if (!filtr || poradi != 0)
        return;
    filtr->zapnut = IsDlgButtonChecked(nID) == BST_CHECKED;
    PovolFiltr((int)nID);
}

void CVyberDatabaze::OnKillfocusHodnota(UINT nID)
{
    int poradi = -1;
    FiltrRozmeru* filtr = FiltrOvladace(nID, poradi);
    // Places 1 and 4 are the two value fields.
    if (!filtr || (poradi != 1 && poradi != 4))
        return;
    CString text;
    GetDlgItemText(nID, text);
    (poradi == 1 ? filtr->levy : filtr->pravy) = CisloTextu(text);
}

void CVyberDatabaze::OnZmenaOperatoru(UINT nID)
{
    int poradi = -1;
    FiltrRozmeru* filtr = FiltrOvladace(nID, poradi);
    // Places 2 and 3 are the two operators. With nothing selected the combo gives -1, and that is
    // stored as it is.
    if (!filtr || (poradi != 2 && poradi != 3))
        return;
    const int vyber = static_cast<CComboBox*>(GetDlgItem(nID))->GetCurSel();
    (poradi == 2 ? filtr->levyOperator : filtr->pravyOperator) = vyber;
}

void CVyberDatabaze::OnOK()
{
    m_nIndex = static_cast<CComboBox*>(GetDlgItem(IDC_KATALOG))->GetCurSel();
    // What the user typed last has not lost its focus yet.
    for (const OvladaceFiltru& o : FILTRY) {
        // The handler needs just the control's number, so it can be called directly. Checks and
        // operators are not read here because they are stored at the moment they change.
        OnKillfocusHodnota(o.levy);
        OnKillfocusHodnota(o.pravy);
    }
    CDialog::OnOK();
}

void CVyberDatabaze::OnCancel()
{
    // -1 stands for no catalogue. Filter changes already stored by the handlers are not taken
    // back.
    m_nIndex = -1;
    CDialog::OnCancel();
}

// ---- product choice

bool NactiVyrobkyKatalogu(const CString& cesta, const CString& nazev, const FiltrRozmeru& delka,
                          const FiltrRozmeru& sirka, const FiltrRozmeru& vyska, std::vector<VyrobekKatalogu>& vyrobky,
                          HWND vlastnik)
{
    // Cleared first, so a catalogue that cannot be opened gives false and an empty list rather
    // than the products of an earlier call.
    vyrobky.clear();
    FILE* soubor = dbf_open_listed(cesta, nazev, vlastnik, &dbf_list_texts);
    if (!soubor)
        return false;
    // The layout is copied out of the global dbf_a after opening, and the reading below uses this
    // copy.
    const DbfLayout rozlozeni = dbf_a;
    // Gives a field of the record split last, so it is valid only after dbf_split_record. A
    // position beyond the catalogue's field count gives empty text.
    auto pole = [&](int i) { return i <= rozlozeni.field_count ? CString(dbf_a.value[i]) : CString(); };
    CtiZaznamyPoBlocich(soubor, rozlozeni.record_length, rozlozeni.record_count, rozlozeni.record_length,
                        [&](char* veta) {
        dbf_split_record(veta);
        VyrobekKatalogu v;
        v.vyrobek.q = CisloTextu(pole(KP_Q));
        // Written as a negated "greater than" so that an output that is not a number is dropped
        // together with zero and negative ones.
        if (!(v.vyrobek.q > 0.0) || !VyhovujeFiltru(delka, CisloTextu(pole(KP_DELKA))) ||
            !VyhovujeFiltru(sirka, CisloTextu(pole(KP_SIRKA))) || !VyhovujeFiltru(vyska, CisloTextu(pole(KP_VYSKA))))
            return true;
        v.vyrobek.cislo = atoi(pole(KP_CISLO));
        v.vyrobek.typ = pole(KP_TYP);
        v.vyrobek.druh = atoi(pole(KP_DRUH));
        v.vyrobek.exponent = CisloTextu(pole(KP_EXPONENT));
        // The texts follow the columns of the product list, not the file: output stands before
        // price here, although price comes first in the record.
        const CString texty[7] = {pole(KP_CISLO), pole(KP_TYP), pole(KP_NAZEV), pole(KP_Q),
                                  pole(KP_CENA),  pole(KP_DRUH), pole(KP_EXPONENT)};
        for (int t = 0; t < 7; ++t)
            v.texty[t] = texty[t];
        // The file order is kept, and NajdiVyrobek later takes the first product in that order
        // that is large enough.
        vyrobky.push_back(v);
        return true;
    });
    fclose(soubor);
    return true;
}

CVyberVyrobku::CVyberVyrobku() : CDialog(IDD_VYBERVYROBKU)
{
    RegistrujDialogyTeles();
}

BEGIN_MESSAGE_MAP(CVyberVyrobku, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_POCET_TELES_SPIN, OnSpinTeles)
    ON_NOTIFY(UDN_DELTAPOS, IDC_POCET_CLANKU_SPIN, OnSpinClanku)
    ON_EN_KILLFOCUS(IDC_POCET_TELES, OnKillfocusTeles)
    ON_EN_KILLFOCUS(IDC_POCET_CLANKU, OnKillfocusClanku)
    ON_BN_CLICKED(IDC_STEJNA_TELESA, OnStejnaTelesa)
    ON_BN_CLICKED(IDC_DALSI_TELESO, OnDalsiTeleso)
    ON_NOTIFY(NM_CLICK, IDC_VYROBKY, OnClickVyrobky)
    ON_BN_CLICKED(IDC_KOEFICIENTY, OnTlacitkoKoeficienty)
END_MESSAGE_MAP()

void CVyberVyrobku::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Ties m_Vyrobky to the list control. This runs inside CDialog::OnInitDialog, so the list
    // cannot be used before that call.
    DDX_Control(pDX, IDC_VYROBKY, m_Vyrobky);
}

BOOL CVyberVyrobku::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    // The range matches the limits of 1 and 100 that the spin and focus handlers apply.
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_POCET_TELES_SPIN))->SetRange(1, 100);
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_POCET_CLANKU_SPIN))->SetRange(1, 100);
    SetDlgItemText(IDC_TOLERANCE, Text("%.1f", m_dTolerance));
    PovolOvladaci();
    SetWindowText(m_strMistnost);
    // Column order must agree with the seven texts filled in by NactiVyrobkyKatalogu, as they are
    // matched by index.
    const struct {
        const char* nadpis;
        int sirka;
        int zarovnani;
    } sloupce[] = {{"Number", 43, LVCFMT_RIGHT}, {"Type", 120, LVCFMT_LEFT}, {"Name", 100, LVCFMT_LEFT},
                   {"Q [W]", 70, LVCFMT_RIGHT},  {"Price", 59, LVCFMT_RIGHT}, {"TT", 28, LVCFMT_RIGHT},
                   {"Exp", 59, LVCFMT_RIGHT}};
    for (int s = 0; s < 7; ++s)
        m_Vyrobky.InsertColumn(s, sloupce[s].nadpis, sloupce[s].zarovnani, sloupce[s].sirka);
    m_Vyrobky.SetExtendedStyle(m_Vyrobky.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    CString cesta;
    // The catalogue path is the PathData value from the registry, a slash, the table name and
    // ".dbf".
    cesta.Format("%s/%s%s", (LPCTSTR)NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathData"),
                 (LPCTSTR)m_strTabulka, ".dbf");
    std::vector<VyrobekKatalogu> vyrobky;
    // The result is not needed: a failed opening leaves `vyrobky` empty, and the dialog goes on
    // with an empty list.
    NactiVyrobkyKatalogu(cesta, m_strTabulka, m_Delka, m_Sirka, m_Vyska, vyrobky, GetSafeHwnd());
    for (const VyrobekKatalogu& v : vyrobky)
        PridejVyrobek(v.vyrobek, v.texty);
    int sirky[7];
    for (int s = 0; s < 7; ++s)
        sirky[s] = sloupce[s].sirka;
    PrizpusobSloupce(m_Vyrobky, sirky, 7);

    CenterWindow();
    // With this flag up, OnKoeficienty just computes the factors and shows no dialog. It has to be
    // down again before the user can press the button.
    m_bPrepocet = true;
    OnKoeficienty();
    m_bPrepocet = false;
    // The search divides by the total factor, so it comes after the calculation above.
    if (m_bDalsiTeleso)
        NajdiVyrobek();
    ZobrazHodnoty();
    return TRUE;
}

// Appends to the list and to m_vyrobky together. A row number is used directly as an index into
// m_vyrobky, so neither may be sorted or shortened alone.
void CVyberVyrobku::PridejVyrobek(const Vyrobek& v, const CString (&texty)[7])
{
    const int radek = m_Vyrobky.InsertItem(m_Vyrobky.GetItemCount(), texty[0]);
    for (int s = 1; s < 7; ++s)
        m_Vyrobky.SetItemText(radek, s, texty[s]);
    m_vyrobky.push_back(v);
}

// Rows come back in ascending order, which OnOK relies on for the order of the inserted heaters.
std::vector<int> CVyberVyrobku::Vybrane() const
{
    std::vector<int> vybrane;
    for (int r = 0; r < m_Vyrobky.GetItemCount(); ++r)
        if (m_Vyrobky.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED)
            vybrane.push_back(r);
    return vybrane;
}

// Gives -1 when nothing is selected; PrepocitejPro accepts that as "no product".
int CVyberVyrobku::PrvniVybrany() const
{
    const std::vector<int> vybrane = Vybrane();
    return vybrane.empty() ? -1 : vybrane.front();
}

void CVyberVyrobku::PovolOvladaci()
{
    GetDlgItem(IDC_STEJNA_TELESA)->EnableWindow(m_nPocetTeles > 1);
    // The type is the one left by the last calculation, so after a change of selection the values
    // must be recalculated before this is called.
    const BOOL clanky = m_pTeleso && m_pTeleso->m_nDruh == TELESO_CLANKOVE;
    GetDlgItem(IDC_POCET_CLANKU)->EnableWindow(clanky);
    GetDlgItem(IDC_POCET_CLANKU_SPIN)->EnableWindow(clanky);
    SetDlgItemInt(IDC_POCET_TELES, (UINT)m_nPocetTeles);
    SetDlgItemInt(IDC_POCET_CLANKU, (UINT)m_nPocetClanku);
    // The spin handlers start from the control's own position, so it must follow the members;
    // otherwise the next step would begin from an old number.
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_POCET_TELES_SPIN))->SetPos(m_nPocetTeles);
    static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_POCET_CLANKU_SPIN))->SetPos(m_nPocetClanku);
    CheckDlgButton(IDC_STEJNA_TELESA, m_bStejnaTelesa ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DALSI_TELESO, m_bDalsiTeleso ? BST_CHECKED : BST_UNCHECKED);
}

double CVyberVyrobku::CelkovySoucinitel()
{
    const COtopneTeleso& t = *m_pTeleso;
    // Seven factors multiply into one. At 70/55/20 a panel has 0.99924 for mass flow and 0.632144
    // for temperature with the others at 1, which gives 0.6317, shown as 0.632.
    m_dCelkovy = t.m_dFiO * t.m_dFiP * t.m_dFiT * t.m_dFiHmotnost * t.m_dFiX * t.m_dFiClanky * t.m_dFiNosna;
    SetDlgItemText(IDC_CELKOVY, Text("%.3f", m_dCelkovy));
    return m_dCelkovy;
}

// Computes the factors that depend on the product: mass flow, temperature and element count. The
// others keep what the user set. An index outside the list means no product, with type 0 and
// exponent 0.
void CVyberVyrobku::PrepocitejPro(int vyrobek)
{
    const bool je = vyrobek >= 0 && vyrobek < (int)m_vyrobky.size();
    m_pTeleso->m_nDruh = je ? m_vyrobky[vyrobek].druh : 0;
    // This dialog object serves as a calculator and is not shown. The type must be set before
    // Napln, which takes the heater data over.
    CZmenenePodminky dlg;
    dlg.Napln(*m_pTeleso);
    dlg.m_bVyrobek = true;
    dlg.m_dVlastniExponent = je ? m_vyrobky[vyrobek].exponent : 0.0;
    dlg.m_dExponent = dlg.m_dVlastniExponent;
    m_pTeleso->m_dFiHmotnost = dlg.SoucinitelHmotnostnihoToku();
    m_pTeleso->m_dFiT = dlg.SoucinitelTeploty();
    m_pTeleso->m_dFiClanky = m_pTeleso->m_nDruh == TELESO_CLANKOVE ? ::SoucinitelPoctuClanku(m_pTeleso->m_nClanky) : 1.0;
    CelkovySoucinitel();
}

// Does two jobs: with m_bPrepocet set it just recalculates for the first selected row, otherwise
// it opens the conditions dialog for that product.
void CVyberVyrobku::OnKoeficienty()
{
    const int vyrobek = PrvniVybrany();
    if (m_bPrepocet) {
        PrepocitejPro(vyrobek);
        return;
    }
    const bool je = vyrobek >= 0;
    m_pTeleso->m_nDruh = je ? m_vyrobky[vyrobek].druh : 0;
    CZmenenePodminky dlg;
    dlg.Napln(*m_pTeleso);
    dlg.m_bVyrobek = true;
    dlg.m_dVlastniExponent = je ? m_vyrobky[vyrobek].exponent : 0.0;
    dlg.m_dExponent = dlg.m_dVlastniExponent;
    dlg.m_dFiClanky = m_pTeleso->m_nDruh == TELESO_CLANKOVE ? ::SoucinitelPoctuClanku(m_pTeleso->m_nClanky) : 1.0;
    if (dlg.DoModal() != IDOK)
        return;
    // The changed factors are taken into the heater data first, then multiplied, then used for the
    // gain; the search comes last because it needs the new gain and total.
    dlg.Prevezmi(*m_pTeleso);
    CelkovySoucinitel();
    ZobrazHodnoty();
    if (m_bDalsiTeleso)
        NajdiVyrobek();
}

void CVyberVyrobku::OnTlacitkoKoeficienty()
{
    OnKoeficienty();
}

// Sums the output of the selected products, and changes state on the way: it may set the element
// count, and it leaves type and factors at those of the last selected row. With nothing selected
// the sum is 0.
double CVyberVyrobku::Zisk()
{
    double soucet = 0.0;
    for (int r : Vybrane()) {
        double q = m_vyrobky[r].q;
        m_pTeleso->m_nDruh = m_vyrobky[r].druh;
        if (m_pTeleso->m_nDruh == TELESO_CLANKOVE) {
            // A count below three is treated as not chosen yet and is computed while the need is
            // not exceeded. m_dZisk still holds the gain from the previous display here.
            if (m_nPocetClanku < 3 && m_dPotreba - m_dZisk >= 0.0) {
                if (m_nPocetTeles == 0)
                    m_nPocetTeles = 1;
                // For 600 W and elements of 120 W this works out 600 / 120 + 0.999 = 5.999, cut to
                // five. The operating factors do not enter into it.
                m_nPocetClanku = PotrebnyPocetClanku(m_dPotreba - m_dZisk, m_nPocetTeles, q);
                // Stored before PrepocitejPro runs, since the element factor is computed from this
                // member.
                m_pTeleso->m_nClanky = m_nPocetClanku;
                CString text;
                text.Format("%4ld", (long)m_nPocetClanku);
                SetDlgItemText(IDC_POCET_CLANKU, text);
            }
            q = m_nPocetClanku * q;
        }
        PrepocitejPro(r);
        soucet += q * m_dCelkovy;
    }
    // Identical heaters multiply the whole sum: two panels of 505.3 W give about 1010.7 W.
    if (m_bStejnaTelesa)
        soucet *= m_nPocetTeles;
    return soucet;
}

void CVyberVyrobku::ZobrazHodnoty()
{
    SetDlgItemText(IDC_VYROBEK_TI, Text("%.1f", m_pTeleso->m_dTi));
    CString teploty;
    teploty.Format("%.1f/%.1f", m_pTeleso->m_dPrivod, m_pTeleso->m_dVratka);
    SetDlgItemText(IDC_VYROBEK_TEPLOTY, teploty);
    SetDlgItemText(IDC_POTREBA, Text("%9.1f", m_dPotreba));
    // Zisk reads the old m_dZisk while it computes, so the member is replaced only when the call
    // returns.
    m_dZisk = Zisk();
    SetDlgItemText(IDC_ZISK, Text("%9.1f", m_dZisk));
    if (m_dZisk < m_dPotreba) {
        const double rozdil = m_dPotreba - m_dZisk;
        SetDlgItemText(IDC_NEPOKRYTO, Text("%9.1f", rozdil));
        // The shortfall divided by the total factor is the catalogue output still needed: 700 W at
        // 0.632 asks for about 1108 W. A total of zero leaves the shortfall undivided.
        SetDlgItemText(IDC_NEPOKRYTO_BEZ, Text("%9.1f", m_dCelkovy != 0.0 ? rozdil / m_dCelkovy : rozdil));
        SetDlgItemText(IDC_REZERVA, Text("%9.1f", 0.0));
    } else {
        SetDlgItemText(IDC_NEPOKRYTO, Text("%9.1f", 0.0));
        SetDlgItemText(IDC_NEPOKRYTO_BEZ, Text("%9.1f", 0.0));
        SetDlgItemText(IDC_REZERVA, Text("%9.1f", m_dZisk - m_dPotreba));
    }
}

// Turns the uncovered need into the catalogue output one heater must have, and selects the first
// product that reaches it. If none does, the selection stays as it was.
void CVyberVyrobku::NajdiVyrobek()
{
    if (!m_bDalsiTeleso)
        return;
    double potreba = m_dPotreba - m_dZisk;
    if (m_bStejnaTelesa && m_nPocetTeles > 0)
        potreba /= m_nPocetTeles;
    // A sectional product is listed by the output of one element, so the need is divided by the
    // element count as well.
    if (m_pTeleso->m_nDruh == TELESO_CLANKOVE && m_nPocetClanku > 0)
        potreba /= m_nPocetClanku;
    if (m_dCelkovy != 0.0)
        potreba /= m_dCelkovy;
    for (int r = 0; r < (int)m_vyrobky.size(); ++r) {
        if (m_vyrobky[r].q >= potreba) {
            // This adds the row to the selection without clearing the others, so the new product
            // joins those already chosen.
            m_Vyrobky.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            m_Vyrobky.EnsureVisible(r, FALSE);
            // Selecting by code does not send the click notice that leads to PoVyberu, so the
            // values are refreshed here.
            ZobrazHodnoty();
            return;
        }
    }
}

void CVyberVyrobku::OnSpinTeles(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMUPDOWN* krok = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    // The notice arrives before the control moves: iPos is the old position and iDelta the step,
    // so 1 and +1 give 2. The limits hold the number at either end.
    m_nPocetTeles = std::clamp(krok->iPos + krok->iDelta, 1, 100);
    PovolOvladaci();
    ZobrazHodnoty();
    NajdiVyrobek();
}

void CVyberVyrobku::OnSpinClanku(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMUPDOWN* krok = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
    *pResult = 0;
    m_nPocetClanku = std::clamp(krok->iPos + krok->iDelta, 1, 100);
    // The heater data must have the new count before ZobrazHodnoty, which computes the element
    // factor from it.
    m_pTeleso->m_nClanky = m_nPocetClanku;
    PovolOvladaci();
    ZobrazHodnoty();
    NajdiVyrobek();
}

void CVyberVyrobku::OnKillfocusTeles()
{
    // Empty or unreadable text gives 0 and is raised to 1. The number is just stored; the gain
    // shown changes with the next recalculation.
    m_nPocetTeles = std::clamp((int)GetDlgItemInt(IDC_POCET_TELES), 1, 100);
}

void CVyberVyrobku::OnKillfocusClanku()
{
    m_nPocetClanku = std::clamp((int)GetDlgItemInt(IDC_POCET_CLANKU), 1, 100);
    m_pTeleso->m_nClanky = m_nPocetClanku;
}

void CVyberVyrobku::PoVyberu()
{
    m_bStejnaTelesa = IsDlgButtonChecked(IDC_STEJNA_TELESA) == BST_CHECKED;
    // Several different products without the identical check mean one heater of each, so a number
    // set earlier is dropped.
    if (!m_bStejnaTelesa && Vybrane().size() > 1)
        m_nPocetTeles = 1;
    // The values come before the controls, because the gain calculation sets the type and element
    // count that PovolOvladaci then displays.
    ZobrazHodnoty();
    PovolOvladaci();
    NajdiVyrobek();
}

void CVyberVyrobku::OnStejnaTelesa()
{
    PoVyberu();
}

void CVyberVyrobku::OnDalsiTeleso()
{
    // Switching this off does not undo a selection the search has made; NajdiVyrobek then returns
    // at once.
    m_bDalsiTeleso = IsDlgButtonChecked(IDC_DALSI_TELESO) == BST_CHECKED;
    NajdiVyrobek();
}

void CVyberVyrobku::OnClickVyrobky(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    PoVyberu();
}

// Writes one product into the design list as m_nPocetTeles equal rows below the room.
// m_pSeznamTeles must not be null, which OnOK checks.
void CVyberVyrobku::PridejTelesa(int vyrobek)
{
    CListCtrl& seznam = *m_pSeznamTeles;
    const int mistnost = m_nRadekMistnosti;
    // A room without a heater count keeps its text in this field, such as the name of a floor
    // heating circuit.
    if (m_pNavrh && m_pNavrh->MaPocetTeles(mistnost)) {
        CString pocet;
        // An empty count reads as 0. Table fields count from 1 and list columns from 0, hence the
        // -1.
        pocet.Format("%d", atoi(seznam.GetItemText(mistnost, TM_TEXT - 1)) + m_nPocetTeles);
        seznam.SetItemText(mistnost, TM_TEXT - 1, pocet);
    }
    // Each product with its own factors; only a sectional heater has elements.
    PrepocitejPro(vyrobek);
    const Vyrobek& v = m_vyrobky[vyrobek];
    // The element count in the dialog may come from another selected product, so a product that is
    // not sectional is written with 1.
    const int clanku = v.druh == TELESO_CLANKOVE ? m_nPocetClanku : 1;
    const COtopneTeleso& t = *m_pTeleso;
    RadekTelesa radek;
    // The fraction is cut off, not rounded: a room at 20.5 degrees gives a heater row with 20.
    radek.ti = (int)CisloTextu(seznam.GetItemText(mistnost, TM_TI - 1));
    // For a panel of 2293.9 W and a total of 0.6317 this is about 1449 W.
    radek.vykon = v.q * clanku * m_dCelkovy;
    radek.typ = v.typ;
    radek.kod = KodTelesa(m_strTabulka, v.cislo);
    radek.clanku = clanku;
    radek.celkovy = m_dCelkovy;
    radek.fiX = t.m_dFiX;
    radek.fiO = t.m_dFiO;
    radek.fiP = t.m_dFiP;
    radek.fiT = t.m_dFiT;
    radek.privod = t.m_dPrivod;
    radek.vratka = t.m_dVratka;
    const std::vector<PoleTelesa> pole = PoleRadkuTelesa(radek);
    // Fields that lie beyond the columns of the list are skipped in the loop below.
    const int pocetSloupcu = seznam.GetColumnCount_();
    for (int i = 0; i < m_nPocetTeles; ++i) {
        // Inserting directly below the room leaves the room's own row number valid, and a later
        // heater ends up above an earlier one.
        const int r = seznam.InsertItem(mistnost + 1, "");
        seznam.SetItemData(r, 0);
        for (const PoleTelesa& p : pole)
            if (p.pole <= pocetSloupcu)
                seznam.SetItemText(r, p.pole - 1, p.text);
    }
}

void CVyberVyrobku::OnOK()
{
    const std::vector<int> vybrane = Vybrane();
    // With nothing selected the dialog still closes with OK and the design list is left alone.
    if (!vybrane.empty() && m_pSeznamTeles) {
        if (vybrane.size() > 1 && !m_bStejnaTelesa)
            m_nPocetTeles = 1;
        // Products are added from the top of the list down, and the room's count grows with each
        // call: one heater before and two products make three.
        for (int r : vybrane)
            PridejTelesa(r);
    }
    CDialog::OnOK();
}
