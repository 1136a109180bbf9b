/*
 * Writes a battle's visible and audible events to a file, one JSON object per line. Three sources
 * feed BattleTrace::Line: the wrappers that Wrap puts around the HUD, the director and the
 * direction factory, which write lines and pass the calls on; Poll, which compares the timeline,
 * the sound log and the unit lists with what it saw before; and a listener for engine log
 * messages. The wrappers share ownership of the trace, so it must be held by a shared_ptr before
 * Wrap is called. After Close, further lines are dropped.
 */
#include "tools/battle/battle_trace.h"

#include <boost/json.hpp>

#include <cstdio>
#include <stdexcept>

#include "client/battle/presentation/directions/cinema_director_seam.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/director/cinema_director.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "sdk/sound/sound.h"
#include "tools/battle/forwarding_cinema_director.h"
#include "tools/battle/wrapping_direction_factory.h"

namespace Ludra::battle_tool {

namespace {

// Scaled seconds to the millisecond, plain decimal.
std::string Seconds(float t) {
  // 1.5 comes out as 1.500 and 0.0166 as 0.017.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(t));
  return text;
}

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& s, const char* head) { return s.rfind(head, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first: with a tail longer than the text the subtraction would wrap round
  // and compare would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class TracingHud : public InGameHudPresenters {
 public:
  TracingHud(std::shared_ptr<BattleTrace> trace, std::shared_ptr<InGameHudPresenters> inner)
      : trace_(std::move(trace)), inner_(std::move(inner)) {}
  // The line is written when the steps are asked for, not as they run.
  engine::Steps PlayEnumerator(const std::string& name) override {
    const char* kind = HudNameKind(name);
    std::string fields = "\"name\":" + JsonString(name);
    // "Notification(" has 13 characters and the closing bracket is one more: "Notification(Win)"
    // is 17 long, so 3 characters from position 13 give "Win". HudNameKind has already checked
    // both ends, so the length is at least 14.
    if (std::string(kind) == "notification") fields += ",\"key\":" + JsonString(name.substr(13, name.size() - 14));
    trace_->Line(kind, fields);
    return inner_->PlayEnumerator(name);
  }

 private:
  std::shared_ptr<BattleTrace> trace_;
  std::shared_ptr<InGameHudPresenters> inner_;
};

// Overrides only the calls that leave a line in the trace; the base class holds `inner_`, to which
// each of them passes its arguments unchanged.
class TracingDirector : public ForwardingCinemaDirector {
 public:
  TracingDirector(std::shared_ptr<BattleTrace> trace, std::shared_ptr<ICinemaDirector> inner)
      : ForwardingCinemaDirector(std::move(inner)), trace_(std::move(trace)) {}
  engine::Steps PlayEnumerator(const std::string& cinemaName) override {
    trace_->Line("camera", "\"cinema\":" + JsonString(cinemaName));
    return inner_->PlayEnumerator(cinemaName);
  }
  void ViewSwitchMap(bool isStageMap) override {
    trace_->Line("camera", std::string("\"map\":") + (isStageMap ? "\"stage\"" : "\"overdrive\""));
    inner_->ViewSwitchMap(isStageMap);
  }
  void PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callback) override {
    trace_->Line("camera", "\"clip\":" + JsonString(clipName) + ",\"blend\":" + (isTransition ? "true" : "false"));
    inner_->PlayInGameCommonCamera(clipName, isTransition, std::move(callback));
  }
  void PlayCommonDirection(int32_t directionType, std::function<void(ICommandResultDirection::Callback)> callback) override {
    trace_->Line("camera", "\"common\":" + JsonString(CommonDirectionName(directionType)));
    inner_->PlayCommonDirection(directionType, std::move(callback));
  }
  void StartDirectorFade(int32_t fadeType, float seconds) override {
    // Any type other than kFadeOut is written as "in".
    trace_->Line("fade", std::string("\"director\":") + (fadeType == kFadeOut ? "\"out\"" : "\"in\"") +
                             ",\"seconds\":" + Seconds(seconds));
    inner_->StartDirectorFade(fadeType, seconds);
  }

 private:
  std::shared_ptr<BattleTrace> trace_;
};

// A command's numbers appear as its direction starts; its dead units leave the field as it ends.
class TracingDirection : public ICommandResultDirection {
 public:
  TracingDirection(std::shared_ptr<BattleTrace> trace, CommandResultPtr result, std::shared_ptr<ICommandResultDirection> inner)
      : trace_(std::move(trace)), result_(std::move(result)), inner_(std::move(inner)) {}
  bool IsChargeOrGuardDirection() const override { return inner_->IsChargeOrGuardDirection(); }
  engine::Steps PlayEnumerator(std::function<void(Callback)> onCallback) override {
    // The callback captures `this`, so this object must live until the inner direction has made
    // its last call.
    return inner_->PlayEnumerator([this, onCallback = std::move(onCallback)](Callback c) {
      if (c == Callback::DirectionStart) {
        // Kept for the line written at End: a direction that starts in frame 120 and ends in frame
        // 180 gets "first":120 and "last":180.
        firstFrame_ = engine::Time::frameCount();
        Motion();
        Popups();
      }
      if (c == Callback::End) {
        for (const auto& u : result_->DeadUnitList())
          trace_->Line("visibility", "\"unit\":" + JsonString(u->UniqueUnitId()) + ",\"visible\":false");
        // The whole direction of the command: its kind and unit, from the frame it started to
        // the frame it ended.
        const auto& command = result_->CommandData;
        // A direction that reaches End without DirectionStart still has firstFrame_ at -1; the
        // current frame is used instead, so first and last are equal.
        trace_->Line("direction", "\"direction\":\"" + std::string(Action()) + "\",\"unit\":" +
                                      JsonString(command && command->BattleData ? command->BattleData->UniqueUnitId() : "") +
                                      ",\"first\":" + std::to_string(firstFrame_ < 0 ? engine::Time::frameCount() : firstFrame_) +
                                      ",\"last\":" + std::to_string(engine::Time::frameCount()));
      }
      // Passed on after the lines are written, so they stand before anything the receiver causes.
      // Calling an empty function would throw, hence the test.
      if (onCallback) onCallback(c);
    });
  }

 private:
  // The acting unit's action: its mode, or the skill it uses.
  const char* Action() const {
    // Returns fixed words with nothing to escape, so callers put them between quotes directly.
    // Mode counts only for a Normal command; the other types are named by the type itself.
    const auto& command = result_->CommandData;
    if (!command) return "none";
    switch (command->CommandType) {
      case CommandTypeEnum::Skill: return "skill";
      case CommandTypeEnum::Overdrive: return "overdrive";
      case CommandTypeEnum::Uncontrollable: return "uncontrollable";
      case CommandTypeEnum::Normal:
        return command->Mode == CommandMode::Attack   ? "attack"
               : command->Mode == CommandMode::Charge ? "charge"
               : command->Mode == CommandMode::Guard  ? "guard"
                                                      : "none";
    }
    // Reached when CommandType holds a value that no case names.
    return "none";
  }
  // -1 until DirectionStart has been seen.
  int firstFrame_ = -1;
  // The acting unit's action as its direction starts.
  void Motion() {
    const auto& command = result_->CommandData;
    // Without an acting unit there is no motion line, whereas the line at End is still written,
    // with an empty unit.
    if (!command || !command->BattleData) return;
    // "cancelled" appears only when true; a reader of the trace takes its absence as false.
    trace_->Line("motion", "\"unit\":" + JsonString(command->BattleData->UniqueUnitId()) + ",\"action\":\"" + Action() + "\"" +
                               (result_->CancelData.IsCanceled ? ",\"cancelled\":true" : ""));
  }
  void Popups() {
    // Each hit and each heal value gets its own line: three entries in a DamageList give three
    // popups for the same unit. All are written at once as the direction starts, not spread over
    // its length. Hits without DamageData are skipped.
    for (const auto& e : result_->EffectResultList) {
      for (const auto& d : e->DamageUnitDataList)
        for (const auto& h : d.DamageList)
          if (h.DamageData)
            trace_->Line("popup", "\"unit\":" + JsonString(d.DamagedUnit->UniqueUnitId()) +
                                      ",\"damage\":" + std::to_string(h.DamageData->Damage) +
                                      ",\"critical\":" + (h.DamageData->IsCritical ? "true" : "false") +
                                      ",\"avoided\":" + (h.DamageData->IsAvoided ? "true" : "false"));
      for (const auto& h : e->HealUnitDataList)
        for (auto v : h.HealList)
          trace_->Line("popup", "\"unit\":" + JsonString(h.HealedUnit->UniqueUnitId()) + ",\"heal\":" + std::to_string(v));
    }
  }
  std::shared_ptr<BattleTrace> trace_;
  CommandResultPtr result_;
  std::shared_ptr<ICommandResultDirection> inner_;
};

}  // namespace

// Adds the surrounding quotes itself and escapes what is inside, so callers must not add their
// own.
std::string JsonString(const std::string& s) { return boost::json::serialize(boost::json::value(s)); }

// The first match wins, so the order of the tests matters. "Units.FadeInGauges" also starts with
// "Units." and "AttackButton.FadeIn" with "AttackButton."; both must meet the fade test before the
// unit and command tests. A name that matches nothing is "visibility".
const char* HudNameKind(const std::string& name) {
  if (StartsWith(name, "Notification(") && EndsWith(name, ")")) return "notification";
  if (name == "Units.FadeInGauges" || name == "Units.FadeOutGauges" || name == "Units.FadeOutEnemySkillCount" ||
      StartsWith(name, "Fader.") || EndsWith(name, ".FadeIn") || EndsWith(name, ".FadeOut"))
    return "fade";
  if (StartsWith(name, "CommandInput") || StartsWith(name, "AttackButton.") || name == "CommandSelectWait") return "command";
  if (StartsWith(name, "Units.") || name == "EnemySkillCountReposition" || name == "DoEnemySkillCountDown" ||
      StartsWith(name, "TargetCursorLoop(") || StartsWith(name, "CommandText(") || StartsWith(name, "TargetArrow."))
    return "unit";
  return "visibility";
}

BattleTrace::BattleTrace(const std::string& path) {
  // "w" empties a trace already at that path. The file is opened before the log listener is added,
  // so a failure here leaves no listener holding a pointer to an object that was never finished.
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) throw std::runtime_error("cannot write the trace file " + path);
  // Log lines come from any thread that logs; Line takes the lock.
  logListener_ = engine::Debug::AddLogMessageReceived([this](const std::string& text, const std::string&, engine::LogType type) {
    // A message may contain quotes or line breaks; escaping keeps it to one line of the trace.
    Line("log", std::string("\"type\":") + JsonString(engine::LogTypeName(type)) + ",\"text\":" + JsonString(text));
  });
}

BattleTrace::~BattleTrace() { Close(); }

// May be called more than once: the listener id goes to -1 and the file to null, so a repeat does
// nothing. The destructor relies on this after an explicit Close.
void BattleTrace::Close() {
  // Removed before the file is closed. A Line still on its way from another thread then either
  // writes before the close or finds file_ null.
  if (logListener_ >= 0) engine::Debug::RemoveLogMessageReceived(logListener_);
  logListener_ = -1;
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

// `fields` is ready JSON members without a leading comma, or empty; `kind` is not escaped, so it
// must be a plain word. A fade line looks like
// {"frame":12,"time":0.200,"kind":"fade","director":"out","seconds":0.500}.
void BattleTrace::Line(const char* kind, const std::string& fields) {
  std::string line = "{\"frame\":" + std::to_string(engine::Time::frameCount()) + ",\"time\":" + Seconds(engine::Time::time()) +
                     ",\"kind\":\"" + kind + "\"";
  if (!fields.empty()) line += "," + fields;
  line += "}\n";
  // The text is built before the lock is taken, so it is held only for the write, and lines from
  // different threads do not mix.
  std::lock_guard<std::mutex> lock(mutex_);
  if (file_) std::fputs(line.c_str(), file_);
}

void BattleTrace::Wrap(InGameSeams& seams) {
  // Throws std::bad_weak_ptr when no shared_ptr owns the trace.
  auto self = shared_from_this();
  // When the innermost director is not a CinemaDirectorSeam the cast gives null, and PollTimeline
  // then finds nothing playing. The reference is weak, so the trace does not keep the director
  // alive.
  director_ = std::dynamic_pointer_cast<CinemaDirectorSeam>(ForwardingCinemaDirector::Innermost(seams.Director));
  // Seams that are null stay null, so wrapping does not make an absent one look present.
  if (seams.Hud) seams.Hud = std::make_shared<TracingHud>(self, seams.Hud);
  if (seams.Director) seams.Director = std::make_shared<TracingDirector>(self, seams.Director);
  if (seams.DirectionFactory)
    seams.DirectionFactory =
        std::make_shared<WrappingDirectionFactory<TracingDirection, std::shared_ptr<BattleTrace>>>(self, seams.DirectionFactory);
}

// Samples the name of the playing timeline and writes only changes. If "A" played at the last poll
// and "B" does now, "A" gets a stop line and then "B" a play line; if nothing plays now, only the
// stop is written.
void BattleTrace::PollTimeline() {
  auto seam = director_.lock();
  CinemaDirector* director = seam ? seam->Director() : nullptr;
  // What the engine director plays: a direction may hand it a timeline of its own (an
  // overdrive's) besides the one the cinema director loaded.
  std::string playing;
  engine::PlayableDirector* engineDirector = director ? director->_playableDirector.get() : nullptr;
  // Any state other than Playing counts as nothing playing, so a paused timeline is written as
  // stopped.
  if (engineDirector && engineDirector->playableAsset() && director->TimelinePlayState() == engine::DirectorState::Playing)
    playing = engineDirector->playableAsset()->name();
  if (playing == timeline_) return;
  if (!timeline_.empty()) Line("timeline", "\"asset\":" + JsonString(timeline_) + ",\"event\":\"stop\"");
  if (!playing.empty()) Line("timeline", "\"asset\":" + JsonString(playing) + ",\"event\":\"play\"");
  timeline_ = playing;
}

void BattleTrace::PollSound() {
  // What the sound layer started since the last frame, as the app's `hear:` lines tell it.
  const auto& events = sdk::sound::SoundSystem::events();
  if (events.size() < heard_) heard_ = 0;  // the log was cleared
  // `heard_` is the index of the first unread event: with 5 read and 8 in the log, entries 5 to 7
  // are looked at. It also moves past events that are not starts, so they are not examined again.
  for (; heard_ < events.size(); ++heard_)
    if (events[heard_].kind == sdk::sound::EventKind::Start)
      Line("sound", "\"cue\":" + JsonString(events[heard_].cue) + ",\"sheet\":" + JsonString(events[heard_].sheet));
}

// Lines found by polling carry the frame of the poll, so the frames in the trace are as fine as
// the calls to this.
void BattleTrace::Poll(const InGameBattleModel& model) {
  PollTimeline();
  PollSound();
  auto add = [this](const UnitList& units, const char* side) {
    for (const auto& u : units) {
      // Writes a unit once, at first sight, so its hp and dead values are those of that moment.
      // The null test comes first because the id is read from the unit. Ids are shared between
      // both sides and kept across waves.
      if (!u || !seen_.insert(u->UniqueUnitId()).second) continue;
      Line("unit", "\"unit\":" + JsonString(u->UniqueUnitId()) + ",\"side\":\"" + side +
                       "\",\"hp\":" + std::to_string(u->CurrentHp()) + ",\"dead\":" + (u->IsDead() ? "true" : "false"));
    }
  };
  add(model.PlayerBattleModelList(), "player");
  // The list is read anew on each poll, so the enemies of a later wave get their lines once they
  // are in it.
  add(model.CurrentWaveEnemyBattleModelList, "enemy");
}

}  // namespace Ludra::battle_tool
