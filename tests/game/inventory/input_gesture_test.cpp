/*
 * Checks how pointer events become gestures and which receiver gets them. InputGestureManager
 * keeps its receivers sorted by Order and gives a new touch to the first whose IsGestureProcess
 * accepts; that receiver then gets the drags and the release. Events are only queued at first and
 * take effect when a frame runs, so tests alternate between queueing and running frames.
 * GestureProbe notes its gestures in one shared log, while InputGame, the game's own receiver, is
 * checked through its touch records and callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/inventory/input_game.h"
#include "game/inventory/input_gesture_manager.h"
#include "tests/support/test_engine.h"

// A gesture receiver for the tests: takes touches when m_Accept is set and notes every
// gesture it gets as "label:kind(x,y)#touch".
class GestureProbe : public engine::Component, public InputGesture {
 public:
  static const engine::ComponentType& StaticType();

  int Order() const override { return m_Order; }
  bool IsGestureProcess(const GestureInfo&) override { return m_Accept; }
  void OnGestureDown(const GestureInfo& info) override { Note("down", info); }
  void OnGestureUp(const GestureInfo& info) override { Note("up", info); }
  void OnGestureDrag(const GestureInfo& info) override { Note("drag", info); }
  void OnGestureFlick(const GestureInfo& info) override { Note("flick", info); }

  // One log for all probes, so it shows the order of gestures across receivers. It belongs to no
  // object and can still be read after a probe is destroyed, but it also carries over between
  // tests unless cleared.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }

  std::string m_Label;
  int m_Order = 0;
  bool m_Accept = true;

 protected:
  // Registration waits for the first frame, when m_Order already holds the value from the scene by
  // which the probe is sorted.
  void OnFirstFrame() override { InputGestureManager::Instance()->RegisterGesture(this); }

 private:
  // Positions are cut to whole pixels to keep the log lines short and exact to compare.
  void Note(const char* kind, const GestureInfo& info) {
    Log().push_back(m_Label + ":" + kind + "(" + std::to_string(static_cast<int>(info.ScreenPosition.x)) + "," +
                    std::to_string(static_cast<int>(info.ScreenPosition.y)) + ")#" + std::to_string(info.No));
  }
};

// Lets scene text create probes by type name and set these three fields.
WL_REGISTER_COMPONENT(GestureProbe, [](auto& t) {
  t.Field("m_Label", &GestureProbe::m_Label);
  t.Field("m_Order", &GestureProbe::m_Order);
  t.Field("m_Accept", &GestureProbe::m_Accept);
});

namespace {

using Lines = std::vector<std::string>;
using Kind = engine::PointerEvent::Kind;

class InputGestureTest : public ::testing::Test {
 protected:
  void SetUp() override { GestureProbe::Log().clear(); }
  void LoadProbes(const std::string& probes) {
    // The given text is appended to the objects list, so it must be indented like the entries
    // here.
    t.WriteAsset("Scenes/G.yaml", R"(
objects:
  - name: Main Camera
    components: [{type: Camera, orthographicSize: 5}]
  - name: Common
    tag: Common
    components: [{type: InputGestureManager}, {type: InputGame}]
)" + probes);
    ASSERT_TRUE(t.Load("G"));
    // Receivers register in their first frame, so without this one the list would lack the probes.
    t.Frames(1);
    dispatcher = t.engine().scenes().FindObjectOfType<InputGestureManager>();
    input = t.engine().scenes().FindObjectOfType<InputGame>();
  }
  void Event(Kind kind, int touch, float x, float y) { t.backend().QueueEvent({kind, touch, x, y}); }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    // A receiver that is not a probe fails the cast and is labelled InputGame, the other receiver
    // in these scenes.
    for (InputGesture* g : dispatcher->receivers()) {
      auto* probe = dynamic_cast<GestureProbe*>(g);
      labels.push_back(probe ? probe->m_Label : "InputGame");
    }
    return labels;
  }

  testing_support::TestEngine t;
  InputGestureManager* dispatcher = nullptr;
  InputGame* input = nullptr;
};

TEST_F(InputGestureTest, ReceiversAreHeldInAscendingOrderEqualOnesInRegistrationOrder) {
  LoadProbes(R"(
  - name: Probes
    components:
      - {type: GestureProbe, m_Label: a5, m_Order: 5}
      - {type: GestureProbe, m_Label: b1, m_Order: 1}
      - {type: GestureProbe, m_Label: c5, m_Order: 5}
      - {type: GestureProbe, m_Label: d10000, m_Order: 10000}
      - {type: GestureProbe, m_Label: e3, m_Order: 3}
)");
  // The two receivers of order 5 stay in the order they registered, a5 before c5. InputGame sorts
  // behind the fives and ahead of 10000.
  EXPECT_EQ(Labels(), (Lines{"b1", "e3", "a5", "c5", "InputGame", "d10000"}));
}

TEST_F(InputGestureTest, EachTouchGoesToTheFirstReceiverThatTakesIt) {
  LoadProbes(R"(
  - name: Probes
    components:
      - {type: GestureProbe, m_Label: picky, m_Order: 1, m_Accept: false}
      - {type: GestureProbe, m_Label: taker, m_Order: 2}
      - {type: GestureProbe, m_Label: late, m_Order: 3}
)");
  // The first probe declines, so the second takes the touch and the third hears nothing. Touch 1
  // is offered anew in the same way and is followed apart from touch 0, with its own number in the
  // log.
  Event(Kind::Down, 0, 100, 200);
  t.Frames(1);
  Event(Kind::Move, 0, 110, 205);
  Event(Kind::Down, 1, 400, 800);
  t.Frames(1);
  Event(Kind::Up, 1, 400, 800);
  Event(Kind::Move, 0, 130, 210);
  t.Frames(1);
  // A finger that rests sends no events, so these frames add no line to the log.
  t.Frames(20);
  Event(Kind::Up, 0, 130, 210);
  t.Frames(1);
  EXPECT_EQ(GestureProbe::Log(), (Lines{"taker:down(100,200)#0", "taker:drag(110,205)#0", "taker:down(400,800)#1",
                                         "taker:up(400,800)#1", "taker:drag(130,210)#0", "taker:up(130,210)#0"}));
  EXPECT_FALSE(input->m_InputInfo.m_IsTouch) << "InputGame comes last and got nothing";
}

TEST_F(InputGestureTest, AQuickLongReleaseIsAFlick) {
  LoadProbes("  - name: P\n    components: [{type: GestureProbe, m_Label: p}]\n");
  // Both halves cover the same 200 pixels from 100 to 300. After two frames the release is a
  // flick; after 40 frames it is a plain up.
  Event(Kind::Down, 0, 100, 500);
  t.Frames(1);
  Event(Kind::Move, 0, 300, 500);
  t.Frames(1);
  Event(Kind::Up, 0, 300, 500);
  t.Frames(1);
  EXPECT_EQ(GestureProbe::Log().back(), "p:flick(300,500)#0");

  GestureProbe::Log().clear();
  Event(Kind::Down, 0, 100, 500);
  t.Frames(40);
  // The position changes without a Move event, so no drag is noted before the release.
  Event(Kind::Up, 0, 300, 500);
  t.Frames(1);
  EXPECT_EQ(GestureProbe::Log(), (Lines{"p:down(100,500)#0", "p:up(300,500)#0"})) << "a slow one is not";
}

TEST_F(InputGestureTest, ADestroyedReceiverDropsOutAndItsTouchGoesNowhere) {
  LoadProbes("  - name: P\n    components: [{type: GestureProbe, m_Label: p, m_Order: 1}]\n");
  Event(Kind::Down, 0, 100, 500);
  t.Frames(1);
  // The touch is still held when its receiver goes. The frame after this lets the removal take
  // effect, and the later release must not reach the destroyed probe.
  t.engine().scenes().Destroy(t.engine().scenes().FindPath("/P"));
  t.Frames(1);
  Event(Kind::Up, 0, 100, 500);
  t.Frames(1);
  EXPECT_EQ(GestureProbe::Log(), (Lines{"p:down(100,500)#0"}));
  EXPECT_EQ(Labels(), (Lines{"InputGame"}));
}

TEST_F(InputGestureTest, InputGameKeepsOneRecordPerTouchAndCallsTheBarsCallbacks) {
  // With no probes in the scene, InputGame is the one to take the touches.
  LoadProbes("");
  Lines calls;
  input->m_OnDownCallback = [&] { calls.push_back("down"); };
  input->m_OnDragCallback = [&] { calls.push_back("drag"); };
  input->m_OnUpCallback = [&] { calls.push_back("up"); };

  Event(Kind::Down, 0, 270, 480);
  Event(Kind::Down, 1, 100, 100);
  t.Frames(1);
  EXPECT_TRUE(input->IsTouch());
  EXPECT_TRUE(input->GetInputInfo(1).m_IsTouch);
  // Start positions are kept in screen pixels with z at 0. The calls without an index speak of
  // touch 0.
  EXPECT_EQ(input->GetStartPos(), (engine::Vec3{270, 480, 0}));
  EXPECT_EQ(input->GetInputInfo(1).m_StartPos, (engine::Vec3{100, 100, 0}));

  // From 270 to 174 is 96 pixels to the left, which gives a distance of 1.0. Touch 1 did not move,
  // so its record must keep its old position.
  Event(Kind::Move, 0, 174, 480);  // 96 px = one world unit to the left
  t.Frames(1);
  EXPECT_NEAR(input->GetDragDistanceX(), 1.0f, 1e-4) << "positive when the finger moves left";
  EXPECT_EQ(input->GetInputInfo(1).m_NowPos, (engine::Vec3{100, 100, 0}));

  // Set by hand so that the -1 after the release proves a reset and not just an untouched starting
  // value.
  input->m_InputInfo.m_NowSelIndex = 4;
  Event(Kind::Up, 0, 174, 480);
  t.Frames(1);
  EXPECT_FALSE(input->IsTouch());
  EXPECT_EQ(input->m_InputInfo.m_NowSelIndex, -1);
  EXPECT_TRUE(input->GetInputInfo(1).m_IsTouch);
  // The callbacks do not tell touches apart: the second finger's down is reported like the first,
  // giving two downs, while only touch 0 moved and was lifted.
  EXPECT_EQ(calls, (Lines{"down", "down", "drag", "up"}));
}

}  // namespace
