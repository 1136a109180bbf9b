#pragma once
// The friend and guild part of another player's information popup: counts, last log-in and
// trust, and which actions show (friend request and its cancel, removal, guild invitation and its
// cancel, banishment) by the player's friend state, both players' guilds, the signed-in player's
// role and the invitation status. What the player did is kept in a `FriendInformationModel` the
// popup hands back to its opener when it closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/summary/player_summary_data.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace Ludra {

struct FriendInformationModel {
  explicit FriendInformationModel(std::shared_ptr<const PlayerInformationModel> data)
      : FriendInfoData(std::move(data)), FriendState(FriendInfoData ? FriendInfoData->State : Ludra::FriendState::Other) {}
  std::shared_ptr<const PlayerInformationModel> FriendInfoData;
  Ludra::FriendState FriendState;
  bool IsUpdate = false;
};

class FriendInformationView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFriendCountFormatKey = "FriendInformationFriendCountFormat";
  engine::Ref<engine::Text> _unitCountText, _friendCountText, _lastLoginText;
  engine::Ref<engine::GameObject> _friendRequestGroup, _friendGroup, _trustRoot, _otherGroup;
  engine::Ref<engine::GameObject> _guildInvitableGroup, _guildInvitingGroup, _guildBanishableGroup;
  engine::Ref<engine::GameObject> _sameGuildBadge, _friendBadge;
  engine::Ref<LudraButton> _applyCancelButton, _deleteButton, _friendRequestButton;
  engine::Ref<LudraButton> _guildInviteButton, _guildCancelButton, _guildBanishButton;
  std::vector<engine::Ref<engine::GameObject>> _hiddenAtStart, _shownForGuildPlayer;
  std::vector<engine::Ref<LudraButton>> _disabledAtStart, _hiddenForNoGuildPlayer;
  float TrustSliderValue = 0;
  std::string TrustIconSpriteName;

  void UpdateView(const PlayerInformationModel& data);
  void SetFriendStateButton(FriendState state);
  void SetGuildInviteButton(InviteeStatus status);
  void SetGuildBanishButton(bool shown);
  void SetEnableFriendBadge(bool shown);
  void SetEnableSameGuildBadge(bool shown);
  void RemapReferences(const engine::CloneMap& map) override;
};

class FriendInformationPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<FriendInformationView> view;
  std::shared_ptr<FriendInformationModel> Model;
  std::function<void(std::shared_ptr<FriendInformationModel>, const std::string& playerCode)> OnClose;
  std::function<void()> OnOutGenericOperatorEvent;  // kept for the popup, never called here

  void Initialize(std::shared_ptr<const PlayerInformationModel> data);
  std::string PlayerCode() const;
  void SetFriendStateButton(FriendState state);
  // Each adds one listener: the three friend buttons set the state first, then run `action`.
  void SetApplyCancelButtonClickdEvent(std::function<void()> action);
  void SetDeleteButtonClickdEvent(std::function<void()> action);
  void SetFriendRequestButtonClickdEvent(std::function<void()> action);
  void SetGuildInviteButtonClickdEvent(std::function<void()> action);
  void SetGuildCancelButtonClickdEvent(std::function<void()> action);
  void SetGuildBanishButtonClickdEvent(std::function<void()> action);
  void SetUpdate(bool update);
  void Close();
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void AddStateButton(LudraButton* button, FriendState state, std::function<void()> action);
  void AddButton(LudraButton* button, std::function<void()> action);
};

// The view's objects under `parent` (each group holding its button), for the popup's layout.
FriendInformationView* BuildFriendInformationView(engine::Transform* parent);

}  // namespace Ludra
