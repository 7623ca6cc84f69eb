// The cross-sections of the construction pages as a recording DC sees them:
// for each page the sequence of pens, drawing modes and primitives, and the
// places of its layers, pipes and dimension marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "heatloss/floorheating/obrazky_soustavy.h"
#include "platform/ui/recorddc.h"

namespace {

// Finds the short name of a pen by style, width and colour together. All three are needed: P4 and
// P5 differ only in width, P5 and P6 only in style. An unknown pen becomes "?", which then shows
// up in the snapshot.
std::string Pero(const DCCall& c)
{
    struct P {
        int styl, sirka;
        COLORREF barva;
        const char* nazev;
    };
    for (const P& p : {P{PS_SOLID, 1, RGB(0x40, 0x40, 0x40), "P1"}, P{PS_SOLID, 1, RGB(0x80, 0x80, 0x80), "P2"},
                       P{PS_SOLID, 3, RGB(0x40, 0x40, 0x40), "P3"}, P{PS_SOLID, 2, RGB(1, 1, 1), "P4"},
                       P{PS_SOLID, 1, RGB(1, 1, 1), "P5"}, P{PS_DOT, 1, RGB(1, 1, 1), "P6"}}) {
        if (c.penStyle == p.styl && c.penWidth == p.sirka && c.penColor == p.barva)
            return p.nazev;
    }
    return "?";
}

std::string Rezim(int rop)
{
    switch (rop) {
    case R2_COPYPEN: return "COPY";
    case R2_NOTXORPEN: return "NOTXOR";
    case R2_MASKNOTPEN: return "MASKNOT";
    case R2_MASKPEN: return "MASK";
    // An unexpected mode stays visible as its number, such as the XOR mode that Nakresli sets
    // before drawing.
    default: return std::to_string(rop);
    }
}

// One LineTo together with the position it started from, so that a test can look up a line by both
// of its ends.
struct Usecka {
    std::string pero;
    int rop;
    int x1, y1, x2, y2;
};

struct Zaznam {
    std::vector<Usecka> usecky;
    std::vector<DCCall> tvary;  // ellipses and arcs
    std::string snimek;         // groups of one pen and mode: "P1 COPY Arc×19 Line×108"
};

// Draws one page into a recording DC and turns the calls into the three views of Zaznam. It also
// checks that the drawing leaves the DC as it found it, so each test that calls it covers this as
// well.
Zaznam Nakresli(int typ, BOOL vyztuhy)
{
    CRecordDC dc(FALSE);
    // A pen and a mode that the figure does not use. If the drawing failed to restore them, the
    // checks after it would see the difference.
    CPen pero(PS_SOLID, 5, RGB(9, 9, 9));
    CPen* puvodni = dc.SelectObject(&pero);
    dc.SetROP2(R2_XORPEN);
    KresliRezSoustavy(dc, typ, vyztuhy);
    EXPECT_EQ(R2_XORPEN, dc.GetROP2());
    EXPECT_EQ(&pero, dc.GetCurrentPen());
    // The pen is declared after dc and so destroyed before it. It must be out of the DC by then.
    dc.SelectObject(puvodni);

    Zaznam z;
    // The current position, followed here because a LineTo records only its end point.
    int x = 0, y = 0;
    std::string skupina;
    int cary = 0, oblouky = 0, elipsy = 0;
    // Ends the running group and appends it to the snapshot. The counts are written as arcs,
    // ellipses, lines, whatever order they were drawn in, so the snapshot fixes the order of the
    // groups but not the order inside one. An empty name means that no group has begun.
    auto uzavri = [&] {
        if (skupina.empty())
            return;
        std::string s = skupina;
        if (oblouky)
            s += " Arc×" + std::to_string(oblouky);
        if (elipsy)
            s += " Ellipse×" + std::to_string(elipsy);
        if (cary)
            s += " Line×" + std::to_string(cary);
        z.snimek += (z.snimek.empty() ? "" : " | ") + s;
        cary = oblouky = elipsy = 0;
    };
    for (const DCCall& c : dc.Calls()) {
        // A move draws nothing. It is handled before the pen is looked at, so it neither counts
        // nor splits a group.
        if (c.op == "MoveTo") {
            x = c.args[0];
            y = c.args[1];
            continue;
        }
        const std::string s = Pero(c) + " " + Rezim(c.rop);
        if (s != skupina) {
            uzavri();
            skupina = s;
        }
        if (c.op == "LineTo") {
            z.usecky.push_back({Pero(c), c.rop, x, y, c.args[0], c.args[1]});
            // The end of a line is the start of the next one, so a zigzag drawn after a single
            // MoveTo gives joined segments. Arcs and ellipses leave the position alone, as in GDI.
            x = c.args[0];
            y = c.args[1];
            ++cary;
        } else {
            z.tvary.push_back(c);
            if (c.op == "Arc")
                ++oblouky;
            else if (c.op == "Ellipse")
                ++elipsy;
        }
    }
    // No change of pen follows the last group, so without this call it would be missing from the
    // snapshot.
    uzavri();
    return z;
}

// Looks for a line with exactly these ends, pen and mode. The direction counts: the same line
// drawn from the other end is not found.
bool Ma(const Zaznam& z, const std::string& pero, int x1, int y1, int x2, int y2, int rop = R2_COPYPEN)
{
    return std::any_of(z.usecky.begin(), z.usecky.end(), [&](const Usecka& u) {
        return u.pero == pero && u.rop == rop && u.x1 == x1 && u.y1 == y1 && u.x2 == x2 && u.y2 == y2;
    });
}

// The heights of the thick boundaries, from left to right across the layers.
std::vector<int> Hranice(const Zaznam& z)
{
    std::vector<int> y;
    for (const Usecka& u : z.usecky) {
        if (u.pero == "P4" && u.x1 == 145 && u.x2 == 325 && u.y1 == u.y2)
            y.push_back(u.y1);
    }
    return y;
}

// Returns the bounding boxes of the ellipses as left, top, right, bottom, in drawing order.
std::vector<std::vector<int>> Trubky(const Zaznam& z)
{
    std::vector<std::vector<int>> t;
    for (const DCCall& c : z.tvary) {
        if (c.op == "Ellipse")
            t.push_back(c.args);
    }
    return t;
}

// An arrowhead: two P1 strokes from the tip.
bool Sipka(const Zaznam& z, int x, int y)
{
    int n = 0;
    for (const Usecka& u : z.usecky) {
        if (u.pero == "P1" && u.x1 == x && u.y1 == y) {
            // The squared length, which avoids a root: 64 to 100 means strokes of 8 to 10 units.
            // Other P1 lines from the same point, such as long hatch lines, do not count.
            const int d = (u.x2 - x) * (u.x2 - x) + (u.y2 - y) * (u.y2 - y);
            if (d >= 64 && d <= 100)
                ++n;
        }
    }
    // Exactly two, so an arrowhead drawn twice at the same place fails too.
    return n == 2;
}

TEST(ObrazkySoustavyTest, EveryPageDrawsItsPensModesAndPrimitivesInOrder)
{
    struct Pripad {
        int typ;
        BOOL vyztuhy;
        const char* snimek;
    };
    // The two rows of page C belong together. With the bracing, 15 of the P5 lines are gone (47 −
    // 32) and 45 lines in the MASK mode appear, three for each line that was taken out.
    const Pripad pripady[] = {
        {1, FALSE,
         "P1 COPY Line×22 | P4 COPY Line×6 | P5 COPY Line×2 | P6 NOTXOR Line×45 | P1 COPY Arc×19 Line×108 | "
         "P3 COPY Ellipse×3 | P2 COPY Line×9 | P1 COPY Line×14"},
        {2, FALSE,
         "P1 COPY Line×23 | P4 COPY Line×5 | P5 COPY Line×2 | P6 NOTXOR Line×45 | P1 COPY Arc×19 Line×108 | "
         "P3 COPY Ellipse×3 Line×3 | P2 COPY Line×13 | P1 COPY Line×20"},
        {3, FALSE,
         "P1 COPY Line×22 | P4 COPY Line×8 | P5 COPY Line×47 | P6 MASKNOT Line×45 | P1 COPY Arc×19 Line×108 | "
         "P3 COPY Ellipse×3 | P2 COPY Line×9 | P1 COPY Line×14"},
        {3, TRUE,
         "P1 COPY Line×22 | P4 COPY Line×8 | P5 COPY Line×32 | P6 MASK Line×45 | P6 MASKNOT Line×45 | "
         "P1 COPY Arc×19 Line×108 | P3 COPY Ellipse×3 | P2 COPY Line×9 | P1 COPY Line×14"},
        {4, FALSE,
         "P1 COPY Line×23 | P4 COPY Line×7 | P5 COPY Line×2 | P6 NOTXOR Line×45 | P1 COPY Arc×19 Line×108 | "
         "P3 COPY Ellipse×3 | P2 COPY Line×9 | P1 COPY Line×12"},
    };
    for (const Pripad& p : pripady) {
        const Zaznam z = Nakresli(p.typ, p.vyztuhy);
        EXPECT_EQ(std::string(p.snimek), z.snimek) << p.typ << " " << p.vyztuhy;
        // The same whatever else: only page C's bracing changes the picture.
        EXPECT_EQ(z.snimek, Nakresli(p.typ, p.typ == 3 ? p.vyztuhy : !p.vyztuhy).snimek);
    }
    // An unknown page draws nothing, but Nakresli still checks that pen and mode are left as they
    // were.
    EXPECT_EQ("", Nakresli(0, FALSE).snimek);
    EXPECT_EQ("", Nakresli(5, FALSE).snimek);
}

TEST(ObrazkySoustavyTest, LayersPipesAndDimensionsWhereEachPageHasThem)
{
    const Zaznam a = Nakresli(1, FALSE), b = Nakresli(2, FALSE), c = Nakresli(3, TRUE), s = Nakresli(4, FALSE);
    // The heights come in drawing order, so the order is tested along with the values. Each list
    // is as long as the P4 count in the snapshot of its page, for example six for page A, so no
    // thick line is left out.
    EXPECT_EQ((std::vector<int>{35, 39, 105, 166, 255, 265}), Hranice(a));
    EXPECT_EQ((std::vector<int>{35, 39, 166, 255, 265}), Hranice(b));
    EXPECT_EQ((std::vector<int>{35, 39, 67, 70, 105, 166, 255, 265}), Hranice(c));
    EXPECT_EQ((std::vector<int>{70, 74, 82, 105, 151, 250, 260}), Hranice(s));

    using T = std::vector<std::vector<int>>;
    // Each pipe is a box of 14 by 14, and the pipes stand 60 apart. On page A the first centre is
    // at 168 + 7 = 175, where the dimension line above has its left arrowhead.
    EXPECT_EQ((T{{168, 79, 182, 93}, {228, 79, 242, 93}, {288, 79, 302, 93}}), Trubky(a));
    EXPECT_EQ((T{{168, 105, 182, 119}, {228, 105, 242, 119}, {288, 105, 302, 119}}), Trubky(b));
    EXPECT_EQ((T{{168, 81, 182, 95}, {228, 81, 242, 95}, {288, 81, 302, 95}}), Trubky(c));
    EXPECT_EQ((T{{168, 82, 182, 96}, {228, 82, 242, 96}, {288, 82, 302, 96}}), Trubky(s));

    // Holds a pointer to its page, so one table serves all four. Unlike in Ma, the mode has no
    // useful default here and each row must name it.
    struct Cara {
        const Zaznam* z;
        const char* pero;
        int x1, y1, x2, y2;
        int rop;
    };
    // The dimension lines stop one unit short of the arrowheads: the line from 176 to 234 lies
    // between the tips at 175 and 235 tested below. Changing one of them means changing the other.
    for (const Cara& k : {
             // slab hatch, side borders, screed, plaster wave
             Cara{&a, "P1", 145, 166, 235, 254, R2_COPYPEN}, Cara{&a, "P1", 241, 166, 325, 249, R2_COPYPEN},
             Cara{&a, "P1", 145, 177, 223, 254, R2_COPYPEN}, Cara{&a, "P5", 144, 35, 144, 265, R2_COPYPEN},
             Cara{&a, "P5", 325, 35, 325, 265, R2_COPYPEN}, Cara{&a, "P6", 147, 40, 147, 103, R2_NOTXORPEN},
             Cara{&a, "P6", 151, 44, 151, 103, R2_NOTXORPEN}, Cara{&a, "P1", 148, 256, 148, 265, R2_COPYPEN},
             Cara{&a, "P1", 154, 256, 154, 255, R2_COPYPEN},
             // zigzag of the insulation
             Cara{&a, "P1", 144, 114, 154, 155, R2_COPYPEN}, Cara{&a, "P1", 154, 155, 164, 114, R2_COPYPEN},
             // dimensions
             Cara{&a, "P2", 176, 25, 234, 25, R2_COPYPEN}, Cara{&a, "P2", 335, 39, 335, 165, R2_COPYPEN},
             Cara{&a, "P2", 288, 78, 340, 78, R2_COPYPEN}, Cara{&a, "P2", 288, 94, 340, 94, R2_COPYPEN},
             Cara{&a, "P2", 175, 93, 175, 20, R2_COPYPEN}, Cara{&a, "P2", 326, 104, 340, 104, R2_COPYPEN},
             // page B: the extra line, the devices, their width, the second vertical dimension
             Cara{&b, "P1", 145, 103, 325, 103, R2_COPYPEN}, Cara{&b, "P3", 150, 104, 200, 104, R2_COPYPEN},
             Cara{&b, "P3", 270, 104, 320, 104, R2_COPYPEN}, Cara{&b, "P2", 150, 105, 150, 287, R2_COPYPEN},
             Cara{&b, "P2", 150, 282, 200, 282, R2_COPYPEN}, Cara{&b, "P2", 438, 119, 438, 166, R2_COPYPEN},
             Cara{&b, "P2", 288, 119, 443, 119, R2_COPYPEN}, Cara{&b, "P2", 317, 106, 340, 106, R2_COPYPEN},
             Cara{&b, "P2", 175, 119, 175, 20, R2_COPYPEN},
             // page C: bearing hatch and bracing, screed from 68
             Cara{&c, "P5", 147, 40, 147, 66, R2_COPYPEN}, Cara{&c, "P6", 150, 47, 150, 59, R2_MASKPEN},
             Cara{&c, "P6", 151, 47, 151, 59, R2_MASKPEN}, Cara{&c, "P6", 152, 47, 152, 59, R2_MASKPEN},
             Cara{&c, "P6", 147, 68, 147, 103, R2_MASKNOTPEN}, Cara{&c, "P6", 151, 72, 151, 103, R2_MASKNOTPEN},
             Cara{&c, "P2", 288, 80, 340, 80, R2_COPYPEN}, Cara{&c, "P2", 175, 95, 175, 20, R2_COPYPEN},
             // page S
             Cara{&s, "P5", 144, 70, 144, 260, R2_COPYPEN}, Cara{&s, "P1", 145, 151, 245, 249, R2_COPYPEN},
             Cara{&s, "P6", 147, 83, 147, 103, R2_NOTXORPEN}, Cara{&s, "P1", 144, 114, 154, 140, R2_COPYPEN},
             Cara{&s, "P1", 148, 251, 148, 260, R2_COPYPEN}, Cara{&s, "P2", 176, 60, 234, 60, R2_COPYPEN},
             Cara{&s, "P2", 175, 96, 175, 55, R2_COPYPEN}, Cara{&s, "P2", 335, 74, 335, 89, R2_COPYPEN},
             Cara{&s, "P2", 335, 105, 335, 150, R2_COPYPEN}, Cara{&s, "P2", 326, 151, 340, 151, R2_COPYPEN},
         }) {
        EXPECT_TRUE(Ma(*k.z, k.pero, k.x1, k.y1, k.x2, k.y2, k.rop))
            << (k.z == &a ? "A " : k.z == &b ? "B " : k.z == &c ? "C " : "S ") << k.pero << " " << k.x1 << ","
            << k.y1 << " " << k.x2 << "," << k.y2;
    }
    // Bracing members only while the box is checked, in place of every third hatch line.
    const Zaznam bez = Nakresli(3, FALSE);
    // The same place seen both ways: without the bracing a P5 hatch line stands at 151, with it
    // the line is gone and short strokes at 150, 151 and 152 take its place.
    EXPECT_TRUE(Ma(bez, "P5", 151, 40, 151, 66));
    EXPECT_FALSE(Ma(c, "P5", 151, 40, 151, 66));
    EXPECT_FALSE(Ma(bez, "P6", 151, 47, 151, 59, R2_MASKPEN));

    struct Hrot {
        const Zaznam* z;
        int x, y;
    };
    for (const Hrot& h : {Hrot{&a, 175, 25}, Hrot{&a, 235, 25}, Hrot{&a, 335, 37}, Hrot{&a, 335, 79},
                          Hrot{&a, 335, 91}, Hrot{&a, 335, 103}, Hrot{&a, 335, 166}, Hrot{&b, 335, 105},
                          Hrot{&b, 438, 118}, Hrot{&b, 438, 166}, Hrot{&b, 150, 282}, Hrot{&b, 200, 282},
                          Hrot{&c, 335, 81}, Hrot{&c, 335, 93}, Hrot{&s, 175, 60}, Hrot{&s, 335, 89},
                          Hrot{&s, 335, 74}, Hrot{&s, 335, 151}}) {
        EXPECT_TRUE(Sipka(*h.z, h.x, h.y)) << h.x << "," << h.y;
    }

    // The insulation: an upper half circle, a lower arc, and the last lower arc
    // ends at the right border.
    auto oblouk = [](const Zaznam& z, std::vector<int> args) {
        // Compares the whole argument list: the four sides of the box, then the start and the end
        // point.
        return std::any_of(z.tvary.begin(), z.tvary.end(),
                           [&](const DCCall& c) { return c.op == "Arc" && c.args == args; });
    };
    // GDI draws arcs anticlockwise by default. From the right point to the left one, as here, this
    // gives the upper half, and from left to right the lower half.
    EXPECT_TRUE(oblouk(a, {145, 105, 165, 125, 165, 115, 145, 115}));
    EXPECT_TRUE(oblouk(a, {155, 145, 175, 165, 155, 155, 175, 155}));
    // The box reaches to 335, beyond the border at 325. The end point is therefore the bottom of
    // the circle at its middle, 325, and only a quarter is drawn.
    EXPECT_TRUE(oblouk(a, {315, 145, 335, 165, 315, 155, 325, 165}));
    EXPECT_TRUE(oblouk(s, {155, 130, 175, 150, 155, 140, 175, 140}));
    for (const DCCall& t : a.tvary)
        EXPECT_EQ(t.op == "Arc" ? "P1" : "P3", Pero(t)) << t.op;
}

TEST(ObrazkySoustavyTest, TheFigureStaysInsideItsAreaAndTheBracingBand)
{
    const CRect rozsah = RozsahRezu();
    for (int typ = 1; typ <= 4; ++typ) {
        const Zaznam z = Nakresli(typ, TRUE);
        for (const Usecka& u : z.usecky) {
            // PtInRect leaves out the right and bottom edges, so the area must reach at least one
            // unit beyond the outermost point.
            EXPECT_TRUE(rozsah.PtInRect(CPoint(u.x1, u.y1)) && rozsah.PtInRect(CPoint(u.x2, u.y2)))
                << typ << ": " << u.x1 << "," << u.y1 << " " << u.x2 << "," << u.y2;
        }
    }
    // What the bracing box changes lies in the band that is repainted.
    const Zaznam s = Nakresli(3, TRUE), bez = Nakresli(3, FALSE);
    const CRect pas = PasVyztuh();
    auto vPasu = [&](const Usecka& u) {
        // Here the edges count as inside. Only the first point is held against left and top and
        // only the second against right and bottom, so the test relies on lines drawn from left to
        // right and downwards.
        return u.x1 >= pas.left && u.x2 <= pas.right && u.y1 >= pas.top && u.y2 <= pas.bottom;
    };
    // Both directions of the change need the band: the bracing strokes that appear when the box is
    // checked, and the hatch lines that return when it is cleared.
    for (const Usecka& u : s.usecky) {
        if (u.rop == R2_MASKPEN) {
            EXPECT_TRUE(vPasu(u)) << u.x1 << "," << u.y1;
        }
    }
    for (const Usecka& u : bez.usecky) {
        // The start at 40 picks the bearing hatch. The side borders have the same pen but start at
        // 35, and they do not depend on the box.
        if (u.pero == "P5" && u.y1 == 40) {
            EXPECT_TRUE(vPasu(u)) << u.x1;
        }
    }
}

}  // namespace
