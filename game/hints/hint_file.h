#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resource_locator.h"
#include "game/hints/hint_data.h"

// Resource path of a stage's hint file in a language folder: "Language/ja/" and stage 3
// give "Language/ja/Text/HintStage03" (at least two digits).
std::string HintFilePath(const std::string& language_folder, int stageNo);

// One record per element named "HintData", at any depth, in document order. A file that
// is not well-formed gives the records read before the fault; every problem is a warning
// naming `file` and the line, and the game goes on.
std::vector<HintData> ParseHintFile(const std::string& xml, const std::string& file, engine::Log& log);

// Reads the hint file at resource `path` (".xml" or ".txt"); a missing file is a warning
// and gives no records.
std::vector<HintData> LoadHintFile(const engine::ResourceLocator& locator, const std::string& path,
                                   engine::Log& log);
