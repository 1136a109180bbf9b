#pragma once
// The panels' test fixture: the rules' golden battle (tests/battle/battle_trace.golden, made by
// client/battle/rules/battle_trace_test.cpp: the same master data, units and seed), the icon
// records and extra options the status rows read, texts whose formats show every argument, and
// the panels' templates.
#include <gtest/gtest.h>

#include "client/battle/presentation/panels/battle_log.h"
#include "client/battle/presentation/panels/battle_panel_templates.h"
#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/rules/testing/battle_master.h"
#include "client/battle/rules/testing/golden_battle_turns.h"
#include "client/battle/sequence/in_game_turn_decision.h"
#include "client/core/log/localization.h"
#include "client/data/user/local_save_data.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"

namespace Ludra::panels_testing {

using namespace battle_testing;

// Formats that show every argument, so a row's text tells which key and arguments made it.
inline constexpr const char* kPanelTexts =
    "Key,English\n"
    "InGameBattleLogActor,[{0}]\n"
    "InGameBattleLogCancel,cancel {0}\n"
    "InGameBattleLogSealed,sealed\n"
    "InGameBattleLogSingleTargetSkill,{1} > {0}\n"
    "InGameBattleLogDamage,{0} dmg {1}\n"
    "InGameBattleLogHeal,{0} heal {1}\n"
    "InGameBattleLogBuff,{0} buff {1}|\n"
    "InGameBattleLogDebuff,{0} debuff {1}|\n"
    "InGameBattleLogAdvantage,{0} adv {1}|\n"
    "InGameBattleLogAbnormal,{0} abn {1}|\n"
    "InGameBattleLogDispel,{0} dispel {1}|\n"
    "InGameBattleLogCharge,charge\n"
    "InGameBattleLogGuard,guard\n"
    "InGameBattleLogAttack,attack {0}\n"
    "InGameBattleLogAttackDamage,{0} damage\n"
    "InGameBattleLogEnemyDefeated,defeated {0}\n"
    "InGameBattleLogAllyDefeated,fell {0}\n"
    "InGameBattleLogContinue,continued\n"
    "InGameBattleLogPlayerAnnihilation,wiped out\n"
    "InGameBattleLogWord_Buff_100,ATK\n"
    "InGameBattleLogWord_Buff_240,never shown\n"
    "InGameBattleLogWord_Debuff_150,DEF\n"
    "InGameBattleLogWord_Advantage_100,REGEN\n"
    "InGameBattleLogWord_Advantage_330,never shown\n"
    "InGameBattleLogWord_Abnormal_205,SEAL\n"
    "InGameBattleLogWord_Abnormal_500,STUN\n"
    "InGameUnitStatusDetailCount,{0} uses\n"
    "InGameUnitDetailHp,HP {0}/{1}\n"
    "InGameUnitDetailSp,SP {0}/{1}\n"
    "InGameUnitDetailMp,MP {0}/{1}\n"
    "Battle_Tribe_Beast,Beast\n"
    "UnitTypeName_1,Power\n"
    "UnitTribeName_7,Beasts\n";

// The rules' golden battle: the same master data, units, seed and commands as the trace test.
class BattlePresentationPanels : public BattleMasterFixture {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    Localization::LoadTable("English", kPanelTexts);
    AddGoldenBattleRows();
    // Status detail rows: an extra option of each kind (a defence-down debuff of 1500, a heal)
    // and icon records, one of them not displayed.
    AddDebuff(DebuffId(2), 150, 2, 1);
    AddDetail({7, 1003, DebuffId(2), 1500});
    recovers.push_back({{"parameter_id", "200000002"}, {"kind", "100"}, {"target_id", "0"}, {"target", "0"}, {"range", "0"}});
    AddDetail({8, 1004, 200'000'002, 300});
    actives.push_back({{"skill_id", "1003"}, {"name", "Break"}});
    actives.push_back({{"skill_id", "1004"}, {"name", "Cure"}});
    auto icon = [](int32_t id, int32_t type, int32_t kind, const std::string& text, int32_t flag) {
      return Row{
          {"icon_id", S(id)}, {"efect_type", S(type)}, {"kind_id", S(kind)}, {"description", text}, {"displayflag", S(flag)}};
    };
    extra.push_back(TableOf<MasterIcon>(
        {icon(1, 0, 100, "Attack up", 1), icon(2, 1, 150, "Defence down", 1), icon(3, 0, 101, "Physical attack up", 0)}));
    InstallBattleMaster();
    RegisterBattlePanelTemplates();
    // Popups as the game makes them: the framework's templates and the game's storing object.
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    auto& rng = *InGameRandomSingleton::Instance();
    rng.SetUp(20260101);
    rng.ResetStatusIdSeed();
    BattleCommandCalculator::ResetForBattle();
    units = MakeGoldenBattleUnits();
    striker = units.striker;
    healer = units.healer;
    e1 = units.e1;
    e2 = units.e2;
    players = units.players;
    enemies = units.enemies;
  }

  void TearDown() override {
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject";
    BattleMasterFixture::TearDown();
  }

 public:
  // Ticks until `done`, at most 200 frames of 0.05 s.
  bool Settle(const std::function<bool()>& done) { return world_->TickUntil(done, 200, 0.05); }

 protected:
  // The golden battle's three turns as turn records: the trace test's commands in its order,
  // each cancelled as the sequence decides (a dead actor, a stunned one), the rest calculated,
  // with the trace test's turn-end steps in between.
  InGameAllCommandResultData PlayGoldenBattle() {
    InGameAllCommandResultData all;
    for (int32_t turn = 1; turn <= 3; ++turn) {
      auto record = std::make_shared<InGameTurnCommandResultData>(1, turn);
      UnitList stunned;
      for (const auto& u : units.Everyone())
        if (u->StatusDataGroup.IsStun()) stunned.push_back(u);
      std::vector<CommandPtr> commands = GoldenTurnCommands(units, turn);
      for (const auto& c : commands) {
        bool enemy = c->BattleData->GetUnitSide() == UnitSide::Enemy;
        record->OneCommandResultDataList.push_back(InGameOneCommandResultData::ConvertToOneCommandResultData_New(
            c, enemy ? enemies : players, enemy ? players : enemies));
      }
      for (const auto& r : record->OneCommandResultDataList) {
        r->CancelData = InGameTurnDecision::DecideCancel(*r, InGameDecidedTurn{});
        if (r->CancelData.IsCanceled) continue;
        BattleCommandCalculator::CalcCommandResult(r);
        BattleCommandCalculator::CalcTriggerStatus(players, nullptr, nullptr, nullptr);
        BattleCommandCalculator::CalcTriggerStatus(enemies, nullptr, nullptr, nullptr);
      }
      GoldenTurnEnd(units, stunned);
      all.TurnCommandResultList.push_back(record);
    }
    return all;
  }

  // A command of `actor` with an empty record (no targets, no effects), ready to be filled by hand.
  CommandResultPtr Command(const CommandPtr& c) {
    bool enemy = c->BattleData->GetUnitSide() == UnitSide::Enemy;
    return InGameOneCommandResultData::ConvertToOneCommandResultData_New(c, enemy ? enemies : players, enemy ? players : enemies);
  }
  static std::vector<BattleLogCellData> RowsOf(const InGameOneCommandResultData& r) {
    auto rows = BattleLogCellData::CreateCellDataList(r);
    return rows ? *rows : std::vector<BattleLogCellData>{};
  }

  GoldenBattleUnits units;
  std::shared_ptr<PlayerBattleDataModel> striker, healer;
  std::shared_ptr<EnemyBattleDataModel> e1, e2;
  UnitList players, enemies;
};

}  // namespace Ludra::panels_testing
