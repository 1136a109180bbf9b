/*
 * Answers lookups for shops, VIP, exchanges, missions, achievements, guilds, configuration and
 * gacha, and turns some rows into display values. Lookups either send a condition to the master
 * database or search a whole list in memory. Achievements, achievement bonuses and the
 * configuration are also held in lists of this code's own, which stay until CacheClear or a new
 * engine run, so they must be cleared when the master data changes. A row found in a list shares
 * ownership of it and outlives such a clearing. What a miss gives differs by method: null, an
 * empty default row, or -1.
 */
#include "client/data/master/tables/other_master.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/db/master_query_predicate.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/master_lookup.h"
#include "client/data/master/tables/master_time.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace ml = master_lookup;
using MQ = MasterQueryPredicate;
using Zel::Common::DateTime;
using Zel::Common::DebugLog;

namespace {

// A list kept from first use until cleared; cleared by every engine run too.
template <class R>
RecordList<R>& KeptList() {
  // Each record type R gets its own static, so resetting one kept list leaves the others alone.
  static engine::RunResetValue<RecordList<R>> list;
  return *list;
}

template <class R>
const RecordList<R>& Kept() {
  auto& list = KeptList<R>();
  // Null marks a list that has not been read since the last clearing. Callers copy the returned
  // pointer, so a later reset does not pull the rows from under them.
  if (!list) list = MasterDataDatabase::Instance()->FetchAll<R>();
  return list;
}

}  // namespace

// ---- items ----

bool MasterPlayerBoostItem::IsHolding() const { return master_time::StartReached(open_time); }
bool MasterPlayerBoostItem::CheckAnyBoostItemOpened() {
  auto all = ml::All<MasterPlayerBoostItem>();
  // Stops at the first open item, so later rows are not tested and their bad start times are not
  // logged on that call.
  return std::any_of(all->begin(), all->end(), [](const auto& r) { return r.IsHolding(); });
}

// ---- shops, VIP, mixer, exchanges ----

std::string MasterShopPackageDescription::DescriptionConvertedNewLine() const {
  return Zel::Common::StringUtility::ConvertNewLine(description);
}
std::string MasterShopPackageDescription::DescriptionDetailConvertedNewLine() const {
  return Zel::Common::StringUtility::ConvertNewLine(description_detail);
}

RecordList<MasterShopGooglePlay> ShopMasterRepository::GetAllShopGooglePlay() { return ml::All<MasterShopGooglePlay>(); }
RecordList<MasterShopAppleStore> ShopMasterRepository::GetAllShopAppleStore() { return ml::All<MasterShopAppleStore>(); }
RecordList<MasterShopAmazonStore> ShopMasterRepository::GetAllShopAmazonStore() { return ml::All<MasterShopAmazonStore>(); }
RecordList<MasterShopQuarn> ShopMasterRepository::GetAllShopQuarn() { return ml::All<MasterShopQuarn>(); }
RecordList<MasterShopVelk> ShopMasterRepository::GetAllShopVelk() { return ml::All<MasterShopVelk>(); }
// Searches by package id, not by product id, and gives the whole row. When several rows carry the
// package, the first in stored order wins; without one the result is null.
std::shared_ptr<const MasterShopGooglePlay> ShopMasterRepository::GetProductId(int32_t packageId) {
  return ml::First<MasterShopGooglePlay>([packageId](const auto& r) { return r.shop_package_id == packageId; });
}
std::shared_ptr<const MasterShopPackage> ShopMasterRepository::GetMasterShopPackage(int32_t packageId) {
  auto row = ml::One<MasterShopPackage>("shop_package_id", packageId);
  // A missing package becomes a default-constructed row, so callers may dereference the result
  // without a null check. GetMasterShopPackageDescriptionFromShopPackageId depends on that.
  return row ? row : std::make_shared<const MasterShopPackage>();
}
std::shared_ptr<const MasterShopPackageDescription> ShopMasterRepository::GetMasterShopPackageDescription(int32_t id) {
  auto row = ml::One<MasterShopPackageDescription>("shop_package_description_id", id);
  return row ? row : std::make_shared<const MasterShopPackageDescription>();
}
std::shared_ptr<const MasterShopPackageDescription> ShopMasterRepository::GetMasterShopPackageDescriptionFromShopPackageId(
    int32_t packageId) {
  // Two lookups in a row: the package gives the description id, then the id gives the description.
  // An unknown package passes on the default row's description id, and the second lookup also
  // never returns null.
  return GetMasterShopPackageDescription(GetMasterShopPackage(packageId)->shop_package_description_id);
}
std::shared_ptr<const MasterVipRank> ShopMasterRepository::GetMasterVipRank(int32_t vipRank) {
  auto row = ml::One<MasterVipRank>("vip_rank", vipRank);
  // Unlike the package lookups, a miss here is logged and returned as null, so callers must check
  // it.
  if (!row) DebugLog::LogError("ShopMasterRepository: no VIP rank " + std::to_string(vipRank));
  return row;
}
std::shared_ptr<const MasterVipBase> MasterVipBaseRepository::GetVipBase(int32_t id) {
  return ml::One<MasterVipBase>("vip_base_id", id);
}
std::shared_ptr<const MasterVipBase> MasterVipBaseRepository::GetVipBaseToClass(int32_t v) {
  return ml::One<MasterVipBase>("vip_class", v);
}
RecordList<MasterVipPrivilege> MasterVipPrivilegeRepository::GetVipPrivilege(int32_t id) {
  return ml::AllWith<MasterVipPrivilege>("vip_base_id", id);
}

// Decides from the server's day of the week whether the mixer is on sale. The named flags cover
// weekends, working days and no sale at all; other values from 1 to 7 pick a single day.
bool MasterVorrelMixer::IsSale() const {
  auto day = static_cast<int>(ServerTimeUtility::GetCurrentDateTime().GetDayOfWeek());  // 0 Sunday .. 6 Saturday
  bool weekend = day == 0 || day == 6;
  // The clock numbers Sunday 0 while the table's day flags number it 7, so only Sunday needs
  // remapping: a sale_flag of 7 matches on Sunday, and 3 matches on Wednesday.
  int32_t named = day == 0 ? 7 : day;  // Monday 1 .. Sunday 7
  switch (static_cast<SaleFlags>(sale_flag)) {
    case SaleFlags::Holiday: return weekend;
    case SaleFlags::Weekday: return !weekend;
    case SaleFlags::None: return false;
    default: return sale_flag >= 1 && sale_flag <= 7 && sale_flag == named;
  }
}
// Each of the first five resets has its own price column. Any other count, 0 included, gives -1,
// which callers must treat as "no such reset" and not as a price.
int32_t MasterVorrelMixer::ResetStoneUse(int32_t count) const {
  switch (count) {
    case 1: return reset1_stone_use;
    case 2: return reset2_stone_use;
    case 3: return reset3_stone_use;
    case 4: return reset4_stone_use;
    case 5: return reset5_stone_use;
    default: return -1;
  }
}
bool MasterVorrelMixer::IsHolding() const { return ServerTimeUtility::CheckInTerm(start_date, end_date); }

// Gives the end time to show for an exchange. For a monthly one that runs past the current month,
// this is the end of the current month, since that is when it resets; otherwise it is the real
// end.
DateTime MasterMedalExchange::DisplayEndDateTime() const {
  DateTime end = ServerTimeUtility::ConvertToDateTime(ServerTimeUtility::ConvertUnixTimeTextToInt(end_date));
  if (reset_type != static_cast<int32_t>(ExchangeResetType::Monthly)) return end;
  DateTime now = ServerTimeUtility::GetCurrentDateTime();
  // The year is compared first, so with a current date in December 2024 an end in January 2025
  // counts as later although 1 is less than 12.
  bool laterMonth = end.Year() > now.Year() || (end.Year() == now.Year() && end.Month() > now.Month());
  if (!laterMonth) return end;
  // On 10 February 2024 with an end in April this gives 29 February 23:59:59. DaysInMonth needs
  // the year because of leap years.
  return DateTime(now.Year(), now.Month(), DateTime::DaysInMonth(now.Year(), now.Month()), 23, 59, 59);
}

RecordList<MasterMedalExchange> MedalExchangeRepository::GetAllMedalExchange() { return ml::All<MasterMedalExchange>(); }
std::shared_ptr<const MasterMedalExchange> MedalExchangeRepository::GetMedalExchange(int32_t id) {
  return ml::One<MasterMedalExchange>("medal_exchange_id", id);
}
RecordList<MasterMedalExchangeLineup> MedalExchangeRepository::GetMedalExchangeLineup(int32_t id) {
  return ml::AllWith<MasterMedalExchangeLineup>("medal_exchange_id", id);
}
std::shared_ptr<const MasterMedal> MedalExchangeRepository::GetMedal(int32_t id) { return ml::One<MasterMedal>("medal_id", id); }
std::shared_ptr<const MasterExchangeTicket> MasterExchangeTicket::GetExchangeTicket(int32_t id) {
  return ml::One<MasterExchangeTicket>("exchange_ticket_id", id);
}
RecordList<MasterExchangeTicketReward> MasterExchangeTicketReward::GetExchangeTicketRewardFromId(int32_t id) {
  return ml::AllWith<MasterExchangeTicketReward>("exchange_ticket_id", id);
}

// ---- missions, achievements ----

std::shared_ptr<const MasterMission> MasterMissionRepository::GetMission(int32_t id) {
  return ml::One<MasterMission>("mission_id", id);
}
RecordList<MasterBeginnerLoginBonusStamp> LoginBonusStampMasterRepository::GetAllBeginnerLoginBonusStamp(int32_t id) {
  return ml::AllWith<MasterBeginnerLoginBonusStamp>("beginner_login_bonus_id", id);
}
RecordList<MasterComebackLoginBonusStamp> LoginBonusStampMasterRepository::GetAllComebackLoginBonusStamp(int32_t id) {
  return ml::AllWith<MasterComebackLoginBonusStamp>("comeback_login_bonus_id", id);
}

RecordList<MasterAchievement> AchievementMasterCache::GetAllAchievement() { return Kept<MasterAchievement>(); }
std::shared_ptr<const MasterAchievement> AchievementMasterCache::GetAchievement(int32_t id) {
  // Searches the kept list instead of asking the database for one id, so repeated lookups cost a
  // walk through memory only.
  return ml::First<MasterAchievement>(GetAllAchievement(), [id](const auto& r) { return r.achievement_id == id; });
}
// Gives the rows in table order, not in the order of ids. The set drops repeated ids, so {5, 2, 5}
// does not yield row 5 twice, and ids without a row are skipped, so the result can be shorter than
// the request.
std::vector<std::shared_ptr<const MasterAchievement>> AchievementMasterCache::GetAchievement(const std::vector<int32_t>& ids) {
  std::set<int32_t> wanted(ids.begin(), ids.end());
  auto all = GetAllAchievement();
  std::vector<std::shared_ptr<const MasterAchievement>> out;
  for (const auto& r : *all)
    if (wanted.count(r.achievement_id)) out.emplace_back(all, &r);
  return out;
}
RecordList<MasterAchievementBonus> AchievementMasterCache::GetAllAchievementBonus() { return Kept<MasterAchievementBonus>(); }
std::shared_ptr<const MasterAchievementBonus> AchievementMasterCache::GetAchievementBonus(int32_t id) {
  return ml::First<MasterAchievementBonus>(GetAllAchievementBonus(),
                                           [id](const auto& r) { return r.achievement_bonus_id == id; });
}
// Only StatusUp counts as a fixed amount. Every other value, unknown ones included, is taken as a
// ratio, so a new fixed-amount type must be added here or BonusValueText will show it as a
// percentage.
AchievementBonusCalcType AchievementMasterCache::GetEffectCalcType(int32_t effectType) {
  return effectType == static_cast<int32_t>(AchievementBonusEffectType::StatusUp) ? AchievementBonusCalcType::Fixation
                                                                                  : AchievementBonusCalcType::Ratio;
}
bool AchievementMasterCache::IsLeaderBonus(int32_t effectType) {
  // The effect type is judged by the first bonus row that carries it, so this relies on rows of
  // one effect type sharing a bonus type. Without such a row the answer is false.
  auto row = ml::First<MasterAchievementBonus>(GetAllAchievementBonus(),
                                               [effectType](const auto& r) { return r.effect_type == effectType; });
  return row && row->bonus_type == static_cast<int32_t>(AchievementBonusType::Leader);
}
// Lists the effect statuses that belong to an effect type. GetAchievementBonusEffectName uses it
// both to recognize the type and to check the status, so a status left out here also gets no name.
std::vector<int32_t> AchievementMasterCache::GetAchievementBonusEffectStatusList(int32_t effectType) {
  using StatusUp = AchievementBonusEffectStatusStatusUp;
  using AttributeUp = AchievementBonusEffectStatusAttributeUp;
  using Tribal = AchievementBonusEffectStatusTribalKillerBonus;
  using Player = AchievementBonusEffectStatusPlayerBonus;
  // Yields every integer from first to last, both included. It therefore relies on the enumerators
  // in between having consecutive values; a gap would put ids without an enumerator into the list.
  auto ids = [](auto first, auto last) {
    std::vector<int32_t> out;
    for (auto v = static_cast<int32_t>(first); v <= static_cast<int32_t>(last); ++v) out.push_back(v);
    return out;
  };
  switch (static_cast<AchievementBonusEffectType>(effectType)) {
    case AchievementBonusEffectType::StatusUp: return ids(StatusUp::HpUp, StatusUp::SpeedUp);
    case AchievementBonusEffectType::AttributeUp:
      return ids(AttributeUp::AttributePowerTypeUp, AttributeUp::AttributeHeartTypeUp);
    case AchievementBonusEffectType::TribalKillerBonus: return ids(Tribal::Tribal1, Tribal::Tribal13);
    // One entry is enough to keep the list from being empty, which the name lookup reads as an
    // unknown type.
    case AchievementBonusEffectType::LeaderUnitExpGetUp: return {1};
    case AchievementBonusEffectType::OtherBonus:
      // These are listed one by one instead of as a range, so a new player bonus has to be added
      // by hand.
      return {static_cast<int32_t>(Player::GoldGetUp), static_cast<int32_t>(Player::PlayerExpGetUp),
              static_cast<int32_t>(Player::FriendPtGetUp)};
  }
  // Each case returns, so only a value without a case gets here.
  DebugLog::LogError("AchievementMasterCache: unknown bonus effect type " + std::to_string(effectType));
  return {};
}
std::string AchievementMasterCache::GetAchievementBonusEffectName(int32_t effectType, int32_t effectStatus) {
  auto statuses = GetAchievementBonusEffectStatusList(effectType);  // logs an unknown type
  if (statuses.empty()) return "";
  // This type has one text for all statuses, so it must be handled before the membership test
  // below, which would turn a status other than 1 into an empty name.
  if (effectType == static_cast<int32_t>(AchievementBonusEffectType::LeaderUnitExpGetUp))
    return Localization::Get("AchievementBonus_LeaderUnitExpGetUp");
  if (std::find(statuses.begin(), statuses.end(), effectStatus) == statuses.end()) return "";
  // The text key is built from both numbers: type 2 with status 3, if listed, reads
  // "AchievementBonus_2_3". A new status needs a matching localization entry.
  return Localization::Get("AchievementBonus_" + std::to_string(effectType) + "_" + std::to_string(effectStatus));
}
void AchievementMasterCache::CacheClear() {
  // Both lists go together, because achievements refer to bonuses by id and should come from the
  // same read of the master data. Rows already handed out keep their old list alive.
  KeptList<MasterAchievement>().reset();
  KeptList<MasterAchievementBonus>().reset();
}

std::string AchievementBonusText::BonusTypeText(const MasterAchievementBonus* bonus) {
  // Null is an expected input: MasterAchievementModel passes its bonus pointer on without testing
  // it.
  if (!bonus) return "";
  switch (static_cast<AchievementBonusType>(bonus->bonus_type)) {
    case AchievementBonusType::Leader: return Localization::Get("AchievementBonusType_Leader");
    case AchievementBonusType::Player: return Localization::Get("AchievementBonusType_Player");
    default: return "";
  }
}
// Shows a ratio as a percentage with two decimals: 0.05 becomes "5.00" followed by the localized
// unit. snprintf limits the text to the buffer, whatever the value.
std::string AchievementBonusTextUtility::GetAchievementBonusRatioText(float ratio) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(ratio) * 100.0);
  return std::string(buf) + Localization::Get("AchievementBonus_RatioUnit");
}

const std::shared_ptr<const MasterAchievementBonus>& MasterAchievementModel::MasterAchievementBonus() const {
  // bonus_ is filled even when the lookup finds nothing, so a missing bonus is searched for only
  // once per model. The methods below must still test the pointer inside it, which may be null.
  if (!bonus_) bonus_ = AchievementMasterCache::GetAchievementBonus(AchievementBonusId());
  return *bonus_;
}
std::string MasterAchievementModel::BonusName() const { return MasterAchievementBonus() ? MasterAchievementBonus()->name : ""; }
int32_t MasterAchievementModel::EffectType() const {
  return MasterAchievementBonus() ? MasterAchievementBonus()->effect_type : 0;
}
int32_t MasterAchievementModel::EffectStatus() const {
  return MasterAchievementBonus() ? MasterAchievementBonus()->effect_status : 0;
}
int32_t MasterAchievementModel::BonusEffectCount() const {
  return MasterAchievementBonus() ? MasterAchievementBonus()->effect_count : 0;
}
std::string MasterAchievementModel::BonusTypeText() const {
  return AchievementBonusText::BonusTypeText(MasterAchievementBonus().get());
}
std::string MasterAchievementModel::BonusEffectName() const {
  return AchievementMasterCache::GetAchievementBonusEffectName(EffectType(), EffectStatus());
}
std::string MasterAchievementModel::BonusValueText() const {
  // Ratio bonuses store their amount in ten-thousandths: a count of 500 becomes 0.05 and shows as
  // "5.00" plus the unit. For a fixed bonus the same 500 is shown as "500".
  if (AchievementMasterCache::GetEffectCalcType(EffectType()) == AchievementBonusCalcType::Ratio)
    return AchievementBonusTextUtility::GetAchievementBonusRatioText(static_cast<float>(BonusEffectCount()) / 10000.0f);
  return std::to_string(BonusEffectCount());
}

// ---- guilds ----

MasterLegionEmblemColor::ColorValue MasterLegionEmblemColor::Color() const {
  uint32_t v = 0;
  auto r = std::from_chars(hex_color_code.data(), hex_color_code.data() + hex_color_code.size(), v, 16);
  // The whole text has to be hexadecimal digits. A leading # or 0x makes the parse fail or stop
  // early, and the default colour value is returned.
  if (hex_color_code.empty() || r.ec != std::errc() || r.ptr != hex_color_code.data() + hex_color_code.size()) return {};
  RGB rgb{v};
  // Scales each channel from 0..255 to 0..1, so 255 becomes 1.0. The alpha is fixed at 1, since
  // the table's code supplies only red, green and blue here.
  return {rgb.R() / 255.0f, rgb.G() / 255.0f, rgb.B() / 255.0f, 1.0f};
}

std::shared_ptr<const MasterLegionLevel> MasterLegionLevelRepository::RetrieveByLegionLevel(int32_t level) {
  return MasterDataDatabase::Instance()->FetchOne<MasterLegionLevel>(*MQ::Equal("legion_level", level, true));
}
std::shared_ptr<const MasterLegionMission> LegionMissionMasterQuery::RetrieveByLegionMissionId(int32_t id) {
  return MasterDataDatabase::Instance()->FetchOne<MasterLegionMission>(*MQ::Equal("legion_mission_id", id, true));
}
std::shared_ptr<const MasterLegionMissionDetail> MasterLegionMissionDetailRepository::RetrieveBylegionMissionIdAndLevel(
    int32_t id, int32_t level) {
  // Both conditions must hold, because a mission has one detail row per level and the mission id
  // alone would not settle which one is meant.
  return MasterDataDatabase::Instance()->FetchOne<MasterLegionMissionDetail>(
      *MQ::And(MQ::Equal("legion_mission_id", id, true), MQ::Equal("level", level, true)));
}
std::vector<std::shared_ptr<const MasterLegionMissionDetail>> MasterLegionMissionDetailRepository::LegionMissionIdAll(
    int32_t id) {
  auto rows = MasterDataDatabase::Instance()->FetchAll<MasterLegionMissionDetail>(*MQ::Equal("legion_mission_id", id, true));
  std::vector<std::shared_ptr<const MasterLegionMissionDetail>> out;
  // The list collects pointers into the fetched rows, so the sort below reorders only these
  // pointers and leaves the database's list in stored order.
  for (const auto& r : *rows) out.emplace_back(rows, &r);
  // Ascending by level; being stable, it keeps rows of equal level in stored order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  return out;
}
// Defines a pair of lookups for one repository: Single takes one id, Many takes a list and matches
// the same column with In. The names must equal the ones the repository class declares. Uses take
// no semicolon, because each expands to complete function definitions.
#define LUDRA_LEGION_LOOKUPS(Repo, Record, Single, Many, column)                           \
  std::shared_ptr<const Record> Repo::Single(int32_t id) {                                 \
    return MasterDataDatabase::Instance()->FetchOne<Record>(*MQ::Equal(column, id, true)); \
  }                                                                                        \
  RecordList<Record> Repo::Many(const std::vector<int32_t>& ids) {                         \
    return MasterDataDatabase::Instance()->FetchAll<Record>(*MQ::In(column, ids, true));   \
  }
LUDRA_LEGION_LOOKUPS(MasterLegionEmblemColorRepository, MasterLegionEmblemColor, RetrieveByLegionEmblemColorId,
                     RetrieveByLegionEmblemColorIds, "legion_emblem_color_id")
LUDRA_LEGION_LOOKUPS(MasterLegionEmblemFrameRepository, MasterLegionEmblemFrame, RetrieveByLegionEmblemFrameId,
                     RetrieveByLegionEmblemFrameIds, "legion_emblem_frame_id")
LUDRA_LEGION_LOOKUPS(MasterLegionEmblemSymbolRepository, MasterLegionEmblemSymbol, RetrieveByLegionEmblemSymbolId,
                     RetrieveByLegionEmblemSymbolIds, "legion_emblem_symbol_id")
LUDRA_LEGION_LOOKUPS(MasterLegionTagRepository, MasterLegionTag, RetrieveByLegionTagId, RetrieveByLegionTagIds, "legion_tag_id")
#undef LUDRA_LEGION_LOOKUPS

// ---- configuration ----

namespace {
// Names a configuration id for the log. The macro makes the case label and the text from the same
// word, so the two cannot drift apart.
std::string ConfigIdName(ConfigId id) {
  switch (id) {
// clang-format off
#define C(n) \
  case ConfigId::n: return #n;
    C(SupporterFriendlyMaxValue) C(SupporterMaxValue) C(QuestContinueStoneCount) C(TreasureBoxGold) C(TreasureBoxExtraStone)
    C(CharacterFriendlyLevelMaxStatusBonus) C(LimitedEventRankingLimitValue) C(EquipmentLimitExtendLimit) C(EquipmentLimitExtendCount)
    C(EquipmentLimitExtendPrice) C(PresentPeriodDay) C(SupportGetFriendPoint) C(SupportGetFriendlyPoint) C(DownloadModeIos)
    C(DownloadModeAndroid) C(IngameLogicVersion) C(FalsificationStatus) C(Vip170OpenDate) C(EvaluationTreasureBoxUnit)
    C(EvaluationTreasureBoxEquipment) C(WebviewInternalOpenDomains)
#undef C
    // clang-format on
  }
  // An id without a case above is logged as its number, so a forgotten entry only makes the
  // message less readable.
  return std::to_string(static_cast<int32_t>(id));
}
}  // namespace

RecordList<MasterConfig> GameConfigRepository::GetAllConfig() { return Kept<MasterConfig>(); }
std::shared_ptr<const MasterConfig> GameConfigRepository::GetConfig(ConfigId id) {
  auto row = ml::First<MasterConfig>(GetAllConfig(), [id](const auto& r) { return r.config_id == static_cast<int32_t>(id); });
  // The miss is logged here, so each caller only has to decide what to do with null.
  if (!row) DebugLog::LogError(ConfigIdName(id) + " is not in the game configuration");
  return row;
}
// Reads a configuration value as an integer. Vip170OpenDate is stored as a date-time and comes
// back as Unix seconds; every other id must hold a plain integer. A missing or malformed value
// gives -1, the same number a stored "-1" would give.
int32_t GameConfigRepository::GetConfigData(ConfigId id) {
  auto row = GetConfig(id);
  if (!row) {
    DebugLog::LogError(ConfigIdName(id) + " is not in the game configuration; -1 is used");
    return -1;
  }
  if (id == ConfigId::Vip170OpenDate) {
    // A wall-clock time of the server's zone (UTC+9), like every other master date, so the switch
    // does not move with the device's zone.
    auto d = DateTime::TryParse(row->param);
    if (!d) {
      DebugLog::LogError(ConfigIdName(id) + " is not a date-time: \"" + row->param + "\"; -1 is used");
      return -1;
    }
    // The tick difference counts seconds as if the wall clock were UTC, so the nine hours are
    // taken off: 1970-01-02 00:00:00 gives 86400 - 32400 = 54000.
    int64_t seconds = (d->Ticks() - DateTime(1970, 1, 1).Ticks()) / Zel::Common::TimeSpan::TicksPerSecond - 9 * 3600;
    return static_cast<int32_t>(seconds);
  }
  int32_t v = 0;
  const std::string& p = row->param;
  auto r = std::from_chars(p.data(), p.data() + p.size(), v);
  // The text must be a number from its first to its last character: an empty text, "12 " with a
  // trailing space and a value beyond int32_t are all refused.
  if (p.empty() || r.ec != std::errc() || r.ptr != p.data() + p.size()) {
    DebugLog::LogError(ConfigIdName(id) + " is not an integer: \"" + p + "\"; -1 is used");
    return -1;
  }
  return v;
}
void GameConfigRepository::CacheClear() { KeptList<MasterConfig>().reset(); }
// Returns the raw text, since this entry is not a number and GetConfigData would reject it. No
// value means the row is missing, while an empty string means the row exists with nothing in it.
std::optional<std::string> GameConfigRepository::WebviewInternalOpenDomains() {
  auto row = GetConfig(ConfigId::WebviewInternalOpenDomains);
  if (!row) return std::nullopt;
  return row->param;
}

std::shared_ptr<const MasterIcon> MasterIconRepository::GetMasterIcon(int32_t unitStatusType, int32_t statusId) {
  // Both the status type and the status id have to match, so neither alone identifies an icon. The
  // search runs over the whole list in memory and gives the first match, or null.
  return ml::First<MasterIcon>(MasterDataDatabase::Instance()->FetchAll<MasterIcon>(),
                               [=](const auto& r) { return r.efect_type == unitStatusType && r.kind_id == statusId; });
}
std::shared_ptr<const MasterGachaTicket> MasterGachaRepository::GetGachaTicket(int32_t id) {
  return ml::One<MasterGachaTicket>("gacha_ticket_id", id);
}
std::shared_ptr<const MasterGachaSerif> MasterGachaRepository::GetGachaSerif(int32_t unitId) {
  // Keyed by the unit and not by an id of the line itself.
  return ml::One<MasterGachaSerif>("unit_id", unitId);
}
std::shared_ptr<const MasterEventGachaTicket> MasterGachaRepository::GetEventGachaTicket(int32_t id) {
  return ml::One<MasterEventGachaTicket>("event_gacha_ticket_id", id);
}
std::shared_ptr<const MasterUnitLimitBreakConditions> MasterUnitLimitBreakConditionsRepository::GetMasterData(
    int32_t rarity, int32_t type, int32_t limitBreak) {
  // Only the rarity goes to the database; type and limit break are matched in memory. Calls for
  // the same rarity thus share one cached condition, however many types and limit breaks are asked
  // for.
  return ml::First<MasterUnitLimitBreakConditions>(ml::AllWith<MasterUnitLimitBreakConditions>("rarity", rarity),
                                                   [=](const auto& r) { return r.type == type && r.limit_break == limitBreak; });
}

}  // namespace Ludra
