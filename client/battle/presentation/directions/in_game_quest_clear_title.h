#pragma once
// The quest clear title, the first thing the battle results show: the title image flashing in
// with light effects before a darkened background, with the clear jingle and then the result
// music. The result presenter makes it from its template, waits until its image is ready, shows
// it, keeps it through the result panels and hides it at the end.
#include <memory>

#include "client/battle/presentation/models/in_game_hud_models.h"
#include "client/core/app/mono_base.h"
#include "client/ui/framework/image/zel_image_custom.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/material.h"

namespace Ludra {

class InGameQuestClearTitleView : public Zel::Common::MonoBase {
 public:
  static constexpr float ShowBackgroundWaitTime = 0.25f;
  static constexpr float BackgroundAnimationTime = 0.2f;
  static constexpr float ShowTitleTime = 0.5f;
  static constexpr float BackgroundShownAlpha = 0.8f;
  static constexpr float EffectPointFadeTime = 0.25f;
  static constexpr const char* ColorProperty = "_Color";

  engine::Ref<engine::CanvasGroup> _clearTitleGroup, _background;
  engine::Ref<Zel::UI::ImageUI::Zel_ImageCustomBase> _questClearImage;
  engine::Ref<engine::Image> _effectLineImage, _effectPointImage;
  engine::Ref<engine::GameObject> _effectRootObj;
  std::shared_ptr<engine::Material> _addColorMaterial;

  // Both groups at alpha 0.
  void Initilize();
  // The title image has its sprite and the sprite's resource is loaded.
  bool IsReadyShowClearTitle() const;
  // The title image's load ended without a sprite (logged once): the owner stops waiting for it.
  bool IsClearTitleLoadFailed();
  // The image gets its own copy of the add-colour material, without the loading effect.
  void InitializeShow();
  engine::Steps ShowTitleEnumerator(bool playSe);
  engine::Steps ShowBackgroundEnumerator();
  // Cancels the result music the clear sound would start, the title at alpha 0; ends at once.
  engine::Steps HideTitleEnumerator();
  engine::Steps HideBackgroundEnumerator();
  // The title's own material (after InitializeShow).
  const std::shared_ptr<engine::Material>& TitleMaterial() const { return _titleMaterial; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::shared_ptr<engine::Material> _titleMaterial;
  bool _loadFailureLogged = false;
};

class InGameQuestClearTitlePresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameQuestClearTitleView> _view;
  std::shared_ptr<InGameQuestClearTitleModel> Model;

  void Initialize();
  bool IsReadyShowClearTitle() const;
  bool IsClearTitleLoadFailed();
  // The image prepared, then the title and the background side by side, both waited for.
  engine::Steps ShowEnumerator(bool playSe);
  engine::Steps HideEnumerator();

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
};

// The title's template ("InGameQuestClearTitle", engine::Templates): a full-screen root with the
// presenter and view, the darkening background group, the title group with the title image and
// the effect root holding the light line and point.
struct InGameQuestClearTitleTemplate {
  InGameQuestClearTitleTemplate() = delete;
  static constexpr const char* TemplatePath = "InGameQuestClearTitle";
};
void RegisterInGameQuestClearTitleTemplate();

}  // namespace Ludra
