#pragma once
// Stand-in for the sound middleware: cue sheets (a sheet file with named cues and an optional
// stream file), sources that play one cue of one sheet into a playback handle, and an event log
// of everything that would have been heard. Nothing is decoded or mixed.
//
// The sheet file is ours: JSON {"format": "ludra-cuesheet", "version": 1, "cues": [{"name":
// "bgm_0001", "lengthMs": 90000, "samplingRate": 48000, "streamed": true}, ...]}, stored under
// the cue-sheet suffix (".acb"); a streamed cue's data would be in the stream file (".awb").
//
// Time: the stand-in updates at the start of every frame. A cue started in frame k reads Prep
// in k and Playing from k + 1; its played samples are the unscaled seconds it has been playing
// (from k + 1) x its sampling rate (a start offset is not counted); it reads PlayEnd once the
// rest of the cue after the offset has played; a looping play never ends; a pause holds the
// samples; a stop is immediate. An unknown sheet or cue, a streamed cue whose sheet has no
// readable stream file, or an injected error gives Error at the start.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"

namespace sdk::sound {

enum class Status { Stop = 0, Prep = 1, Playing = 2, PlayEnd = 3, Error = 4 };
const char* StatusName(Status s);

inline constexpr const char* kCueSheetSuffix = ".acb";
inline constexpr const char* kStreamSuffix = ".awb";

struct CueInfo {
  std::string name;
  int64_t lengthMs = 0;
  int32_t samplingRate = 48000;
  bool streamed = false;
};

struct CueSheet {
  std::string name;
  std::string sheetPath;   // resolved (absolute or as given)
  std::string streamPath;  // empty: none
  std::vector<CueInfo> cues;
  const CueInfo* Find(const std::string& cue) const;
  std::vector<std::string> cueNames() const;
};

// Reading and writing the sheet file (fixtures write sheets with it).
bool WriteCueSheetFile(const std::string& path, const std::vector<CueInfo>& cues);
// False (and `error` set) when the file is missing or not a sheet of ours.
bool ReadCueSheetFile(const std::string& path, std::vector<CueInfo>& cues, std::string* error = nullptr);

enum class EventKind {
  SheetAdded = 0,
  SheetRemoved = 1,
  Start = 2,
  Pause = 3,
  Resume = 4,
  Stop = 5,
  End = 6,
  Error = 7,
  Volume = 8
};
const char* EventKindName(EventKind k);

struct SoundEvent {
  int64_t frame = 0;
  double unscaledTime = 0;
  EventKind kind = EventKind::Start;
  std::string cue;
  std::string sheet;
  uint32_t playback = 0;
  std::string detail;  // e.g. "startMs=2500 volume=0.8 loop=0", an error's reason
};

// A handle to one start of a cue. A default handle (id 0) is no playback: it reads Stop.
class Playback {
 public:
  Playback() = default;
  explicit Playback(uint32_t id) : id_(id) {}
  uint32_t id() const { return id_; }
  Status status() const;
  // Samples played since the start (offset not counted) and the cue's rate; false for no playback.
  bool GetNumPlayedSamples(int64_t& samples, int32_t& rate) const;
  void Stop() const;
  void Pause() const;
  void Resume() const;
  bool IsPaused() const;

 private:
  uint32_t id_ = 0;
};

class SoundSystem {
 public:
  // Folder that relative sheet and stream paths are read against (default: the streaming
  // assets folder). Every engine run starts with the default, no sheets, no log.
  static void SetFolder(const std::string& folder);
  static std::string folder();
  // Registers a sheet from its files. A name that is registered already keeps its sheet (and
  // returns it); an unreadable sheet file registers nothing (null, an Error event).
  static const CueSheet* AddCueSheet(const std::string& name, const std::string& sheetPath, const std::string& streamPath = {});
  static const CueSheet* GetCueSheet(const std::string& name);
  static bool RemoveCueSheet(const std::string& name);
  static std::vector<std::string> cueSheetNames();

  // Every start of this cue (in any sheet) gives Error until cleared.
  static void InjectError(const std::string& cue);
  static void ClearInjectedErrors();

  static const std::vector<SoundEvent>& events();
  static void ClearEvents();
  // The playbacks that are Prep or Playing.
  static std::vector<Playback> activePlaybacks();
};

// A source on a scene object: plays one cue of one sheet.
class SoundSource : public engine::MonoBehaviour {
 public:
  SoundSource();
  SoundSource(const SoundSource& o);
  ~SoundSource() override;

  std::string cueName;
  std::string cueSheet;
  bool loop = false;
  int32_t priority = 0;
  bool lowLatency = false;  // the voice pool for low-latency voices

  float volume() const { return volume_; }
  // Applies to the current playback too (a Volume event when it changes).
  void SetVolume(float v);
  int64_t startTime() const { return start_ms_; }  // milliseconds
  void SetStartTime(int64_t ms) { start_ms_ = ms < 0 ? 0 : ms; }

  Playback Play();
  void Stop();
  // true pauses, false resumes.
  void Pause(bool pause);
  Status status() const { return playback_.status(); }
  Playback playback() const { return playback_; }

 protected:
  void OnDestroy() override;

 private:
  float volume_ = 1;
  int64_t start_ms_ = 0;
  Playback playback_;
};

}  // namespace sdk::sound
