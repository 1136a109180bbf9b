#pragma once
// The closeness level of a character: the points each level needs (the master's friendly-level
// rows, one per level; a level is the maximum when the next has no row), the gauge of a level and
// the points gained between two readings. Points count inside a level and start again at 0 after
// each level-up.
#include <cstdint>
#include <memory>

#include "client/data/master/tables/unit_master.h"
#include "client/net/messages/inventory.records.h"

namespace Ludra {

// The fixed values of the closeness list and information screens, which do not read the table.
struct FriendlyLevelConstants {
  static constexpr int32_t MaxFriendlyLevel = 17;
  static constexpr int32_t LevelUpNeedPoint = 100;
};

struct FriendlyLevelCalculator {
  // The row of `level`, or none.
  static std::shared_ptr<const MasterFriendlyLevel> GetFriendlyLevel(int32_t level);
  // 1 at the maximum level; 0 for a need below 1; else point / need in single precision (not
  // clamped). A level without a row is logged and reads as a need of 0.
  static float GetLevelPointSliderValue(int32_t level, int32_t point);
  static bool IsMaxLevel(int32_t level);
  // The points gained from (beforeLevel, beforePoint) to (currentLevel, currentPoint); negative on
  // the same level with fewer points; 0 and logged when the level went down. A level of the walk
  // without a row is logged and adds nothing.
  static int32_t GetBeforeToCurrentUpPoint(int32_t beforeLevel, int32_t beforePoint, int32_t currentLevel, int32_t currentPoint);
};

// A character's closeness record as the screens read it: its level and points, and whether the
// day's closeness points were already earned in single play, in co-op play or by an
// investigation.
class CharacterInfoModel {
 public:
  explicit CharacterInfoModel(CharacterInfo info) : info_(info) {}
  const CharacterInfo& Info() const { return info_; }
  int32_t CharacterId() const { return info_.CharacterId; }
  int32_t FriendlyLevel() const { return info_.FriendlyLevel; }
  int32_t FriendlyPoint() const { return info_.FriendlyPoint; }
  bool IsSingleDoneFlg() const { return info_.SingleDoneFlg == 1; }
  bool IsMultiDoneFlg() const { return info_.MultiDoneFlg == 1; }
  bool IsInvestigationDoneFlg() const { return info_.InvestigationDoneFlg == 1; }
  // At the last closeness level (17).
  bool IsFriendlyLevelMax() const { return info_.FriendlyLevel == FriendlyLevelMax; }
  static constexpr int32_t FriendlyLevelMax = 17;

 private:
  CharacterInfo info_;
};

}  // namespace Ludra
