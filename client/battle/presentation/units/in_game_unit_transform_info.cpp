/*
 * Builds a tree of marker transforms for the battle's standing places and answers which marker a
 * unit takes, from its position index, its side and the size of the wave. Player indexes address
 * their marker lists directly, while enemy indexes first pass through a layout table chosen by
 * enemy count, or go to one fixed marker for an extra-large enemy. The wave must be registered
 * before the lookups that use the stored count, and again whenever it changes. Failed lookups give
 * null, so callers have to check the result.
 */
#include "client/battle/presentation/units/in_game_unit_transform_info.h"

#include "client/core/log/debug_log.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::DebugLog;

// Outer key: enemies in the wave; inner list: marker index for each enemy in position order. With
// three enemies, index 0 gives marker 5, which kEnemyDefault puts at x -1.8; indexes 1 and 2 give
// x 0 and 1.8. The values are tied to the order of kEnemyDefault, so reordering that list moves
// every layout.
const std::map<int32_t, std::vector<int32_t>>& InGameUnitTransformInfo::EnemyDefaultPositionDic() {
  static const std::map<int32_t, std::vector<int32_t>> dic{{1, {6}}, {2, {2, 3}}, {3, {5, 6, 7}}, {4, {1, 2, 3, 4}}};
  return dic;
}

// Returns null without logging when the index is out of range; reporting is left to the caller.
engine::Transform* InGameUnitTransformInfo::At(const Markers& list, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(index)].get();
}

// Replaces what was kept of the previous wave, so no reset is needed between waves. A null unit,
// or one without a data model, still counts towards the wave size but cannot mark it extra-large.
void InGameUnitTransformInfo::RegistSortieEnemyInfo(const std::map<int32_t, ICharacter3dInGameBasePresenter*>& enemies) {
  _sortieEnemyCount = static_cast<int32_t>(enemies.size());
  _isXLSizeEnemy = false;
  for (const auto& [index, unit] : enemies) {
    UnitPtr data = unit ? unit->BaseBattleDataModel() : nullptr;
    if (data && data->ModelSize() == kModelSizeXL) _isXLSizeEnemy = true;
  }
  // The error is only logged: the flag stays set, and every enemy of such a wave then resolves to
  // the same extra-large marker.
  if (_sortieEnemyCount > 1 && _isXLSizeEnemy)
    DebugLog::LogError("InGameUnitTransformInfo.RegistSortieEnemyInfo: an extra-large enemy must be alone in its wave (" +
                       std::to_string(_sortieEnemyCount) + " enemies)");
}

// Empty means no marker was found, which differs from 0, a real index in the enemy lists.
std::optional<int32_t> InGameUnitTransformInfo::GetEnemyPositionTableIndex(int32_t index, int32_t count) const {
  // Tested before the layout table, so the count plays no part for an extra-large enemy, and a
  // non-zero index is logged but still gets its marker.
  if (_isXLSizeEnemy) {
    if (index != 0)
      DebugLog::LogError("InGameUnitTransformInfo.GetEnemyPositionTableIndex: an extra-large enemy asked for with index " +
                         std::to_string(index));
    return EnemyXLSizeTablePosition;
  }
  const auto& dic = EnemyDefaultPositionDic();
  auto it = dic.find(count);
  // Only counts 1 to 4 have a layout; an empty wave ends here too.
  if (it == dic.end()) {
    DebugLog::LogError("InGameUnitTransformInfo.GetEnemyPositionTableIndex: no layout for " + std::to_string(count) + " enemies");
    return std::nullopt;
  }
  if (index < 0 || index >= static_cast<int32_t>(it->second.size())) {
    DebugLog::LogError("InGameUnitTransformInfo.GetEnemyPositionTableIndex: index " + std::to_string(index) +
                       " is beyond the layout of " + std::to_string(count) + " enemies");
    return std::nullopt;
  }
  return it->second[static_cast<size_t>(index)];
}

// Takes the count from the caller instead of the registered wave, but the extra-large flag still
// comes from the last registration.
engine::Transform* InGameUnitTransformInfo::GetEnemyDefaultTransform(int32_t index, int32_t count) const {
  auto marker = GetEnemyPositionTableIndex(index, count);
  return marker ? At(_enemyDefaultTransformList, *marker) : nullptr;
}

// Shared by the lookups that have one list per side; the method name serves only the player error
// text. A side that is neither enemy nor player gives null without a log.
engine::Transform* InGameUnitTransformInfo::FromLists(const Markers& players, const Markers& enemies, int32_t index,
                                                      SideType side, const char* method) const {
  if (side == SideType::Enemy) {
    auto marker = GetEnemyPositionTableIndex(index, _sortieEnemyCount);
    return marker ? At(enemies, *marker) : nullptr;
  }
  if (side == SideType::Player) {
    if (index >= 0 && index < static_cast<int32_t>(players.size())) return players[static_cast<size_t>(index)].get();
    DebugLog::LogError(std::string("InGameUnitTransformInfo.") + method + ": no player marker " + std::to_string(index));
    return nullptr;
  }
  return nullptr;
}

engine::Transform* InGameUnitTransformInfo::GetDefaultPositionTransform(int32_t index, SideType side) const {
  return FromLists(_playerDefaultTransformList, _enemyDefaultTransformList, index, side, "GetDefaultPositionTransform");
}

engine::Transform* InGameUnitTransformInfo::GetLongRangePositionTransform(int32_t index, SideType side) const {
  return FromLists(_playerLongRangeTransformList, _enemyLongRangeTransformList, index, side, "GetLongRangePositionTransform");
}

// When the table index itself fails, two errors are logged: one from the table lookup and one from
// here.
engine::Transform* InGameUnitTransformInfo::GetOverdriveMultiEnemyPosition(int32_t index) const {
  auto marker = GetEnemyPositionTableIndex(index, _sortieEnemyCount);
  engine::Transform* t = marker ? At(_enemyMultiOverdriveTransformList, *marker) : nullptr;
  if (!t)
    DebugLog::LogError("InGameUnitTransformInfo.GetOverdriveMultiEnemyPosition: no multi-overdrive marker for index " +
                       std::to_string(index));
  return t;
}

namespace {

struct MarkerPlace {
  float x, y, z;
};

// Players stand at z -2 looking along +z, enemies at z 3 looking back; the extra-large enemy
// stands further back (docs/battle-presentation.md).
const std::vector<MarkerPlace> kPlayerDefault{{-2.4f, 0, -2}, {-0.8f, 0, -2}, {0.8f, 0, -2}, {2.4f, 0, -2}};
// Indexes 1 to 7 serve the normal layouts: 1 to 4 for two or four enemies, 5 to 7 for one or
// three. The default, long-range, multi-overdrive and motion enemy lists are all built from these
// places, so a change here shifts all four.
const std::vector<MarkerPlace> kEnemyDefault{{0, 0, 6},     {-2.4f, 0, 3}, {-0.8f, 0, 3}, {0.8f, 0, 3}, {2.4f, 0, 3},
                                             {-1.8f, 0, 3}, {0, 0, 3},     {1.8f, 0, 3},  {0, 0, 4.5f}};
const std::vector<MarkerPlace> kPlayerLongRange{{-2.4f, 0, -3.5f}, {-0.8f, 0, -3.5f}, {0.8f, 0, -3.5f}, {2.4f, 0, -3.5f}};
const std::vector<MarkerPlace> kPlayerResult{{-1.5f, 0, -1}, {-0.5f, 0, -1}, {0.5f, 0, -1}, {1.5f, 0, -1}};
const std::vector<MarkerPlace> kPlayerOverdrive{{-1.2f, 0, -1.5f}, {-0.4f, 0, -1.5f}, {0.4f, 0, -1.5f}, {1.2f, 0, -1.5f}};
const std::vector<MarkerPlace> kEnemySingleOverdrive{{0, 0, 2}};
// One place per side, the players' first and the enemies' second.
const std::vector<MarkerPlace> kSideAll{{0, 0, -2}, {0, 0, 3}};

// Groups the markers under one named child of the root, in the order of the places, so list index
// and name suffix agree: the third player default marker is PlayerDefault_2.
InGameUnitTransformInfo::Markers MakeMarkers(engine::Transform* root, const std::string& name,
                                             const std::vector<MarkerPlace>& places, bool enemySide) {
  engine::GameObject* group = engine::GameObject::Create(name, root);
  InGameUnitTransformInfo::Markers list;
  for (size_t i = 0; i < places.size(); ++i) {
    engine::GameObject* m = engine::GameObject::Create(name + "_" + std::to_string(i), group->transform());
    m->transform()->SetLocalPosition({places[i].x, places[i].y, places[i].z});
    // A half turn about y makes the enemy markers look along -z, towards the players.
    if (enemySide) m->transform()->SetLocalEulerAngles({0, 180, 0});
    list.emplace_back(m->transform());
  }
  return list;
}

}  // namespace

// Does nothing when the template is already registered, so it can be called repeatedly.
void InGameUnitTransformInfo::RegisterTemplate() {
  if (engine::Templates::Has(TemplatePath)) return;
  engine::Templates::Register(TemplatePath, [] {
    engine::GameObject* root = engine::GameObject::Create("InGameUnitTransformInfo");
    auto* info = root->AddComponent<InGameUnitTransformInfo>();
    engine::Transform* t = root->transform();
    info->_playerDefaultTransformList = MakeMarkers(t, "PlayerDefault", kPlayerDefault, false);
    info->_enemyDefaultTransformList = MakeMarkers(t, "EnemyDefault", kEnemyDefault, true);
    info->_playerLongRangeTransformList = MakeMarkers(t, "PlayerLongRange", kPlayerLongRange, false);
    info->_enemyLongRangeTransformList = MakeMarkers(t, "EnemyLongRange", kEnemyDefault, true);
    info->_playerResultTransformList = MakeMarkers(t, "PlayerResult", kPlayerResult, false);
    info->_playerOverdriveTransformList = MakeMarkers(t, "PlayerOverdrive", kPlayerOverdrive, false);
    info->_enemySingleOverdriveTransformList = MakeMarkers(t, "EnemySingleOverdrive", kEnemySingleOverdrive, true);
    info->_enemyMultiOverdriveTransformList = MakeMarkers(t, "EnemyMultiOverdrive", kEnemyDefault, true);
    info->_playerMotionTransformList = MakeMarkers(t, "PlayerMotion", kPlayerDefault, false);
    info->_enemyMotionTransformList = MakeMarkers(t, "EnemyMotion", kEnemyDefault, true);
    // Made without the half turn, so the enemy side's marker here also looks along +z, unlike
    // those in the enemy lists.
    info->_sideAllTransformsList = MakeMarkers(t, "SideAll", kSideAll, false);
    return root;
  });
}

}  // namespace Ludra
