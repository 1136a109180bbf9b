#pragma once
// What the battle sequence needs of the presentation, the HUD and the cut scenes. The sequence
// hands over each turn's record and the units and waits for step sequences and director
// callbacks to end. The presentation and the HUD install the real parts; a program that installed
// none gets seams that name each unanswered call in an error line.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/rules/battle_result.h"
#include "engine/object.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace engine {
class Camera;
class GameObject;
class TimelineAsset;
class Transform;
}  // namespace engine

namespace Ludra {

class InGameBehaviourBase;

// One call seen by a stand-in, as "Owner.Operation(argument)".
class SeamRecorder {
 public:
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  const std::vector<std::string>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

// The presentation of one command result. Callbacks are reported in the order the direction
// reaches them; a common direction reports start, the name cut-in and its end.
class ICommandResultDirection {
 public:
  enum class Callback : int32_t { DirectionStart = 0, NameCutIn = 1, End = 2 };
  virtual ~ICommandResultDirection() = default;
  virtual bool IsChargeOrGuardDirection() const = 0;
  virtual engine::Steps PlayEnumerator(std::function<void(Callback)> onCallback) = 0;
  // A direction that shows nothing: the deaths the result shows written as the real death
  // direction writes them (the battle reads them afterwards), then the three callbacks in order.
  static void FinishAtOnce(const CommandResultPtr& result, const std::function<void(Callback)>& onCallback);
};

// The cut-scene director: told which behaviour runs, and plays a named cut scene.
class ICinemaDirector {
 public:
  virtual ~ICinemaDirector() = default;
  virtual void SetInGameBehaviour(InGameBehaviourBase* behaviour) = 0;
  virtual engine::Steps PlayEnumerator(const std::string& cinemaName) = 0;
  // The camera of the director's camera animation, which renders the 3D units (taps are cast
  // through it); none without one.
  virtual engine::Camera* MainCamera() { return nullptr; }

  // ---- what the battle field asks of the director (each ends at once by default) ----
  // The 3D units of one side by position index.
  using Character3dOrderDic = std::map<int32_t, ICharacter3dInGameBasePresenter*>;
  // Takes the units of the stage or of a new wave: both maps kept, the enemies registered with
  // the director's marker table.
  virtual void RegistCharacter(const Character3dOrderDic& /*players*/, const Character3dOrderDic& /*enemies*/) {}
  // Moves the units to the places of a positioning mode (`Default` -1, `Overdrive` 1,
  // `Result` 13, `ProtectionEnd` 14, ...).
  virtual void SetCharacterDirectorModePostion(int32_t /*directorMode*/) {}
  // The stage, its effect, the overdrive stage and the units' shadow map, by asset path.
  virtual engine::Steps LoadStageMapEnumerator(const std::string& /*path*/) { return engine::Steps::Empty(); }
  virtual engine::Steps LoadStageMapEffectEnumerator(const std::string& /*path*/) { return engine::Steps::Empty(); }
  virtual engine::Steps LoadOverdriveMapEnumerator(const std::string& /*path*/) { return engine::Steps::Empty(); }
  virtual engine::Steps LoadCharacterShadowmapEnumerator() { return engine::Steps::Empty(); }
  // Shows the stage map (true) or the overdrive map (false).
  virtual void ViewSwitchMap(bool /*isStageMap*/) {}
  // Plays a common camera clip on the director's camera; `callback` runs when it has played.
  virtual void PlayInGameCommonCamera(const std::string& /*clipName*/, bool /*isTransition*/, std::function<void()> callback) {
    if (callback) callback();
  }
  // Turns the battle camera to the party unit whose command is being chosen (the unit's slot in
  // the registered players); nothing by default.
  virtual void PlayPlayerFocusDirection(ICharacter3dInGameBasePresenter* /*player*/) {}
  // The standing marker of enemy `index` in a wave of `count` (the director's marker table);
  // none without one, and none for a request the layout has no marker for.
  virtual engine::Transform* GetEnemyDefaultTransform(int32_t /*index*/, int32_t /*count*/) { return nullptr; }
  // How far the units' target cursors are raised (the stage's background setting).
  virtual float TargetCursorOffsetY() const { return 0; }
  // The order index of a registered unit on a direction side (1 players, 2 enemies); -1 for a
  // unit that is not registered there.
  virtual int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* /*unit*/, int32_t /*side*/) const { return -1; }
  // The standing marker of an order index on a direction side; none without one.
  virtual engine::Transform* GetDefaultPositionTransform(int32_t /*index*/, int32_t /*side*/) { return nullptr; }

  // ---- the battle-wide directions the sequence plays ----
  // A common direction (`kStartDirection` .. `kWorldRaidTurnOverDirection`), reporting its
  // start, the moment for names and its end; by default all three at once.
  static constexpr int32_t kStartDirection = 0, kNextWaveDirection = 1, kStartWaveDirection = 2, kBossStartDirection = 3,
                           kResultDirection = 4, kWorldRaidTurnOverDirection = 5;
  virtual void PlayCommonDirection(int32_t directionType, std::function<void(ICommandResultDirection::Callback)> callback);
  // "Start", "NextWave", "StartWave", "BossStart", "Result", "WorldRaidTurnOver"; another number as digits.
  static std::string CommonDirectionName(int32_t directionType);
  // The stage moved on to its closing place (a cleared battle's finish).
  virtual void QuarnIngameStage() {}
  // The director's own screen fade (`kFadeIn`: its cover fades away; `kFadeOut`: it comes in),
  // apart from the HUD's fader; nothing by default.
  static constexpr int32_t kFadeIn = 0, kFadeOut = 1;
  virtual void StartDirectorFade(int32_t /*fadeType*/, float /*seconds*/) {}
  // The platform's back key while an overdrive's cut scene plays: skips it as its skip button
  // does and answers true; false (nothing done) when none plays or it was skipped already.
  virtual bool SkipPlayingOverDriveEffect() { return false; }
  // The world raid boss's escape timeline (the boss acting, the party as targets); `onFinished`
  // when it has played, at once by default.
  virtual void PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> /*asset*/, std::function<void()> onFinished) {
    if (onFinished) onFinished();
  }
  // The last kill's effect: made under `parent`, played at a wave's last kill.
  virtual void CreateLastKillEffect(engine::Transform* /*parent*/) {}
  virtual engine::Steps LastKillEffectEnumerator(bool /*isBossWave*/) { return engine::Steps::Empty(); }
  // The enemies standing in the direction, by order index; none by default.
  virtual Character3dOrderDic SortieEnemyList() const { return {}; }
  // The object the director's loads are bound to; none by default.
  virtual engine::GameObject* DirectorObject() const { return nullptr; }
};

// The 3D units of the battle: placed per wave, and shown hiding or standing.
class IInGame3dUnitPresenter {
 public:
  virtual ~IInGame3dUnitPresenter() = default;
  virtual engine::Steps CreatePlayerUnitsEnumerator(const UnitList& players) = 0;
  virtual engine::Steps CreateEnemyUnitsEnumerator(const UnitList& enemies, int32_t wave) = 0;
  virtual void HideDeadUnitObjects(const UnitList& players) = 0;
  // At the end of a battle: the living units' barrier effects stopped, every element charge
  // effect removed.
  virtual void HideAllBarrierEffect() {}
  virtual void HideElementChargeEffect() {}
  // Plays the battle-start voice (`Ingame_Start`) of the unit's character; the sequence has
  // already drawn the unit.
  virtual void PlayIngameStartVoice(const UnitPtr&) {}
  // The text of a unit's command over it (co-op shows the partners' choices); none by default.
  virtual void SetCommandText(const UnitPtr&, const std::string&, bool) {}
  // The units by position index, as the director registers them; none by default.
  virtual ICinemaDirector::Character3dOrderDic PlayerOrderDic() const { return {}; }
  virtual ICinemaDirector::Character3dOrderDic EnemyOrderDic() const { return {}; }
  // A resumed battle's units as its record left them, from their first frame: the dead shown
  // dead, the others in their last uncontrollable state. Nothing by default.
  virtual void ApplyReturnDataAfter3dCreate(const UnitList& /*players*/, const UnitList& /*enemies*/) {}
  // Where "CommandText(id)" finds the command shown over a unit (the battle hands it over when it
  // is initialised; none: no command). Ignored by default.
  using CommandSource = std::function<CommandPtr(const std::string& uniqueUnitId)>;
  virtual void SetCommandSource(CommandSource) {}
};

// What a command's direction reads of the battle's progress while it plays (the wave it shows,
// the stage's kind and the battle speed), asked afresh each time.
struct InGameDirectionProgress {
  bool IsLastWave = false;
  bool IsBossWave = false;
  // The stage has a boss wave.
  bool IsExistBoss = false;
  bool IsMultiMode = false;
  bool IsWorldRaidMode = false;
  // The wave of the turn being shown, and the stage's wave count.
  int32_t PrevTurnWave = 1;
  int32_t QuestMaxWave = 1;
  // The battle menu's game speed (the time scale outside a direction's own).
  int32_t GameSpeed = 1;
};

// Makes the direction of a command result (the presentation's direction data factory).
class CommandResultDirectionFactory {
 public:
  virtual ~CommandResultDirectionFactory() = default;
  virtual std::shared_ptr<ICommandResultDirection> CreateDirectionData(const CommandResultPtr& result) = 0;
  // The battle tells the factory where its progress stands; the stand-in reads none.
  virtual void SetProgressSource(std::function<InGameDirectionProgress()> /*source*/) {}
};

// The HUD's sequences the battle waits for, by name ("ShowAllUi", "WaveCutIn", "StageTitle", ...).
class InGameHudPresenters {
 public:
  virtual ~InGameHudPresenters() = default;
  virtual engine::Steps PlayEnumerator(const std::string& name) = 0;
};

// Co-op notifications waiting to be shown: a first-in first-out queue of finished texts, and
// the builders of the two co-op texts.
class InGameNotificationModel {
 public:
  static constexpr const char* kLeavedMessageKey = "InGameNotificationLeavedPlayer";
  static constexpr const char* kContinuedMessageKey = "InGameNotificationContinuedPlayer";
  void AddNotifyMessage(std::string text) { queue_.push_back(std::move(text)); }
  // The oldest text, removed; the empty text when none waits.
  std::string GetNotifyMessage();
  size_t NotifyMessageSize() const { return queue_.size(); }
  // The player-left text with the name of the player who left and of the one who took over.
  static std::string CreateLeavedMessage(const std::string& leavedName, const std::string& receivedName);
  static std::string CreateContinuedMessage(const std::string& playerName);

 private:
  std::deque<std::string> queue_;
};

// The co-op notification banner; it shows its model's texts one after another.
class IInGameNotificationPresenter {
 public:
  virtual ~IInGameNotificationPresenter() = default;
  // Virtual so that a handle onto a banner owned elsewhere hands out that banner's queue.
  virtual InGameNotificationModel& Model() { return model_; }
  virtual void CreateNotification(const std::string& text) { model_.AddNotifyMessage(text); }

 private:
  InGameNotificationModel model_;
};

// One co-op stamp shown over a player's leader unit.
class InGameStamp {
 public:
  virtual ~InGameStamp() = default;
  // Destroys the stamp's object at once (nothing when it is already gone).
  virtual void Destroy() = 0;
  virtual bool Exists() const = 0;
};

// The co-op stamp buttons, and the stamps they raise over the units.
class InGameStampPresenter {
 public:
  virtual ~InGameStampPresenter() = default;
  virtual void Initialize() = 0;
  // Shows or hides the stamp panel over `duration` seconds.
  virtual engine::Steps ShowEnumerator(float duration) = 0;
  virtual engine::Steps HideEnumerator(float duration) = 0;
  // Makes a stamp of icon `iconNo` over `leader` (on its UI tracking object, raised by (0, 1, 0));
  // `onRemoved` runs when the stamp removes itself.
  virtual std::shared_ptr<InGameStamp> CreateStamp(const UnitPtr& leader, int32_t iconNo, std::function<void()> onRemoved) = 0;
  // A stamp button pressed: its stamp id.
  std::function<void(int32_t)> OnClickStampListener;
};

// The co-op unit detail panel: a unit's name, title, HP, SP, MP and statuses while its
// figure is held down.
class IInGameUnitDetailPresenter {
 public:
  virtual ~IInGameUnitDetailPresenter() = default;
  // The panel starts hidden.
  virtual void Initialize() = 0;
  virtual engine::Steps ShowEnumerator(const UnitPtr& unit) = 0;
  virtual engine::Steps HideEnumerator() = 0;
};

// The HUD's counter models as a resumed battle sets them before its units are made: the drop
// item counter's three counts (common, rare, super rare) and the wave counter's current wave.
class IInGameCounterModels {
 public:
  virtual ~IInGameCounterModels() = default;
  virtual void SetDropItemCounts(int32_t common, int32_t rare, int32_t superRare) = 0;
  virtual void SetCurrentWave(int32_t wave) = 0;
};

// Everything the sequence reaches beyond the rules, in one place.
struct InGameSeams {
  std::shared_ptr<ICinemaDirector> Director;
  std::shared_ptr<IInGame3dUnitPresenter> UnitPresenter;
  std::shared_ptr<CommandResultDirectionFactory> DirectionFactory;
  std::shared_ptr<InGameHudPresenters> Hud;
  // Co-op only: the stamp buttons, and the notification banner (optional: none drops the texts).
  std::shared_ptr<InGameStampPresenter> StampPresenter;
  std::shared_ptr<IInGameNotificationPresenter> NotificationPresenter;
  // Co-op only: the unit detail panel (made under the canvas's `UnitDetailRoot`).
  std::shared_ptr<IInGameUnitDetailPresenter> UnitDetailPresenter;
  // The HUD's counter models (optional: none leaves the counters at their start values).
  std::shared_ptr<IInGameCounterModels> Counters;

  // The seams of a program that installed none: each call is an error line naming it, and ends
  // at once (so a missing part shows in the log instead of hanging the battle).
  static InGameSeams Uninstalled();
  // What the screen and the battle's installers start from when nothing was installed before
  // them: the default factory's seams (a test program's stand-ins), else Uninstalled().
  static InGameSeams Default();
  static engine::Hook<InGameSeams()>& DefaultFactory();
};

}  // namespace Ludra
