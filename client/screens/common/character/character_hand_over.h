#pragma once
// What the character screens take from the screen that opens them, through the move's send
// parameter: the unit, the list to page through (in the order the opener showed it) and the
// opener's context. The party screens of another area and the character lists hand over alike;
// a screen that is not the receiver asked for gets nothing.
#include <cstdint>
#include <memory>
#include <vector>

namespace Ludra {

struct UnitModel;
using CharacterUnitList = std::vector<std::shared_ptr<UnitModel>>;

namespace CharacterInformationTabs {
enum class TabCategory : int32_t { TabStatus = 0, TabSkill = 1, TabDetail = 2 };
}

// The character information screen.
class ICharacterInformationReceiver {
 public:
  virtual ~ICharacterInformationReceiver() = default;
  virtual void SetUnitInfoModel(std::shared_ptr<UnitModel> unit, CharacterInformationTabs::TabCategory tab,
                                CharacterUnitList unitList) = 0;
  // Opened for co-operative play (its background).
  virtual void SetIsMulti(bool isMulti) = 0;
  // Whether the unit may be exchanged there (the party screens say no).
  virtual void SetCharacterChangeEnabled(bool enabled) = 0;
};

// The strengthen and skill strengthen screens.
class ICharacterUnitListReceiver {
 public:
  virtual ~ICharacterUnitListReceiver() = default;
  virtual void SetUnitInfoModel(std::shared_ptr<UnitModel> unit, CharacterUnitList unitList) = 0;
};

// The character select of the party edit: whether the party is prepared for co-operative play.
class ICharacterSelectReceiver {
 public:
  virtual ~ICharacterSelectReceiver() = default;
  virtual void SetIsMulti(bool isMulti) = 0;
};

}  // namespace Ludra

namespace Ludra {

// The closeness character information screen, when the information screen goes back to it: the
// view to select (2: the acquired units) and the character shown.
class IClosenessCharacterInformationReceiver {
 public:
  virtual ~IClosenessCharacterInformationReceiver() = default;
  virtual void SetSelectViewType(int32_t viewType) = 0;
  virtual void SetSelectCharacterId(int32_t characterId) = 0;
};

}  // namespace Ludra
