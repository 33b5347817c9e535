#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/scene/object_template.h"
#include "game/inventory/cat_piece_manager.h"
#include "game/inventory/input_game.h"
#include "game/inventory/item_data.h"
#include "game/inventory/item_manager.h"
#include "game/inventory/item_window.h"
#include "tests/support/test_engine.h"

namespace inventory_testing {

using testing_support::kFrame;
constexpr float kSlot = 0.8f;           // icon strip step per slot
constexpr float kBgSlot = 1.56f;        // background strip step per slot, in its own units
constexpr float kIconStart = 1.75f;
constexpr float kBgStart = 3.9f;

// A stage-like scene around the shipped inventory bar template (with its art and
// animations): a main camera of size 5 on a 540 x 960 screen, the common object with the
// gesture dispatcher and the swipe receiver, and item templates "Prefabs/Items/<Name>".
class InventoryWorld {
 public:
  struct Options {
    bool with_common = true;
    // Extra object entries for the scene (indented as list items of `objects`).
    std::string extra_objects;
    // Overrides of the bar instance ("set:" entries).
    std::string bar_overrides;
  };

  InventoryWorld() : InventoryWorld(Options{}) {}
  explicit InventoryWorld(const Options& options);

  testing_support::TestEngine t;

  // An item template: a 0.7 x 0.7 collider and an empty picture. `detail` and `get_only`
  // give it pictures for the detail window.
  void WriteItem(const std::string& name, const std::string& type, int use_count = 1, bool detail = true,
                 bool get_only = false, const std::string& extra = "");
  // The template's ItemData (templates are loaded once and kept).
  ItemData* Template(const std::string& name);
  // Adds a template to the bar; writes a plain KEY-like item first when it does not exist.
  ItemData* Add(const std::string& name, bool isDirect = true);
  // Adds `count` items "I0", "I1"... of distinct types, silently.
  void AddMany(int count);

  ItemManager& bar();
  ItemWindow& window();
  CatPieceManager& counter();
  InputGame* input();
  engine::GameObject* Object(const std::string& path);
  // The held item in `slot`, or nullptr.
  ItemData* Slot(int slot);
  engine::GameObject& Anchor(int slot);
  engine::GameObject& IconStrip();
  engine::GameObject& BackgroundStrip();
  bool Shown(const engine::Ref<engine::GameObject>& object) const;
  std::vector<std::string> SlotNames();

  void Frames(int n) { t.Frames(n, kFrame); }
  void Seconds(float seconds);

  // Pointer at world positions, one frame each.
  engine::Vec3 ScreenOf(engine::Vec3 world);
  void PressAt(engine::Vec3 world);
  void MoveTo(engine::Vec3 world);
  void ReleaseAt(engine::Vec3 world);
  void TapAt(engine::Vec3 world);
  void Tap(ItemData* item);
  void Press(ItemData* item);
  void Release(ItemData* item);

 private:
  std::vector<std::shared_ptr<engine::ObjectTemplate>> templates_;
};

}  // namespace inventory_testing
