/*
 * Fills, opens and runs the profile popup for the signed-in player or for another player. An
 * opener builds a record and hands it over through SetPlayerData or SetFriendData before Open, and
 * OnOpenBefore then pushes it through the common presenter's model into the view. Edits change
 * that shared record and call RedrawSummary, which takes the same path again. Friend and guild
 * actions send a request under the busy_ flag, then mark the friend block for update and close the
 * popup. Callbacks hold engine::Ref or weak pointers, because the popup can be gone before a reply
 * or a click arrives.
 */
#include "client/features/friend/player_information_popup.h"

#include <optional>
#include <string>

#include "client/boot/title/player_name_popup.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/features/friend/achievement_select_popup.h"
#include "client/features/friend/comment_edit_popup.h"
#include "client/net/api/api_manager.h"
#include "client/net/api/api_services.h"
#include "client/protocol/clients/supporter_api_client.h"
#include "client/net/messages/guild.records.h"
#include "client/net/messages/shared_record_services.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/see_line.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

using Separated = Zel::Common::StringUtility;

// The supporter actions the popup sends.
enum PlayerInfoSupporterAction { kPlayerInfoApplyCancel = 0, kPlayerInfoApply = 1, kPlayerInfoRemove = 2 };

// A reference that resolves to nothing is skipped, so the update methods can write every field
// without checking each one first.
void PlayerInfoSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}
void PlayerInfoShow(const engine::Ref<engine::GameObject>& g, bool shown) {
  if (engine::GameObject* o = g.get()) o->SetActive(shown);
}

// Opens a message from two localization keys. With `ended`, a confirm button is added and both it
// and the close button run the callback, so the follow-up happens whichever way the player
// dismisses the message. Without it the message has just the close button.
void PlayerInfoSystemPopup(const std::string& titleKey, const std::string& textKey, std::function<void()> ended = nullptr) {
  IApiUi& ui = ApiServices::Ui();
  PopupContent popup;
  popup.kind = PopupKind::System;
  popup.title = ui.Localize(titleKey);
  popup.text = ui.Localize(textKey);
  popup.closeButton = true;
  if (ended) {
    popup.buttons.push_back({ui.Localize("ConfirmText"), true, ended});
    popup.onCloseButton = ended;
  }
  ui.OpenPopup(std::move(popup));
}

// With no screen manager this answers false, so callers take the branch for being off the friend
// screen.
bool PlayerInfoOnFriendScreen() {
  auto* m = LudraTransitionScreenManager::Instance();
  return m && m->CurrentScreenName() == ScreenName::FriendScreen;
}

// Off the friend screen a guild the player no longer reaches sends the player home.
void PlayerInfoLeaveToHome(engine::Ref<PlayerInformationPopup> popup) {
  // On the friend screen this does nothing at all: the popup is neither closed nor is the screen
  // changed.
  if (PlayerInfoOnFriendScreen()) return;
  // The popup may already be gone when the player dismisses the message that leads here. The move
  // home does not depend on it.
  if (PlayerInformationPopup* p = popup.get()) p->Close();
  if (auto* m = LudraTransitionScreenManager::Instance())
    m->MoveScreen(ScreenName::MyPageScreen, {.dispose = true, .loading = LoadingConst::Type::Black});
}

// One refusal of a guild invitation: the code, the localization keys of its message, and whether
// dismissing that message takes the player to the home screen.
struct PlayerInfoInviteError {
  int32_t code;
  const char* title;
  const char* text;
  bool leaveToHome;
};
// OnGuildInvite searches this table from the top and stops at the first match, so each code needs
// one row. A code without a row is logged and shows no message. OnGuildInviteCancel does not read
// the table; it handles 6907 and 6916 in its own code, so a change to those two rows does not
// reach it.
constexpr PlayerInfoInviteError kPlayerInfoInviteErrors[] = {
    {6900, "GuildLevelLimitErrorPopupTitle", "GuildLevelLimitErrorPopupDescriptionByInviteRequest", false},
    {6901, "GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescriptionByGuildSideOnInvite", false},
    {6907, "GuildErrorPopupTitle", "GuildNotJoinPlayerErrorPopupDescriptionByGuildDeleteOrGuildBanish", true},
    {6916, "GuildApproveErrorPopupTitle", "GuildApproveErrorPopupDescription", true},
    {6917, "GuildMemberCountLimitOverErrorPopupTitle", "GuildMemberCountLimitOverErrorPopupDescriptionByGuildSideOnInviteRequest",
     false},
    {6929, "GuildPlayerInvitationLimitOverErrorPopupTitle", "GuildPlayerInvitationLimitOverErrorPopupDescription", false},
    {6930, "GuildPlayerInvitationLimitOverErrorPopupTitle", "GuildProfileInvitationLimitOverErrorPopupDescription", false},
    {6931, "GuildInviteRequestErrorTitle", "GuildInviteRequestErrorDescription", false},
};

// A guild request through the transport with its modal layer; `done` gets 0 or the refusal code.
template <class Req, class Resp>
void PlayerInfoSendGuild(Req request, std::function<void(int32_t code)> done) {
  // Both outcomes end in the same callback, with 0 standing for success. `done` is copied into
  // each handler because just one of them will need it and it must outlive this call.
  ApiManager::Instance()->Send(RequestDataFactory::Create<Req, Resp>(
      std::move(request), [done](const Resp&) { Zel::Common::SafeCall(done, 0); },
      [done](int32_t code) { Zel::Common::SafeCall(done, code); }, true, nullptr));
}

}  // namespace

// ---- the common block ----

void CommonInformationView::RemapReferences(const engine::CloneMap& map) {
  // The popup is built once as a template, and a clone's references have to be redirected to the
  // clone's own objects. A reference field added to the class must be added here too. The loop
  // goes over pointers to the fields so that Remap changes the members and not copies of them.
  engine::MonoBehaviour::RemapReferences(map);
  for (auto* t : {&_nameText, &_levelText, &_commentText, &_achievementNameText, &_guildNameText, &_guildRoleText,
                  &_guildLevelText, &_guildTotalPointText, &_guildOwnPointText})
    map.Remap(*t);
  map.Remap(_vipRoot);
  map.Remap(_guildRoot);
}

void CommonInformationView::UpdateView(const PlayerSummaryData& data) {
  // A hidden block is not drawn, and RedrawCount counts just the draws that get past this check.
  if (!gameObject()->activeSelf()) return;
  ++RedrawCount;
  // With unit id 0 the leader image and the achievement icon path both keep their earlier values,
  // while the texts below are still written. A unit id that the master data lacks clears the
  // leader image and logs a warning, but the achievement icon is still set.
  if (data.UnitId != 0) {
    auto unit = MasterUnitAccessor::GetUnit(data.UnitId);
    LeaderImagePath = unit ? ResourcePathUtility::GetCharacterImage(unit->variation_id) : std::string();
    if (!unit) Zel::Common::DebugLog::LogWarning("PlayerInformation: no master unit " + std::to_string(data.UnitId));
    AchievementIconPath = ResourcePathUtility::GetAchievementIconPath(data.AchievementId);
  }
  PlayerInfoSetText(_nameText, data.Name);
  PlayerInfoSetText(_levelText, std::to_string(data.Level));
  // At the highest level the gauge is shown full, whatever experience value the record holds.
  // Below it, the record's own ExpValue is used.
  ExpGaugeValue = data.Level >= PlayerLevelMasterUtility::GetMaxPlayerLevel() ? 1.f : data.ExpValue();
  PlayerInfoSetText(_commentText, data.Comment);
  PlayerInfoSetText(_achievementNameText, data.AchievementName);
  PlateRankSpriteName = SpriteNameUtility::GetMissionPlate(data.MissionPlateRank);

  engine::GameObject* vipRoot = _vipRoot.get();
  if (!vipRoot) return;
  // The root is switched before the early return, so a player without VIP has the whole badge
  // hidden. An icon left from an earlier draw stays under the hidden root, and ShownVipIcon does
  // not report it.
  vipRoot->SetActive(data.IsVip);
  if (!data.IsVip) return;
  // A redraw (after an edit) replaces the icon the last one made.
  for (int i = vipRoot->transform()->childCount() - 1; i >= 0; --i) {
    // The loop runs from the last child down because DestroyImmediate takes the child out at once
    // and moves the later ones forward. Counting up would skip the child after each one destroyed.
    // Children without a VipIcon are kept.
    engine::GameObject* child = vipRoot->transform()->GetChild(i)->gameObject();
    if (child->GetComponent<VipIcon>()) engine::Object::DestroyImmediate(child);
  }
  engine::GameObject* icon = engine::GameObject::CreateUI("VipIcon", vipRoot->transform());
  auto* vip = icon->AddComponent<VipIcon>();
  vip->Initialize();
  vip->SetScreenType(VipIcon::ScreenType::PlayerInformation);
  // Another player's badge shows their class as it stands; the own form would follow the signed-in
  // player's VIP state instead.
  if (data.IsFriend())
    vip->SetFriendVipState(data.VipClass, true);
  else
    vip->SetVipState(data.VipClass, true);
}

// Finds the badge by searching the root's children instead of keeping a pointer, since each redraw
// destroys the old icon and makes a new one. The result is null when the root is hidden or holds
// no icon, and it should not be kept across a redraw.
VipIcon* CommonInformationView::ShownVipIcon() const {
  engine::GameObject* root = _vipRoot.get();
  if (!root || !root->activeSelf()) return nullptr;
  VipIcon* last = nullptr;
  for (int i = 0; i < root->transform()->childCount(); ++i)
    if (auto* v = root->transform()->GetChild(i)->gameObject()->GetComponent<VipIcon>()) last = v;
  return last;
}

void CommonInformationView::SetGuildData(const std::optional<LegionInfo>& guild) {
  if (!guild) return;
  PlayerInfoSetText(_guildTotalPointText, Separated::Get3digitSeparatorString(guild->LegionTotalPoint));
  PlayerInfoSetText(_guildOwnPointText, Separated::Get3digitSeparatorString(guild->PlayerTotalPoint));
  // A guild id below 1 means the player is in no guild, so the block is hidden and the name, role,
  // level and emblem keep their earlier values. The two point texts have been written by then in
  // either case.
  if (guild->LegionId < 1) {
    PlayerInfoShow(_guildRoot, false);
    return;
  }
  PlayerInfoShow(_guildRoot, true);
  EmblemSymbolId = guild->LegionEmblemSymbolId;
  EmblemFrameId = guild->LegionEmblemFrameId;
  EmblemColorId = guild->LegionEmblemColorId;
  // The guild name is optional in the record; a missing one is drawn as an empty text.
  PlayerInfoSetText(_guildNameText, guild->Name.value_or(""));
  PlayerInfoSetText(_guildRoleText, GuildRoleNames::RoleTypeAsString(guild->RoleType));
  PlayerInfoSetText(_guildLevelText, std::to_string(guild->Level));
}

void CommonInformationPresenter::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(view);
}

void CommonInformationPresenter::Initialize(std::shared_ptr<const PlayerSummaryData> data) {
  // A new model replaces the old one, so an earlier Initialize does not leave a second subscriber
  // on the model in use. Until Initialize has run, the default model has no subscriber from here
  // and a pushed record draws nothing.
  model_ = std::make_shared<CommonInformationModel>();
  engine::Ref<CommonInformationPresenter> self = this;
  model_->Subscribe([self](const PlayerSummaryData& d) {
    CommonInformationPresenter* p = self.get();
    if (!p || d.UnitId == 0) return;  // a record without a leader is never drawn
    if (CommonInformationView* v = p->view.get()) v->UpdateView(d);
  });
  (void)data;  // pushed when the popup opens
}

// Storing the record in the model is what triggers the draw, through the subscription made in
// Initialize. The view is not touched directly.
void CommonInformationPresenter::SetPlayerInformationData(std::shared_ptr<const PlayerSummaryData> data) {
  model_->SetPlayerInformationData(std::move(data));
}

void CommonInformationPresenter::SetGuildData(const PlayerSummaryData& data, bool isSelf) {
  CommonInformationView* v = view.get();
  if (!v) return;
  // For the own profile `data` is ignored and the guild comes from the data manager. If no player
  // data is loaded, the view receives an empty optional and leaves the guild block as it was.
  if (isSelf) {
    const auto& player = DataManager::PlayerData();
    v->SetGuildData(player ? player->PlayerInfo.LegionInfo : std::nullopt);
  } else {
    v->SetGuildData(data.LegionInfo);
  }
}

// ---- the own-profile block ----

void PlayerInformationView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  for (auto* t : {&_unitCountText, &_friendCountText, &_playerCodeText, &_questProgressText, &_totalLoginText}) map.Remap(*t);
  for (auto* b : {&_commentEditButton, &_nameEditButton, &_achievementEditButton}) map.Remap(*b);
  map.Remap(_achievementEditIcon);
  // The loops take the elements by reference so that the entries inside the vectors are remapped.
  for (auto& g : _hideList) map.Remap(g);
  for (auto& g : _notInGuildHideList) map.Remap(g);
}

void PlayerInformationView::UpdateView(const PlayerProfileModel& data) {
  PlayerInfoSetText(_unitCountText, Separated::Get3digitSeparatorString(data.UnitCount));
  PlayerInfoSetText(_friendCountText, Localization::Format(kFriendCountFormatKey, data.FriendCount, data.FriendMaxCount));
  // A code that is not a number is shown as it stands.
  int64_t code = 0;
  // Fewer than 19 characters, all of them digits, keeps the value within int64_t, whose largest
  // value has 19 digits, so std::stoll cannot overflow or throw here. For example \"123456789\" is
  // parsed and grouped by three digits, while \"12a4\", an empty code or one of 19 digits is shown
  // unchanged.
  bool numeric = !data.PlayerCode.empty() && data.PlayerCode.size() < 19;
  for (char c : data.PlayerCode) numeric = numeric && c >= '0' && c <= '9';
  if (numeric) code = std::stoll(data.PlayerCode);
  PlayerInfoSetText(_playerCodeText, numeric ? Separated::Get3digitSeparatorString(code) : data.PlayerCode);
  PlayerInfoSetText(_questProgressText, data.QuestProgressText);
  PlayerInfoSetText(_totalLoginText, Localization::Format(kTotalLoginFormatKey, data.TotalLoginCount));
  for (auto& g : _hideList) PlayerInfoShow(g, false);
  const auto& player = DataManager::PlayerData();
  // The conditional expression yields a temporary optional, and binding it to a const reference
  // keeps it alive to the end of the method. Missing player data therefore counts as being in no
  // guild.
  const auto& guild = player ? player->PlayerInfo.LegionInfo : std::nullopt;
  if (!guild || guild->LegionId < 1)
    for (auto& g : _notInGuildHideList) PlayerInfoShow(g, false);
  PlayerInfoShow(_achievementEditIcon, true);
}

void PlayerInformationPresenter::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(view);
}

// The own block is drawn directly and once, without a model. The name, comment and title edits
// redraw the common block and do not come through here.
void PlayerInformationPresenter::Initialize(const PlayerProfileModel& data) {
  if (PlayerInformationView* v = view.get()) v->UpdateView(data);
}

// ---- the popup ----

void PlayerInformationPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_commonInformationPresenter);
  map.Remap(_playerInformationPresenter);
  map.Remap(_friendInformationPresenter);
  map.Remap(_viewCanvasGroup);
}

// Puts the popup into own-profile mode. It has to run before the popup opens, because OnOpenBefore
// draws the record stored here; the openers ensure this by calling it from the creation callback.
// A null record leaves the popup as it was.
void PlayerInformationPopup::SetPlayerData(std::shared_ptr<PlayerProfileModel> data) {
  if (!data) return;
  // The same object is shared, not copied, so an edit written through summary_ changes the record
  // the caller handed in.
  summary_ = data;
  friendMode_ = false;
  if (auto* f = _friendInformationPresenter.get()) f->gameObject()->SetActive(false);
  if (auto* c = _commonInformationPresenter.get()) {
    c->Initialize(summary_);
    // The guild block is filled here and not by RedrawSummary, so edits leave it alone.
    c->SetGuildData(*summary_, true);
  }
  auto* own = _playerInformationPresenter.get();
  if (!own) return;
  own->gameObject()->SetActive(true);
  own->Initialize(*data);
  engine::Ref<PlayerInformationPopup> self = this;
  // Each listener resolves the popup again at the moment of the click and does nothing if it is
  // gone.
  auto bind = [self](const engine::Ref<LudraButton>& button, void (PlayerInformationPopup::*handler)()) {
    if (LudraButton* b = button.get())
      b->AddClickListener([self, handler] {
        if (PlayerInformationPopup* p = self.get()) (p->*handler)();
      });
  };
  if (PlayerInformationView* v = own->view.get()) {
    bind(v->_commentEditButton, &PlayerInformationPopup::OnCommentEditButtonClicked);
    bind(v->_nameEditButton, &PlayerInformationPopup::OnNameEditButtonClicked);
    bind(v->_achievementEditButton, &PlayerInformationPopup::OnAchievementEditButtonClicked);
  }
}

// Puts the popup into friend mode, the counterpart of SetPlayerData with the same need to run
// before opening. The own block is switched off and the friend block on, since the two occupy the
// same place in the layout.
void PlayerInformationPopup::SetFriendData(
    std::shared_ptr<PlayerInformationModel> data,
    std::function<void(std::shared_ptr<FriendInformationModel>, const std::string&)> onClose,
    std::function<void()> onOutGenericOperatorEvent) {
  if (!data) return;
  summary_ = data;
  friendMode_ = true;
  // This copy has to be taken before the std::move further down, after which the parameter's value
  // can no longer be relied on. OnGuildBanish uses the popup's copy and the friend block gets the
  // moved one.
  onOutGenericOperatorEvent_ = onOutGenericOperatorEvent;
  if (auto* own = _playerInformationPresenter.get()) own->gameObject()->SetActive(false);
  if (auto* c = _commonInformationPresenter.get()) {
    c->Initialize(summary_);
    c->SetGuildData(*summary_, false);
  }
  FriendInformationPresenter* f = _friendInformationPresenter.get();
  if (!f) return;
  f->gameObject()->SetActive(true);
  f->OnClose = std::move(onClose);
  f->OnOutGenericOperatorEvent = std::move(onOutGenericOperatorEvent);
  f->Initialize(data);
  engine::Ref<PlayerInformationPopup> self = this;
  // Turns a handler into a callback that looks the popup up again when it runs, so the friend
  // block's buttons do not hold a bare pointer to the popup.
  auto call = [self](void (PlayerInformationPopup::*handler)()) {
    return [self, handler] {
      if (PlayerInformationPopup* p = self.get()) (p->*handler)();
    };
  };
  f->SetApplyCancelButtonClickdEvent(call(&PlayerInformationPopup::OnApplyCancel));
  f->SetDeleteButtonClickdEvent(call(&PlayerInformationPopup::OnDelete));
  f->SetFriendRequestButtonClickdEvent(call(&PlayerInformationPopup::OnFriendRequest));
  f->SetGuildInviteButtonClickdEvent(call(&PlayerInformationPopup::OnGuildInvite));
  f->SetGuildCancelButtonClickdEvent(call(&PlayerInformationPopup::OnGuildInviteCancel));
  f->SetGuildBanishButtonClickdEvent(call(&PlayerInformationPopup::OnGuildBanish));
}

// Drawing, raycasts and interaction are switched together, so a view with alpha 0 does not go on
// catching touches. The group sits on the parent of all three blocks and hides them as one.
void PlayerInformationPopup::SetViewCanvasGroupActive(bool active) {
  engine::CanvasGroup* g = _viewCanvasGroup.get();
  if (!g) return;
  g->SetAlpha(active ? 1.f : 0.f);
  g->SetBlocksRaycasts(active);
  g->SetInteractable(active);
}

void PlayerInformationPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  // Draws the summary on the first opening only. If the hook runs again for the same popup, the
  // flag stops a second draw; later redraws come from the edits.
  if (opened_) return;
  opened_ = true;
  RedrawSummary();
}

void PlayerInformationPopup::RedrawSummary() {
  CommonInformationPresenter* c = _commonInformationPresenter.get();
  if (!summary_ || !c || !c->gameObject()->activeSelf()) return;
  // After an edit this passes the same pointer again with changed contents. The model must
  // therefore notify on every call and not just when the pointer differs, or the edit would not
  // show.
  c->SetPlayerInformationData(summary_);
  // The run's line of what the profile shows now: its name, comment and title.
  if (CommonInformationView* v = c->view.get()) {
    auto shown = [](const engine::Ref<engine::Text>& t) { return "\"" + (t ? t->text() : std::string()) + "\""; };
    // The texts are read back from the widgets, so the line reports what is drawn and not what the
    // record holds. The three values are quoted and separated by spaces, and a missing widget
    // gives an empty pair of quotes. A record with unit id 0 is not drawn, and the line then
    // repeats what the widgets already held.
    SeeLine::Print("see: player information " + shown(v->_nameText) + " " + shown(v->_commentText) + " " +
                   shown(v->_achievementNameText));
  }
}

void PlayerInformationPopup::OnFinalize() {
  // The friend block is closed only in friend mode, where SetFriendData has given it its close
  // callback, and before the base class finalizes the popup.
  if (FriendInformationPresenter* f = _friendInformationPresenter.get(); f && friendMode_ && f->gameObject()->activeSelf())
    f->Close();
  LudraPopupBase::OnFinalize();
}

void PlayerInformationPopup::OnCommentEditButtonClicked() {
  if (!summary_) return;
  const std::string comment = summary_->Comment;
  // The edit popup may outlive this one, so its listener holds the record weakly. Once the record
  // is gone the new text is dropped and nothing is redrawn.
  std::weak_ptr<PlayerSummaryData> shown = summary_;
  engine::Ref<PlayerInformationPopup> self = this;
  auto* popup = LudraPopupManager::CreateOncePopup<CommentEditPopup>(
      CommentEditPopup::PrefabPath, [comment, shown, self](CommentEditPopup* p) {
        p->Initialize(comment);
        p->OnOkButtonClickedListener = [shown, self](const std::string& text) {
          if (auto s = shown.lock()) s->Comment = text;
          if (PlayerInformationPopup* q = self.get()) q->RedrawSummary();
        };
      });
  // Creation can yield null, in which case no edit popup opens and the profile stays as it is.
  if (popup) popup->Open();
}

void PlayerInformationPopup::OnNameEditButtonClicked() {
  if (!summary_) return;
  const std::string name = summary_->Name;
  std::weak_ptr<PlayerSummaryData> shown = summary_;
  engine::Ref<PlayerInformationPopup> self = this;
  auto* popup = LudraPopupManager::CreateOncePopup<PlayerNameEditPopup>(
      PlayerNameEditPopup::TemplatePath, [name, shown, self](PlayerNameEditPopup* p) {
        p->Initialize(name);
        p->SetTitleText(Localization::Get("PlayerNameEditTitle"));
        p->SetSentenceText(Localization::Get("PlayerNameEditSentence"));
        // The record takes the new name from the success listener, not when the edit popup opens
        // or closes. An edit that does not succeed leaves the shown name alone.
        p->OnPlayerNameEditSuccessListener = [shown, self](const std::string& text) {
          if (auto s = shown.lock()) s->Name = text;
          if (PlayerInformationPopup* q = self.get()) q->RedrawSummary();
        };
      });
  if (popup) popup->Open();
}

void PlayerInformationPopup::OnAchievementEditButtonClicked() {
  // There is no check for a missing summary here: a weak pointer made from a null one cannot be
  // locked, so a chosen title is then simply ignored.
  std::weak_ptr<PlayerSummaryData> shown = summary_;
  engine::Ref<PlayerInformationPopup> self = this;
  auto* popup = LudraPopupManager::CreateOncePopup<PlayerAchievementSelectPopup>(
      PlayerAchievementSelectPopup::PrefabPath, [shown, self](PlayerAchievementSelectPopup* p) {
        p->Initialize();
        p->OnOkButtonClickedListener = [shown, self](int32_t id) {
          auto s = shown.lock();
          if (!s) return;
          auto title = AchievementMasterCache::GetAchievement(id);
          // An id that the master data lacks changes neither field. The id drives the icon path
          // and the name drives the text, so they are replaced together or not at all.
          if (!title) {
            Zel::Common::DebugLog::LogWarning("PlayerInformation: no master title " + std::to_string(id));
            return;
          }
          s->AchievementId = id;
          s->AchievementName = title->name;
          if (PlayerInformationPopup* q = self.get()) q->RedrawSummary();
        };
        // Brings the profile view back when the selection popup is destroyed, whether or not a
        // title was chosen.
        p->SetDestroyedAction([self] {
          if (PlayerInformationPopup* q = self.get()) q->SetViewCanvasGroupActive(true);
        });
      });
  if (popup) popup->Open();
}

void PlayerInformationPopup::UpdateAndDestroy() {
  // The mark is set before Close because OnFinalize closes the friend block, which must carry the
  // mark by then.
  if (FriendInformationPresenter* f = _friendInformationPresenter.get()) f->SetUpdate(true);
  Close();
}

// Runs one supporter request as a coroutine. Cancel and apply are matched by value, and any other
// kind is sent as a removal. Whether or not an answer came, the flag is cleared and the popup
// closes marked for update; the message appears only when there was an answer.
engine::Steps PlayerInformationPopup::SupporterEnumerator(int kind) {
  busy_ = true;
  FriendInformationPresenter* f = _friendInformationPresenter.get();
  const std::string code = f ? f->PlayerCode() : std::string();
  bool answered = false;
  // The flag is a local of the coroutine, so it stays alive across the yield while the request
  // writes to it. The generic parameter lets one lambda serve the three different response types.
  auto mark = [&answered](const auto& r) { answered = r.has_value(); };
  engine::Steps request = kind == kPlayerInfoApplyCancel
                              ? SupporterApiClient::RequestSupporterCancelEnumerator(code, mark, nullptr)
                          : kind == kPlayerInfoApply ? SupporterApiClient::RequestSupporterApplyEnumerator(code, mark, nullptr)
                                                     : SupporterApiClient::RequestSupportRemoveEnumerator(code, mark, nullptr);
  // Waits for the whole request. The lines below run afterwards, when `answered` has its final
  // value.
  co_yield request;
  busy_ = false;
  if (answered && kind == kPlayerInfoApplyCancel) PlayerInfoSystemPopup("FriendApplyCancelTitle", "FriendApplyCancelMessage");
  if (answered && kind == kPlayerInfoRemove) PlayerInfoSystemPopup("FriendDeletePopupTitle", "FriendDeletePopupMessage");
  // The cancel and removal messages are opened before the profile closes, the apply message after
  // it. What follows the close uses just the coroutine's own values and not the popup's members.
  UpdateAndDestroy();
  if (answered && kind == kPlayerInfoApply) PlayerInfoSystemPopup("FriendRequestApplyTitle", "FriendRequestApplyMessage");
}

void PlayerInformationPopup::OnApplyCancel() {
  // A second press while a request is under way is ignored; busy_ is shared by all the friend and
  // guild actions, so they also block one another.
  if (!busy_) StartCoroutine(SupporterEnumerator(kPlayerInfoApplyCancel));
}
void PlayerInformationPopup::OnFriendRequest() {
  if (!busy_) StartCoroutine(SupporterEnumerator(kPlayerInfoApply));
}

void PlayerInformationPopup::OnDelete() {
  if (busy_) return;
  IApiUi& ui = ApiServices::Ui();
  engine::Ref<PlayerInformationPopup> self = this;
  PopupContent confirm;
  confirm.kind = PopupKind::SimpleS;
  confirm.title = ui.Localize("FriendDeletePopupTitle");
  confirm.text = ui.Localize("FriendDeletePopupConfirmMessage");
  confirm.closeButton = true;
  confirm.buttons.push_back({ui.Localize("ConfirmText"), true, [self] {
                               // The flag is tested again because the confirmation can stay open
                               // while another request starts, and the popup may have closed in
                               // the meantime.
                               if (PlayerInformationPopup* p = self.get(); p && !p->busy_)
                                 p->StartCoroutine(p->SupporterEnumerator(kPlayerInfoRemove));
                             }});
  ui.OpenPopup(std::move(confirm));
}

void PlayerInformationPopup::OnGuildInvite() {
  FriendInformationPresenter* f = _friendInformationPresenter.get();
  if (busy_ || !f) return;
  // From here on the reply handler is what clears the flag, on success and refusal alike.
  busy_ = true;
  RequestLegionInvitationRequest request;
  request.TargetPlayerCode = f->PlayerCode();
  engine::Ref<PlayerInformationPopup> self = this;
  PlayerInfoSendGuild<RequestLegionInvitationRequest, ResponseLegionInvitationRequest>(std::move(request), [self](int32_t code) {
    // The popup is closed first if it still exists. The messages below do not need it and are
    // shown even when it is gone.
    if (PlayerInformationPopup* p = self.get()) {
      p->busy_ = false;
      p->UpdateAndDestroy();
    }
    if (code == 0) {
      PlayerInfoSystemPopup("GuildPopupInviteCompletePopupTitle", "GuildPopupInviteCompletePopupMessage");
      return;
    }
    for (const auto& e : kPlayerInfoInviteErrors) {
      if (e.code != code) continue;
      std::function<void()> after;
      // For most rows `after` stays empty and dismissing the message does nothing more. For
      // example code 6917 just shows the member limit message, while 6907 runs
      // PlayerInfoLeaveToHome from either the confirm or the close button.
      if (e.leaveToHome) after = [self] { PlayerInfoLeaveToHome(self); };
      IApiUi& ui = ApiServices::Ui();
      PopupContent popup;
      popup.kind = PopupKind::SimpleS;
      popup.title = ui.Localize(e.title);
      popup.text = ui.Localize(e.text);
      popup.closeButton = true;
      popup.buttons.push_back({ui.Localize("ConfirmText"), true, after});
      popup.onCloseButton = after;
      ui.OpenPopup(std::move(popup));
      return;
    }
    Zel::Common::DebugLog::LogWarning("PlayerInformation: guild invitation refused with " + std::to_string(code));
  });
}

// Withdraws an invitation. Success and ordinary refusals close the popup at once, but codes 6907
// and 6916 keep it open behind a message and close it when that message is dismissed.
void PlayerInformationPopup::OnGuildInviteCancel() {
  FriendInformationPresenter* f = _friendInformationPresenter.get();
  if (busy_ || !f) return;
  busy_ = true;
  RequestLegionInvitationCancel request;
  request.TargetPlayerCode = f->PlayerCode();
  engine::Ref<PlayerInformationPopup> self = this;
  PlayerInfoSendGuild<RequestLegionInvitationCancel, ResponseLegionInvitationCancel>(std::move(request), [self](int32_t code) {
    PlayerInformationPopup* p = self.get();
    if (p) p->busy_ = false;
    if (code == 0) {
      if (p) p->UpdateAndDestroy();
      PlayerInfoSystemPopup("GuildPopupInviteCancelPopupTitle", "GuildPopupInviteCancelPopupMessage");
      return;
    }
    // Any refusal other than these two closes the popup without a message.
    if (code != 6907 && code != 6916) {
      if (p) p->UpdateAndDestroy();
      return;
    }
    // The screen is checked when the message is dismissed, not when the reply arrives. On the
    // friend screen the popup is marked for update and closed there; elsewhere
    // PlayerInfoLeaveToHome closes it and moves to the home screen.
    auto after = [self] {
      if (PlayerInfoOnFriendScreen()) {
        if (PlayerInformationPopup* q = self.get()) q->UpdateAndDestroy();
      } else {
        PlayerInfoLeaveToHome(self);
      }
    };
    if (code == 6907)
      PlayerInfoSystemPopup("GuildErrorPopupTitle", "GuildNotJoinPlayerErrorPopupDescriptionByGuildDeleteOrGuildBanish", after);
    else
      PlayerInfoSystemPopup("GuildApproveErrorPopupTitle", "GuildApproveErrorPopupDescription", after);
  });
}

// Nothing is sent until the player confirms. The summary is required because the question names
// the player to be removed.
void PlayerInformationPopup::OnGuildBanish() {
  FriendInformationPresenter* f = _friendInformationPresenter.get();
  if (busy_ || !f || !summary_) return;
  IApiUi& ui = ApiServices::Ui();
  engine::Ref<PlayerInformationPopup> self = this;
  // The code is copied when the question opens, so the request targets the player named in it and
  // does not need the friend block later.
  const std::string code = f->PlayerCode();
  PopupContent confirm;
  confirm.kind = PopupKind::SimpleS;
  confirm.title = ui.Localize("GuildBanishConfirmPopupTitle");
  confirm.text = Localization::Format("GuildBanishConfirmPopupDescription", summary_->Name);
  confirm.buttons.push_back(
      {ui.Localize("GuildBanishConfirmPopupYesButtonText"), true, [self, code] {
         PlayerInformationPopup* p = self.get();
         if (!p || p->busy_) return;
         p->busy_ = true;
         RequestLegionMemberBanish request;
         request.TargetPlayerCode = code;
         PlayerInfoSendGuild<RequestLegionMemberBanish, ResponseLegionMemberBanish>(std::move(request), [self](int32_t result) {
           PlayerInformationPopup* q = self.get();
           // The callback is copied out before UpdateAndDestroy, because the popup may no longer
           // exist when the player dismisses the completion message that runs it.
           std::function<void()> event = q ? q->onOutGenericOperatorEvent_ : nullptr;
           if (q) {
             q->busy_ = false;
             q->UpdateAndDestroy();
           }
           // A refusal has closed the popup by this point, and neither the completion message nor
           // the event follows.
           if (result != 0) return;
           PlayerInfoSystemPopup("GuildPopupBanishCompletePopupTitle", "GuildPopupBanishCompletePopupMessage",
                                 [event] { Zel::Common::SafeCall(event); });
         });
       }});
  confirm.buttons.push_back({ui.Localize("GuildBanishConfirmPopupNoButtonText"), false, nullptr});
  ui.OpenPopup(std::move(confirm));
}

// ---- layout and openers ----

void RegisterPlayerInformationPopupTemplate() {
  // The builder creates the objects and wires each view to its presenter and each presenter to the
  // popup. Fields left unset here are skipped when drawing, so a missing assignment shows up as a
  // blank part and not as an error.
  engine::Templates::Register(PlayerInformationPopup::PrefabPath, [] {
    using namespace PopupLayout;
    PlayerInformationPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    // BuildFrame fills in `popup` and `inner`, which the lines below use without a check.
    engine::GameObject* root = BuildFrame<PlayerInformationPopup>(PlayerInformationPopup::PrefabPath, 900, true, popup, inner);
    engine::GameObject* viewRoot = MakeRect("View", inner, {}, {600, 800});
    popup->_viewCanvasGroup = viewRoot->AddComponent<engine::CanvasGroup>();
    engine::Transform* vt = viewRoot->transform();

    engine::GameObject* common = MakeRect("CommonInformation", vt, {0, 250}, {600, 300});
    auto* cv = common->AddComponent<CommonInformationView>();
    auto* cp = common->AddComponent<CommonInformationPresenter>();
    cp->view = cv;
    engine::Transform* ct = common->transform();
    cv->_nameText = MakeText("NameText", ct, {60, 120}, {360, 40});
    cv->_levelText = MakeText("LevelText", ct, {60, 80}, {200, 30});
    cv->_commentText = MakeText("CommentText", ct, {0, 20}, {500, 60});
    cv->_achievementNameText = MakeText("AchievementNameText", ct, {0, -30}, {400, 30});
    cv->_vipRoot = MakeRect("VipRoot", ct, {250, 120}, {60, 60});
    cv->_guildRoot = MakeRect("GuildRoot", ct, {0, -100}, {500, 80});
    // The guild texts are children of the guild root, so hiding that one object hides them all.
    engine::Transform* gt = cv->_guildRoot->transform();
    cv->_guildNameText = MakeText("GuildNameText", gt, {0, 20}, {300, 30});
    cv->_guildRoleText = MakeText("GuildRoleText", gt, {200, 20}, {100, 30});
    cv->_guildLevelText = MakeText("GuildLevelText", gt, {-200, 20}, {60, 30});
    cv->_guildTotalPointText = MakeText("GuildTotalPointText", gt, {-100, -20}, {200, 30});
    cv->_guildOwnPointText = MakeText("GuildOwnPointText", gt, {100, -20}, {200, 30});
    popup->_commonInformationPresenter = cp;

    // The own block and the friend block have the same position and size. Each of the two data
    // setters turns one on and the other off, so both should not be active together.
    engine::GameObject* own = MakeRect("PlayerInformation", vt, {0, -150}, {600, 400});
    auto* pv = own->AddComponent<PlayerInformationView>();
    auto* pp = own->AddComponent<PlayerInformationPresenter>();
    pp->view = pv;
    engine::Transform* ot = own->transform();
    pv->_unitCountText = MakeText("UnitCountText", ot, {-150, 160}, {200, 30});
    pv->_friendCountText = MakeText("FriendCountText", ot, {150, 160}, {200, 30});
    pv->_playerCodeText = MakeText("PlayerCodeText", ot, {0, 120}, {300, 30});
    pv->_questProgressText = MakeText("QuestProgressText", ot, {0, 80}, {400, 30});
    pv->_totalLoginText = MakeText("TotalLoginText", ot, {0, 40}, {300, 30});
    pv->_commentEditButton = MakeButton("CommentEditButton", ot, {-200, -100}, {160, 60});
    pv->_nameEditButton = MakeButton("NameEditButton", ot, {0, -100}, {160, 60});
    pv->_achievementEditButton = MakeButton("AchievementEditButton", ot, {200, -100}, {160, 60});
    pv->_achievementEditIcon = MakeRect("AchievementEditIcon", pv->_achievementEditButton->transform(), {60, 20}, {30, 30});
    // The own profile has no friend block's badges; the guild's points need a guild.
    pv->_hideList = {MakeRect("FriendBadge", ot, {-250, 180}, {40, 40})};
    pv->_notInGuildHideList = {MakeRect("GuildPointRoot", ot, {0, 0}, {300, 30})};
    popup->_playerInformationPresenter = pp;

    engine::GameObject* friendRoot = MakeRect("FriendInformationRoot", vt, {0, -150}, {600, 400});
    auto* fp = friendRoot->AddComponent<FriendInformationPresenter>();
    fp->view = BuildFriendInformationView(friendRoot->transform());
    popup->_friendInformationPresenter = fp;
    return root;
  });
}

PlayerInformationPopup* OpenOwnPlayerInformation() {
  const auto& player = DataManager::PlayerData();
  if (!player) return nullptr;
  // The profile is a copy of the loaded player data. Edits in the popup change this copy and do
  // not write to the data manager's record.
  auto data = std::make_shared<PlayerProfileModel>(*player);
  // The callback sets the data while the popup is being created, so the record is in place before
  // Open. Null is returned when there is no player data or the popup could not be created.
  auto* popup = LudraPopupManager::CreateOncePopup<PlayerInformationPopup>(
      PlayerInformationPopup::PrefabPath, [data](PlayerInformationPopup* p) { p->SetPlayerData(data); });
  if (popup) popup->Open();
  return popup;
}

PlayerInformationPopup* OpenOtherPlayerInformation(
    const SupporterInfo& info, bool readOnly,
    std::function<void(std::shared_ptr<FriendInformationModel>, const std::string&)> onClose,
    std::function<void()> onOutGenericOperatorEvent) {
  // The model is built from the caller's record and shared with the popup, so `info` need not
  // outlive this call.
  auto data = std::make_shared<PlayerInformationModel>(info, readOnly);
  auto* popup = LudraPopupManager::CreateOncePopup<PlayerInformationPopup>(
      PlayerInformationPopup::PrefabPath, [data, onClose, onOutGenericOperatorEvent](PlayerInformationPopup* p) {
        p->SetFriendData(data, onClose, onOutGenericOperatorEvent);
      });
  if (popup) popup->Open();
  return popup;
}

}  // namespace Ludra
