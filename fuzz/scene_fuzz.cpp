// The scene and template loader: any text as a scene file and as a template file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/yaml_data.h"
#include "engine/scene/scene_loader.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::SharedEngine();
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::DataErrors errors;
  engine::SceneLoader loader(&engine.resources(), &errors);
  if (auto root = engine::ParseYaml(text, "fuzz.yaml", &errors)) {
    loader.LoadScene(*root, "fuzz.yaml");
    loader.LoadTemplate(*root, "fuzz-template.yaml");
  }
  return 0;
}
