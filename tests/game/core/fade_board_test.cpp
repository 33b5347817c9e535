/*
 * Follows a FadeBoard frame by frame through its steps START, WAIT, END and NONE, and watches the
 * colour of the SpriteRenderer beside it. Start sets the colour and the first step at once, and
 * each frame then moves the fade on by scaled engine time. A finished fade-in hides its object,
 * while a finished fade-out stays visible and opaque. The tests also cover fades of length 0,
 * stopped time and a fade started over another.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "game/core/fade_board.h"
#include "tests/support/test_engine.h"

using FadeBoardStep = FadeBoard::eSTEP_LIST;
using Type = FadeBoard::eTYPE_LIST;
using Colour = FadeBoard::eCOLOR_LIST;
using testing_support::TestEngine;

namespace {

// A quarter is exact in binary, so a fade of one second moves in four equal steps without rounding
// drift.
constexpr float kDt = 0.25f;

class FadeBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: Fade
    active: false
    components: [{type: SpriteRenderer, sortingOrder: 1000}, {type: FadeBoard}]
)");
    ASSERT_TRUE(t.Load("S"));
    // The path lookup must also find inactive objects, since the overlay starts hidden.
    object = t.engine().scenes().FindPath("/Fade");
    fade = object->GetComponent<FadeBoard>();
    picture = object->GetComponent<engine::SpriteRenderer>();
  }
  void Frame() { t.Frames(1, kDt); }
  float alpha() const { return picture->color.a; }

  TestEngine t;
  engine::GameObject* object = nullptr;
  FadeBoard* fade = nullptr;
  engine::SpriteRenderer* picture = nullptr;
};

TEST_F(FadeBoardTest, FadeInRampsDownLinearlyAndHidesTheOverlay) {
  fade->Start(Type::FADEIN, Colour::WHITE, 1);
  EXPECT_TRUE(object->active_self());
  EXPECT_EQ(picture->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(fade->GetState(), FadeBoardStep::START);

  Frame();  // START: the clock is set, nothing moves yet
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_EQ(fade->GetState(), FadeBoardStep::WAIT);
  // Each frame takes away 0.25 / 1. Reaching exactly 0 does not end the fade: the step stays at
  // WAIT until a further frame goes below zero.
  for (float expected : {0.75f, 0.5f, 0.25f, 0.0f}) {
    Frame();
    EXPECT_FLOAT_EQ(alpha(), expected);
    EXPECT_EQ(fade->GetState(), FadeBoardStep::WAIT);
  }
  Frame();  // below zero: the end
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_EQ(fade->GetState(), FadeBoardStep::END);
  EXPECT_TRUE(object->active_self());
  // END lasts one frame of its own; the object is hidden only on the way to NONE.
  Frame();
  EXPECT_EQ(fade->GetState(), FadeBoardStep::NONE);
  EXPECT_FALSE(object->active_self()) << "hidden after a fade-in";
}

TEST_F(FadeBoardTest, FadeOutRampsUpAndStaysOpaque) {
  // With half a second each frame adds 0.25 / 0.5 = 0.5. The first frame only sets the clock, the
  // second gives 0.5, the third 1, and the fourth passes the end.
  fade->Start(Type::FADEOUT, Colour::BLACK, 0.5f);
  EXPECT_EQ(picture->color, (engine::Color{0, 0, 0, 0}));
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(alpha(), 0.5f);
  Frame();
  Frame();
  EXPECT_EQ(fade->GetState(), FadeBoardStep::END);
  EXPECT_FLOAT_EQ(alpha(), 1);
  Frame();
  EXPECT_EQ(fade->GetState(), FadeBoardStep::NONE);
  EXPECT_TRUE(object->active_self()) << "the opaque overlay covers the screen";
  t.Frames(3, kDt);
  EXPECT_EQ(fade->GetState(), FadeBoardStep::NONE);
  EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(FadeBoardTest, ZeroLengthFadeIsFinalAtOnceAndIdleAfterThreeUpdates) {
  fade->Start(Type::FADEOUT, Colour::WHITE, 0);
  EXPECT_FLOAT_EQ(alpha(), 1);
  // Even without a length the steps are walked one per frame, so code waiting for NONE has to wait
  // three frames.
  for (FadeBoardStep expected : {FadeBoardStep::WAIT, FadeBoardStep::END, FadeBoardStep::NONE}) {
    Frame();
    EXPECT_EQ(fade->GetState(), expected);
    EXPECT_FLOAT_EQ(alpha(), 1);
  }
}

TEST_F(FadeBoardTest, FadeInAfterABlackFadeOutKeepsBlack) {
  fade->Start(Type::FADEOUT, Colour::BLACK, 0);
  t.Frames(3, kDt);
  // White is asked for, but the screen is still covered in black, and changing the colour now
  // would show as a flash. The next fade-in no longer follows a fade-out and gets the white it
  // asks for.
  fade->Start(Type::FADEIN, Colour::WHITE, 1);
  EXPECT_EQ(picture->color, (engine::Color{0, 0, 0, 1}));
  fade->Start(Type::FADEIN, Colour::WHITE, 1);
  EXPECT_EQ(picture->color, (engine::Color{1, 1, 1, 1})) << "only right after a fade-out";
}

TEST_F(FadeBoardTest, TimeScaleZeroFreezesARunningFade) {
  fade->Start(Type::FADEIN, Colour::WHITE, 1);
  Frame();
  Frame();
  ASSERT_FLOAT_EQ(alpha(), 0.75f);
  // The fade runs on scaled time, so ten frames at scale 0 add nothing, and it goes on from 0.75
  // afterwards.
  t.engine().time().set_time_scale(0);
  t.Frames(10, kDt);
  EXPECT_FLOAT_EQ(alpha(), 0.75f);
  EXPECT_EQ(fade->GetState(), FadeBoardStep::WAIT);
  t.engine().time().set_time_scale(1);
  Frame();
  EXPECT_FLOAT_EQ(alpha(), 0.5f);
}

TEST_F(FadeBoardTest, ZeroLengthFadeWhileTimeStandsStillShowsItsEndWithoutBreakingTheColour) {
  t.engine().time().set_time_scale(0);
  fade->Start(Type::FADEIN, Colour::WHITE, 0);
  t.Frames(3, kDt);
  // With no time passed and no length, elapsed over length would be 0 / 0, which is not a number;
  // the alpha must be the final 0 instead. The step stays at WAIT because the clock does not pass
  // the end.
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_EQ(fade->GetState(), FadeBoardStep::WAIT);
}

TEST_F(FadeBoardTest, StartReplacesARunningFade) {
  fade->Start(Type::FADEOUT, Colour::WHITE, 1);
  Frame();
  Frame();
  // The running white fade has reached 0.25 by now; the new one starts from its own beginning and
  // takes nothing over from it.
  fade->Start(Type::FADEOUT, Colour::BLACK, 1);
  EXPECT_EQ(fade->GetState(), FadeBoardStep::START);
  EXPECT_EQ(picture->color, (engine::Color{0, 0, 0, 0}));
}

TEST_F(FadeBoardTest, SetAlphaKeepsTheColour) {
  fade->Start(Type::FADEOUT, Colour::BLACK, 1);
  fade->SetAlpha(0.4f);
  EXPECT_EQ(picture->color, (engine::Color{0, 0, 0, 0.4f}));
}

}  // namespace
