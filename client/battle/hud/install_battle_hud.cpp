#include "client/battle/hud/install_battle_hud.h"

#include "client/battle/hud/battle_hud_field.h"
#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/command/battle_menu.h"
#include "client/battle/hud/command/in_game_stamp.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/periphery/battle_log_panel.h"
#include "client/battle/hud/periphery/in_game_drop_item_count.h"
#include "client/battle/hud/periphery/in_game_secret_cut_in.h"
#include "client/battle/hud/periphery/in_game_stage_title.h"
#include "client/battle/hud/periphery/in_game_wave_count.h"
#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/presentation/directions/cinema_director_seam.h"
#include "client/battle/presentation/panels/battle_menu_popup.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/rules/battle_info.h"
#include "client/battle/rules/battle_unit.h"
#include "client/battle/screen/in_game_progress_parts.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/director/cinema_director.h"
#include "client/core/log/localization.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace Ludra {

namespace {
std::shared_ptr<InGameHudSequenceTable>& Current() {
  static engine::RunResetValue<std::shared_ptr<InGameHudSequenceTable>> current;
  return *current;
}
std::shared_ptr<BattleHudCounterModels>& CurrentCounters() {
  static engine::RunResetValue<std::shared_ptr<BattleHudCounterModels>> current;
  return *current;
}
std::shared_ptr<BattleHudStampSeam>& CurrentStamp() {
  static engine::RunResetValue<std::shared_ptr<BattleHudStampSeam>> current;
  return *current;
}
// The battle made last and the table it was made with. The screen makes the battle just before its
// progress presenter's parts, so the parts' maker finds its battle here.
struct MadeBattle {
  std::weak_ptr<InGameHudSequenceTable> Table;
  InGameBattleModel* Battle = nullptr;
  // The battle's canvas and stage once its parts are made: the results are made under the
  // canvas's result root with the stage's room players.
  struct Parts {
    engine::Ref<InGameCanvas> Canvas;
    std::shared_ptr<InGameQuestStageData> StageData;
  };
  std::shared_ptr<Parts> Canvas;
};
MadeBattle& LastBattle() {
  static engine::RunResetValue<MadeBattle> last;
  return *last;
}

// The HUD's parts of the battle screen's progress presenter, under the battle canvas's roots.
// The command input's hide, then the whole HUD's.
engine::Steps InstallBattleHudHideForWithdraw(engine::Ref<InGameProgressPresenter> progress,
                                              std::weak_ptr<InGameHudSequenceTable> table) {
  if (auto t = table.lock()) {
    engine::Steps hide = t->PlayEnumerator("CommandInput.Hide");
    co_yield hide;
  }
  if (!progress) co_return;
  engine::Steps all = progress->HideAllUiEnumerator();
  co_yield all;
}

// The battle menu popup's withdraw: the popup closes and a confirmation asks; its OK hides the
// command input and the whole HUD, and once the confirmation is gone the battle is given up (a
// co-op fallback's as such) and shows its defeat.
void InstallBattleHudWithdraw(BattleMenuPresenter& menu, InGameBattleModel* battle, engine::Ref<InGameProgressPresenter> progress,
                              std::weak_ptr<InGameHudSequenceTable> table) {
  if (auto* open = menu.BattleMenuPopupCache.get()) open->Close();
  engine::Ref<BattleMenuPresenter> menuRef(&menu);
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([menuRef, battle, progress, table](Popups::LudraSimplePopup* p) {
    p->openedEvent.Add([menuRef] {
      if (menuRef) menuRef->IsShowingPopup = true;
    });
    p->SetDestroyedAction([menuRef] {
      if (menuRef) menuRef->IsShowingPopup = false;
    });
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
    p->SetTitleText(Localization::Get("InGameWithdrawPopupTitle"));
    p->SetText(Localization::Get(battle->Mode == InGameMode::WorldRaid ? "InGameWithdrawPopupWorldRaidText"
                                                                       : "InGameWithdrawPopupText"));
    engine::Ref<Popups::LudraSimplePopup> self(p);
    p->SetOkButton(
        [self, menuRef, battle, progress, table] {
          if (!self) return;
          self->SetDestroyedAction([menuRef, battle, progress] {
            if (menuRef) menuRef->IsShowingPopup = false;
            if (!progress) return;
            battle->Retire = battle->Mode == InGameMode::MultiFallback ? RetireStatus::FallbackWithdraw : RetireStatus::Withdraw;
            progress->BaseModel().SetProgress(Progress::StageFailDirection);
          });
          if (progress) progress->StartCoroutine(InstallBattleHudHideForWithdraw(progress, table));
          self->Close();
        },
        Localization::Get("InGameWithdrawPopupTitleOk"));
  });
  if (popup) popup->Open();
}

void MakeBattleHudProgressPart(InGameProgressPresenter& progress, const InGameProgressInitializeParam& param,
                               const InGameSeams& seams, InGameProgressPart part) {
  InGameCanvas* canvas = param.InGameCanvas;
  auto table = Current();
  const MadeBattle& made = LastBattle();
  // A table whose battle was not made through the hook (or a later one's) is not this battle's.
  if (!canvas || !table || !made.Battle || made.Table.lock() != table) return;
  if (made.Canvas) *made.Canvas = {canvas, param.StageData};
  BattleHudRoots roots;
  switch (part) {
    case InGameProgressPart::CommandInput:
      roots.CommandInputUiRoot = canvas->CommandInputUiRoot.get();
      roots.Popups = true;
      break;
    case InGameProgressPart::BattleMenu: roots.SideMenuUiRoot = canvas->SideMenuUiRoot.get(); break;
    case InGameProgressPart::Stamp: roots.StampButtonRoot = canvas->StampButtonRoot.get(); break;
    case InGameProgressPart::DropItemCount: roots.DropItemCountRoot = canvas->DropItemCountRoot.get(); break;
    case InGameProgressPart::Fader: roots.FaderRoot = canvas->FaderRoot.get(); break;
    case InGameProgressPart::StageTitle: roots.StageTitleUiRoot = canvas->StageTitleUiRoot.get(); break;
    case InGameProgressPart::WaveTurnCount: roots.WaveCountRoot = canvas->WaveCountRoot.get(); break;
    case InGameProgressPart::WaveCountCutIn: roots.WaveCountCutInUiRoot = canvas->WaveCountCutInUiRoot.get(); break;
    case InGameProgressPart::TurnCountCutIn: roots.TurnCountCutInUiRoot = canvas->TurnCountCutInUiRoot.get(); break;
    case InGameProgressPart::BattleLog: roots.BattleLogRoot = canvas->BattleLogRoot.get(); break;
    case InGameProgressPart::SecretCutIn: roots.SecretCutInRoot = canvas->SecretCutInRoot.get(); break;
    default: return;
  }
  // The command screen, menu and stamp button take touches: the canvas is raycast from now on.
  if (auto* c = canvas->Canvas.get(); c && !c->gameObject()->GetComponent<engine::GraphicRaycaster>())
    c->gameObject()->AddComponent<engine::GraphicRaycaster>();
  roots.Canvas = canvas;
  roots.StageData = param.StageData;
  BattleHudPresenters presenters = CreateBattleHudPresenters(roots, *made.Battle, table.get());
  // The turn end shows the drop counter's counts, so it comes with the counter.
  if (part == InGameProgressPart::DropItemCount) {
    RegisterTurnEndDirection(*table, *made.Battle, seams, presenters.DropItemCount);
    if (auto counters = std::dynamic_pointer_cast<BattleHudCounterModels>(seams.Counters))
      counters->Bind(presenters.DropItemCount);
  }
  if (part == InGameProgressPart::WaveTurnCount)
    if (auto counters = std::dynamic_pointer_cast<BattleHudCounterModels>(seams.Counters))
      counters->Bind(presenters.WaveTurnCountPresenter);
  // The gauge, arrows and cursors over the field's units (the real presentation's, when it is there).
  JoinBattleHudToField(presenters, seams, table.get());
  // The HUD's templates are laid out on a 1920 x 1080 screen; the battle canvas is smaller (its own
  // reference size), so each part is scaled to fill its root's height. A part placed off the
  // root's centre (the side menu at the right edge, the battle log at the left) has its offset
  // scaled alike: unscaled, it would lie beyond the screen's edge, where no tap reaches it.
  engine::Canvas::ForceUpdateCanvases();
  auto fit = [](engine::MonoBehaviour* part, engine::Transform* of) {
    auto* root = dynamic_cast<engine::RectTransform*>(of);
    if (!part || !root || root->rect().height <= 0) return;
    float k = root->rect().height / 1080.0f;
    part->transform()->SetLocalScale({k, k, 1});
    if (auto* placed = dynamic_cast<engine::RectTransform*>(part->transform())) {
      const engine::Vector2 at = placed->anchoredPosition();
      placed->SetAnchoredPosition({at.x * k, at.y * k});
    }
  };
  fit(presenters.CommandInput, roots.CommandInputUiRoot);
  fit(presenters.BattleMenu, roots.SideMenuUiRoot);
  fit(presenters.StampButton, roots.StampButtonRoot);
  fit(presenters.DropItemCount, roots.DropItemCountRoot);
  fit(presenters.StageTitle, roots.StageTitleUiRoot);
  fit(presenters.WaveTurnCountPresenter, roots.WaveCountRoot);
  fit(presenters.WaveCountCutIn, roots.WaveCountCutInUiRoot);
  fit(presenters.TurnCountCutIn, roots.TurnCountCutInUiRoot);
  fit(presenters.BattleLog, roots.BattleLogRoot);
  fit(presenters.SecretCutIn, roots.SecretCutInRoot);
  // The director's timeline fades drive the battle's fader.
  if (auto* fader = presenters.Fader)
    if (auto seam = std::dynamic_pointer_cast<CinemaDirectorSeam>(param.CinemaDirector))
      if (auto* director = seam->Director()) director->SetFaderPresenter(fader, canvas->Canvas.get());
  SetBaseEvent(progress, presenters, *made.Battle, seams);
}
}  // namespace

void SetBaseEvent(InGameProgressPresenter& progress, const BattleHudPresenters& presenters, InGameBattleModel& battleModel,
                  const InGameSeams& seams) {
  auto table = Current();
  if (auto* input = presenters.CommandInput) {
    // The status list is the field's: asked through the battle's HUD names, which reach it.
    engine::Ref<InGameProgressPresenter> progressRef(&progress);
    engine::Ref<InGameCommandInputPresenter> inputRef(input);
    std::weak_ptr<InGameHudPresenters> hud = seams.Hud;
    auto play = [progressRef, inputRef, hud](const char* name) {
      auto h = hud.lock();
      auto* model = inputRef ? inputRef->Model() : nullptr;
      auto unit = model ? model->CurrentUnit() : nullptr;
      if (!h || !progressRef || !unit) return;
      progressRef->StartCoroutine(h->PlayEnumerator(std::string(name) + "(" + unit->UniqueUnitId() + ")"));
    };
    input->OnUnitStatusInfoButtonClickedListener = [play] { play("UnitStatusDetail.Toggle"); };
    input->OnChangeUiWithUnitListener = [play] { play("UnitStatusDetail.Refill"); };
  }
  if (auto* menu = presenters.BattleMenu) {
    engine::Ref<BattleMenuPresenter> menuRef(menu);
    InGameBattleModel* battle = &battleModel;
    // The setting button is the screen's (the back key reaches the same listener); the menu lives
    // under the screen's canvas, so the screen outlives it. Unless the screen was given another
    // listener, it opens the battle menu popup.
    if (auto* screen = progress.gameObject()->GetComponentInParent<InGameScreenPresenter>()) {
      if (!screen->OnSettingButtonClickedListener) {
        engine::Ref<InGameProgressPresenter> progressRef(&progress);
        std::weak_ptr<InGameHudSequenceTable> tableRef = table;
        screen->OnSettingButtonClickedListener = [menuRef, battle, progressRef, tableRef] {
          if (!menuRef) return;
          menuRef->OpenBattleMenuPopup(
              battle->Mode == InGameMode::Multi,
              [menuRef, battle, progressRef, tableRef] {
                if (menuRef) InstallBattleHudWithdraw(*menuRef, battle, progressRef, tableRef);
              },
              [progressRef, tableRef](bool shouldShow) {
                auto t = tableRef.lock();
                if (!t || !progressRef) return;
                progressRef->StartCoroutine(t->PlayEnumerator(shouldShow ? "BattleLog.Show" : "BattleLog.Hide"));
              });
        };
      }
      menu->OnSettingButtonClickedListener = [screen] {
        if (screen->OnSettingButtonClickedListener) screen->OnSettingButtonClickedListener();
      };
    }
    menu->OnEnemyStatusInfoButtonClickedListener = [menuRef, battle] {
      if (!menuRef) return;
      std::vector<std::shared_ptr<EnemyBattleDataModel>> enemies;
      for (const auto& unit : battle->CurrentWaveEnemyBattleModelList)
        if (auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(unit)) enemies.push_back(enemy);
      menuRef->OpenEnemyStatusInfoMenuPopup(std::move(enemies));
    };
  }
}

std::shared_ptr<InGameHudSequenceTable> CurrentBattleHud() { return Current(); }
std::shared_ptr<BattleHudStampSeam> CurrentBattleHudStamp() { return CurrentStamp(); }
std::shared_ptr<BattleHudCounterModels> CurrentBattleHudCounters() { return CurrentCounters(); }

void BattleHudCounterModels::Bind(InGameDropItemCountPresenter* counter) { counter_ = counter; }

void BattleHudCounterModels::SetDropItemCounts(int32_t common, int32_t rare, int32_t superRare) {
  if (auto* c = counter_.get(); c && c->Model()) {
    c->Model()->SetCommonItemCount(common);
    c->Model()->SetRareItemCount(rare);
    c->Model()->SetSuperRareItemCount(superRare);
    return;
  }
  if (earlier_) earlier_->SetDropItemCounts(common, rare, superRare);
}

void BattleHudCounterModels::Bind(InGameWaveCountPresenter* counter) { waveCounter_ = counter; }

void BattleHudCounterModels::SetCurrentWave(int32_t wave) {
  if (auto* c = waveCounter_.get(); c && c->Model()) {
    c->Model()->SetCurrentWave(wave);
    return;
  }
  if (earlier_) earlier_->SetCurrentWave(wave);
}

void InstallBattleHud() {
  auto& source = InGameScreenPresenter::SeamsSource();
  source = [earlier = source] {
    InGameSeams seams = earlier ? earlier() : InGameSeams::Default();
    // The names the HUD has no presenter for go on to the earlier source's HUD (a test's record of
    // them). With no earlier source there is no HUD behind: such a name is an error line.
    auto table = std::make_shared<InGameHudSequenceTable>(earlier ? seams.Hud : nullptr);
    seams.Hud = table;
    Current() = table;
    // The stamp button is made with the battle's canvas; until then the earlier one answers.
    auto counters = std::make_shared<BattleHudCounterModels>(seams.Counters);
    seams.Counters = counters;
    CurrentCounters() = counters;
    auto stamp = std::make_shared<BattleHudStampSeam>(seams.StampPresenter);
    seams.StampPresenter = stamp;
    CurrentStamp() = stamp;
    return seams;
  };
  InGameProgressPresenter::PartMakers()["BattleHud"] = MakeBattleHudProgressPart;
  auto& hook = InGameScreenBattle::CreatedHook();
  hook = [earlier = hook](InGameBattleModel& battle) {
    if (earlier) earlier(battle);
    // The screen makes its seams (and so the table) before it makes the battle. The hook lives in
    // the battle, so the battle it is handed is the one it belongs to.
    std::weak_ptr<InGameHudSequenceTable> table = Current();
    InGameBattleModel* self = &battle;
    auto canvas = std::make_shared<MadeBattle::Parts>();
    LastBattle() = {table, self, canvas};
    // The real results under the battle canvas's result root; a battle without the HUD's canvas
    // (its parts never made) keeps the default result screens, as does one whose results an earlier hook gave.
    if (!battle.Seams.IngameResultTemplate)
      battle.Seams.IngameResultTemplate = [canvas]() -> std::shared_ptr<IInGameResultPresenter> {
        auto* c = canvas->Canvas.get();
        if (!c) return nullptr;
        return MakeInGameResultPresenter(
            c->InGameResultRoot.get(), canvas->StageData ? canvas->StageData->RoomPlayerInfoList : std::vector<RoomPlayerInfo>{});
      };
    battle.Seams.PlayerInput = [table, self](InGameCommandWaitBehaviour& wait) {
      if (auto hud = table.lock()) {
        hud->TakeCommandWait(wait, *self);
        return;
      }
      // No HUD (the screen's seams came from elsewhere): the attack button decides.
      wait.OnAttackButtonClicked();
    };
  };
}

}  // namespace Ludra
