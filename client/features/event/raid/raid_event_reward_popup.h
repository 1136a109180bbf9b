#pragma once
// The reward lists of a raid: `RaidEventRewardPopup` ("RaidEventRewardPopup", from the raid top)
// shows the boss rank being fought in three tabs (destroy rewards by the player's point total,
// ranking rewards by place, rank rewards with a received or aggregating mark);
// `RaidEventRewardHistoryPopup` ("RaidEventRewardHistoryPopup", from a boss history entry) the
// destroy and rank rewards of one past rank. The lists are built once on their first display; the
// raid top's rank list is built again, from a fresh "/raid/info", on every press of its tab.
//
// Each list is a recycled scroll view of its own cell class; a cell shows its texts, its marks and
// the items' icons, made by the popup's icon factory (a long press opens the unit or equipment
// detail when the item type has one).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/features/event/event_ranking_cell.h"
#include "client/data/user/item_models.h"
#include "client/net/messages/event.records.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

struct RaidEventUnitInfoData;

enum class RewardListType : int32_t { Destroy = 0, Ranking = 1, Rank = 2 };

struct RaidEventRewardDestroyCellData {
  int32_t ItemId = 0;
  int32_t ItemType = 0;
  std::string ItemName;
  int32_t ItemCount = 0;
  int32_t RequirePoint = 0;
  bool IsRequire = false;  // the player's point total has reached `RequirePoint`
};

struct RaidEventRewardRankingCellData {
  int32_t RequireMinRanking = 0;
  int32_t RequireMaxRanking = 0;
  std::vector<RewardInfoModel> ItemList;  // the slots holding an item, in slot order
};

struct RaidEventRewardRankCellData {
  int32_t Rank = 0;
  std::optional<bool> IsRecieve;  // unset: the rank was not fought; false: still aggregating
  std::vector<RewardInfoModel> ItemList;
};

template <class D>
using RaidEventRewardCell = EventRewardCell<D>;

class RaidEventRewardDestroyListScrollViewCell : public RaidEventRewardCell<RaidEventRewardDestroyCellData> {
  using Base = RaidEventRewardCell<RaidEventRewardDestroyCellData>;

 public:
  // What the cell shows: the name, the required points with separators, "Counter" with the count.
  struct Texts {
    std::string Name, RequirePoint, Count;
    bool CompleteShown = false;
  };
  static Texts TextsOf(const Data& data);

  RaidEventRewardDestroyListScrollViewCell() = default;
  RaidEventRewardDestroyListScrollViewCell(const RaidEventRewardDestroyListScrollViewCell& o)
      : Base(o), _requirePointText(o._requirePointText), _countText(o._countText), _completeIcon(o._completeIcon),
        _mask(o._mask) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const Data& data) override;

  engine::Ref<engine::Text> _requirePointText, _countText;
  engine::Ref<engine::GameObject> _completeIcon, _mask;
};

class RaidEventRewardRankingListScrollViewCell : public RaidEventRewardCell<RaidEventRewardRankingCellData> {
  using Base = RaidEventRewardCell<RaidEventRewardRankingCellData>;

 public:
  // "RankingRangeSingle" with the place when both ends are one place, else "RankingRange".
  static std::string RankText(const Data& data);

  RaidEventRewardRankingListScrollViewCell() = default;
  RaidEventRewardRankingListScrollViewCell(const RaidEventRewardRankingListScrollViewCell& o) : Base(o), _rankText(o._rankText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const Data& data) override;

  engine::Ref<engine::Text> _rankText;
};

class RaidEventRewardRankListScrollViewCell : public RaidEventRewardCell<RaidEventRewardRankCellData> {
  using Base = RaidEventRewardCell<RaidEventRewardRankCellData>;

 public:
  struct Marks {
    bool Mask = false, Aggregate = false, Complete = false;
  };
  static std::string RankText(const Data& data);
  static Marks MarksOf(const Data& data);

  RaidEventRewardRankListScrollViewCell() = default;
  RaidEventRewardRankListScrollViewCell(const RaidEventRewardRankListScrollViewCell& o)
      : Base(o), _rankText(o._rankText), _mask(o._mask), _aggregateText(o._aggregateText), _completeIcon(o._completeIcon) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const Data& data) override;

  engine::Ref<engine::Text> _rankText;
  engine::Ref<engine::GameObject> _mask, _aggregateText, _completeIcon;
};

template <class Cell>
using RaidEventRewardListScrollView = EventRewardListScrollView<Cell>;

class RaidEventRewardDestroyListScrollView : public RaidEventRewardListScrollView<RaidEventRewardDestroyListScrollViewCell> {};
class RaidEventRewardRankingListScrollView : public RaidEventRewardListScrollView<RaidEventRewardRankingListScrollViewCell> {};
class RaidEventRewardRankListScrollView : public RaidEventRewardListScrollView<RaidEventRewardRankListScrollViewCell> {};

// The lists' rules: the rows each list shows.
struct RaidEventRewardLists {
  // The slots holding an item (type not 0), in slot order.
  static std::vector<RewardInfoModel> ItemsOf(const MasterRaidLimitedEventRankingReward& r);
  static std::vector<RewardInfoModel> ItemsOf(const MasterRaidLimitedEventRankReward& r);
  // Every slot of a rank reward, empty ones included, in slot order.
  static std::vector<RewardInfoModel> SlotsOf(const MasterRaidLimitedEventRankReward& r);
  // The first rank reward of `rank`, as its three slots; none when the rank has none.
  static std::optional<std::vector<RewardInfoModel>> FindRankReward(const std::vector<MasterRaidLimitedEventRankReward>& list,
                                                                    int32_t rank);
  // "{name} ×{count}" and a line break per item.
  static std::string ItemListText(const std::vector<RewardInfoModel>& items);

  // One row per reward (of `rank` when given, in master order). `scrollTarget` is the position of
  // the last row whose points the total has reached, 0 when none.
  static std::vector<RaidEventRewardDestroyListScrollViewCell::Data> DestroyList(
      const std::vector<MasterRaidLimitedEventPointReward>& rewards, int64_t totalPoint, std::optional<int32_t> rank,
      int32_t& scrollTarget);
  static std::vector<RaidEventRewardRankingListScrollViewCell::Data> RankingList(
      const std::vector<MasterRaidLimitedEventRankingReward>& rewards, int32_t rank);
  // The first five rank rewards from `unitRank` up (by rank, stable), each marked by whether the
  // player fought that rank (damage above 0; the rank being fought never counts) and whether the
  // server still aggregates it.
  static std::vector<RaidEventRewardRankListScrollViewCell::Data> RankList(
      const std::vector<MasterRaidLimitedEventRankReward>& rewards, int32_t unitRank, const ResponseRaidInfo& info);
};

// The parts both popups share: the tab containers, the row building and the icons.
class RaidEventRewardPopupBase : public LudraPopupBase {
 public:
  RaidEventRewardPopupBase() = default;
  RaidEventRewardPopupBase(const RaidEventRewardPopupBase& o)
      : LudraPopupBase(o), _destroyListRoot(o._destroyListRoot), _rankListRoot(o._rankListRoot),
        _destroyScrollView(o._destroyScrollView), _rankScrollView(o._rankScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _destroyListRoot, _rankListRoot;  // the scroll views' objects
  engine::Ref<RaidEventRewardDestroyListScrollView> _destroyScrollView;
  engine::Ref<RaidEventRewardRankListScrollView> _rankScrollView;

  const std::vector<RaidEventRewardDestroyListScrollViewCell::Data>& DestroyRows() const { return destroy_; }
  const std::vector<RaidEventRewardRankListScrollViewCell::Data>& RankRows() const { return rank_; }
  // Where the destroy list was scrolled to (the last reached row), 0 when at its top.
  int32_t DestroyScrollTarget() const { return destroyScrollTarget_; }
  int64_t TotalPoint() const { return totalPoint; }
  // A template's button whose own image takes the sprites (tabs, page buttons).
  static LudraButton* MakeImageButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                      engine::Vector2 size, engine::Ref<LudraImageCustom>& image);
  // A template's destroy, ranking and rank lists under `inner`, their cells on `icons`.
  static RaidEventRewardDestroyListScrollView* MakeDestroyList(
      engine::Transform* inner, const std::shared_ptr<const ItemIconLoaderScriptableObject>& icons);
  static RaidEventRewardRankingListScrollView* MakeRankingList(
      engine::Transform* inner, const std::shared_ptr<const ItemIconLoaderScriptableObject>& icons);
  static RaidEventRewardRankListScrollView* MakeRankList(engine::Transform* inner,
                                                         const std::shared_ptr<const ItemIconLoaderScriptableObject>& icons);

 protected:
  void ShowDestroyRows(const std::vector<MasterRaidLimitedEventPointReward>& rewards, std::optional<int32_t> rank);
  void ShowRankRows();

  int64_t totalPoint = 0;
  bool destroyBuilt_ = false;
  int32_t destroyScrollTarget_ = 0;
  std::vector<RaidEventRewardDestroyListScrollViewCell::Data> destroy_;
  std::vector<RaidEventRewardRankListScrollViewCell::Data> rank_;
};

class RaidEventRewardPopup : public RaidEventRewardPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventRewardPopup";

  RaidEventRewardPopup() = default;
  RaidEventRewardPopup(const RaidEventRewardPopup& o)
      : RaidEventRewardPopupBase(o), _rankingListRoot(o._rankingListRoot), _rankingScrollView(o._rankingScrollView),
        _tabButtons(o._tabButtons), _tabImages(o._tabImages), _emptyText(o._emptyText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _rankingListRoot;
  engine::Ref<RaidEventRewardRankingListScrollView> _rankingScrollView;
  std::array<engine::Ref<LudraButton>, 3> _tabButtons;  // destroy, ranking, rank
  std::array<engine::Ref<LudraImageCustom>, 3> _tabImages;
  engine::Ref<engine::Text> _emptyText;

  void Initialized(const ResponseRaidTop& response, const MasterRaidEvent& master);
  void OnClickTabAction(RewardListType type, const MasterRaidEvent& master, const ResponseRaidInfo* info);
  RewardListType SelectedTab() const { return tab_; }
  int32_t UnitRank() const { return unitRank; }
  const std::vector<RaidEventRewardRankingListScrollViewCell::Data>& RankingRows() const { return ranking_; }

  // Opens the popup over a raid top answer.
  static void Open(const ResponseRaidTop& response, const MasterRaidEvent& master);
  static void RegisterTemplate();

 private:
  int32_t unitRank = 0;
  bool rankingBuilt_ = false;
  std::vector<RaidEventRewardRankingListScrollViewCell::Data> ranking_;
  RewardListType tab_ = RewardListType::Destroy;
  std::shared_ptr<const MasterRaidEvent> master_;
};

class RaidEventRewardHistoryPopup : public RaidEventRewardPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventRewardHistoryPopup";

  RaidEventRewardHistoryPopup() = default;
  RaidEventRewardHistoryPopup(const RaidEventRewardHistoryPopup& o)
      : RaidEventRewardPopupBase(o), _pointTabButton(o._pointTabButton), _rankTabButton(o._rankTabButton),
        _leftTabImage(o._leftTabImage), _rightTabImage(o._rightTabImage), _noRankRewardText(o._noRankRewardText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _pointTabButton, _rankTabButton;
  engine::Ref<LudraImageCustom> _leftTabImage, _rightTabImage;
  engine::Ref<engine::GameObject> _noRankRewardText;

  void Initialized(const RaidEventUnitInfoData& data);
  void OnClickTabAction(RewardListType type);
  RewardListType SelectedTab() const { return tab_; }

  static void RegisterTemplate();

 private:
  std::vector<MasterRaidLimitedEventPointReward> destroyRewards_;
  std::vector<MasterRaidLimitedEventRankReward> rankRewards_;
  bool rankBuilt_ = false;
  RewardListType tab_ = RewardListType::Destroy;
};

}  // namespace Ludra
