/*
 * Turns the master rows of medal exchanges, the player's data and the server's exchange records
 * into the models and cells the exchange screens draw. The top list keeps the exchanges open at
 * the server's present time, while the item list joins one exchange's lineup with the player's
 * records by lineup id and then groups the cells by availability. Whether an item can be had is
 * worked out from the player's data and the server clock at the moment of the call, so the answers
 * can change while a cell lives. What a lineup item does keep is the exchange it belongs to, once
 * looked up.
 */
#include "client/features/shop/ui/exchange_models.h"

#include <algorithm>
#include <cstdint>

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
#include "client/screens/common/items/item_info_utility.h"
#include "engine/log.h"

namespace Ludra {

namespace {

// The two master tables number their limit types differently, 2 for a ticket and 3 for a stamina
// item, so one constant cannot serve both.
constexpr int32_t kTicketLimitByDate = 2, kStaminaLimitByDate = 3;

// Whether a limit date has come; one that is no date never does (logged), so one bad row cannot
// break the whole list.
bool ExchangeLimitDatePassed(const std::string& limitDate, const std::string& what) {
  try {
    // The check throws on text it cannot parse; a limit date of "soon" is caught below and counts
    // as not passed.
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
  // Read once, so that both ends are compared with the same second.
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  return ServerTimeUtility::ConvertUnixTimeTextToInt(_row.start_date) <= now &&
         now <= ServerTimeUtility::ConvertUnixTimeTextToInt(_row.end_date);
}

std::string MedalExchangeModel::Name() const { return Zel::Common::StringUtility::ConvertNewLine(_row.name); }

int32_t MedalExchangeModel::ExchangeItemCount() const {
  const auto& player = DataManager::PlayerData();
  // Without player data the player counts as holding no medals, so callers need no check of their
  // own.
  if (!player) return 0;
  for (const Medal& m : player->MedalList)
    if (m.MedalId == _row.medal_id) return m.Count;
  return 0;
}

std::string MedalExchangeModel::ExchangeItemName() const {
  auto medal = MedalExchangeRepository::GetMedal(_row.medal_id);
  // A medal id without a master row gives an empty name, not an error.
  return medal ? medal->name : std::string();
}

// ---- one lineup item ----

std::string MedalExchangeLineupModel::ItemName() const {
  return ItemInfoUtility::GetItemName(_row->reward_type, _row->reward_id);
}

bool MedalExchangeLineupModel::IsGotAchievement() const {
  return _row->reward_type == kRewardAchievement && PlayerManager::PlayerModel().IsGotAchievement(_row->reward_id);
}

bool MedalExchangeLineupModel::IsRewardLimitedTimeExpired() const {
  if (_row->reward_type == kRewardEventGachaTicket) {
    auto ticket = MasterGachaRepository::GetEventGachaTicket(_row->reward_id);
    // A ticket without a master row, or with another limit type, is not expired; its date text is
    // then not parsed at all.
    return ticket && ticket->limit_time_type == kTicketLimitByDate &&
           ExchangeLimitDatePassed(ticket->limit_date, "event gacha ticket " + std::to_string(_row->reward_id));
  }
  if (_row->reward_type == kRewardStamina) {
    auto item = MasterStaminaItemRepository::GetStaminaItem(_row->reward_id);
    return item && item->limit_time_type == kStaminaLimitByDate &&
           ExchangeLimitDatePassed(item->limit_date, "stamina item " + std::to_string(_row->reward_id));
  }
  // Other rewards carry no limit date that is looked at here, so they do not expire.
  return false;
}

bool MedalExchangeLineupModel::IsUnitOverdrivelvMaxToCrystal() const {
  return IsRewardTypeUnit() && UnitModel::IsUnitOverdrivelvMaxToCrystal(_row->reward_id);
}

bool MedalExchangeLineupModel::IsExchangeableUnit() const {
  if (!IsRewardTypeUnit()) return false;
  auto owned = PlayerManager::PlayerModel().GetUnitInfoModel(_row->reward_id);
  if (!owned) return true;
  // One maximum alone is not enough: a unit at full overdrive but short of full luck can still be
  // had.
  return !(owned->IsOverDriveLevelMax() && owned->IsLuckMax());
}

int32_t MedalExchangeLineupModel::RemainExchangeableUnitCount() const {
  if (!IsRewardTypeUnit()) return 0;
  auto owned = PlayerManager::PlayerModel().GetUnitInfoModel(_row->reward_id);
  // A unit not owned is measured as a fresh one. Starting at overdrive 1 of 5 and luck 0 of 50 by
  // 10, it has 4 and 5 steps left, which gives 5, plus 1 for the unit itself: 6.
  const UnitModel unit = owned ? *owned : UnitModel(_row->reward_id);
  return Ludra::RemainExchangeableUnitCount(owned != nullptr, unit.OverdriveLevel, unit.Luck, unit.LuckMax(), unit.LuckAdd());
}

const std::optional<MedalExchangeModel>& MedalExchangeLineupModel::MedalExchange() const {
  // Two kinds of nothing are kept apart: a null pointer means not looked up yet, an empty optional
  // means looked up without finding a row. A missing exchange is therefore not searched for again.
  if (!_exchange)
    _exchange = std::make_shared<const std::optional<MedalExchangeModel>>(MedalExchangeModel::FromId(_row->medal_exchange_id));
  return *_exchange;
}

bool MedalExchangeLineupModel::IsExchangeable() const {
  const auto& exchange = MedalExchange();
  // An item whose exchange has no master row cannot be exchanged, whatever it needs.
  return exchange && exchange->ExchangeItemCount() >= _row->need_count;
}

// ---- the lists ----

bool ExchangeItemListScrollViewCellData::IsUnavailableUnexpired() const {
  const auto& lineup = MasterMedalExchangeLineupModel;
  // Expiry is left out because the list builder ranks expired items apart from these, and
  // IsUnavailable adds it for other callers.
  return IsSoldout() || lineup.IsGotAchievement() || (lineup.IsRewardTypeUnit() && !lineup.IsExchangeableUnit());
}

std::vector<std::shared_ptr<ExchangeItemListScrollViewCellData>>
ExchangeItemListScrollViewCellData::CreateExchangeItemListScrollViewCellData(
    const MedalExchangeModel& exchange, const std::vector<MedalExchangelineupInfo>& lineupInfos) {
  // The rows by priority, ties in table order: (priority, position) packed into one number each,
  // so that a plain sort of the numbers is that stable order. Each cell shares its row of the
  // master's cached list, and all cells live in one block that every handed-out cell keeps alive.
  const auto rows = MedalExchangeRepository::GetMedalExchangeLineup(exchange.MedalExchangeId());
  // An exchange without a cached lineup gives an empty list.
  const size_t count = rows ? rows->size() : 0;
  std::vector<uint64_t> byPriority(count);
  // Flipping the top bit makes signed priorities sort correctly as unsigned: -1 becomes
  // 0x7FFFFFFF, 0 becomes 0x80000000 and 1 becomes 0x80000001.
  for (size_t i = 0; i < count; ++i)
    byPriority[i] = (static_cast<uint64_t>(static_cast<uint32_t>((*rows)[i].priority) ^ 0x80000000u) << 32) | i;
  std::sort(byPriority.begin(), byPriority.end());
  // The first record of each lineup id: the records ordered by id (ties in list order; the
  // server's list usually comes so), found by a binary search once per row.
  std::vector<std::pair<int32_t, const MedalExchangelineupInfo*>> records;
  records.reserve(lineupInfos.size());
  // The pointers lead into the caller's list, which outlives them because they are used only
  // within this call.
  for (const auto& r : lineupInfos) records.emplace_back(r.MedalExchangeLineupId, &r);
  const auto byId = [](const auto& a, const auto& b) { return a.first < b.first; };
  // The sort must be stable so that the search finds the first of several records: counts 2 and 99
  // for the same id give 2.
  if (!std::is_sorted(records.begin(), records.end(), byId)) std::stable_sort(records.begin(), records.end(), byId);
  auto block = std::make_shared<std::vector<ExchangeItemListScrollViewCellData>>();
  block->reserve(count);
  // Each test once per cell, as the cells are made: 0 available, 1 unavailable, 2 expired.
  std::vector<uint8_t> rank;
  rank.reserve(count);
  for (uint64_t entry : byPriority) {
    // The cast drops the priority in the upper half and leaves the row's position.
    const MasterMedalExchangeLineup& row = (*rows)[static_cast<uint32_t>(entry)];
    std::optional<MedalExchangelineupInfo> info;
    auto it = std::lower_bound(records.begin(), records.end(), row.medal_exchange_lineup_id,
                               [](const auto& r, int32_t id) { return r.first < id; });
    if (it != records.end() && it->first == row.medal_exchange_lineup_id) info = *it->second;
    // The pointer aims at one row but shares ownership of the whole list, so a cell stays valid
    // after the master drops its cache.
    const auto& c = block->emplace_back(MedalExchangeLineupModel(std::shared_ptr<const MasterMedalExchangeLineup>(rows, &row)),
                                        ExchangeItemCountModel(info));
    rank.push_back(c.MasterMedalExchangeLineupModel.IsRewardLimitedTimeExpired() ? 2 : c.IsUnavailableUnexpired() ? 1 : 0);
  }
  // Available first, then unavailable, the expired last, each in priority order.
  std::vector<std::shared_ptr<ExchangeItemListScrollViewCellData>> sorted;
  sorted.reserve(count);
  // One pass per rank keeps priority order within the ranks: ranks 1, 2, 0, 0 give positions 2, 3,
  // 0, 1.
  for (uint8_t r = 0; r <= 2; ++r)
    for (size_t i = 0; i < count; ++i)
      if (rank[i] == r) sorted.emplace_back(block, &(*block)[i]);
  return sorted;
}

std::vector<std::shared_ptr<ExchangeTopScrollViewCellData>> ExchangeTopScrollViewCellData::CreateExchangeTopScrollViewCellData() {
  std::vector<MedalExchangeModel> open;
  if (auto rows = MedalExchangeRepository::GetAllMedalExchange())
    for (const auto& row : *rows) {
      MedalExchangeModel m(row);
      if (m.IsOpen()) open.push_back(std::move(m));
    }
  // With a stable sort and a strict comparison, exchanges of equal priority stay in table order.
  std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.Priority() > b.Priority(); });
  std::vector<std::shared_ptr<ExchangeTopScrollViewCellData>> cells;
  for (auto& m : open) cells.push_back(std::make_shared<ExchangeTopScrollViewCellData>(std::move(m)));
  return cells;
}

}  // namespace Ludra
