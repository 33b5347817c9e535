/*
 * Checks a stage run against a fixed series of rules, reading the bar, the piece counts and the
 * save file afresh on every call, and returns the message of the first rule that fails.
 */
#include "app/run_invariants.h"

#include <set>

#include "app/bar_state.h"
#include "app/saved_prefs.h"
#include "game/inventory/item_manager.h"

namespace app {

std::optional<std::string> BrokenInvariant(StageRun& run) {
  engine::Engine& engine = run.engine();
  if (run.errors_logged() > 0) return "an error was logged";
  if (run.stalled()) return *run.stalled();
  auto items = ItemsInBar(engine);
  if (static_cast<int>(items.size()) > ItemManager::ITEM_MAX) {
    return std::to_string(items.size()) + " items in the bar (at most " + std::to_string(ItemManager::ITEM_MAX) + ")";
  }
  int pieces = PiecesCollected(engine);
  int total = PiecesInStage(engine);
  // A total of 0 gives no bound, so nothing is compared; with a total of 3, 3 collected pieces
  // pass and 4 fail.
  if (total > 0 && pieces > total) {
    return std::to_string(pieces) + " cat pieces collected of a stage with " + std::to_string(total);
  }
  engine::PrefsParseError error;
  if (!ReadSavedPrefs(engine.prefs().file(), &error)) {
    return "the save file does not parse at line " + std::to_string(error.line) + ": " + error.message;
  }
  std::set<int> in_bar;
  for (ItemData* item : items) {
    int type = static_cast<int>(item->m_Type);
    // insert gives false in second when the type is already in the set.
    if (!in_bar.insert(type).second) return ItemTypeName(item->m_Type) + " is in the bar twice";
    if (run.LeftBar().count(type)) return ItemTypeName(item->m_Type) + " is in the bar and was used up";
  }
  return std::nullopt;
}

}  // namespace app
