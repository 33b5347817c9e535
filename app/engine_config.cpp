#include "app/engine_config.h"

namespace app {

engine::EngineConfig MakeConfig(const Options& o) {
  engine::EngineConfig config;
  if (!o.assets_dir.empty()) {
    config.asset_roots = {o.assets_dir, WL_GENERATED_ASSETS};
  } else {
    config.asset_roots = {WL_SOURCE_ASSETS, WL_GENERATED_ASSETS};
  }
  config.prefs_file = o.prefs_file;
  config.lock_prefs = !o.check_data && !o.list_components;
  config.language = o.lang;
  config.screen_width = o.width;
  config.screen_height = o.height;
  config.seed = o.seed;
  config.seeded = o.seeded;
  return config;
}

}  // namespace app
