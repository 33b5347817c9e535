/*
 * Tests how a resource name becomes a file on disk. A name is first brought to a normal form with
 * forward slashes, or refused with a reason. The locator then looks for it with a list of
 * extensions in an ordered list of root folders, and refuses files that links place outside those
 * roots. The tests use real files in a temporary folder, and they check the error text as well as
 * the result.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"
#include "engine/resources/resource_locator.h"
#include "engine/resources/resource_path.h"

namespace fs = std::filesystem;

namespace {

// error_part is read for refused paths alone and must appear somewhere in the message, so accepted
// paths leave it empty.
struct PathCase {
  const char* name;
  std::string input;
  std::optional<std::string> expected;  // nullopt: refused
  const char* error_part;
};

// Backslashes count as separators on whatever platform the test runs, and '..' is refused even
// where it would stay inside, as in a/../b. The NUL case passes a length of 3, because a plain
// literal would end at the zero byte and become just "a".
const PathCase kPaths[] = {
    {"plain", "Items/Key1", "Items/Key1", ""},
    {"deep", "Language/ja/Textures/icon/btn_home", "Language/ja/Textures/icon/btn_home", ""},
    {"backslashes", "Language\\ja\\Textures\\btn_home", "Language/ja/Textures/btn_home", ""},
    {"repeated separators", "a//b\\\\c/\\d", "a/b/c/d", ""},
    {"trailing separator", "a/b/", "a/b", ""},
    {"leading dot", "./a", "a", ""},
    {"inner dots", "a/./b/.", "a/b", ""},
    {"dots inside a name", "..a/b..", "..a/b..", ""},
    {"parent", "..", std::nullopt, "'..'"},
    {"parent inside", "a/../b", std::nullopt, "'..'"},
    {"parent with backslashes", "a\\..\\b", std::nullopt, "'..'"},
    {"parent at the end", "a/..", std::nullopt, "'..'"},
    {"absolute", "/abs", std::nullopt, "absolute"},
    {"network share", "\\\\server\\share", std::nullopt, "absolute"},
    {"drive", "C:\\x", std::nullopt, "drive"},
    {"drive relative", "c:x", std::nullopt, "drive"},
    {"empty", "", std::nullopt, "empty"},
    {"only a dot", ".", std::nullopt, "names no file"},
    {"NUL byte", std::string("a\0b", 3), std::nullopt, "NUL"},
};

TEST(ResourcePathTest, NormalizesOrRefusesWithReason) {
  for (const auto& c : kPaths) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto got = engine::NormalizeResourcePath(c.input, &error);
    EXPECT_EQ(got, c.expected);
    if (!c.expected) {
      EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
    }
  }
}

// Two asset roots in a fresh temporary folder, plus a folder outside both.
class ResourceLocatorTest : public testing::Test {
 protected:
  // The roots must exist before tests write or link into them. The third folder is never given to
  // the locator, so whatever lies in it counts as outside.
  void SetUp() override {
    dir_ = folder_.path();
    first_ = dir_ / "assets";
    second_ = dir_ / "generated";
    outside_ = dir_ / "outside";
    for (const auto& d : {first_, second_, outside_}) fs::create_directories(d);
  }

  static void Write(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before a
    // locator reads it.
    std::ofstream(file) << content;
  }
  // The order matters: first_ is searched before second_.
  engine::ResourceLocator Locator() const { return engine::ResourceLocator({first_, second_}); }

  testing_support::TempFolder folder_;
  fs::path dir_, first_, second_, outside_;
};

// The root is decided before the extension. Sound/door asks for .wav first, yet the .ogg in the
// first root beats the .wav in the second. Sound/bell has both files in one root, so there the
// order of extensions decides and .wav wins.
TEST_F(ResourceLocatorTest, EarlierRootWinsThenEarlierExtension) {
  Write(first_ / "Items/Key1.png", "source");
  Write(second_ / "Items/Key1.png", "generated");
  Write(second_ / "Items/Key2.png", "generated only");
  Write(first_ / "Sound/door.ogg", "ogg in source");
  Write(second_ / "Sound/door.wav", "wav in generated");
  Write(second_ / "Sound/bell.wav", "wav");
  Write(second_ / "Sound/bell.ogg", "ogg");
  auto locator = Locator();
  std::string error;
  EXPECT_EQ(locator.Find("Items/Key1", {".png"}, &error), first_ / "Items/Key1.png");
  EXPECT_EQ(locator.Find("Items\\Key2", {".png"}, &error), second_ / "Items/Key2.png");
  EXPECT_EQ(locator.Find("Sound/door", {".wav", ".ogg"}, &error), first_ / "Sound/door.ogg");
  EXPECT_EQ(locator.Find("Sound/bell", {".wav", ".ogg"}, &error), second_ / "Sound/bell.wav");
  EXPECT_EQ(locator.ReadText("Items/Key1", {".png"}, &error), "source");
}

TEST_F(ResourceLocatorTest, MissingResourceSaysWhatWasLookedForWhere) {
  fs::create_directories(first_ / "Items/Key1.png");  // a folder is not a resource
  auto locator = Locator();
  std::string error;
  // The doubled slash is deliberate: the message below must name the normalized path, Items/Key1,
  // not the text that was passed in.
  EXPECT_EQ(locator.Find("Items//Key1", {".png"}, &error), std::nullopt);
  EXPECT_EQ(error, "resource 'Items/Key1' not found (looked for .png in " + first_.string() + ", " +
                       second_.string() + ")");
  EXPECT_EQ(locator.ReadText("Sound/none", {".wav", ".ogg"}, &error), std::nullopt);
  EXPECT_NE(error.find("looked for .wav or .ogg"), std::string::npos) << error;
  // The refusal comes from the path rules, so the error speaks of '..' rather than of a file not
  // found.
  EXPECT_EQ(locator.Find("../outside/secret", {".txt"}, &error), std::nullopt);
  EXPECT_NE(error.find("'..'"), std::string::npos) << error;
}

TEST_F(ResourceLocatorTest, LinksMayNotLeadOutsideTheRoots) {
  Write(outside_ / "secret.txt", "secret");
  Write(second_ / "Shared/table.txt", "shared");
  // Covers both forms of escape: a linked folder on the way to the file, and a link that is the
  // file itself.
  fs::create_directory_symlink(outside_, first_ / "Escape");
  fs::create_symlink(outside_ / "secret.txt", first_ / "secret.txt");
  fs::create_directory_symlink(second_ / "Shared", first_ / "Shared");
  auto locator = Locator();
  std::string error;
  for (const char* path : {"Escape/secret", "secret"}) {
    SCOPED_TRACE(path);
    // Clears the last message so that it cannot satisfy the check for this path.
    error.clear();
    EXPECT_EQ(locator.Find(path, {".txt"}, &error), std::nullopt);
    EXPECT_NE(error.find("outside the asset folders"), std::string::npos) << error;
    EXPECT_EQ(locator.ReadText(path, {".txt"}, &error), std::nullopt);
  }
  // A link to another root stays inside.
  EXPECT_EQ(locator.ReadText("Shared/table", {".txt"}, &error), "shared") << error;
}

}  // namespace
