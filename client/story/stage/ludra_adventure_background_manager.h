#pragma once
// Backgrounds: one full-area view per (background id, situation id) of a row's Arg1 and Arg2,
// made from the template view on first use. A fade-in of a background removes every other
// background when it has completed, so the new one covers the old until it is fully opaque; a
// fade-out keeps the view registered.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/story/framework/zel_adventure_command.h"
#include "client/ui/framework/image/zel_image_custom.h"
#include "engine/game_object.h"
#include "engine/steps.h"

namespace Zel::Adventure {

class LudraAdventureBackgroundView : public engine::MonoBehaviour {
 public:
  void SetUp(Zel_IAdventureManager* manager, const std::string& objectName, engine::RectTransform* area);
  virtual void OnInitialize() {}
  // Loads the background image; ends when the load reports, whatever it says.
  engine::Steps Load(int32_t backgroundId, int32_t situationId);
  void SetPosition(engine::Vector2 position);
  // Activates the view and tweens the alpha from 0 to 1 (whatever it was) over `time`.
  engine::Steps ShowEnumerator(float time);
  // Tweens the alpha from 1 to 0 over `time`, then deactivates the view.
  engine::Steps HideEnumerator(float time);
  engine::Steps ShowAsync();
  engine::Steps HideAsync();
  void Show();
  void Hide();
  void Remove();
  float Alpha() const { return ImageCustom ? ImageCustom->color().a : 0.0f; }
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ImageCustom); }

  engine::Ref<UI::ImageUI::Zel_ImageCustom> ImageCustom;

 private:
  Zel_IAdventureManager* adventureManager = nullptr;
  engine::Ref<engine::RectTransform> areaRectTransform;
};

class LudraAdventureBackgroundManager : public engine::MonoBehaviour {
 public:
  using ViewList = std::vector<std::pair<std::string, engine::Ref<LudraAdventureBackgroundView>>>;

  void SetUp(Zel_IAdventureManager* manager);
  // Removes every view, forgets them and hides the template view.
  void Initialize();
  LudraAdventureBackgroundView* GetObjectByName(const std::string& name) const;
  // The row's view name: the background key of Arg1 and Arg2 (a script error when either is not
  // a decimal integer).
  static std::string GetViewName(const Zel_AdventureUniversalData& data);
  // The row's view, made (hidden) when missing.
  LudraAdventureBackgroundView* GetView(const Zel_AdventureUniversalData& data);
  engine::Steps Load(const Zel_AdventureUniversalData& data);
  // Shows the row's background at once.
  engine::Steps SetBackGround(const Zel_AdventureUniversalData& data);
  // Fades the row's background in (then removes every other one) or out, in the row's Time.
  engine::Steps SetVisibleEnumerator(const Zel_AdventureUniversalData& data, bool isShow);
  // Removes the row's background when it is registered.
  void Remove(const Zel_AdventureUniversalData& data);

  const ViewList& viewDic() const { return viewDic_; }

  // Set by the stage's template.
  engine::Ref<LudraAdventureBackgroundView> originalView;
  engine::Ref<engine::RectTransform> areaRectTransform;

 private:
  engine::Steps FadeIn(std::string name, engine::Steps show);
  void RemoveAt(ViewList::iterator it);
  Zel_IAdventureManager* adventureManager = nullptr;
  ViewList viewDic_;
};

}  // namespace Zel::Adventure
