#pragma once
// The status board of the strengthen screens: level, gauge, the experience still needed, the four
// statuses and limit-break marks of a unit or a piece of equipment, the predicted level while
// materials are chosen, and after a strengthening the gauge counted up level by level.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/screens/common/icons/item_icon_loader.h"
#include "client/screens/common/status/status_board.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace Ludra {

// One gauge fill of a count-up: the ratio from `From` to `To`, ending at `Level`; its remaining
// experience counts down the requirement of `NeedLevel` (the level whose bar fills); `LevelUp`
// when it reaches `Level` from the one before.
struct ExpFill {
  float From = 0, To = 0;
  int32_t Level = 0, NeedLevel = 0;
  bool LevelUp = false;
  bool operator==(const ExpFill&) const = default;
};
// The fills from (beforeExp, beforeLevel) to (afterExp, afterLevel): one a level, and a last
// partial fill unless the level reached stands at `maxLevel` (the gauge then stays full).
std::vector<ExpFill> ExpCountUpPlan(float beforeExp, int32_t beforeLevel, float afterExp, int32_t afterLevel, int32_t maxLevel);

// The board's model: the gauge ratio drawn silently (`Exp`) or with the gauge sound (`ExpPlaySe`).
struct UpgradeStatusBoardModel : StatusBoardModel {
  const engine::rx::ReactiveProperty<float>& Exp() const { return _exp; }
  const engine::rx::ReactiveProperty<float>& ExpPlaySe() const { return _expPlaySe; }
  void UpdateExp(float v) { _exp.SetValueAndForceNotify(v); }
  void UpdateExpPlaySe(float v) { _expPlaySe.SetValueAndForceNotify(v); }
  // The unit's rarity, else the equipment's, else 0 (logged).
  int32_t Rarity() const;
  // The experience a level asks for at this rarity: the unit table with a unit, the equipment
  // table with equipment, else 0 (logged).
  int32_t GetNextExp(int32_t rarity, int32_t level) const;

 private:
  engine::rx::ReactiveProperty<float> _exp{0.0f}, _expPlaySe{0.0f};
};

class UpgradeStatusBoardView : public StatusBoardViewBase {
 public:
  engine::Ref<LudraTextMeshProText> _nextExpText, _currentLimitBreakMaxText, _nextLimitBreakLevelMaxText, _addLevelText,
      _addLevelMaxText;
  engine::Ref<engine::GameObject> _nextExpObject, _levelUpObject, _limitBreakLevelMaxObject, _limitBreakPossibleObject,
      _predictionLevelObject;
  std::shared_ptr<engine::Material> _yellowGrowFontMaterial, _noneGrowFontMaterial;
  // The template of the flash over a mark.
  std::string _limitBreakEffectPrefab = "LimitBreakEffect";
  // The icon of the unit or the equipment, made by the factory on first use and kept.
  engine::Ref<engine::Transform> _iconRoot;
  ItemIconLoaderScriptableObject _iconLoaderSO;
  engine::Ref<CharacterIcon> _characterIcon;
  engine::Ref<EquipIcon> _equipIcon;

  struct UpgradeShown {
    std::string NextExp, CurrentLimitBreakMax, NextLimitBreakLevelMax, AddLevel, AddLevelMax;
    bool AddLevelYellow = false;
    int32_t IconLevel = 0;  // the level last put on the icon
  };
  const UpgradeShown& UpgradeTexts() const { return upgradeShown_; }

  void RemapReferences(const engine::CloneMap& map) override;
  void SetNextExp(int64_t value);
  void SetNextExp(int64_t value, engine::Color color);
  void SetLimitBreakObject(bool isLimitBreak);
  void SetLimitBreakLevelMaxUpValue(int32_t levelMax, int32_t nextLevelMax);
  void SetAddLevel(bool isActivity, int32_t addLevel, int32_t maxLevel);
  void SetAddLevel(bool isLevelUp, bool isLimitBreak, int32_t addLevel, int32_t maxLevel);
  void ChangeView(bool isLevelUp);
  // Nothing without the factory's template; made once, then its image, rarity and level.
  void LoadIcon(const UnitModel& unit);
  void LoadIcon(const EquipmentInfoModel& equip);
  // On the character icon if there is one, else on the equipment icon.
  void SetIconSize(int32_t size);
  void SetIconLevel(int32_t level);

 private:
  void WriteAddLevel(int32_t addLevel, int32_t maxLevel);
  UpgradeShown upgradeShown_;
};

class UpgradeStatusBoardPresenter : public StatusBoardPresenterBase {
 public:
  static constexpr float ExpGaugeTweenTime = 0.5f;

  bool IsCoroutineStart = false;

  void Initialize() override;
  void Bind() override;
  void OnDestroy() override;
  using StatusBoardPresenterBase::SetStatus;
  void SetStatus(const UnitModel& unit) override;
  void SetStatus(const EquipmentInfoModel& equip) override;
  void SetNextExp(int64_t value);
  void SetNextExp(int64_t value, engine::Color color);
  void SetLimitBreakObject(bool isLimitBreak);
  // The gauge jumps to `ratio` without its sound.
  void SetExpGauge(float ratio);
  // Counts the gauge up from (beforeExp, beforeLevel) to (afterExp, afterLevel): one 0.5 s fill a
  // level, `onLevelUp` after each fill that reaches a level, `onComplete` at the end. At the level
  // maximum the last partial fill is left out (the gauge stays full).
  void StartExpProcessing(float beforeExp, int32_t beforeLevel, float afterExp, int32_t afterLevel, int32_t maxLevel,
                          std::function<void(int32_t)> onLevelUp, std::function<void()> onComplete);
  // Stops the count-up where it stands; no completion follows.
  void StopExpProcessing();
  void SetAddLevel(bool isActivity, int32_t addLevel, int32_t maxLevel);
  void SetAddLevel(bool isLevelUp, bool isLimitBreak, int32_t addLevel, int32_t maxLevel);
  void ChangeView(bool isLevelUp);
  void LoadIcon(const UnitModel& unit) {
    if (auto* v = BoardView()) v->LoadIcon(unit);
  }
  void LoadIcon(const EquipmentInfoModel& equip) {
    if (auto* v = BoardView()) v->LoadIcon(equip);
  }
  void SetIconSize(int32_t size) {
    if (auto* v = BoardView()) v->SetIconSize(size);
  }
  void SetIconLevel(int32_t level) {
    if (auto* v = BoardView()) v->SetIconLevel(level);
  }
  // The flash over mark `limitBreakCount` - 1 (brought to the front): at its limit-break moment
  // the marks show limitBreakCount + 1; `done` once it has gone (the flash with it).
  void StartLimitBreakEffect(int32_t limitBreakCount, std::function<void()> done);
  // One flash for each count at once, in list order; only the last calls `done`.
  void StartLimitBreakEffectConcurrently(const std::vector<int32_t>& limitBreakCounts, std::function<void()> done);

  // The code template of the strengthen screens' board, under `parent`.
  static UpgradeStatusBoardPresenter* MakeTemplate(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);

  UpgradeStatusBoardModel* BoardModel() const { return dynamic_cast<UpgradeStatusBoardModel*>(model_.get()); }
  UpgradeStatusBoardView* BoardView() const { return dynamic_cast<UpgradeStatusBoardView*>(view.get()); }

 private:
  engine::Steps ExpProcessingEnumerator(float beforeExp, int32_t beforeLevel, float afterExp, int32_t afterLevel,
                                        int32_t maxLevel, std::function<void(int32_t)> onLevelUp,
                                        std::function<void()> onComplete);
  // One fill of the gauge from `from` to `to` that ends at `level`; the remaining experience is
  // read from `needLevel`, the level whose bar fills.
  engine::Steps ExpGaugeEnumerator(float from, float to, int32_t level, int32_t needLevel, int32_t maxLevel);
  engine::Coroutine _expProcessingCoroutine, _expGaugeCoroutine;
  engine::tween::Tween _expGaugeTweener;
  bool _isPlaySe = false;
};

}  // namespace Ludra
