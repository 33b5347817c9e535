/*
 * Checks the simulation of colour-blind sight on one-pixel images. Each check passes a pixel
 * through the simulation and measures how far its channels moved: greys and alpha must hold, and
 * red and green may close up only for the two red-green kinds.
 */
#include "app/colour_vision.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using app::ColourVision;

engine::Image OnePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  engine::Image image;
  image.width = 1;
  image.height = 1;
  image.rgba = {r, g, b, 255};
  return image;
}

// Takes the image by value, since the simulation changes its argument in place and the callers use
// their red and green again.
engine::Image Seen(engine::Image image, ColourVision vision) {
  app::SimulateColourVision(image, vision);
  return image;
}

int Distance(const engine::Image& a, const engine::Image& b) {
  int d = 0;
  for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[c] - b.rgba[c]);
  return d;
}

TEST(ColourVisionTest, NamesOnTheCommandLine) {
  EXPECT_EQ(app::ColourVisionNamed("deutan"), ColourVision::Deutan);
  EXPECT_EQ(app::ColourVisionNamed("protan"), ColourVision::Protan);
  EXPECT_EQ(app::ColourVisionNamed("tritan"), ColourVision::Tritan);
  EXPECT_FALSE(app::ColourVisionNamed("normal").has_value());
  EXPECT_FALSE(app::ColourVisionNamed("Deutan").has_value());
}

TEST(ColourVisionTest, GreysAndAlphaStayAndOnlyTheRightPairsCollapse) {
  for (ColourVision vision : {ColourVision::Deutan, ColourVision::Protan, ColourVision::Tritan}) {
    for (std::uint8_t grey : {0, 128, 255}) {
      // The distance sums three channels, so 6 lets a grey drift by about 2 in each.
      EXPECT_LE(Distance(Seen(OnePixel(grey, grey, grey), vision), OnePixel(grey, grey, grey)), 6) << int(grey);
    }
    EXPECT_EQ(Seen(OnePixel(200, 30, 30), vision).rgba[3], 255);
  }
  // A clear red and green: far apart on the red-green axis as made; close on it for red-green
  // blindness (what is left is lightness), still apart for blue-yellow blindness.
  const engine::Image red = OnePixel(214, 64, 52), green = OnePixel(98, 160, 48);
  auto red_green_gap = [&](ColourVision vision) {
    const engine::Image r = Seen(red, vision), g = Seen(green, vision);
    return std::abs((r.rgba[0] - r.rgba[1]) - (g.rgba[0] - g.rgba[1]));
  };
  // Unchanged, red gives 214 - 64 = 150 and green 98 - 160 = -62, a gap of 212; the limits below
  // are then under 70 and over 106.
  const int made = red_green_gap(ColourVision::Normal);
  EXPECT_LT(red_green_gap(ColourVision::Deutan), made / 3);
  EXPECT_LT(red_green_gap(ColourVision::Protan), made / 3);
  EXPECT_GT(red_green_gap(ColourVision::Tritan), made / 2);
  EXPECT_EQ(Distance(Seen(red, ColourVision::Normal), red), 0);
}

}  // namespace
