// The diagrams a designer would read by hand: water density, the pressure
// gradient and inner diameter of the pipes, and the valve presettings. Every
// pipe and valve line is straight in log-log coordinates through two points.
#include <cmath>
#include <cstring>
#include <iterator>

#include "heatloss/radiators/pressure/tlak.h"
#include "platform/base/msgbox.h"

namespace {

// g/cm3 at 0..99 °C, single precision as in the designers' table.
const float HustotaVody[100] = {
    0.99987f, 0.99993f, 0.99997f, 0.99999f, 1.00000f, 0.99999f, 0.99997f, 0.99993f, 0.99988f, 0.99981f,
    0.99973f, 0.99963f, 0.99953f, 0.99940f, 0.99927f, 0.99913f, 0.99897f, 0.99880f, 0.99862f, 0.99843f,
    0.99823f, 0.99802f, 0.99780f, 0.99757f, 0.99732f, 0.99707f, 0.99681f, 0.99654f, 0.99626f, 0.99597f,
    0.99567f, 0.99537f, 0.99505f, 0.99473f, 0.99440f, 0.99406f, 0.99371f, 0.99336f, 0.99299f, 0.99262f,
    0.99224f, 0.99186f, 0.99147f, 0.99107f, 0.99066f, 0.99025f, 0.98982f, 0.98940f, 0.98896f, 0.98852f,
    0.98807f, 0.98762f, 0.98715f, 0.98669f, 0.98621f, 0.98573f, 0.98525f, 0.98475f, 0.98425f, 0.98375f,
    0.98324f, 0.98272f, 0.98220f, 0.98167f, 0.98113f, 0.98059f, 0.98005f, 0.97950f, 0.97894f, 0.97838f,
    0.97781f, 0.97723f, 0.97666f, 0.97607f, 0.97548f, 0.97489f, 0.97429f, 0.97368f, 0.97307f, 0.97245f,
    0.97183f, 0.97121f, 0.97057f, 0.96994f, 0.96930f, 0.96865f, 0.96800f, 0.96734f, 0.96668f, 0.96601f,
    0.96534f, 0.96467f, 0.96399f, 0.96330f, 0.96261f, 0.96192f, 0.96122f, 0.96051f, 0.95981f, 0.95909f,
};

// One pipe type with the two end points of its line: m1, r1 is the low flow and its gradient, m2,
// r2 the high one. The flows must be positive and m1 below m2, or the logarithms and the slope
// have no value.
struct Trubka {
    // Accepted spellings of the pipe; the second may be null.
    const char* texty[2];
    double prumer;  // m
    double m1, r1, m2, r2;
};

// The position is the pipe code minus one, so reordering changes the meaning of codes held
// elsewhere. The count 7 is repeated in JeZnamaTrubka and KodTrubky.
const Trubka Trubky[7] = {
    {{"16x1.8", "16x2.0"}, 0.0124, 35, 17.5, 1150, 6800},
    {{"18x2.0", "18x2"}, 0.014, 53, 15, 1600, 5500},
    {{"20x2.3", "20x2.0"}, 0.0144, 60, 14, 1700, 5250},
    {{"23x2.5", nullptr}, 0.018, 96, 10.5, 2800, 3950},
    {{"32x4.4", nullptr}, 0.0232, 195, 10, 4850, 2900},
    {{"12x1.4", nullptr}, 0.0092, 22.5, 22.5, 700, 8750},
    {{"50x5.6", nullptr}, 0.0388, 600, 10, 12000, 1800},
};

// One presetting line: flow and pressure drop at its low and high end.
struct Cara {
    double mLo, pLo, mHi, pHi;
};

// In each valve table the position plus one is the presetting returned. The order matters too:
// DejPrednastaveni takes the first line that fits, so the lines run from the most throttled to the
// most open.
const Cara VentilMirto[] = {
    {10, 1000, 100, 100000},  {10, 250, 200, 100000},  {10, 110, 300, 100000},
    {12.7, 100, 400, 100000}, {16.8, 100, 500, 100000}, {19, 100, 600, 100000},
};
const Cara VentilHeimeier[] = {
    {2, 175, 26, 30000},  {4, 100, 70, 30000},   {9, 100, 150, 30000},
    {16, 100, 230, 30000}, {19, 100, 315, 30000}, {27, 100, 460, 30000},
};
const Cara VentilRtd[] = {
    {4, 1000, 40, 100000},   {8, 1000, 80, 100000},   {12, 1000, 120, 100000}, {20, 1000, 200, 100000},
    {27, 1000, 270, 100000}, {36, 1000, 360, 100000}, {45, 1000, 450, 100000},
};

void Nesmysl()
{
    AfxMessageBox("Nonsence!", MB_OK);
}

}  // namespace

double DejHustotuVody(double t, int mode)
{
    // The negated comparison also refuses NaN, which would pass a plain t < 0.0 test and then be
    // cast to an index. A mode other than 0 has no table and gives -1 as well.
    if (mode != 0 || !(t >= 0.0) || t > 99.0)
        return -1.0;
    // Rounds to the nearest whole degree and converts g/cm3 to kg/m3: 60.4 reads entry 60 and
    // gives about 983.24. The upper limit 99.0 becomes index 99, the last one.
    return HustotaVody[(int)(t + 0.5)] * 1000.0;
}

bool JeZnamaTrubka(int code)
{
    return code >= 1 && code <= 7;
}

double DejMernouZtratu(double m, int code)
{
    if (!JeZnamaTrubka(code)) {
        Nesmysl();
        return -1.0;
    }
    const Trubka& t = Trubky[code - 1];
    // Above the diagram there is no extrapolation; callers get -1 and must test for it before
    // using the gradient.
    if (m > t.m2)
        return -1.0;
    // Below the diagram the gradient stays at its first point.
    const double x = m < t.m1 ? std::log(t.m1) : std::log(m);
    // Linear interpolation of the logarithms, which is a power law in m. For code 1, a flow of
    // 200.6, the geometric middle of 35 and 1150, gives about 345, the geometric middle of 17.5
    // and 6800.
    return std::exp(std::log(t.r1) + (std::log(t.r2) - std::log(t.r1)) / (std::log(t.m2) - std::log(t.m1)) *
                                         (x - std::log(t.m1)));
}

double DejVnitrniPrumer(int code)
{
    if (!JeZnamaTrubka(code)) {
        Nesmysl();
        return -1.0;
    }
    return Trubky[code - 1].prumer;
}

int KodTrubky(const CString& text)
{
    for (int k = 0; k < 7; ++k) {
        for (const char* t : Trubky[k].texty) {
            // The match is exact, including case and spaces. The null test comes first because
            // pipes with a single spelling have no second text to compare. No match gives 0, which
            // JeZnamaTrubka rejects.
            if (t && text == t)
                return k + 1;
        }
    }
    return 0;
}

// The padding spaces are part of the text and reach both the report and the drawing. An empty
// result marks an unknown kind, which TextVentiluSeznamu relies on.
const char* TextVentilu(int kind)
{
    switch (kind) {
    case PRVEK_ZADNY: return " without";
    case PRVEK_VENTIL_MIRTO: return "  Mirto ";
    case PRVEK_VENTIL_HEIMEIER: return "HEIMEIER";
    case PRVEK_ROZDELOVAC: return "distributor";
    case PRVEK_STOUPACKA: return "rising pipe";
    case PRVEK_VENTIL_RTD: return "Danfoss RTD-N 15";
    default: return "";
    }
}

// Finds the most throttled presetting whose pressure drop at flow m still fits into the available
// pressure p. The unused rest goes to zbytek, which must not be null. A result of 0 means no
// setting fits, or the kind has no table, and then the rest is the whole p.
int DejPrednastaveni(int kind, double m, double p, double* zbytek)
{
    const Cara* cary = nullptr;
    int pocet = 0;
    switch (kind) {
    case PRVEK_VENTIL_MIRTO: cary = VentilMirto; pocet = (int)std::size(VentilMirto); break;
    case PRVEK_VENTIL_HEIMEIER: cary = VentilHeimeier; pocet = (int)std::size(VentilHeimeier); break;
    case PRVEK_VENTIL_RTD: cary = VentilRtd; pocet = (int)std::size(VentilRtd); break;
    default: break;
    }
    for (int i = 0; i < pocet; ++i) {
        const Cara& c = cary[i];
        if (m < c.mLo || m > c.mHi)
            continue;
        // For VENTIL_MIRTO at m = 100 and p = 30000, the first line gives 100000, too much. The
        // second gives 250 * 10^2 = 25000, so the result is 2 with a rest of 5000.
        const double dp = std::exp(std::log(c.pLo) + (std::log(c.pHi) - std::log(c.pLo)) /
                                                         (std::log(c.mHi) - std::log(c.mLo)) *
                                                         (std::log(m) - std::log(c.mLo)));
        if (p - dp >= 0.0) {
            *zbytek = p - dp;
            return i + 1;
        }
    }
    *zbytek = p;
    return 0;
}
