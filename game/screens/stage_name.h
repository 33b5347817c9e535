#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/commondata.h"
#include "game/inventory/item_data.h"
#include "game/inventory/item_manager.h"
#include "game/screens/chara_manager.h"

// The popup that opens every stage with the stage's name. Normally the name stays for a
// while, fades out and the popup removes itself. Once the ending has been seen, a stage
// with bonus content offers a choice instead: the normal stage, or the bonus stage, which
// switches the scene's content and hands over the bonus stage's starting items and all
// cat pieces. The fade wakes the stage's cat into its idle animation.
class StageName : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // MAX is a count, never a step.
  enum class eSTEP_LIST { NONE = 0, START = 1, WAIT = 2, KEYWAIT = 3, FADE = 4, END = 5, MAX = 6 };

  // The choice buttons.
  void StartDefaultStage();
  void StartOmakeStage();
  void StartFadeout();
  // Every collected picture gets this alpha; red, green and blue stay.
  void SetAlpha(float alpha);

  // Scene data.
  engine::Ref<engine::GameObject> m_SelectData;   // choice panel with the two buttons
  engine::Ref<engine::GameObject> m_NormalStage;  // content of the normal stage
  engine::Ref<engine::GameObject> m_BonusStage;   // content of the bonus stage; none: no choice
  std::vector<engine::Ref<ItemData>> m_ItemList;  // given, in order, when the bonus stage is chosen
  float m_WaitTime = 0;                           // the name stays this long (normal popup)
  float m_FadeTime = 0;
  engine::Ref<engine::SpriteRenderer> m_StageNameRender;
  std::shared_ptr<engine::Sprite> m_StageNameSprite;  // the name shown with the choice
  std::shared_ptr<engine::AudioClip> m_TouchSE;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void PlayTouchSE() const;

  std::vector<engine::Ref<engine::SpriteRenderer>> m_RedererList;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;
  engine::Ref<CommonData> m_CommonData;
  engine::Ref<ItemManager> m_ItemManager;
  bool m_IsBonusSelect = false;
  engine::Ref<CharaManager> m_CharaManager;
};
