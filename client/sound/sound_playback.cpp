/*
 * Wraps one middleware source on a game object of its own, with its volume, fades, delayed start
 * and finish callback, and registers cue sheets. Play and Stop drive the source, while tweens
 * change the volume over time and a coroutine on the owner handles the delayed start. The stored
 * status changes only in UpdateStatus, so the owner of a playback has to call that regularly and
 * call Dispose when the sound has ended. After Dispose the source is null and the playback calls
 * do nothing.
 */
#include "client/sound/sound_playback.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Ludra::Sound {
namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// One hook shared by all registrars, created on first use.
engine::Hook<CueSheetRegistrar::LocalPathResolver>& Resolver() {
  static engine::RunResetValue<engine::Hook<CueSheetRegistrar::LocalPathResolver>> r;
  return *r;
}
}  // namespace

SoundPlayback::SoundPlayback(engine::MonoBehaviour* owner, engine::GameObject* parent, const std::string& name,
                             const std::string& cueSheet, bool isLowLatency, bool isLoop, std::function<void()> finish,
                             float soundCategoryVolume, std::function<void(float, float)> playingSound)
    : OnPlayingSound(std::move(playingSound)), OnFinish(std::move(finish)), owner_(owner), soundName_(name),
      categoryVolume_(soundCategoryVolume), isLoop_(isLoop) {
  auto* go = engine::GameObject::Create(std::string(kObjectPrefix) + name);
  if (parent) go->transform()->SetParent(parent->transform(), false);
  auto* src = go->AddComponent<sdk::sound::SoundSource>();
  src->cueName = name;
  src->cueSheet = cueSheet;
  src->lowLatency = isLowLatency;
  src->loop = isLoop;
  source_ = engine::Ref<sdk::sound::SoundSource>(src);
}

SoundPlayback::~SoundPlayback() {
  // The tween's and the coroutine's functions hold this, so both must end before the object does.
  // The game object is left to Dispose.
  tween_.Kill();
  if (delayed_ && owner_) owner_->StopCoroutine(delayed_);
}

void SoundPlayback::ApplyLevel() {
  if (!source_) return;
  // Clamping happens here and not in the setters: a volume of 3 is kept as 3 but sounds as 1. With
  // 0.5 and a category volume of 0.4 the level is 0.2.
  source_->SetVolume(Clamp01(volume_) * Clamp01(categoryVolume_) * 1.0f);
}

void SoundPlayback::SetVolume(float v) {
  volume_ = v;
  ApplyLevel();
}

void SoundPlayback::SetSoundCategoryVolume(float v) {
  categoryVolume_ = v;
  ApplyLevel();
}

void SoundPlayback::SetIsLoop(bool v) {
  isLoop_ = v;
  if (source_) source_->loop = v;
}

void SoundPlayback::SetPriority(int32_t p) {
  priority_ = p;
  // The source gets at most 255 in either direction, while Priority() still returns the value
  // asked for: 300 stays 300 here and becomes 255 there.
  if (source_) source_->priority = std::clamp(p, -255, 255);
}

std::string SoundPlayback::CueSheetName() const { return source_ ? source_->cueSheet : std::string(); }

void SoundPlayback::Play(float volume, float fadeInTime, float seekTime) {
  if (!source_) return;
  if (fadeInTime > 0) {
    // The tween reads its starting point from volume_, so this has to be 0 before the tween is
    // made.
    SetVolume(0);
    tween_.Kill();
    tween_ = engine::tween::To([this] { return volume_; }, [this](float v) { SetVolume(v); }, volume, fadeInTime);
  } else {
    SetVolume(volume);
  }
  if (seekTime > 0) {
    source_->SetStartTime(static_cast<int64_t>(seekTime * 1000));
    handle_ = source_->Play();
    // Set back so that a later Play on this source starts at the beginning again.
    source_->SetStartTime(0);
  } else {
    handle_ = source_->Play();
  }
}

void SoundPlayback::CallFinish() {
  // Emptied before the call, so a second Stop, or one made from within the callback, does not run
  // it again.
  auto f = std::move(OnFinish);
  OnFinish = nullptr;
  if (f) f();
}

void SoundPlayback::Stop(float fadeOutTime) {
  // Must come first: a delayed start that is still waiting would otherwise resume the sound after
  // it was stopped.
  if (delayed_ && owner_) owner_->StopCoroutine(delayed_);
  delayed_ = {};
  if (!source_) return;
  // Set at once, although a fade keeps the source playing for a while. PlayBgm uses it to tell a
  // leaving song from one that goes on.
  isStopReserve_ = true;
  if (fadeOutTime > 0) {
    tween_.Kill();
    // With a fade, the source stops and finish runs only when the volume has reached 0; without
    // one, both happen inside this call.
    tween_ =
        engine::tween::To([this] { return volume_; }, [this](float v) { SetVolume(v); }, 0.0f, fadeOutTime).OnComplete([this] {
          if (source_) source_->Stop();
          CallFinish();
        });
  } else {
    tween_.Kill();
    source_->Stop();
    CallFinish();
  }
}

void SoundPlayback::Seek(float seekTime) {
  if (!source_) return;
  source_->Stop();
  source_->SetStartTime(static_cast<int64_t>(seekTime * 1000));
  handle_ = source_->Play();
  source_->SetStartTime(0);
}

void SoundPlayback::Pause() {
  if (source_) source_->Pause(true);
}
void SoundPlayback::Resume() {
  if (source_) source_->Pause(false);
}

// Playing and pausing in the same step makes the source hold its position until the wait is over.
// The wait is a fixed half second, whatever fade-out time the old song was given.
engine::Steps SoundPlayback::DelayedStart(float fadeInTime, float seekTime, float volume) {
  Play(volume, fadeInTime, seekTime);
  Pause();
  co_yield engine::WaitForSeconds{0.5f};
  Resume();
  // The coroutine is at its end, so a later Stop has nothing left to cancel.
  delayed_ = {};
}

void SoundPlayback::PlayBgmDelayFadeOutTime(float fadeInTime, float seekTime, float volume) {
  if (!owner_) return;
  delayed_ = owner_->StartCoroutine(DelayedStart(fadeInTime, seekTime, volume));
}

void SoundPlayback::UpdateStatus() {
  if (!source_) return;
  // The cast works only while both enums use the same numbers.
  status_ = static_cast<SoundStatus>(static_cast<int32_t>(source_->status()));
}

// Prep does not count as stopped, so a sound that is still loading is not removed.
bool SoundPlayback::IsStop() const {
  return status_ == SoundStatus::Stop || status_ == SoundStatus::PlayEnd || status_ == SoundStatus::Error;
}

float SoundPlayback::ElapsedTime() const {
  int64_t samples = 0;
  int32_t rate = 0;
  if (!handle_.GetNumPlayedSamples(samples, rate) || samples < 1 || rate <= 0) return 0;
  // For example 24000 samples at a rate of 48000 give 0.5 seconds.
  return static_cast<float>(static_cast<double>(samples) / rate);
}

// Only a length above 0 is cached. If the sheet or cue is not found the result is 0 and the next
// call looks again.
float SoundPlayback::Length() {
  if (lengthCache_ > 0) return lengthCache_;
  if (!source_) return 0;
  const auto* sheet = sdk::sound::SoundSystem::GetCueSheet(source_->cueSheet);
  if (!sheet) return 0;
  const auto* cue = sheet->Find(source_->cueName);
  if (!cue) return 0;
  lengthCache_ = static_cast<float>(cue->lengthMs) / 1000.0f;
  return lengthCache_;
}

void SoundPlayback::Dispose(bool isRemoveCuesheet) {
  tween_.Kill();
  if (delayed_ && owner_) owner_->StopCoroutine(delayed_);
  delayed_ = {};
  if (!source_) return;
  // Has to happen while source_ is still set, since the sheet name is read from it.
  if (isRemoveCuesheet) sdk::sound::SoundSystem::RemoveCueSheet(source_->cueSheet);
  engine::Object::Destroy(source_->gameObject());
  source_->Stop();
  // Makes HasSource false, by which the manager sees that this playback no longer needs its sheet,
  // and turns a second Dispose into a no-op.
  source_ = {};
}

auto CueSheetRegistrar::LocalFilePathResolver() -> engine::Hook<LocalPathResolver>& { return Resolver(); }

std::optional<std::string> CueSheetRegistrar::LocalFilePath(const std::string& assetKey) {
  if (!Resolver()) return std::nullopt;
  return Resolver()(assetKey);
}

void CueSheetRegistrar::AddCueSheet(const std::string& cueSheet, const std::string& assetKey, bool isStream, bool isBuiltIn) {
  if (sdk::sound::SoundSystem::GetCueSheet(cueSheet)) return;
  std::string sheetPath = assetKey + sdk::sound::kCueSheetSuffix;
  std::string streamPath = isStream ? assetKey + sdk::sound::kStreamSuffix : std::string();
  if (!isBuiltIn) {
    // If the lookup does not know the file, the path built from the asset key is used as it is.
    sheetPath = LocalFilePath(sheetPath).value_or(sheetPath);
    if (!streamPath.empty()) streamPath = LocalFilePath(streamPath).value_or(streamPath);
  }
  sdk::sound::SoundSystem::AddCueSheet(cueSheet, sheetPath, streamPath);
}

}  // namespace Ludra::Sound
