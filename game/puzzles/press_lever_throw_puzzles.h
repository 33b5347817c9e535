#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/early_input.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/object_lists.h"

// Three toy animals that bob when pressed. Solved when each has been pressed exactly its
// answer number of times; a press while its animal still bobs does not count. Counts
// are not capped: an animal pressed too often makes the puzzle unsolvable until the view
// is left, which sets them back. Each such press fires m_MissEvents, so the room can show
// the player that this try is lost. With reduced motion on, a press that comes a little
// before the bob ends is kept and counts when it does.
class GimmickAnimal : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  // Scene data; each animal's object is its tap area.
  engine::Ref<engine::Animator> m_RabitAnimator;
  engine::Ref<engine::Animator> m_FrogAnimator;
  engine::Ref<engine::Animator> m_DuckAnimator;
  int m_AnsRabit = 0;
  int m_AnsFrog = 0;
  int m_AnsDuck = 0;
  std::shared_ptr<engine::AudioClip> m_PushSe;
  engine::EventList m_MissEvents;  // a counted press beyond the animal's answer

 protected:
  bool IsSuc() const override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  static constexpr int kAnimalCount = 3;
  // One animal's parts, 0 the rabbit, 1 the frog, 2 the duck.
  struct Animal {
    engine::Animator* animator;
    int pressState;
    int answer;
    int& count;
  };
  Animal AnimalAt(int index);
  bool IsBobbing(const Animal& animal) const;
  void Press(Animal animal);

  int m_RabitCnt = 0;
  int m_FrogCnt = 0;
  int m_DuckCnt = 0;
  // Full-path name hashes of the press animation states.
  int m_RabitState = 0;
  int m_FrogState = 0;
  int m_DuckState = 0;
  std::array<EarlyInput, kAnimalCount> m_EarlyPress;  // each animal's own
};

// A crane game with a four-way lever. A tap on a lever position shows the lever there for
// m_LeverWaitTime and records the direction; solved once the lever is back at neutral
// and the last inputs are the answer. The success then sends the boat, and the boat's
// arrival makes the piece it brings tappable. Every answer's length of pushes that ends
// off the answer fires m_MissEvents, the player's sign to push the whole path again.
// With reduced motion on, a push that comes a little before the lever is back is kept and
// made when it is.
class GimmickCrane : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  enum class eLEVERSTEP_LIST { NONE = 0, MOVE = 1, WAIT = 2, END = 3, MAX = 4 };
  enum class eLEVER_LIST { DEFAULT = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4, MAX = 5 };

  // Called by the boat's animation when it ends.
  void MoveEndBoat();

  // Scene data.
  ObjectList m_LeverList;  // tap areas with the lever's picture, in eLEVER_LIST order
  engine::Ref<engine::Animator> m_BoatAnimator;
  engine::Ref<engine::BoxCollider2D> m_PieceColider;
  std::vector<int> m_AnsList;  // eLEVER_LIST values
  float m_LeverWaitTime = 0;
  std::shared_ptr<engine::AudioClip> m_LeverSe;
  engine::EventList m_MissEvents;

 protected:
  bool IsSuc() const override;
  void ExecSuc() override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // Shows the lever picture of `eDir` only; the tap areas stay.
  void MoveLever(eLEVER_LIST eDir);
  void Push(int lever);

  std::vector<engine::Ref<engine::SpriteRenderer>> m_SpriteList;
  eLEVERSTEP_LIST m_eLeverStep = eLEVERSTEP_LIST::NONE;
  float m_LeverTime = 0;
  std::vector<int> m_InputList;  // oldest first, never longer than the answer
  int m_TryCount = 0;            // pushes since the last miss
  EarlyInput m_EarlyPush;
};

// Targets at which rings are thrown. A tap on a target plays its throw; five throws in a
// row at the first five targets in list order complete the run and fire m_Events. The
// base's success sequence never runs: IsSuc is always false, so a run can be completed
// again and again. With reduced motion on, a tap on a target that comes a little before
// the ring is down is kept and thrown when it is.
class GimmickDolphin : public GimmickBase {
 public:
  static const engine::ComponentType& StaticType();

  // Called by the throw animations.
  void DispCommnBack();
  void PlaySucSE();

  // Scene data, both lists in throw order. A target holds the thrown ring's picture and
  // the throw's animation controller among its descendants.
  ObjectList m_PointColList;
  ObjectList m_PointList;
  std::shared_ptr<engine::AudioClip> m_ThrowSe;
  std::shared_ptr<engine::AudioClip> m_ThrowSucSe;
  engine::Ref<engine::GameObject> m_CommonBack;  // hidden during a throw

 protected:
  bool IsSuc() const override { return false; }
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // A ring is still in the air: its controller's object is shown.
  bool IsThrowing() const;
  // `target` is an index of m_PointColList, or -1 for a tap on anything else.
  void Throw(int target);

  std::vector<engine::Ref<engine::Animator>> m_AnimatorList;
  int m_Input = 0;  // consecutive correct throws
  EarlyInput m_EarlyThrow;
};
