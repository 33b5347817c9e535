/*
 * Runs the build's SVG-to-PNG step as a child process and checks what it leaves on disk. DrawSvg
 * builds the shell command and gathers its status and text. One test then decodes the picture, and
 * the other checks the message and that no file stays behind after a failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/backend/image_codec.h"
#include "tests/support/temp_folder.h"

namespace {

struct StepResult {
  int status = -1;
  std::string output;
};

// Runs the build's art step on one file, as ninja does.
StepResult DrawSvg(const std::string& svg, const std::string& png) {
  const std::string command = std::string("'") + WL_CMAKE_COMMAND + "' -DRSVG_CONVERT='" + WL_RSVG_CONVERT +
                              "' -DSVG='" + svg + "' -DPNG='" + png + "' -P '" + WL_SVG_TO_PNG + "' 2>&1";
  StepResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  // The status stays -1 here, so a shell that could not start is not taken for a success.
  if (!pipe) return result;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
  // Closing waits for the child and gives a wait status, not a plain exit code, so the tests
  // compare it with 0 alone.
  result.status = ::pclose(pipe);
  return result;
}

TEST(SvgStep, DrawsAnSvgAtItsSize) {
  testing_support::TempFolder folder;
  const std::string svg = folder.Write(
      "dot.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><circle cx='10' cy='10' r='8' "
                 "fill='#ff0000'/></svg>");
  // The test does not create "out" itself.
  const std::string png = (folder.path() / "out" / "dot.png").string();
  StepResult result = DrawSvg(svg, png);
  ASSERT_EQ(result.status, 0) << result.output;
  std::string error;
  auto image = engine::backend::DecodeImageFile(png, &error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 40);
  EXPECT_EQ(image->height, 20);
  // The circle covers x from 2 to 18, so (10, 10) is its red centre and (30, 10) must stay fully
  // transparent.
  EXPECT_EQ(image->Pixel(10, 10)[0], 255);
  EXPECT_EQ(image->Pixel(30, 10)[3], 0);
}

TEST(SvgStep, ABrokenSvgFailsNamingTheFileAndLeavesNoPicture) {
  testing_support::TempFolder folder;
  const std::string svg = folder.Write("broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4'");
  const std::string png = (folder.path() / "broken.png").string();
  StepResult result = DrawSvg(svg, png);
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.output.find("cannot draw " + svg), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(png));
  EXPECT_FALSE(std::filesystem::exists(png + ".tmp"));
}

}  // namespace
