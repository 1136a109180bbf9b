#include "client/boot/title/platform_link_popups.h"

#include <memory>
#include <optional>

#include "client/boot/title/data_transfer_popups.h"
#include "client/boot/title/platform_game_services.h"
#include "client/core/log/localization.h"
#include "client/protocol/clients/data_transfer_api.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using title_layout::MakeLabelButton;
using title_layout::MakeRect;
using title_layout::MakeText;
using title_layout::SetLabel;

// A result popup: one OK button labelled "ConfirmText" that runs `onOk` and closes; it releases
// `releaseStack` popups beneath it when it has closed.
void OpenLinkResult(const char* titleKey, const char* textKey, int32_t releaseStack, std::function<void()> onOk = nullptr) {
  const std::string title = Localization::Get(titleKey), text = Localization::Get(textKey);
  const std::string ok = Localization::Get("ConfirmText");
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([title, text, ok, onOk](Popups::LudraSimplePopup* p) {
    p->SetTitleText(title);
    p->SetText(text);
    p->SetOkButton(onOk, ok);
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
  });
  if (!popup) return;
  if (releaseStack > 0) popup->SetClosedRealseStack(releaseStack);
  popup->Open();
}

void ShowGooglePlayIcon(engine::Ref<engine::GameObject>& gameCenter, engine::Ref<engine::GameObject>& googlePlay) {
  if (engine::GameObject* g = gameCenter.get()) g->SetActive(false);
  if (engine::GameObject* g = googlePlay.get()) g->SetActive(true);
}

template <class T>
void OnClick(engine::Ref<LudraButton>& button, T* popup, void (*action)(T*)) {
  engine::Ref<T> self = popup;
  if (LudraButton* b = button.get())
    b->AddClickListener([self, action] {
      if (T* p = self.get()) action(p);
    });
}

// The link check of the signed-in platform user; nullopt when no answer came (the transport
// handled the failure).
engine::Steps LinkCheck(std::shared_ptr<std::optional<ResponseInheritLinkCheck>> out) {
  engine::Steps request = DataTransferApi::RequestInheritLinkCheckEnumerator(
      TitleAccountAccess::CurrentPlayerCode(), PlatformGametServicesManager::GetUserId(),
      PlatformGametServicesManager::GetIdToken(), [out](const ResponseInheritLinkCheck& r) { *out = r; });
  co_yield request;
}

struct LinkedPlayer {
  std::string code, name, level;
};
LinkedPlayer LinkedOf(const ResponseInheritLinkCheck& r) {
  LinkedPlayer p;
  if (r.LinkPlayerInfo) {
    p.code = r.LinkPlayerInfo->PlayerCode.value_or("");
    p.name = r.LinkPlayerInfo->PlayerName.value_or("");
    p.level = std::to_string(r.LinkPlayerInfo->Level);
  }
  return p;
}

}  // namespace

void PlatformGameServicesAuthState::OpenAuthErrorPopup(std::function<void()> closeAction) {
  const std::string title = Localization::Get("PlatformGametServicesErrorTitleText");
  const std::string text = Localization::Get("PlatformGametServicesErrorTextForGooglePlay");
  const std::string ok = Localization::Get("ConfirmText");
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([title, text, ok](Popups::LudraSimplePopup* p) {
    p->SetTitleText(title);
    p->SetText(text);
    p->SetOkButton(nullptr, ok);
  });
  if (!popup) return;
  if (closeAction) popup->SetDestroyedAction(std::move(closeAction));
  popup->Open();
}

engine::Steps DataTransferTopPopup::StartPlatformGameServicesAuth() {
  auto result = std::make_shared<std::optional<bool>>();
  PlatformGametServicesManager::Auth([result](bool ok) { *result = ok; });
  auto modal = [](bool on) {
    if (LudraModalManager* m = LudraModalManager::Instance()) m->SetActiveModal(ExtensionModalType::GameServiceAuth, on);
  };
  modal(true);
  while (!result->has_value()) co_yield nullptr;
  modal(false);
  if (!**result) {
    PlatformGameServicesAuthState::OpenAuthErrorPopup(nullptr);
    co_return;
  }
  co_yield nullptr;
  if (IsTitleScreen) {
    // From the title the device holds no data worth linking: only the restore is offered, and
    // its check waits for the player's tap.
    auto* p = LudraPopupManager::CreateOncePopup<DataTransferPlatformNoLinkPopup>(
        DataTransferPlatformNoLinkPopup::TemplatePath, [](DataTransferPlatformNoLinkPopup* q) { q->SetPlatformInfoRestore(); });
    if (p) p->Open();
    co_return;
  }
  auto check = std::make_shared<std::optional<ResponseInheritLinkCheck>>();
  engine::Steps request = LinkCheck(check);
  co_yield request;
  if (!check->has_value()) co_return;
  const LinkedPlayer linked = LinkedOf(**check);
  const int32_t same = (*check)->SameFlg;
  if (same == 0) {
    auto* p = LudraPopupManager::CreateOncePopup<DataTransferPlatformNoLinkPopup>(DataTransferPlatformNoLinkPopup::TemplatePath,
                                                                                  [linked](DataTransferPlatformNoLinkPopup* q) {
                                                                                    q->IsOtherLinked = !linked.code.empty();
                                                                                    if (q->IsOtherLinked) {
                                                                                      q->OtherPlayerCode = linked.code;
                                                                                      q->OtherPlayerName = linked.name;
                                                                                      q->OtherPlayerRank = linked.level;
                                                                                    }
                                                                                  });
    if (p) p->Open();
  } else if (same == 1) {
    auto* p =
        LudraPopupManager::CreateOncePopup<DataTransferPlatformLinkingPopup>(DataTransferPlatformLinkingPopup::TemplatePath);
    if (p) p->Open();
  }
}

// ---- no-link popup

void DataTransferPlatformNoLinkPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_textTop, &_textBottom, &_buttonText}) map.Remap(*t);
  map.Remap(_gameCenterIcon);
  map.Remap(_googlePlayIcon);
  map.Remap(_linkButtom);
}

void DataTransferPlatformNoLinkPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  SetPlatformInfo();
  OnClick<DataTransferPlatformNoLinkPopup>(_linkButtom, this,
                                           [](DataTransferPlatformNoLinkPopup* p) { p->StartCoroutine(p->StartTask()); });
}

void DataTransferPlatformNoLinkPopup::SetPlatformInfo() {
  SetLabel(_titleText, Localization::Get("DataTransferPlatformNoLinkPopupTitleForGooglePlay"));
  SetLabel(_textTop, Localization::Get("DataTransferPlatformNoLinkPopupTextTopForGooglePlay"));
  SetLabel(_textBottom, Localization::Get("DataTransferPlatformNoLinkPopupTextBottomForGooglePlay"));
  SetLabel(_buttonText, Localization::Get("DataTransferPlatformNoLinkPopupButtonTextForAndroid"));
  ShowGooglePlayIcon(_gameCenterIcon, _googlePlayIcon);
}

void DataTransferPlatformNoLinkPopup::SetPlatformInfoRestore() {
  _isRestore = true;
  SetLabel(_titleText, Localization::Get("DataTransferPlatformNoLinkPopupTitleForGooglePlay"));
  SetLabel(_buttonText, Localization::Get("DataTransferPlatformNoLinkRestorePopupButtonTextForAndroid"));
  ShowGooglePlayIcon(_gameCenterIcon, _googlePlayIcon);
  SetLabel(_textTop, Localization::Get("DataTransferPlatformNoLinkRestorePopupTextTop"));
  SetLabel(_textBottom, Localization::Get("DataTransferPlatformNoLinkRestorePopupTextBottom"));
}

engine::Steps DataTransferPlatformNoLinkPopup::StartTask() {
  // A second tap while the request runs sends nothing more.
  if (_isRequesting) co_return;
  _isRequesting = true;
  engine::Steps call = CallApi();
  co_yield call;
  _isRequesting = false;
}

engine::Steps DataTransferPlatformNoLinkPopup::CallApi() {
  if (_isRestore) {
    auto check = std::make_shared<std::optional<ResponseInheritLinkCheck>>();
    engine::Steps request = LinkCheck(check);
    co_yield request;
    if (!check->has_value()) co_return;
    const LinkedPlayer linked = LinkedOf(**check);
    if (linked.code.empty()) {
      OpenLinkResult("DataTransferSearchFailedRestorePopupTitle", "DataTransferSearchFailedRestorePopupText", 0);
      co_return;
    }
    auto* confirm = LudraPopupManager::CreateOncePopup<DataTransferPlatformLinkConfirmPopup>(
        DataTransferPlatformLinkConfirmPopup::TemplatePath, [linked](DataTransferPlatformLinkConfirmPopup* q) {
          q->SetPlatformInfoRestore();
          q->SetUserInfo(linked.code, linked.name, linked.level);
        });
    if (confirm) confirm->Open();
    co_return;
  }
  if (IsOtherLinked) {
    const LinkedPlayer other{OtherPlayerCode, OtherPlayerName, OtherPlayerRank};
    auto* confirm = LudraPopupManager::CreateOncePopup<DataTransferPlatformLinkConfirmPopup>(
        DataTransferPlatformLinkConfirmPopup::TemplatePath,
        [other](DataTransferPlatformLinkConfirmPopup* q) { q->SetUserInfo(other.code, other.name, other.level); });
    if (confirm) confirm->Open();
    co_return;
  }
  auto success = std::make_shared<bool>(true);
  engine::Steps request = DataTransferApi::RequestInheritLinkConnectEnumerator(PlatformGametServicesManager::GetUserId(),
                                                                               [success](bool ok) { *success = ok; });
  co_yield request;
  if (*success)
    OpenLinkResult("DataTransferPlatformLinkSuccessTitle", "DataTransferPlatformLinkSuccessTextForGooglePlay", 1);
  else
    OpenLinkResult("DataTransferPlatformLinkFaildTitle", "DataTransferPlatformLinkFailedTextForGooglePlay", 0);
}

// ---- link confirm popup

void DataTransferPlatformLinkConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_textTop, &_textBottom, &_linkButtomText, &_userIdText, &_nameText, &_rankText}) map.Remap(*t);
  map.Remap(_linkButtom);
}

void DataTransferPlatformLinkConfirmPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  SetPlatformInfo();
  OnClick<DataTransferPlatformLinkConfirmPopup>(_linkButtom, this,
                                                [](DataTransferPlatformLinkConfirmPopup* p) { p->OnLinkButtomClicked(); });
}

void DataTransferPlatformLinkConfirmPopup::SetPlatformInfo() {
  SetLabel(_textTop, Localization::Get("DataTransferPlatformPlatformLinkConfirmTextTopForGooglePlay"));
  SetLabel(_titleText, Localization::Get("DataTransferPlatformPlatformLinkConfirmTitle"));
  SetLabel(_textBottom, Localization::Get("DataTransferPlatformPlatformLinkConfirmTextBottom"));
  SetLabel(_linkButtomText, Localization::Get("DataTransferPlatformPlatformLinkConfirmButtonText"));
}

void DataTransferPlatformLinkConfirmPopup::SetPlatformInfoRestore() {
  _isRestore = true;
  SetLabel(_titleText, Localization::Get("DataTransferPlatformRestoreConfirmTitle"));
  SetLabel(_textTop, Localization::Get("DataTransferPlatformRestoreConfirmTextTop"));
  SetLabel(_textBottom, Localization::Get("DataTransferPlatformRestoreConfirmTextBottom"));
  SetLabel(_linkButtomText, Localization::Get("DataTransferPlatformRestoreConfirmButtonText"));
}

void DataTransferPlatformLinkConfirmPopup::SetUserInfo(const std::string& playerCode, const std::string& name,
                                                       const std::string& rank) {
  SetLabel(_userIdText, playerCode);
  SetLabel(_nameText, name);
  SetLabel(_rankText, rank);
}

void DataTransferPlatformLinkConfirmPopup::OnLinkButtomClicked() {
  const bool restore = _isRestore;
  const std::string title =
      Localization::Get(restore ? "DataTransferPlatformRestoreConfirmTitle" : "DataTransferPlatformPlatformLinkConfirmTitle");
  const std::string text = Localization::Get(restore ? "DataTransferPlatformRestoreDeleteDataConfirm"
                                                     : "DataTransferPlatformPlatformLinkDeleteDataConfirm");
  const std::string ok = Localization::Get("ConfirmText");
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([restore, title, text, ok](Popups::LudraSimplePopup* p) {
    // The question stays beneath its result, which releases it.
    p->SetIsCloseWhenButtonClicked(false);
    if (restore) p->SetTextRectSizeOption(650, 340);
    p->SetTitleText(title);
    p->SetText(text);
    engine::Ref<Popups::LudraSimplePopup> self = p;
    // The question stays open, so a second tap while the request runs sends nothing more.
    auto sending = std::make_shared<bool>(false);
    p->SetOkButton(
        [self, restore, sending] {
          Popups::LudraSimplePopup* q = self.get();
          if (!q || *sending) return;
          *sending = true;
          engine::Steps run = restore ? RequestInheritLinkRestoreEnumerator() : RequestInheritLinkUpgradeEnumerator();
          q->StartCoroutine([](engine::Steps inner, std::shared_ptr<bool> flag) -> engine::Steps {
            co_yield inner;
            *flag = false;
          }(std::move(run), sending));
        },
        ok);
  });
  if (popup) popup->Open();
}

engine::Steps DataTransferPlatformLinkConfirmPopup::RequestInheritLinkRestoreEnumerator() {
  auto success = std::make_shared<bool>(false);
  engine::Steps request = DataTransferApi::RequestInheritLinkAndroidrestoreEnumerator(
      PlatformGametServicesManager::GetUserId(), PlatformGametServicesManager::GetIdToken(),
      [success](const ResponseInheritLinkAndroidrestore& r) {
        const std::string clientId = r.ClientId.value_or(""), code = r.PlayerCode.value_or("");
        // An answer without the account brings nothing to store.
        if (clientId.empty() || code.empty()) return;
        TitleAccountAccess::StoreRestoredAccount(clientId, code);
        *success = true;
      });
  co_yield request;
  co_yield nullptr;
  if (*success) {
    OpenLinkResult("DataTransferRestoreSuccessTitle", "DataTransferRestoreSuccess", RestoreReleaseStack, [] {
      if (auto& move = DataTransferServices::Get().moveToTitle) move();
    });
  } else {
    OpenLinkResult("DataTransferRestoreFaildTitle", "DataTransferRestoreFailed", 0);
  }
}

engine::Steps DataTransferPlatformLinkConfirmPopup::RequestInheritLinkUpgradeEnumerator() {
  auto success = std::make_shared<bool>(true);
  engine::Steps request = DataTransferApi::RequestInheritLinkAndroidupgradeEnumerator(PlatformGametServicesManager::GetUserId(),
                                                                                      [success](bool ok) { *success = ok; });
  co_yield request;
  if (*success)
    OpenLinkResult("DataTransferPlatformLinkSuccessTitle", "DataTransferPlatformLinkSuccessTextForGooglePlayMoveTitle",
                   UpgradeReleaseStack);
  else
    OpenLinkResult("DataTransferPlatformLinkFaildTitle", "DataTransferPlatformLinkFailedTextForGooglePlay", 0);
}

// ---- linking and reset popups

void DataTransferPlatformLinkingPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_text, &_buttonText}) map.Remap(*t);
  map.Remap(_gameCenterIcon);
  map.Remap(_googlePlayIcon);
  map.Remap(_linkButtom);
}

void DataTransferPlatformLinkingPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  SetLabel(_titleText, Localization::Get("DataTransferPlatformNoLinkPopupTitleForGooglePlay"));
  SetLabel(_text, Localization::Get("DataTransferPlatformPlatformLinkReleaseConfirmForGooglePlay"));
  SetLabel(_buttonText, Localization::Get("DataTransferPlatformPlatformLinkReleaseButtonTextForGooglePlay"));
  ShowGooglePlayIcon(_gameCenterIcon, _googlePlayIcon);
  if (LudraButton* b = _linkButtom.get())
    b->AddClickListener([] {
      auto* p = LudraPopupManager::CreateOncePopup<DataTransferLinkResetPopup>(DataTransferLinkResetPopup::TemplatePath);
      if (p) p->Open();
    });
}

void DataTransferLinkResetPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_text, &_okButtonText}) map.Remap(*t);
  map.Remap(_okButton);
}

void DataTransferLinkResetPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  SetLabel(_text, Localization::Get("DataTransferPlatformPlatformLinkReleaseConfirmCheckForGooglePlay"));
  SetLabel(_titleText, Localization::Get("DataTransferPlatformPlatformLinkReleaseConfirmTitle"));
  SetLabel(_okButtonText, Localization::Get("ConfirmText"));
  OnClick<DataTransferLinkResetPopup>(
      _okButton, this, [](DataTransferLinkResetPopup* p) { p->StartCoroutine(p->RequestInheritLinkDisconnectEnumerator()); });
}

engine::Steps DataTransferLinkResetPopup::RequestInheritLinkDisconnectEnumerator() {
  // Released once: a second result popup would release the top popup as well.
  if (_isRequesting) co_return;
  _isRequesting = true;
  auto answered = std::make_shared<bool>(false);
  engine::Steps request = DataTransferApi::RequestInheritLinkDisconnectEnumerator(
      PlatformGametServicesManager::GetUserId(), [answered](const ResponseInheritLinkDisconnect&) { *answered = true; });
  co_yield request;
  _isRequesting = false;
  if (!*answered) co_return;  // the transport handled the failure
  OpenLinkResult("DataTransferPlatformPlatformLinkReleaseCompleteTitle",
                 "DataTransferPlatformPlatformLinkReleaseCompleteForGooglePlay", ReleaseStack);
}

// ---- layouts

void RegisterPlatformLinkPopupTemplates() {
  engine::Templates::Register(DataTransferPlatformNoLinkPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p = title_layout::MakePopupRoot<DataTransferPlatformNoLinkPopup>(DataTransferPlatformNoLinkPopup::TemplatePath,
                                                                           {700, 600}, root, in);
    p->_titleText = MakeText("TitleText", in, {0, 250}, {600, 50});
    p->_textTop = MakeText("TextTop", in, {0, 150}, {600, 100});
    p->_gameCenterIcon = MakeRect("GameCenterIcon", in, {-200, 40}, {60, 60});
    p->_googlePlayIcon = MakeRect("GooglePlayIcon", in, {-200, 40}, {60, 60});
    p->_textBottom = MakeText("TextBottom", in, {0, -60}, {600, 100});
    p->_linkButtom = MakeLabelButton("LinkButton", in, {0, -200}, p->_buttonText);
    return root;
  });
  engine::Templates::Register(DataTransferPlatformLinkConfirmPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p = title_layout::MakePopupRoot<DataTransferPlatformLinkConfirmPopup>(
        DataTransferPlatformLinkConfirmPopup::TemplatePath, {700, 600}, root, in);
    p->_titleText = MakeText("TitleText", in, {0, 250}, {600, 50});
    p->_textTop = MakeText("TextTop", in, {0, 170}, {600, 80});
    p->_userIdText = MakeText("UserIdText", in, {0, 90}, {600, 40});
    p->_nameText = MakeText("NameText", in, {0, 40}, {600, 40});
    p->_rankText = MakeText("RankText", in, {0, -10}, {600, 40});
    p->_textBottom = MakeText("TextBottom", in, {0, -90}, {600, 80});
    p->_linkButtom = MakeLabelButton("LinkButton", in, {0, -200}, p->_linkButtomText);
    return root;
  });
  engine::Templates::Register(DataTransferPlatformLinkingPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p = title_layout::MakePopupRoot<DataTransferPlatformLinkingPopup>(DataTransferPlatformLinkingPopup::TemplatePath,
                                                                            {700, 500}, root, in);
    p->_titleText = MakeText("TitleText", in, {0, 200}, {600, 50});
    p->_gameCenterIcon = MakeRect("GameCenterIcon", in, {-200, 100}, {60, 60});
    p->_googlePlayIcon = MakeRect("GooglePlayIcon", in, {-200, 100}, {60, 60});
    p->_text = MakeText("Text", in, {0, 20}, {600, 120});
    p->_linkButtom = MakeLabelButton("ReleaseButton", in, {0, -160}, p->_buttonText);
    return root;
  });
  engine::Templates::Register(DataTransferLinkResetPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p =
        title_layout::MakePopupRoot<DataTransferLinkResetPopup>(DataTransferLinkResetPopup::TemplatePath, {700, 450}, root, in);
    p->_titleText = MakeText("TitleText", in, {0, 170}, {600, 50});
    p->_text = MakeText("Text", in, {0, 30}, {600, 160});
    p->_okButton = MakeLabelButton("OkButton", in, {0, -150}, p->_okButtonText);
    return root;
  });
}

}  // namespace Ludra
