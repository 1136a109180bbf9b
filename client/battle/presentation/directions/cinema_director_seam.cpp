/*
 * Stands between the battle and a CinemaDirector object that may still be initialising or already
 * be destroyed. Create builds the object and starts its initialisation; when that ends, the seam
 * registers its units again and connects the unit action host to its turn results and game speed.
 * Calls are forwarded to the director, and those that play on units first drop destroyed ones from
 * the registration. The wrapped direction factory feeds the seam with command results and the
 * progress source. The command director at the end offers the same director to command directions
 * and answers their callbacks when it is gone.
 */
#include "client/battle/presentation/directions/cinema_director_seam.h"

#include <utility>

#include "client/battle/presentation/directions/unit_action_controller.h"
#include "client/battle/presentation/directions/unit_action_director_host.h"
#include "client/battle/presentation/directions/unit_action_host.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/battle/director/cinema_director.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {

namespace {
// Takes engine references instead of plain pointers because the objects can be destroyed between
// two steps. The flag is shared with the seam, so it stays valid for whichever of the two lives
// longer.
engine::Steps InitializeDirectorSteps(engine::Ref<CinemaDirector> director, engine::Ref<engine::Transform> root,
                                      std::shared_ptr<bool> initialized, std::function<void()> then) {
  if (auto* d = director.get()) {
    // The nested steps are yielded so that the lines below run only after the initialisation has
    // ended.
    engine::Steps init = d->Initialize(nullptr, nullptr, root.get());
    co_yield init;
  }
  *initialized = true;
  // No yield separates this from setting the flag, so a play waiting on the flag finds the units
  // registered again when it resumes.
  then();
}

// `then` of the director once its initialisation has ended (nothing once it has gone).
engine::Steps AfterInitializeSteps(engine::Ref<CinemaDirector> director, std::shared_ptr<bool> initialized,
                                   std::function<engine::Steps(CinemaDirector&)> then) {
  while (!*initialized && director) co_yield engine::NextFrame{};
  // The wait also ends when the director is destroyed, so the reference is looked up again before
  // use.
  if (auto* d = director.get()) {
    engine::Steps steps = then(*d);
    co_yield steps;
  }
}
}  // namespace

// The returned pointer is the seam's owner; weak_from_this in the methods below works only because
// a shared_ptr holds the seam from the start.
std::shared_ptr<CinemaDirectorSeam> CinemaDirectorSeam::Create() {
  std::shared_ptr<CinemaDirectorSeam> seam(new CinemaDirectorSeam());
  engine::GameObject* object = engine::GameObject::Create(kObjectName);
  seam->object_ = object;
  InGameUnitTransformInfo::RegisterTemplate();
  engine::GameObject* markers = engine::InstantiateTemplate(InGameUnitTransformInfo::TemplatePath, object->transform());
  CinemaDirector* director = object->AddComponent<CinemaDirector>();
  seam->director_ = director;
  // The markers and the controller are attached before the initialisation starts below, so both
  // are in place while it runs.
  director->_inGameUnitTransformInfo = markers ? markers->GetComponent<InGameUnitTransformInfo>() : nullptr;
  seam->controller_ = InGameCommonUnitActionController::AttachTo(director);
  // The initialisation empties the director's unit maps: units registered while it ran (the stage
  // loads do not wait for it) are registered again once it has ended.
  std::weak_ptr<CinemaDirectorSeam> weak = seam;
  // The callback holds the seam weakly: a pending initialisation doesn't keep the seam alive, and
  // if the seam has gone the callback does nothing.
  director->StartCoroutine(InitializeDirectorSteps(director, object->transform(), seam->initialized_, [weak] {
    if (auto s = weak.lock()) s->AfterInitialize();
  }));
  return seam;
}

CinemaDirectorSeam::~CinemaDirectorSeam() {
  // The director goes with the last seam that holds it (the battle screen's seams go with it).
  if (auto* object = object_.get()) engine::Object::Destroy(object);
}

// The seam keeps no copy of the two references, so a call made after the director has gone has no
// effect.
void CinemaDirectorSeam::PlaceOnScreen(engine::Camera* uiCamera, engine::RectTransform* canvasRectTransform) {
  CinemaDirector* d = director_.get();
  if (!d) return;
  d->UiCamera = uiCamera;
  d->CanvasRectTransform = canvasRectTransform;
}

// Used in place of the plain reference by calls that play on units, so that the director's
// registration holds no destroyed unit when the play starts. Null once the director has gone.
CinemaDirector* CinemaDirectorSeam::DirectorForUnits() {
  RefreshUnits();
  return director_.get();
}

// Registering the units comes first and doesn't depend on the controller. If the controller is
// missing or has another kind of host, the method stops there and the two sources stay as they
// were.
void CinemaDirectorSeam::AfterInitialize() {
  RegisterAgain();
  InGameCommonUnitActionController* controller = controller_.get();
  auto* host = controller ? dynamic_cast<CinemaDirectorUnitActionHost*>(controller->Host()) : nullptr;
  if (!host) return;
  // The host is the controller's (on the director's object), so it never outlives the director;
  // the seam may go first.
  std::weak_ptr<CinemaDirectorSeam> weak = weak_from_this();
  host->TurnCommandResultsSource = [weak] {
    auto s = weak.lock();
    return s ? s->TurnCommandResults() : std::vector<CommandResultPtr>{};
  };
  host->GameSpeedSource = [weak] {
    auto s = weak.lock();
    return s ? s->GameSpeed() : 1;
  };
}

// Gives 1 until a progress source has arrived through the watched factory.
int32_t CinemaDirectorSeam::GameSpeed() const { return progress_ ? progress_().GameSpeed : 1; }

// Results noted in the same frame count as one turn. Two results in frame 120 give a list of two;
// a third in frame 125 empties the list first and leaves one. The list is cleared only when a
// result of another frame comes in, so until then it still holds the last turn.
void CinemaDirectorSeam::NoteCommandResult(const CommandResultPtr& result) {
  const int32_t frame = engine::Time::frameCount();
  if (frame != turnFrame_) turnResults_.clear();
  turnFrame_ = frame;
  turnResults_.push_back(result);
}

namespace {
// Wraps another factory and reports to the seam what passes through it. The weak pointer serves
// only to test whether the seam still exists; the work is done by the two functions. The inner
// factory is still called after the seam has gone.
class WatchedDirectionFactory : public CommandResultDirectionFactory {
 public:
  WatchedDirectionFactory(std::weak_ptr<CinemaDirectorSeam> seam, std::shared_ptr<CommandResultDirectionFactory> inner,
                          std::function<void(const CommandResultPtr&)> note,
                          std::function<void(std::function<InGameDirectionProgress()>)> keep)
      : seam_(std::move(seam)), inner_(std::move(inner)), note_(std::move(note)), keep_(std::move(keep)) {}
  std::shared_ptr<ICommandResultDirection> CreateDirectionData(const CommandResultPtr& result) override {
    // Noted before the inner factory runs, so the turn's list already contains this result while
    // its direction is being built.
    if (!seam_.expired()) note_(result);
    return inner_ ? inner_->CreateDirectionData(result) : nullptr;
  }
  void SetProgressSource(std::function<InGameDirectionProgress()> source) override {
    // The seam gets a copy first, because the move below leaves the source unusable for a second
    // receiver.
    if (!seam_.expired()) keep_(source);
    if (inner_) inner_->SetProgressSource(std::move(source));
  }

 private:
  std::weak_ptr<CinemaDirectorSeam> seam_;
  std::shared_ptr<CommandResultDirectionFactory> inner_;
  std::function<void(const CommandResultPtr&)> note_;
  std::function<void(std::function<InGameDirectionProgress()>)> keep_;
};
}  // namespace

// The wrapper refers to the seam weakly and so doesn't extend its life. A null factory is
// accepted: results and the progress source still reach the seam, but the directions created are
// null.
std::shared_ptr<CommandResultDirectionFactory> CinemaDirectorSeam::WatchDirectionFactory(
    std::shared_ptr<CommandResultDirectionFactory> factory) {
  std::weak_ptr<CinemaDirectorSeam> weak = weak_from_this();
  return std::make_shared<WatchedDirectionFactory>(
      weak, std::move(factory),
      [weak](const CommandResultPtr& r) {
        if (auto s = weak.lock()) s->NoteCommandResult(r);
      },
      [weak](std::function<InGameDirectionProgress()> source) {
        auto s = weak.lock();
        if (!s) return;
        s->progress_ = std::move(source);
        // The director's clips read the battle's progress too (an attack's last blow of the last
        // wave starts the last-kill effect).
        if (CinemaDirector* d = s->director_.get()) d->ProgressSource = s->progress_;
      });
}

// Repeats the last registration from the seam's own maps. With both maps empty nothing is sent.
// Destroyed units are skipped but keep their entries here, so RefreshUnits will still notice them
// and clean up.
void CinemaDirectorSeam::RegisterAgain() {
  if (players_.empty() && enemies_.empty()) return;
  CinemaDirector* d = director_.get();
  if (!d) return;
  Character3dOrderDic players, enemies;
  for (const auto& [index, unit] : players_)
    if (unit) players.emplace(index, static_cast<ICharacter3dInGameBasePresenter*>(unit.get()));
  for (const auto& [index, unit] : enemies_)
    if (unit) enemies.emplace(index, static_cast<ICharacter3dInGameBasePresenter*>(unit.get()));
  d->RegistCharacter(players, enemies);
}

// Registers again only if at least one unit has been destroyed since the last check, so the usual
// call costs just a scan of both maps. With players 0, 1 and 2 and unit 1 destroyed, the director
// gets 0 and 2: the indices are kept, not closed up. The dead entries are erased on the way, so
// the next call returns early.
void CinemaDirectorSeam::RefreshUnits() {
  CinemaDirector* d = director_.get();
  if (!d) return;
  bool gone = false;
  for (const auto* dic : {&players_, &enemies_})
    for (const auto& [index, unit] : *dic) gone = gone || !unit;
  if (!gone) return;
  // Does two jobs in one pass: erases dead entries from the seam's map and collects the living
  // ones for the director.
  auto living = [](std::map<int32_t, engine::Ref<Character3dInGameBasePresenter>>& dic) {
    Character3dOrderDic out;
    for (auto it = dic.begin(); it != dic.end();) {
      if (Character3dInGameBasePresenter* unit = it->second.get()) {
        out.emplace(it->first, static_cast<ICharacter3dInGameBasePresenter*>(unit));
        ++it;
      } else {
        // erase returns the next entry, so the iterator must not be advanced as well; that would
        // skip a unit.
        it = dic.erase(it);
      }
    }
    return out;
  };
  Character3dOrderDic players = living(players_), enemies = living(enemies_);
  d->RegistCharacter(players, enemies);
}

void CinemaDirectorSeam::SetInGameBehaviour(InGameBehaviourBase* behaviour) {
  if (auto* d = director_.get()) d->SetInGameBehaviour(behaviour);
}
engine::Steps CinemaDirectorSeam::PlayEnumerator(const std::string& cinemaName) {
  // The body runs once the initialisation has ended, not when PlayEnumerator is called, so the
  // refresh also covers units destroyed during the wait. The name is captured by copy because the
  // caller's string may be gone by then.
  return AfterInitializeSteps(director_, initialized_, [this, cinemaName](CinemaDirector& d) {
    RefreshUnits();
    return d.PlayEnumerator(cinemaName);
  });
}
engine::Camera* CinemaDirectorSeam::MainCamera() {
  auto* d = director_.get();
  return d ? d->MainCamera() : nullptr;
}
// Replaces the earlier registration instead of adding to it. The seam remembers the units even
// while the director is initialising, which lets AfterInitialize restore them. A unit that isn't a
// Character3dInGameBasePresenter still reaches the director now, but it isn't remembered and so is
// absent from later registrations.
void CinemaDirectorSeam::RegistCharacter(const Character3dOrderDic& players, const Character3dOrderDic& enemies) {
  players_.clear();
  enemies_.clear();
  for (const auto& [index, unit] : players)
    if (auto* p = dynamic_cast<Character3dInGameBasePresenter*>(unit)) players_[index] = p;
  for (const auto& [index, unit] : enemies)
    if (auto* e = dynamic_cast<Character3dInGameBasePresenter*>(unit)) enemies_[index] = e;
  if (auto* d = director_.get()) d->RegistCharacter(players, enemies);
}
void CinemaDirectorSeam::SetCharacterDirectorModePostion(int32_t directorMode) {
  if (auto* d = DirectorForUnits()) d->SetCharacterDirectorModePostion(directorMode);
}
// Goes straight to the director without waiting for its initialisation, as do the other loads
// below. With no director the steps are empty, so a caller waiting on them simply continues.
engine::Steps CinemaDirectorSeam::LoadStageMapEnumerator(const std::string& path) {
  auto* d = director_.get();
  return d ? d->LoadStageMapEnumerator(path) : engine::Steps::Empty();
}
engine::Steps CinemaDirectorSeam::LoadStageMapEffectEnumerator(const std::string& path) {
  auto* d = director_.get();
  return d ? d->LoadStageMapEffectEnumerator(path) : engine::Steps::Empty();
}
engine::Steps CinemaDirectorSeam::LoadOverdriveMapEnumerator(const std::string& path) {
  auto* d = director_.get();
  return d ? d->LoadOverdriveMapEnumerator(path) : engine::Steps::Empty();
}
engine::Steps CinemaDirectorSeam::LoadCharacterShadowmapEnumerator() {
  auto* d = director_.get();
  return d ? d->LoadCharacterShadowmapEnumerator() : engine::Steps::Empty();
}
void CinemaDirectorSeam::ViewSwitchMap(bool isStageMap) {
  if (auto* d = director_.get()) d->ViewSwitchMap(isStageMap);
}
// If the director has gone, the callback runs at once, so that a sequence waiting for the camera
// doesn't stall.
void CinemaDirectorSeam::PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callback) {
  if (auto* d = DirectorForUnits())
    d->PlayInGameCommonCamera(clipName, isTransition, std::move(callback));
  else if (callback)
    callback();
}
void CinemaDirectorSeam::PlayPlayerFocusDirection(ICharacter3dInGameBasePresenter* player) {
  // The director finds the unit's slot among its registered players (and logs one it lacks).
  if (auto* d = player ? DirectorForUnits() : nullptr) d->PlayPlayerFocusDirection(player);
}
engine::Transform* CinemaDirectorSeam::GetEnemyDefaultTransform(int32_t index, int32_t count) {
  auto* d = director_.get();
  return d ? d->GetEnemyDefaultTransform(index, count) : nullptr;
}
float CinemaDirectorSeam::TargetCursorOffsetY() const {
  auto* d = director_.get();
  return d ? d->TargetCursorOffsetY() : 0;
}
// Returns -1 when there is no director, so callers must check the index before using it.
int32_t CinemaDirectorSeam::GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* unit, int32_t side) const {
  auto* d = director_.get();
  return d ? d->GetCharacterOrderIndex(unit, side) : -1;
}
engine::Transform* CinemaDirectorSeam::GetDefaultPositionTransform(int32_t index, int32_t side) {
  auto* d = director_.get();
  return d ? d->GetDefaultPositionTransform(index, side) : nullptr;
}

void CinemaDirectorSeam::CreateLastKillEffect(engine::Transform* parent) {
  if (auto* d = director_.get()) d->CreateLastKillEffect(parent);
}

engine::Steps CinemaDirectorSeam::LastKillEffectEnumerator(bool isBossWave) {
  auto* d = director_.get();
  return d ? d->LastKillEffectEnumerator(isBossWave) : engine::Steps::Empty();
}

// Without a director the interface's own version takes over and receives the callback. Only one
// branch runs, so the callback is moved only once.
void CinemaDirectorSeam::PlayCommonDirection(int32_t directionType,
                                             std::function<void(ICommandResultDirection::Callback)> callback) {
  if (auto* d = DirectorForUnits())
    d->PlayCommonDirection(directionType, std::move(callback));
  else
    ICinemaDirector::PlayCommonDirection(directionType, std::move(callback));
}

void CinemaDirectorSeam::QuarnIngameStage() {
  if (auto* d = director_.get()) d->QuarnIngameStage();
}

void CinemaDirectorSeam::StartDirectorFade(int32_t fadeType, float seconds) {
  if (auto* d = director_.get()) d->StartDirectorFade(fadeType, seconds);
}

// Returns true only when a skip was accepted: an overdrive must be playing, the fade must exist
// and its skipped flag must still be clear. The flag isn't set here, only read;
// ClearOverDriveEffectSkipped resets it. The result is true even if no listener is set.
bool CinemaDirectorSeam::SkipPlayingOverDriveEffect() {
  CinemaDirectorFade* fade = director_ ? director_->CinemaDirectorFade.get() : nullptr;
  if (!playingOverDrive_ || !fade || fade->IsOverDriveEffectSkipped) return false;
  if (fade->OnSkipButtonClickListener) fade->OnSkipButtonClickListener();
  return true;
}

// Falls back to the interface's version in the same way as PlayCommonDirection, handing on both
// the asset and the callback.
void CinemaDirectorSeam::PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> onFinished) {
  if (auto* d = DirectorForUnits())
    d->PlayEscapeTimeline(std::move(asset), std::move(onFinished));
  else
    ICinemaDirector::PlayEscapeTimeline(std::move(asset), std::move(onFinished));
}

ICinemaDirector::Character3dOrderDic CinemaDirectorSeam::SortieEnemyList() const {
  auto* d = director_.get();
  return d ? d->SortieEnemyList() : Character3dOrderDic{};
}

engine::GameObject* CinemaDirectorSeam::DirectorObject() const {
  auto* d = director_.get();
  return d ? d->DirectorObject() : nullptr;
}

namespace {

// Adapts the seam to the interface that command directions use. Plays that involve units fetch the
// director through DirectorForUnits, which refreshes the registration; queries, camera effects and
// flags use it directly. The director and controller are looked up on each call because either can
// disappear during a battle.
class CinemaCommandDirector : public ICommandDirectionDirector {
 public:
  // Shares ownership, so the seam lives at least as long as this object. The seam must not be
  // null, since the methods use it without a check.
  explicit CinemaCommandDirector(std::shared_ptr<CinemaDirectorSeam> seam) : seam_(std::move(seam)) {}
  ICinemaDirector* Seam() override { return seam_.get(); }
  int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* character3d, UnitSide side) const override {
    auto* d = seam_->Director();
    return d ? d->GetCharacterOrderIndex(dynamic_cast<const Character3dInGameBasePresenter*>(character3d), side) : -1;
  }
  // The action is what tells the caller to go on, so it runs at once when there is no director to
  // play the attack. PlayEnemyAttack does the same.
  void PlayPlayerAttack(const InGameCommandDirectionData& data, int32_t attackRange, TimelinePtr asset,
                        std::function<void()> action) override {
    if (auto* d = seam_->DirectorForUnits())
      d->PlayPlayerAttack(data, attackRange, std::move(asset), std::move(action));
    else if (action)
      action();
  }
  void PlayEnemyAttack(const InGameCommandDirectionData& data, int32_t attackRange, TimelinePtr asset,
                       std::function<void()> action) override {
    if (auto* d = seam_->DirectorForUnits())
      d->PlayEnemyAttack(data, attackRange, std::move(asset), std::move(action));
    else if (action)
      action();
  }
  // The three skill plays differ only in the director method they call; without a director each
  // reports its stages through SkillAtOnce.
  void PlayShortSkillTimeline(const InGameCommandDirectionData& data, TimelinePtr asset, SkillCallback cb) override {
    if (auto* d = seam_->DirectorForUnits())
      d->PlayShortSkillTimeline(data, std::move(asset), std::move(cb));
    else
      SkillAtOnce(cb);
  }
  void PlayLongSkillTimeline(const InGameCommandDirectionData& data, TimelinePtr asset, SkillCallback cb) override {
    if (auto* d = seam_->DirectorForUnits())
      d->PlayLongSkillTimeline(data, std::move(asset), std::move(cb));
    else
      SkillAtOnce(cb);
  }
  void PlayBuffSkillTimeline(const InGameCommandDirectionData& data, TimelinePtr asset, SkillCallback cb) override {
    if (auto* d = seam_->DirectorForUnits())
      d->PlayBuffSkillTimeline(data, std::move(asset), std::move(cb));
    else
      SkillAtOnce(cb);
  }
  void PlayCameraEffectForClip(InGameCameraEffectView::EffectType effectType) override {
    if (auto* d = seam_->Director()) d->PlayCameraEffectForClip(effectType);
  }
  engine::Steps LastKillEffectEnumerator(bool isBoss) override {
    auto* d = seam_->Director();
    return d ? d->LastKillEffectEnumerator(isBoss) : engine::Steps::Empty();
  }

  // The camera is reached through the director's animation playable, and if any link is missing
  // the call changes nothing.
  void SetCameraEnabled(bool enabled) override {
    auto* d = seam_->Director();
    auto* camera = d && d->CameraAnimationPlayable ? d->CameraAnimationPlayable->MainCamera() : nullptr;
    if (camera) camera->SetEnabled(enabled);
  }
  void PreLoadOverdriveResources(TimelinePtr asset, std::function<void(bool)> callback) override {
    if (auto* d = seam_->DirectorForUnits())
      d->PreLoadOverdriveResources(std::move(asset), std::move(callback));
    else
      ICommandDirectionDirector::PreLoadOverdriveResources(std::move(asset), std::move(callback));
  }
  void PlayOverdriveTimeline(const InGameCommandDirectionData& data, TimelinePtr asset, SkillCallback callback) override {
    if (auto* d = seam_->DirectorForUnits())
      d->PlayOverdriveTimeline(data, std::move(asset), std::move(callback));
    else
      ICommandDirectionDirector::PlayOverdriveTimeline(data, std::move(asset), std::move(callback));
  }
  // SkipPlayingOverDriveEffect refuses while this flag is set, so it has to be cleared before
  // another overdrive can be skipped.
  void ClearOverDriveEffectSkipped() override {
    auto* d = seam_->Director();
    if (auto* fade = d ? d->CinemaDirectorFade.get() : nullptr) fade->IsOverDriveEffectSkipped = false;
  }
  void StopBarrierAllUnitEffect(bool restartAnimation) override {
    if (auto* c = seam_->Controller()) c->StopBarrierAllUnitEffect(restartAnimation, nullptr);
  }
  void PlayProtecterMoveSequenceDirection(const InGameCommandDirectionData& data) override {
    if (auto* c = seam_->Controller()) c->PlayProtecterMoveSequenceDirection(UnitActionDirectionArgs::FromDirectionData(data));
  }
  // Unlike the move, the return has a callback, which runs immediately if the controller has gone.
  void PlayProtecterReturnSequenceDirection(const InGameCommandDirectionData& data, std::function<void()> callback) override {
    if (auto* c = seam_->Controller())
      c->PlayProtecterReturnSequenceDirection(UnitActionDirectionArgs::FromDirectionData(data), std::move(callback));
    else if (callback)
      callback();
  }
  void SuspendAllChargeEffec() override {
    if (auto* c = seam_->Controller()) c->SuspendAllChargeEffec();
  }
  void ResumeAllChargeEffec() override {
    if (auto* c = seam_->Controller()) c->ResumeAllChargeEffec();
  }
  // Converts the ignored units to the type the controller takes. Null entries and units of another
  // type drop out of the list. The collected pointers are borrowed: the caller's shared pointers
  // keep the units alive during the call.
  void UpdateBarrierViewStatus(const CommandResultPtr& result,
                               const std::vector<std::shared_ptr<ICharacter3dInGameBasePresenter>>& ignore) override {
    auto* c = seam_->Controller();
    if (!c) return;
    std::vector<Character3dInGameBasePresenter*> leaveOut;
    for (const auto& unit : ignore)
      if (auto* p = dynamic_cast<Character3dInGameBasePresenter*>(unit.get())) leaveOut.push_back(p);
    c->UpdateBarrierViewStatus(result, &leaveOut);
  }

 private:
  // Reports both stages in playing order, the skill name and then the end, so a caller that acts
  // on each one still gets both when nothing is played.
  static void SkillAtOnce(const SkillCallback& cb) {
    if (!cb) return;
    cb(UnitActionDirectionEnum::DirectionCallbackType::ShowSkillName);
    cb(UnitActionDirectionEnum::DirectionCallbackType::EndDirection);
  }
  std::shared_ptr<CinemaDirectorSeam> seam_;
};

}  // namespace

// Takes a share of the seam's ownership, so the seam and its director object remain until the
// returned object is released too.
std::shared_ptr<ICommandDirectionDirector> MakeCinemaCommandDirector(std::shared_ptr<CinemaDirectorSeam> seam) {
  return std::make_shared<CinemaCommandDirector>(std::move(seam));
}

}  // namespace Ludra
