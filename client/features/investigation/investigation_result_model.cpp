/*
 * Turns the answer to a received investigation into the data its result popup draws. The model
 * part copies the answer's optional lists, reading an absent list as empty, and Members joins
 * units and character records into one entry for each party member. The rules part is plain
 * arithmetic on levels and values: FillSteps cuts a gain into one gauge fill per level and uses
 * SliderValue for the partly filled ends, while Gained gives the same gain as one number. Nothing
 * here changes the stored answer.
 */
#include "client/features/investigation/investigation_result_model.h"

#include <algorithm>

#include "client/core/log/debug_log.h"

namespace Ludra {

std::vector<InvestigationResultRewardCellData> InvestigationResultModel::GetRewardCellDataList() const {
  std::vector<InvestigationResultRewardCellData> out;
  // The list from value_or is a temporary, which the range-for keeps alive for the whole loop.
  for (const RewardInfo& r : response_.RewardList.value_or(std::vector<RewardInfo>{}))
    out.emplace_back(RewardInfoModel(r.ItemType, r.ItemId, r.Count));
  return out;
}

namespace {
std::vector<UnitModel> InvestigationResultUnitModels(const std::optional<std::vector<UnitInfo>>& units) {
  std::vector<UnitModel> models;
  for (const UnitInfo& u : units.value_or(std::vector<UnitInfo>{})) models.emplace_back(u);
  return models;
}
}  // namespace

std::vector<UnitModel> InvestigationResultModel::GetBeforeUnitInfoModelList() const {
  return InvestigationResultUnitModels(response_.BeforeUnitList);
}
std::vector<UnitModel> InvestigationResultModel::GetAfterUnitInfoModelList() const {
  return InvestigationResultUnitModels(response_.AfterUnitList);
}
std::vector<CharacterInfo> InvestigationResultModel::GetBeforeCharacterInfoList() const {
  return response_.BeforeCharacterList.value_or(std::vector<CharacterInfo>{});
}
std::vector<CharacterInfo> InvestigationResultModel::GetAfterCharacterInfoList() const {
  return response_.AfterCharacterList.value_or(std::vector<CharacterInfo>{});
}

// Pairs the units by position and does not compare their ids. Each record is searched by
// character, so the record lists may come in another order than the units. An empty `characterOf`
// counts as character 0 for every unit and leaves all records empty.
std::vector<InvestigationResultMember> InvestigationResultModel::Members(
    const std::function<int32_t(int32_t unitId)>& characterOf) const {
  const auto before = response_.BeforeUnitList.value_or(std::vector<UnitInfo>{});
  const auto after = response_.AfterUnitList.value_or(std::vector<UnitInfo>{});
  const auto beforeRecords = GetBeforeCharacterInfoList();
  const auto afterRecords = GetAfterCharacterInfoList();
  // A list shorter than the other has no partner for the rest: only pairs are shown.
  if (before.size() != after.size())
    Zel::Common::DebugLog::LogWarning("InvestigationResult: " + std::to_string(before.size()) + " units before, " +
                                      std::to_string(after.size()) + " after");
  auto recordOf = [](const std::vector<CharacterInfo>& list, int32_t character) -> std::optional<CharacterInfo> {
    // 0 means that no character was found; without this line it would match a record whose id is
    // still 0.
    if (character == 0) return std::nullopt;
    for (const CharacterInfo& c : list)
      if (c.CharacterId == character) return c;
    return std::nullopt;
  };
  std::vector<InvestigationResultMember> members;
  for (size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
    InvestigationResultMember m;
    m.Before = before[i];
    m.After = after[i];
    const int32_t character = characterOf ? characterOf(before[i].UnitId) : 0;
    // Only a warning: the member is still listed, just without a before record.
    if (character == 0)
      Zel::Common::DebugLog::LogWarning("InvestigationResult: no master unit " + std::to_string(before[i].UnitId));
    m.BeforeRecord = recordOf(beforeRecords, character);
    m.AfterRecord = recordOf(afterRecords, characterOf ? characterOf(after[i].UnitId) : 0);
    members.push_back(std::move(m));
  }
  return members;
}

float InvestigationResultRules::SliderValue(int64_t value, int64_t need) {
  // Also keeps the division below from dividing by zero.
  if (need < 1) return 1.f;
  return std::clamp(static_cast<float>(value) / static_cast<float>(need), 0.f, 1.f);
}

std::vector<InvestigationGaugeStep> InvestigationResultRules::FillSteps(int32_t beforeLevel, int64_t beforeValue,
                                                                        int32_t afterLevel, int64_t afterValue,
                                                                        const std::function<int64_t(int32_t)>& need,
                                                                        const std::function<bool(int32_t)>& hasLevel) {
  std::vector<InvestigationGaugeStep> steps;
  float start = SliderValue(beforeValue, need(beforeLevel));
  // With a need of 100, going from level 1 at 50 to level 3 at 30 gives 0.5 to 1, 0 to 1 and 0 to
  // 0.3, the first two with a level up. An after level below the before level gives no steps.
  for (int32_t level = beforeLevel; level <= afterLevel; ++level) {
    // If 5 is the top, going from 4 to 5 keeps the fill of level 4, as level 5 exists, and stops
    // at 5, as level 6 does not.
    if (hasLevel && !hasLevel(level + 1)) break;  // the top: nothing more to fill
    const bool up = level < afterLevel;
    steps.push_back({level, start, up ? 1.f : SliderValue(afterValue, need(afterLevel)), up});
    start = 0;
  }
  return steps;
}

int64_t InvestigationResultRules::Gained(int32_t beforeLevel, int64_t beforeValue, int32_t afterLevel, int64_t afterValue,
                                         const std::function<int64_t(int32_t)>& need) {
  // Without a level up this is a plain difference, so it can be negative.
  if (afterLevel <= beforeLevel) return afterValue - beforeValue;
  int64_t gained = 0;
  // Level 1 at 50 to level 3 at 30, with a need of 100, gives 50 + 100 + 30 = 180. A before value
  // above its level's need counts as 0 left, not as a loss.
  for (int32_t level = beforeLevel; level < afterLevel; ++level)
    gained += std::max<int64_t>(0, need(level) - (level == beforeLevel ? beforeValue : 0));
  return gained + afterValue;
}

}  // namespace Ludra
