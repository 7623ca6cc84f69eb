// Which CADs the choice dialog finds installed, from the registry, and the
// permitted line thicknesses.
#include "cadlink/connect/cadkinds.h"
#include "cadlink/connect/detekce.h"
#include "cadlink/connect/tests/registr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char* const kAppPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

TEST(Detection, RegistryTextIsEmptyWhenMissingOrTooLong)
{
    EXPECT_EQ(CString(), CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Nic", "x"));
    ZapisDoRegistru(HKEY_LOCAL_MACHINE, "Software\\Zkouska", "", "výchozí");
    ZapisDoRegistru(HKEY_LOCAL_MACHINE, "Software\\Zkouska", "Jmeno", "hodnota");
    EXPECT_EQ(CString("výchozí"), CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Zkouska", ""));
    EXPECT_EQ(CString("hodnota"), CtiTextRegistru(HKEY_LOCAL_MACHINE, "software\\zkouska", "jmeno"));
    EXPECT_EQ(CString(), CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Zkouska", "Jine"));
    const std::string plna(999, 'y');  // 999 characters and the terminator fill the buffer
    ZapisDoRegistru(HKEY_LOCAL_MACHINE, "Software\\Zkouska", "Plna", plna.c_str());
    EXPECT_EQ(CString(plna.c_str()), CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Zkouska", "Plna"));
    const std::string dlouha(1200, 'x');
    ZapisDoRegistru(HKEY_LOCAL_MACHINE, "Software\\Zkouska", "Dlouha", dlouha.c_str());
    EXPECT_EQ(CString(), CtiTextRegistru(HKEY_LOCAL_MACHINE, "Software\\Zkouska", "Dlouha"));
}

TEST(Detection, RegisteredProgIdIsAKeyOfTheClassesRoot)
{
    EXPECT_FALSE(JeZaregistrovano("TurboCAD.Application.4"));
    ZapisDoRegistru(HKEY_CLASSES_ROOT, "TurboCAD.Application.4\\CLSID", "", "{00000000-0000-0000-0000-000000000001}");
    EXPECT_TRUE(JeZaregistrovano("TurboCAD.Application.4"));
    EXPECT_FALSE(JeZaregistrovano("AutoCAD.Application.16"));
}

TEST(Detection, NewestInstalledTurboCadDecides)
{
    CString verze = "x";
    EXPECT_EQ(0u, DetekujTurboCAD(&verze));
    EXPECT_EQ(CString(), verze);
    ZapisDoRegistru(HKEY_LOCAL_MACHINE, (std::string(kAppPaths) + "Tcw80.exe").c_str(), "", "C:\\TC8\\Tcw80.exe");
    EXPECT_EQ(UINT(IDI_CAD_TCAD8), DetekujTurboCAD(&verze));
    EXPECT_EQ(CString("8."), verze);
    ZapisDoRegistru(HKEY_LOCAL_MACHINE, (std::string(kAppPaths) + "Tcw10.exe").c_str(), "", "C:\\TC10\\Tcw10.exe");
    EXPECT_EQ(UINT(IDI_CAD_TCAD10), DetekujTurboCAD(&verze));
    EXPECT_EQ(CString("10."), verze);
    // An empty default value is no installation.
    ZapisDoRegistru(HKEY_LOCAL_MACHINE, (std::string(kAppPaths) + "Tcw90.exe").c_str(), "", "");
    EXPECT_EQ(UINT(IDI_CAD_TCAD10), DetekujTurboCAD(nullptr));
}

struct LT {
    const char* nazev;
    const char* curProdUser;
    const char* curProdMachine;
    const char* prodList;
    const char* curVerUser;
    const char* curVerMachine;
    UINT ikona;
};

class AutoCadLt : public ::testing::TestWithParam<LT> {};

TEST_P(AutoCadLt, IsFoundByTheActiveProductAndItsVersion)
{
    const LT& c = GetParam();
    if (c.curProdUser)
        ZapisDoRegistru(HKEY_CURRENT_USER, "Software\\Autodesk", "CurProd", c.curProdUser);
    if (c.curProdMachine)
        ZapisDoRegistru(HKEY_LOCAL_MACHINE, "Software\\Autodesk", "CurProd", c.curProdMachine);
    if (c.prodList)
        ZapisDoRegistru(HKEY_LOCAL_MACHINE, "Software\\Autodesk", "ProdList", c.prodList);
    if (c.curVerUser)
        ZapisDoRegistru(HKEY_CURRENT_USER, "Software\\Autodesk\\AUTOCAD LT", "CurVer", c.curVerUser);
    if (c.curVerMachine)
        ZapisDoRegistru(HKEY_LOCAL_MACHINE, "Software\\Autodesk\\AUTOCAD LT", "CurVer", c.curVerMachine);
    EXPECT_EQ(c.ikona, DetekujAutoCADLT());
}

INSTANTIATE_TEST_SUITE_P(
    Registry, AutoCadLt,
    ::testing::Values(
        LT{"Nothing", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        LT{"UserR9", "AutoCAD LT", nullptr, nullptr, "R9.0", "R8", IDI_CAD_ACADLT_R9},
        LT{"UserR10", "autocad lt", nullptr, nullptr, "r10.0", nullptr, IDI_CAD_ACADLT_R10},
        LT{"UserUnknownVersion", "AUTOCAD LT", "AUTOCAD LT", nullptr, "R2000", "R2000", 0},
        LT{"MachineR2000", "AutoCAD", "AutoCAD LT", nullptr, "R9", "R2000.1", IDI_CAD_ACADLT_R2000},
        LT{"MachineR7", nullptr, "AutoCAD LT", nullptr, nullptr, "R7", IDI_CAD_ACADLT_R2000},
        LT{"MachineR8", nullptr, "AutoCAD LT", nullptr, nullptr, "R8.1", IDI_CAD_ACADLT_R8},
        LT{"ProductListWithMachineVersion", nullptr, nullptr, "ACAD;ACLT", "R9", "R8",
           IDI_CAD_ACADLT_R8},
        LT{"ProductListWithoutMachineVersion", nullptr, nullptr, "ACLT", "R10", nullptr,
           IDI_CAD_ACADLT_R10},
        LT{"OtherProductFallsBackToUser", "AutoCAD", "AutoCAD", "ACAD", "R9", "R8",
           IDI_CAD_ACADLT_R9}),
    [](const auto& info) { return std::string(info.param.nazev); });

TEST(Thickness, NearestPermittedValuePerKind)
{
    struct Case {
        int kind, t, expected;
    };
    const Case cases[] = {
        {CAD_ACAD14, 70, 50},    {CAD_ACAD04, 2055, 2000}, {CAD_ICAD30, 2000, 2000},
        {CAD_ACAD15, 0, 0},      {CAD_ACADLT, 251, 250},   {CAD_ACADLT, 275, 250},
        {CAD_ACADLT, 276, 300},  {CAD_ACAD06, 3000, 2110}, {CAD_ACAD06, -20, 0},
        {CAD_ICAD22, 1130, 1060}, {CAD_TCAD80, 1234, 1234}, {CAD_ZADNY, 77, 250},
        {131, 500, 250},         {0, 0, 250},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, UrciPripustnouHodnotu(c.kind, c.t)) << c.kind << " " << c.t;
}

TEST(Thickness, ColourSpinStaysWithinAByte)
{
    EXPECT_EQ(0u, OpravHodnotu(0, -1));
    EXPECT_EQ(255u, OpravHodnotu(255, 1));
    EXPECT_EQ(128u, OpravHodnotu(127, 1));
    EXPECT_EQ(0u, OpravHodnotu(-5, 2));
    EXPECT_EQ(255u, OpravHodnotu(300, -10));
}

TEST(Icons, KindsWithoutDetectionHaveTheirOwnIcon)
{
    EXPECT_EQ(UINT(IDI_CAD_ZADNY), IkonaDruhu(CAD_ZADNY));
    EXPECT_EQ(UINT(IDI_CAD_ACAD06), IkonaDruhu(CAD_ACAD06));
    EXPECT_EQ(UINT(IDI_CAD_ICAD22), IkonaDruhu(CAD_ICAD22));
    EXPECT_EQ(0u, IkonaDruhu(CAD_TCAD80));
    EXPECT_EQ(0u, IkonaDruhu(CAD_ACADLT));
    EXPECT_EQ(UINT(IDI_CAD_ACAD02), IkonaDruhu(500));
}

}  // namespace
