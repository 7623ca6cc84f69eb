#include "heatloss/core/input/tests/input_test_support.h"

#include <cstdio>
#include <cstring>

#include "dbf/dbf.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/input/input_records.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/testing/environment.h"

namespace vstup_test {

void VstupTest::SetUp()
{
    theBudova = HykoBudova();
    StavDat = 1;
    KurzorMistnosti = KurzorSteny = KurzorOtvoru = 1;
    AktivniSeznam = 1;
    VybranaMistnost = VybranaStena = VybranyOtvor = 0;
    UpravaMistnosti = UpravaSteny = UpravaOtvoru = 0;
    ZadanaMistnost = TZadanaMistnost{};
    ZadanaStena = TZadanaStena{};
    ZadanyOtvor = TZadanyOtvor{};
    DruhZastavby = 0;
    m_data = kelvo::testing::WorkDir() + "/data/";
    m_tmp = kelvo::testing::WorkDir() + "/tmp";
    MakeFolders(m_data.c_str());
    MakeFolders(m_tmp.c_str());
    hyko_test::NastavHodnotuSady("PathTmp", m_tmp);
    NastaveniVstupu& n = VstupniNastaveni();
    n = NastaveniVstupu();
    n.DatovyAdresar = m_data.c_str();
    SestavNazvyTabulek("Cz", n.NazvyTabulek);
}

void VstupTest::TearDown()
{
    EXPECT_TRUE(NacteneRadky.empty()) << "a picker kept its rows";
}

void ZapisTabulku(const std::string& cesta, const std::vector<int>& sirky,
                  const std::vector<std::vector<std::string>>& zaznamy, const std::string& typy)
{
    DbfLayout& a = dbf_a;
    a = DbfLayout{};
    a.field_count = (int)sirky.size();
    a.record_count = (int)zaznamy.size();
    int delka = 1;
    for (int i = 1; i <= a.field_count; ++i) {
        std::snprintf(a.field_name[i], sizeof a.field_name[i], "POLE%d", i % 100);
        a.field_type[i] = (size_t)i <= typy.size() ? typy[(size_t)i - 1] : 'C';
        a.field_length[i] = sirky[(size_t)i - 1];
        a.field_offset[i] = delka - 1;
        delka += a.field_length[i];
    }
    a.record_length = delka;
    FILE* f = std::fopen(cesta.c_str(), "wb");
    ASSERT_NE(nullptr, f) << cesta;
    dbf_write_header(f);
    std::vector<char> veta((size_t)delka + 1);
    for (const auto& zaznam : zaznamy) {
        for (int i = 1; i <= a.field_count; ++i)
            std::snprintf(a.value[i], sizeof a.value[i], "%s",
                          (size_t)i <= zaznam.size() ? zaznam[(size_t)i - 1].c_str() : "");
        dbf_format_record(veta.data());
        std::fwrite(veta.data(), 1, (size_t)delka, f);
    }
    std::fclose(f);
}

void PravyKlikNaRadek(User& u, int id, int radek)
{
    u.RightClickItem(id, radek);
}

CString Bunka(CWnd& dlg, int id, int radek, int sloupec)
{
    return static_cast<CListCtrl*>(dlg.GetDlgItem(id))->GetItemText(radek, sloupec);
}

int PocetRadku(CWnd& dlg, int id)
{
    return static_cast<CListCtrl*>(dlg.GetDlgItem(id))->GetItemCount();
}

void PostavMistnost(int r, int steny, int otvory)
{
    std::snprintf(UdajeMistnosti.Cislo[r], sizeof UdajeMistnosti.Cislo[r], "M%d", r);
    std::snprintf(UdajeMistnosti.Nazev[r], sizeof UdajeMistnosti.Nazev[r], "Room %d", r);
    UdajeMistnosti.Delka[r] = 1000 * r;
    UdajeMistnosti.Sirka[r] = 1000 * r + 1;
    UdajeMistnosti.Vyska[r] = 2500;
    UdajeMistnosti.Ti[r] = 20;
    UdajeMistnosti.PocetDveri[r] = 1;
    UdajeMistnosti.VymenaVzduchu[r] = 10 * r;
    std::strcpy(UdajeMistnosti.SvetStrana[r], "N");
    UdajeMistnosti.PocetSten[r] = steny + 1;
    for (int w = 1; w <= steny; ++w) {
        const int s = SlotSteny(r, w);
        UdajeSteny.Sirka[s] = 100 * r + w;
        UdajeSteny.Vyska[s] = 2500;
        UdajeSteny.RozdilTeplot[s] = 35;
        UdajeSteny.U[s] = 0.3;
        std::strcpy(UdajeSteny.Druh[s], "SO ");
        UdajeSteny.PocetOtvoru[s] = otvory + 1;
        for (int k = 1; k <= otvory; ++k) {
            const int o = SlotOtvoru(r, w, k);
            UdajeOtvoru.Sirka[o] = 10000 * r + 100 * w + k;
            UdajeOtvoru.Vyska[o] = 1500;
            UdajeOtvoru.U[o] = 1.5;
            UdajeOtvoru.i[o] = 1.4;
            UdajeOtvoru.DelkaSpar[o] = 6000;
            UdajeOtvoru.Pocet[o] = 1;
            std::strcpy(UdajeOtvoru.Druh[o], "OZ ");
        }
    }
    if (PocetMistnosti <= r)
        PocetMistnosti = r + 1;
    StavDat = 2;
}

}  // namespace vstup_test
