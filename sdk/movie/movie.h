#pragma once
// Stand-in for the movie player of the sound middleware: a controller component holds a player
// that plays a list of movie files as one movie (files set new or appended), with volume, loop,
// pause, stop, a time in microseconds and the player's status, and an event log of what would
// have been shown. Nothing is decoded.
//
// The movie file is ours: JSON {"format": "ludra-movie", "version": 1, "lengthMs": 5000,
// "width": 1920, "height": 1080, "fps": 30}.
//
// Time: players update at the start of every frame. A start in frame k prepares for
// `MovieSystem::preparingFrames()` frames (default 1: statuses 1-4 in k), then reads Playing at
// time 0; the time then runs in unscaled seconds. A start that is paused at once still becomes
// Playing, at time 0, and holds there (a first frame ready to show). At the end of a file the
// next appended file plays on (its time added to the movie's); after the last one the movie
// loops to 0 or reads PlayEnd. A missing or unreadable file gives Error, at the start or at the
// switch to an appended file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace sdk::movie {

enum class Status { Stop = 0, Opening = 1, ReadingHeader = 2, Preparing = 3, Ready = 4, Playing = 5, PlayEnd = 6, Error = 7 };
const char* StatusName(Status s);
enum class SetMode { New = 0, Append = 1 };

struct MovieInfo {
  int64_t lengthMs = 0;
  int32_t width = 0;
  int32_t height = 0;
  float fps = 30;
};

bool WriteMovieFile(const std::string& path, const MovieInfo& info);
bool ReadMovieFile(const std::string& path, MovieInfo& info, std::string* error = nullptr);

enum class EventKind {
  FileSet = 0,
  FileAppended = 1,
  Start = 2,
  Pause = 3,
  Resume = 4,
  Stop = 5,
  End = 6,
  Error = 7,
  Volume = 8,
  Switch = 9
};
const char* EventKindName(EventKind k);

struct MovieEvent {
  int64_t frame = 0;
  double unscaledTime = 0;
  EventKind kind = EventKind::Start;
  std::string file;
  uint32_t player = 0;
  std::string detail;
};

class Player {
 public:
  Player();
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  uint32_t id() const { return id_; }
  // New replaces the list (for the next start); Append adds a file that plays on after the others.
  void SetFile(const std::string& path, SetMode mode = SetMode::New);
  const std::vector<std::string>& files() const { return files_; }
  void SetVolume(float v);
  float volume() const { return volume_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  void Start();
  void Stop();
  void Pause(bool pause);
  bool IsPaused() const { return paused_; }
  Status GetStatus() const { return status_; }
  // Microseconds since the start of the movie (all its files).
  int64_t GetTime() const;
  // The file now shown (-1 before a start) and its header.
  int currentFile() const { return current_; }
  const MovieInfo& currentInfo() const { return info_; }

  // One update at the start of frame `frame` after `dt` unscaled seconds (the frame hook calls it).
  void Update(int64_t frame, double dt);

 private:
  bool Open(int index);
  uint32_t id_;
  std::vector<std::string> files_;
  float volume_ = 1;
  bool loop_ = false;
  bool paused_ = false;
  Status status_ = Status::Stop;
  int64_t start_frame_ = 0;
  int current_ = -1;
  MovieInfo info_;
  double time_ = 0;        // seconds into the movie
  double file_start_ = 0;  // movie time at which the current file began
};

class MovieSystem {
 public:
  // Relative movie paths are read against this folder (default: the streaming assets folder).
  static void SetFolder(const std::string& folder);
  static std::string folder();
  static void SetPreparingFrames(int frames);
  static int preparingFrames();
  static const std::vector<MovieEvent>& events();
  static void ClearEvents();
};

// The component that shows a movie: it owns the player.
class MovieController : public engine::MonoBehaviour {
 public:
  MovieController();
  MovieController(const MovieController& o);
  ~MovieController() override;
  Player& player() { return *player_; }
  const Player& player() const { return *player_; }

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<Player> player_;
};

}  // namespace sdk::movie
