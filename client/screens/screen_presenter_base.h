#pragma once
// The root of every screen presenter: the step sequences the transition manager drives a screen
// through, with defaults that do nothing. A screen normally overrides only the four protected
// steps; the public move and back wrappers run them as nested sequences hosted by the presenter,
// so a step stops when the screen's object is destroyed or deactivated.
#include <memory>
#include <optional>
#include <string>

#include "client/screens/screen_name.h"
#include "client/sound/sound_defines.h"
#include "engine/component.h"
#include "engine/steps.h"

namespace Ludra {

// The navigator character's way of talking on a screen.
enum class CubismCharacterTalkType : int32_t { None = 0, Text = 1, Voice = 2 };

// Base of every screen model; one instance per presenter, so it outlives leaving the screen.
class ScreenModelBase {
 public:
  virtual ~ScreenModelBase() = default;
  CubismCharacterTalkType CharacterTalkType = CubismCharacterTalkType::None;
  std::optional<std::string> CurrentPlayingCubismCharaVoiceSoundName = std::string();
};

// The common shop screen's model: the model of the event screen that opened the shop (handed to
// every tab; none from other callers) and whether the shop was opened by tapping the merchant
// character on the home screen (the back handling then returns home).
class CommonShopScreenModel : public ScreenModelBase {
 public:
  std::shared_ptr<ScreenModelBase> OutScreenSettingTabLudraScreenModel;
  bool IsInScreenMyPageCharacterTap = false;
};

class ScreenPresenterBase : public engine::MonoBehaviour {
 public:
  virtual engine::Steps OnInitialize();
  virtual engine::Steps OnPrepareInEnumerator();
  // Called just before the manager destroys the screen's object; a derived screen calls the base first.
  virtual void OnFinalize() {}
  virtual ScreenName GetScreenName() const = 0;
  // The screen's own BGM; empty: the table by screen name.
  virtual std::optional<BgmDefine::Bgm> Bgm() const { return std::nullopt; }

  virtual engine::Steps BeforeMoveInEnumerator();
  virtual engine::Steps OnMoveInEnumerator();
  virtual engine::Steps OnMoveEndEnumerator();
  virtual engine::Steps BeforeMoveOutEnumerator();
  virtual engine::Steps OnMoveOutEnumerator();
  virtual engine::Steps BeforeBackInEnumerator();
  virtual engine::Steps OnBackInEnumerator();
  virtual engine::Steps OnBackEndEnumerator();
  virtual engine::Steps BeforeBackOutEnumerator();
  virtual engine::Steps OnBackOutEnumerator();
  // The platform back key; the game screens give it their back handling.
  virtual void AndroidBack() {}

  // Shows or hides everything the screen draws while its object stays active (the manager hides
  // an entering screen until it is prepared). The game screens fill it in.
  virtual void SetAllObjectVisible(bool visible) { allObjectVisible_ = visible; }
  bool IsAllObjectVisible() const { return allObjectVisible_; }

 protected:
  virtual engine::Steps BeforeInEnumerator();
  virtual engine::Steps OnInEnumerator();
  virtual engine::Steps BeforeOutEnumerator();
  virtual engine::Steps OnOutEnumerator();

  // Runs `steps` as a sequence hosted by this presenter and ends when it has ended.
  engine::Steps RunHosted(engine::Steps steps);

 private:
  bool allObjectVisible_ = true;
};

}  // namespace Ludra
