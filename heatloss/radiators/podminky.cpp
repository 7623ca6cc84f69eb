// The modified operating conditions of a heater: the correction factors, the
// temperature data and the connection, position and coverage choices.
#include <cmath>
#include <cstdio>

#include "heatloss/core/app.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/teleso_dialogy.h"

namespace {

// Caption of the message box shown when OnOK of the temperature dialog refuses the input.
const char* const CHYBA_UZIVATELE = "Hyko - error";

// The format goes straight to the variadic CString::Format, so it must hold exactly one
// conversion, and that one for a double. A %d here would be undefined behaviour.
CString Text(const char* format, double hodnota)
{
    CString text;
    text.Format(format, hodnota);
    return text;
}

void MalaIkona(CDialog& dlg)
{
    // FALSE selects the small icon of the window, the one drawn in the caption. The 16 x 16 size
    // asked for in AfxLoadIcon matches it.
    dlg.SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
}

// The three tables are indexed by choice code minus one: connection code 3 gives PRIPOJENI[2] =
// 0.9. Their lengths are passed by hand as 5, 3 and 8 in the derived constructors below, so adding
// an entry means changing the count there and the radio buttons too.
const double PRIPOJENI[] = {1.0, 1.0, 0.9, 0.8, 0.85};
const double UMISTENI[] = {1.0, 0.95, 0.9};
const double ZAKRYTI[] = {1.1, 1.0, 1.0, 0.98, 0.97, 0.96, 0.95, 0.87};

}  // namespace

// ---- temperature data

CTeplotniUdaje::CTeplotniUdaje() : CDialog(IDD_TEPLOTNIUDAJE)
{
    RegistrujDialogyTeles();
}

BEGIN_MESSAGE_MAP(CTeplotniUdaje, CDialog)
    ON_BN_CLICKED(IDC_REZIM_STREDNI, OnRezimStredni)
    ON_BN_CLICKED(IDC_REZIM_MEZE, OnRezimMeze)
    ON_EN_KILLFOCUS(IDC_TEPLOTA_PRIVOD, OnKillfocusPrivod)
    ON_EN_KILLFOCUS(IDC_TEPLOTA_STREDNI, OnKillfocusStredni)
    ON_EN_KILLFOCUS(IDC_TEPLOTA_VRATKA, OnKillfocusVratka)
    ON_EN_KILLFOCUS(IDC_TEPLOTA_ROZDIL, OnKillfocusRozdil)
    ON_EN_KILLFOCUS(IDC_TEPLOTA_TI, OnKillfocusTi)
END_MESSAGE_MAP()

BOOL CTeplotniUdaje::OnInitDialog()
{
    CDialog::OnInitDialog();
    MalaIkona(*this);
    ZobrazVse();
    CheckRadioButton(IDC_NOSNA_VODA, IDC_NOSNA_JINA, IDC_NOSNA_VODA);
    // Mode 1 edits mean temperature and difference, and any other value counts as flow and return.
    // The normalised 1 or 0 also goes to PovolRezim, so the radio button and the enabled boxes
    // agree.
    CheckRadioButton(IDC_REZIM_STREDNI, IDC_REZIM_MEZE, m_nRezim == 1 ? IDC_REZIM_STREDNI : IDC_REZIM_MEZE);
    PovolRezim(m_nRezim == 1 ? 1 : 0);
    return TRUE;
}

// Rewrites all five boxes, because editing one temperature changes others. The boxes show one
// decimal while the members keep full precision until focus leaves the box of that value, when its
// handler reads the shown text back.
void CTeplotniUdaje::ZobrazVse()
{
    SetDlgItemText(IDC_TEPLOTA_ROZDIL, Text("%.1f", m_dDt));
    SetDlgItemText(IDC_TEPLOTA_STREDNI, Text("%.1f", m_dTm));
    SetDlgItemText(IDC_TEPLOTA_PRIVOD, Text("%.1f", m_dTs));
    SetDlgItemText(IDC_TEPLOTA_VRATKA, Text("%.1f", m_dTr));
    SetDlgItemText(IDC_TEPLOTA_TI, Text("%.1f", m_dTi));
}

// Enables just the pair the user may type in the given mode. The other pair is derived from it by
// the kill-focus handlers. The room temperature belongs to neither pair and stays editable.
void CTeplotniUdaje::PovolRezim(int rezim)
{
    GetDlgItem(IDC_TEPLOTA_ROZDIL)->EnableWindow(rezim == 1);
    GetDlgItem(IDC_TEPLOTA_STREDNI)->EnableWindow(rezim == 1);
    GetDlgItem(IDC_TEPLOTA_PRIVOD)->EnableWindow(rezim != 1);
    GetDlgItem(IDC_TEPLOTA_VRATKA)->EnableWindow(rezim != 1);
}

double CTeplotniUdaje::Hodnota(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return CisloTextu(text);
}

void CTeplotniUdaje::OnRezimStredni()
{
    m_nRezim = 1;
    PovolRezim(1);
}

void CTeplotniUdaje::OnRezimMeze()
{
    m_nRezim = 0;
    PovolRezim(0);
}

// Keeps the mean and spreads the new difference evenly around it. With a mean of 70 and a
// difference changed from 10 to 20, flow goes from 75 to 80 and return from 65 to 60.
void CTeplotniUdaje::OnKillfocusRozdil()
{
    m_dDt = Hodnota(IDC_TEPLOTA_ROZDIL);
    m_dTs = m_dTm + m_dDt / 2.0;
    m_dTr = m_dTm - m_dDt / 2.0;
    ZobrazVse();
}

// Keeps the difference and shifts both ends. A mean changed from 70 to 60 with a difference of 10
// turns 75/65 into 65/55.
void CTeplotniUdaje::OnKillfocusStredni()
{
    m_dTm = Hodnota(IDC_TEPLOTA_STREDNI);
    m_dTs = m_dTm + m_dDt / 2.0;
    m_dTr = m_dTm - m_dDt / 2.0;
    ZobrazVse();
}

// Keeps the return and derives the mean and the difference again. Flow changed from 75 to 80 with
// return 65 gives a mean of 72.5 and a difference of 15. Together the handlers hold Ts = Tm + Dt/2
// and Tr = Tm - Dt/2.
void CTeplotniUdaje::OnKillfocusPrivod()
{
    m_dTs = Hodnota(IDC_TEPLOTA_PRIVOD);
    m_dTm = (m_dTs + m_dTr) / 2.0;
    m_dDt = m_dTs - m_dTr;
    ZobrazVse();
}

void CTeplotniUdaje::OnKillfocusVratka()
{
    m_dTr = Hodnota(IDC_TEPLOTA_VRATKA);
    m_dTm = (m_dTs + m_dTr) / 2.0;
    m_dDt = m_dTs - m_dTr;
    ZobrazVse();
}

void CTeplotniUdaje::OnKillfocusTi()
{
    m_dTi = Hodnota(IDC_TEPLOTA_TI);
    ZobrazVse();
}

void CTeplotniUdaje::OnOK()
{
    // The factors take logarithms and powers of these differences: temperatures
    // that leave them without a value are refused here, not stored.
    CString chyba;
    // Flow, return and room temperature are enough for the test, as the mean and the difference
    // follow from the first two. Returning without CDialog::OnOK keeps the dialog open with the
    // entered values, so they can be corrected.
    if (!JsouTeplotyPlatne(m_dTs, m_dTr, m_dTi, chyba)) {
        MessageBox(chyba, CHYBA_UZIVATELE, MB_OK | MB_ICONSTOP);
        return;
    }
    CDialog::OnOK();
}

// ---- connection, position, coverage

CVolbaSoucinitele::CVolbaSoucinitele(UINT nIDTemplate, int prvniId, const double* soucinitele, int pocet, int kod,
                                     double soucinitel)
    : CDialog(nIDTemplate), m_nKod(kod), m_dSoucinitel(soucinitel), m_nPrvniId(prvniId), m_pSoucinitele(soucinitele),
      m_nPocet(pocet)
{
    RegistrujDialogyTeles();
}

// One range serves all three derived dialogs, so it has to span the radio button ids of each of
// them. OnVolba then narrows it to the ids of the dialog at hand.
BEGIN_MESSAGE_MAP(CVolbaSoucinitele, CDialog)
    ON_COMMAND_RANGE(IDC_PRIPOJENI_1, IDC_ZAKRYTI_1 + 7, OnVolba)
END_MESSAGE_MAP()

void CVolbaSoucinitele::NastavVolbu(int kod)
{
    // Codes start at 1. A code outside the table leaves both the code and the factor as they were,
    // so the two change together or not at all.
    if (kod < 1 || kod > m_nPocet)
        return;
    m_nKod = kod;
    m_dSoucinitel = m_pSoucinitele[kod - 1];
}

BOOL CVolbaSoucinitele::OnInitDialog()
{
    CDialog::OnInitDialog();
    MalaIkona(*this);
    // The caller sets m_nKod after construction, so the factor is looked up again here to match
    // it. With a code outside the table no button is checked and the factor given beforehand
    // stands until the user chooses.
    if (m_nKod >= 1 && m_nKod <= m_nPocet) {
        CheckRadioButton(m_nPrvniId, m_nPrvniId + m_nPocet - 1, m_nPrvniId + m_nKod - 1);
        NastavVolbu(m_nKod);
    }
    return TRUE;
}

void CVolbaSoucinitele::OnVolba(UINT nID)
{
    // The buttons must have consecutive ids starting at m_nPrvniId: the third one has id
    // m_nPrvniId + 2 and becomes code 3.
    if ((int)nID >= m_nPrvniId && (int)nID < m_nPrvniId + m_nPocet)
        NastavVolbu((int)nID - m_nPrvniId + 1);
}

CPripojeniTelesa::CPripojeniTelesa() : CVolbaSoucinitele(IDD_PRIPOJENITELESA, IDC_PRIPOJENI_1, PRIPOJENI, 5, 1, 1.0) {}
CUmisteniTelesa::CUmisteniTelesa() : CVolbaSoucinitele(IDD_UMISTENITELESA, IDC_UMISTENI_1, UMISTENI, 3, 1, 1.0) {}
// Coverage starts at code 2, not 1, because the neutral factor 1.0 is the second entry of its
// table; the first is 1.1.
CZakrytiTelesa::CZakrytiTelesa() : CVolbaSoucinitele(IDD_ZAKRYTITELESA, IDC_ZAKRYTI_1, ZAKRYTI, 8, 2, 1.0) {}

// ---- modified conditions

CZmenenePodminky::CZmenenePodminky() : CDialog(IDD_ZMENENEPODMINKY)
{
    RegistrujDialogyTeles();
}

BEGIN_MESSAGE_MAP(CZmenenePodminky, CDialog)
    ON_BN_CLICKED(IDC_FI_X_ZMENA, OnPripojeni)
    ON_BN_CLICKED(IDC_FI_O_ZMENA, OnZakryti)
    ON_BN_CLICKED(IDC_FI_P_ZMENA, OnUmisteni)
    ON_BN_CLICKED(IDC_FI_T_ZMENA, OnTeploty)
    ON_BN_CLICKED(IDC_FI_NOSNA_INFO, OnInfo)
    ON_BN_CLICKED(IDC_DRUH_CLANKOVE, OnClankove)
    ON_BN_CLICKED(IDC_DRUH_DESKOVE, OnDeskove)
    ON_BN_CLICKED(IDC_DRUH_TRUBKOVE, OnTrubkove)
END_MESSAGE_MAP()

void CZmenenePodminky::Napln(const COtopneTeleso& t)
{
    m_nDruh = t.m_nDruh;
    m_nClanky = t.m_nClanky;
    m_dVlastniExponent = t.m_dVlastniExponent;
    m_dExponent = t.m_dVlastniExponent;
    m_dFiNosna = t.m_dFiNosna;
    m_dFiClanky = t.m_dFiClanky;
    m_dFiX = t.m_dFiX;
    m_dFiHmotnost = t.m_dFiHmotnost;
    m_dFiT = t.m_dFiT;
    m_dFiP = t.m_dFiP;
    m_dFiO = t.m_dFiO;
    m_dTs = t.m_dPrivod;
    m_dTr = t.m_dVratka;
    m_dDt = m_dTs - m_dTr;
    m_dTm = (m_dTr + m_dTs) / 2.0;
    m_dTi = t.m_dTi;
    m_nRezerva = t.m_nRezerva;
    m_nPripojeni = t.m_nPripojeni;
    m_nUmisteni = t.m_nUmisteni;
    m_nZakryti = t.m_nZakryti;
    m_bVyrobek = false;
    m_nRezimTeplot = 0;
}

// Mirror of Napln: a field added to one usually belongs in the other. Mean, difference and the
// resolved exponent are left out because they can be derived again from what is stored.
void CZmenenePodminky::Prevezmi(COtopneTeleso& t) const
{
    t.m_dFiNosna = m_dFiNosna;
    t.m_dFiClanky = m_dFiClanky;
    t.m_dFiX = m_dFiX;
    t.m_dFiHmotnost = m_dFiHmotnost;
    t.m_dFiT = m_dFiT;
    t.m_dFiP = m_dFiP;
    t.m_dFiO = m_dFiO;
    t.m_dPrivod = m_dTs;
    t.m_dVratka = m_dTr;
    t.m_dTi = m_dTi;
    t.m_dVlastniExponent = m_dVlastniExponent;
    t.m_nRezerva = m_nRezerva;
    t.m_nDruh = m_nDruh;
    t.m_nClanky = m_nClanky;
    t.m_nPripojeni = m_nPripojeni;
    t.m_nUmisteni = m_nUmisteni;
    t.m_nZakryti = m_nZakryti;
}

double CZmenenePodminky::UrciExponent()
{
    // The :: reaches the free function; the bare name would find this member. The result goes into
    // m_dExponent, so the heater's own exponent in m_dVlastniExponent is preserved for the next
    // call and for Prevezmi.
    m_dExponent = ::UrciExponent(m_nDruh, m_dVlastniExponent);
    return m_dExponent;
}

double CZmenenePodminky::SoucinitelHmotnostnihoToku()
{
    // The exponent is resolved again on each call because the heater kind may have changed since
    // the last one. SoucinitelTeploty does the same, so the two can be called in either order.
    UrciExponent();
    m_dFiHmotnost = ::SoucinitelHmotnostnihoToku(m_dTs, m_dTr, m_dTm, m_dTi, m_dExponent);
    return m_dFiHmotnost;
}

double CZmenenePodminky::SoucinitelTeploty()
{
    UrciExponent();
    // The factor is 1 when the mean excess over the room equals m_dReferencni, whatever the
    // exponent. If the reference were 60, an excess of 50 with exponent 1.3 would give
    // (50/60)^1.3, about 0.789. The excess must not be negative: std::pow of a negative base with
    // a fractional exponent gives NaN.
    m_dFiT = std::pow((m_dTm - m_dTi) / m_dReferencni, m_dExponent);
    return m_dFiT;
}

double CZmenenePodminky::SoucinitelPoctuClanku()
{
    m_dFiClanky = ::SoucinitelPoctuClanku(m_nClanky);
    return m_dFiClanky;
}

BOOL CZmenenePodminky::OnInitDialog()
{
    CDialog::OnInitDialog();
    MalaIkona(*this);
    // Both factors are recomputed before display, so the boxes show values that fit the current
    // temperatures and kind, not the ones copied from the heater.
    SoucinitelHmotnostnihoToku();
    SoucinitelTeploty();
    ZobrazHodnoty();
    NastavDruhTelesa();
    for (int id : {IDC_DRUH_CLANKOVE, IDC_DRUH_DESKOVE, IDC_DRUH_TRUBKOVE})
        GetDlgItem(id)->EnableWindow(!m_bVyrobek);
    return TRUE;
}

void CZmenenePodminky::ZobrazHodnoty()
{
    SetDlgItemText(IDC_FI_X, Text("%.3f", m_dFiX));
    SetDlgItemText(IDC_FI_O, Text("%.3f", m_dFiO));
    SetDlgItemText(IDC_FI_P, Text("%.3f", m_dFiP));
    SetDlgItemText(IDC_FI_T, Text("%.3f", m_dFiT));
    SetDlgItemText(IDC_FI_HMOTNOST, Text("%.3f", m_dFiHmotnost));
    SetDlgItemText(IDC_FI_CLANKY, Text("%.3f", m_dFiClanky));
    SetDlgItemText(IDC_FI_NOSNA, Text("%.3f", m_dFiNosna));
}

void CZmenenePodminky::NastavDruhTelesa()
{
    const int radio = m_nDruh == 1 ? IDC_DRUH_CLANKOVE : m_nDruh == 2 ? IDC_DRUH_TRUBKOVE : IDC_DRUH_DESKOVE;
    // A kind outside 0 to 2 passes id 0, which matches no button, so all three are cleared. The
    // range form needs the three ids to be consecutive.
    CheckRadioButton(IDC_DRUH_CLANKOVE, IDC_DRUH_TRUBKOVE, m_nDruh >= 0 && m_nDruh <= 2 ? radio : 0);
    // The section factor is enabled for kind 1 alone, and then just with m_bVyrobek set. Napln
    // clears that flag, so code wanting these controls enabled must set it after Napln and before
    // DoModal.
    const BOOL clanky = m_bVyrobek && m_nDruh == 1;
    GetDlgItem(IDC_FI_CLANKY_POPIS)->EnableWindow(clanky);
    GetDlgItem(IDC_FI_CLANKY)->EnableWindow(clanky);
    for (int id : {IDC_FI_NOSNA_POPIS, IDC_FI_NOSNA, IDC_FI_NOSNA_INFO})
        GetDlgItem(id)->EnableWindow(m_bVyrobek);
}

// The kind must be stored first, since the exponent, and through it both recomputed factors,
// depends on it. The other factors do not depend on the kind here and keep their values.
void CZmenenePodminky::ZmenDruh(int druh)
{
    m_nDruh = druh;
    NastavDruhTelesa();
    SoucinitelHmotnostnihoToku();
    SoucinitelTeploty();
    ZobrazHodnoty();
}

void CZmenenePodminky::OnClankove()
{
    ZmenDruh(1);
}

void CZmenenePodminky::OnDeskove()
{
    ZmenDruh(0);
}

void CZmenenePodminky::OnTrubkove()
{
    ZmenDruh(2);
}

void CZmenenePodminky::OnPripojeni()
{
    CPripojeniTelesa dlg;
    dlg.m_nKod = m_nPripojeni;
    // Cancel leaves code and factor untouched. On OK both are taken from the dialog, so the stored
    // code still explains the stored factor. OnUmisteni works the same way.
    if (dlg.DoModal() != IDOK)
        return;
    m_nPripojeni = dlg.m_nKod;
    m_dFiX = dlg.m_dSoucinitel;
    ZobrazHodnoty();
}

void CZmenenePodminky::OnZakryti()
{
    CZakrytiTelesa dlg;
    dlg.m_nKod = m_nZakryti;
    // The present factor is handed over as well: if the stored code is outside the table, OK
    // without a new choice returns this factor instead of the constructor's 1.0.
    dlg.m_dSoucinitel = m_dFiO;
    if (dlg.DoModal() != IDOK)
        return;
    m_nZakryti = dlg.m_nKod;
    m_dFiO = dlg.m_dSoucinitel;
    ZobrazHodnoty();
}

void CZmenenePodminky::OnUmisteni()
{
    CUmisteniTelesa dlg;
    dlg.m_nKod = m_nUmisteni;
    if (dlg.DoModal() != IDOK)
        return;
    m_dFiP = dlg.m_dSoucinitel;
    m_nUmisteni = dlg.m_nKod;
    ZobrazHodnoty();
}

void CZmenenePodminky::OnTeploty()
{
    CTeplotniUdaje dlg;
    // The whole temperature set travels both ways, so the dialog opens with consistent values and
    // its mode is remembered for the next opening.
    dlg.m_nRezim = m_nRezimTeplot;
    dlg.m_dDt = m_dDt;
    dlg.m_dTm = m_dTm;
    dlg.m_dTs = m_dTs;
    dlg.m_dTr = m_dTr;
    dlg.m_dTi = m_dTi;
    if (dlg.DoModal() != IDOK)
        return;
    m_nRezimTeplot = dlg.m_nRezim;
    m_dDt = dlg.m_dDt;
    m_dTm = dlg.m_dTm;
    m_dTs = dlg.m_dTs;
    m_dTr = dlg.m_dTr;
    m_dTi = dlg.m_dTi;
    // The mass flow and temperature factors are the two that use the temperatures. Recomputing
    // them before ZobrazHodnoty matters because OnOK later reads the factors from the boxes.
    SoucinitelHmotnostnihoToku();
    SoucinitelTeploty();
    ZobrazHodnoty();
}

void CZmenenePodminky::OnInfo()
{
    AfxMessageBox("77. Při použití jiné teplonosné látky než vody a vodní páry je nutné\n"
               "        tepelný výkon otopných těles experimentálně ověřit.\n\n"
               "78. V případě, že nelze provést experimentální ověření, je nutno te-\n"
               "        pelné výkony přepočítat.",
               MB_OK);
}

void CZmenenePodminky::OnOK()
{
    // The factors keep the three decimals the user saw.
    auto cti = [this](int id) {
        CString text;
        GetDlgItemText(id, text);
        return CisloTextu(text);
    };
    // A computed 0.78899 is shown as 0.789 and 0.789 is what gets stored. This must happen before
    // CDialog::OnOK ends the dialog, because the caller's Prevezmi copies the members, not the
    // boxes.
    m_dFiX = cti(IDC_FI_X);
    m_dFiO = cti(IDC_FI_O);
    m_dFiT = cti(IDC_FI_T);
    m_dFiP = cti(IDC_FI_P);
    m_dFiHmotnost = cti(IDC_FI_HMOTNOST);
    m_dFiNosna = cti(IDC_FI_NOSNA);
    m_dFiClanky = cti(IDC_FI_CLANKY);
    CDialog::OnOK();
}

// Uses the dialog object purely as a calculator, with no window created. Just the two
// temperature-dependent factors are written back, and unrounded, as OnOK with its three decimals
// is not involved.
void PrepocitejTeleso(COtopneTeleso& teleso)
{
    CZmenenePodminky dlg;
    dlg.Napln(teleso);
    teleso.m_dFiHmotnost = dlg.SoucinitelHmotnostnihoToku();
    teleso.m_dFiT = dlg.SoucinitelTeploty();
}

void CMainFrame::OnZmenenePodminky()
{
    // A one-shot request: the flag makes this command recompute silently, then is cleared so the
    // next command opens the dialog.
    if (m_bJenPrepocet) {
        PrepocitejTeleso(theTeleso);
        m_bJenPrepocet = 0;
        return;
    }
    CZmenenePodminky dlg;
    dlg.Napln(theTeleso);
    // theTeleso is changed after OK alone; until then the edits live in the dialog.
    if (dlg.DoModal() == IDOK)
        dlg.Prevezmi(theTeleso);
}
