// The dialog templates of the input dialogs, in their controls' order.
#include "heatloss/core/input/input_dialogs.h"
#include "heatloss/core/input/resource_input.h"

namespace {

const DWORD RO = ES_READONLY | ES_AUTOHSCROLL;
const DWORD RADIO_PRVNI = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;

// A field that only shows a value takes no stop of the Tab key, so that the
// focus a dialog opens with, and each Tab, lands where typing goes.
void Registruj(DialogTemplate dialog)
{
    for (DialogItem& polozka : dialog.items)
        if (polozka.className.CompareNoCase("EDIT") == 0 && (polozka.style & ES_READONLY))
            polozka.style &= ~WS_TABSTOP;
    AfxRegisterDialog(dialog);
}

void ZakladniUdaje()
{
    Registruj(DialogTemplate(IDD_ZAKLADNI_UDAJE, "Hyko - Main Data")
                          .Text("&Project name").Edit(IDC_ZU_PROJEKT1, RO).Same().Width(40)
                          .Text("").Edit(IDC_ZU_PROJEKT2).Same().Width(40)
                          .Text("Building name").Edit(IDC_ZU_BUDOVA1, RO).Same().Width(40)
                          .Text("").Edit(IDC_ZU_BUDOVA2).Same().Width(40)
                          .Text("&Prepared by").Edit(IDC_ZU_VYPRACOVAL).Same()
                          .Text("&Date").DateTime(IDC_ZU_DATUM).Same()
                          .Text("&Job order no.").Edit(IDC_ZU_ZAKAZKA).Same()
                          .Text("&Reg.no").Edit(IDC_ZU_EVIDENCNI).Same()
                          .Text("&Note").Edit(IDC_ZU_POZNAMKA).Same()
                          .Text("Outdoor temperature Te [°C], altitude [m]")
                          .Edit(IDC_ZU_TE, RO | ES_RIGHT).Same()
                          .Edit(IDC_ZU_VYSKA, RO | ES_RIGHT).Same()
                          .Button(IDC_ZU_URCIT_TE, "Specify T&e").Same()
                          .Text("Temperature zone,      wind intensity")
                          .Edit(IDC_ZU_LOKALITA, RO).Same().Width(30)
                          .Edit(IDC_ZU_VETRNOST, RO | ES_RIGHT).Same()
                          .Text("Characteristic building number B [Pa^0.67]")
                          .Edit(IDC_ZU_B, RO | ES_CENTER).Same()
                          .Button(IDC_ZU_URCIT_B, "Specify &B").Same()
                          .Text("Allowance for speeding-up the heat-up process p2 [-]")
                          .Edit(IDC_ZU_P2, RO | ES_CENTER).Same()
                          .Button(IDC_ZU_URCIT_P2, "Specify &p2").Same()
                          .Text("Type of building").Edit(IDC_ZU_DRUH, RO).Same()
                          .Button(IDC_ZU_URCIT_DRUH, "Specify &type").Same()
                          .DefButton(IDOK, "&OK")
                          .Button(IDCANCEL, "&Storno").Hidden());
}

void CharCisloB()
{
    Registruj(DialogTemplate(IDD_CHAR_CISLO_B, "Hyko - Characteristic Building Number B")
                          .Edit(IDC_B_HODNOTA, RO | ES_CENTER).Width(30)
                          .Group("Druh budovy")
                          .Radio(IDC_B_RADOVA, "terraced building", RADIO_PRVNI)
                          .Radio(IDC_B_SAMOSTATNA, "detached building")
                          .EndGroup()
                          .Group("Normal landscape")
                          .Radio(IDC_B_NORMALNI_CHRANENA, "protected", RADIO_PRVNI)
                          .Text("wind velocity 4 m/s").Same()
                          .Radio(IDC_B_NORMALNI_NECHRANENA, "unprotected")
                          .Text("wind velocity 6 m/s").Same()
                          .Radio(IDC_B_NORMALNI_NEPRIZNIVA, "adverse")
                          .Text("wind velocity 8 m/s").Same()
                          .EndGroup()
                          .Group("Landscape\nwith intensive winds").Same()
                          .Radio(IDC_B_VETRNA_CHRANENA, "protected", RADIO_PRVNI)
                          .Text("wind velocity 6 m/s").Same()
                          .Radio(IDC_B_VETRNA_NECHRANENA, "unprotected")
                          .Text("wind velocity 8 m/s").Same()
                          .Radio(IDC_B_VETRNA_NEPRIZNIVA, "adverse")
                          .Text("wind velocity 10 m/s").Same()
                          .EndGroup()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno").Hidden());
}

void PrirazkaP2()
{
    Registruj(DialogTemplate(IDD_PRIRAZKA_P2, "Hyko - Allowance for Heat-Up p2 [-]")
                          .Edit(IDC_P2_HODNOTA, RO | ES_CENTER)
                          .Radio(IDC_P2_NEPRERUSOVANY, "continuous", RADIO_PRVNI)
                          .Text("24 h/day").Same()
                          .Radio(IDC_P2_VICE_16, "discontinuous")
                          .Text("more than 16 h/day").Same()
                          .Radio(IDC_P2_MENE_16, "discontinuous")
                          .Text("less than 16 h/day").Same()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno").Hidden());
}

void DruhBudovy()
{
    Registruj(DialogTemplate(IDD_DRUH_BUDOVY, "Hyko - Building Type")
                          .Radio(IDC_DB_OBYTNA, "Residential building", RADIO_PRVNI)
                          .Radio(IDC_DB_ADMINISTRATIVNI, "Administrative building")
                          .Radio(IDC_DB_SKOLSKA, "School building")
                          .Radio(IDC_DB_ZDRAVOTNICKA, "Health centre")
                          .Radio(IDC_DB_OBCHODNI, "Commercial building")
                          .Radio(IDC_DB_HOTELY, "Hotels and restaurants")
                          .Radio(IDC_DB_KOLEJE, "Dormitories and lodging houses")
                          .Radio(IDC_DB_DIVADLA, "Theatres, cinemas, ...")
                          .Radio(IDC_DB_SPORTOVNI, "Sports buildings")
                          .Radio(IDC_DB_NADRAZI, "Railway stations, airports")
                          .Radio(IDC_DB_ZEMEDELSKE, "Farm buildings")
                          .Radio(IDC_DB_PRUMYSLOVE, "Industrial buildings")
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno").Hidden());
}

void VenkovniTeplota()
{
    Registruj(DialogTemplate(IDD_VENKOVNI_TEPLOTA, "Hyko - Design Value Outdoor Temperature")
                          .Text("Location").Combo(IDC_VT_LOKALITA).Same().Width(30)
                          .Text("Altitude [m]").Edit(IDC_VT_VYSKA, RO).Same()
                          .Text("Design value outdoor temperature  Te [°C]").Edit(IDC_VT_TE, RO).Same()
                          .Text("Landscape with intensive winds [yes/no]").Edit(IDC_VT_VETRNOST, RO).Same()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno").Hidden());
}

void Mistnost()
{
    Registruj(DialogTemplate(IDD_MISTNOST, "Hyko - Room")
                          .Edit(IDC_M_INDEX, RO).Disabled()
                          .Text("Room number").Edit(IDC_M_CISLO, ES_CENTER | ES_AUTOHSCROLL).Same()
                          .Button(IDC_M_CAD_CISLO, "CAD").Same()
                          .Text("Name").Edit(IDC_M_NAZEV).Same()
                          .Text("Length [mm]").Edit(IDC_M_DELKA, ES_RIGHT | ES_AUTOHSCROLL).Same()
                          .Button(IDC_M_CAD_DELKA, "CAD").Same()
                          .Text("Width [mm]").Edit(IDC_M_SIRKA, ES_RIGHT | ES_AUTOHSCROLL).Same()
                          .Button(IDC_M_CAD_SIRKA, "CAD").Same()
                          .Text("Height [mm]").Edit(IDC_M_VYSKA, ES_RIGHT | ES_AUTOHSCROLL).Same()
                          .Button(IDC_M_CAD_VYSKA, "CAD").Same()
                          .Text("Temperature Ti [°C]").Edit(IDC_M_TI, ES_RIGHT | ES_AUTOHSCROLL).Same()
                          .Button(IDC_M_VYBER_TI, "Ti").Same()
                          .Text("Number of doors [-]").Edit(IDC_M_DVERE, ES_RIGHT | ES_AUTOHSCROLL).Same()
                          .Button(IDC_M_CAD_DVERE, "CAD").Same()
                          .Text("Air exchange rate [m3/h]").Edit(IDC_M_VYMENA, ES_RIGHT | ES_AUTOHSCROLL).Same()
                          .Text("Cardinal point [-]").Combo(IDC_M_STRANA).Same()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));
}

void VnitrniTeplota()
{
    Registruj(DialogTemplate(IDD_VNITRNI_TEPLOTA, "Hyko - Design Value Indoor Temperature")
                          .Text("Room type   ").Combo(IDC_VNT_DRUH).Same().Width(30)
                          .Text("Design value of indoor\n     temperature Ti   [°C]    ").Edit(IDC_VNT_TI, RO).Same()
                          .Text("Relative humidity of\nair  [%] ").Edit(IDC_VNT_VLHKOST, RO).Same()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));
}

void Stena()
{
    Registruj(DialogTemplate(IDD_STENA, "Hyko - Wall")
                          .Edit(IDC_S_CISLO, RO)
                          .Text("Cooled\nwall").Combo(IDC_S_DRUH, CBS_DROPDOWN | WS_VSCROLL).Same().Width(25)
                          .Text("Width [mm]").Edit(IDC_S_SIRKA).Same()
                          .Button(IDC_S_CAD_SIRKA, "CAD").Same()
                          .Text("Height/Length [mm]").Edit(IDC_S_VYSKA).Same()
                          .Button(IDC_S_CAD_VYSKA, "CAD").Same()
                          .Text("k value of wall [W.m-2.K-1]").Edit(IDC_S_U).Same()
                          .Button(IDC_S_VYBER_U, "Select k").Same()
                          .Group("Temperature difference [°C]")
                          .Radio(IDC_S_VNEJSI, "External wall", RADIO_PRVNI)
                          .Edit(IDC_S_ROZDIL_VNEJSI, RO).Same()
                          .Radio(IDC_S_VNITRNI, "Interior wall ")
                          .Edit(IDC_S_ROZDIL_VNITRNI, RO).Same()
                          .Text("Temperature in adjacent room").Edit(IDC_S_SOUSEDNI).Same()
                          .Button(IDC_S_VYBER_TEPLOTY, "Select temperature").Same()
                          .EndGroup()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));
}

void SoucinitelSteny()
{
    Registruj(DialogTemplate(IDD_SOUCINITEL_STENY, "Hyko - Overall Heat Transmission Coefficient")
                          .Text("Type of structure").Combo(IDC_SS_KONSTRUKCE).Same().Width(30)
                          .Text("Thickness    [mm]").Edit(IDC_SS_TLOUSTKA, RO).Same()
                          .Text("Volume weight      [kg/m3]     ").Edit(IDC_SS_HMOTNOST, RO).Same()
                          .Text("Overall heat transmission coefficient\n[W/m2/K]").Edit(IDC_SS_U, RO).Same()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno").Hidden());
}

void TeplotaSousedni()
{
    // The groups stand in pairs: one above another they would be taller than a small screen.
    Registruj(DialogTemplate(IDD_TEPLOTA_SOUSEDNI, "Hyko - Temperature in Adjacent Unheated Rooms")
                          .Text("Design value for regional temperature").Edit(IDC_TS_TE, RO).Same()
                          .Group("Roof spaces (lofts)")
                          .Radio(IDC_TS_NEPROPUSTNA, "nonimpermeable roof covering", RADIO_PRVNI)
                          .Radio(IDC_TS_BEZ_IZOLACE, "impermeable roof covering without thermal insulation")
                          .Radio(IDC_TS_S_IZOLACI, "impermeable roof covering with thermal insulation")
                          .EndGroup()
                          .Group("Air gap on venti-\nlated  cold roofs").Same()
                          .Radio(IDC_TS_VZDUCHOVA_MEZERA, "")
                          .EndGroup()
                          .Group("Adjacent room")
                          .Radio(IDC_TS_VYTAPENE, "mostly with heated rooms")
                          .EndGroup()
                          .Group("Room partly adjacent\nto heated rooms and partly to outdoor area").Same()
                          .Radio(IDC_TS_BEZ_DVERI, "without outer door")
                          .Radio(IDC_TS_S_DVERMI, "with outer door")
                          .EndGroup()
                          .Group("Cellars and other unheated rooms in basement level")
                          .Radio(IDC_TS_ZAPUSTENE, "completely buried under ground")
                          .Radio(IDC_TS_VETRANE, "partly buried under ground (ventilated)")
                          .Radio(IDC_TS_NEVETRANE, "partly buried under ground (non-ventilated)")
                          .EndGroup()
                          .Group("Rarely heated rooms").Same()
                          .Radio(IDC_TS_TATAZ_BUDOVA, "in the same building")
                          .Radio(IDC_TS_SOUSEDNI_BUDOVA, "in neighbouring building")
                          .EndGroup()
                          .Group("Boiler rooms, calorifier rooms, plantrooms")
                          .Radio(IDC_TS_KOTELNY, "")
                          .EndGroup()
                          .Text("Selected temperature").Edit(IDC_TS_VYBRANA).Same()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno").Hidden());
}

void Otvor()
{
    Registruj(DialogTemplate(IDD_OTVOR, "Hyko - Opening")
                          .Edit(IDC_O_CISLO, RO).Disabled()
                          .Text("Cooling opening").Combo(IDC_O_DRUH, CBS_DROPDOWN | WS_VSCROLL).Same().Width(25)
                          .Text("Width [mm]").Edit(IDC_O_SIRKA).Same()
                          .Button(IDC_O_CAD_SIRKA, "CAD").Same()
                          .Text("Height [mm]").Edit(IDC_O_VYSKA).Same()
                          .Button(IDC_O_CAD_VYSKA, "CAD").Same()
                          .Text("k value of window [W.m-2.K-1]").Edit(IDC_O_U).Same()
                          .Button(IDC_O_VYBER_U, "Select k").Same()
                          .Text("i value of window [m2.s-1.Pa0.67]").Edit(IDC_O_I).Same()
                          .Button(IDC_O_VYBER_I, "Select i").Same()
                          .Text("Joint length [mm]").Edit(IDC_O_SPARY).Same()
                          .Text("Number of windows [-]").Edit(IDC_O_POCET).Same()
                          .Button(IDC_O_CAD_POCET, "CAD").Same()
                          .Button(IDC_O_VYBER_OTVORU, "Select opening")
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));
}

void TabulkovyVyber(UINT idd, LPCTSTR titulek, int idSeznamu, std::initializer_list<std::pair<int, LPCTSTR>> pole)
{
    DialogTemplate t(idd, titulek);
    t.Text("Type of opening").Combo(idSeznamu).Same().Width(30);
    for (const auto& [id, popis] : pole)
        t.Text(popis).Edit(id, RO).Same();
    t.DefButton(IDOK, "OK").Button(IDCANCEL, "Storno").Hidden();
    Registruj(t);
}

void PocetOtvoru()
{
    Registruj(DialogTemplate(IDD_POCET_OTVORU, "Hyko - Number of Openings")
                          .Text("Number of openings").Combo(IDC_PO_POCET).Same()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno").Hidden());
}

void VstupniData()
{
    const DWORD seznam = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP;
    Registruj(DialogTemplate(IDD_VSTUPNI_DATA, "Hyko - Data")
                          .Text("Rooms")
                          .ListView(IDC_VD_MISTNOSTI, seznam).Height(8).Width(90).Stretch()
                          .Text("Walls")
                          .ListView(IDC_VD_STENY, seznam).Height(6).Width(90).Stretch()
                          .Text("Openings")
                          .ListView(IDC_VD_OTVORY, seznam).Height(6).Width(90).Stretch()
                          .Text("Current number:          Room:").Edit(IDC_VD_CISLO_MISTNOSTI, RO).Same()
                          .Text("Wall:").Same().Edit(IDC_VD_CISLO_STENY, RO).Same()
                          .Text("Opening:").Same().Edit(IDC_VD_CISLO_OTVORU, RO).Same()
                          .Button(IDC_VD_NOVY, "&New")
                          .Button(IDC_VD_ODEBER, "Remove").Same().Disabled()
                          .DefButton(IDOK, "&OK")
                          .Button(IDCANCEL, "&Storno").Hidden());
}

}  // namespace

void RegistrujVstupniDialogy()
{
    ZakladniUdaje();
    CharCisloB();
    PrirazkaP2();
    DruhBudovy();
    VenkovniTeplota();
    Mistnost();
    VnitrniTeplota();
    Stena();
    SoucinitelSteny();
    TeplotaSousedni();
    Otvor();
    TabulkovyVyber(IDD_SOUCINITEL_OTVORU, "Hyko - Overall Heat Transmission Coefficient", IDC_SO_DRUH,
                   {{IDC_SO_U, "Overall heat transmission coefficient\n[W/m2/K]"}});
    TabulkovyVyber(IDD_SOUCINITEL_SPAR, "Hyko - Air Permeability Coefficient of Joints", IDC_SP_DRUH,
                   {{IDC_SP_I, "Air permeability coefficient  [m2/s1 . Pa^0.67]"}});
    TabulkovyVyber(IDD_VYBER_OTVORU, "Hyko - Selection of Opening from Database", IDC_VO_DRUH,
                   {{IDC_VO_SIRKA, "Width of opening  [mm]"},
                    {IDC_VO_VYSKA, "Height of opening [mm]"},
                    {IDC_VO_U, "k value of opening [W.m-2.K-1]"},
                    {IDC_VO_I, "i value of opening [m2.s-1.Pa0.67]"},
                    {IDC_VO_SPARY, "Joint length [mm] "}});
    PocetOtvoru();
    VstupniData();
}
