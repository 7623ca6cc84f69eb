// The sample job worked as an engineer works it, one design after another on
// the same rooms table: the heat-loss export, a heater chosen in the heater
// design, the floor-heating design saved, a room renamed and exported again.
// After each step every record is compared, field by field, with the record
// it was before: only the fields that step owns may differ, and every
// heater or circuit row still stands below its room.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "heatloss/core/building_data.h"
#include "heatloss/core/helpers.h"
#include "heatloss/core/resource.h"
#include "heatloss/core/vysledky.h"
#include "heatloss/floorheating/resource_podlahovka.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/teleso_dialogy.h"
#include "navrh_dialog_support.h"

using kelvo::testing::User;
namespace fs = std::filesystem;

namespace {

CString Pole(const TabulkaMistnosti& t, int z, int pole)
{
    CString s = t.Hodnota(z, pole);
    return s.Trim();
}

// A room record and the continuation records that follow it, in order.
struct Mistnost {
    int zaznam = -1;
    std::vector<int> pod;
};

// Rooms by number; fails the test when a continuation row stands before
// every room or a room number is there twice.
std::map<std::string, Mistnost> Mistnosti(const TabulkaMistnosti& t)
{
    std::map<std::string, Mistnost> m;
    Mistnost* posledni = nullptr;
    for (int z = 0; z < t.PocetZaznamu(); ++z) {
        const DruhRadku druh = t.Druh(z);
        if (druh == RADEK_MISTNOST || druh == RADEK_MISTNOST_S_PODLAHOVKOU) {
            const std::string cislo = Pole(t, z, TM_CISLO).str();
            EXPECT_EQ(0u, m.count(cislo)) << "room " << cislo << " is in the table twice";
            posledni = &m[cislo];
            posledni->zaznam = z;
            continue;
        }
        if (!posledni) {
            ADD_FAILURE() << "record " << z << " stands above every room";
            continue;
        }
        posledni->pod.push_back(z);
    }
    return m;
}

// Every field of `po` record `zPo` as `pred` record `zPred` held it, except `smi`.
void StejnyKrome(const TabulkaMistnosti& pred, int zPred, const TabulkaMistnosti& po, int zPo,
                 const std::set<int>& smi, const std::string& co)
{
    for (int pole = 1; pole <= pred.PocetPoli(); ++pole) {
        if (smi.count(pole))
            continue;
        EXPECT_EQ(Pole(pred, zPred, pole).str(), Pole(po, zPo, pole).str()) << co << ", field " << pole;
    }
}

const std::set<int> NIC;

class PosloupnostNavrhu : public NavrhDialogTest {
protected:
    void SetUp() override
    {
        NavrhDialogTest::SetUp();
        VzorovaTabulka();
        hyko_test::NastavHodnotuSady("PathData", std::string(KELVO_SUITE_ROOT) + "/Data");
        hyko_test::NastavHodnotuSady("PathMain", std::string(KELVO_SUITE_ROOT) + "/Main");
        theTeleso = COtopneTeleso();
        VyberDatabaze().m_nIndex = -1;
        m_dokument = m_prace + "/RD1ITZ1.hko";
        std::error_code ec;
        fs::copy_file(fs::path(KELVO_SUITE_ROOT) / "Working/RD1/RD1ITZ1.hko", m_dokument,
                      fs::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
        Ukonci();
        Spust({m_dokument});
    }
    void TearDown() override
    {
        NavrhDialogTest::TearDown();
        theTeleso = COtopneTeleso();
    }
    // The calculation and OK of its results; the table holds a design, so
    // the question comes and is answered with "only modifications".
    void Export()
    {
        uzivatel.ExpectModal<CVysledky>([](CVysledky&, User& u) { u.End(IDOK); });
        uzivatel.ExpectModal<CJakPokracovat>([](CJakPokracovat&, User& u) {
            u.Click(IDC_PRIPSAT_NOVE);
            u.End(IDOK);
        });
        ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_VYPOCET));
        EXPECT_EQ(0u, uzivatel.Pending());
    }
    std::string m_dokument;
};

TEST_F(PosloupnostNavrhu, EachStepChangesOnlyTheFieldsItOwnsAndRowsStayWithTheirRooms)
{
    const TabulkaMistnosti vzor = Precti();
    auto mVzor = Mistnosti(vzor);
    ASSERT_EQ(6u, mVzor.size());
    ASSERT_EQ(1u, mVzor["101"].pod.size());
    ASSERT_EQ(1u, mVzor["102"].pod.size());
    ASSERT_DOUBLE_EQ(70.0, CisloTextu(Pole(vzor, 0, TM_TEPLOTA_PRIVODU)));

    // 1. The export of unchanged results: nothing to modify.
    Export();
    const TabulkaMistnosti t1 = Precti();
    ASSERT_EQ(vzor.PocetZaznamu(), t1.PocetZaznamu());
    for (int z = 0; z < vzor.PocetZaznamu(); ++z)
        StejnyKrome(vzor, z, t1, z, NIC, "export of unchanged results, record " + std::to_string(z));

    // 2. A heater for the bedroom 103 in the heater design.
    uzivatel.ExpectModal<CNavrhTeles>([](CNavrhTeles& d, User& u) {
        int radek = -1;
        for (int r = 0; r < d.m_Seznam.GetItemCount(); ++r)
            if (CString(d.m_Seznam.GetItemText(r, 0)).Trim() == "103")
                radek = r;
        ASSERT_GE(radek, 0);
        u.DoubleClickItem(IDC_SEZNAM_TELES, radek);
        u.End(IDOK);
    });
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) { u.End(IDOK); });
    uzivatel.ExpectModal<CVyberVyrobku>([](CVyberVyrobku&, User& u) {
        u.Click(IDC_DALSI_TELESO);
        u.End(IDOK);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    EXPECT_EQ(0u, uzivatel.Pending());
    const TabulkaMistnosti t2 = Precti();
    auto m1 = Mistnosti(t1);
    auto m2 = Mistnosti(t2);
    ASSERT_EQ(t1.PocetZaznamu() + 1, t2.PocetZaznamu());
    ASSERT_EQ(1u, m2["103"].pod.size());
    const int novy = m2["103"].pod[0];
    EXPECT_EQ(CString("1"), Pole(t2, m2["103"].zaznam, TM_TEXT)) << "the room counts its heater";
    EXPECT_DOUBLE_EQ(70.0, CisloTextu(Pole(t2, novy, TM_TEPLOTA_PRIVODU)));
    EXPECT_DOUBLE_EQ(55.0, CisloTextu(Pole(t2, novy, TM_TEPLOTA_ZPATECKY)));
    for (auto& [cislo, m] : m1) {
        StejnyKrome(t1, m.zaznam, t2, m2[cislo].zaznam, cislo == "103" ? std::set<int>{TM_TEXT} : NIC,
                    "heater design, room " + cislo);
        ASSERT_EQ(m.pod.size() + (cislo == "103" ? 1u : 0u), m2[cislo].pod.size()) << cislo;
        for (size_t i = 0; i < m.pod.size(); ++i)
            StejnyKrome(t1, m.pod[i], t2, m2[cislo].pod[i], NIC, "heater design, heater of " + cislo);
    }

    // 3. The floor-heating design of 104 and 105, saved.
    Navrh([](CNavrhPodlahovky&, User& u) {
        u.Click(IDC_NP_EN1264);
        u.Click(IDC_NP_ULOZENI);
    });
    uzivatel.ExpectBox({.text = "Calculation done !!", .caption = "Hyko - notice"});
    uzivatel.ExpectBox({.textContains = "Results will be save to drawing list of rooms", .answer = IDYES});
    Ramec()->OnNavrhPodlahovky();
    EXPECT_EQ(0u, uzivatel.Pending());
    const TabulkaMistnosti t3 = Precti();
    auto m3 = Mistnosti(t3);
    ASSERT_EQ(t2.PocetZaznamu(), t3.PocetZaznamu());
    ASSERT_EQ(m2.size(), m3.size());
    // The design temperatures of the heater design stay in the first record.
    EXPECT_DOUBLE_EQ(70.0, CisloTextu(Pole(t3, 0, TM_TEPLOTA_PRIVODU)));
    EXPECT_DOUBLE_EQ(55.0, CisloTextu(Pole(t3, 0, TM_TEPLOTA_ZPATECKY)));
    for (auto& [cislo, m] : m2) {
        const bool podlahova = cislo == "104" || cislo == "105";
        std::set<int> smi = {TM_POCET};  // what the design counts below a room
        if (podlahova) {
            // The design owns everything of a floor-heated room but who it is and its loss.
            for (int p = TM_VYKON; p <= TM_POCET_POLI; ++p)
                smi.insert(p);
        }
        StejnyKrome(t2, m.zaznam, t3, m3[cislo].zaznam, smi, "floor heating, room " + cislo);
        if (podlahova) {
            EXPECT_GT(CisloTextu(Pole(t3, m3[cislo].zaznam, TM_HMOTNOSTNI_TOK)), 0.0) << cislo;
            continue;
        }
        ASSERT_EQ(m.pod.size(), m3[cislo].pod.size()) << cislo;
        for (size_t i = 0; i < m.pod.size(); ++i) {
            // A heater row keeps all it holds; the design only marks it as no floor heating.
            StejnyKrome(t2, m.pod[i], t3, m3[cislo].pod[i], {TM_PODLAHOVKA}, "floor heating, heater of " + cislo);
            EXPECT_EQ(CString(TM_NE), Pole(t3, m3[cislo].pod[i], TM_PODLAHOVKA));
        }
    }

    // 4. Room 101 renamed in the heat-loss document, the results exported again.
    strcpy(UdajeMistnosti.Nazev[1], "Obývák");
    ASSERT_EQ(CString("101"), CString(UdajeMistnosti.Cislo[1]).Trim());
    Export();
    const TabulkaMistnosti t4 = Precti();
    auto m4 = Mistnosti(t4);
    ASSERT_EQ(t3.PocetZaznamu(), t4.PocetZaznamu()) << "a renamed room is the same room";
    for (int z = 0; z < t3.PocetZaznamu(); ++z)
        StejnyKrome(t3, z, t4, z, z == m3["101"].zaznam ? std::set<int>{TM_NAZEV} : NIC,
                    "export after the rename, record " + std::to_string(z));
    EXPECT_EQ(CString("Obývák"), Pole(t4, m4["101"].zaznam, TM_NAZEV));
}

}  // namespace
