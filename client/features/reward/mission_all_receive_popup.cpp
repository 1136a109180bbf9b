/*
 * Shows the outcome of a bulk mission receipt in a popup whose list holds a single cell of text.
 * The command creates the popup, turns the response into cell data through Initialize, sets title
 * and button listener, and only then opens it and waits for its end. The cell renders the reward
 * lines, while the scroll view works out the cell's height from the number of rewards alone. The
 * template function registers the builder under the same prefab path that the command asks for.
 */
#include "client/features/reward/mission_all_receive_popup.h"

#include <memory>

#include "client/core/log/localization.h"
#include "client/core/util/string_format.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/features/reward/reward_list_popup.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/ludra_scroll_view_common.h"
#include "client/ui/framework/scroll/soft_clip_material.h"
#include "engine/resources.h"
#include "engine/ui/scroll_rect.h"

namespace Ludra {

std::vector<MissionAllReceiveScrollViewCellData> MissionAllReceiveScrollViewCellData::CreateMissionAllReceiveScrollViewCellData(
    std::vector<RewardInfoModel> rewards, int32_t expiredCount) {
  MissionAllReceiveScrollViewCellData cell;
  cell.Description = Localization::Get(DescriptionKey);
  cell.RewardInfoModelList = std::move(rewards);
  cell.LineSpaceCount = 0;
  cell.ExpiredCount = expiredCount;
  return {cell};
}

// A cloned cell starts with the source cell's text references, copied by its copy constructor.
// Remapping points them at the clone's own texts; without it, a clone would write into the source
// cell.
void MissionAllReceiveScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_descriptionText);
  map.Remap(_rewardNameText);
}

std::string MissionAllReceiveScrollViewCell::RewardText(const MissionAllReceiveScrollViewCellData& data) {
  std::string text;
  for (int32_t i = 0; i < data.LineSpaceCount; ++i) text += "\n";
  for (const RewardInfoModel& reward : data.RewardInfoModelList)
    text += ItemInfoUtility::GetItemName(reward.ItemType, reward.ItemId) + "×" + std::to_string(reward.Count) + "\n";
  // Each reward line already ends in a break, so the extra one leaves an empty line before the
  // expiry text: "Gold×500\n\n2 expired". A count of 0 or less adds nothing.
  if (data.ExpiredCount >= 1)
    text += "\n" + Zel::Common::StringFormatUtility::Fmt(Localization::Get("MissionLimitTimeExpiredText"), {data.ExpiredCount});
  return text;
}

void MissionAllReceiveScrollViewCell::SetupData(const MissionAllReceiveScrollViewCellData& data) {
  Base::SetupData(data);
  // With no rewards the description is blanked, so the cell shows just the expiry line, if there
  // is one.
  if (_descriptionText) _descriptionText->SetText(data.RewardInfoModelList.empty() ? std::string() : data.Description);
  if (_rewardNameText) _rewardNameText->SetText(RewardText(data));
}

float MissionAllReceiveScrollView::GetReleaseCharacterTextHeight(int32_t count) {
  float base = ScrollViewTopSpaceHeight + ScrollViewBottomSpaceHeight;
  // Without this exit a count of 0 would subtract a line and give 95 + 24 − 29.4 = 89.6 instead of
  // 95. The base height already covers the first line, hence count − 1 below.
  if (count <= 0) return base;
  return base + MissionNameBaseHeight + static_cast<float>(count - 1) * MissionNameHeight;
}

void MissionAllReceivePopup::Initialize(const std::vector<MissionRewardInfo>& rewards, int32_t expiredCount) {
  // The zero token marks that no listener is attached yet, so a repeated Initialize doesn't make
  // one click fire twice. The lambda holds this, which is why OnFinalize removes it.
  if (_button && buttonToken_ == 0) buttonToken_ = _button->AddClickListener([this] { OnButtonClicked(); });
  std::vector<RewardInfoModel> models;
  // Entries without a reward are dropped here, so they add neither a line nor height.
  for (const MissionRewardInfo& entry : rewards)
    if (entry.RewardInfo) models.emplace_back(*entry.RewardInfo);
  cells_ = MissionAllReceiveScrollViewCellData::CreateMissionAllReceiveScrollViewCellData(std::move(models), expiredCount);
  if (_scrollView)
    _scrollView->Activate(std::make_shared<std::vector<MissionAllReceiveScrollViewCellData>>(cells_), 0, false, true);
}

void MissionAllReceivePopup::OnButtonClicked() {
  // The caller's listener runs before closing starts, while the popup still exists.
  if (OnButtonClickedListener) OnButtonClickedListener();
  Close();
}

void MissionAllReceivePopup::SetTitle(const std::string& text) {
  if (_titleText) _titleText->SetText(text);
}
void MissionAllReceivePopup::SetButtonText(const std::string& text) {
  if (_buttonText) _buttonText->SetText(text);
}

void MissionAllReceivePopup::OnFinalize() {
  if (_button) _button->RemoveClickListener(buttonToken_);
  LudraPopupBase::OnFinalize();
}

engine::Steps MissionAllReceivePopupCommand::Execute(std::function<void()> openEvent) {
  engine::Ref<MissionAllReceivePopup> popup =
      LudraPopupManager::CreateOncePopup<MissionAllReceivePopup>(MissionAllReceivePopup::PrefabPath);
  // Without a popup the command ends at once, and neither the button listener nor the closed
  // listener is called.
  if (!popup) co_return;
  // The event has to be attached before the popup is opened below, or the opening could be missed.
  if (openEvent) popup->openedEvent.Add(openEvent);
  popup->Initialize(Response.MissionRewardInfoList.value_or(std::vector<MissionRewardInfo>{}), ExpiredCount);
  popup->SetTitle(Localization::Get("MissionReceivePopupTitle"));
  popup->OnButtonClickedListener = OnOkButtonClickedListener;
  engine::Steps open = RewardListPopup::OpenUntilDestroyed(popup, OnPopupClosedListener);
  co_yield open;
}

void RegisterMissionAllReceivePopupTemplate() {
  engine::Templates::Register(MissionAllReceivePopup::PrefabPath, [] {
    MissionAllReceivePopup* popup = nullptr;
    MissionAllReceiveScrollViewCell* cell = nullptr;
    engine::GameObject* cellObject = nullptr;
    // Build hands back the cell and its object through the reference arguments, so the texts can
    // only be attached after it. SetupData skips an unset text silently.
    engine::GameObject* root = RewardListPopup::Build<MissionAllReceivePopup, MissionAllReceiveScrollView>(
        MissionAllReceivePopup::PrefabPath, MissionAllReceiveScrollView::EstimatedCellSize, popup, cell, cellObject);
    cell->_descriptionText = PopupLayout::MakeText("Description", cellObject->transform(), {0, 30}, {480, 40});
    cell->_rewardNameText = PopupLayout::MakeText("RewardNames", cellObject->transform(), {0, -20}, {480, 60});
    return root;
  });
}

}  // namespace Ludra
