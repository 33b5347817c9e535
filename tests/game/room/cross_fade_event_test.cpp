/*
 * Drives a scene in which one object cross-fades into another and checks the order of the stages:
 * a wait, the start list, two opposite alpha ramps, then removal and the end lists. Activating the
 * candle starts the run, so tests that need other settings change the components' fields first.
 * Time moves only through frames stepped by the world helper, and durations are measured by
 * polling a condition once per frame.
 */
#include "game/room/cross_fade_event.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/data/component_type.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/room/room_world.h"

using room_testing::kDt;
using room_testing::RoomWorld;
using CrossFadeStep = CrossFadeEvent::eSTEP_LIST;

namespace {

class CrossFadeEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Load("RoomCrossFade"));
    candle = w.Object("/Room/Candle");
    fade = candle->GetComponent<CrossFadeEvent>();
    lit = w.Get<CrossFadeEvent>("/Room/CandleLit");
    ASSERT_TRUE(fade && lit);
  }
  // Gives -1, which no real alpha takes, when the object has no renderer, so the equality checks
  // fail instead of crashing.
  float Alpha(const std::string& path) {
    auto* picture = w.Get<engine::SpriteRenderer>(path);
    return picture ? picture->color.a : -1;
  }
  // Asks the scenes directly, because Object() would record a failure for a missing path and here
  // absence is often the expected result.
  bool Exists(const std::string& path) { return w.t.engine().scenes().FindPath(path) != nullptr; }
  // Runs frames until `done` holds; returns the seconds that took, or -1 after 10 s.
  float SecondsUntil(const std::function<bool()>& done, const std::function<void()>& each_frame = {}) {
    // 640 frames of 1/64 s make the 10 s limit. The condition is tested before each_frame, so the
    // callback never runs on the frame that ends the wait, when the watched object may already be
    // gone.
    for (int frame = 1; frame <= 640; ++frame) {
      w.Frames(1);
      if (done()) return static_cast<float>(frame) * kDt;
      if (each_frame) each_frame();
    }
    return -1;
  }

  RoomWorld w;
  // Tests false once the object is destroyed, which is how the tests notice the end. The plain
  // pointers below may be used only while their objects exist.
  engine::Ref<engine::GameObject> candle;
  CrossFadeEvent* fade = nullptr;
  CrossFadeEvent* lit = nullptr;
};

TEST_F(CrossFadeEventTest, WaitsThenBlendsOneObjectIntoTheNextAndRemovesItself) {
  w.Frames(30);
  EXPECT_TRUE(w.IsShown("/Room/Switch")) << "nothing starts before the object is shown";

  candle->SetActive(true);
  const float waited = SecondsUntil([&] { return w.IsShown("/Room/Glow"); });
  // A wait of 0.5 s plus one frame, give or take two: frames 31 to 35 pass.
  EXPECT_NEAR(waited, 0.5f + kDt, 2 * kDt) << "the start list after the wait";
  EXPECT_FALSE(w.IsShown("/Room/Switch")) << "no taps during the run";
  EXPECT_FALSE(w.IsShown("/Room/CandleLit"));

  float last = 1;
  const float faded = SecondsUntil([&] { return !candle; },
                                   [&] {
                                     if (!w.IsShown("/Room/CandleLit")) return;
                                     const float a = Alpha("/Room/Candle");
                                     EXPECT_LE(a, last);
                                     EXPECT_FLOAT_EQ(Alpha("/Room/Wick"), a);
                                     // The two alphas add up to 1: with the candle at 0.75, the
                                     // lit one is at 0.25.
                                     EXPECT_FLOAT_EQ(Alpha("/Room/CandleLit"), 1 - a);
                                     EXPECT_FLOAT_EQ(Alpha("/Room/CandleLit/Flame"), 1 - a) << "inactive ones included";
                                     EXPECT_EQ(w.Get<engine::SpriteRenderer>("/Room/Candle")->color,
                                               (engine::Color{1, 0.9f, 0.8f, a}));
                                     EXPECT_TRUE(w.IsShown("/Room/Dark"));
                                     last = a;
                                   });
  // Counted from the start list, not from activation; frames 64 to 68 pass.
  EXPECT_NEAR(faded, 1 + 2 * kDt, 2 * kDt);
  // Holds the alpha of the last frame on which the candle still existed.
  EXPECT_LT(last, 0.05f);
  EXPECT_FALSE(Exists("/Room/Wick")) << "faded out with it, destroyed with it";
  EXPECT_FLOAT_EQ(Alpha("/Room/CandleLit"), 1);
  EXPECT_TRUE(w.IsShown("/Room/Shadow"));
  EXPECT_FALSE(w.IsShown("/Room/Dark"));
  EXPECT_TRUE(w.IsShown("/Room/Switch"));
}

// The lit candle's own cross-fade is shown with it half-way, but holds until the first
// has finished; only then does its wait (0.25 s here) begin.
TEST_F(CrossFadeEventTest, AChainedCrossFadeStartsItsWaitOnlyAfterThePreviousOneHasFinished) {
  lit->m_WaitTime = 0.25f;
  candle->SetActive(true);
  ASSERT_GT(SecondsUntil([&] { return w.IsShown("/Room/CandleLit"); }), 0);
  w.Frames(2);
  EXPECT_EQ(lit->step(), CrossFadeStep::START);
  EXPECT_TRUE(lit->is_fade_pause());

  ASSERT_GT(SecondsUntil([&] { return !candle; },
                         [&] { ASSERT_FALSE(w.IsShown("/Room/Smoke")) << "the second one waits"; }),
            0);
  EXPECT_FALSE(lit->is_fade_pause());
  const float second = SecondsUntil([&] { return w.IsShown("/Room/Smoke"); });
  // Counted from the frame the candle vanished: 18 frames, give or take two.
  EXPECT_NEAR(second, 0.25f + 2 * kDt, 2 * kDt);
  // A timeout returns -1 and so fails this bound too.
  EXPECT_GT(SecondsUntil([&] { return !Exists("/Room/CandleLit"); }), 0.5f - 2 * kDt);
  EXPECT_FLOAT_EQ(Alpha("/Room/Smoke"), 1);
}

TEST_F(CrossFadeEventTest, KeptUnfadedTheObjectStaysOpaqueAndRemainsAfterTheEndLists) {
  // Covers the object's own picture only; Wick still fades and is destroyed.
  fade->m_IsThisObjNotFade = true;
  fade->m_IsThisObjNotDestory = true;
  candle->SetActive(true);
  ASSERT_GT(SecondsUntil([&] { return w.IsShown("/Room/Shadow"); },
                         [&] { ASSERT_FLOAT_EQ(Alpha("/Room/Candle"), 1); }),
            0);
  // Gives a wrongly scheduled removal time to happen before the candle is checked.
  w.Frames(2);
  ASSERT_TRUE(candle);
  EXPECT_FLOAT_EQ(Alpha("/Room/Candle"), 1);
  EXPECT_FALSE(Exists("/Room/Wick")) << "its fade-out pictures still go";
  EXPECT_FALSE(w.IsShown("/Room/Dark"));
  EXPECT_EQ(fade->step(), CrossFadeStep::NONE);
}

TEST_F(CrossFadeEventTest, WithoutANextObjectItStillFadesOutAndAppliesTheEndLists) {
  fade->m_NextObj.Reset();
  candle->SetActive(true);
  // Runs from activation, so it spans the 0.5 s wait and the 1 s fade.
  ASSERT_GT(SecondsUntil([&] { return !candle; }), 1.5f);
  EXPECT_FALSE(w.IsShown("/Room/CandleLit"));
  EXPECT_TRUE(w.IsShown("/Room/Shadow"));
  EXPECT_FALSE(w.IsShown("/Room/Dark"));
  EXPECT_TRUE(w.IsShown("/Room/Switch"));
}

TEST_F(CrossFadeEventTest, APauseHoldsTheStartUntilReleased) {
  // Looked up by its registered name, so the registration is tested along with the effect.
  const engine::OpInfo* op = fade->type().FindOp("SetPause");
  ASSERT_NE(op, nullptr);
  op->call(*fade, engine::ArgValue{true});
  candle->SetActive(true);
  // 60 frames are about 0.94 s, well past the 0.5 s wait, so only the pause can be holding the
  // start.
  w.Frames(60);
  EXPECT_EQ(fade->step(), CrossFadeStep::START);
  EXPECT_TRUE(w.IsShown("/Room/Switch"));
  fade->SetPause(false);
  EXPECT_GT(SecondsUntil([&] { return w.IsShown("/Room/Glow"); }), 0.5f);
}

}  // namespace
