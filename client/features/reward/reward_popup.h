#pragma once
// The reward announcement popup: a title, a body text, the announced rewards in their slots and
// one button that closes it. It keeps what it was handed (`RewardItems`), so the announcement is
// readable before the item icons are drawn.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/item_models.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class RewardPopup : public LudraPopupBase {
 public:
  RewardPopup() = default;
  RewardPopup(const RewardPopup& o)
      : LudraPopupBase(o), _titleText(o._titleText), _buttonText(o._buttonText), _text(o._text), _itemRoot(o._itemRoot),
        _button(o._button), _itemIconLoader(o._itemIconLoader) {}
  void RemapReferences(const engine::CloneMap& map) override;
  using LudraPopupBase::Open;

  void SetTitle(const std::string& text);
  void SetButtonText(const std::string& text);
  static constexpr const char* RewardTextKey = "RewardPopupText";
  static constexpr const char* SendPresentBoxTextKey = "RewardPopupSendPresentBoxText";
  // The one obtained item: its icon in the first slot, and the text "RewardPopupText" with the
  // item's name, followed with `isSendPresentBox` by a new line and the present-box note.
  void SetRewardItem(const RewardInfoModel& reward, bool isSendPresentBox);
  // The reward of slot `index` (slots between are kept empty) with its icon and name, the text as
  // it was: for callers that word the popup themselves.
  void SetRewardItemInSlot(const RewardInfoModel& reward, size_t index);
  void SetText(const std::string& text);
  // The text, and with `isSendPresentBox` a new line and the note that it went to the present box.
  void SetTextWithSendPresentBox(const std::string& text, bool isSendPresentBox);
  const std::vector<RewardInfoModel>& RewardItems() const { return rewards_; }
  std::function<void()> OnButtonClickedListener;

  // Opens the popup with localisation keys and one reward; `closed` once it has gone (at once
  // when none could be made).
  static void Open(const std::string& titleKey, const std::string& buttonKey, const std::string& bodyKey,
                   const RewardInfo& reward, std::function<void()> closed);

  engine::Ref<engine::Text> _titleText, _buttonText, _text;
  engine::Ref<engine::RectTransform> _itemRoot;  // one "Item<index>" per slot
  engine::Ref<LudraButton> _button;
  // Makes the slots' item icons (a type without an icon template shows the name alone).
  std::shared_ptr<const ItemIconLoaderScriptableObject> _itemIconLoader;

 protected:
  void OnAwake() override;

 private:
  std::vector<RewardInfoModel> rewards_;
};

void RegisterRewardPopupTemplate();

}  // namespace Ludra
