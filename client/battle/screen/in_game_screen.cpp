/*
 * Runs the battle screen from its creation to its removal. `OnInitialize` prepares the random
 * seed, the seams, the 3D root and the canvas; `SetUp`, run from the predownload step, needs them
 * to build the stage data, the battle and the progress presenter. `OnMoveEndEnumerator` then
 * downloads the solo assets, starts the music and sets the first progress state, which starts the
 * battle. A set-up that fails only raises `refused_`, and the player is sent home once the move in
 * has ended. Leaving restores the shared UI and the time scale.
 */
#include "client/battle/screen/in_game_screen.h"

#include <chrono>
#include <optional>

#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_resource_list_builder.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/sequence/in_game_stage_initialize.h"
#include "client/portraits/portrait_character_manager.h"
#include "client/screens/background_manager.h"
#include "client/core/app/device_managers.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/text_constants.h"
#include "client/resources/files/download_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/movie_display.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "engine/time.h"

namespace Ludra {

namespace {
engine::Steps Nothing() { co_return; }

// A generator seeded from the clock, as the platform's default generator is; its first value.
int32_t DefaultSeed() {
  // The mask keeps the low 31 bits, so the cast never gives a negative seed: a clock of 2147483653
  // ms, which is 2^31 + 5, gives 5.
  auto ticks = std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
  return BattleRandomGenerator(static_cast<int32_t>(ticks & 0x7fffffff)).InternalSample();
}
}  // namespace

// Empty unless something installs a function; `OnInitialize` then seeds from the clock. Installing
// one that returns a fixed number makes the seed repeatable.
auto InGameScreenPresenter::SeedSource() -> engine::Hook<int32_t()>& {
  static engine::RunResetValue<engine::Hook<int32_t()>> source;
  return *source;
}

// Read once per screen in `OnInitialize`, so a hook installed later does not affect a screen
// already initialised.
auto InGameScreenPresenter::SeamsSource() -> engine::Hook<InGameSeams()>& {
  static engine::RunResetValue<engine::Hook<InGameSeams()>> source;
  return *source;
}

void InGameScreenPresenter::RegisterTemplate() {
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::InGameScreen)), [] {
    auto* go = engine::GameObject::Create(std::string(ScreenNameText(ScreenName::InGameScreen)));
    auto* presenter = go->AddComponent<InGameScreenPresenter>();
    auto* view = go->AddComponent<InGameScreenView>();
    // The camera that draws the battle canvas: UI layer only, over the 3D camera.
    auto* cameraObject = engine::GameObject::Create("InGameUiCamera", go->transform());
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->cullingMask = 1 << 5;
    camera->depth = 10;
    view->MainCamera = camera;
    presenter->_view = view;
    // The same view goes into both fields; `OnInitialize` takes the canvas camera from this one.
    presenter->_inGameView = view;
    return go;
  });
  InGameProgressPresenter::RegisterTemplate();
  // What a story scene leaves behind goes before a battle's stage is set up.
  InGameStageInitializeSteps::SingletonRemovers()["BattleScreen"] = [] {
    BackgroundManager::RemoveInstance();
    CharacterCubismManager::RemoveInstance();
  };
}

engine::Steps InGameScreenPresenter::OnInitialize() {
  // The device's physical memory, for reading a battle's log against the device it ran on.
  Zel::Common::DebugLog::Log("[InGameScreenPresenter.OnInitialize] " + Zel::Common::MemorySizeText::Text());
  // Held in a named local so the base's steps live in this coroutine's frame until they have
  // finished.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // Hides the shared movie, download, header and footer objects for the battle;
  // `OnMoveOutEnumerator` shows them again.
  SwitchActiveUnuseUIRootObjects(false);
  auto& seed = SeedSource();
  // Seeded here, before `SetUp` creates the battle, so that any number drawn during creation
  // already comes from this seed.
  InGameRandomSingleton::Instance()->SetUp(seed ? seed() : DefaultSeed());
  InGameRandomSingleton::Instance()->ResetStatusIdSeed();
  auto& seams = SeamsSource();
  seams_ = seams ? seams() : InGameSeams::Default();
  _3dRoot = engine::GameObject::Create("InGame3dRoot", transform());
  // The battle canvas, drawn by the view's camera; the progress presenter makes the battle's
  // panels under its roots.
  if (engine::Templates::Has(InGameCanvas::TemplatePath))
    if (auto* go = engine::InstantiateTemplate(InGameCanvas::TemplatePath, transform()))
      _inGameCanvas = go->GetComponent<InGameCanvas>();
  // Null when the template is not registered or could not be instantiated. The set-up goes on and
  // passes the null canvas to the part makers.
  if (auto* canvas = _inGameCanvas.get()) {
    canvas->SetCamera(_inGameView ? _inGameView->MainCamera.get() : nullptr);
    canvas->Initialize();
  }
}

// This is not a coroutine itself, so `SetUp` runs in full at the call and not when the returned
// steps are first advanced. The steps that are returned do nothing.
engine::Steps InGameScreenPresenter::PredownloadEnumerator() {
  SetUp();
  return Nothing();
}

InGameProgressInitializeParam InGameScreenPresenter::CreateInitalizeParam() {
  InGameProgressInitializeParam param;
  param.InGameCanvas = _inGameCanvas.get();
  param.InGame3dRoot = _3dRoot.get();
  param.CinemaDirector = seams_.Director;
  auto* model = ScreenModel();
  InGameStageResumeSource resume;
  // Whether this player owns the co-op room: the room screen wrote it with the fresh resume record.
  resume.IsHost = [] {
    // Looked up each time it is asked, so the answer follows the current snapshot; with no
    // snapshot the player is not the host.
    auto saved = InGameSnapshotStore::Current();
    return saved && saved->PersonalData.IsHost;
  };
  // The first record present wins: co-op start, co-op fallback, world raid, then solo. If both a
  // co-op and a solo record are set, the solo one is ignored. With no model or no record the last
  // branch passes null, so `StageData` itself is never null and `SetUp` can dereference it.
  if (model && model->MultiStartData)
    param.StageData = std::make_shared<InGameQuestStageData>(*model->MultiStartData, resume);
  else if (model && model->MultiFallbackStartData)
    param.StageData = std::make_shared<InGameQuestStageData>(*model->MultiFallbackStartData, resume);
  else if (model && model->WorldRaidStartData)
    param.StageData = std::make_shared<InGameQuestStageData>(&*model->WorldRaidStartData, resume);
  else
    param.StageData =
        std::make_shared<InGameQuestStageData>(model && model->SingleStartData ? &*model->SingleStartData : nullptr, resume);
  param.StageData->SetReturnType(model ? model->ReturnType : InGameQuestStageData::ReturnType::None);
  return param;
}

void InGameScreenPresenter::AttachInGameProgress() {
  // Registers the template on demand, so the screen also works when its own `RegisterTemplate` has
  // not been run.
  if (!engine::Templates::Has(InGameProgressPresenter::TemplatePath)) InGameProgressPresenter::RegisterTemplate();
  engine::GameObject* go = engine::InstantiateTemplate(InGameProgressPresenter::TemplatePath, transform());
  // Stays null when the object could not be made, which `SetUp` turns into a refusal.
  _progress = go ? go->GetComponent<InGameProgressPresenter>() : nullptr;
}

// Builds the battle in a fixed order: stage data, battle, progress presenter, parts, behaviours.
// Each step uses what the one before it made. On an early return `battle_` or `_progress` is null,
// and `refused_` keeps later steps from using them.
InGameProgressInitializeParam InGameScreenPresenter::SetUp() {
  auto param = CreateInitalizeParam();
  stageData_ = param.StageData;
  battle_ = InGameScreenBattle::Create(*stageData_);
  if (!battle_) {
    // Nothing can be fought from it: the player goes home (the set-up logged why).
    refused_ = true;
    return param;
  }
  battle_->StartLogicVersion = stageData_->StartInGameLogicVersion();
  AttachInGameProgress();
  if (!_progress) {
    refused_ = true;
    return param;
  }
  // The battle's HUD and field under the canvas first; its behaviours are registered after them.
  static_cast<InGameProgressPresenter*>(_progress.get())->InitializeParts(param, seams_, stageData_->IsMultiMode());
  // The stage data is passed as a raw pointer; `stageData_` keeps it alive on this side.
  InGameScreenBattle::Initialize(
      _progress.get(), seams_, battle_,
      [](int32_t screen) {
        LudraTransitionScreenManager::Instance()->MoveScreen(static_cast<ScreenName>(screen), {.dispose = true});
      },
      stageData_.get());
  return param;
}

engine::Steps InGameScreenPresenter::BeforeMoveInEnumerator() {
  engine::Steps base = LudraScreenPresenter::BeforeMoveInEnumerator();
  co_yield base;
}

engine::Steps InGameScreenPresenter::OnMoveEndEnumerator() {
  if (UIRootManager::Exist()) {
    // Shown before the base steps so it covers the downloads as well. The flag records that this
    // screen owes one matching `HideLoading`.
    UIRootManager::Instance()->GetLoadingBarPresenter()->ShowLoading();
    _isShowInGameStartLoading = true;
  }
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  // Handled here rather than in `SetUp`, so the move home is requested after the move into this
  // screen has ended. It comes before the first use of `stageData_` and `_progress` below.
  if (refused_) {
    HideInGameStartLoading();
    Zel::Common::DebugLog::LogError("InGameScreen: the battle cannot start; moving to MyPageScreen");
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen, {.dispose = true});
    co_return;
  }
  // The stage's assets before the music: the first list, then what its timelines refer to. A
  // co-op battle's assets came with its room.
  if (!stageData_->IsMultiMode()) {
    {
      engine::Steps first = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(
          InGameResourceListBuilder::GetFirstDownloadResourceList(*stageData_), nullptr);
      co_yield first;
    }
    // The empty optional means the list has not been delivered yet, while an empty vector means it
    // came with nothing in it. The loop below waits on that difference, so a list delivered after
    // the builder's steps end is still picked up.
    auto second = std::make_shared<std::optional<std::vector<std::string>>>();
    {
      engine::Steps make = InGameResourceListBuilder::GetSecondDownloadResourceListEnumerator(
          *stageData_, gameObject(), [second](std::vector<std::string> list) { *second = std::move(list); });
      co_yield make;
    }
    while (!second->has_value()) co_yield engine::NextFrame{};
    engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(std::move(**second), nullptr);
    co_yield download;
  }
  // An id of zero or less starts no music.
  if (LudraSoundManager::Exist() && stageData_->BattleBgmId > 0)
    LudraSoundManager::Instance()->PlayBgm(static_cast<BgmDefine::Bgm>(stageData_->BattleBgmId));
  // Set before the progress changes below, so the end of the stage initialisation cannot be missed
  // and the loading display is taken down.
  _progress->OnBehaviourEnumeratorEndListener = [this](Ludra::Progress state) {
    if (state == Ludra::Progress::StageInitialize) HideInGameStartLoading();
  };
  _progress->BaseModel().SetProgress(Ludra::Progress::StageInitialize);
}

engine::Steps InGameScreenPresenter::OnMoveOutEnumerator() {
  SwitchActiveUnuseUIRootObjects(true);
  // The time scale is global, so a changed battle speed would carry over into the next screen.
  engine::Time::SetTimeScale(1.0f);
  engine::Steps base = LudraScreenPresenter::OnMoveOutEnumerator();
  co_yield base;
}

void InGameScreenPresenter::OnDestroy() {
  // Repeated here for a screen destroyed without its move-out steps having run; after a normal
  // exit it changes nothing.
  engine::Time::SetTimeScale(1.0f);
  HideInGameStartLoading();
}

void InGameScreenPresenter::HideInGameStartLoading() {
  // Reached from a refused start, from the end of the stage initialisation and from `OnDestroy`.
  // The flag lets only the first of them hide the display, so one show is never answered by two
  // hides.
  if (!_isShowInGameStartLoading) return;
  if (UIRootManager::Exist()) UIRootManager::Instance()->GetLoadingBarPresenter()->HideLoading();
  _isShowInGameStartLoading = false;
}

// True means the key is ignored: either there is no progress presenter yet, or input is switched
// off through the event system. Without an event system manager the key is accepted.
bool InGameScreenPresenter::JudgeInvalidAndroidBackKey() const {
  if (!_progress) return true;
  return EventSystemManager::Exist() && !EventSystemManager::Instance()->IsEnabledEventSystem();
}

void InGameScreenPresenter::AndroidBack() {
  // The first check also guards `_progress`, which is dereferenced further down.
  if (JudgeInvalidAndroidBackKey() || !battle_) return;
  // The result pages, once they exist, take the key and nothing else does; an overdrive's cut
  // scene not yet skipped is skipped by it.
  if (battle_->ResultPresenter) {
    battle_->ResultPresenter->AndroidBack();
    return;
  }
  // Asked before the progress check, so a cut scene can be skipped even in a state that does not
  // accept the back key. A key used for the skip does not open the settings as well.
  if (seams_.Director && seams_.Director->SkipPlayingOverDriveEffect()) return;
  if (!InGameScreenBattle::AcceptsBackKey(*battle_, _progress->BaseModel().CurrentProgress())) return;
  if (OnSettingButtonClickedListener) OnSettingButtonClickedListener();
}

// Each object may be absent and is then passed over. Nothing records the earlier state, so passing
// true shows them all, including one that was hidden before the battle.
void InGameScreenPresenter::SwitchActiveUnuseUIRootObjects(bool isActive) {
  if (!UIRootManager::Exist()) return;
  UIRootManager* root = UIRootManager::Instance();
  if (auto* movie = root->MovieDisplayOrNull()) movie->gameObject()->SetActive(isActive);
  // Two separate checks: the hook may not be installed, and an installed one may still return no
  // object.
  if (auto& downloading = UIRootManager::DownloadingDisplayObject())
    if (engine::GameObject* display = downloading()) display->SetActive(isActive);
  if (auto* header = UIRootManager::HeaderOrNull()) header->gameObject()->SetActive(isActive);
  if (auto* footer = UIRootManager::FooterOrNull()) footer->gameObject()->SetActive(isActive);
}

}  // namespace Ludra
