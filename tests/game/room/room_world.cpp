/*
 * Gives room tests an engine running on a copy of the room fixtures, with helpers to find, tap and
 * give things. Lookups by path record a test failure themselves and return null, so callers can go
 * on to check the pointer. Taps are queued as pointer events and handled in the frame run straight
 * afterwards. Results are read back from the effect players and from a journal shared by all
 * worlds in the process.
 */
#include "tests/game/room/room_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/scene/object_template.h"
#include "game/inventory/cat_piece_manager.h"
#include "game/sound/sound_manager.h"
#include "tests/support/recorder.h"

namespace room_testing {

RoomWorld::RoomWorld() {
  // Must come before any Load, which reads scenes from this folder.
  std::filesystem::copy(std::filesystem::path(WL_TEST_FIXTURES) / "room", t.assets(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // The journal outlives a single world, so lines from an earlier test could still be in it.
  testing_support::Journal().clear();
}

bool RoomWorld::Load(const std::string& scene) {
  if (!t.Load(scene)) return false;
  Frames(1);
  // Drops what the first frame wrote, so tests see only the lines they cause.
  testing_support::Journal().clear();
  return true;
}

engine::GameObject* RoomWorld::Object(const std::string& path) {
  engine::GameObject* object = t.engine().scenes().FindPath(path);
  // An ASSERT cannot be used in a function that returns a value, so the null still reaches the
  // caller.
  EXPECT_NE(object, nullptr) << "no object at " << path;
  return object;
}

bool RoomWorld::IsShown(const std::string& path) {
  engine::GameObject* object = Object(path);
  return object && object->active_self();
}

void RoomWorld::Tap(const std::string& path) { TapAt(ScreenPoint(path)); }

engine::Vec2 RoomWorld::ScreenPoint(const std::string& path) {
  engine::GameObject* object = Object(path);
  auto at = object ? t.engine().input().ScreenCenterOf(*object) : std::nullopt;
  EXPECT_TRUE(at) << path << " cannot be tapped";
  return at.value_or(engine::Vec2{-1, -1});
}

void RoomWorld::TapAt(const engine::Vec2& screen) {
  t.backend().QueueEvent({engine::PointerEvent::Kind::Down, 0, screen.x, screen.y});
  t.backend().QueueEvent({engine::PointerEvent::Kind::Up, 0, screen.x, screen.y});
  Frames(1);
}

ItemManager* RoomWorld::Bar() {
  ItemManager* bar = t.engine().scenes().FindObjectOfType<ItemManager>();
  EXPECT_NE(bar, nullptr) << "no inventory bar";
  return bar;
}

ItemData* RoomWorld::Template(const std::string& path) {
  std::string error;
  auto found = t.engine().resources().Load<engine::ObjectTemplate>(path, &error);
  EXPECT_TRUE(found) << error;
  return found ? found->root()->GetComponent<ItemData>() : nullptr;
}

ItemData* RoomWorld::Give(const std::string& path, bool select) {
  ItemManager* bar = Bar();
  ItemData* item = Template(path);
  if (!bar || !item) return nullptr;
  // Read before AddItem fills the slot, since that is where the new copy is found afterwards.
  const int slot = bar->GetBlankItemDataIndex();
  bar->AddItem(item, true);
  ItemData* copy = slot >= 0 ? bar->m_ItemArray[static_cast<size_t>(slot)].get() : nullptr;
  EXPECT_NE(copy, nullptr) << path << " did not enter the bar";
  if (copy && select) bar->SelectItem(copy);
  // This is the bar's own copy, so a test can change it and leave the template alone.
  return copy;
}

void RoomWorld::SetCatPieces(int count) {
  ItemManager* bar = Bar();
  ASSERT_TRUE(bar && bar->m_CatPieceManager);
  bar->m_CatPieceManager->m_NowNum = count;
}

std::vector<std::string> RoomWorld::PlayingEffects() const {
  std::vector<std::string> out;
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return out;
  for (const auto& player : sound->effect_players()) {
    if (player->IsPlay() && player->source()->clip()) out.push_back(player->source()->clip()->path());
  }
  return out;
}

void RoomWorld::StopEffects() {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopSE();
}

std::vector<std::string> RoomWorld::TakeJournal() {
  std::vector<std::string> out;
  for (const std::string& line : testing_support::Journal()) {
    // Takes the part after the first colon: "journal:update" gives "update" and is dropped,
    // "journal:poke" is kept. Without a colon, npos + 1 wraps to 0 and the whole line is compared.
    const std::string hook = line.substr(line.find(':') + 1);
    if (hook != "create" && hook != "enable" && hook != "disable" && hook != "first" && hook != "update" &&
        hook != "destroy") {
      out.push_back(line);
    }
  }
  testing_support::Journal().clear();
  return out;
}

}  // namespace room_testing
