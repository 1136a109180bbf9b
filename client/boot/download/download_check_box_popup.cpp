/*
 * Runs a download confirmation that can be answered by its button or by a countdown. Both ways end
 * in Close, which tells the close listener, but only the button calls the yes listener first. The
 * check box, the saved setting and the timer move together: initialisation ticks the box from the
 * setting, and each later change writes the setting back and starts the timer again from 0. The
 * template function at the end builds the object tree and fills the references that the methods
 * read, so it has to be registered before a popup is created from its path.
 */
#include "client/boot/download/download_check_box_popup.h"

#include "client/core/log/localization.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {
namespace {
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& value) {
  if (engine::Text* t = label.get()) t->SetText(value);
}
}  // namespace

// A cloned popup has to point at its own parts instead of the template's. A new reference field
// needs a line here too.
void DownloadCheckBoxPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(titleText);
  map.Remap(text);
  map.Remap(yesButtonText);
  map.Remap(checkBoxText);
  map.Remap(checkText);
  map.Remap(yesButton);
  map.Remap(yesButtonImage);
  map.Remap(checkToggle);
  map.Remap(gaugeView);
}

void DownloadCheckBoxPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  if (LudraButton* b = yesButton.get()) yesClickToken_ = b->AddClickListener([this] { OnYesButtonClicked(); });
  if (engine::Toggle* t = checkToggle.get()) {
    // Set without notifying, and before the listener is added, so that showing the stored value
    // does not save it again or reach the caller's listener.
    t->SetIsOnWithoutNotify(LudraLocalSaveManager::LocalData().PopupSettingSaveData.IsAutoDownload);
    t->onValueChanged.AddListener([this](bool isOn) { OnToggleValueChanged(isOn); });
  }
  // The template leaves this reference empty, so the image on the button's own object is used.
  if (!yesButtonImage && yesButton) yesButtonImage = yesButton->GetComponent<engine::Image>();
  SetGauge(0);
  timer = 0;
  SetLabel(titleText, Localization::Get("Download"));
  SetLabel(checkText, Localization::Get("DownloadCheckboxCheckText"));
}

void DownloadCheckBoxPopup::OnFinalize() {
  if (LudraButton* b = yesButton.get()) b->RemoveClickListener(yesClickToken_);
  LudraPopupBase::OnFinalize();
}

void DownloadCheckBoxPopup::Update() {
  // Time counts only in the Active state, so a slow opening does not eat into the second the
  // player has to react.
  if (!IsToggleOn() || !IsCurrentState(PopupState::Active)) return;
  // The timer serves directly as the fill amount, which works because the limit is 1 second. With
  // another limit it would have to be divided by kAutoCloseSeconds.
  SetGauge(timer);  // the value before this frame's time is added
  timer += engine::Time::deltaTime();
  if (timer >= kAutoCloseSeconds) {
    timer = kAutoCloseSeconds;
    Close();
  }
}

void DownloadCheckBoxPopup::SetTitleText(const std::string& value) { SetLabel(titleText, value); }
void DownloadCheckBoxPopup::SetText(const std::string& value) { SetLabel(text, value); }
void DownloadCheckBoxPopup::SetText(int64_t size) {
  SetLabel(text, Localization::Format("DownloadSizeCheckboxPopupText", ServerAssetUtility::GetAssetMBSize(size)));
}
void DownloadCheckBoxPopup::SetYesButtonText(const std::string& value) { SetLabel(yesButtonText, value); }
void DownloadCheckBoxPopup::SetCheckBoxText(const std::string& value) { SetLabel(checkBoxText, value); }

// Without an image the call does nothing, and the recorded name stays as it was.
void DownloadCheckBoxPopup::SetYesButtonFrameType(ButtonFrameType frameType) {
  if (!yesButtonImage) return;
  yesButtonSpriteName_ = SpriteNameUtility::GetButtonFrameSpriteName(frameType);
}

// This notifies, unlike the first setting of the box: a change made from code is saved and
// restarts the countdown just like a tap.
void DownloadCheckBoxPopup::SetToggleValue(bool isOn) {
  if (engine::Toggle* t = checkToggle.get()) t->SetIsOn(isOn);
}
bool DownloadCheckBoxPopup::IsToggleOn() const { return checkToggle && checkToggle->isOn(); }

// The listener runs while the popup has not yet begun to close, so it can still read the popup's
// state.
void DownloadCheckBoxPopup::Close() {
  if (OnCloseButtonClickedListener) OnCloseButtonClickedListener();
  LudraPopupBase::Close();
}

void DownloadCheckBoxPopup::OnYesButtonClicked() {
  if (OnYesButtonClickedListener) OnYesButtonClickedListener();
  Close();
}

// The timer goes back to 0 in both directions. Cleared after 0.6 s and ticked again, the box gives
// a full second, not the remaining 0.4 s. The listener comes last and so finds the setting saved
// and the countdown reset.
void DownloadCheckBoxPopup::OnToggleValueChanged(bool isOn) {
  LudraLocalSaveManager::LocalData().PopupSettingSaveData.SetIsAutoDownload(isOn);
  LudraLocalSaveManager::SaveLocalData();
  SetGauge(0);
  timer = 0;
  if (OnToggleValueChangedListener) OnToggleValueChangedListener(isOn);
}

void DownloadCheckBoxPopup::SetGauge(float value) {
  if (engine::Image* g = gaugeView.get()) g->SetFillAmount(value);
}

void RegisterDownloadCheckBoxPopupTemplate() {
  engine::Templates::Register(DownloadCheckBoxPopup::TemplatePath, [] {
    DownloadCheckBoxPopup* p = nullptr;
    engine::Transform* in = nullptr;
    engine::GameObject* root = PopupLayout::BuildFrame(DownloadCheckBoxPopup::TemplatePath, 640, false, p, in);
    p->titleText = PopupLayout::MakeText("TitleText", in, {0, 150}, {500, 40});
    p->text = PopupLayout::MakeText("Text", in, {0, 60}, {500, 120});
    engine::GameObject* check = PopupLayout::MakeRect("CheckToggle", in, {-120, -30}, {60, 60});
    check->AddComponent<engine::Image>();
    p->checkToggle = check->AddComponent<engine::Toggle>();
    p->checkBoxText = PopupLayout::MakeText("CheckBoxText", in, {60, -30}, {300, 60});
    p->checkText = PopupLayout::MakeText("CheckText", in, {60, -80}, {300, 40});
    engine::GameObject* gauge = PopupLayout::MakeRect("GaugeView", in, {0, -120}, {300, 12});
    auto* gaugeImage = gauge->AddComponent<engine::Image>();
    // The fill amount shows only on an image of the Filled type; horizontal filling makes it a
    // bar.
    gaugeImage->SetType(engine::Image::Type::Filled);
    gaugeImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    gaugeImage->SetRaycastTarget(false);
    p->gaugeView = gaugeImage;
    p->yesButton = PopupLayout::MakeButton("YesButton", in, {0, -180}, {240, 60});
    p->yesButtonText = PopupLayout::MakeText("Text", p->yesButton->transform(), {}, {240, 60});
    return root;
  });
}

}  // namespace Ludra
