/*
 * Simulates movie playback on the engine's clock: it reads small JSON files for a movie's length
 * and moves players through statuses and time. Players enter themselves in a shared run state when
 * constructed and leave it when destroyed; a frame hook in the Input phase, added once an engine
 * exists, updates each of them. Start, Pause and Stop act at once, while Update handles preparing,
 * file switches, looping and the end. Control calls, switches, ends and errors go to one shared
 * event log.
 */
#include "sdk/movie/movie.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <boost/json.hpp>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/time.h"
#include "engine/ui/ui_query.h"
#include "engine/run_reset_value.h"

namespace sdk::movie {

namespace {

struct MovieState {
  std::string folder;
  // Tells a folder set to an empty string from no folder set, which falls back to the streaming
  // assets folder.
  bool folderSet = false;
  int preparingFrames = 1;
  // Borrowed pointers: each Player must take itself out before it goes away.
  std::vector<Player*> players;
  std::vector<MovieEvent> events;
  uint32_t nextId = 1;
  // Kept in the state, so a fresh state adds its own frame hook.
  bool installed = false;
};

// Hands out the holder and not the state, so that ~Player can ask whether a state exists without
// making one.
engine::RunResetValue<MovieState, engine::RunResetAtExit::kKept>& MovieRun() {
  static engine::RunResetValue<MovieState, engine::RunResetAtExit::kKept> s;
  return s;
}
// Outside the run state, so the describer is registered once per process and not once per run.
bool g_describers = false;
void RegisterDescribers();

// Returns the state and, on the first call made while an engine exists, adds the frame hook.
// Earlier calls still work on the state; a later one then brings the hook.
MovieState& St() {
  MovieState& s = *MovieRun();
  if (!s.installed && engine::Engine::Exists()) {
    s.installed = true;
    RegisterDescribers();
    engine::Engine::Current().AddFrameHook(engine::FramePhase::Input, [] {
      const int64_t frame = engine::Time::frameCount();
      const double dt = engine::Time::unscaledDeltaTime();
      // Walks a copy and looks each pointer up in the live list before use, so a change to the
      // list during the pass neither breaks the loop nor reaches a removed player.
      std::vector<Player*> list = St().players;
      for (Player* p : list)
        if (std::find(St().players.begin(), St().players.end(), p) != St().players.end()) p->Update(frame, dt);
    });
  }
  return s;
}

int64_t Frame() { return engine::Engine::Exists() ? engine::Time::frameCount() : 0; }

void Log(EventKind kind, const std::string& file, uint32_t player, std::string detail = {}) {
  MovieEvent e;
  e.frame = Frame();
  e.unscaledTime = engine::Engine::Exists() ? engine::Time::unscaledTimeAsDouble() : 0;
  e.kind = kind;
  e.file = file;
  e.player = player;
  e.detail = std::move(detail);
  St().events.push_back(std::move(e));
}

std::string Resolve(const std::string& path) {
  // An empty path stays empty and does not turn into the folder itself.
  if (path.empty()) return path;
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  return (std::filesystem::path(MovieSystem::folder()) / p).string();
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

const char* StatusName(Status s) {
  switch (s) {
    case Status::Stop: return "Stop";
    case Status::Opening: return "Opening";
    case Status::ReadingHeader: return "ReadingHeader";
    case Status::Preparing: return "Preparing";
    case Status::Ready: return "Ready";
    case Status::Playing: return "Playing";
    case Status::PlayEnd: return "PlayEnd";
    case Status::Error: return "Error";
  }
  return "?";
}

const char* EventKindName(EventKind k) {
  switch (k) {
    case EventKind::FileSet: return "file-set";
    case EventKind::FileAppended: return "file-appended";
    case EventKind::Start: return "start";
    case EventKind::Pause: return "pause";
    case EventKind::Resume: return "resume";
    case EventKind::Stop: return "stop";
    case EventKind::End: return "end";
    case EventKind::Error: return "error";
    case EventKind::Volume: return "volume";
    case EventKind::Switch: return "switch";
  }
  return "?";
}

bool WriteMovieFile(const std::string& path, const MovieInfo& info) {
  boost::json::object root{{"format", "ludra-movie"}, {"version", 1},          {"lengthMs", info.lengthMs},
                           {"width", info.width},     {"height", info.height}, {"fps", info.fps}};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << boost::json::serialize(root);
  return static_cast<bool>(out);
}

// Parses into a local and copies it to info only after the checks pass, so a failed read leaves
// the caller's info as it was. Format, version and length are required; width, height and fps keep
// their defaults when absent or not numbers.
bool ReadMovieFile(const std::string& path, MovieInfo& info, std::string* error) {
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
  if (ec || !v.is_object()) return fail("not a movie: " + path);
  const auto& o = v.as_object();
  const auto* format = o.if_contains("format");
  const auto* version = o.if_contains("version");
  if (!format || !format->is_string() || format->as_string() != "ludra-movie") return fail("not a movie: " + path);
  if (!version || !version->is_int64() || version->as_int64() != 1) return fail("unknown movie version: " + path);
  MovieInfo out;
  const auto* len = o.if_contains("lengthMs");
  if (!len || !len->is_number()) return fail("a movie without a length: " + path);
  // A number that is no whole number of the field's type (1.5, 1e30) is refused, never raised
  // out of the reader.
  try {
    out.lengthMs = engine::json::ReadInteger<int64_t>(*len, "lengthMs");
    if (const auto* w = o.if_contains("width"); w && w->is_number()) out.width = engine::json::ReadInteger<int32_t>(*w, "width");
    if (const auto* h = o.if_contains("height"); h && h->is_number())
      out.height = engine::json::ReadInteger<int32_t>(*h, "height");
  } catch (const engine::json::JsonError& e) {
    return fail(std::string("a movie value out of range: ") + e.what() + ": " + path);
  }
  if (const auto* f = o.if_contains("fps"); f && f->is_number()) out.fps = static_cast<float>(f->to_number<double>());
  // Zero length is accepted; Update guards its loop against it.
  if (out.lengthMs < 0) return fail("a movie of negative length: " + path);
  info = out;
  return true;
}

// ---------------------------------------------------------------------------------------------

Player::Player() : id_(St().nextId++) { St().players.push_back(this); }
Player::~Player() {
  // St would make a state, or add the hook, just to remove a player from it.
  MovieState* s = MovieRun().ifMade();
  if (!s) return;
  auto& v = s->players;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Player::SetFile(const std::string& path, SetMode mode) {
  if (mode == SetMode::New) files_.clear();
  files_.push_back(path);
  Log(mode == SetMode::New ? EventKind::FileSet : EventKind::FileAppended, path, id_);
}

void Player::SetVolume(float v) {
  if (v == volume_) return;
  volume_ = v;
  Log(EventKind::Volume, current_ >= 0 ? files_[static_cast<size_t>(current_)] : std::string(), id_, "volume=" + Num(v));
}

// Makes files_[index] the current file and reads its header into info_. current_ moves even on
// failure, so it then names the file that could not be read, while info_ keeps its former
// contents.
bool Player::Open(int index) {
  current_ = index;
  const std::string& file = files_[static_cast<size_t>(index)];
  std::string err;
  if (!ReadMovieFile(Resolve(file), info_, &err)) {
    status_ = Status::Error;
    Log(EventKind::Error, file, id_, err);
    return false;
  }
  return true;
}

// Begins again at the first file whatever the status was. It clears the pause, so a pause meant
// for the new start has to come after this call.
void Player::Start() {
  time_ = 0;
  file_start_ = 0;
  paused_ = false;
  current_ = -1;
  info_ = {};
  start_frame_ = Frame();
  if (files_.empty()) {
    status_ = Status::Error;
    Log(EventKind::Error, {}, id_, "no file");
    return;
  }
  if (!Open(0)) return;
  status_ = Status::Opening;
  Log(EventKind::Start, files_[0], id_,
      "volume=" + Num(volume_) + " loop=" + (loop_ ? "1" : "0") + " files=" + std::to_string(files_.size()));
}

void Player::Stop() {
  // A second Stop adds no event.
  if (status_ == Status::Stop) return;
  status_ = Status::Stop;
  paused_ = false;
  time_ = 0;
  Log(EventKind::Stop, current_ >= 0 ? files_[static_cast<size_t>(current_)] : std::string(), id_);
}

void Player::Pause(bool pause) {
  if (pause == paused_) return;
  paused_ = pause;
  Log(pause ? EventKind::Pause : EventKind::Resume, current_ >= 0 ? files_[static_cast<size_t>(current_)] : std::string(), id_);
}

// Rounds because summed frame times can fall just short: 0.29999999999 s gives 300000, where
// cutting would give 299999.
int64_t Player::GetTime() const { return static_cast<int64_t>(std::llround(time_ * 1e6)); }

void Player::Update(int64_t frame, double dt) {
  // Relies on the numeric order of Status, Opening (1) to Ready (4).
  if (status_ >= Status::Opening && status_ <= Status::Ready) {
    const int64_t since = frame - start_frame_;
    if (since >= St().preparingFrames) {
      status_ = Status::Playing;  // at time 0, paused or not
    } else {
      // With 6 preparing frames, updates 0 to 5 frames after the start give statuses 1, 2, 3, 4,
      // 4, 4, and the one 6 frames after gives Playing.
      status_ = static_cast<Status>(std::min<int64_t>(4, 1 + since));
    }
    return;
  }
  if (status_ != Status::Playing || paused_) return;
  time_ += dt;
  // Past the end of the current file: the next appended one plays on, then loop or end.
  while (status_ == Status::Playing) {
    // One large dt can cross several files. With files of 1000 and 2000 ms and time 3.2, the first
    // end is 1.0 and the second 3.0; when looping, 3.0 is subtracted and the first file plays on
    // at 0.2.
    const double end = file_start_ + static_cast<double>(info_.lengthMs) / 1000.0;
    // The tolerance absorbs rounding in the sum: ten steps of 0.1 add up to slightly less than 1.0
    // and must still reach an end at 1.0.
    if (time_ < end - 1e-9) break;
    if (current_ + 1 < static_cast<int>(files_.size())) {
      file_start_ = end;
      if (!Open(current_ + 1)) {
        // Open has set Error; the time is held at the join between the files.
        time_ = end;
        break;
      }
      Log(EventKind::Switch, files_[static_cast<size_t>(current_)], id_);
      continue;
    }
    // After the last file, end is the length of the whole list. If it were 0, subtracting it would
    // change nothing and this loop would never finish.
    if (loop_ && end > 0) {
      time_ -= end;
      file_start_ = 0;
      if (!Open(0)) break;
      continue;
    }
    // Rests on the movie's length however far dt overshot it.
    time_ = end;
    status_ = Status::PlayEnd;
    Log(EventKind::End, files_[static_cast<size_t>(current_)], id_);
  }
}

// ---------------------------------------------------------------------------------------------

void MovieSystem::SetFolder(const std::string& folder) {
  St().folder = folder;
  St().folderSet = true;
}
std::string MovieSystem::folder() {
  if (St().folderSet) return St().folder;
  return engine::Engine::Exists() ? engine::Application::streamingAssetsPath() : std::string();
}
// Negative counts become 0, with which the first update after a start already gives Playing.
void MovieSystem::SetPreparingFrames(int frames) { St().preparingFrames = std::max(0, frames); }
int MovieSystem::preparingFrames() { return St().preparingFrames; }
const std::vector<MovieEvent>& MovieSystem::events() { return St().events; }
void MovieSystem::ClearEvents() { St().events.clear(); }

MovieController::MovieController() : player_(std::make_unique<Player>()) {}
// The copy gets a new Player with its own id and takes over only files, volume and loop. Status,
// time and pause stay behind, so copying a playing controller gives a stopped one. The setters
// used here log events for the new player.
MovieController::MovieController(const MovieController& o) : MonoBehaviour(o), player_(std::make_unique<Player>()) {
  for (size_t i = 0; i < o.player_->files().size(); ++i)
    player_->SetFile(o.player_->files()[i], i == 0 ? SetMode::New : SetMode::Append);
  player_->SetVolume(o.player_->volume());
  player_->SetLoop(o.player_->loop());
}
MovieController::~MovieController() = default;
// Puts a stop event in the log if the player was not stopped; ~Player alone would remove it
// without one.
void MovieController::OnDestroy() { player_->Stop(); }

namespace {
void RegisterDescribers() {
  if (g_describers) return;
  g_describers = true;
  // Yields text such as: Playing paused t=1.50 file="a.movie" vol=0.5 loop.
  engine::RegisterComponentDescriber<MovieController>([](const MovieController& c) {
    const Player& p = c.player();
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", static_cast<double>(p.GetTime()) / 1e6);
    std::string out = std::string(StatusName(p.GetStatus())) + (p.IsPaused() ? " paused" : "") + " t=" + t;
    if (p.currentFile() >= 0) out += " file=\"" + p.files()[static_cast<size_t>(p.currentFile())] + "\"";
    out += " vol=" + Num(p.volume());
    if (p.loop()) out += " loop";
    return out;
  });
}
}  // namespace

}  // namespace sdk::movie
