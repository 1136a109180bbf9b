/*
 * Turns the recorded results of a battle into JSON and hashes the serialised text.
 * InGameTurnsDocument walks the decided turns, has InGameTurnsCommandJson write each command
 * result, and joins each turn with its entry in TurnEnds. InGameTurnsDigest serialises that array,
 * so key names, key order and array order are all part of the digest: changing one of them changes
 * it for the same battle.
 */
#include "client/battle/sequence/in_game_turns_document.h"

#include "client/battle/rules/battle_constants.h"
#include "client/core/log/hash_digest_utility.h"

namespace Ludra {

namespace {
namespace json = boost::json;

const char* InGameTurnsModeName(CommandMode m) {
  switch (m) {
    case CommandMode::Attack: return "attack";
    case CommandMode::Charge: return "charge";
    case CommandMode::Guard: return "guard";
    default: return "none";
  }
}
const char* InGameTurnsTypeName(CommandTypeEnum t) {
  switch (t) {
    case CommandTypeEnum::Normal: return "normal";
    case CommandTypeEnum::Skill: return "skill";
    case CommandTypeEnum::Overdrive: return "overdrive";
    case CommandTypeEnum::Uncontrollable: return "uncontrollable";
  }
  // Reached only by a value outside the cases above. With no default label, a compiler can warn
  // when a new enumerator has no name here.
  return "?";
}
const char* InGameTurnsCancelName(CancelReasonType r) {
  switch (r) {
    case CancelReasonType::Abnormal: return "abnormal";
    case CancelReasonType::Sealed: return "sealed";
    case CancelReasonType::Dead: return "dead";
  }
  return "?";
}

// Boost.JSON objects keep insertion order when serialised, so the order of these assignments
// shapes the digest. An absent skill and a command that was not cancelled are written as null,
// which keeps the same keys in every command.
json::object InGameTurnsCommandJson(const InGameOneCommandResultData& r) {
  json::object c;
  const auto& cmd = *r.CommandData;
  c["actor"] = cmd.BattleData->UniqueUnitId();
  c["type"] = InGameTurnsTypeName(cmd.CommandType);
  c["mode"] = InGameTurnsModeName(cmd.Mode);
  auto skill = cmd.SkillDataForCalculation();
  c["skill"] = skill ? json::value(skill->Id()) : json::value(nullptr);
  c["cancel"] = r.CancelData.IsCanceled ? json::value(InGameTurnsCancelName(r.CancelData.CancelReason)) : json::value(nullptr);
  json::array targets, hits, heals, deaths;
  for (const auto& t : r.TargetUnitList) targets.push_back(json::value(t->Target->UniqueUnitId()));
  for (const auto& e : r.EffectResultList) {
    // Entries without DamageData are skipped, so hits can be shorter than DamageList. An avoided
    // hit that carries data is still listed, with its flag set.
    for (const auto& d : e->DamageUnitDataList)
      for (const auto& h : d.DamageList)
        if (h.DamageData)
          hits.push_back(json::object{{"target", d.DamagedUnit->UniqueUnitId()},
                                      {"damage", h.DamageData->Damage},
                                      {"critical", h.DamageData->IsCritical},
                                      {"avoided", h.DamageData->IsAvoided},
                                      {"weak", h.DamageData->IsWeak()}});
    for (const auto& h : e->HealUnitDataList)
      for (auto v : h.HealList) heals.push_back(json::object{{"target", h.HealedUnit->UniqueUnitId()}, {"heal", v}});
  }
  for (const auto& u : r.DeadUnitList()) deaths.push_back(json::value(u->UniqueUnitId()));
  c["targets"] = std::move(targets);
  c["hits"] = std::move(hits);
  c["heals"] = std::move(heals);
  c["deaths"] = std::move(deaths);
  json::array sp;
  for (const auto& s : r.SpDataList) sp.push_back(json::object{{"unit", s.Target->UniqueUnitId()}, {"sp", s.GetSp}});
  c["sp"] = std::move(sp);
  return c;
}

}  // namespace

json::array InGameTurnsDocument(const InGameBattleModel& model) {
  json::array turns;
  // The index serves both Turns and TurnEnds, so skipping an undecided turn does not shift the
  // pairing.
  for (size_t i = 0; i < model.Turns.size(); ++i) {
    const auto& t = model.Turns[i];
    if (!t.IsDecided) continue;
    json::object turn;
    turn["wave"] = t.Record.Wave;
    turn["turn"] = t.Record.Turn;
    // Both arrays grow in the same loop, so entry k of order is the actor of entry k of commands,
    // and a unit with two results appears twice.
    json::array order, results;
    for (const auto& r : t.Record.OneCommandResultDataList) {
      order.push_back(json::value(r->CommandData->BattleData->UniqueUnitId()));
      results.push_back(InGameTurnsCommandJson(*r));
    }
    turn["order"] = std::move(order);
    turn["commands"] = std::move(results);
    json::array abnormal;
    for (const auto& a : t.Record.AbnormalDamageList)
      abnormal.push_back(json::object{{"unit", a.Unit->UniqueUnitId()}, {"damage", a.Damage}, {"dead", a.IsDeadByThisDamage}});
    // A turn whose end is not settled yet (a battle cut short) ends with nobody annihilated.
    const bool ended = i < model.TurnEnds.size();
    // Testing ended first keeps the index inside TurnEnds. With three turns and two ends, the turn
    // at index 2 gets false for both flags.
    turn["turnEnd"] = json::object{{"abnormalDamage", std::move(abnormal)},
                                   {"playerAnnihilation", ended && model.TurnEnds[i].IsPlayerAnnihilation},
                                   {"enemyAnnihilation", ended && model.TurnEnds[i].IsEnemyAnnihilation}};
    turns.push_back(std::move(turn));
  }
  return turns;
}

std::string InGameTurnsDigest(const InGameBattleModel& model) {
  return Zel::Common::HashDigestUtility::StrHash(Zel::Common::Algorism::SHA1, json::serialize(InGameTurnsDocument(model)));
}

}  // namespace Ludra
