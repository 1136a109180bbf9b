#include "client/battle/sequence/in_game_seams.h"

#include "client/battle/sequence/in_game_behaviour_base.h"
#include "client/battle/sequence/in_game_character_tap.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace Ludra {
namespace {

engine::Steps Done() { co_return; }

// A direction that reports its three callbacks in the frame it starts.
class ImmediateDirection : public CommandResultDirection {
 public:
  ImmediateDirection(std::shared_ptr<SeamRecorder> r, std::string actor, bool chargeOrGuard)
      : r_(std::move(r)), actor_(std::move(actor)), chargeOrGuard_(chargeOrGuard) {}
  bool IsChargeOrGuardDirection() const override { return chargeOrGuard_; }
  engine::Steps PlayEnumerator(std::function<void(Callback)> onCallback) override {
    r_->Record("Direction.Play(" + actor_ + ")");
    for (auto c : {Callback::DirectionStart, Callback::NameCutIn, Callback::End})
      if (onCallback) onCallback(c);
    return Done();
  }

 private:
  std::shared_ptr<SeamRecorder> r_;
  std::string actor_;
  bool chargeOrGuard_;
};

}  // namespace

void RecordingCinemaDirector::SetInGameBehaviour(InGameBehaviourBase* behaviour) {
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

RecordingCinemaDirector::~RecordingCinemaDirector() {
  if (camera_) DestroyIfAlive(camera_->gameObject());
}

RecordingUnitPresenter::~RecordingUnitPresenter() {
  for (auto* list : {&players_, &enemies_})
    for (auto& [id, go] : *list) DestroyIfAlive(go.get());
}

engine::Camera* RecordingCinemaDirector::MainCamera() {
  if (!camera_) {
    auto* go = engine::GameObject::Create("InGameMainCamera");
    go->transform()->SetPosition({0, 0, -10});
    camera_ = go->AddComponent<engine::Camera>();
  }
  return camera_.get();
}

void RecordingUnitPresenter::Place(const UnitList& units, bool player) {
  auto& placed = player ? players_ : enemies_;
  for (auto& [id, go] : placed)
    if (go) engine::Object::Destroy(go.get());
  placed.clear();
  for (size_t i = 0; i < units.size(); ++i) {
    const auto& unit = units[i];
    auto* go = engine::GameObject::Create(unit->UniqueUnitId());
    go->transform()->SetPosition({2.0f * static_cast<float>(i) - 3.0f, player ? -2.0f : 2.0f, 0});
    go->AddComponent<engine::SphereCollider>()->radius = kUnitRadius;
    auto* marker = go->AddComponent<InGameUnitObject>();
    marker->Unit = unit;
    marker->IsPlayer = player;
    placed.emplace_back(unit->UniqueUnitId(), go);
  }
}

engine::GameObject* RecordingUnitPresenter::UnitObject(const std::string& uniqueUnitId) const {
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
  r_->Record("Units.HideDead(" + std::to_string(players.size()) + ")");
}

std::shared_ptr<CommandResultDirection> RecordingDirectionFactory::CreateDirectionData(const CommandResultPtr& result) {
  const auto& cmd = result ? result->CommandData : nullptr;
  std::string actor = cmd && cmd->BattleData ? cmd->BattleData->UniqueUnitId() : std::string("?");
  bool chargeOrGuard = cmd && cmd->CommandType == CommandTypeEnum::Normal && (cmd->Mode == CommandMode::Charge || cmd->Mode == CommandMode::Guard);
  r_->Record("Direction.Create(" + actor + ")");
  return std::make_shared<ImmediateDirection>(r_, actor, chargeOrGuard);
}

engine::Steps RecordingHudPresenters::PlayEnumerator(const std::string& name) {
  r_->Record("Hud.Play(" + name + ")");
  return Done();
}

InGameSeams InGameSeams::Recording(const std::shared_ptr<SeamRecorder>& recorder) {
  return {std::make_shared<RecordingCinemaDirector>(recorder), std::make_shared<RecordingUnitPresenter>(recorder),
          std::make_shared<RecordingDirectionFactory>(recorder), std::make_shared<RecordingHudPresenters>(recorder)};
}

}  // namespace Ludra
