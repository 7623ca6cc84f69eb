// The radiator design's arithmetic: exponent, temperature-dependent factors,
// element-count factor, dimension filters, element counts and row codes.
#include <cmath>

#include <gtest/gtest.h>

#include "heatloss/radiators/soucinitele.h"

namespace {

TEST(ExponentTelesa, OwnExponentWinsOverTheTypeWhenAboveZero)
{
    // An own exponent of 0 or below counts as not given and the type decides. A type outside 0 to
    // 2 then yields 0.0, but an own value would still be used.
    struct Pripad {
        int druh;
        double vlastni;
        double n;
    } pripady[] = {
        {0, 0.0, 1.33}, {1, 0.0, 1.25}, {2, 0.0, 1.25}, {1, -1.0, 1.25},
        {0, 1.28, 1.28}, {2, 1.28, 1.28}, {3, 0.0, 0.0}, {-1, 0.0, 0.0},
    };
    for (const Pripad& p : pripady)
        EXPECT_DOUBLE_EQ(p.n, UrciExponent(p.druh, p.vlastni)) << p.druh << " " << p.vlastni;
}

TEST(SoucinitelTeplot, WorkedFiguresAndTheReferenceState)
{
    // 90/70/20: the logarithmic mean against the arithmetic one, times 1.01.
    EXPECT_NEAR(1.000769, SoucinitelHmotnostnihoToku(90, 70, 80, 20, 1.33), 1e-6);
    // The reference excess is 60, so a mean of 80 in a room at 20 gives 1 for whatever exponent.
    EXPECT_DOUBLE_EQ(1.0, SoucinitelTeploty(80, 20, 1.33));
    EXPECT_NEAR(0.632144, SoucinitelTeploty(62.5, 20, 1.33), 1e-6);
    // The tolerance is half a unit of the third decimal, the precision the dialog shows.
    EXPECT_NEAR(0.999, SoucinitelHmotnostnihoToku(70, 55, 62.5, 20, 1.33), 5e-4);
    // A mean equal to the room temperature gives 0 ^ 1.25 = 0, a plain zero and not an error.
    EXPECT_DOUBLE_EQ(0.0, SoucinitelTeploty(20, 20, 1.25));
}

TEST(SoucinitelClanku, PolynomialInsideAndItsEndsOutside)
{
    struct Pripad {
        int n;
        double f;
    } pripady[] = {
        {3, 1.0994}, {10, 1.0001}, {20, 0.9747}, {30, 0.9662},
        // Outside the fitted range the nearer end holds: never 0.
        {1, 1.0994}, {2, 1.0994}, {0, 1.0994}, {31, 0.9662}, {40, 0.9662},
    };
    // Counts of 0 to 2 take the value for 3, and those above 30 take the value for 30. The
    // tolerance is half a unit of the fourth decimal.
    for (const Pripad& p : pripady)
        EXPECT_NEAR(p.f, SoucinitelPoctuClanku(p.n), 5e-5) << p.n;
}

TEST(PlatneTeploty, SupplyAboveReturnAboveTheRoom)
{
    // NAN fails every ordered comparison. The check must therefore ask that ts > tr holds;
    // refusing only ts <= tr would let it through.
    struct Pripad {
        double ts, tr, ti;
        bool platne;
    } pripady[] = {
        {90, 70, 20, true}, {70, 55, 20, true}, {70, 70, 20, false}, {60, 70, 20, false},
        {70, 20, 20, false}, {70, 15, 20, false}, {NAN, 55, 20, false},
    };
    for (const Pripad& p : pripady) {
        CString chyba;
        EXPECT_EQ(p.platne, JsouTeplotyPlatne(p.ts, p.tr, p.ti, chyba)) << p.ts << "/" << p.tr << "/" << p.ti;
        // The message and the result must agree: the text is empty exactly when the temperatures
        // are accepted.
        EXPECT_EQ(p.platne, chyba.IsEmpty());
        // This ties the check to its purpose: an accepted set must give a finite factor.
        if (p.platne) {
            const double tm = (p.ts + p.tr) / 2;
            EXPECT_TRUE(std::isfinite(SoucinitelHmotnostnihoToku(p.ts, p.tr, tm, p.ti, 1.33)));
        }
    }
}

TEST(CisloTextu, EitherDecimalMarkUnderEitherLocale)
{
    const char* chybi = nullptr;
    // The C library reads decimals by the current locale, a point under "C" and a comma under
    // Czech. Both marks are tried under both so that a result cannot depend on the machine's
    // settings.
    for (const char* locale : {"C", "cs_CZ.UTF-8"}) {
        if (!std::setlocale(LC_NUMERIC, locale)) {
            chybi = locale;
            continue;
        }
        EXPECT_DOUBLE_EQ(1.28, CisloTextu("1.28")) << locale;
        EXPECT_DOUBLE_EQ(1.28, CisloTextu("1,28")) << locale;
        EXPECT_DOUBLE_EQ(20.5, CisloTextu("  20.5")) << locale;
        EXPECT_DOUBLE_EQ(0.0, CisloTextu("")) << locale;
        EXPECT_DOUBLE_EQ(0.0, CisloTextu(nullptr)) << locale;
    }
    // The locale belongs to the whole process, so it is put back before other tests run.
    std::setlocale(LC_NUMERIC, "C");
    // The skip comes last, so the checks under the installed locales have already counted.
    if (chybi)
        GTEST_SKIP() << "locale " << chybi << " is not installed: only the other locales were tried";
}

TEST(RozsahKatalogu, ElevenTablesUpperCasedOthersRefused)
{
    EXPECT_EQ(CString("IQD_73521"), OverKatalog("IQD_73521"));
    EXPECT_EQ(CString("IQD_73549"), OverKatalog("iqd_73549"));
    EXPECT_EQ(CString("IQD_73530"), OverKatalog("Iqd_73530"));
    // These are near misses: two numbers from a gap inside the range, a missing digit, a trailing
    // space, another prefix and nothing at all. Refusal is an empty string.
    for (const char* mimo : {"IQD_73528", "IQD_73529", "IQD_7352", "IQD_73521 ", "XQD_73521", ""})
        EXPECT_EQ(CString(""), OverKatalog(mimo)) << mimo;
}

TEST(FiltrRozmeru, DefaultLengthFilterNoneOperatorsAndMirroredLeftSide)
{
    FiltrRozmeru delka;
    delka.zapnut = 1;
    delka.levy = 0.0;
    delka.pravy = 3000.0;
    delka.levyOperator = 1;   // 0 <=
    delka.pravyOperator = 0;  // < 3000
    EXPECT_FALSE(VyhovujeFiltru(delka, 3000));
    EXPECT_TRUE(VyhovujeFiltru(delka, 2999));
    // Zero is refused although 0 <= 0 holds, so a filter that is on wants a size above zero
    // besides its bounds. Switched off, it lets even 0 through.
    EXPECT_FALSE(VyhovujeFiltru(delka, 0));
    delka.zapnut = 0;
    EXPECT_TRUE(VyhovujeFiltru(delka, 0));

    FiltrRozmeru sirka;
    sirka.zapnut = 1;
    EXPECT_TRUE(VyhovujeFiltru(sirka, 0.5));
    EXPECT_FALSE(VyhovujeFiltru(sirka, 0));
    EXPECT_FALSE(VyhovujeFiltru(sirka, -5));

    // "600 < height" holds for 601, not for 600; "600 = height" only for 600.
    FiltrRozmeru vyska;
    vyska.zapnut = 1;
    vyska.levy = 600;
    vyska.levyOperator = 0;
    EXPECT_TRUE(VyhovujeFiltru(vyska, 601));
    EXPECT_FALSE(VyhovujeFiltru(vyska, 600));
    vyska.levyOperator = 2;
    EXPECT_TRUE(VyhovujeFiltru(vyska, 600));
    EXPECT_FALSE(VyhovujeFiltru(vyska, 601));

    // The result is inverted: true means the size fails. Codes 0 to 4 compare size with bound as
    // <, <=, =, >= and >, and an unknown code rejects nothing.
    struct Pripad {
        int op;
        double rozmer;
        bool nevyhovuje;
    } pripady[] = {
        {0, 499, false}, {0, 500, true}, {1, 500, false}, {1, 501, true}, {2, 500, false}, {2, 499, true},
        {3, 500, false}, {3, 499, true}, {4, 501, false}, {4, 500, true}, {-1, 1, false}, {5, 1, false},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(p.nevyhovuje, NevyhovujeRozmer(p.rozmer, p.op, 500)) << p.op << " " << p.rozmer;
}

TEST(PocetClanku, RoundsUpByTheTolerance)
{
    EXPECT_EQ(9, PotrebnyPocetClanku(1000, 1, 120));  // 8.333 + 0.999
    EXPECT_EQ(5, PotrebnyPocetClanku(1000, 2, 120));  // 4.167 + 0.999
    EXPECT_EQ(9, PotrebnyPocetClanku(1000, 0, 120));  // no heaters count as one
    // An exact fit must not gain an element: 1200 / 120 + 0.999 = 10.999 is cut to 10, where
    // adding a full 1 would give 11.
    EXPECT_EQ(10, PotrebnyPocetClanku(1200, 1, 120));
}

TEST(KodTelesa, TableNumberAndProductInThreeDigits)
{
    // The code drops the IQD_ prefix and pads the product number with zeros, so 12 becomes 012
    // after 73521.
    EXPECT_EQ(CString("73521012"), KodTelesa("IQD_73521", 12));
    EXPECT_EQ(CString("73549101"), KodTelesa("IQD_73549", 101));
    EXPECT_EQ(CString("73522001"), KodTelesa("IQD_73522", 1));
}

}  // namespace
