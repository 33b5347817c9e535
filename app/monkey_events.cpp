/*
 * Draws one random event for the stage as it stands and returns it as script steps, without
 * playing them. Each event gets a new EventDraw, whose constructor takes a snapshot of the tap
 * targets and bar items; Draw then picks a kind by weight and a helper adds its steps. The random
 * numbers come from the caller's generator, so an event follows from the seed, the draws before it
 * and the state of the stage.
 */
#include "app/monkey_events.h"

#include "app/bar_state.h"
#include "app/tap_targets.h"
#include "game/puzzles/feeding_puzzles.h"
#include "game/puzzles/gimmick_base.h"
#include "game/room/touch_change_tex.h"

namespace app {

namespace {

const char* const kOptionButton = "/CommonData/Canvas/OptionButton";

// The nutcracker is a puzzle without the puzzle base: its bite can end a bonus stage.
bool IsPuzzleInput(engine::GameObject* object) {
  // Judges by the component that would receive the input, not by the object hit. Without a
  // receiver the casts give null, and the object counts as no puzzle input.
  engine::Component* receiver = engine::Input::FindReceiver(object);
  return dynamic_cast<GimmickBase*>(receiver) || dynamic_cast<TouchChangeTex*>(receiver) ||
         dynamic_cast<GimmickDoll*>(receiver);
}

// Good for one event: playing the steps can change or destroy the targets and items this points
// to.
class EventDraw {
 public:
  EventDraw(StageRun& run, std::mt19937_64& random) : run_(run), random_(random) {
    for (auto& t : TapTargetsNow(run.engine())) {
      if (!IsPuzzleInput(t.object)) targets_.push_back(t);
    }
    items_ = ItemsInBar(run.engine());
  }

  std::vector<ScriptStep> Draw() {
    // Weights of the kinds of event, in the order of the cases below.
    static const std::vector<int> kWeights = {40, 10, 10, 10, 5, 5, 5, 5, 5, 2};
    // The weights add up to 97, so a tap on a target comes up in 40 of 97 draws and going home in
    // 2. A weight added without a case of its own would fall to the default and go home.
    std::discrete_distribution<int> kind(kWeights.begin(), kWeights.end());
    std::vector<ScriptStep> steps;
    switch (kind(random_)) {
      case 0: TapSomeTarget(steps); break;
      case 1: TapSomePoint(steps); break;
      case 2: SelectItem(steps); break;
      case 3:
        // With an empty bar this adds nothing, and the event is a plain tap on a target.
        SelectItem(steps);
        TapSomeTarget(steps);
        break;
      case 4: Hold(steps); break;
      case 5: Drag(steps, Point(), Point()); break;
      case 6: SwipeBar(steps); break;
      case 7: Options(steps, {}); break;
      case 8: Options(steps, {"/MainCanvas/Panel/ButtonHint1", "/MainCanvas/Panel/ButtonHint2"}); break;
      default: Home(steps); break;
    }
    // Added to each event, so the list is not empty even when a helper found nothing to do, and
    // the game gets time to react.
    steps.push_back(WaitStep(0.3f));
    return steps;
  }

 private:
  // n must not be zero, as it is a divisor; the callers check their lists for being empty first.
  int Below(size_t n) { return static_cast<int>(random_() % n); }

  engine::Vec2 Point() {
    // Whole pixels inside the screen: a width of 540 gives 0 to 539.
    auto size = run_.engine().screen_size();
    return {static_cast<float>(Below(static_cast<size_t>(size.width))),
            static_cast<float>(Below(static_cast<size_t>(size.height)))};
  }

  void TapSomeTarget(std::vector<ScriptStep>& steps) {
    if (targets_.empty()) return TapSomePoint(steps);
    // Records the point and not the object, so a replay taps the same place whatever is there by
    // then.
    steps.push_back(TapStep(targets_[Below(targets_.size())].centre));
  }

  void TapSomePoint(std::vector<ScriptStep>& steps) {
    engine::Vec2 at = Point();
    engine::GameObject* hit = run_.engine().input().Pick(at.x, at.y);
    if (hit && IsPuzzleInput(hit)) {
      // The two tap helpers call each other, but this cannot go round in circles: with targets
      // present, TapSomeTarget taps one and returns. Without targets the event does nothing but
      // wait.
      if (!targets_.empty()) TapSomeTarget(steps);
      return;
    }
    steps.push_back(TapStep(at));
  }

  std::optional<engine::Vec2> ItemPoint() {
    if (items_.empty()) return std::nullopt;
    std::string why;
    // Can come back empty for an item in the bar too; the reason is dropped, since the callers
    // then choose something else or add nothing.
    return TapPointOf(run_.engine(), items_[Below(items_.size())]->game_object(), &why);
  }

  void SelectItem(std::vector<ScriptStep>& steps) {
    if (auto at = ItemPoint()) steps.push_back(TapStep(*at));
  }

  void Hold(std::vector<ScriptStep>& steps) {
    auto at = ItemPoint();
    // Without a usable item the hold goes to a room target, and without one of those the event
    // adds no hold.
    if (!at && !targets_.empty()) at = targets_[Below(targets_.size())].centre;
    if (!at) return;
    ScriptStep hold;
    hold.kind = ScriptStep::Kind::Hold;
    hold.target.point = *at;
    hold.seconds = 1.3f;
    steps.push_back(hold);
  }

  void Drag(std::vector<ScriptStep>& steps, engine::Vec2 from, engine::Vec2 to) {
    ScriptStep drag;
    drag.kind = ScriptStep::Kind::Drag;
    drag.target.point = from;
    drag.to.point = to;
    drag.seconds = 0.3f;
    steps.push_back(drag);
  }

  void SwipeBar(std::vector<ScriptStep>& steps) {
    auto at = ItemPoint();
    if (!at) return Drag(steps, Point(), Point());
    float width = static_cast<float>(run_.engine().screen_size().width);
    bool left = random_() % 2 == 0;
    // Swipes at the height of an item so that it runs along the bar: on a 540 wide screen a swipe
    // to the left goes from 432 to 108, one to the right the other way.
    Drag(steps, {left ? width * 0.8f : width * 0.2f, at->y}, {left ? width * 0.2f : width * 0.8f, at->y});
  }

  void Options(std::vector<ScriptStep>& steps, const std::vector<std::string>& taps) {
    steps.push_back(TapStep(kOptionButton));
    // The waits give the menu time to open before the next tap and to close before the next event.
    steps.push_back(WaitStep(0.5f));
    for (auto& path : taps) {
      steps.push_back(TapStep(path));
      steps.push_back(WaitStep(0.3f));
    }
    steps.push_back(TapStep("/MainCanvas/Panel/ButtonClose"));
    steps.push_back(WaitStep(0.5f));
  }

  // Home only: the monkey goes back in through the window once the home screen shows.
  void Home(std::vector<ScriptStep>& steps) {
    for (auto& step : {TapStep(kOptionButton), WaitStep(0.5f), TapStep("/MainCanvas/Panel/ButtonGotoHome"),
                       WaitStep(0.3f), TapStep("/DialogCanvas/Dialog/Yes"), WaitStep(3)}) {
      steps.push_back(step);
    }
  }

  StageRun& run_;
  std::mt19937_64& random_;
  std::vector<app::TapTarget> targets_;
  std::vector<ItemData*> items_;
};

}  // namespace

std::vector<ScriptStep> NextMonkeyEvent(StageRun& run, std::mt19937_64& random) {
  return EventDraw(run, random).Draw();
}

}  // namespace app
