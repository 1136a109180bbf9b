#pragma once
// The presentation of one calculated command: the abnormal damage the acting unit takes before
// it acts, the action itself (attack, charge, guard, skill or overdrive), the status changes,
// steal and deaths that follow its hit, and then the end-of-command status updates. The parts
// run side by side on one step sequence; two gates order them: the action waits for the
// abnormal damage, the status part for the action's hit (or, at the latest, its end).
// Built when the turn is decided, played when the turn is shown; it reads the turn record and
// writes nothing to it (a death's writes go through InGamePresentationWrites, as under the
// stand-in).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/battle/presentation/directions/command_direction_director.h"
#include "client/battle/presentation/models/in_game_command_direction_data.h"
#include "client/battle/rules/battle_result.h"
#include "client/battle/sequence/in_game_seams.h"
#include "client/core/app/coroutine_sequence.h"
#include "client/sound/sound_defines.h"

namespace engine {
class MonoBehaviour;
class TimelineAsset;
}  // namespace engine

namespace Ludra {

class Character3dInGameBasePresenter;

// The damage one command did to one unit, summed over its hits.
struct DamageResultSummary {
  int64_t Damage = 0;
  int32_t MultiStageCount = 0;
  bool IsCritical = false;
  bool IsWeakMainElement = false;
  // The weak element of the first hit of each damage entry.
  std::vector<Element> Elements;
  bool IsCurse = false;
};
using UnitDamageResult = DamageResultSummary;

// Everything a direction reaches besides the units (who carry their own presenters).
struct CommandResultDirectionContext {
  // The behaviour whose runner plays the sequences; none runs them on the main-thread runner.
  engine::MonoBehaviour* Runner = nullptr;
  std::shared_ptr<ICommandDirectionDirector> Director;
  std::shared_ptr<ICommandDirectionAssets> Assets;
  // The HUD by name (notices, drop counter, skill name, cut-in); none skips them.
  std::shared_ptr<InGameHudPresenters> Hud;
  std::function<InGameDirectionProgress()> Progress;
  // Tells the battle that the overdrive's timeline plays (its `IsPlayingOverDriveEffect`).
  std::function<void(bool)> SetPlayingOverDriveEffect;
  // The unit presenter's fade of every unit's UI (`FadeViewUnitUiEnumerator`); none skips it.
  std::function<engine::Steps(bool isFadeIn, float seconds)> FadeViewUnitUi;
  // An enemy skill's voice; none plays it through the sound manager.
  std::function<void(int32_t effectType, int32_t characterId, int32_t voiceType)> PlaySkillCutInVoice;
  // The co-op stamp panel: in a co-op battle it goes and comes back with the HUD around an
  // overdrive; none skips it.
  std::shared_ptr<InGameStampPresenter> Stamp;
  // A unit's type voice (a healed unit's thanks); none plays it through the sound manager.
  std::function<void(VoiceDefine::TypePrefix prefix, int32_t characterId, int32_t voiceType)> PlayVoiceType;
};

class CommandResultDirection : public ICommandResultDirection {
 public:
  static constexpr float ChargeDirectionEndInterval = 0.167f;
  static constexpr float GuardDirectionEndInterval = 0.167f;
  static constexpr float StatusDirectionStartAddTime = 1.1f;
  static constexpr float AbnormalDamageDirectionIntervalTime = 0.5f;
  // The pause after an overdrive that did not wipe out the last wave.
  static constexpr float OverdriveEndWaitSeconds = 1.0f;
  // The black cover's fade after an overdrive shown by its cut-in only.
  static constexpr float OverdriveCutInOnlyFadeSeconds = 0.5f;
  // The units' UI fades out as the overdrive starts and back in before its hit effects.
  static constexpr float UnitUiFadeSeconds = 0.2f;

  CommandResultDirection(CommandResultDirectionContext context, CommandResultPtr result);
  ~CommandResultDirection() override;
  static std::shared_ptr<CommandResultDirection> CreateDirectionData(CommandResultDirectionContext context,
                                                                     CommandResultPtr result);

  // ---- the seam ----
  bool IsChargeOrGuardDirection() const override { return _isChargeOrGuardDirection; }
  // Reports DirectionStart when it starts, NameCutIn when the action starts and End when the
  // whole command has been shown.
  engine::Steps PlayEnumerator(std::function<void(Callback)> onCallback) override;

  const std::shared_ptr<Zel::Common::TaskSequence>& CommandDirectionSequence() const { return _sequence; }
  void SetCommandDirectionSequence(std::shared_ptr<Zel::Common::TaskSequence> s) { _sequence = std::move(s); }
  void SetIsChargeOrGuardDirection(bool v) { _isChargeOrGuardDirection = v; }
  bool IsLastWave() const { return Progress().IsLastWave; }
  bool IsExistBoss() const { return Progress().IsExistBoss; }
  // Whether the abnormal damage of this command kills the last enemy of the last wave (the
  // direction's own state, kept for its death part).
  bool IsEnemyLastKillAbnormalDamage() const { return _isEnemyLastKillAbnormalDamage; }
  bool CanPlayUnitCommandSequence() const { return _canPlayUnitCommandSequence; }
  bool CanPlayUnitStatusAndDeadSequence() const { return _canPlayUnitStatusAndDeadSequence; }

  // ---- tables and helpers ----
  // Seconds from an abnormal damage entry's start: its look, the damage motion, the damage number
  // and the shader animation (frozen: 0, 0.616, 0.55, 0; every other type all 0).
  struct AbnormalDamageTimes {
    float AbnormalDirection = 0, DamageMotion = 0, DamageText = 0, AbnormalAnimation = 0;
  };
  static AbnormalDamageTimes SetAbnormalDamageEffectStartTime(SkillEnum::AbnormalType type);
  // The localisation key of a steal's success notice by box (1 wooden, 2 silver, 3 golden); empty
  // for any other value.
  static std::string GetStealSuccessKey(int32_t treasureBox);
  static std::string GetStealSuccessText(int32_t treasureBox);
  // The summed damage per damaged unit's presenter, units in first-seen order.
  static std::vector<std::pair<std::shared_ptr<ICharacter3dInGameBasePresenter>, DamageResultSummary>> CalcDamageResult(
      const std::vector<EffectPtr>& effectResultList);
  // Mute or unmute a loaded skill timeline's element-charge and bonus-attack groups.
  static void SetupElementChargeTimelineIfNeeded(const CommandResultPtr& result, engine::TimelineAsset* playableAsset);
  static void SetupBonusedAttackTimelineIfNeeded(const CommandResultPtr& result, engine::TimelineAsset* playableAsset);

 private:
  using SequencePtr = std::shared_ptr<Zel::Common::TaskSequence>;
  SequencePtr NewSequence() const;
  InGameDirectionProgress Progress() const { return _context.Progress ? _context.Progress() : InGameDirectionProgress{}; }
  engine::Steps Hud(std::string name) const;
  void StartHud(const std::string& name) const;

  // gates
  engine::Steps WaitForCanPlayUnitCommandEnumerator();
  engine::Steps WaitForCanPlayUnitStatusAndDeadEnumerator();
  void OpenUnitCommandGate();
  // action
  // A normal command: the side's mode step, which plays its attack, charge or guard.
  engine::Steps UnitAttackEnumerator();
  engine::Steps ToPlayerModeEnumerator();
  engine::Steps ToEnemyModeEnumerator();
  engine::Steps ToPlayerAttackEnumerator();
  engine::Steps ToEnemyAttackEnumerator();
  engine::Steps ToPlayerChargeEnumerator();
  engine::Steps ToPlayerGuradEnumerator();
  engine::Steps ToEnemyChargeEnumerator();
  engine::Steps ToEnemyGuradEnumerator();
  engine::Steps PlayerAttackExecuteEnumerator();
  engine::Steps EnemyAttackExecuteEnumerator();
  // A skill command: the side's skill timeline.
  engine::Steps UnitSkillEnumerator();
  engine::Steps PlayerSkillDirectionExecuteEnumerator();
  engine::Steps EnemySkillDirectionExecuteEnumerator();
  // The skill timeline's report: its end completes the step, its name moment shows the skill name.
  void CallbackProcessSkillDirection(UnitActionDirectionEnum::DirectionCallbackType callbackType,
                                     const std::shared_ptr<bool>& isComplete);
  // Only player units have overdrives.
  engine::Steps ToOverdriveEnumerator();
  engine::Steps PlayerOverdriveDirectionExecuteEnumerator();
  // The overdrive timeline plays after its cut-in everywhere but in a world raid.
  bool IsPlayOverdriveDirectionAfterCutIn() const;
  void EndPlayOverdriveDirection(const std::shared_ptr<bool>& isComplete);
  // The bodies the side's steps share.
  engine::Steps ModeEnumerator(UnitSide side);
  engine::Steps ChargeOrGuardEnumerator(UnitSide side, bool charge);
  engine::Steps AttackExecuteEnumerator(UnitSide side);
  engine::Steps SkillDirectionExecuteEnumerator(UnitSide side);
  engine::Steps OverdriveHitEffectsEnumerator();
  engine::Steps OverdriveCutInEnumerator(std::string name, std::shared_ptr<bool> done);
  engine::Steps OverdriveCutInEndEnumerator(std::shared_ptr<bool> done);
  bool IsPlayOverdriveDirection(const std::string& overdriveAssetName) const;
  void EndOverdriveBarrierDirection(const InGameCommandDirectionData& cinemaData);
  // The enemy skill's voice: the skill's own effect type without an AI judgement, the judged AI
  // skill's with one that chose a skill, none otherwise.
  void PlayEnemySkillVoice(const BattleSkillPtr& skill);
  void PlayVoiceType(VoiceDefine::TypePrefix prefix, int32_t characterId, int32_t voiceType) const;
  // The battle HUD shown or hidden at once (the progress presenter's parts).
  engine::Steps AllUiEnumerator(bool show);
  // parts
  SequencePtr AbnormalDamageUnitDirection();
  SequencePtr UnitStatusAndDeadSequence();
  SequencePtr UnitStatusDirection();
  SequencePtr StealDirection();
  SequencePtr UnitDeadDirection();
  SequencePtr EndCommandUnitStatusDirection();
  void RestoreGameSpeed() const;

  CommandResultDirectionContext _context;
  CommandResultPtr _result;
  SequencePtr _sequence;
  // Every sub-sequence stays alive as long as the direction.
  std::vector<SequencePtr> _parts;
  std::function<void(Callback)> _onCallback;
  bool _isChargeOrGuardDirection = false;
  bool _canPlayUnitCommandSequence = false;
  bool _canPlayUnitStatusAndDeadSequence = false;
  bool _isEnemyLastKillAbnormalDamage = false;
  bool _played = false;
};

// The real factory the battle uses: one direction per command result, all on one context.
class InGameCommandResultDirectionFactory : public CommandResultDirectionFactory {
 public:
  explicit InGameCommandResultDirectionFactory(CommandResultDirectionContext context) : _context(std::move(context)) {}
  std::shared_ptr<ICommandResultDirection> CreateDirectionData(const CommandResultPtr& result) override;
  void SetProgressSource(std::function<InGameDirectionProgress()> source) override { _context.Progress = std::move(source); }
  CommandResultDirectionContext& Context() { return _context; }

 private:
  CommandResultDirectionContext _context;
};

}  // namespace Ludra
