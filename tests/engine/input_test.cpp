#include <gtest/gtest.h>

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
    ASSERT_TRUE(t.Load("Room"));
    t.Frames(1);
    Journal().clear();
  }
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
  t.Tap(270 + 96, 480);
  EXPECT_EQ(Taps(), (Lines{"box:press Box", "box:release Box", "box:tap Box"}));
}

TEST_F(InputTest, HitWithoutReceiverBubblesToTheNearestAncestor) {
  t.Tap(270, 480 - 96 * 1.8f);  // the wall alone
  EXPECT_EQ(Taps(), (Lines{"room:press Wall", "room:release Wall", "room:tap Wall"}));
}

TEST_F(InputTest, NearerDepthWinsAndDisabledCollidersAreNotHit) {
  t.Tap(270 - 96, 480);
  EXPECT_EQ(Taps(), (Lines{"front:press Front", "front:release Front", "front:tap Front"}));
  t.Tap(270, 480 - 96 * 1.5f);
  EXPECT_EQ(Taps(), (Lines{"room:press Wall", "room:release Wall", "room:tap Wall"}));
}

TEST_F(InputTest, ReleasingElsewhereGivesLeaveAndReleaseButNoTap) {
  t.Press(270 + 96, 480);
  EXPECT_TRUE(t.engine().input().primary_pressed_this_frame());
  t.Move(270 + 96, 480 + 96 * 3);
  t.Release(270 + 96, 480 + 96 * 3);
  EXPECT_FALSE(t.engine().input().primary_pressed_this_frame());
  EXPECT_EQ(Taps(), (Lines{"box:press Box", "box:leave Box", "box:release Box"}));
}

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

}  // namespace
