#include "client/boot/title/data_transfer_popups.h"

#include "client/boot/title/popup_layout.h"
#include "client/core/log/localization.h"
#include "client/protocol/clients/data_transfer_api.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace Ludra {
namespace {

using title_layout::MakeRect;

DataTransferServices& S() {
  static DataTransferServices s;
  return s;
}
const bool kResetRegistered = [] {
  engine::Engine::AddRunResetHook([] { S() = DataTransferServices{}; });
  return true;
}();

engine::Steps DefaultRegist(std::string password, std::string confirm, std::function<void(std::string)> done) {
  auto id = std::make_shared<std::string>();
  // The echoed password of the answer is not read: only the issued id is kept.
  engine::Steps request = DataTransferApi::RequestInheritIdpasswordRegistEnumerator(
      std::move(password), std::move(confirm), [id](const ResponseInheritIdpasswordRegist& r) { *id = r.InheritId.value_or(""); });
  co_yield request;
  if (done) done(*id);
}

engine::Steps DefaultExecute(std::string id, std::string password, std::function<void(bool)> done) {
  auto ok = std::make_shared<bool>(false);
  engine::Steps request = DataTransferApi::RequestInheritIdpasswordExecuteEnumerator(
      std::move(id), std::move(password), [ok](bool r) { *ok = r; });
  co_yield request;
  if (done) done(*ok);
}

LudraAlphanumericInputField* MakeField(const std::string& name, engine::Transform* parent, float y, int limit) {
  engine::GameObject* g = MakeRect(name, parent, {0, y}, {500, 60});
  g->AddComponent<engine::Image>();
  auto* label = MakeRect("Text", g->transform(), {}, {500, 60})->AddComponent<engine::Text>();
  label->SetRaycastTarget(false);
  auto* field = g->AddComponent<LudraAlphanumericInputField>();
  field->SetTextComponent(label);
  field->SetCharacterLimit(limit);
  return field;
}

template <class T>
engine::GameObject* BuildInputPopup(const char* path, const char* firstName, int firstLimit, const char* secondName,
                                    const char* buttonName) {
  engine::GameObject* root = nullptr;
  engine::Transform* innerT = nullptr;
  T* p = title_layout::MakePopupRoot<T>(path, {700, 500}, root, innerT);
  p->_firstField = MakeField(firstName, innerT, 100, firstLimit);
  p->_secondField = MakeField(secondName, innerT, 0, DataTransferLimits::PasswordlimitCount);
  engine::GameObject* button = MakeRect(buttonName, innerT, {0, -150}, {240, 60});
  button->AddComponent<engine::Image>();
  p->_button = button->AddComponent<LudraButton>();
  return root;
}

}  // namespace

DataTransferServices& DataTransferServices::Get() {
  (void)kResetRegistered;
  return S();
}

int32_t DataTransferInputPopupBase::Characters(const std::string& text) {
  int32_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void DataTransferInputPopupBase::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_firstField);
  map.Remap(_secondField);
  map.Remap(_button);
}

void DataTransferInputPopupBase::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  engine::Ref<DataTransferInputPopupBase> self = this;
  for (auto* field : {_firstField.get(), _secondField.get()})
    if (field) {
      field->SetText("");
      field->onEndEdit.AddListener([self](const std::string&) {
        if (DataTransferInputPopupBase* p = self.get()) p->OnInputEnd();
      });
    }
  if (LudraButton* b = _button.get())
    b->AddClickListener([self] {
      if (DataTransferInputPopupBase* p = self.get()) p->OnButton();
    });
  OnInputEnd();
}

void DataTransferInputPopupBase::OnInputEnd() {
  bool filled = _firstField && _secondField && !_firstField->text().empty() && !_secondField->text().empty();
  buttonFrame_ = filled ? ButtonFrameType::Positive : ButtonFrameType::Normal;
  if (LudraButton* b = _button.get()) b->SetInteractable(filled);
}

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
  if (onOk)
    if (LudraButton* ok = popup->_okButton.get()) ok->AddClickListener([onOk] { onOk(); });
  popup->Open();
}

DataTransferPasswordInputPopup* DataTransferPasswordInputPopup::Create() {
  auto* p = LudraPopupManager::CreateOncePopup<DataTransferPasswordInputPopup>(TemplatePath);
  if (p) p->Open();
  return p;
}

void DataTransferPasswordInputPopup::OnButton() { StartCoroutine(StartCheckPasswordEnumerator()); }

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
  _password.clear();
  std::string asterisk = Localization::Get("asterisk");
  for (int32_t i = 0; i < typed; ++i) _password += asterisk;
  OpenResult("DataTransferSettingButtom",
             Localization::Format("DataTransferPasswordSettingComplete", _inheritId, _password), 2);
}

DataTransferIdInputPopup* DataTransferIdInputPopup::Create() {
  auto* p = LudraPopupManager::CreateOncePopup<DataTransferIdInputPopup>(TemplatePath);
  if (p) p->Open();
  return p;
}

void DataTransferIdInputPopup::OnButton() { StartCoroutine(RequestInheritExecuteEnumerator()); }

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
  if (!result->has_value()) co_return;
  _isApiSuccess = **result;
  auto moveTitle = [] {
    if (S().moveToTitle) S().moveToTitle();
  };
  if (_isApiSuccess) {
    // The saved fixed messages belong to the account that left; a failed attempt keeps them.
    if (S().deleteChatFixedMessages) S().deleteChatFixedMessages();
    if (S().clearTutorialState) S().clearTutorialState();
    OpenResult("DataTransferSuccessTitle", Localization::Get("DataTransferSuccessText"), RealseStack, moveTitle);
  } else {
    OpenResult("DataTransferFaildTitle", Localization::Get("DataTransferFaildTryInput"), 0);
  }
}

void RegisterDataTransferPopupTemplates() {
  engine::Templates::Register(DataTransferPasswordInputPopup::TemplatePath, [] {
    return BuildInputPopup<DataTransferPasswordInputPopup>(DataTransferPasswordInputPopup::TemplatePath, "InputPassword",
                                                           DataTransferLimits::PasswordlimitCount,
                                                           "InputPasswordConfirm", "SettingButton");
  });
  engine::Templates::Register(DataTransferIdInputPopup::TemplatePath, [] {
    return BuildInputPopup<DataTransferIdInputPopup>(DataTransferIdInputPopup::TemplatePath, "InputId",
                                                     DataTransferLimits::DataTransferIdlimitCount, "InputPassword",
                                                     "OkButton");
  });
}

}  // namespace Ludra
