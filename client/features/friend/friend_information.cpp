/*
 * Fills the panel about another player and decides which friend and guild controls it shows. The
 * presenter wraps the player data in a model and passes it to the view's UpdateView, which
 * combines the friend state, the own guild role and the other player's guild. Later lines there
 * override earlier ones on the same groups, so their order is part of the result. Taps on the
 * friend buttons change the model's state before their action runs, and Close hands that model to
 * OnClose.
 */
#include "client/features/friend/friend_information.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/ui/common/profile/friend_state_groups.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

// An empty reference is skipped, so a panel may be built without some of the groups.
void InformationShow(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}
// Hides the whole button object, unlike SetInteractable, which changes only whether it takes taps.
void InformationShowButton(const engine::Ref<LudraButton>& b, bool shown) {
  if (LudraButton* o = b.get()) o->gameObject()->SetActive(shown);
}

// TrustMax is a friend as well, so the badge and the friend branches of UpdateView treat both
// states alike.
bool InformationIsFriend(FriendState s) { return s == FriendState::Friend || s == FriendState::TrustMax; }
// Leader and sub-leader both pass. Banishing is stricter in the own-guild step of UpdateView,
// where the leader alone qualifies.
bool InformationMayInvite(int32_t role) {
  return role == static_cast<int32_t>(GuildMemberRoleTypeEnum::Leader) ||
         role == static_cast<int32_t>(GuildMemberRoleTypeEnum::SubLeader);
}

}  // namespace

// A reference added to the view must also be added to one of these lists, or it will not be
// remapped.
void FriendInformationView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  for (auto* t : {&_unitCountText, &_friendCountText, &_lastLoginText}) map.Remap(*t);
  for (auto* g : {&_friendRequestGroup, &_friendGroup, &_trustRoot, &_otherGroup, &_guildInvitableGroup, &_guildInvitingGroup,
                  &_guildBanishableGroup, &_sameGuildBadge, &_friendBadge})
    map.Remap(*g);
  for (auto* b : {&_applyCancelButton, &_deleteButton, &_friendRequestButton, &_guildInviteButton, &_guildCancelButton,
                  &_guildBanishButton})
    map.Remap(*b);
  // These lists hold references of their own, partly to the same objects as the members above, so
  // remapping the members does not cover them.
  for (auto& g : _hiddenAtStart) map.Remap(g);
  for (auto& g : _shownForGuildPlayer) map.Remap(g);
  for (auto& b : _disabledAtStart) map.Remap(b);
  for (auto& b : _hiddenForNoGuildPlayer) map.Remap(b);
}

void FriendInformationView::SetFriendStateButton(FriendState state) {
  // When no sprite comes back for the state, the trust icon keeps its former name.
  if (auto sprite =
          ShowFriendStateGroups({_friendGroup.get(), _otherGroup.get(), _friendRequestGroup.get(), _trustRoot.get()}, state))
    TrustIconSpriteName = *sprite;
}

// Possible shows the invite group, Inviting the cancel group, and any other status hides both. The
// own role is not looked at here, so callers have to deal with it.
void FriendInformationView::SetGuildInviteButton(InviteeStatus status) {
  InformationShow(_guildInvitableGroup, status == InviteeStatus::Possible);
  InformationShow(_guildInvitingGroup, status == InviteeStatus::Inviting);
}
void FriendInformationView::SetGuildBanishButton(bool shown) { InformationShow(_guildBanishableGroup, shown); }
void FriendInformationView::SetEnableFriendBadge(bool shown) { InformationShow(_friendBadge, shown); }
void FriendInformationView::SetEnableSameGuildBadge(bool shown) { InformationShow(_sameGuildBadge, shown); }

void FriendInformationView::UpdateView(const PlayerInformationModel& data) {
  if (engine::Text* t = _unitCountText.get()) t->SetText(Zel::Common::StringUtility::Get3digitSeparatorString(data.UnitCount));
  if (engine::Text* t = _friendCountText.get())
    t->SetText(Localization::Format(kFriendCountFormatKey, data.FriendCount, data.FriendMaxCount));
  if (engine::Text* t = _lastLoginText.get()) t->SetText(data.LastLoginTime);
  TrustSliderValue = data.TrustValue();
  // The start state comes first because the steps below may return early, and whatever they do not
  // touch must already be hidden.
  for (auto& g : _hiddenAtStart) InformationShow(g, false);
  for (auto& b : _disabledAtStart)
    if (LudraButton* o = b.get()) o->SetInteractable(false);
  SetFriendStateButton(data.State);

  const auto& own = DataManager::MutablePlayerData().PlayerInfo.LegionInfo;
  // A player without a guild gets id 0 and role 0, so a positive id is the test for being in one.
  const int32_t ownGuild = own ? own->LegionId : 0;
  const int32_t role = own ? own->RoleType : 0;
  const InviteeStatus invitee = data.InviteeStatus;
  // First pass, from the own side only. For example, a sub-leader looking at a player with status
  // Possible gets the invite group but not the banish group.
  if (ownGuild > 0) {
    const bool mayInvite = InformationMayInvite(role);
    InformationShow(_guildInvitableGroup, mayInvite && invitee == InviteeStatus::Possible);
    InformationShow(_guildInvitingGroup, mayInvite && invitee == InviteeStatus::Inviting);
    SetGuildBanishButton(role == static_cast<int32_t>(GuildMemberRoleTypeEnum::Leader) && data.IsBanishable);
  }
  const bool isFriend = InformationIsFriend(data.State);
  SetEnableFriendBadge(isFriend);
  // Without guild data about the other player the first pass stands, and the groups for guild
  // players keep their state.
  if (!data.LegionInfo) return;
  // Guild data with an id below 1 means that the player is in no guild, which is handled apart
  // from missing data.
  const int32_t otherGuild = data.LegionInfo->LegionId;
  for (auto& g : _shownForGuildPlayer) InformationShow(g, otherGuild > 0);

  if (otherGuild < 1) {
    // Goes by the invitee status alone; the branches below adjust the result.
    SetGuildInviteButton(invitee);
    if (isFriend) {
      SetGuildBanishButton(false);
      InformationShow(_guildInvitingGroup, false);
      if (invitee == InviteeStatus::Inviting) {
        InformationShow(_guildInvitableGroup, false);
        InformationShow(_guildInvitingGroup, true);
      } else {
        // The role alone decides here; the status has only ruled out an open invitation.
        InformationShow(_guildInvitableGroup, InformationMayInvite(role));
      }
    } else {
      SetGuildBanishButton(false);
      if (invitee == InviteeStatus::Inviting) InformationShow(_otherGroup, false);
      for (auto& b : _hiddenForNoGuildPlayer) InformationShowButton(b, false);
      if (invitee == InviteeStatus::Inviting) InformationShow(_guildInvitingGroup, true);
      if (invitee == InviteeStatus::Possible && InformationMayInvite(role)) InformationShow(_guildInvitableGroup, true);
      if (data.State == FriendState::FriendRequest) InformationShow(_friendRequestGroup, true);
      // Comes after the line that hides this group for an open invitation, so with state Other it
      // ends up shown.
      if (data.State == FriendState::Other) InformationShow(_otherGroup, true);
    }
    SetEnableSameGuildBadge(false);
    // Without an own guild there is nothing to invite to or banish from. This has to come last:
    // with status Possible, SetGuildInviteButton has just shown the invite group, and here it is
    // hidden again.
    if (ownGuild <= 0) {
      SetGuildBanishButton(false);
      InformationShow(_guildInvitableGroup, false);
      InformationShow(_guildInvitingGroup, false);
    }
    return;
  }

  // The other id is at least 1 here, so two players without a guild never count as members of the
  // same one.
  const bool sameGuild = otherGuild == ownGuild;
  SetEnableSameGuildBadge(sameGuild);
  if (isFriend) {
    InformationShow(_friendRequestGroup, false);
    // All three branches hide the invite group, as this player already has a guild. None touches
    // the cancel group, which keeps the answer of the first pass.
    InformationShow(_guildInvitableGroup, false);
    // For a friend in the same guild the first pass stays valid: shown to the leader when the
    // player is banishable.
    if (!sameGuild) SetGuildBanishButton(false);
    InformationShowButton(_deleteButton, true);
  } else if (sameGuild) {
    InformationShow(_guildInvitableGroup, false);
    // Together with the state lines below, this leaves just the request group for FriendRequest
    // and just the other group for Other.
    if (data.State == FriendState::FriendRequest) InformationShow(_otherGroup, false);
    if (data.State == FriendState::Other) InformationShow(_friendRequestGroup, false);
    SetGuildBanishButton(data.IsBanishable);
    if (data.State == FriendState::FriendRequest) InformationShow(_friendRequestGroup, true);
    if (data.State == FriendState::Other) InformationShow(_otherGroup, true);
  } else {
    InformationShow(_friendRequestGroup, false);
    InformationShow(_guildInvitableGroup, false);
    SetGuildBanishButton(false);
    // Has the last word on this group: it is shown for FriendRequest and hidden for the remaining
    // states, whatever SetFriendStateButton did before.
    InformationShow(_friendRequestGroup, data.State == FriendState::FriendRequest);
  }
}

void FriendInformationPresenter::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(view);
}

// Null data still replaces the model but leaves the view as it was.
void FriendInformationPresenter::Initialize(std::shared_ptr<const PlayerInformationModel> data) {
  Model = std::make_shared<FriendInformationModel>(data);
  if (FriendInformationView* v = view.get(); v && data) v->UpdateView(*data);
}

// Empty before Initialize has run and when the model holds no player data, so callers need no
// check of their own.
std::string FriendInformationPresenter::PlayerCode() const {
  return Model && Model->FriendInfoData ? Model->FriendInfoData->PlayerCode : std::string();
}

// Changes the view only; the state in the model moves when one of the friend buttons is tapped.
void FriendInformationPresenter::SetFriendStateButton(FriendState state) {
  if (FriendInformationView* v = view.get()) v->SetFriendStateButton(state);
}

void FriendInformationPresenter::AddStateButton(LudraButton* button, FriendState state, std::function<void()> action) {
  if (!button) return;
  engine::Ref<FriendInformationPresenter> self = this;
  button->AddClickListener([self, state, action] {
    // The state is written before the action runs, so the action and a later OnClose see the new
    // one. The model is looked up at the tap, so the one from the latest Initialize is changed.
    if (FriendInformationPresenter* p = self.get(); p && p->Model) p->Model->FriendState = state;
    if (action) action();
  });
}
// Used for the guild buttons, whose taps leave the friend state alone.
void FriendInformationPresenter::AddButton(LudraButton* button, std::function<void()> action) {
  if (button)
    button->AddClickListener([action] {
      if (action) action();
    });
}

void FriendInformationPresenter::SetApplyCancelButtonClickdEvent(std::function<void()> action) {
  // The view must be assigned before the setters are called; without it the button is null and the
  // action is dropped.
  AddStateButton(view ? view->_applyCancelButton.get() : nullptr, FriendState::Other, std::move(action));
}
void FriendInformationPresenter::SetDeleteButtonClickdEvent(std::function<void()> action) {
  // Deleting a friend leads to the same state as withdrawing a request: both end at Other.
  AddStateButton(view ? view->_deleteButton.get() : nullptr, FriendState::Other, std::move(action));
}
void FriendInformationPresenter::SetFriendRequestButtonClickdEvent(std::function<void()> action) {
  AddStateButton(view ? view->_friendRequestButton.get() : nullptr, FriendState::FriendRequest, std::move(action));
}
void FriendInformationPresenter::SetGuildInviteButtonClickdEvent(std::function<void()> action) {
  AddButton(view ? view->_guildInviteButton.get() : nullptr, std::move(action));
}
void FriendInformationPresenter::SetGuildCancelButtonClickdEvent(std::function<void()> action) {
  AddButton(view ? view->_guildCancelButton.get() : nullptr, std::move(action));
}
void FriendInformationPresenter::SetGuildBanishButtonClickdEvent(std::function<void()> action) {
  AddButton(view ? view->_guildBanishButton.get() : nullptr, std::move(action));
}

// The flag travels in the model and reaches the OnClose listener with it. Without a model the call
// has no effect.
void FriendInformationPresenter::SetUpdate(bool update) {
  if (Model) Model->IsUpdate = update;
}

void FriendInformationPresenter::Close() {
  // If Initialize never ran, the listener gets a null model and an empty code.
  if (OnClose) OnClose(Model, PlayerCode());
}

FriendInformationView* BuildFriendInformationView(engine::Transform* parent) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("FriendInformation", parent, {}, {500, 300});
  auto* v = root->AddComponent<FriendInformationView>();
  engine::Transform* t = root->transform();
  v->_unitCountText = MakeText("UnitCountText", t, {-150, 120}, {200, 30});
  v->_friendCountText = MakeText("FriendCountText", t, {150, 120}, {200, 30});
  v->_lastLoginText = MakeText("LastLoginText", t, {0, 80}, {400, 30});
  // The groups are 40 high and placed 40 apart, from 40 down to -200, so they touch without
  // overlapping.
  auto group = [t](const char* name, float y) { return MakeRect(name, t, {0, y}, {400, 40}); };
  v->_friendRequestGroup = group("FriendRequestGroup", 40);
  // Each button is a child of its group, so UpdateView switches the groups and leaves most buttons
  // alone.
  v->_applyCancelButton = MakeButton("ApplyCancelButton", v->_friendRequestGroup->transform(), {}, {200, 40});
  v->_friendGroup = group("FriendGroup", 0);
  v->_deleteButton = MakeButton("DeleteButton", v->_friendGroup->transform(), {}, {200, 40});
  v->_trustRoot = group("TrustRoot", -40);
  v->_otherGroup = group("OtherGroup", -80);
  v->_friendRequestButton = MakeButton("FriendRequestButton", v->_otherGroup->transform(), {}, {200, 40});
  v->_guildInvitableGroup = group("GuildInvitableGroup", -120);
  v->_guildInviteButton = MakeButton("GuildInviteButton", v->_guildInvitableGroup->transform(), {}, {200, 40});
  v->_guildInvitingGroup = group("GuildInvitingGroup", -160);
  v->_guildCancelButton = MakeButton("GuildCancelButton", v->_guildInvitingGroup->transform(), {}, {200, 40});
  v->_guildBanishableGroup = group("GuildBanishableGroup", -200);
  v->_guildBanishButton = MakeButton("GuildBanishButton", v->_guildBanishableGroup->transform(), {}, {200, 40});
  v->_sameGuildBadge = MakeRect("SameGuildBadge", t, {200, 140}, {40, 40});
  v->_friendBadge = MakeRect("FriendBadge", t, {-200, 140}, {40, 40});
  // The friend badge is not listed because UpdateView sets it on each call. The same-guild badge
  // is, since the early return would otherwise leave it as it was for the player before.
  v->_hiddenAtStart = {v->_guildInvitableGroup, v->_guildInvitingGroup, v->_guildBanishableGroup, v->_sameGuildBadge};
  // This object has no member of its own and is reached through the list alone.
  v->_shownForGuildPlayer = {MakeRect("GuildInfoRoot", t, {0, 160}, {300, 30})};
  // With no entries, the loop over this list in UpdateView hides no button on this panel.
  v->_hiddenForNoGuildPlayer = {};
  return v;
}

}  // namespace Ludra
