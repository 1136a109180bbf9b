#pragma once
// The side conversions of the directions and the builder of a command's direction data.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "client/battle/presentation/models/in_game_command_direction_data.h"
#include "client/battle/rules/battle_result.h"
#include "client/battle/rules/battle_unit.h"

namespace Ludra {

// Where a 3D unit stands among the units on stage of its side (the cinema director's order
// index). The director answers it from its sortie dictionaries; `FromDictionaries` does the same
// for any pair of order dictionaries (the recording director's registered units).
class ICharacterOrderIndexSource {
 public:
  virtual ~ICharacterOrderIndexSource() = default;
  // -1 for a unit that is not on stage on that side.
  virtual int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* character3d, UnitSide side) const = 0;
  std::vector<int32_t> GetCharacterOrderIndexList(const std::vector<std::shared_ptr<ICharacter3dInGameBasePresenter>>& list,
                                                  UnitSide side) const;

  using OrderDic = std::map<int32_t, ICharacter3dInGameBasePresenter*>;
  static std::shared_ptr<ICharacterOrderIndexSource> FromDictionaries(std::function<const OrderDic&()> players,
                                                                      std::function<const OrderDic&()> enemies);
};

struct CommandDirectionUtility {
  using DirectionSide = Presentation::UnitSideType;

  // Allies, the user itself and its buddy are on the user's side; enemies (and a self-destruct
  // that may kill the user) on the other.
  static UnitSide GetTargetUnitSideTypeFromSkill(SkillEnum::Target target, UnitSide ownSide);
  // The direction side of a battle side, widened to the whole side for a multi-target action.
  // A value that is no battle side is logged and read as the player's.
  static DirectionSide GetUnitSideTypeByTargetCount(bool isMulti, UnitSide side);
  static UnitSide InvertedUnitSideType(UnitSide side);
  // The direction data of one command: the user's place and side, the targeted side (whole or
  // not), the targets (only the protector when one covers the target), and the direction flags.
  static InGameCommandDirectionDataPtr CreateCinemaData(const CommandResultPtr& result,
                                                        const ICharacterOrderIndexSource& director, UnitSide useSide);
};
// The builder of a command's cinema data (`CreateCinemaData`, `GetUnitSideTypeByTargetCount`): the
// same helpers.
using CinemaDataBuilder = CommandDirectionUtility;

}  // namespace Ludra
