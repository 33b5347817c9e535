#pragma once

// The options menu is this scene, loaded over whatever screen is showing.
inline constexpr const char* kOptionSceneName = "Option";
