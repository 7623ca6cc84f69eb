// The budget editor's pictures, drawn for it: the toolbar's strip (New, Open,
// Save, Cut, Copy, Paste, budget header, database window, report, print
// preview, print, help) and the images of the database window's tree.
#include "tables/budget/zavo.h"

#include <iterator>
#include <vector>

#include "platform/ui/resources.h"

namespace zavo {
namespace {

// One XPM strip of 192 by 15 pixels with 12 colours and one character per pixel. The twelve
// pictures are 16 pixels wide each, so picture i starts at column 16 * i: the scissors, number 3
// counted from 0, cover columns 48 to 63. Each row must stay 192 characters long, and a colour
// added to the palette must be counted in the first string, because an XPM reader takes the sizes
// from there.
const char* const kToolBar[] = {
    "192 15 12 1",
    ". c None",
    "b c #2050B0",
    "d c #808080",
    "e c #30A040",
    "g c #C0C0C0",
    "k c #000000",
    "l c #80A8E0",
    "n c #9A6030",
    "o c #C08010",
    "r c #C03020",
    "w c #FFFFFF",
    "y c #F0C020",
    ".................................................................kkkkkkk............kkkkk.......................................................................................................",
    "...kkkkkkkk......................kkkkkkkkkkkkkk.....d......d.....kwwwwwkk...........kgggk.........kkkkkkkkkkkk...kkkkkkkkkkkkkk...kkkkkkkkkkkk...kkkkkkkk...........kkkkkkkk......bbbbbbbbbbbb..",
    "...kwwwwwwkk.....................kbbkwwwwbbkbbk.....d.....d......kwwwwwkkk.......kkkkkkkkkkk......kllllllllllk...kwwwwwwwwwwwwk...kwwwwwwwwwwk...kwwwwwwkk..........kwwwwwwk......bllllllllllb..",
    "...kwwwwwwkkk....kkkkkk..........kbbkwwwwbbkbbk......d...d.......kwwwwkkkkkkk....knnnnkkkkkkk.....kllllllllllk...kwyyywbbbbbbwk...kwwwwwwwwwwk...kwwwwwwkkk.........kwwwwwwk......blllkkkklllb..",
    "...kwwwwwwwwk....kyyyyk..........kbbkwwwwbbkbbk.......d.d........kwwwwkwwwwwkk...knnnnkwwwwwkk....kllllllllllk...kwyyywbbbbbbwk...kwwkkkkkkwwk...kwwwwwwwwk.........kwwwwwwk......blllkkkkkllb..",
    "...kwwwwwwwwk....kkkkkkkkkkkkkk..kbbkkkkkkkkbbk........dd........kwwwwkwwwwwkkk..knnnnkwwwwwkkk...kwwwwwwwwwwk...kwwdwwwwwwwwwk...kwwwkwwwwwwk...kwwwwwwwwk......kkkkkkkkkkkkkk...bllllllkkllb..",
    "...kwwwwwwwwk....kyyyyyyyyyyyyk..kbbbbbbbbbbbbk........d.........kwwwwkwwwwwwwk..knnnnkwwwwwwwk...kwwwwwwwwwwk...kwwdwwwwwwwwwk...kwwwwkwwwwwk...kwwwwwbbbbbb....kggggggggggggk...bllllllkkllb..",
    "...kwwwwwwwwk....kyyyyyyyyyyyyk..kbbbbbbbbbbbbk.......d.d........kwwwwkwwwwwwwk..knnnnkwwwwwwwk...kwddddddddwk...kwwdwwweeeeewk...kwwwwwkwwwwk...kwwwwwbllllb....kggggggggggegk...bllllkkklllb..",
    "...kwwwwwwwwk....kyoooooooooooo..kbkkkkkkkkkkbk......d...d.......kwwwwkwwwwwwwk..knnnnkwwwwwwwk...kwwwwwwwwwwk...kwwddddeeeeewk...kwwwwkwwwwwk...kwwwwwbllllb....kggggggggggggk...bllllkkklllb..",
    "...kwwwwwwwwk....kyyyyyyyyyyyyk..kbkggggggggkbk...rrrrr..rrrrr...kwwwwkwwwwwwwk..knnnnkwwwwwwwk...kwddddddddwk...kwwdwwwwwwwwwk...kwwwkwwwwwwk...kwwwwwbllllb....kgkkkkkkkkkkgk...bllllllllllb..",
    "...kwwwwwwwwk....kyyyyyyyyyyyyk..kbkggggggggkbk...r...r..r...r...kwwwwkwwwwwwwk..knnnnkwwwwwwwk...kwwwwwwwwwwk...kwwdwwwrrrrrwk...kwwkkkkkkwwk...kwwwwwbllllb....kkkwwwwwwwwkkk...bllllllllllb..",
    "...kwwwwwwwwk....kyyyyyyyyyyyyk..kbkggggggggkbk...r...r..r...r...kkkkkkwwwwwwwk..knnnnkwwwwwwwk...kwdddddwwwwk...kwwddddrrrrrwk...kwwwwwwwwwwk...kwwwwwbbbbbk......kwwwwwwwwk.....bllllkkllllb..",
    "...kwwwwwwwwk....kyyyyyyyyyyyyk..kbkggggggggkbk...r...r..r...r........kwwwwwwwk..knnnnkwwwwwwwk...kwwwwwwwwwwk...kwwwwwwwwwwwwk...kwwwwwwwwwwk...kwwwwwwwwk..k.....kwwwwwwwwk.....bllllkkllllb..",
    "...kkkkkkkkkk....kkkkkkkkkkkkkk..kkkkkkkkkkkkkk...rrrrr..rrrrr........kwwwwwwwk..kkkkkkkkkkkkkk...kkkkkkkkkkkk...kkkkkkkkkkkkkk...kkkkkkkkkkkk...kkkkkkkkkk...k....kkkkkkkkkk.....bbbbbbbbbbbb..",
    "......................................................................kkkkkkkkk................................................................................k................................"
};

// Image 0, a price list: a table with a green heading band and grey ruling. The colour None makes
// the dots transparent, so the tree's background shows around the table.
const char* const kTree0[] = {
    "16 16 5 1",
    ". c None",
    "d c #808080",
    "e c #30A040",
    "k c #000000",
    "w c #FFFFFF",
    "................",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".keeeeeeeeeeeek.",
    ".keeeeeeeeeeeek.",
    ".kwwwwwwdwwwwwk.",
    ".kwwwwwwdwwwwwk.",
    ".kddddddddddddk.",
    ".kwwwwwwdwwwwwk.",
    ".kwwwwwwdwwwwwk.",
    ".kddddddddddddk.",
    ".kwwwwwwdwwwwwk.",
    ".kwwwwwwdwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................"
};

// Image 1, a group of price lists, drawn as a folder. The darker 'o' row sets the tab part off
// from the front and runs over the right outline as well.
const char* const kTree1[] = {
    "16 16 4 1",
    ". c None",
    "k c #000000",
    "o c #C08010",
    "y c #F0C020",
    "................",
    "................",
    ".kkkkkk.........",
    ".kyyyyk.........",
    ".kkkkkkkkkkkkkk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kooooooooooooo.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kyyyyyyyyyyyyk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................"
};

// Image 2, a price list without its file: the table of kTree0 with a grey heading instead of the
// green one and a red cross over it. Grey takes the place of green in the palette and red comes on
// top, hence 6 colours instead of 5. The two share their outline, so a change to one is best
// repeated in the other.
const char* const kTree2[] = {
    "16 16 6 1",
    ". c None",
    "d c #808080",
    "g c #C0C0C0",
    "k c #000000",
    "r c #C03020",
    "w c #FFFFFF",
    "................",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kggggggggggggk.",
    ".kgrrgggggggrrk.",
    ".kwwrrwwdwwrrwk.",
    ".kwwwrrwdwrrwwk.",
    ".kddddrrdrrdddk.",
    ".kwwwwwrrrwwwwk.",
    ".kwwwwwrrrwwwwk.",
    ".kddddrrdrrdddk.",
    ".kwwwrrwdwrrwwk.",
    ".kwwrrwwdwwrrwk.",
    ".kkrrkkkkkkkrrk.",
    "................",
    "................"
};

// Image 3, the root of the price lists: three tables of the kTree0 kind stacked behind each other,
// the front one at the lower left. The stack needs more height than a single table and therefore
// starts in the topmost row.
const char* const kTree3[] = {
    "16 16 5 1",
    ". c None",
    "d c #808080",
    "e c #30A040",
    "k c #000000",
    "w c #FFFFFF",
    "....kkkkkkkkkkk.",
    "....keeeeeeeeek.",
    "....keeeeeeeeek.",
    "..kkkkkkkkkkkwk.",
    "..keeeeeeeeekwk.",
    "..keeeeeeeeekdk.",
    "kkkkkkkkkkkwkwk.",
    "keeeeeeeeekwkwk.",
    "keeeeeeeeekdkkk.",
    "kwwwwdwwwwkwk...",
    "kwwwwdwwwwkwk...",
    "kdddddddddkkk...",
    "kwwwwdwwwwk.....",
    "kwwwwdwwwwk.....",
    "kkkkkkkkkkk.....",
    "................"
};

// Image 4, the root of the sentences and subtotals: a cream page with grey lines and a brown strip
// down its left side. White is not in this palette; the page colour is 'm'.
const char* const kTree4[] = {
    "16 16 5 1",
    ". c None",
    "d c #808080",
    "k c #000000",
    "m c #F4E8C8",
    "n c #9A6030",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".knnmmmmmmmmmmk.",
    ".knnmmmmmmmmmmk.",
    ".knnmmddddddddk.",
    ".knnmmmmmmmmmmk.",
    ".knnmmmmmmmmmmk.",
    ".knnmmddddddddk.",
    ".knnmmmmmmmmmmk.",
    ".knnmmmmmmmmmmk.",
    ".knnmmddddddddk.",
    ".knnmmmmmmmmmmk.",
    ".knnmmmmmmmmmmk.",
    ".knnmmmmmmmmmmk.",
    ".kkkkkkkkkkkkkk.",
    "................"
};

// Image 5, the atypical item: a page with an orange stroke across its lower right corner. The
// stroke is drawn over the page, so it interrupts the black right edge where the two meet.
const char* const kTree5[] = {
    "16 16 5 1",
    ". c None",
    "k c #000000",
    "o c #C08010",
    "p c #E07020",
    "w c #FFFFFF",
    "................",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwkkk....",
    "..kwwwwwwwwk....",
    "..kwwwwwwwwk....",
    "..kwwwwwwwwk....",
    "..kwwwwwwwwk..po",
    "..kwwwwwwwwk.po.",
    "..kwwwwwwwwkpo..",
    "..kwwwwwwwwpo...",
    "..kwwwwwwwpo....",
    "..kwwwwwwpok....",
    "..kwwwwwpowk....",
    "..kkkkkkkkkk....",
    "................"
};

// The entries of sentences and subtotals: one page, its heading in the colour
// of its turn ('x').
const char* const kEntryRows[] = {
    "................",
    "...kkkkkkkk.....",
    "...kwwwwwwkk....",
    "...kwwwwwwkkk...",
    "...kwwwwwwwwk...",
    "...kwxxxxxxwk...",
    "...kwxxxxxxwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwddddddwk...",
    "...kwwwwwwwwk...",
    "...kwddddddwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
    "................",
};
// Whole XPM palette lines and not bare colours, blue, green, red and purple for turns 0 to 3. Each
// must define 'x', the character the shared rows use for the heading.
const char* const kEntryColours[] = {"x c #2050B0", "x c #30A040", "x c #C03020", "x c #7040A0"};
// Counted from the array, 4 at present: another colour brings its own cache slot, picture and icon
// without a change elsewhere in these functions.
constexpr int kEntries = sizeof(kEntryColours) / sizeof(kEntryColours[0]);

// The XPM of entry picture `turn`: header, palette, rows.
const char* const* EntryPicture(int turn) {
  // One list of strings per turn, static because the returned pointer leads into it and must
  // outlive the call. The turn indexes both this array and the colours, so it has to lie between 0
  // and kEntries - 1.
  static std::vector<const char*> xpm[kEntries];
  std::vector<const char*>& x = xpm[turn];
  // Filled at the first call for a turn and left alone afterwards; filling it again could move the
  // storage and leave pointers handed out earlier dangling.
  if (x.empty()) {
    // The 5 in the first string counts the four shared colours and the one of the turn.
    x = {"16 16 5 1", ". c None", "d c #808080", "k c #000000", "w c #FFFFFF", kEntryColours[turn]};
    // The sixteen rows bring the list to 1 + 5 + 16 = 22 strings. Only pointers to the literals
    // are stored, so the four pictures share the row text.
    x.insert(x.end(), std::begin(kEntryRows), std::end(kEntryRows));
  }
  // The array has no end mark; its length follows from the sizes in the first string.
  return x.data();
}

// In the order of the tree's image list: a price list, a group of them, a
// price list whose file is missing, the price lists' root, the root of the
// sentences and of the subtotals, the atypical item; then the four entries
// taken in turn.
const char* const* const kTree[] = {kTree0, kTree1, kTree2, kTree3, kTree4, kTree5};

}  // namespace

// The tree's pictures get consecutive numbers from IDI_TREE_FIRST, so the position in kTree is the
// image number. A picture inserted in the middle shifts the ones behind it, and code that picks
// images by number has to follow.
void RegisterZavoImages() {
  AfxRegisterBitmap(IDR_ZAVO, kToolBar);
  // 6 with the present table, and thereby also the offset of the first entry picture.
  const UINT fixed = sizeof(kTree) / sizeof(kTree[0]);
  for (UINT i = 0; i < fixed; ++i) AfxRegisterIcon(IDI_TREE_FIRST + i, kTree[i]);
  // Turn 0 becomes IDI_TREE_FIRST + 6 and turn 3 IDI_TREE_FIRST + 9, directly behind the fixed
  // pictures.
  for (int turn = 0; turn < kEntries; ++turn) AfxRegisterIcon(IDI_TREE_FIRST + fixed + turn, EntryPicture(turn));
}

}  // namespace zavo
