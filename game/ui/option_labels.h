#pragma once

#include <string>

#include "game/core/commondata.h"

// The texts of the options menu's labels in one language.
struct OptionLabels {
  std::string bgm_slider;
  std::string se_slider;
  std::string social_button;
  std::string privacy_button;
};

// A number outside the language list reads as English.
const OptionLabels& OptionLabelsFor(CommonData::eLANG_LIST lang);
