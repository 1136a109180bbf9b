/*
 * Fills and runs the reward popup. The setters write to text parts that may be unset, while
 * SetRewardItemInSlot records the reward and creates or reuses the slot object that shows it. The
 * static Open does the whole round from localisation keys: create, fill, attach the closing
 * callback, open. The template at the end builds the parts that the setters and OnAwake rely on.
 */
#include "client/features/reward/reward_popup.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/screens/common/icons/item_icon_templates.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/game_object.h"

namespace Ludra {

// A clone starts with references copied from the template, so each one is pointed at the clone's
// own object; otherwise the setters would write to the template. The icon loader is a shared
// pointer and stays common to both.
void RewardPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_buttonText);
  map.Remap(_text);
  map.Remap(_itemRoot);
  map.Remap(_button);
}

void RewardPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<RewardPopup> self(this);
  if (_button)
    _button->AddClickListener([self] {
      if (!self) return;
      // The listener is read at the click, so it may be assigned after OnAwake. It runs before
      // Close, while the popup is still there.
      if (self->OnButtonClickedListener) self->OnButtonClickedListener();
      self->Close();
    });
}

void RewardPopup::SetTitle(const std::string& text) {
  if (_titleText) _titleText->SetText(text);
}

void RewardPopup::SetButtonText(const std::string& text) {
  if (_buttonText) _buttonText->SetText(text);
}

void RewardPopup::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

void RewardPopup::SetTextWithSendPresentBox(const std::string& text, bool isSendPresentBox) {
  SetText(isSendPresentBox ? text + "\n" + Localization::Get(SendPresentBoxTextKey) : text);
}

void RewardPopup::SetRewardItem(const RewardInfoModel& reward, bool isSendPresentBox) {
  SetRewardItemInSlot(reward, 0);
  std::string text;
  try {
    text = Localization::Format(RewardTextKey, reward.ItemName());
  } catch (const Zel::Common::FormatException& e) {
    // A text whose placeholders do not fit still names the item.
    Zel::Common::DebugLog::LogError(std::string("RewardPopup: ") + RewardTextKey + ": " + e.what());
    text = reward.ItemName();
  }
  SetTextWithSendPresentBox(text, isSendPresentBox);
}

void RewardPopup::SetRewardItemInSlot(const RewardInfoModel& reward, size_t index) {
  // Grows the list but never shrinks it: index 2 on a popup with one reward gives three entries,
  // the middle one default-constructed.
  if (rewards_.size() <= index) rewards_.resize(index + 1);
  rewards_[index] = reward;
  // The reward is already recorded here, so RewardItems answers correctly even without an item
  // root.
  if (!_itemRoot) return;
  const std::string name = "Item" + std::to_string(index);
  engine::Transform* slot = _itemRoot->Find(name);
  // The slot is found by name, so filling an index again adds no second object. Slots are 150 wide
  // and 160 apart, which puts Item2 at x = 320.
  if (!slot) {
    slot = PopupLayout::MakeRect(name, _itemRoot.get(), {160.0f * static_cast<float>(index), 0}, {150, 150})->transform();
    if (_itemIconLoader) _itemIconLoader->CreateIcon(slot, ItemIconData(reward, false), false);
  }
  engine::Transform* labelObject = slot->Find("Name");
  engine::Text* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
  // A label is made just when the slot has none with a text component, so repeated calls rewrite
  // the same one.
  if (!label) label = PopupLayout::MakeText("Name", slot, {0, -60}, {150, 30});
  label->SetText(reward.ItemName() + " x" + std::to_string(reward.Count));
}

void RewardPopup::Open(const std::string& titleKey, const std::string& buttonKey, const std::string& bodyKey,
                       const RewardInfo& reward, std::function<void()> closed) {
  auto* popup = CommonPopupUtility::CreateRewardPopup<RewardPopup>();
  if (!popup) {
    Zel::Common::DebugLog::LogError("reward: no popup " + AssetPathTable::GetRewardPopupPrefab());
    if (closed) closed();
    return;
  }
  popup->SetTitle(Localization::Get(titleKey));
  popup->SetButtonText(Localization::Get(buttonKey));
  popup->SetRewardItemInSlot(RewardInfoModel(reward), 0);
  popup->SetText(Localization::Get(bodyKey));
  // Tied to the popup's destruction and not to the click, and set before Open so that it is in
  // place for the popup's whole life.
  popup->SetDestroyedAction(std::move(closed));
  popup->Open();
}

void RegisterRewardPopupTemplate() {
  const std::string path = AssetPathTable::GetRewardPopupPrefab();
  // The builder runs after this function has returned, so it keeps its own copy of the path.
  engine::Templates::Register(path, [path] {
    using namespace PopupLayout;
    RewardPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RewardPopup>(path, 600, false, p, inner);
    p->_itemIconLoader = CreateItemIconLoaderFromTemplates(root->transform());
    p->_titleText = MakeText("Title", inner, {0, 220}, {600, 50});
    // Starts without children; SetRewardItemInSlot adds them as rewards arrive.
    p->_itemRoot = MakeRect("Items", inner, {0, 60}, {600, 160})->rectTransform();
    p->_text = MakeText("Text", inner, {0, -100}, {600, 80});
    p->_button = MakeButton("Button", inner, {0, -220}, {240, 70});
    p->_buttonText = MakeText("ButtonText", p->_button->transform(), {}, {220, 50});
    // The button reads OK unless its caller names it otherwise (the mission's receipt does not).
    p->_buttonText->SetText(Localization::Get("OK"));
    return root;
  });
}

}  // namespace Ludra
