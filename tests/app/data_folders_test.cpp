/*
 * Checks where the program looks for its data. Each test lays out real folders on disk, then asks
 * for the data folders with an option value, a program folder and a build tree, and compares the
 * answer or the error text. The order kept is: the option first, then the place beside an
 * installed program, then the build tree for a program run from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/data_folders.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A build tree and an installed copy side by side:
//   build/           the program as built, with build/generated
//   src/assets
//   prefix/bin       the program installed, with prefix/share/whiskerlock
//   elsewhere/       a copy of the program with no data beside it
struct Trees {
  testing_support::TempFolder root;
  app::BuildTree build;
  Trees() {
    for (const char* folder :
         {"build/generated", "src/assets", "prefix/bin", "prefix/share/whiskerlock", "elsewhere", "mydata"}) {
      fs::create_directories(root.path() / folder);
    }
    // Filled in the body because the paths hang off root, which must exist first.
    build = {root.path() / "build", root.path() / "src/assets", root.path() / "build/generated"};
  }
  fs::path At(const std::string& folder) const { return root.path() / folder; }
};

TEST(DataFoldersTest, LookupOrder) {
  Trees trees;
  struct Case {
    const char* name;
    std::string assets_option;
    fs::path program_folder;
    std::vector<fs::path> want;
  };
  const Case cases[] = {
      {"--assets is the one folder", trees.At("mydata").string(), trees.At("build"), {trees.At("mydata")}},
      {"installed: beside the program", "", trees.At("prefix/bin"), {trees.At("prefix/share/whiskerlock")}},
      {"run from the build tree", "", trees.At("build"), {trees.At("src/assets"), trees.At("build/generated")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto folders = app::FindDataFolders(c.assets_option, c.program_folder, trees.build, &error);
    ASSERT_TRUE(folders) << error;
    EXPECT_EQ(*folders, c.want);
  }
}

TEST(DataFoldersTest, CopiedProgramDoesNotFallBackToTheBuildTree) {
  Trees trees;
  std::string error;
  // The build tree handed in is complete, so this fails only because the program's folder is not
  // the build folder. The error must name both ways out.
  EXPECT_FALSE(app::FindDataFolders("", trees.At("elsewhere"), trees.build, &error));
  EXPECT_NE(error.find("--assets DIR"), std::string::npos) << error;
  EXPECT_NE(error.find("share/whiskerlock"), std::string::npos) << error;
}

TEST(DataFoldersTest, AssetsOptionMustBeAFolder) {
  Trees trees;
  std::string error;
  // The program folder is the build folder, which would do without the option: a bad --assets is
  // an error, not a reason to look further.
  EXPECT_FALSE(app::FindDataFolders(trees.At("missing").string(), trees.At("build"), trees.build, &error));
  EXPECT_NE(error.find("--assets"), std::string::npos) << error;
}

}  // namespace
