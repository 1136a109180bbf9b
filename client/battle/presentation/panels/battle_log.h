#pragma once
// The battle log's rows: for the whole battle so far, a header per wave and per turn, and for
// each command the acting unit, what it did, the damage, healing, statuses and dispels it caused
// on each target, the units it defeated and a blank line; notices where the party was wiped out
// and where the player continued. The rows are rebuilt from the turn records each time the log
// is filled and keep nothing of the battle. The panel and its list are the battle HUD's; the row
// cell is here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/rules/battle_result.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "engine/math.h"
#include "engine/ui/text.h"

namespace Ludra {

// The row kinds (`BattleLogScrollViewCell::CellType`).
enum class BattleLogCellType : int32_t { Wave = 0, Turn = 1, LeftAlign = 2, RightAlign = 3, Blank = 4 };

struct BattleLogCellData {
  BattleLogCellType CellType = BattleLogCellType::Blank;
  int32_t WaveCount = 0;
  int32_t TurnCount = 0;
  std::string CommonCellText;
  engine::Color CommonCellTextColor{1, 1, 1, 1};

  static constexpr engine::Color kDamageColor{1, 0, 0, 1};

  // The rows of the whole battle so far.
  static std::vector<BattleLogCellData> CreateCellDataList(const InGameAllCommandResultData& all);
  // The rows of one turn.
  static std::vector<BattleLogCellData> CreateCellDataList(const InGameTurnCommandResultData& turn);
  // The rows of one command; none when the command was cancelled because its unit was dead.
  static std::optional<std::vector<BattleLogCellData>> CreateCellDataList(const InGameOneCommandResultData& result);

  static BattleLogCellData CreateWaveCellData(int32_t waveCount);
  static BattleLogCellData CreateTurnCellData(int32_t turnCount);
  static BattleLogCellData CreateBlankCellData();
  static BattleLogCellData CreateContinueCellData();
  static BattleLogCellData CreatePlayerAnnihilationCellData();

  // The short word of a status kind; none for a kind without one.
  static std::optional<std::string> GetBuffTextForLog(SkillEnum::BuffType kind);
  static std::optional<std::string> GetDebuffTextForLog(SkillEnum::DebuffType kind);
  static std::optional<std::string> GetAdvantageTextForLog(SkillEnum::AdvantageType kind);
  static std::optional<std::string> GetAbnormalTextForLog(SkillEnum::AbnormalType kind);

  bool operator==(const BattleLogCellData& o) const {
    return CellType == o.CellType && WaveCount == o.WaveCount && TurnCount == o.TurnCount && CommonCellText == o.CommonCellText &&
           CommonCellTextColor == o.CommonCellTextColor;
  }
};

// The localisation keys of the log's texts. Formats take, in order: the actor's name (actor);
// the reason (cancel); the target's name and the command name (single-target skill); a unit's
// name and a total (damage, heal); a unit's name and the words (buff, debuff, advantage,
// abnormal, dispel); the target's name (attack); the damage (attack damage); the unit's name
// (defeated). Status words are "InGameBattleLogWord_<Buff|Debuff|Advantage|Abnormal>_<id>".
struct BattleLogTexts {
  static constexpr const char* Actor = "InGameBattleLogActor";
  static constexpr const char* Cancel = "InGameBattleLogCancel";
  static constexpr const char* Sealed = "InGameBattleLogSealed";
  static constexpr const char* SingleTargetSkill = "InGameBattleLogSingleTargetSkill";
  static constexpr const char* Damage = "InGameBattleLogDamage";
  static constexpr const char* Heal = "InGameBattleLogHeal";
  static constexpr const char* Buff = "InGameBattleLogBuff";
  static constexpr const char* Debuff = "InGameBattleLogDebuff";
  static constexpr const char* Advantage = "InGameBattleLogAdvantage";
  static constexpr const char* Abnormal = "InGameBattleLogAbnormal";
  static constexpr const char* Dispel = "InGameBattleLogDispel";
  static constexpr const char* Charge = "InGameBattleLogCharge";
  static constexpr const char* Guard = "InGameBattleLogGuard";
  static constexpr const char* Attack = "InGameBattleLogAttack";
  static constexpr const char* AttackDamage = "InGameBattleLogAttackDamage";
  static constexpr const char* EnemyDefeated = "InGameBattleLogEnemyDefeated";
  static constexpr const char* AllyDefeated = "InGameBattleLogAllyDefeated";
  static constexpr const char* Continue = "InGameBattleLogContinue";
  static constexpr const char* PlayerAnnihilation = "InGameBattleLogPlayerAnnihilation";
  static constexpr const char* WaveTitle = "InGameBattleLogWaveTitle";
  static constexpr const char* TurnTitle = "InGameBattleLogTurnTitle";
};

// One row of the log's list. The list (the HUD's) sets the colour, the separator, the text and
// its alignment from the row; header rows are 60 high, the others 36.
class BattleLogScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<BattleLogCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<BattleLogCellData>;

 public:
  using CellType = BattleLogCellType;
  BattleLogScrollViewCell() = default;
  BattleLogScrollViewCell(const BattleLogScrollViewCell& o) : Base(o), _commonText(o._commonText), _lineRoot(o._lineRoot) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void SetCommonText(const std::string& text);
  void SetCommonTextColor(engine::Color color);
  void SetCommonTextAline(engine::TextAnchor alignment);
  void SetLineRootActive(bool isActive);

  engine::Ref<engine::Text> _commonText;
  engine::Ref<engine::GameObject> _lineRoot;
};

}  // namespace Ludra
