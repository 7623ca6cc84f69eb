// The wet design of the floor heating: the floor temperatures, the decisive
// circuit by ČSN EN 1264 which fixes the supply temperature, every further
// circuit at that temperature, the pipe lengths and loop flows, and the
// remedies of a circuit no candidate spacing covers.
#include <cmath>
#include <string>

#include "cadlink/connect/zelvor.h"
#include "heatloss/core/app.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/telesa.h"
#include "heatloss/floorheating/dialogy_podlahovky.h"
#include "heatloss/floorheating/resource_podlahovka.h"
#include "platform/automation/variant.h"

namespace {

// Caption of the messages about a failed or refused step; OZNAMENI is the caption of the milder
// ones.
const char* const CHYBA = "Hyko - error";
const char* const OZNAMENI = "Hyko - notice";
// Vypocet returns HOTOVO or NEHOTOVO, and OnEn1264 also keeps HOTOVO in m_nStav after a finished
// run.
constexpr int HOTOVO = 15;
constexpr int NEHOTOVO = 12;

// The separator is written only in front of the second and later entries, so "101" and then "102"
// give "101, 102". Vypocet relies on an untouched list staying empty: that is its test for having
// nothing to report.
void PridejDoSeznamu(CString& seznam, const CString& oznaceni)
{
    if (!seznam.IsEmpty())
        seznam += ", ";
    seznam += oznaceni;
}

// The designation goes into the drawing inside an AutoLISP string.
bool LzePoslatDoVykresu(const CString& oznaceni)
{
    // A quote would end the AutoLISP string early and a backslash would start an escape sequence.
    // Either one makes the result false, and ResitNepokryti then refuses the designation instead
    // of altering it.
    return oznaceni.Find('"') < 0 && oznaceni.Find('\\') < 0;
}

}  // namespace

// ---- the remedy dialog

CNepokrytaZtrata::CNepokrytaZtrata() : CDialog(IDD_NEPOKRYTAZTRATA)
{
    // The base class holds only the template's number, so the templates have to be registered
    // before DoModal looks this one up.
    RegistrujDialogyPodlahovky();
}

// One handler serves the whole range of radio buttons. Their ids must therefore stay consecutive
// between IDC_NZ_TELESO and IDC_NZ_KONEC; AktualizujVolbu walks the same range.
BEGIN_MESSAGE_MAP(CNepokrytaZtrata, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_NZ_TELESO, IDC_NZ_KONEC, OnVolba)
END_MESSAGE_MAP()

CString CNepokrytaZtrata::Vysvetleni() const
{
    // The wording follows the sign of the difference while the number is its absolute value: a
    // loss of 1200 W with 1000 W covered reads "Not cover 200.0 W", the reverse reads "Is over
    // 200.0 W".
    CString text;
    text.Format("In heating circuit: '%s'  the heat loss %.1f W is possible to cover with the floor heating until "
                "the %.1f W - pipe rising is %.3f [m]. %s %.1f W. Problem could be also low q = %.1f [W/m2].",
                (LPCTSTR)m_strOznaceni, m_dZtrata, m_dPokryto, m_dRoztec,
                m_dZtrata > m_dPokryto ? "Not cover" : "Is over", std::fabs(m_dZtrata - m_dPokryto), m_dPozadovaneQ);
    // Without an offered flux there is no area that would do.
    if (m_dNabizeneQ > 0.0) {
        // The area is the loss divided by the offered flux: 600 W at 80 W/m2 gives 7.5 m2.
        CString plocha;
        plocha.Format(" There is a possibility to cut the floor heating surface to cca %.1f [m2].",
                      m_dZtrata / m_dNabizeneQ);
        text += plocha;
    }
    return text;
}

BOOL CNepokrytaZtrata::OnInitDialog()
{
    // The fields read by Vysvetleni and AktualizujVolbu are filled by ResitNepokryti before
    // DoModal; none of them is computed here.
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    m_strVysvetleni = Vysvetleni();
    SetDlgItemText(IDC_NZ_TEXT, m_strVysvetleni);
    AktualizujVolbu();
    return TRUE;
}

void CNepokrytaZtrata::AktualizujVolbu()
{
    // The first marginal zone option is open only to a circuit that has no marginal area yet.
    const bool okraj = !m_bOkrajova;
    if (CWnd* w = GetDlgItem(IDC_NZ_OKRAJ))
        w->EnableWindow(okraj);
    // A choice whose button has just been disabled falls back to the heater, so OK cannot return
    // an option that is not on offer. The tolerance below is treated the same way.
    if (!okraj && m_nVolba == VOLBA_OKRAJ)
        m_nVolba = VOLBA_TELESO;
    if (CWnd* w = GetDlgItem(IDC_NZ_TOLERANCE))
        w->EnableWindow(m_bTolerance != 0);
    if (!m_bTolerance && m_nVolba == VOLBA_TOLERANCE)
        m_nVolba = VOLBA_TELESO;
    // An unknown choice leaves id at 0, which lies outside the button range, so no button is
    // checked.
    int id = 0;
    switch (m_nVolba) {
    case VOLBA_TOLERANCE: id = IDC_NZ_TOLERANCE; break;
    case VOLBA_KONEC: id = IDC_NZ_KONEC; break;
    case VOLBA_TELESO: id = IDC_NZ_TELESO; break;
    case VOLBA_OKRAJ_DALSI: id = IDC_NZ_OKRAJ_DALSI; break;
    case VOLBA_OKRAJ: id = IDC_NZ_OKRAJ; break;
    case VOLBA_BEZ_ZMEN: id = IDC_NZ_BEZ_ZMEN; break;
    default: break;
    }
    // Each button is set explicitly, because the choice may have been moved by the code above and
    // not by a click. The cast skips ids in the range that belong to no button.
    if (GetSafeHwnd())
        for (int b = IDC_NZ_TELESO; b <= IDC_NZ_KONEC; ++b)
            if (CButton* t = dynamic_cast<CButton*>(GetDlgItem(b)))
                t->SetCheck(b == id ? BST_CHECKED : BST_UNCHECKED);
}

void CNepokrytaZtrata::OnVolba(UINT nID)
{
    // This is the reverse of the mapping in AktualizujVolbu, which is called afterwards to bring
    // the checks into line. An id without a choice leaves everything as it was.
    switch (nID) {
    case IDC_NZ_TOLERANCE: m_nVolba = VOLBA_TOLERANCE; break;
    case IDC_NZ_KONEC: m_nVolba = VOLBA_KONEC; break;
    case IDC_NZ_TELESO: m_nVolba = VOLBA_TELESO; break;
    case IDC_NZ_OKRAJ_DALSI: m_nVolba = VOLBA_OKRAJ_DALSI; break;
    case IDC_NZ_OKRAJ: m_nVolba = VOLBA_OKRAJ; break;
    case IDC_NZ_BEZ_ZMEN: m_nVolba = VOLBA_BEZ_ZMEN; break;
    default: return;
    }
    AktualizujVolbu();
}

// ---- the buttons

void CNavrhPodlahovky::OnEn1264()
{
    // Mode 0 marks the design by the standard, mode 1 the design by the user's settings. The
    // temperatures are settled first, then copied into the circuits, and only then does Vypocet
    // run.
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    n.m_nRezimNavrhu = 0;
    const double sigma = n.m_dTeplotaPrivodu - n.m_dTeplotaZpatecky;
    // A difference of exactly 5 K passes without a question. With 45/35 sigma is 10 K and the user
    // is asked; the answer No replaces the pair by 37.5/32.5, which is again exactly 5 K.
    if (sigma > 5.0) {
        CString otazka;
        otazka.Format("Temperature difference 'sigma' couldn´t be higher 5 °K\n (actual value is %.1f °K)!\nAccept "
                      "actual value ?",
                      sigma);
        if (MessageBox(otazka, OZNAMENI, MB_YESNO | MB_ICONQUESTION) == IDNO) {
            n.m_dTeplotaPrivodu = 37.5;
            n.m_dTeplotaZpatecky = 32.5;
        }
    }
    // Each circuit holds its own copy of both temperatures, so a change in the settings has no
    // effect on circuits until it is copied here.
    for (const auto& m : Podlahove()) {
        if (!m->m_bPodlahovka)
            continue;
        for (int i = 0; i < m->m_aOkruhy.GetSize(); ++i) {
            m->m_aOkruhy[i]->m_dThetaV = n.m_dTeplotaPrivodu;
            m->m_aOkruhy[i]->m_dThetaR = n.m_dTeplotaZpatecky;
        }
    }
    CString text;
    if (Vypocet() == NEHOTOVO) {
        text.Format("Calculation %sdone !!", "didn't ");
        // Vypocet can close the dialog through Zavri. The message then gets no owner window, since
        // this one is already ending.
        if (!HasEnded_())
            MessageBox(text, CHYBA, MB_OK);
        else
            ::MessageBox(NULL, text, CHYBA, MB_OK);
        return;
    }
    text.Format("Calculation %sdone !!", "");
    MessageBox(text, OZNAMENI, MB_OK);
    // The state is set only after a completed calculation; the unfinished branch has returned
    // before it.
    m_nStav = HOTOVO;
}

void CNavrhPodlahovky::OnPodleUzivatele()
{
    // The confirmation flag is cleared before the settings dialog opens and set only after its OK,
    // so a cancelled dialog leaves the settings unconfirmed and the circuits untouched.
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    n.m_nRezimNavrhu = 1;
    GetDlgItem(IDC_NP_EN1264)->EnableWindow(FALSE);
    n.m_bNastaveniPotvrzeno = 0;
    CMainFrame* ramec = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!ramec || ramec->OnNastaveniPodlahovky() != IDOK)
        return;
    n.m_bNastaveniPotvrzeno = 1;
    for (const auto& m : Podlahove()) {
        if (!m->m_bPodlahovka)
            continue;
        for (int i = 0; i < m->m_aOkruhy.GetSize(); ++i) {
            CTopnyOkruh* o = m->m_aOkruhy[i];
            o->m_dThetaV = n.m_dTeplotaPrivodu;
            o->m_dThetaR = n.m_dTeplotaZpatecky;
            // Besides the temperatures each circuit loads the pipe chosen in the settings. Both
            // must be in place before Vypocet.
            o->m_pTrubka->Nacti(n.m_strTypTrubky);
        }
    }
    m_Trubka.SetWindowText(n.m_strPopisTrubky);
    Vypocet();
}

// ---- the calculation

int CNavrhPodlahovky::KontrolaTeplotyPodlahy(CMistPodlahVytap& m, int prvniRadek)
{
    // Asks about each circuit of the room whose floor is warmer than its limit. Yes accepts that
    // circuit and goes on to the next; No selects its row and returns IDNO, on which Vypocet
    // stops. A room without circuits or without an excess gives IDYES.
    for (int i = 0; i < m.m_aOkruhy.GetSize(); ++i) {
        const CTopnyOkruh* o = m.m_aOkruhy[i];
        if (!(o->m_dTFm > o->m_dTFmax))
            continue;
        // The row is the room's first row plus the circuit's index: for a room starting at row 4,
        // the circuit with index 2 is in row 6.
        m.m_nOkruh = i;
        CString otazka;
        otazka.Format("Floor temperature of circiut %s is Tf=%5.1f °C,\nmaximum temperature is TfMax=%5.1f "
                      "°C.\nDo you agree?",
                      (LPCTSTR)o->m_strOznaceni, o->m_dTFm, o->m_dTFmax);
        if (::MessageBox(NULL, otazka, CHYBA, MB_YESNO | MB_ICONEXCLAMATION) == IDNO) {
            VyberRadek(prvniRadek + i);
            return IDNO;
        }
    }
    return IDYES;
}

int CNavrhPodlahovky::NajdiRozhodujiciOkruh()
{
    // Finds the highest flux among the circuits being designed. The comparison is strict and
    // starts from zero, so a circuit without a positive flux cannot win and the first of equals is
    // kept: 60, 85, 85 gives row 1. With no winner the result and m_nRozhodujiciMistnost are both
    // -1, and m_nRozhodujiciOkruh keeps its old value.
    double nejvetsi = 0.0;
    int radek = 0, nalezeny = -1;
    m_nRozhodujiciMistnost = -1;
    const auto& mistnosti = Podlahove();
    for (int r = 0; r < (int)mistnosti.size(); ++r) {
        const CMistPodlahVytap& m = *mistnosti[r];
        // The zero-based row also counts circuits of rooms that are not designed, which keeps it
        // in step with the list of all circuits.
        for (int i = 0; i < m.m_aOkruhy.GetSize(); ++i, ++radek) {
            if (NavrhujeSe(m) && m.m_aOkruhy[i]->m_dHustotaToku > nejvetsi) {
                nejvetsi = m.m_aOkruhy[i]->m_dHustotaToku;
                m_nRozhodujiciMistnost = r;
                m_nRozhodujiciOkruh = i;
                nalezeny = radek;
            }
        }
    }
    return nalezeny;
}

int CNavrhPodlahovky::Vypocet()
{
    TNastaveniPodlahovky& n = theApp.NastaveniPodlahovky;
    CCSN_EN_1264& norma = m_Data.m_Norma;
    // Both buttons stay hidden during the run and are shown again when it completes.
    GetDlgItem(IDC_NP_UZIVATEL)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_NP_VYKRES)->ShowWindow(SW_HIDE);
    // The design picks from the candidate spacings, so without them there is nothing to try and
    // the dialog is closed.
    if (norma.m_aRozteceTrubek.GetSize() == 0) {
        MessageBox("Line of pipes pitch is not set", CHYBA, MB_OK | MB_ICONSTOP);
        Zavri();
        return NEHOTOVO;
    }
    auto& mistnosti = Podlahove();

// The calculation restarts here after a tolerance has changed a circuit's flux, because another
// circuit may now be the decisive one. Jumping back also discards the two lists of designations,
// so no circuit is reported twice.
zacatek:
    {
        // Rows are counted from one here, while NajdiRozhodujiciOkruh counts from zero; hence the
        // + 1 when its row is handed to ResitNepokryti.
        int radek = 1;
        for (const auto& m : mistnosti) {
            if (NavrhujeSe(*m) && KontrolaTeplotyPodlahy(*m, radek) == IDNO)
                return NEHOTOVO;
            radek += m->m_aOkruhy.GetSize();
        }
    }
    const int rozhodujiciRadek = NajdiRozhodujiciOkruh();
    if (rozhodujiciRadek < 0 || m_nRozhodujiciMistnost >= (int)mistnosti.size())
        return NEHOTOVO;
    CMistPodlahVytap* rozhodujici = mistnosti[m_nRozhodujiciMistnost].get();
    // AktualniOkruh and the calls that take only the room work with the circuit in m_nOkruh, so it
    // has to be set before them.
    rozhodujici->m_nOkruh = m_nRozhodujiciOkruh;
    CTopnyOkruh* okruh = rozhodujici->AktualniOkruh();
    if (!okruh)
        return NEHOTOVO;
    // The arrays are members and would still hold the candidates of an earlier circuit; the last
    // entry is read below as the current offer.
    m_aHustoty.RemoveAll();
    m_aDThetaH.RemoveAll();
    m_aRozteceRozhodujici.RemoveAll();
    const double t = norma.NavrhRozhodujicihoOkruhu(rozhodujici, 1, m_aHustoty, m_aDThetaH, m_aRozteceRozhodujici,
                                                    n.m_dDeltaThetaV, 1);
    if (t > 0.0) {
        okruh->m_dRoztec = t;
    } else {
        const int pocet = m_aHustoty.GetSize();
        // Without a candidate, or with a flux that has no spacing beside it, there is nothing to
        // offer in the remedy dialog.
        if (pocet == 0 || m_aRozteceRozhodujici.GetSize() < pocet)
            return NEHOTOVO;
        // The offer is the last candidate listed, with its own spacing.
        switch (ResitNepokryti(rozhodujici, m_aHustoty[pocet - 1], rozhodujiciRadek + 1,
                               m_aRozteceRozhodujici[pocet - 1])) {
        // Code 4 means that the tolerance was applied and the flux has changed.
        case 4: goto zacatek;
        default: return NEHOTOVO;  // without a design of the decisive circuit there is no supply temperature
        }
    }

    CString delky, prutoky;
    int radek = 1;
    for (int r = 0; r < (int)mistnosti.size(); ++r) {
        CMistPodlahVytap* m = mistnosti[r].get();
        const bool navrhuje = NavrhujeSe(*m);
        // The row advances in the loop header, so circuits skipped by the continue below are
        // counted too.
        for (int i = 0; i < m->m_aOkruhy.GetSize(); ++i, ++radek) {
            if (!navrhuje)
                continue;
            m->m_nOkruh = i;
            CTopnyOkruh* o = m->m_aOkruhy[i];
            // The decisive circuit already has its spacing and is not designed again, but its
            // length and flow are still worked out below.
            if (!(r == m_nRozhodujiciMistnost && i == m_nRozhodujiciOkruh)) {
                m_aHustoty.RemoveAll();
                m_aDThetaH.RemoveAll();
                m_aRozteceDalsi.RemoveAll();
                m_aSigmy.RemoveAll();
                const double v =
                    norma.NavrhOkruhu(m, n.m_dDeltaThetaV, m_aHustoty, m_aDThetaH, m_aRozteceDalsi, m_aSigmy);
                // Written as a negation so that a result that is not a number also leads to the
                // remedies.
                if (!(v > 0.0)) {
                    const int pocet = m_aHustoty.GetSize();
                    // The last candidate is read from four parallel arrays, so each of them must
                    // reach that index.
                    if (pocet == 0 || m_aRozteceDalsi.GetSize() < pocet || m_aDThetaH.GetSize() < pocet ||
                        m_aSigmy.GetSize() < pocet)
                        return NEHOTOVO;
                    const double q = m_aHustoty[pocet - 1];
                    const double roztec = m_aRozteceDalsi[pocet - 1];
                    switch (ResitNepokryti(m, q, radek, roztec)) {
                    case 4: goto zacatek;
                    case 3: return NEHOTOVO;
                    // The user goes on with the last candidate although it does not cover the
                    // loss. A supply of 45 °C with sigma 4 K gives a return of 41 °C; a loss of
                    // 1000 W against 70 W/m2 on 12 m2 leaves 160 W uncovered, the amount
                    // VirtualniTeleso later offers as a heater.
                    case 5:
                        o->m_dRoztec = roztec;
                        o->m_dDeltaThetaH = m_aDThetaH[pocet - 1];
                        o->m_dSigma = m_aSigmy[pocet - 1];
                        o->m_dThetaV = n.m_dTeplotaPrivodu;
                        o->m_dThetaR = n.m_dTeplotaPrivodu - o->m_dSigma;
                        o->m_dNepokryto = o->m_dZtrata - q * o->m_dPlocha;
                        break;
                    // After a cancelled dialog the circuit keeps its present values and still goes
                    // through the length and flow checks.
                    default: break;
                    }
                }
            }
            // The length must be computed before it is read, as it depends on the design just
            // made.
            o->SpoctiDelku();
            const double delka = o->m_dDelkaTrubky;
            if (!(delka > 0.0) || delka > n.m_dMaxDelkaOkruhu)
                PridejDoSeznamu(delky, o->m_strOznaceni);
            const double prutok = norma.HmotnostniPrutok(m);
            o->m_dPrutok = prutok;
            // A circuit over the length limit is judged as several equal loops: 250 m with a limit
            // of 100 m makes 3 loops, so a flow of 180 is checked as 60. The circuit itself keeps
            // the total flow. A limit of zero would divide by zero and is left out.
            const double smycka = delka > n.m_dMaxDelkaOkruhu && n.m_dMaxDelkaOkruhu > 0.0
                                      ? prutok / std::ceil(delka / n.m_dMaxDelkaOkruhu)
                                      : prutok;
            // The flow must be strictly above the minimum but may equal the maximum.
            if (!(smycka > n.m_dMinPrutok) || smycka > n.m_dMaxPrutok)
                PridejDoSeznamu(prutoky, o->m_strOznaceni);
        }
    }
    if (!delky.IsEmpty() || !prutoky.IsEmpty())
        MessageBox("Null or overrun length of circuit\n" + delky + "\n\n\n" +
                       "Flow rate is outside tolerance in circuit !\n" + prutoky,
                   OZNAMENI, MB_OK | MB_ICONEXCLAMATION);
    GetDlgItem(IDC_NP_UZIVATEL)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_NP_VYKRES)->ShowWindow(SW_SHOW);
    ObnovMrizku();
    return HOTOVO;
}

int CNavrhPodlahovky::ResitNepokryti(CMistPodlahVytap* m, double q, int radek, double roztec)
{
    // Returns what the caller has to do: 1 go on with the circuit unchanged, 3 stop, 4 start again
    // with a changed flux, 5 accept the offered candidate.
    if (!m)
        return 3;
    if (m->m_nOkruh < 0)
        m->m_nOkruh = 0;
    CTopnyOkruh* o = m->AktualniOkruh();
    if (!o)
        return 3;
    VyberRadek(radek);

    CNepokrytaZtrata dlg;
    dlg.m_dZtrata = o->m_dZtrata;
    dlg.m_dPokryto = q * o->m_dPlocha;
    dlg.m_dNabizeneQ = q;
    dlg.m_dPozadovaneQ = o->m_dHustotaToku;
    dlg.m_dRoztec = roztec;
    dlg.m_strOznaceni = o->m_strOznaceni;
    dlg.m_bOkrajova = o->m_dPlochaOkrajova > 0.0 ? 1 : 0;
    // The trial call changes nothing; it only tells whether the tolerance option may be enabled.
    dlg.m_bTolerance = PouzijToleranci(m, q, 1);
    if (dlg.DoModal() != IDOK)
        return 1;
    switch (dlg.m_nVolba) {
    case VOLBA_TOLERANCE:
        // The same test is repeated, this time with the change of the flux.
        PouzijToleranci(m, q, 0);
        ObnovMrizku();
        return 4;
    case VOLBA_KONEC:
        Zavri();
        return 3;
    case VOLBA_TELESO:
        // A refused virtual heater, or a circuit with no recorded shortfall, leads to the heater
        // design, opened at this circuit's designation as the room to look for.
        if (VirtualniTeleso(m) == IDYES) {
            UlozDataOMistn();
        } else {
            CNavrhTeles teleso;
            teleso.m_nKatalog = 0;
            teleso.m_strMistnost = o->m_strOznaceni;
            teleso.m_strCesta = m_Data.m_strCesta;
            teleso.DoModal();
        }
        Zavri();
        return 3;
    case VOLBA_OKRAJ:
    case VOLBA_OKRAJ_DALSI: {
        const CString oznaceni = o->m_strOznaceni;
        if (!LzePoslatDoVykresu(oznaceni)) {
            CString text;
            text.Format("The designation '%s' holds a '\"' or a '\\' and cannot be sent into the drawing.\nThe "
                        "marginal zone of that room was not asked for.",
                        (LPCTSTR)oznaceni);
            MessageBox(text, CHYBA, MB_OK | MB_ICONSTOP);
        } else {
            // The designation must be in the drawing's USERS5 variable before the command that
            // follows is sent. VariantClear releases the string allocated for it.
            CZelvor cad;
            cad.m_nCAD = theApp.m_nTypCAD;
            VARIANT hodnota;
            VariantInit(&hodnota);
            hodnota.vt = VT_BSTR;
            const CString text = "\"" + oznaceni + "\"";
            hodnota.bstrVal = AnsiToBstr(text);
            cad.PoStiskuPosli("USERS5", hodnota);
            VariantClear(&hodnota);
            VARIANT prazdna;
            VariantInit(&prazdna);
            cad.PoStiskuPosli("nacti_okraj_plochu_z_vykresu_II ", prazdna);
            VariantClear(&prazdna);
        }
        Zavri();
        return 3;
    }
    case VOLBA_BEZ_ZMEN:
        return 5;
    default:
        return 1;
    }
}

int CNavrhPodlahovky::PouzijToleranci(CMistPodlahVytap* m, double q, int jenTest)
{
    if (!m)
        return 0;
    CTopnyOkruh* o = m->AktualniOkruh();
    if (!o)
        return 0;
    // The limit flux is the limit output spread over the area, for example 1500 W on 15 m2 gives
    // 100 W/m2. Without an area it comes from the room temperature and the highest floor
    // temperature.
    const double mezni = o->m_dPlocha > 0.0 ? o->m_dMezniVykon / o->m_dPlocha
                                            : CCSN_EN_1264::MezniHustotaToku(m->m_dTi, o->m_dTFmax);
    const double tolerance = theApp.NastaveniPodlahovky.m_dTolerance;
    // With a limit of 100 W/m2 and a tolerance of 1.1, only fluxes from 100 to 110 qualify: 108 is
    // accepted, 95 and 115 are not.
    if (!(mezni <= o->m_dHustotaToku && o->m_dHustotaToku <= tolerance * mezni))
        return 0;
    if (!jenTest) {
        // The floor temperature follows from the flux, so it is recomputed after the change; the
        // restarted calculation checks it again.
        o->m_dHustotaToku = q;
        o->SpoctiTFm(m->m_dTi);
    }
    return 1;
}

int CNavrhPodlahovky::VirtualniTeleso(CMistPodlahVytap* m)
{
    if (!m || m->m_nOkruh < 0)
        return IDNO;
    CTopnyOkruh* o = m->AktualniOkruh();
    // Only a circuit with a recorded shortfall can get a virtual heater. The shortfall is written
    // when the user continues without changes.
    if (!o || !(o->m_dNepokryto > 0.0))
        return IDNO;
    CString otazka;
    otazka.Format("Does  virtual heater enter - %7.1f W?", o->m_dNepokryto);
    const int odpoved = MessageBox(otazka, "Hyko - inquiry", MB_YESNO | MB_ICONQUESTION);
    if (odpoved != IDYES)
        return IDNO;
    const double tolerance = theApp.NastaveniPodlahovky.m_dTolerance;
    auto* t = new COtopneTeleso();
    t->m_strCisloMistnosti = "";
    t->m_dTi = m->m_dTi;
    t->m_dZtrata = 0.0;
    // The heater is made larger than the shortfall by the tolerance: 160 W at 1.1 gives 176 W.
    t->m_dKryto = tolerance * o->m_dNepokryto;
    t->m_strTyp = "virtuální";
    t->m_strKod = "99999999";
    t->m_nClanky = 0;
    t->m_dFiCelkovy = t->m_dFiX = t->m_dFiO = t->m_dFiP = t->m_dFiT = 1.0;
    m->m_aTelesa.Add(t);
    // The floor now has to deliver less. Loss, flux and floor temperature depend on one another in
    // this order: 1000 W less 176 W leaves 824 W, on 12 m2 about 68.7 W/m2.
    o->m_dZtrata -= t->m_dKryto;
    if (o->m_dPlocha > 0.0)
        o->m_dHustotaToku = o->m_dZtrata / o->m_dPlocha;
    o->SpoctiTFm(m->m_dTi);
    CTopnyOkruh* prvni = m->m_aOkruhy[0];
    // The count already includes the new heater, because it was added to the room above.
    prvni->m_strPopis.Format("%ld", (long)m->m_aTelesa.GetSize());
    prvni->m_dZtrata += t->m_dKryto;
    return IDYES;
}
