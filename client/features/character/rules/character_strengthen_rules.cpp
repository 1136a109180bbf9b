/*
 * Keeps the strengthen screen's unit and its browsing list in step, and computes what a selection
 * of materials would do to that unit. The model changes its own state and leaves the index
 * arithmetic to WrapIndex, while the rules are static functions that hold no state. Predict
 * returns a piece count along with the level: the selection's total once the cap is reached,
 * NoCapCount while it is not. Passed back in as useUpgradeItemCount, that count makes a larger
 * selection refused.
 */
#include "client/features/character/rules/character_strengthen_rules.h"

#include <algorithm>
#include <numeric>

#include "client/core/log/debug_log.h"
#include "client/core/util/collection_helpers.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra {

void CharacterStrengthenScreenModel::SetUnitInfoModel(std::shared_ptr<UnitModel> dataModel) {
  UnitData = std::move(dataModel);
  if (!UnitList) return;
  // An index outside the list (-1 once the list emptied) stores nothing.
  if (UnitIndex >= 0 && UnitIndex < static_cast<int32_t>(UnitList->size()))
    (*UnitList)[static_cast<size_t>(UnitIndex)] = UnitData;
  // The reduced list is a new vector, so anyone still holding the old pointer keeps the full one.
  // With two units and index 1 on the finished one, one unit remains and the index becomes 0.
  // UnitData is not touched, so the finished unit stays the current one.
  if (UnitData && UnitData->IsLimitLevelMax()) {
    auto kept = std::make_shared<std::vector<std::shared_ptr<UnitModel>>>();
    for (const auto& u : *UnitList)
      if (u && !u->IsLimitLevelMax()) kept->push_back(u);
    UnitList = std::move(kept);
    --UnitIndex;
  }
}

bool CharacterStrengthenScreenModel::StepUnitIndex(int32_t addIndex) {
  if (!UnitList || UnitList->empty()) return false;
  UnitIndex = CharacterStrengthenRules::WrapIndex(UnitIndex, addIndex, static_cast<int32_t>(UnitList->size()));
  return true;
}

CharacterStrengthenViewType CharacterStrengthenRules::ChoosePanel(const UnitModel& unit) {
  return unit.IsLevelMax() && !unit.IsLimitBreakMaxLevelMax() ? CharacterStrengthenViewType::LimitBreak
                                                              : CharacterStrengthenViewType::Strengthen;
}

StrengthenPrediction CharacterStrengthenRules::Predict(const UnitModel& unit, const StrengthenSelection& selection,
                                                       int32_t useUpgradeItemCount) {
  StrengthenPrediction p;
  p.UseUpgradeItemCount = useUpgradeItemCount;
  // A refusal leaves Level at 0 and hands the given count back unchanged, so a limit of 2 still
  // holds after a third piece was refused.
  if (useUpgradeItemCount < selection.TotalCount || unit.IsLevelMax()) {
    p.Result = StrengthenPrediction::Kind::Refused;
    return p;
  }
  p.Level = unit.Level;
  if (selection.TotalCount == 0) {
    p.Result = StrengthenPrediction::Kind::Empty;
    return p;
  }
  p.Result = StrengthenPrediction::Kind::Predicted;
  const int32_t cap = unit.LevelMax();
  // Here a is the experience not yet spent on levels and e the need of the level being tried. With
  // 20 + 280 = 300 and needs of 100 and 200, level 1 leaves 200, which exactly fills level 2 and
  // reaches cap 3.
  int64_t a = static_cast<int64_t>(unit.Exp) + selection.Exp;
  int64_t e = 0;
  for (;;) {
    e = UnitRarityLevelMasterRepository::GetExpMax(unit.Rarity, p.Level);
    if (e <= 0) {
      // A level without its row cannot be passed: it counts as the cap, not a division by zero.
      Zel::Common::DebugLog::LogError("CharacterStrengthenRules: no experience row for rarity " + std::to_string(unit.Rarity) +
                                      " level " + std::to_string(p.Level));
      p.UseUpgradeItemCount = selection.TotalCount;
      p.Rate = 1;
      break;
    }
    p.Rate = static_cast<float>(a) / static_cast<float>(e);
    if (p.Rate < 1.0f) {
      p.UseUpgradeItemCount = CharacterStrengthenScreenModel::NoCapCount;
      break;
    }
    ++p.Level;
    if (p.Level < cap) {
      a -= e;
      continue;
    }
    // At the cap a is not reduced by the last e, so RemainExp turns zero or negative and shows the
    // surplus: 20 + 5000 gives 200 - 4920 = -4720.
    p.UseUpgradeItemCount = selection.TotalCount;
    p.Rate = 1;
    break;
  }
  p.RemainExp = e - a;
  return p;
}

// An overshoot lands on the opposite end whatever its size, unlike a modulo: index 1 plus 5 among
// 3 gives 0.
int32_t CharacterStrengthenRules::WrapIndex(int32_t index, int32_t addIndex, int32_t count) {
  if (count <= 0) return index;
  int32_t i = index + addIndex;
  if (i >= count) i = 0;
  if (i < 0) i = count - 1;
  return i;
}

int32_t CharacterStrengthenRules::FlickStep(int32_t direction) { return direction == 0 ? 1 : direction == 2 ? -1 : 0; }

std::vector<int32_t> CharacterStrengthenRules::BezierRandomKeyNo(int32_t count, int32_t keyCount) {
  // The clamp keeps a negative keyCount from turning into a huge unsigned size.
  std::vector<int32_t> numbers(static_cast<size_t>(std::max(0, keyCount)));
  std::iota(numbers.begin(), numbers.end(), 0);
  std::vector<int32_t> shuffled = Zel::Common::EnumerableRandomExtensions::Shuffle(numbers);
  std::vector<int32_t> keys;
  for (int32_t i = 0; i < count; ++i)
    keys.push_back(static_cast<size_t>(i) < shuffled.size() ? shuffled[static_cast<size_t>(i)] : keyCount);
  return keys;
}

}  // namespace Ludra
