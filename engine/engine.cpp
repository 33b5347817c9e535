/*
 * Builds the game's services, publishes the engine as the current one and drives each frame. A
 * frame takes in events, updates the objects, runs the animation and audio systems, applies
 * destruction and scene changes, and then draws what is left. The systems are kept in one list and
 * picked out by phase, so they run in the order they were added.
 */
#include "engine/engine.h"

#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/core/lifecycle.h"
#include "engine/engine_components.h"
#include "engine/scene/build_list.h"

namespace engine {

namespace {

// Not owned. The engine constructed last is the current one.
Engine* g_current = nullptr;

std::vector<std::filesystem::path> ToPaths(const std::vector<std::string>& roots) {
  return {roots.begin(), roots.end()};
}

}  // namespace

// The parameter is moved from in the first initializer, so the later ones read `config_`, which is
// declared before the members that depend on it.
Engine::Engine(EngineConfig config, Backend& backend)
    : config_(std::move(config)),
      backend_(backend),
      log_(Log::Global()),
      random_(config_.seeded ? Random(config_.seed) : Random::FromDevice()),
      device_language_(config_.language.empty() ? LanguageFromLocale(&std::getenv)
                                                : ParseLanguageCode(config_.language)) {
  // Set before the services exist, so Current() already works while they are built, but those
  // created further down are still null at that point.
  g_current = this;
  RegisterEngineComponents();
  resources_ = std::make_unique<Resources>(ResourceLocator(ToPaths(config_.asset_roots)), &backend_, log_);
  prefs_ = std::make_unique<Preferences>(
      config_.prefs_file.empty() ? Preferences::DefaultFile() : std::filesystem::path(config_.prefs_file), log_);
  if (config_.lock_prefs) prefs_->Lock();
  input_ = std::make_unique<Input>();
  scenes_ = std::make_unique<SceneManager>(*this);
  InstallEngineSystems(*this);
}

Engine::~Engine() {
  // Scenes are cleared while the systems and services still exist, so objects can reach them as
  // they go.
  scenes_->Clear();
  systems_.clear();
  // A newer engine may have taken the place; it must stay current.
  if (g_current == this) g_current = nullptr;
}

// There must be an engine: ask HasCurrent() first where that is not certain.
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

AudioDevice& Engine::audio() { return backend_.audio(); }

ScreenSize Engine::screen_size() const {
  // Both sides must be set: 800 by 0 falls back to the backend's size.
  if (config_.screen_width > 0 && config_.screen_height > 0) return {config_.screen_width, config_.screen_height};
  return backend_.screen_size();
}

void Engine::CollectMemory() { resources_->CollectUnused(); }

bool Engine::OpenWebAddress(const std::string& address) { return backend_.OpenWebAddress(address); }

void Engine::AddSystem(FramePhase phase, std::unique_ptr<FrameSystem> system) {
  systems_.emplace_back(phase, std::move(system));
}

void Engine::RunPhase(FramePhase phase) {
  // A system must not add another while it runs, since growing the list would invalidate this
  // loop.
  for (auto& [p, system] : systems_) {
    if (p == phase) system->Run(*this);
  }
}

bool Engine::Start(DataErrors* errors, const std::string& first_scene) {
  auto list = ReadBuildList(*resources_, errors);
  if (!list) return false;
  // The build list is installed even when `first_scene` names another scene to open.
  scenes_->set_build_list(*list);
  return scenes_->LoadSceneNow(first_scene.empty() ? list->front() : first_scene) != nullptr;
}

void Engine::Step(float real_delta) {
  time_.BeginFrame(real_delta);

  events_.clear();
  if (!backend_.PollEvents(events_)) quit_requested_ = true;
  std::vector<AppEvent> app_events;
  backend_.TakeAppEvents(app_events);
  // Must come before the list is moved into the input, which then answers HasAppEvent from it.
  HandleAppEvents(app_events);
  input_->set_app_events(std::move(app_events));
  input_->Process(events_);

  // The list is taken once for both passes, so first-frame work is done for all its objects before
  // any of them is updated.
  auto objects = scenes_->AllObjects();
  Lifecycle::RunFirstFrames(objects);
  Lifecycle::RunUpdates(objects);

  RunPhase(FramePhase::Animation);
  RunPhase(FramePhase::Audio);

  scenes_->AdvanceDelayedDestruction(time_.delta_time());
  scenes_->DestroyPending();
  if (scenes_->has_scene_requests()) {
    scenes_->ApplySceneRequests();
    // Clears what the scene change left pending, so that it is gone before the frame is drawn.
    scenes_->DestroyPending();
  }

  BuildDrawList();
  backend_.Present(draw_list_);
}

void Engine::HandleAppEvents(const std::vector<AppEvent>& events) {
  for (AppEvent event : events) {
    switch (event) {
      case AppEvent::ToggleFullscreen:
        backend_.SetFullscreen(!backend_.fullscreen());
        break;
      case AppEvent::FocusLost:
      case AppEvent::FocusGained:
        focused_ = event == AppEvent::FocusGained;
        break;
      case AppEvent::EnterBackground:
      case AppEvent::EnterForeground:
        foreground_ = event == AppEvent::EnterForeground;
        break;
      // Changes nothing here; the game sees it through the input's HasAppEvent.
      case AppEvent::Back:
        break;
    }
  }
  // Applied every frame from the final state: focus lost and regained within one frame does not
  // pause. Focus and foreground are tracked separately, so regaining one does not resume while the
  // other is missing.
  time_.set_paused(app_paused());
  audio().SetMuted(app_paused());
}

const DrawList& Engine::BuildDrawList() {
  // The size is read anew for each list and set before the render phase, so the systems there can
  // rely on it.
  ScreenSize size = screen_size();
  draw_list_.width = size.width;
  draw_list_.height = size.height;
  RunPhase(FramePhase::Render);
  return draw_list_;
}

}  // namespace engine
