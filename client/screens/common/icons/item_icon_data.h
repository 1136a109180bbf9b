#pragma once
// The neutral description of one icon to show: an item type, an id, a count and, for units and
// equipment, level and rarity. Exactly one of the three records is set, by type; a type without
// an icon (logged) leaves all three empty.
#include <cstdint>
#include <optional>

#include "client/data/user/item_models.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/gacha/gacha_models.h"

namespace Ludra {

class ItemIconData {
 public:
  struct IconIdCountData {
    int32_t ID = 0;
    int32_t Count = 1;
  };
  struct CharacterIconParam : IconIdCountData {
    bool LevelActive = false;
    int32_t Level = 1;
    bool RarityActive = false;
    int32_t Rarity = 0;
    int32_t ElementId = 0;
  };
  struct EquipIconParam : IconIdCountData {
    bool LevelActive = false;
    int32_t Level = 1;
    bool RarityActive = false;
    int32_t Rarity = 0;
  };

  int32_t ItemType = 0;
  std::optional<IconIdCountData> IconData;
  std::optional<CharacterIconParam> CharacterIconData;
  std::optional<EquipIconParam> EquipIconData;

  ItemIconData() = default;
  ItemIconData(int32_t type, int32_t id);
  ItemIconData(int32_t type, int32_t id, int32_t count);
  // A unit icon (both flags on).
  ItemIconData(int32_t type, int32_t id, int32_t level, int32_t rarity, int32_t elementId);
  ItemIconData(int32_t type, int32_t id, int32_t count, int32_t level, int32_t rarity, int32_t elementId);
  // An equipment icon (both flags on); the tag tells it from the unit forms.
  struct Equip {};
  ItemIconData(Equip, int32_t type, int32_t id, int32_t level, int32_t rarity);
  ItemIconData(Equip, int32_t type, int32_t id, int32_t count, int32_t level, int32_t rarity);
  // From a server reward: level and rarity flags on.
  explicit ItemIconData(const RewardInfo& reward);
  // From a reward model: the level flag as asked, the rarity flag on.
  ItemIconData(const RewardInfoModel& reward, bool levelActive);
  // From a drawn item: level flag off, rarity flag on.
  explicit ItemIconData(const GachaItemInfoModel& item);
  // Any type, the record filled from the master data by `CreateIconData`.
  ItemIconData(int32_t type, int32_t id, int32_t count, bool levelActive, bool rarityActive);

  // Fills the record of the data's type: units and equipment from their master rows (level 1),
  // the other icon types with id and count; any other type logs and leaves all records empty.
  void CreateIconData(int32_t id, int32_t count, bool levelActive, bool rarityActive);
  // The id and count of whichever record is set; none when none is.
  std::optional<IconIdCountData> IdCount() const;

 private:
  // The unit's and the equipment's records: rarity (and a unit's element) from the master row.
  void CreateCharacterData(int32_t id, int32_t count, bool levelActive, bool rarityActive);
  void CreateEquipData(int32_t id, int32_t count, bool levelActive, bool rarityActive);
};

}  // namespace Ludra
