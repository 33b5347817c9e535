/*
 * Loads the stage 1 and home scene data through the scene loader, without running a frame, and
 * measures the tap targets in each object tree. CollectSmall gathers the paths of those whose
 * shorter side is under kThumb, so one failure names them all.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/data/yaml_data.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "tests/support/test_engine.h"

namespace {

// 9 mm on a 6.1-inch phone upright, the view fitted to its width.
constexpr float kThumb = 0.78f;

// Parts other screens own and check themselves: the bar and the stage name popup.
const std::vector<std::string> kElsewhere = {"InventoryBar", "StageName"};

// Walks the object and its children depth first. Active flags are not looked at, so targets that
// start hidden are measured too.
void CollectSmall(const engine::GameObject& object, std::vector<std::string>& small) {
  if (auto* box = object.GetComponent<engine::BoxCollider2D>()) {
    const engine::Vec2 size = box->EffectiveSize();
    // The collider's size is local, so the scale brings it to world units: a width of 1 at scale
    // 0.5 counts as 0.5 and is too small.
    const engine::Vec3 scale = object.lossy_scale();
    if (std::min(size.x * scale.x, size.y * scale.y) < kThumb) small.push_back(object.Path());
  }
  if (object.GetComponent<engine::Button>()) {
    // A tap on the button's picture or on a picture below it reaches the button.
    float shorter = 0;
    for (auto* image : object.GetComponentsInChildren<engine::UiImage>(true)) {
      // A picture that takes no taps does not enlarge the button, unless it sits on an object that
      // has a Button itself.
      if (!image->raycast_target() && image->game_object().GetComponent<engine::Button>() == nullptr) continue;
      const engine::Vec2 size = image->DrawnSize();
      // The best picture counts: 0.5 by 2 and 0.9 by 0.9 give 0.9, which passes. With no picture
      // that counts, the value stays 0 and the button is listed.
      shorter = std::max(shorter, std::min(size.x, size.y));
    }
    if (shorter < kThumb) small.push_back(object.Path());
  }
  for (size_t i = 0; i < object.child_count(); ++i) CollectSmall(*object.child(i), small);
}

TEST(TapTargetsTest, EveryTargetOfStageOneAndTheHomeScreenFitsAThumb) {
  testing_support::TestEngine t({540, 960}, /*game_assets=*/true);
  for (const char* scene : {"Scenes/Stage01", "Scenes/Home"}) {
    SCOPED_TRACE(scene);
    engine::DataErrors errors;
    std::vector<std::unique_ptr<engine::GameObject>> roots;
    engine::ReadYamlData(
        t.engine().resources(), scene, ".yaml",
        [&](const YAML::Node& node, engine::LoadContext& ctx) {
          roots = engine::SceneLoader(&t.engine().resources(), &errors).LoadScene(node, ctx.file());
        },
        errors);
    // Checked before the walk, because a scene that failed to load could leave no objects and so
    // no small targets.
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    std::vector<std::string> small;
    for (auto& root : roots) {
      if (std::find(kElsewhere.begin(), kElsewhere.end(), root->name()) == kElsewhere.end()) {
        CollectSmall(*root, small);
      }
    }
    std::string list;
    for (auto& path : small) list += "\n  " + path;
    EXPECT_TRUE(small.empty()) << "under " << kThumb << " units on the shorter side:" << list;
  }
}

}  // namespace
