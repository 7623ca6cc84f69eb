// The construction parameters dialog: the room and its circuits, the sheet
// that opens on the room's type and marks the chosen one, the page keys, and
// what OK copies back into the room and its circuit.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "heatloss/floorheating/parametry_soustavy.h"
#include "heatloss/floorheating/resource_soustavy.h"
#include "platform/testing/gui/screen_check.h"
#include "platform/testing/gui/scripted_user.h"
#include "podlahovka_test_support.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

// Drives the dialog with a scripted user and checks the room before and after. A room is built in
// memory and handed over with NactiMistnost; the script is queued with ExpectModal and runs inside
// DoModal, so it has to be queued first. Typing and Set change only the dialog's own values; the
// room is written by UlozMistnost, which the tests call after OK. The sheet counts its pages from
// 0, while m_nTyp and m_nSoustava count types from 1. The fixture inherits the reset of the global
// settings round each test.
class ParametrySoustavyTest : public podlahovka_test::Nastaveni {};

// Image index of a tab: 0 on the page of the chosen type and 1 on the others, so a room of type 2
// reads 1, 0, 1, 1.
int ZnackaZalozky(CParametrySoustavy& d, int i)
{
    return d.m_Soustava.GetTabControl()->GetItemImage_(i);
}

std::vector<int> Znacky(CParametrySoustavy& d)
{
    std::vector<int> z;
    for (int i = 0; i < 4; ++i)
        z.push_back(ZnackaZalozky(d, i));
    return z;
}

// The room's layers as a list, to compare a whole room at once.
std::vector<double> Vrstvy(const CMistPodlahVytap& m)
{
    // The order matters: OkCopiesTheChosenPageOnly reads this list by position, from 12 for
    // m_dLambdaWL to 21 for m_dSuchyParametr. A field put in before those moves the numbers there.
    // The last entry comes straight from circuit 0, whatever m_nOkruh says, so the room needs at
    // least one circuit.
    return {m.m_dAZ,       m.m_dLambdaIz,      m.m_dLambdaU,        m.m_dLambdaUProPrutok, m.m_dRAlfaStrop,
            m.m_dRLambdaB, m.m_dSu,            m.m_dSiz,            m.m_dRLambdaU,         m.m_dRLambdaStrop,
            m.m_dRLambdaOmitka, m.m_dRLambdaIz, m.m_dLambdaWL,      m.m_dSh,               m.m_dSl,
            m.m_dSWL,      m.m_dLT,            m.m_dLambdaW,        m.m_dPsi,              (double)m.m_bVyztuhy,
            m.m_dTi,       m.m_dSuchyParametr, m.m_aOkruhy[0]->m_dThetaU};
}

// Path for a picture, or an empty string when KELVO_SCREENSHOTS is unset or empty, which tells the
// caller to save none. With the variable set to out, soustava-a.png becomes out/soustava-a.png. An
// existing directory does no harm, as the result of mkdir is ignored, but its parents must exist.
std::string Snimek(const char* nazev)
{
    const char* kam = std::getenv("KELVO_SCREENSHOTS");
    if (!kam || !*kam)
        return std::string();
    ::mkdir(kam, 0755);
    return std::string(kam) + "/" + nazev;
}

// Set may be pressed several times before OK and the last press wins: C, then B, then C again
// leaves type 3. The 77 typed on page B must not reach the room, although B was chosen again for a
// while.
TEST_F(ParametrySoustavyTest, ARoomOfTypeBOpensOnItsPageAndSetOnPageCStoresPageCOnly)
{
    auto m = podlahovka_test::NactenaMistnost(2);
    m->m_dPsi = 0.0;
    CParametrySoustavy dlg;
    dlg.NactiMistnost(m.get());
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        EXPECT_EQ(1, d.m_Soustava.GetActiveIndex());
        EXPECT_EQ((std::vector<int>{1, 0, 1, 1}), Znacky(d));
        User b(d.m_TypB);
        b.Type(IDC_B_S_U, "77");
        b.Focus(IDC_B_A_Z);
        d.m_Soustava.ClickTab_(2);
        User c(d.m_TypC);
        EXPECT_TRUE(c.IsEnabled(IDC_C_NASTAV));
        c.Type(IDC_C_S_U, "55");
        c.Click(IDC_C_NASTAV);
        EXPECT_EQ((std::vector<int>{1, 1, 0, 1}), Znacky(d));
        // Set is disabled on the page whose type is chosen and enabled on the others, so each
        // change of type has to update the buttons of both pages.
        EXPECT_FALSE(c.IsEnabled(IDC_C_NASTAV));
        EXPECT_EQ(3, d.m_Soustava.m_nTyp);
        // Set on another page opens C's button again.
        d.m_Soustava.ClickTab_(1);
        b.Click(IDC_B_NASTAV);
        EXPECT_TRUE(c.IsEnabled(IDC_C_NASTAV));
        EXPECT_FALSE(b.IsEnabled(IDC_B_NASTAV));
        d.m_Soustava.ClickTab_(2);
        c.Click(IDC_C_NASTAV);
        u.End(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    dlg.UlozMistnost(m.get());
    EXPECT_EQ(3, m->m_nSoustava);
    EXPECT_DOUBLE_EQ(55.0, m->m_dSu);
    // The thickness is in millimetres: 55 / 1000 = 0.055, divided by the 0.15 that a room of type
    // 2 is built with, gives about 0.367. Typing a thickness therefore has to recompute the
    // resistance as well.
    EXPECT_DOUBLE_EQ(0.055 / 0.15, m->m_dRLambdaU);  // page C's λ_u came with the room
}

// Page A takes 0.15 and 12 while type 3 stays chosen, so OK must copy page C's untouched values,
// the 0.01 and the θu of 5.0 the room was built with.
TEST_F(ParametrySoustavyTest, PagesBrowsedWithoutSetStoreNothingOfThemselves)
{
    auto m = podlahovka_test::NactenaMistnost(3);
    CParametrySoustavy dlg;
    dlg.NactiMistnost(*m);
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        EXPECT_EQ(2, d.m_Soustava.GetActiveIndex());
        d.m_Soustava.ClickTab_(0);
        User a(d.m_TypA);
        a.Type(IDC_A_R_B, "0.15");
        a.Type(IDC_A_TU, "12");
        a.Focus(IDC_A_A_Z);
        EXPECT_EQ((std::vector<int>{1, 1, 0, 1}), Znacky(d));
        u.End(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    dlg.UlozMistnost(*m);
    EXPECT_EQ(3, m->m_nSoustava);
    EXPECT_DOUBLE_EQ(0.01, m->m_dRLambdaB);
    EXPECT_DOUBLE_EQ(5.0, m->AktualniOkruh()->m_dThetaU);
}

// From page 0 of four, Page Down wraps to 3, Page Up there returns to 0 and one more goes to 1.
// The type is still 1 at the end and the marks still 0, 1, 1, 1, because browsing is not Set.
TEST_F(ParametrySoustavyTest, PageKeysGoRoundWithoutChangingTheChosenType)
{
    auto m = podlahovka_test::NactenaMistnost(1);
    CParametrySoustavy dlg;
    dlg.NactiMistnost(m.get());
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        User a(d.m_TypA);
        a.Focus(IDC_A_R_B);
        a.Key(VK_NEXT);  // Page Down: the previous page, from the first the last
        EXPECT_EQ(3, d.m_Soustava.GetActiveIndex());
        User s(d.m_TypS);
        s.Focus(IDC_S_R_B);
        s.Key(VK_PRIOR);  // Page Up: the next page, from the last the first
        EXPECT_EQ(0, d.m_Soustava.GetActiveIndex());
        a.Focus(IDC_A_R_B);
        a.Key(VK_PRIOR);
        EXPECT_EQ(1, d.m_Soustava.GetActiveIndex());
        a.KeyDown(VK_NEXT);  // only the release moves
        EXPECT_EQ(1, d.m_Soustava.GetActiveIndex());
        EXPECT_EQ(1, d.m_Soustava.m_nTyp);
        EXPECT_EQ((std::vector<int>{0, 1, 1, 1}), Znacky(d));
        u.End(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

TEST_F(ParametrySoustavyTest, CancelAndTheCloseBoxLeaveTheRoomAsItWas)
{
    // Both ways out have to return IDCANCEL: the first round ends the dialog with that code, the
    // second uses the window's close box.
    for (bool zavrit : {false, true}) {
        auto m = podlahovka_test::NactenaMistnost(1);
        // Taken before the dialog gets the pointer, so a write made straight into the room while
        // the dialog is open would show up. UlozMistnost is not called in this test, since after
        // Set on page S it would store type 4.
        const std::vector<double> pred = Vrstvy(*m);
        CParametrySoustavy dlg;
        dlg.NactiMistnost(m.get());
        ScriptedUser user;
        user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
            User a(d.m_TypA);
            a.Type(IDC_A_S_U, "80");
            a.Focus(IDC_A_R_B);
            d.m_Soustava.ClickTab_(3);
            User(d.m_TypS).Click(IDC_S_NASTAV);
            if (zavrit)
                u.CloseBox();
            else
                u.End(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_EQ(pred, Vrstvy(*m)) << zavrit;
        EXPECT_EQ(1, m->m_nSoustava);
    }
}

TEST_F(ParametrySoustavyTest, TheRoomRowAndOneGridRowPerCircuitInTheirOrder)
{
    auto m = podlahovka_test::NactenaMistnost(1);
    m->m_strNazev = "Obývák";
    for (const char* oznaceni : {"101-2", "101-3"}) {
        auto* o = new CTopnyOkruh;
        o->m_strOznaceni = oznaceni;
        // A new circuit comes with its pipe object already made, so the pipe's fields can be set
        // at once. Sizes are in metres: 0.017 and 0.002 are shown as 17*2.
        o->m_pTrubka->m_dDa = 0.017;
        o->m_pTrubka->m_dSr = 0.002;
        o->m_dRoztec = 0.15;
        o->m_dPrutok = 0.01;
        m->m_aOkruhy.Add(o);
    }
    // The count is a field apart from the array. NactenaMistnost set it while the room had one
    // circuit, so it is raised here to match the three.
    m->m_nPocetOkruhu = 3;
    m->m_aOkruhy[0]->m_dRoztec = 0.1;
    CParametrySoustavy dlg;
    dlg.NactiMistnost(m.get());
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        // One heading row and three circuits, so circuit i stands in row i + 1. ASSERT leaves the
        // script at once, and no cell of a missing row is read.
        ASSERT_EQ(4, d.m_Okruhy.GetRowCount());
        EXPECT_EQ(CString("Describe"), d.m_Okruhy.GetItemText(0, 0));
        EXPECT_EQ(CString(" mH"), d.m_Okruhy.GetItemText(0, 13));
        EXPECT_EQ(CString("101"), d.m_Okruhy.GetItemText(1, 0));
        EXPECT_EQ(CString("101-2"), d.m_Okruhy.GetItemText(2, 0));
        EXPECT_EQ(CString("101-3"), d.m_Okruhy.GetItemText(3, 0));
        EXPECT_EQ(CString("16*2"), d.m_Okruhy.GetItemText(1, 1));
        EXPECT_EQ(CString("17*2"), d.m_Okruhy.GetItemText(2, 1));
        EXPECT_EQ(CString("0.100"), d.m_Okruhy.GetItemText(1, 2));
        // The flow is shown per hour: 0.01 × 3600 = 36.00, padded on the left to nine characters,
        // so the spaces count in the comparison.
        EXPECT_EQ(CString("    36.00"), d.m_Okruhy.GetItemText(3, 13));
        EXPECT_EQ(CString("5.0"), d.m_Okruhy.GetItemText(1, 10));
        ASSERT_EQ(1, d.m_Mistnost.GetItemCount());
        EXPECT_EQ(CString("101"), d.m_Mistnost.GetItemText(0, 0));
        EXPECT_EQ(CString("Obývák"), d.m_Mistnost.GetItemText(0, 1));
        EXPECT_EQ(CString("20.00"), d.m_Mistnost.GetItemText(0, 2));
        EXPECT_EQ(CString("3"), d.m_Mistnost.GetItemText(0, 5));
        EXPECT_EQ(CString("1"), d.m_Mistnost.GetItemText(0, 7));
        EXPECT_EQ(CString("0.010"), d.m_Mistnost.GetItemText(0, 8));
        EXPECT_EQ(CString("0.100"), d.m_Mistnost.GetItemText(0, 9));
        // Column 9 carries its text but has width 0, so the user does not see it; the text check
        // alone would not notice if it became visible.
        EXPECT_EQ(0, d.m_Mistnost.GetColumnWidth(9));
        EXPECT_FALSE(u.IsVisible(IDC_SOUSTAVA_NAPOVEDA));
        u.End(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// Type 7 matches none of the four pages: page A opens, but no tab gets the 0 mark. The 0.1 typed
// there reaches the room only when Set turns the type into 1; otherwise the room keeps 7 and its
// 0.01.
TEST_F(ParametrySoustavyTest, AKindNoPageStandsForOpensPageAAndStaysUnlessSet)
{
    for (bool nastavit : {false, true}) {
        auto m = podlahovka_test::NactenaMistnost(1);
        m->m_nSoustava = 7;
        CParametrySoustavy dlg;
        dlg.NactiMistnost(m.get());
        ScriptedUser user;
        user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
            EXPECT_EQ(0, d.m_Soustava.GetActiveIndex());
            EXPECT_EQ((std::vector<int>{1, 1, 1, 1}), Znacky(d));
            User a(d.m_TypA);
            a.Type(IDC_A_R_B, "0.1");
            a.Focus(IDC_A_A_Z);
            if (nastavit)
                a.Click(IDC_A_NASTAV);
            u.End(IDOK);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        dlg.UlozMistnost(m.get());
        EXPECT_EQ(nastavit ? 1 : 7, m->m_nSoustava);
        EXPECT_DOUBLE_EQ(nastavit ? 0.1 : 0.01, m->m_dRLambdaB);
    }
}

TEST_F(ParametrySoustavyTest, EnterTakesTheValueStillBeingTyped)
{
    auto m = podlahovka_test::NactenaMistnost(1);
    CParametrySoustavy dlg;
    dlg.NactiMistnost(m.get());
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        User a(d.m_TypA);
        // The focus stays in this field, so Enter alone must take the text over and end the
        // dialog; otherwise the room would keep 5.0. The comma counts as a decimal point: 8,5 is
        // stored as 8.5.
        a.Type(IDC_A_TU, "8,5");
        u.Enter();
        EXPECT_TRUE(d.HasEnded_());
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    dlg.UlozMistnost(m.get());
    EXPECT_DOUBLE_EQ(8.5, m->AktualniOkruh()->m_dThetaU);
}

// What OK copies: the chosen page's stored values into the room, its θu into
// the current circuit; nothing of the other pages, of θi or of what a page
// only shows; only the kind without a current circuit.
TEST_F(ParametrySoustavyTest, OkCopiesTheChosenPageOnly)
{
    struct Pripad {
        int typ;
        bool okruh;
        bool vyztuhy;
    };
    // Type 3 comes twice because what it stores in m_dPsi depends on m_bVyztuhy; the last case
    // runs without a current circuit.
    for (const Pripad& p : {Pripad{1, true, false}, Pripad{2, true, false}, Pripad{3, true, true},
                            Pripad{3, true, false}, Pripad{4, true, false}, Pripad{2, false, false}}) {
        // The trace reads 21 for type 2 with a current circuit and 20 for type 2 without one.
        SCOPED_TRACE(p.typ * 10 + p.okruh);
        auto m = podlahovka_test::NactenaMistnost(1);
        CParametrySoustavy dlg;
        dlg.NactiMistnost(m.get());
        // Every page gets values of its own: 1000 × page + field.
        auto plnit = [](auto& s, int k) {
            s.m_dAZ = k + 1;
            s.m_dLambdaIz = k + 2;
            s.m_dLambdaU = k + 3;
            s.m_dRAlfaStrop = k + 4;
            s.m_dRLambdaB = k + 5;
            s.m_dSu = k + 6;
            s.m_dSiz = k + 7;
            s.m_dRLambdaU = k + 8;
            s.m_dRLambdaStrop = k + 9;
            s.m_dRLambdaOmitka = k + 10;
            s.m_dRLambdaIz = k + 11;
            s.m_dTu = k + 12;
            s.m_dTi = k + 13;
        };
        // With a thousand for each page, a wrong copy names its source: 2006 in m_dSu is page B's,
        // 3006 page C's.
        plnit(dlg.m_TypA, 1000);
        plnit(dlg.m_TypB, 2000);
        plnit(dlg.m_TypC, 3000);
        plnit(dlg.m_TypS, 4000);
        dlg.m_TypB.m_dLambdaWL = 2020;
        dlg.m_TypB.m_dSh = 2021;
        dlg.m_TypB.m_dSl = 2022;
        dlg.m_TypB.m_dSWL = 2023;
        dlg.m_TypB.m_dLT = 2024;
        dlg.m_TypB.m_dD = 2025;
        dlg.m_TypB.m_dT = 2026;
        dlg.m_TypC.m_dLambdaW = 3020;
        dlg.m_TypC.m_dPsi = 3021;
        dlg.m_TypC.m_bVyztuhy = p.vyztuhy;
        dlg.m_TypS.m_dSuchyParametr = 4020;
        // The dialog is not shown in this test: UlozMistnost works from the page members and
        // m_nTyp, so setting them replaces typing and pressing Set.
        dlg.m_Soustava.m_nTyp = p.typ;
        if (!p.okruh) {
            // The only circuit has index 0, so index 1 points past it and no circuit is current.
            // UlozMistnost must then store the type and leave the layers and θu alone.
            m->m_nOkruh = 1;
        }
        const std::vector<double> pred = Vrstvy(*m);
        const double tuPred = m->m_aOkruhy[0]->m_dThetaU;
        dlg.UlozMistnost(m.get());
        EXPECT_EQ(p.typ, m->m_nSoustava);
        if (!p.okruh) {
            m->m_nOkruh = 0;
            EXPECT_EQ(pred, Vrstvy(*m));
            continue;
        }
        const int k = 1000 * p.typ;
        EXPECT_EQ(k + 1, m->m_dAZ);
        EXPECT_EQ(k + 2, m->m_dLambdaIz);
        EXPECT_EQ(k + 3, m->m_dLambdaU);
        EXPECT_EQ(k + 3, m->m_dLambdaUProPrutok);
        EXPECT_EQ(k + 4, m->m_dRAlfaStrop);
        EXPECT_EQ(k + 5, m->m_dRLambdaB);
        EXPECT_EQ(k + 6, m->m_dSu);
        EXPECT_EQ(k + 7, m->m_dSiz);
        EXPECT_EQ(k + 8, m->m_dRLambdaU);
        EXPECT_EQ(k + 9, m->m_dRLambdaStrop);
        EXPECT_EQ(k + 10, m->m_dRLambdaOmitka);
        EXPECT_EQ(k + 11, m->m_dRLambdaIz);
        // Makes sure the next check can fail: θu was 5.0 and must become k + 12, which is 1012 for
        // type 1.
        EXPECT_NE(tuPred, k + 12);
        EXPECT_EQ(k + 12, m->AktualniOkruh()->m_dThetaU);
        // The page held k + 13 in m_dTi, yet the room keeps its own 20.0.
        EXPECT_EQ(20.0, m->m_dTi);
        // These five come from page B alone; with another type the room must keep its earlier
        // value, found in pred by position.
        EXPECT_EQ(p.typ == 2 ? 2020 : pred[12], m->m_dLambdaWL);
        EXPECT_EQ(p.typ == 2 ? 2021 : pred[13], m->m_dSh);
        EXPECT_EQ(p.typ == 2 ? 2022 : pred[14], m->m_dSl);
        EXPECT_EQ(p.typ == 2 ? 2023 : pred[15], m->m_dSWL);
        EXPECT_EQ(p.typ == 2 ? 2024 : pred[16], m->m_dLT);
        // Page B's m_dD was 2025 and must not reach the pipe.
        EXPECT_EQ(0.016, m->AktualniOkruh()->m_pTrubka->m_dDa);
        EXPECT_EQ(p.typ == 3 ? 3020 : pred[17], m->m_dLambdaW);
        // Type 3 stores 3021 when m_bVyztuhy is set and 0.0 when it is not, even though the page
        // still holds 3021.
        EXPECT_EQ(p.typ == 3 ? (p.vyztuhy ? 3021 : 0.0) : pred[18], m->m_dPsi);
        EXPECT_EQ(p.typ == 3 ? (double)p.vyztuhy : pred[19], (double)m->m_bVyztuhy);
        // Unchanged for type 4 too, although page S held 4020.
        EXPECT_EQ(pred[21], m->m_dSuchyParametr);
    }
}

TEST_F(ParametrySoustavyTest, EveryPageForReview)
{
    auto m = podlahovka_test::NactenaMistnost(3);
    m->m_dPsi = 12.0;
    CParametrySoustavy dlg;
    dlg.NactiMistnost(m.get());
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        kelvo::testing::WaitUntilShown(d);  // placed and laid out by the window system
        const char* nazvy[] = {"soustava-a.png", "soustava-b.png", "soustava-c.png", "soustava-s.png"};
        for (int i = 0; i < 4; ++i) {
            d.m_Soustava.ClickTab_(i);
            std::vector<std::string> orezane;
            // The texts are collected and compared as a list, so a failure prints the ones that do
            // not fit.
            for (const CString& s : AfxClippedTexts_(&d))
                orezane.push_back((LPCTSTR)s);
            EXPECT_EQ(std::vector<std::string>{}, orezane) << i;
            // The whole page lies inside the frame that holds the sheet.
            CRect ramec, stranka;
            d.GetDlgItem(IDC_SOUSTAVA_RAMEC)->GetWindowRect(&ramec);
            d.m_Soustava.GetPage(i)->GetWindowRect(&stranka);
            EXPECT_GE(stranka.left, ramec.left - 1) << i;
            EXPECT_GE(stranka.top, ramec.top - 1) << i;
            EXPECT_LE(stranka.right, ramec.right + 1) << i;
            EXPECT_LE(stranka.bottom, ramec.bottom + 1) << i;
            // The page draws its cross-section where its figure goes: a
            // thick boundary of the layers in black.
            CParamSoustTyp& typ = *dynamic_cast<CParamSoustTyp*>(d.m_Soustava.GetPage(i));
            // Pending events are handled first, so that the page has painted before its pixels are
            // read.
            kelvo::testing::ProcessEvents(10);
            const CPoint o = typ.PocatekObrazku();
            // Distance in pixels from the figure's origin down to the boundary, 74 on page S and
            // 39 on the others.
            const int hranice = i == 3 ? 74 : 39;
            EXPECT_EQ(RGB(1, 1, 1), User(typ).ColourAt(0, CPoint(o.x + 200, o.y + hranice))) << i;
            // Three pixels higher the colour must differ, or a figure filled with one colour would
            // pass the check above.
            EXPECT_NE(RGB(1, 1, 1), User(typ).ColourAt(0, CPoint(o.x + 200, o.y + hranice - 3))) << i;
            const std::string kam = Snimek(nazvy[i]);
            if (!kam.empty()) {
                EXPECT_TRUE(u.Screenshot(kam));
            }
        }
        u.End(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

}  // namespace
