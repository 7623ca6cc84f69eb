// The part every table picker shares: loading the table into NacteneRadky,
// listing field 1, splitting the chosen record, releasing the rows once.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dbf/dbf.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/input/input_common.h"
#include "platform/base/winfile.h"

BEGIN_MESSAGE_MAP(CVyberZTabulky, CDialog)
  ON_CONTROL_RANGE(CBN_CLOSEUP, 1000, 1299, OnCloseUp)
  ON_CONTROL_RANGE(CBN_SELCHANGE, 1000, 1299, OnSelChange)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CVyberZTabulky::CVyberZTabulky(UINT idd, CWnd* parent, int idSeznamu)
    : CDialog(idd, parent), m_idSeznamu(idSeznamu)
{
    ZajistiVstupniSablony();
}

CVyberZTabulky::~CVyberZTabulky()
{
    UvolniRadky();
}

int NactiTabulkuVyberu(const CString& cesta, const CString& nazevTabulky, std::vector<std::string>& radky,
                       std::vector<CString>& polozky)
{
    radky.clear();
    polozky.clear();
    FILE* soubor = dbf_open_listed(cesta, nazevTabulky, NULL, &dbf_list_texts);
    if (!soubor)
        return 0;
    radky.reserve((size_t)dbf_a.record_count);
    // A table shorter than its header says ends the list at its last whole record.
    CtiZaznamyPoBlocich(soubor, dbf_a.record_length, dbf_a.record_count, dbf_a.record_length, [&](char* zaznam) {
        radky.emplace_back(zaznam, (size_t)dbf_a.record_length);
        dbf_split_record(zaznam);
        polozky.emplace_back(dbf_a.value[1]);
        return true;
    });
    fclose(soubor);
    return 1;
}

int CVyberZTabulky::NactiTabulku(const CString& nazevTabulky)
{
    CString cesta = VstupniNastaveni().DatovyAdresar + nazevTabulky;
    if (cesta.GetLength() > 255)
        cesta = cesta.Left(255);
    std::vector<std::string> radky;
    std::vector<CString> polozky;
    if (!NactiTabulkuVyberu(cesta, nazevTabulky, radky, polozky))
        return 0;
    NacteneRadky = std::move(radky);
    m_bNacteno = true;
    auto* seznam = static_cast<CComboBox*>(GetDlgItem(m_idSeznamu));
    for (const CString& polozka : polozky)
        seznam->AddString(polozka);
    return 1;
}

bool CVyberZTabulky::RozdelVybrany()
{
    auto* seznam = static_cast<CComboBox*>(GetDlgItem(m_idSeznamu));
    const int i = seznam ? seznam->GetCurSel() : -1;
    if (!m_bNacteno || i < 0 || i >= (int)NacteneRadky.size())
        return false;
    dbf_split_record(NacteneRadky[(size_t)i].c_str());
    // A number stands right-aligned in its field; the dialogs and the
    // document take it without the blanks before it.
    for (int p = 1; p <= dbf_a.field_count; ++p) {
        if (dbf_a.field_type[p] != 'N' && dbf_a.field_type[p] != 'F')
            continue;
        char* hodnota = dbf_a.value[p];
        const size_t mezery = strspn(hodnota, " ");
        if (mezery > 0)
            memmove(hodnota, hodnota + mezery, strlen(hodnota + mezery) + 1);
    }
    return true;
}

void CVyberZTabulky::UvolniRadky()
{
    if (!m_bNacteno)
        return;
    NacteneRadky.clear();
    NacteneRadky.shrink_to_fit();
    m_bNacteno = false;
}

void CVyberZTabulky::OnCloseUp(UINT id)
{
    if ((int)id == m_idSeznamu)
        PoVyberu();
}

void CVyberZTabulky::OnSelChange(UINT id)
{
    // A choice made with the keyboard while the list is closed is taken at
    // once: no close-up follows it.
    auto* seznam = static_cast<CComboBox*>(GetDlgItem(m_idSeznamu));
    if ((int)id == m_idSeznamu && seznam && !seznam->GetDroppedState())
        PoVyberu();
}

void CVyberZTabulky::OnDestroy()
{
    UvolniRadky();
    CDialog::OnDestroy();
}
