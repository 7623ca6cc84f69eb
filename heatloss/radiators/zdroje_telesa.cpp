// Dialog templates and pictures of the radiator design. The pictures of the
// connection, position and coverage cases are drawn here on a character
// canvas and handed to the window layer as XPM.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/teleso_dialogy.h"
#include "platform/ui/resources.h"

namespace {

constexpr int SIRKA = 56;
constexpr int VYSKA = 36;

class Obrazek {
public:
    Obrazek() : m_radky(VYSKA, std::string(SIRKA, '.')) {}
    void Vypln(int x, int y, int s, int v, char c)
    {
        for (int j = y; j < y + v; ++j)
            for (int i = x; i < x + s; ++i)
                if (i >= 0 && j >= 0 && i < SIRKA && j < VYSKA)
                    m_radky[j][i] = c;
    }
    // The heater: a panel with its sections, from x, y.
    void Teleso(int x, int y, int s, int v)
    {
        Vypln(x, y, s, v, 'k');
        Vypln(x + 1, y + 1, s - 2, v - 2, 'w');
        for (int i = x + 3; i < x + s - 2; i += 3)
            Vypln(i, y + 2, 1, v - 4, 'g');
    }
    // A pipe from the heater's side at height y, to the left or right edge.
    void Trubka(int x, int y, int k, char barva)
    {
        if (k < x)
            Vypln(k, y, x - k, 2, barva);
        else
            Vypln(x, y, k - x, 2, barva);
    }
    // A pipe going down from the heater's bottom at x.
    void TrubkaDolu(int x, int y, char barva) { Vypln(x, y, 2, VYSKA - y, barva); }
    const char* const* Xpm()
    {
        m_text.clear();
        m_text.push_back(std::to_string(SIRKA) + " " + std::to_string(VYSKA) + " 7 1");
        for (const char* barva : {". c None", "k c #000000", "w c #FFFFFF", "g c #A0A0A0", "r c #C03020",
                                  "b c #2050B0", "d c #806040"})
            m_text.push_back(barva);
        for (const std::string& r : m_radky)
            m_text.push_back(r);
        m_ukazatele.clear();
        for (const std::string& r : m_text)
            m_ukazatele.push_back(r.c_str());
        return m_ukazatele.data();
    }

private:
    std::vector<std::string> m_radky;
    std::vector<std::string> m_text;
    std::vector<const char*> m_ukazatele;
};

// Kept for the program's life: the layer keeps the pointers it is given.
std::vector<std::unique_ptr<Obrazek>>& Obrazky()
{
    static std::vector<std::unique_ptr<Obrazek>> obrazky;
    return obrazky;
}

void Registruj(UINT id, Obrazek* o)
{
    Obrazky().emplace_back(o);
    AfxRegisterBitmap(id, o->Xpm());
}

void NakresliPripojeni()
{
    // Supply red, return blue: same side top/bottom, opposite sides, both from below.
    for (int pripad = 0; pripad < 5; ++pripad) {
        auto* o = new Obrazek;
        o->Teleso(14, 8, 28, 20);
        switch (pripad) {
        case 0:  // top and bottom on one side
            o->Trubka(14, 10, 2, 'r');
            o->Trubka(14, 24, 2, 'b');
            break;
        case 1:  // top and bottom on opposite sides
            o->Trubka(14, 10, 2, 'r');
            o->Trubka(42, 24, 54, 'b');
            break;
        case 2:  // both at the bottom, opposite sides
            o->Trubka(14, 24, 2, 'r');
            o->Trubka(42, 24, 54, 'b');
            break;
        case 3:  // bottom in and top out
            o->Trubka(14, 24, 2, 'r');
            o->Trubka(42, 10, 54, 'b');
            break;
        default:  // both from below through the floor
            o->TrubkaDolu(18, 28, 'r');
            o->TrubkaDolu(36, 28, 'b');
            break;
        }
        Registruj(IDB_PRIPOJENI_1 + pripad, o);
    }
}

void NakresliUmisteni()
{
    for (int pripad = 0; pripad < 3; ++pripad) {
        auto* o = new Obrazek;
        o->Vypln(0, 33, SIRKA, 3, 'd');  // floor
        if (pripad == 0) {
            o->Vypln(0, 0, 4, 33, 'd');   // outer wall with a window above the heater
            o->Vypln(0, 2, 4, 12, 'b');
            o->Teleso(6, 16, 26, 14);
        } else if (pripad == 1) {
            o->Vypln(0, 0, 4, 33, 'd');   // outer wall without a window
            o->Teleso(6, 16, 26, 14);
        } else {
            o->Vypln(52, 0, 4, 33, 'd');  // inner wall, away from the windows
            o->Vypln(0, 0, 4, 33, 'd');
            o->Vypln(0, 2, 4, 12, 'b');
            o->Teleso(24, 16, 26, 14);
        }
        Registruj(IDB_UMISTENI_1 + pripad, o);
    }
}

void NakresliZakryti()
{
    // Free, in a niche, free under a sill, under a shelf at four heights, behind a grille.
    const int polic[] = {-1, -1, -1, 10, 7, 5, 3, -1};
    for (int pripad = 0; pripad < 8; ++pripad) {
        auto* o = new Obrazek;
        o->Vypln(0, 33, SIRKA, 3, 'd');
        o->Teleso(14, 14, 28, 18);
        if (pripad == 1) {
            o->Vypln(8, 6, 40, 3, 'd');    // niche
            o->Vypln(8, 6, 3, 27, 'd');
            o->Vypln(45, 6, 3, 27, 'd');
        } else if (pripad == 2) {
            o->Vypln(8, 8, 40, 3, 'd');    // sill
        } else if (polic[pripad] > 0) {
            o->Vypln(8, 14 - polic[pripad], 40, 2, 'd');
        } else if (pripad == 7) {
            for (int x = 12; x < 44; x += 3)
                o->Vypln(x, 12, 1, 21, 'k');  // grille in front
            o->Vypln(12, 12, 32, 1, 'k');
        }
        Registruj(IDB_ZAKRYTI_1 + pripad, o);
    }
}

void RegistrujVolbu(UINT id, LPCTSTR titulek, int prvniId, UINT prvniObrazek, std::initializer_list<const char*> texty,
                    int vyska)
{
    DialogTemplate d(id, titulek);
    int i = 0;
    for (const char* text : texty) {
        d.Picture(IDC_OBRAZEK_1 + i, prvniObrazek + i);
        if (i % 2)
            d.Same();
        d.Radio(prvniId + i, text, i == 0 ? (BS_AUTORADIOBUTTON | WS_GROUP) : BS_AUTORADIOBUTTON).Same();
        if (vyska > 1)
            d.Height(vyska);
        ++i;
    }
    d.DefButton(IDOK, "OK").Button(IDCANCEL, "&Storno");
    AfxRegisterDialog(d);
}

void Registruj()
{
    NakresliPripojeni();
    NakresliUmisteni();
    NakresliZakryti();

    AfxRegisterDialog(DialogTemplate(IDD_NAVRHTELES, "Hyko - Design of Heaters",
                                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)
                          .Text("Actual temperature difference [°C]")
                          .Edit(IDC_TEPLOTNI_SPAD)
                          .Same()
                          .Width(8)
                          .Disabled()
                          // The rest of the row stays empty: the pair is a short text.
                          .Text("")
                          .Same()
                          .ListView(IDC_SEZNAM_TELES, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER)
                          .Width(170)
                          .Height(20)
                          .Stretch()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));

    AfxRegisterDialog(DialogTemplate(IDD_TEPLOTNIUDAJE, "Hyko - Modify Temperature Data")
                          .Group(" Entry of temperatures ")
                          .Radio(IDC_REZIM_STREDNI, "me&an temp., temp.difference", BS_AUTORADIOBUTTON | WS_GROUP)
                          .Radio(IDC_REZIM_MEZE, "&temperature limits")
                          .Same()
                          .EndGroup()
                          .Text("&Inlet")
                          .Width(20)
                          .Edit(IDC_TEPLOTA_PRIVOD)
                          .Same()
                          .Width(8)
                          .Text("me&an")
                          .Same()
                          .Width(20)
                          .Edit(IDC_TEPLOTA_STREDNI)
                          .Same()
                          .Width(8)
                          .Text("Outlet")
                          .Width(20)
                          .Edit(IDC_TEPLOTA_VRATKA)
                          .Same()
                          .Width(8)
                          .Text("&Difference\ninlet - outlet")
                          .Same()
                          .Width(20)
                          .Height(2)
                          .Edit(IDC_TEPLOTA_ROZDIL)
                          .Same()
                          .Width(8)
                          .Text(" Indoor temperature  T&i [°C]")
                          .Width(30)
                          .Edit(IDC_TEPLOTA_TI)
                          .Same()
                          .Width(8)
                          .Group(" Heat carrier ")
                          .Radio(IDC_NOSNA_VODA, "wat&er", BS_AUTORADIOBUTTON | WS_GROUP)
                          .Radio(IDC_NOSNA_PARA, "water steam")
                          .Same()
                          .Radio(IDC_NOSNA_JINA, "other fluid")
                          .Same()
                          .EndGroup()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "&Storno"));

    DialogTemplate podminky(IDD_ZMENENEPODMINKY, "Hyko - Calculation for Modified Conditions");
    podminky.Group(" type of heater ")
        .Radio(IDC_DRUH_CLANKOVE, "Segmet", BS_AUTORADIOBUTTON | WS_GROUP)
        .Radio(IDC_DRUH_DESKOVE, "&heating panel")
        .Same()
        .Radio(IDC_DRUH_TRUBKOVE, "&tubular")
        .Same()
        .EndGroup()
        .Group(" values of corrective coefficients ");
    struct Radek {
        const char* popis;
        int popisId;
        int edit;
        int tlacitko;
        const char* text;
    } radky[] = {
        {"c&onnection of heater", -1, IDC_FI_X, IDC_FI_X_ZMENA, "modify"},
        {"co&verage of heater", -1, IDC_FI_O, IDC_FI_O_ZMENA, "modify"},
        {"&position of heater", -1, IDC_FI_P, IDC_FI_P_ZMENA, "modify"},
        {"mean temperature of &room\nor heat carrier", -1, IDC_FI_T, IDC_FI_T_ZMENA, "modify"},
        {"m&ass rate of flow", -1, IDC_FI_HMOTNOST, 0, nullptr},
        {"number of rad elements", IDC_FI_CLANKY_POPIS, IDC_FI_CLANKY, 0, nullptr},
        {"type of heat &carrier", IDC_FI_NOSNA_POPIS, IDC_FI_NOSNA, IDC_FI_NOSNA_INFO, "info"},
    };
    for (const Radek& r : radky) {
        podminky.Text(r.popis, r.popisId).Width(30);
        if (strchr(r.popis, '\n'))
            podminky.Height(2);
        podminky.Edit(r.edit, ES_RIGHT | ES_READONLY).Same().Width(8);
        if (r.tlacitko)
            podminky.Button(r.tlacitko, r.text).Same().Width(8);
    }
    podminky.EndGroup().DefButton(IDOK, "OK").Button(IDCANCEL, "&Storno");
    AfxRegisterDialog(podminky);

    RegistrujVolbu(IDD_PRIPOJENITELESA, "Hyko - Heater Connection", IDC_PRIPOJENI_1, IDB_PRIPOJENI_1,
                   {"fíx = &1,0", "fíx = 1,&0", "fíx = 0,&9", "fíx = 0,&8", "fíx = 0,8&5"}, 1);
    RegistrujVolbu(IDD_UMISTENITELESA, "Hyko - Position of Heater in Heated Room", IDC_UMISTENI_1, IDB_UMISTENI_1,
                   {"fíp = &1", "fíp = 0,9&5", "fíp = 0,&9"}, 1);
    RegistrujVolbu(IDD_ZAKRYTITELESA, "Hyko - Method of Coverage of the Heater", IDC_ZAKRYTI_1, IDB_ZAKRYTI_1,
                   {"&fío = 1,1", "fío = &1,0", "fío = 1,&0", "h = 100\nfío = 0,&98", "h =   80\nfío = 0,9&7",
                    "h =   60\nfío = 0,9&6", "h =   40\nfío = 0,9&5", "fío = 0,&87"},
                   2);

    DialogTemplate databaze(IDD_VYBERDATABAZE, "Hyko - Select Current Database");
    databaze.Text("&Catalogue").Combo(IDC_KATALOG).Same().Width(44).Group(" Dimensions of products [mm] ");
    struct Filtr {
        int zapnuti;
        const char* text;
        const char* rozmer;
        int levy, levyOp, pravyOp, pravy;
    } filtry[] = {
        {IDC_DELKA_ZAPNUTA, "&length", "length", IDC_DELKA_LEVA, IDC_DELKA_LEVY_OP, IDC_DELKA_PRAVY_OP, IDC_DELKA_PRAVA},
        {IDC_SIRKA_ZAPNUTA, "&width", "width", IDC_SIRKA_LEVA, IDC_SIRKA_LEVY_OP, IDC_SIRKA_PRAVY_OP, IDC_SIRKA_PRAVA},
        {IDC_VYSKA_ZAPNUTA, "&height", "height", IDC_VYSKA_LEVA, IDC_VYSKA_LEVY_OP, IDC_VYSKA_PRAVY_OP, IDC_VYSKA_PRAVA},
    };
    for (const Filtr& f : filtry) {
        databaze.Check(f.zapnuti, f.text)
            .Width(10)
            .Edit(f.levy, ES_RIGHT | ES_AUTOHSCROLL)
            .Same()
            .Width(8)
            .Combo(f.levyOp)
            .Same()
            .Width(5)
            .Text(f.rozmer)
            .Same()
            .Width(7)
            .Combo(f.pravyOp)
            .Same()
            .Width(5)
            .Edit(f.pravy, ES_RIGHT | ES_AUTOHSCROLL)
            .Same()
            .Width(8);
    }
    databaze.EndGroup().DefButton(IDOK, "OK").Button(IDCANCEL, "&Storno");
    AfxRegisterDialog(databaze);

    AfxRegisterDialog(DialogTemplate(IDD_VYBERVYROBKU, "Hyko - Select Products",
                                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)
                          .ListView(IDC_VYROBKY, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER)
                          .Width(90)
                          .Height(12)
                          .Stretch()
                          .Text("&number of heaters")
                          .Width(18)
                          .Edit(IDC_POCET_TELES, ES_RIGHT | ES_NUMBER)
                          .Same()
                          .Width(5)
                          .Spin(IDC_POCET_TELES_SPIN)
                          .Same()
                          .Check(IDC_STEJNA_TELESA, "&all heaters identical")
                          .Same()
                          .Text("number of &sections")
                          .Width(18)
                          .Edit(IDC_POCET_CLANKU, ES_RIGHT | ES_NUMBER)
                          .Same()
                          .Width(5)
                          .Spin(IDC_POCET_CLANKU_SPIN)
                          .Same()
                          .Check(IDC_DALSI_TELESO, "&addition of another heater")
                          .Same()
                          .Text("Ti [°C]")
                          .Width(18)
                          .Edit(IDC_VYROBEK_TI, ES_RIGHT | ES_READONLY)
                          .Same()
                          .Width(8)
                          .Text("Tin/Tout [°C]")
                          .Same()
                          .Width(14)
                          .Edit(IDC_VYROBEK_TEPLOTY, ES_RIGHT | ES_READONLY)
                          .Same()
                          .Width(12)
                          .Text("overall coefficient of \nforeseen differences")
                          .Width(24)
                          .Height(2)
                          .Edit(IDC_CELKOVY, ES_RIGHT | ES_READONLY)
                          .Same()
                          .Width(8)
                          .Button(IDC_KOEFICIENTY, "Coeffi&cients")
                          .Same()
                          .Text("Loss")
                          .Width(18)
                          .Edit(IDC_POTREBA, ES_RIGHT | ES_READONLY)
                          .Same()
                          .Width(10)
                          .Text("Gain")
                          .Same()
                          .Width(10)
                          .Edit(IDC_ZISK, ES_RIGHT | ES_READONLY)
                          .Same()
                          .Width(10)
                          .Text("Not covered")
                          .Width(18)
                          .Edit(IDC_NEPOKRYTO, ES_RIGHT | ES_READONLY)
                          .Same()
                          .Width(10)
                          .Edit(IDC_NEPOKRYTO_BEZ, ES_RIGHT | ES_READONLY)
                          .Same()
                          .Width(10)
                          .Text("Reserve")
                          .Same()
                          .Width(10)
                          .Edit(IDC_REZERVA, ES_RIGHT | ES_READONLY)
                          .Same()
                          .Width(10)
                          .Text("tolerance of &reserve")
                          .Hidden()
                          .Edit(IDC_TOLERANCE)
                          .Same()
                          .Hidden()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "&Storno"));
}

}  // namespace

void RegistrujDialogyTeles()
{
    static bool hotovo = false;
    if (hotovo)
        return;
    hotovo = true;
    Registruj();
}
