#pragma once
// The damage ranking of a raid boss rank (`RaidEventRankingListPopup`): the entries around the
// player's own place and the top entries, each list whole as the server sent it, in two tabs. It
// is filled from the raid top's ranking answer or from a past rank's stored ranking, and sends no
// request of its own but one: a tap on another player's row asks the server for that player and
// opens the player information popup.
//
// The list is a recycling scroll view: its cells show the place, the level, the name, the damage,
// the leader unit's icon with its rarity and level, the title's icon, the top place icon and the
// player button.
#include <cstdint>
#include <string>
#include <vector>

#include "client/features/event/event_ranking_cell.h"
#include "client/ui/framework/scroll/ludra_scroll_view.h"

#include "client/net/messages/event.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

enum class RankingListType : int32_t { Self = 0, All = 1 };

// One entry of the list.
struct RaidRankingCellData {
  RaidRankingInfo RankingInfo;
};

// What a row shows of its entry.
struct RaidRankingRow {
  std::string RankingText;  // the place with thousands separators
  std::string LevelText;    // "Level" with the player's level
  std::string NameText;     // the player's name, escaped (players type it)
  std::string PointText;    // "MarathonEventPoint" with the damage (a 64-bit number) separated
  std::string FrameSprite;  // the active list emboss for the own entry, else the plain one
  std::string TopSprite;    // the first, second or third place sprite; empty for other places
  bool IsOwn = false;       // the own entry: its player button is off
  std::string PlayerCode;

  static RaidRankingRow Of(const RaidRankingCellData& cell, const std::string& ownPlayerCode);
};

// One entry's cell (the parts every event ranking cell has).
class RaidEventRankingListScrollViewCell : public ScrollView::LudraScrollViewCell<RaidRankingCellData>,
                                           public EventRankingCellParts {
  using Base = ScrollView::LudraScrollViewCell<RaidRankingCellData>;

 public:
  RaidEventRankingListScrollViewCell() = default;
  RaidEventRankingListScrollViewCell(const RaidEventRankingListScrollViewCell& o) : Base(o), EventRankingCellParts(o) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void OnAwake() override;
  void SetupData(const RaidRankingCellData& data) override;
  const RaidRankingRow& Row() const { return row_; }

 private:
  RaidRankingRow row_;
};

class RaidEventRankingListScrollView
    : public ScrollView::LudraScrollView<RaidEventRankingListScrollViewCell, RaidRankingCellData> {
  using Base = ScrollView::LudraScrollView<RaidEventRankingListScrollViewCell, RaidRankingCellData>;

 public:
  RaidEventRankingListScrollView() = default;
  RaidEventRankingListScrollView(const RaidEventRankingListScrollView& o) : Base(o) {}
  using Base::Activate;
  // The entries from the top.
  void Activate(DataList list) { Base::Activate(std::move(list), 0, false, true); }
  // The cells showing an entry, in list order.
  std::vector<RaidEventRankingListScrollViewCell*> ShownCells() const;
};

class RaidEventRankingListPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventRankingListPopup";
  static constexpr const char* OutOfRankingKey = "RaidEventRankingListPopupOutOfRanking";

  RaidEventRankingListPopup() = default;
  RaidEventRankingListPopup(const RaidEventRankingListPopup& o)
      : LudraPopupBase(o), _listRoot(o._listRoot), _outOfRankingObj(o._outOfRankingObj), _tabButtons(o._tabButtons),
        _scrollView(o._scrollView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _listRoot, _outOfRankingObj;
  std::vector<engine::Ref<LudraButton>> _tabButtons;        // in `RankingListType` order
  engine::Ref<RaidEventRankingListScrollView> _scrollView;  // on `_listRoot`

  // Both fill the two lists in server order and select the near entries.
  void SetRaidEventRankingData(const ResponseRaidRanking& response);
  void SetRaidEventRankingData(const DefeatedRaidRankingInfo& ranking);
  void SetTabButtonActive(RankingListType type);
  RankingListType SelectedTab() const { return tab_; }
  const std::vector<RaidRankingRow>& ShownRows() const { return shown_; }
  // The player buttons of the cells shown, in list order.
  std::vector<LudraButton*> PlayerButtons() const;

  // Opens the popup over a ranking answer (or a past rank's ranking).
  template <class Ranking>
  static void Open(const Ranking& ranking);
  static void RegisterTemplate();

 private:
  void Fill(const std::vector<RaidRankingInfo>& nearList, const std::vector<RaidRankingInfo>& topList);
  void ShowList(const std::vector<RaidRankingCellData>& list);
  std::vector<RaidRankingCellData> near_, top_;
  std::vector<RaidRankingRow> shown_;
  RankingListType tab_ = RankingListType::Self;
};

}  // namespace Ludra
