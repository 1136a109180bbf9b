/*
 * Plays clips on a fixed set of audio sources, where one channel index ties together the source,
 * its mixer level, its entries in the two dictionaries and its running fade. Play claims the first
 * source whose clip is null, and Free clears that clip and the entries to release it. Fades and
 * the one-shot watch are coroutines stepped once a frame, and a fade-out or a finished one-shot
 * ends by releasing its channel. CreateChannels has to run before a channel can be used, so Play
 * calls it itself.
 */
#include "client/sound/framework/zel_sound_containers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/camera/camera.h"

namespace Zel::Sound {
namespace {
// Used to tell a zero fade time, which skips the coroutines and so keeps them from dividing by
// zero.
bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-6f; }
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
void CheckVolume(float v, const char* where) {
  if (v < 0 || v > 1) throw std::out_of_range(std::string(where) + ": volume is out of range. available range is 0.0 ~ 1.0");
}
}  // namespace

// Linear in decibels, not a logarithm of the volume: 0.25 gives -80 + 80 * 0.25 = -60.
float Zel_AudioSourceContainerBase::ToDecibel(float volume) {
  return DECIBEL_MIN + (DECIBEL_MAX - DECIBEL_MIN) * std::clamp(volume, 0.0f, 1.0f);
}

// Channels count from 0 and mixer parameters from 1: index 0 is "volume1".
std::string Zel_AudioSourceContainerBase::LevelName(uint8_t index) { return "volume" + std::to_string(index + 1); }

void Zel_AudioSourceContainerBase::SetLevel(uint8_t index, float db) {
  if (audioMixer) audioMixer->SetFloat(LevelName(index), db);
}

float Zel_AudioSourceContainerBase::ChannelLevel(uint8_t index) const {
  float v = DECIBEL_MIN;
  if (audioMixer && audioMixer->GetFloat(LevelName(index), v)) return v;
  return DECIBEL_MIN;
}

// Start and Play both come here, and the flag keeps the second call from adding another set of
// sources. Groups are looked up only in this one run, so audioMixer has to be set before it.
void Zel_AudioSourceContainerBase::CreateChannels() {
  if (created_) return;
  created_ = true;
  const uint8_t n = NumberOfAudioSource();
  audioSourceList.clear();
  audioSourceList.reserve(n);
  for (uint8_t i = 0; i < n; ++i) {
    auto* src = gameObject()->AddComponent<engine::AudioSource>();
    if (audioMixer) {
      auto groups = audioMixer->FindMatchingGroups(std::to_string(i + 1));
      // The first match is taken; without one the source keeps the output it was created with.
      if (!groups.empty()) src->outputAudioMixerGroup = groups.front();
    }
    audioSourceList.emplace_back(src);
  }
  // Called once the list is filled, so that an override can go through all the sources.
  OnCreate();
}

engine::AudioSource* Zel_AudioSourceContainerBase::GetAudioSourceBy(uint8_t index) const {
  return index < audioSourceList.size() ? audioSourceList[index].get() : nullptr;
}

// Stops the fade first, or it would go on changing the level under the channel's next clip.
// Clearing the clip is what marks the source as free for Play.
void Zel_AudioSourceContainerBase::Free(uint8_t index) {
  if (auto it = fades_.find(index); it != fades_.end()) {
    StopCoroutine(it->second);
    fades_.erase(it);
  }
  if (auto* src = GetAudioSourceBy(index)) {
    src->Stop();
    src->clip = nullptr;
  }
  currentPlaySourceDic.erase(index);
  clipReferenceDic.erase(index);
}

uint8_t Zel_AudioSourceContainerBase::Play(const std::shared_ptr<engine::AudioClip>& clip, bool isOneShot, float volume,
                                           float fadeInTime) {
  // Checked before anything changes, so a rejected volume leaves the channels as they were.
  CheckVolume(volume, "Zel_AudioSourceContainerBase, Play");
  CreateChannels();
  // Compares clip objects, not names. A hit returns the playing channel and ignores the new volume
  // and fade time; one-shots skip the check.
  if (!isOneShot && DisallowPlayingSameClip())
    for (auto& [i, c] : clipReferenceDic)
      if (c == clip) return i;
  // A full pool gives up channel 0 whatever its age: with three BGM channels taken, a fourth clip
  // stops channel 0 and gets index 0.
  if (currentPlaySourceDic.size() >= NumberOfAudioSource()) Free(0);
  for (uint8_t i = 0; i < audioSourceList.size(); ++i) {
    auto* src = audioSourceList[i].get();
    if (!src || src->clip) continue;
    src->clip = clip;
    // Gives the same level as ToDecibel for a checked volume: 0.5 becomes -40 dB.
    SetLevel(i, (volume - 1) * 80.0f);
    currentPlaySourceDic[i] = audioSourceList[i];
    clipReferenceDic[i] = clip;
    src->Play();
    if (!Approximately(fadeInTime, 0)) fades_[i] = StartCoroutine(FadeIn(i, volume, fadeInTime));
    // Must follow src->Play(), because the watch frees the channel as soon as it sees a source
    // that is not playing.
    if (isOneShot) StartCoroutine(OneShotWatch(i));
    return i;
  }
  // Reached when the loop finds no usable source, for example after the sources were destroyed.
  throw std::logic_error("there are no empty audioSource for any reason");
}

uint8_t Zel_AudioSourceContainerBase::Play(const std::string& clipPath, bool isOneShot, float volume, float fadeInTime) {
  auto clip = engine::AudioClip::Load(clipPath);
  if (!clip) throw std::invalid_argument("Zel_AudioSourceContainerBase: failed to load AudioClip from clipPath: " + clipPath);
  return Play(clip, isOneShot, volume, fadeInTime);
}

// Raises the level along the volume, converted to decibels: for volume 1 over 1 s, half a second
// in gives 0.5 and so -40 dB. The exact target is set at the end, since a frame seldom falls on
// the fade's last moment.
engine::Steps Zel_AudioSourceContainerBase::FadeIn(uint8_t index, float volume, float fadeInTime) {
  const float start = engine::Time::time();
  while (true) {
    const float elapsed = engine::Time::time() - start;
    if (elapsed > fadeInTime) {
      SetLevel(index, ToDecibel(volume));
      break;
    }
    SetLevel(index, ToDecibel(Lerp(0, volume, elapsed / fadeInTime)));
    co_yield engine::NextFrame{};
  }
  fades_.erase(index);
}

// Falls evenly in decibels: from -60, the halfway level is -70. The channel stays taken until the
// fade is over.
engine::Steps Zel_AudioSourceContainerBase::FadeOut(uint8_t index, float fadeOutTime) {
  const float start = engine::Time::time();
  // The fade starts from where the channel stands now, so a quiet channel does not jump up.
  const float from = std::clamp(ChannelLevel(index), DECIBEL_MIN, DECIBEL_MAX);
  while (true) {
    const float elapsed = engine::Time::time() - start;
    if (elapsed > fadeOutTime) break;
    SetLevel(index, Lerp(from, DECIBEL_MIN, elapsed / fadeOutTime));
    co_yield engine::NextFrame{};
  }
  // Erased before Free, which would otherwise find this entry and stop the coroutine it is being
  // called from.
  fades_.erase(index);
  Free(index);
}

engine::Steps Zel_AudioSourceContainerBase::OneShotWatch(uint8_t index) {
  while (true) {
    auto* src = GetAudioSourceBy(index);
    if (!src || !src->isPlaying()) break;
    co_yield engine::NextFrame{};
  }
  // Does nothing if the channel has been released by then.
  Stop(index, 0);
}

void Zel_AudioSourceContainerBase::Stop(uint8_t index, float fadeOutTime) {
  if (!currentPlaySourceDic.count(index)) return;
  if (!Approximately(fadeOutTime, 0)) {
    // Ends a running fade first, so two coroutines do not drive the same level. Stopping again
    // during a fade-out starts a new one from the level reached.
    if (auto it = fades_.find(index); it != fades_.end()) StopCoroutine(it->second);
    fades_[index] = StartCoroutine(FadeOut(index, fadeOutTime));
  } else {
    Free(index);
  }
}

// Matches by clip name, so separately loaded copies of a clip are found too. Returns a list of its
// own because Stop erases from clipReferenceDic while its caller loops. Where the same clip may
// not play twice, the first match is enough.
std::vector<uint8_t> Zel_AudioSourceContainerBase::MatchingIndices(const std::shared_ptr<engine::AudioClip>& clip) const {
  std::vector<uint8_t> out;
  for (auto& [i, c] : clipReferenceDic)
    if (c && clip && c->name() == clip->name()) {
      out.push_back(i);
      if (DisallowPlayingSameClip()) break;
    }
  return out;
}

void Zel_AudioSourceContainerBase::Stop(const std::shared_ptr<engine::AudioClip>& clip, float fadeOutTime) {
  for (uint8_t i : MatchingIndices(clip)) Stop(i, fadeOutTime);
}

// Picks channels by their source's clip, not by the dictionaries. Without a fade the dictionaries
// are then emptied, which also drops entries whose source is gone; with a fade they stay until
// each fade frees its channel.
void Zel_AudioSourceContainerBase::StopAll(float fadeOutTime) {
  for (uint8_t i = 0; i < audioSourceList.size(); ++i) {
    auto* src = audioSourceList[i].get();
    if (!src || !src->clip) continue;
    if (Approximately(fadeOutTime, 0))
      Free(i);
    else
      Stop(i, fadeOutTime);
  }
  if (Approximately(fadeOutTime, 0)) {
    currentPlaySourceDic.clear();
    clipReferenceDic.clear();
  }
}

void Zel_AudioSourceUtility::Pause(engine::AudioSource* source, bool pause) {
  if (!source) return;
  if (pause)
    source->Pause();
  else
    source->UnPause();
}

// Touches only the source: a fade on the channel keeps running on the clock during the pause.
void Zel_AudioSourceContainerBase::Pause(uint8_t index, bool pause) {
  auto it = currentPlaySourceDic.find(index);
  if (it == currentPlaySourceDic.end()) return;
  Zel_AudioSourceUtility::Pause(it->second.get(), pause);
}

void Zel_AudioSourceContainerBase::Pause(const std::shared_ptr<engine::AudioClip>& clip, bool pause) {
  for (uint8_t i : MatchingIndices(clip)) Pause(i, pause);
}

void Zel_AudioSourceContainerBase::PauseAll(bool pause) {
  for (auto& r : audioSourceList)
    if (auto* src = r.get(); src && src->clip) Zel_AudioSourceUtility::Pause(src, pause);
}

// Empties the pool but keeps its sources, so Play can use them again without new channels. Unlike
// StopAll(0) it also stops fades whose source no longer exists.
void Zel_AudioSourceContainerBase::Clear() {
  for (auto& [i, c] : fades_) StopCoroutine(c);
  fades_.clear();
  for (auto& r : audioSourceList)
    if (auto* src = r.get()) {
      src->Stop();
      src->clip = nullptr;
    }
  currentPlaySourceDic.clear();
  clipReferenceDic.clear();
}

void Zel_BgmContainerBase::OnCreate() {
  // Play leaves the loop flag alone, so setting it once here holds for each clip the channel gets.
  for (auto& r : audioSourceList)
    if (auto* src = r.get()) src->loop = true;
}

// Applies the volume kept in the field, so a SetVolume made before the mixer was loaded still
// takes effect. A mixer assigned beforehand is not replaced.
void Zel_MasterAudioMixerBase::Start() {
  if (!masterAudioMixer) masterAudioMixer = engine::AudioMixer::Load(MASTER_AUDIO_MIXER_PATH);
  if (masterAudioMixer) masterAudioMixer->SetFloat("mastervolume", volume);
}

void Zel_MasterAudioMixerBase::SetVolume(float v) {
  CheckVolume(v, "Zel_MasterAudioMixer, SetVolume");
  volume = v;
  if (masterAudioMixer) masterAudioMixer->SetFloat("mastervolume", v);
}

void EnsureAudioListener() {
  // An existing listener is kept, and without a main camera none is added.
  if (engine::FindObjectOfType<engine::AudioListener>()) return;
  if (auto* cam = engine::Camera::main()) cam->gameObject()->AddComponent<engine::AudioListener>();
}

void ThrowUnsupportedSoundType(SoundType type) {
  throw std::out_of_range("type: " + std::to_string(static_cast<int32_t>(type)) + " this soundtype is not supported");
}

}  // namespace Zel::Sound
