// A new user on the bundled sample job: the heater design opens on its rooms
// table, a heater is chosen for one more room, and the table read back by a
// reader no one here wrote holds it as the design writes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "data/generator/suite.h"
#include "heatloss/core/resource.h"
#include "heatloss/radiators/resource_telesa.h"
#include "heatloss/radiators/teleso_dialogy.h"
#include "hyko_test_support.h"
#include "platform/base/encoding.h"
#include "platform/testing/environment.h"

namespace fs = std::filesystem;
using kelvo::testing::User;

namespace {

class SampleDesign : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_root = fs::path(kelvo::testing::MakeTempDir("suite")) / "Kelvo92";
        std::string error;
        ASSERT_TRUE(suitedata::BuildSuite(kelvo::testing::SourceDir() + "/data/tables", m_root, error)) << error;
        const suitedata::Folders f = suitedata::FoldersOf(m_root);
        hyko_test::NastavHodnotuSady("PathMain", Utf8ToCp1250(f.main.string()));
        hyko_test::NastavHodnotuSady("PathTmp", Utf8ToCp1250(f.tmp.string()));
        hyko_test::NastavHodnotuSady("PathProject", Utf8ToCp1250(f.project.string()));
        hyko_test::NastavHodnotuSady("PathData", Utf8ToCp1250(f.data.string()));
        theTeleso = COtopneTeleso();
        VyberDatabaze().m_nIndex = -1;
        Spust();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        theTeleso = COtopneTeleso();
    }
    fs::path m_root;
};

TEST_F(SampleDesign, AHeaterChosenForABedroomIsWrittenBelowItAndTheOthersStay)
{
    const std::string table = suitedata::SampleRoomsTablePath(m_root).string();
    int radek = -1;
    uzivatel.ExpectModal<CNavrhTeles>([&radek](CNavrhTeles& d, User& u) {
        // The sample opens finished: its two heaters under their rooms.
        ASSERT_GE(d.m_Seznam.GetItemCount(), 6);
        EXPECT_TRUE(d.JeTeleso(1));
        EXPECT_TRUE(d.JeTeleso(3));
        EXPECT_EQ(CString("70/55"), u.Text(IDC_TEPLOTNI_SPAD));
        for (int r = 0; r < d.m_Seznam.GetItemCount(); ++r)
            if (d.m_Seznam.GetItemText(r, 1) == "Ložnice")
                radek = r;
        ASSERT_GE(radek, 0);
        u.DoubleClickItem(IDC_SEZNAM_TELES, radek);
        u.End(IDOK);
    });
    uzivatel.ExpectModal<CVyberDatabaze>([](CVyberDatabaze&, User& u) {
        EXPECT_EQ(CString("Steel panel radiators"), u.Text(IDC_KATALOG));
        u.End(IDOK);
    });
    uzivatel.ExpectModal<CVyberVyrobku>([](CVyberVyrobku& v, User& u) {
        // The first product that covers the bedroom, as the automatic choice finds it.
        u.Click(IDC_DALSI_TELESO);
        ASSERT_EQ(1u, v.m_Vyrobky.GetSelectedCount());
        EXPECT_GE(v.m_dZisk, v.m_dPotreba);
        u.End(IDOK);
    });
    ASSERT_TRUE(Ramec()->RunMenuCommand_(ID_NAVRHTELES));
    EXPECT_EQ(0, uzivatel.Pending());

    bool dostupny = false;
    const std::string vystup = hyko_test::SpustPython(
        "import dbfread\n"
        "t = dbfread.DBF('" + table + "', encoding='cp1250', char_decode_errors='strict')\n"
        "for r in t:\n"
        "    v = list(r.values())\n"
        "    print('|'.join(str(x) for x in [v[0], v[1], v[4] is not None and v[4] > 0, v[5], v[6], v[7], "
        "v[8], v[13], v[39], v[40]]))\n",
        dostupny);
    if (!dostupny)
        GTEST_SKIP() << "/usr/bin/python3 with dbfread is not available: " << vystup;
    std::istringstream radky(vystup);
    std::vector<std::string> r;
    for (std::string radek_; std::getline(radky, radek_);)
        r.push_back(Utf8ToCp1250(radek_));
    ASSERT_GT(r.size(), size_t(radek + 1)) << vystup;
    EXPECT_EQ(0u, r[radek].find("103|Ložnice|"));
    // A heater row: no number or name, an output, a panel of the catalogue, one element, the design pair.
    const std::string& teleso = r[radek + 1];
    EXPECT_EQ(0u, teleso.find("||True|")) << teleso;
    EXPECT_NE(std::string::npos, teleso.find("|73521")) << teleso;
    EXPECT_NE(std::string::npos, teleso.find("|1|0.")) << teleso;
    EXPECT_EQ(teleso.size() - 10, teleso.rfind("|70.0|55.0")) << teleso;
    EXPECT_EQ(0u, r[1].find("||True|22/600/"));
    EXPECT_EQ(0u, r[3].find("||True|22/600/"));
    EXPECT_NE(std::string::npos, r[0].find("|70.0|55.0"));
}

}  // namespace
