#pragma once
// Movie playback: a view that drives one movie player and reports its end or stop once, and the
// full-screen movie display that the UI root owns (movie view, skip buttons, progress).
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/camera/camera.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "sdk/movie/movie.h"
#include "engine/hook.h"

namespace Ludra {

// The movie's never-sleep request, one of the sleep manager's kinds (the display sleeps again
// only once no kind is held).
class NeverSleepRequests {
 public:
  enum class Kind : int32_t { MoviePlaying = 3 };
  static void Set(Kind k);
  static void Release(Kind k);
  static bool IsHeld(Kind k);
};

class MovieViewBase : public engine::MonoBehaviour {
 public:
  static constexpr const char* kMovieErrorText = "movie player error";

  engine::Ref<sdk::movie::MovieController> movieController;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  std::function<void()> OnMoviePlayEndListener;
  std::function<void()> OnMovieStopListener;

  void PlayMovie(const std::string& path, bool isLoop);
  void StopMovie();
  void PauseMovie(bool isPause);
  int64_t GetMovieTime() const;
  bool IsPlayMovie() const;
  void SetVisible(bool isVisible);
  bool IsVisible() const;

  // The volume a movie plays at (the BGM setting). Unset: the saved BGM volume is read directly.
  static engine::Hook<float()>& VolumeSource();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool ended_ = true;
  bool stopped_ = true;
  bool playing_ = false;  // between a start and its end, stop or error
};

// A movie view that draws through a camera of its own (the movie screen's): its depth places the
// movie among the other cameras.
class MovieView : public MovieViewBase {
 public:
  engine::Ref<engine::Camera> camera;
  // Sets the camera's depth; nothing without a camera.
  void SetCameraDepth(float depth);
};

class MovieDisplayView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> rootObj;
  engine::Ref<MovieViewBase> movieView;
  engine::Ref<engine::Button> skipButton;
  engine::Ref<engine::GameObject> skipButtonRoot;
  engine::Ref<engine::GameObject> progressRoot;
  std::function<void()> OnSkipButtonClickedListener;

  void Initialize();
  void PlayMovie(const std::string& filePath, std::function<void()> playEnded, std::function<void()> skipButtonClicked);
  void StopMovie();
  void SetMovieActive(bool active);
  void SetRootActive(bool active);
  bool IsRootObjActive() const;
  void SetSkipButtonActive(bool active);
  bool IsActiveSkipButton() const;
  void SetProgressRootActive(bool active);
  void OnProgressChanged(float progress);
  void OnSkipButtonClicked();
  // What the percentage digits show (-1: hidden).
  int32_t ShownPercent() const { return shownPercent_; }

 private:
  bool initialized_ = false;
  int32_t shownPercent_ = -1;
};

class MovieDisplayModel {
 public:
  float Progress() const { return progress_; }
  void SetProgress(float p);
  std::function<void(float)> OnProgress;

 private:
  float progress_ = 0;
};

class MovieDisplayPresenter : public engine::MonoBehaviour {
 public:
  engine::Ref<MovieDisplayView> view;
  engine::Ref<engine::Button> fullScreenSkipButton;

  // Builds the display's tree under `parent` (objects "MovieDisplay", "MovieView", "SkipButton",
  // "FullScreenSkipButton", "ProgressRoot") and initialises it.
  static MovieDisplayPresenter* Create(engine::Transform* parent);

  void Initialize();
  void Show();
  void Hide();
  bool IsViewScreenActive() const;
  void SetSkipButtonActive(bool active);
  bool IsActiveSkipButton() const;
  void SetProgressRootActive(bool active);
  // A maximum of 0 or less shows 0.
  void SetProgress(float now, float max);
  void PlayMovie(const std::string& filePath, std::function<void()> playEnded, std::function<void()> skipButtonClicked);
  // Pauses the BGM, plays to the end or a skip, then calls `playEnded`, hides and resumes the BGM.
  engine::Steps PlayMovie(std::string filePath, bool isShowFullScreenSkipButton, std::function<void()> playEnded);
  void OnFullScreenSkipButtonClicked();
  MovieDisplayView* View() const { return view.get(); }
  MovieDisplayModel& Model() { return model_; }

 private:
  MovieDisplayModel model_;
  bool initialized_ = false;
};

}  // namespace Ludra
