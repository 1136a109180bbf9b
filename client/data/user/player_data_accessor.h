#pragma once
// The read side of the player's data: currencies, counts and tickets, and the arithmetic of
// points that recover over time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/core/util/ordered_map.h"
#include "client/data/master/tables/item.records.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/episode_info_models.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/inventory.records.h"
#include "client/net/messages/shared.records.h"
#include "engine/hook.h"

namespace Ludra {

// Points that recover one per `_recoverSecPer1pts` seconds. Times are 64-bit throughout; only
// the wire carries 32-bit values.
class RecoveryPointCalculator {
 public:
  void SetRecoverSecPer1pts(int32_t s) { _recoverSecPer1pts = s; }
  int32_t RecoverSecPer1pts() const { return _recoverSecPer1pts; }
  // nowPts plus the points recovered since lastHealTime, clamped to 0..maxPts; 0 without a rate.
  int64_t GetPts(int64_t nowPts, int64_t maxPts, int64_t serverClock, int64_t lastHealTime) const;
  // Seconds until the next point; -1 without a rate.
  int64_t GetPtsUpRemainTime(int64_t serverClock, int64_t lastHealTime) const;
  // Seconds until full; 0 when already full or past.
  int64_t GetAllPtsUpRemainTime(int64_t nowPts, int64_t maxPts, int64_t serverClock, int64_t lastHealTime) const;
  static int64_t GetRangeCheckPts(int64_t val, int64_t max);

 private:
  int32_t _recoverSecPer1pts = 0;
};

// A stamina item the player holds (with its expiry), or one named by its id alone; its name,
// description and recovery come from its master row, read on first use (empty without one).
class StaminaItemModel : public ItemModelBase {
 public:
  explicit StaminaItemModel(const StaminaItemInfo& info) {
    SetId(info.StaminaItemId);
    SetCount(info.Count);
    SetLimitTime(info.LimitTime);
  }
  explicit StaminaItemModel(int32_t staminaItemId) { SetId(staminaItemId); }
  ItemType Type() const override { return ItemType::Stamina; }
  std::string Name() const override { return MasterData() ? MasterData()->name : ""; }
  std::string Description() const override { return MasterData() ? MasterData()->description : ""; }
  bool CanUse() const override { return true; }
  const std::shared_ptr<const MasterStaminaItem>& MasterData() const;
  int32_t RecoverType() const { return MasterData() ? MasterData()->recover_type : 0; }
  int32_t RecoverCount() const { return MasterData() ? MasterData()->recover_count : 0; }

 private:
  mutable bool read_ = false;
  mutable std::shared_ptr<const MasterStaminaItem> master_;
};

struct MasterShopPackage;

// An experience boost the player holds: the boost item and the shop package that sells it share
// one id. Its boost row and package row are read on first use and kept (null without one); its
// name and description come from the boost row.
class ExpBoostItemModel : public ItemModelBase {
 public:
  static constexpr const char* ExpBoostIdName = "boost_item_id";
  static constexpr const char* ExpBoostPackageIdName = "shop_package_id";
  ExpBoostItemModel(int32_t id, int32_t count) {
    SetId(id);
    SetCount(count);
  }
  ItemType Type() const override { return ItemType::ExpBoost; }
  bool CanUse() const override { return true; }
  std::string Name() const override { return MasterData() ? MasterData()->name : ""; }
  std::string Description() const override { return MasterData() ? MasterData()->description : ""; }
  const std::shared_ptr<const MasterPlayerBoostItem>& MasterData() const;
  const std::shared_ptr<const MasterShopPackage>& MasterPackageData() const;

 private:
  mutable bool read_ = false, packageRead_ = false;
  mutable std::shared_ptr<const MasterPlayerBoostItem> master_;
  mutable std::shared_ptr<const MasterShopPackage> package_;
};

// Stamina recovering with time: the held value, or the recovered one below the maximum.
struct StaminaCalculator {
  // -1 without player info.
  static int32_t GetStamina();
  // Seconds until the next point; -1 without player info or rate.
  static int32_t GetStaminaUpRemainTime();
  // Seconds until full from the stored value (32-bit, as the server's times are); 0 once full or
  // past. -1 without player info, and -1 without a rate: "unknown", never "full now", so nothing
  // is scheduled for it.
  static int32_t GetAllStaminaUpRemainTime();
  // The one point calculator, made on first use and kept; its rate is set before every use.
  static RecoveryPointCalculator& StaminaElapsedTimePts();
};

// Raid AP recovering with time.
struct RaidApCalculator {
  // What every operation answers when its inputs are missing.
  static constexpr int32_t InvalidTime = -60;
  // -60 without player info or a raid recovery time.
  static int32_t GetAP();
  // Whether the AP are at the maximum (above 5); false with the -60 answer.
  static bool IsAPMax();
  // Seconds until full; 0 when full.
  static int64_t GetAllAPUpRemainTime();
  // Seconds until the next point; -60 without player info or a raid recovery time.
  static int32_t GetAPUpRemainTime();
  // Seconds from the server's now to the start of the raid that starts next; -60 when none.
  static int32_t GetRaidStartRemainTime();
  // One entry per battle window of the current raid, in master order: seconds to today's opening,
  // or tomorrow's once today's has passed; -60 when that opening lies after the raid's end (or the
  // window's time cannot be read). Empty without a current raid.
  static std::vector<int32_t> GetRaidOpenRemainTime();
  // The one point calculator, made on first use and kept; its rate is set from the current raid
  // before every use.
  static RecoveryPointCalculator& APElapsedTimePts();
};

// What the player-data reads need of the shop and achievement features; each answers as "not
// running" until its feature fills it.
struct PlayerDataAccessorHooks {
  // Whether the VIP feature has opened (default: not open).
  static engine::Hook<bool()>& VipFeatureOpen();
  // The stamina-maximum rate (per ten thousand) of a VIP class; none without a rank row.
  static engine::Hook<std::optional<int32_t>(int32_t)>& VipStaminaMaxRate();
  // The player's bonus effect value of an achievement bonus type and status (default 0).
  static engine::Hook<int32_t(int32_t, int32_t)>& AchievementBonusEffectValue();
};

class PlayerDataAccessor {
 public:
  static constexpr int32_t _APMax = 6;
  bool HasExpBoost = false;  // set by the login

  // Plain reads of the player's info (neutral values before any).
  const Ludra::PlayerInfo& PlayerInfo() const;
  int32_t Exp() const { return PlayerInfo().Exp; }
  int32_t MissionRank() const { return PlayerInfo().MissionRank; }
  int32_t AchievementId() const { return PlayerInfo().AchievementId; }
  int32_t EquipmentLimit() const { return PlayerInfo().EquipmentLimit; }
  int32_t PurchaseEquipmentLimit() const { return PlayerInfo().PurchaseEquipmentLimit; }
  int32_t AgeTypeLastConfirm() const { return PlayerInfo().AgeTypeLastConfirm; }
  int32_t StaminaUpdateTime() const { return PlayerInfo().StaminaUpdateTime; }
  int32_t APUpdateTime() const { return PlayerInfo().BPUpdateTime; }
  bool IsShowBadgeItem() const;
  bool IsShowBadgeByItem(int32_t itemType, int32_t itemId) const;
  std::string PlayerName() const;
  int32_t Level() const;  // -1 without player info
  int32_t Money() const;
  int32_t FriendPoint() const;
  int32_t Stone() const;  // paid + free, 0 without stones
  int32_t VipClass() const;
  int64_t ExpBoostExpireTime() const;
  bool IsExpBoosting() const;
  // 1..3 as held, otherwise 99.
  int32_t AgeType() const;
  // 99 always needs the check and 3 never; otherwise when the last confirmation lies in an
  // earlier year or an earlier month than now (server date).
  bool IsNeedAgeTypeCheck() const;

  // VIP or VIP trial running (its limit time not before now).
  bool IsVip() const;
  bool IsVipTrial() const;
  // The level's stamina maximum (a running VIP's scaled by its rank's rate, rounded up); -1
  // without a level. Cached while the level and VIP state stay; a level without a row keeps the
  // last value.
  int32_t StaminaMax();
  // Seconds per stamina point of the level; -1 without a level.
  int32_t StaminaRecoverTime();
  int32_t Stamina() const { return StaminaCalculator::GetStamina(); }
  int32_t AP() const { return RaidApCalculator::GetAP(); }
  int32_t APMax() const { return _APMax; }
  // The current raid's recovery seconds per AP; -1 without one.
  int32_t APRecoverTime() const;

  int32_t GetGachaTicketCountFromTicketId(int32_t id) const;
  int32_t GetEventGachaTicketCountFromTicketId(int32_t id) const;
  int32_t GoldTicketCount() const { return GetGachaTicketCountFromTicketId(3); }
  int32_t SilverTicketCount() const { return GetGachaTicketCountFromTicketId(2); }
  int32_t BronzeTicketCount() const { return GetGachaTicketCountFromTicketId(1); }
  int32_t GetQuestKeyCount(int32_t id) const;
  int32_t GetApRecoverItemCount(int32_t itemId) const;
  bool IsGotAchievement(int32_t id) const;

  bool ItemExists(ItemType type, int32_t id) const;
  int64_t GetHaveCount(ItemType type, int32_t id) const;

  // One model per main episode record of the player, in list order.
  static std::vector<std::shared_ptr<RaidEventEpisodeInfoModel>> GetRaidEventEpisodeInfoModelList();

  // Episode models: a new list, one model per record of the kind, in the player's order.
  std::vector<std::shared_ptr<MainEpisodeInfoModel>> GetMainEpisodeInfoModelList() const;
  std::vector<std::shared_ptr<RotationEventEpisodeInfoModel>> GetRotationEventEpisodeInfoModelList() const;
  std::vector<std::shared_ptr<KeyEpisodeInfoModel>> GetKeyEpisodeInfoModelModelList() const;
  std::vector<std::shared_ptr<AdventEpisodeInfoModel>> GetAdventEpisodeInfoModelList() const;
  std::vector<std::shared_ptr<LimitedEventEpisodeInfoModel>> GetLimitedEventEpisodeInfoModelList() const;
  std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> GetCharacterEpisodeInfoModelList() const;
  // The main episode models of a chapter grouped by story id: stories in the order they first
  // appear in the player's list, episodes in list order.
  Zel::Common::OrderedMap<int32_t, std::vector<std::shared_ptr<MainEpisodeInfoModel>>> GetEachStoryEpisodeListDic(
      int32_t chapterId) const;
  // The character episode models of that story, character and difficulty, in list order.
  std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> GetCharacterEpisodeInfoModelListFromStoryId(int32_t storyId,
                                                                                                      int32_t characterId,
                                                                                                      int32_t difficulty) const;

  // Model lists: a new list, one model per record, in record order.
  std::vector<std::shared_ptr<StaminaItemModel>> GetStaminaItemInfoModelList() const;
  std::vector<std::shared_ptr<UnitModel>> GetUnitInfoModelList() const;
  std::vector<std::shared_ptr<EquipmentInfoModel>> GetEquipInfoModelList() const;
  std::vector<std::shared_ptr<UnitUpgradeMaterialModel>> GetUnitUpgradeMaterialInfoModelList() const;
  std::vector<std::shared_ptr<UnitLimitBreakMaterialModel>> GetUnitLimitBreakMaterialInfoModelList() const;
  std::vector<std::shared_ptr<UnitLimitBreakCrystalModel>> GetUnitLimitBreakCrystalInfoModelList() const;
  std::vector<std::shared_ptr<UnitSkillUpgradeMaterialModel>> GetUnitSkillUpgradeMaterialInfoModelList() const;
  std::vector<std::shared_ptr<UnitSkillLimitBreakMaterialModel>> GetUnitSkillLimitBreakMaterialInfoModelList() const;
  // Boost packages held (count above 0).
  std::vector<ExpBoostItemModel> GetOwnExpBoostList() const;
  // The first unit record with the id, or none; and a model over it.
  std::optional<UnitInfo> GetUnitInfo(int32_t unitId) const;
  std::shared_ptr<UnitModel> GetUnitInfoModel(int32_t unitId) const;
  // The player's record of a read unit episode; none when it was never read.
  std::optional<UnitEpisodeInfo> GetUnitEpisodeInfoModelFromUnitEpisodeId(int32_t unitEpisodeId) const;

  // (type, status) pairs of the bonuses in effect: leader bonuses other than status and
  // attribute ups, and player (non-leader) bonuses, each with a value above 0.
  std::vector<std::pair<int32_t, int32_t>> GetEffectiveLeaderBonusTypeList() const;
  std::vector<std::pair<int32_t, int32_t>> GetEffectivePlayerBonusTypeList() const;
  bool IsPlayerBonus() const { return !GetEffectivePlayerBonusTypeList().empty(); }

 private:
  int32_t staminaMaxLevel_ = -1, staminaMax_ = -1;
  int32_t staminaMaxVipClass_ = -1;  // -1: computed without VIP
  int32_t recoverTimeLevel_ = -1, recoverTime_ = -1;
};

}  // namespace Ludra
