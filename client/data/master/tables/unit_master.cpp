/*
 * Answers lookups in the unit, equipment, character, level and enemy tables, mostly by passing a
 * column name and value to master_lookup or the database. Single-row getters hand back null when
 * nothing matches, and the helpers that compute a number from a row log the gap and answer 0.
 * Player and unit experience gains share one summing routine, which each side supplies with its
 * own exp_max lookup. The only state kept here is the limit-break table, loaded on first use and
 * held until it is cleared.
 */
#include "client/data/master/tables/unit_master.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/data/master/db/master_query_predicate.h"
#include "client/data/master/tables/master_lookup.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace ml = master_lookup;
using MQ = MasterQueryPredicate;
using Zel::Common::DebugLog;

namespace {

// For tables whose rows are identified by several columns together; the pairs go to the database
// as one query.
template <class R>
std::shared_ptr<const R> OneWith(const std::vector<SearchMasterData>& pairs) {
  return MasterDataDatabase::Instance()->FetchOne<R>(pairs);
}

// The experience gained between two states over a table of exp_max per level.
template <class ExpMax>
int32_t UpExp(int32_t beforeLevel, int32_t beforeExp, int32_t currentLevel, int32_t currentExp, ExpMax expMax) {
  // No level boundary was crossed, so exp_max is not needed and no row is read.
  if (currentLevel == beforeLevel) return currentExp - beforeExp;
  // A gain is only defined upwards. Without this check the loop would not run and currentExp alone
  // would be returned as the gain.
  if (currentLevel < beforeLevel) {
    DebugLog::LogError("GetBeforeToCurrentUpExp: the current level " + std::to_string(currentLevel) +
                       " is below the level before " + std::to_string(beforeLevel));
    return 0;
  }
  int32_t sum = 0;
  // The first level counts only what was still to be earned in it, later levels count in full, and
  // the current level adds what is held. From level 3 with 20 to level 5 with 30, where exp_max is
  // 100 at level 3 and 150 at level 4, this gives 80 + 150 + 30 = 260. The current level's own
  // exp_max is not asked for.
  for (int32_t level = beforeLevel; level < currentLevel; ++level) sum += expMax(level) - (level == beforeLevel ? beforeExp : 0);
  return sum + currentExp;
}

// Only writes the message; each caller returns the 0 itself.
void MissingRow(const char* what, const std::string& key) {
  DebugLog::LogError(std::string(what) + ": no row for " + key + "; 0 is used");
}

}  // namespace

// ---- records ----

std::shared_ptr<const MasterEnemyDrop> MasterEnemy::Drop() const {
  // Looked up on each call, as the record holds only the id of its drop.
  return ml::One<MasterEnemyDrop>("enemy_drop_id", enemy_drop_id);
}

// Only these three action ids stand for a command. Any other id gives an empty optional, so
// callers must test the result before reading it.
std::optional<CommandMode> MasterEnemyAi::ActionCommand() const {
  switch (action_id) {
    case 9000: return CommandMode::Attack;
    case 9001: return CommandMode::Guard;
    case 9002: return CommandMode::Charge;
    default: return std::nullopt;
  }
}

// ---- units ----

std::shared_ptr<const MasterUnit> MasterUnitAccessor::GetUnit(int32_t unitId) {
  auto unit = ml::One<MasterUnit>("unit_id", unitId);
  // Logged here so that callers need not do it; the null is still returned and must be checked.
  if (!unit) DebugLog::LogError("MasterUnitAccessor: no unit " + std::to_string(unitId));
  return unit;
}

// Goes from the character row to its default_unit_id and then through GetUnit. Null can mean that
// either the character or the unit is absent, and the log tells which.
std::shared_ptr<const MasterUnit> MasterUnitAccessor::GetDefaultUnitFromCharacterId(int32_t characterId) {
  auto character = CharacterMasterRepository::GetCharacter(characterId);
  if (!character) {
    DebugLog::LogError("MasterUnitAccessor: no character " + std::to_string(characterId));
    return nullptr;
  }
  auto unit = GetUnit(character->default_unit_id);
  // GetUnit has already logged the missing id, so this case writes two lines; this one adds that
  // it was a default unit.
  if (!unit) DebugLog::LogError("MasterUnitAccessor: no default unit " + std::to_string(character->default_unit_id));
  return unit;
}

// Searches by variation_id, not unit_id. One matching row is enough, so units that share a
// variation are expected to share a model size.
int32_t MasterUnitAccessor::GetModelSizeFromVariationId(int32_t variationId) {
  auto unit = ml::One<MasterUnit>("variation_id", variationId);
  if (!unit) {
    DebugLog::LogError("MasterUnitAccessor: no unit with variation " + std::to_string(variationId));
    // A usable size is returned instead of an error value, so only the log shows that the
    // variation was not found.
    return static_cast<int32_t>(ModelSize::S);
  }
  return unit->model_size;
}

RecordList<MasterDuplicateUnitCrystalIgnore> MasterUnitAccessor::GetAllMasterDuplicateUnitCrystalIgnore() {
  return ml::All<MasterDuplicateUnitCrystalIgnore>();
}
std::shared_ptr<const MasterCubismSet> MasterUnitAccessor::GetCubismSet(int32_t id) {
  return ml::One<MasterCubismSet>("cubism_set_id", id);
}
// Queries the database directly with a predicate and logs nothing when the unit is absent, unlike
// MasterUnitAccessor::GetUnit.
std::shared_ptr<const MasterUnit> UnitMasterQuery::RetrieveByUnitId(int32_t unitId) {
  return MasterDataDatabase::Instance()->FetchOne<MasterUnit>(*MQ::Equal("unit_id", unitId, true));
}
std::shared_ptr<const MasterWeaponGenre> WeaponGenreMasterRepository::GetMasterWeaponGenre(int32_t id) {
  return ml::One<MasterWeaponGenre>("weapon_genre_id", id);
}

// ---- equipment ----

std::shared_ptr<const MasterEquipment> EquipmentMasterAccessor::GetEquipment(int32_t id) {
  return ml::One<MasterEquipment>("equipment_id", id);
}
std::shared_ptr<const MasterEquipmentTypeRarity> EquipmentMasterAccessor::GetEquipmentTypeRarity(int32_t type, int32_t rarity) {
  return OneWith<MasterEquipmentTypeRarity>({{"type", type}, {"rarity", rarity}});
}
std::shared_ptr<const MasterEquipmentTypeRarityLimitBreak> EquipmentMasterAccessor::GetEquipmentTypeRarityLimitBreak(
    int32_t type, int32_t rarity, int32_t limitBreak) {
  // The limit break step is a third part of the key, next to the type and rarity used above.
  return OneWith<MasterEquipmentTypeRarityLimitBreak>({{"type", type}, {"rarity", rarity}, {"limit_break", limitBreak}});
}
std::shared_ptr<const MasterEquipmentRarityLevel> EquipmentMasterAccessor::GetEquipmentRarityLevel(int32_t rarity,
                                                                                                   int32_t level) {
  return OneWith<MasterEquipmentRarityLevel>({{"rarity", rarity}, {"level", level}});
}

// ---- characters, player levels ----

RecordList<MasterCharacter> CharacterMasterRepository::GetAllCharacter() { return ml::All<MasterCharacter>(); }
// Compares the field in code instead of naming a column, and takes the first row that fits.
std::shared_ptr<const MasterCharacter> CharacterMasterRepository::GetCharacter(int32_t id) {
  return ml::First<MasterCharacter>([id](const auto& r) { return r.character_id == id; });
}
RecordList<MasterCharacterVoice> CharacterVoiceMasterRepository::GetCharacterVoice(int32_t characterId) {
  return ml::AllWith<MasterCharacterVoice>("character_id", characterId);
}
RecordList<MasterMotion> MotionMasterAccessor::GetMotionList() { return ml::All<MasterMotion>(); }
std::shared_ptr<const MasterEvaluation> EvaluationMasterRepository::GetEvaluation(int32_t id) {
  return ml::One<MasterEvaluation>("evaluation_id", id);
}

std::shared_ptr<const MasterPlayerLevel> PlayerLevelMasterUtility::GetPlayerLevel(int32_t level) {
  return ml::One<MasterPlayerLevel>("level", level);
}
int32_t PlayerLevelMasterUtility::GetMaxPlayerLevel() {
  auto all = ml::All<MasterPlayerLevel>();
  // Calling back() on an empty list is undefined, so the empty table has to be answered before it.
  if (all->empty()) {
    DebugLog::LogError("PlayerLevelMasterUtility: the player level table is empty; 0 is used");
    return 0;
  }
  // Takes the last row without comparing levels. This holds only while the table is read in
  // ascending order of level; a row appended out of order would change the maximum.
  return all->back().level;
}
float PlayerLevelMasterUtility::GetLevelExpSliderValue(int32_t level, int32_t exp) {
  auto row = GetPlayerLevel(level);
  if (!row) {
    MissingRow("PlayerLevelMasterUtility.GetLevelExpSliderValue", "level " + std::to_string(level));
    return 0;
  }
  // Both sides are converted before dividing, since integer division would give 0 for any part of
  // a level. With exp_max 120, 30 gives 0.25. The result is not clamped, so exp above exp_max
  // gives more than 1.
  return static_cast<float>(exp) / static_cast<float>(row->exp_max);
}
// The exp_max of a level is the amount needed to leave it, so the row read is that of the level
// itself and not the next one.
int32_t PlayerLevelMasterUtility::GetNextLevelExp(int32_t level) {
  auto row = GetPlayerLevel(level);
  if (!row) {
    MissingRow("PlayerLevelMasterUtility.GetNextLevelExp", "level " + std::to_string(level));
    return 0;
  }
  return row->exp_max;
}
int32_t PlayerLevelMasterUtility::GetNextLevelRemainExp(int32_t currentLevel, int32_t currentExp) {
  // The highest level is recognised by the absence of a row after it. GetPlayerLevel is used for
  // this test because it adds no error of its own, and reaching the top is a normal case.
  if (!GetPlayerLevel(currentLevel + 1)) return -1;
  // With exp_max 100 and 40 held, 60 remain.
  return GetNextLevelExp(currentLevel) - currentExp;
}
int32_t PlayerLevelMasterUtility::GetBeforeToCurrentUpExp(int32_t beforeLevel, int32_t beforeExp, int32_t currentLevel,
                                                          int32_t currentExp) {
  // Each level passed costs one row lookup. A level without a row is logged by GetNextLevelExp and
  // enters the sum as 0.
  return UpExp(beforeLevel, beforeExp, currentLevel, currentExp, [](int32_t level) { return GetNextLevelExp(level); });
}

// ---- unit growth ----

std::shared_ptr<const MasterUnitRarity> UnitRarityMasterRepository::GetMasterUnitRarity(int32_t rarity) {
  return ml::One<MasterUnitRarity>("rarity", rarity);
}
RecordList<MasterUnitRarityLevel> UnitRarityLevelMasterRepository::GetMasterUnitRarityLevelList(int32_t rarity) {
  return ml::AllWith<MasterUnitRarityLevel>("rarity", rarity);
}
std::shared_ptr<const MasterUnitRarityLevel> UnitRarityLevelMasterRepository::GetMasterUnitRarityLevel(int32_t rarity,
                                                                                                       int32_t level) {
  // Narrows by rarity first and then takes the first row with the level, since a level number
  // alone repeats across rarities.
  return ml::First<MasterUnitRarityLevel>(GetMasterUnitRarityLevelList(rarity),
                                          [level](const auto& r) { return r.level == level; });
}
// Also supplies the per-level amounts to GetBeforeToCurrentUpExp, so a gap in the table is logged
// there once for each level concerned.
int32_t UnitRarityLevelMasterRepository::GetExpMax(int32_t rarity, int32_t level) {
  auto row = GetMasterUnitRarityLevel(rarity, level);
  if (!row) {
    MissingRow("UnitRarityLevelMasterRepository.GetExpMax",
               "rarity " + std::to_string(rarity) + " level " + std::to_string(level));
    return 0;
  }
  return row->exp_max;
}
float UnitRarityLevelMasterRepository::GetLevelExpSliderValue(int32_t rarity, int32_t level, int32_t exp) {
  auto row = GetMasterUnitRarityLevel(rarity, level);
  if (!row) {
    MissingRow("UnitRarityLevelMasterRepository.GetLevelExpSliderValue",
               "rarity " + std::to_string(rarity) + " level " + std::to_string(level));
    return 0;
  }
  // The same fraction as for player levels, with exp_max taken from the row of this rarity.
  return static_cast<float>(exp) / static_cast<float>(row->exp_max);
}
int32_t UnitRarityLevelMasterRepository::GetBeforeToCurrentUpExp(int32_t rarity, int32_t beforeLevel, int32_t beforeExp,
                                                                 int32_t currentLevel, int32_t currentExp) {
  // The rarity is fixed for the whole sum, so a gain is always measured within one rarity.
  return UpExp(beforeLevel, beforeExp, currentLevel, currentExp, [rarity](int32_t level) { return GetExpMax(rarity, level); });
}

namespace {
// Returns the stored handle by reference, so that the loader below and CacheClear act on the same
// one.
RecordList<MasterUnitRarityLimitBreak>& LimitBreakList() {
  static engine::RunResetValue<RecordList<MasterUnitRarityLimitBreak>> list;
  return *list;
}
// The cached rows, read on first use; looked up without copying the list's handle (units read
// their caps by the thousand when a list is sorted).
const RecordList<MasterUnitRarityLimitBreak>& LoadedUnitRarityLimitBreakList() {
  auto& list = LimitBreakList();
  // A null handle means not loaded. CacheClear brings this state back, and the next read fetches
  // the table again.
  if (!list) list = MasterDataDatabase::Instance()->FetchAll<MasterUnitRarityLimitBreak>();
  return list;
}
}  // namespace

// Hands out a copy of the handle, so a caller keeps its rows even if the cache is cleared
// meanwhile.
RecordList<MasterUnitRarityLimitBreak> UnitRarityLimitBreakRepository::GetAllUnitRarityLimitBreak() {
  return LoadedUnitRarityLimitBreakList();
}
// Drops only the handle kept here. Lists and rows already given out stay valid but still show the
// old table.
void UnitRarityLimitBreakRepository::CacheClear() { LimitBreakList().reset(); }
std::vector<std::shared_ptr<const MasterUnitRarityLimitBreak>> UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreakList(
    int32_t rarity) {
  // A handle of its own is needed here, because each result below shares ownership through it.
  auto all = GetAllUnitRarityLimitBreak();
  std::vector<std::shared_ptr<const MasterUnitRarityLimitBreak>> out;
  // Each result points at a row inside the table while sharing ownership of the whole table. No
  // row is copied, and a row stays valid after CacheClear.
  for (const auto& r : *all)
    if (r.rarity == rarity) out.emplace_back(all, &r);
  return out;
}
std::shared_ptr<const MasterUnitRarityLimitBreak> UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreak(
    int32_t rarity, int32_t limitBreak) {
  // Searches the kept table by reference, so frequent calls neither query the database nor copy
  // the handle.
  return ml::First<MasterUnitRarityLimitBreak>(LoadedUnitRarityLimitBreakList(),
                                               [=](const auto& r) { return r.rarity == rarity && r.limit_break == limitBreak; });
}
// The level cap at one limit break step; the function below gives the highest cap over all steps
// of a rarity.
int32_t UnitRarityLimitBreakRepository::GetLevelMax(int32_t rarity, int32_t limitBreak) {
  auto row = GetMasterUnitRarityLimitBreak(rarity, limitBreak);
  if (!row) {
    MissingRow("UnitRarityLimitBreakRepository.GetLevelMax",
               "rarity " + std::to_string(rarity) + " step " + std::to_string(limitBreak));
    return 0;
  }
  return row->level_max;
}
int32_t UnitRarityLimitBreakRepository::GetMasterUnitRarityLimitBreakLevelMax(int32_t rarity) {
  // Starting from 0 makes an unknown rarity answer 0, here without an error. Caps of 40, 50 and 60
  // give 60 in whatever order the rows stand.
  int32_t best = 0;
  for (const auto& r : GetMasterUnitRarityLimitBreakList(rarity)) best = std::max(best, r->level_max);
  return best;
}

std::shared_ptr<const MasterUnitLimitBreakMaterial> UnitLimitBreakMaterialMasterRepository::GetUnitLimitBreakMaterial(
    int32_t id) {
  return ml::One<MasterUnitLimitBreakMaterial>("unit_limit_break_material_id", id);
}
std::shared_ptr<const MasterUnitLimitBreakCrystal> UnitLimitBreakCrystalMasterRepository::GetUnitLimitBreakCrystal(int32_t id) {
  return ml::One<MasterUnitLimitBreakCrystal>("unit_limit_break_crystal_id", id);
}
std::shared_ptr<const MasterUnitUpgradeMaterial> UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(int32_t id) {
  return ml::One<MasterUnitUpgradeMaterial>("unit_upgrade_material_id", id);
}
std::shared_ptr<const MasterUnitUpgradeMaterial> UnitUpgradeMaterialMasterRepository::GetUnitUpgradeMaterial(int32_t type,
                                                                                                             int32_t size) {
  // Type and size together pick the material: the type narrows the rows and the first one with the
  // size is taken.
  return ml::First<MasterUnitUpgradeMaterial>(ml::AllWith<MasterUnitUpgradeMaterial>("type", type),
                                              [size](const auto& r) { return r.size == size; });
}
RecordList<MasterUnitSkillUpgradeMaterial> SkillUpgradeMaterialRepository::GetUnitSkillUpgradeMaterialTypeList(int32_t type) {
  return ml::AllWith<MasterUnitSkillUpgradeMaterial>("type", type);
}
std::shared_ptr<const MasterUnitSkillUpgradeMaterial> SkillUpgradeMaterialRepository::GetUnitSkillUpgradeMaterial(int32_t id) {
  return ml::One<MasterUnitSkillUpgradeMaterial>("unit_skill_upgrade_material_id", id);
}
std::shared_ptr<const MasterUnitSkillUpgradeMaterial> SkillUpgradeMaterialRepository::GetUnitSkillUpgradeMaterial(int32_t type,
                                                                                                                  int32_t size) {
  // Works like the upgrade material lookup above, but starts from this class's own list for the
  // type.
  return ml::First<MasterUnitSkillUpgradeMaterial>(GetUnitSkillUpgradeMaterialTypeList(type),
                                                   [size](const auto& r) { return r.size == size; });
}
std::shared_ptr<const MasterUnitSkillLevel> UnitSkillLevelMasterRepository::GetMasterData(int32_t level) {
  return ml::One<MasterUnitSkillLevel>("level", level);
}
std::shared_ptr<const MasterUnitSkillLimitBreak> UnitSkillLimitBreakMasterAccessor::GetMasterData(int32_t limitBreak) {
  return ml::One<MasterUnitSkillLimitBreak>("limit_break", limitBreak);
}
// Counts the rows of the table, so it equals the highest step only if the steps run from 1 without
// gaps.
int32_t UnitSkillLimitBreakMasterAccessor::GetUnitSkillLimitBreakCount() {
  return static_cast<int32_t>(ml::All<MasterUnitSkillLimitBreak>()->size());
}
std::shared_ptr<const MasterUnitSkillLimitBreakMaterial>
UnitSkillLimitBreakMaterialMasterRepository::GetUnitSkillLimitBreakMaterial(int32_t id) {
  return ml::One<MasterUnitSkillLimitBreakMaterial>("unit_skill_limit_break_material_id", id);
}

// ---- enemies ----

std::shared_ptr<const MasterEnemy> EnemyMasterRepository::GetEnemy(int32_t id) { return ml::One<MasterEnemy>("enemy_id", id); }
// The key column of this table is plainly "id"; group_id, used below, is shared by several rows.
std::shared_ptr<const MasterEnemyAi> EnemyMasterRepository::GetAi(int32_t id) { return ml::One<MasterEnemyAi>("id", id); }
RecordList<MasterEnemyAi> EnemyMasterRepository::GetAiGroup(int32_t groupId) {
  return ml::AllWith<MasterEnemyAi>("group_id", groupId);
}
RecordList<MasterEnemyManage> EnemyMasterRepository::GetEnemyManage(int32_t manageId) {
  return ml::AllWith<MasterEnemyManage>("enemy_manage_id", manageId);
}
// Gives the rows of all waves together; the overload below narrows them to one wave.
RecordList<MasterEnemyDraw> EnemyMasterRepository::GetEnemyDraw(int32_t manageId) {
  return ml::AllWith<MasterEnemyDraw>("enemy_manage_id", manageId);
}
RecordList<MasterEnemyDraw> EnemyMasterRepository::GetEnemyDraw(int32_t manageId, int32_t wave) {
  // Both columns go into one query, so the wave is not filtered afterwards in code.
  return MasterDataDatabase::Instance()->FetchAll<MasterEnemyDraw>(
      std::vector<SearchMasterData>{{"enemy_manage_id", manageId}, {"wave", wave}});
}
// A direct predicate query, as in UnitMasterQuery; a tribe without an icon is not logged here.
std::shared_ptr<const MasterEnemyIcon> EnemyIconMasterQuery::RetrieveByTribe(int32_t tribe) {
  return MasterDataDatabase::Instance()->FetchOne<MasterEnemyIcon>(*MQ::Equal("tribe_id", tribe, true));
}

}  // namespace Ludra
