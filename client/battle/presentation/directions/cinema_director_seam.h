#pragma once
// The battle's real cut-scene director behind the sequence's director seam, and the same director
// as the command result direction asks it. The engine owns the director's object (the director,
// its marker table and the unit action controller on it); the seam holds it by engine reference,
// so a call after the object has gone ends at once instead of touching freed memory.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/directions/command_direction_director.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/transform.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Ludra {

class Character3dInGameBasePresenter;
class CinemaDirector;
class InGameCommonUnitActionController;

class CinemaDirectorSeam : public ICinemaDirector, public std::enable_shared_from_this<CinemaDirectorSeam> {
 public:
  static constexpr const char* kObjectName = "CinemaDirector";
  // Makes the director's object with the scene's marker table under it and the unit action
  // controller attached, and starts the director's initialisation (its camera rig, fade, effect
  // pool and the controller) with the director's own object as the effects' root.
  static std::shared_ptr<CinemaDirectorSeam> Create();
  ~CinemaDirectorSeam() override;
  CinemaDirectorSeam(const CinemaDirectorSeam&) = delete;
  CinemaDirectorSeam& operator=(const CinemaDirectorSeam&) = delete;

  // None once the object has gone.
  CinemaDirector* Director() const { return director_.get(); }
  // The director as a direction is about to use it: its registered units refreshed first.
  CinemaDirector* DirectorForUnits();
  InGameCommonUnitActionController* Controller() const { return controller_.get(); }
  engine::GameObject* Object() const { return object_.get(); }
  // The battle screen's share: the director draws its UI-tracking pieces through the screen's UI
  // camera on its canvas. Its object stays a scene root, not under the screen: the screen is
  // inactive while it loads, which would stop the director's initialisation; the object goes
  // with the seam instead.
  void PlaceOnScreen(engine::Camera* uiCamera, engine::RectTransform* canvasRectTransform);

  bool Initialized() const { return *initialized_; }

  // `factory` as the battle reaches it through this director: each direction made notes its
  // command result (the results the battle makes directions for in one frame are one turn's, read
  // by the controller for who is shown during command k of n), and the progress source the
  // battle hands it gives the controller the battle menu's game speed (1 before it has one).
  std::shared_ptr<CommandResultDirectionFactory> WatchDirectionFactory(std::shared_ptr<CommandResultDirectionFactory> factory);
  const std::vector<CommandResultPtr>& TurnCommandResults() const { return turnResults_; }
  int32_t GameSpeed() const;
  // The command direction tells while an overdrive's cut scene plays (the back key skips it then).
  void SetPlayingOverDriveEffect(bool playing) { playingOverDrive_ = playing; }
  bool IsPlayingOverDriveEffect() const { return playingOverDrive_; }

  // ---- the seam (each ends at once without the director; the cut scenes wait for the director's
  // initialisation, which loads the camera clips they play) ----
  void SetInGameBehaviour(InGameBehaviourBase* behaviour) override;
  engine::Steps PlayEnumerator(const std::string& cinemaName) override;
  engine::Camera* MainCamera() override;
  void RegistCharacter(const Character3dOrderDic& players, const Character3dOrderDic& enemies) override;
  void SetCharacterDirectorModePostion(int32_t directorMode) override;
  engine::Steps LoadStageMapEnumerator(const std::string& path) override;
  engine::Steps LoadStageMapEffectEnumerator(const std::string& path) override;
  engine::Steps LoadOverdriveMapEnumerator(const std::string& path) override;
  engine::Steps LoadCharacterShadowmapEnumerator() override;
  void ViewSwitchMap(bool isStageMap) override;
  void PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callback) override;
  void PlayPlayerFocusDirection(ICharacter3dInGameBasePresenter* player) override;
  engine::Transform* GetEnemyDefaultTransform(int32_t index, int32_t count) override;
  float TargetCursorOffsetY() const override;
  int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* unit, int32_t side) const override;
  engine::Transform* GetDefaultPositionTransform(int32_t index, int32_t side) override;
  void CreateLastKillEffect(engine::Transform* parent) override;
  engine::Steps LastKillEffectEnumerator(bool isBossWave) override;
  // The battle-wide directions, the closing's stage shift and fade, the escape and what the
  // loads are bound to go to the director; without it each ends at once like the base.
  void PlayCommonDirection(int32_t directionType, std::function<void(ICommandResultDirection::Callback)> callback) override;
  void QuarnIngameStage() override;
  void StartDirectorFade(int32_t fadeType, float seconds) override;
  bool SkipPlayingOverDriveEffect() override;
  void PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> onFinished) override;
  Character3dOrderDic SortieEnemyList() const override;
  engine::GameObject* DirectorObject() const override;

 private:
  CinemaDirectorSeam() = default;
  // The director keeps its units by plain pointer; a unit destroyed since (the enemies of a
  // cleared wave, before the next wave registers its own) would be left dangling there. The seam
  // keeps engine references of what it registered and registers the living ones again once one
  // has gone.
  void RefreshUnits();
  void RegisterAgain();
  // Once the director's initialisation has ended: the units again, and the controller's host
  // given the turn's results and the game speed.
  void AfterInitialize();
  void NoteCommandResult(const CommandResultPtr& result);
  std::vector<CommandResultPtr> turnResults_;
  bool playingOverDrive_ = false;
  int32_t turnFrame_ = -1;
  std::function<InGameDirectionProgress()> progress_;
  std::map<int32_t, engine::Ref<Character3dInGameBasePresenter>> players_, enemies_;
  engine::Ref<engine::GameObject> object_;
  engine::Ref<CinemaDirector> director_;
  engine::Ref<InGameCommonUnitActionController> controller_;
  // The director's initialisation has ended: the cut scenes wait for it (the camera rig and its
  // clips, the fade, the effect pool and the controller's host come with it).
  std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
};

// The command result direction's director over the real one: attacks, skills and the overdrive
// go to the director (and through it to the unit action controller), the barrier, protector and
// charge effects to the controller; the seam is `seam`. Without the director each ends at once.
std::shared_ptr<ICommandDirectionDirector> MakeCinemaCommandDirector(std::shared_ptr<CinemaDirectorSeam> seam);

}  // namespace Ludra
