/*
 * Builds scene files and pictures in a test's own asset folder, so tests get a working common
 * object through the engine's normal loading.
 */
#include "tests/game/core/common_scene.h"

#include <filesystem>
#include <stdexcept>

#include "engine/backend/image_codec.h"
#include "engine/render/image.h"

namespace core_testing {

// The text follows directly after "objects:", so it begins with a line break and its entries sit
// two spaces deep; further objects must use the same depth to join the list.
const char* const kCommonSceneObjects = R"(
  - name: Main Camera
    components: [{type: Camera, orthographicSize: 5}]
  - name: Common
    tag: Common
    components: [{type: CommonData}]
    children:
      - name: Fade
        active: false
        components: [{type: SpriteRenderer}, {type: FadeBoard}]
      - name: Canvas
        components: [{type: Canvas}]
        children:
          - name: OptionButton
            components: [{type: UiImage}, {type: Button}]
)";

CommonData* LoadCommonScene(testing_support::TestEngine& t, const std::string& more_objects,
                            const std::string& name) {
  t.WriteAsset("Scenes/" + name + ".yaml", std::string("objects:") + kCommonSceneObjects + more_objects);
  if (!t.Load(name)) return nullptr;
  engine::GameObject* common = t.engine().scenes().FindWithTag("Common");
  // Null stands for a failed load, a missing tag or a missing component alike, so callers check it
  // first.
  return common ? common->GetComponent<CommonData>() : nullptr;
}

void WritePicture(testing_support::TestEngine& t, const std::string& resource_path) {
  engine::Image image;
  image.width = image.height = 4;
  image.rgba.assign(4 * 4 * 4, 255);
  const std::filesystem::path file = t.assets() / (resource_path + ".png");
  std::filesystem::create_directories(file.parent_path());
  std::string error;
  // With no return value to report through, a failed write ends the test by exception.
  if (!engine::backend::EncodePng(image, file.string(), &error)) throw std::runtime_error(error);
}

}  // namespace core_testing
