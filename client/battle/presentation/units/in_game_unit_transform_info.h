#pragma once
// The battle scene's table of unit positions: the markers where each player and enemy stands (and
// stands for long-range skills, overdrives, motions and the result), and the choice of an enemy's
// marker by the size of its wave: 1 enemy on marker 6; 2 on 2, 3; 3 on 5, 6, 7; 4 on 1, 2, 3, 4;
// an extra-large enemy alone on 8. Marker 0 is in no layout.
//
// A request the layout has no marker for (an index beyond its count's layout, a count outside
// 1-4, a player index beyond the player markers) is logged and answers none, so the unit stays
// at its parent's origin instead of reading a marker that is not there.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/battle_constants.h"
#include "client/battle/rules/battle_unit.h"
#include "client/core/app/mono_base.h"
#include "engine/transform.h"

namespace Ludra {

class InGameUnitTransformInfo : public Zel::Common::MonoBase {
 public:
  using Markers = std::vector<engine::Ref<engine::Transform>>;
  using SideType = Presentation::UnitSideType;
  static constexpr int32_t EnemyXLSizeTablePosition = 8;
  static constexpr int32_t kModelSizeXL = 5;
  // Enemy count -> the marker of each position index.
  static const std::map<int32_t, std::vector<int32_t>>& EnemyDefaultPositionDic();
  // The template of the scene's marker table (`RegisterTemplate` makes it).
  static constexpr const char* TemplatePath = "InGameUnitTransformInfo";
  // The battle scene's marker table as a template: markers placed as docs/battle-presentation.md
  // lists them. Idempotent.
  static void RegisterTemplate();

  Markers _playerDefaultTransformList;
  Markers _enemyDefaultTransformList;
  Markers _playerLongRangeTransformList;
  Markers _enemyLongRangeTransformList;
  Markers _playerResultTransformList;
  Markers _playerOverdriveTransformList;
  Markers _enemySingleOverdriveTransformList;
  Markers _enemyMultiOverdriveTransformList;
  Markers _playerMotionTransformList;
  Markers _enemyMotionTransformList;
  Markers _sideAllTransformsList;

  const Markers& PlayerDefaultTransformList() const { return _playerDefaultTransformList; }
  const Markers& EnemyDefaultTransformList() const { return _enemyDefaultTransformList; }
  const Markers& PlayerResultTransformList() const { return _playerResultTransformList; }
  const Markers& PlayerOverdriveTransformList() const { return _playerOverdriveTransformList; }
  const Markers& EnemySingleOverdriveTransformList() const { return _enemySingleOverdriveTransformList; }
  const Markers& EnemyMultiOverdriveTransformList() const { return _enemyMultiOverdriveTransformList; }
  const Markers& PlayerMotionTransformList() const { return _playerMotionTransformList; }
  const Markers& EnemyMotionTransformList() const { return _enemyMotionTransformList; }
  engine::Transform* PlayerSideAllTransform() const { return At(_sideAllTransformsList, 0); }
  engine::Transform* EnemySideAllTransform() const { return At(_sideAllTransformsList, 1); }

  // Records a wave: its size, and whether it has an extra-large enemy (an error when that one
  // has company).
  void RegistSortieEnemyInfo(const std::map<int32_t, ICharacter3dInGameBasePresenter*>& enemies);
  int32_t SortieEnemyCount() const { return _sortieEnemyCount; }
  bool IsXLSizeEnemy() const { return _isXLSizeEnemy; }
  // The enemy marker number; none (logged) for a request the layout has no marker for.
  std::optional<int32_t> GetEnemyPositionTableIndex(int32_t index, int32_t count) const;
  engine::Transform* GetEnemyDefaultTransform(int32_t index, int32_t count) const;
  engine::Transform* GetDefaultPositionTransform(int32_t index, SideType side) const;
  engine::Transform* GetLongRangePositionTransform(int32_t index, SideType side) const;
  engine::Transform* GetOverdriveMultiEnemyPosition(int32_t index) const;

 private:
  static engine::Transform* At(const Markers& list, int32_t index);
  engine::Transform* FromLists(const Markers& players, const Markers& enemies, int32_t index, SideType side,
                               const char* method) const;
  int32_t _sortieEnemyCount = 0;
  bool _isXLSizeEnemy = false;
};

}  // namespace Ludra
