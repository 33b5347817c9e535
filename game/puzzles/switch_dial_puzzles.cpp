/*
 * Runs three tap puzzles that share one pattern. OnFirstFrame sets up the state or the picture
 * from scene data; OnTap ignores input once IsSuc() is true, then changes the state, redraws from
 * it and plays a sound. After set-up the state decides and the pictures, rotations and active
 * flags are only written from it. IsSuc() is worked out from the state on each call, so no solved
 * flag has to be kept in step.
 */
#include "game/puzzles/switch_dial_puzzles.h"

#include <array>

#include "engine/data/type_builder.h"
#include "game/puzzles/puzzle_parts.h"

WL_REGISTER_COMPONENT(GimmickOnOffBox, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_ButtonList", &GimmickOnOffBox::m_ButtonList);
  t.Field("m_RenderList", &GimmickOnOffBox::m_RenderList);
  t.Field("m_SpriteList", &GimmickOnOffBox::m_SpriteList);
  t.Field("m_Row1List", &GimmickOnOffBox::m_Row1List);
  t.Field("m_Row2List", &GimmickOnOffBox::m_Row2List);
  t.Field("m_Row3List", &GimmickOnOffBox::m_Row3List);
  t.Field("m_Col1List", &GimmickOnOffBox::m_Col1List);
  t.Field("m_Col2List", &GimmickOnOffBox::m_Col2List);
  t.Field("m_Col3List", &GimmickOnOffBox::m_Col3List);
  t.Field("m_AnswerList", &GimmickOnOffBox::m_AnswerList);
});

WL_REGISTER_COMPONENT(GimmickClockRot, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_ButtonHour", &GimmickClockRot::m_ButtonHour);
  t.Field("m_ButtonMinute", &GimmickClockRot::m_ButtonMinute);
  t.Field("m_HourAnimator", &GimmickClockRot::m_HourAnimator);
  t.Field("m_MinuteAnimator", &GimmickClockRot::m_MinuteAnimator);
  t.Field("m_InitHour", &GimmickClockRot::m_InitHour);
  t.Field("m_InitMinute", &GimmickClockRot::m_InitMinute);
  t.Field("m_IsRed", &GimmickClockRot::m_IsRed);
  t.Field("m_HourHandList", &GimmickClockRot::m_HourHandList);
  t.Field("m_MinuteHandList", &GimmickClockRot::m_MinuteHandList);
  t.Field("m_AnsHour", &GimmickClockRot::m_AnsHour);
  t.Field("m_AnsMinute", &GimmickClockRot::m_AnsMinute);
});

WL_REGISTER_COMPONENT(GimmickScore, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_ButtonList", &GimmickScore::m_ButtonList);
  t.Field("m_NoteLeftList", &GimmickScore::m_NoteLeftList);
  t.Field("m_NoteCenterList", &GimmickScore::m_NoteCenterList);
  t.Field("m_NoteRightList", &GimmickScore::m_NoteRightList);
  t.Field("m_Ans", &GimmickScore::m_Ans);
  t.Field("m_NoteSeList", &GimmickScore::m_NoteSeList);
});

namespace {

// Sizes both dial tables and is the modulus for hand positions and counted presses, so all of
// these change together. A table given fewer values would be filled up with 0 degrees.
constexpr int kDialPositions = 12;

// Hand angles of the twelve positions, clockwise from twelve o'clock, in degrees.
constexpr std::array<float, kDialPositions> kRegularDial = {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
// The quarter positions 0, 3, 6 and 9 match the regular dial; the ones between are displaced, for
// example position 1 stands at 51.5 degrees instead of 30.
constexpr std::array<float, kDialPositions> kRedDial = {0,   51.5f, 73.5f, 90,  105,   128.5f,
                                                        180, 231.5f, 255,  270, 286.5f, 308.5f};

// 0 to 11 also for negative counts, so a starting time before noon still names a position.
int DialPosition(int value) { return ((value % kDialPositions) + kDialPositions) % kDialPositions; }

}  // namespace

// ---- Lamp panel

void GimmickOnOffBox::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  const engine::Sprite* off = m_SpriteList.empty() ? nullptr : m_SpriteList[0].get();
  m_InputList.clear();
  for (const auto& lamp : m_RenderList) {
    const engine::Sprite* shown = lamp ? lamp->sprite.get() : nullptr;
    // A lamp is on when its picture is anything but the off picture, compared by pointer. One
    // entry is pushed for each lamp reference, even an empty one, which keeps the indices equal to
    // those of m_RenderList.
    m_InputList.push_back(shown != off);
  }
}

void GimmickOnOffBox::OnTap(const engine::PointerHit& hit) {
  if (IsSuc()) return;
  const int button = IndexOfPart(m_ButtonList, hit.hit);
  if (button < 0) return;
  // The array order is the button order: button 4 picks lines[4], the second column.
  const std::array<const LampList*, 6> lines = {&m_Row1List, &m_Row2List, &m_Row3List,
                                                &m_Col1List, &m_Col2List, &m_Col3List};
  if (static_cast<size_t>(button) < lines.size()) InputExec(*lines[static_cast<size_t>(button)]);
  PlayGimmickSe(m_TouchSe);
}

void GimmickOnOffBox::InputExec(const LampList& list) {
  for (const auto& lamp : list) {
    // The row and column lists hold references, so each lamp is looked up in m_RenderList to find
    // its state. A lamp that is not there is skipped, and one listed twice in the same line
    // toggles twice and ends unchanged.
    const int index = IndexOfPart(m_RenderList, lamp.get());
    if (index >= 0 && static_cast<size_t>(index) < m_InputList.size()) {
      m_InputList[static_cast<size_t>(index)] = !m_InputList[static_cast<size_t>(index)];
    }
  }
  ChangeTex();
}

void GimmickOnOffBox::ChangeTex() {
  for (size_t i = 0; i < m_RenderList.size() && i < m_InputList.size(); ++i) {
    const size_t picture = m_InputList[i] ? 1 : 0;
    // Without a matching picture the lamp keeps its old one, while its state in m_InputList has
    // still changed.
    if (m_RenderList[i] && picture < m_SpriteList.size()) m_RenderList[i]->sprite = m_SpriteList[picture];
  }
}

// Only the lamps the answer covers are compared; further lamps may be on or off. An empty answer
// is met from the start.
bool GimmickOnOffBox::IsSuc() const {
  for (size_t i = 0; i < m_AnswerList.size(); ++i) {
    // A lamp the panel does not have is off.
    const bool on = i < m_InputList.size() && m_InputList[i];
    if (m_AnswerList[i] != on) return false;
  }
  return true;
}

// ---- Clock

void GimmickClockRot::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  // Draws the starting time only. The press counts stay at 0, and the answer is compared with
  // those, not with the time shown.
  SetClock(m_InitHour, m_InitMinute);
}

void GimmickClockRot::OnTap(const engine::PointerHit& hit) {
  // An empty hit is turned away first, because it could otherwise match a button reference the
  // scene left empty.
  if (IsSuc() || !hit.hit) return;
  if (m_ButtonHour == hit.hit) {
    Press(m_HourNum, m_HourAnimator.get());
  } else if (m_ButtonMinute == hit.hit) {
    Press(m_MinuteNum, m_MinuteAnimator.get());
  }
}

void GimmickClockRot::Press(int& count, engine::Animator* button) {
  // The count refers to m_HourNum or m_MinuteNum, which SetClock's arguments read next, so it must
  // rise before the hands are drawn. It is not wrapped here: a start at 10 with three hour presses
  // passes 13, which is drawn at position 1.
  ++count;
  // The hour hand stays where it is when the minutes go round.
  SetClock(m_InitHour + m_HourNum, m_InitMinute + 5 * m_MinuteNum);
  PlayGimmickSe(m_TouchSe);
  if (button) button->SetTrigger("PushTrigger");
}

void GimmickClockRot::SetClock(int hour, int min) {
  const auto& dial = m_IsRed ? kRedDial : kRegularDial;
  const float hour_angle = dial[static_cast<size_t>(DialPosition(hour))];
  // Integer division drops minutes between marks: 47 gives position 9, 270 degrees on either dial.
  // Passing the hour wraps too: 65 gives 13, then position 1.
  const float minute_angle = dial[static_cast<size_t>(DialPosition(min / 5))];
  // Negative: the hands turn clockwise.
  for (const auto& hand : m_HourHandList) {
    if (hand) hand->set_local_rotation(-hour_angle);
  }
  for (const auto& hand : m_MinuteHandList) {
    if (hand) hand->set_local_rotation(-minute_angle);
  }
}

bool GimmickClockRot::IsSuc() const {
  // Both counts must match at the same moment. An answer of 3 is met by 3 or 15 presses, and since
  // a remainder is at most 11, answers must lie in 0 to 11.
  return m_AnsHour == m_HourNum % kDialPositions && m_AnsMinute == m_MinuteNum % kDialPositions;
}

// ---- Stave

const ObjectList& GimmickScore::Column(size_t column) const {
  // Every index other than 0 and 1 gives the right column, so callers keep the index below 3
  // themselves.
  switch (column) {
    case 0:
      return m_NoteLeftList;
    case 1:
      return m_NoteCenterList;
    default:
      return m_NoteRightList;
  }
}

void GimmickScore::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  m_BtnStatusList.clear();
  for (size_t column = 0; column < 3; ++column) {
    const ObjectList& notes = Column(column);
    int shown = 0;  // a column the scene left without a note starts at the top
    for (size_t i = 0; i < notes.size(); ++i) {
      // The first shown note from the top wins. Others left showing in the column are hidden by
      // SetNote, which first runs on a button tap.
      if (IsShown(notes[i])) {
        shown = static_cast<int>(i);
        break;
      }
    }
    m_BtnStatusList.push_back(shown);
  }
}

void GimmickScore::OnTap(const engine::PointerHit& hit) {
  if (IsSuc()) return;
  const int button = IndexOfPart(m_ButtonList, hit.hit);
  if (button < 0) return;
  // Buttons come in eBUTTON_LIST order, a pair per column: down (one lower, wrapping to
  // the top), then up.
  const auto column = static_cast<size_t>(button / 2);
  // A button beyond the three column pairs counts as having no notes, so it only plays the touch
  // sound.
  const int notes = column < m_BtnStatusList.size() ? static_cast<int>(Column(column).size()) : 0;
  const std::shared_ptr<engine::AudioClip>* sound = &m_TouchSe;
  if (notes > 0) {
    int& status = m_BtnStatusList[column];
    // Moving up is written as notes - 1 steps down, which keeps the remainder from going negative.
    // With five notes, up from 0 gives (0 + 4) % 5 = 4, the bottom note.
    const int step = button % 2 == 0 ? 1 : notes - 1;
    status = (status + step) % notes;
    const auto height = static_cast<size_t>(status);
    // Read after the move, so the tone belongs to the new height. All three columns share this one
    // list.
    if (height < m_NoteSeList.size() && m_NoteSeList[height]) sound = &m_NoteSeList[height];
  }
  PlayGimmickSe(*sound);
  SetNote();
}

void GimmickScore::SetNote() {
  for (size_t column = 0; column < m_BtnStatusList.size(); ++column) {
    const ObjectList& notes = Column(column);
    for (size_t i = 0; i < notes.size(); ++i) SetActiveIfAny(notes[i], static_cast<int>(i) == m_BtnStatusList[column]);
  }
}

bool GimmickScore::IsSuc() const {
  // Before OnFirstFrame has filled the list, the puzzle counts as unsolved.
  if (m_BtnStatusList.size() < 3) return false;
  // An answer of 204 wants the left note at index 2, the centre at 0 and the right at 4. The
  // centre and right digits can only name indices 0 to 9.
  return m_Ans / 100 == m_BtnStatusList[0] && (m_Ans % 100) / 10 == m_BtnStatusList[1] &&
         m_Ans % 10 == m_BtnStatusList[2];
}
