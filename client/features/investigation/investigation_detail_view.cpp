/*
 * Shows one investigation slot as one of four state views (before, proceeding, complete, locked)
 * and builds those views in code. SetupData stores the investigation in the slot, hides every
 * view, picks the one whose type matches, lets it fill itself from the stored data and then
 * attaches the button and countdown actions. Button clicks and the countdown's end read the slot's
 * stored data when they fire. A change of state can be covered by an effect and fades, run as
 * coroutines on an object the caller passes in, with the common modal raised meanwhile.
 */
#include "client/features/investigation/investigation_detail_view.h"

#include <cmath>
#include <memory>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace Ludra {
namespace {

using Zel::Common::DateTime;
using Zel::Common::TimeSpan;

void InvestigationViewSetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->SetText(value);
}

void InvestigationViewModal(bool on) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(Zel::UI::Popup::ModalType::Common, on);
}

// Shows the row whatever the value is, so a reward of zero still appears. A missing row is
// skipped.
void InvestigationRewardRow(const engine::Ref<InvestigationDetailRewardViewRow>& row, const char* label, const char* format,
                            int32_t value) {
  InvestigationDetailRewardViewRow* r = row.get();
  if (!r) return;
  r->SetLabel(Localization::Get(label));
  r->SetValue(Localization::Format(format, value));
  r->Show();
}

}  // namespace

// Availability comes before the status: a slot that isn't available is locked whatever its Status
// says.
InvestigationStateType InvestigationShownState(const InvestigationInfo& info) {
  return info.IsAvailable != 0 ? static_cast<InvestigationStateType>(info.Status) : InvestigationStateType::Lock;
}

// ---- countdown ----

std::string InvestigationCountdown::FormatSeconds(int64_t seconds) {
  // For example, 3725 seconds gives 1 hour, 2 minutes and 5 seconds. Hours don't roll over into
  // days: 90000 seconds gives 25, 0 and 0.
  return Localization::Format(InvestigationConst::TimeFormatKey, seconds / 3600, seconds % 3600 / 60, seconds % 3600 % 60);
}

// Keeps the end time on the server's clock instead of counting frames down, so slow or skipped
// frames add no error. Calling it again replaces the running countdown.
void InvestigationCountdown::Start(int32_t seconds) {
  const DateTime target = ServerTimeUtility::GetCurrentDateTime().Add(TimeSpan::FromSeconds(seconds));
  // Whole seconds only: the target's fraction is dropped.
  target_ = DateTime(target.Ticks() - target.Ticks() % TimeSpan::TicksPerSecond, target.Kind());
  running_ = true;
}

// Gives nothing while stopped. The ended step comes once per start, because it also stops the
// countdown.
std::optional<InvestigationCountdown::Step> InvestigationCountdown::Advance() {
  if (!running_) return std::nullopt;
  const DateTime now = ServerTimeUtility::GetCurrentDateTime();
  // The comparison is strict: exactly at the target the step shows zero but hasn't ended, and the
  // first call after it ends. Started at 12:00:00.7 for 10 seconds, the target is 12:00:10, so the
  // first step already shows 9.
  if (now > target_) {
    running_ = false;
    return Step{FormatSeconds(0), 0, true};
  }
  const int64_t t = static_cast<int64_t>((target_ - now).TotalSeconds());  // toward zero, never negative here
  return Step{FormatSeconds(t), static_cast<int32_t>(t), false};
}

// ---- rows and badge ----

void InvestigationDetailRewardViewRow::SetLabel(const std::string& text) { InvestigationViewSetText(_labelText, text); }
void InvestigationDetailRewardViewRow::SetValue(const std::string& text) { InvestigationViewSetText(_valueText, text); }
// Points the references of a cloned object at the clone's own parts. A new reference field needs
// its own line here, or the clone would keep using the original's part.
void InvestigationDetailRewardViewRow::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_labelText);
  map.Remap(_valueText);
}

// Type 0 means no condition: the icon is hidden and the sprite name keeps its last value.
void InvestigationConditionsBadge::SetConditionType(int32_t type) {
  if (engine::GameObject* g = _elementRoot.get()) g->SetActive(type != 0);
  if (type != 0) ElementSpriteName = SpriteNameUtility::GetUnitTypeSpriteName(type, false);
}
// Level 0 means no condition, as with the type, and the hidden text is left as it was.
void InvestigationConditionsBadge::SetConditionLevel(int32_t level) {
  if (engine::GameObject* g = _levelRoot.get()) g->SetActive(level != 0);
  if (level != 0) InvestigationViewSetText(_levelText, Localization::Format(LevelFormatKey, level));
}
void InvestigationConditionsBadge::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_elementRoot);
  map.Remap(_levelRoot);
  map.Remap(_levelText);
}

// ---- state views ----

void InvestigationDetailViewStateBase::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(_canvasGroup);
  map.Remap(_positiveButton);
  map.Remap(_negativeButton);
  map.Remap(_effectObject);
  map.Remap(_effectAnimator);
  map.Remap(owner_);
}

// Overrides call this first. The owner stored here is what button clicks and the countdown's end
// use later.
InvestigationDetailViewStateBase* InvestigationDetailViewStateBase::CreateView(InvestigationDetailView* owner) {
  owner_ = owner;
  return this;
}

// Binds one action to a button. The slot's data is looked up at the click and not at binding, so
// the action gets what the slot holds then. Without an owner it gets an empty record and a null
// view, so actions must cope with null. A null button is ignored, which lets a state leave out
// buttons it doesn't need.
void InvestigationDetailViewStateBase::AddButtonEvent(LudraButton* button, InvestigationSlotAction action) {
  if (!button) return;
  engine::Ref<InvestigationDetailViewStateBase> self = this;
  // A view is set up again each time its slot gets new data. Without this, one tap would run the
  // action of every earlier setup too.
  button->onClick.RemoveAllListeners();
  button->AddClickListener([self, action] {
    InvestigationDetailViewStateBase* v = self.get();
    if (!v || !action) return;
    InvestigationDetailView* owner = v->Owner();
    action(owner ? owner->InfoData : InvestigationInfo{}, owner);
  });
}
void InvestigationDetailViewStateBase::AddPositiveButtonEvent(InvestigationSlotAction action) {
  AddButtonEvent(_positiveButton.get(), std::move(action));
}
void InvestigationDetailViewStateBase::AddNegativeButtonEvent(InvestigationSlotAction action) {
  AddButtonEvent(_negativeButton.get(), std::move(action));
}

// Plays the change with the effect, or at once when the effect is off or one of its parts, the end
// state's name or the owner is missing. The immediate path runs only `change`, as `before` belongs
// to the fades. Without a canvas group nothing happens and neither callback runs.
void InvestigationDetailViewStateBase::UpdateViewState(std::function<void()> before, std::function<void()> change,
                                                       engine::MonoBehaviour* owner, bool effect) {
  if (!_canvasGroup) return;
  // Raised before either path begins; the immediate path lowers it below, the animated one inside
  // its coroutine.
  InvestigationViewModal(true);
  if (!effect || !_effectObject || !_effectAnimator || _endAnimationStateName.empty() || !owner) {
    if (change) change();
    InvestigationViewModal(false);
    return;
  }
  // A static function keeps the coroutine free of captures. A capturing lambda's coroutine would
  // go on using the lambda object after it was destroyed.
  struct Sound {
    static engine::Steps Play() {
      co_yield engine::WaitForSeconds{ChangeEffectSoundDelay};
      if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::MaterialAbsorption);
    }
  };
  // Sound and effect run side by side, so the sound's delay doesn't hold up the animation. Both
  // run on the passed owner and not on this view, which a new SetupData hides.
  owner->StartCoroutine(Sound::Play());
  owner->StartCoroutine(ChangeEffectEnumerator(std::move(before), std::move(change)));
}

// Fades in a straight line from the current alpha to `to`. The share of time is capped at 1, so a
// long last frame can't overshoot. The canvas group is looked up again after each wait, because it
// may be gone by then.
engine::Steps InvestigationDetailViewStateBase::FadeEnumerator(float to) {
  engine::CanvasGroup* g = _canvasGroup.get();
  if (!g) co_return;
  const float from = g->alpha();
  for (float t = 0; t < _changeFadeDuration;) {
    co_yield engine::NextFrame{};
    t += engine::Time::deltaTime();
    if (engine::CanvasGroup* c = _canvasGroup.get()) c->SetAlpha(from + (to - from) * std::min(1.f, t / _changeFadeDuration));
  }
  // Lands exactly on the target, also when the duration is zero and the loop never ran, in which
  // case nothing was divided by zero either.
  if (engine::CanvasGroup* c = _canvasGroup.get()) c->SetAlpha(to);
}

// The order is effect, fade to 1, `before`, fade to 0, modal off, `change`, fade back to 1.
// `change` thus runs while the slot is fully transparent and the swap isn't seen. Both callbacks
// are taken by value, because the coroutine outlives the call that started it.
engine::Steps InvestigationDetailViewStateBase::ChangeEffectEnumerator(std::function<void()> before,
                                                                       std::function<void()> change) {
  // The effect plays to its end state on the fixed-update stream, then the slot fades over. It
  // starts again from its first state each time it is shown: the animator keeps its place while
  // hidden, and a second change would otherwise find the end state already played.
  _effectObject->SetActive(true);
  if (engine::Animator* a = _effectAnimator.get()) a->Rebind();
  // Done when the end state has played through once. The name is checked too, since another
  // state's time would say nothing about the end. A missing animator counts as done; otherwise the
  // wait would never finish and the modal would stay up.
  engine::WaitUntil played{[this] {
    engine::Animator* a = _effectAnimator.get();
    if (!a) return true;
    const auto state = a->GetCurrentAnimatorStateInfo(0);
    return state.IsName(_endAnimationStateName) && state.normalizedTime >= 1.f;
  }};
  co_yield played;
  if (engine::GameObject* e = _effectObject.get()) e->SetActive(false);
  // A slot already at full alpha doesn't change here, but the fade still takes its whole duration
  // before `before` runs.
  engine::Steps in = FadeEnumerator(1.f);
  co_yield in;
  if (before) before();
  engine::Steps out = FadeEnumerator(0.f);
  co_yield out;
  // Lowered before `change`, so the callback and the last fade run without the modal.
  InvestigationViewModal(false);
  if (change) change();
  engine::Steps back = FadeEnumerator(1.f);
  co_yield back;
}

void InvestigationDetailViewStateWithImages::RemapReferences(const engine::CloneMap& map) {
  InvestigationDetailViewStateBase::RemapReferences(map);
  map.Remap(_timeText);
  map.Remap(_starIconView);
  for (auto& icon : _characterIcons) map.Remap(icon);
}

// Missing file names are passed on as empty strings, so the paths are replaced on each setup and
// none stays from the investigation shown before.
void InvestigationDetailViewStateWithImages::SetImages(const InvestigationInfo& info) {
  BackgroundImagePath = ResourcePathUtility::GetInvestigationAdvBackgroundImagePath(info.BgImageFileName.value_or(""));
  LogoImagePath = ResourcePathUtility::GetInvestigationLogoPath(info.ImageFileName.value_or(""));
  if (RealityStarIconView* stars = _starIconView.get()) stars->SetupActive(info.Rare);
}

// Shows the team that was sent out. Icons are hidden first, because a reused slot may still show
// an earlier and larger team.
void InvestigationDetailViewStateWithImages::SetCharacterIcons(const InvestigationInfo& info) {
  for (auto& icon : _characterIcons)
    if (CharacterIcon* c = icon.get()) c->gameObject()->SetActive(false);
  const auto& player = DataManager::PlayerData();
  const std::vector<int32_t> ids = info.InvestigationingUnitIdList.value_or(std::vector<int32_t>{});
  // Bounded by both lists, so units beyond the number of icons are left out.
  for (size_t i = 0; i < ids.size() && i < _characterIcons.size(); ++i) {
    // A zero leaves its own place empty and the others don't move up: ids 101, 0, 103 fill the
    // first and third icons.
    if (ids[i] == 0 || !player) continue;
    const UnitInfo* owned = nullptr;
    for (const UnitInfo& u : player->UnitList)
      if (u.UnitId == ids[i]) owned = &u;
    CharacterIcon* icon = _characterIcons[i].get();
    // A unit the player's list doesn't hold has no level to show, so its icon stays hidden.
    if (!owned || !icon) continue;
    auto master = MasterUnitAccessor::GetUnit(ids[i]);
    if (!master) {
      Zel::Common::DebugLog::LogWarning("Investigation: no master unit " + std::to_string(ids[i]));
      continue;
    }
    icon->gameObject()->SetActive(true);
    icon->SetupCharacterIconImageByUnit(*master);
    // The level is the player's own, while the rarity comes from the master data.
    icon->SetLevel(owned->Level);
    icon->SetRarity(master->rarity);
  }
}

void InvestigationDetailViewStateBefore::RemapReferences(const engine::CloneMap& map) {
  InvestigationDetailViewStateWithImages::RemapReferences(map);
  map.Remap(_descriptionText);
  for (auto* r : {&_goldRow, &_itemRow, &_expRow, &_closenessRow}) map.Remap(*r);
  map.Remap(_conditionsBadge);
}

// Fills the slot for an investigation that hasn't started. Without an owner there is no data to
// read, so the view is only bound.
InvestigationDetailViewStateBase* InvestigationDetailViewStateBefore::CreateView(InvestigationDetailView* owner) {
  InvestigationDetailViewStateBase::CreateView(owner);
  if (!owner) return this;
  const InvestigationInfo& info = owner->InfoData;
  SetImages(info);
  InvestigationViewSetText(_descriptionText, info.Text.value_or(""));
  if (InvestigationConditionsBadge* badge = _conditionsBadge.get()) {
    badge->SetConditionLevel(info.UnitCondtionLevel);
    badge->SetConditionType(info.UnitCondtionType);
  }
  // Shows the full duration as a fixed text, with no countdown running. A negative value is shown
  // as zero.
  InvestigationViewSetText(_timeText, InvestigationCountdown::FormatSeconds(std::max(0, info.CompleteSeconds)));
  // Each row is hidden first and shown again only once its label and value are set.
  for (auto* row : {&_goldRow, &_itemRow, &_expRow, &_closenessRow})
    if (InvestigationDetailRewardViewRow* r = row->get()) r->Hide();
  // A missing reward becomes a default record, so the rows below need no check.
  const InvestigationRewardDetail reward = info.RewardInfo.value_or(InvestigationRewardDetail{});
  InvestigationRewardRow(_goldRow, "GetGold", "InvestigationRewardGold", reward.Gold);
  InvestigationRewardRow(_itemRow, "GetItem", "InvestigationRewardItem", reward.ItemNum);
  InvestigationRewardRow(_expRow, "GetExp", "InvestigationRewardExp", reward.Exp);
  InvestigationRewardRow(_closenessRow, "GetCloseness", "InvestigationRewardCloseness", reward.FriendlyPoint);
  return this;
}

int32_t InvestigationListScrollViewCellData::PartyFristUnitId(const InvestigationInfo& info) {
  // With repeats removed the first unit is the list's first entry.
  const auto& units = info.InvestigationingUnitIdList;
  // Zero stands for no unit, whether the list is missing or empty.
  return units && !units->empty() ? units->front() : 0;
}

// Starts a fresh countdown from the remaining seconds on each setup.
InvestigationDetailViewStateBase* InvestigationDetailViewStateProceeding::CreateView(InvestigationDetailView* owner) {
  InvestigationDetailViewStateBase::CreateView(owner);
  if (!owner) return this;
  SetImages(owner->InfoData);
  // Stopped first, so that a view without a time text has no old countdown left that could still
  // fire its end event.
  countdown_.Stop();
  if (_timeText) {
    RemainTotalSecondsUpdateTime = 0;
    countdown_.Start(owner->InfoData.CompleteRemainSeconds);
  }
  SetCharacterIcons(owner->InfoData);
  return this;
}

// Called repeatedly while the view is shown; does nothing once the countdown has stopped.
void InvestigationDetailViewStateProceeding::ViewUpdateEvent() {
  auto step = countdown_.Advance();
  if (!step) return;
  InvestigationViewSetText(_timeText, step->text);
  // The text and the remaining seconds are updated before the event, because its handler may set
  // this slot up again and must not have its values overwritten.
  RemainTotalSecondsUpdateTime = step->remain;
  if (!step->ended) return;
  InvestigationDetailView* owner = Owner();
  // Fires once per countdown, as Advance reports the end a single time.
  if (SingleUpdateEvent) SingleUpdateEvent(owner ? owner->InfoData : InvestigationInfo{}, owner);
}

InvestigationDetailViewStateBase* InvestigationDetailViewStateComplete::CreateView(InvestigationDetailView* owner) {
  InvestigationDetailViewStateBase::CreateView(owner);
  if (!owner) return this;
  SetImages(owner->InfoData);
  SetCharacterIcons(owner->InfoData);
  return this;
}

void InvestigationDetailViewStateUnlock::RemapReferences(const engine::CloneMap& map) {
  InvestigationDetailViewStateBase::RemapReferences(map);
  map.Remap(_detailText);
}

// Tells the player which rank opens the slot; it needs no pictures, countdown or icons.
InvestigationDetailViewStateBase* InvestigationDetailViewStateUnlock::CreateView(InvestigationDetailView* owner) {
  InvestigationDetailViewStateBase::CreateView(owner);
  if (owner) InvestigationViewSetText(_detailText, Localization::Format(DescriptionKey, owner->InfoData.NeedAvailablePlayerRank));
  return this;
}

// ---- the slot ----

void InvestigationDetailView::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  for (auto& v : _stateViews) map.Remap(v);
  map.Remap(current_);
}

void InvestigationDetailView::AllHideDetailView() {
  for (auto& v : _stateViews)
    if (InvestigationDetailViewStateBase* s = v.get()) s->Hide();
}

// Makes the first view of the wanted type current and leaves showing it to the caller. The data is
// stored even when no view matches; then all views stay hidden and the current one is null.
InvestigationDetailViewStateBase* InvestigationDetailView::GetShowDetailView(const InvestigationListScrollViewCellData& data) {
  AllHideDetailView();
  // Stored before any view is filled, since CreateView reads the investigation from the slot and
  // not from the cell data.
  InfoData = data.Info;
  current_ = nullptr;
  for (auto& v : _stateViews)
    if (InvestigationDetailViewStateBase* s = v.get(); s && s->GetStateType() == data.StateType) {
      current_ = s;
      break;
    }
  return current_.get();
}

int32_t InvestigationDetailView::RemainTotalSecondsUpdateTime() const {
  return current_ ? current_->RemainTotalSecondsUpdateTime : 0;
}

// With no current view the call is dropped, and neither callback runs.
void InvestigationDetailView::UpdateViewState(std::function<void()> before, std::function<void()> change,
                                              engine::MonoBehaviour* owner, bool effect) {
  if (InvestigationDetailViewStateBase* s = current_.get())
    s->UpdateViewState(std::move(before), std::move(change), owner, effect);
}

// Safe to repeat on the same slot: the views are hidden, the data replaced and the old listeners
// removed. When no view matches the type, nothing is shown or bound.
void InvestigationDetailView::SetupData(const InvestigationListScrollViewCellData& data) {
  InvestigationDetailViewStateBase* view = GetShowDetailView(data);
  if (!view) return;
  view->CreateView(this);
  view->Show();
  view->AddPositiveButtonEvent(data.PositiveEvent);
  view->AddNegativeButtonEvent(data.NegativeEvent);
  // CreateView only starts the countdown. It first advances in ViewUpdateEvent, so attaching the
  // event last loses nothing.
  view->SingleUpdateEvent = data.SingleUpdateEvent;
}

// ---- layout ----

namespace {

// Makes what the four state views share: the panel, its canvas group for the fades and the change
// effect on top.
template <class View>
View* InvestigationStateRoot(const char* name, engine::Transform* parent) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, {}, {600, 300});
  auto* v = g->AddComponent<View>();
  v->_canvasGroup = g->AddComponent<engine::CanvasGroup>();
  // The change effect over the slot, hidden until a change plays it.
  engine::GameObject* effect = PopupLayout::MakeRect("ChangeEffect", g->transform(), {}, {600, 300});
  auto* animator = effect->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(InvestigationEffectController(InvestigationDetailViewStateBase::ChangeEffectStateName,
                                                                       InvestigationDetailViewStateBase::ChangeEffectSeconds));
  effect->SetActive(false);
  v->_effectObject = effect;
  v->_effectAnimator = animator;
  // Must be the name given to the controller above. The effect coroutine waits for a state of this
  // name, and with a different one it would wait forever.
  v->_endAnimationStateName = InvestigationDetailViewStateBase::ChangeEffectStateName;
  return v;
}

// Adds the time text and stars, and on request the team's icons, to a state view. The view type
// needs the image fields, so the locked state can't use it.
template <class View>
void InvestigationImagesLayout(View* v, bool icons) {
  using namespace PopupLayout;
  engine::Transform* t = v->transform();
  v->_timeText = MakeText("TimeText", t, {200, 100}, {200, 40});
  engine::GameObject* stars = MakeRect("Stars", t, {-200, 100}, {200, 40});
  auto* starView = stars->AddComponent<RealityStarIconView>();
  starView->root = stars;
  starView->iconBase = MakeRect("Star", stars->transform(), {}, {30, 30});
  starView->iconBase->SetActive(false);
  v->_starIconView = starView;
  if (!icons) return;
  for (int i = 0; i < InvestigationConst::MaxSelectCountTeam; ++i) {
    // Icons stand 120 apart from the left: x is -180, then -60, then 60.
    engine::GameObject* g = MakeRect("Unit" + std::to_string(i + 1), t, {-180.0f + 120 * i, -40}, {100, 100});
    v->_characterIcons.push_back(g->AddComponent<CharacterIcon>());
    // Hidden until SetCharacterIcons finds a unit for this place.
    g->SetActive(false);
  }
}

}  // namespace

// Builds the complete state by itself, without a button; the slot builder adds that afterwards.
InvestigationDetailViewStateComplete* BuildInvestigationCompletePanel(engine::Transform* parent) {
  auto* complete = InvestigationStateRoot<InvestigationDetailViewStateComplete>("Complete", parent);
  InvestigationImagesLayout(complete, true);
  return complete;
}

// Makes a controller with a single state, which is both where the effect starts and where it ends.
// After a rebind, the wait for the end therefore depends on the played time alone.
std::shared_ptr<engine::AnimatorController> InvestigationEffectController(const std::string& state, float seconds) {
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayerData layer;
  engine::AnimatorStateData only;
  only.name = state;
  only.length = seconds;
  layer.states = {only};
  controller->layers = {layer};
  return controller;
}

// Builds a slot with its four state views stacked in the same place. The text parts start
// unfilled, as SetupData supplies the content.
InvestigationDetailView* BuildInvestigationDetailView(engine::Transform* parent, int32_t no) {
  using namespace PopupLayout;
  engine::GameObject* root = MakeRect("InvestigationSlot" + std::to_string(no), parent, {}, {600, 300});
  auto* detail = root->AddComponent<InvestigationDetailView>();
  engine::Transform* t = root->transform();

  auto* before = InvestigationStateRoot<InvestigationDetailViewStateBefore>("Before", t);
  InvestigationImagesLayout(before, false);
  before->_descriptionText = MakeText("DescriptionText", before->transform(), {0, 60}, {500, 40});
  const char* rowNames[] = {"GoldRow", "ItemRow", "ExpRow", "ClosenessRow"};
  // Runs parallel to the names above: entry i of both describes the same row, so they must be
  // changed together.
  engine::Ref<InvestigationDetailRewardViewRow>* rows[] = {&before->_goldRow, &before->_itemRow, &before->_expRow,
                                                           &before->_closenessRow};
  // Rows go down in steps of 30, at y 20, -10, -40 and -70.
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* g = MakeRect(rowNames[i], before->transform(), {-150, 20.0f - 30 * i}, {300, 30});
    auto* row = g->AddComponent<InvestigationDetailRewardViewRow>();
    row->_labelText = MakeText("Label", g->transform(), {-80, 0}, {140, 30});
    row->_valueText = MakeText("Value", g->transform(), {80, 0}, {140, 30});
    *rows[i] = row;
  }
  engine::GameObject* badge = MakeRect("ConditionsBadge", before->transform(), {200, 40}, {120, 40});
  auto* b = badge->AddComponent<InvestigationConditionsBadge>();
  b->_elementRoot = MakeRect("Element", badge->transform(), {-30, 0}, {40, 40});
  b->_levelRoot = MakeRect("Level", badge->transform(), {30, 0}, {60, 40});
  b->_levelText = MakeText("Text", b->_levelRoot->transform(), {}, {60, 40});
  before->_conditionsBadge = b;
  before->_positiveButton = MakeButton("PositiveButton", before->transform(), {150, -120}, {200, 60});
  // The only negative button in the slot. The other states leave theirs null, and binding an
  // action to it is then skipped.
  before->_negativeButton = MakeButton("NegativeButton", before->transform(), {-150, -120}, {200, 60});

  auto* proceeding = InvestigationStateRoot<InvestigationDetailViewStateProceeding>("Proceeding", t);
  InvestigationImagesLayout(proceeding, true);
  proceeding->_positiveButton = MakeButton("PositiveButton", proceeding->transform(), {150, -120}, {200, 60});

  auto* complete = BuildInvestigationCompletePanel(t);
  complete->_positiveButton = MakeButton("PositiveButton", complete->transform(), {150, -120}, {200, 60});

  // Has neither button, so actions given for a locked slot are bound to nothing.
  auto* lock = InvestigationStateRoot<InvestigationDetailViewStateUnlock>("Lock", t);
  lock->_detailText = MakeText("DetailText", lock->transform(), {}, {500, 60});

  detail->_stateViews = {before, proceeding, complete, lock};
  // Nothing is visible until SetupData has picked a state.
  detail->AllHideDetailView();
  return detail;
}

}  // namespace Ludra
