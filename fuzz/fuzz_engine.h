#pragma once

#include <memory>

#include "engine/backend/headless_backend.h"
#include "engine/engine.h"

namespace fuzz {

// One headless engine for the whole run, on the shipped assets, so data that names
// templates, pictures and clips reaches the real ones. Saves go nowhere.
inline engine::Engine& SharedEngine() {
  static engine::backend::HeadlessBackend backend({540, 960}, "");
  static std::unique_ptr<engine::Engine> engine = [] {
    engine::Log::Global().set_echo(false);
    engine::EngineConfig config;
    config.asset_roots = {WL_SOURCE_ASSETS, WL_GENERATED_ASSETS};
    config.prefs_file = "/dev/null/fuzz-prefs.txt";
    config.seeded = true;
    auto made = std::make_unique<engine::Engine>(config, backend);
    made->log().set_echo(false);
    return made;
  }();
  return *engine;
}

}  // namespace fuzz
