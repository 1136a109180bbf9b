#pragma once
// The domain models of a unit and of a piece of equipment. A model built from the player's record
// derives every shown value from it and from master data (level caps, statuses at level, skills,
// overdrive); a default-built model is a plain value holder whose fields the caller sets (the
// battle's enemies and test units). The master rows are read once per model and never re-read: build
// a new model after the record changes. A missing master row gives neutral values (0, empty, no
// skills), logged once per model.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/skill_models.h"
#include "client/net/messages/inventory.records.h"
#include "engine/hook.h"

namespace Ludra {

// The four statuses of a unit as one value.
struct UnitStatusValues {
  int32_t Hp = 0;
  int32_t Offebse = 0;
  int32_t Defense = 0;
  int32_t Speed = 0;
};

// One of a unit's five skill slots as the skill screens show it, over the unit's skill model
// (level, experience, limit-break count and bonuses read through to it).
struct SkillInfoModel {
  int32_t SkillNumber = 0;  // 1..5
  std::shared_ptr<LudraSkillModelBase> Skill;
  int32_t SkillLimitBreakMax = 0;
  bool IsOpen = false;
  int32_t HpBonus() const { return Skill ? Skill->HpBonus() : 0; }
  int32_t OffenseBonus() const { return Skill ? Skill->OffenseBonus() : 0; }
  int32_t DefenseBonus() const { return Skill ? Skill->DefenseBonus() : 0; }
  int32_t SpeedBonus() const { return Skill ? Skill->SpeedBonus() : 0; }

  // 0: not released.
  int32_t SkillLevel() const { return Skill ? Skill->SkillLevel() : 0; }
  SkillEnum::SkillType SkillType() const { return Skill ? Skill->SkillType() : SkillEnum::SkillType::Active; }
  int32_t Id() const { return Skill ? Skill->Id() : 0; }
  int32_t SkillNo() const { return SkillNumber; }
  std::string Name() const { return Skill ? Skill->Name() : std::string(); }
  std::string Ruby() const { return Skill ? Skill->Ruby() : std::string(); }
  std::string Description() const { return Skill ? Skill->Description() : std::string(); }
  int32_t Cost() const { return Skill ? Skill->Cost() : 0; }
  // 1: no limit break done yet.
  int32_t LimitBreakCount() const { return Skill ? Skill->LimitBreakCount() : 0; }
  int32_t LimitBreakMax() const { return SkillLimitBreakMax; }
  int32_t CurrentExp() const { return Skill ? Skill->CurrentExp() : 0; }
  int32_t RoleType() const { return Skill ? static_cast<int32_t>(Skill->RoleType()) : 0; }

  // The level row of `SkillLevel` and the limit-break row of max(1, `LimitBreakCount`), fetched
  // once (a new model is built after a change).
  std::shared_ptr<const MasterUnitSkillLevel> MasterUnitSkillLevelData() const;
  std::shared_ptr<const MasterUnitSkillLimitBreak> MasterUnitSkillLimitBreakData() const;
  // From the rows; 0 without them.
  int32_t CurrentExpMax() const;
  float ExpRate() const;
  int32_t CurrentLevelMax() const;
  bool IsCurrentLevelMax() const { return SkillLevel() >= CurrentLevelMax(); }
  bool IsLimitBreakMax() const { return LimitBreakCount() >= LimitBreakMax(); }
  bool IsRelease() const { return SkillLevel() > 0; }

 private:
  mutable std::optional<std::shared_ptr<const MasterUnitSkillLevel>> levelRow_;
  mutable std::optional<std::shared_ptr<const MasterUnitSkillLimitBreak>> limitBreakRow_;
};

struct UnitModel;

// A limited event's party bonus for one unit or piece of equipment, with the holder's luck.
class LimitedEventPartyBonusModel {
 public:
  LimitedEventPartyBonusModel(std::shared_ptr<const MasterLimitedEventPartyBonus> row, int32_t luck)
      : row_(std::move(row)), luck_(luck) {}
  const std::shared_ptr<const MasterLimitedEventPartyBonus>& MasterData() const { return row_; }
  int32_t LimitedEventId() const { return row_ ? row_->limited_event_id : 0; }
  // The row's rate plus the luck bonus, in hundredths of a percent (1500 is 15 %); no bounds.
  int32_t BonusEffectRate() const;
  // BonusEffectRate / 100, towards zero.
  int32_t BonusEffectPercentage() const { return BonusEffectRate() / 100; }
  // The name of the row's event; empty when the master has no such event.
  std::string QuestName() const;
  int32_t Luck() const { return luck_; }

 private:
  // The bonus of the event's last luck row, in the order the master returns them, whose luck point
  // the luck reaches; 0 when none does. Read each time (nothing cached).
  int32_t LuckBonus() const;
  std::shared_ptr<const MasterLimitedEventPartyBonus> row_;
  int32_t luck_;
};

// What the event bonus reads of the screens; the transition manager fills it. Until it does, no
// screen is on the stack and the bonus never applies.
struct EventBonusScreenContext {
  // Whether a screen (its ScreenName number) is on the screen stack.
  static engine::Hook<bool(int32_t)>& IsOnScreenStack();
  // Whether the party select screen was last entered from the marathon episode select screen.
  static engine::Hook<bool()>& PartySelectEnteredFromMarathon();
};

// The bonus of the first event open when the current screen was entered that has a bonus row for
// the item (type 2 unit, 3 equipment); none outside the screens where bonuses are shown.
std::shared_ptr<LimitedEventPartyBonusModel> FindActiveEventBonus(int32_t itemType, int32_t itemId, int32_t luck);

// A unit's statuses with its skills' limit-break bonuses and its closeness bonus added.
class UnitAddedBonusStatus {
 public:
  UnitAddedBonusStatus() = default;
  explicit UnitAddedBonusStatus(const UnitModel& unit);
  int32_t Hp = 0;
  int32_t Offense = 0;
  int32_t Defense = 0;
  int32_t Speed = 0;
};

// The closeness level at which a character's unit gains the closeness bonus.
inline constexpr int32_t kCharacterFriendlyLevelMax = 17;
// The highest overdrive level.
inline constexpr int32_t kOverDriveLevelMax = 5;

// A unit's values at its level and limit breaks.
struct UnitModel {
  int32_t UnitId = 0;
  int32_t CharacterId = 0;
  int32_t VariationId = 0;
  int32_t VoiceType = 0;
  std::string Title;
  std::string UnitName;
  int32_t Role = 0;
  int32_t Type = 0;
  int32_t AttackGenre = 1;
  int32_t MultiStageRate = 0;
  int32_t Tribe = 0;
  int32_t Weight = 0;
  int32_t ModelSize = 0;
  int32_t DefaultAttackType = 0;
  int32_t Rarity = 1;
  int32_t Level = 1;
  int32_t Exp = 0;
  int32_t Luck = 0;
  int32_t LimitBreak = 0;
  int32_t GetTime = 0;
  int32_t Hp = 0;
  int32_t Offense = 0;
  int32_t Defense = 0;
  int32_t Speed = 0;
  int32_t OverdriveLevel = 1;
  int32_t HateLimit = 0;
  int32_t WeaponGenreId = 0;
  int32_t AttackRange = 1;
  int32_t WeaponType = 0;
  std::vector<int32_t> ResistElement = std::vector<int32_t>(10, 0);  // by element 0..9
  std::shared_ptr<LudraUnitOverdriveModel> UnitOverDriveModel;
  // The skills of a default-built model (a record-built model derives its skills from its slots).
  std::vector<std::shared_ptr<LudraUnitActiveSkillModel>> ActiveSkills;
  std::vector<std::shared_ptr<LudraPassiveSkillModel>> PassiveSkills;

  UnitModel() = default;
  // Over the player's record (kept as a copy: the player data's lists move their records).
  explicit UnitModel(const UnitInfo& info);
  // A unit not held: level 0, overdrive level 1 and the rarity's lowest luck.
  explicit UnitModel(int32_t unitId);
  // A unit at level 1 after `limitBreak` limit breaks, its learnable skills at level 1.
  UnitModel(int32_t unitId, int32_t limitBreak);

  bool HasRecord() const { return record_.has_value(); }
  // The record (an empty one for a default-built model).
  const UnitInfo& GetUnitInfo() const;
  UnitInfo GetCloneUnitInfo() const { return GetUnitInfo(); }

  // Master rows (null when missing).
  std::shared_ptr<const MasterUnit> MasterData() const;
  std::shared_ptr<const MasterUnitRarity> MasterUnitRarityData() const;
  std::shared_ptr<const MasterUnitRarityLevel> MasterUnitRarityLevelData() const;
  std::shared_ptr<const MasterWeaponGenre> MasterWeaponGenreData() const;

  int32_t HpDefault() const, OffenseDefault() const, DefenseDefault() const, SpeedDefault() const;
  int32_t HpMaxLimitBreak() const, OffenseMaxLimitBreak() const, DefenseMaxLimitBreak() const, SpeedMaxLimitBreak() const;
  int32_t SkillId1() const, SkillId2() const, SkillId3() const, SkillId4() const, SkillId5() const;
  int32_t OverdriveId() const;
  int32_t LimitBreakMax() const, LuckMax() const, LuckAdd() const, SkillLimitBreakMax() const;
  int32_t UnitLimitBreakCrystalId() const;
  int32_t NextLevelExpMax() const;
  std::string Profile() const;

  int32_t LevelMax() const;
  int32_t FirstLevelMax() const;
  int32_t LimitBreakMaxLevelMax() const;
  int32_t AfterMaxLimiBreakMaxLevel() const;
  bool IsLevelMax() const { return Level >= LevelMax(); }
  bool IsLimitLevelMax() const { return Level >= AfterMaxLimiBreakMaxLevel(); }
  bool IsLimitBreakMaxLevelMax() const { return Level >= LimitBreakMaxLevelMax(); }
  bool IsLimitBreakMax() const { return LimitBreak >= LimitBreakMax(); }
  int32_t NextLevelExp() const;
  float ExpRate() const;
  bool IsLuckMax() const { return Luck >= LuckMax(); }
  int32_t RemainLuckAddCount() const;
  int32_t Sp() const { return 100 + 25 * (OverdriveLevel - 1 > 0 ? OverdriveLevel - 1 : 0); }
  bool IsOverDriveLevelMax() const { return OverdriveLevel > kOverDriveLevelMax - 1; }
  int32_t RemainOverDriveLevel() const { return kOverDriveLevelMax - OverdriveLevel; }
  bool HasOverdrive() const { return UnitOverDriveModel != nullptr; }
  // Recomputed on every read.
  std::shared_ptr<LimitedEventPartyBonusModel> ActiveEventBonus() const { return FindActiveEventBonus(2, UnitId, Luck); }
  bool IsEventBonusState() const { return ActiveEventBonus() != nullptr; }
  int32_t GetResistElement(int32_t element) const {
    return element >= 1 && element < static_cast<int32_t>(ResistElement.size()) ? ResistElement[static_cast<size_t>(element)] : 0;
  }
  // The status at the current level on the curve from `initial` (level 1) to `beforeMax` (the cap
  // of the first limit break) and on to `afterMax` (the cap of the last), halves away from zero.
  int32_t CalcStatus(int32_t initial, int32_t beforeMax, int32_t afterMax) const;
  // True unless the unit is listed as ignored for duplicate crystals.
  static bool IsUnitOverdrivelvMaxToCrystal(int32_t unitId);

  // The five slots' values in slot order.
  std::vector<int32_t> GetSkillIdList() const;
  std::vector<int32_t> GetSkillLimitBreakList() const;
  std::vector<int32_t> GetSkillLevelList() const;
  std::vector<int32_t> GetSkillExpList() const;
  // The valid skills; each element-burst skill is followed by its valid effect skills.
  std::vector<std::shared_ptr<LudraUnitActiveSkillModel>> GetActiveSkillModelList() const;
  std::vector<std::shared_ptr<LudraPassiveSkillModel>> GetPassiveSkillModelList() const;
  std::vector<SkillInfoModel> GetSkillInfoModelList() const;
  const std::vector<SkillInfoModel>& SkillInfoModelList() const;
  const UnitStatusValues& SkillBonusStatus() const;
  const Ludra::UnitAddedBonusStatus& GetUnitAddedBonusStatus() const;

 private:
  void Fill();
  void LogMissing(const std::string& what) const;

  std::optional<UnitInfo> record_;
  mutable std::shared_ptr<const MasterUnit> unitRow_;
  mutable std::shared_ptr<const MasterUnitRarity> rarityRow_;
  mutable std::shared_ptr<const MasterUnitRarityLevel> rarityLevelRow_;
  mutable std::shared_ptr<const MasterWeaponGenre> genreRow_;
  mutable bool unitRead_ = false, rarityRead_ = false, rarityLevelRead_ = false, genreRead_ = false;
  mutable std::optional<std::vector<SkillInfoModel>> skillInfo_;
  mutable std::optional<UnitStatusValues> skillBonus_;
  mutable std::optional<Ludra::UnitAddedBonusStatus> addedBonus_;
  mutable bool missingLogged_ = false;
};

// A piece of equipment's values at its level and limit break.
struct EquipmentInfoModel {
  int32_t CurrentLevelHp = 0;
  int32_t CurrentLevelOffense = 0;
  int32_t CurrentLevelDefense = 0;
  int32_t CurrentLevelSpeed = 0;
  int32_t PassiveSkillId = 0;
  bool HasPassiveSkill() const { return PassiveSkillId != 0; }

  EquipmentInfoModel() = default;
  explicit EquipmentInfoModel(const EquipmentInfo& info);
  EquipmentInfoModel(int32_t equipmentId, int32_t level, int32_t limitBreak, int32_t exp);

  const EquipmentInfo& GetEquipmentInfo() const { return record_; }
  EquipmentInfo GetClone() const { return record_; }
  std::shared_ptr<const MasterEquipment> MasterData() const { return equipRow_; }

  std::string UniqueEquipId() const { return record_.PlayerEquipmentId.value_or(""); }
  int32_t EquipId() const;
  int32_t Type() const;
  int32_t Rarity() const;
  int32_t StarRarity() const { return Rarity(); }
  std::string EquipName() const;
  std::string EquipNameRuby() const;
  int32_t CurrentLevel() const { return record_.Level; }
  int32_t Experience() const { return record_.Exp; }
  int32_t LimitBreak() const { return record_.LimitBreak; }
  // The time it was got, as a server (JST) date and time.
  Zel::Common::DateTime GetDate() const;
  bool IsLock() const { return record_.ProtectFlg == 1; }
  bool ProtectState() const { return IsLock(); }
  int32_t LevelLimit() const;
  bool IsCurrentLevelMax() const { return record_.Level >= LevelLimit(); }
  int32_t LimitBreakMax() const;
  bool IsLimitBreakMax() const { return record_.LimitBreak >= LimitBreakMax(); }
  bool IsLimitBreakMaxLevelMax() const { return IsLimitBreakMax() && record_.Level >= LevelLimit(); }
  int32_t ExperienceLimit() const;
  int32_t NextExperience() const { return ExperienceLimit() - record_.Exp; }
  float ExperienceRatio() const;
  int32_t ExperienceDefault() const { return 0; }
  int32_t HpDefault() const, OffenseDefault() const, DefenseDefault() const, SpeedDefault() const;
  int32_t HpLimit() const, OffenseLimit() const, DefenseLimit() const, SpeedLimit() const;
  int32_t Price() const;
  int32_t UpgradeExp() const;
  bool IsSellMaterial() const { return Type() == 3; }
  bool IsReinforceMaterial() const { return Type() == 2; }
  std::shared_ptr<LimitedEventPartyBonusModel> ActiveEventBonus() const {
    return FindActiveEventBonus(3, record_.EquipmentId, 0);
  }
  bool IsEventBonusState() const { return ActiveEventBonus() != nullptr; }
  // The first passive skill's head row (null without one).
  std::shared_ptr<const MasterSkillPassive> MasterSkillPassive1() const { return passiveRow_; }
  // The status at the current level on the curve from level 1 to the cap of the highest limit
  // break, halves to the even neighbour.
  int32_t CalcStatus(int32_t initial, int32_t max) const;

 private:
  void Fill();

  EquipmentInfo record_;
  std::shared_ptr<const MasterEquipment> equipRow_;
  std::shared_ptr<const MasterEquipmentTypeRarity> typeRarityRow_;
  std::shared_ptr<const MasterEquipmentTypeRarityLimitBreak> limitBreakRow_;
  std::shared_ptr<const MasterEquipmentTypeRarityLimitBreak> maxLimitBreakRow_;
  std::shared_ptr<const MasterEquipmentRarityLevel> rarityLevelRow_;
  std::shared_ptr<const MasterSkillPassive> passiveRow_;
};

}  // namespace Ludra
