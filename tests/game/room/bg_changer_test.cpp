/*
 * Tests how the room moves from one view to another: by a fade through black, at once, or by a
 * zoom. A switch is started by a call or a tap and then advanced frame by frame until the changer
 * says it has ended, with the views, part lists, overlay and zoom pose checked on the way. Other
 * tests interrupt a running switch, turn on reduced motion, name a missing object or leave out the
 * fade board. The fixture holds plain pointers into the loaded scene, so they are good just as
 * long as its world.
 */
#include "game/room/bg_changer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/data/component_type.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"
#include "tests/game/room/room_world.h"

using room_testing::kDt;
using room_testing::RoomWorld;
using BgChangerStep = BgChanger::eSTEP_LIST;

namespace {

// Which of the room's objects are shown, by their own flags.
struct Shown {
  // The order matters: Now() and the expected values in the tests fill these flags by position.
  bool wall, drawer, box, lock, key, note;
  friend bool operator==(const Shown&, const Shown&) = default;
};

class BgChangerTest : public ::testing::Test {
 protected:
  // An assertion that fails here keeps the test body from running, so the tests use the three
  // pointers unchecked.
  void SetUp() override {
    ASSERT_TRUE(w.Load("RoomViews"));
    changer = w.Get<BgChanger>("/BgChanger");
    fade = w.Get<FadeBoard>("/Common/FadeBoard");
    overlay = w.Get<engine::SpriteRenderer>("/Common/FadeBoard");
    ASSERT_TRUE(changer && fade && overlay);
  }
  engine::GameObject* View(const char* name) { return w.Object(std::string("/Room/") + name); }
  ObjectList Parts(std::initializer_list<const char*> names) {
    ObjectList out;
    for (const char* name : names) out.emplace_back(w.Object(std::string("/Room/Parts/") + name));
    return out;
  }
  Shown Now() {
    return {w.IsShown("/Room/Wall"),       w.IsShown("/Room/Drawer"),    w.IsShown("/Room/Box"),
            w.IsShown("/Room/Parts/Lock"), w.IsShown("/Room/Parts/Key"), w.IsShown("/Room/Parts/Note")};
  }
  // Frames until the switch has ended; false if it never does.
  bool RunToEnd() {
    // The limit of 200 frames turns a switch that never ends into a failed test instead of a hang.
    for (int i = 0; i < 200 && changer->IsChange(); ++i) w.Frames(1);
    return !changer->IsChange();
  }

  RoomWorld w;
  BgChanger* changer = nullptr;
  FadeBoard* fade = nullptr;
  engine::SpriteRenderer* overlay = nullptr;
};

TEST_F(BgChangerTest, TheFirstViewIsCurrentWhenTheSceneStarts) {
  EXPECT_EQ(changer->now_bg(), View("Wall"));
  EXPECT_FALSE(changer->IsChange());
}

// The lists would show Key and hide Lock, so the comparison after 30 frames would catch a late
// effect as well as an immediate one.
TEST_F(BgChangerTest, ChangeToTheCurrentViewDoesNothingAndAppliesNoList) {
  const Shown before = Now();
  changer->Change(View("Wall"), Parts({"Key"}), Parts({"Lock"}));
  EXPECT_FALSE(changer->IsChange());
  w.Frames(30);
  EXPECT_EQ(Now(), before);
  EXPECT_FALSE(w.IsShown("/Common/FadeBoard")) << "no fade started";
}

// Hide Lock and Note, show Key and Note: nothing moves until the screen is black, then
// the views and both lists change in one frame, and Note (in both lists) ends shown.
TEST_F(BgChangerTest, FadeSwitchAppliesBothListsInTheSwapFrameWhileTheScreenIsBlack) {
  const Shown before = Now();
  changer->Change(View("Drawer"), Parts({"Key", "Note"}), Parts({"Lock", "Note"}));
  EXPECT_TRUE(changer->IsChange()) << "taps are refused from the call on";

  // -1 stands for not seen yet. black_from becomes the first frame in which the fade is idle
  // before the swap, and swap the first in which any of the six flags differs.
  int frame = 0, black_from = -1, swap = -1;
  for (; frame < 200 && changer->IsChange(); ++frame) {
    w.Frames(1);
    const bool idle = fade->GetState() == FadeBoard::eSTEP_LIST::NONE;
    // Looked at before black_from is set, so an idle fade in the swap frame or after the fade-in
    // is not taken for the start of the black pause.
    if (swap < 0 && Now() != before) {
      swap = frame;
      EXPECT_EQ(Now(), (Shown{false, true, false, false, true, true})) << "all changed in the same frame";
      EXPECT_EQ(overlay->color, (engine::Color{0, 0, 0, 1})) << "swapped under full black";
    }
    if (swap < 0 && idle && black_from < 0) black_from = frame;
  }
  ASSERT_FALSE(changer->IsChange());
  ASSERT_GE(black_from, 0);
  ASSERT_GT(swap, black_from) << "the pause on black follows the finished fade-out";
  // The pause is measured in whole frames, hence the tolerance of one frame around 0.05 s.
  const float pause = static_cast<float>(swap - black_from) * kDt;
  EXPECT_NEAR(pause, 0.05f, kDt);
  // Frames are numbered from 0, so frame black_from ends after black_from + 1 steps. Allowing one
  // step less than 0.08 s makes up for that.
  EXPECT_GT(static_cast<float>(black_from) * kDt, 0.08f - kDt) << "0.08 s fade-out first";
  EXPECT_EQ(fade->GetState(), FadeBoard::eSTEP_LIST::NONE) << "taps stay refused until the fade-in has finished";
  EXPECT_EQ(changer->now_bg(), View("Drawer"));
  EXPECT_FALSE(w.IsShown("/Common/FadeBoard")) << "the overlay is hidden after the fade-in";
}

// The second call must drop the first one's list too: Key, asked for at first, stays hidden at the
// end, while Note is shown and Lock hidden.
TEST_F(BgChangerTest, ChangeDuringASwitchReplacesItsTargetAndLists) {
  changer->Change(View("Drawer"), Parts({"Key"}), {});
  w.Frames(3);
  changer->Change(View("Box"), Parts({"Note"}), Parts({"Lock"}));
  EXPECT_EQ(changer->step(), BgChangerStep::FADEOUT) << "starts again";
  for (int i = 0; i < 200 && changer->IsChange(); ++i) {
    // Drawer is looked at after every frame, since showing it briefly would not be visible in the
    // final state.
    w.Frames(1);
    ASSERT_FALSE(w.IsShown("/Room/Drawer"));
  }
  EXPECT_EQ(Now(), (Shown{false, false, true, false, false, true}));
  EXPECT_EQ(changer->now_bg(), View("Box"));
}

// Lock is still shown and Key and Note hidden, as in the untouched scene. The second call names
// the view that is already current, which must not end up hidden.
TEST_F(BgChangerTest, InstantChangeSwapsAtOnceWithoutStepsOrLists) {
  changer->InstantChange(View("Box"));
  EXPECT_EQ(Now(), (Shown{false, false, true, true, false, false}));
  EXPECT_EQ(changer->now_bg(), View("Box"));
  EXPECT_FALSE(changer->IsChange());
  changer->InstantChange(View("Box"));
  EXPECT_TRUE(w.IsShown("/Room/Box")) << "the current view stays";
}

// The switch began from Wall, but Box is the view on screen when the swap comes. Box must be
// hidden then, or two views would be shown at the end.
TEST_F(BgChangerTest, InstantChangeDuringAFadeSwitchLetsTheSwitchEndOnItsOwnTarget) {
  changer->Change(View("Drawer"));
  w.Frames(2);
  changer->InstantChange(View("Box"));
  EXPECT_EQ(Now(), (Shown{false, false, true, true, false, false})) << "changed at once";
  EXPECT_TRUE(changer->IsChange());
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(Now(), (Shown{false, true, false, true, false, false}));
  EXPECT_EQ(changer->now_bg(), View("Drawer"));
}

// The poster's event list calls ScaleChange with the box's path.
TEST_F(BgChangerTest, ZoomGrowsTheNewViewOverTheOldOneAndSettlesAtDepthMinusOne) {
  // Held as a pointer because its scale and position are read in every frame of the zoom.
  engine::GameObject* box = View("Box");
  w.Tap("/Room/Wall/Poster");
  ASSERT_TRUE(changer->IsChange());
  EXPECT_TRUE(box->active_self());
  EXPECT_EQ(box->local_scale(), (engine::Vec3{0, 0, 1})) << "starts as a point";

  float last_scale = 0;
  int growing = 0;
  while (changer->step() == BgChangerStep::SCALE_WAIT) {
    w.Frames(1);
    // The frame that ends this step already leaves the final pose, which does not fit the
    // in-between formula, so it is neither checked nor counted.
    if (changer->step() != BgChangerStep::SCALE_WAIT) break;
    ++growing;
    const float s = box->local_scale().x;
    // The scale grows from 0 to 0.8 and the position follows the same share. At scale 0.4 half the
    // way is left, so the view is at (1, 1.4, -0.5).
    const float rest = 1 - s / 0.8f;  // share of the way still to go
    EXPECT_GT(s, last_scale);
    EXPECT_FLOAT_EQ(box->local_scale().y, s);
    EXPECT_NEAR(box->local_position().x, 2 * rest, 1e-5f);
    EXPECT_NEAR(box->local_position().y, 2.8f * rest, 1e-5f);
    // Depth runs from -1 towards 0 during the growth and is set to -1 once it is over, as checked
    // after the loop.
    EXPECT_NEAR(box->local_position().z, -rest, 1e-5f);
    EXPECT_TRUE(w.IsShown("/Room/Wall")) << "the old view stays under the growing one";
    last_scale = s;
  }
  // About half a second, with two frames of tolerance because the first and last frames of the
  // step may not be counted.
  EXPECT_NEAR(static_cast<float>(growing) * kDt, 0.5f, 2 * kDt);
  EXPECT_EQ(box->local_scale(), (engine::Vec3{0.8f, 0.8f, 1}));
  EXPECT_EQ(box->local_position(), (engine::Vec3{0, 0, -1}));
  ASSERT_TRUE(RunToEnd());
  EXPECT_FALSE(w.IsShown("/Room/Wall"));
  EXPECT_EQ(changer->now_bg(), box);
  EXPECT_EQ(box->local_position(), (engine::Vec3{0, 0, -1})) << "a zoomed-in view keeps its place";
}

TEST_F(BgChangerTest, WithReducedMotionAZoomBecomesTheQuickCrossFadeAndTheViewKeepsItsSize) {
  w.Get<CommonData>("/Common")->set_reduce_motion(true);
  engine::GameObject* box = View("Box");
  // Taken before the tap, since a zoom would begin by setting the scale to nothing.
  const engine::Vec3 scale = box->local_scale();
  w.Tap("/Room/Wall/Poster");
  ASSERT_TRUE(changer->IsChange());
  // Neither zoom step may be entered; the switch then has to end by itself like any other.
  EXPECT_NE(changer->step(), BgChangerStep::SCALE_START);
  EXPECT_NE(changer->step(), BgChangerStep::SCALE_WAIT);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(changer->now_bg(), box);
  EXPECT_FALSE(w.IsShown("/Room/Wall"));
  EXPECT_EQ(box->local_scale(), scale);
}

TEST_F(BgChangerTest, AnEventListPathThatNamesNoObjectWarnsAndChangesNothing) {
  // Calls the operation through the type's table with a path in text form, so the lookup of the
  // object is part of what is tested. A direct call would need an object that exists.
  const engine::OpInfo* op = changer->type().FindOp("InstantChange");
  ASSERT_NE(op, nullptr);
  op->call(*changer, engine::ArgValue{std::string("/Room/Nowhere")});
  EXPECT_EQ(changer->now_bg(), View("Wall"));
  bool warned = false;
  // One matching line among all the warnings is enough; the path is searched for, not the wording.
  for (const auto& line : w.t.LogLines(engine::LogLevel::Warning)) {
    warned |= line.find("/Room/Nowhere") != std::string::npos;
  }
  EXPECT_TRUE(warned);
}

// This scene has no /Common object and so no fade board to wait for. The switch must still reach
// its swap and finish within 60 frames.
TEST(BgChangerWithoutCommonTest, AFadeSwitchStillSwapsAndAppliesItsLists) {
  RoomWorld w;
  // A is first in the list and so the view to leave. Part is active by default, which makes hiding
  // it a visible result of the list.
  w.t.WriteAsset("Scenes/Bare.yaml", R"(
objects:
  - name: BgChanger
    components: [{type: BgChanger, m_BgList: [/A, /B]}]
  - name: A
  - name: B
    active: false
  - name: Part
)");
  ASSERT_TRUE(w.Load("Bare"));
  auto* changer = w.Get<BgChanger>("/BgChanger");
  changer->Change(w.Object("/B"), {}, ObjectList{w.Object("/Part")});
  for (int i = 0; i < 60 && changer->IsChange(); ++i) w.Frames(1);
  EXPECT_FALSE(changer->IsChange());
  EXPECT_FALSE(w.IsShown("/A"));
  EXPECT_TRUE(w.IsShown("/B"));
  EXPECT_FALSE(w.IsShown("/Part"));
}

}  // namespace
