// The energy label's resources: its strings, the pictures of the last page
// and the templates of the wizard's pages.
#include <string>
#include <vector>

#include "heatloss/energylabel/resource_stitek.h"
#include "heatloss/energylabel/stitek.h"
#include "heatloss/energylabel/stupnice.h"
#include "platform/grid/gridctrl.h"
#include "platform/ui/afxwin.h"
#include "platform/ui/resources.h"

namespace {

const DWORD PAGE = WS_CHILD | WS_CAPTION;
// WS_GROUP starts a new group here. The radio buttons after it, added without this style, belong
// to the same group, so checking one clears the others.
const DWORD RADIO_PRVNI = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
// For the first edit after a set of radio buttons: its WS_GROUP ends their group, so that arrow
// keys and automatic unchecking stop before it.
const DWORD EDIT_DALSI = ES_LEFT | ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP;
// A centred field for showing values. It carries no read-only style, so each use adds Disabled()
// or ES_READONLY where the user must not type.
const DWORD ZOBRAZENI = ES_CENTER | ES_AUTOHSCROLL;
// CBS_DROPDOWN lets the user type a sub-kind that is not in the list. CBS_SORT orders the entries
// by text, so an entry's index need not be the order in which it was added.
const DWORD DRUH = CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

// The common start of the wizard's pages: child style, title and font. The title is the page's
// caption, which a property sheet shows on the tab.
DialogTemplate Stranka(UINT id, const char* titul)
{
    DialogTemplate t(id, titul, PAGE);
    t.Font("MS Sans Serif", 8);
    return t;
}

// The template is one chain of calls, in which modifiers such as Same and Width follow the control
// they apply to. Moving a control therefore means moving its modifiers with it.
void Identifikace()
{
    // The two kinds of building form one radio group, opened by RADIO_PRVNI and closed by the
    // EDIT_DALSI of the operator's name. Each radio button has its own combo of sub-kinds beside
    // it.
    AfxRegisterDialog(Stranka(IDD_ENST_IDENTIFIKACE, "1. Identifikace budovy")
                          .Group("Druh stavby")
                          .Radio(IDC_ENST_BYDLENI, "Budovy pro bydlení", RADIO_PRVNI)
                          .Combo(IDC_ENST_BYDLENI_DRUH, DRUH).Same().Width(42)
                          .Radio(IDC_ENST_TERCIALNI, "Budovy v terciárním, průmyslovém a zemědělském sektoru")
                          .Combo(IDC_ENST_TERCIALNI_DRUH, DRUH).Same().Width(42)
                          .EndGroup()
                          .Group("Provozovatel (budoucí provozovatel)")
                          .Text("Budoucí provozovatel:").Width(22).Edit(IDC_ENST_PROVOZOVATEL, EDIT_DALSI).Same().Width(40)
                          .Text("Katastrální území").Same().Edit(IDC_ENST_UZEMI).Same().Width(24)
                          .Text("Adresa").Width(22).Edit(IDC_ENST_PROVOZOVATEL_ADRESA).Same().Width(40)
                          .Text("Katastrální číslo:").Same().Edit(IDC_ENST_PARCELA).Same().Width(24)
                          .Text("Telefon").Width(22).Edit(IDC_ENST_PROVOZOVATEL_TELEFON).Same().Width(40)
                          .Text("Email").Width(22).Edit(IDC_ENST_PROVOZOVATEL_EMAIL).Same().Width(40)
                          .EndGroup()
                          .Group("Vlastník")
                          .Text("Vlastník").Width(22).Edit(IDC_ENST_VLASTNIK).Same().Width(40)
                          .Text("Adresa").Width(22).Edit(IDC_ENST_VLASTNIK_ADRESA).Same().Width(40)
                          .Text("Telefon").Width(22).Edit(IDC_ENST_VLASTNIK_TELEFON).Same().Width(40)
                          .Text("Email").Width(22).Edit(IDC_ENST_VLASTNIK_EMAIL).Same().Width(40)
                          .EndGroup()
                          // The sheet takes its size from its first page: room
                          // for the largest of them.
                          .Text("").Width(130).Height(10).Stretch());
}

// The user enters the volume, the area, the storey height, the rooms' floor area and the inner
// temperature. The disabled A/V, h1 and h2 show what SpoctiPlochuKObjemu and SpoctiSoucinitele
// derive from them. The empty texts have ids of their own, so that code can reach them at run
// time.
void Charakteristika()
{
    // Only a short local name for the centred style; it is Disabled() on the controls below that
    // keeps the user out.
    const DWORD RO = ZOBRAZENI;
    AfxRegisterDialog(Stranka(IDD_ENST_CHARAKTERISTIKA, "2. Charakteristika budovy")
                          .Group("Rozměry budovy ")
                          .Text("Objem budovy").Width(52).Text("", IDC_ENST_ZNAK_V).Same().Width(5)
                          .Edit(IDC_ENST_OBJEM).Same().Width(12).Text("[m3]").Same()
                          .Text("(vnější objem vytápěné zóny budovy)").Same()
                          .Text("Celková plocha ").Width(52).Text("", IDC_ENST_ZNAK_A).Same().Width(5)
                          .Edit(IDC_ENST_PLOCHA).Same().Width(12).Text("[m2]").Same()
                          .Text("(součet vnějších ochlazovaných ploch)").Same()
                          .Text("Geometrická charakteristika budovy").Width(52).Text("", IDC_ENST_ZNAK_AV).Same().Width(5)
                          .Edit(IDC_ENST_AV, RO).Same().Width(12).Disabled().Text("[m-1]").Same()
                          .EndGroup()
                          .Group("Výška podlaží")
                          .Text("Světlá výška podlaží > 2600 mm").Width(52)
                          .Radio(IDC_ENST_VYSKA_ANO, "Ano", RADIO_PRVNI).Same()
                          .Radio(IDC_ENST_VYSKA_NE, "Ne").Same()
                          .Text("Plocha vytápěných místností [m2]").Width(52)
                          .Edit(IDC_ENST_PLOCHA_MISTNOSTI, EDIT_DALSI).Same().Width(12)
                          .EndGroup()
                          .Group("Teploty")
                          .Text("Převažující vnitřní teplota v otopném období  [°C]").Width(52)
                          .Edit(IDC_ENST_TI, EDIT_DALSI).Same().Width(8)
                          .Text("Vnější návrhová teplota v zimním období [°C]").Width(52)
                          .Edit(IDC_ENST_TE, RO).Same().Width(8).Disabled()
                          .EndGroup()
                          .Group("Součinitele")
                          .Text("Klimatický součinitel pro prostup tepla h1 [-]").Width(52)
                          .Edit(IDC_ENST_H1, RO).Same().Width(10).Disabled()
                          .Text("Klimatický součinitel pro výměnu vzduchu h2 [-]").Width(52)
                          .Edit(IDC_ENST_H2, RO).Same().Width(10).Disabled()
                          .EndGroup());
}

// The grid is named by its window class, so that class has to be registered before the page is
// created, as for any custom control in a dialog template.
void Konstrukce()
{
    // The grid stands where the page's template marks its place.
    AfxRegisterDialog(Stranka(IDD_ENST_KONSTRUKCE, "3. Ochlazované konstrukce")
                          .Control(GRIDCTRL_CLASSNAME, "", IDC_ENST_MRIZKA,
                                   WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP)
                          .Width(130).Height(36).Stretch());
}

// The fields run in the order in which SpoctiBilanci works: Ht, the two needs, the gains, n, Er,
// ev and the two required values. Ezs is read-only and not disabled, because the check box
// "Vlastní úprava" goes with a value of the user's own; it can take the focus, and a read-only
// edit can be opened for typing at run time. The unit beside ev starts as "Doplnit" and has its
// own id, since ev is per m3 or per m2 depending on the storey height.
void EnerNarocnost()
{
    // The same short name as on the second page, again without a read-only style of its own; the
    // Ezs field adds ES_READONLY itself.
    const DWORD RO = ZOBRAZENI;
    AfxRegisterDialog(Stranka(IDD_ENST_ENERNAROCNOST, "4. Energetická náročnost")
                          .Text("Měrná ztráta prostupem tepla Ht").Width(84).Edit(IDC_ENST_HT, RO).Same().Width(12).Disabled()
                          .Text("[W/K]").Same()
                          .Group("Potřeba tepla")
                          .Text("Potřeba tepla při vytápění budovy ke krytí tepelných ztrát prostupem tepla Evp ").Width(84)
                          .Edit(IDC_ENST_EVP, RO).Same().Width(12).Disabled().Text("[kWh/a]").Same()
                          .Text("Potřeba tepla při vytápění budovy ke krytí tepelných ztrát větráním Evv ").Width(84)
                          .Edit(IDC_ENST_EVV, RO).Same().Width(12).Disabled().Text("[kWh/a]").Same()
                          .EndGroup()
                          .Group("Tepelné zisky")
                          .Text("Tepelné zisky z vnitřních zdrojů tepla za otopné období Evz ").Width(84)
                          .Edit(IDC_ENST_EVZ, RO).Same().Width(12).Disabled().Text("[kWh/a]").Same()
                          .Text("Tepelné zisky ze slunečního záření za otopné období Ezs").Width(84)
                          .Edit(IDC_ENST_EZS, RO | ES_READONLY | WS_TABSTOP).Same().Width(12)
                          .Text("[kWh/a]").Same()
                          .Check(IDC_ENST_VLASTNI_EZS, "Vlastní úprava")
                          .EndGroup()
                          .Text("Stupeň využití tepelných zisků n").Width(84).Edit(IDC_ENST_N, RO).Same().Width(12).Disabled()
                          .Text("[-]").Same()
                          .Group("Potřeba tepla")
                          .Text("Roční potřeba tepla na vytápění Er").Width(84).Edit(IDC_ENST_ER, RO).Same().Width(12).Disabled()
                          .Text("[kWh/a]").Same()
                          .Text("Měrná potřeba tepla na vytápění budovy ev").Width(84)
                          .Edit(IDC_ENST_EV, RO).Same().Width(12).Disabled()
                          .Text("Doplnit", IDC_ENST_EV_JEDNOTKA).Same().Width(10)
                          .EndGroup()
                          .Group("Požadované hodnoty")
                          .Text("Požadovaná hodnota měrné spotřeby tepla evn").Width(84)
                          .Edit(IDC_ENST_EVN, RO).Same().Width(12).Disabled().Text("[kWh/m3]").Same()
                          .Text("Požadovaná hodnota měrné spotřeby tepla eva").Width(84)
                          .Edit(IDC_ENST_EVA, RO).Same().Width(12).Disabled().Text("[kWh/m2]").Same()
                          .EndGroup());
}

// Both fields are plain input for the label's text; none of the formulas reads them.
void DalsiUdaje()
{
    AfxRegisterDialog(Stranka(IDD_ENST_DALSIUDAJE, "5. Další údaje")
                          .Group("Další údaje o zpracovateli")
                          .Text("Zpracovatel (firma)").Width(22).Edit(IDC_ENST_ZPRACOVATEL).Same().Width(40)
                          .Text("IČO").Width(22).Edit(IDC_ENST_ICO).Same().Width(16)
                          .EndGroup());
}

// Draws the scale as seven rows, each with the class picture, "SEN", a comparison sign and a
// bound, and puts the result below. The SEN field is read-only and not disabled, so its text can
// still be selected and copied.
void Stitek()
{
    // The bounds shown must agree with those in TridaStitku. The last one repeats 150% because 'F'
    // reaches up to it and 'G' is everything above it.
    static const char* const meze[] = {"40%", "60%", "80%", "100%", "120%", "150%", "150%"};
    // Held in a variable, unlike the other pages, because the rows of the scale are added in a
    // loop.
    DialogTemplate t = Stranka(IDD_ENST_STITEK, "6. Energetický štítek budovy");
    t.Text("Klasifikace energetické náročnosti").Width(34)
        .Text("Stupeň energetické náročnosti budovy SEN").Same()
        .Text("Mimořádně úsporná budova");
    // Relies on the seven IDB_ENST_TRIDA ids being consecutive from A. Rows 0 to 5 get the "≤"
    // picture and row 6 the ">" picture, so the last two rows read as up to 150% and above 150%.
    for (int i = 0; i < 7; ++i) {
        t.Picture(-1, IDB_ENST_TRIDA_A + i)
            .Text("SEN ").Same()
            .Picture(-1, i < 6 ? IDB_ENST_NEJVYSE : IDB_ENST_VICE).Same()
            .Text(meze[i]).Same();
    }
    // "Bude vyplněno" only holds the place of the verdict, which is set through its id. The print
    // button starts disabled and has to be enabled by code.
    t.Text("Mimořádně nevyhovující budova")
        .Text("Zjištěná hodnota").Edit(IDC_ENST_SEN, ES_CENTER | ES_READONLY | ES_AUTOHSCROLL).Same().Width(12)
        .Picture(-1, IDB_ENST_POZADAVEK).Text("Požadavek ČSN 73 0540-2").Same()
        .Text("Bude vyplněno", IDC_ENST_VERDIKT).Width(60)
        .Button(IDC_ENST_ULOZIT, "Uložení výsledků do souboru (tisk)")
        .Button(IDC_ENST_TISK, "Tisk štítku").Same().Disabled();
    // Registered last, when the template has all its controls.
    AfxRegisterDialog(t);
}

// XPM text of an indexed drawing, kept for as long as the program runs.
struct Xpm {
    // Owns the text. It must not change once the pointers below have been taken.
    std::vector<std::string> radky;
    // Points into `radky` of the same object, so a copy of an Xpm would still refer to the strings
    // of the original.
    std::vector<const char*> ukazatele;
};

// Turns a raster of palette indices into the array of C strings that XPM uses: a header, one line
// for each colour, then one line for each pixel row. The result points into `xpm`, so it holds
// only until that object is destroyed or filled again.
const char* const* XpmZRastru(Xpm& xpm, const RastrStupnice& r)
{
    xpm.radky.clear();
    char hlavicka[64];
    // The XPM header gives width, height, number of colours and characters per pixel. The last is
    // 1, so each palette index has to fit into a single character.
    std::snprintf(hlavicka, sizeof hlavicka, "%d %d %d 1", r.sirka, r.vyska, STUPNICE_BAREV);
    xpm.radky.push_back(hlavicka);
    for (int i = 0; i < STUPNICE_BAREV; ++i) {
        char barva[32];
        // Colour i gets the character '0' + i, so index 3 is "3" and index 10 would be ":". The
        // pixel rows below must use the same mapping. The value is padded to six hex digits, as a
        // shorter one would be read as a different colour format.
        std::snprintf(barva, sizeof barva, "%c c #%06lX", '0' + i, BarvyStupnice[i]);
        xpm.radky.push_back(barva);
    }
    // The raster is stored row by row: with a width of 10, the pixel x = 2, y = 1 is element 12.
    // The body must hold at least width times height indices.
    for (int y = 0; y < r.vyska; ++y) {
        std::string radek;
        for (int x = 0; x < r.sirka; ++x)
            radek += char('0' + r.body[size_t(y * r.sirka + x)]);
        xpm.radky.push_back(radek);
    }
    // The pointers are collected only after the last line has been added. A growing vector may
    // move its strings, and for short strings that also moves the characters c_str() pointed to.
    xpm.ukazatele.clear();
    for (const std::string& s : xpm.radky)
        xpm.ukazatele.push_back(s.c_str());
    return xpm.ukazatele.data();
}

// "≤" and ">", which the program's code page cannot write, and the red
// arrow that points at the requirement.
const char* const NEJVYSE[] = {"7 11 2 1", ". c #FFFFFF", "# c #000000", ".......", ".....##", "...##..",
                               ".##....", "##.....", ".##....", "...##..", ".....##", ".......", "#######",
                               "......."};
// The header "7 11 2 1" has to match what follows: two colour lines, then 11 rows of 7 characters.
// Anyone changing the drawing must keep the count and the row length in step with it.
const char* const VICE[] = {"7 11 2 1", ". c #FFFFFF", "# c #000000", ".......", "##.....", "..##...",
                            "....##.", ".....##", "....##.", "..##...", "##.....", ".......", ".......",
                            "......."};
// 24 by 11 pixels with the tip of the arrow on the right, towards the text that the last page
// places beside it.
const char* const POZADAVEK[] = {"24 11 2 1", ". c #FFFFFF", "# c #ED1C24",
                                 "..............#.........",
                                 "..............###.......",
                                 "..............#####.....",
                                 "..............#######...",
                                 "######################..",
                                 "########################",
                                 "######################..",
                                 "..............#######...",
                                 "..............#####.....",
                                 "..............###.......",
                                 "..............#........."};

// Registers the class pictures under the ids that Stitek uses for its rows, then the two
// comparison signs and the arrow.
void Obrazky()
{
    // Static, so that the text behind the registered pointers outlives this call. Each class has
    // an Xpm of its own, since XpmZRastru clears the one it is given and a shared one would
    // invalidate the pictures before it.
    static Xpm tridy[7];
    for (int i = 0; i < 7; ++i)
        AfxRegisterBitmap(IDB_ENST_TRIDA_A + i, XpmZRastru(tridy[i], RastrTridy(i)));
    AfxRegisterBitmap(IDB_ENST_NEJVYSE, NEJVYSE);
    AfxRegisterBitmap(IDB_ENST_VICE, VICE);
    AfxRegisterBitmap(IDB_ENST_POZADAVEK, POZADAVEK);
}

}  // namespace

// May be called repeatedly: the strings are registered on each call, the pages and pictures only
// on the first.
void RegistrujZdrojeStitku()
{
    // The placeholders fix the arguments a caller must pass. IDS_STITEK_MALO_RADKU, for example,
    // takes the table, the file, the number of rows found and the number needed, in that order.
    AfxRegisterStrings({
        {IDS_ENST_TITUL, "Energetický štítek budovy"},
        {IDS_STITEK_LIST, "EnStitek$"},
        {IDS_STITEK_SABLONA, "Nelze otevřít šablonu štítku %s"},
        {IDS_STITEK_MALO_RADKU, "Tabulka %s v souboru %s má jen %d řádků, štítek jich potřebuje %d."},
        {IDS_STITEK_ZAPIS, "Štítek nelze zapsat do souboru %s"},
        {IDS_STITEK_OBRAZEK, "Obrázek štítku nelze zkopírovat do souboru %s"},
    });
    // Without this flag a second call would refill the static Xpm objects in Obrazky and leave the
    // pointers registered earlier dangling.
    static bool stranky = false;
    if (stranky)
        return;
    stranky = true;
    Identifikace();
    Charakteristika();
    Konstrukce();
    EnerNarocnost();
    DalsiUdaje();
    Stitek();
    Obrazky();
}
