#pragma once
// The models of the draw-button and gacha-kind presenters. Each presenter creates its model when
// it initialises; whoever creates the presenter then fills it, the button info last, since
// setting it makes the button draw itself (so the retry flag and the gacha are already in place).
#include <memory>
#include <optional>
#include <vector>

#include "client/screens/common/gacha/gacha_models.h"
#include "engine/rx/rx.h"

namespace Ludra {

class GachaButtonModel {
 public:
  virtual ~GachaButtonModel() = default;

  // Starts without a value; every set notifies, even with the same value.
  engine::rx::ReadOnlyReactiveProperty<std::shared_ptr<const Ludra::GachaButtonInfoModel>> GachaButtonInfoModel() const {
    return buttonInfo_.AsReadOnly();
  }
  void SetGachaButtonInfoModel(std::shared_ptr<const Ludra::GachaButtonInfoModel> model) {
    buttonInfo_.SetValueAndForceNotify(model);
  }

  // The gacha the button belongs to.
  std::shared_ptr<const Ludra::GachaInfoModel> GachaInfoModel;
  void SetGachaInfoModel(std::shared_ptr<const Ludra::GachaInfoModel> model) { GachaInfoModel = std::move(model); }

  // A stone button on the result screen for the tutorial's retry draw.
  bool IsRetry() const { return isRetry_; }
  void SetIsRetry(bool v) { isRetry_ = v; }

  // A discount gacha whose button has discounts left.
  bool IsDiscount() const;

 private:
  engine::rx::ReactiveProperty<std::shared_ptr<const Ludra::GachaButtonInfoModel>> buttonInfo_;
  bool isRetry_ = false;
};

class StoneGachaButtonModel : public GachaButtonModel {};
class TicketGachaButtonModel : public GachaButtonModel {};
class FriendGachaButtonModel : public GachaButtonModel {};
class FreeGachaButtonModel : public GachaButtonModel {};
class EventTicketGachaButtonModel : public GachaButtonModel {};

class GachaPresenterModel {
 public:
  virtual ~GachaPresenterModel() = default;

  // Starts without a value; every set notifies, even with the same value.
  engine::rx::ReadOnlyReactiveProperty<std::shared_ptr<const Ludra::GachaInfoModel>> GachaInfoModel() const {
    return gacha_.AsReadOnly();
  }
  void SetGachcaInfoModel(std::shared_ptr<const Ludra::GachaInfoModel> model) { gacha_.SetValueAndForceNotify(model); }

  // Built by the kind presenter; absent until then.
  std::optional<std::vector<GachaAppealUnitInfoModel>> GachaAppealUnitInfoModelList;

 private:
  engine::rx::ReactiveProperty<std::shared_ptr<const Ludra::GachaInfoModel>> gacha_;
};

class PeriodLimitGachaPresenterModel : public GachaPresenterModel {};
class StoryGachaPresenterModel : public GachaPresenterModel {};
class TicketGachaPresenterModel : public GachaPresenterModel {};
class FriendGachaPresenterModel : public GachaPresenterModel {};
class BeginnerGachaPresenterModel : public GachaPresenterModel {};
class EventTicketGachaPresenterModel : public GachaPresenterModel {};
class ComebackGachaPresenterModel : public GachaPresenterModel {};
class DiscountWithSpecifiedRareGachaPresenterModel : public GachaPresenterModel {};
class RetryGachaPresenterModel : public GachaPresenterModel {};

}  // namespace Ludra
