#pragma once
// The base of every state's behaviour: a main sequence run when the state is entered, and a
// hand-over sequence run when it is left. Behaviours keep no state between runs.
#include <functional>

#include "client/battle/sequence/in_game_progress.h"
#include "engine/steps.h"

namespace engine {
class Camera;
}

namespace Ludra {

class InGameProgressBasePresenter;
class InGameHudPresenters;

class InGameBehaviourBase {
 public:
  InGameBehaviourBase(InGameProgressBasePresenter* presenter, Progress own) : _progressPresenter(presenter), own_(own) {}
  virtual ~InGameBehaviourBase() = default;

  // The state's main sequence; `end` reports that the behaviour's own work is over.
  virtual engine::Steps BehaviourEnumerator(std::function<void()> end) = 0;
  // Run when this behaviour's state is left for `next`; the base ends at once.
  virtual engine::Steps OnChangeNextBehaviourEnumerator(Progress next);

  Progress OwnProgress() const { return own_; }
  InGameProgressBasePresenter* ProgressPresenter() const { return _progressPresenter; }
  // The presenter's sequences of the same names.
  engine::Steps ShowAllUiEnumerator();
  engine::Steps HideAllUiEnumerator();
  // The camera that renders the 3D units (the cut-scene director's main camera); none without a
  // director or its camera.
  engine::Camera* InGame3dCamera() const;

  // The object every behaviour sequence runs on, so that each ends with the battle's root.
  InGameProgressBasePresenter& TaskHost() const { return *_progressPresenter; }
  engine::Coroutine StartTask(engine::Steps steps);
  void StopTask(engine::Coroutine task);

  // The barriers brought to their units' statuses: every living player in party order, then every
  // living enemy of the wave that has a 3D unit. Simultaneous, all change together and the step
  // waits for the last; otherwise one unit after another.
  engine::Steps UpdateBarrierDirectionEnumerator(bool isSimultaneity);
  // The same on a HUD (the directions that play it outside a behaviour).
  static engine::Steps UpdateBarrierDirectionEnumerator(InGameHudPresenters& hud, bool isSimultaneity);
  static constexpr const char* kUpdateBarrierDirectionTogether = "Units.UpdateBarrierDirection(all)";
  static constexpr const char* kUpdateBarrierDirectionOneByOne = "Units.UpdateBarrierDirection(each)";

 protected:
  InGameProgressBasePresenter* _progressPresenter;

 private:
  Progress own_;
};

// The state before the battle starts: runs nothing and never reports its end.
class InGameWaitBehaviour : public InGameBehaviourBase {
 public:
  explicit InGameWaitBehaviour(InGameProgressBasePresenter* presenter) : InGameBehaviourBase(presenter, Progress::Wait) {}
  engine::Steps BehaviourEnumerator(std::function<void()> end) override;
};

}  // namespace Ludra
