// What the evaluation leaves behind: the report "Tlak_Pos.txt" after OK, and
// the results sent into the open drawing as AutoLISP calls, each preceded by
// its value placed in the CAD variable USERS5.
#include <ctime>

#include "heatloss/core/app.h"
#include "heatloss/core/helpers.h"
#include "heatloss/radiators/pressure/tlak_stranky.h"
#include "platform/automation/variant.h"
#include "platform/base/atomicfile.h"
#include "platform/base/msgbox.h"

// The report takes its time through this pointer, so the clock can be replaced by assigning
// another function. It is called without a test and must not be null.
time_t (*HodinyProtokoluTlaku)() = [] { return std::time(nullptr); };

namespace {

const char* const VYKRES = "Hyko - Save results to drawing";

const char* TextVentiluSeznamu(int druh)
{
    const char* text = TextVentilu(druh);
    // Unknown kinds give an empty text; the report prints them like an element without a valve, so
    // the column is not left blank.
    return *text ? text : " without";
}

// A text of the network file may stand inside an AutoLISP string only
// without the characters that would end it or the list of USERS5.
bool LzePoslat(const CString& text)
{
    return text.FindOneOf("\"\\;") < 0;
}

}  // namespace

// The widths here and in the heading lines belong together. Texts use %-20.20s, which both pads
// and cuts at 20, so a long name cannot push the numbers out of their columns.
void CTlakPosouzeni::Protokol(FILE* f)
{
    fputs("\n BranchN.SectionN.         QuantityH.[W]  FlowRate", f);
    fputs("    Length LengthO. Pipe                    v[m/s]   R[Pa/m]   R*l[Pa]    ksí[-]", f);
    fputs("     Z[Pa] R*l+Z[Pa]  Kum.[Pa]Overpl.[Pa] Heater\n", f);
    for (int i = 0; i < m_Privod.PocetUseku(); ++i) {
        const CUsekPrivodu* u = m_Privod.Usek(i);
        fprintf(f, "%8ld", (long)u->m_nVetev);
        fprintf(f, " %-20.20s", (LPCTSTR)u->m_strUsek);
        fprintf(f, "%10.0f%10.2f%10.0f%10.0f", u->m_dTeplo, u->m_dPrutok, u->m_dDelka, u->m_dDelkaCelkem);
        fprintf(f, " %-20.20s", (LPCTSTR)u->m_strTrubka);
        fprintf(f, "%10.3f%10.2f%10.2f%10.3f%10.2f%10.2f%10.2f", u->m_dRychlost, u->m_dMernaZtrata,
                u->m_dZtrataTrenim, u->m_dKsi, u->m_dZtrataMistni, u->m_dZtrataUseku, u->m_dKumulace);
        if (u->m_nDruhPrvku != PRVEK_ZADNY)
            fprintf(f, "%10.2f %-20.20s", u->m_dPrebytek, (LPCTSTR)u->m_strTeleso);
        else
            fprintf(f, "%31s", "");
        fputs("\n", f);
    }
}

void CTlakHodnoceni::Protokol(FILE* f)
{
    fputs("\nTěleso              Kumul.[Pa]  Přebytek   Průt.mn.  Ventil ", f);
    fputs("Regulace Zbytek[Pa] Poznámka\n", f);
    const bool telesa = theApp.HlavickaTlaku[5] == "P";
    for (int i = 0; i < m_Privod.PocetUseku(); ++i) {
        const CUsekPrivodu* u = m_Privod.Usek(i);
        fprintf(f, "%-20.20s%10.2f%10.2f%10.2f", (LPCTSTR)u->m_strTeleso, u->m_dKumulace, u->m_dPrebytek,
                u->m_dPrutok);
        // Cut to ten characters, so the longest valve name appears as "Danfoss RT".
        fprintf(f, " %-10.10s", TextVentiluSeznamu(u->m_nDruhPrvku));
        // Presetting 0 means none was found. The word printed instead is five characters wide,
        // like the number, and keeps the next column in place.
        if (u->m_nPrednastaveni != 0)
            fprintf(f, "%5ld", (long)u->m_nPrednastaveni);
        else
            fputs(" bez ", f);
        fprintf(f, "%12.2f", u->m_dZbytek);
        // The note on the remaining pressure is written above 10000 Pa, and just when header field
        // 5 is "P". At exactly 10000 there is no note.
        if (u->m_dZbytek > 10000.0) {
            if (telesa)
                fputs("  control pipe union", f);
        } else {
            fputs(" ", f);
        }
        fputs("\n", f);
    }
}

// Writes supply, return and evaluation into one file in that order. The result is 1 after a
// successful Commit; a failed Open or Commit both end in the same warning and 0.
int ZapisProtokolTlaku(CTlakPosouzeni& privod, CTlakPosouzeni& vratka, CTlakHodnoceni& hodnoceni, CWnd* pVlastnik)
{
    const CString cesta = NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathWorking") + "/Tlak_Pos.txt";
    CAtomicFile soubor;
    FILE* f = soubor.Open(cesta, "w");
    if (f) {
        const time_t kdy = HodinyProtokoluTlaku();
        char cas[64] = "";
        struct tm mistni;
        // If the local time cannot be determined, cas stays the empty string and the report is
        // still written with an empty Created value.
        if (localtime_r(&kdy, &mistni))
            strftime(cas, sizeof cas, "%Y-%m-%d %H:%M:%S", &mistni);
        fprintf(f, "Created=%s\n", cas);
        privod.Protokol(f);
        vratka.Protokol(f);
        hodnoceni.Protokol(f);
        if (soubor.Commit())
            return 1;
    }
    CString text;
    text.Format("The pressure report cannot be written to\n'%s' !", (LPCTSTR)cesta);
    // The owner may be null or have no window yet; the message then appears without an owner
    // instead of being lost.
    if (pVlastnik && pVlastnik->GetSafeHwnd())
        pVlastnik->MessageBox(text, "Hyko - error", MB_OK | MB_ICONWARNING);
    else
        MessageBox(NULL, text, "Hyko - error", MB_OK | MB_ICONWARNING);
    return 0;
}

// ---- into the drawing

CString CTlakHodnoceni::TextStoupacek()
{
    CString text;
    for (int i = 0; i < m_Privod.PocetUseku(); ++i) {
        const CUsekPrivodu* u = m_Privod.Usek(i);
        CString kus;
        kus.Format("%s;%.0f;", (LPCTSTR)u->m_strStoupacka, u->m_dZbytek);
        text += kus;
    }
    return text;
}

// Four fields per element: heater, valve, presetting and riser, such as "T1;HEIMEIER;3;S1;". Here
// a missing presetting is sent as 0 and an unknown valve as an empty field, unlike in the report.
CString CTlakHodnoceni::TextRegulaci()
{
    CString text;
    for (int i = 0; i < m_Privod.PocetUseku(); ++i) {
        const CUsekPrivodu* u = m_Privod.Usek(i);
        CString kus;
        kus.Format("%s;%s;%d;%s;", (LPCTSTR)u->m_strTeleso, TextVentilu(u->m_nDruhPrvku), (int)u->m_nPrednastaveni,
                   (LPCTSTR)u->m_strStoupacka);
        text += kus;
    }
    return text;
}

// Asks for confirmation and points the button at the current CAD type before its icon is
// refreshed. On false the callers must stop, as nothing may be sent.
bool CTlakHodnoceni::PripravVykres()
{
    if (MessageBox("Results will be save to drawing.\nIs drawing open?", VYKRES, MB_YESNO) != IDYES) {
        MessageBox("Saving hasn't done!", VYKRES, MB_OK);
        return false;
    }
    m_btnVykres.m_nCAD = theApp.m_nTypCAD;
    m_btnVykres.DosadIkonu();
    return true;
}

void CTlakHodnoceni::Posli(const CString& text)
{
    VARIANT prazdna;
    // A VARIANT has to be initialised before it is passed on or cleared; its type field would
    // otherwise be random.
    VariantInit(&prazdna);
    m_btnVykres.PoStiskuPosli(text, prazdna);
    VariantClear(&prazdna);
}

namespace {

// The first element whose texts cannot go into the drawing, as the message names it; "" when all can.
CString NelzePoslat(const CPrivodTelesa& sit, bool telesa, const CString& stoupackaSite)
{
    CString text;
    if (!LzePoslat(stoupackaSite)) {
        text.Format("The riser number '%s' of the network file", (LPCTSTR)stoupackaSite);
        return text;
    }
    for (int i = 0; i < sit.PocetUseku(); ++i) {
        const CUsekPrivodu* u = sit.Usek(i);
        if (telesa && !LzePoslat(u->m_strTeleso)) {
            text.Format("The heater '%s'", (LPCTSTR)u->m_strTeleso);
            return text;
        }
        if (!LzePoslat(u->m_strStoupacka)) {
            text.Format("The riser number '%s' of the element '%s'", (LPCTSTR)u->m_strStoupacka,
                        (LPCTSTR)u->m_strTeleso);
            return text;
        }
    }
    return text;
}

}  // namespace

void CTlakHodnoceni::OnZapisDoVykresu()
{
    const CString stoupacka = theApp.HlavickaTlaku[2];
    CString vadny;
    // For "P" a single riser number from the header is sent, so an empty network is passed and the
    // elements are not checked. For "S" the risers of all elements go out but no heater names,
    // hence false. Any other type ends without a message.
    if (theApp.HlavickaTlaku[5] == "P")
        vadny = NelzePoslat(CPrivodTelesa(), false, stoupacka);
    else if (theApp.HlavickaTlaku[5] == "S")
        vadny = NelzePoslat(m_Privod, false, CString());
    else
        return;
    // Tested before the first Posli, so a bad text cannot leave the drawing half updated.
    if (!vadny.IsEmpty()) {
        MessageBox(vadny + " holds a character (\" \\ ;) that cannot be sent into the drawing.\nNothing was sent.",
                   VYKRES, MB_OK | MB_ICONWARNING);
        return;
    }
    if (theApp.HlavickaTlaku[5] == "P") {
        if (!PripravVykres())
            return;
        CString text;
        text.Format("(setvar \"USERS5\" \"%.0f\")", m_dMinCerpadlo);
        // Each value must be in USERS5 before the command that follows it. The variable is reused
        // for the riser number, so the pressure has to be consumed by its own command before the
        // second setvar overwrites it.
        Posli(text);
        Posli("ZapisHodnotuTlaku");
        text.Format("(setvar \"USERS5\" \"%s\")", (LPCTSTR)stoupacka);
        Posli(text);
        Posli("ZapisCisloStoupacky");
    } else {
        // Reached for type "S" alone, since the check above has returned for the others.
        const CString seznam = TextStoupacek();
        if (!PripravVykres())
            return;
        CString text;
        text.Format("(setvar \"USERS5\" \"%s\")", (LPCTSTR)seznam);
        Posli(text);
        Posli("ZapisCisloStoupackySchema");
    }
}

void CTlakHodnoceni::OnRegulaceDoVykresu()
{
    if (theApp.HlavickaTlaku[5] != "P")
        return;
    // Heater names are part of this list, so they are checked along with the risers. The valve
    // texts come from TextVentilu, whose constants hold none of the three refused characters.
    const CString vadny = NelzePoslat(m_Privod, true, CString());
    if (!vadny.IsEmpty()) {
        MessageBox(vadny + " holds a character (\" \\ ;) that cannot be sent into the drawing.\nNothing was sent.",
                   VYKRES, MB_OK | MB_ICONWARNING);
        return;
    }
    const CString seznam = TextRegulaci();
    if (!PripravVykres())
        return;
    CString text;
    text.Format("(setvar \"USERS5\" \"%s\")", (LPCTSTR)seznam);
    // The whole list travels as one string in USERS5, followed by a single command.
    Posli(text);
    Posli("ZapisRegulaciDoVykresu");
}
