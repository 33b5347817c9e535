/*
 * Tests two feeding puzzles: mice that are served dishes from the item bar, and a doll that bites
 * on whatever has been placed in it. A served dish leaves the bar, one mouse eats at a time and
 * the back arrow is hidden meanwhile; the right dish turns the hungry mouse into its full picture.
 * After the last mouse a fade to black hides the clearing of the room. The kitchen counter follows
 * the number of hungry mice and held dishes. Timed steps are checked by running fractions of a
 * second between the looks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/collider.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"
#include "game/puzzles/feeding_puzzles.h"
#include "game/room/bg_changer.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleTest;
using Lines = std::vector<std::string>;

// ---- Mice and the dish counter

class GimmickMouseTest : public PuzzleTest {
 protected:
  GimmickMouseTest() : PuzzleTest("GimmickMouse") {}

  std::string Mouse(const std::string& name) { return "/Room/Dining/Family/" + name; }
  // Serves the dish from the bar to the mouse: selects it and taps the mouse's body.
  void Serve(const std::string& dish, const std::string& mouse) {
    // The dish has to be selected before the tap, because a mouse takes only the item that is
    // selected in the bar.
    w.Select(w.Give(dish));
    w.Tap(Mouse(mouse) + "/Body");
  }
  // The wait before the meal and the meal itself.
  void Meal() { w.Seconds(0.8f); }
  // Tells a destroyed object from a hidden one: a fed mouse is removed altogether, while its other
  // pictures are only switched on or off.
  bool Exists(const std::string& path) { return w.t.engine().scenes().FindPath(path) != nullptr; }
  ItemData* HeldItem(const std::string& item) {
    for (const auto& slot : w.bar().m_ItemArray) {
      // The bar's array can contain empty slots, so each is tested before its object is asked for
      // a name.
      if (slot && slot->game_object().name() == item) return slot.get();
    }
    return nullptr;
  }
  bool Held(const std::string& item) { return HeldItem(item) != nullptr; }
  FadeBoard& Fade() { return *CommonData::Instance()->GetFadeBoard(); }
};

TEST_F(GimmickMouseTest, AWrongDishIsEatenUpAndTheMouseStaysHungry) {
  Serve("Dish2", "Child");
  EXPECT_FALSE(Held("Dish2")) << "served dishes are used up";
  EXPECT_EQ(w.Plays("se_eat"), 1);
  EXPECT_FALSE(w.Shown("/Room/Dining/Back")) << "hidden during the meal";
  // The meal is placed as a new child under the mouse's food position, so it is looked up there
  // and not by a fixed path.
  engine::GameObject* served = w.Object(Mouse("Child") + "/FoodPos")->child(0);
  EXPECT_EQ(served->name(), "Food2");
  EXPECT_EQ(served->local_position(), (engine::Vec3{0, -0.2f, -0.1f})) << "the template's own placement";

  Meal();
  EXPECT_TRUE(Exists(Mouse("Child")));
  EXPECT_FALSE(w.Shown("/Room/Dining/ChildFull"));
  EXPECT_EQ(w.Plays("se_mouse_suc"), 0);
  EXPECT_TRUE(w.Shown("/Room/Dining/Back"));

  // The right dish this time, but the point is that the failed meal left the mouse ready to eat
  // again.
  Serve("Dish1", "Child");
  EXPECT_EQ(w.Plays("se_eat"), 2) << "a hungry mouse takes the next dish";
}

TEST_F(GimmickMouseTest, WhileOneMouseEatsTheOthersTakeNothing) {
  Serve("Dish1", "Child");
  // The tap on Mother has no effect while Child eats, so Dish2 must stay in the bar and no second
  // eating sound may play.
  Serve("Dish2", "Mother");
  EXPECT_TRUE(Held("Dish2"));
  EXPECT_EQ(w.Plays("se_eat"), 1);
  w.Seconds(0.5f);
  EXPECT_FALSE(w.Shown("/Room/Dining/Back")) << "still eating";
  w.Seconds(0.3f);
  EXPECT_TRUE(w.Shown("/Room/Dining/Back"));

  // Dish2 is not selected again here, so this also shows that the refused tap left the selection
  // alone.
  w.Tap(Mouse("Mother") + "/Body");
  EXPECT_FALSE(Held("Dish2")) << "after the meal the others take dishes again";
}

TEST_F(GimmickMouseTest, OnlyADishSelectedInTheBarIsServed) {
  w.Give("Dish1");
  w.Tap(Mouse("Child") + "/Body");
  EXPECT_TRUE(Held("Dish1")) << "nothing selected";
  // Selects something that is not food, so the refusal depends on the kind of item and not just on
  // the lack of a selection.
  w.Select(w.Give("Key"));
  w.Tap(Mouse("Child") + "/Body");
  EXPECT_TRUE(Held("Key")) << "not a dish";
  EXPECT_EQ(w.Plays("se_eat"), 0);
}

TEST_F(GimmickMouseTest, FedRightInAnyOrderTheMiceAreContentAndTheRoomIsCleared) {
  // Father comes before Child here and Mother is left for last, so the clearing cannot depend on
  // the order in which the scene lists them.
  for (const auto& [dish, mouse] : std::vector<std::pair<std::string, std::string>>{
           {"Dish3", "Father"}, {"Dish1", "Child"}}) {
    Serve(dish, mouse);
    Meal();
    EXPECT_TRUE(w.Shown("/Room/Dining/" + mouse + "Full")) << mouse;
    EXPECT_FALSE(Exists(Mouse(mouse))) << mouse << " left with its dish";
  }
  EXPECT_EQ(w.Plays("se_mouse_suc"), 2);
  // The journal stays empty after two mice; the entry comes only when no hungry mouse is left.
  EXPECT_TRUE(w.TakeJournal().empty());

  Serve("Dish2", "Mother");
  w.Seconds(0.75f);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
  // After the earlier meals the arrow was back by now. After the last one it stays hidden, so the
  // player cannot leave before the room has been cleared.
  EXPECT_FALSE(w.Shown("/Room/Dining/Back"));

  // The reveal after 0.2 s, then the fade to black.
  w.Seconds(0.25f);
  EXPECT_NE(Fade().GetState(), FadeBoard::eSTEP_LIST::NONE);
  EXPECT_TRUE(w.Shown("/Room/Dining/MotherFull")) << "still there while the screen darkens";
  EXPECT_FALSE(w.Shown("/Room/Dining/Back"));

  // By now the screen has been fully dark, and the full mice, their shadows and the door were
  // switched behind it.
  w.Seconds(0.3f);
  for (const std::string mouse : {"Child", "Mother", "Father"}) {
    EXPECT_FALSE(w.Shown("/Room/Dining/" + mouse + "Full")) << mouse;
    EXPECT_FALSE(w.Shown("/Room/Dining/" + mouse + "Shadow")) << mouse;
  }
  EXPECT_TRUE(w.Get<engine::BoxCollider2D>("/Room/Dining/Door").enabled());
  EXPECT_FALSE(w.Shown("/Room/Dining/Back")) << "fading in";

  w.Seconds(0.3f);
  EXPECT_EQ(Fade().GetState(), FadeBoard::eSTEP_LIST::NONE);
  EXPECT_TRUE(w.Shown("/Room/Dining/Back"));
}

TEST_F(GimmickMouseTest, TheCounterOffersAsManyDishesAsThereAreHungryMice) {
  auto& views = w.Get<BgChanger>("/BgChanger");
  views.InstantChange(w.Object("/Room/Kitchen"));
  w.Frames(1);
  // Sums up the counter in one string: T for each tap area that works, then P for each plate that
  // is shown, with a dash for the others. All six can then be compared at once.
  auto state = [&] {
    std::string out;
    for (int k = 1; k <= 3; ++k) {
      out += w.Get<engine::BoxCollider2D>("/Room/Kitchen/Counter/Take" + std::to_string(k)).enabled() ? 'T' : '-';
    }
    out += ' ';
    for (int k = 1; k <= 3; ++k) out += w.Shown("/Room/Kitchen/Counter/Plate" + std::to_string(k)) ? 'P' : '-';
    return out;
  };
  // The number of plates is hungry mice minus dishes held: 3 - 0 = 3 here, 3 - 2 = 1 after two are
  // taken and 3 - 3 = 0 after the third.
  EXPECT_EQ(state(), "TTT PPP") << "three hungry mice, no dish held";

  w.Tap("/Room/Kitchen/Counter/Take1");
  w.Tap("/Room/Kitchen/Counter/Take2");
  // The counter is brought up to date on a frame, so one has to run after the taps before its
  // state is read.
  w.Frames(1);
  EXPECT_EQ(state(), "--T --P") << "two held: the third plate stays, the taken ones keep their tap areas off";

  w.Tap("/Room/Kitchen/Counter/Take3");
  w.Frames(1);
  EXPECT_EQ(state(), "--- ---") << "one dish per hungry mouse";

  views.InstantChange(w.Object("/Room/Dining"));
  w.Frames(1);
  // The right dish for Child, so one hungry mouse and one held dish go together: 2 - 2 leaves no
  // plate.
  w.Select(HeldItem("Dish1"));
  w.Tap(Mouse("Child") + "/Body");
  Meal();
  views.InstantChange(w.Object("/Room/Kitchen"));
  w.Frames(1);
  EXPECT_EQ(state(), "--- ---") << "two hungry, two dishes held";

  views.InstantChange(w.Object("/Room/Dining"));
  w.Frames(1);
  // Dish3 is the wrong one for Mother. It is used up but she stays hungry, so 2 - 1 = 1 plate is
  // offered again.
  w.Select(HeldItem("Dish3"));
  w.Tap(Mouse("Mother") + "/Body");
  Meal();
  views.InstantChange(w.Object("/Room/Kitchen"));
  w.Frames(1);
  EXPECT_EQ(state(), "T-T -P-") << "two hungry, dish 2 held: its tap area stays off, the others work again";
}

// ---- Nutcracker doll

class GimmickDollTest : public PuzzleTest {
 protected:
  GimmickDollTest() : PuzzleTest("GimmickDoll") {}

  bool Biting(const std::string& path) { return w.Get<engine::Animator>(path).IsInState("bite"); }
  // Adds up the three sounds a bite can have, so that a sum of zero proves none was played.
  int Sounds() { return w.Plays("se_doll_eat") + w.Plays("se_kurumi") + w.Plays("se_orb"); }
  void Bite() {
    w.Tap("/Room/Toys/Doll");
    // The bite state is read from the animator, which needs a frame to enter it after the tap.
    w.Frames(1);
  }
};

TEST_F(GimmickDollTest, AnEmptyDollBitesSilently) {
  Bite();
  EXPECT_TRUE(Biting("/Room/Toys/Doll"));
  EXPECT_FALSE(w.Shown("/Room/Toys/Doll/Smile"));
  EXPECT_EQ(Sounds(), 0);
  EXPECT_TRUE(w.TakeJournal().empty());
}

TEST_F(GimmickDollTest, APlacedWalnutCracksAtEveryBite) {
  // Makes the walnut visible by hand in place of the item play that would put it there; the doll
  // reacts to what is active.
  w.Object("/Room/Toys/Doll/Kurumi")->SetActive(true);
  Bite();
  EXPECT_TRUE(Biting("/Room/Toys/Doll/Kurumi"));
  EXPECT_EQ(w.Plays("se_kurumi"), 1);
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
  // Time between the two bites. Taking the journal above has emptied it, so the single entry
  // expected next comes from the second bite alone.
  w.Seconds(0.4f);
  Bite();
  EXPECT_EQ(w.TakeJournal(), Lines{"poke"});
  EXPECT_TRUE(w.Shown("/Room/Toys/Doll/Kurumi"));
  EXPECT_EQ(w.Plays("se_orb"), 0);
}

TEST_F(GimmickDollTest, APlacedOrnamentPlaysItsAnimation) {
  w.Object("/Room/Toys/Doll/Orb")->SetActive(true);
  Bite();
  EXPECT_TRUE(Biting("/Room/Toys/Doll/Orb"));
  EXPECT_EQ(w.Plays("se_orb"), 1);
  EXPECT_TRUE(w.TakeJournal().empty());
}

TEST_F(GimmickDollTest, TheScenesBiteHasItsSound) {
  // Calls the scene's entry point directly. It plays the eating sound, whereas a tap on the empty
  // doll bites without any.
  w.Get<GimmickDoll>("/Room/Toys/Doll").PlayEatAnim();
  w.Frames(1);
  EXPECT_TRUE(Biting("/Room/Toys/Doll"));
  EXPECT_FALSE(w.Shown("/Room/Toys/Doll/Smile"));
  EXPECT_EQ(w.Plays("se_doll_eat"), 1);
}

TEST_F(GimmickDollTest, TapsDuringAViewChangeAreIgnored) {
  // Uses the gradual change, not the instant one, so that a change is still in progress when the
  // doll is tapped.
  w.Get<BgChanger>("/BgChanger").Change(w.Object("/Room/Hall"));
  Bite();
  EXPECT_FALSE(Biting("/Room/Toys/Doll"));
  EXPECT_TRUE(w.Shown("/Room/Toys/Doll/Smile"));
}

}  // namespace
