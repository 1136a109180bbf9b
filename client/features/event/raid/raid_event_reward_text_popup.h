#pragma once
// The popup of raid rewards newly granted ("RaidEventRewardTextPopup"): the ranking rewards of a
// fallen rank's places, or the join rewards of the ranks fought with the rank rewards after them.
// Rows without a real item are left out (a popup left with none closes at once); closing it tells
// the server the rewards were read.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/user/item_models.h"
#include "client/protocol/messages/event.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

struct RaidRewardTextRowModel {
  int32_t Rank = 0;
  std::optional<int32_t> Ranking;
  bool IsRankReward = false;
  std::vector<RewardInfoModel> Models;  // every slot, empty ones included
  bool HasItem() const;
  // "RaidRewardTextPopupRankingBody" (rank, place), else "RaidRewardTextPopupRankBody" for a rank
  // reward or "RaidRewardTextPopupDestroyBody", with the rank.
  std::string RankText() const;
};

class RaidEventRewardTextPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventRewardTextPopup";

  RaidEventRewardTextPopup() = default;
  RaidEventRewardTextPopup(const RaidEventRewardTextPopup& o)
      : LudraPopupBase(o), _titleText(o._titleText), _listRoot(o._listRoot), _okButton(o._okButton) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Transform> _listRoot;  // one text row per entry
  engine::Ref<LudraButton> _okButton;

  void SetRanking(const std::vector<RankingRewardInfo>& rewardList, const MasterRaidEvent& master);
  void SetEntry(const std::vector<RaidJoinRewardInfo>& rewardList, const MasterRaidEvent& master);
  const std::vector<RaidRewardTextRowModel>& Rows() const { return rows_; }
  // The reads the close will send, as (ranking?, raid, rank).
  struct Read {
    bool ranking = false;
    int32_t raidId = 0, rank = 0;
  };
  const std::vector<Read>& Reads() const { return reads_; }
  // The row texts shown.
  std::vector<std::string> ShownTexts() const;

  // Opens with the rows that hold an item; with none it closes at once (the reads still go).
  void OpenRows();
  // Sends every read, then closes once they have all ended.
  void Close() override;

  static void RegisterTemplate();

 protected:
  void OnAwake() override;

 private:
  engine::Steps CloseWithReads();
  std::vector<RaidRewardTextRowModel> rows_;
  std::vector<Read> reads_;
  std::vector<std::string> shown_;
  bool closing_ = false;
};

}  // namespace Ludra
