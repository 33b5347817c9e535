#pragma once

namespace app {

// Where a spot on an upright phone lies for the thumb of the hand holding it: the lower
// two-thirds are in easy reach, the top corners are a short stretch to one side, the top
// middle needs the other hand or a change of grip.
enum class ReachZone { LowerTwoThirds, TopCorner, TopMiddle };

// `x` and `y` are shares of the screen's width and height from its top-left corner.
ReachZone ReachZoneAt(float x, float y);
const char* ReachZoneName(ReachZone zone);

}  // namespace app
