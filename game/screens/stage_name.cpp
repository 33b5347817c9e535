/*
 * Runs the stage-opening popup as a small state machine stepped by OnUpdate. OnFirstFrame gathers
 * the references, decides whether there is a choice and arms START; from there the popup either
 * counts down in WAIT or rests in KEYWAIT until a button operation arrives. Both routes meet in
 * StartFadeout, which leads through FADE to END, where the object is destroyed. One timer, m_Time,
 * serves the wait and the fade, so each entry into a timed step must reload it first.
 */
#include "game/screens/stage_name.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/countdown.h"
#include "game/inventory/cat_piece_manager.h"
#include "game/room/object_lists.h"
#include "game/screens/screen_flow.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(StageName, [](auto& t) {
  t.Field("m_SelectData", &StageName::m_SelectData);
  t.Field("m_NormalStage", &StageName::m_NormalStage);
  t.Field("m_BonusStage", &StageName::m_BonusStage);
  t.Field("m_ItemList", &StageName::m_ItemList);
  t.Field("m_WaitTime", &StageName::m_WaitTime);
  t.Field("m_FadeTime", &StageName::m_FadeTime);
  t.Field("m_StageNameRender", &StageName::m_StageNameRender);
  t.Field("m_StageNameSprite", &StageName::m_StageNameSprite);
  t.Field("m_TouchSE", &StageName::m_TouchSE);
  t.Op("StartDefaultStage", &StageName::StartDefaultStage);
  t.Op("StartOmakeStage", &StageName::StartOmakeStage);
  t.Op("StartFadeout", &StageName::StartFadeout);
  t.Op("SetAlpha", &StageName::SetAlpha);
});

namespace {

bool InStageOne(const engine::Ref<CommonData>& data) {
  return data && data->now_scene() == CommonData::eSCENE_LIST::STAGE01;
}

}  // namespace

void StageName::OnFirstFrame() {
  m_RedererList.clear();
  // Gathered once, so SetAlpha reaches the renderers found now and not ones added later.
  for (engine::SpriteRenderer* picture : game_object().GetComponentsInChildren<engine::SpriteRenderer>()) {
    m_RedererList.emplace_back(picture);
  }

  m_CommonData = FindCommonData(engine());
  if (m_CommonData) {
    // A choice needs both the ending flag and bonus content; without common data m_IsBonusSelect
    // stays false and the panel keeps the state the scene gave it.
    if (m_CommonData->IsEndingFlag() && m_BonusStage) {
      m_IsBonusSelect = true;
      if (m_StageNameRender) m_StageNameRender->sprite = m_StageNameSprite;
    }
    SetActiveIfAny(m_SelectData, m_IsBonusSelect);
  }

  engine::GameObject* camera_object = engine().scenes().Find("Main Camera");
  if (auto* canvas = game_object().GetComponentInChildren<engine::Canvas>(true); canvas && camera_object) {
    canvas->SetCamera(camera_object->GetComponentInChildren<engine::Camera>());
  }

  m_CharaManager = engine().scenes().FindObjectOfType<CharaManager>();
  // The first stage's cat never falls asleep.
  if (m_CharaManager && InStageOne(m_CommonData)) m_CharaManager->m_IsNotSleep = true;

  if (m_CommonData && m_SelectData) {
    for (engine::Button* button : m_SelectData->GetComponentsInChildren<engine::Button>(true)) {
      m_CommonData->ChangeButtonTex("Textures/icon/", &button->game_object());
    }
  }
  m_eStep = eSTEP_LIST::START;
}

void StageName::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      m_Time = m_WaitTime;
      // KEYWAIT runs no timer: the popup rests there until StartDefaultStage, StartOmakeStage or
      // StartFadeout is called.
      m_eStep = m_IsBonusSelect ? eSTEP_LIST::KEYWAIT : eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) StartFadeout();
      break;
    case eSTEP_LIST::FADE:
      if (CountDown(m_Time, engine().time().delta_time())) {
        m_eStep = eSTEP_LIST::END;
      } else {
        // A zero-length fade while time stands still has no ramp to follow.
        SetAlpha(m_FadeTime > 0 ? m_Time / m_FadeTime : 0);
      }
      break;
    case eSTEP_LIST::END:
      engine().scenes().Destroy(&game_object());
      // Leaving END keeps a later update from requesting the destruction a second time.
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::KEYWAIT:
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

void StageName::StartDefaultStage() {
  SetActiveIfAny(m_NormalStage, true);
  SetActiveIfAny(m_BonusStage, false);
  SetActiveIfAny(m_SelectData, false);
  StartFadeout();
  PlayTouchSE();
}

void StageName::StartOmakeStage() {
  SetActiveIfAny(m_NormalStage, false);
  SetActiveIfAny(m_BonusStage, true);

  // Looked up at the moment of choice; without an item manager the bonus content still appears,
  // but no items or pieces are given.
  m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>();
  if (m_ItemManager) {
    for (const engine::Ref<ItemData>& item : m_ItemList) {
      if (item) m_ItemManager->AddItem(item.get(), true);
    }
    if (m_ItemManager->m_CatPieceManager) m_ItemManager->m_CatPieceManager->SetNumMax();
    // Back to the bar's first page.
    m_ItemManager->ChangePage(-1);
  }

  SetActiveIfAny(m_SelectData, false);
  StartFadeout();
  PlayTouchSE();

  // The first stage's ambient loop does not belong to its bonus stage.
  if (InStageOne(m_CommonData)) {
    if (SoundManager* sound = SoundManager::Instance()) sound->m_BgmPlayer2.Stop(0);
  }
}

void StageName::StartFadeout() {
  // Reloading the timer here also cuts a running wait short, and calling this again during a fade
  // restarts it at full length.
  m_Time = m_FadeTime;
  if (m_CharaManager) m_CharaManager->StartCharaIdle();
  m_eStep = eSTEP_LIST::FADE;
}

void StageName::SetAlpha(float alpha) {
  for (const engine::Ref<engine::SpriteRenderer>& picture : m_RedererList) {
    if (picture) picture->color.a = alpha;
  }
}

void StageName::PlayTouchSE() const {
  if (!m_TouchSE) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(m_TouchSE, 0);
}
