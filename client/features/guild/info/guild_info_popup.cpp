/*
 * Shows one guild in a popup and handles its buttons, with a presenter for the own guild and
 * another for a guild the player may ask to join. The popup holds its model and binds it once it
 * has started; from then on the model's properties drive the setters here. Button listeners go the
 * other way: they hold only a reference to the popup and look up its current model at each press.
 * Confirmed leaving or dissolving sends a request and, on success, goes to the home screen.
 */
#include "client/features/guild/info/guild_info_popup.h"

#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/data/user/data_manager.h"
#include "client/features/guild/edit/guild_info_edit_popup.h"
#include "client/net/api/api_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

// ---- the popup ----

void GuildInfoPopup::RemapReferences(const engine::CloneMap& map) {
  // The fields were set while the template was built and point at the template's objects; the
  // lists below turn them to the matching objects of the copy. A new reference field needs an
  // entry here, or the copy would go on using the template's object.
  LudraPopupBase::RemapReferences(map);
  for (auto* t : {&guildNameText, &guildIdText, &levelText, &leaderNameText, &totalPointText, &peopleCountText, &commentText,
                  &approvalTypeText, &playerLevelLimitText, &policyTagText1, &policyTagText2, &policyTagText3})
    map.Remap(*t);
  for (auto* g : {&policyTagObject1, &policyTagObject2, &policyTagObject3, &requestObject, &dropObject, &editObject, &leaveObject,
                  &dissolveObject, &myGuildObjects, &requestObjects, &copiedGuildIdObject})
    map.Remap(*g);
  for (auto* b : {&GuildIdCopyButton, &EditButton, &CancelButton, &RequestButton, &DropButton, &LeaveButton, &DissolveButton,
                  &InfoCloseButton})
    map.Remap(*b);
}

// The mark is built like any other object, so it has to be hidden before the first copy.
void GuildInfoPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  Show(copiedGuildIdObject, false);
}

// Binding waits for this point. `started_` is set first, so a model given from now on is bound at
// once by `SetViewModel`.
void GuildInfoPopup::Start() {
  LudraPopupBase::Start();
  started_ = true;
  BindViewModel();
}

// The timer and the model's subscriptions end before the base class takes the popup down, so
// neither writes to it afterwards.
void GuildInfoPopup::OnDestroy() {
  copiedTimer_.Dispose();
  if (viewModel_) viewModel_->Dispose();
  LudraPopupBase::OnDestroy();
}

// The popup disposes a model it lets go of, which stops the old one from writing into the texts.
// Before `Start` the new model is only kept; a null model leaves the popup with nothing to bind.
void GuildInfoPopup::SetViewModel(std::shared_ptr<GuildInfoModel> model) {
  if (viewModel_ && viewModel_ != model) viewModel_->Dispose();
  viewModel_ = std::move(model);
  bound_ = false;
  if (started_) BindViewModel();
}

void GuildInfoPopup::BindViewModel() {
  if (bound_ || !viewModel_) return;
  // Set before the call, so that coming back here from within `Bind` does nothing.
  bound_ = true;
  viewModel_->Bind(this);
}

// Player texts are shown as typed, never as markup.
void GuildInfoPopup::SetGuildName(const std::string& name) { SetText(guildNameText, RichTextEscape::Escape(name)); }
void GuildInfoPopup::SetLeaderName(const std::string& name) { SetText(leaderNameText, RichTextEscape::Escape(name)); }
void GuildInfoPopup::SetComment(const std::string& comment) { SetText(commentText, RichTextEscape::Escape(comment)); }
// Takes the plain code and splits it for display only; copying reads the model's value, not this
// text.
void GuildInfoPopup::SetGuildId(const std::string& code) { SetText(guildIdText, GuildInfoModel::GuildCodeText(code)); }
void GuildInfoPopup::SetLevel(int32_t level) { SetText(levelText, std::to_string(level)); }
void GuildInfoPopup::SetPeopleCount(int32_t count) { SetText(peopleCountText, std::to_string(count)); }
void GuildInfoPopup::SetPlayerLevelLimit(int32_t level) { SetText(playerLevelLimitText, std::to_string(level)); }
void GuildInfoPopup::SetPlayerLevelLimitNone() { SetText(playerLevelLimitText, kNoLevelLimitText); }
void GuildInfoPopup::SetTotalPoint(int64_t point) { SetText(totalPointText, Zel::Common::FormatNumber(point, "N0")); }
// Any number other than `Auto` reads as manual, the same fallback as in `ApprovalTypeAsEnum`.
void GuildInfoPopup::SetApprovalType(int32_t type) {
  SetText(approvalTypeText, type == static_cast<int32_t>(GuildApprovalType::Auto) ? kAutoApprovalText : kManualApprovalText);
}

// A null tag hides the slot and leaves its old text in place; the text is written again when the
// slot next gets a tag.
void GuildInfoPopup::SetPolicyTag(const engine::Ref<engine::GameObject>& slot, const engine::Ref<engine::Text>& text,
                                  const MasterLegionTag* tag) {
  Show(slot, tag != nullptr);
  if (tag) SetText(text, tag->Name());
}

// The two button groups stand in the same place in the template, so showing one has to hide the
// other.
void GuildInfoPopup::DisplayRequestObjects() {
  Show(requestObjects, true);
  Show(myGuildObjects, false);
}

void GuildInfoPopup::DisplayMyGuildObjects() {
  Show(myGuildObjects, true);
  Show(requestObjects, false);
}

void GuildInfoPopup::DisplayCopiedGuildIdObject() {
  Show(copiedGuildIdObject, true);
  // A second press restarts the wait. Without this the timer of the first press would still run
  // and hide the mark too early for the second.
  copiedTimer_.Dispose();
  engine::Ref<GuildInfoPopup> self(this);
  copiedTimer_ = engine::rx::Timer(durationForCopiedGuildIdObject).Subscribe([self](const int64_t&) {
    if (self) Show(self->copiedGuildIdObject, false);
  });
  // Ties the timer to the popup as well, in addition to the disposal in `OnDestroy`.
  copiedTimer_.AddTo(this);
}

void GuildInfoPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    GuildInfoPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // Fills `p` and `inner`: the popup whose fields are set below, and the parent for its
    // contents.
    engine::GameObject* root = BuildFrame<GuildInfoPopup>(PrefabPath, 1100, false, p, inner);
    p->guildNameText = MakeText("GuildName", inner, {0, 400}, {480, 50});
    p->guildIdText = MakeText("GuildId", inner, {-60, 340}, {300, 40});
    p->GuildIdCopyButton = MakeButton("GuildIdCopyButton", inner, {180, 340}, {100, 40});
    p->copiedGuildIdObject = MakeRect("CopiedGuildId", inner, {180, 380}, {160, 36});
    MakeText("Text", p->copiedGuildIdObject->transform(), {}, {160, 36})->SetText("Copied");
    p->levelText = MakeText("Level", inner, {-160, 280}, {140, 40});
    p->leaderNameText = MakeText("LeaderName", inner, {80, 280}, {300, 40});
    p->totalPointText = MakeText("TotalPoint", inner, {-120, 220}, {220, 40});
    p->peopleCountText = MakeText("PeopleCount", inner, {140, 220}, {160, 40});
    p->approvalTypeText = MakeText("ApprovalType", inner, {-120, 160}, {220, 40});
    p->playerLevelLimitText = MakeText("PlayerLevelLimit", inner, {140, 160}, {160, 40});
    // Pointers to the three separate fields of each kind, so that one loop can fill them.
    engine::Ref<engine::GameObject>* tagObjects[] = {&p->policyTagObject1, &p->policyTagObject2, &p->policyTagObject3};
    engine::Ref<engine::Text>* tagTexts[] = {&p->policyTagText1, &p->policyTagText2, &p->policyTagText3};
    // The slots sit at x = -160, 0 and 160; at a width of 150 that leaves 10 between them.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* slot =
          MakeRect("PolicyTag" + std::to_string(i + 1), inner, {-160.0f + 160.0f * static_cast<float>(i), 100}, {150, 40});
      *tagObjects[i] = slot;
      *tagTexts[i] = MakeText("Text", slot->transform(), {}, {150, 40});
    }
    p->commentText = MakeText("Comment", inner, {0, -20}, {480, 160});
    // The own guild's buttons and the requesting buttons, each group in its own row.
    engine::GameObject* mine = MakeRect("MyGuildObjects", inner, {0, -200}, {500, 80});
    p->myGuildObjects = mine;
    // Each button sits in an object of its own, and it is that object which is shown or hidden.
    // The columns at -170, 0 and 170 are fixed, so a hidden button leaves a gap and the others do
    // not move.
    p->editObject = MakeRect("Edit", mine->transform(), {-170, 0}, {150, 70});
    p->EditButton = MakeButton("EditButton", p->editObject->transform(), {}, {150, 70});
    p->leaveObject = MakeRect("Leave", mine->transform(), {0, 0}, {150, 70});
    p->LeaveButton = MakeButton("LeaveButton", p->leaveObject->transform(), {}, {150, 70});
    p->dissolveObject = MakeRect("Dissolve", mine->transform(), {170, 0}, {150, 70});
    p->DissolveButton = MakeButton("DissolveButton", p->dissolveObject->transform(), {}, {150, 70});
    // Part of the own guild's group and hidden with it; the requesting group closes through its
    // `CancelButton`.
    p->InfoCloseButton = MakeButton("InfoCloseButton", mine->transform(), {0, -90}, {200, 60});
    engine::GameObject* asking = MakeRect("RequestObjects", inner, {0, -200}, {500, 80});
    p->requestObjects = asking;
    p->requestObject = MakeRect("Request", asking->transform(), {-110, 0}, {200, 70});
    p->RequestButton = MakeButton("RequestButton", p->requestObject->transform(), {}, {200, 70});
    // In the same place as `Request`: the presenter shows one of the two at a time.
    p->dropObject = MakeRect("Drop", asking->transform(), {-110, 0}, {200, 70});
    p->DropButton = MakeButton("DropButton", p->dropObject->transform(), {}, {200, 70});
    p->CancelButton = MakeButton("CancelButton", asking->transform(), {110, 0}, {200, 70});
    return root;
  });
}

// ---- the own guild ----

namespace {

// Does nothing while there is no screen manager.
void GuildInfoPopupMove(ScreenName screen) {
  if (auto* m = LudraTransitionScreenManager::Instance()) m->MoveScreen(screen, {.dispose = true});
}

// A yes/no question with the close button; yes runs `onYes`.
void GuildInfoPopupConfirm(const std::string& titleKey, const std::string& textKey, std::function<void()> onYes) {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  // Without a popup the question is dropped and `onYes` never runs, so nothing is sent
  // unconfirmed.
  if (!popup) return;
  popup->SetTitleText(Localization::Get(titleKey));
  popup->SetText(Localization::Get(textKey));
  popup->SetCloseButtonActive(true);
  popup->SetYesNoButton(std::move(onYes), nullptr);
  popup->Open();
}

// After leaving or dissolving: home through the popup's presenter while it lives, else directly.
void GuildInfoPopupGoHome(const engine::Ref<GuildInfoPopup>& view) {
  // The popup may have closed while the request was on its way, and its model may be of another
  // kind; both end in a null `self`, and then only the screen changes.
  GuildInfoPopup* p = view.get();
  if (auto* self = p ? dynamic_cast<GuildInfoPopupPresenter*>(p->ViewModel()) : nullptr)
    self->GotoMypage();
  else
    GuildInfoPopupMove(ScreenName::MyPageScreen);
}
}  // namespace

// Fills the shared properties first, then what only the own guild needs: the rights to edit and
// dissolve, the leader and the usable emblem parts.
void GuildInfoPopupPresenter::Update(const ResponseLegionShow& source) {
  GuildInfoModel::Update(source);
  editable.SetValue(LegionInfoConverter::IsEditableAsBool(source));
  dissolvable.SetValue(LegionInfoConverter::IsDeletableAsBool(source));
  leaderCode.SetValue(source.LeaderPlayerCode.value_or(""));
  availableEmblemInfo_ = GuildAvailableEmblemInfo::From(*source.AvailableEmblemInfo());
  // Holds its own copy of the record, because the editing popup is opened long after this call
  // returns. Each update replaces the function, so editing starts from the latest record.
  openEditing_ = [source] {
    LudraPopupManager::CreateOncePopup<GuildInfoEditPopup>(GuildInfoEditPopup::PrefabPath, [source](GuildInfoEditPopup* p) {
      // The popup must have its record before `OnEditButton` switches it from reading to editing.
      p->SetupAsReadMode(source, GuildRelation::MyGuild, nullptr);
      p->OnEditButton();
    });
  };
}

// Works like the overload above for an answer by code, except for the emblem parts.
void GuildInfoPopupPresenter::Update(const ResponseLegionShowByCode& source) {
  GuildInfoModel::Update(source);
  editable.SetValue(LegionInfoConverter::IsEditableAsBool(source));
  dissolvable.SetValue(LegionInfoConverter::IsDeletableAsBool(source));
  leaderCode.SetValue(source.LeaderPlayerCode.value_or(""));
  // An empty set and not null: no emblem parts are taken from this answer.
  availableEmblemInfo_ = std::make_shared<GuildAvailableEmblemInfo>();
  openEditing_ = [source] {
    LudraPopupManager::CreateOncePopup<GuildInfoEditPopup>(GuildInfoEditPopup::PrefabPath, [source](GuildInfoEditPopup* p) {
      p->SetupAsReadMode(source, GuildRelation::MyGuild, nullptr);
      p->OnEditButton();
    });
  };
}

// A null popup returns before the base class is reached, so a popup bound earlier stays
// referenced.
void GuildInfoPopupPresenter::Bind(GuildInfoPopup* popup) {
  if (!popup) return;
  popup->DisplayMyGuildObjects();
  GuildInfoModel::Bind(popup);
  engine::Ref<GuildInfoPopup> view(popup);
  // These subscriptions join the base model's in `Disposable` and end with them.
  editable
      .Subscribe([view](const bool& v) {
        if (view) view->SetEditButtonVisible(v);
      })
      .AddTo(Disposable);
  dissolvable
      .Subscribe([view](const bool& v) {
        if (view) view->SetDissolveObjectVisible(v);
      })
      .AddTo(Disposable);
  // The leader gets no leave button. The own code is read at each change, not once at binding.
  // Without player data it is empty, so the button shows for any leader code that is not empty.
  leaderCode
      .Subscribe([view](const std::string& code) {
        const auto& data = DataManager::PlayerData();
        const std::string own = data ? data->PlayerCode.Get() : std::string();
        if (view) view->SetLeaveObjectVisible(code != own);
      })
      .AddTo(Disposable);
  // Each button reaches this presenter through the popup that owns it.
  auto on = [view](const engine::Ref<LudraButton>& button, void (GuildInfoPopupPresenter::*handler)()) {
    if (!button) return;
    // The model is looked up at the press, so the listener acts on whatever the popup holds then;
    // if that is not this kind of presenter, the press does nothing.
    button->AddClickListener([view, handler] {
      GuildInfoPopup* p = view.get();
      if (auto* self = p ? dynamic_cast<GuildInfoPopupPresenter*>(p->ViewModel()) : nullptr) (self->*handler)();
    });
  };
  on(popup->EditButton, &GuildInfoPopupPresenter::OnEdit);
  on(popup->LeaveButton, &GuildInfoPopupPresenter::OnLeave);
  on(popup->DissolveButton, &GuildInfoPopupPresenter::OnDissolve);
  if (popup->InfoCloseButton)
    popup->InfoCloseButton->AddClickListener([view] {
      if (view) view->Close();
    });
}

void GuildInfoPopupPresenter::OnEdit() {
  // Opened once for the popup's life.
  if (editOpened_) return;
  // `openEditing_` is empty until the first `Update`. Returning before the flag is set means a
  // refused press does not use up the one opening, and a later press can still succeed.
  if (!openEditing_ || !engine::Templates::Has(GuildInfoEditPopup::PrefabPath)) {
    Zel::Common::DebugLog::LogWarning("guild info: no editing popup to open");
    return;
  }
  // Set before opening, so a further press cannot open a second one.
  editOpened_ = true;
  openEditing_();
}

// The popup is fetched only after the move has been asked for, and closed if it is still there.
void GuildInfoPopupPresenter::GotoMypage() {
  GuildInfoPopupMove(ScreenName::MyPageScreen);
  if (GuildInfoPopup* p = Popup.get()) p->Close();
}

void GuildInfoPopupPresenter::OnLeave() {
  // The reference is copied because the question and the answer can outlast this presenter; the
  // callbacks below use it and never `this`.
  engine::Ref<GuildInfoPopup> view = Popup;
  GuildInfoPopupConfirm(kLeaveTitleKey, kLeaveTextKey, [view] {
    // Sent only from the yes button. Success goes home; no handler is given for an error.
    ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionMemberLeave, ResponseLegionMemberLeave>(
        RequestLegionMemberLeave{}, [view](const ResponseLegionMemberLeave&) { GuildInfoPopupGoHome(view); }, nullptr, true,
        nullptr));
  });
}

void GuildInfoPopupPresenter::OnDissolve() {
  engine::Ref<GuildInfoPopup> view = Popup;
  GuildInfoPopupConfirm(kDissolveTitleKey, kDissolveTextKey, [view] {
    // Built when yes is pressed, so the id is that of the player's guild at that moment and not
    // when the question opened.
    RequestLegionDelete request;
    LegionInfoConverter::SetSelfGuildId(request);
    ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionDelete, ResponseLegionDelete>(
        std::move(request), [view](const ResponseLegionDelete&) { GuildInfoPopupGoHome(view); }, nullptr, true, nullptr));
  });
}

// ---- another guild ----

void GuildInfoRequestPresenter::Bind(GuildInfoPopup* popup) {
  // Shows the requesting group, then lets the base class fill in the guild's values. Sending and
  // withdrawing a request are left to the `Request` and `Cancel` functions set on the presenter.
  if (!popup) return;
  popup->DisplayRequestObjects();
  engine::Ref<GuildInfoPopup> view(popup);
  // Exactly one of the two buttons is visible: withdraw while a request is pending, otherwise
  // request.
  IsRequesting
      .Subscribe([view](const bool& requesting) {
        if (!view) return;
        view->SetDropObjectVisible(requesting);
        view->SetRequestObjectVisible(!requesting);
      })
      .AddTo(Disposable);
  // Sets the reference that `ClosePopup` needs; before this call `ClosePopup` has nothing to
  // close.
  GuildInfoModel::Bind(popup);
  // Finds the presenter through the popup at each press and gives null once the popup is gone or
  // holds another model.
  auto self = [view]() -> GuildInfoRequestPresenter* {
    GuildInfoPopup* p = view.get();
    return p ? dynamic_cast<GuildInfoRequestPresenter*>(p->ViewModel()) : nullptr;
  };
  if (popup->RequestButton)
    popup->RequestButton->AddClickListener([self] {
      // An empty function means the press does nothing. The button does not touch `IsRequesting`
      // itself; the function is handed the presenter and can do so.
      if (auto* m = self(); m && m->Request) m->Request(m);
    });
  if (popup->DropButton)
    popup->DropButton->AddClickListener([self] {
      // The drop button runs `Cancel`, which is not what `CancelButton` below does.
      if (auto* m = self(); m && m->Cancel) m->Cancel(m);
    });
  // Only closes the popup; a pending request stays as it is.
  if (popup->CancelButton)
    popup->CancelButton->AddClickListener([view] {
      if (view) view->Close();
    });
}

// Has no effect once the popup is gone, so a late answer to a request may still call it.
void GuildInfoRequestPresenter::ClosePopup() {
  if (GuildInfoPopup* p = Popup.get()) p->Close();
}

}  // namespace Ludra
