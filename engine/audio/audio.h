#pragma once
// Engine audio: clips, sources, a mixer and the listener. Nothing is heard; a clip is what its
// file's header says (length, samples, frequency, channels; read from WAV or Ogg Vorbis bytes
// through libsndfile) and a source keeps its play position in unscaled time, advanced at the
// start of every frame (a source started in frame k is at 0 in k and moves on from k + 1) by
// the frame's unscaled delta x pitch. A clip that does not loop stops at its end.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

class AudioClip : public Object {
 public:
  AudioClip(std::string name, int32_t samples, int32_t channels, int32_t frequency);
  // A clip of the given shape (no audio data).
  static std::shared_ptr<AudioClip> Create(std::string name, int32_t samples, int32_t channels, int32_t frequency);
  // Reads the header of WAV or Ogg Vorbis bytes; null (and `error` set) when libsndfile cannot
  // read them.
  static std::shared_ptr<AudioClip> FromBytes(const std::vector<uint8_t>& bytes, std::string name, std::string* error = nullptr);
  // From the built-in resources: "path", "path.wav" or "path.ogg"; null when none reads.
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0; }
  int32_t samples() const { return samples_; }
  int32_t channels() const { return channels_; }
  int32_t frequency() const { return frequency_; }

 private:
  int32_t samples_ = 0, channels_ = 0, frequency_ = 0;
};

class AudioMixer;

class AudioMixerGroup : public Object {
 public:
  AudioMixerGroup(std::string name, AudioMixer* mixer, std::string path) : mixer_(mixer), path_(std::move(path)) {
    SetName(std::move(name));
  }
  AudioMixer* audioMixer() const { return mixer_; }
  const std::string& path() const { return path_; }  // "Master/1"

 private:
  AudioMixer* mixer_;
  std::string path_;
};

// A mixer from a JSON text of the built-in resources:
//   {"name": "Master", "groups": ["Master", "Master/1", ...],
//    "parameters": [{"name": "volume1", "default": 0}, ...]}
// Groups keep their order; a group's name is the last part of its path. Exposed parameters are
// floats with a default; Set/Get/Clear work on them only.
class AudioMixer : public Object {
 public:
  static std::shared_ptr<AudioMixer> FromJson(const std::string& text, std::string* error = nullptr);
  // From the built-in resources (the JSON text at `path`); null when missing or unreadable.
  static std::shared_ptr<AudioMixer> Load(const std::string& path);

  // Groups whose path contains `subPath`, in order ("" gives every group).
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(const std::string& subPath) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }
  // False when no exposed parameter has the name.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  bool ClearFloat(const std::string& name);
  std::vector<std::string> exposedParameters() const;

 private:
  struct Param {
    float defaultValue = 0;
    std::optional<float> value;
  };
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, Param> params_;
  std::vector<std::string> param_order_;
};

class AudioSource : public MonoBehaviour {
 public:
  AudioSource();
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused.
  bool isPlaying() const { return playing_ && !paused_ && clip; }
  bool isPaused() const { return playing_ && paused_ && clip; }
  // The play position in seconds (and in samples of the clip).
  float time() const { return static_cast<float>(time_); }
  void SetTime(float t);
  int32_t timeSamples() const;

  // Advances by `dt` seconds (the frame's start calls it with the unscaled delta).
  void Advance(double dt);
  static const std::vector<AudioSource*>& all();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  bool paused_ = false;
  bool auto_played_ = false;
  double time_ = 0;
};

class AudioListener : public Behaviour {
 public:
  AudioListener();
  ~AudioListener() override;
  // The master volume and pause of everything heard (each run starts at 1 and not paused).
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool p);
  // Listeners on active objects.
  static int activeCount();
};

}  // namespace engine
