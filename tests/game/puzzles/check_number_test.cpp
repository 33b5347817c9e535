/*
 * Tests a number lock whose wheels are compared, as decimal digits, with the low digits of a
 * 64-bit answer. Entering the lock's view and running a frame brings it to CHECK; matching wheels
 * then lead through WAIT to the reveal, which shows the opened door and may switch the view and
 * remove the lock. Wheels are set directly or tapped, and results are read from the wheels'
 * numbers and pictures, the lock's step and the view changer. Leaving the view puts the wheels
 * back to the starting number unless the reset flag is off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/hints/hint_manager.h"
#include "game/puzzles/check_number.h"
#include "game/room/bg_changer.h"
#include "game/room/touch_change_tex.h"
#include "tests/game/puzzles/puzzle_world.h"

namespace {

using puzzle_testing::PuzzleWorld;
using CheckStep = CheckNumber::eSTEP_LIST;
using Digits = std::vector<int>;

constexpr const char* kLock = "/Room/Safe/Lock";

// The four-wheel lock of the fixture: answer 1234, opening onto the other view with a fade.
struct LockWorld {
  PuzzleWorld w{"PuzzleNumberLock"};
  // This reference does not keep the lock alive. After a reveal that removes the lock it must not
  // be used, so tests that go that far hold an engine::Ref to the object and ask that first.
  CheckNumber& lock = w.Get<CheckNumber>(kLock);

  // Goes to the lock's view (its first frame is the next one), and back to the hall.
  void Enter() { Show("/Room/Safe"); }
  void Leave() { Show("/Room/Hall"); }
  void Show(const char* view) { w.Get<BgChanger>("/BgChanger").InstantChange(w.Object(view)); }

  // Keeps only the last `count` wheels.
  void KeepWheels(size_t count) {
    // Erases from the front, so the wheels that remain are the ones for the lowest digits. The
    // count must not exceed the number of wheels; it is cast to a signed type because it is
    // subtracted from an iterator.
    lock.m_CheckScript.erase(lock.m_CheckScript.begin(), lock.m_CheckScript.end() - static_cast<long>(count));
  }
  void SetWheels(const Digits& digits) {
    // Fills the lock's current list from its first entry, so after KeepWheels(3) the first digit
    // goes to Wheel2. There must not be more digits than wheels in the list.
    for (size_t i = 0; i < digits.size(); ++i) lock.m_CheckScript[i]->SetNo(digits[i]);
  }
  Digits Numbers() {
    Digits out;
    for (int i = 1; i <= 4; ++i) out.push_back(Wheel(i).m_NowNo);
    return out;
  }
  // The digit each wheel's picture shows.
  std::string Pictures() {
    std::string out;
    for (int i = 1; i <= 4; ++i) {
      // Read from the sprite and not from m_NowNo, so that a wheel whose number changed without
      // its picture is noticed. A wheel without a sprite gives a question mark.
      const auto& sprite = w.Get<engine::SpriteRenderer>(WheelPath(i)).sprite;
      out += sprite ? sprite->name.substr(sprite->name.size() - 1) : "?";
    }
    return out;
  }
  static std::string WheelPath(int i) { return std::string(kLock) + "/Wheel" + std::to_string(i); }
  TouchChangeTex& Wheel(int i) { return w.Get<TouchChangeTex>(WheelPath(i)); }
  // Taps wheel i until it shows `digit` (from 0).
  void TapTo(int i, int digit) {
    // One tap raises the digit by one, so the digit is also the number of touch sounds to expect.
    for (int n = 0; n < digit; ++n) w.Tap(WheelPath(i));
  }
  std::vector<int32_t> CheckPoints() { return w.Get<HintManager>("/Hint").now_check_point_list(); }
};

// One engine at a time: every case has its own world.
TEST(CheckNumberTest, OpensWhenTheWheelsShowTheLowDigitsOfTheAnswer) {
  struct Case {
    size_t wheels;
    int64_t answer;
    Digits shown;
    bool opens;
  };
  // Only as many digits count as there are wheels: 91234 on four wheels is read as 1234, and 7 on
  // three wheels as 007, so leading zeros have to be shown.
  const std::vector<Case> cases = {
      {4, 1234, {1, 2, 3, 4}, true},
      {4, 1234, {1, 2, 3, 5}, false},
      {4, 1234, {4, 3, 2, 1}, false},
      {4, 91234, {1, 2, 3, 4}, true},
      {3, 7, {0, 0, 7}, true},
      {3, 7, {7, 0, 0}, false},
      // 2^32 + 8530: cut to 32 bits it would read 8530.
      {4, 4294975826LL, {5, 8, 2, 6}, true},
      {4, 4294975826LL, {8, 5, 3, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + " on " + std::to_string(c.wheels) + " wheels");
    LockWorld l;
    l.KeepWheels(c.wheels);
    l.lock.m_AnsNo = c.answer;
    l.Enter();
    l.w.Frames(1);
    // The wheels start at zero, which agrees with none of these answers, so the lock must still be
    // closed before the digits are set.
    ASSERT_EQ(l.lock.step(), CheckStep::CHECK);
    l.SetWheels(c.shown);
    l.w.Frames(1);
    EXPECT_EQ(l.lock.step() == CheckStep::WAIT, c.opens);
  }
}

TEST(CheckNumberTest, OpensOnItsFirstFrameWhenTheWheelsAlreadyAgree) {
  {
    SCOPED_TRACE("starting number is the answer");
    LockWorld l;
    l.lock.m_InitNo = 1234;
    l.Enter();
    l.w.Frames(1);
    EXPECT_EQ(l.lock.step(), CheckStep::WAIT);
  }
  {
    SCOPED_TRACE("no wheels");
    LockWorld l;
    // With no wheels there is no digit that could disagree, so the lock opens at once.
    l.lock.m_CheckScript.clear();
    l.Enter();
    l.w.Frames(1);
    EXPECT_EQ(l.lock.step(), CheckStep::WAIT);
  }
}

TEST(CheckNumberTest, StartsAndResetsAtTheStartingNumber) {
  LockWorld l;
  // 305 is spread over four wheels from the right, and the unused leading wheel shows 0.
  l.lock.m_InitNo = 305;
  l.Enter();
  l.w.Frames(1);
  EXPECT_EQ(l.Numbers(), (Digits{0, 3, 0, 5}));
  EXPECT_EQ(l.Pictures(), "0305");

  // 9999 is neither the answer nor the starting number, so it cannot open the lock and a reset is
  // plain to see.
  l.SetWheels({9, 9, 9, 9});
  l.Leave();
  // No frame has run since the view changed, so the reset happens during the change itself.
  EXPECT_EQ(l.Numbers(), (Digits{0, 3, 0, 5})) << "leaving the view resets";
  EXPECT_EQ(l.Pictures(), "0305");
  l.Enter();
  l.w.Frames(1);
  EXPECT_EQ(l.lock.step(), CheckStep::CHECK);

  l.lock.m_bChangeReset = false;
  l.SetWheels({9, 9, 9, 9});
  l.Leave();
  EXPECT_EQ(l.Numbers(), (Digits{9, 9, 9, 9})) << "without the reset flag the wheels stay";
}

TEST(CheckNumberTest, OpeningByTapsFreezesTheWheelsAndRevealsTheOpenedView) {
  LockWorld l;
  l.Enter();
  l.w.Frames(1);
  // Turns false when the object is destroyed, which lets the test ask about the lock after its
  // removal.
  engine::Ref<engine::GameObject> lock_object = l.w.Object(kLock);
  // In the answer 1234 each wheel's digit equals its index, so wheel i gets i taps, 1 + 2 + 3 + 4
  // = 10 in all.
  for (int i = 1; i <= 4; ++i) l.TapTo(i, i);
  EXPECT_EQ(l.lock.step(), CheckStep::WAIT);
  EXPECT_EQ(l.CheckPoints(), std::vector<int32_t>{3});
  EXPECT_EQ(l.w.Plays("se_success"), 1);
  EXPECT_FALSE(l.w.Shown("/Room/Safe/BackArrow"));

  l.w.Tap(LockWorld::WheelPath(1));
  EXPECT_EQ(l.Numbers(), (Digits{1, 2, 3, 4})) << "frozen wheels take no taps";
  // The eleventh tap, on a frozen wheel, adds no touch sound.
  EXPECT_EQ(l.w.Plays("se_touch"), 10);

  auto& changer = l.w.Get<BgChanger>("/BgChanger");
  // Half a second of wait, and a frame's margin for the rounding of 1/60.
  l.w.Seconds(0.5f + puzzle_testing::kFrame);
  EXPECT_TRUE(changer.IsChange()) << "the fade to the opened safe has begun";
  EXPECT_FALSE(lock_object) << "the lock is gone once opened";
  EXPECT_EQ(l.w.Plays("se_change"), 1);
  EXPECT_TRUE(l.w.Shown("/Room/Safe/BackArrow"));
  EXPECT_FALSE(l.w.Shown("/Room/SafeOpen/DoorClosed"));
  EXPECT_TRUE(l.w.Shown("/Room/SafeOpen/DoorOpen"));

  // The fade needs more time before the new view becomes the current one; on the reveal frame it
  // had only begun.
  l.w.Seconds(0.5f);
  EXPECT_EQ(changer.now_bg(), l.w.Object("/Room/SafeOpen"));
  EXPECT_EQ(l.w.Errors(), "");
}

TEST(CheckNumberTest, RevealSwitchesAsConfiguredAndAlwaysRemovesTheLock) {
  struct Case {
    const char* name;
    const char* view;  // nullptr: none configured
    CheckNumber::eBGCHANGE_TYPE_LIST type;
    bool fading;        // on the reveal frame
    const char* shown;  // the view shown after the reveal frame
    bool removed;
  };
  using Type = CheckNumber::eBGCHANGE_TYPE_LIST;
  // With a fade the old view is still shown on the reveal frame, while an instant change shows the
  // new one already. A fade to the current view starts no change but still removes the lock. When
  // no view is configured the lock stays.
  const std::vector<Case> cases = {
      {"fade", "/Room/SafeOpen", Type::FADE, true, "/Room/Safe", true},
      {"instant", "/Room/SafeOpen", Type::INSTANT, false, "/Room/SafeOpen", true},
      {"fade to the current view", "/Room/Safe", Type::FADE, false, "/Room/Safe", true},
      {"no view", nullptr, Type::FADE, false, "/Room/Safe", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LockWorld l;
    l.lock.m_InitNo = 1234;
    // Without waiting time, one frame opens the lock, one runs the wait out and the third reveals,
    // so three frames end exactly on the reveal.
    l.lock.m_WaitTime = 0;
    l.lock.m_ChangeBg = c.view ? l.w.Object(c.view) : nullptr;
    l.lock.m_eBGChangeType = c.type;
    engine::Ref<engine::GameObject> lock_object = l.w.Object(kLock);
    l.Enter();
    l.w.Frames(3);  // opened, waited, revealed
    EXPECT_EQ(l.w.Get<BgChanger>("/BgChanger").IsChange(), c.fading);
    EXPECT_TRUE(l.w.Shown(c.shown));
    EXPECT_EQ(!lock_object, c.removed);
    EXPECT_TRUE(l.w.Shown("/Room/SafeOpen/DoorOpen")) << "the reveal happens anyway";
    // The step can be read only while the lock exists, since the reference in LockWorld is no
    // longer valid after its removal.
    if (lock_object) {
      EXPECT_EQ(l.lock.step(), CheckStep::END);
    }
  }
}

TEST(CheckNumberTest, AnOpenedLockThatStaysIsNotClosedByLeavingItsView) {
  LockWorld l;
  // Without a view to open onto, the lock object survives its reveal, which makes its later
  // behaviour testable.
  l.lock.m_ChangeBg = nullptr;
  l.lock.m_WaitTime = 0;
  l.Enter();
  l.w.Frames(1);
  l.SetWheels({1, 2, 3, 4});
  // Opening, waiting, revealing and going to NONE take four frames; the fifth is a margin.
  l.w.Frames(5);
  ASSERT_EQ(l.lock.step(), CheckStep::NONE);

  l.Leave();
  // The reset on leaving still applies to an opened lock. It changes the numbers and pictures
  // only, so the step stays NONE and the wheels stay frozen.
  EXPECT_EQ(l.Numbers(), (Digits{0, 0, 0, 0}));
  EXPECT_EQ(l.Pictures(), "0000");
  l.Enter();
  l.w.Frames(5);
  EXPECT_EQ(l.lock.step(), CheckStep::NONE);
  EXPECT_EQ(l.w.Plays("se_success"), 1);
  l.w.Tap(LockWorld::WheelPath(4));
  EXPECT_EQ(l.Numbers(), (Digits{0, 0, 0, 0})) << "the wheels stay frozen";
}

}  // namespace
