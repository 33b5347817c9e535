#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

namespace engine {

// What the keys of a track hold.
enum class PropertyKind { Float, Sprite, Bool };

using FloatSetter = std::function<void(float)>;
using SpriteSetter = std::function<void(const std::shared_ptr<Sprite>&)>;
using BoolSetter = std::function<void(bool)>;
// Writes a track's value into one bound target; the alternative matches the property's
// kind. Setters hold weak references, so a destroyed target is skipped.
using PropertySetter = std::variant<FloatSetter, SpriteSetter, BoolSetter>;

// A property animation tracks may drive ("position.x", "color.a", "sprite", "active", ...).
struct AnimatedProperty {
  std::string name;
  PropertyKind kind = PropertyKind::Float;
  // The setter for `target`; holds an empty function when the target has nothing this
  // property could drive (a colour track on an object without a picture).
  std::function<PropertySetter(GameObject& target)> bind;
};

const AnimatedProperty* FindAnimatedProperty(const std::string& name);
std::vector<std::string> AnimatedPropertyNames();

}  // namespace engine
