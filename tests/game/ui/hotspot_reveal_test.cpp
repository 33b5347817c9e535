/*
 * Checks that HotspotReveal puts a ring on what can be tapped at the moment and takes the rings
 * away after their time. The tests take the expected targets from engine::TapTargetsNow, call
 * Request and run one frame for the rings to appear. They then find the rings by path as Ring0,
 * Ring1 and so on, beside the inactive object Ring that the component refers to. Positions are
 * compared in screen pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/input/tap_targets.h"
#include "engine/ui/canvas_space.h"
#include "game/ui/hotspot_reveal.h"
#include "tests/support/test_engine.h"

namespace {

// Three buttons: one in the open, one hidden behind a panel that takes taps, one
// inactive; and a picture nobody can tap. Only the first is a target.
const char* const kScene = R"(
objects:
  - {name: Main Camera, components: [{type: Camera, orthographicSize: 5}]}
  - name: Canvas
    components: [{type: Canvas}]
    children:
      - name: Reveal
        components: [{type: HotspotReveal, m_Ring: /Canvas/Reveal/Ring}]
        children:
          - {name: Ring, active: false, components: [{type: UiImage, size: [1, 1], raycastTarget: false}]}
      - name: Open
        position: [-1.5, 2, 0]
        components: [{type: UiImage, size: [1, 1]}, {type: Button}]
      - name: Hidden
        position: [1.5, 2, 0]
        components: [{type: UiImage, size: [1, 1]}, {type: Button}]
      - name: Cover
        position: [1.5, 2, 0]
        components: [{type: UiImage, size: [2, 2]}]
      - name: Off
        active: false
        position: [0, -2, 0]
        components: [{type: UiImage, size: [1, 1]}, {type: Button}]
      - name: Picture
        position: [0, 0, 0]
        components: [{type: UiImage, size: [1, 1], raycastTarget: false}]
)";

class HotspotRevealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.WriteAsset("Scenes/S.yaml", kScene);
    ASSERT_TRUE(t.Load("S"));
    reveal = t.engine().scenes().FindPath("/Canvas/Reveal")->GetComponent<HotspotReveal>();
    t.Frames(1);
  }

  // Null when there is no such ring, which is how the fade test sees that they are gone.
  engine::GameObject* Ring(int n) { return t.engine().scenes().FindPath("/Canvas/Reveal/Ring" + std::to_string(n)); }

  testing_support::TestEngine t;
  HotspotReveal* reveal = nullptr;
};

TEST_F(HotspotRevealTest, EveryRingSitsOnATapTargetAndEveryTargetHasOne) {
  // Taken before Request, so the rings cannot influence the list they are measured against.
  const auto targets = engine::TapTargetsNow(t.engine());
  reveal->Request();
  t.Frames(1);
  ASSERT_EQ(reveal->ring_count(), targets.size());
  auto space = engine::CanvasSpace::Of(*Ring(0), t.engine().screen_size());
  ASSERT_TRUE(space.has_value());
  std::set<std::string> ringed;
  for (size_t n = 0; n < targets.size(); ++n) {
    engine::GameObject* ring = Ring(static_cast<int>(n));
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->active_in_hierarchy());
    engine::Vec2 at = space->LocalToScreen(*ring, {0, 0});
    for (const auto& target : targets) {
      if (std::abs(target.centre.x - at.x) < 1 && std::abs(target.centre.y - at.y) < 1) ringed.insert(target.object->name());
    }
  }
  // Holds the names of targets with a ring less than a pixel away on both axes. With the equal
  // counts above, it shows that the covered and the inactive button got none.
  EXPECT_EQ(ringed, (std::set<std::string>{"Open"}));
}

TEST_F(HotspotRevealTest, RingsStayTheirTimeFadeAndAreGone) {
  reveal->Request();
  t.Frames(1);
  ASSERT_TRUE(reveal->IsShowing());
  // Together with the frame above, this stops about five frames short of the full show time at 60
  // frames a second.
  t.Frames(static_cast<int>(HotspotReveal::kShowTime * 60) - 6);
  EXPECT_TRUE(reveal->IsShowing());
  // Ends about seven frames after show and fade time together (1 - 6 + 12), which leaves room for
  // rounding.
  t.Frames(static_cast<int>(HotspotReveal::kFadeTime * 60) + 12);
  EXPECT_FALSE(reveal->IsShowing());
  EXPECT_EQ(Ring(0), nullptr);
}

TEST_F(HotspotRevealTest, RingsTakeNoTapsSoTheTargetsStayTheSame) {
  const auto before = engine::TapTargetsNow(t.engine());
  reveal->Request();
  t.Frames(1);
  // A ring lies right over its button, so one that took taps would cover the target or turn up as
  // a target itself.
  const auto during = engine::TapTargetsNow(t.engine());
  ASSERT_EQ(during.size(), before.size());
  for (size_t n = 0; n < before.size(); ++n) EXPECT_EQ(during[n].object, before[n].object);
}

}  // namespace
