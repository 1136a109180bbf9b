/*
 * Keeps hold of the presenter of the character last shown by ShowEnumerator and steers its
 * motions, balloon talk and voices through it. ShowEnumerator comes first: until its callback
 * delivers the presenter, motion calls do nothing and a voice plays without a character. A talk
 * ends in one of two ways, by the balloon reporting its full text or by the voice's Finish
 * callback. Callbacks reach this object through a weak handle, since they can arrive after it is
 * gone.
 */
#include "client/ui/common/navigator/navigator_talk.h"

#include <charconv>
#include <cmath>

#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"

namespace Ludra {

NavigatorTalk::NavigatorTalk() : self_(std::make_shared<NavigatorTalk*>(this)) {}

// Null while either the presenter or its character is missing, so callers check the result each
// time.
CubismCharacterDisplayModel* NavigatorTalk::Model() const {
  CharacterCubismManagePresenter* m = manage_.get();
  return m && m->Character() ? m->Character()->Model() : nullptr;
}

engine::Steps NavigatorTalk::ShowEnumerator(std::optional<NavigatorTalkData> talk, float fadeDuration) {
  if (!talk || talk->CharacterData.CharacterId == 0) co_return;
  // Shared with the callback, which may run after this coroutine has been dropped.
  auto shown = std::make_shared<bool>(false);
  std::weak_ptr<NavigatorTalk*> weak = self_;
  CubismCharacterUtility::ShowCubismCharacterAndPlayAnim(talk->CharacterData, talk->AnimationData, talk->EndAnimationMotionData,
                                                         [weak, shown](CharacterCubismManagePresenter* m) {
                                                           if (auto s = weak.lock()) (*s)->manage_ = m;
                                                           *shown = true;
                                                         });
  // Without a fade only the waiting is skipped; the character has already been requested and
  // manage_ is still set when it arrives.
  if (std::fabs(fadeDuration) < 1e-6f) co_return;
  while (!*shown) co_yield engine::NextFrame{};
}

void NavigatorTalk::SetMotion(const CubismMotionSet& motionData, bool isPlayMotionOnEndAnimation) {
  CharacterCubismManagePresenter* m = manage_.get();
  if (!m) return;
  m->PlayAnimation(motionData, false);
  if (CubismCharacterDisplayModel* model = Model()) model->IsPlayMotionOnEndAnimation = isPlayMotionOnEndAnimation;
}

// Clearing the talk type keeps a balloon that finishes later from starting the end motion.
void NavigatorTalk::SetMotionOnly(const CubismMotionSet& motionData) {
  if (CubismCharacterDisplayModel* model = Model()) model->TalkType = CharacterTalkType::None;
  SetMotion(motionData, true);
}

void NavigatorTalk::SetBalloonTextTalk(const CubismMotionSet& motionData, const std::string& text) {
  if (CubismCharacterDisplayModel* model = Model()) model->TalkType = CharacterTalkType::Text;
  SetMotion(motionData, false);
  if (SetBalloonText) SetBalloonText(text);
}

void NavigatorTalk::OnBalloonShowAllText() {
  CubismCharacterDisplayModel* model = Model();
  if (manage_ && model && model->TalkType == CharacterTalkType::Text) manage_->PlayEndAnimation();
}

// Works on the decimal text: 305 becomes "305", then "302", then 302, and a single digit such as 7
// becomes 2. If the text could not be read back, the id would be returned unchanged.
int32_t NavigatorTalk::LipSyncMouthId(int32_t mouthId) {
  std::string text = std::to_string(mouthId);
  text.back() = '2';
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : mouthId;
}

void NavigatorTalk::PlayVoice(std::optional<CubismMotionSet> startMotionData, const CubismMotionSet& endMotionData,
                              VoiceDefine::SysemPrefix prefix, int32_t suffix) {
  // Must come before the stop and before the new name is stored: it finds the old voice by the
  // stored name and blanks its Finish, so that the old voice cannot end the new talk.
  RemoveCurrentPlayingVoiceFinishAction();
  LudraSoundManager* sound = LudraSoundManager::Instance();
  if (sound) sound->StopAllVoice();
  CharacterCubismPresenter* character = manage_ ? manage_->Character() : nullptr;
  std::optional<SoundPlayOption> option;
  // Without a start motion no option is passed, so this voice has no Finish callback.
  if (startMotionData) {
    CubismMotionSet motion = *startMotionData;
    std::weak_ptr<NavigatorTalk*> weak = self_;
    option = SoundPlayOption{};
    option->Finish = [weak] {
      auto s = weak.lock();
      if (!s) return;
      NavigatorTalk* talk = *s;
      // A screen's own handler replaces the default, so it has to call FinishVoice itself if it
      // wants the lip-sync stopped and the name cleared.
      if (talk->OnFinishVoice)
        talk->OnFinishVoice();
      else
        talk->FinishVoice();
    };
    // Without a character there is nothing to move or lip-sync: the voice plays alone.
    if (character) {
      if (character->CanLipSynching()) motion.MouthMotionId = LipSyncMouthId(motion.MouthMotionId);
      SetMotion(motion, false);
    }
  }
  // Set before the voice starts, so the end motion is in place when Finish asks for it.
  if (character) character->SetEndAnimationMotion(endMotionData);
  if (sound) sound->PlayVoiceSystem(prefix, suffix, option);
  if (CubismCharacterDisplayModel* model = Model())
    model->CurrentPlayingCubismCharaVoiceSoundName = SoundAssetNaming::GetSytemVoiceName(prefix, suffix);
}

void NavigatorTalk::FinishVoice() {
  if (CharacterCubismManagePresenter* m = manage_.get()) {
    m->Character()->StopLipSynching();
    m->PlayEndAnimation();
  }
  if (CubismCharacterDisplayModel* model = Model()) model->CurrentPlayingCubismCharaVoiceSoundName.clear();
}

// An empty name means that no voice is being tracked, and there is nothing to detach.
void NavigatorTalk::RemoveCurrentPlayingVoiceFinishAction() {
  CubismCharacterDisplayModel* model = Model();
  if (!model || model->CurrentPlayingCubismCharaVoiceSoundName.empty()) return;
  if (LudraSoundManager* sound = LudraSoundManager::Instance())
    sound->SetVoiceOption(model->CurrentPlayingCubismCharaVoiceSoundName, SoundPlayOption{});
}

// Hides the characters on display before showing the new one. No callback is passed, so manage_ is
// not updated here.
void NavigatorTalk::UpdateCharacter(const CubismCharacterPlacement& characterData, const NavigatorMotionIdSet& animData) {
  if (CharacterCubismManager* manager = CharacterCubismManager::Instance()) manager->AllHideCubismCharacter();
  CubismCharacterUtility::ShowCubismCharacterAndPlayAnim(characterData, animData, std::nullopt, nullptr);
}

}  // namespace Ludra
