#pragma once
// The popup after a bulk mission receipt: every reward received, one line each, and how many of
// the sent missions paid nothing because their reward had expired.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/net/messages/present.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "client/ui/framework/scroll/ludra_variable_size_scroll_view.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

struct MissionAllReceiveScrollViewCellData {
  static constexpr const char* DescriptionKey = "MissionAllReceiveDescription";
  std::string Description;
  std::vector<RewardInfoModel> RewardInfoModelList;
  int32_t LineSpaceCount = 0;
  int32_t ExpiredCount = 0;

  // Exactly one cell: the description, the rewards, no leading lines, the expired count.
  static std::vector<MissionAllReceiveScrollViewCellData> CreateMissionAllReceiveScrollViewCellData(
      std::vector<RewardInfoModel> rewards, int32_t expiredCount);
};

class MissionAllReceiveScrollViewCell : public ScrollView::LudraVariableSizeScrollViewCell<MissionAllReceiveScrollViewCellData> {
  using Base = ScrollView::LudraVariableSizeScrollViewCell<MissionAllReceiveScrollViewCellData>;

 public:
  MissionAllReceiveScrollViewCell() = default;
  MissionAllReceiveScrollViewCell(const MissionAllReceiveScrollViewCell& o)
      : Base(o), _descriptionText(o._descriptionText), _rewardNameText(o._rewardNameText) {}
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupData(const MissionAllReceiveScrollViewCellData& data) override;
  // The reward lines: leading breaks, "name×count" a line, then the expiry line when any expired.
  static std::string RewardText(const MissionAllReceiveScrollViewCellData& data);

  engine::Ref<engine::Text> _descriptionText, _rewardNameText;
};

class MissionAllReceiveScrollView
    : public ScrollView::LudraVariableSizeScrollView<MissionAllReceiveScrollViewCell, MissionAllReceiveScrollViewCellData> {
 public:
  static constexpr float ScrollViewTopSpaceHeight = 83.0f;
  static constexpr float ScrollViewBottomSpaceHeight = 12.0f;
  static constexpr float MissionNameBaseHeight = 24.0f;
  static constexpr float MissionNameHeight = 29.4f;
  static constexpr float EstimatedCellSize = 119.0f;

  // 95 for no rewards, else 95 + 24 + (n − 1) × 29.4; the estimate 119 never clamps it.
  static float GetReleaseCharacterTextHeight(int32_t count);
  // The smallest height a cell computes (no names): the list's pool is counted from it, and no
  // computed height is raised to the estimate.
  float GetMinCellSize() override { return GetReleaseCharacterTextHeight(0); }
  float GetMaxCellSize() override { return EstimatedCellSize; }
  float GetPrototypeCellSize(MissionAllReceiveScrollViewCell*, int32_t,
                             const MissionAllReceiveScrollViewCellData& data) override {
    return GetReleaseCharacterTextHeight(static_cast<int32_t>(data.RewardInfoModelList.size()));
  }
};

class MissionAllReceivePopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "MissionAllReceivePopup";
  engine::Ref<engine::Text> _titleText, _buttonText;
  engine::Ref<LudraButton> _button;
  engine::Ref<MissionAllReceiveScrollView> _scrollView;
  std::function<void()> OnButtonClickedListener;

  using LudraPopupBase::Initialize;  // the popup's own one-time initialisation
  // Every entry's reward in list order (no merging) in the single cell.
  void Initialize(const std::vector<MissionRewardInfo>& rewards, int32_t expiredCount);
  void OnButtonClicked();
  void SetTitle(const std::string& text);
  void SetButtonText(const std::string& text);
  const std::vector<MissionAllReceiveScrollViewCellData>& CellData() const { return cells_; }

 protected:
  void OnFinalize() override;

 private:
  std::vector<MissionAllReceiveScrollViewCellData> cells_;
  int64_t buttonToken_ = 0;
};

class MissionAllReceivePopupCommand : public PopupCommandBase {
 public:
  MissionAllReceivePopupCommand(ResponseMissionGetrewardmulti response, int32_t expiredCount,
                                std::function<void()> onOkButtonClickedListener = nullptr,
                                std::function<void()> onPopupClosedListener = nullptr)
      : Response(std::move(response)), ExpiredCount(expiredCount),
        OnOkButtonClickedListener(std::move(onOkButtonClickedListener)), OnPopupClosedListener(std::move(onPopupClosedListener)) {
  }
  // Ends once the popup has been destroyed.
  engine::Steps Execute(std::function<void()> openEvent) override;

  ResponseMissionGetrewardmulti Response;
  int32_t ExpiredCount = 0;
  std::function<void()> OnOkButtonClickedListener, OnPopupClosedListener;
};

void RegisterMissionAllReceivePopupTemplate();

}  // namespace Ludra
