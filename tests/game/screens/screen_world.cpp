#include "tests/game/screens/screen_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/audio/audio_source.h"
#include "tests/game/core/common_scene.h"
#include "tests/game/sound/sound_test_support.h"

namespace screens_testing {

namespace {

// The order matters: Home takes position 0, so Stage1 falls on 1 and Stage6 on 6.
const std::vector<std::string> kBuildList = {"Home", "Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6"};

const std::vector<std::string> kOtherScenes = {
    "ClearStory01", "ClearStory02", "ClearStory03", "ClearStory04", "ClearStory05", "ClearStory06",
    "OmakeStory01", "OmakeStory02", "OmakeStory03", "OmakeStory04", "OmakeStory05", "OmakeStory06",
    "Ending",       "CGGallery",    "AllClear"};

// The path is relative to the assets and has no extension; the constructor appends ".wav".
struct Clip {
  const char* path;
  double seconds;
};

// Music loops long enough for any test; the ending's music ends before its fade-out.
const Clip kClips[] = {
    {"Sound/BGM/bgm_stage", 60}, {"Sound/BGM/amb_stage", 60},  {"Sound/BGM/bgm_gallery", 60},
    {"Sound/BGM/bgm_ending", 3}, {"Sound/SE/se_clear", 2},     {"Sound/SE/se_touch", 0.3},
    {"Sound/SE/se_happy", 1},
};

// A stopped player counts as silent even if it still holds a clip, and the clip is checked before
// its name is read.
std::string HeardOn(const SoundPlayer& player) {
  return player.IsPlay() && player.source()->clip() ? player.source()->clip()->name() : "";
}

}  // namespace

ScreenWorld::ScreenWorld() {
  std::filesystem::copy(std::filesystem::path(WL_TEST_FIXTURES) / "screens", t.assets(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  for (const Clip& clip : kClips) t.WriteAsset(std::string(clip.path) + ".wav", sound_test::SilentWav(clip.seconds));
  core_testing::WritePicture(t, "Art/Screens/name_bonus");
  std::vector<std::string> names = kBuildList;
  names.insert(names.end(), kOtherScenes.begin(), kOtherScenes.end());
  for (const std::string& name : names) {
    // Runs after the fixtures are copied, so a real fixture scene is kept. A name without a file,
    // such as Home, would get a scene with one object called InHome.
    if (!std::filesystem::exists(t.assets() / ("Scenes/" + name + ".yaml"))) {
      t.WriteAsset("Scenes/" + name + ".yaml", "objects: [{name: In" + name + "}]\n");
    }
  }
  t.engine().scenes().set_build_list(kBuildList);
}

// A failed load is recorded without stopping the test, so callers check the returned pointer.
CommonData* ScreenWorld::Boot() {
  EXPECT_TRUE(t.Load("Boot"));
  return Common();
}

void ScreenWorld::Enter(Scene scene) {
  CommonData* data = Common();
  // A fatal assertion leaves only this helper; the calling test carries on after it.
  ASSERT_NE(data, nullptr) << "boot first";
  data->ChangeScene(scene);
  t.Frames(1);
}

bool ScreenWorld::LoadDirectly(const std::string& scene_name) { return t.Load(scene_name) != nullptr; }

CommonData* ScreenWorld::Common() {
  engine::GameObject* common = t.engine().scenes().FindWithTag("Common");
  return common ? common->GetComponent<CommonData>() : nullptr;
}

std::string ScreenWorld::SceneName() {
  engine::Scene* scene = t.engine().scenes().active_scene();
  return scene ? scene->name() : "";
}

engine::GameObject* ScreenWorld::Object(const std::string& path) { return t.engine().scenes().FindPath(path); }

// The condition is tested after each frame, so one frame runs even if it already holds. With a
// limit of 3, success gives 1 to 3 and failure gives 4.
int ScreenWorld::FramesUntil(const std::function<bool()>& done, int limit) {
  for (int frames = 1; frames <= limit; ++frames) {
    t.Frames(1, kFrame);
    if (done()) return frames;
  }
  return limit + 1;
}

// Rounds to the nearest frame, so a quotient of 59.9999 runs 60 frames instead of being cut to 59.
void ScreenWorld::Seconds(float seconds) { t.Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

std::string ScreenWorld::Music() {
  SoundManager* sound = SoundManager::Instance();
  return sound ? HeardOn(sound->m_BgmPlayer) : "";
}

std::string ScreenWorld::Ambient() {
  SoundManager* sound = SoundManager::Instance();
  return sound ? HeardOn(sound->m_BgmPlayer2) : "";
}

bool ScreenWorld::PlayingSE(const std::string& clip_name) { return PlayingSECount(clip_name) > 0; }

int ScreenWorld::PlayingSECount(const std::string& clip_name) {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return 0;
  int count = 0;
  // One clip can sound on several players, and each adds one. Silent players read as an empty
  // string, so an empty name would count those.
  for (const auto& player : sound->effect_players()) count += HeardOn(*player) == clip_name ? 1 : 0;
  return count;
}

FadeBoard* ScreenWorld::Fade() {
  CommonData* data = Common();
  return data ? data->GetFadeBoard() : nullptr;
}

bool ScreenWorld::IsOptionButtonShown() {
  CommonData* data = Common();
  // Looks at the whole hierarchy, so a button under a hidden parent counts as not shown.
  return data && data->option_button() && data->option_button()->game_object().active_in_hierarchy();
}

engine::Preferences ScreenWorld::Saved() {
  // Builds a new object from the file instead of reading the engine's own one.
  return engine::Preferences(t.engine().prefs().file(), t.engine().log());
}

void ScreenWorld::PressAnywhere() {
  // Left of the middle: no gallery picture and no button there.
  t.Press(10, 480);
  t.Release(10, 480);
}

void ScreenWorld::TapOn(const std::string& path) {
  engine::GameObject* object = Object(path);
  ASSERT_NE(object, nullptr) << path;
  auto centre = t.engine().input().ScreenCenterOf(*object);
  ASSERT_TRUE(centre) << path << " has no collider to tap";
  t.Tap(centre->x, centre->y);
}

}  // namespace screens_testing
