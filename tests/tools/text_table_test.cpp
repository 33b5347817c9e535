/*
 * Checks the way from the YAML table of texts to the picture files made from it. The first tests
 * read tables, the shipped one and small ones written to a temporary folder, and compare the
 * fields, styles and errors that come back. The later ones build a TextPicture by hand to check
 * its paths, then draw it, save the list of files and remove the stale ones. Both halves rely on
 * the order of Languages(), which the path test spells out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/image_codec.h"
#include "engine/data/yaml_data.h"
#include "tests/support/temp_folder.h"
#include "tools/textpics/picture_writer.h"
#include "tools/textpics/text_table.h"

using tools::Languages;
using tools::PictureFolder;
using tools::TextPicture;

namespace {

const char* kGoodEntry =
    "ja: はい\n"
    "  en: Yes\n"
    "  zh-Hans: 是\n"
    "  zh-Hant: 是\n"
    "  ko: 네\n";

TEST(TextTable, TheShippedTableHasEveryTextOfItsPictures) {
  engine::DataErrors errors;
  auto pictures = tools::ReadTextTable(std::string(WL_SOURCE_DIR) + "/assets/Text/texts.yaml", errors);
  EXPECT_TRUE(errors.empty()) << engine::JoinErrors("errors:", errors);
  auto find = [&](const std::string& name) {
    return std::find_if(pictures.begin(), pictures.end(), [&](const TextPicture& p) { return p.name == name; });
  };
  auto hello = find("txt_demo_hello");
  auto ok = find("btn_demo_ok");
  // These stop the test before a missing entry's end iterator is dereferenced below.
  ASSERT_NE(hello, pictures.end());
  ASSERT_NE(ok, pictures.end());
  EXPECT_EQ(hello->en, "Hello, kitty!");
  EXPECT_EQ(hello->folder, PictureFolder::Textures);
  EXPECT_EQ(ok->folder, PictureFolder::Icons);
  EXPECT_GE(hello->size.value, 36);
}

TEST(TextTable, ReadsStylesAndKeepsTheDefaults) {
  testing_support::TempFolder folder;
  const std::string file = folder.Write("texts.yaml", std::string("plain:\n  ") + kGoodEntry +
                                                          "styled:\n  " + kGoodEntry +
                                                          "  size: 72\n  color: \"#102030\"\n  folder: Textures/icon\n"
                                                          "  width: 400\n  bold: true\n  align: Left\n");
  engine::DataErrors errors;
  auto pictures = tools::ReadTextTable(file, errors);
  ASSERT_TRUE(errors.empty()) << engine::JoinErrors("errors:", errors);
  ASSERT_EQ(pictures.size(), 2u);
  const TextPicture& plain = pictures[0];
  EXPECT_EQ(plain.name, "plain");
  EXPECT_EQ(plain.size.value, 48);
  EXPECT_EQ(plain.folder, PictureFolder::Textures);
  EXPECT_EQ(plain.ko, "네");

  // Index 3 is the fourth language, whose folder is ch_han in the path test, so the style must
  // pick the Traditional Chinese face.
  const engine::TextStyle style = tools::PictureStyle(pictures[1], Languages()[3]);
  EXPECT_EQ(style.face, engine::FontFace::TraditionalChinese);
  EXPECT_EQ(style.pixel_size, 72);
  EXPECT_EQ(style.wrap_width, 400);
  EXPECT_TRUE(style.bold);
  EXPECT_EQ(style.align, engine::TextAlign::Left);
  // The blue part of #102030 is 0x30, that is 48 / 255 or about 0.188; the tolerance allows for
  // float rounding.
  EXPECT_NEAR(style.color.b, 0x30 / 255.0f, 1e-6);
}

// Each table holds one mistake and must give exactly one error, so a problem that sets off
// follow-up errors fails too. The message is matched by a part of it, while file, line and field
// must be equal.
TEST(TextTable, ReportsEachProblemWithFileLineAndField) {
  struct Case {
    std::string table;
    int line;
    std::string field;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"hello:\n  ja: やあ\n  en: Hi\n  zh-Hans: 嗨\n  zh-Hant: 嗨\n", 2, "hello.ko", "ko text is missing"},
      {std::string("hello:\n  ") + kGoodEntry + "  colour: \"#ffffff\"\n", 7, "hello", "did you mean 'color'?"},
      {std::string("hello:\n  ") + kGoodEntry + "  size: 2\n", 7, "hello.size", "from 8 to 512"},
      {std::string("hello:\n  ") + kGoodEntry + "  folder: Icons\n", 7, "hello.folder", "unknown enumeration value 'Icons'"},
      {std::string("hello:\n  ") + kGoodEntry + "  color: \"#12\"\n", 7, "hello.color", "#rrggbb"},
      {std::string("a/b:\n  ") + kGoodEntry, 1, "a/b", "becomes a file name"},
      {std::string("hello:\n  ") + kGoodEntry + "hello:\n  " + kGoodEntry, 7, "", "the key 'hello' is written twice"},
      {"hello: [ja, en\n", 2, "", "bad YAML"},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const std::string file = folder.Write("texts.yaml", c.table);
    engine::DataErrors errors;
    tools::ReadTextTable(file, errors);
    // This has to stop the test, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << engine::JoinErrors("errors:", errors);
    EXPECT_EQ(errors[0].file, file);
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_EQ(errors[0].field, c.field);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
  }
}

TEST(TextTable, PicturesGoToTheFolderOfTheirLanguage) {
  TextPicture picture;
  picture.name = "btn_home";
  std::vector<std::string> plain, icons;
  for (const auto& language : Languages()) {
    picture.folder = PictureFolder::Textures;
    // generic_string gives forward slashes on every platform, so the expected paths can be written
    // once.
    plain.push_back(tools::PicturePath(picture, language).generic_string());
    picture.folder = PictureFolder::Icons;
    icons.push_back(tools::PicturePath(picture, language).generic_string());
  }
  EXPECT_EQ(plain, std::vector<std::string>({"Language/ja/Textures/btn_home.png", "Language/en/Textures/btn_home.png",
                                             "Language/ch_kan/Textures/btn_home.png",
                                             "Language/ch_han/Textures/btn_home.png",
                                             "Language/ko/Textures/btn_home.png"}));
  EXPECT_EQ(icons[2], "Language/ch_kan/Textures/icon/btn_home.png");
}

TEST(TextTable, DrawsEveryLanguageAndRemovesPicturesTakenOutOfTheTable) {
  testing_support::TempFolder folder;
  TextPicture picture;
  picture.name = "txt_yes";
  // `language.text` is a pointer to a TextPicture member, so the loop fills the text of each
  // language without naming the fields.
  for (const auto& language : Languages()) picture.*language.text = "はい Yes";
  engine::Log log;
  log.set_echo(false);
  auto fonts = engine::backend::FontRasterizer::Create("", log);
  std::string error;
  auto written = tools::DrawTextPictures({picture}, folder.path(), *fonts, &error);
  ASSERT_TRUE(written) << error;
  ASSERT_EQ(written->size(), Languages().size());
  for (const auto& file : *written) {
    auto image = engine::backend::DecodeImageFile((folder.path() / file).string(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_FALSE(image->empty());
  }

  const std::filesystem::path list = folder.path() / "Language" / "text_pictures.list";
  ASSERT_TRUE(tools::WriteFileList(list, *written, &error)) << error;
  // The list must come back in the same order with the same paths, as the next run's clean-up
  // depends on comparing it with the new one.
  ASSERT_EQ(tools::ReadFileList(list), *written);
  const std::filesystem::path stranger = folder.Write("Language/ja/Textures/made_by_hand.png", "");
  // Dropping the first path imitates a table that lost a picture. The old list names it and the
  // new one does not, so it must go, while the second path is in both and must stay.
  const std::vector<std::filesystem::path> still_listed(written->begin() + 1, written->end());
  tools::RemoveStaleFiles(folder.path(), *written, still_listed);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / written->front()));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / (*written)[1]));
  // The hand-made file lies in the same kind of folder but is in neither list, so the clean-up has
  // to leave it alone.
  EXPECT_TRUE(std::filesystem::exists(stranger));
}

}  // namespace
