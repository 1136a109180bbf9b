#pragma once
// The battle's seams as tests see them: stand-ins that finish everything at once and keep every
// call. Linking this library makes them the default seams and result screens of the program
// (InGameSeams::DefaultFactory(), DefaultResultPresenterFactory()); the game never links it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/object.h"
#include "engine/steps.h"

namespace Ludra {

class RecordingCinemaDirector : public ICinemaDirector {
 public:
  explicit RecordingCinemaDirector(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  ~RecordingCinemaDirector() override;
  void SetInGameBehaviour(InGameBehaviourBase* behaviour) override;
  engine::Steps PlayEnumerator(const std::string& cinemaName) override;
  InGameBehaviourBase* InGameBehaviour() const { return behaviour_; }
  // An orthographic camera at (0, 0, -10) looking along +z, made on first use.
  engine::Camera* MainCamera() override;
  // Each records "Director.<Operation>(<arguments>)"; the loads end at once and the camera
  // callback runs at once. The registered maps are kept.
  void RegistCharacter(const Character3dOrderDic& players, const Character3dOrderDic& enemies) override;
  void SetCharacterDirectorModePostion(int32_t directorMode) override;
  engine::Steps LoadStageMapEnumerator(const std::string& path) override;
  engine::Steps LoadStageMapEffectEnumerator(const std::string& path) override;
  engine::Steps LoadOverdriveMapEnumerator(const std::string& path) override;
  engine::Steps LoadCharacterShadowmapEnumerator() override;
  void ViewSwitchMap(bool isStageMap) override;
  void PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callback) override;
  // "Director.PlayPlayerFocusDirection(<key>)", the unit's key among the registered players (-1
  // for one not registered there).
  void PlayPlayerFocusDirection(ICharacter3dInGameBasePresenter* player) override;
  // "Director.PlayCommonDirection(<type>)", "Director.QuarnIngameStage", "Director.PlayEscapeTimeline",
  // "Director.StartDirectorFade(<FadeIn|FadeOut>,<seconds>)"; each ends at once like the base.
  void PlayCommonDirection(int32_t directionType, std::function<void(ICommandResultDirection::Callback)> callback) override;
  void QuarnIngameStage() override;
  void StartDirectorFade(int32_t fadeType, float seconds) override;
  void PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> onFinished) override;
  // The unit's key in the registered map of its side.
  int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* unit, int32_t side) const override;
  const Character3dOrderDic& RegisteredPlayers() const { return players_; }
  const Character3dOrderDic& RegisteredEnemies() const { return enemies_; }

 private:
  std::shared_ptr<SeamRecorder> r_;
  Character3dOrderDic players_, enemies_;
  InGameBehaviourBase* behaviour_ = nullptr;
  engine::Ref<engine::Camera> camera_;
};

class RecordingUnitPresenter : public IInGame3dUnitPresenter {
 public:
  explicit RecordingUnitPresenter(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  // The unit objects go with the stand-in.
  ~RecordingUnitPresenter() override;
  engine::Steps CreatePlayerUnitsEnumerator(const UnitList& players) override;
  engine::Steps CreateEnemyUnitsEnumerator(const UnitList& enemies, int32_t wave) override;
  void HideDeadUnitObjects(const UnitList& players) override;
  void HideAllBarrierEffect() override;
  void HideElementChargeEffect() override;
  void PlayIngameStartVoice(const UnitPtr& unit) override;
  // Each unit stands as an object with a sphere collider (radius 0.6) that names it: players at
  // (2i - 3, -2, 0), a wave's enemies at (2i - 3, 2, 0), i the unit's place in its list. A new
  // wave's enemies replace the last wave's. Null for a unit that has no object.
  engine::GameObject* UnitObject(const std::string& uniqueUnitId) const;
  static constexpr float kUnitRadius = 0.6f;

 private:
  void Place(const UnitList& units, bool player);
  std::shared_ptr<SeamRecorder> r_;
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> players_, enemies_;
};

class RecordingDirectionFactory : public CommandResultDirectionFactory {
 public:
  explicit RecordingDirectionFactory(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  std::shared_ptr<ICommandResultDirection> CreateDirectionData(const CommandResultPtr& result) override;

 private:
  std::shared_ptr<SeamRecorder> r_;
};

class RecordingHudPresenters : public InGameHudPresenters {
 public:
  explicit RecordingHudPresenters(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  engine::Steps PlayEnumerator(const std::string& name) override;

 private:
  std::shared_ptr<SeamRecorder> r_;
};

class RecordingStampPresenter : public InGameStampPresenter {
 public:
  explicit RecordingStampPresenter(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  void Initialize() override;
  engine::Steps ShowEnumerator(float duration) override;
  engine::Steps HideEnumerator(float duration) override;
  // Records "Stamp.Create(unit,icon)"; the stamp records "Stamp.Destroy(unit,icon)" when destroyed.
  std::shared_ptr<InGameStamp> CreateStamp(const UnitPtr& leader, int32_t iconNo, std::function<void()> onRemoved) override;
  // The stamps made so far that still exist.
  size_t LiveStampCount() const;

 private:
  std::shared_ptr<SeamRecorder> r_;
  std::vector<std::weak_ptr<InGameStamp>> made_;
};

class RecordingUnitDetailPresenter : public IInGameUnitDetailPresenter {
 public:
  explicit RecordingUnitDetailPresenter(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  // Records "UnitDetail.Initialize", "UnitDetail.Show(unit)" and "UnitDetail.Hide".
  void Initialize() override;
  engine::Steps ShowEnumerator(const UnitPtr& unit) override;
  engine::Steps HideEnumerator() override;

 private:
  std::shared_ptr<SeamRecorder> r_;
};

class RecordingCounterModels : public IInGameCounterModels {
 public:
  explicit RecordingCounterModels(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  // Records "Counters.SetDropItemCounts(common,rare,superRare)" and "Counters.SetCurrentWave(wave)".
  void SetDropItemCounts(int32_t common, int32_t rare, int32_t superRare) override;
  void SetCurrentWave(int32_t wave) override;

 private:
  std::shared_ptr<SeamRecorder> r_;
};

// Every seam a recording stand-in sharing the one recorder.
InGameSeams RecordingInGameSeams(const std::shared_ptr<SeamRecorder>& recorder);

// The recording stand-in goes through the panels at once, in the order the real screens show
// them, and keeps every call.
class RecordingResultPresenter : public IInGameResultPresenter {
 public:
  explicit RecordingResultPresenter(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  void Initialize(int32_t episodeId, int64_t playerSideTotalDamage) override;
  InGameResultModel& Model() override { return model_; }
  engine::Steps BehaviourEnumerator(bool playSe) override;
  void AndroidBack() override;
  // The panels in the order they were shown ("PlayerResult", "RewardResult", "FriendResult").
  static std::vector<std::string> Panels(const QuestEndResultModel& result);

 private:
  std::shared_ptr<SeamRecorder> r_;
  InGameResultModel model_;
};

}  // namespace Ludra
