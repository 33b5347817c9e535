/*
 * Turns the parsed options into the engine's set-up. The search for the data folders comes first
 * and a failure there ends the call, so a returned config has at least one asset root. The
 * remaining fields are copied from the options or derived from them.
 */
#include "app/engine_config.h"

#include "app/data_folders.h"
#include "engine/backend/base_path.h"
#include "engine/backend/preferred_locales.h"
#include "engine/core/log.h"

namespace app {

std::optional<engine::EngineConfig> MakeConfig(const Options& o) {
  engine::EngineConfig config;
  std::string error;
  auto folders = FindDataFolders(o.assets_dir, engine::backend::ExecutableFolder(), ThisBuildTree(), &error);
  if (!folders) {
    engine::Log::Global().Error(error);
    return std::nullopt;
  }
  for (const auto& folder : *folders) config.asset_roots.push_back(folder.string());
  config.prefs_file = o.prefs_file;
  // Off for the two modes that print their result and exit without starting a scene.
  config.lock_prefs = !o.check_data && !o.list_components;
  // --lang first, then the player's preferred languages, then the locale variables.
  config.language = o.lang.empty() ? engine::FirstKnownLanguage(engine::backend::PreferredLocales()) : o.lang;
  config.screen_width = o.width;
  config.screen_height = o.height;
  config.seed = o.seed;
  config.seeded = o.seeded;
  return config;
}

}  // namespace app
