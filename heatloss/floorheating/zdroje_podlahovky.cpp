// Dialog templates of the floor-heating design: the settings, the design and
// the remedies of a circuit the candidate spacings do not cover.
#include "heatloss/floorheating/dialogy_podlahovky.h"
#include "heatloss/core/platno.h"
#include "heatloss/floorheating/resource_podlahovka.h"
#include "platform/grid/gridctrl.h"
#include "platform/ui/resources.h"

namespace {

// Shared by the grids of both dialogs; WS_TABSTOP lets the keyboard reach them.
constexpr DWORD MRIZKA = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;

// The drawing functions below place their shapes by these dimensions. A pipe centred on row 8 has
// an arrowhead from row 3 to row 13, which fits into the 16 rows.
constexpr int SIRKA_OBRAZKU = 32;
constexpr int VYSKA_OBRAZKU = 16;

// A pipe along the picture with the flow's arrowhead at one end.
void Trubka(Platno& p, int y, char barva, bool doprava)
{
    // The body stops short of the side where the arrowhead goes: flowing right it fills columns 1
    // to 23 and the head 25 to 30; flowing left it fills 8 to 30 and the head 1 to 6.
    const int x0 = doprava ? 1 : 8, x1 = doprava ? SIRKA_OBRAZKU - 9 : SIRKA_OBRAZKU - 2;
    p.Ramecek(x0, y - 2, x1 - x0 + 1, 5, barva, 'k');
    const int hrot = doprava ? SIRKA_OBRAZKU - 2 : 1;
    // Walks from the tip to the base. Each column is two pixels taller than the one before, from 1
    // at the tip to 11 at the base, and its top and bottom pixels form the outline.
    for (int i = 0; i < 6; ++i) {
        const int x = doprava ? hrot - i : hrot + i;
        p.Vypln(x, y - i, 1, 2 * i + 1, barva);
        p.Bod(x, y - i, 'k');
        p.Bod(x, y + i, 'k');
    }
}

Platno KresliPrivod()
{
    Platno p(SIRKA_OBRAZKU, VYSKA_OBRAZKU, '.');
    // Supply and return share one shape and differ only in colour and direction, so a change in
    // Trubka alters both pictures.
    Trubka(p, 8, 'r', true);
    return p;
}

Platno KresliZpatecku()
{
    Platno p(SIRKA_OBRAZKU, VYSKA_OBRAZKU, '.');
    Trubka(p, 8, 'b', false);
    return p;
}

// The two pipes, supply above return, and the difference between them.
Platno KresliSpad()
{
    Platno p(SIRKA_OBRAZKU, VYSKA_OBRAZKU, '.');
    p.Ramecek(1, 1, 20, 4, 'r', 'k');
    p.Ramecek(1, 11, 20, 4, 'b', 'k');
    // The dimension line runs from row 3 to row 12 in column 26, with its tips level with the
    // inner parts of the pipes.
    p.Vypln(26, 3, 1, 10, 'k');
    // The arrowheads widen away from the tips: 3 pixels in rows 4 and 11, then 5 pixels in rows 5
    // and 10.
    for (int i = 1; i < 3; ++i) {
        p.Vypln(26 - i, 3 + i, 2 * i + 1, 1, 'k');
        p.Vypln(26 - i, 12 - i, 2 * i + 1, 1, 'k');
    }
    return p;
}

void Obrazky()
{
    // Registration receives only pointers into these objects. Being static, they are drawn once
    // and remain valid after the function returns.
    static const Xpm privod(KresliPrivod());
    static const Xpm zpatecka(KresliZpatecku());
    static const Xpm spad(KresliSpad());
    AfxRegisterBitmap(IDB_PN_PRIVOD, privod.ukazatele.data());
    AfxRegisterBitmap(IDB_PN_ZPATECKA, zpatecka.ukazatele.data());
    AfxRegisterBitmap(IDB_PN_SPAD, spad.ukazatele.data());
}

void Nastaveni()
{
    // In the chained calls the modifiers belong to the control named just before them, so a
    // control and its modifiers have to be moved together.
    DialogTemplate d(IDD_NASTAVENIPODLAHOVKY, "Set Calculation of Floor Heating");
    // WS_GROUP on the first radio button opens the group in which the four types exclude one
    // another. All four start disabled, so the type is shown but cannot be clicked.
    d.Group("Type of Floor Construction")
        .Radio(IDC_PN_TYP_A, "type A", BS_AUTORADIOBUTTON | WS_GROUP)
        .Disabled()
        .Width(14)
        .Radio(IDC_PN_TYP_B, "type B")
        .Same()
        .Disabled()
        .Width(14)
        .Radio(IDC_PN_TYP_C, "type C")
        .Same()
        .Disabled()
        .Width(14)
        .Radio(IDC_PN_TYP_S, "Type S - Dry")
        .Same()
        .Disabled()
        .Width(18)
        .EndGroup();
    // Of the three lists only the diameter of the wet system starts enabled.
    d.Group("Used pipe ")
        .Text("Producer ")
        .Width(16)
        .Combo(IDC_PN_VYROBCE)
        .Same()
        .Disabled()
        .Width(50)
        .Text("Diameter")
        .Width(16)
        .Text("Wet system")
        .Same()
        .Width(20)
        .Combo(IDC_PN_PRUMER)
        .Same()
        .Width(50)
        .Text("")
        .Width(16)
        .Text("Dry system")
        .Same()
        .Width(20)
        .Combo(IDC_PN_SUCHA_TRUBKA)
        .Same()
        .Disabled()
        .Width(50)
        .EndGroup();
    // Sigma is read-only because it is the difference of the two temperatures above it. The
    // pictures have the id -1, since no code needs to address them.
    d.Group("Set temerature of heat carrier- user setting")
        .Text("Temperature of feed-pipe [°C]")
        .Width(34)
        .Edit(IDC_PN_PRIVOD, ES_RIGHT | ES_AUTOHSCROLL)
        .Same()
        .Width(10)
        .Picture(-1, IDB_PN_PRIVOD)
        .Same()
        .Text("Temperature of return pipe[°C]")
        .Width(34)
        .Edit(IDC_PN_ZPATECKA, ES_RIGHT | ES_AUTOHSCROLL)
        .Same()
        .Width(10)
        .Picture(-1, IDB_PN_ZPATECKA)
        .Same()
        .Text("sigma [K]")
        .Width(34)
        .Edit(IDC_PN_SPAD, ES_RIGHT | ES_READONLY)
        .Same()
        .Width(10)
        .Picture(-1, IDB_PN_SPAD)
        .Same()
        .EndGroup();
    // The tolerance is a plain factor, not a percentage: PouzijToleranci multiplies the limit flux
    // by it, so ten percent is entered as 1.1. The minimal sigma starts disabled.
    d.Group("Doporučení Mirto ")
        .Text("Difference of t&emp. of returned TnLa\nand Ti    [K]")
        .Width(38)
        .Height(2)
        .Edit(IDC_PN_ROZDIL, ES_RIGHT | ES_AUTOHSCROLL)
        .Same()
        .Width(10)
        .Text("Minimal sigma [K]")
        .Same()
        .Width(24)
        .Edit(IDC_PN_MIN_SIGMA, ES_RIGHT | ES_AUTOHSCROLL)
        .Same()
        .Disabled()
        .Width(10)
        .Text("Minim. flow rate [l/min.]")
        .Width(38)
        .Edit(IDC_PN_MIN_PRUTOK, ES_RIGHT | ES_AUTOHSCROLL)
        .Same()
        .Width(10)
        .Text("Maximal &length loop [m]")
        .Same()
        .Width(24)
        .Edit(IDC_PN_MAX_DELKA, ES_RIGHT | ES_AUTOHSCROLL)
        .Same()
        .Width(10)
        .Text("Maximal Flow [l/min]")
        .Width(38)
        .Edit(IDC_PN_MAX_PRUTOK, ES_RIGHT | ES_AUTOHSCROLL)
        .Same()
        .Width(10)
        .Text("Tolerance [-]")
        .Same()
        .Width(24)
        .Edit(IDC_PN_TOLERANCE, ES_RIGHT | ES_AUTOHSCROLL)
        .Same()
        .Width(10)
        .EndGroup();
    // The grid is a custom window class, which must be registered with Windows by the time the
    // dialog is created, or its creation fails.
    d.Control(GRIDCTRL_CLASSNAME, "", IDC_PN_MRIZKA, MRIZKA).Width(90).Height(7).Stretch();
    d.DefButton(IDOK, "&OK").Button(IDCANCEL, "&Storno");
    AfxRegisterDialog(d);
}

void Navrh()
{
    // The style is given explicitly to add WS_THICKFRAME: the frame can be dragged to another
    // size.
    DialogTemplate d(IDD_NAVRHPODLAHOVKY, "Floor Heating - Design",
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    // CNavrhPodlahovky finds several of these buttons by id while it works: Vypocet hides "By
    // user" and "Drawing" until it completes, and OnPodleUzivatele disables "EN 1264".
    d.Text("Pipe")
        .Width(6)
        .Edit(IDC_NP_TRUBKA, ES_LEFT | ES_READONLY)
        .Same()
        .Width(60)
        .Control(GRIDCTRL_CLASSNAME, "", IDC_NP_MRIZKA, MRIZKA)
        .Width(170)
        .Height(16)
        .Stretch()
        .Button(IDC_NP_EN1264, "EN 1264")
        .Width(14)
        .Button(IDC_NP_UZIVATEL, "By user")
        .Same()
        .Width(14)
        .Button(IDC_NP_SUCHY, "Dry system")
        .Same()
        .Width(14)
        .Button(IDC_NP_SOUSTAVA, "System")
        .Same()
        .Width(14)
        .Button(IDC_NP_TELESO, "Heater")
        .Same()
        .Width(14)
        .Button(IDC_NP_RUCNI_INFO, "Manual corection")
        .Same()
        .Width(20)
        .Button(IDC_NP_RUCNI, "Ruční změny - Vadne")
        .Same()
        .Width(24)
        .Button(IDC_NP_VYKRES, "Drawing")
        .Same()
        .Width(14)
        .Button(IDC_NP_ULOZENI, "Data saving")
        .Same()
        .Width(16)
        .Button(IDC_NP_NAPOVEDA, "&Nápověda")
        .Same()
        .Width(14)
        .DefButton(IDOK, "OK")
        .Button(IDCANCEL, "Storno");
    AfxRegisterDialog(d);
}

void Nepokryta()
{
    // The options stand in two blocks with the explanation between them, and CNepokrytaZtrata
    // keeps a single choice across both. The marginal zone appears twice under different ids: the
    // first is disabled for a circuit that already has such a zone, the second is not. The text
    // field is filled when the dialog opens.
    DialogTemplate d(IDD_NEPOKRYTAZTRATA, "Hyko - Not Covered Heat Loss");
    d.Text("Cannot select any adequate \npitch of heating tubes into selected room under suggested\nconditions.")
        .Width(70)
        .Height(3)
        .Group(" Options ")
        .Radio(IDC_NZ_TELESO, "add &heater", BS_AUTORADIOBUTTON | WS_GROUP)
        .Width(22)
        .Radio(IDC_NZ_OKRAJ, "add marginal &zone")
        .Same()
        .Width(24)
        .Radio(IDC_NZ_KONEC, "e&xit calculation")
        .Same()
        .Width(22)
        .EndGroup()
        .Edit(IDC_NZ_TEXT, ES_LEFT | ES_MULTILINE | ES_READONLY | WS_VSCROLL)
        .Width(70)
        .Height(6)
        .Text("Further it is possible:")
        .Width(70)
        .Radio(IDC_NZ_TOLERANCE, "to implement toleran&ce")
        .Width(24)
        .Radio(IDC_NZ_BEZ_ZMEN, "continue without changes")
        .Same()
        .Width(26)
        .Radio(IDC_NZ_OKRAJ_DALSI, "add marginal &zone")
        .Same()
        .Width(22)
        .DefButton(IDOK, "&OK")
        .Button(IDCANCEL, "&Storno");
    AfxRegisterDialog(d);
}

}  // namespace

void RegistrujDialogyPodlahovky()
{
    // Dialog constructors call this each time, so the flag limits registration to the first call.
    static bool hotovo = false;
    if (hotovo)
        return;
    hotovo = true;
    // The pictures come before the settings template, which refers to them by id.
    Obrazky();
    Nastaveni();
    Navrh();
    Nepokryta();
}
