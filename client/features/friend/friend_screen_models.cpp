/*
 * Turns supporter records from the server into friend screen rows, and rows into text. A record
 * passes through the FriendInfoModel constructor, which copies trust, status and support flag into
 * fields of their own, and BuildFriendListRows then picks the cell type from them. After a
 * support, UpdateFriendListData raises the trust and re-orders those same rows without a new
 * server answer. The trust limits and gains come from GameConfigRepository, so the master config
 * has to be readable before a model is built from a record.
 */
#include "client/features/friend/friend_screen_models.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"

namespace Ludra {

namespace {
// A maximum of 0 or less gives 0 instead of a division by zero. The result may pass 1: a count of
// 45 against 30 gives 1.5.
float FriendScreenTrustRate(int32_t count) {
  const int32_t max = GameConfigRepository::FriendTrustMax();
  return max > 0 ? static_cast<float>(count) / static_cast<float>(max) : 0.f;
}
}  // namespace

FriendInfoModel::FriendInfoModel(const SupporterLabel& label)
    : SupporterLabelData(label), PlayerCode(label.PlayerCode.value_or("")) {
  // A player without a leader (id 0 or missing) has no rarity to show.
  if (label.LeaderUnitId > 0)
    if (auto unit = MasterUnitAccessor::GetUnit(label.LeaderUnitId)) CharacterRarity = unit->rarity;
  // A negative count from the record is taken as 0, so the rate can't start below zero.
  trustCount_ = std::max(label.FriendlyPoint, 0);
  trustValue_ = FriendScreenTrustRate(trustCount_);
  friendStatus_ = label.Status;
  isFriendRequest_ = label.Status == static_cast<int32_t>(SupporterFriendStatus::FriendRequest);
  isSupport_ = label.IsSupport == static_cast<int32_t>(FriendConst::SupportedFlag::Supported);
}

// SupporterLabelData stays empty here, so the getters that read it answer with 0, an empty string
// or no guild.
FriendInfoModel FriendInfoModel::SearchRow(const std::string& playerCode) {
  FriendInfoModel m;
  m.PlayerCode = playerCode;
  m.IsSearch = true;
  return m;
}

// Without a positive maximum nobody counts as being at it, not even with a count of 0.
bool FriendInfoModel::IsTrustMax() const {
  const int32_t max = GameConfigRepository::FriendTrustMax();
  return max > 0 && trustCount_ >= max;
}

std::string FriendInfoModel::PlayerName() const {
  return SupporterLabelData ? SupporterLabelData->PlayerName.value_or("") : std::string();
}

std::string FriendInfoModel::Comment() const {
  return SupporterLabelData ? SupporterLabelData->Comment.value_or("") : std::string();
}

std::optional<Ludra::LegionInfo> FriendInfoModel::LegionInfo() const {
  return SupporterLabelData ? SupporterLabelData->LegionInfo : std::nullopt;
}

// A negative gain counts as 0. With a gain of 20 and a maximum of 30, a count of 10 becomes 30 and
// the rate 1.0.
void FriendInfoModel::AddTrustValue() {
  const int32_t add = std::max(GameConfigRepository::SupportGetFriendlyPoint(), 0);
  trustValue_ = FriendScreenTrustRate(trustCount_ + add);
  trustCount_ += add;
}

void FriendScreenModel::SetFriendCount(int32_t count, int32_t max) {
  FriendCount.SetValue(Zel::Common::StringFormatUtility::Fmt(Localization::Get(FriendCountFormatKey), {count, max}));
}

std::vector<FriendListCellData> BuildFriendListRows(const std::vector<SupporterLabel>& list) {
  std::vector<FriendListCellData> rows;
  for (const SupporterLabel& label : list) {
    FriendListCellData row;
    row.FriendInfoModel = FriendInfoModel(label);
    row.CellSize = FriendListCellData::NormalCellSize;
    // A set support flag means the friend can still be supported; a cleared one means the support
    // is already given.
    if (row.FriendInfoModel.IsFriend())
      row.CellType = row.FriendInfoModel.IsSupport() ? FriendConst::CellType::SupportCell : FriendConst::CellType::ListCell;
    else
      row.CellType = FriendConst::CellType::ApplyingCell;
    rows.push_back(std::move(row));
  }
  return rows;
}

void UpdateFriendListData(std::vector<FriendListCellData>& rows, const std::string& playerCode) {
  auto at = std::find_if(rows.begin(), rows.end(),
                         [&](const FriendListCellData& r) { return r.FriendInfoModel.PlayerCode == playerCode; });
  // An unknown code leaves the rows as they are, so rows of other statuses are dropped just when
  // the code is found.
  if (at == rows.end()) return;
  // Taken out before the erase, which ends the iterator and the element it points to.
  FriendListCellData moved = std::move(*at);
  rows.erase(at);
  std::vector<FriendListCellData> friends, requests;
  for (FriendListCellData& r : rows) {
    if (r.FriendInfoModel.IsFriend())
      friends.push_back(std::move(r));
    else if (r.FriendInfoModel.FriendStatus() == static_cast<int32_t>(SupporterFriendStatus::FriendRequest))
      requests.push_back(std::move(r));
  }
  moved.FriendInfoModel.AddTrustValue();
  const int32_t login = moved.FriendInfoModel.LastLoginUnixTime();
  // Friends still supportable are passed over. A login of 500 among supported friends at 500 and
  // 300 lands between them, since an equal time doesn't stop the search; without a match the row
  // goes last among the friends.
  auto place = std::find_if(friends.begin(), friends.end(), [login](const FriendListCellData& r) {
    return !r.FriendInfoModel.IsSupport() && r.FriendInfoModel.LastLoginUnixTime() < login;
  });
  friends.insert(place, std::move(moved));
  rows = std::move(friends);
  for (FriendListCellData& r : requests) rows.push_back(std::move(r));
}

std::string BuildFriendNoticeText(const SupporterNoticeInfo& notice) {
  using Zel::Common::StringFormatUtility;
  std::string text;
  auto line = [&text](const std::string& filled) { text += filled + "\n"; };
  if (notice.SupportCount > 0)
    line(StringFormatUtility::Fmt(Localization::Get("FriendInformationPopupSupport"), {notice.SupportCount}));
  if (notice.FriendPoint > 0) {
    // The blank line goes in front even when no section precedes it, so 30 points alone give "\n30
    // points\n".
    text += "\n";
    line(StringFormatUtility::Fmt(Localization::Get("FriendInformationPopupPoint"), {notice.FriendPoint}));
  }
  if (notice.NewSupporterCount > 0) {
    text += "\n";
    line(Localization::Get("FriendInformationPopupFriend"));
  }
  if (notice.NewPetitionCount > 0) {
    text += "\n";
    line(Localization::Get("FriendInformationPopupApplying"));
  }
  return text;
}

std::string FriendScreenSeeText(FriendConst::TabCategory tab, int32_t ownPoints, const std::vector<FriendListCellData>& rows) {
  using Tab = FriendConst::TabCategory;
  using Cell = FriendConst::CellType;
  std::string line = "see: friend ";
  line += tab == Tab::TabList              ? "list " + std::to_string(ownPoints) + "pt"
          : tab == Tab::TabApprovalPending ? "requests"
                                           : "search";
  for (const FriendListCellData& row : rows) {
    const FriendInfoModel& m = row.FriendInfoModel;
    line += " | ";
    if (m.IsSearch) {
      line += "own code " + Zel::Common::StringUtility::Get3digitSeparatorString(m.PlayerCode);
      continue;
    }
    line += m.PlayerName() + " ";
    switch (row.CellType) {
      case Cell::SupportCell: line += "support"; break;
      case Cell::ListCell: line += "supported"; break;
      case Cell::ApplyingCell: line += "asked"; break;
      case Cell::ApprovalPendingCell: line += "approve"; break;
      case Cell::Search: line += m.IsFriendRequest() ? "requested" : "request"; break;
    }
  }
  return line;
}

}  // namespace Ludra
