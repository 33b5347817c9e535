/*
 * Runs SoundPlayEvent components in small scenes and checks, through SoundManager, when their clip
 * starts, which channels stop with them and when their object goes. The fixture writes two short
 * clips before any scene is loaded; Load then builds a scene with the manager first and a test's
 * own objects after it, and keeps the manager for the checks. The last test skips Load and builds
 * its objects by hand, so that the component is enabled before a manager exists.
 */
#include "game/sound/sound_play_event.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/ref.h"
#include "game/sound/sound_manager.h"
#include "tests/game/sound/sound_test_support.h"

namespace {

class SoundPlayEventTest : public ::testing::Test {
 protected:
  SoundPlayEventTest() {
    sound.WriteClip("Sound/SE/chime", 0.5);
    sound.WriteClip("Sound/SE/hum", 1);
  }

  // The manager and, below it, the objects a test adds.
  void Load(const std::string& objects) {
    // The added text continues the objects list, so its entries need the same two-space indent as
    // the manager's.
    t().WriteAsset("Scenes/S.yaml", R"(
objects:
  - {name: Sound, components: [{type: SoundManager, m_DefaultVolume: 1}]}
)" + objects);
    ASSERT_TRUE(t().Load("S"));
    manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
  }

  engine::GameObject* Find(const std::string& path) { return t().engine().scenes().FindPath(path); }
  testing_support::TestEngine& t() { return sound.t; }

  sound_test::SoundEngine sound;
  SoundManager* manager = nullptr;
};

TEST_F(SoundPlayEventTest, PlaysWhenActivatedAndStopsItsClipEverywhereWhenDeactivated) {
  Load(R"(
  - {name: Hum, components: [{type: SoundPlayEvent, m_AudioClip: Sound/SE/hum, m_IsLoop: true}]}
)");
  ASSERT_TRUE(manager->IsPlaySE());
  auto by_someone_else = manager->PlaySE(sound.Clip("Sound/SE/hum"), true, 0);
  // Both effects loop, so running out cannot explain a silent channel; only a stop can.
  auto other_clip = manager->PlaySE(sound.Clip("Sound/SE/chime"), true, 0);

  Find("/Hum")->SetActive(false);
  EXPECT_FALSE(manager->effect_players()[0]->IsPlay());
  EXPECT_FALSE(by_someone_else->IsPlay()) << "every channel with that clip stops";
  EXPECT_TRUE(other_clip->IsPlay());
}

struct WaitCase {
  const char* name;
  float dt;
  friend void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
};

class SoundPlayEventWaitTest : public SoundPlayEventTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SoundPlayEventWaitTest, StartWaitDelaysTheEffectAndDestroyFollowsItsEnd) {
  const float dt = GetParam().dt;
  Load(R"(
  - name: Chime
    components: [{type: SoundPlayEvent, m_AudioClip: Sound/SE/chime, m_StartWaitTime: 2, m_IsDestroy: true}]
)");
  // A Ref tests false once its object is destroyed, which the last checks rely on.
  engine::Ref<engine::GameObject> chime = Find("/Chime");
  // Gives 120 for 1/60 and 8 for 0.25. The added half keeps a quotient such as 119.9999 from being
  // cut down to 119.
  const int wait_frames = static_cast<int>(2 / dt + 0.5f);
  int frames = 0;
  // The bound ends the loop if the effect never starts; frames is then wait_frames + 2 and the
  // upper check fails instead of the test hanging.
  while (!manager->IsPlaySE() && frames <= wait_frames + 1) {
    t().Frames(1, dt);
    ++frames;
  }
  EXPECT_TRUE(manager->IsPlaySE());
  EXPECT_GE(frames, wait_frames);
  // One more frame is allowed because 120 float steps of 1/60 may add up to slightly less than 2.
  EXPECT_LE(frames, wait_frames + 1);

  // The effect ends in the audio step of some frame; the object goes in the next one.
  while (manager->IsPlaySE()) t().Frames(1, dt);
  EXPECT_TRUE(chime);
  t().Frames(1, dt);
  EXPECT_FALSE(chime);
}

INSTANTIATE_TEST_SUITE_P(SoundPlayEvent, SoundPlayEventWaitTest,
                         ::testing::Values(WaitCase{"SixtiethOfASecond", 1.0f / 60},
                                           WaitCase{"LandingExactlyOnTheEnd", 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundPlayEventTest, StartWaitIsConsumedOnce) {
  Load(R"(
  - {name: Hum, components: [{type: SoundPlayEvent, m_AudioClip: Sound/SE/hum, m_IsLoop: true, m_StartWaitTime: 0.5}]}
)");
  t().Frames(31);
  ASSERT_TRUE(manager->IsPlaySE());
  Find("/Hum")->SetActive(false);
  ASSERT_FALSE(manager->IsPlaySE());
  Find("/Hum")->SetActive(true);
  EXPECT_TRUE(manager->IsPlaySE()) << "plays at once the second time";
}

TEST_F(SoundPlayEventTest, WithoutManagerWhenEnabledItRetriesBeforeItsFirstFrame) {
  t().engine().scenes().CreateScene("Bare");
  engine::GameObject* jingle = t().engine().scenes().CreateObject("Jingle");
  // Inactive while the component is added and filled in, so that it is enabled with its clip set
  // but with no manager to play it.
  jingle->SetActive(false);
  auto* event = jingle->AddComponent<SoundPlayEvent>();
  event->m_AudioClip = sound.Clip("Sound/SE/hum");
  event->m_IsLoop = true;
  jingle->SetActive(true);

  manager = t().engine().scenes().CreateObject("Sound")->AddComponent<SoundManager>();
  ASSERT_FALSE(manager->IsPlaySE());
  t().Frames(1);
  EXPECT_TRUE(manager->IsPlaySE());
}

}  // namespace
