// The program's resources: string table, menu, toolbar, accelerators and the
// templates of the dialogs of the application, the results and the view.
#include "heatloss/core/app.h"
#include "heatloss/core/obrazky.h"
#include "heatloss/core/resource.h"

namespace {

void RegistrujRetezce()
{
    AfxRegisterStrings({
        {IDR_MAINFRAME, "Hyko\n\nHyko\nData pro Hyko(*.hko)\n.hko\nHyko.Document\nHyko Document"},
        {AFX_IDS_IDLEMESSAGE, "Ready"},
        {IDS_PROBLEM_SOUBOR, "Problémy při práci se souborem %s"},
        {IDS_CHYBA, "Hyko - chyba"},
        {IDS_PROBLEM_TABULKA, "Problémy při práci v tabulce %s"},
        {IDS_UPOZORNENI, "Hyko - upozornění"},
        {IDS_DOTAZ, "Hyko - dotaz"},
        // Prompts of the framework's commands on the toolbar.
        {ID_FILE_NEW, "Create a new document\nNew"},
        {ID_FILE_OPEN, "Open an existing document\nOpen"},
        {ID_FILE_SAVE, "Save the active document\nSave"},
        {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
        {ID_FILE_PRINT, "Print the active document\nPrint"},
        {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
        {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
        {ID_FILE_PAGE_SETUP, "Change the margins and the kind of report\nPage Setup"},
        {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit the application\nExit"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
        {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
        {ID_EDIT_UNDO, "Undo the last action\nUndo"},
        {ID_HELP, "Display help\nHelp"},
        // The program's own commands.
        {ID_VSTUPNIDATA, "Input Project Data\nInput Data"},
        {ID_ZAKLADNIUDAJE, "Main Project Data\nMain Data"},
        {ID_VYPOCET, "Run calculation and display the results\nCalculation"},
        {ID_TAB_OTVORY_U, "parameters of openings\nOpening Parameters"},
        {ID_TAB_STENY, "parameters of wall\nWall Parameters"},
        {ID_TAB_SPARY, "parameters of openings\nOpening Parameters"},
        {ID_TAB_OTVORY, "parameters of openings\nOpening Parameters"},
        {ID_VOLBACAD, "Run AutoCAD and necessary modules\nAutoCAD Initialization"},
        {ID_ZMENENEPODMINKY, "Inserting modified conditions\nInserting modified conditions"},
        {ID_NAVRHTELES, "Run calculation of heaters as to specification\nRun Heater Calculation"},
        {ID_TLAKOVEPOMERY, "Run calculation of pressure loss on Mirto elements\nCalculation for Mirto"},
        {ID_NAVRHPODLAHOVKY, "Run calculation for floor heating design\nFloor Heating Design"},
        {ID_TAB_PODLAHOVKA, "Parametrs of floor heating\nParametrs of floor heating"},
        {ID_ENERGETICKYSTITEK, "Energetický štítek budovy\nEnergetický štítek budovy"},
    });
}

void RegistrujNabidku()
{
    AfxRegisterMenu(MenuTemplate(IDR_MAINFRAME)
                        .Popup("&File")
                        .Item("&New\tCtrl+N", ID_FILE_NEW)
                        .Item("&Open...\tCtrl+O", ID_FILE_OPEN)
                        .Item("&Save\tCtrl+S", ID_FILE_SAVE)
                        .Item("Save &As...", ID_FILE_SAVE_AS)
                        .Separator()
                        .Item("&Print...\tCtrl+P", ID_FILE_PRINT)
                        .Item("&Preview", ID_FILE_PRINT_PREVIEW)
                        .Item("&Print setup...", ID_FILE_PRINT_SETUP)
                        .Item("&Page setup...", ID_FILE_PAGE_SETUP)
                        .Separator()
                        .Item("Last modified", ID_FILE_MRU_FILE1)
                        .Separator()
                        .Item("E&xit", ID_APP_EXIT)
                        .End()
                        .Popup("E&dit")
                        .Item("&Undo\tCtrl+Z", ID_EDIT_UNDO)
                        .Item("Cu&t\tCtrl+X", ID_EDIT_CUT)
                        .Item("&Copy\tCtrl+C", ID_EDIT_COPY)
                        .Item("&Paste\tCtrl+V", ID_EDIT_PASTE)
                        .End()
                        .Popup("&Data")
                        .Item("&Basic data about the building", ID_ZAKLADNIUDAJE)
                        .Item("&Rooms - Walls - Openings", ID_VSTUPNIDATA)
                        .Item("&Calculation, results", ID_VYPOCET)
                        .Item("-------------------------------------------------", ID_VSTUPNIDATA)
                        .Item("Overall heat transmission coefficient of &walls", ID_TAB_STENY)
                        .Item("Overall heat transmission coefficient of &openings", ID_TAB_OTVORY_U)
                        .Item("Air permeability coefficient of &joints", ID_TAB_SPARY)
                        .Item("T&ypes of openings", ID_TAB_OTVORY)
                        .Separator()
                        .Item("Design of &heaters", ID_NAVRHTELES)
                        .Item("Evaluation of system pre&ssure conditions", ID_TLAKOVEPOMERY)
                        .Item("Design of &floor heating", ID_NAVRHPODLAHOVKY)
                        .End()
                        .Popup("&View")
                        .Item("Main &tools", ID_VIEW_TOOLBAR)
                        .Item("&Status bar", ID_VIEW_STATUS_BAR)
                        .End()
                        .Popup("&Help")
                        .Item("&Help\tF1", ID_HELP)
                        .Separator()
                        .Item("&About application", ID_APP_ABOUT)
                        .End());
}

void RegistrujKlavesy()
{
    AfxRegisterAccelerators(IDR_MAINFRAME, {
                                               {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
                                               {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                                               {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
                                               {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
                                               {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
                                               {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
                                               {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
                                               {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
                                               {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
                                               {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
                                               {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
                                               {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
                                               {FVIRTKEY, VK_F1, ID_HELP},
                                               {FVIRTKEY, VK_F6, ID_NEXT_PANE},
                                               {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
                                           });
}

void RegistrujNastroje()
{
    AfxRegisterToolBar(IDR_MAINFRAME, 18, 16,
                       {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                        ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT, ID_SEPARATOR, ID_VOLBACAD, ID_SEPARATOR,
                        ID_ZAKLADNIUDAJE, ID_VSTUPNIDATA, ID_SEPARATOR, ID_TAB_STENY, ID_TAB_OTVORY_U, ID_TAB_SPARY,
                        ID_TAB_OTVORY, ID_TAB_TE, ID_SEPARATOR, ID_VYPOCET, ID_SEPARATOR, ID_ZMENENEPODMINKY,
                        ID_SEPARATOR, ID_NAVRHTELES, ID_TLAKOVEPOMERY, ID_SEPARATOR, ID_NAVRHPODLAHOVKY,
                        ID_TAB_PODLAHOVKA, ID_SEPARATOR, ID_ENERGETICKYSTITEK});
}

void RegistrujDialogy()
{
    AfxRegisterDialog(DialogTemplate(IDD_ABOUTBOX, "About Application Hyko")
                          .Picture(-1, IDR_MAINFRAME, SS_ICON)
                          .Text("", IDC_ABOUT_VERZE)
                          .Same()
                          .Width(44)
                          .Height(4)
                          .Text("", IDC_ABOUT_FIRMA)
                          .Width(44)
                          .DefButton(IDOK, "OK"));

    AfxRegisterDialog(DialogTemplate(IDD_VYSLEDKY, "Hyko - Results", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)
                          .Text("Project:")
                          .Text("", IDC_NAZEV_PROJEKTU, SS_LEFT | SS_SUNKEN)
                          .Same()
                          .Width(40)
                          .Text("Building:")
                          .Same()
                          .Text("", IDC_NAZEV_BUDOVY, SS_LEFT | SS_SUNKEN)
                          .Same()
                          .Width(40)
                          .ListView(IDC_SEZNAM_VYSLEDKU, LVS_REPORT | LVS_SINGLESEL | WS_BORDER)
                          .Width(150)
                          .Height(16)
                          .Stretch()
                          .Text("Total volume [m3]")
                          .Text("", IDC_CELKOVY_OBJEM, SS_RIGHT | SS_SUNKEN)
                          .Same()
                          .Width(12)
                          .Text("Total loss [W]")
                          .Same()
                          .Text("", IDC_CELKOVA_ZTRATA, SS_RIGHT | SS_SUNKEN)
                          .Same()
                          .Width(12)
                          .Text("W/m3")
                          .Same()
                          .Text("", IDC_ZTRATA_NA_OBJEM, SS_RIGHT | SS_SUNKEN)
                          .Same()
                          .Width(10)
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));

    AfxRegisterDialog(DialogTemplate(IDD_JAKPOKRACOVAT, "Hyko - How to Go On")
                          .Text(" My records say that some ro-\n oms have the installation of heaters already determined.")
                          .Height(2)
                          .Group(" Options ")
                          .Radio(IDC_PREPSAT_VSE, "Overwrite &all", BS_AUTORADIOBUTTON | WS_GROUP)
                          .Radio(IDC_PRIPSAT_NOVE, "Overwrite only &modifications of data on rooms\nnot provided with heaters")
                          .Radio(IDC_BEZ_ZMEN, " Without changes (no save)")
                          .EndGroup()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));

    AfxRegisterDialog(DialogTemplate(IDD_NASTAVENISTRANKY, "Hyko - Page Setup")
                          .Text("&Top margin indent")
                          .Combo(IDC_OKRAJ_HORNI, CBS_DROPDOWN | WS_VSCROLL)
                          .Same()
                          .Width(6)
                          .Text("L&eft-hand margin indent")
                          .Combo(IDC_OKRAJ_LEVY, CBS_DROPDOWN | WS_VSCROLL)
                          .Same()
                          .Width(6)
                          .Text("R&ight-hand margin indent")
                          .Combo(IDC_OKRAJ_PRAVY, CBS_DROPDOWN | WS_VSCROLL)
                          .Same()
                          .Width(6)
                          .Text("B&ottom margin indent")
                          .Combo(IDC_OKRAJ_DOLNI, CBS_DROPDOWN | WS_VSCROLL)
                          .Same()
                          .Width(6)
                          .Text("in millimetres")
                          .Group("Print setup")
                          .Radio(IDC_TISK_VYSLEDKU, "Print results", BS_AUTORADIOBUTTON | WS_GROUP)
                          .Radio(IDC_TISK_VSTUPU, "Print input data")
                          .EndGroup()
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));
}

}  // namespace

void RegistrujZdrojeHyko()
{
    RegistrujRetezce();
    RegistrujNabidku();
    RegistrujKlavesy();
    RegistrujNastroje();
    RegistrujObrazkyHyko();
    RegistrujDialogy();
}
