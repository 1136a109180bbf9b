#pragma once
// What the result of a received investigation shows: the rewards, each party member with its
// values before and after (level and experience, closeness), and the gauge fills from the before
// to the after values, one full fill for each level passed.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/investigation.records.h"

namespace Ludra {

struct InvestigationResultRewardCellData {
  explicit InvestigationResultRewardCellData(::Ludra::RewardInfoModel reward) : RewardInfoModel(std::move(reward)) {}
  ::Ludra::RewardInfoModel RewardInfoModel;
};

// One party member as its status panel shows it.
struct InvestigationResultMember {
  UnitInfo Before, After;
  std::optional<CharacterInfo> BeforeRecord, AfterRecord;
};

// One step of a gauge's fill: from `start` to `end` at `level`, ending in a level up or not.
struct InvestigationGaugeStep {
  int32_t level = 0;
  float start = 0, end = 0;
  bool levelUp = false;
  bool operator==(const InvestigationGaugeStep&) const = default;
};

class InvestigationResultModel {
 public:
  explicit InvestigationResultModel(ResponseInvestigationReceive response) : response_(std::move(response)) {}
  std::vector<InvestigationResultRewardCellData> GetRewardCellDataList() const;
  // One unit model per entry of the answer's unit lists, and its character lists unchanged; each
  // call builds them anew.
  std::vector<UnitModel> GetBeforeUnitInfoModelList() const;
  std::vector<UnitModel> GetAfterUnitInfoModelList() const;
  std::vector<CharacterInfo> GetBeforeCharacterInfoList() const;
  std::vector<CharacterInfo> GetAfterCharacterInfoList() const;
  // The members in party order, as many as both unit lists hold; each record is the first of
  // its list with the unit's character (none when the list has none, or the unit no master row).
  std::vector<InvestigationResultMember> Members(const std::function<int32_t(int32_t unitId)>& characterOf) const;

 private:
  ResponseInvestigationReceive response_;
};

struct InvestigationResultRules {
  // The gauge value at `level` with `value` of the level's `need` (no need: a full gauge).
  static float SliderValue(int64_t value, int64_t need);
  // The fill from (beforeLevel, beforeValue) to (afterLevel, afterValue): a full fill and a level up
  // for each level passed, then the fill to the after value. `need(level)` is the level's span;
  // with `stopsAtTop`, a level without a next level's row adds no step (the closeness maximum).
  static std::vector<InvestigationGaugeStep> FillSteps(int32_t beforeLevel, int64_t beforeValue, int32_t afterLevel,
                                                       int64_t afterValue, const std::function<int64_t(int32_t)>& need,
                                                       const std::function<bool(int32_t)>& hasLevel = nullptr);
  // What a member gained: the rest of each level passed plus the after value (the difference
  // without a level change).
  static int64_t Gained(int32_t beforeLevel, int64_t beforeValue, int32_t afterLevel, int64_t afterValue,
                        const std::function<int64_t(int32_t)>& need);
};

}  // namespace Ludra
