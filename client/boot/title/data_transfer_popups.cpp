/*
 * Runs the popups with which a player issues an ID and password for an account, or hands them in
 * to take an account over. The top popup leads to the setting popup, which either logs in, checks
 * for an issued ID and shows its state on the way to the password popup, or goes straight to the
 * ID popup. Requests are coroutines: each yields a request whose callback fills a shared value,
 * and reads that value after the yield. Outside calls go through one shared DataTransferServices,
 * whose entries can be replaced. RegisterDataTransferPopupTemplates has to run before a popup is
 * created, since creation goes by template path.
 */
#include "client/boot/title/data_transfer_popups.h"

#include "client/boot/title/popup_layout.h"
#include "client/core/log/localization.h"
#include "client/protocol/clients/data_transfer_api.h"
#include "client/protocol/clients/manage_api_utility.h"
#include "client/core/log/debug_log.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

using title_layout::MakeLabelButton;
using title_layout::MakeRect;
using title_layout::SetLabel;

// The one set of services that the popups here share. An entry may be left empty: the users below
// test it first, then fall back to the default request, or skip the side effect if there is no
// default.
DataTransferServices& S() {
  static engine::RunResetValue<DataTransferServices> s;
  return *s;
}

// Text arguments are taken by value because the coroutine outlives the call that made it, and
// references could dangle across the yield. The ID sits in a shared_ptr so that the request's
// callback and this coroutine both own it. If that callback never runs, done still gets an empty
// string, which the password popup treats as no ID issued.
engine::Steps DefaultRegist(std::string password, std::string confirm, std::function<void(std::string)> done) {
  auto id = std::make_shared<std::string>();
  // The echoed password of the answer is not read: only the issued id is kept.
  engine::Steps request = DataTransferApi::RequestInheritIdpasswordRegistEnumerator(
      std::move(password), std::move(confirm),
      [id](const ResponseInheritIdpasswordRegist& r) { *id = r.InheritId.value_or(""); });
  co_yield request;
  if (done) done(*id);
}

// The result starts as false, so a request that ends without calling back is reported as a
// refusal. The ID popup then shows its failure text and does not stop silently.
engine::Steps DefaultExecute(std::string id, std::string password, std::function<void(bool)> done) {
  auto ok = std::make_shared<bool>(false);
  engine::Steps request =
      DataTransferApi::RequestInheritIdpasswordExecuteEnumerator(std::move(id), std::move(password), [ok](bool r) { *ok = r; });
  co_yield request;
  if (done) done(*ok);
}

// Title mode uses the request that checks and registers, otherwise a plain login is sent. Both are
// reduced to one bool, and the login response itself is ignored here.
engine::Steps DefaultLogin(bool titleMode, std::function<void(bool)> done) {
  auto ok = std::make_shared<bool>(false);
  if (titleMode) {
    engine::Steps request = ManageApiUtility::RequestManageCheckAndManageRegisterEnumerator(
        [ok](bool r, const std::optional<ResponseManageLogin>&) { *ok = r; });
    co_yield request;
  } else {
    engine::Steps request =
        ManageApiUtility::RequestManageLogin([ok](bool r, const std::optional<ResponseManageLogin>&, int32_t) { *ok = r; });
    co_yield request;
  }
  if (done) done(*ok);
}

// The optional keeps three outcomes apart: no answer gives nullopt, an answer without an ID gives
// an empty string, and an issued ID gives its text. RequestInheritCheckEnumerator relies on this,
// because nullopt keeps its earlier values while an empty string clears them.
engine::Steps DefaultCheck(std::function<void(std::optional<std::string>)> done) {
  auto id = std::make_shared<std::optional<std::string>>();
  engine::Steps request = DataTransferApi::RequestInheritIdpasswordCheckEnumerator(
      [id](const ResponseInheritIdpasswordCheck& r) { *id = r.InheritId.value_or(""); });
  co_yield request;
  if (done) done(*id);
}

}  // namespace

LudraAlphanumericInputField* MakeDataTransferInputField(const std::string& name, engine::Transform* parent, float y, int limit) {
  engine::GameObject* g = MakeRect(name, parent, {0, y}, {500, 60});
  g->AddComponent<engine::Image>();
  auto* label = MakeRect("Text", g->transform(), {}, {500, 60})->AddComponent<engine::Text>();
  // The label is as large as the field it lies on, so it must not catch taps meant for the field.
  label->SetRaycastTarget(false);
  auto* field = g->AddComponent<LudraAlphanumericInputField>();
  field->SetTextComponent(label);
  field->SetCharacterLimit(limit);
  return field;
}

engine::GameObject* MakeDataTransferButton(const std::string& name, engine::Transform* parent) {
  engine::GameObject* button = MakeRect(name, parent, {0, -150}, {240, 60});
  button->AddComponent<engine::Image>();
  return button;
}

DataTransferServices& DataTransferServices::Get() { return S(); }

// Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top two bits are 10.
// For "aé" the bytes are 61 C3 A9: the first two are counted, A9 & C0 gives 80 and is skipped, so
// the result is 2. The length checks and the mask both use this count. Malformed text is not
// detected.
int32_t DataTransferInputPopupBase::Characters(const std::string& text) {
  int32_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// A popup cloned from its template must refer to its own parts and not to the template's. A
// reference added to a popup class therefore has to be added to its RemapReferences too, after the
// call to the base.
void DataTransferInputPopupBase::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_firstField);
  map.Remap(_secondField);
  map.Remap(_button);
  // The list holds addresses so that the members themselves are changed; a list of copies would
  // leave them as they were.
  for (auto* t : {&_titleText, &_text, &_firstTitleText, &_secondTitleText, &_buttonText}) map.Remap(*t);
}

void DataTransferInputPopupBase::SetTexts(const std::string& title, const std::string& text, const std::string& firstTitle,
                                          const std::string& secondTitle, const std::string& button) {
  SetLabel(_titleText, title);
  SetLabel(_text, text);
  SetLabel(_firstTitleText, firstTitle);
  SetLabel(_secondTitleText, secondTitle);
  SetLabel(_buttonText, button);
}

void DataTransferInputPopupBase::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // The listeners hold a Ref and look the popup up on each event, so an event that arrives after
  // the popup is gone does nothing.
  engine::Ref<DataTransferInputPopupBase> self = this;
  for (auto* field : {_firstField.get(), _secondField.get()})
    if (field) {
      field->SetText("");
      const bool isPassword = field == _secondField.get();
      field->onEndEdit.AddListener([self, isPassword](const std::string&) {
        DataTransferInputPopupBase* p = self.get();
        if (!p) return;
        // Only the second field is masked, and only in popups that ask for it. The switch is made
        // when editing ends, before the button state is worked out again.
        if (isPassword && p->MasksPasswordOnEndEdit() && p->_secondField)
          p->_secondField->SetContentType(engine::InputField::ContentType::Password);
        p->OnInputEnd();
      });
    }
  if (LudraButton* b = _button.get())
    b->AddClickListener([self] {
      if (DataTransferInputPopupBase* p = self.get()) p->OnButton();
    });
  // Both fields were just cleared, so this first run leaves the button disabled until each of them
  // holds text.
  OnInputEnd();
}

// Asks only that both fields are present and not empty: one character in each already enables the
// button. The minimum length is checked after the tap, in the coroutines that send the requests,
// so that the player gets a message about it.
void DataTransferInputPopupBase::OnInputEnd() {
  bool filled = _firstField && _secondField && !_firstField->text().empty() && !_secondField->text().empty();
  buttonFrame_ = filled ? ButtonFrameType::Positive : ButtonFrameType::Normal;
  if (LudraButton* b = _button.get()) b->SetInteractable(filled);
}

// Shows a result popup with a single confirm text. A releaseStack of 0, as the error results pass,
// leaves the popup's own setting alone, and only a positive count is handed on. The onOk callback
// is tied to the click of the OK button and not to closing, and it is added before the popup
// opens.
void DataTransferInputPopupBase::OpenResult(const std::string& titleKey, const std::string& text, int32_t releaseStack,
                                            std::function<void()> onOk) {
  std::string title = Localization::Get(titleKey);
  LudraSimplePopup* popup = SimplePopupFactory::Create([title, text](LudraSimplePopup* p) {
    p->SetTitleText(title);
    p->SetText(text);
    p->SetOkButtonText(Localization::Get("ConfirmText"));
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
  });
  if (!popup) return;
  if (releaseStack > 0) popup->SetClosedRealseStack(releaseStack);
  // Calling an empty std::function throws, so a listener is added only when there is something to
  // run.
  if (onOk)
    if (LudraButton* ok = popup->_okButton.get()) ok->AddClickListener([onOk] { onOk(); });
  popup->Open();
}

// Returns null, without opening anything, when the manager gives no popup, so a caller that uses
// the result must allow for that.
DataTransferPasswordInputPopup* DataTransferPasswordInputPopup::Create() {
  auto* p = LudraPopupManager::CreateOncePopup<DataTransferPasswordInputPopup>(TemplatePath);
  if (p) p->Open();
  return p;
}

void DataTransferPasswordInputPopup::OnInitializeBegin() {
  DataTransferInputPopupBase::OnInitializeBegin();
  SetTexts(Localization::Get("DataTransferSetting"), Localization::Get("DataTransferPasswordInputPopupCaution"),
           Localization::Get("DataTransferPopupPassTitle"), Localization::Get("DataTransferConfirm"),
           Localization::Get("ConfirmText"));
}

void DataTransferPasswordInputPopup::OnButton() { StartCoroutine(StartCheckPasswordEnumerator()); }

// Checks the input before anything is sent. Length comes before equality, so two different
// passwords that are both too short get the length error. The texts are copied first, so typing
// during the request changes neither what was sent nor the mask.
engine::Steps DataTransferPasswordInputPopup::StartCheckPasswordEnumerator() {
  std::string password = _firstField ? _firstField->text() : std::string();
  std::string confirm = _secondField ? _secondField->text() : std::string();
  if (Characters(password) < DataTransferLimits::PasswordNeedCount ||
      Characters(confirm) < DataTransferLimits::PasswordNeedCount) {
    OpenResult("DataTransferPasswordSettingError", Localization::Get("DataTransferPasswordSettingLimitError"), 0);
    co_return;
  }
  if (password != confirm) {
    OpenResult("DataTransferPasswordSettingError", Localization::Get("DataTransferPasswordSettingDifferentError"), 0);
    co_return;
  }
  // The mask comes from what was typed here, never from the server's answer.
  const int32_t typed = Characters(password);
  auto id = std::make_shared<std::optional<std::string>>();
  auto regist = S().regist ? S().regist : DefaultRegist;
  engine::Steps request = regist(password, confirm, [id](std::string issued) { *id = std::move(issued); });
  co_yield request;
  if (!id->has_value() || (*id)->empty()) co_return;  // the transport showed its error
  _inheritId = **id;
  // Holds the mask and never the password itself. It is cleared first because a second issue from
  // the same popup would otherwise append to the old mask. The loop adds one asterisk text per
  // character, so 13 typed characters give 13 of them, and "aé" gives two although it has three
  // bytes.
  _password.clear();
  std::string asterisk = Localization::Get("asterisk");
  for (int32_t i = 0; i < typed; ++i) _password += asterisk;
  OpenResult("DataTransferSettingButtom", Localization::Format("DataTransferPasswordSettingComplete", _inheritId, _password), 2);
}

DataTransferIdInputPopup* DataTransferIdInputPopup::Create() {
  auto* p = LudraPopupManager::CreateOncePopup<DataTransferIdInputPopup>(TemplatePath);
  if (p) p->Open();
  return p;
}

void DataTransferIdInputPopup::OnInitializeBegin() {
  DataTransferInputPopupBase::OnInitializeBegin();
  // The third and fourth texts head the two fields in order. Here that is ID then password, the
  // order in which RequestInheritExecuteEnumerator reads them; in the password popup it is
  // password then confirmation.
  SetTexts(Localization::Get("DataTransferInputIdTitle"), Localization::Get("DataTransferInputConfirm"),
           Localization::Get("DataTransferPopupIdTitle"), Localization::Get("DataTransferPopupPassTitle"),
           Localization::Get("SimplePopupTextBtn_Yes"));
}

void DataTransferIdInputPopup::SetTitle(const std::string& text) { SetLabel(_titleText, text); }
void DataTransferIdInputPopup::SetText(const std::string& text) { SetLabel(_text, text); }
void DataTransferIdInputPopup::SetButtonText(const std::string& text) { SetLabel(_buttonText, text); }
// SetId and SetPassword change the headings of the two fields. What the player typed into the
// fields is not touched.
void DataTransferIdInputPopup::SetId(const std::string& text) { SetLabel(_firstTitleText, text); }
void DataTransferIdInputPopup::SetPassword(const std::string& text) { SetLabel(_secondTitleText, text); }

void DataTransferIdInputPopup::OnButton() { StartCoroutine(RequestInheritExecuteEnumerator()); }

// Only the password's length is checked here; the ID is sent as typed and left to the server to
// judge. After a failure the popup stays as it is, so the player can correct one field and tap
// again.
engine::Steps DataTransferIdInputPopup::RequestInheritExecuteEnumerator() {
  std::string id = _firstField ? _firstField->text() : std::string();
  std::string password = _secondField ? _secondField->text() : std::string();
  if (Characters(password) < DataTransferLimits::PasswordNeedCount) {
    OpenResult("DataTransferPasswordSettingError", Localization::Get("DataTransferPasswordSettingLimitError"), 0);
    co_return;
  }
  auto result = std::make_shared<std::optional<bool>>();
  auto execute = S().execute ? S().execute : DefaultExecute;
  engine::Steps request = execute(id, password, [result](bool ok) { *result = ok; });
  co_yield request;
  // The value is missing only if the execute service ended without reporting. DefaultExecute
  // reports a bool even when no answer came, so this matters for a replaced service.
  if (!result->has_value()) co_return;
  _isApiSuccess = **result;
  // The service is looked up when OK is tapped, not now. The callback captures nothing, so it does
  // not depend on this popup still being there.
  auto moveTitle = [] {
    if (S().moveToTitle) S().moveToTitle();
  };
  if (_isApiSuccess) {
    // The saved fixed messages belong to the account that left; a failed attempt keeps them.
    if (S().deleteChatFixedMessages) S().deleteChatFixedMessages();
    // Both clean-ups run before the result popup opens, so they do not wait for the player to tap
    // OK.
    if (S().clearTutorialState) S().clearTutorialState();
    OpenResult("DataTransferSuccessTitle", Localization::Get("DataTransferSuccessText"), RealseStack, moveTitle);
  } else {
    OpenResult("DataTransferFaildTitle", Localization::Get("DataTransferFaildTryInput"), 0);
  }
}

// The flag is set in the setup callback, before Open. From here it is passed to the setting popup,
// whose login uses it to choose between the two requests in DefaultLogin.
DataTransferTopPopup* DataTransferTopPopup::Create(bool isTitleScreen) {
  auto* p = LudraPopupManager::CreateOncePopup<DataTransferTopPopup>(
      TemplatePath, [isTitleScreen](DataTransferTopPopup* q) { q->IsTitleScreen = isTitleScreen; });
  if (p) p->Open();
  return p;
}

void DataTransferTopPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_dataTakeoutCautionText, &_cautionPlatformText, &_dataTransferSettingButtonText}) map.Remap(*t);
  for (auto* g : {&_gameCenterIcon, &_googlePlayIcon, &_centerLineObj}) map.Remap(*g);
  map.Remap(_dataTransferSettingButton);
  map.Remap(_cautionPlatformButton);
}

void DataTransferTopPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  SetTitle(Localization::Get("DataTransferPopupTitle"));
  SetDataTakeoutCautionText(Localization::Get("DataTransferTopPopupCautionText"));
  SetDataTransferSettingButtonText(Localization::Get("DataTransferTopButtonText"));
  SetPlatformInfo();
  engine::Ref<DataTransferTopPopup> self = this;
  if (LudraButton* b = _dataTransferSettingButton.get())
    b->AddClickListener([self] {
      if (DataTransferTopPopup* p = self.get()) p->OnDataTransferSettingButtonClicked();
    });
  if (LudraButton* b = _cautionPlatformButton.get())
    b->AddClickListener([self] {
      if (DataTransferTopPopup* p = self.get()) p->OnCautionPlatformButtonClicked();
    });
}

// Sets the state of each part explicitly, so the result does not depend on how the template left
// it. Only the Google Play icon ends up active; the other icon, the caution text, its button and
// the line are switched off. A part that is absent is skipped.
void DataTransferTopPopup::SetPlatformInfo() {
  SetLabel(_cautionPlatformText, Localization::Get("DataTransferTopPopupCautionForGooglePlayText"));
  if (engine::GameObject* g = _gameCenterIcon.get()) g->SetActive(false);
  if (engine::GameObject* g = _googlePlayIcon.get()) g->SetActive(true);
  if (LudraButton* b = _cautionPlatformButton.get()) b->gameObject()->SetActive(false);
  if (engine::Text* t = _cautionPlatformText.get()) t->gameObject()->SetActive(false);
  if (engine::GameObject* g = _centerLineObj.get()) g->SetActive(false);
}

void DataTransferTopPopup::SetTitle(const std::string& text) { SetLabel(_titleText, text); }
void DataTransferTopPopup::SetDataTakeoutCautionText(const std::string& text) { SetLabel(_dataTakeoutCautionText, text); }
void DataTransferTopPopup::SetDataTransferSettingButtonText(const std::string& text) {
  SetLabel(_dataTransferSettingButtonText, text);
}
void DataTransferTopPopup::OnDataTransferSettingButtonClicked() { DataTransferSettingTopPopup::Create(IsTitleScreen); }
void DataTransferTopPopup::OnCautionPlatformButtonClicked() { StartCoroutine(StartPlatformGameServicesAuth()); }

DataTransferSettingTopPopup* DataTransferSettingTopPopup::Create(bool isTitleScreen) {
  auto* p = LudraPopupManager::CreateOncePopup<DataTransferSettingTopPopup>(
      TemplatePath, [isTitleScreen](DataTransferSettingTopPopup* q) { q->IsTitleScreen = isTitleScreen; });
  if (p) p->Open();
  return p;
}

void DataTransferSettingTopPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_textTop, &_textBottom, &_settingButtonText, &_inputIdButtonText}) map.Remap(*t);
  map.Remap(_settingButtom);
  map.Remap(_inputIdButtom);
}

void DataTransferSettingTopPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // A player still in the tutorial has nothing worth taking away yet, but may still take an
  // account over.
  const bool tutorial = S().isTutorialPlaying && S().isTutorialPlaying();
  SetText(Localization::Get(tutorial ? "DataTransferTutorialNotClear" : "DataTransferSettingConfirm"),
          Localization::Get("DataTransferInputIdConfirm"));
  if (LudraButton* b = _settingButtom.get()) b->SetInteractable(!tutorial);
  SetTitle(Localization::Get("DataTransferPopupTitle"));
  SetSettingBottomText(Localization::Get("DataTransferSettingButtom"));
  SetInputIdButtomText(Localization::Get("DataTransferInputIdButton"));
  engine::Ref<DataTransferSettingTopPopup> self = this;
  if (LudraButton* b = _settingButtom.get())
    b->AddClickListener([self] {
      if (DataTransferSettingTopPopup* p = self.get()) p->StartCoroutine(p->RequestInheritCheckEnumerator());
    });
  // The listener uses no member of this popup and so needs no Ref. No login or check is made
  // before the ID popup opens, unlike on the other button.
  if (LudraButton* b = _inputIdButtom.get()) b->AddClickListener([] { DataTransferIdInputPopup::Create(); });
}

void DataTransferSettingTopPopup::SetText(const std::string& top, const std::string& bottom) {
  SetLabel(_textTop, top);
  SetLabel(_textBottom, bottom);
}
void DataTransferSettingTopPopup::SetTitle(const std::string& text) { SetLabel(_titleText, text); }
void DataTransferSettingTopPopup::SetSettingBottomText(const std::string& text) { SetLabel(_settingButtonText, text); }
void DataTransferSettingTopPopup::SetInputIdButtomText(const std::string& text) { SetLabel(_inputIdButtonText, text); }

// The login has to succeed before the check is sent. A failed login is only logged, and the state
// popup does not open. A check without an answer still opens it, with the values from the last
// check.
engine::Steps DataTransferSettingTopPopup::RequestInheritCheckEnumerator() {
  auto loggedIn = std::make_shared<bool>(false);
  auto login = S().login ? S().login : DefaultLogin;
  engine::Steps first = login(IsTitleScreen, [loggedIn](bool ok) { *loggedIn = ok; });
  co_yield first;
  if (!*loggedIn) {
    Zel::Common::DebugLog::LogError("registerの処理に失敗しました");
    co_return;
  }
  auto id = std::make_shared<std::optional<std::string>>();
  auto check = S().check ? S().check : DefaultCheck;
  engine::Steps request = check([id](std::optional<std::string> issued) { *id = std::move(issued); });
  co_yield request;
  // No answer (nothing issued yet) keeps the last check's values.
  if (id->has_value()) {
    // An answer with an empty ID also lands here and resets the flag, so the state popup then
    // reports that nothing is issued.
    _inheritId = **id;
    _isInheritIdSetting = !_inheritId.empty();
  }
  // Copied into locals so that the setup callback carries its own values and does not reach back
  // into this popup.
  const bool issued = _isInheritIdSetting;
  const std::string inheritId = _inheritId;
  auto* state = LudraPopupManager::CreateOncePopup<DataTransferPasswordSettingPopup>(
      DataTransferPasswordSettingPopup::TemplatePath, [issued, inheritId](DataTransferPasswordSettingPopup* p) {
        // The flag must come first, because SetId and SetPassword choose their texts by it. Set
        // afterwards, an issued ID would still be shown as not issued.
        p->SetIsInheritIdSetting(issued);
        p->SetId(Localization::Get("DataTransferPopupIdTitle"), inheritId);
        p->SetPassword(Localization::Get("DataTransferPopupPassTitle"));
      });
  if (state) state->Open();
}

void DataTransferPasswordSettingPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_text, &_idTitleText, &_passwordTitleText, &_idText, &_passwordText, &_buttonText}) map.Remap(*t);
  map.Remap(_settingButtom);
}

// The ID and password labels are left out here: they depend on the check's result and are filled
// by the setup callback in RequestInheritCheckEnumerator.
void DataTransferPasswordSettingPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  SetLabel(_titleText, Localization::Get("DataTransferPopupTitle"));
  SetLabel(_text, Localization::Get("DataTransferPopupCaution"));
  SetLabel(_buttonText, Localization::Get("DataTransferPasswordButton"));
  if (LudraButton* b = _settingButtom.get()) b->AddClickListener([] { DataTransferPasswordInputPopup::Create(); });
}

// The given ID is shown only while the flag says one is set; otherwise it is ignored and the "not
// issued" text takes its place.
void DataTransferPasswordSettingPopup::SetId(const std::string& idTitle, const std::string& inheritId) {
  SetLabel(_idTitleText, idTitle);
  SetLabel(_idText, _isInheritIdSetting ? inheritId : Localization::Get("DataTransferNotIssue"));
}

void DataTransferPasswordSettingPopup::SetPassword(const std::string& passwordTitle) {
  SetLabel(_passwordTitleText, passwordTitle);
  // The password itself is never kept on the device: only whether one is set.
  SetLabel(_passwordText, Localization::Get(_isInheritIdSetting ? "DataTransferPasswordSeted" : "DataTransferNotSetting"));
}

// Registers one builder for each popup, under the same TemplatePath that its creation uses, so the
// two must stay in step. Each builder creates the object tree and stores the parts in the popup's
// references, which RemapReferences later redirects for a clone.
void RegisterDataTransferPopupTemplates() {
  engine::Templates::Register(DataTransferPasswordInputPopup::TemplatePath, [] {
    return BuildDataTransferInputPopup<DataTransferPasswordInputPopup>(DataTransferPasswordInputPopup::TemplatePath,
                                                                       "InputPassword", DataTransferLimits::PasswordlimitCount,
                                                                       "InputPasswordConfirm", "SettingButton");
  });
  engine::Templates::Register(DataTransferTopPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p = title_layout::MakePopupRoot<DataTransferTopPopup>(DataTransferTopPopup::TemplatePath, {700, 600}, root, in);
    p->_titleText = title_layout::MakeText("TitleText", in, {0, 250}, {600, 50});
    p->_dataTakeoutCautionText = title_layout::MakeText("CautionText", in, {0, 150}, {600, 100});
    p->_cautionPlatformText = title_layout::MakeText("CautionPlatformText", in, {0, 20}, {600, 80});
    // Both icons take the same place, so only one of them may be active at a time; SetPlatformInfo
    // sees to that.
    p->_gameCenterIcon = MakeRect("GameCenterIcon", in, {-200, -60}, {60, 60});
    p->_googlePlayIcon = MakeRect("GooglePlayIcon", in, {-200, -60}, {60, 60});
    p->_centerLineObj = MakeRect("CenterLine", in, {0, -100}, {600, 4});
    // MakeLabelButton hands the button's label back through this reference. The popup has no
    // member for it, so it is dropped when the builder returns.
    engine::Ref<engine::Text> platformLabel;
    p->_cautionPlatformButton = MakeLabelButton("CautionPlatformButton", in, {0, -60}, platformLabel);
    p->_dataTransferSettingButton =
        MakeLabelButton("DataTransferSettingButton", in, {0, -200}, p->_dataTransferSettingButtonText);
    return root;
  });
  engine::Templates::Register(DataTransferSettingTopPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p =
        title_layout::MakePopupRoot<DataTransferSettingTopPopup>(DataTransferSettingTopPopup::TemplatePath, {700, 600}, root, in);
    p->_titleText = title_layout::MakeText("TitleText", in, {0, 250}, {600, 50});
    p->_textTop = title_layout::MakeText("TextTop", in, {0, 150}, {600, 80});
    p->_settingButtom = MakeLabelButton("SettingButton", in, {0, 50}, p->_settingButtonText);
    p->_textBottom = title_layout::MakeText("TextBottom", in, {0, -60}, {600, 80});
    p->_inputIdButtom = MakeLabelButton("InputIdButton", in, {0, -160}, p->_inputIdButtonText);
    return root;
  });
  engine::Templates::Register(DataTransferPasswordSettingPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p = title_layout::MakePopupRoot<DataTransferPasswordSettingPopup>(DataTransferPasswordSettingPopup::TemplatePath,
                                                                            {700, 600}, root, in);
    p->_titleText = title_layout::MakeText("TitleText", in, {0, 250}, {600, 50});
    p->_text = title_layout::MakeText("Text", in, {0, 160}, {600, 80});
    p->_idTitleText = title_layout::MakeText("IdTitleText", in, {-150, 60}, {280, 50});
    p->_idText = title_layout::MakeText("IdText", in, {150, 60}, {280, 50});
    p->_passwordTitleText = title_layout::MakeText("PasswordTitleText", in, {-150, -20}, {280, 50});
    p->_passwordText = title_layout::MakeText("PasswordText", in, {150, -20}, {280, 50});
    p->_settingButtom = MakeLabelButton("PasswordButton", in, {0, -180}, p->_buttonText);
    return root;
  });
  // Shares its builder with the password popup; the popup type, path, object names and character
  // limit are what differ. The limit here is the one for IDs, since the first field takes the ID.
  engine::Templates::Register(DataTransferIdInputPopup::TemplatePath, [] {
    return BuildDataTransferInputPopup<DataTransferIdInputPopup>(DataTransferIdInputPopup::TemplatePath, "InputId",
                                                                 DataTransferLimits::DataTransferIdlimitCount, "InputPassword",
                                                                 "OkButton");
  });
}

}  // namespace Ludra
