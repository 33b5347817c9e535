/*
 * Gives the screens null-tolerant helpers around the common object and the fade overlay.
 * LeaveStory chains two of them: StoryReturnScene picks the target from the previous scene, then
 * ChangeSceneFrom makes the change or logs a warning. The helpers keep no state of their own;
 * callers pass in the CommonData or FadeBoard they hold.
 */
#include "game/screens/screen_flow.h"

#include <string>

#include "engine/scene/object_template.h"

namespace {

constexpr const char* kCommonTemplate = "Prefabs/CommonData";

}  // namespace

CommonData* CreateCommonData(engine::Engine& engine) {
  std::string error;
  auto common_template = engine.resources().Load<engine::ObjectTemplate>(kCommonTemplate, &error);
  if (!common_template) {
    engine.log().Error(std::string("cannot create the common object from ") + kCommonTemplate + ": " + error);
    return nullptr;
  }
  engine::GameObject* common = engine.scenes().Instantiate(*common_template->root());
  auto* data = common->GetComponent<CommonData>();
  // A template that loads but lacks the component also ends in nullptr, here after its object has
  // been instantiated.
  if (!data) engine.log().Error(std::string(kCommonTemplate) + " carries no CommonData");
  return data;
}

void ChangeSceneFrom(const engine::Component& screen, CommonData* data, CommonData::eSCENE_LIST scene) {
  if (data) {
    data->ChangeScene(scene);
    return;
  }
  screen.engine().log().Warning(screen.Describe() + ": no common object, so no scene change to scene " +
                                std::to_string(static_cast<int>(scene)));
}

CommonData::eSCENE_LIST StoryReturnScene(const CommonData* data) {
  using Scene = CommonData::eSCENE_LIST;
  // The && binds before the ?:, so null data gives HOME without reading pre_scene.
  return data && data->pre_scene() == Scene::GALLERY ? Scene::GALLERY : Scene::HOME;
}

void LeaveStory(const engine::Component& screen, CommonData* data) {
  ChangeSceneFrom(screen, data, StoryReturnScene(data));
}

void StartFade(FadeBoard* board, FadeBoard::eTYPE_LIST type, FadeBoard::eCOLOR_LIST color, float time) {
  if (board) board->Start(type, color, time);
}

bool IsFading(const FadeBoard* board) { return board && board->GetState() != FadeBoard::eSTEP_LIST::NONE; }

void ShowOptionButton(const CommonData* data, bool show) {
  if (data && data->option_button()) data->option_button()->game_object().SetActive(show);
}
