/*
 * Lets a test run a command result direction against recording doubles and then ask one shared log
 * what happened, when and in what order. Show binds a unit to a presenter and registers it with
 * the director, Command and Damage build the result, and Make turns it into a direction. Play
 * restarts the clock and ticks the world until the direction's coroutine ends. Show has to come
 * before Command, because the command takes its user from the presenter the unit already holds.
 * Each double writes plain strings prefixed with its owner's name, so tests match on exact text.
 */
#pragma once
// The command result direction's test world: the battle master with one enemy row, units whose
// presenters note what the direction asks of them (with the time), a director that plays
// attacks and skills as timelines of a given length with a hit, an asset server double, and a
// HUD that notes its names. Frame-stepped at the fixture's rate.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/directions/command_result_direction.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/rules/testing/battle_master.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/transform.h"

namespace Ludra::direction_testing {

using battle_testing::Row;
using battle_testing::S;
using battle_testing::TableOf;

// What happened, when (seconds since the fixture's clock was started).
struct Event {
  std::string what;
  float at;
};
// Events stay in the order they were noted, and lookups compare the whole string, arguments
// included: "X.Heal(50)" is not found by "X.Heal".
class EventLog {
 public:
  // Moves the zero point only and keeps the events already noted. After a second Play in one test,
  // At and IndexOf still find the first run's event, and Count adds up both runs.
  void Start() { start_ = engine::Time::time(); }
  void Note(const std::string& what) { events_.push_back({what, engine::Time::time() - start_}); }
  const std::vector<Event>& Events() const { return events_; }
  // The time of the first event named so; -1 without one.
  float At(const std::string& what) const {
    for (const auto& e : events_)
      if (e.what == what) return e.at;
    return -1;
  }
  size_t Count(const std::string& what) const {
    size_t n = 0;
    for (const auto& e : events_) n += e.what == what;
    return n;
  }
  // A missing event gives the size of the log, so it ranks after everything that did happen.
  // IndexOf(a) < IndexOf(b) therefore also holds when b never occurred; check Count(b) as well
  // where that matters.
  size_t IndexOf(const std::string& what) const {
    for (size_t i = 0; i < events_.size(); ++i)
      if (events_[i].what == what) return i;
    return events_.size();
  }

 private:
  float start_ = 0;
  std::vector<Event> events_;
};

// Notes `what`, waits, then notes `what` + ".End"; with zero or negative seconds both notes come
// without a wait between them. The parameters are taken by value because the coroutine's frame has
// to keep them across the wait: callers pass temporaries, to which a reference would dangle.
inline engine::Steps HoldFor(std::shared_ptr<EventLog> log, std::string what, float seconds) {
  log->Note(what);
  if (seconds > 0) co_yield engine::WaitForSeconds{seconds};
  log->Note(what + ".End");
}

// Numbers and texts over a unit: each text holds for `TextSeconds`.
class NotingText : public IUnitEffectText {
 public:
  NotingText(std::shared_ptr<EventLog> log, std::string owner) : log_(std::move(log)), owner_(std::move(owner)) {}
  // Read when a text is started, so a change affects later texts only. With 0 a text's start and
  // its ".End" are noted with no wait between them.
  float TextSeconds = 0.3f;
  engine::GameObject* Object() const override { return nullptr; }
  void Initialize(int32_t) override {}
  void SetCanvasIgnoreParentGroups(bool) override {}
  // Leaves no trace in the log; damage numbers are seen through DamageOnly and TotalDamage below.
  engine::Steps ShowDamageAnimationEnumerator(int32_t, int64_t, bool, bool) override { return engine::Steps::Empty(); }
  void HideDamageOnlyAnimation(int32_t) override {}
  // An ordinary function, not a coroutine: the note is made when the steps are requested, even if
  // nobody runs them, and the empty steps add no time to the direction. The other overrides that
  // note and return Steps::Empty() work the same way.
  engine::Steps ShowHealAnimationEnumerator(int64_t heal) override {
    log_->Note(owner_ + ".HealText(" + std::to_string(heal) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps ShowMpRecoverAnimationEnumerator(int32_t) override { return engine::Steps::Empty(); }
  engine::Steps ShowSpBoostAnimationEnumerator(int32_t) override { return engine::Steps::Empty(); }
  engine::Steps ShowDamageOnlyAnimationEnumerator(int64_t damage, int32_t) override {
    log_->Note(owner_ + ".DamageOnly(" + std::to_string(damage) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool) override {
    log_->Note(owner_ + ".TotalDamage(" + std::to_string(damage) + (isCritical ? ",critical" : "") + ")");
    return engine::Steps::Empty();
  }
  engine::Steps StartTextAnimationEnumerator(const InGameTextEffectParam& param) override {
    // The suffix follows the closing bracket, so the end of a text is looked up as owner +
    // ".Text(material).End".
    return HoldFor(log_, owner_ + ".Text(" + InGameTextEffectParamTable::MaterialName(param.TextMaterialType) + ")", TextSeconds);
  }

 private:
  std::shared_ptr<EventLog> log_;
  std::string owner_;
};

// Setters and animated updates have different event names, so a test can tell an immediate SetSp
// from an UpdateSp or a GetSp. SetHp and the immediate SetMp are silent; the "SetMp" event comes
// from SetMpEnumerator.
class NotingGauge : public IInGameHpSpGauge {
 public:
  NotingGauge(std::shared_ptr<EventLog> log, std::string owner) : log_(std::move(log)), owner_(std::move(owner)) {}
  engine::GameObject* Object() const override { return nullptr; }
  void Initialize(const InGameHpSpGaugeModel&) override {}
  engine::Steps FadeInEnumerator(float) override { return engine::Steps::Empty(); }
  engine::Steps FadeOutEnumerator(float) override { return engine::Steps::Empty(); }
  void SetCommandText(const std::string&) override {}
  void SetCommandTextEnableColor(bool enabled) override {
    log_->Note(owner_ + ".CommandTextColor(" + (enabled ? "on" : "off") + ")");
  }
  void SetTribe(Tribe) override {}
  void SetHp(int64_t) override {}
  void SetSp(int32_t sp) override { log_->Note(owner_ + ".SetSp(" + std::to_string(sp) + ")"); }
  void SetMp(int32_t) override {}
  engine::Steps DamageEnumerator(const std::vector<HitDamageData>& hits) override {
    int64_t sum = 0;
    // One event carries the sum of all hits, and a hit without damage data counts as 0: hits of
    // 120, none and 80 give "Damage(200)". An empty list still notes "Damage(0)".
    for (const auto& h : hits) sum += h.DamageData ? h.DamageData->Damage : 0;
    log_->Note(owner_ + ".Damage(" + std::to_string(sum) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps DamageValueEnumerator(int64_t damage) override {
    log_->Note(owner_ + ".DamageValue(" + std::to_string(damage) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps HealEnumerator(int64_t heal) override {
    log_->Note(owner_ + ".Heal(" + std::to_string(heal) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps GetSpEnumerator(int32_t sp) override {
    log_->Note(owner_ + ".GetSp(" + std::to_string(sp) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps SetMpEnumerator(int32_t mp) override {
    log_->Note(owner_ + ".SetMp(" + std::to_string(mp) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps MpRecoverEnumerator(int32_t mp) override {
    log_->Note(owner_ + ".MpRecover(" + std::to_string(mp) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps UpdateHpEnumerator(int64_t hp) override {
    log_->Note(owner_ + ".UpdateHp(" + std::to_string(hp) + ")");
    return engine::Steps::Empty();
  }
  engine::Steps UpdateSpEnumerator(int32_t sp) override {
    log_->Note(owner_ + ".UpdateSp(" + std::to_string(sp) + ")");
    return engine::Steps::Empty();
  }

 private:
  std::shared_ptr<EventLog> log_;
  std::string owner_;
};

class NotingBarrier : public IUnitBarrierEffect {
 public:
  NotingBarrier(std::shared_ptr<EventLog> log, std::string owner) : log_(std::move(log)), owner_(std::move(owner)) {}
  void HideAllEffect() override {}
  void UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>& statuses) override {
    // The number is how many statuses were handed over, not which ones.
    log_->Note(owner_ + ".Barrier(" + std::to_string(statuses.size()) + ")");
  }
  void StopBarrierEffect(bool restart) override { log_->Note(owner_ + (restart ? ".StopBarrier(restart)" : ".StopBarrier")); }

 private:
  std::shared_ptr<EventLog> log_;
  std::string owner_;
};

// Notes each trail with the unit it flies from (the object of the unit's name).
class NotingProvocation : public IUnitProvocationEffect {
 public:
  NotingProvocation(std::shared_ptr<EventLog> log, std::string owner) : log_(std::move(log)), owner_(std::move(owner)) {}
  engine::Steps StartAnimationEnumerator(engine::Transform* from, Character3dParts*) override {
    // Show names each unit's object after its unique id, so the text in brackets equals the source
    // unit's Name. A null source gives "Provoked()".
    log_->Note(owner_ + ".Provoked(" + (from ? from->gameObject()->name() : std::string()) + ")");
    return engine::Steps::Empty();
  }

 private:
  std::shared_ptr<EventLog> log_;
  std::string owner_;
};

// A unit presenter whose life directions and looks only note themselves; `DeadSeconds` is the
// length of its death.
template <class Base>
class NotingUnit : public Base {
 public:
  std::shared_ptr<EventLog> Log;
  std::string Name;
  float DeadSeconds = 0.5f;
  // Has to run before any of the overrides below, since they write through Log, which is null
  // until then. It also hands the unit its presenter handle, which SetUser later reads back to
  // fill in a command's user.
  void Bind(const UnitPtr& unit, std::shared_ptr<EventLog> log) {
    // The parameter is moved from here, so the doubles created below are given the member Log
    // instead.
    Log = std::move(log);
    Name = unit->UniqueUnitId();
    this->_battleData = unit;
    unit->SetCharacter3dInGame(this->Handle());
    this->HpSpGaugePresenter = std::make_shared<NotingGauge>(Log, Name);
    this->UnitEffectTextPresenter = std::make_shared<NotingText>(Log, Name);
    this->BarrierEffectPresenter = std::make_shared<NotingBarrier>(Log, Name);
    this->ProvocationEffectPresenter = std::make_shared<NotingProvocation>(Log, Name);
    // The direction state a loaded unit has (every unit takes part in directions).
    if (!this->_model) this->_model = std::make_shared<Character3dInGameDirectionState>();
  }
  void StartChargeDirection() override { Log->Note(Name + ".Charge"); }
  void StartGuardDirection() override { Log->Note(Name + ".Guard"); }
  void PlayAbnormalDirection(SkillEnum::AbnormalType type, bool isTurnEnd) override {
    // The type appears as its enum number, with ",turnEnd" added at the end of a turn, so the two
    // cases are different events.
    Log->Note(Name + ".Abnormal(" + std::to_string(static_cast<int32_t>(type)) + (isTurnEnd ? ",turnEnd" : "") + ")");
  }
  engine::Steps AbnormalShaderAnimaitonEnumerator(SkillEnum::AbnormalType) override { return engine::Steps::Empty(); }
  // With the default of 0.5, "X.Dead" is followed by "X.Dead.End" half a second later, which lets
  // a test check whether the direction waited for the death.
  engine::Steps DeadAnimaitonEnumerator(bool) override { return HoldFor(Log, Name + ".Dead", DeadSeconds); }
  engine::Steps ReraiseAnimationEnumerator(int64_t hp, int32_t, std::vector<UnitStatusPtr>) override {
    return HoldFor(Log, Name + ".Reraise(" + std::to_string(hp) + ")", 0.2f);
  }
  engine::Steps GatsAnimationEnumerator(int64_t hp, int32_t, std::vector<UnitStatusPtr>) override {
    return HoldFor(Log, Name + ".Gats(" + std::to_string(hp) + ")", 0.2f);
  }
  engine::Steps ReturnDefaultTransformEnumerator(ICinemaDirector*, UnitSide) override {
    Log->Note(Name + ".Return");
    return engine::Steps::Empty();
  }
  void UpdateStatusDirection(bool) override {
    // Counts the unit's statuses at the moment of the call, which shows whether the battle data
    // had already been updated by then.
    Log->Note(Name + ".UpdateStatusDirection(" + std::to_string(this->_battleData->StatusDataGroup.StatusDataList.size()) + ")");
  }
};
using PlayerUnit = NotingUnit<PlayerCharacter3dInGamePresenter>;
using EnemyUnit = NotingUnit<EnemyCharacter3dInGamePresenter>;

// The director: each attack or skill timeline lasts `TimelineSeconds`, the user's hit moment
// comes `HitSeconds` in (none when negative).
class TimedDirector : public ICommandDirectionDirector {
 public:
  TimedDirector(std::shared_ptr<EventLog> log, engine::MonoBehaviour* runner) : log_(std::move(log)), runner_(runner) {}
  float TimelineSeconds = 1.0f;
  // Should not exceed TimelineSeconds: what is left after the hit is the second wait, by default
  // 1.0 - 0.4 = 0.6 s.
  float HitSeconds = 0.4f;
  // Keyed by the unit index the direction data carries and filled by Show. The pointers are not
  // owned.
  std::map<int32_t, ICharacter3dInGameBasePresenter*> Players, Enemies;
  // A copy of the data of every timeline started, in order, for checking what the direction passed
  // on.
  std::vector<InGameCommandDirectionData> Played;

  // Searches by presenter and returns its key; -1 means the presenter was not registered on that
  // side.
  int32_t GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* c, UnitSide side) const override {
    for (const auto& [i, p] : side == UnitSide::Player ? Players : Enemies)
      if (p == c) return i;
    return -1;
  }
  void PlayPlayerAttack(const InGameCommandDirectionData& d, int32_t, TimelinePtr a, std::function<void()> action) override {
    // The callback type is ignored, yet `action` runs only once: with neither the skill nor the
    // overdrive flag set, EndDirection is the sole callback Timeline sends.
    Play(
        "PlayPlayerAttack", d, a, [action](UnitActionDirectionEnum::DirectionCallbackType) { action(); }, false);
  }
  void PlayEnemyAttack(const InGameCommandDirectionData& d, int32_t, TimelinePtr a, std::function<void()> action) override {
    Play(
        "PlayEnemyAttack", d, a, [action](UnitActionDirectionEnum::DirectionCallbackType) { action(); }, false);
  }
  void PlayShortSkillTimeline(const InGameCommandDirectionData& d, TimelinePtr a, SkillCallback cb) override {
    Play("PlayShortSkillTimeline", d, a, cb, true);
  }
  void PlayLongSkillTimeline(const InGameCommandDirectionData& d, TimelinePtr a, SkillCallback cb) override {
    Play("PlayLongSkillTimeline", d, a, cb, true);
  }
  void PlayBuffSkillTimeline(const InGameCommandDirectionData& d, TimelinePtr a, SkillCallback cb) override {
    Play("PlayBuffSkillTimeline", d, a, cb, true);
  }
  bool PreloadOk = true;
  // Answers before returning, first with PreloadOk and then with its opposite. A direction that
  // acted on the second answer would take the wrong branch, in the success case and in the failure
  // case alike.
  void PreLoadOverdriveResources(TimelinePtr, std::function<void(bool)> callback) override {
    log_->Note(std::string("Director.PreLoad(") + (PreloadOk ? "ok" : "failed") + ")");
    callback(PreloadOk);
    callback(!PreloadOk);  // a second answer of the same load is not taken
  }
  void PlayOverdriveTimeline(const InGameCommandDirectionData& d, TimelinePtr a, SkillCallback cb) override {
    Play("PlayOverdriveTimeline", d, a, cb, false, true);
  }
  void PlayCameraEffectForClip(InGameCameraEffectView::EffectType type) override {
    log_->Note("Director.CameraEffect(" + std::to_string(static_cast<int32_t>(type)) + ")");
  }
  void SetCameraEnabled(bool enabled) override { log_->Note(std::string("Director.Camera(") + (enabled ? "on" : "off") + ")"); }
  engine::Steps LastKillEffectEnumerator(bool isBoss) override {
    return HoldFor(log_, std::string("Director.LastKill(") + (isBoss ? "boss" : "normal") + ")", 1.0f);
  }

 private:
  // The timeline asset is left unnamed because it has no influence: length and hit moment come
  // from the two fields above.
  void Play(const std::string& what, const InGameCommandDirectionData& d, TimelinePtr, SkillCallback cb, bool skill,
            bool overdrive = false) {
    log_->Note("Director." + what);
    Played.push_back(d);
    const auto& side = d.UseUnitSideType() == Presentation::UnitSideType::Enemy ? Enemies : Players;
    auto it = side.find(d.UseUnitIndex());
    // The hit listener is called on the concrete presenter, hence the cast. A user that was never
    // registered gives null; the timeline still runs and "Director.Hit" is still noted, but no
    // listener is called.
    auto* user = it == side.end() ? nullptr : dynamic_cast<Character3dInGameBasePresenter*>(it->second);
    runner_->StartCoroutine(Timeline(engine::Ref<Character3dInGameBasePresenter>(user), cb, skill, overdrive));
  }
  // Skills announce their name before any wait; attacks and overdrives do not. The user is held
  // through a Ref and fetched again after the wait, as it may be gone by the time of the hit.
  engine::Steps Timeline(engine::Ref<Character3dInGameBasePresenter> user, SkillCallback cb, bool skill, bool overdrive) {
    using T = UnitActionDirectionEnum::DirectionCallbackType;
    if (skill) cb(T::ShowSkillName);
    // An overdrive has no hit moment. After the full length it sends OverdriveEndFadeIn and then
    // EndDirection, in that order.
    if (overdrive) {
      co_yield engine::WaitForSeconds{TimelineSeconds};
      log_->Note("Director.TimelineEnd");
      cb(T::OverdriveEndFadeIn);
      cb(T::EndDirection);
      co_return;
    }
    // With the defaults the hit comes at 0.4 s and the end at 0.4 + 0.6 = 1.0 s. With a negative
    // HitSeconds `waited` stays 0 and the single wait is the full second. Coroutines resume on
    // frames, so the split version may end slightly later than the nominal time.
    float waited = 0;
    if (HitSeconds >= 0) {
      co_yield engine::WaitForSeconds{HitSeconds};
      waited = HitSeconds;
      log_->Note("Director.Hit");
      if (auto* u = user.get()) u->OnJustHitGameCommandListener();
    }
    co_yield engine::WaitForSeconds{TimelineSeconds - waited};
    // Noted before the callback, so that whatever the direction does in response stands after it
    // in the log.
    log_->Note("Director.TimelineEnd");
    cb(T::EndDirection);
  }
  std::shared_ptr<EventLog> log_;
  engine::MonoBehaviour* runner_;
};

// Missing keys fail the existence check, while Broken ones pass it but load as null, which covers
// two separate failure paths. Asked lists the load requests in order, failed ones included;
// existence checks are not recorded.
class ServerAssets : public ICommandDirectionAssets {
 public:
  std::vector<std::string> Missing, Broken, Asked;
  std::map<std::string, std::shared_ptr<engine::TimelineAsset>> Timelines;
  bool IsExistAssetOnServer(const std::string& key) override {
    return std::find(Missing.begin(), Missing.end(), key) == Missing.end();
  }
  void LoadPlayableAsset(const std::string& key, std::function<void(std::shared_ptr<engine::TimelineAsset>)> cb) override {
    Asked.push_back(key);
    if (std::find(Broken.begin(), Broken.end(), key) != Broken.end()) return cb(nullptr);
    // The first request for a key creates an empty timeline and later ones get the same object. A
    // test can put its own timeline under a key beforehand. The callback runs before this method
    // returns.
    auto& t = Timelines[key];
    if (!t) t = std::make_shared<engine::TimelineAsset>();
    cb(t);
  }
};

class NotingHud : public InGameHudPresenters {
 public:
  explicit NotingHud(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
  engine::Steps PlayEnumerator(const std::string& name) override {
    log_->Note("Hud." + name);
    return engine::Steps::Empty();
  }

 private:
  std::shared_ptr<EventLog> log_;
};

// Adds nothing of its own; it is a concrete component on which coroutines can be started.
class TestRunner : public engine::MonoBehaviour {};

// The test parameter is the frame rate, so the same test can run at several step sizes.
class DirectionWorld : public battle_testing::BattleMasterFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    BattleMasterFixture::SetUp();
    // Each stat has the same minimum and maximum, so the enemy's level does not alter it. The id 1
    // is the one Enemy() asks for, and the rows are added before the master is installed.
    extra.push_back(TableOf<MasterEnemy>({Row{{"enemy_id", "1"},
                                              {"name", "E1"},
                                              {"character_id", "31"},
                                              {"voice_type", "2"},
                                              {"max_level", "10"},
                                              {"hp_min", "900"},
                                              {"hp_max", "900"},
                                              {"offense_min", "50"},
                                              {"offense_max", "50"},
                                              {"defense_min", "100"},
                                              {"defense_max", "100"},
                                              {"speed_min", "100"},
                                              {"speed_max", "100"},
                                              {"growth_rate", "100"},
                                              {"stun_threshold", "100"},
                                              {"hate_threshold", "1000"},
                                              {"action_rate_attack", "100"},
                                              {"model_size", "2"}}}));
    extra.push_back(TableOf<MasterEnemyAi>({}));
    InstallBattleMaster();
    log_ = std::make_shared<EventLog>();
    runner_ = engine::GameObject::Create("TestRunner")->AddComponent<TestRunner>();
    director_ = std::make_shared<TimedDirector>(log_, runner_);
    assets_ = std::make_shared<ServerAssets>();
    hud_ = std::make_shared<NotingHud>(log_);
    context_.Runner = runner_;
    context_.Director = director_;
    context_.Assets = assets_;
    context_.Hud = hud_;
    // Reads progress_ on each call, so a test can change it while a direction is running.
    context_.Progress = [this] { return progress_; };
  }
  // A parameter of 0 stands for 60 frames per second, which also keeps it out of the division: 0
  // gives about 0.0167 s, 30 about 0.0333 s.
  double Dt() const { return 1.0 / (GetParam() == 0 ? 60 : GetParam()); }
  float Frame() const { return static_cast<float>(Dt()); }

  std::shared_ptr<PlayerBattleDataModel> Player(int32_t id) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->UnitName = "Unit" + S(id);
    m->Hp = 1000;
    m->Offense = 100;
    m->Defense = 100;
    m->Speed = 100;
    m->HateLimit = 100;
    m->OverdriveLevel = 1;
    auto p = PlayerBattleDataModel::Create(true, true, false, "C", m, nullptr, 0, 0, {});
    // Matches the model's Hp, so the unit starts at full health.
    p->SetCurrentHp(1000);
    return p;
  }
  std::shared_ptr<EnemyBattleDataModel> Enemy(int32_t position, int32_t treasureBox = 0) {
    EnemyBattleDataModel::EnemyInfo info;
    info.EnemyId = 1;
    info.Position = position;
    auto e = EnemyBattleDataModel::Create(info, {}, 1, false);
    // Starts at full health, taken from the enemy's own limit rather than repeated as a number.
    e->SetCurrentHp(e->HpLimit());
    e->TreasureBox = treasureBox;
    return e;
  }
  // `index` has to be the unit index that the direction data will carry, or the director will not
  // find the user at the hit. Showing another unit under the same index replaces the first in the
  // director's map.
  PlayerUnit* Show(const std::shared_ptr<PlayerBattleDataModel>& unit, int32_t index) {
    auto* p = engine::GameObject::Create(unit->UniqueUnitId())->AddComponent<PlayerUnit>();
    p->Bind(unit, log_);
    director_->Players[index] = p;
    return p;
  }
  EnemyUnit* Show(const std::shared_ptr<EnemyBattleDataModel>& unit, int32_t index) {
    auto* p = engine::GameObject::Create(unit->UniqueUnitId())->AddComponent<EnemyUnit>();
    p->Bind(unit, log_);
    director_->Enemies[index] = p;
    return p;
  }
  // A command of `unit` with its presenter on the result, aimed at `targets`.
  CommandResultPtr Command(const UnitPtr& unit, CommandMode mode, const UnitList& targets = {}) {
    auto r = std::make_shared<InGameOneCommandResultData>();
    r->CommandData = std::make_shared<InGameCommandData>(unit, mode);
    // Reads the presenter from the unit, so a unit that has not been shown leaves the result
    // without a user.
    SetUser(*r, unit);
    for (const auto& t : targets) r->TargetUnitList.push_back(std::make_shared<TargetUnitData>(t));
    return r;
  }
  // Fills only the field of the unit's own side and leaves the other as it was.
  static void SetUser(InGameOneCommandResultData& r, const UnitPtr& unit) {
    auto handle = unit->Character3dInGame();
    if (unit->GetUnitSide() == UnitSide::Player)
      r.UsedPlayerUnit = std::dynamic_pointer_cast<IPlayerCharacter3dInGamePresenter>(handle);
    else
      r.UsedEnemyUnit = std::dynamic_pointer_cast<IEnemyCharacter3dInGamePresenter>(handle);
  }
  // Builds one damage record for the target with one entry per hit: {100, 50} gives two entries.
  // `dies` only lists the target as dead; the unit's HP is not touched, so a test that needs it
  // lowered has to do that itself.
  static EffectPtr Damage(const UnitPtr& target, std::vector<int64_t> hits, bool dies = false) {
    auto e = std::make_shared<InGameOneEffectResultData>();
    UnitDamageData d;
    d.DamagedUnit = target;
    for (int64_t h : hits) {
      auto detail = std::make_shared<OneDamageDetailData>();
      detail->Damage = h;
      d.DamageList.push_back({detail, nullptr});
    }
    e->DamageUnitDataList.push_back(d);
    if (dies) e->DeadUnitList.push_back(target);
    return e;
  }

  std::shared_ptr<CommandResultDirection> Make(const CommandResultPtr& r) {
    return CommandResultDirection::CreateDirectionData(context_, r);
  }
  // Plays the direction from now (the clock starts) until it ends; false when it never does.
  bool Play(const std::shared_ptr<ICommandResultDirection>& d, int maxFrames = 3000) {
    // Times in the log count from here, so anything done in preparing the test does not shift
    // them.
    log_->Start();
    std::vector<ICommandResultDirection::Callback> seen;
    engine::Coroutine c = runner_->StartCoroutine(d->PlayEnumerator([this](ICommandResultDirection::Callback cb) {
      // Callbacks go into the same log under their enum number, so their order relative to unit
      // and director events can be checked.
      log_->Note("Callback(" + std::to_string(static_cast<int32_t>(cb)) + ")");
    }));
    // The limit keeps a direction that never finishes from hanging the test: 3000 frames are 50 s
    // of game time at 60 frames per second and 100 s at 30. On a timeout the coroutine is left
    // running.
    for (int i = 0; i < maxFrames && c.IsRunning(); ++i) world_->Tick(Dt());
    return !c.IsRunning();
  }

  std::shared_ptr<EventLog> log_;
  TestRunner* runner_ = nullptr;
  std::shared_ptr<TimedDirector> director_;
  std::shared_ptr<ServerAssets> assets_;
  std::shared_ptr<NotingHud> hud_;
  CommandResultDirectionContext context_;
  InGameDirectionProgress progress_;
};

}  // namespace Ludra::direction_testing
