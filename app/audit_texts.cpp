/*
 * Checks that texts fit their boxes, both in the running scene and in the build's list of drawn
 * pictures. TextSurvey measures text pictures against colliders, and labels by drawing their text
 * again through FitInLabel, which the hint audit uses too. It also collects the names of the
 * pictures it meets, and AuditTextPictures can take that set to limit itself to them. Scene sizes
 * are compared in world units, the sizes in the list in pixels.
 */
#include "app/audit_texts.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_style.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"
#include "game/core/commondata.h"

namespace app {

namespace {

// Rounding of a picture's pixels to units.
constexpr float kSlack = 0.01f;

std::string Units(float w, float h) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f x %.2f", w, h);
  return text;
}

// The box a text picture labels: a collider with a size on its object, else on its parent.
const engine::BoxCollider2D* BoxOf(const engine::GameObject& object) {
  // Runs at most twice, for the object and then its parent; a grandparent's collider is not
  // considered.
  for (const engine::GameObject* o = &object; o; o = o == &object ? o->parent() : nullptr) {
    auto* box = o->GetComponent<engine::BoxCollider2D>();
    // A collider without a size on the object itself is passed over, so the parent still gets its
    // turn.
    if (box && box->size.x > 0 && box->size.y > 0) return box;
  }
  return nullptr;
}

// Matches paths such as "Language/en/Textures/name.png": the folder must be at the start, the
// Textures part may come anywhere after it.
bool IsTextPicture(const engine::Sprite& sprite) {
  return sprite.path.rfind("Language/", 0) == 0 && sprite.path.find("/Textures/") != std::string::npos;
}

}  // namespace

void TextSurvey::Measure(engine::Engine& engine) {
  for (engine::GameObject* object : engine.scenes().AllObjects()) {
    if (!object->active_in_hierarchy()) continue;
    auto* renderer = object->GetComponent<engine::SpriteRenderer>();
    if (renderer && renderer->enabled() && renderer->sprite && IsTextPicture(*renderer->sprite)) {
      // The file name without folder and extension is the same in every language, and it is what
      // the picture list is filtered by. It is noted before the box is looked for, so a picture
      // without a box is still checked against the list.
      pictures_.insert(std::filesystem::path(renderer->sprite->path).stem().string());
      const engine::BoxCollider2D* box = BoxOf(*object);
      if (!box) continue;
      // A size set on the renderer replaces the sprite's own, separately for width and height.
      float w = renderer->size.x > 0 ? renderer->size.x : renderer->sprite->world_width();
      float h = renderer->size.y > 0 ? renderer->size.y : renderer->sprite->world_height();
      bool fits = w <= box->size.x + kSlack && h <= box->size.y + kSlack;
      // Keyed by object path: measuring the object again in a later state replaces the line.
      lines_[object->Path()] = {fits, renderer->sprite->path + ": " + Units(w, h) + " in its box " +
                                          Units(box->size.x, box->size.y) + (fits ? "" : ": the text overflows")};
    }
    auto* label = object->GetComponent<engine::TextLabel>();
    // A label without a width has no box to be checked against.
    if (!label || !label->enabled() || label->text().empty() || label->size().x <= 0) continue;
    // At the size it is made for and at the player's larger text.
    const engine::FontFace face = engine::FontFaceForLanguage(engine::LanguageCode(engine.device_language()));
    // Each scale has its own key, so a text that fits at normal size and overflows when larger
    // shows up as one pass and one failure.
    for (float scale : {1.0f, CommonData::kLargeTextScale}) {
      lines_[object->Path() + (scale == 1 ? "" : " (larger text)")] =
          FitInLabel(engine, *label, label->text(), face, scale);
    }
  }
}

std::pair<bool, std::string> FitInLabel(engine::Engine& engine, const engine::TextLabel& label, const std::string& text,
                                        engine::FontFace face, float text_scale) {
  // The nearest canvas at or above the label sets the scale; without one, or with a height of 0,
  // the default height is used.
  auto* canvas = label.game_object().GetComponentInParent<engine::Canvas>();
  float reference = canvas && canvas->reference_height() > 0 ? canvas->reference_height()
                                                             : engine::Canvas::kDefaultReferenceHeight;
  // Drawn at the reference canvas's pixels, which is what the label's font size counts.
  float units_per_pixel = reference / engine::Canvas::kReferencePixelHeight;
  // Fitted as the label fits itself: smaller down to its floor, then wrapped.
  const engine::TextStyle style = label.StyleAt(1 / units_per_pixel, reference, face, text_scale);
  engine::Image image = engine.backend().RenderText(text, style);
  float w = static_cast<float>(image.width) * units_per_pixel;
  float h = static_cast<float>(image.height) * units_per_pixel;
  // A box height of 0 or less means the height is free and only the width counts. The slack
  // absorbs rounding: 3.00 units still fit a box of 2.995.
  bool fits = w <= label.size().x + kSlack && (label.size().y <= 0 || h <= label.size().y + kSlack);
  return {fits, "label: " + Units(w, h) + " in its box " + Units(label.size().x, label.size().y) +
                    (fits ? "" : ": the text overflows")};
}

void TextSurvey::Report(AuditReport& report) const {
  for (auto& [path, line] : lines_) {
    report.Add(line.first ? AuditReport::Mark::Ok : AuditReport::Mark::Fail, "text", path, line.second);
  }
}

void AuditTextPictures(const std::set<std::string>* only, AuditReport& report) {
  const std::filesystem::path root = WL_GENERATED_ASSETS;
  const std::string manifest = (root / "Language" / "text_pictures.fit").string();
  std::ifstream in(manifest);
  // Without the list nothing can be checked, so this is one failure rather than one for each
  // picture.
  if (!in) {
    report.Add(AuditReport::Mark::Fail, "text picture", manifest, "missing: the build writes it (tools/textpics)");
    return;
  }
  std::map<std::string, int> languages;
  for (std::string line; std::getline(in, line);) {
    std::stringstream fields(line);
    std::string name, lang, file;
    int width = 0, height = 0, wrap = 0, missing = 0, same = 0;
    // The first three fields are split at tabs, so they may contain spaces. The numbers after them
    // are read with >>, which skips the tabs itself.
    std::getline(fields, name, '\t');
    std::getline(fields, lang, '\t');
    std::getline(fields, file, '\t');
    fields >> width >> height >> wrap >> missing >> same;
    // Skipped before the counting, so pictures left out by the filter are not reported as lacking
    // languages.
    if (only && !only->count(name)) continue;
    ++languages[name];
    std::string thing = name + " (" + lang + ")";
    // The chain gives one line per row, for the first problem that applies: a missing file hides
    // missing characters, and those hide a width that is too large.
    if (!std::filesystem::exists(root / file)) {
      report.Add(AuditReport::Mark::Fail, "text picture", thing, file + " is missing");
    } else if (missing != 0) {
      report.Add(AuditReport::Mark::Fail, "text picture", thing,
                 std::to_string(missing) + " character(s) not in the " + lang + " face (they show as boxes)");
    } else if (wrap > 0 && width > wrap) {
      report.Add(AuditReport::Mark::Fail, "text picture", thing,
                 std::to_string(width) + " px wide in a box of " + std::to_string(wrap) + " px");
    } else {
      report.Add(AuditReport::Mark::Ok, "text picture", thing,
                 std::to_string(width) + " x " + std::to_string(height) + " px" +
                     (wrap > 0 ? " in a box " + std::to_string(wrap) + " px wide" : ""));
    }
    // Stands outside the chain, so a row can be fine and still get this warning, which does not
    // count as a failure.
    if (same) {
      report.Add(AuditReport::Mark::Warn, "text picture", thing, "the same text as zh-Hans: check the traditional forms");
    }
  }
  for (auto& [name, count] : languages) {
    // Counts the rows of a name, whether or not their files exist: four rows give "in 4 of 5
    // languages".
    if (count != 5) report.Add(AuditReport::Mark::Fail, "text picture", name, "in " + std::to_string(count) + " of 5 languages");
  }
}

}  // namespace app
