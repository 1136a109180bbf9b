/*
 * Models playback as clocks: clips keep only the length, channels and rate read from their header,
 * and no samples are decoded or mixed here. Sources and listeners enlist themselves in a shared
 * state, whose first use with an engine present adds a frame hook that advances each source by
 * unscaled time. Mixers stand apart from that state: they are parsed from JSON into groups and
 * named parameters, whose set values lie over defaults.
 */
#include "engine/audio/audio.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <boost/json.hpp>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/component_describer.h"
#include "engine/run_reset_value.h"

namespace engine {

namespace {

// The lists hold plain pointers without ownership: constructors add them and destructors must take
// them out. `installed` sits here so that a fresh state adds its hook again.
struct AudioState {
  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;
  float listenerVolume = 1;
  bool listenerPause = false;
  bool installed = false;
};

RunResetValue<AudioState, RunResetAtExit::kKept>& AudioRun() {
  static RunResetValue<AudioState, RunResetAtExit::kKept> s;
  return s;
}
// Kept outside the run state because the describer is registered once per process, while the hook
// belongs to a run.
bool g_describers = false;

void RegisterDescribers();

// Works without an engine too: `installed` then stays false and a later call adds the hook. The
// flag is set before the installing steps, so a nested call cannot add it twice.
AudioState& St() {
  AudioState& s = *AudioRun();
  if (!s.installed && Engine::Exists()) {
    s.installed = true;
    RegisterDescribers();
    // Sources move at the start of each frame, before anything of the frame reads them.
    Engine::Current().AddFrameHook(FramePhase::Input, [] {
      if (St().listenerPause) return;
      const double dt = Time::unscaledDeltaTime();
      // The walk uses a copy made of handles, so a change to the source list cannot upset the
      // iteration, and a source that is gone reads as null.
      std::vector<Ref<AudioSource>> list(St().sources.begin(), St().sources.end());
      for (auto& r : list)
        if (AudioSource* s = r.get()) s->Advance(dt);
    });
  }
  return s;
}

template <class T>
void Unlist(std::vector<T*>& v, T* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// libsndfile reads from memory through these.
struct MemoryFile {
  const std::vector<uint8_t>* bytes;
  sf_count_t pos = 0;
};
sf_count_t VioLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size()); }
sf_count_t VioSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->bytes->size());
  sf_count_t p = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f->pos + offset : size + offset;
  // Keeps `pos` within 0 and the size, which the read below relies on. With 100 bytes, an offset
  // of -10 from the end gives 90, and 250 from the start gives 100.
  f->pos = std::clamp<sf_count_t>(p, 0, size);
  return f->pos;
}
sf_count_t VioRead(void* ptr, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->bytes->size());
  // A read near the end is cut short: at position 90 of 100, a request for 32 bytes returns 10,
  // and the next one returns 0.
  sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - f->pos));
  if (n > 0) std::memcpy(ptr, f->bytes->data() + f->pos, static_cast<size_t>(n));
  f->pos += n;
  return n;
}
sf_count_t VioWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VioTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

AudioClip::AudioClip(std::string name, int32_t samples, int32_t channels, int32_t frequency)
    : samples_(samples), channels_(channels), frequency_(frequency) {
  SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int32_t samples, int32_t channels, int32_t frequency) {
  return std::make_shared<AudioClip>(std::move(name), samples, channels, frequency);
}

// Opening the data is enough to fill `info`, so the handle is closed before the checks and `bytes`
// need not outlive the call.
std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::vector<uint8_t>& bytes, std::string name, std::string* error) {
  MemoryFile file{&bytes};
  SF_VIRTUAL_IO io{VioLength, VioSeek, VioRead, VioWrite, VioTell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) {
    if (error) *error = sf_strerror(nullptr);
    return nullptr;
  }
  sf_close(sf);
  // The frame count is 64 bits wide in libsndfile but 32 in the clip; this bound keeps the cast
  // below exact.
  if (info.samplerate <= 0 || info.channels <= 0 || info.frames < 0 || info.frames > INT32_MAX) {
    if (error) *error = "the audio header is out of range";
    return nullptr;
  }
  return Create(std::move(name), static_cast<int32_t>(info.frames), info.channels, info.samplerate);
}

// Tries the path as given, then with each extension. A candidate that exists but cannot be read
// logs a warning and the search goes on. The clip is named after the last path part without an
// added extension: "sfx/hit" gives "hit".
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::string base = path;
  if (auto slash = base.rfind('/'); slash != std::string::npos) base = base.substr(slash + 1);
  for (const std::string& candidate : {path, path + ".wav", path + ".ogg"}) {
    auto bytes = Resources::LoadBytes(candidate);
    if (!bytes) continue;
    std::string err;
    if (auto clip = FromBytes(*bytes, base, &err)) return clip;
    Debug::LogWarning("Audio clip " + candidate + " could not be read: " + err);
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const std::string& text, std::string* error) {
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text, ec);
  auto fail = [error](const std::string& why) -> std::shared_ptr<AudioMixer> {
    if (error) *error = why;
    return nullptr;
  };
  if (ec || !v.is_object()) return fail("the mixer text is not a JSON object");
  const auto& o = v.as_object();
  auto mixer = std::make_shared<AudioMixer>();
  if (auto* n = o.if_contains("name"); n && n->is_string()) mixer->SetName(std::string(n->as_string()));
  if (auto* g = o.if_contains("groups")) {
    if (!g->is_array()) return fail("\"groups\" is not a list");
    for (const auto& e : g->as_array()) {
      if (!e.is_string()) return fail("a group is not a text");
      std::string path(e.as_string());
      // The name is what follows the last slash, so "Master/Music" gives "Music"; a path without a
      // slash is its own name.
      std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
      mixer->groups_.push_back(std::make_shared<AudioMixerGroup>(name, mixer.get(), path));
    }
  }
  if (auto* p = o.if_contains("parameters")) {
    if (!p->is_array()) return fail("\"parameters\" is not a list");
    for (const auto& e : p->as_array()) {
      const auto* po = e.if_object();
      const auto* n = po ? po->if_contains("name") : nullptr;
      if (!n || !n->is_string()) return fail("a parameter has no name");
      Param param;
      if (const auto* d = po->if_contains("default")) {
        if (!d->is_number()) return fail("the default of a parameter is not a number");
        param.defaultValue = static_cast<float>(d->to_number<double>());
      }
      std::string key(n->as_string());
      // A repeated name is listed once, at its first place, while the last entry's default wins.
      if (!mixer->params_.count(key)) mixer->param_order_.push_back(key);
      mixer->params_[key] = param;
    }
  }
  return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& path) {
  auto text = Resources::LoadText(path);
  if (!text) return nullptr;
  std::string err;
  auto m = FromJson(*text, &err);
  if (!m) Debug::LogWarning("Audio mixer " + path + " could not be read: " + err);
  return m;
}

// Matches any part of the full path, case included: "Mus" finds "Master/Music", and an empty text
// finds every group.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> out;
  for (const auto& g : groups_)
    if (g->path().find(subPath) != std::string::npos) out.push_back(g);
  return out;
}

// Only parameters declared in the JSON can be set; an unknown name adds nothing.
bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  it->second.value = value;
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  // A set value hides the default until `ClearFloat` removes it. For an unknown name `value` is
  // left untouched.
  value = it->second.value.value_or(it->second.defaultValue);
  return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  it->second.value.reset();
  return true;
}

std::vector<std::string> AudioMixer::exposedParameters() const { return param_order_; }

// ---------------------------------------------------------------------------------------------

AudioSource::AudioSource() { St().sources.push_back(this); }
// Copies the settings but not the playback position or flags, and enlists the copy as a source of
// its own.
AudioSource::AudioSource(const AudioSource& o)
    : MonoBehaviour(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop), mute(o.mute), playOnAwake(o.playOnAwake),
      outputAudioMixerGroup(o.outputAudioMixerGroup) {
  St().sources.push_back(this);
}
AudioSource::~AudioSource() {
  // `ifMade` avoids creating the state, and with it a frame hook, merely to remove a pointer from
  // it.
  if (AudioState* s = AudioRun().ifMade()) Unlist(s->sources, this);
}
const std::vector<AudioSource*>& AudioSource::all() { return St().sources; }

void AudioSource::OnEnable() {
  // A clip set after AddComponent is picked up at the first advance.
  if (playOnAwake && !playing_) {
    // Marks the start as provisional: `playing_` is true even without a clip until `Advance`
    // confirms or cancels it.
    auto_played_ = true;
    playing_ = true;
    paused_ = false;
    time_ = 0;
  }
}
void AudioSource::OnDisable() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Play() {
  // Clearing the mark makes this an explicit start, which `Advance` will not cancel when
  // `playOnAwake` is false. Playing again restarts from 0.
  auto_played_ = false;
  if (!clip) {
    playing_ = false;
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Stop() {
  auto_played_ = false;
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioSource::Pause() {
  // A paused source keeps `playing_` true, so `UnPause` resumes at the same time; pausing a
  // stopped source does nothing.
  if (playing_) paused_ = true;
}
void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(float t) {
  float len = clip ? clip->length() : 0;
  time_ = std::clamp(static_cast<double>(t), 0.0, static_cast<double>(len));
}

// The small addend absorbs rounding: a product of 4409.9999999 counts as sample 4410, not 4409.
int32_t AudioSource::timeSamples() const { return clip ? static_cast<int32_t>(std::floor(time_ * clip->frequency() + 1e-6)) : 0; }

void AudioSource::Advance(double dt) {
  if (auto_played_) {  // played on awake: the settings made after AddComponent count
    auto_played_ = false;
    // A confirmed start falls through, so this first step already counts towards the time.
    if (!playOnAwake || !clip) {
      playing_ = false;
      return;
    }
  }
  if (!playing_ || paused_ || !clip || !isActiveAndEnabled() || gameObject()->isTemplateAsset()) return;
  const double len = clip->length();
  // A negative pitch holds the position instead of playing backwards; a step of 0.1 s at pitch 2
  // adds 0.2 s.
  time_ += dt * std::max(0.0f, pitch);
  // Must precede the wrap below, since `fmod` by zero gives NaN.
  if (len <= 0) {
    playing_ = false;
    time_ = 0;
    return;
  }
  if (time_ >= len - 1e-6) {
    if (loop) {
      // Keeps the overshoot, even across several passes: with a length of 2 s, 4.5 becomes 0.5.
      time_ = std::fmod(time_, len);
      // The end test has a tolerance, so 1.9999995 of 2 s gets here and `fmod` leaves it
      // unchanged; it is taken as the start of the next pass.
      if (time_ > len - 1e-6) time_ = 0;
    } else {
      playing_ = false;
      time_ = 0;
    }
  }
}

// ---------------------------------------------------------------------------------------------

AudioListener::AudioListener() { St().listeners.push_back(this); }
AudioListener::~AudioListener() {
  if (AudioState* s = AudioRun().ifMade()) Unlist(s->listeners, this);
}
float AudioListener::volume() { return St().listenerVolume; }
void AudioListener::SetVolume(float v) { St().listenerVolume = v; }
bool AudioListener::pause() { return St().listenerPause; }
void AudioListener::SetPause(bool p) { St().listenerPause = p; }
int AudioListener::activeCount() {
  int n = 0;
  for (AudioListener* l : St().listeners)
    if (l->gameObject() && l->isActiveAndEnabled()) ++n;
  return n;
}

namespace {
void RegisterDescribers() {
  if (g_describers) return;
  g_describers = true;
  // Gives a line such as: clip="hit" playing t=0.50 vol=1 loop. The loop, mute and group parts
  // appear only when set.
  RegisterComponentDescriber<AudioSource>([](const AudioSource& s) {
    std::string out = s.clip ? "clip=\"" + s.clip->name() + "\"" : std::string("clip=none");
    out += s.isPlaying() ? " playing" : s.isPaused() ? " paused" : " stopped";
    char t[32];
    std::snprintf(t, sizeof t, " t=%.2f", static_cast<double>(s.time()));
    out += t;
    out += " vol=" + Num(s.volume);
    if (s.loop) out += " loop";
    if (s.mute) out += " mute";
    if (s.outputAudioMixerGroup) out += " group=\"" + s.outputAudioMixerGroup->name() + "\"";
    return out;
  });
}
}  // namespace

}  // namespace engine
