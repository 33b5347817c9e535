/*
 * Drives a cat through awake, asleep and happy. OnUpdate counts down to sleep and swaps in the
 * happy cat, SetStatus handles taps, and OnEnable handles a return into view. m_Time and
 * m_SleepNum carry the state between them: the first is the time left awake, the second the taps
 * left until waking. Completion is asked of the inventory each time, not stored.
 */
#include "game/screens/chara_manager.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(CharaManager, [](auto& t) {
  t.Field("m_Default", &CharaManager::m_Default);
  t.Field("m_Happy", &CharaManager::m_Happy);
  t.Field("m_SleepTime", &CharaManager::m_SleepTime);
  t.Field("m_HappySE", &CharaManager::m_HappySE);
  t.Field("m_DefaultSt4", &CharaManager::m_DefaultSt4);
  t.Field("m_ClearSt4", &CharaManager::m_ClearSt4);
  t.Field("m_ClearVisibleObj", &CharaManager::m_ClearVisibleObj);
  t.Field("m_CharaManager", &CharaManager::m_CharaManager);
  t.Op("EventTouch", &CharaManager::EventTouch);
  t.Op("SetStatus", &CharaManager::SetStatus);
  t.Op("StartCharaIdle", &CharaManager::StartCharaIdle);
});

namespace {

const char* const kSleep = "Sleep";
const char* const kSleepEndTrigger = "SleepEndTrigger";
const char* const kStartTrigger = "StartTrigger";

}  // namespace

void CharaManager::OnFirstFrame() {
  m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>();
  if (m_Default) {
    m_CharaAnimator = m_Default->GetComponent<engine::Animator>();
    m_Time = m_SleepTime;
  }
}

void CharaManager::OnUpdate() {
  // After the swap below m_Default is inactive, so this test also ends all further work here.
  if (!m_ItemManager || !engine::IsActive(m_Default)) return;
  if (AllPiecesCollected()) {
    // Only the two cats change places here. The completion sound and the extra objects come from
    // OnEnable, the next time this component is enabled.
    m_Default->SetActive(false);
    if (m_Happy) m_Happy->SetActive(true);
    return;
  }
  if (m_IsNotSleep || m_IsSleep) return;
  if (CountDown(m_Time, engine().time().delta_time())) {
    SetSleep(eSLEEP_LIST::START);
    m_IsSleep = true;
    // 2, 4 or 6 taps to wake.
    m_SleepNum = engine().random().Range(0, 100) % 3 * 2 + 2;
  }
}

void CharaManager::EventTouch() { SetStatus(); }

void CharaManager::SetStatus() {
  if (!m_CharaAnimator || !m_CharaAnimator->game_object().active_in_hierarchy()) return;
  if (m_IsSleep) {
    --m_SleepNum;
    // With m_SleepNum at 4, the first three taps leave 3, 2 and 1 and only set LOOP; the fourth
    // reaches 0 and wakes the cat.
    if (m_SleepNum > 0) {
      SetSleep(eSLEEP_LIST::LOOP);
      return;
    }
    m_CharaAnimator->SetTrigger(kSleepEndTrigger);
    SetSleep(eSLEEP_LIST::NONE);
    m_IsSleep = false;
  } else {
    SetSleep(eSLEEP_LIST::NONE);
  }
  // Reached by waking or by a tap on an awake cat, so either gives it a full m_SleepTime again. A
  // tap that leaves it asleep returns earlier.
  m_Time = m_SleepTime;
}

void CharaManager::StartCharaIdle() {
  if (m_CharaAnimator && m_CharaAnimator->game_object().active_in_hierarchy()) {
    m_CharaAnimator->SetTrigger(kStartTrigger);
  }
}

void CharaManager::OnEnable() {
  // Coming back into view counts like a tap. On the very first enabling nothing is known
  // yet: the controller and the inventory are looked up before the first frame.
  if (m_CharaAnimator) SetStatus();
  if (!AllPiecesCollected()) return;
  PlayHappySEOnce();
  if (m_DefaultSt4) {
    m_DefaultSt4->SetActive(false);
    if (m_ClearSt4) m_ClearSt4->SetActive(true);
    // The swap happens once.
    m_DefaultSt4.Reset();
  }
  // Unlike the swap above, this runs at every enabling after completion, so an extra object that
  // was hidden in the meantime is shown again.
  for (const engine::Ref<engine::GameObject>& object : m_ClearVisibleObj) {
    if (object) object->SetActive(true);
  }
}

bool CharaManager::AllPiecesCollected() const { return m_ItemManager && m_ItemManager->IsGetAllCatPiece(); }

void CharaManager::SetSleep(eSLEEP_LIST value) {
  if (m_CharaAnimator) m_CharaAnimator->SetInteger(kSleep, static_cast<int>(value));
}

void CharaManager::PlayHappySEOnce() {
  if (m_IsPlayHappySE) return;
  // Two cats of one stage share the sound: whichever comes into view first plays it.
  if (m_CharaManager && m_CharaManager->m_IsPlayHappySE) return;
  if (m_HappySE) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(m_HappySE, 0);
  }
  // Set even when no clip is assigned. Each cat writes only its own flag and reads its partner's,
  // so for the sharing to work both ways each must refer to the other.
  m_IsPlayHappySE = true;
}
