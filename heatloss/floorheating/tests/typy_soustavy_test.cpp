// The construction pages as the user types into them: a value is taken when
// its field loses the focus, shown in the field's format, and a layer's
// resistance, thickness and conductivity follow each other; page B derives
// its insulation thickness, page C opens its bracing fields with the box;
// numbers with either decimal separator, refusals of what would divide by
// zero later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "heatloss/floorheating/parametry_soustavy.h"
#include "heatloss/floorheating/resource_soustavy.h"
#include "hyko_test_support.h"
#include "platform/testing/gui/scripted_user.h"
#include "podlahovka_test_support.h"

using kelvo::testing::ScriptedUser;
using kelvo::testing::User;

namespace {

// Every test here drives the real modal dialog through a scripted user, so what is checked is the
// text and state of live controls and, after OK, the members of the room.
class TypySoustavyTest : public podlahovka_test::Nastaveni {};

// The index has to name a page derived from CParamSoustTyp, because the result of the cast is
// dereferenced without a test.
CParamSoustTyp& Stranka(CParametrySoustavy& d, int i)
{
    return *dynamic_cast<CParamSoustTyp*>(d.m_Soustava.GetPage(i));
}

// A field typed into and left for the page's a_Z field.
struct Krok {
    int id;
    // Null means that the field only gets the focus and loses it again, which takes the value it
    // already holds.
    const char* text;
};
// The expected text is compared character by character, so the number of decimals counts as much
// as the value.
struct Zobrazeno {
    int id;
    const char* text;
};

// Indexed by the page number, so the order must stay that of the tabs. The a_Z field suits as a
// place to leave to, because no other value follows from it.
const int AZ[] = {IDC_A_A_Z, IDC_B_A_Z, IDC_C_A_Z, IDC_S_A_Z};

struct Pripad {
    const char* nazev;
    int druh;     // the room's kind
    int stranka;  // the page typed on (0 A … 3 S)
    // Page B weighs its two insulation heights by this spacing; the other pages show nothing that
    // depends on it here.
    double roztec;
    std::vector<Krok> kroky;
    std::vector<Zobrazeno> vysledky;
};

// Each case gets a fresh room and a fresh dialog, so no value typed in one case reaches the next.
TEST_F(TypySoustavyTest, TakenValuesAndTheirFollowUps)
{
    // The expected numbers follow from thicknesses in mm: 42 * 0.001 / 1.2 = 0.035, and back, 1.2
    // * 0.05 * 1000 = 60.0. On page B, T = 0.2 with heights 22 and 6 gives 20.72 when D is 0.016,
    // shown as 20.7. The temperature 7.25 is exact in binary, a tie that printf rounds to the even
    // digit, hence 7.2.
    const std::vector<Pripad> pripady = {
        {"A: lambda_u and su give R_lambda,u", 1, 0, 0.1, {{IDC_A_LAMBDA_U, "1.2"}, {IDC_A_S_U, "42"}},
         {{IDC_A_R_U, "0.035"}, {IDC_A_LAMBDA_U, "1.200"}, {IDC_A_S_U, "42.0"}}},
        {"A: R_lambda,u gives su", 1, 0, 0.1, {{IDC_A_LAMBDA_U, "1.2"}, {IDC_A_S_U, "42"}, {IDC_A_R_U, "0.05"}},
         {{IDC_A_S_U, "60.0"}, {IDC_A_R_U, "0.050"}}},
        {"A: a decimal comma", 1, 0, 0.1, {{IDC_A_LAMBDA_U, "1,2"}, {IDC_A_S_U, " 42,0 "}},
         {{IDC_A_R_U, "0.035"}, {IDC_A_LAMBDA_U, "1.200"}}},
        {"A: the insulation both ways", 1, 0, 0.1, {{IDC_A_LAMBDA_IZ, "0.04"}, {IDC_A_S_IZ, "30"}},
         {{IDC_A_R_IZ, "0.750"}}},
        {"A: R_lambda,iz gives siz", 1, 0, 0.1, {{IDC_A_LAMBDA_IZ, "0.04"}, {IDC_A_R_IZ, "1"}},
         {{IDC_A_S_IZ, "40.0"}, {IDC_A_R_U, "0.035"}}},
        {"A: formats round what is shown", 1, 0, 0.1, {{IDC_A_R_B, "0.12345"}, {IDC_A_TU, "7.25"}},
         {{IDC_A_R_B, "0.123"}, {IDC_A_TU, "7.2"}, {IDC_A_TI, "20.0"}}},
        {"A: resistances that stand alone", 1, 0, 0.1, {{IDC_A_R_STROP, "0.3"}, {IDC_A_R_OMITKA, "0.02"}},
         {{IDC_A_R_STROP, "0.300"}, {IDC_A_R_OMITKA, "0.020"}, {IDC_A_R_IZ, "0.550"}, {IDC_A_S_IZ, "22.0"}}},
        {"B: siz from sh and sl, R_lambda,iz stays", 2, 1, 0.2, {{IDC_B_S_H, "22"}, {IDC_B_S_L, "6"}},
         {{IDC_B_S_IZ, "20.7"}, {IDC_B_R_IZ, "0.550"}}},
        {"B: leaving siz gives R_lambda,iz", 2, 1, 0.2, {{IDC_B_S_H, "22"}, {IDC_B_S_L, "6"}, {IDC_B_S_IZ, nullptr}},
         {{IDC_B_S_IZ, "20.7"}, {IDC_B_R_IZ, "0.138"}}},
        {"B: a typed R_lambda,iz stands beside the derived siz", 2, 1, 0.2,
         {{IDC_B_S_H, "22"}, {IDC_B_S_L, "6"}, {IDC_B_R_IZ, "0.9"}}, {{IDC_B_R_IZ, "0.900"}, {IDC_B_S_IZ, "20.7"}}},
        {"B: no spacing, no thickness", 2, 1, 0.0, {{IDC_B_S_H, "22"}}, {{IDC_B_S_IZ, "0.0"}}},
        {"B: lambda_iz with the derived siz", 2, 1, 0.2, {{IDC_B_S_H, "20"}, {IDC_B_S_L, "20"}, {IDC_B_LAMBDA_IZ, "0.04"}},
         {{IDC_B_R_IZ, "0.500"}}},
        {"C: the layer above the pipes", 3, 2, 0.1, {{IDC_C_LAMBDA_U, "1.2"}, {IDC_C_S_U, "42"}},
         {{IDC_C_R_U, "0.035"}}},
        {"C: R_lambda,iz gives siz", 3, 2, 0.1, {{IDC_C_R_IZ, "1"}}, {{IDC_C_S_IZ, "54.0"}}},
        {"S: siz gives R_lambda,iz, the fixed values stay", 4, 3, 0.1, {{IDC_S_S_IZ, "37"}},
         {{IDC_S_R_IZ, "0.685"}, {IDC_S_R_ALFA, "0.100"}, {IDC_S_R_ALFA_STROP, "0.170"}}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazev);
        auto m = podlahovka_test::NactenaMistnost(p.druh);
        // The spacing goes into the room before NactiMistnost passes the room to the dialog.
        m->AktualniOkruh()->m_dRoztec = p.roztec;
        // This is the value that page S shows as its R_alpha, expected as 0.100 below.
        if (p.druh == 4)
            m->m_dSuchyParametr = 0.1;
        CParametrySoustavy dlg;
        dlg.NactiMistnost(m.get());
        ScriptedUser user;
        // The script is handed over before DoModal, which does not return until the script ends
        // the dialog.
        user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
            d.m_Soustava.ClickTab_(p.stranka);
            User s(Stranka(d, p.stranka));
            for (const Krok& k : p.kroky) {
                // A case without text tests the take-over on leaving alone: the derived thickness
                // 20.72 of page B then gives the new resistance 0.138.
                if (k.text)
                    s.Type(k.id, k.text);
                else
                    s.Focus(k.id);
                // Moving the focus away is what makes the page take the value. Without it the last
                // text would stay unread and nothing would follow from it.
                s.Focus(AZ[p.stranka]);
            }
            for (const Zobrazeno& z : p.vysledky)
                EXPECT_EQ(CString(z.text), s.Text(z.id)) << z.id;
            // The fields were checked while the dialog was open, so nothing needs to be stored in
            // the room.
            u.End(IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        // A refused value would have raised a message box, so this proves that each step was
        // accepted.
        EXPECT_EQ(0u, user.Boxes().size());
    }
}

// Under the user's decimal comma the fields show commas and take a typed
// point as well.
TEST_F(TypySoustavyTest, UnderADecimalCommaBothSeparatorsAreTaken)
{
    // The locale has to be in force before the dialog formats its fields, or the first text
    // checked would show a point.
    HYKO_LOCALE(locale, "cs_CZ.UTF-8");
    auto m = podlahovka_test::NactenaMistnost(1);
    CParametrySoustavy dlg;
    dlg.NactiMistnost(m.get());
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        User a(d.m_TypA);
        EXPECT_EQ(CString("0,035"), a.Text(IDC_A_R_U));
        a.Type(IDC_A_LAMBDA_U, "1.2");
        // With the conductivity 1.2 just taken, 60 mm gives 60 * 0.001 / 1.2 = 0.05. The two
        // fields are typed with different separators on purpose.
        a.Type(IDC_A_S_U, "60,0");
        a.Focus(IDC_A_A_Z);
        EXPECT_EQ(CString("1,200"), a.Text(IDC_A_LAMBDA_U));
        EXPECT_EQ(CString("0,050"), a.Text(IDC_A_R_U));
        u.End(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    // The values reach the room only here, after OK; until then the pages hold their own.
    dlg.UlozMistnost(m.get());
    EXPECT_DOUBLE_EQ(1.2, m->m_dLambdaU);
    EXPECT_DOUBLE_EQ(60.0, m->m_dSu);
    // This resistance was computed and not typed, so it is compared with the few units of rounding
    // that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(0.05, m->m_dRLambdaU);
}

// Two kinds of protection are covered: page S has disabled fields, page B read-only ones that can
// still get the focus.
TEST_F(TypySoustavyTest, FieldsThatAreOnlyShownCannotBeEdited)
{
    auto m = podlahovka_test::NactenaMistnost(4);
    m->m_dSuchyParametr = 0.1;
    CParametrySoustavy dlg;
    dlg.NactiMistnost(m.get());
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        User s(d.m_TypS);
        EXPECT_FALSE(s.IsEnabled(IDC_S_R_ALFA));
        EXPECT_FALSE(s.IsEnabled(IDC_S_R_ALFA_STROP));
        EXPECT_EQ(CString("0.100"), s.Text(IDC_S_R_ALFA));
        d.m_Soustava.ClickTab_(1);
        User b(d.m_TypB);
        // Read-only fields take no keys.
        b.Type(IDC_B_S_IZ, "99");
        // Two things guard the room temperature: the edit control is read-only, and its role keeps
        // the page from taking it when the focus leaves.
        b.Type(IDC_B_TI, "99");
        b.Focus(IDC_B_A_Z);
        EXPECT_EQ(CString("0.0"), b.Text(IDC_B_S_IZ));  // derived, with no spacing
        EXPECT_EQ(CString("20.0"), b.Text(IDC_B_TI));
        // The Set button belongs to page S, so its tab comes back to the front before the click.
        // The click is what the type 4 in the room is checked for.
        d.m_Soustava.ClickTab_(3);
        s.Click(IDC_S_NASTAV);
        u.End(IDOK);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    dlg.UlozMistnost(m.get());
    EXPECT_EQ(4, m->m_nSoustava);
    EXPECT_DOUBLE_EQ(0.17, m->m_dRAlfaStrop);
    EXPECT_DOUBLE_EQ(0.1, m->m_dSuchyParametr);
    // The 99 typed on page B must not have got into the room through the temperature field.
    EXPECT_DOUBLE_EQ(20.0, m->m_dTi);
}

// One refused entry: what is typed, a part of the message, and what the fields must show once the
// old values are back.
struct Odmitnuti {
    const char* nazev;
    int stranka;
    int id;
    const char* text;
    const char* zprava;  // a part of the message
    std::vector<Zobrazeno> vysledky;
};

// A text that is no number, a conductivity not above zero or resistances
// below the pipes that would add up to zero: a message, the value as it
// was, and the focus back on the field.
TEST_F(TypySoustavyTest, WhatWouldDivideByZeroLaterIsRefused)
{
    // The lambda_WL case shows that a refusal puts back the value held before, even where that is
    // itself zero. The two thickness cases also check the partner resistance, which must not have
    // moved.
    const std::vector<Odmitnuti> pripady = {
        {"letters", 0, IDC_A_R_B, "abc", "is not a number", {{IDC_A_R_B, "0.010"}}},
        {"nothing", 0, IDC_A_S_U, "", "is not a number", {{IDC_A_S_U, "42.0"}, {IDC_A_R_U, "0.035"}}},
        {"a number with rubbish", 0, IDC_A_TU, "12 °C", "is not a number", {{IDC_A_TU, "5.0"}}},
        {"lambda_u zero", 0, IDC_A_LAMBDA_U, "0", "above zero", {{IDC_A_LAMBDA_U, "1.200"}, {IDC_A_R_U, "0.035"}}},
        {"lambda_iz below zero", 0, IDC_A_LAMBDA_IZ, "-0,5", "above zero", {{IDC_A_LAMBDA_IZ, "0.054"}}},
        {"lambda_WL zero", 1, IDC_B_LAMBDA_WL, "0", "above zero", {{IDC_B_LAMBDA_WL, "0.000"}}},
        {"no resistance below", 0, IDC_A_R_ALFA_STROP, "0", "add up to zero", {{IDC_A_R_ALFA_STROP, "0.170"}}},
        {"no insulation and nothing else below", 0, IDC_A_S_IZ, "0", "add up to zero",
         {{IDC_A_S_IZ, "22.0"}, {IDC_A_R_IZ, "0.550"}}},
    };
    for (const Odmitnuti& p : pripady) {
        SCOPED_TRACE(p.nazev);
        auto m = podlahovka_test::NactenaMistnost(1);
        // The cases that need a prepared room are found by their name, so a name changed in the
        // table must be changed here too. In the first, only the 0.17 below the ceiling is left of
        // the sum; in the second, only the 0.55 of the insulation. Setting the one left to zero
        // then empties the sum.
        if (std::string(p.nazev) == "no resistance below") {
            m->m_dRLambdaIz = m->m_dRLambdaStrop = m->m_dRLambdaOmitka = 0.0;
        } else if (std::string(p.nazev) == "no insulation and nothing else below") {
            m->m_dRLambdaStrop = m->m_dRLambdaOmitka = m->m_dRAlfaStrop = 0.0;
        }
        CParametrySoustavy dlg;
        dlg.NactiMistnost(m.get());
        ScriptedUser user;
        user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
            d.m_Soustava.ClickTab_(p.stranka);
            User s(Stranka(d, p.stranka));
            s.Type(p.id, p.text);
            s.Focus(AZ[p.stranka]);
            for (const Zobrazeno& z : p.vysledky)
                EXPECT_EQ(CString(z.text), s.Text(z.id)) << z.id;
            // The focus had already moved to a_Z when the value was refused, so the page itself
            // must have brought it back.
            EXPECT_TRUE(s.HasFocus(p.id));
            // The page takes a good value afterwards.
            s.Type(p.id, "0.5");
            s.Focus(AZ[p.stranka]);
            // Thicknesses and temperatures are shown with one decimal, the remaining fields of the
            // table with three.
            EXPECT_EQ(CString(p.id == IDC_A_S_U || p.id == IDC_A_S_IZ || p.id == IDC_A_TU ? "0.5" : "0.500"),
                      s.Text(p.id));
            u.End(IDCANCEL);
        });
        // The expected box is announced before DoModal, since it opens while the dialog is
        // running.
        user.ExpectBox({.textContains = p.zprava, .caption = "Hyko - error", .answer = IDOK});
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        // Exactly one box: moving the focus back after the refusal must not raise a second, and
        // the good value typed afterwards must raise none.
        EXPECT_EQ(1u, user.Boxes().size());
    }
}

// The four cases combine a box that starts checked or not with a click or none.
TEST_F(TypySoustavyTest, TheBracingBoxOpensItsFieldsAndDecidesPsiOnOk)
{
    struct Pripad {
        double psi;      // the room's
        bool klik;       // the box clicked once
        const char* psiText;  // typed when the field is open
        unsigned char vyztuhy;
        double psiPotom;
    };
    for (const Pripad& p : {Pripad{0.0, true, "12", 1, 12.0}, Pripad{0.0, false, nullptr, 0, 0.0},
                            Pripad{8.0, false, nullptr, 1, 8.0}, Pripad{8.0, true, nullptr, 0, 0.0}}) {
        // The sum gives each case its own trace number: 1, 0, 80 and 81.
        SCOPED_TRACE(p.psi * 10 + p.klik);
        auto m = podlahovka_test::NactenaMistnost(3);
        m->m_dPsi = p.psi;
        // The flag is set to agree with psi, because the box takes its state from the flag and not
        // from psi.
        m->m_bVyztuhy = p.psi > 0.0;
        CParametrySoustavy dlg;
        dlg.NactiMistnost(m.get());
        ScriptedUser user;
        user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
            User c(d.m_TypC);
            const bool start = p.psi > 0.0;
            EXPECT_EQ(start ? 1 : 0, c.Checked(IDC_C_VYZTUHY));
            EXPECT_EQ(start, c.IsEnabled(IDC_C_LAMBDA_W));
            EXPECT_EQ(start, c.IsEnabled(IDC_C_PSI));
            if (p.klik)
                c.Click(IDC_C_VYZTUHY);
            // One click inverts the box, so it is open when exactly one of the two holds: it
            // started open or it was clicked.
            const bool open = start != p.klik;
            // The bearing layer shows its members exactly while the box is checked.
            kelvo::testing::ProcessEvents(10);
            // The probe point is given in the figure's own coordinates, so the origin of the
            // figure on the page has to be added.
            const CPoint o = d.m_TypC.PocatekObrazku();
            EXPECT_EQ(open, c.ColourAt(0, CPoint(o.x + 150, o.y + 48)) == RGB(1, 1, 1));
            EXPECT_EQ(open, c.IsEnabled(IDC_C_LAMBDA_W));
            EXPECT_EQ(open, c.IsEnabled(IDC_C_PSI));
            if (p.psiText) {
                c.Type(IDC_C_PSI, p.psiText);
                c.Type(IDC_C_LAMBDA_W, "40");
                // Psi was taken when the focus went to lambda_W; lambda_W is taken by this step.
                c.Focus(IDC_C_A_Z);
            }
            u.End(IDOK);
        });
        ASSERT_EQ(IDOK, dlg.DoModal());
        dlg.UlozMistnost(m.get());
        EXPECT_EQ(p.vyztuhy, m->m_bVyztuhy);
        // A box cleared by the click brings psi from 8 to 0 in the room, while a box left alone
        // keeps the 8.
        EXPECT_DOUBLE_EQ(p.psiPotom, m->m_dPsi);
        // Closing the box does not touch the conductivity: it stays at 50 unless another was
        // typed.
        EXPECT_DOUBLE_EQ(p.psiText ? 40.0 : 50.0, m->m_dLambdaW);
    }
}

TEST_F(TypySoustavyTest, EveryFieldExplainsItselfAndShowsItsSymbol)
{
    // The pages and pictures below are used without a dialog, so the resources are registered here
    // first.
    CParamSoustTyp::RegistrujZdroje();
    CParamSoustTypA a;
    CParamSoustTypB b;
    CParamSoustTypC c;
    CParamSoustTypS s;
    struct Tip {
        const CParamSoustTyp* stranka;
        int id;
        const char* text;
    };
    // The texts are compared exactly, so a tip reworded on a page must be reworded here as well.
    for (const Tip& t : {Tip{&a, IDC_A_LAMBDA_U, "Thermal Conductivity of roznášecí vrstvy [W/m.K]"},
                         Tip{&a, IDC_A_NASTAV, "For Setting This Type System"},
                         Tip{&b, IDC_B_R_U, "Heat Resistance Bearing layer [m2.K/W]"},
                         Tip{&b, IDC_B_S_L, "Height Thermal Insulation Lover Pipe [mm]"},
                         Tip{&b, IDC_B_LT, "Proportion [1]"},
                         Tip{&c, IDC_C_LAMBDA_W, "Heat Resistance Reinforcement [W/m.K]"},
                         Tip{&s, IDC_S_TI, "Indoor Temperature [°C]"}}) {
        // Without this flag an id missing from the page would pass unnoticed, because the
        // comparison would not run at all.
        bool nalezen = false;
        for (const PoleStranky& p : t.stranka->Pole()) {
            if (p.id == t.id) {
                nalezen = true;
                EXPECT_STREQ(t.text, p.tip) << t.id;
            }
        }
        EXPECT_TRUE(nalezen) << t.id;
    }
    // The symbol pictures exist, one line of text high.
    for (UINT id : {IDB_R_LAMBDA_B, IDB_LAMBDA_U, IDB_THETA_I, IDB_PSI, IDB_R_ALFA, IDB_S_WL}) {
        SIZE r = AfxGetBitmapSize(AfxLoadBitmap(id));
        EXPECT_EQ(20, r.cy) << id;
        EXPECT_NE(32, r.cx) << id;
    }
    // The tooltips reach the live fields.
    auto m = podlahovka_test::NactenaMistnost(1);
    CParametrySoustavy dlg;
    dlg.NactiMistnost(m.get());
    ScriptedUser user;
    user.ExpectModal<CParametrySoustavy>([&](CParametrySoustavy& d, User& u) {
        CString tip;
        // The text is asked of the control's window, which proves that the page added its tips to
        // the tooltip when it opened.
        d.m_TypA.m_ToolTip.GetText(tip, d.m_TypA.GetDlgItem(IDC_A_R_OMITKA));
        EXPECT_EQ(CString("Heat Resistance of Plaster [m2.K/W]"), tip);
        EXPECT_TRUE(d.m_TypA.m_ToolTip.IsActive_());
        u.End(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// The function is called directly, without a page, to fix what counts as a number.
TEST(CtiZadaneCisloTest, EitherDecimalSeparatorAndNothingButANumber)
{
    struct Pripad {
        const char* text;
        bool cislo;
        double hodnota;
    };
    // Some refusals have different reasons: "inf" and "nan" are parsed but are not finite, "1e999"
    // stops at the exponent, and "1.2.3" leaves a rest after the number.
    for (const Pripad& p : {Pripad{"0.035", true, 0.035}, Pripad{"0,035", true, 0.035}, Pripad{" 12 ", true, 12.0},
                            Pripad{"-3,5", true, -3.5}, Pripad{"+4", true, 4.0}, Pripad{".5", true, 0.5},
                            Pripad{"abc", false, 0}, Pripad{"", false, 0}, Pripad{"  ", false, 0},
                            Pripad{"1.2x", false, 0}, Pripad{"1.2.3", false, 0}, Pripad{"inf", false, 0},
                            Pripad{"nan", false, 0}, Pripad{"--1", false, 0}, Pripad{"1e999", false, 0}}) {
        // None of the cases expects -1, so an accepted text that left the variable unwritten would
        // be noticed.
        double v = -1.0;
        EXPECT_EQ(p.cislo, (bool)CtiZadaneCislo(p.text, v)) << p.text;
        if (p.cislo) {
            EXPECT_DOUBLE_EQ(p.hodnota, v) << p.text;
        }
    }
}

}  // namespace
