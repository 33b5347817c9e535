#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/inventory/item_manager.h"

// A stage's cat. Left alone for m_SleepTime seconds it falls asleep and then needs 2, 4
// or 6 taps to wake; once every cat piece of the stage is collected it turns happy, plays
// the completion sound once and shows the scene's extra objects. Nothing of it is saved.
class CharaManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Values of the controller's integer "Sleep". END is never set.
  enum class eSLEEP_LIST { NONE = 0, START = 1, LOOP = 2, END = 3 };

  // A tap on the cat, bound in the scene.
  void EventTouch();
  // Counts as a tap: wakes the cat step by step, or postpones its sleep.
  void SetStatus();
  // The stage name popup starts to fade: the idle animation begins.
  void StartCharaIdle();

  // Scene data.
  engine::Ref<engine::GameObject> m_Default;  // the cat as normal, with its animation controller
  engine::Ref<engine::GameObject> m_Happy;    // shown once all cat pieces are collected
  float m_SleepTime = 0;
  std::shared_ptr<engine::AudioClip> m_HappySE;
  engine::Ref<engine::GameObject> m_DefaultSt4;  // stage 4: shown before completion
  engine::Ref<engine::GameObject> m_ClearSt4;    // stage 4: shown after completion
  std::vector<engine::Ref<engine::GameObject>> m_ClearVisibleObj;
  engine::Ref<CharaManager> m_CharaManager;  // another cat sharing the one completion sound

  // Set by the stage name popup in the first stage: the sleep countdown never runs.
  bool m_IsNotSleep = false;

  bool is_sleep() const { return m_IsSleep; }
  int sleep_num() const { return m_SleepNum; }

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  bool AllPiecesCollected() const;
  void SetSleep(eSLEEP_LIST value);
  void PlayHappySEOnce();

  float m_Time = 0;
  bool m_IsSleep = false;
  int m_SleepNum = 0;
  engine::Ref<engine::Animator> m_CharaAnimator;
  engine::Ref<ItemManager> m_ItemManager;
  bool m_IsPlayHappySE = false;
};
