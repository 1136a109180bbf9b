#pragma once
// The run-wide store of the last draw, between the draw button, the performance and the result
// screen, and whether the result screen has queued its follow-up popups for this draw (so a
// return from a detail screen does not show them again). The tutorial's draw steps and the shop's
// exchange ticket enter the same performance through it. One store per run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/tutorial.records.h"
#include "client/screens/screen_name.h"
#include "client/screens/common/gacha/gacha_models.h"

namespace Ludra {

class GachaResultModel {
 public:
  // Where a performance-only replay goes when it ends, and what runs once that screen is shown.
  struct PerformanceOnlyParam {
    ScreenName NextScreen = ScreenName::None;
    std::function<void()> NextScreenAction;
  };

  // The run's one store.
  static GachaResultModel& Instance();

  std::shared_ptr<const Ludra::GachaInfoModel> GachaInfoModel;
  std::shared_ptr<const Ludra::GachaButtonInfoModel> GachaButtonInfoModel;
  std::optional<Ludra::ResponseGachaSummon> ResponseGachaSummon;
  bool IsOpenGachaResultPopup = false;
  std::optional<Ludra::ResponseTutorialSummon> ResponseTutorialSummon;
  std::optional<Ludra::ResponseTutorialTryRetryGacha> ResponseTutorialTryRetryGacha;
  // A replay of one obtained item, not a draw: no result screen follows.
  bool IsPerformanceOnly = false;
  PerformanceOnlyParam GachaPerformanceOnlyParam;

  // A draw (also the tutorial's retry draw).
  void Save(std::shared_ptr<const Ludra::GachaInfoModel> gacha, std::shared_ptr<const Ludra::GachaButtonInfoModel> button,
            Ludra::ResponseGachaSummon response);
  // The retry draw's own answer, stored right after `Save`.
  void TutorialTryRetryGacha(Ludra::ResponseTutorialTryRetryGacha response) {
    ResponseTutorialTryRetryGacha = std::move(response);
  }
  void TutorialSummonSave(Ludra::ResponseTutorialSummon response);
  // The exchange ticket's replay of the exchanged item.
  void GachaPerformenceOnlyDataSave(Ludra::ResponseGachaSummon response);
  void OnlyPerformanceSave() { IsPerformanceOnly = true; }
  void SetIsOpenGachaResultPopup(bool v) { IsOpenGachaResultPopup = v; }
  // Empties the draw; the tutorial answers, the replay flag and its parameter stay.
  void Clear();
};

// A drawn item as a plain record; the gacha screens neither fill nor read it.
class GachaResultItemData {
 public:
  GachaResultItemData(int32_t itemType, int32_t itemId, int32_t count, int32_t isNew, int32_t upOverdriveLevel, int32_t crystalId)
      : itemType_(itemType), itemId_(itemId), count_(count), isNew_(isNew), upOverdriveLevel_(upOverdriveLevel),
        crystalId_(crystalId) {}
  int32_t ItemType() const { return itemType_; }
  void SetItemType(int32_t v) { itemType_ = v; }
  int32_t ItemId() const { return itemId_; }
  void SetItemId(int32_t v) { itemId_ = v; }
  int32_t Count() const { return count_; }
  void SetCount(int32_t v) { count_ = v; }
  int32_t IsNew() const { return isNew_; }
  void SetIsNew(int32_t v) { isNew_ = v; }
  int32_t UpOverdriveLevel() const { return upOverdriveLevel_; }
  void SetUpOverdriveLevel(int32_t v) { upOverdriveLevel_ = v; }
  int32_t UnitLimitBreakCrystalId() const { return crystalId_; }
  void SetUnitLimitBreakCrystalId(int32_t v) { crystalId_ = v; }

 private:
  int32_t itemType_, itemId_, count_, isNew_, upOverdriveLevel_, crystalId_;
};

}  // namespace Ludra
