#pragma once
// The damage ranking of a raid boss rank (`RaidEventRankingListPopup`): the entries around the
// player's own place and the top entries, each list whole as the server sent it, in two tabs. It
// is filled from the raid top's ranking answer or from a past rank's stored ranking, and sends no
// request of its own but one: a tap on another player's row asks the server for that player and
// opens the player information popup.
//
// Least form of the rows: each row is an object "RaidRankingCell_<ranking>" with its texts, its top
// place icon and its player button; the leader unit and title icons are not shown.
#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/messages/event.records.h"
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

class RaidEventRankingListPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RaidEventRankingListPopup";
  static constexpr const char* OutOfRankingKey = "RaidEventRankingListPopupOutOfRanking";

  RaidEventRankingListPopup() = default;
  RaidEventRankingListPopup(const RaidEventRankingListPopup& o)
      : LudraPopupBase(o), _listRoot(o._listRoot), _outOfRankingObj(o._outOfRankingObj), _tabButtons(o._tabButtons) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::GameObject> _listRoot, _outOfRankingObj;
  std::vector<engine::Ref<LudraButton>> _tabButtons;  // in `RankingListType` order

  // Both fill the two lists in server order and select the near entries.
  void SetRaidEventRankingData(const ResponseRaidRanking& response);
  void SetRaidEventRankingData(const DefeatedRaidRankingInfo& ranking);
  void SetTabButtonActive(RankingListType type);
  RankingListType SelectedTab() const { return tab_; }
  const std::vector<RaidRankingRow>& ShownRows() const { return shown_; }
  const std::vector<engine::Ref<LudraButton>>& PlayerButtons() const { return playerButtons_; }
  // A row's player button: asks the server for the player, then opens the information popup.
  void OnPlayerButtonClicked(const std::string& playerCode);

  // Opens the popup over a ranking answer (or a past rank's ranking).
  template <class Ranking>
  static void Open(const Ranking& ranking);
  static void RegisterTemplate();

 private:
  void Fill(const std::vector<RaidRankingInfo>& nearList, const std::vector<RaidRankingInfo>& topList);
  void ShowList(const std::vector<RaidRankingCellData>& list);
  std::vector<RaidRankingCellData> near_, top_;
  std::vector<RaidRankingRow> shown_;
  std::vector<engine::Ref<LudraButton>> playerButtons_;
  RankingListType tab_ = RankingListType::Self;
};

}  // namespace Ludra
