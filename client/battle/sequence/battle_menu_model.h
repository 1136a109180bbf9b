#pragma once
// The battle menu's model: auto mode, the game speed and whether the battle is co-op. The
// player's auto and speed choices go into the stored settings so the next battle starts the
// same way; a co-op room's speed is the room's and is never stored.
#include <cstdint>

#include "engine/rx/rx.h"

namespace Ludra {

enum class InGameMode : int32_t;

class BattleMenuModel {
 public:
  engine::rx::ReadOnlyReactiveProperty<bool> IsAutoMode() const { return _isAutoMode.AsReadOnly(); }
  engine::rx::ReadOnlyReactiveProperty<int32_t> GameSpeed() const { return _gameSpeed.AsReadOnly(); }
  bool IsMulti = false;

  // Stored as `AutoFlag` (1 on, 0 off) in every kind of battle.
  void SetAutoMode(bool isAuto);
  // Stored as `GameSpeed` only outside co-op.
  void SetGameSpeed(int32_t gameSpeed);
  // The menu's buttons: auto flips; speed goes 1 → 2 and anything else → 1.
  void ToggleAutoMode() { SetAutoMode(!_isAutoMode.Value()); }
  void ToggleGameSpeed() { SetGameSpeed(_gameSpeed.Value() == 1 ? 2 : 1); }

  // The stage start's values: co-op takes the room's speed (`isTwice`, not stored), solo the
  // stored speed; auto mode is on exactly when the stored flag is 1. A tutorial leaves the
  // model as made.
  void ApplyStageStart(InGameMode mode, bool isTutorial, bool isTwice);

 private:
  engine::rx::ReactiveProperty<bool> _isAutoMode{false};
  engine::rx::ReactiveProperty<int32_t> _gameSpeed{1};
};
// The battle menu's name for the same model (auto mode and speed).
using BattleAutoSpeedModel = BattleMenuModel;

}  // namespace Ludra
