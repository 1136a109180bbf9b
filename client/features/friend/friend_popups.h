#pragma once
// The friend popups other screens open too: one found player with a friend request on OK, and the
// players whose trust reached its maximum; and the friend point count the gacha screens show.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/features/friend/friend_character_icon.h"
#include "client/net/messages/supporter.records.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"

namespace Ludra {

class FriendSearchResultsPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "FriendSearchResultsPopup";
  engine::Ref<LudraButton> _okButton, _cancelButton;
  engine::Ref<engine::Text> _nameText, _levelText, _lastLoginText, _commentText, _titleText;
  std::string AchievementIconPath;  // the shown title's icon
  engine::Ref<LudraImageCustom> _achievementIcon;
  // The leader's icon, made once under its root from the character icon's template.
  engine::Ref<engine::Transform> _characterIconRoot;
  engine::Ref<CharacterIcon> _characterIcon;
  int32_t LeaderUnitId = 0, LeaderUnitLevel = 0;
  std::function<void()> OnOkButtonClickedListener, OnCancelButtonClickedListener, OnSupporterApiConnectListener;
  std::function<void(const ResponseSupporterpetitionApply&)> OnSupporterApplySuccessListener;

  // The found player with the leader's icon; OK takes taps only for a player neither a friend nor
  // already asked.
  void SetPlayerInfo(const SupporterInfo& info, const std::string& playerCode);
  void SetTitleText(const std::string& text);
  void SetLastLoginTimeTextActive(bool active);
  const std::string& PlayerCode() const { return _playerCode; }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;

 private:
  engine::Steps ApplyEnumerator();
  std::string _playerCode;
  bool _applying = false;
};

class FriendTrustMaxPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "FriendTrustMaxPopup";
  engine::Ref<LudraButton> _okButton;
  engine::Ref<engine::Text> _nameText, _countText;
  std::function<void()> OnOkButtonClickedListener;

  void SetTrusMaxNameText(const std::string& text);
  // One name a line, no break after the last.
  void SetTrusMaxNameText(const std::vector<std::string>& names);
  void SetTrusMaxCountText(int32_t count);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnInitializeBegin() override;
};

void RegisterFriendPopupTemplates();

}  // namespace Ludra
