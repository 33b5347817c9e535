/*
 * Checks how a screen point maps to a reach zone, with x and y as fractions of the screen and y
 * growing downwards.
 */
#include "app/reach_zone.h"

#include <gtest/gtest.h>

namespace {

TEST(ReachZoneTest, TheTopThirdSplitsIntoCornersAndMiddle) {
  struct Case {
    float x, y;
    app::ReachZone zone;
  };
  // The points at y 0.34 and 0.32 sit on either side of the one-third line.
  const Case cases[] = {
      {0.5f, 0.9f, app::ReachZone::LowerTwoThirds},  // the bar
      {0.5f, 0.34f, app::ReachZone::LowerTwoThirds},
      {0.93f, 0.04f, app::ReachZone::TopCorner},     // the options button
      {0.05f, 0.2f, app::ReachZone::TopCorner},
      {0.5f, 0.1f, app::ReachZone::TopMiddle},
      {0.3f, 0.32f, app::ReachZone::TopMiddle},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::ReachZoneAt(c.x, c.y), c.zone) << c.x << ", " << c.y << ": " << app::ReachZoneName(c.zone);
  }
}

}  // namespace
