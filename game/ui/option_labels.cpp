#include "game/ui/option_labels.h"

#include <array>

namespace {

// In eLANG_LIST order. The slider labels stay English but for the two Chinese scripts.
const std::array<OptionLabels, 5> kLabels = {{
    {"BGM Volume", "SE Volume", "公式Twitter", "プライバシーポリシー"},
    {"BGM Volume", "SE Volume", "Official Twitter", "Privacy policy"},
    {"音乐的音量", "效果音的音量", "官方推特", "隐私权保护"},
    {"音樂的音量", "效果音的音量", "官方推特", "隱私權保護"},
    {"BGM Volume", "SE Volume", "공식 트위터", "개인정보 보호정책"},
}};

}  // namespace

const OptionLabels& OptionLabelsFor(CommonData::eLANG_LIST lang) {
  const auto index = static_cast<size_t>(lang);
  return index < kLabels.size() ? kLabels[index] : kLabels[static_cast<size_t>(CommonData::eLANG_LIST::ENGLISH)];
}
