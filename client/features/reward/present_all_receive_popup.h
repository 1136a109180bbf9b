#pragma once
// The popup after presents were taken: what arrived, what could not be received, and a note when
// some presents had expired meanwhile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/present.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

struct PresentAllReceiveCellData {
  static constexpr const char* ReceivedHeadingKey = "PresentAllReceiveReceivedHeading";
  static constexpr const char* NotReceivedHeadingKey = "PresentAllReceiveNotReceivedHeading";
  static constexpr const char* ExpiredNoteKey = "PresentAllReceiveExpiredNote";
  std::string Description;
  std::optional<std::vector<std::string>> PresentNameList;
  int32_t LineSpaceCount = 0;

  // Received (no blank line), not received (one blank line), then the expiry note alone.
  static std::vector<PresentAllReceiveCellData> CreatePresentAllReceiveScrollViewCellData(
      const std::vector<std::string>& receivedList, const std::vector<std::string>& notReceivedList, bool isPresentExpired);
};

class PresentAllReceiveScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<PresentAllReceiveCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<PresentAllReceiveCellData>;

 public:
  PresentAllReceiveScrollViewCell() = default;
  PresentAllReceiveScrollViewCell(const PresentAllReceiveScrollViewCell& o)
      : Base(o), _descriptionText(o._descriptionText), _nameText(o._nameText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const PresentAllReceiveCellData& data) override;
  // `LineSpaceCount` new lines, then each name followed by a new line.
  static std::string NameText(const PresentAllReceiveCellData& data);

  engine::Ref<engine::Text> _descriptionText, _nameText;
};

class PresentAllReceiveScrollView
    : public ScrollView::LudraVariableSizeScrollView<PresentAllReceiveScrollViewCell, PresentAllReceiveCellData> {
 public:
  static constexpr float EstimatedCellSize = 119.0f;
  // The bulk mission receipt's cell heights: 95 without names, else 95 + 24 + (n − 1) × 29.4.
  static float GetReleaseCharacterTextHeight(int32_t count);
  // The smallest height a cell computes (no names): the list's pool is counted from it, and no
  // computed height is raised to the estimate.
  float GetMinCellSize() override { return GetReleaseCharacterTextHeight(0); }
  float GetMaxCellSize() override { return EstimatedCellSize; }
  float GetPrototypeCellSize(PresentAllReceiveScrollViewCell*, int32_t, const PresentAllReceiveCellData& data) override {
    return GetReleaseCharacterTextHeight(data.PresentNameList ? static_cast<int32_t>(data.PresentNameList->size()) : 0);
  }
};

class PresentAllReceivePopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "PresentAllReceivePopup";
  engine::Ref<engine::Text> _titleText, _buttonText;
  engine::Ref<LudraButton> _button;
  engine::Ref<PresentAllReceiveScrollView> _scrollView;
  std::function<void()> OnButtonClickedListener;

  using LudraPopupBase::Initialize;  // the popup's own one-time initialisation
  void Initialize(const std::vector<std::string>& receivedList, const std::vector<std::string>& notReceivedList,
                  bool isPresentExpired);
  void OnButtonClicked();
  void SetTitle(const std::string& text);
  void SetButtonText(const std::string& text);
  const std::vector<PresentAllReceiveCellData>& CellData() const { return cells_; }

 protected:
  void OnFinalize() override;

 private:
  std::vector<PresentAllReceiveCellData> cells_;
  int64_t buttonToken_ = 0;
};

class PresentAllReceivePopupCommand : public PopupCommandBase {
 public:
  PresentAllReceivePopupCommand(ResponsePresentReceive response, bool isPresentExpired,
                                std::function<void()> onOkButtonClickedListener = nullptr,
                                std::function<void()> onPopupClosedListener = nullptr)
      : Response(std::move(response)), IsPresentExpired(isPresentExpired),
        OnOkButtonClickedListener(std::move(onOkButtonClickedListener)), OnPopupClosedListener(std::move(onPopupClosedListener)) {
  }
  // Ends once the popup has been destroyed.
  engine::Steps Execute(std::function<void()> openEvent) override;

  ResponsePresentReceive Response;
  bool IsPresentExpired = false;
  std::function<void()> OnOkButtonClickedListener, OnPopupClosedListener;
};

void RegisterPresentAllReceivePopupTemplate();

}  // namespace Ludra
