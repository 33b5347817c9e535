/*
 * Builds a small stage in a test engine and drives the inventory bar in it through pointer input.
 * The constructor first copies and writes the asset files, then assembles the scene as YAML text,
 * loads it and runs one frame. After that an item goes from WriteItem to disk, through Template
 * into memory and through Add into a slot of the bar. The accessors look objects up in the running
 * scene and keep no pointers, while the pointer helpers turn world positions into screen positions
 * for the engine.
 */
#include "tests/game/inventory/inventory_world.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/render/camera.h"

namespace inventory_testing {

namespace {

// Merges the contents of `from` into `to`. Files already there are replaced; without
// overwrite_existing the copy would throw on them.
void CopyFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  std::filesystem::copy(from, to,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// Types that AddMany cycles through. None of them is a cat piece, so an item made from this list
// takes a slot as long as one is free.
const char* const kTypes[] = {"KEY1", "KEY2", "KEY3", "MATCH", "ORB", "BELL",
                              "SLED", "SANTA", "CANDLE", "SHOVEL", "NET", "BROOM"};

}  // namespace

InventoryWorld::InventoryWorld(const Options& options) {
  if (!t.engine().FindSystem<engine::AnimationSystem>()) engine::InstallAnimationSystem(t.engine());
  const std::filesystem::path source(WL_SOURCE_ASSETS);
  CopyFolder(source / "Prefabs/Inventory", t.assets() / "Prefabs/Inventory");
  CopyFolder(source / "Anim/Inventory", t.assets() / "Anim/Inventory");
  CopyFolder(std::filesystem::path(WL_GENERATED_ASSETS) / "Art/Inventory", t.assets() / "Art/Inventory");
  // The bar's own sound of a pick-up that does not fit.
  std::filesystem::create_directories(t.assets() / "Sound/SE");
  std::filesystem::copy_file(std::filesystem::path(WL_GENERATED_ASSETS) / "Sound/SE/se_bar_full.wav",
                             t.assets() / "Sound/SE/se_bar_full.wav");
  t.WriteAsset("Prefabs/Items/Detail.yaml", "name: Detail\ncomponents: [{type: SpriteRenderer}]\n");
  t.WriteAsset("Prefabs/Items/GetOnly.yaml",
               "name: GetOnly\nposition: [0, 1, 0]\ncomponents: [{type: SpriteRenderer}]\n");

  std::string scene = R"(
objects:
  - name: Main Camera
    components: [{type: Camera, orthographicSize: 5}]
)";
  if (options.with_common) {
    scene += R"(
  - name: Common
    tag: Common
    components: [{type: InputGestureManager}, {type: InputGame}]
)";
  }
  scene += "  - template: Prefabs/Inventory/InventoryBar\n";
  // The overrides belong to the bar entry just written, so they must come before the extra
  // objects, which start list items of their own.
  if (!options.bar_overrides.empty()) scene += "    set:\n" + options.bar_overrides;
  scene += options.extra_objects;
  t.WriteAsset("Scenes/Stage.yaml", scene);
  EXPECT_TRUE(t.Load("Stage")) << "the stage scene loads";
  Frames(1);
}

void InventoryWorld::WriteItem(const std::string& name, const std::string& type, int use_count, bool detail,
                               bool get_only, const std::string& extra) {
  std::string yaml = "name: " + name + "\ncomponents:\n  - {type: SpriteRenderer}\n" +
                     "  - {type: BoxCollider2D, size: [0.7, 0.7]}\n" + "  - type: ItemData\n    m_Type: " + type +
                     "\n    m_UseCount: " + std::to_string(use_count) + "\n";
  if (detail) yaml += "    m_DetailObj: Prefabs/Items/Detail\n";
  if (get_only) yaml += "    m_GetOnlyObj: Prefabs/Items/GetOnly\n";
  // Appended after the ItemData fields, so the indentation of `extra` decides whether it continues
  // that component or starts another.
  yaml += extra;
  t.WriteAsset("Prefabs/Items/" + name + ".yaml", yaml);
}

ItemData* InventoryWorld::Template(const std::string& name) {
  std::string error;
  auto prefab = t.engine().resources().Load<engine::ObjectTemplate>("Prefabs/Items/" + name, &error);
  EXPECT_TRUE(prefab) << error;
  if (!prefab) return nullptr;
  // The raw pointer returned below points into the template; this reference keeps it alive as long
  // as the world.
  templates_.push_back(prefab);
  return prefab->root()->GetComponent<ItemData>();
}

ItemData* InventoryWorld::Add(const std::string& name, bool isDirect) {
  if (!std::filesystem::exists(t.assets() / ("Prefabs/Items/" + name + ".yaml"))) WriteItem(name, "KEY1");
  ItemData* prefab = Template(name);
  if (!prefab) return nullptr;
  // Read before adding, because afterwards the blank index names the next free slot. With slots 0
  // to 2 taken it is 3, and Slot(3) is returned. A full bar gives -1 and a cat piece takes no
  // slot, so both return nullptr.
  const int before = bar().GetBlankItemDataIndex();
  bar().AddItem(prefab, isDirect);
  return before >= 0 && !ItemData::IsCatPiece(prefab->m_Type) ? Slot(before) : nullptr;
}

void InventoryWorld::AddMany(int count) {
  for (int i = 0; i < count; ++i) {
    const std::string name = "I" + std::to_string(i);
    // The list has 12 types, so they repeat from the 13th item on; the names restart at I0 with
    // each call.
    WriteItem(name, kTypes[i % std::size(kTypes)]);
    Add(name);
  }
}

ItemManager& InventoryWorld::bar() { return *Object("/InventoryBar")->GetComponent<ItemManager>(); }
// The window starts hidden, so the path lookup has to find inactive objects too.
ItemWindow& InventoryWorld::window() { return *Object("/InventoryBar/ItemWindow")->GetComponent<ItemWindow>(); }
CatPieceManager& InventoryWorld::counter() {
  return *Object("/InventoryBar/CatPiece")->GetComponent<CatPieceManager>();
}

InputGame* InventoryWorld::input() {
  engine::GameObject* common = Object("/Common");
  return common ? common->GetComponent<InputGame>() : nullptr;
}

engine::GameObject* InventoryWorld::Object(const std::string& path) { return t.engine().scenes().FindPath(path); }

ItemData* InventoryWorld::Slot(int slot) { return bar().m_ItemArray[slot].get(); }

engine::GameObject& InventoryWorld::Anchor(int slot) { return *bar().m_PosList[slot]; }
engine::GameObject& InventoryWorld::IconStrip() { return *bar().m_ScrollIconObject; }
engine::GameObject& InventoryWorld::BackgroundStrip() { return *bar().m_ScrollObject; }

bool InventoryWorld::Shown(const engine::Ref<engine::GameObject>& object) const {
  return object && object->active_self();
}

std::vector<std::string> InventoryWorld::SlotNames() {
  std::vector<std::string> names;
  for (auto& slot : bar().m_ItemArray) names.push_back(slot ? slot->game_object().name() : "-");
  return names;
}

// Rounds to whole frames, since a plain cast could lose one when the division lands just below an
// integer. At 60 frames a second, 0.15 s gives 9 frames.
void InventoryWorld::Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

engine::Vec3 InventoryWorld::ScreenOf(engine::Vec3 world) {
  return engine::Camera::Main(t.engine())->WorldToScreen(world);
}

void InventoryWorld::PressAt(engine::Vec3 world) {
  const engine::Vec3 s = ScreenOf(world);
  t.Press(s.x, s.y);
}

void InventoryWorld::MoveTo(engine::Vec3 world) {
  const engine::Vec3 s = ScreenOf(world);
  t.Move(s.x, s.y);
}

void InventoryWorld::ReleaseAt(engine::Vec3 world) {
  const engine::Vec3 s = ScreenOf(world);
  t.Release(s.x, s.y);
}

void InventoryWorld::TapAt(engine::Vec3 world) {
  PressAt(world);
  ReleaseAt(world);
}

void InventoryWorld::Tap(ItemData* item) { TapAt(item->game_object().position()); }
void InventoryWorld::Press(ItemData* item) { PressAt(item->game_object().position()); }
// Reads the position again, so the release follows an item that has moved since Press.
void InventoryWorld::Release(ItemData* item) { ReleaseAt(item->game_object().position()); }

}  // namespace inventory_testing
