#pragma once

#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/render/image.h"

namespace app {

// How a review screenshot shows colours: as made, or as a player with one of the three
// kinds of dichromacy sees them (--simulate-cvd).
enum class ColourVision { Normal, Deutan, Protan, Tritan };

// "deutan", "protan" or "tritan"; nullopt for any other name.
std::optional<ColourVision> ColourVisionNamed(const std::string& name);

// Turns every pixel into what the kind of vision sees; Normal leaves the picture alone.
void SimulateColourVision(engine::Image& image, ColourVision vision);

// The frame as the player sees it, written as a PNG and seen through `vision`.
bool SaveReviewScreenshot(engine::Engine& engine, const std::string& file, ColourVision vision, std::string* error);

}  // namespace app
