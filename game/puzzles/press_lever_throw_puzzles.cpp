/*
 * Three tap puzzles follow one pattern: OnTap turns the hit into an index and acts at once, or,
 * while an animation still blocks input, hands the index to an EarlyInput that OnUpdate asks each
 * frame. Both routes end in the same method (Press, Push or Throw), which plays the sound, drives
 * the picture and advances the progress. Leaving the view clears progress and kept input through
 * OnDisable. The animals and the crane report success through IsSuc, while the ring throws fire
 * m_Events themselves.
 */
#include "game/puzzles/press_lever_throw_puzzles.h"

#include <algorithm>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/puzzles/puzzle_parts.h"

WL_REGISTER_COMPONENT(GimmickAnimal, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_RabitAnimator", &GimmickAnimal::m_RabitAnimator);
  t.Field("m_FrogAnimator", &GimmickAnimal::m_FrogAnimator);
  t.Field("m_DuckAnimator", &GimmickAnimal::m_DuckAnimator);
  t.Field("m_AnsRabit", &GimmickAnimal::m_AnsRabit);
  t.Field("m_AnsFrog", &GimmickAnimal::m_AnsFrog);
  t.Field("m_AnsDuck", &GimmickAnimal::m_AnsDuck);
  t.Field("m_PushSe", &GimmickAnimal::m_PushSe);
  t.Field("m_MissEvents", &GimmickAnimal::m_MissEvents);
});

WL_REGISTER_COMPONENT(GimmickCrane, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_LeverList", &GimmickCrane::m_LeverList);
  t.Field("m_BoatAnimator", &GimmickCrane::m_BoatAnimator);
  t.Field("m_PieceColider", &GimmickCrane::m_PieceColider);
  t.Field("m_AnsList", &GimmickCrane::m_AnsList);
  t.Field("m_LeverWaitTime", &GimmickCrane::m_LeverWaitTime);
  t.Field("m_LeverSe", &GimmickCrane::m_LeverSe);
  t.Field("m_MissEvents", &GimmickCrane::m_MissEvents);
  t.Op("MoveEndBoat", &GimmickCrane::MoveEndBoat);
});

WL_REGISTER_COMPONENT(GimmickDolphin, [](auto& t) {
  t.Inherit(GimmickBase::StaticType());
  t.Field("m_PointColList", &GimmickDolphin::m_PointColList);
  t.Field("m_PointList", &GimmickDolphin::m_PointList);
  t.Field("m_ThrowSe", &GimmickDolphin::m_ThrowSe);
  t.Field("m_ThrowSucSe", &GimmickDolphin::m_ThrowSucSe);
  t.Field("m_CommonBack", &GimmickDolphin::m_CommonBack);
  t.Op("DispCommnBack", &GimmickDolphin::DispCommnBack);
  t.Op("PlaySucSE", &GimmickDolphin::PlaySucSE);
});

namespace {

// Throws in a row that complete the dolphin's run.
constexpr int kRunLength = 5;

// The first component T below `object`, not on it; inactive ones included.
template <class T>
T* FirstBelow(const engine::GameObject& object) {
  for (engine::GameObject* child : object.children()) {
    if (T* found = child->GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

}  // namespace

// ---- Animals

void GimmickAnimal::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  // Hashed once here so that IsBobbing compares plain integers every frame. The strings must match
  // layer and state in each controller: with a wrong one IsBobbing stays false and presses during
  // a bob would count.
  m_RabitState = engine::Animator::StringToHash("Base Layer.an_stg03_04_key_a");
  m_FrogState = engine::Animator::StringToHash("Base Layer.an_stg03_04_key_b");
  m_DuckState = engine::Animator::StringToHash("Base Layer.an_stg03_04_key_c");
}

// The returned Animal holds the count by reference, so raising it through a copy still changes the
// member. Any index other than 0 or 1 yields the duck.
GimmickAnimal::Animal GimmickAnimal::AnimalAt(int index) {
  switch (index) {
    case 0: return {m_RabitAnimator.get(), m_RabitState, m_AnsRabit, m_RabitCnt};
    case 1: return {m_FrogAnimator.get(), m_FrogState, m_AnsFrog, m_FrogCnt};
    default: return {m_DuckAnimator.get(), m_DuckState, m_AnsDuck, m_DuckCnt};
  }
}

bool GimmickAnimal::IsBobbing(const Animal& animal) const {
  return animal.animator->GetCurrentStateFullPathHash() == animal.pressState;
}

void GimmickAnimal::OnTap(const engine::PointerHit& hit) {
  if (IsSuc() || !hit.hit) return;
  for (int index = 0; index < kAnimalCount; ++index) {
    const Animal animal = AnimalAt(index);
    if (!animal.animator || hit.hit != &animal.animator->game_object()) continue;
    if (IsBobbing(animal)) {
      // Each animal has its own slot, so a press kept for the frog leaves one kept for the rabbit
      // alone.
      m_EarlyPress[index].Keep(index, EarlyInputLead());
    } else {
      Press(animal);
    }
    return;
  }
}

void GimmickAnimal::OnUpdate() {
  GimmickBase::OnUpdate();
  const float elapsed = engine().time().delta_time();
  for (int index = 0; index < kAnimalCount; ++index) {
    const Animal animal = AnimalAt(index);
    const bool busy = animal.animator && IsBobbing(animal);
    // Take stands first in the condition so that it runs every frame for each animal, even a
    // solved or missing one. IsSuc is asked anew per animal, since a press made earlier in this
    // loop may have just solved the puzzle.
    if (m_EarlyPress[index].Take(busy, elapsed) && animal.animator && !IsSuc()) Press(animal);
  }
}

void GimmickAnimal::Press(Animal animal) {
  PlayGimmickSe(m_PushSe);
  animal.animator->SetTrigger("IsPush");
  ++animal.count;
  // With an answer of 3, presses one to three are quiet and the fourth and each later one fire the
  // event. With an answer of 0 the first press already does.
  if (animal.count > animal.answer) m_MissEvents.Invoke();
}

void GimmickAnimal::OnDisable() {
  GimmickBase::OnDisable();
  m_RabitCnt = 0;
  m_FrogCnt = 0;
  m_DuckCnt = 0;
  for (EarlyInput& early : m_EarlyPress) early.Clear();
}

bool GimmickAnimal::IsSuc() const {
  return m_AnsRabit == m_RabitCnt && m_AnsFrog == m_FrogCnt && m_AnsDuck == m_DuckCnt;
}

// ---- Crane

void GimmickCrane::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  m_SpriteList.clear();
  // Entries that are missing or have no picture are skipped, which moves later pictures down.
  // MoveLever indexes m_SpriteList by eLEVER_LIST, so each lever position needs its picture.
  for (const auto& lever : m_LeverList) {
    if (!lever) continue;
    if (auto* picture = lever->GetComponent<engine::SpriteRenderer>()) m_SpriteList.emplace_back(picture);
  }
  MoveLever(eLEVER_LIST::DEFAULT);
  m_eLeverStep = eLEVERSTEP_LIST::NONE;
}

// All pictures go off before the range check, so a direction outside the enum leaves no lever
// shown.
void GimmickCrane::MoveLever(eLEVER_LIST eDir) {
  for (const auto& picture : m_SpriteList) {
    if (picture) picture->SetEnabled(false);
  }
  const int dir = static_cast<int>(eDir);
  if (dir < 0 || dir >= static_cast<int>(eLEVER_LIST::MAX)) return;
  if (engine::SpriteRenderer* shown = PartAt(m_SpriteList, dir)) shown->SetEnabled(true);
}

void GimmickCrane::OnTap(const engine::PointerHit& hit) {
  if (IsSuc()) return;
  const int lever = IndexOfPart(m_LeverList, hit.hit);
  if (lever < 0) return;
  if (m_eLeverStep != eLEVERSTEP_LIST::NONE) {
    m_EarlyPush.Keep(lever, EarlyInputLead());
    return;
  }
  Push(lever);
}

void GimmickCrane::Push(int lever) {
  MoveLever(static_cast<eLEVER_LIST>(lever));
  m_InputList.push_back(lever);
  // Dropping the oldest push keeps a sliding window. With the answer 1, 3, 2 and the pushes 4, 1,
  // 3, 2, the fourth push drops the 4 and the window matches.
  if (m_InputList.size() > m_AnsList.size()) m_InputList.erase(m_InputList.begin());
  m_eLeverStep = eLEVERSTEP_LIST::MOVE;
  PlayGimmickSe(m_LeverSe);
  // Compares the lists directly because IsSuc is still false while the step is MOVE. Returning
  // here keeps the solving push from counting as a miss. In the example above the third push fires
  // m_MissEvents, and the fourth still solves.
  if (m_InputList == m_AnsList) return;
  if (++m_TryCount >= static_cast<int>(m_AnsList.size())) {
    m_TryCount = 0;
    m_MissEvents.Invoke();
  }
}

void GimmickCrane::OnUpdate() {
  GimmickBase::OnUpdate();
  // One push runs MOVE, WAIT, END and back to NONE, at most one step a frame. The kept push is
  // taken after the switch, so it can go out in the very frame the lever becomes free.
  switch (m_eLeverStep) {
    case eLEVERSTEP_LIST::MOVE:
      m_LeverTime = m_LeverWaitTime;
      m_eLeverStep = eLEVERSTEP_LIST::WAIT;
      break;
    case eLEVERSTEP_LIST::WAIT:
      if (CountDown(m_LeverTime, engine().time().delta_time())) {
        MoveLever(eLEVER_LIST::DEFAULT);
        m_eLeverStep = eLEVERSTEP_LIST::END;
      }
      break;
    case eLEVERSTEP_LIST::END:
      m_eLeverStep = eLEVERSTEP_LIST::NONE;
      break;
    case eLEVERSTEP_LIST::NONE:
    case eLEVERSTEP_LIST::MAX:
      break;
  }
  // A push kept while the lever was out is refused like any other once the crane is solved.
  const auto early = m_EarlyPush.Take(m_eLeverStep != eLEVERSTEP_LIST::NONE, engine().time().delta_time());
  if (early && !IsSuc()) Push(*early);
}

void GimmickCrane::OnDisable() {
  GimmickBase::OnDisable();
  MoveLever(eLEVER_LIST::DEFAULT);
  m_InputList.clear();
  m_TryCount = 0;
  m_EarlyPush.Clear();
}

// Waiting for NONE holds success back until the lever has been shown at neutral again.
bool GimmickCrane::IsSuc() const { return m_eLeverStep == eLEVERSTEP_LIST::NONE && m_InputList == m_AnsList; }

void GimmickCrane::ExecSuc() {
  if (m_BoatAnimator) m_BoatAnimator->SetTrigger("IsMove");
  // The base has just shown them; they stay away until the boat is in.
  SetActiveAll(m_SucInvalidList, false);
}

// Ends what ExecSuc began: the objects it hid stay hidden until the boat's animation makes this
// call.
void GimmickCrane::MoveEndBoat() {
  if (m_PieceColider) m_PieceColider->SetEnabled(true);
  SetActiveAll(m_SucInvalidList, true);
}

// ---- Ring throws

void GimmickDolphin::OnFirstFrame() {
  GimmickBase::OnFirstFrame();
  m_AnimatorList.clear();
  for (const auto& target : m_PointList) {
    if (!target) continue;
    // Inactive objects are searched too, since a controller's object is hidden between throws.
    // Throw looks up m_AnimatorList with the index of m_PointList, so each target needs a
    // controller for the two to line up.
    if (auto* throw_animator = target->GetComponentInChildren<engine::Animator>(true)) {
      m_AnimatorList.emplace_back(throw_animator);
    }
  }
  m_Input = 0;
}

bool GimmickDolphin::IsThrowing() const {
  return std::any_of(m_AnimatorList.begin(), m_AnimatorList.end(), [](const engine::Ref<engine::Animator>& a) {
    return a && a->game_object().active_in_hierarchy();
  });
}

void GimmickDolphin::OnTap(const engine::PointerHit& hit) {
  if (IsChangeBg()) return;
  const int target = IndexOfPart(m_PointColList, hit.hit);
  if (IsThrowing()) {
    // During a throw a tap beside the targets is dropped and the run survives. With no ring in the
    // air the same tap reaches Throw as -1 and breaks it.
    if (target >= 0) m_EarlyThrow.Keep(target, EarlyInputLead());
    return;
  }
  Throw(target);
}

void GimmickDolphin::OnUpdate() {
  GimmickBase::OnUpdate();
  const auto early = m_EarlyThrow.Take(IsThrowing(), engine().time().delta_time());
  if (early && !IsChangeBg()) Throw(*early);
}

void GimmickDolphin::Throw(int target) {
  // Any other tap, a target off the order included, breaks the run.
  const bool in_order = target >= 0 && target == m_Input;
  // Targets 0, 1, 2, 3, 4 raise m_Input to 5. After 0, 1 a tap on 0 sets it to 0, not 1, so that
  // throw does not begin a new run and target 0 has to be hit once more.
  m_Input = in_order ? m_Input + 1 : 0;
  if (target < 0) return;

  SetActiveIfAny(m_CommonBack, false);
  if (engine::GameObject* point = PartAt(m_PointList, target)) {
    if (auto* ring = FirstBelow<engine::SpriteRenderer>(*point)) ring->game_object().SetActive(true);
  }
  // The run's last throw has an animation of its own.
  const bool run_complete = m_Input >= kRunLength;
  if (engine::Animator* throw_animator = PartAt(m_AnimatorList, target)) {
    throw_animator->SetTrigger("ThrowTrigger");
    // Both flags are written on every throw so none keeps the last result. Correct throws one to
    // four set IsSuc, the fifth sets only IsLastSuc, and a wrong one clears both.
    throw_animator->SetBool("IsSuc", in_order && !run_complete);
    throw_animator->SetBool("IsLastSuc", run_complete);
  }
  if (run_complete) m_Events.Invoke();
  PlayGimmickSe(m_ThrowSe);
}

void GimmickDolphin::DispCommnBack() { SetActiveIfAny(m_CommonBack, true); }

void GimmickDolphin::PlaySucSE() { PlayGimmickSe(m_ThrowSucSe); }

void GimmickDolphin::OnDisable() {
  GimmickBase::OnDisable();
  m_Input = 0;
  m_EarlyThrow.Clear();
  // A ring still in the air when the view is left would come back with its throw started
  // over, never to land, and the targets would refuse every tap: the throw ends here.
  bool cut_short = false;
  for (const auto& throw_animator : m_AnimatorList) {
    // Tests the object's own flag, because active_in_hierarchy can be false for a flying ring once
    // its view is hidden.
    if (!throw_animator || !throw_animator->game_object().active_self()) continue;
    throw_animator->game_object().SetActive(false);
    cut_short = true;
  }
  // The stopped animation can no longer call this itself, and m_CommonBack would stay hidden.
  if (cut_short) DispCommnBack();
}
