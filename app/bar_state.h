#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/inventory/item_data.h"

class ItemManager;

namespace app {

// What the running stage's inventory bar holds, for scripts and the stage checker.
ItemManager* FindBar(engine::Engine& engine);
// The items in the bar's slots, in slot order (none outside a stage).
std::vector<ItemData*> ItemsInBar(engine::Engine& engine);
ItemData* ItemInBar(engine::Engine& engine, ItemData::eTYPE_LIST type);
// Cat pieces collected so far in this stage (0 outside a stage).
int PiecesCollected(engine::Engine& engine);
// The stage's piece total (0 outside a stage).
int PiecesInStage(engine::Engine& engine);

// Item types by the names the scene data uses ("TUTORIAL_KEY").
std::optional<ItemData::eTYPE_LIST> ItemTypeNamed(const std::string& name);
std::string ItemTypeName(ItemData::eTYPE_LIST type);

}  // namespace app
