/*
 * Draws a fixed figure out of lines, arcs and ellipses. KresliRezSoustavy takes the heights for
 * the wanted type from a table and paints from the slab through the layers and pipes to the
 * dimension marks. The small helpers draw with whatever pen and drawing mode the DC holds at that
 * moment, so the order of selections in KresliRezSoustavy is part of the picture. The two
 * rectangle functions describe areas in the same coordinates and must follow if the figure moves.
 */
#include "heatloss/floorheating/obrazky_soustavy.h"

#include <cmath>
#include <initializer_list>

#include "platform/ui/dc.h"

namespace {

constexpr int LEVY = 145;   // left border of the layers
constexpr int PRAVY = 325;  // right border

enum Smer { VLEVO, VPRAVO, NAHORU, DOLU };

// What differs between the types: where the layers lie.
struct Rez {
    std::initializer_list<int> hranice;  // boundaries drawn with the thick pen
    int bokOd, bokDo;                    // side borders
    int stropOd, stropDo;                // ceiling slab band
    int poteryOd;                        // first dotted screed line (every second 4 px lower)
    int rop;                             // drawing mode of the screed
    int izolaceHorni, izolaceDolni;      // top of the upper and of the lower insulation arcs
    int omitka;                          // top of the plaster strokes
    int trubkyY;                         // pipe centres
    int trubkyOd;                        // step between the pipes
    int trubkyKotaDo;                    // where the pipe extension lines end
    int kotaT;                           // height of the spacing dimension
};

// GDI's LineTo leaves out the end pixel, so a line from 145 to 325 colours the columns 145 to 324.
void Usecka(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// An arrowhead: two strokes of about 9 px from the tip.
void Sipka(CDC& dc, int x, int y, Smer smer)
{
    // The offsets lead from the tip back along the shaft: an arrow pointing left has its strokes
    // running 8 px to the right, 3 px up and down.
    int dx1, dy1, dx2, dy2;
    switch (smer) {
    case VLEVO: dx1 = 8, dy1 = -3, dx2 = 8, dy2 = 3; break;
    case VPRAVO: dx1 = -8, dy1 = -3, dx2 = -8, dy2 = 3; break;
    case NAHORU: dx1 = -3, dy1 = 8, dx2 = 3, dy2 = 8; break;
    default: dx1 = -3, dy1 = -8, dx2 = 3, dy2 = -8; break;
    }
    Usecka(dc, x, y, x + dx1, y + dy1);
    Usecka(dc, x, y, x + dx2, y + dy2);
}

// Lines at about 45°, 12 px apart, filling the slab band.
void Srafura(CDC& dc, int od, int po)
{
    // The horizontal run of a full stroke is the height of the band plus 2. For the band 166 to
    // 254 it is 90, so strokes starting up to x = 235 fit whole. The one starting at 241 is cut at
    // the right border and ends at y = 249.
    const int dx = po - od + 2;
    for (int x = LEVY; x < PRAVY; x += 12) {
        if (x + dx <= PRAVY)
            Usecka(dc, x, od, x + dx, po);
        else
            Usecka(dc, x, od, PRAVY, od + (PRAVY - x) - 1);
    }
    // The strokes above all start on the top edge and leave the lower left corner bare. These
    // start on the left border instead; for the same band the first runs from y = 177 to x = 223
    // on the bottom edge.
    for (int k = 1; od - 1 + 12 * k < po; ++k)
        Usecka(dc, LEVY, od - 1 + 12 * k, LEVY + dx - 12 * k, po);
}

void Izolace(CDC& dc, int horni, int dolni)
{
    // Nine repeats of 20 px fill the width from 145 to 325. The lower row of arcs is shifted by
    // half a repeat against the upper one, and slanting lines join the two rows.
    const int stredDolni = dolni + 10;
    for (int j = 0; j <= 8; ++j) {
        const int x = LEVY + 20 * j;
        dc.Arc(x, horni, x + 20, horni + 20, x + 20, horni + 10, x, horni + 10);
        // The last lower arc would reach x = 335. Its end point is moved so that it stops at the
        // lowest point of the circle, exactly on the right border.
        const int konec = j == 8 ? PRAVY : x + 30;
        dc.Arc(x + 10, dolni, x + 30, dolni + 20, x + 10, stredDolni, konec, j == 8 ? dolni + 20 : stredDolni);
        dc.MoveTo(x - 1, horni + 9);
        dc.LineTo(x + 9, stredDolni);
        dc.LineTo(x + 19, horni + 9);
    }
    // The half arc that closes the left end.
    dc.Arc(LEVY - 10, dolni, LEVY + 10, dolni + 20, LEVY, dolni + 20, LEVY + 10, stredDolni);
}

void Omitka(CDC& dc, int od)
{
    for (int i = 1; i <= 179; i += 2) {
        // The length of the strokes follows a sine with a period of 12 px, and the cast cuts
        // toward zero. At i = 1 the wave is 2 and the stroke 6 px long, at i = 7 it is -2 and the
        // stroke 2 px long.
        const int vlna = (int)(5.0 * std::sin(i * 3.14159265358979323846 / 6.0));
        Usecka(dc, LEVY + i, od, LEVY + i, od + 4 + vlna);
    }
}

void Trubky(CDC& dc, int y)
{
    for (int k = 0; k < 3; ++k) {
        // The centres lie at 175, 235 and 295. The spacing dimension and the extension lines in
        // KresliRezSoustavy use the same 175 and step of 60 as plain numbers.
        const int x = 175 + 60 * k;
        dc.Ellipse(x - 7, y - 7, x + 7, y + 7);
    }
}

}  // namespace

CRect RozsahRezu()
{
    // Reaches past the right border of the layers to hold the dimension marks, the farthest of
    // which end at x = 443 and y = 287.
    return CRect(130, 0, 450, 300);
}

CRect PasVyztuh()
{
    // Encloses the strokes of the bearing layer, which lie between y = 40 and 66 inside the side
    // borders.
    return CRect(130, 35, 330, 70);
}

void KresliRezSoustavy(CDC& dc, int typ, BOOL bVyztuhy)
{
    // One row for each type, in the order of typ, so type 1 is row 0. The boundary lists live as
    // long as this static table.
    static const Rez rezy[4] = {
        {{35, 39, 105, 166, 255, 265}, 35, 265, 166, 254, 40, R2_NOTXORPEN, 105, 145, 256, 86, 60, 20, 25},
        {{35, 39, 166, 255, 265}, 35, 265, 166, 254, 40, R2_NOTXORPEN, 105, 145, 256, 112, 60, 20, 25},
        {{35, 39, 67, 70, 105, 166, 255, 265}, 35, 265, 166, 254, 68, R2_MASKNOTPEN, 105, 145, 256, 88, 60, 20, 25},
        {{70, 74, 82, 105, 151, 250, 260}, 70, 260, 151, 249, 83, R2_NOTXORPEN, 105, 130, 251, 89, 60, 55, 60},
    };
    // Must come before the table is indexed. It also returns before the DC is touched, so there is
    // nothing to restore.
    if (typ < 1 || typ > 4)
        return;
    const Rez& r = rezy[typ - 1];
    const bool b = typ == 2, c = typ == 3, s = typ == 4;

    CPen p1(PS_SOLID, 1, RGB(0x40, 0x40, 0x40));
    CPen p2(PS_SOLID, 1, RGB(0x80, 0x80, 0x80));
    CPen p3(PS_SOLID, 3, RGB(0x40, 0x40, 0x40));
    CPen p4(PS_SOLID, 2, RGB(0x01, 0x01, 0x01));
    CPen p5(PS_SOLID, 1, RGB(0x01, 0x01, 0x01));
    CPen p6(PS_DOT, 1, RGB(0x01, 0x01, 0x01));
    const int puvodniRezim = dc.SetROP2(R2_COPYPEN);
    CPen* puvodniPero = dc.SelectObject(&p1);

    // The ceiling slab.
    Srafura(dc, r.stropOd, r.stropDo);
    // Type 2 has no boundary at 105 in its table row, unlike the other three. It gets this thin
    // line at 103 and the heat-conducting strips at 104 instead.
    if (b)
        Usecka(dc, LEVY, 103, PRAVY, 103);

    // Layer boundaries and side borders.
    dc.SelectObject(&p4);
    for (int y : r.hranice)
        Usecka(dc, LEVY, y, PRAVY, y);
    dc.SelectObject(&p5);
    // The left border stands at 144, just outside the layer lines that begin at 145; the right one
    // stands at 325, the first column they do not colour.
    Usecka(dc, LEVY - 1, r.bokOd, LEVY - 1, r.bokDo);
    Usecka(dc, PRAVY, r.bokOd, PRAVY, r.bokDo);

    // Page C: the bearing layer with its bracing members.
    if (c) {
        for (int x = LEVY + 2; x < PRAVY; x += 4) {
            // The offsets from the left border are 2, 6, 10, 14, 18 and so on, so every third
            // stroke, at 6, 18 and 30, is left out. The loop below puts a bracing member, three
            // strokes wide, in those gaps.
            if (bVyztuhy && (x - LEVY) % 3 == 0)
                continue;
            Usecka(dc, x, 40, x, 66);
        }
        if (bVyztuhy) {
            dc.SelectObject(&p6);
            dc.SetROP2(R2_MASKPEN);
            for (int x = LEVY + 2; x < PRAVY; x += 4) {
                if ((x - LEVY) % 3 != 0)
                    continue;
                for (int d = -1; d <= 1; ++d)
                    Usecka(dc, x + d, 47, x + d, 59);
            }
            dc.SetROP2(R2_COPYPEN);
        }
    }

    // The screed above and around the pipes.
    dc.SelectObject(&p6);
    // The mixing mode comes from the table. It must go back to R2_COPYPEN after the loop, or the
    // insulation and everything later would blend with what is already drawn.
    dc.SetROP2(r.rop);
    // The strokes start in turn at poteryOd and 4 px lower, which staggers the dots; for type 1
    // they begin at 40, 44, 40 and so on.
    for (int i = 2, n = 0; i <= 178; i += 4, ++n)
        Usecka(dc, LEVY + i, n % 2 ? r.poteryOd + 4 : r.poteryOd, LEVY + i, 103);
    dc.SetROP2(R2_COPYPEN);

    // Insulation and plaster.
    dc.SelectObject(&p1);
    Izolace(dc, r.izolaceHorni, r.izolaceDolni);
    Omitka(dc, r.omitka);

    // Heat-conducting devices and pipes.
    dc.SelectObject(&p3);
    if (b) {
        for (int k = 0; k < 3; ++k)
            Usecka(dc, 150 + 60 * k, 104, 200 + 60 * k, 104);
    }
    Trubky(dc, r.trubkyY);
    dc.SelectObject(&p2);
    for (int k = 0; k < 2; ++k)
        Usecka(dc, 175 + 60 * k, r.trubkyY + 7, 175 + 60 * k, r.trubkyKotaDo);

    // Dimensions: extension and dimension lines, then the arrowheads.
    Usecka(dc, 176, r.kotaT, 234, r.kotaT);
    if (s) {
        for (int y : {73, 88, 104, 151})
            Usecka(dc, 326, y, 340, y);
        Usecka(dc, 335, 74, 335, 89);
        Usecka(dc, 335, 105, 335, 150);
    } else if (b) {
        Usecka(dc, 326, 38, 340, 38);
        Usecka(dc, 326, 103, 340, 103);
        Usecka(dc, 317, 106, 340, 106);
        Usecka(dc, 335, 39, 335, 165);
        Usecka(dc, 288, 119, 443, 119);
        Usecka(dc, 326, 166, 443, 166);
        Usecka(dc, 438, 119, 438, 166);
        Usecka(dc, 150, 105, 150, 287);
        Usecka(dc, 200, 105, 200, 287);
        Usecka(dc, 150, 282, 200, 282);
    } else {
        for (int y : {38, 104, 166})
            Usecka(dc, 326, y, 340, y);
        Usecka(dc, 335, 39, 335, 165);
        // One pixel outside the pipe's radius of 7: for type 1, with the centre at 86, the lines
        // lie at 78 and 94.
        const int horni = r.trubkyY - 8, dolni = r.trubkyY + 8;
        Usecka(dc, 288, horni, 340, horni);
        Usecka(dc, 288, dolni, 340, dolni);
    }

    dc.SelectObject(&p1);
    Sipka(dc, 175, r.kotaT, VLEVO);
    Sipka(dc, 235, r.kotaT, VPRAVO);
    if (s) {
        Sipka(dc, 335, 89, NAHORU);
        Sipka(dc, 335, 74, DOLU);
        Sipka(dc, 335, 103, NAHORU);
        Sipka(dc, 335, 151, DOLU);
    } else if (b) {
        Sipka(dc, 335, 37, NAHORU);
        Sipka(dc, 335, 105, DOLU);
        Sipka(dc, 335, 103, NAHORU);
        Sipka(dc, 335, 166, DOLU);
        Sipka(dc, 438, 118, NAHORU);
        Sipka(dc, 438, 166, DOLU);
        Sipka(dc, 150, 282, VLEVO);
        Sipka(dc, 200, 282, VPRAVO);
    } else {
        Sipka(dc, 335, 37, NAHORU);
        Sipka(dc, 335, r.trubkyY - 7, DOLU);
        Sipka(dc, 335, r.trubkyY + 5, NAHORU);
        Sipka(dc, 335, 103, NAHORU);
        Sipka(dc, 335, 166, DOLU);
    }

    // The six pens are local and are destroyed on return. The old pen has to be back in the DC
    // before that, since GDI must not lose a pen that is still selected.
    dc.SelectObject(puvodniPero);
    dc.SetROP2(puvodniRezim);
}
