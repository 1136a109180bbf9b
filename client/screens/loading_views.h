#pragma once
// The loading displays under the UI root: the move loading (black, or black with a random tip),
// the counted loading icon with its optional progress bar, and the root for loading effects.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/rx/rx.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/hook.h"

namespace Ludra {

struct TipsData {
  std::string Title, Description;
};

class LoadingTipsTable {
 public:
  enum class TipsDataColumn : int32_t { title = 0, description = 1 };
  // The tips file's text (a header row naming "title" and "description", then one row a tip);
  // nullopt when it cannot be read. Installed by the resource pipeline; reset each engine run.
  static engine::Hook<std::optional<std::string>()>& TipsTextSource();
  // The one table of the program run.
  static LoadingTipsTable& Shared();

  // Reads the tips once; a loaded list ends at once without calling `onComplete`.
  engine::Steps LoadTipsDataEnumerator(std::function<void()> onComplete);
  // A uniformly random tip; nullopt when there is none.
  std::optional<TipsData> GetRandomTipsData();
  const std::optional<std::vector<TipsData>>& TipsList() const { return tipsList_; }
  static TipsData PerseToTipsData(TipsData tipsData, TipsDataColumn column, const std::string& dataText);
  int LoadCount() const { return loadCount_; }

 private:
  std::optional<std::vector<TipsData>> tipsList_;
  std::mt19937 random_{std::random_device{}()};
  int loadCount_ = 0;
};

class LoadingSetting {
 public:
  LoadingConst::Type LoadingType() const { return _type.Value(); }
  void SetLoadingType(LoadingConst::Type type) { _type.SetValue(type); }
  engine::rx::ReactiveProperty<LoadingConst::Type> _type{LoadingConst::Type::None};
};

// The move loading: a black colour image, and for `Tips` a tip over it.
class LoadingPresenter : public engine::MonoBehaviour {
 public:
  static constexpr float VisibleAnimationTime = 0.5f;
  void Initialize();
  LoadingSetting* Model() { return model_.get(); }
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();

  // What is shown, for tools and tests.
  bool IsRootActive() const;
  float Alpha() const { return rootGroup_ ? rootGroup_->alpha() : 0; }
  bool IsColorImageActive() const;
  bool IsTipsRootActive() const;
  const std::string& TipsTitle() const { return tipsTitle_; }
  const std::string& TipsText() const { return tipsText_; }

 private:
  void Build();
  void OnTypeChanged(LoadingConst::Type type);
  std::unique_ptr<LoadingSetting> model_;
  engine::rx::Disposable subscription_;
  engine::Ref<engine::GameObject> rootObj_, colorImage_, tipsRoot_;
  engine::Ref<engine::CanvasGroup> rootGroup_;
  std::string tipsTitle_, tipsText_;
};

class LoadingBarModel {
 public:
  int ReferenceCount = 0;
  engine::rx::ReactiveProperty<bool> _isLoadingActive{false};
  engine::rx::ReactiveProperty<bool> _isLoadingBarActive{false};
  engine::rx::ReactiveProperty<float> _progress{-1.0f};
  void SetProgress(float p) { _progress.SetValue(p > 1.0f ? 1.0f : p); }
};

// Digit images of a number: ones digit first; image i shows digit i when i is below the count
// of digits (1 for a number below 10).
struct LoadingDisplayHelper {
  struct DigitImage {
    bool active = false;
    int digit = 0;
  };
  static void SetAtlasValueImagesNumber(std::vector<DigitImage>& images, int number);
  static void SetImageListActive(std::vector<DigitImage>& images, bool active) {
    for (DigitImage& image : images) image.active = active;
  }
  static float GetStandingCharacterRatio(int screenWidth, int screenHeight);
};

// The counted loading's face: the icon (four frames, one every 50 ms while the root shows) over a
// canvas group, and the progress bar with its percent digits and gauge over a second one.
class LoadingBarView : public engine::MonoBehaviour {
 public:
  static constexpr float IconInterval = 0.05f;
  static constexpr int32_t IconFrames = 4;
  LoadingBarView() = default;
  LoadingBarView(const LoadingBarView& o)
      : engine::MonoBehaviour(o), _rootCanvasGroup(o._rootCanvasGroup), _barRootCanvasGroup(o._barRootCanvasGroup),
        _percentImages(o._percentImages), _loadingIconImage(o._loadingIconImage), _loadingIconIndex(o._loadingIconIndex),
        _gaugeView(o._gaugeView) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::CanvasGroup> _rootCanvasGroup, _barRootCanvasGroup;
  std::vector<engine::Ref<engine::Image>> _percentImages;  // ones digit first
  engine::Ref<engine::Image> _loadingIconImage;
  int32_t _loadingIconIndex = 0;
  engine::Ref<engine::Image> _gaugeView;  // a filled image

  // Root hidden, the icon of the stored index, the gauge empty, a single "0" digit.
  void Initialize();
  // Alpha 1 and active, or alpha 0 and inactive.
  void SetRootActive(bool active);
  void SetBarActive(bool active);
  // The digits of the truncated percent and the gauge, without animation.
  void SetProgress(float progress);
  void Update() override;

  const std::vector<LoadingDisplayHelper::DigitImage>& PercentDigits() const { return digits_; }
  float Gauge() const { return _gaugeView ? _gaugeView->fillAmount() : 0.0f; }
  // The sprite names the digits and the icon show (the headless engine draws no atlas).
  std::vector<std::string> PercentSprites() const;
  const std::string& IconSprite() const { return iconSprite_; }
  std::string DumpState() const;

 private:
  void ShowIcon();
  std::vector<LoadingDisplayHelper::DigitImage> digits_;
  std::string iconSprite_;
  float iconElapsed_ = 0;
};

// The counted loading icon: nested show requests keep it up until the last one ends.
class LoadingBarPresenter : public engine::MonoBehaviour {
 public:
  static constexpr const char* PrefabPath = "LoadingBarPresenter";
  static constexpr int PercentDigits = 3;
  engine::Ref<LoadingBarView> _view;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
  void Initialize();
  LoadingBarModel* Model() { return &model_; }
  void ShowLoading();
  void HideLoading();
  void ShowLoadingAndBar();
  void HideLoadingAndBar();
  void SetProgress(int now, int max);
  void SetProgress(float progress) { model_.SetProgress(progress); }
  void SetActive(bool active) { engine::SetObjectActive(this, active); }
  bool IsViewScreenActive() const { return model_._isLoadingActive.Value(); }
  bool IsBarActive() const { return model_._isLoadingBarActive.Value(); }
  // The percent digits shown, ones digit first, and the gauge value.
  const std::vector<LoadingDisplayHelper::DigitImage>& PercentImages() const;
  float Gauge() const { return _view ? _view->Gauge() : 0.0f; }
  int LoadingIconIndex() const { return _view ? _view->_loadingIconIndex : 0; }

 private:
  LoadingBarModel model_;
};

// A spinning indicator: one clockwise turn per `OneTurnTime`, in whole degrees, from the time since
// start-up, while it is active.
class LoadingIndicatorView : public engine::MonoBehaviour {
 public:
  static constexpr const char* PrefabPath = "LoadingIndicatorView";
  static constexpr float OneTurnTime = 0.6f;
  engine::Ref<engine::Image> _image;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_image); }
  // The z angle at `seconds` since start-up: -(whole part of seconds x 360 / OneTurnTime) mod 360.
  static int32_t AngleAt(float seconds);
  void Initilize() { SetActive(false); }
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  void Update() override;
  int32_t Angle() const { return angle_; }
  std::string DumpState() const;

 private:
  void SetActive(bool active) { engine::SetObjectActive(this, active); }
  int32_t angle_ = 0;
};

// The root 3D screens create their loading effects under, and the common loading effect's
// template they clone there.
class LoadingEffectView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kCommonLoadingEffectPrefab = "CommonLoadingEffect";
  engine::Ref<engine::RectTransform> LoadingEffectRoot;
  std::string CommonLoadingEffectPrefab = kCommonLoadingEffectPrefab;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(LoadingEffectRoot); }
};
struct LoadingEffectModel {};

class LoadingEffectPresenter : public engine::MonoBehaviour {
 public:
  // The view (made beside the presenter, with its root, when there is none) and the model.
  void Initialize();
  // The common loading effect's template (a plain rectangle when none other is registered).
  engine::GameObject* LoadingEffect();
  engine::Transform* LoadingEffectCreateRoot() const { return root_.get(); }
  LoadingEffectView* View() const { return view_.get(); }
  const LoadingEffectModel& Model() const { return model_; }
  // Destroys every effect made under the root.
  void CleanUpEffect();
  void SetLoadingEffectCreateRootActive(bool isActive);

 private:
  engine::Ref<engine::Transform> root_;
  engine::Ref<LoadingEffectView> view_;
  LoadingEffectModel model_;
};

}  // namespace Ludra
