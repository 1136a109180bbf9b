/*
 * Holds the shop's arithmetic: VIP classes, purchase and exchange limits, step deadlines, mixer
 * points, daily cell marks and the paging of the stone history. Most of it is plain functions that
 * work on the values passed in, the current time included. Two types keep state between calls: the
 * mixer footer derives step, rest and money from its total after each change, and the paging
 * remembers the page it has asked for until the answer arrives.
 */
#include "client/features/shop/rules/shop_rules.h"

#include <algorithm>
#include <cmath>

namespace Ludra {

// Five ranks of three levels become one running number: rank 2, level 3 gives (2 - 1) * 3 + 3 = 6.
// A rank or level out of range gives 0, which is no class.
int32_t VipStatusHelper::GetVipClass(int32_t rank, int32_t level) {
  if (rank < 1 || rank > 5 || level < 1 || level > 3) return 0;
  return (rank - 1) * 3 + level;
}

// Undoes GetVipClass: class 6 gives 8 / 3 = 2 and class 7 gives 9 / 3 = 3. Class 0 and others out
// of range fall back to rank 1.
int32_t VipStatusHelper::GetVipRank(int32_t vipClass) {
  if (vipClass < 1 || vipClass > MaxClass) return 1;
  return (vipClass + 2) / 3;
}

// The place within the rank: class 6 gives 5 % 3 + 1 = 3, class 7 starts again at 1.
int32_t VipStatusHelper::GetVipLevel(int32_t vipClass) {
  if (vipClass < 1 || vipClass > MaxClass) return 1;
  return (vipClass - 1) % 3 + 1;
}

// The second of the limit itself still counts as running; without a limit nothing runs.
bool VipStatusHelper::IsRunning(std::optional<int32_t> limitTime, int32_t nowUnix) {
  return limitTime.has_value() && *limitTime >= nowUnix;
}

// Without a valid class the first one comes next, and the highest class is followed by itself.
int32_t VipStatusHelper::NextVipClass(int32_t currentClass) {
  if (currentClass < 1 || currentClass > MaxClass) return 1;
  return std::min(currentClass + 1, MaxClass);
}

bool ShopUtility::CheckLimitBuyAction(const ShopPackageInfo& package) {
  return package.LimitBuy != static_cast<int32_t>(ShopLimitedType::Non) && package.LimitBuyRemain == 0;
}

// Gives 0 for a package without a limit as well as for one that is used up; CheckLimitBuyAction
// tells the two apart.
int32_t ShopUtility::GetLimitBuyCount(const ShopPackageInfo& package) {
  return package.LimitBuyRemain != 0 && package.LimitBuy != static_cast<int32_t>(ShopLimitedType::Non) ? package.LimitBuyRemain
                                                                                                       : 0;
}

ExchangeCountLimits ComputeExchangeCountLimits(const ExchangeCountInput& in) {
  ExchangeCountLimits out;
  // A lineup row without a price would divide by zero; it allows no exchange at all.
  int64_t byMedals = in.needCount > 0 ? in.medalsHeld / in.needCount : 0;
  // Capped while still 64 bits wide, since a large medal count at a low price would not fit the
  // 32-bit result.
  out.exchangeMax = static_cast<int32_t>(std::min<int64_t>(byMedals, INT32_MAX));
  out.isLimitCount = in.limitCount != 0;
  if (out.isLimitCount) {
    // With a limit of 10 and 3 exchanged, 7 remain. More exchanges than the limit count as none
    // left, not as a negative number.
    int32_t remain = std::max(0, in.limitCount - in.exchangedCount);
    out.exchangeMax = std::min(out.exchangeMax, remain);
    out.exchangeLimitRemainMax = remain;
  }
  // A cap that is present holds even when it is 0; an absent one changes nothing.
  if (in.unitCap) {
    out.exchangeMax = std::min(out.exchangeMax, *in.unitCap);
    out.exchangeLimitRemainMax = std::min(out.exchangeLimitRemainMax, *in.unitCap);
  }
  // Comes after the limits, so it touches just those counts that are still at 10000 or more.
  if (out.exchangeMax >= 10000) out.exchangeMax = ShopLayoutPositions::ExchangeItemCountMax;
  return out;
}

bool IsExchangeSoldOut(const ExchangeCountLimits& limits, int32_t count) {
  return limits.isLimitCount && count >= limits.exchangeLimitRemainMax;
}

// The larger need counts, not the sum, because one copy serves both. Owned at overdrive 3 with
// luck 90 of 99 and 5 per copy: 2 levels and 9 / 5 = 1 copy give 2. A unit not owned yet takes one
// more copy to get it.
int32_t RemainExchangeableUnitCount(bool owned, int32_t overdriveLevel, int32_t luck, int32_t maxLuck, int32_t luckPerCopy) {
  int32_t overdriveLeft = std::max(0, 5 - overdriveLevel);
  int32_t luckLeft = luckPerCopy > 0 ? std::max(0, maxLuck - luck) / luckPerCopy : 0;
  int32_t useful = std::max(overdriveLeft, luckLeft);
  return owned ? useful : 1 + useful;
}

Zel::Common::DateTime GetStepTimeLimit(int32_t stepType, const Zel::Common::DateTime& now) {
  using Zel::Common::DateTime;
  using Zel::Common::DayOfWeek;
  // Starts at the next midnight, so the limit lies after `now` even on a changeover day: type 1 on
  // a Monday gives the Monday after. Type 2 gives the first of the next month, other types simply
  // tomorrow.
  DateTime day = now.Date().AddDays(1);
  if (stepType == 1) {
    while (day.GetDayOfWeek() != DayOfWeek::Monday) day = day.AddDays(1);
  } else if (stepType == 2) {
    while (day.Day() != 1) day = day.AddDays(1);
  }
  return day;
}

void MixerFooterData::SetCurrentPointMoney() {
  // With 250 points at 100 per step and 50 money per step: step 2, 50 points left over, 100 money.
  // A base of 0 gives step 0 instead of a division by zero.
  CurrentStep = BasePoint != 0 ? totalPoint / BasePoint : 0;
  CurrentPoint = totalPoint - CurrentStep * BasePoint;
  CurrentMoney = BaseMoney * CurrentStep;
  // An exact multiple shows a full step instead of an empty one: 200 points give step 2 with 100
  // points, so step times base plus rest is not the total here.
  if (BasePoint != 0 && totalPoint >= BasePoint && CurrentPoint == 0) CurrentPoint = BasePoint;
}

void MixerFooterData::AddTotalPoint(int32_t value) {
  // Looks at the total before the addition. Negative values pass in any case, so points can still
  // be taken back.
  if (value > 0 && totalPoint > MaxPoint) return;
  totalPoint += value;
  SetCurrentPointMoney();
}

void MixerFooterData::InitializedTotalPoint(int32_t points) {
  totalPoint = points;
  SetCurrentPointMoney();
}

void MixerFooterData::Initialize(int32_t id, int32_t point, int32_t basePoint, int32_t maxPoint, int32_t baseMoney,
                                 int32_t groupId, std::optional<int32_t> step, int32_t maxStep) {
  Id = id;
  GroupId = groupId;
  MaxPoint = maxPoint;
  BasePoint = basePoint;
  BaseMoney = baseMoney;
  CanStep = step;
  RollStepMax = maxStep;
  // Has to come last, because the recalculation reads BasePoint and BaseMoney.
  InitializedTotalPoint(point);
}

int32_t MixerFooterData::MaxStep() const { return CanStep ? std::min(RollStepMax, *CanStep) : RollStepMax; }

bool MixerFooterData::IsOverStep() const {
  if (!CanStep) return false;
  // The product is 64 bits wide so that it cannot overflow. With 3 steps allowed at 100 points,
  // 300 points already count as over, since no step is left.
  return int64_t{*CanStep} * BasePoint < totalPoint || *CanStep - CurrentStep < 1 || CurrentStep >= RollStepMax;
}

bool MixerFooterData::CheckOver(int32_t point) const {
  if (!CanStep) return false;
  if (IsOverPoint() || IsOverStep()) return true;
  if (BasePoint == 0) return false;
  // Asks whether `point` more would pass the allowed steps. With 3 steps at 100 and 250 points so
  // far, 149 more stay at step 3, while 150 more reach step 4 and are over.
  return (totalPoint + point) / BasePoint > *CanStep;
}

bool IsRareMixerMaterial(int32_t itemType, int32_t itemId) {
  switch (itemType) {
    case 10:  // unit upgrade material
    case 13:  // skill upgrade material
      return itemId == 3;
    case 11:  // unit limit-break material
      // The last digit decides: 14 is rare, 13 is not.
      return itemId % 10 > 3;
    case 12:  // unit limit-break crystal
      return itemId > 1;
    case 14:  // skill limit-break material
      return itemId % 10 == 3;
    default: return false;
  }
}

std::optional<float> MixerFlightRules::FlightTime(int32_t activeBefore) {
  if (activeBefore >= EffectMax) return std::nullopt;
  // Each effect already in flight adds a tenth of a second, so effects started together arrive one
  // after another: the first takes Duration + 0.1, the third Duration + 0.3.
  return Duration + 0.1f * static_cast<float>(activeBefore + 1);
}

int32_t ClampMixerCost(float value, float sliderMax) {
  // Capped first, then rounded down, then raised to 0: 12.7 on a slider up to 10 gives 10, and
  // -0.5 becomes -1 and then 0.
  float v = value > sliderMax ? sliderMax : value;
  int32_t cost = static_cast<int32_t>(std::floor(v));
  return std::max(cost, 0);
}

DailyCellMarks ComputeDailyCellMarks(bool eitherVip, bool vipOnly, int32_t price, int32_t vipPrice) {
  DailyCellMarks out;
  // A VIP price of 0 means that there is none, so VIP players pay the normal price then.
  out.vipDiscount = eitherVip && vipPrice != 0;
  out.price = out.vipDiscount ? vipPrice : price;
  out.vipOnlyMask = vipOnly && !eitherVip;
  out.buttonInteractable = vipOnly ? eitherVip : true;
  return out;
}

std::optional<int32_t> PaidStoneHistoryPaging::Press(int32_t delta) {
  // One request at a time: presses are ignored until OnAnswer clears the pending page.
  if (requested_) return std::nullopt;
  int32_t page = pageIndex_ + delta;
  // While the last page is unknown (below 1), just the lower bound holds. The shown page does not
  // move here but with the answer.
  if (page < 1 || (lastPage_ >= 1 && page > lastPage_)) return std::nullopt;
  requested_ = page;
  return page;
}

int32_t PaidStoneHistoryPaging::Open() {
  requested_ = pageIndex_;
  return pageIndex_;
}

void PaidStoneHistoryPaging::OnAnswer(int32_t page, int32_t lastPage) {
  // The server's page is the one shown; without one, the page that was asked for.
  int32_t asked = requested_.value_or(pageIndex_);
  requested_.reset();
  pageIndex_ = page >= 1 ? page : asked;
  lastPage_ = lastPage;
}

// Type 2 turns the sign, so 50 stones are listed as -50.
int32_t StoneHistoryAmount(int32_t inoutType, int32_t amount) { return inoutType == 2 ? -amount : amount; }

}  // namespace Ludra
