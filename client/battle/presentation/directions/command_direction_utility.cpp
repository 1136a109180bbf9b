/*
 * Turns a finished command result into the data its cut scene is played from: who acts, which side
 * is targeted, at which places the targets stand and how the units face. The builder finds places
 * through an order index source, so the same code serves the real director and one made from plain
 * dictionaries. It settles the targeted side first, because the place lookups and the final side
 * type both depend on it. The small side conversions serve the builder and are also callable on
 * their own.
 */
#include "client/battle/presentation/directions/command_direction_utility.h"

#include <string>
#include <utility>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/rules/skill_option.h"
#include "engine/log.h"

namespace Ludra {

// Answers one index per entry in the same order, so position i still belongs to list[i]; a unit
// that isn't on stage keeps its slot as -1 instead of being dropped.
std::vector<int32_t> ICharacterOrderIndexSource::GetCharacterOrderIndexList(
    const std::vector<std::shared_ptr<ICharacter3dInGameBasePresenter>>& list, UnitSide side) const {
  std::vector<int32_t> indices;
  indices.reserve(list.size());
  for (const auto& presenter : list) indices.push_back(GetCharacterOrderIndex(presenter.get(), side));
  return indices;
}

namespace {
// Holds functions that return the dictionaries, not the dictionaries themselves, so each lookup
// sees the units registered at that moment.
class DictionaryOrderIndexSource : public ICharacterOrderIndexSource {
 public:
  DictionaryOrderIndexSource(std::function<const OrderDic&()> players, std::function<const OrderDic&()> enemies)
      : players_(std::move(players)), enemies_(std::move(enemies)) {}
  // Finds the unit by pointer identity and answers its key. The map is walked in ascending key
  // order, so a unit registered under 1 and 3 answers 1. A side other than Player is looked up
  // among the enemies.
  int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* character3d, UnitSide side) const override {
    if (!character3d) return -1;
    const auto& source = side == UnitSide::Player ? players_ : enemies_;
    // Calling an empty std::function would throw, so a side without a dictionary answers as if the
    // unit weren't on stage.
    if (!source) return -1;
    for (const auto& [index, presenter] : source())
      if (presenter == character3d) return index;
    return -1;
  }

 private:
  std::function<const OrderDic&()> players_, enemies_;
};
}  // namespace

std::shared_ptr<ICharacterOrderIndexSource> ICharacterOrderIndexSource::FromDictionaries(
    std::function<const OrderDic&()> players, std::function<const OrderDic&()> enemies) {
  return std::make_shared<DictionaryOrderIndexSource>(std::move(players), std::move(enemies));
}

UnitSide CommandDirectionUtility::GetTargetUnitSideTypeFromSkill(SkillEnum::Target target, UnitSide ownSide) {
  switch (target) {
    case SkillEnum::Target::Enemy:
    case SkillEnum::Target::MySelf_CanSuicide: return InvertedUnitSideType(ownSide);
    default: return ownSide;
  }
}

CommandDirectionUtility::DirectionSide CommandDirectionUtility::GetUnitSideTypeByTargetCount(bool isMulti, UnitSide side) {
  if (side == UnitSide::Enemy) return isMulti ? DirectionSide::EnemyAll : DirectionSide::Enemy;
  if (side == UnitSide::Player) return isMulti ? DirectionSide::PlayerAll : DirectionSide::Player;
  engine::Debug::LogError("[CommandDirectionUtility.GetUnitSideTypeByTargetCount] not a battle side: " +
                          std::to_string(static_cast<int32_t>(side)));
  return DirectionSide::Player;
}

// Anything that isn't Player becomes Player, including values that are no battle side.
UnitSide CommandDirectionUtility::InvertedUnitSideType(UnitSide side) {
  return side == UnitSide::Player ? UnitSide::Enemy : UnitSide::Player;
}

namespace {
// The effect kinds that count as helping one's own side when the builder decides whether the units
// face each other.
bool IsOwnSideSupport(SkillEnum::EffectParamType type) {
  return type == SkillEnum::EffectParamType::Recover || type == SkillEnum::EffectParamType::Buff ||
         type == SkillEnum::EffectParamType::Advantage || type == SkillEnum::EffectParamType::Dispel;
}
}  // namespace

// The side and target count come from the skill when it has a usable option, otherwise from the
// acting unit's normal attack. `useSide` must be the side the user is registered on, or its index
// comes out as -1.
InGameCommandDirectionDataPtr CommandDirectionUtility::CreateCinemaData(const CommandResultPtr& result,
                                                                        const ICharacterOrderIndexSource& director,
                                                                        UnitSide useSide) {
  auto data = std::make_shared<InGameCommandDirectionData>();
  // Without a result the caller still gets an object, with no user, no targets and both sides
  // None.
  if (!result) return data;
  std::shared_ptr<ICharacter3dInGameBasePresenter> user;
  // The battle model's present 3D unit is preferred; the one noted in the result is the fallback
  // when the model or its 3D unit is missing.
  if (UnitPtr model = result->UsedUnitBattleModel()) user = model->Character3dInGame();
  if (!user) user = result->UsedUnit();
  data->SetUseUnitIndex(director.GetCharacterOrderIndex(user.get(), useSide));
  data->SetUseUnitSideType(GetUnitSideTypeByTargetCount(false, useSide));
  // The cast gives null for a missing user or another implementation of the interface, and the two
  // movement flags then keep their default, false.
  if (auto* presenter = dynamic_cast<Character3dInGameBasePresenter*>(user.get())) {
    data->SetIsImmovablePositionWhenCommandDirection(presenter->IsImmovablePositionWhenCommandDirection());
    data->SetIsRotateOnlyPartsWhenCommandDirection(presenter->IsRotateOnlyPartsWhenCommandDirection());
  }

  UnitSide targetSide = InvertedUnitSideType(useSide);
  bool isMulti = false;
  BattleSkillPtr skill = result->CommandData ? result->CommandData->SkillDataForCalculation() : nullptr;
  std::shared_ptr<SkillOption> option = skill ? skill->PrimaryOption() : nullptr;
  if (option && option->EffectParameter()) {
    // A skill whose first option only affects the user is shown by its first option aimed
    // elsewhere: with options MySelf, Enemy the scene targets the enemy. If they are all MySelf,
    // the primary one stays.
    if (option->EffectParameter()->Target() == SkillEnum::Target::MySelf) {
      for (const auto& other : skill->OptionList()) {
        if (other && other->EffectParameter() && other->EffectParameter()->Target() != SkillEnum::Target::MySelf) {
          option = other;
          break;
        }
      }
    }
    const SkillEffectParameterBase& effect = *option->EffectParameter();
    SkillEnum::Range range = effect.Range();
    // An element burst widens or narrows the action to the burst skill's range; the targeted side
    // still comes from the command's own option.
    if (result->IsElementBursted()) {
      auto burstOption = result->ElementBurstEffectiveSkill->PrimaryOption();
      if (burstOption && burstOption->EffectParameter()) range = burstOption->EffectParameter()->Range();
    }
    data->SetOneCommandResultData(result);
    targetSide = effect.Target() == SkillEnum::Target::Enemy ? InvertedUnitSideType(useSide) : useSide;
    isMulti = range != SkillEnum::Range::Single;
    // Both sides being Enemy means an enemy is supporting its own side, so user and target don't
    // face each other. A player's support skill keeps the flag set.
    if (targetSide == UnitSide::Enemy && data->UseUnitSideType() == DirectionSide::Enemy &&
        IsOwnSideSupport(effect.EffectParamType()))
      data->SetIsFaceEachOtherSkillDirection(false);
  } else if (UnitPtr actor = result->ActingUnit()) {
    // No usable skill option, so this is treated as a normal attack: the opposite side, single
    // unless the unit's default attack hits all.
    isMulti = actor->GetDefaultAttackType() == DefaultAttackType::All;
  }

  for (const auto& effect : result->EffectResultList)
    if (effect && effect->IsBarrierEffect()) data->SetIsBarrierEffectDirection(true);

  auto presenterOf = [](const TargetPtr& target) -> std::shared_ptr<ICharacter3dInGameBasePresenter> {
    return target && target->Target ? target->Target->Character3dInGame() : nullptr;
  };
  const ProtectionDetail& protection = result->ProtectionInfo;
  // A protector replaces the whole target list, and the covered unit is kept only as an index.
  // With the protector at place 2 covering place 0, the list is {2} and ProtecteeIndex is 0.
  if (protection.ProtectionActive) {
    auto protector = presenterOf(protection.Protector);
    data->SetTargetUnitIndexList({director.GetCharacterOrderIndex(protector.get(), targetSide)});
    data->SetTargetCharacter3dInGameBasePresenterList({protector});
    data->ProtecteeIndex = director.GetCharacterOrderIndex(presenterOf(protection.Protectee).get(), targetSide);
  } else {
    std::vector<std::shared_ptr<ICharacter3dInGameBasePresenter>> presenters;
    // Targets without a 3D unit are kept as null, so the index list and the presenter list stay
    // aligned. The indices are taken before the list is moved into the data.
    for (const auto& target : result->TargetUnitList) presenters.push_back(presenterOf(target));
    data->SetTargetUnitIndexList(director.GetCharacterOrderIndexList(presenters, targetSide));
    data->SetTargetCharacter3dInGameBasePresenterList(std::move(presenters));
  }
  data->SetTargetUnitSideType(GetUnitSideTypeByTargetCount(isMulti, targetSide));
  data->SetOneCommandResultData(result);
  return data;
}

}  // namespace Ludra
