#pragma once
// The input files of ludra-battle, read and checked before a battle starts. A value that its
// record field cannot hold, that lies outside the range the battle rules allow, or that has the
// wrong JSON type is refused with an InputError naming the file, the field and the value; unknown
// keys are ignored, missing ones keep their defaults.
#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_solo_battle.h"

namespace Ludra::battle_tool {

class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PartyUnitInput {
  int32_t UnitId = 0;
  int32_t Hp = 1000;
  int32_t Offense = 100;
  int32_t Defense = 100;
  int32_t Speed = 100;
  int32_t HateLimit = 100;
  int32_t OverdriveLevel = 1;
  int32_t VariationId = 0;
  int32_t OverdriveId = 0;  // the master overdrive the unit holds; 0: none
};

struct PartyInput {
  std::string PlayerCode = "P";
  std::vector<PartyUnitInput> Units;
  int64_t Stones = 0;
};

struct QuestInput {
  std::optional<std::string> Token;
  int32_t QuestType = 1;
  std::vector<InGameWaveData> Waves;
};

// Turn number -> unique unit id -> "attack", "charge", "guard" or "auto".
using CommandsInput = std::map<int32_t, std::map<std::string, std::string>>;

// The highest level of an enemy in the master, or none when the master has no such enemy.
using EnemyMaxLevel = std::function<std::optional<int32_t>(int32_t enemyId)>;

// Each reads the file at `path` (named so in every message) and throws InputError.
PartyInput ReadParty(const std::string& path);
QuestInput ReadQuest(const std::string& path);
CommandsInput ReadCommands(const std::string& path);

// The same over parsed JSON, `file` naming it in the messages.
PartyInput ParseParty(const boost::json::value& v, const std::string& file);
QuestInput ParseQuest(const boost::json::value& v, const std::string& file);
CommandsInput ParseCommands(const boost::json::value& v, const std::string& file);

// Once the master is in place: every enemy is one of the master's, at a level from 1 to its
// maximum level there.
void CheckEnemies(const QuestInput& quest, const std::string& file, const EnemyMaxLevel& maxLevel);
// Once the master is in place: every overdrive a unit holds is one of the master's.
void CheckOverdrives(const PartyInput& party, const std::string& file, const std::function<bool(int32_t)>& isOverdrive);

// The party's units as the battle's player models, in order, the first one the leader.
std::shared_ptr<InGameCommandInputModel::PlayerUnitList> MakePartyModels(const PartyInput& party);

}  // namespace Ludra::battle_tool
