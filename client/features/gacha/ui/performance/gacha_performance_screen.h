#pragma once
// The gacha performance screen (`GachaPerformanceScreen`, 53): what a draw produced. The summon
// movie (its ending chosen by the best rarity) plays from the start button, then each drawn item
// is revealed in turn: its magic circle, for a rarity-5 character its line, the reveal with its
// voice, and for a duplicate that grew the upgrade effect. The skip button switches to the
// pick-ups only (rarity 5, or rarity 4 and new); a second press leaves for the result screen
// (38). A replay of one obtained item (performance only) shows no movie and ends on the screen
// its caller stored. The draw is read from the run-wide `GachaResultModel`.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/gacha/ui/performance/gacha_performance_stages.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/effects/out_game_effects.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

class GachaPerformanceScreenModel : public ScreenModelBase {
 public:
  int32_t GachaCount = 0;
  int32_t NowGachaCount = 0;
  bool IsTapSkipRoop = false;
};

class GachaPerformanceScreenView : public LudraScreenView {
 public:
  GachaPerformanceScreenView() = default;
  GachaPerformanceScreenView(const GachaPerformanceScreenView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  void Initialize();
  void InitializePersonalPerformance(const GachaItemInfo& item, Zel::ResourceControl::Zel_SpriteContainerBase* image);
  void SetGachaResultInfo(const GachaItemInfo& item);
  void SetResultViewTimeLineAllObjectActive(bool active);
  void SetSkipButtonActive(bool active);
  // Loads the background image and creates the magic circle and reveal stages under their
  // parents, then loads the circles' materials; ends when all are done. A missing template leaves
  // the stage absent, and a background that does not come still ends its load.
  engine::Steps LoadAssetViewEnumerator();
  // Clears the three stage events the presenter bound (movie end, both timelines' ends).
  void DeleteEvent();

  engine::Ref<GachaPerformanceMovieView> _movieView;
  engine::Ref<GachaPerformanceMagicCircleView> _magicCircleView;
  engine::Ref<GachaPerformanceResultView> _resultView;
  engine::Ref<GachaPerformanceSerifView> _serifView;
  engine::Ref<LudraButton> GachaStartButton, OverlayButton, SkipButton;
  engine::Ref<LudraImageCustom> _background;
  engine::Ref<engine::CanvasGroup> _topImageCanvas;
  engine::Ref<engine::Text> _tapText;
  engine::Ref<engine::Transform> _magicCircleParantRoot, _resultParantRoot;
};

class GachaPerformanceScreenPresenter : public LudraScreenPresenter {
 public:
  enum class PerformanceState : int32_t { Movie = 0, MagicCircle = 1, Serif = 2, Result = 3, ResultEnd = 4, ScreenChange = 5 };
  static const char* PerformanceStateName(PerformanceState s);
  static constexpr const char* SkipErrorText = "GachaPerformanceScreenPresenter OnSkipButton error";
  static constexpr const char* UpOverDriveLevelKey = "GachaPerformanceUpOverDriveLevel";
  static constexpr const char* GetCrystalKey = "GachaPerformanceGetCrystal";

  GachaPerformanceScreenPresenter() = default;
  GachaPerformanceScreenPresenter(const GachaPerformanceScreenPresenter& o) : LudraScreenPresenter(o), _loader(o._loader) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenPresenter::RemapReferences(map);
    for (auto& e : _loader._effectObjects) map.Remap(e._effectPrefab);
  }

  ScreenName GetScreenName() const override { return ScreenName::GachaPerformanceScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<GachaPerformanceScreenModel>(); }
  GachaPerformanceScreenModel* ScreenModel() const { return dynamic_cast<GachaPerformanceScreenModel*>(Model()); }
  GachaPerformanceScreenView* ScreenView() const { return dynamic_cast<GachaPerformanceScreenView*>(_view.get()); }
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override;

  // A pick-up: rarity 5, or rarity 4 while new.
  static bool IsPickup(const GachaItemInfo& item);
  // The ending of the movie: best rarity 1-3 → 1, 4 → 2, 5 → by a draw r in 0-99 from the shared
  // generator (below 10 → 1, below 20 → 2, else 3); no character or equipment → 1.
  static GachaPerformanceMovieView::MovieEnum GetGachaPerformanceRarity(const std::vector<GachaItemInfo>& list);

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps BeforeMoveInEnumerator() override;
  void AndroidBack() override;

  void OnGachaStartButton();
  void OnSkipButton();
  void OnOverlayButton();

  PerformanceState CurrentState() const { return _currentState; }
  const std::vector<GachaItemInfo>& ShownList() const { return _gachaResultList; }
  const std::vector<int32_t>& PickupIndexList() const { return _gachaNewResultIndexList; }
  bool IsPickupSkipMode() const { return _isPickupSkipMode; }
  const std::string& ShowResultNameLog() const { return _showResultNameLog; }
  // Whether preparation has bound the buttons.
  bool IsPrepared() const { return prepared_; }

  GachaPerformanceParameter _gachaPerformanceParameter;
  // The grade-up effect of an overdrive level up or a crystal.
  OutGameEffectLoader _loader;

 protected:
  void OnDestroy() override;

 private:
  struct Sequence {
    std::optional<engine::Coroutine> running;
  };
  void StartSequence(Sequence& s, engine::Steps steps);
  void StopSequence(Sequence& s);
  void StopAllSequences();

  engine::Steps LoadAssetEnumerator();
  // Runs the view's stage loads and marks `done` at their end.
  engine::Steps AssetViewEnumerator(engine::Steps load, std::shared_ptr<bool> done);
  Zel::ResourceControl::Zel_SpriteContainerBase* ImageOf(size_t index) const;
  void SwitchToPickupList(int32_t position);
  void InitializeItem(int32_t index);
  void StartMagicCircleAnimation();
  void OnFinishMovie();
  void StartGachaResultAnimation();
  engine::Steps NormalResultEnumerator();
  engine::Steps SpecialResultEnumerator();
  void ActivateGachaResult();
  void CheckUpgradeEffect();
  engine::Steps UpgradeEffectEnumerator(std::string text);
  void CheckRoop();
  engine::Steps RoopEnumerator();
  engine::Steps SceneChangeEnumerator();
  void TapMagicCircleToResult();
  void SetNextPickup();
  void NextItemNow();
  void LeaveCommon();
  void MoveToGachaResult();
  void MoveToNextScreen();
  bool IsHighRarityChatacter(const GachaItemInfo& item) const;
  const GachaItemInfo* CurrentItem() const;

  std::vector<GachaItemInfo> _gachaResultList, _allResultList;
  std::vector<GachaItemInfo> _gachaNewResultList;
  std::vector<int32_t> _gachaNewResultIndexList;
  // Images by position in the whole draw (an item record has no identity of its own here).
  std::map<size_t, Zel::ResourceControl::Zel_SpriteContainerBase*> _resourceList;
  bool showingPickups_ = false;
  PerformanceState _currentState = PerformanceState::Movie;
  bool _isCompleteMovie = false, _isFirstGetVoicePlaying = false, _isTapSkipResult = false, _isPickupSkipMode = false,
       _isPerformanceOnly = false;
  Sequence _startNormalGachaResultAnimation, _startSpecialGachaResultAnimation, _upgradeEffectAnimation,
      _startRoopGachaResultAnimation, _startSceneChange;
  std::string _showResultNameLog;
  std::vector<std::string> movieKeys_;
  bool prepared_ = false;
  bool left_ = false;
};

void RegisterGachaPerformanceScreenTemplates();

}  // namespace Ludra
