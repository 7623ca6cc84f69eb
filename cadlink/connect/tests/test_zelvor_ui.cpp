// The CAD button and the CAD choice dialog with real widgets, through the
// scripted user: detection of installed CADs, choosing a kind, colour,
// thickness, the AutoCAD LT timings, OK and Cancel, and the host's window
// around a request.
#include "cadlink/connect/detekce.h"
#include "cadlink/connect/vysledky.h"
#include "cadlink/connect/zelvor.h"
#include "cadlink/connect/zelvordlg.h"
#include "cadlink/connect/tests/registr.h"
#include "platform/testing/environment.h"
#include "platform/testing/gui/scripted_user.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

void Zaregistruj(const char* progId)
{
    ZapisDoRegistru(HKEY_CLASSES_ROOT, (std::string(progId) + "\\CLSID").c_str(), "", "{0}");
}

void NainstalujTurboCAD(const char* program)
{
    ZapisDoRegistru(HKEY_LOCAL_MACHINE,
          (std::string("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + program).c_str(), "",
          "C:\\TurboCAD\\Tcw.exe");
}

void NainstalujAutoCADLT()
{
    ZapisDoRegistru(HKEY_CURRENT_USER, "Software\\Autodesk", "CurProd", "AutoCAD LT");
    ZapisDoRegistru(HKEY_CURRENT_USER, "Software\\Autodesk\\AUTOCAD LT", "CurVer", "R9");
}

TEST(CadButton, StartsWithTheDefaults)
{
    CZelvor z;
    EXPECT_EQ(CAD_ZADNY, z.m_nCAD);
    EXPECT_EQ(CString(), z.m_strKnihovna);
    EXPECT_EQ(nullptr, z.m_hIkona);
    EXPECT_EQ(0.2, z.m_dTloustkaCary);
    EXPECT_EQ(0, z.m_nParametrObrysu);
    EXPECT_EQ(RGB(255, 0, 255), z.m_clrBarva);
    EXPECT_EQ(30000, z.m_nProdleva);
    EXPECT_EQ(800, z.m_nOpakovani);
    EXPECT_EQ(CString(), z.m_strVerzeTCAD);
}

TEST(CadButton, IconAndPluginOfTheKindWithoutShowingAnything)
{
    NainstalujTurboCAD("Tcw90.exe");
    CZelvor z;
    z.m_nCAD = CAD_TCAD80;
    HICON h = z.DosadIkonu();
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(h, z.m_hIkona);
    EXPECT_EQ(CString("9."), z.m_strVerzeTCAD);
    EXPECT_EQ(CString("KNTCAD80.dll"), z.m_strKnihovna);
    // Icons are made once and shared.
    CZelvor z2;
    z2.m_nCAD = CAD_TCAD80;
    EXPECT_EQ(h, z2.DosadIkonu());

    z.m_nCAD = CAD_ACAD05;
    EXPECT_EQ(IkonaZelvoru(IDI_CAD_ACAD05, 16), z.DosadIkonu());
    EXPECT_EQ(CString("KNACAD16.dll"), z.m_strKnihovna);
    z.m_nCAD = CAD_ACADLT;  // no AutoCAD LT here
    EXPECT_EQ(nullptr, z.DosadIkonu());
    z.m_nCAD = 77;
    EXPECT_EQ(IkonaZelvoru(IDI_CAD_ACAD02, 16), z.DosadIkonu());
    EXPECT_EQ(CString(), z.m_strKnihovna);
}

TEST(CadChoice, OffersTheRegisteredCadsAndKeepsTheChosenOne)
{
    Zaregistruj("TurboCAD.Application.4");
    Zaregistruj("Icad.Application.1");
    NainstalujTurboCAD("Tcw10.exe");
    CZelvor z;
    z.m_nCAD = CAD_ACAD06;  // chosen, but not registered here
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg&, User& u) {
        EXPECT_TRUE(u.IsEnabled(21009));   // no CAD: always
        EXPECT_TRUE(u.IsEnabled(21063));
        EXPECT_TRUE(u.IsEnabled(21019));   // TurboCAD
        EXPECT_TRUE(u.IsEnabled(21073));
        EXPECT_TRUE(u.IsEnabled(21017));   // IntelliCAD, both
        EXPECT_TRUE(u.IsEnabled(21018));
        EXPECT_FALSE(u.IsEnabled(21010));  // AutoCAD R14
        EXPECT_FALSE(u.IsEnabled(21064));
        EXPECT_FALSE(u.IsEnabled(21011));  // AutoCAD LT: not detected
        EXPECT_FALSE(u.IsEnabled(21065));
        EXPECT_FALSE(u.IsEnabled(21016));  // the chosen AutoCAD 2006 ...
        EXPECT_EQ(1, u.Checked(21070));    // ... stays chosen
        u.Escape();
    });
    EXPECT_EQ(IDCANCEL, z.DoModal());
    EXPECT_EQ(CAD_ACAD06, z.m_nCAD);
}

TEST(CadChoice, LtWithoutAutoCadLtOpensWithNoCad)
{
    CZelvor z;
    z.m_nCAD = CAD_ACADLT;
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg& d, User& u) {
        EXPECT_EQ(CAD_ZADNY, d.m_nCAD);
        EXPECT_EQ(1, u.Checked(21063));
        EXPECT_FALSE(u.IsEnabled(21011));
        EXPECT_FALSE(u.IsEnabled(21083)) << "no CAD: the auxiliary lines are off";
        u.End(IDOK);
    });
    EXPECT_EQ(IDOK, z.DoModal());
    EXPECT_EQ(CAD_ZADNY, z.m_nCAD);
    EXPECT_EQ(IkonaZelvoru(IDI_CAD_ZADNY, 16), z.m_hIkona);
}

TEST(CadChoice, TheSampleIsPaintedInTheChosenColour)
{
    Zaregistruj("TurboCAD.Application.4");
    NainstalujTurboCAD("Tcw80.exe");
    CZelvor z;
    z.m_clrBarva = RGB(200, 40, 10);
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg& d, User& u) {
        u.Click(21019);     // TurboCAD: the colour controls are open
        u.Spin(21090, 60);  // green 40 -> 100
        // The dialog as the user sees it, then made larger: the sample stays
        // inside its frame, wherever the layout put the frame.
        for (int vetsi : {0, 120}) {
            if (vetsi) {
                CRect okno;
                d.GetWindowRect(&okno);
                d.MoveWindow(okno.left, okno.top, okno.Width() + vetsi, okno.Height() + vetsi);
                kelvo::testing::ProcessEvents(0);
            }
            const COLORREF barva = u.ColourAt(0, {0, 0});  // paints the dialog once
            EXPECT_NE(CLR_INVALID, barva);
            CRect ramecek;
            d.GetDlgItem(IDC_ZELVOR_VZOREK)->GetWindowRect(&ramecek);
            d.ScreenToClient(&ramecek);
            const RECT r = d.m_rectVzorek;
            ASSERT_LT(r.left, r.right);
            EXPECT_TRUE(ramecek.PtInRect({r.left, r.top}) && ramecek.PtInRect({r.right - 1, r.bottom - 1}))
                << "sample " << r.left << "," << r.top << "-" << r.right << "," << r.bottom << " frame " << ramecek.left
                << "," << ramecek.top << "-" << ramecek.right << "," << ramecek.bottom;
            // The group box around the frame shades what lies under it by a level or two.
            const COLORREF stred = u.ColourAt(0, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
            EXPECT_NEAR(200, GetRValue(stred), 6);
            EXPECT_NEAR(100, GetGValue(stred), 6);
            EXPECT_NEAR(10, GetBValue(stred), 6);
        }
        u.End(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, z.DoModal());
}

TEST(CadChoice, OkTakesBackKindIconVersionColourAndThickness)
{
    Zaregistruj("TurboCAD.Application.4");
    NainstalujTurboCAD("Tcw80.exe");
    CZelvor z;
    z.m_clrBarva = 0x7F000000 | RGB(10, 20, 30);  // a high byte that the dialog drops
    z.m_dTloustkaCary = 0.35;
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg& d, User& u) {
        EXPECT_EQ(CString("0.350"), u.Text(21092));
        u.Click(21019);  // TurboCAD
        EXPECT_EQ(1, u.Checked(21073));
        EXPECT_TRUE(u.IsEnabled(21083));
        u.Spin(21089, 5);    // red + 5
        u.Spin(21091, -40);  // blue to 0
        EXPECT_EQ(15, d.m_nRed);
        EXPECT_EQ(0, d.m_nBlue);
        EXPECT_EQ(RGB(15, 20, 0), d.m_clrVzorek) << "the sample shows the colour";
        u.Spin(21093, 3);    // TurboCAD takes any thickness
        EXPECT_EQ(CString("0.353"), u.Text(21092));
        u.End(IDOK);
    });
    EXPECT_EQ(IDOK, z.DoModal());
    EXPECT_EQ(CAD_TCAD80, z.m_nCAD);
    EXPECT_EQ(CString("KNTCAD80.dll"), z.m_strKnihovna) << "the plug-in file follows the chosen kind";
    EXPECT_EQ(RGB(15, 20, 0), z.m_clrBarva);
    EXPECT_DOUBLE_EQ(0.353, z.m_dTloustkaCary);
    EXPECT_EQ(CString("8."), z.m_strVerzeTCAD);
    EXPECT_EQ(IkonaZelvoru(IDI_CAD_TCAD8, 16), z.m_hIkona);
}

TEST(CadChoice, CancelKeepsEveryValue)
{
    Zaregistruj("TurboCAD.Application.4");
    CZelvor z;
    z.m_clrBarva = 0x7F000000 | RGB(10, 20, 30);
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg&, User& u) {
        u.Click(21019);
        u.Spin(21089, 5);
        u.Escape();
    });
    EXPECT_EQ(IDCANCEL, z.DoModal());
    EXPECT_EQ(CAD_ZADNY, z.m_nCAD);
    EXPECT_EQ(0x7F000000 | RGB(10, 20, 30), z.m_clrBarva);
    EXPECT_EQ(nullptr, z.m_hIkona);
}

TEST(CadChoice, AutoCadThicknessSnapsToTheLineweights)
{
    Zaregistruj("AutoCAD.Application.14");
    CZelvor z;
    z.m_nCAD = CAD_ACAD14;
    z.m_dTloustkaCary = 0.25;
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg& d, User& u) {
        u.Spin(21093, 1);  // 251: still 0.250
        EXPECT_EQ(CString("0.250"), u.Text(21092));
        u.Spin(21093, 24);  // 275: equally near 250 and 300, the smaller wins
        EXPECT_EQ(CString("0.250"), u.Text(21092));
        u.Spin(21093, 1);  // 276
        EXPECT_EQ(CString("0.300"), u.Text(21092));
        EXPECT_EQ(300, d.m_sldTloustka.GetPos());
        u.End(IDOK);
    });
    EXPECT_EQ(IDOK, z.DoModal());
    EXPECT_DOUBLE_EQ(0.3, z.m_dTloustkaCary);
}

TEST(CadChoice, SlidersDriveTheColourAndTheThickness)
{
    Zaregistruj("AutoCAD.Application.16");
    CZelvor z;
    z.m_nCAD = CAD_ACAD04;
    z.m_clrBarva = RGB(100, 0, 255);
    z.m_dTloustkaCary = 0.5;
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg& d, User& u) {
        int lo = -1, hi = -1;
        d.m_sldRed.GetRange(lo, hi);
        EXPECT_EQ(0, lo);
        EXPECT_EQ(255, hi);
        d.m_sldTloustka.GetRange(lo, hi);
        EXPECT_EQ(2000, hi);
        EXPECT_EQ(51, d.m_sldGreen.GetPageSize());
        EXPECT_EQ(200, d.m_sldTloustka.GetPageSize());
        EXPECT_EQ(10, d.m_sldBlue.GetLineSize());
        EXPECT_EQ(500, d.m_sldTloustka.GetPos());
        EXPECT_EQ(100, d.m_spinRed.GetPos()) << "the colour spins follow the sliders";

        u.Slide(21083, 3);  // red: three line steps of 10
        EXPECT_EQ(130, d.m_nRed);
        EXPECT_EQ(130, d.m_spinRed.GetPos());
        EXPECT_EQ(RGB(130, 0, 255), d.m_clrVzorek);
        u.Slide(21104, 2);  // 520: the nearest lineweight is 530
        EXPECT_EQ(CString("0.530"), u.Text(21092));
        EXPECT_EQ(530, d.m_spinTloustka.GetPos());
        u.End(IDOK);
    });
    EXPECT_EQ(IDOK, z.DoModal());
    EXPECT_EQ(RGB(130, 0, 255), z.m_clrBarva);
    EXPECT_DOUBLE_EQ(0.53, z.m_dTloustkaCary);
}

TEST(CadChoice, ThicknessIsShownWithTheNumericLocalesSeparator)
{
    const std::string puvodni = setlocale(LC_NUMERIC, nullptr);
    if (setlocale(LC_NUMERIC, "cs_CZ.UTF-8") == nullptr)
        GTEST_SKIP() << "cs_CZ.UTF-8 is not installed";
    CZelvor z;
    z.m_nCAD = CAD_TCAD80;
    z.m_dTloustkaCary = 0.25;
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg&, User& u) {
        EXPECT_EQ(CString("0,250"), u.Text(21092));
        u.Escape();
    });
    z.DoModal();
    setlocale(LC_NUMERIC, puvodni.c_str());
}

TEST(CadChoice, LtTimingsAreTakenBackOnlyForAutoCadLt)
{
    NainstalujAutoCADLT();
    Zaregistruj("TurboCAD.Application.4");
    for (int druh : {CAD_ACADLT, CAD_TCAD80}) {
        SCOPED_TRACE(druh);
        CZelvor z;
        z.m_nCAD = druh;
        z.m_nProdleva = 250000;  // beyond 16 bits
        ScriptedUser user;
        user.ExpectModal<CZelvorDlg>([druh](CZelvorDlg&, User& u) {
            EXPECT_EQ(druh == CAD_ACADLT, u.IsVisible(21099));
            if (druh == CAD_ACADLT) {
                u.Spin(21100, 2);
                u.Spin(21103, -1);
            }
            u.End(IDOK);
        });
        EXPECT_EQ(IDOK, z.DoModal());
        EXPECT_EQ(druh == CAD_ACADLT ? 250002 : 250000, z.m_nProdleva);
        EXPECT_EQ(druh == CAD_ACADLT ? 799 : 800, z.m_nOpakovani);
        if (druh == CAD_ACADLT) {
            EXPECT_EQ(IkonaZelvoru(IDI_CAD_ACADLT_R9, 32), z.m_hIkona);
        }
    }
}

TEST(CadChoice, NoCadTurnsTheAuxiliaryLinesOffAndLeavesTheLtControls)
{
    NainstalujAutoCADLT();
    CZelvor z;
    z.m_nCAD = CAD_ACADLT;
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg&, User& u) {
        EXPECT_TRUE(u.IsVisible(21099));
        u.Click(21063);  // the no-CAD radio
        EXPECT_FALSE(u.IsEnabled(21083));
        EXPECT_FALSE(u.IsEnabled(21092));
        EXPECT_TRUE(u.IsVisible(21099)) << "the LT controls keep their visibility";
        EXPECT_TRUE(u.HasFocus(21009)) << "the radio puts the focus on its kind's button";
        u.End(IDOK);
    });
    EXPECT_EQ(IDOK, z.DoModal());
    EXPECT_EQ(CAD_ZADNY, z.m_nCAD);
}

// A host dialog holding one CAD button, as the heat-loss program's dialogs do.
class Hostitel : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTemplate t(30001, "Hostitel");
        t.Button(1001, "CAD");
        AfxRegisterDialog(t);
        ASSERT_TRUE(m_dlg.Create(30001));
        ASSERT_TRUE(m_zelvor.SubclassDlgItem(1001, &m_dlg));
        m_dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        m_zelvor.UnsubclassWindow();
        m_dlg.DestroyWindow();
    }
    CDialog m_dlg;
    CZelvor m_zelvor;
};

TEST_F(Hostitel, RightDoubleClickChoosesTheCadAndShowsItsIcon)
{
    Zaregistruj("Icad.Application.1");
    ScriptedUser user;
    user.ExpectModal<CZelvorDlg>([](CZelvorDlg&, User& u) {
        u.Click(21018);
        u.End(IDOK);
    });
    User u(m_dlg);
    u.RightDoubleClick(1001);
    EXPECT_EQ(CAD_ICAD30, m_zelvor.m_nCAD);
    EXPECT_EQ(IkonaZelvoru(IDI_CAD_ICAD30, 16), m_zelvor.GetIcon());

    user.ExpectModal<CZelvorDlg>([](CZelvorDlg&, User& u) {
        u.Click(21009);
        u.Escape();
    });
    u.RightDoubleClick(1001);
    EXPECT_EQ(CAD_ICAD30, m_zelvor.m_nCAD);
    EXPECT_EQ(IkonaZelvoru(IDI_CAD_ICAD30, 16), m_zelvor.GetIcon());
}

TEST_F(Hostitel, HostWindowReturnsAsItWasAndNotTopmost)
{
    m_zelvor.m_nCAD = CAD_ACAD15;  // the stand-in plug-in of the forwarding tests
    for (bool maximalni : {false, true}) {
        SCOPED_TRACE(maximalni);
        m_dlg.ShowWindow(maximalni ? SW_SHOWMAXIMIZED : SW_RESTORE);
        m_dlg.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_EQ(42, m_zelvor.PoStiskuVyber());
        EXPECT_EQ(maximalni, bool(m_dlg.IsZoomed()));
        EXPECT_EQ(0u, m_dlg.GetExStyle() & WS_EX_TOPMOST);
        VARIANT v = m_zelvor.PoStiskuObrys(3);
        double b[3];
        ASSERT_TRUE(CtiBod(v, 0, b));
        EXPECT_EQ(3.0, b[0]);
        EXPECT_EQ(0.2, b[1]);
        EXPECT_EQ(0.0, b[2]) << "the outline parameter starts at 0";
        VariantClear(&v);
        EXPECT_EQ(0u, m_dlg.GetExStyle() & WS_EX_TOPMOST);
    }
    m_dlg.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_zelvor.PoStiskuKonec();
    EXPECT_EQ(0u, m_dlg.GetExStyle() & WS_EX_TOPMOST) << "sent to the bottom";
    // A missing plug-in: no result, and no message of Zelvor's own.
    m_zelvor.m_nCAD = CAD_ACAD14;
    EXPECT_EQ(-1, m_zelvor.PoStiskuVyber());
    EXPECT_EQ(-1.0, m_zelvor.PoStiskuVzdal());
    VARIANT v = m_zelvor.PoStiskuAtrib();
    EXPECT_EQ(VT_ERROR, v.vt);
}

}  // namespace
