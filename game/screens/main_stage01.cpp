#include "game/screens/main_stage01.h"

#include <cctype>
#include <string>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/inventory/cat_piece_manager.h"
#include "game/screens/screen_flow.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(MainStage01, [](auto& t) {
  t.Field("m_StartBGM", &MainStage01::m_StartBGM);
  t.Field("m_StartLoopSe", &MainStage01::m_StartLoopSe);
  t.Field("m_PieceMax", &MainStage01::m_PieceMax);
});

namespace {

using Scene = CommonData::eSCENE_LIST;

bool IsStageScene(Scene scene) { return scene >= Scene::STAGE01 && scene <= Scene::STAGE06; }

}  // namespace

void MainStage01::OnCreate() {
  // The stage number 1..6; 0 when neither the scene flow nor the object's name tells it.
  int stage_no = 0;
  m_CommonData = FindCommonData(engine());
  if (m_CommonData) {
    const Scene now = m_CommonData->now_scene();
    stage_no = IsStageScene(now) ? static_cast<int>(now) : 0;
  } else {
    m_CommonData = CreateCommonData(engine());
    stage_no = StageNoFromName();
    // The scene flow did not bring us here, so it learns the stage from us: the popup's
    // stage 1 rules and the options menu read the current scene.
    if (m_CommonData && stage_no > 0) m_CommonData->set_now_scene(static_cast<Scene>(stage_no));
  }
  if (!m_CommonData) return;
  m_CommonData->LoadHintData(stage_no);
  m_CommonData->FindMainCamera();
  m_CommonData->AdjustCamera();
  ShowOptionButton(m_CommonData.get(), true);
}

void MainStage01::OnFirstFrame() {
  m_ItemManager = engine().scenes().FindObjectOfType<ItemManager>();
  if (SoundManager* sound = SoundManager::Instance()) {
    if (m_StartBGM) sound->PlayBGM(m_StartBGM, 0, true);
    if (m_StartLoopSe) sound->PlayBGM2(m_StartLoopSe, 0, true);
  }
  if (CatPieceManager* counter = CatPieceCounter()) counter->SetMax(m_PieceMax);
  if (m_CommonData) {
    StartFade(m_CommonData->GetFadeBoard(), FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, 1);
  }
  ShowTutorialLayer();
}

void MainStage01::ShowTutorialLayer() const {
  engine::GameObject* tutorial = engine().scenes().Find("Tutorial");
  if (!tutorial) return;
  const bool tutorial_play = m_CommonData && !m_CommonData->is_tutorial_end() && m_CommonData->is_tutorial();
  tutorial->SetActive(tutorial_play);
}

CatPieceManager* MainStage01::CatPieceCounter() const {
  if (!m_ItemManager) return nullptr;
  if (m_ItemManager->m_CatPieceManager) return m_ItemManager->m_CatPieceManager.get();
  // First frames run in scene order: a bar placed after this controller has not looked up
  // its counter yet, and a stage without its total would count as complete at once.
  return m_ItemManager->game_object().GetComponentInChildren<CatPieceManager>();
}

int MainStage01::StageNoFromName() const {
  const std::string& name = game_object().name();
  if (name.size() < 2) return 0;
  const char tens = name[name.size() - 2];
  const char ones = name[name.size() - 1];
  if (!std::isdigit(static_cast<unsigned char>(tens)) || !std::isdigit(static_cast<unsigned char>(ones))) return 0;
  return (tens - '0') * 10 + (ones - '0');
}
