#pragma once
// The framework's own sound: pools of engine audio sources (BGM, sound effects, voices) whose
// channels are tied to the groups and exposed level parameters of an engine mixer, a master
// mixer and a manager that routes by sound type. It does not use the sound middleware.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "engine/audio/audio.h"
#include "engine/component.h"
#include "engine/steps.h"

namespace Zel::Sound {

struct Zel_SoundDefine {
  enum class SoundType : int32_t { Bgm = 0, Se = 1, Voice = 2 };
};
using SoundType = Zel_SoundDefine::SoundType;

// A clip with the asset path it was loaded from.
struct Zel_AudioClipEntry {
  Zel_AudioClipEntry(std::string assetPath, std::shared_ptr<engine::AudioClip> clip)
      : assetPath(std::move(assetPath)), clip(std::move(clip)) {}
  std::string assetPath;
  std::shared_ptr<engine::AudioClip> clip;
};

struct Zel_AudioSourceUtility {
  // Pauses the source, or resumes it when `pause` is false; nothing without a source.
  static void Pause(engine::AudioSource* source, bool pause);
};

class Zel_AudioSourceContainerBase : public engine::MonoBehaviour {
 public:
  static constexpr float DECIBEL_MIN = -80.0f;
  static constexpr float DECIBEL_MAX = 0.0f;
  // A volume 0..1 as a mixer level (clamped outside 0..1).
  static float ToDecibel(float volume);

  std::shared_ptr<engine::AudioMixer> audioMixer;
  std::vector<engine::Ref<engine::AudioSource>> audioSourceList;
  std::map<uint8_t, engine::Ref<engine::AudioSource>> currentPlaySourceDic;
  std::map<uint8_t, std::shared_ptr<engine::AudioClip>> clipReferenceDic;

  virtual uint8_t NumberOfAudioSource() const = 0;
  virtual void OnCreate() {}
  virtual bool DisallowPlayingSameClip() const { return false; }

  // Volume outside 0..1: std::out_of_range; no free channel: std::logic_error.
  uint8_t Play(const std::shared_ptr<engine::AudioClip>& clip, bool isOneShot, float volume, float fadeInTime);
  // Loads the clip from the built-in resources; a path that loads none: std::invalid_argument.
  uint8_t Play(const std::string& clipPath, bool isOneShot, float volume, float fadeInTime);
  void Stop(uint8_t index, float fadeOutTime);
  void Stop(const std::shared_ptr<engine::AudioClip>& clip, float fadeOutTime);
  void StopAll(float fadeOutTime);
  void Pause(uint8_t index, bool pause);
  void Pause(const std::shared_ptr<engine::AudioClip>& clip, bool pause);
  void PauseAll(bool pause);
  engine::AudioSource* GetAudioSourceBy(uint8_t index) const;
  void Clear();
  // The channel's level in decibels as the mixer holds it (DECIBEL_MIN when it has none).
  float ChannelLevel(uint8_t index) const;
  // Makes the channels (run on start; callable earlier by owners that need them at once).
  void CreateChannels();

 protected:
  void Start() override { CreateChannels(); }

 private:
  static std::string LevelName(uint8_t index);
  void SetLevel(uint8_t index, float db);
  void Free(uint8_t index);
  std::vector<uint8_t> MatchingIndices(const std::shared_ptr<engine::AudioClip>& clip) const;
  engine::Steps FadeIn(uint8_t index, float volume, float fadeInTime);
  engine::Steps FadeOut(uint8_t index, float fadeOutTime);
  engine::Steps OneShotWatch(uint8_t index);
  bool created_ = false;
  std::map<uint8_t, engine::Coroutine> fades_;
};

class Zel_BgmContainerBase : public Zel_AudioSourceContainerBase {
 public:
  static constexpr uint8_t NUMBER_OF_BGM = 3;
  uint8_t NumberOfAudioSource() const override { return NUMBER_OF_BGM; }
  bool DisallowPlayingSameClip() const override { return true; }
  void OnCreate() override;
  void PlayCrossFade() {}
};
class Zel_SeContainerBase : public Zel_AudioSourceContainerBase {
 public:
  static constexpr uint8_t NUMBER_OF_SE = 20;
  uint8_t NumberOfAudioSource() const override { return NUMBER_OF_SE; }
};
class Zel_VoiceContainerBase : public Zel_AudioSourceContainerBase {
 public:
  static constexpr uint8_t NUMBER_OF_VOICE = 6;
  uint8_t NumberOfAudioSource() const override { return NUMBER_OF_VOICE; }
};
class Zel_BgmContainer : public Zel_BgmContainerBase {};
class Zel_SeContainer : public Zel_SeContainerBase {};
class Zel_VoiceContainer : public Zel_VoiceContainerBase {};

class Zel_MasterAudioMixerBase : public engine::MonoBehaviour {
 public:
  static constexpr const char* MASTER_AUDIO_MIXER_PATH = "Audio/Zel_MasterAudioMixer";
  std::shared_ptr<engine::AudioMixer> masterAudioMixer;
  float volume = 1;
  // Volume outside 0..1: std::out_of_range.
  void SetVolume(float v);

 protected:
  void Start() override;
};
class Zel_MasterAudioMixer : public Zel_MasterAudioMixerBase {};

template <class T>
class Zel_SoundManagerBase : public Zel::Common::Zel_SingletonBehaviour<T> {
 public:
  engine::Ref<Zel_MasterAudioMixer> masterAudioMixer;
  engine::Ref<Zel_BgmContainer> bgmContainer;
  engine::Ref<Zel_SeContainer> seContainer;
  engine::Ref<Zel_VoiceContainer> voiceContainer;

  virtual std::string TemplatePath() const { return "Zel_SoundManager"; }

  uint8_t Play(SoundType type, const std::shared_ptr<engine::AudioClip>& clip, float fadeInTime, float volume, bool isOneShot) {
    return Pool(type).Play(clip, isOneShot, volume, fadeInTime);
  }
  uint8_t Play(SoundType type, const std::string& clipPath, float fadeInTime, float volume, bool isOneShot) {
    return Pool(type).Play(clipPath, isOneShot, volume, fadeInTime);
  }
  void Pause(SoundType type, const std::shared_ptr<engine::AudioClip>& clip, bool pause) { Pool(type).Pause(clip, pause); }
  void Pause(SoundType type, uint8_t index, bool pause) { Pool(type).Pause(index, pause); }
  void Stop(SoundType type, const std::shared_ptr<engine::AudioClip>& clip, float f) { Pool(type).Stop(clip, f); }
  void Stop(SoundType type, uint8_t index, float f) { Pool(type).Stop(index, f); }

 protected:
  void OnInitialize() override;
  void OnFinalize() override {
    for (Zel_AudioSourceContainerBase* p : {static_cast<Zel_AudioSourceContainerBase*>(bgmContainer.get()),
                                            static_cast<Zel_AudioSourceContainerBase*>(seContainer.get()),
                                            static_cast<Zel_AudioSourceContainerBase*>(voiceContainer.get())})
      if (p) p->Clear();
  }

 private:
  Zel_AudioSourceContainerBase& Pool(SoundType type);
};

// Adds an audio listener to the main camera's object when the scene has none.
void EnsureAudioListener();
[[noreturn]] void ThrowUnsupportedSoundType(SoundType type);

template <class T>
void Zel_SoundManagerBase<T>::OnInitialize() {
  EnsureAudioListener();
}

template <class T>
Zel_AudioSourceContainerBase& Zel_SoundManagerBase<T>::Pool(SoundType type) {
  Zel_AudioSourceContainerBase* p = nullptr;
  switch (type) {
    case SoundType::Bgm: p = bgmContainer.get(); break;
    case SoundType::Se: p = seContainer.get(); break;
    case SoundType::Voice: p = voiceContainer.get(); break;
    default: ThrowUnsupportedSoundType(type);
  }
  if (!p) throw std::logic_error("the pool of this sound type is not set");
  return *p;
}

class Zel_SoundManager : public Zel_SoundManagerBase<Zel_SoundManager> {};

}  // namespace Zel::Sound
