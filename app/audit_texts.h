#pragma once

#include <map>
#include <set>
#include <string>

#include "app/audit_report.h"
#include "app/options.h"
#include "engine/engine.h"
#include "engine/ui/text_label.h"

namespace app {

// The texts a scene shows: each text picture against the box it sits in (the collider of
// its object or of its parent: the button it labels), and each run-time label's text,
// drawn as the label draws it, against the label's box.
class TextSurvey {
 public:
  void Measure(engine::Engine& engine);
  void Report(AuditReport& report) const;
  // Names of the text pictures seen ("btn_st01_reset").
  const std::set<std::string>& pictures() const { return pictures_; }

 private:
  std::map<std::string, std::pair<bool, std::string>> lines_;  // object: fits, detail
  std::set<std::string> pictures_;
};

// Whether `text` fits `label`'s box when the label draws it in `face` at `text_scale`
// times its size, and a line that says so ("label: 3.10 x 0.30 in its box ...").
std::pair<bool, std::string> FitInLabel(engine::Engine& engine, const engine::TextLabel& label, const std::string& text,
                                        engine::FontFace face, float text_scale);

// The text tool's report of every picture it drew (Language/text_pictures.fit in the
// generated assets): each exists in all five languages, fits its box and has every
// character in its language's face; a zh-Hant text equal to the zh-Hans one is a warning.
// Only the pictures named in `only`, or all when it is none.
void AuditTextPictures(const std::set<std::string>* only, AuditReport& report);

}  // namespace app
