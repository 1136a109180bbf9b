/*
 * Collects rows as text columns in memory, then turns them into master tables and installs them in
 * one go. A test first calls the Add methods or pushes rows into the vectors itself, and then
 * calls `InstallBattleMaster`; a row added later is not in the installed data. Rows join by id: a
 * detail ties a skill to an effect, and its effect id has to equal the `parameter_id` of a row in
 * the table of that effect's family. The id helpers keep those families apart, and the free
 * functions at the end supply a plain enemy row and a player unit to go with such data.
 */
#pragma once
// Test master data of the battle rules: a small master file built at test time, with skill
// details whose point is the strength the test wants, and the effect rows they name.
#include <memory>
#include <string>
#include <vector>

#include "client/battle/rules/battle_unit.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra::battle_testing {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Effect ids by family: buff 3xx, debuff 4xx, advantage 5xx, abnormal 6xx, dispel 85x.
inline int32_t BuffId(int32_t n) { return 300'000'000 + n; }
// The family is the leading digits, so n must stay small enough not to carry into the next one:
// `DebuffId(1)` is 400000001, while an n of 100000000 would already land among the advantages.
inline int32_t DebuffId(int32_t n) { return 400'000'000 + n; }
inline int32_t AdvantageId(int32_t n) { return 500'000'000 + n; }
inline int32_t AbnormalId(int32_t n) { return 600'000'000 + n; }
inline int32_t DispelId(int32_t n) { return 850'000'000 + n; }

// Filled by position, as in `{1, 1001, 11, 200}`, so the order of the fields matters. To set a
// trigger the group has to be written out as well: `{6, 901, BuffId(9), 2000, 0, 77}`.
struct Detail {
  int32_t manage;
  int32_t skill;
  int32_t effect;
  // The scale depends on the effect the detail names: in the golden battle 2000 is a 20 % attack
  // buff, but 60 is a 60 % counter.
  int32_t point;
  int32_t group = 0;
  int32_t trigger = 0;
};

// Fixture that holds the rows until they are installed. The members are protected, so a derived
// test can push a row directly when no Add method offers the column or table it needs, as the
// golden rows do for damage, heals, triggers and skills.
class BattleMasterFixture : public master_testing::MasterFixture {
 protected:
  std::vector<Row> details, passiveDetails, buffs, passiveBuffs, debuffs, advantages, passiveAdvantages, states, passiveStates,
      dispels, damages, recovers, limits, excludes, triggers, actives, passives;
  // Finished tables of types that have no row vector above, such as enemies and their AI. They are
  // appended as they stand, so adding a second table of one type does not merge its rows with the
  // first.
  std::vector<mdbuild::MasterTable> extra;

  // Whether an error line containing the text was logged.
  bool Logged(const std::string& text) const {
    // A case-sensitive substring search over the lines the world holds so far; an empty text
    // matches as soon as there is one line.
    for (const auto& l : world_->logs())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }

  void AddDetail(const Detail& d) {
    details.push_back({{"manage_id", S(d.manage)},
                       {"skill_id", S(d.skill)},
                       {"effect_id", S(d.effect)},
                       {"point", S(d.point)},
                       {"group_id", S(d.group)},
                       {"trigger_id", S(d.trigger)}});
  }
  // The passive row carries no `group_id`, so a group set in `d` has no effect here.
  void AddPassiveDetail(const Detail& d) {
    passiveDetails.push_back({{"manage_id", S(d.manage)},
                              {"skill_id", S(d.skill)},
                              {"effect_id", S(d.effect)},
                              {"point", S(d.point)},
                              {"trigger_id", S(d.trigger)}});
  }
  // Buffs and debuffs refer to this id through their `limitGroup`. Two effects with the same group
  // name the same limit row.
  void AddLimit(int32_t id, int32_t value) { limits.push_back({{"id", S(id)}, {"limit_value", S(value)}}); }
  // `effect` is the full id, as `BuffId` returns it, and must be the one used in the detail. The
  // strength is not set here but by the detail's point. The target defaults to 2, whereas
  // `AddDebuff` and `AddState` default to 1.
  void AddBuff(int32_t effect, int32_t kind, int32_t turn, int32_t limitGroup, int32_t target = 2, int32_t range = 0) {
    buffs.push_back({{"parameter_id", S(effect)},
                     {"kind", S(kind)},
                     {"target", S(target)},
                     {"range", S(range)},
                     {"turn", S(turn)},
                     {"limit_group_id", S(limitGroup)}});
  }
  // Unlike `AddBuff`, this writes no target or range column.
  void AddPassiveBuff(int32_t effect, int32_t kind, int32_t turn, int32_t limitGroup) {
    passiveBuffs.push_back(
        {{"parameter_id", S(effect)}, {"kind", S(kind)}, {"turn", S(turn)}, {"limit_group_id", S(limitGroup)}});
  }
  void AddDebuff(int32_t effect, int32_t kind, int32_t turn, int32_t limitGroup, int32_t hitRate = 10000, int32_t target = 1) {
    debuffs.push_back({{"parameter_id", S(effect)},
                       {"kind", S(kind)},
                       {"target", S(target)},
                       {"range", "0"},
                       {"hit_rate", S(hitRate)},
                       {"turn", S(turn)},
                       {"limit_group_id", S(limitGroup)}});
  }
  // Turn and count are separate limits: the golden counter has turn 0 and count 3, which gives it
  // three uses.
  void AddAdvantage(int32_t effect, int32_t kind, int32_t turn, int32_t count = 0, int32_t target = 2) {
    advantages.push_back({{"parameter_id", S(effect)},
                          {"kind", S(kind)},
                          {"target", S(target)},
                          {"range", "0"},
                          {"turn", S(turn)},
                          {"count", S(count)}});
  }
  void AddPassiveAdvantage(int32_t effect, int32_t kind, int32_t turn, int32_t count = 0, int32_t overrapCount = 0,
                           int32_t maxOverrap = 0) {
    passiveAdvantages.push_back({{"parameter_id", S(effect)},
                                 {"kind", S(kind)},
                                 {"turn", S(turn)},
                                 {"count", S(count)},
                                 {"overrap_count", S(overrapCount)},
                                 {"max_overrap", S(maxOverrap)}});
  }
  void AddPassiveState(int32_t effect, int32_t kind, int32_t turn) {
    passiveStates.push_back({{"parameter_id", S(effect)}, {"kind", S(kind)}, {"turn", S(turn)}});
  }
  // One row of an exclude list: the encoded status (30000 + buff, 40000 + debuff, 50000 + advantage).
  void AddDispelExclude(int32_t manage, int32_t excludeId, int32_t excludeParameter) {
    // For example, buff kind 100 is encoded as 30100 and debuff kind 150 as 40150. Rows with the
    // same `excludeId` make up one list, while `manage` numbers the single row.
    excludes.push_back({{"manage_id", S(manage)}, {"exclude_id", S(excludeId)}, {"exclude_parameter_id", S(excludeParameter)}});
  }
  void AddState(int32_t effect, int32_t kind, int32_t turn, int32_t hitRate = 10000, int32_t target = 1) {
    states.push_back({{"parameter_id", S(effect)},
                      {"kind", S(kind)},
                      {"target", S(target)},
                      {"range", "0"},
                      {"hit_rate", S(hitRate)},
                      {"turn", S(turn)}});
  }
  void AddDispel(int32_t effect, int32_t kind, int32_t effectValue, int32_t exclude = 0) {
    dispels.push_back({{"parameter_id", S(effect)},
                       {"kind", S(kind)},
                       {"target", "1"},
                       {"range", "0"},
                       {"hit_rate", "10000"},
                       {"effect_value", S(effectValue)},
                       {"exclude", S(exclude)}});
  }

  // The rows of the golden battle (tests/battle/battle_trace.golden): two player skills, an enemy
  // countdown skill, two enemies (one with a passive counter and an AI), a low-HP trigger. The
  // rules' trace test and the panels' tests play it; install with `InstallBattleMaster`.
  void AddGoldenBattleRows() {
    // Limit group 1 serves both the debuff of skill 1001 and the low-HP attack buff further down,
    // so changing 3000 touches both.
    AddLimit(1, 3000);
    // Unit 101: a two-hit damage skill with up to two bonus hits and a defence-down debuff.
    damages.push_back({{"parameter_id", "11"},
                       {"target_id", "0"},
                       {"target", "1"},
                       {"range", "0"},
                       {"genre", "1"},
                       {"hit_rate", "10000"},
                       {"hit_number", "2"},
                       {"max_bonus_hit_number", "4"},
                       {"bonus_hit_rate", "5000"},
                       {"critical_rate", "4"}});
    AddDebuff(DebuffId(1), 150, 2, 1, 8000);
    // Two details with the same skill id give the skill two effects: damage row 11 with strength
    // 200, and the debuff with 1500. The manage ids run on through the golden rows from 1 to 6, so
    // a new detail needs a fresh one.
    AddDetail({1, 1001, 11, 200});
    AddDetail({2, 1001, DebuffId(1), 1500});
    actives.push_back({{"skill_id", "1001"}, {"name", "Strike"}, {"cost", "3"}, {"overdrive_add", "10"}});
    // Unit 102: a single heal.
    recovers.push_back({{"parameter_id", "200000001"}, {"kind", "100"}, {"target_id", "0"}, {"target", "0"}, {"range", "0"}});
    // The effect id must spell the same number as the text "200000001" in the recover row above,
    // or the heal's detail points at nothing.
    AddDetail({3, 1002, 200'000'001, 300});
    actives.push_back({{"skill_id", "1002"}, {"name", "Mend"}, {"cost", "2"}, {"overdrive_add", "5"}, {"role", "4"}});
    // Enemy 3002's countdown skill: a hit on every player unit.
    damages.push_back({{"parameter_id", "12"},
                       {"target_id", "0"},
                       {"target", "1"},
                       {"range", "1"},
                       {"genre", "2"},
                       {"hit_rate", "9000"},
                       {"hit_number", "1"}});
    AddDetail({4, 2001, 12, 150});
    actives.push_back({{"skill_id", "2001"}, {"name", "Quake"}, {"cost", "0"}});
    // Builds an enemy row from the values in which the two enemies differ; 0 for `ai`, `skill` or
    // `counter` means the enemy has none. The maximum HP is twice `hp`, so 3001 ranges from 3000
    // to 6000. `ai` goes into `action_rate_ai`, which here carries the AI group and not a rate: 7
    // matches the `group_id` of the AI rows below.
    auto enemy = [](int32_t id, int32_t ai, int32_t skill, int32_t turn, int32_t counter, int32_t hp) {
      Row r{{"enemy_id", S(id)},
            {"name", "E" + S(id)},
            {"max_level", "10"},
            {"hp_min", S(hp)},
            {"hp_max", S(hp * 2)},
            {"offense_min", "400"},
            {"offense_max", "800"},
            {"defense_min", "300"},
            {"defense_max", "600"},
            {"speed_min", "90"},
            {"speed_max", "140"},
            {"growth_rate", "150"},
            {"stun", "10"},
            {"stun_threshold", "60"},
            {"hate_threshold", "5"},
            {"action_rate_attack", "60"},
            {"action_rate_guard", "30"},
            {"action_rate_charge", "10"},
            {"action_rate_ai", S(ai)},
            {"skill_1", S(skill)},
            {"skill_1_turn", S(turn)},
            {"type", "1"},
            {"genre", "1"},
            {"weight", "1"},
            {"tribe", "7"},
            {"passive_skill_1", S(counter)}};
      return r;
    };
    // Enemy 3001 carries a passive counter (60 %, three uses).
    AddAdvantage(AdvantageId(1), 300, 0, 3);
    passives.push_back({{"skill_id", "900"}, {"name", "Riposte"}});
    passiveAdvantages.push_back({{"parameter_id", S(AdvantageId(1))}, {"kind", "300"}, {"turn", "0"}, {"count", "3"}});
    // Closes the chain of the counter: enemy 3001 names passive skill 900, this detail leads from
    // 900 to `AdvantageId(1)`, and the passive advantage row gives its kind and three uses. The
    // point is the 60 %.
    AddPassiveDetail({5, 900, AdvantageId(1), 60});
    extra.push_back(TableOf<MasterEnemy>({enemy(3001, 7, 0, 0, 900, 3000), enemy(3002, 0, 2001, 2, 0, 9000)}));
    extra.push_back(TableOf<MasterEnemyAi>({
        {{"id", "1"},
         {"group_id", "7"},
         {"condition_id", "200001"},
         {"condition_value", "90"},
         {"action_id", "9000"},
         {"percentage", "-1"},
         {"priority", "5"},
         {"recast_limit", "2"}},
        {{"id", "2"},
         {"group_id", "7"},
         {"condition_id", "100000"},
         {"condition_value", "50"},
         {"action_id", "9001"},
         {"percentage", "-1"},
         {"priority", "1"},
         {"recast_limit", "-1"}},
    }));
    // A table without rows: it is part of the installed data, but a lookup in it finds no genre.
    extra.push_back(TableOf<MasterWeaponGenre>({}));
    // A low-HP trigger of a passive skill: a 20 % attack buff while the unit is at or below 50 %.
    AddPassiveBuff(BuffId(9), 100, 0, 1);
    // Trigger 77 ties this detail to the trigger row below. With its threshold of 50, a unit of
    // 2400 HP meets the condition from 1200 HP down.
    AddPassiveDetail({6, 901, BuffId(9), 2000, 0, 77});
    triggers.push_back(
        {{"trigger_id", "77"}, {"kind", "2"}, {"threshold", "50"}, {"target_id", "2"}, {"target", "2"}, {"turn", "-1"}});
  }

  // Call it after the last Add. The vectors are copied and not cleared, so a second call would
  // install the earlier rows again together with the new ones. A vector left empty still yields
  // its table, just without rows.
  void InstallBattleMaster() {
    std::vector<mdbuild::MasterTable> t{
        TableOf<MasterSkillActiveDetail>(details),
        TableOf<MasterSkillPassiveDetail>(passiveDetails),
        TableOf<MasterSkillActiveEffectBuffer>(buffs),
        TableOf<MasterSkillPassiveEffectBuffer>(passiveBuffs),
        TableOf<MasterSkillActiveEffectDebuffer>(debuffs),
        TableOf<MasterSkillActiveEffectAdvantage>(advantages),
        TableOf<MasterSkillPassiveEffectAdvantage>(passiveAdvantages),
        TableOf<MasterSkillActiveEffectState>(states),
        TableOf<MasterSkillPassiveEffectState>(passiveStates),
        TableOf<MasterSkillActiveEffectDispel>(dispels),
        TableOf<MasterSkillActiveEffectDamage>(damages),
        TableOf<MasterSkillActiveEffectRecover>(recovers),
        TableOf<MasterBufferDebufferLimit>(limits),
        TableOf<MasterBufferDispelExclude>(excludes),
        TableOf<MasterSkillTrigger>(triggers),
        TableOf<MasterSkillActive>(actives),
        TableOf<MasterSkillPassive>(passives),
    };
    for (auto& e : extra) t.push_back(e);
    Install(t);
  }
};

// Enemy 1 of the command tests, "E": 5000 HP, offense 300, defense 200, speed 100, up to level 10,
// stun threshold 100 and always attacking; `more` sets further columns (a later one wins).
inline Row PlainEnemyRow(const Row& more = {}) {
  // Minimum and maximum are equal for HP, offense, defense and speed, so the enemy's level does
  // not change them. Attack is the one action given a rate.
  Row r{{"enemy_id", "1"},         {"name", "E"},
        {"max_level", "10"},       {"hp_min", "5000"},
        {"hp_max", "5000"},        {"offense_min", "300"},
        {"offense_max", "300"},    {"defense_min", "200"},
        {"defense_max", "200"},    {"speed_min", "100"},
        {"speed_max", "100"},      {"growth_rate", "100"},
        {"stun_threshold", "100"}, {"action_rate_attack", "100"}};
  // Appending and not replacing is what lets a later column win: with `{"hp_max", "8000"}` the row
  // holds `hp_max` twice, 5000 and then 8000. `hp_min` stays at 5000, so HP then depends on the
  // level unless both are set.
  r.insert(r.end(), more.begin(), more.end());
  return r;
}

// A player unit of the golden battle: one active skill at level 30, no equipment; unit 101 leads.
inline std::shared_ptr<PlayerBattleDataModel> GoldenPlayerUnit(int32_t id, int32_t skill, int32_t hp, int32_t offense,
                                                               int32_t defense, int32_t speed, int32_t type, int32_t role) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = id;
  m->UnitName = "U" + std::to_string(id);
  m->Hp = hp;
  m->Offense = offense;
  m->Defense = defense;
  m->Speed = speed;
  m->Type = type;
  m->Role = role;
  m->Rarity = 4;
  m->Level = 40;
  m->Weight = 0;
  m->MultiStageRate = 5;
  m->HateLimit = 200;
  // The unit's single skill, which the golden turns use as the first entry of its skill list. Its
  // id must have rows in the installed data, as 1001 and 1002 do after `AddGoldenBattleRows`.
  m->ActiveSkills.push_back(std::make_shared<LudraUnitActiveSkillModel>(id, skill, 30, 0, 0));
  return PlayerBattleDataModel::Create(true, true, id == 101, "G", m, nullptr, 0, 0, {});
}

}  // namespace Ludra::battle_testing
