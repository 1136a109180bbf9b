#include "client/battle/sequence/testing/recording_seams.h"

#include <sstream>

#include "client/battle/rules/battle_info.h"
#include "client/battle/sequence/in_game_behaviour_base.h"
#include "client/battle/sequence/in_game_character_tap.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"

namespace Ludra {
namespace {

// A coroutine with an empty body, so there is nothing to wait for. The functions returning it are
// plain functions: they write their record at the call itself, even if the caller never runs the
// steps.
engine::Steps Done() { co_return; }

// A test program that links this library plays its battles against the stand-ins unless a test
// installs other seams; the result screens likewise.
const bool kRecordingSeamsAreTheDefault = [] {
  // Each call of a factory makes a new recorder, so default seams and a default result presenter
  // do not share a log. A test that wants to read the lines passes a recorder of its own to
  // RecordingInGameSeams and installs the result.
  InGameSeams::DefaultFactory() = [] { return RecordingInGameSeams(std::make_shared<SeamRecorder>()); };
  DefaultResultPresenterFactory() = [] { return std::make_shared<RecordingResultPresenter>(std::make_shared<SeamRecorder>()); };
  return true;
}();

// A direction that reports its three callbacks in the frame it starts.
class ImmediateDirection : public ICommandResultDirection {
 public:
  ImmediateDirection(std::shared_ptr<SeamRecorder> r, std::string actor, bool chargeOrGuard, CommandResultPtr result)
      : r_(std::move(r)), actor_(std::move(actor)), chargeOrGuard_(chargeOrGuard), result_(std::move(result)) {}
  bool IsChargeOrGuardDirection() const override { return chargeOrGuard_; }
  // The callbacks run inside this call, before the caller has the steps in hand, and the Play line
  // is written ahead of anything they record.
  engine::Steps PlayEnumerator(std::function<void(Callback)> onCallback) override {
    r_->Record("Direction.Play(" + actor_ + ")");
    FinishAtOnce(result_, onCallback);
    return Done();
  }

 private:
  std::shared_ptr<SeamRecorder> r_;
  std::string actor_;
  bool chargeOrGuard_;
  CommandResultPtr result_;
};

}  // namespace

void RecordingCinemaDirector::SetInGameBehaviour(InGameBehaviourBase* behaviour) {
  // A plain pointer that is not owned here; null is accepted and recorded as "none".
  behaviour_ = behaviour;
  r_->Record("Director.SetInGameBehaviour(" + (behaviour ? ProgressName(behaviour->OwnProgress()) : std::string("none")) + ")");
}
engine::Steps RecordingCinemaDirector::PlayEnumerator(const std::string& cinemaName) {
  r_->Record("Director.Play(" + cinemaName + ")");
  return Done();
}

namespace {
void DestroyIfAlive(engine::GameObject* go) {
  if (go && engine::Engine::Exists()) engine::Object::Destroy(go);
}
}  // namespace

namespace {
// Joins the keys with commas in the map's own order: keys 0, 1 and 2 give "0,1,2", an empty map
// gives an empty string.
std::string Indices(const ICinemaDirector::Character3dOrderDic& dic) {
  std::string s;
  for (const auto& [index, unit] : dic) s += (s.empty() ? "" : ",") + std::to_string(index);
  return s;
}
}  // namespace

void RecordingCinemaDirector::RegistCharacter(const Character3dOrderDic& players, const Character3dOrderDic& enemies) {
  // Both maps are replaced on each call, and GetCharacterOrderIndex searches them, so a lookup
  // made before the first registration gives -1.
  players_ = players;
  enemies_ = enemies;
  r_->Record("Director.RegistCharacter(players=" + Indices(players) + " enemies=" + Indices(enemies) + ")");
}
void RecordingCinemaDirector::SetCharacterDirectorModePostion(int32_t directorMode) {
  r_->Record("Director.SetCharacterDirectorModePostion(" + std::to_string(directorMode) + ")");
}
int32_t RecordingCinemaDirector::GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* unit, int32_t side) const {
  // Side 1 means the players; any other value searches the enemies. Units are matched by pointer,
  // so another presenter for the same unit is not found.
  const Character3dOrderDic& units = side == 1 ? players_ : enemies_;
  for (const auto& [index, u] : units)
    if (u == unit) return index;
  return -1;
}

engine::Steps RecordingCinemaDirector::LoadStageMapEnumerator(const std::string& path) {
  r_->Record("Director.LoadStageMap(" + path + ")");
  return Done();
}
engine::Steps RecordingCinemaDirector::LoadStageMapEffectEnumerator(const std::string& path) {
  r_->Record("Director.LoadStageMapEffect(" + path + ")");
  return Done();
}
engine::Steps RecordingCinemaDirector::LoadOverdriveMapEnumerator(const std::string& path) {
  r_->Record("Director.LoadOverdriveMap(" + path + ")");
  return Done();
}
engine::Steps RecordingCinemaDirector::LoadCharacterShadowmapEnumerator() {
  r_->Record("Director.LoadCharacterShadowmap");
  return Done();
}
void RecordingCinemaDirector::ViewSwitchMap(bool isStageMap) {
  r_->Record(std::string("Director.ViewSwitchMap(") + (isStageMap ? "stage" : "overdrive") + ")");
}
void RecordingCinemaDirector::PlayInGameCommonCamera(const std::string& clipName, bool isTransition,
                                                     std::function<void()> callback) {
  r_->Record("Director.PlayInGameCommonCamera(" + clipName + (isTransition ? ",blend" : ",cut") + ")");
  // The callback runs before this function returns, so the caller's state must be ready for it at
  // the call. An empty callback is skipped.
  if (callback) callback();
}

void RecordingCinemaDirector::PlayPlayerFocusDirection(ICharacter3dInGameBasePresenter* player) {
  r_->Record("Director.PlayPlayerFocusDirection(" + std::to_string(GetCharacterOrderIndex(player, 1)) + ")");
}

void RecordingCinemaDirector::PlayCommonDirection(int32_t directionType,
                                                  std::function<void(ICommandResultDirection::Callback)> callback) {
  r_->Record("Director.PlayCommonDirection(" + CommonDirectionName(directionType) + ")");
  // The base class does the finishing. Recording first keeps this line ahead of whatever the
  // callback records.
  ICinemaDirector::PlayCommonDirection(directionType, std::move(callback));
}
void RecordingCinemaDirector::QuarnIngameStage() { r_->Record("Director.QuarnIngameStage"); }

void RecordingCinemaDirector::StartDirectorFade(int32_t fadeType, float seconds) {
  // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000"; expected lines in
  // tests depend on this form. Any type other than kFadeOut is written as FadeIn.
  std::ostringstream out;
  out << "Director.StartDirectorFade(" << (fadeType == kFadeOut ? "FadeOut" : "FadeIn") << "," << seconds << ")";
  r_->Record(out.str());
}
void RecordingCinemaDirector::PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> onFinished) {
  r_->Record(std::string("Director.PlayEscapeTimeline(") + (asset ? "timeline" : "none") + ")");
  ICinemaDirector::PlayEscapeTimeline(std::move(asset), std::move(onFinished));
}

RecordingCinemaDirector::~RecordingCinemaDirector() {
  // The camera is made on first use, so there may be none to destroy.
  if (camera_) DestroyIfAlive(camera_->gameObject());
}

RecordingUnitPresenter::~RecordingUnitPresenter() {
  for (auto* list : {&players_, &enemies_})
    for (auto& [id, go] : *list) DestroyIfAlive(go.get());
}

engine::Camera* RecordingCinemaDirector::MainCamera() {
  // Later calls return the camera made by the first. The units stand at z = 0, ten units in front
  // of it.
  if (!camera_) {
    auto* go = engine::GameObject::Create("InGameMainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera_ = go->AddComponent<engine::Camera>();
  }
  return camera_.get();
}

// Rebuilds one side and leaves the other standing. The old objects of that side go first, so
// UnitObject cannot return one from an earlier wave.
void RecordingUnitPresenter::Place(const UnitList& units, bool player) {
  auto& placed = player ? players_ : enemies_;
  for (auto& [id, go] : placed)
    if (go) engine::Object::Destroy(go.get());
  placed.clear();
  for (size_t i = 0; i < units.size(); ++i) {
    const auto& unit = units[i];
    auto* go = engine::GameObject::Create(unit->UniqueUnitId());
    // Units stand 2 apart from x = -3: four of them take -3, -1, 1 and 3, centred on 0. With a
    // radius of 0.6 neighbours keep a gap of 0.8, so a ray along z meets one unit at most on a
    // side.
    go->transform()->SetPosition({2.0f * static_cast<float>(i) - 3.0f, player ? -2.0f : 2.0f, 0});
    go->AddComponent<engine::SphereCollider>()->radius = kUnitRadius;
    // The marker ties the collider's object back to its unit and side, so code that hits the
    // collider can tell whom it hit.
    auto* marker = go->AddComponent<InGameUnitObject>();
    marker->Unit = unit;
    marker->IsPlayer = player;
    placed.emplace_back(unit->UniqueUnitId(), go);
  }
}

engine::GameObject* RecordingUnitPresenter::UnitObject(const std::string& uniqueUnitId) const {
  // Players are searched first, so an id found on both sides gives the player's object.
  for (const auto* list : {&players_, &enemies_})
    for (const auto& [id, go] : *list)
      if (id == uniqueUnitId) return go.get();
  return nullptr;
}

engine::Steps RecordingUnitPresenter::CreatePlayerUnitsEnumerator(const UnitList& players) {
  r_->Record("Units.CreatePlayers(" + std::to_string(players.size()) + ")");
  Place(players, true);
  return Done();
}
engine::Steps RecordingUnitPresenter::CreateEnemyUnitsEnumerator(const UnitList& enemies, int32_t wave) {
  r_->Record("Units.CreateEnemies(" + std::to_string(wave) + "," + std::to_string(enemies.size()) + ")");
  Place(enemies, false);
  return Done();
}
void RecordingUnitPresenter::HideDeadUnitObjects(const UnitList& players) {
  // Only the size of the list is recorded; the unit objects stay where they are.
  r_->Record("Units.HideDead(" + std::to_string(players.size()) + ")");
}
void RecordingUnitPresenter::HideAllBarrierEffect() { r_->Record("Units.HideAllBarrierEffect"); }
void RecordingUnitPresenter::HideElementChargeEffect() { r_->Record("Units.HideElementChargeEffect"); }
void RecordingUnitPresenter::PlayIngameStartVoice(const UnitPtr& unit) {
  r_->Record("Units.PlayIngameStartVoice(" + unit->UniqueUnitId() + ")");
}

std::shared_ptr<ICommandResultDirection> RecordingDirectionFactory::CreateDirectionData(const CommandResultPtr& result) {
  // A result without command data, or a command without battle data, is recorded with the actor
  // "?" instead of failing.
  const auto& cmd = result ? result->CommandData : nullptr;
  std::string actor = cmd && cmd->BattleData ? cmd->BattleData->UniqueUnitId() : std::string("?");
  // The mode counts only for a Normal command; a command of another type gives false even with its
  // mode at Charge or Guard.
  bool chargeOrGuard =
      cmd && cmd->CommandType == CommandTypeEnum::Normal && (cmd->Mode == CommandMode::Charge || cmd->Mode == CommandMode::Guard);
  r_->Record("Direction.Create(" + actor + ")");
  return std::make_shared<ImmediateDirection>(r_, actor, chargeOrGuard, result);
}

engine::Steps RecordingHudPresenters::PlayEnumerator(const std::string& name) {
  r_->Record("Hud.Play(" + name + ")");
  return Done();
}

namespace {
class RecordingStamp : public InGameStamp {
 public:
  RecordingStamp(std::shared_ptr<SeamRecorder> r, std::string name) : r_(std::move(r)), name_(std::move(name)) {}
  void Destroy() override {
    // A second Destroy does nothing, so the log holds at most one Destroy line for a stamp.
    if (!exists_) return;
    exists_ = false;
    r_->Record("Stamp.Destroy(" + name_ + ")");
  }
  bool Exists() const override { return exists_; }

 private:
  std::shared_ptr<SeamRecorder> r_;
  std::string name_;
  bool exists_ = true;
};
}  // namespace

void RecordingStampPresenter::Initialize() { r_->Record("Stamp.Initialize"); }
engine::Steps RecordingStampPresenter::ShowEnumerator(float) {
  r_->Record("Stamp.Show");
  return Done();
}
engine::Steps RecordingStampPresenter::HideEnumerator(float) {
  r_->Record("Stamp.Hide");
  return Done();
}
std::shared_ptr<InGameStamp> RecordingStampPresenter::CreateStamp(const UnitPtr& leader, int32_t iconNo, std::function<void()>) {
  std::string name = (leader ? leader->UniqueUnitId() : std::string("?")) + "," + std::to_string(iconNo);
  r_->Record("Stamp.Create(" + name + ")");
  auto stamp = std::make_shared<RecordingStamp>(r_, name);
  // Held weakly, so the list does not keep a stamp alive after its owner lets go.
  made_.push_back(stamp);
  return stamp;
}
size_t RecordingStampPresenter::LiveStampCount() const {
  size_t n = 0;
  for (const auto& w : made_)
    if (auto s = w.lock(); s && s->Exists()) ++n;
  return n;
}

void RecordingUnitDetailPresenter::Initialize() { r_->Record("UnitDetail.Initialize"); }
engine::Steps RecordingUnitDetailPresenter::ShowEnumerator(const UnitPtr& unit) {
  r_->Record("UnitDetail.Show(" + (unit ? unit->UniqueUnitId() : std::string("?")) + ")");
  return Done();
}
engine::Steps RecordingUnitDetailPresenter::HideEnumerator() {
  r_->Record("UnitDetail.Hide");
  return Done();
}

void RecordingCounterModels::SetDropItemCounts(int32_t common, int32_t rare, int32_t superRare) {
  r_->Record("Counters.SetDropItemCounts(" + std::to_string(common) + "," + std::to_string(rare) + "," +
             std::to_string(superRare) + ")");
}
void RecordingCounterModels::SetCurrentWave(int32_t wave) { r_->Record("Counters.SetCurrentWave(" + std::to_string(wave) + ")"); }

InGameSeams RecordingInGameSeams(const std::shared_ptr<SeamRecorder>& recorder) {
  InGameSeams s;
  s.Director = std::make_shared<RecordingCinemaDirector>(recorder);
  s.UnitPresenter = std::make_shared<RecordingUnitPresenter>(recorder);
  s.DirectionFactory = std::make_shared<RecordingDirectionFactory>(recorder);
  s.Hud = std::make_shared<RecordingHudPresenters>(recorder);
  s.StampPresenter = std::make_shared<RecordingStampPresenter>(recorder);
  // The interface's own class is used here and gets no recorder, so notifications add no lines to
  // the log.
  s.NotificationPresenter = std::make_shared<IInGameNotificationPresenter>();
  s.UnitDetailPresenter = std::make_shared<RecordingUnitDetailPresenter>(recorder);
  s.Counters = std::make_shared<RecordingCounterModels>(recorder);
  return s;
}

void RecordingResultPresenter::Initialize(int32_t episodeId, int64_t playerSideTotalDamage) {
  // Starts from an empty model, so nothing of an earlier result remains. Fill the model through
  // Model() after this call, since values set before it are lost.
  model_ = InGameResultModel{};
  r_->Record("InGameResultPresenter.Initialize(" + std::to_string(episodeId) + ", " + std::to_string(playerSideTotalDamage) +
             ")");
}

std::vector<std::string> RecordingResultPresenter::Panels(const QuestEndResultModel& result) {
  // A world raid shows the reward panel alone. In other modes the player and friend panels are
  // added before and after it when the result asks for them, so the list has one to three entries.
  const bool worldRaid = result.Mode() == InGameMode::WorldRaid;
  std::vector<std::string> panels;
  if (!worldRaid && result.IsPlayerResultPerformance()) panels.push_back("PlayerResult");
  panels.push_back("RewardResult");
  if (!worldRaid && result.IsFriendResultPerformance()) panels.push_back("FriendResult");
  return panels;
}

// This one is itself a coroutine and reads the model as it runs: the win voice comes first, then
// the panels. A missing voice unit or quest end model just leaves out its lines.
engine::Steps RecordingResultPresenter::BehaviourEnumerator(bool playSe) {
  r_->Record(std::string("InGameResultPresenter.BehaviourEnumerator(") + (playSe ? "true" : "false") + ")");
  if (model_.WinVoiceUnit()) r_->Record("InGameResultPresenter.WinVoice(" + std::to_string(model_.WinVoiceUnit()->unit_id) + ")");
  if (model_.RequestQuestEndModel())
    for (const auto& p : Panels(*model_.RequestQuestEndModel())) r_->Record("InGameResultPresenter." + p);
  co_return;
}

void RecordingResultPresenter::AndroidBack() { r_->Record("InGameResultPresenter.AndroidBack"); }

}  // namespace Ludra
