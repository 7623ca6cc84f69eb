// The frame's handlers of the energy-label command: the wizard of six pages
// over the record, loaded from the label workbook before and saved after OK.
#include "heatloss/core/app.h"
#include "heatloss/core/mainframe.h"
#include "heatloss/core/resource.h"
#include "heatloss/energylabel/resource_stitek.h"
#include "heatloss/energylabel/stitek.h"
#include "heatloss/energylabel/stranky.h"

void CMainFrame::OnEnergetickyStitek()
{
    RegistrujZdrojeStitku();
    CPropertySheet list;
    CEnStBuIdentifikace identifikace;
    CEnStBuCharakteristika charakteristika;
    CEnStKonstrukce konstrukce;
    CEnStEnerNarocnost narocnost;
    CEnStDalsiUdaje dalsi;
    CEnStitek stitek;
    list.AddPage(&identifikace);
    list.AddPage(&charakteristika);
    list.AddPage(&konstrukce);
    list.AddPage(&narocnost);
    list.AddPage(&dalsi);
    list.AddPage(&stitek);
    list.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_USEHICON;
    list.m_psh.hIcon = AfxLoadIcon(IDI_HYKO_MALA, 16, 16);
    CString titul;
    titul.LoadString(IDS_ENST_TITUL);
    list.SetTitle(titul);

    NactiEnergetickyStitek();
    if (list.DoModal() == IDOK)
        UlozEnergetickyStitek();
}

void CMainFrame::OnUpdateEnergetickyStitek(CCmdUI* pCmdUI)
{
    // The label stays out of reach of the toolbar: its button is always grey.
    pCmdUI->Enable(FALSE);
}
