/*
 * Taps objects in a room and checks what a success or a failure does to the inventory, the sounds,
 * the event lists, the view and the tapped object. A tap first has to meet every condition, such
 * as a selected item or a number of cat pieces; only then is anything used up or changed. Most
 * scenarios start from one loaded scene and adjust a component's fields before tapping. View
 * switches and fades go on after the tap, so those tests step further frames before looking at the
 * result.
 */
#include "game/room/touch_event.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/inventory/item_window.h"
#include "game/room/bg_changer.h"
#include "tests/game/room/room_world.h"

using room_testing::Lines;
using room_testing::RoomWorld;
using ThisState = TouchEvent::eTHIS_STATE_LIST;

namespace {

class TouchEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(w.Load("RoomTouchEvent"));
    changer = w.Get<BgChanger>("/BgChanger");
    drawer = w.Get<TouchEvent>("/Room/Wall/Drawer");
    coin = w.Get<TouchEvent>("/Room/Wall/Coin");
    door = w.Get<TouchEvent>("/Room/Wall/Door");
    ASSERT_TRUE(changer && drawer && coin && door);
  }
  // Taps and reports what was heard: the effects playing and the event lists' lines.
  std::pair<Lines, Lines> TapAndListen(const std::string& path) {
    // Clears sounds and lines left by earlier steps, so the result belongs to this tap alone.
    w.StopEffects();
    w.TakeJournal();
    w.Tap(path);
    // Reading the journal also empties it, so a later TakeJournal in the same test returns only
    // newer lines.
    return {w.PlayingEffects(), w.TakeJournal()};
  }
  bool RunSwitchToEnd() {
    // Gives up after 200 frames, about 3 s, so a switch that never ends fails the test instead of
    // hanging it.
    for (int i = 0; i < 200 && changer->IsChange(); ++i) w.Frames(1);
    return !changer->IsChange();
  }

  RoomWorld w;
  BgChanger* changer = nullptr;
  TouchEvent* drawer = nullptr;
  TouchEvent* coin = nullptr;
  TouchEvent* door = nullptr;
};

TEST_F(TouchEventTest, TheRightItemIsUsedUpAndTheSuccessEffectsRun) {
  // Follows the bar's copy and tests false once that copy is destroyed, which is how using it up
  // is seen.
  engine::Ref<ItemData> key = w.Give("Items/Key");
  auto [sounds, journal] = TapAndListen("/Room/Wall/Drawer");
  EXPECT_EQ(sounds, (Lines{"Sounds/se_ok"}));
  EXPECT_EQ(journal, (Lines{"journal:text=drawer opened"}));
  EXPECT_FALSE(w.IsShown("/Room/Wall/DrawerClosed")) << "the used part, HIDDEN";
  EXPECT_FALSE(w.IsShown("/Room/Wall/Lock"));
  EXPECT_TRUE(w.IsShown("/Room/Wall/DrawerOpen"));
  EXPECT_FALSE(key) << "a key of one use leaves the bar";
  EXPECT_EQ(w.Bar()->GetSelect(), nullptr);
  EXPECT_FALSE(w.Get<engine::Collider2D>("/Room/Wall/Drawer")->enabled()) << "HIDDEN: no more taps";
  EXPECT_TRUE(w.Get<engine::SpriteRenderer>("/Room/Wall/Drawer")->enabled()) << "the picture stays";
}

TEST_F(TouchEventTest, EachUseCountsDownAndClearsThePressUntilTheLastUse) {
  // The coin template has two uses, so one is left after the first tap.
  drawer->m_UseItem = w.Template("Items/Coin");
  // In the HIDDEN state the collider would go off after the first success and the second tap would
  // hit nothing.
  drawer->m_ThisState = ThisState::NONE;
  engine::Ref<ItemData> item = w.Give("Items/Coin");
  // Set by hand, so that the tap has something to clear.
  item->m_IsPress = true;
  w.Tap("/Room/Wall/Drawer");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->m_UseCount, 1);
  EXPECT_FALSE(item->m_IsPress);
  EXPECT_EQ(w.Bar()->GetSelect(), item.get()) << "still selected for its second use";
  w.TakeJournal();
  w.Tap("/Room/Wall/Drawer");
  EXPECT_FALSE(item) << "gone at its last use";
  EXPECT_EQ(w.TakeJournal(), (Lines{"journal:text=drawer opened"})) << "NONE: tappable again";
}

struct FailCase {
  const char* name;
  const char* target;
  const char* selected;  // item template selected in the bar, or nullptr
  // Cat pieces held when the target is tapped.
  int pieces;
  // The text only; the test puts "journal:text=" in front of it.
  const char* fail_line;
  friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }
};

class TouchEventFailTest : public TouchEventTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(TouchEventFailTest, PlaysTheFailureSoundRunsTheFailureEventsAndKeepsTheSelection) {
  const FailCase& c = GetParam();
  w.SetCatPieces(c.pieces);
  // Null when the case selects nothing, so the check below also proves that nothing became
  // selected.
  ItemData* selected = c.selected ? w.Give(c.selected) : nullptr;
  auto [sounds, journal] = TapAndListen(c.target);
  EXPECT_EQ(sounds, (Lines{"Sounds/se_ng"}));
  EXPECT_EQ(journal, (Lines{std::string("journal:text=") + c.fail_line}));
  EXPECT_EQ(w.Bar()->GetSelect(), selected);
  EXPECT_TRUE(w.IsShown("/Room/Wall/Lock")) << "nothing of the success";
  EXPECT_TRUE(w.IsShown("/Room/Wall/DrawerClosed"));
  EXPECT_FALSE(changer->IsChange());
}

// The drawer wants the key, so it fails with no item and with the coin. The door wants three
// pieces, so two is the nearest count that fails.
INSTANTIATE_TEST_SUITE_P(
    Conditions, TouchEventFailTest,
    ::testing::Values(FailCase{"NothingSelected", "/Room/Wall/Drawer", nullptr, 0, "drawer locked"},
                      FailCase{"WrongItem", "/Room/Wall/Drawer", "Items/Coin", 0, "drawer locked"},
                      FailCase{"TwoOfThreePieces", "/Room/Wall/Door", nullptr, 2, "door shut"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchEventTest, TooFewPiecesKeepTheNeededItemForTheNextTry) {
  // The door now has two conditions. The item one holds and the piece count does not, which shows
  // that nothing is used before all have been checked.
  door->m_UseItem = w.Template("Items/Key");
  w.SetCatPieces(2);
  engine::Ref<ItemData> key = w.Give("Items/Key");
  auto [sounds, journal] = TapAndListen("/Room/Wall/Door");
  ASSERT_TRUE(key) << "a failed tap uses nothing up";
  EXPECT_EQ(w.Bar()->GetSelect(), key.get());
  EXPECT_EQ(sounds, (Lines{"Sounds/se_ng"}));
  EXPECT_EQ(journal, (Lines{"journal:text=door shut"}));

  // The same key is still selected, so the third piece is the only thing that changes between the
  // two tries.
  w.SetCatPieces(3);
  w.TakeJournal();
  w.Tap("/Room/Wall/Door");
  EXPECT_FALSE(key) << "used once every condition holds";
  EXPECT_TRUE(changer->IsChange());
}

TEST_F(TouchEventTest, AFullBarLeavesTheItemInTheRoomUntilThereIsRoom) {
  for (const char* name : {"Items/Key", "Items/Key", "Items/Key", "Items/Key", "Items/Key"}) w.Give(name, false);
  // Slots run from 0 to 4, so an index of 5 means that none is blank.
  ASSERT_EQ(w.Bar()->GetBlankItemDataIndex(), 5) << "the fixture's bar has five slots";
  auto [sounds, journal] = TapAndListen("/Room/Wall/Coin");
  EXPECT_EQ(sounds, (Lines{"Sounds/se_pre"})) << "the bar's short full sound";
  EXPECT_EQ(journal, (Lines{}));
  EXPECT_EQ(w.Bar()->GetItemDataNum(), 5);
  EXPECT_TRUE(w.IsShown("/Room/Wall/Coin")) << "still there to be taken";
  EXPECT_TRUE(w.IsShown("/Room/Wall/CoinShine"));
  // A fade takes six frames and the removal one more, so ten would have been enough for the coin
  // to vanish.
  w.Frames(10);
  ASSERT_NE(w.Object("/Room/Wall/Coin"), nullptr) << "not faded away";

  // Dropping the reference makes the slot blank; the coin's item then fills it, which brings the
  // count back to 5.
  w.Bar()->m_ItemArray[4].Reset();  // a slot empties
  auto [taken_sounds, taken] = TapAndListen("/Room/Wall/Coin");
  EXPECT_EQ(taken, (Lines{"journal:text=coin taken"}));
  EXPECT_EQ(w.Bar()->GetItemDataNum(), 5);
}

TEST_F(TouchEventTest, ATapDuringAFadeSwitchIsIgnored) {
  engine::Ref<ItemData> key = w.Give("Items/Key");
  changer->Change(w.Object("/Room/Shelf"));
  // Moves the switch past its first frame, and the next check makes sure it has not ended yet.
  w.Frames(2);
  ASSERT_TRUE(changer->IsChange());
  auto [sounds, journal] = TapAndListen("/Room/Wall/Drawer");
  EXPECT_TRUE(sounds.empty());
  EXPECT_TRUE(journal.empty());
  ASSERT_TRUE(key) << "no item used";
  // The key has a single use, so an unchanged count of 1 means that it was not touched.
  EXPECT_EQ(key->m_UseCount, 1);
  EXPECT_EQ(w.Bar()->GetSelect(), key.get());
  EXPECT_TRUE(w.IsShown("/Room/Wall/DrawerClosed"));
}

TEST_F(TouchEventTest, AGivenItemEntersTheBarAtOnceWhileThePartListsWaitForTheSwap) {
  // The coin now gives an item and switches the view with the same tap, so the timing of the two
  // can be compared.
  coin->m_ChangeBg = w.Object("/Room/Shelf");
  coin->m_UseErasePartObj = {w.Object("/Room/Wall/Lock")};
  coin->m_UseVisiblePartObj = {w.Object("/Room/Shelf/Book")};
  auto [sounds, journal] = TapAndListen("/Room/Wall/Coin");

  // Read straight after the tap's frame, while the switch is still running.
  ItemData* inBar = w.Bar()->m_ItemArray[0].get();
  ASSERT_NE(inBar, nullptr);
  EXPECT_EQ(inBar->m_Type, ItemData::eTYPE_LIST::ORB);
  EXPECT_TRUE(w.Get<ItemWindow>("/Bar/ItemWindow")->game_object().active_self()) << "the pick-up popup";
  EXPECT_EQ(sounds, (Lines{"Sounds/se_get", "Sounds/se_ok"}));
  EXPECT_EQ(journal, (Lines{"journal:text=coin taken"}));
  EXPECT_EQ(w.t.engine().scenes().FindPath("/Room/Wall/CoinShine"), nullptr) << "the room's part of the item";
  EXPECT_TRUE(changer->IsChange());
  EXPECT_TRUE(w.IsShown("/Room/Wall/Lock")) << "the lists wait for the black screen";
  EXPECT_FALSE(w.IsShown("/Room/Shelf/Book"));

  // The part lists are applied somewhere within the switch, so their effect is checked only after
  // it has ended.
  ASSERT_TRUE(RunSwitchToEnd());
  EXPECT_TRUE(w.IsShown("/Room/Shelf"));
  EXPECT_FALSE(w.IsShown("/Room/Wall/Lock"));
  EXPECT_TRUE(w.IsShown("/Room/Shelf/Book"));
}

TEST_F(TouchEventTest, AnInstantSwitchLeavesThePartListsAlone) {
  door->m_eBGChangeType = TouchEvent::eBGCHANGE_TYPE_LIST::INSTANT;
  w.SetCatPieces(3);
  w.Tap("/Room/Wall/Door");
  EXPECT_TRUE(w.IsShown("/Room/Shelf"));
  EXPECT_FALSE(w.IsShown("/Room/Wall"));
  EXPECT_FALSE(changer->IsChange());
  // The switch is already over by now; the extra frames would expose a part list applied late.
  w.Frames(30);
  EXPECT_TRUE(w.IsShown("/Room/Wall/Lock"));
  EXPECT_FALSE(w.IsShown("/Room/Shelf/Book"));
}

TEST_F(TouchEventTest, FadeDeleteFadesThePictureOverSixFramesThenDestroysTheObject) {
  engine::Ref<engine::GameObject> object = w.Object("/Room/Wall/Coin");
  auto* picture = object->GetComponent<engine::SpriteRenderer>();
  w.Tap("/Room/Wall/Coin");
  // The alpha drops by a fifth per frame. The first frame after the tap still shows 1.0, and the
  // sixth reaches 0.0 with the object still there.
  for (float alpha : {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 0.0f}) {
    w.Frames(1);
    // Guards the plain picture pointer, which is valid only as long as the object exists.
    ASSERT_TRUE(object);
    EXPECT_FLOAT_EQ(picture->color.a, alpha);
    EXPECT_EQ(picture->color, (engine::Color{1, 0.5f, 0, alpha})) << "only the alpha changes";
    EXPECT_TRUE(object->GetComponent<engine::Collider2D>()->enabled()) << "the collider stays during the fade";
  }
  // The seventh frame destroys the object, one frame after it became fully transparent.
  w.Frames(1);
  EXPECT_FALSE(object);
}

TEST_F(TouchEventTest, FadeDeleteCountsFramesNotTime) {
  engine::Ref<engine::GameObject> object = w.Object("/Room/Wall/Coin");
  w.Tap("/Room/Wall/Coin");
  // Stops game time after the tap; a fade driven by elapsed time would stand still and the object
  // would survive.
  w.t.engine().time().set_time_scale(0);
  // Six frames of fade and one for the removal.
  w.Frames(7);
  EXPECT_FALSE(object);
}

TEST_F(TouchEventTest, FadeDeleteWithoutAPictureDestroysAtOnce) {
  door->m_ThisState = ThisState::FADE_DELETE;
  // Without a target view the tap starts no switch, so only the removal is tested.
  door->m_ChangeBg.Reset();
  w.SetCatPieces(3);
  engine::Ref<engine::GameObject> object = w.Object("/Room/Wall/Door");
  // No frames are added after the tap: the door has to be gone within the tap's own frame.
  w.Tap("/Room/Wall/Door");
  EXPECT_FALSE(object);
}

struct StateCase {
  const char* name;
  ThisState state;
  bool exists;
  // Compared only when the object still exists, so the value is not used for Delete.
  bool collider;
  int successes_of_two_taps;
  friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
};

class TouchEventStateTest : public TouchEventTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TouchEventStateTest, TheTappedObjectAfterASuccess) {
  const StateCase& c = GetParam();
  // With no item needed, a second tap can fail only because of the state left by the first.
  drawer->m_UseItem.Reset();
  drawer->m_ThisState = c.state;
  engine::Ref<engine::GameObject> object = w.Object("/Room/Wall/Drawer");
  // Taken before the first tap, because afterwards the object may be gone and the lookup would
  // record a failure.
  const engine::Vec2 at = w.ScreenPoint("/Room/Wall/Drawer");
  w.TapAt(at);
  ASSERT_EQ(bool(object), c.exists);
  if (c.exists) {
    EXPECT_EQ(object->GetComponent<engine::Collider2D>()->enabled(), c.collider);
  }
  w.TapAt(at);
  // Each success writes one line and a tap that hits nothing writes none, so the size counts the
  // successes.
  EXPECT_EQ(w.TakeJournal().size(), static_cast<size_t>(c.successes_of_two_taps));
}

INSTANTIATE_TEST_SUITE_P(States, TouchEventStateTest,
                         ::testing::Values(StateCase{"None", ThisState::NONE, true, true, 2},
                                           StateCase{"Hidden", ThisState::HIDDEN, true, false, 1},
                                           StateCase{"Delete", ThisState::DELETE, false, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hatch needs the key and hides the lock, but the scene has no inventory bar.
TEST(TouchEventWithoutBarTest, ConditionsHoldItemEffectsAreSkippedAndTheViewStillSwitches) {
  // Builds its own world, because the fixture's set-up loads a scene that has a bar.
  RoomWorld w;
  ASSERT_TRUE(w.Load("RoomViews"));
  w.Tap("/Room/Wall/Hatch");
  // Already true after the tap's single frame, so this switch does not go through a fade.
  EXPECT_TRUE(w.IsShown("/Room/Drawer"));
  EXPECT_FALSE(w.IsShown("/Room/Wall"));
  // The key condition did not stop the tap, yet the lock it would have hidden is still shown.
  EXPECT_TRUE(w.IsShown("/Room/Parts/Lock"));
}

}  // namespace
