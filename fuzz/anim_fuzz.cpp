// The animation loader: any text as an animation clip and as an animator controller.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/data/yaml_data.h"
#include "fuzz/fuzz_engine.h"

namespace {

// R supplies the file extension and the FromData that reads the parsed tree. What it builds is
// dropped and the errors go unread, so rejected text is an ordinary outcome.
template <class R>
void Build(engine::Engine& engine, const std::string& text) {
  engine::DataErrors errors;
  engine::BuildYamlData(
      engine.resources(), text, std::string("fuzz") + R::kExtension,
      [](const YAML::Node& root, engine::LoadContext& ctx) { R::FromData("Anim/fuzz", root, ctx); }, errors);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = fuzz::SharedEngine();
  // Built with an explicit length, as the bytes may contain zeros and need not end in one.
  const std::string text(reinterpret_cast<const char*>(data), size);
  Build<engine::AnimationClip>(engine, text);
  Build<engine::AnimatorController>(engine, text);
  return 0;
}
