/*
 * Splits the manager into two layers. SoundManagerCore holds the lists, volumes and play rules and
 * needs no template parameter; SoundManagerBase<T> owns one core, forwards calls to it and drives
 * it from Update. When the core needs to know where a sound comes from, it calls back through
 * InfoFn, which ends in the derived class's SetSoundInfo. Lookups can therefore only start once
 * the derived object is fully built.
 */
#pragma once
// The scene-wide sound manager: one list of playbacks per category, per-category limits, BGM
// exclusivity with fade-out, cross-fade or delayed start, one start per sound effect between two
// updates, the settings volumes, and removal of a cue sheet with its last playback. How a cue
// name becomes a sheet and an asset key is the concrete manager's (`SetSoundInfo`).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/sound/sound_playback.h"

namespace Ludra::Sound {

enum class SoundCategory : int32_t { Bgm = 0, Se = 1, Voice = 2 };

// PlayBgm compares with > and the other two with >=, so the lists hold up to 3 songs, 20 effects
// and 5 voices. The extra song slot leaves room for a new song while two others fade out.
struct SoundConstants {
  static constexpr int32_t BgmMaxCount = 2;
  static constexpr int32_t SeMaxCount = 20;
  static constexpr int32_t VoiceMaxCount = 5;
  static constexpr int32_t BgmPriority = 255;
  static constexpr int32_t DefaultSePriority = 1;
  static constexpr int32_t DefaultVoicePriority = 100;
  static constexpr int32_t SystemQuestClearSePriority = 2;
  static constexpr float MasterGameVolume = 1.0f;
  static constexpr float MasterBgmVolume = 1.0f;
  static constexpr float MasterSeVolume = 1.0f;
  static constexpr float MasterVoiceVolume = 1.0f;
  static constexpr float DefaultFadeInTime = 0.5f;
  static constexpr float DefaultFadeOutTime = 0.5f;
  static constexpr float DefaultSeekTime = 0;
  static constexpr float DefaultVolume = 1.0f;
  static constexpr float MypageTapReactionBgmVolume = 0.2f;
};

struct SoundPlayOption;

// Non-generic core of the manager; `SoundManagerBase<T>` puts it on a singleton behaviour.
class SoundManagerCore {
 public:
  using List = std::vector<std::unique_ptr<SoundPlayback>>;
  // Answer of the lookup. A sheet counts as streamed and downloaded unless the lookup changes the
  // two flags, and an empty cueSheet means that the sound cannot be played.
  struct SoundInfo {
    std::string assetKey;
    std::string cueSheet;
    bool isStream = true;
    bool isBuiltIn = false;
  };
  using InfoFn = std::function<void(SoundCategory, const std::string&, SoundInfo&)>;

  SoundManagerCore(engine::MonoBehaviour* owner, InfoFn info);
  ~SoundManagerCore();

  // Lets effects that were already started since the last update start again.
  void ResetQueue() { seQueue_.clear(); }
  void OnUpdate();
  void SoundAllStop();
  void PlayBgm(const std::string& soundName, float fadeInTime, float fadeOutTime, float seekTime, float volume, bool isCrossfade);
  void StopBgm(float fadeOutTime);
  void SeekBgm(float seekTime);
  void PauseBgm();
  void ResumeBgm();
  void SetBgmVolume(float volume);
  float GetBgmVolume() const;
  void PlaySe(const std::string& soundName, std::function<void()> finish, std::function<void(float, float)> playingSound,
              bool isLoop, float volume, int32_t priority);
  std::vector<std::string> GetAllPlayingSeSoundName() const;
  void StopSe(const std::string& soundName);
  void StopAllSe();
  void PlayVoice(const std::string& soundName, std::function<void()> finish, std::function<void(float, float)> playingSound,
                 float volume, bool isExclusivePlay, int32_t priority);
  std::vector<std::string> GetAllPlayingVoiceSoundName() const;
  void StopVoice(const std::string& soundName);
  void SetVoiceOption(const std::string& soundName, float volume, std::function<void()> finish,
                      std::function<void(float, float)> playingSound);
  void StopAllVoice();
  bool IsPlaying(const std::string& soundName, SoundCategory category) const;

  // Returns 0 and logs an error for a value outside the enum.
  float SettingVolume(SoundCategory c) const;
  // The cue sheets registered so far (each once, on its first sound).
  CueSheetRegistrar& CueSheetInfo() { return cueSheetInfo_; }
  // Clamps to 0..1 and applies the result to the sounds already in the list as well as to later
  // ones.
  void SetSettingVolume(SoundCategory c, float v);

  // Returns null when the lookup gives no sheet. The caller owns the result, which is neither
  // started nor in a list yet.
  std::unique_ptr<SoundPlayback> CreateSound(SoundCategory category, const std::string& soundName, bool isLowLatency, bool isLoop,
                                             std::function<void()> finish, std::function<void(float, float)> playingSound);

  const List& BgmSourceList() const { return bgm_; }
  const List& SeSourceList() const { return se_; }
  const List& VoiceSourceList() const { return voice_; }
  List& VoiceList() { return voice_; }
  List& SeList() { return se_; }
  // Borrowed from bgm_. Null when no song was started, after StopBgm and once the song has ended,
  // so do not keep it across an update.
  SoundPlayback* CurrentBgm() const { return currentBgm_; }

 private:
  List* ListOf(SoundCategory c);
  // Refreshes the entries of one list, runs their callbacks and removes those that have stopped.
  void UpdateList(List& list);

  // Not owned. The playbacks use it to run coroutines, and its game object becomes the parent of
  // theirs.
  engine::MonoBehaviour* owner_;
  InfoFn info_;
  // Names of the effects started since the last clearing; used only to refuse repeats.
  std::deque<std::string> seQueue_;
  // Points to an entry of bgm_ or is null. Code that erases that entry must reset it first.
  SoundPlayback* currentBgm_ = nullptr;
  List bgm_, se_, voice_;
  // Category volumes in 0..1. They are multiplied with a playback's own volume and handed to new
  // playbacks on creation.
  float bgmVolume_ = 1, seVolume_ = 1, voiceVolume_ = 1;
  CueSheetRegistrar cueSheetInfo_;
};

// Singleton behaviour around the core. The forwarding methods are virtual so that a concrete
// manager can add its own work around them.
template <class T>
class SoundManagerBase : public Zel::Common::Zel_SingletonBehaviour<T> {
 public:
  // MakeCore only stores a lambda that captures this. SetSoundInfo is still pure virtual at this
  // point, so nothing may be played from this constructor.
  SoundManagerBase() : core_(MakeCore()) {}
  // A copy starts with empty lists: playbacks belong to the manager that started them.
  SoundManagerBase(const SoundManagerBase& o) : Zel::Common::Zel_SingletonBehaviour<T>(o), core_(MakeCore()) {}

  // Fills in where the sound is found. Leave cueSheet empty to refuse it; isStream arrives as true
  // and isBuiltIn as false, so set them only where they differ.
  virtual void SetSoundInfo(SoundCategory soundCategory, const std::string& soundName, std::string& assetKey,
                            std::string& cueSheet, bool& isStream, bool& isBuiltIn) = 0;

  // Goes through the virtual OnUpdate, so an override there runs with the engine's update.
  void Update() override { OnUpdate(); }
  virtual void OnUpdate() { core_->OnUpdate(); }
  virtual void SoundAllStop() { core_->SoundAllStop(); }
  virtual void StopBgm(float fadeOutTime) { core_->StopBgm(fadeOutTime); }
  virtual void SeekBgm(float seekTime) { core_->SeekBgm(seekTime); }
  virtual void PauseBgm() { core_->PauseBgm(); }
  virtual void ResumeBgm() { core_->ResumeBgm(); }
  // Changes the current song only and is lost with it. SetSettingBgmVolume changes the category
  // and also holds for later songs.
  virtual void SetBgmVolume(float v) { core_->SetBgmVolume(v); }
  virtual float GetBgmVolume() const { return core_->GetBgmVolume(); }
  virtual std::vector<std::string> GetAllPlayingSeSoundName() const { return core_->GetAllPlayingSeSoundName(); }
  virtual void StopSe(const std::string& n) { core_->StopSe(n); }
  virtual void StopAllSe() { core_->StopAllSe(); }
  virtual std::vector<std::string> GetAllPlayingVoiceSoundName() const { return core_->GetAllPlayingVoiceSoundName(); }
  virtual void StopVoice(const std::string& n) { core_->StopVoice(n); }
  virtual void StopAllVoice() { core_->StopAllVoice(); }
  bool IsPlaying(const std::string& n, SoundCategory c) const { return core_->IsPlaying(n, c); }

  float SettingBgmVolume() const { return core_->SettingVolume(SoundCategory::Bgm); }
  void SetSettingBgmVolume(float v) { core_->SetSettingVolume(SoundCategory::Bgm, v); }
  float SettingSeVolume() const { return core_->SettingVolume(SoundCategory::Se); }
  void SetSettingSeVolume(float v) { core_->SetSettingVolume(SoundCategory::Se, v); }
  float SettingVoiceVolume() const { return core_->SettingVolume(SoundCategory::Voice); }
  void SetSettingVoiceVolume(float v) { core_->SetSettingVolume(SoundCategory::Voice, v); }

  SoundManagerCore& Core() { return *core_; }
  const SoundManagerCore& Core() const { return *core_; }

 protected:
  // Both constructors need a core of their own, because the lambda and the owner pointer are bound
  // to this object. Sharing or copying a core would send lookups to the other manager. A new core
  // also starts with category volumes of 1.
  std::unique_ptr<SoundManagerCore> MakeCore() {
    return std::make_unique<SoundManagerCore>(this,
                                              [this](SoundCategory c, const std::string& n, SoundManagerCore::SoundInfo& i) {
                                                SetSoundInfo(c, n, i.assetKey, i.cueSheet, i.isStream, i.isBuiltIn);
                                              });
  }
  void OnInitialize() override { core_->ResetQueue(); }

  std::unique_ptr<SoundManagerCore> core_;
};

}  // namespace Ludra::Sound
