/*
 * Runs the story's portrait characters. The manager keeps an ordered list of slots, each pairing a
 * key with a view cloned from a template, and the view owns the loaded model through its
 * presenter. A command arrives as a data row; most go through GetCharacter, which finds the slot
 * or makes an empty one, and then on to the view and its presenter. Work that takes time comes
 * back as a sequence which the caller steps. Index, priority and scale live in the view's own
 * model and together decide the drawing order, which is worked out again whenever one of them
 * changes.
 */
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"

#include <algorithm>

#include "client/portraits/portrait_character_manager.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/script/story_script_error.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/player/story_observer.h"
#include "client/story/stage/adventure_graphic_key_utility.h"
#include "client/story/stage/stage_cells.h"
#include "client/story/stage/stage_fades.h"
#include "client/story/stage/stage_positions.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"

namespace Zel::Adventure {
namespace {
using Ludra::StoryStageChange;
using Ludra::StoryStageKind;
using P = AdventureCommandParameterParser;

void See(const std::string& key, StoryStageChange change) { Ludra::StorySee::Stage(StoryStageKind::Character, key, change); }

// Holds `after` back until `inner` has ended, so a change is reported when its fade is over and
// not when it starts.
engine::Steps Then(engine::Steps inner, std::function<void()> after) {
  LUDRA_STAGE_RUN(inner);
  if (after) after();
}

}  // namespace

// ---- view ----------------------------------------------------------------------------------------

void LudraAdventureCubismCharacterView::RemapReferences(const engine::CloneMap& map) {
  Zel_AdventureView::RemapReferences(map);
  // The copied reference would otherwise still point into the template, and the clone's model
  // would be loaded there.
  map.Remap(characterRootTransform);
}

Ludra::CharacterCubismPresenter* LudraAdventureCubismCharacterView::Presenter(const char* what) {
  if (characterCubismPresenter) return characterCubismPresenter.get();
  // One warning per view, however many commands it ignores; `what` names just the first of them.
  if (!loggedNoModel_) {
    loggedNoModel_ = true;
    engine::Debug::LogWarning("LudraAdventureCubismCharacterView: " + gameObject()->name() + " has no model (" + what +
                              " does nothing)");
  }
  return nullptr;
}

// Presenter sequences may wait on anything the engine's runner knows; they run as coroutines of
// this view, and the caller's hand-stepped sequence waits for them frame by frame.
engine::Steps LudraAdventureCubismCharacterView::RunOnView(engine::Steps steps) {
  // The caller may go on stepping this sequence after the view is destroyed. The Ref turns null
  // then, which ends the wait instead of touching a dead view.
  engine::Ref<LudraAdventureCubismCharacterView> self(this);
  engine::Coroutine running = StartCoroutine(std::move(steps));
  while (self && running.IsRunning()) co_yield engine::NextFrame{};
}

engine::Steps LudraAdventureCubismCharacterView::Load(const Zel_AdventureUniversalData& data) {
  // A slot loads its model once; a repeated load command leaves the present one alone.
  if (characterCubismPresenter) co_return;
  const int32_t characterId = P::GetCubismCharacterId(data);
  const int32_t variationId = P::GetCubismVariationId(data);
  engine::Ref<LudraAdventureCubismCharacterView> self(this);
  auto loaded = std::make_shared<bool>(false);
  // A view without a root of its own carries the model directly.
  engine::Transform* parent = characterRootTransform ? characterRootTransform.get() : transform();
  LUDRA_STAGE_RUN(RunOnView(Ludra::CubismCharacterUtility::LoadCubismCharacter(
      parent, characterId, variationId, false, [self, loaded](Ludra::CharacterCubismPresenter* presenter) {
        *loaded = true;
        if (!presenter) return;
        // A portrait whose container or model did not load stays an empty presenter; the slot
        // counts as one without a model (fades at once, nothing reported) and drops it.
        if (!presenter->View() || !presenter->View()->IsLoaded()) {
          engine::Object::Destroy(presenter->gameObject());
          return;
        }
        if (self) self->characterCubismPresenter = presenter;
      })));
  // The load may have taken many frames, so the view itself is tested before its member is read.
  if (!self || !characterCubismPresenter) co_return;
  Ludra::CharacterCubismPresenter* presenter = characterCubismPresenter.get();
  if (Ludra::CubismCharacterDisplayModel* m = presenter->Model()) {
    if (auto* story = dynamic_cast<Ludra::LudraAdventureManager*>(adventureManager_)) m->Camera = story->Camera();
    m->CharacterId = characterId;
  }
  // A character starts at the grey rate and stays there until a grey-out command changes it.
  presenter->SetGrayout(GrayoutRate);
  // The index stays the same; the call is made for the sort behind it. UpdateSortingOrder passes
  // over slots without a presenter, so this character has had no drawing order until now.
  UpdateIndex(model.Index());
  // A scale command may have come before the model: its percentage was stored then and is applied
  // here.
  SetCurrentDistanceSense();
}

// Show and Hide skip Presenter and its warning, because GetCharacter hides each new view before a
// model can be there.
void LudraAdventureCubismCharacterView::Show() {
  if (characterCubismPresenter) characterCubismPresenter->SetCharacterActive(true);
}
void LudraAdventureCubismCharacterView::Hide() {
  if (characterCubismPresenter) characterCubismPresenter->SetCharacterActive(false);
}

engine::Steps LudraAdventureCubismCharacterView::ShowEnumerator(float time) {
  auto* p = Presenter("a fade");
  // Without a model the sequence is empty, so a command waiting for the fade goes straight on.
  return p ? RunOnView(p->ShowEnumerator(time)) : engine::Steps::Empty();
}
engine::Steps LudraAdventureCubismCharacterView::HideEnumerator(float time) {
  auto* p = Presenter("a fade");
  return p ? RunOnView(p->HideEnumerator(time)) : engine::Steps::Empty();
}
engine::Steps LudraAdventureCubismCharacterView::ShowSilhouetteEnumerator(float time) {
  auto* p = Presenter("a silhouette");
  return p ? RunOnView(p->ShowSilhouetteEnumerator(time)) : engine::Steps::Empty();
}
engine::Steps LudraAdventureCubismCharacterView::HideSilhouetteEnumerator(float time) {
  auto* p = Presenter("a silhouette");
  return p ? RunOnView(p->HideSilhouetteEnumerator(time)) : engine::Steps::Empty();
}

engine::Steps LudraAdventureCubismCharacterView::SetGrayoutEnumerator(const Zel_AdventureUniversalData& data) {
  const float duration = StageCells::Seconds(data);
  // Just the exact word "on" greys the character; any other text in the cell brings back full
  // colour.
  const float target = data.Arg4() == "on" ? GrayoutRate : FullColorRate;
  engine::Ref<LudraAdventureCubismCharacterView> self(this);
  // Writes the rate to the view's model as well as to the presenter. The next grey-out starts from
  // the stored rate, so one that interrupts another goes on from the shade reached and does not
  // jump.
  auto apply = [self](float rate) {
    if (!self) return;
    self->model.SetColorRate(rate);
    if (self->characterCubismPresenter) self->characterCubismPresenter->SetGrayout(rate);
  };
  auto completed = std::make_shared<bool>(false);
  // The tween is created during the call, not on the first step, and nothing after this point
  // reads the data row.
  auto tween = engine::tween::FromTo(model.ColorRate(), target, apply, duration)
                   .SetTarget(static_cast<const engine::Object*>(this))
                   .OnComplete([completed] { *completed = true; });
  // Polls the completion flag once per step, so the sequence ends on the step after the tween's.
  return [](engine::tween::Tween tween, std::shared_ptr<bool> completed, std::function<void(float)> apply,
            float target) -> engine::Steps {
    while (!*completed && tween.IsActive()) co_yield engine::NextFrame{};
    // Sets the exact target once more at the end. A tween that was killed skips this and leaves
    // the rate where it stood.
    if (*completed) apply(target);
  }(tween, completed, apply, target);
}

engine::Steps LudraAdventureCubismCharacterView::SetScaleEnumerator(const Zel_AdventureUniversalData& data) {
  const float duration = StageCells::Seconds(data);
  const float percent = StageCells::Float(data.Arg4(), "Arg4");
  // The stored percentage takes its final value at once, so the drawing order changes before the
  // picture starts to grow or shrink. Only the displayed scale is tweened: "150" stores 150 and
  // moves the display towards 1.5.
  model.SetScalingPercent(percent);
  if (manager) manager->UpdateSortingOrder();
  Ludra::CubismCharacterDisplayModel* display = characterCubismPresenter ? characterCubismPresenter->Model() : nullptr;
  // The percentage is already stored, so Load can apply it when a model arrives.
  if (!display) return engine::Steps::Empty();
  engine::Ref<Ludra::CharacterCubismPresenter> presenter = characterCubismPresenter;
  auto tween =
      engine::tween::To([presenter] { return presenter && presenter->Model() ? presenter->Model()->_scale.Value() : 1.0f; },
                        [presenter](float s) {
                          if (presenter && presenter->Model()) presenter->Model()->SetScale(s);
                        },
                        percent / 100.0f, duration)
          .SetTarget(static_cast<const engine::Object*>(this));
  return StageFades::WaitTween(tween);
}

void LudraAdventureCubismCharacterView::SetCurrentDistanceSense() {
  // Turns the percentage into a factor, so 80 becomes 0.8, and applies it without a tween.
  if (characterCubismPresenter && characterCubismPresenter->Model())
    characterCubismPresenter->Model()->SetScale(model.ScalingPercent() / 100.0f);
}

void LudraAdventureCubismCharacterView::UpdateIndex(int32_t index) {
  model.SetIndex(index);
  if (manager) manager->UpdateSortingOrder();
}

void LudraAdventureCubismCharacterView::SetSortingOrder(int32_t order) {
  if (characterCubismPresenter) characterCubismPresenter->SetSortingOrder(order);
}

void LudraAdventureCubismCharacterView::SetSilhouetteColor(engine::Color top, engine::Color bottom) {
  if (auto* p = Presenter("a silhouette colour")) p->SetSilhouetteColor(top, bottom);
}
void LudraAdventureCubismCharacterView::SetSilhouetteColorAddMiddleRate(float upper, float lower) {
  if (auto* p = Presenter("a silhouette rate")) p->SetSilhouetteColorAddMiddleRate(upper, lower);
}
void LudraAdventureCubismCharacterView::AddEmotion(int32_t emotionId) {
  if (auto* p = Presenter("an emotion")) p->AddEmotion(emotionId, EmotionSortingOrder);
}
void LudraAdventureCubismCharacterView::RemoveEmotion() {
  if (auto* p = Presenter("an emotion")) p->RemoveEmotion();
}
// Silent without a model, since the manager calls this on all slots, loaded or not.
void LudraAdventureCubismCharacterView::StopLipSynching() {
  if (characterCubismPresenter) characterCubismPresenter->StopLipSynching();
}
// `ended` is called even when there is no model. The manager's load sequence waits for that call
// without a time limit and would never finish otherwise. The eye and mouth versions keep the same
// rule.
void LudraAdventureCubismCharacterView::LoadBodyAnimation(int32_t id, std::function<void()> ended) {
  if (auto* p = Presenter("an animation"))
    p->LoadBodyAnimation(id, std::move(ended));
  else if (ended)
    ended();
}
void LudraAdventureCubismCharacterView::LoadEyeAnimation(int32_t id, std::function<void()> ended) {
  if (auto* p = Presenter("an animation"))
    p->LoadEyeAnimation(id, std::move(ended));
  else if (ended)
    ended();
}
void LudraAdventureCubismCharacterView::LoadMouthAnimation(int32_t id, std::function<void()> ended) {
  if (auto* p = Presenter("an animation"))
    p->LoadMouthAnimation(id, std::move(ended));
  else if (ended)
    ended();
}
void LudraAdventureCubismCharacterView::PlayBodyAnimation(int32_t id, bool isPause) {
  if (auto* p = Presenter("an animation")) p->PlayBodyAnimation(id, isPause);
}
void LudraAdventureCubismCharacterView::PlayEyeAnimation(int32_t id) {
  if (auto* p = Presenter("an animation")) p->PlayEyeAnimation(id);
}
void LudraAdventureCubismCharacterView::PlayMouthAnimation(int32_t id) {
  if (auto* p = Presenter("an animation")) p->PlayMouthAnimation(id);
}
void LudraAdventureCubismCharacterView::PauseBodyAnimation(bool pause) {
  if (auto* p = Presenter("an animation")) p->PauseBodyAnimation(pause);
}

// ---- manager -------------------------------------------------------------------------------------

void LudraAdventureCubismCharacterManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(originalView);
  map.Remap(areaRectTransform);
}

// The story manager is stored first because each view made by GetCharacter is handed it. The
// listener has to run before Initialize, which destroys the views it may still want to read.
void LudraAdventureCubismCharacterManager::SetUp(Zel_IAdventureManager* manager) {
  adventureManager_ = manager;
  // The previous scene's characters still stand here: the home screen's talk reads its own now.
  if (OnInitializeActionListener) OnInitializeActionListener();
  Initialize();
}

void LudraAdventureCubismCharacterManager::Initialize() {
  // The list is emptied before any view is destroyed, so a lookup made during the destruction
  // finds no slot.
  auto slots = std::move(viewDataList);
  viewDataList.clear();
  for (auto& slot : slots)
    if (slot.View) engine::Object::DestroyImmediate(slot.View->gameObject());
  // The template itself must not appear on stage; GetCharacter switches its clones on one by one.
  if (originalView) originalView->gameObject()->SetActive(false);
}

Zel_AdventureView* LudraAdventureCubismCharacterManager::GetObjectByName(const std::string& name) { return GetView(name); }

// Gives null both for an unknown key and for a slot whose view has been destroyed.
LudraAdventureCubismCharacterView* LudraAdventureCubismCharacterManager::GetView(const std::string& key) const {
  for (const auto& slot : viewDataList)
    if (slot.Key == key) return slot.View.get();
  return nullptr;
}

std::string LudraAdventureCubismCharacterManager::GetCharacterKeyFromUniversalData(const Zel_AdventureUniversalData& data) {
  // The character index is part of the key, so the same character and variation can stand on stage
  // more than once.
  return AdventureGraphicKeyUtility::GetCharacterKey(P::GetCubismCharacterId(data), P::GetCubismVariationId(data),
                                                     P::GetCubismCharacterIndex(data));
}

LudraAdventureCubismCharacterView* LudraAdventureCubismCharacterManager::GetCharacter(const Zel_AdventureUniversalData& data) {
  return GetCharacter(P::GetCubismCharacterId(data), P::GetCubismVariationId(data), P::GetCubismCharacterIndex(data));
}

// Creates the slot when the key is new, so a command for a character that was never loaded leaves
// an empty view behind instead of failing. Callers that must not create one look the key up
// themselves.
LudraAdventureCubismCharacterView* LudraAdventureCubismCharacterManager::GetCharacter(int32_t characterId, int32_t variationId,
                                                                                      int32_t characterIndex) {
  const std::string key = AdventureGraphicKeyUtility::GetCharacterKey(characterId, variationId, characterIndex);
  if (auto* view = GetView(key)) return view;
  if (!originalView) throw StoryScriptError("", "the character manager has no template view");
  engine::Transform* area = areaRectTransform ? static_cast<engine::Transform*>(areaRectTransform.get()) : transform();
  engine::GameObject* clone = engine::Instantiate(originalView->gameObject(), area);
  auto* view = clone->GetComponent<LudraAdventureCubismCharacterView>();
  // The clone is copied from a template that Initialize switched off, so it has to be switched on.
  clone->SetActive(true);
  view->manager = this;
  view->SetUp(adventureManager_, key, areaRectTransform.get());
  view->Hide();
  viewDataList.push_back({key, engine::Ref<LudraAdventureCubismCharacterView>(view)});
  // Gives the new view its list position as index; with three slots present it gets 3.
  UpdateViewDataList();
  return view;
}

// Matches the character id alone: with several variations or copies on stage, the first in list
// order wins. Slots still loading are passed over, since the id is set once the model is there.
LudraAdventureCubismCharacterView* LudraAdventureCubismCharacterManager::GetCharacterCubismView(int32_t characterId) const {
  for (const auto& slot : viewDataList) {
    Ludra::CharacterCubismPresenter* p = slot.View ? slot.View->CharacterCubismPresenter() : nullptr;
    if (p && p->Model() && p->Model()->CharacterId == characterId) return slot.View.get();
  }
  return nullptr;
}

// The row is held by reference and read again after the load, so the caller has to keep it alive
// until the sequence ends.
engine::Steps LudraAdventureCubismCharacterManager::Load(const Zel_AdventureUniversalData& data) {
  engine::Ref<LudraAdventureCubismCharacterView> view(GetCharacter(data));
  engine::Ref<LudraAdventureCubismCharacterManager> self(this);
  LUDRA_STAGE_RUN(view->Load(data));
  // SetPosition goes through GetCharacter, which would create the slot anew. Testing the view
  // first keeps a character removed during the load from coming back as an empty one.
  if (self && view) self->SetPosition(data, data.Position());
}

void LudraAdventureCubismCharacterManager::SetPosition(const Zel_AdventureUniversalData& data, const std::string& position) {
  LudraAdventureCubismCharacterView* view = GetCharacter(data);
  // The position text is resolved against the view's area, and the slot is moved rather than the
  // model, so this also works before a model is loaded.
  engine::Vector3 p = StagePosition(adventureManager_, view->AreaRectTransform(), position);
  view->CachedRectTransform()->SetLocalPosition(p);
}

// Takes effect at once and reports nothing to the story observer, unlike the fading version below.
void LudraAdventureCubismCharacterManager::SetVisible(const Zel_AdventureUniversalData& data, bool isShow) {
  LudraAdventureCubismCharacterView* view = GetCharacter(data);
  if (isShow)
    view->Show();
  else
    view->Hide();
}

engine::Steps LudraAdventureCubismCharacterManager::SetVisibleAsyncEnumerator(const Zel_AdventureUniversalData& data,
                                                                              bool isShow) {
  const float time = StageCells::Seconds(data);
  LudraAdventureCubismCharacterView* view = GetCharacter(data);
  // Built now, because the report is made after the fade, when the row need not exist any more.
  const std::string key = GetCharacterKeyFromUniversalData(data);
  const bool hasModel = view->CharacterCubismPresenter() != nullptr;
  engine::Steps fade = isShow ? view->ShowEnumerator(time) : view->HideEnumerator(time);
  // A slot without a model has shown nothing, so no change is reported for it.
  if (!hasModel) return fade;
  engine::Ref<LudraAdventureCubismCharacterView> ref(view);
  // A slot removed meanwhile has already been reported gone.
  return Then(std::move(fade), [ref, key, isShow] {
    if (ref) See(key, isShow ? StoryStageChange::In : StoryStageChange::Out);
  });
}

engine::Steps LudraAdventureCubismCharacterManager::SetSilhouetteVisibleAsyncEnumerator(const Zel_AdventureUniversalData& data,
                                                                                        bool isShow) {
  const float time = StageCells::Seconds(data);
  LudraAdventureCubismCharacterView* view = GetCharacter(data);
  // The silhouette has no report of its own; just the character's fade sends one.
  return isShow ? view->ShowSilhouetteEnumerator(time) : view->HideSilhouetteEnumerator(time);
}

void LudraAdventureCubismCharacterManager::SetSilhouetteColor(const Zel_AdventureUniversalData& data) {
  engine::Color top, bottom;
  P::ParseColor(data.Arg4(), top);
  P::ParseColor(data.Arg5(), bottom);
  GetCharacter(data)->SetSilhouetteColor(top, bottom);
}

void LudraAdventureCubismCharacterManager::SetSilhouetteColorAddMiddleRate(const Zel_AdventureUniversalData& data) {
  const float upper = StageCells::Float(data.Arg4(), "Arg4");
  const float lower = StageCells::Float(data.Arg5(), "Arg5");
  GetCharacter(data)->SetSilhouetteColorAddMiddleRate(upper, lower);
}

engine::Steps LudraAdventureCubismCharacterManager::SetScaleEnumerator(const Zel_AdventureUniversalData& data) {
  return GetCharacter(data)->SetScaleEnumerator(data);
}

namespace {
// Every step advances every unfinished grey-out; done when none advanced.
engine::Steps PortraitGrayoutAll(Zel::Common::TaskList running) {
  while (running.StartProcess()) co_yield engine::NextFrame{};
}
}  // namespace

engine::Steps LudraAdventureCubismCharacterManager::SetGrayoutEnumerator(const Zel_AdventureUniversalData& data) {
  // One character runs its own sequence; "all" runs every slot's side by side.
  if (data.Arg1() != AllKeyword) return GetCharacter(data)->SetGrayoutEnumerator(data);
  // Takes the slots present at this moment; a character added while the grey-out runs is not
  // included. Empty slots take part too and store the rate in their model.
  Zel::Common::TaskList running(true);
  for (const auto& slot : viewDataList)
    if (slot.View) running.Add(slot.View->SetGrayoutEnumerator(data));
  return PortraitGrayoutAll(std::move(running));
}

void LudraAdventureCubismCharacterManager::SetPriority(const Zel_AdventureUniversalData& data) {
  LudraAdventureCubismCharacterView* view = GetCharacter(data);
  // Any other word changes no priority and merely sorts again.
  if (data.Arg4() == FrontKeyword) {
    int32_t highest = view->Model().ShowPriority();
    for (const auto& slot : viewDataList)
      if (slot.View) highest = std::max(highest, slot.View->Model().ShowPriority());
    // One above the highest, the character's own included: with priorities 0, 2 and 1, bringing
    // the last to the front gives it 3. Doing it again gives 4, so the latest one brought forward
    // is on top.
    view->Model().SetShowPriority(highest + 1);
    See(GetCharacterKeyFromUniversalData(data), StoryStageChange::Front);
  }
  UpdateSortingOrder();
}

// Sorts by priority, then by scale, then by index, so among equal priorities the larger character
// gets the higher order and among equal sizes the later slot does.
void LudraAdventureCubismCharacterManager::UpdateSortingOrder() {
  std::vector<LudraAdventureCubismCharacterView*> order;
  for (const auto& slot : viewDataList)
    if (slot.View) order.push_back(slot.View.get());
  std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
    const auto &ma = a->Model(), &mb = b->Model();
    if (ma.ShowPriority() != mb.ShowPriority()) return ma.ShowPriority() < mb.ShowPriority();
    if (ma.ScalingPercent() != mb.ScalingPercent()) return ma.ScalingPercent() < mb.ScalingPercent();
    return ma.Index() < mb.Index();
  });
  // Orders start at 10. A slot without a model uses up its number without being given it: three
  // sorted slots with an empty one in the middle get 10 and 12. Load sorts again once that model
  // is there.
  for (size_t p = 0; p < order.size(); ++p)
    if (order[p]->CharacterCubismPresenter()) order[p]->SetSortingOrder(static_cast<int32_t>(p) + 10);
}

// Makes each index equal to the list position. Every UpdateIndex also sorts, at first with old and
// new indices mixed; the sort after the last one sees them all in place and gives the valid order.
void LudraAdventureCubismCharacterManager::UpdateViewDataList() {
  for (size_t i = 0; i < viewDataList.size(); ++i)
    if (viewDataList[i].View) viewDataList[i].View->UpdateIndex(static_cast<int32_t>(i));
}

void LudraAdventureCubismCharacterManager::RemoveCharacter(const Zel_AdventureUniversalData& data) {
  const std::string key = GetCharacterKeyFromUniversalData(data);
  auto it = std::find_if(viewDataList.begin(), viewDataList.end(), [&key](const auto& slot) { return slot.Key == key; });
  // An unknown key ends here without a report, and without GetCharacter creating the slot just to
  // remove it.
  if (it == viewDataList.end()) return;
  // Copied out because erase invalidates the iterator. The slot leaves the list before its view is
  // destroyed, so the list does not offer a view that is being torn down.
  engine::Ref<LudraAdventureCubismCharacterView> view = it->View;
  viewDataList.erase(it);
  if (view) engine::Object::DestroyImmediate(view->gameObject());
  // Closes the gap: after slot 1 of 0, 1 and 2 is removed, the old 2 becomes 1.
  UpdateViewDataList();
  See(key, StoryStageChange::Gone);
}

void LudraAdventureCubismCharacterManager::AddEmotion(const Zel_AdventureUniversalData& data) {
  const std::string key = GetCharacterKeyFromUniversalData(data);
  // Goes by the key instead of GetCharacter, which would clone an empty view just to hold an
  // emotion. RemoveEmotion does the same.
  if (!IsView(key)) return;
  GetView(key)->AddEmotion(P::GetCubismEmotionId(data));
}

void LudraAdventureCubismCharacterManager::RemoveEmotion(const Zel_AdventureUniversalData& data) {
  const std::string key = GetCharacterKeyFromUniversalData(data);
  if (!IsView(key)) return;
  GetView(key)->RemoveEmotion();
}

engine::Steps LudraAdventureCubismCharacterManager::PlayBodyAnimationEnumerator(const Zel_AdventureUniversalData& data,
                                                                                bool isPause) {
  const int32_t id = StageCells::Int(data.Arg4(), "Arg4");
  GetCharacter(data)->PlayBodyAnimation(id, isPause);
  // The animation was started by the call itself; the empty sequence means the command does not
  // wait for it to play out.
  return engine::Steps::Empty();
}

engine::Steps LudraAdventureCubismCharacterManager::PlayBodyPauseAnimationEnumerator(const Zel_AdventureUniversalData& data) {
  return PlayBodyAnimationEnumerator(data, true);
}

void LudraAdventureCubismCharacterManager::PauseBodyAnimation(const Zel_AdventureUniversalData& data) {
  const int32_t flag = StageCells::Int(data.Arg4(), "Arg4");
  // Only 1 asks for a pause; any other number passes false.
  GetCharacter(data)->PauseBodyAnimation(flag == 1);
}

engine::Steps LudraAdventureCubismCharacterManager::PlayEyeAnimationEnumerator(const Zel_AdventureUniversalData& data) {
  const int32_t id = StageCells::Int(data.Arg4(), "Arg4");
  GetCharacter(data)->PlayEyeAnimation(id);
  return engine::Steps::Empty();
}

engine::Steps LudraAdventureCubismCharacterManager::PlayMouthAnimationEnumerator(const Zel_AdventureUniversalData& data) {
  const int32_t id = StageCells::Int(data.Arg4(), "Arg4");
  GetCharacter(data)->PlayMouthAnimation(id);
  return engine::Steps::Empty();
}

namespace {
// Has no time limit, so whoever holds the flag must set it in the end, on failure as well.
engine::Steps WaitLoaded(std::shared_ptr<bool> loaded) {
  while (!*loaded) co_yield engine::NextFrame{};
}
}  // namespace

engine::Steps LudraAdventureCubismCharacterManager::LoadBodyAnimationEnumerator(const Zel_AdventureUniversalData& data) {
  // Owned by both the callback and the waiting sequence, so either may go first. A view without a
  // model sets it during the call, and the wait then ends on its first step.
  auto loaded = std::make_shared<bool>(false);
  GetCharacter(data)->LoadBodyAnimation(StageCells::Int(data.Arg4(), "Arg4"), [loaded] { *loaded = true; });
  return WaitLoaded(loaded);
}
engine::Steps LudraAdventureCubismCharacterManager::LoadEyeAnimationEnumerator(const Zel_AdventureUniversalData& data) {
  auto loaded = std::make_shared<bool>(false);
  GetCharacter(data)->LoadEyeAnimation(StageCells::Int(data.Arg4(), "Arg4"), [loaded] { *loaded = true; });
  return WaitLoaded(loaded);
}
engine::Steps LudraAdventureCubismCharacterManager::LoadMouthAnimationEnumerator(const Zel_AdventureUniversalData& data) {
  auto loaded = std::make_shared<bool>(false);
  GetCharacter(data)->LoadMouthAnimation(StageCells::Int(data.Arg4(), "Arg4"), [loaded] { *loaded = true; });
  return WaitLoaded(loaded);
}

void LudraAdventureCubismCharacterManager::CachingMouthData(const Zel_AdventureUniversalData& data) {
  // Keeps a copy, as the replay comes later than the command that owns the row. A newer row
  // replaces the older one.
  cacheMouthData = std::make_shared<Zel_AdventureUniversalData>(data);
}

void LudraAdventureCubismCharacterManager::PlayMouthAnimationByCacheData() {
  if (!cacheMouthData) return;
  // A second owner keeps the row alive for the whole replay, even if the cached one is replaced
  // meanwhile.
  std::shared_ptr<Zel_AdventureUniversalData> row = cacheMouthData;
  try {
    // One step: played at once, on the manager rather than in a command block.
    engine::Steps play = PlayMouthAnimationEnumerator(*row);
    while (play.MoveNext()) {}
  } catch (const std::exception& e) {
    // No command block stands around this call to take a script error, so an exception caught here
    // is logged and the caller goes on.
    engine::Debug::LogError(std::string("LudraAdventureCubismCharacterManager: mouth replay: ") + e.what());
  }
}

void LudraAdventureCubismCharacterManager::StopLipSynching() {
  for (const auto& slot : viewDataList)
    if (slot.View) slot.View->StopLipSynching();
}

}  // namespace Zel::Adventure
