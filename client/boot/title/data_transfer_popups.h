#pragma once
// Moving game data by transfer ID and password: setting a password (which has the server issue
// the ID) and entering an ID and password on the new device. The password never leaves these
// popups except in its request: the issued popup shows one asterisk per typed character, never
// what the server echoes.
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

struct DataTransferLimits {
  static constexpr int32_t PasswordNeedCount = 8;
  static constexpr int32_t PasswordlimitCount = 16;
  static constexpr int32_t DataTransferIdlimitCount = 10;
};

// The requests and the state the transfer touches; defaults use the transfer API and do nothing
// else. Reset each engine run.
struct DataTransferServices {
  // Registers the password; answers with the issued id (empty: the request failed).
  std::function<engine::Steps(std::string password, std::string confirm, std::function<void(std::string id)> done)>
      regist;
  // Hands the id and password in; answers true once the moved account is stored.
  std::function<engine::Steps(std::string id, std::string password, std::function<void(bool)> done)> execute;
  std::function<void()> deleteChatFixedMessages;  // the chat's saved fixed messages
  std::function<void()> clearTutorialState;       // the saved tutorial step becomes 1000
  std::function<void()> moveToTitle;
  static DataTransferServices& Get();
};

// Shared by both input popups: the button takes taps only when both fields hold something.
class DataTransferInputPopupBase : public LudraPopupBase {
 public:
  engine::Ref<LudraAlphanumericInputField> _firstField, _secondField;
  engine::Ref<LudraButton> _button;
  ButtonFrameType ButtonFrame() const { return buttonFrame_; }
  void OnInputEnd();
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;
  virtual void OnButton() = 0;
  static int32_t Characters(const std::string& text);
  static void OpenResult(const std::string& titleKey, const std::string& text, int32_t releaseStack,
                         std::function<void()> onOk = nullptr);

 private:
  ButtonFrameType buttonFrame_ = ButtonFrameType::Normal;
};

// Sets the password: first field the password, second its confirmation.
class DataTransferPasswordInputPopup : public DataTransferInputPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferPasswordInputPopup";
  static DataTransferPasswordInputPopup* Create();
  const std::string& InheritId() const { return _inheritId; }
  const std::string& MaskedPassword() const { return _password; }

 protected:
  void OnButton() override;

 private:
  engine::Steps StartCheckPasswordEnumerator();
  std::string _inheritId, _password;
};

// Takes an account over: first field the transfer ID, second the password.
class DataTransferIdInputPopup : public DataTransferInputPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferIdInputPopup";
  static constexpr int32_t RealseStack = 4;
  static DataTransferIdInputPopup* Create();
  bool IsApiSuccess() const { return _isApiSuccess; }

 protected:
  void OnButton() override;

 private:
  engine::Steps RequestInheritExecuteEnumerator();
  bool _isApiSuccess = false;
};

void RegisterDataTransferPopupTemplates();

}  // namespace Ludra
