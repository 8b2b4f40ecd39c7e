/*
 * Draws the system's icons from character maps held in the code and finds them by integer id. The
 * first lookup that reaches SystemIcons turns each map into 32-bit pixels, one character per
 * pixel, and later lookups reuse them. The pixels and the IconImage records that describe them
 * live in one static array, so the pointers FindSystemIcon hands out stay valid between calls.
 * LoadIconA uses this path when it is called with a null instance.
 */
#include "platform/resources/system_icons.h"

#include <array>
#include <cassert>
#include <cstring>

namespace platform {
namespace {

// Serves as the number of rows, the row length and the pixel stride alike, so each icon has 32 *
// 32 = 1024 pixels. Changing it means redrawing all the maps.
constexpr int kSide = 32;
using PixelMap = std::array<const char*, kSide>;

// The colours of the maps: the standard 16-colour palette as 0xAARRGGBB; '.' is transparent.
uint32_t ColourOf(char c) {
  // The top byte is alpha, so the named colours are fully opaque: 'N' gives alpha FF, red 00,
  // green 00, blue 80. The letters are case-sensitive.
  switch (c) {
    // Differs from a transparent pixel in the alpha byte alone, so code that reads these pixels
    // must not take zero colour bytes to mean background.
    case 'K': return 0xFF000000;  // black
    case 'M': return 0xFF800000;  // maroon
    case 'N': return 0xFF000080;  // navy
    case 'S': return 0xFFC0C0C0;  // silver
    case 'G': return 0xFF808080;  // grey
    case 'R': return 0xFFFF0000;  // red
    case 'Y': return 0xFFFFFF00;  // yellow
    case 'B': return 0xFF0000FF;  // blue
    case 'W': return 0xFFFFFFFF;  // white
    // Takes '.' and also any character without a case above, so a mistyped letter in a map becomes
    // a hole in the picture and raises no error.
    default: return 0x00000000;
  }
}

// Application: a window with its caption bar.
constexpr PixelMap kApplication = {
    "................................",
    "................................",
    "................................",
    "................................",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKK...",
    "..KNNNNNNNNNNNNNNNNNNNNNNNNNKG..",
    "..KNSSSNNNNNNNNNNNNNNNNNSSSNKG..",
    "..KNSSSNNNNNNNNNNNNNNNNNSSSNKG..",
    "..KNNNNNNNNNNNNNNNNNNNNNNNNNKG..",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKG..",
    "...GGGGGGGGGGGGGGGGGGGGGGGGGGG..",
    "................................",
    "................................",
    "................................",
    "................................",
};

// Hand (error): a red disc with a white cross.
constexpr PixelMap kHand = {
    "................................",
    "................................",
    "................................",
    "...........MMMMMMMMMM...........",
    ".........MMRRRRRRRRRRMM.........",
    "........MRRRRRRRRRRRRRRM........",
    "......MMRRRRRRRRRRRRRRRRMM......",
    "......MRRRRRRRRRRRRRRRRRRMG.....",
    ".....MRRRRRRRRRRRRRRRRRRRRM.....",
    "....MRRRRWWRRRRRRRRRRWWWRRRM....",
    "....MRRRRWWWRRRRRRRRWWWRRRRMG...",
    "...MRRRRRRWWWRRRRRRWWWRRRRRRM...",
    "...MRRRRRRRWWWRRRRWWWRRRRRRRMG..",
    "...MRRRRRRRRWWWRRWWWRRRRRRRRMG..",
    "...MRRRRRRRRRWWWWWWRRRRRRRRRMG..",
    "...MRRRRRRRRRRWWWWRRRRRRRRRRMG..",
    "...MRRRRRRRRRRWWWWRRRRRRRRRRMG..",
    "...MRRRRRRRRRWWWWWWRRRRRRRRRMG..",
    "...MRRRRRRRRWWWRRWWWRRRRRRRRMG..",
    "...MRRRRRRRWWWRRRRWWWRRRRRRRMG..",
    "...MRRRRRRWWWRRRRRRWWWRRRRRRMG..",
    "....MRRRRWWWRRRRRRRRWWWRRRRMGG..",
    "....MRRRRWWRRRRRRRRRRWWWRRRMG...",
    ".....MRRRWRRRRRRRRRRRRWWRRMGG...",
    "......MRRRRRRRRRRRRRRRRRRMGG....",
    "......MMRRRRRRRRRRRRRRRRMMG.....",
    ".......GMRRRRRRRRRRRRRRMGGG.....",
    ".........MMRRRRRRRRRRMMGG.......",
    "..........GMMMMMMMMMMGGG........",
    "............GGGGGGGGGG..........",
    "................................",
    "................................",
};

// Question: a speech balloon with a blue question mark.
constexpr PixelMap kQuestion = {
    "................................",
    "................................",
    "............KKKKKKKK............",
    ".........KKKWWWWWWWWKKK.........",
    ".......KKWWWWWWWWWWWWWWKK.......",
    "......KWWWWWWWWWWWWWWWWWWK......",
    ".....KWWWWWWWWWWWWWWWWWWWWK.....",
    "....KWWWWWWWWBBBBBBWWWWWWWWK....",
    "...KWWWWWWWWBBBBBBBBWWWWWWWWK...",
    "...KWWWWWWWBBBWWWWBBBWWWWWWWKG..",
    "..KWWWWWWWWBBBWWWWBBBWWWWWWWWK..",
    "..KWWWWWWWWWWWWWWWBBBWWWWWWWWKG.",
    "..KWWWWWWWWWWWWWWBBBWWWWWWWWWKG.",
    "..KWWWWWWWWWWWWWBBBWWWWWWWWWWKG.",
    "..KWWWWWWWWWWWWBBBWWWWWWWWWWWKG.",
    "..KWWWWWWWWWWWWBBBWWWWWWWWWWWKG.",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKGG.",
    "...KWWWWWWWWWWWBBBWWWWWWWWWWKG..",
    "....KWWWWWWWWWWBBBWWWWWWWWWKGG..",
    ".....KWWWWWWWWWWWWWWWWWWWWKGG...",
    "......KWWWWWWWWWWWWWWWWWWKGG....",
    ".......KKWWWWWWWWWWWWWWKKGG.....",
    "........KWWKKKKKKKKKKKKGGG......",
    "........KWWKGGGGGGGGGGGG........",
    ".......KWWKG....................",
    ".......KWKG.....................",
    "......KWKG......................",
    "......KKG.......................",
    "................................",
    "................................",
    "................................",
    "................................",
};

// Exclamation (warning): a yellow triangle with a black exclamation mark.
constexpr PixelMap kExclamation = {
    "................................",
    "................................",
    "...............K................",
    "..............KYKG..............",
    "..............KYKG..............",
    ".............KYYYKG.............",
    ".............KYYYKG.............",
    "............KYYYYYKG............",
    "............KYYYYYKG............",
    "...........KYYYYYYYKG...........",
    "...........KYYYYYYYKG...........",
    "..........KYYYYYYYYYKG..........",
    ".........KYYYYYYYYYYYKG.........",
    ".........KYYYYKKKYYYYKG.........",
    "........KYYYYKKKKKYYYYKG........",
    "........KYYYYKKKKKYYYYKG........",
    ".......KYYYYYYKKKYYYYYYKG.......",
    ".......KYYYYYYKKKYYYYYYKG.......",
    "......KYYYYYYYKKKYYYYYYYKG......",
    "......KYYYYYYYYKYYYYYYYYKG......",
    ".....KYYYYYYYYYKYYYYYYYYYKG.....",
    ".....KYYYYYYYYYYYYYYYYYYYKGG....",
    "....KYYYYYYYYYKKKYYYYYYYYYKG....",
    "...KYYYYYYYYYYKKKYYYYYYYYYYKG...",
    "...KYYYYYYYYYYYYYYYYYYYYYYYKG...",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYKG..",
    "..KYYYYYYYYYYYYYYYYYYYYYYYYYKG..",
    ".KYYYYYYYYYYYYYYYYYYYYYYYYYYYKG.",
    ".KKKKKKKKKKKKKKKKKKKKKKKKKKKKKG.",
    "..GGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    "................................",
    "................................",
};

// Asterisk (information): a speech balloon with a blue "i".
constexpr PixelMap kAsterisk = {
    "................................",
    "................................",
    "............KKKKKKKK............",
    ".........KKKWWWWWWWWKKK.........",
    ".......KKWWWWWWWWWWWWWWKK.......",
    "......KWWWWWWWWWWWWWWWWWWK......",
    ".....KWWWWWWWWWWWWWWWWWWWWK.....",
    "....KWWWWWWWWWBBBWWWWWWWWWWK....",
    "...KWWWWWWWWWWBBBWWWWWWWWWWWK...",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "..KWWWWWWWWWWBBBBWWWWWWWWWWWWK..",
    "..KWWWWWWWWWWWBBBWWWWWWWWWWWWKG.",
    "..KWWWWWWWWWWWBBBWWWWWWWWWWWWKG.",
    "..KWWWWWWWWWWWBBBWWWWWWWWWWWWKG.",
    "..KWWWWWWWWWWWBBBWWWWWWWWWWWWKG.",
    "..KWWWWWWWWWWWBBBWWWWWWWWWWWWKG.",
    "...KWWWWWWWWWBBBBBWWWWWWWWWWKGG.",
    "...KWWWWWWWWWWWWWWWWWWWWWWWWKG..",
    "....KWWWWWWWWWWWWWWWWWWWWWWKGG..",
    ".....KWWWWWWWWWWWWWWWWWWWWKGG...",
    "......KWWWWWWWWWWWWWWWWWWKGG....",
    ".......KKWWWWWWWWWWWWWWKKGG.....",
    "........KWWKKKKKKKKKKKKGGG......",
    "........KWWKGGGGGGGGGGGG........",
    ".......KWWKG....................",
    ".......KWKG.....................",
    "......KWKG......................",
    "......KKG.......................",
    "................................",
    "................................",
    "................................",
    "................................",
};
// Ties an id to its map and to the pixels made from it. `image` holds a span over this same
// record's `argb`, so a filled record must stay where it is: the span in a copy would still point
// at the original's pixels.
struct SystemIcon {
  WORD id;
  const PixelMap* map;
  // Owns the pixels, row by row from the top; `image` only refers to them.
  std::array<uint32_t, kSide * kSide> argb;
  IconImage image;
};

// The icons' pixels, made from the maps on first use.
std::array<SystemIcon, 5>& SystemIcons() {
  // The ids and maps are set here, while the empty braces leave the pixels zero and the images
  // without size until the loop below fills them. A new icon needs a map, a row here and a larger
  // array size, which is also written in the return type.
  static std::array<SystemIcon, 5> icons = {{
      {32512, &kApplication, {}, {}},
      {32513, &kHand, {}, {}},
      {32514, &kQuestion, {}, {}},
      {32515, &kExclamation, {}, {}},
      {32516, &kAsterisk, {}, {}},
  }};
  static bool made = false;
  // Filling once means that pixels behind pointers already handed out are not rewritten by later
  // lookups.
  if (!made) {
    // The reference matters: a loop over copies would fill temporaries and leave the static
    // records empty.
    for (SystemIcon& icon : icons) {
      for (int y = 0; y < kSide; ++y) {
        assert(std::strlen((*icon.map)[y]) == kSide);
        // Row y starts at y * 32. In kApplication, row 6, column 4 is 'S', so argb[6 * 32 + 4],
        // which is argb[196], becomes 0xFFC0C0C0.
        for (int x = 0; x < kSide; ++x) icon.argb[y * kSide + x] = ColourOf((*icon.map)[y][x]);
      }
      // The span is made from the array inside the static record, not from a local, so it lives as
      // long as the icon does.
      icon.image = IconImage{kSide, kSide, icon.argb};
    }
    made = true;
  }
  return icons;
}

}  // namespace

const IconImage* FindSystemIcon(LPCSTR name) {
  // Only integer names are accepted. A string is refused even in the "#n" form that
  // ResourceName::Matches understands. Null is tested separately because it would otherwise pass
  // as the integer 0.
  if (name == nullptr || !IS_INTRESOURCE(name)) return nullptr;
  // An integer name carries its value in the low 16 bits of the pointer, so it is converted and
  // never dereferenced.
  auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  for (SystemIcon& icon : SystemIcons()) {
    // The same id gives the same address on every call. SharedIcon in the icon loader keys its
    // handles by that address, so returning a fresh copy here would make a new handle for each
    // load. The loop variable is a reference for the same reason.
    if (icon.id == id) return &icon.image;
  }
  // An unknown id ends here, and LoadIconA reports it as ERROR_RESOURCE_NAME_NOT_FOUND.
  return nullptr;
}

}  // namespace platform
