/*
 * Builds and runs three popups for multiplayer rooms: one takes a room password to search with,
 * one picks a room's comments, and one asks the server for a password and shows it. The comment
 * popup fills itself from a list of localization keys, turns the selected buttons back into
 * comment numbers, and passes them with a password to the listener its opener supplied. Its
 * private button closes it first and then opens the password popup, which carries the chosen
 * comments and the listener along. Popups are created from templates registered at the end under
 * their prefab paths, so registration has to come before the first opening. Labels and click
 * handlers are set after creation, in OnAwake or Initialize.
 */
#include "client/features/coop/multi_room_setting.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/battle/multi/multi_define.h"
#include "client/platform/social_app_launcher.h"
#include "client/protocol/clients/multi_api.h"
#include "client/screens/common/sort/bonus_event_hold.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/layout_group.h"

namespace Ludra {

namespace {
// A label that is not set is skipped, so callers need no check of their own.
void RoomSettingShow(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
}  // namespace

// ---- the search ----

std::string MultiSearchRoomPopup::SearchPassword(const std::string& input) {
  // Empty input means a search without a password and must return before std::stoi, which throws
  // on an empty string.
  if (input.empty()) return MultiApi::kNoPassword;
  // The field admits four digits at most, so the number always fits.
  char buffer[16];
  // Pads with leading zeros to four digits, so typing 7 searches for "0007" and 42 for "0042".
  std::snprintf(buffer, sizeof buffer, "%04d", std::stoi(input));
  return buffer;
}

// Points the fields at the clone's own objects after a template is copied. A new reference field
// needs a line here as well, or the copy would keep referring to the template's object.
void MultiSearchRoomPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_descriptionText);
  map.Remap(_okButtonText);
  map.Remap(_okButton);
  map.Remap(_inputField);
}

void MultiSearchRoomPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  RoomSettingShow(_titleText, Localization::Get("MultiSearchRoomPopupTitle"));
  RoomSettingShow(_descriptionText, Localization::Get("MultiSearchRoomPopupDescription"));
  RoomSettingShow(_okButtonText, Localization::Get("ConfirmText"));
  if (_okButton) {
    _okButton->AddClickListener([this] { OnOkButtonClicked(); });
    // OK stays disabled until OnInputEnd has seen some text.
    _okButton->SetInteractable(false);
  }
  if (_inputField) _inputField->onEndEdit.AddListener([this](const std::string& text) { OnInputEnd(text); });
}

// Runs when editing ends: OK follows whether the text is empty, and text over the field's limit is
// cut back. With a limit of 4, "12345" becomes "1234". A limit of 0 or less means no trimming.
void MultiSearchRoomPopup::OnInputEnd(const std::string& text) {
  if (_okButton) _okButton->SetInteractable(!text.empty());
  if (_inputField && _inputField->characterLimit() > 0 && static_cast<int>(text.size()) > _inputField->characterLimit())
    _inputField->SetTextWithoutNotify(text.substr(0, static_cast<size_t>(_inputField->characterLimit())));
}

void MultiSearchRoomPopup::OnOkButtonClicked() {
  // A missing field counts as empty input, which gives the no-password value.
  std::string result = SearchPassword(_inputField ? _inputField->text() : "");
  Zel::Common::SafeCall(OnOkButtonClickedListener, result);
  Close();
}

// ---- the comment buttons ----

void RoomSettingButtonView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_button);
  map.Remap(_buttonText);
}

void RoomSettingButtonView::Initialize() { SetIsSelected(false); }

// The handler passes the view itself, so one callback can serve all the buttons.
// OnButtonClickedListener is read at the click, which is why it may be assigned after this call,
// as CreateRoomSettingButton does.
void RoomSettingButtonView::SetEvent() {
  if (_button) _button->AddClickListener([this] { Zel::Common::SafeCall(OnButtonClickedListener, this); });
}

void RoomSettingButtonView::SetButtonText(const std::string& text) { RoomSettingShow(_buttonText, text); }

// Finds the comment number by comparing the stored key, ignoring case, with the key of each
// RoomComment from 1 up to and including RoomSettingBonusTypeText. The first match wins, and 0
// means no comment has this key. A comment placed after RoomSettingBonusTypeText in the enum would
// not be found unless this bound and the one in Initialize both move.
int32_t RoomSettingButtonView::ConvertNo() const {
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string key = lower(_convertText);
  for (int32_t n = 1; n <= static_cast<int32_t>(RoomComment::RoomSettingBonusTypeText); ++n)
    if (lower(MultiDefine::RoomCommentKey(static_cast<RoomComment>(n))) == key) return n;
  return 0;
}

// ---- the room settings ----

void RoomSettingPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_roomSettingButtonViewList);
  map.Remap(_titleText);
  map.Remap(_decisionButtonText);
  map.Remap(_privateButtonText);
  map.Remap(_descriptionText);
  map.Remap(_roomSettingButtonViewSrc);
  map.Remap(_roomSettingButtonGroupRoot);
  map.Remap(_decisionButton);
  map.Remap(_privateButton);
}

// Call once per popup, before SetupSelectingCommentNoList. A second call would add the click
// handlers again and append a second set of buttons, since the view list is not cleared here.
void RoomSettingPopup::Initialize() {
  if (_decisionButton) _decisionButton->AddClickListener([this] { OnDecisionButtonClicked(); });
  if (_privateButton) _privateButton->AddClickListener([this] { OnPrivateButtonClicked(); });
  RoomSettingShow(_privateButtonText, Localization::Get("RoomSettingPopupPrivateButtonText"));
  RoomSettingShow(_descriptionText, Localization::Get("RoomSettingPopupDescriptionText"));
  _buttonTextList.clear();
  for (int32_t n = 1; n <= static_cast<int32_t>(RoomComment::RoomSettingBonusTypeText); ++n)
    _buttonTextList.push_back(MultiDefine::RoomCommentKey(static_cast<RoomComment>(n)));
  CreateRoomSettingButton();
}

// Makes one button per key by copying the source button into the group. Without a source the list
// stays empty and the popup offers no comments.
void RoomSettingPopup::CreateRoomSettingButton() {
  if (!_roomSettingButtonViewSrc) return;
  for (const std::string& key : _buttonTextList) {
    // The bonus comment is offered just while a bonus event is being held, so the number of
    // buttons varies and a button's position must not be taken for its comment number.
    if (key.find("RoomSettingBonusTypeText") != std::string::npos && !sort_detail::HoldingBonusEvent()) continue;
    engine::GameObject* copy = engine::Instantiate(_roomSettingButtonViewSrc->gameObject(), _roomSettingButtonGroupRoot.get());
    auto* view = copy->GetComponent<RoomSettingButtonView>();
    copy->SetActive(true);
    view->SetEvent();
    view->Initialize();
    view->SetButtonText(Localization::Get(key));
    // ConvertNo looks the number up from this key, so it has to be the raw key and not the
    // localized text shown on the button.
    view->SetConvertText(key);
    view->OnButtonClickedListener = [this](RoomSettingButtonView* v) { OnRoomSettingButtonCLicked(v); };
    _roomSettingButtonViewList.push_back(view);
  }
  // The source sits in the same group as its copies, so it is hidden once they are made; otherwise
  // it would take up a grid cell as an extra button.
  _roomSettingButtonViewSrc->gameObject()->SetActive(false);
}

void RoomSettingPopup::SetTitle(const std::string& text) { RoomSettingShow(_titleText, text); }
void RoomSettingPopup::SetDecisionButtonText(const std::string& text) { RoomSettingShow(_decisionButtonText, text); }

// Marks the buttons whose numbers are in the list and leaves the others as they are. Numbers
// without a button, such as the bonus comment outside an event, are ignored. The selection limit
// is not applied here, so the list should already respect it.
void RoomSettingPopup::SetupSelectingCommentNoList(const std::vector<int32_t>& commentNoList) {
  for (auto& view : _roomSettingButtonViewList)
    if (view && std::find(commentNoList.begin(), commentNoList.end(), view->ConvertNo()) != commentNoList.end())
      view->SetIsSelected(true);
}

// Toggles a button. Deselecting is always possible, while selecting depends on how many are
// already on.
void RoomSettingPopup::OnRoomSettingButtonCLicked(RoomSettingButtonView* buttonView) {
  if (!buttonView) return;
  if (buttonView->IsSelected()) {
    buttonView->SetIsSelected(false);
    return;
  }
  int32_t selected = 0;
  for (auto& view : _roomSettingButtonViewList)
    if (view && view->IsSelected()) ++selected;
  // The clicked button is still off and so not in the count: with one fewer than the maximum
  // selected the click is accepted, and at the maximum it is ignored until another button is
  // turned off.
  if (selected < ButtonSelectAbleMaxCount) buttonView->SetIsSelected(true);
}

// Hands over the selected numbers in button order, together with the password held by the popup. A
// password given at opening is therefore passed on unchanged when just the comments are edited.
void RoomSettingPopup::CallbackSettingListener() {
  std::vector<int32_t> comments;
  for (auto& view : _roomSettingButtonViewList)
    if (view && view->IsSelected()) comments.push_back(view->ConvertNo());
  if (OnDecisionButtonClickedListener) OnDecisionButtonClickedListener(comments, _password);
}

RoomSettingPopup* RoomSettingPopup::OpenForPartySelect(PartySortieServices::RoomSettingOpening opening) {
  // Shared ownership keeps the opening data alive for as long as the setup callback exists, even
  // if that is beyond this function's return.
  auto held = std::make_shared<PartySortieServices::RoomSettingOpening>(std::move(opening));
  auto* popup = LudraPopupManager::CreateOncePopup<RoomSettingPopup>(PrefabPath, [held](RoomSettingPopup* p) {
    if (!p) return;
    // Initialize comes first because it creates the buttons that the preselection below searches.
    p->Initialize();
    p->SetTitle(held->Title);
    p->SetDecisionButtonText(held->DecisionText);
    p->SetListener(held->Listener);
    if (!held->CommentNoList.empty()) p->SetupSelectingCommentNoList(held->CommentNoList);
    if (!held->Password.empty()) p->SetPassword(held->Password);
  });
  if (popup) popup->Open();
  return popup;
}

void RoomSettingPopup::OnDecisionButtonClicked() {
  CallbackSettingListener();
  Close();
}

void RoomSettingPopup::OnPrivateButtonClicked() {
  // This popup closes at once, so the comments chosen so far and the listener go with the
  // password popup.
  std::vector<int32_t> comments;
  for (auto& view : _roomSettingButtonViewList)
    if (view && view->IsSelected()) comments.push_back(view->ConvertNo());
  // Held as a Ref and tested before use, because this popup has already closed by the time a
  // password arrives. The listener is copied separately, so it can be called even when the popup
  // is gone.
  engine::Ref<RoomSettingPopup> settings;
  settings = this;
  SettingListener listener = OnDecisionButtonClickedListener;
  // The password popup opens once this one has closed: a popup that closes reopens the one in
  // front of the rest, which would start the password popup's opening again (a second request
  // and a second password shown, the room keeping the last).
  closedEvent.Add([settings, listener, comments] {
    auto* popup = LudraPopupManager::CreateOncePopup<PasswordIssueNotifyPopup>(
        PasswordIssueNotifyPopup::PrefabPath, [settings, listener, comments](PasswordIssueNotifyPopup* p) {
          if (!p) return;
          p->Initialize();
          p->SetTitle(Localization::Get("PartyRoomSettingText"));
          // Its one button takes the shown password: it carries the confirm label.
          p->SetButtonText(Localization::Get("ConfirmText"));
          p->SetListener([settings, listener, comments](const std::string& password) {
            if (settings) settings->SetPassword(password);
            if (listener) listener(comments, password);
          });
        });
    if (popup) popup->Open();
  });
  // The handler above must be added before this call, as it is the close that sets it off.
  Close();
}

// ---- the issued password ----

void PasswordIssueNotifyPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_buttonText);
  map.Remap(_passwordIssueText);
  map.Remap(_passwordText);
  map.Remap(_passwordShareText);
  map.Remap(_button);
  map.Remap(_twitterButton);
  map.Remap(_lineButton);
}

void PasswordIssueNotifyPopup::Initialize() {
  if (_button) _button->AddClickListener([this] { OnButtonClicked(); });
  if (_twitterButton) _twitterButton->AddClickListener([this] { OnTwitterButtonClicked(); });
  if (_lineButton) _lineButton->AddClickListener([this] { OnLineButtonClicked(); });
  RoomSettingShow(_passwordIssueText, Localization::Get("PasswordIssueNotifyPopupIssueText"));
  RoomSettingShow(_passwordShareText, Localization::Get("PasswordIssueNotifyPopupShareText"));
}

void PasswordIssueNotifyPopup::SetTitle(const std::string& text) { RoomSettingShow(_titleText, text); }
void PasswordIssueNotifyPopup::SetButtonText(const std::string& text) { RoomSettingShow(_buttonText, text); }

engine::Steps PasswordIssueNotifyPopup::OnOpenPopupBegin() {
  // A repeated opening ends here, so one popup sends a single password request.
  if (requested_) co_return;
  requested_ = true;
  auto answered = std::make_shared<bool>(false);
  auto issued = std::make_shared<std::optional<std::string>>();
  // The lambda captures nothing and takes its state as parameters: those are copied into the
  // coroutine's frame, while captures would live in the temporary lambda, which is gone once this
  // statement ends. The shared pointers let both coroutines see the same result.
  StartCoroutine([](std::shared_ptr<bool> answered, std::shared_ptr<std::optional<std::string>> issued) -> engine::Steps {
    engine::Steps request = MultiApi::RequestMultiGetPasswordEnumerator(
        [issued](const ResponseMultiGetpassword& r) { *issued = r.Password.value_or(""); });
    // The flag is set after the request has finished, not in the response callback, so the wait
    // below also ends when no response was delivered.
    co_yield request;
    *answered = true;
  }(answered, issued));
  while (!*answered) co_yield engine::NextFrame{};
  // A response without a password is stored as an empty string, so both that and no response at
  // all count as not issued.
  if (issued->has_value() && !(*issued)->empty()) {
    issued_ = *issued;
    RoomSettingShow(_passwordText, *issued_);
  } else {
    // No password was issued: nothing to show or hand on; the popup closes once it is open and
    // the room is made public.
    StartCoroutine([](PasswordIssueNotifyPopup* self) -> engine::Steps {
      while (self->CurrentState() != Zel::UI::Popup::PopupState::Active) co_yield engine::NextFrame{};
      self->Close();
    }(this));
  }
}

// Passes an empty string when nothing was issued, which the listener receives as the password of a
// public room.
void PasswordIssueNotifyPopup::HandOnPassword() { Zel::Common::SafeCall(OnButtonClickedListener, issued_.value_or("")); }

void PasswordIssueNotifyPopup::OnButtonClicked() {
  HandOnPassword();
  Close();
}

engine::Steps PasswordIssueNotifyPopup::OnClosePopupBegin() {
  // Handing on here as well covers closes that do not come from the button, such as the automatic
  // one after a failed request.
  HandOnPassword();
  // The base class's own closing steps still have to run after the override's work.
  ZEL_RUN_HOOK(LudraPopupBase::OnClosePopupBegin());
}

// Fills the localized share text with the password as displayed, then the player code. The order
// matters, since the text's placeholders are filled from this list. Without player data the code
// is empty.
std::string PasswordIssueNotifyPopup::GetSnsSendMessage() const {
  const std::string shown = _passwordText ? _passwordText->text() : "";
  const auto& player = DataManager::PlayerData();
  const std::string code = player ? player->PlayerCode.Get() : std::string();
  return Zel::Common::StringFormatUtility::Fmt(Localization::Get("SnsShareMultiPassword"), {shown, code});
}

void PasswordIssueNotifyPopup::OnTwitterButtonClicked() {
  SocialAppLauncher::OpenTwitterWithScheme(TwitterSchemes::Tweet, {GetSnsSendMessage()});
}

void PasswordIssueNotifyPopup::OnLineButtonClicked() { LineMessageUtility::SendLineMessage(GetSnsSendMessage()); }

// ---- templates ----

void RegisterMultiRoomSettingTemplates() {
  using namespace PopupLayout;
  // Each template is registered under the path its popup is created with. BuildFrame sets both the
  // popup component and the inner transform that the child elements are attached to.
  engine::Templates::Register(MultiSearchRoomPopup::PrefabPath, [] {
    MultiSearchRoomPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<MultiSearchRoomPopup>(MultiSearchRoomPopup::PrefabPath, 500, true, p, inner);
    p->_titleText = MakeText("TitleText", inner, {0, 120}, {500, 40});
    p->_descriptionText = MakeText("DescriptionText", inner, {0, 60}, {500, 60});
    engine::GameObject* field = MakeRect("InputField", inner, {0, -20}, {300, 60});
    field->AddComponent<engine::Image>();
    p->_inputField = field->AddComponent<LudraAlphanumericInputField>();
    p->_inputField->SetContentType(engine::InputField::ContentType::IntegerNumber);
    // SearchPassword relies on this limit for its four-digit format, and OnInputEnd reads it back
    // for trimming.
    p->_inputField->SetCharacterLimit(4);
    p->_inputField->SetTextComponent(MakeText("Text", field->transform(), {}, {300, 60}));
    p->_okButton = MakeButton("OkButton", inner, {0, -110}, {200, 60});
    p->_okButtonText = MakeText("Text", p->_okButton->transform(), {}, {200, 60});
    return root;
  });
  engine::Templates::Register(RoomSettingPopup::PrefabPath, [] {
    RoomSettingPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<RoomSettingPopup>(RoomSettingPopup::PrefabPath, 900, true, p, inner);
    p->_titleText = MakeText("TitleText", inner, {0, 330}, {500, 40});
    p->_descriptionText = MakeText("DescriptionText", inner, {0, 280}, {500, 40});
    engine::GameObject* group = MakeRect("ButtonGroup", inner, {0, 0}, {500, 480});
    p->_roomSettingButtonGroupRoot = group->transform();
    // The comment buttons in two columns: up to seventeen of them (nine rows) fit the group.
    auto* grid = group->AddComponent<engine::GridLayoutGroup>();
    // Two columns take 2 × 240 + 10 = 490 of the group's 500 width, and nine rows take 9 × 44 + 8
    // × 8 = 460 of its 480 height. A tenth row would need 512, so more comments call for a larger
    // group or smaller cells.
    grid->SetCellSize({240, 44});
    grid->SetSpacing({10, 8});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    grid->SetChildAlignment(engine::TextAnchor::UpperCenter);
    LudraButton* srcButton = MakeButton("RoomSettingButton", group->transform(), {}, {240, 44});
    auto* src = srcButton->gameObject()->AddComponent<RoomSettingButtonView>();
    src->_button = srcButton;
    src->_buttonText = MakeText("Text", srcButton->transform(), {}, {240, 44});
    // Kept as the pattern that CreateRoomSettingButton copies; a change to this button's layout or
    // label shows up in every comment button.
    p->_roomSettingButtonViewSrc = src;
    p->_privateButton = MakeButton("PrivateButton", inner, {-120, -300}, {200, 60});
    p->_privateButtonText = MakeText("Text", p->_privateButton->transform(), {}, {200, 60});
    p->_decisionButton = MakeButton("DecisionButton", inner, {120, -300}, {200, 60});
    p->_decisionButtonText = MakeText("Text", p->_decisionButton->transform(), {}, {200, 60});
    return root;
  });
  engine::Templates::Register(PasswordIssueNotifyPopup::PrefabPath, [] {
    PasswordIssueNotifyPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<PasswordIssueNotifyPopup>(PasswordIssueNotifyPopup::PrefabPath, 600, true, p, inner);
    p->_titleText = MakeText("TitleText", inner, {0, 170}, {500, 40});
    p->_passwordIssueText = MakeText("IssueText", inner, {0, 110}, {500, 40});
    p->_passwordText = MakeText("PasswordText", inner, {0, 50}, {300, 60});
    p->_passwordShareText = MakeText("ShareText", inner, {0, -10}, {500, 40});
    p->_twitterButton = MakeButton("TwitterButton", inner, {-120, -80}, {200, 60});
    p->_lineButton = MakeButton("LineButton", inner, {120, -80}, {200, 60});
    // The title and this button's label get no text in Initialize; whoever opens the popup sets
    // them through SetTitle and SetButtonText.
    p->_button = MakeButton("OkButton", inner, {0, -160}, {200, 60});
    p->_buttonText = MakeText("Text", p->_button->transform(), {}, {200, 60});
    return root;
  });
}

}  // namespace Ludra
