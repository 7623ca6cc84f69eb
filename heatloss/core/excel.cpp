#include "heatloss/core/excel.h"

#include "heatloss/core/app.h"
#include "heatloss/core/resource.h"
#include "platform/base/msgbox.h"
#include "platform/base/numlocale.h"
#include "platform/base/paths.h"
#include "tableaccess/data.h"

int OtevriTabulkuExcel(CData& data, CString path, CString sheet, CString sql)
{
    data.m_bShowErrors = 1;
    if (!data.Open(path, "Excel 8.0", 0, 0)) {
        CString format, text;
        format.LoadString(IDS_PROBLEM_SOUBOR);
        text.Format(format, (LPCTSTR)path);
        MessageBox(NULL, text, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
        return -1;
    }
    if (!data.OpenTable(sheet, sql, 0)) {
        data.Close();
        // A workbook that is not there opens empty: its sheet is missing because the file is.
        const bool chybiSoubor = !FileExists(path);
        CString format, text;
        format.LoadString(chybiSoubor ? IDS_PROBLEM_SOUBOR : IDS_PROBLEM_TABULKA);
        text.Format(format, chybiSoubor ? (LPCTSTR)path : (LPCTSTR)sheet);
        MessageBox(NULL, text, theApp.m_strChyba, MB_OK | MB_ICONSTOP);
        return -2;
    }
    return 0;
}
