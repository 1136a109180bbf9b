/*
 * Turns the answer to a present receipt into a popup with a scrolling list, from the cell data
 * through to the button press that closes it. The command creates the popup, passes it the
 * received and refused names, sets title and listener, and then waits on the open popup.
 * Initialize builds the cells once, keeps them for CellData and gives the scroll view a copy of
 * its own. The template registered at the end supplies the objects under the same PrefabPath the
 * command asks for.
 */
#include "client/features/reward/present_all_receive_popup.h"

#include <algorithm>
#include <memory>

#include "client/core/log/localization.h"
#include "client/features/reward/mission_all_receive_popup.h"
#include "client/features/reward/reward_list_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/resources.h"

namespace Ludra {

std::vector<PresentAllReceiveCellData> PresentAllReceiveCellData::CreatePresentAllReceiveScrollViewCellData(
    const std::vector<std::string>& receivedList, const std::vector<std::string>& notReceivedList, bool isPresentExpired) {
  std::vector<PresentAllReceiveCellData> cells;
  // An empty group adds no cell, so a heading never stands without names. With both lists empty
  // and no expiry the result is empty.
  if (!receivedList.empty()) cells.push_back({Localization::Get(ReceivedHeadingKey), receivedList, 0});
  if (!notReceivedList.empty()) cells.push_back({Localization::Get(NotReceivedHeadingKey), notReceivedList, 1});
  // The missing list, as opposed to an empty one, marks a cell that is text only; it is measured
  // as zero names.
  if (isPresentExpired) cells.push_back({Localization::Get(ExpiredNoteKey), std::nullopt, 0});
  return cells;
}

void PresentAllReceiveScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_descriptionText);
  map.Remap(_nameText);
}

std::string PresentAllReceiveScrollViewCell::NameText(const PresentAllReceiveCellData& data) {
  // The clamp matters because a negative count cast to size_t would ask for an enormous string.
  std::string text(static_cast<size_t>(std::max(data.LineSpaceCount, 0)), '\n');
  if (data.PresentNameList)
    for (const std::string& name : *data.PresentNameList) text += name + "\n";
  return text;
}

void PresentAllReceiveScrollViewCell::SetupData(const PresentAllReceiveCellData& data) {
  Base::SetupData(data);
  if (_descriptionText) _descriptionText->SetText(data.Description);
  if (_nameText) _nameText->SetText(NameText(data));
}

float PresentAllReceiveScrollView::GetReleaseCharacterTextHeight(int32_t count) {
  return MissionAllReceiveScrollView::GetReleaseCharacterTextHeight(count);
}

void PresentAllReceivePopup::Initialize(const std::vector<std::string>& receivedList,
                                        const std::vector<std::string>& notReceivedList, bool isPresentExpired) {
  // Token 0 means no listener is registered yet. A second Initialize therefore refreshes the cells
  // without making one press run OnButtonClicked twice.
  if (_button && buttonToken_ == 0) buttonToken_ = _button->AddClickListener([this] { OnButtonClicked(); });
  cells_ = PresentAllReceiveCellData::CreatePresentAllReceiveScrollViewCellData(receivedList, notReceivedList, isPresentExpired);
  if (_scrollView) _scrollView->Activate(std::make_shared<std::vector<PresentAllReceiveCellData>>(cells_), 0, false, true);
}

void PresentAllReceivePopup::OnButtonClicked() {
  // The listener runs before Close, while the popup is still open.
  if (OnButtonClickedListener) OnButtonClickedListener();
  Close();
}

void PresentAllReceivePopup::SetTitle(const std::string& text) {
  if (_titleText) _titleText->SetText(text);
}
void PresentAllReceivePopup::SetButtonText(const std::string& text) {
  if (_buttonText) _buttonText->SetText(text);
}

void PresentAllReceivePopup::OnFinalize() {
  // The click listener captures this, so it is taken off before the base class finalises the
  // popup.
  if (_button) _button->RemoveClickListener(buttonToken_);
  LudraPopupBase::OnFinalize();
}

engine::Steps PresentAllReceivePopupCommand::Execute(std::function<void()> openEvent) {
  engine::Ref<PresentAllReceivePopup> popup =
      LudraPopupManager::CreateOncePopup<PresentAllReceivePopup>(PresentAllReceivePopup::PrefabPath);
  if (!popup) co_return;
  if (openEvent) popup->openedEvent.Add(openEvent);
  // A list absent from the answer is treated as empty and so yields no cell.
  popup->Initialize(Response.ReceivedList.value_or(std::vector<std::string>{}),
                    Response.NotReceivedList.value_or(std::vector<std::string>{}), IsPresentExpired);
  popup->SetTitle(Localization::Get("PresentReceivePopupTitle"));
  popup->OnButtonClickedListener = OnOkButtonClickedListener;
  engine::Steps open = RewardListPopup::OpenUntilDestroyed(popup, OnPopupClosedListener);
  co_yield open;
}

void RegisterPresentAllReceivePopupTemplate() {
  engine::Templates::Register(PresentAllReceivePopup::PrefabPath, [] {
    PresentAllReceivePopup* popup = nullptr;
    PresentAllReceiveScrollViewCell* cell = nullptr;
    engine::GameObject* cellObject = nullptr;
    // Build fills popup, cell and cellObject through its reference parameters; until it returns
    // they are null, so the texts can only be attached afterwards.
    engine::GameObject* root = RewardListPopup::Build<PresentAllReceivePopup, PresentAllReceiveScrollView>(
        PresentAllReceivePopup::PrefabPath, PresentAllReceiveScrollView::EstimatedCellSize, popup, cell, cellObject);
    cell->_descriptionText = PopupLayout::MakeText("Description", cellObject->transform(), {0, 30}, {480, 40});
    cell->_nameText = PopupLayout::MakeText("PresentNames", cellObject->transform(), {0, -20}, {480, 60});
    return root;
  });
}

}  // namespace Ludra
