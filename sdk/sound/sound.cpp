/*
 * Simulates cue playback by bookkeeping: sheets are JSON files giving the length and rate of each
 * cue, and played time is summed from the engine's unscaled frame time. SoundSource::Play creates
 * a numbered PlaybackState, and Playback handles look it up by id on each call, so they hold no
 * pointer to it. Update, hooked into the engine once per run, takes a playback from Prep through
 * Playing to PlayEnd. All of this shares one SoundState, to which Log appends an event for each
 * notable change.
 */
#include "sdk/sound/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <boost/json.hpp>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"
#include "engine/run_reset_value.h"

namespace sdk::sound {

namespace {

// One started cue. Pausing is a flag beside the status, so a paused playback still counts as Prep
// or Playing. Length and rate are copies from the sheet and do not depend on it staying loaded.
struct PlaybackState {
  uint32_t id = 0;
  std::string cue, sheet;
  Status status = Status::Stop;
  int64_t startFrame = 0;
  int64_t startMs = 0;
  int64_t lengthMs = 0;
  int32_t rate = 48000;
  bool loop = false;
  bool paused = false;
  // Counted from startMs, not from the beginning of the cue.
  double playedSeconds = 0;
};

struct SoundState {
  std::string folder;
  bool folderSet = false;
  std::map<std::string, std::unique_ptr<CueSheet>> sheets;
  std::vector<std::string> sheetOrder;
  std::set<std::string> injected;
  std::vector<SoundEvent> events;
  // Entries stay after a playback ends, so old handles remain readable. A map also keeps element
  // addresses fixed when others are added, so pointers from Find survive a later Play in the same
  // run.
  std::map<uint32_t, PlaybackState> playbacks;
  // Playbacks still preparing or playing, in creation order: the frame step walks only these, so
  // its cost does not grow with every cue a long run has ever played (ended ones stay readable).
  std::vector<uint32_t> live;
  // Starts at 1 because Find takes 0 for no playback.
  uint32_t nextId = 1;
  bool installed = false;
};

engine::RunResetValue<SoundState, engine::RunResetAtExit::kKept>& SoundRun() {
  static engine::RunResetValue<SoundState, engine::RunResetAtExit::kKept> s;
  return s;
}
// Kept outside SoundState because the describer is registered once per process, while the frame
// hook is added again for each run.
bool g_describers = false;
void RegisterDescribers();
void Update();

// All access goes through here, so the first use with an engine present installs the frame hook.
// Without an engine nothing is installed and the next call tries again.
SoundState& St() {
  SoundState& s = *SoundRun();
  if (!s.installed && engine::Engine::Exists()) {
    s.installed = true;
    RegisterDescribers();
    engine::Engine::Current().AddFrameHook(engine::FramePhase::Input, [] { Update(); });
  }
  return s;
}

int64_t Frame() { return engine::Engine::Exists() ? engine::Time::frameCount() : 0; }

// Without an engine the frame and time are 0. Sheet events carry playback id 0.
void Log(EventKind kind, const std::string& cue, const std::string& sheet, uint32_t id, std::string detail = {}) {
  SoundEvent e;
  e.frame = Frame();
  e.unscaledTime = engine::Engine::Exists() ? engine::Time::unscaledTimeAsDouble() : 0;
  e.kind = kind;
  e.cue = cue;
  e.sheet = sheet;
  e.playback = id;
  e.detail = std::move(detail);
  St().events.push_back(std::move(e));
}

PlaybackState* Find(uint32_t id) {
  if (id == 0) return nullptr;
  auto& m = St().playbacks;
  auto it = m.find(id);
  return it == m.end() ? nullptr : &it->second;
}

// %g drops trailing zeros, so 1.0 is logged as "1" and 0.5 as "0.5".
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Resolve(const std::string& path) {
  // An empty path stays empty: Play tests streamPath for emptiness, and joining it to the folder
  // would hide that no stream was given.
  if (path.empty()) return path;
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  return (std::filesystem::path(SoundSystem::folder()) / p).string();
}

void Update() {
  SoundState& s = St();
  const int64_t frame = Frame();
  const double dt = engine::Time::unscaledDeltaTime();
  // Compacts the live list in place: survivors move to the front in their order. `kept` cannot
  // pass `i`, so no unread entry is overwritten.
  size_t kept = 0;
  for (size_t i = 0; i < s.live.size(); ++i) {
    PlaybackState* found = Find(s.live[i]);
    if (!found) continue;
    PlaybackState& p = *found;
    if (p.status == Status::Prep) {
      // A playback started in frame 10 becomes Playing in the step of frame 11 and gains its first
      // time in frame 12. Pausing does not hold back this change; it only stops the time.
      if (p.startFrame < frame) p.status = Status::Playing;
    } else if (p.status == Status::Playing && !p.paused && !p.loop) {
      p.playedSeconds += dt;
      // A cue of 2000 ms started at 500 has 1.5 seconds left. A start beyond the end gives 0, so
      // the playback ends at its first counted step.
      const double rest = static_cast<double>(std::max<int64_t>(0, p.lengthMs - p.startMs)) / 1000.0;
      // The tolerance lets a sum of frame times that falls short by rounding alone still end in
      // this frame.
      if (p.playedSeconds >= rest - 1e-6) {
        // Cut back to the exact remainder, so a long last frame does not report more samples than
        // the cue holds.
        p.playedSeconds = rest;
        p.status = Status::PlayEnd;
        Log(EventKind::End, p.cue, p.sheet, p.id);
      }
    } else if (p.status == Status::Playing && !p.paused) {
      // A looping playback just gathers time, past the cue's length too, and runs until it is
      // stopped.
      p.playedSeconds += dt;
    }
    // Playbacks stopped since the last step drop out here, as Stop itself does not touch the live
    // list.
    if (p.status == Status::Prep || p.status == Status::Playing) s.live[kept++] = s.live[i];
  }
  s.live.resize(kept);
}

}  // namespace

const char* StatusName(Status s) {
  switch (s) {
    case Status::Stop: return "Stop";
    case Status::Prep: return "Prep";
    case Status::Playing: return "Playing";
    case Status::PlayEnd: return "PlayEnd";
    case Status::Error: return "Error";
  }
  return "?";
}

const char* EventKindName(EventKind k) {
  switch (k) {
    case EventKind::SheetAdded: return "sheet-added";
    case EventKind::SheetRemoved: return "sheet-removed";
    case EventKind::Start: return "start";
    case EventKind::Pause: return "pause";
    case EventKind::Resume: return "resume";
    case EventKind::Stop: return "stop";
    case EventKind::End: return "end";
    case EventKind::Error: return "error";
    case EventKind::Volume: return "volume";
  }
  return "?";
}

// ---------------------------------------------------------------------------------------------

const CueInfo* CueSheet::Find(const std::string& cue) const {
  // With duplicate names the first cue wins. The pointer leads into this sheet's own list and is
  // valid no longer than that list stays unchanged.
  for (const auto& c : cues)
    if (c.name == cue) return &c;
  return nullptr;
}

std::vector<std::string> CueSheet::cueNames() const {
  std::vector<std::string> out;
  for (const auto& c : cues) out.push_back(c.name);
  return out;
}

// Writes the marker and version that ReadCueSheetFile insists on. The directory must already
// exist, and cue values are not checked until they are read.
bool WriteCueSheetFile(const std::string& path, const std::vector<CueInfo>& cues) {
  boost::json::array list;
  for (const auto& c : cues)
    list.push_back(boost::json::object{
        {"name", c.name}, {"lengthMs", c.lengthMs}, {"samplingRate", c.samplingRate}, {"streamed", c.streamed}});
  boost::json::object root{{"format", "ludra-cuesheet"}, {"version", 1}, {"cues", std::move(list)}};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << boost::json::serialize(root);
  return static_cast<bool>(out);
}

bool ReadCueSheetFile(const std::string& path, std::vector<CueInfo>& cues, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(ss.str(), ec);
  if (ec || !v.is_object()) return fail("not a cue sheet: " + path);
  const auto& o = v.as_object();
  const auto* format = o.if_contains("format");
  const auto* version = o.if_contains("version");
  if (!format || !format->is_string() || format->as_string() != "ludra-cuesheet") return fail("not a cue sheet: " + path);
  if (!version || !version->is_int64() || version->as_int64() != 1) return fail("unknown cue sheet version: " + path);
  const auto* list = o.if_contains("cues");
  if (!list || !list->is_array()) return fail("a cue sheet without cues: " + path);
  // Cues gather here and are handed over at the end, so a failure anywhere leaves the caller's
  // list as it was.
  std::vector<CueInfo> out;
  for (const auto& e : list->as_array()) {
    const auto* c = e.if_object();
    // An entry that is no object at all is reported as a cue without a name as well.
    const auto* name = c ? c->if_contains("name") : nullptr;
    if (!name || !name->is_string()) return fail("a cue without a name: " + path);
    CueInfo info;
    info.name = std::string(name->as_string());
    // A number that is no whole number of the field's type (1.5, 1e30) is refused like any
    // other value out of range, never raised out of the reader.
    try {
      // A length or rate that is missing or not a number keeps the default of CueInfo.
      if (const auto* l = c->if_contains("lengthMs"); l && l->is_number())
        info.lengthMs = engine::json::ReadInteger<int64_t>(*l, "lengthMs");
      if (const auto* r = c->if_contains("samplingRate"); r && r->is_number())
        info.samplingRate = engine::json::ReadInteger<int32_t>(*r, "samplingRate");
    } catch (const engine::json::JsonError&) {
      return fail("a cue out of range: " + path);
    }
    if (const auto* st = c->if_contains("streamed"); st && st->is_bool()) info.streamed = st->as_bool();
    // A length of 0 is accepted, but a rate of 0 is not.
    if (info.lengthMs < 0 || info.samplingRate <= 0) return fail("a cue out of range: " + path);
    out.push_back(std::move(info));
  }
  cues = std::move(out);
  return true;
}

// ---------------------------------------------------------------------------------------------

void SoundSystem::SetFolder(const std::string& folder) {
  St().folder = folder;
  St().folderSet = true;
}

std::string SoundSystem::folder() {
  SoundState& s = St();
  // The flag, not the text, decides: a folder set to an empty string is honoured, and relative
  // paths then stay relative.
  if (s.folderSet) return s.folder;
  return engine::Engine::Exists() ? engine::Application::streamingAssetsPath() : std::string();
}

const CueSheet* SoundSystem::AddCueSheet(const std::string& name, const std::string& sheetPath, const std::string& streamPath) {
  SoundState& s = St();
  // A name already loaded returns its sheet unchanged, whatever paths are passed this time; it has
  // to be removed before it can be read anew.
  if (auto it = s.sheets.find(name); it != s.sheets.end()) return it->second.get();
  auto sheet = std::make_unique<CueSheet>();
  sheet->name = name;
  sheet->sheetPath = Resolve(sheetPath);
  sheet->streamPath = Resolve(streamPath);
  std::string err;
  // A failed read leaves no entry behind, so the same name can be tried again. The stream file is
  // not looked at until a streamed cue is played.
  if (!ReadCueSheetFile(sheet->sheetPath, sheet->cues, &err)) {
    Log(EventKind::Error, {}, name, 0, err);
    return nullptr;
  }
  Log(EventKind::SheetAdded, {}, name, 0, "cues=" + std::to_string(sheet->cues.size()) + (streamPath.empty() ? "" : " stream"));
  // The sheet sits on the heap, so this address still holds after the move into the map, until the
  // sheet is removed.
  const CueSheet* out = sheet.get();
  s.sheets[name] = std::move(sheet);
  // The map sorts by name, so the order of adding is kept separately.
  s.sheetOrder.push_back(name);
  return out;
}

const CueSheet* SoundSystem::GetCueSheet(const std::string& name) {
  auto& m = St().sheets;
  auto it = m.find(name);
  return it == m.end() ? nullptr : it->second.get();
}

bool SoundSystem::RemoveCueSheet(const std::string& name) {
  SoundState& s = St();
  // Destroys the sheet, so pointers from AddCueSheet and GetCueSheet must not be used afterwards.
  // Playbacks already started run on with their copied length and rate.
  if (!s.sheets.erase(name)) return false;
  s.sheetOrder.erase(std::remove(s.sheetOrder.begin(), s.sheetOrder.end(), name), s.sheetOrder.end());
  Log(EventKind::SheetRemoved, {}, name, 0);
  return true;
}

std::vector<std::string> SoundSystem::cueSheetNames() { return St().sheetOrder; }
// Makes every later Play of this cue name fail, in whichever sheet, until the errors are cleared.
// Running playbacks are not affected.
void SoundSystem::InjectError(const std::string& cue) { St().injected.insert(cue); }
void SoundSystem::ClearInjectedErrors() { St().injected.clear(); }
const std::vector<SoundEvent>& SoundSystem::events() { return St().events; }
void SoundSystem::ClearEvents() { St().events.clear(); }

std::vector<Playback> SoundSystem::activePlaybacks() {
  std::vector<Playback> out;
  for (uint32_t id : St().live) {
    const PlaybackState* p = Find(id);
    // The status is checked because a playback stopped in this frame stays in the live list until
    // the next step.
    if (p && (p->status == Status::Prep || p->status == Status::Playing)) out.emplace_back(id);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------

Status Playback::status() const {
  // An id that is not found reads as Stop, so callers need no separate check.
  const PlaybackState* p = Find(id_);
  return p ? p->status : Status::Stop;
}

// Counts from the start position and still answers after a stop or the end. On false both outputs
// are left untouched.
bool Playback::GetNumPlayedSamples(int64_t& samples, int32_t& rate) const {
  const PlaybackState* p = Find(id_);
  if (!p || p->status == Status::Error) return false;
  rate = p->rate;
  // 0.5 seconds at 48000 gives 24000. The small addition keeps a product such as 23999.9999999
  // from being floored to 23999.
  samples = static_cast<int64_t>(std::floor(p->playedSeconds * p->rate + 1e-6));
  return true;
}

void Playback::Stop() const {
  PlaybackState* p = Find(id_);
  // A playback that has ended or failed keeps its status, and a second Stop logs nothing.
  if (!p || (p->status != Status::Prep && p->status != Status::Playing)) return;
  p->status = Status::Stop;
  // Otherwise the stopped playback would still report as paused, and Resume would log an event for
  // it.
  p->paused = false;
  Log(EventKind::Stop, p->cue, p->sheet, p->id);
}

void Playback::Pause() const {
  PlaybackState* p = Find(id_);
  if (!p || p->paused || (p->status != Status::Prep && p->status != Status::Playing)) return;
  p->paused = true;
  Log(EventKind::Pause, p->cue, p->sheet, p->id);
}

void Playback::Resume() const {
  PlaybackState* p = Find(id_);
  // The flag alone is enough: it is set only while preparing or playing, Stop clears it, and a
  // paused playback cannot reach its end.
  if (!p || !p->paused) return;
  p->paused = false;
  Log(EventKind::Resume, p->cue, p->sheet, p->id);
}

bool Playback::IsPaused() const {
  const PlaybackState* p = Find(id_);
  return p && p->paused;
}

// ---------------------------------------------------------------------------------------------

SoundSource::SoundSource() { St(); }
// The settings are copied but not the playback handle, so destroying the copy does not stop what
// the original is playing.
SoundSource::SoundSource(const SoundSource& o)
    : MonoBehaviour(o), cueName(o.cueName), cueSheet(o.cueSheet), loop(o.loop), priority(o.priority), lowLatency(o.lowLatency),
      volume_(o.volume_), start_ms_(o.start_ms_) {}

SoundSource::~SoundSource() = default;

void SoundSource::OnDestroy() { playback_.Stop(); }

void SoundSource::SetVolume(float v) {
  if (v == volume_) return;
  volume_ = v;
  const Status st = playback_.status();
  // Logged only while something is running; otherwise the new volume shows in the next start
  // event. These two statuses also guarantee that Find below returns an entry.
  if (st == Status::Prep || st == Status::Playing) {
    const PlaybackState* p = Find(playback_.id());
    Log(EventKind::Volume, p->cue, p->sheet, p->id, "volume=" + Num(v));
  }
}

// Returns a handle even on failure, with the status Error and the reason in the event log. An
// earlier playback of this source is not stopped, but the source now controls the new one only.
Playback SoundSource::Play() {
  SoundState& s = St();
  PlaybackState p;
  p.id = s.nextId++;
  p.cue = cueName;
  p.sheet = cueSheet;
  p.startFrame = Frame();
  p.startMs = start_ms_;
  p.loop = loop;
  std::string why;
  const CueSheet* sheet = SoundSystem::GetCueSheet(cueSheet);
  const CueInfo* cue = sheet ? sheet->Find(cueName) : nullptr;
  // The first reason that applies is the one logged, so an injected error shows only for a cue
  // that could otherwise play.
  if (!sheet) {
    why = "unknown cue sheet";
  } else if (!cue) {
    why = "unknown cue";
  } else if (cue->streamed && (sheet->streamPath.empty() || !std::filesystem::is_regular_file(sheet->streamPath))) {
    why = "stream file missing";
  } else if (s.injected.count(cueName)) {
    why = "injected error";
  }
  // Filled in even when a known cue fails, for example on a missing stream file.
  if (cue) {
    p.lengthMs = cue->lengthMs;
    p.rate = cue->samplingRate;
  }
  p.status = why.empty() ? Status::Prep : Status::Error;
  s.playbacks[p.id] = p;
  // Failed playbacks are stored for reading but kept off the live list, since the frame step has
  // nothing to advance for them.
  if (p.status == Status::Prep) s.live.push_back(p.id);
  playback_ = Playback(p.id);
  if (!why.empty()) {
    Log(EventKind::Error, p.cue, p.sheet, p.id, why);
  } else {
    Log(EventKind::Start, p.cue, p.sheet, p.id,
        "startMs=" + std::to_string(p.startMs) + " volume=" + Num(volume_) + " loop=" + (loop ? "1" : "0") +
            " priority=" + std::to_string(priority) + (lowLatency ? " lowLatency" : ""));
  }
  return playback_;
}

void SoundSource::Stop() { playback_.Stop(); }

void SoundSource::Pause(bool pause) {
  if (pause)
    playback_.Pause();
  else
    playback_.Resume();
}

namespace {
void RegisterDescribers() {
  if (g_describers) return;
  g_describers = true;
  // Describes a source in one line, such as: cue="bgm" Playing paused vol=0.5 loop
  engine::RegisterComponentDescriber<SoundSource>([](const SoundSource& s) {
    std::string out = "cue=\"" + s.cueName + "\" " + StatusName(s.status());
    if (s.playback().IsPaused()) out += " paused";
    out += " vol=" + Num(s.volume());
    if (s.loop) out += " loop";
    return out;
  });
}
}  // namespace

}  // namespace sdk::sound
