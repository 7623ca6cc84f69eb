// The heater design: the project rooms table as a list, the choice of heaters
// for a room, deletion of rows and the rewrite of the table.
#include <cstdlib>
#include <vector>

#include "heatloss/core/app.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/sloupce.h"
#include "heatloss/radiators/teleso_dialogy.h"

namespace {

// Caption for trouble with reading or writing the table; CHYBA_UZIVATELE is used for actions that
// cannot be carried out.
const char* const CHYBA_SOUBORU = "Hyko - error:";
const char* const CHYBA_UZIVATELE = "Hyko - error";
// Cell texts are cut to one character less than this, that is 167, before they are stored.
constexpr int DELKA_HODNOTY = 168;

// Heading, width in pixels and alignment of one list column.
struct Sloupec {
    const char* nadpis;
    int sirka;
    int zarovnani;
};
// Column numbers start at zero and table fields at one, so field 1 is shown in column 0. The order
// here must follow the field numbers, because reading and saving convert between them by that
// shift alone. The loops below also count on 13 entries.
const Sloupec SLOUPCE[13] = {
    {"RoomNum.", 50, LVCFMT_LEFT},  {"Name", 100, LVCFMT_LEFT},    {"Ti [°C]", 42, LVCFMT_RIGHT},
    {"Loos [W]", 60, LVCFMT_RIGHT}, {"Covered [W]", 70, LVCFMT_RIGHT}, {"Number/Type", 94, LVCFMT_LEFT},
    {"Index", 60, LVCFMT_LEFT},     {"Sectoin", 46, LVCFMT_RIGHT}, {"fí", 42, LVCFMT_RIGHT},
    {"fíx", 42, LVCFMT_RIGHT},      {"fío", 42, LVCFMT_RIGHT},     {"fíp", 42, LVCFMT_RIGHT},
    {"fít", 42, LVCFMT_RIGHT},
};
constexpr int SLOUPEC_PRIVOD = TM_TEPLOTA_PRIVODU - 1;
constexpr int SLOUPEC_VRATKA = TM_TEPLOTA_ZPATECKY - 1;

// A column of the table's further fields: only the design temperatures are shown.
SirkaSloupce DalsiSloupec(int s)
{
    // The other fields get a column of zero width headed by its number. It cannot be seen, but it
    // carries the field's value through the list, from which UlozTabulku reads every field back.
    if (s == SLOUPEC_PRIVOD)
        return {"Přívod", 50};
    if (s == SLOUPEC_VRATKA)
        return {"Vrat", 50};
    CString cislo;
    cislo.Format("%d", s);
    return {cislo, 0};
}

// What the list shows of field `pole` holding `hodnota`.
CString TextBunky(int pole, const CString& hodnota)
{
    // The same function fills the list and tells UlozTabulku whether a cell has been changed, so
    // its result must depend on nothing but its two arguments.
    CString text;
    switch (pole) {
    case TM_TI:
        // The temperature loses its decimals by truncation: 20.5 is shown as 20. An empty value
        // stays empty instead of becoming 0.
        if (!hodnota.IsEmpty())
            text.Format("%ld", (long)CisloTextu(hodnota));
        return text;
    case TM_ZTRATA:
    case TM_VYKON:
        // One decimal in a field nine characters wide, so 1234.56 becomes "1234.6" with three
        // spaces before it.
        text.Format("%9.1f", CisloTextu(hodnota));
        return text;
    case TM_FI:
    case TM_FI_X:
    case TM_FI_O:
    case TM_FI_P:
    case TM_FI_T:
        // A factor that is zero, negative or missing is shown as an empty cell.
        return CisloTextu(hodnota) > 0.0 ? hodnota : CString();
    default:
        return hodnota;
    }
}

CString Oriznuty(const CString& text)
{
    // Works on a copy, so the caller's text keeps its trailing spaces.
    CString t = text;
    t.TrimRight();
    return t;
}

}  // namespace

CNavrhTeles::CNavrhTeles() : CDialog(IDD_NAVRHTELES)
{
    // The templates must be known before DoModal creates the window.
    RegistrujDialogyTeles();
}

CNavrhTeles::~CNavrhTeles() = default;

namespace {
// A message number from the range Windows leaves to applications, used by the dialog to post
// itself a request for new column widths.
const UINT WM_ROZVRHNI_SLOUPCE = WM_APP + 2;
}  // namespace

BEGIN_MESSAGE_MAP(CNavrhTeles, CDialog)
    ON_NOTIFY(NM_DBLCLK, IDC_SEZNAM_TELES, OnDblclkSeznam)
    ON_NOTIFY(LVN_KEYDOWN, IDC_SEZNAM_TELES, OnKeydownSeznam)
    ON_WM_SIZE()
    ON_MESSAGE(WM_ROZVRHNI_SLOUPCE, OnRozvrhniSloupce)
END_MESSAGE_MAP()

void CNavrhTeles::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TEPLOTNI_SPAD, m_Teploty);
    DDX_Control(pDX, IDC_SEZNAM_TELES, m_Seznam);
}

BOOL CNavrhTeles::OnInitDialog()
{
    // The base class runs DoDataExchange, which attaches m_Teploty and m_Seznam to their controls.
    // Neither can be used before this call.
    CDialog::OnInitDialog();
    // Only the recomputation of the current heater data from its temperatures.
    if (CMainFrame* ramec = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) {
        ramec->m_bJenPrepocet = 1;
        ramec->OnZmenenePodminky();
    } else {
        PrepocitejTeleso(theTeleso);
    }

    for (int s = 0; s < 13; ++s)
        m_Seznam.InsertColumn(s, SLOUPCE[s].nadpis, SLOUPCE[s].zarovnani, SLOUPCE[s].sirka);
    m_Seznam.SetExtendedStyle(m_Seznam.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);

    // Stays false on every early return below, and OnOK then refuses to save.
    m_bNactena = FALSE;
    // A caller may set the path beforehand, as the floor heating design does; otherwise the
    // project's rooms file is taken.
    if (m_strCesta.IsEmpty())
        m_strCesta = CestaSouboruMistnosti();
    CString duvod;
    // An empty path: the job code was refused, with its message already.
    if (!m_strCesta.IsEmpty() && !m_tabulka.Nacti(m_strCesta, duvod))
        MessageBox(duvod, CHYBA_SOUBORU, MB_OK | MB_ICONSTOP);
    if (m_strCesta.IsEmpty() || !m_tabulka.JeNactena()) {
        // Nothing to write back: OK must not replace the table by an empty list.
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        ZobrazTeploty();
        return TRUE;
    }
    m_bNactena = TRUE;

    const int pocetPoli = m_tabulka.PocetPoli();
    // Columns for all further fields have to exist before the rows are filled, since PridejRadek
    // writes every field of the record.
    for (int s = 13; s < pocetPoli; ++s) {
        const SirkaSloupce sloupec = DalsiSloupec(s);
        m_Seznam.InsertColumn(s, sloupec.nadpis, LVCFMT_RIGHT, sloupec.sirka);
    }
    for (int z = 0; z < m_tabulka.PocetZaznamu(); ++z)
        PridejRadek(z, TRUE, z);

    CenterWindow();
    // Acts as a double click on the room named by the caller and opens the heater choice at once.
    // It needs the rows loaded above. With no room named and no row marked it does nothing.
    OnDblclkSeznam(nullptr, nullptr);

    ZobrazTeploty();
    if (UkladaTeploty()) {
        // The project's design temperatures are kept in the first row only.
        const double privod = CisloTextu(m_Seznam.GetItemText(0, SLOUPEC_PRIVOD));
        const double vratka = CisloTextu(m_Seznam.GetItemText(0, SLOUPEC_VRATKA));
        // A stored pair that would leave the factors without a value is not offered.
        CString neplatne;
        if (privod != 0.0 && vratka != 0.0 && (privod != theTeleso.m_dPrivod || vratka != theTeleso.m_dVratka) &&
            JsouTeplotyPlatne(privod, vratka, theTeleso.m_dTi, neplatne)) {
            CString otazka;
            otazka.Format("Actual temperature difference is: %.0f/%.0f.\n\nLast setting of temperature difference "
                          "for project is: %.0f/%.0f.\n\n Could you change the temperature difference?",
                          theTeleso.m_dPrivod, theTeleso.m_dVratka, privod, vratka);
            if (MessageBox(otazka, AfxGetAppName(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                theTeleso.m_dPrivod = privod;
                theTeleso.m_dVratka = vratka;
                MessageBox("Temperature difference for project was changed.\n\nIf you had designed heaters for other "
                           "temperature difference,\nchange their outputs for new temperature difference.",
                           AfxGetAppName(), MB_OK);
            }
        }
        // Whatever the answer was, the first row receives the pair now in use, with two decimals,
        // for example 75.00.
        CString text;
        text.Format("%.2f", theTeleso.m_dPrivod);
        m_Seznam.SetItemText(0, SLOUPEC_PRIVOD, text);
        text.Format("%.2f", theTeleso.m_dVratka);
        m_Seznam.SetItemText(0, SLOUPEC_VRATKA, text);
        ZobrazTeploty();
    }
    PrizpusobSloupce();
    return TRUE;
}

void CNavrhTeles::PrizpusobSloupce()
{
    // The list is built from the defined widths each time, so repeated fitting does not start from
    // columns that were already narrowed.
    std::vector<SirkaSloupce> sloupce;
    for (int s = 0; s < m_Seznam.GetColumnCount_(); ++s)
        sloupce.push_back(s < 13 ? SirkaSloupce{SLOUPCE[s].nadpis, SLOUPCE[s].sirka} : DalsiSloupec(s));
    // Before the dialog is shown its list has the template's width: the
    // columns take what they need, and the dialog sizes itself to them as
    // far as the screen goes; its size then fits them to the list.
    ::RozvrhniSloupce(m_Seznam, sloupce, IsWindowVisible() ? MistoSloupcu(m_Seznam) : INT_MAX);
}

// On a real display the layout of a new size may follow the size itself:
// the columns are fitted once more after what is pending.
void CNavrhTeles::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive while the window is being created, before the list is attached or
    // has any columns.
    if (m_Seznam.GetSafeHwnd() && m_Seznam.GetColumnCount_() > 0)
        PostMessage(WM_ROZVRHNI_SLOUPCE);
}

LRESULT CNavrhTeles::OnRozvrhniSloupce(WPARAM, LPARAM)
{
    // Checked again because the posted message is handled later than it was sent.
    if (m_Seznam.GetSafeHwnd() && m_Seznam.GetColumnCount_() > 0)
        PrizpusobSloupce();
    return 0;
}

void CNavrhTeles::ZobrazTeploty()
{
    CString text;
    text.Format("%.0f/%.0f", theTeleso.m_dPrivod, theTeleso.m_dVratka);
    m_Teploty.SetWindowText(text);
}

void CNavrhTeles::PridejRadek(int radek, BOOL vlozit, int zaznam)
{
    const int pocetPoli = m_tabulka.PocetPoli();
    // Inserting an item sets only its first column, which is why field 1 is handled apart from the
    // loop. Without vlozit an existing row is overwritten.
    if (vlozit)
        m_Seznam.InsertItem(radek, TextBunky(1, m_tabulka.Hodnota(zaznam, 1)));
    else
        m_Seznam.SetItemText(radek, 0, TextBunky(1, m_tabulka.Hodnota(zaznam, 1)));
    for (int pole = 2; pole <= pocetPoli; ++pole)
        m_Seznam.SetItemText(radek, pole - 1, TextBunky(pole, m_tabulka.Hodnota(zaznam, pole)));
    // The row remembers its record number plus one. Zero, the default of a list item, is thus left
    // to mean a row that has no record in the table yet.
    m_Seznam.SetItemData(radek, (DWORD_PTR)(zaznam + 1));
}

BOOL CNavrhTeles::JeTeleso(int radek) const
{
    // A row outside the list is no heater. Callers rely on this when they look below the last row.
    if (radek < 0 || radek >= m_Seznam.GetItemCount())
        return FALSE;
    const CString nazev = Oriznuty(m_Seznam.GetItemText(radek, TM_NAZEV - 1));
    const CString podlahovka = Oriznuty(m_Seznam.GetItemText(radek, TM_PODLAHOVKA - 1));
    return UrciDruhRadku(nazev, podlahovka) == RADEK_TELESO;
}

BOOL CNavrhTeles::JeTelesoPod(int radek) const
{
    return JeTeleso(radek + 1);
}

int CNavrhTeles::MistnostNad(int radek) const
{
    // Heater rows follow the row of their room, so the nearest row above that is not a heater is
    // the room. The result is -1 when there is none.
    for (int r = radek - 1; r >= 0; --r)
        if (!JeTeleso(r))
            return r;
    return -1;
}

int CNavrhTeles::NajdiMistnost() const
{
    // The designation must match the first column exactly; the first such row is taken, or -1.
    for (int r = 0; r < m_Seznam.GetItemCount(); ++r)
        if (m_Seznam.GetItemText(r, 0) == m_strMistnost)
            return r;
    return -1;
}

BOOL CNavrhTeles::MaPocetTeles(int radek) const
{
    // Only a room row without floor heating keeps a number of heaters in its text column. Heater
    // rows and rooms marked with TM_ANO are excluded.
    if (radek < 0 || radek >= m_Seznam.GetItemCount() || JeTeleso(radek))
        return FALSE;
    return Oriznuty(m_Seznam.GetItemText(radek, TM_PODLAHOVKA - 1)).CompareNoCase(TM_ANO) != 0;
}

BOOL CNavrhTeles::UkladaTeploty() const
{
    // The temperatures can be stored only if the table has fields for them and the first row,
    // which carries them, is not marked as floor heated.
    if (m_Seznam.GetItemCount() == 0 || m_tabulka.PocetPoli() < TM_TEPLOTA_ZPATECKY)
        return FALSE;
    return Oriznuty(m_Seznam.GetItemText(0, TM_PODLAHOVKA - 1)).CompareNoCase(TM_ANO) != 0;
}

void CNavrhTeles::SnizPocetTeles(int radek)
{
    if (!MaPocetTeles(radek))
        return;
    // The count does not fall below zero: "3" becomes "2", while "0" or an empty cell gives "0".
    int pocet = atoi(m_Seznam.GetItemText(radek, TM_TEXT - 1)) - 1;
    if (pocet < 0)
        pocet = 0;
    CString text;
    text.Format("%d", pocet);
    m_Seznam.SetItemText(radek, TM_TEXT - 1, text);
}

void CNavrhTeles::OnDblclkSeznam(NMHDR*, LRESULT* pResult)
{
    // OnInitDialog calls this without a notification, so the result pointer may be null.
    if (pResult)
        *pResult = 0;
    int radek = m_Seznam.GetSelectionMark();
    // A room named by the caller takes precedence over the marked row, but only once: the name is
    // cleared, and later double clicks use the row that was clicked. If the room is not found, the
    // row is -1 and the method ends below.
    if (!m_strMistnost.IsEmpty()) {
        radek = NajdiMistnost();
        if (radek >= 0) {
            m_Seznam.SetItemState(radek, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_Seznam.SetSelectionMark(radek);
            m_Seznam.EnsureVisible(radek, FALSE);
        }
        m_strMistnost.Empty();
    }
    if (radek < 0 || radek >= m_Seznam.GetItemCount())
        return;
    if (JeTeleso(radek)) {
        MessageBox("This is heater", CHYBA_UZIVATELE, MB_OK | MB_ICONSTOP);
        return;
    }

    const CString mistnost = m_Seznam.GetItemText(radek, 0) + " " + m_Seznam.GetItemText(radek, 1);
    const double ztrata = CisloTextu(m_Seznam.GetItemText(radek, TM_ZTRATA - 1));
    const double ti = CisloTextu(m_Seznam.GetItemText(radek, TM_TI - 1));
    // The covered output is the room's own plus that of the heater rows under it, up to the next
    // room. With a loss of 1200 W and heaters of 500 W and 400 W, 900 W are covered and 300 W are
    // passed on as the need.
    double kryto = CisloTextu(m_Seznam.GetItemText(radek, TM_VYKON - 1));
    for (int r = radek + 1; r < m_Seznam.GetItemCount() && JeTeleso(r); ++r)
        kryto += CisloTextu(m_Seznam.GetItemText(r, TM_VYKON - 1));

    // A room as warm as the heating water: no output could be computed for it.
    CString neplatne;
    if (!JsouTeplotyPlatne(theTeleso.m_dPrivod, theTeleso.m_dVratka, ti, neplatne)) {
        CString text;
        text.Format("The design temperatures %.0f/%.0f cannot heat room %s at %.1f °C:\n%s",
                    theTeleso.m_dPrivod, theTeleso.m_dVratka, (LPCTSTR)m_Seznam.GetItemText(radek, 0), ti,
                    (LPCTSTR)neplatne);
        MessageBox(text, CHYBA_UZIVATELE, MB_OK | MB_ICONSTOP);
        return;
    }

    CVyberDatabaze& databaze = VyberDatabaze();
    databaze.m_nIndex = m_nKatalog;
    databaze.DoModal();
    // A negative index means that no catalogue was chosen. A valid one is remembered and preset at
    // the next opening.
    if (databaze.m_nIndex < 0)
        return;
    m_nKatalog = databaze.m_nIndex;

    // The catalogue's name comes from the list in the program's language, at the chosen index.
    // Only a name that OverKatalog returns non-empty is used further.
    const CString nazev = NactiRadekTpPud("Tp_pud12." + theApp.m_strJazyk + ".txt", m_nKatalog);
    const CString tabulka = OverKatalog(nazev);
    if (tabulka.IsEmpty()) {
        // An empty name: the list could not be read, and its reader said so.
        if (!nazev.IsEmpty()) {
            CString text;
            text.Format("The catalogue table '%s' is not one of the heater catalogues;\nno products can be chosen "
                        "from it.",
                        (LPCTSTR)nazev);
            MessageBox(text, CHYBA_UZIVATELE, MB_OK | MB_ICONEXCLAMATION);
        }
        return;
    }

    // The new heater starts as a copy of the current one and takes over its design temperatures;
    // the room's number and temperature are then set in the copy, leaving theTeleso unchanged.
    COtopneTeleso teleso;
    teleso = theTeleso;
    teleso.m_strCisloMistnosti = m_Seznam.GetItemText(radek, 0);
    teleso.m_dTi = ti;

    CVyberVyrobku vyber;
    vyber.m_strMistnost = mistnost;
    vyber.m_strTabulka = tabulka;
    // The need turns negative when the heaters already give more than the loss.
    vyber.m_dPotreba = ztrata - kryto;
    vyber.m_Delka = databaze.m_Delka;
    vyber.m_Sirka = databaze.m_Sirka;
    vyber.m_Vyska = databaze.m_Vyska;
    // The product dialog gets pointers to the list, this dialog and the local heater. They stay
    // valid because DoModal returns before any of them goes away.
    vyber.m_pSeznamTeles = &m_Seznam;
    vyber.m_nRadekMistnosti = radek;
    vyber.m_pNavrh = this;
    vyber.m_pTeleso = &teleso;
    if (vyber.DoModal() == IDOK)
        PrizpusobSloupce();
}

void CNavrhTeles::OnKeydownSeznam(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pResult)
        *pResult = 0;
    // The key notification begins with the general header, so the pointer can be read as the
    // longer structure. Keys other than Delete are ignored.
    const NMLVKEYDOWN* klavesa = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
    if (!klavesa || klavesa->wVKey != VK_DELETE)
        return;
    SmazRadky();
}

void CNavrhTeles::SmazRadky()
{
    // The selected rows are gathered first, in ascending order, because deleting moves the rows
    // that follow.
    std::vector<int> vybrane;
    for (int r = 0; r < m_Seznam.GetItemCount(); ++r)
        if (m_Seznam.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED)
            vybrane.push_back(r);
    const int k = (int)vybrane.size();
    if (k == 0)
        return;
    auto vybrany = [&](int r) { return m_Seznam.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED; };

    // A room goes only together with its heaters: one whose heater rows stay
    // would leave them under the room above.
    for (int r : vybrane) {
        if (JeTeleso(r))
            continue;
        // With a room in row 3 and its heaters in rows 4 and 5, a selection of 3 and 4 is refused
        // as a whole, while 3 to 5 passes. Nothing has been deleted at this point.
        for (int pod = r + 1; pod < m_Seznam.GetItemCount() && JeTeleso(pod); ++pod) {
            if (k == 1 || !vybrany(pod)) {
                MessageBox("Nelze smazat položku s rozpisem!!", CHYBA_UZIVATELE, MB_OK | MB_ICONSTOP);
                return;
            }
        }
    }

    CString otazka;
    // Czech uses one plural form for two to four items and another from five up, hence the
    // separate texts.
    if (k == 1)
        otazka = "Opravdu smazat položku :\n'" + m_Seznam.GetItemText(vybrane[0], 0) +
                 m_Seznam.GetItemText(vybrane[0], TM_TYP - 1) + "' ?";
    else if (k <= 4)
        otazka.Format("Smazat všechny %ld vybrané položky ?", (long)k);
    else
        otazka.Format("Smazat všech %ld vybraných položek ?", (long)k);
    if (MessageBox(otazka, "Hyko", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;

    // Goes from the last row up, so the collected numbers of the rows still to be deleted stay
    // valid and a heater's room is still in place above it.
    for (int i = k - 1; i >= 0; --i) {
        const int r = vybrane[i];
        if (JeTeleso(r)) {
            const int mistnost = MistnostNad(r);
            // A heater above every room belongs to none and stays.
            if (mistnost < 0)
                continue;
            // The heater count is lowered only in a room that stays; a selected one is deleted
            // later in this loop.
            if (!vybrany(mistnost))
                SnizPocetTeles(mistnost);
        }
        m_Seznam.DeleteItem(r);
    }
}

int CNavrhTeles::UlozTabulku()
{
    // The changes are made in a copy, so after a failed write m_tabulka still matches the record
    // numbers held by the rows.
    TabulkaMistnosti nova = m_tabulka;
    const int radku = m_Seznam.GetItemCount();
    std::vector<int> poradi(radku);
    // Turns item data into record numbers: 1, 2, 0, 3 becomes 0, 1, -1, 2, where -1 is a row added
    // in this dialog.
    for (int r = 0; r < radku; ++r)
        poradi[r] = (int)m_Seznam.GetItemData(r) - 1;
    nova.UsporadejZaznamy(poradi);
    const int pocetPoli = nova.PocetPoli();
    for (int r = 0; r < radku; ++r) {
        for (int pole = 1; pole <= pocetPoli; ++pole) {
            CString text = m_Seznam.GetItemText(r, pole - 1);
            if (text.GetLength() > DELKA_HODNOTY - 1)
                text = text.Left(DELKA_HODNOTY - 1);
            // A cell as it was shown keeps the stored value (20.5 °C stays 20.5).
            if (poradi[r] >= 0 && text == TextBunky(pole, m_tabulka.Hodnota(poradi[r], pole)))
                continue;
            // Reached for changed cells and for all cells of new rows. The comparison above uses
            // the old table, because the numbers in poradi refer to its records.
            nova.NastavHodnotu(r, pole, text);
        }
    }
    CString duvod;
    if (!nova.Uloz(m_strCesta, duvod)) {
        MessageBox(duvod + "\nNothing was written; the design is still here.", CHYBA_SOUBORU, MB_OK | MB_ICONSTOP);
        return 0;
    }
    // After the write each row matches the record of the same position. The rows are renumbered to
    // suit, or the next save would look up records by the old order.
    m_tabulka = nova;
    for (int r = 0; r < radku; ++r)
        m_Seznam.SetItemData(r, (DWORD_PTR)(r + 1));
    return 1;
}

void CNavrhTeles::OnOK()
{
    // Without a loaded table the list is empty, and saving it would wipe the stored rooms.
    if (!m_bNactena)
        return;
    // The pair in use is put into the first row before saving, since UlozTabulku takes its values
    // from the list.
    if (UkladaTeploty()) {
        CString text;
        text.Format("%.2f", theTeleso.m_dPrivod);
        m_Seznam.SetItemText(0, SLOUPEC_PRIVOD, text);
        text.Format("%.2f", theTeleso.m_dVratka);
        m_Seznam.SetItemText(0, SLOUPEC_VRATKA, text);
    }
    // A failed save keeps the dialog open with the design in it.
    if (!UlozTabulku())
        return;
    CDialog::OnOK();
}

void CMainFrame::OnNavrhTeles()
{
    CNavrhTeles dlg;
    dlg.m_nKatalog = 0;
    // With no room named, the dialog opens on the list and waits for a double click.
    dlg.m_strMistnost = "";
    dlg.DoModal();
}
