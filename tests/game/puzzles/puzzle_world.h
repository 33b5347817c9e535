#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/component_type.h"
#include "game/inventory/item_data.h"
#include "game/inventory/item_manager.h"
#include "tests/support/test_engine.h"

namespace puzzle_testing {

using testing_support::kFrame;

// One of the puzzle fixture scenes (tests/fixtures/puzzles/Scenes/<scene>.yaml) on a
// 540 x 960 screen with a camera of size 5, after its first frame. The pictures and
// sounds the fixtures name are written as blank files first, with `extra_pictures`
// (resource paths); every sound is long enough to be still playing at the end of a
// test, so the effect channels tell how often each one was played.
class PuzzleWorld {
 public:
  explicit PuzzleWorld(const std::string& scene, const std::vector<std::string>& extra_pictures = {});

  testing_support::TestEngine t;

  engine::GameObject* Object(const std::string& path);
  template <class T>
  T& Get(const std::string& path) {
    T* found = Object(path)->GetComponent<T>();
    if (!found) throw std::runtime_error(path + " has no " + T::StaticType().name);
    return *found;
  }
  // The object's own active flag.
  bool Shown(const std::string& path);

  // A tap on the centre of the object, through hit-testing: two frames.
  void Tap(const std::string& path);
  void Frames(int count) { t.Frames(count, kFrame); }
  // Enough frames for `seconds` of frame time to pass.
  void Seconds(float seconds);

  // Switches the scene's views to `other` and back to `view` at once, a frame each: the
  // puzzles in `view` are disabled and enabled again.
  void LeaveAndComeBack(const std::string& view, const std::string& other = "/Room/Hall");

  // A copy of the item template "Items/<name>" put into the scene's inventory bar.
  ItemData* Give(const std::string& name);
  // Selects the item in the bar (nullptr: deselects).
  void Select(ItemData* item);
  ItemManager& bar();

  // How often "Sounds/<name>" was played.
  int Plays(const std::string& name);
  // What the journal object's event lists did since the last call ("poke", "count=2").
  std::vector<std::string> TakeJournal();
  // Error lines of the log since the start.
  std::string Errors() const;
  // Warning and error lines since the start: the fixtures are meant to run without any.
  std::string Complaints() const;
};

// A test on one fixture scene that also fails when the run logs a warning (a missing
// animation parameter, a misspelt event call).
class PuzzleTest : public ::testing::Test {
 protected:
  explicit PuzzleTest(const std::string& scene, const std::vector<std::string>& extra_pictures = {})
      : w(scene, extra_pictures) {}
  void TearDown() override { EXPECT_EQ(w.Complaints(), ""); }

  PuzzleWorld w;
};

}  // namespace puzzle_testing
