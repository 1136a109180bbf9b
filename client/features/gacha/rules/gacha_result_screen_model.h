#pragma once
// The result screen's model: a snapshot of the draw store taken when the screen is built, by the
// tutorial's state (no tutorial: the draw's answer and its gacha; the retry-draw step: the retry
// answer and the gacha; any other tutorial step: the tutorial draw's answer, no gacha). Only the
// answer of that mode exists; the other two stay empty. The popup flag lives in the store, so it
// outlives the screen.
#include <cstdint>
#include <memory>
#include <optional>

#include "client/screens/screen_presenter_base.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "engine/rx/rx.h"

namespace Ludra {

class GachaResultScreenModel : public ScreenModelBase {
 public:
  explicit GachaResultScreenModel(GachaResultModel& store = GachaResultModel::Instance());

  // Empty (false) unless the mode holds it.
  engine::rx::ReadOnlyReactiveProperty<Ludra::ResponseGachaSummon> ResponseGachaSummon() const;
  engine::rx::ReadOnlyReactiveProperty<Ludra::ResponseTutorialSummon> ResponseTutorialSummon() const;
  engine::rx::ReadOnlyReactiveProperty<Ludra::ResponseTutorialTryRetryGacha> ResponseTutorialRetrySummon() const;
  // Notifies even with the same answer; creates the property when the mode had none.
  void SetResponseGachaSummon(const Ludra::ResponseGachaSummon& response);

  const std::shared_ptr<const Ludra::GachaInfoModel>& GachaInfoModel() const { return gacha_; }
  void SetGachaInfoModel(std::shared_ptr<const Ludra::GachaInfoModel> model) { gacha_ = std::move(model); }

  bool IsOpenGachaResultPopup() const { return store_->IsOpenGachaResultPopup; }
  void SetIsOpenGachaResultPopup(bool v) { store_->SetIsOpenGachaResultPopup(v); }

  engine::rx::ReadOnlyReactiveProperty<int32_t> Stone() const { return stone_.AsReadOnly(); }
  void SetStone(int32_t v) { stone_.SetValue(v); }

 private:
  GachaResultModel* store_;
  std::optional<engine::rx::ReactiveProperty<Ludra::ResponseGachaSummon>> summon_;
  std::optional<engine::rx::ReactiveProperty<Ludra::ResponseTutorialSummon>> tutorial_;
  std::optional<engine::rx::ReactiveProperty<Ludra::ResponseTutorialTryRetryGacha>> retry_;
  std::shared_ptr<const Ludra::GachaInfoModel> gacha_;
  engine::rx::ReactiveProperty<int32_t> stone_{0};
};

}  // namespace Ludra
