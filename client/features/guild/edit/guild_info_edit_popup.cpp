/*
 * Shows a guild in one popup that switches between a read layout and an edit layout, and builds
 * the popup's template. SetupAsReadMode fills a read model, SetupAsEstablishMode takes an edit
 * model, and OnEditButton seeds an edit model from the read one; a successful edit is copied back.
 * Both models draw the same emblem and name widgets, so the flag isOnEdit_ decides whose values
 * get through. It has to be switched before the values are sent out, since a filtered value is not
 * repeated. Replies can come after the popup is gone, so callbacks that use it hold an engine::Ref
 * and test it first.
 */
#include "client/features/guild/edit/guild_info_edit_popup.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/string_format.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/guild/emblem/guild_emblem_edit_popup.h"
#include "client/features/guild/guild_level_digits.h"
#include "client/net/api/api_manager.h"
#include "client/platform/social_app_launcher.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/check_box_popup.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/text/rich_text_escape.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"

namespace Ludra {

// ---- the guild popups ----

Popups::LudraSimplePopup* GuildMessagePopup(const std::string& titleKey, const std::string& textKey, std::function<void()> onOk,
                                            std::function<void()> onClose) {
  // Takes localization keys; an empty key gives an empty text without a lookup. The button
  // handlers below pass two empty keys for codes they have no text for. The result is null when
  // the popup cannot be created, and then neither action will run.
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) return nullptr;
  popup->SetTitleText(titleKey.empty() ? std::string() : Localization::Get(titleKey));
  popup->SetText(textKey.empty() ? std::string() : Localization::Get(textKey));
  popup->SetOkButton(std::move(onOk));
  if (onClose) popup->SetCloseButtonClickedAction(std::move(onClose));
  popup->Open();
  return popup;
}

// Takes finished texts rather than keys, so that callers can format a guild's name into them.
// Answering no has no action of its own.
void GuildConfirmPopup(const std::string& title, const std::string& text, std::function<void()> onYes,
                       std::optional<std::string> yesText) {
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS(nullptr);
  if (!popup) return;
  popup->SetTitleText(title);
  popup->SetText(text);
  popup->SetYesNoButton(std::move(onYes), nullptr, std::move(yesText));
  popup->Open();
}

// ---- the small views ----

void LudraGuildPolicyTagsView::RemapReferences(const engine::CloneMap& map) {
  // A cloned view has its references mapped to the objects of the clone. A reference field added
  // to the view needs a line here as well, or it would keep pointing at the object it was copied
  // from.
  map.Remap(parent);
  map.Remap(cellTemplate);
  map.Remap(group);
  map.Remap(cells_);
}

// Makes one toggle cell for each policy tag, once. built_ is set before the references are tested,
// so later calls return at once, and OnEditButton can call this on each press.
void LudraGuildPolicyTagsView::Build() {
  if (built_) return;
  built_ = true;
  if (!parent || !cellTemplate) return;
  std::vector<MasterLegionTag> rows;
  // The table is copied before sorting, so the order of the fetched rows stays untouched.
  if (auto all = MasterDataDatabase::Instance()->FetchTable<MasterLegionTag>()) rows = *all;
  std::stable_sort(rows.begin(), rows.end());
  for (const auto& row : rows) {
    engine::GameObject* g = engine::Instantiate(cellTemplate->gameObject(), parent.get());
    g->SetActive(true);
    g->SetName("PolicyTag" + std::to_string(row.legion_tag_id));
    auto* cell = g->GetComponent<LudraGuildPolicyTagBase>();
    if (cell->text) cell->text->SetText(row.name);
    // The toggle is registered under its tag id, so the ids the group reports on adding and
    // removing go straight into the edit model.
    if (group && cell->toggle) group->Add(cell->toggle.get(), row.legion_tag_id);
    cells_.emplace_back(cell);
  }
  // Set after the cells are in the group, and forced so that the limit is announced even when it
  // equals the value already held.
  if (group) group->Limit().SetValueAndForceNotify(limit);
}

void GuildInfoEditPopupViewCommon::RemapReferences(const engine::CloneMap& map) {
  map.Remap(emblem);
  map.Remap(emblemEditButton);
  map.Remap(emblemAnimator);
  map.Remap(nameInput);
  map.Remap(nameAttentionText);
  map.Remap(commentAttentionText);
  map.Remap(editOnlyGroup);
  map.Remap(readOnlyGroup);
}

// Emblem and name are the same widgets in both modes and are merely locked for reading; the rest
// is swapped by showing one of the two groups.
void GuildInfoEditPopupViewCommon::SetEditMode(bool editing) {
  if (emblemEditButton) emblemEditButton->SetInteractable(editing);
  if (emblemAnimator) emblemAnimator->SetEnabled(editing);
  if (nameInput) nameInput->SetInteractable(editing);
  if (editOnlyGroup) editOnlyGroup->SetActive(editing);
  if (readOnlyGroup) readOnlyGroup->SetActive(!editing);
  if (!editing) SetNameAttention("");
}

void GuildInfoEditPopupViewCommon::ClearAttentions() {
  SetNameAttention("");
  SetCommentAttention("");
}

void GuildInfoEditPopupViewEdit::RemapReferences(const engine::CloneMap& map) {
  map.Remap(commentInput);
  map.Remap(approvalGroup);
  map.Remap(noLevelLimitToggle);
  map.Remap(lowerLevelInput);
  map.Remap(establishButton);
  map.Remap(decideButton);
  map.Remap(cancelButton);
  map.Remap(policyTags);
}

// Founding and deciding get the same state, because just one of the two buttons is shown at a
// time.
void GuildInfoEditPopupViewEdit::SetDecideButtonsInteractable(bool v) {
  if (establishButton) establishButton->SetInteractable(v);
  if (decideButton) decideButton->SetInteractable(v);
}

void GuildInfoEditPopupViewRead::RemapReferences(const engine::CloneMap& map) {
  map.Remap(levelNumber);
  // The loop goes over pointers to the fields, so Remap changes the fields themselves and not
  // copies of them.
  for (auto* t : {&guildIdText, &leaderNameText, &totalPointText, &monthlyPointText, &dailyPointText, &memberCountText,
                  &commentText, &approvalText, &lowerLevelText})
    map.Remap(*t);
  map.Remap(expGauge);
  map.Remap(policyTagRoot);
  map.Remap(policyTagTemplate);
  for (auto* b : {&guildIdCopyButton, &editButton, &deleteButton, &leaveButton, &acceptInvitationButton, &requestButton,
                  &requestCancelButton, &closeButton, &cancelButton, &beforeApprovalRequestButton,
                  &beforeApprovalRequestCancelButton, &beforeApprovalCloseButton})
    map.Remap(*b);
  map.Remap(beforeApprovalGroup);
  map.Remap(myGuildGroup);
  map.Remap(anotherGuildGroup);
  map.Remap(badges_);
}

// Replaces the badges as a whole. The old ones are destroyed before the references are tested, so
// a missing template leaves no outdated badges behind.
void GuildInfoEditPopupViewRead::SetPolicyTags(const std::vector<MasterLegionTag>& tags) {
  for (auto& b : badges_)
    if (b) engine::Object::Destroy(b->gameObject());
  badges_.clear();
  if (!policyTagRoot || !policyTagTemplate) return;
  for (const auto& tag : tags) {
    engine::GameObject* g = engine::Instantiate(policyTagTemplate->gameObject(), policyTagRoot.get());
    g->SetActive(true);
    auto* badge = g->GetComponent<LudraGuildPolicyTagBase>();
    if (badge->text) badge->text->SetText(tag.name);
    if (badge->toggle) {
      // A badge is the selectable tag cell used as a label: it is switched on for its look and its
      // button is locked against taps.
      badge->toggle->State().SetValue(true);
      if (badge->toggle->Button()) badge->toggle->Button()->SetInteractable(false);
    }
    badges_.emplace_back(badge);
  }
}

// ---- the popup ----

namespace {

bool GuildEditPopupInGuild() {
  const auto& data = DataManager::PlayerData();
  return data && data->PlayerInfo.BelongToGuild();
}
// Gives an empty code when there is no player data; UpdateRelationButtons guards against comparing
// two empty codes.
std::string GuildEditPopupOwnCode() {
  const auto& data = DataManager::PlayerData();
  return data ? data->PlayerCode.Get() : std::string();
}

// Does nothing when there is no screen manager.
void GuildEditPopupMove(ScreenName screen, LoadingConst::Type fade) {
  if (auto* m = LudraTransitionScreenManager::Instance()) m->MoveScreen(screen, {.dispose = true, .loading = fade});
}

}  // namespace

void GuildInfoEditPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(common);
  map.Remap(edit);
  map.Remap(read);
  map.Remap(innerRootCanvasGroup);
}

// Made on first use, starting in reading mode, so setup and bindings may ask for it in any order
// and share one property.
engine::rx::ReactiveProperty<bool>& GuildInfoEditPopup::OnEditFlag() {
  if (!isOnEdit_) isOnEdit_ = std::make_shared<engine::rx::ReactiveProperty<bool>>(false);
  return *isOnEdit_;
}

// Connects the buttons to their handlers. The popup is held through a Ref that is tested on each
// click, and a button missing from the layout is skipped.
void GuildInfoEditPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  engine::Ref<GuildInfoEditPopup> self(this);
  auto bind = [self](const engine::Ref<LudraButton>& b, void (GuildInfoEditPopup::*handler)()) {
    if (b)
      b->AddClickListener([self, handler] {
        if (self) (self.get()->*handler)();
      });
  };
  if (edit) {
    bind(edit->establishButton, &GuildInfoEditPopup::OnEstablishButton);
    bind(edit->decideButton, &GuildInfoEditPopup::OnDecideButton);
    bind(edit->cancelButton, &GuildInfoEditPopup::OnCancelButton);
  }
  if (common) bind(common->emblemEditButton, &GuildInfoEditPopup::OnEmblemEditButton);
  if (read) {
    bind(read->editButton, &GuildInfoEditPopup::OnEditButton);
    bind(read->deleteButton, &GuildInfoEditPopup::OnDeleteButton);
    bind(read->leaveButton, &GuildInfoEditPopup::OnLeaveButton);
    bind(read->acceptInvitationButton, &GuildInfoEditPopup::OnAcceptInvitationButton);
    bind(read->requestButton, &GuildInfoEditPopup::OnRequestButton);
    bind(read->requestCancelButton, &GuildInfoEditPopup::OnRequestCancelButton);
    // The group shown before approval has its own request and cancel buttons, which share the
    // handlers of the pair above.
    bind(read->beforeApprovalRequestButton, &GuildInfoEditPopup::OnRequestButton);
    bind(read->beforeApprovalRequestCancelButton, &GuildInfoEditPopup::OnRequestCancelButton);
    bind(read->guildIdCopyButton, &GuildInfoEditPopup::OnGuildIdCopyButton);
    for (auto* b : {&read->closeButton, &read->cancelButton, &read->beforeApprovalCloseButton})
      if (*b)
        (*b)->AddClickListener([self] {
          if (self) self->Close();
        });
  }
}

void GuildInfoEditPopup::EnalbeInnerRoot(bool enable) {
  engine::CanvasGroup* group = innerRootCanvasGroup.get();
  if (!group) return;
  // The running fade is stopped first, or two tweens would write the same alpha when the root is
  // switched on and off quickly.
  innerRootFade_.Kill();
  innerRootFade_ = engine::tween::Fade(group, enable ? 1.0f : 0.0f, kInnerRootFadeSeconds);
}

// The subscriptions go before the model, so that nothing is drawn while its properties are being
// disposed. The model may have another owner that keeps it alive; disposing it here also silences
// its pending replies.
void GuildInfoEditPopup::OnDestroy() {
  editBag_.Dispose();
  readBag_.Dispose();
  if (editModel_) editModel_->Dispose();
  LudraPopupBase::OnDestroy();
}

// The argument is a wish, not the final state: while an edit model lacks an emblem part, the
// buttons stay off even for true.
void GuildInfoEditPopup::SetButtonsInteractable(bool v) {
  if (edit) edit->SetDecideButtonsInteractable(v && (!editModel_ || editModel_->IsEmblemComplete()));
}

namespace {
// A value the filters let through: anything but a missing record.
template <class T>
bool GuildEditPopupHasValue(const T&) {
  return true;
}
// For shared pointers this overload is the more specialised one and is chosen. It stops null
// emblem parts, which is why the subscribers behind the filters use the record without testing it.
template <class T>
bool GuildEditPopupHasValue(const std::shared_ptr<T>& v) {
  return v != nullptr;
}
}  // namespace

// The mode is tested for each value, not when subscribing, so one subscription falls quiet while
// reading and works again while editing. Values set in between are lost to it, which is why the
// mode switches send them again by force. The filter also tests self, so the subscribers behind it
// do not.
template <class T>
engine::rx::Observable<T> GuildInfoEditPopup::FilterForEditing(const engine::rx::Observable<T>& source) {
  engine::Ref<GuildInfoEditPopup> self(this);
  return source.Where([self](const T& v) { return self && self->IsOnEdit() && GuildEditPopupHasValue(v); });
}

// The counterpart of FilterForEditing for the read model. At any moment just one of the two lets
// values through to the shared widgets.
template <class T>
engine::rx::Observable<T> GuildInfoEditPopup::FilterForReading(const engine::rx::Observable<T>& source) {
  engine::Ref<GuildInfoEditPopup> self(this);
  return source.Where([self](const T& v) { return self && !self->IsOnEdit() && GuildEditPopupHasValue(v); });
}

// Connects the edit model and the widgets in both directions, once in the popup's life. The
// subscriptions hang on the model held at this moment, so it has to be in place before the call.
void GuildInfoEditPopup::BindEditModel() {
  if (editBound_ || !editModel_) return;
  editBound_ = true;
  engine::Ref<GuildInfoEditPopup> self(this);
  GuildInfoEditModel* m = editModel_.get();
  // 1. The emblem follows the chosen parts while editing.
  FilterForEditing(m->EmblemFrame.AsObservable())
      .Subscribe([self](const std::shared_ptr<const MasterLegionEmblemFrame>& r) {
        if (self->common && self->common->emblem) self->common->emblem->SetFrame(r->legion_emblem_frame_id);
      })
      .AddTo(editBag_);
  FilterForEditing(m->EmblemSymbol.AsObservable())
      .Subscribe([self](const std::shared_ptr<const MasterLegionEmblemSymbol>& r) {
        if (self->common && self->common->emblem) self->common->emblem->SetSymbol(r->legion_emblem_symbol_id);
      })
      .AddTo(editBag_);
  FilterForEditing(m->EmblemColor.AsObservable())
      .Subscribe([self](const std::shared_ptr<const MasterLegionEmblemColor>& r) {
        if (self->common && self->common->emblem) self->common->emblem->SetColor(GuildEmblemColorOf(*r));
      })
      .AddTo(editBag_);
  // 2. The name decides the buttons and fills its field.
  FilterForEditing(m->GuildName().AsObservable())
      .Subscribe([self](const std::string& name) {
        // A filled name is not enough: the last comment check must have passed too, and
        // SetButtonsInteractable adds the condition of a complete emblem.
        self->SetButtonsInteractable(!name.empty() && self->isCommentInputSuccess_);
        if (self->common && self->common->nameInput) self->common->nameInput->SetTextWithoutNotify(name);
      })
      .AddTo(editBag_);
  // 3. Establishing waits for a checked name; deciding an edit starts possible.
  if (edit && edit->establishButton) edit->establishButton->SetInteractable(false);
  if (edit && edit->decideButton) edit->decideButton->SetInteractable(true);
  // 4. The other values fill their fields.
  m->GuildComment()
      .Subscribe([self](const std::string& comment) {
        if (self && self->edit && self->edit->commentInput) self->edit->commentInput->SetTextWithoutNotify(comment);
      })
      .AddTo(editBag_);
  m->ApprovalType
      .Subscribe([self](const GuildApprovalType& t) {
        if (!self) return;
        // Recorded before the toggle group is moved. The group's change comes back through
        // OnApprovalChanged, which then finds the old and new approval equal and shows no warning
        // for a value the player did not pick.
        self->lastApproval_ = t;
        if (self->edit && self->edit->approvalGroup) self->edit->approvalGroup->SelectedValue().SetValue(static_cast<int32_t>(t));
      })
      .AddTo(editBag_);
  // The toggle says "no limit", so it is the inverse of the model's flag. With level 40 held, a
  // limit shows "40" in an open field, and no limit shows an empty, locked field while the model
  // keeps the 40. It reads both values from the model, so either subscription can call it.
  auto showLevel = [self] {
    if (!self || !self->edit || !self->editModel_) return;
    const bool on = self->editModel_->IsPlayerLevelLimitEnabled.Value();
    if (self->edit->noLevelLimitToggle) self->edit->noLevelLimitToggle->State().SetValue(!on);
    if (self->edit->lowerLevelInput) {
      self->edit->lowerLevelInput->SetInteractable(on);
      self->edit->lowerLevelInput->SetTextWithoutNotify(on ? std::to_string(self->editModel_->LowerPlayerLevel().Value()) : "");
    }
  };
  m->IsPlayerLevelLimitEnabled.Subscribe([showLevel](const bool&) { showLevel(); }).AddTo(editBag_);
  m->LowerPlayerLevel().Subscribe([showLevel](const int32_t&) { showLevel(); }).AddTo(editBag_);
  if (!common || !edit) return;
  // 5, 6. The name's end of editing reserves it; a rejected typing resets it.
  if (common->nameInput) {
    // These field listeners are not kept in editBag_, so they stay on the widget after the bag is
    // disposed and depend on testing self.
    common->nameInput->onEndEdit.AddListener([self](const std::string& text) {
      if (self) self->OnNameEndEdit(text);
    });
    common->nameInput->OnInputTextErrorListener = [self](const std::string&) {
      if (!self || !self->editModel_) return;
      const auto& data = DataManager::PlayerData();
      // Goes back to the current guild's name, or to an empty name while founding.
      // GuildEditPopupInGuild is true only with player data present, so data needs no second test.
      const std::string name = GuildEditPopupInGuild() ? data->PlayerInfo.BelongGuildName().value_or("") : std::string();
      self->editModel_->SetGuildNameText(name);
      // Written directly as well, because the name binding reaches the field only while editing.
      if (self->common->nameInput) self->common->nameInput->SetTextWithoutNotify(name);
      self->common->SetNameAttention("");
    };
  }
  // 8. The comment's end of editing checks it.
  if (edit->commentInput)
    edit->commentInput->onEndEdit.AddListener([self](const std::string& text) {
      if (self) self->OnCommentEndEdit(text);
    });
  // 9. Approval.
  if (edit->approvalGroup)
    edit->approvalGroup->SelectedValue()
        .Subscribe([self](const int32_t& v) {
          if (self) self->OnApprovalChanged(v);
        })
        .AddTo(editBag_);
  // 10. The level limit and the level.
  if (edit->noLevelLimitToggle)
    edit->noLevelLimitToggle->State()
        .Subscribe([self](const bool& noLimit) {
          // Inverted again on the way back. showLevel then sets the toggle to the state it already
          // has; the circle ends there as long as SetValue stays quiet for an equal value.
          if (self && self->editModel_) self->editModel_->IsPlayerLevelLimitEnabled.SetValue(!noLimit);
        })
        .AddTo(editBag_);
  if (edit->lowerLevelInput)
    edit->lowerLevelInput->onEndEdit.AddListener([self](const std::string& text) {
      // The model normalises the text and notifies even for an unchanged level, so "48" typed into
      // the field is replaced by "45".
      if (self && self->editModel_) self->editModel_->SetLowerPlayerLevel(text);
    });
  // 11. Tags.
  if (edit->policyTags && edit->policyTags->group) {
    // AddPolicyTag refuses an id it already holds, so preselecting the guild's tags in
    // OnEditButton does not double them.
    edit->policyTags->group->OnAddSelectedValue()
        .Subscribe([self](const int32_t& id) {
          if (self && self->editModel_) self->editModel_->AddPolicyTag(id);
        })
        .AddTo(editBag_);
    edit->policyTags->group->OnRemoveSelectedValue()
        .Subscribe([self](const int32_t& id) {
          if (self && self->editModel_) self->editModel_->RemovePolicyTag(id);
        })
        .AddTo(editBag_);
  }
}

void GuildInfoEditPopup::OnApprovalChanged(int32_t value) {
  if (!editModel_) return;
  // The template registers the manual toggle as 0 and the automatic one as 1; a value other than 1
  // counts as manual.
  const GuildApprovalType next = value == 1 ? GuildApprovalType::Auto : GuildApprovalType::Manual;
  // Read before the model changes: SetValue runs the approval binding, which overwrites
  // lastApproval_ with the new value, and the switch could then no longer be seen.
  const GuildApprovalType previous = lastApproval_;
  editModel_->ApprovalType.SetValue(next);
  lastApproval_ = next;
  auto& settings = LudraLocalSaveManager::LocalData().PopupSettingSaveData;
  // The warning is for a player in a guild who goes from manual to automatic approval. The flag is
  // saved right after showing it, so it appears once for each local save; founding a guild neither
  // shows it nor uses it up.
  if (previous == GuildApprovalType::Manual && next == GuildApprovalType::Auto &&
      !settings.IsGuildAutoAuthenticationWarningPopup && GuildEditPopupInGuild()) {
    CommonPopupUtility::OpenSystemPopup(Localization::Get("GuildInfoEditPopupAutoApprovePopupTitle"),
                                        Localization::Get("GuildInfoEditPopupAutoApprovePopupDescription"));
    settings.SetIsGuildAutoAuthenticationWarningPopup(true);
    LudraLocalSaveManager::SaveLocalData();
  }
}

void GuildInfoEditPopup::OnNameEndEdit(const std::string& text) {
  if (!editModel_) return;
  // Prefers what the field holds now and uses the passed text only when there is no field.
  const std::string name = common && common->nameInput ? common->nameInput->text() : text;
  // Set before the server answers. For the guild's own unchanged name SendReserveName calls
  // nothing back, so this line alone settles the buttons in that case; a refusal switches them off
  // again below.
  SetButtonsInteractable(!name.empty() && isCommentInputSuccess_);
  engine::Ref<GuildInfoEditPopup> self(this);
  editModel_->SendReserveName(
      name,
      [self](bool) {
        if (!self) return;
        self->isNameInputSuccess_ = true;
        if (self->common) self->common->SetNameAttention("");
        // Remembered so that OnCancelButton can give the reservation back.
        self->editModel_->SetReservedGuildName(true);
      },
      [self](int32_t code) {
        if (!self) return;
        // 6903 is a name already taken, and 6941 covers banned words and names that are too long.
        // A code without a key shows no text, yet it still marks the name as failed and switches
        // the buttons off.
        const char* key = code == 6941   ? "GuildInputNameError3"
                          : code == 6940 ? "GuildInputNameError2"
                          : code == 6903 ? "GuildInputNameError1"
                                         : nullptr;
        if (key && self->common) self->common->SetNameAttention(Localization::Get(key));
        self->isNameInputSuccess_ = false;
        self->SetButtonsInteractable(false);
      });
}

// Runs the comment check; the outcome is kept in isCommentInputSuccess_, which the name handlers
// read as well.
void GuildInfoEditPopup::OnCommentEndEdit(const std::string& text) {
  if (!editModel_) return;
  engine::Ref<GuildInfoEditPopup> self(this);
  editModel_->SetGuildComment(
      text,
      [self](bool) {
        if (!self) return;
        if (self->common) self->common->SetCommentAttention("");
        self->isCommentInputSuccess_ = true;
        // An accepted comment does not open the buttons by itself: the result of the last name
        // check has to be good too.
        self->SetButtonsInteractable(self->isNameInputSuccess_);
      },
      [self](int32_t code) {
        if (!self) return;
        // Just the banned-word code has a text of its own; for other codes the buttons go off
        // without one.
        if (code == 6942 && self->common) self->common->SetCommentAttention(Localization::Get("GuildInputCommentError1"));
        self->isCommentInputSuccess_ = false;
        self->SetButtonsInteractable(false);
      });
}

// Sets the popup up for founding. The flag is raised before the binding and the forced values
// below, since FilterForEditing would drop them in reading mode.
void GuildInfoEditPopup::SetupAsEstablishMode(std::shared_ptr<GuildInfoEditModel> model) {
  editModel_ = std::move(model);
  OnEditFlag().SetValue(true);
  BindEditModel();
  if (editModel_) {
    // The parts chosen before binding are drawn now.
    editModel_->EmblemFrame.SetValueAndForceNotify(editModel_->EmblemFrame.Value());
    editModel_->EmblemSymbol.SetValueAndForceNotify(editModel_->EmblemSymbol.Value());
    editModel_->EmblemColor.SetValueAndForceNotify(editModel_->EmblemColor.Value());
  }
  if (common) common->SetEditMode(true);
  // Both buttons sit at the same place in the template, so one has to be hidden.
  if (edit && edit->establishButton) edit->establishButton->gameObject()->SetActive(true);
  if (edit && edit->decideButton) edit->decideButton->gameObject()->SetActive(false);
}

// Shared by the two read setups, whose answers differ in type. The model is filled before it is
// bound, the flag is lowered before the relation is sent out, and ShowReadMode comes last because
// it reads the relation and the deletable flag set above it.
template <class Source>
void GuildInfoEditPopup::SetupRead(const Source& source, GuildRelation relation, std::function<void()> onChanged,
                                   std::shared_ptr<const IGuildAvailableEmblemInfo> available) {
  readModel_ = std::make_shared<GuildInfoModel>();
  readModel_->Update(source);
  onChanged_ = std::move(onChanged);
  BindReadModel();
  OnEditFlag().SetValue(false);
  if (common) common->SetEditMode(false);
  // Forced, so that the buttons are worked out even when the relation equals the property's
  // starting value.
  guildRelation_.SetValueAndForceNotify(relation);
  guildEditable_.SetValue(LegionInfoConverter::IsEditableAsBool(source));
  guildDeletable_.SetValueAndForceNotify(LegionInfoConverter::IsDeletableAsBool(source));
  // The guild's stored name and comment count as accepted. Otherwise a player who changes one of
  // them would be held up by the other, which was not checked in this popup.
  isNameInputSuccess_ = true;
  isCommentInputSuccess_ = true;
  available_ = std::move(available);
  ShowReadMode();
}

// This answer carries the emblem lists, which are kept for the edit model that OnEditButton may
// create.
void GuildInfoEditPopup::SetupAsReadMode(const ResponseLegionShow& source, GuildRelation relation,
                                         std::function<void()> onChanged) {
  SetupRead(source, relation, std::move(onChanged), GuildAvailableEmblemInfo::From(source));
}

// Passes an empty set of lists instead of null, so an edit model made from it has a provider that
// offers no parts.
void GuildInfoEditPopup::SetupAsReadMode(const ResponseLegionShowByCode& source, GuildRelation relation,
                                         std::function<void()> onChanged) {
  SetupRead(source, relation, std::move(onChanged), std::make_shared<GuildAvailableEmblemInfo>());
}

// Binds what the two modes share, the emblem and the name, through FilterForReading, plus the
// values that decide which buttons are shown. The remaining texts have no binding and are written
// together by ShowReadMode.
void GuildInfoEditPopup::BindReadModel() {
  if (readBound_ || !readModel_) return;
  readBound_ = true;
  engine::Ref<GuildInfoEditPopup> self(this);
  GuildInfoModel* m = readModel_.get();
  FilterForReading(m->EmblemFrame.AsObservable())
      .Subscribe([self](const std::shared_ptr<const MasterLegionEmblemFrame>& r) {
        if (self->common && self->common->emblem) self->common->emblem->SetFrame(r->legion_emblem_frame_id);
      })
      .AddTo(readBag_);
  FilterForReading(m->EmblemSymbol.AsObservable())
      .Subscribe([self](const std::shared_ptr<const MasterLegionEmblemSymbol>& r) {
        if (self->common && self->common->emblem) self->common->emblem->SetSymbol(r->legion_emblem_symbol_id);
      })
      .AddTo(readBag_);
  FilterForReading(m->EmblemColor.AsObservable())
      .Subscribe([self](const std::shared_ptr<const MasterLegionEmblemColor>& r) {
        if (self->common && self->common->emblem) self->common->emblem->SetColor(GuildEmblemColorOf(*r));
      })
      .AddTo(readBag_);
  FilterForReading(m->GuildName.AsObservable())
      .Subscribe([self](const std::string& name) {
        if (self->common && self->common->nameInput) self->common->nameInput->SetTextWithoutNotify(name);
      })
      .AddTo(readBag_);
  guildRelation_
      .Subscribe([self](const GuildRelation&) {
        if (self) self->UpdateRelationButtons();
      })
      .AddTo(readBag_);
  guildDeletable_
      .Subscribe([self](const bool&) {
        if (self) self->UpdateRelationButtons();
      })
      .AddTo(readBag_);
  guildEditable_
      .Subscribe([self](const bool& editable) {
        if (self && self->read && self->read->editButton) self->read->editButton->gameObject()->SetActive(editable);
      })
      .AddTo(readBag_);
  m->IsPlayerRequestJoinRequesting
      .Subscribe([self](const bool&) {
        if (self) self->UpdateRelationButtons();
      })
      .AddTo(readBag_);
}

// Works out all visibility from the current values instead of changing it step by step, so the
// subscriptions can call it in any order and as often as they like.
void GuildInfoEditPopup::UpdateRelationButtons() {
  if (!read || !readModel_) return;
  const GuildRelation r = guildRelation_.Value();
  const auto show = [](const auto& ref, bool shown) {
    if (ref) ref->gameObject()->SetActive(shown);
  };
  const auto showObject = [](const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
  };
  const bool before = r == GuildRelation::BeforeApproval;
  // Exactly one of the three groups is shown for any relation: the one before approval, the own
  // guild's, or the one for other guilds.
  showObject(read->myGuildGroup, !before && r == GuildRelation::MyGuild);
  showObject(read->anotherGuildGroup, !before && r != GuildRelation::MyGuild);
  showObject(read->beforeApprovalGroup, before);
  // Before approval the relation does not say whether a request is pending, so that group's pair
  // of buttons goes by this flag. The other group's pair goes by the relation.
  const bool requesting = readModel_->IsPlayerRequestJoinRequesting.Value();
  show(read->beforeApprovalRequestButton, before && !requesting);
  show(read->beforeApprovalRequestCancelButton, before && requesting);
  show(read->requestButton, r == GuildRelation::Another);
  show(read->requestCancelButton, r == GuildRelation::Requesting);
  show(read->acceptInvitationButton, r == GuildRelation::Invited);
  show(read->guildIdCopyButton, r == GuildRelation::MyGuild);
  // The test for an empty code matters: without it a guild with no known leader and a player
  // without data would compare as equal, and the delete button would appear.
  const bool leader =
      !readModel_->LeaderPlayerCode.Value().empty() && readModel_->LeaderPlayerCode.Value() == GuildEditPopupOwnCode();
  // Delete needs the leader and leave needs someone else, so the two are not shown together; the
  // template puts them at the same place.
  show(read->deleteButton, r == GuildRelation::MyGuild && leader);
  show(read->leaveButton, r == GuildRelation::MyGuild && !guildDeletable_.Value() && !leader);
}

// Writes the read model's present values into the text fields in one go. It has to be called again
// after the model changes, as OnDecideButton does.
void GuildInfoEditPopup::ShowReadMode() {
  if (!read || !readModel_) return;
  const GuildInfoModel& m = *readModel_;
  const auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
  };
  const auto digits = [](int64_t v) { return Zel::Common::FormatNumber(v, "N0"); };
  set(read->guildIdText, GuildInfoModel::GuildCodeText(m.GuildCode.Value()));
  ShowGuildLevelDigits(read->levelNumber.get(), m.GuildLevel.Value());
  if (read->expGauge) read->expGauge->SetValue(m.ExpGaugeCalc());
  set(read->leaderNameText, RichTextEscape::Escape(m.LeaderName.Value()));
  set(read->totalPointText, digits(m.TotalPoint.Value()));
  set(read->monthlyPointText, digits(m.MonthlyPoint.Value()));
  set(read->dailyPointText, digits(m.DailyPoint.Value()));
  set(read->memberCountText, std::to_string(m.PeopleCount.Value()));
  set(read->commentText, RichTextEscape::Escape(m.Comment.Value()));
  read->SetPolicyTags(m.PolicyTags.Value());
  // An approval value that is neither manual nor automatic is shown as an empty text.
  const GuildApprovalType approval = m.ApprovalType.Value();
  set(read->approvalText, approval == GuildApprovalType::Manual ? Localization::Get(kApprovalManualKey)
                          : approval == GuildApprovalType::Auto ? Localization::Get(kApprovalAutoKey)
                                                                : std::string());
  set(read->lowerLevelText, m.HasPlayerLevelLimit.Value() ? Localization::Format(kLowerLevelFormatKey, m.PlayerLevelLimit.Value())
                                                          : Localization::Get(kLowerLevelNoneKey));
  UpdateRelationButtons();
}

// ---- the buttons ----

void GuildInfoEditPopup::OnEstablishButton() {
  // The emblem is tested here as well, so an incomplete one cannot start a founding even if the
  // button happens to be open.
  if (!editModel_ || !editModel_->IsEmblemComplete()) return;
  engine::Ref<GuildInfoEditPopup> self(this);
  GuildConfirmPopup(Localization::Get("GuildCreateConfirmTitle"), Localization::Get("GuildCreateConfirmDescriptioin"), [self] {
    // The player may take a while to answer the confirmation, so popup and model are tested again
    // before sending.
    if (!self || !self->editModel_) return;
    self->editModel_->SendLegionCreate(
        [self] {
          if (!self) return;
          self->Close();
          if (auto* pm = LudraPopupManager::Instance()) pm->DestroyAllPopup();
          GuildEditPopupMove(ScreenName::GuildTopScreen, LoadingConst::Type::None);
          // self is tested a second time because closing and destroying the popups above may
          // already have ended this one.
          if (self) self->OnEstablish.Invoke(self.get());
        },
        [self](int32_t code) {
          if (code == 6942) {
            GuildMessagePopup("GuildInfoEditErrorPopupTitle", "GuildCommentNgWordErrorPopupDescription");
          } else if (code == 6901) {
            // The player turns out to be in a guild already, so founding makes no sense any more;
            // both ways of leaving the message lead to the guild's top screen.
            auto toTop = [self] {
              GuildEditPopupMove(ScreenName::GuildTopScreen, LoadingConst::Type::Black);
              if (self) self->Close();
            };
            GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescription", toTop, toTop);
          } else {
            GuildMessagePopup("", "");
          }
        });
  });
}

// Switches from reading to editing. The edit model is made on the first press and kept, while each
// press seeds it anew from the read model, so values from a cancelled edit do not come back.
void GuildInfoEditPopup::OnEditButton() {
  if (!readModel_) return;
  if (!editModel_) {
    editModel_ = std::make_shared<GuildInfoEditModel>(available_);
    // Raised before binding, so that a binding which fires at once passes the editing filter.
    OnEditFlag().SetValue(true);
    BindEditModel();
  }
  OnEditFlag().SetValue(true);
  if (common) common->ClearAttentions();
  if (edit && edit->decideButton) edit->decideButton->SetInteractable(true);
  // Set before Update. A new edit model starts with manual approval, and seeding it from a guild
  // with automatic approval must not look like the player's own switch and bring up the warning.
  lastApproval_ = readModel_->ApprovalType.Value();
  editModel_->Update(*readModel_);
  if (common) common->SetEditMode(true);
  if (edit && edit->establishButton) edit->establishButton->gameObject()->SetActive(false);
  if (edit && edit->decideButton) edit->decideButton->gameObject()->SetActive(true);
  if (edit && edit->policyTags && edit->policyTags->group) {
    // The cells have to exist before values are selected in the group.
    edit->policyTags->Build();
    edit->policyTags->group->ClearValues();
    // Goes over a copy, because adding a value comes back through the group's event into
    // AddPolicyTag, which works on the model's own list.
    for (int32_t id : std::vector<int32_t>(editModel_->PolicyTagIds())) edit->policyTags->group->AddValue(id);
  }
}

// Sends the edit without asking again. On success the edited values are copied into the read
// model, so the guild is not fetched a second time.
void GuildInfoEditPopup::OnDecideButton() {
  if (!editModel_ || !readModel_) return;
  engine::Ref<GuildInfoEditPopup> self(this);
  editModel_->SendLegionEdit(
      [self] {
        if (!self || !self->editModel_ || !self->readModel_) return;
        GuildInfoEditModel& e = *self->editModel_;
        GuildInfoModel& r = *self->readModel_;
        // The flag still says editing here, so FilterForReading holds back the emblem and the
        // name; they are sent again once the flag is lowered.
        r.EmblemFrame.SetValue(e.EmblemFrame.Value());
        r.EmblemSymbol.SetValue(e.EmblemSymbol.Value());
        r.EmblemColor.SetValue(e.EmblemColor.Value());
        r.GuildName.SetValue(e.GuildName().Value());
        r.Comment.SetValue(e.GuildComment().Value());
        r.ApprovalType.SetValue(e.ApprovalType.Value());
        r.HasPlayerLevelLimit.SetValue(e.IsPlayerLevelLimitEnabled.Value());
        r.PlayerLevelLimit.SetValue(e.LowerPlayerLevel().Value());
        std::vector<MasterLegionTag> tags;
        // The edit model has just ids, while the read model shows rows. They are looked up and
        // sorted, so the badges follow the rows' order and not the order of choosing.
        if (auto rows = MasterLegionTagRepository::RetrieveByLegionTagIds(e.PolicyTagIds())) tags = *rows;
        std::stable_sort(tags.begin(), tags.end());
        r.PolicyTags.SetValueAndForceNotify(tags);
        // The turning point: from here on the read bindings let values through, and the forced
        // updates further down can draw.
        self->OnEditFlag().SetValue(false);
        self->ShowReadMode();
        // The read values are drawn again now that editing has ended.
        r.EmblemFrame.SetValueAndForceNotify(r.EmblemFrame.Value());
        r.EmblemSymbol.SetValueAndForceNotify(r.EmblemSymbol.Value());
        r.EmblemColor.SetValueAndForceNotify(r.EmblemColor.Value());
        r.GuildName.SetValueAndForceNotify(r.GuildName.Value());
        if (self->common) self->common->SetEditMode(false);
      },
      [](int32_t code) {
        if (code == 6942)
          GuildMessagePopup("GuildInfoEditErrorPopupTitle", "GuildCommentNgWordErrorPopupDescription");
        else
          GuildMessagePopup("", "");
      });
}

// Gives a reserved name back first, then leaves in one of two ways: with a read model the popup
// stays open and returns to reading; while founding it closes and reports OnCancel.
void GuildInfoEditPopup::OnCancelButton() {
  if (editModel_ && editModel_->IsReservedGuildName()) {
    editModel_->SendReserveCancelName();
    editModel_->SetReservedGuildName(false);
  }
  if (readModel_) {
    // Lowered before the forced updates. The shared emblem and name still show the edited values,
    // and the read model's own values have not changed, so a plain SetValue could leave them
    // undrawn.
    OnEditFlag().SetValue(false);
    readModel_->EmblemFrame.SetValueAndForceNotify(readModel_->EmblemFrame.Value());
    readModel_->EmblemSymbol.SetValueAndForceNotify(readModel_->EmblemSymbol.Value());
    readModel_->EmblemColor.SetValueAndForceNotify(readModel_->EmblemColor.Value());
    readModel_->GuildName.SetValueAndForceNotify(readModel_->GuildName.Value());
    if (common) common->SetEditMode(false);
    ShowReadMode();
    return;
  }
  Close();
  OnCancel.Invoke(this);
}

// Opens the emblem popup on copies of the chosen parts. The model changes when the choice is
// decided, and its bindings then redraw the emblem here; closing the emblem popup another way
// leaves the parts as they were.
void GuildInfoEditPopup::OnEmblemEditButton() {
  if (!editModel_ || !IsOnEdit()) return;
  std::shared_ptr<GuildInfoEditModel> model = editModel_;
  auto* popup = LudraPopupManager::CreateOncePopup<GuildEmblemEditPopup>(
      GuildEmblemEditPopup::PrefabPath, [model](GuildEmblemEditPopup* p) {
        if (!p) return;
        p->SetIsOverridePopup(true);
        p->SetAvailableFrames(model->GetAvailableFrames());
        p->SetAvailableSymbols(model->GetAvailableSymbols());
        p->SetAvailableColors(model->GetAvailableColors());
        p->CurrentFrame().SetValue(model->EmblemFrame.Value());
        p->CurrentSymbol().SetValue(model->EmblemSymbol.Value());
        p->CurrentColor().SetValue(model->EmblemColor.Value());
        // The decide handler holds the model weakly, so it does not keep the model alive after
        // this popup has let go of it. The emblem popup closes either way.
        std::weak_ptr<GuildInfoEditModel> weak = model;
        p->OnDecide.Add([weak](GuildEmblemEditPopup* decided) {
          if (auto m = weak.lock()) {
            m->EmblemFrame.SetValue(decided->CurrentFrame().Value());
            m->EmblemSymbol.SetValue(decided->CurrentSymbol().Value());
            m->EmblemColor.SetValue(decided->CurrentColor().Value());
          }
          decided->Close();
        });
      });
  if (popup) popup->Open();
}

void GuildInfoEditPopup::OnGuildIdCopyButton() {
  if (!readModel_) return;
  readModel_->OnGuildIdCopyButtonClicked();
  const std::string message = Localization::Format("FriendIdCopySnsSendMessageByGuild", readModel_->GuildCode.Value());
  auto* popup = LudraPopupManager::CreateOncePopup<IdCopyPopup>(IdCopyPopup::PrefabPath, [message](IdCopyPopup* p) {
    p->SetIsOverridePopup(true);
    p->SetTitle(Localization::Get("GuildID"));
    p->SetDescription(Localization::Get("ClipbpardPopupMessageByGuildId"),
                      Localization::Get("ClipboardPopupMessageSNSByGuildId"));
    p->SetUserId(GuildEditPopupOwnCode());
    p->OnTwitterButtonClickedListener = [message](const std::string&) {
      SocialAppLauncher::OpenTwitterWithScheme(TwitterSchemes::Tweet, {message});
    };
    // The listener can run long after this setup, so it keeps a Ref and tests it before closing
    // the popup.
    engine::Ref<IdCopyPopup> self = p;
    p->OnLineButtonClickedListener = [message, self](const std::string&) {
      // The copy is done once the messenger takes the message; without it the player is told so.
      const bool opens = SocialAppLauncher::IsInstalledApplication(LineMessageUtility::GetLineScheme());
      LineMessageUtility::SendLineMessage(message);
      if (opens && self) self->Close();
    };
  });
  if (popup)
    popup->Open();
  else
    Zel::Common::DebugLog::LogWarning(std::string("guild: no popup ") + IdCopyPopup::PrefabPath);
}

// Asks for confirmation, then applies for membership. The guild id is copied now, so the request
// names the guild the player saw when pressing the button.
void GuildInfoEditPopup::OnRequestButton() {
  if (!readModel_) return;
  engine::Ref<GuildInfoEditPopup> self(this);
  const int32_t guildId = readModel_->GuildId.Value();
  GuildConfirmPopup(
      Localization::Get("GuildApplyConfirmPopupTitle"),
      Localization::Format("GuildApplyConfirmPopupDescription", readModel_->GuildName.Value()),
      [self, guildId] {
        RequestLegionApplyMemberRequest request;
        request.LegionId = guildId;
        ApiManager::Instance()->Send(
            RequestDataFactory::Create<RequestLegionApplyMemberRequest, ResponseLegionApplyMemberRequest>(
                std::move(request),
                [self](const ResponseLegionApplyMemberRequest&) {
                  // Membership is read after the answer: a player who is in a guild by now goes to
                  // its top screen, while one whose request is still waiting has the opener
                  // refreshed through onChanged_.
                  if (GuildEditPopupInGuild()) {
                    GuildEditPopupMove(ScreenName::GuildTopScreen, LoadingConst::Type::Black);
                  } else if (self) {
                    Zel::Common::SafeCall(self->onChanged_);
                  }
                  if (self) self->Close();
                },
                [self](int32_t code) {
                  std::function<void()> changed = [self] {
                    if (!self) return;
                    Zel::Common::SafeCall(self->onChanged_);
                    self->Close();
                  };
                  std::function<void()> toTop = [self] {
                    GuildEditPopupMove(ScreenName::GuildTopScreen, LoadingConst::Type::Black);
                    if (self) self->Close();
                  };
                  // 6910, the guild no longer exists: OK refreshes the opener and closes. 6901,
                  // the player already has a guild: OK leads to the guild's top screen. For the
                  // limits on requests, members and level, the message is shown and this popup
                  // stays open.
                  switch (code) {
                    case 6910:
                      GuildMessagePopup("GuildNotFoundErrorPopupTitleByApproveRequest",
                                        "GuildNotFoundErrorPopupDescriptionByPlayerSide", changed);
                      break;
                    case 6912:
                      GuildMessagePopup("GuildRequestCountLimitOverErrorPopupTitle",
                                        "GuildApproveRequestCountLimitOverErrorPopupDescription");
                      break;
                    case 6913:
                      GuildMessagePopup("GuildRequestCountLimitOverErrorPopupTitle",
                                        "GuildProfileApproveRequestCountLimitOverErrorPopupDescription");
                      break;
                    case 6917:
                      GuildMessagePopup("GuildMemberCountLimitOverErrorPopupTitle",
                                        "GuildMemberCountLimitOverErrorPopupDescriptionByPlayerSideOnApproveRequest");
                      break;
                    case 6901:
                      GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescription", toTop);
                      break;
                    case 6900: GuildMessagePopup("GuildLevelLimitErrorPopupTitle", "GuildLevelLimitErrorPopupDescription"); break;
                    default: GuildMessagePopup("", ""); break;
                  }
                },
                true, nullptr));
      },
      Localization::Get("GuildApplyConfirmPopupButtonText"));
}

// The counterpart of OnRequestButton. It passes no error handler, so after a refusal the popup
// stays open and the opener is not told of a change.
void GuildInfoEditPopup::OnRequestCancelButton() {
  if (!readModel_) return;
  engine::Ref<GuildInfoEditPopup> self(this);
  const int32_t guildId = readModel_->GuildId.Value();
  GuildConfirmPopup(
      Localization::Get("GuildCancelConfirmPopupTitle"),
      Localization::Format("GuildCancelConfirmPopupDescription", readModel_->GuildName.Value()),
      [self, guildId] {
        RequestLegionApplyMemberCancel request;
        request.LegionId = guildId;
        ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionApplyMemberCancel, ResponseLegionApplyMemberCancel>(
            std::move(request),
            [self](const ResponseLegionApplyMemberCancel&) {
              if (!self) return;
              Zel::Common::SafeCall(self->onChanged_);
              self->Close();
            },
            nullptr, true, nullptr));
      },
      Localization::Get("GuildCancelConfirmPopupButtonText"));
}

// Accepting makes the player a member, so success leads to the guild's top screen. The move does
// not need this popup and happens even if it has gone; just the closing is tied to self.
void GuildInfoEditPopup::OnAcceptInvitationButton() {
  if (!readModel_) return;
  engine::Ref<GuildInfoEditPopup> self(this);
  const int32_t guildId = readModel_->GuildId.Value();
  GuildConfirmPopup(
      Localization::Get("GuildApproveConfirmPopupTitle"), Localization::Get("GuildApproveConfirmPopupDescription"),
      [self, guildId] {
        RequestLegionInvitationAccept request;
        request.LegionId = guildId;
        ApiManager::Instance()->Send(RequestDataFactory::Create<RequestLegionInvitationAccept, ResponseLegionInvitationAccept>(
            std::move(request),
            [self](const ResponseLegionInvitationAccept&) {
              GuildEditPopupMove(ScreenName::GuildTopScreen, LoadingConst::Type::Black);
              if (self) self->Close();
            },
            [self](int32_t code) {
              std::function<void()> toTop = [self] {
                GuildEditPopupMove(ScreenName::GuildTopScreen, LoadingConst::Type::Black);
                if (self) self->Close();
              };
              // Here the already-joined message belongs to 6932, while founding and applying show
              // it for 6901. Both ways of leaving it go to the guild's top screen.
              if (code == 6932)
                GuildMessagePopup("GuildAlreadyJoinErrorPopupTitle", "GuildAlreadyJoinErrorPopupDescription", toTop, toTop);
              else if (code == 6917)
                GuildMessagePopup("GuildMemberCountLimitOverErrorPopupTitle",
                                  "GuildMemberCountLimitOverErrorPopupDescriptionByPlayerSideOnInviteRequest");
              else
                GuildMessagePopup("", "");
            },
            true, nullptr));
      },
      Localization::Get("GuildApproveConfirmPopupButtonText"));
}

namespace {
// Without player data or a guild record the answer is false, so the confirmation falls back to the
// text with the warning.
bool GuildEditPopupNoPenalty() {
  const auto& data = DataManager::PlayerData();
  return data && data->PlayerInfo.LegionInfo && data->PlayerInfo.LegionInfo->IsGuildDeleteNotPenalty();
}
// Shared ending for deleting and leaving: there is no guild left to show, so the player goes to
// the home screen.
void GuildEditPopupHome(engine::Ref<GuildInfoEditPopup> self) {
  GuildEditPopupMove(ScreenName::MyPageScreen, LoadingConst::Type::Black);
  if (self) self->Close();
}
}  // namespace

void GuildInfoEditPopup::OnDeleteButton() {
  if (!readModel_) return;
  engine::Ref<GuildInfoEditPopup> self(this);
  // The model is held by the confirmation itself, so the request can still be sent if this popup
  // closes in the meantime.
  std::shared_ptr<GuildInfoModel> model = readModel_;
  GuildConfirmPopup(Localization::Get("GuildDeletePopupTitle"),
                    Localization::Get(GuildEditPopupNoPenalty() ? "GuildDeletePopupDescriptionDefault"
                                                                : "GuildDeletePopupDescriptionAttention"),
                    [self, model] {
                      model->RequestDeleteMyGuild([self] { GuildEditPopupHome(self); },
                                                  [](int32_t code) {
                                                    if (code == 6919)
                                                      GuildMessagePopup("GuildDeleteErrorErrorPopupTitle",
                                                                        "GuildDeleteErrorPopupDescription");
                                                    else
                                                      GuildMessagePopup("", "");
                                                  });
                    });
}

// Built like OnDeleteButton, but for a member who leaves. Code 6923, a leader who may not leave,
// goes to the home screen whichever way the message is closed; for other codes this popup stays
// open.
void GuildInfoEditPopup::OnLeaveButton() {
  if (!readModel_) return;
  engine::Ref<GuildInfoEditPopup> self(this);
  std::shared_ptr<GuildInfoModel> model = readModel_;
  GuildConfirmPopup(
      Localization::Get("GuildLeavePopupTitle"),
      Localization::Get(GuildEditPopupNoPenalty() ? "GuildLeavePopupDescriptionDefault" : "GuildLeavePopupDescriptionAttention"),
      [self, model] {
        model->RequestLeaveMyGuild([self] { GuildEditPopupHome(self); },
                                   [self](int32_t code) {
                                     if (code == 6923)
                                       GuildMessagePopup(
                                           "GuildLeaderNotLeaveErrorPopupTitle", "GuildLeaderNotLeaveErrorPopupDescription",
                                           [self] { GuildEditPopupHome(self); }, [self] { GuildEditPopupHome(self); });
                                     else
                                       GuildMessagePopup("", "");
                                   });
      });
}

}  // namespace Ludra

// ---- the template ----

namespace Ludra {

// Builds a toggle out of an image, a button and a child that takes the taps. Reset is called last,
// once these parts exist.
ToggleImageCustom* GuildLayoutToggle(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                     engine::Vector2 size) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, pos, size);
  g->AddComponent<LudraImageCustom>();
  g->AddComponent<LudraColorTintButton>();
  // A clear hit area over the toggle: its picture stays hidden (and takes no tap) until a
  // sprite is named for it, and the toggle must take the player's tap all the same.
  engine::GameObject* hit = PopupLayout::MakeRect("HitArea", g->transform(), {}, size);
  hit->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
  auto* t = g->AddComponent<ToggleImageCustom>();
  t->Reset();
  return t;
}
// The text is a child of the same size and has to be handed to the field, which does not create
// one here.
LudraInputField* GuildLayoutInput(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, pos, size);
  g->AddComponent<engine::Image>();
  auto* field = g->AddComponent<LudraInputField>();
  field->SetTextComponent(PopupLayout::MakeText("Text", g->transform(), {}, size));
  return field;
}
// A cell to be copied, not shown: it is left inactive, and the code that clones it switches the
// clone on. The tag list and the badges both use it.
LudraGuildPolicyTagBase* GuildLayoutTagCell(const std::string& name, engine::Transform* parent) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, {}, {120, 50});
  auto* cell = g->AddComponent<LudraGuildPolicyTagBase>();
  cell->toggle = GuildLayoutToggle("Toggle", g->transform(), {});
  cell->text = PopupLayout::MakeText("Name", g->transform(), {}, {120, 50});
  g->SetActive(false);
  return cell;
}

// Registers the function that builds the popup under PrefabPath. The references it sets are the
// ones the RemapReferences methods carry over to a clone, so a widget added here needs its line
// there too.
void GuildInfoEditPopup::RegisterTemplate() {
  engine::Templates::Register(PrefabPath, [] {
    using namespace PopupLayout;
    // Both are filled in by BuildFrame: the popup component and the inner root that the layout
    // hangs on.
    GuildInfoEditPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<GuildInfoEditPopup>(PrefabPath, 1200, true, p, inner);
    p->innerRootCanvasGroup = inner->gameObject()->AddComponent<engine::CanvasGroup>();

    engine::GameObject* commonObj = MakeRect("Common", inner, {0, 380}, {500, 200});
    auto* c = commonObj->AddComponent<GuildInfoEditPopupViewCommon>();
    c->emblem = GuildEmblem::Build("Emblem", commonObj->transform(), true);
    c->emblem->gameObject()->rectTransform()->SetAnchoredPosition({-170, 0});
    // The emblem brings its own button, so tapping the picture itself opens the emblem popup.
    c->emblemEditButton = c->emblem->button;
    c->emblemAnimator = c->emblem->gameObject()->AddComponent<engine::Animator>();
    c->nameInput = GuildLayoutInput("NameInput", commonObj->transform(), {80, 40}, {300, 50});
    c->nameAttentionText = MakeText("NameAttention", commonObj->transform(), {80, -10}, {300, 30});
    c->commentAttentionText = MakeText("CommentAttention", commonObj->transform(), {80, -50}, {300, 30});
    // The edit and read groups cover the same area; SetEditMode shows one and hides the other.
    c->editOnlyGroup = MakeRect("EditOnly", inner, {0, -40}, {500, 600});
    c->readOnlyGroup = MakeRect("ReadOnly", inner, {0, -40}, {500, 600});
    p->common = c;

    engine::Transform* editRoot = c->editOnlyGroup->transform();
    auto* e = c->editOnlyGroup->AddComponent<GuildInfoEditPopupViewEdit>();
    e->commentInput = GuildLayoutInput("CommentInput", editRoot, {0, 250}, {480, 80});
    engine::GameObject* approval = MakeRect("Approval", editRoot, {0, 160}, {480, 60});
    e->approvalGroup = approval->AddComponent<SingleSelectToggleGroup>();
    // The numbers 0 and 1 have to match OnApprovalChanged, which reads 1 as automatic, and the
    // approval binding, which selects a toggle by the number of the enum value.
    e->approvalGroup->Add(GuildLayoutToggle("Manual", approval->transform(), {-80, 0}), 0);
    e->approvalGroup->Add(GuildLayoutToggle("Auto", approval->transform(), {80, 0}), 1);
    e->noLevelLimitToggle = GuildLayoutToggle("NoLevelLimit", editRoot, {-120, 90});
    e->lowerLevelInput = GuildLayoutInput("LowerLevelInput", editRoot, {100, 90}, {160, 50});
    engine::GameObject* tags = MakeRect("PolicyTags", editRoot, {0, -40}, {480, 180});
    auto* tv = tags->AddComponent<LudraGuildPolicyTagsView>();
    tv->parent = tags->transform();
    tv->group = tags->AddComponent<MultiSelectToggleGroup>();
    tv->cellTemplate = GuildLayoutTagCell("PolicyTagCell", tags->transform());
    e->policyTags = tv;
    e->establishButton = MakeButton("EstablishButton", editRoot, {120, -240}, {200, 60});
    e->decideButton = MakeButton("DecideButton", editRoot, {120, -240}, {200, 60});
    e->cancelButton = MakeButton("CancelButton", editRoot, {-120, -240}, {200, 60});
    p->edit = e;

    engine::Transform* readRoot = c->readOnlyGroup->transform();
    auto* r = c->readOnlyGroup->AddComponent<GuildInfoEditPopupViewRead>();
    // Runs down the column: the nine texts start at 270 and step by 34, which makes the names
    // "Text270", "Text236" and so on. Afterwards y is 270 - 306 = -36, where the gauge goes, with
    // the badges 40 below it.
    float y = 270;
    r->levelNumber = BuildGuildLevelDigits("Level", readRoot, {300, 270}, {120, 30});
    for (auto* t : {&r->guildIdText, &r->leaderNameText, &r->totalPointText, &r->monthlyPointText, &r->dailyPointText,
                    &r->memberCountText, &r->commentText, &r->approvalText, &r->lowerLevelText}) {
      *t = MakeText("Text" + std::to_string(static_cast<int>(y)), readRoot, {0, y}, {480, 30});
      y -= 34;
    }
    // These two get fixed names, because the names from the loop depend on the position and would
    // shift with another row.
    r->guildIdText->gameObject()->SetName("GuildIdText");
    r->commentText->gameObject()->SetName("CommentText");
    engine::GameObject* gauge = MakeRect("ExpGauge", readRoot, {0, y}, {480, 16});
    r->expGauge = gauge->AddComponent<engine::Slider>();
    engine::GameObject* badges = MakeRect("PolicyTagBadges", readRoot, {0, y - 40}, {480, 50});
    r->policyTagRoot = badges->transform();
    r->policyTagTemplate = GuildLayoutTagCell("PolicyTagBadge", badges->transform());
    r->myGuildGroup = MakeRect("MyGuild", readRoot, {0, -230}, {480, 60});
    r->anotherGuildGroup = MakeRect("AnotherGuild", readRoot, {0, -230}, {480, 60});
    r->beforeApprovalGroup = MakeRect("BeforeApproval", readRoot, {0, -230}, {480, 60});
    engine::Transform* mine = r->myGuildGroup->transform();
    engine::Transform* other = r->anotherGuildGroup->transform();
    engine::Transform* before = r->beforeApprovalGroup->transform();
    // Hangs on the read root and not on the own guild's group, so hiding that group does not hide
    // it; UpdateRelationButtons switches it separately.
    r->guildIdCopyButton = MakeButton("GuildIdCopyButton", readRoot, {200, 270}, {60, 30});
    r->editButton = MakeButton("EditButton", mine, {-160, 0}, {140, 50});
    r->deleteButton = MakeButton("DeleteButton", mine, {0, 0}, {140, 50});
    r->leaveButton = MakeButton("LeaveButton", mine, {0, 0}, {140, 50});
    r->closeButton = MakeButton("CloseButton", mine, {160, 0}, {140, 50});
    // Accept, request and cancel request share one place; the relation allows at most one of them
    // to be shown.
    r->acceptInvitationButton = MakeButton("AcceptInvitationButton", other, {-120, 0}, {180, 50});
    r->requestButton = MakeButton("RequestButton", other, {-120, 0}, {180, 50});
    r->requestCancelButton = MakeButton("RequestCancelButton", other, {-120, 0}, {180, 50});
    r->cancelButton = MakeButton("CancelButton", other, {120, 0}, {180, 50});
    // The names repeat those in the group above, so a search by name has to start from the right
    // parent.
    r->beforeApprovalRequestButton = MakeButton("RequestButton", before, {-120, 0}, {180, 50});
    r->beforeApprovalRequestCancelButton = MakeButton("RequestCancelButton", before, {-120, 0}, {180, 50});
    r->beforeApprovalCloseButton = MakeButton("CloseButton", before, {120, 0}, {180, 50});
    p->read = r;
    return root;
  });
}

}  // namespace Ludra
