#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/audit_report.h"
#include "engine/engine.h"

namespace app {

// A tap target that may be smaller than a thumb, and why.
struct TouchAllowance {
  std::string scene;
  std::string target;
  std::string reason;
};

// Reads the allowance file: a list of {scene, target, reason}. Errors name the file and line.
std::vector<TouchAllowance> LoadTouchAllowances(const std::string& file, std::vector<std::string>* errors);

// The width of a 6.1-inch 1080 x 2340 phone held upright, which the 9:16 view fills.
inline constexpr float kPhoneWidthMm = 64.93f;
// A thumb's least target, on the shorter side.
inline constexpr float kMinTargetMm = 9.0f;

// The tap targets of a scene, measured where a finger finds them: the screen is sampled
// and every point is given to the object a tap there would hit, so what lies in front
// is left out. A target seen in several views keeps its smallest size. Each target's
// reach zone for the holding hand's thumb is printed beside its size.
class TargetSurvey {
 public:
  void Measure(engine::Engine& engine);
  void Report(const std::string& scene, const std::vector<TouchAllowance>& allowances,
              const std::string& allowance_file, AuditReport& report) const;

 private:
  struct Size {
    float width_mm = 0, height_mm = 0;
    // The centre, as shares of the screen's width and height.
    float centre_x = 0, centre_y = 0;
  };
  std::map<std::string, Size> targets_;
};

}  // namespace app
