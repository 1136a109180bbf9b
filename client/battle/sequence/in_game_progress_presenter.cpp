/*
 * Runs one battle's state changes as coroutines. A change of the model's value reaches
 * OnProgressChanged through the subscription, is queued as a sequence that carries the new and the
 * left state, and is taken up by the runner started in Initialize. That sequence waits for the
 * running main sequence, plays the old behaviour's hand-over and then starts the new behaviour.
 * The queue and currentProgressTask_ together keep two main sequences from overlapping.
 */
#include "client/battle/sequence/in_game_progress_presenter.h"

#include <algorithm>

#include "client/battle/sequence/in_game_hud_names.h"
#include "client/core/app/coroutine_sequence.h"
#include "engine/log.h"

namespace Ludra {

// Null results are skipped, and an index at or past the end gives an empty list. A unit counts as
// already listed when its pointer is equal.
UnitList InGameProgressBaseModel::GetDeadUnitListByCommandIndex(const std::vector<CommandResultPtr>& commandResults,
                                                                size_t commandIndex) {
  UnitList dead;
  for (size_t i = commandIndex; i < commandResults.size(); ++i) {
    if (!commandResults[i]) continue;
    for (const UnitPtr& u : commandResults[i]->DeadUnitList())
      if (std::find(dead.begin(), dead.end(), u) == dead.end()) dead.push_back(u);
  }
  return dead;
}

engine::Steps InGameBehaviourBase::OnChangeNextBehaviourEnumerator(Progress) { co_return; }
engine::Steps InGameBehaviourBase::ShowAllUiEnumerator() { return _progressPresenter->ShowAllUiEnumerator(); }
engine::Steps InGameBehaviourBase::HideAllUiEnumerator() { return _progressPresenter->HideAllUiEnumerator(); }
engine::Camera* InGameBehaviourBase::InGame3dCamera() const {
  const auto& director = _progressPresenter ? _progressPresenter->Seams().Director : nullptr;
  return director ? director->MainCamera() : nullptr;
}
engine::Steps InGameWaitBehaviour::BehaviourEnumerator(std::function<void()>) { co_return; }

engine::Coroutine InGameBehaviourBase::StartTask(engine::Steps steps) { return TaskHost().StartCoroutine(std::move(steps)); }
void InGameBehaviourBase::StopTask(engine::Coroutine task) {
  if (task) TaskHost().StopCoroutine(task);
}

// Without a HUD the result is an empty sequence, so a caller can yield it either way.
engine::Steps InGameBehaviourBase::UpdateBarrierDirectionEnumerator(bool isSimultaneity) {
  const auto& hud = TaskHost().Seams().Hud;
  if (!hud) return engine::Steps::Empty();
  return UpdateBarrierDirectionEnumerator(*hud, isSimultaneity);
}

engine::Steps InGameBehaviourBase::UpdateBarrierDirectionEnumerator(InGameHudPresenters& hud, bool isSimultaneity) {
  // The units are the presentation's: the HUD's unit presenter plays the name.
  return hud.PlayEnumerator(isSimultaneity ? kUpdateBarrierDirectionTogether : kUpdateBarrierDirectionOneByOne);
}

// The seams go in first, since the factory's behaviours reach them through this presenter. The
// model already stands at Wait, so the last call changes nothing and queues no state.
void InGameProgressBasePresenter::Initialize(InGameSeams seams, BehaviourFactory factory) {
  seams_ = std::move(seams);
  BaseBind();
  engine::Steps runner = TaskUpdateEnumerator();
  StartCoroutine(runner);
  RegisterProgressBehaviour(factory);
  model_.SetProgress(Progress::Wait);
}

void InGameProgressBasePresenter::BaseBind() {
  // The value current at subscription is skipped: only changes run a state.
  auto skip = std::make_shared<bool>(true);
  // SetProgress stores the previous state before it sets the new value, so PrevProgress() here is
  // the state being left. The flag sits behind a shared_ptr so that copies of the callback share
  // it.
  binding_ = model_.ProgressProperty().Subscribe([this, skip](const Progress& p) {
    if (*skip) {
      *skip = false;
      return;
    }
    OnProgressChanged(p, model_.PrevProgress());
  });
}

void InGameProgressBasePresenter::RegisterProgressBehaviour(const BehaviourFactory& factory) {
  // Relies on the states being numbered 0 to 13 without gaps. A state left without a behaviour
  // gets no entry, which is what OnProgressChangedEnumerator tests for.
  for (int32_t i = 0; i < kProgressCount; ++i) {
    auto p = static_cast<Progress>(i);
    std::shared_ptr<InGameBehaviourBase> b = factory ? factory(this, p) : nullptr;
    if (!b && p == Progress::Wait) b = std::make_shared<InGameWaitBehaviour>(this);
    if (b) model_.BehaviourDictionary[p] = b;
  }
}

void InGameProgressBasePresenter::OnDestroy() { binding_.Dispose(); }

void InGameProgressBasePresenter::OnProgressChanged(Progress progress, Progress prevProgress) {
  // Both states are fixed now, while the sequence's body and its dictionary lookups run only when
  // the runner reaches it.
  taskQueue_.push_back(OnProgressChangedEnumerator(progress, prevProgress));
}

engine::Steps InGameProgressBasePresenter::TaskUpdateEnumerator() {
  while (true) {
    if (taskQueue_.empty()) {
      co_yield engine::NextFrame{};
      continue;
    }
    engine::Steps change = taskQueue_.front();
    taskQueue_.pop_front();
    co_yield change;
    // The next change starts no earlier than the frame after this one ended.
    co_yield engine::NextFrame{};
  }
}

engine::Steps InGameProgressBasePresenter::OnProgressChangedEnumerator(Progress progress, Progress prevProgress) {
  // A missing entry on either side drops the whole change: no hand-over, no main sequence. The
  // model's value stays changed, so leaving an unregistered state is logged as well.
  for (Progress p : {progress, prevProgress})
    if (!model_.BehaviourDictionary.count(p)) {
      engine::Debug::LogError(ProgressName(p) + "はBehaviourDictionaryに登録がない", this);
      co_return;
    }
  if (currentProgressTask_) {
    engine::Coroutine running = currentProgressTask_;
    engine::WaitWhile busy{[running] { return running.IsRunning(); }};
    // This wait is what holds a change back while the previous main sequence still runs.
    co_yield busy;
    currentProgressTask_ = {};
  }
  engine::Steps handOver = model_.BehaviourDictionary[prevProgress]->OnChangeNextBehaviourEnumerator(progress);
  co_yield handOver;
  auto behaviour = model_.BehaviourDictionary[progress];
  engine::Steps main = behaviour->BehaviourEnumerator([this, progress] {
    if (OnBehaviourEnumeratorEndListener) OnBehaviourEnumeratorEndListener(progress);
  });
  // Started but not yielded, so the runner is free again while the behaviour plays; the next
  // change waits for this task above.
  currentProgressTask_ = StartCoroutine(main);
  // The director gets a bare pointer; the dictionary's shared_ptr owns the behaviour.
  if (seams_.Director) seams_.Director->SetInGameBehaviour(behaviour.get());
}

engine::Steps InGameProgressBasePresenter::AllUiEnumerator(bool show) {
  // The whole HUD shows and hides at once (each part's fade over 0 s), all parts together.
  auto sequence = std::make_shared<Zel::Common::CoroutineSequence>(this);
  if (seams_.Hud)
    for (const std::string& name : AllHudFadeNames(show)) sequence->Insert(0, seams_.Hud->PlayEnumerator(name));
  if (HasStampPanel && seams_.StampPresenter)
    sequence->Insert(0, show ? seams_.StampPresenter->ShowEnumerator(0) : seams_.StampPresenter->HideEnumerator(0));
  engine::Steps run = sequence->Run();
  co_yield run;
}

}  // namespace Ludra
