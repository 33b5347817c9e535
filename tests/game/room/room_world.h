#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/inventory/item_data.h"
#include "game/inventory/item_manager.h"
#include "tests/support/test_engine.h"

namespace room_testing {

// A frame time that binary floats hold exactly, so countdowns end on predictable frames.
constexpr float kDt = 1.0f / 64;

// A test engine with the room fixtures (tests/fixtures/room) in its assets.
class RoomWorld {
 public:
  RoomWorld();

  // Loads "Scenes/<name>" and runs one frame, so every set-up before the first frame ran.
  bool Load(const std::string& scene);
  void Frames(int count) { t.Frames(count, kDt); }

  engine::GameObject* Object(const std::string& path);
  template <class T>
  T* Get(const std::string& path) {
    engine::GameObject* object = Object(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Active by its own flag.
  bool IsShown(const std::string& path);

  // Press and release on the object's collider within one frame.
  void Tap(const std::string& path);
  // Where a tap on the object lands now; a later TapAt there hits whatever is there then.
  engine::Vec2 ScreenPoint(const std::string& path);
  void TapAt(const engine::Vec2& screen);

  // The scene's inventory bar; an item template by resource path ("Items/Key"); a copy
  // of it put straight into the bar (no popup), optionally selected.
  ItemManager* Bar();
  ItemData* Template(const std::string& path);
  ItemData* Give(const std::string& path, bool select = true);
  void SetCatPieces(int count);

  // Clips of the effect channels playing now, by resource path.
  std::vector<std::string> PlayingEffects() const;
  void StopEffects();
  // What the event lists told the recorders since the last call; hooks left out.
  std::vector<std::string> TakeJournal();

  testing_support::TestEngine t;
};

using Lines = std::vector<std::string>;

}  // namespace room_testing
