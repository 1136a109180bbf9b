#pragma once
// The medal exchanges as the exchange screens show them: one exchange (open or not, its end as
// shown, the medals held), one lineup item (its reward and whether it can still be had), the cells
// of the item list with the player's exchange counts, the cells of the top list, and the item
// list screen's model.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/date_time.h"
#include "client/data/master/tables/shop.records.h"
#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/screen_presenter_base.h"

namespace Ludra {

class MedalExchangeModel {
 public:
  explicit MedalExchangeModel(MasterMedalExchange row) : _row(std::move(row)) {}
  // None without a row of that id.
  static std::optional<MedalExchangeModel> FromId(int32_t medalExchangeId);

  // Start ≤ the server's now ≤ end, both ends included.
  bool IsOpen() const;
  std::string Name() const;
  // The end shown: a monthly exchange ending in a later month ends with the current month.
  Zel::Common::DateTime EndDate() const { return _row.DisplayEndDateTime(); }
  int32_t Priority() const { return _row.priority; }
  int32_t MedalId() const { return _row.medal_id; }
  int32_t BgId() const { return _row.bg_id; }
  int32_t MedalExchangeId() const { return _row.medal_exchange_id; }
  // The medals of the exchange the player holds; 0 without any.
  int32_t ExchangeItemCount() const;
  std::string ExchangeItemName() const;
  const MasterMedalExchange& Row() const { return _row; }

 private:
  MasterMedalExchange _row;
};

class MedalExchangeLineupModel {
 public:
  static constexpr int32_t kRewardUnit = 2, kRewardStamina = 9, kRewardAchievement = 19, kRewardEventGachaTicket = 35;
  explicit MedalExchangeLineupModel(MasterMedalExchangeLineup row)
      : _row(std::make_shared<const MasterMedalExchangeLineup>(std::move(row))) {}
  // Shares a row of the master's cached list instead of copying it (a list of hundreds of items
  // is made whenever the screen opens).
  explicit MedalExchangeLineupModel(std::shared_ptr<const MasterMedalExchangeLineup> row) : _row(std::move(row)) {}

  int32_t Priority() const { return _row->priority; }
  int32_t NeedCount() const { return _row->need_count; }
  int32_t RewardType() const { return _row->reward_type; }
  int32_t RewardId() const { return _row->reward_id; }
  int32_t RewardCount() const { return _row->reward_count; }
  int32_t MedalExchangeLineupId() const { return _row->medal_exchange_lineup_id; }
  int32_t MedalExchangeId() const { return _row->medal_exchange_id; }
  int32_t LimitCount() const { return _row->limit_count; }
  std::string ItemName() const;
  const std::string& ItemDescription() const { return _row->description; }
  bool IsLimitCount() const { return _row->limit_count != 0; }
  bool IsRewardTypeUnit() const { return _row->reward_type == kRewardUnit; }
  bool IsGotAchievement() const;
  // An event gacha ticket (limit type 2) or stamina item (limit type 3) whose limit date passed. A
  // limit date that is no date never expires (logged).
  bool IsRewardLimitedTimeExpired() const;
  bool IsUnitOverdrivelvMaxToCrystal() const;
  // Not a unit: false; not owned: true; owned: unless both overdrive level and luck are at max.
  bool IsExchangeableUnit() const;
  // How often the unit can still be had: the larger of its overdrive levels and luck additions
  // left, plus 1 for a unit not owned; 0 for another reward.
  int32_t RemainExchangeableUnitCount() const;
  // The medals held reach the need.
  bool IsExchangeable() const;
  // The exchange of the item, made on first use.
  const std::optional<MedalExchangeModel>& MedalExchange() const;

 private:
  std::shared_ptr<const MasterMedalExchangeLineup> _row;  // never null
  // Made on first use (null before), apart from the model so that a list's cells stay small.
  mutable std::shared_ptr<const std::optional<MedalExchangeModel>> _exchange;
};

class ExchangeItemCountModel {
 public:
  explicit ExchangeItemCountModel(std::optional<MedalExchangelineupInfo> info) : _info(std::move(info)) {}
  int32_t Count() const { return _info ? _info->Count : 0; }

 private:
  std::optional<MedalExchangelineupInfo> _info;
};

// The name the medal exchange models give the same record wrapper.
using MedalExchangeLineupInfoModel = ExchangeItemCountModel;

class ExchangeItemListScrollViewCellData {
 public:
  ExchangeItemListScrollViewCellData(MedalExchangeLineupModel lineup, ExchangeItemCountModel info)
      : MasterMedalExchangeLineupModel(std::move(lineup)), MedalExchangelineupInfoModel(std::move(info)) {}
  MedalExchangeLineupModel MasterMedalExchangeLineupModel;
  ExchangeItemCountModel MedalExchangelineupInfoModel;

  bool HasLimitCount() const { return MasterMedalExchangeLineupModel.IsLimitCount(); }
  int32_t LimitCount() const { return MasterMedalExchangeLineupModel.LimitCount(); }
  bool IsSoldout() const { return HasLimitCount() && MedalExchangelineupInfoModel.Count() >= LimitCount(); }
  bool CanExchange() const { return !IsSoldout() && !MasterMedalExchangeLineupModel.IsRewardLimitedTimeExpired(); }
  int32_t RemainCount() const { return LimitCount() - MedalExchangelineupInfoModel.Count(); }
  // Sold out, achievement held, unit not exchangeable, or the reward expired.
  bool IsUnavailable() const { return IsUnavailableUnexpired() || MasterMedalExchangeLineupModel.IsRewardLimitedTimeExpired(); }

  // The exchange's lineup by priority, each with its server record, then the available items
  // first and the expired ones last (both stable).
  static std::vector<std::shared_ptr<ExchangeItemListScrollViewCellData>> CreateExchangeItemListScrollViewCellData(
      const MedalExchangeModel& exchange, const std::vector<MedalExchangelineupInfo>& lineupInfos);

 private:
  // Unavailable for a reason other than the reward's expiry.
  bool IsUnavailableUnexpired() const;
};

class ExchangeTopScrollViewCellData {
 public:
  explicit ExchangeTopScrollViewCellData(MedalExchangeModel exchange) : MasterMedalExchangeModel(std::move(exchange)) {}
  MedalExchangeModel MasterMedalExchangeModel;

  // The open exchanges by priority, highest first (stable).
  static std::vector<std::shared_ptr<ExchangeTopScrollViewCellData>> CreateExchangeTopScrollViewCellData();
  static bool IsExchangeTopScrollViewCellData() { return !CreateExchangeTopScrollViewCellData().empty(); }
};

class ExchangeItemListScreenModel : public ScreenModelBase {
 public:
  std::optional<MedalExchangeModel> MasterMedalExchangeModel;
  std::vector<MedalExchangelineupInfo> MedalExchangeLineupList;
  int32_t EventId = 0, AdventId = 0, RaidId = 0;
  void SetEventId(int32_t id) { EventId = id; }
  void SetAdventId(int32_t id) { AdventId = id; }
  void SetRaidId(int32_t id) { RaidId = id; }
};

}  // namespace Ludra
