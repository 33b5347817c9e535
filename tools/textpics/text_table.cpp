/*
 * Turns the YAML text table into TextPicture records and derives from each record and a language
 * the output path and the drawing style. The Languages() rows drive it all: they supply the YAML
 * keys, the check for missing texts, the folders and the faces. Reading carries on after a bad
 * entry, so one run reports the problems of the whole table.
 */
#include "tools/textpics/text_table.h"

#include "engine/data/load_context.h"
#include "tools/support/yaml_file.h"

namespace tools {

namespace {

// Picture names become file names and resource paths.
bool IsPictureName(const std::string& name) {
  // With no dot or slash allowed, a name such as "../a" is refused and cannot lead out of its
  // folder.
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::string LanguageList() {
  std::string list;
  for (size_t i = 0; i < Languages().size(); ++i) {
    // Gives "ja, en, zh-Hans, zh-Hant and ko": nothing before the first code, " and " before the
    // last.
    list += i == 0 ? "" : i + 1 == Languages().size() ? " and " : ", ";
    list += Languages()[i].code;
  }
  return list;
}

}  // namespace

// The row order is also the order in which pictures are drawn and listed. The member pointer lets
// a loop reach the right text of any picture without a switch on the language.
const std::vector<Language>& Languages() {
  static const std::vector<Language> languages = {
      {"ja", "ja", engine::FontFace::Japanese, &TextPicture::ja},
      {"en", "en", engine::FontFace::Japanese, &TextPicture::en},
      {"zh-Hans", "ch_kan", engine::FontFace::SimplifiedChinese, &TextPicture::zh_hans},
      {"zh-Hant", "ch_han", engine::FontFace::TraditionalChinese, &TextPicture::zh_hant},
      {"ko", "ko", engine::FontFace::Korean, &TextPicture::ko},
  };
  return languages;
}

const engine::RecordType& TextPicture::StaticRecord() {
  static const engine::RecordType& type = engine::MakeRecordType<TextPicture>("text picture", [](auto& r) {
    // Each language code becomes a key of the entry, so a new row here needs no further
    // registration.
    for (const Language& language : Languages()) r.Field(language.code, language.text);
    r.Field("size", &TextPicture::size);
    r.Field("color", &TextPicture::color);
    // The numbers must match the order of the PictureFolder enumerators: 0 is Textures, 1 is
    // Icons.
    r.template Enum<PictureFolder>({{"Textures", 0}, {"Textures/icon", 1}});
    r.Field("folder", &TextPicture::folder);
    r.Field("width", &TextPicture::width);
    r.Field("min_size", &TextPicture::min_size);
    r.Field("height", &TextPicture::height);
    r.Field("bold", &TextPicture::bold);
    // Text labels register the same names; the table must not depend on them being linked.
    if (!engine::EnumNames::Find<engine::TextAlign>()) {
      r.template Enum<engine::TextAlign>({{"Left", 0}, {"Center", 1}, {"Right", 2}});
    }
    r.Field("align", &TextPicture::align);
  });
  return type;
}

std::vector<TextPicture> ReadTextTable(const std::string& file, engine::DataErrors& errors) {
  std::optional<YAML::Node> root = ReadYamlFile(file, errors);
  // An unreadable file has already left its error in the list, while an empty one parses to null
  // and gives no pictures and no error.
  if (!root || root->IsNull()) return {};
  engine::LoadContext ctx(file, nullptr, &errors);
  if (!root->IsMap()) {
    ctx.Error(*root, "a text table maps picture names to their texts");
    return {};
  }
  std::vector<TextPicture> pictures;
  for (auto entry : *root) {
    const std::string name = entry.first.Scalar();
    // Keeps the picture's name in the field path while its entry is read, so that errors tell
    // which picture they belong to.
    engine::LoadContext::FieldScope scope(ctx, name);
    if (!IsPictureName(name)) {
      ctx.Error(entry.first, "a picture name is letters, digits, '_' and '-' (it becomes a file name)");
      continue;
    }
    TextPicture picture;
    picture.name = name;
    engine::FieldTraits<TextPicture>::Load(entry.second, picture, ctx);
    // An entry that is not a map holds no texts at all, and a missing-text error for each language
    // would only add noise.
    if (!entry.second.IsMap()) continue;
    for (const Language& language : Languages()) {
      // Texts start out empty, so an absent key and an empty string are both caught here.
      if (!(picture.*language.text).empty()) continue;
      ctx.Error(entry.second.Mark(), ctx.field_path() + "." + language.code,
                std::string("the ") + language.code + " text is missing (every picture has " + LanguageList() + ")");
    }
    pictures.push_back(std::move(picture));
  }
  return pictures;
}

std::filesystem::path PicturePath(const TextPicture& picture, const Language& language) {
  // For zh-Hans, an icon named btn_ok goes to Language/ch_kan/Textures/icon/btn_ok.png: the folder
  // comes from the row's folder, not its code.
  std::filesystem::path folder = std::filesystem::path("Language") / language.folder / "Textures";
  if (picture.folder == PictureFolder::Icons) folder /= "icon";
  return folder / (picture.name + ".png");
}

// Only the face depends on the language; size, box, colour and alignment are shared by all
// versions of a picture.
engine::TextStyle PictureStyle(const TextPicture& picture, const Language& language) {
  engine::TextStyle style;
  style.face = language.face;
  style.pixel_size = picture.size.value;
  style.color = picture.color;
  style.align = picture.align;
  style.wrap_width = picture.width.value;
  style.bold = picture.bold;
  style.min_pixel_size = picture.min_size.value;
  style.box_height = picture.height.value;
  return style;
}

}  // namespace tools
