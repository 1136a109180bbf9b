#pragma once
// The HUD's share of the battle's set-up: the HUD presenters made from their templates under the
// canvas's roots, in the canvas's order, and the named sequences they answer registered in the
// battle's HUD table. Whoever builds the battle's canvas calls it (the field's progress set-up),
// once per battle, after `InstallBattleHud()` made the table; tests call it with roots of their own.
#include <memory>

#include "client/battle/hud/command/battle_menu.h"
#include "client/battle/hud/command/in_game_command_input_presenter.h"
#include "client/battle/hud/command/in_game_stamp.h"

namespace engine {
class Transform;
}

namespace Ludra {

class BattleLogPresenter;
class InGameBattleModel;
class InGameCanvas;
class InGameDropItemCountPresenter;
class InGameFaderPresenter;
class InGameQuestStageData;
class InGameStageTitlePresenter;
class InGameTurnCountCutInPresenter;
class InGameWaveCountCutInPresenter;
class InGameWaveCountPresenter;
class InGameHudSequenceTable;
class SecretCutInPresenter;
struct InGameSeams;

// The canvas roots the HUD's presenters go under (a root left empty: that part is not made).
struct BattleHudRoots {
  engine::Transform* CommandInputUiRoot = nullptr;
  engine::Transform* SideMenuUiRoot = nullptr;
  engine::Transform* StampButtonRoot = nullptr;  // used in co-op battles only
  engine::Transform* DropItemCountRoot = nullptr;
  engine::Transform* FaderRoot = nullptr;
  engine::Transform* StageTitleUiRoot = nullptr;
  engine::Transform* WaveCountRoot = nullptr;
  engine::Transform* WaveCountCutInUiRoot = nullptr;
  engine::Transform* TurnCountCutInUiRoot = nullptr;
  engine::Transform* BattleLogRoot = nullptr;
  engine::Transform* SecretCutInRoot = nullptr;  // the overdrive cut-in
  // The continue offer, the stone shop and the co-op fallback's popups through the popup manager
  // (the battle screen's): "ContinuePopup" then answers the battle's `ContinueAnswer`.
  bool Popups = false;
  // The stage's titles and boss name (none: empty texts).
  std::shared_ptr<InGameQuestStageData> StageData = nullptr;
  // The battle canvas the effects are placed for (its camera and sorting order); none: no camera.
  InGameCanvas* Canvas = nullptr;
};

struct BattleHudPresenters {
  InGameCommandInputPresenter* CommandInput = nullptr;
  // Its setting button's listener is the caller's to set (the screen's
  // `OnSettingButtonClickedListener`, which the back key also reaches).
  BattleMenuPresenter* BattleMenu = nullptr;
  InGameStampPresenterPresenter* StampButton = nullptr;
  InGameDropItemCountPresenter* DropItemCount = nullptr;
  // The cinema director's fade is handed this one (the caller's share).
  InGameFaderPresenter* Fader = nullptr;
  InGameStageTitlePresenter* StageTitle = nullptr;
  // The wave and turn counter (the world raid's layout in a world raid).
  InGameWaveCountPresenter* WaveTurnCountPresenter = nullptr;
  InGameWaveCountCutInPresenter* WaveCountCutIn = nullptr;
  InGameTurnCountCutInPresenter* TurnCountCutIn = nullptr;
  BattleLogPresenter* BattleLog = nullptr;
  SecretCutInPresenter* SecretCutIn = nullptr;
  // The overdrive cut-in is showing: from its start until its closing fade has ended (false
  // without a cut-in).
  bool IsPlayingSecretCutIn() const;
};

// Makes the presenters for `battle` and registers their names in `table` (none: the table of the
// battle whose seams were made last, `CurrentBattleHud()`); the table then hands each command
// wait to the command screen. Without a table (the HUD is not installed) nothing is made.
BattleHudPresenters CreateBattleHudPresenters(const BattleHudRoots& roots, InGameBattleModel& battle,
                                              InGameHudSequenceTable* table = nullptr);

// Registers "TurnEndDirection" in `table`: the turn-end direction over `battle`, the field's units
// when `seams` are the real field's, the seams' director for the last kill, and the drop counter
// (none: the counter's part is skipped). Names it plays behind the HUD go to the table's stand-in.
void RegisterTurnEndDirection(InGameHudSequenceTable& table, InGameBattleModel& battle, const InGameSeams& seams,
                              InGameDropItemCountPresenter* dropCounter);

}  // namespace Ludra
