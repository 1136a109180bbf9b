#pragma once
// One sound being played (one cue of one cue sheet on a middleware source of its own) and the
// registration of cue sheets with the middleware before their first cue plays.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "sdk/sound/sound.h"
#include "engine/hook.h"

namespace Ludra::Sound {

// Copy of the middleware source status.
enum class SoundStatus : int32_t { Stop = 0, Prep = 1, Playing = 2, PlayEnd = 3, Error = 4 };

class SoundPlayback {
 public:
  static constexpr const char* kObjectPrefix = "SoundPlayback_";

  SoundPlayback(engine::MonoBehaviour* owner, engine::GameObject* parent, const std::string& name, const std::string& cueSheet,
                bool isLowLatency, bool isLoop, std::function<void()> finish, float soundCategoryVolume,
                std::function<void(float, float)> playingSound);
  ~SoundPlayback();
  SoundPlayback(const SoundPlayback&) = delete;
  SoundPlayback& operator=(const SoundPlayback&) = delete;

  void Play(float volume, float fadeInTime, float seekTime);
  void Stop(float fadeOutTime);
  void Seek(float seekTime);
  void Pause();
  void Resume();
  // Starts, pauses at once and resumes half a second later (the BGM start after a fade-out).
  void PlayBgmDelayFadeOutTime(float fadeInTime, float seekTime, float volume);
  void UpdateStatus();
  bool IsStop() const;
  void Dispose(bool isRemoveCuesheet);

  float Volume() const { return volume_; }
  void SetVolume(float v);
  float SoundCategoryVolume() const { return categoryVolume_; }
  // The level stays the play's own volume times the new category volume.
  void SetSoundCategoryVolume(float v);
  bool IsLoop() const { return isLoop_; }
  void SetIsLoop(bool v);
  int32_t Priority() const { return priority_; }
  void SetPriority(int32_t p);
  SoundStatus Status() const { return status_; }
  const std::string& SoundName() const { return soundName_; }
  std::string CueSheetName() const;
  float ElapsedTime() const;
  float Length();
  bool IsStopReserve() const { return isStopReserve_; }
  bool HasSource() const { return static_cast<bool>(source_); }
  // The middleware source (tests read its level and state); null after Dispose.
  sdk::sound::SoundSource* Source() const { return source_.get(); }

  std::function<void(float, float)> OnPlayingSound;
  std::function<void()> OnFinish;

 private:
  void ApplyLevel();
  void CallFinish();
  engine::Steps DelayedStart(float fadeInTime, float seekTime, float volume);

  engine::Ref<engine::MonoBehaviour> owner_;
  engine::Ref<sdk::sound::SoundSource> source_;
  sdk::sound::Playback handle_;
  SoundStatus status_ = SoundStatus::Stop;
  std::string soundName_;
  float volume_ = 1;
  float categoryVolume_ = 1;
  bool isLoop_ = false;
  int32_t priority_ = 0;
  float lengthCache_ = 0;
  bool isStopReserve_ = false;
  engine::Coroutine delayed_;
  engine::tween::Tween tween_;
};

// Registers cue sheets with the middleware. Downloaded sheets are read from their local files,
// which the resource manager knows: start-up installs the lookup.
class CueSheetRegistrar {
 public:
  using LocalPathResolver = std::function<std::optional<std::string>(const std::string& assetKey)>;
  static engine::Hook<LocalPathResolver>& LocalFilePathResolver();
  static std::optional<std::string> LocalFilePath(const std::string& assetKey);
  // Nothing happens when the middleware holds the sheet already.
  void AddCueSheet(const std::string& cueSheet, const std::string& assetKey, bool isStream, bool isBuiltIn);
};

}  // namespace Ludra::Sound
