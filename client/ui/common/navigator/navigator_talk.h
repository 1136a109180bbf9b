#pragma once
// A screen's navigator: shows its 2D character, plays its motions, its balloon talk and its
// system voices with lip-sync, and ends the talk motion when the balloon or the voice is done.
// A screen presenter owns one and forwards its navigator operations to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/sound/sound_defines.h"
#include "client/ui/common/navigator/navigator_talk_data.h"
#include "client/ui/common/navigator/portrait_character.h"
#include "engine/steps.h"

namespace Ludra {

class NavigatorTalk {
 public:
  NavigatorTalk();
  NavigatorTalk(const NavigatorTalk&) = delete;
  NavigatorTalk& operator=(const NavigatorTalk&) = delete;

  // What the screen does when a voice ends; empty: `FinishVoice`.
  std::function<void()> OnFinishVoice;
  // The view's balloon text (an empty text hides the balloon).
  std::function<void(const std::string&)> SetBalloonText;

  CharacterCubismManagePresenter* ManagePresenter() const { return manage_.get(); }

  // Shows the talk's character; without a fade (duration about 0) it ends at once, else it waits
  // until the character is shown. No talk or no character: ends at once.
  engine::Steps ShowEnumerator(std::optional<NavigatorTalkData> talk, float fadeDuration);
  void SetMotion(const CubismMotionSet& motionData, bool isPlayMotionOnEndAnimation);
  void SetMotionOnly(const CubismMotionSet& motionData);
  void SetBalloonTextTalk(const CubismMotionSet& motionData, const std::string& text);
  // The balloon has shown its whole text: a text talk plays its end motion.
  void OnBalloonShowAllText();
  // Stops every voice and plays the system voice; with a start motion the character plays it
  // (its mouth turned to the lip-sync motion when it can lip-sync) and the end of the voice
  // calls back. Without a character the voice plays alone.
  void PlayVoice(std::optional<CubismMotionSet> startMotionData, const CubismMotionSet& endMotionData,
                 VoiceDefine::SysemPrefix prefix, int32_t suffix);
  // The default end of a voice: lip-sync off, the end motion, no voice name.
  void FinishVoice();
  // A voice still playing no longer calls back.
  void RemoveCurrentPlayingVoiceFinishAction();
  void UpdateCharacter(const CubismCharacterPlacement& characterData, const NavigatorMotionIdSet& animData);

  // The mouth motion of a lip-sync: the id's last decimal digit replaced by 2 (11 → 12).
  static int32_t LipSyncMouthId(int32_t mouthId);

 private:
  CubismCharacterDisplayModel* Model() const;
  engine::Ref<CharacterCubismManagePresenter> manage_;
  std::shared_ptr<NavigatorTalk*> self_;
};

}  // namespace Ludra
