#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

// The stage's progress tracker for hints: the scenes' event lists report the checkpoints
// reached, the current checkpoint is the lowest one not reached yet, and the hints
// revealed are remembered until it moves on. Nothing of it is saved.
class HintManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  enum class eHINTSTATE_LIST { NONE = 0, HINT1_OPEN = 1, HINT2_OPEN = 2 };

  // Checkpoint `point` is reached.
  void Check(int point);
  // One part of a checkpoint that needs several events: "7_3_0", "7_3_1" and "7_3_2"
  // (checkpoint, count, part) reach checkpoint 7 once all three have come, in any order.
  void Check(const std::string& point);
  int GetNowCheckPoint() const;
  void SetState(eHINTSTATE_LIST eState);
  // Forgets the revealed hints once the current checkpoint has moved on.
  eHINTSTATE_LIST GetState();

  int open_check_point() const { return m_OpenCheckPoint; }
  void set_open_check_point(int value) { m_OpenCheckPoint = value; }
  const std::vector<int32_t>& now_check_point_list() const { return m_NowCheckPointList; }
  const std::vector<std::string>& multi_check_point_list() const { return m_MultiCheckPointList; }

 private:
  // The scenes bind one operation "Check": a whole number reaches that checkpoint, any
  // other text is a part report.
  void CheckFromData(const std::string& point);
  bool HasPartReport(const std::string& report) const;

  std::vector<int32_t> m_NowCheckPointList;
  std::vector<std::string> m_MultiCheckPointList;
  int32_t m_OpenCheckPoint = 0;
  eHINTSTATE_LIST m_eNowState = eHINTSTATE_LIST::NONE;
};
