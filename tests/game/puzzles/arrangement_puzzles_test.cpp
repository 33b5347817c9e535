/*
 * Plays two arrangement puzzles, a row of flower pots and a box of sliders, by entering their
 * view, tapping parts and running frames. Each puzzle object has a second, small copy in the room,
 * and the tests check that both copies agree with the puzzle's own state. Entering a view runs no
 * frame, so anything that changes the starting state must be set before the first frame that
 * follows. A right arrangement moves the step from CHECK to WAIT, and after half a second the
 * opened drawer or box appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/hints/hint_manager.h"
#include "game/puzzles/arrangement_puzzles.h"
#include "game/room/bg_changer.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleWorld;
using Step = GimmickBase::eSTEP_LIST;
using Numbers = std::vector<int>;

// Switches the view at once, without a fade and without running a frame, which leaves the caller
// in control of the puzzle's first frame.
void ShowView(PuzzleWorld& w, const std::string& view) {
  w.Get<BgChanger>("/BgChanger").InstantChange(w.Object(view));
}

// The three pots of the fixture: the small row starts at plants 2, 0, 1.
struct PotWorld {
  // The world must be declared before the reference below, since members are initialised in
  // declaration order and the reference is looked up in it.
  PuzzleWorld w{"PuzzleFlowerPot"};
  GimmickFlowerPot& pots = w.Get<GimmickFlowerPot>("/Room/Shelf");

  // Goes to the shelf; the puzzle's first frame is the next one.
  void Enter() { ShowView(w, "/Room/Shelf"); }
  static std::string Pot(int i) { return "/Room/Shelf/Pot" + std::to_string(i); }
  Numbers Plants() {
    Numbers out;
    for (size_t i = 0; i < 3; ++i) out.push_back(pots.plant(i));
    return out;
  }
  // The plant number each picture of a row shows, from the sprite name's last digit.
  Numbers Row(const std::string& prefix) {
    Numbers out;
    for (int i = 0; i < 3; ++i) {
      const auto& sprite = w.Get<engine::SpriteRenderer>(prefix + std::to_string(i)).sprite;
      // Works for numbers 0 to 9 only, as it reads a single character: a name ending in 2 gives 2.
      // A picture without a sprite gives -1, which matches no plant, so the comparison fails and
      // nothing null is followed.
      out.push_back(sprite ? sprite->name.back() - '0' : -1);
    }
    return out;
  }
  // Both rows show the plants the puzzle holds.
  void ExpectDrawn(const Numbers& plants) {
    EXPECT_EQ(Plants(), plants);
    EXPECT_EQ(Row("/Room/Shelf/Pot"), plants) << "big pots";
    EXPECT_EQ(Row("/Room/Window/Mini"), plants) << "small pots";
  }
  void FinishSwap() {
    // Stops after 120 frames so that a swap that never ends cannot hang the run. It reports
    // nothing itself; the caller's next check of the pots shows the failure.
    for (int i = 0; i < 120 && pots.pot_step() != GimmickFlowerPot::ePOTSTEP_LIST::NONE; ++i) w.Frames(1);
  }
  void Swap(int pot) {
    w.Tap(Pot(pot));
    FinishSwap();
  }
};

TEST(GimmickFlowerPotTest, StartsAsTheSmallPotsShow) {
  PotWorld p;
  p.Enter();
  p.w.Frames(1);
  p.ExpectDrawn({2, 0, 1});
  EXPECT_EQ(p.pots.step(), Step::CHECK);
}

TEST(GimmickFlowerPotTest, SmallPotsInTheAuthoredOrderAreSolvedOnTheFirstFrame) {
  PotWorld p;
  // Gives the small pots the plants 0, 1, 2 before the view is entered, because the puzzle takes
  // its starting order from these sprites.
  for (int i = 0; i < 3; ++i) p.pots.m_MiniPotList[i]->sprite = p.pots.m_MiniPotSpriteList[i];
  p.Enter();
  p.w.Frames(1);
  EXPECT_EQ(p.pots.step(), Step::WAIT);
}

TEST(GimmickFlowerPotTest, TappedPotSwapsWithTheNextOneCrossingInFront) {
  struct Case {
    int tapped;
    int other;
    Numbers after;
  };
  // From 2, 0, 1, tapping pot 0 exchanges the first two plants and gives 0, 2, 1. Pot 2 has no
  // right-hand neighbour and wraps round to pot 0, which gives 1, 0, 2.
  for (const Case& c : {Case{0, 1, {0, 2, 1}}, Case{1, 2, {2, 1, 0}}, Case{2, 0, {1, 0, 2}}}) {
    SCOPED_TRACE("pot " + std::to_string(c.tapped));
    PotWorld p;
    p.Enter();
    p.w.Frames(1);
    const engine::Vec3 from = p.w.Object(PotWorld::Pot(c.tapped))->local_position();
    const engine::Vec3 to = p.w.Object(PotWorld::Pot(c.other))->local_position();

    p.w.Tap(PotWorld::Pot(c.tapped));
    EXPECT_EQ(p.w.Plays("se_touch"), 1);
    p.w.Frames(5);
    const engine::Vec3 moving = p.w.Object(PotWorld::Pot(c.tapped))->local_position();
    const engine::Vec3 passed = p.w.Object(PotWorld::Pot(c.other))->local_position();
    // The product is positive when both differences have the same sign, so one check serves pots
    // moving right and pot 2, which moves the other way.
    EXPECT_GT((moving.x - from.x) * (to.x - from.x), 0) << "on its way to the other pot";
    // Depth keeps the crossing pots apart during the move: the tapped one is at -5 and the one it
    // passes at -0.1. Both depths are restored at the end.
    EXPECT_EQ(moving.z, -5);
    EXPECT_FLOAT_EQ(passed.z, -0.1f);
    // The plants change only when the movement ends, so both rows still show the old order here.
    p.ExpectDrawn({2, 0, 1});

    p.FinishSwap();
    p.ExpectDrawn(c.after);
    // The pot objects return to their own places and only their plants are exchanged. Paths such
    // as Pot0 therefore keep naming the same position after any number of swaps.
    EXPECT_EQ(p.w.Object(PotWorld::Pot(c.tapped))->local_position().x, from.x);
    EXPECT_EQ(p.w.Object(PotWorld::Pot(c.tapped))->local_position().z, from.z);
    EXPECT_EQ(p.w.Object(PotWorld::Pot(c.other))->local_position().z, to.z);
  }
}

TEST(GimmickFlowerPotTest, TapDuringASwapIsIgnored) {
  PotWorld p;
  p.Enter();
  p.w.Frames(1);
  p.w.Tap(PotWorld::Pot(0));
  // Had this tap counted, a second swap would have followed and a second touch sound would have
  // played.
  p.w.Tap(PotWorld::Pot(2));
  p.FinishSwap();
  p.ExpectDrawn({0, 2, 1});
  EXPECT_EQ(p.w.Plays("se_touch"), 1);
}

TEST(GimmickFlowerPotTest, SolvingOpensTheDrawerOnceAndPotsStillSwap) {
  PotWorld p;
  p.Enter();
  p.w.Frames(1);
  // Pot 0 turns 2, 0, 1 into 0, 2, 1, and pot 1 then turns that into 0, 1, 2, the solved order.
  p.Swap(0);
  p.Swap(1);
  p.ExpectDrawn({0, 1, 2});
  // The finished order is checked on a frame of its own after the swap.
  p.w.Frames(1);
  EXPECT_EQ(p.pots.step(), Step::WAIT);
  EXPECT_EQ(p.w.Get<HintManager>("/Hint").now_check_point_list(), std::vector<int32_t>{2});
  p.w.Seconds(0.5f + puzzle_testing::kFrame);
  EXPECT_TRUE(p.w.Shown("/Room/Shelf/DrawerOpen"));
  EXPECT_FALSE(p.w.Shown("/Room/Shelf/DrawerClosed"));

  // The first swap breaks the solved order and the second restores 0, 1, 2. The success sound
  // count stays at one, so a solved puzzle does not succeed again.
  p.Swap(2);
  p.ExpectDrawn({2, 1, 0});
  p.Swap(2);
  p.w.Frames(10);
  EXPECT_EQ(p.w.Plays("se_success"), 1);
}

// The box of the fixture: three sliders, answer 2, 0, 1.
struct SliderWorld {
  PuzzleWorld w{"PuzzleSlideBox"};
  GimmickSlideBox& box = w.Get<GimmickSlideBox>("/Room/Cabinet/Box");

  void Enter() { ShowView(w, "/Room/Cabinet"); }
  static std::string Slider(int i) { return "/Room/Cabinet/Box/Slider" + std::to_string(i); }
  float Y(const std::string& path) { return w.Object(path)->local_position().y; }
  // Height of the slider's mirror on the lid, which has to follow the slider in the box.
  float MiniY(int i) { return Y("/Room/Lid/Slider" + std::to_string(i)); }
};

TEST(GimmickSlideBoxTest, EachTapMovesASliderAndItsMirrorOneStepDownThenBackToTheTop) {
  SliderWorld s;
  s.Enter();
  s.w.Frames(1);
  const float x = s.w.Object(SliderWorld::Slider(1))->local_position().x;
  struct Height {
    float slider;
    float mirror;
  };
  // Heights after taps one to four. The slider starts at 0.555 and goes down by 0.65 a step, the
  // mirror starts at -0.85 and goes down by about 0.38; the fourth tap returns both to the start.
  const std::vector<Height> heights = {{-0.095f, -1.23f}, {-0.745f, -1.61f}, {-1.395f, -2.0f}, {0.555f, -0.85f}};
  for (size_t tap = 0; tap < heights.size(); ++tap) {
    SCOPED_TRACE("tap " + std::to_string(tap + 1));
    s.w.Tap(SliderWorld::Slider(1));
    // Four positions, 0 to 3: after the third tap the position is 3, and after the fourth (3 + 1)
    // % 4 is 0.
    EXPECT_EQ(s.box.position(1), static_cast<int>((tap + 1) % 4));
    EXPECT_FLOAT_EQ(s.Y(SliderWorld::Slider(1)), heights[tap].slider);
    EXPECT_FLOAT_EQ(s.MiniY(1), heights[tap].mirror);
    EXPECT_EQ(s.w.Plays("se_move"), static_cast<int>(tap + 1));
  }
  EXPECT_EQ(s.w.Object(SliderWorld::Slider(1))->local_position().x, x);
  EXPECT_FLOAT_EQ(s.Y(SliderWorld::Slider(0)), 0.555f) << "the others stay";
  EXPECT_FLOAT_EQ(s.MiniY(0), -0.85f);
}

TEST(GimmickSlideBoxTest, SolvedBoxOpensAndTakesNoMoreTaps) {
  SliderWorld s;
  s.Enter();
  s.w.Frames(1);
  // Two taps bring slider 0 to position 2, slider 1 stays at 0 and one tap brings slider 2 to 1,
  // which is the answer 2, 0, 1.
  for (int slider : {0, 0, 2}) s.w.Tap(SliderWorld::Slider(slider));
  EXPECT_EQ(s.box.step(), Step::WAIT);
  EXPECT_EQ(s.w.Get<HintManager>("/Hint").now_check_point_list(), std::vector<int32_t>{4});
  s.w.Seconds(0.5f + puzzle_testing::kFrame);
  EXPECT_TRUE(s.w.Shown("/Room/Cabinet/Box/Open"));
  // The slider must still be visible, otherwise the taps below would miss it for that reason and
  // prove nothing about the solved box.
  ASSERT_TRUE(s.w.Shown(SliderWorld::Slider(0)));

  s.w.Tap(SliderWorld::Slider(0));
  s.w.Tap(SliderWorld::Slider(1));
  EXPECT_EQ(s.box.position(0), 2);
  EXPECT_EQ(s.box.position(1), 0);
  EXPECT_FLOAT_EQ(s.Y(SliderWorld::Slider(1)), 0.555f);
  EXPECT_EQ(s.w.Plays("se_move"), 3);
}

TEST(GimmickSlideBoxTest, OnlyTheSlidersWithAnAnswerCount) {
  struct Case {
    const char* name;
    std::vector<int32_t> answer;
    Step after_first_frame;
  };
  // All sliders start at position 0. An empty answer leaves nothing to compare and counts as
  // solved at once; {0} agrees with slider 0, and {0, 1} fails because slider 1 is at 0.
  const std::vector<Case> cases = {
      {"no answer", {}, Step::WAIT},
      {"first slider at the top", {0}, Step::WAIT},
      {"second slider one down", {0, 1}, Step::CHECK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliderWorld s;
    s.box.m_AnsPosList = c.answer;
    s.Enter();
    s.w.Frames(1);
    EXPECT_EQ(s.box.step(), c.after_first_frame);
  }
}

}  // namespace
