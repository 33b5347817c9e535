/*
 * Measures how large the tap targets are in millimetres on a phone and judges them against the
 * least size for a thumb. Measure turns a grid of simulated taps into one bounding box per object
 * hit, and can be called for several views, keeping the smallest result per object path. Report
 * then compares each size with the limit and consults the allowances, read beforehand from a YAML
 * list, for those below it.
 */
#include "app/audit_targets.h"

#include <algorithm>
#include <cstdio>

#include <yaml-cpp/yaml.h>

#include "app/reach_zone.h"

namespace app {

namespace {

// Screen pixels between samples: finer than a millimetre on the default screen.
constexpr int kTargetSampleStep = 3;

std::string Millimetres(float w, float h) {
  char text[48];
  std::snprintf(text, sizeof text, "%.1f x %.1f mm", w, h);
  return text;
}

}  // namespace

std::vector<TouchAllowance> LoadTouchAllowances(const std::string& file, std::vector<std::string>* errors) {
  std::vector<TouchAllowance> out;
  YAML::Node root;
  try {
    root = YAML::LoadFile(file);
  } catch (const YAML::BadFile&) {
    return out;  // no allowances
  } catch (const YAML::Exception& e) {
    // The parser counts lines from 0, people from 1.
    errors->push_back(file + ":" + std::to_string(e.mark.line + 1) + ": bad YAML: " + e.msg);
    return out;
  }
  // An empty file loads as a null node and means no allowances, not an error.
  if (root.IsNull()) return out;
  if (!root.IsSequence()) {
    errors->push_back(file + ":1: the allowances are a list of {scene, target, reason}");
    return out;
  }
  for (auto entry : root) {
    int line = entry.Mark().line + 1;
    // The map test must come first, because looking up a key in a plain scalar throws.
    if (!entry.IsMap() || !entry["scene"] || !entry["target"] || !entry["reason"] ||
        entry["reason"].Scalar().empty()) {
      errors->push_back(file + ":" + std::to_string(line) + ": an allowance needs scene, target and a reason");
      // Only this entry is dropped; the ones after it are still read.
      continue;
    }
    out.push_back({entry["scene"].Scalar(), entry["target"].Scalar(), entry["reason"].Scalar()});
  }
  return out;
}

void TargetSurvey::Measure(engine::Engine& engine) {
  auto screen = engine.screen_size();
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<engine::Vec2> samples;
  // Starting at half a step puts each sample in the middle of its cell: with a step of 3 the
  // samples lie at 1, 4, 7 and so on.
  for (int y = kTargetSampleStep / 2; y < screen.height; y += kTargetSampleStep) {
    for (int x = kTargetSampleStep / 2; x < screen.width; x += kTargetSampleStep) {
      samples.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
  }
  // Hits come back in the order of the samples, and the loop below pairs them by index.
  std::vector<engine::GameObject*> hits = engine.input().PickAll(samples);
  std::map<engine::GameObject*, Box> boxes;
  for (size_t i = 0; i < samples.size(); ++i) {
    engine::GameObject* hit = hits[i];
    if (!hit || !engine::Input::FindReceiver(hit)) continue;
    int x = static_cast<int>(samples[i].x), y = static_cast<int>(samples[i].y);
    // The box starts as a single point and grows with each further hit. It spans the outermost
    // hits, so something covering the middle of a target does not make it smaller.
    auto [it, fresh] = boxes.try_emplace(hit, Box{x, y, x, y});
    if (!fresh) {
      Box& b = it->second;
      b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    }
  }
  float mm_per_pixel = kPhoneWidthMm / static_cast<float>(screen.width);
  for (auto& [object, b] : boxes) {
    // One step is added because the outermost samples stand for whole cells; a single hit thus
    // counts as 3 pixels, not 0. On a screen 1080 wide, hits from x = 100 to 247 give 147 + 3 =
    // 150 pixels, about 9.02 mm. One sample fewer gives 147 pixels, about 8.84 mm, which is under
    // the limit.
    Size size{static_cast<float>(b.x1 - b.x0 + kTargetSampleStep) * mm_per_pixel,
              static_cast<float>(b.y1 - b.y0 + kTargetSampleStep) * mm_per_pixel,
              static_cast<float>(b.x0 + b.x1) / 2 / static_cast<float>(screen.width),
              static_cast<float>(b.y0 + b.y1) / 2 / static_cast<float>(screen.height)};
    auto [it, fresh] = targets_.try_emplace(object->Path(), size);
    // Sizes are compared by their shorter sides, as in the report. The whole entry is replaced, so
    // the centre belongs to the view that gave the size.
    if (!fresh && std::min(size.width_mm, size.height_mm) < std::min(it->second.width_mm, it->second.height_mm)) {
      it->second = size;
    }
  }
}

void TargetSurvey::Report(const std::string& scene, const std::vector<TouchAllowance>& allowances,
                          const std::string& allowance_file, AuditReport& report) const {
  for (auto& [target, size] : targets_) {
    // A named copy: clang 14 cannot capture a structured binding in a lambda.
    const std::string& path = target;
    const std::string detail = Millimetres(size.width_mm, size.height_mm);
    const std::string reach = std::string("; reach: ") + ReachZoneName(ReachZoneAt(size.centre_x, size.centre_y));
    if (std::min(size.width_mm, size.height_mm) >= kMinTargetMm) {
      report.Add(AuditReport::Mark::Ok, "target", path, detail + reach);
      continue;
    }
    // Scene and path must both match exactly, so an allowance does not carry over to the same path
    // in another scene. It is not consulted for targets that are large enough.
    auto allowed = std::find_if(allowances.begin(), allowances.end(),
                                [&](const TouchAllowance& a) { return a.scene == scene && a.target == path; });
    if (allowed != allowances.end()) {
      report.Add(AuditReport::Mark::Allowed, "target", path, detail + " (" + allowed->reason + ")" + reach);
    } else {
      report.Add(AuditReport::Mark::Fail, "target", path,
                 detail + ": under 9 mm on its shorter side (not in " + allowance_file + ")" + reach);
    }
  }
}

}  // namespace app
