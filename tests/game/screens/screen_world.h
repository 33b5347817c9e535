#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/preferences.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"
#include "game/sound/sound_manager.h"
#include "tests/support/test_engine.h"

namespace screens_testing {

using Scene = CommonData::eSCENE_LIST;

using testing_support::kFrame;

// A test engine holding the screen fixtures (tests/fixtures/screens), the sounds and
// pictures they name, a stand-in for every other scene of the game and the build list
// that puts the stages at positions 1 to 6.
class ScreenWorld {
 public:
  ScreenWorld();

  // Loads "Boot", which holds the common object, as the home screen leaves it.
  CommonData* Boot();
  // Goes to `scene` through the scene flow and runs the frame that loads it.
  void Enter(Scene scene);
  // Loads a scene directly, as when a stage is started without the home screen.
  bool LoadDirectly(const std::string& scene_name);

  CommonData* Common();
  std::string SceneName();
  engine::GameObject* Object(const std::string& path);
  template <class T>
  T* Get(const std::string& path) {
    engine::GameObject* object = Object(path);
    return object ? object->GetComponent<T>() : nullptr;
  }

  // Runs frames of kFrame seconds until `done` holds and returns how many it took;
  // `limit` + 1 when it never held.
  int FramesUntil(const std::function<bool()>& done, int limit = 1200);
  void Seconds(float seconds);

  // The name of the clip heard on music channel 1 or 2; "" when it is silent.
  std::string Music();
  std::string Ambient();
  // The effects playing now, by clip name.
  bool PlayingSE(const std::string& clip_name);
  int PlayingSECount(const std::string& clip_name);

  FadeBoard* Fade();
  bool IsOptionButtonShown();
  // The save file as a later start would read it.
  engine::Preferences Saved();

  // A press on the screen over nothing in particular, held for one frame, then released.
  void PressAnywhere();
  // A tap on the centre of the object's collider.
  void TapOn(const std::string& path);

  testing_support::TestEngine t;
};

}  // namespace screens_testing
