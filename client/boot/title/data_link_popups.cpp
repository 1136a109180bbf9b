/*
 * Implements the popups that issue a PC link id and password, show their state, link an account
 * with them and release a link. `OpenFromSettings` fetches the state and hands it to the select
 * popup, whose buttons lead to the top popup or the unlink popup; the top popup opens the password
 * input, and a successful issue brings up a new top popup. The issue and execute requests run as
 * coroutines that store the answer in shared storage and read it once the request has ended.
 * `DataLinkServices` can replace those requests, the clock and the move to the title. Templates
 * must be registered before a popup is created by its path.
 */
#include "client/boot/title/data_link_popups.h"

#include <memory>

#include "client/boot/title/popup_layout.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/boot/title/platform_game_services.h"
#include "client/protocol/clients/data_link_password_api.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

using title_layout::MakeRect;
using title_layout::MakeText;
using title_layout::SetLabel;

// One shared object, made on first use. `DataLinkServices::Get` returns the same one, so a service
// set through it is what the popups here use.
DataLinkServices& S() {
  static engine::RunResetValue<DataLinkServices> s;
  return *s;
}

std::string PcName() { return Localization::Get("DataLink_RegistOSTypePC"); }
std::string PcKind() { return Localization::Get("DataLink_RegistOSTypePCKind"); }

engine::Steps DefaultRegist(std::string password, std::string confirm,
                            std::function<void(std::optional<DataLinkIdValues>)> done) {
  // Shared with the callback, so the storage stays valid however long the request keeps that
  // callback.
  auto values = std::make_shared<std::optional<DataLinkIdValues>>();
  engine::Steps request = DataLinkPasswordApi::RequestDatalinkIdpasswordQuarnregistEnumerator(
      std::move(password), std::move(confirm), [values](const std::optional<ResponseDatalinkIdpasswordQuarnregist>& r, int32_t) {
        if (!r) return;
        // The echoed `Password` is left where it arrived.
        DataLinkIdValues v;
        // A missing id becomes an empty string. The check status and password text are not set
        // here; the caller fills them in.
        v.datalinkId = r->DatalinkId.value_or("");
        v.publishCountByDay = r->PublishCountByDay;
        v.publishLimitByDay = r->PublishLimitByDay;
        v.expireTime = r->ExpireTime;
        *values = std::move(v);
      });
  co_yield request;
  if (done) done(*values);
}

engine::Steps DefaultExecute(std::string id, std::string password, std::function<void(bool, int32_t)> done) {
  // Starts as a failure with code 0, which is what `done` gets if the callback never runs. Success
  // needs both a response and code 0, so a response with code 5505 is passed on as false and 5505.
  auto result = std::make_shared<std::pair<bool, int32_t>>(false, 0);
  engine::Steps request = DataLinkPasswordApi::RequestDatalinkIdpasswordQuarnexecuteEnumerator(
      std::move(id), std::move(password), [result](const std::optional<ResponseDatalinkIdpasswordQuarnexecute>& r, int32_t code) {
        *result = {r.has_value() && code == 0, code};
      });
  co_yield request;
  if (done) done(result->first, result->second);
}

// A result popup with one OK button labelled `okKey`.
void ShowResult(const std::string& title, const std::string& text, int32_t releaseStack, std::function<void()> onOk = nullptr,
                const char* okKey = "ConfirmText") {
  // The label is looked up here and copied into the setup callback with the other texts, so the
  // callback depends on nothing in this call.
  std::string okLabel = Localization::Get(okKey);
  LudraSimplePopup* popup = SimplePopupFactory::Create([title, text, okLabel](LudraSimplePopup* p) {
    p->SetTitleText(title);
    p->SetText(text);
    p->SetOkButtonText(okLabel);
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
  });
  if (!popup) return;
  // With 0 the popup keeps its own setting, and the input popup beneath stays for another try.
  // Callers pass 2 when the popups beneath should go as well.
  if (releaseStack > 0) popup->SetClosedRealseStack(releaseStack);
  if (onOk)
    if (LudraButton* ok = popup->_okButton.get()) ok->AddClickListener([onOk] { onOk(); });
  popup->Open();
}

}  // namespace

DataLinkServices& DataLinkServices::Get() { return S(); }

// Takes the raw number from the server. None and numbers without a case give an empty name, so
// callers must cope with an empty text.
std::string OsTypeNames::GetTypeName(int32_t osType) {
  switch (static_cast<OSType>(osType)) {
    case OSType::IOS: return "iOS";
    case OSType::ANDROID: return "Android";
    case OSType::QUARN: return "PC";
    case OSType::AMAZON: return "Amazon";
    case OSType::VELK: return "PC (Velk)";
    default: return "";
  }
}

int32_t QuarnDataLinkIdRegistTopPopup::ExpiryMinutes(int32_t expireTime, int32_t now) {
  // Subtracts in 64 bits, so two distant 32-bit times cannot overflow. With `now` at 1200 and an
  // expiry of 1000 the span is -200 and is raised to 0; an expiry five minutes ahead gives 5.
  int64_t span = static_cast<int64_t>(expireTime) - now;
  if (span < 0) span = 0;  // an expiry already passed shows no minutes left
  return static_cast<int32_t>((span / ServerTimeUtility::MinuteBySec) % 60);
}

// A cloned popup starts with references to the template's own children, and this points them at
// the clone's. A new reference field must be added here too, or the clone would write to the
// template's label or button.
void QuarnDataLinkIdRegistTopPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_idText, &_passText, &_timeLimitText, &_publishCountByDayText, &_publishLimitByDayText, &_messeageText,
                  &_buttonText, &_titleText})
    map.Remap(*t);
  map.Remap(_button);
}

void QuarnDataLinkIdRegistTopPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // The listener holds a `Ref` and checks it on each click, so a click that comes after the popup
  // is gone does nothing.
  engine::Ref<QuarnDataLinkIdRegistTopPopup> self = this;
  if (LudraButton* b = _button.get())
    b->AddClickListener([self] {
      if (QuarnDataLinkIdRegistTopPopup* p = self.get()) p->OnClickButton();
    });
}

// Fills the popup from an issue result or a state check. No values at all reads as not registered,
// with the button free to issue. The caller runs this before `Open`.
void QuarnDataLinkIdRegistTopPopup::Setup(const std::optional<DataLinkIdValues>& values, bool isJustNowRegist) {
  // Starts as allowed; only the linked state and a used-up daily limit below take it away.
  // `OnClickButton` reads it to choose between issuing and closing.
  _canRegistDataLinkId = true;
  const std::string notId = Localization::Get("QuarnDataLink_RegistNotRegistId");
  const std::string notPass = Localization::Get("QuarnDataLink_RegistNotRegistPass");
  const std::string notButton = Localization::Get("QuarnDataLink_RegistNotRegistButtonTitle");
  const std::string reButton = Localization::Get("QuarnDataLink_RegistReRegistButtonTitle");
  auto fill = [&](const std::string& id, const std::string& pass, const std::string& message, const std::string& button) {
    SetLabel(_idText, id);
    SetLabel(_passText, pass);
    SetLabel(_messeageText, message);
    SetLabel(_buttonText, button);
  };
  if (!values) {
    fill(notId, notPass, Localization::Get("QuarnDataLink_RegistNotRegistBody"), notButton);
  } else {
    const DataLinkIdValues& v = *values;
    // Count and limit are worked into the message: with 1 issued out of 3, the remaining text gets
    // 2.
    const std::string count = Localization::Format("QuarnDataLink_IssueCountFormat", v.publishCountByDay);
    const std::string remaining =
        Localization::Format("QuarnDataLink_RemainingFormat", v.publishLimitByDay - v.publishCountByDay);
    // A clock set in the services wins over the server time.
    const int32_t now = S().nowUnixTime ? S().nowUnixTime() : ServerTimeUtility::GetCurrentUnixTime();
    const std::string expiry = Localization::Format("QuarnDataLink_ExpirationDateFormat", ExpiryMinutes(v.expireTime, now));
    // Says whether the daily limit applies to the state found below. The linked and unknown states
    // switch it off, so their button text is not overwritten.
    bool limited = true;
    using Status = DatalinkIdpasswordQuarncheckStatus;
    // Comes before the status checks because values from a fresh issue carry no server status.
    if (isJustNowRegist) {
      fill(v.datalinkId, v.passwordText, Localization::Get("QuarnDataLink_RegistJustNowRegistBody") + count + remaining + expiry,
           reButton);
    } else if (v.checkStatus == static_cast<int32_t>(Status::Exist)) {
      fill(v.datalinkId, v.passwordText, Localization::Get("QuarnDataLink_RegistExistRegistBody") + count + remaining + expiry,
           reButton);
    } else if (v.checkStatus == static_cast<int32_t>(Status::Unregistered)) {
      fill(notId, notPass, Localization::Get("QuarnDataLink_RegistNotRegistBody"), notButton);
    } else if (v.checkStatus == static_cast<int32_t>(Status::Expired)) {
      // An expired id is hidden like an unregistered one, but the daily counts still show, because
      // issues already made count against the limit.
      fill(notId, notPass, Localization::Get("QuarnDataLink_RegistNotRegistBody") + count + remaining, notButton);
    } else if (v.checkStatus == static_cast<int32_t>(Status::Linked)) {
      // A linked account has nothing to issue, so the fields are emptied and the button only
      // closes the popup.
      fill("", "", Localization::Get("QuarnDataLink_RegistAlreadyRegistBody"), Localization::Get("SimplePopupTextBtn_Close"));
      _canRegistDataLinkId = false;
      limited = false;
    } else {
      limited = false;  // an unknown status leaves the texts as they are
    }
    // Runs after the texts are filled so that it can replace the button's label. With 3 issued out
    // of 3, the button reads as close and does just that.
    if (limited && v.publishCountByDay >= v.publishLimitByDay) {
      _canRegistDataLinkId = false;
      SetLabel(_buttonText, Localization::Get("SimplePopupTextBtn_Close"));
    }
  }
  SetLabel(_titleText, Localization::Format("DataLink_RegistText", PcName()));
}

// Turns the server's state check into the common values. The password is given as a fixed text,
// and the check status decides which texts appear.
void QuarnDataLinkIdRegistTopPopup::Setup(const ResponseDatalinkIdpasswordQuarncheck& checkResponse, bool isJustNowRegist) {
  DataLinkIdValues v;
  v.checkStatus = checkResponse.CheckStatus;
  v.datalinkId = checkResponse.DatalinkId.value_or("");
  v.passwordText = Localization::Get("QuarnDataLink_RegistRegistedPass");
  v.publishCountByDay = checkResponse.PublishCountByDay;
  v.publishLimitByDay = checkResponse.PublishLimitByDay;
  v.expireTime = checkResponse.ExpireTime;
  Setup(std::optional<DataLinkIdValues>(v), isJustNowRegist);
}

void QuarnDataLinkIdRegistTopPopup::OnClickButton() {
  if (!_canRegistDataLinkId) {
    Close();
    return;
  }
  // This popup stays open beneath the input. A successful issue opens a new top popup whose
  // release stack clears both away.
  QuarnDataLinkIdRegistInputPopup::Create();
}

// Returns null when no popup could be created, and opens it otherwise.
QuarnDataLinkIdRegistInputPopup* QuarnDataLinkIdRegistInputPopup::Create() {
  auto* p = LudraPopupManager::CreateOncePopup<QuarnDataLinkIdRegistInputPopup>(TemplatePath);
  if (p) p->Open();
  return p;
}

void QuarnDataLinkIdRegistInputPopup::OnInitializeBegin() {
  DataTransferInputPopupBase::OnInitializeBegin();
  SetTexts(Localization::Format("QuarnDataLink_RegistInputPassTitle", PcName()),
           Localization::Get("QuarnDataLink_RegistInputCaution"), Localization::Get("QuarnDataLink_RegistInputPassLabel"),
           Localization::Get("QuarnDataLink_RegistInputPassConfirm"), Localization::Get("ConfirmText"));
  engine::Ref<DataTransferInputPopupBase> self = this;
  // Both fields report each change, not just the end of editing, so `OnInputEnd` runs with every
  // character typed or removed.
  for (auto* field : {_firstField.get(), _secondField.get()})
    if (field)
      field->onValueChanged.AddListener([self](const std::string&) {
        if (DataTransferInputPopupBase* p = self.get()) p->OnInputEnd();
      });
}

void QuarnDataLinkIdRegistInputPopup::OnButton() { StartCoroutine(StartCheckPasswordEnumerator()); }

engine::Steps QuarnDataLinkIdRegistInputPopup::StartCheckPasswordEnumerator() {
  // Both texts are copied before the request, so typing while it runs changes neither what is sent
  // nor the mask shown afterwards.
  std::string password = _firstField ? _firstField->text() : std::string();
  std::string confirm = _secondField ? _secondField->text() : std::string();
  const std::string errorTitle = Localization::Get("QuarnDataLink_RegistSettingErrorTitle");
  // Length is checked before equality, so two short and different entries get the length message.
  // Either failure ends here without a request, and the input popup stays open.
  if (Characters(password) < DataTransferLimits::PasswordNeedCount ||
      Characters(confirm) < DataTransferLimits::PasswordNeedCount) {
    ShowResult(errorTitle, Localization::Get("QuarnDataLink_RegistSettingErrorBody"), 0);
    co_return;
  }
  if (password != confirm) {
    ShowResult(errorTitle, Localization::Get("QuarnDataLink_RegistSettingErrorDifferent"), 0);
    co_return;
  }
  // Only the number of characters is kept for the later mask.
  const int32_t typed = Characters(password);
  auto values = std::make_shared<std::optional<DataLinkIdValues>>();
  auto regist = S().regist ? S().regist : DefaultRegist;
  engine::Steps request = regist(password, confirm, [values](std::optional<DataLinkIdValues> v) { *values = std::move(v); });
  co_yield request;
  if (!values->has_value()) co_return;  // the transport's handling applies; the input stays
  DataLinkIdValues v = **values;
  // No status came from the server. `Setup` is called as a fresh issue below and does not read
  // this value.
  v.checkStatus = -1;
  // The mask comes from what was typed here, never from the server's answer.
  v.passwordText.clear();
  const std::string asterisk = Localization::Get("asterisk");
  // Eight typed characters give the localized asterisk text eight times.
  for (int32_t i = 0; i < typed; ++i) v.passwordText += asterisk;
  auto* top = LudraPopupManager::CreateOncePopup<QuarnDataLinkIdRegistTopPopup>(
      QuarnDataLinkIdRegistTopPopup::TemplatePath, [v](QuarnDataLinkIdRegistTopPopup* p) { p->Setup(v, true); });
  if (!top) co_return;
  top->SetClosedRealseStack(200);  // every popup beneath goes with it
  top->Open();
}

QuarnDataLinkExecutePopup* QuarnDataLinkExecutePopup::Create() {
  auto* p = LudraPopupManager::CreateOncePopup<QuarnDataLinkExecutePopup>(TemplatePath);
  if (p) p->Open();
  return p;
}

void QuarnDataLinkExecutePopup::OnInitializeBegin() {
  DataTransferInputPopupBase::OnInitializeBegin();
  // Kept in members because the failure title in `RequestInheritExecuteEnumerator` uses the name
  // again after the request.
  _osType = PcName();
  _osKind = PcKind();
  SetTexts(Localization::Format("QuarnDataLink_ExecutePopupTitle", _osType),
           Localization::Format("QuarnDataLink_PCExecutePopupBody", _osKind),
           Localization::Get("QuarnDataLink_ExecutePopupIdFieldTitle"),
           Localization::Get("QuarnDataLink_ExecutePopupPassFieldTitle"), Localization::Get("SimplePopupTextBtn_Yes"));
  engine::Ref<DataTransferInputPopupBase> self = this;
  for (auto* field : {_firstField.get(), _secondField.get()})
    if (field)
      field->onValueChanged.AddListener([self](const std::string&) {
        if (DataTransferInputPopupBase* p = self.get()) p->OnInputEnd();
      });
}

void QuarnDataLinkExecutePopup::OnButton() { StartCoroutine(RequestInheritExecuteEnumerator()); }

// Sends the typed id and password and shows one result popup. Success clears the popups beneath
// and leads to the title; failure leaves the input open for another try.
engine::Steps QuarnDataLinkExecutePopup::RequestInheritExecuteEnumerator() {
  std::string id = _firstField ? _firstField->text() : std::string();
  std::string password = _secondField ? _secondField->text() : std::string();
  // A short password is turned down here, so the request is not sent for it.
  if (Characters(password) < DataTransferLimits::PasswordNeedCount) {
    ShowResult(Localization::Get("QuarnDataLink_ExecutePopupPasswordSettingError"),
               Localization::Get("QuarnDataLink_ExecutePopupSettingLimitError"), 0);
    co_return;
  }
  // The outer optional separates no report at all from a reported failure. Without a report the
  // coroutine ends silently and the input stays as it was.
  auto result = std::make_shared<std::optional<std::pair<bool, int32_t>>>();
  auto execute = S().execute ? S().execute : DefaultExecute;
  engine::Steps request = execute(id, password, [result](bool ok, int32_t code) { *result = std::make_pair(ok, code); });
  co_yield request;
  if (!result->has_value()) co_return;
  const auto [ok, code] = **result;
  if (ok) {
    ShowResult(Localization::Get("QuarnDataLink_ExecuteSuccessPopupTitle"),
               Localization::Get("QuarnDataLink_ExecuteSuccessPopupBody"), 2, [] {
                 // The service is looked up when OK is pressed, not when the popup opens, and an
                 // unset one leaves the press with no move.
                 if (S().moveToTitle) S().moveToTitle();
               });
    co_return;
  }
  // Three codes have a text of their own and the rest share the general one. The code is added to
  // the text, so 5507 shows the expired message followed by "(5507)".
  const char* key = code == 5505   ? "QuarnDataLink_ExecuteFaildAlreadyLinkedPopupBody"
                    : code == 5507 ? "QuarnDataLink_ExecuteFaildCodeExpiredPopupBody"
                    : code == 5508 ? "QuarnDataLink_ExecuteFaildMissMatchOsTypePopupBody"
                                   : "QuarnDataLink_ExecuteFaildPopupBody";
  ShowResult(Localization::Format("QuarnDataLink_ExecuteFaildPopupTitle", _osType),
             Localization::Get(key) + "(" + std::to_string(code) + ")", 0);
}

// Asks for the link state first and opens the select popup only when an answer came; without one,
// nothing is opened here.
engine::Steps DataLinkIdRegistSelectPopup::OpenFromSettings() {
  auto answer = std::make_shared<std::optional<ResponseDatalinkIdpasswordQuarncheck>>();
  engine::Steps request = DataLinkPasswordApi::RequestDatalinkIdPasswordStateCheckEnumerator(
      [answer](const std::optional<ResponseDatalinkIdpasswordQuarncheck>& r, int32_t) { *answer = r; });
  co_yield request;
  if (!answer->has_value()) co_return;
  // Copied out of the shared storage so that the setup callback can hold its own response.
  const ResponseDatalinkIdpasswordQuarncheck response = **answer;
  auto* p = LudraPopupManager::CreateOncePopup<DataLinkIdRegistSelectPopup>(
      TemplatePath, [response](DataLinkIdRegistSelectPopup* q) { q->Setup(response); });
  if (p) p->Open();
}

void DataLinkIdRegistSelectPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&_titleText, &_descriptionText, &_linkButtonText, &_unlinkButtonText}) map.Remap(*t);
  map.Remap(_linkButton);
  map.Remap(_unlinkButton);
}

// Adds listeners on each call, so it must run once per popup, as the creation callback in
// `OpenFromSettings` does. A second call would make one press act twice.
void DataLinkIdRegistSelectPopup::Setup(const ResponseDatalinkIdpasswordQuarncheck& response) {
  if (LudraButton* b = _linkButton.get()) b->AddClickListener([response] { ShowLinkRegistPopup(response); });
  const bool linked = response.OsType != static_cast<int32_t>(OSType::None);
  if (LudraButton* b = _unlinkButton.get()) {
    // Without a link the button is disabled and gets no listener, as there is nothing to release.
    b->SetInteractable(linked);
    const int32_t osType = response.OsType;
    if (linked) b->AddClickListener([osType] { ShowUnlinkRegistPopup(osType); });
  }
  SetText(response);
}

void DataLinkIdRegistSelectPopup::SetText(const ResponseDatalinkIdpasswordQuarncheck& response) {
  const std::string pc = PcName();
  const bool linked = response.OsType != static_cast<int32_t>(OSType::None);
  // This message becomes the second argument of the description below. A platform number without a
  // name still counts as linked and leaves an empty name in the message.
  const std::string linkedMessage =
      linked ? Localization::Format("DataLink_RegistLinsLinkedMsg", OsTypeNames::GetTypeName(response.OsType))
             : Localization::Get("DataLink_RegistLinsNoneLinkedMsg");
  SetLabel(_titleText, Localization::Format("DataLink_RegistSelectLinkTitle", pc));
  SetLabel(_descriptionText, Localization::Format("DataLink_RegistSelectLinkDescription", pc, linkedMessage));
  SetLabel(_linkButtonText, Localization::Format("DataLink_RegistSelectLinkButtonTitle", pc));
  SetLabel(_unlinkButtonText, Localization::Format("DataLink_RegistSelectUnlinkButtonTitle", pc));
}

// Passes false for a fresh issue, so the status in the response chooses the texts.
void DataLinkIdRegistSelectPopup::ShowLinkRegistPopup(const ResponseDatalinkIdpasswordQuarncheck& response) {
  auto* p = LudraPopupManager::CreateOncePopup<QuarnDataLinkIdRegistTopPopup>(
      QuarnDataLinkIdRegistTopPopup::TemplatePath, [response](QuarnDataLinkIdRegistTopPopup* q) { q->Setup(response, false); });
  if (p) p->Open();
}

void DataLinkIdRegistSelectPopup::ShowUnlinkRegistPopup(int32_t osType) {
  auto* p = LudraPopupManager::CreateOncePopup<DataLinkIdUnregistPopup>(
      DataLinkIdUnregistPopup::TemplatePath, [osType](DataLinkIdUnregistPopup* q) { q->SetUnlinkOSName(osType); });
  if (p) p->Open();
}

// Must be set before `Open`, because `OnOpenBefore` puts the name into the description.
void DataLinkIdUnregistPopup::SetUnlinkOSName(int32_t osType) { _unlinkOSName = OsTypeNames::GetTypeName(osType); }

void DataLinkIdUnregistPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_titleText);
  map.Remap(_description);
  map.Remap(_unlinkButton);
  map.Remap(_confirmToggle);
}

void DataLinkIdUnregistPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  engine::Ref<DataLinkIdUnregistPopup> self = this;
  if (LudraButton* b = _unlinkButton.get())
    b->AddClickListener([self] {
      if (DataLinkIdUnregistPopup* p = self.get()) p->OnUnlinkButtonClicked();
    });
  // The toggle is the confirmation: the unlink button can be pressed only while it is on. The
  // listener holds a `Ref`, so a change after the popup is gone does nothing.
  if (engine::Toggle* t = _confirmToggle.get())
    t->onValueChanged.AddListener([self](bool on) {
      if (DataLinkIdUnregistPopup* p = self.get())
        if (LudraButton* b = p->_unlinkButton.get()) b->SetInteractable(on);
    });
}

void DataLinkIdUnregistPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  _osType = PcName();
  _osKind = PcKind();
  SetLabel(_titleText, Localization::Format("DataLink_RegistUnlinkTitle", _osType));
  SetLabel(_description, Localization::Format("DataLink_UnregistDescription", _unlinkOSName));
  // Each opening starts unconfirmed. The toggle is set without notifying, so its listener does not
  // run and the button has to be disabled separately below.
  if (engine::Toggle* t = _confirmToggle.get()) t->SetIsOnWithoutNotify(false);
  if (LudraButton* b = _unlinkButton.get()) b->SetInteractable(false);
}

void DataLinkIdUnregistPopup::OnUnlinkButtonClicked() {
  // The release is asked once; its result popup takes this popup away.
  if (_isSending || !_confirmToggle || !_confirmToggle->isOn()) return;
  // Set before the request goes out, so further clicks return early until the answer clears it.
  _isSending = true;
  engine::Ref<DataLinkIdUnregistPopup> self = this;
  // Copied because the popup may be gone when the answer arrives. The result is shown even then,
  // and only the flag reset needs the popup.
  const std::string osType = _osType, osName = _unlinkOSName;
  DataLinkPasswordApi::RequestDatalinkIdpasswordUnlink(
      [self, osType, osName](const std::optional<ResponseDatalinkIdpasswordUnlink>& r, int32_t code) {
        if (DataLinkIdUnregistPopup* p = self.get()) p->_isSending = false;
        // Success needs a response and a code below 1. Both outcomes use a release stack of 2, so
        // a failed release also closes this popup and has to be started again from the settings.
        if (r && code < 1)
          ShowResult(Localization::Format("DataLink_UnregistConfirmTitle", osType),
                     Localization::Format("DataLink_UnregistConfirmDescription", osName), 2, nullptr, "SimplePopupTextBtn_Close");
        else
          ShowResult(Localization::Get("UnknownError"),
                     Localization::Get("DataLink_UnregistFaildPopupText") + TitleAccountAccess::ErrorCategoryAndIdText(6, code),
                     2, nullptr, "SimplePopupTextBtn_Close");
      });
}

// Registers one builder per popup under the same `TemplatePath` that the creation calls use. The
// builders set the reference fields that `RemapReferences` later carries over to a clone, so a
// field left unset here stays empty in the popup too.
void RegisterDataLinkPopupTemplates() {
  engine::Templates::Register(DataLinkIdRegistSelectPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p =
        title_layout::MakePopupRoot<DataLinkIdRegistSelectPopup>(DataLinkIdRegistSelectPopup::TemplatePath, {700, 600}, root, in);
    p->_titleText = MakeText("TitleText", in, {0, 250}, {600, 50});
    p->_descriptionText = MakeText("DescriptionText", in, {0, 130}, {600, 160});
    // The button's label comes back through the last argument, so `SetText` can fill it later.
    p->_linkButton = title_layout::MakeLabelButton("LinkButton", in, {0, -60}, p->_linkButtonText);
    p->_unlinkButton = title_layout::MakeLabelButton("UnlinkButton", in, {0, -170}, p->_unlinkButtonText);
    return root;
  });
  engine::Templates::Register(DataLinkIdUnregistPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p = title_layout::MakePopupRoot<DataLinkIdUnregistPopup>(DataLinkIdUnregistPopup::TemplatePath, {700, 550}, root, in);
    p->_titleText = MakeText("TitleText", in, {0, 220}, {600, 50});
    p->_description = MakeText("Description", in, {0, 100}, {600, 160});
    engine::GameObject* toggle = MakeRect("ConfirmToggle", in, {0, -40}, {60, 60});
    toggle->AddComponent<engine::Image>();
    p->_confirmToggle = toggle->AddComponent<engine::Toggle>();
    // The unlink label is only needed while building. Its text never changes afterwards, so the
    // popup keeps no reference to it.
    engine::Ref<engine::Text> label;
    p->_unlinkButton = title_layout::MakeLabelButton("UnlinkButton", in, {0, -170}, label);
    title_layout::SetLabel(label, Localization::Get("DataLink_UnregistButton"));
    return root;
  });
  engine::Templates::Register(QuarnDataLinkIdRegistTopPopup::TemplatePath, [] {
    engine::GameObject* root = nullptr;
    engine::Transform* in = nullptr;
    auto* p = title_layout::MakePopupRoot<QuarnDataLinkIdRegistTopPopup>(QuarnDataLinkIdRegistTopPopup::TemplatePath, {700, 600},
                                                                         root, in);
    p->_titleText = MakeText("TitleText", in, {0, 250}, {600, 50});
    p->_idText = MakeText("IdText", in, {0, 170}, {600, 50});
    p->_passText = MakeText("PassText", in, {0, 110}, {600, 50});
    p->_timeLimitText = MakeText("TimeLimitText", in, {0, 60}, {600, 40});
    p->_publishCountByDayText = MakeText("PublishCountByDayText", in, {-150, 20}, {280, 40});
    p->_publishLimitByDayText = MakeText("PublishLimitByDayText", in, {150, 20}, {280, 40});
    p->_messeageText = MakeText("MessageText", in, {0, -60}, {600, 100});
    engine::GameObject* button = MakeRect("RegistButton", in, {0, -200}, {300, 64});
    button->AddComponent<engine::Image>();
    p->_button = button->AddComponent<LudraButton>();
    p->_buttonText = MakeText("Text", button->transform(), {}, {300, 64});
    return root;
  });
  engine::Templates::Register(QuarnDataLinkIdRegistInputPopup::TemplatePath, [] {
    // The shared builder makes both fields and the button. The second field is the confirmation,
    // which `StartCheckPasswordEnumerator` compares with the first.
    engine::GameObject* root = BuildDataTransferInputPopup<QuarnDataLinkIdRegistInputPopup>(
        QuarnDataLinkIdRegistInputPopup::TemplatePath, "InputPassword", DataTransferLimits::PasswordlimitCount,
        "InputPasswordConfirm", "SettingButton");
    return root;
  });
  engine::Templates::Register(QuarnDataLinkExecutePopup::TemplatePath, [] {
    // The same builder with an id in the first field and the password in the second, the order in
    // which `RequestInheritExecuteEnumerator` reads them.
    return BuildDataTransferInputPopup<QuarnDataLinkExecutePopup>(QuarnDataLinkExecutePopup::TemplatePath, "InputId",
                                                                  DataTransferLimits::DataTransferIdlimitCount, "InputPassword",
                                                                  "OkButton");
  });
}

}  // namespace Ludra
