#include "app/reach_zone.h"

namespace app {

namespace {

// The top third of the screen is out of easy reach.
constexpr float kTopShare = 1.0f / 3;
// Of it, the outer quarter at each side is a corner.
constexpr float kCornerShare = 0.25f;

}  // namespace

ReachZone ReachZoneAt(float x, float y) {
  if (y >= kTopShare) return ReachZone::LowerTwoThirds;
  return x <= kCornerShare || x >= 1 - kCornerShare ? ReachZone::TopCorner : ReachZone::TopMiddle;
}

const char* ReachZoneName(ReachZone zone) {
  switch (zone) {
    case ReachZone::LowerTwoThirds: return "lower two-thirds";
    case ReachZone::TopCorner: return "top corner";
    case ReachZone::TopMiddle: return "top middle";
  }
  return "";
}

}  // namespace app
