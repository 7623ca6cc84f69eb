// The label's workbook: one row per item of the record under the sheet's
// header row, the label text in column 0 and the value in column 1.
#include <cstdlib>
#include "heatloss/core/app.h"
#include "heatloss/core/excel.h"
#include "heatloss/core/helpers.h"
#include "heatloss/energylabel/radky_sesitu.h"
#include "heatloss/energylabel/resource_stitek.h"
#include "heatloss/energylabel/stitek.h"
#include "platform/base/msgbox.h"
#include "tableaccess/data.h"

namespace {

// Shows one failure of the workbook with the program's error caption.
void Chyba(const CString& text)
{
    MessageBox(NULL, text, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
}

// Opens the sheet and makes sure it holds every row; false (all said, all
// closed) when not.
bool OtevriSesit(CData& data)
{
    RegistrujZdrojeStitku();
    CString list;
    list.LoadString(IDS_STITEK_LIST);
    const CString cesta = CestaSesituStitku();
    if (OtevriTabulkuExcel(data, cesta, list, "") < 0)
        return false;
    if (data.m_nRecordCount < STITEK_RADKU_SESITU) {
        // Cell by cell this would be one box per missing row and half a record.
        CString format, text;
        format.LoadString(IDS_STITEK_MALO_RADKU);
        text.Format(format, (LPCTSTR)list, (LPCTSTR)cesta, data.m_nRecordCount, STITEK_RADKU_SESITU);
        data.CloseTable();
        data.Close();
        Chyba(text);
        return false;
    }
    return true;
}

}  // namespace

CString CestaSesituStitku()
{
    return NactiHodnotuRegistru(HKEY_CURRENT_USER, KLIC_SADY, "PathWorking") + "/EnergetickyStitek.xls";
}

void NastavHodnotuRadku(TUdajeStitku& u, const RadekSesituStitku& r, const CString& hodnota)
{
    switch (r.druh) {
    case DruhRadku::Text:
        u.*r.text = hodnota;
        break;
    case DruhRadku::Cislo:
        // A workbook written under another locale has the other separator.
        u.*r.cislo = CisloZTextu(hodnota);
        break;
    case DruhRadku::Priznak:
        u.m_nVlastniEzs = std::atoi(hodnota);
        break;
    case DruhRadku::Bunka:
        u.m_strKonstrukce[r.k][r.c] = hodnota;
        break;
    default:
        break;
    }
}

void NactiEnergetickyStitek()
{
    CData data;
    if (!OtevriSesit(data))
        return;
    // The record changes only once the whole sheet was read.
    TUdajeStitku u = theApp.UdajeStitku;
    const std::vector<RadekSesituStitku>& radky = RadkySesituStitku();
    for (int i = 0; i < STITEK_RADKU_SESITU; ++i) {
        const RadekSesituStitku& r = radky[size_t(i)];
        if (r.druh == DruhRadku::Nic || r.druh == DruhRadku::Popis)
            continue;
        CString hodnota;
        data.GetStringValue(1, hodnota, i, -1);
        NastavHodnotuRadku(u, r, hodnota);
    }
    data.CloseTable();
    data.Close();
    theApp.UdajeStitku = u;
}

void UlozEnergetickyStitek()
{
    CData data;
    if (!OtevriSesit(data))
        return;
    const TUdajeStitku& u = theApp.UdajeStitku;
    const std::vector<RadekSesituStitku>& radky = RadkySesituStitku();
    for (int i = 0; i < STITEK_RADKU_SESITU; ++i) {
        const RadekSesituStitku& r = radky[size_t(i)];
        if (r.druh == DruhRadku::Nic)
            continue;
        data.SetStringValue(0, r.popis, i);
        if (r.druh != DruhRadku::Popis)
            data.SetStringValue(1, TextHodnotyRadku(u, r), i);
    }
    data.CloseTable();
    data.Close();
}
