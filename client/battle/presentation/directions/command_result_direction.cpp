/*
 * Builds and plays the presentation of one battle command's result. The constructor reads the
 * result and lays out nested coroutine sequences: abnormal damage, the action, and the status,
 * steal and death part are all inserted at 0, with the closing part appended after them. Two flags
 * keep the parts in order although they start together: the end of the abnormal damage opens the
 * first for the action, and a hit, an overdrive or the end of the action opens the second for
 * statuses and deaths. PlayEnumerator runs the whole sequence once and reports progress through
 * its callback. Asset loads and director playback answer by callback, which the coroutines wait
 * for by polling shared flags.
 */
#include "client/battle/presentation/directions/command_result_direction.h"

#include <algorithm>
#include <map>
#include <utility>

#include "client/battle/presentation/directions/command_direction_names.h"
#include "client/battle/presentation/directions/command_direction_utility.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/rules/battle_calculator.h"
#include "client/battle/rules/skill_option.h"
#include "client/battle/sequence/in_game_hud_names.h"
#include "client/battle/sequence/in_game_presentation_writes.h"
#include "client/core/log/localization.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/timeline/timeline_asset.h"

namespace Ludra {

namespace {

using Presenter = Character3dInGameBasePresenter;
using PresenterRef = engine::Ref<Character3dInGameBasePresenter>;

// The field's presenter of a unit (none for a unit shown by something else, or by nothing).
Presenter* PresenterOf(const UnitPtr& unit) {
  // The result is a bare pointer, null whenever the unit has no presenter of the expected type, so
  // callers test it. Anything that runs later keeps a PresenterRef instead and resolves it again
  // at that moment.
  if (!unit) return nullptr;
  auto handle = unit->Character3dInGame();
  return dynamic_cast<Presenter*>(handle.get());
}
Presenter* PresenterOf(const std::shared_ptr<ICharacter3dInGameBasePresenter>& p) { return dynamic_cast<Presenter*>(p.get()); }

// Whether the effect gives the provocation advantage.
bool IsProvocationEffect(const InGameOneEffectResultData& effect) {
  // The effect type is tested before the status kind is read, so the cast to AdvantageType is made
  // only for an advantage effect.
  auto e = effect.Option ? effect.Option->EffectParameter() : nullptr;
  return e && e->EffectParamType() == SkillEnum::EffectParamType::Advantage &&
         static_cast<SkillEnum::AdvantageType>(e->IUnitStatus()->StatusKind()) == SkillEnum::AdvantageType::Provocation;
}

// A step made only when it runs, so that what it calls happens at play time, not when the
// direction is built; a presenter gone by then makes nothing.
engine::Steps LazySteps(std::function<engine::Steps()> make) {
  engine::Steps steps = make ? make() : engine::Steps::Empty();
  co_yield steps;
}
// The reference is resolved once, when the step begins; a presenter that is gone makes the step
// end at once, so the enclosing sequence goes on. Both parameters are taken by value because they
// have to live in the coroutine's frame until it runs.
engine::Steps OnPresenter(PresenterRef ref, std::function<engine::Steps(Presenter&)> make) {
  Presenter* p = ref.get();
  if (!p) co_return;
  engine::Steps steps = make(*p);
  co_yield steps;
}
// Polls once per resume and finishes without yielding if the flag is already set, so a callback
// that answers synchronously costs no wait. There is no timeout: whoever holds the other copy of
// the flag must set it on failure too, or the sequence stays here.
engine::Steps WaitFlag(std::shared_ptr<bool> flag) {
  while (!*flag) co_yield nullptr;
}

void LogLines(std::initializer_list<std::string> lines) {
  for (const auto& l : lines) engine::Debug::LogError(l);
}

// Searching backwards from position 0 can match only at index 0, so this is a prefix test that
// does not scan the rest of the string. An empty prefix matches.
bool CommandResultStartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
// The size is compared first because the subtraction is unsigned and would wrap for a string
// shorter than the suffix.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Declared ahead because ResourceLayerAssets ties its loads to this runner, whose class is defined
// further down.
engine::MonoBehaviour* SharedRunner();

// The asset source a direction falls back on when its context brings none. It turns the resource
// layer's answers into the two things the coroutines need: a yes or no before loading, and a
// callback with a timeline or null.
class ResourceLayerAssets : public ICommandDirectionAssets {
 public:
  bool IsExistAssetOnServer(const std::string& assetKey) override {
    // Without a manager instance each asset counts as absent, which sends the callers down their
    // path for a missing timeline instead of into a load.
    auto* m = Zel::ResourceControl::Zel_ResourceManager::Instance();
    return m && m->IsExistAssetOnServer(assetKey);
  }
  void LoadPlayableAsset(const std::string& assetKey,
                         std::function<void(std::shared_ptr<engine::TimelineAsset>)> callback) override {
    // Tied to the directions' runner: the resource layer answers only a load whose object is
    // alive, so a load tied to no object would never answer and the direction would wait for ever.
    Zel::ResourceControl::ResourceLoadUtility::LoadPlayableAsset(assetKey, SharedRunner()->gameObject(),
                                                                 [callback](Zel::ResourceControl::PlayableAsset* asset) {
                                                                   // A load that found nothing still calls back, with a
                                                                   // null timeline. The waiting coroutine depends on
                                                                   // that call to get past its flag and report the
                                                                   // error.
                                                                   if (callback) callback(asset ? asset->timeline : nullptr);
                                                                 });
  }
};

// A plain runner for the direction's step sequences when the battle gives none: one object for
// the engine run, made again when the scene took it.
class CommandDirectionRunner : public engine::MonoBehaviour {};
engine::MonoBehaviour* SharedRunner() {
  // Kept as a Ref and not as a bare pointer so that the test below notices a destroyed object and
  // creates a new one.
  static engine::Ref<CommandDirectionRunner> runner;
  if (!runner) runner = engine::GameObject::Create("CommandResultDirectionRunner")->AddComponent<CommandDirectionRunner>();
  return runner.get();
}

}  // namespace

// Accepts a name only if its last marker is followed by one or more digits and nothing else. With
// M as the marker, "xM12" passes, while "xM" (no digits), "xM1b" (a letter after the digit) and
// "x" (no marker) fail. Searching from the end lets the text before the marker contain the marker
// as well.
bool CommandDirectionNames::IsBonusAttackGroupName(const std::string& groupName) {
  size_t at = groupName.rfind(kBonusAttackMarker);
  if (at == std::string::npos) return false;
  size_t digits = at + std::char_traits<char>::length(kBonusAttackMarker);
  if (digits >= groupName.size()) return false;
  return std::all_of(groupName.begin() + static_cast<std::ptrdiff_t>(digits), groupName.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::shared_ptr<ICommandDirectionAssets> ICommandDirectionAssets::ResourceLayer() {
  return std::make_shared<ResourceLayerAssets>();
}

// ---------------------------------------------------------------------------------------------
// construction

CommandResultDirection::CommandResultDirection(CommandResultDirectionContext context, CommandResultPtr result)
    : _context(std::move(context)), _result(std::move(result)) {
  // Both defaults have to be in place before the first NewSequence call, which hands the runner to
  // the sequence it creates.
  if (!_context.Assets) _context.Assets = ICommandDirectionAssets::ResourceLayer();
  if (!_context.Runner) _context.Runner = SharedRunner();
  _sequence = NewSequence();
  // Without a result the sequence stays empty, and PlayEnumerator only reports its callbacks. Code
  // below this line, and the methods it calls, may rely on _result being set.
  if (!_result) return;

  // Must be built before UnitStatusAndDeadSequence: while building, it may set
  // _isEnemyLastKillAbnormalDamage, which UnitDeadDirection reads as it is built to decide on the
  // last-kill effect.
  auto abnormal = AbnormalDamageUnitDirection();
  // The first gate is opened from here only, so the action depends on this completion even when
  // the command has no abnormal damage to show.
  abnormal->OnCompleted([this] { OpenUnitCommandGate(); });
  _sequence->InsertSequence(0, abnormal);

  auto action = NewSequence();
  const auto& command = _result->CommandData;
  if (_result->CancelData.IsCanceled || !command) {
    // A cancelled or absent command has nothing to act out, but the action part still waits for
    // the gate and then completes. Its completion is what lets the status and death part go on.
    action->Append(WaitForCanPlayUnitCommandEnumerator());
  } else {
    // Each case puts the gate wait first, so that no attack, skill or overdrive starts while the
    // abnormal damage is still being shown.
    switch (command->CommandType) {
      case CommandTypeEnum::Normal:
        // Known before the direction is played: the battle starts charges and guards together.
        _isChargeOrGuardDirection = command->Mode == CommandMode::Charge || command->Mode == CommandMode::Guard;
        action->Append(WaitForCanPlayUnitCommandEnumerator());
        action->Append(UnitAttackEnumerator());
        break;
      case CommandTypeEnum::Skill:
        action->Append(WaitForCanPlayUnitCommandEnumerator());
        action->Append(UnitSkillEnumerator());
        break;
      case CommandTypeEnum::Overdrive:
        action->Append(WaitForCanPlayUnitCommandEnumerator());
        action->Append(PlayerOverdriveDirectionExecuteEnumerator());
        break;
      default:
        // An unknown type is logged and treated like a cancelled command: the action only waits,
        // and the rest of the direction still plays.
        engine::Debug::LogError("[CommandResultDirection] command type " +
                                std::to_string(static_cast<int32_t>(command->CommandType)) + " has no direction");
        action->Append(WaitForCanPlayUnitCommandEnumerator());
        break;
    }
  }
  // The fallback opener of the second gate. An action without a hit signal, such as a guard, or
  // one that returned early for a missing asset, would otherwise leave the status part waiting.
  action->OnCompleted([this] { _canPlayUnitStatusAndDeadSequence = true; });
  // The action and the status part are inserted at 0 beside the abnormal damage and hold
  // themselves back through the gates. This lets gauges and statuses begin at the hit, while the
  // attack timeline is still running, which a plain append could not do.
  _sequence->InsertSequence(0, action);
  _sequence->InsertSequence(0, UnitStatusAndDeadSequence());
  // Appended, so drain, barrier and command text updates come after the three parts inserted at 0.
  _sequence->AppendSequence(EndCommandUnitStatusDirection());
}

CommandResultDirection::~CommandResultDirection() {
  // The steps and callbacks in the sequence capture this object by plain pointer, so the sequence
  // is stopped before the members go.
  if (_sequence) _sequence->Stop();
}

std::shared_ptr<CommandResultDirection> CommandResultDirection::CreateDirectionData(CommandResultDirectionContext context,
                                                                                    CommandResultPtr result) {
  return std::make_shared<CommandResultDirection>(std::move(context), std::move(result));
}

// Each sequence is created here so that it gets the context's runner and is recorded in _parts.
// The method is const for the sake of its callers, hence the cast for the bookkeeping.
// AllUiEnumerator also calls it during play, so the list can grow after construction.
CommandResultDirection::SequencePtr CommandResultDirection::NewSequence() const {
  auto s = std::make_shared<Zel::Common::CoroutineSequence>(_context.Runner);
  const_cast<CommandResultDirection*>(this)->_parts.push_back(s);
  return s;
}

// Plays one named HUD step and waits for it; without a HUD it ends at once and callers need no
// test of their own. The name is taken by value because the step may run long after the caller's
// string is gone.
engine::Steps CommandResultDirection::Hud(std::string name) const {
  if (!_context.Hud) co_return;
  engine::Steps steps = _context.Hud->PlayEnumerator(name);
  co_yield steps;
}
// Starts the HUD step on the runner and returns immediately. Use it where the direction must not
// wait; where the next step depends on the HUD being done, yield Hud instead.
void CommandResultDirection::StartHud(const std::string& name) const {
  if (!_context.Hud) return;
  engine::Steps steps = Hud(name);
  Zel::Common::CoroutineExtensions::StartCoroutine(steps, _context.Runner);
}

engine::Steps CommandResultDirection::PlayEnumerator(std::function<void(Callback)> onCallback) {
  // Stored in a member because OpenUnitCommandGate raises NameCutIn later, from inside the running
  // sequence. A further call to this method replaces the earlier callback.
  _onCallback = std::move(onCallback);
  if (_onCallback) _onCallback(Callback::DirectionStart);
  // A repeated call, or one without a result, plays nothing but still reports DirectionStart,
  // NameCutIn and End in the usual order, so a caller that advances on these callbacks is not left
  // waiting.
  if (_played || !_result) {
    if (_onCallback) {
      _onCallback(Callback::NameCutIn);
      _onCallback(Callback::End);
    }
    co_return;
  }
  // Set before the run, not after it, so that a second call made while the first is still playing
  // also takes the short path above.
  _played = true;
  engine::Steps run = _sequence->Run();
  co_yield run;
  if (_onCallback) _onCallback(Callback::End);
}

// ---------------------------------------------------------------------------------------------
// gates

void CommandResultDirection::OpenUnitCommandGate() {
  // A second opening does nothing, which keeps NameCutIn from being reported twice in one run.
  if (_canPlayUnitCommandSequence) return;
  _canPlayUnitCommandSequence = true;
  if (_onCallback) _onCallback(Callback::NameCutIn);
}

// Checks the first gate once per resume and ends without yielding if it is already open.
engine::Steps CommandResultDirection::WaitForCanPlayUnitCommandEnumerator() {
  while (!_canPlayUnitCommandSequence) co_yield nullptr;
}

// Waits for the second gate. It listens for the acting presenter's hit signal, but also ends when
// the overdrive or the completed action sets the flag directly, so a user without a presenter is
// no obstacle.
engine::Steps CommandResultDirection::WaitForCanPlayUnitStatusAndDeadEnumerator() {
  Presenter* user = PresenterOf(_result->UsedUnit());
  // The wait can outlast the presenter, so the listener is removed through this reference and not
  // through the pointer taken above.
  PresenterRef ref(user);
  // Zero stands for no listener registered; the removal after the wait is skipped in that case.
  Presenter::HitListenerId id = 0;
  if (user) id = user->AddJustHitGameCommandListener([this] { _canPlayUnitStatusAndDeadSequence = true; });
  while (!_canPlayUnitStatusAndDeadSequence) co_yield nullptr;
  // A hit that never came leaves no listener behind for a later command.
  if (Presenter* p = ref.get(); p && id) p->RemoveJustHitGameCommandListener(id);
}

// ---------------------------------------------------------------------------------------------
// normal commands

engine::Steps CommandResultDirection::UnitAttackEnumerator() {
  // Reads CommandData without a test, because the constructor appends this step only when the
  // command exists.
  if (_result->CommandData->GetUnitSide() == UnitSide::Enemy) {
    engine::Steps mode = ToEnemyModeEnumerator();
    co_yield mode;
  } else {
    engine::Steps mode = ToPlayerModeEnumerator();
    co_yield mode;
  }
}

engine::Steps CommandResultDirection::ToPlayerModeEnumerator() { return ModeEnumerator(UnitSide::Player); }
engine::Steps CommandResultDirection::ToEnemyModeEnumerator() { return ModeEnumerator(UnitSide::Enemy); }

engine::Steps CommandResultDirection::ModeEnumerator(UnitSide side) {
  const bool enemy = side == UnitSide::Enemy;
  // A mode outside these three plays nothing; the action then ends and its completion opens the
  // status gate.
  switch (_result->CommandData->Mode) {
    case CommandMode::Guard: {
      engine::Steps s = enemy ? ToEnemyGuradEnumerator() : ToPlayerGuradEnumerator();
      co_yield s;
      break;
    }
    case CommandMode::Charge: {
      engine::Steps s = enemy ? ToEnemyChargeEnumerator() : ToPlayerChargeEnumerator();
      co_yield s;
      break;
    }
    case CommandMode::Attack: {
      engine::Steps s = enemy ? ToEnemyAttackEnumerator() : ToPlayerAttackEnumerator();
      co_yield s;
      break;
    }
    default: break;
  }
}

engine::Steps CommandResultDirection::ToPlayerAttackEnumerator() { return PlayerAttackExecuteEnumerator(); }
engine::Steps CommandResultDirection::ToEnemyAttackEnumerator() { return EnemyAttackExecuteEnumerator(); }
// The charge and guard variants for both sides share one body, and differ only in the interval,
// the presenter call and the unit looked up.
engine::Steps CommandResultDirection::ToPlayerChargeEnumerator() { return ChargeOrGuardEnumerator(UnitSide::Player, true); }
engine::Steps CommandResultDirection::ToPlayerGuradEnumerator() { return ChargeOrGuardEnumerator(UnitSide::Player, false); }
engine::Steps CommandResultDirection::ToEnemyChargeEnumerator() { return ChargeOrGuardEnumerator(UnitSide::Enemy, true); }
engine::Steps CommandResultDirection::ToEnemyGuradEnumerator() { return ChargeOrGuardEnumerator(UnitSide::Enemy, false); }

engine::Steps CommandResultDirection::ChargeOrGuardEnumerator(UnitSide side, bool charge) {
  // Drawn from the presentation's own random source: the battle's draws stay untouched.
  const float delay = engine::Random::Range(0.0f, charge ? ChargeDirectionEndInterval : GuardDirectionEndInterval);
  // The delay lies between 0 and the interval of the mode, so units that charge or guard at the
  // same time do not all move in the same frame. A draw of 0 skips the yield and starts directly.
  if (delay > 0) co_yield engine::WaitForSeconds{delay};
  std::shared_ptr<ICharacter3dInGameBasePresenter> used;
  if (side == UnitSide::Player)
    used = _result->UsedPlayerUnit.lock();
  else
    used = _result->UsedEnemyUnit.lock();
  // If the side's own reference is empty or has expired, the result's general lookup decides which
  // unit moves.
  if (!used) used = _result->UsedUnit();
  // The presenter's direction is started and not awaited, so the action completes right after this
  // and the status part can follow without waiting for the motion.
  if (Presenter* p = PresenterOf(used)) {
    if (charge)
      p->StartChargeDirection();
    else
      p->StartGuardDirection();
  }
}

// Called after a timeline has ended and after the overdrive's fixed speed. The lower bound of 1
// keeps the battle from being left standing still: a GameSpeed of 0 gives a scale of 1, while 2
// stays 2.
void CommandResultDirection::RestoreGameSpeed() const {
  // A timeline's time-scale clip may have left the engine at its own speed.
  engine::Time::SetTimeScale(static_cast<float>(std::max(1, Progress().GameSpeed)));
}

engine::Steps CommandResultDirection::PlayerAttackExecuteEnumerator() { return AttackExecuteEnumerator(UnitSide::Player); }
engine::Steps CommandResultDirection::EnemyAttackExecuteEnumerator() { return AttackExecuteEnumerator(UnitSide::Enemy); }

engine::Steps CommandResultDirection::AttackExecuteEnumerator(UnitSide side) {
  // Each early return in this method simply ends the action. The completion callback set in the
  // constructor then opens the status gate, so damage and deaths are shown even when no attack
  // timeline could be played.
  if (_result->CancelData.IsCanceled || !_context.Director) co_return;
  auto cinemaData = CommandDirectionUtility::CreateCinemaData(_result, *_context.Director, side);
  UnitPtr unit = _result->ActingUnit();
  if (!unit) co_return;
  const int32_t attackRange = unit->AttackRange();
  // Stays 0 when the unit has no master row, and the path is then built for weapon type 0.
  int32_t weaponType = 0;
  if (auto* player = unit->CastToPlayer())
    weaponType = player->Unit() ? player->Unit()->WeaponType : 0;
  else if (auto* enemy = unit->CastToEnemy())
    weaponType = enemy->DataModel().Row() ? enemy->DataModel().Row()->weapon_genre_id : 0;
  const bool isPlayer = side == UnitSide::Player;
  const std::string path = isPlayer ? ResourcePathUtility::GetIngamePlayerAttackPlayableAssetPath(weaponType)
                                    : ResourcePathUtility::GetIngameEnemyAttackPlayableAssetPath(weaponType);
  // Asked before loading, so an asset the server does not have is reported with the unit and
  // weapon type and no load is begun.
  if (!_context.Assets->IsExistAssetOnServer(path)) {
    LogLines({"サーバーに通常攻撃演出タイムラインがありませんでした", "該当ユニット名:" + unit->UnitName(),
              "武器種ID:" + std::to_string(weaponType)});
    co_return;
  }
  // The flag and the slot for the asset are shared with the callback. If this coroutine is
  // destroyed before the load answers, the callback still writes to live memory and not into a
  // released frame.
  auto loaded = std::make_shared<bool>(false);
  auto asset = std::make_shared<std::shared_ptr<engine::TimelineAsset>>();
  _context.Assets->LoadPlayableAsset(path, [loaded, asset](std::shared_ptr<engine::TimelineAsset> a) {
    *asset = std::move(a);
    *loaded = true;
  });
  engine::Steps waitLoad = WaitFlag(loaded);
  co_yield waitLoad;
  // The load answered but brought no timeline. This differs from the check above, which covers an
  // asset that is not on the server at all.
  if (!*asset) {
    engine::Debug::LogError(
        std::string(isPlayer ? "master_unit" : "master_enemy") +
        "の指定されているものが不正です。サーバーのアセットバンドルのデータを確認してください。　VariationId:" +
        std::to_string(unit->VariationId()) + " AttackRange:" + std::to_string(attackRange) +
        " WeaponType:" + std::to_string(weaponType));
    co_return;
  }
  // The director calls finish when the attack has played, and that alone ends the wait below. The
  // cinema data remains in this frame for the whole of the playback.
  auto done = std::make_shared<bool>(false);
  auto finish = [done] { *done = true; };
  if (isPlayer)
    _context.Director->PlayPlayerAttack(*cinemaData, unit->AttackRange(), *asset, finish);
  else
    _context.Director->PlayEnemyAttack(*cinemaData, unit->AttackRange(), *asset, finish);
  engine::Steps waitPlay = WaitFlag(done);
  co_yield waitPlay;
  // Reached only after a timeline has played; the earlier returns leave the time scale untouched
  // and have nothing to restore.
  RestoreGameSpeed();
}

// ---------------------------------------------------------------------------------------------
// skills

void CommandResultDirection::SetupElementChargeTimelineIfNeeded(const CommandResultPtr& result,
                                                                engine::TimelineAsset* playableAsset) {
  // Selects the element-charge group that matches the charge level. Among tracks whose parent
  // group begins with the side's prefix, those in the exact group are unmuted and the others
  // muted: at level 2 the level 2 group plays, and the groups of other levels are silent. Tracks
  // without a parent, or in other groups, are not touched. An uncharged command leaves the asset's
  // mute states as they are.
  if (!result || !playableAsset || !result->ElementCharged()) return;
  const bool enemy = result->CommandData && result->CommandData->GetUnitSide() == UnitSide::Enemy;
  const std::string prefix =
      enemy ? CommandDirectionNames::kEnemyElementChargeGroupPrefix : CommandDirectionNames::kPlayerElementChargeGroupPrefix;
  const std::string exact = CommandDirectionNames::ElementChargeGroupName(prefix, result->ElementCharge->Level);
  for (engine::TrackAsset* track : playableAsset->GetOutputTracks()) {
    engine::TrackAsset* parent = track ? track->parent() : nullptr;
    if (!parent || !CommandResultStartsWith(parent->name(), prefix)) continue;
    // Writes the state both ways instead of only muting, so a group that an earlier use of the
    // same asset had muted is switched on again when its level is the one wanted.
    track->SetMuted(parent->name() != exact);
  }
}

void CommandResultDirection::SetupBonusedAttackTimelineIfNeeded(const CommandResultPtr& result,
                                                                engine::TimelineAsset* playableAsset) {
  // Does for bonus attacks what the method above does for element charges. A group takes part only
  // if its name ends in the marker and digits; the one carrying the suffix for this command's
  // bonus count is unmuted and the rest are muted.
  if (!result || !playableAsset || !result->HittedBonus()) return;
  const std::string suffix = CommandDirectionNames::BonusAttackSuffix(result->BonusedAttackCount());
  for (engine::TrackAsset* track : playableAsset->GetOutputTracks()) {
    engine::TrackAsset* parent = track ? track->parent() : nullptr;
    if (!parent || !CommandDirectionNames::IsBonusAttackGroupName(parent->name())) continue;
    // Only the ending is compared because the text in front of the marker may differ between
    // groups; several groups with the same count can therefore play together.
    track->SetMuted(!EndsWith(parent->name(), suffix));
  }
}

engine::Steps CommandResultDirection::UnitSkillEnumerator() {
  // This is a plain function and not a coroutine, so the side is read while the constructor builds
  // the sequence, whereas UnitAttackEnumerator reads it when it runs.
  if (_result->CommandData->GetUnitSide() == UnitSide::Enemy) return EnemySkillDirectionExecuteEnumerator();
  return PlayerSkillDirectionExecuteEnumerator();
}
engine::Steps CommandResultDirection::PlayerSkillDirectionExecuteEnumerator() {
  return SkillDirectionExecuteEnumerator(UnitSide::Player);
}
engine::Steps CommandResultDirection::EnemySkillDirectionExecuteEnumerator() {
  return SkillDirectionExecuteEnumerator(UnitSide::Enemy);
}

engine::Steps CommandResultDirection::SkillDirectionExecuteEnumerator(UnitSide side) {
  // As with attacks, leaving early still completes the action, which opens the status gate.
  if (_result->CancelData.IsCanceled || !_context.Director) co_return;
  const bool isPlayer = side != UnitSide::Enemy;
  auto cinemaData =
      CommandDirectionUtility::CreateCinemaData(_result, *_context.Director, isPlayer ? UnitSide::Player : UnitSide::Enemy);
  BattleSkillPtr skill = _result->CommandData->SkillDataForCalculation();
  // The model supplies the timeline path, the camera work and the range, so nothing can be chosen
  // without it.
  if (!skill || !skill->Model()) {
    engine::Debug::LogError(isPlayer ? "スキルモデルが取得できないプレイヤー情報が含まれています"
                                     : "スキルモデルが取得できないエネミー情報が含まれています");
    co_return;
  }
  const LudraSkillModelBase& model = *skill->Model();
  const auto* active = dynamic_cast<const LudraActiveSkillModel*>(&model);
  int32_t cameraWork = model.CameraWork();
  // An active skill carries its own range; other models fall back on the attack range. The value
  // matters only further down, when the camera work does not already decide the timeline kind.
  int32_t skillRange = active ? active->SkillRange() : model.AttackRange();
  std::string path = isPlayer ? ResourcePathUtility::GetIngamePlayerSkillPlayableAssetPath(model.SkillDirectionId())
                              : ResourcePathUtility::GetIngameEnemySkillPlayableAssetPath(model.SkillDirectionId());
  // A burst replaces the camera work, the range and the path, but skill still refers to the
  // command's own skill, which is used for the log and the default choice of kind.
  // IsElementBursted is relied on to mean that ElementBurstEffectiveSkill is set.
  if (_result->IsElementBursted() && _result->ElementBurstEffectiveSkill->Model()) {
    const LudraSkillModelBase& burst = *_result->ElementBurstEffectiveSkill->Model();
    cameraWork = burst.CameraWork();
    skillRange = burst.AttackRange();
    // The burst plays the player's form of its timeline on either side.
    path = ResourcePathUtility::GetIngamePlayerSkillPlayableAssetPath(burst.SkillDirectionId());
  }
  // Needed only for the error text, so a null unit is tolerated here, unlike in the attack method.
  UnitPtr unit = _result->ActingUnit();
  if (!_context.Assets->IsExistAssetOnServer(path)) {
    LogLines({isPlayer ? "サーバーに演出タイムラインがありませんでした" : "サーバーにスキル演出タイムラインがありませんでした",
              "ResourcesName:" + path, "SkillID:" + std::to_string(skill->Id()), "スキル名:" + skill->Name(),
              "該当ユニット名:" + (unit ? unit->UnitName() : std::string())});
    co_return;
  }
  // The same handshake as for attacks: shared flag and slot, then a poll until the load has
  // answered.
  auto loaded = std::make_shared<bool>(false);
  auto asset = std::make_shared<std::shared_ptr<engine::TimelineAsset>>();
  _context.Assets->LoadPlayableAsset(path, [loaded, asset](std::shared_ptr<engine::TimelineAsset> a) {
    *asset = std::move(a);
    *loaded = true;
  });
  engine::Steps waitLoad = WaitFlag(loaded);
  co_yield waitLoad;
  if (!*asset) {
    engine::Debug::LogError(
        "スキル演出データのリソースが見つかりませんでした。サーバーのアセットバンドルのデータを確認してください。　ファイル名:" +
        path);
    co_return;
  }
  // The mute states go onto the loaded asset before it is handed to the director, so the playback
  // starts with the right groups.
  SetupElementChargeTimelineIfNeeded(_result, asset->get());
  SetupBonusedAttackTimelineIfNeeded(_result, asset->get());
  // A burst speaks with the burst skill's effect, as its timeline shows it.
  if (!isPlayer) PlayEnemySkillVoice(_result->IsElementBursted() ? _result->ElementBurstEffectiveSkill : skill);

  auto done = std::make_shared<bool>(false);
  // The director may report several events during one skill. They all go to
  // CallbackProcessSkillDirection, where only EndDirection sets the flag awaited below.
  ICommandDirectionDirector::SkillCallback callback = [this, done](UnitActionDirectionEnum::DirectionCallbackType type) {
    CallbackProcessSkillDirection(type, done);
  };
  enum class Kind { Short, Long, Buff } kind = Kind::Buff;
  // Camera work 1, 2 or 3 names the kind directly; any other value derives it from the skill's
  // primary effect. Damage at range 1 gives Short and damage at range 2 gives Long; debuffs,
  // abnormal states and a dispel aimed at the enemy give Long; a dispel aimed elsewhere and
  // everything else give Buff.
  switch (cameraWork) {
    case 1: kind = Kind::Short; break;
    case 2: kind = Kind::Long; break;
    case 3: kind = Kind::Buff; break;
    default: {
      // By what the command's own skill does (not the burst's).
      auto primary = skill->PrimaryOption();
      auto effect = primary ? primary->EffectParameter() : nullptr;
      using T = SkillEnum::EffectParamType;
      // A missing effect counts as a buff. That also keeps the Dispel branch, which reads the
      // effect's target, from being reached with a null pointer.
      const T type = effect ? effect->EffectParamType() : T::Buff;
      if (type == T::Damage)
        kind = skillRange == 1 ? Kind::Short : Kind::Long;
      else if (type == T::Debuff || type == T::Abnormal)
        kind = Kind::Long;
      else if (type == T::Dispel && effect->Target() == SkillEnum::Target::Enemy)
        kind = Kind::Long;
      else
        kind = Kind::Buff;
      break;
    }
  }
  if (kind == Kind::Short)
    _context.Director->PlayShortSkillTimeline(*cinemaData, *asset, callback);
  else if (kind == Kind::Long)
    _context.Director->PlayLongSkillTimeline(*cinemaData, *asset, callback);
  else
    _context.Director->PlayBuffSkillTimeline(*cinemaData, *asset, callback);
  // Waits for EndDirection. The fader and the game speed are reset only afterwards, so they do not
  // cut into the running timeline.
  engine::Steps waitPlay = WaitFlag(done);
  co_yield waitPlay;
  // A skill may end under the fader's cover: black again, and off at once.
  StartHud(CommandDirectionNames::kFaderHideImmediate);
  RestoreGameSpeed();
}

void CommandResultDirection::CallbackProcessSkillDirection(UnitActionDirectionEnum::DirectionCallbackType callbackType,
                                                           const std::shared_ptr<bool>& isComplete) {
  // Events other than these two are ignored here. The skill name is started without waiting, so
  // the timeline that raised the event is not held up.
  switch (callbackType) {
    case UnitActionDirectionEnum::DirectionCallbackType::EndDirection: *isComplete = true; break;
    case UnitActionDirectionEnum::DirectionCallbackType::ShowSkillName:
      StartHud(CommandDirectionNames::ShowSkillNameName(_result->CommandData->UsedCommandName(),
                                                        _result->CommandData->UsedCommandRuby()));
      break;
    default: break;
  }
}

// A voice hook in the context takes precedence over the sound manager. If neither is there, the
// call is silent and nothing else changes.
void CommandResultDirection::PlayVoiceType(VoiceDefine::TypePrefix prefix, int32_t characterId, int32_t voiceType) const {
  if (_context.PlayVoiceType)
    _context.PlayVoiceType(prefix, characterId, voiceType);
  else if (LudraSoundManager::Exist())
    LudraSoundManager::Instance()->PlayVoiceType(prefix, characterId, voiceType);
}

void CommandResultDirection::PlayEnemySkillVoice(const BattleSkillPtr& skill) {
  // Plays the cut-in voice that suits the effect type of the voiced skill. Without AI data that is
  // the skill passed in. With AI data it is the AI's own skill, and an AI action that is not a
  // skill leaves it empty, so no voice plays.
  const InGameCommandData& command = *_result->CommandData;
  auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(command.BattleData);
  const auto& row = enemy ? enemy->DataModel().Row() : nullptr;
  if (!row) return;
  BattleSkillPtr voiced;
  if (!command.AiJudgeData)
    voiced = skill;
  else if (command.AiJudgeData->Ai && command.AiJudgeData->Ai->IsSkillAction())
    voiced = command.AiJudgeData->Ai->SkillData;
  auto primary = voiced ? voiced->PrimaryOption() : nullptr;
  auto effect = primary ? primary->EffectParameter() : nullptr;
  // Covers each way of ending up without an effect at once: no voiced skill, no primary option, or
  // an option without parameters.
  if (!effect) return;
  const auto type = static_cast<int32_t>(effect->EffectParamType());
  if (_context.PlaySkillCutInVoice)
    _context.PlaySkillCutInVoice(type, row->character_id, row->voice_type);
  else if (LudraSoundManager::Exist())
    LudraSoundManager::Instance()->PlaySkillCutInVoice(type, row->character_id, row->voice_type);
}

// ---------------------------------------------------------------------------------------------
// overdrive

std::vector<std::pair<std::shared_ptr<ICharacter3dInGameBasePresenter>, DamageResultSummary>>
CommandResultDirection::CalcDamageResult(const std::vector<EffectPtr>& effectResultList) {
  // Merges damage by presenter, so a target struck by several effects shows one total. Hits of 100
  // and 50 from two effects on one presenter give a single entry with Damage 150. A vector with a
  // linear search keeps the order in which targets first occur. Units without a presenter share
  // one null entry, which the consumer skips.
  std::vector<std::pair<std::shared_ptr<ICharacter3dInGameBasePresenter>, DamageResultSummary>> out;
  for (const auto& effect : effectResultList) {
    if (!effect) continue;
    for (const auto& entry : effect->DamageUnitDataList) {
      auto presenter = entry.DamagedUnit ? entry.DamagedUnit->Character3dInGame() : nullptr;
      auto it = std::find_if(out.begin(), out.end(), [&presenter](const auto& p) { return p.first == presenter; });
      if (it == out.end()) {
        out.emplace_back(presenter, DamageResultSummary{});
        // Taken again because growing the vector may have invalidated the iterator from the
        // search.
        it = out.end() - 1;
      }
      DamageResultSummary& s = it->second;
      for (const auto& hit : entry.DamageList) {
        const auto& d = hit.DamageData;
        if (!d) continue;
        s.Damage += d->Damage;
        s.MultiStageCount += d->MultiStageCount;
        // The flags gather over all hits: one critical, weak or cursed hit marks the whole total.
        s.IsCritical = s.IsCritical || d->IsCritical;
        s.IsWeakMainElement = s.IsWeakMainElement || d->IsWeak();
        s.IsCurse = s.IsCurse || d->IsCurse;
      }
      // One element is recorded per damage entry, from its first hit only. An entry with five hits
      // therefore starts one element effect later, not five, while an entry whose first hit has no
      // data adds none.
      if (!entry.DamageList.empty() && entry.DamageList.front().DamageData)
        s.Elements.push_back(entry.DamageList.front().DamageData->WeakElement);
    }
  }
  return out;
}

bool CommandResultDirection::IsPlayOverdriveDirection(const std::string& overdriveAssetName) const {
  // The overdrive cut setting, or a co-op battle: the cut-in only.
  if (LudraLocalSaveManager::LocalData().SettingData.SpecialSkillEffectFlag == 1 || Progress().IsMultiMode) return false;
  // Checked after the settings, so a missing timeline is logged as an error only when it would
  // really have been played.
  if (_context.Assets->IsExistAssetOnServer(overdriveAssetName)) return true;
  engine::Debug::LogError("[CommandResultDirection.IsPlayOverdriveDirection] no overdrive timeline on the server: " +
                          overdriveAssetName);
  return false;
}

// Asked only once the timeline is loaded and the cut-in has ended. In world raid mode the
// overdrive then goes on with the fade-in instead of the timeline.
bool CommandResultDirection::IsPlayOverdriveDirectionAfterCutIn() const { return !Progress().IsWorldRaidMode; }

void CommandResultDirection::EndPlayOverdriveDirection(const std::shared_ptr<bool>& isComplete) {
  // Also called when the timeline was not started, so the playing state and the skip mark are
  // cleared on both ways out before the waiting coroutine is released.
  if (_context.SetPlayingOverDriveEffect) _context.SetPlayingOverDriveEffect(false);
  if (_context.Director) _context.Director->ClearOverDriveEffectSkipped();
  *isComplete = true;
}

void CommandResultDirection::EndOverdriveBarrierDirection(const InGameCommandDirectionData& cinemaData) {
  if (!_context.Director) return;
  // With a barrier direction the targets' barrier views are refreshed and the method is done.
  // Otherwise only the user's view is refreshed and its running barrier effect is stopped.
  if (cinemaData.IsBarrierEffectDirection()) {
    _context.Director->UpdateBarrierViewStatus(_result, cinemaData.TargetCharacter3dInGameBasePresenterList());
    return;
  }
  std::vector<std::shared_ptr<ICharacter3dInGameBasePresenter>> user;
  if (auto u = _result->UsedUnit()) user.push_back(u);
  _context.Director->UpdateBarrierViewStatus(_result, user);
  if (Presenter* p = PresenterOf(_result->UsedUnit()); p && p->BarrierEffectPresenter)
    p->BarrierEffectPresenter->StopBarrierEffect(true);
}

engine::Steps CommandResultDirection::AllUiEnumerator(bool show) {
  // The whole HUD at once, as the battle's own show and hide of it.
  auto sequence = NewSequence();
  // All fades are inserted at 0 and run side by side, so the whole takes as long as the slowest
  // one. The stamp display joins them in co-op battles only.
  for (const std::string& name : AllHudFadeNames(show)) sequence->Insert(0, Hud(name));
  if (Progress().IsMultiMode && _context.Stamp)
    sequence->Insert(0, show ? _context.Stamp->ShowEnumerator(0) : _context.Stamp->HideEnumerator(0));
  engine::Steps run = sequence->Run();
  co_yield run;
}

// Started on the runner, not awaited, so the timeline can load while the cut-in appears. The flag
// tells the overdrive method when the cut-in is fully shown.
engine::Steps CommandResultDirection::OverdriveCutInEnumerator(std::string name, std::shared_ptr<bool> done) {
  engine::Steps cutIn = Hud(name);
  co_yield cutIn;
  *done = true;
}
engine::Steps CommandResultDirection::OverdriveCutInEndEnumerator(std::shared_ptr<bool> done) {
  engine::Steps end = Hud(CommandDirectionNames::kOverdriveCutInEnd);
  co_yield end;
  *done = true;
}

engine::Steps CommandResultDirection::ToOverdriveEnumerator() { return PlayerOverdriveDirectionExecuteEnumerator(); }

// Runs the cut-in beside the loading, then either the timeline or a plain fade-in, then brings the
// UI back, shows the hits and opens the status gate. Anything that prevents the timeline turns
// isPlayOverdriveDirection off, so one fallback block serves all those cases.
engine::Steps CommandResultDirection::PlayerOverdriveDirectionExecuteEnumerator() {
  if (_result->CancelData.IsCanceled) co_return;
  const std::string where = "[CommandResultDirection.PlayerOverdriveDirectionExecuteEnumerator] ";
  BattleSkillPtr overdrive = _result->CommandData->SkillDataForCalculation();
  const int32_t overdriveId = overdrive ? overdrive->Id() : 0;
  engine::Debug::Log(where + "Overdrive Start ID:" + std::to_string(overdriveId));
  auto director = _context.Director;
  // Left default-constructed when there is no director, so later uses need no null test. It is
  // held by value and copied into the timeline callback.
  InGameCommandDirectionData cinemaData;
  if (director) cinemaData = *CommandDirectionUtility::CreateCinemaData(_result, *director, UnitSide::Player);
  // Both fades are started without waiting and run on under the cut-in; they are reversed, this
  // time awaited, before the hits are shown.
  Zel::Common::CoroutineExtensions::StartCoroutine(AllUiEnumerator(false), _context.Runner);
  if (_context.FadeViewUnitUi)
    Zel::Common::CoroutineExtensions::StartCoroutine(_context.FadeViewUnitUi(false, UnitUiFadeSeconds), _context.Runner);
  // Empties the displayed SP gauge straight away; the gain from this command is added later by
  // UnitStatusDirection.
  if (auto* p = PresenterOf(_result->UsedUnit()); p && p->HpSpGaugePresenter) p->HpSpGaugePresenter->SetSp(0);
  // The overdrive plays at normal speed whatever the battle speed is; RestoreGameSpeed brings the
  // chosen speed back before the hit effects.
  engine::Time::SetTimeScale(1);

  engine::Debug::Log(where + "Overdrive CutIn Start");
  // The black cover is requested before the camera is switched off. Each path below switches the
  // camera on again only after the end of the cut-in.
  StartHud(CommandDirectionNames::kFaderBlackImmediate);
  if (director) director->SetCameraEnabled(false);
  auto cutInShown = std::make_shared<bool>(false);
  // The cut-in shows the acting unit at the charge it spent on the overdrive.
  UnitPtr acting = _result->ActingUnit();
  const std::string cutInName = CommandDirectionNames::OverdriveCutInName(overdriveId, acting ? acting->LastConsumptionSP : 0,
                                                                          acting ? acting->UniqueUnitId() : std::string());
  Zel::Common::CoroutineExtensions::StartCoroutine(OverdriveCutInEnumerator(cutInName, cutInShown), _context.Runner);
  if (director) {
    director->StopBarrierAllUnitEffect(cinemaData.IsBarrierEffectDirection());
    director->PlayProtecterMoveSequenceDirection(cinemaData);
    // Paired with ResumeAllChargeEffec after the playback. There is no return between the two, so
    // the charge effects are resumed on each path that runs to that point.
    director->SuspendAllChargeEffec();
  }

  const std::string assetName = ResourcePathUtility::GetIngameOverdrivePlayableAssetPath(overdriveId);
  bool isPlayOverdriveDirection = IsPlayOverdriveDirection(assetName);
  // Records that the cut-in has already been closed, so the fallback block does not close it a
  // second time when the timeline is given up late.
  bool cutInEnded = false;
  if (isPlayOverdriveDirection) {
    engine::Debug::Log(where + "Overdrive Timeline Start");
    auto loaded = std::make_shared<bool>(false);
    auto asset = std::make_shared<std::shared_ptr<engine::TimelineAsset>>();
    _context.Assets->LoadPlayableAsset(assetName, [loaded, asset](std::shared_ptr<engine::TimelineAsset> a) {
      *asset = std::move(a);
      *loaded = true;
    });
    engine::Steps waitLoad = WaitFlag(loaded);
    co_yield waitLoad;
    if (!*asset) {
      engine::Debug::LogError(
          "奥義データのリソースが見つかりませんでした。サーバーのアセットバンドルのデータを確認してください。　ファイル名:" +
          assetName);
      // The cut-in is still open here and cutInEnded is false, so the fallback block closes it and
      // fades in.
      isPlayOverdriveDirection = false;
    } else {
      // Loading may finish before the cut-in is fully shown; the pre-load and the end of the
      // cut-in wait for that.
      engine::Steps waitCutIn = WaitFlag(cutInShown);
      co_yield waitCutIn;
      // The pre-load answers once; a later answer of the same load is not taken again.
      auto preloaded = std::make_shared<bool>(false);
      auto preloadOk = std::make_shared<bool>(false);
      // Without a director there is nothing to pre-load: the wait is released, preloadOk stays
      // false, and the timeline is passed over below.
      if (director)
        director->PreLoadOverdriveResources(*asset, [preloaded, preloadOk](bool ok) {
          if (*preloaded) return;
          *preloadOk = ok;
          *preloaded = true;
        });
      else
        *preloaded = true;
      engine::Steps waitPreload = WaitFlag(preloaded);
      co_yield waitPreload;
      auto ended = std::make_shared<bool>(false);
      engine::Steps end = OverdriveCutInEndEnumerator(ended);
      co_yield end;
      cutInEnded = true;
      if (director) director->SetCameraEnabled(true);
      auto done = std::make_shared<bool>(false);
      auto endPlay = [this, done] { EndPlayOverdriveDirection(done); };
      if (*preloadOk && director && IsPlayOverdriveDirectionAfterCutIn()) {
        // Set only when the timeline really starts; EndPlayOverdriveDirection takes it back.
        if (_context.SetPlayingOverDriveEffect) _context.SetPlayingOverDriveEffect(true);
        director->PlayOverdriveTimeline(cinemaData, *asset,
                                        [this, endPlay, cinemaData](UnitActionDirectionEnum::DirectionCallbackType type) {
                                          // EndDirection releases the wait below, while the
                                          // barrier views are already updated at
                                          // OverdriveEndFadeIn, when the field comes back into
                                          // view.
                                          if (type == UnitActionDirectionEnum::DirectionCallbackType::EndDirection) endPlay();
                                          if (type == UnitActionDirectionEnum::DirectionCallbackType::OverdriveEndFadeIn)
                                            EndOverdriveBarrierDirection(cinemaData);
                                        });
      } else {
        isPlayOverdriveDirection = false;
        // Sets done directly, so the wait below passes at once and control moves on to the
        // fallback block.
        endPlay();
      }
      engine::Steps waitPlay = WaitFlag(done);
      co_yield waitPlay;
    }
  }
  // Three ways lead through here. A played timeline skips the block. A timeline that was switched
  // off, absent or not loaded still has its cut-in open, so it is closed and the camera comes back
  // before the fade. A failed pre-load or world raid mode has closed it already and needs the fade
  // only.
  if (!isPlayOverdriveDirection) {
    if (!cutInEnded) {
      engine::Steps waitCutIn = WaitFlag(cutInShown);
      co_yield waitCutIn;
      EndOverdriveBarrierDirection(cinemaData);
      auto ended = std::make_shared<bool>(false);
      engine::Steps end = OverdriveCutInEndEnumerator(ended);
      co_yield end;
      if (director) director->SetCameraEnabled(true);
    }
    engine::Steps fade = Hud(CommandDirectionNames::FaderFadeInName(OverdriveCutInOnlyFadeSeconds));
    co_yield fade;
  }
  RestoreGameSpeed();
  if (director) director->ResumeAllChargeEffec();
  engine::Debug::Log(where + "Overdrive Hit Effect Start");
  // Unit UI first, then the HUD, both awaited, so gauges and numbers are visible before the hit
  // effects start.
  if (_context.FadeViewUnitUi) {
    engine::Steps unitUi = _context.FadeViewUnitUi(true, UnitUiFadeSeconds);
    co_yield unitUi;
  }
  engine::Steps showUi = AllUiEnumerator(true);
  co_yield showUi;
  engine::Steps hits = OverdriveHitEffectsEnumerator();
  co_yield hits;
  // Counterpart of PlayProtecterMoveSequenceDirection above: the return is awaited so that the
  // protector is back in place before statuses and deaths are shown.
  if (_result->ProtectionInfo.ProtectionActive && director) {
    auto returned = std::make_shared<bool>(false);
    director->PlayProtecterReturnSequenceDirection(cinemaData, [returned] { *returned = true; });
    engine::Steps waitReturn = WaitFlag(returned);
    co_yield waitReturn;
  }
  // Opens the second gate without waiting for the action to complete, so gauges, statuses and
  // deaths play during the closing wait or the last-kill effect below.
  _canPlayUnitStatusAndDeadSequence = true;
  const InGameDirectionProgress progress = Progress();
  // True when the enemies were wiped out in the final wave, for example wave 3 of 3. In wave 2 of
  // 3 the method only pauses briefly and ends.
  const bool lastWaveWiped = _result->AnnihilationInfo == InGameOneCommandResultData::AnnihilationInfoType::EnemyAnnihilation &&
                             progress.PrevTurnWave == progress.QuestMaxWave;
  if (!lastWaveWiped) {
    co_yield engine::WaitForSeconds{OverdriveEndWaitSeconds};
    co_return;
  }
  bool enemyDied = false;
  // The last-kill effect also needs an enemy among this command's dead, so a wipe-out without one
  // in the list does not trigger it.
  for (const auto& u : _result->DeadUnitList()) enemyDied = enemyDied || (u && u->GetUnitSide() == UnitSide::Enemy);
  if (enemyDied && director) {
    engine::Steps lastKill = director->LastKillEffectEnumerator(progress.IsBossWave);
    co_yield lastKill;
  }
}

// Starts the reactions of all targets within a single resume: nothing here is awaited, and the
// numbers, motions and effects run on by themselves. The closing co_return is what makes the
// function a coroutine.
engine::Steps CommandResultDirection::OverdriveHitEffectsEnumerator() {
  const UnitList dead = _result->DeadUnitList();
  // The list returned by CalcDamageResult is a temporary that the loop keeps alive until it ends,
  // so the bindings stay valid in the body.
  for (const auto& [presenter, summary] : CalcDamageResult(_result->EffectResultList)) {
    Presenter* p = PresenterOf(presenter);
    if (!p) continue;
    UnitPtr unit = p->BaseBattleDataModel();
    // Compares by unit identity against this command's dead, so the voice can differ for the blow
    // that kills.
    const bool isThisAttackDeath = unit && std::find(dead.begin(), dead.end(), unit) != dead.end();
    p->PlayDamagedVoice(summary.IsCritical, isThisAttackDeath);
    Zel::Common::CoroutineExtensions::StartCoroutine(
        p->ShowTotalDamageEnumerator(summary.Damage, summary.IsCritical, summary.IsCurse), _context.Runner);
    PresenterRef ref(p);
    // When the damage motion ends the unit goes to Tired if it cannot be controlled at that
    // moment, otherwise to Idle. The presenter is resolved again because it may be gone by then.
    p->PlayMotion(MotionEnum::CriticalDamage, true, [ref] {
      Presenter* q = ref.get();
      if (!q) return;
      UnitPtr u = q->BaseBattleDataModel();
      q->PlayMotion(u && u->IsUncontrollable() ? MotionEnum::Tired : MotionEnum::Idle, true, {});
    });
    if (summary.IsWeakMainElement) Zel::Common::CoroutineExtensions::StartCoroutine(p->WeakKillerEnumerator(), _context.Runner);
    for (Element e : summary.Elements)
      Zel::Common::CoroutineExtensions::StartCoroutine(p->ElementEffectEnumerator(e), _context.Runner);
    if (_context.Director) _context.Director->PlayCameraEffectForClip(InGameCameraEffectView::EffectType::ShakeViolently);
  }
  UnitPtr user = _result->ActingUnit();
  for (const auto& effect : _result->EffectResultList) {
    if (!effect) continue;
    for (const auto& heal : effect->HealUnitDataList) {
      Presenter* p = PresenterOf(heal.HealedUnit);
      if (!p) continue;
      // The overdrive's user does not thank itself; its number still shows.
      if (heal.HealedUnit != user)
        PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Recover_01, p->BattleCharacterId(), p->VoiceType());
      // Several heals on one unit are shown as one number: 30 and 20 appear as 50.
      int64_t sum = 0;
      for (int64_t v : heal.HealList) sum += v;
      Zel::Common::CoroutineExtensions::StartCoroutine(p->ShowHealCountEnumerator(sum, false), _context.Runner);
    }
  }
  co_return;
}

// ---------------------------------------------------------------------------------------------
// abnormal damage before the action

CommandResultDirection::AbnormalDamageTimes CommandResultDirection::SetAbnormalDamageEffectStartTime(
    SkillEnum::AbnormalType type) {
  // Frozen alone moves two offsets: the number appears at 0.55 seconds and the damage motion
  // follows at 0.616. Other types keep the struct's defaults.
  AbnormalDamageTimes t;
  if (type == SkillEnum::AbnormalType::Frozen) {
    t.DamageMotion = 0.616f;
    t.DamageText = 0.55f;
  }
  return t;
}

CommandResultDirection::SequencePtr CommandResultDirection::AbnormalDamageUnitDirection() {
  // Three levels are nested here: r plays all units side by side, u plays one unit's entries in
  // succession, and x lays out the effects of one entry by their time offsets. With an empty list
  // r is returned as it is.
  auto r = NewSequence();
  const auto& list = _result->AbnormalDamageList;
  if (list.empty()) return r;
  // The distinct units in order of first occurrence. Entries for A, B, A give A and B: A's two
  // entries play one after the other with an interval between them, while B's entry runs alongside
  // the first.
  std::vector<UnitPtr> order;
  for (const auto& e : list)
    if (std::find(order.begin(), order.end(), e.Unit) == order.end()) order.push_back(e.Unit);
  const bool lastWave = IsLastWave();
  for (const UnitPtr& unit : order) {
    Presenter* presenter = PresenterOf(unit);
    PresenterRef ref(presenter);
    // Read while the direction is being built, so it is the motion the unit had before this
    // command's presentation began.
    const MotionEnum remembered = presenter ? presenter->CurrentMotionNameEnum() : MotionEnum::Idle;
    auto u = NewSequence();
    bool first = true, anyDamage = false;
    for (const auto& entry : list) {
      if (entry.Unit != unit) continue;
      if (!first) u->AppendInterval(AbnormalDamageDirectionIntervalTime);
      first = false;
      auto x = NewSequence();
      const auto times = SetAbnormalDamageEffectStartTime(entry.Type);
      const auto type = entry.Type;
      x->Insert(times.AbnormalDirection,
                OnPresenter(ref, [type](Presenter& p) { return p.PlayAbnormalDirectionEnumerator(type, true); }));
      x->Insert(times.AbnormalAnimation,
                OnPresenter(ref, [type](Presenter& p) { return p.AbnormalShaderAnimaitonEnumerator(type); }));
      // An entry without damage shows its abnormal effect and shader only: no number, gauge change
      // or damage motion.
      if (entry.Damage > 0) {
        anyDamage = true;
        const int64_t damage = entry.Damage;
        // Inserted at the same offset as the damage motion and ahead of it, so the pause is lifted
        // for the motion to play.
        x->InsertCallback(times.DamageMotion, [ref] {
          if (Presenter* p = ref.get()) p->PauseMotion(false);
        });
        x->Insert(times.DamageMotion,
                  OnPresenter(ref, [](Presenter& p) { return p.PlayMotionEnumerator(MotionEnum::Damage, true, {}); }));
        x->Insert(times.DamageText, OnPresenter(ref, [damage](Presenter& p) { return p.ShowDamageOnlyEnumerator(damage, -1); }));
        // The gauge falls at the same moment as the number appears; a unit without a gauge gets an
        // empty step.
        x->Insert(times.DamageText, OnPresenter(ref, [damage](Presenter& p) {
                    return p.HpSpGaugePresenter ? p.HpSpGaugePresenter->DamageValueEnumerator(damage) : engine::Steps::Empty();
                  }));
        // Marks the case where abnormal damage, and not the action, kills the last enemy. It needs
        // an enemy killed by this very entry, the final wave, and a side that was already down
        // before the command. A unit that comes back through guts or reraise does not count.
        if (entry.IsDeadByThisDamage && unit && unit->GetUnitSide() == UnitSide::Enemy && lastWave &&
            _result->IsBeforeCommandDeadOrKnockedOutAlly) {
          bool cameBack = false;
          for (const auto& g : _result->GatsUnitList) cameBack = cameBack || g.Unit == unit;
          for (const auto& re : _result->ReraiseUnitList) cameBack = cameBack || re.Unit == unit;
          if (!cameBack) _isEnemyLastKillAbnormalDamage = true;
        }
      }
      u->AppendSequence(x);
    }
    // Without damage no damage motion was played, so there is no earlier motion to go back to.
    if (anyDamage)
      u->OnCompleted([ref, remembered] {
        if (Presenter* p = ref.get()) p->PlayMotion(remembered, true, {});
      });
    r->InsertSequence(0, u);
  }
  return r;
}

// ---------------------------------------------------------------------------------------------
// status, steal and deaths after the hit

CommandResultDirection::SequencePtr CommandResultDirection::UnitStatusAndDeadSequence() {
  // Four parts in strict order: gate, statuses, steal, deaths. Their contents are fixed from the
  // result at construction; only the playing waits for the gate.
  auto s = NewSequence();
  s->Append(WaitForCanPlayUnitStatusAndDeadEnumerator());
  s->AppendSequence(UnitStatusDirection());
  s->AppendSequence(StealDirection());
  s->AppendSequence(UnitDeadDirection());
  return s;
}

namespace {
// The gauge counterpart of OnPresenter: presenter and gauge are both looked up when the step runs,
// and either one missing ends the step quietly.
engine::Steps GaugeStep(PresenterRef ref, std::function<engine::Steps(IInGameHpSpGauge&)> make) {
  Presenter* p = ref.get();
  if (!p || !p->HpSpGaugePresenter) co_return;
  engine::Steps steps = make(*p->HpSpGaugePresenter);
  co_yield steps;
}
// Statuses of other types get no direction of their own here.
bool IsShownStatusType(UnitStatusType t) {
  return t == UnitStatusType::Buff || t == UnitStatusType::Debuff || t == UnitStatusType::Advantage ||
         t == UnitStatusType::Abnormal;
}
}  // namespace

CommandResultDirection::SequencePtr CommandResultDirection::UnitStatusDirection() {
  // Nearly everything is inserted at 0 and plays together from the moment the gate opens; only the
  // groups of added statuses are appended. Inserts made for a later effect still start at 0, even
  // after groups of an earlier effect were appended.
  auto s = NewSequence();
  UnitPtr user = _result->UsedUnitBattleModel();
  if (!user) user = _result->ActingUnit();
  PresenterRef userRef(PresenterOf(user));
  if (user) {
    const int32_t sp = _result->GetUnitGetSp(user);
    // A dead user shows its current MP, a living one the value recorded after the command.
    const int32_t mp = user->IsDead() ? user->CurrentMp() : user->MPAfterCommandExc;
    s->Insert(0, GaugeStep(userRef, [sp](IInGameHpSpGauge& g) { return g.GetSpEnumerator(sp); }));
    s->Insert(0, GaugeStep(userRef, [mp](IInGameHpSpGauge& g) { return g.SetMpEnumerator(mp); }));
  }
  // GetUnitGetSp takes only the unit and not the effect, so a unit damaged by several effects
  // would get the same gain shown repeatedly. This list lets it through once; the user is left out
  // further down because its own SP step is inserted above.
  std::vector<UnitPtr> spShown;
  const bool protectionActive = _result->ProtectionInfo.ProtectionActive;
  for (const auto& effect : _result->EffectResultList) {
    if (!effect) continue;
    // A provocation given: a trail from each enemy still in the directions to each provoker.
    if (IsProvocationEffect(*effect))
      for (const auto& target : effect->TargetUnitList) {
        PresenterRef provoker(PresenterOf(target ? target->Target : nullptr));
        for (const auto& enemy : _result->EnemyUnitList) {
          Presenter* from = PresenterOf(enemy);
          if (!from) continue;
          // An enemy whose state says it takes no part in directions is skipped; one without a
          // state counts as taking part.
          if (auto* state = from->DirectionState(); state && !state->IsPlayDirection) continue;
          // Made lazily because both ends of the trail, the provoker and the enemy, have to be
          // alive when it starts.
          s->Insert(0, LazySteps([provoker, source = PresenterRef(from)]() -> engine::Steps {
                      Presenter* p = provoker.get();
                      Presenter* f = source.get();
                      if (!p || !f || !p->ProvocationEffectPresenter) return engine::Steps::Empty();
                      return p->ProvocationEffectPresenter->StartAnimationEnumerator(f->transform(), f->Parts());
                    }));
        }
      }
    for (const auto& damaged : effect->DamageUnitDataList) {
      PresenterRef ref(PresenterOf(damaged.DamagedUnit));
      // Copied so that the gauge step owns its hits when it runs.
      const std::vector<HitDamageData> hits = damaged.DamageList;
      // The counts a unit's statuses show (damage cut, counters, ...) follow the hits as they land.
      s->Insert(0, BattleCommandCalculator::UpdateEffectDisplayCount(damaged));
      s->Insert(0, GaugeStep(ref, [hits](IInGameHpSpGauge& g) { return g.DamageEnumerator(hits); }));
      if (damaged.DamagedUnit && damaged.DamagedUnit != user &&
          std::find(spShown.begin(), spShown.end(), damaged.DamagedUnit) == spShown.end()) {
        const int32_t sp = _result->GetUnitGetSp(damaged.DamagedUnit);
        s->Insert(0, GaugeStep(ref, [sp](IInGameHpSpGauge& g) { return g.GetSpEnumerator(sp); }));
        spShown.push_back(damaged.DamagedUnit);
      }
      bool stun = false;
      for (const auto& h : hits) stun = stun || (h.DamageData && h.DamageData->IsStun);
      // One stunning hit is enough, and the effect is started once per damage entry however many
      // hits stun. With protection active it is left out.
      if (stun && !protectionActive)
        s->InsertCallback(0, [ref] {
          if (Presenter* p = ref.get()) p->PlayAbnormalDirection(SkillEnum::AbnormalType::Stun, false);
        });
    }
    for (const auto& heal : effect->HealUnitDataList) {
      int64_t sum = 0;
      for (int64_t v : heal.HealList) sum += v;
      s->Insert(
          0, GaugeStep(PresenterRef(PresenterOf(heal.HealedUnit)), [sum](IInGameHpSpGauge& g) { return g.HealEnumerator(sum); }));
    }
    for (const auto& boost : effect->SpBoostUnits) {
      int32_t sum = 0;
      for (int32_t v : boost.Values) sum += v;
      s->Insert(0, GaugeStep(PresenterRef(PresenterOf(boost.BoostedUnit)),
                             [sum](IInGameHpSpGauge& g) { return g.GetSpEnumerator(sum); }));
    }
    // Statuses of one type and kind play together; the groups follow one another in the order
    // their kind first occurs.
    std::vector<std::pair<std::pair<UnitStatusType, int32_t>, SequencePtr>> groups;
    for (const AddedStatusData& added : effect->StatusList) {
      if (!added.IsHit() || !IsShownStatusType(added.UnitStatusData->UnitStatus)) continue;
      // Type and id together form the group key. Additions with keys (Buff, 1), (Buff, 1),
      // (Debuff, 2) make two groups: both buffs play at once, then the debuff. The groups are
      // collected anew for each effect.
      const auto key = std::make_pair(added.UnitStatusData->UnitStatus, added.UnitStatusData->StatusId);
      auto it = std::find_if(groups.begin(), groups.end(), [&key](const auto& g) { return g.first == key; });
      if (it == groups.end()) {
        groups.emplace_back(key, NewSequence());
        it = groups.end() - 1;
      }
      // Points into the result's own list, which this direction keeps through _result. The list
      // must not be resized or replaced once the direction has been built.
      const AddedStatusData* data = &added;
      const UnitStatusPtr status = added.UnitStatusData;
      it->second->Insert(0, OnPresenter(PresenterRef(PresenterOf(added.Target)), [data, status](Presenter& p) {
                           switch (status->UnitStatus) {
                             case UnitStatusType::Buff: return p.AddBuffStateDirectionEnumerator(status->ToBuff(), data, true);
                             case UnitStatusType::Debuff:
                               return p.AddDeBuffStateDirectionEnumerator(status->ToDebuff(), data, true);
                             case UnitStatusType::Advantage:
                               return p.AddAdvantageStateDirectionEnumerator(status->ToAdvantage(), data);
                             default: return p.AddAbnormalityStateDirectionEnumerator(status->ToAbnormal(), data);
                           }
                         }));
    }
    for (auto& [key, group] : groups) s->AppendSequence(group);
    for (const auto& [unit, temp] : effect->StatusTempDic) {
      PresenterRef ref(PresenterOf(unit));
      const UnitPtr held = unit;
      const std::vector<UnitStatusPtr> after = temp.AfterStatusList;
      s->InsertCallback(0, [ref, held, after] {
        Presenter* p = ref.get();
        if (!p || !held) return;
        // The view shows the state after this command; the battle data keeps its own.
        std::vector<UnitStatusPtr> kept = held->StatusDataGroup.StatusDataList;
        // The icon and status views read from the unit itself, so the after-list is swapped in,
        // the views are refreshed, and the original is moved back. It all happens in one callback
        // without a yield. An early return between the swap and the restore would leave the battle
        // data changed.
        held->StatusDataGroup.StatusDataList = after;
        p->UpdateStatusDirection(false);
        if (p->UnitStatusIconGroupPresenter) {
          p->UnitStatusIconGroupPresenter->ReleaseAllUnitStatus();
          p->UnitStatusIconGroupPresenter->RegisterUnitStatus(held->StatusDataGroup);
        }
        held->StatusDataGroup.StatusDataList = std::move(kept);
      });
    }
    for (const DispelData& dispel : effect->DispelList) {
      // A dispel that was avoided or missed shows nothing here.
      if (dispel.IsAvoided || !dispel.IsHit()) continue;
      const DispelData* data = &dispel;
      s->Insert(0, OnPresenter(PresenterRef(PresenterOf(dispel.Target)),
                               [data](Presenter& p) { return p.DispelEnumerator(data->DispelType, data); }));
    }
  }
  return s;
}

std::string CommandResultDirection::GetStealSuccessKey(int32_t treasureBox) {
  // Boxes 1, 2 and 3 have their own texts; any other value gives an empty key.
  switch (treasureBox) {
    case 1: return CommandDirectionNames::kStealSuccessWoodenKey;
    case 2: return CommandDirectionNames::kStealSuccessSilverKey;
    case 3: return CommandDirectionNames::kStealSuccessGoldenKey;
    default: return {};
  }
}
std::string CommandResultDirection::GetStealSuccessText(int32_t treasureBox) {
  const std::string key = GetStealSuccessKey(treasureBox);
  // An empty key is not looked up and gives an empty text.
  return key.empty() ? std::string() : Localization::Get(key);
}

CommandResultDirection::SequencePtr CommandResultDirection::StealDirection() {
  auto t = NewSequence();
  // Only the first target is considered, and only an enemy can be stolen from; otherwise the
  // returned sequence is empty and the deaths follow directly.
  if (!_result->IsSteal() || _result->TargetUnitList.empty()) return t;
  const auto& first = _result->TargetUnitList.front();
  if (!first || !first->Target || first->Target->GetUnitSide() != UnitSide::Enemy) return t;
  const auto steal = _result->GetStealData();
  // The starting value stands for missing steal data as well as for a failed attempt.
  std::string key = CommandDirectionNames::kStealMissKey;
  // Tested before the hit, so an enemy that was already robbed gives its own notice even if the
  // attempt is marked as a hit.
  if (steal && steal->AlreadyStealed) {
    key = CommandDirectionNames::kStealAlreadyStealedKey;
  } else if (steal && steal->IsHit) {
    key = GetStealSuccessKey(steal->TreasureBox);
    const int32_t box = steal->TreasureBox;
    // The comparisons serve as counts for the three box kinds: box 2 gives 0, 1, 0.
    t->Insert(0, Hud(CommandDirectionNames::CollectDropItemsName(box == 1, box == 2, box == 3)));
  }
  // A box kind without a success key still shows its (empty) notice.
  t->InsertCallback(0, [this, key] { StartHud(CommandDirectionNames::NotificationName(key)); });
  return t;
}

CommandResultDirection::SequencePtr CommandResultDirection::UnitDeadDirection() {
  auto d = NewSequence();
  // Deaths, drops and the last-kill effect start together; the returns are appended at the end, so
  // a unit is put back to its default transform only after its death has played.
  auto deaths = NewSequence(), drops = NewSequence(), returns = NewSequence(), lastKill = NewSequence();
  std::vector<int32_t> boxes;
  // The battle's writes of the deaths this command shows, as under the stand-in (the presenter's
  // own death direction repeats them; they are idempotent).
  deaths->InsertCallback(0, [result = _result] { InGamePresentationWrites::OnCommandDeaths(*result); });
  ICinemaDirector* seam = _context.Director ? _context.Director->Seam() : nullptr;
  for (const UnitPtr& unit : _result->DeadUnitList()) {
    if (!unit) continue;
    // The first matching record is taken, and guts goes before reraise when a unit has both, so a
    // unit plays exactly one of the three outcomes below.
    const InGameGatsReturnData* guts = nullptr;
    const InGameReraiseReturnData* reraise = nullptr;
    for (const auto& g : _result->GatsUnitList)
      if (!guts && g.Unit == unit) guts = &g;
    for (const auto& r : _result->ReraiseUnitList)
      if (!reraise && r.Unit == unit) reraise = &r;
    Presenter* presenter = PresenterOf(unit);
    PresenterRef ref(presenter);
    const bool enemy = unit->GetUnitSide() == UnitSide::Enemy;
    // Applies to each enemy on the dead list, including one that is about to come back.
    if (enemy)
      deaths->InsertCallback(0, [ref] {
        if (Presenter* p = ref.get()) p->DeleteChargeEffect();
      });
    if (guts) {
      const auto g = *guts;
      deaths->Insert(
          0, OnPresenter(ref, [g](Presenter& p) { return p.GatsAnimationEnumerator(g.ReturnHp, g.ReturnSp, g.ReturnStatus); }));
    } else if (reraise) {
      const auto r = *reraise;
      deaths->Insert(0, OnPresenter(ref, [r](Presenter& p) {
                       return p.ReraiseAnimationEnumerator(r.ReturnHp, r.ReturnSp, r.ReturnStatus);
                     }));
    } else {
      // A unit that stays dead gets the death animation here and its return in the later part.
      // Only for such enemies are the drop effect shown and the treasure box collected; revived
      // ones drop nothing.
      deaths->Insert(0, OnPresenter(ref, [](Presenter& p) { return p.DeadAnimaitonEnumerator(false); }));
      const UnitSide side = enemy ? UnitSide::Enemy : UnitSide::Player;
      returns->Insert(0, OnPresenter(ref, [seam, side](Presenter& p) { return p.ReturnDefaultTransformEnumerator(seam, side); }));
      if (enemy) {
        drops->Insert(0, OnPresenter(ref, [](Presenter& p) {
                        auto* e = p.AsEnemy();
                        return e ? e->ItemDropEffectEnumerator() : engine::Steps::Empty();
                      }));
        if (const auto* e = unit->CastToEnemy()) boxes.push_back(e->TreasureBox);
      }
    }
  }
  // The flag was set while AbnormalDamageUnitDirection was built, which the constructor does
  // first. For a last kill by an overdrive the effect is played in the overdrive method itself.
  if (_isEnemyLastKillAbnormalDamage && _context.Director) {
    auto director = _context.Director;
    const bool boss = IsExistBoss();
    lastKill->Insert(0, LazySteps([director, boss] { return director->LastKillEffectEnumerator(boss); }));
  }
  // Boxes of kind 0 do not count; if there are only those, the HUD step is left out. Boxes 1, 1, 3
  // and 0 give the counts 2, 0, 1.
  if (std::any_of(boxes.begin(), boxes.end(), [](int32_t b) { return b != 0; })) {
    const auto count = [&boxes](int32_t v) { return static_cast<int32_t>(std::count(boxes.begin(), boxes.end(), v)); };
    // Appended behind the drop effects inserted at 0, so the HUD collects the items after they
    // have dropped.
    drops->Append(Hud(CommandDirectionNames::CollectDropItemsName(count(1), count(2), count(3))));
  }
  d->InsertSequence(0, deaths);
  d->InsertSequence(0, lastKill);
  d->InsertSequence(0, drops);
  d->AppendSequence(returns);
  return d;
}

// ---------------------------------------------------------------------------------------------
// end of the command

CommandResultDirection::SequencePtr CommandResultDirection::EndCommandUnitStatusDirection() {
  // Updates that wait until the action, statuses and deaths are over. All of them are inserted at
  // 0 and run together.
  auto e = NewSequence();
  UnitPtr user = _result->UsedUnitBattleModel();
  if (!user) user = _result->ActingUnit();
  PresenterRef userRef(PresenterOf(user));
  for (const auto& effect : _result->EffectResultList) {
    if (!effect) continue;
    // The drained amount appears twice, as a number over the user and as a rise of its gauge, both
    // from the same value.
    if (effect->IsDrainEffect()) {
      const int64_t drain = effect->DrainValueData.DrainValue;
      e->Insert(0, OnPresenter(userRef, [drain](Presenter& p) { return p.ShowHealCountEnumerator(drain, true); }));
      e->Insert(0, GaugeStep(userRef, [drain](IInGameHpSpGauge& g) { return g.HealEnumerator(drain); }));
    }
    for (const auto& [unit, temp] : effect->StatusTempDic) {
      PresenterRef ref(PresenterOf(unit));
      const std::vector<UnitStatusPtr> after = temp.AfterStatusList;
      // The barrier view is brought in line with the statuses after the command; units without a
      // barrier presenter are skipped.
      e->InsertCallback(0, [ref, after] {
        Presenter* p = ref.get();
        if (p && p->BarrierEffectPresenter) p->BarrierEffectPresenter->UpdateBarrierViewStatus(after);
      });
    }
  }
  // Only a player's command changes the command text colour; commands of the enemy leave the
  // gauges' texts alone.
  if (_result->CommandData && _result->CommandData->GetUnitSide() == UnitSide::Player)
    e->InsertCallback(0, [userRef] {
      Presenter* p = userRef.get();
      if (p && p->HpSpGaugePresenter) p->HpSpGaugePresenter->SetCommandTextEnableColor(false);
    });
  return e;
}

// ---------------------------------------------------------------------------------------------
// factory

std::shared_ptr<ICommandResultDirection> InGameCommandResultDirectionFactory::CreateDirectionData(
    const CommandResultPtr& result) {
  // The context is passed by value, so the defaults a direction fills in for assets and runner
  // stay in its own copy and do not reach the factory's.
  return CommandResultDirection::CreateDirectionData(_context, result);
}

}  // namespace Ludra
