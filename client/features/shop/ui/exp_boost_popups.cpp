#include "client/features/shop/ui/exp_boost_popups.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

void BoostText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void ExpBoostCommonConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_button);
  for (auto* t : {&_title, &_subTitle, &_sentence}) map.Remap(*t);
}

std::string ExpBoostCommonConfirmPopup::ShortTime(const Zel::Common::DateTime& time) { return time.ToString("H:mm"); }

void ExpBoostCommonConfirmPopup::Initialize(ExpBoostPopupType type) {
  const bool purchase = type == ExpBoostPopupType::Purchase;
  BoostText(_title, Localization::Get(purchase ? kPurchaseTitleKey : kConsumeTitleKey));
  BoostText(_subTitle, Localization::Get(purchase ? kPurchaseSubTitleKey : kConsumeSubTitleKey));
  if (!_button) return;
  _button->onClick.RemoveAllListeners();
  engine::Ref<ExpBoostCommonConfirmPopup> self = this;
  _button->AddClickListener([self, type] {
    if (self) self->OnButtonClicked(type);
  });
}

void ExpBoostCommonConfirmPopup::SetPurchaseSentenseText(const std::string& itemName, int32_t stones, int32_t purchasable) {
  BoostText(_sentence,
            Localization::Format(kPurchaseTextKey, itemName, Zel::Common::StringUtility::Get3digitSeparatorString(stones),
                                 Zel::Common::StringUtility::Get3digitSeparatorString(purchasable)));
}

void ExpBoostCommonConfirmPopup::SetConsumeSentenseText(const std::string& itemName, const Zel::Common::DateTime& end) {
  BoostText(_sentence, Localization::Format(kConsumeTextKey, itemName, ShortTime(end)));
}

void ExpBoostCommonConfirmPopup::OnButtonClicked(ExpBoostPopupType type) {
  if (_button) _button->SetOnClickedSystemSe(SeDefine::System::SummonsButton);
  // The request outlives the popup: it runs on the popup manager's behaviour, not on this popup.
  std::function<void()> finished = FinshedAction;
  engine::Steps request =
      type == ExpBoostPopupType::Purchase
          ? ShopApiClient::RequestShopBuyExpBoostItemEnumerator(
                ShopPackageId,
                [finished](bool, int32_t, const std::optional<ResponseShopBuyPlayerExpBoost>&) {
                  Zel::Common::SafeCall(finished);
                })
          : ShopApiClient::RequestUseExpBoostEnumerator(
                ShopPackageId, [finished](const ResponseShopUsePlayerExpBoost&) { Zel::Common::SafeCall(finished); });
  if (auto* runner = LudraPopupManager::Instance()) runner->StartCoroutine(std::move(request));
  Close();
}

void RegisterExpBoostPopupTemplates() {
  using namespace PopupLayout;
  engine::Templates::Register(ExpBoostCommonConfirmPopup::PrefabPath, [] {
    ExpBoostCommonConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<ExpBoostCommonConfirmPopup>(ExpBoostCommonConfirmPopup::PrefabPath, 600, true, p, inner);
    p->_title = MakeText("Title", inner, {0, 160}, {500, 50});
    p->_subTitle = MakeText("SubTitle", inner, {0, 100}, {500, 40});
    p->_sentence = MakeText("Sentence", inner, {0, 10}, {500, 120});
    engine::GameObject* b = MakeRect("Button", inner, {0, -130}, {237.4f, 60});
    b->AddComponent<engine::Image>();
    p->_button = b->AddComponent<LudraColorTintButton>();
    return root;
  });
}

}  // namespace Ludra
