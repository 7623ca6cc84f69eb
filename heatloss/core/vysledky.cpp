#include "heatloss/core/vysledky.h"

#include "heatloss/core/building_data.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/results_export.h"

// ---- the question

CJakPokracovat::CJakPokracovat() : CDialog(IDD_JAKPOKRACOVAT), m_nVolba(VOLBA_BEZ_ZMEN) {}

BOOL CJakPokracovat::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);
    const int tlacitko = m_nVolba == VOLBA_PREPSAT_VSE    ? IDC_PREPSAT_VSE
                         : m_nVolba == VOLBA_PRIPSAT_NOVE ? IDC_PRIPSAT_NOVE
                                                          : IDC_BEZ_ZMEN;
    CheckRadioButton(IDC_PREPSAT_VSE, IDC_BEZ_ZMEN, tlacitko);
    return TRUE;
}

void CJakPokracovat::OnOK()
{
    switch (GetCheckedRadioButton(IDC_PREPSAT_VSE, IDC_BEZ_ZMEN)) {
    case IDC_PREPSAT_VSE: m_nVolba = VOLBA_PREPSAT_VSE; break;
    case IDC_PRIPSAT_NOVE: m_nVolba = VOLBA_PRIPSAT_NOVE; break;
    default: m_nVolba = VOLBA_BEZ_ZMEN; break;
    }
    CDialog::OnOK();
}

// ---- the results

CVysledky::CVysledky() : CDialog(IDD_VYSLEDKY) {}

void CVysledky::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEZNAM_VYSLEDKU, m_Seznam);
}

BOOL CVysledky::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(AfxLoadIcon(IDI_HYKO_MALA, 16, 16), FALSE);

    for (int s = 0; s < POCET_SLOUPCU_VYSLEDKU; ++s) {
        const SloupecVysledku& sloupec = SloupceVysledku[s];
        const int zarovnani = sloupec.zarovnani == ZAROVNANI_VLEVO      ? LVCFMT_LEFT
                              : sloupec.zarovnani == ZAROVNANI_NA_STRED ? LVCFMT_CENTER
                                                                        : LVCFMT_RIGHT;
        m_Seznam.InsertColumn(s, sloupec.nadpis, zarovnani, sloupec.sirka);
    }
    m_Seznam.SetExtendedStyle(m_Seznam.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);

    if (StavDat > 1) {
        for (int r = 1; r < PocetMistnosti; ++r) {
            m_Seznam.InsertItem(r - 1, TextBunkyVysledku(r, 0));
            for (int s = 1; s < POCET_SLOUPCU_VYSLEDKU; ++s)
                m_Seznam.SetItemText(r - 1, s, TextBunkyVysledku(r, s));
        }
        SetDlgItemText(IDC_NAZEV_PROJEKTU, UdajeBudovy.NazevProjektu1);
        SetDlgItemText(IDC_NAZEV_BUDOVY, UdajeBudovy.NazevBudovy1);
        SetDlgItemText(IDC_CELKOVY_OBJEM, TextCelkovehoObjemu());
        SetDlgItemText(IDC_CELKOVA_ZTRATA, TextCelkoveZtraty());
        SetDlgItemText(IDC_ZTRATA_NA_OBJEM, TextCelkoveZtratyNaObjem());
    }
    return TRUE;
}

int CVysledky::ZeptejSeJakPokracovat()
{
    CJakPokracovat dlg;
    if (dlg.DoModal() != IDOK)
        return VOLBA_BEZ_ZMEN;
    return dlg.m_nVolba;
}

void CVysledky::OnOK()
{
    // Nothing was written when the export failed: the results stay for another try.
    if (ZapisVysledkyDoTabulky(&CVysledky::ZeptejSeJakPokracovat) == EXPORT_CHYBA)
        return;
    CDialog::OnOK();
}
