#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"
#include "game/inventory/item_manager.h"

// The guides of the tutorial play of stage 1. It watches the inventory every frame and
// shows four guides one after another, each once the player has done what the one
// before asked: pick up the key, select it, look at it enlarged, close it again. The
// guides speak of the key, so they follow the key: another item picked up or chosen first
// moves them on no further. The stage's own data calls SaveTutorialEnd when the tutorial
// is done.
class TutorialMain : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // NO05: every guide has been shown.
  enum class eSTEP_LIST { NO01 = 0, NO02 = 1, NO03 = 2, NO04 = 3, NO05 = 4 };

  // From then on the stage never shows its tutorial layer again.
  void SaveTutorialEnd();

  eSTEP_LIST step() const { return m_eStep; }

  // Scene data.
  engine::Ref<engine::GameObject> m_Gate;  // shown only when the stage is not the tutorial play
  engine::Ref<engine::GameObject> m_Tutorial01Visible;
  engine::Ref<engine::GameObject> m_Tutorial02Visible;
  engine::Ref<engine::GameObject> m_Tutorial03Visible;
  engine::Ref<engine::GameObject> m_Tutorial04Visible;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  bool IsItemWindowShown() const;
  // The key in the bar; nullptr until it is picked up.
  ItemData* Key() const;
  bool IsKeySelected() const;
  bool IsKeyInWindow() const;
  // Shows `next` in place of `previous` and moves on to `step`.
  void ReplaceGuide(const engine::Ref<engine::GameObject>& previous, const engine::Ref<engine::GameObject>& next,
                    eSTEP_LIST step);

  engine::Ref<CommonData> m_CommonData;
  engine::Ref<ItemManager> m_ItemManager;
  eSTEP_LIST m_eStep = eSTEP_LIST::NO01;
};
