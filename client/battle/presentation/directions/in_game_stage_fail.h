#pragma once
// The full-screen panel of a lost battle (and of a world raid ended lost), and its raid-escape
// variant (a world raid whose turns ran out): a darkened background, the defeat image and a
// blinking "tap" text. It fades in, reports the first tap after that to its owner, and can fade
// itself out.
#include <functional>
#include <memory>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/core/app/mono_base.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/steps.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Ludra {

class InGameStageFailView : public Zel::Common::MonoBase {
 public:
  static constexpr float ShowSeconds = 1.0f;
  static constexpr float CloseSeconds = 0.6f;
  engine::Ref<engine::Text> _tapText;
  engine::Ref<engine::Image> _gameoverImage, _background;
  engine::Ref<engine::Button> Button;
  engine::Ref<LudraBlink> _overBlink;

  // The tap text, the defeat image and the background at alpha 0 at once.
  void Initialize();
  // Fades all three in over 1 s with the button off; then the blink and the button.
  engine::Steps ShowEnumerator();
  // The button off, all three out over 0.6 s, the tap text hidden.
  engine::Steps CloseEnumerator();

  void RemapReferences(const engine::CloneMap& map) override;
};

class InGameStageFailPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr const char* TemplatePath = "InGameStageFail";
  static constexpr const char* RaidEscapeTemplatePath = "InGameStageRaidEscape";

  std::function<void()> OnTappedListener;
  engine::Ref<InGameStageFailView> _view;
  std::shared_ptr<InGameStageFailModel> Model;

  // One panel from its template under `parent`, initialised.
  static InGameStageFailPresenter* Create(engine::Transform* parent);
  static InGameStageFailPresenter* CreateRaidEscape(engine::Transform* parent);

  void Initialize();
  void Bind() {}
  engine::Steps ShowEnumerator();
  // A close already running: ends at once. Else the show's waiting steps stop (fades already
  // started run on) and the view's close is waited for.
  engine::Steps CloseEnumerator();
  bool IsClosing() const { return _closeTask.IsRunning(); }

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }

 private:
  static InGameStageFailPresenter* CreateFrom(const char* templatePath, engine::Transform* parent);
  engine::Coroutine _closeTask;
};

// Registers the two panels' templates ("InGameStageFail", "InGameStageRaidEscape").
void RegisterInGameStageFailTemplates();

}  // namespace Ludra
