#pragma once
// The gacha enumerations and the read-only models over the server's gacha records: one gacha, one
// draw button, one pick-up and one drawn item. Every value that decides what the player sees (end
// time, last day, ticket expiry, discount, free draws) is derived here, so screens only show it.
// They sit below the features because the draw store, the shared icons and the exchange ticket of
// the shop use them as well as the gacha screens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/server_time_utility.h"
#include "client/net/messages/gacha_shop.records.h"

namespace Ludra {

class GachaTypes {
 public:
  // The kind of a gacha (`GachaInfo::Type`).
  enum class ViewType : int32_t {
    None = -1,
    PeriodLimitGacha = 1,
    StoryGacha = 2,
    TicketGacha = 3,
    FriendGacha = 4,
    BeginnerGacha = 5,
    EventTicketGacha = 6,
    ComebackGacha = 7,
    DiscountWithSpecifiedRareGacha = 8,
    RetryGacha = 9,
  };
  // The rule of a draw button (`GachaButtonInfo::Option`); what Step / StepMax count depends on it.
  enum class Option : int32_t {
    Constancy = 0,
    Daily = 1,
    Stepup = 2,
    TimesLimit = 3,
    FreeDailyLimit = 10,
    FreePeriodLimit = 11,
  };
  // What one press consumes (`GachaButtonInfo::ConsumeType`). `FreeStone` is a cost in free and
  // paid stones together, `PaidStone` one in paid stones only.
  enum class ConsumeItemType : int32_t {
    FreeStone = 1,
    PaidStone = 2,
    CopperTicket = 10,
    SilverTicket = 11,
    GoldTicket = 12,
    FriendPoint = 20,
    EventTicket = 21,
  };
  // What a gacha gives (`GachaInfo::TypeValue`).
  enum class RewardType : int32_t { Unit = 1, Relic = 2, UnitAndRelic = 3 };
};

// One gacha of the server's list. Holds the record shared and never changes it.
class GachaInfoModel {
 public:
  // The end-time sentence (one placeholder) and the date pattern of gacha end dates.
  static constexpr const char* EndTimeTextKey = "Gacha_EndTimeText";
  static constexpr const char* EndDatePatternKey = "Gacha_EndDatePattern";
  // The item type of a character among the pick-ups.
  static constexpr int32_t PickupUnitItemType = 2;

  explicit GachaInfoModel(GachaInfo info) : GachaInfoModel(std::make_shared<const GachaInfo>(std::move(info))) {}
  explicit GachaInfoModel(std::shared_ptr<const GachaInfo> info) : info_(std::move(info)) {}

  const GachaInfo& Info() const { return *info_; }
  int32_t SeriesId() const { return info_->SeriesId; }
  GachaTypes::ViewType Type() const { return static_cast<GachaTypes::ViewType>(info_->Type); }
  GachaTypes::RewardType RewardType() const { return static_cast<GachaTypes::RewardType>(info_->TypeValue); }
  // Every appeal entry; empty when the record carries none.
  const std::vector<GachaAppealInfo>& PickupInfoList() const;
  // The character entries of the appeal list in list order; built on the first read and kept.
  const std::vector<GachaAppealInfo>& PickupUnitInfoList() const;
  const std::vector<GachaButtonInfo>& ButtonInfoList() const;
  int32_t StartTime() const { return info_->StartTime; }
  int32_t EndTime() const { return info_->EndTime; }
  bool HasEndTime() const { return info_->EndTime > 0; }
  // Server-local date-time of the end; none without an end time.
  std::optional<DateTime> EndTimeDateTime() const;
  std::string EndTimeText() const;
  std::string SeriesText() const { return info_->SeriesText.value_or(""); }
  int32_t FixedCount() const { return info_->FixedCount; }
  int32_t FixedNumber() const { return info_->FixedNumber; }
  // Within the last 86,400 seconds before the end (both ends included) and on the end's date.
  bool IsLastDay() const;
  // Of an event-ticket gacha only: the first button id that is neither 0 nor -1.
  std::optional<int32_t> ConsumeEventTicketId() const;
  bool IsOnlyOneButton() const { return ButtonInfoList().size() == 1; }
  bool HasStoneConsume() const;
  bool IsNewGacha() const { return info_->NewGachaFlg == 1; }
  // The gacha has character pick-ups to rotate through.
  bool IsPickupUpdate() const { return !PickupUnitInfoList().empty(); }

 private:
  std::shared_ptr<const GachaInfo> info_;
  mutable std::optional<std::vector<GachaAppealInfo>> pickupUnits_;
};

// One draw button of a gacha, with the series id of the gacha that lists it.
class GachaButtonInfoModel {
 public:
  static constexpr int32_t LimitTimeTypeDate = 2;

  GachaButtonInfoModel(GachaButtonInfo info, int32_t seriesId)
      : GachaButtonInfoModel(std::make_shared<const GachaButtonInfo>(std::move(info)), seriesId) {}
  GachaButtonInfoModel(std::shared_ptr<const GachaButtonInfo> info, int32_t seriesId)
      : SeriesId(seriesId), info_(std::move(info)) {}

  // Read by the link popup through the notices of the confirmations.
  int32_t SeriesId = 0;

  const GachaButtonInfo& Info() const { return *info_; }
  int32_t GachaId() const { return info_->GachaId; }
  std::string AppealText() const { return info_->AppealText.value_or(""); }
  GachaTypes::ConsumeItemType ConsumeItemType() const { return static_cast<GachaTypes::ConsumeItemType>(info_->ConsumeType); }
  // The player's ticket id of a ticket button (1 bronze, 2 silver, 3 gold); any other button logs
  // an error and gives 1.
  int32_t ConsumeTicketId() const;
  int32_t ConsumeItemValue() const { return info_->ConsumeValue; }
  GachaTypes::Option GachaOption() const { return static_cast<GachaTypes::Option>(info_->Option); }
  int32_t OneTapGachaTimes() const { return info_->OneTapSummonTimes; }
  int32_t Step() const { return info_->Step; }
  int32_t StepMax() const { return info_->StepMax; }
  bool IsEndDailyGacha() const { return info_->TodaySummon == 1; }
  int32_t ConsumeId() const { return info_->ConsumeId; }
  bool IsDiscount() const { return info_->DiscountNumber > 0; }
  // An event-ticket button whose ticket is limited to a date that has come. A date that is
  // neither a date nor a number never expires (logged).
  bool IsTicketLimitedTimeExpired() const;

 private:
  std::shared_ptr<const GachaButtonInfo> info_;
};

// One pick-up entry of a gacha.
class GachaAppealUnitInfoModel {
 public:
  explicit GachaAppealUnitInfoModel(GachaAppealInfo info) : info_(std::move(info)) {}
  int32_t ItemId() const { return info_.ItemId; }
  int32_t UnitId() const { return info_.ItemId; }
  int32_t ItemType() const { return info_.ItemType; }
  // The master unit's variation; 0 when the unit has no master row.
  int32_t VariationId() const;
  int32_t SecondTime() const { return info_.SecondTime; }
  int32_t MotionId() const { return info_.MotionId; }
  bool UnitStoryFlg() const { return info_.UnitStoryFlg == 1; }
  bool IsNewAppeal() const { return info_.IsNewAppeal(); }
  bool IsRevivalAppeal() const { return info_.IsRevivalAppeal(); }

 private:
  GachaAppealInfo info_;
};

// One drawn item.
class GachaItemInfoModel {
 public:
  explicit GachaItemInfoModel(GachaItemInfo info) : info_(std::move(info)) {}
  const GachaItemInfo& Info() const { return info_; }
  int32_t ItemType() const { return info_.ItemType; }
  int32_t ItemId() const { return info_.ItemId; }
  int32_t Count() const { return info_.Count; }
  int32_t UnitLimitBreakCrystalId() const { return info_.UnitLimitBreakCrystalId; }
  int32_t TotalBeforeOverDriveLevel() const { return info_.TotalBeforeOverDriveLevel; }
  int32_t TotalUpOverDriveLevel() const { return info_.TotalUpOverDriveLevel; }
  int32_t TotalBeforeLuck() const { return info_.TotalBeforeLuck; }
  int32_t TotalUpLuck() const { return info_.TotalUpLuck; }
  bool IsNew() const { return info_.IsNew == 1; }
  bool IsOverDriveLevelUp() const { return info_.TotalBeforeOverDriveLevel < info_.TotalUpOverDriveLevel; }
  bool IsSpecial() const { return info_.IsSpecialFrame > 0; }

 private:
  GachaItemInfo info_;
};

}  // namespace Ludra
