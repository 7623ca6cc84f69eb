// The program's resources: strings, menu, accelerators, toolbar, the images of
// the tree and the splash, and the templates of the dialogs.
#include <string>
#include <vector>

#include "projects/app.h"
#include "projects/dialogs.h"
#include "projects/resource.h"

namespace {

// Command texts have two parts split by a newline: the longer one is the prompt for the status
// bar, the shorter one the toolbar tooltip. A text without a newline has no tooltip part. The ids
// are those of the menu and toolbar commands, so a new button needs an entry here to get its
// hints.
void RegistrujRetezce()
{
    // The IDR_MAINFRAME text is the framework's document string of seven fields separated by
    // newlines. Empty fields count too: removing one of the doubled newlines would shift the later
    // fields, such as the registered type name, into the wrong place.
    AfxRegisterStrings({
        {IDR_MAINFRAME, "DomitekMirto\n\nDomitekMirto\n\n\nDomitekMirto.Document\nDomitekMirto Document"},
        {AFX_IDS_IDLEMESSAGE, "DomitekMirto - AutoCAD 2000,2000i,2002,2004,2005,2006, IntelliCAD BricsCad V5,V6,V7"},
        {ID_INDICATOR_VYROBCE, "Výrobce"},
        {ID_NOVA_AKCE, "Nová projekční akce (zakázka)\nNová akce (zakázka)"},
        {ID_NOVY_PROJEKT, "Nový projekt, část akce\nNový projekt"},
        {ID_NOVY_VYKRES, "Nový výkres projektu\nNový výkres"},
        {ID_NOVA_ZPRAVA, "Nová textová zpráva projektu\nNová zpráva"},
        {ID_NOVY_ROZPOCET, "Nový rozpočet projektu\nNový rozpočet"},
        {ID_UPRAVIT, "Úprava vlastností vybraného objektu\nUpravit"},
        {ID_OTEVRIT, "Otevření vybraného dokumentu\nOtevřít"},
        {ID_NASTAVENI_SYSTEMU, "Nastavení složek a programů systému\nNastavení systému"},
        {ID_FILE_NEW, "Nový objekt podle výběru\nNový"},
        {ID_FILE_OPEN, "Úprava vlastností vybraného objektu\nUpravit"},
        {ID_FILE_SAVE, "Uložení\nUložit"},
        {ID_EDIT_CUT, "Vyjmutí objektu do schránky\nVyjmout"},
        {ID_EDIT_COPY, "Kopie objektu do schránky\nKopírovat"},
        {ID_EDIT_PASTE, "Vložení objektu ze schránky\nVložit"},
        {ID_HELP, "Nápověda\nNápověda"},
        {ID_APP_ABOUT, "Informace o programu\nO aplikaci"},
        {ID_APP_EXIT, "Ukončení programu\nKonec"},
    });
}

// Popup opens a level and End closes the innermost open one, so the calls must stay paired: the
// first End closes the submenu of new objects and the next items fall back into the project menu.
// The text after a tab only displays a shortcut; the key itself works through the table in
// RegistrujKlavesy, and both must be changed together.
void RegistrujNabidku()
{
    AfxRegisterMenu(MenuTemplate(IDR_MAINFRAME)
                        .Popup("&Projekt")
                        .Popup("&Nový objekt")
                        .Item("&Akce, zakázka", ID_NOVA_AKCE)
                        .Item("&Projekt, část akce", ID_NOVY_PROJEKT)
                        .Item("&Textová zpráva", ID_NOVA_ZPRAVA)
                        .Item("&Rozpočet", ID_NOVY_ROZPOCET)
                        .Item("&Výkres", ID_NOVY_VYKRES)
                        .End()
                        .Item("&Upravit", ID_UPRAVIT)
                        .Item("&Otevřít", ID_OTEVRIT)
                        .Item("&Archivovat", ID_ARCHIVOVAT)
                        .Item("&Import akce", ID_IMPORT_AKCE)
                        .Separator()
                        .Item("&Konec", ID_APP_EXIT)
                        .End()
                        .Popup("Úpr&avy")
                        .Item("&Vyjmout\tCtrl+X", ID_EDIT_CUT)
                        .Item("&Kopírovat\tCtrl+C", ID_EDIT_COPY)
                        .Item("V&ložit\tCtrl+V", ID_EDIT_PASTE)
                        .End()
                        .Popup("&Zobrazit")
                        .Item("&Nástrojový panel", ID_VIEW_TOOLBAR)
                        .Item("&Stavový řádek", ID_VIEW_STATUS_BAR)
                        .End()
                        .Popup("&Nástroje")
                        .Item("&Databáze", ID_DATABAZE)
                        .Item("&Nastavení systému", ID_NASTAVENI_SYSTEMU)
                        .End()
                        .Popup("Nápo&věda")
                        .Item("&Nápověda\tF1", ID_HELP)
                        .Item("&O aplikaci", ID_APP_ABOUT)
                        .End());
}

void RegistrujKlavesy()
{
    // With FVIRTKEY the letters are virtual key codes, so they must be capitals and match the key
    // whatever the Caps Lock state. Copy, cut, paste and undo each have two combinations, the
    // second being the older Windows one, such as Ctrl+Insert for copy. Undo and print have keys
    // here but no item in the menu above.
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
                                               {FVIRTKEY | FSHIFT, VK_F1, ID_CONTEXT_HELP},
                                               {FVIRTKEY, VK_F6, ID_NEXT_PANE},
                                               {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
                                           });
    // The ids stand for button pictures of 16 by 15 pixels from left to right; of the nine entries
    // two are separators, which leaves seven buttons. The frame loads the bar by the same
    // IDR_MAINFRAME, so it must be registered before the frame is created.
    AfxRegisterToolBar(IDR_MAINFRAME, 16, 15,
                       {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                        ID_SEPARATOR, ID_HELP});
}

// A 16x16 picture of one kind of tree item: a folder, a sheet or a table in
// the item's colour; 'X' marks a file that does not exist.
struct Obrazek {
    char tvar;  // 'F' folder, 'S' sheet, 'T' table, 'K' root, 'X' missing
    // An XPM colour such as "#F0C040", used for the inside of the shape.
    const char* barva;
};

// Returns the picture as XPM text: one header line, four colour lines and sixteen rows, 21 strings
// in all. Each pixel is first tested against the shape of its kind; vypln says that it belongs to
// the shape and obrys that it lies on a dark line. Every case derives obrys from vypln, so no line
// is drawn outside the shape.
std::vector<std::string> KresliObrazek(const Obrazek& o)
{
    std::vector<std::string> xpm;
    // Width, height, number of colours and characters per pixel. The third number must equal the
    // count of colour lines below, or rows would be read as colours.
    xpm.push_back("16 16 4 1");
    xpm.push_back(". c #FF00FF");
    xpm.push_back("# c #404040");
    xpm.push_back(std::string("o c ") + o.barva);
    xpm.push_back("r c #C00000");
    for (int y = 0; y < 16; ++y) {
        std::string radek(16, '.');
        for (int x = 0; x < 16; ++x) {
            bool obrys = false, vypln = false;
            switch (o.tvar) {
            case 'F':
                // The body covers rows 4 to 13 and the tab sits above it in row 3, columns 1 to 6.
                // The top edge in row 4 is drawn only right of the tab, so the tab opens into the
                // body: at row 4, column 3 is filled and column 8 is a line.
                vypln = y >= 4 && y <= 13 && x >= 1 && x <= 14;
                vypln = vypln || (y == 3 && x >= 1 && x <= 6);
                obrys = vypln && (y == 3 || y == 13 || x == 1 || x == 14 || (y == 4 && x > 6));
                break;
            case 'S':
            case 'X':
                // A sheet 10 wide and 14 high. Besides the border, rows 3, 6, 9 and 12 get short
                // lines in columns 5 to 10, like text with margins.
                vypln = x >= 3 && x <= 12 && y >= 1 && y <= 14;
                obrys = vypln && (x == 3 || x == 12 || y == 1 || y == 14 || (y % 3 == 0 && x >= 5 && x <= 10));
                break;
            case 'T':
                // The grid lines fall on rows 4, 7, 10 and 13, the last being the bottom edge as
                // well; column 6 divides the table in two.
                vypln = x >= 1 && x <= 14 && y >= 2 && y <= 13;
                obrys = vypln && (x == 1 || x == 14 || y == 2 || y == 13 || y % 3 == 1 || x == 6);
                break;
            default:
                // A disc around 7.5, the middle of pixels 0 to 15, with radius 7 and a ring one
                // pixel wide. In column 7, row 0 gives 56.5 and stays outside, row 1 gives 42.5
                // and is ring, row 2 gives 30.5 and is filled. An unknown letter is drawn this way
                // too.
                vypln = (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) <= 49;
                obrys = vypln && (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) > 36;
                break;
            }
            if (vypln)
                radek[size_t(x)] = obrys ? '#' : 'o';
            // Drawn after the sheet so that the cross covers its text lines. Both diagonals run
            // through columns 4 to 11, inside the border at columns 3 and 12, which stays whole.
            if (o.tvar == 'X' && (x == y || x == 15 - y) && x >= 4 && x <= 11)
                radek[size_t(x)] = 'r';
        }
        xpm.push_back(radek);
    }
    return xpm;
}

// Builds the pictures at run time and registers them as arrays of pointers to XPM lines. Those
// pointers lead into the strings of the static vectors, which therefore live as long as the
// program; with local vectors they would dangle once this function returned.
void RegistrujObrazky()
{
    // The 23 images of the tree in the order of the image list.
    static const Obrazek obrazky[23] = {
        {'F', "#F0C040"}, {'F', "#6090E0"}, {'S', "#FFFFFF"}, {'S', "#E0E0E0"}, {'K', "#40A040"}, {'S', "#D0D0FF"},
        {'X', "#D0D0D0"}, {'S', "#A0C0FF"}, {'T', "#A0E0E0"}, {'S', "#A0E0A0"}, {'S', "#F0F0A0"}, {'S', "#F0D0A0"},
        {'T', "#E0A060"}, {'T', "#C080E0"}, {'S', "#FFE0E0"}, {'S', "#E0FFE0"}, {'S', "#E0E0FF"}, {'S', "#FFFFE0"},
        {'S', "#FFE0FF"}, {'S', "#E0FFFF"}, {'S', "#F0F0F0"}, {'T', "#F08080"}, {'T', "#80C0C0"},
    };
    // A second number for each picture, matched to obrazky by index. Adding or moving a picture
    // means changing both tables and the size 23 in the declarations and the loop.
    static const UINT cisla[23] = {138, 137, 136, 140, 141, 142, 145, 146, 147, 148, 153, 154,
                                   155, 156, 157, 158, 159, 163, 164, 165, 166, 168, 169};
    static std::vector<std::string> data[23];
    static std::vector<const char*> ukazatele[23];
    for (int i = 0; i < 23; ++i) {
        // All rows are complete before their addresses are taken: short strings keep their text
        // inside the object, so a vector growing later would move it and invalidate the pointers.
        // The pointer list is cleared so that a repeated call does not append to the old one.
        data[i] = KresliObrazek(obrazky[i]);
        ukazatele[i].clear();
        for (const std::string& r : data[i])
            ukazatele[i].push_back(r.c_str());
        // The image list takes its pictures by position from the first number on.
        AfxRegisterBitmap(IDB_STROM_PRVNI + i, ukazatele[i].data());
        // Skipped when the second number equals the positional one, as the picture is already
        // registered under it.
        if (cisla[i] != UINT(IDB_STROM_PRVNI + i))
            AfxRegisterBitmap(cisla[i], ukazatele[i].data());
    }

    // The splash: a plain picture with the suite's colours.
    static std::vector<std::string> uvod;
    static std::vector<const char*> uvodUkazatele;
    // The assignment drops any rows of an earlier call. The header promises 320 columns, 160 rows
    // and 3 colours, so the loops below must keep to the same sizes.
    uvod = {"320 160 3 1", ". c #1E4F8A", "o c #F0C040", "# c #FFFFFF"};
    for (int y = 0; y < 160; ++y) {
        std::string radek(320, '.');
        for (int x = 0; x < 320; ++x) {
            if (y >= 120 && y < 128)
                radek[size_t(x)] = 'o';
            else if (x >= 40 && x < 280 && y >= 40 && y < 44)
                radek[size_t(x)] = '#';
        }
        uvod.push_back(radek);
    }
    uvodUkazatele.clear();
    // Taken only after the last push_back, for the same reason as with the tree pictures.
    for (const std::string& r : uvod)
        uvodUkazatele.push_back(r.c_str());
    // CMainFrame::OnCreate passes this id to the splash window, so the picture must be registered
    // by then.
    AfxRegisterBitmap(IDB_SPLASH, uvodUkazatele.data());
}

void RegistrujDialogy()
{
    // In these templates a call such as Same, Width, Height or Disabled applies to the control
    // added just before it, so moving a control means moving its modifiers too. The two empty
    // texts have ids of their own, through which a dialog can fill them.
    AfxRegisterDialog(DialogTemplate(IDD_ABOUTBOX, "O aplikaci DomitekMirto")
                          .Picture(-1, IDR_MAINFRAME, SS_ICON)
                          .Text("", IDC_ABOUT_VERZE)
                          .Same()
                          .Width(50)
                          .Height(4)
                          .Text("", IDC_ABOUT_FIRMA)
                          .Width(50)
                          .DefButton(IDOK, "OK"));

    // A label's '&' letter moves the focus to the next control that can take it, so each label
    // must come directly before its field. The second name line has no label and is reached by
    // Tab. The job number is disabled and cannot be typed. The last combo is of the CBS_DROPDOWN
    // kind, which accepts typed text besides its list, and CBS_SORT orders the list whatever the
    // order of insertion.
    AfxRegisterDialog(DialogTemplate(IDD_AKCE, "Projekční zakázka, akce")
                          .Text("&Kód akce")
                          .Edit(IDC_KOD)
                          .Same()
                          .Width(12)
                          .Text("Čí&slo akce")
                          .Same()
                          .Edit(IDC_CISLO_AKCE)
                          .Same()
                          .Width(8)
                          .Disabled()
                          .Button(IDC_VYBRAT, "&Vybrat")
                          .Same()
                          .Text("&Název")
                          .Edit(IDC_NAZEV1)
                          .Same()
                          .Width(50)
                          .Edit(IDC_NAZEV2)
                          .Width(50)
                          .Text("&Investor")
                          .Edit(IDC_INVESTOR)
                          .Same()
                          .Width(50)
                          .Text("&Okres")
                          .Edit(IDC_OKRES)
                          .Same()
                          .Width(30)
                          .Text("O&bec")
                          .Edit(IDC_OBEC)
                          .Same()
                          .Width(30)
                          .Text("&Zak.číslo")
                          .Edit(IDC_ZAK_CISLO)
                          .Same()
                          .Width(15)
                          .Text("A&rch.č")
                          .Same()
                          .Edit(IDC_ARCH_CISLO)
                          .Same()
                          .Width(15)
                          .Text("&HIP")
                          .Edit(IDC_HIP)
                          .Same()
                          .Width(30)
                          .Text("St&upeň PD")
                          .Combo(IDC_STUPEN, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL)
                          .Same()
                          .Width(8)
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));

    // The template gives the combo of project kinds no entries; the dialog's code has to fill it.
    // As in the job dialog, one label serves both name lines.
    AfxRegisterDialog(DialogTemplate(IDD_PROJEKT, "Projekt, část akce, PS, SO, ...")
                          .Text("Číslo pro&jektu")
                          .Edit(IDC_CISLO_PROJEKTU)
                          .Same()
                          .Width(6)
                          .Text("Dru&h projektu")
                          .Same()
                          .Combo(IDC_DRUH_PROJEKTU)
                          .Same()
                          .Width(24)
                          .Text("&Název")
                          .Edit(IDC_PNAZEV1)
                          .Same()
                          .Width(50)
                          .Edit(IDC_PNAZEV2)
                          .Width(50)
                          .Text("&Vypracoval")
                          .Edit(IDC_VYPRACOVAL)
                          .Same()
                          .Width(30)
                          .Text("&Kontroloval")
                          .Edit(IDC_KONTROLOVAL)
                          .Same()
                          .Width(30)
                          .Text("VP&T")
                          .Edit(IDC_VPT)
                          .Same()
                          .Width(30)
                          .Text("Odp.proj.pro&fese")
                          .Edit(IDC_ODP_PROFESE)
                          .Same()
                          .Width(30)
                          .Text("&Architekt")
                          .Edit(IDC_ARCHITEKT)
                          .Same()
                          .Width(30)
                          .Text("VP&S")
                          .Edit(IDC_VPS)
                          .Same()
                          .Width(30)
                          .Text("&Poznámka")
                          .Edit(IDC_PPOZNAMKA)
                          .Same()
                          .Width(50)
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));

    // One form serves reports, budgets and drawings; the combo at the top tells them apart, and it
    // too starts without entries.
    AfxRegisterDialog(DialogTemplate(IDD_DOKUMENT, "Zpráva, rozpočet, výkres")
                          .Text("Druh")
                          .Combo(IDC_DRUH_VYKRESU)
                          .Same()
                          .Width(40)
                          .Text("&Název")
                          .Edit(IDC_DNAZEV)
                          .Same()
                          .Width(50)
                          .Text("&Číslo")
                          .Edit(IDC_CISLO_VYKRESU)
                          .Same()
                          .Width(12)
                          .Text("&Podlaží")
                          .Same()
                          .Edit(IDC_PODLAZI)
                          .Same()
                          .Width(6)
                          .Text("&Poznámka")
                          .Edit(IDC_DPOZNAMKA)
                          .Same()
                          .Width(50)
                          .DefButton(IDOK, "OK")
                          .Button(IDCANCEL, "Storno"));

    // WS_THICKFRAME lets the user resize the window, and Stretch marks the list as the control
    // that takes up the space. One row can be selected at a time, and it stays highlighted when
    // the focus is elsewhere. The template has no OK or cancel button.
    AfxRegisterDialog(DialogTemplate(IDD_VYBER_RADKU, "Dialog",
                                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME)
                          .ListView(IDC_SEZNAM_VYBERU, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER)
                          .Width(120)
                          .Height(16)
                          .Stretch());

    // Adds one row of the settings: label, path field, browse button and a short tag. The button's
    // id is the field's id plus one, so resource.h must leave the number after each such field
    // free: the button of IDC_PATH_ACAD is IDC_PATH_ACAD + 1. The template is changed in place, so
    // the calls below can ignore the returned reference.
    auto program = [](DialogTemplate& d, const char* popis, int id, const char* znacka) -> DialogTemplate& {
        return d.Text(popis).Width(20).Edit(id).Same().Width(50).Button(id + 1, "&Procházet").Same().Text(znacka).Same();
    };
    DialogTemplate nastaveni(IDD_NASTAVENI, "Nastavení systému");
    // WS_GROUP on the first radio button opens the group that the second one joins, so choosing
    // ACAD clears ICAD and the other way round.
    nastaveni.Group("Uživatel")
        .Text("&Uživatel")
        .Width(20)
        .Edit(IDC_USER)
        .Same()
        .Width(50)
        .Text("&Kód profese")
        .Width(20)
        .Edit(IDC_PROFESE)
        .Same()
        .Width(3)
        .Check(IDC_AR_PROFESE, "Dle kódu profese archivovat")
        .Same()
        .EndGroup()
        .Group("Grafický editor")
        .Radio(IDC_ACAD, "ACAD", BS_AUTORADIOBUTTON | WS_GROUP)
        .Radio(IDC_ICAD, "ICAD")
        .Same()
        .Text("Verze pro AutoCAD");
    program(nastaveni, "Program", IDC_PATH_ACAD, "ACAD");
    nastaveni.Text("&Parametry").Width(20).Edit(IDC_ACAD_CFG).Same().Width(50).Text("Verze pro IntelliCAD");
    program(nastaveni, "Program", IDC_PATH_ICAD, "ICAD");
    nastaveni.Text("&Parametry").Width(20).Edit(IDC_ICAD_CFG).Same().Width(50).EndGroup().Group("Společné");
    // The opening code names these program settings by their labels in its error boxes, such as
    // "Textový procesor" and "Program Zavo", without the '&'. Changing a label here calls for the
    // same change there, or the box points to a setting the user cannot find.
    program(nastaveni, "&Databázový editor", IDC_DBEDITOR, "DBE");
    program(nastaveni, "&Textový procesor", IDC_DOCEDIT, "DOCEDIT");
    program(nastaveni, "Program &HykoMirto", IDC_EXCEL, "Hyko");
    program(nastaveni, "Program &Zavo", IDC_CALC, "Zavo");
    // Folders use the same row as programs, so they get a browse button under the same id rule.
    program(nastaveni, "&Složka systému", IDC_PATH_MAIN, "SYSTEM");
    program(nastaveni, "&Složka pracovní", IDC_PATH_WORKING, "WORKING");
    program(nastaveni, "&Složka projekt", IDC_PATH_PROJECT, "PROJECT");
    program(nastaveni, "&Složka data", IDC_PATH_DATA, "DATA");
    program(nastaveni, "&Složka archiv", IDC_PATH_ARCHIV, "ARCHIV");
    program(nastaveni, "&Složka tmp", IDC_PATH_TMP, "TMP");
    program(nastaveni, "Seznam akcí &firmy", IDC_PROJECTF, "PROJECT");
    nastaveni.EndGroup().DefButton(IDOK, "OK").Button(IDCANCEL, "Storno");
    // Registered only when the last group is closed and the buttons are in, as the template is
    // built over many statements.
    AfxRegisterDialog(nastaveni);
}

}  // namespace

// Must run before the main frame is created, since the frame loads its toolbar and splash by these
// ids. The five functions of this file share no data, so their order among themselves does not
// matter.
void RegistrujZdrojeDomitek()
{
    RegistrujRetezce();
    RegistrujNabidku();
    RegistrujKlavesy();
    RegistrujObrazky();
    RegistrujDialogy();
    RegistrujDialogyDomitek();
}
