/*
 * Drives a simulated pointer in screen pixels and checks which object gets its messages. The
 * fixture loads the room, a test taps or drags, and Taps() takes the resulting lines out of the
 * journal. A line such as "room:press Wall" names first the recorder that received the message and
 * then the object that was hit, which need not be the same. The last test skips the messages and
 * asks the input for the hit objects directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using testing_support::Journal;
using testing_support::TestEngine;

namespace {

// 540x960 screen, camera size 5: 96 pixels a unit, world (0, 0) at (270, 480).
constexpr const char* kRoom = R"(
objects:
  - name: Main Camera
    components: [{type: Camera, orthographicSize: 5}]
  - name: Room
    components: [{type: Recorder, m_Label: room}]
    children:
      - name: Wall
        position: [0, 0, 0]
        components: [{type: BoxCollider2D, size: [4, 4]}]
      - name: Box
        position: [1, 0, 0]
        components:
          - {type: BoxCollider2D, size: [1, 1]}
          - {type: Recorder, m_Label: box}
      - name: Front
        position: [-1, 0, -1]
        components: [{type: BoxCollider2D, size: [1, 1]}, {type: Recorder, m_Label: front}]
      - name: Back
        position: [-1, 0, 0]
        components: [{type: BoxCollider2D, size: [1, 1]}, {type: Recorder, m_Label: back}]
      - name: Off
        position: [0, 1.5, -5]
        components: [{type: BoxCollider2D, size: [1, 1], enabled: false}, {type: Recorder, m_Label: off}]
)";

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.WriteAsset("Scenes/Room.yaml", kRoom);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a room
    // that did not load.
    ASSERT_TRUE(t.Load("Room"));
    // The frame gets the first-frame hooks over with before the journal is emptied.
    t.Frames(1);
    Journal().clear();
  }
  // Leaves out the per-frame lines by searching for "update" and "first" anywhere in them, so a
  // label containing either word would vanish too. Emptying the journal lets one test check
  // several taps in turn.
  std::vector<std::string> Taps() {
    std::vector<std::string> out;
    for (auto& line : Journal()) {
      if (line.find("update") == std::string::npos && line.find("first") == std::string::npos) out.push_back(line);
    }
    Journal().clear();
    return out;
  }
  TestEngine t;
};

using Lines = std::vector<std::string>;

TEST_F(InputTest, TapGoesPressReleaseTapToTheHitObject) {
  // Pixel x 366 is world x 1, the middle of Box. Wall spans -2 to 2 and lies under the same point
  // at the same depth, yet Box must win.
  t.Tap(270 + 96, 480);
  EXPECT_EQ(Taps(), (Lines{"box:press Box", "box:release Box", "box:tap Box"}));
}

TEST_F(InputTest, HitWithoutReceiverBubblesToTheNearestAncestor) {
  // Screen y grows downwards, so subtracting goes up: 307.2 is world y 1.8, just inside the wall's
  // top edge at 2. Wall has no Recorder, so its parent Room receives the messages.
  t.Tap(270, 480 - 96 * 1.8f);  // the wall alone
  EXPECT_EQ(Taps(), (Lines{"room:press Wall", "room:release Wall", "room:tap Wall"}));
}

TEST_F(InputTest, NearerDepthWinsAndDisabledCollidersAreNotHit) {
  // Front at z -1 covers Back and Wall at z 0: the smaller z is nearer.
  t.Tap(270 - 96, 480);
  EXPECT_EQ(Taps(), (Lines{"front:press Front", "front:release Front", "front:tap Front"}));
  // Off at z -5 would be the nearest here if its disabled collider counted.
  t.Tap(270, 480 - 96 * 1.5f);
  EXPECT_EQ(Taps(), (Lines{"room:press Wall", "room:release Wall", "room:tap Wall"}));
}

TEST_F(InputTest, ReleasingElsewhereGivesLeaveAndReleaseButNoTap) {
  t.Press(270 + 96, 480);
  EXPECT_TRUE(t.engine().input().primary_pressed_this_frame());
  // Three units down is world y -3, below the wall's edge at -2, so the pointer is over nothing.
  // The release still goes to the box, where the press began.
  t.Move(270 + 96, 480 + 96 * 3);
  t.Release(270 + 96, 480 + 96 * 3);
  EXPECT_FALSE(t.engine().input().primary_pressed_this_frame());
  EXPECT_EQ(Taps(), (Lines{"box:press Box", "box:leave Box", "box:release Box"}));
}

// Low is nearer at z -3, but High has sorting order 5 against 1. The tap is at the screen centre,
// so the camera's size does not matter.
TEST_F(InputTest, SortingOrderBeatsDepth) {
  t.WriteAsset("Scenes/Stack.yaml", R"(
objects:
  - name: Main Camera
    components: [{type: Camera}]
  - name: Low
    position: [0, 0, -3]
    components: [{type: BoxCollider2D, size: [1, 1]}, {type: SpriteRenderer, sortingOrder: 1}, {type: Recorder, m_Label: low}]
  - name: High
    components: [{type: BoxCollider2D, size: [1, 1]}, {type: SpriteRenderer, sortingOrder: 5}, {type: Recorder, m_Label: high}]
)");
  ASSERT_TRUE(t.Load("Stack"));
  t.Frames(1);
  Journal().clear();
  t.Tap(270, 480);
  EXPECT_EQ(Taps(), (Lines{"high:press High", "high:release High", "high:tap High"}));
}

// The survey of a view picks thousands of points in one go: each point gets what a pick of
// its own would give, the widgets in front of the world.
TEST_F(InputTest, PickingManyPointsAtOnceFindsForEachWhatOnePickFinds) {
  auto& scenes = t.engine().scenes();
  engine::GameObject* canvas = scenes.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* badge = scenes.CreateObject("Badge", canvas)->AddComponent<engine::UiImage>();
  // The badge covers x 0.5 to 1.5 and y 0 to 0.5, the upper half of Box. Probes at y 0.4 and 0.1
  // therefore find the badge, and the one at y -0.4 finds Box.
  badge->game_object().set_local_position({1, 0.25f, 0});
  badge->set_size({1, 0.5f});
  struct Probe {
    float x, y;  // world units (and canvas units: both 96 pixels a unit here)
    const char* hit;
  };
  const Probe probes[] = {{1, 0.4f, "Badge"},  {1, -0.4f, "Box"},     {-1, 0, "Front"}, {0, 1.5f, "Wall"},
                          {1, 0.1f, "Badge"},  {0, -1.8f, "Wall"},    {3, 0, nullptr},  {-1, 0.4f, "Front"}};
  std::vector<engine::Vec2> points;
  // Turns world units into pixels with y flipped: (1, 0.4) becomes (366, 441.6). The probe at x 3
  // lands at 558, past the wall and the 540-pixel screen, and must give null.
  for (const Probe& p : probes) points.push_back({270 + p.x * 96, 480 - p.y * 96});
  std::vector<engine::GameObject*> hits = t.engine().input().PickAll(points);
  ASSERT_EQ(hits.size(), points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(std::to_string(probes[i].x) + ", " + std::to_string(probes[i].y));
    EXPECT_EQ(hits[i] ? hits[i]->name() : "nothing", probes[i].hit ? probes[i].hit : "nothing");
    EXPECT_EQ(hits[i], t.engine().input().Pick(points[i].x, points[i].y));
  }
}

}  // namespace
