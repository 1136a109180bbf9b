/*
 * Holds the result screen's view of the last draw, taken from the store when the model is created.
 * The constructor fills one of three properties according to the tutorial state, and the getters
 * give read-only views of them. A later change of the tutorial state doesn't switch the choice.
 */
#include "client/features/gacha/rules/gacha_result_screen_model.h"

#include "client/data/user/data_manager.h"

namespace Ludra {

namespace {
// An absent property gives a default-constructed view, which callers can test as false before
// reading it.
template <class T>
engine::rx::ReadOnlyReactiveProperty<T> GachaResultScreenView(const std::optional<engine::rx::ReactiveProperty<T>>& p) {
  return p ? p->AsReadOnly() : engine::rx::ReadOnlyReactiveProperty<T>();
}
}  // namespace

// Keeps a pointer to the store, so the store must outlive the model. A response that was never
// saved is replaced by an empty one, so the property for the current mode exists either way.
GachaResultScreenModel::GachaResultScreenModel(GachaResultModel& store) : store_(&store) {
  if (!TutorialStateHelper::IsTutorialPlaying()) {
    summon_.emplace(store.ResponseGachaSummon.value_or(Ludra::ResponseGachaSummon{}));
    gacha_ = store.GachaInfoModel;
  } else if (TutorialStateHelper::IsTutorialPlayingAndRetryGachaStep()) {
    retry_.emplace(store.ResponseTutorialTryRetryGacha.value_or(Ludra::ResponseTutorialTryRetryGacha{}));
    gacha_ = store.GachaInfoModel;
  } else {
    // The gacha stays unset in this branch.
    tutorial_.emplace(store.ResponseTutorialSummon.value_or(Ludra::ResponseTutorialSummon{}));
  }
}

engine::rx::ReadOnlyReactiveProperty<Ludra::ResponseGachaSummon> GachaResultScreenModel::ResponseGachaSummon() const {
  return GachaResultScreenView(summon_);
}
engine::rx::ReadOnlyReactiveProperty<Ludra::ResponseTutorialSummon> GachaResultScreenModel::ResponseTutorialSummon() const {
  return GachaResultScreenView(tutorial_);
}
engine::rx::ReadOnlyReactiveProperty<Ludra::ResponseTutorialTryRetryGacha> GachaResultScreenModel::ResponseTutorialRetrySummon()
    const {
  return GachaResultScreenView(retry_);
}

void GachaResultScreenModel::SetResponseGachaSummon(const Ludra::ResponseGachaSummon& response) {
  // In the tutorial modes the property doesn't exist yet, so the first set creates it and has no
  // subscribers to notify. Later sets notify even when the response is unchanged.
  if (!summon_)
    summon_.emplace(response);
  else
    summon_->SetValueAndForceNotify(response);
}

}  // namespace Ludra
