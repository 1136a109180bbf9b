#include "client/features/shop/ui/exchange_models.h"

#include <algorithm>
#include <unordered_map>

#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/battle_unit_models.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/ui/common/items/item_info_utility.h"
#include "engine/log.h"

namespace Ludra {

namespace {

constexpr int32_t kTicketLimitByDate = 2, kStaminaLimitByDate = 3;

// Whether a limit date has come; one that is no date never does (logged), so one bad row cannot
// break the whole list.
bool ExchangeLimitDatePassed(const std::string& limitDate, const std::string& what) {
  try {
    return ServerTimeUtility::CheckOverCurrentTime(limitDate);
  } catch (const Zel::Common::FormatException&) {
    engine::Debug::LogError(what + " has a limit date that is no time: \"" + limitDate + "\"; it never expires");
    return false;
  }
}

}  // namespace

// ---- one exchange ----

std::optional<MedalExchangeModel> MedalExchangeModel::FromId(int32_t medalExchangeId) {
  auto row = MedalExchangeRepository::GetMedalExchange(medalExchangeId);
  if (!row) return std::nullopt;
  return MedalExchangeModel(*row);
}

bool MedalExchangeModel::IsOpen() const {
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  return ServerTimeUtility::ConvertUnixTimeTextToInt(_row.start_date) <= now &&
         now <= ServerTimeUtility::ConvertUnixTimeTextToInt(_row.end_date);
}

std::string MedalExchangeModel::Name() const { return Zel::Common::StringUtility::ConvertNewLine(_row.name); }

int32_t MedalExchangeModel::ExchangeItemCount() const {
  const auto& player = DataManager::PlayerData();
  if (!player) return 0;
  for (const Medal& m : player->MedalList)
    if (m.MedalId == _row.medal_id) return m.Count;
  return 0;
}

std::string MedalExchangeModel::ExchangeItemName() const {
  auto medal = MedalExchangeRepository::GetMedal(_row.medal_id);
  return medal ? medal->name : std::string();
}

// ---- one lineup item ----

std::string MedalExchangeLineupModel::ItemName() const { return ItemInfoUtility::GetItemName(_row.reward_type, _row.reward_id); }

bool MedalExchangeLineupModel::IsGotAchievement() const {
  return _row.reward_type == kRewardAchievement && PlayerManager::PlayerModel().IsGotAchievement(_row.reward_id);
}

bool MedalExchangeLineupModel::IsRewardLimitedTimeExpired() const {
  if (_row.reward_type == kRewardEventGachaTicket) {
    auto ticket = MasterGachaRepository::GetEventGachaTicket(_row.reward_id);
    return ticket && ticket->limit_time_type == kTicketLimitByDate &&
           ExchangeLimitDatePassed(ticket->limit_date, "event gacha ticket " + std::to_string(_row.reward_id));
  }
  if (_row.reward_type == kRewardStamina) {
    auto item = MasterStaminaItemRepository::GetStaminaItem(_row.reward_id);
    return item && item->limit_time_type == kStaminaLimitByDate &&
           ExchangeLimitDatePassed(item->limit_date, "stamina item " + std::to_string(_row.reward_id));
  }
  return false;
}

bool MedalExchangeLineupModel::IsUnitOverdrivelvMaxToCrystal() const {
  return IsRewardTypeUnit() && UnitModel::IsUnitOverdrivelvMaxToCrystal(_row.reward_id);
}

bool MedalExchangeLineupModel::IsExchangeableUnit() const {
  if (!IsRewardTypeUnit()) return false;
  auto owned = PlayerManager::PlayerModel().GetUnitInfoModel(_row.reward_id);
  if (!owned) return true;
  return !(owned->IsOverDriveLevelMax() && owned->IsLuckMax());
}

int32_t MedalExchangeLineupModel::RemainExchangeableUnitCount() const {
  if (!IsRewardTypeUnit()) return 0;
  auto owned = PlayerManager::PlayerModel().GetUnitInfoModel(_row.reward_id);
  const UnitModel unit = owned ? *owned : UnitModel(_row.reward_id);
  return Ludra::RemainExchangeableUnitCount(owned != nullptr, unit.OverdriveLevel, unit.Luck, unit.LuckMax(), unit.LuckAdd());
}

const std::optional<MedalExchangeModel>& MedalExchangeLineupModel::MedalExchange() const {
  if (!_exchangeMade) {
    _exchange = MedalExchangeModel::FromId(_row.medal_exchange_id);
    _exchangeMade = true;
  }
  return _exchange;
}

bool MedalExchangeLineupModel::IsExchangeable() const {
  const auto& exchange = MedalExchange();
  return exchange && exchange->ExchangeItemCount() >= _row.need_count;
}

// ---- the lists ----

bool ExchangeItemListScrollViewCellData::IsUnavailable() const {
  const auto& lineup = MasterMedalExchangeLineupModel;
  return IsSoldout() || lineup.IsGotAchievement() || (lineup.IsRewardTypeUnit() && !lineup.IsExchangeableUnit()) ||
         lineup.IsRewardLimitedTimeExpired();
}

std::vector<std::shared_ptr<ExchangeItemListScrollViewCellData>>
ExchangeItemListScrollViewCellData::CreateExchangeItemListScrollViewCellData(
    const MedalExchangeModel& exchange, const std::vector<MedalExchangelineupInfo>& lineupInfos) {
  std::vector<MedalExchangeLineupModel> lineup;
  if (auto rows = MedalExchangeRepository::GetMedalExchangeLineup(exchange.MedalExchangeId()))
    for (const auto& row : *rows) lineup.emplace_back(row);
  std::stable_sort(lineup.begin(), lineup.end(), [](const auto& a, const auto& b) { return a.Priority() < b.Priority(); });
  // The first record of each lineup id, looked up once per row.
  std::unordered_map<int32_t, const MedalExchangelineupInfo*> firstRecord;
  firstRecord.reserve(lineupInfos.size());
  for (const auto& r : lineupInfos) firstRecord.emplace(r.MedalExchangeLineupId, &r);
  std::vector<std::shared_ptr<ExchangeItemListScrollViewCellData>> cells;
  cells.reserve(lineup.size());
  for (auto& item : lineup) {
    std::optional<MedalExchangelineupInfo> info;
    if (auto it = firstRecord.find(item.MedalExchangeLineupId()); it != firstRecord.end()) info = *it->second;
    cells.push_back(std::make_shared<ExchangeItemListScrollViewCellData>(std::move(item), MedalExchangeLineupInfoModel(info)));
  }
  // Each test once per cell: the keys are read before the sort.
  std::vector<std::pair<int, std::shared_ptr<ExchangeItemListScrollViewCellData>>> keyed;
  for (auto& c : cells)
    keyed.emplace_back((c->IsUnavailable() ? 1 : 0) + (c->MasterMedalExchangeLineupModel.IsRewardLimitedTimeExpired() ? 1 : 0),
                       c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) cells[i] = keyed[i].second;
  return cells;
}

std::vector<std::shared_ptr<ExchangeTopScrollViewCellData>> ExchangeTopScrollViewCellData::CreateExchangeTopScrollViewCellData() {
  std::vector<MedalExchangeModel> open;
  if (auto rows = MedalExchangeRepository::GetAllMedalExchange())
    for (const auto& row : *rows) {
      MedalExchangeModel m(row);
      if (m.IsOpen()) open.push_back(std::move(m));
    }
  std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.Priority() > b.Priority(); });
  std::vector<std::shared_ptr<ExchangeTopScrollViewCellData>> cells;
  for (auto& m : open) cells.push_back(std::make_shared<ExchangeTopScrollViewCellData>(std::move(m)));
  return cells;
}

}  // namespace Ludra
