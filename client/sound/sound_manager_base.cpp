/*
 * Starts, stops and retires the playbacks of the three categories. A play request passes its
 * limits, lets CreateSound look up and register the cue sheet, and puts the new playback into its
 * category's list. Stopping acts only on the playback itself: the next OnUpdate reads the new
 * status, runs the callbacks, disposes the playback and erases it. OnUpdate therefore has to keep
 * running, or ended sounds stay in the lists and count against the limits. An exclusive voice is
 * the exception and replaces its namesakes at once.
 */
#include "client/sound/sound_manager_base.h"

#include <algorithm>

#include "client/core/log/debug_log.h"

namespace Ludra::Sound {
using Zel::Common::DebugLog;

SoundManagerCore::SoundManagerCore(engine::MonoBehaviour* owner, InfoFn info) : owner_(owner), info_(std::move(info)) {
  bgm_.reserve(SoundConstants::BgmMaxCount);
  se_.reserve(SoundConstants::SeMaxCount);
  voice_.reserve(SoundConstants::VoiceMaxCount);
}

SoundManagerCore::~SoundManagerCore() = default;

SoundManagerCore::List* SoundManagerCore::ListOf(SoundCategory c) {
  switch (c) {
    case SoundCategory::Bgm: return &bgm_;
    case SoundCategory::Se: return &se_;
    case SoundCategory::Voice: return &voice_;
  }
  return nullptr;
}

float SoundManagerCore::SettingVolume(SoundCategory c) const {
  switch (c) {
    case SoundCategory::Bgm: return bgmVolume_;
    case SoundCategory::Se: return seVolume_;
    case SoundCategory::Voice: return voiceVolume_;
  }
  // Reached only by a value outside the enum. The 0 makes a sound created with it silent.
  DebugLog::LogError("Not Set SoundCategory!");
  return 0;
}

void SoundManagerCore::SetSettingVolume(SoundCategory c, float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  List* list = ListOf(c);
  // This check has to come before the assignment below, whose last branch would store the volume
  // of an unknown category as the voice volume.
  if (!list) {
    DebugLog::LogError("Not set soundSourceList");
    return;
  }
  (c == SoundCategory::Bgm ? bgmVolume_ : c == SoundCategory::Se ? seVolume_ : voiceVolume_) = v;
  for (auto& p : *list) p->SetSoundCategoryVolume(v);
}

std::unique_ptr<SoundPlayback> SoundManagerCore::CreateSound(SoundCategory category, const std::string& soundName,
                                                             bool isLowLatency, bool isLoop, std::function<void()> finish,
                                                             std::function<void(float, float)> playingSound) {
  SoundInfo info;
  if (info_) info_(category, soundName, info);
  // An empty sheet name is how the lookup says that it does not know the sound. Returning before
  // AddCueSheet keeps an empty name from being registered.
  if (info.cueSheet.empty()) return nullptr;
  cueSheetInfo_.AddCueSheet(info.cueSheet, info.assetKey, info.isStream, info.isBuiltIn);
  return std::make_unique<SoundPlayback>(owner_, owner_ ? owner_->gameObject() : nullptr, soundName, info.cueSheet, isLowLatency,
                                         isLoop, std::move(finish), SettingVolume(category), std::move(playingSound));
}

void SoundManagerCore::PlayBgm(const std::string& soundName, float fadeInTime, float fadeOutTime, float seekTime, float volume,
                               bool isCrossfade) {
  // The comparison lets a third entry in: with two songs in the list 2 > 2 is false and the new
  // one joins them, with three the request is dropped until an update has removed a faded one.
  if (volume <= 0 || static_cast<int32_t>(bgm_.size()) > SoundConstants::BgmMaxCount) return;
  // A song that is already fading out does not count, so asking for it again starts it anew.
  // Status is the one read at the last update.
  for (auto& p : bgm_)
    if (p->SoundName() == soundName && p->Status() == SoundStatus::Playing && !p->IsStopReserve()) return;
  // Cleared before the lookup, so an unknown name still fades out the old songs and leaves no
  // current BGM.
  currentBgm_ = nullptr;
  // Must be read before the new playback is added, as the list is never empty after that.
  const bool stoppedAny = !bgm_.empty();
  for (auto& p : bgm_) p->Stop(fadeOutTime);
  auto pb = CreateSound(SoundCategory::Bgm, soundName, false, false, nullptr, nullptr);
  if (!pb) return;
  pb->SetIsLoop(true);
  pb->SetPriority(SoundConstants::BgmPriority);
  currentBgm_ = pb.get();
  SoundPlayback* raw = pb.get();
  bgm_.push_back(std::move(pb));
  // With nothing to fade out there is no reason to wait. Otherwise the new song is held back while
  // the old one fades.
  if (isCrossfade || !stoppedAny)
    raw->Play(volume, fadeInTime, seekTime);
  else
    raw->PlayBgmDelayFadeOutTime(fadeInTime, seekTime, volume);
}

void SoundManagerCore::StopBgm(float fadeOutTime) {
  // The fading song stays in bgm_ but is no longer current, so pause, seek and volume calls do not
  // reach it any more.
  if (currentBgm_) currentBgm_->Stop(fadeOutTime);
  currentBgm_ = nullptr;
}
void SoundManagerCore::SeekBgm(float seekTime) {
  if (currentBgm_) currentBgm_->Seek(seekTime);
}
void SoundManagerCore::PauseBgm() {
  if (currentBgm_) currentBgm_->Pause();
}
void SoundManagerCore::ResumeBgm() {
  if (currentBgm_) currentBgm_->Resume();
}
void SoundManagerCore::SetBgmVolume(float volume) {
  if (currentBgm_) currentBgm_->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}
float SoundManagerCore::GetBgmVolume() const { return currentBgm_ ? currentBgm_->Volume() : 1.0f; }

void SoundManagerCore::PlaySe(const std::string& soundName, std::function<void()> finish,
                              std::function<void(float, float)> playingSound, bool isLoop, float volume, int32_t priority) {
  if (static_cast<int32_t>(se_.size()) >= SoundConstants::SeMaxCount) return;
  // The queue holds the names started since it was last cleared. A repeated name is dropped
  // without calling its finish.
  if (std::find(seQueue_.begin(), seQueue_.end(), soundName) != seQueue_.end()) return;
  if (volume <= 0) return;
  // finish is passed as a copy because the failure branch below still needs it.
  auto pb = CreateSound(SoundCategory::Se, soundName, false, isLoop, finish, std::move(playingSound));
  if (!pb) {
    if (finish) finish();
    return;
  }
  // Queued only after creation succeeded, so a name without a sheet does not block a later
  // request.
  seQueue_.push_back(soundName);
  SoundPlayback* raw = pb.get();
  se_.push_back(std::move(pb));
  raw->SetPriority(priority);
  raw->Play(volume, 0, 0);
}

std::vector<std::string> SoundManagerCore::GetAllPlayingSeSoundName() const {
  std::vector<std::string> out;
  for (auto& p : se_)
    if (!p->IsStop()) out.push_back(p->SoundName());
  return out;
}

void SoundManagerCore::StopSe(const std::string& soundName) {
  for (auto& p : se_)
    if (p->SoundName() == soundName) p->Stop(0);
}
void SoundManagerCore::StopAllSe() {
  for (auto& p : se_) p->Stop(0);
}

void SoundManagerCore::PlayVoice(const std::string& soundName, std::function<void()> finish,
                                 std::function<void(float, float)> playingSound, float volume, bool isExclusivePlay,
                                 int32_t priority) {
  if (volume <= 0 || static_cast<int32_t>(voice_.size()) >= SoundConstants::VoiceMaxCount) return;
  if (isExclusivePlay) {
    // The replaced voice keeps its sheet: the new one plays from it.
    for (auto it = voice_.begin(); it != voice_.end();) {
      if ((*it)->SoundName() != soundName) {
        ++it;
        continue;
      }
      // Taking ownership out of the list lets the replaced voice be stopped, disposed and freed
      // here instead of at the next update.
      std::unique_ptr<SoundPlayback> old = std::move(*it);
      it = voice_.erase(it);
      old->Stop(0);
      old->UpdateStatus();
      old->Dispose(false);
    }
  }
  auto pb = CreateSound(SoundCategory::Voice, soundName, false, false, finish, std::move(playingSound));
  if (!pb) {
    if (finish) finish();
    return;
  }
  SoundPlayback* raw = pb.get();
  voice_.push_back(std::move(pb));
  raw->SetPriority(priority);
  raw->Play(volume, 0, 0);
}

std::vector<std::string> SoundManagerCore::GetAllPlayingVoiceSoundName() const {
  std::vector<std::string> out;
  for (auto& p : voice_)
    if (!p->IsStop()) out.push_back(p->SoundName());
  return out;
}

void SoundManagerCore::StopVoice(const std::string& soundName) {
  for (auto& p : voice_)
    if (p->SoundName() == soundName) p->Stop(0);
}
void SoundManagerCore::StopAllVoice() {
  for (auto& p : voice_) p->Stop(0);
}

// Applies to all voices of that name. The old callbacks are overwritten without being called, and
// an empty function removes them.
void SoundManagerCore::SetVoiceOption(const std::string& soundName, float volume, std::function<void()> finish,
                                      std::function<void(float, float)> playingSound) {
  for (auto& p : voice_)
    if (p->SoundName() == soundName) {
      p->SetVolume(volume);
      p->OnFinish = finish;
      p->OnPlayingSound = playingSound;
    }
}

void SoundManagerCore::SoundAllStop() {
  // Stops the current song at once; one that is already fading out runs to the end of its fade.
  StopBgm(0);
  StopAllSe();
  StopAllVoice();
}

bool SoundManagerCore::IsPlaying(const std::string& soundName, SoundCategory category) const {
  const List* list = category == SoundCategory::Bgm     ? &bgm_
                     : category == SoundCategory::Se    ? &se_
                     : category == SoundCategory::Voice ? &voice_
                                                        : nullptr;
  if (!list) return false;
  // A playback begins with status Stop until UpdateStatus has read its source, so a sound counts
  // here from the first update after its start.
  for (auto& p : *list)
    if (p->SoundName() == soundName && !p->IsStop()) return true;
  return false;
}

void SoundManagerCore::UpdateList(List& list) {
  if (list.empty()) return;
  std::vector<SoundPlayback*> removes;
  // Callbacks may start new sounds into this list: walk by index over the entries seen at the start.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    SoundPlayback* p = list[i].get();
    // Cleared before the callbacks run, so a callback can start an effect whose name was used
    // since the last update.
    seQueue_.clear();
    p->UpdateStatus();
    if (p->OnPlayingSound) p->OnPlayingSound(p->ElapsedTime(), p->Length());
    if (!p->IsStop()) continue;
    // The entry is erased at the end of this pass, so the pointer must not outlive it.
    if (p == currentBgm_) currentBgm_ = nullptr;
    // Moved out first so that it runs once, even if the callback stops this same sound by name.
    // After Stop has called it, it is empty here.
    auto finish = std::move(p->OnFinish);
    p->OnFinish = nullptr;
    if (finish) finish();
    removes.push_back(p);
    const std::string sheet = p->CueSheetName();
    // The scan follows the finish callback, so a sound which that callback started from the same
    // sheet keeps the sheet loaded. If two entries of one sheet end in the same pass, the first
    // still sees the second and leaves the sheet; the second finds the first without a source and
    // removes it.
    bool shared = false;
    for (auto& q : list)
      if (q.get() != p && q->HasSource() && q->CueSheetName() == sheet &&
          std::find(removes.begin(), removes.end(), q.get()) == removes.end())
        shared = true;
    p->Dispose(!shared);
  }
  // Erasing waits until the walk is over, so the indexes above stay valid and no entry is skipped.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::unique_ptr<SoundPlayback>& q) {
                              return std::find(removes.begin(), removes.end(), q.get()) != removes.end();
                            }),
             list.end());
}

void SoundManagerCore::OnUpdate() {
  UpdateList(bgm_);
  UpdateList(se_);
  UpdateList(voice_);
}

}  // namespace Ludra::Sound
