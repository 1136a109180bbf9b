/*
 * Builds and drives a guild screen with three tabs: members, invited players and join requests,
 * along with the role menus and the sort popup. A chosen tab sends that tab's request; when the
 * model publishes the list, the matching refresh method makes one view model per record and the
 * scroll view hands these to cells. A cell's button calls its view model, which calls back into
 * the presenter, and the presenter talks to the model and picks a popup by error code. Callbacks
 * that may run later hold an engine::Ref and test it, since the screen, a cell or a menu can be
 * gone by then. The two RegisterTemplate methods lay out the object trees the rest relies on.
 */
#include "client/features/guild/members/guild_member_list_screen.h"

#include "client/features/guild/guild_column.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/net/messages/shared_record_services.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/services/player_information_services.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"

namespace Ludra {

namespace {
constexpr int32_t kGuildMemberListLeader = 1, kGuildMemberListMember = 4, kGuildMemberListRookie = 5;

// Empty when there is no player data yet.
std::string GuildMemberListOwnCode() {
  const auto& data = DataManager::PlayerData();
  return data ? data->PlayerCode.Get() : std::string();
}
void GuildMemberListMove(ScreenName screen) {
  if (auto* m = LudraTransitionScreenManager::Instance())
    m->MoveScreen(screen, {.dispose = true, .loading = LoadingConst::Type::Black});
}
void GuildMemberListHome() { GuildMemberListMove(ScreenName::MyPageScreen); }
void GuildMemberListTop() { GuildMemberListMove(ScreenName::GuildTopScreen); }
// The player is no longer in a guild: home.
void GuildMemberListGonePopup() {
  GuildMessagePopup("GuildErrorPopupTitle", "GuildNotJoinPlayerErrorPopupDescriptionByGuildDeleteOrGuildBanish",
                    GuildMemberListHome, GuildMemberListHome);
}
// No right to do it (any more): the guild top.
void GuildMemberListNoRightPopup() {
  GuildMessagePopup("GuildApproveErrorPopupTitle", "GuildApproveErrorPopupDescription", GuildMemberListTop, GuildMemberListTop);
}
// The roles' and sort types' display texts (keys of our own, docs/guild.md).
std::string GuildMemberListSortText(MemberSortType type) {
  const int32_t v = static_cast<int32_t>(type);
  // Only the values 0 to 4 have a text key; anything else gives an empty text instead of a lookup
  // for a key that was not planned.
  return v >= 0 && v <= 4 ? Localization::Get("GuildMemberSortType" + std::to_string(v)) : std::string();
}
}  // namespace

// ---- the role menu ----

void GuildRolePulldown::RemapReferences(const engine::CloneMap& map) {
  map.Remap(closeButton);
  map.Remap(Buttons);
  map.Remap(Labels);
  map.Remap(Pivots);
}

// Shows one button for each role, in the given order, and expects the current role at the front.
// Buttons beyond the list are hidden, and roles beyond the buttons are dropped. The chosen
// callback also runs when the menu is dismissed.
void GuildRolePulldown::Open(const std::vector<int32_t>& roles, std::function<void(int32_t)> chosen,
                             engine::RectTransform* target, bool isPullUp) {
  engine::RectTransform* rect = gameObject()->rectTransform();
  // A negative start height means not measured yet. It is taken once, before an animation has
  // changed the size, so that reopening grows from the original height and not from the opened
  // one.
  if (startHeight_ < 0 && rect) startHeight_ = rect->sizeDelta().y;
  if (target && rect) {
    // The world position is copied first to land on the target whatever its parent is, then the
    // shift is made in anchored units. For a button 70 high the shift is 35 plus kPullOffset for
    // the pull-down and 35 minus it for the pull-up.
    rect->SetPosition(target->position());
    engine::Vector2 at = rect->anchoredPosition();
    at.y += target->rect().height / 2 + (isPullUp ? -kPullOffset : kPullOffset);
    rect->SetAnchoredPosition(at);
  }
  gameObject()->SetActive(true);
  // Pivot i belongs to button i, and only the first is lit because the current role sits there.
  for (auto& p : Pivots)
    if (p) p->SetActive(false);
  if (!Pivots.empty() && Pivots[0]) Pivots[0]->SetActive(true);
  // An empty role list falls back to 0, which is then what dismissing the menu reports.
  const int32_t current = roles.empty() ? 0 : roles.front();
  engine::Ref<GuildRolePulldown> self(this);
  for (size_t i = 0; i < Buttons.size(); ++i) {
    if (!Buttons[i]) continue;
    // The same menu serves row after row. Without clearing, a tap would also run the choices bound
    // for rows opened earlier.
    Buttons[i]->onClick.RemoveAllListeners();
    const bool shown = i < roles.size();
    Buttons[i]->gameObject()->SetActive(shown);
    if (!shown) continue;
    if (i < Labels.size() && Labels[i]) Labels[i]->SetText(GuildRoleNames::RoleTypeAsString(roles[i]));
    // Copied into the listener, since the roles vector belongs to the caller and is gone by the
    // time a button is tapped.
    const int32_t role = roles[i];
    Buttons[i]->AddClickListener([self, chosen, role] {
      if (self) self->Close();
      if (chosen) chosen(role);
    });
  }
  if (closeButton) {
    closeButton->onClick.RemoveAllListeners();
    // Dismissing counts as choosing the current role. The caller is told either way and can enable
    // its button again, while the unchanged role causes no request.
    closeButton->AddClickListener([self, chosen, current] {
      if (self) self->Close();
      if (chosen) chosen(current);
    });
  }
  OpenAnimation();
}

// Grows the menu to fit its visible buttons. It has to run after Open has shown and hidden them:
// three buttons of height 56 give 168 plus cellSizeHeightOffset.
void GuildRolePulldown::OpenAnimation() {
  engine::RectTransform* rect = gameObject()->rectTransform();
  if (!rect) return;
  if (startHeight_ < 0) startHeight_ = rect->sizeDelta().y;
  const float buttonHeight = !Buttons.empty() && Buttons[0] ? Buttons[0]->rectTransform()->sizeDelta().y : 0;
  const float end = cellSizeHeightOffset + static_cast<float>(ShownCount()) * buttonHeight;
  // An animation still running from an earlier opening would write the same height, so it is
  // stopped before the size is put back to the start.
  engine::tween::Tweens::Kill(rect);
  rect->SetSizeDelta({rect->sizeDelta().x, startHeight_});
  // The animation runs on over later frames and may outlast the menu, so both its getter and its
  // setter test this reference.
  engine::Ref<engine::RectTransform> kept(rect);
  engine::tween::To([kept] { return kept ? kept->sizeDelta().y : 0.0f; },
                    [kept](float h) {
                      if (kept) kept->SetSizeDelta({kept->sizeDelta().x, h});
                    },
                    end, pullDownSpeed)
      .SetTarget(rect);
}

// Hides the menu at once and does not call the chosen callback. Code that closes it from outside
// must see to the row's select button itself.
void GuildRolePulldown::Close() {
  for (auto& b : Buttons)
    if (b) b->onClick.RemoveAllListeners();
  gameObject()->SetActive(false);
}

size_t GuildRolePulldown::ShownCount() const {
  size_t n = 0;
  // Adds 1 for each button that exists and is switched on. activeSelf looks at the button's own
  // switch, so the count does not depend on whether the menu's parents are active.
  for (const auto& b : Buttons) n += b && b->gameObject()->activeSelf();
  return n;
}

// ---- cells ----

void GuildMemberScrollCell::RemapReferences(const engine::CloneMap& map) {
  for (auto* t : {&roleText, &nameText, &pointText, &pointCaptionText, &lastLoginText}) map.Remap(*t);
  for (auto* g : {&onlineObject, &friendIcon, &memberObjects, &onAuthorizeObjects, &invitingObjects, &requestedObjects})
    map.Remap(*g);
  for (auto* b : {&selectRoleButton, &cancelInviteButton, &approveButton, &rejectButton, &informationButton}) map.Remap(*b);
  map.Remap(characterIconRoot);
  map.Remap(characterIcon);
  map.Remap(achievementIcon);
  map.Remap(plateRankImage);
}

// The icon is made from its prefab the first time the cell shows a row and reused for later rows.
// If there is no prefab, root or icon component, the rest of the cell is still filled.
void GuildMemberScrollCell::ShowLeaderUnit(const IGuildMemberScrollCellCommonData& row) {
  if (!characterIcon && characterIconRoot) {
    engine::GameObject* made = engine::InstantiateTemplate(AssetPathTable::GetCharacterIconPrefab(), characterIconRoot.get());
    characterIcon = made ? made->GetComponent<CharacterIcon>() : nullptr;
    if (CharacterIcon* icon = characterIcon.get()) {
      icon->Initialize();
      icon->SetLevelTextActive(true);
      icon->SetEnableButton(false);
      icon->SetSize(IconBase::IconSize::M);
    }
  }
  CharacterIcon* icon = characterIcon.get();
  if (!icon) return;
  auto unit = MasterUnitAccessor::GetUnit(row.LeaderUnitId);
  if (!unit) {
    // The icon keeps what it showed.
    Zel::Common::DebugLog::LogWarning("MasterUnitが見当たらない: " + std::to_string(row.LeaderUnitId));
    return;
  }
  icon->SetupCharacterIconImageByUnit(*unit);
  icon->SetRarity(unit->rarity);
  icon->SetLevel(row.LeaderUnitLevel);
}

// Fills what all kinds of row share. Cells are handed new rows, so every part is set again each
// time, switched off as well as on; a part left alone would keep the previous player's state.
void GuildMemberScrollCell::ShowCommon(const IGuildMemberScrollCellCommonData& row) {
  // Kept for the information button, which passes this code on when it is tapped.
  code_ = row.PlayerCode;
  const auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
  };
  const auto show = [](const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
  };
  ShowLeaderUnit(row);
  AchievementIconPath = ResourcePathUtility::GetAchievementIconPath(row.AchievementId);
  if (LudraImageCustom* image = achievementIcon.get()) image->LoadAsset(AchievementIconPath);
  set(nameText, row.PlayerName);
  if (LudraImageCustom* plate = plateRankImage.get()) PlateRankImageHelper::SetPlateRankImage(plate, row.MissionRank);
  set(pointText, Zel::Common::FormatNumber(row.LegionPoint, "N0") + "pt");
  show(friendIcon, row.IsFriend);
  // An online player gets the online mark and no login text, an offline one the text and no mark.
  const bool online = ServerTimeUtility::GetLastLoginTimeIsOnline(row.LastLoginTime);
  show(onlineObject, online);
  if (lastLoginText) {
    lastLoginText->gameObject()->SetActive(!online);
    if (!online) lastLoginText->SetText(ServerTimeUtility::GetLastLoginTimeText(row.LastLoginTime, "LastLoginTimeValue"));
  }
}

// Switches the cell to one kind of row. Exactly one of the member, inviting and requested groups
// ends up on; both member kinds share the first.
void GuildMemberScrollCell::ShowKind(Kind kind, const IGuildMemberScrollCellCommonData& row, bool ownRow) {
  // The information button's listener reads this at the moment of the tap, so it has to follow the
  // row now shown.
  kind_ = kind;
  const auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
  };
  const auto show = [](const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
  };
  const bool member = kind == Kind::Member || kind == Kind::MemberAuthorizable;
  show(memberObjects, member);
  show(invitingObjects, kind == Kind::Inviting);
  show(requestedObjects, kind == Kind::Requested);
  set(roleText, member ? GuildRoleNames::RoleTypeAsString(row.RoleType) : std::string());
  set(pointCaptionText, Localization::Get(member ? "GuildWeekSelfPointLabel" : "BeforeGuildPointBySelf"));
  // Roles change only for others, and never for a rookie.
  const bool changeable = kind == Kind::MemberAuthorizable && row.RoleType != kGuildMemberListRookie && !ownRow;
  show(onAuthorizeObjects, changeable);
  // This also revives a button that was disabled while its role menu was open, when the cell is
  // filled again before a choice was made.
  if (selectRoleButton) selectRoleButton->SetInteractable(changeable);
}

// Gives the cell another row. Listeners are bound once and look up model_ when tapped, so a new
// row needs no new binding; binding on each call would make one tap fire several times.
void GuildMemberScrollCell::SetViewModel(std::shared_ptr<GuildMemberScrollCellViewModelBase> model) {
  model_ = std::move(model);
  if (!buttonsBound_) {
    buttonsBound_ = true;
    engine::Ref<GuildMemberScrollCell> self(this);
    auto bind = [self](const engine::Ref<LudraButton>& button,
                       void (GuildMemberScrollCellViewModelBase::*handler)(GuildMemberScrollCell*)) {
      if (!button) return;
      button->AddClickListener([self, handler] {
        // The pointer names the base class's handler, but the call is dispatched by the row's real
        // type, so each kind of row answers the buttons in its own way.
        if (self && self->model_) (self->model_.get()->*handler)(self.get());
      });
    };
    bind(selectRoleButton, &GuildMemberScrollCellViewModelBase::OnSelectRoleButtonClicked);
    bind(cancelInviteButton, &GuildMemberScrollCellViewModelBase::OnCancelInviteButtonClicked);
    bind(approveButton, &GuildMemberScrollCellViewModelBase::OnApproveRequestButtonClicked);
    bind(rejectButton, &GuildMemberScrollCellViewModelBase::OnRejectRequestButtonClicked);
    if (informationButton)
      informationButton->AddClickListener([self] {
        // Needs both a row and the onInformation callback, which the presenter puts in place
        // through PrepareCell before the row is set.
        if (!self || !self->model_ || !self->onInformation) return;
        // An invited player's row passes no event.
        std::function<void()> changed =
            self->kind_ == Kind::Inviting ? std::function<void()>() : self->model_->OnGenericOperatorEvent;
        self->onInformation(self.get(), std::move(changed));
      });
  }
  // A null row leaves the cell's looks unchanged; its buttons then do nothing.
  if (model_) model_->UpdateView(this);
}

// ---- the rows ----

namespace {
// No row counts as not the player's own.
bool GuildMemberListOwnRow(const IGuildMemberScrollCellCommonData* row) {
  return row && row->PlayerCode == GuildMemberListOwnCode();
}
}  // namespace

// Draws the shared part. The kinds of row call this first and then ShowKind, which adds their own
// groups and buttons.
void GuildMemberScrollCellViewModelBase::UpdateView(GuildMemberScrollCell* cell) {
  if (const IGuildMemberScrollCellCommonData* row = CommonData(); row && cell) cell->ShowCommon(*row);
}

void GuildMemberScrollCellViewModelMember::UpdateView(GuildMemberScrollCell* cell) {
  GuildMemberScrollCellViewModelBase::UpdateView(cell);
  if (cell) cell->ShowKind(GuildMemberScrollCell::Kind::Member, common_, GuildMemberListOwnRow(&common_));
}

void GuildMemberScrollCellViewModelMemberAuthorizable::UpdateView(GuildMemberScrollCell* cell) {
  GuildMemberScrollCellViewModelBase::UpdateView(cell);
  // Telling the cell that this is the player's own row keeps its role button off, so nobody can
  // change their own role from the list.
  if (cell) cell->ShowKind(GuildMemberScrollCell::Kind::MemberAuthorizable, *CommonData(), GuildMemberListOwnRow(CommonData()));
}

// Opens the role menu over this row's button, the upward one for the last row of a longer list.
// The button is disabled for as long as the menu is open, and the callback enables it again on
// every path.
void GuildMemberScrollCellViewModelMemberAuthorizable::OnSelectRoleButtonClicked(GuildMemberScrollCell* cell) {
  if (!cell) return;
  const bool up = MemberInfo.IsLastCell;
  GuildRolePulldown* menu = up ? Pullup.get() : Pulldown.get();
  if (!menu) return;
  engine::Ref<LudraButton> button = cell->selectRoleButton;
  if (button) button->SetInteractable(false);
  // The menu's choice comes back through the cell, which owns this row.
  engine::Ref<GuildMemberScrollCell> owner(cell);
  const int32_t current = MemberInfo.RoleType;
  menu->Open(
      GuildMemberListScreenModel::GetPullDownRollType(current),
      [owner, button](int32_t role) {
        // The row is looked up through the cell when the choice is made, instead of being
        // captured, because the cell can have been destroyed or given another kind of row
        // meanwhile. The cast then fails and only the button is restored.
        auto* self = owner ? dynamic_cast<GuildMemberScrollCellViewModelMemberAuthorizable*>(owner->ViewModel()) : nullptr;
        if (self)
          self->OnSelectedRole(role, button.get());
        else if (button)
          button->SetInteractable(true);
      },
      button ? button->rectTransform() : nullptr, up);
}

// Choosing the current role asks for nothing. Otherwise ChangeRole starts the confirmation, and
// the button comes back at once without waiting for the player's answer or the server's.
void GuildMemberScrollCellViewModelMemberAuthorizable::OnSelectedRole(int32_t role, LudraButton* selectRoleButton) {
  if (role != MemberInfo.RoleType && ChangeRole) ChangeRole(this, role);
  if (selectRoleButton) selectRoleButton->SetInteractable(true);
}

void GuildMemberScrollCellViewModelInviting::UpdateView(GuildMemberScrollCell* cell) {
  GuildMemberScrollCellViewModelBase::UpdateView(cell);
  // The own-row flag only matters to rows whose role can be changed, so it is simply false here
  // and for join requests.
  if (cell) cell->ShowKind(GuildMemberScrollCell::Kind::Inviting, common_, false);
}

void GuildMemberScrollCellViewModelRequested::UpdateView(GuildMemberScrollCell* cell) {
  GuildMemberScrollCellViewModelBase::UpdateView(cell);
  if (cell) cell->ShowKind(GuildMemberScrollCell::Kind::Requested, common_, false);
}

void GuildMemberScrollView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(listRoot);
  map.Remap(cellTemplate);
  map.Remap(cells_);
}

void GuildMemberScrollView::Activate(const std::vector<std::shared_ptr<GuildMemberScrollCellViewModelBase>>& rows,
                                     const std::function<void(GuildMemberScrollCell*)>& prepare) {
  GuildFillColumn(cells_, listRoot.get(), cellTemplate.get(), 150.0f, rows,
                  [&prepare](GuildMemberScrollCell* cell, const std::shared_ptr<GuildMemberScrollCellViewModelBase>& row) {
                    // The preparation comes before the row, so the cell's outward callback is in
                    // place by the time the row is shown and can be tapped.
                    if (prepare) prepare(cell);
                    cell->SetViewModel(row);
                  });
}

// ---- the view ----

void GuildMemberListScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(HeaderTabGroup);
  map.Remap(tabButtons);
  for (auto* g : {&OnAuthorizeObjects, &OnApproveObjects, &InvitationNotiView, &ApplyMemberNotiView, &downArrow, &upArrow,
                  &noResultObject, &scrollObject})
    map.Remap(*g);
  map.Remap(countText);
  map.Remap(sortTypeText);
  for (auto* b : {&selectSortTypeButton, &switchSortOrderButton, &refreshButton}) map.Remap(*b);
  map.Remap(scrollView);
  map.Remap(pulldown);
  map.Remap(pullup);
}

void GuildMemberListScreenView::DisplayScrollView(const std::vector<std::shared_ptr<GuildMemberScrollCellViewModelBase>>& rows,
                                                  const std::function<void(GuildMemberScrollCell*)>& prepare) {
  // Open menus are closed before the cells get new rows. A menu finds its row through the cell, so
  // a choice made after the refill would land on whoever stands there now.
  if (pulldown && pulldown->IsOpen()) pulldown->Close();
  if (pullup && pullup->IsOpen()) pullup->Close();
  // An empty list shows the notice in place of the scroll area; Activate still runs, so the column
  // is told about the empty list as well.
  if (noResultObject) noResultObject->SetActive(rows.empty());
  if (scrollObject) scrollObject->SetActive(!rows.empty());
  if (scrollView) scrollView->Activate(rows, prepare);
}

// Returns a reference, so a shared empty vector stands in when there is no scroll view.
const std::vector<engine::Ref<GuildMemberScrollCell>>& GuildMemberListScreenView::Cells() const {
  static const std::vector<engine::Ref<GuildMemberScrollCell>> none;
  return scrollView ? scrollView->Cells() : none;
}

// ---- the presenter ----

engine::Steps GuildMemberListScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  // The base class's steps have to finish first; the model and the view are fetched after them.
  co_yield base;
  GuildMemberListScreenModel* model = MemberModel();
  GuildMemberListScreenView* view = View();
  if (!model || !view) co_return;
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  engine::Ref<GuildMemberListScreenView> v(view);
  // Subscribing delivers the current tab at once, and that sends the first request. It must stand
  // before the wait below, which would otherwise wait for a list nobody asked for. A refused list
  // is published as empty, so the wait ends then too.
  selectedTab_
      .Subscribe([self](const int32_t& tab) {
        if (self) self->OnSelectedTabChanged(tab);
      })
      .AddTo(bag_);
  while (!model->MemberList.Value()) co_yield engine::NextFrame{};

  // The sort text and arrows keep still while a request runs.
  model->IsRequesting()
      .Subscribe([self](const bool& requesting) {
        if (self) self->freezeRefresh = requesting;
      })
      .AddTo(bag_);

  model->AuthorizableRole
      .Subscribe([v](const bool& on) {
        if (v && v->OnAuthorizeObjects) v->OnAuthorizeObjects->SetActive(on);
      })
      .AddTo(bag_);
  model->AcceptableRequest
      .Subscribe([v](const bool& on) {
        if (v && v->OnApproveObjects) v->OnApproveObjects->SetActive(on);
      })
      .AddTo(bag_);
  // Builds the handler for one tab's sort settings. Sorting publishes the list, and the list
  // subscriptions below redraw the rows if that tab is in front; the handler itself only refreshes
  // the header.
  auto sorted = [self](int32_t tab) {
    return [self, tab](const auto&) {
      if (!self || !self->MemberModel()) return;
      if (tab == 0) self->MemberModel()->SortMemberList();
      if (tab == 1) self->MemberModel()->SortInvitingMembers();
      if (tab == 2) self->MemberModel()->SortPendingMembers();
      self->SetSortToView();
    };
  };
  // The sort type or direction of a tab re-sorts its list (the current value skipped).
  auto skipFirst = [](auto fn) {
    // Shared by pointer so that every copy of the handler sees the same flag, and so that the
    // lambda, which is const, can still change it.
    auto first = std::make_shared<bool>(true);
    return [fn, first](const auto& value) {
      if (*first) {
        *first = false;
        return;
      }
      fn(value);
    };
  };
  model->MemberSortTypeValue.Subscribe(skipFirst(sorted(0))).AddTo(bag_);
  model->MemberSortAscending().Subscribe(skipFirst(sorted(0))).AddTo(bag_);
  model->InvitingSortType.Subscribe(skipFirst(sorted(1))).AddTo(bag_);
  model->InvitingSortAscending().Subscribe(skipFirst(sorted(1))).AddTo(bag_);
  model->RequestedSortType.Subscribe(skipFirst(sorted(2))).AddTo(bag_);
  model->RequestedSortAscending().Subscribe(skipFirst(sorted(2))).AddTo(bag_);
  // The list that ended the wait above is delivered here at once and draws the first rows. Lists
  // for a tab not in front are kept in the model but not drawn.
  model->MemberList
      .Subscribe([self](const auto&) {
        if (self && self->SelectedTab() == 0) self->RefreshMemberList();
      })
      .AddTo(bag_);
  model->InvitingList
      .Subscribe([self](const auto&) {
        if (self && self->SelectedTab() == 1) self->RefreshInvitingList();
      })
      .AddTo(bag_);
  model->PendingMembers
      .Subscribe([self](const auto&) {
        if (self && self->SelectedTab() == 2) self->RefreshPendingList();
      })
      .AddTo(bag_);
  // Only a false value does anything: the badge is taken away here and never switched on. The same
  // goes for the join request badge.
  model->InvitationNotice
      .Subscribe([v](const bool& on) {
        if (v && v->InvitationNotiView && !on) v->InvitationNotiView->SetActive(false);
      })
      .AddTo(bag_);
  model->ApplyMemberNotice
      .Subscribe([v](const bool& on) {
        if (v && v->ApplyMemberNotiView && !on) v->ApplyMemberNotiView->SetActive(false);
      })
      .AddTo(bag_);
  // A tab tap travels from the toggle group into selectedTab_ and from there to
  // OnSelectedTabChanged, so the rest of the presenter has one place to ask for the current tab.
  if (view->HeaderTabGroup)
    view->HeaderTabGroup->SelectedValue()
        .Subscribe([self](const int32_t& tab) {
          if (self) self->selectedTab_.SetValue(tab);
        })
        .AddTo(bag_);
  if (view->switchSortOrderButton)
    view->switchSortOrderButton->AddClickListener([self] {
      if (self) self->SwitchSortAscending();
    });
  if (view->refreshButton)
    view->refreshButton->AddClickListener([self] {
      if (self) self->Refresh();
    });
  if (view->selectSortTypeButton)
    view->selectSortTypeButton->AddClickListener([self] {
      if (self) self->SelectSortType();
    });
  // The sort handlers skipped their first value, so the header's text and arrows have to be drawn
  // once by hand.
  SetSortToView();
}

// Ends the subscriptions made on the model, the view and the tab before the base class takes the
// screen down.
void GuildMemberListScreenPresenter::OnDestroy() {
  bag_.Dispose();
  LudraScreenPresenter::OnDestroy();
}

// Each change of tab asks the server afresh, even if that tab's list is already held. The list
// arrives through the model's properties; only errors come back here.
void GuildMemberListScreenPresenter::OnSelectedTabChanged(int32_t tab) {
  GuildMemberListScreenModel* model = MemberModel();
  if (!model) return;
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  auto onError = [self](int32_t code) {
    if (self) self->ListError(code);
  };
  if (tab == 0) model->RequestMemberList(onError);
  if (tab == 1) model->RequestInvitingList(onError);
  if (tab == 2) model->RequestRequestedList(onError);
}

// 6907 is what the server answers to a player without a guild, so it leads home. Other codes show
// a message and leave the player on this screen.
void GuildMemberListScreenPresenter::ListError(int32_t code) {
  if (code == 6907)
    GuildMemberListGonePopup();
  else
    GuildMessagePopup("", "");
}

// Only flips the direction. The new order, rows and arrows follow from the subscriptions made in
// OnInitialize.
void GuildMemberListScreenPresenter::SwitchSortAscending() {
  GuildMemberListScreenModel* model = MemberModel();
  if (!model) return;
  if (SelectedTab() == 0) model->SwitchMemberSortAscending();
  if (SelectedTab() == 1) model->SwitchInvitingSortAscending();
  if (SelectedTab() == 2) model->SwitchRequestedSortAscending();
}

void GuildMemberListScreenPresenter::SelectSortType() {
  GuildMemberListScreenModel* model = MemberModel();
  if (!model) return;
  // The tab is fixed when the popup opens, so the decision goes to the list it was opened for.
  const int32_t tab = SelectedTab();
  engine::rx::ReactiveProperty<MemberSortType>* target = tab == 0   ? &model->MemberSortTypeValue
                                                         : tab == 1 ? &model->InvitingSortType
                                                                    : &model->RequestedSortType;
  const MemberSortType current = target->Value();
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  auto* popup = LudraPopupManager::CreateOncePopup<GuildMemberSortPopup>(
      GuildMemberSortPopup::PrefabPath, [self, tab, current](GuildMemberSortPopup* p) {
        if (!p) return;
        using T = MemberSortType;
        // Sorting by role is offered only for members; the other two lists start from guild points
        // and reset to them.
        if (tab == 0) {
          p->SetupSortType({T::RoleType, T::GuildPoint, T::LastLoginTime, T::PlayerLevel, T::UnitCount});
          p->DefaultSortType = T::RoleType;
        } else {
          p->SetupSortType({T::GuildPoint, T::LastLoginTime, T::PlayerLevel, T::UnitCount});
          p->DefaultSortType = T::GuildPoint;
        }
        // Must follow SetupSortType, which empties the toggle group and fills it anew: the value
        // set here marks one of those new toggles.
        p->SortType.SetValue(current);
        p->OnDecide = [self, tab](GuildMemberSortPopup* decided) {
          // The model is fetched again at the decision, because the screen may have gone while the
          // popup was open.
          GuildMemberListScreenModel* m = self ? self->MemberModel() : nullptr;
          if (!m) return;
          auto& type = tab == 0 ? m->MemberSortTypeValue : tab == 1 ? m->InvitingSortType : m->RequestedSortType;
          // Changing the property is enough: its subscriber sorts the list and updates the header.
          type.SetValue(decided->SortType.Value());
        };
      });
  if (popup) popup->Open();
}

// The header comes first, since the request raises freezeRefresh and SetSortToView returns without
// doing anything while that is set.
void GuildMemberListScreenPresenter::Refresh() {
  SetSortToView();
  ReloadCurrent();
}

// Shows the sort type and direction of the tab in front: the down arrow while ascending is false,
// the up arrow while it is true.
void GuildMemberListScreenPresenter::SetSortToView() {
  GuildMemberListScreenModel* model = MemberModel();
  GuildMemberListScreenView* view = View();
  if (!model || !view || freezeRefresh) return;
  const int32_t tab = SelectedTab();
  const MemberSortType type = tab == 0   ? model->MemberSortTypeValue.Value()
                              : tab == 1 ? model->InvitingSortType.Value()
                                         : model->RequestedSortType.Value();
  const bool ascending = tab == 0   ? model->MemberSortAscending().Value()
                         : tab == 1 ? model->InvitingSortAscending().Value()
                                    : model->RequestedSortAscending().Value();
  if (view->sortTypeText) view->sortTypeText->SetText(GuildMemberListSortText(type));
  if (view->downArrow) view->downArrow->SetActive(!ascending);
  if (view->upArrow) view->upArrow->SetActive(ascending);
}

// Rebuilds all member rows from the published list. Whether they carry a role menu depends on the
// right that came with the same answer.
void GuildMemberListScreenPresenter::RefreshMemberList() {
  GuildMemberListScreenModel* model = MemberModel();
  GuildMemberListScreenView* view = View();
  if (!model || !view || !model->MemberList.Value()) return;
  const auto list = model->MemberList.Value();
  GuildMemberScrollCellViewModelMember::LegionMemberInfos() = *list;
  const bool authorized = model->AuthorizableRole.Value();
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  std::vector<std::shared_ptr<GuildMemberScrollCellViewModelBase>> rows;
  for (size_t i = 0; i < list->size(); ++i) {
    // A copy, because IsLastCell is written to it and it is then moved into the row, while the
    // model's list must stay whole for later sorts.
    LegionMemberInfo member = (*list)[i];
    // Without the right to change roles a row gets no menus and no callbacks, so its information
    // button passes on an empty event.
    if (!authorized) {
      rows.push_back(std::make_shared<GuildMemberScrollCellViewModelMember>(std::move(member)));
      continue;
    }
    // Depends on the place in the current order, so it is worked out again at every refresh; after
    // a sort another member may be last.
    member.IsLastCell = GuildMemberListScreenModel::IsLastCell(i, list->size());
    auto row = std::make_shared<GuildMemberScrollCellViewModelMemberAuthorizable>(std::move(member));
    // All rows share the same two menus, which is why each opening binds the buttons again.
    row->Pulldown = view->pulldown;
    row->Pullup = view->pullup;
    // A change made in the information popup reloads the members.
    row->OnGenericOperatorEvent = [self] {
      if (self && self->MemberModel())
        self->MemberModel()->RequestMemberList([self](int32_t code) {
          if (self) self->ListError(code);
        });
    };
    // The row is passed in at the call and not captured, since a row holding a shared pointer to
    // itself through its own callback would never be freed.
    row->ChangeRole = [self](GuildMemberScrollCellViewModelMemberAuthorizable* vm, int32_t role) {
      if (self && vm) self->ChangeRole(vm->MemberInfo, role);
    };
    rows.push_back(std::move(row));
  }
  view->DisplayScrollView(rows, [this](GuildMemberScrollCell* cell) { PrepareCell(cell); });
  const auto& data = DataManager::PlayerData();
  // The member maximum comes from the guild level's master row, unlike the other two tabs, whose
  // maximum comes with the server's answer. With no guild or no such row the count shows 0 as the
  // maximum.
  const auto level = MasterLegionLevelRepository::RetrieveByLegionLevel(
      data && data->PlayerInfo.LegionInfo ? data->PlayerInfo.LegionInfo->Level : 0);
  if (view->countText)
    view->countText->SetText(
        Localization::Format("GuildMemberCountFormat", static_cast<int32_t>(list->size()), level ? level->LegionPeopleMax() : 0));
}

// Rebuilds the rows of invited players. The model sets MaxInvitingCount before it publishes the
// list, so the count drawn here uses values from the same answer.
void GuildMemberListScreenPresenter::RefreshInvitingList() {
  GuildMemberListScreenModel* model = MemberModel();
  GuildMemberListScreenView* view = View();
  if (!model || !view || !model->InvitingList.Value()) return;
  const auto list = model->InvitingList.Value();
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  std::vector<std::shared_ptr<GuildMemberScrollCellViewModelBase>> rows;
  for (const auto& invited : *list) {
    auto row = std::make_shared<GuildMemberScrollCellViewModelInviting>(invited);
    row->Cancel = [self](GuildMemberScrollCellViewModelInviting* vm) {
      // A record without a player code passes an empty one; it is read when the button is tapped,
      // from the row itself.
      if (self && vm) self->CancelInviting(vm->InvitingInfo.PlayerCode.value_or(""));
    };
    rows.push_back(std::move(row));
  }
  view->DisplayScrollView(rows, [this](GuildMemberScrollCell* cell) { PrepareCell(cell); });
  if (view->countText)
    view->countText->SetText(
        Localization::Format("GuildMemberCountFormat", static_cast<int32_t>(list->size()), model->MaxInvitingCount.Value()));
}

// Rebuilds the join request rows, each with an approve and a reject callback. It also runs after
// an answer, when the model has taken the one row out, and so brings the count down as well.
void GuildMemberListScreenPresenter::RefreshPendingList() {
  GuildMemberListScreenModel* model = MemberModel();
  GuildMemberListScreenView* view = View();
  if (!model || !view || !model->PendingMembers.Value()) return;
  const auto list = model->PendingMembers.Value();
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  std::vector<std::shared_ptr<GuildMemberScrollCellViewModelBase>> rows;
  for (const auto& pending : *list) {
    auto row = std::make_shared<GuildMemberScrollCellViewModelRequested>(pending);
    row->Approve = [self](GuildMemberScrollCellViewModelRequested* vm) {
      if (self && vm) self->ApproveRequested(vm->MemberInfo.PlayerCode.value_or(""));
    };
    row->Reject = [self](GuildMemberScrollCellViewModelRequested* vm) {
      if (self && vm) self->RejectRequested(vm->MemberInfo.PlayerCode.value_or(""));
    };
    // Something done in the information popup can make this list outdated, so the current tab is
    // loaded again afterwards.
    row->OnGenericOperatorEvent = [self] {
      if (self) self->ReloadCurrent();
    };
    rows.push_back(std::move(row));
  }
  view->DisplayScrollView(rows, [this](GuildMemberScrollCell* cell) { PrepareCell(cell); });
  if (view->countText)
    view->countText->SetText(
        Localization::Format("GuildMemberCountFormat", static_cast<int32_t>(list->size()), model->MaxRequestedCount.Value()));
}

// Gives a cell its way out to the presenter. The player code is taken from the cell at the tap, so
// it belongs to the row then shown.
void GuildMemberListScreenPresenter::PrepareCell(GuildMemberScrollCell* cell) {
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  cell->onInformation = [self](GuildMemberScrollCell* c, std::function<void()> changed) {
    if (self && c) self->OpenPlayerInformation(c->PlayerCode(), std::move(changed));
  };
}

void GuildMemberListScreenPresenter::OpenPlayerInformation(const std::string& playerCode, std::function<void()> changed) {
  // The player's own row opens nothing, and neither does a row without a code.
  if (playerCode.empty() || playerCode == GuildMemberListOwnCode()) return;
  StartCoroutine(PlayerInformationSteps(playerCode, std::move(changed)));
}

// Both parameters are taken by value because the coroutine goes on after its caller has returned;
// references could point to strings that no longer exist.
engine::Steps GuildMemberListScreenPresenter::PlayerInformationSteps(std::string playerCode, std::function<void()> changed) {
  std::optional<ResponseSupporterFind> found;
  // The callback writes into a local of this coroutine, which stays alive while the steps wait for
  // the request.
  engine::Steps request = SupporterApiClient::RequestSupporterFindEnumerator(playerCode, [&found](const auto& r) { found = r; });
  co_yield request;
  // A player the server no longer finds opens nothing (the request's own handling has run).
  if (!found || !found->FoundPlayerInfo) co_return;
  PlayerInformationServices::Open(*found->FoundPlayerInfo, std::move(changed));
}

// Puts together the confirmation text and sends the change only after a yes. Success needs no
// handling here, because the model reloads the members itself.
void GuildMemberListScreenPresenter::ChangeRole(const LegionMemberInfo& member, int32_t roleType) {
  const std::string name = member.PlayerName.value_or("");
  const std::string newRole = GuildRoleNames::RoleTypeAsString(roleType);
  std::string text = Localization::Format("GuildMemberChangeRolePopupDescription1", name, newRole);
  // Handing over the leadership touches two players, so the text also says that the present leader
  // becomes a plain member. Still only one request is sent, for the chosen player.
  if (roleType == kGuildMemberListLeader) {
    const auto& data = DataManager::PlayerData();
    const std::string self = data ? data->PlayerInfo.PlayerName.value_or("") : std::string();
    text += "\n" + Localization::Format("GuildMemberChangeRolePopupDescription2", name,
                                        GuildRoleNames::RoleTypeAsString(kGuildMemberListLeader));
    text += "\n" + Localization::Format("GuildMemberChangeRolePopupDescriptionRoleChange1", self,
                                        GuildRoleNames::RoleTypeAsString(kGuildMemberListMember), name,
                                        GuildRoleNames::RoleTypeAsString(kGuildMemberListLeader));
  } else {
    text += "\n" + Localization::Format("GuildMemberChangeRolePopupDescriptionRoleChange2",
                                        GuildRoleNames::RoleTypeAsString(member.RoleType), newRole);
  }
  engine::Ref<GuildMemberListScreenPresenter> presenter(this);
  // Copied out of the member, which belongs to a row that a refresh can replace while the popup is
  // open.
  const std::string code = member.PlayerCode.value_or("");
  GuildConfirmPopup(Localization::Get("GuildMemberChangeRolePopupTitle"), text, [presenter, code, roleType] {
    if (!presenter || !presenter->MemberModel()) return;
    presenter->MemberModel()->RequestUpdateAuthority(code, roleType, [presenter](int32_t error) {
      // 6916 leads to the guild top. 6907 is treated differently here than for the lists: it
      // reloads the current tab and does not send the player home.
      if (error == 6916)
        GuildMemberListNoRightPopup();
      else if (error == 6907)
        GuildMessagePopup(
            "GuildChangeRoleErrorPopupTitle", "GuildNotJoinPlayerErrorPopupDescription",
            [presenter] {
              if (presenter) presenter->ReloadCurrent();
            },
            [presenter] {
              if (presenter) presenter->ReloadCurrent();
            });
      else
        GuildMessagePopup("", "");
    });
  });
}

// Asks before taking an invitation back. The guild's name serves only the question, so a missing
// guild is logged and the popup opens with an empty name. After success the row just disappears,
// with no further message.
void GuildMemberListScreenPresenter::CancelInviting(const std::string& playerCode) {
  const auto& data = DataManager::PlayerData();
  std::string guildName;
  if (data && data->PlayerInfo.LegionInfo)
    guildName = data->PlayerInfo.LegionInfo->Name.value_or("");
  else
    Zel::Common::DebugLog::LogError("自身のギルド情報が存在しません。");
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  GuildConfirmPopup(
      Localization::Get("GuildCancelConfirmPopupTitle"), Localization::Format("GuildCancelConfirmPopupDescription", guildName),
      [self, playerCode] {
        if (!self || !self->MemberModel()) return;
        self->MemberModel()->RequestCancelInviting(playerCode, [self](int32_t code) {
          auto reload = [self] {
            if (self) self->ReloadCurrent();
          };
          // 6907 and 6916 lead away from the screen, while 6932 stays and reloads, so that the
          // list catches up with the server.
          if (code == 6907)
            GuildMemberListGonePopup();
          else if (code == 6916)
            GuildMemberListNoRightPopup();
          else if (code == 6932)
            GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescription", reload, reload);
          else
            GuildMessagePopup("", "");
        });
      },
      Localization::Get("GuildCancelConfirmPopupButtonText"));
}

// Sends the approval directly, with no question first. On success the model removes the row, so
// only errors are handled here.
void GuildMemberListScreenPresenter::ApproveRequested(const std::string& playerCode) {
  GuildMemberListScreenModel* model = MemberModel();
  if (!model) return;
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  model->RequestAcceptPendingMember(playerCode, [self](int32_t code) {
    auto reload = [self] {
      if (self) self->ReloadCurrent();
    };
    switch (code) {
      case 6907: GuildMemberListGonePopup(); break;
      case 6915:
        GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescriptionByGuildSideOnApprove", reload,
                          reload);
        break;
      case 6916: GuildMemberListNoRightPopup(); break;
      // The one named case with neither a move nor a reload: the guild is full, and the request
      // stays in the list to be answered later.
      case 6917:
        GuildMessagePopup("GuildMemberCountLimitOverErrorPopupTitle",
                          "GuildMemberCountLimitOverErrorPopupDescriptionByGuildSideOnApproveRequest");
        break;
      default: GuildMessagePopup("", ""); break;
    }
  });
}

// Rejects without asking first. Apart from the two codes that lead away, an error shows no message
// and simply reloads the tab, which brings back the server's present list.
void GuildMemberListScreenPresenter::RejectRequested(const std::string& playerCode) {
  GuildMemberListScreenModel* model = MemberModel();
  if (!model) return;
  engine::Ref<GuildMemberListScreenPresenter> self(this);
  model->RequestRejectPendingMember(playerCode, [self](int32_t code) {
    if (code == 6907)
      GuildMemberListGonePopup();
    else if (code == 6916)
      GuildMemberListNoRightPopup();
    else if (self)
      self->ReloadCurrent();
  });
}

// ---- the sort popup ----

void GuildMemberSortPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(buttonRoot);
  map.Remap(buttonTemplate);
  map.Remap(toggleGroup);
  map.Remap(resetButton);
  map.Remap(decideButton);
  map.Remap(buttons_);
}

// Ties the toggles to SortType in both directions. Each side sets the other, and the round ends
// because the second set brings a value that is already there.
void GuildMemberSortPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<GuildMemberSortPopup> self(this);
  // The toggles and the sort type follow each other.
  SortType
      .Subscribe([self](const MemberSortType& t) {
        if (self && self->toggleGroup) self->toggleGroup->SelectedValue().SetValue(static_cast<int32_t>(t));
      })
      .AddTo(bag_);
  if (toggleGroup)
    toggleGroup->SelectedValue()
        .Subscribe([self](const int32_t& v) {
          // Only 0 to 4 are sort types; any other number from the group is ignored instead of
          // being cast to an enum value that does not exist.
          if (self && v >= 0 && v <= 4) self->SortType.SetValue(static_cast<MemberSortType>(v));
        })
        .AddTo(bag_);
  if (resetButton)
    resetButton->AddClickListener([self] {
      // Moves the selection back to the tab's default. The popup stays open and the list keeps its
      // order until the decide button is tapped.
      if (self) self->SortType.SetValue(self->DefaultSortType);
    });
  if (decideButton)
    decideButton->AddClickListener([self] {
      if (!self) return;
      // Runs before Close, since the callback still reads the chosen type from this popup.
      if (self->OnDecide) self->OnDecide(self.get());
      self->Close();
    });
}

void GuildMemberSortPopup::OnDestroy() {
  bag_.Dispose();
  LudraPopupBase::OnDestroy();
}

// Replaces the buttons with one for each given type. The old ones are destroyed and the group
// emptied before the check for a template, so repeated calls do not pile up toggles.
void GuildMemberSortPopup::SetupSortType(const std::vector<MemberSortType>& available) {
  for (auto& b : buttons_)
    if (b) engine::Object::Destroy(b->gameObject());
  buttons_.clear();
  if (toggleGroup) toggleGroup->Clear();
  if (!buttonRoot || !buttonTemplate) return;
  for (MemberSortType type : available) {
    engine::GameObject* g = engine::Instantiate(buttonTemplate->gameObject(), buttonRoot.get());
    // The template button is kept inactive, and so is its copy until this line.
    g->SetActive(true);
    g->SetName("SortType" + std::to_string(static_cast<int32_t>(type)));
    // Uses the number of buttons made so far, so it has to come before this one is added. Five
    // types stand at 150, 80, 10, -60 and -130; four end at -60.
    g->rectTransform()->SetAnchoredPosition({0, 150.0f - 70 * static_cast<float>(buttons_.size())});
    auto* button = g->GetComponent<GuildMemberSortButton>();
    button->SetText(GuildMemberListSortText(type));
    // Registered under the type's own number and not its place in the list, so a selection means
    // the same sort type whether or not the role button is there.
    if (toggleGroup && button->toggle) toggleGroup->Add(button->toggle.get(), static_cast<int32_t>(type));
    buttons_.emplace_back(button);
  }
}

void GuildMemberSortPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildMemberSortPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GuildMemberSortPopup>(PrefabPath, 700, true, p, inner);
    engine::GameObject* buttons = MakeRect("Buttons", inner, {0, 40}, {400, 380});
    p->buttonRoot = buttons->transform();
    p->toggleGroup = buttons->AddComponent<SingleSelectToggleGroup>();
    engine::GameObject* cell = MakeRect("GuildMemberSortButton", buttons->transform(), {}, {360, 60});
    auto* b = cell->AddComponent<GuildMemberSortButton>();
    b->toggle = GuildLayoutToggle("Toggle", cell->transform(), {}, {360, 60});
    b->text = MakeText("Text", cell->transform(), {}, {360, 60});
    // Kept as a pattern for SetupSortType to copy, and hidden so that it does not show as a button
    // of its own.
    cell->SetActive(false);
    p->buttonTemplate = b;
    p->resetButton = MakeButton("ResetButton", inner, {-120, -230}, {200, 60});
    p->decideButton = MakeButton("DecideButton", inner, {120, -230}, {200, 60});
    return root;
  });
}

// ---- the template ----

void GuildMemberListScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::GuildMemberListScreen));
  // The name is captured by value because the builder is kept and can run after this function has
  // returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    GuildMemberListScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<GuildMemberListScreenPresenter>(name, view);
    engine::Transform* t = root->transform();
    const char* tabs[] = {"MembersTab", "InvitingTab", "RequestedTab"};
    view->HeaderTabGroup = MakeRect("HeaderTabGroup", t, {-250, 450}, {750, 70})->AddComponent<SingleSelectToggleGroup>();
    // Tabs stand at -250, 0 and 250. The index given to the group is the tab number the presenter
    // compares with: 0 members, 1 invited players, 2 join requests.
    for (int i = 0; i < 3; ++i) {
      ToggleImageCustom* tab = GuildLayoutToggle(tabs[i], view->HeaderTabGroup->transform(), {-250.0f + 250 * i, 0}, {220, 70});
      view->HeaderTabGroup->Add(tab, i);
      view->tabButtons.emplace_back(tab->Button());
    }
    // The badges hang on the second and third tab buttons, so the loop above must have filled
    // tabButtons first.
    view->InvitationNotiView = MakeRect("InvitationBadge", view->tabButtons[1]->transform(), {90, 30}, {30, 30});
    view->ApplyMemberNotiView = MakeRect("ApplyMemberBadge", view->tabButtons[2]->transform(), {90, 30}, {30, 30});
    view->OnAuthorizeObjects = MakeRect("OnAuthorize", t, {700, 350}, {100, 40});
    view->OnApproveObjects = MakeRect("OnApprove", t, {800, 350}, {100, 40});
    view->countText = MakeText("Count", t, {300, 450}, {160, 60});
    view->selectSortTypeButton = MakeButton("SelectSortTypeButton", t, {480, 450}, {180, 70});
    view->sortTypeText = MakeText("SortType", view->selectSortTypeButton->transform(), {}, {180, 70});
    view->switchSortOrderButton = MakeButton("SwitchSortOrderButton", t, {620, 450}, {80, 70});
    view->downArrow = MakeRect("Down", view->switchSortOrderButton->transform(), {}, {60, 60});
    view->upArrow = MakeRect("Up", view->switchSortOrderButton->transform(), {}, {60, 60});
    view->refreshButton = MakeButton("RefreshButton", t, {740, 450}, {120, 70});
    view->noResultObject = MakeRect("NoResult", t, {}, {600, 100});
    view->scrollObject = MakeRect("Scroll", t, {0, -90}, {1400, 700});  // below the header's strip
    view->scrollView = view->scrollObject->AddComponent<GuildMemberScrollView>();
    view->scrollView->listRoot = MakeRect("Content", view->scrollObject->transform(), {0, 270}, {1400, 140})->transform();
    engine::GameObject* cellObj = MakeRect("GuildMemberCell", view->scrollView->listRoot.get(), {}, {1400, 140});
    auto* cell = cellObj->AddComponent<GuildMemberScrollCell>();
    engine::Transform* c = cellObj->transform();
    cell->roleText = MakeText("Role", c, {-500, 30}, {160, 40});
    cell->characterIconRoot = MakeRect("CharacterIconRoot", c, {-530, -20}, {100, 100})->transform();
    cell->achievementIcon = MakeRect("AchievementIcon", c, {-250, -20}, {240, 40})->AddComponent<LudraImageCustom>();
    cell->nameText = MakeText("Name", c, {-250, 30}, {300, 40});
    cell->plateRankImage = MakeRect("PlateRank", c, {-100, 30}, {60, 40})->AddComponent<LudraImageCustom>();
    cell->pointCaptionText = MakeText("PointCaption", c, {50, 30}, {200, 40});
    cell->pointText = MakeText("Point", c, {50, -20}, {200, 40});
    cell->onlineObject = MakeRect("Online", c, {280, 30}, {100, 40});
    cell->lastLoginText = MakeText("LastLogin", c, {280, -20}, {200, 40});
    cell->friendIcon = MakeRect("Friend", c, {-400, -30}, {40, 40});
    // The member, inviting and requested groups share one place and size; ShowKind leaves only one
    // of them on.
    cell->memberObjects = MakeRect("MemberObjects", c, {550, 0}, {300, 120});
    cell->onAuthorizeObjects = MakeRect("OnAuthorizeObjects", cell->memberObjects->transform(), {}, {280, 100});
    cell->selectRoleButton = MakeButton("SelectRoleButton", cell->memberObjects->transform(), {}, {200, 70});
    cell->invitingObjects = MakeRect("InvitingObjects", c, {550, 0}, {300, 120});
    cell->cancelInviteButton = MakeButton("CancelInviteButton", cell->invitingObjects->transform(), {}, {200, 70});
    cell->requestedObjects = MakeRect("RequestedObjects", c, {550, 0}, {300, 120});
    cell->approveButton = MakeButton("ApproveButton", cell->requestedObjects->transform(), {-70, 0}, {130, 70});
    cell->rejectButton = MakeButton("RejectButton", cell->requestedObjects->transform(), {70, 0}, {130, 70});
    cell->informationButton = MakeButton("InformationButton", c, {-620, 0}, {120, 120});
    // This cell is the pattern for the rows and stays hidden itself.
    cellObj->SetActive(false);
    view->scrollView->cellTemplate = cell;
    // Makes one role menu. The downward and the upward menu differ only in name and starting
    // height; Open moves either of them to the tapped button.
    auto menu = [&](const std::string& menuName, float y) {
      engine::GameObject* g = MakeRect(menuName, t, {550, y}, {220, 20});
      auto* m = g->AddComponent<GuildRolePulldown>();
      // Far larger than the menu, so that a tap beside the role buttons closes it.
      m->closeButton = MakeButton("CloseButton", g->transform(), {}, {1920, 1080});
      // Four buttons are enough, since GetPullDownRollType offers four roles at most. They stand
      // at 100, 40, -20 and -80; a height of 56 in steps of 60 leaves a gap of 4.
      for (int i = 0; i < 4; ++i) {
        LudraButton* b = MakeButton("Role" + std::to_string(i), g->transform(), {0, 100.0f - 60 * i}, {200, 56});
        // Buttons, labels and pivots are added together in each round, because Open uses one index
        // for all three.
        m->Buttons.emplace_back(b);
        m->Labels.emplace_back(MakeText("Label", b->transform(), {}, {200, 56}));
        m->Pivots.emplace_back(MakeRect("Pivot", b->transform(), {-90, 0}, {20, 20}));
      }
      g->SetActive(false);
      return engine::Ref<GuildRolePulldown>(m);
    };
    view->pulldown = menu("Pulldown", 0);
    view->pullup = menu("Pullup", -200);
    return root;
  });
}

}  // namespace Ludra
