#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/backend.h"
#include "engine/platform/device.h"
#include "engine/platform/random.h"
#include "engine/prefs/preferences.h"
#include "engine/render/draw_list.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class AudioDevice;

struct EngineConfig {
  std::vector<std::string> asset_roots;  // searched in order
  std::string prefs_file;                // empty: the default in the user's data folder
  bool lock_prefs = false;               // a second game on the same save runs without saving
  std::string language;                  // empty: from the system locale
  int screen_width = 0;                  // 0: from the backend
  int screen_height = 0;
  unsigned long long seed = 0;
  bool seeded = false;
};

// Work the engine runs at a fixed point of every frame; the animation, audio and render
// systems register here.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void Run(Engine& engine) = 0;
};

enum class FramePhase { Animation, Audio, Render };

// The platform the game runs on: one of it exists while the game runs (and in each test).
class Engine {
 public:
  Engine(EngineConfig config, Backend& backend);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game.
  static Engine& Current();
  static bool HasCurrent();

  // One frame of `real_delta` seconds, in the fixed order of the frame.
  void Step(float real_delta);
  // Reads the build list (assets "Scenes/build_list") and loads its first scene, or
  // `first_scene` instead when one is named.
  bool Start(DataErrors* errors, const std::string& first_scene = {});
  bool quit_requested() const { return quit_requested_; }
  void RequestQuit() { quit_requested_ = true; }

  Log& log() const { return log_; }
  Time& time() { return time_; }
  Input& input() { return *input_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return *resources_; }
  Preferences& prefs() { return *prefs_; }
  Random& random() { return random_; }
  Backend& backend() { return backend_; }
  AudioDevice& audio();

  DeviceLanguage device_language() const { return device_language_; }
  ScreenSize screen_size() const;

  // Asks to free what nothing uses any more (a scene change does it).
  void CollectMemory();
  bool OpenWebAddress(const std::string& address);

  void AddSystem(FramePhase phase, std::unique_ptr<FrameSystem> system);
  template <class T>
  T* FindSystem() const;

  // The frame's draw list, filled in the render phase and presented.
  DrawList& draw_list() { return draw_list_; }
  // Builds the draw list of the current state without presenting it (screenshots).
  const DrawList& BuildDrawList();

  // Paused while the window has no focus or the app is in the background: time stands
  // still and nothing is heard.
  bool app_paused() const { return !focused_ || !foreground_; }

 private:
  void RunPhase(FramePhase phase);
  void HandleAppEvents(const std::vector<AppEvent>& events);

  EngineConfig config_;
  Backend& backend_;
  Log& log_;
  Time time_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Preferences> prefs_;
  Random random_;
  DeviceLanguage device_language_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::pair<FramePhase, std::unique_ptr<FrameSystem>>> systems_;
  std::vector<PointerEvent> events_;
  DrawList draw_list_;
  bool quit_requested_ = false;
  bool focused_ = true;
  bool foreground_ = true;
};

template <class T>
T* Engine::FindSystem() const {
  for (auto& [phase, system] : systems_) {
    if (auto* t = dynamic_cast<T*>(system.get())) return t;
  }
  return nullptr;
}

}  // namespace engine
