#pragma once
// InGameCommonUnitActionController: the one object that moves, shows and hides the 3D units of a
// battle while a command or a battle-wide moment is shown. The cinema director creates it,
// initialises it with its camera and itself (`IUnitActionHost`) and hands it the units of each
// wave; every unit direction then plays as `engine::tween` sequences built at once and left to
// run (docs/motion.md: a new sequence starts on the next frame, a nested or started sequence
// ignores later steps, the default ease is OutQuad).
//
// The operations live in several files: registry and movement (unit_action_controller.cpp),
// attacks (unit_attack_direction.cpp), skills, escape and focus (unit_skill_direction.cpp),
// battle-wide directions (unit_common_direction.cpp), overdrive (unit_overdrive_direction.cpp),
// element charge counters and barriers (unit_charge_counter.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/battle/presentation/models/in_game_command_direction_data.h"
#include "client/battle/presentation/directions/unit_action_host.h"
#include "client/battle/director/in_game_common_unit_action_controller_interface.h"
#include "client/core/app/mono_base.h"
#include "client/core/util/scene_object_extensions.h"
#include "engine/rx/disposable.h"

namespace Ludra {

class Character3dInGameBasePresenter;
class PlayerBattleDataModel;
// What a skill and a normal attack capture when they are assembled (defined with them).
struct UnitSkillState;
struct UnitAttackState;

class InGameCommonUnitActionController : public Zel::Common::MonoBase, public IInGameCommonUnitActionController {
 public:
  using Side = DirectionEnum::UnitSideType;
  using DirectionCallbackType = UnitActionDirectionEnum::DirectionCallbackType;
  using CommonCallbackType = DirectionEnum::DirectionCallbackType;
  using UnitDic = std::map<int32_t, Character3dInGameBasePresenter*>;
  using Args = UnitActionDirectionArgs;
  using Timeline = std::shared_ptr<engine::TimelineAsset>;
  using Snapshot = std::shared_ptr<Zel::Common::TransformSnapshot>;

  static constexpr float TimelineDurationBuffer = 0.1f;
  static constexpr int32_t NotExistUnitNum = -1;
  // The head look reaches its full turn after 0.14 s.
  static constexpr float HeadLookSpeed = 7.142857f;
  static constexpr float RotControlRevertSeconds = 0.18f;
  static constexpr float HokenSeconds = 4.0f;
  // Positioning modes of the director.
  static constexpr int32_t DirectorModeDefault = -1;
  static constexpr int32_t DirectorModeOverdrive = 1;
  static constexpr int32_t DirectorModeProtectionEnd = 14;

  // Tuning values of the scene (seconds, used as tween lengths).
  float _unitRotateSpeed = 0.1f;
  float _unitShortAttackSpeed = 0.43f;
  float _unitLongAttackFrontalSpeed = 0.4f;
  float _unitLongAttackBackSpeed = 0.4f;
  float _unitShortSkillSpeed = 0.4f;
  float _unitLongSkillBackSpeed = 0.4f;
  float _unitBuffSkillFrontalSpeed = 0.4f;
  float _unitBuffSkillBackSpeed = 0.4f;
  float _unitSquatTime = 0.1f;

  // ---- set-up and registry ----
  // The controller on the director's object, held by the director (before its Initialize).
  static InGameCommonUnitActionController* AttachTo(CinemaDirector* director);
  // From the director: the host on the director and its camera controller.
  void Initialize(CinemaDirectorCameraPlayableApiController* cameraController, CinemaDirector* director) override;
  void Initialize(IUnitActionHost* host);
  IUnitActionHost* Host() const { return _host; }
  void UpdateSortieDictionay(const UnitDic& players, const UnitDic& enemies) override;
  // The seam's maps (units that are not battle units are left out).
  template <class SeamDic>
  void UpdateSortieDictionayFromSeam(const SeamDic& players, const SeamDic& enemies);
  Character3dInGameBasePresenter* Get3dUnitBySideType(Side side, int32_t index) const;
  Character3dInGameBasePresenter* Get3dUnitBySideType(Side side, const std::vector<int32_t>& indexes) const;
  UnitList GetDeadCurrentCommandUnitBattleDataModelList(Side side) const;
  std::optional<std::vector<Character3dInGameBasePresenter*>> GetNoDeadAndWillDeadSoriteCharacterList(Side side) const;
  void ChangeUnitActive(bool show, Side side);
  void ChangeUnitActive(bool show, Side side, int32_t index);
  void ChangeUnitShadowCastEnable(bool enabled);
  void SetUiTrackingObjectFadeAllUnit(bool isFadeIn);
  const UnitDic& Players() const { return _sortiePlayerDictionay; }
  const UnitDic& Enemies() const { return _sortieEnemyDictionay; }
  engine::Transform* DefaultTransform() const { return _defaultTransform; }

  // ---- movement ----
  engine::Transform* GetTransformPosition(Side side, int32_t index) const;
  engine::Transform* GetTransformPosition(Side side, const std::vector<int32_t>& indexes) const;
  engine::Vector3 GetTargetCircleConsiderationPosition(Character3dInGameBasePresenter* source,
                                                       Character3dInGameBasePresenter* target,
                                                       Character3dInGameBasePresenter* protector) const;
  void PlayUnitMoveSequenceDirection(const engine::tween::Sequence& seq, Character3dInGameBasePresenter* unit,
                                     const engine::Vector3& point, float duration, bool isMoveEffect);
  void PlayUnitMoveSequenceDirection(const engine::tween::Sequence& seq, Character3dInGameBasePresenter* unit,
                                     Character3dInGameBasePresenter* target, Character3dInGameBasePresenter* protector,
                                     float duration, bool isMoveEffect);
  void PlayProtecterMoveSequenceDirection(const engine::tween::Sequence& seq, Character3dInGameBasePresenter* protector,
                                          Character3dInGameBasePresenter* protectee, Character3dInGameBasePresenter* attacker,
                                          float duration);
  void PlayProtecterMoveSequenceDirection(const Args& data);
  void PlayProtecterReturnSequenceDirection(const engine::tween::Sequence& seq, Character3dInGameBasePresenter* protector,
                                            Character3dInGameBasePresenter* protectee, Character3dInGameBasePresenter* attacker,
                                            const Snapshot& home, float duration, std::function<void()> callback);
  void PlayProtecterReturnSequenceDirection(const Args& data, std::function<void()> callback);
  // None when the unit, its parts, its rot-control part or the snapshot is missing.
  std::optional<engine::rx::Disposable> HeadLookAt(Character3dInGameBasePresenter* unit, const Snapshot& target);

  // A curved run from `source` to `destination`: cubic Bezier waypoints in groups of three (a
  // waypoint, then its two control points), bending out along x by `timeRate` of the way; the
  // return form comes back through the source. No direction plays one today.
  struct MoveCurvePath {
    std::vector<engine::Vector3> wayPoints;
    engine::tween::PathType type = engine::tween::PathType::CubicBezier;
    int32_t resolution = 10;
    engine::Color debugColor{1, 0, 0, 1};
    // The run of `unit` along the path in `duration` (local positions).
    engine::tween::Tween Play(engine::Transform* unit, float duration) const {
      return engine::tween::LocalPath(unit, wayPoints, duration, type, resolution);
    }
  };
  static MoveCurvePath CalculateMoveCurvePath(engine::Vector3 source, engine::Vector3 destination, float timeRate, bool isReturn);

  // ---- what the director forwards ----
  void PlayPlayerAttack(const InGameCommandDirectionData& data, int32_t attackRange, std::shared_ptr<engine::TimelineAsset> asset,
                        std::function<void()> action) override {
    PlayPlayerAttack(Args::FromDirectionData(data), attackRange, asset, std::move(action));
  }
  void PlayEnemyAttack(const InGameCommandDirectionData& data, int32_t attackRange, std::shared_ptr<engine::TimelineAsset> asset,
                       std::function<void()> action) override {
    PlayEnemyAttack(Args::FromDirectionData(data), attackRange, asset, std::move(action));
  }
  void PlayBuffSkill(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                     SkillCallback action) override {
    PlayBuffSkill(Args::FromDirectionData(data), asset, std::move(action));
  }
  void PlayShortSkill(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                      SkillCallback action) override {
    PlayShortSkill(Args::FromDirectionData(data), asset, std::move(action));
  }
  void PlayLongSkill(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                     SkillCallback action) override {
    PlayLongSkill(Args::FromDirectionData(data), asset, std::move(action));
  }
  void PlayPlayerOverdrive(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                           SkillCallback callback) override {
    PlayPlayerOverdrive(Args::FromDirectionData(data), asset, std::move(callback));
  }

  // ---- attacks (`attackRange`: Short 1, Long 2) ----
  void PlayPlayerAttack(const Args& data, int32_t attackRange, const Timeline& playableAsset, std::function<void()> action);
  void PlayEnemyAttack(const Args& data, int32_t attackRange, const Timeline& playableAsset, std::function<void()> action);

  // ---- skills, escape, focus ----
  void PlayShortSkill(const Args& data, const Timeline& playableAsset, std::function<void(DirectionCallbackType)> action);
  void PlayLongSkill(const Args& data, const Timeline& playableAsset, std::function<void(DirectionCallbackType)> action);
  void PlayBuffSkill(const Args& data, const Timeline& playableAsset, std::function<void(DirectionCallbackType)> action);
  void PlayEscape(std::shared_ptr<engine::TimelineAsset> playableAsset, std::function<void()> onFinished) override;
  void PlayPlayerFocusDirection(int32_t unitIndex, std::function<void()> endCallBack) override;
  void PlayPlayerActiveSkillVoice(const std::shared_ptr<PlayerBattleDataModel>& unit, int32_t skillId);
  // The voice's pick from the unit's active skills, in list order: a skill used through an element
  // burst speaks as the burst skill naming it; rarity 1 to 3 speaks the cut-in voice of the
  // selected skill's effect type, above that the third skill (or, with no skill matching, a list
  // of three) the unique-skill voice. Throws when the cut-in voice has no skill or effect type.
  struct SkillVoiceSkill {
    int32_t id = 0;
    std::vector<int32_t> burstEffectiveSkillIds;  // empty unless an element-burst skill
    std::optional<int32_t> effectType;            // of the primary option
  };
  struct SkillVoice {
    bool unique = false;
    int32_t effectType = 0;
    int32_t skillId = 0;  // after the burst remap
  };
  static SkillVoice PickSkillVoice(int32_t rarity, const std::vector<SkillVoiceSkill>& skills, int32_t skillId);
  engine::Steps Hoken(Character3dInGameBasePresenter* invoker);

  // ---- battle-wide directions ----
  void PlayCommonDirection(UnitActionDirectionEnum::DirectionType type, CommonDirectionCallback callback) override;
  void PlayIngameStartDirection(CommonDirectionCallback callback) {
    PlayCommonDirection(UnitActionDirectionEnum::DirectionType::Start, std::move(callback));
  }
  void PlayIngameNextWaveDirection(CommonDirectionCallback callback) {
    PlayCommonDirection(UnitActionDirectionEnum::DirectionType::NextWave, std::move(callback));
  }
  void PlayIngameStartWaveDirection(CommonDirectionCallback callback) {
    PlayCommonDirection(UnitActionDirectionEnum::DirectionType::StartWave, std::move(callback));
  }
  void PlayIngameBossStartDirection(CommonDirectionCallback callback) {
    PlayCommonDirection(UnitActionDirectionEnum::DirectionType::BossStart, std::move(callback));
  }
  void PlayIngameResultDirection(CommonDirectionCallback callback) {
    PlayCommonDirection(UnitActionDirectionEnum::DirectionType::Result, std::move(callback));
  }
  void PlayIngameWorldRaidTurnOverResultDirection(CommonDirectionCallback callback) {
    PlayCommonDirection(UnitActionDirectionEnum::DirectionType::WorldRaidTurnOver, std::move(callback));
  }

  // ---- overdrive ----
  engine::Steps PreLoadOverdriveResourcesEnumerator(std::shared_ptr<engine::TimelineAsset> playableAsset,
                                                    std::function<void(bool)> callback) override;
  void PlayPlayerOverdrive(const Args& data, const Timeline& playableAsset, std::function<void(DirectionCallbackType)> callback);
  void OnOverdriveSkipButtonClilked();
  void EndOverdriveDirectionInitialize(const Args* data);
  void CompleteOverdriveDirectionInitialize();
  void ErrorStopOverdriveDirection(std::function<void()> callback);
  void SetAllUnitOverdriveDirectionEnabled(bool enabled);
  bool IsOverdrivePlaying() const;

  // ---- element charge counters and barriers ----
  void InterceptElementChargeCounterSequence(const Args& data, Character3dInGameBasePresenter* invoker,
                                             Character3dInGameBasePresenter* counter, std::function<void()> action);
  engine::Steps ElementChargeCounterCoroutine(Args data, Character3dInGameBasePresenter* invoker,
                                              Character3dInGameBasePresenter* counter, std::vector<DamageDetailPtr> group,
                                              std::function<void()> action);
  // The counter hits grouped by element, in the order each element first comes.
  static std::vector<std::vector<DamageDetailPtr>> GroupCounterHits(const std::vector<DamageDetailPtr>& hits);
  void SuspendAllChargeEffec();
  void ResumeAllChargeEffec();
  void StopBarrierAllUnitEffect(bool restart, const std::vector<Character3dInGameBasePresenter*>* leaveOut);
  void UpdateBarrierViewStatus(const CommandResultPtr& result, const std::vector<Character3dInGameBasePresenter*>* leaveOut);
  void HydeBarrierEffect(Side side);
  void UnhydeBarrierEffect(Side side);

  void OnDestroy() override;

 private:
  static bool IsPlayerSide(Side s) { return s == Side::Player || s == Side::PlayerAll; }
  const UnitDic* MapOf(Side side) const;
  Character3dInGameBasePresenter* UserOf(const Args& data) const;
  static Snapshot WorldSnapshot(engine::Transform* t);
  static Snapshot LocalRotControlSnapshot(Character3dInGameBasePresenter* unit);
  static void RevertRotControl(Character3dInGameBasePresenter* unit, const Snapshot& snapshot);
  static engine::Vector3 EulerOf(const Snapshot& s);
  // An attack's completion that runs once, also when the counter path calls it too.
  static std::function<void()> Once(std::function<void()> action);
  float ClipLength(const std::string& clip) const;
  void AttackHit(const Args& data, Character3dInGameBasePresenter* attacker, bool listenerFires);
  // The short and long skills' set-up: the user's, target's and protectee's places, snapshots
  // and units; and their report, which restores the game speed at EndDirection.
  // The normal attacks' set-up (either side): places, snapshots, units, who dies, and the whole
  // sequence with the user's barrier stopped; none for an unsupported range (logged, its
  // completion still runs). The completion restores the game speed and runs the action once.
  std::shared_ptr<UnitAttackState> NewAttackState(const Args& data, int32_t attackRange, Side userSide, const char* operation,
                                                  std::function<void()> action);
  static void CompleteAttack(UnitAttackState& attack);
  std::shared_ptr<UnitSkillState> NewSkillState(const Args& data) const;
  static std::function<void(DirectionCallbackType)> SkillReport(IUnitActionHost* host,
                                                                std::function<void(DirectionCallbackType)> action);

  IUnitActionHost* _host = nullptr;
  std::unique_ptr<IUnitActionHost> _ownedHost;
  UnitDic _sortiePlayerDictionay, _sortieEnemyDictionay;
  bool _hasSortie = false;
  engine::Transform* _defaultTransform = nullptr;
  engine::tween::Sequence _overdriveDirectionSeq;
  std::function<void(DirectionCallbackType)> _endOverdriveCallBack;
};

template <class SeamDic>
void InGameCommonUnitActionController::UpdateSortieDictionayFromSeam(const SeamDic& players, const SeamDic& enemies) {
  UnitDic p, e;
  for (const auto& [k, v] : players)
    if (auto* u = dynamic_cast<Character3dInGameBasePresenter*>(v)) p[k] = u;
  for (const auto& [k, v] : enemies)
    if (auto* u = dynamic_cast<Character3dInGameBasePresenter*>(v)) e[k] = u;
  UpdateSortieDictionay(p, e);
}

}  // namespace Ludra
