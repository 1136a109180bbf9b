#pragma once
// Narration lines: graphic texts placed freely on the stage, each with an underline that is
// TextSpaceWidth wider than the text, shown, hidden or faded as a whole through a canvas group.
// One view per name (Arg1, trimmed); rows without a name all address the manager's default view,
// whose name is made once per manager and kept across scenes.
#include <string>
#include <utility>
#include <vector>

#include "client/story/framework/zel_adventure_command.h"
#include "client/ui/framework/text/multiple_text.h"
#include "engine/anim/animation_curve.h"
#include "engine/game_object.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"

namespace Zel::Adventure {

class LudraAdventureGraphicTextView : public engine::MonoBehaviour {
 public:
  static constexpr float TextSpaceWidth = 80;

  void SetUp(Zel_IAdventureManager* manager, const std::string& objectName, engine::RectTransform* area);
  virtual void OnInitialize() {}
  void SetText(const std::string& text) { TextView.SetText(text); }
  // Sets the text and makes the underline the text's preferred width plus TextSpaceWidth wide.
  void SetUnderliningText(const std::string& text);
  // The text component's preferred width (rich text first, then plain text, else 0).
  float GetTextPreferredWidth() const;
  void SetPosition(engine::Vector2 position);
  // Canvas alpha from its current value to 1 (or 0) over `time`, eased by showAnimationCurve.
  engine::Steps ShowAsync(float time);
  engine::Steps HideAsync(float time);
  void Show();
  void Hide();
  float Alpha() const { return CanvasGroup ? CanvasGroup->alpha() : 0.0f; }
  engine::RectTransform* AreaRectTransform() const { return areaRectTransform.get(); }
  void RemapReferences(const engine::CloneMap& map) override;

  Ludra::Zel_MultipleText TextView;
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  engine::Ref<engine::RectTransform> underlineRectTransform;
  engine::AnimationCurve showAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

 private:
  Zel_IAdventureManager* adventureManager = nullptr;
  engine::Ref<engine::RectTransform> areaRectTransform;
};

class LudraAdventureGraphicTextViewManager : public engine::MonoBehaviour {
 public:
  using ViewList = std::vector<std::pair<std::string, engine::Ref<LudraAdventureGraphicTextView>>>;

  void SetUp(Zel_IAdventureManager* manager);
  // Destroys every view, forgets them and hides the template view.
  void Initialize();
  LudraAdventureGraphicTextView* GetObjectByName(const std::string& name) const;
  // The trimmed name, or the default name for a blank one.
  std::string FixObjectName(const std::string& name);
  // Made once: the type name, a separator and a fresh globally unique id.
  const std::string& DefaultObjectName();
  LudraAdventureGraphicTextView* GetView(const Zel_AdventureUniversalData& data);
  // Sets the row's text, position and visibility (Arg2 "off" in any case hides) at once.
  engine::Steps SetText(const Zel_AdventureUniversalData& data);
  // Fades the row's view in, or out for Arg2 "off", in the row's Time.
  engine::Steps SetVisible(const Zel_AdventureUniversalData& data);
  // Removes the row's view (made first when missing, so nothing is left behind).
  void RemoveView(const Zel_AdventureUniversalData& data);
  void RemoveView(LudraAdventureGraphicTextView* view);

  const ViewList& viewDic() const { return viewDic_; }

  // Set by the stage's template.
  engine::Ref<LudraAdventureGraphicTextView> originalView;
  engine::Ref<engine::RectTransform> viewRootTransform;
  engine::Ref<engine::RectTransform> areaRectTransform;

 private:
  Zel_IAdventureManager* AdventureManager = nullptr;
  ViewList viewDic_;
  std::string cachedDefaultObjectName_;
};

}  // namespace Zel::Adventure
