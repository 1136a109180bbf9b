#pragma once
// Stills: full illustrations in a fixed number of slots (the slot views of the story layout).
// A slot is addressed by Arg1 of a still row, the still by Arg2; the manager registers the slot
// view under the still key (slot key + still part, AdventureGraphicKeyUtility) while it holds a
// still, so a slot holds at most one still and a lookup by the slot key's beginning finds it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/story/framework/zel_adventure_views.h"
#include "client/ui/framework/image/zel_image_custom.h"
#include "engine/steps.h"
#include "engine/transform.h"

namespace Zel::Adventure {

class LudraAdventureStillView : public Zel_AdventureView {
 public:
  // Loads the image of the row's still (Arg2) and hides the view at once; ends when the load
  // reports.
  engine::Steps Load(const Zel_AdventureUniversalData& data) override;
  engine::Steps Load(int32_t stillId);
  // Alpha from 0 to 1 (show) or 1 to 0 (hide) over `time`, keeping the colour; ends with the
  // tween, or at once for a time of 0 or less.
  engine::Steps ShowEnumerator(float time);
  engine::Steps HideEnumerator(float time);
  // Alpha 1 / 0 at once unless it has that value already.
  void Show() override;
  void Hide() override;
  void Remove();
  float Alpha() const;
  void RemapReferences(const engine::CloneMap& map) override {
    Zel_AdventureView::RemapReferences(map);
    map.Remap(_imageCustom);
  }

  engine::Ref<UI::ImageUI::Zel_ImageCustom> _imageCustom;

 private:
  engine::Steps Fade(float from, float to, float time);
};

class LudraAdventureStillManager : public engine::MonoBehaviour {
 public:
  void SetUp(Zel_IAdventureManager* manager);
  // Forgets the stills; every slot view is set up under its slot key and hidden.
  void Initialize();
  // The view of the first registered still whose key begins with `name`, else none.
  LudraAdventureStillView* GetObjectByName(const std::string& name) const;
  // The slot view of the row's Arg1 (a script error when there is no such slot).
  LudraAdventureStillView* GetView(const Zel_AdventureUniversalData& data) const;
  // Registers the row's still (slot Arg1, still Arg2) and loads its image.
  engine::Steps Load(const Zel_AdventureUniversalData& data);
  // Places the slot view at the row's Position at once.
  void SetPosition(const Zel_AdventureUniversalData& data);
  // Fades the slot view in or out in the row's Time.
  engine::Steps SetVisibleEnumerator(const Zel_AdventureUniversalData& data, bool isShow);
  // Hides the slot's still and forgets it (at most one entry; an empty slot changes nothing).
  void Remove(const Zel_AdventureUniversalData& data);

  const std::vector<std::pair<std::string, engine::Ref<LudraAdventureStillView>>>& ViewDic() const { return _viewDic; }

  // Set by the stage's template.
  engine::Ref<engine::RectTransform> _areaRectTransform;
  std::vector<engine::Ref<LudraAdventureStillView>> _originalViews;

 private:
  void AddViewDic(const Zel_AdventureUniversalData& data);
  void RemoveViewDic(const Zel_AdventureUniversalData& data);
  engine::Steps Fade(std::string key, engine::Steps fade, bool isShow);
  Zel_IAdventureManager* AdventureManager = nullptr;
  // In registration order: the first key that begins with a name is found first.
  std::vector<std::pair<std::string, engine::Ref<LudraAdventureStillView>>> _viewDic;
};

}  // namespace Zel::Adventure
