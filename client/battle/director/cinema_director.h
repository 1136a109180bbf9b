#pragma once
// The battle scene's cinema director: the one owner of the timeline player that plays battle
// directions. It holds the 3D units of both sides by order index, places them on the stand
// positions a direction needs, steps the timeline by hand on a fixed 0.016 s grid, reports the end
// of a direction, owns the stage map, its effect, the overdrive map and the units' shadow map,
// and creates its three companions (camera, fade, effects). It is also the battle sequence's
// director seam, the owner the timeline tracks read (the playing timeline's name, the unit a
// group of tracks binds) and the stage setter's client. The unit action controller it forwards
// requests to sits above it and is reached through its interface.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/presentation/camera/battle_timeline_playables.h"
#include "client/battle/presentation/models/in_game_command_direction_data.h"
#include "client/battle/presentation/models/direction_enums.h"
#include "client/battle/presentation/stage/in_game_back_ground_setter.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/battle/sequence/in_game_seams.h"
#include "client/battle/director/cinema_director_companions.h"
#include "client/battle/director/dynamic_model_load_controller.h"
#include "client/battle/director/in_game_common_unit_action_controller_interface.h"
#include "client/battle/director/shadow_map.h"
#include "client/timeline/ludra_playable_bases.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/timeline/playable_director.h"

namespace Ludra {

class Character3dInGameBasePresenter;

struct CinemaDirectorDefine {
  enum class DirectorMode : int32_t {
    Default = -1,
    Motion = 0,
    Overdrive = 1,
    SingleSkill = 2,
    MultiPlayerSkill = 3,
    MultiEnemySkill = 4,
    SkilllActivate = 5,
    PlayerAttack = 6,
    EnemyAttack = 7,
    SinglePlayerBuffSkill = 8,
    SingleEnemyBuffSkill = 9,
    EnemyEscape = 10,
    OverdriveSingle = 11,
    OverdriveMulti = 12,
    Result = 13,
    ProtectionEnd = 14,
  };
};

// One registered stand position of a direction mode.
class DirectorUnitPosition {
 public:
  int32_t UnitIndex = 0;
  CinemaDirectorDefine::DirectorMode DirectorMode = CinemaDirectorDefine::DirectorMode::Default;
  DirectionEnum::UnitSideType UnitSideType = DirectionEnum::UnitSideType::None;
  engine::Ref<engine::Transform> Transform;

  void RegistUnitPosition(int32_t unitIndex, CinemaDirectorDefine::DirectorMode directorMode,
                          DirectionEnum::UnitSideType unitSideType, engine::Transform* transform);
  // The marker's world position (and rotation when asked) to the character, plus the offset.
  void SetUnitPosition(engine::Transform* characterTransform, std::optional<engine::Vector3> offset, bool isSetRotation) const;
};

class CinemaDirector : public Zel::Common::MonoBase,
                       public ICinemaDirector,
                       public IPlayingPlayableAssetName,
                       public ICharacter3dTrackBinder,
                       public IInGameBackGroundSetterClient,
                       public IOverdriveSingleTargetPlacement {
 public:
  using DirectorMode = CinemaDirectorDefine::DirectorMode;
  using UnitSideType = DirectionEnum::UnitSideType;
  using SortieDic = IInGameCommonUnitActionController::Character3dSortieDic;

  static constexpr const char* PlayerPositionObjectName = "Player{0}";
  static constexpr const char* EnemyPositionObjectName = "Enemy{0}";
  static constexpr float OverdriveSingleEnemyPositionOffsetZ = -0.34f;
  // Layers of the loaded maps (the stage and overdrive maps, the stage effect, the shadow map).
  static constexpr int kStageLayer = 13;
  static constexpr int kStageEffectLayer = 9;
  static constexpr int kShadowmapLayer = 14;
  // The sequence's names of the cut scenes it asks for by name.
  static constexpr const char* kCommandDefaultLoopCamera = "ing_cam_mot_cmd_def_loop";
  static constexpr const char* kBattleDefaultCamera = "ing_cam_mot_battle_def";

  CinemaDirector();

  // One manual step of the timeline: 1/60 s rounded down to 3 digits (0.016).
  const double TimelineOneFrameTime;

  // ---- set in the scene ----
  engine::Ref<engine::PlayableDirector> _playableDirector;
  engine::Ref<InGameUnitTransformInfo> _inGameUnitTransformInfo;
  IInGameCommonUnitActionController* _inGameCommonUnitActionController = nullptr;

  // ---- the companions, made by Initialize ----
  engine::Ref<CinemaDirectorCameraPlayableApiController> CameraAnimationPlayable;
  engine::Ref<Ludra::CinemaDirectorFade> CinemaDirectorFade;
  engine::Ref<CinemaDirectorEffectController> EffectController;
  // The loader of the extra units ("DynamicUnit" groups) and stages of a direction.
  Ludra::DynamicModelLoadController* DynamicModelLoadController() const { return _dynamicModelLoadController.get(); }

  // The mode of the direction now playing (-1 `Default` after set-up).
  DirectorMode PlayingDirectorModeValue() const { return _playingDirectorMode; }
  void SetPlayingDirectorMode(DirectorMode mode) { _playingDirectorMode = mode; }
  InGameCommandDirectionData UnitDirectionData;
  engine::Ref<engine::Camera> UiCamera;
  engine::Ref<engine::RectTransform> CanvasRectTransform;
  std::function<void()> OnEndTimelineListener;
  InGameBehaviourBase* InGameBehaviour = nullptr;
  // The battle's progress as the direction clips read it (the last-kill effect's wave test);
  // unset, no clip takes a blow for the battle's last.
  std::function<InGameDirectionProgress()> ProgressSource;

  // ---- set-up and loading ----
  engine::Steps Initialize(engine::Camera* uiCamera, engine::RectTransform* canvasRectTransform, engine::Transform* root3d);
  void SetFaderPresenter(InGameFaderPresenter* fadePresenter, engine::Canvas* inGameCanvas);
  engine::Steps LoadStageMapEnumerator(const std::string& filename) override;
  engine::Steps LoadStageMapEffectEnumerator(const std::string& filename) override;
  engine::Steps LoadOverdriveMapEnumerator(const std::string& filename) override;
  engine::Steps LoadCharacterShadowmapEnumerator() override;
  engine::Steps LoadTimelineEnumerator(const std::string& filename, DirectorMode directorMode, bool immediateSet);
  void RegistCharacter(const Character3dOrderDic& players, const Character3dOrderDic& enemies) override;
  void CreateLastKillEffect(engine::Transform* parent) override;
  engine::Steps LastKillEffectEnumerator(bool isBossWave) override;
  std::string _lastKillEffectPrefab = LastKillEffectPresenter::TemplatePath;

  // ---- playing: each records the mode and data, then forwards to the unit action controller ----
  void PlayPlayerAttack(const InGameCommandDirectionData& data, int32_t attackRange, std::shared_ptr<engine::TimelineAsset> asset,
                        std::function<void()> action);
  void PlayEnemyAttack(const InGameCommandDirectionData& data, int32_t attackRange, std::shared_ptr<engine::TimelineAsset> asset,
                       std::function<void()> action);
  void PlayBuffSkillTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                             IInGameCommonUnitActionController::SkillCallback action);
  void PlayShortSkillTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                              IInGameCommonUnitActionController::SkillCallback action);
  void PlayLongSkillTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                             IInGameCommonUnitActionController::SkillCallback action);
  void PlayEscapeTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                          std::function<void()> onFinished);
  void PlayOverdriveTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                             IInGameCommonUnitActionController::SkillCallback callback);
  void PreLoadOverdriveResources(std::shared_ptr<engine::TimelineAsset> asset, std::function<void(bool)> callback);
  void PlayCommonDirection(UnitActionDirectionEnum::DirectionType directionType,
                           IInGameCommonUnitActionController::CommonDirectionCallback callback);
  void PlayPlayerFocusDirection(Character3dInGameBasePresenter* player, std::function<void()> endCallback);
  // The battle sequence's focus on a party unit (a unit of another kind is ignored).
  void PlayPlayerFocusDirection(ICharacter3dInGameBasePresenter* player) override;
  void PlayTimeLine(std::shared_ptr<engine::TimelineAsset> asset = nullptr);
  void StopTimeLine();
  void StopTimeline();
  void OnEndTimelineDirection();
  void PlayCameraEffectForClip(InGameCameraEffectView::EffectType effectType);
  void SetSkillDirectonData(const InGameCommandDirectionData& data);

  // ---- placement and queries ----
  void SetCharacterDirectorModePostion(int32_t directorMode) override;
  void SetCharacterDirectorModePostion(DirectorMode mode) { SetCharacterDirectorModePostion(static_cast<int32_t>(mode)); }
  void SetEnemyCharacterPostionWhenOverdriveAndSingleTarget(bool disableOffset, bool isEnableRotationMatch) override;
  engine::Transform* SetProtectorTransform(int32_t protectorIndex, UnitSideType unitSide);
  engine::Transform* GetEnemyDefaultTransform(int32_t index, int32_t count) override;
  engine::Transform* GetUnitDefaultTransform(int32_t index, UnitSideType unitSide);
  Character3dInGameBasePresenter* GetSortieUnit(int32_t index, UnitSideType unitSideType, bool isTargetSide);
  int32_t GetSortieUnitNum(UnitSideType unitSideType) const;
  Character3dInGameBasePresenter* GetSideCurrentSortieUnit(UnitSideType unitSideType);
  int32_t GetCharacterOrderIndex(const Character3dInGameBasePresenter* character3d, UnitSide unitSideType) const;
  // The battle sequence's lookups by side number (1 players, 2 enemies): a registered unit's order
  // index (-1 when it is not registered on that side; the typed lookup answers 0, a real index
  // too) and the standing marker of an order index.
  int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* unit, int32_t side) const override;
  engine::Transform* GetDefaultPositionTransform(int32_t index, int32_t side) override;
  std::vector<int32_t> GetCharacterOrderIndexList(const std::vector<Character3dInGameBasePresenter*>& characters,
                                                  UnitSide unitSideType) const;
  std::vector<int32_t> SetEnabled3dDirectionChangeEnemy(bool isEnabled);
  void SetEnabled3dEnemy(bool isEnabled, const std::vector<int32_t>& enemyKeyList);
  void ViewSwitchMap(bool isStageMap) override;
  void SetActiveOverdriveMap(bool isActive);
  void QuarnIngameStage() override;
  // Through the director's fade companion (none before Initialize: nothing).
  void StartDirectorFade(int32_t fadeType, float seconds) override;

  // ---- the stage setter's client ----
  void SetShadowColor(const engine::Color& color) override;
  void SetShadowPositionY(float y) override;
  void SetFieldAmbientColor(const engine::Color& color, bool isImmediate) override;

  // ---- the battle sequence's seam ----
  void SetInGameBehaviour(InGameBehaviourBase* behaviour) override { InGameBehaviour = behaviour; }
  // The battle-wide directions by number, the escape with the boss acting on the party, the
  // sortie enemies and the object the loads are bound to.
  void PlayCommonDirection(int32_t directionType, std::function<void(ICommandResultDirection::Callback)> callback) override {
    PlayCommonDirection(static_cast<UnitActionDirectionEnum::DirectionType>(directionType), std::move(callback));
  }
  void PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> onFinished) override;
  Character3dOrderDic SortieEnemyList() const override;
  engine::GameObject* DirectorObject() const override { return gameObject(); }
  // "BossStageStart", "Result" and "WorldRaidTurnOver" play the common directions 3, 4 and 5 and
  // end at their End report; the two common camera clips blend in and end when the blend ends;
  // any other name is logged and ends at once.
  engine::Steps PlayEnumerator(const std::string& cinemaName) override;
  engine::Camera* MainCamera() override;
  void PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callback) override;
  float TargetCursorOffsetY() const override;

  // ---- what the tracks read ----
  std::string PlayingPlayableAssetName() const override;
  ICharacter3dDirectionUnit* BindTrackUnit(const std::string& groupName, Presentation::UnitSideType side) override;
  int32_t PlayingDirectorMode() const override { return static_cast<int32_t>(_playingDirectorMode); }
  // The battle unit behind a unit the tracks were bound to (none for another).
  Character3dInGameBasePresenter* PresenterOf(const ICharacter3dDirectionUnit* unit) const;
  // The order index a group of tracks binds on its side (-1: the acting unit of that side).
  int32_t GetTrackUnitIndex(const std::string& groupName, UnitSideType side) const override;

  // ---- state ----
  const std::shared_ptr<engine::TimelineAsset>& CurrentPlayableAsset() const { return _playableAsset; }
  engine::DirectorState TimelinePlayState() const;
  double GetPlayingPlayableDirectorTime() const;
  InGameBackGroundSetter* InGameOverDriveBackGroundSetter() const;
  InGameBackGroundSetter* BackGroundSetter() const { return _backGroundSetter.get(); }
  // The overdrive map's shader parameter driver (none without an overdrive map).
  InGameBackGroundRenderController* BackGroundRenderController() const { return _inGameBackGroundRenderController.get(); }
  bool IsPlayingMultiDirection() const;
  bool IsOverdriveDirect() const;
  const MotionEffectSetting* GetMotionEffectSetting() const;
  engine::GameObject* StageMapObject() const { return _stageMapObject.get(); }
  engine::GameObject* StageMapEffectObject() const { return _stageMapEffectObject.get(); }
  engine::GameObject* OverdriveMapObject() const { return _overdriveMapObject.get(); }
  engine::GameObject* CharaShadowmapObject() const { return _charaShadowmap.get(); }
  // The shadow panel of the loaded shadow map (none without one).
  ShadowMap* CharaShadowmap() const;
  // The registered units that still exist, by order index (a direction may outlive a unit: a
  // battle left mid-direction destroys its units first).
  SortieDic SortiePlayers() const { return Live(_sortiePlayers); }
  SortieDic SortieEnemies() const { return Live(_sortieEnemies); }
  const std::vector<DirectorUnitPosition>& UnitPositionList() const { return _unitPositionList; }
  LastKillEffectPresenter* LastKillEffect() const { return _lastKillEffectPresenter.get(); }
  bool DisableEnemyCharacterPostionOffsetWhenOverdriveAndSingleTarget() const {
    return _disableEnemyCharacterPostionOffsetWhenOverdriveAndSingleTarget;
  }

  // Every frame: the manual stepping.
  void Update() override;
  void UpdateManualPlayableDirector(double deltaTime);
  void ResetDirectionInfo();
  void OnDestroy() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // The sequences behind the operations above; they keep their own copy of the names, as they
  // outlive their callers' frames.
  engine::Steps LoadStageMapEnumeratorSteps(std::string filename);
  engine::Steps LoadStageMapEffectEnumeratorSteps(std::string filename);
  engine::Steps LoadOverdriveMapEnumeratorSteps(std::string filename);
  // The one load of every map: request the template, make it under the director on `layer`, keep
  // it in `slot`, then let the caller take what it needs of it.
  engine::Steps LoadMapSteps(std::string filename, engine::Ref<engine::GameObject> CinemaDirector::*slot, int layer,
                             std::function<void(CinemaDirector*, engine::GameObject*)> onMade);
  engine::Steps PlayEnumeratorSteps(std::string cinemaName);
  engine::Steps LoadTimelineSteps(std::string filename, DirectorMode directorMode, bool immediateSet);
  void RegistDictionaryPositionObject(DirectorMode mode, UnitSideType side, const InGameUnitTransformInfo::Markers* transforms,
                                      const char* listName);
  void SetCharacterDefaultPosition();
  void SetCharacterProtectionPosition();
  engine::Transform* SetProtectorPosition(int32_t protectorIndex, const SortieDic& dictionary,
                                          engine::Transform* defaultTransform);
  const DirectorUnitPosition* FindPosition(DirectorMode mode, int32_t unitIndex, UnitSideType side) const;
  void SwitchShadowColor(bool isStageMap);
  void ApplyStageSetter();
  ICharacter3dDirectionUnit* DirectionUnitOf(Character3dInGameBasePresenter* unit);

  DirectorMode _playingDirectorMode = DirectorMode::Default;
  std::shared_ptr<engine::TimelineAsset> _playableAsset;
  using UnitRefDic = std::map<int32_t, engine::Ref<Character3dInGameBasePresenter>>;
  static SortieDic Live(const UnitRefDic& units);
  UnitRefDic _sortiePlayers, _sortieEnemies;
  std::vector<DirectorUnitPosition> _unitPositionList;
  bool _disableEnemyCharacterPostionOffsetWhenOverdriveAndSingleTarget = false;
  engine::Ref<engine::GameObject> _stageMapObject, _stageMapEffectObject, _overdriveMapObject, _charaShadowmap;
  engine::Ref<InGameBackGroundRenderController> _inGameBackGroundRenderController;
  engine::Ref<InGameBackGroundSetter> _backGroundSetter;
  engine::Ref<LastKillEffectPresenter> _lastKillEffectPresenter;
  engine::Ref<Ludra::DynamicModelLoadController> _dynamicModelLoadController;
  engine::Coroutine _preLoadOverdriveResourcesCoroutine;
  // The bindings handed to the tracks, by the unit's instance id; kept for the battle, as a
  // playing graph holds them.
  std::map<int64_t, std::shared_ptr<ICharacter3dDirectionUnit>> _directionUnits;
};

// The director a timeline clip plays under: the one on the clip's owner, else the nearest above it;
// null for a null owner or where none is found.
CinemaDirector* CinemaDirectorOf(engine::GameObject* owner);

}  // namespace Ludra
