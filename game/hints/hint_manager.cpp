/*
 * Gathers reached checkpoints and derives the current one from that list on each request. Text
 * from the scenes goes through CheckFromData to one of the two Check overloads, and a completed
 * group of parts ends in the numeric one. The revealed state holds only while the current
 * checkpoint equals the one noted by SetState.
 */
#include "game/hints/hint_manager.h"

#include <algorithm>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/hints/hint_number.h"

WL_REGISTER_COMPONENT(HintManager, [](auto& t) {
  t.Op("Check", &HintManager::CheckFromData);
  t.Op("SetState", &HintManager::SetState);
});

namespace {

// Keeps empty pieces: "7__1" gives "7", "" and "1", and an empty text gives one empty piece.
std::vector<std::string> SplitAtUnderscores(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (char c : text) {
    if (c == '_') {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

}  // namespace

void HintManager::CheckFromData(const std::string& point) {
  if (auto number = ParseHintNumber(point)) {
    Check(*number);
  } else {
    Check(point);
  }
}

void HintManager::Check(int point) {
  if (std::find(m_NowCheckPointList.begin(), m_NowCheckPointList.end(), point) == m_NowCheckPointList.end()) {
    m_NowCheckPointList.push_back(point);
  }
}

void HintManager::Check(const std::string& point) {
  const std::vector<std::string> pieces = SplitAtUnderscores(point);
  // Text of any other shape is dropped without a warning.
  if (pieces.size() != 3) return;
  const auto checkpoint = ParseHintNumber(pieces[0]);
  const auto count = ParseHintNumber(pieces[1]);
  if (!checkpoint || !count) {
    engine().log().Warning(Describe() + ": part report '" + point +
                           "' ignored: checkpoint and count must be whole numbers");
    return;
  }
  m_MultiCheckPointList.push_back(point);
  // The report that completes its group reaches the checkpoint; parts are numbered 0, 1, 2...
  for (int32_t i = 0; i < *count; ++i) {
    // Looks for the exact spelling of the first two pieces, so "07_2_0" does not count towards the
    // group of "7_2_1". With a count of 0 the loop is skipped and the checkpoint is reached at
    // once.
    if (!HasPartReport(pieces[0] + "_" + pieces[1] + "_" + std::to_string(i))) return;
  }
  Check(*checkpoint);
}

bool HintManager::HasPartReport(const std::string& report) const {
  return std::find(m_MultiCheckPointList.begin(), m_MultiCheckPointList.end(), report) !=
         m_MultiCheckPointList.end();
}

int HintManager::GetNowCheckPoint() const {
  const int reached = static_cast<int>(m_NowCheckPointList.size());
  // The list has no duplicates, so n entries can fill at most 1 to n: {1, 2, 4} gives 3, and {1,
  // 2, 3} gives 4.
  for (int i = 1; i <= reached; ++i) {
    if (std::find(m_NowCheckPointList.begin(), m_NowCheckPointList.end(), i) == m_NowCheckPointList.end()) return i;
  }
  return reached + 1;
}

void HintManager::SetState(eHINTSTATE_LIST eState) {
  m_eNowState = eState;
  m_OpenCheckPoint = GetNowCheckPoint();
}

HintManager::eHINTSTATE_LIST HintManager::GetState() {
  if (m_OpenCheckPoint != GetNowCheckPoint()) m_eNowState = eHINTSTATE_LIST::NONE;
  return m_eNowState;
}
