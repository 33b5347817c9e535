/*
 * Checks what each numeric code does when an animation passes it to the cat's event component. A
 * table pairs every code with the expected state of the scene, and one parameterised test calls
 * the code, runs a frame and compares everything, so an unwanted side effect fails as well. A
 * separate test lets the animation clip itself issue the codes and looks at the scene before and
 * after each one.
 */
#include "game/room/anim_event.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/animator.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/room/room_world.h"

using room_testing::Lines;
using room_testing::RoomWorld;

namespace {

// What the cat scene looks like after one EventTrigger call and the end of the next frame
// (the clip's own events come later).
struct After {
  // The defaults describe a call that changes nothing, so a case names just its differences.
  // Designated initialisers must keep the order of these fields; reordering them breaks the cases
  // that set more than one.
  bool cat_exists = true;
  bool cat_shown = true;
  bool picture = true;
  bool paw_collider = false;
  bool tail_collider = false;
  bool lists_applied = false;  // sleeping hidden, awake shown, whiskers (in both) shown
  Lines journal = {};
  Lines sounds = {};
  bool animator = true;
};

struct CodeCase {
  const char* name;
  int code;
  After after;
  // GoogleTest finds this overload and prints the case by name in its messages.
  friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }
};

class AnimEventCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(AnimEventCodeTest, EventTrigger) {
  RoomWorld w;
  ASSERT_TRUE(w.Load("RoomAnimEvent"));
  // A reference that turns false when the object is destroyed; a plain pointer would dangle after
  // the frame below.
  engine::Ref<engine::GameObject> cat = w.Object("/Cat");
  // Silences whatever the scene started by itself, so the list taken after the call holds just the
  // sound of the code.
  w.StopEffects();
  const After& want = GetParam().after;
  cat->GetComponent<AnimEvent>()->EventTrigger(GetParam().code);
  const Lines sounds = w.PlayingEffects();
  w.Frames(1);  // destruction waits for the end of the frame

  // Asserted, not just expected, because the block below reads the cat through this reference.
  ASSERT_EQ(bool(cat), want.cat_exists);
  if (want.cat_exists) {
    EXPECT_EQ(cat->active_self(), want.cat_shown);
    EXPECT_EQ(cat->GetComponent<engine::SpriteRenderer>()->enabled(), want.picture);
    // No case expects the tail's collider on: the tail is inactive, and code 2 has to pass it over
    // while it enables the others.
    EXPECT_EQ(w.Get<engine::Collider2D>("/Cat/Paw")->enabled(), want.paw_collider);
    EXPECT_EQ(w.Get<engine::Collider2D>("/Cat/Tail")->enabled(), want.tail_collider) << "inactive: left alone";
    EXPECT_EQ(cat->GetComponent<engine::Collider2D>()->enabled(), want.paw_collider) << "its own box too";
    EXPECT_EQ(cat->GetComponent<engine::Animator>()->enabled(), want.animator);
  }
  EXPECT_EQ(w.IsShown("/Room/CatSleeping"), !want.lists_applied);
  EXPECT_EQ(w.IsShown("/Room/CatAwake"), want.lists_applied);
  EXPECT_EQ(w.IsShown("/Room/Whiskers"), want.lists_applied) << "in both lists: ends shown";
  EXPECT_EQ(w.TakeJournal(), want.journal);
  EXPECT_EQ(sounds, want.sounds);
}

// The last two codes lie just outside 0 to 7 and must do nothing. The case names become part of
// the test names, so they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Codes, AnimEventCodeTest,
    ::testing::Values(
        CodeCase{"DestroyThenLists", 0, {.cat_exists = false, .lists_applied = true}},
        CodeCase{"HidePicture", 1, {.picture = false}},
        CodeCase{"EnableBoxColliders", 2, {.paw_collider = true}},
        CodeCase{"Deactivate", 3, {.cat_shown = false}},
        CodeCase{"Lists", 4, {.lists_applied = true}},
        CodeCase{"Events", 5, {.journal = {"journal:poke"}}},
        CodeCase{"Sound", 6, {.sounds = {"Sounds/se_tap"}}},
        CodeCase{"StopAnimator", 7, {.animator = false}},
        CodeCase{"Unknown", 8, {}},
        CodeCase{"Negative", -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The cat's clip calls code 4 half-way and code 2 at its end.
TEST(AnimEventClipTest, TheAnimationCallsTheCodesAtTheirTimes) {
  RoomWorld w;
  ASSERT_TRUE(w.Load("RoomAnimEvent"));
  // The scene is read after 28, 36 and 68 frames in all. Code 4 must fall between the first two
  // readings and code 2 between the last two, which leaves some frames of slack around each.
  w.Frames(28);
  EXPECT_TRUE(w.IsShown("/Room/CatSleeping"));
  w.Frames(8);
  EXPECT_FALSE(w.IsShown("/Room/CatSleeping"));
  EXPECT_TRUE(w.IsShown("/Room/Whiskers"));
  EXPECT_FALSE(w.Get<engine::Collider2D>("/Cat/Paw")->enabled());
  w.Frames(32);
  EXPECT_TRUE(w.Get<engine::Collider2D>("/Cat/Paw")->enabled());
}

}  // namespace
