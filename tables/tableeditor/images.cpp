// The table editor's pictures, drawn for it: the toolbar's strip (Open, Save,
// Cut, Copy, Paste, Print) and the program icon, a table with a pen.
#include "tables/tableeditor/images.h"

#include "platform/ui/resources.h"
#include "tables/tableeditor/resource.h"

namespace {

// The strip is in XPM form. Its first string gives 96 pixels across, 15 down, 10 colours and 1
// character per pixel, so ten colour lines and fifteen rows of 96 characters must follow. The
// toolbar is registered with pictures of 16 by 15, hence 96 / 16 = 6 of them: the first takes
// characters 0 to 15 of each row, the last 80 to 95. Their order must match the toolbar's command
// list with its separators left out.
static const char* const kToolBar[] = {
    "96 15 10 1",
    ". c None",
    "b c #2050B0",
    "d c #808080",
    "e c #30A040",
    "g c #C0C0C0",
    "k c #000000",
    "o c #C08010",
    "r c #C03020",
    "w c #FFFFFF",
    "y c #F0C020",
    "................................................................................................",
    ".........bbbb....kkkkkkkkkkkkkk......k....k......kkkkkkkk...........kkkkk...........kkkkkkkk....",
    "............b....kbbkwwwwbbkbbk......k...k.......kwwwwwwk........kkkkgggkkkk........kwwwwwwk....",
    ".kkkkk......b....kbbkwwwwbbkbbk.......k..k.......kwwwwwwk........kookkkkkook........kwwwwwwk....",
    ".kkkkkkkkkkkb....kbbkwwwwbbkbbk.......k.k........kwdddkkkkkkkkk..koooooooook........kwddddwk....",
    ".kyyyyyyyyyyk....kbbkkkkkkkkbbk........kk........kwwwwkwwwwwwwk..kooookkkkkkkkk.....kwwwwwwk....",
    ".kyyyyyyyyyyk....kbbbbbbbbbbbbk........k.........kwdddkwwwwwwwk..kooookwwwwwwwk..kkkkkkkkkkkkkk.",
    ".kyyyyyyyyyyk....kbbbbbbbbbbbbk........kk........kwwwwkwdddddwk..kooookwwwwwwwk..kggggggggggggk.",
    ".kykkkkkkkkkkkk..kbbbbbbbbbbbbk.......k.k........kwdddkwwwwwwwk..kooookwdddddwk..kggggggggggegk.",
    ".kkyyyoooooooko..kbbkkkkkkkkbbk.....rrr..rrr.....kwwwwkwdddddwk..kooookwwwwwwwk..kggggggggggggk.",
    ".kkyyooooooooko..kbbkggggggkbbk....rr.rrrr.rr....kkkkkkwwwwwwwk..kooookwdddddwk..kgkkkkkkkkkkgk.",
    ".kyyooooooookoo..kbbkggggggkbbk....r...rr...r.........kwdddddwk..kooookwwwwwwwk..kkkwwwwwwwwkkk.",
    ".kkoooooooookoo..kbbkggggggkbbk....rr.rrrr.rr.........kwwwwwwwk..kooookwwwwwwwk....kwwwwwwwwk...",
    ".................kkkkkkkkkkkkkk.....rrr..rrr..........kkkkkkkkk..kkkkkkkkkkkkkk....kkkkkkkkkk...",
    "................................................................................................"
};

// 32 by 32 pixels in 6 colours, again one character per pixel. A new colour needs its own line and
// a raised count in the first string; with the count left at 6, the added line would be read as a
// row of pixels. Dots have the colour None, so the background shows through around the table.
static const char* const kIcon[] = {
    "32 32 6 1",
    ". c None",
    "b c #2050B0",
    "d c #808080",
    "k c #000000",
    "w c #FFFFFF",
    "y c #F0C020",
    "................................",
    "................................",
    "................................",
    "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkk....",
    "..kbbbbbbbdbbbbbbbdbbbbbbbbk....",
    "..kbbbbbbbdbbbbbbbdbbbbbbbbk....",
    "..kbbbbbbbdbbbbbbbdbbbbbbbbk....",
    "..kbbbbbbbdbbbbbbbdbbbbbbbbk....",
    "..kwwwwwwwdwwwwwwwdwwwwwwwwk....",
    "..kwwwwwwwdwwwwwwwdwwwwwwwwk....",
    "..kwwwwwwwdwwwwwwwdwwwwwwwwk....",
    "..kwwwwwwwdwwwwwwwdwwwwwwwwk.y..",
    "..kddddddddddddddddddddddddky.y.",
    "..kwwwwwwwdwwwwwwwdwwwwwwwwy.y.y",
    "..kwwwwwwwdwwwwwwwdwwwwwwwyky.y.",
    "..kwwwwwwwdwwwwwwwdwwwwwwywy.y..",
    "..kwwwwwwwdwwwwwwwdwwwwwywyky...",
    "..kddddddddddddddddddddydydy....",
    "..kwwwwwwwdwwwwwwwdwwwywywyk....",
    "..kwwwwwwwdwwwwwwwdwwywywywk....",
    "..kwwwwwwwdwwwwwwwdwwkywywwk....",
    "..kwwwwwwwdwwwwwwwdwwkwkkwwk....",
    "..kddddddddddddddddddkkddddk....",
    "..kwwwwwwwdwwwwwwwdwwkkwwwwk....",
    "..kwwwwwwwdwwwwwwwdwwwwwwwwk....",
    "..kwwwwwwwdwwwwwwwdwwwwwwwwk....",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkk....",
    "................................",
    "................................",
    "................................",
    "................................"
};

}  // namespace

// Called from RegisterSornResources, whose flag keeps it to one run, before the frame loads its
// toolbar.
void RegisterSornImages() {
  // The strip and the icon can share one number because they are registered as different kinds of
  // resource.
  AfxRegisterBitmap(IDR_MAINFRAME, kToolBar);
  AfxRegisterIcon(IDR_MAINFRAME, kIcon);
}
