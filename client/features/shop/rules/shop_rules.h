#pragma once
// The shops' rules as pure functions over value snapshots: no scene, no player data, no clock of
// their own (the caller hands in the server time). The screens and popups of the shop read their
// numbers from here, so each rule is written once and tested without a scene.
#include <cstdint>
#include <optional>
#include <string>

#include "client/core/native/date_time.h"
#include "client/net/messages/gacha_shop.records.h"

namespace Ludra {

// The fixed numbers shared by the shop screens.
struct ShopLayoutPositions {
  struct Vector2 {
    float x = 0, y = 0;
  };
  static constexpr Vector2 ExchangeScreenCubismCharacterPosition{-413, -30};
  static constexpr Vector2 CubismCharacterPosition{-450, -10};
  struct Top {
    static constexpr Vector2 BalloonSize{0, 0};
  };
  static constexpr int32_t ShopInVoiceSuffix = 1;
  // Voice numbers drawn at random, the maximum excluded.
  static constexpr int32_t ShopItemClickVoiceSuffixRangeMin = 2;
  static constexpr int32_t ShopItemClickVoiceSuffixRangeMax = 5;
  static constexpr int32_t ShopItemPurchaseVoiceSuffixRangeMin = 5;
  static constexpr int32_t ShopItemPurchaseVoiceSuffixRangeMax = 8;
  static constexpr int32_t ExchangeItemCountMax = 9999;
  // The unit of `stamina_max_rate` of the VIP rank rows.
  static constexpr float VipRankStaminaRate = 0.0001f;
};

// The VIP class, rank and level arithmetic: class = (rank - 1) * 3 + level for ranks 1..5 and
// levels 1..3; the trial class 200 and the class 0 count as rank 1, level 1.
struct VipStatusHelper {
  static constexpr int32_t TrialClass = 200;
  static constexpr int32_t MaxClass = 15;
  static int32_t GetVipClass(int32_t rank, int32_t level);
  static int32_t GetVipRank(int32_t vipClass);
  static int32_t GetVipLevel(int32_t vipClass);
  // A membership runs up to and including its limit second; none (no record) is not running.
  static bool IsRunning(std::optional<int32_t> limitTime, int32_t nowUnix);
  // The class a VIP package gives: one above the current class, at most 15 (a trial or none
  // starts at 1).
  static int32_t NextVipClass(int32_t currentClass);
};

// A shop package's purchase limit (its `LimitBuy`).
enum class ShopLimitedType : int32_t { Non = 0, FirstLimited = 1, Limited = 2 };

// Purchase limits of shop packages.
struct ShopUtility {
  // A limited package with no purchase left.
  static bool CheckLimitBuyAction(const ShopPackageInfo& package);
  // The purchases left of a limited package; 0 for an unlimited one.
  static int32_t GetLimitBuyCount(const ShopPackageInfo& package);
};

// What the exchange count popup allows for one lineup entry.
struct ExchangeCountLimits {
  int32_t exchangeMax = 0;             // the highest count the plus button reaches
  int32_t exchangeLimitRemainMax = 0;  // exchanges left under the limit; 0 without a limit
  bool isLimitCount = false;
};

struct ExchangeCountInput {
  int64_t medalsHeld = 0;
  int32_t needCount = 1;           // medals per exchange
  int32_t limitCount = 0;          // 0: unlimited
  int32_t exchangedCount = 0;      // already exchanged under the limit
  std::optional<int32_t> unitCap;  // a unit reward's remaining exchangeable count
};

ExchangeCountLimits ComputeExchangeCountLimits(const ExchangeCountInput& in);
// Whether deciding `count` exhausts a limited entry.
bool IsExchangeSoldOut(const ExchangeCountLimits& limits, int32_t count);
// How many copies of a unit can still be useful: the larger of its remaining overdrive levels
// (5 minus its level) and its remaining luck steps; a unit not owned counts its first copy too.
int32_t RemainExchangeableUnitCount(bool owned, int32_t overdriveLevel, int32_t luck, int32_t maxLuck, int32_t luckPerCopy);

// The renewal time of a mixer's steps: the midnight (server time) after today, moved on to the
// next Monday for weekly steps (1) or the next 1st for monthly ones (2).
Zel::Common::DateTime GetStepTimeLimit(int32_t stepType, const Zel::Common::DateTime& now);

// The mixer footer's arithmetic over points, steps and gold (integer division, 0 steps while the
// points per step are 0). Mixing: the stored points plus the chosen pieces; selling: the gold.
struct MixerFooterData {
  int32_t totalPoint = 0;
  int32_t RollStepMax = 0;
  int32_t Id = 0;
  int32_t GroupId = 0;
  int32_t BasePoint = 0;
  int32_t BaseMoney = 0;
  std::optional<int32_t> CanStep;  // steps left in the cycle; none in the sale list
  int32_t MaxPoint = 0;
  int32_t CurrentMoney = 0;
  int32_t CurrentPoint = 0;  // the gauge: points of the unfinished step (full at an exact multiple)
  int32_t CurrentStep = 0;   // full steps, that is draws

  int32_t TotalPoint() const { return totalPoint; }
  // Adds the value; an increase is ignored while the points are already above the maximum.
  void AddTotalPoint(int32_t value);
  void InitializedTotalPoint(int32_t points);
  void Initialize(int32_t id, int32_t point, int32_t basePoint, int32_t maxPoint, int32_t baseMoney, int32_t groupId,
                  std::optional<int32_t> step, int32_t maxStep);
  int32_t MaxStep() const;
  bool IsOverMoney(int32_t moneyHeld) const { return moneyHeld < CurrentMoney; }
  bool IsOverPoint() const { return totalPoint > MaxPoint; }
  bool IsOverStep() const;
  // Whether one more piece of `point` points may not be added: pieces fit while their points
  // stay within the steps left; the last may go beyond the last full step.
  bool CheckOver(int32_t point) const;
  // Recounts the steps, the gauge and the gold from the total points.
  void SetCurrentPointMoney();
};

// Mixer materials that ask a second question before they are mixed or sold.
bool IsRareMixerMaterial(int32_t itemType, int32_t itemId);

// The mixer's flying lights: at most six at once, the n-th taking 0.3 + 0.1 n seconds.
struct MixerFlightRules {
  static constexpr float Duration = 0.3f;
  static constexpr int32_t EffectMax = 6;
  // The flight time of a light added while `activeBefore` fly; none when the pool is full.
  static std::optional<float> FlightTime(int32_t activeBefore);
};

// The material popup's cost: the slider value floored into 0..maximum.
int32_t ClampMixerCost(float value, float sliderMax);

// Exp boosts bought with stones (free and paid together) under a daily limit.
struct ExpBoostRules {
  static int32_t Purchasable(int32_t limitBuy, int32_t buyCount) { return limitBuy - buyCount; }
  enum class BuyStep : int32_t { StoneShortage = 0, Confirm = 1 };
  // A shortage opens the stone purchase confirmation (its shortage type `TotalStone`).
  static BuyStep Buy(int32_t freeStones, int32_t paidStones, int32_t price) {
    return int64_t{freeStones} + paidStones < price ? BuyStep::StoneShortage : BuyStep::Confirm;
  }
  // The duration text used: the VIP one for a VIP or a trial member.
  static const std::string& Duration(bool eitherVip, const std::string& normal, const std::string& vip) {
    return eitherVip ? vip : normal;
  }
  // The local x of the first boost icon: up to three icons are centred where three fill the row.
  static float FirstIconX(float templateX, int32_t iconCount, float iconWidth, float iconSpacing) {
    return templateX + static_cast<float>(3 - iconCount) * (iconWidth + iconSpacing) * 0.5f;
  }
};

// What a daily shop cell shows for one merchant entry.
struct DailyCellMarks {
  int32_t price = 0;
  bool vipDiscount = false;  // the VIP price applies
  bool vipOnlyMask = false;  // greyed out: VIP only and the player is neither VIP nor on a trial
  bool buttonInteractable = true;
};
DailyCellMarks ComputeDailyCellMarks(bool eitherVip, bool vipOnly, int32_t price, int32_t vipPrice);

// The paid stone history's pager: a page is requested, taken only when its answer arrives, and
// presses are ignored while a request runs (a press during a request would otherwise move the
// page index away from the page shown).
class PaidStoneHistoryPaging {
 public:
  int32_t PageIndex() const { return pageIndex_; }
  int32_t LastPage() const { return lastPage_; }
  bool IsRequesting() const { return requested_.has_value(); }
  // The page to request for a press of -1 (left) or +1 (right); none while one runs or when
  // the page would leave 1..LastPage.
  std::optional<int32_t> Press(int32_t delta);
  // The first request at opening: page 1.
  int32_t Open();
  // The answer of the running request: its page becomes the current one.
  void OnAnswer(int32_t page, int32_t lastPage);
  // A request that failed: the page stays.
  void OnFailure() { requested_.reset(); }
  bool LeftVisible() const { return pageIndex_ > 1; }
  bool RightVisible() const { return pageIndex_ < lastPage_; }

 private:
  int32_t pageIndex_ = 1;
  int32_t lastPage_ = -1;
  std::optional<int32_t> requested_;
};

// A stone movement as the history row shows it: consumptions (in-out type 2) negated.
int32_t StoneHistoryAmount(int32_t inoutType, int32_t amount);

}  // namespace Ludra
