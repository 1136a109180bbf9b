#pragma once
// The root of one battle: it holds the progress state and runs state changes strictly one after
// another — the old behaviour's hand-over sequence, then the new behaviour's main sequence, and
// a change set meanwhile waits until that main sequence has ended.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "client/battle/sequence/in_game_behaviour_base.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/component.h"
#include "engine/rx/rx.h"

namespace Ludra {

// The state part of the battle's progress model.
class InGameProgressBaseModel {
 public:
  const engine::rx::ReactiveProperty<Progress>& ProgressProperty() const { return progress_; }
  Progress CurrentProgress() const { return progress_.Value(); }
  Progress PrevProgress() const { return prev_; }
  // Remembers the current state as the previous one, then sets the new one (a change only when it differs).
  void SetProgress(Progress p) {
    prev_ = progress_.Value();
    progress_.SetValue(p);
  }
  std::map<Progress, std::shared_ptr<InGameBehaviourBase>> BehaviourDictionary;
  // The units that die in the turn's commands from `commandIndex` to the last, each once, in the
  // order first met.
  static UnitList GetDeadUnitListByCommandIndex(const std::vector<CommandResultPtr>& commandResults, size_t commandIndex);

 private:
  engine::rx::ReactiveProperty<Progress> progress_{Progress::Wait};
  Progress prev_ = Progress::Wait;
};

// The battle root's own view: it shows nothing itself (every part of the battle has its own).
class InGameProgressBaseView : public engine::MonoBehaviour {};

class InGameProgressBasePresenter : public engine::MonoBehaviour {
 public:
  using BehaviourFactory = std::function<std::shared_ptr<InGameBehaviourBase>(InGameProgressBasePresenter*, Progress)>;

  // Binds the model's state, starts the task runner and makes one behaviour per state (the
  // factory's, else the wait behaviour for Wait and none for the others), then sets Wait.
  void Initialize(InGameSeams seams, BehaviourFactory factory = {});

  InGameProgressBaseModel& BaseModel() { return model_; }
  const InGameSeams& Seams() const { return seams_; }
  // The whole battle HUD shown or hidden at once, every part side by side and waited for: the
  // wave and turn counter, the battle log, the battle menu, the drop counter, the units' gauges
  // and status icons, and in a co-op battle the stamp panel.
  engine::Steps ShowAllUiEnumerator() { return AllUiEnumerator(true); }
  engine::Steps HideAllUiEnumerator() { return AllUiEnumerator(false); }
  // Set by the co-op battle: its HUD has a stamp panel.
  bool HasStampPanel = false;
  engine::Ref<InGameProgressBaseView> _baseView;
  std::function<void(Progress)> OnBehaviourEnumeratorEndListener;

  void OnProgressChanged(Progress progress, Progress prevProgress);
  void OnDestroy() override;

 private:
  // Each later change of the model's state runs that state (the value current now is skipped).
  void BaseBind();
  // One behaviour per state: the factory's, else the wait behaviour for Wait and none for the others.
  void RegisterProgressBehaviour(const BehaviourFactory& factory);
  engine::Steps TaskUpdateEnumerator();
  engine::Steps AllUiEnumerator(bool show);
  engine::Steps OnProgressChangedEnumerator(Progress progress, Progress prevProgress);

  InGameProgressBaseModel model_;
  InGameSeams seams_;
  engine::Coroutine currentProgressTask_;
  std::deque<engine::Steps> taskQueue_;
  engine::rx::Disposable binding_;
};

}  // namespace Ludra
