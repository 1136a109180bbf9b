#pragma once
// The treasure box widget: a box of one of three kinds that sits closed, shakes without opening,
// opens (the box swells and fades, the item icon rises in, a burst flies at 0.25 s) or shows
// already open. Investigation results and battle results open one per reward.
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/master/tables/shop.records.h"  // TreasureBoxType
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace Ludra {

class TreasureBoxView : public engine::MonoBehaviour {
 public:
  // The box sprites and the golden box's glow.
  static std::string BoxSpriteName(TreasureBoxType type);
  static constexpr const char* GlowSpriteName = "treasure_box_glow";

  engine::Ref<engine::CanvasGroup> _rootCanvasGroup;
  std::shared_ptr<const ItemIconLoaderScriptableObject> _itemIconLoader;
  engine::Ref<engine::RectTransform> _iconRoot;
  engine::Ref<engine::CanvasGroup> _iconCanvasGroup;
  engine::Ref<LudraImageCustom> _boxImage;
  engine::Ref<IconBase> _itemIcon;
  engine::Ref<LudraImageCustom> _glowImage;
  engine::Ref<engine::Image> _gotMarkImage, _itemFrameImage;
  // The burst templates (the treasure form of the drop-item effect of the silver, gold and
  // rainbow colours), set as each load arrives; empty until then or when the load found none.
  engine::Ref<engine::GameObject> _commonEffect, _rareEffect, _superRareEffect;
};

class TreasureBoxPresenter : public engine::MonoBehaviour {
 public:
  struct TreasureBoxModel {};
  static constexpr float IconStartY = 23.0f;
  static constexpr float BurstDestroySeconds = 2.0f;

  engine::Ref<TreasureBoxView> _view;
  std::shared_ptr<TreasureBoxModel> Model;

  // The box's layout under `parent` ("TreasureBox"): box, glow, the item icon's root, frame and
  // got mark.
  static TreasureBoxPresenter* Build(engine::Transform* parent);
  void Initialize(IconBase::IconSize size);
  // Box sprite and glow of a kind; any other value keeps the sprite and shows no glow.
  void SwitchTreasureBox(TreasureBoxType type);
  // The opening; the open sound is the caller's.
  engine::tween::Sequence OpenSequence(const ItemIconData& data, TreasureBoxType type, const std::string& openSe,
                                       engine::Transform* effectRoot);
  // A shake: z to -30°, 30°, 0°, 0.1 s each.
  engine::tween::Sequence UnopenSequence();
  void DefaultOpen(const ItemIconData& data, TreasureBoxType type, bool showGotMark);
  void OpenItemIcon(const ItemIconData& data);
  void ResetAnimation();
  // The burst of a kind at the box, under the effect root; none (logged) while its template is
  // missing. Destroyed two seconds later.
  engine::GameObject* CreateDropItemEffect(TreasureBoxType type, engine::Transform* effectRoot);
  // Whether the three burst templates have arrived and exist.
  bool IsEffectLoaded() const;

  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Steps LoadEffects();
  void CreateItemIcon(const ItemIconData& data);
  void ShowEffect();
  void StopEffect();
  engine::tween::Sequence glowRotate_;
  engine::tween::Tween glowScale_, glowFade_;
  // The burst load waits for the box to be shown.
  bool effectsPending_ = false;
};

}  // namespace Ludra
