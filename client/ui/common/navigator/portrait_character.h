#pragma once
// The navigator characters on screen: the 2D characters that screens show beside their speech
// balloons. The manager keeps one character per character and variation id (a character shown
// again is reused), places them on the navigator layer and camera, and hides or destroys them
// all. A character plays body, eye and mouth motions, an end motion when its talk ends, lip-syncs
// while a voice plays and fades in and out. The drawing of the 2D model itself belongs to the
// character runtime; the client keeps what was asked of it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "client/ui/common/navigator/navigator_talk_data.h"
#include "engine/game_object.h"
#include "engine/steps.h"
#include "engine/camera/camera.h"

namespace Ludra {

enum class CharacterTalkType : int32_t { None = 0, Text = 1 };

struct PortraitCharacterModel {
  bool IsPlayMotionOnEndAnimation = false;
  CharacterTalkType TalkType = CharacterTalkType::None;
  // The system voice the character is speaking; empty when none.
  std::string CurrentPlayingPortraitCharaVoiceSoundName;
};

class PortraitCharacterPresenter : public engine::MonoBehaviour {
 public:
  PortraitCharacterData Data;
  PortraitCharacterModel* Model() { return &model_; }
  // Fades the character in (from transparent) or out (from its alpha) over `duration` seconds.
  engine::Steps ShowEnumerator(float duration);
  engine::Steps HideEnumerator(float duration);
  float Alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  // Whether the model has a mouth that follows a voice.
  bool CanLipSynching() const { return canLipSync_; }
  void SetCanLipSynching(bool v) { canLipSync_ = v; }
  void StartLipSynching() { lipSynching_ = canLipSync_; }
  void StopLipSynching() { lipSynching_ = false; }
  bool IsLipSynching() const { return lipSynching_; }
  void PlayMotion(const PortraitMotionSet& motion);
  const std::vector<PortraitMotionSet>& PlayedMotions() const { return played_; }
  void SetEndAnimationMotion(const PortraitMotionSet& motion) { endMotion_ = motion; }
  const std::optional<PortraitMotionSet>& EndAnimationMotion() const { return endMotion_; }
  // Plays the end motion (when one is set).
  void PlayEndAnimation();
  int EndAnimationCount() const { return endAnimations_; }

 private:
  PortraitCharacterModel model_;
  float alpha_ = 1;
  bool canLipSync_ = true, lipSynching_ = false;
  std::vector<PortraitMotionSet> played_;
  std::optional<PortraitMotionSet> endMotion_;
  int endAnimations_ = 0;
};

class PortraitCharacterManagePresenter : public engine::MonoBehaviour {
 public:
  PortraitCharacterPresenter* Character() const { return character_.get(); }
  void SetCharacter(PortraitCharacterPresenter* c) { character_ = c; }
  // `isOverrideEqualAnimation`: play the motion again even when it is the one playing.
  void PlayAnimation(const PortraitMotionSet& motion, bool isOverrideEqualAnimation);
  void PlayEndAnimation();

 private:
  engine::Ref<PortraitCharacterPresenter> character_;
};

class PortraitCharacterManager : public Zel::Common::Zel_SingletonBehaviour<PortraitCharacterManager> {
 public:
  void SetRenderCamera(engine::Camera* camera);
  engine::Camera* RenderCamera() const { return camera_.get(); }
  void SetLayer(int layer);
  int Layer() const { return layer_; }
  void AllHidePortraitCharacter();
  void DestroyAllPortraitCharacter();
  // The character of that id and variation, made when missing (it stays hidden until shown).
  PortraitCharacterManagePresenter* GetOrCreate(const PortraitCharacterData& data, bool& created);
  std::vector<PortraitCharacterManagePresenter*> Characters() const;

 private:
  std::vector<engine::Ref<PortraitCharacterManagePresenter>> characters_;
  engine::Ref<engine::Camera> camera_;
  int layer_ = 22;
};

struct PortraitCharacterUtility {
  // Loads the character when needed (a cached one is reused; a new one takes a frame to load),
  // places and shows it, plays the motions, keeps the end motion and then calls `callback` with
  // its manage presenter.
  static void ShowPortraitCharacterAndPlayAnim(const PortraitCharacterData& characterData, const NavigatorMotionIdSet& animData,
                                               std::optional<PortraitMotionSet> endAnimationMotion,
                                               std::function<void(PortraitCharacterManagePresenter*)> callback);
};

}  // namespace Ludra
