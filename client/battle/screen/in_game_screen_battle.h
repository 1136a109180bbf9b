#pragma once
// The battle a battle screen runs, built from its stage set-up: the party from the player's units
// in the stage's party slots, the waves the server sent, the quest's server side on, and the
// move to the next screen handed to the screen. Kept apart from the screen types so that the
// quest clients' declarations and the screen system's never meet in one file.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_next_screen.h"
#include "client/battle/sequence/in_game_progress.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/hook.h"

namespace Ludra {

class InGameBattleModel;
class InGameMultiModel;
class InGameProgressBasePresenter;
class InGameQuestStageData;
struct SettingSaveData;

struct InGameScreenBattle {
  // The battle of a solo, tutorial, co-op, fallback or world raid set-up (a co-op or fallback
  // party from the room players' parties); none (logged) when the set-up
  // is empty (no start data, waves refused) or no unit of its party can be made.
  static std::shared_ptr<InGameBattleModel> Create(const InGameQuestStageData& stage);
  // Registers the behaviours (a co-op stage's co-op ones, with the room's players and the
  // messages received before the screen opened); the battle's end moves to the screen numbered
  // `moveScreen`'s argument.
  static void Initialize(InGameProgressBasePresenter* presenter, InGameSeams seams,
                         const std::shared_ptr<InGameBattleModel>& model, std::function<void(int32_t)> moveScreen,
                         const InGameQuestStageData* stage = nullptr);
  // The battle's two start lines: what is fought ("InGameStartInfo => BattleType:… QuestType:…
  // EpisodeId:… StageId:… PartyUnitList:…", the party's unit ids in order) and the stored play
  // settings ("InGameStartSetting => GameSpeed(1or2):… AutoMode(0or1):… BattleLog(0or1):…
  // OverdriveCut(0or1):… Quality:… BGM:… SE:… VOICE:…"), the quest type and quality by name.
  static std::vector<std::string> StartLogLines(const InGameBattleModel& model, const SettingSaveData& settings);
  // The back key may open the battle menu: in the command wait, auto mode off, not a tutorial
  // and, in co-op, before my units' commands were all chosen.
  static bool AcceptsBackKey(const InGameBattleModel& model, Progress state);
  // Told of every battle made (the tool and tests set the player's side here).
  static engine::Hook<void(InGameBattleModel&)>& CreatedHook();
  // Told of the co-op part of every co-op battle made (tests play the player's hands here; unset:
  // nobody is told).
  static engine::Hook<void(InGameMultiModel&)>& CreatedMultiHook();
  // The battle's decided move (with the end's device save writes done) offered to the area that
  // owns its target, which moves with the set-up its screens need; true when it took the move.
  // Unset, declined, or a move without a decision: the plain move of `moveScreen`.
  static engine::Hook<bool(const InGameNextScreenMove&)>& NextScreenMoveHook();
};

}  // namespace Ludra
