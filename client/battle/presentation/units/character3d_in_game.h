#pragma once
// One 3D unit on the battle field, player or enemy: the 3D character with its battle data, its
// screen furniture (gauge, status icons, target cursor, pop-up layer, circle shadow), the motion
// rules of battle (a guard is lowered before the idle, follow-up motions, callbacks dropped while
// a timeline or an overdrive plays), the one-shot hit moment, and the view's abnormal looks.
//
// The life directions (death, revival, reraise, guts, abnormal looks) are in
// unit_life_directions.cpp, the hit and value directions (hit reaction, number and text pop-ups,
// state texts) in unit_hit_directions.cpp.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/presentation/units/unit_furniture.h"
#include "client/battle/rules/battle_result.h"
#include "client/battle/rules/battle_unit.h"
#include "client/battle/rules/skill_enum.h"
#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/characters3d/character/character3d_base_view.h"
#include "client/characters3d/character/character3d_motion_effect_track.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/sound/sound_defines.h"
#include "engine/ui/canvas.h"

namespace Ludra {

class PlayerCharacter3dInGamePresenter;
class EnemyCharacter3dInGamePresenter;

// What a unit reads of the stage's motion-effect setting (the stage's background record gives
// it): whether it applies, and per move motion (`Run`, `Flotage`) whether its effect is off or
// which effect replaces the table's.
class IUnitMotionEffectSetting {
 public:
  virtual ~IUnitMotionEffectSetting() = default;
  virtual bool Enabled() const = 0;
  virtual bool IsDisabled(MotionEnum moveMotion) const = 0;
  virtual std::optional<Character3dEffectKey> OverrideEffect(MotionEnum moveMotion) const = 0;
};

class Character3dInGameBaseView : public Character3dBaseView {
 public:
  static constexpr int32_t kModelLayer = 8;
  static constexpr float kChargeEffectDelay = 0.4f;
  using AbnormalType = SkillEnum::AbnormalType;

  const IUnitMotionEffectSetting* MotionEffectSetting = nullptr;

  engine::Steps Load3dModelEnumerator(int32_t variationId) override;
  // The battle effects, loaded once after the model: charge, heal (small, middle), MP recovery and
  // the move effect of the unit's move motion.
  virtual engine::Steps InitializeEffect();
  virtual void StartChargeDirection();
  virtual void PlayMoveEffect(const engine::Vector3& destination);
  void PlayHealSmallEffect() { PlayFootEffect(_healSmallEffect.get(), _healAnimClip); }
  void PlayHealMiddleEffect() { PlayFootEffect(_healMiddleEffect.get(), _healAnimClip); }
  void PlayMpRecoverEffect() { PlayFootEffect(_mpRecoverEffect.get(), _mpRecoverAnimClip); }
  // The look of an abnormal state (the presenter calls it).
  void PlayAbnormalDirection(AbnormalType type, bool isTurnEndDirection, bool isDefenseState);
  void SetPetrifyEffect();
  void ReleasePetrifyEffect();
  void ResetAbnormalDirection();
  void ResetStaticAbnormalDirection();
  virtual void StopAllDirection();
  void OnChangeEnableCharacter(bool enabled) override;
  // Only at the lowest quality setting, and only once.
  void CreateCircleShadow(engine::GameObject* modelObject, int32_t modelSize);
  void FadeCircleShadow(float alpha, float duration);
  void SetMeshAllEnabled(bool enabled) override;
  void OnDestroy() override;

  engine::GameObject* AbnormalTypeEffect() const { return _abnormalTypeEffect.get(); }
  engine::GameObject* StaticAbnormalTypeEffect() const { return _staticAbnormalTypeEffect.get(); }
  engine::GameObject* CircleShadowObject() const { return _circleShadowObject.get(); }
  const std::string& LastLoadStartEffectName() const { return _lastLoadStartEffectName; }
  engine::GameObject* ChargeEffect() const { return _chargeEffect.get(); }
  engine::GameObject* MoveEffect() const { return _moveEffect.get(); }
  bool HasStunClip() const { return static_cast<bool>(_stunClip); }
  bool IsPetrified() const { return _isPetrified; }

 private:
  static bool IsStaticAbnormal(AbnormalType type);
  void PlayFootEffect(engine::GameObject* effectTemplate, const std::shared_ptr<engine::AnimationClip>& clip);
  // Loads a clip the server has into `into`; waits for it when `wait` is set.
  engine::Steps LoadClip(std::string path, std::shared_ptr<engine::AnimationClip>* into, bool wait);
  engine::GameObject* Instantiate(engine::GameObject* effectTemplate, engine::Transform* parent);

  engine::Ref<engine::GameObject> _chargeEffect;
  engine::Ref<engine::GameObject> _abnormalTypeEffect;
  engine::Ref<engine::GameObject> _staticAbnormalTypeEffect;
  engine::Ref<engine::GameObject> _moveEffect;
  engine::Ref<engine::GameObject> _healSmallEffect, _healMiddleEffect, _mpRecoverEffect;
  engine::Ref<engine::GameObject> _circleShadowObject;
  std::shared_ptr<engine::AnimationClip> _stunClip, _healAnimClip, _mpRecoverAnimClip;
  bool _isCircleShadowLoading = false;
  bool _isPetrified = false;
  std::string _lastLoadStartEffectName;
};

class PlayerCharacter3dInGameView : public Character3dInGameBaseView {};

// The enemy's view adds the treasure drop of a defeated enemy.
class EnemyCharacter3dInGameView : public Character3dInGameBaseView {
 public:
  static constexpr float kDropEffectSeconds = 1.13f;
  // Loads the drop templates of each rarity (silver, gold, rainbow) the server has.
  void OnStart() override;
  void OnDestroy() override;
  // The drop of a treasure box value at the unit's body (or root); `onEnd` runs when it has played,
  // at once (with an error line) when no template of that value is loaded.
  void CreateItemDropEffect(int32_t treasureBox, std::function<void()> onEnd);
  engine::Steps WaitingAnimationEnd(float seconds, std::function<void()> onEnd);
  size_t LoadedDropTemplateCount() const { return _dropItemTemplateChaceDic.size(); }

 private:
  std::map<int32_t, engine::Ref<engine::GameObject>> _dropItemTemplateChaceDic;
};

class Character3dInGameBasePresenter : public Character3dPresenter<Character3dInGameBaseView, Character3dInGameDirectionState>,
                                       public virtual ICharacter3dInGameBasePresenter,
                                       public ICharacter3dInGameShadowCast,
                                       public ICharacter3dUnitIds {
 public:
  static constexpr float TrackingUiFadeOutStartDelayTime = 0.8f;
  static constexpr int32_t UpperLimitHealSmallEffectCount = 1000;
  static constexpr int32_t kTargetCursorLayer = 12;
  static constexpr const char* kNoGaugeForIcons = "ステータスアイコングループはHPSPゲージが作成されてないと作成できません";
  static constexpr const char* kNoBattleData = "BaseBattleDataModel is null.";
  using AbnormalType = SkillEnum::AbnormalType;

  // The unit's position index on its side (set by the field when the unit joins its list).
  int32_t OrderIndex = -1;
  // Character timelines switch a battle unit's shadow casting (out-game characters keep theirs).
  void SetShadowCastEnabled(bool enabled) override { Character3dBasePresenter::SetShadowCastEnabled(enabled); }
  // Who makes the unit's furniture (the HUD's, or the recording stand-in).
  std::shared_ptr<IUnitFurnitureFactory> Furniture;
  std::function<void(bool)> CharacterAlphaChangeListener;
  // The template the unit's HP/SP gauge is made from (the furniture's).
  virtual std::string HpSpGaugePrefab() const { return Furniture ? Furniture->HpSpGaugeTemplate(false) : std::string(); }

  std::shared_ptr<IInGameHpSpGauge> HpSpGaugePresenter;
  std::shared_ptr<IUnitStatusIconGroup> UnitStatusIconGroupPresenter;
  std::shared_ptr<IInGameTargetCursor> TargetCursorPresenter;
  std::shared_ptr<IUnitEffectText> UnitEffectTextPresenter;
  std::shared_ptr<IUnitBarrierEffect> BarrierEffectPresenter;
  std::shared_ptr<IUnitProvocationEffect> ProvocationEffectPresenter;

  // ---- the rules' view of the unit ----
  UnitPtr BaseBattleDataModel() const override { return _battleData; }
  // The field places the unit by the presenter's own object.
  engine::Transform* Character3dTransform() const override { return transform(); }
  IPlayerCharacter3dInGamePresenter* ToPlayer3d() override { return nullptr; }
  IEnemyCharacter3dInGamePresenter* ToEnemy3d() override { return nullptr; }
  virtual PlayerCharacter3dInGamePresenter* AsPlayer() { return nullptr; }
  virtual EnemyCharacter3dInGamePresenter* AsEnemy() { return nullptr; }
  // Stable while the unit lives; the rules hold it weakly.
  std::shared_ptr<ICharacter3dInGameBasePresenter> Handle();

  // ---- creation, in the order the unit set-up calls them ----
  using Character3dBasePresenter::Initialize;
  virtual void Initialize(const IUnitMotionEffectSetting* motionEffectSetting);
  engine::Steps OnEndLoad3dModelEnumerator() override;
  // Binds the data (the data learns its presenter, the model root takes the unit's name), marks the
  // unit's object for taps and gives the model its tap collider.
  void BindBattleDataModel(const UnitPtr& unit);
  virtual void CreateHpSpGauge(engine::Transform* rootCanvas);
  virtual void CreateUnitStatusIconGroup();
  engine::Steps CreateTargetCursorEnumerator(bool isPlayer, float offsetY);
  void CreateUnitTextEffect(int32_t baseSortingOrder);
  void CreateEnemyUnitTextEffect(int32_t index, int32_t baseSortingOrder);
  void CreateCircleShadow(engine::GameObject* modelObject);

  // ---- motions ----
  void PlayMotion(MotionEnum motion, bool isTransition, std::function<void()> callback) override;
  using Character3dBasePresenter::PlayMotion;
  engine::Steps PlayMotionEnumerator(MotionEnum motion, bool isTransition, std::function<void()> callback);
  void OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool isReverse) override;
  MotionEnum CurrentMotionNameEnum() const;
  virtual void StartGuardDirection();
  virtual void StartChargeDirection();
  virtual void PlayMoveEffect(const engine::Vector3& destination);
  void EndTimelineMotionInitialize(TimelineMotion motion) override;
  float NoseLength() { return _view ? _view->NoseLength() : 0.0f; }
  float BackLength() { return _view ? _view->BackLength() : 0.0f; }
  virtual bool IsImmovablePositionWhenCommandDirection() { return true; }
  virtual bool IsRotateOnlyPartsWhenCommandDirection() { return false; }

  // ---- sounds ----
  // The death voice when the attack kills the unit, else the critical or the plain damage voice.
  static VoiceDefine::TypePrefix DamagedVoiceOf(bool isCritical, bool isThisAttackDeath);
  // The in-battle sound named like the abnormal type; none for `None` and types without one.
  static std::optional<SeDefine::InGame> AbnormalSeOf(AbnormalType type);
  void PlayDamagedVoice(bool isCritical, bool isThisAttackDeath);
  // What the timelines' voice and weapon tracks read of the unit: the battle data's character id,
  // voice type and weapon genre (a player unit's; an enemy's character id is its model's, its
  // voice type and genre 0), and the loaded model's character and variation ids.
  int32_t BattleCharacterId() const override;
  int32_t VoiceType() const override;
  int32_t WeaponGenreId() const override;
  int32_t ModelCharacterId() const override { return _model ? _model->CharacterId : 0; }
  int32_t ModelVariationId() const override { return _model ? _model->VariationId : 0; }
  void PlayAbnormalSE(AbnormalType type);

  // ---- the model's built-in particles ----
  void PlayBuiltInParticle() {
    if (auto* e = EffectPresenter()) e->PlayBuiltInParticle();
  }
  void PauseBuiltInParticle() {
    if (auto* e = EffectPresenter()) e->PauseBuiltInParticle();
  }
  void ClearBuiltInParticle() {
    if (auto* e = EffectPresenter()) e->ClearBuiltInParticle();
  }

  // ---- display ----
  void OnDisplay3dModel(bool isInDisplay) override;
  void OnChanged3dVisible(bool enabled) override;
  // A co-op stamp shown on this unit's tracking UI (the HUD's): outside an overdrive its group
  // ignores the fading of its parents while the unit is in the display region, and follows it
  // otherwise. Held by engine reference: a stamp that has gone is dropped.
  void RegisterStampGroup(engine::CanvasGroup* group);

  // ---- the hit moment: each subscription runs at most once ----
  using HitListenerId = int64_t;
  HitListenerId AddJustHitGameCommandListener(std::function<void()> callback);
  void RemoveJustHitGameCommandListener(HitListenerId id);
  void OnJustHitGameCommandListener();

  // ---- life directions (unit_life_directions.cpp) ----
  static constexpr float kShadowFadeSeconds = 1.5f;
  static constexpr float kDeathUiFadeOutSeconds = 0.45f;
  static constexpr float kRiseUiFadeOutSeconds = 0.2f;
  static constexpr float kUiFadeInSeconds = 0.2f;
  static constexpr float kReviveShaderClipDelay = 0.1f;
  static constexpr float kGatsDownSeconds = 1.0f;
  // Shows or clears the look of an abnormal state; nothing while the unit takes no part in
  // directions (dead or petrified).
  virtual void PlayAbnormalDirection(AbnormalType type, bool isTurnEnd);
  // The look, then the type's sound, then one frame.
  engine::Steps PlayAbnormalDirectionEnumerator(AbnormalType type, bool isTurnEnd);
  virtual void DeadImmediate();
  virtual engine::Steps DeadAnimaitonEnumerator(bool isPlayDeadVoice);
  // Rises with the battle data's current values.
  virtual engine::Steps ReviveAnimaitonEnumerator();
  // Dies, then rises with the given values (the heal number shows while the unit is hidden).
  virtual engine::Steps ReraiseAnimationEnumerator(int64_t hp, int32_t sp, std::vector<UnitStatusPtr> statusList);
  // Falls down, then gets up with the given values.
  virtual engine::Steps GatsAnimationEnumerator(int64_t hp, int32_t sp, std::vector<UnitStatusPtr> statusList);
  // The damage shader look of an abnormal type (only frozen has one).
  virtual engine::Steps AbnormalShaderAnimaitonEnumerator(AbnormalType type);
  // Back on the standing marker of its order index, at once (nothing when the director does not
  // know the unit or has no marker for it).
  virtual engine::Steps ReturnDefaultTransformEnumerator(ICinemaDirector* director, UnitSide side);
  // Brings the look in line with the unit's statuses.
  virtual void UpdateStatusDirection(bool isTurnEndDirectionUpdate);
  // Clears the guard and every abnormal look and returns to the idle.
  virtual void StopAllDirection();
  // A clip's length; 0 for a clip that failed to load, so that a wait for it ends at once.
  static float ClipLength(const std::shared_ptr<engine::AnimationClip>& clip) { return clip ? clip->length() : 0.0f; }

  // ---- hit and value directions (unit_hit_directions.cpp) ----
  // The attack timeline kind (its number) that shows no hit effect.
  static constexpr int32_t kAttackTimeLineNone = 1;
  // The hit reaction: the damage motion (unless guarding or asked not to) and the hit effect at
  // the head; ends in its first step.
  engine::Steps DamageHitEnumerator(bool isCritical, bool isUncontrollable, int32_t attackTimeLine,
                                    ParticleSystemSimulationSpace space, bool isPlayDamagedMotion,
                                    std::optional<bool> rotationLock = std::nullopt);
  void PlayHitEffect(int32_t attackTimeLine, bool isCritical, EmissionPoint point, ParticleSystemSimulationSpace space,
                     std::optional<bool> rotationLock);
  engine::Steps ShowHitAndDamageEnumerator(int32_t hitCount, int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowTotalDamageEnumerator(int64_t damage, bool isCritical, bool isCurse);
  engine::Steps ShowDamageOnlyEnumerator(int64_t damage, int32_t managementId);
  void HideDamageOnly(int32_t managementId);
  engine::Steps ShowHealCountEnumerator(int64_t heal, bool isHealEffect);
  engine::Steps ShowMpRecoverCountEnumerator(int32_t mp, bool isMpRecoverEffect);
  engine::Steps ShowSpBoostCountEnumerator(int32_t sp);
  engine::Steps ShowAvoidedEnumerator();
  engine::Steps RegenerationEnumerator();
  engine::Steps HighRegenerationEnumerator();
  engine::Steps RefreshEnumerator();
  engine::Steps DamageCutEnumerator();
  engine::Steps WeakKillerEnumerator();
  engine::Steps AddBuffStateDirectionEnumerator(SkillEnum::BuffType type, const AddedStatusData* data, bool playSe);
  engine::Steps AddDeBuffStateDirectionEnumerator(SkillEnum::DebuffType type, const AddedStatusData* data, bool playSe);
  engine::Steps AddAdvantageStateDirectionEnumerator(SkillEnum::AdvantageType type, const AddedStatusData* data);
  engine::Steps AddAbnormalityStateDirectionEnumerator(AbnormalType type, const AddedStatusData* data);
  engine::Steps DispelEnumerator(SkillEnum::DispelType type, const DispelData* data);
  engine::Steps ElementEffectEnumerator(Element element);
  // The sound of a hit's number: the side tells a critical hit taken from one given.
  static SeDefine::InGame HitSeOf(bool isCritical, bool isPlayerSide);
  static SeDefine::InGame TotalSeOf(bool isCritical);
  // The text keys of the state texts; empty for a type without one.
  static std::string BuffTextKeyOf(SkillEnum::BuffType type);
  static std::string DebuffTextKeyOf(SkillEnum::DebuffType type);
  static std::string AdvantageTextKeyOf(SkillEnum::AdvantageType type);
  static std::string AbnormalTextKeyOf(AbnormalType type);
  static std::string DispelTextKeyOf(SkillEnum::DispelType type);

  Character3dInGameDirectionState* DirectionState() const { return TypedModel(); }
  Character3dInGameBaseView* InGameView() const { return TypedView(); }

  void OnDestroy() override;
  // `InGameUnit(side=player index=0 id=pC1 motion=1012 defense=False play=True overdrive=False abnormal=-1)`.
  std::string Describe() const;

 protected:
  // The owner named in furniture records: the unit's unique id.
  std::string Owner() const { return _battleData ? _battleData->UniqueUnitId() : std::string("?"); }
  engine::Transform* TrackingTransform() const { return UiTrackingObject ? UiTrackingObject->transform() : nullptr; }
  // The world position of a part, or of the unit's root 3D object without one.
  engine::Vector3 PartPosition(engine::GameObject* part) const;
  void MakeGauge(engine::Transform* parent, bool worldRaidBoss);
  void MakeIconGroup(int32_t rows, float iconSize, float cellWidth);

  UnitPtr _battleData;
  std::shared_ptr<ICharacter3dInGameBasePresenter> _handle;
  std::vector<std::pair<HitListenerId, std::function<void()>>> _justHitListeners;
  std::vector<engine::Ref<engine::CanvasGroup>> _stampGroups;

 private:
  // The shared steps of the life directions.
  void FadeShadow(float alpha);
  void SetShaderUnlocked();
  void StopNonLoopBuiltInParticles();
  void TellAlpha(bool fadingOut);
  void ShowStatusIcons(const UnitStatusDataGroup& statuses);
  engine::Steps FadeTrackingUi(bool isFadeIn, float seconds);
  void UpdateBarrierView();
  // Hides the 3D object, shows the model to the target camera again and resets the shader.
  void HideAfterFall();
  // The start of a fall: the shadow fades, the shader unlocks, the guard and abnormal looks end
  // and one-shot particles stop.
  void FadeOutLooks();
  // The rising with new values of reraise and guts: the returned HP (nobody waits for it), the
  // gauges and statuses, then the rise (reraise's through the awakening timeline).
  engine::Steps RiseWithValuesEnumerator(int64_t hp, int32_t sp, std::vector<UnitStatusPtr> statusList, bool reraise);
  // Plays a timeline motion and raises `done` at its end; a motion that is not loaded never
  // ends, so its line is logged and `done` is raised at once.
  void PlayTimelineMotionUntil(TimelineMotion motion, std::shared_ptr<bool> done);
  engine::Steps WaitFlag(std::shared_ptr<bool> flag);
  // The rising part of revive and reraise: the tracking UI back 0.8 s in, and the petrified
  // unit's shader clip or the awakening timeline.
  engine::Steps RiseEnumerator(bool timelineMotion);
  engine::Steps TextPopUp(InGameTextEffectParam param);
  HitListenerId _nextHitListenerId = 1;
};

class PlayerCharacter3dInGamePresenter : public Character3dInGameBasePresenter, public IPlayerCharacter3dInGamePresenter {
 public:
  std::shared_ptr<IInGameCommandTargetArrow> CommandTargetArrowPresenter;

  IPlayerCharacter3dInGamePresenter* ToPlayer3d() override { return this; }
  PlayerCharacter3dInGamePresenter* AsPlayer() override { return this; }
  std::shared_ptr<PlayerBattleDataModel> BattleDataModel() const {
    return std::dynamic_pointer_cast<PlayerBattleDataModel>(_battleData);
  }

  void Initialize(const IUnitMotionEffectSetting* motionEffectSetting) override;
  void CreateHpSpGauge(engine::Transform* rootCanvas) override;
  void CreateUnitStatusIconGroup() override;
  void CreateCommandTargetArrow();
  bool IsImmovablePositionWhenCommandDirection() override { return false; }
  bool IsRotateOnlyPartsWhenCommandDirection() override { return false; }
  using Character3dInGameBasePresenter::ReturnDefaultTransformEnumerator;
  engine::Steps ReturnDefaultTransformEnumerator(ICinemaDirector* director) {
    return Character3dInGameBasePresenter::ReturnDefaultTransformEnumerator(director, UnitSide::Player);
  }
};

class EnemyCharacter3dInGamePresenter : public Character3dInGameBasePresenter, public IEnemyCharacter3dInGamePresenter {
 public:
  std::shared_ptr<ICountSkillUiGroup> CountSkillUiGroupPresenter;
  bool IsWorldRaidBoss = false;
  // A world-raid boss wears the screen-fixed gauge.
  std::string HpSpGaugePrefab() const override {
    return Furniture ? Furniture->HpSpGaugeTemplate(IsWorldRaidBoss) : std::string();
  }

  IEnemyCharacter3dInGamePresenter* ToEnemy3d() override { return this; }
  EnemyCharacter3dInGamePresenter* AsEnemy() override { return this; }
  std::shared_ptr<EnemyBattleDataModel> BattleDataModel() const {
    return std::dynamic_pointer_cast<EnemyBattleDataModel>(_battleData);
  }

  void Initialize(const IUnitMotionEffectSetting* motionEffectSetting) override;
  void CreateUiTrackingObject(engine::RectTransform* parent, engine::Camera* targetCamera, engine::Camera* uiCamera,
                              engine::RectTransform* canvasRect) override;
  void CreateSkillCountGroup();
  void CreateHpSpGauge(engine::Transform* rootCanvas) override;
  void CreateUnitStatusIconGroup() override;
  void DeadImmediate() override;
  engine::Steps DeadAnimaitonEnumerator(bool isPlayDeadVoice) override;
  // Only the death and awakening timelines (by the character's death type).
  std::vector<std::pair<TimelineMotion, std::string>> GetTimeLineMotionAssetFilePathDic() override;
  bool IsImmovablePositionWhenCommandDirection() override;
  bool IsRotateOnlyPartsWhenCommandDirection() override;
  using Character3dInGameBasePresenter::ReturnDefaultTransformEnumerator;
  engine::Steps ReturnDefaultTransformEnumerator(ICinemaDirector* director) {
    return Character3dInGameBasePresenter::ReturnDefaultTransformEnumerator(director, UnitSide::Enemy);
  }
  // The treasure drop: after the death timeline less 2 s (not below 0), until the drop has played.
  engine::Steps ItemDropEffectEnumerator();
  void OnEndItemDropEffect() { _isItemDropDone = true; }
  bool IsItemDropDone() const { return _isItemDropDone; }

 private:
  bool _isItemDropDone = false;
};

// Registers the player and enemy unit templates (`AssetPathTable::GetIngame3dPlayerCharacterPrefab`,
// `GetIngame3dEnemyCharacterPrefab`) and the unit's UI tracking object template. Idempotent.
void RegisterBattleUnitTemplates();
// The UI tracking object's template path of battle units.
inline constexpr const char* kBattleUnitUiTrackingObjectTemplate = "InGameUnitUiTrackingObject";

}  // namespace Ludra
