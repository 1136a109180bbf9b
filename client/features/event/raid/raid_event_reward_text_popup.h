#pragma once
// The popup of raid rewards newly granted ("RaidEventRewardTextPopup"): the ranking rewards of a
// fallen rank's places, or the join rewards of the ranks fought with the rank rewards after them.
// Rows without a real item are left out (a popup left with none closes at once); closing it tells
// the server the rewards were read.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/event.records.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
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

// One granted entry: its rank text and a fixed row of reward slots; slot i shows model i (an icon at
// 0.4 scale from the popup's icon factory and the item's name) when the model holds an item id,
// and is hidden otherwise.
class RaidEventRewardTextListScrollViewCell : public ScrollView::LudraScrollViewCell<RaidRewardTextRowModel> {
  using Base = ScrollView::LudraScrollViewCell<RaidRewardTextRowModel>;

 public:
  static constexpr size_t SlotCount = 5;
  struct Slot {
    engine::Ref<engine::GameObject> _display;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Transform> _iconRoot;
  };

  RaidEventRewardTextListScrollViewCell() = default;
  RaidEventRewardTextListScrollViewCell(const RaidEventRewardTextListScrollViewCell& o)
      : Base(o), _rankText(o._rankText), _slots(o._slots), ItemIconLoader(o.ItemIconLoader) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const RaidRewardTextRowModel& data) override;

  engine::Ref<engine::Text> _rankText;
  std::array<Slot, SlotCount> _slots;
  std::shared_ptr<const ItemIconLoaderScriptableObject> ItemIconLoader;
  const std::vector<engine::Ref<IconBase>>& Icons() const { return _icons; }

 private:
  std::vector<engine::Ref<IconBase>> _icons;
};

class RaidEventRewardTextListScrollView
    : public ScrollView::LudraScrollView<RaidEventRewardTextListScrollViewCell, RaidRewardTextRowModel> {
  using Base = ScrollView::LudraScrollView<RaidEventRewardTextListScrollViewCell, RaidRewardTextRowModel>;

 public:
  RaidEventRewardTextListScrollView() = default;
  RaidEventRewardTextListScrollView(const RaidEventRewardTextListScrollView& o) : Base(o) {}
  using Base::Activate;
  void Activate(DataList list) { Base::Activate(std::move(list), 0, false, true); }
  // The cells showing an entry, in entry order.
  std::vector<RaidEventRewardTextListScrollViewCell*> ShownCells() const;
};

class RaidEventRewardTextPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventRewardTextPopup";

  RaidEventRewardTextPopup() = default;
  RaidEventRewardTextPopup(const RaidEventRewardTextPopup& o)
      : LudraPopupBase(o), _titleText(o._titleText), _listRoot(o._listRoot), _scrollView(o._scrollView), _okButton(o._okButton) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Transform> _listRoot;  // the scroll view's
  engine::Ref<RaidEventRewardTextListScrollView> _scrollView;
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
  // The entries shown, as their rank text and the names of the items they show.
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
