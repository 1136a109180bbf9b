#include "client/battle/sequence/in_game_result_presenter.h"

#include "client/core/log/debug_log.h"
#include "engine/hook.h"

namespace Ludra {
namespace {

engine::Steps NoResultPanels() { co_return; }

// The result screens of a program that installed none: each call is an error line naming it, and
// the panels end at once so the battle still closes.
class UninstalledResultPresenter : public IInGameResultPresenter {
 public:
  void Initialize(int32_t episodeId, int64_t) override {
    Zel::Common::DebugLog::LogError("InGameResultPresenter: nothing installed answers Initialize(" + std::to_string(episodeId) +
                                    ")");
  }
  InGameResultModel& Model() override { return model_; }
  engine::Steps BehaviourEnumerator(bool) override {
    Zel::Common::DebugLog::LogError("InGameResultPresenter: nothing installed answers BehaviourEnumerator");
    return NoResultPanels();
  }

 private:
  InGameResultModel model_;
};

engine::Hook<std::shared_ptr<IInGameResultPresenter>()>& ResultPresenterFactory() {
  static engine::Hook<std::shared_ptr<IInGameResultPresenter>()> factory;
  return factory;
}

}  // namespace

std::shared_ptr<IInGameResultPresenter> DefaultResultPresenter() {
  const auto& factory = ResultPresenterFactory();
  if (auto made = factory ? factory() : nullptr) return made;
  return std::make_shared<UninstalledResultPresenter>();
}
engine::Hook<std::shared_ptr<IInGameResultPresenter>()>& DefaultResultPresenterFactory() { return ResultPresenterFactory(); }

}  // namespace Ludra
