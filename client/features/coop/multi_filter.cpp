/*
 * Runs the co-op room filter: a popup edits a level range and two groups of toggles, and static
 * helpers test rooms against the saved result. Each view copies the saved data into its own
 * controls on Initialize and writes it back when the decision button is pressed, so edits stay in
 * the views until then. The level view keeps its two bounds a step apart and repeats a step while
 * a button is held. The toggle views share one base that keeps an "all" toggle in line with the
 * others. The template at the end builds the popup's objects and fills the references that the
 * views use.
 */
#include "client/features/coop/multi_filter.h"

#include <string>

#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/core/util/action_extensions.h"
#include "client/features/coop/multi_lobby_rooms.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {
// Returns a reference into the local save data, so an assignment through it changes the data in
// memory at once; SaveLocalData still has to be called to store it.
MultiFilterSaveData& MultiFilterSaved() { return LudraLocalSaveManager::LocalData().MultiFilterSaveData; }

void MultiFilterTapSound() {
  if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Tap);
}
}  // namespace

// ---- the utility ----

void MultiFilterUtility::OpenMultiFilterPopup(std::function<void()> onClickDecisionButton) {
  // The callback sets up the views and the decision listener before Open runs. The listener is
  // captured by value because the popup keeps it after this function has returned.
  auto* popup = LudraPopupManager::CreateOncePopup<MultiFilterPopup>(MultiFilterPopup::PrefabPath,
                                                                     [onClickDecisionButton](MultiFilterPopup* p) {
                                                                       if (!p) return;
                                                                       p->Initialize();
                                                                       p->DecisionButtonClickListener = onClickDecisionButton;
                                                                     });
  if (popup) popup->Open();
}

bool MultiFilterUtility::IsFilterActive() {
  const MultiFilterSaveData& f = MultiFilterSaved();
  // One departure from the defaults is enough to make the filter active. The two "all" flags can
  // stand for their groups because turning off a single toggle in a group also turns off its "all"
  // toggle.
  return !(f.RecommendLvMin == DefaultRecommendLvMin && f.RecommendLvMax == DefaultRecommendLvMax && f.IsAllQuestChecked &&
           f.IsDifficultyAllChecked);
}

bool MultiFilterUtility::IsRecommendLvFilter(int32_t recommendLv) {
  const MultiFilterSaveData& f = MultiFilterSaved();
  // True means the room falls outside the range. Both bounds are inclusive: with 10 to 20 saved,
  // levels 10 and 20 give false, while 9 and 21 give true.
  return recommendLv > f.RecommendLvMax || recommendLv < f.RecommendLvMin;
}

bool MultiFilterUtility::CheckMultiRoomFilter(int32_t recommendLv) {
  // While the filter is at its defaults no room is rejected, whatever its level. The toggles can
  // make the filter active, but the level range alone decides the result here.
  return IsFilterActive() && IsRecommendLvFilter(recommendLv);
}
bool MultiFilterUtility::CheckMultiRoomFilter(const MultiRoomInfoModel& model) { return CheckMultiRoomFilter(model.RecommendLv); }

void MultiFilterUtility::ResetMultiFilterSaveData() {
  MultiFilterSaved().RecommendLvMin = DefaultRecommendLvMin;
  MultiFilterSaved().RecommendLvMax = DefaultRecommendLvMax;
  LudraLocalSaveManager::SaveLocalData();
}

// ---- the level view ----

void MultiFilterRecommendLvView::RemapReferences(const engine::CloneMap& map) {
  // Points the references of a cloned view at the clone's own children instead of the objects it
  // was copied from. A reference field added to this view needs a line here too.
  map.Remap(_recommendLvMinCountText);
  map.Remap(_recommendLvMaxCountText);
  map.Remap(_recommendLvMinMinusButton);
  map.Remap(_recommendLvMinPlusButton);
  map.Remap(_recommendLvMaxMinusButton);
  map.Remap(_recommendLvMaxPlusButton);
}

void MultiFilterRecommendLvView::SetButton(const engine::Ref<LudraButton>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

void MultiFilterRecommendLvView::ShowMin() {
  if (_recommendLvMinCountText) _recommendLvMinCountText->SetText(std::to_string(_recommendLvMin));
}
void MultiFilterRecommendLvView::ShowMax() {
  if (_recommendLvMaxCountText) _recommendLvMaxCountText->SetText(std::to_string(_recommendLvMax));
}

// Loads the saved bounds, wires the four buttons and sets which of them can be pressed. It adds
// listeners on each call, so it belongs to the one-time setup of a popup.
void MultiFilterRecommendLvView::Initialize() {
  _recommendLvMin = MultiFilterSaved().RecommendLvMin;
  _recommendLvMax = MultiFilterSaved().RecommendLvMax;
  ShowMin();
  ShowMax();
  using Click = void (MultiFilterRecommendLvView::*)();
  // Tap and hold share the same step method, so a held button obeys the same bounds as a tapped
  // one. The raw pointer is taken so that the long-press listener can pass the button along.
  auto wire = [this](const engine::Ref<LudraButton>& button, Click click) {
    if (!button) return;
    LudraButton* b = button.get();
    b->AddClickListener([this, click] { (this->*click)(); });
    b->AddLongPressListener([this, b, click] { OnLongPress(b, click); });
    b->AddPushReleaseListener([this] { OnPushReleaseButton(); });
  };
  wire(_recommendLvMinMinusButton, &MultiFilterRecommendLvView::OnClickMinMinus);
  wire(_recommendLvMinPlusButton, &MultiFilterRecommendLvView::OnClickMinPlus);
  wire(_recommendLvMaxMinusButton, &MultiFilterRecommendLvView::OnClickMaxMinus);
  wire(_recommendLvMaxPlusButton, &MultiFilterRecommendLvView::OnClickMaxPlus);
  SetButton(_recommendLvMinMinusButton, !(_recommendLvMin <= MinLv));
  // The inner buttons, min plus and max minus, are off when one more step would close the gap.
  // With 10 and 20, min plus stays on, since 10 + 5 is below 20; with 15 and 20 it is off.
  SetButton(_recommendLvMinPlusButton, !(_recommendLvMin > MaxLv - 1 || _recommendLvMin + AddCount >= _recommendLvMax));
  SetButton(_recommendLvMaxMinusButton, !(_recommendLvMax < 2 || _recommendLvMax - AddCount <= _recommendLvMin));
  SetButton(_recommendLvMaxPlusButton, !(_recommendLvMax >= MaxLv));
  CheckRecommendLv();
}

// Turns the two inner buttons off once the bounds are within one step of each other. It never
// turns them on, so a step that widens the range must enable them first and call this afterwards.
void MultiFilterRecommendLvView::CheckRecommendLv() {
  if (_recommendLvMin + AddCount >= _recommendLvMax) {
    SetButton(_recommendLvMinPlusButton, false);
    SetButton(_recommendLvMaxMinusButton, false);
  }
}

void MultiFilterRecommendLvView::ReachedBound(LudraButton* button) {
  // Ends a running repeat first, since the button has just been disabled and further steps would
  // push the value past its bound.
  StopLongPress();
  if (button) button->ReturnOriginalSize(true);
  MultiFilterTapSound();
}

void MultiFilterRecommendLvView::OnClickMinMinus() {
  _recommendLvMin -= AddCount;
  // Lowering the minimum widens the range, so both inner buttons come back on before
  // CheckRecommendLv decides whether they may stay on.
  SetButton(_recommendLvMinPlusButton, true);
  SetButton(_recommendLvMaxMinusButton, true);
  CheckRecommendLv();
  // Clamps the last step: from 5 the subtraction gives 0, which becomes 1. This has to happen
  // before ShowMin, or the text would show 0.
  if (_recommendLvMin <= MinLv) {
    _recommendLvMin = MinLv;
    SetButton(_recommendLvMinMinusButton, false);
    ReachedBound(_recommendLvMinMinusButton.get());
  }
  ShowMin();
}

void MultiFilterRecommendLvView::OnClickMinPlus() {
  // 1 counts as 0, so the steps stay on multiples of 5.
  if (_recommendLvMin == MinLv) _recommendLvMin = 0;
  // From 1 the first step therefore lands on 5, not 6, and the next on 10.
  _recommendLvMin += AddCount;
  SetButton(_recommendLvMinMinusButton, true);
  CheckRecommendLv();
  // The minimum stops one step below the maximum. With a maximum of 20, going from 10 to 15 gives
  // 15 + 5 >= 20, so both inner buttons go off and a repeat ends.
  if (_recommendLvMin + AddCount >= _recommendLvMax) {
    SetButton(_recommendLvMinPlusButton, false);
    SetButton(_recommendLvMaxMinusButton, false);
    ReachedBound(_recommendLvMinPlusButton.get());
  }
  ShowMin();
}

void MultiFilterRecommendLvView::OnClickMaxMinus() {
  _recommendLvMax -= AddCount;
  SetButton(_recommendLvMaxPlusButton, true);
  CheckRecommendLv();
  // The same gap seen from the other side: with a minimum of 10, going from 20 to 15 gives 10 >=
  // 10 and stops. With a minimum of 1 the maximum can go down to 5, since 1 >= 10 - 5 is false and
  // 1 >= 5 - 5 is true.
  if (_recommendLvMin >= _recommendLvMax - AddCount) {
    SetButton(_recommendLvMinPlusButton, false);
    SetButton(_recommendLvMaxMinusButton, false);
    ReachedBound(_recommendLvMaxMinusButton.get());
  }
  ShowMax();
}

void MultiFilterRecommendLvView::OnClickMaxPlus() {
  // Mirrors the rule for the minimum: a maximum of 1 counts as 0, so the next step gives 5.
  if (_recommendLvMax == MinLv) _recommendLvMax = 0;
  _recommendLvMax += AddCount;
  SetButton(_recommendLvMaxMinusButton, true);
  SetButton(_recommendLvMinPlusButton, true);
  CheckRecommendLv();
  // Reaching or overshooting the top sets the value to exactly MaxLv, before ShowMax displays it.
  if (_recommendLvMax > MaxLv - 1) {
    _recommendLvMax = MaxLv;
    SetButton(_recommendLvMaxPlusButton, false);
    ReachedBound(_recommendLvMaxPlusButton.get());
  }
  ShowMax();
}

// Can be called with no repeat running, as happens when a plain tap reaches a bound. During a
// repeat step the running sequence must not be stopped from within itself, so a flag asks it to
// finish instead.
void MultiFilterRecommendLvView::StopLongPress() {
  if (!_longPressCoroutine) return;
  // From inside its own step the sequence ends itself when the click returns.
  if (inRepeatStep_)
    repeatStopped_ = true;
  else
    StopCoroutine(*_longPressCoroutine);
  _longPressCoroutine.reset();
}

void MultiFilterRecommendLvView::OnLongPress(LudraButton*, void (MultiFilterRecommendLvView::*click)()) {
  // A new hold replaces the old one, so two sequences never change the values side by side.
  StopLongPress();
  // The view and the step are passed as parameters because the coroutine keeps its own copies of
  // them. Captures would live in the temporary lambda, which is gone by the time the sequence
  // resumes.
  _longPressCoroutine =
      StartCoroutine([](MultiFilterRecommendLvView* view, void (MultiFilterRecommendLvView::*click)()) -> engine::Steps {
        engine::WaitForSeconds first{CountUpTime};
        co_yield first;
        while (true) {
          // Marks that the click runs inside the sequence, which is how StopLongPress picks the
          // flag over StopCoroutine. The stop flag is cleared before each step so that an earlier
          // request can't end this one.
          view->inRepeatStep_ = true;
          view->repeatStopped_ = false;
          (view->*click)();
          view->inRepeatStep_ = false;
          if (view->repeatStopped_) co_return;  // the click reached its bound
          // Cuts off sounds still playing so that quick repeats don't pile up. The step that
          // reaches a bound returns before this, as ReachedBound has already played its tap.
          if (auto* sound = LudraSoundManager::Instance()) sound->StopAllSe();
          MultiFilterTapSound();
          engine::WaitForSeconds again{CountUpTime};
          co_yield again;
        }
      }(this, click));
}

void MultiFilterRecommendLvView::SaveLocalData() {
  MultiFilterSaved().RecommendLvMin = _recommendLvMin;
  MultiFilterSaved().RecommendLvMax = _recommendLvMax;
  LudraLocalSaveManager::SaveLocalData();
}

// ---- the toggle views ----

void MultiFilterToggleView::RemapReferences(const engine::CloneMap&) {}

void MultiFilterToggleView::InitializeToggles(const std::vector<bool>& flags) {
  // Slot 0 is the "all" toggle and the rest follow the order of Others(), so the flags must be
  // passed in that same order. Missing toggles keep their slot as null, which stops later flags
  // from shifting; surplus flags or toggles are left alone.
  std::vector<LudraColorToggleButton*> toggles{AllToggle()};
  for (auto* t : Others()) toggles.push_back(t);
  for (size_t i = 0; i < toggles.size() && i < flags.size(); ++i)
    if (toggles[i]) toggles[i]->SetIsOn(flags[i], false);
  if (auto* all = AllToggle()) all->AddClickListener([this] { OnAllToggleChanged(); });
  for (auto* t : Others())
    if (t) t->AddClickListener([this, t] { OnOtherToggleChanged(t); });
}

std::vector<bool> MultiFilterToggleView::ToggleStates() const {
  // The braces make a vector holding one value, the state of the "all" toggle. A missing toggle
  // reports false but still takes its place, so callers can index the result by position.
  std::vector<bool> states{AllToggle() && AllToggle()->IsOn()};
  for (auto* t : Others()) states.push_back(t && t->IsOn());
  return states;
}

bool MultiFilterToggleView::CheckAllOtherToggleIsOn() const {
  // Missing toggles are skipped and so don't count as off; with no toggles present the answer is
  // true.
  for (auto* t : Others())
    if (t && !t->IsOn()) return false;
  return true;
}

void MultiFilterToggleView::OnAllToggleChanged() {
  LudraColorToggleButton* all = AllToggle();
  if (!all) return;
  // The listener reads IsOn() as the state after the click. Turning "all" on turns on the whole
  // group; turning it off clears the group only if it was completely on, so a partial choice is
  // kept.
  if (all->IsOn()) {
    for (auto* t : Others())
      if (t) t->SetIsOn(true, false);
  } else if (CheckAllOtherToggleIsOn()) {
    for (auto* t : Others())
      if (t) t->SetIsOn(false, false);
  }
}

void MultiFilterToggleView::OnOtherToggleChanged(LudraColorToggleButton* toggle) {
  LudraColorToggleButton* all = AllToggle();
  if (!toggle || !all) return;
  // One toggle going off is enough to clear "all", while "all" comes back only when the last
  // missing toggle goes on. With four of five on, switching on the fifth sets it.
  if (!toggle->IsOn())
    all->SetIsOn(false, false);
  else if (CheckAllOtherToggleIsOn())
    all->SetIsOn(true, false);
}

std::vector<LudraColorToggleButton*> MultiFilterQuestView::Others() const {
  // This order is a contract: it must match the flags passed in Initialize and the indices used in
  // SaveLocalData, with "all" in front as index 0.
  return {_questDailyToggle.get(), _questTimeToggle.get(), _questMarathonToggle.get(), _questGuerrillaToggle.get(),
          _questReleaseToggle.get()};
}

void MultiFilterQuestView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_questAllToggle);
  map.Remap(_questDailyToggle);
  map.Remap(_questTimeToggle);
  map.Remap(_questMarathonToggle);
  map.Remap(_questGuerrillaToggle);
  map.Remap(_questReleaseToggle);
}

void MultiFilterQuestView::Initialize() {
  const MultiFilterSaveData& f = MultiFilterSaved();
  InitializeToggles({f.IsAllQuestChecked, f.IsDailyQuestChecked, f.IsTimeQuestChecked, f.IsMarathonQuestChecked,
                     f.IsGuerrillaQuestChecked, f.IsReleaseQuestChecked});
}

void MultiFilterQuestView::SaveLocalData() {
  std::vector<bool> s = ToggleStates();
  MultiFilterSaveData& f = MultiFilterSaved();
  // Six states come back, one for "all" and five for the quest toggles, so indices 0 to 5 exist
  // even when a toggle is missing.
  f.IsAllQuestChecked = s[0];
  f.IsDailyQuestChecked = s[1];
  f.IsTimeQuestChecked = s[2];
  f.IsMarathonQuestChecked = s[3];
  f.IsGuerrillaQuestChecked = s[4];
  f.IsReleaseQuestChecked = s[5];
  LudraLocalSaveManager::SaveLocalData();
}

std::vector<LudraColorToggleButton*> MultiFilterDifficultyView::Others() const {
  // The order fixes indices 1 to 6 in Initialize and SaveLocalData. A toggle added in the middle
  // shifts the ones after it in both places.
  return {_difficultyBeginnerToggle.get(), _difficultyIntermediateToggle.get(), _difficultyAdvancedToggle.get(),
          _difficultySuperToggle.get(),    _difficultyHellToggle.get(),         _difficultyImmortalToggle.get()};
}

void MultiFilterDifficultyView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_difficultyAllToggle);
  map.Remap(_difficultyBeginnerToggle);
  map.Remap(_difficultyIntermediateToggle);
  map.Remap(_difficultyAdvancedToggle);
  map.Remap(_difficultySuperToggle);
  map.Remap(_difficultyHellToggle);
  map.Remap(_difficultyImmortalToggle);
}

void MultiFilterDifficultyView::Initialize() {
  const MultiFilterSaveData& f = MultiFilterSaved();
  InitializeToggles({f.IsDifficultyAllChecked, f.IsDifficultyBeginnerChecked, f.IsDifficultyIntermediateChecked,
                     f.IsDifficultyAdvancedChecked, f.IsDifficultySuperChecked, f.IsDifficultyHellChecked,
                     f.IsDifficultyImmortalChecked});
}

void MultiFilterDifficultyView::SaveLocalData() {
  std::vector<bool> s = ToggleStates();
  MultiFilterSaveData& f = MultiFilterSaved();
  f.IsDifficultyAllChecked = s[0];
  f.IsDifficultyBeginnerChecked = s[1];
  f.IsDifficultyIntermediateChecked = s[2];
  f.IsDifficultyAdvancedChecked = s[3];
  f.IsDifficultySuperChecked = s[4];
  f.IsDifficultyHellChecked = s[5];
  f.IsDifficultyImmortalChecked = s[6];
  LudraLocalSaveManager::SaveLocalData();
}

// ---- the popup ----

void MultiFilterPopup::RemapReferences(const engine::CloneMap& map) {
  // The base class has references of its own to remap, so its version runs along with the popup's.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_multiFilterRecommendLvView);
  map.Remap(_multiFilterQuestView);
  map.Remap(_multiFilterDifficultyView);
  map.Remap(_decisionButton);
}

void MultiFilterPopup::Initialize() {
  if (_multiFilterRecommendLvView) _multiFilterRecommendLvView->Initialize();
  if (_multiFilterQuestView) _multiFilterQuestView->Initialize();
  if (_multiFilterDifficultyView) _multiFilterDifficultyView->Initialize();
  if (_decisionButton) _decisionButton->AddClickListener([this] { OnClickDecisionButton(); });
}

void MultiFilterPopup::OnClickDecisionButton() {
  // Saving comes before the listener, so a listener that checks the filter already sees the new
  // values. The popup closes last, and closing it without this button leaves the saved data as it
  // was.
  if (_multiFilterRecommendLvView) _multiFilterRecommendLvView->SaveLocalData();
  if (_multiFilterQuestView) _multiFilterQuestView->SaveLocalData();
  if (_multiFilterDifficultyView) _multiFilterDifficultyView->SaveLocalData();
  Zel::Common::SafeCall(DecisionButtonClickListener);
  Close();
}

// ---- the template ----

namespace {
LudraColorToggleButton* MultiFilterToggle(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::GameObject* g = PopupLayout::MakeRect(name, parent, pos, {90, 50});
  g->AddComponent<engine::Image>();
  auto* toggle = g->AddComponent<LudraColorToggleButton>();
  toggle->_isScalable = true;
  return toggle;
}
}  // namespace

void RegisterMultiFilterPopupTemplate() {
  engine::Templates::Register(MultiFilterPopup::PrefabPath, [] {
    using namespace PopupLayout;
    // BuildFrame fills both pointers: the popup component and the transform that the sections
    // below are attached to.
    MultiFilterPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<MultiFilterPopup>(MultiFilterPopup::PrefabPath, 760, true, p, inner);

    engine::GameObject* level = MakeRect("RecommendLv", inner, {0, 200}, {500, 80});
    auto* lv = level->AddComponent<MultiFilterRecommendLvView>();
    lv->_recommendLvMinMinusButton = MakeButton("MinMinus", level->transform(), {-220, 0}, {50, 50});
    lv->_recommendLvMinCountText = MakeText("MinCount", level->transform(), {-160, 0}, {60, 50});
    lv->_recommendLvMinPlusButton = MakeButton("MinPlus", level->transform(), {-100, 0}, {50, 50});
    lv->_recommendLvMaxMinusButton = MakeButton("MaxMinus", level->transform(), {100, 0}, {50, 50});
    lv->_recommendLvMaxCountText = MakeText("MaxCount", level->transform(), {160, 0}, {60, 50});
    lv->_recommendLvMaxPlusButton = MakeButton("MaxPlus", level->transform(), {220, 0}, {50, 50});
    // Holding a button to repeat its step relies on long press being enabled here, as the view
    // itself only adds the listeners.
    for (LudraButton* b : {lv->_recommendLvMinMinusButton.get(), lv->_recommendLvMinPlusButton.get(),
                           lv->_recommendLvMaxMinusButton.get(), lv->_recommendLvMaxPlusButton.get()}) {
      b->isLongPressEnable = true;
      b->longPressDurationThreshold = LudraButton::LudraLongPressDurationThreshold;
    }
    p->_multiFilterRecommendLvView = lv;

    engine::GameObject* quests = MakeRect("Quest", inner, {0, 60}, {500, 120});
    auto* q = quests->AddComponent<MultiFilterQuestView>();
    // Toggles are 90 wide and placed 100 apart, leaving gaps of 10. Five fill the row from -245 to
    // 245 within the 500 wide section, so the sixth starts a second row at -30.
    q->_questAllToggle = MultiFilterToggle("All", quests->transform(), {-200, 30});
    q->_questDailyToggle = MultiFilterToggle("Daily", quests->transform(), {-100, 30});
    q->_questTimeToggle = MultiFilterToggle("Time", quests->transform(), {0, 30});
    q->_questMarathonToggle = MultiFilterToggle("Marathon", quests->transform(), {100, 30});
    q->_questGuerrillaToggle = MultiFilterToggle("Guerrilla", quests->transform(), {200, 30});
    q->_questReleaseToggle = MultiFilterToggle("Release", quests->transform(), {-200, -30});
    p->_multiFilterQuestView = q;

    engine::GameObject* ranks = MakeRect("Difficulty", inner, {0, -100}, {500, 120});
    auto* d = ranks->AddComponent<MultiFilterDifficultyView>();
    d->_difficultyAllToggle = MultiFilterToggle("All", ranks->transform(), {-200, 30});
    d->_difficultyBeginnerToggle = MultiFilterToggle("Beginner", ranks->transform(), {-100, 30});
    d->_difficultyIntermediateToggle = MultiFilterToggle("Intermediate", ranks->transform(), {0, 30});
    d->_difficultyAdvancedToggle = MultiFilterToggle("Advanced", ranks->transform(), {100, 30});
    d->_difficultySuperToggle = MultiFilterToggle("Super", ranks->transform(), {200, 30});
    d->_difficultyHellToggle = MultiFilterToggle("Hell", ranks->transform(), {-200, -30});
    d->_difficultyImmortalToggle = MultiFilterToggle("Immortal", ranks->transform(), {-100, -30});
    p->_multiFilterDifficultyView = d;

    p->_decisionButton = MakeButton("DecisionButton", inner, {0, -240}, {200, 60});
    return root;
  });
}

}  // namespace Ludra
