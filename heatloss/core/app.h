// The heat-loss program's application object: besides the framework's state
// it holds the program's settings (the CAD choice, the names of the data
// tables, the captions of its message boxes) and the settings that the
// floor-heating, radiator and energy-label parts keep for one run.
#pragma once

#include "heatloss/core/suite_settings.h"
#include "heatloss/energylabel/udaje_stitku.h"
#include "platform/ui/afxwin.h"

// The program's data folder ("PathMain" + "/Hyko/Data/"), filled at start.
extern char DataDir[256];

// Copies of the first five table names, which the pickers open.
extern char NazevTabulkySten[256];
extern char NazevTabulkyOtvoruU[256];
extern char NazevTabulkyOtvoru[256];
extern char NazevTabulkySpar[256];
extern char NazevTabulkyTe[256];

// Floor-heating settings: they last for one run and start from these values.
struct TNastaveniPodlahovky {
    int m_bNastaveniPotvrzeno = 1;
    int m_nRezimNavrhu = 0;
    double m_dTeplotaPrivodu = 37.5;
    double m_dTeplotaZpatecky = 32.5;
    double m_dMaxDelkaOkruhu = 140.0;
    int m_nTypKonstrukce = 0;
    double m_dRozdilZpatecky = 5.0;
    double m_dMinPrutok = 1.0 / 120.0;  // l/s
    double m_dMaxPrutok = 1.0 / 15.0;   // l/s
    int m_nVyrobce = 0;
    CString m_strTypTrubky = "10001005";
    CString m_strPopisTrubky;
    CObArray m_aSadyRozteci;  // spacing sets, owned by whoever fills them
    double m_dTolerance = 1.03;
    double m_dDeltaThetaV = 0.0;
    int m_nDruhSoustavy = 0;
    double m_dMinSigma = 5.0;
};

class CHykoApp : public CWinApp {
public:
    CHykoApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    int m_bZmeneno = 0;       // building data changed by a data dialog since the last save or open
    int m_nKonecRelace = 0;   // the session-end handler that keeps the unsaved building
    int m_bKontrolaMezi = 0;  // range warnings of the EN 1264 tables
    TNastaveniPodlahovky NastaveniPodlahovky;
    int m_nTypCAD;
    double m_dTloustkaCaryCAD = 0.3;
    COLORREF m_clrBarvaCAD = RGB(0x96, 0xE6, 0x1E);
    HICON m_hIkonaCAD = nullptr;
    CString m_strKnihovnaCAD;
    COLORREF m_clrBarvaBezCAD = 0;  // black: the line colour offered while no CAD is chosen
    HINSTANCE m_hZdroje = nullptr;
    CString m_strVerze;
    CString m_strJazyk;
    CString m_strTitul;
    CString NazvyTabulek[POCET_NAZVU_TABULEK];
    // Header texts of the pressure evaluation of the radiator design.
    CString HlavickaTlaku[7];
    // The energy label's record; its only store is the label's workbook.
    TUdajeStitku UdajeStitku;
    CString m_strChyba;
    CString m_strUpozorneni;
    CString m_strDotaz;
    // Defaults of the radiator data: design supply and return temperature [°C].
    double m_dVychoziPrivod = 70.0;
    double m_dVychoziVratka = 55.0;
    CString TextTeplot;  // temperature text of the pressure evaluation

    void UrciDatovyAdresar();
    HICON NastavIkonuCAD();

    afx_msg void OnAppAbout();
    afx_msg void OnVstupniData();
    afx_msg void OnZakladniUdaje();

protected:
    DECLARE_MESSAGE_MAP()
};

extern CHykoApp theApp;

// The About box.
class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    BOOL OnInitDialog() override;
};

// Registers the program's resources (strings, menu, toolbar, accelerators,
// images, dialog templates). Safe to call more than once.
void RegistrujZdrojeHyko();
