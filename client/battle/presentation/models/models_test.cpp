// The battle's models and tables: gauge values, command buttons, HUD counters, text pop-up
// parameters, number sprites and camera clips, result sub-models, direction enumerations.
#include <gtest/gtest.h>

#include <set>

#include "client/battle/presentation/models/direction_enums.h"
#include "client/battle/presentation/models/effect_number_font.h"
#include "client/battle/presentation/models/in_game_command_button_models.h"
#include "client/battle/presentation/models/in_game_hp_sp_gauge_model.h"
#include "client/battle/presentation/models/in_game_hud_models.h"
#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/battle/presentation/models/in_game_text_effect.h"
#include "client/battle/rules/battle_info.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/core/log/localization.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

using Ease = engine::tween::Ease;
using Material = InGameTextEffectParamTable::TextMaterialType;

// ---- HP/SP gauge model ------------------------------------------------------------------------

TEST(BattlePresentationModels, GaugeModelClampsEveryChangeAndKeepsThePreviousValue) {
  // The model starts with HP 300 of 1000, SP 50 of 200 and MP 4. The steps below build on each
  // other, so their order matters.
  InGameHpSpGaugeModel m(1, 2, 300, 1000, 50, 200, 4);
  EXPECT_EQ(m.PrevHp, 300);
  // 300 - 450 would be -150; the value stops at 0, and the previous value keeps the 300 from
  // before the hit.
  m.Damage(450);
  EXPECT_EQ(m.Hp, 0);
  EXPECT_EQ(m.PrevHp, 300);
  // 0 + 5000 stops at the limit of 1000. The previous value is the clamped 0, not the unclamped
  // -150.
  m.Heal(5000);
  EXPECT_EQ(m.Hp, 1000);
  EXPECT_EQ(m.PrevHp, 0);
  // The direct setter clamps as well, not just the relative changes.
  m.SetHp(-3);
  EXPECT_EQ(m.Hp, 0);
  m.GetSp(500);
  EXPECT_EQ(m.Sp, 200);
  EXPECT_EQ(m.PrevSp, 50);
  m.UseSp(250);
  EXPECT_EQ(m.Sp, 0);
  // The previous SP is the 0 left by UseSp, so a direct set also moves the old value along.
  m.SetSp(120);
  EXPECT_EQ(m.Sp, 120);
  EXPECT_EQ(m.PrevSp, 0);
  m.MpRecover(20);  // MP stays within 0..10 whatever the unit
  EXPECT_EQ(m.Mp, 10);
  EXPECT_EQ(m.PrevMp, 4);
  EXPECT_FLOAT_EQ(m.MpRatio(), 1.0f);
  m.SetMp(-1);
  EXPECT_EQ(m.Mp, 0);
}

TEST(BattlePresentationModels, GaugeModelRaisesALimitBelowTheValueWithAnError) {
  // The errors come from the model's constructor, so the world whose log is searched is created
  // before it.
  engine::TestWorld world;
  // HP 800 exceeds the limit of 500 and SP 150 exceeds 100. The value wins: the limit is raised to
  // it instead of the value being cut.
  InGameHpSpGaugeModel m(0, 0, 800, 500, 150, 100, 0);
  EXPECT_EQ(m.HpLimit, 800);
  EXPECT_EQ(m.SpLimit, 150);
  EXPECT_TRUE(world.LogContains("hp limit 500 below hp 800"));
  EXPECT_TRUE(world.LogContains("sp limit 100 below sp 150"));
}

TEST(BattlePresentationModels, GaugeModelRatios) {
  struct Case {
    int32_t sp;
    float spRatio;
  } cases[] = {{0, 0}, {50, 0.5f}, {100, 1}, {125, 2}, {150, 3}, {200, 5}};
  // Up to 100 SP the ratio is a plain fraction, 50 giving 0.5. Above that, 25 SP add one whole
  // step: 125 gives 2, 150 gives 3, and 200 gives 1 + 100 / 25 = 5.
  for (const auto& c : cases) {
    InGameHpSpGaugeModel m(0, 0, 1, 3, c.sp, 200, 0);
    EXPECT_FLOAT_EQ(m.SpRatio(), c.spRatio) << c.sp;
  }
  EXPECT_FLOAT_EQ(InGameHpSpGaugeModel(0, 0, 1, 3, 0, 0, 0).HpRatio(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(InGameHpSpGaugeModel(0, 0, 0, 0, 0, 0, 0).HpRatio(), 0.0f);  // empty, not 0 / 0
}

// ---- command button models ----------------------------------------------------------------------

class BattlePresentationModelsButtons : public ::testing::Test {
 protected:
  // Builds a living unit with 1000 HP and no abnormal status, so a test can take away its ability
  // to act by one explicit step.
  static PlayerUnitPtr Unit(int32_t id) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 1000;
    return PlayerBattleDataModel::Create(true, true, false, "A", m, nullptr, 0, 0, {});
  }
};

TEST_F(BattlePresentationModelsButtons, BuddyExistsOnlyWhileAnotherUnitCanAct) {
  auto a = Unit(1), b = Unit(2), c = Unit(3);
  InGameCommandButtonGroupModel group;
  group.SetUnitList({a, b, c});
  group.SetCurrentUnit(a);
  EXPECT_TRUE(group.IsBuddyExit());
  // The two other units drop out in different ways, b by having no HP and c by being petrified,
  // and both must stop counting as a buddy.
  b->SetCurrentHp(0);
  c->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Petrify);
  EXPECT_FALSE(group.IsBuddyExit());

  InGameCommandButtonModel button;
  button.SetCurrentUnit(b);
  EXPECT_FALSE(button.IsBuddyExit());  // no party list
  button.SetUnitList(std::make_shared<const PlayerUnitList>(PlayerUnitList{a, b}));
  // The current unit b still has 0 HP from above. The answer is true because a can act; the state
  // of the current unit itself does not enter into it.
  EXPECT_TRUE(button.IsBuddyExit());
}

TEST_F(BattlePresentationModelsButtons, NotificationsOfTheThreeModels) {
  auto a = Unit(1);
  InGameCommandButtonGroupModel group;
  int unitSeen = 0;
  auto s1 = group.CurrentUnit().Subscribe([&](const PlayerUnitPtr&) { ++unitSeen; });
  group.SetCurrentUnit(a);
  group.SetCurrentUnit(a);  // the same unit again still notifies
  EXPECT_EQ(unitSeen, 3);   // the initial value, then both sets

  InGameCommandButtonModel button;
  int commandSeen = 0;
  auto s2 = button.CommandData().Subscribe([&](const CommandPtr&) { ++commandSeen; });
  auto cmd = std::make_shared<InGameCommandData>(a, CommandMode::Attack);
  button.SetCommandData(cmd);
  button.SetCommandData(cmd);
  EXPECT_EQ(commandSeen, 2);

  InGameSpCommandButtonModel sp;
  // The level starts at -1, outside the computed levels, so the first set notifies even when it
  // yields level 0, as 99 does here.
  EXPECT_EQ(sp.Splevel().Value(), -1);
  std::vector<int32_t> levels;
  auto s3 = sp.Splevel().Subscribe([&](const int32_t& v) { levels.push_back(v); });
  // The argument is an SP amount, not a level: below 100 it gives 0, 100 and 124 give 1, 125 gives
  // 2, 150 gives 3 and 200 gives 5. Level 4 is passed over by the jump from 150 to 200.
  for (int32_t value : {99, 100, 124, 125, 150, 200, 200}) sp.SetSplevel(value);
  EXPECT_EQ(levels, (std::vector<int32_t>{-1, 0, 1, 2, 3, 5}));  // 124 and the second 200 change nothing
}

TEST_F(BattlePresentationModelsButtons, AvailabilityFollowsTheRules) {
  auto a = Unit(1), b = Unit(2);
  InGameCommandButtonModel button;
  button.SetCurrentUnit(a);
  button.SetUnitList(std::make_shared<const PlayerUnitList>(PlayerUnitList{a, b}));
  EXPECT_FALSE(button.IsAvailableCommand());  // no command
  // The unit and the party list were already set, so the command is the one thing that turns the
  // answer to true.
  button.SetCommandData(std::make_shared<InGameCommandData>(a, CommandMode::Attack));
  EXPECT_TRUE(button.IsAvailableCommand());
  // The status is added to the unit after the button received it, and the answer changes without
  // another set: availability is worked out from the unit's present state.
  a->StatusDataGroup.Add2TurnAbnormal(SkillEnum::AbnormalType::Petrify);
  EXPECT_FALSE(button.IsAvailableCommand());  // an uncontrollable unit
}

// ---- HUD counters and unit constants ---------------------------------------------------------------

TEST(BattlePresentationModels, CountersStartAtZeroAndNotifyChanges) {
  InGameWaveCountModel waves;
  std::vector<int32_t> seen;
  auto s = waves.CurrentTurn().Subscribe([&](const int32_t& v) { seen.push_back(v); });
  waves.SetCurrentTurn(1);
  waves.SetCurrentTurn(1);
  waves.SetCurrentTurn(2);
  // The leading 0 is the initial value delivered on subscription. The repeated 1 is dropped,
  // unlike the current unit of the button group, which notifies on an equal value too.
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2}));
  waves.SetCurrentWave(2);
  waves.SetWaveMax(3);
  waves.SetMaxTurn(30);
  EXPECT_EQ(waves.CurrentWave().Value(), 2);
  EXPECT_EQ(waves.WaveMax().Value(), 3);
  EXPECT_EQ(waves.MaxTurn().Value(), 30);

  InGameDropItemCountModel drops;
  drops.SetCommonItemCount(4);
  drops.SetRareItemCount(2);
  drops.SetSuperRareItemCount(1);
  // The three counts are packed into one number, 4 * 100 + 2 * 10 + 1 = 421, so setters that mixed
  // up their counters would give a different result.
  EXPECT_EQ(drops.CommonItemCount().Value() * 100 + drops.RareItemCount().Value() * 10 + drops.SuperRareItemCount().Value(), 421);
}

TEST(BattlePresentationModels, UnitCircleRadiusAndTheApproachPoint) {
  struct Case {
    ModelSize size;
    float radius;
  } cases[] = {{ModelSize::S, 2}, {ModelSize::M, 2}, {ModelSize::L, 2}, {ModelSize::LL, 2}, {ModelSize::XL, 3}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(InGameUnitConstants::GetUnitCircleRadius(c.size), c.radius);
  // A size outside the enumeration falls back to the radius of 2.
  EXPECT_FLOAT_EQ(InGameUnitConstants::GetUnitCircleRadius(static_cast<ModelSize>(9)), 2);
  EXPECT_EQ(InGameUnitConstants::UserUnitIndex, -1);
  EXPECT_EQ(InGameUnitConstants::OverdriveStageId, 101);

  engine::Vector3 target{0, 0, 10};
  // The approach stops one radius short of the target on the attacker's side: 10 - 3 = 7 for XL.
  EXPECT_EQ(InGameUnitConstants::GetApproachPosition(target, {0, 0, 0}, ModelSize::XL), engine::Vector3(0, 0, 7));
  // An attacker closer than the radius stops at its own position.
  EXPECT_EQ(InGameUnitConstants::GetApproachPosition(target, {0, 0, 9}, ModelSize::M), engine::Vector3(0, 0, 9));
}

// ---- text pop-up parameters ----------------------------------------------------------------------

struct Row {
  // Labels the failure messages and, in the table test, is also the key that is looked up. The
  // fields after it follow the argument order of the eleven-argument constructor.
  const char* key;
  float fadeIn, fadeOut, move, wait, delay, height, offset;
  int32_t loops;
  Ease ease;
  int32_t size;
  Material material;
};

// Compares the eleven parameters but not Text, which depends on the localisation table loaded at
// the time.
void ExpectRow(const InGameTextEffectParam& p, const Row& r) {
  // The checks sit in a shared helper, so a failure's own line would not tell which row it belongs
  // to; the trace adds the key.
  SCOPED_TRACE(r.key);
  EXPECT_FLOAT_EQ(p.FadeInDuration, r.fadeIn);
  EXPECT_FLOAT_EQ(p.FadeOutDuration, r.fadeOut);
  EXPECT_FLOAT_EQ(p.MoveDuration, r.move);
  EXPECT_FLOAT_EQ(p.WaitDuration, r.wait);
  EXPECT_FLOAT_EQ(p.Delay, r.delay);
  EXPECT_FLOAT_EQ(p.MoveHeight, r.height);
  EXPECT_FLOAT_EQ(p.LocalPosYViewOffset, r.offset);
  EXPECT_EQ(p.LoopTime, r.loops);
  EXPECT_EQ(p.TextEase, r.ease);
  EXPECT_EQ(p.FontSize, r.size);
  EXPECT_EQ(p.TextMaterialType, r.material);
}

// The values are written out instead of read from InGameTextEffectDefaults, so a changed constant
// shows up as a failure.
const Row kDefaults{"defaults", 0.1f, 0.25f, 0.5f, 0.5f, 0, 20, 50, 0, Ease::OutElastic, 30, Material::NormalOutline};

TEST(BattlePresentationModels, TextEffectTableHoldsTheSixteenRows) {
  using T = InGameTextEffectParamTable;
  // A second, handwritten copy of the table. Keys given as plain strings also pin the spelling
  // behind the header's constants.
  const Row rows[] = {
      {T::CriticalKey, 0, 0.5f, 0.6f, 1, 0, 37, 55, 0, Ease::OutBounce, 30, Material::Critical},
      {"InGameEffectDamageCut", 0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 30, Material::NormalOutline},
      {T::CriticalLargeKey, 0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 40, Material::Critical},
      {T::NormalSmallKey, 0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 20, Material::NormalOutline},
      {T::CriticalSmallKey, 0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 20, Material::Critical},
      {T::NormalLargeKey, 0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 40, Material::NormalOutline},
      {"InGameEffectMissText", 0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 30, Material::Miss},
      {T::HealKey, 0.3f, 0.3f, 0.7f, 1, 0, 60, 0, 0, Ease::OutBack, 40, Material::Heal},
      {"InGameEffectRegeneration", 0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Heal},
      {"InGameEffectHighRegeneration", 0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Heal},
      {"InGameEffectRefresh", 0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Heal},
      {"InGameEffectWeak", 0.1f, 0.2f, 0.3f, 0.4f, 0, 0, -30, 0, Ease::Unset, 30, Material::Weak},
      {"Abnormal", 0.1f, 0.2f, 0.5f, 0.8f, 0, -20, -30, 0, Ease::OutQuad, 18, Material::Abnormal},
      {"Debuff", 0.1f, 0.2f, 0.5f, 0.8f, 0, -20, -30, 0, Ease::OutQuad, 18, Material::Debuff},
      {"Buff", 0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Buff},
      {"Advantage", 0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Advantage},
  };
  EXPECT_EQ(T::TextParameterDic().size(), std::size(rows));
  // The row is fetched through the key constructor, so the lookup is tested too. A missing key
  // would yield the defaults, whose OutElastic ease appears in none of these rows, and so could
  // not pass unnoticed.
  for (const Row& r : rows) ExpectRow(InGameTextEffectParam(r.key), r);
}

TEST(BattlePresentationModels, TextEffectParamTakesTheTextOfItsKeyAndTheRowOfKeyOrMaterial) {
  // Supplies text for two keys only. BuffAttackUp has a text but no row, which lets the checks
  // below tell the text lookup from the row lookup.
  Localization::LoadTable("English", "Key,English\nInGameEffectWeak,WEAK!\nBuffAttackUp,ATK UP\n");
  InGameTextEffectParam weak("InGameEffectWeak");
  EXPECT_EQ(weak.Text, "WEAK!");

  // The material chooses the row whatever the text.
  InGameTextEffectParam debuff(Material::Debuff, "BuffAttackUp");
  EXPECT_EQ(debuff.Text, "ATK UP");
  ExpectRow(debuff, {"Debuff", 0.1f, 0.2f, 0.5f, 0.8f, 0, -20, -30, 0, Ease::OutQuad, 18, Material::Debuff});
  // The reverse case: a key without a text leaves Text empty, yet the Buff row is still applied.
  InGameTextEffectParam buff(Material::Buff, "NoSuchKey");
  EXPECT_EQ(buff.Text, "");
  ExpectRow(buff, {"Buff", 0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Buff});

  // No row: the defaults, not row 2; a material without a row also ends on the default outline.
  ExpectRow(InGameTextEffectParam("InGameEffectUnknown"), kDefaults);
  // Neither argument leads to a row here. The material's name is "Critical", which is not a key of
  // the table, and the row that InGameEffectWeak does have is ignored because that key serves for
  // the text alone.
  ExpectRow(InGameTextEffectParam(Material::Critical, "InGameEffectWeak"), kDefaults);

  // Re-applying a row never touches the text.
  weak.SetTextEffectParam("Abnormal");
  EXPECT_EQ(weak.Text, "WEAK!");
  EXPECT_EQ(weak.TextMaterialType, Material::Abnormal);
  // The localisation table is static state that outlives this test, so a table with a header and
  // no rows is loaded last. The checks above use EXPECT, which does not return early, so a failed
  // one still lets this line run.
  Localization::LoadTable("English", "Key,English\n");
}

TEST(BattlePresentationModels, TextEffectDefaultsAreThePublishedValues) {
  using D = InGameTextEffectDefaults;
  // The number itself is pinned, so inserting an ease before OutElastic in the enumeration would
  // fail here.
  EXPECT_EQ(static_cast<int32_t>(D::DefaultTextEase), 24);
  EXPECT_EQ(static_cast<int32_t>(D::DefalutTextMaterialType), 0);
  EXPECT_STREQ(D::CharacterAvoidedText, "MISS");
  ExpectRow(InGameTextEffectParam(), kDefaults);
}

// ---- number sprites and camera clips ---------------------------------------------------------------

TEST(BattlePresentationModels, FontTypesAndTheirSprites) {
  using F = EffectNumberFontTable::FontType;
  // The first flag stands for critical and the second for curse; both together have a font type of
  // their own, so neither outranks the other.
  EXPECT_EQ(EffectNumberFontTable::GetFontType(true, true), F::CurseCritical);
  EXPECT_EQ(EffectNumberFontTable::GetFontType(true, false), F::Critical);
  EXPECT_EQ(EffectNumberFontTable::GetFontType(false, true), F::Curse);
  EXPECT_EQ(EffectNumberFontTable::GetFontType(false, false), F::Normal);

  // The four types GetFontType can answer. Only these have hit and total sprites, though the
  // number fonts cover the values 0 to 10.
  const std::set<F> hitTypes{F::Normal, F::Critical, F::Curse, F::CurseCritical};
  std::set<std::string> prefixes;
  for (int32_t i = 0; i <= 10; ++i) {
    F t = static_cast<F>(i);
    // Two truth values are compared, so the check works both ways: a missing name for a hit type
    // fails, and so does a name for a type outside the set.
    EXPECT_EQ(!EffectNumberFontTable::GetHitSpriteName(t).empty(), hitTypes.count(t) == 1) << i;
    EXPECT_EQ(!EffectNumberFontTable::GetTotalSpriteName(t).empty(), hitTypes.count(t) == 1) << i;
    EXPECT_EQ(!EffectNumberFontTable::GetCriticalSpriteName(t).empty(), t == F::Critical || t == F::CurseCritical) << i;
    prefixes.insert(EffectNumberFontTable::FontNumberSpriteNameDic().at(t));
  }
  // The set merges equal prefixes, so a size of 11 after eleven inserts proves that no two types
  // share one.
  EXPECT_EQ(prefixes.size(), 11u);  // every kind of number has its own font
}

TEST(BattlePresentationModels, CameraClipTableOrderAndDirectorTypes) {
  using D = DirectorType;
  const auto& dic = InGameCameraClipNames::InGameAnimNameDic();
  ASSERT_EQ(dic.size(), 23u);
  // The types are kept in the table's own order and the names in a set: the first shows a moved
  // entry, the second a repeated name.
  std::vector<D> types;
  std::set<std::string> names;
  for (const auto& [name, type] : dic) {
    types.push_back(type);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 23u);
  // The expected order is built as runs of equal types: 4 + 4 + 1 + 4 + 8 + 2 = 23, the size
  // asserted above. A new clip has to be added to the right run as well as to the count.
  std::vector<D> expected;
  auto add = [&](int count, D type) { expected.insert(expected.end(), count, type); };
  add(4, D::Normal);
  add(4, D::SwitchPlayerUnit);
  add(1, D::Normal);
  add(4, D::AimTracking);
  add(8, D::CamAndAimTracking);
  add(2, D::Normal);
  EXPECT_EQ(types, expected);
  // The command wait's clips are among them.
  EXPECT_EQ(InGameCameraClipNames::GetDirectorType("ing_cam_mot_cmd_def_loop"), D::Normal);
  EXPECT_EQ(InGameCameraClipNames::GetDirectorType("ing_cam_mot_battle_def"), D::Normal);
  EXPECT_EQ(InGameCameraClipNames::GetDirectorType("ing_cam_mot_cmd_char_03"), D::SwitchPlayerUnit);
  EXPECT_EQ(InGameCameraClipNames::GetDirectorType("ing_cam_mot_enemy_skill_l_loop"), D::CamAndAimTracking);
  // A name that is not in the table answers None instead of failing.
  EXPECT_EQ(InGameCameraClipNames::GetDirectorType("ing_cam_other"), D::None);
}

// ---- result and small models ---------------------------------------------------------------------

TEST(BattlePresentationModels, DropItemCellsOnePerRewardInOrderEachWithItsOwnModel) {
  std::vector<RewardInfo> rewards(3);
  for (int32_t i = 0; i < 3; ++i) {
    rewards[i].ItemType = 25;
    // Ids and counts differ per reward, so a cell in the wrong place or holding another reward's
    // data is noticed.
    rewards[i].ItemId = 100 + i;
    rewards[i].Count = i + 1;
  }
  auto cells = ResultDropItemCellData::CreateScrollViewCellDataList(rewards);
  // The size is asserted, not just expected, because the loop below indexes the cells.
  ASSERT_EQ(cells.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[i]->RewardInfoModel->ItemId, 100 + i);
    EXPECT_EQ(cells[i]->RewardInfoModel->Count, i + 1);
  }
  // These are pointers: two cells sharing one reward model would compare equal here.
  EXPECT_NE(cells[0]->RewardInfoModel, cells[1]->RewardInfoModel);
  EXPECT_TRUE(ResultDropItemCellData::CreateScrollViewCellDataList({}).empty());
}

TEST(BattlePresentationModels, ResultSubModelsHoldTheResultOfEveryResponseKind) {
  ResponseQuestend solo;
  solo.GetClearGold = 10;
  ResponseMultiquestEnd coop;
  coop.GetClearGold = 20;
  coop.GetClearFriendPoint = 12;
  ResponseMultiquestFallbackend fallback;
  fallback.GetClearGold = 30;
  fallback.GetClearFriendPoint = 5;
  ResponseRaidEnd raid;
  ResponseTutorialQuestend tutorial;
  tutorial.GetClearGold = 300;
  // One row for each kind of response, with the gold and friend points the drop model should take
  // from it. A kind that lacks a value gives 0, as the solo answer does for friend points.
  struct Case {
    std::shared_ptr<const ResponseQuestendModelBase> response;
    int32_t gold, friendPoint;
  } cases[] = {
      {std::make_shared<ResponseQuestendModel>(solo), 10, 0},
      {std::make_shared<ResponseMultiquestEndModel>(coop), 20, 12},
      {std::make_shared<ResponseMultiquestFallbackEndModel>(fallback), 30, 5},
      {std::make_shared<ResponseWorldRaidQuestendModel>(raid), 0, 0},  // the raid answer has neither
      {std::make_shared<ResponseTutorialQuestendModel>(tutorial), 300, 0},
  };
  for (const auto& c : cases) {
    auto result =
        std::make_shared<const QuestEndResultModel>(c.response, InGameResultStage{1, InGameMode::Single, false, true, 11});
    InGameResultDropItemGroupModel drops;
    drops.SetRequestQuestEndModel(result);
    EXPECT_EQ(drops.GetClearGold, c.gold);
    EXPECT_EQ(drops.GetClearFriendPoint, c.friendPoint);
    EXPECT_EQ(drops.RequestQuestEndModel, result);
    ResultPlayerInfoGroupModel player{result};
    InGameResultUnitInfoGroupModel units{result};
    // The addresses are compared, so the result must refer to the very response it was given, not
    // to an equal copy.
    EXPECT_EQ(&player.RequestQuestEndModel->Response(), c.response.get());
    EXPECT_EQ(units.RequestQuestEndModel->GetQuestendModelType(), c.response->GetQuestendModelType());
  }
  InGameResultDropItemGroupModel cleared;
  // A leftover value is planted first, so the 0 at the end shows that a null result resets the
  // gold instead of leaving the old amount.
  cleared.GetClearGold = 9;
  cleared.SetRequestQuestEndModel(std::shared_ptr<const QuestEndResultModel>());
  EXPECT_EQ(cleared.GetClearGold, 0);
}

TEST(BattlePresentationModels, StatusIconModelNotifiesItsIcon) {
  UnitStatusIconModel icon;
  std::vector<UnitStatusPtr> seen;
  auto s = icon.Stauts().Subscribe([&](const UnitStatusPtr& v) { seen.push_back(v); });
  auto status = std::make_shared<UnitStatusData>();
  icon.SetStatus(status);
  icon.SetStatus(status);
  // Two entries: the null icon delivered on subscription and the first set. Setting the same
  // status again adds none. The assertion also guards the indexing below.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], nullptr);
  EXPECT_EQ(seen[1], status);
}

TEST(BattlePresentationModels, AmbientColourOfTheSetterOrGrey) {
  // A type local to the test is enough, since the function takes a pointer to a type that has an
  // AmbientColor.
  struct Setter {
    engine::Color AmbientColor{0.2f, 0.3f, 0.4f, 1};
  } setter;
  EXPECT_EQ(BackGroundSetterUtility::GetAmbientColor(&setter), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
  // The cast gives the null pointer a setter type; a bare nullptr would carry none.
  EXPECT_EQ(BackGroundSetterUtility::GetAmbientColor(static_cast<const Setter*>(nullptr)), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(BackGroundSetterUtility::GetAmbientColor(std::optional<engine::Color>{}), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

// ---- direction enumerations ----------------------------------------------------------------------

TEST(BattlePresentationModels, DirectionEnumerationNumbers) {
  // These checks fix the numeric values of the enumerators, so reordering an enumeration or
  // inserting into it fails here even though code using the names would still compile.
  EXPECT_EQ(static_cast<int32_t>(DirectionEnum::UnitSideType::EnemyAll), 4);
  EXPECT_EQ(static_cast<int32_t>(DirectionEnum::FadeType::FadeOut), 1);
  EXPECT_EQ(static_cast<int32_t>(DirectionEnum::Range::Default), -1);
  EXPECT_EQ(static_cast<int32_t>(DirectionEnum::Range::Long), 1);
  EXPECT_EQ(static_cast<int32_t>(DirectionEnum::DirectionCallbackType::NameCutIn), 1);
  // The outer parentheses are required: without them the macro would split its argument at the
  // comma between the template arguments. The check itself shows that both names are one type, so
  // values pass between them without a cast.
  EXPECT_TRUE((std::is_same_v<DirectionEnum::DirectionCallbackType, ICommandResultDirection::Callback>));
  EXPECT_TRUE((std::is_same_v<DirectionDefine::UnitSideType, Presentation::UnitSideType>));
  EXPECT_EQ(static_cast<int32_t>(UnitActionDirectionEnum::DirectionType::WorldRaidTurnOver), 5);
  EXPECT_EQ(static_cast<int32_t>(UnitActionDirectionEnum::DirectionCallbackType::EndDirection), 2);
}

}  // namespace
}  // namespace Ludra
