#pragma once
// Shops and VIP grades, the mixer and exchanges (shop.records), missions, achievements and login
// bonuses (mission.records), guilds (guild.records), game configuration and small screen tables
// (config.records), with their repositories.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/guild.records.h"
#include "client/data/master/tables/mission.records.h"
#include "client/data/master/tables/shop.records.h"
#include "client/data/master/tables/unit.records.h"

namespace Ludra {

// ---- shops, VIP ----

class ShopMasterRepository {
 public:
  static RecordList<MasterShopGooglePlay> GetAllShopGooglePlay();
  static RecordList<MasterShopAppleStore> GetAllShopAppleStore();
  static RecordList<MasterShopAmazonStore> GetAllShopAmazonStore();
  static RecordList<MasterShopQuarn> GetAllShopQuarn();
  static RecordList<MasterShopVelk> GetAllShopVelk();
  // The first Google Play row of the package, or null.
  static std::shared_ptr<const MasterShopGooglePlay> GetProductId(int32_t packageId);
  // Never null: an empty record when no row matches.
  static std::shared_ptr<const MasterShopPackage> GetMasterShopPackage(int32_t packageId);
  static std::shared_ptr<const MasterShopPackageDescription> GetMasterShopPackageDescription(int32_t descriptionId);
  static std::shared_ptr<const MasterShopPackageDescription> GetMasterShopPackageDescriptionFromShopPackageId(int32_t packageId);
  // Null, with an error, when no row matches.
  static std::shared_ptr<const MasterVipRank> GetMasterVipRank(int32_t vipRank);
};

class MasterVipBaseRepository {
 public:
  static std::shared_ptr<const MasterVipBase> GetVipBase(int32_t id);
  static std::shared_ptr<const MasterVipBase> GetVipBaseToClass(int32_t classValue);
};

class MasterVipPrivilegeRepository {
 public:
  static RecordList<MasterVipPrivilege> GetVipPrivilege(int32_t vipBaseId);
};

class MedalExchangeRepository {
 public:
  static RecordList<MasterMedalExchange> GetAllMedalExchange();
  static std::shared_ptr<const MasterMedalExchange> GetMedalExchange(int32_t medalExchangeId);
  static RecordList<MasterMedalExchangeLineup> GetMedalExchangeLineup(int32_t medalExchangeId);
  static std::shared_ptr<const MasterMedal> GetMedal(int32_t medalId);
};

// ---- missions, achievements, login bonuses ----

class MasterMissionRepository {
 public:
  static std::shared_ptr<const MasterMission> GetMission(int32_t id);
};

class LoginBonusStampMasterRepository {
 public:
  static RecordList<MasterBeginnerLoginBonusStamp> GetAllBeginnerLoginBonusStamp(int32_t id);
  static RecordList<MasterComebackLoginBonusStamp> GetAllComebackLoginBonusStamp(int32_t id);
};

// Keeps the achievement and bonus tables from first use until CacheClear.
class AchievementMasterCache {
 public:
  static RecordList<MasterAchievement> GetAllAchievement();
  static std::shared_ptr<const MasterAchievement> GetAchievement(int32_t id);
  static std::vector<std::shared_ptr<const MasterAchievement>> GetAchievement(const std::vector<int32_t>& ids);
  static RecordList<MasterAchievementBonus> GetAllAchievementBonus();
  static std::shared_ptr<const MasterAchievementBonus> GetAchievementBonus(int32_t id);
  static AchievementBonusCalcType GetEffectCalcType(int32_t effectType);
  static bool IsLeaderBonus(int32_t effectType);
  // The statuses of an effect type, ascending; empty and an error for an unknown type.
  static std::vector<int32_t> GetAchievementBonusEffectStatusList(int32_t effectType);
  static std::string GetAchievementBonusEffectName(int32_t effectType, int32_t effectStatus);
  static void CacheClear();
};

struct AchievementBonusText {
  // The localised label of a bonus type ("" for no row and other types).
  static std::string BonusTypeText(const MasterAchievementBonus* bonus);
};

struct AchievementBonusTextUtility {
  // A ratio as a percentage text with its unit.
  static std::string GetAchievementBonusRatioText(float ratio);
};

class MasterAchievementModel : public MasterAchievementRowView {
 public:
  explicit MasterAchievementModel(int32_t achievementId)
      : MasterAchievementRowView(AchievementMasterCache::GetAchievement(achievementId)) {}
  explicit MasterAchievementModel(std::shared_ptr<const MasterAchievement> row) : MasterAchievementRowView(std::move(row)) {}
  const std::shared_ptr<const Ludra::MasterAchievementBonus>& MasterAchievementBonus() const;
  std::string BonusName() const;
  int32_t EffectType() const;
  int32_t EffectStatus() const;
  int32_t BonusEffectCount() const;
  std::string BonusTypeText() const;
  std::string BonusEffectName() const;
  std::string BonusValueText() const;

 private:
  mutable std::optional<std::shared_ptr<const Ludra::MasterAchievementBonus>> bonus_;
};

// ---- guilds ----

// A row that carries a display priority (the emblem colours, frames and symbols): lists of
// such rows are ordered by it.
template <class T>
concept IHasPriority = requires(const T& row) {
  { row.Priority() } -> std::convertible_to<int32_t>;
};
static_assert(IHasPriority<MasterLegionEmblemColor> && IHasPriority<MasterLegionEmblemFrame> &&
              IHasPriority<MasterLegionEmblemSymbol>);

struct MasterLegionLevelRepository {
  static std::shared_ptr<const MasterLegionLevel> RetrieveByLegionLevel(int32_t legionLevel);
};
struct LegionMissionMasterQuery {
  static std::shared_ptr<const MasterLegionMission> RetrieveByLegionMissionId(int32_t legionMissionId);
};
struct MasterLegionMissionDetailRepository {
  static std::shared_ptr<const MasterLegionMissionDetail> RetrieveBylegionMissionIdAndLevel(int32_t legionMissionId,
                                                                                            int32_t level);
  static std::vector<std::shared_ptr<const MasterLegionMissionDetail>> LegionMissionIdAll(int32_t legionMissionId);
};
struct MasterLegionEmblemColorRepository {
  static std::shared_ptr<const MasterLegionEmblemColor> RetrieveByLegionEmblemColorId(int32_t id);
  static RecordList<MasterLegionEmblemColor> RetrieveByLegionEmblemColorIds(const std::vector<int32_t>& ids);
};
struct MasterLegionEmblemFrameRepository {
  static std::shared_ptr<const MasterLegionEmblemFrame> RetrieveByLegionEmblemFrameId(int32_t id);
  static RecordList<MasterLegionEmblemFrame> RetrieveByLegionEmblemFrameIds(const std::vector<int32_t>& ids);
};
struct MasterLegionEmblemSymbolRepository {
  static std::shared_ptr<const MasterLegionEmblemSymbol> RetrieveByLegionEmblemSymbolId(int32_t id);
  static RecordList<MasterLegionEmblemSymbol> RetrieveByLegionEmblemSymbolIds(const std::vector<int32_t>& ids);
};
struct MasterLegionTagRepository {
  static std::shared_ptr<const MasterLegionTag> RetrieveByLegionTagId(int32_t id);
  static RecordList<MasterLegionTag> RetrieveByLegionTagIds(const std::vector<int32_t>& ids);
};

// ---- configuration and the rest ----

// Keeps the configuration table from first use until CacheClear.
class GameConfigRepository {
 public:
  static RecordList<MasterConfig> GetAllConfig();
  // The first row of the id; null after an error when there is none.
  static std::shared_ptr<const MasterConfig> GetConfig(ConfigId id);
  // The value as an integer; -1 after two errors when the row is missing (and after one when the
  // value cannot be read). Vip170OpenDate is a date-time text read as server (UTC+9) time.
  static int32_t GetConfigData(ConfigId id);
  static void CacheClear();

  static int32_t FriendTrustMax() { return GetConfigData(ConfigId::SupporterFriendlyMaxValue); }
  static int32_t FriendCountMax() { return GetConfigData(ConfigId::SupporterMaxValue); }
  static int32_t QuestContinueStoneCount() { return GetConfigData(ConfigId::QuestContinueStoneCount); }
  static int32_t TreasureBoxGold() { return GetConfigData(ConfigId::TreasureBoxGold); }
  static int32_t TreasureBoxExtraStone() { return GetConfigData(ConfigId::TreasureBoxExtraStone); }
  static int32_t CharacterFriendlyLevelMaxStatusBonus() { return GetConfigData(ConfigId::CharacterFriendlyLevelMaxStatusBonus); }
  static int32_t EquipmentLimitExtendLimit() { return GetConfigData(ConfigId::EquipmentLimitExtendLimit); }
  static int32_t EquipmentLimitExtendCount() { return GetConfigData(ConfigId::EquipmentLimitExtendCount); }
  static int32_t EquipmentLimitExtendPrice() { return GetConfigData(ConfigId::EquipmentLimitExtendPrice); }
  static int32_t PresentPeriodDay() { return GetConfigData(ConfigId::PresentPeriodDay); }
  static int32_t SupportGetFriendPoint() { return GetConfigData(ConfigId::SupportGetFriendPoint); }
  static int32_t SupportGetFriendlyPoint() { return GetConfigData(ConfigId::SupportGetFriendlyPoint); }
  static int32_t DownloadModeIos() { return GetConfigData(ConfigId::DownloadModeIos); }
  static int32_t DownloadModeAndroid() { return GetConfigData(ConfigId::DownloadModeAndroid); }
  static int32_t IngameLogicVersion() { return GetConfigData(ConfigId::IngameLogicVersion); }
  static int32_t FalsificationStatus() { return GetConfigData(ConfigId::FalsificationStatus); }
  static int32_t Vip170OpenDate() { return GetConfigData(ConfigId::Vip170OpenDate); }
  static int32_t TreasureBoxUnit() { return GetConfigData(ConfigId::EvaluationTreasureBoxUnit); }
  static std::optional<std::string> WebviewInternalOpenDomains();
};

class MasterIconRepository {
 public:
  static std::shared_ptr<const MasterIcon> GetMasterIcon(int32_t unitStatusType, int32_t statusId);
};

class MasterGachaRepository {
 public:
  static std::shared_ptr<const MasterGachaTicket> GetGachaTicket(int32_t id);
  static std::shared_ptr<const MasterGachaSerif> GetGachaSerif(int32_t unitId);
  static std::shared_ptr<const MasterEventGachaTicket> GetEventGachaTicket(int32_t id);
};

class MasterUnitLimitBreakConditionsRepository {
 public:
  static std::shared_ptr<const MasterUnitLimitBreakConditions> GetMasterData(int32_t rarity, int32_t type, int32_t limitBreak);
};

}  // namespace Ludra
