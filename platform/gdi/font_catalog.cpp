/*
 * Turns a font description into a loaded face in two steps. MapLogFont and StockFontRequest reduce
 * a LOGFONTA or a stock index to a FontRequest, and LoadFontFace turns that request into a shared
 * FontFace, asking fontconfig for the file and FontFace::Open to load it. Loaded faces and the
 * flags for failures already reported live in one process-wide Catalog, which is used without a
 * lock. MissingFontFamilies takes the same search path but leaves the Catalog alone.
 */
#include "platform/gdi/font_catalog.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/font_face.h"

namespace platform {

namespace {

// The stock fonts' faces and sizes; the system font's cell is padded to the height that the
// program's layouts (button bar, line steps) are drawn for.
constexpr FontRequest kSystemFont{FontFamily::SansBold, 11, 16, false};
// The zero cell height leaves the face's own ascent plus descent unpadded; 13 is the em height.
constexpr FontRequest kFixedFont{FontFamily::Mono, 13, 0, false};
constexpr FontRequest kGuiFont{FontFamily::Sans, 11, 0, false};
// The em height of a description that gives none.
constexpr int kDefaultPixelSize = 11;

// Faces that name a fixed-pitch font; they map to the monospaced family.
constexpr const char* kFixedFaces[] = {"DejaVu Sans Mono", "Courier", "Courier New", "Fixedsys",
                                       "Terminal", "Lucida Console"};

// What a search yields: the file, the number of the face within it (a collection holds several)
// and the family name that FontFace keeps.
struct FaceFile {
  std::string path;
  int index = 0;
  std::string family;
};

const char* FamilyName(FontFamily family) {
  return family == FontFamily::Mono ? "DejaVu Sans Mono" : "DejaVu Sans";
}

// Asks fontconfig for the family by its exact name, upright and of normal width, and accepts
// the answer only when it is that family at the wanted weight: anything else would stand in.
bool FindFaceFile(FontFamily family, FaceFile* out) {
  // fontconfig keeps its configuration until told to let go; leave nothing behind at exit.
  static const bool initialised = FcInit() && std::atexit(FcFini) == 0;
  // The result of the first attempt is kept, so a failed start makes every later search fail as
  // well.
  if (!initialised) return false;
  const char* name = FamilyName(family);
  bool bold = family == FontFamily::SansBold;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  // Both substitutions must come before FcFontMatch. They can add fallback families to the
  // pattern, so a match may come back for another font, and its properties are checked below.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* foundFamily = nullptr;
  FcChar8* file = nullptr;
  int weight = 0, slant = 0, width = FC_WIDTH_NORMAL, index = 0;
  // A regular request accepts weights from book up to, but not including, demibold; a bold one
  // accepts bold and heavier. Family, file and weight must be present, while a missing slant or
  // width passes as normal.
  bool ok = FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(foundFamily), name) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
            (bold ? weight >= FC_WEIGHT_BOLD : weight < FC_WEIGHT_DEMIBOLD && weight >= FC_WEIGHT_BOOK) &&
            (FcPatternGetInteger(match, FC_SLANT, 0, &slant) != FcResultMatch || slant == FC_SLANT_ROMAN) &&
            (FcPatternGetInteger(match, FC_WIDTH, 0, &width) != FcResultMatch || width == FC_WIDTH_NORMAL);
  if (ok) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // The strings read from the match belong to it, so the path is copied before the pattern is
    // destroyed.
    out->path = reinterpret_cast<const char*>(file);
    out->index = index;
    out->family = name;
  }
  FcPatternDestroy(match);
  return ok;
}

// Faces are found by a linear search over whole requests, so one family at two sizes takes two
// entries. The flags are indexed by the numeric value of FontFamily and need one slot for each
// enumerator.
struct Catalog {
  std::vector<std::pair<FontRequest, std::shared_ptr<const FontFace>>> faces;
  bool reported[3] = {false, false, false};
};

Catalog& TheCatalog() {
  static Catalog catalog;
  return catalog;
}

bool NameIs(const char* face, const char* name) { return strcasecmp(face, name) == 0; }

}  // namespace

FontRequest MapLogFont(const LOGFONTA& logFont) {
  // The name field may fill all its bytes without a terminator, so it is copied whole and cut at
  // the last byte before any string comparison.
  char face[LF_FACESIZE];
  std::memcpy(face, logFont.lfFaceName, LF_FACESIZE);
  face[LF_FACESIZE - 1] = '\0';
  if (NameIs(face, "System")) return kSystemFont;  // one size only, as the system font has

  bool fixed = false;
  for (const char* name : kFixedFaces) fixed = fixed || NameIs(face, name);
  // Pitch and family bits count only when no face is named. A named face outside the list becomes
  // sans even if it asks for fixed pitch.
  if (face[0] == '\0') {
    fixed = (logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH ||
            (logFont.lfPitchAndFamily & 0xF0) == FF_MODERN;
  }
  FontRequest request;
  // The monospaced family has no bold variant here, so weight is ignored for it.
  request.family = fixed ? FontFamily::Mono
                         : (logFont.lfWeight >= FW_BOLD ? FontFamily::SansBold : FontFamily::Sans);
  // A height of -13 gives an em of 13 pixels. A height of 16 gives pixelSize 16 with sizeIsCell
  // set, and FontFace::Open later works out the em from the face's proportions.
  if (logFont.lfHeight < 0) {
    request.pixelSize = -logFont.lfHeight;
  } else if (logFont.lfHeight > 0) {
    request.pixelSize = logFont.lfHeight;
    request.sizeIsCell = true;
  } else {
    request.pixelSize = kDefaultPixelSize;
  }
  return request;
}

FontRequest StockFontRequest(int index) {
  switch (index) {
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return kFixedFont;
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: return kGuiFont;
    // SYSTEM_FONT and DEVICE_DEFAULT_FONT end here, and so does an index that is no font at all.
    default: return kSystemFont;
  }
}

// The description maps back to the same request: passing the result to MapLogFont gives the stock
// request again, so a program that copies a stock font's description gets the same face. The names
// and signs of the heights must keep this true.
LOGFONTA StockLogFont(int index) {
  LOGFONTA logFont{};
  const char* face = "System";
  switch (StockFontRequest(index).family) {
    case FontFamily::SansBold:
      logFont.lfHeight = kSystemFont.cellHeight;
      logFont.lfWeight = FW_BOLD;
      logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      break;
    case FontFamily::Mono:
      logFont.lfHeight = -kFixedFont.pixelSize;
      logFont.lfWeight = FW_NORMAL;
      logFont.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      face = "DejaVu Sans Mono";
      break;
    case FontFamily::Sans:
      logFont.lfHeight = -kGuiFont.pixelSize;
      logFont.lfWeight = FW_NORMAL;
      logFont.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      face = "MS Sans Serif";
      break;
  }
  logFont.lfCharSet = ANSI_CHARSET;
  std::snprintf(logFont.lfFaceName, LF_FACESIZE, "%s", face);
  return logFont;
}

// The catalog holds a reference to each face it has loaded, so a face outlives the font objects
// that use it. All four request fields must agree for a hit.
std::shared_ptr<const FontFace> LoadFontFace(const FontRequest& request) {
  Catalog& catalog = TheCatalog();
  for (const auto& [known, face] : catalog.faces) {
    if (known == request) return face;
  }
  FaceFile file;
  std::shared_ptr<const FontFace> face;
  if (FindFaceFile(request.family, &file)) face = FontFace::Open(file.path, file.index, file.family, request);
  if (!face) {
    bool& reported = catalog.reported[static_cast<int>(request.family)];
    if (!reported) {
      std::fprintf(stderr, "sizorama: font \"%s\"%s not found (fontconfig); its text is not drawn\n",
                   FamilyName(request.family), request.family == FontFamily::SansBold ? " Bold" : "");
      reported = true;
    }
    return nullptr;  // not cached: a later call may find it
  }
  catalog.faces.emplace_back(request, face);
  return face;
}

std::string MissingFontFamilies() {
  std::string missing;
  // One request for each family is enough, as the file search ignores size. Each face opened here
  // is released at once. With both sans faces absent the result is "DejaVu Sans, DejaVu Sans
  // Bold".
  for (FontRequest request : {kGuiFont, kSystemFont, kFixedFont}) {
    FaceFile file;
    bool usable = FindFaceFile(request.family, &file) &&
                  FontFace::Open(file.path, file.index, file.family, request) != nullptr;
    if (usable) continue;
    if (!missing.empty()) missing += ", ";
    missing += FamilyName(request.family);
    if (request.family == FontFamily::SansBold) missing += " Bold";
  }
  return missing;
}

}  // namespace platform
