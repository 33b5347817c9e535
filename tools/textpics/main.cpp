// Draws the text pictures of every language from the text table:
//   textpics TABLE OUTPUT_DIR [--font FILE]
// writes OUTPUT_DIR/Language/<language folder>/Textures[/icon]/<name>.png and the list of
// what it wrote, OUTPUT_DIR/Language/text_pictures.list, with each picture's size against
// its box in OUTPUT_DIR/Language/text_pictures.fit.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/support/yaml_file.h"
#include "tools/textpics/fit_manifest.h"
#include "tools/textpics/picture_writer.h"
#include "tools/textpics/text_table.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "textpics: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string font;
  if (args.size() == 4 && args[2] == "--font") {
    font = args[3];
    args.resize(2);
  }
  if (args.size() != 2) return Fail("usage: textpics TABLE OUTPUT_DIR [--font FILE]");
  const std::string table = args[0];
  const std::filesystem::path root = args[1];

  engine::DataErrors errors;
  std::vector<tools::TextPicture> pictures = tools::ReadTextTable(table, errors);
  if (!errors.empty()) {
    tools::PrintErrors(errors);
    return Fail(table + " has " + std::to_string(errors.size()) + " error(s)");
  }

  engine::Log log;
  auto fonts = engine::backend::FontRasterizer::Create(font, log);
  std::string error;
  auto written = tools::DrawTextPictures(pictures, root, *fonts, &error);
  if (!written) return Fail(error);
  // Pictures in a stand-in font would ship the wrong glyphs in silence.
  if (log.warning_count() > 0) return Fail("the pictures need Noto Sans CJK (see the warnings above)");

  const std::filesystem::path list = root / "Language" / "text_pictures.list";
  tools::RemoveStaleFiles(root, tools::ReadFileList(list), *written);
  if (!tools::WriteFileList(list, *written, &error)) return Fail(error);
  if (!tools::WriteFitManifest(root / "Language" / "text_pictures.fit", pictures, *fonts, &error)) return Fail(error);
  return 0;
}
