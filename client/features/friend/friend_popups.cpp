/*
 * Runs two popups: one shows a found player and sends a friend request, the other lists players
 * whose trust has reached its maximum. RegisterFriendPopupTemplates supplies their layouts,
 * RemapReferences points a copy at its own widgets, and OnInitializeBegin connects the buttons.
 * The opener then fills in the texts and opens the popup. In the first popup an OK tap starts
 * ApplyEnumerator, which sends the request for the code kept by SetPlayerInfo, tells the listeners
 * and closes; `_applying` is shared by the two to hold back further taps.
 */
#include "client/features/friend/friend_popups.h"

#include <memory>
#include <optional>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// Supporter record statuses that still allow a request: none, or a pending one of the other side.
constexpr int32_t kSearchStatusNone = 0, kSearchStatusPending = 3;

}  // namespace

// Every widget reference of the class has to be listed here; one left out would go on pointing at
// the template's object instead of the copy's.
void FriendSearchResultsPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* b : {&_okButton, &_cancelButton}) map.Remap(*b);
  for (auto* t : {&_nameText, &_levelText, &_lastLoginText, &_commentText, &_titleText}) map.Remap(*t);
  map.Remap(_achievementIcon);
  map.Remap(_characterIconRoot);
  map.Remap(_characterIcon);
}

void FriendSearchResultsPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // The handlers hold a Ref instead of `this` and test it on each tap, so a tap that arrives after
  // the popup is destroyed does nothing.
  engine::Ref<FriendSearchResultsPopup> self = this;
  if (LudraButton* b = _okButton.get())
    b->AddClickListener([self] {
      FriendSearchResultsPopup* p = self.get();
      // A second tap while a request is still waiting is dropped, which keeps it to one request at
      // a time.
      if (!p || p->_applying) return;
      if (p->OnOkButtonClickedListener) p->OnOkButtonClickedListener();
      p->StartCoroutine(p->ApplyEnumerator());
    });
  if (LudraButton* b = _cancelButton.get())
    b->AddClickListener([self] {
      FriendSearchResultsPopup* p = self.get();
      if (!p) return;
      if (p->OnCancelButtonClickedListener) p->OnCancelButtonClickedListener();
      p->Close();
    });
}

// The request uses the code passed as `playerCode`, not the one in `info`, which is not read here.
// Widgets that are missing are skipped.
void FriendSearchResultsPopup::SetPlayerInfo(const SupporterInfo& info, const std::string& playerCode) {
  _playerCode = playerCode;
  LeaderUnitId = info.LeaderUnitId;
  LeaderUnitLevel = info.LeaderUnitLevel;
  // The icon is made on the first call only; later calls reuse it and just change the unit shown.
  if (!_characterIcon && _characterIconRoot) _characterIcon = MakeFriendCharacterIcon(_characterIconRoot.get());
  if (CharacterIcon* icon = _characterIcon.get()) {
    icon->SetIconButtonInteractable(false);
    ShowFriendLeaderUnit(icon, LeaderUnitId, LeaderUnitLevel);
  }
  if (engine::Text* t = _nameText.get()) t->SetText(info.PlayerName.value_or(""));
  if (engine::Text* t = _levelText.get()) t->SetText(Localization::Format("Level_s", info.Level));
  if (engine::Text* t = _lastLoginText.get())
    t->SetText(ServerTimeUtility::GetLastLoginTimeText(info.LastLoginUnixTime, "LastLoginTimeCoron"));
  if (engine::Text* t = _commentText.get()) t->SetText(info.Comment.value_or(""));
  ShowFriendAchievementIcon(_achievementIcon.get(), info.AchievementId, AchievementIconPath);
  // OK takes taps for status 0 or 3 only: a record with status 1, already a friend, can be viewed
  // but not applied to.
  if (LudraButton* b = _okButton.get())
    b->SetInteractable(info.Status == kSearchStatusNone || info.Status == kSearchStatusPending);
}

void FriendSearchResultsPopup::SetTitleText(const std::string& text) {
  if (engine::Text* t = _titleText.get()) t->SetText(text);
}

// Hides the whole text object. SetPlayerInfo changes only the text, so the two may be called in
// either order.
void FriendSearchResultsPopup::SetLastLoginTimeTextActive(bool active) {
  if (engine::Text* t = _lastLoginText.get()) t->gameObject()->SetActive(active);
}

engine::Steps FriendSearchResultsPopup::ApplyEnumerator() {
  _applying = true;
  // Shared with the callback, so the callback still has somewhere to write if this coroutine is
  // gone first. It stays empty unless a response is delivered.
  auto answer = std::make_shared<std::optional<ResponseSupporterpetitionApply>>();
  engine::Steps request = SupporterApiClient::RequestSupporterApplyEnumerator(
      _playerCode, [answer](const std::optional<ResponseSupporterpetitionApply>& r) { *answer = r; }, nullptr);
  // The steps below run once the request has finished.
  co_yield request;
  // Tests the optional inside the shared pointer, not the pointer, which is always set; `**answer`
  // is then the response itself.
  if (*answer) {
    if (OnSupporterApplySuccessListener) OnSupporterApplySuccessListener(**answer);
    IApiUi& ui = ApiServices::Ui();
    PopupContent popup;
    popup.kind = PopupKind::System;
    popup.title = ui.Localize("FriendRequestApplyTitle");
    popup.text = ui.Localize("FriendRequestApplyMessage");
    popup.closeButton = true;
    ui.OpenPopup(std::move(popup));
  }
  // Runs whether or not a response came, unlike the success listener above.
  if (OnSupporterApiConnectListener) OnSupporterApiConnectListener();
  _applying = false;
  // Closing comes last because an opener may read the outcome when the popup is destroyed: the one
  // in friend_install.cpp reports the flag its success listener set. The popup closes after a
  // failed request too.
  Close();
}

void FriendTrustMaxPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_okButton);
  map.Remap(_nameText);
  map.Remap(_countText);
}

void FriendTrustMaxPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  engine::Ref<FriendTrustMaxPopup> self = this;
  if (LudraButton* b = _okButton.get())
    b->AddClickListener([self] {
      FriendTrustMaxPopup* p = self.get();
      if (!p) return;
      if (p->OnOkButtonClickedListener) p->OnOkButtonClickedListener();
      p->Close();
    });
}

void FriendTrustMaxPopup::SetTrusMaxNameText(const std::string& text) {
  if (engine::Text* t = _nameText.get()) t->SetText(text);
}

// Puts one name on each line with no trailing break: {"A", "B"} becomes "A\nB", and an empty list
// clears the text.
void FriendTrustMaxPopup::SetTrusMaxNameText(const std::vector<std::string>& names) {
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : "\n") + names[i];
  SetTrusMaxNameText(text);
}

void FriendTrustMaxPopup::SetTrusMaxCountText(int32_t count) {
  if (engine::Text* t = _countText.get()) t->SetText(Localization::Format("FriendTrustMaxPopupBottomText", count));
}

// Has to run before either popup is created from its PrefabPath. The character icon's template is
// registered along with them because SetPlayerInfo makes such an icon.
void RegisterFriendPopupTemplates() {
  RegisterFriendCharacterIconTemplate();
  engine::Templates::Register(FriendSearchResultsPopup::PrefabPath, [] {
    using namespace PopupLayout;
    FriendSearchResultsPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<FriendSearchResultsPopup>(FriendSearchResultsPopup::PrefabPath, 640, false, popup, inner);
    popup->_titleText = MakeText("TitleText", inner, {0, 200}, {500, 40});
    // Left empty in the template; SetPlayerInfo puts the character icon under it.
    engine::GameObject* iconRoot = MakeRect("CharacterIconRoot", inner, {-200, 90}, {150, 150});
    popup->_characterIconRoot = iconRoot->transform();
    popup->_achievementIcon = MakeRect("AchievementIcon", inner, {0, 160}, {200, 36})->AddComponent<LudraImageCustom>();
    popup->_nameText = MakeText("NameText", inner, {60, 120}, {360, 40});
    popup->_levelText = MakeText("LevelText", inner, {60, 80}, {360, 30});
    popup->_lastLoginText = MakeText("LastLoginText", inner, {60, 40}, {360, 30});
    popup->_commentText = MakeText("CommentText", inner, {0, -30}, {500, 80});
    // OK and Cancel sit at x 120 and -120 and are 200 wide, which leaves a gap of 40 between them;
    // a wider button needs new positions.
    popup->_okButton = MakeButton("OkButton", inner, {120, -200}, {200, 60});
    MakeText("Text", popup->_okButton->transform(), {}, {200, 60})->SetText(Localization::Get("FriendRequest"));
    popup->_cancelButton = MakeButton("CancelButton", inner, {-120, -200}, {200, 60});
    MakeText("Text", popup->_cancelButton->transform(), {}, {200, 60})->SetText(Localization::Get("CancelText"));
    return root;
  });
  engine::Templates::Register(FriendTrustMaxPopup::PrefabPath, [] {
    using namespace PopupLayout;
    FriendTrustMaxPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<FriendTrustMaxPopup>(FriendTrustMaxPopup::PrefabPath, 640, false, popup, inner);
    // The tall box leaves room for several names, as SetTrusMaxNameText gives each its own line.
    popup->_nameText = MakeText("NameText", inner, {0, 60}, {500, 240});
    popup->_countText = MakeText("CountText", inner, {0, -120}, {500, 40});
    popup->_okButton = MakeButton("OkButton", inner, {0, -200}, {200, 60});
    MakeText("Text", popup->_okButton->transform(), {}, {200, 60})->SetText(Localization::Get("ConfirmText"));
    return root;
  });
}

}  // namespace Ludra
