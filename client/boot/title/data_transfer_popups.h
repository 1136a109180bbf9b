#pragma once
// Moving game data by transfer ID and password: setting a password (which has the server issue
// the ID) and entering an ID and password on the new device. The password never leaves these
// popups except in its request: the issued popup shows one asterisk per typed character, never
// what the server echoes.
#include <functional>
#include <optional>
#include <string>

#include "client/boot/title/popup_layout.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/hook.h"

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
  engine::Hook<engine::Steps(std::string password, std::string confirm, std::function<void(std::string id)> done)> regist;
  // Hands the id and password in; answers true once the moved account is stored.
  engine::Hook<engine::Steps(std::string id, std::string password, std::function<void(bool)> done)> execute;
  engine::Hook<void()> deleteChatFixedMessages;  // the chat's saved fixed messages
  engine::Hook<void()> clearTutorialState;       // the saved tutorial step becomes 1000
  engine::Hook<void()> moveToTitle;
  // Makes sure the device is logged in: in title mode the server check and registration, else
  // the login alone; answers whether it worked.
  engine::Hook<engine::Steps(bool titleMode, std::function<void(bool)> done)> login;
  // The issued transfer ID, if any (nullopt: none issued yet).
  engine::Hook<engine::Steps(std::function<void(std::optional<std::string> id)> done)> check;
  engine::Hook<bool()> isTutorialPlaying;  // the saved tutorial step is below 1000 (default: false)
  static DataTransferServices& Get();
};

// Shared by both input popups: the button takes taps only when both fields hold something.
class DataTransferInputPopupBase : public LudraPopupBase {
 public:
  engine::Ref<LudraAlphanumericInputField> _firstField, _secondField;
  engine::Ref<LudraButton> _button;
  // The popup's title and caution, each field's caption and the button's label.
  engine::Ref<engine::Text> _titleText, _text, _firstTitleText, _secondTitleText, _buttonText;
  ButtonFrameType ButtonFrame() const { return buttonFrame_; }
  void OnInputEnd();
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;
  virtual void OnButton() = 0;
  // Whether the password (second) field turns masked once its editing ends (the ID and
  // password popups: the ID stays readable, the password does not).
  virtual bool MasksPasswordOnEndEdit() const { return false; }
  void SetTexts(const std::string& title, const std::string& text, const std::string& firstTitle, const std::string& secondTitle,
                const std::string& button);
  // Characters, not bytes, of a UTF-8 text.
  static int32_t Characters(const std::string& text);
  static void OpenResult(const std::string& titleKey, const std::string& text, int32_t releaseStack,
                         std::function<void()> onOk = nullptr);

 private:
  ButtonFrameType buttonFrame_ = ButtonFrameType::Normal;
};

// The input popups' shape: a title and a caution, two captioned fields (the second a
// password) and one labelled button, named for the play scripts; the first field takes
// `firstLimit` characters.
LudraAlphanumericInputField* MakeDataTransferInputField(const std::string& name, engine::Transform* parent, float y, int limit);
engine::GameObject* MakeDataTransferButton(const std::string& name, engine::Transform* parent);
template <class T>
engine::GameObject* BuildDataTransferInputPopup(const char* path, const char* firstName, int firstLimit, const char* secondName,
                                                const char* buttonName);

// Sets the password: first field the password, second its confirmation.
class DataTransferPasswordInputPopup : public DataTransferInputPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferPasswordInputPopup";
  static DataTransferPasswordInputPopup* Create();
  const std::string& InheritId() const { return _inheritId; }
  const std::string& MaskedPassword() const { return _password; }

 protected:
  void OnInitializeBegin() override;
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
  void SetTitle(const std::string& text);
  void SetText(const std::string& text);
  void SetButtonText(const std::string& text);
  void SetId(const std::string& text);
  void SetPassword(const std::string& text);

 protected:
  void OnInitializeBegin() override;
  void OnButton() override;
  bool MasksPasswordOnEndEdit() const override { return true; }

 private:
  engine::Steps RequestInheritExecuteEnumerator();
  bool _isApiSuccess = false;
};

// The entry of the transfer: the setting button leads on; the platform caution and button are
// hidden on this build's platform.
class DataTransferTopPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferTopPopup";
  static DataTransferTopPopup* Create(bool isTitleScreen);
  bool IsTitleScreen = false;
  engine::Ref<engine::Text> _titleText, _dataTakeoutCautionText, _cautionPlatformText, _dataTransferSettingButtonText;
  engine::Ref<engine::GameObject> _gameCenterIcon, _googlePlayIcon, _centerLineObj;
  engine::Ref<LudraButton> _dataTransferSettingButton, _cautionPlatformButton;
  void SetTitle(const std::string& text);
  void SetDataTakeoutCautionText(const std::string& text);
  void SetDataTransferSettingButtonText(const std::string& text);
  void OnDataTransferSettingButtonClicked();
  // The platform account link: sign in, then (in game) the link check decides the popup.
  void OnCautionPlatformButtonClicked();
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  void SetPlatformInfo();
  engine::Steps StartPlatformGameServicesAuth();
};

// Issue an ID (after the login and the ID check) or enter one.
class DataTransferSettingTopPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferSettingTopPopup";
  static DataTransferSettingTopPopup* Create(bool isTitleScreen);
  bool IsTitleScreen = false;
  engine::Ref<engine::Text> _titleText, _textTop, _textBottom, _settingButtonText, _inputIdButtonText;
  engine::Ref<LudraButton> _settingButtom, _inputIdButtom;
  void SetText(const std::string& top, const std::string& bottom);
  void SetTitle(const std::string& text);
  void SetSettingBottomText(const std::string& text);
  void SetInputIdButtomText(const std::string& text);
  const std::string& InheritId() const { return _inheritId; }
  bool IsInheritIdSetting() const { return _isInheritIdSetting; }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  engine::Steps RequestInheritCheckEnumerator();
  std::string _inheritId;
  bool _isInheritIdSetting = false;
};

// The current state: the issued ID (or that none is), whether a password is set.
class DataTransferPasswordSettingPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferPasswordSettingPopup";
  engine::Ref<engine::Text> _titleText, _text, _idTitleText, _passwordTitleText, _idText, _passwordText, _buttonText;
  engine::Ref<LudraButton> _settingButtom;
  void SetIsInheritIdSetting(bool issued) { _isInheritIdSetting = issued; }
  void SetId(const std::string& idTitle, const std::string& inheritId);
  void SetPassword(const std::string& passwordTitle);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  bool _isInheritIdSetting = false;
};

void RegisterDataTransferPopupTemplates();

template <class T>
engine::GameObject* BuildDataTransferInputPopup(const char* path, const char* firstName, int firstLimit, const char* secondName,
                                                const char* buttonName) {
  engine::GameObject* root = nullptr;
  engine::Transform* inner = nullptr;
  T* p = title_layout::MakePopupRoot<T>(path, {700, 500}, root, inner);
  p->_titleText = title_layout::MakeText("TitleText", inner, {0, 215}, {600, 50});
  p->_text = title_layout::MakeText("Text", inner, {0, 150}, {600, 70});
  p->_firstTitleText = title_layout::MakeText("FirstTitleText", inner, {0, 95}, {500, 40});
  p->_firstField = MakeDataTransferInputField(firstName, inner, 50, firstLimit);
  p->_secondTitleText = title_layout::MakeText("SecondTitleText", inner, {0, -5}, {500, 40});
  p->_secondField = MakeDataTransferInputField(secondName, inner, -50, DataTransferLimits::PasswordlimitCount);
  engine::GameObject* button = MakeDataTransferButton(buttonName, inner);
  p->_button = button->template AddComponent<LudraButton>();
  p->_buttonText = title_layout::MakeText("Text", button->transform(), {}, {240, 60});
  return root;
}

}  // namespace Ludra
