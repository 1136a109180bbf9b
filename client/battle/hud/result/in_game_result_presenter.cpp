/*
 * Runs the battle's result screens as nested coroutines and builds the templates they are made
 * from. The root's routine shows the clear title, picks a template for each page by path, hands
 * the page the result model and waits for its protocol to finish before it destroys it. Skip
 * presses and the back key reach the current page through `performanceBase`, which is null between
 * pages. Each page runs its show routine as a separate coroutine, so a skip can stop it while the
 * protocol carries on. The gauge code builds tweens that pages append to their own sequences. A
 * small handle at the end lets the battle keep using the root after its object is gone.
 */
#include "client/battle/hud/result/in_game_result_presenter.h"

#include <optional>

#include "client/battle/input/in_game_mode.h"
#include "client/battle/hud/result/in_game_friend_result.h"
#include "client/battle/hud/result/in_game_player_result.h"
#include "client/battle/hud/result/in_game_reward_result.h"
#include "client/battle/presentation/directions/in_game_quest_clear_title.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/core/app/device_managers.h"
#include "client/data/master/tables/story_master.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Ludra {

// ---- the result gauge ----

void InGameResultGaugeView::SetDefalutGaugeValue(float v) {
  // Puts both sliders at the same value, so no gain is visible yet, and without sound, since this
  // is the state before a fill and not a fill itself.
  SetCurrentGaugeSliderValue(v);
  SetUpGaugeSliderValue(v, false, false);
}

void InGameResultGaugeView::SetCurrentGaugeSliderValue(float v) {
  if (gaugeView) gaugeView->SetCurrentGaugeSliderValue(v, false);
}

void InGameResultGaugeView::SetUpGaugeSliderValue(float v, bool isPlaySe, bool isMaxInit) {
  if (gaugeView) gaugeView->SetUpGaugeGaugeSliderValue(v, isPlaySe, isMaxInit);
}

// `set` is the one path that moves the slider, used both by the running tween and by its
// completion. The tween is stored in `sliderTweener` and also returned so a caller can append it.
// Each call replaces the stored one, so after a fill over several levels it holds the segment of
// the last level built here.
engine::tween::Tween InGameResultGaugeView::StartSliderValueUpSequence(float updateValue, float endValue,
                                                                       std::function<void(float)> updated,
                                                                       std::function<void()> ended, bool isMaxInit) {
  engine::Ref<InGameResultGaugeView> self(this);
  // The last frame and the completion both report the end value; it is set (and its sound
  // played: one level-up cue per full gauge) once.
  auto last = std::make_shared<std::optional<float>>();
  // `last` is shared because this lambda is copied into both the update and the completion
  // callback, and both copies must see the same last value. It starts empty, which equals no
  // float, so the first value always passes. Filling 0 to 1: the last frame sets 1, then the
  // completion calls `set(1)` and returns at the comparison.
  auto set = [self, updated, isMaxInit, last](float v) {
    if (*last == v) return;
    *last = v;
    // The view may be destroyed while the tween still runs. The slider is then left alone, but
    // `updated` is still called, so a caller's callback must guard its own objects.
    if (self) self->SetUpGaugeSliderValue(v, true, isMaxInit);
    if (updated) updated(v);
  };
  sliderTweener = engine::tween::FromTo(updateValue, endValue, set, FillSeconds)
                      .SetEase(engine::tween::Ease::Linear)
                      .OnComplete([set, ended, endValue] {
                        set(endValue);
                        // Called after the end value is set, so `ended` finds the gauge already at
                        // its final position.
                        if (ended) ended();
                      });
  return sliderTweener;
}

engine::Steps InGameResultGaugeView::StartSliderValueUpEnumerator(float updateValue, float endValue,
                                                                  std::function<void(float)> updated, std::function<void()> ended,
                                                                  bool isMaxInit) {
  auto tween = StartSliderValueUpSequence(updateValue, endValue, std::move(updated), std::move(ended), isMaxInit);
  // Kept in a local so that the wait object lives in the coroutine frame until the tween is done.
  std::shared_ptr<engine::CustomYieldInstruction> done = tween.WaitForCompletion();
  co_yield done;
}

// Short form for callers that only care about level-ups. From level 3 to level 5 the segments of 3
// and 4 end full and report 4 and 5; the segment of 5 is the last one and reports nothing.
engine::tween::Sequence InGameResultLevelCrossingFill(InGameResultGaugeView& gauge, int32_t startLevel, float startFraction,
                                                      int32_t endLevel, float endFraction,
                                                      std::function<void(int32_t level)> levelUp) {
  InGameResultFillHooks hooks;
  if (levelUp)
    hooks.ended = [levelUp](int32_t level, bool last) {
      if (!last) levelUp(level + 1);
    };
  return InGameResultLevelCrossingFill(gauge, startLevel, startFraction, endLevel, endFraction, std::move(hooks));
}

engine::tween::Sequence InGameResultLevelCrossingFill(InGameResultGaugeView& gauge, int32_t startLevel, float startFraction,
                                                      int32_t endLevel, float endFraction, InGameResultFillHooks hooks) {
  auto sequence = engine::tween::Tweens::NewSequence();
  // An end level below the start is treated as the start level, so the loop always runs at least
  // once: start 5 and end 3 give a single segment at level 5 from `startFraction` to
  // `endFraction`.
  if (endLevel < startLevel) endLevel = startLevel;
  // Level 3 at 0.4 to level 5 at 0.2 gives three segments: 0.4 to 1, 0 to 1, and 0 to 0.2. With
  // the gauge's own fill each takes `FillSeconds`, so this lasts 1.5 s however short a single
  // segment is.
  for (int32_t level = startLevel; level <= endLevel; ++level) {
    const bool last = level == endLevel;
    const float from = level == startLevel ? startFraction : 0.0f;
    // A caller that builds its own segments replaces the gauge's fill completely: `started`,
    // `updated` and `ended` are not used on this branch. An empty result adds nothing to the
    // sequence, so that level takes no time either.
    if (hooks.segment) {
      if (auto segment = hooks.segment(level, from, last ? endFraction : 1.0f, !last)) sequence.Append(*segment);
      continue;
    }
    std::function<void(float)> updated;
    // The hooks are copied into each callback because `hooks` is local to this call, while the
    // tweens run long after it returns.
    if (hooks.updated) updated = [h = hooks.updated, level](float v) { h(level, v); };
    std::function<void()> ended;
    if (hooks.ended) ended = [h = hooks.ended, level, last] { h(level, last); };
    auto segment = gauge.StartSliderValueUpSequence(from, last ? endFraction : 1.0f, updated, ended, true);
    if (hooks.started) segment.OnStart([h = hooks.started, level, last] { h(level, last); });
    sequence.Append(segment);
  }
  return sequence;
}

engine::Steps InGameResultWaitFor(engine::tween::Sequence sequence) {
  if (!sequence) co_return;
  // Waits on the sequence itself and not on a fixed time, so completing it early from a skip also
  // ends this wait.
  std::shared_ptr<engine::CustomYieldInstruction> done = engine::tween::Tween(sequence).WaitForCompletion();
  co_yield done;
}

// ---- views ----

void InGameResultView::Initialize() {
  engine::Ref<InGameResultView> self(this);
  if (skipButton)
    skipButton->AddClickListener([self] {
      // The listener is looked up on each press, so it can be set or replaced after the click
      // handler has been attached.
      if (self) self->OnSkipButtonClicked();
    });
  // Hidden until the root's routine starts. From then on each page turns it on for its show and
  // off again afterwards.
  SetSkipButtonActive(false);
}

void InGameResultView::SetSkipButtonActive(bool active) {
  if (skipButton) skipButton->gameObject()->SetActive(active);
}

bool InGameResultView::IsSkipButtonActive() const { return skipButton && skipButton->gameObject()->activeSelf(); }

void InGameResultView::OnSkipButtonClicked() {
  if (OnSkipButtonClickedListener) OnSkipButtonClickedListener();
}

void InGameResultBaseView::Initilize() {
  engine::Ref<InGameResultBaseView> self(this);
  if (NextButton)
    NextButton->AddClickListener([self] {
      if (self) self->OnNextButtonClicked();
    });
  // The page protocol shows this button only once the show and the popups are over, so it must
  // start hidden.
  if (NextButton) NextButton->gameObject()->SetActive(false);
}

void InGameResultBaseView::SetNextButtonActive(bool active) {
  if (NextButton && NextButton->gameObject()->activeSelf() != active) NextButton->gameObject()->SetActive(active);
}

bool InGameResultBaseView::IsNextButtonActive() const { return NextButton && NextButton->gameObject()->activeSelf(); }

// Also called directly for the back key, so a tap and a back press take the same path into the
// page protocol.
void InGameResultBaseView::OnNextButtonClicked() {
  if (OnNextButtonClickedListener) OnNextButtonClickedListener();
}

// ---- the page protocol ----

void InGameResultPerformanceBase::Initialize(std::shared_ptr<QuestEndResultModel> result, int64_t playerSideTotalDamage) {
  // Pages that override this call it first: the popups are later built from `result_`, which may
  // be null, so they check it before use.
  result_ = std::move(result);
  playerSideTotalDamage_ = playerSideTotalDamage;
  if (View) View->Initilize();
}

// The skip button belongs to the root's view and is shared by the pages, so this does nothing
// until `Root` has been set.
void InGameResultPerformanceBase::SetSkipButtonActive(bool active) {
  if (Root && Root->View()) Root->View()->SetSkipButtonActive(active);
}

namespace {

// Reports the natural end of a show routine. When the coroutine is stopped from outside, `ended`
// is never reached, which is why `SkipPerformance` clears `showing_` itself.
engine::Steps ResultShowThen(engine::Steps show, std::function<void()> ended) {
  co_yield show;
  ended();
}

}  // namespace

engine::Steps InGameResultPerformanceBase::BehaviourEnunerator() {
  SetSkipButtonActive(true);
  // Set before the coroutine starts. If it were set afterwards, a show routine that ends at once
  // would have its `false` overwritten and the loop below would wait for ever.
  showing_ = true;
  engine::Ref<InGameResultPerformanceBase> self(this);
  showHandle_ = StartCoroutine(ResultShowThen(ShowEnumerator(), [self] {
    if (self) self->showing_ = false;
  }));
  while (showing_) co_yield engine::NextFrame{};
  SetSkipButtonActive(false);
  // A skipped show gets this pause too, since a skip only ends the loop above.
  co_yield engine::WaitForSeconds{AfterShowSeconds};
  // The popups are asked for only now, after the show, and run strictly in order: the next one
  // starts when the previous one has finished.
  for (engine::Steps& popup : PopupEnumerators()) co_yield popup;
  if (View) {
    // Cleared before the button appears, so that only a press made from now on can end the wait. A
    // page without a view has no button to wait for and goes straight on to hiding.
    nextPushed_ = false;
    View->OnNextButtonClickedListener = [self] {
      if (self) self->nextPushed_ = true;
    };
    View->SetNextButtonActive(true);
    while (!nextPushed_) co_yield engine::NextFrame{};
    View->SetNextButtonActive(false);
  }
  auto hides = std::make_shared<Zel::Common::CoroutineSequence>(this);
  // Each hide routine is inserted at 0 instead of after the one before it, so the groups leave
  // together. The protocol ends when the whole sequence has run, and the root then destroys the
  // page.
  for (engine::Steps& hide : HideEnumerators()) hides->Insert(0, std::move(hide));
  engine::Steps hidden = hides->Run();
  co_yield hidden;
}

// The show coroutine is stopped before the groups are completed; otherwise it could resume and
// start another step on groups already at their end state. `SkipGroups` runs even when the show is
// over, so a page's groups must accept being completed more than once.
void InGameResultPerformanceBase::SkipPerformance() {
  if (showing_) {
    if (showHandle_.IsRunning()) StopCoroutine(showHandle_);
    showing_ = false;
  }
  SkipGroups();
}

// ---- the root ----

void InGameResultPresenter::Initialize(int32_t episodeId, int64_t playerSideTotalDamage) {
  episodeId_ = episodeId;
  playerSideTotalDamage_ = playerSideTotalDamage;
  // Clears whatever model was there, so the model has to be filled through `Model()` after this
  // call and before `BehaviourEnumerator` runs. Anything put in earlier is lost.
  model_ = InGameResultModel{};
  if (view) {
    engine::Ref<InGameResultPresenter> self(this);
    view->OnSkipButtonClickedListener = [self] {
      if (self) self->OnSkipButtonClicked();
    };
    view->Initialize();
  }
}

namespace {

// Tells whether there is still an image worth waiting for: one with an asset key, or one that is
// loading. A title whose view or image can't be found also counts as true, so the caller does not
// give up on it for this reason.
bool ResultClearTitleNamesImage(InGameQuestClearTitlePresenter& title) {
  const auto* view = title._view.get();
  const auto* image = view ? view->_questClearImage.get() : nullptr;
  return !image || (image->SpriteCustom() && !image->SpriteCustom()->AssetKey().empty()) || image->IsImageLoading();
}

}  // namespace

// The whole order of the results. Each step is held in a local `Steps` and yielded, so the next
// one starts only when it has finished. A missing title, voice or page drops just that step.
engine::Steps InGameResultPresenter::BehaviourEnumerator(bool playSe) {
  // Until the first page exists a press finds `performanceBase` null and does nothing, so the
  // title and the win voice can't be skipped.
  if (view) view->SetSkipButtonActive(true);
  if (!questClearTitlePrefab.empty() && view && view->ClearTitleRoot) {
    if (auto* go = engine::InstantiateTemplate(questClearTitlePrefab, view->ClearTitleRoot.get()))
      questClearTitlePresenter = go->GetComponent<InGameQuestClearTitlePresenter>();
    if (auto* title = questClearTitlePresenter.get()) title->Initialize();
  }
  // The title's image is waited for; one that cannot load lets the results go on without it
  // (waiting for it would hold the results for ever), and a title that names no image has nothing
  // to wait for (its image starts loading on its first frame, when it names one).
  for (bool firstFrame = true; questClearTitlePresenter && !questClearTitlePresenter->IsReadyShowClearTitle();
       firstFrame = false) {
    if (!firstFrame && !ResultClearTitleNamesImage(*questClearTitlePresenter)) break;
    if (questClearTitlePresenter->IsClearTitleLoadFailed()) {
      engine::Debug::LogError(kClearTitleFailed, this);
      break;
    }
    co_yield engine::NextFrame{};
  }
  // The hold that keeps the screen awake during play ends here, so the result screens, which may
  // wait for a tap for a long time, no longer keep it on under this reason.
  if (auto* sleep = LudraSleepManager::Instance()) sleep->SetNeverSleepActive(LudraSleepManager::SleepType::InGamePlaying, false);
  // The title is shown even when its image failed to load; the failure only ends the wait above.
  // The reference is read again because the object may have gone during that wait.
  if (auto* title = questClearTitlePresenter.get()) {
    engine::Steps show = title->ShowEnumerator(playSe);
    co_yield show;
  }
  if (const auto& unit = model_.WinVoiceUnit()) {
    if (auto* sound = LudraSoundManager::Instance())
      sound->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Win, unit->character_id, unit->voice_type);
    // The pause belongs to having a voice unit, not to the sound being played, so the timing is
    // the same without a sound manager.
    co_yield engine::WaitForSeconds{WinVoiceSeconds};
  }
  const auto& result = model_.RequestQuestEndModel();
  // A world raid shows only the reward page. Without a result the player and friend pages are left
  // out too, but the reward page still runs, and its own setup accepts a null result.
  const bool worldRaid = result && result->Mode() == InGameMode::WorldRaid;
  if (result && !worldRaid && result->IsPlayerResultPerformance()) {
    engine::Steps page = PlayerResultEnumerator();
    co_yield page;
  }
  {
    engine::Steps page = RewardResultEnumerator();
    co_yield page;
  }
  if (result && !worldRaid && result->IsFriendResultPerformance()) {
    engine::Steps page = FriendResultEnumerator();
    co_yield page;
  }
  // The title stays up behind all the pages and leaves only after the last one. It is checked
  // again before the destroy because it may disappear while it is being hidden.
  if (auto* title = questClearTitlePresenter.get()) {
    engine::Steps hide = title->HideEnumerator();
    co_yield hide;
    if (questClearTitlePresenter) engine::Object::Destroy(questClearTitlePresenter->gameObject());
    questClearTitlePresenter = nullptr;
  }
  co_yield engine::WaitForSeconds{EndSeconds};
}

engine::Steps InGameResultPresenter::PlayerResultEnumerator() { return PageEnumerator(playerResultPrefab); }

// Picks the reward page's template. A world raid wins over everything; the campaign page needs
// both a reward in the list and an open campaign episode; any other case, a missing result
// included, uses the standard page.
engine::Steps InGameResultPresenter::RewardResultEnumerator() {
  const auto& result = model_.RequestQuestEndModel();
  std::string path = rewardResultPrefab;
  if (result && result->GetQuestendModelType() == QuestendModelType::WorldRaid)
    path = worldRaidRewardResultPrefab;
  else if (result) {
    // The master is asked only when there is a campaign reward to show.
    const auto campaign = result->CampaignRewardList();
    if (campaign && !campaign->empty() && MainStoryMasterRepository::IsOpenCampaignEpisode(episodeId_))
      path = campaignRewardResultPrefab;
  }
  return PageEnumerator(path);
}

engine::Steps InGameResultPresenter::FriendResultEnumerator() { return PageEnumerator(friendResultPrefab); }

// The path is taken by value because the coroutine outlives the caller's string:
// `RewardResultEnumerator` returns while its local `path` goes out of scope.
engine::Steps InGameResultPresenter::PageEnumerator(std::string templatePath) {
  InGameResultPerformanceBase* page = nullptr;
  if (view && view->InGameResultPerformanceRoot)
    if (auto* go = engine::InstantiateTemplate(templatePath, view->InGameResultPerformanceRoot.get()))
      page = go->GetComponent<InGameResultPerformanceBase>();
  // A page that can't be made costs only itself: the error is logged and the root goes on with the
  // next step.
  if (!page) {
    engine::Debug::LogError("no result page at " + templatePath, this);
    co_return;
  }
  performanceBase = page;
  // `Root` must be set before `Initialize`, since the reward page copies the room's players from
  // it there. `performanceBase` is set first of all, so skip and back find the page from its first
  // frame.
  page->Root = this;
  page->Initialize(model_.RequestQuestEndModel(), playerSideTotalDamage_);
  shown_.push_back(page->PanelName());
  engine::Steps run = page->BehaviourEnunerator();
  co_yield run;
  DestroyPerformance();
}

void InGameResultPresenter::OnSkipButtonClicked() {
  if (auto* page = performanceBase.get()) page->SkipPerformance();
}

// Back means next when the next button is showing, and skip otherwise. Between pages it does
// nothing.
void InGameResultPresenter::AndroidBack() {
  auto* page = performanceBase.get();
  if (!page) return;
  if (page->View && page->View->IsNextButtonActive()) {
    page->View->OnNextButtonClicked();
    return;
  }
  page->SkipPerformance();
}

// Clears the reference along with the object, so a press that arrives before the next page is made
// has no target.
void InGameResultPresenter::DestroyPerformance() {
  if (auto* page = performanceBase.get()) engine::Object::Destroy(page->gameObject());
  performanceBase = nullptr;
}

// ---- the battle's root ----

namespace {

class InGameResultRootHandle : public IInGameResultPresenter {
 public:
  explicit InGameResultRootHandle(InGameResultPresenter* root) : root_(root) {}
  void Initialize(int32_t episodeId, int64_t playerSideTotalDamage) override {
    if (auto* r = root_.get()) r->Initialize(episodeId, playerSideTotalDamage);
  }
  // The interface returns a reference, so something must exist to refer to. Once the root is gone,
  // writes land in `gone_` and nothing reads them for display.
  InGameResultModel& Model() override { return root_ ? root_->Model() : gone_; }
  engine::Steps BehaviourEnumerator(bool playSe) override {
    if (auto* r = root_.get()) return r->BehaviourEnumerator(playSe);
    // An empty routine ends at once, so a battle that waits for the results goes on when the root
    // has disappeared.
    return engine::Steps::Empty();
  }
  void AndroidBack() override {
    if (auto* r = root_.get()) r->AndroidBack();
  }

 private:
  engine::Ref<InGameResultPresenter> root_;
  InGameResultModel gone_;
};

}  // namespace

std::shared_ptr<IInGameResultPresenter> MakeInGameResultPresenter(engine::Transform* parent,
                                                                  std::vector<RoomPlayerInfo> roomPlayers) {
  if (!parent) return nullptr;
  // The templates must be known before the root is instantiated from its path just below.
  InGameResultTemplates::Register();
  auto* go = engine::InstantiateTemplate(InGameResultTemplates::Root, parent);
  auto* root = go ? go->GetComponent<InGameResultPresenter>() : nullptr;
  if (!root) {
    engine::Debug::LogError("the result root could not be made");
    return nullptr;
  }
  root->RoomPlayerInfoList = std::move(roomPlayers);
  // The templates are laid out on the 1334 x 750 reference screen.
  engine::Canvas::ForceUpdateCanvases();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(parent); rect && rect->rect().height > 0) {
    // A parent 900 units high gives 1.2, so the 1334 units of width become about 1601. One factor
    // is used for both axes: the height always fits, while the width follows and isn't fitted to
    // the parent.
    const float k = rect->rect().height / 750.0f;
    go->transform()->SetLocalScale({k, k, 1});
  }
  return std::make_shared<InGameResultRootHandle>(root);
}

// ---- templates ----

namespace {

LudraButton* ResultButton(const char* name, engine::Transform* parent, engine::Vector2 at) {
  auto* g = InGameResultTemplates::Rect(name, parent, at, {240, 80});
  // Almost invisible, but still a graphic, which gives the button an area that can receive
  // touches.
  g->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
  return g->AddComponent<LudraButton>();
}

}  // namespace

engine::GameObject* InGameResultTemplates::Rect(const char* name, engine::Transform* parent, engine::Vector2 at,
                                                engine::Vector2 size) {
  auto* g = engine::GameObject::CreateUI(name, parent);
  g->rectTransform()->SetSizeDelta(size);
  g->rectTransform()->SetAnchoredPosition(at);
  return g;
}

InGameResultGaugeView* InGameResultTemplates::Gauge(const char* name, engine::Transform* parent, engine::Vector2 at,
                                                    engine::Vector2 size) {
  auto* go = Rect(name, parent, at, size);
  auto* gauge = go->AddComponent<LudraGaugeViewBase>();
  // Both sliders cover the same rectangle, so the gain on "up" can be compared directly with the
  // old value on "current".
  gauge->_currentGaugeSlider = Rect("current", go->transform(), {}, size)->AddComponent<engine::Slider>();
  gauge->_upGaugeSlider = Rect("up", go->transform(), {}, size)->AddComponent<engine::Slider>();
  auto* view = go->AddComponent<InGameResultGaugeView>();
  view->gaugeView = gauge;
  return view;
}

engine::GameObject* InGameResultTemplates::TouchOnlyButtons(engine::GameObject* page) {
  if (!page) return page;
  // Inactive objects are included, so parts that are shown later let touches pass as well. This
  // runs when the page template is built, so objects placed under the page afterwards, such as
  // treasure boxes, are not reached by it.
  for (auto* graphic : page->GetComponentsInChildren<engine::Graphic>(true))
    if (!graphic->gameObject()->GetComponentInParent<engine::Selectable>(true)) graphic->SetRaycastTarget(false);
  return page;
}

engine::GameObject* InGameResultTemplates::NewPage(const char* name) {
  auto* go = engine::GameObject::CreateUI(name);
  go->rectTransform()->SetSizeDelta({1334, 750});
  return go;
}

void InGameResultTemplates::AddNextButton(engine::GameObject* page, InGameResultBaseView* view) {
  // Mirrors the skip button at {-500, -300}; with a width of 240 each, the two can't overlap.
  view->NextButton = ResultButton("NextButton", page->transform(), {500, -300});
}

// Registers the root and one builder per page. The paths stored on the root here are the ones its
// routines instantiate later, so a new page kind needs both a path field and a registered builder.
void InGameResultTemplates::Register() {
  RegisterInGameQuestClearTitleTemplate();
  engine::Templates::Register(Root, [] {
    auto* go = engine::GameObject::CreateUI("InGameResult");
    go->rectTransform()->SetSizeDelta({1334, 750});
    auto* view = go->AddComponent<InGameResultView>();
    view->ClearTitleRoot = InGameResultTemplates::Rect("ClearTitleRoot", go->transform(), {}, {1334, 750})->transform();
    view->InGameResultPerformanceRoot =
        InGameResultTemplates::Rect("InGameResultPerformanceRoot", go->transform(), {}, {1334, 750})->transform();
    view->skipButton = ResultButton("skipButton", go->transform(), {-500, -300});
    auto* root = go->AddComponent<InGameResultPresenter>();
    root->view = view;
    root->questClearTitlePrefab = InGameQuestClearTitleTemplate::TemplatePath;
    root->playerResultPrefab = PlayerResult;
    root->rewardResultPrefab = RewardResult;
    root->worldRaidRewardResultPrefab = WorldRaidRewardResult;
    root->campaignRewardResultPrefab = CampaignRewardResult;
    root->friendResultPrefab = FriendResult;
    return go;
  });
  InGamePlayerResultTemplates::Register();
  engine::Templates::Register(PlayerResult, [] { return TouchOnlyButtons(InGamePlayerResultTemplates::BuildPage()); });
  InGameRewardResultTemplates::Register();
  // The two flags choose the world raid parts and the campaign part; the three reward templates
  // share one builder and differ only in these and in their names.
  engine::Templates::Register(
      RewardResult, [] { return TouchOnlyButtons(InGameRewardResultTemplates::BuildPage("InGameRewardResult", false, false)); });
  engine::Templates::Register(WorldRaidRewardResult, [] {
    return TouchOnlyButtons(InGameRewardResultTemplates::BuildPage("InGameWorldRaidRewardResult", true, false));
  });
  engine::Templates::Register(CampaignRewardResult, [] {
    return TouchOnlyButtons(InGameRewardResultTemplates::BuildPage("InGameCampaignRewardResult", false, true));
  });
  InGameFriendResultTemplates::Register();
  engine::Templates::Register(FriendResult, [] { return TouchOnlyButtons(InGameFriendResultTemplates::BuildPage()); });
}

}  // namespace Ludra
