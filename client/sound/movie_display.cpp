/*
 * Shows a movie over the screens, with skip buttons and a progress area, and tells the caller when
 * it is over. Commands go down from the presenter through the display view to the movie view and
 * its player. The end comes back up: Update polls the player's status and calls the listeners,
 * which hide the movie and run the caller's callback. A stop takes the same way, so it is reported
 * by a later Update and not inside StopMovie. A request to keep the display awake is held while a
 * movie plays.
 */
#include "client/sound/movie_display.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "client/core/app/device_managers.h"
#include "client/core/device/canvas_screen_fit.h"
#include "client/core/log/debug_log.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
struct Statics {
  engine::Hook<float()> volume;
};
Statics& S() {
  static engine::RunResetValue<Statics> s;
  return *s;
}
}  // namespace

// The movie's request is one kind among the sleep manager's (downloads, battles): the display may
// sleep again only once none of them is held.
void NeverSleepRequests::Set(Kind k) {
  // The kind is cast by number, so the values of Kind and SleepType must stay equal for the same
  // purpose.
  LudraSleepManager::Instance()->SetNeverSleepActive(static_cast<LudraSleepManager::SleepType>(k), true);
}
void NeverSleepRequests::Release(Kind k) {
  // Does not ask for the instance when there is none, since then there is no request to give back.
  // This matters when OnDestroy runs while other objects are already gone.
  if (LudraSleepManager::Exist())
    LudraSleepManager::Instance()->SetNeverSleepActive(static_cast<LudraSleepManager::SleepType>(k), false);
}
bool NeverSleepRequests::IsHeld(Kind k) {
  return LudraSleepManager::Exist() &&
         LudraSleepManager::Instance()->IsNeverSleepActive(static_cast<LudraSleepManager::SleepType>(k));
}

auto MovieViewBase::VolumeSource() -> engine::Hook<float()>& { return S().volume; }

void MovieViewBase::PlayMovie(const std::string& path, bool isLoop) {
  if (!movieController) return;
  NeverSleepRequests::Set(NeverSleepRequests::Kind::MoviePlaying);
  auto& p = movieController->player();
  p.SetFile(path, sdk::movie::SetMode::New);
  // An installed hook wins over the saved setting. Without one, the movie is as loud as the
  // background music.
  p.SetVolume(S().volume ? S().volume() : SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory::Bgm));
  p.SetLoop(isLoop);
  p.Start();
  // Arms the reports for this run. Without the reset, Update would take the end of a second movie
  // for one already reported. playing_ also tells OnDestroy that the sleep request is still out.
  ended_ = false;
  stopped_ = false;
  playing_ = true;
}

// Gives back the sleep request at once but calls no listener. Update does that when it sees the
// Stop status, and until then playing_ stays true.
void MovieViewBase::StopMovie() {
  if (!movieController) return;
  NeverSleepRequests::Release(NeverSleepRequests::Kind::MoviePlaying);
  movieController->player().Stop();
}

void MovieViewBase::PauseMovie(bool isPause) {
  if (movieController) movieController->player().Pause(isPause);
}

int64_t MovieViewBase::GetMovieTime() const { return movieController ? movieController->player().GetTime() : 0; }

bool MovieViewBase::IsPlayMovie() const {
  return movieController && movieController->player().GetStatus() == sdk::movie::Status::Playing;
}

void MovieViewBase::SetVisible(bool isVisible) {
  // Hides through the alpha value and leaves the object active, so hiding does not switch off the
  // component that polls the player.
  if (canvasGroup) canvasGroup->SetAlpha(isVisible ? 1.0f : 0.0f);
}
bool MovieViewBase::IsVisible() const { return canvasGroup && canvasGroup->alpha() > 0; }

// The player keeps its status over many frames, so the flags turn it into one report for each kind
// of end.
void MovieViewBase::Update() {
  if (!movieController) return;
  using sdk::movie::Status;
  const Status st = movieController->player().GetStatus();
  if (st == Status::PlayEnd && !ended_) {
    // The flags change before the listener runs, because the listener may start the next movie.
    // Set afterwards, they would mark that new movie as ended.
    ended_ = true;
    playing_ = false;
    NeverSleepRequests::Release(NeverSleepRequests::Kind::MoviePlaying);
    // Calls a copy, since the listener may replace or clear the member while it is still running.
    if (auto f = OnMoviePlayEndListener) f();
  } else if (st == Status::Stop && !stopped_) {
    // No release here: StopMovie has already given the sleep request back.
    stopped_ = true;
    playing_ = false;
    if (auto f = OnMovieStopListener) f();
  } else if (st == Status::Error && playing_) {
    // A movie that cannot play counts as ended, so that nobody waits for it forever.
    playing_ = false;
    // Both flags are set so that a Stop or PlayEnd status after the error is not reported a second
    // time. Clearing playing_ keeps a lasting error from being logged in every frame.
    ended_ = true;
    stopped_ = true;
    Zel::Common::DebugLog::LogError(kMovieErrorText);
    NeverSleepRequests::Release(NeverSleepRequests::Kind::MoviePlaying);
    if (auto f = OnMoviePlayEndListener) f();
  }
}

void MovieViewBase::OnDestroy() {
  // An object destroyed in the middle of a movie gets no further Update to see the end, so the
  // request must be given back here or the display would be kept awake.
  if (playing_) NeverSleepRequests::Release(NeverSleepRequests::Kind::MoviePlaying);
}

void MovieDisplayView::Initialize() {
  SetRootActive(false);
  SetMovieActive(false);
  if (skipButtonRoot) skipButtonRoot->SetActive(false);
  SetProgressRootActive(false);
  // The listener is added on the first call only. Added again on a repeated Initialize, it would
  // run the skip several times for one tap.
  if (!initialized_ && skipButton) {
    engine::Ref<MovieDisplayView> self(this);
    skipButton->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnSkipButtonClicked();
    });
  }
  initialized_ = true;
  // Lies outside the 0 to 100 that OnProgressChanged stores for a progress between 0 and 1.
  shownPercent_ = -1;
}

void MovieDisplayView::PlayMovie(const std::string& filePath, std::function<void()> playEnded,
                                 std::function<void()> skipButtonClicked) {
  SetMovieActive(true);
  if (!movieView) return;
  engine::Ref<MovieDisplayView> self(this);
  // One function serves both the natural end and the stop, so playEnded also runs after a skip or
  // a playback error. It runs even if the view is gone by then; only the hiding needs the view.
  auto done = [self, playEnded] {
    if (auto* v = self.get()) v->SetMovieActive(false);
    if (playEnded) playEnded();
  };
  // The listeners must be in place before the movie starts, as they replace those of the previous
  // one.
  movieView->OnMoviePlayEndListener = done;
  movieView->OnMovieStopListener = done;
  OnSkipButtonClickedListener = std::move(skipButtonClicked);
  movieView->PlayMovie(filePath, false);
}

void MovieDisplayView::StopMovie() {
  if (movieView) movieView->StopMovie();
}
void MovieDisplayView::SetMovieActive(bool active) {
  if (movieView) movieView->SetVisible(active);
}
void MovieDisplayView::SetRootActive(bool active) {
  if (rootObj) rootObj->SetActive(active);
}
bool MovieDisplayView::IsRootObjActive() const { return rootObj && rootObj->activeSelf(); }
void MovieDisplayView::SetSkipButtonActive(bool active) {
  if (skipButtonRoot) skipButtonRoot->SetActive(active);
}
bool MovieDisplayView::IsActiveSkipButton() const { return skipButtonRoot && skipButtonRoot->activeSelf(); }
void MovieDisplayView::SetProgressRootActive(bool active) {
  if (progressRoot) progressRoot->SetActive(active);
}
void MovieDisplayView::OnProgressChanged(float progress) {
  // Rounds to the nearest whole percent: 0.996 becomes 99.6, then 100.1 after adding a half, and
  // is stored as 100.
  shownPercent_ = static_cast<int32_t>(std::floor(progress * 100.0f + 0.5f));
}
void MovieDisplayView::OnSkipButtonClicked() {
  // The stop is only reported by a later Update, so the skip listener runs before playEnded.
  StopMovie();
  if (auto f = OnSkipButtonClickedListener) f();
}

void MovieView::SetCameraDepth(float depth) {
  if (engine::Camera* c = camera.get()) c->depth = depth;
}

void MovieDisplayModel::SetProgress(float p) {
  // Capped at the top only; a negative value passes through unchanged.
  progress_ = std::min(p, 1.0f);
  if (OnProgress) OnProgress(progress_);
}

// Builds the whole object tree in code and returns the presenter ready for Show. The references
// between the components are filled in here, so a new part needs both its object and its Ref.
MovieDisplayPresenter* MovieDisplayPresenter::Create(engine::Transform* parent) {
  auto* display = engine::GameObject::CreateUI("MovieDisplay", parent);
  // The display's own canvas, over the screens and the popups, so that its skip buttons take the
  // player's taps (under the fade, which covers everything while the screens change).
  auto* canvas = display->AddComponent<engine::Canvas>();
  Ludra::CanvasScreenFit::Add(display);
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName("Front");
  display->AddComponent<engine::GraphicRaycaster>();
  engine::RectTransformUtility::StretchToParent(display->rectTransform());
  auto stretched = [](const char* name, engine::Transform* parent) {
    engine::GameObject* g = engine::GameObject::CreateUI(name, parent);
    engine::RectTransformUtility::StretchToParent(g->rectTransform());
    return g;
  };
  // Movie, skip button and progress area hang below this object, so Show and Hide switch them
  // together. The full-screen button hangs beside it, directly below the display, and has to be
  // switched separately.
  auto* root = stretched("Root", display->transform());
  auto* movieObj = stretched("MovieView", root->transform());
  auto* mv = movieObj->AddComponent<MovieView>();
  mv->movieController = engine::Ref<sdk::movie::MovieController>(movieObj->AddComponent<sdk::movie::MovieController>());
  mv->canvasGroup = engine::Ref<engine::CanvasGroup>(movieObj->AddComponent<engine::CanvasGroup>());
  auto* skipRoot = stretched("SkipButtonRoot", root->transform());
  // The skip button in the top-right corner.
  engine::GameObject* skipObj = engine::GameObject::CreateUI("SkipButton", skipRoot->transform());
  engine::RectTransform* skipRect = skipObj->rectTransform();
  // Both anchors sit in the top-right corner, so the button keeps its size and follows that corner
  // on every screen. With the pivot in its middle, 30 units remain to the right edge (130 less
  // half of 200) and to the top (70 less half of 80).
  skipRect->SetAnchorMin({1, 1});
  skipRect->SetAnchorMax({1, 1});
  skipRect->SetSizeDelta({200, 80});
  skipRect->SetAnchoredPosition({-130, -70});
  skipObj->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
  auto* skip = skipObj->AddComponent<engine::Button>();
  auto* progress = stretched("ProgressRoot", root->transform());
  // A tap anywhere skips while this one is shown: a clear hit target over the whole screen.
  engine::GameObject* fullObj = stretched("FullScreenSkipButton", display->transform());
  fullObj->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
  auto* full = fullObj->AddComponent<engine::Button>();
  auto* v = display->AddComponent<MovieDisplayView>();
  v->rootObj = engine::Ref<engine::GameObject>(root);
  v->movieView = engine::Ref<MovieViewBase>(mv);
  v->skipButton = engine::Ref<engine::Button>(skip);
  v->skipButtonRoot = engine::Ref<engine::GameObject>(skipRoot);
  v->progressRoot = engine::Ref<engine::GameObject>(progress);
  auto* p = display->AddComponent<MovieDisplayPresenter>();
  p->view = engine::Ref<MovieDisplayView>(v);
  p->fullScreenSkipButton = engine::Ref<engine::Button>(full);
  // Comes last because it wires the buttons and hides the parts through the references set above;
  // a reference still empty would be passed over.
  p->Initialize();
  return p;
}

void MovieDisplayPresenter::Initialize() {
  if (fullScreenSkipButton) {
    fullScreenSkipButton->gameObject()->SetActive(false);
    // Guards against a second listener, as in the view, since Initialize can be called again to
    // reset the display.
    if (!initialized_) {
      engine::Ref<MovieDisplayPresenter> self(this);
      fullScreenSkipButton->onClick.AddListener([self] {
        if (auto* p = self.get()) p->OnFullScreenSkipButtonClicked();
      });
    }
  }
  if (view) view->Initialize();
  // A fresh model drops the old progress and its callback, so the callback has to be connected
  // after this line.
  model_ = MovieDisplayModel{};
  engine::Ref<MovieDisplayView> v = view;
  model_.OnProgress = [v](float p) {
    if (auto* view = v.get()) view->OnProgressChanged(p);
  };
  initialized_ = true;
}

// Brings up the bare display. Skip buttons and progress are switched off on each call, so a caller
// that wants them must turn them on after Show.
void MovieDisplayPresenter::Show() {
  if (fullScreenSkipButton) fullScreenSkipButton->gameObject()->SetActive(false);
  if (!view) return;
  view->SetRootActive(true);
  view->SetSkipButtonActive(false);
  view->SetProgressRootActive(false);
}
void MovieDisplayPresenter::Hide() {
  if (view) view->SetRootActive(false);
}
bool MovieDisplayPresenter::IsViewScreenActive() const { return view && view->IsRootObjActive(); }
void MovieDisplayPresenter::SetSkipButtonActive(bool active) {
  if (view) view->SetSkipButtonActive(active);
}
bool MovieDisplayPresenter::IsActiveSkipButton() const { return view && view->IsActiveSkipButton(); }
void MovieDisplayPresenter::SetProgressRootActive(bool active) {
  if (view) view->SetProgressRootActive(active);
}
// A total of zero or less counts as no progress, which avoids the division. 30 of 120 gives 0.25,
// shown as 25 percent, and 120 of 100 is capped at 1.
void MovieDisplayPresenter::SetProgress(float now, float max) { model_.SetProgress(max > 0 ? now / max : 0.0f); }

// Does not call Show, so the root must already be active for the movie to be seen.
void MovieDisplayPresenter::PlayMovie(const std::string& filePath, std::function<void()> playEnded,
                                      std::function<void()> skipButtonClicked) {
  if (fullScreenSkipButton) fullScreenSkipButton->gameObject()->SetActive(false);
  if (view) view->PlayMovie(filePath, std::move(playEnded), std::move(skipButtonClicked));
}

// Runs one movie from start to end as a coroutine, with the background music paused around it. The
// path is taken by value because the body goes on after a suspension, when a caller's temporary
// string would be gone.
engine::Steps MovieDisplayPresenter::PlayMovie(std::string filePath, bool isShowFullScreenSkipButton,
                                               std::function<void()> playEnded) {
  if (auto* m = LudraSoundManager::Instance()) m->PauseBgm();
  Show();
  // Shared between the wait and the end callback, so the flag lives as long as either still needs
  // it.
  auto playing = std::make_shared<bool>(true);
  PlayMovie(
      filePath, [playing] { *playing = false; }, nullptr);
  // Must follow PlayMovie, which switches this button off.
  if (isShowFullScreenSkipButton && fullScreenSkipButton) fullScreenSkipButton->gameObject()->SetActive(true);
  engine::WaitWhile wait{[playing] { return *playing; }};
  co_yield wait;
  // Runs while the root is still active and the music still paused, so the caller can prepare what
  // comes next before the display closes.
  if (playEnded) playEnded();
  Hide();
  if (fullScreenSkipButton) fullScreenSkipButton->gameObject()->SetActive(false);
  if (auto* m = LudraSoundManager::Instance()) m->ResumeBgm();
}

void MovieDisplayPresenter::OnFullScreenSkipButtonClicked() {
  // Only stops the movie. The stop listener then clears the flag, and the waiting coroutine goes
  // on as after a natural end.
  if (view && view->movieView) view->movieView->StopMovie();
}

}  // namespace Ludra
