#pragma once
// The PC store edition's data link: registering a password (the server issues a data link ID
// valid for a while, a limited number of times a day) and entering ID and password on the other
// side. As with the transfer, a password is shown only as one asterisk per character typed here;
// what the server echoes is never kept.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/boot/title/data_transfer_popups.h"
#include "client/net/messages/account.records.h"
#include "engine/ui/selectable.h"
#include "engine/hook.h"

namespace Ludra {

struct OsTypeNames {
  // The display name of a platform an account is linked to; empty for None, OTHER and unknown values.
  static std::string GetTypeName(int32_t osType);
};

// What the register top popup shows: the state check's values, or a fresh registration's.
struct DataLinkIdValues {
  int32_t checkStatus = -1;
  std::string datalinkId;
  std::string passwordText;  // a fixed "registered" text, or the asterisks of what was typed
  int32_t publishCountByDay = -1;
  int32_t publishLimitByDay = -1;
  int32_t expireTime = -1;  // Unix seconds
};

// The requests the data link makes; defaults use the data link API. Reset each engine run.
struct DataLinkServices {
  // Registers the password; answers the issued values (nullopt: the request failed). The
  // answer's echoed password is not part of them.
  engine::Hook<engine::Steps(std::string password, std::string confirm,
                             std::function<void(std::optional<DataLinkIdValues>)> done)>
      regist;
  // Hands ID and password in; answers (true, 0) once the linked account is stored, else (false, code).
  engine::Hook<engine::Steps(std::string id, std::string password, std::function<void(bool, int32_t)> done)> execute;
  // The current server time in Unix seconds (default: the server time utility).
  engine::Hook<int32_t()> nowUnixTime;
  engine::Hook<void()> moveToTitle;
  static DataLinkServices& Get();
};

class QuarnDataLinkIdRegistTopPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "QuarnDataLinkIdRegistTopPopup";
  engine::Ref<engine::Text> _idText, _passText, _timeLimitText, _publishCountByDayText, _publishLimitByDayText, _messeageText,
      _buttonText, _titleText;
  engine::Ref<LudraButton> _button;
  // The state check's response form: a known status fills the texts; nullopt shows "not registered".
  void Setup(const std::optional<DataLinkIdValues>& values, bool isJustNowRegist);
  // The same from the state check's answer (the password shown as the fixed "registered" text).
  void Setup(const ResponseDatalinkIdpasswordQuarncheck& checkResponse, bool isJustNowRegist);
  bool CanRegistDataLinkId() const { return _canRegistDataLinkId; }
  void OnClickButton();
  void RemapReferences(const engine::CloneMap& map) override;
  // The minutes part (0-59) of the time from the server's now to the expiry.
  static int32_t ExpiryMinutes(int32_t expireTime, int32_t now);

 protected:
  void OnInitializeBegin() override;

 private:
  bool _canRegistDataLinkId = true;
};

// Registers a password: first field the password, second its confirmation.
class QuarnDataLinkIdRegistInputPopup : public DataTransferInputPopupBase {
 public:
  static constexpr const char* TemplatePath = "QuarnDataLinkIdRegistInputPopup";
  static QuarnDataLinkIdRegistInputPopup* Create();

 protected:
  void OnInitializeBegin() override;
  void OnButton() override;

 private:
  engine::Steps StartCheckPasswordEnumerator();
};

// Takes the linked account: first field the data link ID, second the password.
class QuarnDataLinkExecutePopup : public DataTransferInputPopupBase {
 public:
  static constexpr const char* TemplatePath = "QuarnDataLinkExecutePopup";
  static QuarnDataLinkExecutePopup* Create();

 protected:
  void OnInitializeBegin() override;
  void OnButton() override;
  bool MasksPasswordOnEndEdit() const override { return true; }

 private:
  engine::Steps RequestInheritExecuteEnumerator();
  std::string _osType, _osKind;
};

// The settings side's entry: register (or re-register) the data link ID, or release the link.
class DataLinkIdRegistSelectPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataLinkIdRegistSelectPopup";
  engine::Ref<engine::Text> _titleText, _descriptionText, _linkButtonText, _unlinkButtonText;
  engine::Ref<LudraButton> _linkButton, _unlinkButton;
  // The settings screen's data link button: the state check, then this popup set up from its
  // answer (nothing opens without one).
  static engine::Steps OpenFromSettings();
  void Setup(const ResponseDatalinkIdpasswordQuarncheck& response);
  static void ShowLinkRegistPopup(const ResponseDatalinkIdpasswordQuarncheck& response);
  static void ShowUnlinkRegistPopup(int32_t osType);
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void SetText(const ResponseDatalinkIdpasswordQuarncheck& response);
};

// Releases the data link after the player has ticked the confirmation.
class DataLinkIdUnregistPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataLinkIdUnregistPopup";
  engine::Ref<engine::Text> _titleText, _description;
  engine::Ref<LudraButton> _unlinkButton;
  engine::Ref<engine::Toggle> _confirmToggle;
  void SetUnlinkOSName(int32_t osType);
  const std::string& UnlinkOSName() const { return _unlinkOSName; }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;
  void OnOpenBefore() override;

 private:
  void OnUnlinkButtonClicked();
  std::string _osType, _osKind, _unlinkOSName;
  bool _isSending = false;
};

void RegisterDataLinkPopupTemplates();

}  // namespace Ludra
