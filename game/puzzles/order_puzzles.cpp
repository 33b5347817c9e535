/*
 * Holds three puzzles about doing things in the right order; each turns taps into a small history
 * that its IsSuc compares with the answer. The clock keeps a sliding window of recent pulls, so a
 * wrong pull needs no reset. The colour buttons need both an unbroken run of taps and the right
 * colour on each button. The bird box counts presses that follow the answer list, and once all the
 * buttons are down it waits and raises them for another try.
 */
#include "game/puzzles/order_puzzles.h"

#include <algorithm>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/commondata.h"
#include "game/core/countdown.h"
#include "game/puzzles/puzzle_parts.h"

WL_REGISTER_COMPONENT(GimmickClock, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.template Enum<GimmickClock::ePULL_LIST>({{"NONE", 0}, {"GREEN", 1}, {"RED", 2}});
  t.Field("m_GreenAnimator", &GimmickClock::m_GreenAnimator);
  t.Field("m_RedAnimator", &GimmickClock::m_RedAnimator);
  t.Field("m_eAnswerList", &GimmickClock::m_eAnswerList);
  t.Field("m_PullSE", &GimmickClock::m_PullSE);
  t.Op("EndAnimGreen", &GimmickClock::EndAnimGreen);
  t.Op("EndAnimRed", &GimmickClock::EndAnimRed);
});

WL_REGISTER_COMPONENT(GimmickColorButton, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_ChangeTexList", &GimmickColorButton::m_ChangeTexList);
  t.Field("m_AnsNo", &GimmickColorButton::m_AnsNo);
  t.Field("m_ResetBtn", &GimmickColorButton::m_ResetBtn);
  t.Op("Judge", &GimmickColorButton::Judge);
});

WL_REGISTER_COMPONENT(GimmickBirdBox, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_AnsButtonList", &GimmickBirdBox::m_AnsButtonList);
  t.Field("m_ButtonBlueList", &GimmickBirdBox::m_ButtonBlueList);
  t.Field("m_ButtonRedList", &GimmickBirdBox::m_ButtonRedList);
  t.Field("m_ButtonYerrowList", &GimmickBirdBox::m_ButtonYerrowList);
  t.Field("m_ButtonPinkList", &GimmickBirdBox::m_ButtonPinkList);
  t.Field("m_ResetWaitTime", &GimmickBirdBox::m_ResetWaitTime);
  t.Field("m_PushSe", &GimmickBirdBox::m_PushSe);
});

namespace {

// The pulls of the answer that count, and the window of recent pulls before a new one.
constexpr size_t kAnswerPulls = 5;

constexpr int kColorButtons = 4;
// m_NowIndex after a button tapped out of order: no later button continues from there.
constexpr int kOutOfOrder = 100;

constexpr int kBirdButtons = 4;

// The parts of a bird-box button.
constexpr int kTapArea = 0;
constexpr int kUpPicture = 1;
constexpr int kDownPicture = 2;

void SetPartShown(const ObjectList& parts, int index, bool shown) {
  if (engine::GameObject* part = PartAt(parts, index)) part->SetActive(shown);
}

}  // namespace

// ---- Pull clock

void GimmickClock::OnTap(const engine::PointerHit& hit) {
  if (hit.hit && m_GreenAnimator && hit.hit == &m_GreenAnimator->game_object()) {
    Pull(*m_GreenAnimator, m_IsGreenAnim, ePULL_LIST::GREEN);
  } else if (hit.hit && m_RedAnimator && hit.hit == &m_RedAnimator->game_object()) {
    Pull(*m_RedAnimator, m_IsRedAnim, ePULL_LIST::RED);
  }
  // Keeps the window one short of an answer, so the next pull completes it; a solved
  // history is left alone.
  if (m_ePullList.size() > kAnswerPulls - 1 && !IsSuc()) m_ePullList.erase(m_ePullList.begin());
}

// `isAnim` is the handle's own flag, taken by reference: while it is set, further pulls of that
// handle are neither animated nor recorded, and the other handle stays free.
void GimmickClock::Pull(engine::Animator& handle, bool& isAnim, ePULL_LIST pull) {
  if (isAnim) return;
  handle.SetTrigger("IsPull");
  m_ePullList.push_back(pull);
  PlayGimmickSe(m_PullSE);
  isAnim = true;
}

// Frees both handles even if a pull was cut short by the disabling. The pull history is kept, so a
// sequence may go on afterwards.
void GimmickClock::OnDisable() {
  GimmickBase::OnDisable();
  m_IsGreenAnim = false;
  m_IsRedAnim = false;
}

// Compares the first five pulls, so pulls added after the solution do not undo it. With the answer
// green, red, green, green, red and a stray red before it, the fifth pull does not match, OnTap
// drops the stray red, and the sixth pull completes the answer. Answer entries past the fifth are
// ignored.
bool GimmickClock::IsSuc() const {
  if (m_ePullList.size() < kAnswerPulls || m_eAnswerList.size() < kAnswerPulls) return false;
  return std::equal(m_ePullList.begin(), m_ePullList.begin() + kAnswerPulls, m_eAnswerList.begin());
}

// ---- Colour buttons

void GimmickColorButton::OnCreate() {
  GimmickBase::OnCreate();
  if (CommonData* data = FindCommonData(engine())) data->ChangeSpriteTex("Textures/icon/", m_ResetBtn.get());
}

void GimmickColorButton::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  // Makes button 0 the first one expected, since Judge looks for m_NowIndex + 1.
  m_NowIndex = -1;
}

// Tracks the run of button indices. Taps 0, 1, 1, 2, 3 end at 3, because a repeat leaves the run
// alone and lets the player step through a button's colours. Taps 0, 2 give kOutOfOrder, and 3
// after that stays there until button 0 is tapped.
void GimmickColorButton::Judge(int color) {
  if (color >= 0 && color < static_cast<int>(m_ChangeTexList.size())) {
    if (color == m_NowIndex + 1) {
      m_NowIndex = color;
    } else if (color != m_NowIndex) {
      // Only the first button starts a run again.
      m_NowIndex = color == 0 ? 0 : kOutOfOrder;
    }
  }
  if (!IsSuc()) return;
  // Solved: the colours stay as they are.
  for (const auto& button : m_ChangeTexList) {
    if (button) button->SetEnabled(false);
  }
}

void GimmickColorButton::OnTap(const engine::PointerHit& hit) {
  if (IsSuc() || !hit.hit || m_ResetBtn != hit.hit) return;
  // The run counts as started with the first button, at its first colour.
  m_NowIndex = 0;
  for (const auto& button : m_ChangeTexList) {
    if (button) button->SetNo(0);
  }
}

// The buttons' colour numbers are read as decimal digits, button 0 first: 2, 0, 1, 3 make 2013,
// and 0, 1, 2, 3 make 123. This is unambiguous only while each colour number is below 10.
bool GimmickColorButton::IsSuc() const {
  if (m_NowIndex != kColorButtons - 1 || m_ChangeTexList.size() < static_cast<size_t>(kColorButtons)) return false;
  int number = 0;
  for (int i = 0; i < kColorButtons; ++i) {
    const TouchChangeTex* button = PartAt(m_ChangeTexList, i);
    if (!button) return false;
    number = number * 10 + button->m_NowNo;
  }
  return number == m_AnsNo;
}

// ---- Bird box

const ObjectList* GimmickBirdBox::GetButtonList(const engine::GameObject* obj) const {
  if (!obj) return nullptr;
  for (const ObjectList* button : {&m_ButtonBlueList, &m_ButtonRedList, &m_ButtonYerrowList, &m_ButtonPinkList}) {
    if (PartAt(*button, kTapArea) == obj) return button;
  }
  return nullptr;
}

void GimmickBirdBox::OnTap(const engine::PointerHit& hit) {
  bool pressed = false;
  bool in_order = false;
  bool went_down = false;  // the last press found put its button down just now
  for (size_t i = 0; hit.hit && i < m_AnsButtonList.size(); ++i) {
    // m_NowIndex is the entry expected next. The scan goes on after a match out of order, since
    // the same button may be listed again at the expected place.
    if (m_AnsButtonList[i] != hit.hit) continue;
    pressed = true;
    const ObjectList* button = GetButtonList(hit.hit);
    went_down = button && IsShown((*button)[kTapArea]);
    if (went_down) PlayGimmickSe(m_PushSe);
    if (button) PushButton(*button);
    if (static_cast<int>(i) == m_NowIndex) {
      m_NowIndex = static_cast<int>(i) + 1;
      in_order = true;
      break;
    }
  }
  // A wrong press ends the run: with entry 2 expected, pressing entry 3 sets the count back to 0.
  // Entries 0 and 1 are already down by then, so a full run has to wait until the buttons are
  // raised.
  if (pressed && !in_order && went_down) m_NowIndex = 0;
  // Tested on every tap, right or wrong answer alike; a tap that arrives while all are still down
  // starts the wait afresh.
  if (std::none_of(m_AnsButtonList.begin(), m_AnsButtonList.end(), IsShown)) m_eWaitStep = eWAITSTEP_LIST::START;
}

void GimmickBirdBox::OnUpdate() {
  // The base must look first: the fourth correct press also starts the reset, and ResetButton sets
  // the count back to 0. By then the base has already seen the 4 and left its CHECK step.
  GimmickBase::OnUpdate();
  switch (m_eWaitStep) {
    case eWAITSTEP_LIST::START:
      m_ResetTime = m_ResetWaitTime;
      m_eWaitStep = eWAITSTEP_LIST::WAIT;
      break;
    case eWAITSTEP_LIST::WAIT:
      if (CountDown(m_ResetTime, engine().time().delta_time())) m_eWaitStep = eWAITSTEP_LIST::RESET;
      break;
    case eWAITSTEP_LIST::RESET:
      ResetButton();
      m_eWaitStep = eWAITSTEP_LIST::END;
      break;
    case eWAITSTEP_LIST::END:
      m_eWaitStep = eWAITSTEP_LIST::NONE;
      break;
    case eWAITSTEP_LIST::NONE:
    case eWAITSTEP_LIST::MAX:
      break;
  }
}

// Raises the buttons at once and drops a pending wait, which would otherwise run on after enabling
// and wipe out new presses.
void GimmickBirdBox::OnDisable() {
  GimmickBase::OnDisable();
  ResetButton();
  m_eWaitStep = eWAITSTEP_LIST::NONE;
}

void GimmickBirdBox::ResetButton() {
  for (const ObjectList* button : {&m_ButtonBlueList, &m_ButtonPinkList, &m_ButtonRedList, &m_ButtonYerrowList}) {
    ResetButton(*button);
  }
  m_NowIndex = 0;
}

void GimmickBirdBox::ResetButton(const ObjectList& button) {
  SetPartShown(button, kTapArea, true);
  SetPartShown(button, kUpPicture, true);
  SetPartShown(button, kDownPicture, false);
}

// Hiding the tap area is what keeps a pressed button from being pressed again, and what OnTap
// reads to tell that it is down.
void GimmickBirdBox::PushButton(const ObjectList& button) {
  SetPartShown(button, kTapArea, false);
  SetPartShown(button, kUpPicture, false);
  SetPartShown(button, kDownPicture, true);
}

bool GimmickBirdBox::IsSuc() const { return m_NowIndex == kBirdButtons; }
