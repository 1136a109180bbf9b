#pragma once
// The marathon top's three list popups: the ranking list ("MarathonRankingListPopup", the players
// around the player's place and the top players in two tabs), the reward list
// ("MarathonRewardListPopup", the point rewards marked when reached and the ranking rewards) and the
// travel reward list ("MarathonTravelRewardListPopup", every episode reward of a travel event marked
// when obtained inside the event).
//
// The ranking list is a recycling scroll view whose cells show the players with their leader unit's
// and title's icons (and the medal of a medal event); the reward lists are recycling scroll views
// too, a cell per reward with the reward's icon from the popup's icon factory.
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "client/features/event/event_ranking_cell.h"
#include "client/features/event/marathon/event_point_reward_models.h"
#include "client/features/event/marathon/limited_event_models.h"
#include "client/features/event/marathon/marathon_ranking_models.h"
#include "client/features/event/marathon/travel_reward_models.h"
#include "client/net/messages/event.records.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

struct MarathonRankingCellData {
  RankingInfo Info;
  int32_t MedalId = 0;
};

// One row of the ranking list as its cell shows it.
struct MarathonRankingRowText {
  // The place with separators; the name as typed (escaped); the points in the point format, or
  // bare for a medal event.
  static std::string Of(const MarathonRankingCellData& cell);
};

// One player's cell; a medal event shows the medal beside the bare points.
class MarathonRankingListScrollViewCell : public ScrollView::LudraScrollViewCell<MarathonRankingCellData>,
                                          public EventRankingCellParts {
  using Base = ScrollView::LudraScrollViewCell<MarathonRankingCellData>;

 public:
  static constexpr float MedalIconSize = 56.0f;
  MarathonRankingListScrollViewCell() = default;
  MarathonRankingListScrollViewCell(const MarathonRankingListScrollViewCell& o)
      : Base(o), EventRankingCellParts(o), _medalIcon(o._medalIcon) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const MarathonRankingCellData& data) override;

  engine::Ref<LudraImageCustom> _medalIcon;
};

class MarathonRankingListScrollView
    : public ScrollView::LudraScrollView<MarathonRankingListScrollViewCell, MarathonRankingCellData> {
  using Base = ScrollView::LudraScrollView<MarathonRankingListScrollViewCell, MarathonRankingCellData>;

 public:
  MarathonRankingListScrollView() = default;
  MarathonRankingListScrollView(const MarathonRankingListScrollView& o) : Base(o) {}
  using Base::Activate;
  void Activate(DataList list) { Base::Activate(std::move(list), 0, false, true); }
  // The cells showing a player, in list order.
  std::vector<MarathonRankingListScrollViewCell*> ShownCells() const;
};

class MarathonRankingListScrollPresenter : public engine::MonoBehaviour {
 public:
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  engine::Ref<MarathonRankingListScrollView> ScrollView;
};

class MarathonRankingListPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "MarathonRankingListPopup";
  enum class TabRankingCategory : int32_t { TabMyRanking = 0, TabTopRanking = 1 };

  MarathonRankingListPopup() = default;
  MarathonRankingListPopup(const MarathonRankingListPopup& o)
      : LudraPopupBase(o), _listRoot(o._listRoot), _outOfRankingObj(o._outOfRankingObj), _tabButtons(o._tabButtons),
        _rankingListScrollPresenter(o._rankingListScrollPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _listRoot, _outOfRankingObj;
  std::vector<engine::Ref<LudraButton>> _tabButtons;                            // in tab order
  engine::Ref<MarathonRankingListScrollPresenter> _rankingListScrollPresenter;  // its list on `_listRoot`
  bool IsOutOfRanking = false;

  void SetLimitedEventMarathonRankingData(const ResponseLimitedEventMarathonRanking& response, int32_t medalId);
  void SetTabButtonActive(TabRankingCategory tab);
  void SetOutOfRankingActivity(bool active);
  TabRankingCategory SelectedTab() const { return tab_; }
  const std::vector<std::string>& ShownRows() const { return shown_; }
  bool IsRefresh() const { return refresh_; }

  // Opens the popup over the ranking answer.
  static void Open(const ResponseLimitedEventMarathonRanking& response, bool isOutOfRanking, int32_t medalId);
  static void RegisterTemplate();

 protected:
  void OnAwake() override;
  engine::Steps OnOpenPopupBegin() override;

 private:
  void SetEvent();
  void ShowList(const std::vector<MarathonRankingCellData>& list);
  std::vector<MarathonRankingCellData> near_, top_;
  std::vector<std::string> shown_;
  TabRankingCategory tab_ = TabRankingCategory::TabMyRanking;
  bool refresh_ = true;
  int32_t medalId_ = 0;
};

// One ranking reward row: its range, a "name ×count" line per filled slot and the slots' item icons
// (made by the icon factory; without one the row shows its texts alone). An icon of a type with a
// detail view opens it on a long press.
class MarathonRankingRewardListScrollViewCell : public ScrollView::LudraScrollViewCell<MarathonRankingRewardCellData> {
  using Base = ScrollView::LudraScrollViewCell<MarathonRankingRewardCellData>;

 public:
  MarathonRankingRewardListScrollViewCell() = default;
  MarathonRankingRewardListScrollViewCell(const MarathonRankingRewardListScrollViewCell& o)
      : Base(o), _rankingRangeText(o._rankingRangeText), _rewardNameText(o._rewardNameText), _rewardIconRoot(o._rewardIconRoot),
        ItemIconLoader(o.ItemIconLoader) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const MarathonRankingRewardCellData& data) override;
  // The item name of a reward slot (item type, id).
  static std::string GetRewardName(int32_t type, int32_t id);

  engine::Ref<engine::Text> _rankingRangeText, _rewardNameText;
  engine::Ref<engine::Transform> _rewardIconRoot;
  std::shared_ptr<const ItemIconLoaderScriptableObject> ItemIconLoader;
  const std::vector<engine::Ref<IconBase>>& Icons() const { return _icons; }

 private:
  std::vector<engine::Ref<IconBase>> _icons;
};

class MarathonRankingRewardListScrollView
    : public ScrollView::LudraScrollView<MarathonRankingRewardListScrollViewCell, MarathonRankingRewardCellData> {
  using Base = ScrollView::LudraScrollView<MarathonRankingRewardListScrollViewCell, MarathonRankingRewardCellData>;

 public:
  MarathonRankingRewardListScrollView() = default;
  MarathonRankingRewardListScrollView(const MarathonRankingRewardListScrollView& o) : Base(o) {}
  using Base::Activate;
  void Activate(DataList list) { Base::Activate(std::move(list), 0, false, true); }
  std::vector<MarathonRankingRewardListScrollViewCell*> ShownCells() const;
};

// One point reward row: the threshold, the reward's name, count and icon, the complete mark and
// gray mask once reached, and a medal event's medal.
class MarathonPointRewardListScrollViewCell : public EventRewardCell<MarathonPointRewardCellData> {
  using Base = EventRewardCell<MarathonPointRewardCellData>;

 public:
  static constexpr float MedalIconSize = 56.0f;
  MarathonPointRewardListScrollViewCell() = default;
  MarathonPointRewardListScrollViewCell(const MarathonPointRewardListScrollViewCell& o)
      : Base(o), _needPointText(o._needPointText), _rewardCountText(o._rewardCountText), _completeIcon(o._completeIcon),
        _grayMask(o._grayMask), _medalIcon(o._medalIcon) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const Data& data) override;

  engine::Ref<engine::Text> _needPointText, _rewardCountText;  // the reward's name is `_nameText`
  engine::Ref<engine::GameObject> _completeIcon, _grayMask;
  engine::Ref<LudraImageCustom> _medalIcon;
};

class MarathonPointRewardListScrollView : public EventRewardListScrollView<MarathonPointRewardListScrollViewCell> {};

class MarathonPointRewardListScrollPresenter : public engine::MonoBehaviour {
 public:
  MarathonPointRewardListScrollPresenter() = default;
  MarathonPointRewardListScrollPresenter(const MarathonPointRewardListScrollPresenter& o)
      : engine::MonoBehaviour(o), ScrollView(o.ScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  engine::Ref<MarathonPointRewardListScrollView> ScrollView;
};

class MarathonRewardListPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "MarathonRewardListPopup";
  enum class TabRewardCategory : int32_t { TabPoint = 0, TabRanking = 1 };

  MarathonRewardListPopup() = default;
  MarathonRewardListPopup(const MarathonRewardListPopup& o)
      : LudraPopupBase(o), _pointListRoot(o._pointListRoot), _rankingListRoot(o._rankingListRoot), _titleRoot(o._titleRoot),
        _titleText(o._titleText), _pointTabLabel(o._pointTabLabel), _tabButtons(o._tabButtons),
        _rankingRewardScrollView(o._rankingRewardScrollView), _pointRewardScrollPresenter(o._pointRewardScrollPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _pointListRoot, _rankingListRoot, _titleRoot;
  engine::Ref<engine::Text> _titleText, _pointTabLabel;
  std::vector<engine::Ref<LudraButton>> _tabButtons;
  engine::Ref<MarathonRankingRewardListScrollView> _rankingRewardScrollView;        // on `_rankingListRoot`
  engine::Ref<MarathonPointRewardListScrollPresenter> _pointRewardScrollPresenter;  // on `_pointListRoot`

  void SetMarathonEventInfoModel(const LimitedEventProgressModel& progress);
  void SetTabButtonActive(TabRewardCategory tab);
  TabRewardCategory SelectedTab() const { return tab_; }
  const MarathonPointRewardList& PointRewards() const { return points_; }
  const std::vector<MarathonRankingRewardCellData>& RankingRewards() const { return rankings_; }
  // The scroll index the point list opened at (the last reached row from index 1 on), or 0.
  int32_t PointScrollIndex() const { return points_.ScrollIndex; }
  static void RegisterTemplate();

 protected:
  void OnAwake() override;

 private:
  void CreatePointRewardList();
  void CreateRankingRewardList();
  MarathonPointRewardList points_;
  std::vector<MarathonRankingRewardCellData> rankings_;
  TabRewardCategory tab_ = TabRewardCategory::TabPoint;
  bool pointReward_ = false, pointRanking_ = false;
  int32_t eventId_ = 0, point_ = 0, medalId_ = 0;
};

// One episode reward row: the story, episode and reward names, the count and icon, the complete
// mark and gray mask once obtained.
class MarathonTravelRewardListScrollViewCell : public EventRewardCell<MarathonTravelRewardCellData> {
  using Base = EventRewardCell<MarathonTravelRewardCellData>;

 public:
  MarathonTravelRewardListScrollViewCell() = default;
  MarathonTravelRewardListScrollViewCell(const MarathonTravelRewardListScrollViewCell& o)
      : Base(o), _storyNameText(o._storyNameText), _episodeNameText(o._episodeNameText), _rewardCountText(o._rewardCountText),
        _completeIcon(o._completeIcon), _grayMask(o._grayMask) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const Data& data) override;

  engine::Ref<engine::Text> _storyNameText, _episodeNameText, _rewardCountText;  // the reward's name is `_nameText`
  engine::Ref<engine::GameObject> _completeIcon, _grayMask;
};

class MarathonTravelRewardListScrollView : public EventRewardListScrollView<MarathonTravelRewardListScrollViewCell> {};

class MarathonTravelRewardListPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "MarathonTravelRewardListPopup";

  MarathonTravelRewardListPopup() = default;
  MarathonTravelRewardListPopup(const MarathonTravelRewardListPopup& o)
      : LudraPopupBase(o), _listRoot(o._listRoot), _scrollView(o._scrollView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _listRoot;
  engine::Ref<MarathonTravelRewardListScrollView> _scrollView;  // on `_listRoot`

  void SetMarathonEventInfoModel(int32_t eventId);
  const MarathonTravelRewardList& Rewards() const { return list_; }
  static void RegisterTemplate();

 private:
  MarathonTravelRewardList list_;
};

// How the top and the reward board open the reward lists.
struct MarathonEventPopupOpeners {
  static void OpenRewardList(const LimitedEventProgressModel& progress);
  static void OpenTravelRewardList(int32_t eventId);
  static void RegisterTemplates();
};

}  // namespace Ludra
