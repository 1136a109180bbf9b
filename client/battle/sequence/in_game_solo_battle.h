#pragma once
// A battle run to its end on the progress presenter with the behaviours of every state: the
// stage and wave starts, command wait with its defaults, the turn's decision and settlement,
// its direction through the seams, next waves, the continue offer and the two ends. The battle
// snapshot is written at the stage start, at each next wave and after a continue, and a battle
// given a snapshot starts from it. With `ReportToServer` the continue, the quest end and the
// retire go to the quest API ("/quest/continue", "/quest/end", "/quest/retire") and the battle
// ends with the move to the next screen; co-op is not part of this form.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/input/in_game_command_input_model.h"
#include "client/battle/sequence/battle_menu_model.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/protocol/clients/multi_api.h"
#include "client/protocol/clients/quest_api.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_progress_rules.h"
#include "client/battle/sequence/in_game_turn_settlement.h"
#include "engine/hook.h"

namespace Ludra {

class InGameCommandWaitBehaviour;
class InGameJudgeData;
class IInGameResultPresenter;
class QuestEndResultModel;
class ResponseQuestendModelBase;

struct InGameWaveData {
  std::vector<EnemyBattleDataModel::EnemyInfo> Enemies;
  bool IsBoss = false;
};

class InGameBattleModel;

// What the screens and the co-op battle hand the battle: the steps it calls out to. Each
// comment says what the battle does while the step is unset.
struct InGameBattleSeams {
  // The stone shop the continue offer opens when the stones do not reach the price; the offer
  // opens again (asking `ContinueAnswer` again) once the shop has closed.
  std::function<void(InGameBattleModel&)> StoneShop;
  // The real result screens; unset, a recording stand-in of the result presenter's own.
  std::function<std::shared_ptr<IInGameResultPresenter>()> IngameResultTemplate;
  // The asset keys the result screens load, fetched with the loading bar once the quest end was
  // accepted; the battle screen gives them (without it nothing is fetched).
  std::function<std::vector<std::string>(const QuestEndResultModel&)> ResultAssetKeys;
  // Picks the win voice unit's index among `count` party units (uniform by default).
  std::function<int32_t(int32_t count)> PickWinVoiceIndex;
  // The story scene after a first clear: plays it and ends with the next screen; unset, the
  // story is skipped as if watched.
  std::function<void(InGameBattleModel&)> PlayQuestEndAdventure;
  // A co-op battle's own step once the server took its retire, before the defeat panel (the co-op
  // battle closes its connection from this side); unset for a solo battle.
  std::function<void()> AfterMultiRetire;
  // The move the battle ends with (after `NextScreen` is set).
  std::function<void(InGameExitScreen)> MoveScreen;
  // Per turn and party unit: the command to register in the command wait; none keeps the default.
  std::function<CommandPtr(const InGameBattleModel&, const std::shared_ptr<PlayerBattleDataModel>&)> CommandSource;
  // Whether the player continues when the party falls (the stand-in's answer to the continue popup).
  std::function<bool(const InGameBattleModel&)> ContinueAnswer;
  // The continue offer put to the player; `answer` may run frames later (a popup). Unset,
  // `ContinueAnswer` answers at once.
  std::function<void(const InGameBattleModel&, std::function<void(bool)> answer)> AskContinue;
  // A rejoined co-op battle's wait for the room's result of the interrupted turn, which becomes
  // the resumed record before the units are made (set by the co-op battle).
  std::function<engine::Steps()> ApplyMultiReturnDataEnumerator;
  // A co-op battle's win wait before its clear: the win is sent and the room's answered (set by
  // the co-op battle; unset in solo, where the clear follows at once).
  std::function<engine::Steps()> WaitInGameWinEnumerator;
  // A co-op battle's continue offer, run by the continue wait behaviour it is given (set by the
  // co-op battle): the loss announced, the room's offer under its time limit, and the server's
  // verdict setting the next state.
  std::function<engine::Steps(InGameBehaviourBase& behaviour)> MultiContinueEnumerator;
  // The player at the command wait, once its common start has ended (the HUD's buttons, taps,
  // commands chosen). Unset: `CommandSource`'s choices, then the attack button for the rest.
  std::function<void(InGameCommandWaitBehaviour&)> PlayerInput;
  // Told of each calculated command of a decided turn, in acting order.
  std::function<void(const InGameOneCommandResultData&)> OnCommandCalculated;
  // Where the battle's snapshot goes (the stage start, each next wave, a continue); unset, into
  // the device's resume save. A run that must leave the save files alone gives its own.
  std::function<void(const InGameSnapshot&)> WriteSnapshot;
};

// The quest API's answers at the battle's end, as the result screens read them.
struct InGameBattleAnswers {
  std::optional<ResponseQuestend> EndResponse;
  std::optional<ResponseQuestRetire> RetireResponse;
  std::optional<ResponseMultiquestFallbackend> FallbackEndResponse;
  // The accepted quest end of any kind, as the result screens read it.
  std::shared_ptr<ResponseQuestendModelBase> QuestEndModel;
  // The quest end result the result screens read.
  std::shared_ptr<QuestEndResultModel> QuestEndResult;
};

// The progress model's battle part: the battle as it stands, what it is handed and what the
// server answered at its end.
class InGameBattleModel {
 public:
  InGameBattleSeams Seams;
  InGameBattleAnswers Answers;

  InGameMode Mode = InGameMode::Single;
  std::shared_ptr<InGameCommandInputModel::PlayerUnitList> Party;
  std::vector<InGameWaveData> Waves;
  float AttackBounusRate = 0.0f;
  int32_t WorldRaidFinalTurnCount = 0;
  // A world raid's boss has taken this much damage from every player before this battle.
  int64_t DamagedBossHP = 0;
  // The music of the boss wave (0: none).
  int32_t BossBgmId = 0;

  int32_t CurrentWave = 1;
  int32_t CurrentTurn = 1;
  int32_t TurnCountFromWaveStart = 1;
  // The wave of the turn last decided: the decide step moves the battle on to the next wave at
  // once, so the turn's directions show this one.
  int32_t PrevTurnWave = 1;
  // The current wave's enemies, in wave order.
  UnitList CurrentWaveEnemyBattleModelList;
  std::unique_ptr<InGameCommandInputModel> CommandInput;
  std::vector<InGameDecidedTurn> Turns;
  std::vector<InGameTurnEndData> TurnEnds;
  std::vector<std::vector<std::shared_ptr<ICommandResultDirection>>> Directions;
  InGameSettlementTarget Settlement;
  bool PrevTurnWipedParty = false;
  bool IsWorldRaidLoseFinish = false, IsWorldRaidTurnOverFinish = false;
  std::vector<Progress> Visited;
  // Resume: the snapshot the stage initialise applies (set before Start); none starts fresh.
  std::optional<InGameSnapshot> ReturnSnapshot;
  bool IsReturned = false;
  // True from a resume until the end of the first turn fought after it.
  bool IsFirstReturnInGameTurn = false;
  // A tutorial writes no snapshot (and runs the guided command wait).
  bool IsTutorial = false;
  std::string ResultDiffCheckVersion = "1";
  // The battle logic version the quest started with, carried through every snapshot of it.
  int32_t StartLogicVersion = 0;
  std::string Result;  // "clear", "fail" once ended; "home" when a quest request failed

  // The quest's server side. Off, the ends only set `Result` (no request, no screen move).
  bool ReportToServer = false;
  std::string Token;
  // The co-op room a fallback battle came from (kept in every snapshot).
  std::string RoomId, RoomHash;
  // The co-op room's address, kept in every resume save so that a rejoin reconnects to it.
  std::string WsUri;
  int32_t QuestType = 1;
  bool IsHost = true;
  // Why the battle ends without a win; 0 while it is not being retired.
  RetireStatus Retire = static_cast<RetireStatus>(0);
  // The continue's price and the player's free and paid stones.
  int64_t ContinueStoneCount = 0;
  int64_t Stones = 0;
  std::optional<InGameExitScreen> NextScreen;
  // The whole move after the end (with the device save writes it made).
  std::optional<InGameNextScreenMove> NextMove;
  // The cleared episode and its story; the episode's first clear picks its own next screen.
  int32_t EpisodeId = 0;
  // The stage model the battle stands on (the resource lists' stage id; 0: none chosen).
  int32_t StageId = 0;
  int32_t StoryId = 0;
  bool IsFirstClear = false;
  // The story scene after the battle ("" for none) and whether it is skipped: the start's flag,
  // kept in the resume save, and read back from that save at the quest end.
  std::string ScenarioName;
  bool IsAdvSkip = false;
  // The result screens (a recording stand-in of their own unless `Seams.IngameResultTemplate`
  // gives the real ones).
  std::shared_ptr<IInGameResultPresenter> ResultPresenter;
  InGameNextScreenInput NextScreenInput() const;
  // The damage the party dealt in this battle (a world raid reports it): every calculated
  // command's damage added as the turn is decided; a resumed battle starts from its restored
  // judge counters.
  int64_t PlayerSideTotalDamage() const { return playerSideTotalDamage_; }
  // A calculated command's damage, counted only when the acting side is the player's (0).
  void AddTotalDamage(int32_t side, int64_t damage);
  // The quest result's battle summary as the quest-end request carries it: the party's last
  // values as `SetLastParameter` recorded them, else (a summary made outside the clear) as the
  // party stands.
  BattleInfo CreateBattleInfo() const;
  // The stage clear's record of the party's final values, on the last wave only (before it
  // nothing is written): each unit's HP limit and HP, and the last turn fought.
  void SetLastParameter();
  std::shared_ptr<InGameJudgeData> LastParameter;

  // The HUD's continue offer: `kContinuePopup` shows it (or, already open, asks again) and ends
  // at the player's answer, the offer left open; `kContinuePopupClose` closes it and ends once
  // it is gone. The offer stays open while the continue request runs and after a refusal.
  static constexpr const char* kContinuePopup = "ContinuePopup";
  static constexpr const char* kContinuePopupClose = "ContinuePopup.Close";
  // The turn of the last continue the server recorded for this quest (an interrupted quest's
  // playing record); 0 for none.
  int32_t LastContinueTurn = 0;
  // How the battle was entered again (the stage data's resume kind: 0 fresh, 4 a co-op battle
  // rejoined while its room played on).
  int32_t ReturnType = 0;
  static constexpr int32_t kReturnMulti = 4;
  // The battle menu's auto mode and game speed; the progress model's copy of auto mode.
  std::shared_ptr<BattleMenuModel> Menu = std::make_shared<BattleMenuModel>();
  bool IsAutoMode = false;
  // The co-op room plays at double speed.
  bool IsTwice = false;
  // The battle menu's setting and enemy status buttons take touches; the battle log is shown.
  bool MenuButtonsActive = false;
  bool BattleLogShowing = false;
  // The end of the co-op input round the server gave (Unix seconds; 0 outside co-op): the HUD's
  // countdown runs to it.
  int32_t CommandInputLimitTime = 0;
  // The unit whose detail panel is up (a long tap on a player unit).
  UnitPtr ShownUnitDetail;

  UnitList PlayerBattleModelList() const;
  // The unique ids of the party's dead units, and of those dead or knocked out, in party order.
  std::vector<std::string> DeadPlayerUniqueUnitIdList() const;
  std::vector<std::string> KnockedOutPlayerUniqueUnitIdList() const;
  // The first enemy of the current wave that is not dead; none when all are.
  UnitPtr UnknownTargetEnemy() const;
  // The decided turn of the current turn (the first such record); none once the turn has moved
  // on. A record of a turn in which a side was already down decided nothing and is passed over.
  InGameDecidedTurn* CurrentTurnCommandResultData();
  // The unit whose start voice plays: one draw of the battle generator among the standing
  // player units; none, and no draw, when all are down.
  UnitPtr DrawIngameStartVoiceUnit() const;
  // The party revived by a paid continue: every fallen unit back with full HP, then the skill
  // triggers of the party and of the current wave evaluated again.
  void ReviveForContinue();
  bool IsLastWave() const { return CurrentWave >= static_cast<int32_t>(Waves.size()); }
  // The battle's first turn or the first turn of a wave.
  bool IsFirstTurnOrWaveStart() const { return TurnCountFromWaveStart == 1; }
  // Every enemy of the current wave is down (dead or knocked out).
  bool IsCurrentWaveEnemyAnnihilation() const;
  // The last turn calculated: none before the first turn, after a resume (the turns are not
  // saved), or when the last turn was not calculated (a side was down before any command).
  const InGameTurnCommandResultData* PrevTurnCommandResultData() const;
  // The battle moved on by one turn (of the battle and of the wave).
  void SetNextTurn();
  // The battle moved on to the next wave, its enemies made; refused (logged) on the last wave.
  // The decide step calls it once the turn has cleared its wave.
  void SetNextWave();
  InGameBattleStanding Standing() const;
  // Where the turn just decided left the battle, as its directions and the next state read it:
  // the standing of the decided turn's wave (`PrevTurnWave`), cleared when the decide step has
  // already moved on from it.
  InGameBattleStanding DecidedTurnStanding() const;
  // The enemies of the decided turn's wave as they still stand: none once the decide step has
  // moved on from that wave (they are all down).
  UnitList DecidedTurnEnemies() const { return PrevTurnWave == CurrentWave ? CurrentWaveEnemyBattleModelList : UnitList{}; }
  void MakeWaveEnemies();
  // Numbers the units for the acting order's first sort: the party 0, 1, 2, ... in party order,
  // the current wave's enemies 4, 5, 6, ...
  void SetOrderId();
  // A world raid's enemies start with the boss's damage so far taken off their full HP (the
  // battle's first wave; a resume then puts back the saved HP).
  void ApplyWorldRaidBossDamage();
  // The battle as it stands, in the stored form.
  InGameSnapshot CreateSnapshot() const;
  // Replaces the stored snapshot with the battle as it stands (nothing in a tutorial).
  void UpdateRuturnSaveData() const;
  // Hands a snapshot to `Seams.WriteSnapshot`, or to the resume save while it is unset.
  void StoreSnapshot(const InGameSnapshot& snapshot) const;
  // Restores wave, turn, drops, steals, units (triggers last), judge counters and the seeds;
  // units without a saved entry keep their fresh values. Makes the restored wave's enemies.
  // A solo battle saved with its party down in the turn of a paid continue (the continue was
  // bought, the revival not yet saved) resumes with the party revived.
  void ApplyReturnData(const InGameSnapshot& snapshot);

  // The party of a solo battle, one unit per filled slot of the start record in slot order: the
  // player's unit with the slot's equipment, its character's friendship level and, for the
  // first slot (the leader), the player's achievements. A slot whose unit the player does not
  // have is logged and left out.
  static InGameCommandInputModel::PlayerUnitList CreateSoloParty(const std::vector<PartySlotInfo>& slots,
                                                                 const std::string& playerCode);
  // The party of a tutorial battle from its fixed units: no equipment, friendship level 1, the
  // first unit the leader with the tutorial's SP and MP added.
  static InGameCommandInputModel::PlayerUnitList CreateTutorialParty(const std::vector<TutorialUnitInfo>& units,
                                                                     const std::string& playerCode);

 private:
  int64_t playerSideTotalDamage_ = 0;
};

class InGameSoloBattle {
 public:
  // Registers every state's behaviour on the presenter (call after adding it, before Start).
  // `overrides` may give a state another behaviour (the co-op battle's); none keeps the solo one.
  static void Initialize(InGameProgressBasePresenter* presenter, InGameSeams seams, std::shared_ptr<InGameBattleModel> model,
                         InGameProgressBasePresenter::BehaviourFactory overrides = {});
  static void Start(InGameProgressBasePresenter* presenter) { presenter->BaseModel().SetProgress(Progress::StageInitialize); }
  // The start voice of a wave's first turn and of a continued battle: the unit drawn from the
  // battle generator, handed to the presentation to play.
  static void PlayIngameStartVoice(InGameBattleModel& model, IInGame3dUnitPresenter& units);
  // The data steps of a paid continue, before its snapshot: "Continue Success" logged, auto mode
  // off, the party revived and the triggers evaluated again (party, then wave).
  static void ContinueRevival(InGameBattleModel& model);
  // The continue offer through the transport's two-button choice popup (the one the other
  // questions use), until the battle HUD brings its continue popup: continue, with the price in
  // the text, or retire. A popup closed any other way retires.
  static void AskContinueByChoicePopup(const InGameBattleModel& model, std::function<void(bool)> answer);

  // ---- the directions the states play (solo and co-op) ----
  // A battle-wide direction of the director (`ICinemaDirector::k…Direction`), until its end.
  static engine::Steps CommonDirectionEnumerator(ICinemaDirector& director, int32_t type,
                                                 std::function<void(ICommandResultDirection::Callback)> onCallback = {});
  // A turn's command directions in acting order: charges and guards started together on `runner`
  // and not waited for; when any was started, one pause of `kChargeOrGuardPause` before the
  // first other direction; the others one after another.
  static constexpr float kChargeOrGuardPause = 0.5f;
  static engine::Steps PlayTurnDirectionsEnumerator(engine::MonoBehaviour& runner,
                                                    const std::vector<std::shared_ptr<ICommandResultDirection>>& directions);
  // A cleared battle's finish: the banner made and shown ("FinishTitle"), the stage moved by its
  // clear offset, the fader white, the music fading out over `kClearFinishBgmFade`, the fader
  // covering the screen in 1 s, then the banner's own fade and its removal ("FinishTitle.End").
  static constexpr float kClearFinishBgmFade = 1.5f;
  static engine::Steps ClearFinishEnumerator(const InGameSeams& seams);
  // A clear's close once its quest end was answered (solo and co-op): the finish (a lost world
  // raid's defeat panel, an out-of-turns one's escape panel and stage shift, else the banner
  // above), the closing common direction until its first report, the fader uncovering in 0.4 s,
  // black, the director's own cover gone, the result screens, then the fader covering in 0.4 s
  // and 0.4 s more.
  static engine::Steps ClearClosingEnumerator(std::shared_ptr<InGameBattleModel> model, InGameSeams seams);
  // The result screens' assets (`ResultAssetKeys` of the accepted quest end) downloaded with the
  // loading bar; nothing without the keys or the result.
  static engine::Steps ResultAssetsDownloadEnumerator(std::shared_ptr<InGameBattleModel> model);
  // A paid continue's direction, one sequence on the behaviour's task host: each player's revival
  // animation in party order ("Units.ReviveAnimation(<unit>)"), then the barrier update of all
  // units at once; the start voice comes after it.
  static engine::Steps ContinueDirectionEnumerator(InGameBehaviourBase& behaviour, InGameBattleModel& model,
                                                   InGameHudPresenters& hud);
  // Where a paid continue goes once the party is shown revived, from the last decided turn: it
  // also wiped out its wave ("Wave<n> Enemy Annihilation" logged): the clear after the stage's
  // last wave (in co-op after the win exchange), else the next wave; no decided turn, or its
  // wave still standing: the next turn.
  static InGameNextProgress AfterContinueDirection(const InGameBattleModel& model);
  // "Player Annihilation" or "Wave<n> Enemy Annihilation" for the turn just shown; nothing else.
  static void LogTurnOutcome(const InGameBattleStanding& shown, int32_t wave);
  // A world raid out of turns: the boss (the director's sortie enemy 0) plays its escape
  // timeline. Not on the server, or not loadable: logged, and it ends at once.
  static engine::Steps EscapeDirectionEnumerator(ICinemaDirector& director);
  // The escape's server check and load: the resource manager's while unset (tests set them).
  static engine::Hook<bool(const std::string&)>& EscapeAssetOnServer();
  using TimelineLoad =
      std::function<void(const std::string&, engine::GameObject*, std::function<void(std::shared_ptr<engine::TimelineAsset>)>)>;
  static engine::Hook<TimelineLoad>& EscapeTimelineLoader();
};

}  // namespace Ludra
