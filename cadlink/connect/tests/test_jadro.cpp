// A request through Zelvor: the plug-in file of the kind, loaded from the
// program folder for the one call, the arguments passed, the result handed
// over, the window order around it, and no call through a missing export.
#include "cadlink/connect/vysledky.h"
#include "cadlink/connect/zelvorjadro.h"
#include "platform/automation/variant.h"
#include "platform/base/dynlib.h"
#include "platform/base/paths.h"
#include "platform/testing/environment.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Kind {
    int kind;
    const char* file;
};

TEST(CadKinds, EachKindHasItsPluginFile)
{
    const Kind kinds[] = {
        {120, ""},           {121, "DIZAVI14.dll"}, {122, "KNACADLT.dll"}, {123, "KNACAD15.dll"},
        {124, "KNACAD15.dll"}, {125, "KNACAD16.dll"}, {126, "KNACAD16.dll"}, {127, "KNACAD16.dll"},
        {128, "RIDIRE30.dll"}, {129, "RIDIRE30.dll"}, {130, "KNTCAD80.dll"}, {119, ""},
        {131, ""},           {0, ""},             {-1, ""},
    };
    for (const Kind& k : kinds)
        EXPECT_STREQ(k.file, KnihovnaCAD(k.kind)) << "kind " << k.kind;
}

TEST(CadKinds, PluginIsLoadedFromTheProgramFolder)
{
    EXPECT_EQ(CString(), CZelvorPozadavek::CestaKnihovny(""));
    EXPECT_EQ(PathJoin(GetProgramFolder(), "KNTCAD80.dll"),
              CZelvorPozadavek::CestaKnihovny("KNTCAD80.dll"));
}

// Records the window order calls of one request.
struct Okna {
    std::vector<std::string> zaznam;
    CZelvorOkna Haky()
    {
        return {[this] { zaznam.push_back("pozadi"); }, [this] { zaznam.push_back("popredi"); }};
    }
};

class Request : public ::testing::Test {
protected:
    Okna okna;
    CZelvorPozadavek Zasuvka(const char* file = "KNACAD15.dll")
    {
        return CZelvorPozadavek(file, okna.Haky());
    }
    void ExpectBackThenFront()
    {
        EXPECT_EQ((std::vector<std::string>{"pozadi", "popredi"}), okna.zaznam);
        okna.zaznam.clear();
    }
};

TEST_F(Request, ArgumentsReachTheExportAndResultsComeBack)
{
    EXPECT_EQ(4 * 1000 + 3, Zasuvka().Start("a.dw", 3));
    ExpectBackThenFront();

    VARIANT v = Zasuvka().Obrys(4, 0.25, 6, RGB(1, 2, 3));
    ExpectBackThenFront();
    double b[3];
    ASSERT_EQ(2, PocetBodu(v));
    ASSERT_TRUE(CtiBod(v, 0, b));
    EXPECT_EQ(4.0, b[0]);
    EXPECT_EQ(0.25, b[1]);
    EXPECT_EQ(6.0, b[2]);
    ASSERT_TRUE(CtiBod(v, 1, b));
    EXPECT_EQ(double(RGB(1, 2, 3)), b[0]);
    VariantClear(&v);

    v = Zasuvka().Atrib();
    std::string hodnota;
    EXPECT_TRUE(NajdiAtribut(v, "Č.M.", &hodnota));
    EXPECT_EQ("101", hodnota);
    VariantClear(&v);

    // Texts arrive as cp1250 bytes.
    v = Zasuvka().Nacti("žluť");
    ASSERT_EQ(VT_BSTR, v.vt);
    EXPECT_EQ(std::string("žluť"), BstrToAnsi(v.bstrVal));
    VariantClear(&v);
    v = Zasuvka().Najdi("a", "");
    ASSERT_EQ(VT_BSTR, v.vt);
    EXPECT_EQ("a|", BstrToAnsi(v.bstrVal));
    VariantClear(&v);

    EXPECT_EQ(2.5, Zasuvka().Vzdal());
    v = Zasuvka().Utvor();
    EXPECT_EQ(5, v.lVal);
    v = Zasuvka().Point();
    EXPECT_EQ(9, v.lVal);
    v = Zasuvka().Body2();
    EXPECT_EQ(2, v.lVal);
}

TEST_F(Request, EndRequestLeavesTheHostBehind)
{
    Zasuvka().Konec();
    EXPECT_EQ((std::vector<std::string>{"pozadi"}), okna.zaznam);
}

TEST_F(Request, SendChoosesCommandOrVariableByTheValue)
{
    struct Case {
        const char* text;
        VARTYPE vt;
        long expected;
    };
    const Case cases[] = {
        {"", VT_EMPTY, -1},               // nothing is sent
        {"", VT_BSTR, -1},
        {"(vykresli)", VT_EMPTY, 110},    // a command
        {"(vykresli)", VT_ERROR, 110},
        {"USERS5", VT_BSTR, 200 + 600 + VT_BSTR},  // a variable
        {"USERS5", VT_I4, 200 + 600 + VT_I4},
    };
    for (const Case& c : cases) {
        COleVariant value;
        value.vt = c.vt;
        if (c.vt == VT_BSTR)
            value.bstrVal = AnsiToBstr("1,5");
        EXPECT_EQ(c.expected, Zasuvka().Posli(c.text, value)) << c.text << " " << c.vt;
        EXPECT_EQ(c.vt, value.vt) << "the value stays the caller's";
        ExpectBackThenFront();
    }
}

TEST_F(Request, EmptyNameGivesNoResultWithoutACall)
{
    VARIANT v = Zasuvka().Nacti("");
    EXPECT_EQ(VT_ERROR, v.vt);
    ExpectBackThenFront();
    v = Zasuvka().Najdi("", "b");
    EXPECT_EQ(VT_ERROR, v.vt);
    ExpectBackThenFront();
    // Nothing was called: the next request is still the module's first.
    EXPECT_EQ(42, Zasuvka().Vyber());
}

TEST_F(Request, PluginIsUnloadedAfterEveryRequest)
{
    EXPECT_EQ(42, Zasuvka().Vyber());
    EXPECT_EQ(42, Zasuvka().Vyber());
    EXPECT_EQ(nullptr, GetModuleHandle("KNACAD15.dll"));
}

TEST_F(Request, ModuleLoadedByTheHostStaysLoaded)
{
    HMODULE vlastni = LoadLibrary("KNACAD15.dll");
    ASSERT_NE(nullptr, vlastni);
    EXPECT_EQ(42, Zasuvka().Vyber());
    EXPECT_EQ(43, Zasuvka().Vyber()) << "the module kept its state: it was never unloaded";
    auto pocet = reinterpret_cast<long (*)()>(GetProcAddress(vlastni, "PoStiskuPocetButton"));
    ASSERT_NE(nullptr, pocet);
    EXPECT_EQ(44, pocet());
    FreeLibrary(vlastni);
    EXPECT_EQ(42, Zasuvka().Vyber());
}

TEST_F(Request, MissingPluginOrExportGivesNoResult)
{
    // RIDIRE30 has the start request only; KNACAD16 does not exist at all (no
    // test of the tree builds a stand-in of that name into the program folder).
    for (const char* file : {"RIDIRE30.dll", "KNACAD16.dll", ""}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(-1, Zasuvka(file).Vyber());
        ExpectBackThenFront();
        EXPECT_EQ(-1.0, Zasuvka(file).Vzdal());
        ExpectBackThenFront();
        for (VARIANT v : {Zasuvka(file).Atrib(), Zasuvka(file).Obrys(0, 0.2, 0, 0),
                          Zasuvka(file).Body2(), Zasuvka(file).Point(), Zasuvka(file).Utvor(),
                          Zasuvka(file).Nacti("users3"), Zasuvka(file).Najdi("a", "b")})
            EXPECT_EQ(VT_ERROR, v.vt);
        okna.zaznam.clear();
        COleVariant value;
        EXPECT_EQ(-1, Zasuvka(file).Posli("(c)", value));
        ExpectBackThenFront();
        Zasuvka(file).Konec();
        okna.zaznam.clear();
    }
    EXPECT_EQ(2 * 1000 + 1, Zasuvka("RIDIRE30.dll").Start("ab", 1));
}

// A library of the plug-in's name planted in the working folder, which is
// also on the loader's search path of the process: a loader that searched
// would take it (the child shows that it is there to be found), Zelvor does
// not.
TEST(CadKinds, ALibraryOutsideTheProgramFolderIsNotLoaded)
{
    namespace fs = std::filesystem;
    const fs::path slozka = fs::path(kelvo::testing::WorkDir()) / "cizi";
    fs::create_directories(slozka);
    fs::copy_file(fs::path(GetProgramFolder().GetString()) / "KNACAD15.so", slozka / "KNACAD16.so");
    const char* puvodni = std::getenv("LD_LIBRARY_PATH");
    const std::string ulozena = puvodni ? puvodni : "";
    // The loader reads the search path when a process starts: the child's.
    setenv("LD_LIBRARY_PATH", slozka.c_str(), 1);
    EXPECT_EQ(0, kelvo::testing::RunChild("PodvrzenaKnihovna", {slozka.string()}));
    if (puvodni)
        setenv("LD_LIBRARY_PATH", ulozena.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
}

}  // namespace

KELVO_CHILD_MAIN(PodvrzenaKnihovna)
{
    if (argc < 2 || chdir(argv[1]) != 0)
        return 10;
    int chyb = 0;
    // The plug-in of the program folder answers.
    if (CZelvorPozadavek("KNACAD15.dll", {}).Vyber() < 42)
        chyb |= 1;
    // The planted one is not taken, from the working folder or the search path.
    if (CZelvorPozadavek("KNACAD16.dll", {}).Vyber() != -1)
        chyb |= 2;
    // Yet it is there to be found by a name without a folder.
    void* h = dlopen("KNACAD16.so", RTLD_NOW | RTLD_LOCAL);
    if (!h)
        chyb |= 4;
    else
        dlclose(h);
    return chyb;
}
