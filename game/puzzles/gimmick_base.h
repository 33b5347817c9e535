#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/event_list.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/room/object_lists.h"
#include "game/room/play_effect.h"

class BgChanger;

using PictureList = std::vector<engine::Ref<engine::SpriteRenderer>>;
using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

// Index of `sprite` in `list`; -1 when it is not there (or is none). Puzzles read their
// starting state from the pictures the scene shows.
int IndexOfSprite(const SpriteList& list, const engine::Sprite* sprite);

// Plays a puzzle sound as an effect with no fade-in; nothing when the clip is missing.
inline void PlayGimmickSe(const std::shared_ptr<engine::AudioClip>& clip) { PlayEffect(clip); }

// Base of the room puzzles. A puzzle keeps its own state, changes it on taps and answers
// IsSuc(); the base asks every frame and, the first time the answer is yes, runs the
// success sequence once: hide m_SucInvalidList, play m_SucSe, fire m_Events, wait
// m_WaitTime, then reveal (m_SucInvalidList back, m_ErasePartObj hidden, m_VisiblePartObj
// shown, m_ChangeSe) and call ExecSuc(). Success is never looked for in a tap: the tap that
// solves a puzzle only changes its state.
//
// Taps: a puzzle overrides engine::TapReceiver::OnTap. A tap on any object beneath the
// puzzle's object that has no receiver of its own arrives there, with the object in `hit`.
//
// A subclass that overrides OnFirstFrame or OnUpdate calls the base version first.
class GimmickBase : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  // NONE: idle (before the first frame, and for good after the reveal). MAX is a count only.
  enum class eSTEP_LIST { NONE = 0, CHECK = 1, WAIT = 2, CHANGE_BG = 3, END = 4, MAX = 5 };

  eSTEP_LIST step() const { return m_eStep; }

 protected:
  // The puzzle's current state is the solution. Called every frame while armed: cheap and
  // free of side effects.
  virtual bool IsSuc() const = 0;
  // Runs once at the reveal, after the lists are applied and m_ChangeSe started.
  virtual void ExecSuc() {}
  // A view change (fade or zoom) is in progress; false without a view changer.
  bool IsChangeBg() const;
  // How long a tap refused because the puzzle was still busy may yet count (EarlyInput):
  // with reduced motion on the player gets a gentler window; otherwise early taps are lost.
  float EarlyInputLead() const;

  void OnFirstFrame() override;
  void OnUpdate() override;

  // Scene data.
  ObjectList m_SucInvalidList;  // hidden during the success wait, shown again at the reveal
  ObjectList m_ErasePartObj;    // hidden at the reveal
  ObjectList m_VisiblePartObj;  // shown at the reveal
  float m_WaitTime = 1.0f;
  std::shared_ptr<engine::AudioClip> m_SucSe;
  std::shared_ptr<engine::AudioClip> m_ChangeSe;
  std::shared_ptr<engine::AudioClip> m_TouchSe;  // for subclasses, on taps of their parts
  engine::EventList m_Events;                    // fired once, when found solved

  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;

 private:
  float m_Time = 0;
  engine::Ref<BgChanger> m_BgChanger;
};
