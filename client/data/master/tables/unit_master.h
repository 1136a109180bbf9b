/*
 * Offers the lookups as static functions grouped by table, so nothing has to be created before
 * calling them. The exception is MasterCharacterModel, an object that wraps one character row.
 * Results are shared pointers to const rows or shared lists, which callers read but do not change.
 * Calls go to the master database or its lookup helpers, and only the limit-break repository keeps
 * a table of its own between calls.
 */
#pragma once
// Units, equipment, characters, player levels, unit growth and materials (unit.records), and
// enemies (enemy.records), with their repositories. Missing rows answer null; the level helpers
// that need a row log an error and answer 0 without one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/enemy.records.h"
#include "client/data/master/tables/story.records.h"
#include "client/data/master/tables/unit.records.h"

namespace Ludra {

// The unit getters log an error for an absent row, so use UnitMasterQuery where a missing unit is
// an ordinary case. GetCubismSet adds no error of its own.
class MasterUnitAccessor {
 public:
  static std::shared_ptr<const MasterUnit> GetUnit(int32_t unitId);
  // Null when either the character or the unit it names is absent.
  static std::shared_ptr<const MasterUnit> GetDefaultUnitFromCharacterId(int32_t characterId);
  // The model size of the unit with that variation; 1 (S) and an error when there is none.
  static int32_t GetModelSizeFromVariationId(int32_t variationId);
  static RecordList<MasterDuplicateUnitCrystalIgnore> GetAllMasterDuplicateUnitCrystalIgnore();
  static std::shared_ptr<const MasterCubismSet> GetCubismSet(int32_t id);
};

class UnitMasterQuery {
 public:
  static std::shared_ptr<const MasterUnit> RetrieveByUnitId(int32_t unitId);
};

class WeaponGenreMasterRepository {
 public:
  static std::shared_ptr<const MasterWeaponGenre> GetMasterWeaponGenre(int32_t id);
};

// Apart from GetEquipment, the rows here are found by several columns together, and all of them
// must be passed in the declared order; they are plain integers, so the compiler does not notice a
// swap.
class EquipmentMasterAccessor {
 public:
  static std::shared_ptr<const MasterEquipment> GetEquipment(int32_t id);
  static std::shared_ptr<const MasterEquipmentTypeRarity> GetEquipmentTypeRarity(int32_t type, int32_t rarity);
  static std::shared_ptr<const MasterEquipmentTypeRarityLimitBreak> GetEquipmentTypeRarityLimitBreak(int32_t type, int32_t rarity,
                                                                                                     int32_t limitBreak);
  static std::shared_ptr<const MasterEquipmentRarityLevel> GetEquipmentRarityLevel(int32_t rarity, int32_t level);
};

class CharacterMasterRepository {
 public:
  static RecordList<MasterCharacter> GetAllCharacter();
  static std::shared_ptr<const MasterCharacter> GetCharacter(int32_t id);
};

// A read-only view of a character row. Without a row every value is 0 or "".
class MasterCharacterModel : public MasterCharacterRowView {
 public:
  // The row is looked up once, at construction. Being explicit, the constructor keeps a bare id
  // from turning into a model unnoticed.
  explicit MasterCharacterModel(int32_t characterId)
      : MasterCharacterRowView(CharacterMasterRepository::GetCharacter(characterId)) {}
};

class CharacterVoiceMasterRepository {
 public:
  static RecordList<MasterCharacterVoice> GetCharacterVoice(int32_t characterId);
};

class MotionMasterAccessor {
 public:
  static RecordList<MasterMotion> GetMotionList();
};

class EvaluationMasterRepository {
 public:
  static std::shared_ptr<const MasterEvaluation> GetEvaluation(int32_t id);
};

// Experience is counted within a level and starts again at 0 on the next one; it is not a running
// total. The functions that take exp expect it in this form.
class PlayerLevelMasterUtility {
 public:
  static std::shared_ptr<const MasterPlayerLevel> GetPlayerLevel(int32_t level);
  // Reads the last row of the table, so the rows must be in ascending order of level.
  static int32_t GetMaxPlayerLevel();
  // The filled part of the level, with 1 meaning full; values above 1 are not cut off.
  static float GetLevelExpSliderValue(int32_t level, int32_t exp);
  static int32_t GetNextLevelExp(int32_t level);
  // exp_max of the level minus the experience held; -1 at the highest level.
  static int32_t GetNextLevelRemainExp(int32_t currentLevel, int32_t currentExp);
  // Adds up the levels in between, so both states need level and exp. A current level below the
  // earlier one is logged and gives 0.
  static int32_t GetBeforeToCurrentUpExp(int32_t beforeLevel, int32_t beforeExp, int32_t currentLevel, int32_t currentExp);
};

class UnitRarityMasterRepository {
 public:
  static std::shared_ptr<const MasterUnitRarity> GetMasterUnitRarity(int32_t rarity);
};

// The counterpart of PlayerLevelMasterUtility for units, where each rarity has its own run of
// levels. The row getters add no error when nothing fits, while the functions that return a number
// log it.
class UnitRarityLevelMasterRepository {
 public:
  static RecordList<MasterUnitRarityLevel> GetMasterUnitRarityLevelList(int32_t rarity);
  static std::shared_ptr<const MasterUnitRarityLevel> GetMasterUnitRarityLevel(int32_t rarity, int32_t level);
  static int32_t GetExpMax(int32_t rarity, int32_t level);
  static float GetLevelExpSliderValue(int32_t rarity, int32_t level, int32_t exp);
  static int32_t GetBeforeToCurrentUpExp(int32_t rarity, int32_t beforeLevel, int32_t beforeExp, int32_t currentLevel,
                                         int32_t currentExp);
};

// Keeps the whole limit-break table from first use until CacheClear.
class UnitRarityLimitBreakRepository {
 public:
  static RecordList<MasterUnitRarityLimitBreak> GetAllUnitRarityLimitBreak();
  // Call this when the master data is replaced; the kept rows are not compared with the database
  // on later reads.
  static void CacheClear();
  // Each element keeps the whole table in memory for as long as it is held. An unknown rarity
  // gives an empty vector.
  static std::vector<std::shared_ptr<const MasterUnitRarityLimitBreak>> GetMasterUnitRarityLimitBreakList(int32_t rarity);
  static std::shared_ptr<const MasterUnitRarityLimitBreak> GetMasterUnitRarityLimitBreak(int32_t rarity, int32_t limitBreak);
  // Logs an error when the step has no row, while the maximum below answers 0 silently for an
  // unknown rarity.
  static int32_t GetLevelMax(int32_t rarity, int32_t limitBreak);
  static int32_t GetMasterUnitRarityLimitBreakLevelMax(int32_t rarity);
};

class UnitLimitBreakMaterialMasterRepository {
 public:
  static std::shared_ptr<const MasterUnitLimitBreakMaterial> GetUnitLimitBreakMaterial(int32_t id);
};
class UnitLimitBreakCrystalMasterRepository {
 public:
  static std::shared_ptr<const MasterUnitLimitBreakCrystal> GetUnitLimitBreakCrystal(int32_t id);
};
class UnitUpgradeMaterialMasterRepository {
 public:
  static std::shared_ptr<const MasterUnitUpgradeMaterial> GetUnitUpgradeMaterial(int32_t id);
  // The overloads differ only in the number of arguments: one is the material id, two are type and
  // size.
  static std::shared_ptr<const MasterUnitUpgradeMaterial> GetUnitUpgradeMaterial(int32_t type, int32_t size);
};
class SkillUpgradeMaterialRepository {
 public:
  static RecordList<MasterUnitSkillUpgradeMaterial> GetUnitSkillUpgradeMaterialTypeList(int32_t type);
  static std::shared_ptr<const MasterUnitSkillUpgradeMaterial> GetUnitSkillUpgradeMaterial(int32_t id);
  // Takes the first row of the type with this size, or null.
  static std::shared_ptr<const MasterUnitSkillUpgradeMaterial> GetUnitSkillUpgradeMaterial(int32_t type, int32_t size);
};
class UnitSkillLevelMasterRepository {
 public:
  static std::shared_ptr<const MasterUnitSkillLevel> GetMasterData(int32_t level);
};
class UnitSkillLimitBreakMasterAccessor {
 public:
  static std::shared_ptr<const MasterUnitSkillLimitBreak> GetMasterData(int32_t limitBreak);
  // The number of rows in the table, not the highest step found in it.
  static int32_t GetUnitSkillLimitBreakCount();
};
class UnitSkillLimitBreakMaterialMasterRepository {
 public:
  static std::shared_ptr<const MasterUnitSkillLimitBreakMaterial> GetUnitSkillLimitBreakMaterial(int32_t id);
};

class EnemyMasterRepository {
 public:
  static std::shared_ptr<const MasterEnemy> GetEnemy(int32_t id);
  static std::shared_ptr<const MasterEnemyAi> GetAi(int32_t id);
  // All rows that share the group id, whereas GetAi finds a single row by its own id.
  static RecordList<MasterEnemyAi> GetAiGroup(int32_t groupId);
  static RecordList<MasterEnemyManage> GetEnemyManage(int32_t manageId);
  static RecordList<MasterEnemyDraw> GetEnemyDraw(int32_t manageId);
  // Limits the draw rows of the manage id to one wave.
  static RecordList<MasterEnemyDraw> GetEnemyDraw(int32_t manageId, int32_t wave);
};

class EnemyIconMasterQuery {
 public:
  static std::shared_ptr<const MasterEnemyIcon> RetrieveByTribe(int32_t tribe);
};

}  // namespace Ludra
