#pragma once
// The present box's records and its counting: one present, one history line, one message, the
// row data of the shared list, the screen's page state, and the reward units asked for and
// reported by a receipt (their difference is what expired on the way).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/net/messages/home.records.h"
#include "client/net/messages/present.records.h"
#include "client/screens/screen_presenter_base.h"

namespace Ludra {

struct PresentBoxScreenViewTab {
  enum class TabType : int32_t { List = 0, History = 1, Message = 2 };
};
using PresentBoxTabType = PresentBoxScreenViewTab::TabType;

class PresentInfoModel {
 public:
  PresentInfoModel() = default;
  explicit PresentInfoModel(const PresentInfo& info);
  std::string PlayerPresentId;
  ::Ludra::RewardInfoModel RewardInfoModel;  // built once from the reward and kept
  std::string Name;
  std::string Reason;
  int32_t CreateTime = 0;
  int32_t PeriodTime = 0;
};

class AcquisitionHistoryInfoModel {
 public:
  AcquisitionHistoryInfoModel() = default;
  explicit AcquisitionHistoryInfoModel(const AcquisitionHistoryInfo& info);
  std::string PlayerAcquisitionHistoryId;
  ::Ludra::RewardInfoModel RewardInfoModel;
  std::string Name;
  std::string Reason;
  int32_t ReceiveTime = 0;
  int32_t SendType = 0;
};

class MessageInfoModel {
 public:
  static constexpr int32_t NotOpenedTime = -1;
  MessageInfoModel() = default;
  explicit MessageInfoModel(const MessageInfo& info);
  std::string PlayerMessageId;
  std::string Subject;
  std::string Body;
  int32_t CreatedTime = 0;
  int32_t PeriodTime = 0;
  int32_t OpenedTime = NotOpenedTime;
  bool IsMessageReaded() const { return OpenedTime != NotOpenedTime; }
};

struct PresentListScrollViewCellType {
  enum class CellType : int32_t { ListCell = 0, HistoryCell = 1, MessageCell = 2 };
};
using PresentCellType = PresentListScrollViewCellType::CellType;

// One row of the shared list; exactly one of the three records is set, matching `CellType`.
struct PresentListCellData {
  explicit PresentListCellData(PresentInfoModel present)
      : CellType(PresentCellType::ListCell), Present(std::make_shared<PresentInfoModel>(std::move(present))) {}
  explicit PresentListCellData(AcquisitionHistoryInfoModel history)
      : CellType(PresentCellType::HistoryCell), History(std::make_shared<AcquisitionHistoryInfoModel>(std::move(history))) {}
  explicit PresentListCellData(MessageInfoModel message)
      : CellType(PresentCellType::MessageCell), Message(std::make_shared<MessageInfoModel>(std::move(message))) {}
  PresentCellType CellType;
  std::shared_ptr<PresentInfoModel> Present;
  std::shared_ptr<AcquisitionHistoryInfoModel> History;
  std::shared_ptr<MessageInfoModel> Message;
};

class PresentBoxScreenModel : public ScreenModelBase {
 public:
  int32_t PageIndex = 1;
  PresentBoxTabType TabType = PresentBoxTabType::List;
  bool IsFirstCellIn = true;
  std::optional<ResponsePresentList> ResponsePresentListData;
  std::optional<ResponsePresentHistory> ResponsePresentHistoryData;
  std::optional<ResponseMessageList> ResponseMessageListData;
  std::optional<ResponseMessageRead> ResponseMessageReadData;

  // The shown tab's page and last page: the present list's or the history's; the message list has
  // one page. A tab value outside the three is logged and gives 1.
  int32_t Page() const;
  int32_t LastPage() const;
};

// The counting of a receipt.
struct PresentReceiveCount {
  static constexpr int32_t UnitItemType = 2;
  // The reward units asked for: the counts of the shown presents whose ids were sent.
  static int32_t AskedCount(const std::vector<PresentInfoModel>& shown, const std::vector<std::string>& ids);
  // The reward units the answer reports: received and refused lines, each only with its id list.
  static int32_t ReportedCount(const ResponsePresentReceive& response);
  // Some presents were neither received nor refused: they expired between the page and the tap.
  static bool IsPresentExpired(int32_t asked, int32_t reported) { return asked - reported > 0; }
  // Unit rewards of the page before a receipt whose present the next page no longer holds, in
  // page order, each unit once: the units whose voices the screen downloads afterwards.
  static std::vector<int32_t> ReceivedUnitIds(const std::vector<PresentInfoModel>& before,
                                              const std::vector<PresentInfoModel>& after);
};

}  // namespace Ludra
