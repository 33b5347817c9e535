#include "game/screens/touch_ending_door.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/screens/main_home.h"
#include "game/screens/screen_flow.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(TouchEndingDoor, [](auto& t) {
  t.Field("m_Clear", &TouchEndingDoor::m_Clear);
  t.Field("m_CloseSE", &TouchEndingDoor::m_CloseSE);
});

void TouchEndingDoor::OnFirstFrame() {
  m_MainHome = engine().scenes().FindObjectOfType<MainHome>();
  m_CommonData = FindCommonData(engine());
  // The door is closed in every other case, whatever the scene left it as.
  const bool open = m_CommonData && m_CommonData->IsAllClear() && !m_CommonData->IsEndingFlag();
  if (m_Clear) m_Clear->SetActive(open);
}

void TouchEndingDoor::OnTap(const engine::PointerHit&) {
  // The room takes no taps while the title, a fade or the all-clear runs.
  if (!m_MainHome || !m_MainHome->IsAcceptingTaps()) return;
  // Until the ending exists the door stays shut, open as it looks.
  if (!engine::IsActive(m_Clear) || !m_CommonData || !m_CommonData->CanChangeScene(CommonData::eSCENE_LIST::ENDING)) {
    if (m_CloseSE) {
      if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(m_CloseSE, 0);
    }
    return;
  }
  m_MainHome->GotoEnding();
  if (m_CommonData) m_CommonData->SetEndingFlag();
  engine().scenes().Destroy(&game_object());
}
