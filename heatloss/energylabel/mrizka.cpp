// Page 3 of the wizard: the cooled constructions in a grid whose rows
// recompute as they are edited, with a total row feeding Ht.
#include "heatloss/core/app.h"
#include "heatloss/energylabel/resource_stitek.h"
#include "heatloss/energylabel/stitek.h"
#include "heatloss/energylabel/stranky.h"

namespace {

const int VYSKY_RADKU[STITEK_KONSTRUKCI] = {60, 30, 45, 30, 30, 15, 30, 30, 45, 45};

struct Sloupec {
    const char* nadpis;
    int sirka;
};
const Sloupec SLOUPCE[STITEK_HODNOT_KONSTRUKCE] = {
    {"Plocha\n\n\n\nAi\n[m2]", 80},
    {"Součinitel\nprostupu\ntepla\n\nUi\n[W/m2K]", 80},
    {"Požadovaný\n(doporučený)\nsoučinitel\nprostupu tepla\nUN\n[W/m2K]", 100},
    {"Činitel\nteplotní\nredukce\n\nbi\n[-]", 68},
    {"Měrná ztráta\nkonstrukcemi\nprostupem\ntepla\nHu=Ai*Ui*bi\n[W/K]", 98},
};

const int RADEK_CELKEM = STITEK_KONSTRUKCI + 1;

}  // namespace

IMPLEMENT_DYNCREATE(CEnStKonstrukce, CPropertyPage)

BEGIN_MESSAGE_MAP(CEnStKonstrukce, CPropertyPage)
  ON_NOTIFY(GVN_BEGINLABELEDIT, IDC_ENST_MRIZKA, OnZacatekUpravy)
  ON_NOTIFY(GVN_ENDLABELEDIT, IDC_ENST_MRIZKA, OnKonecUpravy)
END_MESSAGE_MAP()

CEnStKonstrukce::CEnStKonstrukce() : CPropertyPage(IDD_ENST_KONSTRUKCE) {}

void CEnStKonstrukce::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ENST_MRIZKA, m_mrizka);
}

BOOL CEnStKonstrukce::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    NastavSloupce();
    NastavRadky();
    m_mrizka.InsertRow("Celkem");
    const TUdajeStitku& u = theApp.UdajeStitku;
    for (int r = 1; r <= STITEK_KONSTRUKCI; ++r)
        for (int c = 1; c <= STITEK_HODNOT_KONSTRUKCE; ++c)
            m_mrizka.SetItemText(r, c, u.m_strKonstrukce[r - 1][c - 1]);
    PrepocitejSoucty();
    UlozBunky();
    return TRUE;
}

void CEnStKonstrukce::NastavSloupce()
{
    m_mrizka.SetTextBkColor(RGB(255, 255, 249));
    m_mrizka.InsertRow("Ochlazovaná konstrukce");
    m_mrizka.SetFixedColumnCount(1);
    m_mrizka.SetFixedRowCount(1);
    m_mrizka.SetColumnWidth(0, 280);
    for (int c = 0; c < STITEK_HODNOT_KONSTRUKCE; ++c) {
        m_mrizka.InsertColumn(SLOUPCE[c].nadpis, DT_CENTER | DT_VCENTER);
        m_mrizka.SetColumnWidth(c + 1, SLOUPCE[c].sirka);
    }
    m_mrizka.SetRowHeight(0, 80);
    // The widths and heights are what an 8-point Windows font needs; where
    // the texts need more here, they get it.
    m_mrizka.AutoSizeRow(0);
    if (m_mrizka.GetRowHeight(0) < 80)
        m_mrizka.SetRowHeight(0, 80);
    m_mrizka.SetListMode(TRUE);
    m_mrizka.ExpandLastColumn();
}

void CEnStKonstrukce::NastavRadky()
{
    for (int k = 0; k < STITEK_KONSTRUKCI; ++k) {
        const int r = m_mrizka.InsertRow(DruhyKonstrukci[k]);
        m_mrizka.SetItemFormat(r, 0, DT_LEFT | DT_TOP);
        m_mrizka.SetRowHeight(r, VYSKY_RADKU[k]);
    }
    const int sirka = m_mrizka.GetColumnWidth(0);
    m_mrizka.AutoSizeColumn(0, GVS_DATA);
    if (m_mrizka.GetColumnWidth(0) < sirka)
        m_mrizka.SetColumnWidth(0, sirka);
    // The last column takes what the others leave, now that the first grew.
    m_mrizka.ExpandLastColumn();
    for (int k = 0; k < STITEK_KONSTRUKCI; ++k) {
        m_mrizka.AutoSizeRow(k + 1);
        if (m_mrizka.GetRowHeight(k + 1) < VYSKY_RADKU[k])
            m_mrizka.SetRowHeight(k + 1, VYSKY_RADKU[k]);
    }
}

void CEnStKonstrukce::PrepocitejRadek(int nRadek)
{
    const CString ai = m_mrizka.GetItemText(nRadek, 1);
    const double hu = SpoctiHu(ai, m_mrizka.GetItemText(nRadek, 2), m_mrizka.GetItemText(nRadek, 4));
    m_mrizka.SetItemTextFmt(nRadek, 1, "%.1f", CisloBunky(ai));
    m_mrizka.SetItemTextFmt(nRadek, 5, "%.2f", hu);
    m_mrizka.RedrawRow(nRadek);
    PrepocitejSoucty();
}

void CEnStKonstrukce::PrepocitejSoucty()
{
    const int celkem = m_mrizka.GetRowCount() - 1;
    m_mrizka.SetItemFormat(celkem, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    double plocha = 0.0, ht = 0.0;
    for (int r = 1; r <= m_mrizka.GetRowCount() - 2; ++r) {
        plocha += CisloBunky(m_mrizka.GetItemText(r, 1));
        ht += CisloBunky(m_mrizka.GetItemText(r, 5));
    }
    m_mrizka.SetItemFormat(celkem, 1, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    m_mrizka.SetItemTextFmt(celkem, 1, "%.1f", plocha);
    m_mrizka.SetItemFormat(celkem, 5, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    m_mrizka.SetItemTextFmt(celkem, 5, "%.2f", ht);
    m_mrizka.RedrawRow(celkem);
    theApp.UdajeStitku.m_dPlochaKonstrukci = plocha;
    theApp.UdajeStitku.m_dHt = ht;
}

void CEnStKonstrukce::UlozBunky()
{
    TUdajeStitku& u = theApp.UdajeStitku;
    for (int r = 1; r <= STITEK_KONSTRUKCI; ++r)
        for (int c = 1; c <= STITEK_HODNOT_KONSTRUKCE; ++c)
            u.m_strKonstrukce[r - 1][c - 1] = m_mrizka.GetItemText(r, c);
}

void CEnStKonstrukce::OnOK()
{
    UlozBunky();
    CPropertyPage::OnOK();
}

void CEnStKonstrukce::OnZacatekUpravy(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NM_GRIDVIEW* pole = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    // The headings, the required and the computed values, and the totals,
    // which the next recomputation would overwrite, are not for typing.
    const bool zakazano = pole->iRow == 0 || pole->iRow == RADEK_CELKEM || pole->iColumn == 3 || pole->iColumn == 5;
    *pResult = zakazano ? -1 : 0;
}

void CEnStKonstrukce::OnKonecUpravy(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NM_GRIDVIEW* pole = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    if (pole->iColumn == 1 || pole->iColumn == 2 || pole->iColumn == 4)
        PrepocitejRadek(pole->iRow);
    *pResult = 0;
}
