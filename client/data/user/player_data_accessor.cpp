/*
 * Answers questions about the logged-in player from the data DataManager holds, and returns
 * neutral values while there is none: 0, -1, an empty list or no value. Stamina and raid points
 * are not ticked by a timer; they are worked out on request from the stored points, the time of
 * their last update and the server clock. The maximum and the recovery interval of stamina come
 * from the level's master row and are remembered until the level or VIP state changes. VIP rules
 * and achievement bonus values are supplied from outside through hooks. Model lists are built
 * afresh from the held records on each call.
 */
#include "client/data/user/player_data_accessor.h"

#include <algorithm>

#include "client/core/native/server_time_utility.h"
#include "client/core/util/rounding.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/mission.records.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {

// Adds one point for each full interval since the last update and keeps the sum within 0 and the
// maximum. With 3 points, an interval of 120 and 600 seconds gone, the result is 3 + 5 = 8.
// Without a usable interval the answer is 0 whatever was stored, so a caller that wants the stored
// points has to test the interval first.
int64_t RecoveryPointCalculator::GetPts(int64_t nowPts, int64_t maxPts, int64_t clock, int64_t last) const {
  if (_recoverSecPer1pts < 1) return 0;
  return GetRangeCheckPts(nowPts + (clock - last) / _recoverSecPer1pts, maxPts);
}

// Time left in the running interval: with 120 seconds per point and 250 gone, 120 - 10 = 110.
// Exactly on a step the result is the whole interval and not 0. An unusable interval gives -1,
// which also keeps the remainder from dividing by 0.
int64_t RecoveryPointCalculator::GetPtsUpRemainTime(int64_t clock, int64_t last) const {
  if (_recoverSecPer1pts < 1) return -1;
  return _recoverSecPer1pts - (clock - last) % _recoverSecPer1pts;
}

// Works from the stored points and their own update time, so points gained since then must not be
// added first. Times already past, or points at the maximum, give 0.
int64_t RecoveryPointCalculator::GetAllPtsUpRemainTime(int64_t nowPts, int64_t maxPts, int64_t clock, int64_t last) const {
  int64_t rest = last + static_cast<int64_t>(_recoverSecPer1pts) * (maxPts - nowPts) - clock;
  return rest < 0 ? 0 : rest;
}

int64_t RecoveryPointCalculator::GetRangeCheckPts(int64_t val, int64_t max) {
  // A negative maximum is raised to 0, because std::clamp is undefined when its upper bound is
  // below the lower one.
  return std::clamp<int64_t>(val, 0, std::max<int64_t>(max, 0));
}

namespace {
// Gives the held player data as a pointer, null while there is none, so a reader can test and read
// in one step.
const PlayerData* P() {
  const auto& p = DataManager::PlayerData();
  return p ? &*p : nullptr;
}
// Takes the count of the first matching record and 0 when none matches. Further records with the
// same id are not added up.
template <class L, class Pred>
int32_t CountOf(const L& list, Pred match) {
  for (const auto& e : list)
    if (match(e)) return e.Count;
  return 0;
}
}  // namespace

std::string PlayerDataAccessor::PlayerName() const {
  const auto* p = P();
  // An unassigned record and a null name both end as an empty string.
  return p && p->PlayerInfo.IsAssigned() ? p->PlayerInfo.PlayerName.value_or("") : "";
}
// -1 means that no player info is there yet. StaminaMax and StaminaRecoverTime test for a negative
// level before they look up a row.
int32_t PlayerDataAccessor::Level() const {
  const auto* p = P();
  return p && p->PlayerInfo.IsAssigned() ? p->PlayerInfo.Level : -1;
}
// Returned as held, without the assigned test that Level makes; GetHaveCount is the place that
// raises negative amounts to 0.
int32_t PlayerDataAccessor::Money() const { return P() ? P()->PlayerInfo.Money : 0; }
int32_t PlayerDataAccessor::FriendPoint() const { return P() ? P()->PlayerInfo.FriendPoint : 0; }
int32_t PlayerDataAccessor::Stone() const {
  const auto* p = P();
  if (!p || !p->StoneInfo.IsAssigned()) return 0;
  // The two kinds are raised to 0 separately, so a negative one cannot eat into the other: -1 paid
  // and 50 free give 50, not 49.
  return std::max(p->StoneInfo.Paid, 0) + std::max(p->StoneInfo.Free, 0);
}
int32_t PlayerDataAccessor::VipClass() const {
  const auto* p = P();
  // The class as stored, whether or not its time has run out. IsVip tells whether it is in force.
  return p && p->VipInfo.IsAssigned() ? std::max(p->VipInfo.VipClass, 0) : 0;
}
int64_t PlayerDataAccessor::ExpBoostExpireTime() const {
  const auto* p = P();
  // No info and negative times become 0, which IsExpBoosting then sees as long past.
  return p && p->PlayerInfo.IsAssigned() ? std::max(p->PlayerInfo.ExpBoostExpireTime, 0) : 0;
}
bool PlayerDataAccessor::IsExpBoosting() const {
  // A boost that ends in the current second is already over, while the VIP tests below still count
  // that second.
  return ExpBoostExpireTime() > static_cast<int64_t>(ServerTimeUtility::GetCurrentUnixTime());
}
int32_t PlayerDataAccessor::AgeType() const {
  const auto* p = P();
  int32_t a = p ? static_cast<int32_t>(p->PlayerInfo.AgeType) : 0;
  // Values outside 1 to 3 become 99, the value that makes IsNeedAgeTypeCheck ask: 0 and 4 both end
  // there.
  return a >= 1 && a <= 3 ? a : 99;
}

int32_t PlayerDataAccessor::GetGachaTicketCountFromTicketId(int32_t id) const {
  // The count methods from here on answer 0 both when no player data is there and when no record
  // has the id.
  return P() ? CountOf(P()->GachaTicketList, [&](const auto& t) { return t.GachaTicketId == id; }) : 0;
}
int32_t PlayerDataAccessor::GetEventGachaTicketCountFromTicketId(int32_t id) const {
  return P() ? CountOf(P()->EventGachaTicketList, [&](const auto& t) { return t.EventGachaTicketId == id; }) : 0;
}
int32_t PlayerDataAccessor::GetQuestKeyCount(int32_t id) const {
  return P() ? CountOf(P()->UnlockKeyItemList, [&](const auto& t) { return t.UnlockKeyItemId == id; }) : 0;
}
int32_t PlayerDataAccessor::GetApRecoverItemCount(int32_t id) const {
  return P() ? CountOf(P()->StaminaItemList, [&](const auto& t) { return t.StaminaItemId == id; }) : 0;
}
bool PlayerDataAccessor::IsGotAchievement(int32_t id) const {
  const auto* p = P();
  if (!p) return false;
  return std::any_of(p->AchievementList.begin(), p->AchievementList.end(), [&](const auto& a) { return a.AchievementId == id; });
}

// How much the player holds of an item. Money, friend points and stones ignore the id; most other
// types read the count of the first record with that id. Amounts read from the player and stone
// records are raised to at least 0.
int64_t PlayerDataAccessor::GetHaveCount(ItemType type, int32_t id) const {
  const auto* p = P();
  if (!p) return 0;
  switch (type) {
    case ItemType::Equipment:
      // Equipment is counted by records, since several pieces with the same equipment id are
      // separate entries in the list.
      return std::count_if(p->EquipmentList.begin(), p->EquipmentList.end(), [&](const auto& e) { return e.EquipmentId == id; });
    case ItemType::Money: return std::max(Money(), 0);
    case ItemType::FriendPoint: return std::max(FriendPoint(), 0);
    case ItemType::FreeStone: return std::max(p->StoneInfo.Free, 0);
    case ItemType::PaidStone: return std::max(p->StoneInfo.Paid, 0);
    case ItemType::Stamina: return GetApRecoverItemCount(id);
    case ItemType::UnitUpgradeMaterial:
      return CountOf(p->UnitUpgradeMaterialList, [&](const auto& m) { return m.UnitUpgradeMaterialId == id; });
    case ItemType::UnitLimitBreakMaterial:
      return CountOf(p->UnitLimitBreakMaterialList, [&](const auto& m) { return m.UnitLimitBreakMaterialId == id; });
    case ItemType::UnitLimitBreakCrystal:
      return CountOf(p->UnitLimitBreakCrystalList, [&](const auto& m) { return m.UnitLimitBreakCrystalId == id; });
    case ItemType::SkillUpgradeMaterial:
      return CountOf(p->UnitSkillUpgradeMaterialList, [&](const auto& m) { return m.UnitSkillUpgradeMaterialId == id; });
    case ItemType::SkillLimitBreakMaterial:
      return CountOf(p->UnitSkillLimitBreakMaterialList, [&](const auto& m) { return m.UnitSkillLimitBreakMaterialId == id; });
    case ItemType::GachaTicket: return GetGachaTicketCountFromTicketId(id);
    case ItemType::QuestUnlockKeyItem: return GetQuestKeyCount(id);
    case ItemType::InvestigationItem: return p->GetInvestigationTimesavingItemCount();
    case ItemType::ExchangeTicket: return CountOf(p->ExchangeTicketList, [&](const auto& t) { return t.ExchangeTicketId == id; });
    default: return 0;  // a unit is never counted; other types are not held as counts
  }
}

// Asks whether a record is there, not whether something is left of it. A stamina item held at
// count 0 exists here, while GetHaveCount gives 0 for it.
bool PlayerDataAccessor::ItemExists(ItemType type, int32_t id) const {
  const auto* p = P();
  if (!p) return false;
  switch (type) {
    case ItemType::Unit:
      return std::any_of(p->UnitList.begin(), p->UnitList.end(), [&](const auto& u) { return u.UnitId == id; });
    case ItemType::Equipment:
      return std::any_of(p->EquipmentList.begin(), p->EquipmentList.end(), [&](const auto& e) { return e.EquipmentId == id; });
    // Held records count even at 0: the tests are of existence, not of a count.
    case ItemType::Stamina:
      return std::any_of(p->StaminaItemList.begin(), p->StaminaItemList.end(),
                         [&](const auto& e) { return e.StaminaItemId == id; });
    case ItemType::UnitUpgradeMaterial:
      return std::any_of(p->UnitUpgradeMaterialList.begin(), p->UnitUpgradeMaterialList.end(),
                         [&](const auto& e) { return e.UnitUpgradeMaterialId == id; });
    case ItemType::UnitLimitBreakMaterial:
      return std::any_of(p->UnitLimitBreakMaterialList.begin(), p->UnitLimitBreakMaterialList.end(),
                         [&](const auto& e) { return e.UnitLimitBreakMaterialId == id; });
    case ItemType::UnitLimitBreakCrystal:
      return std::any_of(p->UnitLimitBreakCrystalList.begin(), p->UnitLimitBreakCrystalList.end(),
                         [&](const auto& e) { return e.UnitLimitBreakCrystalId == id; });
    case ItemType::SkillUpgradeMaterial:
      return std::any_of(p->UnitSkillUpgradeMaterialList.begin(), p->UnitSkillUpgradeMaterialList.end(),
                         [&](const auto& e) { return e.UnitSkillUpgradeMaterialId == id; });
    case ItemType::SkillLimitBreakMaterial:
      return std::any_of(p->UnitSkillLimitBreakMaterialList.begin(), p->UnitSkillLimitBreakMaterialList.end(),
                         [&](const auto& e) { return e.UnitSkillLimitBreakMaterialId == id; });
    case ItemType::InvestigationItem:
    case ItemType::ExchangeTicket: return false;
    // Types without a case of their own go by their count, so a gacha ticket record at count 0
    // does not exist in this sense.
    default: return GetHaveCount(type, id) > 0;
  }
}

std::vector<std::shared_ptr<RaidEventEpisodeInfoModel>> PlayerDataAccessor::GetRaidEventEpisodeInfoModelList() {
  std::vector<std::shared_ptr<RaidEventEpisodeInfoModel>> models;
  if (const auto* p = P())
    for (const auto& e : p->MainEpisodeList) models.push_back(std::make_shared<RaidEventEpisodeInfoModel>(e));
  return models;
}

// ---- hooks ----

namespace {
// Functions set from outside. Their users test them before the call: without vipOpen there is no
// VIP maximum, and without bonusValue the bonus lists stay empty.
struct AccessorHooks {
  engine::Hook<bool()> vipOpen;
  engine::Hook<std::optional<int32_t>(int32_t)> vipRate;
  engine::Hook<int32_t(int32_t, int32_t)> bonusValue;
};
AccessorHooks& TheAccessorHooks() {
  // Created on the first call, so a hook can be set from another file's start-up code without
  // depending on the order of static initialisation.
  static engine::RunResetValue<AccessorHooks> h;
  return *h;
}
// The player info or null, with the assigned test included. The calculators below rely on this one
// test before they read stamina or raid points.
const Ludra::PlayerInfo* Info() {
  const auto* p = P();
  return p && p->PlayerInfo.IsAssigned() ? &p->PlayerInfo : nullptr;
}
}  // namespace

// Returns the hook by reference, so assigning to the result of the call is how a hook is set.
auto PlayerDataAccessorHooks::VipFeatureOpen() -> engine::Hook<bool()>& { return TheAccessorHooks().vipOpen; }
auto PlayerDataAccessorHooks::VipStaminaMaxRate() -> engine::Hook<std::optional<int32_t>(int32_t)>& {
  return TheAccessorHooks().vipRate;
}
auto PlayerDataAccessorHooks::AchievementBonusEffectValue() -> engine::Hook<int32_t(int32_t, int32_t)>& {
  return TheAccessorHooks().bonusValue;
}

// ---- plain reads ----

const Ludra::PlayerInfo& PlayerDataAccessor::PlayerInfo() const {
  // The static empty record outlives the call, so the returned reference is valid even without
  // player data. The namespace has to be written out, because inside the class PlayerInfo names
  // this method.
  static const Ludra::PlayerInfo empty;
  const auto* p = P();
  return p ? p->PlayerInfo : empty;
}
bool PlayerDataAccessor::IsShowBadgeItem() const { return Info() && Info()->ExistsShowBadgeItem(); }
bool PlayerDataAccessor::IsShowBadgeByItem(int32_t itemType, int32_t itemId) const {
  return Info() && Info()->IsShowBadgeByItem(itemType, itemId);
}

bool PlayerDataAccessor::IsNeedAgeTypeCheck() const {
  const int32_t age = AgeType();
  // An unknown age type has to be asked for, whenever it was last confirmed.
  if (age == 99) return true;
  if (age == 3) return false;
  DateTime last = ServerTimeUtility::ConvertToDateTime(AgeTypeLastConfirm());
  DateTime now = ServerTimeUtility::GetCurrentDateTime();
  // The comparison is by calendar month on the server's clock, not by days passed: 31 May asks
  // again on 1 June. The year test is needed for a change of year, since December 2025 has a
  // higher month than June 2026.
  return last.Year() < now.Year() || last.Month() < now.Month();
}

bool PlayerDataAccessor::IsVip() const {
  const auto* p = P();
  // The limit is inclusive, so VIP still holds in the very second of LimitTime.
  return p && p->VipInfo.IsAssigned() && p->VipInfo.LimitTime >= ServerTimeUtility::GetCurrentUnixTime();
}
bool PlayerDataAccessor::IsVipTrial() const {
  const auto* p = P();
  // Has a time limit of its own, apart from the one of IsVip, so both can hold at once; StaminaMax
  // then prefers the real class.
  return p && p->VipTrialInfo.IsAssigned() && p->VipTrialInfo.LimitTime >= ServerTimeUtility::GetCurrentUnixTime();
}

// Maximum stamina for the current level, raised while VIP or a trial is in force. The result is
// kept with the level and VIP class it was made for. VIP is evaluated on each call, before the
// kept value is used, so an expiry shows at once even when the level stays the same.
int32_t PlayerDataAccessor::StaminaMax() {
  const int32_t level = Level();
  if (level < 0) return -1;
  auto& open = TheAccessorHooks().vipOpen;
  const bool vip = (IsVip() || IsVipTrial()) && open && open();
  // The class doubles as part of the cache key. -1 stands for no bonus, and a trial without
  // running VIP counts as class 1.
  const int32_t vipClass = vip ? (IsVip() ? P()->VipInfo.VipClass : 1) : -1;
  if (staminaMaxLevel_ == level && staminaMaxVipClass_ == vipClass) return staminaMax_;
  auto row = PlayerLevelMasterUtility::GetPlayerLevel(level);
  // A level without a row keeps the last known maximum. The key is left alone, so the next call
  // looks the row up again.
  if (!row) return staminaMax_;
  int32_t max = row->stamina_max;
  if (vip) {
    auto& rateOf = TheAccessorHooks().vipRate;
    std::optional<int32_t> rate = rateOf ? rateOf(vipClass) : std::nullopt;
    // The rate is in ten-thousandths and stands for the whole maximum, not for an extra: 12000
    // makes 101 into 121.2, which is rounded up to 122.
    const float scale = static_cast<float>(rate.value_or(0)) * 0.0001f;
    max = static_cast<int32_t>(Zel::Common::Rounding::Ceil(static_cast<float>(row->stamina_max) * scale));
  }
  // Level, class and value are written together and after the lookup has succeeded, so the key
  // does not name a level whose value was not read.
  staminaMaxLevel_ = level;
  staminaMaxVipClass_ = vipClass;
  staminaMax_ = max;
  return max;
}

// Seconds for one point of stamina. It is kept by level alone, because VIP does not change the
// interval.
int32_t PlayerDataAccessor::StaminaRecoverTime() {
  const int32_t level = Level();
  if (level < 0) return -1;
  if (recoverTimeLevel_ == level) return recoverTime_;
  auto row = PlayerLevelMasterUtility::GetPlayerLevel(level);
  // Same rule as for the maximum: the last interval stays in use and the level is not marked as
  // read.
  if (!row) return recoverTime_;
  recoverTimeLevel_ = level;
  recoverTime_ = row->stamina_recover_time;
  return recoverTime_;
}

int32_t PlayerDataAccessor::APRecoverTime() const { return RaidEventMasterRepository::GetAPRecaveryTime(); }

// One calculator shared by the stamina methods. It holds no points or times, just the interval, so
// a method must set the interval before it asks for a result.
RecoveryPointCalculator& StaminaCalculator::StaminaElapsedTimePts() {
  static RecoveryPointCalculator calculator;
  return calculator;
}

// Kept apart from the stamina calculator, so that setting the raid interval does not change the
// one for stamina.
RecoveryPointCalculator& RaidApCalculator::APElapsedTimePts() {
  static RecoveryPointCalculator calculator;
  return calculator;
}

// Current stamina: the stored points plus what has come back since StaminaUpdateTime, or -1
// without player info.
int32_t StaminaCalculator::GetStamina() {
  const auto* info = Info();
  if (!info) return -1;
  auto& accessor = PlayerManager::PlayerModel();
  const int32_t max = accessor.StaminaMax();
  // Stamina may lie above the maximum, for instance 200 of 110. It is returned before GetPts is
  // reached, whose range check would cut it to 110.
  if (info->Stamina >= max) return info->Stamina;
  RecoveryPointCalculator& c = StaminaElapsedTimePts();
  c.SetRecoverSecPer1pts(accessor.StaminaRecoverTime());
  return static_cast<int32_t>(c.GetPts(info->Stamina, max, ServerTimeUtility::GetCurrentUnixTime(), info->StaminaUpdateTime));
}

// Seconds to the next point. The maximum is not looked at, so a player with full stamina still
// gets a running time here.
int32_t StaminaCalculator::GetStaminaUpRemainTime() {
  const auto* info = Info();
  if (!info) return -1;
  RecoveryPointCalculator& c = StaminaElapsedTimePts();
  c.SetRecoverSecPer1pts(PlayerManager::PlayerModel().StaminaRecoverTime());
  return static_cast<int32_t>(c.GetPtsUpRemainTime(ServerTimeUtility::GetCurrentUnixTime(), info->StaminaUpdateTime));
}

const std::shared_ptr<const MasterStaminaItem>& StaminaItemModel::MasterData() const {
  // The flag records that the lookup was made, not that it found a row. A missing row therefore
  // stays null and is not searched for again by this model.
  if (!read_) {
    read_ = true;
    master_ = MasterStaminaItemRepository::GetStaminaItem(Id());
  }
  return master_;
}

const std::shared_ptr<const MasterPlayerBoostItem>& ExpBoostItemModel::MasterData() const {
  if (!read_) {
    read_ = true;
    master_ = master_lookup::One<MasterPlayerBoostItem>(ExpBoostIdName, Id());
  }
  return master_;
}

// Looks up a second table with the same id under another column name. Its own flag keeps the two
// lookups independent, so either can be asked first.
const std::shared_ptr<const MasterShopPackage>& ExpBoostItemModel::MasterPackageData() const {
  if (!packageRead_) {
    packageRead_ = true;
    package_ = master_lookup::One<MasterShopPackage>(ExpBoostPackageIdName, Id());
  }
  return package_;
}

// Seconds until stamina is full. The missing points are counted from the stored value, in step
// with StaminaUpdateTime: 3 of 101 at 120 seconds each means full 98 x 120 = 11760 seconds after
// the update.
int32_t StaminaCalculator::GetAllStaminaUpRemainTime() {
  const auto* info = Info();
  if (!info) return -1;
  auto& accessor = PlayerManager::PlayerModel();
  const int32_t s = accessor.StaminaRecoverTime();
  // The shared calculator has no rate test here; without one "full in 0 s" would be a lie.
  if (s < 1) return -1;
  const int32_t v =
      info->StaminaUpdateTime + s * (accessor.StaminaMax() - info->Stamina) - ServerTimeUtility::GetCurrentUnixTime();
  // Negative means that the moment has passed or that stamina was at or above the maximum, so
  // nothing remains.
  return v < 0 ? 0 : v;
}

// Current raid points. The order of the tests matters: without player info or a rate there is no
// answer, a full or overfull store is returned as it is, and a rate below 1 is caught before
// GetPts would turn it into 0.
int32_t RaidApCalculator::GetAP() {
  const auto* info = Info();
  const int32_t rate = RaidEventMasterRepository::GetAPRecaveryTime();
  if (!info || rate == -1) return InvalidTime;
  if (info->BP >= PlayerDataAccessor::_APMax) return info->BP;
  // A raid without a usable interval recovers nothing, but what the server stored is still held:
  // showing 0 would hide points the player can spend.
  if (rate < 1) return static_cast<int32_t>(RecoveryPointCalculator::GetRangeCheckPts(info->BP, PlayerDataAccessor::_APMax));
  RecoveryPointCalculator& c = APElapsedTimePts();
  c.SetRecoverSecPer1pts(rate);
  return static_cast<int32_t>(
      c.GetPts(info->BP, PlayerDataAccessor::_APMax, ServerTimeUtility::GetCurrentUnixTime(), info->BPUpdateTime));
}

// For whole numbers this is the same as at least the maximum, so points above it count as full
// too.
bool RaidApCalculator::IsAPMax() { return GetAP() > PlayerDataAccessor::_APMax - 1; }

// Seconds until the raid points are full. Unlike the other point queries, this one also needs a
// raid that is currently open.
int64_t RaidApCalculator::GetAllAPUpRemainTime() {
  const auto* info = Info();
  const int32_t rate = RaidEventMasterRepository::GetAPRecaveryTime();
  if (!info || rate == -1 || !RaidEventMasterRepository::GetCurrentRaidData()) return InvalidTime;
  // From the stored points and their update time, in the 32-bit arithmetic of the wire's times.
  const int32_t rest =
      info->BPUpdateTime + rate * (PlayerDataAccessor::_APMax - info->BP) - ServerTimeUtility::GetCurrentUnixTime();
  return rest < 0 ? 0 : rest;
}

// Seconds to the next raid point. No player info or no rate gives InvalidTime. As with stamina,
// full points are not treated specially.
int32_t RaidApCalculator::GetAPUpRemainTime() {
  const auto* info = Info();
  const int32_t rate = RaidEventMasterRepository::GetAPRecaveryTime();
  if (!info || rate == -1) return InvalidTime;
  RecoveryPointCalculator& c = APElapsedTimePts();
  c.SetRecoverSecPer1pts(rate);
  return static_cast<int32_t>(c.GetPtsUpRemainTime(ServerTimeUtility::GetCurrentUnixTime(), info->BPUpdateTime));
}

// Counts down to the raid that is about to start, or gives InvalidTime when none is waiting.
int32_t RaidApCalculator::GetRaidStartRemainTime() {
  auto raid = RaidEventMasterRepository::GetWillStartRaidData();
  if (!raid) return InvalidTime;
  return raid->StartUnixtime() - ServerTimeUtility::GetCurrentUnixTime();
}

// Seconds until the next opening of each daily window of the current raid. The result has one
// entry for each window, in the order of the list, so an index here fits the same index there. It
// is empty without a current raid or its list.
std::vector<int32_t> RaidApCalculator::GetRaidOpenRemainTime() {
  std::vector<int32_t> list;
  auto raid = RaidEventMasterRepository::GetCurrentRaidData();
  if (!raid) return list;
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  // The windows' times of day are on the server's wall clock (UTC+9), as its dates are.
  const DateTime wallNow = ServerTimeUtility::GetCurrentDateTime();
  // Seconds since midnight, which puts the current time on the same scale as the hours, minutes
  // and seconds of a window.
  const int32_t nowOfDay = static_cast<int32_t>(wallNow.TimeOfDay().Ticks() / Zel::Common::TimeSpan::TicksPerSecond);
  const auto opens = RaidEventMasterRepository::GetRaidOpenList(raid->raid_id);
  if (!opens) return list;
  for (const auto& open : *opens) {
    if (!open.IsReadable()) {
      // A placeholder instead of a skipped entry, so that the windows after it keep their
      // positions.
      list.push_back(InvalidTime);
      continue;
    }
    // At 13:00 a window of 12:30 gives 45000 - 46800 = -1800. Adding a day turns this into 84600
    // seconds, its opening on the next day.
    int32_t remain = open.Hour() * 3600 + open.Minute() * 60 + open.Secound() - nowOfDay;
    // A window opening exactly now has opened: its next opening is tomorrow's.
    if (remain <= 0) remain += ServerTimeUtility::DayBySec;
    // An opening after the raid's end will not take place and is marked as invalid; one exactly at
    // the end still counts. The wait is a plain number of seconds, so it can be added to the Unix
    // time.
    list.push_back(now + remain > raid->EndUnixtime() ? InvalidTime : remain);
  }
  return list;
}

// ---- model lists ----

namespace {
// Makes one model for each record of the list that the member pointer names, in the same order.
// The caller names the model type and the list type is deduced. Two calls give different objects,
// so models must not be compared by pointer across calls.
template <class Model, class List>
std::vector<std::shared_ptr<Model>> ModelsOf(const List PlayerData::*list) {
  std::vector<std::shared_ptr<Model>> out;
  if (const auto* p = P())
    for (const auto& r : p->*list) out.push_back(std::make_shared<Model>(r));
  return out;
}
}  // namespace

std::vector<std::shared_ptr<StaminaItemModel>> PlayerDataAccessor::GetStaminaItemInfoModelList() const {
  return ModelsOf<StaminaItemModel>(&PlayerData::StaminaItemList);
}
// Makes a model for each held unit, so a caller that needs one unit is better served by
// GetUnitInfoModel.
std::vector<std::shared_ptr<UnitModel>> PlayerDataAccessor::GetUnitInfoModelList() const {
  return ModelsOf<UnitModel>(&PlayerData::UnitList);
}
std::vector<std::shared_ptr<EquipmentInfoModel>> PlayerDataAccessor::GetEquipInfoModelList() const {
  return ModelsOf<EquipmentInfoModel>(&PlayerData::EquipmentList);
}
std::vector<std::shared_ptr<UnitUpgradeMaterialModel>> PlayerDataAccessor::GetUnitUpgradeMaterialInfoModelList() const {
  return ModelsOf<UnitUpgradeMaterialModel>(&PlayerData::UnitUpgradeMaterialList);
}
std::vector<std::shared_ptr<UnitLimitBreakMaterialModel>> PlayerDataAccessor::GetUnitLimitBreakMaterialInfoModelList() const {
  return ModelsOf<UnitLimitBreakMaterialModel>(&PlayerData::UnitLimitBreakMaterialList);
}
std::vector<std::shared_ptr<UnitLimitBreakCrystalModel>> PlayerDataAccessor::GetUnitLimitBreakCrystalInfoModelList() const {
  return ModelsOf<UnitLimitBreakCrystalModel>(&PlayerData::UnitLimitBreakCrystalList);
}
std::vector<std::shared_ptr<UnitSkillUpgradeMaterialModel>> PlayerDataAccessor::GetUnitSkillUpgradeMaterialInfoModelList() const {
  return ModelsOf<UnitSkillUpgradeMaterialModel>(&PlayerData::UnitSkillUpgradeMaterialList);
}
std::vector<std::shared_ptr<UnitSkillLimitBreakMaterialModel>> PlayerDataAccessor::GetUnitSkillLimitBreakMaterialInfoModelList()
    const {
  return ModelsOf<UnitSkillLimitBreakMaterialModel>(&PlayerData::UnitSkillLimitBreakMaterialList);
}

std::vector<std::shared_ptr<MainEpisodeInfoModel>> PlayerDataAccessor::GetMainEpisodeInfoModelList() const {
  return ModelsOf<MainEpisodeInfoModel>(&PlayerData::MainEpisodeList);
}
std::vector<std::shared_ptr<RotationEventEpisodeInfoModel>> PlayerDataAccessor::GetRotationEventEpisodeInfoModelList() const {
  return ModelsOf<RotationEventEpisodeInfoModel>(&PlayerData::RotationEventEpisodeList);
}
std::vector<std::shared_ptr<KeyEpisodeInfoModel>> PlayerDataAccessor::GetKeyEpisodeInfoModelModelList() const {
  return ModelsOf<KeyEpisodeInfoModel>(&PlayerData::KeyEpisodeList);
}
std::vector<std::shared_ptr<AdventEpisodeInfoModel>> PlayerDataAccessor::GetAdventEpisodeInfoModelList() const {
  return ModelsOf<AdventEpisodeInfoModel>(&PlayerData::AdventEpisodeInfoList);
}
std::vector<std::shared_ptr<LimitedEventEpisodeInfoModel>> PlayerDataAccessor::GetLimitedEventEpisodeInfoModelList() const {
  return ModelsOf<LimitedEventEpisodeInfoModel>(&PlayerData::LimitedEventEpisodeInfoList);
}
std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> PlayerDataAccessor::GetCharacterEpisodeInfoModelList() const {
  return ModelsOf<CharacterEpisodeInfoModel>(&PlayerData::CharacterEpisodeList);
}

Zel::Common::OrderedMap<int32_t, std::vector<std::shared_ptr<MainEpisodeInfoModel>>>
PlayerDataAccessor::GetEachStoryEpisodeListDic(int32_t chapterId) const {
  // Groups the held episodes of one chapter by story. A story appears once it has at least one
  // held episode, and within a story the episodes keep the order of the player's list.
  Zel::Common::OrderedMap<int32_t, std::vector<std::shared_ptr<MainEpisodeInfoModel>>> byStory;
  for (auto& m : GetMainEpisodeInfoModelList())
    if (m->MasterMainStoryModel().ChapterId() == chapterId) byStory[m->StoryId()].push_back(m);
  return byStory;
}

// Story, character and difficulty must all match; no match gives an empty list.
std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> PlayerDataAccessor::GetCharacterEpisodeInfoModelListFromStoryId(
    int32_t storyId, int32_t characterId, int32_t difficulty) const {
  std::vector<std::shared_ptr<CharacterEpisodeInfoModel>> out;
  for (auto& m : GetCharacterEpisodeInfoModelList())
    if (m->StoryId() == storyId && m->CharacterId() == characterId && m->Difficulty() == difficulty) out.push_back(m);
  return out;
}

// Boosts that can still be used. Records stay in the player data at count 0, so those are left out
// here. The shop package id becomes the model's id.
std::vector<ExpBoostItemModel> PlayerDataAccessor::GetOwnExpBoostList() const {
  std::vector<ExpBoostItemModel> out;
  if (const auto* p = P())
    for (const auto& b : p->ExpBoostItemList)
      if (b.Count > 0) out.emplace_back(b.ShopPackageId, b.Count);
  return out;
}

// Returns a copy of the first record with this id, so changing the result does not change the
// player data.
std::optional<UnitInfo> PlayerDataAccessor::GetUnitInfo(int32_t unitId) const {
  if (const auto* p = P())
    for (const auto& u : p->UnitList)
      if (u.UnitId == unitId) return u;
  return std::nullopt;
}
// Builds a new model from the held record and gives null for a unit the player does not have.
std::shared_ptr<UnitModel> PlayerDataAccessor::GetUnitInfoModel(int32_t unitId) const {
  auto info = GetUnitInfo(unitId);
  return info ? std::make_shared<UnitModel>(*info) : nullptr;
}
// Whether there is a value tells whether the player has a record of this episode.
std::optional<UnitEpisodeInfo> PlayerDataAccessor::GetUnitEpisodeInfoModelFromUnitEpisodeId(int32_t unitEpisodeId) const {
  if (const auto* p = P())
    for (const auto& e : p->UnitEpisodeList)
      if (e.UnitEpisodeId == unitEpisodeId) return e;
  return std::nullopt;
}

// ---- bonuses ----

namespace {
// The order here is the order in which the bonus types appear in the result lists.
constexpr int32_t kBonusTypes[] = {static_cast<int32_t>(AchievementBonusEffectType::StatusUp),
                                   static_cast<int32_t>(AchievementBonusEffectType::AttributeUp),
                                   static_cast<int32_t>(AchievementBonusEffectType::TribalKillerBonus),
                                   static_cast<int32_t>(AchievementBonusEffectType::LeaderUnitExpGetUp),
                                   static_cast<int32_t>(AchievementBonusEffectType::OtherBonus)};

// Collects pairs of bonus type and status whose value is above 0, for the leader or for the player
// as a whole. The master cache gives the candidates and the hook gives their current value.
std::vector<std::pair<int32_t, int32_t>> EffectiveBonuses(bool leader) {
  std::vector<std::pair<int32_t, int32_t>> out;
  auto& valueOf = TheAccessorHooks().bonusValue;
  for (int32_t type : kBonusTypes) {
    // Status and attribute bonuses are kept out of the leader list, whatever the master cache says
    // about them.
    if (leader && (type == static_cast<int32_t>(AchievementBonusEffectType::StatusUp) ||
                   type == static_cast<int32_t>(AchievementBonusEffectType::AttributeUp)))
      continue;
    // The master decides which side a type belongs to, so no type can appear in both lists.
    if (AchievementMasterCache::IsLeaderBonus(type) != leader) continue;
    for (int32_t status : AchievementMasterCache::GetAchievementBonusEffectStatusList(type))
      if (valueOf && valueOf(type, status) > 0) out.emplace_back(type, status);
  }
  return out;
}
}  // namespace

std::vector<std::pair<int32_t, int32_t>> PlayerDataAccessor::GetEffectiveLeaderBonusTypeList() const {
  return EffectiveBonuses(true);
}
std::vector<std::pair<int32_t, int32_t>> PlayerDataAccessor::GetEffectivePlayerBonusTypeList() const {
  return EffectiveBonuses(false);
}

}  // namespace Ludra
