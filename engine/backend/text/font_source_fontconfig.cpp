/*
 * Finds fonts through fontconfig, either as the best match among the installed ones or among the
 * faces inside one given file. Both searches go by the name from FontFamily and ask for
 * emboldening when bold is wanted but the chosen face is not bold. Patterns are destroyed by the
 * function that obtained them, and strings read from a pattern belong to it, so they are copied
 * before it goes.
 */
#include "engine/backend/text/font_source.h"

#include <fontconfig/fontconfig.h>

namespace engine::backend {

namespace {

const FcChar8* Bytes(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// A font can carry several family names, for instance in different languages, so each is compared,
// ignoring case.
bool HasFamily(FcPattern* pattern, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, Bytes(family)) == 0) return true;
  }
  return false;
}

// Demibold and heavier count as bold; a pattern without a readable weight keeps the regular
// default.
bool IsBold(FcPattern* pattern) {
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight);
  return weight >= FC_WEIGHT_DEMIBOLD;
}

}  // namespace

std::optional<FontSource> FindSystemFont(FontFace face, bool bold, std::string* error) {
  const char* family = FontFamily(face);
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, Bytes(family));
  FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  // Both substitutions have to come before FcFontMatch, which expects a pattern already filled in
  // by the configuration and the defaults.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);

  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    if (match) FcPatternDestroy(match);
    if (error) *error = std::string("fontconfig knows no font at all for ") + family;
    return std::nullopt;
  }
  FontSource source;
  source.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match, FC_INDEX, 0, &source.index);
  source.synthetic_bold = bold && !IsBold(match);
  if (!HasFamily(match, family)) {
    source.note = std::string(family) + " is not installed (Debian: fonts-noto-cjk); texts are drawn with " +
                  source.file + " instead";
  }
  FcPatternDestroy(match);
  return source;
}

std::optional<FontSource> FindFaceInFile(const std::string& file, FontFace face, bool bold, std::string* error) {
  int count = 0;
  // Besides describing face 0, this query reports how many faces the file holds, which bounds the
  // loop below.
  FcPattern* first = FcFreeTypeQuery(Bytes(file.c_str()), 0, nullptr, &count);
  if (!first) {
    if (error) *error = "cannot read the font file " + file;
    return std::nullopt;
  }
  FontSource source;
  source.file = file;
  source.synthetic_bold = bold && !IsBold(first);
  FcPatternDestroy(first);

  // A collection holds several families and weights: take the family's face, bold when asked.
  const char* family = FontFamily(face);
  bool found = false;
  for (int id = 0; id < count; ++id) {
    FcPattern* pattern = FcFreeTypeQuery(Bytes(file.c_str()), static_cast<unsigned>(id), nullptr, nullptr);
    if (!pattern) continue;
    const bool ours = HasFamily(pattern, family);
    const bool right_weight = IsBold(pattern) == bold;
    // The family's first face is taken in any weight, and a later one replaces it only with the
    // right weight. With bold wanted, a regular face 0 is chosen with emboldening, then a bold
    // face 1 takes over and clears that flag. If no face matches, index 0 stands.
    if (ours && (!found || right_weight)) {
      found = true;
      source.index = id;
      source.synthetic_bold = bold && !IsBold(pattern);
    }
    FcPatternDestroy(pattern);
    if (ours && right_weight) break;
  }
  return source;
}

}  // namespace engine::backend
