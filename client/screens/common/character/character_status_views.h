#pragma once
// The unit panels of the character screens: the information screen's status tab, the small
// status panel other screens place (the investigation party shows it), and the unit skill list
// (also read by the co-op member information). Each shows level, gauge, the four totals with
// their bonuses, closeness and the limit-break marks of one unit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/gauges.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Ludra {

// Display texts of the panels (their keys are ours; the arguments are fixed).
struct CharacterStatusTexts {
  static constexpr const char* LevelMaxFormat = "CharacterInformation_LevelMax";             // {0} the cap
  static constexpr const char* NextLevelExpFormat = "CharacterInformation_NextLevelExp";     // {0} exp to go
  static constexpr const char* LimitBreakHint = "CharacterInformation_LimitBreakHint";       // at a cap short of the last
  static constexpr const char* NextLevelExpMaxFormat = "CharacterInformation_NextLevelMax";  // {0} always 0
  static constexpr const char* OverdriveLevelFormat = "CharacterInformation_OverdriveLevel";
  static constexpr const char* OverdriveLevelFrame = "CharacterInformation_OverdriveLevelFrame";
  static constexpr const char* ClosenessLevel = "Level_s";
  static constexpr const char* MiniLevelFormat = "CharacterMiniStatus_Level";          // {0} level, {1} cap
  static constexpr const char* MiniClosenessFormat = "CharacterMiniStatus_Closeness";  // {0} level, {1} 17

  // Below the cap the exp still needed; at a cap with limit breaks left the hint; else 0.
  static std::string NextLevelMessage(const UnitModel& unit);
  // The four totals: base, then the skill bonus, then the closeness-maximum bonus.
  static UnitStatusValues Totals(const UnitModel& unit);
};

// One limit-break mark of the panels, for `LimitBreak` L of `LimitBreakMax` M.
struct CharacterLimitBreakIcon {
  bool BaseEnabled = false;  // i + 1 < M
  bool Reached = false;      // i < L - 1
  bool IsMax = false;        // L == M
  bool Enabled = false;      // i < M - 1
  std::string Sprite;
  bool operator==(const CharacterLimitBreakIcon&) const = default;
  static std::vector<CharacterLimitBreakIcon> For(int32_t limitBreak, int32_t limitBreakMax, size_t count);
};

// The texts and marks of one limit-break icon row.
class CharacterLimitBreakIconRow {
 public:
  std::vector<engine::Ref<engine::GameObject>> Bases;
  std::vector<engine::Ref<LudraImageCustom>> Icons;
  void Remap(const engine::CloneMap& map);
  std::vector<CharacterLimitBreakIcon> Show(const UnitModel& unit);
};

// The information screen's status tab.
class CharacterStatusTabView : public engine::MonoBehaviour {
 public:
  CharacterStatusTabView() = default;
  CharacterStatusTabView(const CharacterStatusTabView& o)
      : engine::MonoBehaviour(o), _levelText(o._levelText), _levelMaxText(o._levelMaxText), _nextLevelText(o._nextLevelText),
        _luckText(o._luckText), _hpText(o._hpText), _offenseText(o._offenseText), _defenseText(o._defenseText),
        _speedText(o._speedText), _closenessText(o._closenessText), _overdriveNameText(o._overdriveNameText),
        _overdriveRubyText(o._overdriveRubyText), _overdriveDescriptionText(o._overdriveDescriptionText),
        _overdriveLevelText(o._overdriveLevelText), _expGauge(o._expGauge), _limitBreak(o._limitBreak) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraTextMeshProText> _levelText, _levelMaxText, _nextLevelText, _luckText, _hpText, _offenseText, _defenseText,
      _speedText, _closenessText, _overdriveNameText, _overdriveRubyText, _overdriveDescriptionText, _overdriveLevelText;
  engine::Ref<LudraGaugeViewBase> _expGauge;
  CharacterLimitBreakIconRow _limitBreak;

  struct ShownTexts {
    std::string Level, LevelMax, NextLevel, Luck, Hp, Offense, Defense, Speed, Closeness, OverdriveName, OverdriveRuby,
        OverdriveDescription, OverdriveLevel;
    float ExpRate = 0;
    std::vector<CharacterLimitBreakIcon> LimitBreak;
  };
  const ShownTexts& Shown() const { return shown_; }

  // Shows or hides the tab; shown with a unit it is filled from that unit.
  void SetActivate(bool isActive, const UnitModel* unit);

 private:
  ShownTexts shown_;
};

// The small status panel.
class CharacterMiniStatusView : public engine::MonoBehaviour {
 public:
  CharacterMiniStatusView() = default;
  CharacterMiniStatusView(const CharacterMiniStatusView& o)
      : engine::MonoBehaviour(o), _titleText(o._titleText), _nameText(o._nameText), _levelText(o._levelText), _hpText(o._hpText),
        _offenseText(o._offenseText), _defenseText(o._defenseText), _speedText(o._speedText), _closenessText(o._closenessText),
        _expGauge(o._expGauge), _closenessGauge(o._closenessGauge), _obtainedTodayMark(o._obtainedTodayMark),
        _limitBreak(o._limitBreak) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraTextMeshProText> _titleText, _nameText, _levelText, _hpText, _offenseText, _defenseText, _speedText,
      _closenessText;
  engine::Ref<LudraGaugeViewBase> _expGauge, _closenessGauge;
  engine::Ref<engine::GameObject> _obtainedTodayMark;
  CharacterLimitBreakIconRow _limitBreak;

  struct ShownTexts {
    std::string Title, Name, Level, Hp, Offense, Defense, Speed, Closeness;
    float ExpRate = 0;
    bool ClosenessShown = false;
    float ClosenessRate = 0;
    bool ObtainedToday = false;
    std::vector<CharacterLimitBreakIcon> LimitBreak;
  };
  const ShownTexts& Shown() const { return shown_; }

  void SetActivate(bool isActive, const UnitModel* unit);
  engine::RectTransform* GetRectTransform() { return gameObject()->rectTransform(); }

 private:
  ShownTexts shown_;
};

class FrameBackgroundView;
class StatusBoardPresenter;
class StatusBoardViewBase;

// Pieces of the character screens' templates.
struct CharacterScreenLayout {
  // The framed panel (its canvas groups and frame parts wired).
  static FrameBackgroundView* MakeFrameBackground(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
  // A unit's status board (level, statuses with their gains, luck, five limit-break marks).
  static StatusBoardPresenter* MakeStatusBoard(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
  // The texts and the five limit-break marks every board view has, under `board`.
  static void MakeStatusBoardParts(StatusBoardViewBase* view, engine::Transform* board);
  // The small status panel (title, name, level, experience, the four totals, closeness with its
  // obtained-today mark, four limit-break marks), shown.
  static CharacterMiniStatusView* MakeMiniStatusView(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size);
};

// One row of the unit skill list: a skill, or (without one) the overdrive.
struct UnitSkillCellData {
  std::optional<SkillInfoModel> Skill;
  std::shared_ptr<LudraUnitOverdriveModel> Overdrive;
  int32_t OverdriveLevel = 1;
  explicit UnitSkillCellData(SkillInfoModel skill) : Skill(std::move(skill)) {}
  UnitSkillCellData(std::shared_ptr<LudraUnitOverdriveModel> overdrive, int32_t level)
      : Overdrive(std::move(overdrive)), OverdriveLevel(level) {}
};

// What one skill list row shows.
struct UnitSkillCellTexts {
  bool SkillRoot = false, OverdriveRoot = false, MpRoot = false;
  std::string SkillTypeSprite, RoleTypeSprite, Ruby, Name, Description, Level, LevelMax, Mp, OverdriveTitle, SkillTitle;
  static UnitSkillCellTexts For(const UnitSkillCellData& data);
};

}  // namespace Ludra
