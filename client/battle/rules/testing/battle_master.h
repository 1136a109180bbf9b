#pragma once
// Test master data of the battle rules: a small master file built at test time, with skill
// details whose point is the strength the test wants, and the effect rows they name.
#include <string>
#include <vector>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra::battle_testing {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Effect ids by family: buff 3xx, debuff 4xx, advantage 5xx, abnormal 6xx, dispel 85x.
inline int32_t BuffId(int32_t n) { return 300'000'000 + n; }
inline int32_t DebuffId(int32_t n) { return 400'000'000 + n; }
inline int32_t AdvantageId(int32_t n) { return 500'000'000 + n; }
inline int32_t AbnormalId(int32_t n) { return 600'000'000 + n; }
inline int32_t DispelId(int32_t n) { return 850'000'000 + n; }

struct Detail {
  int32_t manage;
  int32_t skill;
  int32_t effect;
  int32_t point;
  int32_t group = 0;
  int32_t trigger = 0;
};

class BattleMasterFixture : public master_testing::MasterFixture {
 protected:
  std::vector<Row> details, passiveDetails, buffs, passiveBuffs, debuffs, advantages, passiveAdvantages, states, passiveStates,
      dispels, damages, recovers, limits, excludes, triggers, actives, passives;
  std::vector<mdbuild::MasterTable> extra;

  // Whether an error line containing the text was logged.
  bool Logged(const std::string& text) const {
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
  void AddPassiveDetail(const Detail& d) {
    passiveDetails.push_back({{"manage_id", S(d.manage)},
                              {"skill_id", S(d.skill)},
                              {"effect_id", S(d.effect)},
                              {"point", S(d.point)},
                              {"trigger_id", S(d.trigger)}});
  }
  void AddLimit(int32_t id, int32_t value) { limits.push_back({{"id", S(id)}, {"limit_value", S(value)}}); }
  void AddBuff(int32_t effect, int32_t kind, int32_t turn, int32_t limitGroup, int32_t target = 2, int32_t range = 0) {
    buffs.push_back({{"parameter_id", S(effect)},
                     {"kind", S(kind)},
                     {"target", S(target)},
                     {"range", S(range)},
                     {"turn", S(turn)},
                     {"limit_group_id", S(limitGroup)}});
  }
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

}  // namespace Ludra::battle_testing
