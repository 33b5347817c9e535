#pragma once

#include <string>

#include "game/core/commondata.h"
#include "tests/support/test_engine.h"

namespace core_testing {

// Objects of a scene file: a main camera and a common object built like the game's
// template, with a hidden fade overlay and an options button, but without pictures.
extern const char* const kCommonSceneObjects;

// Writes "Scenes/<name>.yaml" with kCommonSceneObjects followed by `more_objects` (object
// entries indented as list items), loads it and returns the common object's CommonData.
CommonData* LoadCommonScene(testing_support::TestEngine& t, const std::string& more_objects = "",
                            const std::string& name = "Common");

// Writes a small PNG below the test's asset folder: "Language/en/Textures/x" gives
// ".../Language/en/Textures/x.png", loaded as the sprite named "x".
void WritePicture(testing_support::TestEngine& t, const std::string& resource_path);

}  // namespace core_testing
