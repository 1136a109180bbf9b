#pragma once
// A guild member's information, opened from the member list: unit and friend counts, last login,
// trust and friendship, and the friend and guild actions that fit (friend request and its
// cancel, removal, guild invitation and its cancel, banishment). The actions are the caller's;
// the presenter keeps what the player did in its model and hands it back when it closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/guild.records.h"
#include "client/net/messages/supporter.records.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/transform.h"
#include "engine/ui/text.h"

namespace Ludra {

// The member as the information shows it, from a member list row.
struct GuildMemberInformationData {
  // The player summary: code, name, level, next level's experience, leader unit, title.
  std::string PlayerCode, Name, AchievementName;
  int32_t Level = 0, UnitId = 0, AchievementId = 0, MissionPlateRank = 0;
  uint64_t NextExp = 0;
  int32_t MemberGuildId = PlayerInfo::LegionIdNotBelong;  // the guild whose list the row came from
  int32_t UnitCount = 0, FriendCount = 0, FriendMaxCount = 0, Trust = 0, MaxTrust = 0;
  std::string LastLoginTime;
  bool IsTrustMax = false, IsBanishable = false;
  Ludra::FriendState FriendState = Ludra::FriendState::Other;
  Ludra::InviteeStatus InviteeStatus = Ludra::InviteeStatus::Impossible;

  // The localised last-login format ({0}: the time since).
  static constexpr const char* kLastLoginKey = "GuildMemberInformationLastLoginFormat";
  // A read-only member shows no trust, friendship or guild actions.
  static GuildMemberInformationData From(const LegionMemberInfo& member, int32_t memberGuildId, bool readOnly);
  // 1 at the trust maximum's state, else the trust over its maximum (0 without one).
  float TrustValue() const;
};

struct GuildMemberInformationModel {
  explicit GuildMemberInformationModel(GuildMemberInformationData data)
      : FriendInfoData(std::move(data)), FriendState(FriendInfoData.FriendState) {}
  GuildMemberInformationData FriendInfoData;
  Ludra::FriendState FriendState;
  bool IsUpdate = false;
};

class GuildMemberInformationView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kFriendCountFormatKey = "GuildMemberInformationFriendCountFormat";
  engine::Ref<engine::Text> unitCountText, friendCountText, lastLoginText;
  engine::Ref<engine::GameObject> friendGroup, otherGroup, friendRequestGroup, trustRoot, guildInvitableGroup, guildInvitingGroup,
      guildBanishableGroup;
  engine::Ref<LudraButton> applyCancelButton, deleteButton, friendRequestButton, guildInviteButton, guildCancelButton,
      guildBanishButton;
  std::vector<engine::Ref<engine::GameObject>> hideObjects, showObjects;
  std::vector<engine::Ref<LudraButton>> disableButtons;
  float TrustSliderValue = 0;
  std::string TrustIconSpriteName;

  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize(const GuildMemberInformationData& data) { UpdateView(data); }
  void UpdateView(const GuildMemberInformationData& data);
  void SetFriendStateButton(FriendState state);
  void SetGuildInviteButton(InviteeStatus status);
  void SetGuildBanishButton(bool shown);
};

class GuildMemberInformationPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<GuildMemberInformationView> view;
  std::shared_ptr<GuildMemberInformationModel> Model;
  std::function<void(std::shared_ptr<GuildMemberInformationModel>, const std::string& playerCode)> OnClose;

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(view); }
  void Initialize(GuildMemberInformationData data);
  std::string PlayerCode() const { return Model ? Model->FriendInfoData.PlayerCode : std::string(); }
  void SetFriendStateButton(FriendState state);
  // The friend buttons change the model's state first, then run the action; the guild buttons
  // only run theirs.
  void SetApplyCancelButtonClickdEvent(std::function<void()> action);
  void SetDeleteButtonClickdEvent(std::function<void()> action);
  void SetFriendRequestButtonClickdEvent(std::function<void()> action);
  void SetGuildInviteButtonClickdEvent(std::function<void()> action);
  void SetGuildCancelButtonClickdEvent(std::function<void()> action);
  void SetGuildBanishButtonClickdEvent(std::function<void()> action);
  void SetUpdate(bool update);
  void Close();

 private:
  void Bind(LudraButton* button, std::optional<Ludra::FriendState> state, std::function<void()> action);
};

// The view's objects under `parent`, each group holding its button.
GuildMemberInformationView* BuildGuildMemberInformationView(engine::Transform* parent);

}  // namespace Ludra
