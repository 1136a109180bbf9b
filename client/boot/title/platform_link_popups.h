#pragma once
// Binding the game data to the platform's game services account, and taking it back on another
// device signed in to the same platform user. The look-up and the restore carry the platform's
// ID token of the signed-in user; the link ID is always that user's ID.
#include <cstdint>
#include <string>

#include "client/boot/title/popup_layout.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

// Not linked to this player: link it, move another player's link here, or (from the title)
// restore the linked data.
class DataTransferPlatformNoLinkPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferPlatformNoLinkPopup";
  engine::Ref<engine::Text> _titleText, _textTop, _textBottom, _buttonText;
  engine::Ref<engine::GameObject> _gameCenterIcon, _googlePlayIcon;
  engine::Ref<LudraButton> _linkButtom;
  bool IsOtherLinked = false;
  std::string OtherPlayerCode, OtherPlayerName, OtherPlayerRank;
  void SetPlatformInfoRestore();
  bool IsRestore() const { return _isRestore; }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  void SetPlatformInfo();
  engine::Steps StartTask();
  engine::Steps CallApi();
  bool _isRestore = false;
  bool _isRequesting = false;
};

// Shows the player the platform account holds and asks once more before the restore or the
// move of the link.
class DataTransferPlatformLinkConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferPlatformLinkConfirmPopup";
  static constexpr int32_t UpgradeReleaseStack = 3;
  static constexpr int32_t RestoreReleaseStack = 5;
  engine::Ref<engine::Text> _titleText, _textTop, _textBottom, _linkButtomText, _userIdText, _nameText, _rankText;
  engine::Ref<LudraButton> _linkButtom;
  void SetPlatformInfoRestore();
  void SetUserInfo(const std::string& playerCode, const std::string& name, const std::string& rank);
  void OnLinkButtomClicked();
  bool IsRestore() const { return _isRestore; }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  void SetPlatformInfo();
  static engine::Steps RequestInheritLinkRestoreEnumerator();
  static engine::Steps RequestInheritLinkUpgradeEnumerator();
  bool _isRestore = false;
};

// Linked to this player: offers the release.
class DataTransferPlatformLinkingPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferPlatformLinkingPopup";
  engine::Ref<engine::Text> _titleText, _text, _buttonText;
  engine::Ref<engine::GameObject> _gameCenterIcon, _googlePlayIcon;
  engine::Ref<LudraButton> _linkButtom;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;
};

// Releases the link.
class DataTransferLinkResetPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "DataTransferLinkResetPopup";
  static constexpr int32_t ReleaseStack = 2;
  engine::Ref<engine::Text> _titleText, _text, _okButtonText;
  engine::Ref<LudraButton> _okButton;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  engine::Steps RequestInheritLinkDisconnectEnumerator();
  bool _isRequesting = false;
};

void RegisterPlatformLinkPopupTemplates();

}  // namespace Ludra
