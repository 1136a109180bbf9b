#pragma once
// ludra-battle's --trace: one JSON line per thing a player would see, written to a file as the
// battle plays. The tracer only watches: it wraps the battle's seams and forwards every call
// unchanged, so the battle and its printed output are the same with and without it.
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {
class CinemaDirectorSeam;
class InGameBattleModel;
}  // namespace Ludra

namespace Ludra::battle_tool {

class BattleTrace : public std::enable_shared_from_this<BattleTrace> {
 public:
  // Opens (truncates) `path`; throws when it cannot be written. Made shared: the wrapped seams
  // hold it.
  explicit BattleTrace(const std::string& path);
  ~BattleTrace();
  BattleTrace(const BattleTrace&) = delete;
  BattleTrace& operator=(const BattleTrace&) = delete;

  // Ends the file; later lines (a seam called as the battle's objects go) are dropped.
  void Close();

  // Wraps the HUD, the cinema director and the direction factory of `seams` (the unit
  // presenter is left as it is: the real field finds itself through it).
  void Wrap(InGameSeams& seams);
  // Called once a frame: a "unit" line for each unit new on the field, a "timeline" line when
  // the real director's timeline starts or stops playing, and a "sound" line for each cue the
  // sound layer started.
  void Poll(const InGameBattleModel& model);

  // One line: {"frame", "time", "kind", then `fields` (a JSON object's members without braces)}.
  void Line(const char* kind, const std::string& fields);

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::set<std::string> seen_;
  // The real director (none with the stand-ins) and the timeline it was playing.
  std::weak_ptr<CinemaDirectorSeam> director_;
  std::string timeline_;
  void PollTimeline();
  void PollSound();
  size_t heard_ = 0;
  int logListener_ = -1;
};

// The JSON text of a string (quoted and escaped).
std::string JsonString(const std::string& s);
// The trace kind of a HUD sequence name: "notification" for "Notification(key)", "fade" for the
// gauge fades, the fader and every ".FadeIn" / ".FadeOut", "command" for the command screen's
// phases, unit switches, glows and countdown, "unit" for the units' work (counters, cursors,
// command texts), "visibility" for every other panel shown.
const char* HudNameKind(const std::string& name);

}  // namespace Ludra::battle_tool
