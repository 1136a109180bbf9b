/*
 * Turns a member list row into display data, paints that data on the view and connects the view's
 * buttons to the caller's actions. Data flows one way: From fills the data, the presenter wraps it
 * in a model, and the view is painted from the model's copy. A click on a friend button changes
 * the model's state but does not repaint; the caller does that through SetFriendStateButton.
 * Closing hands the model to the caller, who learns from it what the player did. The presenter's
 * view must be assigned before the click setters are called, because they connect to the buttons
 * at once.
 */
#include "client/features/guild/members/guild_member_information.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/ui/common/profile/friend_state_groups.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

// An empty reference is skipped, so a layout may leave out any of the groups.
void MemberInformationShow(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}

}  // namespace

// The row gives no friend count, trust, friendship or invitation status here, so those keep their
// defaults until the caller sets them on the result.
GuildMemberInformationData GuildMemberInformationData::From(const LegionMemberInfo& member, int32_t memberGuildId,
                                                            bool readOnly) {
  GuildMemberInformationData d;
  d.PlayerCode = member.PlayerCode.value_or("");
  d.Name = member.PlayerName.value_or("");
  d.Level = member.PlayerLevel;
  auto level = PlayerLevelMasterUtility::GetPlayerLevel(d.Level);
  // A negative exp_max is raised to 0 before the cast, as -1 would otherwise become a huge
  // unsigned number. A level without a master row also gives 0.
  d.NextExp = level ? static_cast<uint64_t>(std::max(level->exp_max, 0)) : 0;
  d.UnitId = member.LeaderUnitId;
  d.AchievementId = member.AchievementId;
  // An id of 0 or less means no title, so the cache is not asked; a title that is not found leaves
  // the name empty as well.
  auto title = d.AchievementId > 0 ? AchievementMasterCache::GetAchievement(d.AchievementId) : nullptr;
  d.AchievementName = title ? title->name : std::string();
  d.UnitCount = member.UnitCount;
  d.MissionPlateRank = member.MissionRank;
  d.MemberGuildId = memberGuildId;
  d.FriendMaxCount = GameConfigRepository::FriendCountMax();
  d.MaxTrust = GameConfigRepository::FriendTrustMax();
  d.LastLoginTime = ServerTimeUtility::GetLastLoginTimeText(member.LastLoginTime, kLastLoginKey);
  // Leaves once the summary, counts and login text are filled. IsBanishable stays false, and the
  // ReadOnly state is what hides the friend groups in the view.
  if (readOnly) {
    d.FriendState = Ludra::FriendState::ReadOnly;
    return d;
  }
  d.IsTrustMax = d.Trust >= d.MaxTrust;
  const auto& data = DataManager::PlayerData();
  // Membership is tested before the ids are compared. A player without a guild could otherwise
  // match a row whose guild id is LegionIdNotBelong. The test also comes before LegionInfo is
  // dereferenced.
  d.IsBanishable = data && data->PlayerInfo.BelongToGuild() && data->PlayerInfo.LegionInfo->LegionId == memberGuildId;
  return d;
}

// The TrustMax state fills the gauge whatever the numbers say. Otherwise 30 of 100 gives 0.3, and
// a maximum of 0 gives 0 instead of a division by zero.
float GuildMemberInformationData::TrustValue() const {
  if (FriendState == Ludra::FriendState::TrustMax) return 1.f;
  return MaxTrust > 0 ? static_cast<float>(Trust) / static_cast<float>(MaxTrust) : 0.f;
}

// ---- the view ----

void GuildMemberInformationView::RemapReferences(const engine::CloneMap& map) {
  // Every reference the view holds has to be remapped in this method; one left out would not be
  // redirected to the clone's own object.
  for (auto* t : {&unitCountText, &friendCountText, &lastLoginText}) map.Remap(*t);
  for (auto* g : {&friendGroup, &otherGroup, &friendRequestGroup, &trustRoot, &guildInvitableGroup, &guildInvitingGroup,
                  &guildBanishableGroup})
    map.Remap(*g);
  for (auto* b :
       {&applyCancelButton, &deleteButton, &friendRequestButton, &guildInviteButton, &guildCancelButton, &guildBanishButton})
    map.Remap(*b);
  map.Remap(hideObjects);
  map.Remap(showObjects);
  map.Remap(disableButtons);
}

void GuildMemberInformationView::UpdateView(const GuildMemberInformationData& data) {
  if (engine::Text* t = unitCountText.get()) t->SetText(Zel::Common::StringUtility::Get3digitSeparatorString(data.UnitCount));
  if (engine::Text* t = friendCountText.get())
    t->SetText(Localization::Format(kFriendCountFormatKey, data.FriendCount, data.FriendMaxCount));
  if (engine::Text* t = lastLoginText.get()) t->SetText(data.LastLoginTime);
  TrustSliderValue = data.TrustValue();
  // The order matters: an object in both lists ends up shown, and the state setters run last, so
  // they decide over the lists for the groups they control. Buttons disabled here are not enabled
  // again by a later update.
  for (auto& g : hideObjects) MemberInformationShow(g, false);
  for (auto& b : disableButtons)
    if (LudraButton* o = b.get()) o->SetInteractable(false);
  for (auto& g : showObjects) MemberInformationShow(g, true);
  SetFriendStateButton(data.FriendState);
  SetGuildInviteButton(data.InviteeStatus);
  SetGuildBanishButton(data.IsBanishable);
}

void GuildMemberInformationView::SetFriendStateButton(FriendState state) {
  // Where no sprite comes back for a state, the icon name from the previous state is kept.
  if (auto sprite =
          ShowFriendStateGroups({friendGroup.get(), otherGroup.get(), friendRequestGroup.get(), trustRoot.get()}, state))
    TrustIconSpriteName = *sprite;
}

// At most one of the two groups shows; a status such as Impossible hides both.
void GuildMemberInformationView::SetGuildInviteButton(InviteeStatus status) {
  MemberInformationShow(guildInvitableGroup, status == InviteeStatus::Possible);
  MemberInformationShow(guildInvitingGroup, status == InviteeStatus::Inviting);
}

void GuildMemberInformationView::SetGuildBanishButton(bool shown) { MemberInformationShow(guildBanishableGroup, shown); }

// The groups that exclude each other share a place: the three friend groups at y 30, the two
// invitation groups at -50. Banishment has its own at -130, as it can show beside either.
GuildMemberInformationView* BuildGuildMemberInformationView(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("GuildMemberInformation", parent, {}, {600, 500});
  auto* v = root->AddComponent<GuildMemberInformationView>();
  engine::Transform* t = root->transform();
  v->unitCountText = MakeText("UnitCount", t, {-150, 200}, {250, 40});
  v->friendCountText = MakeText("FriendCount", t, {150, 200}, {250, 40});
  v->lastLoginText = MakeText("LastLogin", t, {0, 150}, {500, 40});
  v->trustRoot = MakeRect("TrustRoot", t, {0, 100}, {500, 40});
  // Stores the new group in the view and returns its transform, so the button made in the same
  // expression becomes the group's child and hides with it.
  auto group = [&](engine::Ref<engine::GameObject>& g, const char* name, float y) {
    g = MakeRect(name, t, {0, y}, {560, 70});
    return g->transform();
  };
  v->applyCancelButton = MakeButton("ApplyCancelButton", group(v->friendRequestGroup, "FriendRequestGroup", 30), {}, {240, 60});
  v->deleteButton = MakeButton("DeleteButton", group(v->friendGroup, "FriendGroup", 30), {}, {240, 60});
  v->friendRequestButton = MakeButton("FriendRequestButton", group(v->otherGroup, "OtherGroup", 30), {}, {240, 60});
  v->guildInviteButton =
      MakeButton("GuildInviteButton", group(v->guildInvitableGroup, "GuildInvitableGroup", -50), {}, {240, 60});
  v->guildCancelButton = MakeButton("GuildCancelButton", group(v->guildInvitingGroup, "GuildInvitingGroup", -50), {}, {240, 60});
  v->guildBanishButton =
      MakeButton("GuildBanishButton", group(v->guildBanishableGroup, "GuildBanishableGroup", -130), {}, {240, 60});
  return v;
}

// ---- the presenter ----

void GuildMemberInformationPresenter::Initialize(GuildMemberInformationData data) {
  // Each call starts a new model, with IsUpdate false and the state taken from the data. Click
  // handlers look the model up when they run, so those connected earlier work on the new one.
  Model = std::make_shared<GuildMemberInformationModel>(std::move(data));
  if (GuildMemberInformationView* v = view.get()) v->Initialize(Model->FriendInfoData);
}

// Repaints the view only; the model's state stays as it is.
void GuildMemberInformationPresenter::SetFriendStateButton(FriendState state) {
  if (GuildMemberInformationView* v = view.get()) v->SetFriendStateButton(state);
}

void GuildMemberInformationPresenter::Bind(LudraButton* button, std::optional<Ludra::FriendState> state,
                                           std::function<void()> action) {
  if (!button) return;
  // The handler may outlive the presenter, so it holds a Ref and not `this`. With the presenter
  // gone the state change is skipped, but the action still runs.
  engine::Ref<GuildMemberInformationPresenter> self(this);
  button->AddClickListener([self, state, action] {
    // The state is written first, so the action already reads the new one. Without a state the
    // model is left alone, and an empty action is allowed.
    if (GuildMemberInformationPresenter* p = self.get(); p && p->Model && state) p->Model->FriendState = *state;
    if (action) action();
  });
}

void GuildMemberInformationPresenter::SetApplyCancelButtonClickdEvent(std::function<void()> action) {
  // Without a view the button is null and Bind returns, so the action is dropped, not kept for
  // later.
  Bind(view ? view->applyCancelButton.get() : nullptr, Ludra::FriendState::Other, std::move(action));
}
void GuildMemberInformationPresenter::SetDeleteButtonClickdEvent(std::function<void()> action) {
  Bind(view ? view->deleteButton.get() : nullptr, Ludra::FriendState::Other, std::move(action));
}
void GuildMemberInformationPresenter::SetFriendRequestButtonClickdEvent(std::function<void()> action) {
  Bind(view ? view->friendRequestButton.get() : nullptr, Ludra::FriendState::FriendRequest, std::move(action));
}
void GuildMemberInformationPresenter::SetGuildInviteButtonClickdEvent(std::function<void()> action) {
  // An invitation is not a friendship state, so no state is passed and the model stays unchanged.
  Bind(view ? view->guildInviteButton.get() : nullptr, std::nullopt, std::move(action));
}
void GuildMemberInformationPresenter::SetGuildCancelButtonClickdEvent(std::function<void()> action) {
  Bind(view ? view->guildCancelButton.get() : nullptr, std::nullopt, std::move(action));
}
void GuildMemberInformationPresenter::SetGuildBanishButtonClickdEvent(std::function<void()> action) {
  Bind(view ? view->guildBanishButton.get() : nullptr, std::nullopt, std::move(action));
}

void GuildMemberInformationPresenter::SetUpdate(bool update) {
  if (Model) Model->IsUpdate = update;
}

void GuildMemberInformationPresenter::Close() {
  // Only notifies: hiding or destroying the popup is left to the callback. Before Initialize the
  // model is null and the code empty, so a callback must allow for both.
  if (OnClose) OnClose(Model, PlayerCode());
}

}  // namespace Ludra
