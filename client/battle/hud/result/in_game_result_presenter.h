#pragma once
// The result screens after a clear: the clear title, the win voice, then the player, reward and
// friend pages one after another, each made from its template, run to its next button and
// destroyed. Every page follows one protocol (show routine, skip, popups, next button, hide) and
// every gauge fills across levels the same way.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/core/app/mono_base.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"

namespace engine {
class Transform;
}

namespace Ludra {

class InGameQuestClearTitlePresenter;
class InGameResultPresenter;
class LudraButton;
class LudraGaugeViewBase;

// ---- the result gauge ----

class InGameResultGaugeView : public Zel::Common::MonoBase {
 public:
  static constexpr float FillSeconds = 0.5f;

  engine::Ref<LudraGaugeViewBase> gaugeView;
  engine::tween::Tween sliderTweener;

  void SetDefalutGaugeValue(float v);
  void SetCurrentGaugeSliderValue(float v);
  void SetUpGaugeSliderValue(float v, bool isPlaySe, bool isMaxInit);
  // The up slider from `updateValue` to `endValue` in 0.5 s (linear), with sound.
  engine::tween::Tween StartSliderValueUpSequence(float updateValue, float endValue, std::function<void(float)> updated,
                                                  std::function<void()> ended, bool isMaxInit);
  engine::Steps StartSliderValueUpEnumerator(float updateValue, float endValue, std::function<void(float)> updated,
                                             std::function<void()> ended, bool isMaxInit);
};

// One segment per level from `startLevel` to `endLevel`: the first from `startFraction`, later ones
// from 0; each below the end level ends at 1 (a level-up: `levelUp` gets the level reached at the
// segment's end), the last at `endFraction`. Every segment empties the gauge at its level-up. The
// player, unit and closeness gauges all fill through it.
engine::tween::Sequence InGameResultLevelCrossingFill(InGameResultGaugeView& gauge, int32_t startLevel, float startFraction,
                                                      int32_t endLevel, float endFraction,
                                                      std::function<void(int32_t level)> levelUp);
// What a caller does along the fill, by the level a segment fills.
struct InGameResultFillHooks {
  std::function<void(int32_t level, bool last)> started;
  std::function<void(int32_t level, float value)> updated;
  std::function<void(int32_t level, bool last)> ended;
  // Builds the segment of a level itself (from `updateValue` to `endValue`; `isLevelUp` for every
  // level below the end one); none leaves that level out (the gauge stays as it is). Unset: the
  // gauge's own fill with the hooks above.
  std::function<std::optional<engine::tween::Tween>(int32_t level, float updateValue, float endValue, bool isLevelUp)> segment;
};
engine::tween::Sequence InGameResultLevelCrossingFill(InGameResultGaugeView& gauge, int32_t startLevel, float startFraction,
                                                      int32_t endLevel, float endFraction, InGameResultFillHooks hooks);

// ---- views and pages ----

class InGameResultView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::Transform> ClearTitleRoot, InGameResultPerformanceRoot;
  engine::Ref<LudraButton> skipButton;
  std::function<void()> OnSkipButtonClickedListener;

  void Initialize();
  void SetSkipButtonActive(bool active);
  bool IsSkipButtonActive() const;
  void OnSkipButtonClicked();
};

class InGameResultBaseView : public Zel::Common::MonoBase {
 public:
  engine::Ref<LudraButton> NextButton;
  std::function<void()> OnNextButtonClickedListener;

  virtual void Initilize();
  void SetNextButtonActive(bool active);
  bool IsNextButtonActive() const;
  void OnNextButtonClicked();
};

// Each page's own view: the base view under the page's name.
class InGamePlayerResultView : public InGameResultBaseView {};
class InGameRewardResultView : public InGameResultBaseView {};
class InGameFriendResultView : public InGameResultBaseView {};

// A page of the results. The page protocol is `BehaviourEnunerator`; a page gives its show
// routine (its groups one after another), its popups and its groups' hide routines, and skips by
// completing what it shows.
class InGameResultPerformanceBase : public Zel::Common::MonoBase {
 public:
  static constexpr float AfterShowSeconds = 1;

  engine::Ref<InGameResultBaseView> View;
  engine::Ref<InGameResultPresenter> Root;

  virtual void Initialize(std::shared_ptr<QuestEndResultModel> result, int64_t playerSideTotalDamage);
  engine::Steps BehaviourEnunerator();
  // Stops the show routine and completes every group.
  virtual void SkipPerformance();
  void SetSkipButtonActive(bool active);
  // What the page shows of itself (the seam and recording names: "PlayerResult", ...).
  virtual std::string PanelName() const = 0;

 protected:
  virtual engine::Steps ShowEnumerator() { return engine::Steps::Empty(); }
  virtual std::vector<engine::Steps> PopupEnumerators() { return {}; }
  virtual std::vector<engine::Steps> HideEnumerators() { return {}; }
  virtual void SkipGroups() {}
  std::shared_ptr<QuestEndResultModel> result_;
  int64_t playerSideTotalDamage_ = 0;

 private:
  engine::Coroutine showHandle_;
  bool showing_ = false;
  bool nextPushed_ = false;
};

// ---- the root ----

class InGameResultPresenter : public Zel::Common::MonoBase, public IInGameResultPresenter {
 public:
  static constexpr float WinVoiceSeconds = 1, EndSeconds = 1;
  static constexpr const char* kClearTitleFailed = "The clear title's image could not be loaded: the results go on without it";

  std::string questClearTitlePrefab, playerResultPrefab, rewardResultPrefab, worldRaidRewardResultPrefab,
      campaignRewardResultPrefab, friendResultPrefab;
  engine::Ref<InGameQuestClearTitlePresenter> questClearTitlePresenter;
  engine::Ref<InGameResultPerformanceBase> performanceBase;
  engine::Ref<InGameResultView> view;
  // The room's players of a co-op stage, for the reward page's luck bonus (none in single play).
  std::vector<RoomPlayerInfo> RoomPlayerInfoList;

  void Initialize(int32_t episodeId, int64_t playerSideTotalDamage) override;
  InGameResultModel& Model() override { return model_; }
  engine::Steps BehaviourEnumerator(bool playSe) override;
  void AndroidBack() override;
  void OnSkipButtonClicked();
  void DestroyPerformance();
  InGameResultView* View() const { return view.get(); }
  // The pages run so far, in order (their `PanelName`s).
  const std::vector<std::string>& PanelsShown() const { return shown_; }

  engine::Steps PlayerResultEnumerator();
  engine::Steps RewardResultEnumerator();
  engine::Steps FriendResultEnumerator();

 private:
  engine::Steps PageEnumerator(std::string templatePath);
  InGameResultModel model_;
  int32_t episodeId_ = 0;
  int64_t playerSideTotalDamage_ = 0;
  std::vector<std::string> shown_;
};

// The root's and pages' templates, made by code (objects named after the views' fields).
struct InGameResultTemplates {
  static constexpr const char* Root = "Battle/Hud/Result/InGameResult";
  static constexpr const char* PlayerResult = "Battle/Hud/Result/InGamePlayerResult";
  static constexpr const char* RewardResult = "Battle/Hud/Result/InGameRewardResult";
  static constexpr const char* WorldRaidRewardResult = "Battle/Hud/Result/InGameWorldRaidRewardResult";
  static constexpr const char* CampaignRewardResult = "Battle/Hud/Result/InGameCampaignRewardResult";
  static constexpr const char* FriendResult = "Battle/Hud/Result/InGameFriendResult";
  static void Register();
  // A page object with its view (the page's own kind of `InGameResultBaseView`) and next button;
  // the page's own component and groups are added by its builder.
  template <class PageView>
  static engine::GameObject* BuildPageBase(const char* name) {
    auto* go = NewPage(name);
    AddNextButton(go, go->AddComponent<PageView>());
    return go;
  }
  static engine::GameObject* NewPage(const char* name);
  static void AddNextButton(engine::GameObject* page, InGameResultBaseView* view);
  // A UI object of `size` at `at` under `parent`: the pieces every result template is made of.
  static engine::GameObject* Rect(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size);
  // A result gauge with its "current" and "up" sliders.
  static InGameResultGaugeView* Gauge(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size);
  // The pages only show, but for their buttons: every graphic outside a button lets a touch pass,
  // so a panel laid over a button (the bonus status over the next button) never takes its tap.
  static engine::GameObject* TouchOnlyButtons(engine::GameObject* page);
};

// The battle's result root: the root template made under `parent` (the battle canvas's result
// root), scaled to fill its height, behind the sequence's seam, holding the room's players of a
// co-op stage (the luck bonus reads their parties). The handle forwards to the root while it
// lives (it goes with the battle screen) and answers with nothing once it is gone. None without a
// parent or when the template cannot be made (the battle then goes on with the stand-in).
std::shared_ptr<IInGameResultPresenter> MakeInGameResultPresenter(engine::Transform* parent,
                                                                  std::vector<RoomPlayerInfo> roomPlayers = {});

// Waits until `sequence` completes (a skip may complete it on any frame); none ends at once.
engine::Steps InGameResultWaitFor(engine::tween::Sequence sequence);

}  // namespace Ludra
