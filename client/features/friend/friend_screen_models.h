#pragma once
// The friend screen's rows and its model: one player of a list as the screen shows it, the row
// kinds, the selected tab and the count text, and the rules that order the friend list after a
// support and build the notice shown on entering.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/core/native/server_time_utility.h"
#include "client/net/messages/supporter.records.h"
#include "client/screens/screen_presenter_base.h"
#include "engine/rx/rx.h"

namespace Ludra {

struct FriendConst {
  // The tab buttons in this order; a button's index is its value.
  enum class TabCategory : int32_t { TabList = 0, TabApprovalPending = 1, TabSearch = 2 };
  enum class CellType : int32_t { SupportCell = 0, ListCell = 1, ApplyingCell = 2, ApprovalPendingCell = 3, Search = 4 };
  enum class SupportedFlag : int32_t { NonSupport = 0, Supported = 1 };
};

// The server's relation of a listed player to the signed-in one.
enum class SupporterFriendStatus : int32_t { None = 0, Friend = 1, FriendRequest = 2, FriendPending = 3, FriendlyPointMax = 4 };

// One player of a list, from a supporter record or, for the search row, from a player code alone.
class FriendInfoModel {
 public:
  FriendInfoModel() = default;
  explicit FriendInfoModel(const SupporterLabel& label);
  // The search row: the signed-in player's own code.
  static FriendInfoModel SearchRow(const std::string& playerCode);

  std::optional<SupporterLabel> SupporterLabelData;
  std::string PlayerCode;
  bool IsSearch = false;
  int32_t CharacterRarity = 0;

  int32_t TrustCount() const { return trustCount_; }
  // Against the trust maximum, not clamped.
  float TrustValue() const { return trustValue_; }
  bool IsFriend() const { return friendStatus_ == 1 || friendStatus_ == 4; }
  bool IsFriendRequest() const { return isFriendRequest_; }
  int32_t FriendStatus() const { return friendStatus_; }
  bool IsSupport() const { return isSupport_; }
  bool IsTrustMax() const;
  std::string PlayerName() const;
  int32_t PlayerLevel() const { return SupporterLabelData ? SupporterLabelData->Level : 0; }
  int32_t CharacterId() const { return SupporterLabelData ? SupporterLabelData->LeaderUnitId : 0; }
  int32_t CharacterLevel() const { return SupporterLabelData ? SupporterLabelData->LeaderUnitLevel : 0; }
  int32_t LastLoginUnixTime() const { return SupporterLabelData ? SupporterLabelData->LastLoginUnixTime : 0; }
  // The last log-in in server (Japan) time.
  DateTime LastLoginDateTime() const { return ServerTimeUtility::ConvertToDateTime(LastLoginUnixTime()); }
  std::string Comment() const;
  int32_t AchievementId() const { return SupporterLabelData ? SupporterLabelData->AchievementId : 0; }
  std::optional<Ludra::LegionInfo> LegionInfo() const;

  void SetFriendFriendRequestFlg(bool flag) { isFriendRequest_ = flag; }
  void SetFriendStatus(int32_t status) { friendStatus_ = status; }
  void SetIsSupport(bool flag) { isSupport_ = flag; }
  // One support's trust: the value first (against the grown count), then the count.
  void AddTrustValue();

 private:
  int32_t trustCount_ = 0;
  float trustValue_ = 0;
  bool isFriendRequest_ = false;
  int32_t friendStatus_ = 0;
  bool isSupport_ = false;
};

struct FriendListCellData {
  static constexpr float NormalCellSize = 124.0f;
  FriendConst::CellType CellType = FriendConst::CellType::SupportCell;
  float CellSize = 0;
  ::Ludra::FriendInfoModel FriendInfoModel;
};

class FriendScreenModel : public ScreenModelBase {
 public:
  // The count with its maximum ({0}/{1}; the key is ours).
  static constexpr const char* FriendCountFormatKey = "FriendScreenFriendCountFormat";
  engine::rx::ReactiveProperty<FriendConst::TabCategory> FriendTabType{FriendConst::TabCategory::TabList};
  engine::rx::ReactiveProperty<std::string> FriendCount{std::string()};
  void SetTabType(FriendConst::TabCategory tab) { FriendTabType.SetValue(tab); }
  void SetFriendCount(int32_t count, int32_t max);
};

// The rows of a friend-list answer in server order: friends supportable or already supported,
// every other row a request the player has sent.
std::vector<FriendListCellData> BuildFriendListRows(const std::vector<SupporterLabel>& list);
// Moves a just-supported friend among the friends (before the first one already supported whose
// last login is strictly earlier), sent requests after them; rows of other statuses are dropped.
void UpdateFriendListData(std::vector<FriendListCellData>& rows, const std::string& playerCode);
// The notice popup's text on entering: one line per positive count (empty: no popup).
std::string BuildFriendNoticeText(const SupporterNoticeInfo& notice);
// The run's line of a tab's rows as the player sees them: "see: friend list|requests|search",
// on the friend list the own points as the screen shows them ("1000pt"), then per row " | " and the search row's own code
// ("own code 123,456,789") or the player's name and what the row offers (support, supported,
// asked, approve, request, requested).
std::string FriendScreenSeeText(FriendConst::TabCategory tab, int32_t ownPoints, const std::vector<FriendListCellData>& rows);

}  // namespace Ludra
