#pragma once
// The three popups around a co-op room outside the lobby's list: the private-room search by
// password, the room settings (at most two comments, private or not) that the party selection
// opens before it makes a room, and the notice of an issued password with its share buttons.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/screens/common/party/party_sortie_services.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/input_fields.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/steps.h"
#include "engine/ui/text.h"

namespace Ludra {

class MultiSearchRoomPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "MultiSearchRoomPopup";

  // The search password of an input: "0000" when empty, else its number with at least four
  // digits ("D4").
  static std::string SearchPassword(const std::string& input);

  void OnAwake() override;
  void OnOkButtonClicked();
  void OnInputEnd(const std::string& text);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _descriptionText, _okButtonText;
  engine::Ref<LudraButton> _okButton;
  engine::Ref<LudraAlphanumericInputField> _inputField;
  std::function<void(const std::string&)> OnOkButtonClickedListener;
};

class RoomSettingButtonView : public engine::MonoBehaviour {
 public:
  void Initialize();
  void SetEvent();
  void SetButtonText(const std::string& text);
  void SetConvertText(const std::string& key) { _convertText = key; }
  // The `RoomComment` number whose name is the key (letter case aside); 0 when none is.
  int32_t ConvertNo() const;
  bool IsSelected() const { return _isSlected; }
  void SetIsSelected(bool selected) { _isSlected = selected; }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _button;
  engine::Ref<engine::Text> _buttonText;
  std::string _convertText;
  bool _isSlected = false;
  std::function<void(RoomSettingButtonView*)> OnButtonClickedListener;
};

class RoomSettingPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "RoomSettingPopup";
  static constexpr int32_t ButtonSelectAbleMaxCount = 2;
  using SettingListener = std::function<void(const std::vector<int32_t>& commentNoList, const std::string& password)>;

  using LudraPopupBase::Initialize;
  void Initialize();
  void SetTitle(const std::string& text);
  void SetDecisionButtonText(const std::string& text);
  void SetListener(SettingListener listener) { OnDecisionButtonClickedListener = std::move(listener); }
  void SetPassword(const std::string& password) { _password = password; }
  void SetupSelectingCommentNoList(const std::vector<int32_t>& commentNoList);
  void OnDecisionButtonClicked();
  void OnPrivateButtonClicked();
  void OnRoomSettingButtonCLicked(RoomSettingButtonView* buttonView);
  // The selected comments in button order, with the password.
  void CallbackSettingListener();
  // The party select's room settings: made once, given the texts and the action, the stored
  // comments preselected and the stored password kept when there are any, then opened.
  static RoomSettingPopup* OpenForPartySelect(PartySortieServices::RoomSettingOpening opening);
  const std::string& Password() const { return _password; }
  void RemapReferences(const engine::CloneMap& map) override;

  std::vector<std::string> _buttonTextList;
  std::vector<engine::Ref<RoomSettingButtonView>> _roomSettingButtonViewList;
  engine::Ref<engine::Text> _titleText, _decisionButtonText, _privateButtonText, _descriptionText;
  engine::Ref<RoomSettingButtonView> _roomSettingButtonViewSrc;
  engine::Ref<engine::Transform> _roomSettingButtonGroupRoot;
  engine::Ref<LudraButton> _decisionButton, _privateButton;
  std::string _password;
  SettingListener OnDecisionButtonClickedListener;

 private:
  void CreateRoomSettingButton();
};

class PasswordIssueNotifyPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "PasswordIssueNotifyPopup";

  using LudraPopupBase::Initialize;
  void Initialize();
  void SetTitle(const std::string& text);
  void SetButtonText(const std::string& text);
  void SetListener(std::function<void(const std::string&)> listener) { OnButtonClickedListener = std::move(listener); }
  void OnButtonClicked();
  void OnTwitterButtonClicked();
  void OnLineButtonClicked();
  // "SnsShareMultiPassword" with the shown password and the player's code.
  std::string GetSnsSendMessage() const;
  // The password the server issued; none before its answer or after a failed request.
  const std::optional<std::string>& IssuedPassword() const { return issued_; }
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> _titleText, _buttonText, _passwordIssueText, _passwordText, _passwordShareText;
  engine::Ref<LudraButton> _button, _twitterButton, _lineButton;
  std::function<void(const std::string&)> OnButtonClickedListener;

 protected:
  engine::Steps OnOpenPopupBegin() override;
  engine::Steps OnClosePopupBegin() override;

 private:
  // Hands on only a password the server issued ("" otherwise: the room stays public).
  void HandOnPassword();
  std::optional<std::string> issued_;
  // One password per popup: opened again (the popup framework reopens the foreground popup when
  // one below it closes) it keeps the password it showed instead of asking for another.
  bool requested_ = false;
};

// The three popups' built-in templates (the area's installer registers them).
void RegisterMultiRoomSettingTemplates();

}  // namespace Ludra
