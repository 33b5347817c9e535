/*
 * Loads small scenes with a sound manager and checks its two music channels, its pool of effect
 * channels, the lookup of clips by name and the volumes. The fixture writes the clips, and Load()
 * writes a scene, loads it and returns the instance. From there a test calls the manager directly
 * and looks at the audio sources behind its players. Time passes only through Frames(), at 60 to
 * the second, so frame counts are chosen against clip lengths and fade times.
 */
#include "game/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "game/sound/argument_error.h"
#include "tests/game/sound/sound_test_support.h"

namespace {

// The manager first, then whatever a test adds.
std::string ManagerScene(const std::string& more_objects = "",
                         const std::string& se_list = "[Sound/SE/se_a, Sound/SE/se_b, Sound/Other/se_a]") {
  // Both arguments are pasted in as YAML text: se_list has to be a complete list, and more_objects
  // has to hold entries indented like the one for Sound. The default effect list has two different
  // clips named se_a, which the test about namesakes needs.
  return R"(
objects:
  - name: Sound
    components:
      - type: SoundManager
        m_BGMList: [Sound/BGM/bgm_a, Sound/BGM/bgm_b]
        m_SEList: )" +
         se_list + R"(
        MAX_SE: 10
        m_DefaultVolume: 0.5
)" + more_objects;
}

class SoundManagerTest : public ::testing::Test {
 protected:
  // The lengths matter: the 0.5 s effects end within the 40 frames a test waits, while the 10 s
  // music outlasts every wait. The clips under Extra are in neither default list, so the manager
  // first meets them as clips and not by name.
  SoundManagerTest() {
    sound.WriteClip("Sound/BGM/bgm_a", 10);
    sound.WriteClip("Sound/BGM/bgm_b", 10);
    sound.WriteClip("Sound/SE/se_a", 0.5);
    sound.WriteClip("Sound/SE/se_b", 0.5);
    sound.WriteClip("Sound/Other/se_a", 3);
    sound.WriteClip("Sound/Extra/se_loop", 1);
    sound.WriteClip("Sound/Extra/amb", 10);
  }

  SoundManager* Load(const std::string& scene = ManagerScene()) {
    t().WriteAsset("Scenes/S.yaml", scene);
    // An EXPECT, because ASSERT macros cannot be used in a function that returns a value. The
    // callers that need it check the pointer themselves.
    EXPECT_TRUE(t().Load("S"));
    return SoundManager::Instance();
  }

  testing_support::TestEngine& t() { return sound.t; }
  // Gives the path and not the name, since the two se_a clips differ only in their path. Without a
  // source or clip it gives an empty string, so a comparison fails instead of crashing.
  std::string ClipPathOn(const SoundPlayer& player) {
    return player.source() && player.source()->clip() ? player.source()->clip()->path() : "";
  }

  sound_test::SoundEngine sound;
};

TEST_F(SoundManagerTest, CreationOpensBothMusicChannelsAndSurvivesSceneLoads) {
  SoundManager* manager = Load();
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->m_BgmPlayer.source(), nullptr);
  ASSERT_NE(manager->m_BgmPlayer2.source(), nullptr);
  // Two separate sources, so that music and an ambient loop can sound at the same time.
  EXPECT_NE(manager->m_BgmPlayer.source(), manager->m_BgmPlayer2.source());
  EXPECT_EQ(manager->m_BgmPlayer.volume(), 1);
  EXPECT_TRUE(manager->effect_players().empty()) << "effect channels are made on demand";
  EXPECT_EQ(t().engine().audio().master_volume(), 0.5f) << "m_DefaultVolume";

  t().WriteAsset("Scenes/Next.yaml", "objects: []\n");
  t().engine().scenes().LoadScene("Next");
  t().Frames(1);
  EXPECT_EQ(SoundManager::Instance(), manager);
}

// The objects are added to the scene after the manager; the number is how many listeners must then
// sit on the manager's own object.
struct ListenerCase {
  const char* name;
  std::string objects;
  size_t listeners_on_manager;
  friend void PrintTo(const ListenerCase& c, std::ostream* os) { *os << c.name; }
};

class SoundManagerListenerTest : public SoundManagerTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(SoundManagerListenerTest, AddsAListenerOnlyWhenNoneIsEnabled) {
  SoundManager* manager = Load(ManagerScene(GetParam().objects));
  EXPECT_EQ(manager->game_object().GetComponents<engine::AudioListener>().size(), GetParam().listeners_on_manager);
}

// A listener that is switched off, or whose object is inactive, counts as none, so the manager
// adds its own in three of the four cases.
INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundManagerListenerTest,
    ::testing::Values(ListenerCase{"NoListener", "", 1},
                      ListenerCase{"EnabledListener", "  - {name: Camera, components: [{type: AudioListener}]}\n", 0},
                      ListenerCase{"DisabledListener",
                                   "  - {name: Camera, components: [{type: AudioListener, enabled: false}]}\n", 1},
                      ListenerCase{"ListenerOnInactiveObject",
                                   "  - {name: Camera, active: false, components: [{type: AudioListener}]}\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, SecondManagerRemovesItselfWithItsObject) {
  SoundManager* manager = Load();
  // The Ref turns false once its object is destroyed, so it can still be asked after the frame,
  // when a raw pointer would dangle.
  engine::Ref<engine::GameObject> second = t().engine().scenes().CreateObject("Second");
  second->AddComponent<SoundManager>();
  t().Frames(1);
  EXPECT_FALSE(second) << "destroyed with its object";
  EXPECT_EQ(SoundManager::Instance(), manager);
}

TEST_F(SoundManagerTest, EleventhEffectOnAFullPoolIsRefusedWithAWarning) {
  SoundManager* manager = Load();
  auto loop = sound.Clip("Sound/Extra/se_loop");
  // Looping effects never finish, so none of the ten channels that MAX_SE allows comes free for
  // the next call.
  for (int i = 0; i < 10; ++i) ASSERT_NE(manager->PlaySE(loop, true, 0), nullptr) << i;
  EXPECT_EQ(manager->PlaySE(loop, true, 0), nullptr);
  EXPECT_EQ(manager->effect_players().size(), 10u);
  auto warnings = t().LogLines(engine::LogLevel::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("effect pool is full"), std::string::npos) << warnings.back();
}

TEST_F(SoundManagerTest, FinishedEffectChannelIsReusedBeforeANewOneIsMade) {
  SoundManager* manager = Load();
  std::shared_ptr<SoundPlayer> first = manager->PlaySE("se_a", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(manager->PlaySE("se_b", 0), first) << "the first one is still busy";
  // 40 frames are about 0.67 s, enough for both 0.5 s effects to end.
  t().Frames(40);
  ASSERT_FALSE(manager->IsPlaySE());
  EXPECT_EQ(manager->PlaySE("se_b", 0), first);
  EXPECT_EQ(manager->effect_players().size(), 2u);
}

TEST_F(SoundManagerTest, PlayingTheMusicThatIsOnLeavesItAlone) {
  SoundManager* manager = Load();
  manager->PlayBGM("bgm_a", 0, true);
  t().Frames(30);
  const float position = manager->m_BgmPlayer.source()->time();
  ASSERT_GT(position, 0);
  manager->PlayBGM("bgm_a", 0, true);
  EXPECT_EQ(manager->m_BgmPlayer.source()->time(), position) << "no restart";

  // A 1 s fade-out, so after 30 frames it is half done. The track still counts as on, and asking
  // for it again must neither restart it nor bring its volume back.
  manager->StopBGM(1);
  t().Frames(30);
  const float faded = manager->m_BgmPlayer.source()->volume();
  manager->PlayBGM(sound.Clip("Sound/BGM/bgm_a"), 0, true);
  EXPECT_EQ(manager->m_BgmPlayer.source()->volume(), faded) << "the fade-out is left alone";
  t().Frames(31);
  EXPECT_FALSE(manager->IsPlayBGM()) << "and stops the music when it ends";
}

TEST_F(SoundManagerTest, ClipsRegisterOnFirstUseAndTheFirstOfTwoNamesakesWins) {
  SoundManager* manager = Load();
  auto player = manager->PlaySE("se_a", 0);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(ClipPathOn(*player), "Sound/SE/se_a");
  // The clip handed in is the other se_a, but the name is already taken, so the one registered
  // first is played.
  player = manager->PlaySE(sound.Clip("Sound/Other/se_a"), 0);
  EXPECT_EQ(ClipPathOn(*player), "Sound/SE/se_a") << "the name is the key";

  ASSERT_NE(manager->PlaySE(sound.Clip("Sound/Extra/se_loop"), 0), nullptr);
  EXPECT_NE(manager->PlaySE("se_loop", 0), nullptr) << "registered by the clip form";

  // Registered through the second channel, then found by name on the first.
  manager->PlayBGM2(sound.Clip("Sound/Extra/amb"), 0, true);
  manager->PlayBGM("amb", 0, true);
  EXPECT_EQ(ClipPathOn(manager->m_BgmPlayer), "Sound/Extra/amb") << "both music channels share one dictionary";
}

// The call is expected to throw; message is the exact text of the error and argument the name of
// the parameter it blames.
struct BadNameCase {
  const char* name;
  std::function<void(SoundManager&)> call;
  std::string message;
  std::string argument;
  friend void PrintTo(const BadNameCase& c, std::ostream* os) { *os << c.name; }
};

class SoundManagerBadNameTest : public SoundManagerTest, public ::testing::WithParamInterface<BadNameCase> {};

TEST_P(SoundManagerBadNameTest, UnregisteredNameIsAnArgumentError) {
  SoundManager* manager = Load();
  // Caught by hand because the text and the argument name are checked too. FAIL() covers the case
  // that nothing is thrown.
  try {
    GetParam().call(*manager);
    FAIL() << "no error";
  } catch (const ArgumentError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
    EXPECT_EQ(e.argument_name(), GetParam().argument);
  }
}

// Effects and music are looked up separately: bgm_a is no effect and se_a is no music, although
// both are registered in the other list.
INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundManagerBadNameTest,
    ::testing::Values(
        BadNameCase{"Effect", [](SoundManager& m) { m.PlaySE("nope", 0); }, "nope not found", "seName"},
        BadNameCase{"LoopingEffect", [](SoundManager& m) { m.PlaySE("nope", true, 0); }, "nope not found", "seName"},
        BadNameCase{"MusicIsNoEffect", [](SoundManager& m) { m.PlaySE("bgm_a", 0); }, "bgm_a not found", "seName"},
        BadNameCase{"Music", [](SoundManager& m) { m.PlayBGM("nope", 0, true); }, "nope not found", "bgmName"},
        BadNameCase{"Ambient", [](SoundManager& m) { m.PlayBGM2("se_a", 0, true); }, "se_a not found", "bgmName"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, EffectByNumberPlaysThatEntryOfTheList) {
  SoundManager* manager = Load();
  auto player = manager->PlaySE(SoundManager::GET_ITEM, 0);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(ClipPathOn(*player), "Sound/SE/se_a");
  EXPECT_FALSE(player->source()->loop());
}

TEST_F(SoundManagerTest, MissingEffectsReturnEmptyAndPlayNothing) {
  // With an empty list even the first number lies beyond the end. Unlike an unknown name, which
  // throws, this gives an empty result and opens no channel.
  SoundManager* manager = Load(ManagerScene("", "[]"));
  EXPECT_EQ(manager->PlaySE(SoundManager::GET_ITEM, 0), nullptr) << "an entry beyond the list";
  EXPECT_EQ(manager->PlaySE(std::shared_ptr<engine::AudioClip>(), 0), nullptr);
  EXPECT_TRUE(manager->effect_players().empty());
}

TEST_F(SoundManagerTest, StopSEByNameStopsOnlyThatClipWhoeverStartedIt) {
  SoundManager* manager = Load();
  auto a1 = manager->PlaySE("se_a", 0);
  auto a2 = manager->PlaySE(sound.Clip("Sound/SE/se_a"), 0);
  auto b = manager->PlaySE("se_b", 0);
  // Stopping a name nobody registered does nothing and does not throw, in contrast to playing one.
  manager->StopSE("unknown");
  EXPECT_TRUE(a1->IsPlay() && a2->IsPlay() && b->IsPlay());

  manager->StopSE("se_a");
  EXPECT_FALSE(a1->IsPlay());
  EXPECT_FALSE(a2->IsPlay());
  EXPECT_TRUE(b->IsPlay());
  EXPECT_TRUE(manager->IsPlaySE());
  manager->StopSE();
  EXPECT_FALSE(manager->IsPlaySE());
}

TEST_F(SoundManagerTest, EffectVolumeChangesTheChannelsButNotThePlayers) {
  SoundManager* manager = Load();
  auto playing = manager->PlaySE("se_a", 0);
  manager->SetSEVolume(0.3f);
  // The manager's volume goes to the audio source of a channel already playing, while the player's
  // own value stays at 1.
  EXPECT_EQ(playing->source()->volume(), 0.3f);
  EXPECT_EQ(playing->volume(), 1) << "each later effect sets it anew";
  EXPECT_EQ(manager->GetSEVolume(), 0.3f);
  EXPECT_EQ(manager->PlaySE("se_b", 0)->source()->volume(), 0.3f);

  manager->SetBGMVolume(0.4f);
  EXPECT_EQ(manager->m_BgmPlayer.source()->volume(), 0.4f);
  EXPECT_EQ(manager->m_BgmPlayer2.source()->volume(), 0.4f);
  EXPECT_EQ(manager->GetBGMVolume(), 0.4f);
}

TEST_F(SoundManagerTest, SavedVolumesApplyBeforeTheFirstFrame) {
  // Stored before the scene is loaded, so the values are there when the manager looks for them.
  // The scene also needs the common object: without it the volumes stay at 1.
  t().engine().prefs().SetFloat("BGMVol", 0.3f);
  t().engine().prefs().SetFloat("SEVol", 0.6f);
  SoundManager* manager = Load(ManagerScene(R"(
  - {name: Common, tag: Common, components: [{type: CommonData}]}
  - {name: Jingle, components: [{type: SoundPlayEvent, m_AudioClip: Sound/Extra/se_loop, m_IsLoop: true}]}
)"));
  // The looping jingle opens its channel before the first frame, so at full volume. The first
  // frame therefore has to correct channels that are already open, as well as set the volume for
  // later ones.
  ASSERT_EQ(manager->effect_players().size(), 1u) << "the jingle plays when enabled";
  EXPECT_EQ(manager->GetBGMVolume(), 1);

  t().Frames(1);
  EXPECT_EQ(manager->GetBGMVolume(), 0.3f);
  EXPECT_EQ(manager->m_BgmPlayer.source()->volume(), 0.3f);
  EXPECT_EQ(manager->m_BgmPlayer2.source()->volume(), 0.3f);
  EXPECT_EQ(manager->effect_players()[0]->source()->volume(), 0.6f) << "channels open before it too";
  EXPECT_EQ(manager->PlaySE("se_a", 0)->source()->volume(), 0.6f);
}

TEST_F(SoundManagerTest, WithoutCommonObjectVolumesStayFull) {
  SoundManager* manager = Load();
  t().Frames(1);
  EXPECT_EQ(manager->GetBGMVolume(), 1);
  EXPECT_EQ(manager->GetSEVolume(), 1);
}

TEST_F(SoundManagerTest, TimeScaleZeroHoldsFadesWhileMusicPlaysOn) {
  SoundManager* manager = Load();
  manager->PlayBGM("bgm_a", 0, true);
  manager->StopBGM(1);
  // A quarter of the 1 s fade. The remaining 45 frames are held back by the time scale and run
  // after it is restored, where 46 leaves one frame for the stop.
  t().Frames(15);
  const engine::AudioSource* music = manager->m_BgmPlayer.source();
  const float volume = music->volume();
  const float position = music->time();

  t().engine().time().set_time_scale(0);
  t().Frames(60);
  EXPECT_EQ(music->volume(), volume);
  EXPECT_TRUE(manager->IsPlayBGM());
  // 60 frames are 1 s, which the playing position gains even though the fade stands still.
  EXPECT_NEAR(music->time(), position + 1, 1e-3) << "playback runs on real time";

  t().engine().time().set_time_scale(1);
  t().Frames(46);
  EXPECT_FALSE(manager->IsPlayBGM());
}

}  // namespace
