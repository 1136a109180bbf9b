#pragma once
// The battle screen: every battle starts here from one start record put into its model by the
// screen that moves to it. Before it moves in, it builds the battle (stage set-up, party, waves,
// the progress presenter with its behaviours); once moved in it plays the battle music and sets
// the first state. The UI root's movie display, downloading display, header and footer are hidden
// for the battle and the game speed goes back to 1 when the screen is left. A start record missing
// or refused is logged and leads home.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "client/battle/rules/battle_info.h"
#include "client/battle/screen/in_game_progress_parts.h"
#include "client/battle/sequence/in_game_seams.h"
#include "client/screens/ludra_screen_presenter.h"
#include "engine/hook.h"

namespace Ludra {

class InGameBattleModel;
class InGameCanvas;
class InGameProgressBasePresenter;

class InGameScreenModel : public ScreenModelBase {
 public:
  std::optional<InGameSingleStartData> SingleStartData;
  std::optional<::Ludra::MultiQuestStartData> MultiStartData;
  std::optional<InGameWorldRaidStartData> WorldRaidStartData;
  std::optional<::Ludra::MultiFallbackStartData> MultiFallbackStartData;
  InGameQuestStageData::ReturnType ReturnType = InGameQuestStageData::ReturnType::None;
};

// The screen's view: the camera that draws the battle canvas.
class InGameScreenView : public LudraScreenView {
 public:
  InGameScreenView() = default;
  InGameScreenView(const InGameScreenView& o) : LudraScreenView(o), MainCamera(o.MainCamera) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenView::RemapReferences(map);
    map.Remap(MainCamera);
  }
  engine::Ref<engine::Camera> MainCamera;
};

class InGameScreenPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::InGameScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<InGameScreenModel>(); }
  InGameScreenModel* ScreenModel() const { return static_cast<InGameScreenModel*>(Model()); }

  engine::Steps OnInitialize() override;
  engine::Steps PredownloadEnumerator() override;
  engine::Steps BeforeMoveInEnumerator() override;
  engine::Steps OnMoveEndEnumerator() override;
  engine::Steps OnMoveOutEnumerator() override;
  void OnDestroy() override;
  void AndroidBack() override;

  // Builds the set-up from the model's start record, then the progress presenter and its battle.
  InGameProgressInitializeParam SetUp();
  InGameProgressInitializeParam CreateInitalizeParam();
  void AttachInGameProgress();
  void HideInGameStartLoading();
  bool JudgeInvalidAndroidBackKey() const;
  // The UI root's objects a battle does not use on or off: the movie display, the downloading
  // display (each only once made), the header and the footer.
  void SwitchActiveUnuseUIRootObjects(bool isActive);

  InGameProgressBasePresenter* ProgressPresenter() const { return _progress.get(); }
  // The battle canvas (none when its template is not registered) and the screen's view.
  InGameCanvas* Canvas() const { return _inGameCanvas.get(); }
  InGameScreenView* View() const { return _inGameView.get(); }
  engine::GameObject* InGame3dRoot() const { return _3dRoot.get(); }
  const std::shared_ptr<InGameBattleModel>& Battle() const { return battle_; }
  const std::shared_ptr<InGameQuestStageData>& StageData() const { return stageData_; }
  // The battle menu's setting button (the back key opens the menu through it).
  std::function<void()> OnSettingButtonClickedListener;

  // Registers the screen's template under its screen name.
  static void RegisterTemplate();
  // The battle's seed: by default the first value of a generator seeded from the clock.
  static engine::Hook<int32_t()>& SeedSource();
  // The presentation, HUD and cut scenes the battle reaches; InGameSeams::Default() when none is set.
  static engine::Hook<InGameSeams()>& SeamsSource();

 private:
  engine::Ref<InGameProgressBasePresenter> _progress;
  engine::Ref<InGameCanvas> _inGameCanvas;
  engine::Ref<InGameScreenView> _inGameView;
  engine::Ref<engine::GameObject> _3dRoot;
  std::shared_ptr<InGameQuestStageData> stageData_;
  std::shared_ptr<InGameBattleModel> battle_;
  InGameSeams seams_;
  bool _isShowInGameStartLoading = false;
  bool refused_ = false;
};

}  // namespace Ludra
